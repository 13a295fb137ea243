// "Powder Rush", race piece 1: driving guitar rock for a fast run. E minor,
// 150 bpm, 60 bars (96 s): intro riff, verse, pre-chorus, chorus, the riff again,
// verse, pre-chorus, chorus, a half-time bridge and a short last chorus whose B7
// leads back into the riff.
#include "tools/music/Arranger.h"
#include "tools/music/GeneralMidi.h"
#include "tools/music/Pieces.h"

namespace tools::music {

namespace {

// Bars are split by "|" in the chord strings and the tune strings alike. A tune needs as many bars
// as the chords it is laid over, four here and in kRiff, or the two fall out of step. The number
// after each tune note is its length in sixteenths, so a bar adds up to 16: the first bar of kRiff
// is eight notes of 2.
constexpr const char* kRiffChords = "Em | C | G | D";
// The closing B is a major chord, so its D sharp lies outside the E minor scale. kVerse meets it
// with d#5 in its last bar, and changing only one of the two would make them clash.
constexpr const char* kVerseChords = "Em | D | C | D | Em | D | C | B";
constexpr const char* kPreChords = "Am | C | D | D";
constexpr const char* kChorusChords = "G | D | Em | C | G | D | C | D";
// The E held in B7sus4 falls to the D sharp of B7. kBridge follows that move with e5 in bar 7 and
// d#5 at the start of bar 8.
constexpr const char* kBridgeChords = "C | Am | Em | D | C | Am | B7sus4 | B7";
constexpr const char* kLastChords = "G | D | C | B7";

constexpr const char* kRiff =
    "e5:2 g5:2 b5:2 e6:2 d6:2 b5:2 g5:2 b5:2 | c6:4 b5:2 g5:2 e5:4 g5:4 | "
    "b5:4 a5:2 g5:2 d5:4 g5:4 | f#5:4 a5:4 d6:6 r:2";
constexpr const char* kVerse =
    "r:2 b4:2 e5:2 f#5:2 g5:4 f#5:2 e5:2 | f#5:6 d5:2 a4:8 | r:2 c5:2 e5:2 g5:2 a5:4 g5:2 e5:2 | "
    "f#5:8 d5:4 r:4 | r:2 b4:2 e5:2 f#5:2 g5:4 a5:2 b5:2 | a5:6 f#5:2 d5:8 | e5:4 g5:4 c5:4 e5:4 | "
    "d#5:8 f#5:4 b4:4";
// The last bar climbs from f#5 to d6, with c#6 as a passing note, over the second bar of D. D is
// the dominant of G, the chord on which the chorus opens.
constexpr const char* kPre =
    "a4:4 c5:4 e5:4 a5:4 | g5:4 e5:4 c5:4 e5:4 | f#5:4 a5:4 d6:4 a5:4 | "
    "f#5:2 g5:2 a5:2 b5:2 c6:2 c#6:2 >d6:4";
constexpr const char* kChorus =
    ">g5:4 b5:4 d6:6 b5:2 | a5:6 f#5:2 d5:4 a5:4 | b5:6 g5:2 e5:4 g5:2 a5:2 | g5:8 e5:4 r:4 | "
    ">g5:4 b5:4 d6:6 e6:2 | f#6:6 e6:2 d6:4 a5:4 | g5:4 e5:4 c6:4 b5:2 a5:2 | a5:12 r:4";
constexpr const char* kBridge =
    "e5:12 g5:4 | a5:8 c6:4 b5:4 | g5:12 e5:4 | f#5:8 a5:8 | "
    "g5:4 e5:4 c6:8 | b5:4 a5:4 e5:8 | e5:8 f#5:8 | d#5:4 f#5:4 a5:4 b5:4";
// Bars 1, 2 and 7 of kChorus, which fit the G, D and C of kLastChords, and then a new bar over B7.
// Its final f#5 steps down to the e5 that begins kRiff.
constexpr const char* kLast =
    ">g5:4 b5:4 d6:6 b5:2 | a5:6 f#5:2 d5:4 a5:4 | g5:4 e5:4 c6:4 b5:2 a5:2 | b5:8 a5:4 f#5:4";

// Drums.
const std::vector<Arranger::DrumLine> kDrive = {
    {gm::kKick, "x.....x.x......."}, {gm::kSnare, "....X.......X..."}, {gm::kClosedHat, "x.x.x.x.x.x.x.x."}};
// A pattern is one bar of 16 steps, four to the beat, so the snare at characters 5 and 13 falls on
// beats 2 and 4. The lines of one beat are read together and have to stay the same length.
const std::vector<Arranger::DrumLine> kVerseBeat = {
    {gm::kKick, "x.....x.x.....x."}, {gm::kSnare, "....X.......X..."}, {gm::kClosedHat, "x.o.x.o.x.o.x.o."}};
const std::vector<Arranger::DrumLine> kChorusBeat = {
    {gm::kKick, "x.....x.x.....x."}, {gm::kSnare, "....X.......X..."}, {gm::kRide, "x.x.x.x.x.x.x.x."}};
// The snare comes once, at character 9, which is beat 3, instead of on beats 2 and 4. That makes
// the bridge feel half as fast while the tempo stays at 150.
const std::vector<Arranger::DrumLine> kHalfTime = {
    {gm::kKick, "x.........x....."}, {gm::kSnare, "........X......."}, {gm::kRide, "x...x...x...x..."}};
// The fill leaves the first half of the bar empty, because it is laid over a running beat: two
// hits on each drum from beat 3 on, going down through the toms and ending on the snare.
const std::vector<Arranger::DrumLine> kTomFill = {{gm::kHighTom, "........xx......"},
                                                  {gm::kMidTom, "..........xx...."},
                                                  {gm::kFloorTom, "............xx.."},
                                                  {gm::kSnare, "..............XX"}};
const std::vector<Arranger::DrumLine> kSnareBuild = {{gm::kSnare, "x.x.x.x.xxxxXXXX"}};
const std::vector<Arranger::DrumLine> kCrash = {{gm::kCrash, "X..............."}};

}  // namespace

// The parts and voicers are set up first, then lambdas that each fill one kind of section, and
// last the calls that add the sections in playing order. The lambdas capture by reference, so they
// all write into the same song and share the same voicers.
Score ComposePowderRush() {
    Score score;
    score.id = "music_race_1";
    score.title = "Powder Rush";
    score.key = "E minor";
    score.bpm = 150;
    Arranger song(score);
    const PartId drums = song.AddPart(MakePart("drums", kDrumChannel, gm::kPowerKit, 112, 64, 30, 0));
    const PartId bass = song.AddPart(MakePart("bass", 1, gm::kPickedBass, 127, 64, 10, 0));
    // The fifth number places the part from left to right. The guitars' 30 and 98 lie 34 on either
    // side of the centre value 64, so moving one calls for moving the other.
    const PartId guitarL = song.AddPart(MakePart("guitar L", 2, gm::kOverdrivenGuitar, 120, 30, 30, 0));
    const PartId guitarR = song.AddPart(MakePart("guitar R", 3, gm::kDistortionGuitar, 100, 98, 30, 0));
    const PartId lead = song.AddPart(MakePart("lead", 4, gm::kSawLead, 60, 64, 50, 40));
    const PartId strings = song.AddPart(MakePart("strings", 5, gm::kStringEnsemble1, 120, 64, 70, 0));
    const PartId glock = song.AddPart(MakePart("glock", 6, gm::kGlockenspiel, 127, 80, 60, 0));

    Voicer powerL(40, 64, 3, VoicingStyle::Power);
    Voicer powerR(40, 66, 3, VoicingStyle::Power);
    Voicer stringVoicing(55, 81, 4, VoicingStyle::Drop2);

    // The two guitars, left and right, a little apart in level.
    auto guitars = [&](const Section& s, const char* rhythm, int velocity) {
        // Verse and bridge call Chords with guitarL and powerL directly, so the right guitar rests
        // there and comes back wherever this lambda is used.
        song.Chords(guitarL, s, powerL, rhythm, velocity);
        song.Chords(guitarR, s, powerR, rhythm, velocity - 8);
    };
    // The groove covers the whole section, and the crash and the closing snare figure are added on
    // top of it. The index 3 is the last bar only because the riff has four bars.
    auto riff = [&](const Section& s, bool sparkle) {
        song.Drums(drums, s.Slice(0, 1), kCrash);
        song.Drums(drums, s, kDrive);
        song.Drums(drums, s.Slice(3), {{gm::kSnare, "........x.x.XXXX"}});
        song.Melody(lead, s, kRiff, 100);
        if (sparkle) {
            // The glock is given the same string as the lead, so an edit to kRiff changes both and
            // they can't drift apart.
            song.Melody(glock, s, kRiff, 90, 12);
        }
        song.Bass(bass, s, "1=1=1=1=1=1=1=1=", 40, 100, 0.8);
        guitars(s, "X=======x===x===", 92);
    };
    auto verse = [&](const Section& s, bool counter) {
        song.Drums(drums, s, kVerseBeat);
        song.Drums(drums, s.Slice(7), kTomFill);
        song.Melody(lead, s, kVerse, 88);
        song.Bass(bass, s, "1=1=1=1=1=1=5=8=", 40, 96, 0.8);
        song.Chords(guitarL, s, powerL, "x.x.x.x.x.x.x.x.", 78, 0.55);
        if (counter) {
            Voicer bells(76, 96, 3);
            song.Arpeggio(glock, s, bells, "0...1...2...1...", 72, 0.8);
        }
    };
    auto pre = [&](const Section& s) {
        // The beat is limited to the first three bars, so kSnareBuild has the drums of bar 4 to
        // itself. Elsewhere in the piece a closing fill is laid over the beat instead.
        song.Drums(drums, s.Slice(0, 3),
                   {{gm::kKick, "x...x...x...x..."},
                    {gm::kSnare, "....X.......X..."},
                    {gm::kClosedHat, "x.x.x.x.x.x.x.x."}});
        song.Drums(drums, s.Slice(3), kSnareBuild);
        song.Melody(lead, s, kPre, 92);
        song.Bass(bass, s, "1=1=1=1=1=1=1=a=", 40, 100, 0.8);
        guitars(s, "X===x===x===x===", 86);
        song.Pad(strings, s, stringVoicing, 70);
        // The rise ends at 110, the value the chorus then holds from start to end, so the strings
        // don't jump in level where the two sections meet. Changing either number means changing
        // the other.
        song.Expression(strings, s, 60, 110);
    };
    auto chorus = [&](const Section& s, const char* tune, bool doubled) {
        song.Drums(drums, s.Slice(0, 1), kCrash);
        song.Drums(drums, s.Slice(4, 1), kCrash);
        song.Drums(drums, s, kChorusBeat);
        // Counted from the end because this lambda serves choruses of two lengths: the fill lands
        // on bar index 7 in the eight-bar ones and on index 3 in the four-bar last one.
        song.Drums(drums, s.Slice(s.Bars() - 1), kTomFill);
        song.Melody(lead, s, tune, 108);
        if (doubled) {
            song.Melody(glock, s, tune, 84, 12);
        }
        song.Bass(bass, s, "1=1=1=1=1=1=5=5=", 40, 104, 0.85);
        guitars(s, "X=======x===x===", 94);
        song.Pad(strings, s, stringVoicing, 78);
        song.Expression(strings, s, 110, 110);
    };

    riff(song.AddSection("Intro", kRiffChords), true);
    verse(song.AddSection("Verse", kVerseChords), false);
    pre(song.AddSection("Pre-chorus", kPreChords));
    chorus(song.AddSection("Chorus", kChorusChords), kChorus, false);
    riff(song.AddSection("Riff", kRiffChords), false);
    verse(song.AddSection("Verse 2", kVerseChords), true);
    pre(song.AddSection("Pre-chorus 2", kPreChords));
    chorus(song.AddSection("Chorus 2", kChorusChords), kChorus, true);

    // The bridge occurs once, so it is written out here instead of in a lambda.
    const Section& bridge = song.AddSection("Bridge", kBridgeChords);
    song.Drums(drums, bridge.Slice(0, 1), kCrash);
    song.Drums(drums, bridge, kHalfTime);
    song.Drums(drums, bridge.Slice(7), kSnareBuild);
    song.Melody(lead, bridge, kBridge, 96);
    song.Bass(bass, bridge, "1=======1=====5=", 40, 96, 0.9);
    song.Chords(guitarL, bridge, powerL, "X===============", 84);
    song.Pad(strings, bridge, stringVoicing, 80);
    song.Expression(strings, bridge, 90, 120);

    chorus(song.AddSection("Last chorus", kLastChords), kLast, true);

    // Finish comes after the last section has been filled, and score is returned only after that.
    song.Finish(0x90d3e, 0.0, 0.003, 5);
    return score;
}

}  // namespace tools::music
