#pragma once

// What the form asks of the packer: a map's release archive planned and written off the interface
// thread, answered by plinthor_gamedata. Plain C++ in headers alone, as gamefilenotes.h is, so
// that the form's core sees the plan and its answers without linking any of the game data's code.

#include <cstdint>
#include <functional>
#include <string>

#include "gamedata/releasepack.h"

namespace plinthor {

// One job at a time: a plan of what the archive holds, or its writing. Answers come on the
// interface thread, or at finishJobs() where there is no event loop to bring them; an answer of a
// job made void (by a later job, or by cancelJob()) never comes.
class PackJobs {
  public:
    virtual ~PackJobs() = default;

    // Finds what the archive would hold (planPack). A plan under way is made void: its answer never
    // comes, and a task already planning finishes unheard, taking up the latest plan asked for.
    virtual void plan(PackRequest request, std::function<void(const PackPlan&)> planned) = 0;

    // Writes the plan's archive to outputPath (writePack), reporting the bytes done of all now and
    // then; written hears how it ended.
    virtual void write(PackPlan plan, PackRequest request, std::string outputPath,
                       std::function<void(std::int64_t done, std::int64_t total)> progress,
                       std::function<void(const PackResult&)> written) = 0;

    // Stops the job under way: a plan is made void, a write ends soon after as Cancelled, leaving
    // no file, and says so through its written.
    virtual void cancelJob() = 0;

    // Waits for the job under way, if any, and gives its answers now: for a script, whose output
    // must not depend on timing.
    virtual void finishJobs() {}
};

}  // namespace plinthor
