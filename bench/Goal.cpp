/*
 * Collects the benchmarks' figures in one map for the whole process and judges them against a
 * fixed table of goals. Reports only append to the map; medians and verdicts are worked out when
 * the summary is printed, so it has to come after the last report. Rows follow the table's order,
 * and within a goal the subjects come sorted by name, as the map keeps them.
 */
#include "Goal.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <utility>
#include <vector>

namespace bench {
namespace {

struct GoalRow {
    const char* key;
    const char* text;
    const char* unit;
    double limit;
    // A time or a size meets its goal at or under the limit; a speed-up at
    // or over it.
    bool atMost;
};

// The goals of the speed issue, in its order.
const GoalRow GOALS[] = {
    {"replay_x_real_time", "whole headless replay, start to result", "x real time", 200, false},
    {"startup_own_ms", "start-up to the first playable frame, our own work", "ms", 15, true},
    {"physics_ratio", "our physics layer against raw Box2D", "x raw", 1.2, true},
    {"window_start_ms", "window start to the first shown frame", "ms", 300, true},
    {"window_peak_mb", "peak memory of a window run", "MB", 150, true},
    {"window_frame_ms", "window frame CPU at the busiest moment", "ms", 4, true},
    {"software_frame_ms", "software renderer frame CPU", "ms", 4, true},
    {"result_frame_ms", "the result screen's first frame", "ms", 4, true},
    {"save_flush_ms", "a flushed save, median", "ms", 1, true},
};

// A static inside the function is built on first use, so a report made during another file's
// static initialisation would still find a live map.
std::map<std::pair<std::string, std::string>, std::vector<double>>& Figures() {
    static std::map<std::pair<std::string, std::string>, std::vector<double>> figures;
    return figures;
}

// Takes a copy, so sorting leaves the stored figures in the order they came. The list must not be
// empty, which holds here because a map entry is only made to receive a figure. {3, 1, 2} gives 2
// and {1, 2, 3, 10} gives 2.5.
double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

}  // namespace

// The figure is compared with the limit as it stands, so it must already be in the goal's unit.
void ReportGoal(const std::string& key, const std::string& subject, double figure) {
    Figures()[{key, subject}].push_back(figure);
}

std::string Limit(const GoalRow& goal) {
    char text[32];
    std::snprintf(text, sizeof text, "%s %g", goal.atMost ? "<=" : ">=", goal.limit);
    return text;
}

int PrintGoalSummary() {
    int missed = 0;
    std::printf("\n%-56s %-16s %10s %10s %7s  %s\n", "goal", "subject", "figure", "limit", "ratio",
                "met");
    for (const GoalRow& goal : GOALS) {
        const std::string text = std::string(goal.text) + " (" + goal.unit + ")";
        const std::string limit = Limit(goal);
        bool any = false;
        for (const auto& [address, values] : Figures()) {
            // The left side is a std::string, so this compares the characters and not the
            // pointers.
            if (address.first != goal.key) continue;
            any = true;
            const double figure = Median(values);
            const bool met = goal.atMost ? figure <= goal.limit : figure >= goal.limit;
            // Counts rows, not goals: one goal missed by two subjects adds two, and an unmeasured
            // goal adds nothing.
            if (!met) ++missed;
            // The ratio is figure over limit, so its good side depends on the goal: 250 against
            // ">= 200" gives 1.25 and is met, while 5 against "<= 4" gives 1.25 and is not.
            std::printf("%-56s %-16s %10.4g %10s %7.2f  %s\n", text.c_str(), address.second.c_str(),
                        figure, limit.c_str(), figure / goal.limit, met ? "met" : "NOT MET");
        }
        if (!any) {
            std::printf("%-56s %-16s %10s %10s %7s  %s\n", text.c_str(), "-", "-", limit.c_str(),
                        "-", "not measured");
        }
    }
    // A key missing from the table matches no row above, so a misspelt one would vanish without
    // this pass. It prints a line per subject and leaves the missed count alone.
    for (const auto& [address, values] : Figures()) {
        const bool known = std::any_of(std::begin(GOALS), std::end(GOALS),
                                       [&](const GoalRow& g) { return address.first == g.key; });
        if (!known) std::printf("(a figure for an unknown goal: %s)\n", address.first.c_str());
    }
    return missed;
}

}  // namespace bench
