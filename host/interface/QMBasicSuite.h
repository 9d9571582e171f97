/* The basic suite that comes with every message: the means of acquiring all
 * other suites by name and version. */
#ifndef QM_HOST_INTERFACE_BASIC_SUITE_H
#define QM_HOST_INTERFACE_BASIC_SUITE_H

#include "QMTypes.h"

#ifdef __cplusplus
extern "C" {
#endif

#define kSPBasicSuite "SP Basic Suite"
#define kSPBasicSuiteVersion 4

typedef struct SPBasicSuite {
  /* Fills *suite with the function table of the named suite at exactly that
   * version. Each successful acquire must be matched by one release. */
  ASErr (*AcquireSuite)(const char* name, int32_t version, const void** suite);
  ASErr (*ReleaseSuite)(const char* name, int32_t version);
} SPBasicSuite;

#ifdef __cplusplus
}
#endif

#endif
