/*
 * Maps a tool type and the modifier keys to cursor switches, then maps those switches and a hit
 * part to a cursor id. CursorOverLooseHit covers the second, looser hit test; all three depend
 * only on their arguments.
 */
#include "tools/framework/CursorFeedback.h"

#include "QMTypes.h"

namespace qm {

CursorSwitches CursorSwitchesFor(int toolType, std::int32_t modifiers) {
  const bool shift = (modifiers & kModifierShift) != 0;
  const bool alt = (modifiers & kModifierAlt) != 0;
  // Alt alone gives the add / delete variants and Shift with Alt gives the eyedropper, so one
  // modifier word never sets both.
  const bool altOnly = alt && !shift;
  const bool shiftAlt = alt && shift;
  CursorSwitches s;
  switch (toolType) {
    case 0:  // segment edit
      s.onHandle = true;
      s.alt = altOnly;
      break;
    case 1:  // symmetric edit
      s.onHandle = true;
      s.alt = altOnly;
      s.load = shiftAlt;
      break;
    case 2:  // direction-line numeric edit
      s.onHandle = true;
      s.load = shiftAlt;
      break;
    case 3:
    case 4:
    case 5:
    case 7:
      s.alt = altOnly;
      break;
    case 23:
    case 24:
    case 25:
      s.load = shiftAlt;
      break;
    case 26:
    case 27:
    case 28:
    case 29:
    case 30:
      // Rotation and size are read from an anchor as well, so anchors stay
      // targets while loading.
      s.load = shiftAlt;
      return s;
    // Types without a case, such as 6, 8 and 10 to 22, keep the defaults: anchors count as
    // targets, direction points do not, and there are no variants.
    default:
      return s;
  }
  // The other loading tools read a segment: an anchor offers nothing to load.
  if (s.load) s.onAnchor = false;
  return s;
}

std::int16_t CursorOverPath(const CursorSwitches& s, std::int32_t part, bool pathSelected, bool pressed) {
  const std::int16_t loadSegment = pressed ? kCursorLoadSegmentDown : kCursorLoadSegment;
  switch (part) {
    // A direction point shows a cursor only for tools with onHandle. Example: type 1 with
    // Shift+Alt shows the eyedropper here, while its anchors show the plain cursor because
    // CursorSwitchesFor cleared onAnchor.
    case kHitOut:
    case kHitIn:
      if (!s.onHandle) return kCursorPlain;
      return s.load ? loadSegment : kCursorSegment;
    case kHitSegment:
      if (s.load) return loadSegment;
      if (s.alt && pathSelected) return kCursorAdd;
      return kCursorSegment;
    case kHitAnchor:
      if (!s.onAnchor) return kCursorPlain;
      if (s.load) return pressed ? kCursorLoadAnchorDown : kCursorLoadAnchor;
      if (s.alt && pathSelected) return kCursorDelete;
      return kCursorAnchor;
    default:
      return kCursorPlain;
  }
}

std::int16_t CursorOverLooseHit(bool hit, std::int32_t part) {
  if (!hit) return kCursorPlain;
  if (part == kHitAnchor || part == kHitFill) return kCursorAnchor;
  if (part == kHitSegment) return kCursorSegment;
  return kCursorPlain;
}

}  // namespace qm
