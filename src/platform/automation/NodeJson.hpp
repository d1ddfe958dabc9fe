#pragma once
// Display objects as automation nodes: "name", "class", "visible", "alpha", "x", "y",
// "bounds" ([left, top, width, height] in stage units), clip fields ("frame", "frames",
// "playing") and, in trees, "children"; found nodes carry their "path" instead.

#include <nlohmann/json.hpp>
#include <string>

#include "runtime/DisplayObject.hpp"

namespace fp::platform::automation {

// One node; with `children`, the whole subtree.
nlohmann::json describeNode(const runtime::DisplayObject& object, bool children);

// Every object named `name` under `root` (root included), bottom to top, each with "path":
// the names from below the root down to it, joined by "/"; an unnamed step reads "#i", its
// index in its parent.
nlohmann::json findNodes(const runtime::DisplayObject& root, const std::string& name);

// "a/b/#2": the path of `object` as found nodes carry it, from below `root` (or, without
// one, below the top of its display list) down to `object`.
std::string nodePath(const runtime::DisplayObject& object,
                     const runtime::DisplayObject* root = nullptr);

}  // namespace fp::platform::automation
