// Load on the phone server: 16 phones over loopback, each pressing and releasing
// 100 times a second for one second.
//   - SixteenPhonesFlooding: a bare main loop dispatches the service's events as
//     often as it can; reports the press-to-input delay (phone send → OnMessage),
//     which is what the transport costs, and the longest dispatch of one turn.
//   - SixteenPhonesWhileTheGameRuns: the headless game itself (real frames at 60 a
//     second) is the main loop; reports its frame time under the flood and the
//     delay to the game, which includes waiting for the next frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "controller/network/NetworkService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/assets/DataFolder.h"
#include "engine/core/Log.h"
#include "tests/support/TestPhone.h"
#include "tests/web/server/BootedGame.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// Together these make 16 * 100 * 1 = 1600 messages in a complete run.
constexpr int c_phones = 16;
constexpr int c_messagesPerSecond = 100;
constexpr auto c_duration = 1s;
constexpr auto c_frame = std::chrono::microseconds(16667);

double Milliseconds(Clock::duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

controller::NetworkServerSettings LoopbackSettings() {
    controller::NetworkServerSettings settings;
    // Port 0 lets the system pick a free port, so the phones must ask the started service for the
    // real one.
    settings.listen = *controller::ListenAddress::Parse("127.0.0.1:0");
    // The web folder is found from this source file's path, so the benchmark needs the source tree
    // in place when it runs.
    settings.webRoot = std::filesystem::path(__FILE__).parent_path().parent_path() / "web";
    return settings;
}

// The phones, their sender threads and the delay of every message the game heard.
class PhoneFlood {
  public:
    // Connects the phones one after another and reads each welcome before the flood begins, so
    // connecting is not part of the delays. The send times get their full size here, which lets
    // each sender fill its own slots without a vector growing under another thread.
    explicit PhoneFlood(controller::NetworkService& service)
        : _perPhone(
              static_cast<int>(c_messagesPerSecond * std::chrono::duration<double>(c_duration).count())),
          _sent(c_phones, std::vector<Clock::time_point>(static_cast<size_t>(_perPhone))) {
        for (int i = 0; i < c_phones; ++i) {
            _phones.push_back(std::make_unique<controller::testing::TestPhone>(service.Port()));
            _phones.back()->Hello(std::to_string(i));
            // The server chooses the device ids, so this map leads from an id back to the phone
            // just added.
            _phoneOfDevice[_phones.back()->Receive()["welcome"]["device_id"].get<int>()] = _phones.size() - 1;
        }
        _subscription = service.OnMessage.Subscribe([this](int deviceId, const nlohmann::json&) {
            const size_t phone = _phoneOfDevice[deviceId];
            // Messages carry no number of their own: the n-th one heard from a device is matched
            // with that phone's n-th send, which relies on their arriving in order. The bounds
            // test drops any beyond the recorded sends.
            const size_t index = _heard[deviceId]++;
            if (index < _sent[phone].size()) {
                delaysMs.push_back(Milliseconds(Clock::now() - _sent[phone][index]));
            }
        });
    }
    // The senders use the phones and the send times, so they must end before those members go;
    // destroying a std::thread that was not joined would also end the program.
    ~PhoneFlood() {
        for (std::thread& sender : _senders) {
            sender.join();
        }
    }

    // Starts the senders and runs `turn` (one main-loop turn) until every message
    // arrived or the time is up.
    void Run(const std::function<void()>& turn) {
        for (int p = 0; p < c_phones; ++p) {
            _senders.emplace_back([this, p] {
                const auto start = Clock::now();
                for (int k = 0; k < _perPhone; ++k) {
                    // Each send is timed from the common start, every 10 ms, so press 50 is due at
                    // 500 ms and one late wake-up does not push back the rest.
                    std::this_thread::sleep_until(start + k * (1000ms / c_messagesPerSecond));
                    // Stamped before the press is sent, so the delay includes the sending itself.
                    _sent[static_cast<size_t>(p)][static_cast<size_t>(k)] = Clock::now();
                    _phones[static_cast<size_t>(p)]->Press("button_left", k % 2 == 0);
                }
                ++_finished;
            });
        }
        // Leaves 3 s beyond the second of sending, so a lost message cannot keep the loop running
        // for ever.
        const auto deadline = Clock::now() + c_duration + 3s;
        while (Clock::now() < deadline &&
               (_finished < c_phones || delaysMs.size() < static_cast<size_t>(c_phones * _perPhone))) {
            turn();
        }
    }

    // A message count below 1600 means that some did not arrive in time; the percentiles then
    // cover only those that did.
    void Report(benchmark::State& state) const {
        state.counters["messages"] = static_cast<double>(delaysMs.size());
        state.counters["delay_p50_ms"] = Percentile(delaysMs, 0.50);
        state.counters["delay_p99_ms"] = Percentile(delaysMs, 0.99);
    }

    std::vector<double> delaysMs;

  private:
    const int _perPhone;
    std::vector<std::unique_ptr<controller::testing::TestPhone>> _phones;
    std::map<int, size_t> _phoneOfDevice;
    std::vector<std::vector<Clock::time_point>> _sent;
    std::map<int, size_t> _heard;
    // Raised by the sender threads and polled by the main loop, hence atomic.
    std::atomic<int> _finished = 0;
    std::vector<std::thread> _senders;
    // Declared last and so destroyed first, before the maps and send times that the handler uses.
    engine::Subscription _subscription;
};

void BM_SixteenPhonesFlooding(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        controller::NetworkService service(controller::SqliteStorage::OpenInMemory(), {}, LoopbackSettings());
        if (!service.Start()) {
            state.SkipWithError("could not listen on loopback");
            return;
        }
        double longestDispatchMs = 0;
        {
            // The flood has its own scope so that its threads are joined and its subscription is
            // gone while the service still exists.
            PhoneFlood flood(service);
            flood.Run([&] {
                const auto turn = Clock::now();
                service.DispatchPendingEvents();
                longestDispatchMs = std::max(longestDispatchMs, Milliseconds(Clock::now() - turn));
                // A short rest keeps the loop from spinning; it adds a little to the measured
                // delay.
                std::this_thread::sleep_for(100us);
            });
            flood.Report(state);
        }
        state.counters["longest_dispatch_ms"] = longestDispatchMs;
    }
}
// One iteration is already a whole flood. Real time is reported because the work is spread over
// threads and much of it is waiting.
BENCHMARK(BM_SixteenPhonesFlooding)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SixteenPhonesWhileTheGameRuns(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    auto data =
        engine::DataFolder::Open(std::filesystem::path(__FILE__).parent_path().parent_path() / "data");
    if (!data) {
        state.SkipWithError(data.Error().c_str());
        return;
    }
    for (auto _ : state) {
        controller::NetworkService service(controller::SqliteStorage::OpenInMemory(), {}, LoopbackSettings());
        if (!service.Start()) {
            state.SkipWithError("could not listen on loopback");
            return;
        }
        splitslope_web_tests::BootedGame game(*data, service);
        if (!game.session) {
            state.SkipWithError(game.error.c_str());
            return;
        }
        std::vector<double> framesMs;
        {
            PhoneFlood flood(service);
            auto next = Clock::now();
            flood.Run([&] {
                const auto start = Clock::now();
                // Nothing else in this loop dispatches the service, so messages are heard through
                // the game's own tick.
                game.runtime.Tick(1.0f / 60.0f);
                // Taken before the sleep, so a frame's time is its work and not the wait for the
                // next one.
                framesMs.push_back(Milliseconds(Clock::now() - start));
                // Moves on from the planned time and not from now, so after a slow frame the
                // following waits shrink until the loop is back on schedule.
                next += c_frame;
                std::this_thread::sleep_until(next);
            });
            flood.Report(state);
        }
        state.counters["frames"] = static_cast<double>(framesMs.size());
        state.counters["frame_p50_ms"] = Percentile(framesMs, 0.50);
        state.counters["frame_p99_ms"] = Percentile(framesMs, 0.99);
        state.counters["frame_max_ms"] = Percentile(framesMs, 1.0);
    }
}
BENCHMARK(BM_SixteenPhonesWhileTheGameRuns)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
