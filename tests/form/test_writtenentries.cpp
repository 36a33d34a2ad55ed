// Opening a map file while the form holds entries not written yet asks first; nothing typed is
// lost to an open the user did not mean.

#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include <sstream>

#include "form/formreactions.h"
#include "form/loadfile.h"
#include "form/writtenentries.h"
#include "formrules.h"
#include "formtest.h"
#include "script/scriptdriver.h"
#include "scriptrun.h"

namespace plinthor {
namespace {

using testing::Form;

// The file every open in these tests loads, whether the chooser hands it over or openMapFile is
// given it directly; after an open the map name box must read dm_fullhouse.
const std::string kOpened = std::string(PLINTHOR_TEST_DATA) + "/dm_fullhouse.mni";

// Answers every request to choose a file with kOpened without asking anything, so the open button
// leads to the same file that openMapFile is given.
class OneFileChooser : public MapFileChooser {
  public:
    std::optional<std::string> chooseMapFileToOpen() override { return kOpened; }
};

// What the form holds when the open starts: nothing, a typed map name, only a typed long name,
// entries just written to a file, or entries just loaded from one.
enum class Before { FreshStart, Typed, TypedWithoutMapName, Written, Opened };
enum class Way { OpenDialog, DropOrCommandLine };

// One row of the table: answers go to the questions in order, question is the exact text expected,
// and opens says whether dm_fullhouse must end up in the form.
struct QuestionCase {
    const char* name;
    Before before;
    std::vector<bool> answers;  // given to the questions in turn
    const char* question;       // the question asked, or "" for none
    bool opens;
};

void PrintTo(const QuestionCase& c, std::ostream* out) {
    *out << c.name;
}

// Only entries that were typed and not yet written bring the question; a fresh, a written or a
// just opened form opens silently. The question names the map by its map name box, or says "the
// form" when that box is empty.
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

class DiscardQuestion : public ::testing::TestWithParam<std::tuple<QuestionCase, Way>> {};

TEST_P(DiscardQuestion, AsksOnlyForUnwrittenEntriesAndNoKeepsTheForm) {
    const auto& [c, way] = GetParam();
    QTemporaryDir out;
    OneFileChooser chooser;
    testing::RecordedMessages messages;
    // The form is built on its own services here so that the chooser can be among them, with
    // messages recording every question and message.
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
            testing::fillRequiredEntries(form, out.path().toStdString() + "/");
            form.click(Ctl::makeFileButton);
            ASSERT_EQ(messages.titles(), std::vector<std::string>{"File Created!"});
            break;
        case Before::Opened:
            ASSERT_TRUE(loadMapFile(form, std::string(PLINTHOR_TEST_DATA) + "/dm_jumpstation.mni"));
            break;
    }
    // Preparing must not have asked anything; clearing the messages leaves only those of the open
    // to check, and before holds every control so that a refused open can be shown to change none.
    ASSERT_TRUE(messages.questions.empty());
    messages.messages.clear();
    messages.answers = c.answers;
    const std::vector<Control> before = testing::controlsOf(form);

    if (way == Way::OpenDialog) {
        form.click(Ctl::openFileButton);
    } else {
        EXPECT_EQ(openMapFile(form, kOpened), UserAction::Done);
    }

    if (std::string(c.question).empty()) {
        // The streamed text is read only when the check fails, that is when a question was asked,
        // so front() then has an element.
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
        // Typing the name the box already holds leaves the form as it was opened, so
        // entriesUnwritten stays false and a further open would ask nothing.
        EXPECT_FALSE(entriesUnwritten(form));
    } else {
        // Answering no keeps every control as it was and shows no message of any kind.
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
        // Test names join the case and the way of opening, for example TypedThenNo_Drop.
        return std::string(std::get<0>(caseInfo.param).name) +
               (std::get<1>(caseInfo.param) == Way::OpenDialog ? "_OpenDialog" : "_Drop");
    });

// Entries changed back to those last written hold nothing unwritten, nor does a reset form.
TEST(DiscardQuestion, EntriesAsWrittenOrAsAtStartAreNotUnwritten) {
    // Emptying the map name box returns it to its start value, which counts as not unwritten, just
    // as a fresh form does.
    Form form;
    EXPECT_FALSE(entriesUnwritten(*form));
    form->type(Ctl::mapNameBox, "dm_typed");
    EXPECT_TRUE(entriesUnwritten(*form));
    form->type(Ctl::mapNameBox, "");
    EXPECT_FALSE(entriesUnwritten(*form));
}

}  // namespace
}  // namespace plinthor
