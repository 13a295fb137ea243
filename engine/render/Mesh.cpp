/*
 * Stores triangle data and lets a consumer notice changes and destroyed meshes. Array setters move
 * their vector in and raise the revision; new positions also refresh the bounds unless these were
 * set by hand. Construction and destruction share one mutex, which guards the id counter and the
 * list of released ids.
 */
#include "engine/render/Mesh.h"

#include <mutex>

namespace engine {

namespace {
// Ids are not reused, so a released id cannot be mistaken for a newer mesh.
uint64_t g_nextMeshId = 1;
std::mutex g_releaseMutex;
std::vector<uint64_t> g_releasedIds;
}  // namespace

Mesh::Mesh() {
    std::lock_guard lock(g_releaseMutex);
    _id = g_nextMeshId++;
}

Mesh::~Mesh() {
    std::lock_guard lock(g_releaseMutex);
    g_releasedIds.push_back(_id);
}

std::vector<uint64_t> Mesh::TakeReleasedIds() {
    std::lock_guard lock(g_releaseMutex);
    std::vector<uint64_t> ids;
    // The swap empties the shared list under the lock, so an id is handed out once and the caller
    // must act on it.
    ids.swap(g_releasedIds);
    return ids;
}

void Mesh::Touch() {
    ++_revision;
}

void Mesh::SetPositions(std::vector<glm::vec3> positions) {
    _positions = std::move(positions);
    if (!_explicitBounds) {
        RecalculateBounds();
    }
    Touch();
}

void Mesh::SetNormals(std::vector<glm::vec3> normals) {
    _normals = std::move(normals);
    Touch();
}

void Mesh::SetColors(std::vector<glm::vec4> colors) {
    _colors = std::move(colors);
    Touch();
}

void Mesh::SetUvs(std::vector<glm::vec2> uvs) {
    _uvs = std::move(uvs);
    Touch();
}

void Mesh::SetTangents(std::vector<glm::vec4> tangents) {
    _tangents = std::move(tangents);
    Touch();
}

void Mesh::SetIndices(std::vector<uint32_t> indices) {
    _indices = std::move(indices);
    Touch();
}

void Mesh::Clear() {
    _positions.clear();
    _normals.clear();
    _colors.clear();
    _uvs.clear();
    _tangents.clear();
    _indices.clear();
    // Bounds set by hand survive Clear and new positions until RecalculateBounds drops them.
    if (!_explicitBounds) {
        _bounds = Aabb{};
    }
    Touch();
}

void Mesh::SetBounds(const Aabb& bounds) {
    _bounds = bounds;
    _explicitBounds = true;
}

void Mesh::RecalculateBounds() {
    _bounds = Aabb{};
    for (const auto& p : _positions) {
        _bounds.Add(p);
    }
    _explicitBounds = false;
}

std::vector<uint32_t> Mesh::ValidIndices() const {
    std::vector<uint32_t> valid;
    valid.reserve(_indices.size());
    const size_t count = _positions.size();
    // One or two leftover indices are ignored. With 4 vertices, {0,1,2, 1,2,4, 3} yields only
    // 0,1,2, because 4 is out of range.
    for (size_t i = 0; i + 2 < _indices.size(); i += 3) {
        if (_indices[i] < count && _indices[i + 1] < count && _indices[i + 2] < count) {
            valid.insert(valid.end(), {_indices[i], _indices[i + 1], _indices[i + 2]});
        }
    }
    return valid;
}

}  // namespace engine
