#include "mapshot/mapshotpicture.h"

#include "mapshot/archivedirectories.h"
#include "mapshot/picturememory.h"
#include "mapshot/tgapicture.h"

#include <zip.h>

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QStringList>

#include <algorithm>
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

// The file the parts name under the folder. Where a part's exact name is absent, a name that
// differs only in case stands in for it, as the game (a Windows program) would open it.
std::optional<QString> findLooseFile(const QString& folder, const QStringList& parts) {
    QString path = folder;
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const QString exact = joined(path, parts[i]);
        const QFileInfo info(exact);
        if (last ? info.isFile() : info.isDir()) {
            path = exact;
            continue;
        }
        const QDir::Filters kind = last ? QDir::Files : QDir::Dirs;
        const QStringList names =
            QDir(path).entryList(kind | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
        const auto match = std::find_if(names.begin(), names.end(), [&](const QString& name) {
            return name.compare(parts[i], Qt::CaseInsensitive) == 0;
        });
        if (match == names.end()) {
            return std::nullopt;
        }
        path = joined(path, *match);
    }
    // Only a file is a picture: a named pipe or a device would be found, then never read.
    return namesRegularFile(pathBytes(path)) ? std::optional(path) : std::nullopt;
}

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
    return foldedA != foldedB ? foldedA < foldedB : a < b;
}

// The .pk3 archives directly in the folder, the one the game prefers (alphabetically last) first.
std::vector<QString> archivesByPreference(const QString& folder) {
    std::vector<std::pair<QByteArray, QString>> archives;
    const QFileInfoList files =
        QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::NoSort);
    for (const QFileInfo& file : files) {
        if (file.suffix().compare(QLatin1String("pk3"), Qt::CaseInsensitive) == 0) {
            archives.emplace_back(file.fileName().toUtf8(), file.absoluteFilePath());
        }
    }
    std::sort(archives.begin(), archives.end(),
              [](const auto& a, const auto& b) { return archiveNameBefore(b.first, a.first); });
    std::vector<QString> paths;
    paths.reserve(archives.size());
    for (auto& archive : archives) {
        paths.push_back(std::move(archive.second));
    }
    return paths;
}

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct EntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchiveEntry = std::unique_ptr<zip_file_t, EntryCloser>;

// Opens an archive read-only, never blocking on what is not a file; when it can not, says why.
Archive openArchive(const QString& path, std::string* reason) {
    OpenedForReading opened = openRegularFileForReading(pathBytes(path));
    if (opened.descriptor < 0) {
        if (reason != nullptr) {
            *reason = std::move(opened.error);
        }
        return nullptr;
    }
    int code = ZIP_ER_OK;
    Archive archive(zip_fdopen(opened.descriptor, 0, &code));
    if (!archive) {
        closeDescriptor(opened.descriptor);
    }
    if (!archive && reason != nullptr) {
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        *reason = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    return archive;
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
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive.get(), static_cast<zip_uint64_t>(index), 0, &stat) != 0 ||
        (stat.valid & ZIP_STAT_SIZE) == 0) {
        *reason = zip_strerror(archive.get());
        return std::nullopt;
    }
    if (stat.size > static_cast<zip_uint64_t>(maxBytes)) {
        *reason = "The picture is larger than " + describeBytes(maxBytes);
        return std::nullopt;
    }
    const ArchiveEntry entry(zip_fopen_index(archive.get(), static_cast<zip_uint64_t>(index), 0));
    if (!entry) {
        *reason = zip_strerror(archive.get());
        return std::nullopt;
    }
    QByteArray bytes(static_cast<qsizetype>(stat.size), Qt::Uninitialized);
    preferHugePages(bytes.data(), static_cast<std::size_t>(bytes.size()));
    zip_uint64_t done = 0;
    while (done < stat.size) {
        const zip_int64_t got = zip_fread(entry.get(), bytes.data() + done, stat.size - done);
        if (got < 0) {
            *reason = zip_file_strerror(entry.get());
            return std::nullopt;
        }
        if (got == 0) {
            *reason = "The entry ends before its stated size";
            return std::nullopt;
        }
        done += static_cast<zip_uint64_t>(got);
    }
    // libzip checks the entry's checksum once it reaches the end, so read up to it.
    char beyond = 0;
    const zip_int64_t more = zip_fread(entry.get(), &beyond, 1);
    if (more > 0) {
        *reason = "The entry unpacks to more than its stated size of " +
                  describeBytes(static_cast<std::int64_t>(stat.size));
        return std::nullopt;
    }
    if (more < 0) {
        *reason = zip_file_strerror(entry.get());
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

// What one archive says of the entry: whether it could be read and, when it holds the entry, the
// entry's name as spelled there. Nothing when its directory is not at hand.
struct ArchiveAnswer {
    bool readable = false;
    std::optional<std::string> spelled;
};
using ArchiveLocator = std::function<std::optional<ArchiveAnswer>(const QString& archivePath,
                                                                  const QByteArray& entry)>;

// The search as the game makes it; nothing when an archive it had to look in was not at hand.
std::optional<MapshotSearch> searchFolder(const std::string& gameFolder,
                                          const std::string& mapshotPath,
                                          const ArchiveLocator& locate) {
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
    if (const std::optional<QString> loose = findLooseFile(folder, *parts)) {
        search.outcome = MapshotOutcome::Found;
        search.source.file = loose->toStdString();
        return search;
    }
    const QByteArray entryName = parts->join(QLatin1Char('/')).toUtf8();
    for (const QString& archivePath : archivesByPreference(folder)) {
        const std::optional<ArchiveAnswer> answer = locate(archivePath, entryName);
        if (!answer) {
            return std::nullopt;
        }
        // An archive that can not be read is left out, as the game leaves it out, but named.
        if (!answer->readable) {
            search.unreadableArchives.push_back(QFileInfo(archivePath).fileName().toStdString());
            continue;
        }
        if (!answer->spelled) {
            continue;
        }
        search.outcome = MapshotOutcome::Found;
        search.source.file = archivePath.toStdString();
        search.source.entry = *answer->spelled;
        return search;
    }
    return search;
}

std::optional<ArchiveAnswer> answerFrom(const std::shared_ptr<const ArchiveDirectory>& directory,
                                        const QByteArray& entry) {
    if (!directory) {
        return std::nullopt;
    }
    return ArchiveAnswer{directory->readable, directory->locate(entry.toStdString())};
}

}  // namespace

MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath) {
    return *searchFolder(
        gameFolder, mapshotPath,
        [](const QString& archivePath,
           const QByteArray& entryName) -> std::optional<ArchiveAnswer> {
            const Archive archive = openArchive(archivePath, nullptr);
            if (!archive) {
                return ArchiveAnswer{};
            }
            const zip_int64_t index =
                zip_name_locate(archive.get(), entryName.constData(), ZIP_FL_NOCASE);
            if (index < 0) {
                return ArchiveAnswer{true, std::nullopt};
            }
            const char* spelled = zip_get_name(archive.get(), static_cast<zip_uint64_t>(index), 0);
            return ArchiveAnswer{
                true, spelled != nullptr ? std::string(spelled) : entryName.toStdString()};
        });
}

MapshotSearch findMapshot(const std::string& gameFolder, const std::string& mapshotPath,
                          ArchiveDirectories& directories) {
    return *searchFolder(
        gameFolder, mapshotPath, [&](const QString& archivePath, const QByteArray& entryName) {
            return answerFrom(directories.read(archivePath, stampOf(archivePath)), entryName);
        });
}

std::optional<MapshotSearch> findMapshotInMemory(const std::string& gameFolder,
                                                 const std::string& mapshotPath,
                                                 const ArchiveDirectories& directories) {
    return searchFolder(
        gameFolder, mapshotPath, [&](const QString& archivePath, const QByteArray& entryName) {
            return answerFrom(directories.cached(archivePath, stampOf(archivePath)), entryName);
        });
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

void settleTimeZoneForArchives() {
    if (!qEnvironmentVariableIsSet("TZ")) {
        qputenv("TZ", ":/etc/localtime");
    }
}

// What searchFolder answers before it looks in the folder.
std::optional<MapshotSearch> findMapshotWithoutLooking(const std::string& gameFolder,
                                                       const std::string& mapshotPath) {
    MapshotSearch search;
    if (gameFolder.empty() || mapshotPath.empty()) {
        return search;
    }
    search.outcome = MapshotOutcome::Missing;
    if (!pathParts(mapshotPath)) {
        return search;
    }
    return std::nullopt;
}

}  // namespace plinthor
