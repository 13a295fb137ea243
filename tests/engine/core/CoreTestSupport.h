#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

namespace engine::testing {

inline constexpr float kFrame = 1.0f / 60.0f;

// "Gate" + 3 without the string concatenation GCC 12 warns about at -O3.
inline std::string Numbered(const char* prefix, int n) {
    std::string text(prefix);
    text += std::to_string(n);
    return text;
}

// Writes every lifecycle call as "<label>.<call>" into a shared journal.
class Recorder : public Component {
  public:
    Recorder(std::vector<std::string>& journal, std::string label)
        : _journal(journal), _label(std::move(label)) {}

    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate(float) override { Note("FixedUpdate"); }
    void Update(float) override {
        Note("Update");
        if (onUpdate) {
            onUpdate();
        }
    }
    void LateUpdate(float) override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    std::function<void()> onUpdate;

  private:
    void Note(const char* call) { _journal.push_back(_label + "." + call); }
    std::vector<std::string>& _journal;
    std::string _label;
};

// Counts its updates; nothing else.
class Counter : public Component {
  public:
    void Update(float) override { ++updates; }
    int updates = 0;
};

// The journal is declared first so it outlives the components writing to it.
struct RuntimeFixture {
    std::vector<std::string> journal;
    Runtime runtime;
    Scene& Active() { return runtime.Scenes().ActiveScene(); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) {
            runtime.Tick(dt);
        }
    }
};

}  // namespace engine::testing
