/*
 * Feeds libvorbisfile either from bytes in memory, through callbacks that mimic fread, fseek and
 * ftell, or straight from a file. A successful open sets the flag that makes the destructor
 * release the decoder, and OpenError words the code of a failed one.
 */
#include "engine/audio/VorbisFile.h"

#include <algorithm>
#include <cstring>

namespace engine::vorbis {

std::size_t MemoryStream::Read(void* out, std::size_t size, std::size_t count, void* source) {
    auto* self = static_cast<MemoryStream*>(source);
    if (size == 0) {
        return 0;
    }
    // Rounds down to whole items: with 10 bytes left and a size of 4 it copies 8 and returns 2. At
    // the end it returns 0.
    const std::size_t items = std::min(count, (self->bytes.size() - self->position) / size);
    std::memcpy(out, self->bytes.data() + self->position, items * size);
    self->position += items * size;
    return items;
}

int MemoryStream::Seek(void* source, ogg_int64_t offset, int whence) {
    auto* self = static_cast<MemoryStream*>(source);
    const auto size = static_cast<ogg_int64_t>(self->bytes.size());
    ogg_int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = static_cast<ogg_int64_t>(self->position);
    } else if (whence == SEEK_END) {
        base = size;
    } else if (whence != SEEK_SET) {
        return -1;
    }
    // Tested before adding, so the sum cannot leave the data. For 100 bytes, SEEK_END with -30
    // gives 70, and the end itself is a valid position.
    if (offset < -base || offset > size - base) {
        return -1;
    }
    self->position = static_cast<std::size_t>(base + offset);
    return 0;
}

long MemoryStream::Tell(void* source) {
    return static_cast<long>(static_cast<MemoryStream*>(source)->position);
}

VorbisFile::~VorbisFile() {
    if (_open) {
        ov_clear(&_file);
    }
}

int VorbisFile::OpenMemory(std::span<const std::uint8_t> bytes) {
    _memory = MemoryStream{bytes};
    // There is no close callback, as the bytes belong to the caller and must outlive the decoding.
    const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
    const int result = ov_open_callbacks(&_memory, &_file, nullptr, 0, callbacks);
    // A failed open leaves nothing for the destructor to clear.
    _open = result == 0;
    return result;
}

int VorbisFile::OpenFile(const std::filesystem::path& path) {
    // ov_fopen owns the FILE it opens and closes it in ov_clear (also when opening fails).
    const int result = ov_fopen(path.c_str(), &_file);
    _open = result == 0;
    return result;
}

std::string OpenError(int code) {
    switch (code) {
        case -1:  // ov_fopen: the file did not open
        case OV_EREAD:
            return "the file cannot be read";
        case OV_ENOTVORBIS:
            return "it is an Ogg file without a Vorbis stream";
        case OV_EVERSION:
            return "its Vorbis version is not supported";
        case OV_EBADHEADER:
            return "its Vorbis headers are damaged";
        default:
            return "its Ogg stream is damaged (code " + std::to_string(code) + ")";
    }
}

}  // namespace engine::vorbis
