#pragma once

#include <string_view>

namespace engine {

class GameObject;

// The object a path of a template names: "a/b" below `from`, "." for `from`
// itself, "/a/b" below the instance root ("/" is the root). Null when absent.
GameObject* FindTemplateObject(GameObject& from, GameObject& root, std::string_view path);

}  // namespace engine
