#pragma once

// libvorbisfile over a file's bytes in memory or over the file itself, shared by
// the decoded clips and the streamed ones (engine-internal).
#include <vorbis/vorbisfile.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <span>
#include <string>

namespace engine::vorbis {

// A file's bytes as a seekable stream for libvorbisfile.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source);
    static int Seek(void* source, ogg_int64_t offset, int whence);
    static long Tell(void* source);
};

// A libvorbisfile handle, cleared however the decoder is left.
class VorbisFile {
  public:
    VorbisFile() = default;
    ~VorbisFile();
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    // 0, or libvorbisfile's error code (OV_EREAD when the file cannot be opened).
    int OpenMemory(std::span<const std::uint8_t> bytes);
    int OpenFile(const std::filesystem::path& path);
    bool IsOpen() const { return _open; }
    OggVorbis_File* File() { return &_file; }

  private:
    MemoryStream _memory;
    OggVorbis_File _file{};
    bool _open = false;
};

// Why a stream that libvorbisfile refused to open cannot be read.
std::string OpenError(int code);

}  // namespace engine::vorbis
