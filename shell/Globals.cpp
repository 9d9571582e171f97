/*
 * Keeps the plug-in's single globals record in a block from the host's block suite, reached
 * through a function-local static pointer. AllocateGlobals must succeed before Globals() returns
 * anything but null. FreeGlobals gives the block back.
 */
#include "shell/Globals.h"

#include <new>

#include "QMCodes.h"
#include "shell/HostSuites.h"

namespace qm {
namespace {

QuillmorphGlobals*& GlobalsSlot() {
  static QuillmorphGlobals* globals = nullptr;
  return globals;
}

}  // namespace

QuillmorphGlobals* Globals() { return GlobalsSlot(); }

ASErr AllocateGlobals() {
  // A second allocation is refused and the existing record is kept.
  if (GlobalsSlot() != nullptr) return kCantHappenErr;
  const SPBlocksSuite* blocks = Suites().blocks;
  if (blocks == nullptr) return kCantHappenErr;
  void* block = nullptr;
  if (ASErr code = blocks->AllocateBlock(sizeof(QuillmorphGlobals), kGlobalsBlockName, &block); code != kNoErr)
    return code;
  if (block == nullptr) return kOutOfMemoryErr;
  // The record is built in place in the host's block, value-initialised.
  GlobalsSlot() = new (block) QuillmorphGlobals{};
  return kNoErr;
}

ASErr FreeGlobals() {
  QuillmorphGlobals* globals = GlobalsSlot();
  if (globals == nullptr) return kNoErr;
  // The slot is cleared before the block is freed, so Globals() returns null even when freeing
  // fails.
  GlobalsSlot() = nullptr;
  const SPBlocksSuite* blocks = Suites().blocks;
  if (blocks == nullptr) return kCantHappenErr;
  return blocks->FreeBlock(globals);
}

}  // namespace qm
