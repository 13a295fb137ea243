#include "engine/render/UiScreenCover.h"

#include <algorithm>

#include "engine/render/CameraView.h"

namespace engine {

namespace {

constexpr float c_edge = 1e-4f;  // of clip space: a panel ending on the edge covers it

// The quad at `at` (two triangles sharing four corners, as the interface emits them) when it
// is opaque and reaches past every edge of clip space.
bool CoversClipSpace(const UiDrawList& list, const UiBatch& batch, uint32_t at) {
    const uint32_t f = list.indices[at];
    const uint32_t pattern[6] = {f, f + 1, f + 2, f, f + 2, f + 3};
    if (!std::equal(pattern, pattern + 6, list.indices.begin() + at) || f + 3 >= list.vertices.size()) {
        return false;
    }
    glm::vec2 low(1e30f);
    glm::vec2 high(-1e30f);
    glm::vec2 corners[4];
    for (uint32_t k = 0; k < 4; ++k) {
        const UiVertex& vertex = list.vertices[f + k];
        if (vertex.color.a < 1.0f || vertex.textured != 0.0f) {
            return false;
        }
        const glm::vec4 clip = batch.transform * glm::vec4(vertex.position, 1.0f);
        if (clip.w <= 0.0f) {
            return false;
        }
        corners[k] = glm::vec2(clip) / clip.w;
        low = glm::min(low, corners[k]);
        high = glm::max(high, corners[k]);
    }
    if (low.x > -1.0f + c_edge || low.y > -1.0f + c_edge || high.x < 1.0f - c_edge ||
        high.y < 1.0f - c_edge) {
        return false;
    }
    // An axis-aligned rectangle: every corner on the bounds' corners.
    return std::all_of(corners, corners + 4, [&](const glm::vec2& c) {
        return (c.x == low.x || c.x == high.x) && (c.y == low.y || c.y == high.y);
    });
}

}  // namespace

std::optional<UiScreenCover> UiScreenCover::Find(const RenderFrame& frame, glm::ivec2 targetSize) {
    std::optional<UiScreenCover> found;
    for (size_t o = 0; o < frame.overlays.size(); ++o) {
        const UiDrawList& list = frame.overlays[o];
        if (list.cameraIndex != -1 ||
            ViewportPixels(list.viewport, targetSize) != glm::ivec4(0, 0, targetSize)) {
            continue;
        }
        for (size_t b = 0; b < list.batches.size(); ++b) {
            const UiBatch& batch = list.batches[b];
            if (batch.depthTest || batch.firstIndex + batch.indexCount > list.indices.size()) {
                continue;
            }
            // Quads take six indices, triangles cut by a clip rectangle three.
            for (uint32_t at = batch.firstIndex; at + 3 <= batch.firstIndex + batch.indexCount;) {
                if (at + 6 <= batch.firstIndex + batch.indexCount && CoversClipSpace(list, batch, at)) {
                    found = UiScreenCover{o, b, at};
                    at += 6;
                } else {
                    at += 3;
                }
            }
        }
    }
    return found;
}

UiDrawList UiScreenCover::From(const UiDrawList& list) const {
    UiDrawList from;
    from.viewport = list.viewport;
    from.cameraIndex = list.cameraIndex;
    from.vertices = list.vertices;
    from.indices = list.indices;
    from.elements = list.elements;  // what the overlay shows, for those who look (tests, headless)
    from.batches.assign(list.batches.begin() + static_cast<std::ptrdiff_t>(batch), list.batches.end());
    UiBatch& first = from.batches.front();
    first.indexCount -= firstIndex - first.firstIndex;
    first.firstIndex = firstIndex;
    return from;
}

}  // namespace engine
