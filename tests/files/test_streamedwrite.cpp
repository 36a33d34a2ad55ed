// A file written a piece at a time: nothing under its name until it is committed, then every
// piece; on any failed step, on abandoning, or when the writer goes before committing, the old
// file stays whole and nothing is left beside it.

#include <gtest/gtest.h>

#include <string>

#include "files/streamedwrite.h"
#include "writetesting.h"

#ifdef __linux__
#include <sys/stat.h>
#endif

namespace plinthor {
namespace {

// kOld differs from the 16 bytes the pieces make, so the snapshot tells the old file from the new
// one.
const std::string kOld = "the archive as it was";

// Writes the pieces of "0123456789abcdef" out of order, as an archive's writer goes back to
// fill in a header once it knows what follows.
WriteResult writePieces(StreamedFileWrite& write) {
    // The pieces cover 4–8, 9–15 and 0–3, so together they fill 16 bytes with no gap. The first
    // failure is returned as it is, so the caller sees that step's message.
    for (const auto& [offset, piece] :
         {std::pair<std::int64_t, std::string>{4, "45678"}, {9, "9abcdef"}, {0, "0123"}}) {
        if (WriteResult put = write.writeAt(offset, piece); !put.ok) {
            return put;
        }
    }
    return {true, {}};
}

TEST(StreamedWrite, PutsEveryPieceInPlaceOnlyWhenCommitted) {
    for (const bool existing : {true, false}) {
        SCOPED_TRACE(existing ? "over a file" : "new");
        Scratch scratch;
        const fs::path file = scratch / "dm_x.pk3";
        if (existing) {
            writePlain(file, kOld);
        }
        const auto before = snapshot(scratch.path());
        StreamedFileWrite write;
        const WriteResult began = write.begin(file.string());
        ASSERT_TRUE(began.ok) << began.error;
        const WriteResult put = writePieces(write);
        ASSERT_TRUE(put.ok) << put.error;
        // size follows the highest byte written, not the order of the writes.
        EXPECT_EQ(write.size(), 16);
        // Read back before it is in place, while the old file is still there.
        std::string back(16, '\0');
        std::string error;
        // Reading 16 bytes from offset 2 yields only the 14 that exist, and a read at offset 16
        // yields 0. The unchanged snapshot shows the pieces are kept away from the file's name
        // until commit.
        EXPECT_EQ(write.readAt(2, back.data(), back.size(), &error), 14) << error;
        EXPECT_EQ(back.substr(0, 14), "23456789abcdef");
        EXPECT_EQ(write.readAt(16, back.data(), back.size(), &error), 0);
        EXPECT_EQ(snapshot(scratch.path()), before);

        const WriteResult committed = write.commit();
        ASSERT_TRUE(committed.ok) << committed.error;
        EXPECT_EQ(readFile(file), "0123456789abcdef");
        EXPECT_EQ(snapshot(scratch.path()).size(), 1u) << "a temporary file was left";
    }
}

// In the dropped case the writer's destructor runs with no commit. In the abandoned case a commit
// after abandon must fail. Either way the folder must match its snapshot.
TEST(StreamedWrite, AbandonedOrDroppedItLeavesTheOldFileAndNothingBeside) {
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "abandoned");
        Scratch scratch;
        const fs::path file = scratch / "dm_x.pk3";
        writePlain(file, kOld);
        const auto before = snapshot(scratch.path());
        {
            StreamedFileWrite write;
            ASSERT_TRUE(write.begin(file.string()).ok);
            ASSERT_TRUE(writePieces(write).ok);
            if (!dropped) {
                write.abandon();
                EXPECT_FALSE(write.commit().ok);
            }
        }
        EXPECT_EQ(snapshot(scratch.path()), before);
    }
}

// begin, the pieces and commit run in order and stop at the first failure, so an injected fault
// can strike in any of them. result holds the failing step's message.
TEST(StreamedWrite, AnyFailedStepKeepsTheOldFileAndSaysWhatFailed) {
    for (const bool existing : {true, false}) {
        for (const StepFault& fault : kReplacementSteps) {
            for (const int error : kErrors) {
                SCOPED_TRACE(std::string(fault.name) + (existing ? " over a file " : " new ") +
                             std::to_string(error));
                Scratch scratch;
                const fs::path file = scratch / "dm_x.pk3";
                if (existing) {
                    writePlain(file, kOld);
                }
                const auto before = snapshot(scratch.path());
                WriteResult result;
                {
                    InjectedFault injected(fault.step, error);
                    StreamedFileWrite write;
                    result = write.begin(file.string());
                    if (result.ok) {
                        result = writePieces(write);
                    }
                    if (result.ok) {
                        result = write.commit();
                    }
                }
                EXPECT_FALSE(result.ok);
                EXPECT_NE(result.error.find(fault.says), std::string::npos) << result.error;
                EXPECT_NE(result.error.find(reasonFor(error)), std::string::npos) << result.error;
                EXPECT_EQ(snapshot(scratch.path()), before);
            }
        }
    }
}

// A read-only file, a folder and a named pipe must each be refused at begin with their exact
// message. A writeAt after a failed begin must fail too.
TEST(StreamedWrite, RefusesWhatIsNotAFileOrIsReadOnly) {
    Scratch scratch;
    const fs::path locked = scratch / "locked.pk3";
    writePlain(locked, kOld);
    fs::permissions(locked, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    fs::create_directory(scratch / "folder.pk3");
    const auto before = snapshot(scratch.path());
    struct Refused {
        fs::path path;
        const char* says;
    };
    std::vector<Refused> refused = {{locked, "it is read-only"},
                                    {scratch / "folder.pk3", "it is a folder, not a file"}};
#ifdef __linux__
    ASSERT_EQ(::mkfifo((scratch / "pipe.pk3").c_str(), 0600), 0);
    refused.push_back({scratch / "pipe.pk3", "it is a named pipe, not a file"});
#endif
    for (const Refused& path : refused) {
        SCOPED_TRACE(path.path.string());
        StreamedFileWrite write;
        const WriteResult began = write.begin(path.path.string());
        EXPECT_FALSE(began.ok);
        EXPECT_EQ(began.error, path.says);
        EXPECT_FALSE(write.writeAt(0, "x").ok);
    }
    EXPECT_EQ(readFile(locked), kOld);
    fs::permissions(locked, fs::perms::owner_write, fs::perm_options::add);
    // The pipe was made after the snapshot, so it is removed first, and the locked file gets its
    // owner's write back, before the folder is compared.
    fs::remove(scratch / "pipe.pk3");
    EXPECT_EQ(snapshot(scratch.path()), before);
}

#ifdef __linux__
// A commit must keep the old file's mode of 0640 in place of any mode the new bytes would
// otherwise get.
TEST(StreamedWrite, KeepsTheOldFilesPermissions) {
    Scratch scratch;
    const fs::path file = scratch / "dm_x.pk3";
    writePlain(file, kOld);
    ASSERT_EQ(::chmod(file.c_str(), 0640), 0);
    StreamedFileWrite write;
    ASSERT_TRUE(write.begin(file.string()).ok);
    ASSERT_TRUE(writePieces(write).ok);
    ASSERT_TRUE(write.commit().ok);
    struct stat status {};
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}
#endif

}  // namespace
}  // namespace plinthor
