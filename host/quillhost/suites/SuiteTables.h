// The function tables of the suites the host implements. Each adapter
// converts handles to document ids, checks its arguments and calls the
// document model or the Host; none keeps state of its own.
#pragma once

#include "QMBasicSuite.h"
#include "QMEffectSuites.h"
#include "QMGroupSuites.h"
#include "QMSuites.h"

namespace quillhost {

const SPBasicSuite& BasicSuiteTable();
const SPAccessSuite& AccessSuiteTable();
const SPPluginsSuite& PluginsSuiteTable();
const SPBlocksSuite& BlocksSuiteTable();
const AINotifierSuite& NotifierSuiteTable();
const AIContextSuite& ContextSuiteTable();
const AIUserSuite& UserSuiteTable();
const AIArtSuite& ArtSuiteTable();
const AIPathSuite& PathSuiteTable();
const AIPathStyleSuite& PathStyleSuiteTable();
const AIMatchingArtSuite& MatchingArtSuiteTable();
const AIMdMemorySuite& MdMemorySuiteTable();
const AITransformArtSuite& TransformArtSuiteTable();
const AIRealMathSuite& RealMathSuiteTable();
const AIRandomSuite& RandomSuiteTable();
const AIDictionarySuite& DictionarySuiteTable();
const AITagSuite& TagSuiteTable();
const AILiveEffectSuite& LiveEffectSuiteTable();
const AIFilterSuite& FilterSuiteTable();
const AIUndoSuite& UndoSuiteTable();
const AILayerSuite& LayerSuiteTable();
const AIDocumentSuite& DocumentSuiteTable();
const AIHitTestSuite& HitTestSuiteTable();
const AIExpandSuite& ExpandSuiteTable();
const AICommandSuite& CommandSuiteTable();
const AIPaintStyleSuite& PaintStyleSuiteTable();
const AIArtConverterSuite& ArtConverterSuiteTable();
const AIArtStyleSuite& ArtStyleSuiteTable();
const AIPathfinderSuite& PathfinderSuiteTable();
const AIRealBezierSuite& RealBezierSuiteTable();
const AIActionManagerSuite& ActionManagerSuiteTable();
const AIPreferenceSuite& PreferenceSuiteTable();
const AIMenuSuite& MenuSuiteTable();
const AIPanelSuite& PanelSuiteTable();
const AIPanelFlyoutMenuSuite& PanelFlyoutMenuSuiteTable();
const AIFoldersSuite& FoldersSuiteTable();
const AIRuntimeSuite& RuntimeSuiteTable();
const AICharacterEncodingSuite& CharacterEncodingSuiteTable();
const AIAnnotatorSuite& AnnotatorSuiteTable();
const AIAnnotatorDrawerSuite& AnnotatorDrawerSuiteTable();
const AIDocumentViewSuite& DocumentViewSuiteTable();
const AIToolSuite& ToolSuiteTable();
const TGLViewSuite& ViewSuiteTable();
const AIPluginGroupSuite& PluginGroupSuiteTable();
const AIGroupSuite& GroupSuiteTable();
const AIBlendStyleSuite& BlendStyleSuiteTable();
// One table for every suite the host offers without operations.
const QMPlaceholderSuite& PlaceholderSuiteTable();

}  // namespace quillhost
