// The game data folder in the form: the note saying whether the mapshot is where the game will
// look, the script driver's `show mapshot`, a picture dropped on the Mapshot band, and "...".

#include <gtest/gtest.h>

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#endif

#include <functional>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "consoletext.h"
#include "form/gamefolder.h"
#include "formtest.h"
#include "gamedata/gamefolderchecker.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/mapshotnote.h"
#include "gamedata/mapshotpicture.h"
#include "gamefolderform.h"
#include "heldanswers.h"
#include "permissionoverride.h"
#include "picturefixtures.h"
#include "script/scriptdriver.h"

namespace plinthor {
namespace {

using testing::AnsweringPicker;
using testing::encoded;
using testing::pattern;
using testing::tga;

class GameFolder : public testing::GameFolderForm {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folderMade());
        // Loose pictures, one in an archive, and a picture cut short.
        testing::writeBytes(path("base/mapshots/dm_loose.png"),
                            encoded(pattern(5, 4, false), "PNG"));
        testing::writeArchive(path("base/pak1.pk3"),
                              {{"mapshots/dm_arch.tga", tga(pattern(6, 3, false), 24, false)}});
        const QByteArray jpeg = encoded(pattern(40, 30, false), "JPG");
        testing::writeBytes(path("base/mapshots/dm_cut.jpg"), jpeg.left(jpeg.size() / 3));
        FormServices services;
        services.folderPicker = &picker;
        services.viewMapshot = [this] { ++viewerOpened; };
        makeForm(std::move(services));
    }

    // The note once the look-up under way, if any, has answered.
    std::string note() { return noteIn(Ctl::mapshotNote); }

    AnsweringPicker picker;
    int viewerOpened = 0;
};

struct MapshotCase {
    const char* file;  // in the "mapshots/" folder
    const char* note;  // nullptr: the picture can not be read, and the note says why
    std::string line;  // `show mapshot`; GAME stands for the game data folder
};

const std::vector<MapshotCase> kMapshotCases = {
    {"dm_loose.png", "Found in the game data folder",
     "mapshot = found \"GAME/mapshots/dm_loose.png\" 5x4"},
    {"DM_Loose.PNG", "Found in the game data folder",
     "mapshot = found \"GAME/mapshots/dm_loose.png\" 5x4"},
    {"dm_arch.tga", "Found in pak1.pk3",
     "mapshot = found \"GAME/pak1.pk3:mapshots/dm_arch.tga\" 6x3"},
    {"dm_none.tga", "Not found under the game data folder", "mapshot = missing"},
    // Found, but the game could not show it: the note says so as the viewer does.
    {"dm_cut.jpg", nullptr, "mapshot = unreadable \"GAME/mapshots/dm_cut.jpg\""},
};

std::string withGame(std::string line, const std::string& game) {
    const auto at = line.find("GAME");
    return at == std::string::npos ? line : line.replace(at, 4, game);
}

std::string noteOf(const MapshotCase& c, const std::string& game) {
    if (c.note != nullptr) {
        return c.note;
    }
    const MapshotPicture picture =
        readMapshot(findMapshot(game, std::string("mapshots/") + c.file));
    EXPECT_EQ(picture.outcome, MapshotOutcome::Unreadable) << c.file;
    EXPECT_FALSE(picture.reason.empty());
    return "Can not be read: " + picture.reason;
}

TEST_F(GameFolder, TheNoteSaysWhereTheGameFindsTheMapshotAndNeverShowsAMessage) {
    form->type(Ctl::mapshotFileBox, "dm_loose.png");
    EXPECT_EQ(note(), "") << "no game data folder yet";
    form->type(Ctl::gameFolderBox, game());
    for (const MapshotCase& c : kMapshotCases) {
        form->type(Ctl::mapshotFileBox, c.file);
        EXPECT_EQ(note(), noteOf(c, game())) << c.file;
    }
    // The note follows the folder list and the game data folder as well.
    form->type(Ctl::mapshotFileBox, "dm_loose.png");
    form->choose(Ctl::mapshotFolderList, 1);  // levelshots/
    EXPECT_EQ(note(), "Not found under the game data folder");
    form->choose(Ctl::mapshotFolderList, 0);
    EXPECT_EQ(note(), "Found in the game data folder");
    form->type(Ctl::gameFolderBox, path("elsewhere"));
    EXPECT_EQ(note(), "Not found under the game data folder");
    form->type(Ctl::gameFolderBox, "");
    EXPECT_EQ(note(), "");
    // Set from code, as remembered settings are at start.
    form->setText(Ctl::gameFolderBox, game());
    EXPECT_EQ(note(), "Found in the game data folder");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GameFolder, TheNoteSaysLookingUntilTheArchivesAreReadOffTheInterfaceThread) {
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_arch.tga");
    EXPECT_EQ(form->text(Ctl::mapshotNote), kLookingNote);
    EXPECT_EQ(note(), "Found in pak1.pk3");
    // Once read, the archive answers from memory, at once.
    form->type(Ctl::mapshotFileBox, "dm_none.tga");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Not found under the game data folder");
    form->type(Ctl::mapshotFileBox, "DM_ARCH.tga");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in pak1.pk3");
    const auto reads = checker.listing()->archiveReads();
    ASSERT_EQ(reads.size(), 1u);
    EXPECT_EQ(reads[0].first.toStdString(), path("base/pak1.pk3"));
    EXPECT_NE(reads[0].second, std::this_thread::get_id());
}

struct HeldCase {
    std::vector<const char*> typed;  // file names typed in turn while held
    const char* heldNote;            // the note until released
    const char* releasedNote;
    std::size_t archivesRead;
};

// The program's start holds the look-ups until its window is on screen: nothing of the game data
// folder is read until then, and the latest question is answered once released.
TEST_F(GameFolder, AHeldCheckerLooksAtNothingUntilReleasedThenAnswersTheLatestQuestion) {
    const HeldCase cases[] = {
        {{"dm_arch.tga"}, kLookingNote, "Found in pak1.pk3", 1},
        {{"dm_arch.tga", "dm_loose.png"}, kLookingNote, "Found in the game data folder", 0},
        // A path that names no file needs no look: "mapshots/" is answered at once.
        {{"dm_arch.tga", ""},
         "Not found under the game data folder",
         "Not found under the game data folder",
         0},
    };
    for (const HeldCase& c : cases) {
        SCOPED_TRACE(c.typed.back());
        GameFolderChecker held;
        FormServices services;
        services.platform = testing::unixPlatform();
        services.gameFiles = &held;
        FormState start(std::move(services), formReactions());
        held.holdLookUps();
        start.setText(Ctl::gameFolderBox, game());
        for (const char* file : c.typed) {
            start.type(Ctl::mapshotFileBox, file);
        }
        held.finishLookups();
        EXPECT_EQ(start.text(Ctl::mapshotNote), c.heldNote);
        EXPECT_TRUE(held.listing()->folderReads().empty());
        EXPECT_TRUE(held.listing()->archiveReads().empty());

        held.releaseLookUps();
        held.finishLookups();
        EXPECT_EQ(start.text(Ctl::mapshotNote), c.releasedNote);
        const auto reads = held.listing()->archiveReads();
        ASSERT_EQ(reads.size(), c.archivesRead);
        for (const auto& read : reads) {
            EXPECT_NE(read.second, std::this_thread::get_id());
        }
        // Released, it answers as it always does.
        start.type(Ctl::mapshotFileBox, "dm_none.tga");
        held.finishLookups();
        EXPECT_EQ(start.text(Ctl::mapshotNote), "Not found under the game data folder");
    }
}

TEST_F(GameFolder, AChangedArchiveIsReadAgain) {
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_new.tga");
    EXPECT_EQ(note(), "Not found under the game data folder");
    form->type(Ctl::mapshotFileBox, "");  // a folder, no picture: nothing to look up in archives
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Not found under the game data folder");
    // A new time, whatever the size: the time tells the archive changed.
    testing::rewriteArchive(path("base/pak1.pk3"),
                            {{"mapshots/dm_new.tga", tga(pattern(6, 3, false), 24, false)}});
    // Until the archive is read again, off the interface thread, the note says what it held.
    form->type(Ctl::mapshotFileBox, "dm_new.tga");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Not found under the game data folder");
    EXPECT_EQ(note(), "Found in pak1.pk3");
    const auto reads = checker.listing()->archiveReads();
    ASSERT_EQ(reads.size(), 2u);
    for (const auto& read : reads) {
        EXPECT_NE(read.second, std::this_thread::get_id());
    }
}

#ifndef _WIN32
// An archive put in place of another within the same clock tick, at the same size and with the
// same modification time, as a copy that keeps times leaves it: a new file all the same.
TEST_F(GameFolder, AnArchiveReplacedAtTheSameSizeAndTimeIsReadAgain) {
    const std::string archive = path("base/pak1.pk3");
    const auto write = [&](const char* entry) {
        testing::writeArchive(archive, {{entry, tga(pattern(6, 3, false), 24, false)}}, true);
    };
    write("mapshots/dm_aaa.tga");
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_aaa.tga");
    EXPECT_EQ(note(), "Found in pak1.pk3");
    const FileStamp before = stampOf(QString::fromStdString(archive));
    struct stat old {};
    ASSERT_EQ(::stat(archive.c_str(), &old), 0);

    write("mapshots/dm_bbb.tga");  // libzip puts a new file in place
    const struct timespec times[2] = {old.st_atim, old.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, archive.c_str(), times, 0), 0);
    const FileStamp after = stampOf(QString::fromStdString(archive));
    ASSERT_EQ(after.size, before.size);
    ASSERT_EQ(after.modified, before.modified);
    EXPECT_NE(after.inode, before.inode);
    EXPECT_FALSE(after == before);

    form->type(Ctl::mapshotFileBox, "dm_bbb.tga");
    EXPECT_EQ(note(), "Found in pak1.pk3");
    form->type(Ctl::mapshotFileBox, "dm_aaa.tga");
    EXPECT_EQ(note(), "Not found under the game data folder");
    EXPECT_EQ(checker.listing()->archiveReads().size(), 2u);
}
#endif

// A picture found that can not be decoded is noted so: the game would not show it. It is decoded
// off the interface thread, once for each version of its file.
TEST_F(GameFolder, AMapshotThatCanNotBeReadIsNotedSoAndDecodedOncePerVersion) {
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_cut.jpg");
    EXPECT_EQ(form->text(Ctl::mapshotNote), kLookingNote);
    const std::string unreadable = note();
    EXPECT_EQ(unreadable.rfind("Can not be read: ", 0), 0u) << unreadable;
    EXPECT_EQ(unreadable, mapshotNote(readMapshot(findMapshot(game(), "mapshots/dm_cut.jpg"))));
    // From memory, at once, when the path comes back.
    form->type(Ctl::mapshotFileBox, "dm_loose.png");
    EXPECT_EQ(note(), "Found in the game data folder");
    form->type(Ctl::mapshotFileBox, "dm_cut.jpg");
    EXPECT_EQ(form->text(Ctl::mapshotNote), unreadable);
    checker.finishLookups();
    auto checks = checker.listing()->pictureChecks();
    ASSERT_EQ(checks.size(), 2u);
    for (const auto& check : checks) {
        EXPECT_NE(check.second, std::this_thread::get_id());
    }

    // Mended, it is decoded again.
    testing::writeBytes(path("base/mapshots/dm_cut.jpg"), encoded(pattern(40, 30, false), "JPG"));
    form->type(Ctl::mapshotFileBox, "dm_loose.png");
    form->type(Ctl::mapshotFileBox, "dm_cut.jpg");
    EXPECT_EQ(note(), "Found in the game data folder");
    EXPECT_EQ(checker.listing()->pictureChecks().size(), 3u);
}

// An answer is shown only while the form still shows the path it was looked up for.
TEST_F(GameFolder, AStaleAnswerNeverOverwritesTheNoteOfANewerPath) {
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_arch.tga");
    EXPECT_EQ(note(), "Found in pak1.pk3");
    form->type(Ctl::mapshotFileBox, "dm_loose.png");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in the game data folder");
    const GameFileAnswer stale[] = {
        {GameFile::Mapshot,
         game(),
         "mapshots/dm_arch.tga",
         {GameFileState::Found, "pak1.pk3", {}, {}}},
        {GameFile::Mapshot,
         path("elsewhere"),
         "mapshots/dm_loose.png",
         {GameFileState::Missing, "", {}, {}}},
    };
    for (const GameFileAnswer& answer : stale) {
        applyGameFileNote(*form, answer);
        EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in the game data folder");
    }
    applyGameFileNote(*form, {GameFile::Mapshot,
                              game(),
                              "mapshots/dm_loose.png",
                              {GameFileState::Found, "answer.pk3", {}, {}}});
    EXPECT_EQ(form->text(Ctl::mapshotNote), "Found in answer.pk3");
    EXPECT_EQ(form->gameFileNote(GameFile::Mapshot).archive, "answer.pk3");
}

// A name whose answer is posted to the interface thread but not yet run when pak1.pk3 changes
// and no longer holds it but another file: the other name is looked up, then the first again,
// both answered from the archive as last read until "Found in pak1.pk3" is posted for the other
// too.
struct OvertakenCase {
    Ctl nameBox;
    Ctl note;
    const char* name;  // found in pak1.pk3 as the fixture wrote it
    const char* other;
    testing::Entries changedArchive;  // pak1.pk3 once changed, holding other and not name
    const char* notFound;             // the note for either name from the archive as last read
};

// Both posted answers, run at last, have been overtaken by a later look-up and are dropped, even
// though the form shows the first name again.
void expectOvertakenAnswersDropped(testing::HeldAnswers& held, const std::string& game,
                                   const std::string& archive, const OvertakenCase& c) {
    FormState& form = held.form;
    form.type(Ctl::gameFolderBox, game);
    form.type(c.nameBox, c.name);
    ASSERT_EQ(form.text(c.note), kLookingNote);
    held.checker.finishLookups();  // read; "Found in pak1.pk3" is posted, not yet run

    testing::rewriteArchive(archive, c.changedArchive);
    form.type(c.nameBox, c.other);
    ASSERT_EQ(form.text(c.note), c.notFound);
    held.checker.finishLookups();
    form.type(c.nameBox, c.name);
    EXPECT_EQ(form.text(c.note), c.notFound);

    ASSERT_EQ(held.posted.size(), 2u);
    for (const auto& task : held.posted) {
        task();
        EXPECT_EQ(form.text(c.note), c.notFound);
    }
}

// Answers posted to the interface thread: one that a later look-up has overtaken is dropped
// there, even when the form shows its path again.
TEST_F(GameFolder, APostedAnswerOvertakenByALaterLookUpIsDropped) {
    testing::HeldAnswers held;
    expectOvertakenAnswersDropped(held, game(), path("base/pak1.pk3"),
                                  {Ctl::mapshotFileBox,
                                   Ctl::mapshotNote,
                                   "dm_arch.tga",
                                   "other.tga",
                                   {{"mapshots/other.tga", tga(pattern(2, 2, false), 24, false)}},
                                   "Not found under the game data folder"});
}

TEST_F(GameFolder, TheScriptDriverShowsWhatTheViewerWouldShow) {
    for (const MapshotCase& c : kMapshotCases) {
        std::ostringstream out, errors;
        ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
        std::istringstream script("show mapshot\ntype txtgamefolder " + game() +
                                  "\ntype txtfilename " + c.file +
                                  "\nshow mapshot\nshow lblmapshotnote\n");
        ASSERT_EQ(driver.run(script), 0) << errors.str();
        EXPECT_EQ(out.str(), "mapshot = not checked\n" + withGame(c.line, game()) +
                                 "\nlblmapshotnote = \"" + noteOf(c, game()) + "\"\n")
            << c.file;
    }
}

// The picture is pattern(6, 3): red 7 a column, green 13 a row, blue 5 a step either way.
TEST_F(GameFolder, TheScriptDriverShowsAPixelOfThePictureFromItsTopLeftCorner) {
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    std::istringstream script("show mapshot 0 0\ntype txtgamefolder " + game() +
                              "\ntype txtfilename dm_arch.tga\nshow mapshot\nshow mapshot 1 0"
                              "\nshow mapshot 5 2\nshow mapshot 0 2\nshow mapshot 6 0"
                              "\nshow mapshot 0 3\ntype txtfilename dm_none.tga"
                              "\nshow mapshot 1 0\n");
    ASSERT_EQ(driver.run(script), 0) << errors.str();
    EXPECT_EQ(out.str(),
              "mapshot pixel 0 0 = none\n"
              "mapshot = found \"" +
                  game() +
                  "/pak1.pk3:mapshots/dm_arch.tga\" 6x3\n"
                  "mapshot pixel 1 0 = #070005\n"
                  "mapshot pixel 5 2 = #231A23\n"
                  "mapshot pixel 0 2 = #001A0A\n"
                  "mapshot pixel 6 0 = none\n"
                  "mapshot pixel 0 3 = none\n"
                  "mapshot pixel 1 0 = none\n");
}

TEST_F(GameFolder, TheScriptDriverRefusesAPixelWithoutTwoWholeNumbers) {
    for (const char* line :
         {"show mapshot 1", "show mapshot 1 x", "show mapshot -1 0", "show mapshot 1  2"}) {
        std::ostringstream out, errors;
        ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
        std::istringstream script(line);
        EXPECT_EQ(driver.run(script), 2) << line;
        EXPECT_NE(errors.str().find("show mapshot takes a pixel's X and Y, or nothing"),
                  std::string::npos)
            << errors.str();
    }
}

// Windows forbids '"' and '\' in names, so no path it shows holds a character to escape.
#ifndef _WIN32
TEST_F(GameFolder, TheScriptDriverEscapesWhereAsItsOtherQuotedValues) {
    const std::string odd = path("say \"base\"\\");
    testing::writeBytes(odd + "/mapshots/dm_q.png", encoded(pattern(2, 2, false), "PNG"));
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    std::istringstream script("type txtgamefolder " + odd +
                              "\ntype txtfilename dm_q.png\nshow mapshot\n");
    ASSERT_EQ(driver.run(script), 0) << errors.str();
    EXPECT_EQ(out.str(), "mapshot = found " + quoted(odd + "/mapshots/dm_q.png") + " 2x2\n");
    EXPECT_NE(out.str().find("say \\\"base\\\"\\\\/"), std::string::npos) << out.str();
}
#endif

TEST_F(GameFolder, PluginWarningsStayOutOfTheDriversOutput) {
    // A PNG cut short makes libpng complain through Qt's warnings.
    const QByteArray png = encoded(pattern(30, 30, false), "PNG");
    testing::writeBytes(path("base/mapshots/dm_cut.png"), png.left(png.size() / 2));
    QProcess driver;
    driver.start(QStringLiteral(PLINTHOR_SCRIPT_BIN), {});
    ASSERT_TRUE(driver.waitForStarted());
    driver.write(QByteArray("type txtgamefolder ") + QByteArray::fromStdString(game()) +
                 "\ntype txtfilename dm_cut.png\nshow mapshot\n");
    driver.closeWriteChannel();
    ASSERT_TRUE(driver.waitForFinished());
    EXPECT_EQ(driver.exitCode(), 0);
    EXPECT_EQ(testing::consoleText(driver.readAllStandardOutput()),
              "mapshot = unreadable \"" + game() + "/mapshots/dm_cut.png\"\n");
}

struct DropCase {
    const char* picture;  // relative to the test's folder; "base" is the game data folder
    const char* list;
    bool customFolderShown;
    const char* customFolder;
    const char* completePath;
};

TEST_F(GameFolder, ADroppedPictureUnderTheGameFolderFillsItsFolderAndFileName) {
    const std::vector<DropCase> cases = {
        {"base/mapshots/dm_loose.png", "mapshots/", false, "", "mapshots/dm_loose.png"},
        {"base/LevelShots/dm_b.TGA", "levelshots/", false, "", "levelshots/dm_b.TGA"},
        {"base/textures/sfx/dm_c.jpg", "Other...", true, "textures/sfx/", "textures/sfx/dm_c.jpg"},
        {"base/dm_d.jpeg", "Other...", true, "", "dm_d.jpeg"},
        {"base/../base/./screenshots/dm_e.png", "screenshots/", false, "", "screenshots/dm_e.png"},
    };
    form->type(Ctl::gameFolderBox, game() + "/");
    for (const DropCase& c : cases) {
        ASSERT_TRUE(dropMapshotPicture(*form, path(c.picture))) << c.picture;
        EXPECT_EQ(form->text(Ctl::mapshotFolderList), c.list) << c.picture;
        EXPECT_EQ(form->visible(Ctl::customFolderBox), c.customFolderShown) << c.picture;
        EXPECT_EQ(form->enabled(Ctl::customFolderBox), c.customFolderShown) << c.picture;
        if (c.customFolderShown) {
            EXPECT_EQ(form->text(Ctl::customFolderBox), c.customFolder) << c.picture;
        }
        EXPECT_EQ(form->text(Ctl::mapshotPathBox), c.completePath) << c.picture;
    }
    // A drop says which folder, so "Other..." comes without its hint to type one in.
    EXPECT_TRUE(messages.messages.empty());
    ASSERT_TRUE(dropMapshotPicture(*form, path("base/mapshots/dm_loose.png")));
    EXPECT_EQ(note(), "Found in the game data folder");
}

TEST_F(GameFolder, APictureOutsideTheGameFolderFillsTheFileNameOnlyAndSaysWhy) {
    form->type(Ctl::mapshotFileBox, "dm_before.tga");
    const struct {
        std::string gameFolder;
        std::string why;
    } cases[] = {
        {"", "no game data folder is set"},
        {game(), "the picture lies outside the game data folder"},
    };
    for (const auto& c : cases) {
        messages.messages.clear();
        form->type(Ctl::gameFolderBox, c.gameFolder);
        ASSERT_TRUE(dropMapshotPicture(*form, path("elsewhere/shots/dm_out.png")));
        EXPECT_EQ(form->text(Ctl::mapshotFileBox), "dm_out.png");
        EXPECT_EQ(form->text(Ctl::mapshotFolderList), "mapshots/");
        EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/dm_out.png");
        ASSERT_EQ(messages.messages.size(), 1u) << c.gameFolder;
        EXPECT_EQ(messages.messages[0].icon, MessageIcon::Information);
        EXPECT_NE(messages.messages[0].text.find(c.why), std::string::npos)
            << messages.messages[0].text;
    }
    // A folder beside the game data folder whose name merely begins the same is outside too.
    messages.messages.clear();
    ASSERT_TRUE(dropMapshotPicture(*form, path("base2/mapshots/dm_next.png")));
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/dm_next.png");
    EXPECT_EQ(messages.messages.size(), 1u);
}

TEST_F(GameFolder, OnlyPicturesAreTakenFromADropAndOnlyWhileTheWindowTakesInput) {
    form->type(Ctl::gameFolderBox, game());
    form->type(Ctl::mapshotFileBox, "dm_kept.tga");
    for (const char* file :
         {"base/maps/dm_x.mni", "base/mapshots/readme.txt", "base/mapshots/tga"}) {
        EXPECT_FALSE(dropMapshotPicture(*form, path(file))) << file;
        EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/dm_kept.tga") << file;
    }
    // While the preview is open the main window takes nothing.
    form->setEnabled(Ctl::mainWindow, false);
    EXPECT_FALSE(dropMapshotPicture(*form, path("base/mapshots/dm_loose.png")));
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/dm_kept.tga");
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(GameFolder, TheBrowseButtonTypesThePickedFolderAndCancelKeepsTheOldOne) {
    picker.answer = game();
    form->click(Ctl::gameFolderBrowseButton);
    EXPECT_EQ(form->text(Ctl::gameFolderBox), game());
    picker.answer.clear();
    form->click(Ctl::gameFolderBrowseButton);
    EXPECT_EQ(form->text(Ctl::gameFolderBox), game());
    ASSERT_EQ(picker.asked.size(), 2u);
    EXPECT_EQ(picker.asked[0].first, "Game Data Folder");
    EXPECT_EQ(picker.asked[0].second, "");
    EXPECT_EQ(picker.asked[1].second, game()) << "the dialog starts in the folder set";
    form->click(Ctl::viewMapshotButton);
    EXPECT_EQ(viewerOpened, 1);
}

TEST(GameFolderAtStart, IsEmptyAndChangesNothingInTheFile) {
    testing::Form form;
    EXPECT_EQ(form->text(Ctl::gameFolderBox), "");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "");
    // Without a picker or a checker "..." and the note do nothing.
    form->click(Ctl::gameFolderBrowseButton);
    form->type(Ctl::gameFolderBox, "/games/ef2/base");
    EXPECT_EQ(form->text(Ctl::mapshotNote), "");
    EXPECT_TRUE(form.messages.messages.empty());
}

}  // namespace
}  // namespace plinthor

// The quieter note beside the map name: whether the game finds the map's own maps/NAME.bsp in the
// game data folder, from the same listings as the mapshot's note, read off the interface thread.
namespace plinthor {
namespace {

class MapNote : public testing::GameFolderForm {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folderMade());
        testing::writeBytes(path("base/maps/dm_loose.bsp"), "IBSP");
        testing::writeBytes(path("base/mapshots/dm_loose.tga"),
                            testing::tga(testing::pattern(2, 2, false), 24, false));
        testing::writeArchive(
            path("base/pak1.pk3"),
            {{"maps/DM_Packed.bsp", "IBSP"},
             {"mapshots/dm_packed.tga", testing::tga(testing::pattern(2, 2, false), 24, false)}});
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
    ASSERT_NO_FATAL_FAILURE(expectOvertakenAnswersDropped(held, game(), path("base/pak1.pk3"),
                                                          {Ctl::mapNameBox,
                                                           Ctl::mapNote,
                                                           "dm_packed",
                                                           "dm_other",
                                                           {{"maps/dm_other.bsp", "IBSP"}},
                                                           "Not found"}));
    FormState& other = held.form;
    // Nor does an answer for another name, another folder or the other note.
    const GameFileAnswer stale[] = {
        {GameFile::Map, game(), "dm_other", {GameFileState::Found, "pak1.pk3", {}, {}}},
        {GameFile::Map, path("elsewhere"), "dm_packed", {GameFileState::Found, "", {}, {}}},
        {GameFile::Mapshot, game(), "dm_packed", {GameFileState::Found, "", {}, {}}},
    };
    for (const GameFileAnswer& answer : stale) {
        applyGameFileNote(other, answer);
        EXPECT_EQ(other.text(Ctl::mapNote), "Not found") << answer.name;
    }
    applyGameFileNote(
        other, {GameFile::Map, game(), "dm_packed", {GameFileState::Found, "answer.pk3", {}, {}}});
    EXPECT_EQ(other.text(Ctl::mapNote), "Found in answer.pk3");
    EXPECT_EQ(other.gameFileNote(GameFile::Map).state, GameFileState::Found);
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
        GameFileNote note(GameFile file, const std::string& gameFolder,
                          const std::string& name) override {
            asked.push_back({file, gameFolder, name, {}});
            if (gameFolder.empty() || name.empty()) {
                return {};
            }
            return {GameFileState::Found, "asked of " + name, {}, {}};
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
    EXPECT_EQ(form.text(Ctl::mapNote), "Found in asked of dm_ab");
    checker.handler(
        {GameFile::Map, "/games/ef2/base", "dm_ab", {GameFileState::Found, "answer.pk3", {}, {}}});
    EXPECT_EQ(form.text(Ctl::mapNote), "Found in answer.pk3");
    EXPECT_EQ(form.text(Ctl::mapshotNote), "Found in asked of mapshots/dm_ab.tga");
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

// The problems of the map and its mapshot not being where the game looks, as the script driver
// prints them once the game-folder look-ups have answered.
namespace plinthor {
namespace {

class GameFolderProblems : public testing::GameFolderForm {
  protected:
    void SetUp() override {
        ASSERT_TRUE(folderMade());
        testing::writeBytes(path("base/maps/dm_loose.bsp"), "IBSP");
        testing::writeArchive(path("base/pak1.pk3"),
                              {{"mapshots/dm_packed.tga", tga(pattern(2, 2, false), 24, false)},
                               {"mapshots/dm_broken.tga", "TGA"}});
    }
};

TEST_F(GameFolderProblems, TheScriptShowsTheMapAndMapshotMissingUntilTheyAreThere) {
    std::ostringstream out, errors;
    ScriptDriver driver(out, errors, nullptr, testing::unixPlatform());
    std::istringstream script(
        "type txtMapName dm_gone\n"
        "type txtLongName Gone\n"
        "type txtfilename dm_gone.tga\n"
        "type txtfolderpath /tmp\n"
        "show problems\n"
        "type txtgamefolder " +
        game() +
        "\n"
        "show problems\n"
        "type txtMapName dm_loose\n"
        "type txtfilename dm_packed.tga\n"
        "show problems\n"
        "type txtfilename dm_broken.tga\n"
        "show problems\n");
    ASSERT_EQ(driver.run(script), 0) << errors.str();
    const MapshotPicture broken = readMapshot(findMapshot(game(), "mapshots/dm_broken.tga"));
    ASSERT_EQ(broken.outcome, MapshotOutcome::Unreadable);
    EXPECT_EQ(out.str(),
              "problems none\n"
              "problem warning txtMapName maps/dm_gone.bsp is not in the game data folder.\n"
              "problem warning txtcompletepath The mapshot mapshots/dm_gone.tga is not in the game "
              "data folder.\n"
              "problems none\n"
              "problem warning txtcompletepath The mapshot mapshots/dm_broken.tga is in the game "
              "data folder, but can not be read: " +
                  broken.reason + "\n");
}

}  // namespace
}  // namespace plinthor
