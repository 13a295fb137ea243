#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Small building blocks for the sound generator: a seeded noise source,
// envelopes, filters and buffer helpers. Everything is plain double maths so a
// recipe renders the same samples on every run.
namespace tools::sounds {

inline constexpr int kSampleRate = 22050;
inline constexpr double kPi = 3.14159265358979323846;

using Buffer = std::vector<double>;

std::size_t Frames(double seconds);
double Seconds(std::size_t frame);
// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(int midiNote);

// xorshift64*: the same seed gives the same noise everywhere.
class Rng {
  public:
    explicit Rng(std::uint64_t seed) : _state(seed == 0 ? 0x9E3779B97F4A7C15ull : seed) {}
    std::uint64_t Next();
    double Uniform();  // [0, 1)
    double Noise();    // [-1, 1)

  private:
    std::uint64_t _state;
};

// Attack-then-exponential-decay: 0 before t = 0, rises linearly over attack,
// then falls by e every `decay` seconds.
double Percussive(double t, double attack, double decay);
// Linear attack, hold at 1, linear release ending at length.
double Gate(double t, double attack, double release, double length);

// One-pole low-pass and high-pass filters.
class OnePole {
  public:
    void SetCutoff(double hz);
    double LowPass(double x);
    double HighPass(double x) { return x - LowPass(x); }

  private:
    double _a = 1;
    double _y = 0;
};

// State-variable filter (trapezoidal form): low, band and high outputs.
class Svf {
  public:
    void Set(double hz, double q);
    void Process(double x);
    double Low() const { return _low; }
    double Band() const { return _band; }
    double High() const { return _high; }

  private:
    double _g = 0, _k = 1, _ic1 = 0, _ic2 = 0;
    double _low = 0, _band = 0, _high = 0;
};

// A sine-ish tone with a few soft harmonics (a bell/pluck timbre) at phase in cycles.
double SoftTone(double phase, double brightness);

// Adds src into dst at frame offset, dropping what falls beyond its end.
void MixInto(Buffer& dst, const Buffer& src, std::size_t offset, double gain);
// Scales so the loudest sample reaches peak (silence stays silent).
void Normalize(Buffer& buffer, double peak);
// Short fades at both ends so one-shots start and stop without clicks.
void FadeEdges(Buffer& buffer, double fadeInSeconds, double fadeOutSeconds);
// Makes a seamless loop of `frames` frames from a longer rendering: the extra
// tail is cross-faded into the head.
Buffer MakeLoop(const Buffer& rendered, std::size_t frames);

}  // namespace tools::sounds
