#pragma once

#include <QWidget>

#include <functional>
#include <optional>
#include <string>

#include "form/formstate.h"
#include "ui/kit/widgetbinding.h"
#include "ui/mainwindow/fieldnote.h"
#include "ui/mainwindow/openbutton.h"

class QScrollArea;

namespace plinthor {

class ProblemList;
struct GameFolderNames;

// The main window frmmaketextfiles: every control of the form, band by band.
class MainWindowView : public QWidget {
    Q_OBJECT

  public:
    MainWindowView(FormState& form, std::function<void(QWidget*)> beforeAction);

    void refresh(const ChangedControls& changed);

    QWidget* widget(Ctl c) const { return binding_.widget(c); }
    // Everything inside the frame; disabled while the preview is open.
    QWidget* content() const { return content_; }

    // What the open control's arrow offers: the recent files, and how to open one.
    void offerRecentFiles(RecentFiles files);

    // What the map name and the mapshot boxes complete from: the names found in the game data
    // folder; none without one.
    void offerCompletions(const GameFolderNames& names);

    // The list of the form's problems below it.
    ProblemList* problems() const { return problems_; }
    // Scrolls the form, where the screen is smaller than it.
    QScrollArea* formScroll() const { return scroll_; }

  protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // A new theme: headings and lines are taken anew against it.
    void changeEvent(QEvent* event) override;
    // A map information file dropped anywhere on the window is opened; a child widget that takes
    // drops of its own comes first.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

  private:
    // The form's page band by band from the top, then the list of problems below it.
    void build();
    void setTabOrder();
    void showWindowState();
    // The title bar's mark of entries not written yet.
    void showWrittenState();
    // The drawn size where the screen has room for it; else as much as it has, the form scrolling.
    void fitToScreen();
    // Ctrl+O, Ctrl+S and Ctrl+Q run their commands; F1 shows the About box.
    void addShortcuts();
    std::optional<std::string> droppedMapFile(const QDropEvent& event) const;

    WidgetBinding binding_;
    QWidget* content_ = nullptr;
    FieldNote* mapNote_ = nullptr;
    RowNote* mapshotNote_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* page_ = nullptr;
    ProblemList* problems_ = nullptr;
    bool followsScreen_ = false;
};

}  // namespace plinthor
