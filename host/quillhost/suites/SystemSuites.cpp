// The SP and application-level suites: basic, access, plug-ins, blocks,
// notifier, context, MdMemory, undo.
#include <cstring>
#include <string>

#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

using suite::CurrentDocument;

// A null ref never matches, even if the host's own ref is null.
bool IsOurPlugin(const Host& host, SPPluginRef plugin) { return plugin != nullptr && plugin == host.pluginRef(); }

// ---- SP Basic

ASErr AcquireSuite(const char* name, int32_t version, const void** suite) {
  Host* host = Host::Current();
  // Forwards to the host's SuiteRegistry. With no live host the answer is kCantHappenErr, not
  // suite-not-found.
  return host ? host->suites().acquire(name, version, suite) : qm::kCantHappenErr;
}

ASErr ReleaseSuite(const char* name, int32_t version) {
  Host* host = Host::Current();
  return host ? host->suites().release(name, version) : qm::kCantHappenErr;
}

// ---- SP Access

ASErr AcquirePlugin(SPPluginRef plugin, SPAccessRef* access) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // Only the host's own plug-in ref is accepted. Any other ref, or a null out pointer, gives
  // kBadParameterErr.
  if (!IsOurPlugin(*host, plugin) || !access) return qm::kBadParameterErr;
  *access = host->acquireAccess();
  return qm::kNoErr;
}

ASErr ReleasePlugin(SPAccessRef access) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // When releaseAccess returns false, the caller gets kBadParameterErr.
  return host->releaseAccess(access) ? qm::kNoErr : qm::kBadParameterErr;
}

// ---- SP Plug-ins

ASErr SetPluginName(SPPluginRef plugin, const char* name) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !name) return qm::kBadParameterErr;
  host->setPluginName(name);
  return qm::kNoErr;
}

ASErr GetPluginName(SPPluginRef plugin, const char** name) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !name) return qm::kBadParameterErr;
  *name = host->pluginName().c_str();
  return qm::kNoErr;
}

ASErr GetPluginOptions(SPPluginRef plugin, int32_t* options) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !options) return qm::kBadParameterErr;
  *options = host->pluginOptions();
  return qm::kNoErr;
}

ASErr SetPluginOptions(SPPluginRef plugin, int32_t options) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin)) return qm::kBadParameterErr;
  host->setPluginOptions(options);
  return qm::kNoErr;
}

ASErr GetPluginFilePath(SPPluginRef plugin, char* path, size_t size) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !path) return qm::kBadParameterErr;
  const std::string& file = host->pluginFilePath();
  // An empty stored path is reported as kNoSuchFolderErr rather than copied out as an empty
  // string.
  if (file.empty()) return qm::kNoSuchFolderErr;
  // size must leave room for the terminator: a 10-character path needs size 11 or more, and size
  // 10 gives kBufferTooShortErr.
  if (file.size() >= size) return qm::kBufferTooShortErr;
  // The copy takes the terminating null as well.
  std::memcpy(path, file.c_str(), file.size() + 1);
  return qm::kNoErr;
}

// ---- SP Blocks

ASErr AllocateBlock(size_t size, const char* debugName, void** block) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!block) return qm::kBadParameterErr;
  // A null debug name is passed on as an empty string.
  void* memory = host->allocateBlock(size, debugName ? debugName : "");
  if (!memory) return qm::kOutOfMemoryErr;
  *block = memory;
  return qm::kNoErr;
}

ASErr FreeBlock(void* block) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!block) return qm::kNoErr;  // like free(): nothing to give back
  return host->freeBlock(block) ? qm::kNoErr : qm::kBadParameterErr;
}

ASErr ReallocateBlock(void* block, size_t newSize, const char* debugName, void** newBlock) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!newBlock) return qm::kBadParameterErr;
  // Reallocating null works as a fresh allocation, as realloc does.
  if (!block) return AllocateBlock(newSize, debugName, newBlock);
  // Only blocks the host still counts as live can be resized. Any other pointer is refused before
  // reallocateBlock sees it.
  if (!host->liveBlocks().count(block)) return qm::kBadParameterErr;
  void* memory = host->reallocateBlock(block, newSize, debugName ? debugName : "");
  if (!memory) return qm::kOutOfMemoryErr;
  *newBlock = memory;
  return qm::kNoErr;
}

// ---- AI Notifier

ASErr AddNotifier(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, self) || !name || !type || !notifier) return qm::kBadParameterErr;
  *notifier = host->addNotifier(name, type);
  return qm::kNoErr;
}

ASErr SetNotifierActive(AINotifierHandle notifier, AIBoolean active) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  NotifierRecord* record = host->notifier(notifier);
  if (!record) return qm::kBadParameterErr;
  // Any nonzero AIBoolean counts as active.
  record->active = active != 0;
  return qm::kNoErr;
}

ASErr Notify(const char* type, void* notifyData) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!type) return qm::kBadParameterErr;
  // The result is whatever the host's notify returns.
  return host->notify(type, notifyData);
}

// ---- AI Context

ASErr PushAppContext(SPPluginRef plugin, AIAppContextHandle* context) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  if (!IsOurPlugin(*host, plugin) || !context) return qm::kBadParameterErr;
  *context = host->pushContext();
  return qm::kNoErr;
}

ASErr PopAppContext(AIAppContextHandle context) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // When popContext returns false, the caller gets kBadParameterErr.
  return host->popContext(context) ? qm::kNoErr : qm::kBadParameterErr;
}

// ---- AI MdMemory

ASErr MdMemoryDisposeHandle(AIMdMemoryHandle handle) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // Disposing a null handle is accepted and does nothing, as in FreeBlock.
  if (!handle) return qm::kNoErr;
  return host->disposeMemory(handle) ? qm::kNoErr : qm::kBadParameterErr;
}

// ---- AI Undo

ASErr UndoChanges() {
  Host* host = Host::Current();
  return host ? host->revertSequence() : qm::kCantHappenErr;
}

ASErr SetSilent(AIBoolean silent) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  // Silence can only be set inside an undo sequence. Outside one, the call fails with
  // kCantHappenErr.
  if (!host->inSequence()) return qm::kCantHappenErr;
  host->setSilent(silent != 0);
  return qm::kNoErr;
}

ASErr SetUndoTextUS(const char* undoText, const char* redoText) {
  Host* host = Host::Current();
  if (!host) return qm::kCantHappenErr;
  ASErr err = qm::kNoErr;
  // Undo text needs a document, and the error from CurrentDocument (no host, no document) is
  // returned unchanged. Null texts are stored as empty strings.
  if (!CurrentDocument(err)) return err;
  host->setUndoText(undoText ? undoText : "", redoText ? redoText : "");
  return qm::kNoErr;
}

// The one operation of the placeholder table: every suite registered without a table answers
// through it.
ASErr NotImplemented() { return qm::kNotImplementedErr; }


}  // namespace

const SPBasicSuite& BasicSuiteTable() {
  static const SPBasicSuite table = {AcquireSuite, ReleaseSuite};
  return table;
}

const SPAccessSuite& AccessSuiteTable() {
  static const SPAccessSuite table = {AcquirePlugin, ReleasePlugin};
  return table;
}

const SPPluginsSuite& PluginsSuiteTable() {
  static const SPPluginsSuite table = {SetPluginName, GetPluginName, GetPluginOptions, SetPluginOptions,
                                        GetPluginFilePath};
  return table;
}

const SPBlocksSuite& BlocksSuiteTable() {
  static const SPBlocksSuite table = {AllocateBlock, FreeBlock, ReallocateBlock};
  return table;
}

const AINotifierSuite& NotifierSuiteTable() {
  static const AINotifierSuite table = {AddNotifier, SetNotifierActive, Notify};
  return table;
}

const AIContextSuite& ContextSuiteTable() {
  static const AIContextSuite table = {PushAppContext, PopAppContext};
  return table;
}

const AIMdMemorySuite& MdMemorySuiteTable() {
  static const AIMdMemorySuite table = {MdMemoryDisposeHandle};
  return table;
}

const AIUndoSuite& UndoSuiteTable() {
  // Aggregate initialisation is positional, so undo, undo text and silent must follow the members
  // of AIUndoSuite.
  static const AIUndoSuite table = {UndoChanges, SetUndoTextUS, SetSilent};
  return table;
}

const QMPlaceholderSuite& PlaceholderSuiteTable() {
  // One static table shared by every placeholder entry in SuiteRegistry.
  static const QMPlaceholderSuite table = {NotImplemented};
  return table;
}

}  // namespace quillhost
