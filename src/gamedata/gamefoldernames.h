#pragma once

// The names a map maker picks from in the game data folder: the maps (maps/*.bsp) and the
// mapshot pictures, loose and inside the .pk3 archives, for the form's boxes to complete from.
// Gathered on the look-up pool, so typing never waits for a folder or an archive.

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace plinthor {

class GameFolderListing;

struct GameFolderNames {
    std::string gameFolder;
    // Map names without ".bsp": those that have no .mni beside them first, each group in name
    // order.
    std::vector<std::string> maps;
    // Mapshot paths as the complete path box takes them ("mapshots/dm_x.tga"), in name order.
    std::vector<std::string> mapshotPaths;
    // The pictures' file names alone, as the file name box takes them.
    std::vector<std::string> mapshotFiles;
};

// The names under the game data folder: slow, it lists folders and reads archives' directories.
GameFolderNames gameFolderNames(GameFolderListing& listing, const std::string& gameFolder);

// Gathers the names of the latest game data folder asked for on the look-up pool and hands
// them to the handler on the interface thread; the answer for a folder no longer asked for is
// dropped. Going away never waits for a gathering under way: it finishes on its own, unheard.
class GameFolderNameFinder {
  public:
    using Post = std::function<void(std::function<void()>)>;

    GameFolderNameFinder(Post post, std::shared_ptr<GameFolderListing> listing);
    ~GameFolderNameFinder();
    GameFolderNameFinder(const GameFolderNameFinder&) = delete;
    GameFolderNameFinder& operator=(const GameFolderNameFinder&) = delete;

    void onAnswer(std::function<void(const GameFolderNames&)> handler);
    // An empty folder answers at once, with no names.
    void find(const std::string& gameFolder);

  private:
    struct Shared;
    Post post_;
    std::shared_ptr<GameFolderListing> listing_;
    std::shared_ptr<Shared> shared_;
};

}  // namespace plinthor
