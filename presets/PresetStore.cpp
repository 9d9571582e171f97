/*
 * Keeps each tool's preset file in the user settings folder, working through a FileSystem and a
 * PresetHost. Every read goes through ReadOwnFile, which first settles the leftovers of an
 * interrupted rewrite. Every change composes the whole new text with presetfile and hands it to
 * RewriteFile, which writes a temporary file and renames it over the old one. Record calls act on
 * the file named by the record; preset calls need a target and act on its preset record, reporting
 * failures through host alerts. Import takes two calls: ImportPresets checks room and source and
 * remembers them, then ImportSelected appends the chosen blocks.
 */
#include "presets/PresetStore.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <system_error>

#include "presets/PresetFile.h"
#include "presets/RecordCodec.h"

namespace qm {

namespace presetmsg {
const char* const kBrokenFile =
    "プリセットファイルが見つからないか壊れている可能性があります。Illustratorを再起動するとプリセットファイルを初期化できます。\n"
    "解決しなければヘルプの「プリセットファイル」のページをお読みください。［Quillmorph3］";
const char* const kNoRoomForPresets = "これ以上プリセットを追加できません。";
const char* const kTooManyToImport = "プリセット数が限界を超えますので一部またはすべてインポートできません。";
const char* const kExportDestination =
    "エクスポート先としてプリセットファイル %s を含むフォルダ（ %s など）を選択してください。";
const char* const kImportSource = "インポート元としてプリセットファイル %s を含むフォルダ（ %s など）を選択してください。";
const char* const kEnvironmentReadError = "Preset Folder Error: read error";
const char* const kEnvironmentMissing = "Preset Folder Error: not such environment variable";
const char* const kCannotCreateFolder =
    "Quillmorph3 は %s にプリセット・フォルダを作成することができませんでした。\n[errno:%d]";
const char* const kMigrated =
    "前バージョンのプリセットフォルダ「Quillmorph2 User Settings」のファイルを、ホームディレクトリの Quillmorph3 "
    "のプリセットフォルダ「Quillmorph3 User Settings」へ複製しました。\n"
    "前バージョンのものは残っていますがこのバージョンでは使用されません。\n［Quillmorph3］";
const char* const kAddMessage = "現在の設定を次の名前で保存します。";
const char* const kUpdateMessage = "選択中のプリセットを、次の名前と現在の設定で更新します。";
const char* const kDeleteQuestion = "選択されているプリセットを削除します。（復元できません！）";
const char* const kInputTitle = "Quillmorph3";
const char* const kInputLabel = "名前：";
}  // namespace presetmsg

namespace {

// Has the same value as presetfile::kBrokenFileErr, so callers cannot tell a broken file from a
// file failure by the code.
constexpr ASErr kFileErr = -1;
// Passed to the host's text entry as a character limit. The cleaned name is then cut to
// kMaxNameBytes bytes, which may hold fewer characters.
constexpr std::size_t kMaxNameChars = 255;
constexpr std::string_view kDefaultSettingName = "Default Setting";
constexpr std::string_view kLastSettingName = "Last Setting";
// The host's text entry may answer a cancel with its own cancel code.
constexpr ASErr kHostCancelErr = kCanceledErr;

// printf with texts only (and one int): the messages are fixed UTF-8 texts
// with %s and %d conversions.
std::string Format(const char* pattern, const std::vector<std::string>& texts, int number = 0) {
  // A %s with no text left expands to nothing, and every %d expands to the same number. Any other
  // % is copied as is, including a % at the very end, since p[1] is then the terminator.
  std::string out;
  std::size_t next = 0;
  for (const char* p = pattern; *p != '\0'; ++p) {
    if (p[0] == '%' && p[1] == 's') {
      if (next < texts.size()) out += texts[next++];
      ++p;
    } else if (p[0] == '%' && p[1] == 'd') {
      out += std::to_string(number);
      ++p;
    } else {
      out += *p;
    }
  }
  return out;
}

// Both codes mean the person cancelled; callers turn either into kPresetCancelErr and show
// nothing.
bool IsCancel(ASErr code) { return code == kPresetCancelErr || code == kHostCancelErr; }

std::string WithSlash(std::string folder) {
  // An empty folder stays empty rather than becoming "/".
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

const std::vector<std::string_view>& SettingsFileNames() {
  // The files looked up in the settings folder and copied from the earlier and factory folders
  // during preparation.
  static const std::vector<std::string_view> names = {
      "Quillmorph2_PST_SmartRoundEffect.txt", "Quillmorph3_PST_OffsetRoundEffect.txt",
      "Quillmorph2_PST_BlowEffect.txt",       "Quillmorph3_PST_EditSegTool.txt",
      "Quillmorph3_PST_SymmSegTool.txt",      "Quillmorph3_PST_FixDirLineTool.txt",
      "Quillmorph3_PST_CircularSegsTool.txt", "Quillmorph3_PST_EllipseSegTool.txt",
      "Quillmorph3_PST_RoughenSegTool.txt",   "Quillmorph3_PST_RoundCornerTool.txt",
      "Quillmorph3_PST_RevRoundCornerTool.txt", "Quillmorph3_PST_OvalCornerTool.txt",
      "Quillmorph3_PST_RevOvalCornerTool.txt", "Quillmorph3_PST_BevelCornerTool.txt",
      "Quillmorph3_PST_RectCornerTool.txt",   "Quillmorph3_PST_SerialLineTool.txt",
      "Quillmorph3_PST_SerialArcTool.txt",    "Quillmorph3_PST_SerialCurveTool.txt",
      "Quillmorph3_PST_DuplicateSegTool.txt", "Quillmorph3_PST_AbsRotateSegTool.txt",
      "Quillmorph3_PST_AbsResizeSegTool.txt", "Quillmorph3_PST_AbsRotatePathTool.txt",
      "Quillmorph3_PST_AbsResizePathTool.txt", "Quillmorph2_PST_BlurredPathPG.txt",
      "Quillmorph2_PST_RotateMirrorPG.txt",   "Quillmorph2_PST_WallpaperPG.txt",
  };
  return names;
}

// ---------------------------------------------------------------------------
// The rewrite and its recovery

namespace {

// A file the store can work with: a valid header and both standard blocks.
bool IsUsableText(std::string_view text) { return presetfile::CountPresets(text).has_value(); }

// Reads `path` when it is a usable preset file.
bool ReadUsable(FileSystem& fs, const std::string& path, std::string& text) {
  // A read failure and an unusable text both give false; in the second case `text` has been filled
  // anyway.
  return ReadWholeFile(fs, path, text) == kNoErr && IsUsableText(text);
}

}  // namespace

// The suffix is fixed, so each preset file has at most one temporary file at a time.
std::string RewriteTempPath(const std::string& path) { return path + std::string(kRewriteTempSuffix); }

ASErr MoveAside(FileSystem& fs, const std::string& path, std::string_view tag, std::string* movedTo) {
  // The first free name among path.tag-1 … path.tag-kMaxMovedAsideCopies is taken. When every one
  // is in use, the move fails and the file stays where it is.
  for (int n = 1; n <= kMaxMovedAsideCopies; ++n) {
    const std::string candidate = path + "." + std::string(tag) + "-" + std::to_string(n);
    if (fs.Exists(candidate)) continue;
    // RenameNoReplace refuses an existing target, so a name taken between the Exists check and the
    // rename is never overwritten.
    if (fs.RenameNoReplace(path, candidate) == kNoErr) {
      // The flush result is ignored: once renamed, the move counts as done.
      fs.FlushDirectory(FolderOf(path));
      if (movedTo != nullptr) *movedTo = candidate;
      return kNoErr;
    }
    // Taken in between: try the next number; anything else is a failure.
    if (!fs.Exists(candidate)) return kFileErr;
  }
  return kFileErr;
}

ASErr RewriteFile(FileSystem& fs, const std::string& path, std::string_view newText) {
  const std::string temp = RewriteTempPath(path);
  // A leftover of an interrupted rewrite is settled by its content first;
  // the new file is then created under a name nothing else has.
  if (fs.Exists(temp)) RecoverInterruptedRewrite(fs, path);
  // Any failure here leaves the old file under its name. Whatever is left at the temporary path is
  // settled by the recovery that runs before the next read or rewrite.
  if (const ASErr err = WriteNewFile(fs, temp, newText); err != kNoErr) return err;
  // The complete new file replaces the old one in a single step: at every
  // moment the name holds either the old file or the new one.
  if (fs.Rename(temp, path) != kNoErr) {
    // The temporary file is dropped so the next rewrite does not have to settle it; the old file
    // still holds the name.
    fs.Remove(temp);
    return kFileErr;
  }
  // Makes the rename durable. When this fails the name already reads as the
  // new file and nothing can bring the old one back, so the rewrite counts
  // as done.
  fs.FlushDirectory(FolderOf(path));
  return kNoErr;
}

namespace {

// An empty regular file holds nothing worth keeping.
bool IsEmptyFile(FileSystem& fs, const std::string& path) {
  std::string text;
  // A directory or an unreadable file does not count as empty, so ClearUnusable moves it aside
  // instead of removing it.
  return fs.IsFile(path) && ReadWholeFile(fs, path, text) == kNoErr && text.empty();
}

// Clears a name that holds nothing usable: an empty file is removed,
// anything else moved aside.
void ClearUnusable(FileSystem& fs, const std::string& path) {
  // The move's result is not checked; if it fails, the name keeps its content.
  if (IsEmptyFile(fs, path))
    fs.Remove(path);
  else
    MoveAside(fs, path, kLeftoverTag);
}

}  // namespace

void RecoverInterruptedRewrite(FileSystem& fs, const std::string& path) {
  // An earlier version renamed the old file, whole, to "Tm" before writing
  // the new one: a usable "Tm" is complete, while the file beside it may be
  // missing, empty or cut short anywhere (even where it still looks usable).
  // The complete one wins; the other is kept aside unless it is the same or
  // empty.
  const std::string backup = path + std::string(kEarlierBackupSuffix);
  if (fs.Exists(backup)) {
    std::string backupText;
    if (!ReadUsable(fs, backup, backupText)) {
      ClearUnusable(fs, backup);
    } else {
      std::string text;
      // A read failure on `path` counts as different, so the backup is then restored.
      const bool same = ReadWholeFile(fs, path, text) == kNoErr && text == backupText;
      if (same) {
        fs.Remove(backup);
      } else {
        // A missing or empty file lets the rename go ahead directly, and the rename replaces an
        // empty one. Anything else must first be moved aside. If that move or the rename fails,
        // the backup stays for the next recovery to try again.
        const bool cleared = !fs.Exists(path) || IsEmptyFile(fs, path) || MoveAside(fs, path, kLeftoverTag) == kNoErr;
        if (cleared && fs.Rename(backup, path) == kNoErr) fs.FlushDirectory(FolderOf(path));
      }
    }
  }

  // This version's temporary file replaces the file only once complete, so
  // the file is the last completed one and the temporary file is at best an
  // unfinished change: removed when it is the same file or cut short before
  // it became usable, kept aside otherwise (a file cut short can look
  // usable, but it might also be whole).
  const std::string temp = RewriteTempPath(path);
  if (fs.Exists(temp)) {
    std::string tempText;
    std::string text;
    // An unusable regular file is removed; a directory or any other non-file at that name is moved
    // aside instead.
    if (!ReadUsable(fs, temp, tempText)) {
      if (fs.IsFile(temp))
        fs.Remove(temp);
      else
        MoveAside(fs, temp, kLeftoverTag);
    } else if (ReadWholeFile(fs, path, text) == kNoErr && text == tempText) {
      fs.Remove(temp);
    } else {
      MoveAside(fs, temp, kLeftoverTag);
    }
  }
}

namespace {

std::string ProfileSubfolder(std::string_view profile, std::string_view name) {
  std::string folder(profile);
  while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
  if (folder != "/") folder += '/';
  folder += name;
  folder += '/';
  return folder;
}

}  // namespace

std::string UserSettingsFolder(std::string_view profile) {
  return ProfileSubfolder(profile, kUserSettingsFolderName);
}

// ---------------------------------------------------------------------------
// Files

PresetStore::PresetStore(SettingsState& state, PresetHost& host, FileSystem& fs)
    : state_(state), host_(host), fs_(fs) {}

// Recovery runs before every read, so callers never see a rewrite's leftovers and always read the
// last completed file.
ASErr PresetStore::ReadOwnFile(const std::string& path, std::string& text) {
  RecoverInterruptedRewrite(fs_, path);
  return ReadWholeFile(fs_, path, text);
}

ASErr PresetStore::CheckHeader(const std::string& path) {
  std::string text;
  if (const ASErr err = ReadOwnFile(path, text); err != kNoErr) return err;
  return presetfile::CheckHeader(text);
}

ASErr PresetStore::ReadBlock(const std::string& path, int blockIndex, std::string& block) {
  std::string text;
  if (const ASErr err = ReadOwnFile(path, text); err != kNoErr) return err;
  return presetfile::ReadBlock(text, blockIndex, block);
}

ASErr PresetStore::ListNames(const std::string& path, std::vector<std::string>& names) {
  std::string text;
  if (const ASErr err = ReadOwnFile(path, text); err != kNoErr) return err;
  return presetfile::ListNames(text, names, [this](std::string_view name, std::size_t maxBytes, std::string& utf8) {
    return host_.ConvertPlatformToUtf8(name, maxBytes, utf8);
  });
}

std::string PresetStore::SettingsFilePath(std::string_view fileName) const {
  // An empty path opens nothing, so no file is ever made relative to the
  // process's working folder.
  const std::string_view folder = UserFolder(state_);
  return folder.empty() ? std::string() : std::string(folder) + std::string(fileName);
}

std::string PresetStore::OwnFilePath() const {
  // Dereferences target_, so every caller checks it for null first.
  return SettingsFilePath(FileName(target_->PresetRecord()));
}

bool PresetStore::FileIsUsable(const std::string& path) {
  std::string text;
  // Recovery is included; the file must have a valid header and both standard blocks.
  return ReadOwnFile(path, text) == kNoErr && presetfile::CountPresets(text).has_value();
}

bool PresetStore::SameFile(const std::string& a, const std::string& b) {
  // Equal strings count as the same file even when neither exists. Otherwise equivalent needs both
  // paths to exist, and any error, such as a missing destination, means different.
  if (a == b) return true;
  std::error_code error;
  return std::filesystem::equivalent(a, b, error) && !error;
}

// ---------------------------------------------------------------------------
// Records

ASErr PresetStore::LoadRecord(RecordNames& record, std::size_t recordSize, int32_t index) {
  // Without accessible settings the record is left as it is and success is returned, so callers
  // carry on with their current values.
  if (!SettingsAccessible(state_)) return kNoErr;
  // With no folder, SettingsFilePath would give an empty path and open nothing.
  if (UserFolder(state_).empty()) return kCannotOpenFileErr;
  std::string block;
  // Record index −2 reads block 0, −1 reads block 1, and preset i reads block i + 2.
  if (const ASErr err = ReadBlock(SettingsFilePath(FileName(record)), presetfile::BlockOfRecordIndex(index), block);
      err != kNoErr)
    return err;
  return DecodeRecord(block, record, recordSize, index);
}

ASErr PresetStore::StoreRecord(RecordNames& record, std::size_t recordSize, int32_t index) {
  if (!SettingsAccessible(state_)) return kNoErr;
  if (UserFolder(state_).empty()) return kCannotOpenFileErr;
  // The Last block always carries the fixed name, whatever name the record held.
  if (index == kLastSettingIndex) SetPresetName(record, kLastSettingName);
  std::string block;
  if (const ASErr err = EncodeRecord(record, recordSize, block); err != kNoErr) return err;
  const std::string path = SettingsFilePath(FileName(record));
  std::string text;
  // A file that cannot be read or split is left unchanged; the encoded block is dropped.
  if (const ASErr err = ReadOwnFile(path, text); err != kNoErr) return err;
  std::string newText;
  // ReplaceBlock fails for a missing block, so StoreRecord never appends: an index past the last
  // preset gives kEndOfFileErr.
  if (const ASErr err = presetfile::ReplaceBlock(text, presetfile::BlockOfRecordIndex(index), block, newText);
      err != kNoErr)
    return err;
  return RewriteFile(fs_, path, newText);
}

ASErr PresetStore::CreateFile(RecordNames& record, std::size_t recordSize) {
  if (!SettingsAccessible(state_)) return kNoErr;
  if (UserFolder(state_).empty()) return kCannotOpenFileErr;
  std::string defaultBlock;
  std::string lastBlock;
  // The record's preset name is set twice, so after the call it holds the Last Setting name.
  SetPresetName(record, kDefaultSettingName);
  if (const ASErr err = EncodeRecord(record, recordSize, defaultBlock); err != kNoErr) return err;
  SetPresetName(record, kLastSettingName);
  if (const ASErr err = EncodeRecord(record, recordSize, lastBlock); err != kNoErr) return err;
  const std::string path = SettingsFilePath(FileName(record));
  // Recovery may put a backup back under the name. Whatever then holds the name is moved aside as
  // broken, and the call fails rather than write over a file it could not move.
  RecoverInterruptedRewrite(fs_, path);
  if (fs_.Exists(path)) {
    if (const ASErr err = MoveBrokenAside(path); err != kNoErr) return err;
  }
  return RewriteFile(fs_, path, presetfile::NewFileText(defaultBlock, lastBlock));
}

ASErr PresetStore::MoveBrokenAside(const std::string& path) {
  // Never write over a file that could not be moved: it may be all the
  // user has.
  if (const ASErr err = MoveAside(fs_, path, kBrokenTag); err != kNoErr) return err;
  // Only the first broken file after each preparation is announced; PrepareSettings with create
  // clears the flag.
  if (!brokenFileReported_) {
    brokenFileReported_ = true;
    host_.MessageAlert(presetmsg::kBrokenFile);
  }
  return kNoErr;
}

ASErr PresetStore::StoreLastSetting(RecordNames& record, std::size_t recordSize) {
  const ASErr err = StoreRecord(record, recordSize, kLastSettingIndex);
  // Without a settings folder the tools run on the start-up override, and
  // the start-up has told the user already that nothing can be stored.
  if (err != kNoErr && !lastSettingFailureReported_ && !UserFolder(state_).empty()) {
    // Reported once per preparation, however many later stores fail.
    lastSettingFailureReported_ = true;
    host_.ReportError(err);
  }
  return err;
}

ASErr PresetStore::ApplyToRecord(RecordNames& record, std::size_t recordSize, int32_t index) {
  // The load runs even when the context could not begin, and the context is ended only if it did
  // begin.
  const ASErr contextErr = host_.BeginAppContext();
  const ASErr err = LoadRecord(record, recordSize, index);
  // Any load failure, a missing block included, shows the broken-file alert.
  if (err != kNoErr) host_.MessageAlert(presetmsg::kBrokenFile);
  if (contextErr == kNoErr) host_.EndAppContext();
  return err;
}

// ---------------------------------------------------------------------------
// The target's presets

ASErr PresetStore::Refresh(bool menu, bool dialog) {
  if (target_ == nullptr) return kCantHappenErr;
  std::vector<std::string> names;
  // Without accessible settings the names stay empty, so the menu and dialog are cleared rather
  // than left with old entries.
  if (SettingsAccessible(state_)) {
    if (const ASErr err = ListNames(OwnFilePath(), names); err != kNoErr) {
      host_.MessageAlert(presetmsg::kBrokenFile);
      return err;
    }
  }
  // The dialog is refilled only when asked and when one is attached; the menu receives the count
  // along with the names.
  if (dialog && dialog_ != nullptr) dialog_->RefillPresetList(names);
  if (menu) target_->RebuildPresetMenu(names, static_cast<int>(names.size()));
  return kNoErr;
}

ASErr PresetStore::AskName(const std::string& message, std::string& name) {
  // The host edits a copy, so `name` keeps its value on cancel or failure.
  std::string entered = name;
  const ASErr err = host_.GetInputText(presetmsg::kInputTitle, message, presetmsg::kInputLabel, kMaxNameChars, entered);
  if (IsCancel(err)) return kPresetCancelErr;
  if (err != kNoErr) return err;
  name = presetfile::CleanPresetName(entered);
  return kNoErr;
}

ASErr PresetStore::AddPreset(int count) {
  if (target_ == nullptr) return kCantHappenErr;
  // The suggestion counts from the caller's number: with 3 presets it offers "Preset #4".
  std::string name = "Preset #" + std::to_string(count + 1);
  if (const ASErr err = AskName(presetmsg::kAddMessage, name); err != kNoErr) return err;
  RecordNames& record = target_->PresetRecord();
  // The name is set before any file check, so the record keeps it even when the add fails.
  SetPresetName(record, name);
  const std::string path = OwnFilePath();
  std::string block;
  std::string text;
  std::string newText;
  ASErr err = EncodeRecord(record, target_->PresetRecordSize(), block);
  if (err == kNoErr) err = ReadOwnFile(path, text);
  if (err == kNoErr) {
    // A preset beyond the listed ones could never be seen, applied or
    // deleted.
    const std::optional<std::size_t> presets = presetfile::CountPresets(text);
    // With 1022 presets already, another is refused. A text whose count is unknown falls through
    // to AppendBlock, which rejects it as broken.
    if (presets && *presets >= presetfile::kMaxListedPresets) {
      host_.MessageAlert(presetmsg::kNoRoomForPresets);
      // Returns without the broken-file alert, since the refusal has shown its own.
      return kFileErr;
    }
    err = presetfile::AppendBlock(text, block, newText);
  }
  if (err == kNoErr) err = RewriteFile(fs_, path, newText);
  if (err != kNoErr) host_.MessageAlert(presetmsg::kBrokenFile);
  return err;
}

ASErr PresetStore::UpdatePreset(int index, const std::string& currentName) {
  if (target_ == nullptr) return kCantHappenErr;
  // Only negative indices are caught here; an index past the end fails in StoreRecord's
  // ReplaceBlock.
  if (index < 0) return kEndOfFileErr;
  std::string name = currentName;
  if (const ASErr err = AskName(presetmsg::kUpdateMessage, name); err != kNoErr) return err;
  RecordNames& record = target_->PresetRecord();
  SetPresetName(record, name);
  const ASErr err = StoreRecord(record, target_->PresetRecordSize(), index);
  if (err != kNoErr) host_.MessageAlert(presetmsg::kBrokenFile);
  return err;
}

ASErr PresetStore::DeletePresets(const std::vector<int>& indices) {
  if (target_ == nullptr) return kCantHappenErr;
  // No question is asked for an empty selection.
  if (indices.empty()) return kNoErr;
  if (!host_.YesNoAlert(presetmsg::kDeleteQuestion)) return kPresetCancelErr;
  const std::string path = OwnFilePath();
  std::string text;
  std::string newText;
  ASErr err = ReadOwnFile(path, text);
  if (err == kNoErr) err = presetfile::DeletePresets(text, indices, newText);
  if (err == kNoErr) err = RewriteFile(fs_, path, newText);
  if (err != kNoErr) host_.MessageAlert(presetmsg::kBrokenFile);
  return err;
}

ASErr PresetStore::MovePreset(int from, int to) {
  if (target_ == nullptr) return kCantHappenErr;
  // Equal positions return at once, without reading the file or checking the bounds.
  if (from == to) return kNoErr;
  const std::string path = OwnFilePath();
  std::string text;
  std::string newText;
  ASErr err = ReadOwnFile(path, text);
  if (err == kNoErr) err = presetfile::MovePreset(text, from, to, newText);
  if (err == kNoErr) err = RewriteFile(fs_, path, newText);
  if (err != kNoErr) host_.MessageAlert(presetmsg::kBrokenFile);
  return err;
}

ASErr PresetStore::AppendBlocksTo(const std::string& path, const std::vector<std::string>& blocks) {
  std::string text;
  if (const ASErr err = ReadOwnFile(path, text); err != kNoErr) return err;
  // Each append re-splits the growing text. All blocks are written in one rewrite at the end, so a
  // failure part-way writes nothing.
  for (const std::string& block : blocks) {
    std::string longer;
    if (const ASErr err = presetfile::AppendBlock(text, block, longer); err != kNoErr) return err;
    text = std::move(longer);
  }
  return RewriteFile(fs_, path, text);
}

ASErr PresetStore::ExportPresets(const std::vector<int>& indices) {
  if (target_ == nullptr) return kCantHappenErr;
  const std::string fileName(FileName(target_->PresetRecord()));
  std::string folder;
  if (const ASErr err = host_.ChooseFolder(presetmsg::kInputTitle, folder); err != kNoErr) {
    if (IsCancel(err)) return kPresetCancelErr;
    host_.ReportError(err);
    return err;
  }
  const std::string destination = WithSlash(folder) + fileName;
  const std::string own = OwnFilePath();
  // Checked before any block is read, so exporting into the own file's folder changes nothing.
  if (SameFile(destination, own)) {
    host_.ReportError(kSameFileImportExportErr);
    return kSameFileImportExportErr;
  }
  std::vector<std::string> blocks;
  for (int index : indices) {
    std::string block;
    // Negative and missing indices are skipped silently; any other read error stops the export
    // before anything is written.
    const ASErr err = index < 0 ? kEndOfFileErr : ReadBlock(own, presetfile::BlockOfRecordIndex(index), block);
    if (err == kEndOfFileErr) continue;
    if (err != kNoErr) {
      host_.ReportError(err);
      return err;
    }
    blocks.push_back(std::move(block));
  }
  // The destination must already be a usable preset file and is never created. Any failure,
  // including one in the append, shows the destination hint.
  if (!FileIsUsable(destination) || AppendBlocksTo(destination, blocks) != kNoErr) {
    // The two %s are filled in order: the file name, then the folder name.
    host_.MessageAlert(Format(presetmsg::kExportDestination, {fileName, std::string(kUserSettingsFolderName)}));
    return kNothingToExportErr;
  }
  return kNoErr;
}

ASErr PresetStore::ImportPresets() {
  if (target_ == nullptr) return kCantHappenErr;
  const std::string fileName(FileName(target_->PresetRecord()));
  const std::string own = OwnFilePath();
  std::string text;
  ASErr err = ReadOwnFile(own, text);
  // A read error keeps its own code; a readable but unusable file returns kFileErr.
  const std::optional<std::size_t> presets = err == kNoErr ? presetfile::CountPresets(text) : std::nullopt;
  if (!presets) {
    host_.MessageAlert(presetmsg::kBrokenFile);
    return err != kNoErr ? err : kFileErr;
  }
  // The own file needs room for at least one more preset: with 1024 presets nothing can be
  // imported.
  if (*presets >= presetfile::kMaxImportedPresets) {
    host_.MessageAlert(presetmsg::kNoRoomForPresets);
    return kFileErr;
  }
  std::string folder;
  if (err = host_.ChooseFolder(presetmsg::kInputTitle, folder); err != kNoErr) {
    if (IsCancel(err)) return kPresetCancelErr;
    host_.ReportError(err);
    return err;
  }
  const std::string source = WithSlash(folder) + fileName;
  std::vector<std::string> names;
  // The source is checked before the same-file test, so a missing or unusable source shows the
  // source hint.
  if (!FileIsUsable(source) || ListNames(source, names) != kNoErr) {
    host_.MessageAlert(Format(presetmsg::kImportSource, {fileName, std::string(kUserSettingsFolderName)}));
    return kNothingToImportErr;
  }
  if (SameFile(source, own)) {
    host_.ReportError(kSameFileImportExportErr);
    return kSameFileImportExportErr;
  }
  // Capacity and source are kept for ImportSelected. For example, 1000 presets leave room for 24.
  importCapacity_ = static_cast<int>(presetfile::kMaxImportedPresets - *presets);
  importSource_ = source;
  // Without an opener nothing further happens, but the remembered source and capacity stay set.
  if (importOpener_) importOpener_(names);
  return kNoErr;
}

ASErr PresetStore::ImportSelected(const std::vector<int>& indices) {
  if (target_ == nullptr || importSource_.empty()) return kCantHappenErr;
  std::vector<int> chosen = indices;
  // A selection larger than the capacity is cut to its first entries in the order given; a
  // negative capacity counts as 0.
  if (chosen.size() > static_cast<std::size_t>(std::max(importCapacity_, 0))) {
    host_.MessageAlert(presetmsg::kTooManyToImport);
    chosen.resize(static_cast<std::size_t>(std::max(importCapacity_, 0)));
  }
  std::string source;
  // The source is read again, so its content at this moment is what gets imported, not what was
  // listed.
  if (const ASErr err = ReadOwnFile(importSource_, source); err != kNoErr) {
    host_.MessageAlert(presetmsg::kBrokenFile);
    return err;
  }
  const std::optional<int32_t> encoding = presetfile::HeaderEncoding(source);
  std::vector<std::string> blocks;
  for (int index : chosen) {
    std::string block;
    const ASErr err = index < 0 ? kEndOfFileErr
                                : presetfile::ReadBlock(source, presetfile::BlockOfRecordIndex(index), block);
    if (err == kEndOfFileErr) break;  // the source ended: import what was read
    if (err != kNoErr) {
      host_.MessageAlert(presetmsg::kBrokenFile);
      return err;
    }
    // Any mark other than 17 has each block converted whole, its "$" line included, so the
    // appended text is UTF-8.
    if (encoding != presetfile::kEncodingUtf8) {
      std::string utf8;
      if (const ASErr convertErr = host_.ConvertPlatformToUtf8(block, presetfile::kMaxBlockBytes, utf8);
          convertErr != kNoErr) {
        host_.MessageAlert(presetmsg::kBrokenFile);
        return convertErr;
      }
      block = std::move(utf8);
    }
    blocks.push_back(std::move(block));
  }
  // When nothing was read, nothing is written, and the call counts as success.
  if (blocks.empty()) return kNoErr;
  if (const ASErr err = AppendBlocksTo(OwnFilePath(), blocks); err != kNoErr) {
    host_.MessageAlert(presetmsg::kBrokenFile);
    return err;
  }
  // The capacity shrinks only after a successful write, so a later import from the same list still
  // respects the earlier one.
  importCapacity_ -= static_cast<int>(blocks.size());
  return kNoErr;
}

// ---------------------------------------------------------------------------
// Set-up

ASErr PresetStore::CopyMissingFiles(const std::string& fromFolder, bool stopOnBadSource, bool& sourceBad) {
  // Usable destinations are never replaced; only missing or unusable ones are filled from
  // `fromFolder`.
  sourceBad = false;
  for (std::string_view name : SettingsFileNames()) {
    const std::string destination = SettingsFilePath(name);
    if (FileIsUsable(destination)) continue;
    const std::string source = fromFolder + std::string(name);
    std::string text;
    // With stopOnBadSource, the first bad source ends the copy and is reported through sourceBad,
    // with success returned. Otherwise that file is skipped.
    if (ReadWholeFile(fs_, source, text) != kNoErr || !presetfile::CountPresets(text)) {
      if (stopOnBadSource) {
        sourceBad = true;
        return kNoErr;
      }
      continue;
    }
    // A file that cannot be moved stays as it is (and reads as broken).
    if (fs_.Exists(destination) && MoveBrokenAside(destination) != kNoErr) continue;
    // The text is copied as read, keeping its byte-order mark and encoding mark.
    if (const ASErr err = RewriteFile(fs_, destination, text); err != kNoErr) return err;
  }
  return kNoErr;
}

ASErr PresetStore::PrepareSettings(bool create) {
  std::string pluginFolder;
  // The factory folder is the plug-in folder's kFactorySettingsFolderName subfolder. Without it,
  // settings are marked unusable and preparation still counts as success.
  const std::string factory =
      host_.PluginFolder(pluginFolder) == kNoErr
          ? WithSlash(pluginFolder) + std::string(kFactorySettingsFolderName) + "/"
          : std::string();
  if (factory.empty() || !fs_.IsDirectory(factory)) {
    state_.settingsUsable = 0;
    return kNoErr;
  }

  // The user profile: USERPROFILE, else (where the platform has no such
  // variable) HOME.
  const char* profile = std::getenv("USERPROFILE");
  if (profile == nullptr) profile = std::getenv("HOME");
  if (profile == nullptr || *profile == '\0') {
    host_.MessageAlert(presetmsg::kEnvironmentMissing);
    return kFileErr;
  }
  const std::string userFolder = UserSettingsFolder(profile);
  // SetUserFolder refusing the path is reported as an environment read error.
  if (!SetUserFolder(state_, userFolder)) {
    host_.MessageAlert(presetmsg::kEnvironmentReadError);
    return kFileErr;
  }
  // The first pass stops here, with the folder set and nothing created.
  if (!create) return kNoErr;
  // Clears the once-only report flags, so each full preparation may report again.
  brokenFileReported_ = false;
  lastSettingFailureReported_ = false;

  // Whether the marker file is usable decides whether the folder is in place; if it is not, the
  // folder is created and migration is tried.
  const bool present = FileIsUsable(userFolder + std::string(kSettingsMarkerFileName));
  if (!present) {
    int errorNumber = 0;
    if (fs_.CreateDirectory(userFolder, errorNumber) != kNoErr) {
      // The number from the failed creation fills the message's %d.
      host_.MessageAlert(Format(presetmsg::kCannotCreateFolder, {userFolder}, errorNumber));
      return kFileErr;
    }
    // The earlier version's folder is sought first in the profile, then in the host folder of
    // kPreviousSettingsHostFolderKind. Each counts only if its marker file is usable.
    std::string previous = ProfileSubfolder(profile, kPreviousUserSettingsFolderName);
    if (!FileIsUsable(previous + std::string(kSettingsMarkerFileName))) {
      std::string hostFolder;
      previous = host_.HostFolder(kPreviousSettingsHostFolderKind, hostFolder) == kNoErr
                     ? WithSlash(hostFolder) + std::string(kPreviousUserSettingsFolderName) + "/"
                     : std::string();
      if (!previous.empty() && !FileIsUsable(previous + std::string(kSettingsMarkerFileName))) previous.clear();
    }
    if (!previous.empty()) {
      bool unused = false;
      if (const ASErr err = CopyMissingFiles(previous, false, unused); err != kNoErr) return err;
      // Shown whenever an earlier folder was found, whether or not any file was copied from it.
      host_.MessageAlert(presetmsg::kMigrated);
    }
  }

  bool factoryBad = false;
  // Factory files come after migration, so migrated files are kept and only the gaps are filled.
  // The first bad factory file stops the copy and marks settings unusable, while files copied
  // before it stay.
  if (const ASErr err = CopyMissingFiles(factory, true, factoryBad); err != kNoErr) return err;
  if (factoryBad) state_.settingsUsable = 0;
  return kNoErr;
}

}  // namespace qm
