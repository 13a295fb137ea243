# Every outside library the project links, found once here. All come from the
# Debian packages in deps/debian-packages.txt.
find_package(PkgConfig REQUIRED)
find_package(Threads REQUIRED)
find_package(GTest REQUIRED)
if(SPLITSLOPE_BENCH)
  find_package(benchmark REQUIRED)
endif()
find_package(glm REQUIRED)
find_package(nlohmann_json 3 REQUIRED)
find_package(spdlog REQUIRED)
find_package(SQLite3 REQUIRED)
find_package(ZLIB REQUIRED)
find_package(PNG REQUIRED)
# stb_image_resize (header only): the application icon's smaller sizes (app/AppIcon.cpp).
find_path(STB_INCLUDE_DIR stb/stb_image_resize.h REQUIRED)
find_package(Freetype REQUIRED)
find_package(CURL REQUIRED)
find_package(OpenSSL REQUIRED)
find_package(SDL2 REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL EGL)

pkg_check_modules(LIBDEFLATE REQUIRED IMPORTED_TARGET libdeflate)
pkg_check_modules(BULLET REQUIRED IMPORTED_TARGET bullet)
pkg_check_modules(QRENCODE REQUIRED IMPORTED_TARGET libqrencode)
# Ogg Vorbis: the game decodes its music with vorbisfile; the music tool encodes
# with vorbisenc and renders with FluidSynth. The tool (and its tests) build only
# where FluidSynth is installed; the game never needs it.
pkg_check_modules(VORBISFILE REQUIRED IMPORTED_TARGET vorbisfile ogg)
pkg_check_modules(VORBISENC REQUIRED IMPORTED_TARGET vorbisenc vorbis ogg)
pkg_check_modules(FLUIDSYNTH IMPORTED_TARGET fluidsynth)

# Boost.Beast and Boost.Asio (header-only) carry the phone server's HTTP and
# WebSocket traffic.
find_package(Boost 1.74 REQUIRED)

if(TARGET SDL2::SDL2)
  set(SPLITSLOPE_SDL2 SDL2::SDL2)
else()
  add_library(splitslope_sdl2 INTERFACE)
  target_include_directories(splitslope_sdl2 SYSTEM INTERFACE ${SDL2_INCLUDE_DIRS})
  target_link_libraries(splitslope_sdl2 INTERFACE ${SDL2_LIBRARIES})
  set(SPLITSLOPE_SDL2 splitslope_sdl2)
endif()
