/*
 * Builds a strip of cards with repeated items at both ends and moves the strip, not the cards, to
 * centre a selection. SelectionChanged either jumps through Centre or starts Scroll, which slides
 * to a matching card and then also ends in Centre. Until then _lastTrueMapIdx names the card
 * settled on before, and a new search starts from it.
 */
#include "game/ui/screens/CardCarousel.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "game/ui/screens/CarouselKeys.h"
#include "game/ui/screens/MapArt.h"

namespace game {

void CardCarousel::OpenWith(const std::vector<const void*>& items, int selectedIdx,
                            const MakeCard& makeCard) {
    Close();
    _open = true;
    if (mapArtsParent == nullptr || !mapArtPrefab.IsValid() || items.empty()) {
        return;
    }
    const int n = static_cast<int>(items.size());
    // With three items the keys -2 to 4 show items 1, 2, 0, 1, 2, 0, 1.
    for (int key = CarouselKeys::c_firstKey; key <= CarouselKeys::LastKey(n); ++key) {
        const int item = CarouselKeys::ItemForKey(key, n);
        engine::GameObject& object = mapArtPrefab.Instantiate(*mapArtsParent);
        object.SetName("Card_" + std::to_string(key));
        object.SetActive(true);
        // Cards sit at their key's place (laid out at the strip's centre, moved by
        // their local position); the strip moves.
        object.GetTransform().SetLocalPosition({cardSpacing * static_cast<float>(key), 0.0f, 0.0f});
        if (MapArt* art = makeCard(object, item)) {
            _cards[key] = {art, items[static_cast<size_t>(item)]};
        }
    }
    const int selected = std::clamp(selectedIdx, 0, n - 1);
    SelectionChanged(items[static_cast<size_t>(selected)], selectedIdx, 0);
}

void CardCarousel::Close() {
    // Stopped before the cards go, as the routine would touch them when it settles. A stopped
    // routine never reaches its own reset of _busy, so that is done here.
    StopRoutine(_mapScrollRoutine);
    _busy = false;
    for (auto& [key, entry] : _cards) {
        engine::Destroy(entry.art->GetGameObject());
    }
    _cards.clear();
    _open = false;
}

MapArt* CardCarousel::Card(int key) const {
    auto it = _cards.find(key);
    return it != _cards.end() ? it->second.art : nullptr;
}

engine::Vec3 CardCarousel::StripTarget(int key) const {
    const MapArt* card = Card(key);
    // The strip moves opposite to the card: with a spacing of 420, key 2 sits at 840 and needs the
    // strip at -840. An unknown key gives the strip's origin.
    return card != nullptr ? -card->GetTransform().LocalPosition() : engine::Vec3(0.0f);
}

void CardCarousel::Centre(int idx) {
    for (auto& [key, entry] : _cards) {
        entry.art->SetIsFocused(key == idx);
    }
    if (mapArtsParent != nullptr) {
        mapArtsParent->SetLocalPosition(StripTarget(idx));
    }
    _lastTrueMapIdx = idx;
}

void CardCarousel::SelectionChanged(const void* item, int idx, int direction) {
    if (!_open) {
        return;
    }
    int found = _lastTrueMapIdx;
    if (direction != 0 && item != nullptr) {
        for (auto& [key, entry] : _cards) {
            entry.art->SetIsFocused(false);
        }
        StopRoutine(_mapScrollRoutine);
        _busy = false;
        const int step = direction > 0 ? 1 : -1;
        const int count = static_cast<int>(_cards.size());
        // Walks from the last settled card in the direction of the change, so the first match is
        // the nearest one. From key 2 of three items, a step right to item 0 finds its copy at key
        // 3, not the card at key 0.
        for (int key = _lastTrueMapIdx + step; key >= CarouselKeys::c_firstKey && key < count; key += step) {
            if (const auto it = _cards.find(key); it != _cards.end() && it->second.item == item) {
                found = key;
                break;
            }
        }
    }
    // No direction, or no matching card that way, means a jump without a slide.
    if (direction == 0 || found == _lastTrueMapIdx) {
        Centre(idx);
        return;
    }
    _mapScrollRoutine = StartRoutine(Scroll(found, idx));
}

engine::Routine CardCarousel::Scroll(int key, int idx) {
    _busy = true;
    // Starts from where the strip is now, so a slide that replaces another goes on without a jump.
    const engine::Vec3 from = mapArtsParent != nullptr ? mapArtsParent->LocalPosition() : engine::Vec3(0.0f);
    const engine::Vec3 to = StripTarget(key);
    const float duration = std::max(mapScrollReachTime, 1e-6f);
    float t = 0.0f;
    while (t < mapScrollReachTime) {
        co_await engine::NextFrame{};
        t += GetClock().UnscaledDeltaTime();
        if (mapArtsParent != nullptr) {
            // Capped at 1, because the last frame usually runs past the reach time.
            const float u = mapScrollCurve.Evaluate(std::min(t / duration, 1.0f));
            mapArtsParent->SetLocalPosition(from + (to - from) * u);
        }
    }
    // Moves from the copy to the primary card of the same item, which looks the same in the
    // centre.
    Centre(idx);
    _busy = false;
}

}  // namespace game
