/*
 * Does for the mapshot note alone what the game folder checker does for each file: one generation
 * counter, one pending slot and one worker thread that reads what the listings in memory could not
 * answer. note() answers at once from memory, or leaves a request for the worker and returns
 * kLookingNote. A later note() overwrites the slot and bumps the generation, so only the latest
 * question is answered. The worker posts each result to the interface thread through Post or keeps
 * it until finishLookups(), and deliver() drops any result whose generation is stale.
 */
#include "mapshot/gamemapshotchecker.h"

#include "mapshot/mapshotnote.h"
#include "mapshot/mapshotpicture.h"

namespace plinthor {

GameMapshotChecker::GameMapshotChecker(Post post, std::shared_ptr<GameFolderListing> listing)
    : listing_(listing ? std::move(listing) : std::make_shared<GameFolderListing>()),
      post_(std::move(post)),
      shared_(std::make_shared<Shared>()) {}

GameMapshotChecker::~GameMapshotChecker() {
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->changed.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::string GameMapshotChecker::note(const std::string& gameFolder,
                                     const std::string& mapshotPath) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // The generation is taken before the memory look-up, so even an answer returned at once makes
    // an earlier answer still with the worker stale.
    const std::uint64_t generation = ++shared_->generation;
    lock.unlock();
    if (std::optional<MapshotSearch> search =
            findMapshotInMemory(gameFolder, mapshotPath, *listing_)) {
        return mapshotNote(*search);
    }
    lock.lock();
    // Overwrites any request the worker has not yet taken; only the newest one is read.
    shared_->pending = Request{generation, {gameFolder, mapshotPath, {}}};
    // The worker starts with the first look-up that needs it, so a program that never looks up
    // starts no thread.
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
    }
    lock.unlock();
    shared_->changed.notify_all();
    return kLookingNote;
}

void GameMapshotChecker::onAnswer(std::function<void(const MapshotNoteAnswer&)> handler) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->handler = std::move(handler);
}

void GameMapshotChecker::work() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    for (;;) {
        // Wakes on stop or on a pending request; stopping wins even when a request waits.
        shared_->changed.wait(lock, [&] { return shared_->stopping || shared_->pending; });
        if (shared_->stopping) {
            return;
        }
        Request request = std::move(*shared_->pending);
        shared_->pending.reset();
        // busy stays true while the lock is released for the read, so finishLookups() does not
        // return between taking the request and keeping its answer.
        shared_->busy = true;
        lock.unlock();
        request.answer.note = mapshotNote(
            findMapshot(request.answer.gameFolder, request.answer.mapshotPath, *listing_));
        lock.lock();
        shared_->busy = false;
        // A note() made during the read bumped the generation, and this answer is then dropped;
        // deliver() checks again when the posted task runs.
        if (request.generation == shared_->generation) {
            if (post_) {
                // The task copies the request and holds Shared weakly, so it does nothing once the
                // checker is gone.
                post_([weak = std::weak_ptr<Shared>(shared_), request] {
                    if (const std::shared_ptr<Shared> shared = weak.lock()) {
                        deliver(*shared, request);
                    }
                });
            } else {
                shared_->answered.push_back(std::move(request));
            }
        }
        // Wakes finishLookups(), which waits for busy to clear.
        shared_->changed.notify_all();
    }
}

void GameMapshotChecker::deliver(Shared& shared, const Request& request) {
    std::function<void(const MapshotNoteAnswer&)> handler;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        // A later call to note() has answered, or is answering, a newer question.
        if (request.generation != shared.generation || !shared.handler) {
            return;
        }
        handler = shared.handler;
    }
    handler(request.answer);
}

void GameMapshotChecker::finishLookups() {
    std::vector<Request> answered;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        // Returns at once when the worker never started, since nothing is then pending.
        shared_->changed.wait(lock, [&] { return !shared_->pending && !shared_->busy; });
        answered.swap(shared_->answered);
    }
    for (const Request& request : answered) {
        deliver(*shared_, request);
    }
}

}  // namespace plinthor
