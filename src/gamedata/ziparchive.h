#pragma once

// A .pk3 archive opened read-only through the one rule for paths, so that nothing blocks on a
// named pipe or a device that takes an archive's name; and its entries read, whole or streamed.

#include <zip.h>

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace plinthor {

struct ArchiveCloser {
    void operator()(zip_t* archive) const { zip_discard(archive); }
};
using Archive = std::unique_ptr<zip_t, ArchiveCloser>;

struct ArchiveEntryCloser {
    void operator()(zip_file_t* entry) const { zip_fclose(entry); }
};
using ArchiveEntry = std::unique_ptr<zip_file_t, ArchiveEntryCloser>;

// The archive, or null with the reason in *reason when one is asked for.
Archive openArchive(const QString& path, std::string* reason = nullptr);

// The size the archive states for the entry at index; -1 with why in *error when it states none.
std::int64_t statedEntrySize(zip_t* archive, zip_uint64_t index, std::string* error);

enum class EntryRead { Read, TooLarge, Unreadable };

// The entry's whole bytes, into the memory `into` gives for the size the archive states, asked
// for only once that size is found no larger than maxBytes. Read to the entry's end, so that
// libzip checks its checksum; Unreadable with why in *error (lower case, no full stop).
EntryRead readArchiveEntry(zip_t* archive, zip_uint64_t index, std::int64_t maxBytes,
                           const std::function<char*(std::size_t size)>& into, std::string* error);

// An entry's bytes as they unpack, a piece at a time: memory stays small whatever its size.
class ArchiveEntryStream {
  public:
    // Opens the entry at index; false with why in *error.
    bool open(zip_t* archive, zip_uint64_t index, std::string* error);
    std::int64_t size() const { return size_; }
    // Up to length bytes; 0 at the entry's end, once its checksum and size are found right;
    // -1 with why in *error.
    std::int64_t read(char* into, std::size_t length, std::string* error);

  private:
    ArchiveEntry entry_;
    std::int64_t size_ = 0;
    std::int64_t done_ = 0;
};

}  // namespace plinthor
