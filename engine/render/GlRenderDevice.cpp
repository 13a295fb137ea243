// Draws a frame's camera passes and UI with OpenGL, keeping GPU copies of the meshes it meets.
// BeginFrame makes the context current, clears the target and puts the cached state back to known
// values; DrawPass then draws one camera's opaque objects, sky and transparent objects in that
// order, and EndFrame presents. World objects go through Draw, which uploads a mesh if needed and
// switches program, fixed-function state and winding only when they differ from the cached ones.
// Code that binds another program must clear _current, or the next draw could run with the wrong
// one.
#define GL_GLEXT_PROTOTYPES 1
#include "engine/render/GlRenderDevice.h"

#include <GL/glcorearb.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/Log.h"
#include "engine/render/GlShaders.h"
#include "engine/render/SnowNoise.h"

namespace engine {

namespace {

// Interleaved vertex as uploaded: 36 bytes.
struct GpuVertex {
    float position[3];
    float normal[3];
    // Upload declares these bytes as normalised, so 255 reaches the shader as 1.0. Four of them
    // also keep uv aligned, at offset 28.
    uint8_t color[4];
    float uv[2];
};

// Rectangles are x, y, width, height. The comparisons are strict, so viewports that merely share
// an edge do not overlap: with x 0 and width 640 against x 640, the test 640 < 640 fails.
bool Overlap(const glm::ivec4& a, const glm::ivec4& b) {
    return a.x < b.x + b.z && b.x < a.x + a.z && a.y < b.y + b.w && b.y < a.y + a.w;
}

// Adding 0.5 before the cast rounds to the nearest step instead of down: 0.5 gives 127.5 + 0.5 =
// 128. Values outside 0..1 are clamped first, so the byte cannot wrap.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(glm::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

std::unique_ptr<GlRenderDevice> GlRenderDevice::Create(std::unique_ptr<GlSurface> surface, glm::ivec2 size,
                                                       std::string* error) {
    if (!surface || !surface->MakeCurrent()) {
        if (error != nullptr) {
            *error = "no current OpenGL context";
        }
        return nullptr;
    }
    // The constructor is private, so make_unique cannot reach it. If Init fails, the destructor
    // frees whatever had been created by then; GL ignores names that are still 0.
    std::unique_ptr<GlRenderDevice> device(new GlRenderDevice(std::move(surface), size));
    if (!device->Init(error)) {
        return nullptr;
    }
    return device;
}

GlRenderDevice::GlRenderDevice(std::unique_ptr<GlSurface> surface, glm::ivec2 size)
    : _surface(std::move(surface)), _size(size) {}

GlRenderDevice::~GlRenderDevice() {
    if (!_surface || !_surface->MakeCurrent()) {
        // release() gives up the pass objects without running their destructors.
        static_cast<void>(_sky.release());
        static_cast<void>(_ui.release());  // the context is gone, and its objects with it
        return;                            // (the programs' names die with it too)
    }
    for (auto& [id, mesh] : _meshes) {
        glDeleteVertexArrays(1, &mesh.vao);
        glDeleteBuffers(1, &mesh.vbo);
        glDeleteBuffers(1, &mesh.ibo);
    }
    // The passes go here, while the context is known to be current. The program members are
    // destroyed after this body but before _surface, which is declared first and so goes last.
    _ui.reset();
    _sky.reset();
    glDeleteTextures(1, &_noise);
    DestroyTarget();
}

bool GlRenderDevice::Init(std::string* error) {
    // The array index is the numeric value of ShaderKind, so kKinds has to cover every kind that
    // is to be drawn. Draw skips materials outside that range.
    for (int kind = 0; kind < kKinds; ++kind) {
        for (int dither = 0; dither < 2; ++dither) {
            if (!_programs[kind][dither].Init(static_cast<ShaderKind>(kind), dither == 1, error)) {
                return false;
            }
        }
    }
    if (!_farSnow.Init(ShaderKind::Snow, false, error, true)) {
        return false;
    }
    CreateNoise();
    _sky = std::make_unique<GlSkyPass>();
    if (!_sky->Init(error)) {
        return false;
    }
    _ui = std::make_unique<GlUiPass>();
    if (!_ui->Init(error)) {
        return false;
    }
    // With a window no target is made and _framebuffer stays 0, which GL takes as the window's own
    // framebuffer. The completeness check below relies on CreateTarget leaving the new framebuffer
    // bound.
    if (!_surface->HasWindow()) {
        CreateTarget();
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            if (error != nullptr) {
                *error = "the offscreen framebuffer is incomplete";
            }
            return false;
        }
    }
    Log::Info("Renderer: OpenGL " + RendererName());
    return true;
}

std::string GlRenderDevice::RendererName() const {
    // glGetString returns null on failure, and building a std::string from null is undefined,
    // hence the "?" fallbacks.
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const auto* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    return std::string(renderer != nullptr ? renderer : "?") + " / " + (version != nullptr ? version : "?");
}

// Renderbuffers suffice because the target is only drawn to and read back, never sampled. The
// 24-bit depth is what ClearFor's slices divide between them.
void GlRenderDevice::CreateTarget() {
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glGenRenderbuffers(1, &_colorBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _colorBuffer);
    glGenRenderbuffers(1, &_depthBuffer);
    glBindRenderbuffer(GL_RENDERBUFFER, _depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _size.x, _size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depthBuffer);
}

void GlRenderDevice::CreateNoise() {
    const std::vector<uint8_t> pixels = SnowNoise::Make();
    glGenTextures(1, &_noise);
    glActiveTexture(GL_TEXTURE0 + GlWorldProgram::kNoiseUnit);
    glBindTexture(GL_TEXTURE_2D, _noise);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, SnowNoise::kSize, SnowNoise::kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 pixels.data());
    // Snow looks the noise up by world position, which runs far outside 0..1, so the texture has
    // to tile.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // One level, filtered: no level of detail to work out per pixel (the cheapest look-up
    // on the CPU renderer); the sparkle fades out within 28 m, before the grain would shimmer.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glActiveTexture(GL_TEXTURE0);  // the unit stays bound: only the snow and the sky read it
}

// Does nothing when there is no target. Zeroing the names lets CreateTarget follow, or a second
// call pass without effect.
void GlRenderDevice::DestroyTarget() {
    if (_framebuffer != 0) {
        glDeleteFramebuffers(1, &_framebuffer);
        glDeleteRenderbuffers(1, &_colorBuffer);
        glDeleteRenderbuffers(1, &_depthBuffer);
        _framebuffer = _colorBuffer = _depthBuffer = 0;
    }
}

glm::ivec2 GlRenderDevice::Size() const {
    return _surface->HasWindow() ? _surface->Size() : _size;
}

// A window reports its own size, so there the new value is only stored. Offscreen, the storage is
// fixed at creation and the whole target is rebuilt, losing its pixels. Empty sizes are ignored.
void GlRenderDevice::Resize(glm::ivec2 size) {
    if (size == _size || size.x <= 0 || size.y <= 0) {
        return;
    }
    _size = size;
    if (!_surface->HasWindow() && _surface->MakeCurrent()) {
        DestroyTarget();
        CreateTarget();
    }
}

// Needs the current context, which BeginFrame provides just before. Ids without an entry were
// never uploaded by this device and are skipped.
void GlRenderDevice::ReleaseMeshes() {
    for (uint64_t id : Mesh::TakeReleasedIds()) {
        auto it = _meshes.find(id);
        if (it != _meshes.end()) {
            glDeleteVertexArrays(1, &it->second.vao);
            glDeleteBuffers(1, &it->second.vbo);
            glDeleteBuffers(1, &it->second.ibo);
            _meshes.erase(it);
        }
    }
}

void GlRenderDevice::BeginFrame(const glm::vec4& clearColor) {
    _surface->MakeCurrent();
    ReleaseMeshes();
    _ui->ReleaseTextures();
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    const glm::ivec2 size = Size();
    glViewport(0, 0, size.x, size.y);
    // DrawPass leaves the scissor test on, and glClear obeys both it and the depth mask. Without
    // these two lines the clear could be confined to the last camera's viewport or leave old depth
    // behind.
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(clearColor.r, clearColor.g, clearColor.b, clearColor.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    _frameClear = clearColor;
    glDepthRange(0.0, 1.0);
    glEnable(GL_DEPTH_TEST);
    // Equal depth must pass: DrawTranslucent draws the same surface twice, and the colour step
    // lands exactly on the depth the first step wrote.
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CCW);
    // A frame that ended on a blob shadow left its depth offset on; the cached kind starts unknown.
    glDisable(GL_POLYGON_OFFSET_FILL);
    _lastMirrored = false;
    _lastKind = -1;
    _current = nullptr;
    _drawn.clear();
}

// Returns the mesh's GPU copy, refilled when its revision has changed. A new entry starts at
// revision 0, so a mesh must carry a nonzero revision to be uploaded at all. The pointer stays
// valid while other meshes are added, since unordered_map does not move its elements.
const GlRenderDevice::GpuMesh* GlRenderDevice::Upload(const Mesh& mesh) {
    GpuMesh& gpu = _meshes[mesh.Id()];
    if (gpu.revision == mesh.Revision()) {
        return &gpu;
    }
    // The vertex array remembers the attribute layout and the index buffer, so both are set up
    // once. It does not remember the GL_ARRAY_BUFFER binding, which is why the other branch binds
    // the vertex buffer again before refilling.
    if (gpu.vao == 0) {
        glGenVertexArrays(1, &gpu.vao);
        glGenBuffers(1, &gpu.vbo);
        glGenBuffers(1, &gpu.ibo);
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
        const auto stride = static_cast<GLsizei>(sizeof(GpuVertex));
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, color)));
        glEnableVertexAttribArray(3);
        glVertexAttribPointer(3, 2, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<void*>(offsetof(GpuVertex, uv)));
    } else {
        glBindVertexArray(gpu.vao);
        glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
    }
    const auto& positions = mesh.Positions();
    std::vector<GpuVertex> vertices(positions.size());
    for (size_t i = 0; i < positions.size(); ++i) {
        GpuVertex& v = vertices[i];
        // Attribute arrays may be shorter than the positions or empty; the missing entries become
        // an upward normal, white and uv 0.
        const glm::vec3 n = i < mesh.Normals().size() ? mesh.Normals()[i] : glm::vec3(0, 1, 0);
        const glm::vec4 c = i < mesh.Colors().size() ? mesh.Colors()[i] : glm::vec4(1.0f);
        const glm::vec2 uv = i < mesh.Uvs().size() ? mesh.Uvs()[i] : glm::vec2(0.0f);
        std::memcpy(v.position, &positions[i], sizeof(v.position));
        std::memcpy(v.normal, &n, sizeof(v.normal));
        v.color[0] = ToByte(c.r);
        v.color[1] = ToByte(c.g);
        v.color[2] = ToByte(c.b);
        v.color[3] = ToByte(c.a);
        v.uv[0] = uv.x;
        v.uv[1] = uv.y;
    }
    const std::vector<uint32_t> indices = mesh.ValidIndices();
    // Orphan and refill: dynamic meshes change every frame.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(GpuVertex)),
                 vertices.data(), GL_DYNAMIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_DYNAMIC_DRAW);
    gpu.indexCount = static_cast<int>(indices.size());
    gpu.revision = mesh.Revision();
    return &gpu;
}

void GlRenderDevice::Draw(const RenderPass& pass, const VisibleDraw& draw) {
    const GpuMesh* gpu = Upload(*draw.mesh);
    if (gpu->indexCount == 0) {
        return;
    }
    const int kind = static_cast<int>(draw.material->Kind());
    if (kind < 0 || kind >= kKinds) {
        return;
    }
    // Only the change from one kind to another touches this state, so each kind that sets
    // something must have it undone by whichever kind follows. BeginFrame's defaults match a
    // _lastKind of -1.
    if (kind != _lastKind) {
        if (kind == static_cast<int>(ShaderKind::BlobShadow)) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            // Negative offsets pull the shadow's depth towards the viewer, so it wins against the
            // ground it lies on.
            glPolygonOffset(-1.0f, -4.0f);
        } else if (_lastKind == static_cast<int>(ShaderKind::BlobShadow)) {
            glDisable(GL_POLYGON_OFFSET_FILL);
        }
        // Particles face the camera; shadows are flat discs: draw both sides.
        if (kind == static_cast<int>(ShaderKind::Particles)) {
            glDisable(GL_CULL_FACE);
        } else if (_lastKind == static_cast<int>(ShaderKind::Particles)) {
            glEnable(GL_CULL_FACE);
        }
        _lastKind = kind;
    }
    // Dithered snow keeps its own program at any distance, because the far variant was built
    // without dithering.
    const bool farSnow = kind == static_cast<int>(ShaderKind::Snow) && !draw.dither &&
                         draw.distance >= GlShaders::kFarSnowFrom;
    GlWorldProgram& program = farSnow ? _farSnow : _programs[kind][draw.dither ? 1 : 0];
    if (&program != _current) {
        program.Use(pass, _passSerial);
        _current = &program;
    }
    program.SetDraw(draw.model, draw.tint, draw.alpha, draw.material->ReceivesFog());
    // A mirrored model, or a view that flips handedness (the game's world is left-handed), turns
    // the winding of outward faces around.
    const bool mirrored = (glm::determinant(glm::mat3(draw.model)) < 0.0f) != _viewMirrored;
    if (mirrored != _lastMirrored) {
        glFrontFace(mirrored ? GL_CW : GL_CCW);
        _lastMirrored = mirrored;
    }
    glBindVertexArray(gpu->vao);
    glDrawElements(GL_TRIANGLES, gpu->indexCount, GL_UNSIGNED_INT, nullptr);
}

void GlRenderDevice::DrawTranslucent(const RenderPass& pass, const VisibleDraw& draw) {
    // Depth first, then colour on the nearest surface only: a faded body shows
    // the world behind it, never its own far side.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glDepthMask(GL_TRUE);
    Draw(pass, draw);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    // This is also the state DrawPass's transparent loop expects for its next object.
    glDepthMask(GL_FALSE);
    Draw(pass, draw);
}

void GlRenderDevice::ClearFor(const RenderPass& pass) {
    // Slices of the depth range: 24 bits leave each of the first few plenty.
    constexpr int kSlices = 6;
    bool overlaps = false;
    int slice = 0;
    for (const DrawnViewport& drawn : _drawn) {
        if (Overlap(drawn.rect, pass.viewport)) {
            overlaps = true;
            // A camera that clears depth goes one slice in front of the nearest one it overlaps;
            // one that clears nothing shares that slice, so the two still hide each other
            // correctly.
            slice = std::max(slice, drawn.slice + (pass.clear == CameraClear::Nothing ? 0 : 1));
        }
    }
    GLbitfield bits = 0;
    // BeginFrame has already painted _frameClear, so the colour is cleared again only over an
    // earlier camera's pixels or for a different background.
    if (pass.clear == CameraClear::Sky && (overlaps || pass.background != _frameClear)) {
        glClearColor(pass.background.r, pass.background.g, pass.background.b, pass.background.a);
        bits |= GL_COLOR_BUFFER_BIT;
    }
    // A colour clear over earlier pixels costs a pass over the viewport anyway, so depth is
    // cleared with it and the slices start over. The same happens when they run out: over slice 5
    // the next would be 6, and depth is cleared instead.
    if ((bits != 0 && overlaps) || slice >= kSlices) {
        bits |= GL_DEPTH_BUFFER_BIT;
        slice = 0;
    }
    if (bits != 0) {
        glClear(bits);
    }
    // Slice s spans [2^-(s+1), 2^-s]: everything drawn in it is nearer than
    // what earlier cameras left, as if their depth had been cleared.
    const double back = std::ldexp(1.0, -slice);
    // Slice 0 maps to 0.5..1, slice 1 to 0.25..0.5 and slice 5 to 0.015625..0.03125.
    glDepthRange(back * 0.5, back);
    _drawn.push_back({pass.viewport, slice});
}

void GlRenderDevice::DrawPass(const RenderPass& pass) {
    if (pass.viewport.z <= 0 || pass.viewport.w <= 0) {
        return;
    }
    glViewport(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    // glClear ignores the viewport but obeys the scissor, so this keeps ClearFor from wiping other
    // cameras' pixels.
    glScissor(pass.viewport.x, pass.viewport.y, pass.viewport.z, pass.viewport.w);
    glEnable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    ClearFor(pass);
    ++_passSerial;
    // Forces the first draw to call Use with this pass's values, even if the last pass ended on
    // the same program.
    _current = nullptr;
    _viewMirrored = glm::determinant(glm::mat3(pass.view)) < 0.0f;
    glDisable(GL_BLEND);
    for (const VisibleDraw& draw : pass.opaque) {
        Draw(pass, draw);
    }
    if (pass.clear == CameraClear::Sky && pass.skyZenith.a > 0.0f) {
        _sky->Draw(pass.projection, pass.view, glm::vec3(pass.background), glm::vec3(pass.skyZenith),
                   pass.sky);
        _current = nullptr;
    }
    if (!pass.transparent.empty()) {
        glEnable(GL_BLEND);
        // Colour blends; the target's alpha stays opaque for screenshots.
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
        // Transparent objects are still hidden by the opaque world but write no depth, so they do
        // not cut holes in each other.
        glDepthMask(GL_FALSE);
        for (const VisibleDraw& draw : pass.transparent) {
            if (draw.dither) {
                DrawTranslucent(pass, draw);
            } else {
                Draw(pass, draw);
            }
        }
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
    }
}

void GlRenderDevice::DrawUi(const UiDrawList& list, glm::ivec4 viewport) {
    _ui->Draw(list, viewport);
    _current = nullptr;  // the UI pass leaves no program bound
}

std::optional<Image> GlRenderDevice::ReadPixels() {
    if (!_surface->MakeCurrent()) {
        return std::nullopt;
    }
    const glm::ivec2 size = Size();
    Image image(size.x, size.y);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<uint8_t> rows(image.pixels.size());
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL rows start at the bottom; images start at the top.
    const size_t stride = static_cast<size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        // Rows are copied in reverse: at height 720, image row 0 comes from GL row 719.
        std::memcpy(&image.pixels[static_cast<size_t>(y) * stride],
                    &rows[static_cast<size_t>(size.y - 1 - y) * stride], stride);
    }
    return image;
}

void GlRenderDevice::EndFrame() {
    // Unbinding keeps later index buffer binds from changing the last mesh's vertex array.
    glBindVertexArray(0);
    if (!_surface->HasWindow()) {
        glFinish();  // offscreen frames end when their pixels exist, as a swap would
    }
    _surface->Present();
}

}  // namespace engine
