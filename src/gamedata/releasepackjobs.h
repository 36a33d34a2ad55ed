#pragma once

#include <functional>
#include <memory>
#include <string>

#include "gamedata/packjobs.h"

namespace plinthor {

class GameFolderListing;

// The pack jobs on the look-up pool, one task at a time, on the latest job asked for. Going away
// never waits for a task under way: a write is told to stop, a plan finishes unheard.
class ReleasePackJobs : public PackJobs {
  public:
    // Runs a task on the interface thread, later. Without it, answers wait for finishJobs().
    using Post = std::function<void(std::function<void()>)>;
    // The steps themselves, planPack and writePack unless a test puts others in their place.
    using PlanStep = std::function<PackPlan(const PackRequest&, GameFolderListing&)>;
    using WriteStep = std::function<PackResult(const PackPlan&, const PackRequest&,
                                               const std::string&, const PackProgress&)>;

    // listing, when given, is the game data folder as last read, which the notes keep too.
    explicit ReleasePackJobs(Post post = {}, std::shared_ptr<GameFolderListing> listing = nullptr,
                             PlanStep planStep = {}, WriteStep writeStep = {});
    ~ReleasePackJobs() override;
    ReleasePackJobs(const ReleasePackJobs&) = delete;
    ReleasePackJobs& operator=(const ReleasePackJobs&) = delete;

    void plan(PackRequest request, std::function<void(const PackPlan&)> planned) override;
    void write(PackPlan plan, PackRequest request, std::string outputPath,
               std::function<void(std::int64_t done, std::int64_t total)> progress,
               std::function<void(const PackResult&)> written) override;
    void cancelJob() override;
    void finishJobs() override;

  private:
    struct Job;
    struct Shared;

    void start(Job job);
    static void work(const std::shared_ptr<Shared>& shared);
    static void run(const std::shared_ptr<Shared>& shared, Job& job);

    std::shared_ptr<Shared> shared_;
};

}  // namespace plinthor
