#include "platform/automation/NodeJson.hpp"

#include "runtime/DisplayObjectContainer.hpp"
#include "runtime/MovieClip.hpp"

namespace fp::platform::automation {
namespace {

using Json = nlohmann::json;

void find(const runtime::DisplayObject& object, const std::string& name,
          const runtime::DisplayObject& root, Json& out) {
    if (object.name() == name) {
        Json node = describeNode(object, false);
        node["path"] = nodePath(object, &root);
        out.push_back(std::move(node));
    }
    auto* container = const_cast<runtime::DisplayObject&>(object).asContainer();
    if (!container) return;
    for (const auto& child : container->children()) find(*child, name, root, out);
}

}  // namespace

Json describeNode(const runtime::DisplayObject& object, bool children) {
    auto bounds = object.getBounds(nullptr);
    Json node = {{"name", object.name()},
                 {"class", std::string(object.className())},
                 {"visible", object.visible()},
                 {"alpha", object.alpha()},
                 {"x", object.x()},
                 {"y", object.y()},
                 {"bounds", {bounds.x, bounds.y, bounds.width, bounds.height}}};
    if (auto text = object.drawnText()) node["text"] = *text;
    if (const auto* clip = dynamic_cast<const runtime::MovieClip*>(&object)) {
        node["frame"] = clip->currentFrame();
        node["frames"] = clip->totalFrames();
        node["playing"] = clip->isPlaying();
    }
    if (!children) return node;
    node["children"] = Json::array();
    if (auto* container = const_cast<runtime::DisplayObject&>(object).asContainer())
        for (const auto& child : container->children())
            node["children"].push_back(describeNode(*child, true));
    return node;
}

Json findNodes(const runtime::DisplayObject& root, const std::string& name) {
    Json out = Json::array();
    find(root, name, root, out);
    return out;
}

std::string nodePath(const runtime::DisplayObject& object, const runtime::DisplayObject* root) {
    std::string path;
    for (const auto* o = &object; o != root && o->parent(); o = o->parent()) {
        std::string step = o->name();
        if (step.empty()) step.append("#").append(std::to_string(o->parent()->getChildIndex(o)));
        if (!path.empty()) step.append("/").append(path);
        path = std::move(step);
    }
    return path;
}

}  // namespace fp::platform::automation
