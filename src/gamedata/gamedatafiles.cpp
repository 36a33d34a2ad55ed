/*
 * Finds game files by path, ignoring letter case, among loose files under the game folder and
 * entries of the archives at its top level, and reads them. Folder listings are cached in folders_
 * as find and filesIn walk into them. Archives are opened on first need through opened and kept in
 * opened_. find records every place a path exists; read and openMap then take the loose file if
 * there is one, and otherwise the first archive that holds it, in the order of the top folder's
 * archive list. openMap hands a map to the compiled-map reader as a seekable source or as a
 * forward-only archive stream.
 */
#include "gamedata/gamedatafiles.h"

#include <zip.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

#include "files/regularfile.h"
#include "gamedata/gamepaths.h"

namespace plinthor {

namespace {

// Avoids doubling the slash when the folder already ends with one.
QString joined(const QString& folder, const QString& name) {
    return folder.endsWith(QLatin1Char('/')) ? folder + name : folder + QLatin1Char('/') + name;
}

// A loose map, read where asked.
class LooseMapBytes : public CompiledMapBytes {
  public:
    explicit LooseMapBytes(const QString& path) : file_(path) {}
    // Must succeed before size or read is called; the size is taken once here and not refreshed.
    bool open(std::string* error) {
        if (!openForReading(file_, error)) {
            return false;
        }
        size_ = file_.size();
        return true;
    }
    std::int64_t size() const override { return size_; }
    bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) override {
        if (!file_.seek(offset)) {
            *error = file_.errorString().toStdString();
            return false;
        }
        const qint64 got = file_.read(into, static_cast<qint64>(length));
        // A short read without an error means the file shrank after it was opened, so it is
        // reported as cut short.
        if (got != static_cast<qint64>(length)) {
            *error = got < 0 ? file_.errorString().toStdString()
                             : "the file ended early: it was cut short while it was read";
            return false;
        }
        return true;
    }

  private:
    QFile file_;
    std::int64_t size_ = 0;
};

// A map inside an archive. A deflated entry can only be read from its start onwards, so reads
// go forwards, passing over what lies between; a read further back starts the entry again.
class ArchivedMapBytes : public CompiledMapBytes {
  public:
    ArchivedMapBytes(zip_t* archive, zip_uint64_t index, std::int64_t size)
        : archive_(archive), index_(index), size_(size) {}
    std::int64_t size() const override { return size_; }
    bool read(std::int64_t offset, char* into, std::size_t length, std::string* error) override {
        // A read behind the current position can only be served by reopening the entry and reading
        // from byte 0 again. For example, after reading up to byte 40, a read at byte 10 reopens
        // the entry, while a read at byte 100 skips 60 bytes.
        if (!entry_ || offset < position_) {
            entry_.reset(zip_fopen_index(archive_, index_, 0));
            position_ = 0;
            if (!entry_) {
                *error = zip_strerror(archive_);
                return false;
            }
        }
        char passed[16 * 1024];
        // Skipped bytes are read into a scratch buffer 16 KiB at a time and thrown away.
        while (position_ < offset) {
            const auto step = static_cast<zip_uint64_t>(
                std::min<std::int64_t>(offset - position_, sizeof passed));
            if (!take(passed, step, error)) {
                return false;
            }
        }
        return take(into, length, error);
    }

  private:
    // Loops because zip_fread may return fewer bytes than asked. On any failure the entry is
    // closed, so the next read reopens it from the start.
    bool take(char* into, zip_uint64_t length, std::string* error) {
        zip_uint64_t done = 0;
        while (done < length) {
            const zip_int64_t got = zip_fread(entry_.get(), into + done, length - done);
            if (got < 0) {
                *error = zip_file_strerror(entry_.get());
                entry_.reset();
                return false;
            }
            // A zero return means the stream ended before the requested bytes arrived. This
            // happens when the entry holds fewer bytes than the size the archive stated.
            if (got == 0) {
                *error = "the archive's entry ends before its stated size";
                entry_.reset();
                return false;
            }
            done += static_cast<zip_uint64_t>(got);
        }
        position_ += static_cast<std::int64_t>(length);
        return true;
    }

    zip_t* archive_;
    zip_uint64_t index_;
    std::int64_t size_;
    ArchiveEntry entry_;
    std::int64_t position_ = 0;
};

// Whole mebibytes are shown as such, and anything else exactly: 4194304 gives "4 MiB" and 4194305
// gives "4194305 bytes".
std::string describeBytes(std::int64_t bytes) {
    constexpr std::int64_t kMiB = std::int64_t{1} << 20;
    return bytes % kMiB == 0 ? std::to_string(bytes / kMiB) + " MiB"
                             : std::to_string(bytes) + " bytes";
}

}  // namespace

std::unique_ptr<CompiledMapBytes> openLooseMap(const QString& path, std::string* error) {
    auto bytes = std::make_unique<LooseMapBytes>(path);
    if (!bytes->open(error)) {
        return nullptr;
    }
    return bytes;
}

// The root is made absolute and cleaned, so the paths built from it with joined are consistent
// keys for folders_.
GameDataFiles::GameDataFiles(const std::string& gameFolder, GameFolderListing& listing,
                             const std::vector<std::string>& stockPatterns)
    : root_(QDir::cleanPath(QDir(QString::fromStdString(gameFolder)).absolutePath())),
      listing_(listing) {
    top_ = folder(root_);
    std::vector<QRegularExpression> stock;
    for (const std::string& pattern : stockPatterns) {
        // Each stock pattern is a shell-style wildcard, matched against an archive's file name
        // without regard to case.
        stock.emplace_back(
            QRegularExpression::wildcardToRegularExpression(QString::fromStdString(pattern)),
            QRegularExpression::CaseInsensitiveOption);
    }
    // Only archives listed at the top of the game folder are taken, in the listing's order. That
    // order decides which archive wins in find and read.
    for (const QString& name : top_->archives) {
        ArchiveFile archive;
        archive.fileName = name.toStdString();
        archive.path = joined(root_, name);
        archive.stock = std::any_of(stock.begin(), stock.end(), [&](const QRegularExpression& re) {
            return re.match(name).hasMatch();
        });
        archive.directory = listing_.readArchive(archive.path, stampOf(archive.path));
        archives_.push_back(std::move(archive));
    }
}

std::shared_ptr<const FolderListing> GameDataFiles::folder(const QString& path) {
    // operator[] adds an empty slot on first use, which is then filled. A listing is read at most
    // once per path, unless the read returned null.
    auto& kept = folders_[path];
    if (!kept) {
        kept = listing_.readFolder(path, stampOf(path));
    }
    return kept;
}

void GameDataFiles::markReleasesOf(const std::string& mapPath) {
    for (ArchiveFile& archive : archives_) {
        // Marks non-stock archives that are readable and hold mapPath; each call replaces the
        // previous marks on every archive.
        archive.release = !archive.stock && archive.directory->readable &&
                          archive.directory->locate(mapPath).has_value();
    }
}

GameDataFiles::Found GameDataFiles::find(const std::string& path) {
    Found found;
    const QStringList parts = QString::fromStdString(path).split(QLatin1Char('/'));
    QString at = root_;
    QString spelled;
    std::shared_ptr<const FolderListing> listing = top_;
    // Each step matches one part against the current listing. Intermediate parts must be folders
    // and the last part a file. The walk stops at the first part with no match, so looseFile is
    // set only when the whole path exists.
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const bool last = i + 1 == parts.size();
        const std::optional<QString> part = listing->locate(
            parts[i], last ? FolderListing::Kind::File : FolderListing::Kind::Folder);
        if (!part) {
            break;
        }
        at = joined(at, *part);
        spelled += (spelled.isEmpty() ? QString() : QStringLiteral("/")) + *part;
        if (last) {
            found.looseFile = at;
        } else {
            listing = folder(at);
        }
    }
    // Every readable archive that holds the path is recorded, even when a loose file exists, so
    // callers can see all the copies.
    for (std::size_t i = 0; i < archives_.size(); ++i) {
        if (!archives_[i].directory->readable) {
            continue;
        }
        if (std::optional<std::string> entry = archives_[i].directory->locate(path)) {
            found.inArchives.emplace_back(i, std::move(*entry));
        }
    }
    // Reports the path as spelled on disk: the loose file's spelling first, then the first
    // archive's, and otherwise the path as asked.
    found.path = found.looseFile            ? spelled.toStdString()
                 : found.inArchives.empty() ? path
                                            : found.inArchives.front().second;
    return found;
}

std::vector<std::string> GameDataFiles::filesIn(const std::string& folderName,
                                                const std::string& extension) {
    // emplace keeps the first entry for a folded name. Loose files are added before archives, so a
    // loose spelling wins, and archives win in their list order. The result comes out sorted by
    // the folded name.
    std::map<std::string, std::string> files;  // in any letter case, to the first spelling
    const std::string foldedExtension = lowerCaseAscii(extension);
    const auto endsWithExtension = [&](const std::string& folded) {
        // The strictly greater length stops a name that is only the extension from counting.
        return folded.size() > foldedExtension.size() &&
               folded.compare(folded.size() - foldedExtension.size(), foldedExtension.size(),
                              foldedExtension) == 0;
    };
    if (const std::optional<QString> spelled =
            top_->locate(QString::fromStdString(folderName), FolderListing::Kind::Folder)) {
        const std::shared_ptr<const FolderListing> listing = folder(joined(root_, *spelled));
        for (auto it = listing->exact.cbegin(); it != listing->exact.cend(); ++it) {
            if (it.value() != FolderListing::Kind::File) {
                continue;
            }
            const std::string name = folderName + "/" + it.key().toStdString();
            const std::string folded = lowerCaseAscii(name);
            if (endsWithExtension(folded)) {
                files.emplace(folded, name);
            }
        }
    }
    const std::string prefix = lowerCaseAscii(folderName) + "/";
    for (const ArchiveFile& archive : archives_) {
        if (!archive.directory->readable) {
            continue;
        }
        for (const auto& [folded, spelled] : archive.directory->entries) {
            // Takes only direct children of the folder: the name must have the prefix and no
            // further slash after it.
            if (folded.compare(0, prefix.size(), prefix) == 0 &&
                folded.find('/', prefix.size()) == std::string::npos && endsWithExtension(folded)) {
                files.emplace(folded, spelled);
            }
        }
    }
    std::vector<std::string> paths;
    paths.reserve(files.size());
    for (auto& [folded, spelled] : files) {
        paths.push_back(std::move(spelled));
    }
    return paths;
}

zip_t* GameDataFiles::opened(std::size_t archive, std::string* error) {
    // A failed open leaves the slot empty, so the next call tries to open the archive again.
    Archive& kept = opened_[archive];
    if (!kept) {
        kept = openArchive(archives_[archive].path, error);
    }
    return kept.get();
}

std::optional<std::string> GameDataFiles::read(const Found& found, std::int64_t maxBytes,
                                               std::string* error) {
    if (found.looseFile) {
        QFile file(*found.looseFile);
        if (!openForReading(file, error)) {
            return std::nullopt;
        }
        // The size is checked before reading, so an oversized file is refused without reading it.
        if (file.size() > maxBytes) {
            *error = "it is larger than " + describeBytes(maxBytes);
            return std::nullopt;
        }
        // Reads one byte past the limit, so a file that grew after the size check is still caught
        // by the test below.
        const QByteArray bytes = file.read(maxBytes + 1);
        if (file.error() != QFileDevice::NoError) {
            *error = file.errorString().toStdString();
            return std::nullopt;
        }
        if (bytes.size() > maxBytes) {
            *error = "it is larger than " + describeBytes(maxBytes);
            return std::nullopt;
        }
        return bytes.toStdString();
    }
    if (found.inArchives.empty()) {
        *error = "it is not there";
        return std::nullopt;
    }
    const auto& [index, entryName] = found.inArchives.front();
    zip_t* const archive = opened(index, error);
    if (archive == nullptr) {
        return std::nullopt;
    }
    const zip_int64_t entryIndex = zip_name_locate(archive, entryName.c_str(), 0);
    if (entryIndex < 0) {
        *error = zip_strerror(archive);
        return std::nullopt;
    }
    std::string bytes;
    // The callback sizes the string to the size the entry reports and hands back its buffer for
    // the bytes to be written into.
    switch (readArchiveEntry(
        archive, static_cast<zip_uint64_t>(entryIndex), maxBytes,
        [&bytes](std::size_t size) {
            bytes.resize(size);
            return bytes.data();
        },
        error)) {
        case EntryRead::Read:
            break;
        case EntryRead::TooLarge:
            *error = "it is larger than " + describeBytes(maxBytes);
            return std::nullopt;
        case EntryRead::Unreadable:
            return std::nullopt;
    }
    return bytes;
}

std::unique_ptr<CompiledMapBytes> GameDataFiles::openMap(const Found& found, std::string* error) {
    if (found.looseFile) {
        return openLooseMap(*found.looseFile, error);
    }
    if (found.inArchives.empty()) {
        *error = "it is not there";
        return nullptr;
    }
    const auto& [index, entryName] = found.inArchives.front();
    zip_t* const archive = opened(index, error);
    if (archive == nullptr) {
        return nullptr;
    }
    const zip_int64_t entryIndex = zip_name_locate(archive, entryName.c_str(), 0);
    if (entryIndex < 0) {
        *error = zip_strerror(archive);
        return nullptr;
    }
    // A negative size means the archive's size could not be had. When it is not negative, the
    // archived source trusts this stated size, and take reports any shortfall while reading.
    const std::int64_t size =
        statedEntrySize(archive, static_cast<zip_uint64_t>(entryIndex), error);
    if (size < 0) {
        return nullptr;
    }
    return std::make_unique<ArchivedMapBytes>(archive, static_cast<zip_uint64_t>(entryIndex), size);
}

}  // namespace plinthor
