// A map's release archive: what it holds and why not, over one game data folder of every kind of
// archive and loose file; a table of maps and their archives.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <string>
#include <vector>

#include "gamedata/gamefolderlisting.h"
#include "gamedata/releasepack.h"
#include "packfixtures.h"

namespace plinthor {
namespace {

// "status path found-in", one an entry, in the plan's order.
std::vector<std::string> entriesOf(const PackPlan& plan) {
    // One string per entry in plan order, so comparing vectors checks the order as well.
    std::vector<std::string> entries;
    for (const PackEntry& entry : plan.entries) {
        entries.push_back(std::string(statusName(entry.status)) + " " + entry.path +
                          (entry.foundIn.empty() ? "" : " " + entry.foundIn));
    }
    return entries;
}

// Gives the first entry with the path, or nullptr when the plan has none.
const PackEntry* entryOf(const PackPlan& plan, const std::string& path) {
    const auto found = std::find_if(plan.entries.begin(), plan.entries.end(),
                                    [&](const PackEntry& entry) { return entry.path == path; });
    return found == plan.entries.end() ? nullptr : &*found;
}

// A single game folder is made for the whole suite in SetUpTestSuite and removed in
// TearDownTestSuite, when deleting the QTemporaryDir removes its folder; tests read it and must
// leave it as it is.
class ReleasePackTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        folder_ = new QTemporaryDir();
        // A failed ASSERT in SetUpTestSuite leaves the folder unfilled for every test in the
        // suite.
        ASSERT_TRUE(folder_->isValid());
        ASSERT_TRUE(QDir().mkpath(gameFolder()));
        testing::writePackGameFolder(gameFolder());
    }
    static void TearDownTestSuite() {
        delete folder_;
        folder_ = nullptr;
    }
    static QString gameFolder() { return folder_->path() + QStringLiteral("/game"); }

    // Only the game folder and map name are set; the map information and map file are left empty,
    // so the plan uses what the folder holds.
    static PackRequest requestOf(const std::string& map) {
        PackRequest request;
        request.needs.gameFolder = gameFolder().toStdString();
        request.needs.mapName = map;
        return request;
    }
    static PackPlan planOf(const PackRequest& request) {
        // Each plan is made with a new listing.
        GameFolderListing listing;
        return planPack(request, listing);
    }

    static QTemporaryDir* folder_;
};

QTemporaryDir* ReleasePackTest::folder_ = nullptr;

struct PlanCase {
    std::string map;
    bool canPack;
    std::vector<std::string> entries;
    std::vector<std::string> warnings;
};

// Rows read: "pack" for files the archive takes, "stock" for game files it leaves out, "elsewhere"
// for a file taken from another archive, with a warning, and "missing". Missing rows come first;
// the rest follow their paths with letter case ignored, so textures/Names/upper.tga comes after
// textures/names/twice.tga.
TEST_F(ReleasePackTest, EveryMapsArchiveAndWhyNot) {
    const std::string longMap = testing::kLongMapName;
    const std::vector<PlanCase> cases = {
        {"dm_full",
         true,
         {"pack maps/dm_full.bsp", "pack maps/dm_full.mni", "pack mapshots/dm_full.jpg",
          "pack music/full.mp3", "stock scripts/base.shader pak0.pk3", "pack scripts/full.shader",
          "pack sound/full/hum.wav", "stock sound/stock/wind.wav pak0.pk3",
          "stock textures/base/floor.tga pak0.pk3", "pack textures/full/glow.tga",
          "pack textures/full/noise.tga", "pack textures/full/wall.tga",
          "elsewhere textures/other/metal.jpg dm_other.pk3"},
         {"textures/other/metal.jpg: taken from another archive, dm_other.pk3, which players may "
          "not have"}},
        {"dm_rel",
         true,
         {"pack maps/dm_rel.bsp dm_rel.pk3", "pack maps/dm_rel.mni", "pack mapshots/dm_rel.tga",
          "pack textures/rel/old.tga dm_rel.pk3"},
         {}},
        // Missing first, and nothing to pack.
        {"dm_gone",
         false,
         {"missing maps/dm_gone.mni", "missing textures/gone/away.tga", "pack maps/dm_gone.bsp",
          "pack textures/full/wall.tga"},
         {}},
        // The mapshot is the game's own: packed all the same.
        {"dm_shot",
         true,
         {"pack levelshots/stock.jpg pak0.pk3", "pack maps/dm_shot.bsp", "pack maps/dm_shot.mni",
          "stock scripts/base.shader pak0.pk3", "stock textures/base/floor.tga pak0.pk3"},
         {"levelshots/stock.jpg: overrides the game's own file in pak0.pk3"}},
        {"dm_names",
         true,
         {"pack maps/dm_names.bsp", "pack maps/dm_names.mni", "pack textures/names/my wall.tga",
          "pack textures/names/twice.tga", "pack textures/Names/upper.tga"},
         {"textures/names/twice.tga: beside it lies TWICE.tga, whose name differs only in letter "
          "case: the game takes them as one file, and this one is packed",
          "textures/names/my wall.tga: the name holds a space, which some tools and servers take "
          "as the name's end",
          "textures/names/ and textures/Names/ differ only in letter case: the game takes them as "
          "one folder, an unpacking tool may make two"}},
        {longMap,
         true,
         {"pack maps/" + longMap + ".bsp", "pack maps/" + longMap + ".mni",
          "stock scripts/base.shader pak0.pk3", "stock textures/base/floor.tga pak0.pk3"},
         {"maps/" + longMap + ".bsp: the path is 66 characters long; the game takes at most 63",
          "maps/" + longMap + ".mni: the path is 66 characters long; the game takes at most 63"}},
    };
    for (const PlanCase& expected : cases) {
        SCOPED_TRACE(expected.map);
        const PackPlan plan = planOf(requestOf(expected.map));
        // Every map here can be read, so no plan has a needs error.
        EXPECT_EQ(plan.needs.error, "");
        EXPECT_EQ(plan.canPack(), expected.canPack);
        EXPECT_EQ(entriesOf(plan), expected.entries);
        EXPECT_EQ(plan.warnings, expected.warnings);
    }
}

// The mapshot and old.tga are 20000 and 90000 bytes; the information file's size is that of the
// text the fixture wrote; all four entries are packed, so packedBytes is their sum.
TEST_F(ReleasePackTest, EachEntryHasItsSizeAndTheirSumIsPacked) {
    const PackPlan plan = planOf(requestOf("dm_rel"));
    ASSERT_EQ(plan.entries.size(), 4u);
    EXPECT_EQ(entryOf(plan, "mapshots/dm_rel.tga")->size, 20000);
    EXPECT_EQ(entryOf(plan, "textures/rel/old.tga")->size, 90000);
    const std::int64_t map = entryOf(plan, "maps/dm_rel.bsp")->size;
    const std::int64_t mni = entryOf(plan, "maps/dm_rel.mni")->size;
    EXPECT_GT(map, 0);
    EXPECT_EQ(mni, static_cast<std::int64_t>(
                       testing::packMapInformation("dm_rel", "mapshots/dm_rel.tga").size()));
    EXPECT_EQ(plan.packedBytes(), map + mni + 20000 + 90000);

    const PackPlan gone = planOf(requestOf("dm_gone"));
    // A missing file has size -1 and is not packed.
    EXPECT_EQ(entryOf(gone, "textures/gone/away.tga")->size, -1);
    EXPECT_FALSE(entryOf(gone, "textures/gone/away.tga")->packed());
}

// A given information file replaces the folder's: its mapshot, mapshots/dm_full.jpg, is packed
// instead of dm_rel.tga, and the information file's size is the given text's.
TEST_F(ReleasePackTest, TheMapInformationGivenNamesTheMapshotPacked) {
    PackRequest request = requestOf("dm_rel");
    request.mapInformation = testing::packMapInformation("dm_rel", "mapshots/dm_full.jpg");
    const PackPlan plan = planOf(request);
    EXPECT_TRUE(plan.canPack());
    EXPECT_EQ(entriesOf(plan),
              (std::vector<std::string>{"pack maps/dm_rel.bsp dm_rel.pk3", "pack maps/dm_rel.mni",
                                        "pack mapshots/dm_full.jpg",
                                        "pack textures/rel/old.tga dm_rel.pk3"}));
    EXPECT_EQ(plan.needs.mapshot, "mapshots/dm_full.jpg");
    EXPECT_EQ(entryOf(plan, "maps/dm_rel.mni")->size,
              static_cast<std::int64_t>(request.mapInformation->size()));

    // A map with no information file in the folder has the one given.
    PackRequest gone = requestOf("dm_gone");
    gone.mapInformation = testing::packMapInformation("dm_gone", "");
    // For dm_gone the given text fills the missing information file, which moves to "pack", while
    // away.tga stays missing.
    EXPECT_EQ(entriesOf(planOf(gone)),
              (std::vector<std::string>{"missing textures/gone/away.tga", "pack maps/dm_gone.bsp",
                                        "pack maps/dm_gone.mni", "pack textures/full/wall.tga"}));
}

// The compiled map lies outside the game folder, a copy of dm_full.bsp; it is packed as a loose
// file with its own size, and the needs come from its contents.
TEST_F(ReleasePackTest, AMapFileGivenIsPackedInPlaceOfTheFolders) {
    PackRequest request = requestOf("dm_rel");
    const QString compiled = folder_->path() + QStringLiteral("/compiler/dm_rel.bsp");
    ASSERT_TRUE(QDir().mkpath(folder_->path() + QStringLiteral("/compiler")));
    ASSERT_TRUE(QFile::copy(gameFolder() + QStringLiteral("/maps/dm_full.bsp"), compiled));
    request.needs.mapFile = compiled.toStdString();
    const PackPlan plan = planOf(request);
    const PackEntry* map = entryOf(plan, "maps/dm_rel.bsp");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->status, NeedStatus::Pack);
    EXPECT_EQ(map->foundIn, "");
    EXPECT_EQ(map->size, QFileInfo(compiled).size());
    // What the compiled map needs, not what the folder's did.
    EXPECT_NE(entryOf(plan, "textures/full/wall.tga"), nullptr);
    EXPECT_EQ(entryOf(plan, "textures/rel/old.tga"), nullptr);
}

// Without a readable map the plan holds a needs error and no entries, so nothing can be packed.
TEST_F(ReleasePackTest, AMapThatCanNotBeReadPacksNothing) {
    const PackPlan plan = planOf(requestOf("dm_nowhere"));
    EXPECT_EQ(plan.needs.error, "maps/dm_nowhere.bsp: not in the game data folder");
    EXPECT_TRUE(plan.entries.empty());
    EXPECT_FALSE(plan.canPack());
}

}  // namespace
}  // namespace plinthor
