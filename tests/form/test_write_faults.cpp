// Writing the file when the file system says no: the user gets a clear message, an existing file
// keeps every byte, and no temporary file is left behind.

#include <gtest/gtest.h>

// The faults a test can make without touching the rest of the machine differ: Linux gives a
// process its own mounts, its own file size limit and a way to drop root's override of the
// permission bits; Windows gives none of these, so there only the faults of paths are tested.
#ifdef __linux__
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif
#ifdef _WIN32
#include <windows.h>
#endif

#include <cerrno>
#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include <QString>

#include "files/atomicwrite.h"
#include "form/commands.h"
#include "form/formmapping.h"
#include "formtest.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "permissionoverride.h"

namespace plinthor {
namespace {

namespace fs = std::filesystem;
using testing::Form;
using testing::Message;
using testing::readFile;
#ifdef __linux__
using testing::WithoutPermissionOverride;
#endif

const std::string kMapFile = "dm_jumpstation.mni";
const std::string kOldContent = "// the file as it was before\r\n";

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Every file and folder under a folder with the content of each file, so a test can tell whether
// anything was added, removed or changed.
std::map<std::string, std::string> snapshot(const fs::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        const std::string relative = fs::relative(entry.path(), folder).string();
        if (entry.is_directory()) {
            entries[relative] = "<folder>";
        } else if (entry.file_size() > 4096) {
            // Large fillers only need to keep their size; their bytes would flood a failure.
            entries[relative] = "<" + std::to_string(entry.file_size()) + " bytes>";
        } else {
            entries[relative] = readFile(entry.path().string());
        }
    }
    return entries;
}

std::string systemReason(int error) {
    return std::strerror(error);
}

// What the system says when a folder on the way to a file is missing, or is a file: Windows
// reports both as a path not found, in its own words, which Qt passes on.
std::string pathNotFoundReason(int error) {
#ifdef _WIN32
    static_cast<void>(error);
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, ERROR_PATH_NOT_FOUND, MAKELANGID(LANG_NEUTRAL, SUBLANG_DEFAULT),
        reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    const QString reason = QString::fromWCharArray(text, static_cast<qsizetype>(length)).trimmed();
    LocalFree(text);
    return reason.toStdString();
#else
    return systemReason(error);
#endif
}

// A fresh folder, removed with everything in it.
class ScratchFolder {
  public:
    ScratchFolder() {
        std::random_device seed;
        std::mt19937_64 names(seed());
        for (int attempt = 0; attempt < 100 && path_.empty(); ++attempt) {
            const fs::path candidate =
                fs::temp_directory_path() / ("plinthor-faults-" + std::to_string(names()));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
            }
        }
    }
    ~ScratchFolder() {
        // A folder a test made read-only would keep its files from an ordinary user.
        std::error_code ignored;
        fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ignored);
        for (auto it = fs::recursive_directory_iterator(path_, ignored);
             it != fs::recursive_directory_iterator(); it.increment(ignored)) {
            if (it->is_directory(ignored)) {
                fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ignored);
            }
        }
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

#ifdef __linux__
// Mounts are made in a mount namespace of this test process alone, so nothing of them reaches
// the rest of the machine, even when a test dies half way.
std::optional<std::string> enterPrivateMountNamespace() {
    static std::optional<std::string> refusal = []() -> std::optional<std::string> {
        if (unshare(CLONE_NEWNS) != 0) {
            return "no private mount namespace (" + systemReason(errno) + ")";
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
            return "mounts can not be made private (" + systemReason(errno) + ")";
        }
        return std::nullopt;
    }();
    return refusal;
}

// A small tmpfs on a folder, unmounted at the end of the test.
class SmallTmpfs {
  public:
    SmallTmpfs(const fs::path& where, const std::string& size) : where_(where) {
        if (auto refusal = enterPrivateMountNamespace()) {
            refusal_ = *refusal;
            return;
        }
        fs::create_directories(where);
        const std::string options = "size=" + size + ",mode=0755";
        if (mount("plinthor-test", where.c_str(), "tmpfs", 0, options.c_str()) != 0) {
            refusal_ = "a tmpfs can not be mounted here (" + systemReason(errno) + ")";
            return;
        }
        mounted_ = true;
    }
    ~SmallTmpfs() {
        if (mounted_) {
            umount2(where_.c_str(), MNT_DETACH);
        }
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;

    const std::string& refusal() const { return refusal_; }
    bool makeReadOnly() {
        return mount(nullptr, where_.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

  private:
    fs::path where_;
    bool mounted_ = false;
    std::string refusal_;
};

// No file of this process can grow while this object lives: the first byte written fails, the way
// it fails on a full disk, without mounting anything.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(rlim_t bytes = 0) {
        getrlimit(RLIMIT_FSIZE, &saved_);
        rlimit limit = saved_;
        limit.rlim_cur = bytes;
        // The write must fail with EFBIG rather than end the process.
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

  private:
    rlimit saved_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

#endif

// One fault: what the test prepares inside its scratch folder, and what the user must be told.
struct Scene {
    std::string outputFolder;     // typed into the form
    std::string reason;           // the system's reason the message must carry
    std::shared_ptr<void> guard;  // keeps a mount or a dropped capability alive
    // Makes the fault only while the file is written, when it would also hit the test's own
    // files; returns what undoes it.
    std::function<std::shared_ptr<void>()> whileWriting;
};

struct FaultCase {
    const char* name;
    // Prepares the fault under root; an empty outputFolder in the result means skip, with the
    // reason in Scene::reason.
    std::function<Scene(const fs::path& root)> prepare;
};

void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

#ifdef __linux__
// Whether a new file can be created in folder right now.
bool canCreateIn(const fs::path& folder) {
    const fs::path probe = folder / "probe";
    std::ofstream out(probe);
    if (!out) {
        return false;
    }
    out.close();
    fs::remove(probe);
    return true;
}

Scene skipBecause(std::string why) {
    return {"", std::move(why), nullptr, {}};
}

Scene readOnlyFileSystem(const fs::path& root, bool withExistingFile, std::string reason) {
    const fs::path folder = root / "readonly";
    auto tmpfs = std::make_shared<SmallTmpfs>(folder, "64k");
    if (!tmpfs->refusal().empty()) {
        return skipBecause(tmpfs->refusal());
    }
    if (withExistingFile) {
        writeBytes(folder / kMapFile, kOldContent);
    }
    if (!tmpfs->makeReadOnly()) {
        return skipBecause("the tmpfs can not be made read-only (" + systemReason(errno) + ")");
    }
    return {folder.string(), std::move(reason), tmpfs, {}};
}

// A folder this process may read but not write, as an ordinary user meets it, optionally holding
// an old map file with the given permissions.
Scene readOnlyFolder(const fs::path& root, std::optional<fs::perms> existingFile,
                     std::string reason) {
    const fs::path folder = root / "locked";
    fs::create_directory(folder);
    if (existingFile) {
        writeBytes(folder / kMapFile, kOldContent);
        fs::permissions(folder / kMapFile, *existingFile);
    }
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read |
                                fs::perms::others_exec);
    auto locked = std::make_shared<WithoutPermissionOverride>();
    if (!locked->active()) {
        return skipBecause(locked->refusal());
    }
    if (canCreateIn(folder)) {
        return skipBecause("this process can still write into a read-only folder");
    }
    return {folder.string(), std::move(reason), locked, {}};
}

#endif

const FaultCase kFaults[] = {
    {"OutputFolderMissing",
     [](const fs::path& root) -> Scene {
         return {(root / "missing").string(), pathNotFoundReason(ENOENT), nullptr, {}};
     }},
    {"OutputFolderIsAFile",
     [](const fs::path& root) -> Scene {
         writeBytes(root / "notes", "a file where the folder should be\n");
         return {(root / "notes").string() + "/", pathNotFoundReason(ENOTDIR), nullptr, {}};
     }},
    {"TargetPathIsAFolder",
     [](const fs::path& root) -> Scene {
         fs::create_directory(root / kMapFile);
         writeBytes(root / kMapFile / "inside.txt", kOldContent);
         return {root.string(), "it is a folder, not a file", nullptr, {}};
     }},
#ifdef __linux__
    {"NoPermissionForANewFile",
     [](const fs::path& root) -> Scene {
         return readOnlyFolder(root, std::nullopt, systemReason(EACCES));
     }},
    // Neither a temporary file beside it nor the file itself may be written.
    {"NoPermissionOverAReadOnlyFile",
     [](const fs::path& root) -> Scene {
         return readOnlyFolder(root, fs::perms::owner_read, "it is read-only");
     }},
    // An existing file that can not be written is refused before anything is made.
    {"ReadOnlyFileSystemOverAnExistingFile",
     [](const fs::path& root) -> Scene {
         return readOnlyFileSystem(root, true, systemReason(EROFS));
     }},
    {"ReadOnlyFileSystemForANewFile",
     [](const fs::path& root) -> Scene {
         return readOnlyFileSystem(root, false, systemReason(EROFS));
     }},
    // Where no tmpfs may be mounted, this still fails a write after the file was opened.
    {"FileSizeLimit",
     [](const fs::path& root) -> Scene {
         const fs::path folder = root / "limited";
         fs::create_directory(folder);
         writeBytes(folder / kMapFile, kOldContent);
         return {folder.string(), systemReason(EFBIG), nullptr,
                 [] { return std::make_shared<FileSizeLimit>(); }};
     }},
    {"DiskFull",
     [](const fs::path& root) -> Scene {
         const fs::path folder = root / "full";
         auto tmpfs = std::make_shared<SmallTmpfs>(folder, "64k");
         if (!tmpfs->refusal().empty()) {
             return skipBecause(tmpfs->refusal());
         }
         writeBytes(folder / kMapFile, kOldContent);
         // Fill every block that is left.
         {
             std::ofstream filler(folder / "filler", std::ios::binary);
             const std::string block(4096, 'x');
             for (int i = 0; i < 64 && filler.write(block.data(), block.size()); ++i) {
                 filler.flush();
             }
         }
         if (canCreateIn(folder) && fs::space(folder).available > 0) {
             return skipBecause("the tmpfs did not fill up");
         }
         return {folder.string(), systemReason(ENOSPC), tmpfs, {}};
     }},
#endif
};

class WriteFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(WriteFault, ShowsTheReasonKeepsTheOldFileAndLeavesNoTemporaryFile) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty()) << "no scratch folder: " << systemReason(errno);
    const Scene scene = GetParam().prepare(scratch.path());
    if (scene.outputFolder.empty()) {
        GTEST_SKIP() << scene.reason;
    }
    const auto before = snapshot(scratch.path());

    Form form;
    testing::fillRequiredEntries(*form, scene.outputFolder);
    {
        const auto fault = scene.whileWriting ? scene.whileWriting() : nullptr;
        form->click(Ctl::makeFileButton);
    }

    const std::string path = outputPathOf(*form);
    ASSERT_EQ(form.messages.messages.size(), 1u) << "exactly one message: the failure";
    const Message& shown = form.messages.messages.front();
    EXPECT_EQ(shown.icon, MessageIcon::Critical);
    EXPECT_EQ(shown.title, "Error!");
    EXPECT_EQ(shown.text.rfind("The File " + path + " ", 0), 0u) << shown.text;
    EXPECT_NE(shown.text.find(scene.reason), std::string::npos)
        << "the system's reason \"" << scene.reason << "\" is missing from: " << shown.text;
    const std::string ending = "\r\nFile Creation Aborted!";
    ASSERT_GE(shown.text.size(), ending.size());
    EXPECT_EQ(shown.text.substr(shown.text.size() - ending.size()), ending);

    EXPECT_EQ(snapshot(scratch.path()), before)
        << "an existing file changed or a temporary file was left";
}

INSTANTIATE_TEST_SUITE_P(FileSystem, WriteFault, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<FaultCase>& faultInfo) {
                             return std::string(faultInfo.param.name);
                         });

// A character the game's code page lacks stops the write before the disk is touched.
TEST(EncodingFault, CharacterOutsideTheCodePageKeepsTheOldFile) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path target = scratch.path() / kMapFile;
    writeBytes(target, kOldContent);
    const auto before = snapshot(scratch.path());

    MapInfo info;
    info.mapName = "dm_jumpstation";
    info.longName = "Jump Station \xCE\xA9";  // U+03A9, no byte in Windows-1252
    const WriteResult result = writeMapFile(target.string(), info);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.error.find("\xCE\xA9"), std::string::npos) << result.error;
    EXPECT_EQ(snapshot(scratch.path()), before);

    // The same through the form's writer, which the preview calls without checking again.
    Form form;
    testing::fillRequiredEntries(*form, scratch.path().string());
    form->type(Ctl::longNameBox, info.longName);
    writeMapFile(*form);
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"Error!"});
    const std::string& text = form.messages.messages.front().text;
    EXPECT_EQ(text.rfind("The File " + outputPathOf(*form) + " ", 0), 0u) << text;
    EXPECT_NE(text.find(result.error), std::string::npos) << text;
    EXPECT_EQ(snapshot(scratch.path()), before);
}

#ifdef __linux__
// A write cut short after its first bytes names what happened instead of "Unknown error".
TEST(ShortWrite, SaysHowFarTheWriteGotAndKeepsTheOldFile) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const fs::path target = scratch.path() / kMapFile;
    writeBytes(target, kOldContent);
    const auto before = snapshot(scratch.path());
    WriteResult result;
    {
        FileSizeLimit limit(46);
        result = writeFileAtomically(target.string(), std::string(500, 'x'));
    }
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "writing stopped after 46 of 500 bytes: " + systemReason(EFBIG));
    EXPECT_EQ(snapshot(scratch.path()), before);
}

// A file the user may write is replaced even where its folder takes no temporary file: in place,
// as a plain save would, and reported as created.
TEST(ReadOnlyFolder, ReplacesAWritableFileInPlace) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    const Scene scene =
        readOnlyFolder(scratch.path(), fs::perms::owner_read | fs::perms::owner_write, {});
    if (scene.outputFolder.empty()) {
        GTEST_SKIP() << scene.reason;
    }
    Form form;
    testing::fillRequiredEntries(*form, scene.outputFolder);
    form->click(Ctl::makeFileButton);
    EXPECT_EQ(form.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(readFile(fs::path(scene.outputFolder) / kMapFile),
              *toWindows1252(renderMapText(mapInfoOf(*form), TextLayout::File)));
    EXPECT_EQ(std::distance(fs::directory_iterator(scene.outputFolder), fs::directory_iterator()),
              1)
        << "a temporary file was left";
}

#endif

// A disk that takes the bytes but fails to keep them (a sync that fails with an I/O error, a full
// disk or a quota found only then) is a failure: the old file stays, and "File Created!" is not
// shown.
WriteStep failingStep = WriteStep::SyncFile;
int failingError = 0;

TEST(DiskFault, AFailedSyncOrRenameIsReportedAndTheOldFileStays) {
    const std::pair<WriteStep, const char*> steps[] = {
        {WriteStep::Write, "writing stopped"},
        {WriteStep::SyncFile, "could not be synced"},
        {WriteStep::Replace, "could not take the old one's place"},
    };
    for (const auto& [step, words] : steps) {
        for (const int error : {EIO, ENOSPC,
#ifdef EDQUOT
                                EDQUOT
#endif
             }) {
            SCOPED_TRACE(std::string(words) + " " + systemReason(error));
            ScratchFolder scratch;
            ASSERT_FALSE(scratch.path().empty());
            writeBytes(scratch.path() / kMapFile, kOldContent);
            const auto before = snapshot(scratch.path());
            Form form;
            testing::fillRequiredEntries(*form, scratch.path().string());
            form.messages.answers = {true};  // the file is not one this window knows
            failingStep = step;
            failingError = error;
            setWriteFaultForTesting(
                [](WriteStep reached) { return reached == failingStep ? failingError : 0; });
            form->click(Ctl::makeFileButton);
            setWriteFaultForTesting(nullptr);
            EXPECT_EQ(form.messages.titles(), std::vector<std::string>{"Error!"});
            const std::string& text = form.messages.messages.front().text;
            EXPECT_NE(text.find(words), std::string::npos) << text;
#ifndef _WIN32
            EXPECT_NE(text.find(systemReason(error)), std::string::npos) << text;
#endif
            EXPECT_EQ(snapshot(scratch.path()), before);
        }
    }
}

// The faults are real: with the fault taken away, the same form writes the file.
TEST(WriteFaultGone, SameFormWritesOnceTheFolderExists) {
    ScratchFolder scratch;
    ASSERT_FALSE(scratch.path().empty());
    Form form;
    testing::fillRequiredEntries(*form, (scratch.path() / "later").string());
    form->click(Ctl::makeFileButton);
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"Error!"});

    fs::create_directory(scratch.path() / "later");
    form->click(Ctl::makeFileButton);
    EXPECT_EQ(form.messages.titles(), (std::vector<std::string>{"Error!", "File Created!"}));
    EXPECT_EQ(readFile((scratch.path() / "later" / kMapFile).string()),
              *toWindows1252(renderMapText(mapInfoOf(*form), TextLayout::File)));
}

}  // namespace
}  // namespace plinthor
