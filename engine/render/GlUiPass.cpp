// Draws a UI list by streaming its vertices and indices into one pair of buffers, then issuing an
// indexed draw per batch in list order. Textures reach the GPU from inside that loop through
// Upload, which caches them by id until ReleaseTextures drops them. Init has to succeed before
// Draw, as it creates the program, the vertex layout and the white texture that Draw relies on.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlUiPass.h"
#include "engine/render/GlProgram.h"

#include <GL/glcorearb.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

const char* const kUiVertex = R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTextured;
uniform mat4 uTransform;
out vec2 vUv;
out vec4 vColor;
out float vTextured;
void main() {
    vUv = aUv;
    vColor = aColor;
    vTextured = aTextured;
    gl_Position = uTransform * vec4(aPosition, 1.0);
}
)";

// A vTextured of 0 replaces the texel with white and leaves the plain vertex colour, so textured
// and untextured triangles can share a batch.
const char* const kUiFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vTextured;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
    vec4 texel = mix(vec4(1.0), texture(uTexture, vUv), vTextured);
    fragColor = vColor * texel;
}
)";

}  // namespace

GlUiPass::~GlUiPass() {
    for (auto& [id, texture] : _textures) {
        glDeleteTextures(1, &texture.name);
    }
    if (_white != 0) {
        glDeleteTextures(1, &_white);
    }
    // Init creates the vertex array and both buffers together, so one test covers all three.
    if (_vao != 0) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
}

bool GlUiPass::Init(std::string* error) {
    _program = LinkGlProgram(kUiVertex, kUiFragment, "UI shader", error);
    if (_program == 0) {
        return false;
    }
    _transform = glGetUniformLocation(_program, "uTransform");
    _sampler = glGetUniformLocation(_program, "uTexture");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    // The vertex array records the attribute layout, the buffer each attribute reads and the index
    // buffer binding, so Draw need not describe the layout again.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    const auto stride = static_cast<GLsizei>(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(UiVertex, textured)));
    glBindVertexArray(0);

    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minification filter expects mipmaps; with only level 0 present the texture would
    // be incomplete and not sample as white.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void GlUiPass::ReleaseTextures() {
    for (uint64_t id : Texture::TakeReleasedIds()) {
        auto it = _textures.find(id);
        // A released id may belong to a texture that was never drawn here, so a missing entry is
        // passed over.
        if (it != _textures.end()) {
            glDeleteTextures(1, &it->second.name);
            _textures.erase(it);
        }
    }
}

// Returns the GL name for the texture, sending the pixels only when the cached revision differs. A
// changed texture keeps its name and gets new storage, so its size may change too. On that path
// the texture is left bound to the active unit.
uint32_t GlUiPass::Upload(const Texture& texture) {
    GpuTexture& gpu = _textures[texture.Id()];
    if (gpu.revision == texture.Revision()) {
        return gpu.name;
    }
    if (gpu.name == 0) {
        glGenTextures(1, &gpu.name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    // Image rows follow one another without padding.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Image& image = texture.Pixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.revision = texture.Revision();
    return gpu.name;
}

void GlUiPass::Draw(const UiDrawList& list, glm::ivec4 viewport) {
    // An empty list returns before any GL state is touched.
    if (list.batches.empty() || list.vertices.empty()) {
        return;
    }
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(_program);
    glUniform1i(_sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    // The array buffer binding is not part of the vertex array, so it is set before the refill.
    // The attributes refer to the buffer by name and stay valid when glBufferData replaces its
    // storage.
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour blends by source alpha, while the factors zero and one keep the alpha already in the
    // target.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Without depth writes a batch cannot hide a later one; depth-tested batches compare only with
    // what was drawn before the UI.
    glDepthMask(GL_FALSE);
    for (const UiBatch& batch : list.batches) {
        // A batch reaching past the index list is skipped: first 6 and count 6 need 12 indices, so
        // a list of 9 drops it.
        if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) {
            continue;
        }
        if (batch.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // Upload may change the binding itself; as an argument it runs before this bind.
        glBindTexture(GL_TEXTURE_2D, batch.texture != nullptr ? Upload(*batch.texture) : _white);
        glUniformMatrix4fv(_transform, 1, GL_FALSE, glm::value_ptr(batch.transform));
        // The offset is in bytes: first index 6 starts at byte 24.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<void*>(static_cast<uintptr_t>(batch.firstIndex) * sizeof(uint32_t)));
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
