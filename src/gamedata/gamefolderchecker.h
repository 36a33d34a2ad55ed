#pragma once

#include <array>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "gamedata/gamefilenotes.h"
#include "gamedata/gamefolderlisting.h"

namespace plinthor {

// The form's notes on the mapshot and the map from findMapshot, and for a mapshot found, whether
// it decodes (checkMapshot). note() answers from the game data folder's listings and the pictures'
// checks kept in memory, without a look at the disk; the look-up itself, a stat of the folders,
// archives and picture on the way and a read of any new or changed since, runs on the look-up
// pool, one task at a time for each file and folder, on the latest question of that file. Its
// answer comes through the handler when it differs from the one note() gave. The listings are shared, so when both notes wait on the same folder or archive,
// its one read answers both. Going away never waits for a look-up under way: it finishes unheard.
class GameFolderChecker : public GameFileChecker {
  public:
    // Runs a task on the interface thread, later. Without it, answers wait for finishLookups().
    using Post = std::function<void(std::function<void()>)>;

    explicit GameFolderChecker(Post post = {},
                               std::shared_ptr<GameFolderListing> listing = nullptr);
    ~GameFolderChecker() override;
    GameFolderChecker(const GameFolderChecker&) = delete;
    GameFolderChecker& operator=(const GameFolderChecker&) = delete;

    GameFileNote note(GameFile file, const std::string& gameFolder,
                      const std::string& name) override;
    void onAnswer(std::function<void(const GameFileAnswer&)> handler) override;
    void finishLookups() override;

    // From holdLookUps() until releaseLookUps(), nothing is looked up: what note() can not say
    // from the path alone it answers Looking, and the latest such question of each file is
    // looked up once released, its answer coming through the handler. For the program's start,
    // which leaves the game data folder alone until its window is on screen.
    void holdLookUps();
    void releaseLookUps();

    const std::shared_ptr<GameFolderListing>& listing() const { return listing_; }

  private:
    struct Request {
        std::uint64_t generation = 0;
        GameFileAnswer answer;  // the note still to be found
        GameFileNote said;      // what note() answered meanwhile
    };
    // What the look-up tasks and the interface thread share; a task holds it, so it outlives the
    // checker when a look-up is stuck, and posted tasks hold it weakly, so a task that runs after
    // the checker is gone does nothing.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::shared_ptr<GameFolderListing> listing;
        Post post;
        bool gone = false;
        // Of the latest call to note() for each file: a look-up of an older one is void.
        std::array<std::uint64_t, kGameFileCount> generations{};
        std::array<std::optional<Request>, kGameFileCount> pending;
        // The game data folders a pool task works in for each file: one task a folder, so a
        // folder that hangs holds up no other folder's answers.
        std::array<std::set<std::string>, kGameFileCount> running;
        bool holding = false;
        // The latest question of each file asked while holding.
        std::array<std::optional<Request>, kGameFileCount> held;
        std::vector<Request> answered;  // waiting for finishLookups(), without a Post
        std::function<void(const GameFileAnswer&)> handler;

        bool idle() const;
    };

    // Hands the question to the pool; under the lock.
    static void queue(const std::shared_ptr<Shared>& shared, Request request);
    static void work(const std::shared_ptr<Shared>& shared, std::size_t index,
                     const std::string& gameFolder);
    // Hands an answer to the interface thread, or keeps it for finishLookups(); under the lock.
    static void send(const std::shared_ptr<Shared>& shared, Request request);
    static void deliver(Shared& shared, const Request& request);

    std::shared_ptr<GameFolderListing> listing_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace plinthor
