// The mapshot path composed from folder and file name, and the player count options.

#include <gtest/gtest.h>

#include <string>

#include "formtest.h"
#include "mainwindow/formmapping.h"

namespace plinthor {
namespace {

using testing::Form;

// Indices of the folder list entries as the cases below use them: 0 to 3 are mapshots/,
// levelshots/, screenshots/ and maps/, and 4 is the entry that switches to the custom folder box.
constexpr int kMapshots = 0;
constexpr int kLevelshots = 1;
constexpr int kScreenshots = 2;
constexpr int kMaps = 3;
constexpr int kOther = 4;

// The info message shown whenever the custom entry is chosen, compared exactly, with Windows line
// breaks, so any change in its wording fails the tests.
const std::string kOtherMessage =
    "Please enter into the text box next to this one,\r\n"
    "the folder path of the image file\r\n"
    "that will be used as the mapshot for the level.\r\n"
    "Please remember that all back slashes should be forward slashes\r\n"
    "and dont forget the ending forward slash.\r\n"
    "For Example 'level/pictures/'";

// Checks the count first, so the loop only runs when exactly count messages were shown. Each
// message must carry the Information icon, the title and the text.
void expectOtherMessages(const Form& form, std::size_t count) {
    ASSERT_EQ(form.messages.messages.size(), count);
    for (const auto& m : form.messages.messages) {
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_EQ(m.title, "Info!");
        EXPECT_EQ(m.text, kOtherMessage);
    }
}

// The custom folder box is shown and enabled together, and hidden and disabled together.
void expectCustomBox(const Form& form, bool shown) {
    EXPECT_EQ(form.state->visible(Ctl::txtfolderpath2), shown);
    EXPECT_EQ(form.state->enabled(Ctl::txtfolderpath2), shown);
}

// With no file name yet, the complete path is the first folder alone.
TEST(Mapshot, StartsWithTheFirstFolderAndAnEmptyFileName) {
    Form form;
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "mapshots/");
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "");
    expectCustomBox(form, false);
}

// Each listed folder must join the file name whether the folder or the file name is set first. The
// map info must report the same path, the custom box must stay hidden and no message may appear.
TEST(Mapshot, ListedFolderJoinsTheFileNameWhicheverComesFirst) {
    struct Case {
        int entry;
        const char* path;
    };
    for (const Case& c : {Case{kMapshots, "mapshots/dm_jumpstation.tga"},
                          Case{kLevelshots, "levelshots/dm_jumpstation.tga"},
                          Case{kScreenshots, "screenshots/dm_jumpstation.tga"},
                          Case{kMaps, "maps/dm_jumpstation.tga"}}) {
        for (bool folderFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.path) + (folderFirst ? ", folder first" : ", file first"));
            Form form;
            if (folderFirst) {
                ASSERT_EQ(form->choose(Ctl::cmbscreenlist, c.entry), UserAction::Done);
            }
            ASSERT_EQ(form->type(Ctl::txtfilename, "dm_jumpstation.tga"), UserAction::Done);
            if (!folderFirst) {
                ASSERT_EQ(form->choose(Ctl::cmbscreenlist, c.entry), UserAction::Done);
            }
            EXPECT_EQ(form->text(Ctl::txtcompletepath), c.path);
            EXPECT_EQ(mapInfoOf(*form).screenshot, c.path);
            expectCustomBox(form, false);
            EXPECT_TRUE(form.messages.messages.empty());
        }
    }
}

// Choosing the custom entry shows an empty box, so the path becomes just the file name, with one
// message. Typing a folder or a new file name each recomposes the path.
TEST(Mapshot, OtherShowsAnEmptyCustomBoxAndTheHowToMessage) {
    Form form;
    form->type(Ctl::txtfilename, "dm_jumpstation.tga");
    ASSERT_EQ(form->choose(Ctl::cmbscreenlist, kOther), UserAction::Done);
    expectCustomBox(form, true);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "dm_jumpstation.tga");
    expectOtherMessages(form, 1);

    ASSERT_EQ(form->type(Ctl::txtfolderpath2, "level/pictures/"), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "level/pictures/dm_jumpstation.tga");
    form->type(Ctl::txtfilename, "other.tga");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "level/pictures/other.tga");
}

// Choosing the custom entry while it is already chosen empties the typed folder again and shows
// the message a second time.
TEST(Mapshot, OtherChosenAgainEmptiesTheCustomBoxAgain) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    form->choose(Ctl::cmbscreenlist, kOther);
    form->type(Ctl::txtfolderpath2, "level/pictures/");
    form->choose(Ctl::cmbscreenlist, kOther);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "shot.tga");
    expectCustomBox(form, true);
    expectOtherMessages(form, 2);
}

// Leaving the custom entry hides the box but keeps its text. Typing into the hidden box is
// refused, and choosing the entry again empties it.
TEST(Mapshot, LeavingOtherHidesTheCustomBoxButKeepsItsText) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    form->choose(Ctl::cmbscreenlist, kOther);
    form->type(Ctl::txtfolderpath2, "level/pictures/");
    form->choose(Ctl::cmbscreenlist, kMaps);
    expectCustomBox(form, false);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "level/pictures/");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "maps/shot.tga");
    EXPECT_EQ(form->type(Ctl::txtfolderpath2, "x/"), UserAction::Hidden);

    form->choose(Ctl::cmbscreenlist, kOther);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "shot.tga");
}

// The box's change reaction runs even when code sets the text it already holds.
TEST(Mapshot, OtherWithAnAlreadyEmptyCustomBoxStillRecomposes) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    form->choose(Ctl::cmbscreenlist, kOther);
    form->choose(Ctl::cmbscreenlist, kMaps);
    ASSERT_EQ(form->text(Ctl::txtcompletepath), "maps/shot.tga");
    ASSERT_EQ(form->text(Ctl::txtfolderpath2), "");
    form->choose(Ctl::cmbscreenlist, kOther);
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "shot.tga");
    expectOtherMessages(form, 2);
}

// No separator is added or converted: "level" plus "shot.tga" gives "levelshot.tga", and
// backslashes and spaces pass through as typed.
TEST(Mapshot, CustomFolderIsJoinedUnchanged) {
    struct Case {
        const char* folder;
        const char* path;
    };
    for (const Case& c :
         {Case{"level", "levelshot.tga"}, Case{"level\\pics\\", "level\\pics\\shot.tga"},
          Case{" spaced / ", " spaced / shot.tga"}}) {
        SCOPED_TRACE(c.folder);
        Form form;
        form->type(Ctl::txtfilename, "shot.tga");
        form->choose(Ctl::cmbscreenlist, kOther);
        form->type(Ctl::txtfolderpath2, c.folder);
        EXPECT_EQ(form->text(Ctl::txtcompletepath), c.path);
    }
}

// Text typed into the folder list does not recompose at once. The next change of file name uses
// the list's text as the folder. A near miss on the custom entry's text, like "other...", is
// joined as a plain folder.
TEST(Mapshot, FolderTypedIntoTheListWaitsForTheNextCompose) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    ASSERT_EQ(form->type(Ctl::cmbscreenlist, "pics/"), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "mapshots/shot.tga");
    form->type(Ctl::txtfilename, "next.tga");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "pics/next.tga");
    // Only the exact entry text switches to the custom box.
    form->type(Ctl::cmbscreenlist, "other...");
    form->type(Ctl::txtfilename, "a.tga");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "other...a.tga");
}

// Typing the custom entry's exact text shows no message and keeps the box hidden with its earlier
// text. The next compose then uses that hidden text as the folder.
TEST(Mapshot, OtherTypedIntoTheListUsesTheHiddenBoxWithoutClearingIt) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    form->choose(Ctl::cmbscreenlist, kOther);
    form->type(Ctl::txtfolderpath2, "custom/");
    form->choose(Ctl::cmbscreenlist, kMaps);
    // Earlier messages are dropped so the check below sees only what typing into the list caused.
    form.messages.messages.clear();

    form->type(Ctl::cmbscreenlist, "Other...");
    EXPECT_TRUE(form.messages.messages.empty());
    expectCustomBox(form, false);
    EXPECT_EQ(form->text(Ctl::txtfolderpath2), "custom/");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "maps/shot.tga");
    form->type(Ctl::txtfilename, "next.tga");
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "custom/next.tga");
}

// A complete path typed by hand is what the map info reports, until choosing a folder composes the
// path again and overwrites it.
TEST(Mapshot, TypedCompletePathStandsUntilTheNextCompose) {
    Form form;
    form->type(Ctl::txtfilename, "shot.tga");
    ASSERT_EQ(form->type(Ctl::txtcompletepath, "my/own/path.tga"), UserAction::Done);
    EXPECT_EQ(mapInfoOf(*form).screenshot, "my/own/path.tga");
    form->choose(Ctl::cmbscreenlist, kLevelshots);
    EXPECT_EQ(form->text(Ctl::txtcompletepath), "levelshots/shot.tga");
}

// The second count list only shows in range mode. Per the list layout checked below, index 7 is
// "8", 40 is "45", 41 is "50" and 0 is "1". The range text is the first count, a dash and the
// second, in that order and without sorting. Back in number mode only the first count is used, and
// the hidden list refuses choices.
TEST(PlayerCount, RangeShowsTheSecondCountAndNumberHidesItAgain) {
    Form form;
    EXPECT_EQ(form->value(Ctl::optbotnumber), 1);
    EXPECT_FALSE(form->visible(Ctl::cmbbotnumber2));
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "16");

    ASSERT_EQ(form->click(Ctl::optbotrange), UserAction::Done);
    EXPECT_EQ(form->value(Ctl::optbotrange), 1);
    EXPECT_EQ(form->value(Ctl::optbotnumber), 0);
    EXPECT_TRUE(form->visible(Ctl::cmbbotnumber2));
    EXPECT_TRUE(form->enabled(Ctl::cmbbotnumber));
    ASSERT_EQ(form->choose(Ctl::cmbbotnumber, 7), UserAction::Done);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "8-16");
    // Nothing asks that the first count be the smaller.
    form->choose(Ctl::cmbbotnumber2, 41);
    form->choose(Ctl::cmbbotnumber, 40);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45-50");
    form->choose(Ctl::cmbbotnumber2, 0);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45-1");

    ASSERT_EQ(form->click(Ctl::optbotnumber), UserAction::Done);
    EXPECT_EQ(form->value(Ctl::optbotrange), 0);
    EXPECT_FALSE(form->visible(Ctl::cmbbotnumber2));
    EXPECT_TRUE(form->enabled(Ctl::cmbbotnumber));
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45");
    EXPECT_EQ(form->choose(Ctl::cmbbotnumber2, 3), UserAction::Hidden);
}

// Each list has 42 entries: 1 to 40, then 45 and 50, both starting on "16". Entry n - 1 holds n
// for n up to 40.
TEST(PlayerCount, CountListsHoldOneToFortyThenFortyFiveAndFifty) {
    Form form;
    for (Ctl list : {Ctl::cmbbotnumber, Ctl::cmbbotnumber2}) {
        SCOPED_TRACE(std::string(controlName(list)));
        const auto& entries = form->control(list).entries;
        ASSERT_EQ(entries.size(), 42u);
        for (int n = 1; n <= 40; ++n) {
            EXPECT_EQ(entries[static_cast<std::size_t>(n - 1)], std::to_string(n));
        }
        EXPECT_EQ(entries[40], "45");
        EXPECT_EQ(entries[41], "50");
        EXPECT_EQ(form->text(list), "16");
    }
}

}  // namespace
}  // namespace plinthor
