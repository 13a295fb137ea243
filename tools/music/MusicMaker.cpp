/*
 * Runs a score through rendering, folding, mean removal, gain, encoding and decoding. The levels
 * reported come from the decoded clip, not from the samples that went in. If the decoded peak is
 * too high, the loop encodes again at a lower gain.
 */
#include "tools/music/MusicMaker.h"

#include <cmath>

#include "engine/audio/AudioClip.h"
#include "tools/music/Mastering.h"
#include "tools/music/OggWriter.h"

namespace tools::music {

bool MakePiece(const Score& score, const RenderSettings& settings, MadePiece& out, std::string& error) {
    constexpr int kChannels = 2;
    const std::vector<float> rendered = RenderScore(score, settings, error);
    if (rendered.empty()) {
        return false;
    }
    const auto loopFrames = static_cast<std::size_t>(std::lround(score.Seconds() * settings.sampleRate));
    std::vector<float> loop = FoldLoop(rendered, kChannels, loopFrames);
    RemoveDc(loop, kChannels);
    double gain = LevelGain(loop, kChannels, kMusicRmsDb, kMusicCeilingDb);
    // The codec can raise peaks a little: measure the decoded file and lower the gain until it fits.
    for (int attempt = 0; attempt < 4; ++attempt) {
        // Each attempt starts from the unscaled loop, because gain is the total factor and not a
        // further step.
        std::vector<float> clip = loop;
        ApplyGain(clip, gain);
        out.ogg = EncodeOggVorbis(clip, kChannels, settings.sampleRate, kMusicQuality, score.title, error);
        if (out.ogg.empty()) {
            return false;
        }
        const engine::AudioClipLoad decoded = engine::AudioClip::FromOggVorbis(score.id, out.ogg);
        if (!decoded) {
            error = decoded.error;
            return false;
        }
        out.levels = Measure(decoded.clip->Samples(), decoded.clip->Channels());
        if (out.levels.PeakDb() <= kMusicShippedPeakDb) {
            return true;
        }
        // Aims 0.3 dB below the limit so that the next attempt has some room: a decoded peak of
        // -0.7 dB gives -0.8 dB, a factor of about 0.91.
        gain *= std::pow(10.0, (kMusicShippedPeakDb - 0.3 - out.levels.PeakDb()) / 20.0);
    }
    error = "the peak stays above the ceiling";
    return false;
}

}  // namespace tools::music
