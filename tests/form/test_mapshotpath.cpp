// The mapshot path composed from folder and file name, and the player count options.

#include <gtest/gtest.h>

#include <string>

#include "form/formmapping.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::Form;

// Indices of the mapshot folder list entries in list order; choosing kOther switches the folder
// source to the custom folder box.
constexpr int kMapshots = 0;
constexpr int kLevelshots = 1;
constexpr int kScreenshots = 2;
constexpr int kMaps = 3;
constexpr int kOther = 4;

// Exact text of the information message raised each time the Other entry is chosen from the list;
// its lines are joined with "\r\n".
const std::string kOtherMessage =
    "Please enter into the text box next to this one,\r\n"
    "the folder path of the image file\r\n"
    "that will be used as the mapshot for the level.\r\n"
    "Please remember that all back slashes should be forward slashes\r\n"
    "and dont forget the ending forward slash.\r\n"
    "For Example 'level/pictures/'";

// An ASSERT here returns only from the helper, not the test; it needs exactly count messages, each
// an Information box titled "Info!" holding kOtherMessage.
void expectOtherMessages(const Form& form, std::size_t count) {
    ASSERT_EQ(form.messages.messages.size(), count);
    for (const auto& m : form.messages.messages) {
        EXPECT_EQ(m.icon, MessageIcon::Information);
        EXPECT_EQ(m.title, "Info!");
        EXPECT_EQ(m.text, kOtherMessage);
    }
}

// The custom folder box is shown and enabled together, so both must match shown.
void expectCustomBox(const Form& form, bool shown) {
    EXPECT_EQ(form.state->visible(Ctl::customFolderBox), shown);
    EXPECT_EQ(form.state->enabled(Ctl::customFolderBox), shown);
}

TEST(Mapshot, StartsWithTheFirstFolderAndAnEmptyFileName) {
    Form form;
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/");
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    expectCustomBox(form, false);
}

// Each listed folder is joined directly to the file name, for example "maps/" +
// "dm_jumpstation.tga" gives "maps/dm_jumpstation.tga", whether the folder or the file name is set
// first.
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
            // A fresh Form per case keeps one order's state from leaking into the next.
            Form form;
            if (folderFirst) {
                ASSERT_EQ(form->choose(Ctl::mapshotFolderList, c.entry), UserAction::Done);
            }
            ASSERT_EQ(form->type(Ctl::mapshotFileBox, "dm_jumpstation.tga"), UserAction::Done);
            if (!folderFirst) {
                ASSERT_EQ(form->choose(Ctl::mapshotFolderList, c.entry), UserAction::Done);
            }
            EXPECT_EQ(form->text(Ctl::mapshotPathBox), c.path);
            // The map info's screenshot field must mirror the composed path box.
            EXPECT_EQ(mapInfoOf(*form).screenshot, c.path);
            expectCustomBox(form, false);
            EXPECT_TRUE(form.messages.messages.empty());
        }
    }
}

// Choosing Other drops the listed folder, so the path is the bare file name until a custom folder
// is typed; after that, editing either box recomposes.
TEST(Mapshot, OtherShowsAnEmptyCustomBoxAndTheHowToMessage) {
    Form form;
    form->type(Ctl::mapshotFileBox, "dm_jumpstation.tga");
    ASSERT_EQ(form->choose(Ctl::mapshotFolderList, kOther), UserAction::Done);
    expectCustomBox(form, true);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "dm_jumpstation.tga");
    expectOtherMessages(form, 1);

    ASSERT_EQ(form->type(Ctl::customFolderBox, "level/pictures/"), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "level/pictures/dm_jumpstation.tga");
    form->type(Ctl::mapshotFileBox, "other.tga");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "level/pictures/other.tga");
}

// Choosing Other a second time clears the custom folder again and raises the message again, giving
// two messages.
TEST(Mapshot, OtherChosenAgainEmptiesTheCustomBoxAgain) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    form->choose(Ctl::mapshotFolderList, kOther);
    form->type(Ctl::customFolderBox, "level/pictures/");
    form->choose(Ctl::mapshotFolderList, kOther);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "shot.tga");
    expectCustomBox(form, true);
    expectOtherMessages(form, 2);
}

// Leaving Other hides and disables the box but keeps its text; typing into it then returns
// UserAction::Hidden, and choosing Other later still empties it.
TEST(Mapshot, LeavingOtherHidesTheCustomBoxButKeepsItsText) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    form->choose(Ctl::mapshotFolderList, kOther);
    form->type(Ctl::customFolderBox, "level/pictures/");
    form->choose(Ctl::mapshotFolderList, kMaps);
    expectCustomBox(form, false);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "level/pictures/");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "maps/shot.tga");
    EXPECT_EQ(form->type(Ctl::customFolderBox, "x/"), UserAction::Hidden);

    form->choose(Ctl::mapshotFolderList, kOther);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "shot.tga");
}

// The box's change reaction runs even when code sets the text it already holds.
TEST(Mapshot, OtherWithAnAlreadyEmptyCustomBoxStillRecomposes) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    form->choose(Ctl::mapshotFolderList, kOther);
    form->choose(Ctl::mapshotFolderList, kMaps);
    ASSERT_EQ(form->text(Ctl::mapshotPathBox), "maps/shot.tga");
    ASSERT_EQ(form->text(Ctl::customFolderBox), "");
    // The custom box is already empty here, yet the path still changes from "maps/shot.tga" to
    // "shot.tga".
    form->choose(Ctl::mapshotFolderList, kOther);
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "shot.tga");
    expectOtherMessages(form, 2);
}

// The custom folder is joined as typed, with no separator added and backslashes and spaces kept:
// "level" + "shot.tga" gives "levelshot.tga".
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
        form->type(Ctl::mapshotFileBox, "shot.tga");
        form->choose(Ctl::mapshotFolderList, kOther);
        form->type(Ctl::customFolderBox, c.folder);
        EXPECT_EQ(form->text(Ctl::mapshotPathBox), c.path);
    }
}

// Typing into the folder list records the folder without recomposing; the next file name edit uses
// it, so "pics/" + "next.tga" gives "pics/next.tga".
TEST(Mapshot, FolderTypedIntoTheListWaitsForTheNextCompose) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    ASSERT_EQ(form->type(Ctl::mapshotFolderList, "pics/"), UserAction::Done);
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "mapshots/shot.tga");
    form->type(Ctl::mapshotFileBox, "next.tga");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "pics/next.tga");
    // Only the exact entry text switches to the custom box.
    form->type(Ctl::mapshotFolderList, "other...");
    form->type(Ctl::mapshotFileBox, "a.tga");
    // "other..." differs in case from the Other entry, so it is joined as a plain folder.
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "other...a.tga");
}

// Typing the exact entry text switches the source to the custom box without showing it, clearing
// it or raising a message; the path stays "maps/shot.tga" until the next compose uses "custom/".
TEST(Mapshot, OtherTypedIntoTheListUsesTheHiddenBoxWithoutClearingIt) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    form->choose(Ctl::mapshotFolderList, kOther);
    form->type(Ctl::customFolderBox, "custom/");
    form->choose(Ctl::mapshotFolderList, kMaps);
    form.messages.messages.clear();

    form->type(Ctl::mapshotFolderList, "Other...");
    EXPECT_TRUE(form.messages.messages.empty());
    expectCustomBox(form, false);
    EXPECT_EQ(form->text(Ctl::customFolderBox), "custom/");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "maps/shot.tga");
    form->type(Ctl::mapshotFileBox, "next.tga");
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "custom/next.tga");
}

// A path typed straight into the path box reaches the map info, but the next compose from folder
// and file name overwrites it.
TEST(Mapshot, TypedCompletePathStandsUntilTheNextCompose) {
    Form form;
    form->type(Ctl::mapshotFileBox, "shot.tga");
    ASSERT_EQ(form->type(Ctl::mapshotPathBox, "my/own/path.tga"), UserAction::Done);
    EXPECT_EQ(mapInfoOf(*form).screenshot, "my/own/path.tga");
    form->choose(Ctl::mapshotFolderList, kLevelshots);
    EXPECT_EQ(form->text(Ctl::mapshotPathBox), "levelshots/shot.tga");
}

// The number option is on at start, so only the first count is used and the last count list stays
// hidden.
TEST(PlayerCount, RangeShowsTheSecondCountAndNumberHidesItAgain) {
    Form form;
    EXPECT_EQ(form->value(Ctl::playerNumberOption), 1);
    EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "16");

    ASSERT_EQ(form->click(Ctl::playerRangeOption), UserAction::Done);
    EXPECT_EQ(form->value(Ctl::playerRangeOption), 1);
    EXPECT_EQ(form->value(Ctl::playerNumberOption), 0);
    EXPECT_TRUE(form->visible(Ctl::lastPlayerCountList));
    EXPECT_TRUE(form->enabled(Ctl::playerCountList));
    // Index 7 holds "8"; with the last count still at its default "16", the range reads "8-16".
    ASSERT_EQ(form->choose(Ctl::playerCountList, 7), UserAction::Done);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "8-16");
    // Nothing asks that the first count be the smaller.
    form->choose(Ctl::lastPlayerCountList, 41);
    // Index 41 holds "50" and index 40 holds "45", giving "45-50"; index 0 then gives "45-1".
    form->choose(Ctl::playerCountList, 40);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45-50");
    form->choose(Ctl::lastPlayerCountList, 0);
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45-1");

    // Back on the number option, only the first count is kept, so the value is "45", and the
    // hidden last count list refuses choices with UserAction::Hidden.
    ASSERT_EQ(form->click(Ctl::playerNumberOption), UserAction::Done);
    EXPECT_EQ(form->value(Ctl::playerRangeOption), 0);
    EXPECT_FALSE(form->visible(Ctl::lastPlayerCountList));
    EXPECT_TRUE(form->enabled(Ctl::playerCountList));
    EXPECT_EQ(mapInfoOf(*form).recommendedPlayers, "45");
    EXPECT_EQ(form->choose(Ctl::lastPlayerCountList, 3), UserAction::Hidden);
}

// Indices 0 to 39 hold "1" to "40", then "45" and "50" follow at 40 and 41, making 42 entries;
// both lists start showing "16".
TEST(PlayerCount, CountListsHoldOneToFortyThenFortyFiveAndFifty) {
    Form form;
    for (Ctl list : {Ctl::playerCountList, Ctl::lastPlayerCountList}) {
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
