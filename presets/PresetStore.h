// The preset store: reads and rewrites the preset files of the user settings
// folder for the records of tools, effects, groups and the preferences,
// manages the user presets of its target controller, and prepares the
// settings folders.
//
// Files are UTF-8 paths with '/' separators. Every operation opens and closes
// its files; no file stays open between calls. A file is changed only as a
// whole (RewriteFile), so a failed change leaves the old file in place.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "QMCodes.h"
#include "hostapi/SettingsState.h"
#include "presets/FileSystem.h"
#include "presets/PresetHost.h"
#include "records/RecordNames.h"

namespace qm {

// The user cancelled a question or a text entry; nothing changed.
constexpr ASErr kPresetCancelErr = FourCharCode("Cncl");

// Folder names (under the user profile and beside the plug-in).
constexpr std::string_view kUserSettingsFolderName = "Quillmorph3 User Settings";
constexpr std::string_view kPreviousUserSettingsFolderName = "Quillmorph2 User Settings";
constexpr std::string_view kFactorySettingsFolderName = "Quillmorph3_Default_Settings";
// The file whose valid presence marks a settings folder as set up.
constexpr std::string_view kSettingsMarkerFileName = "Quillmorph2_PST_BlowEffect.txt";
// The host folder kind searched for the previous version's settings.
constexpr int32_t kPreviousSettingsHostFolderKind = 16;
// A rewrite writes the new file under the file's name + ".new" until it is
// complete.
constexpr std::string_view kRewriteTempSuffix = ".new";
// An earlier version renamed the old file to its name + "Tm" while it wrote
// the new one; such a file may still be found after an interrupted rewrite.
constexpr std::string_view kEarlierBackupSuffix = "Tm";

// The preset files copied into the user folder at set-up, in order (the
// preferences file is not among them: it is created from the record).
const std::vector<std::string_view>& SettingsFileNames();

// User-visible texts of the store.
namespace presetmsg {
extern const char* const kBrokenFile;
extern const char* const kNoRoomForPresets;
extern const char* const kTooManyToImport;
extern const char* const kExportDestination;  // two %s: file name, folder name
extern const char* const kImportSource;       // two %s: file name, folder name
extern const char* const kEnvironmentReadError;
extern const char* const kEnvironmentMissing;
extern const char* const kCannotCreateFolder;  // %s folder, %d error number
extern const char* const kMigrated;
extern const char* const kAddMessage;
extern const char* const kUpdateMessage;
extern const char* const kDeleteQuestion;
extern const char* const kInputTitle;
extern const char* const kInputLabel;
}  // namespace presetmsg

// The controller whose record the store works on.
class PresetTarget {
 public:
  virtual ~PresetTarget() = default;
  // The controller's parameter record: its name area and its size in bytes.
  virtual RecordNames& PresetRecord() = 0;
  virtual std::size_t PresetRecordSize() const = 0;
  // Fills the flyout menu's preset items with `names` (`count` of them).
  virtual void RebuildPresetMenu(const std::vector<std::string>& names, int count) = 0;
};

// The open preset dialog's list.
class PresetListView {
 public:
  virtual ~PresetListView() = default;
  virtual void RefillPresetList(const std::vector<std::string>& names) = 0;
};

// Names a file moved out of the way gets: the file's name, ".", the tag, "-"
// and the lowest number from 1 whose name is free, so that an earlier copy
// is never overwritten. "broken" for a file that could not be read as a
// preset file, "leftover" for what an interrupted rewrite left and recovery
// kept.
constexpr std::string_view kBrokenTag = "broken";
constexpr std::string_view kLeftoverTag = "leftover";
constexpr int kMaxMovedAsideCopies = 999;

// Renames `path` (a file of any kind) to its first free moved-aside name for
// `tag`; never replaces anything. The new name in `movedTo` when given.
ASErr MoveAside(FileSystem& fs, const std::string& path, std::string_view tag, std::string* movedTo = nullptr);

// The temporary name a rewrite writes the new file under.
std::string RewriteTempPath(const std::string& path);

// Replaces the contents of `path` with `newText` so that the user never
// loses the file: the complete new text is written under RewriteTempPath
// (created anew, never through an existing name), flushed to the disk and
// closed; then one rename puts it in place of the old file, and the folder
// is flushed. The old file is never renamed away, so at every moment `path`
// holds the old file or the new one. On a failure before the rename the
// temporary file is removed and the old file is untouched. A leftover
// temporary file is first settled by RecoverInterruptedRewrite. Returns 0,
// kCannotOpenFileErr or -1.
ASErr RewriteFile(FileSystem& fs, const std::string& path, std::string_view newText);

// Settles what an interrupted rewrite left beside `path`, by the contents of
// the files, never by their mere presence. "Usable" is a valid header and
// both standard blocks.
// - An earlier version's "Tm" file is the old file, complete: when usable it
//   is put back as `path`, and a different, non-empty `path` (missing, empty
//   or cut short, perhaps anywhere) is moved aside ("leftover").
// - This version's temporary file is at best an unfinished change: removed
//   when it is cut short before it became usable or equals `path`, moved
//   aside ("leftover") otherwise; `path` is the last completed file.
// Nothing usable is ever removed or overwritten; a file that is not usable
// is removed only when it is an empty file or a regular temporary file.
void RecoverInterruptedRewrite(FileSystem& fs, const std::string& path);

// The user settings folder for `profile` (the user profile folder): profile
// + "/Quillmorph3 User Settings/".
std::string UserSettingsFolder(std::string_view profile);

class PresetStore {
 public:
  PresetStore(SettingsState& state, PresetHost& host, FileSystem& fs = RealFileSystem());

  // ---- Files (paths are whole file paths).
  // 0 for a valid header, -1 for an invalid one, kCannotOpenFileErr.
  ASErr CheckHeader(const std::string& path);
  // Block `blockIndex` of the file (its "$" line included); kEndOfFileErr
  // when it does not exist, -1 for a broken file, kCannotOpenFileErr.
  ASErr ReadBlock(const std::string& path, int blockIndex, std::string& block);
  // The names of the listed user presets of the file (platform-encoded
  // names converted to UTF-8).
  ASErr ListNames(const std::string& path, std::vector<std::string>& names);
  // The user settings folder + `fileName`; empty while the folder has not
  // been located.
  std::string SettingsFilePath(std::string_view fileName) const;

  // ---- Records (`record` is the name area of a record of `recordSize`
  // bytes; `index` -2 Default, -1 Last, 0... user presets).
  // Reads block `index` of the record's file into the record. Returns 0 and
  // does nothing while settings are not accessible (SettingsAccessible).
  ASErr LoadRecord(RecordNames& record, std::size_t recordSize, int32_t index);
  // Replaces block `index` of the record's file by the record (index -1 first
  // names the record "Last Setting"); kEndOfFileErr when the file has no such
  // block. Does nothing while settings are not accessible.
  ASErr StoreRecord(RecordNames& record, std::size_t recordSize, int32_t index);
  // Writes a new file for the record: header, the record as "Default
  // Setting" and as "Last Setting" (the record keeps the name "Last
  // Setting"). A file that stands under the name is moved aside first
  // ("broken"; the broken-file alert, once after set-up), so whatever it
  // held can still be recovered. Does nothing while settings are not
  // accessible.
  ASErr CreateFile(RecordNames& record, std::size_t recordSize);
  // Stores the record as "Last Setting" (StoreRecord with index -1). The
  // first failure after set-up is reported through the error report, so a
  // profile that cannot be written says so once rather than at every tool
  // change. Without a settings folder (the start-up override) the failure
  // is returned but not reported.
  ASErr StoreLastSetting(RecordNames& record, std::size_t recordSize);
  // LoadRecord inside an application context; the broken-file alert when it
  // fails.
  ASErr ApplyToRecord(RecordNames& record, std::size_t recordSize, int32_t index);

  template <typename Record>
  ASErr LoadRecord(Record& record, int32_t index) { return LoadRecord(record.names, sizeof(Record), index); }
  template <typename Record>
  ASErr StoreRecord(Record& record, int32_t index) { return StoreRecord(record.names, sizeof(Record), index); }
  template <typename Record>
  ASErr CreateFile(Record& record) { return CreateFile(record.names, sizeof(Record)); }

  // ---- The target controller's presets. Each needs a target (kCantHappenErr
  // otherwise).
  void SetTarget(PresetTarget* target) { target_ = target; }
  PresetTarget* Target() const { return target_; }
  void SetPresetDialog(PresetListView* dialog) { dialog_ = dialog; }
  // Lists the target's preset names; the broken-file alert on failure. Then
  // refills the open dialog's list (dialog flag) and the target's menu (menu
  // flag). While settings are not accessible the lists are emptied without
  // reading any file.
  ASErr Refresh(bool menu, bool dialog);
  // Asks for a name (suggesting "Preset #" and count + 1) and appends the
  // target's record under it. Refused with an alert (-1) when the file
  // already holds as many presets as can be listed. kPresetCancelErr when
  // cancelled.
  ASErr AddPreset(int count);
  // Asks for a new name (suggesting `currentName`) and stores the target's
  // record as preset `index` under it.
  ASErr UpdatePreset(int index, const std::string& currentName);
  // Asks yes/no, then removes the listed presets.
  ASErr DeletePresets(const std::vector<int>& indices);
  // Moves preset `from` to list position `to`; nothing when they are equal.
  ASErr MovePreset(int from, int to);
  // Appends the listed presets to the file of the same name in a folder the
  // user chooses (which must already hold a valid file).
  ASErr ExportPresets(const std::vector<int>& indices);

  // Receives the source's preset names and opens the import dialog, whose
  // OK calls ImportSelected.
  using ImportDialogOpener = std::function<void(const std::vector<std::string>& sourceNames)>;
  void SetImportDialogOpener(ImportDialogOpener opener) { importOpener_ = std::move(opener); }
  // Checks the room left in the target's file, lets the user choose the
  // source folder and hands the source's preset names to the import dialog.
  ASErr ImportPresets();
  // Appends the source's presets with the listed indices (in order) to the
  // target's file, at most the import capacity of them; blocks of a
  // platform-encoded source are converted to UTF-8.
  ASErr ImportSelected(const std::vector<int>& indices);
  int ImportCapacity() const { return importCapacity_; }
  const std::string& ImportSource() const { return importSource_; }

  // ---- Set-up. Without `create`: checks the factory folder (clearing
  // settingsUsable when it is missing) and locates the user folder into the
  // state. With `create`: also creates the user folder, migrates the
  // previous version's files into a new one and copies the factory files
  // that are missing or not usable. A file that stands there but is not
  // usable (any header or block fault, not a regular file, too large) is
  // moved aside ("broken") and the broken-file alert shown once before the
  // copy takes its place.
  ASErr PrepareSettings(bool create);

 private:
  std::string OwnFilePath() const;
  ASErr ReadOwnFile(const std::string& path, std::string& text);
  ASErr AppendBlocksTo(const std::string& path, const std::vector<std::string>& blocks);
  bool FileIsUsable(const std::string& path);
  ASErr CopyMissingFiles(const std::string& fromFolder, bool stopOnBadSource, bool& sourceBad);
  // Moves what stands at `path` aside before a new file takes its place;
  // the broken-file alert the first time after set-up.
  ASErr MoveBrokenAside(const std::string& path);
  bool SameFile(const std::string& a, const std::string& b);
  ASErr AskName(const std::string& message, std::string& name);

  SettingsState& state_;
  PresetHost& host_;
  FileSystem& fs_;
  PresetTarget* target_ = nullptr;
  PresetListView* dialog_ = nullptr;
  ImportDialogOpener importOpener_;
  int importCapacity_ = 0;
  bool brokenFileReported_ = false;
  bool lastSettingFailureReported_ = false;
  std::string importSource_;
};

}  // namespace qm
