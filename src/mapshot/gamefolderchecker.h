#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "mainwindow/mapshotservices.h"
#include "mapshot/gamefolderlisting.h"

namespace plinthor {

// The form's notes on the mapshot and the map from findMapshot: look-ups only, nothing is
// decoded. Answers come from the game data folder's listings kept in memory; a folder or an
// archive new or changed since it was read is read on one worker thread, and the answer then
// comes through the handler. The worker keeps what it reads, so when both notes wait on the same
// folder or archive, its one read answers both.
class GameFolderChecker : public GameFileChecker {
  public:
    // Runs a task on the interface thread, later. Without it, answers wait for finishLookups().
    using Post = std::function<void(std::function<void()>)>;

    explicit GameFolderChecker(Post post = {},
                               std::shared_ptr<GameFolderListing> listing = nullptr);
    ~GameFolderChecker() override;
    GameFolderChecker(const GameFolderChecker&) = delete;
    GameFolderChecker& operator=(const GameFolderChecker&) = delete;

    std::string note(GameFile file, const std::string& gameFolder,
                     const std::string& name) override;
    void onAnswer(std::function<void(const GameFileAnswer&)> handler) override;
    void finishLookups() override;

    // From holdLookUps() until releaseLookUps(), note() looks at nothing on disk: what it can
    // not say from the path alone it answers kLookingNote, and the latest such question of each
    // file is looked up once released, its answer coming through the handler. For the program's
    // start, which leaves the game data folder alone until its window is on screen.
    void holdLookUps();
    void releaseLookUps();

    const std::shared_ptr<GameFolderListing>& listing() const { return listing_; }

  private:
    struct Request {
        std::uint64_t generation = 0;
        GameFileAnswer answer;  // the note still to be found
    };
    // What the worker and the interface thread share; posted tasks hold it weakly, so a task
    // that runs after the checker is gone does nothing.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        // Of the latest call to note() for each file.
        std::array<std::uint64_t, kGameFileCount> generations{};
        std::array<std::optional<Request>, kGameFileCount> pending;
        bool busy = false;
        bool stopping = false;
        bool holding = false;
        // The latest question of each file asked while holding.
        std::array<std::optional<Request>, kGameFileCount> held;
        std::vector<Request> answered;  // waiting for finishLookups(), without a Post
        std::function<void(const GameFileAnswer&)> handler;

        bool anyPending() const;
    };

    // The note from the listings kept, or nothing when the worker now looks it up.
    std::optional<std::string> lookUp(const Request& request);
    void work();
    // Hands an answer to the interface thread, or keeps it for finishLookups(); under the lock.
    void send(Request request);
    static void deliver(Shared& shared, const Request& request);

    std::shared_ptr<GameFolderListing> listing_;
    Post post_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace plinthor
