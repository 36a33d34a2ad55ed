// Writing a map's release archive: every packed file under its game path with its own bytes,
// nothing stock; the same files give the same archive byte for byte; all or nothing, whatever
// fails, is cancelled or is found changed when the archive is checked.

#include <gtest/gtest.h>

#include <zip.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "files/writesteps.h"
#include "gamedata/releasepack.h"
#include "packfixtures.h"
#include "picturefixtures.h"

namespace plinthor {
namespace {

// Opening failures give an empty array, so a file that is missing compares equal to an empty one.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One entry of an archive as written: its name, how it is packed, its bytes and time.
struct WrittenEntry {
    std::string name;
    // The compression method as libzip reports it; the tests here expect ZIP_CM_STORE or
    // ZIP_CM_DEFLATE.
    zip_uint16_t method = 0;
    QByteArray bytes;
};

// Opens the archive read-only with libzip and reads each entry in index order; if it does not
// open, a failure with libzip's error code is recorded and an empty list comes back.
std::vector<WrittenEntry> entriesIn(const QString& archivePath) {
    std::vector<WrittenEntry> entries;
    int error = 0;
    zip_t* archive = zip_open(archivePath.toLocal8Bit().constData(), ZIP_RDONLY, &error);
    if (archive == nullptr) {
        ADD_FAILURE() << archivePath.toStdString() << " does not open: " << error;
        return entries;
    }
    for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
        const auto index = static_cast<zip_uint64_t>(i);
        WrittenEntry entry;
        // ZIP_FL_ENC_RAW returns the name bytes as stored, so the comparison with plan paths sees
        // the name as written, with no conversion.
        entry.name = zip_get_name(archive, index, ZIP_FL_ENC_RAW);
        zip_stat_t stat;
        // zip_stat_init clears the fields before zip_stat_index fills the uncompressed size and
        // the method used.
        zip_stat_init(&stat);
        zip_stat_index(archive, index, 0, &stat);
        entry.method = stat.comp_method;
        // The buffer takes the uncompressed size, and zip_fread, which inflates deflated entries,
        // must fill all of it.
        entry.bytes.resize(static_cast<qsizetype>(stat.size));
        zip_file_t* file = zip_fopen_index(archive, index, 0);
        EXPECT_EQ(zip_fread(file, entry.bytes.data(), stat.size),
                  static_cast<zip_int64_t>(stat.size));
        zip_fclose(file);
        entries.push_back(std::move(entry));
    }
    // zip_discard closes the archive without writing anything back to it.
    zip_discard(archive);
    return entries;
}

// The raw fields of each local header: MS-DOS time and date, and the extra field's length.
struct LocalHeader {
    std::uint16_t time = 0;
    std::uint16_t date = 0;
    std::uint16_t extraLength = 0;
};

// Walks local headers from byte 0: 30 fixed bytes, then the name (length at offset 26), the extra
// field (length at 28) and the compressed data (size at 18); time and date sit at 10 and 12.
std::vector<LocalHeader> localHeadersOf(const QByteArray& archive, std::size_t count) {
    // Zip fields are little-endian: the byte at "at" is the low half of the word.
    const auto word = [&](qsizetype at) {
        return static_cast<std::uint16_t>(static_cast<unsigned char>(archive[at]) |
                                          (static_cast<unsigned char>(archive[at + 1]) << 8));
    };
    const auto dword = [&](qsizetype at) {
        return static_cast<std::uint32_t>(word(at)) |
               (static_cast<std::uint32_t>(word(at + 2)) << 16);
    };
    std::vector<LocalHeader> headers;
    qsizetype at = 0;
    // The size check stops before a header that would run past the end; a wrong signature is
    // reported but the walk goes on by the same offsets.
    for (std::size_t i = 0; i < count && at + 30 <= archive.size(); ++i) {
        EXPECT_EQ(dword(at), 0x04034b50u) << "entry " << i;
        headers.push_back({word(at + 10), word(at + 12), word(at + 28)});
        at += 30 + word(at + 26) + word(at + 28) + static_cast<qsizetype>(dword(at + 18));
    }
    return headers;
}

// Maps each file name to its bytes, hidden and system files included, so a temporary file left
// behind shows up; std::map sorts by name, so two snapshots compare equal whatever order the
// folder lists its files in.
std::map<std::string, QByteArray> folderSnapshot(const QString& folder) {
    std::map<std::string, QByteArray> files;
    for (const QString& name :
         QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)) {
        files[name.toStdString()] = fileBytes(folder + QLatin1Char('/') + name);
    }
    return files;
}

// The step the hook fails on, set by a test before the hook is installed.
WriteStep faultyStep = WriteStep::Write;
// Gives ENOSPC at the chosen step and 0 at every other, so a single step of the write fails with
// "no space" and the others run as usual.
int faultAtOneStep(WriteStep step) {
    return step == faultyStep ? ENOSPC : 0;
}

class PackWriterTest : public testing::PackFolderTest {
  protected:
    // A fresh output folder for each test; an ASSERT here stops the test if it could not be made.
    void SetUp() override { ASSERT_TRUE(output_.isValid()); }
    QString output(const char* name = "release.pk3") const {
        return output_.path() + QLatin1Char('/') + QLatin1String(name);
    }

    // The bytes a packed entry of the plan must have: its loose file's, or its archive entry's.
    static QByteArray sourceBytes(const PackEntry& entry) {
        // An empty foundIn means a loose file under the game folder; otherwise foundIn names an
        // archive there, which is opened and searched for the entry's path.
        const QString path = QString::fromStdString(entry.path);
        if (entry.foundIn.empty()) {
            return fileBytes(gameFolder() + QLatin1Char('/') + path);
        }
        for (const WrittenEntry& written :
             entriesIn(gameFolder() + QLatin1Char('/') + QString::fromStdString(entry.foundIn))) {
            if (written.name == entry.path) {
                return written.bytes;
            }
        }
        // An entry not in its archive records a failure and gives empty bytes, so the comparison
        // fails too.
        ADD_FAILURE() << entry.path << " is not in " << entry.foundIn;
        return {};
    }

    QTemporaryDir output_;
};

// For each map the written entry names must be the plan's packed paths in plan order, with no
// stock, elsewhere or missing entry among them, and each entry's bytes must be its source's.
TEST_F(PackWriterTest, EveryMapsArchiveHoldsItsPackedFilesWithTheirBytesAndNothingElse) {
    for (const std::string& map : std::vector<std::string>{"dm_full", "dm_rel", "dm_shot",
                                                           "dm_names", testing::kLongMapName}) {
        SCOPED_TRACE(map);
        const PackRequest request = requestOf(map);
        const PackPlan plan = planOf(request);
        ASSERT_TRUE(plan.canPack());
        const PackResult result = writePack(plan, request, output().toStdString());
        ASSERT_EQ(result.outcome, PackResult::Outcome::Written) << result.error;
        // The archive size reported must match the file on disk.
        EXPECT_EQ(result.archiveBytes, QFileInfo(output()).size());
        std::vector<std::string> expected;
        for (const PackEntry& entry : plan.entries) {
            if (entry.packed()) {
                expected.push_back(entry.path);
            }
        }
        const std::vector<WrittenEntry> written = entriesIn(output());
        std::vector<std::string> names;
        for (const WrittenEntry& entry : written) {
            names.push_back(entry.name);
        }
        EXPECT_EQ(names, expected);
        for (const PackEntry& entry : plan.entries) {
            const auto found =
                std::find_if(written.begin(), written.end(),
                             [&](const WrittenEntry& w) { return w.name == entry.path; });
            // Checking found keeps a name mismatch, already reported by the vector comparison,
            // from dereferencing end().
            if (entry.packed() && found != written.end()) {
                EXPECT_EQ(found->bytes, sourceBytes(entry)) << entry.path;
            }
        }
    }
}

TEST_F(PackWriterTest, DeflatesWhatShrinksAndStoresWhatDoesNot) {
    const PackRequest request = requestOf("dm_full");
    ASSERT_EQ(writePack(planOf(request), request, output().toStdString()).outcome,
              PackResult::Outcome::Written);
    std::map<std::string, zip_uint16_t> methods;
    for (const WrittenEntry& entry : entriesIn(output())) {
        methods[entry.name] = entry.method;
    }
    const std::map<std::string, zip_uint16_t> expected = {
        // Compressed already: stored untried.
        {"mapshots/dm_full.jpg", ZIP_CM_STORE},
        {"music/full.mp3", ZIP_CM_STORE},
        {"textures/other/metal.jpg", ZIP_CM_STORE},
        // Tried, and larger deflated.
        {"textures/full/noise.tga", ZIP_CM_STORE},
        {"textures/full/wall.tga", ZIP_CM_DEFLATE},
        {"textures/full/glow.tga", ZIP_CM_DEFLATE},
        {"sound/full/hum.wav", ZIP_CM_DEFLATE},
        {"maps/dm_full.bsp", ZIP_CM_DEFLATE},
    };
    // The jpg and mp3 files are stored without a try; each tga, wav and the bsp is deflated,
    // except noise.tga, which is kept stored.
    for (const auto& [name, method] : expected) {
        EXPECT_EQ(methods[name], method) << name;
    }
}

TEST_F(PackWriterTest, TheSameFilesGiveTheSameArchiveTimedByTheNewestSource) {
    const PackRequest request = requestOf("dm_rel");
    // The mapshot is the newest of the loose file, the folder's .mni and the earlier release.
    const QDateTime newest(QDate(2021, 6, 15), QTime(12, 34, 56), QTimeZone::utc());
    // Modification times are set on the sources in the game folder, so the archive's time can be
    // traced to the newest of them.
    const auto setTime = [](const QString& path, const QDateTime& time) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(time, QFileDevice::FileModificationTime));
    };
    setTime(gameFolder() + QStringLiteral("/mapshots/dm_rel.tga"), newest);
    setTime(gameFolder() + QStringLiteral("/maps/dm_rel.mni"), newest.addDays(-3));
    setTime(gameFolder() + QStringLiteral("/dm_rel.pk3"), newest.addSecs(-60));

    // The two archives come from two separate plans, so equal bytes cover planning as well as
    // writing.
    const PackPlan plan = planOf(request);
    ASSERT_EQ(writePack(plan, request, output("first.pk3").toStdString()).outcome,
              PackResult::Outcome::Written);
    ASSERT_EQ(writePack(planOf(request), request, output("second.pk3").toStdString()).outcome,
              PackResult::Outcome::Written);
    const QByteArray first = fileBytes(output("first.pk3"));
    EXPECT_FALSE(first.isEmpty());
    EXPECT_EQ(first, fileBytes(output("second.pk3")));

    // dm_rel packs four files, so four local headers are read.
    const std::vector<LocalHeader> headers = localHeadersOf(first, 4);
    ASSERT_EQ(headers.size(), 4u);
    for (const LocalHeader& header : headers) {
        // MS-DOS time keeps hours from bit 11, minutes from bit 5 and seconds halved: (12 << 11) |
        // (34 << 5) | 28 = 24576 + 1088 + 28 = 25692, the mapshot's time and not the earlier ones.
        EXPECT_EQ(header.time, (12 << 11) | (34 << 5) | (56 / 2));
        // The date is packed the same way: years since 1980 from bit 9, the month from bit 5, the
        // day in the low five bits.
        EXPECT_EQ(header.date, ((2021 - 1980) << 9) | (6 << 5) | 15);
        // Every local header has an empty extra field.
        EXPECT_EQ(header.extraLength, 0);
    }
}

// dm_gone's information file and one texture are missing, so writePack fails at once, lists the
// missing paths separated by spaces, and creates nothing in the output folder.
TEST_F(PackWriterTest, WithAnythingMissingNothingIsWritten) {
    const PackRequest request = requestOf("dm_gone");
    const PackResult result = writePack(planOf(request), request, output().toStdString());
    EXPECT_EQ(result.outcome, PackResult::Outcome::Failed);
    EXPECT_EQ(result.error,
              "nothing is written: the map needs files that are missing: "
              "maps/dm_gone.mni textures/gone/away.tga");
    EXPECT_TRUE(folderSnapshot(output_.path()).empty());
}

TEST_F(PackWriterTest, AFailedWriteLeavesTheOldArchiveWhole) {
    const PackRequest request = requestOf("dm_full");
    const PackPlan plan = planOf(request);
    // Each step of the write is failed once in turn: making the temporary file, writing, syncing
    // and replacing.
    for (const WriteStep step :
         {WriteStep::CreateTemporary, WriteStep::Write, WriteStep::SyncFile, WriteStep::Replace}) {
        SCOPED_TRACE(static_cast<int>(step));
        // The earlier archive is written again each time, so every step starts from the same file.
        testing::writeBytes(output().toStdString(), "the earlier archive");
        const auto before = folderSnapshot(output_.path());
        faultyStep = step;
        setWriteFaultForTesting(&faultAtOneStep);
        const PackResult result = writePack(plan, request, output().toStdString());
        // The hook is cleared right after the call, so no later write of the test meets the fault.
        setWriteFaultForTesting(nullptr);
        EXPECT_EQ(result.outcome, PackResult::Outcome::Failed);
        // The error starts with the output path and ": " and carries the system text for ENOSPC.
        EXPECT_EQ(result.error.rfind(output().toStdString() + ": ", 0), 0u) << result.error;
        EXPECT_NE(result.error.find(std::strerror(ENOSPC)), std::string::npos) << result.error;
        // An equal snapshot means the earlier archive keeps its bytes and no temporary file
        // remains.
        EXPECT_EQ(folderSnapshot(output_.path()), before);
    }
}

TEST_F(PackWriterTest, CancelledItLeavesNoFileBehind) {
    const PackRequest request = requestOf("dm_full");
    const PackPlan plan = planOf(request);
    // Early on, while the archive is written, and while it is checked.
    for (const double at : {0.01, 0.3, 0.9}) {
        for (const bool existing : {false, true}) {
            SCOPED_TRACE(std::to_string(at) + (existing ? " over an archive" : ""));
            // The file is removed so the "no file" round does not see what the round before wrote.
            QFile::remove(output());
            if (existing) {
                testing::writeBytes(output().toStdString(), "the earlier archive");
            }
            const auto before = folderSnapshot(output_.path());
            std::atomic<bool> cancel{false};
            PackProgress progress;
            // writePack reads the flag through this pointer, so setting it from the report
            // callback is what cancels.
            progress.cancel = &cancel;
            progress.report = [&](std::int64_t done, std::int64_t total) {
                // Cancels once done reaches the fraction of the total: with a total of 1000 and
                // 0.3, at the first report of 300 or more.
                if (done >= static_cast<std::int64_t>(at * static_cast<double>(total))) {
                    cancel = true;
                }
            };
            const PackResult result = writePack(plan, request, output().toStdString(), progress);
            EXPECT_EQ(result.outcome, PackResult::Outcome::Cancelled) << result.error;
            EXPECT_EQ(folderSnapshot(output_.path()), before);
        }
    }
}

// Every report carries the same total, done rises strictly from one report to the next, and only
// the last reaches the total.
TEST_F(PackWriterTest, ProgressCountsEveryByteReadToTheEnd) {
    const PackRequest request = requestOf("dm_full");
    const PackPlan plan = planOf(request);
    std::vector<std::pair<std::int64_t, std::int64_t>> reports;
    PackProgress progress;
    progress.report = [&](std::int64_t done, std::int64_t total) {
        reports.emplace_back(done, total);
    };
    ASSERT_EQ(writePack(plan, request, output().toStdString(), progress).outcome,
              PackResult::Outcome::Written);
    ASSERT_GT(reports.size(), 10u);
    // Each byte counted twice: packed (whether deflated first or stored), then checked; every
    // report a step further, and only the last at the end.
    const std::int64_t total = 2 * plan.packedBytes();
    for (std::size_t i = 0; i < reports.size(); ++i) {
        EXPECT_EQ(reports[i].second, total);
        if (i > 0) {
            EXPECT_GT(reports[i].first, reports[i - 1].first);
        }
    }
    EXPECT_EQ(reports.back().first, total);
}

// The report callback changes one byte of wall.tga once the count passes half the total, after
// packing and before the check reaches it; the size stays the same, so only the byte comparison
// can find it.
TEST_F(PackWriterTest, AFileChangedBeforeTheArchiveIsCheckedFailsAndTheNewArchiveGoes) {
    const PackRequest request = requestOf("dm_full");
    const PackPlan plan = planOf(request);
    const QString wall = gameFolder() + QStringLiteral("/textures/full/wall.tga");
    const QByteArray original = fileBytes(wall);
    testing::writeBytes(output().toStdString(), "the earlier archive");
    const auto before = folderSnapshot(output_.path());
    bool changed = false;
    PackProgress progress;
    // Once every file is packed the archive is checked: the file changes in between, at its
    // size.
    progress.report = [&](std::int64_t done, std::int64_t total) {
        // changed makes the file change just once, however many reports follow.
        if (!changed && done > total / 2) {
            QByteArray other = original;
            // XOR with 0x55 changes the byte whatever its value.
            other[1000] = static_cast<char>(other[1000] ^ 0x55);
            testing::writeBytes(wall.toStdString(), other);
            changed = true;
        }
    };
    const PackResult result = writePack(plan, request, output().toStdString(), progress);
    // The original bytes go back right after the call, so the game folder holds them again.
    testing::writeBytes(wall.toStdString(), original);
    EXPECT_TRUE(changed);
    EXPECT_EQ(result.outcome, PackResult::Outcome::Failed);
    EXPECT_EQ(result.error, output().toStdString() +
                                ": the archive written differs from textures/full/wall.tga: the "
                                "bytes are not the same");
    // The earlier archive stays and the new one is gone.
    EXPECT_EQ(folderSnapshot(output_.path()), before);
}

// With a folder at the output path writePack fails and says it is a folder.
TEST_F(PackWriterTest, WhatIsNotAFileIsNotReplaced) {
    const PackRequest request = requestOf("dm_rel");
    ASSERT_TRUE(QDir().mkpath(output()));
    const PackResult result = writePack(planOf(request), request, output().toStdString());
    EXPECT_EQ(result.outcome, PackResult::Outcome::Failed);
    EXPECT_EQ(result.error, output().toStdString() + ": it is a folder, not a file");
}

}  // namespace
}  // namespace plinthor
