// Writing over a file is asked about unless this window opened or wrote that very file and
// nothing has changed it since; whatever the answer, a No writes nothing and says nothing more.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <filesystem>
#include <fstream>

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/knownfiles.h"
#include "form/loadfile.h"
#include "formtest.h"
#include "mapfile/outputpath.h"

namespace plinthor {
namespace {

namespace fs = std::filesystem;
using testing::Form;
using testing::readFile;

const std::string kTheirs = "// a map file another program wrote\r\n";

void writePlain(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

enum class Before {
    Nothing,            // no file of that name
    OtherFile,          // a file this window never saw
    WrittenHere,        // written by this window
    OpenedHere,         // opened by this window
    WrittenThenChanged  // written here, then changed by another program
};

struct ReplaceCaseRow {
    const char* name;
    Before before;
    bool answer;
    const char* question;  // "" for none; FOLDER stands for the output folder
    bool written;
};

void PrintTo(const ReplaceCaseRow& row, std::ostream* out) {
    *out << row.name;
}

const ReplaceCaseRow kRows[] = {
    {"NewFile", Before::Nothing, false, "", true},
    {"WrittenHereAgain", Before::WrittenHere, false, "", true},
    {"OpenedHere", Before::OpenedHere, false, "", true},
    {"OtherFileNo", Before::OtherFile, false,
     "dm_jumpstation.mni already exists in FOLDER. Replace it?", false},
    {"OtherFileYes", Before::OtherFile, true,
     "dm_jumpstation.mni already exists in FOLDER. Replace it?", true},
    {"ChangedSinceNo", Before::WrittenThenChanged, false,
     "dm_jumpstation.mni in FOLDER has been changed by another program since Plinthor opened or "
     "wrote it. Replace it?",
     false},
    {"ChangedSinceYes", Before::WrittenThenChanged, true,
     "dm_jumpstation.mni in FOLDER has been changed by another program since Plinthor opened or "
     "wrote it. Replace it?",
     true},
};

class ReplaceQuestion : public ::testing::TestWithParam<ReplaceCaseRow> {};

TEST_P(ReplaceQuestion, IsAskedUnlessTheWindowLeftTheFileAsItIs) {
    const ReplaceCaseRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Form form;
    testing::fillRequiredEntries(*form, folder.path().toStdString());
    const std::string path = outputPathOf(*form);
    switch (row.before) {
        case Before::Nothing:
            break;
        case Before::OtherFile:
            writePlain(path, kTheirs);
            break;
        case Before::WrittenHere:
            ASSERT_TRUE(writeMapFile(*form));
            break;
        case Before::OpenedHere: {
            Form writer;
            testing::fillRequiredEntries(*writer, folder.path().toStdString());
            ASSERT_TRUE(writeMapFile(*writer));
            ASSERT_TRUE(loadMapFile(*form, path));
            break;
        }
        case Before::WrittenThenChanged:
            ASSERT_TRUE(writeMapFile(*form));
            // Another program's save: a new file of another size in its place.
            fs::remove(path);
            writePlain(path, kTheirs);
            break;
    }
    form.messages.messages.clear();
    form.messages.questions.clear();
    form.messages.answers = {row.answer};
    const std::string before = fs::exists(path) ? readFile(path) : "";

    form->type(Ctl::longNameBox, "Jump Station Beta");
    form->click(Ctl::makeFileButton);

    std::string question = row.question;
    if (const auto at = question.find("FOLDER"); at != std::string::npos) {
        question.replace(at, 6, folderWithSeparator(form->text(Ctl::outputFolderBox), false));
    }
    if (question.empty()) {
        EXPECT_TRUE(form.messages.questions.empty()) << form.messages.questions.front().text;
    } else {
        ASSERT_EQ(form.messages.questions.size(), 1u);
        EXPECT_EQ(form.messages.questions.front().title, "Make MNI File");
        EXPECT_EQ(form.messages.questions.front().text, question);
    }
    if (row.written) {
        EXPECT_EQ(form.messages.titles(), std::vector<std::string>{"File Created!"});
        EXPECT_NE(readFile(path).find("Jump Station Beta"), std::string::npos);
    } else {
        EXPECT_TRUE(form.messages.messages.empty()) << "a No says nothing more";
        EXPECT_EQ(readFile(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(MakeFile, ReplaceQuestion, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<ReplaceCaseRow>& rowInfo) {
                             return std::string(rowInfo.param.name);
                         });

// The file the user opened, then saved under another map name over an existing file: the case
// that must never replace a second map's file unasked.
TEST(ReplaceQuestion, AnotherMapsFileIsNeverReplacedByTheOpenedOnesName) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    writePlain(root + "/dm_jumpstation.mni", kTheirs);
    Form form;
    testing::fillRequiredEntries(*form, root);
    form->type(Ctl::mapNameBox, "jump_beta");
    ASSERT_TRUE(writeMapFile(*form));
    ASSERT_TRUE(loadMapFile(*form, root + "/jump_beta.mni"));
    form->type(Ctl::mapNameBox, "dm_jumpstation");
    form.messages.answers = {false};
    form->click(Ctl::makeFileButton);
    ASSERT_EQ(form.messages.questions.size(), 1u);
    EXPECT_EQ(readFile(root + "/dm_jumpstation.mni"), kTheirs);
}

#ifndef _WIN32
// However a path reaches a file the window wrote, it is the same file.
TEST(ReplaceQuestion, TheSameFileThroughALinkIsKnown) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string root = folder.path().toStdString();
    fs::create_directory(root + "/maps");
    fs::create_directory_symlink(root + "/maps", root + "/linked");
    Form form;
    testing::fillRequiredEntries(*form, root + "/maps");
    ASSERT_TRUE(writeMapFile(*form));
    form->type(Ctl::outputFolderBox, root + "/linked");
    EXPECT_EQ(replaceCaseOf(*form, outputPathOf(*form)), ReplaceCase::None);
    form->type(Ctl::mapNameBox, "dm_other");
    writePlain(root + "/maps/dm_other.mni", kTheirs);
    EXPECT_EQ(replaceCaseOf(*form, outputPathOf(*form)), ReplaceCase::Unknown);
}

// A folder's name may hold any character but the separator: a file written into one named with a
// tab or a line break is known as any other, and so is a change to it on disk.
TEST(ReplaceQuestion, AFileInAFolderNamedWithATabOrALineBreakIsKnown) {
    for (const std::string name : {"tab\there", "line\nbreak"}) {
        SCOPED_TRACE(name);
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        const std::string root = folder.path().toStdString() + "/" + name;
        ASSERT_TRUE(fs::create_directory(root));
        Form form;
        testing::fillRequiredEntries(*form, root);
        ASSERT_TRUE(writeMapFile(*form));
        const std::string path = outputPathOf(*form);
        EXPECT_EQ(replaceCaseOf(*form, path), ReplaceCase::None);
        fs::remove(path);
        writePlain(path, kTheirs);
        EXPECT_EQ(replaceCaseOf(*form, path), ReplaceCase::ChangedOnDisk);
    }
}
#endif

// Closing with entries not written yet asks to write them, drop them or stay.
struct CloseRow {
    const char* name;
    bool typed;  // entries typed since the last write
    CloseChoice answer;
    bool requiredFilled;  // the checks pass
    bool asked;
    bool closes;
    const char* lastMessage;  // "" for none
};

void PrintTo(const CloseRow& row, std::ostream* out) {
    *out << row.name;
}

const CloseRow kCloseRows[] = {
    {"NothingTyped", false, CloseChoice::Cancel, true, false, true, ""},
    {"Cancel", true, CloseChoice::Cancel, true, true, false, ""},
    {"Discard", true, CloseChoice::Discard, true, true, true, ""},
    {"Write", true, CloseChoice::Write, true, true, true, "File Created!"},
    {"WriteButTheChecksFail", true, CloseChoice::Write, false, true, false, "Error!"},
};

class CloseQuestion : public ::testing::TestWithParam<CloseRow> {};

TEST_P(CloseQuestion, KeepsUnwrittenEntriesUnlessTheUserSaysOtherwise) {
    const CloseRow& row = GetParam();
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Form form;
    if (row.typed) {
        testing::fillRequiredEntries(*form, folder.path().toStdString());
        if (!row.requiredFilled) {
            form->type(Ctl::longNameBox, "");
        }
    }
    form.messages.closeAnswers = {row.answer};
    for (const Ctl closer : {Ctl::exitButton, Ctl::mainWindow}) {
        SCOPED_TRACE(controlName(closer));
        form.messages.questions.clear();
        form.messages.messages.clear();
        form.messages.closeAnswers = {row.answer};
        if (closer == Ctl::exitButton) {
            form->click(closer);
        } else {
            form->closeWindow(closer);
        }
        if (row.asked) {
            ASSERT_EQ(form.messages.questions.size(), 1u);
            EXPECT_EQ(form.messages.questions.front().title, "Kestrune's Plinthor");
            EXPECT_EQ(form.messages.questions.front().text,
                      "Write the map information file before closing?");
        } else {
            EXPECT_TRUE(form.messages.questions.empty());
        }
        EXPECT_EQ(form.exits, row.closes ? 1 : 0);
        EXPECT_EQ(form->windowOpen(Ctl::mainWindow), !row.closes);
        if (*row.lastMessage == '\0') {
            EXPECT_TRUE(form.messages.messages.empty());
        } else {
            ASSERT_FALSE(form.messages.messages.empty());
            EXPECT_EQ(form.messages.messages.back().title, row.lastMessage);
        }
        if (row.closes) {
            break;  // the window is gone; there is nothing more to close
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Exit, CloseQuestion, ::testing::ValuesIn(kCloseRows),
                         [](const ::testing::TestParamInfo<CloseRow>& rowInfo) {
                             return std::string(rowInfo.param.name);
                         });

}  // namespace
}  // namespace plinthor
