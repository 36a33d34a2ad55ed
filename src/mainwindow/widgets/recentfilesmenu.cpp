#include "mainwindow/widgets/recentfilesmenu.h"

#include <QAction>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>

#include <memory>

namespace plinthor {

namespace {

const char* const kMenuName = "cmdopenRecentFiles";

// Alt+Down opens the drop-down of a list; the open control's menu answers the same key.
class MenuKey : public QObject {
  public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            if (key->key() == Qt::Key_Down && key->modifiers() == Qt::AltModifier) {
                static_cast<QToolButton*>(watched)->showMenu();
                return true;
            }
        }
        return false;
    }
};

void fillMenu(QMenu* menu, const RecentFiles& files) {
    menu->clear();
    const QStringList paths = files.list ? files.list() : QStringList();
    if (paths.isEmpty()) {
        menu->addAction(QStringLiteral("No recent files"))->setEnabled(false);
        return;
    }
    for (int i = 0; i < paths.size(); ++i) {
        const QString path = paths.at(i);
        QAction* entry = menu->addAction(recentFileEntry(i, path));
        entry->setData(path);
        entry->setEnabled(static_cast<bool>(files.open));
        QObject::connect(entry, &QAction::triggered, menu, [open = files.open, path] {
            if (open) {
                open(path.toStdString());
            }
        });
    }
}

}  // namespace

QString recentFileEntry(int index, const QString& path) {
    // 1 to 9, then 10 with the 0 as its key.
    QString numbered = QString::number(index + 1);
    numbered.insert(numbered.size() - 1, QLatin1Char('&'));
    QString shown = QDir::toNativeSeparators(path);
    shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
    return numbered + QLatin1Char(' ') + shown;
}

QToolButton* makeOpenButton(QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setPopupMode(QToolButton::MenuButtonPopup);
    button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Reached by Tab and by a click, as the push buttons around it.
    button->setFocusPolicy(Qt::StrongFocus);
    auto* menu = new QMenu(button);
    menu->setObjectName(QString::fromLatin1(kMenuName));
    menu->setAccessibleName(QStringLiteral("Recent files"));
    fillMenu(menu, {});
    button->setMenu(menu);
    button->installEventFilter(new MenuKey(button));
    return button;
}

void offerRecentFiles(QToolButton* button, RecentFiles files) {
    QMenu* menu = button->menu();
    // A second call replaces what the first one offered.
    QObject::disconnect(menu, &QMenu::aboutToShow, nullptr, nullptr);
    fillMenu(menu, files);
    QObject::connect(menu, &QMenu::aboutToShow, menu,
                     [menu, files = std::move(files)] { fillMenu(menu, files); });
}

}  // namespace plinthor
