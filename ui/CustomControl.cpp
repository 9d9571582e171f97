/*
 * Keeps custom control factories by class name; a later registration of a name replaces the
 * earlier one, and unknown names find nullptr.
 */
#include "ui/CustomControl.h"

#include <utility>

namespace qm::ui {

void CustomControlRegistry::Register(std::string className, CustomControlFactory factory) {
  factories_.insert_or_assign(std::move(className), std::move(factory));
}

const CustomControlFactory* CustomControlRegistry::Find(std::string_view className) const {
  auto it = factories_.find(className);
  return it == factories_.end() ? nullptr : &it->second;
}

}  // namespace qm::ui
