#pragma once

// Where each file of a map's release archive is read from, and its bytes streamed from there a
// piece at a time: a loose file, an archive's entry, or text given in memory.

#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "gamedata/releasepack.h"
#include "gamedata/ziparchive.h"

namespace plinthor {

struct PackSource {
    enum class Kind : unsigned char { Loose, Archived, Text };
    Kind kind = Kind::Loose;
    QString file;                       // the loose file, or the archive
    std::string entry;                  // the archive's entry
    const std::string* text = nullptr;  // for Text
};

// Where a packed entry of the plan made from the request is read from.
PackSource sourceOf(const PackEntry& entry, const PackRequest& request);

// One source's bytes, from its start.
class SourceStream {
  public:
    virtual ~SourceStream() = default;
    // Up to length bytes; 0 at the end; -1 with why in *error.
    virtual std::int64_t read(char* into, std::size_t length, std::string* error) = 0;
};

class PackSources {
  public:
    struct Facts {
        std::int64_t size = -1;     // -1 when it can not be had, with why in error
        std::int64_t modified = 0;  // nanoseconds since the epoch; an entry's is its archive's
        std::string error;
    };
    Facts factsOf(const PackSource& source);
    // The source from its start, or null with why in *error.
    std::unique_ptr<SourceStream> open(const PackSource& source, std::string* error);

  private:
    zip_t* archive(const QString& path, std::string* error);
    zip_int64_t indexOf(zip_t* archive, const PackSource& source, std::string* error);

    std::map<QString, Archive> archives_;  // opened once each
};

}  // namespace plinthor
