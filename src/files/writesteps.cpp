/*
 * Shares what each system's file writer needs: a test hook, read by injectedFault, that can fail
 * any write step, plus short random temporary names, a check for their shape and the progress text
 * of a partial write.
 */
#include "files/writesteps.h"

#include <atomic>
#include <random>

namespace plinthor {

namespace {

std::atomic<WriteFault> writeFault{nullptr};

}  // namespace

namespace writesteps {

int injectedFault(WriteStep step) {
    const WriteFault fault = writeFault.load();
    return fault != nullptr ? fault(step) : 0;
}

std::string temporaryName() {
    static constexpr char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    thread_local std::mt19937 draw{std::random_device{}()};
    // sizeof counts the closing zero: 36 characters give 37, so the inclusive range 0 to 35 never
    // draws it.
    std::uniform_int_distribution<int> letter(0, static_cast<int>(sizeof kLetters) - 2);
    std::string name = ".plinthor-";
    for (int i = 0; i < 8; ++i) {
        name.push_back(kLetters[letter(draw)]);
    }
    return name + ".tmp";
}

bool isTemporaryName(const std::string& name) {
    static const std::string prefix = ".plinthor-";
    static const std::string suffix = ".tmp";
    // A prefix of 10, eight drawn characters and a suffix of 4 make 22; the middle eight are not
    // checked against the letters.
    return name.size() == prefix.size() + 8 + suffix.size() &&
           name.compare(0, prefix.size(), prefix) == 0 &&
           name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string writtenSoFar(std::size_t done, std::size_t total) {
    return std::to_string(done) + " of " + std::to_string(total) + " bytes";
}

}  // namespace writesteps

void setWriteFaultForTesting(WriteFault fault) {
    writeFault.store(fault);
}

}  // namespace plinthor
