/*
 * Feeds interleaved floats to libvorbis in chunks and collects the resulting Ogg pages in a byte
 * vector. Data moves from analysis buffer to block, to packet, to page, and Append copies each
 * page out. The three header packets must go in before any audio, and a write of zero frames ends
 * the stream. The Encoder object owns the library state, so the early returns need no cleanup of
 * their own.
 */
#include "tools/music/OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace tools::music {
namespace {

constexpr int kSerialNumber = 0x5107e5;
constexpr int kBlockFrames = 4096;

// libvorbis and libogg state, cleared however the encoder is left.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; until then the destructor clears only info
    // and comment.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (analysing) {
            // Cleared in reverse order of setup: the block refers to the dsp state, and the dsp
            // state refers to info.
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void Append(std::vector<std::uint8_t>& out, const ogg_page& page) {
    // The page points into memory the stream owns and may reuse on the next call, so its bytes are
    // copied at once.
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<std::uint8_t> EncodeOggVorbis(const std::vector<float>& interleaved, int channels, int sampleRate,
                                          float quality, const std::string& title, std::string& error) {
    std::vector<std::uint8_t> out;
    if (channels <= 0 || interleaved.size() % static_cast<std::size_t>(channels) != 0) {
        error = "the samples are not whole frames";
        return out;
    }
    Encoder encoder;
    if (vorbis_encode_init_vbr(&encoder.info, channels, sampleRate, quality) != 0) {
        error = "libvorbis cannot encode " + std::to_string(channels) + " channels at " +
                std::to_string(sampleRate) + " Hz";
        return out;
    }
    vorbis_comment_add_tag(&encoder.comment, "TITLE", title.c_str());
    vorbis_comment_add_tag(&encoder.comment, "ENCODER", "splitslope_music");
    vorbis_analysis_init(&encoder.dsp, &encoder.info);
    vorbis_block_init(&encoder.dsp, &encoder.block);
    ogg_stream_init(&encoder.stream, kSerialNumber);
    encoder.analysing = true;

    ogg_packet identification, comments, codebooks;
    vorbis_analysis_headerout(&encoder.dsp, &encoder.comment, &identification, &comments, &codebooks);
    ogg_stream_packetin(&encoder.stream, &identification);
    ogg_stream_packetin(&encoder.stream, &comments);
    ogg_stream_packetin(&encoder.stream, &codebooks);
    ogg_page page;
    // Flushing forces the headers out even though they don't fill a page, so audio starts on a
    // fresh page as Vorbis in Ogg requires.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        Append(out, page);
    }

    // Encodes what was written so far and appends the finished pages.
    auto drain = [&] {
        // Blocks come out only when enough samples are queued; the remainder waits inside dsp for
        // the next chunk.
        while (vorbis_analysis_blockout(&encoder.dsp, &encoder.block) == 1) {
            vorbis_analysis(&encoder.block, nullptr);
            vorbis_bitrate_addblock(&encoder.block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&encoder.dsp, &packet) == 1) {
                ogg_stream_packetin(&encoder.stream, &packet);
                while (ogg_stream_pageout(&encoder.stream, &page) != 0) {
                    Append(out, page);
                }
            }
        }
    };
    const auto stride = static_cast<std::size_t>(channels);
    const std::size_t frames = interleaved.size() / stride;
    for (std::size_t done = 0; done < frames;) {
        // The last chunk may be shorter: 10000 frames go in as 4096, 4096 and 1808. A chunk is at
        // least one frame here, which matters because writing 0 would end the stream.
        const std::size_t chunk = std::min<std::size_t>(kBlockFrames, frames - done);
        float** buffer = vorbis_analysis_buffer(&encoder.dsp, static_cast<int>(chunk));
        for (std::size_t i = 0; i < chunk; ++i) {
            for (std::size_t c = 0; c < stride; ++c) {
                buffer[c][i] = interleaved[(done + i) * stride + c];
            }
        }
        vorbis_analysis_wrote(&encoder.dsp, static_cast<int>(chunk));
        done += chunk;
        drain();
    }
    vorbis_analysis_wrote(&encoder.dsp, 0);  // end of stream: the last page carries the flag
    drain();
    // Pageout released only pages that were due, so what is left in the stream is forced out here.
    while (ogg_stream_flush(&encoder.stream, &page) != 0) {
        Append(out, page);
    }
    return out;
}

}  // namespace tools::music
