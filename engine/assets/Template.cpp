/*
 * Loads a JSON description of an object tree and builds live objects from it. Load and Parse only
 * differ in where the text comes from; both end in Read, which yields either a complete tree or
 * the full list of problems. The Instantiate overloads create the top object and hand it to Build,
 * which works in two passes: BuildNode creates the objects and components, then the stored setters
 * fill in the fields.
 */
#include "engine/assets/Template.h"

#include <exception>
#include <utility>
#include <vector>

#include "engine/assets/ConfigFile.h"
#include "engine/assets/TemplateReader.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"

namespace engine {
namespace {

// Links a new component to the node data holding its setters. The pointers are borrowed and used
// only within one Build call, while the template keeps the source tree alive.
struct PendingFields {
    Component* component;
    GameObject* object;
    const TemplateComponent* source;
};

// Sets up one object as its node says and creates its children, collecting the
// field values to apply once the whole tree exists (child references need it).
void BuildNode(GameObject& object, const TemplateNode& node, std::vector<PendingFields>& pending) {
    if (node.tag) {
        object.SetTag(*node.tag);
    }
    // A negative layer means the node names none, so the object keeps the one it was created with.
    if (node.layer >= 0) {
        object.SetLayer(node.layer);
    }
    object.GetTransform().SetLocalPositionAndRotation(node.position, node.rotation);
    object.GetTransform().SetLocalScale(node.scale);
    for (const TemplateComponent& component : node.components) {
        Component& added = object.AddComponent(component.type->Create(), component.type->Ticks());
        // Entries are added parent first: a node's own components, then those of its children in
        // order. The setters later run in that same order.
        pending.push_back({&added, &object, &component});
    }
    for (const TemplateNode& childNode : node.children) {
        GameObject& child = object.CreateChild(childNode.name);
        child.SetActive(childNode.active);
        BuildNode(child, childNode, pending);
    }
}

const TemplateNode& EmptyNode() {
    static const TemplateNode node = [] {
        TemplateNode empty;
        empty.name = "Empty template";
        return empty;
    }();
    return node;
}

}  // namespace

AssetResult<Template> Template::Load(const DataFolder& folder, std::string_view path, TemplateNames names) {
    AssetResult<nlohmann::json> document = ConfigFile::LoadJson(folder, path);
    if (!document) {
        return AssetError{document.Error()};
    }
    return Read(*document, DataFolder::DisplayName(path), names);
}

AssetResult<Template> Template::Parse(std::string_view text, std::string_view fileName, TemplateNames names) {
    AssetResult<nlohmann::json> document = ConfigFile::Parse(text, fileName);
    if (!document) {
        return AssetError{document.Error()};
    }
    return Read(*document, fileName, names);
}

AssetResult<Template> Template::Read(const nlohmann::json& document, std::string_view fileName,
                                     TemplateNames names) {
    ConfigErrors errors{std::string(fileName)};
    auto root = std::make_shared<TemplateNode>();
    try {
        ConfigReader reader(document, errors);
        TemplateReader(names).ReadTree(reader, *root);
    } catch (const std::exception& error) {
        // An exception while reading becomes one more message, with no field path, so callers get
        // a failed result instead of a throw.
        errors.Add({}, error.what());
    }
    // Checked after the whole tree is read, so one load reports all recorded problems and a partly
    // read tree is never handed out.
    if (!errors.Empty()) {
        return AssetError{errors.Text()};
    }
    return Template(std::move(root), std::string(fileName));
}

const TemplateNode& Template::Root() const {
    return _root ? *_root : EmptyNode();
}

GameObject& Template::Build(GameObject& object, const Pose* worldPose) const {
    const TemplateNode& root = Root();
    // Only logged: the build goes on with the empty node, so the caller still gets a valid object.
    if (!_root) {
        Log::Error("instantiating an empty template");
    }
    // Built inactive, so no component wakes before its fields are set.
    object.SetActive(false);
    std::vector<PendingFields> pending;
    BuildNode(object, root, pending);
    // Must follow BuildNode, which writes the node's own local pose and would overwrite this one.
    // The scale set there stays.
    if (worldPose) {
        object.GetTransform().SetPositionAndRotation(worldPose->position, worldPose->rotation);
    }
    // By now every object of the tree exists, so a setter may refer to one created after its own
    // component. The scope's root is the top object, even for components deep in the tree.
    for (const PendingFields& entry : pending) {
        FieldScope scope{*entry.component, *entry.object, object};
        for (const FieldSetter& set : entry.source->fields) {
            set(scope);
        }
    }
    // Activation comes last, and only if the template asks for it; otherwise the finished object
    // stays inactive.
    object.SetActive(root.active);
    return object;
}

GameObject& Template::Instantiate(Scene& scene) const {
    return Build(scene.CreateObject(Root().name), nullptr);
}

GameObject& Template::Instantiate(Transform& parent) const {
    return Build(parent.GetGameObject().CreateChild(Root().name), nullptr);
}

GameObject& Template::Instantiate(Scene& scene, const Vec3& position, const Quat& rotation) const {
    Pose pose{position, rotation};
    return Build(scene.CreateObject(Root().name), &pose);
}

GameObject& Template::Instantiate(Transform& parent, const Vec3& position, const Quat& rotation) const {
    Pose pose{position, rotation};
    return Build(parent.GetGameObject().CreateChild(Root().name), &pose);
}

}  // namespace engine
