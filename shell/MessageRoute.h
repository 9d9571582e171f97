// Routing of host messages to handlers by caller and selector: a table of
// routes searched in order, texts compared exactly.
#pragma once

#include <cstring>
#include <span>

#include "QMTypes.h"

namespace qm {

class Plugin;

struct MessageRoute {
  const char* caller;
  // nullptr: every selector of the caller.
  const char* selector;
  ASErr (*handle)(Plugin& plugin, const char* selector, void* message);
};

// The first route whose caller equals `caller` and whose selector equals
// `selector` (or takes every selector), or nullptr. A prefix of a routed
// text does not match.
inline const MessageRoute* FindRoute(std::span<const MessageRoute> routes, const char* caller, const char* selector) {
  if (caller == nullptr || selector == nullptr) return nullptr;
  for (const MessageRoute& route : routes) {
    if (std::strcmp(route.caller, caller) != 0) continue;
    if (route.selector == nullptr || std::strcmp(route.selector, selector) == 0) return &route;
  }
  return nullptr;
}

// A route to a handler of `Object` (Plugin or a class derived from it; the
// table using it must only ever see such objects) taking the message record
// of type `Message`.
template <typename Object, typename Message, ASErr (Object::*Handler)(Message*)>
ASErr RouteTo(Plugin& plugin, const char*, void* message) {
  return (static_cast<Object&>(plugin).*Handler)(static_cast<Message*>(message));
}

// Routes that answer 0 without a handler.
inline ASErr RouteAccept(Plugin&, const char*, void*) { return 0; }

}  // namespace qm
