/*
 * Plays interface sounds on a voice this component creates, and music on the music voice of the
 * audio system. An interface sound's enum value is mapped to an item of the library, while the
 * menu, playlist and random entry points all end in PlayMusic. Playlist and random picks share the
 * index of the last track, which serves to avoid an immediate repeat. The playlist stays empty,
 * and playing from it does nothing, until Awake or a direct PrepareMusicPlaylist call fills it.
 */
#include "game/services/SoundManager.h"

#include <utility>

#include "engine/core/Log.h"
#include "game/services/VoiceKinds.h"

namespace game {

namespace {
SoundManager* g_instance = nullptr;
}

SoundManager::SoundManager(engine::AudioSystem& audio, SoundLibrary library, engine::Random& random)
    : _audio(audio),
      _library(std::move(library)),
      _random(random),
      _audioSourceUI(audio.CreateVoice("ui", std::string(c_interfaceVoiceKind))) {}

SoundManager::~SoundManager() {
    // Clears the pointer only while it still names this object, so a manager that has registered
    // since stays reachable.
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

SoundManager* SoundManager::Instance() {
    return g_instance;
}

void SoundManager::Awake() {
    g_instance = this;
    PrepareMusicPlaylist();
}

void SoundManager::OnDestroy() {
    if (g_instance == this) {
        g_instance = nullptr;
    }
}

void SoundManager::SetIsSilent(bool silent) {
    _isSilent = silent;
    _audio.SetMasterVolume(silent ? 0.0f : 1.0f);
}

const SoundItem* SoundManager::Item(UISounds sound) const {
    const SoundsCollection& s = _library.sounds;
    switch (sound) {
        case UISounds::GlobalSubmit:
            return &s.globalSubmit;
        case UISounds::GlobalBack:
            return &s.globalBack;
        case UISounds::MapScroll:
            return &s.mapScroll;
        case UISounds::PlayerReady:
            return &s.playerReady;
        case UISounds::PlayerChange:
            return &s.playerChange;
        case UISounds::CountdownTick:
            return &s.countdownTick;
        case UISounds::CountdownGo:
            return &s.countdownGo;
        case UISounds::BoardChange:
            return &s.boardChange;
        case UISounds::PlayerSpawn:
            return &s.playerSpawn;
        case UISounds::PopupMessage:
            return &s.popOutMessage;
    }
    // Reached by an integer cast to the enum without a matching case; PlayUISound takes null as
    // nothing to play.
    return nullptr;
}

void SoundManager::PlayUISound(UISounds sound) {
    const SoundItem* item = Item(sound);
    if (item != nullptr && item->clip) {
        _audioSourceUI->PlayOneShot(item->clip, item->volumeScale);
    }
}

void SoundManager::PlayMusic(const ClipRef& clip) {
    engine::AudioVoice& music = _audio.Music();
    // Without a clip the current music plays on, and a clip already playing is not started again
    // from its beginning.
    if (!clip || music.IsPlaying(clip)) {
        return;
    }
    music.SetClip(clip);
    music.Play();
    engine::Log::Info("Music: " + clip->Name());
}

void SoundManager::PlayMainMenuMusic() {
    PlayMusic(_library.mainMenuMusic);
}

void SoundManager::PrepareMusicPlaylist() {
    const int n = static_cast<int>(_library.randomMapClips.size());
    _playList.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        _playList[static_cast<size_t>(i)] = i;
    }
    for (int i = n - 1; i >= 0; --i) {
        std::swap(_playList[static_cast<size_t>(i)], _playList[static_cast<size_t>(_random.Range(0, n))]);
    }
    // A new cycle does not begin with the track just heard.
    if (n > 1 && _playList.front() == _lastMusicTrackClipIdx) {
        // For example, with last track 2 a shuffle of 2, 0, 1 becomes 1, 0, 2.
        std::swap(_playList.front(), _playList.back());
    }
    _playListCurIdx = 0;
    // Cleared only after the comparison above has used it; a random pick made next draws from all
    // tracks.
    _lastMusicTrackClipIdx = -1;
}

void SoundManager::PlayMusicClipFromPlaylist() {
    if (_playList.empty()) {
        return;
    }
    const int track = _playList[static_cast<size_t>(_playListCurIdx)];
    _lastMusicTrackClipIdx = track;
    PlayMusic(_library.randomMapClips[static_cast<size_t>(track)]);
    // Wraps to the start in the same order; only PrepareMusicPlaylist shuffles anew.
    _playListCurIdx = (_playListCurIdx + 1) % static_cast<int>(_playList.size());
}

void SoundManager::PlayRandomMusicClip() {
    const int n = static_cast<int>(_library.randomMapClips.size());
    if (n == 0) {
        return;
    }
    int track = 0;
    if (n > 1 && _lastMusicTrackClipIdx >= 0 && _lastMusicTrackClipIdx < n) {
        // Draws from one track fewer and steps over the last one, so no redraw is needed: with n =
        // 4 and last track 1, draws 0, 1, 2 become tracks 0, 2, 3.
        track = _random.Range(0, n - 1);
        if (track >= _lastMusicTrackClipIdx) {
            ++track;
        }
    } else {
        track = _random.Range(0, n);
    }
    _lastMusicTrackClipIdx = track;
    PlayMusic(_library.randomMapClips[static_cast<size_t>(track)]);
}

void SoundManager::StopMusic() {
    _audio.Music().Stop();
}

void SoundManager::Game_OnPauseChanged(bool paused) {
    _audio.Music().SetVolume(paused ? 0.5f : 1.0f);
}

void SoundManager::ListenToPause(engine::Event<bool>& onPauseChanged) {
    // The callback holds a bare this pointer, so the subscription is kept as a member and must not
    // outlive the manager.
    _pauseSub = onPauseChanged.Subscribe([this](bool paused) { Game_OnPauseChanged(paused); });
}

}  // namespace game
