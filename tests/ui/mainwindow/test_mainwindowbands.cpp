// The bands' widgets stand where they were drawn; the map name and mapshot boxes complete from
// what the game data folder holds, found off the interface thread; what the user types stays what
// was typed until a name is picked.

#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTranslator>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "form/optionboxes.h"
#include "ui/kit/translation.h"
#include "ui/kit/windowstyle.h"
#include "ui/mainwindow/mainwindowview.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::Windows;

bool writeFile(const QString& path) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("x") == 1;
}

QStringList offered(QLineEdit* edit) {
    QStringList names;
    if (edit->completer() == nullptr) {
        return names;
    }
    QAbstractItemModel* model = edit->completer()->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        names.append(model->index(row, 0).data().toString());
    }
    return names;
}

TEST(Completion, TheMapNameAndMapshotBoxesOfferWhatTheGameDataFolderHolds) {
    QTemporaryDir game;
    ASSERT_TRUE(game.isValid());
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_alpha.bsp"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_beta.bsp"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("maps/dm_beta.mni"))));
    ASSERT_TRUE(writeFile(game.filePath(QStringLiteral("mapshots/dm_alpha.tga"))));
    Windows windows;
    auto* mapName = windows.as<QLineEdit>(Ctl::mapNameBox);
    auto* file = windows.as<QLineEdit>(Ctl::mapshotFileBox);
    EXPECT_TRUE(offered(mapName).isEmpty()) << "nothing to offer without a game data folder";

    windows.typeInto(Ctl::gameFolderBox, game.path());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered(mapName).size() == 2; }, 10000));
    EXPECT_EQ(offered(mapName), (QStringList{"dm_alpha", "dm_beta"}));
    EXPECT_EQ(offered(file), QStringList{"dm_alpha.tga"});
    EXPECT_EQ(offered(windows.as<QLineEdit>(Ctl::mapshotPathBox)),
              QStringList{"mapshots/dm_alpha.tga"});

    // Typing offers, and changes nothing; picking a name is typing it.
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("alp"));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "alp");
    QAbstractItemView* popup = mapName->completer()->popup();
    ASSERT_TRUE(QTest::qWaitFor([&] { return popup->isVisible(); }, 5000));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_alpha");

    // Another folder: its own names, and none for no folder.
    windows.typeInto(Ctl::gameFolderBox, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] { return offered(mapName).isEmpty(); }, 10000));
    EXPECT_TRUE(offered(file).isEmpty());
}

// Where every widget of the main window stands at scale 1, in English and in German, at start and
// with the range and the custom mapshot folder shown, against the places recorded in
// mainwindowplaces.txt: building the bands in another way must move nothing. The places depend
// on the face the form is drawn in; they were recorded with the face the file names, and a
// machine without it skips the comparison. To record them anew, on purpose, run the case with
// PLINTHOR_RECORD_PLACES set to the file to write.

// One line per shown widget with a name: "state name x y width height", the place in the
// window's coordinates.
std::vector<std::string> shownPlaces(QWidget* window, const std::string& state) {
    std::vector<std::string> lines;
    for (QWidget* child : window->findChildren<QWidget*>()) {
        const QString name = child->objectName();
        if (name.isEmpty() || name.startsWith(QStringLiteral("qt_")) ||
            !child->isVisibleTo(window)) {
            continue;
        }
        const QPoint at = child->mapTo(window, QPoint(0, 0));
        lines.push_back(state + ' ' + name.toStdString() + ' ' + std::to_string(at.x()) + ' ' +
                        std::to_string(at.y()) + ' ' + std::to_string(child->width()) + ' ' +
                        std::to_string(child->height()));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
}

// The places of the window as it starts, and with the second player count and the custom
// mapshot folder shown.
std::vector<std::string> placesOfBothStates(const std::string& language) {
    Windows windows;
    QWidget* window = windows.shell().mainWindow();
    std::vector<std::string> lines = shownPlaces(window, language + "-start");
    lines.insert(lines.begin(), language + "-start window 0 0 " + std::to_string(window->width()) +
                                    ' ' + std::to_string(window->height()));
    windows.click(Ctl::playerRangeOption);
    windows.choose(Ctl::mapshotFolderList, QStringLiteral("Other..."));
    EXPECT_TRUE(windows.widget(Ctl::lastPlayerCountList)->isVisible());
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isVisible());
    for (std::string& line : shownPlaces(window, language + "-shown")) {
        lines.push_back(std::move(line));
    }
    return lines;
}

// The face and the height of a line of the form's text, which every place depends on.
std::string formFace() {
    QWidget probe;
    const QFont font = formFont(probe.font());
    const QFontInfo face(font);
    return "face " + face.family().toStdString() + ' ' +
           std::to_string(QFontMetrics(font).height());
}

std::vector<std::string> fileLines(const std::string& path) {
    std::vector<std::string> lines;
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.front() != '#') {
            lines.push_back(line);
        }
    }
    return lines;
}

TEST(Places, EveryWidgetOfTheMainWindowStandsWhereItWasRecorded) {
    std::vector<std::string> places = placesOfBothStates("en");
    ASSERT_TRUE(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
    for (std::string& line : placesOfBothStates("de")) {
        places.push_back(std::move(line));
    }
    removeTranslations();
    places.insert(places.begin(), formFace());

    if (const QByteArray record = qgetenv("PLINTHOR_RECORD_PLACES"); !record.isEmpty()) {
        std::ofstream out(record.toStdString());
        out << "# The main window's places at scale 1 on the large offscreen screen "
               "(test_mainwindowbands.cpp).\n";
        for (const std::string& line : places) {
            out << line << '\n';
        }
        ASSERT_TRUE(out.good()) << record.toStdString();
        GTEST_SKIP() << "recorded the places in " << record.toStdString();
    }
    const std::vector<std::string> recorded = fileLines(PLINTHOR_MAIN_WINDOW_PLACES);
    ASSERT_FALSE(recorded.empty()) << PLINTHOR_MAIN_WINDOW_PLACES;
    if (recorded.front() != places.front()) {
        GTEST_SKIP() << "the places were recorded with the " << recorded.front()
                     << ", this machine draws the form in the " << places.front();
    }
    if (QGuiApplication::primaryScreen()->devicePixelRatio() != 1.0 ||
        QGuiApplication::primaryScreen()->size() != QSize(1920, 1200)) {
        GTEST_SKIP() << "the places are those at scale 1 on the large screen";
    }
    // Line by line, so a moved widget is named with its old and new place.
    std::sort(places.begin(), places.end());
    std::vector<std::string> sortedRecorded = recorded;
    std::sort(sortedRecorded.begin(), sortedRecorded.end());
    std::vector<std::string> missing;
    std::set_difference(sortedRecorded.begin(), sortedRecorded.end(), places.begin(), places.end(),
                        std::back_inserter(missing));
    std::vector<std::string> added;
    std::set_difference(places.begin(), places.end(), sortedRecorded.begin(), sortedRecorded.end(),
                        std::back_inserter(added));
    EXPECT_EQ(missing, std::vector<std::string>{}) << "recorded, and no longer so";
    EXPECT_EQ(added, std::vector<std::string>{}) << "so now, and not recorded";
}

// Gives one caption a longer text than the window was drawn for, as a language might.
class LongerCaption : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* source, const char*, int) const override {
        if (std::string_view(source) == "Capture the Flag") {
            return QStringLiteral("Capture the Flag, in a caption far longer than drawn");
        }
        return {};
    }
};

class WithLongerCaption : public ::testing::Test {
  protected:
    void SetUp() override {
        // A translation must be on for the form's texts to be looked up at all.
        ASSERT_TRUE(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        QCoreApplication::installTranslator(&longer_);
    }
    void TearDown() override {
        QCoreApplication::removeTranslator(&longer_);
        removeTranslations();
    }

  private:
    LongerCaption longer_;
};

TEST_F(WithLongerCaption, ThePageAndTheWindowWidenRatherThanCutTheCaption) {
    Windows windows;
    MainWindowView* window = windows.shell().mainWindow();
    QWidget* page = window->formScroll()->widget();
    for (const OptionBox& row : kOptionBoxes) {
        QWidget* box = windows.widget(row.box);
        EXPECT_GE(box->width(), box->sizeHint().width()) << controlName(row.box);
    }
    EXPECT_GT(page->width(), 529);
    EXPECT_EQ(page->height(), 597 + 54) << "as high as drawn";
    EXPECT_EQ(window->width(), page->width());
    EXPECT_FALSE(window->formScroll()->horizontalScrollBar()->isVisible());
    EXPECT_TRUE(window->screen()->availableGeometry().contains(window->frameGeometry()));
    // The band lines reach across the wider page.
    auto* line = window->findChild<QWidget*>(QStringLiteral("Line1"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->width(), page->width() - 12);
}

}  // namespace
}  // namespace plinthor
