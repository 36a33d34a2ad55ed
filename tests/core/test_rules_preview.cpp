// The preview window: opening it from View Code, and the three ways back to the main window.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <string>
#include <vector>

#include "formtest.h"
#include "sidewindows/previewrules.h"

namespace plinthor {
namespace {

using testing::Form;
using testing::readFile;

// Each test gets a fresh temporary output folder and the example map filled in to write there.
// output_ is declared before form_, so it is destroyed after the form.
class Preview : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(output_.isValid());
        // The trailing slash lets file names be appended straight onto folder_.
        folder_ = output_.path().toStdString() + "/";
        testing::fillExampleMap(*form_, folder_);
    }

    void openPreview() {
        ASSERT_EQ(form_->click(Ctl::cmdviewtext), UserAction::Done);
        ASSERT_TRUE(form_->windowOpen(Ctl::frmTextView));
    }

    // The expected output file: the output folder plus the example map's name with the .mni
    // extension.
    std::string filePath() const { return folder_ + "dm_jumpstation.mni"; }

    // Empty means no file was written into the output folder.
    bool folderIsEmpty() const { return QDir(output_.path()).isEmpty(); }

    // The preview is closed, the main window is enabled again, and typing into it is accepted.
    void expectBackInTheMainWindow() {
        EXPECT_FALSE(form_->windowOpen(Ctl::frmTextView));
        EXPECT_TRUE(form_->enabled(Ctl::frmmaketextfiles));
        EXPECT_EQ(form_->type(Ctl::txtLongName, "Still Editable"), UserAction::Done);
    }

    QTemporaryDir output_;
    std::string folder_;
    Form form_;
};

// The file's text with one of the two empty lines after the header left out.
std::string withoutSecondEmptyLine(const std::string& file) {
    // The end of the header line followed by two empty lines, which is three line breaks before
    // LevelProperties. Erasing two characters at that point drops one of them.
    const std::string twoEmptyLines = "\r\n\r\n\r\nLevelProperties";
    const auto at = file.find(twoEmptyLines);
    if (at == std::string::npos) {
        // A non-fatal failure, and the text is returned unchanged, so the caller's comparison
        // still runs and reports its own difference.
        ADD_FAILURE() << "no two empty lines before LevelProperties in:\n" << file;
        return file;
    }
    std::string preview = file;
    preview.erase(at, 2);
    return preview;
}

// Opening the preview disables the main window, shows no message, writes nothing and labels the
// target path. The file written afterwards is then compared with the preview, which must be
// exactly one line break (two bytes) shorter and end with "}\r\n".
TEST_F(Preview, OpensOverADisabledMainWindowShowingTheFileTextAndPath) {
    openPreview();
    EXPECT_FALSE(form_->enabled(Ctl::frmmaketextfiles));
    EXPECT_TRUE(form_.messages.messages.empty());
    EXPECT_TRUE(folderIsEmpty());
    EXPECT_EQ(form_->text(Ctl::lbloutput2), filePath());

    // The written file is the reference; the preview lacks exactly one empty line.
    form_->click(Ctl::cmdReturn);
    form_->click(Ctl::cmdmakefile);
    const std::string file = readFile(filePath());
    ASSERT_FALSE(file.empty());
    form_->click(Ctl::cmdviewtext);
    const std::string& text = form_->text(Ctl::txtoutput);
    EXPECT_EQ(text, withoutSecondEmptyLine(file));
    EXPECT_EQ(text.size() + 2, file.size());
    EXPECT_EQ(text.rfind("}\r\n"), text.size() - 3);
}

// While the preview is open, every main-window input is refused as Disabled, including closing the
// main window, so exits stays 0. The preview's output box is read-only, and the map name keeps its
// value.
TEST_F(Preview, MainWindowRefusesTheUserWhileThePreviewIsOpen) {
    openPreview();
    EXPECT_EQ(form_->type(Ctl::txtMapName, "dm_other"), UserAction::Disabled);
    EXPECT_EQ(form_->click(Ctl::chkbot3), UserAction::Disabled);
    EXPECT_EQ(form_->click(Ctl::cmdmakefile), UserAction::Disabled);
    EXPECT_EQ(form_->click(Ctl::cmdviewtext), UserAction::Disabled);
    EXPECT_EQ(form_->closeWindow(Ctl::frmmaketextfiles), UserAction::Disabled);
    EXPECT_EQ(form_->type(Ctl::txtoutput, "edited"), UserAction::ReadOnly);
    EXPECT_EQ(form_->text(Ctl::txtMapName), "dm_jumpstation");
    EXPECT_EQ(form_.exits, 0);
}

// Closing and reopening shows the same text. Calling outputtextfile directly while the preview is
// open rebuilds it to the same text as well.
TEST_F(Preview, ReopeningShowsTheSameText) {
    openPreview();
    const std::string first = form_->text(Ctl::txtoutput);
    form_->click(Ctl::cmdReturn);
    openPreview();
    EXPECT_EQ(form_->text(Ctl::txtoutput), first);
    // Building the text again in an open preview replaces it, too.
    outputtextfile(*form_);
    EXPECT_EQ(form_->text(Ctl::txtoutput), first);
}

// Both ways out share one form in turn, so the second way starts from the state the first left.
// Neither may write a file, show a message or exit.
TEST_F(Preview, ReturnAndCloseGoBackWithoutWriting) {
    struct Way {
        const char* name;
        UserAction (*leave)(FormState&);
    };
    const Way ways[] = {
        {"Return", [](FormState& f) { return f.click(Ctl::cmdReturn); }},
        {"title bar close", [](FormState& f) { return f.closeWindow(Ctl::frmTextView); }},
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

// The file from Make MNI File serves as the reference and is then deleted. Write in the preview
// must produce the same bytes, show exactly one "File Created!" message and return to the main
// window.
TEST_F(Preview, WriteWritesWhatMakeMniFileWritesAndGoesBack) {
    form_->click(Ctl::cmdmakefile);
    const std::string made = readFile(filePath());
    ASSERT_FALSE(made.empty());
    // Deleting the reference file makes sure the later read sees a file that Write itself created.
    ASSERT_TRUE(QFile::remove(QString::fromStdString(filePath())));
    form_.messages.messages.clear();

    openPreview();
    ASSERT_EQ(form_->click(Ctl::cmdWrite), UserAction::Done);
    EXPECT_EQ(readFile(filePath()), made);
    EXPECT_EQ(form_.messages.titles(), std::vector<std::string>{"File Created!"});
    expectBackInTheMainWindow();
}

// A folder set while the preview is open updates the path label at once. Write then goes to the
// new folder and leaves the original one empty.
TEST_F(Preview, PathLabelFollowsAFolderSetWhileThePreviewIsOpen) {
    QTemporaryDir other;
    ASSERT_TRUE(other.isValid());
    const std::string otherFolder = other.path().toStdString() + "/";
    openPreview();
    // As the folder window does, which stays usable beside the preview.
    form_->setText(Ctl::txtfolderpath, otherFolder);
    EXPECT_EQ(form_->text(Ctl::lbloutput2), otherFolder + "dm_jumpstation.mni");

    form_->click(Ctl::cmdWrite);
    EXPECT_FALSE(readFile(otherFolder + "dm_jumpstation.mni").empty());
    EXPECT_TRUE(folderIsEmpty());
}

}  // namespace
}  // namespace plinthor
