/* The host's suites: C structs of function pointers, acquired by name and
 * version through SPBasicSuite. Only the operations the plug-in calls are
 * declared; every operation returns 0 or a code and leaves its outputs
 * untouched on failure unless it says otherwise. */
#ifndef QM_HOST_INTERFACE_SUITES_H
#define QM_HOST_INTERFACE_SUITES_H

#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- SP Access: keeps the plug-in's library loaded while a reference is held. */
#define kSPAccessSuite "SP Access Suite"
#define kSPAccessSuiteVersion 3
typedef struct SPAccessSuite {
  ASErr (*AcquirePlugin)(SPPluginRef plugin, SPAccessRef* access);
  ASErr (*ReleasePlugin)(SPAccessRef access);
} SPAccessSuite;

/* ---- SP Plug-ins */
#define kSPPluginsSuite "SP Plug-ins Suite"
#define kSPPluginsSuiteVersion 6
typedef struct SPPluginsSuite {
  ASErr (*SetPluginName)(SPPluginRef plugin, const char* name);
  ASErr (*GetPluginName)(SPPluginRef plugin, const char** name);
  /* Host options of the plug-in: a bit set whose meaning is the host's. */
  ASErr (*GetPluginOptions)(SPPluginRef plugin, int32_t* options);
  ASErr (*SetPluginOptions)(SPPluginRef plugin, int32_t options);
  /* The full path (UTF-8, zero-terminated) of the plug-in's library file.
   * kBufferTooShortErr when it does not fit in size bytes with its zero;
   * kNoSuchFolderErr when the plug-in was not loaded from a file. */
  ASErr (*GetPluginFilePath)(SPPluginRef plugin, char* path, size_t size);
} SPPluginsSuite;

/* ---- SP Blocks: memory for buffers and records, each under a debug name. */
#define kSPBlocksSuite "SP Blocks Suite"
#define kSPBlocksSuiteVersion 2
typedef struct SPBlocksSuite {
  ASErr (*AllocateBlock)(size_t size, const char* debugName, void** block);
  ASErr (*FreeBlock)(void* block);
  ASErr (*ReallocateBlock)(void* block, size_t newSize, const char* debugName, void** newBlock);
} SPBlocksSuite;

/* ---- AI Notifier: handlers run synchronously inside Notify. */
#define kAINotifierSuite "AI Notifier Suite"
#define kAINotifierSuiteVersion 4
typedef struct AINotifierSuite {
  ASErr (*AddNotifier)(SPPluginRef self, const char* name, const char* type, AINotifierHandle* notifier);
  ASErr (*SetNotifierActive)(AINotifierHandle notifier, AIBoolean active);
  ASErr (*Notify)(const char* type, void* notifyData);
} AINotifierSuite;

/* ---- AI Context: brackets document access outside tool messages. */
#define kAIContextSuite "AI Context Suite"
#define kAIContextSuiteVersion 10
typedef struct AIContextSuite {
  ASErr (*PushAppContext)(SPPluginRef plugin, AIAppContextHandle* context);
  ASErr (*PopAppContext)(AIAppContextHandle context);
} AIContextSuite;

/* ---- AI User: alerts, questions to the user and the state of the keyboard
 * and screen. Texts are UTF-8. A question the user cancels is not a failure:
 * it answers success with the yes or ok flag cleared; codes mean a real host
 * error, and then the outputs are untouched. */
#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 21
typedef struct AIUserSuite {
  ASErr (*ErrorAlert)(const char* message);
  /* Writes a line to the host's debugger output. */
  ASErr (*DebugOutput)(const char* text);
  /* An information alert with one button. */
  ASErr (*MessageAlert)(const char* message);
  /* *yes = 1 for yes, 0 for no or cancel. */
  ASErr (*YesNoAlert)(const char* message, AIBoolean* yes);
  /* As YesNoAlert, with a "do not show again" box. When the user ticked it
   * in an earlier answer, the host answers that stored choice at once
   * without asking; the choice lives in the host's preferences under
   * prefKey. */
  ASErr (*YesNoAlertWithDontShowAgain)(const char* message, const char* prefKey, AIBoolean* yes);
  /* A text-entry dialog. initialText (may be null) is shown selected; the
   * user can type at most maxChars characters. On OK *ok = 1 and out holds
   * the zero-terminated text; on cancel *ok = 0 and out is untouched.
   * kBufferTooShortErr when the entered text and its zero exceed outSize. */
  ASErr (*GetInputText)(const char* title, const char* message, const char* label, const char* initialText,
                        int32_t maxChars, char* out, size_t outSize, AIBoolean* ok);
  /* A folder dialog: on OK *ok = 1 and out holds the chosen folder's path,
   * zero-terminated, without a trailing separator. Cancel and a too short
   * buffer as for GetInputText. */
  ASErr (*ChooseFolder)(const char* title, char* out, size_t outSize, AIBoolean* ok);
  /* The modifier keys held at this moment: kModifierShift, kModifierAlt,
   * kModifierCtrl or-ed together. */
  ASErr (*GetModifierKeys)(int32_t* modifiers);
  /* The size of the full screen in pixels. */
  ASErr (*GetScreenSize)(int32_t* widthPx, int32_t* heightPx);
  /* Shows the plug-in's cursor image cursorId (a resource id) over the
   * document until the next call. */
  ASErr (*SetCursor)(int32_t cursorId);
  /* A length in points as text in the ruler unit `units` (one of the codes
   * kPointsUnits ... kMetersUnits) with at most `precision` decimals and the
   * unit's suffix, whatever the process locale. kBadParameterErr for an
   * unknown unit; kBufferTooShortErr when the text and its zero exceed
   * outSize. */
  ASErr (*FormatLength)(AIReal points, int16_t units, int32_t precision, char* out, size_t outSize);
  /* Reads a length typed by a person. A number without suffix is taken in
   * `units`; a known suffix ("pt", "mm", "in" ...) overrides it. units 0
   * reads plainly: a bare number is points. *valid = 0 (and *points
   * untouched) when the text is not a length; that is not a failure. */
  ASErr (*ParseLength)(const char* text, int16_t units, AIReal* points, AIBoolean* valid);
} AIUserSuite;

/* ---- AI Art */
#define kAIArtSuite "AI Art Suite"
#define kAIArtSuiteVersion 21
typedef struct AIArtSuite {
  /* A new path has no segments. prep is the art the paint order is relative to. */
  ASErr (*NewArt)(int16_t type, int16_t paintOrder, AIArtHandle prep, AIArtHandle* newArt);
  ASErr (*DisposeArt)(AIArtHandle art);
  ASErr (*GetArtType)(AIArtHandle art, int16_t* type);
  /* *attr receives the attribute bits masked by whichAttr. */
  ASErr (*GetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t* attr);
  /* Sets the bits of whichAttr to those of attr. */
  ASErr (*SetArtUserAttr)(AIArtHandle art, int32_t whichAttr, int32_t attr);
  /* Relatives answer a null handle where there is none. */
  ASErr (*GetArtParent)(AIArtHandle art, AIArtHandle* parent);
  ASErr (*GetArtFirstChild)(AIArtHandle art, AIArtHandle* child);
  ASErr (*GetArtLastChild)(AIArtHandle art, AIArtHandle* child);
  ASErr (*GetArtSibling)(AIArtHandle art, AIArtHandle* sibling);
  ASErr (*GetArtPriorSibling)(AIArtHandle art, AIArtHandle* sibling);
  ASErr (*GetArtBounds)(AIArtHandle art, AIRealRect* bounds);
  /* The top-level group of a layer: the parent for new art. */
  ASErr (*GetFirstArtOfLayer)(AILayerHandle layer, AIArtHandle* group);
  /* Non-zero when the handle names art that exists now. */
  AIBoolean (*ValidArt)(AIArtHandle art);
  /* Moves art (with its descendants) relative to prep as NewArt places new
   * art. kBadParameterErr for a place inside art itself or its descendants
   * or inside art that holds no children. */
  ASErr (*ReorderArt)(AIArtHandle art, int16_t paintOrder, AIArtHandle prep);
  /* A copy of art and its descendants, placed relative to prep. */
  ASErr (*DuplicateArt)(AIArtHandle art, int16_t paintOrder, AIArtHandle prep, AIArtHandle* newArt);
} AIArtSuite;

/* ---- AI Path: segment indices from 0; insert shifts later segments. */
#define kAIPathSuite "AI Path Suite"
#define kAIPathSuiteVersion 12
typedef struct AIPathSuite {
  ASErr (*GetPathSegmentCount)(AIArtHandle path, int16_t* count);
  /* Grows with retracted segments at the last anchor, or cuts the tail. */
  ASErr (*SetPathSegmentCount)(AIArtHandle path, int16_t count);
  ASErr (*GetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, AIPathSegment* segments);
  ASErr (*SetPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments);
  ASErr (*InsertPathSegments)(AIArtHandle path, int16_t segNumber, int16_t count, const AIPathSegment* segments);
  ASErr (*DeletePathSegments)(AIArtHandle path, int16_t segNumber, int16_t count);
  ASErr (*GetPathClosed)(AIArtHandle path, AIBoolean* closed);
  ASErr (*SetPathClosed)(AIArtHandle path, AIBoolean closed);
  /* *selected is 1 when the anchor of segment segNumber is selected, else
   * 0. A selected path has all its anchors selected unless some were
   * selected one by one; an anchor added later is not selected. */
  ASErr (*GetPathSegmentSelected)(AIArtHandle path, int16_t segNumber, int16_t* selected);
  /* Selects or deselects one anchor; the path becomes partly selected (its
   * selected bit set while any anchor is). */
  ASErr (*SetPathSegmentSelected)(AIArtHandle path, int16_t segNumber, int16_t selected);
  /* A guide is a path drawn as a construction line: it keeps its segments
   * but is not painted as artwork. *guide is 1 for a guide, else 0. */
  ASErr (*GetPathGuide)(AIArtHandle path, AIBoolean* guide);
  ASErr (*SetPathGuide)(AIArtHandle path, AIBoolean guide);
} AIPathSuite;

/* ---- AI Path Style */
#define kAIPathStyleSuite "AI Path Style Suite"
#define kAIPathStyleSuiteVersion 14
typedef struct AIPathStyleSuite {
  ASErr (*GetPathStyle)(AIArtHandle art, AIPathStyle* style);
  ASErr (*SetPathStyle)(AIArtHandle art, const AIPathStyle* style);
} AIPathStyleSuite;

/* ---- AI Matching Art: the result array is disposed of through
 * AIMdMemorySuite.MdMemoryDisposeHandle((AIMdMemoryHandle)matches). */
#define kAIMatchingArtSuite "AI Matching Art Suite"
#define kAIMatchingArtSuiteVersion 7
typedef struct AIMatchingArtSuite {
  ASErr (*GetSelectedArt)(AIArtHandle*** matches, int32_t* numMatches);
  ASErr (*GetMatchingArt)(const AIMatchingArtQuery* queries, int16_t numQueries, AIArtHandle*** matches, int32_t* numMatches);
} AIMatchingArtSuite;

#define kAIMdMemorySuite "AI MdMemory Suite"
#define kAIMdMemorySuiteVersion 3
typedef struct AIMdMemorySuite {
  ASErr (*MdMemoryDisposeHandle)(AIMdMemoryHandle handle);
} AIMdMemorySuite;

/* ---- AI Transform Art */
#define kAITransformArtSuite "AI Transform Art Suite"
#define kAITransformArtSuiteVersion 3
enum { kTransformObjects = 1, kTransformFillGradients = 2, kTransformFillPatterns = 4, kTransformStrokePatterns = 8 };
typedef struct AITransformArtSuite {
  /* lineScale multiplies stroke widths; flags are the transform options. */
  ASErr (*TransformArt)(AIArtHandle art, const AIRealMatrix* matrix, AIReal lineScale, int32_t flags);
} AITransformArtSuite;

/* ---- AI Real Math: plain double arithmetic. */
#define kAIRealMathSuite "AI Real Math Suite"
#define kAIRealMathSuiteVersion 5
typedef struct AIRealMathSuite {
  AIReal (*AIRealPointAngle)(const AIRealPoint* from, const AIRealPoint* to);
  AIReal (*AIRealPointLength)(const AIRealPoint* a, const AIRealPoint* b);
  void (*AIRealPointLengthAngle)(AIReal length, AIReal angle, AIRealPoint* result);
  AIBoolean (*AIRealPointEqual)(const AIRealPoint* a, const AIRealPoint* b);
  AIReal (*AIRealSin)(AIReal a);
  AIReal (*AIRealCos)(AIReal a);
  void (*AIRealMatrixSetIdentity)(AIRealMatrix* m);
  void (*AIRealMatrixSetTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
  void (*AIRealMatrixSetScale)(AIRealMatrix* m, AIReal sx, AIReal sy);
  void (*AIRealMatrixSetRotate)(AIRealMatrix* m, AIReal angle);
  /* m = m followed by the named change. */
  void (*AIRealMatrixConcatTranslate)(AIRealMatrix* m, AIReal tx, AIReal ty);
  void (*AIRealMatrixConcatScale)(AIRealMatrix* m, AIReal sx, AIReal sy);
  void (*AIRealMatrixConcatRotate)(AIRealMatrix* m, AIReal angle);
  void (*AIRealMatrixXformPoint)(const AIRealMatrix* m, const AIRealPoint* p, AIRealPoint* result);
} AIRealMathSuite;

/* ---- AI Random: one seeded generator per host. The same seed gives the
 * same sequence on every machine, so a seeded effect draws the same art
 * wherever the document is opened. */
#define kAIRandomSuite "AI Random Suite"
#define kAIRandomSuiteVersion 5
typedef struct AIRandomSuite {
  AIReal (*FloatRnd)(void);          /* uniform in [0, 1) */
  void (*SetRndSeed)(int32_t seed);
  int32_t (*GetRndSeed)(void);
} AIRandomSuite;

/* ---- AI Undo */
#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 11
typedef struct AIUndoSuite {
  /* Reverts the document to its state at the start of the current message
   * sequence; may be called any number of times. */
  ASErr (*UndoChanges)(void);
  ASErr (*SetUndoTextUS)(const char* undoText, const char* redoText);
  /* 1: the current change makes no undo step of its own but joins the next
   * change that does (a slider being dragged); 0: it closes a step that
   * also holds the changes joined so far. */
  ASErr (*SetSilent)(AIBoolean silent);
} AIUndoSuite;

/* ---- AI Layer */
#define kAILayerSuite "AI Layer Suite"
#define kAILayerSuiteVersion 13
typedef struct AILayerSuite {
  ASErr (*GetCurrentLayer)(AILayerHandle* layer);
  ASErr (*CountLayers)(int32_t* count);
  ASErr (*GetNthLayer)(int32_t n, AILayerHandle* layer);
} AILayerSuite;

/* ---- AI Document */
#define kAIDocumentSuite "AI Document Suite"
#define kAIDocumentSuiteVersion 20
typedef struct AIDocumentSuite {
  ASErr (*RedrawDocument)(void);
  ASErr (*GetDocumentRulerUnits)(int16_t* units);
} AIDocumentSuite;

/* ---- AI Document View: the window showing the current document. View
 * coordinates are pixels from the view's top-left corner, y downwards. A
 * null view is the current one. */
#define kAIDocumentViewSuite "AI Document View Suite"
#define kAIDocumentViewSuiteVersion 15
typedef struct AIDocumentViewSuite {
  ASErr (*ArtworkPointToViewPoint)(AIDocumentViewHandle view, const AIRealPoint* artworkPoint, AIRealPoint* viewPoint);
  ASErr (*ViewPointToArtworkPoint)(AIDocumentViewHandle view, const AIRealPoint* viewPoint, AIRealPoint* artworkPoint);
  /* Asks for the view rectangle to be drawn again (annotations included). */
  ASErr (*InvalidateRect)(AIDocumentViewHandle view, const AIRealRect* viewRect);
  /* The view's style bits: 1 outline, 2 preview (kOutlineView ...). Set
   * changes the bits in mask to those of style. */
  ASErr (*GetDocumentViewStyle)(AIDocumentViewHandle view, int16_t* style);
  ASErr (*SetDocumentViewStyle)(AIDocumentViewHandle view, int16_t style, int16_t mask);
  ASErr (*IsArtEdgesShown)(AIDocumentViewHandle view, AIBoolean* shown);
  ASErr (*SetShowArtEdges)(AIDocumentViewHandle view, AIBoolean show);
  /* Whether guides are drawn. */
  ASErr (*GetShowGuides)(AIDocumentViewHandle view, AIBoolean* shown);
  ASErr (*SetShowGuides)(AIDocumentViewHandle view, AIBoolean show);
} AIDocumentViewSuite;

/* ---- AI Hit Test */
#define kAIHitTestSuite "AI Hit Test Suite"
#define kAIHitTestSuiteVersion 7
typedef struct AIHitTestSuite {
  /* art may be null for the whole document. The hit is released with
   * ReleaseHit. */
  ASErr (*HitTest)(AIArtHandle art, const AIRealPoint* point, AIReal tolerance, int32_t request, AIHitRef* hit);
  ASErr (*GetHitData)(AIHitRef hit, AIToolHitData* data);
  ASErr (*ReleaseHit)(AIHitRef hit);
} AIHitTestSuite;

/* ---- AI Expand (optional) */
#define kAIExpandSuite "AI Expand Suite"
#define kAIExpandSuiteVersion 4
enum { kExpandFill = 2, kExpandStroke = 4 };
typedef struct AIExpandSuite {
  /* Replaces art's painted parts by filled outlines, in place in the paint order. */
  ASErr (*Expand)(AIArtHandle art, int32_t flags, int32_t steps);
} AIExpandSuite;

/* ---- AI Command (optional): runs one of the host's own menu commands by
 * its name, on the current selection, as if the user had chosen it.
 * "expandStyle": each selected art with live effects becomes its result as
 * plain art. kBadParameterErr for a name the host does not know. */
#define kAICommandSuite "AI Command Suite"
#define kAICommandSuiteVersion 1
typedef struct AICommandSuite {
  ASErr (*RunCommand)(const char* commandName);
} AICommandSuite;

/* ---- AI Paint Style (optional): where a path's stroke lies. A compound
 * path answers for its first member and sets every member. Alignments
 * other than the three answer kBadParameterErr; art other than paths and
 * compound paths kWrongArtTypeErr. */
#define kAIPaintStyleSuite "AI Paint Style Suite"
#define kAIPaintStyleSuiteVersion 10
enum { kStrokeCentered = 0, kStrokeInside = 1, kStrokeOutside = 2 };
typedef struct AIPaintStyleSuite {
  ASErr (*GetStrokeAlignment)(AIArtHandle art, int32_t* alignment);
  ASErr (*SetStrokeAlignment)(AIArtHandle art, int32_t alignment);
} AIPaintStyleSuite;

/* ---- AI Art Converter (optional): stroked art to filled outlines.
 * Results keep the input's curves; outlines of strokes are exact where they
 * follow an input path and within 0.01 pt elsewhere. */
#define kAIArtConverterSuite "AI Art Converter Suite"
#define kAIArtConverterSuiteVersion 3
typedef struct AIArtConverterSuite {
  /* Makes art plain paths. Paths, compound paths and groups are already;
   * they stay as they are (the handle is unchanged). */
  ASErr (*ConvertToPaths)(AIArtHandle* art);
  /* Adds the outline of art's stroke (a path, compound path or a group of
   * them; a filled art's outline holds its fill too) as new art placed by
   * paintOrder relative to prep; art stays. flags are reserved (0 or 1).
   * *result is the new art, a path or compound path. kBadParameterErr when
   * nothing is stroked, for a zero-width stroke and for bad coordinates. */
  ASErr (*OutlineStroke)(AIArtHandle art, int16_t paintOrder, AIArtHandle prep, int32_t flags, AIArtHandle* result);
  /* Expands art (or every path and compound path in a group) in place:
   * flags 1 as kExpandFill | kExpandStroke. */
  ASErr (*ExpandInPlace)(AIArtHandle art, int32_t flags);
} AIArtConverterSuite;

/* ---- AI Art Style: its thirty-sixth operation outlines a stroke as the
 * art converter's OutlineStroke does, placed just above art. The others are
 * not offered by this host (kNotImplementedErr). */
#define kAIArtStyleSuite "AI Art Style Suite"
#define kAIArtStyleSuiteVersion 8
typedef struct AIArtStyleSuite {
  ASErr (*Reserved[35])(void);
  ASErr (*OutlineStroke)(AIArtHandle art, AIArtHandle* result);
} AIArtStyleSuite;

/* ---- AI Pathfinder (optional). The operands are the paths and compound
 * paths in the listed art (groups entered), each read with its own fill
 * rule, in paint order. Results take the operands' places; a listed group
 * the operation empties is disposed of. kNothingLeftErr ('!out') when no
 * art is left. The option values must be finite; none of them changes the
 * exact results this host makes. */
#define kAIPathfinderSuite "AI Pathfinder Suite"
#define kAIPathfinderSuiteVersion 7
typedef struct AIPathfinderOptions {
  AIReal values[7]; /* precision, trap and mix settings */
  AIBoolean removeRedundantPoints;
  AIBoolean extractUnpaintedArtwork;
  int32_t flags;
} AIPathfinderOptions;
typedef struct AIPathfinderData {
  AIPathfinderOptions options;
  AIArtHandle* art;
  int32_t artCount;
} AIPathfinderData;
typedef struct AIPathfinderSuite {
  /* One art of every area, in the frontmost operand's style and place. */
  ASErr (*Unite)(AIPathfinderData* data);
  /* Every operand behind the frontmost cut to it; the frontmost goes. */
  ASErr (*Crop)(AIPathfinderData* data);
  /* The backmost operand less every operand in front of it. */
  ASErr (*MinusFront)(AIPathfinderData* data);
} AIPathfinderSuite;

/* ---- AI Action Manager: the host's menu commands played as actions with a
 * block of parameter values. The host plays "ai_plugin_offset", the offset
 * path command: 'ofst' (a unit real in points, unit '#Pxl'; negative
 * insets), 'jntp' (enumerated: 0 round, 1 bevel, 2 miter) and 'mitr' (a
 * real, at least 1; 4 when missing). It adds the offset of each selected
 * path and compound path above it and leaves the offsets selected; one
 * undo step with the message that plays it. Other events answer
 * kBadParameterErr; a block without 'ofst', or with values out of range,
 * kBadParameterErr with the document unchanged. */
#define kAIActionManagerSuite "AI Action Manager Suite"
#define kAIActionManagerSuiteVersion 5
typedef struct _AIActionParamValue* AIActionParamValueRef;
typedef struct _AIActionParamType* AIActionParamTypeRef;
typedef uint32_t ActionParamKeyID;
typedef uint32_t ActionParamUnitID;
enum { kDialogOn = 0, kDialogOff = 3 };
typedef struct AIActionManagerSuite {
  ASErr (*NewActionParamValue)(AIActionParamValueRef* param);
  ASErr (*DeleteActionParamValue)(AIActionParamValueRef param);
  ASErr (*SetUnitReal)(AIActionParamValueRef param, ActionParamKeyID key, ActionParamUnitID unit, AIReal value);
  ASErr (*SetReal)(AIActionParamValueRef param, ActionParamKeyID key, AIReal value);
  ASErr (*SetEnumerated)(AIActionParamValueRef param, ActionParamKeyID key, const char* name, int32_t value);
  ASErr (*PlayActionEvent)(const char* eventName, int32_t dialogStatus, AIActionParamValueRef parameters);
  /* Recording and the plug-in's own actions. A registered action is played
   * by sending "Action Manager" / "Do Action" with its user data. */
  ASErr (*InRecordMode)(AIBoolean* recording);
  ASErr (*NewActionParamType)(AIActionParamTypeRef* type);
  ASErr (*DeleteActionParamType)(AIActionParamTypeRef type);
  /* typeID: 'bool', 'real', 'long', 'enum', 'UntF' (a unit real). */
  ASErr (*SetTypeKey)(AIActionParamTypeRef type, ActionParamKeyID key, const char* name, uint32_t typeID,
                      AIBoolean showInPalette);
  /* userData is copied (userDataSize bytes) and sent back with every play. */
  ASErr (*RegisterActionEvent)(const char* eventName, const char* localizedName, int32_t version, int32_t flag,
                               AIActionParamTypeRef type, SPPluginRef plugin, const void* userData,
                               size_t userDataSize);
  ASErr (*RecordActionEvent)(const char* eventName, int32_t dialogStatus, AIActionParamValueRef parameters);
  ASErr (*SetBoolean)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean value);
  ASErr (*SetInteger)(AIActionParamValueRef param, ActionParamKeyID key, int32_t value);
  /* kNoSuchKeyErr without a value under key, kEntryKindErr for a value of
   * another kind; the outputs stay untouched. */
  ASErr (*GetBoolean)(AIActionParamValueRef param, ActionParamKeyID key, AIBoolean* value);
  ASErr (*GetInteger)(AIActionParamValueRef param, ActionParamKeyID key, int32_t* value);
  ASErr (*GetReal)(AIActionParamValueRef param, ActionParamKeyID key, AIReal* value);
  ASErr (*GetUnitReal)(AIActionParamValueRef param, ActionParamKeyID key, ActionParamUnitID* unit, AIReal* value);
} AIActionManagerSuite;

/* ---- AI Real Bezier: measures of one cubic segment, in points. */
#define kAIRealBezierSuite "AI Real Bezier Suite"
#define kAIRealBezierSuiteVersion 4
typedef struct AIRealBezier {
  AIRealPoint p0, p1, p2, p3;
} AIRealBezier;
typedef struct AIRealBezierSuite {
  ASErr (*Set)(AIRealBezier* b, const AIRealPoint* p0, const AIRealPoint* p1, const AIRealPoint* p2,
               const AIRealPoint* p3);
  /* Arc length; flatness 0.001 gives better than 1e-9 relative. */
  ASErr (*Length)(const AIRealBezier* b, AIReal flatness, AIReal* length);
  /* The parameter at an arc length from the start, within tolerance (a
   * length). */
  ASErr (*TAtLength)(const AIRealBezier* b, AIReal length, AIReal tolerance, AIReal* t);
  /* The pieces either side of t in [0, 1]; either output may be null. */
  ASErr (*Divide)(const AIRealBezier* b, AIReal t, AIRealBezier* first, AIRealBezier* second);
  /* Unit directions at the start and the end. */
  ASErr (*Tangents)(const AIRealBezier* b, AIRealPoint* start, AIRealPoint* end);
} AIRealBezierSuite;

/* ---- AI Preference: the host's persistent settings, one value per key.
 * A key is (prefix, suffix); a null prefix is the empty prefix. Strings are
 * UTF-8. A getter finding no value answers kNoSuchPreferenceErr, a value of
 * another kind kPreferenceKindErr; both leave the output untouched. A put
 * replaces whatever value the key held. */
#define kAIPreferenceSuite "AI Preference Suite"
#define kAIPreferenceSuiteVersion 7
typedef struct AIPreferenceSuite {
  ASErr (*GetIntegerPreference)(const char* prefix, const char* suffix, int32_t* value);
  ASErr (*PutIntegerPreference)(const char* prefix, const char* suffix, int32_t value);
  ASErr (*GetRealPreference)(const char* prefix, const char* suffix, AIReal* value);
  /* kBadParameterErr for a value that is not finite. */
  ASErr (*PutRealPreference)(const char* prefix, const char* suffix, AIReal value);
  ASErr (*GetBooleanPreference)(const char* prefix, const char* suffix, AIBoolean* value);
  ASErr (*PutBooleanPreference)(const char* prefix, const char* suffix, AIBoolean value);
  /* Zero-terminated into value; kBufferTooShortErr (value untouched) when
   * the string and its zero exceed size. */
  ASErr (*GetStringPreference)(const char* prefix, const char* suffix, char* value, size_t size);
  ASErr (*PutStringPreference)(const char* prefix, const char* suffix, const char* value);
  ASErr (*GetPointPreference)(const char* prefix, const char* suffix, AIPoint* value);
  ASErr (*PutPointPreference)(const char* prefix, const char* suffix, const AIPoint* value);
} AIPreferenceSuite;

/* ---- AI Menu: groups of items in the host's menus. Group names are unique:
 * adding a group whose name exists answers that group (with the new
 * options). Item names need not be unique; the host sends "AI Menu" /
 * "AI Go" with the item's handle when the user chooses it, and "AI Menu" /
 * "AI Update" for the plug-in's items before it shows their menu. The
 * meaning of the option bits is the host's. Unknown handles and groups
 * answer kBadParameterErr. */
#define kAIMenuSuite "AI Menu Suite"
#define kAIMenuSuiteVersion 11
typedef struct AIMenuSuite {
  /* A group placed after the existing group nearGroupName. */
  ASErr (*AddMenuGroup)(const char* name, int32_t options, const char* nearGroupName, AIMenuGroup* group);
  /* A group shown as the submenu of parentItem. */
  ASErr (*AddMenuGroupAsSubMenu)(const char* name, int32_t options, AIMenuItemHandle parentItem, AIMenuGroup* group);
  /* An item at the end of group; name is internal, text is what the user
   * sees ("-" with a separator option for a separator line). */
  ASErr (*AddMenuItem)(SPPluginRef plugin, const char* name, AIMenuGroup group, const char* text, int32_t options,
                       AIMenuItemHandle* item);
  ASErr (*CheckItem)(AIMenuItemHandle item, AIBoolean checked);
  ASErr (*EnableItem)(AIMenuItemHandle item, AIBoolean enabled);
  ASErr (*IsItemChecked)(AIMenuItemHandle item, AIBoolean* checked);
  /* The internal name; valid while the item exists. */
  ASErr (*GetItemName)(AIMenuItemHandle item, const char** name);
  /* The host enables the item by itself when criteria hold (1: a path is
   * selected). */
  ASErr (*UpdateMenuItemAutomatically)(AIMenuItemHandle item, int32_t criteria);
} AIMenuSuite;

/* ---- AI Panel Flyout Menu: the menu behind a panel's menu button. Items
 * are known by the plug-in's ids, unique in one menu. Unknown menus and ids
 * answer kBadParameterErr, as does an id given twice. */
#define kAIPanelFlyoutMenuSuite "AI Panel Flyout Menu Suite"
#define kAIPanelFlyoutMenuSuiteVersion 2
typedef struct AIPanelFlyoutMenuSuite {
  ASErr (*Create)(AIPanelFlyoutMenuRef* menu);
  /* A panel that shows the menu loses it (its menu button does nothing). */
  ASErr (*Destroy)(AIPanelFlyoutMenuRef menu);
  ASErr (*AppendItem)(AIPanelFlyoutMenuRef menu, uint32_t itemId, const char* text);
  ASErr (*AppendSeparator)(AIPanelFlyoutMenuRef menu, uint32_t separatorId);
  ASErr (*InsertItem)(AIPanelFlyoutMenuRef menu, uint32_t beforeId, uint32_t itemId, const char* text);
  ASErr (*RemoveItem)(AIPanelFlyoutMenuRef menu, uint32_t itemId);
  ASErr (*EnableItem)(AIPanelFlyoutMenuRef menu, uint32_t itemId, AIBoolean enabled);
  /* Items and separators. */
  ASErr (*GetItemCount)(AIPanelFlyoutMenuRef menu, uint32_t* count);
} AIPanelFlyoutMenuSuite;

/* ---- AI Panel: host windows that hold a plug-in's view. Sizes are in
 * panel units; the panel's platform window measures size * scale pixels,
 * where the scale is the host's (the plug-in derives it from GetSize and
 * GetWindowRect). Positions are screen pixels. A new panel is hidden at
 * (0, 0) with its minimum size. The handlers are called synchronously on
 * the user-interface thread when the user acts on the panel. Unknown
 * panels answer kBadParameterErr. */
#define kAIPanelSuite "AI Panel Suite"
#define kAIPanelSuiteVersion 4
typedef void (*AIPanelFlyoutMenuProc)(AIPanelRef panel, uint32_t itemId);
/* After the user resized the panel; GetSize tells the new size. */
typedef void (*AIPanelSizeChangedProc)(AIPanelRef panel);
/* After the user showed or closed the panel. */
typedef void (*AIPanelVisibilityChangedProc)(AIPanelRef panel, AIBoolean shown);
typedef struct AIPanelSuite {
  /* identifier is unique among live panels (kBadParameterErr otherwise);
   * flyoutMenu may be null. */
  ASErr (*Create)(SPPluginRef plugin, const char* identifier, const char* title, int32_t stateCount, int32_t minWidth,
                  int32_t minHeight, AIPanelFlyoutMenuRef flyoutMenu, AIPanelRef* panel);
  ASErr (*Destroy)(AIPanelRef panel);
  ASErr (*Show)(AIPanelRef panel, AIBoolean show);
  ASErr (*IsShown)(AIPanelRef panel, AIBoolean* shown);
  ASErr (*SetTitle)(AIPanelRef panel, const char* title);
  /* Each size is width (h) by height (v) in panel units; min <= preferred
   * <= max in both directions, else kBadParameterErr. The panel takes the
   * preferred size. */
  ASErr (*SetSizes)(AIPanelRef panel, const AIPoint* minSize, const AIPoint* preferredSize, const AIPoint* maxSize);
  /* The current size in panel units. */
  ASErr (*GetSize)(AIPanelRef panel, AIPoint* size);
  /* Puts the window's top-left corner at topLeft (screen pixels); a place
   * off the screen is allowed. */
  ASErr (*Move)(AIPanelRef panel, const AIPoint* topLeft);
  /* The platform window's rectangle in screen pixels. */
  ASErr (*GetWindowRect)(AIPanelRef panel, AIRect* rect);
  /* Resource ids of the icons the collapsed panel shows on light and dark
   * user-interface themes. */
  ASErr (*SetIcons)(AIPanelRef panel, int32_t lightIconId, int32_t darkIconId);
  /* A null handler removes it. */
  ASErr (*SetFlyoutMenuHandler)(AIPanelRef panel, AIPanelFlyoutMenuProc handler);
  ASErr (*SetSizeChangedHandler)(AIPanelRef panel, AIPanelSizeChangedProc handler);
  ASErr (*SetVisibilityChangedHandler)(AIPanelRef panel, AIPanelVisibilityChangedProc handler);
  /* The inactive mark greys the panel's content while no tool of the plug-in
   * is selected; the view stays attached. */
  ASErr (*SetInactive)(AIPanelRef panel, AIBoolean inactive);
} AIPanelSuite;

/* ---- AI Folders */
#define kAIFoldersSuite "AI Folders Suite"
#define kAIFoldersSuiteVersion 5
/* The host's own settings folder, where earlier versions of plug-ins may
 * have kept their settings. */
enum { kAIHostSettingsFolderKind = 16 };
typedef struct AIFoldersSuite {
  /* The folder's path, UTF-8, zero-terminated, without a trailing separator.
   * kNoSuchFolderErr for a kind the host does not know or has no folder for;
   * kBufferTooShortErr when it does not fit. */
  ASErr (*FindFolder)(int32_t kind, char* path, size_t size);
} AIFoldersSuite;

/* ---- AI Runtime: the host application's version. */
#define kAIRuntimeSuite "AI Runtime Suite"
#define kAIRuntimeSuiteVersion 14
typedef struct AIRuntimeSuite {
  ASErr (*GetAppMajorVersion)(int32_t* major);
  ASErr (*GetAppMinorVersion)(int32_t* minor);
  ASErr (*GetAppRevisionVersion)(int32_t* revision);
} AIRuntimeSuite;

/* ---- AI Character Encoding */
#define kAICharacterEncodingSuite "AI Character Encoding Suite"
#define kAICharacterEncodingSuiteVersion 5
/* The platform's multi-byte encoding and UTF-8. */
enum { kAIPlatformCharacterEncoding = 1, kAIUTF8CharacterEncoding = 17 };
typedef struct AICharacterEncodingSuite {
  /* Converts srcBytes bytes (no terminator needed, none written); *written
   * is the number of bytes put into dst. When dst is too short the answer
   * is kBufferTooShortErr with as many whole characters as fit written.
   * Unknown encodings and text that is not valid in srcEncoding answer
   * kBadParameterErr with nothing written. */
  ASErr (*ConvertBuffer)(const void* src, size_t srcBytes, int32_t srcEncoding, void* dst, size_t dstSize,
                         int32_t dstEncoding, size_t* written);
} AICharacterEncodingSuite;

/* ---- AI Annotator: a plug-in's annotator is sent "AI Annotation" messages
 * while it is active. A new annotator is active. */
#define kAIAnnotatorSuite "AI Annotator Suite"
#define kAIAnnotatorSuiteVersion 6
typedef struct AIAnnotatorSuite {
  ASErr (*AddAnnotator)(SPPluginRef plugin, const char* name, AIAnnotatorHandle* annotator);
  ASErr (*SetAnnotatorActive)(AIAnnotatorHandle annotator, AIBoolean active);
} AIAnnotatorSuite;

/* ---- AI Annotator Drawer: drawing during "AI Annotation" / "AI Draw", in
 * view coordinates, with the drawer the message carries. */
#define kAIAnnotatorDrawerSuite "AI Annotator Drawer Suite"
#define kAIAnnotatorDrawerSuiteVersion 8
typedef struct AIAnnotatorDrawerSuite {
  ASErr (*SetColor)(AIAnnotatorDrawer drawer, const AIRGBColor* color);
  ASErr (*FillRect)(AIAnnotatorDrawer drawer, const AIRealRect* rect);
  /* Text whose top-left corner is at topLeft. */
  ASErr (*DrawText)(AIAnnotatorDrawer drawer, const char* text, const AIRealPoint* topLeft);
  /* The rectangle DrawText would cover. */
  ASErr (*GetTextBounds)(AIAnnotatorDrawer drawer, const char* text, const AIRealPoint* topLeft, AIRealRect* bounds);
} AIAnnotatorDrawerSuite;

/* ---- AI Tool: the plug-in's tools in the host's tool palette. Each tool
 * has a number, unique while the host runs, by which a later tool names the
 * tool whose group and whose set it joins (kNoTool: none). The host sends
 * "AI Tool" messages carrying the tool's handle. Unknown tools, names and
 * numbers answer kBadParameterErr. */
#define kAIToolSuite "AI Tool Suite"
#define kAIToolSuiteVersion 19
#define kNoTool (-2)
typedef struct AIToolSuite {
  /* name must be unique among the tools; title and tooltip are what the user
   * sees; the icons are resource ids. */
  ASErr (*AddTool)(SPPluginRef plugin, const char* name, const char* title, const char* tooltip, int32_t iconLight,
                   int32_t iconDark, int32_t options, int16_t groupToolNumber, int16_t setToolNumber,
                   AIToolHandle* tool);
  ASErr (*GetToolNumberFromName)(const char* name, int16_t* number);
  /* Valid until the next AddTool. */
  ASErr (*GetToolName)(AIToolHandle tool, const char** name);
} AIToolSuite;

/* ---- TGL View: a plug-in's view shown in a panel, made visible to the
 * host. A separate suite rather than new entries in the AI Panel Suite:
 * that table keeps the shape other hosts hand out, and a host without views
 * simply lacks this one, which the plug-in then does without.
 *
 * The plug-in attaches a table of callbacks and a context pointer to one of
 * its panels; the host calls them, synchronously on the user-interface
 * thread, to read the view's state and to act on it as a person would. The
 * table must stay valid until Detach (or until the panel is destroyed,
 * which detaches it). Text is UTF-8. */
#define kTGLViewSuite "TGL View Suite"
#define kTGLViewSuiteVersion 1
/* What a person does to one control. */
enum {
  kTGLViewType = 1,   /* replace the edit's text by text and leave the field */
  kTGLViewLeave = 2,  /* move the focus out of the view: the edit being edited commits */
  kTGLViewSpin = 3,   /* click the up (value > 0) or down (value < 0) arrow of a spin */
  kTGLViewClick = 4,  /* click a button, check box or radio button */
  kTGLViewCheck = 5,  /* set a check box or radio button to value (1 on, 0 off) */
  kTGLViewChoose = 6, /* choose item value of a list or combo */
  kTGLViewKey = 7     /* press key text ("enter", "escape", "tab", "up" ...) for the focused control,
                       * value the modifier keys held (kModifierShift, kModifierAlt, kModifierCtrl) */
};
typedef struct TGLViewAction {
  int32_t kind;      /* kTGLViewType ... */
  int32_t controlId; /* ignored for kTGLViewLeave and kTGLViewKey */
  int32_t value;
  const char* text;  /* kTGLViewType and kTGLViewKey; may be null otherwise */
} TGLViewAction;
typedef struct TGLViewCallbacks {
  /* The view's state as JSON (zero-terminated). *needed is the length with
   * the terminator; kBufferTooShortErr when size is smaller, with nothing
   * promised in out. */
  ASErr (*Describe)(void* context, char* out, size_t size, size_t* needed);
  /* One action. An unknown control answers kTGLViewUnknownControlErr, a
   * disabled or hidden one kTGLViewDisabledControlErr, a control of the
   * wrong kind, an unknown key or an index out of range kBadParameterErr;
   * in each case the view does not change. */
  ASErr (*Act)(void* context, const TGLViewAction* action);
  /* Modal dialogs only (may be null for panel views): *ended = 1 once the
   * dialog has closed itself (OK, cancel). */
  ASErr (*Ended)(void* context, AIBoolean* ended);
} TGLViewCallbacks;
typedef struct TGLViewSuite {
  /* Replaces any view attached before. Unknown panels or a null table:
   * kBadParameterErr. */
  ASErr (*Attach)(AIPanelRef panel, const TGLViewCallbacks* callbacks, void* context);
  /* A panel without a view answers 0; an unknown one kBadParameterErr. */
  ASErr (*Detach)(AIPanelRef panel);
  /* Shows a modal dialog and returns once callbacks->Ended says it has
   * closed. The person's actions come from the host (a script queues them
   * before the command that opens the dialog). kTGLViewNoAnswerErr when the
   * host runs out of actions before the dialog ends: the plug-in then
   * treats the dialog as cancelled. */
  ASErr (*RunModal)(const char* dialogName, const TGLViewCallbacks* callbacks, void* context);
} TGLViewSuite;

/* A suite the plug-in acquires but whose operations no code calls yet:
 * hosts hand out a table of this shape. */
typedef struct QMPlaceholderSuite {
  ASErr (*NotImplemented)(void);
} QMPlaceholderSuite;

#ifdef __cplusplus
}
#endif

#endif
