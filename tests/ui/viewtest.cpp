/*
 * Provides the helpers that UI tests use to drive the program and check it. watchForModalWindows
 * appends a gtest listener. For each test that listener installs an application-wide event filter,
 * and each modal window's Show event queues a check. The check hands the window to the newest
 * ModalAnswerer or fails the test and closes it, and at each test's end any modal window still
 * open is failed and closed. Windows builds a Shell over recorded services and drives it with real
 * mouse and key events; other functions act through accessibility interfaces or synthetic
 * drag-and-drop events. differences compares each control of every open window with the form
 * state.
 */
#include "viewtest.h"

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QDropEvent>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "form/packrules.h"
#include "ui/kit/widgetbinding.h"

namespace plinthor::testing {

namespace {

// The answers of the living ModalAnswerers, the latest last.
std::vector<const std::function<void(QWidget*)>*> modalAnswers;

// isWindow excludes child widgets, so only a top-level modal window that is currently shown
// counts.
bool isOpenModalWindow(const QWidget* widget) {
    return widget->isWindow() && widget->isModal() && widget->isVisible();
}

// The window's class and title, and a message box's text, for the failure that names it.
std::string describeWindow(const QWidget* window) {
    // Builds the text that failures quote and that the first test matches. For example, it gives
    // QMessageBox "Still Here" saying "Nobody presses OK.".
    std::string text = std::string(window->metaObject()->className()) + " \"" +
                       window->windowTitle().toStdString() + "\"";
    if (const auto* box = qobject_cast<const QMessageBox*>(window)) {
        text += " saying \"" + box->text().toStdString() + "\"";
    }
    return text;
}

// As Escape or the title bar's close would, so that the code that opened it goes on.
void closeModalWindow(QWidget* window) {
    // reject() ends a dialog's exec() loop with Rejected, so the code that opened it continues.
    // Any other window is asked to close, and it is hidden if it refuses the close event.
    if (auto* dialog = qobject_cast<QDialog*>(window)) {
        dialog->reject();
    } else if (!window->close()) {
        window->hide();
    }
}

// Hands a modal window that has just opened to the test's answer, or fails the test and closes it.
void answerOrClose(const QPointer<QWidget>& window) {
    // The check runs later than the Show event. By then the window may be destroyed, which leaves
    // the QPointer null, or already hidden again; in either case nothing is reported.
    if (window.isNull() || !isOpenModalWindow(window)) {
        return;
    }
    // The description is taken before the answer runs, because the answer may close or delete the
    // window.
    const std::string seen = describeWindow(window);
    if (modalAnswers.empty()) {
        ADD_FAILURE() << "A modal window the test did not expect opened: " << seen
                      << "; it has been closed";
        closeModalWindow(window);
        return;
    }
    (*modalAnswers.back())(window);
    // The window is checked again through the QPointer, because the answer may have deleted it.
    if (!window.isNull() && isOpenModalWindow(window)) {
        ADD_FAILURE() << "The test's answer left the modal window " << seen
                      << " open; it has been closed";
        closeModalWindow(window);
    }
}

// Notices each modal window as it shows, and looks at it once the events after the show run:
// inside the window's own event loop when it is run with exec().
class ModalWindowFilter : public QObject {
  public:
    // Always returns false so the Show event still reaches the window. The filter only observes
    // events and never consumes them.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() && widget->isModal()) {
                // The check is queued so that it runs after the show has finished: inside the
                // dialog's own loop when exec() was used, or at the next event processing
                // otherwise. Because the call's context is the filter, a check still pending when
                // the filter is deleted is discarded.
                QMetaObject::invokeMethod(
                    this, [window = QPointer<QWidget>(widget)] { answerOrClose(window); },
                    Qt::QueuedConnection);
            }
        }
        return false;
    }
};

// Watches while each test runs, so each failure is the running test's own.
class ModalWatch : public ::testing::EmptyTestEventListener {
  public:
    // A fresh filter for each test, installed on the application object so it sees the events of
    // every object.
    void OnTestStart(const ::testing::TestInfo&) override {
        filter_ = std::make_unique<ModalWindowFilter>();
        QCoreApplication::instance()->installEventFilter(filter_.get());
    }
    // Windows left open are reported while the test is still the running one. Deleting the filter
    // then removes it from the application and drops any checks it still has queued.
    void OnTestEnd(const ::testing::TestInfo&) override {
        closeModalWindowsLeftOpen();
        filter_.reset();
    }

  private:
    std::unique_ptr<ModalWindowFilter> filter_;
};

}  // namespace

// gtest takes ownership of the appended listener, so it is never deleted here.
void watchForModalWindows() {
    ::testing::UnitTest::GetInstance()->listeners().Append(new ModalWatch);
}

// Registers the address of its own answer_. Copying is deleted, so that address stays valid for
// the answerer's whole life.
ModalAnswerer::ModalAnswerer(std::function<void(QWidget*)> answer) : answer_(std::move(answer)) {
    modalAnswers.push_back(&answer_);
}

ModalAnswerer::~ModalAnswerer() {
    // Removes the answerer by its address, so answerers may be destroyed in any order.
    modalAnswers.erase(std::find(modalAnswers.begin(), modalAnswers.end(), &answer_));
}

void closeModalWindowsLeftOpen() {
    // The windows are held as QPointers first, because closing one window may delete it or others
    // before the loop reaches them.
    std::vector<QPointer<QWidget>> windows;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        windows.emplace_back(window);
    }
    for (const QPointer<QWidget>& window : windows) {
        if (!window.isNull() && isOpenModalWindow(window)) {
            ADD_FAILURE() << "The modal window " << describeWindow(window)
                          << " was still open when the test ended; it has been closed";
            closeModalWindow(window);
        }
    }
}

Windows::Windows(FolderSystem* folders, bool realMessages, Platform platform, PackJobs* packJobs) {
    FormServices services;
    services.packJobs = packJobs;
    // These lambdas capture this, so the services must not outlive the Windows. The destructor
    // therefore destroys shell_ first.
    services.showFolder = [this](const std::string& folder) { shownFolders.push_back(folder); };
    // With realMessages the messages service is left null. The header ties that case to real
    // QMessageBoxes, which a ModalAnswerer must answer.
    services.messages = realMessages ? nullptr : &messages;
    services.folders = folders;
    services.folderPicker = &picker;
    services.platform = std::move(platform);
    services.exitProgram = [this] { ++exits; };
    services.mapFiles = &mapFiles;
    shell_ = std::make_unique<Shell>(std::move(services));
    shell_->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(shell_->mainWindow()));
}

Windows::~Windows() {
    // Destroys the shell, then settles, so windows it deleted with deleteLater are actually
    // destroyed before the next test.
    shell_.reset();
    settle();
}

void Windows::settle() {
    // processEvents alone does not run DeferredDelete events, so pending deletions are sent
    // explicitly first.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

QWidget* Windows::widget(Ctl c) {
    QWidget* found = shell_->widget(c);
    // Null here means the control's window is closed. The caller still receives the null.
    EXPECT_NE(found, nullptr) << controlName(c) << " has no widget";
    return found;
}

void Windows::click(Ctl c) {
    QWidget* target = widget(c);
    if (target == nullptr) {
        return;
    }
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, target->rect().center());
}

void Windows::typeInto(Ctl c, const QString& text) {
    QWidget* target = widget(c);
    // For a combo box the text goes to its line edit. A combo box that is not editable has no line
    // edit, so the assertion fails for it.
    auto* list = qobject_cast<QComboBox*>(target);
    QLineEdit* edit = list != nullptr ? list->lineEdit() : qobject_cast<QLineEdit*>(target);
    ASSERT_NE(edit, nullptr) << controlName(c) << " takes no typing";
    edit->setFocus();
    // Ctrl+A selects the whole text, so the typed text replaces it. For empty text, Backspace
    // deletes the selection instead.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(edit, Qt::Key_Backspace);
    } else {
        QTest::keyClicks(edit, text);
    }
}

void Windows::choose(Ctl c, const QString& entry) {
    auto* list = qobject_cast<QComboBox*>(widget(c));
    ASSERT_NE(list, nullptr) << controlName(c) << " is not a list";
    // findText returns -1 when there is no exact match, which fails the next assertion.
    const int index = list->findText(entry, Qt::MatchExactly);
    ASSERT_GE(index, 0) << "no entry " << entry.toStdString() << " in " << controlName(c);
    // Opens the real popup and clicks the item in it, so the combo box's own selection handling
    // runs as it does for a user.
    list->showPopup();
    QAbstractItemView* view = list->view();
    ASSERT_TRUE(view->isVisible()) << "the list of " << controlName(c) << " did not open";
    const QModelIndex item = view->model()->index(index, list->modelColumn());
    view->scrollTo(item);
    const QPoint at = view->visualRect(item).center();
    QTest::mouseMove(view->viewport(), at);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    EXPECT_FALSE(view->isVisible()) << "the list of " << controlName(c) << " stayed open";
}

void Windows::doubleClickFolder(const QString& path) {
    auto* tree = as<QTreeView>(Ctl::folderDirectoryList);
    ASSERT_NE(tree, nullptr);
    auto* model = qobject_cast<QFileSystemModel*>(tree->model());
    ASSERT_NE(model, nullptr);
    QModelIndex item;
    // QFileSystemModel loads directories in the background, so index(path) stays invalid until the
    // listing arrives. The row also needs a non-empty rect after scrolling before it can be
    // clicked.
    const bool listed = waitUntil([&] {
        item = model->index(path);
        if (!item.isValid()) {
            return false;
        }
        tree->scrollTo(item);
        return !tree->visualRect(item).isEmpty();
    });
    ASSERT_TRUE(listed) << path.toStdString() << " is not listed";
    // Through the window, so Qt sees press, release, press, release and makes the double click.
    QWidget* window = tree->window();
    // The point is mapped from the viewport into the window, because the double click is sent to
    // the window's handle.
    const QPoint at = tree->viewport()->mapTo(window, tree->visualRect(item).center());
    QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
}

void Windows::pressKey(Ctl c, int key, Qt::KeyboardModifiers modifiers) {
    QWidget* target = widget(c);
    if (target == nullptr) {
        return;
    }
    // Access keys work in the active window only, as for a user.
    QWidget* window = target->window();
    if (QApplication::activeWindow() != window) {
        window->activateWindow();
        // Activation is handled asynchronously by the window system, so the code waits for it.
        EXPECT_TRUE(waitUntil([window] { return QApplication::activeWindow() == window; }));
    }
    target->setFocus();
    QTest::keyClick(target, static_cast<Qt::Key>(key), modifiers);
}

void pressThroughAccessibility(QWidget* widget) {
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    ASSERT_NE(accessible, nullptr);
    QAccessibleActionInterface* actions = accessible->actionInterface();
    ASSERT_NE(actions, nullptr) << widget->objectName().toStdString() << " has no actions";
    const QStringList names = actions->actionNames();
    // A toggle action is preferred when the widget offers one; otherwise the widget must offer
    // press.
    if (names.contains(QAccessibleActionInterface::toggleAction())) {
        actions->doAction(QAccessibleActionInterface::toggleAction());
        return;
    }
    ASSERT_TRUE(names.contains(QAccessibleActionInterface::pressAction()))
        << widget->objectName().toStdString() << " can not be pressed";
    auto* button = qobject_cast<QAbstractButton*>(widget);
    // Held as a QPointer because the click may delete the button, for example by closing its
    // window.
    QPointer<QAbstractButton> watched(button);
    actions->doAction(QAccessibleActionInterface::pressAction());
    // A press is an animated click: the button goes down and clicks a moment later.
    if (button != nullptr) {
        // Waits until the button is no longer down, which means the click has happened, or until
        // the button is gone.
        EXPECT_TRUE(waitUntil([&] { return watched.isNull() || !watched->isDown(); }));
    }
}

void setTextThroughAccessibility(QWidget* widget, const QString& text) {
    auto* list = qobject_cast<QComboBox*>(widget);
    QWidget* box = list != nullptr ? list->lineEdit() : widget;
    ASSERT_NE(box, nullptr);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(box);
    ASSERT_NE(accessible, nullptr);
    QAccessibleEditableTextInterface* editable = accessible->editableTextInterface();
    ASSERT_NE(editable, nullptr) << widget->objectName().toStdString() << " takes no text";
    // Replaces the whole text, from position 0 to the character count.
    editable->replaceText(0, accessible->textInterface()->characterCount(), text);
}

bool dropOn(QWidget* target, const QList<QUrl>& urls) {
    QMimeData data;
    data.setUrls(urls);
    const QPointF at = target->rect().center();
    // The events are delivered synchronously with sendEvent. The drop is sent only if the enter
    // event was accepted, as in a real drag.
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &enter);
    if (!enter.isAccepted()) {
        return false;
    }
    QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(target, &drop);
    Windows::settle();
    return drop.isAccepted();
}

bool dropFilesOn(QWidget* target, const std::vector<std::string>& paths) {
    QList<QUrl> urls;
    for (const std::string& path : paths) {
        urls << QUrl::fromLocalFile(QString::fromStdString(path));
    }
    return dropOn(target, urls);
}

bool waitUntil(const std::function<bool()>& condition) {
    // Tries up to 1000 rounds with a 5 ms wait each, about five seconds, then checks once more.
    // qWait processes events while it waits.
    for (int round = 0; round < 1000; ++round) {
        if (condition()) {
            return true;
        }
        QTest::qWait(5);
    }
    return condition();
}

namespace {

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

bool windowShown(Shell& shell, Ctl window) {
    switch (window) {
        case Ctl::previewWindow:
            return shell.previewWindow() != nullptr && shell.previewWindow()->isVisible();
        case Ctl::folderWindow:
            return shell.folderWindow() != nullptr && shell.folderWindow()->isVisible();
        case Ctl::packWindow:
            return shell.packWindow() != nullptr && shell.packWindow()->isVisible();
        // Every other window value falls to the main window.
        default:
            return shell.mainWindow()->isVisible();
    }
}

// The first cast that matches decides which properties are compared, so the order of the branches
// matters. A widget of any other kind adds nothing here.
void compareContent(Ctl c, const Control& ctl, QWidget* widget, std::vector<std::string>& out) {
    const std::string name(controlName(c));
    auto differ = [&](const std::string& what, const QString& shown, const QString& held) {
        if (shown != held) {
            out.push_back(name + " " + what + ": shows \"" + shown.toStdString() + "\", holds \"" +
                          held.toStdString() + "\"");
        }
    };
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        differ("text", list->currentText(), qt(ctl.text));
        // The indexes are compared as numbers, where -1 means no entry is selected.
        differ("entry", QString::number(list->currentIndex()), QString::number(ctl.selected));
        QStringList entries;
        for (int i = 0; i < list->count(); ++i) {
            entries << list->itemText(i);
        }
        QStringList held;
        for (const std::string& entry : ctl.entries) {
            held << qt(entry);
        }
        // Each list is joined into one string, so a mismatch anywhere produces a single line
        // showing both lists.
        differ("entries", entries.join(u'|'), held.join(u'|'));
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        // The widget may add an access key to the caption; the words stay the form's.
        differ("caption", captionWithoutMnemonic(button->text()), captionWithoutMnemonic(ctl.text));
        // A checkable button's state is compared as 1 or 0 against the control's value.
        if (button->isCheckable()) {
            differ("value", QString::number(button->isChecked() ? 1 : 0),
                   QString::number(ctl.value));
        }
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
        // A label with a buddy shows an access key, so both captions have their mnemonic removed
        // before comparing. A label without one is compared as it stands.
        if (label->buddy() != nullptr) {
            differ("caption", captionWithoutMnemonic(label->text()),
                   captionWithoutMnemonic(displayText(ctl.text)));
        } else {
            differ("caption", label->text(), displayText(ctl.text));
        }
    } else if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
        differ("text", edit->text(), qt(ctl.text));
    } else if (auto* text = qobject_cast<QPlainTextEdit*>(widget)) {
        differ("text", text->toPlainText(), displayText(ctl.text));
    } else if (auto* tree = qobject_cast<QTreeView*>(widget)) {
        auto* model = qobject_cast<QFileSystemModel*>(tree->model());
        // The shown folder is the path of the current index. It is empty when the model is not a
        // QFileSystemModel.
        const QString shown = model != nullptr ? model->filePath(tree->currentIndex()) : QString();
        differ("folder", QDir::toNativeSeparators(shown), qt(ctl.text));
    } else if (auto* progress = qobject_cast<QProgressBar*>(widget)) {
        // A maximum of 0 is the progress bar's busy state, and a negative value is the form's busy
        // state. So a value of -1 shown with maximum 0 compares equal, because both sides read
        // "busy".
        differ(
            "value",
            progress->maximum() == 0 ? QStringLiteral("busy") : QString::number(progress->value()),
            ctl.value < 0 ? QStringLiteral("busy") : QString::number(ctl.value));
    }
}

}  // namespace

std::vector<std::string> differences(Shell& shell) {
    std::vector<std::string> out;
    FormState& form = shell.form();
    for (Ctl window : {Ctl::mainWindow, Ctl::previewWindow, Ctl::folderWindow, Ctl::packWindow}) {
        // A window counts as shown when it exists and is visible. Its state must match the form's
        // open flag.
        if (windowShown(shell, window) != form.windowOpen(window)) {
            out.push_back(std::string(controlName(window)) + " open: shows " +
                          (windowShown(shell, window) ? "yes" : "no"));
        }
    }
    if (shell.mainWindow()->content()->isEnabled() != form.enabled(Ctl::mainWindow)) {
        out.emplace_back("frmmaketextfiles enabled flag differs");
    }
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        const Ctl window = windowOf(c);
        // Skips the windows themselves and every control of a closed window, whose widget is not
        // expected to exist.
        if (c == window || !form.windowOpen(window)) {
            continue;
        }
        QWidget* widget = shell.widget(c);
        const std::string name(controlName(c));
        if (widget == nullptr) {
            out.push_back(name + " has no widget");
            continue;
        }
        const Control& ctl = form.control(c);
        compareContent(c, ctl, widget, out);
        if (auto* table = qobject_cast<QTableView*>(widget)) {
            // The table's row count must equal the number of pack entries the form shows.
            const std::size_t held = shownPackEntries(form).size();
            if (static_cast<std::size_t>(table->model()->rowCount()) != held) {
                out.push_back(name + " rows: shows " + std::to_string(table->model()->rowCount()) +
                              ", holds " + std::to_string(held));
            }
        }
        // The form's own flag, not the one inherited from a disabled window.
        if (widget->testAttribute(Qt::WA_ForceDisabled) == ctl.enabled) {
            out.push_back(name + " enabled flag differs");
        }
        // isHidden reflects the widget's own hidden state, not a parent's, so it matches the
        // control's own visible flag.
        if (widget->isHidden() == ctl.visible) {
            out.push_back(name + " visibility differs");
        }
    }
    return out;
}

std::vector<std::string> disabledControls(Shell& shell) {
    std::vector<std::string> names;
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = shell.widget(c);
        // WA_ForceDisabled is set only on a widget disabled directly, not on one that is disabled
        // because its parent is.
        if (widget != nullptr && widget->testAttribute(Qt::WA_ForceDisabled)) {
            names.emplace_back(controlName(c));
        }
    }
    return names;
}

}  // namespace plinthor::testing
