/*
 * Reads the entry names of .pk3 archives with libzip and keeps them for each archive path,
 * together with a stamp of size, modification time and status change time taken from the file
 * system. read() first asks cached() under the mutex. On a miss it reads the archive with the lock
 * released and then stores the result, so two threads that miss at once may both read the same
 * archive, and the later store replaces the earlier one. Names are keyed through foldedName, so
 * locate() finds an entry whatever the case of its ASCII letters.
 */
#include "mapshot/archivedirectories.h"

#include <zip.h>

#include <QFile>
#include <QFileInfo>

namespace plinthor {

ArchiveStamp stampOf(const QString& archivePath) {
    const QFileInfo info(archivePath);
    ArchiveStamp stamp;
    // A missing file keeps size -1 and zero times, which no existing file gives, so a directory
    // kept for an absent archive matches only while the archive stays absent.
    if (!info.exists()) {
        return stamp;
    }
    stamp.size = info.size();
    stamp.modified = info.lastModified().toMSecsSinceEpoch();
    stamp.changed = info.metadataChangeTime().toMSecsSinceEpoch();
    return stamp;
}

std::string foldedName(std::string name) {
    for (char& c : name) {
        // Only A to Z change and other bytes pass through, so "MAPS/A.TGA" and "maps/a.tga" give
        // one key while non-ASCII letters that differ in case give two.
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return name;
}

std::optional<std::string> ArchiveDirectory::locate(const std::string& name) const {
    const auto found = entries.find(foldedName(name));
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

ArchiveDirectory readArchiveDirectory(const QString& archivePath) {
    ArchiveDirectory directory;
    int code = ZIP_ER_OK;
    zip_t* const archive = zip_open(QFile::encodeName(archivePath).constData(), ZIP_RDONLY, &code);
    // An archive that can not be opened gives readable false and no entries, which searchFolder
    // counts as an unreadable archive.
    if (archive == nullptr) {
        return directory;
    }
    directory.readable = true;
    const zip_int64_t count = zip_get_num_entries(archive, 0);
    // zip_get_num_entries gives a negative count on error; the reserve then asks for nothing and
    // the loop runs no times.
    directory.entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive, static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr) {
            // emplace leaves an existing key alone, so of names equal but for case the one with
            // the lowest index is kept.
            directory.entries.emplace(foldedName(name), name);
        }
    }
    zip_discard(archive);
    return directory;
}

std::shared_ptr<const ArchiveDirectory> ArchiveDirectories::cached(
    const QString& archivePath, const ArchiveStamp& stamp) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = kept_.find(archivePath);
    // A difference in any of the three stamp fields is a miss; the stale entry stays until read()
    // replaces it.
    if (found == kept_.end() || !(found->second.stamp == stamp)) {
        return nullptr;
    }
    return found->second.directory;
}

std::shared_ptr<const ArchiveDirectory> ArchiveDirectories::read(const QString& archivePath,
                                                                 const ArchiveStamp& stamp) {
    if (auto directory = cached(archivePath, stamp)) {
        return directory;
    }
    // The slow read runs without the lock, so look-ups of other archives are not held up
    // meanwhile.
    auto directory = std::make_shared<const ArchiveDirectory>(readArchiveDirectory(archivePath));
    const std::lock_guard<std::mutex> lock(mutex_);
    // Only real reads are logged, never hits from cached().
    reads_.emplace_back(archivePath, std::this_thread::get_id());
    kept_[archivePath] = Kept{stamp, directory};
    return directory;
}

std::vector<std::pair<QString, std::thread::id>> ArchiveDirectories::reads() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
}

}  // namespace plinthor
