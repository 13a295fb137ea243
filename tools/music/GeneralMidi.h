/*
 * Holds three separate sets of numbers whose values overlap, so a constant has meaning only where
 * its set is expected: 36 is kSlapBass1 as a program but kKick as a drum key. Programs and kits
 * both go into a part's program, and the part's channel decides which is meant.
 */
#pragma once

// General MIDI numbers the scores use: programs (0-based) and drum keys on the
// drum channel, and the drum kits of the SoundFont's drum bank.
namespace tools::music::gm {

// Programs.
inline constexpr int kAcousticGrand = 0;
// Printed General MIDI lists often count programs from 1, so their number 5 is 4 here.
inline constexpr int kElectricPiano1 = 4;
inline constexpr int kClavinet = 7;
inline constexpr int kCelesta = 8;
inline constexpr int kGlockenspiel = 9;
inline constexpr int kVibraphone = 11;
inline constexpr int kDrawbarOrgan = 16;
inline constexpr int kCleanGuitar = 27;
inline constexpr int kMutedGuitar = 28;
inline constexpr int kOverdrivenGuitar = 29;
inline constexpr int kDistortionGuitar = 30;
inline constexpr int kFingeredBass = 33;
inline constexpr int kPickedBass = 34;
inline constexpr int kSlapBass1 = 36;
inline constexpr int kSynthBass1 = 38;
inline constexpr int kSynthBass2 = 39;
inline constexpr int kStringEnsemble1 = 48;
inline constexpr int kSynthStrings1 = 50;
inline constexpr int kChoirAahs = 52;
inline constexpr int kTrumpet = 56;
inline constexpr int kBrassSection = 61;
inline constexpr int kSynthBrass1 = 62;
inline constexpr int kAltoSax = 65;
inline constexpr int kTenorSax = 66;
inline constexpr int kFlute = 73;
inline constexpr int kSquareLead = 80;
inline constexpr int kSawLead = 81;
inline constexpr int kWarmPad = 89;
inline constexpr int kPolysynthPad = 90;
inline constexpr int kHaloPad = 94;
inline constexpr int kCrystal = 98;
inline constexpr int kKalimba = 108;

// Drum kits (programs on the drum channel).
inline constexpr int kStandardKit = 0;
// RenderScore looks a kit up in the drum bank and fails when the SoundFont lacks it; no other kit
// is substituted.
inline constexpr int kRoomKit = 8;
inline constexpr int kPowerKit = 16;
inline constexpr int kElectronicKit = 24;
inline constexpr int kTr808Kit = 25;
inline constexpr int kJazzKit = 32;
inline constexpr int kBrushKit = 40;

// Drum keys.
inline constexpr int kKick = 36;
inline constexpr int kAcousticKick = 35;
inline constexpr int kSideStick = 37;
inline constexpr int kSnare = 38;
inline constexpr int kClap = 39;
inline constexpr int kElectricSnare = 40;
// By rising pitch the toms run floor (43), low (45), mid (47), high (50), which is not the order
// of these lines.
inline constexpr int kLowTom = 45;
inline constexpr int kMidTom = 47;
inline constexpr int kHighTom = 50;
inline constexpr int kFloorTom = 43;
// Drum keys choose a sound, not a pitch, so transposing them would change the instrument.
inline constexpr int kClosedHat = 42;
inline constexpr int kPedalHat = 44;
inline constexpr int kOpenHat = 46;
inline constexpr int kCrash = 49;
inline constexpr int kRide = 51;
inline constexpr int kRideBell = 53;
inline constexpr int kTambourine = 54;
inline constexpr int kSplash = 55;
inline constexpr int kCowbell = 56;
inline constexpr int kCrash2 = 57;
inline constexpr int kShaker = 70;  // maracas

}  // namespace tools::music::gm
