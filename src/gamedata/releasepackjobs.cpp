#include "gamedata/releasepackjobs.h"

#include <QThreadPool>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "gamedata/gamefolderlisting.h"
#include "gamedata/lookuppool.h"

namespace plinthor {

struct ReleasePackJobs::Job {
    std::uint64_t generation = 0;
    bool writes = false;
    PackRequest request;
    std::function<void(const PackPlan&)> planned;
    PackPlan plan;
    std::string outputPath;
    std::function<void(std::int64_t, std::int64_t)> progress;
    std::function<void(const PackResult&)> written;
    // Shared with the packing thread, which reads it while the job runs.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
};

// What the task and the interface thread share; the task holds it, so it outlives the jobs'
// owner, and posted answers hold it weakly, so one that arrives after the owner is gone does
// nothing.
struct ReleasePackJobs::Shared {
    std::mutex mutex;
    std::condition_variable changed;
    std::shared_ptr<GameFolderListing> listing;
    Post post;
    PlanStep planStep;
    WriteStep writeStep;
    bool gone = false;
    // Of the latest job: the answers of any other are void.
    std::uint64_t generation = 0;
    bool working = false;  // a task is on the pool
    std::optional<Job> pending;
    // The cancel flag of the write under way, and the job it is of.
    std::shared_ptr<std::atomic<bool>> writing;
    std::uint64_t writingGeneration = 0;
    // Answers waiting for finishJobs(), without a Post, each with its job's generation.
    std::vector<std::pair<std::uint64_t, std::function<void()>>> answered;
    bool answeredEndsInProgress = false;

    // Hands an answer of the job to the interface thread, or keeps it for finishJobs(); under the
    // lock. A progress report kept replaces the one before it: only the latest says anything.
    void send(const std::shared_ptr<Shared>& self, std::uint64_t job, std::function<void()> answer,
              bool isProgress);
    // Gives the answer unless its job is void by now.
    void deliver(std::uint64_t job, const std::function<void()>& answer);
    void stopWriting();
};

void ReleasePackJobs::Shared::send(const std::shared_ptr<Shared>& self, std::uint64_t job,
                                   std::function<void()> answer, bool isProgress) {
    if (gone || job != generation) {
        return;
    }
    if (post) {
        post([weak = std::weak_ptr<Shared>(self), job, answer = std::move(answer)] {
            if (const std::shared_ptr<Shared> alive = weak.lock()) {
                alive->deliver(job, answer);
            }
        });
        return;
    }
    if (isProgress && answeredEndsInProgress && !answered.empty()) {
        answered.back() = {job, std::move(answer)};
        return;
    }
    answered.emplace_back(job, std::move(answer));
    answeredEndsInProgress = isProgress;
}

void ReleasePackJobs::Shared::deliver(std::uint64_t job, const std::function<void()>& answer) {
    {
        const std::lock_guard<std::mutex> lock(mutex);
        if (gone || job != generation) {
            return;
        }
    }
    answer();
}

void ReleasePackJobs::Shared::stopWriting() {
    if (writing) {
        writing->store(true);
    }
}

ReleasePackJobs::ReleasePackJobs(Post post, std::shared_ptr<GameFolderListing> listing,
                                 PlanStep planStep, WriteStep writeStep)
    : shared_(std::make_shared<Shared>()) {
    shared_->listing = listing ? std::move(listing) : std::make_shared<GameFolderListing>();
    shared_->post = std::move(post);
    shared_->planStep = planStep ? std::move(planStep) : PlanStep(&planPack);
    shared_->writeStep = writeStep
                             ? std::move(writeStep)
                             : WriteStep([](const PackPlan& plan, const PackRequest& request,
                                            const std::string& path, const PackProgress& progress) {
                                   return writePack(plan, request, path, progress);
                               });
}

ReleasePackJobs::~ReleasePackJobs() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->gone = true;
    shared_->stopWriting();
    shared_->pending.reset();
    shared_->answered.clear();
}

void ReleasePackJobs::plan(PackRequest request, std::function<void(const PackPlan&)> planned) {
    Job job;
    job.request = std::move(request);
    job.planned = std::move(planned);
    start(std::move(job));
}

void ReleasePackJobs::write(PackPlan plan, PackRequest request, std::string outputPath,
                            std::function<void(std::int64_t done, std::int64_t total)> progress,
                            std::function<void(const PackResult&)> written) {
    Job job;
    job.writes = true;
    job.plan = std::move(plan);
    job.request = std::move(request);
    job.outputPath = std::move(outputPath);
    job.progress = std::move(progress);
    job.written = std::move(written);
    start(std::move(job));
}

void ReleasePackJobs::start(Job job) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    job.generation = ++shared_->generation;
    // A later job takes the place of any under way: a write stops, leaving no file.
    shared_->stopWriting();
    shared_->pending = std::move(job);
    if (shared_->working) {
        return;  // the task under way takes it next
    }
    shared_->working = true;
    lookUpPool().start([shared = shared_] { work(shared); });
}

void ReleasePackJobs::cancelJob() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    if (shared_->pending && shared_->pending->writes) {
        // Not started yet: it stops before it writes anything, and says so.
        shared_->pending->cancelled->store(true);
        return;
    }
    if (shared_->writing && shared_->writingGeneration == shared_->generation) {
        shared_->stopWriting();
        return;
    }
    ++shared_->generation;
    shared_->pending.reset();
}

void ReleasePackJobs::work(const std::shared_ptr<Shared>& shared) {
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (!shared->gone && shared->pending) {
        Job job = std::move(*shared->pending);
        shared->pending.reset();
        if (job.writes) {
            shared->writing = job.cancelled;
            shared->writingGeneration = job.generation;
        }
        lock.unlock();
        run(shared, job);
        lock.lock();
        shared->writing.reset();
    }
    shared->working = false;
    shared->changed.notify_all();
}

void ReleasePackJobs::run(const std::shared_ptr<Shared>& shared, Job& job) {
    if (!job.writes) {
        PackPlan plan = shared->planStep(job.request, *shared->listing);
        const std::lock_guard<std::mutex> lock(shared->mutex);
        shared->send(
            shared, job.generation,
            [planned = std::move(job.planned), plan = std::move(plan)] { planned(plan); }, false);
        return;
    }
    PackResult result;
    if (job.cancelled->load()) {
        result.outcome = PackResult::Outcome::Cancelled;
    } else {
        // Reported as often as the writer likes; passed on only when the thousandth part done
        // changes, so the interface thread is not flooded.
        std::int64_t lastShown = -1;
        PackProgress progress;
        progress.cancel = job.cancelled.get();
        progress.report = [&](std::int64_t done, std::int64_t total) {
            const std::int64_t shown = total > 0 ? done * 1000 / total : 0;
            if (shown == lastShown || !job.progress) {
                return;
            }
            lastShown = shown;
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->send(
                shared, job.generation,
                [report = job.progress, done, total] { report(done, total); }, true);
        };
        result = shared->writeStep(job.plan, job.request, job.outputPath, progress);
    }
    const std::lock_guard<std::mutex> lock(shared->mutex);
    shared->send(
        shared, job.generation,
        [written = std::move(job.written), result = std::move(result)] { written(result); }, false);
}

void ReleasePackJobs::finishJobs() {
    std::vector<std::pair<std::uint64_t, std::function<void()>>> answered;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        shared_->changed.wait(lock, [&] { return !shared_->working && !shared_->pending; });
        answered.swap(shared_->answered);
        shared_->answeredEndsInProgress = false;
    }
    for (const auto& [job, answer] : answered) {
        shared_->deliver(job, answer);
    }
}

}  // namespace plinthor
