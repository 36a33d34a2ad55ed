// plinthor-shots FOLDER [GAME-FOLDER MAP]: opens Plinthor's windows on the current display, fills
// in the example map the way a user would, and saves a PNG picture of each window into FOLDER: the
// main window, View Code, the folder window, the mapshot viewer and the About box, with the whole
// screen (screen-*.png) where a window's place matters. Given a game data folder and a map it
// holds, the pack window too, once it has found what the map needs.

#include <QApplication>
#include <QDir>
#include <QLocale>
#include <QPalette>
#include <QPixmap>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>
#include <iostream>

#include "darkpalette.h"
#include "formtest.h"
#include "ui/kit/aboutbox.h"
#include "ui/kit/translation.h"
#include "ui/shell/shell.h"

namespace {

// Message boxes would wait for a click that never comes; they are printed instead.
class PrintedMessages : public plinthor::MessageBoxes {
  public:
    void show(plinthor::MessageIcon, const std::string& title, const std::string& text) override {
        std::cout << "message: " << title << ": " << text << '\n';
    }
    bool ask(const std::string& title, const std::string& text) override {
        std::cout << "question: " << title << ": " << text << '\n';
        return true;
    }
    plinthor::CloseChoice askBeforeClosing(const std::string& title,
                                           const std::string& text) override {
        std::cout << "question: " << title << ": " << text << '\n';
        return plinthor::CloseChoice::Discard;
    }
};

// Lets the windows paint before they are photographed.
void settle() {
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents(QEventLoop::AllEvents, 25);
    }
}

bool save(QWidget* window, const QDir& folder, const QString& name) {
    settle();
    const QString path = folder.filePath(name);
    if (!window->grab().save(path)) {
        std::cerr << "plinthor-shots: can not write " << path.toStdString() << '\n';
        return false;
    }
    std::cout << path.toStdString() << '\n';
    return true;
}

bool saveScreen(const QDir& folder, const QString& name) {
    settle();
    const QString path = folder.filePath(name);
    if (!QApplication::primaryScreen()->grabWindow(0).save(path)) {
        std::cerr << "plinthor-shots: can not write " << path.toStdString() << '\n';
        return false;
    }
    std::cout << path.toStdString() << '\n';
    return true;
}

// A modal box waits in its own event loop: it is pictured from inside that loop, then closed.
bool saveModal(const std::function<void()>& open, const QDir& folder, const QString& name) {
    bool ok = false;
    QTimer::singleShot(200, [&] {
        QWidget* box = QApplication::activeModalWidget();
        if (box == nullptr) {
            std::cerr << "plinthor-shots: no box opened for " << name.toStdString() << '\n';
            return;
        }
        ok = save(box, folder, name) && saveScreen(folder, QStringLiteral("screen-") + name);
        box->close();
    });
    open();
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    if (argc != 2 && argc != 4) {
        std::cerr << "usage: plinthor-shots FOLDER [GAME-FOLDER MAP]\n";
        return 2;
    }
    QDir folder(QString::fromLocal8Bit(argv[1]));
    if (!folder.mkpath(QStringLiteral("."))) {
        std::cerr << "plinthor-shots: can not make " << argv[1] << '\n';
        return 2;
    }
    QTemporaryDir output;
    QDir::setCurrent(output.path());
    // In the system's language, as the program shows itself: LANG=de_DE.UTF-8 pictures the
    // German windows.
    plinthor::installTranslations(QLocale::system());

    using plinthor::Ctl;
    PrintedMessages messages;
    plinthor::FormServices services;
    services.messages = &messages;
    plinthor::Shell shell(std::move(services));
    shell.show();
    plinthor::FormState& form = shell.form();
    bool ok = save(shell.mainWindow(), folder, QStringLiteral("main-window.png"));

    // The example map: Holomatch and Team Holomatch, Control Points, two bots.
    plinthor::testing::fillExampleMap(form, "/home/mapper/ef2/maps/");
    ok = save(shell.mainWindow(), folder, QStringLiteral("main-window-filled.png")) && ok;

    form.click(Ctl::viewCodeButton);
    if (shell.previewWindow() != nullptr) {
        ok = save(shell.previewWindow(), folder, QStringLiteral("preview.png")) && ok;
        ok = saveScreen(folder, QStringLiteral("screen-preview.png")) && ok;
        form.click(Ctl::previewReturnButton);
    }
    form.click(Ctl::viewMapshotButton);
    if (shell.mapshotWindow() != nullptr) {
        ok = save(shell.mapshotWindow(), folder, QStringLiteral("mapshot.png")) && ok;
        ok = saveScreen(folder, QStringLiteral("screen-mapshot.png")) && ok;
        shell.mapshotWindow()->close();
    }
    ok = saveModal([&] { plinthor::showAboutBox(shell.mainWindow()); }, folder,
                   QStringLiteral("about.png")) &&
         ok;
    form.click(Ctl::outputFolderBrowseButton);
    if (shell.folderWindow() != nullptr) {
        ok = save(shell.folderWindow(), folder, QStringLiteral("folder-window.png")) && ok;
        settle();
        const QString screen = folder.filePath(QStringLiteral("screen.png"));
        ok = QApplication::primaryScreen()->grabWindow(0).save(screen) && ok;
        std::cout << screen.toStdString() << '\n';
    }
    form.click(Ctl::folderCancelButton);

    if (argc == 4) {
        form.type(Ctl::gameFolderBox, argv[2]);
        form.type(Ctl::mapNameBox, argv[3]);
        form.type(Ctl::mapshotFileBox, std::string(argv[3]) + ".tga");
        // Offered once the folder's look-up has found the map; planned off the interface thread.
        for (int i = 0; i < 200 && !form.enabled(Ctl::packMapButton); ++i) {
            settle();
        }
        form.click(Ctl::packMapButton);
        for (int i = 0; i < 200 && form.packState().stage == plinthor::PackStage::Planning; ++i) {
            settle();
        }
        if (shell.packWindow() != nullptr) {
            ok = save(shell.packWindow(), folder, QStringLiteral("pack.png")) && ok;
            ok = saveScreen(folder, QStringLiteral("screen-pack.png")) && ok;
            form.click(Ctl::packCloseButton);
        } else {
            std::cerr << "plinthor-shots: the pack window did not open for " << argv[3] << '\n';
            ok = false;
        }
    }

    // The same window in a dark theme, with a warning and an error in its list of problems.
    QApplication::setPalette(plinthor::testing::darkPalette());
    PrintedMessages darkMessages;
    plinthor::FormServices darkServices;
    darkServices.messages = &darkMessages;
    plinthor::Shell darkDesktop(std::move(darkServices));
    darkDesktop.show();
    plinthor::FormState& darkForm = darkDesktop.form();
    plinthor::testing::fillExampleMap(darkForm, "/home/mapper/ef2/maps/");
    darkForm.type(plinthor::botTeamBox(2), "Green");
    darkForm.type(Ctl::mapshotFileBox, "");
    ok = save(darkDesktop.mainWindow(), folder, QStringLiteral("main-window-dark.png")) && ok;
    return ok ? 0 : 1;
}
