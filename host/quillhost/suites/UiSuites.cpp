// The suites of the host's user interface and application services: menus,
// panels and their flyout menus, preferences, folders, the runtime version,
// character encodings and annotators.
#include "QMCodes.h"
#include "suites/SuiteTables.h"

namespace quillhost {

namespace {

template <class Proc>
struct Stub;
template <class... Args>
struct Stub<ASErr (*)(Args...)> {
  static ASErr Call(Args...) { return qm::kNotImplementedErr; }
};
#define QM_STUB(Suite, op) Stub<decltype(Suite::op)>::Call

}  // namespace

const AIPreferenceSuite& PreferenceSuiteTable() {
  static const AIPreferenceSuite table = {
      QM_STUB(AIPreferenceSuite, GetIntegerPreference), QM_STUB(AIPreferenceSuite, PutIntegerPreference),
      QM_STUB(AIPreferenceSuite, GetRealPreference),    QM_STUB(AIPreferenceSuite, PutRealPreference),
      QM_STUB(AIPreferenceSuite, GetBooleanPreference), QM_STUB(AIPreferenceSuite, PutBooleanPreference),
      QM_STUB(AIPreferenceSuite, GetStringPreference),  QM_STUB(AIPreferenceSuite, PutStringPreference),
      QM_STUB(AIPreferenceSuite, GetPointPreference),   QM_STUB(AIPreferenceSuite, PutPointPreference)};
  return table;
}

const AIMenuSuite& MenuSuiteTable() {
  static const AIMenuSuite table = {
      QM_STUB(AIMenuSuite, AddMenuGroup), QM_STUB(AIMenuSuite, AddMenuGroupAsSubMenu), QM_STUB(AIMenuSuite, AddMenuItem),
      QM_STUB(AIMenuSuite, CheckItem),    QM_STUB(AIMenuSuite, EnableItem),            QM_STUB(AIMenuSuite, IsItemChecked),
      QM_STUB(AIMenuSuite, GetItemName)};
  return table;
}

const AIPanelFlyoutMenuSuite& PanelFlyoutMenuSuiteTable() {
  static const AIPanelFlyoutMenuSuite table = {
      QM_STUB(AIPanelFlyoutMenuSuite, Create),          QM_STUB(AIPanelFlyoutMenuSuite, Destroy),
      QM_STUB(AIPanelFlyoutMenuSuite, AppendItem),      QM_STUB(AIPanelFlyoutMenuSuite, AppendSeparator),
      QM_STUB(AIPanelFlyoutMenuSuite, InsertItem),      QM_STUB(AIPanelFlyoutMenuSuite, RemoveItem),
      QM_STUB(AIPanelFlyoutMenuSuite, EnableItem),      QM_STUB(AIPanelFlyoutMenuSuite, GetItemCount)};
  return table;
}

const AIPanelSuite& PanelSuiteTable() {
  static const AIPanelSuite table = {
      QM_STUB(AIPanelSuite, Create),        QM_STUB(AIPanelSuite, Destroy),
      QM_STUB(AIPanelSuite, Show),          QM_STUB(AIPanelSuite, IsShown),
      QM_STUB(AIPanelSuite, SetTitle),      QM_STUB(AIPanelSuite, SetSizes),
      QM_STUB(AIPanelSuite, GetSize),       QM_STUB(AIPanelSuite, Move),
      QM_STUB(AIPanelSuite, GetWindowRect), QM_STUB(AIPanelSuite, SetIcons),
      QM_STUB(AIPanelSuite, SetFlyoutMenuHandler), QM_STUB(AIPanelSuite, SetSizeChangedHandler),
      QM_STUB(AIPanelSuite, SetVisibilityChangedHandler)};
  return table;
}

const AIFoldersSuite& FoldersSuiteTable() {
  static const AIFoldersSuite table = {QM_STUB(AIFoldersSuite, FindFolder)};
  return table;
}

const AIRuntimeSuite& RuntimeSuiteTable() {
  static const AIRuntimeSuite table = {QM_STUB(AIRuntimeSuite, GetAppMajorVersion),
                                       QM_STUB(AIRuntimeSuite, GetAppMinorVersion),
                                       QM_STUB(AIRuntimeSuite, GetAppRevisionVersion)};
  return table;
}

const AICharacterEncodingSuite& CharacterEncodingSuiteTable() {
  static const AICharacterEncodingSuite table = {QM_STUB(AICharacterEncodingSuite, ConvertBuffer)};
  return table;
}

const AIAnnotatorSuite& AnnotatorSuiteTable() {
  static const AIAnnotatorSuite table = {QM_STUB(AIAnnotatorSuite, AddAnnotator),
                                         QM_STUB(AIAnnotatorSuite, SetAnnotatorActive)};
  return table;
}

}  // namespace quillhost
