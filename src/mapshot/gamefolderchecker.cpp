/*
 * Answers note() for each GameFile from listings kept in memory and hands what needs the disk to
 * one worker thread, started on first need. Shared has a generation, a pending slot and a held
 * slot for each file. note() bumps the generation, and an answer whose generation is no longer the
 * latest is dropped both when the worker finishes and when deliver() runs. Answers leave through
 * send(): they are posted to the interface thread when a Post was given, or else kept until
 * finishLookups() waits for the worker to go idle and delivers them on the caller's thread.
 * holdLookUps() and releaseLookUps() put off every look-up that would touch the disk.
 */
#include "mapshot/gamefolderchecker.h"

#include <algorithm>

#include "mapshot/mapshotnote.h"
#include "mapshot/mapshotpicture.h"

namespace plinthor {

namespace {

std::size_t indexOf(GameFile file) {
    return static_cast<std::size_t>(file);
}

// Where the game looks for the file under the game data folder; empty when there is no name.
std::string pathOf(GameFile file, const std::string& name) {
    // An empty map name stays empty, so searchFolder returns before it looks at the folder.
    if (file == GameFile::Map) {
        return name.empty() ? std::string() : mapFilePath(name);
    }
    return name;
}

std::string noteOf(GameFile file, const MapshotSearch& search) {
    return file == GameFile::Map ? mapNote(search) : mapshotNote(search);
}

}  // namespace

bool GameFolderChecker::Shared::anyPending() const {
    return std::any_of(pending.begin(), pending.end(),
                       [](const std::optional<Request>& request) { return request.has_value(); });
}

// Without a listing given the checker makes its own, so listing_ is never null.
GameFolderChecker::GameFolderChecker(Post post, std::shared_ptr<GameFolderListing> listing)
    : listing_(listing ? std::move(listing) : std::make_shared<GameFolderListing>()),
      post_(std::move(post)),
      shared_(std::make_shared<Shared>()) {}

GameFolderChecker::~GameFolderChecker() {
    {
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        // stopping is set under the lock so that the worker's wait predicate sees it, and join()
        // then keeps the destructor from returning while work(), which uses this, still runs.
        shared_->stopping = true;
    }
    shared_->changed.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
}

std::string GameFolderChecker::note(GameFile file, const std::string& gameFolder,
                                    const std::string& name) {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // The generation is bumped even when the answer is returned at once. Example: the Map question
    // of generation 3 is with the worker, then a new one answered from memory makes it 4, and the
    // answer for 3 is dropped.
    const Request request{++shared_->generations[indexOf(file)], {file, gameFolder, name, {}}};
    if (shared_->holding) {
        // The lock is released because findMapshotWithoutLooking needs none. It answers for an
        // empty folder or name, or a path outside the folder. Anything else is parked in held,
        // replacing an earlier parked question of the same file.
        lock.unlock();
        if (std::optional<MapshotSearch> search =
                findMapshotWithoutLooking(gameFolder, pathOf(file, name))) {
            return noteOf(file, *search);
        }
        lock.lock();
        shared_->held[indexOf(file)] = request;
        return kLookingNote;
    }
    lock.unlock();
    // The caller sees kLookingNote until the worker's answer comes through the handler.
    return lookUp(request).value_or(kLookingNote);
}

std::optional<std::string> GameFolderChecker::lookUp(const Request& request) {
    const GameFileAnswer& asked = request.answer;
    const std::size_t index = indexOf(asked.file);
    if (std::optional<MapshotSearch> search =
            findMapshotInMemory(asked.gameFolder, pathOf(asked.file, asked.name), *listing_)) {
        // An older question still waiting for the worker is void now; nothing need be read for it.
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->pending[index].reset();
        return noteOf(asked.file, *search);
    }
    std::unique_lock<std::mutex> lock(shared_->mutex);
    // Only the latest request of each file waits; a newer one overwrites the slot, so the worker
    // reads only for it.
    shared_->pending[index] = request;
    // The worker starts with the first look-up that needs it, so a program that never looks up
    // starts no thread.
    if (!worker_.joinable()) {
        worker_ = std::thread([this] { work(); });
    }
    lock.unlock();
    // The worker is notified after the lock is released, so it does not wake only to block on the
    // mutex.
    shared_->changed.notify_all();
    return std::nullopt;
}

void GameFolderChecker::holdLookUps() {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->holding = true;
}

void GameFolderChecker::releaseLookUps() {
    std::array<std::optional<Request>, kGameFileCount> held;
    {
        // held is swapped out under the lock but looked up after it is released, because lookUp()
        // takes the same non-recursive mutex itself.
        const std::lock_guard<std::mutex> lock(shared_->mutex);
        shared_->holding = false;
        held.swap(shared_->held);
        for (std::optional<Request>& request : held) {
            // A later question was answered from its path alone.
            if (request &&
                request->generation != shared_->generations[indexOf(request->answer.file)]) {
                request.reset();
            }
        }
    }
    for (std::optional<Request>& request : held) {
        if (!request) {
            continue;
        }
        // Only answers known from memory are sent here; the rest are now pending, and the worker
        // sends them. send() expects the lock held, hence the guard around it.
        if (std::optional<std::string> note = lookUp(*request)) {
            request->answer.note = std::move(*note);
            const std::lock_guard<std::mutex> lock(shared_->mutex);
            send(std::move(*request));
        }
    }
}

void GameFolderChecker::onAnswer(std::function<void(const GameFileAnswer&)> handler) {
    const std::lock_guard<std::mutex> lock(shared_->mutex);
    shared_->handler = std::move(handler);
}

void GameFolderChecker::work() {
    std::unique_lock<std::mutex> lock(shared_->mutex);
    for (;;) {
        // Every pending request is taken at once and its slot cleared; busy keeps finishLookups()
        // waiting while the lock is released for the disk reads.
        shared_->changed.wait(lock, [&] { return shared_->stopping || shared_->anyPending(); });
        if (shared_->stopping) {
            return;
        }
        std::vector<Request> requests;
        for (std::optional<Request>& pending : shared_->pending) {
            if (pending) {
                requests.push_back(std::move(*pending));
                pending.reset();
            }
        }
        shared_->busy = true;
        lock.unlock();
        // One after the other: what the first reads is kept, and answers the second from memory.
        for (Request& request : requests) {
            const GameFileAnswer& asked = request.answer;
            request.answer.note =
                noteOf(asked.file,
                       findMapshot(asked.gameFolder, pathOf(asked.file, asked.name), *listing_));
        }
        lock.lock();
        shared_->busy = false;
        for (Request& request : requests) {
            // A request overtaken by a newer note() for the same file while it was being read is
            // dropped here, before it is sent.
            if (request.generation != shared_->generations[indexOf(request.answer.file)]) {
                continue;
            }
            send(std::move(request));
        }
        // Wakes finishLookups(), which waits for busy to clear.
        shared_->changed.notify_all();
    }
}

void GameFolderChecker::send(Request request) {
    if (post_) {
        // The task holds the Request by value and Shared weakly, so once the checker is destroyed
        // it finds nothing and returns.
        post_([weak = std::weak_ptr<Shared>(shared_), request = std::move(request)] {
            if (const std::shared_ptr<Shared> shared = weak.lock()) {
                deliver(*shared, request);
            }
        });
    } else {
        // Without a Post, answers pile up here until finishLookups() takes them.
        shared_->answered.push_back(std::move(request));
    }
}

void GameFolderChecker::deliver(Shared& shared, const Request& request) {
    std::function<void(const GameFileAnswer&)> handler;
    {
        const std::lock_guard<std::mutex> lock(shared.mutex);
        // A later call to note() has answered, or is answering, a newer question.
        if (request.generation != shared.generations[indexOf(request.answer.file)] ||
            !shared.handler) {
            return;
        }
        // The handler is copied and called with the lock released, so a handler that calls note()
        // or onAnswer() does not block on the mutex.
        handler = shared.handler;
    }
    handler(request.answer);
}

void GameFolderChecker::finishLookups() {
    std::vector<Request> answered;
    {
        std::unique_lock<std::mutex> lock(shared_->mutex);
        // Parked questions are not counted. With a Post the answered list stays empty, so this
        // call only waits.
        shared_->changed.wait(lock, [&] { return !shared_->anyPending() && !shared_->busy; });
        answered.swap(shared_->answered);
    }
    for (const Request& request : answered) {
        // Delivered on the caller's thread and still checked against the generation.
        deliver(*shared_, request);
    }
}

}  // namespace plinthor
