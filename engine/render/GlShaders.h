#pragma once

namespace engine {

// Sources of the one shader program every material kind shares: the kind is
// a uniform, so the whole world is drawn without switching programs.
struct GlShaders {
    static const char* const Vertex;
    static const char* const Fragment;
};

}  // namespace engine
