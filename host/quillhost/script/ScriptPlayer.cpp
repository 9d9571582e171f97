/*
 * Runs session scripts against a Host in two passes. CheckLines lexes the script, finds each
 * line's command in the Commands table and calls its checker, which validates the arguments and
 * returns an Action closure; a bad argument throws CommandFailure and stops the script before any
 * line runs. play then runs the actions in order with a Context of host and output stream,
 * releasing a held mouse button before commands that do not keep it. The first thrown failure,
 * unanswered question or dialog failure becomes the ScriptError that stops the run. RunSession
 * wraps this with reading the file and with loading, starting, shutting down and unloading the
 * plug-in.
 */
#include "script/ScriptPlayer.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <ostream>
#include <sstream>
#include <system_error>
#include <stdexcept>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "core/Numbers.h"
#include "core/PanelViews.h"
#include "core/RegularFile.h"
#include "document/DocumentSetup.h"
#include "pathops/SelectionOps.h"
#include "script/JsonDump.h"
#include "script/PathData.h"
#include "script/ScriptLexer.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace quillhost {

// A line of 0 or less marks an error that belongs to no script line, such as the ones RunSession
// returns, and is shown without the "line N: " prefix.
std::string ScriptError::ToString() const {
  // The message quotes script text, which may hold any byte: control
  // characters are shown escaped so that printing the message cannot steer
  // the terminal.
  const std::string shown = EscapeControlCharacters(message);
  if (line <= 0) return shown;
  return "line " + std::to_string(line) + ": " + shown;
}

namespace {

// Thrown by command checks and actions; caught in play() and given the line.
struct CommandFailure : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// What every action receives: the host it drives and the stream for "wrote", warnings and echoed
// log lines.
struct Context {
  Host& host;
  std::ostream& out;
};

using Action = std::function<void(Context&)>;
using Checker = std::function<Action(const std::vector<ScriptWord>& args)>;

// A command's usage text, which CheckLines appends to a check-time failure, and its checker.
struct CommandSpec {
  const char* usage;
  Checker check;
};

// Every validation goes through here. CheckLines catches the exception while checking and adds the
// usage; play catches it as std::exception while running and adds only the line number.
[[noreturn]] void Fail(const std::string& message) { throw CommandFailure(message); }

// Actions that work on art call this first, so a script without 'new' or 'open' fails with a hint
// instead of reaching a null document.
Document& RequireDocument(Host& host) {
  Document* doc = host.document();
  if (!doc) Fail("no document: use 'new' or 'open' first");
  return *doc;
}

// what names the argument in the message. Example: a WIDTH of "abc" fails with: expected a number
// for WIDTH, got "abc".
double RequireNumber(const std::string& text, const char* what) {
  const auto value = ParseNumber(text);
  if (!value) Fail(std::string("expected a number for ") + what + ", got \"" + text + "\"");
  return *value;
}

// A whole number in [min, max]; the bounds keep it inside 64 bits.
std::int64_t RequireInteger(const std::string& text, const char* what, double min, double max) {
  const double value = RequireNumber(text, what);
  // Example: "2.5" fails because floor gives 2; "7" in [0, 1e9] passes. NaN fails the equality
  // test itself, and infinity fails the bound.
  if (value != std::floor(value) || value < min || value > max) {
    Fail(std::string("expected a whole number for ") + what + ", got \"" + text + "\"");
  }
  return static_cast<std::int64_t>(value);
}

// Splits at the first comma, so "10,-5" gives h 10 and v -5. A point with blanks must be quoted,
// or the lexer splits it into several words.
AIRealPoint RequirePoint(const std::string& text) {
  const auto comma = text.find(',');
  if (comma == std::string::npos) Fail("expected a point X,Y, got \"" + text + "\"");
  const auto x = ParseNumber(std::string_view(text).substr(0, comma));
  const auto y = ParseNumber(std::string_view(text).substr(comma + 1));
  if (!x || !y) Fail("expected a point X,Y, got \"" + text + "\"");
  return AIRealPoint{*x, *y};
}

// Both bounds are inclusive; every command with a fixed arity uses the same short message, and
// CheckLines adds the usage.
void RequireArgCount(const std::vector<ScriptWord>& args, std::size_t min, std::size_t max) {
  if (args.size() < min || args.size() > max) Fail("wrong number of arguments");
}

// "none" or "#rrggbb".
std::optional<AIRGBColor> RequireColor(const std::string& text) {
  // nullopt stands for "none", which callers turn into an unpainted fill or stroke.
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
      // Hex digits in either case. Example: "#ff8000" gives 255, 128 and 0, so the channels are 1,
      // about 0.502, and 0. Fail never returns, so digit is set whenever it is used.
      value = value * 16 + digit;
    }
    channels[i] = value / 255.0;
  }
  return AIRGBColor{channels[0], channels[1], channels[2]};
}

// A notifier's failure does not undo the event that caused it: the host
// only reports it.
void LogNotifierFailure(Host& host, ASErr err) {
  // Only a code other than kNoErr leaves a log line; the script goes on either way.
  if (err != qm::kNoErr) host.appendLog("notify: a notifier failed -> " + CodeText(err));
}

// ---- Commands

Action CheckNew(const std::vector<ScriptWord>& args) {
  // No arguments or exactly two; one argument is an error.
  if (args.size() != 0 && args.size() != 2) Fail("usage: new [WIDTH HEIGHT]");
  // Without a size the page is 612 by 792.
  double width = 612, height = 792;
  if (args.size() == 2) {
    width = RequireNumber(args[0].text, "WIDTH");
    height = RequireNumber(args[1].text, "HEIGHT");
    if (width <= 0 || height <= 0) Fail("the page size must be positive");
  }
  // The code openDocument returns is passed to LogNotifierFailure, so it can only log and never
  // stops the script.
  return [width, height](Context& c) { LogNotifierFailure(c.host, c.host.openDocument(Document(width, height))); };
}

Action CheckOpen(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  // The file is read when the line runs, not while checking, so a file written by an earlier
  // 'save' can be opened.
  return [file](Context& c) {
    SvgImportResult result = ImportSvgFile(file);
    // The importer's own error text when it gives one; otherwise a generic message with the file
    // name.
    if (!result.document) Fail(result.error ? result.error->ToString() : "cannot read " + file);
    // Warnings do not stop the script; each is printed on its own line before the document opens.
    for (const SvgMessage& warning : result.warnings) c.out << "warning: " << warning.ToString() << '\n';
    LogNotifierFailure(c.host, c.host.openDocument(std::move(*result.document)));
  };
}

struct PathStyleArgs {
  // The outer optional says whether the argument was given, the inner one holds the colour, or
  // nothing for "none". width is set only by width=.
  std::optional<std::optional<AIRGBColor>> fill, stroke;
  std::optional<double> width;
};

// All parsing and path-data conversion happen here at check time, so the action only builds art.
Action CheckPath(const std::vector<ScriptWord>& args) {
  bool closed = false;
  std::vector<AIRealPoint> corners;
  std::optional<std::string> data;
  PathStyleArgs style;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const ScriptWord& word = args[i];
    // Only d= can arrive keyed from the lexer, that is with a quoted value; any other keyed word,
    // such as fill="#ff0000", fails below.
    if (word.key == "d") {
      if (data) Fail("d= given twice");
      data = word.text;
      continue;
    }
    if (!word.key.empty()) Fail("unknown argument " + word.key + "=");
    // "closed" is a flag only as the first, unquoted word; elsewhere it would be read as a point
    // and fail.
    if (i == 0 && word.text == "closed" && !word.quoted) {
      closed = true;
      continue;
    }
    // Unquoted key=value words arrive whole from the lexer, so fill=, stroke= and width= are split
    // here.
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
    // Every other word must be a point X,Y; each one becomes an anchor.
    corners.push_back(RequirePoint(word.text));
  }
  if (data && !corners.empty()) Fail("give either points or d=\"...\", not both");
  std::vector<PathDataContour> contours;
  if (data) {
    auto parsed = ParsePathData(*data);
    if (auto* error = std::get_if<std::string>(&parsed)) Fail("bad path data: " + *error);
    contours = std::move(std::get<std::vector<PathDataContour>>(parsed));
    // Data that parses to no contour at all is refused rather than adding empty art.
    if (contours.empty()) Fail("the path data draws nothing");
    // closed with d= closes every contour, whatever the data said.
    if (closed) for (auto& contour : contours) contour.closed = true;
  } else {
    if (corners.empty()) Fail("usage: path [closed] X,Y X,Y ... | path d=\"SVG path data\"");
    // The same 32767-anchor bound that ParsePathData puts on a contour.
    if (corners.size() > 32767) Fail("a path holds at most 32767 anchors");
    PathDataContour contour;
    contour.closed = closed;
    // In and out handles sit on the anchor and the corner flag is 1, so every segment is a
    // straight line.
    for (const AIRealPoint& p : corners) contour.segments.push_back(AIPathSegment{p, p, p, 1});
    contours.push_back(std::move(contour));
  }
  // Runs at play time; only the style fields the line gave change from DefaultPathStyle.
  return [contours, style](Context& c) {
    Document& doc = RequireDocument(c.host);
    AIPathStyle pathStyle = DefaultPathStyle();
    if (style.fill) {
      // "none" makes the paint false and leaves the default colour in place; a colour sets both.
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
    // A single contour becomes a plain path; only two or more get a compound parent.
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
      // Segments are copied from the captured contours, which keeps the action repeatable.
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


// Selects exactly `anchors` of path `id` (partly, as the direct-selection
// tool does): the path is selected, not fully, and its anchor flags say which.
bool SelectAnchors(Document& doc, ArtId id, const std::vector<std::size_t>& anchors) {
  ArtNode* node = doc.edit(id);
  if (!node || node->type != ArtType::Path) return false;
  // Flags are reset to all zero first, so anchors not listed become unselected. Example: 4
  // segments and anchors {1, 3} give flags 0,1,0,1.
  node->anchorSelection.assign(node->segments.size(), 0);
  for (std::size_t a : anchors) {
    if (a >= node->anchorSelection.size()) return false;
    node->anchorSelection[a] = 1;
  }
  // Selected but not fully selected is the state in which the dump lists selectedAnchors.
  node->userAttr = (node->userAttr | kArtSelected) & ~kArtFullySelected;
  return true;
}

// Anchors A, B ... of top-level path INDEX, as the direct-selection tool
// selects them: the path becomes partly selected.
Action CheckSelectAnchors(const std::vector<ScriptWord>& args) {
  // args[0] is the word "anchors", so INDEX is args[1] and the anchors follow.
  if (args.size() < 3) Fail("usage: select anchors INDEX A [B ...]");
  const auto index = static_cast<std::size_t>(RequireInteger(args[1].text, "INDEX", 0, 1e9));
  std::vector<std::size_t> anchors;
  for (std::size_t i = 2; i < args.size(); ++i) {
    anchors.push_back(static_cast<std::size_t>(RequireInteger(args[i].text, "ANCHOR", 0, 1e9)));
  }
  return [index, anchors](Context& c) {
    Document& doc = RequireDocument(c.host);
    const std::vector<ArtId> top = doc.topLevelArt();
    // Index and anchors are checked against the document as it is when the line runs.
    if (index >= top.size()) Fail("no art at index " + std::to_string(index));
    const ArtNode* node = doc.find(top[index]);
    if (!node || node->type != ArtType::Path) Fail("art " + std::to_string(index) + " is not a path");
    for (std::size_t a : anchors) {
      if (a >= node->segments.size()) {
        Fail("path " + std::to_string(index) + " has no anchor " + std::to_string(a) + " (it has " +
             std::to_string(node->segments.size()) + ")");
      }
    }
    if (!SelectAnchors(doc, top[index], anchors)) Fail("the anchors of art " + std::to_string(index) + " cannot be selected");
  };
}

// select all, select none, or a list of top-level indices that become the only selected art.
Action CheckSelect(const std::vector<ScriptWord>& args) {
  // The anchors form is handed over whole, with "anchors" still in args[0].
  if (!args.empty() && args[0].text == "anchors") return CheckSelectAnchors(args);
  if (args.empty()) Fail("usage: select all|none|INDEX... | select anchors INDEX A [B ...]");
  enum class Mode { All, None, Indices } mode = Mode::Indices;
  std::vector<std::size_t> indices;
  if (args.size() == 1 && args[0].text == "all") mode = Mode::All;
  else if (args.size() == 1 && args[0].text == "none") mode = Mode::None;
  else {
    for (const ScriptWord& word : args) {
      indices.push_back(static_cast<std::size_t>(RequireInteger(word.text, "INDEX", 0, 1e9)));
    }
  }
  return [mode, indices](Context& c) {
    Document& doc = RequireDocument(c.host);
    const std::vector<ArtId> top = doc.topLevelArt();
    // Every index is checked before anything changes, so a bad index leaves the selection as it
    // was.
    for (std::size_t index : indices) {
      if (index >= top.size()) {
        Fail("no art at index " + std::to_string(index) + " (the document has " + std::to_string(top.size()) +
             " top-level art)");
      }
    }
    // Everything is deselected first (or selected, for all), then the listed art is selected.
    // Example: "select 2 0" leaves exactly top-level art 0 and 2 selected; a repeated index is
    // harmless.
    for (ArtId id : top) SetSelected(doc, id, mode == Mode::All);
    for (std::size_t index : indices) SetSelected(doc, top[index], true);
  };
}


// ---- Locking, hiding and guides

// Which art a flag command acts on: the top-level art at the indices given;
// a command that may clear without indices clears on every art.
std::vector<std::size_t> RequireIndices(const std::vector<ScriptWord>& args) {
  std::vector<std::size_t> indices;
  for (const ScriptWord& word : args) indices.push_back(static_cast<std::size_t>(RequireInteger(word.text, "INDEX", 0, 1e9)));
  return indices;
}

// Keeps the order and any repeats of the indices; the first index out of range fails the line.
std::vector<ArtId> TopLevelAt(const Document& doc, const std::vector<std::size_t>& indices) {
  const std::vector<ArtId> top = doc.topLevelArt();
  std::vector<ArtId> picked;
  for (std::size_t index : indices) {
    if (index >= top.size()) {
      Fail("no art at index " + std::to_string(index) + " (the document has " + std::to_string(top.size()) +
           " top-level art)");
    }
    picked.push_back(top[index]);
  }
  return picked;
}

// The art and everything inside it, the art first.
void CollectTree(const Document& doc, ArtId id, std::vector<ArtId>& out) {
  const ArtNode* node = doc.find(id);
  if (!node) return;
  out.push_back(id);
  for (ArtId child : node->children) CollectTree(doc, child, out);
}

void SetUserBits(Document& doc, ArtId id, std::int32_t bits, bool on) {
  const ArtNode* node = doc.find(id);
  if (!node) return;
  const std::int32_t updated = on ? (node->userAttr | bits) : (node->userAttr & ~bits);
  // Art whose bits would not change is never passed to edit.
  if (updated != node->userAttr) doc.edit(id)->userAttr = updated;
}

enum class FlagKind { Locked, Hidden, Guide };

// lock/hide/guide INDEX...: the art at each index gets the flag (a guide:
// every path inside it). Locked or hidden art cannot stay selected.
// unlock/show/unguide [INDEX...]: the art at each index and everything
// inside it lose the flag; without indices every art of the document does.
Action FlagCommand(const std::vector<ScriptWord>& args, FlagKind kind, bool on, const char* usage) {
  // Setting a flag needs indices; the clearing commands pass an empty usage because they accept
  // any number of indices, none included.
  if (on && args.empty()) Fail(std::string("usage: ") + usage);
  const std::vector<std::size_t> indices = RequireIndices(args);
  return [indices, kind, on](Context& c) {
    Document& doc = RequireDocument(c.host);
    // Without indices, the roots are every top-level art of the document.
    std::vector<ArtId> roots = indices.empty() ? doc.topLevelArt() : TopLevelAt(doc, indices);
    std::vector<ArtId> touched;
    for (ArtId root : roots) {
      // Locking and hiding touch only the named art itself; clearing, and guide in both
      // directions, walk the whole tree. Example: hide 0 on a group sets the bit on the group
      // alone, while show 0 clears it on the group and everything inside.
      if (on && kind != FlagKind::Guide) touched.push_back(root);
      else CollectTree(doc, root, touched);
    }
    for (ArtId id : touched) {
      switch (kind) {
        case FlagKind::Locked:
        case FlagKind::Hidden:
          SetUserBits(doc, id, kind == FlagKind::Locked ? kArtLocked : kArtHidden, on);
          // Locked or hidden art is deselected together with everything inside it.
          if (on) SetSelected(doc, id, false);
          break;
        case FlagKind::Guide: {
          const ArtNode* node = doc.find(id);
          // Only paths take the guide flag; groups met in the tree are passed over.
          if (node && node->type == ArtType::Path && node->guide != on) doc.edit(id)->guide = on;
          break;
        }
      }
    }
  };
}

// delete INDEX...: top-level art goes from the document, with everything
// inside it.
Action CheckDelete(const std::vector<ScriptWord>& args) {
  if (args.empty()) Fail("usage: delete INDEX...");
  const std::vector<std::size_t> indices = RequireIndices(args);
  return [indices](Context& c) {
    Document& doc = RequireDocument(c.host);
    // TopLevelAt resolves every index before the first dispose, so the indices name art in the
    // order before deletion: "delete 0 1" removes the first two.
    for (ArtId id : TopLevelAt(doc, indices)) doc.dispose(id);
  };
}

// The six flag commands differ only in flag kind and direction.
Action CheckLock(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Locked, true, "lock INDEX..."); }
Action CheckUnlock(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Locked, false, ""); }
Action CheckHide(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Hidden, true, "hide INDEX..."); }
Action CheckShow(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Hidden, false, ""); }
Action CheckGuide(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Guide, true, "guide INDEX..."); }
Action CheckUnguide(const std::vector<ScriptWord>& args) { return FlagCommand(args, FlagKind::Guide, false, ""); }

// ---- Live effects, filters and actions

// KEY=VALUE words. A dictionary entry's kind follows its key: "..._f" is a
// boolean (0 or 1), "spinDelta" and "randSeed" integers, every other key a
// real.
EffectDictionary RequireDictionaryEntries(const std::vector<ScriptWord>& words) {
  EffectDictionary entries;
  for (const ScriptWord& word : words) {
    const auto eq = word.text.find('=');
    if (eq == std::string::npos || eq == 0) Fail("expected KEY=VALUE, got \"" + word.text + "\"");
    const std::string key = word.text.substr(0, eq);
    const std::string text = word.text.substr(eq + 1);
    DictValue value;
    // A key of just "_f" is too short for the boolean rule and is read as a real.
    if (key.size() > 2 && key.compare(key.size() - 2, 2, "_f") == 0) {
      value.kind = DictValue::Kind::Boolean;
      // Example: blur_f=1 gives true, blur_f=2 fails the 0..1 range.
      value.boolean = RequireInteger(text, key.c_str(), 0, 1) != 0;
    } else if (key == "spinDelta" || key == "randSeed") {
      value.kind = DictValue::Kind::Integer;
      // The bounds are the int32 range, so the cast cannot overflow; randSeed=-3 gives the integer
      // -3.
      value.integer = static_cast<std::int32_t>(RequireInteger(text, key.c_str(), -2147483648.0, 2147483647.0));
    } else {
      value.kind = DictValue::Kind::Real;
      value.real = RequireNumber(text, key.c_str());
    }
    // A repeated key keeps the last value given.
    entries[key] = value;
  }
  return entries;
}

void FailOnCode(const std::string& what, ASErr err) {
  // kNoSelectionErr gets its own message; any other non-zero code fails with its CodeText.
  if (err == qm::kNoSelectionErr) Fail(what + ": nothing suitable is selected");
  if (err != qm::kNoErr) Fail(what + " failed: " + CodeText(err));
}

// The art whose effect instance an edit names: top-level art INDEX.
ArtId RequireTopLevel(Document& doc, std::size_t index) {
  const std::vector<ArtId> top = doc.topLevelArt();
  if (index >= top.size()) {
    Fail("no art at index " + std::to_string(index) + " (the document has " + std::to_string(top.size()) +
         " top-level art)");
  }
  return top[index];
}

// Dispatches on the verb in args[0]; each branch checks its own arity and numbers here and returns
// its own action.
Action CheckEffect(const std::vector<ScriptWord>& args) {
  if (args.empty()) Fail("usage: effect apply TITLE [KEY=VALUE ...] | effect edit INDEX [INSTANCE] | effect scale INDEX FACTOR [INSTANCE] | effect interpolate INDEX OTHER T | effect expand");
  const std::string verb = args[0].text;
  if (verb == "apply") {
    // Up to 999 KEY=VALUE words after the title.
    RequireArgCount(args, 2, 1000);
    const std::string title = args[1].text;
    // The dictionary is built once while checking, so a bad entry fails before the script starts.
    const EffectDictionary entries = RequireDictionaryEntries({args.begin() + 2, args.end()});
    return [title, entries](Context& c) {
      RequireDocument(c.host);
      // The effect is looked up when the line runs, because all lines are checked before the first
      // one plays, and effects the plug-in registers while an earlier line runs only exist by
      // then.
      const auto effect = c.host.effects().findEffect(title);
      if (!effect) Fail("no live effect \"" + title + "\" is registered");
      FailOnCode("effect apply", ApplyEffect(c.host, *effect, entries));
    };
  }
  if (verb == "edit") {
    RequireArgCount(args, 2, 3);
    const auto index = static_cast<std::size_t>(RequireInteger(args[1].text, "INDEX", 0, 1e9));
    // The instance number defaults to 0, the first effect on the art.
    const auto instance = args.size() > 2 ? static_cast<std::size_t>(RequireInteger(args[2].text, "INSTANCE", 0, 1e9)) : 0;
    return [index, instance](Context& c) {
      Document& doc = RequireDocument(c.host);
      ArtId art = RequireTopLevel(doc, index);
      // The index may name the result group that stands for its source.
      if (const ArtNode* n = doc.find(art); n && n->effectResultOf != kNoArt) art = n->effectResultOf;
      const ArtNode* node = doc.find(art);
      if (!node || instance >= node->effects.size()) {
        Fail("art " + std::to_string(index) + " has no effect instance " + std::to_string(instance));
      }
      const ASErr err = EditEffect(c.host, art, instance);
      if (err == qm::kCanceledErr) return;  // the person cancelled: nothing changes
      FailOnCode("effect edit", err);
    };
  }
  if (verb == "scale") {
    RequireArgCount(args, 3, 4);
    const auto index = static_cast<std::size_t>(RequireInteger(args[1].text, "INDEX", 0, 1e9));
    const double factor = RequireNumber(args[2].text, "FACTOR");
    // Zero, negative, infinite and NaN factors are all refused.
    if (!std::isfinite(factor) || factor <= 0) Fail("expected a positive FACTOR, got \"" + args[2].text + "\"");
    const auto instance = args.size() > 3 ? static_cast<std::size_t>(RequireInteger(args[3].text, "INSTANCE", 0, 1e9)) : 0;
    return [index, factor, instance](Context& c) {
      Document& doc = RequireDocument(c.host);
      ArtId art = RequireTopLevel(doc, index);
      // As for edit, an index naming a result group acts on the group's source art.
      if (const ArtNode* n = doc.find(art); n && n->effectResultOf != kNoArt) art = n->effectResultOf;
      const ArtNode* node = doc.find(art);
      if (!node || instance >= node->effects.size()) {
        Fail("art " + std::to_string(index) + " has no effect instance " + std::to_string(instance));
      }
      FailOnCode("effect scale", ScaleEffect(c.host, art, instance, factor));
    };
  }
  if (verb == "interpolate") {
    RequireArgCount(args, 4, 4);
    const auto index = static_cast<std::size_t>(RequireInteger(args[1].text, "INDEX", 0, 1e9));
    const auto other = static_cast<std::size_t>(RequireInteger(args[2].text, "OTHER", 0, 1e9));
    const double t = RequireNumber(args[3].text, "T");
    // Written as a negated range test so that NaN is refused too.
    if (!(t >= 0 && t <= 1)) Fail("expected T from 0 to 1, got \"" + args[3].text + "\"");
    return [index, other, t](Context& c) {
      Document& doc = RequireDocument(c.host);
      // Maps result art to its source, so either index may name the result group shown in the
      // document.
      auto sourceOf = [&doc](ArtId art) {
        if (const ArtNode* n = doc.find(art); n && n->effectResultOf != kNoArt) return n->effectResultOf;
        return art;
      };
      const ArtId art = sourceOf(RequireTopLevel(doc, index));
      const ArtId with = sourceOf(RequireTopLevel(doc, other));
      const ArtNode* node = doc.find(art);
      if (!node || node->effects.empty()) Fail("art " + std::to_string(index) + " has no effect instance 0");
      const ArtNode* withNode = doc.find(with);
      // The instance names are compared only when the other art has an instance; other art without
      // effects is passed on to InterpolateEffect as it is.
      if (withNode && !withNode->effects.empty() && withNode->effects[0].effectName != node->effects[0].effectName)
        Fail("art " + std::to_string(other) + " has an instance of another effect");
      FailOnCode("effect interpolate", InterpolateEffect(c.host, art, with, t));
    };
  }
  if (verb == "expand") {
    RequireArgCount(args, 1, 1);
    return [](Context& c) {
      RequireDocument(c.host);
      FailOnCode("effect expand", ExpandEffects(c.host));
    };
  }
  Fail("usage: effect apply TITLE [KEY=VALUE ...] | effect edit INDEX [INSTANCE] | effect scale INDEX FACTOR [INSTANCE] | effect interpolate INDEX OTHER T | effect expand");
}

// Runs a registered filter by title; as with effect edit, a cancelled filter ends the line without
// failing it.
Action CheckFilter(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  const std::string title = args[0].text;
  return [title](Context& c) {
    RequireDocument(c.host);
    const auto filter = c.host.effects().findFilter(title);
    if (!filter) Fail("no filter \"" + title + "\" is registered");
    const ASErr err = RunFilter(c.host, *filter);
    if (err == qm::kCanceledErr) return;
    FailOnCode("filter", err);
  };
}

// A real of an action block with its unit: a number alone has none; a
// suffix names the unit and the value is sent in the unit actions record it
// in: lengths ("pt", "px", "mm", "cm", "in") in points as '#Pxl', angles
// ("deg", "°", "rad") in degrees as '#Ang', rates ("%") in percent as '#Prc'.
ActionValue RequireUnitReal(const std::string& text, const std::string& key) {
  struct Suffix {
    const char* text;
    ActionParamUnitID unit;
    double factor;
  };
  // Unit ids built from the four-character codes named in the comment above.
  const auto points = static_cast<ActionParamUnitID>(qm::FourCharCode("#Pxl"));
  const auto degrees = static_cast<ActionParamUnitID>(qm::FourCharCode("#Ang"));
  const auto percent = static_cast<ActionParamUnitID>(qm::FourCharCode("#Prc"));
  const Suffix kSuffixes[] = {
      {"pt", points, 1},   {"px", points, 1},       {"mm", points, 72 / 25.4},
      {"cm", points, 72 / 2.54}, {"in", points, 72}, {"deg", degrees, 1},
      {"\xC2\xB0", degrees, 1}, {"rad", degrees, 180 / std::numbers::pi}, {"%", percent, 1},
  };
  ActionValue value;
  value.kind = ActionValue::Kind::UnitReal;
  for (const Suffix& s : kSuffixes) {
    const std::string suffix = s.text;
    // The value must be longer than its suffix, so a bare "mm" matches no suffix and then fails as
    // a number.
    if (text.size() <= suffix.size() || text.compare(text.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // Example: "10mm" gives 10 * 72 / 25.4, about 28.35 points, and "1rad" gives about 57.3
    // degrees.
    value.real = RequireNumber(text.substr(0, text.size() - suffix.size()), key.c_str()) * s.factor;
    value.unit = s.unit;
    return value;
  }
  // Without a suffix the real carries the number as written and whatever unit ActionValue holds by
  // default.
  value.real = RequireNumber(text, key.c_str());
  return value;
}

// Values of an action block by the type its action registered for the key:
// booleans 0/1, reals (lengths in points, angles in degrees, rates in
// percent) as unit reals, integers.
ActionBlock RequireActionValues(const ActionRecord& action, const std::vector<std::string>& words) {
  ActionBlock block;
  for (const std::string& word : words) {
    const auto eq = word.find('=');
    // The '=' must be the fifth character, so the key is exactly four characters long.
    if (eq != 4) Fail("expected a four-character KEY=VALUE, got \"" + word + "\"");
    const std::string key = word.substr(0, 4);
    // Packs the key's four bytes with the first character in the highest byte, the same order
    // FourCharCode is used with elsewhere in this file.
    const ActionParamKeyID id = (static_cast<std::uint32_t>(static_cast<unsigned char>(key[0])) << 24) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(key[1])) << 16) |
                                (static_cast<std::uint32_t>(static_cast<unsigned char>(key[2])) << 8) |
                                static_cast<std::uint32_t>(static_cast<unsigned char>(key[3]));
    const auto registered = std::find_if(action.keys.begin(), action.keys.end(),
                                         [id](const ActionKeyRecord& k) { return k.key == id; });
    // Only keys the action registered are accepted, and each key's registered type decides how its
    // text is read.
    if (registered == action.keys.end()) Fail("action " + action.name + " has no key '" + key + "'");
    const std::string text = word.substr(5);
    ActionValue value;
    // A "bool" key takes 0 or 1 and a "long" key a whole number in the int32 range; any other type
    // is read as a real with an optional unit.
    if (registered->typeId == static_cast<std::uint32_t>(qm::FourCharCode("bool"))) {
      value.kind = ActionValue::Kind::Boolean;
      value.integer = RequireInteger(text, key.c_str(), 0, 1) != 0 ? 1 : 0;
    } else if (registered->typeId == static_cast<std::uint32_t>(qm::FourCharCode("long"))) {
      value.kind = ActionValue::Kind::Integer;
      value.integer = static_cast<std::int32_t>(RequireInteger(text, key.c_str(), -2147483648.0, 2147483647.0));
    } else {
      value = RequireUnitReal(text, key);
    }
    block[id] = value;
  }
  return block;
}

Action CheckAction(const std::vector<ScriptWord>& args) {
  if (args.size() >= 1 && args[0].text == "record") {
    RequireArgCount(args, 2, 2);
    // record takes exactly on or off; the action only sets the recording flag.
    if (args[1].text != "on" && args[1].text != "off") Fail("usage: action record on|off");
    const bool on = args[1].text == "on";
    return [on](Context& c) { c.host.effects().recording = on; };
  }
  if (args.size() < 2 || args[0].text != "play") Fail("usage: action play NAME [KEY=VALUE ...] [dialog] | action record on|off");
  const std::string name = args[1].text;
  std::vector<std::string> words;
  bool showDialog = false;
  for (std::size_t i = 2; i < args.size(); ++i) {
    // "dialog" counts as the flag only as the last word; anywhere else it is treated as a
    // KEY=VALUE word and fails when the values are read.
    if (args[i].text == "dialog" && i + 1 == args.size()) showDialog = true;
    else words.push_back(args[i].text);
  }
  // The values are read at run time, because their types come from the action record that only
  // exists once the plug-in has registered it.
  return [name, words, showDialog](Context& c) {
    RequireDocument(c.host);
    const ActionRecord* action = c.host.effects().findAction(name);
    if (!action) Fail("no action \"" + name + "\" is registered");
    const ActionBlock values = RequireActionValues(*action, words);
    ASErr err = qm::kNoErr;
    {
      // The scope closes before FailOnCode, so the sequence ends even when playing failed.
      Host::SequenceScope step(c.host);
      err = PlayAction(c.host, *action, values, showDialog);
    }
    FailOnCode("action play", err);
  };
}

// ---- Path operations on the selection, each one undo step; the new art
// is left selected.

Action OnSelection(const char* what, std::function<ASErr(Document&)> op) {
  // Wraps a selection operation in one sequence scope, closed before any failure is thrown, and
  // turns its code into a script failure.
  return [what, op = std::move(op)](Context& c) {
    RequireDocument(c.host);
    ASErr err = qm::kNoErr;
    {
      Host::SequenceScope step(c.host);
      err = op(*c.host.document());
    }
    if (err == qm::kNoSelectionErr) Fail(std::string(what) + ": no path or compound path is selected");
    if (err != qm::kNoErr) Fail(std::string(what) + " failed: " + CodeText(err));
  };
}

Action CheckPathfinder(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  PathfinderOp op;
  if (args[0].text == "unite") op = PathfinderOp::Unite;
  else if (args[0].text == "crop") op = PathfinderOp::Crop;
  else if (args[0].text == "minus-front") op = PathfinderOp::MinusFront;
  else Fail("usage: pathfinder unite|crop|minus-front");
  // Only unite, crop and minus-front are accepted.
  return OnSelection("pathfinder", [op](Document& doc) { return PathfinderSelection(doc, op); });
}

Action CheckOutlineStroke(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return OnSelection("outline-stroke", [](Document& doc) { return OutlineStrokeSelection(doc); });
}

Action CheckOffsetPath(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 3);
  const double distance = RequireNumber(args[0].text, "DISTANCE");
  // Without further words the join is miter and the limit 4.
  std::int32_t join = kMiterJoin;
  if (args.size() > 1) {
    if (args[1].text == "round") join = kRoundJoin;
    else if (args[1].text == "bevel") join = kBevelJoin;
    else if (args[1].text == "miter") join = kMiterJoin;
    else Fail("expected round, bevel or miter, got \"" + args[1].text + "\"");
  }
  double limit = 4;
  if (args.size() > 2) {
    limit = RequireNumber(args[2].text, "LIMIT");
    // Written as a negated test so that NaN is refused along with limits below 1.
    if (!(limit >= 1)) Fail("the miter limit must be at least 1");
  }
  return OnSelection("offset-path", [distance, join, limit](Document& doc) {
    return OffsetSelection(doc, distance, join, limit);
  });
}

Action CheckMessage(const std::vector<ScriptWord>& args) {
  if (args.size() != 2) Fail("usage: message CALLER SELECTOR (quote texts with blanks)");
  std::string caller = args[0].text, selector = args[1].text;
  return [caller, selector](Context& c) {
    const ASErr result = c.host.send(caller.c_str(), selector.c_str());
    // The result is only logged: a refusing handler does not stop the script.
    c.host.appendLog("message: " + caller + " / " + selector + " -> " + CodeText(result));
  };
}

Action CheckUndo(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return [](Context& c) {
    RequireDocument(c.host);
    // undo and redo fail the line when the host has no step to take back or replay.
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
  // The temporary file is the target's name with ".tmp" added, in the same folder.
  temp += ".tmp";
  {
    std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
    if (!stream) Fail("cannot write " + file.string());
    stream.write(content.data(), static_cast<std::streamsize>(content.size()));
    // Flushing before the state check catches write errors while the data is still in the
    // temporary file, before the target is touched.
    stream.flush();
    if (!stream) {
      stream.close();
      std::error_code ignored;
      std::filesystem::remove(temp, ignored);
      Fail("cannot write " + file.string());
    }
  }
  std::error_code error;
  // std::filesystem::rename replaces an existing target, so a new dump takes the old one's place
  // in one step.
  std::filesystem::rename(temp, file, error);
  if (error) {
    // A failure to remove the temporary file after a failed rename is not reported; the rename
    // failure is.
    std::filesystem::remove(temp, error);
    Fail("cannot write " + file.string());
  }
}

Action CheckSave(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  return [file](Context& c) {
    const Document& doc = RequireDocument(c.host);
    // WriteSvgFile reports its own errors; success prints the "wrote" line like dump does.
    if (const auto error = WriteSvgFile(doc, file)) Fail(error->ToString());
    c.out << "wrote " << file << '\n';
  };
}

Action CheckDump(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string file = args[0].text;
  // Needs no document: DumpJson writes null for a missing one, so the host state can be dumped
  // before 'new'.
  return [file](Context& c) {
    WriteFileAtomically(file, DumpJson(c.host));
    c.out << "wrote " << file << '\n';
  };
}

Action CheckClose(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return [](Context& c) {
    RequireDocument(c.host);
    // The code closeDocumentNotifying returns is only logged through LogNotifierFailure.
    LogNotifierFailure(c.host, c.host.closeDocumentNotifying());
  };
}

AIPoint RequireIntegerPoint(const std::string& text, const char* what) {
  const AIRealPoint p = RequirePoint(text);
  // Whole numbers within plus or minus 2147483647; -2147483648 itself is refused. Example: "10,20"
  // passes, "1.5,2" fails.
  constexpr double kMax = 2147483647.0;
  if (p.h != std::floor(p.h) || p.v != std::floor(p.v) || std::fabs(p.h) > kMax || std::fabs(p.v) > kMax) {
    Fail(std::string("expected whole numbers for ") + what + ", got \"" + text + "\"");
  }
  return AIPoint{static_cast<std::int32_t>(p.h), static_cast<std::int32_t>(p.v)};
}

Action CheckAnswer(const std::vector<ScriptWord>& args) {
  // The answer word must not be keyed; whether it was quoted is kept in the PreparedAnswer.
  if (args.empty() || args.size() > 2 || !args[0].key.empty()) Fail("usage: answer yes|no|cancel|TEXT [remember]");
  PreparedAnswer answer{args[0].text, args[0].quoted, false};
  if (args.size() == 2) {
    if (args[1].text != "remember" || args[1].quoted || !args[1].key.empty()) Fail("expected 'remember' after the answer");
    // remember is refused unless the answer is the yes or no choice.
    if (!answer.isChoice("yes") && !answer.isChoice("no")) Fail("only yes and no can be remembered");
    answer.remember = true;
  }
  // The answer is queued when the line runs, so it waits for the next question the plug-in asks.
  return [answer](Context& c) { c.host.queueAnswer(answer); };
}

Action CheckKeys(const std::vector<ScriptWord>& args) {
  // keys with no words releases every modifier; the set replaces the held keys, it does not add to
  // them.
  std::int32_t modifiers = 0;
  for (const ScriptWord& word : args) {
    if (word.text == "shift") modifiers |= kModifierShift;
    else if (word.text == "alt") modifiers |= kModifierAlt;
    else if (word.text == "ctrl") modifiers |= kModifierCtrl;
    else Fail("expected shift, alt or ctrl, got \"" + word.text + "\"");
  }
  return [modifiers](Context& c) { c.host.ui().modifiers = modifiers; };
}

Action CheckScreen(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 2, 2);
  // Screen sizes from 1 to 1,000,000 pixels.
  const auto width = static_cast<std::int32_t>(RequireInteger(args[0].text, "WIDTH", 1, 1e6));
  const auto height = static_cast<std::int32_t>(RequireInteger(args[1].text, "HEIGHT", 1, 1e6));
  return [width, height](Context& c) {
    c.host.ui().screenWidthPx = width;
    c.host.ui().screenHeightPx = height;
  };
}

Action CheckUnits(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  static const std::map<std::string, std::int16_t> kNames = {
      {"points", kPointsUnits},           {"picas", kPicasUnits},   {"inches", kInchesUnits},
      {"millimeters", kMillimetersUnits}, {"centimeters", kCentimetersUnits}, {"pixels", kPixelsUnits},
      {"q", kQUnits},                     {"h", kHUnits},           {"feet", kFeetUnits},
      {"yards", kYardsUnits},             {"meters", kMetersUnits}};
  std::int16_t units;
  // A name from the table, or else a numeric code between kPointsUnits and kMetersUnits inclusive.
  if (auto named = kNames.find(args[0].text); named != kNames.end()) units = named->second;
  else units = static_cast<std::int16_t>(RequireInteger(args[0].text, "CODE", kPointsUnits, kMetersUnits));
  return [units](Context& c) {
    RequireDocument(c.host);
    // setRulerUnits' code is only logged, like the other notifier failures.
    LogNotifierFailure(c.host, c.host.setRulerUnits(units));
  };
}

Action CheckVersion(const std::vector<ScriptWord>& args) {
  if (args.size() != 1 && args.size() != 3) Fail("usage: version MAJOR [MINOR REVISION]");
  HostVersion version;
  version.major = static_cast<int>(RequireInteger(args[0].text, "MAJOR", 0, 1e6));
  // With one number, minor and revision keep whatever HostVersion starts with.
  if (args.size() == 3) {
    version.minor = static_cast<int>(RequireInteger(args[1].text, "MINOR", 0, 1e6));
    version.revision = static_cast<int>(RequireInteger(args[2].text, "REVISION", 0, 1e6));
  }
  return [version](Context& c) { c.host.setVersion(version); };
}

// artboard X,Y,W,H: the left-bottom corner and the size, in artwork
// coordinates (y up).
Action CheckArtboard(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  const std::string& text = args[0].text;
  std::vector<double> values;
  std::size_t start = 0;
  while (true) {
    const std::size_t comma = text.find(',', start);
    // For the last value comma is npos, and npos - start still reaches past the end, so substr
    // takes the rest of the text.
    const auto value = ParseNumber(std::string_view(text).substr(start, comma - start));
    if (!value || !std::isfinite(*value)) Fail("expected X,Y,W,H, got \"" + text + "\"");
    values.push_back(*value);
    if (comma == std::string::npos) break;
    start = comma + 1;
  }
  if (values.size() != 4) Fail("expected X,Y,W,H, got \"" + text + "\"");
  if (values[2] <= 0 || values[3] <= 0) Fail("the artboard's width and height must be positive");
  // Converts to a left, top, right, bottom rect with y up. Example: 0,0,612,792 gives left 0, top
  // 792, right 612, bottom 0.
  const AIRealRect artboard{values[0], values[1] + values[3], values[0] + values[2], values[1]};
  return [artboard](Context& c) { RequireDocument(c.host).setup().artboard = artboard; };
}

// pattern edit INDEX: the host enters its pattern editing mode for swatch
// INDEX (from 0), as when the plug-in asks for it; pattern end: the user
// leaves the mode, and the host tells the selection changed.
Action CheckPattern(const std::vector<ScriptWord>& args) {
  if (args.size() == 1 && args[0].text == "end") {
    return [](Context& c) {
      Document& doc = RequireDocument(c.host);
      // end fails when no pattern is being edited.
      if (!doc.setup().editingPattern) Fail("no pattern is being edited");
      doc.setup().editingPattern.reset();
      c.host.appendLog("pattern editing ended");
      // Leaving the mode notifies the selection change, and that notifier's failure is only
      // logged.
      LogNotifierFailure(c.host, c.host.notify("AI Art Selection Changed Notifier", nullptr));
    };
  }
  if (args.size() != 2 || args[0].text != "edit") Fail("usage: pattern edit INDEX | pattern end");
  const auto index = static_cast<std::size_t>(RequireInteger(args[1].text, "INDEX", 0, 1e6));
  return [index](Context& c) {
    Document& doc = RequireDocument(c.host);
    if (index >= doc.setup().patterns.size()) Fail("no pattern " + std::to_string(index));
    // Entering the mode again for the same swatch is allowed; another swatch while one is being
    // edited is not.
    if (doc.setup().editingPattern && *doc.setup().editingPattern != index)
      Fail("another pattern is being edited");
    doc.setup().editingPattern = index;
    c.host.appendLog("pattern editing: " + doc.setup().patterns[index].name);
  };
}

Action CheckFolder(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 2, 2);
  const auto kind = static_cast<std::int32_t>(RequireInteger(args[0].text, "KIND", 0, 1e6));
  std::string folder = args[1].text;
  if (folder.empty()) Fail("the folder must not be empty");
  return [kind, folder](Context& c) {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    // The folder is stored absolute and normalised, or as given when absolute fails.
    c.host.ui().folders[kind] = ec ? folder : absolute.lexically_normal().string();
  };
}

void SetProfile(Host& host, const std::string& folder) {
  std::error_code ec;
  // Creates the folder with any missing parents; an existing folder is accepted.
  std::filesystem::create_directories(folder, ec);
  // A path that exists but is not a directory fails here too.
  if (ec || !std::filesystem::is_directory(folder, ec)) Fail("cannot use " + folder + " as the profile folder");
  const std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
  host.setProfileFolder(ec ? std::filesystem::path(folder) : absolute.lexically_normal());
}

Action CheckProfile(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string folder = args[0].text;
  return [folder](Context& c) {
    // The folder can only change while the plug-in is stopped, so a running plug-in never sees it
    // change.
    if (c.host.pluginRunning()) Fail("the profile folder can only change while the plug-in is stopped");
    SetProfile(c.host, folder);
  };
}

Action CheckStartup(const std::vector<ScriptWord>& args) {
  std::optional<std::string> folder;
  // Either no arguments or exactly "profile DIR".
  if (args.size() == 2 && args[0].text == "profile") folder = args[1].text;
  else if (!args.empty()) Fail("usage: startup [profile DIR]");
  return [folder](Context& c) {
    if (c.host.pluginRunning()) Fail("the plug-in is already running");
    if (folder) SetProfile(c.host, *folder);
    // After a 'shutdown' the library was unloaded; a restart loads it anew.
    if (!c.host.loader().loaded() && !c.host.lastLoadedPath().empty()) {
      if (c.host.loadPlugin(c.host.lastLoadedPath()) != qm::kNoErr) Fail("cannot load the plug-in: " + c.host.loader().error());
    }
    if (!c.host.loader().loaded()) Fail("no plug-in is loaded");
    const ASErr err = c.host.startup();
    c.host.appendLog("startup -> " + CodeText(err));
    // The startup code is logged first, then a refusal fails the line.
    if (err != qm::kNoErr) Fail("the plug-in refused to start: " + CodeText(err));
  };
}

Action CheckShutdown(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 0, 0);
  return [](Context& c) {
    if (!c.host.pluginRunning()) Fail("the plug-in is not running");
    const ASErr err = c.host.shutdown();
    c.host.appendLog("shutdown -> " + CodeText(err));
    // As when the host quits: a later 'startup' finds the library fresh.
    if (!c.host.pluginFilePath().empty()) c.host.unloadPlugin();
    if (err != qm::kNoErr) Fail("the plug-in failed to shut down: " + CodeText(err));
  };
}

Action CheckMenu(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string name = args[0].text;
  return [name](Context& c) {
    const MenuItemRecord* item = c.host.ui().itemNamed(name);
    if (!item) Fail("no menu item named \"" + name + "\"");
    // A disabled item fails the line instead of being sent.
    if (!item->enabled) Fail("the menu item \"" + name + "\" is disabled");
    const AIMenuItemHandle handle = c.host.ui().handleOf(*item);
    // The user's choice, then the update a host sends before it shows the
    // menu again, so that check marks follow what the command did.
    for (const char* selector : {kSelectorAIGoMenuItem, kSelectorAIUpdateMenuItem}) {
      AIMenuMessage message{};
      message.menuItem = handle;
      const ASErr result = c.host.sendTyped(kCallerAIMenu, selector, message);
      // Both selectors are sent and logged whatever the first one returns; neither result stops
      // the script.
      c.host.appendLog("menu: " + name + " / " + selector + " -> " + CodeText(result));
    }
  };
}

// The user picking a tool in the palette, by its number there or its name:
// the tool chosen before is sent "AI Deselect", the new one "AI Select",
// each carrying its handle. Picking the chosen tool again only re-selects it.
Action CheckTool(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string which = args[0].text;
  return [which](Context& c) {
    if (!c.host.pluginRunning()) Fail("the plug-in is not running");
    UiState& ui = c.host.ui();
    ToolRecord* tool = ui.toolNamed(which);
    // A name takes precedence; only text made entirely of digits falls back to a palette number.
    if (!tool && !which.empty() && which.find_first_not_of("0123456789") == std::string::npos) {
      // More than five digits become tools.size(), which is out of range, so stoul never sees a
      // number too large for it. Example: "3" picks ui.tools[3].
      const std::size_t number = which.size() <= 5 ? std::stoul(which) : ui.tools.size();
      if (number < ui.tools.size()) tool = &ui.tools[number];
    }
    if (!tool) Fail("no tool with the number or name \"" + which + "\"");
    const AIToolHandle chosen = ui.handleOf(*tool);
    const std::string name = tool->name;
    const AIToolHandle previous = ui.selectedTool;
    // Deselect goes out while selectedTool still holds the old tool, and Select after it has been
    // changed to the new one.
    if (previous && previous != chosen) {
      const ToolRecord* old = ui.tool(previous);
      const ASErr result = c.host.send(kCallerAITool, "AI Deselect");
      c.host.appendLog("tool: " + (old ? old->name : std::string("?")) + " / AI Deselect -> " + CodeText(result));
    }
    ui.selectedTool = chosen;
    const ASErr result = c.host.send(kCallerAITool, "AI Select");
    c.host.appendLog("tool: " + name + " / AI Select -> " + CodeText(result));
  };
}

Action CheckNotify(const std::vector<ScriptWord>& args) {
  RequireArgCount(args, 1, 1);
  std::string type = args[0].text;
  return [type](Context& c) {
    // The notification result is only logged.
    const ASErr result = c.host.notify(type, nullptr);
    c.host.appendLog("notify: " + type + " -> " + CodeText(result));
  };
}

PanelRecord& RequirePanel(Host& host, const std::string& name) {
  PanelRecord* panel = host.ui().panelNamed(name);
  if (!panel) Fail("no panel with the identifier or title \"" + name + "\"");
  return *panel;
}

// The user acting on a panel: the plug-in's handler runs as the host's
// window code would call it, inside one undo transaction.
Action CheckPanel(const std::vector<ScriptWord>& args) {
  if (args.empty()) Fail("usage: panel show|hide|close|move|size|flyout ID ... | panel scale FACTOR");
  const std::string verb = args[0].text;
  if (verb == "scale") {
    RequireArgCount(args, 2, 2);
    const double scale = RequireNumber(args[1].text, "FACTOR");
    // Written with a negated test so that NaN is refused together with 0 and below.
    if (!(scale > 0) || scale > 100) Fail("the panel scale must be above 0 and at most 100");
    return [scale](Context& c) { c.host.ui().panelScale = scale; };
  }
  if (args.size() < 2) Fail("name the panel by its identifier or title");
  const std::string name = args[1].text;
  if (verb == "show" || verb == "hide" || verb == "close") {
    RequireArgCount(args, 2, 2);
    // hide and close both mark the panel not shown and pass 0 to the visibility handler.
    const bool show = verb == "show";
    return [name, show](Context& c) {
      PanelRecord& panel = RequirePanel(c.host, name);
      panel.shown = show;
      const AIPanelVisibilityChangedProc handler = panel.visibilityHandler;
      const AIPanelRef handle = c.host.ui().handleOf(panel);
      // A panel without a visibility handler only changes its shown flag.
      if (handler) {
        Host::SequenceScope sequence(c.host);
        handler(handle, show ? 1 : 0);
      }
    };
  }
  if (verb == "move") {
    RequireArgCount(args, 3, 3);
    const AIPoint to = RequireIntegerPoint(args[2].text, "X,Y");
    // move only records the position; no handler is called.
    return [name, to](Context& c) { RequirePanel(c.host, name).position = to; };
  }
  if (verb == "size") {
    RequireArgCount(args, 3, 3);
    const AIPoint size = RequireIntegerPoint(args[2].text, "W,H");
    return [name, size](Context& c) {
      PanelRecord& panel = RequirePanel(c.host, name);
      // The size must lie within the panel's minimum and maximum, both inclusive, in each
      // direction.
      if (size.h < panel.minSize.h || size.v < panel.minSize.v || size.h > panel.maxSize.h || size.v > panel.maxSize.v) {
        Fail("the panel \"" + name + "\" cannot take that size");
      }
      panel.size = size;
      const AIPanelSizeChangedProc handler = panel.sizeHandler;
      const AIPanelRef handle = c.host.ui().handleOf(panel);
      if (handler) {
        Host::SequenceScope sequence(c.host);
        handler(handle);
      }
    };
  }
  if (verb == "flyout") {
    RequireArgCount(args, 3, 3);
    // Any 32-bit unsigned id; whether the item exists is checked when the line runs.
    const auto itemId = static_cast<std::uint32_t>(RequireInteger(args[2].text, "ITEM_ID", 0, 4294967295.0));
    return [name, itemId](Context& c) {
      PanelRecord& panel = RequirePanel(c.host, name);
      FlyoutMenuRecord* menu = c.host.ui().flyout(reinterpret_cast<AIPanelFlyoutMenuRef>(panel.flyout));
      if (!menu) Fail("the panel \"" + name + "\" has no flyout menu");
      const FlyoutItemRecord* item = menu->find(itemId);
      // A separator cannot be chosen and counts as no item.
      if (!item || item->separator) Fail("the flyout menu of \"" + name + "\" has no item " + std::to_string(itemId));
      if (!item->enabled) Fail("the flyout item " + std::to_string(itemId) + " (\"" + item->text + "\") is disabled");
      const AIPanelFlyoutMenuProc handler = panel.flyoutHandler;
      if (!handler) Fail("the panel \"" + name + "\" does not handle its flyout menu");
      const AIPanelRef handle = c.host.ui().handleOf(panel);
      c.host.appendLog("panel: " + panel.identifier + " flyout " + std::to_string(itemId) + " \"" + item->text + "\"");
      // The sequence stays open until the handler returns and the action ends.
      Host::SequenceScope sequence(c.host);
      handler(handle, itemId);
    };
  }
  Fail("expected show, hide, close, move, size, flyout or scale, got \"" + verb + "\"");
}

// ---- A person acting on the plug-in's view shown in a panel

// The positional words of a view command and the panel named with
// panel=ID (empty: the only shown panel with a view).
struct ViewArgs {
  std::string panel;
  std::vector<std::string> words;
};

// Separates panel= from the other words; the last panel= given wins.
ViewArgs SplitViewArgs(const std::vector<ScriptWord>& args) {
  ViewArgs split;
  static const std::string kPanelKey = "panel=";
  for (const ScriptWord& word : args) {
    // panel="A title" arrives keyed; panel=ID without quotes as a plain word.
    if (word.key == "panel") split.panel = word.text;
    else if (!word.key.empty()) Fail("unexpected " + word.key + "=");
    else if (!word.quoted && word.text.rfind(kPanelKey, 0) == 0) split.panel = word.text.substr(kPanelKey.size());
    else split.words.push_back(word.text);
  }
  return split;
}

std::int32_t RequireControlId(const std::string& text) {
  // Control ids run from 1 to the int32 maximum.
  return static_cast<std::int32_t>(RequireInteger(text, "ID", 1, 2147483647.0));
}

// Each action is one undo sequence, as a message from the host would be;
// a refused action stops the script with the view's code.
Action ViewAction(std::string panelName, std::int32_t kind, std::int32_t controlId, std::int32_t value, std::string text,
                  std::string description) {
  return [=](Context& c) {
    // An empty panelName asks ShownViewPanel for the one shown panel with a view.
    PanelRecord* panel = ShownViewPanel(c.host.ui(), panelName);
    if (!panel) {
      Fail(panelName.empty() ? "no single shown panel with a view: name one with panel=ID"
                             : "the panel \"" + panelName + "\" is not shown or shows no view");
    }
    const std::string identifier = panel->identifier;
    // text.c_str() points into the captured string, which lives as long as the closure, so it
    // stays valid through ActOnView.
    TGLViewAction action{kind, controlId, value, text.c_str()};
    // A key action carries the modifiers held through 'keys' at run time, in place of the value
    // built at check time.
    if (kind == kTGLViewKey) action.value = c.host.ui().modifiers;
    ASErr result;
    {
      Host::SequenceScope sequence(c.host);
      result = ActOnView(*panel, action);
    }
    c.host.appendLog("view: " + identifier + " " + description + " -> " + CodeText(result));
    // The result is logged first, so the log shows the refusal before the script stops.
    if (result != qm::kNoErr) Fail("the view refused \"" + description + "\": " + CodeText(result));
  };
}

// The command and its words joined by single blanks; for example, spin with 12 and +1 gives "spin
// 12 +1".
std::string Describe(const char* command, const std::vector<std::string>& words) {
  std::string text = command;
  for (const std::string& word : words) text += " " + word;
  return text;
}

constexpr char kGroupPanelIdentifier[] = "__TrGL_QuillmorphPG_v2_PrefsPrefix__";

// A person using the group panel: the panel of the kind (its menu item when
// the panel shows another kind or none), the selection announced so that the
// panel's buttons follow it, then the button.
Action CheckGroup(const std::vector<ScriptWord>& args) {
  constexpr const char* kUsage = "usage: group apply|release|expand blur|mirror|wallpaper";
  if (args.size() != 2) Fail(kUsage);
  const std::string verb = args[0].text;
  const std::map<std::string, std::int32_t> buttons = {{"apply", 1425}, {"release", 1424}, {"expand", 1423}};
  const std::map<std::string, int> kinds = {{"blur", 0}, {"mirror", 1}, {"wallpaper", 2}};
  // Only the three verbs and three kinds in the tables are accepted; the tables give the button id
  // to click and the kind index.
  if (!buttons.count(verb) || !kinds.count(args[1].text)) Fail(kUsage);
  const std::int32_t button = buttons.at(verb);
  const int kind = kinds.at(args[1].text);
  // The click action is built here, so it reaches the group panel by its identifier and fails like
  // any view action.
  const Action click = ViewAction(kGroupPanelIdentifier, kTGLViewClick, button, 0, {}, "click " + std::to_string(button));
  return [kind, click](Context& c) {
    RequireDocument(c.host);
    // The kind is usable only when the host has at least kind + 1 live group kinds registered.
    const auto registered = static_cast<std::size_t>(kind) < c.host.groups().kinds().size()
                                ? std::optional<std::size_t>(static_cast<std::size_t>(kind))
                                : std::nullopt;
    if (!registered) Fail("no live group kind " + std::to_string(kind) + " is registered");
    const std::string title = c.host.groups().kinds()[*registered].displayName;
    PanelRecord* panel = c.host.ui().panelNamed(kGroupPanelIdentifier);
    // When the group panel is hidden, missing, or titled for another kind, its menu item for this
    // kind is chosen to open it.
    if (!panel || !panel->shown || panel->title != title) {
      char name[32];
      // The menu item name ends in the kind as two digits, so kind 1 ends in _01.
      std::snprintf(name, sizeof name, "Quillmorph3_%02d", kind);
      const MenuItemRecord* item = c.host.ui().itemNamed(name);
      if (!item) Fail(std::string("no menu item named \"") + name + "\"");
      AIMenuMessage message{};
      message.menuItem = c.host.ui().handleOf(*item);
      if (const ASErr err = c.host.sendTyped(kCallerAIMenu, kSelectorAIGoMenuItem, message); err != qm::kNoErr)
        Fail("the group panel did not open: " + CodeText(err));
    }
    {
      Host::SequenceScope sequence(c.host);
      // The selection notice goes out in its own sequence before the click, so the panel's buttons
      // reflect the selection.
      c.host.notify(kAIArtSelectionChangedNotifier, nullptr);
    }
    click(c);
  };
}

Action CheckType(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  // type takes exactly an ID and a TEXT, besides an optional panel=.
  if (split.words.size() != 2) Fail("wrong number of arguments");
  return ViewAction(split.panel, kTGLViewType, RequireControlId(split.words[0]), 0, split.words[1],
                    Describe("type", split.words));
}

Action CheckSpin(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  if (split.words.size() != 2) Fail("wrong number of arguments");
  const std::string& step = split.words[1];
  // Only the exact words +1 and -1, which become 1 and -1.
  if (step != "+1" && step != "-1") Fail("expected +1 or -1, got \"" + step + "\"");
  return ViewAction(split.panel, kTGLViewSpin, RequireControlId(split.words[0]), step == "+1" ? 1 : -1, {},
                    Describe("spin", split.words));
}

Action CheckClick(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  if (split.words.size() != 1) Fail("wrong number of arguments");
  return ViewAction(split.panel, kTGLViewClick, RequireControlId(split.words[0]), 0, {}, Describe("click", split.words));
}

Action CheckCheck(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  if (split.words.size() != 2) Fail("wrong number of arguments");
  const std::string& state = split.words[1];
  // on and off become 1 and 0.
  if (state != "on" && state != "off") Fail("expected on or off, got \"" + state + "\"");
  return ViewAction(split.panel, kTGLViewCheck, RequireControlId(split.words[0]), state == "on" ? 1 : 0, {},
                    Describe("check", split.words));
}

Action CheckChoose(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  if (split.words.size() != 2) Fail("wrong number of arguments");
  // The choice index runs from 0 to the int32 maximum.
  const auto index = static_cast<std::int32_t>(RequireInteger(split.words[1], "INDEX", 0, 2147483647.0));
  return ViewAction(split.panel, kTGLViewChoose, RequireControlId(split.words[0]), index, {},
                    Describe("choose", split.words));
}

Action CheckKey(const std::vector<ScriptWord>& args) {
  const ViewArgs split = SplitViewArgs(args);
  if (split.words.size() != 1 || split.words[0].empty()) Fail("wrong number of arguments");
  // The key name goes as the text; the modifiers are filled in when the line runs.
  return ViewAction(split.panel, kTGLViewKey, 0, 0, split.words[0], Describe("key", split.words));
}

// ---- Tool gestures: the pointer over the document with the picked tool

// A modifier word, or nullopt for any other word.
std::optional<std::int32_t> ModifierWord(const ScriptWord& word) {
  // Keyed or quoted words are never modifiers, so "shift" in quotes is read as a point and fails.
  if (!word.key.empty() || word.quoted) return std::nullopt;
  if (word.text == "shift") return kModifierShift;
  if (word.text == "alt") return kModifierAlt;
  if (word.text == "ctrl") return kModifierCtrl;
  return std::nullopt;
}

struct GestureArgs {
  std::vector<AIRealPoint> points;
  std::int32_t modifiers = 0;
};

// Modifier words may stand anywhere among the points and are ORed together.
GestureArgs SplitGestureArgs(const std::vector<ScriptWord>& args) {
  GestureArgs split;
  for (const ScriptWord& word : args) {
    if (const auto modifier = ModifierWord(word)) split.modifiers |= *modifier;
    else if (!word.key.empty()) Fail("unexpected " + word.key + "=");
    else split.points.push_back(RequirePoint(word.text));
  }
  return split;
}

// Both coordinates in FormatShortest form, joined by a comma.
std::string PointText(AIRealPoint p) { return FormatShortest(p.h) + "," + FormatShortest(p.v); }

// Each held key adds a leading blank, so no keys gives an empty string.
std::string KeysText(std::int32_t modifiers) {
  std::string text;
  if (modifiers & kModifierShift) text += " shift";
  if (modifiers & kModifierAlt) text += " alt";
  if (modifiers & kModifierCtrl) text += " ctrl";
  return text;
}

// "?" when no registered tool has the selected handle.
std::string PickedToolName(const Host& host) {
  const UiState& ui = host.ui();
  for (const ToolRecord& tool : ui.tools)
    if (ui.handleOf(tool) == ui.selectedTool) return tool.name;
  return "?";
}

// `detail` stands before the code, `note` after it.
void LogToolEvent(Host& host, const char* selector, AIRealPoint at, std::int32_t modifiers, ASErr result,
                  const std::string& note = {}, const std::string& detail = {}) {
  // Example line: "tool: NAME / AI Mouse Down 10,20 shift -> CODE", with detail before the arrow
  // and note after the code.
  host.appendLog("tool: " + PickedToolName(host) + " / " + selector + " " + PointText(at) + KeysText(modifiers) +
                 detail + " -> " + CodeText(result) + note);
}

void RequirePickedTool(Host& host) {
  RequireDocument(host);
  // down and track need a tool picked with 'tool'; drag and up only check that the button is down.
  if (!host.ui().selectedTool) Fail("no tool is picked: use 'tool' first");
}

enum class Gesture { Down, Drag, Up, Track };

// The line's keys add to those `keys` holds.
Action GestureAction(Gesture gesture, std::vector<ScriptWord> const& args) {
  const GestureArgs split = SplitGestureArgs(args);
  if (split.points.empty()) Fail("expected a point X,Y");
  // Only drag takes several points; each one becomes its own drag event.
  if (gesture != Gesture::Drag && split.points.size() != 1) Fail("expected one point X,Y");
  return [gesture, split](Context& c) {
    Host& host = c.host;
    // The line's modifiers are ORed with those held through 'keys' when the action runs.
    const std::int32_t modifiers = split.modifiers | host.ui().modifiers;
    switch (gesture) {
      case Gesture::Down: {
        RequirePickedTool(host);
        // A second down without an up fails instead of stacking presses.
        if (host.pressed()) Fail("the button is already down: end the press with 'up' first");
        const ASErr result = host.mouseDown(split.points[0], modifiers);
        LogToolEvent(host, "AI Mouse Down", split.points[0], modifiers, result);
        break;
      }
      case Gesture::Drag:
        if (!host.pressed()) Fail("drag without a preceding down");
        for (const AIRealPoint& p : split.points) {
          const std::size_t hitTestsBefore = host.hitTestCount();
          const ASErr result = host.mouseDrag(p, modifiers);
          // Each drag logs how many hit tests the host counted during that one event.
          LogToolEvent(host, "AI Mouse Drag", p, modifiers, result, {},
                       " (hit tests: " + std::to_string(host.hitTestCount() - hitTestsBefore) + ")");
        }
        break;
      case Gesture::Up: {
        if (!host.pressed()) Fail("up without a preceding down");
        const ASErr result = host.mouseUp(split.points[0], modifiers);
        LogToolEvent(host, "AI Mouse Up", split.points[0], modifiers, result);
        break;
      }
      case Gesture::Track: {
        RequirePickedTool(host);
        if (host.pressed()) Fail("track while the button is down: use drag");
        const ASErr result = host.trackCursor(split.points[0], modifiers);
        LogToolEvent(host, "AI Track Cursor", split.points[0], modifiers, result);
        break;
      }
    }
  };
}

Action CheckDown(const std::vector<ScriptWord>& args) { return GestureAction(Gesture::Down, args); }
Action CheckDrag(const std::vector<ScriptWord>& args) { return GestureAction(Gesture::Drag, args); }
Action CheckUp(const std::vector<ScriptWord>& args) { return GestureAction(Gesture::Up, args); }
Action CheckTrack(const std::vector<ScriptWord>& args) { return GestureAction(Gesture::Track, args); }

// A press left open when the script moves on to something a person could
// not do with the button held (or ends) is released where it is, with the
// keys held then, as the host would when the button comes up: the press
// stays one undo step.
void ReleasePress(Host& host, const char* why) {
  if (!host.pressed()) return;
  // Releases at the press point, with the keys held through 'keys' now, not those of the press.
  const AIRealPoint at = host.pressPoint();
  const std::int32_t modifiers = host.ui().modifiers;
  const ASErr result = host.mouseUp(at, modifiers);
  // The reason is logged after the code, in parentheses.
  LogToolEvent(host, "AI Mouse Up", at, modifiers, result, std::string(" (") + why + ")");
}

// Commands a script may give while the button is down; any other releases
// the press first.
bool KeepsPress(const std::string& command) {
  // Commands a person could give with the button held, besides the gestures themselves; any other
  // command releases the press first.
  static const char* const kKeep[] = {"down", "drag",    "up",     "track", "dump",
                                      "save", "message", "answer", "keys",  "dialog"};
  for (const char* name : kKeep)
    if (command == name) return true;
  return false;
}

// ---- Modal dialogs: actions queued for the next dialog the plug-in runs

Action CheckDialog(const std::vector<ScriptWord>& args) {
  if (args.empty()) Fail("expected type, spin, click, check, choose or key");
  const std::string verb = args[0].text;
  std::vector<std::string> words;
  std::int32_t keys = 0;
  for (std::size_t i = 1; i < args.size(); ++i) {
    if (!args[i].key.empty()) Fail("unexpected " + args[i].key + "=");
    // For key, the words after the key name must be modifiers; they set the value and also appear
    // in the description.
    if (verb == "key" && i > 1) {
      const auto modifier = ModifierWord(args[i]);
      if (!modifier) Fail("expected shift, alt or ctrl, got \"" + args[i].text + "\"");
      keys |= *modifier;
      words.push_back(args[i].text);
      continue;
    }
    words.push_back(args[i].text);
  }
  DialogAction action;
  if (verb == "type") {
    if (words.size() != 2) Fail("wrong number of arguments");
    // The dialog action is built and checked now and only queued when the line runs; the
    // description is filled in below.
    action = DialogAction{kTGLViewType, RequireControlId(words[0]), 0, words[1], ""};
  } else if (verb == "spin") {
    if (words.size() != 2) Fail("wrong number of arguments");
    if (words[1] != "+1" && words[1] != "-1") Fail("expected +1 or -1, got \"" + words[1] + "\"");
    action = DialogAction{kTGLViewSpin, RequireControlId(words[0]), words[1] == "+1" ? 1 : -1, "", ""};
  } else if (verb == "click") {
    if (words.size() != 1) Fail("wrong number of arguments");
    action = DialogAction{kTGLViewClick, RequireControlId(words[0]), 0, "", ""};
  } else if (verb == "check") {
    if (words.size() != 2) Fail("wrong number of arguments");
    if (words[1] != "on" && words[1] != "off") Fail("expected on or off, got \"" + words[1] + "\"");
    action = DialogAction{kTGLViewCheck, RequireControlId(words[0]), words[1] == "on" ? 1 : 0, "", ""};
  } else if (verb == "choose") {
    if (words.size() != 2) Fail("wrong number of arguments");
    const auto index = static_cast<std::int32_t>(RequireInteger(words[1], "INDEX", 0, 2147483647.0));
    action = DialogAction{kTGLViewChoose, RequireControlId(words[0]), index, "", ""};
  } else if (verb == "key") {
    if (words.empty() || words[0].empty()) Fail("wrong number of arguments");
    // The modifiers from the line become the key action's value.
    action = DialogAction{kTGLViewKey, 0, keys, words[0], ""};
  } else {
    Fail("expected type, spin, click, check, choose or key, got \"" + verb + "\"");
  }
  action.description = Describe(verb.c_str(), words);
  // Queued in script order; the next dialog the plug-in runs takes the queued actions.
  return [action](Context& c) { c.host.ui().dialogActions.push_back(action); };
}

// Command names map to usage and checker. Lookup is by exact word, so names are case sensitive;
// the table is built once on first use.
const std::map<std::string, CommandSpec>& Commands() {
  static const std::map<std::string, CommandSpec> commands = {
      {"new", {"new [WIDTH HEIGHT]", CheckNew}},
      {"open", {"open FILE.svg", CheckOpen}},
      {"path", {"path [closed] X,Y X,Y ... | path d=\"SVG path data\"", CheckPath}},
      {"select", {"select all|none|INDEX... | select anchors INDEX A [B ...]", CheckSelect}},
      {"delete", {"delete INDEX...", CheckDelete}},
      {"lock", {"lock INDEX...", CheckLock}},
      {"unlock", {"unlock [INDEX...]", CheckUnlock}},
      {"hide", {"hide INDEX...", CheckHide}},
      {"show", {"show [INDEX...]", CheckShow}},
      {"guide", {"guide INDEX...", CheckGuide}},
      {"unguide", {"unguide [INDEX...]", CheckUnguide}},
      {"message", {"message CALLER SELECTOR", CheckMessage}},
      {"undo", {"undo", CheckUndo}},
      {"pathfinder", {"pathfinder unite|crop|minus-front", CheckPathfinder}},
      {"outline-stroke", {"outline-stroke", CheckOutlineStroke}},
      {"offset-path", {"offset-path DISTANCE [round|bevel|miter] [LIMIT]", CheckOffsetPath}},
      {"redo", {"redo", CheckRedo}},
      {"effect", {"effect apply TITLE [KEY=VALUE ...] | effect edit INDEX [INSTANCE] | effect scale INDEX FACTOR [INSTANCE] | effect interpolate INDEX OTHER T | effect expand", CheckEffect}},
      {"filter", {"filter TITLE", CheckFilter}},
      {"action", {"action play NAME [KEY=VALUE ...] [dialog] | action record on|off", CheckAction}},
      {"save", {"save FILE.svg", CheckSave}},
      {"dump", {"dump FILE.json", CheckDump}},
      {"close", {"close", CheckClose}},
      {"answer", {"answer yes|no|cancel|TEXT [remember]", CheckAnswer}},
      {"keys", {"keys [shift] [alt] [ctrl]", CheckKeys}},
      {"screen", {"screen WIDTH HEIGHT", CheckScreen}},
      {"units", {"units CODE|NAME", CheckUnits}},
      {"version", {"version MAJOR [MINOR REVISION]", CheckVersion}},
      {"artboard", {"artboard X,Y,W,H", CheckArtboard}},
      {"pattern", {"pattern edit INDEX | pattern end", CheckPattern}},
      {"folder", {"folder KIND DIR", CheckFolder}},
      {"profile", {"profile DIR", CheckProfile}},
      {"startup", {"startup [profile DIR]", CheckStartup}},
      {"shutdown", {"shutdown", CheckShutdown}},
      {"menu", {"menu ITEM_NAME", CheckMenu}},
      {"notify", {"notify TYPE", CheckNotify}},
      {"tool", {"tool NUMBER|NAME", CheckTool}},
      {"panel", {"panel show|hide|close|move|size|flyout ID ... | panel scale FACTOR", CheckPanel}},
      {"type", {"type ID TEXT [panel=ID]", CheckType}},
      {"spin", {"spin ID +1|-1 [panel=ID]", CheckSpin}},
      {"click", {"click ID [panel=ID]", CheckClick}},
      {"group", {"group apply|release|expand blur|mirror|wallpaper", CheckGroup}},
      {"check", {"check ID on|off [panel=ID]", CheckCheck}},
      {"choose", {"choose ID INDEX [panel=ID]", CheckChoose}},
      {"key", {"key NAME [panel=ID]", CheckKey}},
      {"down", {"down X,Y [shift] [alt] [ctrl]", CheckDown}},
      {"drag", {"drag X,Y [X,Y ...] [shift] [alt] [ctrl]", CheckDrag}},
      {"up", {"up X,Y [shift] [alt] [ctrl]", CheckUp}},
      {"track", {"track X,Y [shift] [alt] [ctrl]", CheckTrack}},
      {"dialog",
       {"dialog type ID TEXT | spin ID +1|-1 | click ID | check ID on|off | choose ID INDEX | key NAME [shift] [alt] "
        "[ctrl]",
        CheckDialog}},
  };
  return commands;
}

}  // namespace

ScriptPlayer::ScriptPlayer(Host& host, std::ostream& out) : host_(host), out_(out) {}

namespace {

// One checked line: its number for error reports, the action to run, and whether it keeps a held
// button down.
struct CheckedLine {
  int number = 0;
  Action action;
  bool keepsPress = false;
};
using CheckedScript = std::vector<CheckedLine>;

// Checks the whole script before any action runs and returns the first error, lexing or argument,
// found in line order.
std::variant<CheckedScript, ScriptError> CheckLines(std::string_view script) {
  auto split = SplitScript(script);
  if (auto* error = std::get_if<LexError>(&split)) return ScriptError{error->line, error->message};
  CheckedScript actions;
  for (const ScriptLine& line : std::get<std::vector<ScriptLine>>(split)) {
    const ScriptWord& head = line.words.front();
    // A quoted or keyed first word is never a command, even if its text matches one.
    const auto command = head.key.empty() && !head.quoted ? Commands().find(head.text) : Commands().end();
    if (command == Commands().end()) {
      // For a keyed first word the message shows its key, the part before '='.
      return ScriptError{line.number, "unknown command \"" + (head.key.empty() ? head.text : head.key) + "\""};
    }
    const std::vector<ScriptWord> args(line.words.begin() + 1, line.words.end());
    try {
      actions.push_back(CheckedLine{line.number, command->second.check(args), KeepsPress(command->first)});
    } catch (const CommandFailure& failure) {
      // Check-time failures carry the command's usage; run-time failures in play do not.
      return ScriptError{line.number, std::string(failure.what()) + " (usage: " + command->second.usage + ")"};
    }
  }
  return actions;
}

}  // namespace

// The checking pass of play alone: no action runs and the host is not touched.
std::optional<ScriptError> ScriptPlayer::check(std::string_view script) {
  auto checked = CheckLines(script);
  if (auto* error = std::get_if<ScriptError>(&checked)) return *error;
  return std::nullopt;
}

// Plays the script after checking all of it, and stops at the first line that fails.
std::optional<ScriptError> ScriptPlayer::play(std::string_view script) {
  auto checked = CheckLines(script);
  if (auto* error = std::get_if<ScriptError>(&checked)) return *error;
  auto& actions = std::get<CheckedScript>(checked);

  Context context{host_, out_};
  // A question or dialog from before the script is not this script's.
  host_.takeUnansweredQuestion();
  // A dialog failure from before the script is cleared too, so only this script's lines can report
  // one.
  host_.ui().dialogFailure.reset();
  std::optional<ScriptError> error;
  for (auto& [number, action, keepsPress] : actions) {
    try {
      // Commands outside KeepsPress release any held button first, as a person would have to.
      if (!keepsPress) ReleasePress(host_, "the next command needs the button up");
      action(context);
    } catch (const std::exception& failure) {
      error = ScriptError{number, failure.what()};
    }
    // The question is taken even when the line already failed, so it cannot carry over to the next
    // line; only a line without another error reports it.
    if (auto question = host_.takeUnansweredQuestion(); question && !error) {
      error = ScriptError{number, "unanswered question: " + *question};
    }
    // Moved out and reset, so each line reports only the dialog failures it caused.
    std::optional<std::string> dialog = std::move(host_.ui().dialogFailure);
    host_.ui().dialogFailure.reset();
    if (dialog && !error) error = ScriptError{number, *dialog};
    // The log is echoed after every line, so output and log lines interleave in order.
    echoLog();
    if (error) break;
  }
  // A press still held when the script ends or stops is released, with the reason logged.
  ReleasePress(host_, error ? "the script stopped" : "the script ended");
  host_.ui().dialogFailure.reset();
  // Leftover questions and dialog failures are dropped at the end, so they do not reach a later
  // script.
  host_.takeUnansweredQuestion();
  echoLog();
  return error;
}

void ScriptPlayer::echoLog() {
  const auto& log = host_.log();
  // shownLog_ is clamped to the log size first, so a shorter log does not skip lines; only lines
  // not yet shown are printed.
  for (shownLog_ = std::min(shownLog_, log.size()); shownLog_ < log.size(); ++shownLog_) out_ << log[shownLog_] << '\n';
}


// True when any line starts with an unquoted, unkeyed startup. A script that cannot be lexed gives
// false, and play then reports the lexing error.
bool ScriptPlayer::startsPlugin(std::string_view script) {
  auto split = SplitScript(script);
  const auto* lines = std::get_if<std::vector<ScriptLine>>(&split);
  if (!lines) return false;
  for (const ScriptLine& line : *lines) {
    const ScriptWord& head = line.words.front();
    if (head.key.empty() && !head.quoted && head.text == "startup") return true;
  }
  return false;
}

std::optional<ScriptError> RunSession(Host& host, const SessionOptions& options, std::ostream& out) {
  std::string why;
  // The script is read with a byte limit of kMaxScriptBytes; why holds the reason when reading
  // fails.
  const std::optional<std::string> script = ReadRegularFile(options.script, kMaxScriptBytes, why);
  if (!script) return ScriptError{0, "cannot read script " + options.script.string() + ": " + why};

  if (const ASErr loaded = host.loadPlugin(options.plugin.string()); loaded != 0) {
    return ScriptError{0, "cannot load the plug-in " + options.plugin.string() + ": " + host.loader().error()};
  }
  ScriptPlayer player(host, out);
  // A script with its own 'startup' starts the plug-in itself, so the session does not start it
  // first.
  if (!ScriptPlayer::startsPlugin(*script)) {
    if (const ASErr started = host.startup(); started != 0) {
      player.echoLog();
      // A plug-in that refuses to start is unloaded before the error is returned, and its log is
      // shown first.
      host.unloadPlugin();
      return ScriptError{0, "the plug-in refused to start: " + CodeText(started)};
    }
    player.echoLog();
  }
  std::optional<ScriptError> error = player.play(*script);
  ASErr stopped = 0;
  // Only a plug-in still running is shut down; a script that ended with 'shutdown' leaves nothing
  // to stop.
  if (host.pluginRunning()) stopped = host.shutdown();
  player.echoLog();
  host.unloadPlugin();
  // An error from the script takes precedence over a shutdown failure.
  if (!error && stopped != 0) error = ScriptError{0, "the plug-in failed to shut down: " + CodeText(stopped)};
  return error;
}

}  // namespace quillhost
