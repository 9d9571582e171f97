// The host's suites as the plug-in holds them: one process-wide set of
// pointers, filled by the suite set at start-up (and on reload) and cleared
// when the last holder releases it. Subsystems call the host only through
// these pointers; a pointer is null while its suite is not held.
#pragma once

#include "QMBasicSuite.h"
#include "QMEffectSuites.h"
#include "QMGroupSuites.h"
#include "QMPatternSuites.h"
#include "QMSuites.h"

namespace qm {

struct HostSuites {
  // Basic list.
  const SPAccessSuite* access = nullptr;
  const SPPluginsSuite* plugins = nullptr;
  const AINotifierSuite* notifier = nullptr;
  const AIContextSuite* context = nullptr;
  const AIUserSuite* user = nullptr;
  const AIFoldersSuite* folders = nullptr;
  // Required list: the suites whose operations the plug-in calls.
  const AIRealMathSuite* realMath = nullptr;
  const AIRandomSuite* random = nullptr;
  const AIDictionarySuite* dictionary = nullptr;
  const AITagSuite* tag = nullptr;
  const AILiveEffectSuite* liveEffect = nullptr;
  const AIFilterSuite* filter = nullptr;
  const AITransformArtSuite* transformArt = nullptr;
  const AIArtSuite* art = nullptr;
  const AIDocumentSuite* document = nullptr;
  const AIDocumentViewSuite* documentView = nullptr;
  const AIMatchingArtSuite* matchingArt = nullptr;
  const AIMdMemorySuite* mdMemory = nullptr;
  const AIPathSuite* path = nullptr;
  const AIPathStyleSuite* pathStyle = nullptr;
  const AIHitTestSuite* hitTest = nullptr;
  const AILayerSuite* layer = nullptr;
  const AIUndoSuite* undo = nullptr;
  const SPBlocksSuite* blocks = nullptr;
  const AICharacterEncodingSuite* characterEncoding = nullptr;
  const AIAnnotatorSuite* annotator = nullptr;
  const AIAnnotatorDrawerSuite* annotatorDrawer = nullptr;
  const AIMenuSuite* menu = nullptr;
  const AIPreferenceSuite* preference = nullptr;
  const AIToolSuite* tool = nullptr;
  const AIRuntimeSuite* runtime = nullptr;
  const AIPanelSuite* panel = nullptr;
  const AIPanelFlyoutMenuSuite* panelFlyoutMenu = nullptr;
  const AIRealBezierSuite* realBezier = nullptr;
  const AIActionManagerSuite* actionManager = nullptr;
  const AICommandSuite* command = nullptr;  // optional
  const AIArtStyleSuite* artStyle = nullptr;
  const AIPluginGroupSuite* pluginGroup = nullptr;
  const AIGroupSuite* group = nullptr;
  const AIBlendStyleSuite* blendStyle = nullptr;
  const AIPatternSuite* pattern = nullptr;
  // Optional list.
  const AIExpandSuite* expand = nullptr;
  const AIPaintStyleSuite* paintStyle = nullptr;
  const AIArtConverterSuite* artConverter = nullptr;
  const AIPathfinderSuite* pathfinder = nullptr;
  const AIDocumentSetupSuite* documentSetup = nullptr;
  const AIHintAlertSuite* hintAlert = nullptr;
};

// The process-wide suite pointers.
HostSuites& Suites();

// The basic suite of the latest message.
const SPBasicSuite*& CurrentBasicSuite();

}  // namespace qm
