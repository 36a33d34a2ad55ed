#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

#include "app/settings.h"
#include "form/formstate.h"
#include "ui/mainwindow/mainwindowview.h"
#include "ui/sidewindows/folderwindow.h"
#include "ui/sidewindows/mapshotwindow.h"
#include "ui/sidewindows/packwindow.h"
#include "ui/sidewindows/previewwindow.h"

namespace plinthor {

class GameFolderChecker;
class GameFolderListing;
class GameFolderNameFinder;
class ReleasePackJobs;

class MapFileDialog;

// The program's windows over its one form state: creates the side windows when the form opens
// them, closes them when it closes them, and shows every change once it has finished.
class Shell {
  public:
    // Without services.messages, message boxes are real QMessageBoxes; without services.folders,
    // the folder window sees the real drives and folders; without services.folderPicker, the
    // gameFiles or viewMapshot, the real folder dialog, game data and mapshot viewer serve;
    // without services.mapFiles, "Open MNI File..." shows the real file dialog; without
    // services.packJobs the real packer plans and writes, and without services.showFolder the
    // desktop's file manager shows a packed file's folder.
    explicit Shell(FormServices services);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Shows the main window in the middle of the screen.
    void show();

    FormState& form() { return *form_; }
    MainWindowView* mainWindow() const { return main_.get(); }
    PreviewWindow* previewWindow() const { return preview_; }
    FolderWindow* folderWindow() const { return folder_; }
    MapshotWindow* mapshotWindow() const { return mapshot_; }
    PackWindow* packWindow() const { return pack_; }

    // The widget of a control, in whichever window holds it; null when that window is closed.
    QWidget* widget(Ctl c) const;

    // Looks for no mapshot and no map until the main window has shown its first frame, which
    // needs nothing of the game data folder: until then the notes say "Looking…" where the paths
    // alone do not tell. Only for the look-ups of the Shell's own.
    void lookUpMapshotsAfterFirstFrame();

    // Where "Open MNI File..." starts and what it tells of the folder a file was picked in; only
    // for the program's own file dialog.
    void rememberOpenFolder(std::function<QString()> last,
                            std::function<void(const QString& folder)> remember);

  private:
    void showChanges(const ChangedControls& changed);
    QWidget* messageOwner() const;
    void viewMapshot();
    // Looks for the maps and mapshots of the game data folder, for the boxes to complete from.
    void findGameFolderNames();

    std::unique_ptr<MessageBoxes> ownMessages_;
    std::unique_ptr<FolderSystem> ownFolders_;
    std::unique_ptr<FolderPicker> ownPicker_;
    // The game data folder as last read, shared by the notes and the viewer.
    std::shared_ptr<GameFolderListing> gameFolderListing_;
    std::unique_ptr<GameFolderChecker> ownGameFiles_;
    std::unique_ptr<GameFolderNameFinder> gameFolderNames_;
    // Until the main window's first frame, when the program starts so.
    bool holdingNames_ = false;
    std::unique_ptr<MapFileDialog> ownMapFiles_;
    // Goes after the form, whose rules its answers reach.
    std::unique_ptr<ReleasePackJobs> ownPackJobs_;
    std::unique_ptr<FormState> form_;
    std::unique_ptr<MainWindowView> main_;
    QPointer<PreviewWindow> preview_;
    QPointer<FolderWindow> folder_;
    QPointer<MapshotWindow> mapshot_;
    QPointer<PackWindow> pack_;
    QPointer<QWidget> actingWindow_;
};

// When the desktop session ends (a log-out, a shutdown) with entries not written yet, asks as
// the window's Exit does, and holds the session's end when the user cancels.
void askBeforeTheSessionEnds(FormState& form, QObject* context);

// What the command line asks of the program at start.
struct StartOptions {
    // The map information file named on the command line; opened once the main window shows.
    std::optional<QString> fileToOpen;
};

// What the program does at start, after creating its QApplication: names the application, reads
// ahead the pictures its style paints the first frame with, builds the windows with the real
// message boxes and folders over the user's settings, shows the main window and, once the event
// loop runs, opens the file given. Exit saves the settings and ends the application's event loop.
std::unique_ptr<Shell> startProgram(const StartOptions& options = {});

// startProgram's steps between naming the application and showing the window: the windows over a
// form that starts from the settings in store, offers the recent files at its open control, and
// saves the settings back into store before services.exitProgram runs. The game data folder the
// settings name is looked in once the main window has shown its first frame.
std::unique_ptr<Shell> startShell(FormServices services, const SettingsStore& store);

}  // namespace plinthor
