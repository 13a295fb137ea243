#include "game/core/bots/BotPhones.h"

#include <algorithm>

#include "controller/simulated/SimulatedService.h"
#include "engine/core/Clock.h"
#include "engine/core/GameObject.h"

namespace game {

BotPhones::BotPhones(controller::SimulatedService& service, int count, uint64_t seed, std::string modeName)
    : _service(service),
      _count(std::clamp(count, 0, c_maxBots)),
      _seed(seed),
      _modeName(std::move(modeName)) {}

std::string BotPhones::Nickname(int index) {
    return "Bot " + std::to_string(index + 1);
}

void BotPhones::Awake() {
    GetGameObject().DontDestroyOnLoad();
    for (int i = 0; i < _count; ++i) {
        const std::optional<int> device =
            _service.ConnectAccount(Nickname(i), controller::SimulatedService::BotToken(i));
        if (device) {
            _bots.emplace_back(_service, *device, _seed * 7919u + static_cast<uint64_t>(i) + 1u, _modeName);
        }
    }
}

void BotPhones::Update(float /*dt*/) {
    const double now = GetClock().RealTime();
    for (BotBrain& bot : _bots) {
        bot.Think(now);
    }
}

}  // namespace game
