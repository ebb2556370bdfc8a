/*
 * Draws everything from the constructor of a short-lived object that Write creates inside the
 * canvas callback. The constructor first scans all runs for the highest level and coin count and
 * settles both vertical scales from them. Only then does it draw the axes, goals, runs, legend and
 * title, because At and AtCoins, which place almost all of these, divide by those scales. All runs
 * share one pair of scales, so their curves can be compared directly.
 */
#pragma once
// The pacing runs as a picture for designers: car level (left axis) and coins held
// (right axis, ten to a step) over the hours of play, every run in its own colour, with
// the pacing goals marked, drawn on a chart canvas (tools/chart/ChartCanvas.h).

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/data/MathUtils.h"
#include "tools/chart/ChartCanvas.h"
#include "tools/pacing/PacingBot.h"

namespace pacing {

struct ChartRun {
    std::string Name;
    tw::Color Colour;
    // Borrowed, and dereferenced without a check: it must be set and stay alive until Chart::Write
    // returns.
    const Report* Result = nullptr;
};

class Chart {
public:
    static constexpr tw::Vector2 Size{1600, 900};

    // Draws the runs over `hours` hours and writes `file`; false when it could not be written.
    static bool Write(const std::vector<ChartRun>& runs, double hours, const std::filesystem::path& file) {
        // `hours` must be above zero, since At divides by it.
        return chart::ChartCanvas::Write(Size, file, [&runs, hours](chart::ChartCanvas& canvas) {
            const Chart drawn(canvas, runs, hours);
        });
    }

private:
    // The plot area inside the picture, in canvas pixels from the bottom-left corner.
    static constexpr float left = 140, right = 1460, bottom = 110, top = 780;

    Chart(chart::ChartCanvas& canvas, const std::vector<ChartRun>& runs, double hours)
        : canvas_(canvas), hours_(hours) {
        for (const ChartRun& run : runs) {
            // The map is ordered by level, so its last key is the highest level reached.
            maxLevel_ = std::max(maxLevel_, run.Result->FirstReached.empty()
                                                ? 0
                                                : run.Result->FirstReached.rbegin()->first);
            for (const Sample& sample : run.Result->Timeline) {
                maxCoins_ = std::max(maxCoins_, sample.Coins);
            }
        }
        // Rounds up to a multiple of five and adds one more step as headroom: 12 gives 20, 15 also
        // gives 20, and 0 gives 5, so the divisor in At is never zero.
        maxLevel_ = ((maxLevel_ + 4) / 5) * 5 + 5;
        // Whole powers of ten that cover the richest sample, at least three: 2,500,000 coins has a
        // logarithm of about 6.4 and gives 7.
        coinDecades_ = std::max(3, int(std::ceil(std::log10(std::max(10.0, maxCoins_)))));
        DrawAxes();
        DrawGoals();
        for (const ChartRun& run : runs) {
            DrawRun(run);
        }
        DrawLegend(runs);
        Label("Car level and coins over time, steady player without videos", {Size.x / 2, Size.y - 40}, 34,
              {0.15f, 0.15f, 0.2f, 1}, true, Size.x - 100);
    }

    // In a six-hour chart with a top level of 20, level 10 after three hours lands at x = 140 +
    // 0.5 * 1320 = 800 and y = 110 + 0.5 * 670 = 445.
    tw::Vector2 At(double seconds, double level) const {
        return {left + float(seconds / (hours_ * 3600)) * (right - left),
                bottom + float(level / maxLevel_) * (top - bottom)};
    }
    // Logarithmic height; one coin or fewer sits on the bottom line, as the logarithm would be
    // negative or undefined there.
    tw::Vector2 AtCoins(double seconds, double coins) const {
        const double decade = coins > 1 ? std::log10(coins) : 0;
        return {At(seconds, 0).x, bottom + float(decade / coinDecades_) * (top - bottom)};
    }

    void Line(tw::Vector2 from, tw::Vector2 to, float width, tw::Color colour) {
        canvas_.Line(from, to, width, colour);
    }
    void Label(const std::string& text, tw::Vector2 position, int size, tw::Color colour, bool centred,
               float width = 600) {
        canvas_.Label(text, position, size, colour, centred, width);
    }

    void DrawAxes() {
        const tw::Color ink{0.2f, 0.2f, 0.25f, 1};
        const tw::Color grid{0.2f, 0.2f, 0.25f, 0.12f};
        for (int hour = 0; hour <= int(std::ceil(hours_)); ++hour) {
            const float x = At(hour * 3600.0, 0).x;
            Line({x, bottom}, {x, top}, 2, grid);
            Label(std::to_string(hour) + " h", {x, bottom - 30}, 26, ink, true);
        }
        for (int level = 0; level <= maxLevel_; level += 5) {
            const float y = At(0, level).y;
            Line({left, y}, {right, y}, 2, grid);
            Label("LV." + std::to_string(level), {left - 120, y}, 26, ink, false);
        }
        // The step widens with the range to keep the labels apart: 7 decades are labelled one by
        // one, 12 every second one. The minimum of 1 keeps the loop advancing when the division
        // gives 0.
        for (int decade = 0; decade <= coinDecades_; decade += std::max(1, coinDecades_ / 6)) {
            const float y = AtCoins(0, std::pow(10.0, decade)).y;
            Label(game::MathUtils::GetSpecialUnitNumber(std::pow(10.0, decade)), {right + 14, y}, 26, ink,
                  false);
        }
        Line({left, bottom}, {right, bottom}, 3, ink);
        Line({left, bottom}, {left, top}, 3, ink);
        Line({right, bottom}, {right, top}, 3, ink);
        Label("car level (solid)", {left - 120, top + 30}, 24, ink, false);
        Label("coins held (thin)", {right - 180, top + 30}, 24, ink, false);
        Label("time played", {(left + right) / 2, bottom - 70}, 26, ink, true);
    }

    void DrawGoals() {
        const tw::Color goal{0.85f, 0.15f, 0.15f, 1};
        // The same deadlines and levels as MissesGoals in pacing_run.cpp; change both together.
        const struct {
            double Seconds;
            int Level;
        } goals[] = {{300, 5}, {3600, 10}, {6 * 3600, 15}};
        for (const auto& g : goals) {
            // A one-hour chart still shows the goal at 3600 seconds, but not the six-hour one.
            if (g.Seconds > hours_ * 3600) {
                continue;
            }
            const tw::Vector2 p = At(g.Seconds, g.Level);
            Line({p.x - 12, p.y}, {p.x + 12, p.y}, 4, goal);
            Line({p.x, p.y - 12}, {p.x, p.y + 12}, 4, goal);
            Label("goal LV." + std::to_string(g.Level), {p.x + 14, p.y + 22}, 22, goal, false);
        }
    }

    void DrawRun(const ChartRun& run) {
        const auto& samples = run.Result->Timeline;
        tw::Color thin = run.Colour;
        thin.a = 0.55f;
        // Joins neighbouring samples, so a timeline with fewer than two draws nothing.
        for (std::size_t i = 1; i < samples.size(); ++i) {
            const Sample& a = samples[i - 1];
            const Sample& b = samples[i];
            // The level as steps: along at the old level, then up.
            Line(At(a.Seconds, a.Level), At(b.Seconds, a.Level), 5, run.Colour);
            // The rise is drawn at the later sample, so it can appear up to one sampling interval
            // after the level was really reached.
            if (b.Level != a.Level) {
                Line(At(b.Seconds, a.Level), At(b.Seconds, b.Level), 5, run.Colour);
            }
            Line(AtCoins(a.Seconds, a.Coins), AtCoins(b.Seconds, b.Coins), 2, thin);
        }
    }

    void DrawLegend(const std::vector<ChartRun>& runs) {
        float x = left + 20;
        for (const ChartRun& run : runs) {
            Line({x, top - 30}, {x + 50, top - 30}, 6, run.Colour);
            Label(run.Name, {x + 60, top - 30}, 26, {0.2f, 0.2f, 0.25f, 1}, false);
            // Fixed spacing whatever the name's length: entries start at x = 160, 680, 1200.
            x += 520;
        }
    }

    chart::ChartCanvas& canvas_;
    double hours_;
    int maxLevel_ = 0;
    double maxCoins_ = 10;
    int coinDecades_ = 3;
};

}  // namespace pacing
