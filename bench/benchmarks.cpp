// The speed goals: start-up against a bare Qt window, "Randomise Bots" through the real view,
// rendering, writing, reading and loading the file, finding and decoding the mapshot picture, and
// the notes on the game data folder looked up in memory.
// Prints one table with every figure beside its goal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/settings.h"
#include "app/widgets/desktop.h"
#include "mainwindow/formmapping.h"
#include "mainwindow/loadfile.h"
#include "mainwindow/widgets/mapshotwindow.h"
#include "mapfile/appidentity.h"
#include "mapfile/encoding.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "mapshot/gamefolderchecker.h"
#include "mapshot/mapshotpicture.h"
#include "samplemaps.h"
#include "sidewindows/formreactions.h"

extern char** environ;

namespace plinthor::bench {
namespace {

using Clock = std::chrono::steady_clock;

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// Times each call on its own, so the table can give medians rather than means.
class Samples {
  public:
    template <typename F>
    void time(F&& f) {
        const auto start = Clock::now();
        f();
        micros_.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    void report(benchmark::State& state) const {
        state.counters["median_us"] = median(micros_);
        state.counters["max_us"] = *std::max_element(micros_.begin(), micros_.end());
    }

  private:
    std::vector<double> micros_;
};

void renderFileText(benchmark::State& state) {
    const MapInfo info = testing::fullMap();
    Samples samples;
    for (auto _ : state) {
        samples.time([&] { benchmark::DoNotOptimize(renderMapText(info, TextLayout::File)); });
    }
    samples.report(state);
}
BENCHMARK(renderFileText)->Unit(benchmark::kMicrosecond);

void writeFile(benchmark::State& state) {
    const MapInfo info = testing::fullMap();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString();
    Samples samples;
    for (auto _ : state) {
        samples.time([&] {
            if (!writeMapFile(path, info).ok) {
                state.SkipWithError("the file could not be written");
            }
        });
    }
    samples.report(state);
}
BENCHMARK(writeFile)->Unit(benchmark::kMicrosecond);

// Reading that file's bytes back (Windows-1252, as written) into values with their lines.
void readFileText(benchmark::State& state) {
    const std::string bytes = *toWindows1252(renderMapText(testing::fullMap(), TextLayout::File));
    Samples samples;
    for (auto _ : state) {
        samples.time([&] {
            const ReadOutcome outcome = readMapText(bytes);
            if (!outcome.contents ||
                outcome.contents->bots.size() != static_cast<std::size_t>(kBotRows)) {
                state.SkipWithError("the file could not be read back");
            }
            benchmark::DoNotOptimize(outcome);
        });
    }
    samples.report(state);
}
BENCHMARK(readFileText)->Unit(benchmark::kMicrosecond);

// Reading the settings as the program does at start (SettingsSession: the file, then every path
// in it looked up): ten recent files, both folders and the ticked start box. Each round reads a
// copy of its own, because QSettings keeps the files it has parsed and the program reads its file
// once.
constexpr int kSettingsCopies = 200;

void loadSettings(benchmark::State& state) {
    QTemporaryDir folder;
    Settings settings;
    for (int i = 0; i < kRecentFileLimit; ++i) {
        const QString map = folder.filePath(QStringLiteral("map%1.mni").arg(i));
        QFile file(map);
        if (!file.open(QIODevice::WriteOnly)) {
            state.SkipWithError("the map files could not be made");
            return;
        }
        settings.recentFiles.append(map);
    }
    settings.lastOpenFolder = settings.startOutputFolder = settings.gameFolder = folder.path();
    settings.startInOutputFolder = true;
    QStringList copies;
    for (int i = 0; i < kSettingsCopies; ++i) {
        copies.append(folder.filePath(QStringLiteral("settings%1.ini").arg(i)));
        QSettings store(copies.back(), QSettings::IniFormat);
        if (!writeSettings(store, settings)) {
            state.SkipWithError("the settings could not be written");
            return;
        }
    }
    Samples samples;
    int round = 0;
    for (auto _ : state) {
        const QString& copy = copies.at(round++);
        samples.time([&] {
            const SettingsSession session(iniSettingsStore(copy));
            if (session.settings().recentFiles.size() != kRecentFileLimit) {
                state.SkipWithError("the settings could not be read back");
            }
        });
    }
    samples.report(state);
}
BENCHMARK(loadSettings)->Iterations(kSettingsCopies)->Unit(benchmark::kMicrosecond);

// An uncompressed 32-bit TGA of the given size, with the footer Qt's reader needs.
QByteArray tgaPicture(int width, int height) {
    QByteArray bytes(18, '\0');
    bytes[2] = 2;  // uncompressed true colour
    bytes[12] = static_cast<char>(width & 0xff);
    bytes[13] = static_cast<char>(width >> 8);
    bytes[14] = static_cast<char>(height & 0xff);
    bytes[15] = static_cast<char>(height >> 8);
    bytes[16] = 32;
    bytes[17] = 8;  // eight alpha bits, rows from the bottom
    bytes.reserve(bytes.size() + width * height * 4 + 26);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const char pixel[] = {static_cast<char>(x), static_cast<char>(y),
                                  static_cast<char>(x ^ y), static_cast<char>(255)};
            bytes.append(pixel, sizeof pixel);
        }
    }
    bytes.append(8, '\0');
    bytes.append("TRUEVISION-XFILE.");
    bytes.append('\0');
    return bytes;
}

// Writes a .pk3 archive through libzip; false when it could not.
bool writeArchive(const QString& path,
                  const std::vector<std::pair<std::string, QByteArray>>& entries) {
    int error = 0;
    zip_t* archive =
        zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (archive == nullptr) {
        return false;
    }
    for (const auto& [name, bytes] : entries) {
        zip_source_t* source = zip_source_buffer(archive, bytes.constData(),
                                                 static_cast<zip_uint64_t>(bytes.size()), 0);
        if (source == nullptr ||
            zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            zip_discard(archive);
            return false;
        }
    }
    return zip_close(archive) == 0;
}

// 50 archives of 200 entries each, made once outside the timing; the picture lies in the archive
// the game prefers least, so every archive's directory is read before it is found.
void findMapshotAmongArchives(benchmark::State& state) {
    constexpr int kArchives = 50, kEntries = 200;
    QTemporaryDir game;
    const QByteArray filler(512, 'x');
    for (int a = 0; a < kArchives; ++a) {
        std::vector<std::pair<std::string, QByteArray>> entries;
        for (int e = 0; e < kEntries; ++e) {
            entries.emplace_back(
                "textures/pack" + std::to_string(a) + "/wall" + std::to_string(e) + ".tga", filler);
        }
        if (a == 0) {
            entries.back() = {"mapshots/dm_jumpstation.tga", tgaPicture(256, 256)};
        }
        const QString name = QStringLiteral("pak%1.pk3").arg(a, 2, 10, QLatin1Char('0'));
        if (!writeArchive(game.filePath(name), entries)) {
            state.SkipWithError("the archives could not be made");
            return;
        }
    }
    const std::string folder = game.path().toStdString();
    const std::string expected = game.filePath(QStringLiteral("pak00.pk3")).toStdString();
    Samples samples;
    for (auto _ : state) {
        MapshotSearch search;
        samples.time([&] { search = findMapshot(folder, "mapshots/dm_jumpstation.tga"); });
        if (search.outcome != MapshotOutcome::Found || search.source.file != expected) {
            state.SkipWithError("the picture was not found in the last archive");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK(findMapshotAmongArchives)->Unit(benchmark::kMillisecond);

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
        std::string mapNote;
        samples.time([&] { mapNote = checker.note(GameFile::Map, folder, name); });
        const std::string mapshotNote =
            checker.note(GameFile::Mapshot, folder, "mapshots/" + name + ".tga");
        if (mapNote != "Not found" || mapshotNote != "Not found under the game data folder") {
            state.SkipWithError("a note was not answered from memory");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK(lookUpMapNoteInMemory)->Unit(benchmark::kMicrosecond);

// The slow half, meant for a worker thread: reading and inflating the entry, then decoding it.
void readMapshotLargeTga(benchmark::State& state) {
    QTemporaryDir game;
    if (!writeArchive(game.filePath(QStringLiteral("pak0.pk3")),
                      {{"mapshots/dm_jumpstation.tga", tgaPicture(2048, 2048)}})) {
        state.SkipWithError("the archive could not be made");
        return;
    }
    const MapshotSearch search =
        findMapshot(game.path().toStdString(), "mapshots/dm_jumpstation.tga");
    Samples samples;
    for (auto _ : state) {
        MapshotPicture picture;
        samples.time([&] { picture = readMapshot(search); });
        if (picture.outcome != MapshotOutcome::Found || picture.width() != 2048) {
            state.SkipWithError("the picture could not be read");
            return;
        }
    }
    samples.report(state);
}
BENCHMARK(readMapshotLargeTga)->Unit(benchmark::kMillisecond);

class NoMessages : public MessageBoxes {
  public:
    void show(MessageIcon, const std::string&, const std::string&) override { ++shown; }
    bool ask(const std::string&, const std::string&) override { return true; }
    int shown = 0;
};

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
    form.type(Ctl::txtgamefolder, game.path().toStdString());
    form.type(Ctl::txtfilename, "dm_jumpstation.tga");
    std::vector<double> stalls, shown;
    for (auto _ : state) {
        QEventLoop loop;
        std::unique_ptr<MapshotWindow> viewer;
        auto last = Clock::now();
        const auto opened = last;
        double longest = 0;
        auto turn = [&] {
            const auto now = Clock::now();
            longest =
                std::max(longest, std::chrono::duration<double, std::milli>(now - last).count());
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
        shown.push_back(std::chrono::duration<double, std::milli>(Clock::now() - opened).count());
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
// Opening that file into a form that already holds a map: reading it from disk, then every entry
// through the form's own rules, as "Open MNI File..." does before the window repaints.
void loadFileIntoForm(benchmark::State& state) {
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString();
    if (!writeMapFile(path, testing::fullMap()).ok) {
        state.SkipWithError("the file could not be written");
        return;
    }
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    FormState form(std::move(services), formReactions());
    Samples samples;
    for (auto _ : state) {
        samples.time([&] { loadMapFile(form, path); });
    }
    if (messages.shown != 0 || mapInfoOf(form).bots.size() != static_cast<std::size_t>(kBotRows)) {
        state.SkipWithError("the file did not load whole");
        return;
    }
    samples.report(state);
}
BENCHMARK(loadFileIntoForm)->Unit(benchmark::kMicrosecond);

// Clicks "Randomise Bots" on the shown main window with all seven rows checked and Specialities
// on, the most the click can be asked to do; the time includes the repaint it causes.
void randomiseBots(benchmark::State& state, std::function<double()> random, bool resetFirst) {
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    services.random = std::move(random);
    Desktop desktop(std::move(services));
    desktop.show();
    QApplication::processEvents();
    FormState& form = desktop.form();
    for (Ctl box : {Ctl::chkTH, Ctl::chkCTF, Ctl::chkSPEC}) {
        form.click(box);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        form.click(chkbot(k));
    }
    QApplication::processEvents();
    if (form.value(Ctl::chkSPEC) != 1 || !form.enabled(Ctl::cmbbotspec7)) {
        state.SkipWithError("Specialities could not be switched on");
        return;
    }
    auto* button = qobject_cast<QPushButton*>(desktop.widget(Ctl::cmdrnd));
    Samples samples;
    long long passes = 0;
    for (auto _ : state) {
        if (resetFirst) {
            // Untimed: the click must move every list again, or the view would have no work.
            for (int k = 1; k <= kBotRows; ++k) {
                form.selectEntry(cmbbotname(k), 0);
                form.selectEntry(cmbbotspec(k), 0);
            }
            QApplication::processEvents();
        }
        samples.time([&] {
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
        });
        const std::string& label = form.text(Ctl::Label5);  // "Randomised N times"
        passes += std::stoll(label.substr(label.find(' ') + 1));
    }
    samples.report(state);
    state.counters["passes_per_click"] =
        static_cast<double>(passes) / static_cast<double>(state.iterations());
}

void randomiseBotsClicks(benchmark::State& state) {
    randomiseBots(state, {}, false);
}
BENCHMARK(randomiseBotsClicks)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Every row draws the largest count, 1000 passes, on every click, and every list moves.
void randomiseBotsMostDraws(benchmark::State& state) {
    randomiseBots(
        state, [] { return 0.9999; }, true);
}
BENCHMARK(randomiseBotsMostDraws)->Unit(benchmark::kMillisecond)->MinTime(2.0);

struct ProcessRun {
    double millis = 0;
    double peakKiB = 0;
    bool ok = false;
};

// Starts a program, waits for it, and reads the peak memory it prints as it ends.
ProcessRun runProcess(const char* program, const char* argument = nullptr) {
    int output[2];
    ProcessRun run;
    if (pipe(output) != 0) {
        return run;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, output[0]);
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    // Qt's platform notes would only clutter the table.
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    char* argv[] = {const_cast<char*>(program), const_cast<char*>(argument), nullptr};
    const auto start = Clock::now();
    pid_t pid = 0;
    const bool started = posix_spawn(&pid, program, &actions, nullptr, argv, environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    std::string printed;
    char buffer[256];
    for (ssize_t n; (n = read(output[0], buffer, sizeof buffer)) > 0;) {
        printed.append(buffer, static_cast<std::size_t>(n));
    }
    close(output[0]);
    int status = 0;
    if (started && waitpid(pid, &status, 0) == pid) {
        run.millis = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        const auto at = printed.find("peak-kib ");
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && at != std::string::npos;
        if (run.ok) {
            run.peakKiB = std::stod(printed.substr(at + 9));
        }
    }
    return run;
}

// The whole program against the bare window, alternating which goes first, after a warm-up
// round that fills the file cache for all. A bare window with one label runs in the same rounds
// to show what drawing any text at all costs.
void startUp(benchmark::State& state) {
    constexpr int kRounds = 21;
    struct Contender {
        const char* program;
        const char* argument;
        std::vector<double> millis, peakKiB;
    };
    Contender own{PLINTHOR_STARTUP, nullptr, {}, {}};
    Contender bare{BARE_STARTUP, nullptr, {}, {}};
    Contender label{BARE_STARTUP, "label", {}, {}};
    for (auto _ : state) {
        for (int round = -1; round < kRounds; ++round) {
            std::vector<Contender*> order = {&own, &bare, &label};
            std::rotate(order.begin(), order.begin() + (round + 3) % 3, order.end());
            for (Contender* contender : order) {
                const ProcessRun run = runProcess(contender->program, contender->argument);
                if (!run.ok) {
                    state.SkipWithError("a start-up program failed; run it by hand to see why");
                    return;
                }
                if (round >= 0) {
                    contender->millis.push_back(run.millis);
                    contender->peakKiB.push_back(run.peakKiB);
                }
            }
        }
    }
    state.counters["own_ms"] = median(own.millis);
    state.counters["bare_ms"] = median(bare.millis);
    state.counters["label_ms"] = median(label.millis);
    state.counters["own_kib"] = median(own.peakKiB);
    state.counters["bare_kib"] = median(bare.peakKiB);
    state.counters["label_kib"] = median(label.peakKiB);
    state.counters["runs"] = kRounds;
}
BENCHMARK(startUp)->Iterations(1)->Unit(benchmark::kMillisecond);

// The user's settings file of the started program under the configuration folder given.
QString userSettingsFile(const QString& configurationFolder) {
    return configurationFolder + QLatin1Char('/') + QString::fromLatin1(AppIdentity::author) +
           QLatin1Char('/') + QString::fromLatin1(AppIdentity::title) + QStringLiteral(".conf");
}

// A settings file of the given size: the program's own keys, then comment lines.
bool writeLargeSettings(const QString& file, qint64 bytes) {
    if (!QDir().mkpath(QFileInfo(file).path())) {
        return false;
    }
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly)) {
        return false;
    }
    QByteArray text = "[Start]\ninOutputFolder=false\n";
    const QByteArray line = "; " + QByteArray(77, 'x') + "\n";
    while (text.size() + line.size() <= bytes) {
        text += line;
    }
    text += QByteArray(bytes - text.size(), '\n');
    return out.write(text) == text.size();
}

// The whole program started with no settings file, with one of 1 MiB (the largest it reads) and
// with one of 50 MB (which it leaves unread), the three in turns, after a warm-up round.
void startUpWithLargeSettings(benchmark::State& state) {
    constexpr int kRounds = 15;
    struct Contender {
        QTemporaryDir configuration;
        qint64 settingsBytes;
        std::vector<double> millis;
    };
    Contender none{{}, 0, {}}, oneMiB{{}, 1024 * 1024, {}}, fiftyMB{{}, 50'000'000, {}};
    for (Contender* contender : {&oneMiB, &fiftyMB}) {
        if (!writeLargeSettings(userSettingsFile(contender->configuration.path()),
                                contender->settingsBytes)) {
            state.SkipWithError("the settings files could not be made");
            return;
        }
    }
    const QByteArray ownConfiguration = qgetenv("XDG_CONFIG_HOME");
    for (auto _ : state) {
        for (int round = -1; round < kRounds; ++round) {
            std::vector<Contender*> order = {&none, &oneMiB, &fiftyMB};
            std::rotate(order.begin(), order.begin() + (round + 3) % 3, order.end());
            for (Contender* contender : order) {
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(contender->configuration.path()));
                const ProcessRun run = runProcess(PLINTHOR_STARTUP);
                if (!run.ok) {
                    qputenv("XDG_CONFIG_HOME", ownConfiguration);
                    state.SkipWithError("a start-up program failed; run it by hand to see why");
                    return;
                }
                if (round >= 0) {
                    contender->millis.push_back(run.millis);
                }
            }
        }
    }
    qputenv("XDG_CONFIG_HOME", ownConfiguration);
    state.counters["none_ms"] = median(none.millis);
    state.counters["one_mib_ms"] = median(oneMiB.millis);
    state.counters["fifty_mb_ms"] = median(fiftyMB.millis);
}
BENCHMARK(startUpWithLargeSettings)->Iterations(1)->Unit(benchmark::kMillisecond);

// Keeps every run quietly and prints the one table at the end.
class TableReporter : public benchmark::BenchmarkReporter {
  public:
    bool ReportContext(const Context& context) override {
        cpus_ = context.cpu_info.num_cpus;
        return true;
    }
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.error_occurred) {
                errors_.push_back(run.benchmark_name() + ": " + run.error_message);
            } else {
                counters_[run.run_name.function_name] = run.counters;
            }
        }
    }
    void Finalize() override { print(); }

  private:
    double counter(const std::string& benchmark, const std::string& name) const {
        const auto found = counters_.find(benchmark);
        if (found == counters_.end() || found->second.count(name) == 0) {
            return 0;
        }
        return found->second.at(name).value;
    }

    static std::string machine() {
        std::ifstream cpuinfo("/proc/cpuinfo");
        std::string line, model = "unknown CPU";
        while (std::getline(cpuinfo, line)) {
            if (line.rfind("model name", 0) == 0) {
                model = line.substr(line.find(':') + 2);
                break;
            }
        }
        utsname system{};
        uname(&system);
        return model + ", " + std::string(system.sysname) + " " + system.release + ", Qt " +
               qVersion() + ", platform " + QApplication::platformName().toStdString();
    }

    static std::string verdict(bool met) { return met ? "met" : "MISSED"; }

    void row(const char* what, const std::string& measured, const std::string& goal,
             const std::string& met) const {
        std::printf("| %-44s | %-44s | %-10s | %-6s |\n", what, measured.c_str(), goal.c_str(),
                    met.c_str());
    }

    // Checked by the compiler as printf's patterns are.
    __attribute__((format(printf, 1, 2))) static std::string format(const char* pattern, ...) {
        char text[96];
        va_list values;
        va_start(values, pattern);
        std::vsnprintf(text, sizeof text, pattern, values);
        va_end(values);
        return text;
    }

    void print() const {
        std::printf("\nPlinthor benchmarks on %s (%d CPUs)\n\n", machine().c_str(), cpus_);
        row("Measure", "Median", "Goal", "");
        std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(46, '-').c_str(),
                    std::string(12, '-').c_str(), std::string(8, '-').c_str());

        const double ownMs = counter("startUp", "own_ms"), bareMs = counter("startUp", "bare_ms");
        const double ownKiB = counter("startUp", "own_kib"),
                     bareKiB = counter("startUp", "bare_kib");
        const double labelMs = counter("startUp", "label_ms"),
                     labelKiB = counter("startUp", "label_kib");
        if (bareMs > 0 && bareKiB > 0) {
            const double timeRatio = ownMs / bareMs, memoryRatio = ownKiB / bareKiB;
            row("Start-up to first frame: time",
                format("%.1f vs %.1f ms: %.2fx", ownMs, bareMs, timeRatio), "<= 1.20x",
                verdict(timeRatio <= 1.20));
            row("Start-up to first frame: peak memory",
                format("%.1f vs %.1f MiB: %.2fx", ownKiB / 1024, bareKiB / 1024, memoryRatio),
                "<= 1.25x", verdict(memoryRatio <= 1.25));
            row("  for reference: bare window with one label",
                format("%.1f ms %.2fx, %.1f MiB %.2fx", labelMs, labelMs / bareMs, labelKiB / 1024,
                       labelKiB / bareKiB),
                "", "");
        }
        if (const double noneMs = counter("startUpWithLargeSettings", "none_ms"); noneMs > 0) {
            const double oneMiBMs = counter("startUpWithLargeSettings", "one_mib_ms");
            const double fiftyMBMs = counter("startUpWithLargeSettings", "fifty_mb_ms");
            const double worst = std::max(oneMiBMs, fiftyMBMs) / noneMs;
            row("Start-up with 1 MiB / 50 MB settings",
                format("%.1f / %.1f vs %.1f ms: %.2fx", oneMiBMs, fiftyMBMs, noneMs, worst),
                "< 1.10x", verdict(worst < 1.10));
        }
        for (const auto& [name, label] :
             {std::pair<const char*, const char*>{"randomiseBotsClicks",
                                                  "Randomise Bots, 7 rows + Specialities"},
              {"randomiseBotsMostDraws", "Randomise Bots, 1000 passes every row"}}) {
            const double medianMs = counter(name, "median_us") / 1000;
            const double maxMs = counter(name, "max_us") / 1000;
            if (medianMs > 0) {
                row(label,
                    format("%.2f ms a click (slowest %.2f), %.0f passes", medianMs, maxMs,
                           counter(name, "passes_per_click")),
                    "< 5 ms", verdict(medianMs < 5));
            }
        }
        row("Render the file text (7 bots)",
            format("%.2f us", counter("renderFileText", "median_us")), "", "");
        row("Write the file (encode, write, sync, rename)",
            format("%.1f us", counter("writeFile", "median_us")), "", "");
        if (const double settingsUs = counter("loadSettings", "median_us"); settingsUs > 0) {
            row("Read the settings at start (10 recent files)",
                format("%.0f us (slowest %.0f)", settingsUs, counter("loadSettings", "max_us")),
                "< 1 ms", verdict(settingsUs < 1000));
        }
        if (const double readUs = counter("readFileText", "median_us"); readUs > 0) {
            row("Read the file text (7 bots)",
                format("%.2f us (slowest %.1f)", readUs, counter("readFileText", "max_us")),
                "< 1 ms", verdict(readUs < 1000));
        }
        if (const double loadUs = counter("loadFileIntoForm", "median_us"); loadUs > 0) {
            row("Load the file into the form (7 bots)",
                format("%.2f us (slowest %.1f)", loadUs, counter("loadFileIntoForm", "max_us")),
                "< 1 ms", verdict(loadUs < 1000));
        }
        const double findMs = counter("findMapshotAmongArchives", "median_us") / 1000;
        if (findMs > 0) {
            row("Find the mapshot among 50 archives x 200",
                format("%.2f ms (slowest %.2f)", findMs,
                       counter("findMapshotAmongArchives", "max_us") / 1000),
                "< 20 ms", verdict(findMs < 20));
        }
        if (const double noteUs = counter("lookUpMapNoteInMemory", "median_us"); noteUs > 0) {
            row("The map's note from memory, a keystroke (50 archives)",
                format("%.0f us (slowest %.0f)", noteUs,
                       counter("lookUpMapNoteInMemory", "max_us")),
                "< 1 ms", verdict(noteUs < 1000));
        }
        const double readMs = counter("readMapshotLargeTga", "median_us") / 1000;
        if (readMs > 0) {
            row("Read a 2048x2048 TGA from an archive",
                format("%.1f ms (slowest %.1f)", readMs,
                       counter("readMapshotLargeTga", "max_us") / 1000),
                "", "");
        }
        const double stallMs = counter("viewMapshotLargeTga", "max_stall_ms");
        if (stallMs > 0) {
            row("View a 2048x2048 TGA: longest input wait",
                format("%.1f ms (median round %.1f, shown in %.0f ms)", stallMs,
                       counter("viewMapshotLargeTga", "median_stall_ms"),
                       counter("viewMapshotLargeTga", "median_shown_ms")),
                "< 50 ms", verdict(stallMs < 50));
        }
        std::printf(
            "\nStart-up: median of %.0f runs each, alternating with a bare Qt window of "
            "the same size.\n",
            counter("startUp", "runs"));
        for (const std::string& error : errors_) {
            std::printf("FAILED %s\n", error.c_str());
        }
    }

    int cpus_ = 0;
    std::map<std::string, benchmark::UserCounters> counters_;
    std::vector<std::string> errors_;
};

}  // namespace
}  // namespace plinthor::bench

int main(int argc, char** argv) {
    // The started programs read the settings of a new user, and never the user's own.
    const QTemporaryDir configuration;
    if (!configuration.isValid()) {
        return 1;
    }
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(configuration.path()));
    plinthor::settleTimeZoneForArchives();  // as the programs that look for mapshots do
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    plinthor::bench::TableReporter table;
    benchmark::RunSpecifiedBenchmarks(&table);
    benchmark::Shutdown();
    return 0;
}
