#include "game/boot/bots/BotBrain.h"

#include <algorithm>
#include <array>

#include "controller/simulated/SimulatedService.h"
#include "engine/core/Log.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/core/ControllerIds.h"
#include "game/core/GameManager.h"
#include "game/core/GameMode.h"
#include "game/core/ModeCapabilities.h"
#include "game/core/ModeMenu.h"

namespace game {

namespace {

using Ids = ControllerIds;

// A page waiting for a menu choice is answered at once, and again every so often
// if nothing happened (the menu may stay when a choice leads nowhere).
constexpr double c_retryInterval = 2.0;

// "view-5 blue master" → "view-5".
std::string PageOf(const std::string& view) {
    const size_t blank = view.find(' ');
    return blank == std::string::npos ? view : view.substr(0, blank);
}

}  // namespace

BotBrain::BotBrain(controller::SimulatedService& service, int deviceId, uint64_t seed, BotPlan plan)
    : _service(service), _deviceId(deviceId), _random(seed), _plan(std::move(plan)) {}

bool BotBrain::AsksFor(const MapDataConfig& map, const std::string& track) {
    return map.mapName == track || map.sceneAsset == track || map.sceneAsset == "Tracks/" + track;
}

const char* BotBrain::ModeControl(const std::string& modeName) {
    return ModeMenu::ControlOf(modeName);
}

void BotBrain::Tap(const char* element) {
    _service.Press(_deviceId, element);
    _held = element;
}

void BotBrain::LetGo() {
    if (!_held.empty()) {
        _service.Release(_deviceId, _held);
        _held.clear();
    }
    _holdingSkip = false;
}

void BotBrain::Think(double now) {
    if (now < _nextLook) {
        return;
    }
    // People do not look at exactly the same moment: a little seeded jitter.
    _nextLook = now + c_lookInterval + _random.Range(0.0f, 0.1f);
    if (!_held.empty() && !_holdingSkip) {
        _service.Release(_deviceId, _held);
        _held.clear();
        return;
    }
    const std::string view = _service.LastView(_deviceId);
    HoldSkip(PageOf(view) == Ids::c_skipCinematicView);
    if (_holdingSkip) {
        return;
    }
    if (PageOf(view) != _lastPage) {
        _lastPage = PageOf(view);
        _pageSince = now;
    }
    if (now - _pageSince < _plan.pagePause) {
        return;
    }
    const bool fresh = view != _lastView;
    if (fresh) {
        _lastView = view;
        _viewSince = now;
        _browsesLeft = -1;
    }
    const bool due = fresh || now - _viewSince >= c_retryInterval;
    const std::string page = PageOf(view);
    if (page != Ids::c_masterSelectMapView) {
        _hunt = {};  // a new visit of the carousel looks for the track again
    }
    if (page == Ids::c_playersSelectCharacterView) {
        Browse();
        return;
    }
    if (page == Ids::c_masterSelectMapView && !_plan.track.empty() && !_hunt.done && !_confirmNext) {
        ChooseAskedTrack();
        return;
    }
    if (_confirmNext && (page == Ids::c_masterSelectMapView || page == Ids::c_masterSelectCampaign)) {
        _confirmNext = false;
        Tap(page == Ids::c_masterSelectMapView ? Ids::c_btnMapConfirm : Ids::c_btnCupConfirm);
        return;
    }
    if (!due) {
        return;
    }
    _viewSince = now;
    if (page == Ids::c_masterStartGame) {
        Tap(Ids::c_btnGameStart);
    } else if (page == Ids::c_masterSelectModeView) {
        if (const char* control = ModeControl(_plan.modeName)) {
            Tap(control);
        }
    } else if (page == Ids::c_masterSelectMapView) {
        Choose(fresh, Ids::c_btnMapChangeRight, Ids::c_btnMapConfirm);
    } else if (page == Ids::c_masterSelectCampaign) {
        Choose(fresh, Ids::c_btnCupChangeRight, Ids::c_btnCupConfirm);
    } else if (page == Ids::c_masterResetGameView) {
        Tap(Ids::c_btnRestart);
    }
}

void BotBrain::HoldSkip(bool onSkipPage) {
    if (!_plan.skipIntro || onSkipPage == _holdingSkip) {
        return;
    }
    _holdingSkip = onSkipPage;
    if (onSkipPage) {
        Tap(Ids::c_btnSkipCinematic);
    } else {
        _service.Release(_deviceId, Ids::c_btnSkipCinematic);
        _held.clear();
    }
}

void BotBrain::ChooseAskedTrack() {
    const auto* mode = dynamic_cast<const IModeWithMapSelection*>(GameManager::Mode());
    if (mode == nullptr) {
        return;
    }
    const auto& maps = mode->MapsConfig().maps;
    const int count = static_cast<int>(maps.size());
    const int index = mode->CurrentlySelectedMapIdx();
    if (count == 0 || index < 0 || index >= count) {
        return;
    }
    if (_hunt.offered < 0) {
        _hunt.offered = index;
    }
    const auto asked = std::find_if(maps.begin(), maps.end(),
                                    [this](const auto& map) { return map && AsksFor(*map, _plan.track); });
    const std::string& offeredName = maps[static_cast<size_t>(_hunt.offered)]->mapName;
    if (asked == maps.end() && !_hunt.givenUp) {
        engine::Log::Error("Bots: there is no track '" + _plan.track +
                           "' to choose; they ride the offered '" + offeredName + "'");
        _hunt.givenUp = true;
    }
    const int goal = _hunt.givenUp ? _hunt.offered : static_cast<int>(asked - maps.begin());
    // A lap of the carousel each way and a little more: scrolls that keep being refused.
    const bool tooLong = ++_hunt.scrolls > 2 * count + 4;
    if (index == goal && _hunt.confirmed) {
        // Confirmed at the last look and still here: the game refused it.
        _hunt.confirmed = false;
        if (!_hunt.givenUp) {
            engine::Log::Error("Bots: the track '" + _plan.track +
                               "' cannot be confirmed (locked for these players or not open); they ride "
                               "the offered '" +
                               offeredName + "'");
            _hunt.givenUp = true;
            if (goal != _hunt.offered) {
                ChooseAskedTrack();
                return;
            }
        }
        _hunt.done = true;  // the offered track is refused too: scroll on as without --track
        Choose(false, Ids::c_btnMapChangeRight, Ids::c_btnMapConfirm);
        return;
    }
    if (tooLong) {
        _hunt.done = true;
        Choose(false, Ids::c_btnMapChangeRight, Ids::c_btnMapConfirm);
        return;
    }
    if (index == goal) {
        _hunt.confirmed = true;
        Tap(Ids::c_btnMapConfirm);
        return;
    }
    // The shorter way round the carousel.
    const int ahead = ((goal - index) % count + count) % count;
    Tap(ahead <= count - ahead ? Ids::c_btnMapChangeRight : Ids::c_btnMapChangeLeft);
}

void BotBrain::Choose(bool fresh, const char* scroll, const char* confirm) {
    if (fresh) {
        Tap(confirm);
        return;
    }
    // The page stayed: that track or cup cannot be picked now. Look at the next one.
    Tap(scroll);
    _confirmNext = true;
}

void BotBrain::Browse() {
    static constexpr std::array<const char*, 6> changes = {
        Ids::c_btnCharacterChangeRight, Ids::c_btnCharacterChangeLeft, Ids::c_btnColorChangeRight,
        Ids::c_btnColorChangeLeft,      Ids::c_btnBoardChangeRight,    Ids::c_btnBoardChangeLeft};
    if (_browsesLeft < 0) {
        _browsesLeft = _random.Range(1, 6);
    }
    if (_browsesLeft > 0) {
        --_browsesLeft;
        Tap(changes[static_cast<size_t>(_random.Range(0, static_cast<int>(changes.size())))]);
        return;
    }
    Tap(Ids::c_btnReady);
    // Still on this page at the next look: the choice was refused (not unlocked), so
    // browse on and try again.
    _browsesLeft = -1;
}

}  // namespace game
