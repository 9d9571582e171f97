/*
 * Implements the batch apply command. BatchDictionary builds an effect dictionary from the factory
 * values in Defaults, overridden by KEY=VALUE entries checked against each key's kind.
 * RunBatchApply imports the SVG, loads and starts the plug-in under a temporary profile folder,
 * selects every top-level art, applies and expands the effect, and exports the result through a
 * temporary file. Errors return as message text; once the plug-in has loaded, it is shut down if
 * running, unloaded, and its log copied out on every outcome.
 */
#include "script/BatchApply.h"

#include <cmath>
#include <fstream>
#include <map>
#include <numbers>
#include <random>
#include <system_error>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "core/Numbers.h"
#include "svg/SvgExport.h"
#include "svg/SvgImport.h"

namespace quillhost {

namespace {

// Each helper makes a DictValue of one kind with only that kind's field set.
DictValue Boolean(bool v) {
  DictValue d;
  d.kind = DictValue::Kind::Boolean;
  d.boolean = v;
  return d;
}
DictValue Real(double v) {
  DictValue d;
  d.kind = DictValue::Kind::Real;
  d.real = v;
  return d;
}
DictValue Integer(std::int32_t v) {
  DictValue d;
  d.kind = DictValue::Kind::Integer;
  d.integer = v;
  return d;
}

// The factory values of each effect's dictionary keys.
const std::map<std::string, EffectDictionary>& Defaults() {
  // A function-local static, built once on first use; angles are stored in radians, so 170 degrees
  // becomes about 2.967.
  static const std::map<std::string, EffectDictionary> defaults = {
      {"smart-round",
       {{"nLength", Real(7.2)},
        {"uLength", Real(3.6)},
        {"uniteCompPath_f", Boolean(false)},
        {"nLength_f", Boolean(true)},
        {"uLength_f", Boolean(true)},
        {"effectiveAngle", Real(170.0 * std::numbers::pi / 180.0)},
        {"curvatureConstraint_f", Boolean(true)},
        {"constantRatio_f", Boolean(false)},
        {"spinDelta", Integer(1)}}},
      {"offset-round",
       {{"nLength", Real(0.36)},
        {"uLength", Real(2.52)},
        {"shrink", Real(0)},
        {"nLength_f", Boolean(true)},
        {"uLength_f", Boolean(true)},
        {"shrink_f", Boolean(false)},
        {"interference_f", Boolean(false)},
        {"spinDelta", Integer(2)},
        {"nLenRnd_f", Boolean(false)},
        {"nLenUneven", Real(0.5)},
        {"uLenRnd_f", Boolean(false)},
        {"uLenUneven", Real(0.5)},
        {"shrinkRnd_f", Boolean(false)},
        {"shrinkUneven", Real(0.5)}}},
      // randSeed: the seed an instance without a tag draws from, so that a
      // batch run with uneven strands gives the same file each time.
      {"blow",
       {{"direction", Real(std::numbers::pi)},
        {"density", Real(12.0)},
        {"head_f", Boolean(false)},
        {"headSize", Real(25.0)},
        {"headRound", Real(0.9)},
        {"tail_f", Boolean(true)},
        {"tailSize", Real(25.0)},
        {"tailRound", Real(1.0)},
        {"uneven", Real(0.0)},
        {"randSeed", Integer(1)}}},
  };
  return defaults;
}

const char* EffectName(const std::string& effect) {
  if (effect == "smart-round") return "Quill Morph";
  if (effect == "blow") return "Quillmorph2_Blowing";
  // Any other name maps to the offset rounding effect; RunBatchApply only gets here after
  // BatchDictionary has accepted the name.
  return "Quillmorph3_OffsetRounding";
}

}  // namespace

std::optional<EffectDictionary> BatchDictionary(const std::string& effect, const std::vector<std::string>& entries,
                                                std::string& why) {
  const auto defaults = Defaults().find(effect);
  if (defaults == Defaults().end()) {
    why = "unknown effect \"" + effect + "\" (smart-round, offset-round or blow)";
    return std::nullopt;
  }
  // Entries edit a copy of the defaults, so only known keys are accepted, and a later entry for
  // the same key overrides an earlier one.
  EffectDictionary dict = defaults->second;
  for (const std::string& entry : entries) {
    const auto eq = entry.find('=');
    // With no '=' the whole entry becomes the key, which is what the error message then names.
    const std::string key = entry.substr(0, eq);
    const auto known = dict.find(key);
    if (eq == std::string::npos || known == dict.end()) {
      why = "unknown key \"" + key + "\" for " + effect;
      return std::nullopt;
    }
    const std::string text = entry.substr(eq + 1);
    const std::optional<double> number = ParseNumber(text);
    if (!number || !std::isfinite(*number)) {
      why = "bad value \"" + text + "\" for " + key;
      return std::nullopt;
    }
    DictValue& value = known->second;
    switch (value.kind) {
      case DictValue::Kind::Boolean:
        // Booleans take 0 or 1 only: "head_f=1" sets true, while "head_f=2" is rejected.
        if (*number != 0 && *number != 1) {
          why = "bad value \"" + text + "\" for " + key + " (0 or 1)";
          return std::nullopt;
        }
        value.boolean = *number == 1;
        break;
      case DictValue::Kind::Integer:
        // Integers must be whole and within plus or minus 2147483647, so "spinDelta=2.5" is
        // rejected and the cast below cannot overflow.
        if (*number != std::floor(*number) || std::fabs(*number) > 2147483647.0) {
          why = "bad value \"" + text + "\" for " + key + " (a whole number)";
          return std::nullopt;
        }
        value.integer = static_cast<std::int32_t>(*number);
        break;
      case DictValue::Kind::Real:
        value.real = *number;
        break;
    }
  }
  return dict;
}

std::optional<std::string> RunBatchApply(Host& host, const BatchApplyOptions& options, std::ostream& log) {
  std::string why;
  const auto dict = BatchDictionary(options.effect, options.entries, why);
  if (!dict) return why;
  SvgImportResult imported = ImportSvgFile(options.input);
  // The importer's own error is preferred; a generic message covers a missing document without
  // one.
  if (!imported.document) return imported.error ? imported.error->ToString() : "cannot read " + options.input.string();
  for (const SvgMessage& warning : imported.warnings) log << "warning: " << warning.ToString() << '\n';

  // A profile of its own: the person's settings stay as they are.
  std::random_device random;
  // A random number names the folder in the system temporary directory.
  const std::filesystem::path profile =
      std::filesystem::temp_directory_path() / ("quillhost-apply-" + std::to_string(random()));
  // The destructor removes the folder on every return from here on, including the early one after
  // a failed load, and ignores removal errors.
  struct RemoveProfile {
    std::filesystem::path path;
    ~RemoveProfile() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } removeProfile{profile};
  std::filesystem::create_directories(profile);
  host.setProfileFolder(profile);

  if (const ASErr loaded = host.loadPlugin(options.plugin.string()); loaded != qm::kNoErr) {
    return "cannot load the plug-in " + options.plugin.string() + ": " + host.loader().error();
  }
  std::optional<std::string> failure;
  if (const ASErr started = host.startup(); started != qm::kNoErr) {
    failure = "the plug-in refused to start: " + CodeText(started);
  } else {
    host.openDocument(std::move(*imported.document));
    Document& doc = *host.document();
    // Selection is cleared everywhere and then set on each top-level art, which becomes the
    // effect's target.
    for (ArtId id : doc.allArt()) doc.edit(id)->userAttr &= ~(kArtSelected | kArtFullySelected);
    for (ArtId id : doc.topLevelArt()) doc.edit(id)->userAttr |= kArtSelected | kArtFullySelected;
    const auto effect = host.effects().findEffect(EffectName(options.effect));
    if (!effect) {
      failure = "the plug-in offers no " + options.effect;
    } else if (doc.topLevelArt().empty()) {
      failure = "nothing to apply to in " + options.input.string();
    } else if (const ASErr applied = ApplyEffect(host, *effect, *dict); applied != qm::kNoErr) {
      failure = options.effect + " failed: " + CodeText(applied);
    } else if (const ASErr expanded = ExpandEffects(host); expanded != qm::kNoErr) {
      failure = "expanding the results failed: " + CodeText(expanded);
    } else {
      // Selection bits set for the run are cleared before export.
      for (ArtId id : host.document()->allArt()) host.document()->edit(id)->userAttr &= ~(kArtSelected | kArtFullySelected);
      std::string text;
      // Export errors arrive as exceptions and become a failure message rather than escaping.
      try {
        text = ExportSvg(*host.document());
      } catch (const std::exception& e) {
        failure = std::string("cannot write the result: ") + e.what();
      }
      if (!failure) {
        // Written beside the target first, so a failure leaves no half file.
        const std::filesystem::path temp = options.output.string() + ".part";
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        out.close();
        std::error_code error;
        // The stream state after close catches write errors; rename runs only when writing
        // succeeded and reports through error instead of throwing.
        if (!out) failure = "cannot write " + options.output.string();
        else std::filesystem::rename(temp, options.output, error);
        if (!failure && error) failure = "cannot write " + options.output.string() + ": " + error.message();
        // On any failure the partial file is removed, leaving no output written.
        if (failure) std::filesystem::remove(temp, error);
      }
    }
  }
  // The plug-in may not be running if startup failed, so shutdown is called only when it is.
  if (host.pluginRunning()) host.shutdown();
  host.unloadPlugin();
  // The host's log lines are copied out after unloading so the plug-in's last messages are
  // included.
  for (const std::string& line : host.log()) log << line << '\n';
  return failure;
}

}  // namespace quillhost
