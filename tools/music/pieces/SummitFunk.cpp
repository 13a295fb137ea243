// "Summit Funk", race piece 3: a horn-section funk groove with slap bass,
// clavinet and alto sax. B-flat major (Mixolydian in the A theme), 116 bpm,
// 48 bars (99.3 s): a drum-and-bass intro, the horn theme A, the sax tune B, A
// again with the sax, a bridge C, B with horn answers, and a tag on E-flat and F
// that turns back to the intro.
#include "tools/music/Arranger.h"
#include "tools/music/GeneralMidi.h"
#include "tools/music/Pieces.h"

namespace tools::music {

namespace {

constexpr const char* kVampChords = "Bb7 | Bb7 | Bb7 | Bb7";
// Two names within one bar share it by halves. In bar 7 the horns play eb5 and g5 over Cm7, then
// a5 and c6 over F7, with eight sixteenths for each chord.
constexpr const char* kThemeChords = "Bb7 | Bb7 | Eb9 | Eb9 | Bb7 | Gm7 | Cm7 F7 | Bb7";
// Bars 6 and 8 change chord halfway, and kSaxTune turns with them: b5 is the third of G7 in bar 6,
// and in bar 8 bb5, the fourth held by F7sus4, falls to a5, the third of F7.
constexpr const char* kTuneChords = "Ebmaj7 | Dm7 | Cm7 | F7 | Ebmaj7 | Dm7 G7 | Cm7 | F7sus4 F7";
constexpr const char* kBridgeChords = "Gm7 | Gm7 | Ebmaj7 | Ebmaj7 | Cm7 | Dm7 | Ebmaj7 | F7";
constexpr const char* kTagChords = "Eb7 | Eb7 | F7 | F7";

// The flat notes follow the chords: ab5 is the minor seventh of Bb7 in bar 1, and db6 is that of
// Eb9 in bar 3. The figure moves with the harmony, so these bars can't be swapped without changing
// the chords as well.
constexpr const char* kHornTheme =
    "r:2 >f5:2 ab5:2 bb5:2 r:2 ab5:2 f5:4 | d5:2 f5:2 r:2 d5:2 c5:2 bb4:6 | "
    "r:2 >g5:2 bb5:2 db6:2 r:2 bb5:2 g5:4 | f5:4 eb5:2 db5:2 bb4:8 | "
    "r:2 >f5:2 ab5:2 bb5:2 r:2 ab5:2 f5:4 | bb5:4 a5:2 g5:2 d5:8 | eb5:4 g5:4 a5:4 c6:4 | "
    ">bb5:6 r:2 f5:2 ab5:2 bb5:4";
constexpr const char* kSaxTune =
    "g5:6 bb5:2 d6:8 | c6:4 a5:4 f5:4 d5:4 | eb5:6 g5:2 bb5:4 g5:4 | "
    "a5:8 c6:4 eb6:4 | d6:6 c6:2 bb5:4 g5:4 | f5:4 a5:4 b5:4 d6:4 | "
    "eb6:6 d6:2 c6:4 bb5:4 | bb5:8 a5:4 f5:4";
// The last bar climbs through a5, c6, eb6 and f6, all of them notes of its F7, and so leads into
// the E-flat chord that opens the next section.
constexpr const char* kSaxBridge =
    "d5:2 f5:2 g5:2 bb5:2 a5:2 g5:2 f5:2 d5:2 | g5:8 r:4 bb5:2 c6:2 | d6:4 bb5:2 g5:2 f5:2 g5:2 bb5:4 | "
    "g5:12 r:4 | c6:2 bb5:2 g5:2 eb5:2 f5:2 g5:2 bb5:4 | a5:8 f5:4 d5:4 | "
    "eb5:2 f5:2 g5:2 bb5:2 d6:4 c6:4 | a5:4 c6:4 eb6:4 f6:4";
// The horns answer the sax's second time through B.
constexpr const char* kHornAnswers =
    "r:8 bb4:2 d5:2 f5:4 | r:16 | r:8 g4:2 bb4:2 eb5:4 | r:8 a4:2 c5:2 eb5:4 | "
    "r:8 bb4:2 d5:2 g5:4 | r:16 | r:8 g4:2 bb4:2 eb5:4 | r:8 c5:4 eb5:4";

// The bass and rhythm strings are one bar of 16 characters, like the drum lines. A character more
// or less would shift what follows it against the beat.
constexpr const char* kSlap = "1=.8..1.5.7.8.1.";
constexpr const char* kSlapSmooth = "1===..1.5===..a.";
constexpr const char* kClav = "x.xx.x.xx.x.x.xx";
constexpr const char* kScratch = "..x...x.x.x...x.";

// The closed hat is silent at character 15, just where the open hat plays, and returns at
// character 16. Filling that gap would put both hats on the same step.
const std::vector<Arranger::DrumLine> kGroove = {{gm::kKick, "x.....x...x..x.."},
                                                 {gm::kSnare, "....X..g.g..X..g"},
                                                 {gm::kClosedHat, "xoxoxoxoxoxoxo.o"},
                                                 {gm::kOpenHat, "..............x."}};
// The tambourine doubles the two strong snare hits at characters 5 and 13, which marks the
// backbeat more firmly than kGroove does.
const std::vector<Arranger::DrumLine> kTuneBeat = {{gm::kKick, "x.....x.x.....x."},
                                                   {gm::kSnare, "....X..g....X..."},
                                                   {gm::kClosedHat, "x.x.x.x.x.x.x.x."},
                                                   {gm::kTambourine, "....x.......x..."}};
const std::vector<Arranger::DrumLine> kRideBeat = {
    {gm::kKick, "x..x..x...x....."}, {gm::kSnare, "....X.......X..g"}, {gm::kRide, "x.xox.xox.xox.xo"}};
// The first eight steps are empty, since the fill is laid over a beat that goes on through the
// bar. From beat 4 it runs down the toms and ends on two floor tom hits.
const std::vector<Arranger::DrumLine> kFill = {{gm::kSnare, "........x.g.X..."},
                                               {gm::kHighTom, "............x..."},
                                               {gm::kMidTom, ".............x.."},
                                               {gm::kFloorTom, "..............XX"}};
const std::vector<Arranger::DrumLine> kCrash = {{gm::kCrash, "X..............."}};

}  // namespace

Score ComposeSummitFunk() {
    Score score;
    score.id = "music_race_3";
    score.title = "Summit Funk";
    score.key = "B-flat major";
    score.bpm = 116;
    // The parts below each have a channel of their own. Program and expression act on a whole MIDI
    // channel, so two parts sharing one would change each other's sound.
    Arranger song(score);
    const PartId drums = song.AddPart(MakePart("drums", kDrumChannel, gm::kRoomKit, 100, 64, 30, 0));
    const PartId bass = song.AddPart(MakePart("bass", 1, gm::kSlapBass1, 127, 64, 10, 0));
    const PartId clav = song.AddPart(MakePart("clav", 2, gm::kClavinet, 100, 36, 30, 0));
    const PartId organ = song.AddPart(MakePart("organ", 3, gm::kDrawbarOrgan, 90, 92, 50, 30));
    const PartId horns = song.AddPart(MakePart("horns", 4, gm::kBrassSection, 104, 58, 50, 0));
    const PartId sax = song.AddPart(MakePart("sax", 5, gm::kAltoSax, 106, 72, 55, 0));
    const PartId guitar = song.AddPart(MakePart("guitar", 6, gm::kMutedGuitar, 110, 104, 30, 0));

    Voicer clavVoicing(55, 72, 3);
    Voicer organVoicing(53, 79, 4, VoicingStyle::Drop2);
    Voicer guitarVoicing(55, 74, 3);
    Voicer hornVoicing(58, 79, 3);

    // Drums, slap bass, clavinet, scratch guitar and the organ under a section
    // (a crash on its first beat when it opens a new part of the tune).
    auto band = [&](const Section& s, const char* slap, const std::vector<Arranger::DrumLine>& beat,
                    int organLevel, bool crash) {
        // The first B passes false and comes in without a crash. The other sections built with
        // band pass true.
        if (crash) {
            song.Drums(drums, s.Slice(0, 1), kCrash);
        }
        song.Drums(drums, s, beat);
        // The last bar is worked out from the section's length, so a section of another length
        // would still get its fill at the end.
        song.Drums(drums, s.Slice(s.Bars() - 1), kFill);
        song.Bass(bass, s, slap, 34, 100, 0.8);
        song.Chords(clav, s, clavVoicing, kClav, 66, 0.45);
        song.Chords(guitar, s, guitarVoicing, kScratch, 70, 0.3);
        song.Pad(organ, s, organVoicing, organLevel);
    };

    // The intro doesn't use band, because the clavinet and the organ wait until A. The guitar
    // joins at bar index 2, halfway through the four bars. Here, as below, a section is completed
    // before the next one is added, so its reference isn't used after a later AddSection.
    const Section& intro = song.AddSection("Intro", kVampChords);
    song.Drums(drums, intro, kGroove);
    song.Drums(drums, intro.Slice(3), kFill);
    song.Bass(bass, intro, kSlap, 34, 100, 0.8);
    song.Chords(guitar, intro.Slice(2), guitarVoicing, kScratch, 70, 0.3);

    const Section& theme = song.AddSection("A", kThemeChords);
    band(theme, kSlap, kGroove, 54, true);
    song.Melody(horns, theme, kHornTheme, 100);

    const Section& tune = song.AddSection("B", kTuneChords);
    band(tune, kSlapSmooth, kTuneBeat, 62, false);
    song.Melody(sax, tune, kSaxTune, 96);
    song.Expression(organ, tune, 90, 120);

    const Section& theme2 = song.AddSection("A'", kThemeChords);
    band(theme2, kSlap, kGroove, 54, true);
    song.Melody(horns, theme2, kHornTheme, 104);
    // The sax plays the horns' own string at velocity 84 against their 104, so it colours the
    // theme without leading it.
    song.Melody(sax, theme2, kHornTheme, 84);
    // The organ rose to 120 during B. Setting 100 at both ends gives A' a level of its own instead
    // of carrying on from that peak.
    song.Expression(organ, theme2, 100, 100);

    const Section& bridge = song.AddSection("C", kBridgeChords);
    band(bridge, "1=.1..8.1=.5..7.", kRideBeat, 66, true);
    song.Melody(sax, bridge, kSaxBridge, 100);
    // The horns turn from melody to held chords here, swelling from 70 to 100 behind the sax. B'
    // then sets them to a steady 110 before their answers.
    song.Pad(horns, bridge, hornVoicing, 50);
    song.Expression(horns, bridge, 70, 100);

    const Section& tune2 = song.AddSection("B'", kTuneChords);
    band(tune2, kSlapSmooth, kTuneBeat, 62, true);
    song.Melody(sax, tune2, kSaxTune, 100);
    song.Expression(horns, tune2, 110, 110);
    // The answers begin with eight sixteenths of rest, so they enter in the second half of a bar,
    // and bars 2 and 6 are left wholly to the sax. The r:16 entries have to stay, as they keep the
    // later answers over their own chords.
    song.Melody(horns, tune2, kHornAnswers, 96);

    // The tag is also written out by hand: the horns strike chords instead of playing a tune, and
    // the scratch guitar rests. E-flat and F are the fourth and fifth degrees of B-flat, so the
    // last bar pulls back to the intro's Bb7.
    const Section& tag = song.AddSection("Tag", kTagChords);
    song.Drums(drums, tag.Slice(0, 1), kCrash);
    song.Drums(drums, tag, kGroove);
    song.Drums(drums, tag.Slice(3), kFill);
    song.Bass(bass, tag, "1=.8..1.1=.8..a.", 34, 104, 0.8);
    song.Chords(horns, tag, hornVoicing, "X.....X...X.X...", 100, 0.5);
    song.Chords(clav, tag, clavVoicing, kClav, 66, 0.45);
    song.Pad(organ, tag, organVoicing, 60);

    song.Finish(0xf0c4, 0.04, 0.003, 6);
    return score;
}

}  // namespace tools::music
