#pragma once

#include <functional>

namespace game {

// The screen cover shown while scenes load (the main HUD's fader).
class ILoadingCover {
  public:
    virtual ~ILoadingCover() = default;
    virtual void ShowAtOnce() = 0;
    // Covers the screen and then calls whenCovered.
    virtual void FadeIn(std::function<void()> whenCovered) = 0;
    virtual void FadeOut() = 0;
};

// A cover that is there or not, with no fade: covering completes at once.
class InstantLoadingCover final : public ILoadingCover {
  public:
    void ShowAtOnce() override { _covered = true; }
    void FadeIn(std::function<void()> whenCovered) override {
        _covered = true;
        if (whenCovered) {
            whenCovered();
        }
    }
    void FadeOut() override { _covered = false; }
    bool Covered() const { return _covered; }

  private:
    bool _covered = false;
};

}  // namespace game
