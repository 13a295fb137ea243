/*
 * Turns a frame's cameras, draw items and UI lists into ordered passes for the device. Render
 * sorts the cameras by depth and works out the world bounds once, then BuildPass culls and sorts
 * the items for each camera, whose own overlays are drawn right after its pass. Overlays bound to
 * no camera come last, and a pending screenshot is read before EndFrame. The counters are reset at
 * the start and filled along the way, so they describe a single frame.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/core/Log.h"
#include "engine/render/Frustum.h"
#include "engine/render/PngFile.h"
#include "engine/render/UiScreenCover.h"

namespace engine {

namespace {

// Clamping the point to the box gives the box's nearest point, so a point inside measures 0. For a
// box from 0 to 2 on each axis, (5, 1, 1) clamps to (2, 1, 1) and is 3 away.
float DistanceToBox(const glm::vec3& point, const Aabb& box) {
    const glm::vec3 closest = glm::clamp(point, box.min, box.max);
    return glm::length(point - closest);
}

// The mesh to draw at the given distance; none when beyond every level.
const Mesh* ChooseMesh(const DrawItem& item, float distance) {
    if (item.lods == nullptr || item.lods->empty()) {
        return item.mesh;
    }
    // The first level that reaches far enough wins, so levels must be listed by rising
    // maxDistance. With levels ending at 20 and 60, distance 20 takes the first, 35 the second and
    // 61 none.
    for (const auto& lod : *item.lods) {
        if (distance <= lod.maxDistance) {
            return lod.mesh;
        }
    }
    return nullptr;
}

// One box serves every level of an item, so the other levels should fit inside it. The empty box
// is static because a reference to it is returned.
const Aabb& BoundsFor(const DrawItem& item) {
    static const Aabb empty;
    if (item.mesh != nullptr) {
        return item.mesh->Bounds();
    }
    if (item.lods != nullptr && !item.lods->empty() && item.lods->front().mesh != nullptr) {
        return item.lods->front().mesh->Bounds();
    }
    return empty;
}

// The item's own values override the material's colour and alpha, which serve as fallbacks. The
// material must not be null, and the draw keeps pointers, so mesh and material must outlive the
// pass.
VisibleDraw Resolve(const DrawItem& item, const Mesh* mesh, float distance) {
    const Material& material = *item.material;
    VisibleDraw draw;
    draw.mesh = mesh;
    draw.material = &material;
    draw.model = item.model;
    draw.distance = distance;
    draw.tint = material.Color();
    draw.alpha = material.GetFloat(MaterialNames::Alpha, 1.0f);
    if (item.values != nullptr) {
        draw.tint = item.values->GetColor(MaterialNames::Color, draw.tint);
        draw.alpha = item.values->GetFloat(MaterialNames::Alpha, draw.alpha);
    }
    draw.dither = material.IsDithered();
    return draw;
}

// The lamps whose light reaches within the camera's far distance, nearest first.
std::vector<PointLamp> NearestLamps(const std::vector<PointLamp>& lamps, const glm::vec3& eye, float far) {
    std::vector<std::pair<float, const PointLamp*>> near;
    for (const PointLamp& lamp : lamps) {
        // Measured to the edge of the lamp's reach, and negative inside it: a lamp 50 away with
        // radius 10 counts as 40, ahead of one 45 away with radius 2.
        const float distance = glm::length(lamp.position - eye) - lamp.radius;
        if (distance < far) {
            near.emplace_back(distance, &lamp);
        }
    }
    // Only the chosen front needs sorting. The minimum keeps the middle iterator within the vector
    // when there are fewer than kMaxLamps candidates.
    const size_t count = std::min(near.size(), static_cast<size_t>(kMaxLamps));
    std::partial_sort(near.begin(), near.begin() + static_cast<std::ptrdiff_t>(count), near.end(),
                      [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<PointLamp> chosen;
    for (size_t i = 0; i < count; ++i) {
        chosen.push_back(*near[i].second);
    }
    return chosen;
}

// Every item's bounds in the world, in item order.
std::vector<Aabb> WorldBounds(const RenderFrame& frame) {
    std::vector<Aabb> bounds;
    bounds.reserve(frame.items.size());
    for (const DrawItem& item : frame.items) {
        bounds.push_back(BoundsFor(item).Transformed(item.model));
    }
    return bounds;
}

}  // namespace

Renderer::Renderer(std::unique_ptr<RenderDevice> device) : _device(std::move(device)) {}

RenderPass Renderer::BuildPass(const CameraView& camera, const RenderFrame& frame, glm::ivec2 targetSize,
                               RenderStats& stats) {
    return BuildPass(camera, frame, WorldBounds(frame), targetSize, stats);
}

RenderPass Renderer::BuildPass(const CameraView& camera, const RenderFrame& frame,
                               std::span<const Aabb> worldBounds, glm::ivec2 targetSize, RenderStats& stats) {
    // The bounds are looked up by item index, so a different count could read past their end. The
    // other overload computes them from this frame and calls back with matching sizes.
    if (worldBounds.size() != frame.items.size()) {
        return BuildPass(camera, frame, targetSize, stats);  // bounds of another frame
    }
    RenderPass pass;
    pass.viewport = ViewportPixels(camera.viewport, targetSize);
    pass.view = camera.view;
    pass.projection = ProjectionMatrix(camera, targetSize);
    pass.clear = camera.clear;
    pass.background = camera.background;
    pass.skyZenith = camera.skyZenith;
    pass.sky = camera.sky;
    pass.fog = frame.fog;
    pass.lighting = frame.lighting;
    if (pass.viewport.z <= 0 || pass.viewport.w <= 0) {
        return pass;  // a zero rectangle shows nothing
    }
    // The fourth column of the inverse view matrix is the camera's position in the world.
    const glm::vec3 eye = glm::vec3(glm::inverse(camera.view)[3]);
    pass.eye = eye;
    pass.lamps = NearestLamps(frame.lamps, eye, camera.farClip);
    const Frustum frustum(pass.projection * camera.view);
    for (const DrawItem& item : frame.items) {
        // The layer is checked before the shift, which is undefined from 32 up. Layer 3 tests mask
        // bit 8. Items skipped here are not counted as culled.
        if (item.material == nullptr || item.layer > 31 || (camera.cullingMask & (1u << item.layer)) == 0) {
            continue;
        }
        // The item's offset from the start of the vector is its index, which requires iterating by
        // reference.
        const Aabb& world = worldBounds[static_cast<size_t>(&item - frame.items.data())];
        const float distance = DistanceToBox(eye, world);
        // Far distance and level go by the box's nearest point, so a large object whose centre
        // lies beyond farClip still draws while its near side is within it.
        const Mesh* mesh = distance <= camera.farClip ? ChooseMesh(item, distance) : nullptr;
        if (mesh == nullptr || mesh->TriangleCount() == 0 || !frustum.Intersects(world)) {
            ++stats.culled;
            continue;
        }
        // Sorting uses the distance to the centre instead, since the box distance is 0 for every
        // box the eye is in.
        VisibleDraw draw = Resolve(item, mesh, glm::length(world.Center() - eye));
        // An opaque material without dither is drawn whatever its alpha.
        if (draw.alpha <= 0.0f && (draw.dither || item.material->IsBlended())) {
            ++stats.culled;  // fully faded out
            continue;
        }
        ++stats.drawCalls;
        stats.triangles += mesh->TriangleCount();
        // A faded surface (a ghost, a trail's fading marks) blends over the world.
        const bool translucent = item.material->IsBlended() || draw.dither;
        (translucent ? pass.transparent : pass.opaque).push_back(draw);
    }
    // Opaque: group by shader program (kind and dither), then near to far, so
    // the depth test rejects hidden pixels before they are shaded.
    std::sort(pass.opaque.begin(), pass.opaque.end(), [](const VisibleDraw& a, const VisibleDraw& b) {
        const auto program = [](const VisibleDraw& d) {
            return static_cast<int>(d.material->Kind()) * 2 + d.dither;
        };
        // The program outranks distance: a draw of kind 1 at distance 50 precedes one of kind 2 at
        // distance 5.
        if (program(a) != program(b)) {
            return program(a) < program(b);
        }
        return a.distance < b.distance;
    });
    // Blending needs what lies behind to be drawn first, so these go far to near. The stable sort
    // keeps item order at equal distances.
    std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                     [](const VisibleDraw& a, const VisibleDraw& b) { return a.distance > b.distance; });
    return pass;
}

void Renderer::Render(const RenderFrame& frame) {
    _stats = RenderStats{};
    std::vector<size_t> order(frame.cameras.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Indices are sorted rather than cameras because overlays name their camera by its original
    // position. Depths 2, 0, 1 give the order 1, 2, 0, and equal depths keep the frame's order.
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return frame.cameras[a].depth < frame.cameras[b].depth; });
    const glm::ivec2 size = _device->Size();
    // A full-screen opaque panel on top (a menu's background) hides everything drawn before
    // it: the cameras are not drawn at all, nor the interface under the panel.
    const std::optional<UiScreenCover> cover = UiScreenCover::Find(frame, size);
    if (cover) {
        // An empty order also skips the overlays bound to a camera, as those are drawn only from
        // the camera loop.
        order.clear();
    }
    // The frame starts in the first camera's background when it clears to it
    // (the other cameras usually share it), else opaque black.
    const bool firstClearsColour = !order.empty() && frame.cameras[order.front()].clear == CameraClear::Sky;
    _device->BeginFrame(firstClearsColour ? frame.cameras[order.front()].background
                                          : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
    // Stores the list made by the cover, so that `drawn` can be a reference in both cases and
    // ordinary lists are not copied.
    std::optional<UiDrawList> coveredList;
    auto drawOverlays = [&](int cameraIndex) {
        for (size_t o = cover ? cover->overlay : 0; o < frame.overlays.size(); ++o) {
            const UiDrawList& list = frame.overlays[o];
            if (list.cameraIndex == cameraIndex && !list.IsEmpty()) {
                const glm::ivec4 viewport = ViewportPixels(list.viewport, size);
                if (viewport.z > 0 && viewport.w > 0) {
                    const bool covered = cover && o == cover->overlay;
                    const UiDrawList& drawn = covered ? coveredList.emplace(cover->From(list)) : list;
                    _stats.uiDrawCalls += static_cast<int>(drawn.batches.size());
                    _device->DrawUi(drawn, viewport);
                }
            }
        }
    };
    const std::vector<Aabb> worldBounds = WorldBounds(frame);
    for (size_t index : order) {
        ++_stats.cameras;
        _device->DrawPass(BuildPass(frame.cameras[index], frame, worldBounds, size, _stats));
        // Has to follow its own camera's pass directly, because depth-tested batches compare
        // against the depth that pass left.
        drawOverlays(static_cast<int>(index));
    }
    drawOverlays(-1);
    _stats.drawCalls += _stats.uiDrawCalls;
    if (_screenshotPath) {
        // Set before reading, so a failed read reports false and not the previous screenshot's
        // result.
        _screenshotWritten = false;
        if (auto image = _device->ReadPixels()) {
            _screenshotWritten = PngFile::Write(*_screenshotPath, *image);
        } else {
            Log::Warning("Screenshot skipped, the " + std::string(_device->Name()) +
                         " renderer draws no pixels: " + *_screenshotPath);
        }
        // Cleared on failure too: one request makes one attempt.
        _screenshotPath.reset();
    }
    _device->EndFrame();
}

void Renderer::RequestScreenshot(std::string path) {
    _screenshotPath = std::move(path);
}

}  // namespace engine
