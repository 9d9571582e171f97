// Plays sessions made from arbitrary bytes with the built plug-in: paths
// with ordinary and extreme coordinates, any tool, presses, drags and
// releases with any keys, typing, clicking and choosing in the option view,
// undo and the flyout. Only commands that stay inside the host are generated (no
// files besides the plug-in's own settings in a private profile folder).
// Lines the host refuses end a session; nothing may crash or trip a
// sanitizer, and every point of the document stays finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <string>

#include "core/Host.h"
#include "script/ScriptPlayer.h"
#include "tools/framework/ToolTypes.h"

namespace {

class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool Empty() const { return pos_ >= size_; }
  unsigned Byte() { return pos_ < size_ ? data_[pos_++] : 0u; }
  template <std::size_t N>
  const char* Pick(const char* const (&table)[N]) {
    return table[Byte() % N];
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

quillhost::Host& SharedHost() {
  static quillhost::Host* host = [] {
    auto* made = new quillhost::Host;
    const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    made->setProfileFolder(std::filesystem::temp_directory_path() / "qm_fuzz_tool_gestures_profile");
    if (made->loadPlugin((self.parent_path() / "Quillmorph3.so").string()) != 0 || made->startup() != 0) std::abort();
    return made;
  }();
  return *host;
}

// A coordinate: mostly on the 0..300 grid near the square, now and then
// extreme.
std::string Coordinate(Bytes& in) {
  static const char* const kExtreme[] = {"1e300", "-1e300", "1e-300", "0.0001", "-0", "299.9999", "16383", "5e15"};
  const unsigned b = in.Byte();
  if (b < 224) return std::to_string((b % 31) * 10);
  return kExtreme[b % std::size(kExtreme)];
}

std::string Point(Bytes& in) { return Coordinate(in) + "," + Coordinate(in); }

std::string Keys(Bytes& in) {
  const unsigned b = in.Byte();
  std::string keys;
  if (b & 1) keys += " shift";
  if (b & 2) keys += " alt";
  if (b & 4) keys += " ctrl";
  return keys;
}

int PickTool(Bytes& in) {
  for (unsigned tries = 0; tries < 4; ++tries) {
    const int type = static_cast<int>(in.Byte() % qm::kToolTypeCount);
    if (qm::IsToolTypeAssigned(type)) return type;
  }
  return 10;
}

std::string Session(Bytes& in) {
  // The corner tools' fields and buttons, then the segment tools', then the
  // serial tools', then the half ellipse and absolute tools'.
  static const char* const kEdits[] = {"1114", "1116", "1118", "1124", "1126", "1128", "1130", "1135",
                                       "1137", "1139", "1141", "1072", "1074", "1089", "1092", "1154",
                                       "1155", "1159", "1162", "1170", "1171", "1177", "1179", "1100",
                                       "1102", "1056", "1146"};
  static const char* const kSpins[] = {"1115", "1117", "1119", "1125", "1127", "1129", "1131", "1136",
                                       "1138", "1140", "1142", "1073", "1075", "1090", "1093", "1156",
                                       "1157", "1160", "1163", "1172", "1173", "1178", "1180", "1101",
                                       "1103", "1057", "1147"};
  static const char* const kButtons[] = {"1111", "1112", "1113", "1120", "1121", "1122", "1123", "1132",
                                         "1133", "1134", "1028", "1029", "1030", "1077", "1088", "1091",
                                         "1094", "1095", "1151", "1152", "1153", "1158", "1161", "1165",
                                         "1166", "1167", "1168", "1169", "1174", "1175", "1176", "1181",
                                         "1312", "1313", "1314", "1149", "1150"};
  static const char* const kCombos[] = {"1063", "1076", "1096"};
  static const char* const kTexts[] = {"-5", "1e999", "abc", "\"12 mm\"", "0", "16383", "nan", "-4000.5", "\"\""};
  static const char* const kUnits[] = {"points", "millimeters", "inches", "pixels", "q", "meters"};

  std::ostringstream s;
  s << "new 400 400\n";
  const unsigned paths = 1 + in.Byte() % 2;
  for (unsigned p = 0; p < paths; ++p) {
    const unsigned anchors = in.Byte() % 7;
    s << "path" << ((in.Byte() & 1) ? " closed" : "");
    if (anchors == 0) {
      // Curves with handles, and a two-anchor loop for the arc tool.
      s << ((in.Byte() & 1) ? " d=\"M 0 0 C 100 0 300 100 300 300 L 0 300 Z\"\n"
                            : " d=\"M 0 0 C 0 50 100 50 100 0 C 100 -50 0 -50 0 0\"\n");
      continue;
    }
    for (unsigned a = 0; a < anchors; ++a) s << ' ' << Point(in);
    s << '\n';
  }
  s << ((in.Byte() % 4 == 0) ? "select none\n" : "select all\n");
  if (in.Byte() % 4 == 0) s << "units " << in.Pick(kUnits) << '\n';
  s << "tool " << '"' << qm::ToolFullTitle(PickTool(in)) << "\"\n";
  bool down = false;
  for (unsigned step = 0; step < 24 && !in.Empty(); ++step) {
    switch (in.Byte() % 11) {
      case 0:
      case 1:
        if (down) s << "up " << Point(in) << Keys(in) << '\n';
        else s << "down " << Point(in) << Keys(in) << '\n';
        down = !down;
        break;
      case 2:
      case 3:
        if (down) s << "drag " << Point(in) << ' ' << Point(in) << Keys(in) << '\n';
        else s << "track " << Point(in) << Keys(in) << '\n';
        break;
      case 4:
        if (!down) s << "type " << in.Pick(kEdits) << ' ' << in.Pick(kTexts) << '\n';
        break;
      case 5:
        if (!down) s << "spin " << in.Pick(kSpins) << ((in.Byte() & 1) ? " +1" : " -1") << '\n';
        break;
      case 6:
        if (!down) s << "click " << in.Pick(kButtons) << '\n';
        break;
      case 7:
        if (!down) s << ((in.Byte() & 1) ? "undo\n" : "redo\n");
        break;
      case 8:
        if (!down && (in.Byte() & 1)) {
          s << "choose " << in.Pick(kCombos) << ' ' << in.Byte() % 4 << '\n';
          break;
        }
        if (!down) s << "panel flyout __TrGL_Quillmorph_v16_PrefsPrefix__ " << (in.Byte() % 2 == 0 ? 1 : 7) << '\n';
        break;
      case 9:
        if (!down) s << "tool \"" << qm::ToolFullTitle(PickTool(in)) << "\"\n";
        break;
      default:
        s << "keys" << Keys(in) << '\n';
        break;
    }
  }
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quillhost::Host& host = SharedHost();
  Bytes in(data, size);
  const std::string script = Session(in);
  std::ostringstream out;
  quillhost::ScriptPlayer player(host, out);
  (void)player.play(script);
  if (const quillhost::Document* doc = host.document()) {
    for (const quillhost::ArtId id : doc->allArt()) {
      for (const AIPathSegment& seg : doc->find(id)->segments) {
        for (const AIRealPoint& p : {seg.p, seg.in, seg.out}) {
          if (!std::isfinite(p.h) || !std::isfinite(p.v)) std::abort();
        }
      }
    }
  }
  host.clearLog();
  host.clearSentMessages();
  return 0;
}
