#pragma once

#include <string>
#include <vector>

// A piece of music as General MIDI events: the parts (one instrument on one MIDI
// channel each) with their notes and controller changes, placed in beats.
namespace tools::music {

inline constexpr int kDrumChannel = 9;  // General MIDI channel 10

struct Note {
    double beat = 0;    // start, in beats from the piece's start
    double length = 1;  // in beats
    int key = 60;       // MIDI key (60 = middle C); on the drum channel, the drum
    int velocity = 96;  // 1..127
};

struct ControlChange {
    double beat = 0;
    int controller = 11;  // 11 = expression
    int value = 127;
};

struct Part {
    std::string name;
    int channel = 0;   // 0..15; kDrumChannel plays drum kits
    int program = 0;   // General MIDI program 0..127 (the kit on the drum channel)
    int volume = 100;  // channel volume (controller 7)
    int pan = 64;      // 0 left .. 127 right
    int reverb = 40;   // reverb send (controller 91)
    int chorus = 0;    // chorus send (controller 93)
    std::vector<Note> notes;
    std::vector<ControlChange> controls;
};

// A part with its channel settings and no notes yet.
Part MakePart(std::string name, int channel, int program, int volume = 100, int pan = 64, int reverb = 40,
              int chorus = 0);

// A named run of bars with its chord symbols (one list per bar), as composed.
struct SectionMark {
    std::string name;
    int firstBar = 0;
    std::vector<std::vector<std::string>> chords;
};

struct Score {
    std::string id;     // the file name without extension, e.g. "music_race_1"
    std::string title;  // shown in the file's tags and the docs
    std::string key;    // e.g. "E minor"
    double bpm = 120;
    int beatsPerBar = 4;
    int bars = 0;
    std::vector<Part> parts;
    std::vector<SectionMark> sections;  // in order, covering every bar

    double Beats() const { return static_cast<double>(bars) * beatsPerBar; }
    double SecondsPerBeat() const { return 60.0 / bpm; }
    double Seconds() const { return Beats() * SecondsPerBeat(); }
    // The part of that name; null when there is none.
    const Part* FindPart(const std::string& name) const;
};

}  // namespace tools::music
