// The map name and mapshot boxes complete from what the game data folder holds, found off the
// interface thread; what the user types stays what was typed until a name is picked.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

#include "viewtest.h"

namespace plinthor {
namespace {

using testing::Windows;

bool writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

QStringList offered(QLineEdit* edit) {
    QStringList names;
    if (edit->completer() == nullptr) {
        return names;
    }
    QAbstractItemModel* model = edit->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

TEST(Completion, TheMapNameAndMapshotBoxesOfferWhatTheGameDataFolderHolds) {
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_alpha.bsp"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_beta.bsp"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_beta.mni"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("mapshots/dm_alpha.tga"))));
    Windows windows;
    auto* mapName = windows.as<QLineEdit>(Ctl::mapNameBox);
    auto* file = windows.as<QLineEdit>(Ctl::mapshotFileBox);
    EXPECT_TRUE(offered(mapName).isEmpty()) << "nothing to offer without a game data folder";

    windows.typeInto(Ctl::gameFolderBox, game.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered(mapName).size() == 2; }, 10000));
    EXPECT_EQ(offered(mapName), (QStringList{"dm_alpha", "dm_beta"}));
    EXPECT_EQ(offered(file), QStringList{"dm_alpha.tga"});
    EXPECT_EQ(offered(windows.as<QLineEdit>(Ctl::mapshotPathBox)),
              QStringList{"mapshots/dm_alpha.tga"});

    // Typing offers, and changes nothing; picking a name is typing it.
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("alp"));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "alp");
    QAbstractItemView* popup = mapName->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_alpha");

    // Another folder: its own names, and none for no folder.
    windows.typeInto(Ctl::gameFolderBox, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered(mapName).isEmpty(); }, 10000));
    EXPECT_TRUE(offered(file).isEmpty());
}

}  // namespace
}  // namespace plinthor
