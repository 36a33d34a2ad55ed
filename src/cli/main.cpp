// plinthor-cli COMMAND ...: checks a map's files from the command line (cli/clicommands.h).

#include <QCoreApplication>

#include <clocale>
#include <iostream>

#include "app/commandline.h"
#include "cli/clicommands.h"
#include "gamedata/mapshotpicture.h"

#ifdef _WIN32
#include <windows.h>

namespace {

// The program writes UTF-8; a console shows it as such only while its output code page says so,
// and gets its own back as the program ends.
class Utf8Console {
  public:
    Utf8Console() : output_(GetConsoleOutputCP()) {
        if (output_ != 0) {
            SetConsoleOutputCP(CP_UTF8);
        }
    }
    ~Utf8Console() {
        if (output_ != 0) {
            SetConsoleOutputCP(output_);
        }
    }
    Utf8Console(const Utf8Console&) = delete;
    Utf8Console& operator=(const Utf8Console&) = delete;

  private:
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
    // The system's own error messages (strerror, through Qt's errorString too) stay English, as
    // everything the program prints.
    std::setlocale(LC_MESSAGES, "C");
#endif
    return plinthor::runCli(plinthor::argumentList(argc, argv), std::cout, std::cerr);
}
