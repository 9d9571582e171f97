/*
 * Implements the one live Host: the document and its notifiers, tool gestures, annotator drawing,
 * nested undo sequences, handle bookkeeping, and dispatch of messages to the plug-in. Every
 * message passes through sendMessage, which fills the record header and opens a SequenceScope, so
 * each send is one transaction unless an outer sequence is already open. When the outermost
 * sequence ends, endSequence first updates the live groups, then records the history step, then
 * runs the document-changed notifiers. Most handles given to the plug-in are plain integers in
 * pointer form, often index + 1, and are decoded and range-checked when the plug-in passes them
 * back.
 */
#include "core/Host.h"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <utility>

#include "QMCodes.h"
#include "core/Numbers.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

// Set by the constructor and cleared by the destructor; Current() returns it for the suites.
Host* gCurrent = nullptr;

// No request for more than this is honoured: a negative count converted to
// a size must come back as "no memory", not abort the host.
constexpr std::size_t kMaxBlockBytes = std::size_t{1} << 30;

template <class Handle>
Handle Encode(std::uintptr_t value) {
  return reinterpret_cast<Handle>(value);
}

template <class Handle>
std::uintptr_t Decode(Handle handle) {
  return reinterpret_cast<std::uintptr_t>(handle);
}

}  // namespace

// Art handles carry the id itself with no offset, so id 0 becomes the null handle.
AIArtHandle ToHandle(ArtId id) { return Encode<AIArtHandle>(static_cast<std::uintptr_t>(id)); }
ArtId ToArtId(AIArtHandle art) { return static_cast<ArtId>(Decode(art)); }
// Layer index 0 becomes handle 1, so a null handle is never a layer.
AILayerHandle ToLayerHandle(int index) { return Encode<AILayerHandle>(static_cast<std::uintptr_t>(index) + 1); }
int ToLayerIndex(AILayerHandle layer) {
  const std::uintptr_t value = Decode(layer);
  // Values above the int range are rejected so that the cast cannot overflow; handle 1 gives index
  // 0.
  if (value == 0 || value > 0x7fffffff) return -1;
  return static_cast<int>(value - 1);
}

Host::Host() {
  assert(!gCurrent && "only one Host may live at a time");
  gCurrent = this;
}

Host::~Host() {
  loader_.unload();
  // Blocks the plug-in never freed are released here, after its library is unloaded.
  for (auto& [block, record] : blocks_) std::free(const_cast<void*>(block));
  blocks_.clear();
  gCurrent = nullptr;
}

Host* Host::Current() { return gCurrent; }

// ---- Document

Document& Host::newDocument(double widthPt, double heightPt) {
  setDocument(Document(widthPt, heightPt));
  return *document_;
}

void Host::setDocument(Document doc) {
  // The old history holds snapshots of the old document, so it goes before the new one is in
  // place.
  history_.clear();
  document_ = std::move(doc);
  // The serial is the view handle, so a view taken from an earlier document no longer equals
  // currentView().
  ++documentSerial_;
  invalidations_ = ViewInvalidations{};
  // A document opened inside a message belongs to that message's transaction.
  if (sequenceDepth_ > 0) history_.beginSequence(*document_);
}

void Host::closeDocument() {
  history_.clear();
  document_.reset();
  invalidations_ = ViewInvalidations{};
}

ASErr Host::openDocument(Document doc) {
  ASErr first = qm::kNoErr;
  // A failure while closing the old document is returned in preference to a failure of the opened
  // notifiers.
  if (document_) first = closeDocumentNotifying();
  setDocument(std::move(doc));
  const ASErr opened = notify(kAIDocumentOpenedNotifier, nullptr);
  return first != qm::kNoErr ? first : opened;
}

ASErr Host::closeDocumentNotifying() {
  if (!document_) return qm::kNoDocumentErr;
  closeDocument();
  return notify(kAIDocumentClosedNotifier, nullptr);
}

ASErr Host::setRulerUnits(std::int16_t units) {
  if (!document_) return qm::kNoDocumentErr;
  // Only codes from kPointsUnits to kMetersUnits inclusive are accepted.
  if (units < kPointsUnits || units > kMetersUnits) return qm::kBadParameterErr;
  document_->setRulerUnits(units);
  return notify(kAIDocumentRulerUnitChangedNotifier, nullptr);
}

// ---- Document view

AIDocumentViewHandle Host::currentView() const {
  // documentSerial_ is at least 1 once any document has been set, so a present document never has
  // a null view.
  return document_ ? Encode<AIDocumentViewHandle>(documentSerial_) : nullptr;
}

bool Host::isCurrentView(AIDocumentViewHandle view) const {
  // Without a document, no handle is current, not even null.
  return document_ && (view == nullptr || view == currentView());
}

void Host::invalidateView(const AIRealRect& viewRect) {
  ++invalidations_.count;
  invalidations_.last = viewRect;
}

// ---- Tool gestures

ASErr Host::sendToolEvent(const char* selector, AIRealPoint artwork, std::int32_t modifiers) {
  if (!ui_.selectedTool) return qm::kCantHappenErr;
  AIToolMessage message{};
  message.tool = ui_.selectedTool;
  message.cursor = artwork;
  message.modifiers = modifiers;
  // The keyboard the plug-in reads follows the event; the keys held before
  // are back afterwards.
  const std::int32_t held = ui_.modifiers;
  // The keyboard state is swapped in for the whole sequence, including the group updates and
  // changed notifiers that run when the scope closes.
  ui_.modifiers = modifiers;
  ASErr err;
  {
    // The send opens a nested scope of its own; this outer one puts the annotators' drawing in the
    // same transaction as the event.
    SequenceScope sequence(*this);
    err = sendTyped(kCallerAITool, selector, message);
    drawAnnotations();
  }
  // Restored after the scope has closed, so everything that ran at the end of the sequence saw the
  // event's keys.
  ui_.modifiers = held;
  return err;
}

ASErr Host::mouseDown(AIRealPoint artwork, std::int32_t modifiers) {
  if (press_ || !ui_.selectedTool) return qm::kCantHappenErr;
  // The press's sequence: the plug-in may revert to this state at every drag.
  beginSequence();
  // The press is recorded before the message, so pressPoint() already reports it while the plug-in
  // handles "AI Mouse Down".
  press_ = Press{artwork, modifiers};
  return sendToolEvent("AI Mouse Down", artwork, modifiers);
}

ASErr Host::mouseDrag(AIRealPoint artwork, std::int32_t modifiers) {
  if (!press_) return qm::kCantHappenErr;
  // Each drag replaces the press's point and keys, so pressPoint() reports the latest one.
  press_ = Press{artwork, modifiers};
  return sendToolEvent("AI Mouse Drag", artwork, modifiers);
}

ASErr Host::mouseUp(AIRealPoint artwork, std::int32_t modifiers) {
  if (!press_) return qm::kCantHappenErr;
  press_ = Press{artwork, modifiers};
  const ASErr err = sendToolEvent("AI Mouse Up", artwork, modifiers);
  // The press ends and its sequence closes even when the plug-in fails the release.
  press_.reset();
  endSequence();
  return err;
}

// Not tied to a press: each call is its own sequence, or joins the open one during a press.
ASErr Host::trackCursor(AIRealPoint artwork, std::int32_t modifiers) {
  return sendToolEvent("AI Track Cursor", artwork, modifiers);
}

// ---- Annotations

ASErr Host::drawAnnotations() {
  ASErr first = qm::kNoErr;
  // Walk by index: a handler may add annotators.
  const std::size_t count = ui_.annotators.size();
  // Only the annotators present at the start are drawn; the extra bound covers a list that shrinks
  // and the loaded check an unload during a draw.
  for (std::size_t i = 0; i < count && i < ui_.annotators.size() && loader_.loaded(); ++i) {
    if (!ui_.annotators[i].active) continue;
    ui_.annotators[i].drawing.clear();
    ui_.annotators[i].drawColor = AIRGBColor{0, 0, 0};
    AIAnnotatorMessage message{};
    // Annotator and drawer handles are index + 1, so the first annotator gets 1.
    message.annotator = Encode<AIAnnotatorHandle>(i + 1);
    message.view = currentView();
    if (document_) message.invalidationRect = AIRealRect{0, 0, document_->width(), document_->height()};
    message.drawer = Encode<AIAnnotatorDrawer>(i + 1);
    // Only while this is set does drawer() accept this annotator's drawer.
    drawing_ = i + 1;
    const ASErr err = sendTyped(kCallerAIAnnotation, "AI Draw", message);
    drawing_ = 0;
    if (err != qm::kNoErr) {
      // The name is looked up again because the handler may have shrunk the list.
      appendLog("annotation: " + (i < ui_.annotators.size() ? ui_.annotators[i].name : std::string("?")) +
                " / AI Draw -> " + CodeText(err));
      if (first == qm::kNoErr) first = err;
    }
  }
  return first;
}

AnnotatorRecord* Host::drawer(AIAnnotatorDrawer drawer) {
  const std::uintptr_t index = Decode(drawer);
  // The drawer must belong to the annotator drawing now: while the first annotator draws, drawing_
  // is 1 and only drawer 1 resolves.
  if (index == 0 || index != drawing_ || index > ui_.annotators.size()) return nullptr;
  return &ui_.annotators[index - 1];
}

// ---- Profile folder and questions

void Host::setProfileFolder(const std::filesystem::path& folder) {
  // open returns a reason only on failure; the store then starts empty.
  if (const auto why = preferences_.open(folder)) appendLog("preferences: " + *why + "; starting with no settings");
}

void Host::putPreference(const std::string& prefix, const std::string& suffix, PreferenceValue value) {
  if (const auto why = preferences_.put(prefix, suffix, std::move(value))) appendLog("preferences: " + *why);
}

std::optional<PreparedAnswer> Host::takeAnswer(const std::string& question) {
  if (ui_.answers.empty()) {
    // Only the first unanswered question is kept until takeUnansweredQuestion takes it.
    if (!ui_.unanswered) ui_.unanswered = question;
    return std::nullopt;
  }
  PreparedAnswer answer = std::move(ui_.answers.front());
  ui_.answers.pop_front();
  return answer;
}

std::optional<std::string> Host::takeUnansweredQuestion() {
  std::optional<std::string> question = std::move(ui_.unanswered);
  ui_.unanswered.reset();
  return question;
}

// ---- Undo

void Host::beginSequence() {
  // The depth counts even without a document, so begins and ends still pair up if one is opened
  // inside.
  if (sequenceDepth_++ == 0 && document_) history_.beginSequence(*document_);
}

void Host::endSequence() {
  assert(sequenceDepth_ > 0 && "endSequence without beginSequence");
  // A surplus end does nothing where the assert is compiled out.
  if (sequenceDepth_ == 0) return;
  // Live groups follow the change inside it, so that one undo step holds both.
  if (sequenceDepth_ == 1) updateGroupsNow();
  // Groups update while the depth is still 1, so their own messages nest inside this sequence and
  // land in the same step. The changed notifiers run only when history_.endSequence returns true,
  // and notifyingChange_ stops the sequences those notifiers open from announcing again.
  if (--sequenceDepth_ == 0 && document_ && history_.endSequence(*document_) && !notifyingChange_) {
    notifyingChange_ = true;
    notify(kAIDocumentChangedNotifier, nullptr);
    notifyingChange_ = false;
  }
}

void Host::updateGroupsNow() {
  // updatingGroups_ stops a group message's own sequence from starting another round.
  if (!document_ || updatingGroups_ || !loader_.loaded()) return;
  updatingGroups_ = true;
  // sequenceStart() is the document as the open change began; a null start makes every group
  // object update.
  GroupService::UpdateChanged(*this, history_.sequenceStart());
  updatingGroups_ = false;
}

ASErr Host::revertSequence() {
  if (!document_) return qm::kNoDocumentErr;
  // During a group update the revert point wins, so only that update's changes are undone.
  if (revertPoint_) {
    document_->restoreFrom(*revertPoint_);
    return qm::kNoErr;
  }
  if (!history_.revertSequence(*document_)) return qm::kCantHappenErr;
  return qm::kNoErr;
}

void Host::setUndoText(std::string undoText, std::string redoText) {
  history_.setUndoText(std::move(undoText), std::move(redoText));
}

// Refused while any sequence is open, such as during a press.
bool Host::undo() { return document_ && sequenceDepth_ == 0 && history_.undo(*document_); }

bool Host::redo() { return document_ && sequenceDepth_ == 0 && history_.redo(*document_); }

// ---- Suites

const SPBasicSuite* Host::basicSuite() const { return &BasicSuiteTable(); }

// ---- Blocks

std::size_t Host::liveBlockCount(const std::string& debugName) const {
  return static_cast<std::size_t>(std::count_if(blocks_.begin(), blocks_.end(),
                                                [&](const auto& entry) { return entry.second.debugName == debugName; }));
}

void* Host::allocateBlock(std::size_t size, const std::string& debugName) {
  if (size > kMaxBlockBytes) return nullptr;
  // A zero size still allocates one byte, so each block gets a distinct pointer to record.
  void* block = std::malloc(size == 0 ? 1 : size);
  // Only successful allocations are recorded.
  if (block) blocks_[block] = BlockRecord{size, debugName};
  return block;
}

bool Host::freeBlock(const void* block) {
  auto it = blocks_.find(block);
  if (it == blocks_.end()) return false;
  // Only pointers recorded in blocks_ are freed.
  std::free(const_cast<void*>(block));
  blocks_.erase(it);
  return true;
}

void* Host::reallocateBlock(void* block, std::size_t size, const std::string& debugName) {
  auto it = blocks_.find(block);
  if (it == blocks_.end() || size > kMaxBlockBytes) return nullptr;
  // On failure the old block and its record stay as they were.
  void* grown = std::realloc(block, size == 0 ? 1 : size);
  if (!grown) return nullptr;
  // The old key goes because realloc may have moved the block.
  blocks_.erase(it);
  blocks_[grown] = BlockRecord{size, debugName};
  return grown;
}

// ---- Plug-in record

SPPluginRef Host::pluginRef() const {
  // Never dereferenced: the suites only compare it.
  return Encode<SPPluginRef>(reinterpret_cast<std::uintptr_t>(this));
}

SPAccessRef Host::acquireAccess() {
  // References start at 1 and are never reused.
  const std::uintptr_t ref = nextAccess_++;
  accessRefs_.push_back(ref);
  return Encode<SPAccessRef>(ref);
}

bool Host::releaseAccess(SPAccessRef access) {
  // One release removes one matching reference.
  auto it = std::find(accessRefs_.begin(), accessRefs_.end(), Decode(access));
  if (it == accessRefs_.end()) return false;
  accessRefs_.erase(it);
  return true;
}

// ---- Notifiers

AINotifierHandle Host::addNotifier(std::string name, std::string type) {
  notifiers_.push_back(NotifierRecord{std::move(name), std::move(type), true});
  // The new size is the new record's index + 1, so the first notifier gets handle 1.
  return Encode<AINotifierHandle>(notifiers_.size());
}

NotifierRecord* Host::notifier(AINotifierHandle handle) {
  const std::uintptr_t index = Decode(handle);
  if (index == 0 || index > notifiers_.size()) return nullptr;
  return &notifiers_[index - 1];
}

ASErr Host::notify(const std::string& type, void* notifyData) {
  // Without a loaded plug-in, notifying does nothing and succeeds.
  if (!loader_.loaded()) return qm::kNoErr;
  // Handlers may add notifiers: walk by index over the ones present now.
  const std::size_t count = notifiers_.size();
  // Only the notifiers present when this began are visited; ones that handlers add are skipped
  // this time.
  for (std::size_t i = 0; i < count; ++i) {
    if (!notifiers_[i].active || notifiers_[i].type != type) continue;
    AINotifierMessage message{};
    message.notifier = Encode<AINotifierHandle>(i + 1);
    // The type is copied because a handler adding notifiers can reallocate notifiers_, which would
    // leave message.type pointing into freed storage.
    const std::string typeText = notifiers_[i].type;
    message.type = typeText.c_str();
    message.notifyData = notifyData;
    const ASErr err = sendTyped(kCallerAINotifier, kSelectorAINotify, message);
    // The first failure stops the walk: later notifiers of this type are not called.
    if (err != qm::kNoErr) return err;
  }
  return qm::kNoErr;
}

// ---- Contexts

AIAppContextHandle Host::pushContext() {
  // Context ids start at 1 and only grow.
  contexts_.push_back(nextContext_++);
  return Encode<AIAppContextHandle>(contexts_.back());
}

bool Host::popContext(AIAppContextHandle context) {
  // Contexts nest: only the innermost may be popped.
  if (contexts_.empty() || contexts_.back() != Decode(context)) return false;
  contexts_.pop_back();
  return true;
}

// ---- Plug-in and messages

ASErr Host::loadPlugin(const std::string& path) {
  // The previous plug-in's registrations are dropped before another library loads.
  if (loader_.loaded()) forgetPluginRegistrations();
  globals_ = nullptr;
  const ASErr err = loader_.load(path);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  // Empty after a failed load, the given path when it cannot be made absolute, otherwise the
  // normalized absolute path.
  pluginFilePath_ = err != qm::kNoErr ? std::string() : ec ? path : absolute.lexically_normal().string();
  if (err == qm::kNoErr) lastLoadedPath_ = path;
  pluginRunning_ = false;
  return err;
}

void Host::attachPlugin(QMPluginMainProc entry) {
  globals_ = nullptr;
  pluginFilePath_.clear();
  pluginRunning_ = false;
  loader_.attach(entry);
}

void Host::forgetPluginRegistrations() {
  notifiers_.clear();
  effects_.forgetRegistrations();
  groups_.forgetRegistrations();
  // Every field not copied below goes back to UiState's defaults, which drops what the plug-in
  // registered.
  UiState fresh;
  fresh.panelScale = ui_.panelScale;
  fresh.screenWidthPx = ui_.screenWidthPx;
  fresh.screenHeightPx = ui_.screenHeightPx;
  fresh.modifiers = ui_.modifiers;
  fresh.viewStyle = ui_.viewStyle;
  fresh.artEdgesShown = ui_.artEdgesShown;
  fresh.guidesShown = ui_.guidesShown;
  fresh.folders = std::move(ui_.folders);
  fresh.answers = std::move(ui_.answers);
  fresh.unanswered = std::move(ui_.unanswered);
  fresh.dialogActions = std::move(ui_.dialogActions);
  fresh.dialogs = std::move(ui_.dialogs);
  fresh.dialogFailure = std::move(ui_.dialogFailure);
  // Handles never repeat across loads: a stale one from the old code must
  // not name something the new code made.
  fresh.nextFlyout = ui_.nextFlyout;
  fresh.nextPanel = ui_.nextPanel;
  ui_ = std::move(fresh);
}

void Host::unloadPlugin() {
  // What the plug-in registered goes with its code: the panels' handlers
  // would point into an unloaded library.
  if (loader_.loaded()) forgetPluginRegistrations();
  loader_.unload();
  globals_ = nullptr;
  pluginFilePath_.clear();
  pluginRunning_ = false;
}

ASErr Host::startup() {
  // The plug-in finds the user's settings under USERPROFILE.
  if (!profileFolder().empty()) ::setenv("USERPROFILE", profileFolder().c_str(), 1);
  // The shutdown message goes through the same send path.
  const ASErr err = send(kSPInterfaceCaller, kSPInterfaceStartupSelector);
  // Only a successful start-up marks the plug-in running.
  pluginRunning_ = err == qm::kNoErr;
  return err;
}

ASErr Host::shutdown() {
  const ASErr err = send(kSPInterfaceCaller, kSPInterfaceShutdownSelector);
  pluginRunning_ = false;
  return err;
}

ASErr Host::send(const char* caller, const char* selector) {
  if (!caller || !selector) return qm::kBadParameterErr;
  const std::string c = caller;
  // The caller is compared by its text, not by pointer.
  if (c == kCallerAINotifier) {
    AINotifierMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAIMenu) {
    AIMenuMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAITool) {
    AIToolMessage m{};
    // Tool events carry the keys held as they happen.
    m.modifiers = ui_.modifiers;
    // The tool is the picked one, which may be null.
    m.tool = ui_.selectedTool;
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAILiveEffect) {
    AILiveEffectMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAIFilter) {
    AIFilterMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerActionManager) {
    AIDoActionMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAIPluginGroup) {
    AIPluginGroupMessage m{};
    return sendTyped(caller, selector, m);
  }
  if (c == kCallerAIAnnotation) {
    AIAnnotatorMessage m{};
    return sendTyped(caller, selector, m);
  }
  // Any other caller gets the plain SP interface record.
  SPInterfaceMessage m{};
  return sendTyped(caller, selector, m);
}

ASErr Host::sendMessage(const char* caller, const char* selector, SPMessageData& message) {
  if (!caller || !selector) return qm::kBadParameterErr;
  if (!loader_.loaded()) return qm::kCantHappenErr;
  // The header is overwritten on every send, so callers need not fill it.
  message.SPCheck = kSPValidSPMessageData;
  message.self = pluginRef();
  message.globals = globals_;
  message.basic = basicSuite();
  // Recorded before the plug-in runs, so a send the plug-in fails still appears.
  sent_.push_back(std::string(caller) + "/" + selector);
  SequenceScope sequence(*this);
  const ASErr err = loader_.entry()(caller, selector, &message);
  // Whatever globals the plug-in left are kept and passed with the next message.
  globals_ = message.globals;
  return err;
}

// ---- Hits

AIHitRef Host::storeHit(const AIToolHitData& data) {
  // Hit references start at 1 and are never reused.
  const std::uintptr_t ref = nextHit_++;
  hits_[ref] = data;
  return Encode<AIHitRef>(ref);
}

const AIToolHitData* Host::hit(AIHitRef ref) const {
  auto it = hits_.find(Decode(ref));
  return it == hits_.end() ? nullptr : &it->second;
}

bool Host::releaseHit(AIHitRef ref) { return hits_.erase(Decode(ref)) != 0; }

// ---- Matching-art arrays

AIArtHandle** Host::storeArtArray(std::vector<AIArtHandle> art) {
  auto array = std::make_unique<ArtArray>();
  array->storage = std::move(art);
  // The handle is the address of first, which points into storage; ArtArray lives on the heap, so
  // the handle stays valid while the map changes.
  array->first = array->storage.data();
  AIArtHandle** handle = &array->first;
  // Keyed by the handle itself, so disposeMemory finds the array by the same pointer the plug-in
  // holds.
  memory_[handle] = std::move(array);
  return handle;
}

// An unknown handle disposes of nothing and answers false.
bool Host::disposeMemory(AIMdMemoryHandle handle) { return memory_.erase(handle) != 0; }

}  // namespace quillhost
