#pragma once

// What the benchmark files share: medians, timing each call on its own, message boxes that answer
// themselves, and the pictures and archives the mapshot rows read.

#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include "benchfiles.h"
#include "form/formservices.h"

namespace plinthor::bench {

using Clock = std::chrono::steady_clock;

inline double millisBetween(Clock::time_point from, Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times each call on its own, so the table can give medians rather than means.
class Samples {
  public:
    template <typename F>
    void time(F&& f) {
        const auto start = Clock::now();
        f();
        micros_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    void report(benchmark::State& state) const {
        state.counters["median_us"] = median(micros_);
        state.counters["max_us"] = *std::max_element(micros_.begin(), micros_.end());
        // The first call of the process, before any memory it frees can be used again.
        state.counters["first_us"] = micros_.front();
    }

  private:
    std::vector<double> micros_;
};

class NoMessages : public MessageBoxes {
  public:
    void show(MessageIcon, const std::string&, const std::string&) override { ++shown; }
    bool ask(const std::string&, const std::string&) override { return true; }
    CloseChoice askBeforeClosing(const std::string&, const std::string&) override {
        return CloseChoice::Discard;
    }
    int shown = 0;
};

// A 32-bit TGA of the given size with the footer of TGA 2.0: uncompressed, or run-length encoded
// with runs and raw packets in turn, as a picture with flat areas and detail packs.
QByteArray tgaPicture(int width, int height, bool runLength = false);

// The game data folder the mapshot rows share, made once per run: 6 archives of 20,000 entries
// (pak0.pk3 to pak5.pk3; the picture the map file names, mapshots/dm_jumpstation.tga, lies in
// pak0.pk3, the archive searched last, so a look-up reads every directory), 40 archives of 30
// entries (zz_user00.pk3 to zz_user39.pk3, searched first), and 5,000 loose files where the note
// lists folders as it looks: 2,500 in the folder itself and 2,500 in mapshots/. Null, with why
// in *problem, when it could not be made.
const QString* benchGameFolder(std::string* problem);

// The picture's path under that folder, as the map file names it.
inline constexpr const char* kBenchMapshotFile = "dm_jumpstation.tga";
inline constexpr const char* kBenchMapshotArchive = "pak0.pk3";

}  // namespace plinthor::bench
