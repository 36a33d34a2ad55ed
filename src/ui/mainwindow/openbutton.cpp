/*
 * Makes the open control a tool button whose main part clicks as usual. Its arrow, Alt+Down or a
 * screen reader's show-menu action drops down a menu of recent files. The menu is made on the
 * first press or drop-down. It is refilled from files_.list every time it is about to show, and
 * each entry opens its path through the open function in files_ when the menu was filled. An
 * accessible interface of its own gives screen readers both the press and the show-menu actions,
 * and a name without access-key marks.
 */
#include "ui/mainwindow/openbutton.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace plinthor {

QString recentFileEntry(int index, const QString& path) {
    // 1 to 9, then 10 with the 0 as its key.
    QString numbered = QString::number(index + 1);
    // The mark goes before the number's last digit: index 0 gives "&1", and index 9 gives "1&0".
    numbered.insert(numbered.size() - 1, QLatin1Char('&'));
    QString shown = QDir::toNativeSeparators(path);
    // Doubled, so an ampersand in the path shows as itself rather than making an access key.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return numbered + QLatin1Char(' ') + shown;
}

namespace {

// Qt offers a screen reader only "show menu" on a tool button with an arrow, so the open control
// itself could not be pressed: this one offers both.
class OpenButtonAccessible : public QAccessibleWidget {
  public:
    explicit OpenButtonAccessible(OpenButton* button)
        : QAccessibleWidget(button, QAccessible::ButtonDropDown) {}

    QString text(QAccessible::Text kind) const override {
        // With no accessible name set, the name is the caption without its marks, so "&Open" is
        // read as "Open".
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
            return button()->text().remove(QLatin1Char('&'));
        }
        return QAccessibleWidget::text(kind);
    }

    QStringList actionNames() const override {
        // A disabled button offers no actions and ignores any it is asked to do.
        if (!widget()->isEnabled()) {
            return {};
        }
        return {pressAction(), showMenuAction()};
    }

    void doAction(const QString& action) override {
        if (!widget()->isEnabled()) {
            return;
        }
        if (action == pressAction()) {
            button()->animateClick();
        } else if (action == showMenuAction()) {
            button()->dropDown();
        }
    }

  private:
    OpenButton* button() const { return static_cast<OpenButton*>(widget()); }
};

// Qt asks the factory about every object; nullptr for anything but an OpenButton leaves those
// objects to Qt's own interfaces.
QAccessibleInterface* accessibleOpenButton(const QString&, QObject* object) {
    if (auto* button = qobject_cast<OpenButton*>(object)) {
        return new OpenButtonAccessible(button);
    }
    return nullptr;
}

}  // namespace

OpenButton::OpenButton(QWidget* parent) : QToolButton(parent) {
    // The function-local static runs the lambda once, so only the first button made installs the
    // factory.
    static const bool factoryInstalled = [] {
        QAccessible::installFactory(accessibleOpenButton);
        return true;
    }();
    (void)factoryInstalled;
    // MenuButtonPopup splits the button: its main part clicks, and its arrow shows the menu.
    setPopupMode(QToolButton::MenuButtonPopup);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached by Tab and by a click, as the push buttons around it.
    setFocusPolicy(Qt::StrongFocus);
}

void OpenButton::offerRecentFiles(RecentFiles files) {
    files_ = std::move(files);
}

void OpenButton::makeMenu() {
    if (menu() != nullptr) {
        return;
    }
    auto* recent = new QMenu(this);
    recent->setObjectName(QStringLiteral("cmdopenRecentFiles"));
    recent->setAccessibleName(tr("Recent files"));
    // The menu is refilled on every opening, so it lists what files_ gives at that moment.
    connect(recent, &QMenu::aboutToShow, this, &OpenButton::fillMenu);
    setMenu(recent);
}

void OpenButton::fillMenu() {
    QMenu* recent = menu();
    recent->clear();
    // Without a list function the menu opens with its single disabled "No recent files" entry.
    const QStringList paths = files_.list ? files_.list() : QStringList();
    if (paths.isEmpty()) {
        recent->addAction(tr("No recent files"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction* entry = recent->addAction(recentFileEntry(i, path));
        entry->setEnabled(static_cast<bool>(files_.open));
        // The open function is captured as it is now; a later offerRecentFiles reaches these
        // entries only when the menu is refilled.
        connect(entry, &QAction::triggered, this, [open = files_.open, path] {
            if (open) {
                open(path.toStdString());
            }
        });
    }
}

void OpenButton::dropDown() {
    makeMenu();
    showMenu();
}

void OpenButton::mousePressEvent(QMouseEvent* event) {
    // The menu is made before QToolButton handles the press, so a press on the arrow has a menu to
    // show.
    makeMenu();
    QToolButton::mousePressEvent(event);
}

void OpenButton::keyPressEvent(QKeyEvent* event) {
    // Alt+Down opens the drop-down of a list; the open control's menu answers the same key.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        dropDown();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace plinthor
