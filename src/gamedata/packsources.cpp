/*
 * Maps each entry of a release plan to where its bytes live, and gives one way to read all three
 * kinds. sourceOf picks the kind from the request. PackSources::factsOf gives a source's size and
 * time before packing, and open() then returns a SourceStream that reads it from the start.
 * Archives are opened once for each path and kept in archives_ for every later look, so the zip_t
 * handles, and the text a Text source points to, must outlive the streams made from them.
 */
#include "gamedata/packsources.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstring>

#include "files/regularfile.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/gamepaths.h"

namespace plinthor {

namespace {

// QDir::cleanPath folds doubled slashes and "." and ".." parts of the joined path.
QString under(const std::string& folder, const std::string& path) {
    return QDir::cleanPath(QString::fromStdString(folder) + QLatin1Char('/') +
                           QString::fromStdString(path));
}

class LooseStream : public SourceStream {
  public:
    explicit LooseStream(const QString& path) : file_(path) {}
    // read() is only meaningful after open() succeeded, which PackSources::open checks before
    // handing the stream out.
    bool open(std::string* error) { return openForReading(file_, error); }
    std::int64_t read(char* into, std::size_t length, std::string* error) override {
        const qint64 got = file_.read(into, static_cast<qint64>(length));
        if (got < 0) {
            *error = file_.errorString().toStdString();
        }
        return got;
    }

  private:
    QFile file_;
};

class ArchivedStream : public SourceStream {
  public:
    bool open(zip_t* archive, zip_uint64_t index, std::string* error) {
        return stream_.open(archive, index, error);
    }
    std::int64_t read(char* into, std::size_t length, std::string* error) override {
        return stream_.read(into, length, error);
    }

  private:
    ArchiveEntryStream stream_;
};

class TextStream : public SourceStream {
  public:
    explicit TextStream(const std::string& text) : text_(text) {}
    std::int64_t read(char* into, std::size_t length, std::string*) override {
        // Copies from where the last read stopped; once done_ reaches the end, count is 0, which
        // tells the reader the text is over.
        const std::size_t count = std::min(length, text_.size() - done_);
        std::memcpy(into, text_.data() + done_, count);
        done_ += count;
        return static_cast<std::int64_t>(count);
    }

  private:
    // A reference, so the text must outlive the stream; sourceOf points it at the request's map
    // information.
    const std::string& text_;
    std::size_t done_ = 0;
};

}  // namespace

PackSource sourceOf(const PackEntry& entry, const PackRequest& request) {
    const MapNeedsRequest& needs = request.needs;
    const std::string key = lowerCaseAscii(entry.path);
    PackSource source;
    // The map's own file is read from needs.mapFile, wherever that lies, rather than from the game
    // folder. Names are compared in lower case, so "Maps/Town.BSP" matches the map Town.
    if (!needs.mapFile.empty() && key == lowerCaseAscii("maps/" + needs.mapName + ".bsp")) {
        source.file = QString::fromStdString(needs.mapFile);
    } else if (request.mapInformation && key == lowerCaseAscii("maps/" + needs.mapName + ".mni")) {
        source.kind = PackSource::Kind::Text;
        source.text = &*request.mapInformation;
    } else if (entry.foundIn.empty()) {
        source.file = under(needs.gameFolder, entry.path);
    } else {
        source.kind = PackSource::Kind::Archived;
        source.file = under(needs.gameFolder, entry.foundIn);
        source.entry = entry.path;
    }
    return source;
}

zip_t* PackSources::archive(const QString& path, std::string* error) {
    // A failed open leaves a null handle in the map, so the next call tries again; a good one is
    // reused for every entry of that archive.
    Archive& kept = archives_[path];
    if (!kept) {
        kept = openArchive(path, error);
    }
    return kept.get();
}

zip_int64_t PackSources::indexOf(zip_t* archive, const PackSource& source, std::string* error) {
    // Looked up by name again, since the archive may have changed after the plan was made.
    const zip_int64_t index = zip_name_locate(archive, source.entry.c_str(), 0);
    if (index < 0) {
        *error = "the archive no longer holds it";
    }
    return index;
}

PackSources::Facts PackSources::factsOf(const PackSource& source) {
    Facts facts;
    switch (source.kind) {
        case PackSource::Kind::Text:
            facts.size = static_cast<std::int64_t>(source.text->size());
            break;
        case PackSource::Kind::Loose: {
            // Opened as it will be read, so what can not be read is told now.
            QFile file(source.file);
            if (openForReading(file, &facts.error)) {
                facts.size = file.size();
                facts.modified = stampOf(source.file).modified;
            }
            break;
        }
        case PackSource::Kind::Archived: {
            zip_t* const opened = archive(source.file, &facts.error);
            if (opened == nullptr) {
                break;
            }
            const zip_int64_t index = indexOf(opened, source, &facts.error);
            if (index >= 0) {
                facts.size =
                    statedEntrySize(opened, static_cast<zip_uint64_t>(index), &facts.error);
                // An archived entry takes its archive's modification time.
                facts.modified = stampOf(source.file).modified;
            }
            break;
        }
    }
    return facts;
}

std::unique_ptr<SourceStream> PackSources::open(const PackSource& source, std::string* error) {
    switch (source.kind) {
        case PackSource::Kind::Text:
            return std::make_unique<TextStream>(*source.text);
        case PackSource::Kind::Loose: {
            auto stream = std::make_unique<LooseStream>(source.file);
            if (!stream->open(error)) {
                return nullptr;
            }
            return stream;
        }
        case PackSource::Kind::Archived: {
            zip_t* const opened = archive(source.file, error);
            if (opened == nullptr) {
                return nullptr;
            }
            const zip_int64_t index = indexOf(opened, source, error);
            auto stream = std::make_unique<ArchivedStream>();
            // A negative index has already had *error set by indexOf.
            if (index < 0 || !stream->open(opened, static_cast<zip_uint64_t>(index), error)) {
                return nullptr;
            }
            return stream;
        }
    }
    return nullptr;
}

}  // namespace plinthor
