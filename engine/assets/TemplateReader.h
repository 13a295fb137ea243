#pragma once

#include <string>
#include <vector>

#include "engine/assets/ConfigReader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TemplateNode.h"

namespace engine {

// Reads a template document into a TemplateNode tree, recording every problem
// on the reader's errors. Child-object fields are checked against the whole tree
// once it is read.
class TemplateReader {
  public:
    explicit TemplateReader(TemplateNames names) : _names(names) {}

    void ReadTree(ConfigReader& reader, TemplateNode& root);

  private:
    struct ChildReference {
        std::vector<size_t> owner;  // child indices from the root to the component's object
        std::string path;
        std::string fieldPath;
    };

    void ReadNode(ConfigReader& reader, TemplateNode& node, std::vector<size_t>& where);
    void ReadLayer(ConfigReader& reader, TemplateNode& node) const;
    void ReadComponent(ConfigReader& reader, TemplateComponent& component, const std::vector<size_t>& where);
    void CheckChildReferences(const TemplateNode& root, ConfigErrors& errors) const;

    TemplateNames _names;
    std::vector<ChildReference> _childReferences;
};

}  // namespace engine
