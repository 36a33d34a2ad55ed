#pragma once

// The directories of the game's .pk3 archives, read once and kept while each archive's size,
// modification time and status change time stay the same: a change of the mapshot path then
// costs a look-up in memory, not a read of every archive. Safe to share between threads.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace plinthor {

// What tells one version of an archive from another without reading it.
struct ArchiveStamp {
    std::int64_t size = -1;
    std::int64_t modified = 0;  // milliseconds since the epoch
    std::int64_t changed = 0;   // status change, so a change of who may read it shows too

    bool operator==(const ArchiveStamp& other) const {
        return size == other.size && modified == other.modified && changed == other.changed;
    }
};

ArchiveStamp stampOf(const QString& archivePath);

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

class ArchiveDirectories {
  public:
    // The directory kept for this version of the archive; null when it must be read first.
    std::shared_ptr<const ArchiveDirectory> cached(const QString& archivePath,
                                                   const ArchiveStamp& stamp) const;
    // The kept directory, or reads the archive and keeps it: slow, for a worker thread.
    std::shared_ptr<const ArchiveDirectory> read(const QString& archivePath,
                                                 const ArchiveStamp& stamp);

    // Every read so far, with the thread it ran on: for the tests.
    std::vector<std::pair<QString, std::thread::id>> reads() const;

  private:
    struct Kept {
        ArchiveStamp stamp;
        std::shared_ptr<const ArchiveDirectory> directory;
    };
    mutable std::mutex mutex_;
    std::map<QString, Kept> kept_;
    std::vector<std::pair<QString, std::thread::id>> reads_;
};

}  // namespace plinthor
