// The speed goals: start-up against a bare Qt window, "Randomise Bots" through the real view,
// rendering, writing, reading and loading the file; the mapshot rows, and the map's note looked up
// in memory, are in mapshotbenchmarks.cpp.
// Prints one table with every figure beside its goal.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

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
#include <optional>
#include <string>
#include <vector>

#include "app/settings.h"
#include "benchsupport.h"
#include "form/formmapping.h"
#include "form/formreactions.h"
#include "form/loadfile.h"
#include "gamedata/mapshotpicture.h"
#include "mapfile/appidentity.h"
#include "mapfile/encoding.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "samplemaps.h"
#include "ui/shell/shell.h"

extern char** environ;

namespace plinthor::bench {
namespace {

void renderFileText(benchmark::State& state) {
    const MapInfo info = testing::fullMap();
    Samples samples;
    for (auto _ : state) {
        samples.time([&] { benchmark::DoNotOptimize(renderMapText(info, TextLayout::File)); });
    }
    samples.report(state);
}
BENCHMARK(renderFileText)->Unit(benchmark::kMicrosecond);

// Replacing the file as Make File does: encoded, written into a temporary file, synced, renamed
// over the old one and the folder synced. In the working folder, on a real disk: the system's
// temporary folder is often in memory, where a sync costs nothing.
void writeFile(benchmark::State& state) {
    const MapInfo info = testing::fullMap();
    QTemporaryDir folder(QDir::currentPath() + QStringLiteral("/plinthor-bench-XXXXXX"));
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

// A file of 1 MiB whose 10,000 lines the form has no control for (comments, unknown keywords and
// an unknown block, each about a hundred bytes): opened into the form, every line kept, and
// written back beside the opened file.
void openAndWriteKeptLines(benchmark::State& state) {
    std::string text =
        "// A map edited by hand, with notes for every light\r\nLevelProperties\r\n{\r\n"
        "mapname \"dm_notes\"\r\nlongmapname \"Notes\"\r\ngametype \"Holomatch\"\r\n"
        "Lights\r\n{\r\n";
    const std::string filler(74, 'x');
    for (int i = 0; i < 10000; ++i) {
        const std::string number = std::to_string(10000 + i);
        text += i % 2 == 0 ? "    light" + number + "          \"" + filler + "\"\r\n"
                           : "    // note " + number + " " + filler + "...\r\n";
        if (i == 4999) {
            text += "}\r\n";
        }
    }
    text += "}\r\n";
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("dm_notes.mni")).toStdString();
    std::ofstream(path, std::ios::binary) << text;
    const std::string copy = folder.filePath(QStringLiteral("copy.mni")).toStdString();
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    FormState form(std::move(services), formReactions());
    Samples samples;
    for (auto _ : state) {
        samples.time([&] {
            if (!loadMapFile(form, path) || !writeMapFile(copy, mapInfoOf(form)).ok) {
                state.SkipWithError("the file could not be opened and written");
            }
        });
    }
    if (form.openedFile().kept.size() < 10000 || text.size() > kMaxMapFileBytes ||
        text.size() < kMaxMapFileBytes * 9 / 10) {
        state.SkipWithError("the file is not the one meant");
        return;
    }
    samples.report(state);
}
BENCHMARK(openAndWriteKeptLines)->Unit(benchmark::kMillisecond);

// A typical file made by hand: tests/data/ctf_harbour.mni, with its comments and blank lines.
void loadHandWrittenFile(benchmark::State& state) {
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    FormState form(std::move(services), formReactions());
    const std::string path = PLINTHOR_TEST_DATA "/ctf_harbour.mni";
    Samples samples;
    for (auto _ : state) {
        samples.time([&] {
            if (!loadMapFile(form, path)) {
                state.SkipWithError("the file could not be opened");
            }
        });
    }
    samples.report(state);
}
BENCHMARK(loadHandWrittenFile)->Unit(benchmark::kMicrosecond);

// Clicks "Randomise Bots" on the shown main window with all seven rows checked and Specialities
// on, the most the click can be asked to do; the time includes the repaint it causes.
void randomiseBots(benchmark::State& state, std::function<double()> random, bool resetFirst) {
    NoMessages messages;
    FormServices services;
    services.messages = &messages;
    services.random = std::move(random);
    Shell shell(std::move(services));
    shell.show();
    QApplication::processEvents();
    FormState& form = shell.form();
    for (Ctl box :
         {Ctl::teamHolomatchCheckBox, Ctl::captureTheFlagCheckBox, Ctl::specialitiesCheckBox}) {
        form.click(box);
    }
    for (int k = 1; k <= kBotRows; ++k) {
        form.click(botCheckBox(k));
    }
    QApplication::processEvents();
    if (form.value(Ctl::specialitiesCheckBox) != 1 || !form.enabled(botSpecialityBox(kBotRows))) {
        state.SkipWithError("Specialities could not be switched on");
        return;
    }
    auto* button = qobject_cast<QPushButton*>(shell.widget(Ctl::randomiseBotsButton));
    Samples samples;
    long long passes = 0;
    for (auto _ : state) {
        if (resetFirst) {
            // Untimed: the click must move every list again, or the view would have no work.
            for (int k = 1; k <= kBotRows; ++k) {
                form.selectEntry(botNameBox(k), 0);
                form.selectEntry(botSpecialityBox(k), 0);
            }
            QApplication::processEvents();
        }
        samples.time([&] {
            QTest::mouseClick(button, Qt::LeftButton);
            QApplication::processEvents();
        });
        const std::string& label = form.text(Ctl::randomisedNote);  // "Randomised N times"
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
    double firstFrameMillis = 0;  // from the start until the first frame was on screen
    double millis = 0;            // the whole run, its ending included
    double peakKiB = 0;           // at the first frame
    bool ok = false;
};

// The number printed after label, or nothing.
std::optional<double> printedNumber(const std::string& printed, const std::string& label) {
    const auto at = printed.find(label + " ");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    return std::stod(printed.substr(at + label.size() + 1));
}

// Starts a program, waits for it, and reads the moment of its first frame and its peak memory
// until then, as it prints them.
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
        run.millis = millisBetween(start, Clock::now());
        const std::optional<double> frameNs = printedNumber(printed, "first-frame-ns");
        const std::optional<double> peakKiB = printedNumber(printed, "peak-kib");
        run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && frameNs && peakKiB;
        if (run.ok) {
            const double startNs =
                std::chrono::duration<double, std::nano>(start.time_since_epoch()).count();
            run.firstFrameMillis = (*frameNs - startNs) / 1e6;
            run.peakKiB = *peakKiB;
        }
    }
    return run;
}

// The user's settings file of the started program under the configuration folder given.
QString userSettingsFile(const QString& configurationFolder) {
    return configurationFolder + QLatin1Char('/') + QString::fromLatin1(AppIdentity::author) +
           QLatin1Char('/') + QString::fromLatin1(AppIdentity::title) + QStringLiteral(".conf");
}

// A program raced in the start-up rows: its figures, one a round, and the settings folder it
// starts with (the run's empty one when unset).
struct Contender {
    const char* program;
    const char* argument;
    QString configuration;
    std::vector<double> firstFrameMillis, millis, peakKiB;
};

// Runs the contenders in rounds after a warm-up round that fills the file cache for all, the
// order rotating each round; false when a run failed.
bool race(const std::vector<Contender*>& contenders, int rounds) {
    const QByteArray ownConfiguration = qgetenv("XDG_CONFIG_HOME");
    for (int round = -1; round < rounds; ++round) {
        std::vector<Contender*> order = contenders;
        const auto size = static_cast<int>(order.size());
        std::rotate(order.begin(), order.begin() + (round + size) % size, order.end());
        for (Contender* contender : order) {
            if (!contender->configuration.isEmpty()) {
                qputenv("XDG_CONFIG_HOME", QFile::encodeName(contender->configuration));
            }
            const ProcessRun run = runProcess(contender->program, contender->argument);
            qputenv("XDG_CONFIG_HOME", ownConfiguration);
            if (!run.ok) {
                return false;
            }
            if (round >= 0) {
                contender->firstFrameMillis.push_back(run.firstFrameMillis);
                contender->millis.push_back(run.millis);
                contender->peakKiB.push_back(run.peakKiB);
            }
        }
    }
    return true;
}

// The whole program against the bare window up to the first frame. A bare window with one label
// runs in the same rounds to show what drawing any text at all costs, and the program once more
// as a user starts it who has set a game data folder (the benchmark's own, its picture in the
// archive searched last) and names a map file on the command line: its look-up must wait until
// after the first frame.
void startUp(benchmark::State& state) {
    constexpr int kRounds = 21;
    std::string problem;
    const QString* const game = benchGameFolder(&problem);
    QTemporaryDir withGame;
    const QString mapFile = withGame.filePath(QStringLiteral("dm_jumpstation.mni"));
    QSettings settings(userSettingsFile(withGame.path()), QSettings::IniFormat);
    Settings remembered;
    remembered.gameFolder = game != nullptr ? *game : QString();
    if (game == nullptr || !writeSettings(settings, remembered) ||
        !writeMapFile(mapFile.toStdString(), testing::exampleMap()).ok) {
        state.SkipWithError(("the game data folder could not be set up: " + problem).c_str());
        return;
    }
    const QByteArray mapFileName = QFile::encodeName(mapFile);
    // The program's widgets as a new user's first start shows them, for the copy to build.
    const QByteArray description =
        QFile::encodeName(withGame.filePath(QStringLiteral("widgets.json")));
    if (!runProcess(PLINTHOR_STARTUP, ("--describe=" + description).constData()).ok) {
        state.SkipWithError("plinthor_startup could not describe its widgets");
        return;
    }
    Contender own{PLINTHOR_STARTUP, nullptr, {}, {}, {}, {}};
    Contender bare{BARE_STARTUP, nullptr, {}, {}, {}, {}};
    Contender label{BARE_STARTUP, "label", {}, {}, {}, {}};
    Contender same{SAME_WIDGETS_STARTUP, description.constData(), {}, {}, {}, {}};
    Contender ownWithGame{PLINTHOR_STARTUP, mapFileName.constData(), withGame.path(), {}, {}, {}};
    std::vector<Contender*> contenders = {&own, &bare, &label, &same, &ownWithGame};
    std::vector<std::pair<const char*, Contender*>> figures = {
        {"own", &own}, {"bare", &bare}, {"label", &label}, {"same", &same}, {"game", &ownWithGame}};
    // Another build's plinthor_startup, raced in the same rounds to compare a change with.
    const QByteArray baselineProgram = qgetenv("PLINTHOR_STARTUP_BASELINE");
    Contender baseline{baselineProgram.constData(), nullptr, {}, {}, {}, {}};
    if (!baselineProgram.isEmpty()) {
        contenders.push_back(&baseline);
        figures.emplace_back("baseline", &baseline);
    }
    for (auto _ : state) {
        if (!race(contenders, kRounds)) {
            state.SkipWithError("a start-up program failed; run it by hand to see why");
            return;
        }
    }
    for (const auto& [name, contender] : figures) {
        const std::string prefix = name;
        state.counters[prefix + "_ms"] = median(contender->firstFrameMillis);
        state.counters[prefix + "_whole_ms"] = median(contender->millis);
        state.counters[prefix + "_kib"] = median(contender->peakKiB);
    }
    state.counters["runs"] = kRounds;
}
BENCHMARK(startUp)->Iterations(1)->Unit(benchmark::kMillisecond);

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
    QTemporaryDir oneMiBFolder, fiftyMBFolder;
    Contender none{PLINTHOR_STARTUP, nullptr, {}, {}, {}, {}};
    Contender oneMiB{PLINTHOR_STARTUP, nullptr, oneMiBFolder.path(), {}, {}, {}};
    Contender fiftyMB{PLINTHOR_STARTUP, nullptr, fiftyMBFolder.path(), {}, {}, {}};
    if (!writeLargeSettings(userSettingsFile(oneMiB.configuration), 1024 * 1024) ||
        !writeLargeSettings(userSettingsFile(fiftyMB.configuration), 50'000'000)) {
        state.SkipWithError("the settings files could not be made");
        return;
    }
    for (auto _ : state) {
        if (!race({&none, &oneMiB, &fiftyMB}, kRounds)) {
            state.SkipWithError("a start-up program failed; run it by hand to see why");
            return;
        }
    }
    state.counters["none_ms"] = median(none.firstFrameMillis);
    state.counters["one_mib_ms"] = median(oneMiB.firstFrameMillis);
    state.counters["fifty_mb_ms"] = median(fiftyMB.firstFrameMillis);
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

    // What /proc/loadavg says of the last 1, 5 and 15 minutes: other work on the machine.
    static std::string loadAverage() {
        std::ifstream file("/proc/loadavg");
        std::string one, five, fifteen;
        file >> one >> five >> fifteen;
        return one + " " + five + " " + fifteen;
    }

    void row(const char* what, const std::string& measured, const std::string& goal,
             const std::string& met) const {
        std::printf("| %-52s | %-48s | %-10s | %-6s |\n", what, measured.c_str(), goal.c_str(),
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
        printHeading();
        printStartUpRows();
        printInteractionRows();
        printFileRows();
        printGameFolderRows();
        printPictureRows();
        printFooting();
    }

    void printHeading() const {
        std::printf("\nPlinthor benchmarks on %s (%d CPUs)\n\n", machine().c_str(), cpus_);
        row("Measure", "Median", "Goal", "");
        std::printf("|%s|%s|%s|%s|\n", std::string(54, '-').c_str(), std::string(50, '-').c_str(),
                    std::string(12, '-').c_str(), std::string(8, '-').c_str());
    }

    // The program's start, plain and with a game data folder and a map file, each against a
    // program that starts as little (baseMs, baseKiB) within the goals.
    void printStartUpAgainst(const std::string& what, double baseMs, double baseKiB,
                             double timeGoal, double memoryGoal) const {
        for (const auto& [name, label] : {std::pair<std::string, std::string>{"own", what},
                                          {"game", "  with a game data folder and a map file"}}) {
            const double ms = counter("startUp", name + "_ms");
            const double kib = counter("startUp", name + "_kib");
            row((label + ": time").c_str(),
                format("%.1f vs %.1f ms: %.2fx", ms, baseMs, ms / baseMs),
                format("<= %.2fx", timeGoal), verdict(ms / baseMs <= timeGoal));
            row((label + ": peak memory").c_str(),
                format("%.1f vs %.1f MiB: %.2fx", kib / 1024, baseKiB / 1024, kib / baseKiB),
                format("<= %.2fx", memoryGoal), verdict(kib / baseKiB <= memoryGoal));
        }
    }

    void printStartUpRows() const {
        const double sameMs = counter("startUp", "same_ms");
        const double sameKiB = counter("startUp", "same_kib");
        if (sameMs > 0 && sameKiB > 0) {
            printStartUpAgainst("Start-up against the same widgets", sameMs, sameKiB, 1.15, 1.10);
        }
        const double bareMs = counter("startUp", "bare_ms");
        const double bareKiB = counter("startUp", "bare_kib");
        if (bareMs > 0 && bareKiB > 0) {
            printStartUpAgainst("Start-up to first frame", bareMs, bareKiB, 1.25, 1.25);
            printStartUpReferences(bareMs, bareKiB);
        }
        if (const double noneMs = counter("startUpWithLargeSettings", "none_ms"); noneMs > 0) {
            const double oneMiBMs = counter("startUpWithLargeSettings", "one_mib_ms");
            const double fiftyMBMs = counter("startUpWithLargeSettings", "fifty_mb_ms");
            const double worst = std::max(oneMiBMs, fiftyMBMs) / noneMs;
            row("Start-up with 1 MiB / 50 MB settings",
                format("%.1f / %.1f vs %.1f ms: %.2fx", oneMiBMs, fiftyMBMs, noneMs, worst),
                "< 1.10x", verdict(worst < 1.10));
        }
    }

    // What else was started beside the bare window, with no goal, to read the figures by.
    void printStartUpReferences(double bareMs, double bareKiB) const {
        const double labelMs = counter("startUp", "label_ms");
        const double labelKiB = counter("startUp", "label_kib");
        row("  for reference: bare window with one label",
            format("%.1f ms %.2fx, %.1f MiB %.2fx", labelMs, labelMs / bareMs, labelKiB / 1024,
                   labelKiB / bareKiB),
            "", "");
        if (const double baselineMs = counter("startUp", "baseline_ms"); baselineMs > 0) {
            const double baselineKiB = counter("startUp", "baseline_kib");
            row("  for reference: PLINTHOR_STARTUP_BASELINE",
                format("%.1f ms %.2fx, %.1f MiB %.2fx", baselineMs, baselineMs / bareMs,
                       baselineKiB / 1024, baselineKiB / bareKiB),
                "", "");
        }
        row("  for reference: whole runs, ending included",
            format("%.1f vs %.1f ms: %.2fx", counter("startUp", "own_whole_ms"),
                   counter("startUp", "bare_whole_ms"),
                   counter("startUp", "own_whole_ms") / counter("startUp", "bare_whole_ms")),
            "", "");
    }

    void printInteractionRows() const {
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
    }

    // The map information file and the settings: rendered, written, read and loaded.
    void printFileRows() const {
        row("Render the file text (7 bots)",
            format("%.2f us", counter("renderFileText", "median_us")), "", "");
        if (const double writeUs = counter("writeFile", "median_us"); writeUs > 0) {
            row("Write the file (encode, write, sync, rename, sync)",
                format("%.0f us (slowest %.0f)", writeUs, counter("writeFile", "max_us")), "< 5 ms",
                verdict(writeUs < 5000));
        }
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
        if (const double keptMs = counter("openAndWriteKeptLines", "median_us") / 1000;
            keptMs > 0) {
            row("Open and write a 1 MiB file of 10,000 kept lines",
                format("%.1f ms (slowest %.1f)", keptMs,
                       counter("openAndWriteKeptLines", "max_us") / 1000),
                "< 50 ms", verdict(keptMs < 50));
        }
        if (const double handUs = counter("loadHandWrittenFile", "median_us"); handUs > 0) {
            row("Load a hand-written file into the form",
                format("%.2f us (slowest %.1f)", handUs, counter("loadHandWrittenFile", "max_us")),
                "< 1 ms", verdict(handUs < 1000));
        }
    }

    // Typing while the game data folder is looked up, and the look-ups themselves.
    void printGameFolderRows() const {
        if (const double typedMs = counter("typeMapshotName", "median_us") / 1000; typedMs > 0) {
            row("Type a mapshot file name, after the first look",
                format("%.2f ms a key (slowest %.2f), %.0f looks again", typedMs,
                       counter("typeMapshotName", "max_us") / 1000,
                       counter("typeMapshotName", "looked_again")),
                "< 2 ms", verdict(typedMs < 2));
        }
        if (const double mapMs = counter("typeIntoSlowGameFolder", "map_name_median_ms");
            mapMs > 0) {
            printSlowGameFolderRows(mapMs);
        }
        if (const double noteUs = counter("lookUpMapNoteInMemory", "median_us"); noteUs > 0) {
            row("The map's note from memory, a keystroke (50 archives)",
                format("%.0f us (slowest %.0f)", noteUs,
                       counter("lookUpMapNoteInMemory", "max_us")),
                "< 1 ms", verdict(noteUs < 1000));
        }
        if (const double lookMs = counter("firstLookUp", "median_answered_ms"); lookMs > 0) {
            row("First look-up of the folder, off the thread",
                format("%.0f ms answered (slowest %.0f), %.2f ms to ask", lookMs,
                       counter("firstLookUp", "max_answered_ms"),
                       counter("firstLookUp", "median_asked_ms")),
                "", "");
        }
    }

    // Typing and quitting while every call into the game data folder takes half a second.
    void printSlowGameFolderRows(double mapMs) const {
        const auto slow = [&](const char* name) { return counter("typeIntoSlowGameFolder", name); };
        row("Type a map name, every folder call 0.5 s",
            format("%.2f ms a key (slowest %.2f)", mapMs, slow("map_name_max_ms")), "< 2 ms",
            verdict(mapMs < 2));
        row("  and the mapshot's file name",
            format("%.2f ms a key (slowest %.2f)", slow("mapshot_file_median_ms"),
                   slow("mapshot_file_max_ms")),
            "< 2 ms", verdict(slow("mapshot_file_median_ms") < 2));
        row("  then quit with the look-ups blocked",
            format("ended in %.0f ms; %.0f slowed calls on the UI thread", slow("quit_ms"),
                   slow("main_thread_calls")),
            "0 calls", verdict(slow("main_thread_calls") == 0));
    }

    // Large mapshots read, and shown without holding up input.
    void printPictureRows() const {
        for (const auto& [name, what] :
             {std::pair<const char*, const char*>{"readLargeTga/loose",
                                                  "Read a 2048x2048 TGA, uncompressed"},
              {"readLargeTga/runLength", "Read a 2048x2048 TGA, run-length encoded"},
              {"readLargeTga/archived", "Read a 2048x2048 TGA deflated in an archive"}}) {
            if (const double readMs = counter(name, "median_us") / 1000; readMs > 0) {
                row(what,
                    format("%.1f ms (first %.1f, slowest %.1f)", readMs,
                           counter(name, "first_us") / 1000, counter(name, "max_us") / 1000),
                    "< 100 ms", verdict(readMs < 100));
            }
        }
        const double stallMs = counter("viewMapshotLargeTga", "max_stall_ms");
        if (stallMs > 0) {
            row("View a 2048x2048 TGA: longest input wait",
                format("%.1f ms (median round %.1f, shown in %.0f ms)", stallMs,
                       counter("viewMapshotLargeTga", "median_stall_ms"),
                       counter("viewMapshotLargeTga", "median_shown_ms")),
                "< 50 ms", verdict(stallMs < 50));
        }
    }

    void printFooting() const {
        std::printf(
            "\nStart-up: median of %.0f runs each, alternating with a bare Qt window of "
            "the same size.\nLoad average (1, 5, 15 minutes) at the start: %s, at the end: %s.\n",
            counter("startUp", "runs"), loadAtStart_.c_str(), loadAverage().c_str());
        for (const std::string& error : errors_) {
            std::printf("FAILED %s\n", error.c_str());
        }
    }

    int cpus_ = 0;
    std::string loadAtStart_ = loadAverage();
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
