/*
 * Function-local statics hold the process-wide suite table and the basic suite of the latest
 * message.
 */
#include "hostapi/HostSuites.h"

namespace qm {

HostSuites& Suites() {
  static HostSuites suites;
  return suites;
}

const SPBasicSuite*& CurrentBasicSuite() {
  static const SPBasicSuite* basic = nullptr;
  return basic;
}

}  // namespace qm
