// The script driver in the folder window: opening it, changing drive, opening folders, Use and
// Cancel, on the real file system.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sstream>
#include <string>
#include <vector>

#include "formtest.h"
#include "script/scriptdriver.h"
#include "sidewindows/foldersystem.h"

namespace plinthor {
namespace {

// The exit status, and everything written to output followed by the errors.
struct Replay {
    int status;
    std::string out;
};

using testing::kHostSeparator;

// A new form's output folder on the platform the tests run on.
#ifdef _WIN32
const std::string kStartFolder = "C:\\";
#else
const std::string kStartFolder = "/home/mapper/";
#endif

class ScriptFolders : public ::testing::Test {
  protected:
    // Creates maps/dm in a temporary folder and makes that folder current, so "open Dir1 maps"
    // finds maps by name. The previous current folder is kept for TearDown.
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("maps/dm")));
        before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        // Canonical and native, since Dir1 shows the folder the way the system writes it.
        root = QDir::toNativeSeparators(QDir(folder.path()).canonicalPath()).toStdString();
    }
    void TearDown() override { QDir::setCurrent(before); }

    // On the real folders, so on the platform that has them.
    Replay run(const std::string& script) {
        std::ostringstream out;
        std::ostringstream errors;
        // The driver is given the real folder system and the host platform, so separators and
        // drives are the system's own.
        ScriptDriver driver(out, errors, &folders, testing::hostPlatform());
        std::istringstream in(script);
        const int status = driver.run(in);
        return {status, out.str() + errors.str()};
    }

    QTemporaryDir folder;
    SystemFolders folders;
    QString before;
    std::string root;  // the test's folder, as the system writes it
};

TEST_F(ScriptFolders, OpensFoldersByNameOrPathAndUsesTheOpenedOne) {
    const std::string dm = root + kHostSeparator + "maps" + kHostSeparator + "dm";
    // Windows takes '/' as well, and shows the folder opened its own way.
    std::vector<std::string> typed{dm};
#ifdef _WIN32
    typed.push_back(QDir::fromNativeSeparators(QString::fromStdString(dm)).toStdString());
#endif
    for (const std::string& path : typed) {
        // Command4 opens the folder window with Dir1 at the current folder. maps is opened by
        // name, then dm by full path. cmduse copies the opened folder, plus one separator, into
        // txtfolderpath and hides the window.
        const Replay result =
            run("click Command4\nshow Dir1\nopen Dir1 maps\nopen Dir1 " + path +
                "\nshow Dir1\nclick cmduse\nshow txtfolderpath\nshow frmopenfolder\n");
        EXPECT_EQ(result.status, 0) << path;
        EXPECT_EQ(result.out, "Dir1 = " + plinthor::quoted(root) +
                                  "\nDir1 = " + plinthor::quoted(dm) +
                                  "\ntxtfolderpath = " + plinthor::quoted(dm + kHostSeparator) +
                                  "\nfrmopenfolder = \"Open Folder Path\" hidden\n")
            << path;
    }
}

TEST_F(ScriptFolders, ADriveRootIsUsedWithItsOwnSeparatorOnly) {
    // A drive root already ends in its separator, so using it must not add a second one.
    const std::string drive = testing::listedDriveRoot(root);
    const Replay result = run("click Command4\nchoose Drive1 " + drive +
                              "\nshow Dir1\nclick cmduse\nshow txtfolderpath\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Dir1 = " + plinthor::quoted(drive) +
                              "\ntxtfolderpath = " + plinthor::quoted(drive) + "\n");
}

TEST_F(ScriptFolders, CancelAndCloseLeaveTheOutputPathAlone) {
    // Cancel and close both hide the window and leave txtfolderpath at the start folder. cmduse
    // afterwards is refused, since it is hidden.
    for (const char* leave : {"click cmdcancel", "close frmopenfolder"}) {
        const Replay result = run(std::string("click Command4\nopen Dir1 maps\n") + leave +
                                  "\nshow txtfolderpath\nshow frmopenfolder\nclick cmduse\n");
        EXPECT_EQ(result.status, 0) << leave;
        EXPECT_EQ(result.out, "txtfolderpath = " + plinthor::quoted(kStartFolder) +
                                  "\nfrmopenfolder = \"Open Folder Path\" hidden\n"
                                  "! cmduse is hidden\n")
            << leave;
    }
}

// A missing folder raises a critical box, and Dir1 stays at root. The run still ends with status
// 0.
TEST_F(ScriptFolders, AFolderThatIsNotThereIsSaidAndTheListStays) {
    const Replay result =
        run("click Command4\n"
            "open Dir1 nowhere\n"
            "show Dir1\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "message critical \"Error!\" \"The folder nowhere can not be opened: the folder does "
              "not exist\"\nDir1 = " +
                  plinthor::quoted(root) + "\n");
}

}  // namespace
}  // namespace plinthor
