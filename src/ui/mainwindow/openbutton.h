#pragma once

#include <QString>
#include <QStringList>
#include <QToolButton>

#include <functional>
#include <string>

namespace plinthor {

// The files the open control offers below its arrow, and how to open one of them.
struct RecentFiles {
    // The files, most recent first; asked again each time the menu opens, so a file gone since
    // is no longer offered.
    std::function<QStringList()> list;
    // Opens one of them. While there is none, the files are listed but can not be picked.
    std::function<void(const std::string& path)> open;
};

// The open control: a click on the button is the control's own click; its arrow (or Alt+Down)
// drops down the recent files.
class OpenButton : public QToolButton {
    Q_OBJECT

  public:
    explicit OpenButton(QWidget* parent);

    // What the menu lists from now on.
    void offerRecentFiles(RecentFiles files);

    // Drops down the recent files, as the arrow does.
    void dropDown();

  protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

  private:
    // The menu is made when first wanted: the arrow looks the same without it, and the window
    // starts sooner.
    void makeMenu();
    void fillMenu();

    RecentFiles files_;
};

// The menu's text for the file at place index (0 for the most recent): an access key, then the
// path as the system writes it.
QString recentFileEntry(int index, const QString& path);

}  // namespace plinthor
