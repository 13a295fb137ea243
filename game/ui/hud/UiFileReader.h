#pragma once

#include <string>

#include "engine/assets/AssetResult.h"
#include "engine/assets/ConfigFile.h"
#include "engine/assets/Template.h"

namespace engine {
class ComponentRegistry;
class DataFolder;
}  // namespace engine

namespace game {

// Reads the interface files of one data folder (layouts as templates, settings as
// configs) and gathers every file's problems, so one load reports them all.
class UiFileReader {
  public:
    // Registers the interface components in `registry` when they are not yet.
    UiFileReader(const engine::DataFolder& data, engine::ComponentRegistry& registry, std::string folder);

    void Read(const char* file, engine::Template& into);
    template <class T>
    void ReadConfig(const char* file, T& into) {
        auto loaded = engine::ConfigFile::Load<T>(_data, _folder + file);
        if (loaded) {
            into = std::move(*loaded);
        } else {
            Add(loaded.Error());
        }
    }

    // The assets, or every problem met (one line per file).
    template <class T>
    engine::AssetResult<T> Finish(T assets) {
        if (_errors.empty()) {
            return assets;
        }
        return engine::AssetError{_errors};
    }

  private:
    void Add(const std::string& error);

    const engine::DataFolder& _data;
    engine::ComponentRegistry& _registry;
    std::string _folder;
    std::string _errors;
};

// Registers the interface components once (templates of the HUD, boards and plates use
// them), with the translated text (`LocalizedText`), the spinner (`SimpleRotate`) and
// the flying pop (`TranslationCurveAnimation`).
void EnsureUiComponents(engine::ComponentRegistry& registry);

// Reads an interface template of `data`; its images ("sprite") come from that
// same folder, whichever folder is the main one.
engine::AssetResult<engine::Template> LoadUiTemplate(const engine::DataFolder& data, const std::string& path,
                                                     engine::TemplateNames names = {});

}  // namespace game
