// Ogg Vorbis files through libvorbisfile, decoded whole into float samples.
#include <ogg/ogg.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/VorbisFile.h"

namespace engine {
namespace {

using vorbis::OpenError;
using vorbis::VorbisFile;

constexpr double kParallelDecodeSeconds = 10.0;
constexpr unsigned kMaxDecodeThreads = 4;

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

std::string DamagedStream(long code) {
    return "its Vorbis stream is damaged (code " + std::to_string(code) + ")";
}

// Decodes frames [from, from + count) into out (interleaved); the reason when it cannot.
std::string DecodeRange(std::span<const std::uint8_t> bytes, ogg_int64_t from, ogg_int64_t count,
                        int channels, long rate, float* out) {
    VorbisFile vorbis;
    if (const int opened = vorbis.OpenMemory(bytes); opened != 0) {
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

// What a checked Ogg Vorbis file holds: its layout and length, or why it cannot be played.
struct OggLayout {
    int channels = 0;
    long rate = 0;
    ogg_int64_t frames = 0;
    std::string problem;
};

OggLayout CheckOgg(std::span<const std::uint8_t> bytes) {
    OggLayout layout;
    if (bytes.empty()) {
        layout.problem = "the file is empty";
        return layout;
    }
    // Checked first: a cut or damaged file would otherwise fail to open with a less telling reason.
    switch (ScanPages(bytes)) {
        case Pages::Cut:
            layout.problem = "its Ogg stream is cut short (the file is truncated)";
            return layout;
        case Pages::Damaged:
            layout.problem = "its Ogg stream is damaged (a page fails its checksum)";
            return layout;
        case Pages::Whole:
            break;
    }
    VorbisFile vorbis;
    if (const int opened = vorbis.OpenMemory(bytes); opened != 0) {
        layout.problem = OpenError(opened);
        return layout;
    }
    const vorbis_info* info = ov_info(vorbis.File(), -1);
    if (info == nullptr) {
        layout.problem = "its Vorbis stream has no format";
        return layout;
    }
    layout.channels = info->channels;
    layout.rate = info->rate;
    layout.problem = AudioClip::LayoutProblem(
        static_cast<int>(std::clamp<long>(layout.rate, -1, AudioClip::kMaxSampleRate + 1)), layout.channels);
    if (!layout.problem.empty()) {
        return layout;
    }
    layout.frames = ov_pcm_total(vorbis.File(), -1);
    if (layout.frames <= 0) {
        layout.problem = "it holds no samples";
    }
    return layout;
}

}  // namespace

AudioClipLoad AudioClip::FromOggVorbis(std::string name, std::span<const std::uint8_t> bytes) {
    const OggLayout layout = CheckOgg(bytes);
    if (!layout.problem.empty()) {
        return Failure(name, layout.problem);
    }
    const int channels = layout.channels;
    const long rate = layout.rate;
    const ogg_int64_t total = layout.frames;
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

AudioClipLoad AudioClip::StreamOggVorbis(std::string name, std::span<const std::uint8_t> bytes,
                                         const std::filesystem::path& path) {
    const OggLayout layout = CheckOgg(bytes);
    if (!layout.problem.empty()) {
        return Failure(name, layout.problem);
    }
    return AudioClipLoad{std::shared_ptr<const AudioClip>(
                             new AudioClip(std::move(name), static_cast<int>(layout.rate), layout.channels,
                                           path, static_cast<std::size_t>(layout.frames))),
                         {}};
}

}  // namespace engine
