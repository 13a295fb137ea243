#include "engine/ui/UiGeometry.h"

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

void UiGeometry::AddTriangles(std::span<const glm::vec2> points, std::span<const glm::vec2> uvs,
                              const Color& color, const Texture* texture) {
    const glm::vec4 c{color.r, color.g, color.b, color.a * _opacity};
    if (points.size() < 3 || c.a <= 0.0f) {
        return;
    }
    UiBatch& batch = BatchFor(texture);
    const float textured = texture != nullptr ? 1.0f : 0.0f;
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        for (size_t k = i; k < i + 3; ++k) {
            UiVertex v;
            v.position = glm::vec3(_matrix * glm::vec4(points[k], 0.0f, 1.0f));
            v.uv = k < uvs.size() ? uvs[k] : glm::vec2(0.0f);
            v.color = c;
            v.textured = textured;
            _list.indices.push_back(static_cast<uint32_t>(_list.vertices.size()));
            _list.vertices.push_back(v);
            ++batch.indexCount;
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
