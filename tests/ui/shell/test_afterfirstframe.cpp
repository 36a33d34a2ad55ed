// What the program does before its window's first frame, and what it leaves until after: no
// image-format plugin is loaded for the icon or the style's pictures, which are read pixel for
// pixel as Qt reads them, and the game data folder is looked in only once the frame is shown.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QPixmapCache>
#include <QSettings>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#ifdef _WIN32
#include <windows.h>
// windows.h first: psapi.h needs its types.
#include <psapi.h>
#endif

// LeakSanitizer's check at the end of the process stops on the thread-local storage that the JPEG
// plugin's library leaves once a worker thread loaded it (a fault of that sanitizer's tracer, not
// of the program's): the one test that loads it turns the check off for its own process, through
// the hook the sanitizer asks of programs for that.
namespace {
bool leakCheckAtExitOff = false;
}  // namespace
#ifdef __SANITIZE_ADDRESS__
extern "C" int __lsan_is_turned_off();
extern "C" int __lsan_is_turned_off() {
    return leakCheckAtExitOff ? 1 : 0;
}
#endif

#include "app/pngresource.h"
#include "app/settings.h"
#include "form/folderpicker.h"
#include "ui/kit/stylepictures.h"
#include "ui/shell/shell.h"
#include "ui/sidewindows/mapshotwindow.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::waitUntil;

const QString kFusionGroupBoxFrame =
    QStringLiteral(":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png");

// The image-format plugins mapped into this process.
int imagePluginsLoaded() {
    int count = 0;
#ifdef _WIN32
    std::vector<HMODULE> modules(1024);
    DWORD bytes = 0;
    if (!EnumProcessModules(GetCurrentProcess(), modules.data(),
                            static_cast<DWORD>(modules.size() * sizeof(HMODULE)), &bytes)) {
        return -1;
    }
    modules.resize(std::min<std::size_t>(bytes / sizeof(HMODULE), modules.size()));
    for (HMODULE module : modules) {
        wchar_t name[MAX_PATH];
        const DWORD length = GetModuleFileNameW(module, name, MAX_PATH);
        const QString path = QDir::fromNativeSeparators(
            QString::fromWCharArray(name, static_cast<qsizetype>(length)));
        if (path.contains(QLatin1String("/imageformats/"), Qt::CaseInsensitive)) {
            ++count;
        }
    }
#else
    std::ifstream maps("/proc/self/maps");
    for (std::string line; std::getline(maps, line);) {
        if (line.find("/imageformats/") != std::string::npos) {
            ++count;
        }
    }
#endif
    return count;
}

// Runs check once the window has painted its first frame, before anything the program itself
// leaves until then: an application-wide filter sees the paint before the window's own.
class AtFirstFrame : public QObject {
  public:
    AtFirstFrame(QWidget* window, std::function<void()> check)
        : window_(window), check_(std::move(check)) {
        qApp->installEventFilter(this);
    }
    ~AtFirstFrame() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (check_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->window() == window_) {
            QTimer::singleShot(0, qApp, std::move(check_));
            check_ = nullptr;
        }
        return false;
    }

  private:
    QWidget* window_;
    std::function<void()> check_;
};

TEST(FirstFrame, ThePngsItNeedsAreReadWithoutPluginsPixelForPixelAsQtReadsThem) {
    QStringList pictures{kFusionGroupBoxFrame};
    QDirIterator icons(QStringLiteral(":/icons/app"), QDir::Files);
    while (icons.hasNext()) {
        pictures.append(icons.next());
    }
    ASSERT_EQ(pictures.size(), 6);
    for (const QString& picture : pictures) {
        SCOPED_TRACE(picture.toStdString());
        const QImage ours = readPngResource(picture);
        const QImage qts(picture, "png");
        ASSERT_FALSE(ours.isNull());
        ASSERT_FALSE(qts.isNull());
        EXPECT_EQ(ours.format(), qts.format());
        EXPECT_EQ(ours.convertToFormat(QImage::Format_ARGB32_Premultiplied),
                  qts.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    }
    // Only resources, and only PNGs.
    EXPECT_TRUE(readPngResource(QStringLiteral("/etc/hostname")).isNull());
    EXPECT_TRUE(readPngResource(QStringLiteral(":/icons/app/none.png")).isNull());
}

TEST(FirstFrame, UnderFusionTheGroupBoxFrameComesFromThePixmapCache) {
    if (QApplication::style()->name().compare(QLatin1String("fusion"), Qt::CaseInsensitive) != 0) {
        GTEST_SKIP() << "the style is " << QApplication::style()->name().toStdString();
    }
    QPixmapCache::clear();
    const QPixmap cached = readStylePicturesAhead();
    ASSERT_FALSE(cached.isNull());
    // Found under the key Qt looks for, so Fusion's own load reads nothing.
    const QPixmap loaded(kFusionGroupBoxFrame);
    EXPECT_EQ(loaded.cacheKey(), cached.cacheKey());
}

TEST(FirstFrame, LoadsNoImagePluginWhichPicturesStillUseAfterwards) {
    if (imagePluginsLoaded() > 0) {
        GTEST_SKIP() << "an earlier test of this run loaded Qt's image plugins; ctest runs each "
                        "test on its own";
    }
    const auto shell = startProgram();
    int pluginsAtFirstFrame = -1;
    const AtFirstFrame watch(shell->mainWindow(), [&pluginsAtFirstFrame] {
        pluginsAtFirstFrame = imagePluginsLoaded();
    });
    ASSERT_TRUE(waitUntil([&] { return pluginsAtFirstFrame >= 0; }));
    EXPECT_EQ(pluginsAtFirstFrame, 0);

    leakCheckAtExitOff = true;

    // Afterwards the viewer reads a JPEG, which only a plugin reads.
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    ASSERT_TRUE(QDir(game.path()).mkpath(QStringLiteral("mapshots")));
    QImage picture(24, 12, QImage::Format_RGB32);
    picture.fill(Qt::darkYellow);
    ASSERT_TRUE(picture.save(game.filePath(QStringLiteral("mapshots/dm_after.jpg")), "JPG"));
    FormState& form = shell->form();
    form.setText(Ctl::gameFolderBox, game.path().toStdString());
    form.type(Ctl::mapshotFileBox, "dm_after.jpg");
    QWidget* view = shell->widget(Ctl::viewMapshotButton);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, view->rect().center());
    MapshotWindow* viewer = shell->mapshotWindow();
    ASSERT_NE(viewer, nullptr);
    ASSERT_TRUE(waitUntil([viewer] { return !viewer->loading(); }));
    EXPECT_EQ(viewer->picture().outcome, MapshotOutcome::Found);
    EXPECT_EQ(viewer->picture().image.size(), QSize(24, 12));
    EXPECT_GT(imagePluginsLoaded(), 0);
}

// A game data folder remembered from the last run is looked in once the window is on screen:
// the picture made after the path was typed, but before the window showed, is found.
TEST(FirstFrame, TheRememberedGameFolderIsLookedInOnlyOnceTheWindowHasShownIt) {
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    const QString game = temp.filePath(QStringLiteral("base"));
    ASSERT_TRUE(QDir(game).mkpath(QStringLiteral("mapshots")));
    const QString settingsFile = temp.filePath(QStringLiteral("settings.ini"));
    {
        QSettings store(settingsFile, QSettings::IniFormat);
        Settings settings;
        settings.gameFolder = game;
        ASSERT_TRUE(writeSettings(store, settings));
    }
    testing::RecordedMessages messages;
    FormServices services;
    services.messages = &messages;
    services.platform = testing::unixPlatform();
    const auto shell = startShell(std::move(services), iniSettingsStore(settingsFile));
    FormState& form = shell->form();
    ASSERT_EQ(form.text(Ctl::gameFolderBox), game.toStdString());
    // The path alone says the folder "mapshots/" is no picture.
    EXPECT_EQ(form.text(Ctl::mapshotNote), "Not found under the game data folder");
    form.type(Ctl::mapshotFileBox, "dm_late.png");
    EXPECT_EQ(form.text(Ctl::mapshotNote), kLookingNote);
    QImage late(2, 2, QImage::Format_RGB32);
    late.fill(Qt::darkCyan);
    ASSERT_TRUE(late.save(game + QStringLiteral("/mapshots/dm_late.png"), "PNG"));
    QApplication::processEvents();
    EXPECT_EQ(form.text(Ctl::mapshotNote), kLookingNote);

    shell->show();
    EXPECT_TRUE(
        waitUntil([&] { return form.text(Ctl::mapshotNote) == "Found in the game data folder"; }));
    const auto* note = qobject_cast<QLabel*>(shell->widget(Ctl::mapshotNote));
    ASSERT_NE(note, nullptr);
    EXPECT_EQ(note->text(), QStringLiteral("Found in the game data folder"));
    EXPECT_TRUE(messages.messages.empty());
}

}  // namespace
}  // namespace plinthor
