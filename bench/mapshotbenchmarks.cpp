// The mapshot rows over the benchmark's own game data folder: typing the mapshot's file name,
// the first look-up of the folder, reading a large TGA and viewing it; and the map's note looked
// up in memory over a folder of its own.

#include <malloc.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "benchsupport.h"
#include "form/folderpicker.h"
#include "form/formreactions.h"
#include "form/formstate.h"
#include "gamedata/gamefolderchecker.h"
#include "gamedata/mapshotpicture.h"
#include "ui/shell/shell.h"
#include "ui/sidewindows/mapshotwindow.h"

namespace plinthor::bench {
namespace {

const std::string kFoundNote = std::string("Found in ") + kBenchMapshotArchive;

// Lets events run until the condition holds; false after a minute without.
bool runEventsUntil(const std::function<bool()>& condition) {
    const auto giveUp = Clock::now() + std::chrono::minutes(1);
    while (!condition()) {
        if (Clock::now() > giveUp) {
            return false;
        }
        QApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    return true;
}

// One character typed into the mapshot's file name of the shown main window, after the first
// look has read every archive: the interface thread's time from the key press until the events
// it caused, the repaint among them, have run. The name is typed whole, then cleared (untimed),
// again and again; every keystroke looks the changed path up.
void typeMapshotName(benchmark::State& state) {
    std::string problem;
    const QString* const game = benchGameFolder(&problem);
    if (game == nullptr) {
        state.SkipWithError(problem.c_str());
        return;
    }
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    Shell shell(std::move(services));
    shell.show();
    QApplication::processEvents();
    FormState& form = shell.form();
    form.setText(Ctl::gameFolderBox, game->toStdString());
    auto* field = qobject_cast<QLineEdit*>(shell.widget(Ctl::mapshotFileBox));
    field->setFocus();
    const QString name = QString::fromLatin1(kBenchMapshotFile);
    QTest::keyClicks(field, name);
    if (!runEventsUntil([&] { return form.text(Ctl::mapshotNote) != kLookingNote; }) ||
        form.text(Ctl::mapshotNote) != kFoundNote) {
        state.SkipWithError("the first look did not find the picture");
        return;
    }
    auto clear = [&] {
        QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field, Qt::Key_Backspace);
        QApplication::processEvents();
    };
    clear();
    Samples samples;
    qsizetype at = 0;
    long long lookingAgain = 0;
    for (auto _ : state) {
        if (at == name.size()) {
            clear();
            at = 0;
        }
        const char typed = name.at(at++).toLatin1();
        samples.time([&] {
            QTest::keyClick(field, typed);
            QApplication::processEvents();
        });
        if (form.text(Ctl::mapshotNote) == kLookingNote) {
            ++lookingAgain;
        }
    }
    if (form.text(Ctl::mapshotPathBox).find(form.text(Ctl::mapshotFileBox)) == std::string::npos) {
        state.SkipWithError("the typing did not reach the mapshot's path");
        return;
    }
    samples.report(state);
    state.counters["looked_again"] = static_cast<double>(lookingAgain);
}
BENCHMARK(typeMapshotName)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The note's first look-up of the whole folder, as at the first keystroke after the program
// starts: from the request, on the interface thread, until the answer has been delivered there
// through its event loop. Each round with archive directories of its own, none read yet.
void firstLookUp(benchmark::State& state) {
    std::string problem;
    const QString* const game = benchGameFolder(&problem);
    if (game == nullptr) {
        state.SkipWithError(problem.c_str());
        return;
    }
    std::vector<double> answered, asked;
    for (auto _ : state) {
        QEventLoop loop;
        GameFolderChecker checker(
            [waiting = QPointer<QEventLoop>(&loop)](std::function<void()> task) {
                QMetaObject::invokeMethod(
                    qApp,
                    [waiting, task = std::move(task)] {
                        task();
                        if (waiting != nullptr) {
                            waiting->quit();
                        }
                    },
                    Qt::QueuedConnection);
            });
        NoMessages messages;
        FormServices services;
        services.messages = &messages;
        services.gameFiles = &checker;
        FormState form(std::move(services), formReactions());
        form.setText(Ctl::gameFolderBox, game->toStdString());
        const auto start = Clock::now();
        form.type(Ctl::mapshotFileBox, kBenchMapshotFile);
        asked.push_back(millisBetween(start, Clock::now()));
        if (form.text(Ctl::mapshotNote) == kLookingNote) {
            QTimer::singleShot(std::chrono::minutes(1), &loop, &QEventLoop::quit);
            loop.exec();
        }
        answered.push_back(millisBetween(start, Clock::now()));
        checker.onAnswer({});
        if (form.text(Ctl::mapshotNote) != kFoundNote) {
            state.SkipWithError("the look-up did not find the picture in the last archive");
            return;
        }
    }
    state.counters["median_answered_ms"] = median(answered);
    state.counters["max_answered_ms"] = *std::max_element(answered.begin(), answered.end());
    state.counters["median_asked_ms"] = median(asked);
}
BENCHMARK(firstLookUp)->Iterations(5)->Unit(benchmark::kMillisecond);

// What the interface thread does at each keystroke of the map name once the worker has read the
// game data folder: the map's note looked up in memory among the same 50 archives of 200 entries,
// with 2000 loose maps in maps/. The name is typed letter by letter and found nowhere, so every
// archive is looked in. The mapshot's note, with 200 pictures in mapshots/, costs the same for a
// keystroke of its file name and is checked to answer from memory too. Median time per keystroke.
void lookUpMapNoteInMemory(benchmark::State& state) {
    constexpr int kArchives = 50, kEntries = 200, kLooseMaps = 2000, kLoosePictures = 200;
    QTemporaryDir game;
    const QByteArray filler(512, 'x');
    for (int a = 0; a < kArchives; ++a) {
        std::vector<std::pair<std::string, QByteArray>> entries;
        for (int e = 0; e < kEntries; ++e) {
            entries.emplace_back(
                "textures/pack" + std::to_string(a) + "/wall" + std::to_string(e) + ".tga", filler);
        }
        const QString name = QStringLiteral("pak%1.pk3").arg(a, 2, 10, QLatin1Char('0'));
        if (!writeArchive(game.filePath(name), entries)) {
            state.SkipWithError("the archives could not be made");
            return;
        }
    }
    const auto writeLoose = [&](const QString& folder, const QString& suffix, int count) {
        if (!QDir(game.path()).mkpath(folder)) {
            return false;
        }
        for (int i = 0; i < count; ++i) {
            QFile file(game.filePath(folder + QStringLiteral("/dm_map%1").arg(i) + suffix));
            if (!file.open(QIODevice::WriteOnly)) {
                return false;
            }
        }
        return true;
    };
    if (!writeLoose(QStringLiteral("maps"), QStringLiteral(".bsp"), kLooseMaps) ||
        !writeLoose(QStringLiteral("mapshots"), QStringLiteral(".tga"), kLoosePictures)) {
        state.SkipWithError("the loose files could not be made");
        return;
    }
    const std::string folder = game.path().toStdString();
    GameFolderChecker checker;
    checker.note(GameFile::Map, folder, "dm_none");
    checker.note(GameFile::Mapshot, folder, "mapshots/dm_none.tga");
    checker.finishLookups();
    const std::string typed = "dm_jumpstation";
    std::size_t letters = 0;
    Samples samples;
    for (auto _ : state) {
        const std::string name = typed.substr(0, 1 + letters++ % typed.size());
        GameFileNote mapNote;
        samples.time([&] { mapNote = checker.note(GameFile::Map, folder, name); });
        const GameFileNote mapshotNote =
            checker.note(GameFile::Mapshot, folder, "mapshots/" + name + ".tga");
        if (mapNote.state != GameFileState::Missing ||
            mapshotNote.state != GameFileState::Missing) {
            state.SkipWithError("a note was not answered from memory");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK(lookUpMapNoteInMemory)->Unit(benchmark::kMicrosecond);

// Reading a 2048x2048 32-bit TGA as the viewer's worker does (readMapshot): loose, uncompressed
// or run-length encoded, or uncompressed and deflated in an archive.
enum class TgaKind { Loose, LooseRunLength, Archived };

void readLargeTga(benchmark::State& state, TgaKind kind) {
    QTemporaryDir game;
    const QByteArray picture = tgaPicture(2048, 2048, kind == TgaKind::LooseRunLength);
    const bool written =
        kind == TgaKind::Archived
            ? writeArchive(game.filePath(QStringLiteral("pak0.pk3")),
                           {{std::string("mapshots/") + kBenchMapshotFile, picture}})
            : QDir(game.path()).mkpath(QStringLiteral("mapshots")) && [&] {
                  QFile file(game.filePath(QStringLiteral("mapshots/")) +
                             QString::fromLatin1(kBenchMapshotFile));
                  return file.open(QIODevice::WriteOnly) && file.write(picture) == picture.size();
              }();
    if (!written) {
        state.SkipWithError("the picture could not be written");
        return;
    }
    const MapshotSearch search =
        findMapshot(game.path().toStdString(), std::string("mapshots/") + kBenchMapshotFile);
    Samples samples;
    for (auto _ : state) {
        MapshotPicture read;
        // Untimed: what earlier reads freed goes back to the system, so each read faults in
        // fresh memory as a user's first look at a picture does, not the warm pages of a loop.
        malloc_trim(0);
        samples.time([&] { read = readMapshot(search); });
        if (read.outcome != MapshotOutcome::Found || read.width() != 2048 ||
            read.height() != 2048) {
            state.SkipWithError("the picture could not be read");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK_CAPTURE(readLargeTga, loose, TgaKind::Loose)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLargeTga, runLength, TgaKind::LooseRunLength)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(readLargeTga, archived, TgaKind::Archived)->Unit(benchmark::kMillisecond);

// The viewer showing a 2048x2048 TGA out of an archive, with a timer asking the event loop for a
// turn every 5 ms: the longest wait between two turns, from opening the viewer until the
// picture is shown, is the longest the window could keep a user's input waiting.
void viewMapshotLargeTga(benchmark::State& state) {
    QTemporaryDir game;
    if (!writeArchive(game.filePath(QStringLiteral("pak0.pk3")),
                      {{"mapshots/dm_jumpstation.tga", tgaPicture(2048, 2048)}})) {
        state.SkipWithError("the archive could not be made");
        return;
    }
    NoMessages messages;
    GameFolderChecker checker;
    FormServices services;
    services.messages = &messages;
    services.gameFiles = &checker;
    FormState form(std::move(services), formReactions());
    form.type(Ctl::gameFolderBox, game.path().toStdString());
    form.type(Ctl::mapshotFileBox, "dm_jumpstation.tga");
    std::vector<double> stalls, shown;
    for (auto _ : state) {
        QEventLoop loop;
        std::unique_ptr<MapshotWindow> viewer;
        auto last = Clock::now();
        const auto opened = last;
        double longest = 0;
        auto turn = [&] {
            const auto now = Clock::now();
            longest = std::max(longest, millisBetween(last, now));
            last = now;
        };
        QTimer ping;
        ping.setTimerType(Qt::PreciseTimer);
        ping.setInterval(5);
        QObject::connect(&ping, &QTimer::timeout, turn);
        ping.start();
        // Opened from inside the loop, so building the window counts as a wait too.
        QTimer::singleShot(0, &loop, [&] {
            viewer = std::make_unique<MapshotWindow>(form, nullptr);
            viewer->setShownCallback([&] {
                turn();
                loop.quit();
            });
            viewer->show();
        });
        loop.exec();
        ping.stop();
        shown.push_back(millisBetween(opened, Clock::now()));
        stalls.push_back(longest);
        if (viewer->picture().outcome != MapshotOutcome::Found ||
            viewer->picture().width() != 2048) {
            state.SkipWithError("the picture could not be shown");
            return;
        }
    }
    state.counters["max_stall_ms"] = *std::max_element(stalls.begin(), stalls.end());
    state.counters["median_stall_ms"] = median(stalls);
    state.counters["median_shown_ms"] = median(shown);
}
BENCHMARK(viewMapshotLargeTga)->Iterations(5)->Unit(benchmark::kMillisecond);

#ifdef PLINTHOR_SLOWTYPING
// Typing into the map name and the mapshot's file name of the shown main window while every
// file-system call on the game data folder takes 500 ms: bench/slowfolder.cpp, preloaded into a
// process of its own (plinthor_slowtyping), delays them wherever they are made. Per box, the
// median and the slowest keystroke, from the key press until the events it caused have run; the
// slowed calls the interface thread made (none should); and how long the process took to end
// once it began to quit with look-ups still blocked.
void typeIntoSlowGameFolder(benchmark::State& state) {
    QTemporaryDir temp;
    const QString game = QDir(temp.path()).canonicalPath() + QStringLiteral("/base");
    if (!QDir().mkpath(game + QStringLiteral("/maps")) ||
        !QDir().mkpath(game + QStringLiteral("/mapshots")) ||
        !writeArchive(game + QStringLiteral("/pak0.pk3"),
                      {{"mapshots/dm_slowmap.tga", tgaPicture(4, 4)}})) {
        state.SkipWithError("the game data folder could not be made");
        return;
    }
    QFile map(game + QStringLiteral("/maps/dm_slowmap.bsp"));
    if (!map.open(QIODevice::WriteOnly) || map.write("IBSP") != 4) {
        state.SkipWithError("the map could not be written");
        return;
    }
    map.close();
    std::map<std::string, std::vector<double>> figures;
    double ended = 0;
    for (auto _ : state) {
        QProcess typing;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("LD_PRELOAD"), QStringLiteral(PLINTHOR_SLOWFOLDER_SHIM));
        environment.insert(QStringLiteral("PLINTHOR_SLOW_FOLDER"), game);
        environment.insert(QStringLiteral("PLINTHOR_SLOW_MS"), QStringLiteral("500"));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        typing.setProcessEnvironment(environment);
        typing.start(QStringLiteral(PLINTHOR_SLOWTYPING), {game});
        if (!typing.waitForFinished(120'000) || typing.exitCode() != 0) {
            state.SkipWithError("plinthor_slowtyping failed");
            return;
        }
        const double finished =
            std::chrono::duration<double, std::milli>(Clock::now().time_since_epoch()).count();
        std::istringstream lines(typing.readAllStandardOutput().toStdString());
        std::string name;
        while (lines >> name) {
            double value = 0;
            lines >> value;
            if (name == "quitting") {
                ended = finished - value;
            } else if (name == "main_thread_calls") {
                figures[name].push_back(value);
            } else {
                double slowest = 0;
                lines >> slowest;
                figures[name + "_median_ms"].push_back(value);
                figures[name + "_max_ms"].push_back(slowest);
            }
        }
    }
    for (const auto& [name, values] : figures) {
        state.counters[name] = *std::max_element(values.begin(), values.end());
    }
    state.counters["quit_ms"] = ended;
}
BENCHMARK(typeIntoSlowGameFolder)->Iterations(1)->Unit(benchmark::kMillisecond);
#endif

}  // namespace
}  // namespace plinthor::bench
