/*
 * Strips a leading slash to choose the base, then leaves any remaining names to GameObject::Find;
 * an empty path gives the base itself.
 */
#include "engine/assets/TemplatePath.h"

#include "engine/core/GameObject.h"

namespace engine {

GameObject* FindTemplateObject(GameObject& from, GameObject& root, std::string_view path) {
    GameObject* base = &from;
    if (path.starts_with('/')) {
        base = &root;
        path.remove_prefix(1);
    }
    if (path.empty() || path == ".") {
        return base;
    }
    return base->Find(path);
}

}  // namespace engine
