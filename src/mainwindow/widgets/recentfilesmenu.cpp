/*
 * Gives the open control a tool button whose arrow drops a menu of recent files, each numbered
 * with a keyboard mnemonic. The menu is made on the first mouse press or Alt+Down, and it is
 * refilled from the offered list each time it is about to show. Choosing an entry hands its path
 * to the offered open callback.
 */
#include "mainwindow/widgets/recentfilesmenu.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>

namespace plinthor {

QString recentFileEntry(int index, const QString& path) {
    // 1 to 9, then 10 with the 0 as its key.
    QString numbered = QString::number(index + 1);
    // The mnemonic goes before the last digit: index 0 gives "&1" and index 9 gives "1&0", so the
    // tenth entry's key is 0.
    numbered.insert(numbered.size() - 1, QLatin1Char('&'));
    QString shown = QDir::toNativeSeparators(path);
    // An ampersand in the path is doubled so it shows as itself rather than marking a mnemonic.
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return numbered + QLatin1Char(' ') + shown;
}

OpenButton::OpenButton(QWidget* parent) : QToolButton(parent) {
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
    recent->setAccessibleName(QStringLiteral("Recent files"));
    connect(recent, &QMenu::aboutToShow, this, &OpenButton::fillMenu);
    setMenu(recent);
}

void OpenButton::fillMenu() {
    QMenu* recent = menu();
    recent->clear();
    const QStringList paths = files_.list ? files_.list() : QStringList();
    if (paths.isEmpty()) {
        // An empty list still shows a menu, with one disabled entry.
        recent->addAction(QStringLiteral("No recent files"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction* entry = recent->addAction(recentFileEntry(i, path));
        // Without an open callback, the entries show but cannot be chosen.
        entry->setEnabled(static_cast<bool>(files_.open));
        connect(entry, &QAction::triggered, this, [open = files_.open, path] {
            if (open) {
                open(path.toStdString());
            }
        });
    }
}

void OpenButton::mousePressEvent(QMouseEvent* event) {
    makeMenu();
    QToolButton::mousePressEvent(event);
}

void OpenButton::keyPressEvent(QKeyEvent* event) {
    // Alt+Down opens the drop-down of a list; the open control's menu answers the same key.
    if (event->key() == Qt::Key_Down && event->modifiers() == Qt::AltModifier) {
        makeMenu();
        showMenu();
        return;
    }
    QToolButton::keyPressEvent(event);
}

}  // namespace plinthor
