// The watch over modal windows: one a test did not expect fails it at once and is closed, so the
// test goes on instead of waiting for a user; one it expects is handed to its answer.

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "viewtest.h"

namespace plinthor::testing {
namespace {

// One Holomatch map with a modifier only Capture the Flag offers: opening it tells the user, in a
// message box, that the line is kept as it stands.
constexpr const char* kMapWithALeftOutLine =
    "LevelProperties\r\n"
    "{\r\n"
    "mapname \"dm_leftout\"\r\n"
    "gametype \"Holomatch\"\r\n"
    "modifier \"oneflag\"\r\n"
    "}\r\n";

// Returns false if any top-level widget is both modal and visible. The first test calls it after
// each case to show that the watch closed the window the case opened.
bool noModalWindowOpen() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isModal() && window->isVisible()) {
            return false;
        }
    }
    return true;
}

// One case of the first test. The test runs open inside EXPECT_NONFATAL_FAILURE, which passes only
// if exactly one nonfatal failure is reported and its message contains failure as a substring.
// That is why most of these strings stop partway through the text.
struct UnexpectedWindow {
    const char* name;
    std::function<void()> open;  // opens the window and returns once it is closed again
    const char* failure;         // what the failure says
};

TEST(ModalWindows, OneTheTestDidNotExpectFailsItNamingTheWindowAndIsClosed) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string file = dir.filePath(QStringLiteral("dm_leftout.mni")).toStdString();
    // The file is written in binary mode so the \r\n line ends reach the file unchanged.
    std::ofstream(file, std::ios::binary) << kMapWithALeftOutLine;

    const UnexpectedWindow cases[] = {
        {"the program's message box, from a file named on the command line",
         [&file] {
             StartOptions options;
             options.fileToOpen = QString::fromStdString(file);
             // Opening the file shows the program's message box. The watch fails the case and
             // closes the box, so startup goes on instead of blocking.
             const auto shell = startProgram(options);
             ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->mainWindow()));
             // The box comes after the form is filled, within the same call.
             EXPECT_TRUE(
                 waitUntil([&] { return shell->form().text(Ctl::mapNameBox) == "dm_leftout"; }));
         },
         "A modal window the test did not expect opened: QMessageBox \"File Opened\" "
         "saying \"The File "},
        {"the program's file dialog",
         [] {
             const auto shell = startProgram();
             ASSERT_TRUE(QTest::qWaitForWindowExposed(shell->mainWindow()));
             QWidget* open = shell->widget(Ctl::openFileButton);
             // The click opens the file dialog. The watch rejects it, so the click returns with no
             // file chosen and the map name stays empty.
             QTest::mouseClick(open, Qt::LeftButton, Qt::NoModifier, open->rect().center());
             EXPECT_EQ(shell->form().text(Ctl::mapNameBox), "");
         },
         "A modal window the test did not expect opened: QFileDialog \"Open MNI File\""},
        {"a dialog opened without an event loop of its own, once events run",
         [] {
             QDialog dialog;
             dialog.setWindowTitle(QStringLiteral("Opened Aside"));
             // open() shows the dialog without blocking. The queued check therefore runs only when
             // settle processes events, and it closes the dialog there.
             dialog.open();
             Windows::settle();
             EXPECT_FALSE(dialog.isVisible());
         },
         "A modal window the test did not expect opened: QDialog \"Opened Aside\""},
        {"an answer that leaves the box open",
         [] {
             int asked = 0;
             // This answer only counts the windows it gets and never closes one. The watch reports
             // the box it left open and closes it, so exec() returns after the single call the
             // count expects.
             const ModalAnswerer answer([&asked](QWidget*) { ++asked; });
             QMessageBox box(QMessageBox::Information, QStringLiteral("Still Here"),
                             QStringLiteral("Nobody presses OK."));
             box.exec();
             EXPECT_EQ(asked, 1);
         },
         "The test's answer left the modal window QMessageBox \"Still Here\" saying \"Nobody "
         "presses OK.\" open"},
        {"a dialog still open when the test ends",
         [] {
             QDialog dialog;
             dialog.setWindowTitle(QStringLiteral("Never Noticed"));
             dialog.open();
             // No events run between open() and this call, so the queued check has not run yet and
             // this call reports the dialog. By the time the queued check runs, the dialog is
             // destroyed, its QPointer is null, and nothing more is reported.
             closeModalWindowsLeftOpen();
             EXPECT_FALSE(dialog.isVisible());
         },
         "The modal window QDialog \"Never Noticed\" was still open when the test ended"},
    };
    for (const UnexpectedWindow& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case must leave no modal window behind, or the following cases would run with it
        // still open.
        EXPECT_NONFATAL_FAILURE(c.open(), c.failure);
        EXPECT_TRUE(noModalWindowOpen());
    }
}

// Answerers nest: while the inner one lives it answers, and afterwards the outer one answers
// again. Here One gets Yes from the outer answerer, Two gets No from the inner one, and Three gets
// Yes from the outer one again.
TEST(ModalWindows, TheLatestAnswerOfTheTestAnswersEachExpectedOne) {
    std::vector<QString> outer, inner;
    const ModalAnswerer first([&outer](QWidget* modal) {
        outer.push_back(modal->windowTitle());
        // The cast assumes every modal window opened here is a QMessageBox, which holds because
        // ask opens only message boxes.
        auto* box = qobject_cast<QMessageBox*>(modal);
        QTest::mouseClick(box->button(QMessageBox::Yes), Qt::LeftButton);
    });
    auto ask = [](const QString& title) {
        QMessageBox box(QMessageBox::Question, title, QStringLiteral("Go on?"),
                        QMessageBox::Yes | QMessageBox::No);
        return box.exec();
    };
    EXPECT_EQ(ask(QStringLiteral("One")), QMessageBox::Yes);
    {
        const ModalAnswerer second([&inner](QWidget* modal) {
            inner.push_back(modal->windowTitle());
            auto* box = qobject_cast<QMessageBox*>(modal);
            QTest::mouseClick(box->button(QMessageBox::No), Qt::LeftButton);
        });
        EXPECT_EQ(ask(QStringLiteral("Two")), QMessageBox::No);
    }
    EXPECT_EQ(ask(QStringLiteral("Three")), QMessageBox::Yes);
    EXPECT_EQ(outer, (std::vector<QString>{QStringLiteral("One"), QStringLiteral("Three")}));
    EXPECT_EQ(inner, std::vector<QString>{QStringLiteral("Two")});
}

}  // namespace
}  // namespace plinthor::testing
