/*
 * Turns active canvases into draw lists on a frame's overlays. The entry points gather canvases
 * and pass them to one routine, which splits them by render mode: world canvases go in first,
 * sharing one list per camera that sees them, then screen canvases by sort order, each draw with a
 * list of its own. CanvasDrawer fills the lists through transforms built here. Each draw stores
 * its vertex and index counts on the canvas, which later draws use to reserve room.
 */
#include "engine/ui/UiOverlays.h"

#include <algorithm>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasDrawer.h"
#include "engine/ui/CanvasRegistry.h"

namespace engine {

namespace {

bool Drawn(const Canvas& canvas) {
    return canvas.IsActiveAndEnabled();
}

// Draws the canvas into the list and notes how much it added.
void DrawInto(Canvas& canvas, const CanvasDrawSettings& settings, UiDrawList& list) {
    // The list may already hold other canvases, so only the growth is counted for this one.
    const size_t vertices = list.vertices.size();
    const size_t indices = list.indices.size();
    CanvasDrawer::Draw(canvas, settings, &list);
    canvas.SetLastDrawSize(glm::uvec2(static_cast<unsigned>(list.vertices.size() - vertices),
                                      static_cast<unsigned>(list.indices.size() - indices)));
}

void AddScreenCanvas(Canvas& canvas, RenderFrame& frame, glm::ivec2 targetSize) {
    const glm::ivec4 px = ViewportPixels(canvas.Viewport(), targetSize);
    const float scale = canvas.ScaleFactor(targetSize);
    // Stops before a zero width or height would make glm::ortho divide by zero.
    if (px.z <= 0 || px.w <= 0 || scale <= 0.0f) {
        return;
    }
    CanvasDrawSettings settings;
    settings.root = canvas.RootRect(targetSize);
    settings.pixelsPerUnit = scale;
    const glm::mat4 toPixels = glm::scale(glm::mat4(1.0f), glm::vec3(scale, scale, 1.0f));
    // Canvas units become viewport pixels, then clip space: at scale 2 in a viewport 800 pixels
    // wide, x = 200 is pixel 400 and lands at clip x 0. recordTransform stops at pixels but adds
    // the viewport's corner.
    settings.clipTransform =
        glm::ortho(0.0f, static_cast<float>(px.z), 0.0f, static_cast<float>(px.w), -1.0f, 1.0f) * toPixels;
    settings.recordTransform = glm::translate(glm::mat4(1.0f), glm::vec3(px.x, px.y, 0.0f)) * toPixels;
    UiDrawList list;
    list.viewport = canvas.Viewport();
    list.vertices.reserve(canvas.LastDrawSize().x);
    list.indices.reserve(canvas.LastDrawSize().y);
    DrawInto(canvas, settings, list);
    frame.overlays.push_back(std::move(list));
}

glm::mat4 WorldCanvasModel(const Canvas& canvas, const CameraView& camera) {
    const Transform& t = canvas.GetTransform();
    glm::mat4 turn;
    if (canvas.FacesCamera()) {
        // Transposing the rotation part of the view inverts it, which holds only while the view
        // has no scale.
        turn = glm::mat4(glm::transpose(glm::mat3(camera.view)));  // the camera's own rotation
    } else {
        turn = glm::mat4_cast(t.Rotation());
    }
    const glm::vec3 scale = t.LossyScale() * canvas.MetresPerUnit();
    const glm::vec2 pivot = canvas.WorldSize() * canvas.WorldPivot();
    // Applied right to left: the pivot moves to the origin, units become metres, then come the
    // turn and the position, so the canvas turns about its pivot. A size of 200 by 100 with pivot
    // 0.5 shifts by -100 and -50.
    return glm::translate(glm::mat4(1.0f), t.Position()) * turn * glm::scale(glm::mat4(1.0f), scale) *
           glm::translate(glm::mat4(1.0f), glm::vec3(-pivot, 0.0f));
}

void AddWorldCanvases(const std::vector<Canvas*>& canvases, RenderFrame& frame, glm::ivec2 targetSize) {
    for (size_t c = 0; c < frame.cameras.size(); ++c) {
        const CameraView& camera = frame.cameras[c];
        const glm::vec3 eye = glm::vec3(glm::inverse(camera.view)[3]);
        std::vector<std::pair<float, Canvas*>> seen;
        for (Canvas* canvas : canvases) {
            const int layer = canvas->GetGameObject().Layer();
            // Layer 3 tests the mask value 8; a layer must lie in 0 to 31 for the shift to be
            // defined.
            if ((camera.cullingMask & (1u << layer)) != 0) {
                seen.emplace_back(glm::length(canvas->GetTransform().Position() - eye), canvas);
            }
        }
        if (seen.empty()) {
            continue;
        }
        // Farthest first, so nearer canvases are added after farther ones; equal distances keep
        // their given order.
        std::stable_sort(seen.begin(), seen.end(),
                         [](const auto& a, const auto& b) { return a.first > b.first; });
        const glm::mat4 viewProjection = ProjectionMatrix(camera, targetSize) * camera.view;
        UiDrawList list;
        list.viewport = camera.viewport;
        list.cameraIndex = static_cast<int>(c);
        glm::uvec2 room{0u};
        for (const auto& entry : seen) {
            room += entry.second->LastDrawSize();
        }
        list.vertices.reserve(room.x);
        list.indices.reserve(room.y);
        for (const auto& [distance, canvas] : seen) {
            CanvasDrawSettings settings;
            settings.root = canvas->RootRect(targetSize);
            settings.pixelsPerUnit = canvas->ScaleFactor(targetSize);
            settings.clipTransform = viewProjection * WorldCanvasModel(*canvas, camera);
            settings.depthTest = canvas->DepthTest();
            DrawInto(*canvas, settings, list);
        }
        frame.overlays.push_back(std::move(list));
    }
}

}  // namespace

void UiOverlays::Add(std::span<Canvas* const> canvases, RenderFrame& frame, glm::ivec2 targetSize) {
    std::vector<Canvas*> screen;
    std::vector<Canvas*> world;
    for (Canvas* canvas : canvases) {
        if (canvas != nullptr && Drawn(*canvas)) {
            (canvas->Mode() == Canvas::RenderMode::ScreenSpace ? screen : world).push_back(canvas);
        }
    }
    AddWorldCanvases(world, frame, targetSize);
    std::stable_sort(screen.begin(), screen.end(),
                     [](const Canvas* a, const Canvas* b) { return a->SortOrder() < b->SortOrder(); });
    for (Canvas* canvas : screen) {
        if (!canvas->CameraBound()) {
            AddScreenCanvas(*canvas, frame, targetSize);
            continue;
        }
        const uint32_t layerBit = 1u << canvas->GetGameObject().Layer();
        for (const CameraView& camera : frame.cameras) {
            if ((camera.cullingMask & layerBit) != 0) {
                // Must come before AddScreenCanvas, which takes its pixel area and list viewport
                // from the canvas. The canvas keeps the last matching camera's viewport
                // afterwards.
                canvas->SetViewport(camera.viewport);
                AddScreenCanvas(*canvas, frame, targetSize);
            }
        }
    }
}

void UiOverlays::AddScene(const Scene& scene, RenderFrame& frame, glm::ivec2 targetSize) {
    const std::vector<Canvas*> canvases = CanvasRegistry::InScene(scene);
    Add(canvases, frame, targetSize);
}

void UiOverlays::AddScenes(const SceneManager& scenes, RenderFrame& frame, glm::ivec2 targetSize) {
    std::vector<Canvas*> canvases;
    scenes.ForEachLiveScene([&canvases](const Scene& scene) {
        const std::vector<Canvas*> of = CanvasRegistry::InScene(scene);
        canvases.insert(canvases.end(), of.begin(), of.end());
    });
    // One call for all the scenes, so sort order and distance rank canvases across scenes, not
    // within each alone.
    Add(canvases, frame, targetSize);
}

}  // namespace engine
