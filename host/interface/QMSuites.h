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

/* ---- AI User: alerts (UTF-8 texts). */
#define kAIUserSuite "AI User Suite"
#define kAIUserSuiteVersion 21
typedef struct AIUserSuite {
  ASErr (*ErrorAlert)(const char* message);
  /* Writes a line to the host's debugger output. */
  ASErr (*DebugOutput)(const char* text);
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
  ASErr (*GetMatchingArt)(const AIMatchingArtSpec* specs, int16_t numSpecs, AIArtHandle*** matches, int32_t* numMatches);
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

/* ---- AI Undo */
#define kAIUndoSuite "AI Undo Suite"
#define kAIUndoSuiteVersion 11
typedef struct AIUndoSuite {
  /* Reverts the document to its state at the start of the current message
   * sequence; may be called any number of times. */
  ASErr (*UndoChanges)(void);
  ASErr (*SetUndoTextUS)(const char* undoText, const char* redoText);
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

/* A suite the plug-in acquires but whose operations no code calls yet:
 * hosts hand out a table of this shape. */
typedef struct QMPlaceholderSuite {
  ASErr (*NotImplemented)(void);
} QMPlaceholderSuite;

#ifdef __cplusplus
}
#endif

#endif
