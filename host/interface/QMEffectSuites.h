/* The suites behind live effects and filters: parameter dictionaries, tags
 * on art, live effects and filter commands. Only the operations the plug-in
 * calls are declared. */
#ifndef QM_HOST_INTERFACE_EFFECT_SUITES_H
#define QM_HOST_INTERFACE_EFFECT_SUITES_H

#include "QMBasicSuite.h"
#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

/* ---- AI Dictionary: typed entries under interned keys. A dictionary is the
 * parameter set of one live-effect instance (AILiveEffectParameters). A
 * getter finding no entry answers kNoSuchKeyErr, an entry of another kind
 * kEntryKindErr; both leave the output untouched. */
typedef const struct QMOpaqueDictKey* AIDictKey;
#define kAIDictionarySuite "AI Dictionary Suite"
#define kAIDictionarySuiteVersion 10
typedef struct AIDictionarySuite {
  /* The key of a name; the same name gives the same key. Null for null. */
  AIDictKey (*Key)(const char* name);
  AIBoolean (*IsKnown)(AILiveEffectParameters dictionary, AIDictKey key);
  ASErr (*DeleteEntry)(AILiveEffectParameters dictionary, AIDictKey key);
  ASErr (*GetBooleanEntry)(AILiveEffectParameters dictionary, AIDictKey key, AIBoolean* value);
  ASErr (*SetBooleanEntry)(AILiveEffectParameters dictionary, AIDictKey key, AIBoolean value);
  ASErr (*GetIntegerEntry)(AILiveEffectParameters dictionary, AIDictKey key, int32_t* value);
  ASErr (*SetIntegerEntry)(AILiveEffectParameters dictionary, AIDictKey key, int32_t value);
  ASErr (*GetRealEntry)(AILiveEffectParameters dictionary, AIDictKey key, AIReal* value);
  /* kBadParameterErr for a value that is not finite. */
  ASErr (*SetRealEntry)(AILiveEffectParameters dictionary, AIDictKey key, AIReal value);
} AIDictionarySuite;

/* ---- AI Tag: named strings kept with an art object, saved with it. The
 * only tag type is "string". */
#define kAITagSuite "AI Tag Suite"
#define kAITagSuiteVersion 4
typedef struct AITagSuite {
  ASErr (*SetTag)(AIArtHandle art, const char* name, const char* type, const char* value);
  /* Zero-terminated into value; kNoSuchKeyErr when the art has no such tag,
   * kBufferTooShortErr (value untouched) when it does not fit. */
  ASErr (*GetTag)(AIArtHandle art, const char* name, const char* type, char* value, size_t size);
} AITagSuite;

/* ---- AI Live Effect */
typedef struct AILiveEffectData {
  SPPluginRef self;
  const char* name;  /* unique, internal */
  const char* title; /* shown to the user (UTF-8) */
  int32_t majorVersion;
  int32_t minorVersion;
  int32_t prefersAsInput;   /* kInputGroups | kInputPaths | kInputCompoundPaths = 7 */
  int32_t styleFilterFlags; /* 0x20001: a pre-effect whose parameters scale */
} AILiveEffectData;
typedef struct AIAddLiveEffectMenuData {
  const char* category;
  const char* title;
  int32_t options;
} AIAddLiveEffectMenuData;
#define kAILiveEffectSuite "AI Live Effect Suite"
#define kAILiveEffectSuiteVersion 7
typedef struct AILiveEffectSuite {
  ASErr (*AddLiveEffect)(const AILiveEffectData* data, AILiveEffectHandle* effect);
  ASErr (*AddLiveEffectMenuItem)(AILiveEffectHandle effect, const char* menuName, const AIAddLiveEffectMenuData* data,
                                 AIMenuItemHandle* menuItem);
  /* The instance whose dictionary this is runs again (a preview). */
  ASErr (*UpdateParameters)(AILiveEffectParameters parameters);
  ASErr (*GetLiveEffectName)(AILiveEffectHandle effect, const char** name);
} AILiveEffectSuite;

/* ---- AI Filter: menu commands that change the selection once. Category
 * and title are length-prefixed (at most 255 bytes, UTF-8). */
typedef struct AIPlatformAddFilterData {
  const unsigned char* category;
  const unsigned char* title;
} AIPlatformAddFilterData;
#define kAIFilterSuite "AI Filter Suite"
#define kAIFilterSuiteVersion 4
typedef struct AIFilterSuite {
  ASErr (*AddFilter)(SPPluginRef self, const char* name, const AIPlatformAddFilterData* data, int32_t options,
                     AIFilterHandle* filter);
  ASErr (*GetFilterMenuItem)(AIFilterHandle filter, AIMenuItemHandle* menuItem);
  ASErr (*GetFilterName)(AIFilterHandle filter, const char** name);
} AIFilterSuite;

#ifdef __cplusplus
}
#endif

#endif
