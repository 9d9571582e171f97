// What the plug-in's annotators draw over the document view, as the host
// records it, and the fixed text metric the host measures text with. The
// host draws nothing: a dump shows the last drawing of each annotator.
#pragma once

#include <string>
#include <string_view>

#include "QMTypes.h"

namespace quillhost {

struct AnnotationOp {
  enum class Kind { Fill, Text };
  Kind kind = Kind::Fill;
  AIRGBColor color{0, 0, 0};  // the drawer's colour at the call
  AIRealRect rect{};          // Fill: view coordinates
  std::string text;           // Text
  AIRealPoint at{};           // Text: its top-left corner
};

// The text metric, in view pixels: every character takes one cell of
// kNarrowCellWidth, or kWideCellWidth for the wide and full-width forms of
// East Asian scripts (kana, kanji, hangul, full-width Latin); each line is
// kTextLineHeight high, lines are separated by '\n'. A byte that starts no
// valid UTF-8 sequence counts as one narrow cell.
inline constexpr double kNarrowCellWidth = 7;
inline constexpr double kWideCellWidth = 14;
inline constexpr double kTextLineHeight = 14;

// The rectangle text covers with its top-left corner at topLeft (y down);
// empty text covers one empty line.
AIRealRect TextBounds(std::string_view text, AIRealPoint topLeft);

}  // namespace quillhost
