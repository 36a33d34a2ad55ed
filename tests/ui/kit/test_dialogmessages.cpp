// Real message boxes: their icon, buttons and the window they show over, and the answers they give.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

#include "form/foldersystem.h"
#include "form/formmapping.h"
#include "mapfile/maptext.h"
#include "ui/kit/dialogmessages.h"
#include "viewtest.h"
#include "windowhelpers.h"

namespace plinthor {
namespace {

// ---- Message boxes --------------------------------------------------------------------------

struct SeenBox {
    // The box's state is copied out while the box is shown, so the checks can run after the box
    // has been answered and closed.
    QMessageBox::Icon icon;
    QString title;
    QString text;
    // This is the button count from box->buttons().size(), narrowed to int. The tests expect 1 for
    // a plain message and 2 for a question.
    int buttons;
    // This pointer is only compared with the window the action came from. It is never used to
    // reach the parent.
    QWidget* over;
    bool modal;
};

// Answers each message box as it appears, after noting what it showed.
class BoxAnswerer {
  public:
    // There is one entry per box, in the order the boxes appeared, so seen[0] is the first box
    // shown.
    std::vector<SeenBox> seen;

  private:
    // As a member, its lifetime is exactly the BoxAnswerer's. Each modal widget it is handed
    // reaches this lambda.
    testing::ModalAnswerer answerer_{[this](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        // An ASSERT inside a lambda only returns from the lambda. Anything that is not a message
        // box is reported as a failure and is neither recorded nor answered.
        ASSERT_NE(box, nullptr) << "not a message box";
        // The box is recorded before the click, so the values describe the box as it was shown.
        seen.push_back({box->icon(), box->windowTitle(), box->text(),
                        static_cast<int>(box->buttons().size()), box->parentWidget(),
                        box->isModal()});
        // Clicking Ok closes the box, so the action that raised it can return and the next action
        // can run.
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    }};
};

// Four actions raise four boxes. In order, they are an Information box, error 103, the general
// creation error, and a last box raised over the folder window. Every box is checked for its icon,
// title or text, its parent, its button count and its modality.
TEST(MessageBoxes, AreModalBoxesWithOneOkButtonOverTheWindowActedIn) {
    QTemporaryDir folder;
    // The folder is created inside the temporary folder, so the double-click at the end lands on a
    // real folder.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("locked")));
    InFolder inside(folder.path());
    LockedFolders folders;
    Windows windows(&folders, true);
    // The answerer is created before the first action, so it is already in place for every box the
    // actions raise.
    BoxAnswerer answerer;

    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Long"));
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    windows.click(Ctl::makeFileButton);
    windows.click(Ctl::outputFolderBrowseButton);
    windows.doubleClickFolder(folder.filePath(QStringLiteral("locked")));

    QWidget* main = windows.shell().mainWindow();
    // This is fatal on purpose: with fewer than four boxes, the indexes below would read past the
    // vector.
    ASSERT_EQ(answerer.seen.size(), 4u);
    const SeenBox& info = answerer.seen[0];
    EXPECT_EQ(info.icon, QMessageBox::Information);
    EXPECT_EQ(info.title, QStringLiteral("Info!"));
    EXPECT_TRUE(info.text.startsWith(
        QStringLiteral("Please enter into the text box next to this one,\nthe folder path")));
    // Line breaks must reach the box as single newlines, with no carriage returns left in the
    // text.
    EXPECT_FALSE(info.text.contains(u'\r'));
    EXPECT_EQ(answerer.seen[1].title, QStringLiteral("Error:- 103"));
    EXPECT_EQ(answerer.seen[1].icon, QMessageBox::Critical);
    EXPECT_TRUE(answerer.seen[1].text.endsWith(
        QStringLiteral("location.\nPlease correct this and try again!")));
    EXPECT_EQ(answerer.seen[2].title, QStringLiteral("Error!"));
    EXPECT_EQ(answerer.seen[2].text,
              QStringLiteral("There was an error creating the file. File Creation Aborted!"));
    // The first three boxes come from main-window actions. Only the fourth belongs to the folder
    // window.
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(answerer.seen[i].over, main) << i;
    }
    EXPECT_EQ(answerer.seen[3].over, windows.shell().folderWindow());
    for (const SeenBox& box : answerer.seen) {
        EXPECT_EQ(box.buttons, 1);
        EXPECT_TRUE(box.modal);
    }
}

// A question offers Yes and No over the window acted in; Enter and Escape both keep No, so a
// stray key never throws away what the user typed.
TEST(MessageBoxes, AQuestionHasYesAndNoAndOnlyAClickOnYesSaysYes) {
    // Shown, so the questions have a real visible window to be parented to.
    QWidget owner;
    owner.show();
    // DialogMessages gets its parent through this callable. Here it always yields owner, which
    // each case then expects as the box's parent.
    DialogMessages messages([&owner] { return &owner; });
    struct Case {
        const char* name;
        // A plain function pointer works because none of the case lambdas capture anything.
        void (*answer)(QMessageBox* box);
        bool yes;
    };
    // There are two clicks and two keys. Only the click on Yes expects true.
    const Case cases[] = {
        {"Yes",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton); },
         true},
        {"No",
         [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton); },
         false},
        {"Enter", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Return); }, false},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The list is fresh for each case, so a box from one case cannot be counted in the next.
        std::vector<SeenBox> seen;
        bool defaultIsNo = false;
        // The answerer lives for one pass of the loop, so each callback is bound to that pass's
        // case.
        testing::ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "not a message box";
            seen.push_back({box->icon(), box->windowTitle(), box->text(),
                            static_cast<int>(box->buttons().size()), box->parentWidget(),
                            box->isModal()});
            // The default button is read before answering, while the box is still open. Enter
            // activates the default button, so the Enter case depends on this.
            defaultIsNo = box->defaultButton() == box->button(QMessageBox::No);
            c.answer(box);
        });
        EXPECT_EQ(messages.ask("Open MNI File",
                               "Replace the entries of dm_x, which are not written yet?"),
                  c.yes);
        ASSERT_EQ(seen.size(), 1u);
        EXPECT_EQ(seen[0].icon, QMessageBox::Question);
        EXPECT_EQ(seen[0].title, QStringLiteral("Open MNI File"));
        EXPECT_EQ(seen[0].text,
                  QStringLiteral("Replace the entries of dm_x, which are not written yet?"));
        // Exactly two buttons, Yes and No, with no Cancel.
        EXPECT_EQ(seen[0].buttons, 2);
        EXPECT_EQ(seen[0].over, &owner);
        EXPECT_TRUE(seen[0].modal);
        EXPECT_TRUE(defaultIsNo);
    }
}

// Before closing with entries not written: Write, Discard and Cancel over the window, Write the
// default and Escape cancelling.
TEST(MessageBoxes, TheCloseQuestionOffersWriteDiscardAndCancel) {
    QWidget owner;
    owner.show();
    DialogMessages messages([&owner] { return &owner; });
    struct Case {
        const char* name;
        void (*answer)(QMessageBox* box);
        CloseChoice choice;
    };
    const Case cases[] = {
        {"Write",
         [](QMessageBox* box) {
             // Write is the standard Save button under another caption. The sorted texts below
             // show "&Write" and no Save caption.
             QTest::mouseClick(box->button(QMessageBox::Save), Qt::LeftButton);
         },
         CloseChoice::Write},
        {"Discard",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Discard), Qt::LeftButton);
         },
         CloseChoice::Discard},
        {"Cancel",
         [](QMessageBox* box) {
             QTest::mouseClick(box->button(QMessageBox::Cancel), Qt::LeftButton);
         },
         CloseChoice::Cancel},
        {"Escape", [](QMessageBox* box) { QTest::keyClick(box, Qt::Key_Escape); },
         CloseChoice::Cancel},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The captions are collected here and then sorted, so the check does not depend on the
        // order the platform lays buttons out in.
        QStringList buttonTexts;
        bool defaultIsWrite = false;
        QWidget* over = nullptr;
        testing::ModalAnswerer answerer([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr) << "not a message box";
            for (QAbstractButton* button : box->buttons()) {
                buttonTexts.append(button->text());
            }
            // The default button is read before the click closes the box.
            defaultIsWrite = box->defaultButton() == box->button(QMessageBox::Save);
            over = box->parentWidget();
            EXPECT_EQ(box->text(),
                      QStringLiteral("Write the map information file before closing?"));
            c.answer(box);
        });
        EXPECT_EQ(messages.askBeforeClosing("Kestrune's Plinthor",
                                            "Write the map information file before closing?"),
                  c.choice);
        // A case-sensitive sort puts '&' before the letters. So "&Discard" and "&Write" come ahead
        // of "Cancel", which has no access-key marker.
        buttonTexts.sort();
        EXPECT_EQ(buttonTexts, QStringList({QStringLiteral("&Discard"), QStringLiteral("&Write"),
                                            QStringLiteral("Cancel")}));
        EXPECT_TRUE(defaultIsWrite);
        EXPECT_EQ(over, &owner);
    }
}

}  // namespace
}  // namespace plinthor
