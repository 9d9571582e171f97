/*
 * Asks, after a live effect was edited with Alt held, whether the result should be expanded, runs
 * the host's expand command on yes, and for offset then clears the leftover placeholders.
 * ConfirmExpandAppearance checks the keys through AltHeld, then shows the yes/no alert, then runs
 * the command, and calls RemoveEmptyPlaceholders only after the command succeeded. That function
 * asks the host for the selected paths, groups, compound paths and mystery paths into a Matches
 * object, which gives the host's handle back when it leaves scope. It copies them into a vector
 * and walks that vector backwards.
 */
#include "shell/ExpandAppearance.h"

#include <cstdint>
#include <vector>

#include "QMSuites.h"
#include "QMTypes.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

// The matches of a selection query, given back to the host on every path.
class Matches {
 public:
  Matches() = default;
  // Frees the handle the host filled in, on every return of the caller. It is skipped when no
  // handle came back or the memory suite is missing.
  ~Matches() {
    if (handles_ && Suites().mdMemory) Suites().mdMemory->MdMemoryDisposeHandle(reinterpret_cast<AIMdMemoryHandle>(handles_));
  }
  Matches(const Matches&) = delete;
  Matches& operator=(const Matches&) = delete;
  // Out-parameters for GetMatchingArt, which writes the handle and the count straight into the
  // members.
  AIArtHandle*** handle() { return &handles_; }
  std::int32_t* count() { return &count_; }
  std::vector<AIArtHandle> art() const {
    // A null handle or a count of zero or less gives an empty list. Otherwise the count handles
    // are copied into a vector the caller owns.
    if (!handles_ || !*handles_ || count_ <= 0) return {};
    return {*handles_, *handles_ + count_};
  }

 private:
  AIArtHandle** handles_ = nullptr;
  std::int32_t count_ = 0;
};

bool AltHeld() {
  const AIUserSuite* user = Suites().user;
  std::int32_t modifiers = 0;
  // A missing suite, a missing function or a failing call all read as Alt not held, so no question
  // is asked.
  if (!user || !user->GetModifierKeys || user->GetModifierKeys(&modifiers) != kNoErr) return false;
  return (modifiers & kModifierAlt) != 0;
}

}  // namespace

ASErr ConfirmExpandAppearance(bool offsetEffect) {
  if (!AltHeld()) return kNoErr;
  const AIUserSuite* user = Suites().user;
  // Without the alert function nothing is asked, and the effect stays live.
  if (!user || !user->YesNoAlertWithDontShowAgain) return kNoErr;
  AIBoolean yes = 0;
  if (ASErr err = user->YesNoAlertWithDontShowAgain(kExpandAppearanceQuestion, kExpandAppearanceConfirmKey, &yes);
      err != kNoErr)
    return err;
  // A no keeps the live effect and reports success.
  if (!yes) return kNoErr;
  const AICommandSuite* command = Suites().command;
  if (!command || !command->RunCommand) return kNoErr;
  if (ASErr err = command->RunCommand(kExpandStyleCommand); err != kNoErr) return err;
  // Only offset gets the cleanup, and only after the expand command succeeded.
  return offsetEffect ? RemoveEmptyPlaceholders() : kNoErr;
}

ASErr RemoveEmptyPlaceholders() {
  const HostSuites& s = Suites();
  // Any missing suite means nothing is removed, with success.
  if (!s.matchingArt || !s.art || !s.path || !s.mdMemory) return kNoErr;
  const AIMatchingArtQuery queries[] = {
      {kPathArt, kArtSelected, kArtSelected},
      {kGroupArt, kArtSelected, kArtSelected},
      {kCompoundPathArt, kArtSelected, kArtSelected},
      {kMysteryPathArt, kArtSelected, kArtSelected},
  };
  Matches matches;
  if (ASErr err = s.matchingArt->GetMatchingArt(queries, 4, matches.handle(), matches.count()); err != kNoErr)
    return err == kNoSelectionErr ? kNoErr : err;
  const std::vector<AIArtHandle> art = matches.art();
  // Last first: a placeholder path goes before the group holding it is
  // looked at, so a group it leaves empty goes too.
  for (auto it = art.rbegin(); it != art.rend(); ++it) {
    std::int16_t type = kUnknownArt;
    if (s.art->GetArtType(*it, &type) != kNoErr) continue;
    bool dispose = false;
    if (type == kPathArt) {
      std::int16_t count = 0;
      // A path goes only when it reports exactly one segment. A failing count keeps it.
      dispose = s.path->GetPathSegmentCount(*it, &count) == kNoErr && count == 1;
    } else if (type == kGroupArt || type == kCompoundPathArt) {
      AIArtHandle child = nullptr;
      // A group or compound path goes only when it has no first child. Other types, mystery paths
      // among them, are kept.
      dispose = s.art->GetArtFirstChild(*it, &child) == kNoErr && child == nullptr;
    }
    if (dispose) {
      // The first failing disposal stops the walk and returns its code. Art already disposed stays
      // gone.
      if (ASErr err = s.art->DisposeArt(*it); err != kNoErr) return err;
    }
  }
  return kNoErr;
}

}  // namespace qm
