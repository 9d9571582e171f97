/* Pattern swatches and the pattern editing mode, the document's set-up
 * rectangles, and the alert that can be turned off.
 * Rectangles are in artwork coordinates (points, y up, top the largest y).
 * Only the operations the plug-in calls are declared. */
#ifndef QM_HOST_INTERFACE_PATTERN_SUITES_H
#define QM_HOST_INTERFACE_PATTERN_SUITES_H

#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

typedef struct QMOpaquePattern* AIPatternHandle;

/* ---- AI Pattern: the document's pattern swatches. A pattern's art is a copy
 * the host keeps with the swatch; the art given stays where it was. */
#define kAIPatternSuite "AI Pattern Suite"
#define kAIPatternSuiteVersion 10
typedef struct AIPatternSuite {
  /* A new swatch without art. kNoDocumentErr without a document. */
  ASErr (*NewPattern)(AIPatternHandle* pattern);
  /* Copies `art` and everything inside it as the pattern's art, replacing
   * what it had. kBadParameterErr for an unknown pattern, kBadArtErr for
   * art that does not exist; the pattern then keeps its art. */
  ASErr (*SetPatternArt)(AIPatternHandle pattern, AIArtHandle art);
  ASErr (*CountPatterns)(int32_t* count);
  ASErr (*GetNthPattern)(int32_t n, AIPatternHandle* pattern);
  /* The bounds of the pattern's art; kBadParameterErr for an unknown
   * pattern or one without art. */
  ASErr (*GetPatternArtBounds)(AIPatternHandle pattern, AIRealRect* bounds);
  /* Enters the host's pattern editing mode for `pattern`.
   * kBadParameterErr for an unknown pattern; kCantHappenErr while another
   * pattern is being edited (that one stays in the mode). */
  ASErr (*EditPattern)(AIPatternHandle pattern);
  /* *editing = 1 while the pattern editing mode runs. */
  ASErr (*IsEditingPattern)(AIBoolean* editing);
} AIPatternSuite;

/* ---- AI Document Setup: the rectangles a drawing is laid out on. Every
 * call answers kNoDocumentErr without a document and leaves its output
 * untouched. */
#define kAIDocumentSetupSuite "AI Document Setup Suite"
#define kAIDocumentSetupSuiteVersion 1
typedef struct AIDocumentSetupSuite {
  /* What the view shows of the artwork. A null view is the current one;
   * kBadParameterErr for a view that is not the current one. */
  ASErr (*GetViewBounds)(AIDocumentViewHandle view, AIRealRect* bounds);
  ASErr (*GetArtboard)(AIRealRect* artboard);
  /* Page 1. */
  ASErr (*GetPage)(AIRealRect* page);
  /* The part of page 1 a printer can mark. */
  ASErr (*GetPrintableArea)(AIRealRect* area);
} AIDocumentSetupSuite;

/* ---- AI Hint Alert: an information alert with a "do not show again" box.
 * Once the user ticked it, the host shows nothing for that prefKey again
 * (the choice lives in the host's preferences). */
#define kAIHintAlertSuite "AI Hint Alert Suite"
#define kAIHintAlertSuiteVersion 1
typedef struct AIHintAlertSuite {
  ASErr (*MessageAlertWithDontShowAgain)(const char* message, const char* prefKey);
} AIHintAlertSuite;

#ifdef __cplusplus
}
#endif

#endif
