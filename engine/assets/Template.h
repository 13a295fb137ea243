#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataFolder.h"
#include "engine/assets/TemplateNode.h"
#include "engine/core/MathTypes.h"

namespace engine {

class GameObject;
class Scene;
class Transform;

// Where a template file's component type names are looked up (layer names come
// from engine::Layers).
struct TemplateNames {
    const ComponentRegistry& registry = ComponentRegistry::Global();
};

// A checked description of an object tree (a prefab) read from data/Templates/:
//
//   {"name": "Crate", "tag": "Prop", "layer": "Track", "active": true,
//    "position": [0, 0, 0], "rotation": [0, 90, 0], "scale": [1, 1, 1],
//    "components": [{"type": "Spinner", "speed": 2.5}],
//    "children": [{"name": "Lid", "position": [0, 1, 0]}]}
//
// Everything is checked when the file is loaded: an unknown member, component
// type, field, layer name or child path, or a value of the wrong kind fails the
// load with one line per problem naming the file and the field. Instantiating a
// loaded template cannot fail. Copies share the checked tree.
class Template {
  public:
    Template() = default;

    static AssetResult<Template> Load(const DataFolder& folder, std::string_view path,
                                      TemplateNames names = {});
    // A parsed document; fileName only names it in errors.
    static AssetResult<Template> Read(const nlohmann::json& document, std::string_view fileName,
                                      TemplateNames names = {});
    // JSON text (tests, tools).
    static AssetResult<Template> Parse(std::string_view text, std::string_view fileName,
                                       TemplateNames names = {});

    bool IsValid() const { return _root != nullptr; }
    // The file it came from ("data/Templates/crate.json").
    const std::string& FileName() const { return _fileName; }
    const TemplateNode& Root() const;

    // A new root object of the scene with the template's own pose.
    GameObject& Instantiate(Scene& scene) const;
    // A new child of `parent` with the template's pose as its local pose.
    GameObject& Instantiate(Transform& parent) const;
    // A new root object at a world pose (the template's scale is kept).
    GameObject& Instantiate(Scene& scene, const Vec3& position, const Quat& rotation) const;
    // A new child of `parent` placed at a world pose.
    GameObject& Instantiate(Transform& parent, const Vec3& position, const Quat& rotation) const;

  private:
    Template(std::shared_ptr<const TemplateNode> root, std::string fileName)
        : _root(std::move(root)), _fileName(std::move(fileName)) {}
    struct Pose {
        Vec3 position;
        Quat rotation;
    };
    // Fills a new object (kept inactive meanwhile), then activates it as the template says.
    GameObject& Build(GameObject& object, const Pose* worldPose) const;

    std::shared_ptr<const TemplateNode> _root;
    std::string _fileName;
};

}  // namespace engine
