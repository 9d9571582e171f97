/*
 * Keeps the single globals pointer in a function-local static and builds the block in host memory
 * with placement new. It frees the block through the blocks suite, or through a blocks suite
 * acquired briefly when the plug-in holds none.
 */
#include "hostapi/Globals.h"

#include <new>

#include "QMBasicSuite.h"
#include "QMCodes.h"
#include "QMSuites.h"
#include "hostapi/HostSuites.h"

namespace qm {
namespace {

QuillmorphGlobals*& GlobalsSlot() {
  static QuillmorphGlobals* globals = nullptr;
  return globals;
}

}  // namespace

QuillmorphGlobals* Globals() { return GlobalsSlot(); }

ASErr AllocateGlobals() {
  if (GlobalsSlot() != nullptr) return kCantHappenErr;
  const SPBlocksSuite* blocks = Suites().blocks;
  if (blocks == nullptr) return kCantHappenErr;
  void* block = nullptr;
  if (ASErr code = blocks->AllocateBlock(sizeof(QuillmorphGlobals), kGlobalsBlockName, &block); code != kNoErr)
    return code;
  if (block == nullptr) return kOutOfMemoryErr;
  // Placement new with braces gives every field its in-class start-up value; nothing runs a
  // destructor later.
  GlobalsSlot() = new (block) QuillmorphGlobals{};
  return kNoErr;
}

ASErr FreeGlobals() {
  QuillmorphGlobals* globals = GlobalsSlot();
  if (globals == nullptr) return kNoErr;
  // The pointer is cleared before freeing, so Globals() is null even when the host fails to free
  // the block.
  GlobalsSlot() = nullptr;
  return FreeHostBlock(globals);
}

ASErr FreeHostBlock(void* block) {
  if (block == nullptr) return kNoErr;
  if (const SPBlocksSuite* blocks = Suites().blocks) return blocks->FreeBlock(block);
  const SPBasicSuite* basic = CurrentBasicSuite();
  if (basic == nullptr) return kCantHappenErr;
  const void* table = nullptr;
  if (ASErr code = basic->AcquireSuite(kSPBlocksSuite, kSPBlocksSuiteVersion, &table); code != kNoErr) return code;
  const ASErr code = table != nullptr ? static_cast<const SPBlocksSuite*>(table)->FreeBlock(block) : kCantHappenErr;
  const ASErr released = basic->ReleaseSuite(kSPBlocksSuite, kSPBlocksSuiteVersion);
  // A failed free is reported ahead of a failed release, and the suite is released either way.
  return code != kNoErr ? code : released;
}

}  // namespace qm
