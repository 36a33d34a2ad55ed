// plinthor-script [--settings FILE] [FILE]: replays user actions on the form, without windows.

#include <QCoreApplication>

#include <clocale>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>

#include "app/commandline.h"
#include "app/settings.h"
#include "form/foldersystem.h"
#include "gamedata/mapshotpicture.h"
#include "script/scriptdriver.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// The program reads and writes UTF-8. A console shows and takes it as such only while its code
// pages say so; it gets its own back as the program ends. Without a console (a pipe, a file)
// there is nothing to set.
class Utf8Console {
  public:
    Utf8Console() : input_(GetConsoleCP()), output_(GetConsoleOutputCP()) {
        if (input_ != 0) {
            SetConsoleCP(CP_UTF8);
        }
        if (output_ != 0) {
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~Utf8Console() {
        if (input_ != 0) {
            SetConsoleCP(input_);
        }
        if (output_ != 0) {
            SetConsoleOutputCP(output_);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

  private:
    UINT input_;
    UINT output_;
};

}  // namespace
#endif

int main(int argc, char** argv) {
#ifdef _WIN32
    const Utf8Console console;
#endif
    plinthor::settleTimeZoneForArchives();
    QCoreApplication app(argc, argv);
#ifdef LC_MESSAGES
    // Qt takes the C library's locale from the environment; the system's own error messages
    // (strerror, through Qt's errorString too) stay English, so a script prints the same on every
    // machine.
    std::setlocale(LC_MESSAGES, "C");
#endif
    const plinthor::CommandLine commandLine =
        plinthor::parseCommandLine(plinthor::kScriptCommandLine, QCoreApplication::arguments());
    if (commandLine.action != plinthor::CommandLineAction::Run) {
        return plinthor::finishCommandLine(commandLine, std::cout, std::cerr);
    }
    // Settings only when asked for, so that a script replays the same way on every machine.
    std::shared_ptr<plinthor::SettingsSession> settings;
    std::function<void(const std::string&)> mapFileUsed;
    if (commandLine.settingsFile) {
        settings = std::make_shared<plinthor::SettingsSession>(
            plinthor::iniSettingsStore(*commandLine.settingsFile));
        mapFileUsed = [settings](const std::string& path) { settings->noteMapFile(path); };
        if (!settings->problem().empty()) {
            std::cerr << "plinthor-script: the settings in "
                      << commandLine.settingsFile->toStdString()
                      << " are not used, nor written: " << settings->problem() << '\n';
        }
    }
    plinthor::SystemFolders folders;
    plinthor::ScriptDriver driver(std::cout, std::cerr, &folders, plinthor::Platform::current(),
                                  mapFileUsed);
    if (settings) {
        settings->startForm(driver.form());
    }
    int status = 0;
    if (commandLine.file) {
        std::ifstream file(std::filesystem::path(commandLine.file->toStdU16String()),
                           std::ios::binary);
        if (!file) {
            std::cerr << "plinthor-script: can not read " << commandLine.file->toStdString()
                      << '\n';
            return 2;
        }
        status = driver.run(file);
    } else {
        status = driver.run(std::cin);
    }
    // As the program saves them when it ends; a replay stopped by a line it could not understand
    // leaves them as they were, so that running the mended script starts the same way.
    if (settings && status == 0 && !settings->save() && !settings->leftAsFound()) {
        std::cerr << "plinthor-script: can not write the settings to "
                  << commandLine.settingsFile->toStdString() << ": " << settings->saveError()
                  << '\n';
    }
    return status;
}
