/*
 * Supplies the small signal tools from which sounds are built: time and pitch conversion, random
 * numbers, envelopes, filters, and operations on whole buffers. The generator and the filters
 * carry state from call to call, so the order of calls shapes their output, while the free
 * functions depend only on their arguments. Buffers hold doubles that may exceed 1.0 while being
 * mixed, and Normalize brings them to a chosen peak.
 */
#include "tools/sounds/Synth.h"

#include <algorithm>
#include <cmath>

namespace tools::sounds {

std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::llround(seconds * kSampleRate));
}
double Seconds(std::size_t frame) {
    return static_cast<double>(frame) / kSampleRate;
}
double NoteHz(int midiNote) {
    return 440.0 * std::pow(2.0, (midiNote - 69) / 12.0);
}

// The state must not be zero, because the shifts would then give zero for ever.
std::uint64_t Rng::Next() {
    _state ^= _state >> 12;
    _state ^= _state << 25;
    _state ^= _state >> 27;
    return _state * 0x2545F4914F6CDD1Dull;
}

// The top 53 bits are kept, as many as a double holds exactly, so the result is at least 0 and
// always below 1.
double Rng::Uniform() {
    return static_cast<double>(Next() >> 11) / 9007199254740992.0;
}
double Rng::Noise() {
    return Uniform() * 2.0 - 1.0;
}

double Percussive(double t, double attack, double decay) {
    if (t < 0) {
        return 0;
    }
    // With an attack of zero this branch is never taken, so there is no division by zero.
    if (t < attack) {
        return t / attack;
    }
    return std::exp(-(t - attack) / decay);
}

double Gate(double t, double attack, double release, double length) {
    if (t < 0 || t >= length) {
        return 0;
    }
    double g = 1;
    if (attack > 0 && t < attack) {
        g = t / attack;
    }
    if (release > 0 && t > length - release) {
        g = std::min(g, (length - t) / release);
    }
    return g;
}

void OnePole::SetCutoff(double hz) {
    _a = 1.0 - std::exp(-2.0 * kPi * hz / kSampleRate);
}

double OnePole::LowPass(double x) {
    _y += _a * (x - _y);
    return _y;
}

void Svf::Set(double hz, double q) {
    // The tangent grows without bound towards half the sample rate, so the cutoff is held below
    // that point.
    hz = std::clamp(hz, 10.0, kSampleRate * 0.45);
    _g = std::tan(kPi * hz / kSampleRate);
    _k = 1.0 / std::max(q, 0.05);
}

void Svf::Process(double x) {
    const double a1 = 1.0 / (1.0 + _g * (_g + _k));
    const double a2 = _g * a1;
    const double a3 = _g * a2;
    // The outputs are worked out from the old state, which is updated only afterwards; swapping
    // these steps would change the filter.
    const double v3 = x - _ic2;
    const double v1 = a1 * _ic1 + a2 * v3;
    const double v2 = _ic2 + a2 * _ic1 + a3 * v3;
    _ic1 = 2 * v1 - _ic1;
    _ic2 = 2 * v2 - _ic2;
    _low = v2;
    _band = v1;
    _high = x - _k * v1 - v2;
}

double SoftTone(double phase, double brightness) {
    const double w = 2.0 * kPi * phase;
    return std::sin(w) + brightness * 0.35 * std::sin(2 * w) +
           brightness * brightness * 0.12 * std::sin(3 * w);
}

void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < src.size() && offset + i < dst.size(); ++i) {
        dst[offset + i] += src[i] * gain;
    }
}

void Normalize(Buffer& buffer, double peak) {
    double loudest = 0;
    for (double s : buffer) {
        loudest = std::max(loudest, std::abs(s));
    }
    // A silent buffer stays as it is, which avoids dividing by zero.
    if (loudest > 0) {
        for (double& s : buffer) {
            s *= peak / loudest;
        }
    }
}

void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds) {
    const std::size_t in = std::min(Frames(fadeInSeconds), buffer.size());
    const std::size_t out = std::min(Frames(fadeOutSeconds), buffer.size());
    for (std::size_t i = 0; i < in; ++i) {
        buffer[i] *= static_cast<double>(i) / static_cast<double>(in);
    }
    for (std::size_t i = 0; i < out; ++i) {
        buffer[buffer.size() - 1 - i] *= static_cast<double>(i) / static_cast<double>(out);
    }
}

// The first sample of the loop is rendered[frames], the one that follows the loop's last sample,
// so the repeat carries on without a click. If nothing was rendered beyond frames, there is no
// blend.
Buffer MakeLoop(const Buffer& rendered, std::size_t frames) {
    Buffer loop(rendered.begin(),
                rendered.begin() + static_cast<std::ptrdiff_t>(std::min(frames, rendered.size())));
    const std::size_t tail = rendered.size() > frames ? std::min(rendered.size() - frames, frames) : 0;
    for (std::size_t i = 0; i < tail; ++i) {
        // Equal-power cross-fade: the head fades in while the tail fades out.
        const double x = static_cast<double>(i) / static_cast<double>(tail);
        loop[i] = loop[i] * std::sin(0.5 * kPi * x) + rendered[frames + i] * std::cos(0.5 * kPi * x);
    }
    return loop;
}

}  // namespace tools::sounds
