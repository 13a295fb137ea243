/*
 * Hands texts from the pushing threads to one writer thread through a queue guarded by _mutex.
 * Because a single thread takes letters from the front, they are written in the order they were
 * pushed.
 */
#include "controller/network/Outbox.h"

#include <utility>

namespace controller {

Outbox::Outbox(Writer writer) : _writer(std::move(writer)), _thread([this] { Run(); }) {}

Outbox::~Outbox() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void Outbox::Push(int deviceId, std::string text) {
    {
        std::lock_guard lock(_mutex);
        _letters.push_back({deviceId, std::move(text)});
    }
    _wake.notify_one();
}

void Outbox::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_letters.empty(); });
        // Woken with an empty queue means stopping; a stop with letters left keeps the loop
        // writing first.
        if (_letters.empty()) {
            return;  // stopping and nothing left
        }
        Letter letter = std::move(_letters.front());
        _letters.pop_front();
        // The writer runs without the lock, so Push is not held up by a slow write.
        lock.unlock();
        _writer(letter.deviceId, letter.text);
        lock.lock();
    }
}

}  // namespace controller
