/*
 * Opens an archive over the descriptor that openRegularFileForReading gives and reads its entries,
 * checked against the sizes the archive states. statedEntrySize feeds both readArchiveEntry and
 * ArchiveEntryStream::open. readArchiveEntry refuses an entry above maxBytes before it asks `into`
 * for any memory. It then reads through a stream until the stated size is filled, then reads once
 * more, and that read must give 0. The stream adds each read to done_ and fails once the entry
 * gives more bytes than stated, or ends with fewer.
 */
#include "gamedata/ziparchive.h"

#include <QString>

#include "files/regularfile.h"

namespace plinthor {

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
        // The descriptor is closed here only when zip_fdopen fails; once an archive is made, the
        // descriptor belongs to it.
        closeDescriptor(opened.descriptor);
    }
    if (!archive && reason != nullptr) {
        // zip_fdopen gives only a numeric code, so a zip_error_t is built from it to get the text.
        zip_error_t error;
        zip_error_init_with_code(&error, code);
        *reason = zip_error_strerror(&error);
        zip_error_fini(&error);
    }
    return archive;
}

std::int64_t statedEntrySize(zip_t* archive, zip_uint64_t index, std::string* error) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    if (zip_stat_index(archive, index, 0, &stat) != 0 || (stat.valid & ZIP_STAT_SIZE) == 0) {
        *error = zip_strerror(archive);
        return -1;
    }
    // A size above INT64_MAX would turn negative in the cast below and pass for an error, so it is
    // refused here.
    if (stat.size > static_cast<zip_uint64_t>(INT64_MAX)) {
        *error = "the archive states a size no file has";
        return -1;
    }
    return static_cast<std::int64_t>(stat.size);
}

bool ArchiveEntryStream::open(zip_t* archive, zip_uint64_t index, std::string* error) {
    size_ = statedEntrySize(archive, index, error);
    if (size_ < 0) {
        return false;
    }
    entry_.reset(zip_fopen_index(archive, index, 0));
    if (!entry_) {
        *error = zip_strerror(archive);
        return false;
    }
    // Reset so that a stream opened again on another entry counts from zero.
    done_ = 0;
    return true;
}

std::int64_t ArchiveEntryStream::read(char* into, std::size_t length, std::string* error) {
    const zip_int64_t got = zip_fread(entry_.get(), into, length);
    if (got < 0) {
        *error = zip_file_strerror(entry_.get());
        return -1;
    }
    done_ += got;
    // Example: stated 100 bytes, two reads of 64 give done_ 128, so the second read fails.
    if (done_ > size_) {
        *error =
            "the entry unpacks to more than its stated size of " + std::to_string(size_) + " bytes";
        return -1;
    }
    // A read of 0 before the stated size is reached is a short entry; this also keeps
    // readArchiveEntry's loop from spinning.
    if (got == 0 && done_ < size_) {
        *error = "the entry ends before its stated size";
        return -1;
    }
    return got;
}

EntryRead readArchiveEntry(zip_t* archive, zip_uint64_t index, std::int64_t maxBytes,
                           const std::function<char*(std::size_t size)>& into, std::string* error) {
    const std::int64_t size = statedEntrySize(archive, index, error);
    if (size < 0) {
        return EntryRead::Unreadable;
    }
    if (size > maxBytes) {
        return EntryRead::TooLarge;
    }
    ArchiveEntryStream stream;
    if (!stream.open(archive, index, error)) {
        return EntryRead::Unreadable;
    }
    // `into` is called only after the size check and the open succeed. For a size of 0 it is still
    // called with 0, and the loop below is skipped.
    char* const bytes = into(static_cast<std::size_t>(size));
    std::size_t done = 0;
    while (done < static_cast<std::size_t>(size)) {
        const std::int64_t got =
            stream.read(bytes + done, static_cast<std::size_t>(size) - done, error);
        if (got < 0) {
            return EntryRead::Unreadable;
        }
        done += static_cast<std::size_t>(got);
    }
    // libzip checks the entry's checksum once it reaches the end, so read up to it.
    char beyond = 0;
    // Any byte here would push done_ past size_, so read gives -1; only 0 passes.
    if (stream.read(&beyond, 1, error) != 0) {
        return EntryRead::Unreadable;
    }
    return EntryRead::Read;
}

}  // namespace plinthor
