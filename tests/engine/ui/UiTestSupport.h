/*
 * Gives UI tests a runtime whose active scene already holds one canvas, with helpers that hang
 * images and texts on it. Image and Text create a child, give it a centred rectangle through Rect,
 * then add and set up the component. Texts share one font, which comes from a library kept for the
 * whole process.
 */
#pragma once

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiText.h"

namespace engine::testing {

// The game's default font from the system folder (a declared dependency).
inline Font& DefaultFont() {
    // Static, so the library is built once and the returned reference stays valid for later
    // callers. Without a font there is nothing to refer to, so the process reports the error and
    // stops.
    static FontLibrary library({std::filesystem::path(FontLibrary::kSystemFolder)});
    std::string error;
    Font* font = library.GetDefault(&error);
    if (font == nullptr) {
        ADD_FAILURE() << error;
        std::abort();
    }
    return *font;
}

// A scene with one screen canvas and helpers to hang elements on it.
struct UiFixture {
    // Each member below is built from those above it, so this order has to stay.
    Runtime runtime;
    Scene& scene = runtime.Scenes().ActiveScene();
    GameObject& canvasObject = scene.CreateObject("Canvas");
    Canvas& canvas = *canvasObject.AddComponent<Canvas>();

    static RectTransform& Rect(GameObject& object, glm::vec2 anchorMin, glm::vec2 anchorMax, glm::vec2 pivot,
                               glm::vec2 position, glm::vec2 size) {
        auto* rt = object.AddComponent<RectTransform>();
        rt->SetAnchors(anchorMin, anchorMax);
        rt->SetPivot(pivot);
        rt->SetAnchoredPosition(position);
        rt->SetSizeDelta(size);
        return *rt;
    }
    // A solid image in the middle of its parent.
    UiImage& Image(GameObject& parent, const std::string& name, glm::vec2 size, Color color) {
        GameObject& object = parent.CreateChild(name);
        Rect(object, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), size);
        auto* image = object.AddComponent<UiImage>();
        image->SetColor(color);
        return *image;
    }
    UiText& Text(GameObject& parent, const std::string& name, glm::vec2 size, const std::string& text) {
        GameObject& object = parent.CreateChild(name);
        Rect(object, glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.5f), glm::vec2(0.0f), size);
        auto* label = object.AddComponent<UiText>();
        label->SetFont(&DefaultFont());
        label->SetText(text);
        return *label;
    }
};

}  // namespace engine::testing
