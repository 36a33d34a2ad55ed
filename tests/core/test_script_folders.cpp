// The script driver in the folder window: opening it, changing drive, opening folders, Use and
// Cancel, on the real file system.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <sstream>

#include "formtest.h"
#include "script/scriptdriver.h"
#include "sidewindows/foldersystem.h"

namespace plinthor {
namespace {

struct Replay {
    int status;
    std::string out;
};

class ScriptFolders : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("maps/dm")));
        before = QDir::currentPath();
        QDir::setCurrent(folder.path());
        root = QDir(folder.path()).canonicalPath().toStdString();
    }
    void TearDown() override { QDir::setCurrent(before); }

    Replay run(const std::string& script) {
        std::ostringstream out;
        std::ostringstream errors;
        ScriptDriver driver(out, errors, &folders, testing::unixPlatform());
        std::istringstream in(script);
        const int status = driver.run(in);
        return {status, out.str() + errors.str()};
    }

    QTemporaryDir folder;
    SystemFolders folders;
    QString before;
    std::string root;
};

TEST_F(ScriptFolders, OpensFoldersByNameOrPathAndUsesTheOpenedOne) {
    const Replay result =
        run("click Command4\n"
            "show Dir1\n"
            "open Dir1 maps\n"
            "open Dir1 " +
            root +
            "/maps/dm\n"
            "show Dir1\n"
            "click cmduse\n"
            "show txtfolderpath\n"
            "show frmopenfolder\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Dir1 = \"" + root + "\"\n" + "Dir1 = \"" + root + "/maps/dm\"\n" +
                              "txtfolderpath = \"" + root + "/maps/dm/\"\n" +
                              "frmopenfolder = \"Open Folder Path\" hidden\n");
}

TEST_F(ScriptFolders, ADriveRootIsUsedWithItsOwnSeparatorOnly) {
    const Replay result =
        run("click Command4\n"
            "choose Drive1 /\n"
            "show Dir1\n"
            "click cmduse\n"
            "show txtfolderpath\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out, "Dir1 = \"/\"\ntxtfolderpath = \"/\"\n");
}

TEST_F(ScriptFolders, CancelAndCloseLeaveTheOutputPathAlone) {
    for (const char* leave : {"click cmdcancel", "close frmopenfolder"}) {
        const Replay result = run(std::string("click Command4\nopen Dir1 maps\n") + leave +
                                  "\nshow txtfolderpath\nshow frmopenfolder\nclick cmduse\n");
        EXPECT_EQ(result.status, 0) << leave;
        EXPECT_EQ(result.out,
                  "txtfolderpath = \"/home/mapper/\"\n"
                  "frmopenfolder = \"Open Folder Path\" hidden\n"
                  "! cmduse is hidden\n")
            << leave;
    }
}

TEST_F(ScriptFolders, AFolderThatIsNotThereIsSaidAndTheListStays) {
    const Replay result =
        run("click Command4\n"
            "open Dir1 nowhere\n"
            "show Dir1\n");
    EXPECT_EQ(result.status, 0);
    EXPECT_EQ(result.out,
              "message critical \"Error!\" \"The folder nowhere can not be opened: the folder does "
              "not exist\"\nDir1 = \"" +
                  root + "\"\n");
}

}  // namespace
}  // namespace plinthor
