// The controllers against the reference host in this process: an edit that
// is cancelled leaves the instance's dictionary, the record and the document
// exactly as they were, however much the previews changed.
#include "effects/framework/EffectCtrlr.h"

#include <gtest/gtest.h>

#include <cstring>

#include "QMCodes.h"
#include "core/EffectService.h"
#include "hostapi/SettingsState.h"
#include "shell/PresetHostSuites.h"
#include "support/HostSession.h"

namespace qm {
namespace {

class EffectCtrlrTest : public HostSession {
 protected:
  // Clears the dialog runner a test installed before the base session tears down, so the runner
  // does not carry into later tests.
  void TearDown() override {
    SetEffectDialogRunner(nullptr);
    HostSession::TearDown();
  }
  // A path with one instance of `effect` holding `entries`.
  AILiveEffectParameters Instance(const char* effect, quillhost::EffectDictionary entries) {
    // A closed three-point path. One instance of the effect is appended to it, and the dictionary
    // of that instance, index 0, is returned.
    source_ = addPath(std::vector<AIRealPoint>{{0, 0}, {50, 0}, {50, 50}}, true);
    doc().edit(source_)->effects.push_back(quillhost::EffectInstance{effect, std::move(entries)});
    return host().effects().instanceDictionary(source_, 0);
  }
  // Reads the first effect's parameters from the current document each time it is called, so one
  // value can be taken before an edit and compared after it.
  const quillhost::EffectDictionary& Entries() { return doc().find(source_)->effects[0].parameters; }

  SettingsState settings_;
  SuitePresetHost presetHost_{nullptr};
  PresetStore store_{settings_, presetHost_};
  quillhost::ArtId source_ = quillhost::kNoArt;
};

// A dictionary value with only `real` set.
quillhost::DictValue Real(double v) {
  quillhost::DictValue d;
  d.real = v;
  return d;
}

// The dialog a person plays with and then cancels: every value moved, a
// preview of each, then Cancel.
int PlayWithAndCancel(EffectCtrlr& c) {
  // Only the two controller types checked here get fields changed; any other controller only gets
  // the preview before the cancel.
  if (auto* s = dynamic_cast<SmartRoundEffectCtrlr*>(&c)) {
    s->editedParams().nLength = 99;
    s->editedParams().uniteCompPath_f = 1;
  }
  if (auto* o = dynamic_cast<OffsetRoundEffectCtrlr*>(&c)) {
    o->editedParams().shrink = -7;
    o->editedParams().nLenRnd_f = 1;
  }
  // One preview after the changes, so the cancel has to undo what a preview did.
  c.UpdatePreview(0);
  return kDialogCancelled;
}

// Ends the dialog with OK and changes nothing.
int AcceptAsIs(EffectCtrlr&) { return kDialogOk; }

// Field by field: padding bytes say nothing about a record.
bool SameRecord(const SmartRoundParams& a, const SmartRoundParams& b) {
  // Only the fields listed here take part in the comparison.
  return a.uniteCompPath_f == b.uniteCompPath_f && a.nLength_f == b.nLength_f && a.uLength_f == b.uLength_f &&
         a.selectedCornersOnly == b.selectedCornersOnly && a.constantRatio_f == b.constantRatio_f &&
         a.curvatureConstraint_f == b.curvatureConstraint_f && a.nLength == b.nLength && a.uLength == b.uLength &&
         a.effectiveAngle == b.effectiveAngle && a.spinDelta == b.spinDelta;
}
bool SameRecord(const OffsetRoundParams& a, const OffsetRoundParams& b) {
  return a.nLength_f == b.nLength_f && a.uLength_f == b.uLength_f && a.shrink_f == b.shrink_f &&
         a.uniteCompPath_f == b.uniteCompPath_f && a.nLenRnd_f == b.nLenRnd_f && a.uLenRnd_f == b.uLenRnd_f &&
         a.shrinkRnd_f == b.shrinkRnd_f && a.constantRatio_f == b.constantRatio_f && a.nLength == b.nLength &&
         a.uLength == b.uLength && a.shrink == b.shrink && a.spinDelta == b.spinDelta &&
         a.nLenUneven == b.nLenUneven && a.uLenUneven == b.uLenUneven && a.shrinkUneven == b.shrinkUneven &&
         a.isLiveEffect == b.isLiveEffect && a.highSpeedMode_f == b.highSpeedMode_f;
}

// For both controllers: a runner that changes values, previews and cancels. The edit must return
// `kCanceledErr`, leave `params` equal to `savedParams`, and leave both the instance's entries and
// the document content unchanged.
TEST_F(EffectCtrlrTest, ACancelledEditRestoresDictionaryRecordAndDocument) {
  SetEffectDialogRunner(&PlayWithAndCancel);
  const struct {
    const char* name;
    const char* effect;
    bool smart;
  } cases[] = {{"smart round", "Quill Morph", true}, {"offset round", "Quillmorph3_OffsetRounding", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AILiveEffectMessage m{};
    m.parameters = Instance(c.effect, {{"nLength", Real(4)}, {"uLength", Real(2)}});
    // Copies taken before the edit, so the comparisons below hold the state from before the edit.
    const quillhost::EffectDictionary before = Entries();
    const quillhost::Document documentBefore = doc();
    // The edit message: what it changes, the host can take back.
    quillhost::Host::SequenceScope message(host());
    if (c.smart) {
      SmartRoundEffectCtrlr ctrlr(store_);
      // The cancelled edit returns `kCanceledErr`, and the working record must match the saved one
      // field for field.
      EXPECT_EQ(ctrlr.EditParameters(&m), kCanceledErr);
      EXPECT_TRUE(SameRecord(ctrlr.params(), ctrlr.savedParams()));
      EXPECT_EQ(ctrlr.params().nLength, 4);  // read from the dictionary before the dialog
    } else {
      OffsetRoundEffectCtrlr ctrlr(store_);
      EXPECT_EQ(ctrlr.EditParameters(&m), kCanceledErr);
      EXPECT_TRUE(SameRecord(ctrlr.params(), ctrlr.savedParams()));
      // The runner set `shrink` to -7; reading 0 shows the cancel restored the record.
      EXPECT_EQ(ctrlr.params().shrink, 0);
      EXPECT_EQ(ReuseRandomSeed(), 1);
    }
    EXPECT_EQ(Entries(), before);
    EXPECT_TRUE(doc().sameContent(documentBefore));
  }
}

// A new offset-round instance accepted with no changes must write each of the fifteen listed keys,
// with `preview_f` stored as false.
TEST_F(EffectCtrlrTest, AnAcceptedEditWritesEveryKeyWithoutPreview) {
  SetEffectDialogRunner(&AcceptAsIs);
  AILiveEffectMessage m{};
  m.parameters = Instance("Quillmorph3_OffsetRounding", {});
  quillhost::Host::SequenceScope message(host());
  m.isNewInstance = 1;
  OffsetRoundEffectCtrlr ctrlr(store_);
  ASSERT_EQ(ctrlr.EditParameters(&m), kNoErr);
  const quillhost::EffectDictionary& entries = Entries();
  // `count` of 1 checks that each key is present in the instance's dictionary after the accept.
  for (const char* key : {"nLength", "uLength", "shrink", "nLength_f", "uLength_f", "shrink_f", "interference_f",
                          "spinDelta", "nLenRnd_f", "nLenUneven", "uLenRnd_f", "uLenUneven", "shrinkRnd_f",
                          "shrinkUneven", "preview_f"}) {
    SCOPED_TRACE(key);
    EXPECT_EQ(entries.count(key), 1u);
  }
  EXPECT_FALSE(entries.at("preview_f").boolean);
  EXPECT_EQ(ReuseRandomSeed(), 1);
}

}  // namespace
}  // namespace qm
