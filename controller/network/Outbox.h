#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace controller {

// Texts waiting to go out to phones, written by a thread of their own so that the
// main loop never waits for a phone's socket. Texts to one device keep their order.
class Outbox {
  public:
    using Writer = std::function<void(int deviceId, const std::string& text)>;

    explicit Outbox(Writer writer);
    // Writes what is still queued, then ends the thread.
    ~Outbox();
    Outbox(const Outbox&) = delete;
    Outbox& operator=(const Outbox&) = delete;

    void Push(int deviceId, std::string text);

  private:
    struct Letter {
        int deviceId;
        std::string text;
    };

    void Run();

    Writer _writer;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::deque<Letter> _letters;
    bool _stopping = false;
    std::thread _thread;
};

}  // namespace controller
