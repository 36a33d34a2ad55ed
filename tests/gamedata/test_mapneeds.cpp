// What a map needs, and where each file is, over one game data folder of every kind of archive
// and loose file: a table of maps and their needs.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "gamedata/gamefolderlisting.h"
#include "gamedata/mapneeds.h"
#include "needsfixtures.h"

namespace plinthor {
namespace {

// "status path found-in", one a need.
std::vector<std::string> placesOf(const MapNeeds& needs) {
    // Places without an archive, that is loose files, read as just "status path".
    std::vector<std::string> places;
    for (const NeededFile& file : needs.files) {
        places.push_back(std::string(statusName(file.status)) + " " + file.path +
                         (file.foundIn.empty() ? "" : " " + file.foundIn));
    }
    return places;
}

std::vector<std::string> notFollowedOf(const MapNeeds& needs) {
    // Notes read "file:line: what"; line is 0 for a note that comes from no line of text.
    std::vector<std::string> notes;
    for (const NotFollowed& note : needs.notFollowed) {
        notes.push_back(note.file + ":" + std::to_string(note.line) + ": " + note.what);
    }
    return notes;
}

const NeededFile* needOf(const MapNeeds& needs, const std::string& path) {
    // The match is on the exact path, case included. The pointer is into needs.files and is good
    // only while needs lives; it is null when no need has that path.
    const auto found = std::find_if(needs.files.begin(), needs.files.end(),
                                    [&](const NeededFile& file) { return file.path == path; });
    return found == needs.files.end() ? nullptr : &*found;
}

class MapNeedsTest : public ::testing::Test {
  protected:
    // The game folder is built once for the whole suite. folder_ is a static raw pointer, and
    // deleting it in TearDownTestSuite removes the temporary folder.
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir();
        ASSERT_TRUE(folder_->isValid());
        ASSERT_TRUE(QDir().mkpath(gameFolder()));
        testing::writeNeedsGameFolder(gameFolder());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    // The game data folder is the "game" subfolder, so a sibling "elsewhere" lies outside it.
    static QString gameFolder() { return folder_->path() + QStringLiteral("/game"); }

    // stock holds the name patterns of archives that count as the game's own. An empty mapFile
    // looks the map up by name in the game folder. Each call reads the folder afresh through its
    // own listing.
    static MapNeeds needsOf(const std::string& map, std::vector<std::string> stock = {"pak*.pk3"},
                            const std::string& mapFile = {}) {
        MapNeedsRequest request;
        request.gameFolder = gameFolder().toStdString();
        request.mapName = map;
        request.mapFile = mapFile;
        request.stockPatterns = std::move(stock);
        GameFolderListing listing;
        return findMapNeeds(request, listing);
    }

    static QTemporaryDir* folder_;
};

QTemporaryDir* MapNeedsTest::folder_ = nullptr;

// Expected places for dm_test are sorted by path with case ignored, as f1.tga before F2.JPG shows.
// "pack" is loose or in dm_test.pk3, "stock" is in pak0.pk3, "elsewhere" is only in dm_other.pk3,
// and "missing" is found nowhere.
const std::vector<std::string> kTestMapPlaces = {
    "stock env/space_bk.tga pak0.pk3",
    "stock env/space_dn.tga pak0.pk3",
    "stock env/space_ft.tga pak0.pk3",
    "stock env/space_lf.tga pak0.pk3",
    "stock env/space_rt.tga pak0.pk3",
    "stock env/space_up.tga pak0.pk3",
    "pack maps/dm_test.bsp",
    "pack maps/dm_test.mni",
    "missing maps/dm_test.scr",
    "pack mapshots/dm_test.tga",
    "stock models/stock/barrel.skb pak0.pk3",
    "stock models/stock/barrel.tik pak0.pk3",
    "pack models/test/common.tik",
    "pack models/test/lamp.tik",
    "missing models/test/lamp/common.skb",
    "missing models/test/lamp/idle.ska",
    "pack models/test/lamp/lamp.skb",
    "pack models/test/lamp/shade.tga",
    "pack music/dm_test.mus",
    "pack scripts/a_first.shader",
    "stock scripts/base.shader pak0.pk3",
    "elsewhere scripts/other.shader dm_other.pk3",
    "pack scripts/test.shader",
    "stock sound/stock/wind.wav pak0.pk3",
    "pack sound/test/hum.wav",
    "pack sound/test/old.wav dm_test.pk3",
    "missing sprites/glow.spr",
    "stock textures/base/floor.tga pak0.pk3",
    "pack textures/dup/first.tga",
    "elsewhere textures/other/metal.jpg dm_other.pk3",
    "elsewhere textures/other/shiny.tga dm_other.pk3",
    "pack textures/test/f1.tga",
    "pack textures/test/F2.JPG",
    "pack textures/test/glow.tga",
    "missing textures/test/lampbase.tga",
    "missing textures/test/nothere.tga",
    "pack textures/test/old.tga dm_test.pk3",
};

// The same, with another map's archive counted among the game's own: what it holds is stock,
// even what the map's earlier release holds too.
std::vector<std::string> withOtherAsStock() {
    std::vector<std::string> places = kTestMapPlaces;
    for (std::string& place : places) {
        // 10 is the length of "elsewhere ". Each such place turns stock, and only old.wav is also
        // moved from dm_test.pk3 to dm_other.pk3; textures/test/old.tga stays as it was.
        if (place.compare(0, 10, "elsewhere ") == 0) {
            place = "stock " + place.substr(10);
        } else if (place == "pack sound/test/old.wav dm_test.pk3") {
            place = "stock sound/test/old.wav dm_other.pk3";
        }
    }
    return places;
}

// One row: the map, its stock patterns, an optional map file, and the places and notes it must
// give.
struct MapCase {
    const char* map;
    std::vector<std::string> stock;
    const char* mapFile;  // relative to the test's folder, or empty
    std::vector<std::string> places;
    std::vector<std::string> notFollowed;
};

TEST_F(MapNeedsTest, EveryMapsNeedsAndWhereTheyAre) {
    const std::string broken =
        "broken.pk3:0: the archive could not be read, so what it holds "
        "is not seen";
    // An entity value with no extension is not followed as a file. A path that climbs out of the
    // game folder is refused, not looked up.
    const std::vector<std::string> testNotFollowed = {
        broken,
        "maps/dm_test.bsp:20: entity 4 (target_speaker) \"noise\" \"snd_alarm\" has no "
        "extension: it names no file the game loads (a sound alias?)",
        "maps/dm_test.bsp:34: \"models/../../evil.tik\" names no file inside the game data "
        "folder",
    };
    const std::vector<std::string> fakkPlaces = {
        "pack maps/dm_fakk.bsp",
        "missing maps/dm_fakk.mni",
        "stock models/stock/barrel.skb pak0.pk3",
        "stock models/stock/barrel.tik pak0.pk3",
        "stock scripts/base.shader pak0.pk3",
        "stock textures/base/floor.tga pak0.pk3",
        "elsewhere textures/other/metal.jpg dm_other.pk3",
    };
    // dm_new is a copy of dm_fakk's .bsp, so its needs match except for the map's own two files.
    std::vector<std::string> newPlaces = fakkPlaces;
    newPlaces[0] = "pack maps/dm_new.bsp";
    newPlaces[1] = "missing maps/dm_new.mni";
    // "DM_OTHER.PK3" matching dm_other.pk3 shows that stock patterns ignore case. dm_q3 lives in
    // its own archive. Under "nothing*.pk3", textures/base/floor.tga turns "pack" because a loose
    // copy exists, while pak0.pk3-only files turn "elsewhere".
    const MapCase cases[] = {
        {"dm_test", {"pak*.pk3"}, "", kTestMapPlaces, testNotFollowed},
        {"dm_test", {"pak*.pk3", "DM_OTHER.PK3"}, "", withOtherAsStock(), testNotFollowed},
        {"dm_fakk", {"pak*.pk3"}, "", fakkPlaces, {broken}},
        {"dm_q3",
         {"pak*.pk3"},
         "",
         {"pack maps/dm_q3.bsp dm_q3.pk3", "missing maps/dm_q3.mni", "missing textures/q3/haze.tga",
          "pack textures/q3/wall.tga dm_q3.pk3"},
         {broken}},
        {"dm_stock",
         {"pak*.pk3"},
         "",
         {"stock maps/dm_stock.bsp pak0.pk3", "missing maps/dm_stock.mni",
          "stock scripts/base.shader pak0.pk3", "stock textures/base/floor.tga pak0.pk3"},
         {broken}},
        {"dm_whole",
         {"pak*.pk3"},
         "",
         {"pack maps/dm_whole.bsp", "pack maps/dm_whole.mni", "pack mapshots/dm_test.tga",
          "stock scripts/base.shader pak0.pk3", "stock textures/base/floor.tga pak0.pk3"},
         {broken}},
        // No archive is the game's own: the stock map's archive is another map's to this one.
        {"dm_fakk",
         {"nothing*.pk3"},
         "",
         {"pack maps/dm_fakk.bsp", "missing maps/dm_fakk.mni",
          "elsewhere models/stock/barrel.skb pak0.pk3",
          "elsewhere models/stock/barrel.tik pak0.pk3", "elsewhere scripts/base.shader pak0.pk3",
          "pack textures/base/floor.tga",
          "elsewhere textures/other/metal.jpg dm_other.pk3"},
         {broken}},
        // A map just compiled, outside the game data folder.
        {"dm_new", {"pak*.pk3"}, "elsewhere/dm_new.bsp", newPlaces, {broken}},
    };
    ASSERT_TRUE(QDir().mkpath(folder_->path() + QStringLiteral("/elsewhere")));
    // The folder is shared across the suite, and QFile::copy does not overwrite, so a dm_new.bsp
    // left by an earlier run is removed first.
    QFile::remove(folder_->path() + QStringLiteral("/elsewhere/dm_new.bsp"));
    ASSERT_TRUE(QFile::copy(gameFolder() + QStringLiteral("/maps/dm_fakk.bsp"),
                            folder_->path() + QStringLiteral("/elsewhere/dm_new.bsp")));
    for (const MapCase& c : cases) {
        // Names the row by map and its first and last stock pattern, which tells apart the rows
        // that share a map.
        SCOPED_TRACE(std::string(c.map) + " with stock " + c.stock.front() +
                     (c.stock.size() > 1 ? " and " + c.stock.back() : std::string()));
        const std::string mapFile =
            *c.mapFile != '\0' ? (folder_->path() + QLatin1Char('/') + c.mapFile).toStdString()
                               : std::string();
        const MapNeeds needs = needsOf(c.map, c.stock, mapFile);
        EXPECT_EQ(needs.error, "");
        EXPECT_EQ(placesOf(needs), c.places);
        EXPECT_EQ(notFollowedOf(needs), c.notFollowed);
        // anyMissing must be true exactly when some expected place starts with "missing " (8
        // characters).
        const bool missing =
            std::any_of(c.places.begin(), c.places.end(),
                        [](const std::string& p) { return p.compare(0, 8, "missing ") == 0; });
        EXPECT_EQ(needs.anyMissing(), missing);
    }
}

TEST_F(MapNeedsTest, EachNeedSaysWhatNamesIt) {
    const MapNeeds needs = needsOf("dm_test");
    // Each reason traces a chain back to the map: a texture to the shader line that maps it, a
    // shader to its script and the surfaces that use it, where "and 1 more" folds further
    // surfaces. A model is traced to the entity key and entity text line that name it. A shader
    // that no script defines names its texture directly.
    const std::vector<std::pair<const char*, std::vector<std::string>>> reasons = {
        {"maps/dm_test.bsp", {"the map itself"}},
        {"maps/dm_test.mni", {"the map's information file"}},
        {"mapshots/dm_test.tga", {"maps/dm_test.mni:9: screenshot"}},
        {"scripts/base.shader",
         {"defines shader textures/base/floor (line 1) for maps/dm_test.bsp: surface 0 and 1 more",
          "defines shader textures/base/floor (line 1) for models/stock/barrel.tik:6: surface",
          "defines shader textures/base/sky (line 6) for maps/dm_test.bsp: fog 0"}},
        {"textures/base/floor.tga", {"scripts/base.shader:3: map in textures/base/floor"}},
        {"env/space_up.tga", {"scripts/base.shader:9: skyParms in textures/base/sky"}},
        {"textures/dup/first.tga", {"scripts/a_first.shader:3: map in textures/dup/twice"}},
        {"textures/test/F2.JPG", {"scripts/test.shader:5: animMap in textures/test/glow"}},
        {"textures/test/nothere.tga",
         {"shader textures/test/nothere, which no script defines, for maps/dm_test.bsp: "
          "surface 4"}},
        {"models/test/lamp.tik",
         {"maps/dm_test.bsp: entity 1 (misc_model) \"model\", entity text line 8"}},
        {"models/test/common.tik", {"models/test/lamp.tik:13: $include"}},
        {"models/test/lamp/common.skb", {"models/test/common.tik:2: skelmodel"}},
        {"models/test/lamp/shade.tga",
         {"shader models/test/lamp/shade, which no script defines, for "
          "models/test/lamp.tik:6: surface"}},
        {"sound/stock/wind.wav",
         {"maps/dm_test.bsp: entity 5 (misc_model) \"ambient\", entity text line 25"}},
        {"music/dm_test.mus",
         {"maps/dm_test.bsp: entity 0 (worldspawn) \"soundtrack\", entity text line 3"}},
    };
    for (const auto& [path, why] : reasons) {
        SCOPED_TRACE(path);
        const NeededFile* need = needOf(needs, path);
        // ASSERT ends the whole test at the first path with no need, since it returns from the
        // test body.
        ASSERT_NE(need, nullptr);
        EXPECT_EQ(need->why, why);
    }
}

TEST_F(MapNeedsTest, AMapThatCanNotBeReadIsNamedWithWhy) {
    EXPECT_EQ(needsOf("dm_none").error, "maps/dm_none.bsp: not in the game data folder");
    const std::string bad = needsOf("dm_bad").error;
    // rfind from position 0 only matches at the start, so this checks a prefix and lets the rest
    // of the message vary.
    EXPECT_EQ(bad.rfind("maps/dm_bad.bsp: the entities lump (lump 16) runs past the end", 0), 0u)
        << bad;
    // A map file given outside the game folder that does not exist fails with its full path and
    // "can not be read: " ahead of the reason.
    const std::string outside = folder_->path().toStdString() + "/nothing/dm_x.bsp";
    const std::string missingFile = needsOf("dm_x", {"pak*.pk3"}, outside).error;
    EXPECT_EQ(missingFile.rfind(outside + ": can not be read: ", 0), 0u) << missingFile;
}

}  // namespace
}  // namespace plinthor
