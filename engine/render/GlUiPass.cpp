// Streams a list of UI triangles to the GPU and draws its batches in order, cutting each into runs
// that share a program and blend state. Init links the two programs and records the vertex layout;
// Draw refills the buffers, sorts out the runs and gets each textured run's texture through
// Upload, which sends pixels only when their revision has changed. GPU copies are cached by
// texture id until ReleaseTextures drops them. Init has to succeed before Draw.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlUiPass.h"
#include "engine/render/GlProgram.h"

#include <GL/glcorearb.h>

#include <cstddef>

#include <glm/gtc/type_ptr.hpp>

namespace engine {

namespace {

// Both programs share this vertex shader, so one vertex layout and one vertex array serve them.
// The transform has to lead straight to clip space, as nothing else is applied.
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

// With vTextured at 0 the texel becomes white and the vertex colour is left alone, the same result
// as the flat program gives. That is why untextured triangles can go to either one.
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

// Untextured batches (panels, bars, backgrounds: most of a menu's pixels) sample nothing.
const char* const kUiFlatFragment = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vTextured;
out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)";

// How a triangle is drawn: sampling the texture or in flat colour, blended or not.
struct TriangleKind {
    bool flat = false;    // every corner untextured
    bool opaque = false;  // flat and every corner fully opaque (a texture's alpha may show through)
    bool operator==(const TriangleKind&) const = default;
};

// Reads three indices from `at`, which the caller keeps inside the list. An index past the
// vertices gives neither flat nor opaque, without reading the vertex. Three corners of alpha 1
// with one of them textured are not opaque either, so they blend.
TriangleKind KindOf(const UiDrawList& list, uint32_t at) {
    TriangleKind kind{true, true};
    for (uint32_t k = 0; k < 3; ++k) {
        const uint32_t vertex = list.indices[at + k];
        if (vertex >= list.vertices.size()) {
            return {};
        }
        const UiVertex& v = list.vertices[vertex];
        kind.flat = kind.flat && v.textured == 0.0f;
        kind.opaque = kind.opaque && v.color.a >= 1.0f;
    }
    kind.opaque = kind.opaque && kind.flat;
    return kind;
}

}  // namespace

GlUiPass::~GlUiPass() {
    for (auto& [id, texture] : _textures) {
        glDeleteTextures(1, &texture.name);
    }
    // Init makes these three together, so the vertex array's name stands for the buffers as well.
    if (_vao != 0) {
        glDeleteVertexArrays(1, &_vao);
        glDeleteBuffers(1, &_vbo);
        glDeleteBuffers(1, &_ibo);
    }
    if (_program != 0) {
        glDeleteProgram(_program);
    }
    if (_flatProgram != 0) {
        glDeleteProgram(_flatProgram);
    }
}

// Stops at the first program that does not link. Whatever was made before that stays in the
// members for the destructor to free.
bool GlUiPass::Init(std::string* error) {
    _program = LinkGlProgram(kUiVertex, kUiFragment, "UI shader", error);
    if (_program == 0) {
        return false;
    }
    _transform = glGetUniformLocation(_program, "uTransform");
    _sampler = glGetUniformLocation(_program, "uTexture");
    _flatProgram = LinkGlProgram(kUiVertex, kUiFlatFragment, "UI flat shader", error);
    if (_flatProgram == 0) {
        return false;
    }
    _flatTransform = glGetUniformLocation(_flatProgram, "uTransform");

    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vbo);
    glGenBuffers(1, &_ibo);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // The index buffer binding is part of the vertex array's state, so it is made while the array
    // is bound. The vertex buffer is instead taken up by each glVertexAttribPointer call below.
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
    return true;
}

// A texture that was never drawn has no GPU copy, so its id is not found and is skipped.
void GlUiPass::ReleaseTextures() {
    for (uint64_t id : Texture::TakeReleasedIds()) {
        auto it = _textures.find(id);
        if (it != _textures.end()) {
            glDeleteTextures(1, &it->second.name);
            _textures.erase(it);
        }
    }
}

// A first look-up creates an entry with name 0 and revision 0. The texture ends up bound only when
// pixels were sent; with a matching revision the name comes back unbound, so the caller binds it
// itself.
uint32_t GlUiPass::Upload(const Texture& texture) {
    GpuTexture& gpu = _textures[texture.Id()];
    if (gpu.revision == texture.Revision()) {
        return gpu.name;
    }
    if (gpu.name == 0) {
        glGenTextures(1, &gpu.name);
    }
    glBindTexture(GL_TEXTURE_2D, gpu.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const Image& image = texture.Pixels();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 image.pixels.data());
    // Only level 0 is filled. The default minifying filter expects mipmaps and would leave the
    // texture incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    // Keeps linear filtering at one edge from mixing in pixels of the opposite edge.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    gpu.revision = texture.Revision();
    return gpu.name;
}

void GlUiPass::Draw(const UiDrawList& list, glm::ivec4 viewport) {
    if (list.batches.empty() || list.vertices.empty()) {
        return;
    }
    glViewport(viewport.x, viewport.y, viewport.z, viewport.w);
    glScissor(viewport.x, viewport.y, viewport.z, viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glUseProgram(_program);
    glUniform1i(_sampler, 0);
    glActiveTexture(GL_TEXTURE0);
    // The program now in use, so runs that need the same one do not bind it again.
    uint32_t bound = _program;
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vbo);
    // Giving the buffer new storage for each list lets the driver avoid waiting for draws that
    // still read the old contents.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(UiVertex)),
                 list.vertices.data(), GL_STREAM_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.indices.size() * sizeof(uint32_t)),
                 list.indices.data(), GL_STREAM_DRAW);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Colour mixes by the source's alpha: at 0.25, a quarter of the new colour and three quarters
    // of the old. The target's own alpha is kept.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
    // Batches can be hidden by what is already in the depth buffer but do not hide one another;
    // among themselves the list's order decides.
    glDepthMask(GL_FALSE);
    for (const UiBatch& batch : list.batches) {
        if (batch.indexCount == 0 || batch.firstIndex + batch.indexCount > list.indices.size()) {
            continue;
        }
        if (batch.depthTest) {
            glEnable(GL_DEPTH_TEST);
        } else {
            glDisable(GL_DEPTH_TEST);
        }
        // A batch goes in runs of triangles of one kind: panels and backgrounds in flat colour
        // (no texture read), and without blending where nothing shows through, so a
        // full-screen panel costs a plain fill; text and pictures sample and blend.
        const uint32_t end = batch.firstIndex + batch.indexCount - batch.indexCount % 3;
        // `end` drops indices that make no whole triangle: a count of 8 draws 6. Runs keep the
        // list's order, so later triangles still cover earlier ones. Two opaque flat triangles
        // followed by two textured ones make two runs of 6 indices, hence two draw calls.
        for (uint32_t at = batch.firstIndex; at < end;) {
            const TriangleKind kind = KindOf(list, at);
            uint32_t runEnd = at + 3;
            while (runEnd < end && KindOf(list, runEnd) == kind) {
                runEnd += 3;
            }
            // A batch without a texture takes the flat program even if its corners ask for one;
            // such a run still blends, as its kind is not opaque.
            const bool flat = kind.flat || batch.texture == nullptr;
            const uint32_t program = flat ? _flatProgram : _program;
            if (program != bound) {
                glUseProgram(program);
                bound = program;
            }
            if (kind.opaque) {
                glDisable(GL_BLEND);
            } else {
                glEnable(GL_BLEND);
            }
            if (!flat) {
                glBindTexture(GL_TEXTURE_2D, Upload(*batch.texture));
            }
            // Each program holds its own copy of the transform, so it is set after the program for
            // this run has been chosen.
            glUniformMatrix4fv(flat ? _flatTransform : _transform, 1, GL_FALSE,
                               glm::value_ptr(batch.transform));
            // The offset into the index buffer is in bytes: a run starting at index 6 begins at
            // byte 24.
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(runEnd - at), GL_UNSIGNED_INT,
                           reinterpret_cast<void*>(static_cast<uintptr_t>(at) * sizeof(uint32_t)));
            at = runEnd;
        }
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_CULL_FACE);
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace engine
