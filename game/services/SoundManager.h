#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Subscription.h"
#include "game/services/SoundLibrary.h"

namespace game {

// The game-wide sound player: menu and race music (a shuffled playlist), the
// interface sounds, and the global mute used while the controller service is not
// ready or shows an advertisement. Lives on an object that survives scene loads.
class SoundManager : public engine::Component {
  public:
    enum class UISounds : int {
        GlobalSubmit = 0,
        GlobalBack = 1,
        MapScroll = 2,
        PlayerReady = 3,
        PlayerChange = 4,
        CountdownTick = 5,
        CountdownGo = 6,
        BoardChange = 7,
        PlayerSpawn = 8,
        PopupMessage = 9,
    };

    // The audio system and random source must outlive the manager.
    SoundManager(engine::AudioSystem& audio, SoundLibrary library, engine::Random& random);
    ~SoundManager() override;

    static SoundManager* Instance();

    bool IsSilent() const { return _isSilent; }
    // Silent sets the listener's master volume to 0, else to 1.
    void SetIsSilent(bool silent);

    // Plays the sound's item once on the interface source; values outside the enum do nothing.
    void PlayUISound(UISounds sound);
    void PlayMainMenuMusic();
    void PlayMusicClipFromPlaylist();
    void PrepareMusicPlaylist();
    void PlayRandomMusicClip();
    void StopMusic();

    // Halves the music while the game is paused: the game manager hands it its
    // OnPauseChanged when it starts (ListenToPause takes another source).
    void Game_OnPauseChanged(bool paused);
    void ListenToPause(engine::Event<bool>& onPauseChanged);
    bool ListensToPause() const { return _pauseSub.Active(); }

    const std::vector<int>& PlayList() const { return _playList; }
    int LastMusicTrackClipIdx() const { return _lastMusicTrackClipIdx; }
    engine::AudioVoice& AudioSourceUI() { return *_audioSourceUI; }
    engine::AudioVoice& AudioSourceMusic() { return _audio.Music(); }

    void Awake() override;
    void OnDestroy() override;

  private:
    const SoundItem* Item(UISounds sound) const;
    void PlayMusic(const ClipRef& clip);

    engine::AudioSystem& _audio;
    SoundLibrary _library;
    engine::Random& _random;
    std::unique_ptr<engine::AudioVoice> _audioSourceUI;
    bool _isSilent = false;
    std::vector<int> _playList;
    int _playListCurIdx = 0;
    int _lastMusicTrackClipIdx = -1;
    engine::Subscription _pauseSub;
};

}  // namespace game
