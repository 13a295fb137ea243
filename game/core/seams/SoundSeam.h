#pragma once

#include "game/services/SoundManager.h"

namespace game {

using UiSound = SoundManager::UISounds;

// What the game flow asks of the sound manager (a recording stand-in in tests).
class ISoundOutput {
  public:
    virtual ~ISoundOutput() = default;
    virtual void SetSilent(bool silent) = 0;
    virtual void PlayUISound(UiSound sound) = 0;
    virtual void PlayMainMenuMusic() = 0;
};

// Forwards to the sound manager of the run, when there is one.
class SoundManagerOutput final : public ISoundOutput {
  public:
    void SetSilent(bool silent) override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->SetIsSilent(silent);
        }
    }
    void PlayUISound(UiSound which) override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayUISound(which);
        }
    }
    void PlayMainMenuMusic() override {
        if (SoundManager* sound = SoundManager::Instance()) {
            sound->PlayMainMenuMusic();
        }
    }
};

}  // namespace game
