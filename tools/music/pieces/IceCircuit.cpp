// "Ice Circuit", race piece 2: bright electro over a four-on-the-floor beat, all
// crystal arpeggios and square-wave lead. C minor, 128 bpm, 52 bars (97.5 s):
// intro, groove A, the tune B, a piano break without kick, a snare build, B
// again with brass, the groove with a busier bass, and an outro whose G leads
// back to the intro.
#include "tools/music/Arranger.h"
#include "tools/music/GeneralMidi.h"
#include "tools/music/Pieces.h"

namespace tools::music {

namespace {

// Four bars, one chord each. The A sections join two copies to get eight.
constexpr const char* kLoopChords = "Cm | Ab | Eb | Bb";
// Starts like kLoopChords, then turns to Fm and G in its last two bars, so that G leads to the Cm
// that opens A'.
constexpr const char* kTuneChords = "Cm | Ab | Eb | Bb | Cm | Ab | Fm | G";
constexpr const char* kBreakChords = "Fm | Ab | Cm | Bb | Fm | Ab | Cm | Bb";
// Two bars of Ab and two of Bb climb towards the Cm that opens B'.
constexpr const char* kBuildChords = "Ab | Ab | Bb | Bb";
constexpr const char* kOutroChords = "Cm | Ab | Eb | G";

// Eight bars to match kTuneChords. Each bar must add up to 16 steps, as in 3+3+2+4+4, or its bar
// line falls in the wrong place.
constexpr const char* kTune =
    ">g5:3 g5:3 g5:2 eb5:4 c5:4 | >c6:3 bb5:3 ab5:2 eb5:8 | >bb5:3 g5:3 eb5:2 g5:4 bb5:4 | d6:6 c6:2 bb5:4 "
    "f5:4 | "
    ">g5:3 g5:3 g5:2 eb5:4 c5:4 | >c6:3 bb5:3 ab5:2 c6:4 eb6:4 | >f6:4 eb6:4 c6:4 ab5:4 | b5:8 d6:4 g5:4";
constexpr const char* kBreakTune =
    "ab5:8 g5:4 f5:4 | eb5:8 c5:8 | g5:8 f5:4 eb5:4 | d5:12 r:4 | "
    "ab5:8 bb5:4 c6:4 | eb6:8 c6:8 | d6:4 eb6:4 d6:4 c6:4 | bb5:12 r:4";
// The first three bars rest for half a bar, then quote the opening figure of the same bar in
// kTune; the last holds two notes of the G chord.
constexpr const char* kOutroHook =
    "r:8 g5:3 g5:3 g5:2 | r:8 c6:3 bb5:3 ab5:2 | r:8 bb5:3 g5:3 eb5:2 | b5:8 d6:8";

// A new voice on each sixteenth, cycling through four, so the figure starts again on every beat.
constexpr const char* kArp = "0123012301230123";

// The open hat falls on steps 2, 6, 10 and 14, halfway between the kicks. Only the outro uses this
// lighter beat.
const std::vector<Arranger::DrumLine> kFloor = {{gm::kKick, "x...x...x...x..."},
                                                {gm::kClap, "....x.......x..."},
                                                {gm::kClosedHat, "oxo.oxo.oxo.oxo."},
                                                {gm::kOpenHat, "..x...x...x...x."}};
// Fills the closed hat's gaps and adds a tambourine to the same kick and clap.
const std::vector<Arranger::DrumLine> kFloorBusy = {{gm::kKick, "x...x...x...x..."},
                                                    {gm::kClap, "....x.......x..."},
                                                    {gm::kClosedHat, "oxoxoxoxoxoxoxox"},
                                                    {gm::kOpenHat, "..x...x...x...x."},
                                                    {gm::kTambourine, "....o.......o..o"}};
const std::vector<Arranger::DrumLine> kCrash = {{gm::kCrash, "X..............."}};
// Leaves the first half of the bar empty, then thickens towards the end. It is laid over the last
// bar of a section.
const std::vector<Arranger::DrumLine> kClapFill = {{gm::kClap, "........x.x.xxXX"}};

}  // namespace

Score ComposeIceCircuit() {
    Score score;
    score.id = "music_race_2";
    score.title = "Ice Circuit";
    score.key = "C minor";
    // The 52 bars make 208 beats of 0.46875 s each, which gives the 97.5 s.
    score.bpm = 128;
    Arranger song(score);
    // Each part has a channel to itself, because program, volume and pan are settings of a whole
    // MIDI channel.
    const PartId drums = song.AddPart(MakePart("drums", kDrumChannel, gm::kElectronicKit, 127, 64, 25, 0));
    const PartId bass = song.AddPart(MakePart("bass", 1, gm::kSynthBass2, 108, 64, 10, 0));
    const PartId arp = song.AddPart(MakePart("arp", 2, gm::kCrystal, 84, 40, 60, 30));
    const PartId pad = song.AddPart(MakePart("pad", 3, gm::kHaloPad, 84, 64, 90, 40));
    const PartId lead = song.AddPart(MakePart("lead", 4, gm::kSquareLead, 92, 70, 55, 50));
    const PartId brass = song.AddPart(MakePart("brass", 5, gm::kSynthBrass1, 80, 90, 50, 20));
    const PartId piano = song.AddPart(MakePart("piano", 6, gm::kAcousticGrand, 127, 56, 70, 0));

    Voicer arpVoicing(60, 86, 4);
    Voicer padVoicing(48, 79, 4, VoicingStyle::Drop2);
    Voicer brassVoicing(55, 77, 3);
    Voicer pianoVoicing(48, 67, 3);

    // The fill's bar comes from s.Bars(), so this works for a section of any length. A and A'
    // differ only in the bass line and the brass stabs.
    auto groove = [&](const Section& s, const char* bassLine, bool stabs) {
        song.Drums(drums, s.Slice(0, 1), kCrash);
        song.Drums(drums, s, kFloorBusy);
        song.Drums(drums, s.Slice(s.Bars() - 1), kClapFill);
        song.Bass(bass, s, bassLine, 36, 104, 0.8);
        song.Arpeggio(arp, s, arpVoicing, kArp, 64, 0.5);
        song.Pad(pad, s, padVoicing, 60);
        song.Expression(pad, s, 80, 80);
        if (stabs) {
            song.Chords(brass, s, brassVoicing, "x..x..x...x..x..", 84, 0.5);
        }
    };
    // Expects an eight-bar section: kTune is eight bars long and the fill is fixed to bar index 7.
    auto tune = [&](const Section& s, bool withBrass) {
        song.Drums(drums, s.Slice(0, 1), kCrash);
        song.Drums(drums, s, kFloorBusy);
        song.Drums(drums, s.Slice(7), kClapFill);
        song.Melody(lead, s, kTune, 100);
        if (withBrass) {
            // The brass doubles the lead an octave lower.
            song.Melody(brass, s, kTune, 82, -12);
        }
        // Bass notes start on steps 2, 6, 10 and 14, between the kicks, which keeps the two from
        // sounding at once.
        song.Bass(bass, s, "..1=..1=..1=..1=", 36, 106, 0.8);
        song.Arpeggio(arp, s, arpVoicing, kArp, 56, 0.5);
        song.Pad(pad, s, padVoicing, 64);
        song.Expression(pad, s, 90, 90);
    };

    const Section& intro = song.AddSection("Intro", kLoopChords);
    song.Drums(drums, intro, {{gm::kKick, "x...x...x...x..."}, {gm::kOpenHat, "..x...x...x...x."}});
    // The intro builds in layers: clap and bass join at the third bar, the fill comes in the
    // fourth.
    song.Drums(drums, intro.Slice(2), {{gm::kClap, "....x.......x..."}});
    song.Drums(drums, intro.Slice(3), kClapFill);
    song.Arpeggio(arp, intro, arpVoicing, kArp, 60, 0.5);
    song.Pad(pad, intro, padVoicing, 58);
    song.Expression(pad, intro, 60, 90);
    song.Bass(bass, intro.Slice(2), "1===============", 36, 90, 0.95);

    // The std::string is needed because + cannot join two plain character pointers.
    groove(song.AddSection("A", std::string(kLoopChords) + " | " + kLoopChords), "..1=..1=..1=..1=", false);
    tune(song.AddSection("B", kTuneChords), false);

    const Section& breakdown = song.AddSection("Break", kBreakChords);
    song.Drums(drums, breakdown, {{gm::kClosedHat, "o.o.o.o.o.o.o.o."}});
    song.Drums(drums, breakdown.Slice(4), {{gm::kClap, "....o.......o..."}});
    song.Melody(piano, breakdown, kBreakTune, 104);
    // Two half-bar chords under the tune, on the same piano part.
    song.Chords(piano, breakdown, pianoVoicing, "x=======x=======", 58, 0.9);
    song.Pad(pad, breakdown, padVoicing, 70);
    song.Expression(pad, breakdown, 90, 110);
    // Eighths instead of the sixteenths of kArp, so the break moves at half the pace.
    song.Arpeggio(arp, breakdown, arpVoicing, "0.1.2.3.0.1.2.3.", 44, 0.6);
    song.Bass(bass, breakdown, "1===============", 36, 86, 0.95);

    const Section& build = song.AddSection("Build", kBuildChords);
    // Snare hits double from 4 a bar to 8, then 16, with capitals marking the last half bar.
    song.Drums(drums, build.Slice(0, 2),
               {{gm::kKick, "x...x...x...x..."}, {gm::kElectricSnare, "x...x...x...x..."}});
    song.Drums(drums, build.Slice(2, 1),
               {{gm::kKick, "x...x...x...x..."}, {gm::kElectricSnare, "x.x.x.x.x.x.x.x."}});
    song.Drums(drums, build.Slice(3),
               {{gm::kKick, "x...x...x...x..."}, {gm::kElectricSnare, "xxxxxxxxXXXXXXXX"}});
    song.Arpeggio(arp, build, arpVoicing, kArp, 66, 0.5);
    song.Pad(pad, build, padVoicing, 70);
    song.Expression(pad, build, 70, 120);
    song.Bass(bass, build, "1=1=1=1=1=1=1=1=", 36, 96, 0.7);

    tune(song.AddSection("B'", kTuneChords), true);
    // The busier bass plays twice per beat, on the kick and again on the last sixteenth, eight
    // notes a bar against four in A.
    groove(song.AddSection("A'", std::string(kLoopChords) + " | " + kLoopChords), "1=.81=.81=.81=.8", true);

    const Section& outro = song.AddSection("Outro", kOutroChords);
    song.Drums(drums, outro, kFloor);
    song.Drums(drums, outro.Slice(3), kClapFill);
    song.Melody(lead, outro, kOutroHook, 88);
    song.Bass(bass, outro, "..1=..1=..1=..1=", 36, 100, 0.8);
    song.Arpeggio(arp, outro, arpVoicing, kArp, 58, 0.5);
    song.Pad(pad, outro, padVoicing, 60);
    // Falls back to 60, the value the intro's pad starts from, so the level matches where the loop
    // joins.
    song.Expression(pad, outro, 90, 60);

    // Comes last, after all sections and parts have been laid down.
    song.Finish(0x1ce, 0.0, 0.002, 4);
    return score;
}

}  // namespace tools::music
