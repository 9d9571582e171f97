// The function tables of the pattern, document set-up and hint alert
// suites (suites/PatternSuites.cpp).
#pragma once

#include "QMPatternSuites.h"

namespace quillhost {

const AIPatternSuite& PatternSuiteTable();
const AIDocumentSetupSuite& DocumentSetupSuiteTable();
const AIHintAlertSuite& HintAlertSuiteTable();

}  // namespace quillhost
