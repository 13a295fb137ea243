/*
 * Reads and writes PNG files as RGBA pixels through libpng's simplified png_image interface. Both
 * readers start with BeginRead, which fills in the header; ReadSize stops there, while Read goes
 * on to decode. Each failure is logged with the path and returned as false or nullopt.
 */
#include "engine/render/PngFile.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include <png.h>

#include "engine/core/Log.h"

namespace engine {

namespace {
struct FileCloser {
    void operator()(FILE* f) const {
        if (f != nullptr) {
            std::fclose(f);
        }
    }
};
using FileHandle = std::unique_ptr<FILE, FileCloser>;

// Reads the file's header into `png`; false (logged) when it is not a PNG that can be read.
bool BeginRead(png_image& png, const std::string& path) {
    // libpng expects the struct zeroed and its version set before the first call.
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&png, path.c_str()) == 0) {
        Log::Error("Reading PNG " + path + " failed: " + png.message);
        return false;
    }
    return true;
}
}  // namespace

bool PngFile::Write(const std::string& path, const Image& image) {
    if (image.IsEmpty()) {
        Log::Error("Screenshot not written, the image is empty: " + path);
        return false;
    }
    png_image png;
    std::memset(&png, 0, sizeof(png));
    png.version = PNG_IMAGE_VERSION;
    png.width = static_cast<png_uint_32>(image.width);
    png.height = static_cast<png_uint_32>(image.height);
    png.format = PNG_FORMAT_RGBA;
    FileHandle file(std::fopen(path.c_str(), "wb"));
    if (!file) {
        Log::Error("Cannot open " + path + " for writing: " + std::strerror(errno));
        return false;
    }
    // A row stride of 0 means tightly packed rows, here 4 bytes per pixel times the width.
    if (png_image_write_to_stdio(&png, file.get(), 0, image.pixels.data(), 0, nullptr) == 0) {
        Log::Error("Writing PNG " + path + " failed: " + png.message);
        png_image_free(&png);
        return false;
    }
    // Buffered bytes may fail to reach the file only now, and FileCloser ignores the result of
    // fclose, so flushing here is what reports a full disk.
    if (std::fflush(file.get()) != 0) {
        Log::Error("Writing PNG " + path + " failed: " + std::strerror(errno));
        return false;
    }
    return true;
}

std::optional<std::pair<int, int>> PngFile::ReadSize(const std::string& path) {
    png_image png;
    if (!BeginRead(png, path)) {
        return std::nullopt;
    }
    const std::pair<int, int> size{static_cast<int>(png.width), static_cast<int>(png.height)};
    // Reading was begun but not finished, so libpng's read state has to be released by hand.
    png_image_free(&png);
    return size;
}

std::optional<Image> PngFile::Read(const std::string& path) {
    png_image png;
    if (!BeginRead(png, path)) {
        return std::nullopt;
    }
    // Set after the header is read and before decoding: libpng converts whatever the file holds to
    // this format, matching the pixel buffer.
    png.format = PNG_FORMAT_RGBA;
    Image image(static_cast<int>(png.width), static_cast<int>(png.height));
    if (png_image_finish_read(&png, nullptr, image.pixels.data(), 0, nullptr) == 0) {
        Log::Error("Reading PNG " + path + " failed: " + png.message);
        png_image_free(&png);
        return std::nullopt;
    }
    return image;
}

}  // namespace engine
