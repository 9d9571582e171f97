/* The suites behind live plug-in groups: the plug-in group suite (its
 * registrations and the objects' data, edit art and result art), the group
 * suite's clipping flag and the blend style suite's opacity. Only the
 * operations the plug-in calls are declared. */
#ifndef QM_HOST_INTERFACE_GROUP_SUITES_H
#define QM_HOST_INTERFACE_GROUP_SUITES_H

#include "QMBasicSuite.h"
#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Art type of a live group object (host value). Its edit art and result
 * art are plain groups made and removed with it. */
enum { kPluginGroupArt = 7 };

/* User attribute bit of a path or compound path that is the clipping mask
 * of the clipping group holding it. */
enum { kArtIsClipMask = 0x1000 };

typedef struct AIAddPluginGroupData {
  int32_t major;
  int32_t minor;
  const char* description;
} AIAddPluginGroupData;

/* ---- AI Plugin Group. An object's data is a run of bytes with a version;
 * the host keeps it with the document and in saved files. After every
 * outermost change the host sends "AI Notify Edits" and then "AI Update" for
 * each object whose edit art or data changed (or that was marked dirty), in
 * the same undo step; the plug-in rebuilds the result art in "AI Update". */
#define kAIPluginGroupSuite "AI Plugin Group Suite"
#define kAIPluginGroupSuiteVersion 6
typedef struct AIPluginGroupSuite {
  /* Registers a kind under `name` (unique); `options` is kept as given. */
  ASErr (*AddAIPluginGroup)(SPPluginRef self, const char* name, const AIAddPluginGroupData* data, int32_t options,
                            AIPluginGroupHandle* entry);
  /* The text the host shows for the kind (UTF-8). */
  ASErr (*SetAIPluginGroupDisplayName)(AIPluginGroupHandle entry, const char* displayName);
  ASErr (*GetAIPluginGroupName)(AIPluginGroupHandle entry, const char** name);
  /* A new object (with empty edit and result art) placed as NewArt places
   * art, bound to the kind `entry`. */
  ASErr (*NewPluginArt)(AIPluginGroupHandle entry, int16_t paintOrder, AIArtHandle prep, AIArtHandle* art);
  /* The kind of an object; kWrongArtTypeErr for other art, and a null
   * entry (no failure) for an object of a kind nobody registered. */
  ASErr (*GetPluginArtPluginGroup)(AIArtHandle art, AIPluginGroupHandle* entry);
  ASErr (*GetPluginArtEditArt)(AIArtHandle art, AIArtHandle* editArt);
  ASErr (*GetPluginArtResultArt)(AIArtHandle art, AIArtHandle* resultArt);
  ASErr (*GetPluginArtVersion)(AIArtHandle art, int32_t* major, int32_t* minor);
  ASErr (*SetPluginArtVersion)(AIArtHandle art, int32_t major, int32_t minor);
  ASErr (*GetPluginArtDataCount)(AIArtHandle art, size_t* count);
  /* Grows with zero bytes or cuts the tail. */
  ASErr (*SetPluginArtDataCount)(AIArtHandle art, size_t count);
  /* kBadParameterErr for a range beyond the data. */
  ASErr (*GetPluginArtDataRange)(AIArtHandle art, void* data, size_t index, size_t count);
  ASErr (*SetPluginArtDataRange)(AIArtHandle art, const void* data, size_t index, size_t count);
  /* Asks for "AI Update" at the end of the current change. */
  ASErr (*MarkPluginArtDirty)(AIArtHandle art);
} AIPluginGroupSuite;

/* ---- AI Group: a clipping group shows its other children only inside the
 * paths and compound paths among its children marked kArtIsClipMask. */
#define kAIGroupSuite "AI Group Suite"
#define kAIGroupSuiteVersion 5
typedef struct AIGroupSuite {
  ASErr (*GetGroupClipped)(AIArtHandle group, AIBoolean* clipped);
  ASErr (*SetGroupClipped)(AIArtHandle group, AIBoolean clipped);
} AIGroupSuite;

/* ---- AI Blend Style: the opacity of art as a whole, 0 … 1. */
#define kAIBlendStyleSuite "AI Blend Style Suite"
#define kAIBlendStyleSuiteVersion 5
typedef struct AIBlendStyleSuite {
  AIReal (*GetOpacity)(AIArtHandle art);
  /* kBadParameterErr for a value outside 0 … 1. */
  ASErr (*SetOpacity)(AIArtHandle art, AIReal opacity);
} AIBlendStyleSuite;

#ifdef __cplusplus
}
#endif

#endif
