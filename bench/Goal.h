#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>

// Every bench states its goal beside its ratio: the counter holds the ratio, "<name>_goal" the goal, and at
// exit one line per goal says whether the last measured ratio met it, with MISSED where it did not. A bench
// is not a test: nothing fails on a miss, but a miss is plain to whoever reads the output.
namespace bench_goal {

enum class Bound { AtMost, Below };

struct Entry {
    double ratio = 0;
    double goal = 0;
    Bound bound = Bound::AtMost;
};

inline std::map<std::string, Entry>& entries() {
    static std::map<std::string, Entry> all;
    return all;
}

inline bool met(const Entry& entry) {
    return entry.bound == Bound::AtMost ? entry.ratio <= entry.goal : entry.ratio < entry.goal;
}

inline void printAll() {
    for (const auto& [name, entry] : entries()) {
        std::printf("goal %s: %.3g, goal %s %.3g: %s\n", name.c_str(), entry.ratio,
                    entry.bound == Bound::AtMost ? "<=" : "<", entry.goal, met(entry) ? "met" : "MISSED");
    }
    std::fflush(stdout);
}

// Records `ratio` under `name` (the counter's name) against `goal`; the last value recorded for a name is
// the one reported at exit.
inline void report(benchmark::State& state, const std::string& name, double ratio, double goal,
                   Bound bound = Bound::AtMost) {
    state.counters[name] = ratio;
    state.counters[name + "_goal"] = goal;
    // The entries are made before the exit handler is registered, so they are still there when it runs.
    auto& all = entries();
    static const bool registered = [] {
        std::atexit(printAll);
        return true;
    }();
    (void)registered;
    all[name] = Entry{ratio, goal, bound};
}

}  // namespace bench_goal
