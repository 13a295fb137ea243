#pragma once

#include <chrono>
#include <map>
#include <string>
#include <string_view>

namespace controller {

// Warnings of one kind from one source (a phone, an address), summarised so a
// flood of bad traffic costs a few log lines instead of one per message: the
// first warning of a burst is logged as it comes, the rest are counted and
// reported as one line with their count when the burst ends (a quiet second),
// every ten seconds while it goes on, and when the source goes away.
class WarningBursts {
  public:
    using Clock = std::chrono::steady_clock;
    static constexpr Clock::duration c_quiet = std::chrono::seconds(1);
    static constexpr Clock::duration c_longest = std::chrono::seconds(10);

    // `source` names who sent it in the lines ("device 3", "127.0.0.1").
    explicit WarningBursts(std::string source) : _source(std::move(source)) {}
    ~WarningBursts() { FlushAll(); }
    WarningBursts(const WarningBursts&) = delete;
    WarningBursts& operator=(const WarningBursts&) = delete;

    void SetSource(std::string source);
    // One warning of `kind` ("[Network] Too many messages", the summary line
    // starts with it); `line` is what is logged
    // when it opens a burst.
    void Warn(std::string_view kind, std::string_view line, Clock::time_point now = Clock::now());
    // Reports the bursts that have ended (or gone on too long) by `now`.
    void Flush(Clock::time_point now = Clock::now());
    // Reports every open burst.
    void FlushAll();
    bool Empty() const { return _bursts.empty(); }

  private:
    struct Burst {
        Clock::time_point first;
        Clock::time_point last;
        Clock::time_point reported;
        int unreported = 0;
    };

    void Report(const std::string& kind, Burst& burst, Clock::time_point now);

    std::string _source;
    std::map<std::string, Burst, std::less<>> _bursts;
};

}  // namespace controller
