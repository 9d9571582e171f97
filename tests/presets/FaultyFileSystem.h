// A file system that passes every call to another one, except that it can
// make the n-th call of one operation fail (once, or from then on), so that
// tests can check what a failure at each step leaves on the disk.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "presets/FileSystem.h"

class FaultyFileSystem final : public qm::FileSystem {
 public:
  enum class Op {
    kOpen, kRead, kWrite, kFlush, kClose, kRename, kRenameNoReplace, kRemove, kCreateDirectory, kFlushDirectory, kCount
  };

  explicit FaultyFileSystem(qm::FileSystem& inner = qm::RealFileSystem()) : inner_(inner) {}

  // The `nth` call (1-based, counted from now) of `op` fails; with
  // `persistent` every later call of it fails too.
  void FailAt(Op op, int nth, bool persistent = false) {
    calls_ = {};
    failOp_ = op;
    failAt_ = nth;
    persistent_ = persistent;
  }
  // No more failures.
  void Heal() { failAt_ = 0; }
  int Calls(Op op) const { return calls_[static_cast<std::size_t>(op)]; }
  void ResetCounts() { calls_ = {}; }

  ASErr Open(const std::string& path, OpenMode mode, Handle& handle) override {
    if (Fails(Op::kOpen)) return qm::kCannotOpenFileErr;
    return inner_.Open(path, mode, handle);
  }
  ASErr ReadAll(Handle handle, std::size_t maxBytes, std::string& data) override {
    if (Fails(Op::kRead)) return -1;
    return inner_.ReadAll(handle, maxBytes, data);
  }
  // A failing write leaves half of its data behind, as a full disk would.
  ASErr Write(Handle handle, std::string_view data) override {
    if (Fails(Op::kWrite)) {
      inner_.Write(handle, data.substr(0, data.size() / 2));
      return -1;
    }
    return inner_.Write(handle, data);
  }
  ASErr Flush(Handle handle) override {
    if (Fails(Op::kFlush)) return -1;
    return inner_.Flush(handle);
  }
  // The handle is released even when the close reports a failure.
  ASErr Close(Handle handle) override {
    const bool fails = Fails(Op::kClose);
    const ASErr err = inner_.Close(handle);
    return fails ? -1 : err;
  }
  ASErr Rename(const std::string& from, const std::string& to) override {
    if (Fails(Op::kRename)) return -1;
    return inner_.Rename(from, to);
  }
  ASErr RenameNoReplace(const std::string& from, const std::string& to) override {
    if (Fails(Op::kRenameNoReplace)) return -1;
    return inner_.RenameNoReplace(from, to);
  }
  ASErr Remove(const std::string& path) override {
    if (Fails(Op::kRemove)) return -1;
    return inner_.Remove(path);
  }
  bool IsFile(const std::string& path) override { return inner_.IsFile(path); }
  bool IsDirectory(const std::string& path) override { return inner_.IsDirectory(path); }
  bool Exists(const std::string& path) override { return inner_.Exists(path); }
  ASErr CreateDirectory(const std::string& path, int& errorNumber) override {
    if (Fails(Op::kCreateDirectory)) {
      errorNumber = 13;
      return -1;
    }
    return inner_.CreateDirectory(path, errorNumber);
  }
  ASErr FlushDirectory(const std::string& directory) override {
    if (Fails(Op::kFlushDirectory)) return -1;
    return inner_.FlushDirectory(directory);
  }

 private:
  bool Fails(Op op) {
    const int call = ++calls_[static_cast<std::size_t>(op)];
    if (failAt_ == 0 || op != failOp_) return false;
    return persistent_ ? call >= failAt_ : call == failAt_;
  }

  qm::FileSystem& inner_;
  std::array<int, static_cast<std::size_t>(Op::kCount)> calls_{};
  Op failOp_ = Op::kOpen;
  int failAt_ = 0;
  bool persistent_ = false;
};
