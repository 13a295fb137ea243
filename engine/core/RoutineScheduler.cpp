/*
 * Runs coroutines in reusable slots and resumes them when their waits are over. Start runs a
 * routine up to its first co_await; the awaitable finds the scheduler through the promise and
 * files a Wait in one of the lists, which RunFixedStep, RunFrame and RunEndOfFrame later go
 * through. Waits on a child or another routine are kept in the target's slot instead, and Finish
 * resumes them. A generation number in each slot tells handles and waits of an ended routine from
 * those of its successor.
 */
#include "engine/core/RoutineScheduler.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    try {
        // Rethrowing is how the exception's type is learned. Returning normally afterwards takes
        // the coroutine to its final suspend point, where Resume finds it done and frees it.
        throw;
    } catch (const std::exception& e) {
        Log::Error(std::string("Routine ended by an exception: ") + e.what());
    } catch (...) {
        Log::Error("Routine ended by an unknown exception");
    }
}

namespace {
RoutineScheduler& SchedulerOf(Routine::Handle h) {
    // Start fills this pointer in before the first resume, so it is set by the time a co_await
    // needs it.
    return *h.promise().scheduler;
}
}  // namespace

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
    // A false answer, here and in WaitForRoutine, lets the awaiting routine continue at once
    // without suspending.
    return SchedulerOf(parent).WaitChild(parent.promise().slot, std::move(child));
}
void NextFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitNextFrame(h.promise().slot);
}
void NextFixedStep::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitNextFixedStep(h.promise().slot);
}
void EndOfFrame::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitEndOfFrame(h.promise().slot);
}
void WaitForSeconds::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitGameTime(h.promise().slot, seconds);
}
void WaitForSecondsRealtime::await_suspend(Routine::Handle h) const {
    SchedulerOf(h).WaitRealTime(h.promise().slot, seconds);
}
bool WaitForRoutine::await_suspend(Routine::Handle h) const {
    return SchedulerOf(h).WaitRoutine(h.promise().slot, target);
}
void detail::WaitCondition(Routine::Handle h, bool (*check)(void*), void* state) {
    SchedulerOf(h).WaitCondition(h.promise().slot, check, state);
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    // Keeps Finish from resuming waiters while the slots are being torn down.
    _shuttingDown = true;
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].handle) {
            Finish(i);
        }
    }
}

RoutineHandle RoutineScheduler::Start(Routine routine, const void* owner) {
    if (!routine.Valid()) {
        return {};
    }
    uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<uint32_t>(_slots.size());
        _slots.emplace_back();
    }
    Slot& slot = _slots[index];
    slot.handle = routine.Release();
    slot.owner = owner;
    slot.running = false;
    slot.stopRequested = false;
    slot.child = {};
    slot.waiters.clear();
    // Must precede Resume, because the first co_await already reads both fields.
    slot.handle.promise().scheduler = this;
    slot.handle.promise().slot = index;
    // Taken before the routine runs: if it ends within Resume, the slot's generation moves on and
    // this handle correctly reads as not running.
    const RoutineHandle handle{index, slot.generation};
    Resume(index);
    return handle;
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    // A default handle has the largest slot number, so it fails the bounds test and counts as not
    // running.
    return handle.slot < _slots.size() && _slots[handle.slot].generation == handle.generation &&
           _slots[handle.slot].handle;
}

size_t RoutineScheduler::RunningCount(const void* owner) const {
    size_t n = 0;
    for (const Slot& s : _slots) {
        n += (s.handle && s.owner == owner) ? 1 : 0;
    }
    return n;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (!IsRunning(handle)) {
        return;
    }
    Slot& slot = _slots[handle.slot];
    // A frame must not be destroyed while its code is executing, as when a routine stops itself,
    // so only a request is left for Resume.
    if (slot.running) {
        slot.stopRequested = true;  // finished as soon as it suspends
        return;
    }
    Finish(handle.slot);
}

void RoutineScheduler::StopAll(const void* owner) {
    // Loops by index because stopping runs destructors that may start routines and grow the list.
    // Children are started under their parent's owner, so they are found too.
    for (uint32_t i = 0; i < _slots.size(); ++i) {
        if (_slots[i].handle && _slots[i].owner == owner) {
            Stop(RoutineHandle{i, _slots[i].generation});
        }
    }
}

void RoutineScheduler::Resume(uint32_t index) {
    _slots[index].running = true;
    // Copied out because a reference into the slot list may dangle once the routine starts others.
    Routine::Handle h = _slots[index].handle;
    h.resume();
    // The slot list may have grown while the routine ran: index again.
    Slot& slot = _slots[index];
    slot.running = false;
    if (h.done() || slot.stopRequested) {
        Finish(index);
    }
}

// Empties the slot and advances its generation before any outside code runs, so destructors and
// resumed waiters already see this routine as ended and may reuse the slot.
void RoutineScheduler::Finish(uint32_t index) {
    Slot& slot = _slots[index];
    const RoutineHandle self{index, slot.generation};
    Routine::Handle h = std::exchange(slot.handle, {});
    const RoutineHandle child = std::exchange(slot.child, {});
    std::vector<RoutineHandle> waiters = std::move(slot.waiters);
    slot.waiters.clear();
    ++slot.generation;
    slot.owner = nullptr;
    _free.push_back(index);

    // Without a child this is a default handle, which Stop ignores. The child still lists this
    // routine as a waiter, but the old generation keeps it from being resumed.
    Stop(child);
    h.destroy();  // may run destructors that start or stop routines
    for (const RoutineHandle& w : waiters) {
        // Checked for each waiter, since one resumed earlier may have stopped a later one.
        if (!_shuttingDown && IsRunning(w)) {
            // Only a parent holds this routine as its child; waiters from WaitForRoutine have no
            // such link to clear.
            if (_slots[w.slot].child == self) {
                _slots[w.slot].child = {};
            }
            if (!_slots[w.slot].running) {
                Resume(w.slot);
            }
        }
    }
}

RoutineScheduler::Wait RoutineScheduler::MakeWait(uint32_t slot) const {
    return Wait{slot, _slots[slot].generation, _clock.FrameCount(), 0.0, nullptr, nullptr};
}

// Stopping a routine leaves its entries in the wait lists; this test is how they are recognized
// and dropped.
bool RoutineScheduler::IsCurrent(const Wait& w) const {
    return _slots[w.slot].generation == w.generation && _slots[w.slot].handle;
}

void RoutineScheduler::WaitNextFrame(uint32_t slot) {
    _nextFrame.push_back(MakeWait(slot));
}
void RoutineScheduler::WaitNextFixedStep(uint32_t slot) {
    _nextFixed.push_back(MakeWait(slot));
}
void RoutineScheduler::WaitEndOfFrame(uint32_t slot) {
    _endOfFrame.push_back(MakeWait(slot));
}
namespace {
// A negative or NaN wait is no wait (it still ends only in a later frame).
double Duration(double seconds) {
    return seconds > 0.0 ? seconds : 0.0;
}
}  // namespace

void RoutineScheduler::WaitGameTime(uint32_t slot, double seconds) {
    Wait w = MakeWait(slot);
    // The wake time is absolute: waiting 0.5 at time 10 is due in the first pass at 10.5 or later.
    w.wake = _clock.Time() + Duration(seconds);
    _gameTimers.push_back(w);
}
void RoutineScheduler::WaitRealTime(uint32_t slot, double seconds) {
    Wait w = MakeWait(slot);
    w.wake = _clock.RealTime() + Duration(seconds);
    _realTimers.push_back(w);
}
void RoutineScheduler::WaitCondition(uint32_t slot, bool (*check)(void*), void* state) {
    Wait w = MakeWait(slot);
    w.check = check;
    // For WaitUntil and WaitWhile this points into the coroutine frame, so it may be used only
    // while the wait is current; RunList tests that before calling check.
    w.state = state;
    _conditions.push_back(w);
}

bool RoutineScheduler::WaitChild(uint32_t parentSlot, Routine child) {
    // The child runs inside Start and may grow the slot list, so the parent is kept as a handle
    // and not as a reference.
    const RoutineHandle parent{parentSlot, _slots[parentSlot].generation};
    const void* owner = _slots[parentSlot].owner;
    const RoutineHandle started = Start(std::move(child), owner);
    // A child that ended without suspending leaves nothing to wait for.
    if (!IsRunning(started) || !IsRunning(parent)) {
        return false;
    }
    // The link goes both ways: child lets Finish stop downward, and waiters lets it resume upward.
    _slots[parentSlot].child = started;
    _slots[started.slot].waiters.push_back(parent);
    return true;
}

bool RoutineScheduler::WaitRoutine(uint32_t slot, RoutineHandle target) {
    // A routine waiting for its own end would never wake, so that case goes on at once.
    if (!IsRunning(target) || target.slot == slot) {
        return false;
    }
    _slots[target.slot].waiters.push_back(RoutineHandle{slot, _slots[slot].generation});
    return true;
}

// Resumes the entries of `list` for which ready(wait) holds; the others stay, and
// waits added while the pass runs are kept for a later pass.
template <class Ready>
void RoutineScheduler::RunList(std::vector<Wait>& list, Ready ready) {
    if (list.empty()) {
        return;
    }
    std::vector<Wait> current;
    current.swap(_scratch);
    // Routines resumed below add their waits to list, not to the vector being walked, so the loop
    // neither revisits them nor loses its place.
    current.swap(list);  // `list` is now the (empty) scratch buffer
    for (size_t i = 0; i < current.size(); ++i) {
        const Wait w = current[i];
        if (!IsCurrent(w)) {
            continue;  // stopped meanwhile
        }
        if (ready(w)) {
            Resume(w.slot);
        } else {
            list.push_back(w);
        }
    }
    current.clear();
    // Hands the emptied buffer back so that later passes reuse its capacity.
    _scratch.swap(current);
}

void RoutineScheduler::RunFixedStep() {
    RunList(_nextFixed, [](const Wait&) { return true; });
}

void RoutineScheduler::RunFrame() {
    // Read once, so all four lists are judged by the same frame and times.
    const uint64_t frame = _clock.FrameCount();
    const double gameTime = _clock.Time();
    const double realTime = _clock.RealTime();
    // A wait filed in frame 7 is first eligible in frame 8. The same test holds back a routine
    // resumed here that files a timer or condition, although those lists run later in this pass.
    RunList(_nextFrame, [frame](const Wait& w) { return w.frame < frame; });
    RunList(_gameTimers, [frame, gameTime](const Wait& w) { return w.frame < frame && gameTime >= w.wake; });
    RunList(_realTimers, [frame, realTime](const Wait& w) { return w.frame < frame && realTime >= w.wake; });
    // The frame test comes first, so the predicate is not called in the frame the wait began.
    RunList(_conditions, [frame](const Wait& w) { return w.frame < frame && w.check(w.state); });
}

void RoutineScheduler::RunEndOfFrame() {
    // No frame test here: a wait filed earlier in the frame resumes now, while one filed during
    // this pass stays for the next.
    RunList(_endOfFrame, [](const Wait&) { return true; });
}

}  // namespace engine
