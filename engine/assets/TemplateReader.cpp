/*
 * Turns a JSON template into a node tree in two passes. The first walks the objects depth first,
 * fills each node and parses component fields through the descriptors of their type, noting the
 * paths held by child-object fields. The second resolves those paths against the finished tree,
 * since a field may name an object that is read after it. Problems go to a shared error list and
 * reading goes on past them, so one run can report several.
 */
#include "engine/assets/TemplateReader.h"

#include <string_view>

#include "engine/core/Layers.h"

namespace engine {
namespace {

// The node a template path names (see FindTemplateObject), or null.
const TemplateNode* FindNode(const TemplateNode& root, const std::vector<size_t>& owner,
                             std::string_view path) {
    const TemplateNode* node = &root;
    if (path.starts_with('/')) {
        path.remove_prefix(1);
    } else {
        // An owner of {1, 0} leads to the root's second child and then to that child's first
        // child.
        for (size_t index : owner) {
            node = &node->children[index];
        }
    }
    if (path == ".") {
        return node;
    }
    // For "a/b" the first turn steps to child a and leaves "b", the second steps to b and leaves
    // nothing. Among siblings of the same name the first one wins, and an empty path gives the
    // starting node.
    while (!path.empty()) {
        size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const TemplateNode* next = nullptr;
        for (const TemplateNode& child : node->children) {
            if (child.name == part) {
                next = &child;
                break;
            }
        }
        if (!next) {
            return nullptr;
        }
        node = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return node;
}

// Sizes `items` to the array member `field` and reads each element.
template <class T, class F>
void ForEachElement(ConfigReader& reader, std::string_view field, std::vector<T>& items, F read) {
    if (!reader.Has(field)) {
        return;
    }
    ConfigReader list = reader.Member(field);
    if (!list.Json().is_array()) {
        list.Fail("expected array");
        return;
    }
    // Sized in one go before any element is read, so the references to elements that nested reads
    // hold are not moved by later growth.
    items.resize(list.Json().size());
    for (size_t i = 0; i < items.size(); ++i) {
        ConfigReader element = list.Element(i);
        read(element, i);
    }
}

}  // namespace

void TemplateReader::ReadTree(ConfigReader& reader, TemplateNode& root) {
    std::vector<size_t> where;
    ReadNode(reader, root, where);
    CheckChildReferences(root, reader.Errors());
}

void TemplateReader::ReadNode(ConfigReader& reader, TemplateNode& node, std::vector<size_t>& where) {
    if (!reader.ExpectObject()) {
        return;
    }
    reader.AllowOnly(
        {"name", "tag", "layer", "active", "position", "rotation", "scale", "components", "children"});
    reader.Require("name", node.name)
        .Read("tag", node.tag)
        .Read("active", node.active)
        .Read("position", node.position)
        .Read("rotation", node.rotation)
        .Read("scale", node.scale);
    // Covers only a name that is present, is text and is empty; the other cases are left to
    // Require.
    if (reader.Has("name") && reader.Member("name").Json().is_string() && node.name.empty()) {
        reader.Member("name").Fail("expected a non-empty name");
    }
    ReadLayer(reader, node);

    ForEachElement(reader, "components", node.components, [&](ConfigReader& element, size_t i) {
        ReadComponent(element, node.components[i], where);
    });
    // `where` holds the child indices leading to the node being read. Each index is pushed before
    // its child and popped after, so the next sibling starts from this node's own path again.
    ForEachElement(reader, "children", node.children, [&](ConfigReader& element, size_t i) {
        where.push_back(i);
        ReadNode(element, node.children[i], where);
        where.pop_back();
    });
}

void TemplateReader::ReadLayer(ConfigReader& reader, TemplateNode& node) const {
    if (!reader.Has("layer")) {
        return;
    }
    ConfigReader layer = reader.Member("layer");
    if (layer.Json().is_string()) {
        const std::string& name = layer.Json().get_ref<const std::string&>();
        if (int found = Layers::NameToLayer(name); found >= 0) {
            node.layer = found;
        } else {
            layer.Fail("unknown layer \"" + name + "\"");
        }
        return;
    }
    std::int64_t number = 0;
    // A number that ReadInteger turns down leaves the layer at -1; the message below is for values
    // that are neither text nor a number.
    if (layer.Json().is_number() && layer.ReadInteger(number, 0, Layers::kCount - 1)) {
        node.layer = static_cast<int>(number);
    } else if (!layer.Json().is_number()) {
        layer.Fail("expected a layer name or a whole number from 0 to 31");
    }
}

// An early return leaves a component with a null type in the node's list, so the tree is fit for
// use only when no errors were recorded.
void TemplateReader::ReadComponent(ConfigReader& reader, TemplateComponent& component,
                                   const std::vector<size_t>& where) {
    if (!reader.ExpectObject()) {
        return;
    }
    std::string typeName;
    reader.Require("type", typeName);
    if (typeName.empty()) {
        if (reader.Has("type") && reader.Member("type").Json().is_string()) {
            reader.Member("type").Fail("expected a component type name");
        }
        return;  // otherwise missing or not text: already reported
    }
    component.type = _names.registry.Find(typeName);
    if (!component.type) {
        reader.Member("type").Fail("unknown component type \"" + typeName + "\"");
        return;
    }
    for (const auto& [key, value] : reader.Json().items()) {
        // "comment" is accepted on any component and dropped, so a field of that name would never
        // reach its descriptor.
        if (key == "type" || key == "comment") {
            continue;
        }
        ConfigReader member = reader.Member(key);
        const FieldDescriptor* field = component.type->FindField(key);
        if (!field) {
            member.Fail("unknown field of " + typeName);
            continue;
        }
        FieldSetter setter = field->parse(member);
        if (!setter) {
            continue;
        }
        if (field->kind == FieldKind::Child && value.is_string()) {
            _childReferences.push_back({where, value.get<std::string>(), member.Path()});
        } else if (field->kind == FieldKind::Child) {
            // Anything but text is taken as a list of paths. Reading an element as a string throws
            // if it is not one, so this relies on parse having turned such lists down. Each entry
            // keeps its own field path, so an error points at the entry and not just the list.
            for (size_t i = 0; i < value.size(); ++i) {
                _childReferences.push_back({where, value[i].get<std::string>(), member.Element(i).Path()});
            }
        }
        component.fields.push_back(std::move(setter));
    }
}

void TemplateReader::CheckChildReferences(const TemplateNode& root, ConfigErrors& errors) const {
    for (const ChildReference& reference : _childReferences) {
        if (!FindNode(root, reference.owner, reference.path)) {
            errors.Add(reference.fieldPath, "no object \"" + reference.path + "\" in the template");
        }
    }
}

}  // namespace engine
