// The maps and mapshots of the game data folder that the form's boxes complete from: found loose
// and inside archives, gathered off the calling thread, and only the latest folder's answer heard.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "gamedata/gamefolderlisting.h"
#include "gamedata/gamefoldernames.h"
#include "picturefixtures.h"

namespace plinthor {
namespace {

using Strings = std::vector<std::string>;

// Each test gets a fresh game data folder named "base". It holds two loose maps, one mapshot under
// mapshots and one under levelshots, and files that are neither maps nor mapshots. It also holds
// pak1.pk3, which repeats dm_loose.bsp, nests a map one folder deeper and carries a mapshot of its
// own.
class GameFolderNamesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the temporary folder could not be made, the test stops here instead of writing into a
        // bad path.
        ASSERT_TRUE(temp.isValid());
        testing::writeBytes(path("base/maps/dm_loose.bsp"), "IBSP");
        testing::writeBytes(path("base/maps/dm_done.bsp"), "IBSP");
        // DM_DONE.mni is not a .bsp, so it adds no map name of its own; the expected list below
        // has dm_done only once.
        testing::writeBytes(path("base/maps/DM_DONE.mni"), "info");
        testing::writeBytes(path("base/maps/notes.txt"), "x");
        testing::writeBytes(path("base/mapshots/dm_loose.tga"), "TGA");
        testing::writeBytes(path("base/levelshots/dm_done.JPG"), "JPG");
        testing::writeBytes(path("base/textures/wall.tga"), "TGA");
        // The archive's dm_loose.bsp repeats a loose map, and maps/sub/dm_deep.bsp sits below
        // maps/. The first is expected once and the second not at all, as the test below shows.
        testing::writeArchive(path("base/pak1.pk3"), {{"maps/DM_Packed.bsp", "IBSP"},
                                                      {"maps/dm_loose.bsp", "IBSP"},
                                                      {"maps/sub/dm_deep.bsp", "IBSP"},
                                                      {"mapshots/dm_packed.png", "PNG"},
                                                      {"textures/floor.tga", "TGA"}});
    }
    // Joins a relative path onto the temporary folder with '/'. It gives both where the fixture
    // writes and the folder handed to the finder.
    std::string path(const std::string& relative) const {
        return (temp.path() + "/" + QString::fromStdString(relative)).toStdString();
    }
    QTemporaryDir temp;
};

TEST_F(GameFolderNamesTest, FindsMapsAndMapshotsLooseAndInArchivesMapsWithoutAFileFirst) {
    GameFolderListing listing;
    const GameFolderNames names = gameFolderNames(listing, path("base"));
    EXPECT_EQ(names.gameFolder, path("base"));
    // DM_Packed keeps its case from the archive. dm_loose, both loose and packed, is named once.
    EXPECT_EQ(names.maps, (Strings{"DM_Packed", "dm_loose", "dm_done"}));
    // Mapshot paths are relative to the game folder and come from both the mapshots and levelshots
    // folders, with the extension's case kept. mapshotFiles holds the same entries' file names in
    // the same order.
    EXPECT_EQ(names.mapshotPaths, (Strings{"levelshots/dm_done.JPG", "mapshots/dm_loose.tga",
                                           "mapshots/dm_packed.png"}));
    EXPECT_EQ(names.mapshotFiles, (Strings{"dm_done.JPG", "dm_loose.tga", "dm_packed.png"}));
}

TEST_F(GameFolderNamesTest, NoFolderOrAMissingOneHasNoNames) {
    GameFolderListing listing;
    // An empty folder name and a folder that does not exist must both give empty lists; the folder
    // is streamed into any failure message.
    for (const std::string& folder : {std::string(), path("nothing-here")}) {
        const GameFolderNames names = gameFolderNames(listing, folder);
        EXPECT_TRUE(names.maps.empty()) << folder;
        EXPECT_TRUE(names.mapshotPaths.empty()) << folder;
    }
}

// Posted tasks wait here until the test runs them, as the interface thread's event loop would.
struct Posted {
    // The mutex guards tasks, and arrived is signalled on each post so that runWhenThere can wake.
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::function<void()>> tasks;

    // The lock is taken because the finder may post from another thread while the test is reading
    // or running the tasks.
    void post(std::function<void()> task) {
        const std::lock_guard<std::mutex> lock(mutex);
        tasks.push_back(std::move(task));
        arrived.notify_all();
    }
    // Waits for count tasks, then runs them in order.
    bool runWhenThere(std::size_t count) {
        std::unique_lock<std::mutex> lock(mutex);
        // Returns false after ten seconds if fewer than count tasks arrived. With count 0 the
        // predicate holds at once, so whatever is queued just runs.
        if (!arrived.wait_for(lock, std::chrono::seconds(10),
                              [&] { return tasks.size() >= count; })) {
            return false;
        }
        std::vector<std::function<void()>> due;
        // The queue is swapped out and the lock dropped before running. A task that posts again
        // then does not block on the mutex, and what it posts waits for the next call.
        due.swap(tasks);
        lock.unlock();
        for (const auto& task : due) {
            task();
        }
        return true;
    }
};

TEST_F(GameFolderNamesTest, TheFinderReadsOffTheCallingThreadAndOnlyTheLatestAnswerIsHeard) {
    // posted and listing are shared, and the posting lambda holds its own copy of posted, so both
    // outlive the finder's block below.
    auto posted = std::make_shared<Posted>();
    auto listing = std::make_shared<GameFolderListing>();
    // heard is only pushed to by tasks the test itself runs through runWhenThere, so only the
    // test's thread touches it.
    std::vector<GameFolderNames> heard;
    {
        GameFolderNameFinder finder([posted](std::function<void()> task) { posted->post(task); },
                                    listing);
        finder.onAnswer([&](const GameFolderNames& names) { heard.push_back(names); });
        finder.find(path("base"));
        // find returns before the answer is heard. One posted task must arrive within ten seconds,
        // and running it delivers the answer.
        ASSERT_TRUE(posted->runWhenThere(1));
        ASSERT_EQ(heard.size(), 1U);
        EXPECT_EQ(heard[0].maps.size(), 3U);
        // folderReads pairs each folder read with the thread that read it; none may be the test's
        // own thread.
        for (const auto& read : listing->folderReads()) {
            EXPECT_NE(read.second, std::this_thread::get_id()) << read.first.toStdString();
        }
        // Makes sure the check above was not over an empty list.
        EXPECT_FALSE(listing->folderReads().empty());

        // Two asked in a row: the first one's answer, if gathered at all, is not heard.
        finder.find(path("nothing-here"));
        finder.find(path("base"));
        // Polls at most 100 times, 20 ms apart, running posted tasks until a second answer is
        // heard.
        for (int i = 0; i < 100 && heard.size() < 2; ++i) {
            posted->runWhenThere(0);
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        // One last run catches a task posted after the loop ended. Exactly two answers must then
        // have been heard, the second for "base".
        posted->runWhenThere(0);
        ASSERT_EQ(heard.size(), 2U);
        EXPECT_EQ(heard[1].gameFolder, path("base"));

        // No folder: no names, at once.
        finder.find("");
        // An empty folder is answered inside find itself, with no task to run.
        ASSERT_EQ(heard.size(), 3U);
        EXPECT_TRUE(heard[2].maps.empty());
        // This search is left under way when the block ends and the finder is destroyed.
        finder.find(path("base"));
    }
    // The finder is gone: an answer still under way is dropped, unheard.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // Anything still posted runs here, yet heard stays at three.
    posted->runWhenThere(0);
    EXPECT_EQ(heard.size(), 3U);
}

}  // namespace
}  // namespace plinthor
