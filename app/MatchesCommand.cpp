/*
 * Two subcommands work on match records. Download checks its options, the URL and the key file,
 * sends one GET request and writes the records from the answer to a file. Plot reads such a file,
 * keeps the records of one track, prints how often each branch path was ridden and draws two
 * pictures. They share the option reader and the exit statuses: 2 for input that cannot be used, 1
 * when the request, its answer or the output fails, 0 on success.
 */
#include "app/MatchesCommand.h"

#include <cstdio>
#include <map>
#include <string>

#include "engine/render/PngFile.h"
#include "engine/ui/FontLibrary.h"
#include "game/content/SelectableMapsConfig.h"
#include "game/race/leaderboards/BackupGhostFiles.h"
#include "game/race/track/TrackLoader.h"
#include "game/telemetry/MatchRecordFile.h"
#include "game/telemetry/TelemetryHttp.h"
#include "game/telemetry/TelemetrySetup.h"
#include "game/telemetry/plot/MatchPlot.h"

namespace app {
namespace {

// Both the default of --max and its upper limit.
constexpr int c_maxRecords = 2499;

// "--name value" pairs; false (with a message) on anything else.
bool ReadOptions(const std::vector<std::string>& args, const std::vector<std::string>& names,
                 std::map<std::string, std::string>& values) {
    // args[0] is the subcommand, so the pairs start at 1. For "download --max 5" the name is
    // args[1] and its value args[2].
    for (size_t i = 1; i < args.size(); i += 2) {
        bool known = false;
        for (const std::string& name : names) {
            known = known || args[i] == name;
        }
        // A known name can fail here just for lack of a value, so known also picks the message.
        // The value itself is not looked at: "--in --out" takes "--out" as the value of --in.
        if (!known || i + 1 >= args.size()) {
            std::fprintf(stderr, "matches %s: %s %s\n", args[0].c_str(), args[i].c_str(),
                         known ? "needs a value" : "is not an option here");
            return false;
        }
        // A repeated option keeps its last value.
        values[args[i]] = args[i + 1];
    }
    return true;
}

int Download(const std::vector<std::string>& args) {
    std::map<std::string, std::string> options;
    if (!ReadOptions(args, {"--url", "--key-file", "--max", "--out"}, options) ||
        !options.contains("--url") || !options.contains("--key-file") || !options.contains("--out")) {
        std::fprintf(stderr,
                     "usage: splitslope matches download --url URL --key-file F [--max N] --out FILE\n");
        return 2;
    }
    int max = c_maxRecords;
    if (options.contains("--max")) {
        const std::string& text = options["--max"];
        // The checks before std::stoi keep it from throwing: at most four characters, digits
        // alone, not empty. Text that fails them becomes 0, which the range check below refuses
        // together with a typed 0. "0100" passes as 100, while "-5" and "12345" end as 0.
        max = text.size() <= 4 && text.find_first_not_of("0123456789") == std::string::npos && !text.empty()
                  ? std::stoi(text)
                  : 0;
        if (max < 1 || max > c_maxRecords) {
            std::fprintf(stderr, "matches download: --max is a whole number from 1 to %d\n", c_maxRecords);
            return 2;
        }
    }
    std::string problem;
    const std::optional<std::string> url = game::CheckTelemetryEndpoint(options["--url"], problem);
    // The key file is read just when the URL was accepted, so problem still holds the URL's reason
    // when that was the part refused.
    const std::optional<std::string> key =
        url ? game::TelemetrySetup::ReadKeyFile(options["--key-file"], problem) : std::nullopt;
    if (!url || !key) {
        std::fprintf(stderr, "matches download: %s\n", problem.c_str());
        return 2;
    }
    game::TelemetryRequest request;
    request.method = "GET";
    // An endpoint that already has a query gets "&max=5" added to it, one without gets "?max=5".
    request.url = *url + (url->find('?') == std::string::npos ? "?" : "&") + "max=" + std::to_string(max);
    request.headers = {{"Accept", "application/json"}, {"cache-control", "no-cache"}, {"x-apikey", *key}};
    request.timeoutMs = 120000;
    const game::TelemetryAnswer answer = game::SendTelemetryRequest(request);
    if (!answer.Succeeded()) {
        // An answer that reports failure is shown by its status text; without an answer, the
        // transport's error is shown instead.
        std::fprintf(stderr, "matches download: %s: %s\n", url->c_str(),
                     answer.Answered() ? answer.statusText.c_str() : answer.error.c_str());
        return 1;
    }
    int skipped = 0;
    const auto lines = game::MatchRecordFile::FromCollection(answer.body, skipped, problem);
    // Nothing is written unless the whole answer could be read, so a malformed one leaves an
    // existing output file as it was. Both steps put their reason in problem.
    if (!lines || !game::MatchRecordFile::Write(options["--out"], *lines, problem)) {
        std::fprintf(stderr, "matches download: %s\n", problem.c_str());
        return 1;
    }
    std::printf("%zu match records written to %s (newest first)", lines->size(), options["--out"].c_str());
    // With nothing skipped the format has no placeholder, and printf ignores the extra argument.
    std::printf(skipped > 0 ? "; %d entries without a record left out\n" : "\n", skipped);
    return 0;
}

bool WritePicture(const game::PlotCanvas& canvas, const std::string& path) {
    if (!engine::PngFile::Write(path, canvas.Image())) {
        std::fprintf(stderr, "matches plot: cannot write %s\n", path.c_str());
        return false;
    }
    std::printf("%s: %dx%d\n", path.c_str(), canvas.Width(), canvas.Height());
    return true;
}

int Plot(const std::vector<std::string>& args, const engine::DataFolder& data) {
    std::map<std::string, std::string> options;
    if (!ReadOptions(args, {"--track", "--in", "--out", "--routes"}, options) ||
        !options.contains("--track") || !options.contains("--in") || !options.contains("--out")) {
        std::fprintf(
            stderr,
            "usage: splitslope matches plot --track ID --in FILE --out PICTURE.png [--routes PICTURE.png]\n");
        return 2;
    }
    // This reference stays valid while options["..."] is used further down, because std::map does
    // not move its entries when others are added.
    const std::string& trackId = options["--track"];
    auto track = game::TrackLoader::Load(data, trackId);
    if (!track.Ok()) {
        std::fprintf(stderr, "matches plot: %s\n", track.Error().c_str());
        return 2;
    }
    // The records name their track by its map name.
    std::string mapName = track->name;
    // The track's own name stands in when the map list cannot be loaded or has no entry for this
    // track, so neither case stops the plot.
    if (auto maps = game::SelectableMapsConfig::Load(data, "Content/Maps.json"); maps.Ok()) {
        for (const auto& map : maps->maps) {
            if (map && game::BackupGhostFiles::TrackId(*map) == trackId) {
                mapName = map->mapName;
            }
        }
    }
    int skipped = 0;
    std::string problem;
    const auto all = game::MatchRecordFile::Read(options["--in"], skipped, problem);
    if (!all) {
        std::fprintf(stderr, "matches plot: %s\n", problem.c_str());
        return 2;
    }
    std::vector<game::TrackedData> records;
    for (const game::TrackedData& record : *all) {
        // The match is exact. Records of other maps are dropped here, and the count printed below
        // shows how many were kept, so a wrong track shows up as "0 of N".
        if (record.mapName == mapName) {
            records.push_back(record);
        }
    }
    std::printf("%zu of %zu records are of %s", records.size(), all->size(), mapName.c_str());
    std::printf(skipped > 0 ? " (%d lines without a record left out)\n" : "\n", skipped);
    engine::FontLibrary fonts(engine::FontLibrary::DefaultFolders(data.Root()));
    std::string fontProblem;
    // A missing font is reported but does not end the command: both pictures are still drawn, with
    // a null font.
    engine::Font* font = fonts.GetDefault(&fontProblem);
    if (font == nullptr) {
        std::fprintf(stderr, "matches plot: no labels: %s\n", fontProblem.c_str());
    }
    std::string routes = options.contains("--routes") ? options["--routes"] : options["--out"];
    if (!options.contains("--routes")) {
        // "out.png" becomes "out-routes.png"; a name without ".png", such as "out", becomes
        // "out-routes.png" too.
        const size_t dot = routes.rfind(".png");
        routes = (dot == std::string::npos ? routes : routes.substr(0, dot)) + "-routes.png";
    }
    for (const game::MatchPlot::BranchRoutes& routesOf : game::MatchPlot::CountRoutes(*track, records)) {
        std::printf("%s:", routesOf.branch->id.c_str());
        for (size_t p = 0; p < routesOf.passes.size(); ++p) {
            // passes runs parallel to the branch's paths, so one index serves both.
            std::printf(" %s %d", routesOf.branch->paths[p].colour.c_str(), routesOf.passes[p]);
        }
        std::printf(" (passes)\n");
    }
    const bool ok =
        WritePicture(game::MatchPlot::WhereRidersFail(*track, mapName, records, font), options["--out"]) &&
        WritePicture(game::MatchPlot::RouteShares(*track, mapName, records, font), routes);
    return ok ? 0 : 1;
}

}  // namespace

int RunMatchesCommand(const ToolContext& context) {
    const std::vector<std::string>& args = context.args;
    if (!args.empty() && args[0] == "download") {
        return Download(args);
    }
    if (!args.empty() && args[0] == "plot") {
        // The check sits in this branch because download works without a data folder.
        if (context.data == nullptr) {
            std::fprintf(stderr, "matches plot: no data folder (the tracks are read from it)\n");
            return 2;
        }
        return Plot(args, *context.data);
    }
    std::fprintf(
        stderr,
        "usage: splitslope matches download --url URL --key-file F [--max N] --out FILE\n"
        "       splitslope matches plot --track ID --in FILE --out PICTURE.png [--routes PICTURE.png]\n");
    return 2;
}

}  // namespace app
