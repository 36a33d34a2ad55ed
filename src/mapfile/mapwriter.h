#pragma once

#include <string>
#include <string_view>

#include "mapfile/mapinfo.h"

class QIODevice;

namespace plinthor {

struct WriteResult {
    bool ok = false;
    std::string error;  // the system's reason when !ok
};

// The bytes of the map file: its text in the game's code page. Fails, naming the character, when
// a value holds one the code page lacks.
struct EncodedFile {
    std::string bytes;
    std::string error;  // empty when the text could be encoded
};
EncodedFile encodeMapFile(const MapInfo& info);

// Writes every byte to the device, opening it for writing first when it is not open. Fails when
// it can not be opened or takes fewer bytes than given, saying how many got through.
WriteResult writeBytes(QIODevice& device, std::string_view bytes);

// Where an atomic save goes: a device to write into, then the step that puts the written bytes in
// place of the old file, or the one that drops them. QSaveFile in the program; tests fail any
// step on purpose.
class AtomicTarget {
  public:
    virtual ~AtomicTarget() = default;
    virtual QIODevice& device() = 0;
    virtual bool commit() = 0;  // false, with commitError() saying why, when it failed
    virtual std::string commitError() const = 0;
    virtual void cancel() = 0;
};

// Opens the target's device, writes every byte and commits; on any failure cancels, so the old
// file stays as it was, and says why.
WriteResult writeThrough(AtomicTarget& target, std::string_view bytes);

// Replaces the file at path atomically: either the whole new content is there, or the old file
// is untouched and no temporary file is left. Where no temporary file can be made beside an
// existing file the user may write, the file itself is rewritten in place. A symbolic link to a
// file is written through and kept; a path naming anything but a file is refused untouched.
WriteResult writeFileAtomically(const std::string& path, std::string_view bytes);

// Encodes the file text and writes it.
WriteResult writeMapFile(const std::string& path, const MapInfo& info);

}  // namespace plinthor
