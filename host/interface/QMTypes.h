/* Plain value types and opaque handles shared by the host and the plug-in.
 * C-compatible: the host and the plug-in may be built by different compilers. */
#ifndef QM_HOST_INTERFACE_TYPES_H
#define QM_HOST_INTERFACE_TYPES_H

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* 32-bit result code: 0 for success, otherwise usually four characters
 * packed big-endian (see QMCodes.h). */
typedef int32_t ASErr;
typedef int32_t AIBoolean;
typedef double AIReal;

/* Artwork coordinates: points, y axis pointing up. */
typedef struct AIRealPoint {
  AIReal h; /* x */
  AIReal v; /* y */
} AIRealPoint;

typedef struct AIRealRect {
  AIReal left, top, right, bottom;
} AIRealRect;

/* Integer point: screen pixels (y axis pointing down, origin at the top left
 * of the screen) or panel units, as the operation says. */
typedef struct AIPoint {
  int32_t h;
  int32_t v;
} AIPoint;

/* Integer rectangle in screen pixels: right and bottom are exclusive. */
typedef struct AIRect {
  int32_t left, top, right, bottom;
} AIRect;

/* Affine matrix [a b 0; c d 0; tx ty 1]: a point p maps to
 * (a*p.h + c*p.v + tx, b*p.h + d*p.v + ty). */
typedef struct AIRealMatrix {
  AIReal a, b, c, d, tx, ty;
} AIRealMatrix;

/* A direction point equal to its anchor means no handle on that side. */
typedef struct AIPathSegment {
  AIRealPoint p;   /* anchor */
  AIRealPoint in;  /* in direction point */
  AIRealPoint out; /* out direction point */
  AIBoolean corner;
} AIPathSegment;

/* Opaque handles. The host decides what stands behind them; the plug-in
 * only passes them back. */
typedef struct QMOpaquePlugin* SPPluginRef;
typedef struct QMOpaqueAccess* SPAccessRef;
typedef struct QMOpaqueArt* AIArtHandle;
typedef struct QMOpaqueLayer* AILayerHandle;
typedef struct QMOpaqueNotifier* AINotifierHandle;
typedef struct QMOpaqueAppContext* AIAppContextHandle;
typedef struct QMOpaqueMenuItem* AIMenuItemHandle;
typedef struct QMOpaqueMenuGroup* AIMenuGroup;
typedef struct QMOpaqueTool* AIToolHandle;
typedef struct QMOpaqueFilter* AIFilterHandle;
typedef struct QMOpaqueLiveEffect* AILiveEffectHandle;
typedef struct QMOpaqueDictionary* AILiveEffectParameters;
typedef struct QMOpaquePluginGroup* AIPluginGroupHandle;
typedef struct QMOpaqueAnnotator* AIAnnotatorHandle;
typedef struct QMOpaqueDocumentView* AIDocumentViewHandle;
typedef struct QMOpaqueAnnotatorDrawer* AIAnnotatorDrawer;
typedef struct QMOpaqueHit* AIHitRef;
typedef struct QMOpaqueMemory* AIMdMemoryHandle;
typedef struct QMOpaquePanel* AIPanelRef;
typedef struct QMOpaqueFlyoutMenu* AIPanelFlyoutMenuRef;

/* Art types (host values). */
enum {
  kUnknownArt = 0,
  kGroupArt = 1,
  kPathArt = 2,
  kCompoundPathArt = 3,
  kTextFrameArt = 4, /* placeholder kind; the plug-in never edits it */
  kTextPathArt = 5,
  kMysteryPathArt = 8 /* path-like art inside text; matched by selection queries */
};

/* User attribute bits (host values). */
enum {
  kArtSelected = 0x1,
  kArtLocked = 0x2,
  kArtHidden = 0x4,
  kArtFullySelected = 0x8
};

/* Paint order for NewArt. */
enum { kPlaceAbove = 1, kPlaceBelow = 2, kPlaceInsideOnTop = 3, kPlaceInsideOnBottom = 4, kPlaceAboveAll = 5, kPlaceBelowAll = 6 };

typedef struct AIRGBColor {
  AIReal red, green, blue; /* 0 .. 1 */
} AIRGBColor;

/* Line caps and joins (host values). */
enum { kButtCap = 0, kRoundCap = 1, kProjectingCap = 2 };
enum { kMiterJoin = 0, kRoundJoin = 1, kBevelJoin = 2 };

typedef struct AIPathStyle {
  AIBoolean fillPaint;   /* first field */
  AIBoolean strokePaint; /* second field: non-zero when the path is stroked */
  AIRGBColor fillColor;
  AIRGBColor strokeColor;
  AIReal strokeWidth;
  int32_t cap;
  int32_t join;
  AIReal miterLimit;
  AIBoolean evenOdd;
} AIPathStyle;

/* Selection query for the matching-art suite: art of `type` (kAnyArt for
 * every kind) whose user attributes masked by `whichAttr` equal `attr`. */
enum { kAnyArt = -1 };
typedef struct AIMatchingArtQuery {
  int16_t type;
  int32_t whichAttr;
  int32_t attr;
} AIMatchingArtQuery;

/* Hit parts and the data of a hit. */
enum { kHitAnchor = 0, kHitOut = 1, kHitIn = 2, kHitSegment = 3, kHitFill = 6 };

typedef struct AIToolHitData {
  AIBoolean hit;
  int32_t type; /* hit part */
  int16_t segment;
  AIArtHandle object;
  AIRealPoint point;
  AIReal t;
} AIToolHitData;

/* Ruler unit codes of a document. */
enum {
  kPointsUnits = 1,
  kPicasUnits = 2,
  kInchesUnits = 3,
  kMillimetersUnits = 4,
  kCentimetersUnits = 5,
  kPixelsUnits = 6,
  kQUnits = 7, /* quarter millimetres */
  kHUnits = 8, /* quarter millimetres, type-setting name */
  kFeetUnits = 9,
  kYardsUnits = 10,
  kMetersUnits = 11
};

/* Modifier word of tool events. */
enum { kModifierShift = 0x0200, kModifierAlt = 0x0800, kModifierCtrl = 0x1000 };

#ifdef __cplusplus
}
#endif

#endif
