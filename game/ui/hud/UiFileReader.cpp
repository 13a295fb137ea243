/*
 * Loads interface templates from a data folder and makes sure the component types they name are
 * registered first. The reader's constructor does the registering, each Read then replaces its
 * target or records an error, and Finish turns the gathered errors into the result. LoadUiTemplate
 * also works on its own, for callers that want a single template.
 */
#include "game/ui/hud/UiFileReader.h"

#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/DataFolder.h"
#include "engine/ui/UiComponents.h"
#include "game/services/LocalizedText.h"
#include "game/ui/anim/SimpleRotate.h"
#include "game/ui/anim/TranslationCurveAnimation.h"

namespace game {

void EnsureUiComponents(engine::ComponentRegistry& registry) {
    // One name stands for the whole set: if "Canvas" is known, the engine's interface components
    // count as registered. The game's own three are checked apart through "LocalizedText", so a
    // registry that has only the engine's set still gets them.
    if (registry.Find("Canvas") == nullptr) {
        engine::RegisterUiComponents(registry);
    }
    if (registry.Find("LocalizedText") == nullptr) {
        // An authored text in the players' language: its key, the authored text the fallback.
        registry.Register<LocalizedText>("LocalizedText").Field("translaionId", &LocalizedText::translaionId);
        registry.Register<SimpleRotate>("SimpleRotate")
            .Field("rotationSpeed", &SimpleRotate::rotationSpeed)
            .Enum("space", &SimpleRotate::space,
                  {{"Self", SimpleRotate::Space::Self}, {"World", SimpleRotate::Space::World}})
            .Child("trasformOverride", &SimpleRotate::trasformOverride);
        using Flight = TranslationCurveAnimation;
        registry.Register<Flight>("TranslationCurveAnimation")
            .Field<engine::Curve>("scaleCurve", [](Flight& f, const engine::Curve& c) { f.scaleCurve = c; })
            .Field("translationCurve", &Flight::translationCurve)
            .Field<float>("time", [](Flight& f, float seconds) { f.time = seconds; })
            .Field<bool>("playWhenEnabled", [](Flight& f, bool play) { f.playWhenEnabled = play; })
            .Field("keepSteadyStartPos", &Flight::keepSteadyStartPos)
            .Child("startPos", &Flight::startPos)
            .Child("endPos", &Flight::endPos);
    }
}

engine::AssetResult<engine::Template> LoadUiTemplate(const engine::DataFolder& data, const std::string& path,
                                                     engine::TemplateNames names) {
    // Images are read from the main data folder while the template is read.
    const engine::DataFolder* main = engine::DataFolder::Main();
    // The main folder is process-wide state, so it is swapped just for this load. Load reports
    // failure through its result, so the restore below runs for a failed file too.
    engine::DataFolder::SetMain(&data);
    auto loaded = engine::Template::Load(data, path, names);
    engine::DataFolder::SetMain(main);
    return loaded;
}

UiFileReader::UiFileReader(const engine::DataFolder& data, engine::ComponentRegistry& registry,
                           std::string folder)
    : _data(data), _registry(registry), _folder(std::move(folder)) {
    // Must happen before the first Read, which resolves component names through this registry.
    EnsureUiComponents(registry);
}

void UiFileReader::Read(const char* file, engine::Template& into) {
    // Folder and file are joined without a separator, so the folder has to end with its own.
    auto loaded = LoadUiTemplate(_data, _folder + file, {_registry});
    if (loaded) {
        into = *loaded;
    } else {
        // A failed file leaves the target template as it was and does not stop the reads that
        // follow.
        Add(loaded.Error());
    }
}

void UiFileReader::Add(const std::string& error) {
    // The break goes between errors, not after them: "a" and "b" become two lines with no empty
    // one at the end.
    if (!_errors.empty()) {
        _errors += "\n";
    }
    _errors += error;
}

}  // namespace game
