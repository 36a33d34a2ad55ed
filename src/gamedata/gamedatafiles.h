#pragma once

// Where each file of the game data folder is: loose under it, in which of its .pk3 archives, and
// what those archives are: the game's own (stock), earlier releases of one map, or others. Built
// on the folder listings and archive directories of GameFolderListing; reads the files it finds
// from where the game would load them. Slow (it lists folders and reads archives): for a worker
// thread or a command-line program.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gamedata/compiledmap.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/ziparchive.h"

namespace plinthor {

class GameDataFiles {
  public:
    struct ArchiveFile {
        std::string fileName;  // as spelled in the game data folder
        QString path;
        bool stock = false;    // one of the game's own archives
        bool release = false;  // not stock, and holds the map: an earlier release of it
        std::shared_ptr<const ArchiveDirectory> directory;  // readable or not
    };

    // A file found under the game data folder.
    struct Found {
        std::string path;  // as the game data folder spells it where the game would load it
        std::optional<QString> looseFile;  // the loose file, when there is one
        // The archives that hold it, in the order the game searches them, with the entry's
        // name as each spells it.
        std::vector<std::pair<std::size_t, std::string>> inArchives;

        bool exists() const { return looseFile.has_value() || !inArchives.empty(); }
    };

    // The archives whose file names match one of stockPatterns (wildcards * and ?, any letter
    // case) are the game's own. The folder is listed and every archive's directory read now.
    GameDataFiles(const std::string& gameFolder, GameFolderListing& listing,
                  const std::vector<std::string>& stockPatterns);

    // In the order the game searches them: the alphabetically last first.
    const std::vector<ArchiveFile>& archives() const { return archives_; }

    // The archives that are not stock and hold the path (a map's maps/NAME.bsp) become releases.
    void markReleasesOf(const std::string& mapPath);

    // Where the path (relative, with forward slashes) is, in any letter case.
    Found find(const std::string& path);

    // Every file directly in the folder (one directly in the game data folder, e.g. "scripts")
    // whose name ends in the extension (e.g. ".shader"), loose or in a readable archive, each path
    // once in any letter case: the paths as spelled where first found, in order of their names
    // in any letter case.
    std::vector<std::string> filesIn(const std::string& folder, const std::string& extension);

    // The file's bytes, from where the game would load it: the loose file, else the first
    // archive that holds it. Nothing, with why in *error, when they can not be read or are more
    // than maxBytes.
    std::optional<std::string> read(const Found& found, std::int64_t maxBytes, std::string* error);

    // The compiled map's bytes, read as asked for, from where the game would load it.
    std::unique_ptr<CompiledMapBytes> openMap(const Found& found, std::string* error);

    // The file name of the archive, for an index of archives().
    const std::string& archiveName(std::size_t index) const { return archives_[index].fileName; }

  private:
    std::shared_ptr<const FolderListing> folder(const QString& path);
    zip_t* opened(std::size_t archive, std::string* error);

    QString root_;
    GameFolderListing& listing_;
    std::shared_ptr<const FolderListing> top_;
    std::vector<ArchiveFile> archives_;
    std::map<QString, std::shared_ptr<const FolderListing>> folders_;
    std::map<std::size_t, Archive> opened_;
};

// A loose compiled map's bytes, read as asked for.
std::unique_ptr<CompiledMapBytes> openLooseMap(const QString& path, std::string* error);

}  // namespace plinthor
