/*
 * Lays out track cards in a row and moves the strip beneath them so that the selected card sits in
 * the centre. Open makes the cards, OnSelectionChanged picks the card to travel to, Scroll slides
 * there over several frames, and Centre finishes each move by setting focus and position. The card
 * table and the last centred key are shared by these steps, and Close empties the table.
 */
#include "game/ui/screens/MapCarousel.h"

#include <algorithm>

#include "engine/core/Clock.h"
#include "engine/core/Transform.h"
#include "game/ui/screens/CarouselKeys.h"
#include "game/ui/screens/MapArt.h"

namespace game {

void MapCarousel::Open(const Items& items, int selectedIdx) {
    Close();
    _open = true;
    if (mapArtsParent == nullptr || !mapArtPrefab.IsValid() || items.empty()) {
        return;
    }
    const int n = static_cast<int>(items.size());
    for (int key = CarouselKeys::c_firstKey; key <= CarouselKeys::LastKey(n); ++key) {
        // Keys are places in the row, not item indices, so ItemForKey translates them.
        const MapDataConfig* data = items[static_cast<size_t>(CarouselKeys::ItemForKey(key, n))].get();
        engine::GameObject& object = mapArtPrefab.Instantiate(*mapArtsParent);
        object.SetName("Card_" + std::to_string(key));
        object.SetActive(true);
        // Cards sit at their key's place (laid out at the strip's centre, moved by
        // their local position); the strip moves.
        object.GetTransform().SetLocalPosition({cardSpacing * static_cast<float>(key), 0.0f, 0.0f});
        MapArt* art = object.AddComponent<MapArt>();
        if (cardStyle) {
            cardStyle(*art);
        }
        // Comes after the style, because it reads the curve that the style may have replaced.
        art->ResetScaleAnim();
        if (data != nullptr) {
            if (cardSetup) {
                cardSetup(*art, *data);
            } else {
                art->Setup(*data);
            }
        }
        _mapArtsTable[key] = art;
    }
    OnSelectionChanged(items[static_cast<size_t>(std::clamp(selectedIdx, 0, n - 1))].get(), selectedIdx, 0);
}

void MapCarousel::Close() {
    // Stopped before the cards are destroyed, as the slide ends by touching them.
    StopRoutine(_mapScrollRoutine);
    _busy = false;
    for (auto& [key, art] : _mapArtsTable) {
        engine::Destroy(art->GetGameObject());
    }
    _mapArtsTable.clear();
    _open = false;
}

MapArt* MapCarousel::Card(int key) const {
    auto it = _mapArtsTable.find(key);
    return it != _mapArtsTable.end() ? it->second : nullptr;
}

// Moving the strip by the negated card position brings that card to the centre: a card at 600
// needs the strip at -600. A missing card gives the origin.
engine::Vec3 MapCarousel::StripTarget(int key) const {
    const MapArt* card = Card(key);
    return card != nullptr ? -card->GetTransform().LocalPosition() : engine::Vec3(0.0f);
}

void MapCarousel::Centre(int idx) {
    for (auto& [key, art] : _mapArtsTable) {
        art->SetIsFocused(key == idx);
    }
    if (mapArtsParent != nullptr) {
        mapArtsParent->SetLocalPosition(StripTarget(idx));
    }
    _lastTrueMapIdx = idx;
}

void MapCarousel::OnSelectionChanged(const MapDataConfig* item, int idx, int direction) {
    if (!_open) {
        return;
    }
    // Starting from the current key lets an unchanged value mean that no card was found.
    int found = _lastTrueMapIdx;
    if (direction != 0 && item != nullptr) {
        for (auto& [key, art] : _mapArtsTable) {
            art->SetIsFocused(false);
        }
        StopRoutine(_mapScrollRoutine);
        // A stopped slide never reaches its own reset of this flag.
        _busy = false;
        const int step = direction > 0 ? 1 : -1;
        const int count = static_cast<int>(_mapArtsTable.size());
        // Searches only in the direction of travel, so the strip moves the way the player pressed.
        // Keys without a card are passed over.
        for (int key = _lastTrueMapIdx + step; key >= CarouselKeys::c_firstKey && key < count; key += step) {
            if (const MapArt* card = Card(key); card != nullptr && card->Data() == item) {
                found = key;
                break;
            }
        }
    }
    if (direction == 0 || found == _lastTrueMapIdx) {
        Centre(idx);
        return;
    }
    _mapScrollRoutine = StartRoutine(Scroll(found, idx));
}

engine::Routine MapCarousel::Scroll(int key, int idx) {
    _busy = true;
    // Read from the strip itself, so a slide that replaces an unfinished one goes on from where
    // that stopped.
    const engine::Vec3 from = mapArtsParent != nullptr ? mapArtsParent->LocalPosition() : engine::Vec3(0.0f);
    const engine::Vec3 to = StripTarget(key);
    const float duration = std::max(mapScrollReachTime, 1e-6f);
    float t = 0.0f;
    while (t < mapScrollReachTime) {
        co_await engine::NextFrame{};
        t += GetClock().UnscaledDeltaTime();
        if (mapArtsParent != nullptr) {
            const float u = mapScrollCurve.Evaluate(std::min(t / duration, 1.0f));
            mapArtsParent->SetLocalPosition(from + (to - from) * u);
        }
    }
    // The slide went to key, but the selection is idx. If they differ, the strip jumps to the card
    // at idx, and focus grows only now.
    Centre(idx);
    _busy = false;
}

}  // namespace game
