/*
 * Builds the program's windows over one FormState and keeps them in step with it. The Shell
 * constructor fills each missing service with one it owns, then creates the form and the main
 * window and makes showChanges the form's observer. On every change, showChanges first creates or
 * closes the side windows the form opened or closed, then refreshes each window that exists. Game
 * folder look-ups run on worker threads and post their answers back through the event loop.
 * startProgram and startShell fix the start-up order: settings are read, look-ups are held until
 * the first frame, the form is filled, and the window is shown.
 */
#include "ui/shell/shell.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QSessionManager>
#include <QTimer>
#include <QUrl>

#include <functional>

#include "app/nameapplication.h"
#include "form/commands.h"
#include "form/foldersystem.h"
#include "form/formreactions.h"
#include "form/loadfile.h"
#include "form/writtenentries.h"
#include "gamedata/gamefolderchecker.h"
#include "gamedata/gamefoldernames.h"
#include "gamedata/releasepackjobs.h"
#include "ui/kit/dialogfolderpicker.h"
#include "ui/kit/dialogmessages.h"
#include "ui/kit/mapfiledialog.h"
#include "ui/kit/screenroom.h"
#include "ui/kit/stylepictures.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/mainwindowview.h"
#include "ui/shell/afterfirstframe.h"
#include "ui/sidewindows/folderwindow.h"
#include "ui/sidewindows/previewwindow.h"

namespace plinthor {

Shell::Shell(FormServices services) : gameFolderListing_(std::make_shared<GameFolderListing>()) {
    if (services.messages == nullptr) {
        // Message boxes, the folder picker and the map file dialog all ask messageOwner when they
        // open, so they stand over whichever window is acting at that moment.
        ownMessages_ = std::make_unique<DialogMessages>([this] { return messageOwner(); });
        services.messages = ownMessages_.get();
    }
    if (services.folders == nullptr) {
        ownFolders_ = std::make_unique<SystemFolders>();
        services.folders = ownFolders_.get();
    }
    if (services.folderPicker == nullptr) {
        ownPicker_ = std::make_unique<DialogFolderPicker>([this] { return messageOwner(); });
        services.folderPicker = ownPicker_.get();
    }
    // Answers read off the interface thread come back to it through the event loop.
    const auto toInterfaceThread = [](std::function<void()> task) {
        // With no application object the task is dropped, not run on the calling thread.
        if (QCoreApplication* const application = QCoreApplication::instance()) {
            QMetaObject::invokeMethod(application, std::move(task), Qt::QueuedConnection);
        }
    };
    gameFolderNames_ =
        std::make_unique<GameFolderNameFinder>(toInterfaceThread, gameFolderListing_);
    if (services.gameFiles == nullptr) {
        ownGameFiles_ = std::make_unique<GameFolderChecker>(toInterfaceThread, gameFolderListing_);
        services.gameFiles = ownGameFiles_.get();
    }
    if (!services.viewMapshot) {
        services.viewMapshot = [this] { viewMapshot(); };
    }
    if (services.mapFiles == nullptr) {
        // form_ is created below; this lambda reads it only when the dialog opens, by which time
        // it exists.
        ownMapFiles_ =
            std::make_unique<MapFileDialog>([this] { return messageOwner(); },
                                            [this] { return form_->text(Ctl::outputFolderBox); });
        services.mapFiles = ownMapFiles_.get();
    }
    if (services.packJobs == nullptr) {
        ownPackJobs_ = std::make_unique<ReleasePackJobs>(toInterfaceThread, gameFolderListing_);
        services.packJobs = ownPackJobs_.get();
    }
    if (!services.showFolder) {
        services.showFolder = [](const std::string& folder) {
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder)));
        };
    }
    // Every service is set by now, so the form never holds a null service from the Shell's side.
    form_ = std::make_unique<FormState>(std::move(services), formReactions());
    main_ = std::make_unique<MainWindowView>(*form_,
                                             [this](QWidget* window) { actingWindow_ = window; });
    form_->setObserver([this](const ChangedControls& changed) { showChanges(changed); });
    // A look-up answers for the folder it was asked about; if the box has changed since then, the
    // answer is stale and is dropped rather than offered.
    gameFolderNames_->onAnswer([this](const GameFolderNames& names) {
        if (names.gameFolder == form_->text(Ctl::gameFolderBox)) {
            main_->offerCompletions(names);
        }
    });
    // holdingNames_ is still false here, so this first look-up starts at once.
    findGameFolderNames();
}

void Shell::findGameFolderNames() {
    // While held, the call is dropped rather than queued; the release after the first frame calls
    // this again with the box's text at that time.
    if (!holdingNames_) {
        gameFolderNames_->find(form_->text(Ctl::gameFolderBox));
    }
}

Shell::~Shell() {
    // Cleared first, so that no change or late answer reaches a Shell whose members are being
    // destroyed.
    form_->setObserver({});
    gameFolderNames_->onAnswer({});
    if (GameFileChecker* const gameFiles = form_->services().gameFiles) {
        gameFiles->onAnswer({});
    }
    // First, while the members its windows report to still exist; the side windows are its
    // children and go with it.
    main_.reset();
}

void Shell::lookUpMapshotsAfterFirstFrame() {
    holdingNames_ = true;
    // runAfterFirstFrame runs nothing if the window goes before it paints, so in that case the
    // hold is never released.
    runAfterFirstFrame(main_.get(), [this] {
        holdingNames_ = false;
        findGameFolderNames();
    });
    // An injected checker is not the Shell's to hold.
    if (ownGameFiles_ == nullptr) {
        return;
    }
    ownGameFiles_->holdLookUps();
    runAfterFirstFrame(main_.get(), [checker = ownGameFiles_.get()] { checker->releaseLookUps(); });
}

void Shell::show() {
    main_->show();
    centreOnScreen(main_.get());
}

QWidget* Shell::widget(Ctl c) const {
    // windowOf maps a control to the window that holds it. Each window control returns the window
    // itself, which is null while that window is closed. Any other control in a closed window also
    // gives null. Otherwise the window looks the control up.
    switch (windowOf(c)) {
        case Ctl::previewWindow:
            if (c == Ctl::previewWindow || preview_ == nullptr) {
                return preview_;
            }
            return preview_->widget(c);
        case Ctl::folderWindow:
            if (c == Ctl::folderWindow || folder_ == nullptr) {
                return folder_;
            }
            return folder_->widget(c);
        case Ctl::packWindow:
            if (c == Ctl::packWindow || pack_ == nullptr) {
                return pack_;
            }
            return pack_->widget(c);
        default:
            if (c == Ctl::mainWindow) {
                return main_.get();
            }
            return main_->widget(c);
    }
}

void Shell::rememberOpenFolder(std::function<QString()> last,
                               std::function<void(const QString& folder)> remember) {
    if (ownMapFiles_ != nullptr) {
        ownMapFiles_->rememberFolder(std::move(last), std::move(remember));
    }
}

QWidget* Shell::messageOwner() const {
    // actingWindow_ is set by each window just before it acts. Once that window is hidden or
    // deleted, the QPointer is null or the window is not visible, so the main window owns the
    // message instead.
    if (actingWindow_ != nullptr && actingWindow_->isVisible()) {
        return actingWindow_;
    }
    return main_.get();
}

void Shell::viewMapshot() {
    // Not modal, and one at a time: a second click brings the open viewer forward.
    if (mapshot_ == nullptr) {
        // WA_DeleteOnClose deletes the viewer when it closes, and the QPointer then reads null, so
        // the next call creates a new one.
        mapshot_ = new MapshotWindow(*form_, main_.get(), gameFolderListing_);
        mapshot_->setAttribute(Qt::WA_DeleteOnClose);
        fitToRoom(mapshot_, main_.get());
        mapshot_->show();
        // Beside the form, whose mapshot path it follows.
        placeBeside(mapshot_, main_.get());
    }
    // Runs for both a new and an existing viewer, so a viewer hidden behind other windows comes to
    // the front.
    mapshot_->show();
    mapshot_->raise();
    mapshot_->activateWindow();
}

namespace {

// Where a side window opens: over the main window, or beside it, when the user goes on working
// in the main window while it is open.
enum class Place { Over, Beside };

// Creates a side window when the form opens it, fitted to the screen and placed by the main
// window, and closes it when the form closes it. A window beside the main window is brought
// forward when the form opens it again.
template <typename Window>
void followWindow(FormState& form, Ctl window, const ChangedControls& changed,
                  QPointer<Window>& shown, const std::function<Window*()>& create,
                  const QWidget* main, Place place = Place::Over) {
    // Only changes to this window's own control matter; other changes leave it as it is.
    if (!changed.test(indexOf(window))) {
        return;
    }
    const bool open = form.windowOpen(window);
    if (open && shown == nullptr) {
        shown = create();
        fitToRoom(shown, main);
        shown->show();
        if (place == Place::Beside) {
            placeBeside(shown, main);
        } else {
            placeOver(shown, main);
        }
        shown->activateWindow();
    } else if (open && place == Place::Beside) {
        shown->raise();
        shown->activateWindow();
    } else if (!open && shown != nullptr) {
        // It may be the window whose button is being handled right now.
        shown->hide();
        // deleteLater rather than delete, and the QPointer is cleared at once, so a later check
        // here sees the window as gone.
        shown->deleteLater();
        shown = nullptr;
    }
}

}  // namespace

void Shell::showChanges(const ChangedControls& changed) {
    auto acting = [this](QWidget* window) { actingWindow_ = window; };
    // Windows are created or closed first, so that the refreshes below reach a window opened by
    // this very change. The create lambdas are called only within followWindow, so capturing by
    // reference is enough.
    followWindow<PreviewWindow>(
        *form_, Ctl::previewWindow, changed, preview_,
        [&] { return new PreviewWindow(*form_, acting, main_.get()); }, main_.get());
    followWindow<FolderWindow>(
        *form_, Ctl::folderWindow, changed, folder_,
        [&] { return new FolderWindow(*form_, acting, main_.get()); }, main_.get());
    followWindow<PackWindow>(
        *form_, Ctl::packWindow, changed, pack_,
        [&] { return new PackWindow(*form_, acting, main_.get()); }, main_.get(), Place::Beside);
    main_->refresh(changed);
    // A change to the game folder box starts a new name look-up; findGameFolderNames drops it
    // while names are held.
    if (changed.test(indexOf(Ctl::gameFolderBox))) {
        findGameFolderNames();
    }
    if (preview_ != nullptr) {
        preview_->refresh(changed);
    }
    if (folder_ != nullptr) {
        folder_->refresh(changed);
    }
    // The mapshot viewer is not opened by the form; it is only refreshed while the user has it
    // open.
    if (mapshot_ != nullptr) {
        mapshot_->refresh(changed);
    }
    if (pack_ != nullptr) {
        pack_->refresh(changed);
    }
    // The main window is hidden, not destroyed; the Shell's destructor destroys it.
    if (!form_->windowOpen(Ctl::mainWindow)) {
        main_->hide();
    }
}

std::unique_ptr<Shell> startShell(FormServices services, const SettingsStore& store) {
    auto settings = std::make_shared<SettingsSession>(store);
    // A settings problem is reported but does not stop start-up; the form then starts without the
    // stored settings.
    if (!settings->problem().empty()) {
        qWarning("The settings in %s are not used, nor written: %s",
                 qPrintable(settings->location()), settings->problem().c_str());
    }
    rememberThrough(settings, services);
    auto shell = std::make_unique<Shell>(std::move(services));
    // Held before startForm, so the game folder that the settings fill in is not read until the
    // main window has shown its first frame.
    shell->lookUpMapshotsAfterFirstFrame();
    settings->startForm(shell->form());
    RecentFiles recent;
    // The list is read from the settings each time it is asked for, so files opened later appear
    // in it. The lambdas share ownership of the session and keep it alive.
    recent.list = [settings] { return settings->recentFiles(); };
    FormState* form = &shell->form();
    recent.open = [form](const std::string& path) { openMapFile(*form, path); };
    shell->rememberOpenFolder(
        [settings] { return settings->openDialogFolder(); },
        [settings](const QString& folder) { settings->setOpenDialogFolder(folder); });
    shell->mainWindow()->offerRecentFiles(std::move(recent));
    return shell;
}

void askBeforeTheSessionEnds(FormState& form, QObject* context) {
#ifndef QT_NO_SESSIONMANAGER
    QObject::connect(qApp, &QGuiApplication::commitDataRequest, context,
                     [&form](QSessionManager& manager) {
                         // With nothing unwritten, the session ends without a question.
                         if (!entriesUnwritten(form)) {
                             return;
                         }
                         // Without leave to ask, the entries are kept by not ending.
                         if (!manager.allowsInteraction()) {
                             manager.cancel();
                             return;
                         }
                         // readyToClose asks the user as Exit does; release then hands interaction
                         // back before the answer cancels or allows the end.
                         const bool mayEnd = readyToClose(form);
                         manager.release();
                         if (!mayEnd) {
                             manager.cancel();
                         }
                     });
#else
    // Only marks the parameters as used when the session manager is not built in.
    static_cast<void>(form);
    static_cast<void>(context);
#endif
}

std::unique_ptr<Shell> startProgram(const StartOptions& options) {
    nameApplication();
    readStylePicturesAhead();
    FormServices services;
    // The Shell is built with the real services; only the exit path is given, because it must end
    // the event loop.
    services.exitProgram = [] { QApplication::quit(); };
    // Named first: the user's settings are kept under the application's names.
    auto shell = startShell(std::move(services), userSettingsStore());
    shell->show();
    askBeforeTheSessionEnds(shell->form(), shell->mainWindow());
    // Decoding the icon at every size costs the first frame milliseconds it does not need.
    runAfterFirstFrame(shell->mainWindow(), [] { setApplicationIcon(); });
    if (options.fileToOpen) {
        // Once the window is on screen, so that a message about the file stands over it.
        const std::string path = QDir::toNativeSeparators(*options.fileToOpen).toStdString();
        FormState* form = &shell->form();
        QTimer::singleShot(0, shell->mainWindow(), [form, path] { openMapFile(*form, path); });
    }
    return shell;
}

}  // namespace plinthor
