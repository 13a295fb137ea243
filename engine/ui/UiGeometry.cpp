#include "engine/ui/UiGeometry.h"

#include <vector>

namespace engine {

UiGeometry::UiGeometry(UiDrawList& list, const glm::mat4& batchTransform, bool depthTest)
    : _list(list), _batchTransform(batchTransform), _depthTest(depthTest), _firstBatch(list.batches.size()) {}

void UiGeometry::SetElement(const glm::mat4& matrix, float opacity) {
    _matrix = matrix;
    _opacity = opacity;
}

UiBatch& UiGeometry::BatchFor(const Texture* texture) {
    if (_list.batches.size() > _firstBatch) {
        UiBatch& open = _list.batches.back();
        if (texture == nullptr || open.texture == nullptr || open.texture == texture) {
            if (open.texture == nullptr) {
                open.texture = texture;
            }
            return open;
        }
    }
    UiBatch batch;
    batch.texture = texture;
    batch.transform = _batchTransform;
    batch.depthTest = _depthTest;
    batch.firstIndex = static_cast<uint32_t>(_list.indices.size());
    _list.batches.push_back(batch);
    return _list.batches.back();
}

namespace {

struct ClipPoint {
    glm::vec2 position;
    glm::vec2 uv;
};

// The part of a convex polygon on the inner side of one box edge.
std::vector<ClipPoint> ClipEdge(const std::vector<ClipPoint>& in, int axis, float limit, bool keepBelow) {
    std::vector<ClipPoint> out;
    auto inside = [&](const ClipPoint& p) {
        return keepBelow ? p.position[axis] <= limit : p.position[axis] >= limit;
    };
    for (size_t i = 0; i < in.size(); ++i) {
        const ClipPoint& a = in[i];
        const ClipPoint& b = in[(i + 1) % in.size()];
        if (inside(a)) {
            out.push_back(a);
        }
        if (inside(a) != inside(b)) {
            const float t = (limit - a.position[axis]) / (b.position[axis] - a.position[axis]);
            out.push_back({a.position + (b.position - a.position) * t, a.uv + (b.uv - a.uv) * t});
        }
    }
    return out;
}

}  // namespace

void UiGeometry::Emit(UiBatch& batch, const UiVertex& v) {
    _list.indices.push_back(static_cast<uint32_t>(_list.vertices.size()));
    _list.vertices.push_back(v);
    ++batch.indexCount;
}

void UiGeometry::AddTriangles(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs,
                              const Color& color, const Texture* texture) {
    const glm::vec4 c{color.r, color.g, color.b, color.a * _opacity};
    if (points.size() < 3 || c.a <= 0.0f) {
        return;
    }
    UiBatch& batch = BatchFor(texture);
    UiVertex v;
    v.color = c;
    v.textured = texture != nullptr ? 1.0f : 0.0f;
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        std::vector<ClipPoint> polygon;
        for (size_t k = i; k < i + 3; ++k) {
            polygon.push_back({glm::vec2(_matrix * glm::vec4(points[k], 0.0f, 1.0f)),
                               k < uvs.size() ? uvs[k] : glm::vec2(0.0f)});
        }
        if (_clip) {
            const glm::vec2 low = _clip->min;
            const glm::vec2 high = _clip->Max();
            for (int axis = 0; axis < 2 && !polygon.empty(); ++axis) {
                polygon = ClipEdge(polygon, axis, low[axis], false);
                polygon = polygon.empty() ? polygon : ClipEdge(polygon, axis, high[axis], true);
            }
        }
        // A fan over what is left (the whole triangle without a clip).
        for (size_t k = 1; k + 1 < polygon.size(); ++k) {
            for (const ClipPoint* p : {&polygon[0], &polygon[k], &polygon[k + 1]}) {
                v.position = glm::vec3(p->position, 0.0f);
                v.uv = p->uv;
                Emit(batch, v);
            }
        }
    }
}

void UiGeometry::AddQuad(const glm::vec2 (&corners)[4], const glm::vec2 (&uvs)[4], const Color& color,
                         const Texture* texture) {
    const glm::vec2 points[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
    const glm::vec2 coords[6] = {uvs[0], uvs[1], uvs[2], uvs[0], uvs[2], uvs[3]};
    AddTriangles(points, coords, color, texture);
}

}  // namespace engine
