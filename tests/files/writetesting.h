#pragma once

// What the tests of writing files share: a scratch folder, its files read and listed, and a
// fault injected at one step of a write.

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "files/writesteps.h"

namespace plinthor {

namespace fs = std::filesystem;

inline std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writePlain(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

inline std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::directory_iterator(folder)) {
        entries[entry.path().filename().string()] =
            entry.is_regular_file() ? readFile(entry.path()) : "<not a file>";
    }
    return entries;
}

class Scratch {
  public:
    Scratch() {
        std::mt19937_64 names{std::random_device{}()};
        path_ = fs::temp_directory_path() / ("plinthor-atomic-" + std::to_string(names()));
        fs::create_directory(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    fs::path operator/(const std::string& name) const { return path_ / name; }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// The one fault a test makes, read by the writer's hook.
inline WriteStep faultyStep = WriteStep::Write;
inline int faultyError = 0;
inline int faultAtOneStep(WriteStep step) {
    return step == faultyStep ? faultyError : 0;
}

class InjectedFault {
  public:
    InjectedFault(WriteStep step, int error) {
        faultyStep = step;
        faultyError = error;
        setWriteFaultForTesting(&faultAtOneStep);
    }
    ~InjectedFault() { setWriteFaultForTesting(nullptr); }
    InjectedFault(const InjectedFault&) = delete;
    InjectedFault& operator=(const InjectedFault&) = delete;
};

struct StepFault {
    const char* name;
    WriteStep step;
    const char* says;  // the words that name the failed step
};

// Every step of a replacement through a temporary file before the old file is given up.
inline const StepFault kReplacementSteps[] = {
    {"CreateTemporary", WriteStep::CreateTemporary, "no new file can be made beside it"},
    {"Write", WriteStep::Write, "writing stopped after 0 of"},
    {"SyncFile", WriteStep::SyncFile, "could not be synced to the disk"},
#ifdef __linux__
    {"Name", WriteStep::Name, "could not be named"},
#endif
    {"Replace", WriteStep::Replace, "could not take the old one's place"},
};

// What the system says of the faults a disk meets; Windows has its own words for them.
inline const int kErrors[] = {EIO, ENOSPC,
#ifdef EDQUOT
                              EDQUOT
#endif
};

inline std::string reasonFor(int error) {
#ifdef _WIN32
    static_cast<void>(error);
    return {};  // Windows' own words, which the test does not spell out
#else
    return std::strerror(error);
#endif
}

}  // namespace plinthor
