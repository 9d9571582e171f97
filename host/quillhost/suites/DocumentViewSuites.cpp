// The document view and the annotator drawer: mapping between artwork and
// view coordinates, invalidation, and recording what annotators draw.
#include <cmath>
#include <string>

#include "QMCodes.h"
#include "core/Annotation.h"
#include "core/DocumentView.h"
#include "suites/SuiteSupport.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

// All four edges must be finite. NaN or infinity in any one of them makes callers reject the
// rectangle.
bool Finite(const AIRealRect& r) {
  return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) && std::isfinite(r.bottom);
}

// The current document for a view handle; err says why there is none.
const Document* ViewDocument(AIDocumentViewHandle view, ASErr& err) {
  Host* host = Host::Current();
  const Document* doc = host ? host->document() : nullptr;
  // The checks run in order: no host gives kCantHappenErr, no open document gives kNoDocumentErr,
  // and a view other than the current one gives kBadParameterErr.
  err = !host                        ? qm::kCantHappenErr
        : !doc                       ? qm::kNoDocumentErr
        : !host->isCurrentView(view) ? qm::kBadParameterErr
                                     : qm::kNoErr;
  // A document is returned only together with kNoErr, so callers can test the pointer alone.
  return err == qm::kNoErr ? doc : nullptr;
}

// ---- AI Document View

ASErr ArtworkPointToViewPoint(AIDocumentViewHandle view, const AIRealPoint* artworkPoint, AIRealPoint* viewPoint) {
  ASErr err;
  const Document* doc = ViewDocument(view, err);
  if (!doc) return err;
  // The point checks come after the view checks, so a wrong view is reported ahead of a null or
  // non-finite point.
  if (!artworkPoint || !viewPoint || !suite::Finite(*artworkPoint)) return qm::kBadParameterErr;
  *viewPoint = ArtworkToView(*doc, *artworkPoint);
  return qm::kNoErr;
}

ASErr ViewPointToArtworkPoint(AIDocumentViewHandle view, const AIRealPoint* viewPoint, AIRealPoint* artworkPoint) {
  ASErr err;
  const Document* doc = ViewDocument(view, err);
  if (!doc) return err;
  if (!viewPoint || !artworkPoint || !suite::Finite(*viewPoint)) return qm::kBadParameterErr;
  *artworkPoint = ViewToArtwork(*doc, *viewPoint);
  return qm::kNoErr;
}

ASErr InvalidateRect(AIDocumentViewHandle view, const AIRealRect* viewRect) {
  ASErr err;
  if (!ViewDocument(view, err)) return err;
  if (!viewRect || !Finite(*viewRect)) return qm::kBadParameterErr;
  // The rectangle is passed on in view coordinates as given; nothing here converts it to artwork
  // space.
  Host::Current()->invalidateView(*viewRect);
  return qm::kNoErr;
}

// ---- AI Annotator Drawer

AnnotatorRecord* FindDrawer(AIAnnotatorDrawer drawer, ASErr& err) {
  Host* host = Host::Current();
  AnnotatorRecord* record = host ? host->drawer(drawer) : nullptr;
  // An unknown drawer handle reports kBadParameterErr. The returned record is null in every
  // failing case.
  err = !host ? qm::kCantHappenErr : !record ? qm::kBadParameterErr : qm::kNoErr;
  return record;
}

// Both ends of the range are inclusive. NaN fails both comparisons, so it counts as out of range.
bool InUnitRange(double v) { return v >= 0 && v <= 1; }

ASErr SetColor(AIAnnotatorDrawer drawer, const AIRGBColor* color) {
  ASErr err;
  AnnotatorRecord* record = FindDrawer(drawer, err);
  if (!record) return err;
  // Each channel must lie in [0, 1]. For example, red 1.0 passes and red 1.2 fails.
  if (!color || !InUnitRange(color->red) || !InUnitRange(color->green) || !InUnitRange(color->blue)) {
    return qm::kBadParameterErr;
  }
  // The color is held on the drawer record and used by later FillRect and DrawText calls.
  record->drawColor = *color;
  return qm::kNoErr;
}

ASErr FillRect(AIAnnotatorDrawer drawer, const AIRealRect* rect) {
  ASErr err;
  AnnotatorRecord* record = FindDrawer(drawer, err);
  if (!record) return err;
  if (!rect || !Finite(*rect)) return qm::kBadParameterErr;
  AnnotationOp op;
  op.kind = AnnotationOp::Kind::Fill;
  // The op takes the color that is current at this call, so a later SetColor does not change
  // earlier ops.
  op.color = record->drawColor;
  op.rect = *rect;
  // Ops are only recorded here, appended in call order; nothing is drawn.
  record->drawing.push_back(std::move(op));
  return qm::kNoErr;
}

ASErr DrawText(AIAnnotatorDrawer drawer, const char* text, const AIRealPoint* topLeft) {
  ASErr err;
  AnnotatorRecord* record = FindDrawer(drawer, err);
  if (!record) return err;
  if (!text || !topLeft || !suite::Finite(*topLeft)) return qm::kBadParameterErr;
  AnnotationOp op;
  op.kind = AnnotationOp::Kind::Text;
  op.color = record->drawColor;
  op.text = text;
  // topLeft is stored as the text's anchor, and the color is captured in the same way as in
  // FillRect.
  op.at = *topLeft;
  record->drawing.push_back(std::move(op));
  return qm::kNoErr;
}

ASErr GetTextBounds(AIAnnotatorDrawer drawer, const char* text, const AIRealPoint* topLeft, AIRealRect* bounds) {
  ASErr err;
  // The drawer must be valid, but nothing is recorded. TextBounds works from the text and the
  // point alone.
  if (!FindDrawer(drawer, err)) return err;
  if (!text || !topLeft || !bounds || !suite::Finite(*topLeft)) return qm::kBadParameterErr;
  *bounds = TextBounds(text, *topLeft);
  return qm::kNoErr;
}

// The view's style and edges: the current view only.
Host* ViewHost(AIDocumentViewHandle view, ASErr& err) {
  Host* host = Host::Current();
  // Unlike ViewDocument, this asks hasDocument() and does not fetch the document. The error order
  // is the same.
  err = !host ? qm::kCantHappenErr : !host->hasDocument() ? qm::kNoDocumentErr : qm::kNoErr;
  if (host && err == qm::kNoErr && !host->isCurrentView(view)) err = qm::kBadParameterErr;
  return err == qm::kNoErr ? host : nullptr;
}

ASErr GetDocumentViewStyle(AIDocumentViewHandle view, int16_t* style) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  if (!style) return qm::kBadParameterErr;
  *style = host->ui().viewStyle;
  return qm::kNoErr;
}

ASErr SetDocumentViewStyle(AIDocumentViewHandle view, int16_t style, int16_t mask) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  // Only the masked bits change. For example, old style 0x0004 with style 0x0003 and mask 0x0001
  // gives 0x0004 | 0x0001 = 0x0005.
  host->ui().viewStyle = static_cast<std::int16_t>((host->ui().viewStyle & ~mask) | (style & mask));
  return qm::kNoErr;
}

ASErr IsArtEdgesShown(AIDocumentViewHandle view, AIBoolean* shown) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  if (!shown) return qm::kBadParameterErr;
  *shown = host->ui().artEdgesShown ? 1 : 0;
  return qm::kNoErr;
}

ASErr SetShowArtEdges(AIDocumentViewHandle view, AIBoolean show) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  // Any non-zero show value counts as true.
  host->ui().artEdgesShown = show != 0;
  return qm::kNoErr;
}

ASErr GetShowGuides(AIDocumentViewHandle view, AIBoolean* shown) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  if (!shown) return qm::kBadParameterErr;
  *shown = host->ui().guidesShown ? 1 : 0;
  return qm::kNoErr;
}

ASErr SetShowGuides(AIDocumentViewHandle view, AIBoolean show) {
  ASErr err;
  Host* host = ViewHost(view, err);
  if (!host) return err;
  host->ui().guidesShown = show != 0;
  return qm::kNoErr;
}

}  // namespace

const AIDocumentViewSuite& DocumentViewSuiteTable() {
  // The initializer is positional, so the order must match the AIDocumentViewSuite members.
  static const AIDocumentViewSuite table = {ArtworkPointToViewPoint, ViewPointToArtworkPoint, InvalidateRect,
                                            GetDocumentViewStyle,    SetDocumentViewStyle,    IsArtEdgesShown,
                                            SetShowArtEdges,         GetShowGuides,           SetShowGuides};
  return table;
}

const AIAnnotatorDrawerSuite& AnnotatorDrawerSuiteTable() {
  static const AIAnnotatorDrawerSuite table = {SetColor, FillRect, DrawText, GetTextBounds};
  return table;
}

}  // namespace quillhost
