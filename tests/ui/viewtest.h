#pragma once

#include <QList>
#include <QString>
#include <QUrl>
#include <QWidget>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "formtest.h"
#include "ui/shell/shell.h"

namespace plinthor::testing {

// The program's windows, shown, over a form whose message boxes are recorded, whose exit is
// counted and whose file dialog is answered by mapFiles. Folders are the real ones unless a
// FolderSystem is given; the platform is a fixed one, which a test on the real folders sets to
// hostPlatform(). The pack window's jobs are the real ones unless others are given; the folders
// it would show in the file manager are noted in shownFolders instead.
class Windows {
  public:
    // realMessages: message boxes are QMessageBoxes, which the test answers with a ModalAnswerer.
    explicit Windows(FolderSystem* folders = nullptr, bool realMessages = false,
                     Platform platform = unixPlatform(), PackJobs* packJobs = nullptr);
    ~Windows();

    Shell& shell() { return *shell_; }
    FormState& form() { return shell_->form(); }

    // The widget of a control; fails the test (and returns null) when its window is closed.
    QWidget* widget(Ctl c);
    template <class W>
    W* as(Ctl c) {
        return qobject_cast<W*>(widget(c));
    }

    // What a user does, through real mouse and key events.
    void click(Ctl c);
    void typeInto(Ctl c, const QString& text);    // replaces the text
    void choose(Ctl c, const QString& entry);     // picks from the drop-down
    void doubleClickFolder(const QString& path);  // in the folder window's directory list
    void pressKey(Ctl c, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);

    // Runs queued events, such as the deferred deletion of a closed window.
    static void settle();

    RecordedMessages messages;
    AnsweringPicker picker;
    int exits = 0;
    AnsweredMapFiles mapFiles;
    std::vector<std::string> shownFolders;

  private:
    std::unique_ptr<Shell> shell_;
};

// A modal window (a message box, a file dialog, any dialog) runs its own event loop until a user
// answers it, and in a test no user comes. So while each test runs, every modal window that opens
// is handed at once to the test's ModalAnswerer, if it has one, which must close it; any other
// modal window fails the test, naming the window, and is closed, so the test goes on.
// Installed once for the whole run, before the tests start.
void watchForModalWindows();

// The modal windows a test expects: while it lives, each one that opens is handed to answer,
// which must close it (a window it leaves open fails the test and is closed). The latest
// ModalAnswerer made is the one that answers.
class ModalAnswerer {
  public:
    explicit ModalAnswerer(std::function<void(QWidget* modal)> answer);
    ~ModalAnswerer();
    ModalAnswerer(const ModalAnswerer&) = delete;
    ModalAnswerer& operator=(const ModalAnswerer&) = delete;

  private:
    std::function<void(QWidget*)> answer_;
};

// Fails the test for each modal window still open and closes it; the watch does this after each
// test, so a window opened without an event loop to notice it is not blamed on the next test.
void closeModalWindowsLeftOpen();

// What a screen reader or voice control does, through Qt's accessibility interfaces: the calls
// the desktop's accessibility bridge makes for its clients.
// Runs the widget's toggle action, or its press action and waits for the click it makes.
void pressThroughAccessibility(QWidget* widget);
// Replaces the text of a text field, or of a list's box, through its editable-text interface.
void setTextThroughAccessibility(QWidget* widget, const QString& text);

// A drag of the URLs entering the widget and, when the widget takes it, the drop there; then the
// events the drop queued run. Whether the drop was taken.
bool dropOn(QWidget* target, const QList<QUrl>& urls);
// The same with local files, by path.
bool dropFilesOn(QWidget* target, const std::vector<std::string>& paths);

// Lets events run until the condition holds, for what Qt does later (a folder listing, an
// animated click); false if it never does.
bool waitUntil(const std::function<bool()>& condition);

// Every difference between the widgets and the form state: text, value, selected entry, enabled
// flag and visibility of every control of every open window. Empty when the view is faithful.
std::vector<std::string> differences(Shell& shell);

// The names of the main window's controls whose widgets are disabled by the form.
std::vector<std::string> disabledControls(Shell& shell);

}  // namespace plinthor::testing
