// plinthor-cli needs: every file a map needs, one a line or as JSON, over the game data folder
// of the game data tests; the exit status says whether anything is missing.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "clirun.h"
#include "needsfixtures.h"

namespace plinthor {
namespace {

using testing::runCliHere;

// The game data folder is written once for the whole suite, since every test only reads it.
class NeedsCommand : public ::testing::Test {
  protected:
    // gtest calls this once before the suite's first test. The folder is held by a pointer in a
    // static member so that it outlives each test's fixture.
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir();
        ASSERT_TRUE(folder_->isValid());
        ASSERT_TRUE(QDir().mkpath(game()));
        testing::writeNeedsGameFolder(game());
    }
    // Deleting the QTemporaryDir removes the folder and all it holds.
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static QString game() { return folder_->path() + QStringLiteral("/game"); }

    static QTemporaryDir* folder_;
};

QTemporaryDir* NeedsCommand::folder_ = nullptr;

// This is the last line of every text listing here. broken.pk3 can not be read, so it is reported
// as not followed, written path:: reason rather than in columns.
const char* const kBroken =
    "not followed broken.pk3:: the archive could not be read, so what it holds is not seen";

// Text lines read: the status, the path, the archive the file was found in (or loose, or - when
// missing), then <- and why it is needed. Several reasons are joined by ; as for
// scripts/base.shader. The lines run in path order, with what is not followed last. The missing
// dm_fakk.mni makes the status 1.
TEST_F(NeedsCommand, OneLineANeedThenWhatIsNotFollowed) {
    const testing::CliRun run =
        runCliHere({QStringLiteral("needs"), QStringLiteral("--game-folder"), game(),
                    QStringLiteral("dm_fakk")});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.errors, "");
    const std::vector<std::string> expected = {
        "pack maps/dm_fakk.bsp  loose  <- the map itself",
        "missing maps/dm_fakk.mni  -  <- the map's information file",
        "stock models/stock/barrel.skb  pak0.pk3  <- models/stock/barrel.tik:5: skelmodel",
        "stock models/stock/barrel.tik  pak0.pk3  <- maps/dm_fakk.bsp: entity 1 (misc_model) "
        "\"model\", entity text line 6",
        "stock scripts/base.shader  pak0.pk3  <- defines shader textures/base/floor (line 1) for "
        "maps/dm_fakk.bsp: surface 0; defines shader textures/base/floor (line 1) for "
        "models/stock/barrel.tik:6: surface",
        "stock textures/base/floor.tga  pak0.pk3  <- scripts/base.shader:3: map in "
        "textures/base/floor",
        "elsewhere textures/other/metal.jpg  dm_other.pk3  <- shader textures/other/metal, which "
        "no script defines, for maps/dm_fakk.bsp: surface 1",
        kBroken,
    };
    EXPECT_EQ(run.lines(), expected);
}

// With no --game-folder, a path under a maps folder names the game folder above it. Nothing here
// is missing, only pack and stock, and what is not followed does not count, so the status is 0.
TEST_F(NeedsCommand, APathInAMapsFolderNamesItsGameDataFolder) {
    const testing::CliRun run =
        runCliHere({QStringLiteral("needs"), game() + QStringLiteral("/maps/dm_whole.bsp")});
    EXPECT_EQ(run.status, 0) << run.errors;
    const std::vector<std::string> expected = {
        "pack maps/dm_whole.bsp  loose  <- the map itself",
        "pack maps/dm_whole.mni  loose  <- the map's information file",
        "pack mapshots/dm_test.tga  loose  <- maps/dm_whole.mni:9: screenshot",
        "stock scripts/base.shader  pak0.pk3  <- defines shader textures/base/floor (line 1) for "
        "maps/dm_whole.bsp: surface 0",
        "stock textures/base/floor.tga  pak0.pk3  <- scripts/base.shader:3: map in "
        "textures/base/floor",
        kBroken,
    };
    EXPECT_EQ(run.lines(), expected);
}

// Each --stock takes a pattern of archive names. PAK?.pk3 still matches pak0.pk3 despite its case,
// and dm_oth* turns metal.jpg from elsewhere to stock in dm_other.pk3; there are still 8 lines.
TEST_F(NeedsCommand, StockArchivesByPattern) {
    const testing::CliRun run = runCliHere(
        {QStringLiteral("needs"), QStringLiteral("--game-folder"), game(),
         QStringLiteral("--stock"), QStringLiteral("PAK?.pk3"), QStringLiteral("--stock"),
         QStringLiteral("dm_oth*"), QStringLiteral("dm_fakk")});
    EXPECT_EQ(run.status, 1);
    const std::vector<std::string> lines = run.lines();
    ASSERT_EQ(lines.size(), 8u);
    EXPECT_EQ(lines[2].rfind("stock models/stock/barrel.skb  pak0.pk3", 0), 0u);
    EXPECT_EQ(lines[6].rfind("stock textures/other/metal.jpg  dm_other.pk3  <- ", 0), 0u);
}

// In JSON, found_in is empty where the text form prints - for a missing file, and why is an array
// of reasons.
TEST_F(NeedsCommand, JsonForPrograms) {
    const testing::CliRun run =
        runCliHere({QStringLiteral("needs"), QStringLiteral("--json"),
                    QStringLiteral("--game-folder"), game(), QStringLiteral("dm_q3")});
    // dm_q3 lacks both its information file and textures/q3/haze.tga, so the status is 1.
    EXPECT_EQ(run.status, 1);
    QJsonParseError error;
    const QJsonDocument json = QJsonDocument::fromJson(QByteArray::fromStdString(run.out), &error);
    ASSERT_EQ(error.error, QJsonParseError::NoError) << run.out;
    const QJsonArray all = json.array();
    ASSERT_EQ(all.size(), 5);
    // Checks entry i against one path, status and archive, and a why that holds exactly one
    // reason.
    const auto entry = [&](int i, const char* path, const char* status, const char* foundIn,
                           const char* why) {
        SCOPED_TRACE(path);
        const QJsonObject object = all[i].toObject();
        EXPECT_EQ(object.value(QStringLiteral("path")).toString(), QString::fromUtf8(path));
        EXPECT_EQ(object.value(QStringLiteral("status")).toString(), QString::fromUtf8(status));
        EXPECT_EQ(object.value(QStringLiteral("found_in")).toString(), QString::fromUtf8(foundIn));
        EXPECT_EQ(object.value(QStringLiteral("why")).toArray(),
                  QJsonArray{QString::fromUtf8(why)});
    };
    entry(0, "maps/dm_q3.bsp", "pack", "dm_q3.pk3", "the map itself");
    entry(1, "maps/dm_q3.mni", "missing", "", "the map's information file");
    entry(2, "textures/q3/haze.tga", "missing", "",
          "shader textures/q3/haze, which no script defines, for maps/dm_q3.bsp: fog 0");
    entry(3, "textures/q3/wall.tga", "pack", "dm_q3.pk3",
          "shader textures/q3/wall, which no script defines, for maps/dm_q3.bsp: surface 0");
    entry(4, "broken.pk3", "not followed", "",
          "the archive could not be read, so what it holds is not seen");
    // The entry that is not followed carries a null line.
    EXPECT_TRUE(all[4].toObject().value(QStringLiteral("line")).isNull());
}

// Every case is a mistake or a map that can not be read: each gives status 2, nothing on standard
// output, and an error message that begins as given.
TEST_F(NeedsCommand, UsageErrorsAndMapsThatCanNotBeRead) {
    // This folder is not named maps, so dm_x.bsp inside it names no game folder; the map itself
    // need not exist for that message.
    ASSERT_TRUE(QDir().mkpath(folder_->path() + QStringLiteral("/loose")));
    // A name is looked for as maps/NAME.bsp in the game folder, as dm_none shows, while a path is
    // read as it stands. The reason that ends gone.bsp's message is not compared.
    const struct {
        QStringList arguments;
        std::string errorsStart;
    } cases[] = {
        {{QStringLiteral("dm_fakk")},
         "plinthor-cli needs: MAP is a name: name the game data folder with --game-folder.\n\n"
         "Usage: plinthor-cli needs [options] MAP"},
        {{folder_->path() + QStringLiteral("/loose/dm_x.bsp")},
         "plinthor-cli needs: " + folder_->path().toStdString() +
             "/loose/dm_x.bsp is not in a maps/ folder: name the game data folder with "
             "--game-folder."},
        {{QStringLiteral("--game-folder"), game(), QStringLiteral("dm_a"), QStringLiteral("dm_b")},
         "plinthor-cli needs: Name one map."},
        {{}, "plinthor-cli needs: Name the map: a .bsp file or a name."},
        {{QStringLiteral("--game-folder"), folder_->path() + QStringLiteral("/nowhere"),
          QStringLiteral("dm_fakk")},
         "plinthor-cli needs: the game data folder " + folder_->path().toStdString() +
             "/nowhere is not a folder\n"},
        {{QStringLiteral("--game-folder"), game(), QStringLiteral("dm_none")},
         "plinthor-cli needs: maps/dm_none.bsp: not in the game data folder\n"},
        {{QStringLiteral("--game-folder"), game(), QStringLiteral("dm_bad")},
         "plinthor-cli needs: maps/dm_bad.bsp: the entities lump (lump 16) runs past the end of "
         "the file"},
        {{QStringLiteral("--game-folder"), game(), game() + QStringLiteral("/maps/gone.bsp")},
         "plinthor-cli needs: " + game().toStdString() + "/maps/gone.bsp: can not be read: "},
    };
    for (const auto& c : cases) {
        QStringList arguments = c.arguments;
        // needs goes first, because the cases list only what follows it.
        arguments.prepend(QStringLiteral("needs"));
        SCOPED_TRACE(arguments.join(QLatin1Char(' ')).toStdString());
        const testing::CliRun run = runCliHere(arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_EQ(run.out, "");
        EXPECT_EQ(run.errors.rfind(c.errorsStart, 0), 0u) << run.errors;
    }
}

}  // namespace
}  // namespace plinthor
