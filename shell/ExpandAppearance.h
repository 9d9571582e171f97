// After a live effect's parameters were edited with Alt held at OK: the
// question whether the result should become plain art, and the host's
// expand-appearance command when the person agrees.
#pragma once

#include "QMCodes.h"

namespace qm {

inline constexpr char kExpandAppearanceQuestion[] =
    "結果のオブジェクトに「アピアランスを分割」を適用します。\nライブ効果は失われますがよろしいですか？";
inline constexpr char kExpandAppearanceConfirmKey[] = "_TrGL_Quillmorph3_ExpandAppearanceConfirm_";
inline constexpr char kExpandStyleCommand[] = "expandStyle";

// Nothing unless Alt is held now. Asks (the host may answer a stored "do not
// ask again" at once); on yes runs "expandStyle". For offset round the
// expanded selection then loses the invisible one-anchor paths and empty
// groups that kept its live result drawable. A host without the command
// leaves the live effect as it is. Host codes are returned.
ASErr ConfirmExpandAppearance(bool offsetEffect);

// Disposes, among the selected paths, groups and compound paths (last
// first), every path of one anchor and every group or compound path left
// without children. Nothing selected is nothing to do.
ASErr RemoveEmptyPlaceholders();

}  // namespace qm
