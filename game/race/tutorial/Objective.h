#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace game {

// What a rider is asked to do right now, on the rider's own object: the lesson
// volumes of a track set it as the rider enters them, and the player's HUD
// subscribes its objective line to onHudObjectiveUpdate (the phone's lesson line
// follows it as well). It keeps the objectives it was given, first reach each, in
// the order they came.
class Objective : public engine::Component {
  public:
    // An objective reached: its id (the lesson's path id, "Lesson 2") and its key
    // (the lesson's translation key).
    struct Reached {
        std::string id;
        std::string key;
    };

    // Binds the objective to its rider (the volume that sets it calls it first).
    virtual void Initialize(engine::Component& rider);

    // The rider reached objective `id` (key: its translation key): its translated
    // text goes to the HUD. The same objective again only shows its text again.
    void Reach(const std::string& id, const std::string& key, const std::string& text);

    const std::string& Text() const { return _text; }
    const std::vector<Reached>& History() const { return _history; }
    engine::Component* Rider() const { return _rider.Get(); }

    // The objective's text (empty: no objective).
    engine::Event<const std::string&> onHudObjectiveUpdate;

    // The objective on a rider's object, or null.
    static Objective* Of(const engine::Component& rider);

  private:
    engine::Ref<engine::Component> _rider;
    std::string _text;
    std::vector<Reached> _history;
};

// The objective the tutorial track's lessons give; an Objective with nothing added.
class TutorialObjective : public Objective {};

}  // namespace game
