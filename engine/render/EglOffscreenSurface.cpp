/*
 * Builds a desktop OpenGL context on Mesa's surfaceless EGL platform, with no window or pixel
 * buffer behind it. Create checks each extension before the step that relies on it, and returns
 * null with a reason at the first failure. On success the context is already current on the
 * calling thread. The destructor frees the context but leaves the process-wide display
 * initialised.
 */
#include "engine/render/EglOffscreenSurface.h"

#include <cstring>

#include <EGL/egl.h>
#include <EGL/eglext.h>

namespace engine {

namespace {
// Matches whole names in a space-separated list, since strstr alone would find EGL_KHR_surfaceless
// inside EGL_KHR_surfaceless_context. A null list, as eglQueryString returns on error, counts as
// having no extensions.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr) {
        return false;
    }
    const size_t len = std::strlen(name);
    for (const char* p = std::strstr(list, name); p != nullptr; p = std::strstr(p + 1, name)) {
        if ((p == list || p[-1] == ' ') && (p[len] == ' ' || p[len] == '\0')) {
            return true;
        }
    }
    return false;
}

// eglGetError also resets the error, so this must run straight after the failing call. Text beyond
// 95 characters is cut.
std::string EglErrorText(const char* what) {
    char buffer[96];
    std::snprintf(buffer, sizeof(buffer), "%s (EGL error 0x%x)", what, static_cast<unsigned>(eglGetError()));
    return buffer;
}
}  // namespace

std::unique_ptr<EglOffscreenSurface> EglOffscreenSurface::Create(glm::ivec2 size, std::string* error) {
    auto fail = [&](std::string text) -> std::unique_ptr<EglOffscreenSurface> {
        if (error != nullptr) {
            *error = std::move(text);
        }
        return nullptr;
    };
    // Client extensions are asked for without a display, because they decide whether the
    // surfaceless display can be requested at all.
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        return fail("EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)");
    }
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        return fail("eglGetPlatformDisplayEXT is missing");
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    EGLint major = 0;
    EGLint minor = 0;
    if (display == EGL_NO_DISPLAY || eglInitialize(display, &major, &minor) == EGL_FALSE) {
        return fail(EglErrorText("cannot initialise the surfaceless EGL display"));
    }
    // EGL's default API is OpenGL ES, so desktop OpenGL must be bound before eglCreateContext.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        eglBindAPI(EGL_OPENGL_API) == EGL_FALSE) {
        return fail("EGL cannot make desktop OpenGL contexts without a surface");
    }
    const EGLint attributes[] = {EGL_CONTEXT_MAJOR_VERSION,
                                 3,
                                 EGL_CONTEXT_MINOR_VERSION,
                                 3,
                                 EGL_CONTEXT_OPENGL_PROFILE_MASK,
                                 EGL_CONTEXT_OPENGL_CORE_PROFILE_BIT,
                                 EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, attributes);
    if (context == EGL_NO_CONTEXT) {
        return fail(EglErrorText("cannot create an OpenGL 3.3 core context"));
    }
    // The constructor is private, so std::make_unique cannot be used here.
    std::unique_ptr<EglOffscreenSurface> surface(new EglOffscreenSurface());
    surface->_display = display;
    surface->_context = context;
    surface->_size = size;
    if (!surface->MakeCurrent()) {
        // The error text is built before `surface` goes out of scope and its destructor makes
        // further EGL calls.
        return fail(EglErrorText("cannot make the offscreen context current"));
    }
    return surface;
}

EglOffscreenSurface::~EglOffscreenSurface() {
    if (_display != nullptr) {
        // A context that is still current is only marked for deletion, so it is released first.
        eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        if (_context != nullptr) {
            eglDestroyContext(_display, _context);
        }
        // The display is shared by every context of the process and stays
        // initialised; terminating it here would break the others.
    }
}

bool EglOffscreenSurface::MakeCurrent() {
    return eglMakeCurrent(_display, EGL_NO_SURFACE, EGL_NO_SURFACE, _context) == EGL_TRUE;
}

}  // namespace engine
