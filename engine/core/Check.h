#pragma once

namespace engine {

// Where an invariant check failed: logs "Check failed: <what> (<condition>) at
// <file>:<line>" as an error; aborts when `fatal`, and in the sanitizer build
// (SPLITSLOPE_SANITIZE) always, so a broken invariant stops a test run at its cause.
// Answers false otherwise.
bool CheckFailed(const char* condition, const char* what, const char* file, int line, bool fatal);

}  // namespace engine

// Invariant checks at the engine's entry points (names of the project start with
// SPLITSLOPE_ for macros). SPLITSLOPE_CHECK(condition, what) is true when the condition
// holds; when it does not, it logs where and answers false, so the caller skips the
// operation (the Release game goes on), or aborts in the sanitizer build:
//
//   if (!SPLITSLOPE_CHECK(handler != nullptr, "an event handler must be callable")) {
//       return {};
//   }
//
// SPLITSLOPE_CHECK_FATAL is for accessors that have nothing to hand back (a reference):
// it logs and aborts in every build, instead of dereferencing nothing.
#define SPLITSLOPE_CHECK(condition, what) \
    (static_cast<bool>(condition) || ::engine::CheckFailed(#condition, what, __FILE__, __LINE__, false))
#define SPLITSLOPE_CHECK_FATAL(condition, what)       \
    static_cast<void>(static_cast<bool>(condition) || \
                      ::engine::CheckFailed(#condition, what, __FILE__, __LINE__, true))
