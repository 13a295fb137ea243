/*
 * Keeps one sign per viewing seat in step with the finish line's banners. SetupForSeats creates
 * the signs and subscribes to the line; from then on each change leads to Show, which copies the
 * seat's current banner onto its sign. The line is held as a reference and checked on each use,
 * since it may be gone before the signs are.
 */
#include "game/ui/plates/FinishBannerSigns.h"

#include "engine/assets/Template.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "game/race/FinishLine.h"
#include "game/rider/props/SkiLift.h"  // the line keeps references to its lifts
#include "game/services/WorldLayers.h"

namespace game {

void FinishBannerSigns::SetupForSeats(FinishLine& line, const std::vector<int>& seats) {
    _line = &line;
    if (signPrefab == nullptr) {
        return;
    }
    for (const int seat : seats) {
        // A seat that already has a sign keeps it, so a repeated seat makes no second one.
        if (_signs.contains(seat)) {
            continue;
        }
        engine::GameObject& object = signPrefab->Instantiate(GetTransform());
        object.GetTransform().SetLocalPosition({0.0f, height, 0.0f});
        object.GetTransform().SetLocalScale(glm::vec3(scale));
        Nameplate* sign = object.GetComponent<Nameplate>();
        if (sign == nullptr) {
            sign = object.AddComponent<Nameplate>();
        }
        sign->SetWorldLayers(WorldLayers::GetWorldUILayer(seat));
        _signs[seat] = sign;
        // The subscription reports changes only, so the banner as it stands now is drawn here.
        Show(seat);
    }
    _bannerSub = line.OnBannerChanged.Subscribe([this](int seat) {
        // A negative seat means every banner changed; any other value refreshes that seat's sign
        // alone.
        if (seat < 0) {
            for (const auto& [s, sign] : _signs) {
                Show(s);
            }
        } else {
            Show(seat);
        }
    });
}

Nameplate* FinishBannerSigns::SignFor(int seat) const {
    const auto it = _signs.find(seat);
    return it != _signs.end() ? it->second.Get() : nullptr;
}

void FinishBannerSigns::OnDestroy() {
    _bannerSub.Reset();
}

void FinishBannerSigns::Show(int seat) {
    Nameplate* sign = SignFor(seat);
    const FinishLine* line = _line.Get();
    if (sign == nullptr || line == nullptr) {
        return;
    }
    const FinishLine::Banner& banner = line->BannerFor(seat);
    sign->Refresh(banner.text, banner.color);
    // A visible banner without text would leave an empty plate, so it is hidden as well.
    sign->SetShown(banner.visible && !banner.text.empty());
}

}  // namespace game
