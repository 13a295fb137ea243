/*
 * Turns match records and a track description into two pictures: a top-down map of where things
 * happened, and a bar chart of the branch lanes taken. The map first samples the centre line into
 * frames, fits a view to their extent and then paints back to front, since the canvas blends each
 * shape over what is already there. Records are flattened to points and clustered per kind in
 * pixel space, and the same tally feeds the legend. The chart gets its numbers from passed
 * checkpoint ids matched to the paths of each branch. Nothing is kept between calls.
 */
#include "game/telemetry/plot/MatchPlot.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <utility>

#include "game/race/track/CenterLine.h"
#include "game/race/track/TrackBranches.h"

namespace game::MatchPlot {

namespace {

using Colour = PlotCanvas::Colour;

const Colour c_background{34, 40, 49, 255};
const Colour c_bank{120, 134, 150, 255};
const Colour c_snow{236, 241, 246, 255};
const Colour c_centre{150, 160, 172, 255};
const Colour c_divider{96, 104, 114, 255};
const Colour c_text{240, 244, 248, 255};
const Colour c_dimText{170, 180, 192, 255};
const Colour c_outline{20, 24, 30, 255};

// Any name other than blue or red gives the near-black. The legend and the bars compare with
// exactly {16, 16, 16, 255} to give that lane special treatment, so a change of this value has to
// be made there too.
Colour LaneColour(const std::string& colour) {
    if (colour == "blue") {
        return {40, 110, 230, 255};
    }
    if (colour == "red") {
        return {220, 50, 50, 255};
    }
    return {16, 16, 16, 255};
}

// The radius is in pixels and for a single mark; clusters enlarge a copy of the style. `filled`
// chooses between a disc and a ring, which tells success from failure where both share a colour.
struct MarkStyle {
    Mark mark;
    const char* label;
    Colour colour;
    bool filled;
    float radius;
};

// Drawn in this order: attempts first, fails last (on top).
constexpr std::array<MarkStyle, 6> c_marks = {{
    {Mark::SpinLanded, "Spin landed", {0, 170, 210, 255}, true, 4.0f},
    {Mark::SpinFailed, "Spin not landed", {0, 170, 210, 255}, false, 5.0f},
    {Mark::TrickLanded, "Trick landed", {40, 170, 80, 255}, true, 4.0f},
    {Mark::TrickFailed, "Trick not landed", {40, 170, 80, 255}, false, 5.0f},
    {Mark::Reset, "Reset", {255, 150, 0, 255}, true, 5.5f},
    {Mark::FailedLanding, "Failed landing", {235, 30, 140, 255}, true, 6.0f},
}};

struct Point {
    Mark mark;
    engine::Vec3 at;
};

template <class T>
engine::Vec3 At(const T& item) {
    return {static_cast<float>(item.posX), static_cast<float>(item.posY), static_cast<float>(item.posZ)};
}

// The order of the points does not decide what covers what: the map picks them out again kind by
// kind in the order of c_marks.
std::vector<Point> Points(const std::vector<TrackedData>& records) {
    std::vector<Point> points;
    for (const TrackedData& record : records) {
        for (const auto& trick : record.tricks) {
            points.push_back({trick.result ? Mark::TrickLanded : Mark::TrickFailed, At(trick)});
        }
        for (const auto& spin : record.spins) {
            points.push_back({spin.result ? Mark::SpinLanded : Mark::SpinFailed, At(spin)});
        }
        for (const auto& reset : record.resets) {
            points.push_back({Mark::Reset, At(reset)});
        }
        for (const auto& fail : record.fails) {
            points.push_back({Mark::FailedLanding, At(fail)});
        }
    }
    return points;
}

// World (seen from above) to the picture: down the run to the right, the rider's right side down.
struct View {
    float minZ = 0.0f;
    float minX = 0.0f;
    // Pixels per metre, one value for both axes so that the track keeps its proportions.
    float scale = 1.0f;
    glm::vec2 origin{0.0f};

    // Height (y) is dropped. With minZ 100, scale 2 and origin.x 40, a point at z 150 lands at x =
    // 40 + 50 * 2 = 140.
    glm::vec2 operator()(const engine::Vec3& p) const {
        return origin + glm::vec2((p.z - minZ) * scale, (p.x - minX) * scale);
    }
};

// The dark outline goes down first and reaches one pixel further out, so marks stay visible on
// snow. For a ring it also shows half a pixel inside: its band runs from radius - 2.5 to radius +
// 1, the colour's from radius - 2 to radius.
void DrawMark(PlotCanvas& canvas, const MarkStyle& style, glm::vec2 at) {
    if (style.filled) {
        canvas.Disc(at, style.radius + 1.0f, c_outline);
        canvas.Disc(at, style.radius, style.colour);
    } else {
        canvas.Ring(at, style.radius + 1.0f, 3.5f, c_outline);
        canvas.Ring(at, style.radius, 2.0f, style.colour);
    }
}

constexpr int c_width = 1800;
constexpr float c_margin = 40.0f;
constexpr float c_titleHeight = 60.0f;
constexpr float c_legendHeight = 90.0f;
constexpr float c_maxMapHeight = 1100.0f;
constexpr float c_clusterCell = 10.0f;  // pixels

}  // namespace

// The view is fitted to the track alone: records do not widen it, and marks that fall outside the
// picture are clipped by the canvas. `counts`, when given, is filled in the order of c_marks, not
// of the Mark enum, with an entry for kinds that never occurred.
PlotCanvas WhereRidersFail(const TrackDescription& track, const std::string& title,
                           const std::vector<TrackedData>& records, engine::Font* font,
                           std::vector<MarkCount>* counts) {
    const CenterLine line(track.points, track.width);
    const float step = 2.0f;
    const float outer = 0.5f;  // half the width, times
    // The surface's two edges and the banks beyond them.
    engine::Vec3 low(std::numeric_limits<float>::max());
    engine::Vec3 high(std::numeric_limits<float>::lowest());
    std::vector<TrackFrame> frames;
    // Runs one step past the end and clamps, so the last frame lies exactly on the end of the
    // line: a length of 101 gives 0, 2, ... 100 and then 102 clamped to 101.
    for (float d = 0.0f; d < line.Length() + step; d += step) {
        frames.push_back(line.At(std::min(d, line.Length())));
        for (const float side : {-1.0f, 1.0f}) {
            const engine::Vec3 edge =
                frames.back().Across(side * (frames.back().width * outer + track.edgeWidth));
            low = glm::min(low, edge);
            high = glm::max(high, edge);
        }
    }
    // At least one metre, so that the scale below never divides by zero.
    const float spanZ = std::max(high.z - low.z, 1.0f);
    const float spanX = std::max(high.x - low.x, 1.0f);
    View view;
    view.minZ = low.z;
    view.minX = low.x;
    // The tighter of the two limits wins. A track 860 m long and 100 m across allows 1720 / 860 =
    // 2 by width and 1100 / 100 = 11 by height, so the scale is 2 and the picture is 60 + 200 + 40
    // + 90 = 390 pixels high.
    view.scale = std::min((static_cast<float>(c_width) - 2.0f * c_margin) / spanZ, c_maxMapHeight / spanX);
    view.origin = {c_margin, c_titleHeight};
    const int height = static_cast<int>(c_titleHeight + spanX * view.scale + c_margin + c_legendHeight);
    PlotCanvas canvas(c_width, height, c_background);

    // The running surface between its banks, then its centre line.
    for (size_t i = 1; i < frames.size(); ++i) {
        const TrackFrame& a = frames[i - 1];
        const TrackFrame& b = frames[i];
        const float aw = a.width * outer;
        const float bw = b.width * outer;
        // The corners go round the quad (one side forward, the other side back), as FillConvex
        // needs; crossing them would not give a convex outline.
        canvas.FillConvex({view(a.Across(-aw - track.edgeWidth)), view(b.Across(-bw - track.edgeWidth)),
                           view(b.Across(bw + track.edgeWidth)), view(a.Across(aw + track.edgeWidth))},
                          c_bank);
    }
    // A pass of its own after all the banks: in one shared loop the bank of the next segment could
    // paint over snow already drawn where the quads overlap in a bend.
    for (size_t i = 1; i < frames.size(); ++i) {
        const TrackFrame& a = frames[i - 1];
        const TrackFrame& b = frames[i];
        canvas.FillConvex({view(a.Across(-a.width * outer)), view(b.Across(-b.width * outer)),
                           view(b.Across(b.width * outer)), view(a.Across(a.width * outer))},
                          c_snow);
    }
    // Stepping by two draws every other segment, which makes the line dashed.
    for (size_t i = 1; i < frames.size(); i += 2) {
        canvas.Line(view(frames[i - 1].position), view(frames[i].position), 1.5f, c_centre);
    }
    // The branches: a divider between lanes, each lane's path in its colour.
    for (const TrackBranch& branch : track.branches) {
        // Samples the centre line over the branch's stretch and shifts each sample sideways by a
        // fixed offset, so dividers and lanes follow the bends.
        auto along = [&](float offset) {
            std::vector<glm::vec2> path;
            for (float d = branch.from; d <= branch.to; d += step) {
                path.push_back(view(line.At(d).Across(offset)));
            }
            return path;
        };
        for (const float divider : TrackBranches::Dividers(branch)) {
            canvas.Polyline(along(divider), 4.0f, c_bank);
        }
        for (const TrackBranchPath& path : branch.paths) {
            Colour colour = LaneColour(path.colour);
            // Partly transparent, so the surface shows through the lane.
            colour.a = 190;
            canvas.Polyline(along(path.offset), 3.0f, colour);
        }
    }
    // Checkpoints, start and finish across the surface.
    // Gates at the same place (the lanes' checkpoints) stack their labels.
    std::map<int, int> labelsAt;
    // Labels are grouped by distance rounded to whole metres. Gates at 119.8 and 120.2 share the
    // key 120, so the second label is raised by 15 pixels and a third by 30.
    auto gate = [&](float at, const std::string& label, Colour colour, float thickness) {
        const TrackFrame frame = line.At(at);
        const glm::vec2 from = view(frame.Across(-frame.width * outer - track.edgeWidth));
        const glm::vec2 to = view(frame.Across(frame.width * outer));
        canvas.Line(view(frame.Across(-frame.width * outer)), to, thickness, colour);
        // The end with the smaller y is the upper one, as y grows downward. `from` lies out at the
        // bank's edge although the gate's line starts at the surface.
        const glm::vec2 top = from.y < to.y ? from : to;
        const float raise = 15.0f * static_cast<float>(labelsAt[static_cast<int>(std::lround(at))]++);
        canvas.Text(font, top + glm::vec2(-PlotCanvas::TextWidth(font, label, 13) * 0.5f, -4.0f - raise),
                    label, 13, c_dimText);
    };
    for (const TrackCheckpoint& checkpoint : track.checkpoints) {
        gate(checkpoint.at, checkpoint.id, c_divider, 2.0f);
    }
    gate(track.spawn.at, "Start", {40, 170, 80, 255}, 3.0f);
    // A finish distance of zero or less means the end of the centre line.
    gate(track.finish.at > 0.0f ? track.finish.at : line.Length(), "Finish", {235, 30, 140, 255}, 3.0f);

    // What the riders did, where they did it.
    // Marks of one kind that would cover each other are drawn once, larger, with their number.
    const std::vector<Point> points = Points(records);
    std::vector<MarkCount> tally;
    // Kinds form the outer loop so that the order of c_marks alone decides which marks end up on
    // top.
    for (const MarkStyle& style : c_marks) {
        struct Cluster {
            glm::vec2 sum{0.0f};
            int count = 0;
        };
        std::map<std::pair<int, int>, Cluster> clusters;
        int count = 0;
        for (const Point& point : points) {
            if (point.mark == style.mark) {
                const glm::vec2 at = view(point.at);
                // The cell is the pixel position divided by 10 and cut to whole numbers: (123, 87)
                // and (129, 81) both fall in cell (12, 8), while (131, 87) starts another cluster
                // even though it is close.
                Cluster& cluster = clusters[{static_cast<int>(at.x / c_clusterCell),
                                             static_cast<int>(at.y / c_clusterCell)}];
                cluster.sum += at;
                ++cluster.count;
                ++count;
            }
        }
        for (const auto& [cell, cluster] : clusters) {
            MarkStyle drawn = style;
            // The square root makes the area, not the radius, grow with the count. Four landed
            // tricks turn radius 4 into 8; from 16 on it stays at 16, so a crowded spot does not
            // hide the track.
            drawn.radius *= std::sqrt(static_cast<float>(std::min(cluster.count, 16)));
            // The mean of the members, not the middle of the cell. A cluster exists only once a
            // point has been added, so the count is at least 1.
            const glm::vec2 at = cluster.sum / static_cast<float>(cluster.count);
            DrawMark(canvas, drawn, at);
            if (cluster.count > 1) {
                const std::string number = std::to_string(cluster.count);
                canvas.Text(font, at + glm::vec2(drawn.radius + 3.0f, 5.0f), number, 14, c_outline);
            }
        }
        // Pushed even when the count is 0, because the legend reads tally[i] alongside c_marks[i].
        tally.push_back({style.mark, count});
    }

    canvas.Text(font, {c_margin, 38.0f},
                title + ": where riders fail (" + std::to_string(records.size()) +
                    " records, seen from above, "
                    "downhill to the right; a larger mark with a number: that many in one place)",
                22, c_text);
    float x = c_margin;
    const float y = static_cast<float>(height) - c_legendHeight * 0.5f;
    for (size_t i = 0; i < c_marks.size(); ++i) {
        DrawMark(canvas, c_marks[i], {x + 8.0f, y - 6.0f});
        x += 24.0f;
        // Each entry moves on by the width its text took. Without a font that is 0, and the
        // symbols still stand 60 pixels apart.
        x += canvas.Text(font, {x, y},
                         std::string(c_marks[i].label) + " (" + std::to_string(tally[i].count) + ")", 16,
                         c_text);
        x += 36.0f;
    }
    for (const char* colour : {"blue", "red", "black"}) {
        Colour lane = LaneColour(colour);
        // The near-black lane gets a light border, as it would hardly show on the dark background;
        // for the others the wider line has the lane's own colour.
        canvas.Line({x, y - 6.0f}, {x + 26.0f, y - 6.0f}, 5.0f,
                    lane == Colour{16, 16, 16, 255} ? c_snow : lane);
        canvas.Line({x, y - 6.0f}, {x + 26.0f, y - 6.0f}, 3.0f, lane);
        x += 34.0f;
        x += canvas.Text(font, {x, y}, std::string(colour) + " lane", 16, c_text) + 24.0f;
    }
    // Moved out only here, after the legend has read it.
    if (counts != nullptr) {
        *counts = std::move(tally);
    }
    return canvas;
}

int BranchRoutes::Total() const {
    int total = 0;
    for (const int p : passes) {
        total += p;
    }
    return total;
}

// Gives one entry for each branch in the track's order, including branches nobody passed. The
// entries point into `track.branches`, so the track must outlive the result and its branches must
// not be changed meanwhile.
std::vector<BranchRoutes> CountRoutes(const TrackDescription& track,
                                      const std::vector<TrackedData>& records) {
    std::vector<BranchRoutes> routes;
    for (const TrackBranch& branch : track.branches) {
        BranchRoutes counted{&branch, std::vector<int>(branch.paths.size(), 0)};
        for (const TrackedData& record : records) {
            for (const std::string& id : record.checkpointsPath) {
                // An id that is on no path of this branch gives null and is skipped. The path
                // points into branch.paths, so the subtraction yields its index. Passes are
                // counted, not riders: two checkpoints of one lane in a record add two.
                if (const TrackBranchPath* path = TrackBranches::PathOfCheckpoint(branch, id)) {
                    ++counted.passes[static_cast<size_t>(path - branch.paths.data())];
                }
            }
        }
        routes.push_back(std::move(counted));
    }
    return routes;
}

PlotCanvas RouteShares(const TrackDescription& track, const std::string& title,
                       const std::vector<TrackedData>& records, engine::Font* font) {
    constexpr float barHeight = 34.0f;
    constexpr float rowGap = 14.0f;
    constexpr float branchGap = 46.0f;
    constexpr float labelWidth = 190.0f;
    constexpr int width = 1200;
    int rows = 0;
    for (const TrackBranch& branch : track.branches) {
        rows += static_cast<int>(branch.paths.size());
    }
    // Must agree with how far y advances below. Two branches of three lanes give 6 * 48 + 2 * 46 =
    // 380, and the picture is 60 + 380 + 40 = 480 pixels high.
    const float contentHeight = track.branches.empty()
                                    ? 60.0f
                                    : static_cast<float>(rows) * (barHeight + rowGap) +
                                          static_cast<float>(track.branches.size()) * branchGap;
    PlotCanvas canvas(width, static_cast<int>(c_titleHeight + contentHeight + c_margin), c_background);
    canvas.Text(font, {c_margin, 38.0f},
                title + ": routes taken (" + std::to_string(records.size()) + " records)", 22, c_text);
    if (track.branches.empty()) {
        canvas.Text(font, {c_margin, c_titleHeight + 36.0f}, "This track has no branches.", 18, c_dimText);
        return canvas;
    }
    float y = c_titleHeight;
    // The 150 pixels keep room for the percentage to the right of the bar, leaving 1200 - 80 - 190
    // - 150 = 780 for a full share.
    const float barSpace = static_cast<float>(width) - 2.0f * c_margin - labelWidth - 150.0f;
    for (const BranchRoutes& counted : CountRoutes(track, records)) {
        const TrackBranch& branch = *counted.branch;
        const std::vector<int>& passes = counted.passes;
        const int total = counted.Total();
        canvas.Text(font, {c_margin, y + 26.0f},
                    "Branch " + branch.id + " (" + std::to_string(static_cast<int>(branch.from)) + "-" +
                        std::to_string(static_cast<int>(branch.to)) + " m, " + std::to_string(total) +
                        " passes)",
                    17, c_dimText);
        // These 38 pixels and the 8 after the last lane together make up the branchGap counted in
        // the height.
        y += branchGap - 8.0f;
        for (size_t i = 0; i < branch.paths.size(); ++i) {
            // A branch without passes shows 0% for its lanes instead of dividing by zero.
            const float share = total > 0 ? static_cast<float>(passes[i]) / static_cast<float>(total) : 0.0f;
            const Colour colour = LaneColour(branch.paths[i].colour);
            canvas.Text(font, {c_margin, y + barHeight * 0.7f}, branch.paths[i].colour + " lane", 18, c_text);
            const float left = c_margin + labelWidth;
            // The full-length trough goes first and the share over it: 3 of 12 passes fill 0.25 *
            // 780 = 195 pixels.
            canvas.FillRect({left, y}, {left + barSpace, y + barHeight}, {52, 60, 72, 255});
            canvas.FillRect({left, y}, {left + barSpace * share, y + barHeight},
                            colour == Colour{16, 16, 16, 255} ? Colour{8, 8, 8, 255} : colour);
            canvas.Line({left, y}, {left, y + barHeight}, 2.0f, c_snow);
            // Each lane is rounded by itself, so the figures need not add up to 100: three equal
            // lanes show 33% each.
            const int percent = static_cast<int>(std::lround(share * 100.0f));
            canvas.Text(font, {left + barSpace + 14.0f, y + barHeight * 0.7f},
                        std::to_string(percent) + "%  (" + std::to_string(passes[i]) + ")", 18, c_text);
            y += barHeight + rowGap;
        }
        y += 8.0f;
    }
    return canvas;
}

}  // namespace game::MatchPlot
