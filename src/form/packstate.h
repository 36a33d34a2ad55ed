#pragma once

// What the pack window shows besides its controls: the plan of the map's release archive, which
// its table lists, and the job under way.

#include <cstdint>

#include "gamedata/releasepack.h"

namespace plinthor {

enum class PackStage : unsigned char {
    Idle,      // nothing asked, or the last job cancelled
    Planning,  // finding what the archive holds
    Planned,   // the plan holds the answer for the form as it stands
    Writing,   // the archive is being written
};

struct PackState {
    PackStage stage = PackStage::Idle;
    // The latest job asked for: the answers of any other are void.
    std::uint64_t job = 0;
    // What the plan was found for, and the plan; empty until the first plan comes.
    PackRequest request;
    PackPlan plan;
    // The names or folders the plan follows changed while the archive was being written: it is
    // found again once the writing is done.
    bool planAfterWriting = false;
};

}  // namespace plinthor
