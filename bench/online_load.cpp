// Load on the online service over loopback: 200 simulated consoles, each
// registering with four players, posting 20 runs with their ghosts (four players
// on the five tracks, every ghost decoded and checked by the server) and then
// reading 100 boards as the game does (end boards of world, country and friends,
// and the ghost request with the ghosts' data). 32 client threads carry the
// consoles, one kept-alive connection each. Reported per phase: requests per
// second and p50/p99 latency, and every failed request.
//   OnlineLoad/sqlite      a SQLite file in a temp folder
//   OnlineLoad/postgresql  a fresh database on the server SPLITSLOPE_TEST_POSTGRESQL
//                          names (e.g. inside pg_virtualenv: SPLITSLOPE_TEST_POSTGRESQL=postgresql://)
// And one board of 200,000 entries read directly (no HTTP): LargeBoard/<backend>_top
// reads the best 10, LargeBoard/<backend>_middle a player at place 100,000 with the
// 3 rows on each side (its cost includes counting the entries above it).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

#include "engine/core/Log.h"
#include "online/server/boards/BoardReader.h"
#include "online/server/security/Secrets.h"
#include "online/server/storage/PostgresConnection.h"
#include "tests/online/support/Runs.h"
#include "tests/online/support/TestServer.h"

namespace {

using namespace online;
using namespace online::testing;
using Clock = std::chrono::steady_clock;

constexpr int c_consoles = 200;
constexpr int c_playersPerConsole = 4;
constexpr int c_boardsPerConsole = 100;
constexpr int c_clientThreads = 32;
const std::vector<std::string> c_tracks = {"PinewoodRun", "GlacierGully", "SummitSprint", "MidnightPipe",
                                           "AuroraRidge"};
const std::vector<std::string> c_countries = {"de", "us", "fr", "jp", "br"};

struct Latencies {
    std::mutex mutex;
    std::vector<double> ms;
    std::atomic<int> failed{0};

    void Add(double value) {
        std::lock_guard lock(mutex);
        ms.push_back(value);
    }
    double Percentile(double p) {
        std::sort(ms.begin(), ms.end());
        return ms.empty()
                   ? 0
                   : ms[std::min(ms.size() - 1, static_cast<size_t>(p * static_cast<double>(ms.size())))];
    }
};

// Submissions ready to send: for each track, runs of its backup ghosts retimed to
// a spread of plausible times (encoded once, so the bench measures the server).
std::vector<std::vector<nlohmann::json>> PreparedRuns() {
    std::vector<std::vector<nlohmann::json>> runs;
    for (const std::string& track : c_tracks) {
        std::vector<nlohmann::json> variants;
        for (int place = 0; place < 4; ++place) {
            const game::GhostData backup = Runs::Backup(track + "-1-6-" + std::to_string(place) + ".replay");
            for (int k = 0; k < 5; ++k) {
                const double seconds = backup.RecordingMetadata().duration * (0.8 + 0.08 * k) + place * 0.37;
                variants.push_back(Runs::Submission("UID", Runs::Retimed(backup, seconds)));
            }
        }
        runs.push_back(std::move(variants));
    }
    return runs;
}

template <class Request>
void Timed(Latencies& latencies, Request request) {
    const auto start = Clock::now();
    const HttpReply reply = request();
    latencies.Add(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    if (reply.status < 200 || reply.status >= 300) {
        if (latencies.failed++ < 3) {
            std::fprintf(stderr, "failed: %ld %s %s\n", reply.status, reply.body.substr(0, 200).c_str(),
                         reply.error.c_str());
        }
    }
}

// Runs work(console index, client) for every console on the client threads; the wall time.
template <class Work>
double OnClientThreads(const std::string& url, Work work) {
    std::atomic<int> next{0};
    const auto start = Clock::now();
    std::vector<std::thread> threads;
    for (int t = 0; t < c_clientThreads; ++t) {
        threads.emplace_back([&] {
            OnlineHttp http(url);
            for (int console = next++; console < c_consoles; console = next++) {
                work(console, http);
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void OnlineLoad(benchmark::State& state, Backend backend) {
    if (backend == Backend::Postgres && !PostgresServer()) {
        state.SkipWithError("no PostgreSQL server: set SPLITSLOPE_TEST_POSTGRESQL (see docs/online.md)");
        return;
    }
    engine::Log::SetConsoleEnabled(false);
    const std::vector<std::vector<nlohmann::json>> runs = PreparedRuns();
    for (auto _ : state) {
        TestDatabase database(backend);
        ServerConfig config = TestConfig(database.Url());
        config.http.threads = 64;
        config.databasePool = backend == Backend::Postgres ? 16 : 8;
        std::unique_ptr<OnlineServer> server = StartServer(config);
        const std::string url = server->Url();

        std::vector<std::string> secrets(c_consoles);
        Latencies posts;
        const double postSeconds = OnClientThreads(url, [&](int console, OnlineHttp& http) {
            http.SetSecret("");
            const HttpReply registered = http.Post("/v1/consoles", nlohmann::json::object());
            secrets[console] = registered.Json().value("secret", "");
            http.SetSecret(secrets[console]);
            for (int p = 0; p < c_playersPerConsole; ++p) {
                const std::string uid = "player-" + std::to_string(p);
                http.Put("/v1/accounts/" + uid,
                         {{"nickname", "Rider " + std::to_string(console * 4 + p)},
                          {"country", c_countries[(console + p) % c_countries.size()]}});
                if (p > 0) {
                    http.Post("/v1/accounts/" + uid + "/friends", {{"uid", "player-0"}});
                }
            }
            for (int r = 0; r < c_playersPerConsole * static_cast<int>(c_tracks.size()); ++r) {
                const std::vector<nlohmann::json>& variants = runs[r % c_tracks.size()];
                nlohmann::json run = variants[(console * 7 + r) % variants.size()];
                run["uid"] = "player-" + std::to_string(r / c_tracks.size());
                Timed(posts, [&] { return http.Post("/v1/scores", run); });
            }
        });

        Latencies boards;
        const std::vector<std::string> levels = {"Pinewood%20Run", "Glacier%20Gully", "Summit%20Sprint",
                                                 "Midnight%20Pipe", "Aurora%20Ridge"};
        const double boardSeconds = OnClientThreads(url, [&](int console, OnlineHttp& http) {
            http.SetSecret(secrets[console]);
            for (int b = 0; b < c_boardsPerConsole; ++b) {
                const std::string board =
                    "/v1/boards?level=" + levels[(console + b) % levels.size()] + "&version=1-6";
                std::string query;
                switch (b % 5) {
                    case 0:  // the ghost request before a race: 8 entries with their ghosts
                        query = "&kinds=world,country,friends&players=player-0,player-1&total=8&top=0&data=1";
                        break;
                    case 1:
                        query = "&kinds=country&players=player-0,player-1&total=10&top=8";
                        break;
                    case 2:
                        query = "&kinds=friends&players=player-0,player-1&total=10&top=8";
                        break;
                    case 3:  // a player's place with the rows around it
                        query = "&kinds=world&players=player-2&total=0&around=3";
                        break;
                    default:
                        query = "&kinds=world&players=player-0,player-1&total=10&top=8";
                }
                Timed(boards, [&] { return http.Get(board + query); });
            }
        });
        server->Stop();

        state.counters["posts_per_s"] = static_cast<double>(posts.ms.size()) / postSeconds;
        state.counters["post_p50_ms"] = posts.Percentile(0.50);
        state.counters["post_p99_ms"] = posts.Percentile(0.99);
        state.counters["board_reads_per_s"] = static_cast<double>(boards.ms.size()) / boardSeconds;
        state.counters["board_p50_ms"] = boards.Percentile(0.50);
        state.counters["board_p99_ms"] = boards.Percentile(0.99);
        state.counters["failed"] = posts.failed + boards.failed;
    }
}

constexpr int c_largeBoard = 200000;

// One board of c_largeBoard entries of one console's accounts, written in one transaction.
void FillLargeBoard(Storage& storage) {
    const ConsoleRecord console = storage.consoles.Create("Cbench", Secrets::Sha256Hex("bench"));
    storage.Db().Run(Database::Kind::Write, [&](SqlConnection& c) {
        c.Exec("INSERT INTO boards (level_name, level_version) VALUES ('Pinewood Run', '1-6')");
        const int64_t board = c.Exec("SELECT id FROM boards").Row().at(0).Int();
        for (int i = 0; i < c_largeBoard; ++i) {
            const std::string uid = "p" + std::to_string(i);
            const int64_t account =
                c.Exec(
                     "INSERT INTO accounts (console_id, uid, player_id, nickname, country, created_at) "
                     "VALUES (?, ?, ?, ?, ?, 0) RETURNING id",
                     {console.id, uid, "P" + std::to_string(i), "Rider " + uid, c_countries[i % 5]})
                    .Row()
                    .at(0)
                    .Int();
            c.Exec(
                "INSERT INTO scores (board_id, account_id, score, precedence, country, nickname, score_text, "
                "stored_at, data) VALUES (?, ?, ?, ?, ?, ?, '', 0, '{}')",
                {board, account, 3500.0 - i * 0.001, -i, c_countries[i % 5], "Rider " + uid});
        }
    });
}

void LargeBoard(benchmark::State& state, Backend backend, bool middle) {
    if (backend == Backend::Postgres && !PostgresServer()) {
        state.SkipWithError("no PostgreSQL server: set SPLITSLOPE_TEST_POSTGRESQL (see docs/online.md)");
        return;
    }
    TestDatabase database(backend);
    std::unique_ptr<Storage> storage = Storage::Open(database.Url(), 2);
    FillLargeBoard(*storage);
    if (backend == Backend::Postgres) {
        // What autovacuum does for a live board: statistics, and the visibility map
        // that lets counts read the index alone.
        PostgresConnection(database.Url().target).ExecScript("VACUUM ANALYZE");
    }
    BoardRequest request;
    request.board = {"Pinewood Run", "1-6"};
    request.kinds = {"world", "country"};
    request.country = "de";
    if (middle) {
        request.playerUids = {"p" + std::to_string(c_largeBoard / 2)};
        request.total = 0;
        request.around = 3;
    } else {
        request.top = 10;
    }
    BoardReader reader(storage->Db());
    const int64_t consoleId = storage->consoles.FindBySecretHash(Secrets::Sha256Hex("bench"))->id;
    size_t rows = 0;
    for (auto _ : state) {
        rows = reader.Read(request, consoleId).size();
    }
    state.counters["rows"] = static_cast<double>(rows);
}

BENCHMARK_CAPTURE(LargeBoard, sqlite_top, Backend::Sqlite, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeBoard, sqlite_middle, Backend::Sqlite, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeBoard, postgresql_top, Backend::Postgres, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(LargeBoard, postgresql_middle, Backend::Postgres, true)->Unit(benchmark::kMillisecond);

BENCHMARK_CAPTURE(OnlineLoad, sqlite, Backend::Sqlite)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();
BENCHMARK_CAPTURE(OnlineLoad, postgresql, Backend::Postgres)
    ->Iterations(1)
    ->Unit(benchmark::kSecond)
    ->UseRealTime();

}  // namespace
