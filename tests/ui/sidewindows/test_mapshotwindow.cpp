// The mapshot viewer, the note beside the Mapshot heading, the quieter one inside the map name's
// field, pictures dropped on the Mapshot band and the game data folder's "...", through real
// widgets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <algorithm>
#include <map>

#include "ui/sidewindows/mapshotwindow.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::dropOn;
using testing::waitUntil;
using testing::Windows;

class MapshotViewer : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(temp_.isValid());
        ASSERT_TRUE(QDir(temp_.path()).mkpath(QStringLiteral("base/mapshots")));
        QImage picture(64, 32, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        ASSERT_TRUE(picture.save(file("mapshots/dm_view.png"), "PNG"));
        QFile cut(file("mapshots/dm_cut.png"));
        ASSERT_TRUE(cut.open(QIODevice::WriteOnly));
        cut.write("\x89PNG\r\n\x1a\n", 8);
    }

    QString game() const { return temp_.path() + QStringLiteral("/base"); }
    QString file(const QString& relative) const { return game() + u'/' + relative; }

    // The viewer once it has shown what it read.
    static MapshotWindow* shownViewer(Windows& windows) {
        MapshotWindow* viewer = windows.shell().mapshotWindow();
        if (viewer == nullptr || !waitUntil([&] { return !viewer->loading(); })) {
            ADD_FAILURE() << "no viewer, or it never finished reading";
            return nullptr;
        }
        return viewer;
    }

  private:
    QTemporaryDir temp_;
};

// The mapshot note once the folders' first listing, read off the interface thread, has answered.
QString answeredNote(Windows& windows) {
    auto* note = windows.as<QLabel>(Ctl::mapshotNote);
    waitUntil([&] { return note->text() != QString::fromUtf8(kLookingNote); });
    return note->text();
}

// The label's note once the look-ups under way have answered and their answers have come back
// through the event loop: after the folder changed, what the note says at once is what the folder
// held when last read.
QString settledNote(Windows& windows, QLabel* note) {
    windows.form().services().gameFiles->finishLookups();
    QCoreApplication::sendPostedEvents();
    return note->text();
}

QString labelText(QWidget* window, const char* name) {
    auto* label = window->findChild<QLabel*>(QString::fromLatin1(name));
    return label != nullptr ? label->text() : QStringLiteral("<no label %1>").arg(name);
}

TEST_F(MapshotViewer, ShowsThePictureScaledToFitAndFollowsThePath) {
    Windows windows;
    windows.form().setText(Ctl::gameFolderBox, game().toStdString());
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_view.png"));
    EXPECT_EQ(answeredNote(windows), QStringLiteral("Found in the game data folder"));
    windows.click(Ctl::viewMapshotButton);
    MapshotWindow* viewer = shownViewer(windows);
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    auto* image = viewer->findChild<QLabel*>(QStringLiteral("image"));
    ASSERT_NE(image, nullptr);
    const QPixmap shown = image->pixmap();
    ASSERT_FALSE(shown.isNull());
    const QSize shownSize = shown.deviceIndependentSize().toSize();
    // Scaled up into the box, its proportions kept.
    EXPECT_TRUE(shownSize.width() == image->width() || shownSize.height() == image->height())
        << shownSize.width() << "x" << shownSize.height();
    EXPECT_LE(shownSize.width(), image->width());
    EXPECT_LE(shownSize.height(), image->height());
    EXPECT_NEAR(shownSize.width(), 2 * shownSize.height(), 2);
    EXPECT_EQ(shown.toImage().pixelColor(shown.width() / 2, shown.height() / 2),
              QColor(Qt::darkCyan));
    EXPECT_EQ(labelText(viewer, "size"), QStringLiteral("64 x 32 pixels"));
    EXPECT_TRUE(labelText(viewer, "source").endsWith(file("mapshots/dm_view.png")))
        << labelText(viewer, "source").toStdString();

    // Not modal: the main window still takes typing, and the viewer follows it.
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_none.png"));
    ASSERT_EQ(shownViewer(windows), viewer);
    EXPECT_EQ(viewer->picture().outcome, MapshotOutcome::Missing);
    EXPECT_TRUE(image->pixmap().isNull());
    EXPECT_TRUE(labelText(viewer, "image")
                    .startsWith(QStringLiteral("Not found under the game data folder")));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_cut.png"));
    ASSERT_EQ(shownViewer(windows), viewer);
    EXPECT_EQ(viewer->picture().outcome, MapshotOutcome::Unreadable);
    EXPECT_TRUE(labelText(viewer, "image").startsWith(QStringLiteral("Can not be read")));
    windows.form().setText(Ctl::gameFolderBox, "");
    ASSERT_EQ(shownViewer(windows), viewer);
    EXPECT_TRUE(labelText(viewer, "image").contains(QStringLiteral("Game Data Folder")));

    // A second click brings the same viewer forward.
    windows.click(Ctl::viewMapshotButton);
    EXPECT_EQ(windows.shell().mapshotWindow(), viewer);
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

// The viewer opens beside the main window, all of it on the screen, and Escape or Ctrl+W closes it.
TEST_F(MapshotViewer, OpensBesideTheMainWindowAndEscapeOrCtrlWClosesIt) {
    for (const QKeySequence& keys :
         {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
        SCOPED_TRACE(keys.toString().toStdString());
        Windows windows;
        windows.click(Ctl::viewMapshotButton);
        const QPointer<MapshotWindow> viewer = windows.shell().mapshotWindow();
        ASSERT_NE(viewer, nullptr);
        const QRect main = windows.shell().mainWindow()->frameGeometry();
        const QRect beside = viewer->frameGeometry();
        EXPECT_TRUE(viewer->screen()->availableGeometry().contains(beside));
        EXPECT_FALSE(beside.intersects(main));
        EXPECT_LE(std::max(beside.left() - main.right(), main.left() - beside.right()), 16);
        EXPECT_EQ(beside.top(), main.top());

        viewer->activateWindow();
        ASSERT_TRUE(waitUntil([&] { return QApplication::activeWindow() == viewer; }));
        QTest::keySequence(viewer, keys);
        Windows::settle();
        EXPECT_TRUE(viewer.isNull());
        EXPECT_EQ(windows.shell().mapshotWindow(), nullptr);
    }
}

TEST_F(MapshotViewer, TheMapshotBandTakesOnePictureFileAndLeavesOtherDrops) {
    Windows windows;
    auto* band = windows.shell().mainWindow()->findChild<QWidget*>(QStringLiteral("fraMapshot"));
    ASSERT_NE(band, nullptr);
    ASSERT_TRUE(band->isAncestorOf(windows.widget(Ctl::mapshotFileBox)));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_before.tga"));
    const QUrl picture = QUrl::fromLocalFile(file("levelshots/dm_drop.jpg"));
    // A dropped map file goes on to the main window, which opens it; the band takes pictures only.
    for (const QList<QUrl>& refused :
         {QList<QUrl>{picture, QUrl::fromLocalFile(file("mapshots/dm_view.png"))},
          QList<QUrl>{QUrl(QStringLiteral("https://example.org/dm_web.png"))}}) {
        EXPECT_FALSE(dropOn(band, refused)) << refused.constFirst().toString().toStdString();
    }
    EXPECT_EQ(windows.form().text(Ctl::mapshotPathBox), "mapshots/dm_before.tga");

    windows.form().setText(Ctl::gameFolderBox, game().toStdString());
    EXPECT_TRUE(dropOn(band, {picture}));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::mapshotPathBox)->text(),
              QStringLiteral("levelshots/dm_drop.jpg"));
    EXPECT_TRUE(dropOn(band, {QUrl::fromLocalFile(file("levels/alpha/dm_other.tga"))}));
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::customFolderBox)->text(), QStringLiteral("levels/alpha/"));
    EXPECT_TRUE(windows.widget(Ctl::customFolderBox)->isVisible());
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

TEST_F(MapshotViewer, TheGameFolderButtonTypesThePickedFolder) {
    Windows windows;
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_view.png"));
    windows.picker.answer = game().toStdString();
    windows.click(Ctl::gameFolderBrowseButton);
    EXPECT_EQ(windows.picker.asked.size(), 1u);
    EXPECT_EQ(windows.as<QLineEdit>(Ctl::gameFolderBox)->text(), game());
    EXPECT_EQ(answeredNote(windows), QStringLiteral("Found in the game data folder"));
}

// The map's note stands at the end inside the map name's field, the typed text kept clear of it,
// and moves no control of the window.
TEST_F(MapshotViewer, TypingTheMapNameShowsItsNoteAtTheEndOfItsField) {
    ASSERT_TRUE(QDir(game()).mkpath(QStringLiteral("maps")));
    QFile map(file(QStringLiteral("maps/dm_view.bsp")));
    ASSERT_TRUE(map.open(QIODevice::WriteOnly));
    map.close();
    Windows windows;
    auto* field = windows.as<QLineEdit>(Ctl::mapNameBox);
    auto* note = windows.as<QLabel>(Ctl::mapNote);
    std::map<Ctl, QRect> places;
    for (Ctl c : mainWindowOrder()) {
        places[c] = windows.widget(c)->geometry();
    }
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_view"));
    EXPECT_EQ(note->text(), QString()) << "no game data folder yet";
    EXPECT_EQ(field->textMargins().right(), 0);
    windows.typeInto(Ctl::gameFolderBox, game());

    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("dm_view"), QStringLiteral("Found in maps/")},
        {QStringLiteral("DM_View"), QStringLiteral("Found in maps/")},
        {QStringLiteral("dm_none"), QStringLiteral("Not found")},
    };
    for (const auto& [typed, expected] : cases) {
        windows.typeInto(Ctl::mapNameBox, typed);
        waitUntil([&] { return note->text() != QString::fromUtf8(kLookingNote); });
        EXPECT_EQ(note->text(), expected) << typed.toStdString();
        EXPECT_TRUE(note->isVisible());
        EXPECT_TRUE(field->geometry().contains(note->geometry())) << typed.toStdString();
        EXPECT_GT(note->x(), field->x() + field->width() / 2) << typed.toStdString();
        EXPECT_GT(field->textMargins().right(), note->width()) << typed.toStdString();
        EXPECT_TRUE(note->toolTip().isEmpty()) << "the whole note shows";
    }
    // A note longer than its share of the field is cut short, the whole of it in its tooltip.
    for (const QString& broken : {QStringLiteral("pak8.pk3"), QStringLiteral("pak9.pk3")}) {
        QFile archive(file(broken));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write("not an archive");
    }
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_other"));
    EXPECT_EQ(settledNote(windows, note),
              QStringLiteral("Not found; 2 archives could not be read: pak9.pk3, pak8.pk3"));
    EXPECT_LE(note->width(), field->width() / 2);
    EXPECT_EQ(note->toolTip(), note->text());
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_other");

    // The mapshot's note, naming archives with long names, is cut short in its row as well.
    for (int i = 0; i < 4; ++i) {
        QFile archive(file(QStringLiteral("zz_a_rather_long_archive_name_%1.pk3").arg(i)));
        ASSERT_TRUE(archive.open(QIODevice::WriteOnly));
        archive.write("not an archive");
    }
    auto* mapshotNote = windows.as<QLabel>(Ctl::mapshotNote);
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_none.png"));
    EXPECT_TRUE(settledNote(windows, mapshotNote)
                    .startsWith(QStringLiteral("Not found under the game data folder; 6 archives")))
        << mapshotNote->text().toStdString();
    EXPECT_EQ(mapshotNote->toolTip(), mapshotNote->text());
    EXPECT_LT(mapshotNote->width(),
              mapshotNote->fontMetrics().horizontalAdvance(mapshotNote->text()));

    for (Ctl c : mainWindowOrder()) {
        if (c != Ctl::mapNote) {
            EXPECT_EQ(windows.widget(c)->geometry(), places[c]) << controlName(c);
        }
    }
    windows.typeInto(Ctl::mapNameBox, QString());
    EXPECT_EQ(note->text(), QString());
    EXPECT_EQ(field->textMargins().right(), 0);
    EXPECT_TRUE(windows.messages.messages.empty());
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

}  // namespace
}  // namespace plinthor
