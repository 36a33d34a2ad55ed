// Replacing a file when any step of the write fails: the old file stays whole, nothing is left
// beside it, and the error says what failed. Faults are injected at each step of the writer, as
// the system would report them (a failed sync, a full disk, a quota, an I/O error).

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "files/atomicwrite.h"
#include "files/regularfile.h"
#include "permissionoverride.h"
#include "writetesting.h"

#ifdef __linux__
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace plinthor {
namespace {

// Both texts carry CRLF line ends and differ in length and content, so a write that changed line
// ends, kept part of the old bytes or left the old file would not compare equal.
const std::string kOld = "// the file as it was\r\nmapname          \"dm_old\"\r\n";
const std::string kNew = "// the new file\r\nmapname          \"dm_new\"\r\nmore lines\r\n";

// The first write creates the file, the second replaces it, and the third shows that an empty text
// is a write like any other, leaving a file of zero bytes. One entry in the snapshot means no
// temporary file stayed beside it.
TEST(AtomicWrite, WritesNewFilesAndReplacesOldOnes) {
    Scratch scratch;
    const fs::path file = scratch / "dm_new.mni";
    ASSERT_TRUE(writeFileAtomically(file.string(), kOld).ok);
    EXPECT_EQ(readFile(file), kOld);
    const WriteResult replaced = writeFileAtomically(file.string(), kNew);
    ASSERT_TRUE(replaced.ok) << replaced.error;
    EXPECT_EQ(readFile(file), kNew);
    ASSERT_TRUE(writeFileAtomically(file.string(), "").ok);
    EXPECT_EQ(readFile(file), "");
    EXPECT_EQ(snapshot(scratch.path()).size(), 1u) << "a temporary file was left";
}

// Every pairing of an existing or absent file, each step in kReplacementSteps and each error in
// kErrors runs in a fresh Scratch. The message must carry both the step's own wording and the
// error's reason, and the folder must match its snapshot exactly.
TEST(AtomicWrite, AnyFailedStepKeepsTheOldFileAndSaysWhatFailed) {
    for (const bool existing : {true, false}) {
        for (const StepFault& fault : kReplacementSteps) {
            for (const int error : kErrors) {
                SCOPED_TRACE(std::string(fault.name) + (existing ? " over a file " : " new ") +
                             std::to_string(error));
                Scratch scratch;
                const fs::path file = scratch / "dm_jumpstation.mni";
                if (existing) {
                    writePlain(file, kOld);
                }
                // snapshot maps each name to its bytes, so the comparison below catches a changed
                // old file, a file that appeared and a temporary one left behind.
                const auto before = snapshot(scratch.path());
                WriteResult result;
                {
                    InjectedFault injected(fault.step, error);
                    result = writeFileAtomically(file.string(), kNew);
                }
                EXPECT_FALSE(result.ok);
                EXPECT_NE(result.error.find(fault.says), std::string::npos) << result.error;
                EXPECT_NE(result.error.find(reasonFor(error)), std::string::npos) << result.error;
                EXPECT_EQ(snapshot(scratch.path()), before);
            }
        }
    }
}

// Here the rename has already happened when the folder's sync fails, so the file holds the new
// bytes. The error must say that the old file may return, not that it was kept, and no temporary
// file may remain.
TEST(AtomicWrite, AFolderThatTakesNoSyncIsAFailureThatSaysTheNewFileIsThere) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows syncs the rename with the file (MOVEFILE_WRITE_THROUGH)";
#else
    Scratch scratch;
    const fs::path file = scratch / "dm_jumpstation.mni";
    writePlain(file, kOld);
    WriteResult result;
    {
        InjectedFault injected(WriteStep::SyncFolder, EIO);
        result = writeFileAtomically(file.string(), kNew);
    }
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the old file may come back after a power failure"),
              std::string::npos)
        << result.error;
    EXPECT_NE(result.error.find(std::strerror(EIO)), std::string::npos) << result.error;
    EXPECT_EQ(snapshot(scratch.path()),
              (std::map<std::string, std::string>{{"dm_jumpstation.mni", kNew}}));
#endif
}

// A name of 251 bytes plus ".mni" is 255 bytes. Passing a second time, over the file the first
// pass made, means no temporary name the writer picks beside it may need more room than the name
// itself.
TEST(AtomicWrite, ANameAtTheFileSystemsLimitIsWrittenAgainAndAgain) {
    Scratch scratch;
#ifdef _WIN32
    // MAX_PATH (260) holds the whole path, the temporary folder's included.
    const std::string name = std::string(120, 'm') + ".mni";
#else
    const std::string name = std::string(251, 'm') + ".mni";  // 255 bytes, NAME_MAX
#endif
    const fs::path file = scratch / name;
    for (const std::string& bytes : {kOld, kNew}) {
        const WriteResult result = writeFileAtomically(file.string(), bytes);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(readFile(file), bytes);
    }
    EXPECT_EQ(snapshot(scratch.path()).size(), 1u);
}

// The folder in this path does not exist, and its name holds bytes the writer must reject with its
// UTF-8 wording. The check on "dm_a.mni" shows that a plain name gets an empty reason.
TEST(AtomicWrite, AFolderNamedFromBytesThatWereNotTextIsRefusedPlainly) {
    Scratch scratch;
    const std::string path = (scratch / "maps\xEF\xBF\xBD" / "dm_a.mni").string();
    const WriteResult result = writeFileAtomically(path, kNew);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("not text in UTF-8"), std::string::npos) << result.error;
    EXPECT_TRUE(undecodableNameReason((scratch / "dm_a.mni").string()).empty());
}

TEST(AtomicWrite, AReadOnlyFileIsRefusedAndKept) {
    Scratch scratch;
    const fs::path file = scratch / "dm_locked.mni";
    writePlain(file, kOld);
    // Only read bits are left. Since the folder stays writable, a rename could still replace the
    // file, so refusing it is a rule the writer keeps on its own.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const WriteResult result = writeFileAtomically(file.string(), kNew);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "it is read-only");
    EXPECT_EQ(readFile(file), kOld);
    // Write permission goes back to the owner only after the checks, so the refusal above met a
    // truly read-only file.
    fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
}

// A missing file's stamp says it does not exist, and two reads of an untouched file give equal
// stamps. Rewriting the same bytes must still change the stamp, so it can not rest on the content
// alone.
TEST(FileVersionStamp, TellsAWriteByAnotherProgramFromNone) {
    Scratch scratch;
    const fs::path file = scratch / "dm_stamp.mni";
    EXPECT_FALSE(versionStampOf(file.string()).exists);
    writePlain(file, kOld);
    const FileVersionStamp first = versionStampOf(file.string());
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(versionStampOf(file.string()), first);
    ASSERT_TRUE(writeFileAtomically(file.string(), kOld).ok);
    EXPECT_NE(versionStampOf(file.string()), first)
        << "a file written anew must not look untouched";
}

#ifdef __linux__

// Mode 0640 must survive a replacement.
TEST(AtomicWrite, KeepsPermissionsHardLinksAndSymbolicLinks) {
    Scratch scratch;
    const fs::path file = scratch / "dm_perms.mni";
    writePlain(file, kOld);
    ::chmod(file.c_str(), 0640);
    ASSERT_TRUE(writeFileAtomically(file.string(), kNew).ok);
    struct stat status {};
    ::stat(file.c_str(), &status);
    EXPECT_EQ(status.st_mode & 07777, 0640u);

    // A second hard link must see bytes written through the first name, and the count stays 2, so
    // a file with another name is not swapped for a new one.
    const fs::path linked = scratch / "dm_linked.mni";
    fs::create_hard_link(file, linked);
    const WriteResult throughLink = writeFileAtomically(file.string(), kOld);
    ASSERT_TRUE(throughLink.ok) << throughLink.error;
    EXPECT_EQ(readFile(linked), kOld) << "the other name of the file lost the new bytes";
    EXPECT_EQ(fs::hard_link_count(file), 2u);

    // Writing through a symbolic link updates its target and leaves the link a link. The three
    // entries are the file, its hard link and the symbolic link.
    const fs::path symbolic = scratch / "dm_symbolic.mni";
    fs::create_symlink(file, symbolic);
    ASSERT_TRUE(writeFileAtomically(symbolic.string(), kNew).ok);
    EXPECT_TRUE(fs::is_symlink(symbolic));
    EXPECT_EQ(readFile(file), kNew);
    EXPECT_EQ(snapshot(scratch.path()).size(), 3u);
}

// The umask is process-wide, so it is set only around the one write and restored before any check.
// With 027 a new file comes out as 0666 & ~027 = 0640.
TEST(AtomicWrite, ANewFileTakesTheUsersUmask) {
    Scratch scratch;
    const mode_t saved = ::umask(027);
    const WriteResult result = writeFileAtomically((scratch / "dm_new.mni").string(), kNew);
    ::umask(saved);
    ASSERT_TRUE(result.ok) << result.error;
    struct stat status {};
    ::stat((scratch / "dm_new.mni").c_str(), &status);
    EXPECT_EQ(status.st_mode & 0777, 0640u);
}

// The file is given to uid and gid 4321, which need no account. After the write they must still
// own it, and it must hold the new bytes.
TEST(AtomicWrite, AnotherUsersFileKeepsItsOwner) {
    if (::geteuid() != 0) {
        GTEST_SKIP() << "only root can give a file to another user";
    }
    Scratch scratch;
    const fs::path file = scratch / "dm_theirs.mni";
    writePlain(file, kOld);
    ASSERT_EQ(::chown(file.c_str(), 4321, 4321), 0);
    ASSERT_TRUE(writeFileAtomically(file.string(), kNew).ok);
    struct stat status {};
    ::stat(file.c_str(), &status);
    EXPECT_EQ(status.st_uid, 4321u);
    EXPECT_EQ(status.st_gid, 4321u);
    EXPECT_EQ(readFile(file), kNew);
}

// Where the owner can not be kept by a new file, the file itself is rewritten, with room taken
// first and the old bytes put back when a later step fails.
TEST(AtomicWrite, AFileRewrittenInPlaceGetsItsOldBytesBackOnAnyFailure) {
    // Each step is paired with the wording its failure must bring. The hard link made below forces
    // the writer to rewrite the file itself.
    const StepFault inPlaceSteps[] = {
        {"Allocate", WriteStep::Allocate, "there is no room for the new bytes"},
        {"Write", WriteStep::Write, "writing stopped after 0 of"},
        {"SyncFile", WriteStep::SyncFile, "could not be synced to the disk"},
    };
    for (const StepFault& fault : inPlaceSteps) {
        SCOPED_TRACE(fault.name);
        Scratch scratch;
        const fs::path file = scratch / "dm_linked.mni";
        writePlain(file, kOld);
        fs::create_hard_link(file, scratch / "dm_other.mni");
        // Both names share their bytes, so the snapshot checks the old content through each, and
        // the link count shows the file was not replaced.
        const auto before = snapshot(scratch.path());
        WriteResult result;
        {
            InjectedFault injected(fault.step, ENOSPC);
            result = writeFileAtomically(file.string(), kNew);
        }
        EXPECT_FALSE(result.ok);
        EXPECT_NE(result.error.find(fault.says), std::string::npos) << result.error;
        EXPECT_EQ(snapshot(scratch.path()), before);
        EXPECT_EQ(fs::hard_link_count(file), 2u);
    }
}

TEST(AtomicWrite, AFailedPutBackIsToldAsSuch) {
    Scratch scratch;
    const fs::path file = scratch / "dm_linked.mni";
    writePlain(file, kOld);
    fs::create_hard_link(file, scratch / "dm_other.mni");
    // The sync fails, and so does the write of the old bytes after it, as on a dying disk.
    setWriteFaultForTesting([](WriteStep step) {
        return step == WriteStep::SyncFile || step == WriteStep::Restore ? EIO : 0;
    });
    const WriteResult result = writeFileAtomically(file.string(), kNew);
    setWriteFaultForTesting(nullptr);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("the old bytes could not be put back either"), std::string::npos)
        << result.error;
}

// Kills a child process at the given step of writing kNew over file.
void killWhileWriting(const fs::path& file, WriteStep step) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        faultyStep = step;
        setWriteFaultForTesting([](WriteStep reached) {
            if (reached == faultyStep) {
                ::kill(::getpid(), SIGKILL);
            }
            return 0;
        });
        writeFileAtomically(file.string(), kNew);
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFSIGNALED(status));
}

// A process killed in the middle of a write leaves the old file and nothing else: the new bytes
// are in a file with no name until they are complete.
TEST(AtomicWrite, AProcessKilledWhileWritingLeavesNoDebris) {
    // All three steps come before the rename, so only the old file with its old bytes may remain.
    for (const WriteStep step : {WriteStep::Write, WriteStep::SyncFile, WriteStep::Name}) {
        Scratch scratch;
        const fs::path file = scratch / "dm_killed.mni";
        writePlain(file, kOld);
        killWhileWriting(file, step);
        EXPECT_EQ(snapshot(scratch.path()),
                  (std::map<std::string, std::string>{{"dm_killed.mni", kOld}}));
    }
}

// Killed in the moment between naming the new file and renaming it, a process leaves a file of
// a name only the program uses, which a later write in that folder removes once it is old.
TEST(AtomicWrite, ATemporaryFileLeftByAKilledWriteIsRemovedByALaterOne) {
    Scratch scratch;
    const fs::path file = scratch / "dm_killed.mni";
    writePlain(file, kOld);
    // Replace falls after the temporary file has its name, so two entries remain. The one that is
    // not the target must begin with ".plinthor-", which rfind at position 0 tests.
    killWhileWriting(file, WriteStep::Replace);
    auto left = snapshot(scratch.path());
    ASSERT_EQ(left.size(), 2u);
    left.erase("dm_killed.mni");
    const fs::path leftOver = scratch / left.begin()->first;
    EXPECT_EQ(left.begin()->first.rfind(".plinthor-", 0), 0u);

    // Another write going on now keeps its file; one from long ago goes.
    ASSERT_TRUE(writeFileAtomically(file.string(), kNew).ok);
    // A fresh leftover counts as another write still going on and is kept. Once it is backdated an
    // hour, the next write removes it.
    EXPECT_TRUE(fs::exists(leftOver));
    fs::last_write_time(leftOver, fs::file_time_type::clock::now() - std::chrono::hours(1));
    ASSERT_TRUE(writeFileAtomically(file.string(), kNew).ok);
    EXPECT_EQ(snapshot(scratch.path()),
              (std::map<std::string, std::string>{{"dm_killed.mni", kNew}}));
}

// With the folder at 0555 no new entry can be made in it, but the file itself stays writable, so
// the writer must rewrite it in place.
TEST(AtomicWrite, AFolderWithNoRoomForATemporaryFileStillTakesAWritableFile) {
    Scratch scratch;
    const fs::path folder = scratch / "locked";
    fs::create_directory(folder);
    const fs::path file = folder / "dm_inplace.mni";
    writePlain(file, kOld);
    ::chmod(folder.c_str(), 0555);
    WriteResult result;
    {
        testing::WithoutPermissionOverride locked;
        // A process that can override permissions would make entries despite 0555, so the test is
        // skipped then. The folder is opened again first so the scratch can still be cleared.
        if (!locked.active()) {
            ::chmod(folder.c_str(), 0755);
            GTEST_SKIP() << locked.refusal();
        }
        result = writeFileAtomically(file.string(), kNew);
    }
    ::chmod(folder.c_str(), 0755);
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(readFile(file), kNew);
    EXPECT_EQ(snapshot(folder).size(), 1u);
}

TEST(AtomicWrite, APathNearTheSystemsLimitIsWrittenAgain) {
    Scratch scratch;
    // Folders of 200 bytes each until the whole path nearly reaches PATH_MAX (4096 with its
    // terminating zero).
    fs::path folder = scratch.path();
    const std::string part(200, 'f');
    // Parts of 200 bytes are added while one more part, two separators and a 60-byte name still
    // stay under 4095. With a 40-byte scratch path this stops at 19 parts (3859 bytes), and the
    // name takes 4095 - 3859 - 1 = 235 bytes.
    while (folder.string().size() + 1 + part.size() + 1 + 60 < 4095) {
        folder /= part;
    }
    fs::create_directories(folder);
    const std::string name(4095 - folder.string().size() - 1, 'n');
    const fs::path file = folder / name;
    ASSERT_EQ(file.string().size(), 4095u);
    // The second pass writes over a file at this full length.
    for (const std::string& bytes : {kOld, kNew}) {
        const WriteResult result = writeFileAtomically(file.string(), bytes);
        ASSERT_TRUE(result.ok) << result.error;
    }
    EXPECT_EQ(readFile(file), kNew);
}

#endif

}  // namespace
}  // namespace plinthor
