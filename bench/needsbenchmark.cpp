// plinthor-cli needs over a game data folder the size of a modded game's: 20 archives holding
// 50,000 entries (ten of the game's own, pak0.pk3 to pak9.pk3, with 100 shader scripts of 4,000
// shaders, their pictures, model definitions and sounds; ten other maps' releases) and the map
// maker's loose files. The map draws with 400 shaders over 20,000 surfaces and has 800 entities,
// 310 of them models. Each run is a whole process, as a release script starts it: cold, after
// the folder's files are dropped from the page cache (posix_fadvise; mincore shows how much was
// left), and warm. Its peak memory is the process's own (wait4's ru_maxrss).
// Usage: plinthor_needs_bench [FOLDER]   the game data folder is made in FOLDER, or in a
// temporary folder; a FOLDER made before is used again.

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "benchfiles.h"

namespace {

using plinthor::bench::ef2Map;
using plinthor::bench::writeArchive;
using plinthor::bench::writeFile;

using Clock = std::chrono::steady_clock;
using Entries = std::vector<std::pair<std::string, QByteArray>>;

// Each of the ten stock archives is filled up to exactly this many entries. With ten other
// archives of 2,000 entries each, the total comes to 10 × 3,000 + 10 × 2,000 = 50,000.
constexpr int kStockArchives = 10;
constexpr int kStockEntries = 3000;
constexpr int kOtherArchives = 10;
constexpr int kOtherEntries = 2000;
// 10 scripts of 40 shaders in each of 10 archives gives the 4,000 stock shaders.
constexpr int kScriptsPerArchive = 10;
constexpr int kShadersPerScript = 40;

// Left-pads with zeros to width and never cuts a longer number: number(7) is "07", number(7, 3) is
// "007", and number(123) stays "123".
std::string number(int n, int width = 2) {
    std::string text = std::to_string(n);
    return std::string(static_cast<std::size_t>(std::max(0, width - static_cast<int>(text.size()))),
                       '0') +
           text;
}

// For example, stockShader(3, 4, 5) is "textures/stock03_04/s05", defined in
// scripts/stock03_04.shader of pak3.pk3.
std::string stockShader(int archive, int script, int shader) {
    return "textures/stock" + number(archive) + "_" + number(script) + "/s" + number(shader);
}

// Returns false at the first write that fails. The "made" marker is written only at the very end,
// so a folder left half made is built again on the next start.
bool makeGameFolder(const QString& game) {
    const QByteArray small = "not really a file, only its name counts";
    for (int k = 0; k < kStockArchives; ++k) {
        Entries entries;
        for (int j = 0; j < kScriptsPerArchive; ++j) {
            std::string script;
            for (int n = 0; n < kShadersPerScript; ++n) {
                const std::string name = stockShader(k, j, n);
                script += name + "\n{\n\tqer_editorimage " + name +
                          "_ed.tga\n\tsurfaceparm metal\n"
                          "\t{\n\t\tmap " +
                          name +
                          ".tga\n\t}\n\t{\n\t\tmap $lightmap\n"
                          "\t\tblendFunc GL_DST_COLOR GL_ZERO\n\t}\n}\n\n";
                // Every picture, model part, sound and filler entry gets the same placeholder
                // bytes.
                entries.emplace_back(name + ".tga", small);
            }
            entries.emplace_back("scripts/stock" + number(k) + "_" + number(j) + ".shader",
                                 QByteArray::fromStdString(script));
        }
        // Each archive holds 100 models of four entries each. The .tik names a shader from the
        // same archive: n = 57 gives script 07, shader 17, both in range because n % 10 < 10 and n
        // % 40 < 40.
        for (int n = 0; n < 100; ++n) {
            const std::string folder = "models/stock" + number(k) + "/m" + number(n);
            entries.emplace_back(folder + ".tik",
                                 QByteArray::fromStdString(
                                     "TIKI\nsetup\n{\n\tpath " + folder +
                                     "\n\tskelmodel m.skb\n"
                                     "\tsurface all shader " +
                                     stockShader(k, n % 10, n % 40) +
                                     "\n}\nanimations\n{\n\tidle idle.ska\n\twalk walk.ska\n}\n"));
            entries.emplace_back(folder + "/m.skb", small);
            entries.emplace_back(folder + "/idle.ska", small);
            entries.emplace_back(folder + "/walk.ska", small);
        }
        for (int n = 0; n < 200; ++n) {
            entries.emplace_back("sound/stock" + number(k) + "/w" + number(n, 3) + ".wav", small);
        }
        // By here an archive holds 10 × 41 + 400 + 200 = 1,010 entries, so 1,990 filler files
        // (f0000 to f1989) bring it to 3,000.
        for (int n = 0; entries.size() < kStockEntries; ++n) {
            entries.emplace_back("stuff/pak" + number(k) + "/f" + number(n, 4) + ".dat", small);
        }
        // Archives are named pak0.pk3 to pak9.pk3 from k.
        if (!writeArchive(game + QStringLiteral("/pak%1.pk3").arg(k), entries)) {
            return false;
        }
    }
    for (int k = 0; k < kOtherArchives; ++k) {
        const std::string other = "dm_other" + number(k);
        Entries entries;
        // Each other map's release carries its own .bsp, built by ef2Map with a single shader and
        // a single surface.
        entries.emplace_back("maps/" + other + ".bsp", ef2Map({"textures/x"}, {0}, {}, "{\n}\n"));
        std::string script;
        // The script defines only s00 to s19, each drawing t0000 to t0019. The other 980 pictures
        // added below are named by no script.
        for (int n = 0; n < 20; ++n) {
            script += "textures/" + other + "/s" + number(n) + "\n{\n\t{\n\t\tmap textures/" +
                      other + "/t" + number(n, 4) + ".tga\n\t}\n}\n";
        }
        entries.emplace_back("scripts/" + other + ".shader", QByteArray::fromStdString(script));
        for (int n = 0; n < 1000; ++n) {
            entries.emplace_back("textures/" + other + "/t" + number(n, 4) + ".tga", small);
        }
        // 1 map + 1 script + 1,000 pictures = 1,002 entries, so 998 sounds fill the archive to
        // 2,000.
        for (int n = 0; entries.size() < kOtherEntries; ++n) {
            entries.emplace_back("sound/" + other + "/s" + number(n, 4) + ".wav", small);
        }
        if (!writeArchive(game + QStringLiteral("/%1.pk3").arg(QString::fromStdString(other)),
                          entries)) {
            return false;
        }
    }
    // The map maker's own.
    std::string script;
    // The map maker's 30 pictures are loose files under the folder, not in any archive.
    for (int n = 0; n < 30; ++n) {
        const std::string name = "textures/dm_bench/s" + number(n);
        script += name + "\n{\n\t{\n\t\tmap " + name + ".tga\n\t}\n}\n";
        if (!writeFile(game + QString::fromStdString("/" + name + ".tga"), small)) {
            return false;
        }
    }
    // The chain of && skips every later write once one has failed.
    bool written = writeFile(game + QStringLiteral("/scripts/dm_bench.shader"),
                             QByteArray::fromStdString(script));
    for (int n = 0; n < 10; ++n) {
        const std::string folder = "models/dm_bench/m" + number(n);
        written = written &&
                  writeFile(game + QString::fromStdString("/" + folder + ".tik"),
                            QByteArray::fromStdString("TIKI\nsetup\n{\n\tpath " + folder +
                                                      "\n\tskelmodel m.skb\n}\n")) &&
                  writeFile(game + QString::fromStdString("/" + folder + "/m.skb"), small);
    }
    // The .mni uses CRLF line ends, and its screenshot names the picture written just before it.
    written = written && writeFile(game + QStringLiteral("/mapshots/dm_bench.tga"), small) &&
              writeFile(game + QStringLiteral("/maps/dm_bench.mni"),
                        "LevelProperties\r\n{\r\nmapname \"dm_bench\"\r\nlongmapname \"Bench\"\r\n"
                        "screenshot \"mapshots/dm_bench.tga\"\r\n}\r\n");
    // The map: 300 stock shaders, its own 30, 40 of other maps' pictures, 20 missing and 10 only
    // on brush sides; 20,000 surfaces over all but the last 10.
    std::vector<std::string> shaders;
    // Archive n % 10, script (n / 10) % 10, shader n % 40. For example, n = 123 gives
    // "textures/stock03_02/s03".
    for (int n = 0; n < 300; ++n) {
        shaders.push_back(stockShader(n % kStockArchives, (n / 10) % kScriptsPerArchive, n % 40));
    }
    for (int n = 0; n < 30; ++n) {
        shaders.push_back("textures/dm_bench/s" + number(n));
    }
    // These name pictures, not script shaders. For example, n = 13 gives
    // "textures/dm_other03/t0013", which dm_other03.pk3 holds.
    for (int n = 0; n < 40; ++n) {
        shaders.push_back("textures/dm_other" + number(n % kOtherArchives) + "/t" + number(n, 4));
    }
    // No archive or loose file provides these names.
    for (int n = 0; n < 20; ++n) {
        shaders.push_back("textures/dm_bench/missing" + number(n));
    }
    // These take indices 380 to 389 of the 390-entry list.
    for (int n = 0; n < 10; ++n) {
        shaders.push_back("common/clip" + number(n));
    }
    std::vector<int> surfaces;
    // Surface n uses shader index n % 390. For example, surface 1,000 uses index 220. Since 20,000
    // = 51 × 390 + 110, indices 0 to 109 get 52 surfaces and the rest get 51.
    for (int n = 0; n < 20000; ++n) {
        surfaces.push_back(n % 390);
    }
    std::string entities =
        "{\n\"classname\" \"worldspawn\"\n\"soundtrack\" \"music/dm_bench.mus\"\n}\n";
    // Entities 0 to 299 are stock models, 300 to 309 are the map maker's models, 310 to 509 are
    // speakers and 510 to 799 are lights. 310 models in all.
    for (int n = 0; n < 800; ++n) {
        entities += "{\n\"origin\" \"" + std::to_string(n) + " 0 0\"\n";
        // n = 157 names "stock07/m57.tik", whose files sit under models/stock07/m57 in pak7.pk3.
        if (n < 300) {
            entities += "\"classname\" \"misc_model\"\n\"model\" \"stock" + number(n % 10) + "/m" +
                        number(n % 100) + ".tik\"\n";
        } else if (n < 310) {
            entities += "\"classname\" \"misc_model\"\n\"model\" \"dm_bench/m" + number(n - 300) +
                        ".tik\"\n";
        } else if (n < 510) {
            // n = 423 gives "sound/stock03/w023.wav", one of the 200 sounds in each stock archive.
            entities += "\"classname\" \"target_speaker\"\n\"noise\" \"sound/stock" +
                        number(n % 10) + "/w" + number(n % 200, 3) + ".wav\"\n";
        } else {
            entities += "\"classname\" \"light\"\n\"light\" \"300\"\n";
        }
        entities += "}\n";
    }
    // shaders[5] is stockShader(5, 0, 5), that is "textures/stock05_00/s05".
    written = written &&
              writeFile(game + QStringLiteral("/maps/dm_bench.bsp"),
                        ef2Map(shaders, surfaces,
                               {"textures/dm_bench/s00", "textures/fog/a", shaders[5]}, entities));
    // main tests for this marker to decide whether to build the folder again.
    return written && writeFile(game + QStringLiteral("/made"), "yes");
}

// Drops the folder's files from the page cache; the share of their pages still cached after.
double dropFromPageCache(const QString& game) {
    // pages counts the pages of every file mincore could look at; cached counts those still
    // resident.
    std::int64_t pages = 0;
    std::int64_t cached = 0;
    const long pageSize = sysconf(_SC_PAGESIZE);
    QDirIterator it(game, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QByteArray path = QFile::encodeName(it.next());
        // Files that cannot be opened are skipped and do not count towards the share.
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            continue;
        }
        ::fdatasync(fd);
        ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
        struct stat status {};
        // Empty files are skipped, since mmap of zero bytes fails.
        if (::fstat(fd, &status) == 0 && status.st_size > 0) {
            // mincore needs an address range, so the file is mapped without being read. Looking
            // does not fault pages in.
            void* mapped = ::mmap(nullptr, static_cast<std::size_t>(status.st_size), PROT_READ,
                                  MAP_SHARED, fd, 0);
            if (mapped != MAP_FAILED) {
                // Rounds up: a 5,000-byte file on 4,096-byte pages spans 2 pages.
                const std::size_t count =
                    (static_cast<std::size_t>(status.st_size) + pageSize - 1) / pageSize;
                std::vector<unsigned char> resident(count);
                if (::mincore(mapped, static_cast<std::size_t>(status.st_size), resident.data()) ==
                    0) {
                    pages += static_cast<std::int64_t>(count);
                    for (unsigned char page : resident) {
                        // Only the lowest bit of each byte tells whether the page is resident.
                        cached += page & 1;
                    }
                }
                ::munmap(mapped, static_cast<std::size_t>(status.st_size));
            }
        }
        ::close(fd);
    }
    // A share from 0 to 1, or 0 when no page was counted.
    return pages > 0 ? static_cast<double>(cached) / static_cast<double>(pages) : 0;
}

// One whole run of plinthor-cli needs. status is -1 unless the process exited normally. lines and
// missing are counted from its standard output.
struct Run {
    double ms = 0;
    double peakMiB = 0;
    int status = -1;
    int lines = 0;
    int missing = 0;
};

// Each call truncates and rewrites the same output file, so the counts describe this run only.
Run runNeeds(const QString& game, const std::string& output) {
    Run run;
    const QByteArray folder = QFile::encodeName(game);
    // The clock starts before fork, so ms includes fork, exec and process exit.
    const auto start = Clock::now();
    const pid_t child = ::fork();
    // The child sends its standard output to the file and replaces itself with plinthor-cli. If
    // execv fails, it exits with 127, which shows up in status.
    if (child == 0) {
        const int out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ::dup2(out, 1);
        const char* const argv[] = {PLINTHOR_CLI,       "needs",    "--game-folder",
                                    folder.constData(), "dm_bench", nullptr};
        ::execv(PLINTHOR_CLI, const_cast<char* const*>(argv));
        ::_exit(127);
    }
    int status = 0;
    // wait4 blocks until this child ends and fills usage with the child's own figures, not the
    // parent's.
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    // ru_maxrss is in kilobytes, so dividing by 1,024 gives MiB.
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(output);
    for (std::string line; std::getline(in, line);) {
        ++run.lines;
        // rfind from position 0 is a starts-with test.
        run.missing += line.rfind("missing ", 0) == 0 ? 1 : 0;
    }
    return run;
}

// Takes a copy, so sorting leaves the caller's order alone. {5, 1, 3} gives 3; {4, 1, 3, 2} gives
// (2 + 3) / 2 = 2.5.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The first three fields of /proc/loadavg are the 1-, 5- and 15-minute load averages.
std::string loadAverage() {
    std::ifstream in("/proc/loadavg");
    std::string one, five, fifteen;
    in >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

}  // namespace

int main(int argc, char** argv) {
    // libzip converts each entry's time as it opens an archive: with TZ set, without a look at
    // /etc/localtime for each (see settleTimeZoneForArchives), as plinthor-cli does.
    if (getenv("TZ") == nullptr) {
        // Set only when unset; a TZ the caller chose is kept.
        setenv("TZ", ":/etc/localtime", 1);
    }
    // Made even when FOLDER is given, since the output file always lives here.
    QTemporaryDir temporary;
    const QString game = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path() + "/game";
    // A folder without the marker is built or rebuilt in place.
    if (!QFileInfo::exists(game + QStringLiteral("/made"))) {
        QDir().mkpath(game);
        const auto start = Clock::now();
        if (!makeGameFolder(game)) {
            std::fprintf(stderr, "plinthor_needs_bench: can not make the game data folder %s\n",
                         qPrintable(game));
            return 1;
        }
        std::printf("Made the game data folder %s in %.1f s\n", qPrintable(game),
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    // Every run writes and then reads this one file.
    const std::string output = (temporary.path() + QStringLiteral("/needs.txt")).toStdString();
    const std::string loadAtStart = loadAverage();

    std::vector<double> coldMs, warmMs, peaks;
    std::vector<double> leftCached;
    Run last;
    // Three cold runs, each after a drop. leftCached keeps one share per round.
    for (int round = 0; round < 3; ++round) {
        leftCached.push_back(dropFromPageCache(game));
        last = runNeeds(game, output);
        coldMs.push_back(last.ms);
        peaks.push_back(last.peakMiB);
    }
    // This run refills the page cache after the last cold run, and its figures are thrown away.
    runNeeds(game, output);  // warms the cache again
    for (int round = 0; round < 7; ++round) {
        last = runNeeds(game, output);
        warmMs.push_back(last.ms);
        // peaks gathers all ten measured runs, three cold and seven warm.
        peaks.push_back(last.peakMiB);
    }
    const double cold = median(coldMs);
    const double warm = median(warmMs);
    const double peak = *std::max_element(peaks.begin(), peaks.end());
    // lines, missing and the exit status come from the last warm run.
    std::printf(
        "\nplinthor-cli needs: 20 archives, 50,000 entries; %d lines (%d missing), exit %d\n\n",
        last.lines, last.missing, last.status);
    std::printf("| %-44s | %-34s | %-8s | %-6s |\n", "Measure", "Median", "Goal", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(46, '-').c_str(), std::string(36, '-').c_str(),
                std::string(10, '-').c_str(), std::string(8, '-').c_str());
    char text[128];
    // The largest share left cached over the three drops is shown as a percentage.
    std::snprintf(text, sizeof text, "%.0f ms (%.0f to %.0f; %.1f%% left cached)", cold,
                  *std::min_element(coldMs.begin(), coldMs.end()),
                  *std::max_element(coldMs.begin(), coldMs.end()),
                  100 * *std::max_element(leftCached.begin(), leftCached.end()));
    std::printf("| %-44s | %-34s | %-8s | %-6s |\n", "needs, the folder dropped from the cache",
                text, "< 3 s", cold < 3000 ? "met" : "missed");
    std::snprintf(text, sizeof text, "%.0f ms (%.0f to %.0f)", warm,
                  *std::min_element(warmMs.begin(), warmMs.end()),
                  *std::max_element(warmMs.begin(), warmMs.end()));
    std::printf("| %-44s | %-34s | %-8s | %-6s |\n", "needs, warm", text, "< 1 s",
                warm < 1000 ? "met" : "missed");
    std::snprintf(text, sizeof text, "%.1f MiB", peak);
    std::printf("| %-44s | %-34s | %-8s | %-6s |\n", "needs, peak resident memory (of all runs)",
                text, "< 100 MB", peak * 1.048576 < 100 ? "met" : "missed");
    std::printf("\nLoad average (1, 5, 15 minutes) at the start: %s, at the end: %s.\n",
                loadAtStart.c_str(), loadAverage().c_str());
    // Returns 0 whatever status plinthor-cli exited with.
    return 0;
}
