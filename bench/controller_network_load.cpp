// Load on the phone server: 16 phones over loopback, each pressing and releasing
// 100 times a second for one second, while a main loop dispatches the service's
// events. Reports the press-to-input delay (phone send → the game's OnMessage)
// and the longest dispatch of one loop turn (what the flood costs a frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "controller/network/NetworkService.h"
#include "controller/storage/SqliteStorage.h"
#include "engine/core/Log.h"
#include "tests/controller/network/TestPhone.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int c_phones = 16;
constexpr int c_messagesPerSecond = 100;
constexpr auto c_duration = 1s;

double Percentile(std::vector<double> values, double p) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())))];
}

void BM_SixteenPhonesFlooding(benchmark::State& state) {
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    for (auto _ : state) {
        controller::NetworkServerSettings settings;
        settings.listen = *controller::ListenAddress::Parse("127.0.0.1:0");
        controller::NetworkService service(controller::SqliteStorage::OpenInMemory(), {}, settings);
        if (!service.Start()) {
            state.SkipWithError("could not listen on loopback");
            return;
        }
        std::vector<std::unique_ptr<controller::testing::TestPhone>> phones;
        std::map<int, size_t> phoneOfDevice;
        for (int i = 0; i < c_phones; ++i) {
            phones.push_back(std::make_unique<controller::testing::TestPhone>(service.Port()));
            phones.back()->Hello(std::to_string(i));
            phoneOfDevice[phones.back()->Receive()["welcome"]["device_id"].get<int>()] = phones.size() - 1;
        }

        const int perPhone =
            static_cast<int>(c_messagesPerSecond * std::chrono::duration<double>(c_duration).count());
        std::vector<std::vector<Clock::time_point>> sent(c_phones, std::vector<Clock::time_point>(perPhone));
        std::map<int, size_t> heard;
        std::vector<double> delaysMs;
        auto subscription = service.OnMessage.Subscribe([&](int deviceId, const nlohmann::json&) {
            const size_t phone = phoneOfDevice[deviceId];
            const size_t index = heard[deviceId]++;
            if (index < sent[phone].size()) {
                delaysMs.push_back(
                    std::chrono::duration<double, std::milli>(Clock::now() - sent[phone][index]).count());
            }
        });

        std::atomic<int> finished = 0;
        std::vector<std::thread> senders;
        for (int p = 0; p < c_phones; ++p) {
            senders.emplace_back([&, p] {
                const auto start = Clock::now();
                for (int k = 0; k < perPhone; ++k) {
                    std::this_thread::sleep_until(start + k * (1000ms / c_messagesPerSecond));
                    sent[static_cast<size_t>(p)][static_cast<size_t>(k)] = Clock::now();
                    phones[static_cast<size_t>(p)]->Press("button_left", k % 2 == 0);
                }
                ++finished;
            });
        }
        double longestDispatchMs = 0;
        const auto deadline = Clock::now() + c_duration + 3s;
        while (Clock::now() < deadline &&
               (finished < c_phones || delaysMs.size() < static_cast<size_t>(c_phones * perPhone))) {
            const auto turn = Clock::now();
            service.DispatchPendingEvents();
            longestDispatchMs = std::max(
                longestDispatchMs, std::chrono::duration<double, std::milli>(Clock::now() - turn).count());
            std::this_thread::sleep_for(100us);
        }
        for (std::thread& sender : senders) {
            sender.join();
        }
        phones.clear();
        state.counters["messages"] = static_cast<double>(delaysMs.size());
        state.counters["delay_p50_ms"] = Percentile(delaysMs, 0.50);
        state.counters["delay_p99_ms"] = Percentile(delaysMs, 0.99);
        state.counters["longest_dispatch_ms"] = longestDispatchMs;
    }
}
BENCHMARK(BM_SixteenPhonesFlooding)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
