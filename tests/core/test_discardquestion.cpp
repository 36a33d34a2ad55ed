// Opening a map file while the form holds entries not written yet asks first; nothing typed is
// lost to an open the user did not mean.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

#include "formrules.h"
#include "formtest.h"
#include "mainwindow/loadfile.h"
#include "mainwindow/writtenentries.h"
#include "script/scriptdriver.h"
#include "scriptrun.h"
#include "sidewindows/formreactions.h"

namespace plinthor {
namespace {

using testing::Form;

// Every open in this file reads this map file, whose map name is dm_fullhouse; that is the name
// the tests check after an open that went ahead.
const std::string kOpened = std::string(PLINTHOR_TEST_DATA) + "/dm_fullhouse.mni";

// Answers every open dialog with kOpened, so the button path and the direct path open the same
// file.
class OneFileChooser : public MapFileChooser {
  public:
    std::optional<std::string> chooseMapFileToOpen() override { return kOpened; }
};

// Before is the state the form is brought to ahead of the open. Way is whether the open comes from
// the button through the chooser or from openMapFile given the path.
enum class Before { FreshStart, Typed, TypedWithoutMapName, Written, Opened };
enum class Way { OpenDialog, DropOrCommandLine };

// One row of the table below; opens tells whether the form should show dm_fullhouse afterwards.
struct QuestionCase {
    const char* name;
    Before before;
    std::vector<bool> answers;  // given to the questions in turn
    const char* question;       // the question asked, or "" for none
    bool opens;
};

// Lets gtest print a case by its name in failure messages instead of as raw bytes.
void PrintTo(const QuestionCase& c, std::ostream* out) {
    *out << c.name;
}

// Only entries typed and not yet written ask. Without a map name the question speaks of "the
// form". Rows that expect no question give no answers, so no recorded answer would be left to
// take.
const QuestionCase kQuestionCases[] = {
    {"TypedThenYes",
     Before::Typed,
     {true},
     "Replace the entries of dm_typed, which are not written yet?",
     true},
    {"TypedThenNo",
     Before::Typed,
     {false},
     "Replace the entries of dm_typed, which are not written yet?",
     false},
    {"TypedWithoutMapNameThenNo",
     Before::TypedWithoutMapName,
     {false},
     "Replace the entries of the form, which are not written yet?",
     false},
    {"FreshStart", Before::FreshStart, {}, "", true},
    {"Written", Before::Written, {}, "", true},
    {"Opened", Before::Opened, {}, "", true},
};

// Every case is crossed with both ways of opening, which makes twelve tests.
class DiscardQuestion : public ::testing::TestWithParam<std::tuple<QuestionCase, Way>> {};

TEST_P(DiscardQuestion, AsksOnlyForUnwrittenEntriesAndNoKeepsTheForm) {
    const auto& [c, way] = GetParam();
    QTemporaryDir out;
    OneFileChooser chooser;
    testing::RecordedMessages messages;
    FormServices services;
    services.messages = &messages;
    services.platform = testing::unixPlatform();
    services.mapFiles = &chooser;
    FormState form(std::move(services), formReactions());
    switch (c.before) {
        case Before::FreshStart:
            break;
        case Before::Typed:
            form.type(Ctl::mapNameBox, "dm_typed");
            break;
        case Before::TypedWithoutMapName:
            form.type(Ctl::longNameBox, "Typed Long Name");
            break;
        case Before::Written:
            // The check on "File Created!" proves the write happened, so the open afterwards finds
            // nothing unwritten.
            testing::fillRequiredEntries(form, out.path().toStdString() + "/");
            form.click(Ctl::makeFileButton);
            ASSERT_EQ(messages.titles(), std::vector<std::string>{"File Created!"});
            break;
        case Before::Opened:
            ASSERT_TRUE(loadMapFile(form, std::string(PLINTHOR_TEST_DATA) + "/dm_jumpstation.mni"));
            break;
    }
    // Setup itself must not ask anything. Its messages, such as "File Created!", are cleared so
    // that the later messages.empty() check sees only what the open showed.
    ASSERT_TRUE(messages.questions.empty());
    messages.messages.clear();
    messages.answers = c.answers;
    // A snapshot of every control, compared after a declined open to show that nothing moved.
    const std::vector<Control> before = testing::controlsOf(form);

    if (way == Way::OpenDialog) {
        form.click(Ctl::openFileButton);
    } else {
        EXPECT_EQ(openMapFile(form, kOpened), UserAction::Done);
    }

    if (std::string(c.question).empty()) {
        EXPECT_TRUE(messages.questions.empty()) << messages.questions.front().text;
    } else {
        ASSERT_EQ(messages.questions.size(), 1u);
        EXPECT_EQ(messages.questions.front().title, "Open MNI File");
        EXPECT_EQ(messages.questions.front().text, c.question);
    }
    if (c.opens) {
        EXPECT_EQ(form.text(Ctl::mapNameBox), "dm_fullhouse");
        // Just opened: another open asks nothing.
        form.type(Ctl::mapNameBox, "dm_fullhouse");
        EXPECT_FALSE(entriesUnwritten(form));
    } else {
        // Declining leaves no control different and shows no other box.
        EXPECT_EQ(testing::controlDifferences(before, testing::controlsOf(form)),
                  std::vector<std::string>());
        EXPECT_TRUE(messages.messages.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    EveryWayOfOpening, DiscardQuestion,
    ::testing::Combine(::testing::ValuesIn(kQuestionCases),
                       ::testing::Values(Way::OpenDialog, Way::DropOrCommandLine)),
    [](const ::testing::TestParamInfo<std::tuple<QuestionCase, Way>>& caseInfo) {
        // Test names join the case name and the way, for example TypedThenNo_Drop.
        return std::string(std::get<0>(caseInfo.param).name) +
               (std::get<1>(caseInfo.param) == Way::OpenDialog ? "_OpenDialog" : "_Drop");
    });

// Entries changed back to those last written hold nothing unwritten, nor does a reset form.
TEST(DiscardQuestion, EntriesAsWrittenOrAsAtStartAreNotUnwritten) {
    Form form;
    EXPECT_FALSE(entriesUnwritten(*form));
    form->type(Ctl::mapNameBox, "dm_typed");
    EXPECT_TRUE(entriesUnwritten(*form));
    // Clearing the name brings the form back to its start, so nothing counts as unwritten; the
    // form compares against a baseline rather than recording that an edit happened.
    form->type(Ctl::mapNameBox, "");
    EXPECT_FALSE(entriesUnwritten(*form));
}

using testing::runScript;
using testing::ScriptRun;

TEST(ScriptQuestion, PrintsTheQuestionAndTakesTheAnswerGivenBefore) {
    // The script driver prints every question on standard output with its title and text, as the
    // question line shows.
    const std::string question =
        "question \"Open MNI File\" \"Replace the entries of dm_typed, which are not written "
        "yet?\"\n";
    struct Case {
        const char* answerLine;
        const char* mapNameAfter;
    };
    // Without an answer line the driver declines, like "answer no", so only "answer yes" lets the
    // load replace dm_typed.
    for (const Case& c : {Case{"", "dm_typed"}, Case{"answer no\n", "dm_typed"},
                          Case{"answer yes\n", "dm_fullhouse"}}) {
        const ScriptRun run = runScript("type txtMapName dm_typed\n" + std::string(c.answerLine) +
                                        "load " + kOpened + "\nshow txtMapName\n");
        EXPECT_EQ(run.status, 0);
        EXPECT_EQ(run.out + run.errors, question + "txtMapName = \"" + c.mapNameAfter + "\"\n")
            << c.answerLine;
    }
    // An unknown answer fails the script with status 2 and names the line and the five accepted
    // words.
    const ScriptRun bad = runScript("answer maybe\n");
    EXPECT_EQ(bad.status, 2);
    EXPECT_EQ(bad.out + bad.errors,
              "plinthor-script: line 1: answer takes yes, no, write, discard or cancel\n");
}

}  // namespace
}  // namespace plinthor

namespace plinthor {
namespace {

using testing::runScript;
using testing::ScriptRun;

// The driver prints the question asked before the window closes and answers it with the answer
// given before; without one it cancels, as a box closed without a choice.
TEST(ScriptQuestion, ClosingWithUnwrittenEntriesIsAnsweredWriteDiscardOrCancel) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Fills the map name, long name, screenshot file and output folder, enough for the form to
    // write dm_typed.mni into the temporary folder.
    const std::string fill =
        "type txtMapName dm_typed\ntype txtLongName Typed\n"
        "type txtfilename dm_typed.tga\ntype txtfolderpath " +
        folder.path().toStdString() + "/\n";
    const std::string question =
        "question \"Kestrune's Plinthor\" \"Write the map information file before closing?\"\n";
    struct Case {
        const char* answerLine;
        // stays is true when the window did not close, so the following show line still runs and
        // prints.
        bool stays;  // the next line still runs
        bool written;
    };
    // With no answer or cancel the window stays open and nothing is written. Discard closes it
    // without a file; write closes it and writes the file.
    for (const Case& c :
         {Case{"", true, false}, Case{"answer cancel\n", true, false},
          Case{"answer discard\n", false, false}, Case{"answer write\n", false, true}}) {
        SCOPED_TRACE(c.answerLine);
        const std::string file = folder.path().toStdString() + "/dm_typed.mni";
        // The file is removed before each case, so its existence reflects that run alone.
        QFile::remove(QString::fromStdString(file));
        const ScriptRun run = runScript(fill + c.answerLine + "click cmdexit\nshow txtMapName\n");
        EXPECT_EQ(run.status, 0) << run.errors;
        // The closing question is the first thing printed.
        EXPECT_EQ(run.out.rfind(question, 0), 0u) << run.out;
        EXPECT_EQ(run.out.find("txtMapName = ") != std::string::npos, c.stays) << run.out;
        EXPECT_EQ(QFile::exists(QString::fromStdString(file)), c.written) << run.out;
    }
}

// Make File over a file the script's form never saw prints the question; "answer yes" replaces.
TEST(ScriptQuestion, ReplacingAnUnknownFileIsAsked) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString file = folder.filePath(QStringLiteral("dm_typed.mni"));
    // First without an answer, which declines the replacement, then with "answer yes".
    for (const bool yes : {false, true}) {
        {
            QFile existing(file);
            ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
            existing.write("// another map's file\r\n");
        }
        const ScriptRun run = runScript(
            "type txtMapName dm_typed\ntype txtLongName Typed\ntype txtfilename dm_typed.tga\n"
            "type txtfolderpath " +
            folder.path().toStdString() + "/\n" + (yes ? "answer yes\n" : "") +
            "click cmdmakefile\n");
        // The question names the file and the folder, the folder with its trailing slash as typed.
        EXPECT_EQ(run.out.rfind("question \"Make MNI File\" \"dm_typed.mni already exists in " +
                                    folder.path().toStdString() + "/. Replace it?\"\n",
                                0),
                  0u)
            << run.out;
        EXPECT_EQ(run.out.find("File Created!") != std::string::npos, yes) << run.out;
        QFile written(file);
        ASSERT_TRUE(written.open(QIODevice::ReadOnly));
        // A declined replacement keeps the other map's text; a replacement starts with the form's
        // own header.
        EXPECT_EQ(written.readAll().startsWith("// another map's file"), !yes);
    }
}

}  // namespace
}  // namespace plinthor
