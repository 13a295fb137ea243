#pragma once

#include <functional>
#include <map>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"

namespace game {

class MapArt;

// A looping strip of cards under keys -2..n+1 (see CarouselKeys), centred on the
// selected item. A selection change with a direction slides the strip on real time
// to the nearest card showing the new item in that direction, then settles on the
// item's primary card; the mode refuses changes while it slides (ScrollBusy). The
// track and cup carousels fill the cards with their own items.
class CardCarousel : public engine::Component {
  public:
    engine::Template mapArtPrefab;
    engine::Transform* mapArtsParent = nullptr;  // the moving strip
    float mapScrollReachTime = 0.35f;
    engine::Curve mapScrollCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float cardSpacing = 420.0f;
    // Applied to every new card before it is set up (timings, tint).
    std::function<void(MapArt&)> cardStyle;

    void Close();
    bool IsOpen() const { return _open; }
    bool ScrollBusy() const { return _busy; }
    int CentredKey() const { return _lastTrueMapIdx; }
    MapArt* Card(int key) const;
    int CardCount() const { return static_cast<int>(_cards.size()); }

    void OnDestroy() override { Close(); }

  protected:
    // Puts the card component on a new card object and fills it with item i.
    using MakeCard = std::function<MapArt*(engine::GameObject& card, int item)>;
    // Opens on `items` (each item's identity, in order) with the selected one centred.
    void OpenWith(const std::vector<const void*>& items, int selectedIdx, const MakeCard& makeCard);
    // The mode's selection changed: (item, idx, direction); ignored while closed.
    void SelectionChanged(const void* item, int idx, int direction);

  private:
    struct Entry {
        MapArt* art = nullptr;
        const void* item = nullptr;
    };
    void Centre(int idx);
    engine::Vec3 StripTarget(int key) const;
    engine::Routine Scroll(int key, int idx);

    std::map<int, Entry> _cards;
    engine::RoutineHandle _mapScrollRoutine;
    int _lastTrueMapIdx = 0;
    bool _busy = false;
    bool _open = false;
};

}  // namespace game
