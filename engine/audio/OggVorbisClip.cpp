// Ogg Vorbis files through libvorbisfile, decoded whole into float samples.
#include <ogg/ogg.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {
namespace {

constexpr double kParallelDecodeSeconds = 10.0;
constexpr unsigned kMaxDecodeThreads = 4;

// The file's bytes as a seekable stream for libvorbisfile.
struct MemoryStream {
    std::span<const std::uint8_t> bytes;
    std::size_t position = 0;

    static std::size_t Read(void* out, std::size_t size, std::size_t count, void* source) {
        auto* self = static_cast<MemoryStream*>(source);
        if (size == 0) {
            return 0;
        }
        const std::size_t items = std::min(count, (self->bytes.size() - self->position) / size);
        std::memcpy(out, self->bytes.data() + self->position, items * size);
        self->position += items * size;
        return items;
    }
    static int Seek(void* source, ogg_int64_t offset, int whence) {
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
        if (offset < -base || offset > size - base) {
            return -1;
        }
        self->position = static_cast<std::size_t>(base + offset);
        return 0;
    }
    static long Tell(void* source) { return static_cast<long>(static_cast<MemoryStream*>(source)->position); }
};

// A libvorbisfile handle over the file's bytes (each decoding thread opens its
// own), cleared however the decoder is left.
class VorbisFile {
  public:
    explicit VorbisFile(std::span<const std::uint8_t> bytes) : _stream{bytes} {}
    ~VorbisFile() {
        if (_open) {
            ov_clear(&_file);
        }
    }
    VorbisFile(const VorbisFile&) = delete;
    VorbisFile& operator=(const VorbisFile&) = delete;

    // 0, or libvorbisfile's error code.
    int Open() {
        const ov_callbacks callbacks{&MemoryStream::Read, &MemoryStream::Seek, nullptr, &MemoryStream::Tell};
        const int result = ov_open_callbacks(&_stream, &_file, nullptr, 0, callbacks);
        _open = result == 0;
        return result;
    }
    OggVorbis_File* File() { return &_file; }

  private:
    MemoryStream _stream;
    OggVorbis_File _file{};
    bool _open = false;
};

// What a scan of the Ogg pages finds: all whole and ending with the
// end-of-stream page, some failing their checksum, or the last page missing
// or cut (a truncated file).
enum class Pages { Whole, Damaged, Cut };

Pages ScanPages(std::span<const std::uint8_t> bytes) {
    ogg_sync_state sync;
    ogg_sync_init(&sync);
    const auto length =
        static_cast<long>(std::min<std::size_t>(bytes.size(), std::numeric_limits<long>::max()));
    Pages found = Pages::Cut;
    if (char* buffer = ogg_sync_buffer(&sync, length); buffer != nullptr) {
        std::memcpy(buffer, bytes.data(), static_cast<std::size_t>(length));
        ogg_sync_wrote(&sync, length);
        ogg_page page;
        bool ended = false;
        bool skipped = false;
        int result = 0;
        while ((result = ogg_sync_pageout(&sync, &page)) != 0) {
            if (result > 0) {
                ended = ogg_page_eos(&page) != 0;
            } else {
                skipped = true;  // bytes that are no valid page
            }
        }
        const bool leftover = sync.fill != sync.returned;  // a page cut short at the end
        found = skipped ? Pages::Damaged : (ended && !leftover ? Pages::Whole : Pages::Cut);
    }
    ogg_sync_clear(&sync);
    return found;
}

std::string OpenError(int code) {
    switch (code) {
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

std::string DamagedStream(long code) {
    return "its Vorbis stream is damaged (code " + std::to_string(code) + ")";
}

// Decodes frames [from, from + count) into out (interleaved); the reason when it cannot.
std::string DecodeRange(std::span<const std::uint8_t> bytes, ogg_int64_t from, ogg_int64_t count,
                        int channels, long rate, float* out) {
    VorbisFile vorbis(bytes);
    if (const int opened = vorbis.Open(); opened != 0) {
        return OpenError(opened);
    }
    if (from > 0) {
        if (const int sought = ov_pcm_seek(vorbis.File(), from); sought != 0) {
            return DamagedStream(sought);
        }
    }
    for (ogg_int64_t done = 0; done < count;) {
        float** pcm = nullptr;
        int section = 0;
        const auto wanted = static_cast<int>(std::min<ogg_int64_t>(4096, count - done));
        const long frames = ov_read_float(vorbis.File(), &pcm, wanted, &section);
        if (frames == 0) {
            return "its Vorbis stream ends before its stated length";
        }
        if (frames < 0) {
            return DamagedStream(frames);
        }
        const vorbis_info* part = ov_info(vorbis.File(), section);
        if (part == nullptr || part->channels != channels || part->rate != rate) {
            return "its chained streams change format";
        }
        float* at = out + done * channels;
        for (long i = 0; i < frames; ++i) {
            for (int c = 0; c < channels; ++c) {
                *at++ = pcm[c][i];
            }
        }
        done += frames;
    }
    return {};
}

}  // namespace

AudioClipLoad AudioClip::FromOggVorbis(std::string name, std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return Failure(name, "the file is empty");
    }
    // Checked first: a cut or damaged file would otherwise fail to open with a less telling reason.
    switch (ScanPages(bytes)) {
        case Pages::Cut:
            return Failure(name, "its Ogg stream is cut short (the file is truncated)");
        case Pages::Damaged:
            return Failure(name, "its Ogg stream is damaged (a page fails its checksum)");
        case Pages::Whole:
            break;
    }
    VorbisFile vorbis(bytes);
    if (const int opened = vorbis.Open(); opened != 0) {
        return Failure(name, OpenError(opened));
    }
    const vorbis_info* info = ov_info(vorbis.File(), -1);
    if (info == nullptr) {
        return Failure(name, "its Vorbis stream has no format");
    }
    const int channels = info->channels;
    const long rate = info->rate;
    if (std::string problem =
            LayoutProblem(static_cast<int>(std::clamp<long>(rate, -1, kMaxSampleRate + 1)), channels);
        !problem.empty()) {
        return Failure(name, problem);
    }
    const ogg_int64_t total = ov_pcm_total(vorbis.File(), -1);
    if (total <= 0) {
        return Failure(name, "it holds no samples");
    }
    // Long pieces (the music) decode in up to four parts at once: seeking in
    // Vorbis is sample-exact, so the parts join into the same samples as one pass.
    const ogg_int64_t parallelAbove = static_cast<ogg_int64_t>(kParallelDecodeSeconds) * rate;
    const auto parts = static_cast<ogg_int64_t>(
        total > parallelAbove ? std::clamp(std::thread::hardware_concurrency(), 1u, kMaxDecodeThreads) : 1u);
    std::vector<float> samples(static_cast<std::size_t>(total) * static_cast<std::size_t>(channels));
    std::vector<std::string> errors(static_cast<std::size_t>(parts));
    std::vector<std::thread> threads;
    for (ogg_int64_t part = 0; part < parts; ++part) {
        const ogg_int64_t from = total * part / parts;
        const ogg_int64_t count = total * (part + 1) / parts - from;
        auto decode = [&, part, from, count] {
            errors[static_cast<std::size_t>(part)] =
                DecodeRange(bytes, from, count, channels, rate, samples.data() + from * channels);
        };
        if (part + 1 == parts) {
            decode();  // the last part on this thread
            break;
        }
        try {
            threads.emplace_back(decode);
        } catch (const std::system_error&) {
            decode();  // no thread to be had: decode it here
        }
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    for (const std::string& error : errors) {
        if (!error.empty()) {
            return Failure(name, error);
        }
    }
    return FromSamples(std::move(name), static_cast<int>(rate), channels, std::move(samples));
}

}  // namespace engine
