#pragma once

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

// The form's mapshot note from findMapshot: a look-up only, the picture is not decoded. Answers
// come from the game data folder's listings kept in memory; a folder or an archive new or changed
// since it was read is read on a worker thread, and the answer then comes through the handler.
class GameMapshotChecker : public MapshotChecker {
  public:
    // Runs a task on the interface thread, later. Without it, answers wait for finishLookups().
    using Post = std::function<void(std::function<void()>)>;

    explicit GameMapshotChecker(Post post = {},
                                std::shared_ptr<GameFolderListing> listing = nullptr);
    ~GameMapshotChecker() override;
    GameMapshotChecker(const GameMapshotChecker&) = delete;
    GameMapshotChecker& operator=(const GameMapshotChecker&) = delete;

    std::string note(const std::string& gameFolder, const std::string& mapshotPath) override;
    void onAnswer(std::function<void(const MapshotNoteAnswer&)> handler) override;
    void finishLookups() override;

    const std::shared_ptr<GameFolderListing>& listing() const { return listing_; }

  private:
    struct Request {
        std::uint64_t generation = 0;
        MapshotNoteAnswer answer;  // the note still to be found
    };
    // What the worker and the interface thread share; posted tasks hold it weakly, so a task
    // that runs after the checker is gone does nothing.
    struct Shared {
        std::mutex mutex;
        std::condition_variable changed;
        std::uint64_t generation = 0;  // of the latest call to note()
        std::optional<Request> pending;
        bool busy = false;
        bool stopping = false;
        std::vector<Request> answered;  // waiting for finishLookups(), without a Post
        std::function<void(const MapshotNoteAnswer&)> handler;
    };

    void work();
    static void deliver(Shared& shared, const Request& request);

    std::shared_ptr<GameFolderListing> listing_;
    Post post_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace plinthor
