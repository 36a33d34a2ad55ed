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
#include "mapshot/archivedirectories.h"

namespace plinthor {

// The form's mapshot note from findMapshot: a look-up only, the picture is not decoded. Answers
// come from the archives' directories kept in memory; an archive new or changed since it was read
// is read on a worker thread, and the answer then comes through the handler.
class GameMapshotChecker : public MapshotChecker {
  public:
    // Runs a task on the interface thread, later. Without it, answers wait for finishLookups().
    using Post = std::function<void(std::function<void()>)>;

    explicit GameMapshotChecker(Post post = {},
                                std::shared_ptr<ArchiveDirectories> directories = nullptr);
    ~GameMapshotChecker() override;
    GameMapshotChecker(const GameMapshotChecker&) = delete;
    GameMapshotChecker& operator=(const GameMapshotChecker&) = delete;

    std::string note(const std::string& gameFolder, const std::string& mapshotPath) override;
    void onAnswer(std::function<void(const MapshotNoteAnswer&)> handler) override;
    void finishLookups() override;

    // From holdLookUps() until releaseLookUps(), note() looks at nothing on disk: what it can
    // not say from the path alone it answers kLookingNote, and the latest such question is
    // looked up once released, its answer coming through the handler. For the program's start,
    // which leaves the game data folder alone until its window is on screen.
    void holdLookUps();
    void releaseLookUps();

    const std::shared_ptr<ArchiveDirectories>& directories() const { return directories_; }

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
        bool holding = false;
        std::optional<Request> held;    // the latest question asked while holding
        std::vector<Request> answered;  // waiting for finishLookups(), without a Post
        std::function<void(const MapshotNoteAnswer&)> handler;
    };

    // The note from the directories kept, or nothing when the worker now looks it up.
    std::optional<std::string> lookUp(const Request& request);
    void work();
    // Hands an answer to the interface thread, or keeps it for finishLookups(); under the lock.
    void send(Request request);
    static void deliver(Shared& shared, const Request& request);

    std::shared_ptr<ArchiveDirectories> directories_;
    Post post_;
    std::shared_ptr<Shared> shared_;
    std::thread worker_;
};

}  // namespace plinthor
