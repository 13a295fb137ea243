// "Lodge Lights", the menu theme: a warm, lightly swung tune by the fire after a
// day on the slopes. F major, 96 bpm, 40 bars (100 s): A, A' (celesta joins), B
// (flute over the bridge, the pad swells), A'' (full, flute doubling), C (a quiet
// breakdown that leads back to A).
#include "tools/music/Arranger.h"
#include "tools/music/GeneralMidi.h"
#include "tools/music/Pieces.h"

namespace tools::music {

namespace {

constexpr const char* kVerseChords = "Fmaj7 | Em7 A7 | Dm7 | Cm7 F7 | Bbmaj7 | Bbm6 | Am7 D7 | Gm7 C7";
constexpr const char* kBridgeChords = "Bbmaj7 | C/Bb | Am7 | D7 | Gm7 | Bbm6 | F/C | C7sus4 C7";

constexpr const char* kThemeA =
    "a4:4 c5:2 e5:6 d5:2 c5:2 | e5:6 d5:2 c#5:4 e5:4 | d5:4 f5:2 a5:6 g5:2 f5:2 | g5:6 f5:2 eb5:4 c5:4 | "
    "d5:12 c5:2 d5:2 | db5:8 bb4:4 g4:4 | c5:4 e5:4 f#5:4 a5:4 | g5:6 f5:2 e5:4 c5:4";
constexpr const char* kThemeA2 =
    "a4:4 c5:2 e5:6 d5:2 c5:2 | e5:6 d5:2 c#5:4 e5:4 | d5:4 f5:2 a5:6 g5:2 f5:2 | g5:6 f5:2 eb5:4 c5:4 | "
    "f5:4 e5:2 d5:2 c5:4 a4:4 | bb4:4 db5:4 f5:8 | e5:6 d5:2 c5:4 a4:4 | g4:4 bb4:4 d5:4 e5:4";
constexpr const char* kThemeB =
    "f5:8 a5:4 g5:4 | e5:8 g5:4 c6:4 | c6:6 b5:2 a5:4 e5:4 | f#5:8 a5:4 c6:4 | "
    "bb5:6 a5:2 g5:4 d5:4 | db5:6 f5:2 g5:8 | a5:6 g5:2 f5:4 c5:4 | bb4:8 e5:4 g5:4";
constexpr const char* kThemeC =
    "r:8 c5:4 a4:4 | g4:6 e4:2 r:4 c#5:4 | d5:8 r:4 a4:4 | g4:6 bb4:2 a4:8 | "
    "r:8 f4:4 a4:4 | db5:8 c5:8 | c5:6 a4:2 f#4:8 | g4:8 e4:4 r:4";

// Two-feel bass with approach notes; bars 2, 4, 7 and 8 change chord at the half.
constexpr const char* kVerseBass =
    "1=======5======= 1=======1======= 1=======5=====a= 1=======1======= "
    "1=======5======= 1=======5=====a= 1=======1======= 1=======1=====a=";
constexpr const char* kWalkingBass = "1===3===5===a===";
constexpr const char* kTurning = "0.1.2.3.4.3.2.1.";  // the celesta's eighths

const std::vector<Arranger::DrumLine> kBrushes = {{gm::kKick, "x.........x....."},
                                                  {gm::kSideStick, "....x.......x..."},
                                                  {gm::kClosedHat, "x.o.x.o.x.o.x.o."}};
const std::vector<Arranger::DrumLine> kBrushesBusy = {
    {gm::kKick, "x.........x..x.."}, {gm::kSnare, "g...x..g....x.g."}, {gm::kClosedHat, "x.o.x.o.x.o.x.o."}};

}  // namespace

Score ComposeMenuTheme() {
    Score score;
    score.id = "music_menu";
    score.title = "Lodge Lights";
    score.key = "F major";
    score.bpm = 96;
    Arranger song(score);
    const PartId drums = song.AddPart(MakePart("drums", kDrumChannel, gm::kBrushKit, 100, 64, 40, 0));
    const PartId bass = song.AddPart(MakePart("bass", 1, gm::kFingeredBass, 105, 64, 20, 0));
    const PartId keys = song.AddPart(MakePart("keys", 2, gm::kElectricPiano1, 66, 48, 50, 50));
    const PartId pad = song.AddPart(MakePart("pad", 3, gm::kWarmPad, 90, 64, 80, 30));
    const PartId vibes = song.AddPart(MakePart("vibes", 4, gm::kVibraphone, 127, 78, 55, 0));
    const PartId flute = song.AddPart(MakePart("flute", 5, gm::kFlute, 92, 84, 70, 0));
    const PartId celesta = song.AddPart(MakePart("celesta", 6, gm::kCelesta, 110, 36, 75, 0));

    const Section& a = song.AddSection("A", kVerseChords);
    const Section& a2 = song.AddSection("A'", kVerseChords);
    const Section& b = song.AddSection("B", kBridgeChords);
    const Section& a3 = song.AddSection("A''", kVerseChords);
    const Section& c = song.AddSection("C", kVerseChords);

    Voicer keysVoicing(52, 74, 4);
    Voicer padVoicing(48, 79, 4, VoicingStyle::Drop2);
    Voicer celestaVoicing(72, 91, 4);

    // The band under every verse: two-feel bass, comping electric piano, the pad.
    auto band = [&](const Section& s, int lift, int padFrom, int padTo) {
        song.Bass(bass, s, kVerseBass, 41, 88 + lift);
        song.Chords(keys, s, keysVoicing, "x=====x===x=====", 60 + lift, 0.9);
        song.Pad(pad, s, padVoicing, 50 + lift);
        song.Expression(pad, s, padFrom, padTo);
    };

    // A: the tune on vibraphone over brushes, bass and electric piano.
    song.Melody(vibes, a, kThemeA, 100);
    band(a, 0, 70, 70);
    song.Drums(drums, a, kBrushes);
    song.Drums(drums, a.Slice(7), {{gm::kSnare, "............g.o."}});

    // A': the answer, with the celesta turning eighths above.
    song.Melody(vibes, a2, kThemeA2, 98);
    band(a2, 2, 72, 80);
    song.Arpeggio(celesta, a2, celestaVoicing, kTurning, 48, 0.8);
    song.Drums(drums, a2, kBrushesBusy);
    song.Drums(drums, a2.Slice(7), {{gm::kHighTom, "........o.x....."}, {gm::kMidTom, "............x.o."}});

    // B: the bridge on flute, walking bass, ride, the pad swelling.
    song.Drums(drums, b.Slice(0, 1), {{gm::kCrash, "x..............."}});
    song.Melody(flute, b, kThemeB, 86);
    song.Bass(bass, b, kWalkingBass, 41, 92);
    song.Chords(keys, b, keysVoicing, "x=======x=======", 56, 0.95);
    song.Pad(pad, b, padVoicing, 58);
    song.Expression(pad, b, 72, 112);
    song.Drums(drums, b,
               {{gm::kKick, "x.......x......."},
                {gm::kSideStick, "....x.......x..."},
                {gm::kRide, "x..ox.o.x..ox.o."}});
    song.Drums(drums, b.Slice(7), {{gm::kSnare, "........o.o.x.xX"}});

    // A'': everyone, the flute doubling the tune an octave up.
    song.Drums(drums, a3.Slice(0, 1), {{gm::kCrash, "x..............."}});
    song.Melody(vibes, a3, kThemeA, 106);
    song.Melody(flute, a3, kThemeA, 56, 12);
    band(a3, 5, 100, 90);
    song.Arpeggio(celesta, a3, celestaVoicing, kTurning, 42, 0.8);
    song.Drums(drums, a3, kBrushesBusy);
    song.Drums(drums, a3, {{gm::kOpenHat, "..............o."}});
    song.Drums(drums, a3.Slice(7), {{gm::kHighTom, "........x.x....."}, {gm::kMidTom, "............x.x."}});

    // C: the breakdown, a fragment on vibraphone, then the brushes bring A back.
    song.Melody(vibes, c, kThemeC, 92);
    band(c, -7, 85, 70);
    song.Arpeggio(celesta, c.Slice(0, 4), celestaVoicing, kTurning, 36, 0.8);
    song.Drums(drums, c.Slice(0, 6),
               {{gm::kClosedHat, "x.o.x.o.x.o.x.o."}, {gm::kSideStick, "....o.......o..."}});
    song.Drums(drums, c.Slice(6), kBrushes);
    song.Drums(drums, c.Slice(7), {{gm::kSnare, "........g.o.o.x."}});

    song.Finish(0x10d6e, 0.07, 0.004, 6);
    return score;
}

}  // namespace tools::music
