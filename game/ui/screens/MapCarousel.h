#pragma once

#include <map>
#include <memory>
#include <vector>

#include "engine/assets/Template.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/MathTypes.h"

namespace game {

class MapArt;
class MapDataConfig;

// The track carousel: a strip of cards under keys -2..n+1 (see CarouselKeys),
// centred on the selected track. A selection change with a direction slides the
// strip on real time to the nearest card showing the new track in that
// direction, then settles on the track's primary card; the mode refuses changes
// while it slides (ScrollBusy).
class MapCarousel : public engine::Component {
  public:
    using Items = std::vector<std::shared_ptr<const MapDataConfig>>;
    // Fills one new card with its track (the game's players by default).
    using CardSetup = std::function<void(MapArt&, const MapDataConfig&)>;

    engine::Template mapArtPrefab;
    engine::Transform* mapArtsParent = nullptr;  // the moving strip
    float mapScrollReachTime = 0.35f;
    engine::Curve mapScrollCurve = engine::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float cardSpacing = 420.0f;
    // Applied to every new card before it is set up (timings, tint).
    std::function<void(MapArt&)> cardStyle;
    CardSetup cardSetup;

    void Open(const Items& items, int selectedIdx);
    void Close();
    bool IsOpen() const { return _open; }
    // The mode's selection changed: (item, idx, direction); ignored while closed.
    void OnSelectionChanged(const MapDataConfig* item, int idx, int direction);

    bool ScrollBusy() const { return _busy; }
    int CentredKey() const { return _lastTrueMapIdx; }
    MapArt* Card(int key) const;
    int CardCount() const { return static_cast<int>(_mapArtsTable.size()); }

    void OnDestroy() override { Close(); }

  private:
    void Centre(int idx);
    engine::Vec3 StripTarget(int key) const;
    engine::Routine Scroll(int key, int idx);

    std::map<int, MapArt*> _mapArtsTable;
    engine::RoutineHandle _mapScrollRoutine;
    int _lastTrueMapIdx = 0;
    bool _busy = false;
    bool _open = false;
};

}  // namespace game
