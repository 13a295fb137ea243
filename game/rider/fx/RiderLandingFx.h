#pragma once

#include <string>

#include "game/rider/fx/RiderEventListener.h"

namespace game {

// Leaves a puff of snow where the rider lands (safely or not), taken from the scene's pools by
// the effect's template name: the puff stays on the snow while the rider rides on. Nothing where
// the scene has no pool of that name.
class RiderLandingFx : public RiderEventListener {
  public:
    std::string landingPuff;  // a pooled effect's template name ("LandingPuff")
    std::string fallPuff;     // the same for a failed landing; empty: landingPuff

  protected:
    void Controller_OnLand(bool safe) override;
};

}  // namespace game
