// The reference host: the current document and its undo history, the
// suites the plug-in acquires, the host's log, memory blocks, notifiers and
// the loaded plug-in with the messages sent to it.
//
// The suites are C function tables without a context pointer, so they reach
// the one live Host through Host::Current(). Creating a second Host while
// one lives is a programming error.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "QMMessages.h"
#include "QMTypes.h"
#include "document/Document.h"
#include "core/DocumentView.h"
#include "core/EffectService.h"
#include "core/GroupService.h"
#include "core/PreferenceStore.h"
#include "core/RandomGenerator.h"
#include "core/UiState.h"
#include "document/UndoHistory.h"
#include "loader/PluginLoader.h"
#include "suites/SuiteRegistry.h"

namespace quillhost {

struct HostVersion {
  int major = 27;
  int minor = 0;
  int revision = 0;
};

struct NotifierRecord {
  std::string name;
  std::string type;
  bool active = true;
};

struct BlockRecord {
  std::size_t size = 0;
  std::string debugName;
};

class Host {
 public:
  Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  // Unloads the plug-in library without sending messages; send the
  // shutdown message first when the plug-in should see one.
  ~Host();

  // The live host, or nullptr.
  static Host* Current();

  // ---- Document
  // Replaces the current document (and forgets its undo history).
  Document& newDocument(double widthPt = 612, double heightPt = 792);
  void setDocument(Document doc);
  void closeDocument();
  // As a user opening or creating a document: the current one is closed
  // first (as by closeDocumentNotifying), then doc is in place, then the
  // plug-in's "AI Document Opened Notifier" notifiers run. Returns the first
  // notifier failure; the document is in place all the same.
  ASErr openDocument(Document doc);
  // Closes the current document, then runs the "AI Document Closed
  // Notifier" notifiers; kNoDocumentErr without a document.
  ASErr closeDocumentNotifying();
  // Sets the current document's ruler units and runs the "AI Document Ruler
  // Unit Changed Notifier" notifiers; kNoDocumentErr without a document,
  // kBadParameterErr for a code that is no ruler unit.
  ASErr setRulerUnits(std::int16_t units);
  bool hasDocument() const { return document_.has_value(); }
  // nullptr when there is no document.
  Document* document() { return document_ ? &*document_ : nullptr; }
  const Document* document() const { return document_ ? &*document_ : nullptr; }
  // ---- The document's view (see core/DocumentView.h): one per document,
  // its handle new with every document so that a view kept from a closed
  // one names nothing. nullptr without a document.
  AIDocumentViewHandle currentView() const;
  // A null handle is the current view.
  bool isCurrentView(AIDocumentViewHandle view) const;
  const ViewInvalidations& invalidations() const { return invalidations_; }
  void invalidateView(const AIRealRect& viewRect);

  // Counts RedrawDocument calls.
  int redrawCount() const { return redrawCount_; }
  void countRedraw() { ++redrawCount_; }

  // ---- Undo: one message sequence is one transaction.
  // Sequences nest: only the outermost begin/end snapshot and record.
  void beginSequence();
  void endSequence();
  bool inSequence() const { return sequenceDepth_ > 0; }
  // Reverts the document to the outermost sequence's start. kNoDocumentErr
  // without a document, kCantHappenErr outside a sequence.
  ASErr revertSequence();
  void setUndoText(std::string undoText, std::string redoText);
  // The current change joins the next recorded one (UndoHistory::setSilent).
  void setSilent(bool silent) { history_.setSilent(silent); }
  // While a live group updates, a revert goes back to the state before that
  // update only, not to the start of the whole change.
  void setRevertPoint(const Document& doc) { revertPoint_ = doc; }
  void clearRevertPoint() { revertPoint_.reset(); }
  // Recomputes the live groups changed so far in the open change (a redraw
  // asks for it; the end of every outermost change does it too).
  void updateGroupsNow();
  // False when there is nothing to undo (redo), no document, or a sequence is open.
  bool undo();
  bool redo();
  std::string undoText() const { return history_.undoText(); }
  std::string redoText() const { return history_.redoText(); }
  const UndoHistory& history() const { return history_; }

  // Groups several sends (press, drags, release) into one sequence.
  class SequenceScope {
   public:
    explicit SequenceScope(Host& host) : host_(host) { host_.beginSequence(); }
    ~SequenceScope() { host_.endSequence(); }
    SequenceScope(const SequenceScope&) = delete;
    SequenceScope& operator=(const SequenceScope&) = delete;

   private:
    Host& host_;
  };

  // ---- Tool gestures: the pointer over the document with the picked tool
  // (ui().selectedTool). Each event is an "AI Tool" message carrying the
  // tool, the pointer in artwork coordinates and `modifiers`, which are also
  // the keyboard state the plug-in reads while it handles the message; after
  // it the active annotators draw (drawAnnotations). A press (down, drags,
  // up) is one undo sequence from down to up. The script player checks the
  // order; these answer kCantHappenErr for a down while pressed, a drag or
  // up without a press, and no picked tool.
  ASErr mouseDown(AIRealPoint artwork, std::int32_t modifiers);
  ASErr mouseDrag(AIRealPoint artwork, std::int32_t modifiers);
  ASErr mouseUp(AIRealPoint artwork, std::int32_t modifiers);
  ASErr trackCursor(AIRealPoint artwork, std::int32_t modifiers);
  bool pressed() const { return press_.has_value(); }
  // The pointer and keys of the press's last event.
  AIRealPoint pressPoint() const { return press_ ? press_->point : AIRealPoint{0, 0}; }
  // How many hit tests the plug-in has asked for (every call of the hit-test
  // suite's HitTest); the script log shows it per drag step.
  std::size_t hitTestCount() const { return hitTestCount_; }
  void countHitTest() { ++hitTestCount_; }
  std::int32_t pressModifiers() const { return press_ ? press_->modifiers : 0; }

  // ---- Annotations: "AI Annotation" / "AI Draw" to every active annotator
  // with the current view and a drawer valid during that message only; the
  // drawing replaces the annotator's last one. Failures are logged as
  // "annotation: NAME / AI Draw -> CODE"; the first is returned.
  ASErr drawAnnotations();
  // The annotator whose drawing this drawer records, or nullptr outside its
  // "AI Draw".
  AnnotatorRecord* drawer(AIAnnotatorDrawer drawer);

  // ---- Log: "alert: <text>" for error alerts, "debug: <text>" for debugger
  // output, "info: <text>" for message alerts, "ask ...: <question> -> <answer>"
  // for questions (see UserSuite), "preferences: ..." for settings-file trouble.
  const std::vector<std::string>& log() const { return log_; }
  void appendLog(std::string line) { log_.push_back(std::move(line)); }
  void clearLog() { log_.clear(); }

  // ---- Version the host reports.
  const HostVersion& version() const { return version_; }
  void setVersion(const HostVersion& version) { version_ = version; }

  // ---- Profile folder: where the host keeps its settings file (see
  // PreferenceStore) and what the plug-in sees as the user's profile: the
  // start-up message is sent with USERPROFILE set to it. Changing it reads
  // that folder's settings; a missing or unreadable file starts empty, with
  // a log line for the unreadable one.
  void setProfileFolder(const std::filesystem::path& folder);
  const std::filesystem::path& profileFolder() const { return preferences_.folder(); }
  PreferenceStore& preferences() { return preferences_; }
  const PreferenceStore& preferences() const { return preferences_; }
  // Stores a value and logs a file that could not be written.
  void putPreference(const std::string& prefix, const std::string& suffix, PreferenceValue value);

  // ---- User interface: menus, panels, screen, keyboard, folders, annotators.
  UiState& ui() { return ui_; }
  const UiState& ui() const { return ui_; }
  // Questions the plug-in asks take the prepared answers in order.
  void queueAnswer(PreparedAnswer answer) { ui_.answers.push_back(std::move(answer)); }
  // The next prepared answer. Without one, remembers the question as
  // unanswered (the script player fails the line) and answers nullopt.
  std::optional<PreparedAnswer> takeAnswer(const std::string& question);
  // The unanswered question since the last call, if any; clears it.
  std::optional<std::string> takeUnansweredQuestion();

  // ---- Suites
  SuiteRegistry& suites() { return suites_; }
  const SuiteRegistry& suites() const { return suites_; }
  // The basic suite passed with every message.
  const SPBasicSuite* basicSuite() const;

  // ---- Live effects, filters, actions: registrations, dictionaries,
  // action values (core/EffectService.h).
  EffectService& effects() { return effects_; }
  const EffectService& effects() const { return effects_; }
  // Live plug-in groups (core/GroupService.h).
  GroupService& groups() { return groups_; }
  const GroupService& groups() const { return groups_; }

  // ---- The generator behind the random suite; it outlives documents.
  RandomGenerator& random() { return random_; }

  // ---- SP Blocks bookkeeping (the suite allocates; the host remembers).
  const std::map<const void*, BlockRecord>& liveBlocks() const { return blocks_; }
  // Live blocks with this debug name.
  std::size_t liveBlockCount(const std::string& debugName) const;
  void* allocateBlock(std::size_t size, const std::string& debugName);
  // False (nothing freed) for a pointer the host did not hand out.
  bool freeBlock(const void* block);
  // Resizes keeping the content; nullptr (old block intact) for an unknown pointer.
  void* reallocateBlock(void* block, std::size_t size, const std::string& debugName);

  // ---- Plug-in record: name, options word, access references.
  SPPluginRef pluginRef() const;
  const std::string& pluginName() const { return pluginName_; }
  void setPluginName(std::string name) { pluginName_ = std::move(name); }
  std::int32_t pluginOptions() const { return pluginOptions_; }
  void setPluginOptions(std::int32_t options) { pluginOptions_ = options; }
  // Access references the plug-in holds (SP Access).
  int accessCount() const { return static_cast<int>(accessRefs_.size()); }
  SPAccessRef acquireAccess();
  bool releaseAccess(SPAccessRef access);

  // ---- Notifiers the plug-in added, by handle (index + 1).
  const std::vector<NotifierRecord>& notifiers() const { return notifiers_; }
  AINotifierHandle addNotifier(std::string name, std::string type);
  NotifierRecord* notifier(AINotifierHandle handle);
  // Sends "AI Notifier"/"AI Notify" to the plug-in for every active notifier
  // of this type, synchronously; returns the first failure.
  ASErr notify(const std::string& type, void* notifyData);

  // ---- Application contexts (AI Context): a stack of pushed handles.
  AIAppContextHandle pushContext();
  bool popContext(AIAppContextHandle context);
  std::size_t contextDepth() const { return contexts_.size(); }

  // ---- The plug-in and its messages.
  // dlopen the plug-in; the code and loader().error() tell a failure.
  ASErr loadPlugin(const std::string& path);
  // An entry point linked into this process (tests).
  void attachPlugin(QMPluginMainProc entry);
  // Closes the library (after the caller sent "Unload" or "Shutdown") and
  // forgets what the plug-in registered: notifiers, menu groups and items,
  // panels, flyout menus, annotators. The host's own state (settings,
  // screen, keys, folders, prepared answers) stays.
  void unloadPlugin();
  const PluginLoader& loader() const { return loader_; }
  // The loaded library's absolute path; empty for an attached entry point
  // unless a test set one.
  const std::string& pluginFilePath() const { return pluginFilePath_; }
  void setPluginFilePath(std::string path) { pluginFilePath_ = std::move(path); }
  // The path of the last library loaded successfully, kept after unloading
  // so that the plug-in can be loaded again for a restart.
  const std::string& lastLoadedPath() const { return lastLoadedPath_; }
  // The globals slot the host keeps for the plug-in between messages.
  void* pluginGlobals() const { return globals_; }

  // Sends caller/selector with the record kind the caller implies (notifier,
  // menu, tool, live effect, filter, action, plugin group, annotation, or the
  // plain record), per-kind fields zeroed except a tool record's modifiers,
  // which are the keys held now (ui().modifiers). Each send is one undo sequence
  // unless one is already open. kCantHappenErr when no plug-in is loaded.
  ASErr send(const char* caller, const char* selector);
  // Sends a caller-built record: its SPMessageData header is filled here.
  ASErr sendMessage(const char* caller, const char* selector, SPMessageData& message);
  template <class Message>
  ASErr sendTyped(const char* caller, const char* selector, Message& message) {
    return sendMessage(caller, selector, message.d);
  }
  // Sets USERPROFILE to the profile folder (when there is one) and sends the
  // start-up message; success marks the plug-in running.
  ASErr startup();
  // Sends the shut-down message; the plug-in is no longer running whatever
  // it answers (it has destroyed its object either way).
  ASErr shutdown();
  bool pluginRunning() const { return pluginRunning_; }
  ASErr reload() { return send(kSPAccessCaller, kSPAccessReloadSelector); }
  ASErr unload() { return send(kSPAccessCaller, kSPAccessUnloadSelector); }
  // Messages sent so far, "caller/selector", for tests and dumps.
  const std::vector<std::string>& sentMessages() const { return sent_; }
  // Forgets the messages sent so far (a long-running driver keeps memory flat).
  void clearSentMessages() { sent_.clear(); }

  // ---- Hit records handed out by the hit-test suite.
  AIHitRef storeHit(const AIToolHitData& data);
  const AIToolHitData* hit(AIHitRef ref) const;
  bool releaseHit(AIHitRef ref);
  std::size_t liveHitCount() const { return hits_.size(); }

  // ---- Arrays handed out by the matching-art suite, disposed of through AI MdMemory.
  // Returns the handle (pointer to the array's first element pointer).
  AIArtHandle** storeArtArray(std::vector<AIArtHandle> art);
  bool disposeMemory(AIMdMemoryHandle handle);
  std::size_t liveMemoryCount() const { return memory_.size(); }

 private:
  void forgetPluginRegistrations();

  struct ArtArray {
    AIArtHandle* first = nullptr;  // must stay the first member: the handle points at it
    std::vector<AIArtHandle> storage;
  };

  ASErr sendToolEvent(const char* selector, AIRealPoint artwork, std::int32_t modifiers);

  struct Press {
    AIRealPoint point{0, 0};
    std::int32_t modifiers = 0;
  };

  std::optional<Document> document_;
  // Counts documents put in place; the view handle of the current one.
  std::uintptr_t documentSerial_ = 0;
  ViewInvalidations invalidations_;
  std::optional<Press> press_;
  std::size_t hitTestCount_ = 0;
  // Index + 1 of the annotator drawing now; 0: none.
  std::uintptr_t drawing_ = 0;
  UndoHistory history_;
  int sequenceDepth_ = 0;
  // Set while the document-changed notifiers run: what they change does not
  // announce itself again.
  bool notifyingChange_ = false;
  // Set while live groups update at the end of a change.
  bool updatingGroups_ = false;
  std::optional<Document> revertPoint_;
  int redrawCount_ = 0;
  std::vector<std::string> log_;
  HostVersion version_;
  SuiteRegistry suites_;
  RandomGenerator random_;
  EffectService effects_;
  GroupService groups_;
  std::map<const void*, BlockRecord> blocks_;
  std::string pluginName_;
  std::int32_t pluginOptions_ = 0;
  std::vector<std::uintptr_t> accessRefs_;
  std::uintptr_t nextAccess_ = 1;
  std::vector<NotifierRecord> notifiers_;
  std::vector<std::uintptr_t> contexts_;
  std::uintptr_t nextContext_ = 1;
  PluginLoader loader_;
  std::string pluginFilePath_;
  std::string lastLoadedPath_;
  bool pluginRunning_ = false;
  PreferenceStore preferences_;
  UiState ui_;
  void* globals_ = nullptr;
  std::vector<std::string> sent_;
  std::map<std::uintptr_t, AIToolHitData> hits_;
  std::uintptr_t nextHit_ = 1;
  std::map<const void*, std::unique_ptr<ArtArray>> memory_;
};

// Handles the plug-in holds, encoded so that the host never dereferences a
// pointer the plug-in passes: a stale or foreign handle decodes to an id
// that names nothing.
AIArtHandle ToHandle(ArtId id);
ArtId ToArtId(AIArtHandle art);
AILayerHandle ToLayerHandle(int index);
// -1 for a handle that is not a layer handle (the caller checks the range).
int ToLayerIndex(AILayerHandle layer);

}  // namespace quillhost
