#include "gamedata/mapshotpicture.h"

#include "gamedata/gamefolderlisting.h"
#include "gamedata/picturememory.h"
#include "gamedata/tgapicture.h"
#include "gamedata/ziparchive.h"

#include <zip.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
#include <cctype>
#include <memory>
#include <optional>
#include <vector>

#include "files/regularfile.h"

namespace plinthor {

namespace {

// The parts of a relative mapshot path, or nothing when the path names no file inside the game
// data folder: absolute, with a drive, climbing out with "..", or naming a folder.
std::optional<QStringList> pathParts(const std::string& mapshotPath) {
    QString path = QString::fromStdString(mapshotPath);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const bool hasDrive = path.size() >= 2 && path[0].isLetter() && path[1] == QLatin1Char(':');
    if (path.startsWith(QLatin1Char('/')) || hasDrive || path.endsWith(QLatin1Char('/'))) {
        return std::nullopt;
    }
    QStringList parts;
    for (const QString& part : path.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
        if (part == QLatin1String("..")) {
            return std::nullopt;
        }
        if (part != QLatin1String(".")) {
            parts.append(part);
        }
    }
    if (parts.isEmpty()) {
        return std::nullopt;
    }
    return parts;
}

QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

std::string describeBytes(std::int64_t bytes) {
    constexpr std::int64_t kMiB = std::int64_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

// The bytes of the archive entry, or why they could not be had.
std::optional<QByteArray> readEntry(const MapshotSource& source, std::int64_t maxBytes,
                                    std::string* reason) {
    const Archive archive = openArchive(QString::fromStdString(source.file), reason);
    if (!archive) {
        return std::nullopt;
    }
    const zip_int64_t index = zip_name_locate(archive.get(), source.entry.c_str(), 0);
    if (index < 0) {
        *reason = "The archive no longer holds " + source.entry;
        return std::nullopt;
    }
    QByteArray bytes;
    switch (readArchiveEntry(
        archive.get(), static_cast<zip_uint64_t>(index), maxBytes,
        [&bytes](std::size_t size) {
            bytes.resize(static_cast<qsizetype>(size));
            preferHugePages(bytes.data(), size);
            return bytes.data();
        },
        reason)) {
        case EntryRead::Read:
            break;
        case EntryRead::TooLarge:
            *reason = "The picture is larger than " + describeBytes(maxBytes);
            return std::nullopt;
        case EntryRead::Unreadable:
            if (!reason->empty()) {
                (*reason)[0] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>((*reason)[0])));
            }
            return std::nullopt;
    }
    return bytes;
}

bool isTgaName(const std::string& name) {
    return QFileInfo(QString::fromStdString(name))
               .suffix()
               .compare(QLatin1String("tga"), Qt::CaseInsensitive) == 0;
}

// The bytes of a loose picture, or why they could not be had.
std::optional<QByteArray> readLooseFile(const std::string& path, std::int64_t maxBytes,
                                        std::string* reason) {
    QFile file(QString::fromStdString(path));
    if (!openForReading(file, reason)) {
        return std::nullopt;
    }
    const qint64 size = file.size();
    if (size > maxBytes) {
        *reason = "The picture is larger than " + describeBytes(maxBytes);
        return std::nullopt;
    }
    // A buffer of the file's size and one byte more, to see it grew: one of the limit's size, or
    // one QIODevice::read() leaves room to grow in, is fresh memory from the system on every
    // read, and faulting in its pages took longer than decoding the picture. A file that grew
    // since is read on up to the limit.
    QByteArray bytes(size + 1, Qt::Uninitialized);
    preferHugePages(bytes.data(), static_cast<std::size_t>(bytes.size()));
    const qint64 got = file.read(bytes.data(), bytes.size());
    bytes.resize(std::max<qint64>(got, 0));
    if (got > size) {
        bytes += file.read(maxBytes + 1 - bytes.size());
    }
    if (got < 0 || file.error() != QFileDevice::NoError) {
        *reason = file.errorString().toStdString();
        return std::nullopt;
    }
    if (bytes.size() > maxBytes) {
        *reason = "The picture is larger than " + describeBytes(maxBytes);
        return std::nullopt;
    }
    return bytes;
}

// The picture's pixels through Qt's image plugins (PNG and JPEG), or why they could not be had.
// The format comes from the name's suffix, as the game tells them apart.
QImage decodeWithQt(const QByteArray& bytes, const std::string& name, std::string* reason) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = QFileInfo(QString::fromStdString(name)).suffix().toLower().toLatin1();
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    if (size.isValid() && std::int64_t{size.width()} * size.height() > kMaxMapshotPixels) {
        *reason = "The picture is " + std::to_string(size.width()) + "x" +
                  std::to_string(size.height()) + " pixels, more than the " +
                  std::to_string(kMaxMapshotPixels) + " this program reads";
        return {};
    }
    QImage image = reader.read();
    if (image.isNull()) {
        *reason = reader.errorString().toStdString();
    }
    return image;
}

QImage decodePicture(const QByteArray& bytes, const std::string& name, std::string* reason) {
    return isTgaName(name) ? decodeTga(bytes, reason) : decodeWithQt(bytes, name, reason);
}

}  // namespace

std::string MapshotSource::where() const {
    return inArchive() ? file + ":" + entry : file;
}

namespace {

// Where the search finds the folders' listings and the archives' directories: read as needed, or
// only those kept. Null when the one asked for is not at hand.
struct Listings {
    std::function<std::shared_ptr<const FolderListing>(const QString& folder)> folder;
    std::function<std::shared_ptr<const ArchiveDirectory>(const QString& archivePath)> archive;
};

// The loose file the parts name under the folder, each part as the folder spells it; empty when
// there is none, nothing when a listing on the way is not at hand.
std::optional<QString> findLooseFile(const QString& folder, const FolderListing& top,
                                     const QStringList& parts, const Listings& listings) {
    QString path = folder;
    std::shared_ptr<const FolderListing> below;
    const FolderListing* listing = &top;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        if (i > 0) {
            below = listings.folder(path);
            if (!below) {
                return std::nullopt;
            }
            listing = below.get();
        }
        const bool last = i + 1 == parts.size();
        const std::optional<QString> spelled = listing->locate(
            parts[i], last ? FolderListing::Kind::File : FolderListing::Kind::Folder);
        if (!spelled) {
            return QString();
        }
        path = joined(path, *spelled);
    }
    return path;
}

// The search as the game makes it; nothing when a listing or an archive's directory it had to
// look in was not at hand.
std::optional<MapshotSearch> searchFolder(const std::string& gameFolder,
                                          const std::string& mapshotPath,
                                          const Listings& listings) {
    MapshotSearch search;
    if (gameFolder.empty() || mapshotPath.empty()) {
        return search;
    }
    search.outcome = MapshotOutcome::Missing;
    const std::optional<QStringList> parts = pathParts(mapshotPath);
    if (!parts) {
        return search;
    }
    const QString folder = QDir::cleanPath(QDir(QString::fromStdString(gameFolder)).absolutePath());
    const std::shared_ptr<const FolderListing> top = listings.folder(folder);
    if (!top) {
        return std::nullopt;
    }
    const std::optional<QString> loose = findLooseFile(folder, *top, *parts, listings);
    if (!loose) {
        return std::nullopt;
    }
    if (!loose->isEmpty()) {
        search.outcome = MapshotOutcome::Found;
        search.source.file = loose->toStdString();
        return search;
    }
    const std::string entryName = parts->join(QLatin1Char('/')).toStdString();
    for (const QString& archiveName : top->archives) {
        const QString archivePath = joined(folder, archiveName);
        const std::shared_ptr<const ArchiveDirectory> directory = listings.archive(archivePath);
        if (!directory) {
            return std::nullopt;
        }
        // An archive that can not be read is left out, as the game leaves it out, but named.
        if (!directory->readable) {
            search.unreadableArchives.push_back(archiveName.toStdString());
            continue;
        }
        if (std::optional<std::string> spelled = directory->locate(entryName)) {
            search.outcome = MapshotOutcome::Found;
            search.source.file = archivePath.toStdString();
            search.source.entry = std::move(*spelled);
            return search;
        }
    }
    return search;
}

}  // namespace

std::string mapFilePath(const std::string& mapName) {
    return "maps/" + mapName + ".bsp";
}

MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath) {
    GameFolderListing listing;
    return findMapshot(gameFolder, mapshotPath, listing);
}

MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath,
                          GameFolderListing& listing) {
    return *searchFolder(
        gameFolder, mapshotPath,
        {[&](const QString& folder) { return listing.readFolder(folder, stampOf(folder)); },
         [&](const QString& archivePath) {
             return listing.readArchive(archivePath, stampOf(archivePath));
         }});
}

std::optional<MapshotSearch> findMapshotInMemory(const std::string& gameFolder,
                                                 const std::string& mapshotPath,
                                                 const GameFolderListing& listing) {
    return searchFolder(
        gameFolder, mapshotPath,
        {[&](const QString& folder) {
             std::shared_ptr<const FolderListing> last = listing.lastFolder(folder);
             // Such a folder is looked in by a stat of each name, which must wait for a worker.
             return last && last->unlisted.isEmpty() ? last : nullptr;
         },
         [&](const QString& archivePath) { return listing.lastArchive(archivePath); }});
}

MapshotPicture readMapshot(const MapshotSearch& search, std::int64_t maxEntryBytes) {
    MapshotPicture picture;
    picture.outcome = search.outcome;
    picture.source = search.source;
    picture.unreadableArchives = search.unreadableArchives;
    if (search.outcome != MapshotOutcome::Found) {
        return picture;
    }
    const std::optional<QByteArray> bytes =
        search.source.inArchive()
            ? readEntry(search.source, maxEntryBytes, &picture.reason)
            : readLooseFile(search.source.file, maxEntryBytes, &picture.reason);
    if (bytes) {
        const std::string& name =
            search.source.inArchive() ? search.source.entry : search.source.file;
        picture.image = decodePicture(*bytes, name, &picture.reason);
    }
    if (picture.image.isNull()) {
        picture.outcome = MapshotOutcome::Unreadable;
    }
    return picture;
}

namespace {

QString pictureKey(const MapshotSearch& search) {
    return QString::fromStdString(search.source.where());
}

}  // namespace

std::shared_ptr<const PictureCheck> checkMapshot(const MapshotSearch& search,
                                                 GameFolderListing& listing,
                                                 std::int64_t maxEntryBytes) {
    if (search.outcome != MapshotOutcome::Found) {
        return nullptr;
    }
    return listing.checkPicture(
        pictureKey(search), stampOf(QString::fromStdString(search.source.file)), [&] {
            const MapshotPicture picture = readMapshot(search, maxEntryBytes);
            return PictureCheck{picture.outcome == MapshotOutcome::Found, picture.reason};
        });
}

std::shared_ptr<const PictureCheck> lastMapshotCheck(const MapshotSearch& search,
                                                     const GameFolderListing& listing) {
    if (search.outcome != MapshotOutcome::Found) {
        return nullptr;
    }
    return listing.lastPicture(pictureKey(search));
}

void settleTimeZoneForArchives() {
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
}

std::optional<MapshotSearch> findMapshotWithoutLooking(const std::string& gameFolder,
                                                       const std::string& mapshotPath) {
    // Nothing is at hand, so the search answers only what the paths tell.
    return searchFolder(gameFolder, mapshotPath,
                        {[](const QString&) { return std::shared_ptr<const FolderListing>(); },
                         [](const QString&) { return std::shared_ptr<const ArchiveDirectory>(); }});
}

}  // namespace plinthor
