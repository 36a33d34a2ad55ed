// Types into the map name and the mapshot's file name of the shown main window while every look
// at the game data folder takes long: run by the typeIntoSlowGameFolder benchmark with
// bench/slowfolder.cpp preloaded on the folder given. For each box, one line: its name, then the
// median and the slowest keystroke in milliseconds (the interface thread's time from the key
// press until the events it caused have run); then how many slowed calls the interface thread
// made, and the moment (steady clock, ms) it starts to quit, with look-ups still blocked.

#include <dlfcn.h>

#include <QApplication>
#include <QLineEdit>
#include <QTest>

#include <chrono>
#include <cstdio>
#include <vector>

#include "benchsupport.h"
#include "form/formstate.h"
#include "gamedata/mapshotpicture.h"
#include "ui/shell/shell.h"

namespace {

using plinthor::bench::Clock;

void typeInto(QLineEdit* field, const char* boxName, const QString& text) {
    field->setFocus();
    std::vector<double> millis;
    for (const QChar typed : text) {
        const auto start = Clock::now();
        QTest::keyClick(field, typed.toLatin1());
        QApplication::processEvents();
        millis.push_back(plinthor::bench::millisBetween(start, Clock::now()));
    }
    std::printf("%s %.3f %.3f\n", boxName, plinthor::bench::median(millis),
                *std::max_element(millis.begin(), millis.end()));
}

}  // namespace

int main(int argc, char** argv) {
    plinthor::settleTimeZoneForArchives();
    QApplication application(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: plinthor_slowtyping GAME_FOLDER\n");
        return 2;
    }
    plinthor::bench::NoMessages messages;
    plinthor::FormServices services;
    services.messages = &messages;
    {
        plinthor::Shell shell(std::move(services));
        shell.show();
        QApplication::processEvents();
        plinthor::FormState& form = shell.form();
        form.setText(plinthor::Ctl::gameFolderBox, argv[1]);
        QApplication::processEvents();
        typeInto(qobject_cast<QLineEdit*>(shell.widget(plinthor::Ctl::mapNameBox)), "map_name",
                 QStringLiteral("dm_slowmap"));
        typeInto(qobject_cast<QLineEdit*>(shell.widget(plinthor::Ctl::mapshotFileBox)),
                 "mapshot_file", QStringLiteral("dm_slowmap.tga"));
        using Count = long (*)();
        const auto count =
            reinterpret_cast<Count>(dlsym(RTLD_DEFAULT, "plinthor_slow_calls_on_main_thread"));
        std::printf("main_thread_calls %ld\n", count != nullptr ? count() : -1L);
        std::printf(
            "quitting %.3f\n",
            std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count());
        std::fflush(stdout);
    }
    return 0;
}
