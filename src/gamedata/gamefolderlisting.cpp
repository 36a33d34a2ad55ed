/*
 * Finds and keeps in memory what the game data folder holds: stampOf takes a file's size, times
 * and identity, readFolderListing lists a folder into exact names, case-folded look-ups and its
 * .pk3 archives in search order, and readArchiveDirectory reads an archive's entry names.
 * GameFolderListing keeps one Kept store each for folder listings, archive directories and picture
 * checks. read() reuses a kept result only while the stamp given equals the one it was read under,
 * and callers asking for the same path and stamp share one read through a shared future. last()
 * answers from memory without waiting, and gives nothing while a read is under way.
 */
#include "gamedata/gamefolderlisting.h"

#include <QByteArray>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <chrono>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/stat.h>
#endif

#include "files/atomicwrite.h"
#include "files/regularfile.h"
#include "gamedata/ziparchive.h"

namespace plinthor {

// A path that can not be queried gets the stamp as constructed; readFolder tests it with exists()
// to tell a missing folder.
FileStamp stampOf(const QString& path) {
    FileStamp stamp;
#ifdef _WIN32
    // Windows keeps no status-change time; the creation time stands in for it, and a rewrite
    // shows in the last-write time, kept to 100 ns.
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (!GetFileAttributesExW(reinterpret_cast<const wchar_t*>(path.utf16()), GetFileExInfoStandard,
                              &data)) {
        return stamp;
    }
    // FILETIME counts 100 ns intervals, so multiplying by 100 gives nanoseconds, the unit the
    // other branch uses: 10 ticks become 1000.
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>((std::uint64_t{time.dwHighDateTime} << 32) |
                                         time.dwLowDateTime) *
               100;
    };
    stamp.size =
        static_cast<std::int64_t>((std::uint64_t{data.nFileSizeHigh} << 32) | data.nFileSizeLow);
    stamp.modified = ticks(data.ftLastWriteTime);
    stamp.changed = ticks(data.ftCreationTime);
    // The creation time of a file put in place of another within seconds is the old one's (the
    // file system's tunnelling); its file index is its own.
    const FileVersionStamp version = versionStampOf(pathBytes(path));
    stamp.device = version.device;
    stamp.inode = version.inode;
#else
    // stat(2) itself: QFileInfo's times come as local QDateTimes, whose conversion cost more than
    // the call, and a keystroke stats every archive.
    struct stat status {};
    if (::stat(pathBytes(path).c_str(), &status) != 0) {
        return stamp;
    }
    constexpr std::int64_t kNanoseconds = 1'000'000'000;
    stamp.size = status.st_size;
    // Seconds and nanoseconds join into one count: 2 s and 5 ns give 2'000'000'005.
    stamp.modified = status.st_mtim.tv_sec * kNanoseconds + status.st_mtim.tv_nsec;
    stamp.changed = status.st_ctim.tv_sec * kNanoseconds + status.st_ctim.tv_nsec;
    stamp.device = static_cast<std::uint64_t>(status.st_dev);
    stamp.inode = static_cast<std::uint64_t>(status.st_ino);
#endif
    return stamp;
}

// Folds ASCII letters only, leaving every other byte, UTF-8 included, as it is: "Maps/X.BSP"
// becomes "maps/x.bsp". Archive entries are keyed by this form.
std::string foldedName(std::string name) {
    for (char& c : name) {
        if (c >= 'A' && c <= 'Z') {
            c = static_cast<char>(c + ('a' - 'A'));
        }
    }
    return name;
}

// The name is folded as the keys were, so any letter case finds the entry; the answer is the name
// as the archive spells it.
std::optional<std::string> ArchiveDirectory::locate(const std::string& name) const {
    const auto found = entries.find(foldedName(name));
    if (found == entries.end()) {
        return std::nullopt;
    }
    return found->second;
}

ArchiveDirectory readArchiveDirectory(const QString& archivePath) {
    ArchiveDirectory directory;
    const Archive archive = openArchive(archivePath);
    // An archive that can not be opened gives a directory that is not readable and has no entries.
    if (!archive) {
        return directory;
    }
    directory.readable = true;
    const zip_int64_t count = zip_get_num_entries(archive.get(), 0);
    // A negative count reserves nothing, and the loop below does not run.
    directory.entries.reserve(static_cast<std::size_t>(count > 0 ? count : 0));
    for (zip_int64_t i = 0; i < count; ++i) {
        const char* name = zip_get_name(archive.get(), static_cast<zip_uint64_t>(i), 0);
        if (name != nullptr) {
            // emplace keeps the first of entries equal but for case; later ones are dropped.
            directory.entries.emplace(foldedName(name), name);
        }
    }
    return directory;
}

// For an unlisted folder the file system is asked with the name as given, so whether another
// letter case matches depends on the file system.
std::optional<QString> FolderListing::locate(const QString& name, Kind kind) const {
    if (!unlisted.isEmpty()) {
        const QFileInfo info(unlisted + QLatin1Char('/') + name);
        const bool there = kind == Kind::Folder ? info.isDir() : info.isFile();
        return there ? std::optional<QString>(name) : std::nullopt;
    }
    // An exact name of the other kind falls through to the case-folded map of the kind asked for.
    if (const auto found = exact.constFind(name); found != exact.cend() && *found == kind) {
        return name;
    }
    const QHash<QString, QString>& anyCase = kind == Kind::Folder ? folders : files;
    if (const auto found = anyCase.constFind(name.toCaseFolded()); found != anyCase.cend()) {
        return *found;
    }
    return std::nullopt;
}

namespace {

// Orders archive names as the Quake engine does: byte by byte with ASCII letters folded to upper
// case (so "_" sorts after letters); names equal but for case keep a fixed order.
bool archiveNameBefore(const QByteArray& a, const QByteArray& b) {
    const auto folded = [](QByteArray name) {
        for (char& c : name) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - ('a' - 'A'));
            }
        }
        return name;
    };
    const QByteArray foldedA = folded(a), foldedB = folded(b);
    // "b" against "_a": folded "B" and "_A", and '_' is above 'B', so "b" comes first. "A.pk3"
    // against "a.pk3" fold alike and fall back to bytes, "A.pk3" first.
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

}  // namespace

FolderListing readFolderListing(const QString& folder) {
    std::vector<std::pair<QString, FolderListing::Kind>> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    while (it.hasNext()) {
        // Links are followed: a link to a folder is a folder, one to a file a file.
        const QFileInfo info = it.nextFileInfo();
        if (info.isDir()) {
            entries.emplace_back(info.fileName(), FolderListing::Kind::Folder);
        } else if (info.isFile()) {
            entries.emplace_back(info.fileName(), FolderListing::Kind::File);
        }
    }
    // In name order, so that the first of names equal but for case stands for them all.
    std::sort(entries.begin(), entries.end());
    FolderListing listing;
    // Nothing listed: the folder is empty, or may be entered but not listed. Either way a name
    // asked for is looked for as given, which finds nothing in an empty one.
    if (entries.empty() && QFileInfo(folder).isDir()) {
        listing.unlisted = folder;
        return listing;
    }
    std::vector<std::pair<QByteArray, QString>> archives;
    for (const auto& [name, kind] : entries) {
        listing.exact.insert(name, kind);
        QHash<QString, QString>& anyCase =
            kind == FolderListing::Kind::Folder ? listing.folders : listing.files;
        // The first name inserted for a folded form keeps it, so the sort above decides which
        // spelling stands for the rest.
        if (const QString folded = name.toCaseFolded(); !anyCase.contains(folded)) {
            anyCase.insert(folded, name);
        }
        if (kind == FolderListing::Kind::File &&
            name.endsWith(QLatin1String(".pk3"), Qt::CaseInsensitive)) {
            archives.emplace_back(name.toUtf8(), name);
        }
    }
    // The arguments are swapped, so the order is descending: pak0.pk3 and pak1.pk3 come out as
    // pak1.pk3, then pak0.pk3.
    std::sort(archives.begin(), archives.end(),
              [](const auto& a, const auto& b) { return archiveNameBefore(b.first, a.first); });
    for (auto& archive : archives) {
        listing.archives.append(std::move(archive.second));
    }
    return listing;
}

template <class Read>
std::shared_ptr<const Read> GameFolderListing::Kept<Read>::last(const QString& path) const {
    const std::lock_guard<std::mutex> lock(mutex_);
    const auto found = kept_.find(path);
    // A zero wait only tests whether the read has finished; a read still under way gives nullptr
    // rather than blocking.
    if (found == kept_.end() ||
        found->second.read.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return nullptr;
    }
    return found->second.read.get();
}

// Stores a future already fulfilled, for a result that was not read through reader().
template <class Read>
void GameFolderListing::Kept<Read>::keep(const QString& path, const FileStamp& stamp,
                                         std::shared_ptr<const Read> found) {
    std::promise<std::shared_ptr<const Read>> promise;
    promise.set_value(std::move(found));
    const std::lock_guard<std::mutex> lock(mutex_);
    kept_[path] = Version{stamp, promise.get_future().share()};
}

template <class Read>
std::shared_ptr<const Read> GameFolderListing::Kept<Read>::read(
    const QString& path, const FileStamp& stamp, const std::function<Read()>& reader) {
    std::unique_lock<std::mutex> lock(mutex_);
    // A different stamp falls through and replaces the entry, so a changed file is read again.
    if (const auto found = kept_.find(path); found != kept_.end() && found->second.stamp == stamp) {
        const std::shared_future<std::shared_ptr<const Read>> underWay = found->second.read;
        // The lock is dropped before get(), so waiting on a read under way does not stop other
        // paths being asked for.
        lock.unlock();
        return underWay.get();
    }
    std::promise<std::shared_ptr<const Read>> promise;
    // The entry goes in before the read, so a caller with the same stamp meanwhile waits on this
    // promise instead of reading again.
    kept_[path] = Version{stamp, promise.get_future().share()};
    // Each read actually done is recorded with its path and thread; reuses are not.
    reads_.emplace_back(path, std::this_thread::get_id());
    lock.unlock();
    auto read = std::make_shared<const Read>(reader());
    promise.set_value(read);
    return read;
}

template <class Read>
GameFolderListing::Reads GameFolderListing::Kept<Read>::reads() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return reads_;
}

namespace {

// One empty listing, made once, stands for every missing folder.
const std::shared_ptr<const FolderListing>& emptyListing() {
    static const auto empty = std::make_shared<const FolderListing>();
    return empty;
}

}  // namespace

std::shared_ptr<const FolderListing> GameFolderListing::lastFolder(const QString& folder) const {
    return folders_.last(folder);
}

std::shared_ptr<const ArchiveDirectory> GameFolderListing::lastArchive(
    const QString& archivePath) const {
    return archives_.last(archivePath);
}

std::shared_ptr<const FolderListing> GameFolderListing::readFolder(const QString& folder,
                                                                   const FileStamp& stamp) {
    // A missing folder is not listed; it is kept as the empty listing, replacing what was kept
    // before.
    if (!stamp.exists()) {
        folders_.keep(folder, stamp, emptyListing());
        return emptyListing();
    }
    return folders_.read(folder, stamp, [&folder] { return readFolderListing(folder); });
}

std::shared_ptr<const ArchiveDirectory> GameFolderListing::readArchive(const QString& archivePath,
                                                                       const FileStamp& stamp) {
    return archives_.read(archivePath, stamp,
                          [&archivePath] { return readArchiveDirectory(archivePath); });
}

std::shared_ptr<const PictureCheck> GameFolderListing::lastPicture(const QString& where) const {
    return pictures_.last(where);
}

std::shared_ptr<const PictureCheck> GameFolderListing::checkPicture(
    const QString& where, const FileStamp& stamp, const std::function<PictureCheck()>& check) {
    return pictures_.read(where, stamp, check);
}

GameFolderListing::Reads GameFolderListing::folderReads() const {
    return folders_.reads();
}

GameFolderListing::Reads GameFolderListing::archiveReads() const {
    return archives_.reads();
}

GameFolderListing::Reads GameFolderListing::pictureChecks() const {
    return pictures_.reads();
}

}  // namespace plinthor
