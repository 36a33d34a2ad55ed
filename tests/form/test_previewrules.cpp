// The preview window: opening it from View Code, and the three ways back to the main window.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "form/previewrules.h"
#include "formtest.h"

namespace plinthor {
namespace {

using testing::Form;
using testing::readFile;

// The example map's entries are filled in but never written, so the output folder stays empty
// until a test writes the file.
class Preview : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(output_.isValid());
        // The trailing slash lets a file name be appended directly.
        folder_ = output_.path().toStdString() + "/";
        testing::fillExampleMap(*form_, folder_);
    }

    void openPreview() {
        ASSERT_EQ(form_->click(Ctl::viewCodeButton), UserAction::Done);
        ASSERT_TRUE(form_->windowOpen(Ctl::previewWindow));
    }

    // The path the label should show and that Write and Make MNI File should write.
    std::string filePath() const { return folder_ + "dm_jumpstation.mni"; }

    bool folderIsEmpty() const { return QDir(output_.path()).isEmpty(); }

    // Typing into the main window is accepted again, not only shown as enabled.
    void expectBackInTheMainWindow() {
        EXPECT_FALSE(form_->windowOpen(Ctl::previewWindow));
        EXPECT_TRUE(form_->enabled(Ctl::mainWindow));
        EXPECT_EQ(form_->type(Ctl::longNameBox, "Still Editable"), UserAction::Done);
    }

    QTemporaryDir output_;
    std::string folder_;
    Form form_;
};

// The file's text with one of the two empty lines after the header left out.
std::string withoutSecondEmptyLine(const std::string& file) {
    // The header's line end plus two empty lines make three line ends before LevelProperties.
    const std::string twoEmptyLines = "\r\n\r\n\r\nLevelProperties";
    const auto at = file.find(twoEmptyLines);
    if (at == std::string::npos) {
        // Without that run the test fails, and the file comes back whole so the comparison shows
        // the difference.
        ADD_FAILURE() << "no two empty lines before LevelProperties in:\n" << file;
        return file;
    }
    std::string preview = file;
    // Erasing the two bytes of one line end leaves exactly one empty line.
    preview.erase(at, 2);
    return preview;
}

TEST_F(Preview, OpensOverADisabledMainWindowShowingTheFileTextAndPath) {
    openPreview();
    EXPECT_FALSE(form_->enabled(Ctl::mainWindow));
    EXPECT_TRUE(form_.messages.messages.empty());
    // Opening the preview writes nothing.
    EXPECT_TRUE(folderIsEmpty());
    EXPECT_EQ(form_->text(Ctl::previewPathLabel), filePath());

    // The written file is the reference; the preview lacks exactly one empty line.
    form_->click(Ctl::previewReturnButton);
    form_->click(Ctl::makeFileButton);
    const std::string file = readFile(filePath());
    ASSERT_FALSE(file.empty());
    form_->click(Ctl::viewCodeButton);
    const std::string& text = form_->text(Ctl::previewTextBox);
    EXPECT_EQ(text, withoutSecondEmptyLine(file));
    // The preview lacks exactly the two bytes of one line end.
    EXPECT_EQ(text.size() + 2, file.size());
    // The text ends in `}` followed by one line end, with nothing after it.
    EXPECT_EQ(text.rfind("}\r\n"), text.size() - 3);
}

TEST_F(Preview, MainWindowRefusesTheUserWhileThePreviewIsOpen) {
    openPreview();
    EXPECT_EQ(form_->type(Ctl::mapNameBox, "dm_other"), UserAction::Disabled);
    EXPECT_EQ(form_->click(botCheckBox(3)), UserAction::Disabled);
    EXPECT_EQ(form_->click(Ctl::makeFileButton), UserAction::Disabled);
    EXPECT_EQ(form_->click(Ctl::viewCodeButton), UserAction::Disabled);
    EXPECT_EQ(form_->closeWindow(Ctl::mainWindow), UserAction::Disabled);
    // The preview's text is read-only: the box refuses typing rather than being disabled.
    EXPECT_EQ(form_->type(Ctl::previewTextBox, "edited"), UserAction::ReadOnly);
    EXPECT_EQ(form_->text(Ctl::mapNameBox), "dm_jumpstation");
    // A close refused on the main window does not exit.
    EXPECT_EQ(form_.exits, 0);
}

TEST_F(Preview, ReopeningShowsTheSameText) {
    openPreview();
    const std::string first = form_->text(Ctl::previewTextBox);
    form_->click(Ctl::previewReturnButton);
    openPreview();
    EXPECT_EQ(form_->text(Ctl::previewTextBox), first);
    // Building the text again in an open preview replaces it, too.
    previewText(*form_);
    EXPECT_EQ(form_->text(Ctl::previewTextBox), first);
}

TEST_F(Preview, ReturnAndCloseGoBackWithoutWriting) {
    struct Way {
        const char* name;
        // A plain function pointer works because the lambdas below capture nothing.
        UserAction (*leave)(FormState&);
    };
    const Way ways[] = {
        {"Return", [](FormState& f) { return f.click(Ctl::previewReturnButton); }},
        {"title bar close", [](FormState& f) { return f.closeWindow(Ctl::previewWindow); }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        openPreview();
        ASSERT_EQ(way.leave(*form_), UserAction::Done);
        expectBackInTheMainWindow();
        EXPECT_TRUE(folderIsEmpty());
        EXPECT_TRUE(form_.messages.messages.empty());
        EXPECT_EQ(form_.exits, 0);
    }
}

TEST_F(Preview, WriteWritesWhatMakeMniFileWritesAndGoesBack) {
    form_->click(Ctl::makeFileButton);
    const std::string made = readFile(filePath());
    ASSERT_FALSE(made.empty());
    // Removing the file makes the preview's Write the only thing that can create it again.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(filePath())));
    form_.messages.messages.clear();

    openPreview();
    ASSERT_EQ(form_->click(Ctl::previewWriteButton), UserAction::Done);
    EXPECT_EQ(readFile(filePath()), made);
    EXPECT_EQ(form_.messages.titles(), std::vector<std::string>{"File Created!"});
    expectBackInTheMainWindow();
}

TEST_F(Preview, PathLabelFollowsAFolderSetWhileThePreviewIsOpen) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const std::string otherFolder = other.path().toStdString() + "/";
    openPreview();
    // As the folder window does, which stays usable beside the preview.
    form_->setText(Ctl::outputFolderBox, otherFolder);
    EXPECT_EQ(form_->text(Ctl::previewPathLabel), otherFolder + "dm_jumpstation.mni");

    form_->click(Ctl::previewWriteButton);
    EXPECT_FALSE(readFile(otherFolder + "dm_jumpstation.mni").empty());
    // The file went to the new folder only.
    EXPECT_TRUE(folderIsEmpty());
}

}  // namespace
}  // namespace plinthor
