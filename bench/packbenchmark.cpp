// plinthor-cli pack over 200 MB of the map maker's loose files: 1,000 files of about 200 KB, half
// of them compressed already (.jpg pictures and .ogg sounds of random bytes), half not (.tga
// pictures and .wav sounds that deflate to about two fifths), beside zip -q -r at its default level
// over the same files. Each run is a whole process, the two in turn after a warm-up of each, so
// a machine that slows down slows both; the figures are medians, and the peak memory is the
// process's own (wait4's ru_maxrss).
// Goals: pack takes no longer than zip, and holds less than 150 MB at its peak.
// Usage: plinthor_pack_bench [FOLDER]   the files are made in FOLDER, or in a temporary folder;
// a FOLDER made before is used again.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "benchfiles.h"

namespace {

using Clock = std::chrono::steady_clock;
using plinthor::bench::ef2Map;
using plinthor::bench::writeFile;

constexpr int kFileBytes = 210'000;
constexpr int kPictures = 500;  // half .tga, half .jpg
constexpr int kSounds = 497;    // half .wav, half .ogg; with the map, its .mni and mapshot: 1,000

std::string number(int n) {
    char text[8];
    std::snprintf(text, sizeof text, "%03d", n);
    return text;
}

QByteArray randomBytes(std::mt19937& draw) {
    QByteArray bytes(kFileBytes, Qt::Uninitialized);
    for (char& byte : bytes) {
        byte = static_cast<char>(draw() & 0xff);
    }
    return bytes;
}

// A picture of soft gradients with a little noise here and there.
QByteArray tgaLike(std::mt19937& draw, int seed) {
    QByteArray bytes(kFileBytes, Qt::Uninitialized);
    for (int i = 0; i < kFileBytes; ++i) {
        const int x = (i / 4) % 256;
        const int y = i / 1024;
        const int noise = draw() % 8 == 0 ? static_cast<int>(draw() & 7) : 0;
        bytes[i] = static_cast<char>(((x + y + seed) / 3 + (i % 4) * 40 + noise) & 0xff);
    }
    return bytes;
}

// 16-bit samples of a tone with a little noise.
QByteArray wavLike(std::mt19937& draw, int seed) {
    QByteArray bytes(kFileBytes, Qt::Uninitialized);
    for (int i = 0; i + 1 < kFileBytes; i += 2) {
        const double t = static_cast<double>(i / 2) / 22050.0;
        const int sample = static_cast<int>(8000 * std::sin(2 * M_PI * (220 + seed % 8) * t)) +
                           (draw() % 4 == 0 ? static_cast<int>(draw() % 4) : 0);
        bytes[i] = static_cast<char>(sample & 0xff);
        bytes[i + 1] = static_cast<char>((sample >> 8) & 0xff);
    }
    return bytes;
}

bool makeFiles(const QString& game) {
    std::mt19937 draw(20240611);
    std::vector<std::string> shaders;
    bool written = true;
    for (int n = 0; n < kPictures && written; ++n) {
        const std::string name = "textures/bench/t" + number(n);
        shaders.push_back(name);
        written =
            n % 2 == 0
                ? writeFile(game + QString::fromStdString("/" + name + ".tga"), tgaLike(draw, n))
                : writeFile(game + QString::fromStdString("/" + name + ".jpg"), randomBytes(draw));
    }
    std::vector<int> surfaces;
    for (int n = 0; n < kPictures; ++n) {
        surfaces.push_back(n);
    }
    std::string entities = "{\n\"classname\" \"worldspawn\"\n}\n";
    for (int n = 0; n < kSounds && written; ++n) {
        const std::string name = "sound/bench/s" + number(n) + (n % 2 == 0 ? ".wav" : ".ogg");
        entities += "{\n\"classname\" \"target_speaker\"\n\"noise\" \"" + name + "\"\n}\n";
        written = writeFile(game + QString::fromStdString("/" + name),
                            n % 2 == 0 ? wavLike(draw, n) : randomBytes(draw));
    }
    return written &&
           writeFile(game + QStringLiteral("/levelshots/dm_bench.jpg"), randomBytes(draw)) &&
           writeFile(game + QStringLiteral("/maps/dm_bench.mni"),
                     "LevelProperties\r\n{\r\nmapname \"dm_bench\"\r\nlongmapname \"Bench\"\r\n"
                     "screenshot \"levelshots/dm_bench.jpg\"\r\n}\r\n") &&
           writeFile(game + QStringLiteral("/maps/dm_bench.bsp"),
                     ef2Map(shaders, surfaces, {}, entities));
}

struct Run {
    double ms = 0;
    double peakMiB = 0;
    int status = -1;
};

// Runs the program in the folder, its output thrown away.
Run runIn(const QString& folder, const std::vector<std::string>& arguments) {
    const QByteArray where = QFile::encodeName(folder);
    std::vector<char*> argv;
    for (const std::string& argument : arguments) {
        argv.push_back(const_cast<char*>(argument.c_str()));
    }
    argv.push_back(nullptr);
    Run run;
    std::fflush(stdout);  // or the child's copy of what is still buffered is printed too
    const auto start = Clock::now();
    const pid_t child = ::fork();
    if (child == 0) {
        if (::chdir(where.constData()) != 0) {
            ::_exit(126);
        }
        if (std::freopen("/dev/null", "w", stdout) == nullptr) {
            ::_exit(126);
        }
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    ::wait4(child, &status, 0, &usage);
    run.ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    run.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

int main(int argc, char** argv) {
    QTemporaryDir temporary;
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : temporary.path();
    const QString game = root + QStringLiteral("/game");
    if (!QFileInfo::exists(root + QStringLiteral("/made"))) {
        const auto start = Clock::now();
        if (!QDir().mkpath(game) || !makeFiles(game) ||
            !writeFile(root + QStringLiteral("/made"), "yes")) {
            std::fprintf(stderr, "plinthor_pack_bench: can not make the files in %s\n",
                         qPrintable(root));
            return 1;
        }
        std::printf("Made 1,000 files in %s in %.1f s\n", qPrintable(game),
                    std::chrono::duration<double>(Clock::now() - start).count());
    }
    const std::string packed = (root + QStringLiteral("/pack.pk3")).toStdString();
    const QString zipped = root + QStringLiteral("/zip.zip");
    const std::vector<std::string> pack = {PLINTHOR_CLI, "pack", "--game-folder", ".",
                                           "--output",   packed, "--force",       "dm_bench"};
    // zip adds to an archive already there, so each run starts without one.
    const std::vector<std::string> zip = {"zip",  "-q",         "-r",       zipped.toStdString(),
                                          "maps", "levelshots", "textures", "sound"};
    std::vector<double> packMs, zipMs, ratios, peaks;
    int packStatus = 0, zipStatus = 0;
    for (int round = 0; round < 5; ++round) {
        QFile::remove(zipped);
        const Run a = runIn(game, pack);
        QFile::remove(zipped);
        const Run b = runIn(game, zip);
        packStatus = std::max(packStatus, a.status);
        zipStatus = std::max(zipStatus, b.status);
        if (round == 0) {
            continue;  // the warm-up: the files into the page cache
        }
        packMs.push_back(a.ms);
        zipMs.push_back(b.ms);
        ratios.push_back(a.ms / b.ms);
        peaks.push_back(a.peakMiB);
    }
    const double packMedian = median(packMs);
    const double zipMedian = median(zipMs);
    const double ratio = median(ratios);
    const double peak = *std::max_element(peaks.begin(), peaks.end());
    std::printf("\nplinthor-cli pack (exit %d): %lld bytes; zip -q -r (exit %d): %lld bytes\n\n",
                packStatus,
                static_cast<long long>(QFileInfo(QString::fromStdString(packed)).size()), zipStatus,
                static_cast<long long>(QFileInfo(zipped).size()));
    std::printf("| %-40s | %-30s | %-12s | %-6s |\n", "Measure", "Median (4 runs)", "Goal", "");
    std::printf("|%s|%s|%s|%s|\n", std::string(42, '-').c_str(), std::string(32, '-').c_str(),
                std::string(14, '-').c_str(), std::string(8, '-').c_str());
    char text[96];
    std::snprintf(text, sizeof text, "%.0f ms (%.0f to %.0f)", packMedian,
                  *std::min_element(packMs.begin(), packMs.end()),
                  *std::max_element(packMs.begin(), packMs.end()));
    std::printf("| %-40s | %-30s | %-12s | %-6s |\n", "pack, 200 MB in 1,000 files", text, "", "");
    std::snprintf(text, sizeof text, "%.0f ms (%.0f to %.0f)", zipMedian,
                  *std::min_element(zipMs.begin(), zipMs.end()),
                  *std::max_element(zipMs.begin(), zipMs.end()));
    std::printf("| %-40s | %-30s | %-12s | %-6s |\n", "zip -q -r, the same files", text, "", "");
    std::snprintf(text, sizeof text, "%.2f (%.2f to %.2f)", ratio,
                  *std::min_element(ratios.begin(), ratios.end()),
                  *std::max_element(ratios.begin(), ratios.end()));
    std::printf("| %-40s | %-30s | %-12s | %-6s |\n", "pack / zip, run by run", text, "<= 1",
                ratio <= 1 ? "met" : "missed");
    std::snprintf(text, sizeof text, "%.1f MiB", peak);
    std::printf("| %-40s | %-30s | %-12s | %-6s |\n", "pack, peak resident memory (of all runs)",
                text, "< 150 MB", peak * 1.048576 < 150 ? "met" : "missed");
    return packStatus == 0 && zipStatus == 0 ? 0 : 1;
}
