#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "QMCodes.h"
#include "core/Numbers.h"
#include "script/JsonDump.h"
#include "script/PathData.h"
#include "script/ScriptLexer.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace quillhost {

std::string ScriptError::ToString() const {
  if (line <= 0) return message;
  return "line " + std::to_string(line) + ": " + message;
}

namespace {

// Thrown by command checks and actions; caught in play() and given the line.
struct CommandFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct Context {
  Host& host;
  std::ostream& out;
};

using Action = std::function<void(Context&)>;
using Checker = std::function<Action(const std::vector<ScriptWord>& args)>;

struct CommandSpec {
  const char* usage;
  Checker check;
};

[[noreturn]] void Fail(const std::string& message) { throw CommandFailure(message); }

Document& RequireDocument(Host& host) {
  Document* doc = host.document();
  if (!doc) Fail("no document: use 'new' or 'open' first");
  return *doc;
}

double RequireNumber(const std::string& text, const char* what) {
  const auto value = ParseNumber(text);
  if (!value) Fail(std::string("expected a number for ") + what + ", got \"" + text + "\"");
  return *value;
}

AIRealPoint RequirePoint(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) Fail("expected a point X,Y, got \"" + text + "\"");
  const auto x = ParseNumber(std::string_view(text).substr(0, comma));
  const auto y = ParseNumber(std::string_view(text).substr(comma + 1));
  if (!x || !y) Fail("expected a point X,Y, got \"" + text + "\"");
  return AIRealPoint{*x, *y};
}

void RequireArgCount(const std::vector<ScriptWord>& args, std::size_t min, std::size_t max) {
  if (args.size() < min || args.size() > max) Fail("wrong number of arguments");
}

// "none" or "#rrggbb".
std::optional<AIRGBColor> RequireColor(const std::string& text) {
  if (text == "none") return std::nullopt;
  if (text.size() != 7 || text[0] != '#') Fail("expected a colour #rrggbb or none, got \"" + text + "\"");
  double channels[3];
  for (int i = 0; i < 3; ++i) {
    unsigned value = 0;
    for (int k = 0; k < 2; ++k) {
      const char c = text[1 + 2 * i + k];
      unsigned digit;
      if (c >= '0' && c <= '9') digit = static_cast<unsigned>(c - '0');
      else if (c >= 'a' && c <= 'f') digit = static_cast<unsigned>(c - 'a' + 10);
      else if (c >= 'A' && c <= 'F') digit = static_cast<unsigned>(c - 'A' + 10);
      else Fail("expected a colour #rrggbb or none, got \"" + text + "\"");
      value = value * 16 + digit;
    }
    channels[i] = value / 255.0;
  }
  return AIRGBColor{channels[0], channels[1], channels[2]};
}

std::string CodeText(ASErr code) {
  const auto u = static_cast<std::uint32_t>(code);
  std::string chars;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const char c = static_cast<char>((u >> shift) & 0xFF);
    if (c < 0x20 || c > 0x7E) return std::to_string(code);
    chars += c;
  }
  return std::to_string(code) + " '" + chars + "'";
}

// ---- Commands

Action CheckNew(const std::vector<ScriptWord>& args) {
  if (args.size() != 0 && args.size() != 2) Fail("usage: new [WIDTH HEIGHT]");
  double width = 612, height = 792;
  if (args.size() == 2) {
    width = RequireNumber(args[0].text, "WIDTH");
    height = RequireNumber(args[1].text, "HEIGHT");
    if (width <= 0 || height <= 0) Fail("the page size must be positive");
  }
  return [width, height](Context& c) { c.host.newDocument(width, height); };
}

Action CheckOpen(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  return [file](Context& c) {
    SvgImportResult result = ImportSvgFile(file);
    if (!result.document) Fail(result.error ? result.error->ToString() : "cannot read " + file);
    for (const SvgMessage& warning : result.warnings) c.out << "warning: " << warning.ToString() << '\n';
    c.host.setDocument(std::move(*result.document));
  };
}

struct PathStyleArgs {
  std::optional<std::optional<AIRGBColor>> fill, stroke;
  std::optional<double> width;
};

Action CheckPath(const std::vector<ScriptWord>& args) {
  bool closed = false;
  std::vector<AIRealPoint> corners;
  std::optional<std::string> data;
  PathStyleArgs style;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ScriptWord& word = args[i];
    if (word.key == "d") {
      if (data) Fail("d= given twice");
      data = word.text;
      continue;
    }
    if (!word.key.empty()) Fail("unknown argument " + word.key + "=");
    if (i == 0 && word.text == "closed" && !word.quoted) {
      closed = true;
      continue;
    }
    if (const auto eq = word.text.find('='); eq != std::string::npos) {
      const std::string key = word.text.substr(0, eq), value = word.text.substr(eq + 1);
      if (key == "fill") style.fill = RequireColor(value);
      else if (key == "stroke") style.stroke = RequireColor(value);
      else if (key == "width") {
        style.width = RequireNumber(value, "width");
        if (*style.width < 0) Fail("the stroke width must not be negative");
      } else Fail("unknown argument " + key + "=");
      continue;
    }
    corners.push_back(RequirePoint(word.text));
  }
  if (data && !corners.empty()) Fail("give either points or d=\"...\", not both");
  std::vector<PathDataContour> contours;
  if (data) {
    auto parsed = ParsePathData(*data);
    if (auto* error = std::get_if<std::string>(&parsed)) Fail("bad path data: " + *error);
    contours = std::move(std::get<std::vector<PathDataContour>>(parsed));
    if (contours.empty()) Fail("the path data draws nothing");
    if (closed) for (auto& contour : contours) contour.closed = true;
  } else {
    if (corners.empty()) Fail("usage: path [closed] X,Y X,Y ... | path d=\"SVG path data\"");
    if (corners.size() > 32767) Fail("a path holds at most 32767 anchors");
    PathDataContour contour;
    contour.closed = closed;
    for (const AIRealPoint& p : corners) contour.segments.push_back(AIPathSegment{p, p, p, 1});
    contours.push_back(std::move(contour));
  }
  return [contours, style](Context& c) {
    Document& doc = RequireDocument(c.host);
    AIPathStyle pathStyle = DefaultPathStyle();
    if (style.fill) {
      pathStyle.fillPaint = style.fill->has_value();
      if (*style.fill) pathStyle.fillColor = **style.fill;
    }
    if (style.stroke) {
      pathStyle.strokePaint = style.stroke->has_value();
      if (*style.stroke) pathStyle.strokeColor = **style.stroke;
    }
    if (style.width) pathStyle.strokeWidth = *style.width;
    // Several contours make one compound path, as in SVG.
    ArtId parent = kNoArt;
    if (contours.size() > 1) {
      const auto compound = doc.newArt(ArtType::CompoundPath, kPlaceInsideOnTop, kNoArt);
      if (!compound) Fail("cannot add art to the current layer");
      parent = *compound;
    }
    for (const PathDataContour& contour : contours) {
      const auto path = parent ? doc.newArt(ArtType::Path, kPlaceInsideOnTop, parent)
                               : doc.newArt(ArtType::Path, kPlaceInsideOnTop, kNoArt);
      if (!path) Fail("cannot add art to the current layer");
      ArtNode* node = doc.edit(*path);
      node->segments = contour.segments;
      node->closed = contour.closed;
      node->style = pathStyle;
    }
  };
}

// Selecting art selects it whole, with everything inside it.
void SetSelected(Document& doc, ArtId id, bool selected) {
  ArtNode* node = doc.edit(id);
  if (!node) return;
  const std::int32_t bits = kArtSelected | kArtFullySelected;
  node->userAttr = selected ? (node->userAttr | bits) : (node->userAttr & ~bits);
  const std::vector<ArtId> children = node->children;
  for (ArtId child : children) SetSelected(doc, child, selected);
}

Action CheckSelect(const std::vector<ScriptWord>& args) {
  if (args.empty()) Fail("usage: select all|none|INDEX...");
  enum class Mode { All, None, Indices } mode = Mode::Indices;
  std::vector<std::size_t> indices;
  if (args.size() == 1 && args[0].text == "all") mode = Mode::All;
  else if (args.size() == 1 && args[0].text == "none") mode = Mode::None;
  else {
    for (const ScriptWord& word : args) {
      const double value = RequireNumber(word.text, "INDEX");
      if (value < 0 || value != static_cast<double>(static_cast<std::int64_t>(value)) || value > 1e9) {
        Fail("expected an art index 0, 1, 2 ..., got \"" + word.text + "\"");
      }
      indices.push_back(static_cast<std::size_t>(value));
    }
  }
  return [mode, indices](Context& c) {
    Document& doc = RequireDocument(c.host);
    const std::vector<ArtId> top = doc.topLevelArt();
    for (std::size_t index : indices) {
      if (index >= top.size()) {
        Fail("no art at index " + std::to_string(index) + " (the document has " + std::to_string(top.size()) +
             " top-level art)");
      }
    }
    for (ArtId id : top) SetSelected(doc, id, mode == Mode::All);
    for (std::size_t index : indices) SetSelected(doc, top[index], true);
  };
}

Action CheckMessage(const std::vector<ScriptWord>& args) {
  if (args.size() != 2) Fail("usage: message CALLER SELECTOR (quote texts with blanks)");
  std::string caller = args[0].text, selector = args[1].text;
  return [caller, selector](Context& c) {
    const ASErr result = c.host.send(caller.c_str(), selector.c_str());
    c.host.appendLog("message: " + caller + " / " + selector + " -> " + CodeText(result));
  };
}

Action CheckUndo(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return [](Context& c) {
    RequireDocument(c.host);
    if (!c.host.undo()) Fail("nothing to undo");
  };
}

Action CheckRedo(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return [](Context& c) {
    RequireDocument(c.host);
    if (!c.host.redo()) Fail("nothing to redo");
  };
}

// Writes next to the target and renames, so a failure never leaves half a file.
void WriteFileAtomically(const std::filesystem::path& file, const std::string& content) {
  std::filesystem::path temp = file;
  temp += ".tmp";
  {
    std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
    if (!stream) Fail("cannot write " + file.string());
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    stream.flush();
    if (!stream) {
      stream.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Fail("cannot write " + file.string());
    }
  }
  std::error_code error;
  std::filesystem::rename(temp, file, error);
  if (error) {
    std::filesystem::remove(temp, error);
    Fail("cannot write " + file.string());
  }
}

Action CheckSave(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  return [file](Context& c) {
    const Document& doc = RequireDocument(c.host);
    if (const auto error = WriteSvgFile(doc, file)) Fail(error->ToString());
    c.out << "wrote " << file << '\n';
  };
}

Action CheckDump(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  return [file](Context& c) {
    WriteFileAtomically(file, DumpJson(c.host));
    c.out << "wrote " << file << '\n';
  };
}

const std::map<std::string, CommandSpec>& Commands() {
  static const std::map<std::string, CommandSpec> commands = {
      {"new", {"new [WIDTH HEIGHT]", CheckNew}},
      {"open", {"open FILE.svg", CheckOpen}},
      {"path", {"path [closed] X,Y X,Y ... | path d=\"SVG path data\"", CheckPath}},
      {"select", {"select all|none|INDEX...", CheckSelect}},
      {"message", {"message CALLER SELECTOR", CheckMessage}},
      {"undo", {"undo", CheckUndo}},
      {"redo", {"redo", CheckRedo}},
      {"save", {"save FILE.svg", CheckSave}},
      {"dump", {"dump FILE.json", CheckDump}},
  };
  return commands;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Host& host, std::ostream& out) : host_(host), out_(out) {}

namespace {

using CheckedScript = std::vector<std::pair<int, Action>>;

std::variant<CheckedScript, ScriptError> CheckLines(std::string_view script) {
  auto split = SplitScript(script);
  if (auto* error = std::get_if<LexError>(&split)) return ScriptError{error->line, error->message};
  CheckedScript actions;
  for (const ScriptLine& line : std::get<std::vector<ScriptLine>>(split)) {
    const ScriptWord& head = line.words.front();
    const auto command = head.key.empty() && !head.quoted ? Commands().find(head.text) : Commands().end();
    if (command == Commands().end()) {
      return ScriptError{line.number, "unknown command \"" + (head.key.empty() ? head.text : head.key) + "\""};
    }
    const std::vector<ScriptWord> args(line.words.begin() + 1, line.words.end());
    try {
      actions.emplace_back(line.number, command->second.check(args));
    } catch (const CommandFailure& failure) {
      return ScriptError{line.number, std::string(failure.what()) + " (usage: " + command->second.usage + ")"};
    }
  }
  return actions;
}

}  // namespace

std::optional<ScriptError> ScriptPlayer::check(std::string_view script) {
  auto checked = CheckLines(script);
  if (auto* error = std::get_if<ScriptError>(&checked)) return *error;
  return std::nullopt;
}

std::optional<ScriptError> ScriptPlayer::play(std::string_view script) {
  auto checked = CheckLines(script);
  if (auto* error = std::get_if<ScriptError>(&checked)) return *error;
  auto& actions = std::get<CheckedScript>(checked);

  Context context{host_, out_};
  for (auto& [number, action] : actions) {
    std::optional<ScriptError> error;
    try {
      action(context);
    } catch (const std::exception& failure) {
      error = ScriptError{number, failure.what()};
    }
    echoLog();
    if (error) return error;
  }
  return std::nullopt;
}

void ScriptPlayer::echoLog() {
  const auto& log = host_.log();
  for (shownLog_ = std::min(shownLog_, log.size()); shownLog_ < log.size(); ++shownLog_) out_ << log[shownLog_] << '\n';
}


std::optional<ScriptError> RunSession(Host& host, const SessionOptions& options, std::ostream& out) {
  std::ifstream stream(options.script, std::ios::binary);
  if (!stream) return ScriptError{0, "cannot read script " + options.script.string()};
  std::ostringstream text;
  text << stream.rdbuf();

  if (const ASErr loaded = host.loadPlugin(options.plugin.string()); loaded != 0) {
    return ScriptError{0, "cannot load the plug-in " + options.plugin.string() + ": " + host.loader().error()};
  }
  ScriptPlayer player(host, out);
  if (const ASErr started = host.startup(); started != 0) {
    player.echoLog();
    host.unloadPlugin();
    return ScriptError{0, "the plug-in refused to start: " + CodeText(started)};
  }
  player.echoLog();
  std::optional<ScriptError> error = player.play(text.str());
  const ASErr stopped = host.shutdown();
  player.echoLog();
  host.unloadPlugin();
  if (!error && stopped != 0) error = ScriptError{0, "the plug-in failed to shut down: " + CodeText(stopped)};
  return error;
}

}  // namespace quillhost
