#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/boot/bots/BotSkill.h"

namespace controller {
class SimulatedService;
}

namespace game {

class MapDataConfig;

// What the bots are told to do from the command line.
struct BotPlan {
    std::string modeName = "single_race_mode";  // the mode the master picks
    // The bots' accounts are stored as having done the tutorial before they connect, as an
    // earlier session would have left them (never for bots sent to the tutorial itself);
    // otherwise they are new players unless their state folder knows them.
    bool playedTutorial = true;
    std::string track;             // a track id (or mapName) to scroll to; empty: the mode's choice
    bool skipIntro = false;        // hold skip while the intro plays
    double pagePause = 0.0;        // real seconds to look at each new page before acting on it
    std::vector<BotSkill> skills;  // how each bot rides (BotSkillOf); empty: all experts
};

// The mind of one simulated phone. It looks at the page its phone shows and
// acts only through control messages, as a person would: a tap is a press now and
// the release at its next look. It leaves the title, the master picks a mode, a
// map or a cup, everyone browses characters, colours and boards and readies up, the
// master continues after the load and restarts after the results.
class BotBrain {
  public:
    // How often a bot looks at its phone (real seconds).
    static constexpr double c_lookInterval = 0.25;

    BotBrain(controller::SimulatedService& service, int deviceId, uint64_t seed, BotPlan plan);

    int DeviceId() const { return _deviceId; }
    // One look at the phone at real time `now`.
    void Think(double now);
    // Releases what the bot holds: it acts no more.
    void LetGo();

    // The control a mode name is chosen with on the mode menu; null for a name the
    // menu does not offer.
    static const char* ModeControl(const std::string& modeName);
    // Whether `track` (as --track gives it: the track's id, "Tracks/<id>" or its
    // name) asks for this track.
    static bool AsksFor(const MapDataConfig& map, const std::string& track);

  private:
    void Tap(const char* element);
    void Browse();
    // A carousel page: confirm what is shown; when it stays, scroll on and confirm that.
    void Choose(bool fresh, const char* scroll, const char* confirm);
    // On the track carousel with a track asked for: scroll towards it and confirm it. A
    // track that is not there or cannot be confirmed (locked, not open) is logged once
    // and the bots go back to the track the carousel offered and confirm that.
    void ChooseAskedTrack();
    // Holds skip from the first look at the intro page until the page goes.
    void HoldSkip(bool onSkipPage);

    controller::SimulatedService& _service;
    int _deviceId;
    engine::Random _random;
    BotPlan _plan;
    double _nextLook = 0.0;
    std::string _held;          // control pressed at the last look
    std::string _lastView;      // the page seen at the last look
    double _viewSince = 0.0;    // when that page appeared
    std::string _lastPage;      // the page's name alone, and since when it shows
    double _pageSince = 0.0;    // (a new page waits out BotPlan::pagePause)
    int _browsesLeft = -1;      // lobby changes still to make before readying
    bool _confirmNext = false;  // scrolled a carousel: confirm at the next look
    bool _holdingSkip = false;
    // Looking for the asked track on this carousel page.
    struct TrackHunt {
        int offered = -1;        // the carousel's own choice when the page opened
        int scrolls = 0;         // scrolls made on this page
        bool confirmed = false;  // confirm tapped at the last look
        bool givenUp = false;    // the asked track cannot be had: back to the offered one
        bool done = false;       // neither could be confirmed: the plain carousel choice
    };
    TrackHunt _hunt;
};

}  // namespace game
