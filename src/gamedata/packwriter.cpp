// Writing a map's release archive: libzip lays the archive out, writing through a streamed file
// of src/files, and reads every entry's data through a source of this file, so no whole file is
// ever in memory.
//
// libzip deflates an entry, or stores it, as told before the archive is written; whether deflate
// shrinks a file is known only once it has been deflated. So each file that may shrink is
// deflated first, into a scratch file beside the archive that is never put in place, and handed
// to libzip already deflated when it shrank, or stored from its source when it did not: each
// file is deflated once. Pictures and sounds that are compressed already are stored untried.

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <functional>
#include <vector>

#include "files/streamedwrite.h"
#include "gamedata/gamepaths.h"
#include "gamedata/packsources.h"
#include "gamedata/releasepack.h"

namespace plinthor {

namespace {

// The size of every buffer here: each read from a source, each piece of deflate output and each
// comparison during the check.
constexpr std::size_t kPiece = 64 * 1024;
constexpr int kDeflateLevel = 6;  // zlib's default, as zip tools use
// Every entry a plain file that anyone may read: the same whatever the files' own.
constexpr zip_uint32_t kEntryAttributes = 0100644u << 16;

// Files with these extensions skip the trial deflate in run() and are stored as they are.
bool compressedAlready(const std::string& path) {
    const std::string extension = extensionOf(path);
    return extension == "jpg" || extension == "jpeg" || extension == "ogg" || extension == "mp3";
}

// The time in an archive's entry: the MS-DOS date and time fields, from UTC, so the archive is
// the same in every time zone.
struct DosTime {
    // Midnight; with the date below, this is the earliest DOS time, used for anything before 1980.
    zip_uint16_t time = 0;
    zip_uint16_t date = (0 << 9) | (1 << 5) | 1;  // 1980-01-01, the earliest there is
};

// Converts nanoseconds since the epoch, in UTC, into DOS fields with no time zone. Traced for 0:
// day 0 gives shifted 719468, era 4, dayOfEra 135080, yearOfEra 369 and dayOfYear 306. That is
// month 10 from March, day 1, so January 1 of 1970, which is before 1980 and comes back as
// 1980-01-01.
DosTime dosTimeOf(std::int64_t nanoseconds) {
    DosTime dos;
    const std::int64_t seconds = nanoseconds / 1'000'000'000;
    // Days are floored, so a time before the epoch falls on the day before: seconds -1 gives days
    // -1 and secondOfDay 86399.
    const std::int64_t days = seconds / 86400 - (seconds % 86400 < 0 ? 1 : 0);
    const std::int64_t secondOfDay = seconds - days * 86400;
    // The civil date of a day counted from 1970-01-01, by the proleptic Gregorian calendar.
    const std::int64_t shifted = days + 719468;
    // An era is 400 Gregorian years, 146097 days; the subtraction makes the division floor for
    // negative day counts.
    const std::int64_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int64_t dayOfEra = shifted - era * 146097;
    const std::int64_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t monthFromMarch = (5 * dayOfYear + 2) / 153;
    const std::int64_t day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    // Months are counted from March so that February, with the leap day, comes last. January and
    // February, months 10 and 11 from March, belong to the next calendar year, hence the year's
    // adjustment below.
    const std::int64_t month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    const std::int64_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    if (year < 1980) {
        return dos;
    }
    // Seven bits hold the years after 1980, so 2107 is the last; later times clamp to 2107-12-31
    // 23:59:58.
    if (year > 2107) {
        return {static_cast<zip_uint16_t>((23 << 11) | (59 << 5) | 29),
                static_cast<zip_uint16_t>((127 << 9) | (12 << 5) | 31)};
    }
    const std::int64_t hour = secondOfDay / 3600;
    const std::int64_t minute = secondOfDay / 60 % 60;
    // DOS keeps seconds halved, so times have a resolution of two seconds.
    dos.time = static_cast<zip_uint16_t>((hour << 11) | (minute << 5) | (secondOfDay % 60 / 2));
    // Years since 1980 go in the top seven bits, the month in the next four and the day in the low
    // five.
    dos.date = static_cast<zip_uint16_t>(((year - 1980) << 9) | (month << 5) | day);
    return dos;
}

class PackWriter;

// One entry of the archive: where its bytes come from, and how they are packed.
struct EntryWrite {
    // The callback's state is the EntryWrite alone, so it reaches the writer's sources and scratch
    // file through this.
    PackWriter* writer = nullptr;
    const PackEntry* entry = nullptr;
    PackSource source;
    // The size from factsOf, taken before any reading; every later read must match it, or the pack
    // fails as changed.
    std::int64_t size = 0;
    // True only when deflate came out strictly smaller. Then libzip takes the bytes from the
    // scratch file as deflate data; otherwise it reads the source and stores it.
    bool deflated = false;
    bool counted = false;            // its bytes counted in the progress as they were deflated
    std::int64_t scratchOffset = 0;  // where its deflated bytes lie in the scratch file
    std::int64_t compressedSize = 0;
    // CRC-32 of the uncompressed bytes, worked out during the trial deflate and given to libzip
    // with the deflated bytes.
    std::uint32_t crc = 0;
    // While libzip reads it.
    std::unique_ptr<SourceStream> stream;
    std::int64_t position = 0;
    // What the callback reports to libzip on ZIP_SOURCE_ERROR after it has returned -1.
    zip_error_t error{};
};

// Packs one plan into one archive through run(). It keeps references to the plan, the request and
// the progress, which must outlive it. Its callbacks hold pointers to it and to entries_, hence no
// copies.
class PackWriter {
  public:
    PackWriter(const PackPlan& plan, const PackRequest& request, const PackProgress& progress)
        : plan_(plan), request_(request), progress_(progress) {}

    PackResult run(const std::string& outputPath);

    // The callbacks' side.
    zip_int64_t entryCommand(EntryWrite& entry, void* data, zip_uint64_t length,
                             zip_source_cmd_t command);
    // outputCommand takes libzip's writes of the new archive into output_; writtenCommand lets
    // libzip read that same file back for checkArchive.
    zip_int64_t outputCommand(void* data, zip_uint64_t length, zip_source_cmd_t command);
    zip_int64_t writtenCommand(void* data, zip_uint64_t length, zip_source_cmd_t command);

    // Releases each zip_error_t that run() initialised: the entries' and both sources'.
    ~PackWriter() {
        for (EntryWrite& entry : entries_) {
            zip_error_fini(&entry.error);
        }
        zip_error_fini(&outputError_);
        zip_error_fini(&writtenError_);
    }
    PackWriter(const PackWriter&) = delete;
    PackWriter& operator=(const PackWriter&) = delete;

  private:
    bool cancelled() const { return progress_.cancel != nullptr && progress_.cancel->load(); }
    // The report is clamped to total_ and skipped for zero bytes.
    void advance(std::int64_t bytes) {
        done_ += bytes;
        if (bytes > 0 && progress_.report) {
            progress_.report(std::min(done_, total_), total_);
        }
    }
    // Records the first failure; later ones follow from it.
    bool fail(std::string error) {
        if (failure_.empty()) {
            failure_ = std::move(error);
        }
        // Returns false so a caller can end with return fail(...).
        return false;
    }
    // Only a Failed result carries the recorded failure; a Cancelled one carries none, even when a
    // failure was recorded on the way.
    PackResult ended(PackResult::Outcome outcome) {
        PackResult result;
        result.outcome = outcome;
        if (outcome == PackResult::Outcome::Failed) {
            result.error = failure_;
        }
        return result;
    }
    // Reads the whole source a piece at a time, checking its size and the cancel flag: false
    // with the failure recorded.
    bool readSource(EntryWrite& entry, const std::function<bool(const char*, std::size_t)>& take);
    bool deflateToScratch(EntryWrite& entry);
    bool writeArchive();
    bool checkArchive();

    const PackPlan& plan_;
    const PackRequest& request_;
    const PackProgress& progress_;
    std::string outputPath_;
    // Keeps each archive open across the facts, the trial deflate, libzip's reads and the check.
    PackSources sources_;
    std::vector<EntryWrite> entries_;
    StreamedFileWrite output_;
    // Holds the deflated bytes of every entry that shrank, back to back. It is begun only when
    // some entry is tried, and dropped once the archive is written.
    StreamedFileWrite scratch_;
    // The next free offset in the scratch file. It moves only past an entry that was kept
    // deflated, so the bytes of an entry that was not are overwritten by the next one.
    std::int64_t scratchEnd_ = 0;
    // libzip's write cursor in output_, moved by writes and by SEEK_WRITE.
    std::int64_t outputPosition_ = 0;
    std::int64_t writtenPosition_ = 0;  // where the check reads the archive written
    // One time for every entry, from the newest source, so the same files always give the same
    // archive.
    DosTime time_;
    std::int64_t done_ = 0;
    // total_ is twice the sum of the sizes, since each source is read once to pack it and once to
    // check it; done_ counts the bytes read so far.
    std::int64_t total_ = 0;
    std::string failure_;
    zip_error_t outputError_{};
    zip_error_t writtenError_{};
};

// Each trampoline casts libzip's state back: to the EntryWrite for an entry's source, and to the
// writer for the output and the read-back.
zip_int64_t entryCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto& entry = *static_cast<EntryWrite*>(state);
    return entry.writer->entryCommand(entry, data, length, command);
}

zip_int64_t outputCallback(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    return static_cast<PackWriter*>(state)->outputCommand(data, length, command);
}

zip_int64_t writtenCallback(void* state, void* data, zip_uint64_t length,
                            zip_source_cmd_t command) {
    return static_cast<PackWriter*>(state)->writtenCommand(data, length, command);
}

// The position a seek asks for from the current one and the end; -1 when it is before the start.
std::int64_t soughtPosition(const zip_source_args_seek_t& seek, std::int64_t current,
                            std::int64_t end) {
    // Any whence other than SEEK_SET and SEEK_CUR counts from the end, and there is no upper
    // bound. SEEK_END with offset -22 on a 100-byte file gives 78.
    const std::int64_t base = seek.whence == SEEK_SET ? 0 : seek.whence == SEEK_CUR ? current : end;
    return base + seek.offset < 0 ? -1 : base + seek.offset;
}

// Opens the source afresh each time, so it serves both the trial deflate and the check. Every byte
// it reads is added to the progress before take sees it.
bool PackWriter::readSource(EntryWrite& entry,
                            const std::function<bool(const char*, std::size_t)>& take) {
    std::string error;
    std::unique_ptr<SourceStream> stream = sources_.open(entry.source, &error);
    if (!stream) {
        return fail(entry.entry->path + ": can not be read: " + error);
    }
    std::vector<char> piece(kPiece);
    std::int64_t read = 0;
    for (;;) {
        // A cancel returns false without recording a failure, so run() ends as Cancelled.
        if (cancelled()) {
            return false;
        }
        const std::int64_t got = stream->read(piece.data(), piece.size(), &error);
        if (got < 0) {
            return fail(entry.entry->path + ": can not be read: " + error);
        }
        if (got == 0) {
            break;
        }
        read += got;
        // The source gave more bytes than factsOf said: the excess is neither counted nor passed
        // on, and the size check below fails.
        if (read > entry.size) {
            break;
        }
        advance(got);
        // take returning false stops the reading; recording any failure is left to take.
        if (!take(piece.data(), static_cast<std::size_t>(got))) {
            return false;
        }
    }
    // Catches a source that ended early as well as one that grew.
    if (read != entry.size) {
        return fail(entry.entry->path + ": it changed while it was packed");
    }
    return true;
}

// Tries deflate on the entry's bytes into the scratch file. It uses the raw form with no zlib
// header (-MAX_WBITS), as a zip entry holds it. Raw deflate carries no checksum, so the CRC-32 the
// archive needs is computed alongside. The entry ends deflated only when the output is strictly
// smaller than the source.
bool PackWriter::deflateToScratch(EntryWrite& entry) {
    z_stream zip{};
    if (deflateInit2(&zip, kDeflateLevel, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
        return fail(entry.entry->path + ": can not be compressed: " +
                    (zip.msg != nullptr ? zip.msg : "zlib would not start"));
    }
    // The entry's bytes start where the last kept entry ended.
    entry.scratchOffset = scratchEnd_;
    std::vector<unsigned char> out(kPiece);
    std::int64_t written = 0;
    bool grew = false;
    uLong crc = crc32(0L, Z_NULL, 0);
    // Deflates what is given, writing what comes out to the scratch file.
    const auto pump = [&](int flush) {
        do {
            zip.next_out = out.data();
            zip.avail_out = static_cast<uInt>(out.size());
            deflate(&zip, flush);
            const std::size_t made = out.size() - zip.avail_out;
            // Once the output has reached the size, nothing more goes to the scratch file.
            if (made > 0 && !grew) {
                const WriteResult put = scratch_.writeAt(
                    entry.scratchOffset + written,
                    std::string_view(reinterpret_cast<const char*>(out.data()), made));
                if (!put.ok) {
                    return fail(outputPath_ + ": " + put.error);
                }
            }
            // A 1000-byte file whose output reaches 1000 bytes sets grew below and is stored.
            written += static_cast<std::int64_t>(made);
            // No smaller than the file already: it is stored, so the rest need not be deflated.
            grew = grew || written >= entry.size;
        } while (zip.avail_out == 0 && !grew);
        return true;
    };
    // Read to the end all the same, so its size is checked and every byte counted once here.
    const bool read = readSource(entry, [&](const char* bytes, std::size_t count) {
        // After growing, bytes are only read, for the size check and the progress; the CRC is
        // handed on only for a deflated entry.
        if (grew) {
            return true;
        }
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(count));
        zip.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes));
        zip.avail_in = static_cast<uInt>(count);
        return pump(Z_NO_FLUSH);
    });
    // Z_FINISH flushes deflate's last output; it is skipped when the file has already grown.
    const bool finished = read && (grew || pump(Z_FINISH));
    // Ends zlib's state on every path once it has started.
    deflateEnd(&zip);
    // Set even on failure: this entry's bytes are in the progress already, so libzip's reads of it
    // do not count them again.
    entry.counted = true;
    if (!finished) {
        return false;
    }
    entry.crc = static_cast<std::uint32_t>(crc);
    // Equal size is no gain: a file that deflates to exactly its own size is stored.
    entry.deflated = !grew && written < entry.size;
    if (entry.deflated) {
        entry.compressedSize = written;
        scratchEnd_ += written;
    }
    return true;
}

zip_int64_t PackWriter::entryCommand(EntryWrite& entry, void* data, zip_uint64_t length,
                                     zip_source_cmd_t command) {
    switch (command) {
        // Readable only: libzip opens the source, reads it from start to end and closes it, with
        // no seeking.
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_READABLE;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            stat->valid |= ZIP_STAT_SIZE;
            stat->size = static_cast<zip_uint64_t>(entry.size);
            // For a deflated entry, the method, compressed size and CRC tell libzip the bytes are
            // deflate data already, which it copies as they are rather than deflating again.
            if (entry.deflated) {
                stat->valid |= ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC;
                stat->comp_method = ZIP_CM_DEFLATE;
                stat->comp_size = static_cast<zip_uint64_t>(entry.compressedSize);
                stat->crc = entry.crc;
            }
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN: {
            // Every open starts from the beginning; a deflated entry reads from the scratch file
            // and needs no stream.
            entry.position = 0;
            if (entry.deflated) {
                return 0;
            }
            std::string error;
            entry.stream = sources_.open(entry.source, &error);
            if (!entry.stream) {
                fail(entry.entry->path + ": can not be read: " + error);
                zip_error_set(&entry.error, ZIP_ER_OPEN, 0);
                return -1;
            }
            return 0;
        }
        case ZIP_SOURCE_READ: {
            // Checked for every piece libzip asks for, so a cancel stops zip_close within one
            // piece.
            if (cancelled()) {
                zip_error_set(&entry.error, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            auto* into = static_cast<char*>(data);
            std::string error;
            std::int64_t got = 0;
            if (entry.deflated) {
                // Bounded to the entry's deflated bytes in the scratch file; at their end left is
                // 0 and the read gives 0, which is libzip's end of data.
                const std::int64_t left = entry.compressedSize - entry.position;
                got = scratch_.readAt(entry.scratchOffset + entry.position, into,
                                      static_cast<std::size_t>(std::min<std::int64_t>(
                                          left, static_cast<std::int64_t>(length))),
                                      &error);
                if (got < 0) {
                    fail(outputPath_ + ": " + error);
                }
            } else {
                got = entry.stream->read(into, length, &error);
                if (got < 0) {
                    fail(entry.entry->path + ": can not be read: " + error);
                } else if (entry.position + got > entry.size ||
                           (got == 0 && entry.position < entry.size)) {
                    fail(entry.entry->path + ": it changed while it was packed");
                    got = -1;
                } else if (!entry.counted) {
                    advance(got);
                }
            }
            if (got < 0) {
                zip_error_set(&entry.error, ZIP_ER_READ, 0);
                return -1;
            }
            entry.position += got;
            return got;
        }
        case ZIP_SOURCE_CLOSE:
            // Drops the stream, so a later OPEN opens the source again.
            entry.stream.reset();
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&entry.error, data, length);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            // Any other command is refused, seeking among them.
            zip_error_set(&entry.error, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

zip_int64_t PackWriter::outputCommand(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            return ZIP_SOURCE_SUPPORTS_WRITABLE;
        case ZIP_SOURCE_STAT:
            // A new archive, whatever the file it takes the place of.
            zip_error_set(&outputError_, ZIP_ER_READ, ENOENT);
            return -1;
        case ZIP_SOURCE_BEGIN_WRITE:
            // libzip's writing starts at offset 0 of output_.
            outputPosition_ = 0;
            return 0;
        case ZIP_SOURCE_WRITE: {
            // A cancel during writing makes zip_close fail, and run() then ends as Cancelled.
            if (cancelled()) {
                zip_error_set(&outputError_, ZIP_ER_CANCELLED, 0);
                return -1;
            }
            const WriteResult put = output_.writeAt(
                outputPosition_, std::string_view(static_cast<const char*>(data), length));
            if (!put.ok) {
                fail(outputPath_ + ": " + put.error);
                zip_error_set(&outputError_, ZIP_ER_WRITE, 0);
                return -1;
            }
            // Writes go at the cursor, so libzip can seek back and rewrite what it wrote earlier.
            outputPosition_ += static_cast<std::int64_t>(length);
            return static_cast<zip_int64_t>(length);
        }
        case ZIP_SOURCE_SEEK_WRITE: {
            const auto* seek =
                ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &outputError_);
            if (seek == nullptr) {
                return -1;
            }
            // The end is the size of output_ so far.
            const std::int64_t position = soughtPosition(*seek, outputPosition_, output_.size());
            if (position < 0) {
                zip_error_set(&outputError_, ZIP_ER_INVAL, 0);
                return -1;
            }
            outputPosition_ = position;
            return 0;
        }
        case ZIP_SOURCE_TELL_WRITE:
            return outputPosition_;
        case ZIP_SOURCE_COMMIT_WRITE:
        case ZIP_SOURCE_ROLLBACK_WRITE:
            // The archive is checked before it is put in place, or dropped.
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&outputError_, data, length);
        case ZIP_SOURCE_FREE:
            return 0;
        default:
            // Reading: a new archive has nothing to read.
            zip_error_set(&outputError_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

zip_int64_t PackWriter::writtenCommand(void* data, zip_uint64_t length, zip_source_cmd_t command) {
    switch (command) {
        case ZIP_SOURCE_SUPPORTS:
            // Read, seek and tell are what libzip needs to open an archive for reading.
            return ZIP_SOURCE_SUPPORTS_SEEKABLE;
        case ZIP_SOURCE_STAT: {
            auto* stat = static_cast<zip_stat_t*>(data);
            stat->valid |= ZIP_STAT_SIZE;
            // Its size is what has been written to output_, which is not yet in place.
            stat->size = static_cast<zip_uint64_t>(output_.size());
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_OPEN:
            writtenPosition_ = 0;
            return 0;
        case ZIP_SOURCE_READ: {
            std::string error;
            // Reads back the bytes just written, at the cursor that SEEK moves.
            const std::int64_t got = output_.readAt(writtenPosition_, static_cast<char*>(data),
                                                    static_cast<std::size_t>(length), &error);
            if (got < 0) {
                fail(outputPath_ + ": what was written can not be read back: " + error);
                zip_error_set(&writtenError_, ZIP_ER_READ, 0);
                return -1;
            }
            writtenPosition_ += got;
            return got;
        }
        case ZIP_SOURCE_SEEK: {
            const auto* seek =
                ZIP_SOURCE_GET_ARGS(zip_source_args_seek_t, data, length, &writtenError_);
            if (seek == nullptr) {
                return -1;
            }
            const std::int64_t position = soughtPosition(*seek, writtenPosition_, output_.size());
            if (position < 0) {
                zip_error_set(&writtenError_, ZIP_ER_INVAL, 0);
                return -1;
            }
            writtenPosition_ = position;
            return 0;
        }
        case ZIP_SOURCE_TELL:
            return writtenPosition_;
        case ZIP_SOURCE_CLOSE:
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_ERROR:
            return zip_error_to_data(&writtenError_, data, length);
        default:
            zip_error_set(&writtenError_, ZIP_ER_OPNOTSUPP, 0);
            return -1;
    }
}

// Opens a new archive over outputCallback and adds each entry with its own source. libzip reads
// nothing until zip_close, which drives every entry's callback and writes the whole archive, so
// most read and write failures show up there.
bool PackWriter::writeArchive() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const target = zip_source_function_create(outputCallback, this, &error);
    Archive archive(target != nullptr
                        ? zip_open_from_source(target, ZIP_CREATE | ZIP_TRUNCATE, &error)
                        : nullptr);
    if (!archive) {
        // The source is freed here, since the failed open did not take it.
        zip_source_free(target);
        fail(outputPath_ + ": " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    for (EntryWrite& entry : entries_) {
        // The entry's address is the callback's state, so entries_ must not move before zip_close.
        zip_source_t* const source = zip_source_function(archive.get(), entryCallback, &entry);
        const zip_int64_t index =
            source != nullptr ? zip_file_add(archive.get(), entry.entry->path.c_str(), source, 0)
                              : -1;
        if (index < 0) {
            zip_source_free(source);
            return fail(entry.entry->path + ": " + zip_strerror(archive.get()));
        }
        const auto at = static_cast<zip_uint64_t>(index);
        // Each entry is stored or deflated as the trial decided, and gets the one time and the
        // same Unix attributes, so the archive depends only on the files and their names.
        if (zip_set_file_compression(archive.get(), at,
                                     entry.deflated ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0) != 0 ||
            zip_file_set_dostime(archive.get(), at, time_.time, time_.date, 0) != 0 ||
            zip_file_set_external_attributes(archive.get(), at, 0, ZIP_OPSYS_UNIX,
                                             kEntryAttributes) != 0) {
            return fail(entry.entry->path + ": " + zip_strerror(archive.get()));
        }
    }
    // Here libzip reads every entry and writes the archive through outputCommand. A source failure
    // has set failure_ already, so fail() keeps that first message.
    if (zip_close(archive.get()) != 0) {
        return fail(outputPath_ + ": " + zip_strerror(archive.get()));
    }
    archive.release();  // closed, and so freed
    return true;
}

// Opens the written bytes again with ZIP_CHECKCONS and compares them with the sources: the number
// of entries, the names in the same order, the sizes and the bytes. The first difference is
// recorded and ends the check.
bool PackWriter::checkArchive() {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* const written = zip_source_function_create(writtenCallback, this, &error);
    const Archive archive(written != nullptr
                              ? zip_open_from_source(written, ZIP_RDONLY | ZIP_CHECKCONS, &error)
                              : nullptr);
    if (!archive) {
        zip_source_free(written);
        fail(outputPath_ +
             ": the archive written can not be opened again: " + zip_error_strerror(&error));
        zip_error_fini(&error);
        return false;
    }
    zip_error_fini(&error);
    const auto differs = [&](const std::string& path, const std::string& how) {
        return fail(outputPath_ + ": the archive written differs from " + path + ": " + how);
    };
    if (zip_get_num_entries(archive.get(), 0) != static_cast<zip_int64_t>(entries_.size())) {
        return fail(outputPath_ + ": the archive written holds " +
                    std::to_string(zip_get_num_entries(archive.get(), 0)) + " entries, not " +
                    std::to_string(entries_.size()));
    }
    std::vector<char> packed(kPiece);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        EntryWrite& entry = entries_[i];
        const std::string& path = entry.entry->path;
        // Entries are compared by index, in the order they were added; ZIP_FL_ENC_RAW gives the
        // name as stored, with no conversion.
        const char* name = zip_get_name(archive.get(), i, ZIP_FL_ENC_RAW);
        if (name == nullptr || path != name) {
            return differs(path, std::string("its entry is named ") + (name ? name : "nothing"));
        }
        ArchiveEntryStream stream;
        std::string why;
        if (!stream.open(archive.get(), i, &why)) {
            return differs(path, why);
        }
        if (stream.size() != entry.size) {
            return differs(path, "its entry holds " + std::to_string(stream.size()) +
                                     " bytes, not " + std::to_string(entry.size));
        }
        // Reads the source a second time, the other half of total_, and pulls as many bytes from
        // the archive's entry to compare piece by piece.
        const bool same = readSource(entry, [&](const char* bytes, std::size_t count) {
            std::size_t done = 0;
            while (done < count) {
                const std::int64_t got =
                    stream.read(packed.data(), std::min(count - done, packed.size()), &why);
                if (got <= 0) {
                    // An entry that gives out before the source's bytes do, or fails to read, is a
                    // difference.
                    return differs(path, got < 0 ? why : "its entry ends early");
                }
                if (std::memcmp(packed.data(), bytes + done, static_cast<std::size_t>(got)) != 0) {
                    return differs(path, "the bytes are not the same");
                }
                done += static_cast<std::size_t>(got);
            }
            return true;
        });
        if (!same) {
            return false;
        }
        // The entry's end, where its checksum is checked.
        if (stream.read(packed.data(), 1, &why) != 0) {
            return differs(path, why.empty() ? "its entry goes on" : why);
        }
    }
    return true;
}

PackResult PackWriter::run(const std::string& outputPath) {
    using Outcome = PackResult::Outcome;
    outputPath_ = outputPath;
    zip_error_init(&outputError_);
    zip_error_init(&writtenError_);
    entries_.reserve(plan_.entries.size());
    std::int64_t newest = 0;
    // Only the plan's packed entries go into the archive, in the plan's order.
    for (const PackEntry& entry : plan_.entries) {
        if (!entry.packed()) {
            continue;
        }
        EntryWrite write;
        write.writer = this;
        write.entry = &entry;
        write.source = sourceOf(entry, request_);
        // Every source is stated before anything is written, so one that cannot be read fails the
        // pack before the output is begun.
        const PackSources::Facts facts = sources_.factsOf(write.source);
        if (facts.size < 0) {
            fail(entry.path + ": can not be read: " + facts.error);
            return ended(Outcome::Failed);
        }
        write.size = facts.size;
        newest = std::max(newest, facts.modified);
        zip_error_init(&write.error);
        entries_.push_back(std::move(write));
        // Read twice: packed, then checked.
        total_ += 2 * facts.size;
    }
    time_ = dosTimeOf(newest);
    // A cancel outranks any failure it caused.
    const auto stopped = [&] { return ended(cancelled() ? Outcome::Cancelled : Outcome::Failed); };
    // The output is a streamed write that stays out of place until commit() below.
    if (const WriteResult began = output_.begin(outputPath); !began.ok) {
        fail(outputPath + ": " + began.error);
        return stopped();
    }
    bool scratchBegun = false;
    for (EntryWrite& entry : entries_) {
        // Empty files and those compressed already skip the trial and are stored.
        if (entry.size == 0 || compressedAlready(entry.entry->path)) {
            continue;
        }
        if (!scratchBegun) {
            // Beside the archive, and never put in place.
            if (const WriteResult began = scratch_.begin(outputPath); !began.ok) {
                fail(outputPath + ": " + began.error);
                return stopped();
            }
            scratchBegun = true;
        }
        if (!deflateToScratch(entry)) {
            return stopped();
        }
    }
    if (!writeArchive()) {
        return stopped();
    }
    // The deflated bytes now sit in the archive, so the scratch file is dropped before the check,
    // which reads only the sources.
    scratch_.abandon();
    if (!checkArchive()) {
        return stopped();
    }
    // The last point at which a cancel still leaves no file.
    if (cancelled()) {
        return stopped();
    }
    // Taken before commit, from the bytes written.
    const std::int64_t archiveBytes = output_.size();
    // A failure here, after everything was written and checked, still ends as Failed.
    if (const WriteResult placed = output_.commit(); !placed.ok) {
        fail(outputPath + ": " + placed.error);
        return ended(Outcome::Failed);
    }
    PackResult result = ended(Outcome::Written);
    result.archiveBytes = archiveBytes;
    return result;
}

}  // namespace

// A plan that canPack refuses returns at once without starting a file. Its error is the needs'
// error when there is one, or else the message followed by each Missing entry's path.
PackResult writePack(const PackPlan& plan, const PackRequest& request,
                     const std::string& outputPath, const PackProgress& progress) {
    if (!plan.canPack()) {
        PackResult refused;
        if (!plan.needs.error.empty()) {
            refused.error = plan.needs.error;
        } else {
            refused.error = "nothing is written: the map needs files that are missing:";
            for (const PackEntry& entry : plan.entries) {
                if (entry.status == NeedStatus::Missing) {
                    refused.error += " " + entry.path;
                }
            }
        }
        return refused;
    }
    return PackWriter(plan, request, progress).run(outputPath);
}

}  // namespace plinthor
