// The quieter note beside the map name: whether the game finds the map's own maps/NAME.bsp in the
// game data folder, from the same listings as the mapshot's note, read off the interface thread.

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "formtest.h"
#include "gamefolderform.h"
#include "heldanswers.h"
#include "mainwindow/gamefolder.h"
#include "mapshot/gamefolderchecker.h"
#include "mapshot/gamefolderlisting.h"
#include "permissionoverride.h"
#include "picturefixtures.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

class MapNote : public testing::GameFolderForm {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folderMade());
        testing::writeBytes(path("base/maps/dm_loose.bsp"), "IBSP");
        testing::writeBytes(path("base/mapshots/dm_loose.tga"),
                            testing::tga(testing::pattern(2, 2, false), 24, false));
        testing::writeArchive(path("base/pak1.pk3"),
                              {{"maps/DM_Packed.bsp", "IBSP"}, {"mapshots/dm_packed.tga", "TGA"}});
        makeForm();
    }

    // The map's note once the look-up under way, if any, has answered.
    std::string note() { return noteIn(Ctl::mapNote); }
};

struct MapNoteCase {
    const char* mapName;
    bool unreadableArchives;  // two archives that are no archives lie beside pak1.pk3
    const char* note;
};

TEST_F(MapNote, SaysWhereTheGameFindsTheMapsOwnBspAndNeverShowsAMessage) {
    form->type(Ctl::mapNameBox, "dm_loose");
    EXPECT_EQ(note(), "") << "no game data folder yet";
    form->type(Ctl::gameFolderBox, game());
    const MapNoteCase cases[] = {
        {"dm_loose", false, "Found in maps/"},
        {"DM_LOOSE", false, "Found in maps/"},
        {"dm_packed", false, "Found in pak1.pk3"},
        {"dm_PACKED", false, "Found in pak1.pk3"},
        {"dm_none", false, "Not found"},
        {"dm_loose.bsp", false, "Not found"},  // the game adds .bsp itself
        {"", false, ""},
        // Only archives the game prefers to the one holding the map are looked in before it.
        {"dm_loose", true, "Found in maps/"},
        {"dm_packed", true, "Found in pak1.pk3; 2 archives could not be read: pak9.pk3, pak8.pk3"},
        {"dm_none", true, "Not found; 2 archives could not be read: pak9.pk3, pak8.pk3"},
    };
    for (const MapNoteCase& c : cases) {
        for (const char* broken : {"base/pak8.pk3", "base/pak9.pk3"}) {
            if (c.unreadableArchives) {
                testing::writeBytes(path(broken), "not an archive");
            } else {
                QFile::remove(QString::fromStdString(path(broken)));
            }
        }
        form->type(Ctl::mapNameBox, c.mapName);
        EXPECT_EQ(note(), c.note) << c.mapName;
    }
    // The note follows the game data folder as well, set from code as settings are at start.
    form->type(Ctl::mapNameBox, "dm_packed");
    form->setText(Ctl::gameFolderBox, path("elsewhere"));
    EXPECT_EQ(note(), "Not found");
    form->setText(Ctl::gameFolderBox, "");
    EXPECT_EQ(note(), "");
    EXPECT_TRUE(messages.messages.empty());
}

// Both notes wait on the same listings and archives as the game data folder is chosen: the
// worker reads each once, off the interface thread, and the one read answers both.
TEST_F(MapNote, OneReadOfEachFolderAndArchiveAnswersBothNotes) {
    testing::writeArchive(path("base/pak2.pk3"), {{"textures/wall.tga", "TGA"}});
    form->type(Ctl::mapshotFileBox, "dm_packed.tga");
    form->type(Ctl::mapNameBox, "dm_packed");
    form->type(Ctl::gameFolderBox, game());
    EXPECT_EQ(form->text(Ctl::mapshotNote), kLookingNote);
    EXPECT_EQ(form->text(Ctl::mapNote), kLookingNote);
    checker.finishLookups();
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in pak1.pk3");
    EXPECT_EQ(form->text(Ctl::mapNote), "Found in pak1.pk3");

    const auto reads = [](const GameFolderListing::Reads& all) {
        std::multiset<std::string> paths;
        for (const auto& [readPath, thread] : all) {
            EXPECT_NE(thread, std::this_thread::get_id()) << readPath.toStdString();
            paths.insert(readPath.toStdString());
        }
        return paths;
    };
    // pak2.pk3, which the game prefers, is looked in first by both searches.
    EXPECT_EQ(reads(checker.listing()->archiveReads()),
              (std::multiset<std::string>{path("base/pak1.pk3"), path("base/pak2.pk3")}));
    // The game data folder, and the folders below it where the files would lie loose.
    EXPECT_EQ(reads(checker.listing()->folderReads()),
              (std::multiset<std::string>{game(), path("base/maps"), path("base/mapshots")}));

    // From then on a change of either name is answered from memory, at once, with nothing read.
    const std::pair<const char*, const char*> mapNames[] = {{"dm_loose", "Found in maps/"},
                                                            {"dm_none", "Not found"}};
    for (const auto& [mapName, expected] : mapNames) {
        form->type(Ctl::mapNameBox, mapName);
        EXPECT_EQ(form->text(Ctl::mapNote), expected);
    }
    const std::pair<const char*, const char*> pictures[] = {
        {"dm_loose.tga", "Found in the game data folder"},
        {"DM_None.tga", "Not found under the game data folder"}};
    for (const auto& [picture, expected] : pictures) {
        form->type(Ctl::mapshotFileBox, picture);
        EXPECT_EQ(form->text(Ctl::mapshotNote), expected);
    }
    EXPECT_EQ(checker.listing()->archiveReads().size(), 2u);
    EXPECT_EQ(checker.listing()->folderReads().size(), 3u);
}

// Held as the program starts, the map's note reads nothing either; once released, both notes'
// latest questions are answered.
TEST_F(MapNote, AHeldCheckerAnswersTheMapsNoteOnlyOnceReleased) {
    checker.holdLookUps();
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapNameBox, "dm_loose");
    form->type(Ctl::mapNameBox, "dm_packed");
    form->type(Ctl::mapshotFileBox, "dm_packed.tga");
    checker.finishLookups();
    EXPECT_EQ(form->text(Ctl::mapNote), kLookingNote);
    EXPECT_EQ(form->text(Ctl::mapshotNote), kLookingNote);
    EXPECT_TRUE(checker.listing()->folderReads().empty());
    EXPECT_TRUE(checker.listing()->archiveReads().empty());

    checker.releaseLookUps();
    EXPECT_EQ(note(), "Found in pak1.pk3");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in pak1.pk3");
    EXPECT_EQ(checker.listing()->archiveReads().size(), 1u);
    EXPECT_TRUE(messages.messages.empty());
}

// An answer is shown only while it is the latest asked for the form's name: one posted before
// the map name changed, or before a newer look-up of the same name, is dropped.
TEST_F(MapNote, AStaleAnswerNeverOverwritesTheNoteOfANewerName) {
    testing::HeldAnswers held;
    GameFolderChecker& posting = held.checker;
    FormState& other = held.form;
    other.type(Ctl::gameFolderBox, game());
    other.type(Ctl::mapNameBox, "dm_packed");
    ASSERT_EQ(other.text(Ctl::mapNote), kLookingNote);
    posting.finishLookups();  // read; "Found in pak1.pk3" is posted, not yet run

    // pak1.pk3 no longer holds the map; a newer name is looked up in it, then the first again.
    testing::rewriteArchive(path("base/pak1.pk3"), {{"maps/dm_other.bsp", "IBSP"}});
    other.type(Ctl::mapNameBox, "dm_other");
    ASSERT_EQ(other.text(Ctl::mapNote), kLookingNote);
    posting.finishLookups();
    other.type(Ctl::mapNameBox, "dm_packed");
    EXPECT_EQ(other.text(Ctl::mapNote), "Not found");

    ASSERT_EQ(held.posted.size(), 2u);
    for (const auto& task : held.posted) {
        task();
        EXPECT_EQ(other.text(Ctl::mapNote), "Not found");
    }
    // Nor does an answer for another name, another folder or the other note.
    const GameFileAnswer stale[] = {
        {GameFile::Map, game(), "dm_other", "Found in pak1.pk3"},
        {GameFile::Map, path("elsewhere"), "dm_packed", "Found in maps/"},
        {GameFile::Mapshot, game(), "dm_packed", "Found in the game data folder"},
    };
    for (const GameFileAnswer& answer : stale) {
        applyGameFileNote(other, answer);
        EXPECT_EQ(other.text(Ctl::mapNote), "Not found") << answer.name;
    }
    applyGameFileNote(other, {GameFile::Map, game(), "dm_packed", "an answer"});
    EXPECT_EQ(other.text(Ctl::mapNote), "an answer");
}

// The note is the window's alone: "Looking…" or "Not found", the file is written as ever.
TEST_F(MapNote, NeitherStopsNorChangesTheFile) {
    QTemporaryDir output;
    ASSERT_TRUE(output.isValid());
    form->type(Ctl::gameFolderBox, game());
    testing::fillExampleMap(*form, output.path().toStdString());
    ASSERT_EQ(form->text(Ctl::mapNote), kLookingNote);
    form->click(Ctl::makeFileButton);
    EXPECT_EQ(note(), "Not found");
    EXPECT_EQ(messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(
        testing::readFile(output.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
        testing::readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
}

TEST_F(MapNote, TheScriptDriverShowsTheNoteOnceLookedUp) {
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    std::istringstream script("show lblmapnote\ntype txtgamefolder " + game() +
                              "\ntype txtMapName dm_packed\nshow lblmapnote\n"
                              "type txtMapName DM_Loose\nshow lblmapnote\n");
    ASSERT_EQ(driver.run(script), 0) << errors.str();
    EXPECT_EQ(out.str(),
              "lblmapnote = \"\"\n"
              "lblmapnote = \"Found in pak1.pk3\"\n"
              "lblmapnote = \"Found in maps/\"\n");
}

// The form hands its answers' handler to the checker once, as it is made, not at every look-up.
TEST(MapNoteHandler, IsGivenOnceAsTheFormIsMade) {
    struct CountingChecker : GameFileChecker {
        std::string note(GameFile file, const std::string& gameFolder,
                         const std::string& name) override {
            asked.push_back({file, gameFolder, name, {}});
            return gameFolder.empty() || name.empty() ? "" : "asked of " + name;
        }
        void onAnswer(std::function<void(const GameFileAnswer&)> answer) override {
            ++handlersGiven;
            handler = std::move(answer);
        }
        std::vector<GameFileAnswer> asked;
        std::function<void(const GameFileAnswer&)> handler;
        int handlersGiven = 0;
    } checker;
    testing::RecordedMessages messages;
    FormServices services;
    services.messages = &messages;
    services.gameFiles = &checker;
    FormState form(std::move(services), formReactions());
    EXPECT_EQ(checker.handlersGiven, 1);
    form.type(Ctl::gameFolderBox, "/games/ef2/base");
    form.type(Ctl::mapNameBox, "dm_a");
    form.type(Ctl::mapNameBox, "dm_ab");
    form.type(Ctl::mapshotFileBox, "dm_ab.tga");
    EXPECT_EQ(checker.handlersGiven, 1);
    ASSERT_FALSE(checker.asked.empty());
    EXPECT_EQ(checker.asked.back().file, GameFile::Mapshot);
    EXPECT_EQ(checker.asked.back().name, "mapshots/dm_ab.tga");
    EXPECT_EQ(form.text(Ctl::mapNote), "asked of dm_ab");
    checker.handler({GameFile::Map, "/games/ef2/base", "dm_ab", "an answer"});
    EXPECT_EQ(form.text(Ctl::mapNote), "an answer");
    EXPECT_EQ(form.text(Ctl::mapshotNote), "asked of mapshots/dm_ab.tga");
}

#ifdef __linux__
// A folder the user may enter but not list still yields a name given exactly, as the game opens
// it; only names in another case can not be found without the listing.
TEST(UnlistedFolder, StillFindsWhatIsNamedExactly) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString maps = temp.filePath(QStringLiteral("maps"));
    testing::writeBytes((maps + QStringLiteral("/dm_hidden.bsp")).toStdString(), "IBSP");
    ASSERT_TRUE(QDir(maps).mkdir(QStringLiteral("textures")));
    QFile folder(maps);
    ASSERT_TRUE(folder.setPermissions(QFile::ExeOwner | QFile::WriteOwner));
    FolderListing listing;
    {
        const testing::WithoutPermissionOverride locked;
        if (!locked.active()) {
            folder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
            GTEST_SKIP() << locked.refusal();
        }
        listing = readFolderListing(maps);
        EXPECT_EQ(listing.locate(QStringLiteral("dm_hidden.bsp"), FolderListing::Kind::File),
                  QStringLiteral("dm_hidden.bsp"));
        EXPECT_EQ(listing.locate(QStringLiteral("textures"), FolderListing::Kind::Folder),
                  QStringLiteral("textures"));
        EXPECT_EQ(listing.locate(QStringLiteral("textures"), FolderListing::Kind::File),
                  std::nullopt);
        EXPECT_EQ(listing.locate(QStringLiteral("DM_Hidden.bsp"), FolderListing::Kind::File),
                  std::nullopt);
        EXPECT_EQ(listing.locate(QStringLiteral("dm_other.bsp"), FolderListing::Kind::File),
                  std::nullopt);
    }
    folder.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}
#endif

}  // namespace
}  // namespace plinthor
