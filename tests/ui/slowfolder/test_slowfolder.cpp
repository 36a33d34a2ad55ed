// The game data folder on a disk that hangs: bench/slowfolder.cpp, preloaded, holds every
// file-system call on a path under PLINTHOR_SLOW_FOLDER, whoever makes it, for as long as the
// file PLINTHOR_SLOW_HOLD exists. The windows must answer every keystroke all the same, from
// memory, and the program must end without waiting for the look-ups stuck in the folder.

#include <gtest/gtest.h>

#include <dlfcn.h>

#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "gamedata/gamefilenotes.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::waitUntil;
using testing::Windows;

// The slowed calls the interface thread has made so far, as the preloaded shim counts them; -1
// when the shim is not loaded.
long slowCallsOnInterfaceThread() {
    using Count = long (*)();
    const auto count =
        reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "plinthor_slow_calls_on_main_thread"));
    return count != nullptr ? count() : -1;
}

bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The names the box offers to complete from.
QStringList offered(QLineEdit* edit) {
    QStringList names;
    if (edit == nullptr || edit->completer() == nullptr) {
        return names;
    }
    QAbstractItemModel* model = edit->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

class SlowGameFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_GE(slowCallsOnInterfaceThread(), 0) << "the slow folder shim is not preloaded";
        ASSERT_FALSE(hold_.isEmpty());
        ASSERT_TRUE(QDir().mkpath(slowRoot_));
        temp_ = std::make_unique<QTemporaryDir>(slowRoot_ + QStringLiteral("/game-XXXXXX"));
        ASSERT_TRUE(temp_->isValid());
        const QString base = QString::fromStdString(game());
        ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("maps")));
        ASSERT_TRUE(QDir(base).mkpath(QStringLiteral("mapshots")));
        ASSERT_TRUE(writeFile(base + QStringLiteral("/maps/dm_slow.bsp"), "IBSP"));
        // A picture of one pixel, uncompressed true colour: found, it is decoded too.
        ASSERT_TRUE(writeFile(base + QStringLiteral("/mapshots/dm_slow.tga"),
                              QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\x01\0\x01\0\x18\0"
                                         "\x10\x20\x30",
                                         21)));
        // From here every look at the folder hangs until released.
        ASSERT_TRUE(writeFile(hold_, "held"));
    }
    void TearDown() override {
        release();
        temp_.reset();
    }

    std::string game() const { return (temp_->path() + QStringLiteral("/base")).toStdString(); }
    void release() { QFile::remove(hold_); }

  private:
    QString slowRoot_ = qEnvironmentVariable("PLINTHOR_SLOW_FOLDER");
    QString hold_ = qEnvironmentVariable("PLINTHOR_SLOW_HOLD");
    std::unique_ptr<QTemporaryDir> temp_;
};

TEST_F(SlowGameFolder, TypingIsAnsweredFromMemoryAndTheNotesFollowOnceTheFolderAnswers) {
    Windows windows;
    const long before = slowCallsOnInterfaceThread();
    windows.form().setText(Ctl::gameFolderBox, game());
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_slow"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_slow.tga"));
    auto* mapNote = windows.as<QLabel>(Ctl::mapNote);
    auto* mapshotNote = windows.as<QLabel>(Ctl::mapshotNote);
    ASSERT_NE(mapNote, nullptr);
    ASSERT_NE(mapshotNote, nullptr);
    const QString looking = QString::fromUtf8(kLookingNote);
    EXPECT_EQ(mapNote->text(), looking);
    EXPECT_EQ(mapshotNote->text(), looking);
    auto* mapName = windows.as<QLineEdit>(Ctl::mapNameBox);
    EXPECT_TRUE(offered(mapName).isEmpty()) << "the folder's names are still being gathered";
    EXPECT_EQ(slowCallsOnInterfaceThread(), before);

    release();
    EXPECT_TRUE(
        waitUntil([&] { return mapNote->text() != looking && mapshotNote->text() != looking; }));
    EXPECT_EQ(mapNote->text(), QStringLiteral("Found in maps/"));
    EXPECT_EQ(mapshotNote->text(), QStringLiteral("Found in the game data folder"));
    EXPECT_TRUE(waitUntil([&] { return !offered(mapName).isEmpty(); }));
    EXPECT_EQ(offered(mapName), QStringList{"dm_slow"});
    EXPECT_EQ(offered(windows.as<QLineEdit>(Ctl::mapshotFileBox)), QStringList{"dm_slow.tga"});
    EXPECT_EQ(slowCallsOnInterfaceThread(), before);
}

// The look-ups stuck in one folder leave the pool free for the next folder chosen.
TEST_F(SlowGameFolder, AFolderThatHangsHoldsUpNoOtherFolder) {
    QTemporaryDir healthy;
    ASSERT_TRUE(healthy.isValid());
    ASSERT_TRUE(QDir(healthy.path()).mkpath(QStringLiteral("maps")));
    ASSERT_TRUE(writeFile(healthy.filePath(QStringLiteral("maps/dm_slow.bsp")), "IBSP"));
    Windows windows;
    windows.form().setText(Ctl::gameFolderBox, game());
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_slow"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_slow.tga"));
    auto* mapNote = windows.as<QLabel>(Ctl::mapNote);
    ASSERT_NE(mapNote, nullptr);
    EXPECT_EQ(mapNote->text(), QString::fromUtf8(kLookingNote));

    windows.form().setText(Ctl::gameFolderBox, healthy.path().toStdString());
    EXPECT_TRUE(waitUntil([&] { return mapNote->text() == QStringLiteral("Found in maps/"); }))
        << mapNote->text().toStdString();
    EXPECT_TRUE(waitUntil([&] {
        return windows.as<QLabel>(Ctl::mapshotNote)->text() ==
               QStringLiteral("Not found under the game data folder");
    }));
}

// The windows go, as at Exit, while look-ups are stuck in the folder: nothing waits for them,
// or this test would hang until its time-out.
TEST_F(SlowGameFolder, ClosingTheWindowsDoesNotWaitForAStuckLookUp) {
    auto windows = std::make_unique<Windows>();
    windows->form().setText(Ctl::gameFolderBox, game());
    windows->typeInto(Ctl::mapNameBox, QStringLiteral("dm_slow"));
    windows->typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_slow.tga"));
    windows->click(Ctl::viewMapshotButton);
    windows.reset();
    SUCCEED();
}

// The whole program, the script driver, ends at Exit with a look-up still stuck in the folder.
TEST_F(SlowGameFolder, TheProgramEndsAtExitWithoutWaitingForAStuckLookUp) {
    QProcess script;
    script.start(QStringLiteral(PLINTHOR_SCRIPT_BIN), {});
    ASSERT_TRUE(script.waitForStarted());
    script.write(("type txtgamefolder " + game() +
                  "\ntype txtMapName dm_slow\ntype txtfilename dm_slow.tga\nclick cmdexit\n")
                     .c_str());
    script.closeWriteChannel();
    // The look-up stays stuck until released, far longer than this: a program that waited for
    // it would still be running.
    EXPECT_TRUE(script.waitForFinished(20'000)) << "the program waited for the stuck look-up";
    EXPECT_EQ(script.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(script.exitCode(), 0) << script.readAllStandardError().toStdString();
    if (script.state() != QProcess::NotRunning) {
        script.kill();
        script.waitForFinished();
    }
}

}  // namespace
}  // namespace plinthor
