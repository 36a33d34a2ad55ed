#pragma once

// The game data folder as last read: the listing of each folder a look-up passed through and the
// directory of each .pk3 archive, and whether each picture found decodes, kept while the folder's,
// the archive's or the picture's stamp stays the same.
// A change of the mapshot path or the map name then costs look-ups in memory and a stat of each
// folder and archive on the way, never a read. Safe to share between threads.

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <future>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plinthor {

// What tells one version of a file or folder from another without reading it. The times alone
// do not: a file system keeps them to a clock tick of some milliseconds, so an archive rewritten
// within one at the same size has the same times; put in place as a new file, it has a new inode.
struct FileStamp {
    std::int64_t size = -1;     // -1 when nothing is there
    std::int64_t modified = 0;  // nanoseconds since the epoch
    std::int64_t changed = 0;   // status change, so a change of who may read it shows too
    std::uint64_t device = 0;
    std::uint64_t inode = 0;  // on Windows the file index

    bool exists() const { return size >= 0; }
    bool operator==(const FileStamp& other) const {
        return size == other.size && modified == other.modified && changed == other.changed &&
               device == other.device && inode == other.inode;
    }
};

FileStamp stampOf(const QString& path);

struct ArchiveDirectory {
    bool readable = false;
    // Every entry's name with ASCII letters in lower case, to its name as the archive spells it;
    // the first of names equal but for case, as libzip finds it.
    std::unordered_map<std::string, std::string> entries;

    // The entry's name as spelled, for a name in any case; nothing when absent.
    std::optional<std::string> locate(const std::string& name) const;
};

// Reads the archive's whole directory; an unreadable archive gives one that is not readable.
ArchiveDirectory readArchiveDirectory(const QString& archivePath);

// The name with ASCII letters in lower case, as archive names are compared.
std::string foldedName(std::string name);

// What a folder holds, as the game looks in it: its folders and its files (regular files, or
// links to them); a named pipe, a device or a dangling link is left out, as never found.
struct FolderListing {
    enum class Kind : unsigned char { Folder, File };

    // The name as spelled in the folder: the exact name when it is there, else the first in name
    // order that differs only in case, as the game (a Windows program) opens it.
    std::optional<QString> locate(const QString& name, Kind kind) const;

    // The folder, when it listed nothing: it may be entered but not listed, so a name is looked for
    // there exactly as given, one stat each.
    QString unlisted;
    QHash<QString, Kind> exact;
    QHash<QString, QString> folders;  // case-folded name to the name as spelled
    QHash<QString, QString> files;
    // The .pk3 archives' names, the one the game prefers (alphabetically last) first.
    QStringList archives;
};

// Lists the folder; a folder that can not be listed holds nothing but what is asked for by its
// exact name.
FolderListing readFolderListing(const QString& folder);

// Whether a picture the search found can be decoded: found is not enough for the game to show it.
struct PictureCheck {
    bool readable = false;
    std::string reason;  // why not, when not
};

class GameFolderListing {
  public:
    using Reads = std::vector<std::pair<QString, std::thread::id>>;

    // What was last read of the folder or archive, whatever it holds now: memory alone, no look
    // at the disk, for the interface thread; null when nothing was read yet. A folder last found
    // not there holds nothing.
    std::shared_ptr<const FolderListing> lastFolder(const QString& folder) const;
    std::shared_ptr<const ArchiveDirectory> lastArchive(const QString& archivePath) const;
    // What is kept, or reads it and keeps it: slow, for a worker thread. A read asked for while
    // the same one is under way on another thread waits for it, so one read serves every asker.
    // A folder that is not there holds nothing, without a read.
    std::shared_ptr<const FolderListing> readFolder(const QString& folder, const FileStamp& stamp);
    std::shared_ptr<const ArchiveDirectory> readArchive(const QString& archivePath,
                                                        const FileStamp& stamp);

    // The same for a picture, by where it lies (a file, or an archive's entry) and the stamp of
    // the file that holds it: decoding one is slow, so it is checked once for each version.
    std::shared_ptr<const PictureCheck> lastPicture(const QString& where) const;
    std::shared_ptr<const PictureCheck> checkPicture(const QString& where, const FileStamp& stamp,
                                                     const std::function<PictureCheck()>& check);

    // Every read so far, with the thread it ran on: for the tests.
    Reads folderReads() const;
    Reads archiveReads() const;
    Reads pictureChecks() const;

  private:
    template <class Read>
    class Kept {
      public:
        std::shared_ptr<const Read> last(const QString& path) const;
        // Keeps what was found without a read, such as the nothing of a folder that is not there.
        void keep(const QString& path, const FileStamp& stamp, std::shared_ptr<const Read> found);
        std::shared_ptr<const Read> read(const QString& path, const FileStamp& stamp,
                                         const std::function<Read()>& reader);
        Reads reads() const;

      private:
        struct Version {
            FileStamp stamp;
            std::shared_future<std::shared_ptr<const Read>> read;
        };
        mutable std::mutex mutex_;
        std::map<QString, Version> kept_;
        Reads reads_;
    };

    Kept<FolderListing> folders_;
    Kept<ArchiveDirectory> archives_;
    Kept<PictureCheck> pictures_;
};

}  // namespace plinthor
