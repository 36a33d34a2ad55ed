// The pack window through real widgets over a small game data folder the tests write: its table
// as the eye and a screen reader take it, its status list and sorting, the folder a row's file is
// in, and "Pack" with its progress, its Cancel and its question before replacing an archive.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <set>
#include <thread>

#include "form/packrules.h"
#include "gamedata/gamefolderlisting.h"
#include "gamedata/releasepackjobs.h"
#include "packfixtures.h"
#include "picturefixtures.h"
#include "ui/kit/accessiblelabels.h"
#include "ui/kit/translation.h"
#include "ui/sidewindows/packwindow.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::waitUntil;
using testing::Windows;

class PackFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        // If the temporary directory could not be made, the test stops here, before any folder is
        // written into it.
        ASSERT_TRUE(temp_.isValid());
        // The game folder is the data folder the form looks things up in, out is the output folder
        // typed into the form, and packed is where the tests write archives.
        for (const char* folder : {"game", "out", "packed"}) {
            ASSERT_TRUE(QDir(temp_.path()).mkpath(QString::fromLatin1(folder)));
        }
        testing::writePackGameFolder(path("game"));
    }

    // Joins with a forward slash, so path("packed/dm_full.pk3") gives "<temp>/packed/dm_full.pk3";
    // where the window reports native separators, a test converts with QDir::toNativeSeparators.
    QString path(const char* relative) const {
        return temp_.path() + u'/' + QString::fromLatin1(relative);
    }

    // The map's entries typed and written, and the game data folder set; true once its look-up
    // has found the map and "Pack Map..." is offered.
    bool fillIn(Windows& windows, const QString& map) {
        windows.typeInto(Ctl::gameFolderBox, path("game"));
        windows.typeInto(Ctl::mapNameBox, map);
        windows.typeInto(Ctl::longNameBox, QStringLiteral("Full House"));
        windows.typeInto(Ctl::mapshotFileBox, map + QStringLiteral(".jpg"));
        windows.typeInto(Ctl::outputFolderBox, path("out") + u'/');
        // Messages from this step are cleared on the next line, so the tests' later checks of
        // windows.messages see only what the pack window produces.
        windows.click(Ctl::makeFileButton);
        windows.messages.messages.clear();
        // fillIn returns waitUntil's answer, so a test's ASSERT_TRUE on it fails when "Pack
        // Map..." never becomes enabled.
        return waitUntil([&] { return windows.form().enabled(Ctl::packMapButton); });
    }

    // Opens the pack window and waits for its plan.
    static PackWindow* openPlanned(Windows& windows) {
        // packWindow() is read right after the click, so the window must exist by then; the plan
        // may come later, which is why only the stage is waited for.
        windows.click(Ctl::packMapButton);
        PackWindow* window = windows.shell().packWindow();
        // Either failure records a non-fatal failure and returns nullptr, so each caller must
        // still ASSERT_NE on the result before using it.
        if (window == nullptr ||
            !waitUntil([&] { return windows.form().packState().stage == PackStage::Planned; })) {
            ADD_FAILURE() << "no pack window, or no plan";
            return nullptr;
        }
        return window;
    }

    // Reads through the view's own model, so row numbers follow whatever filter and sort the table
    // currently applies.
    static QString cell(QTableView* table, int row, int column) {
        return table->model()->index(row, column).data().toString();
    }

    // The cells top to bottom in the table's current order; empty when the filter leaves no rows.
    static std::vector<QString> column(QTableView* table, int column) {
        std::vector<QString> cells;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            cells.push_back(cell(table, row, column));
        }
        return cells;
    }

    // Waits for the writing to end, as the form says it.
    static bool packed(Windows& windows) {
        // Needs both the stage back at Planned and the progress bar hidden.
        return waitUntil([&] {
            return windows.form().packState().stage == PackStage::Planned &&
                   !windows.form().visible(Ctl::packProgress);
        });
    }

  private:
    // The QTemporaryDir removes the directory and everything written under it when the fixture is
    // destroyed.
    QTemporaryDir temp_;
};

TEST_F(PackFolder, TheTableListsEveryNeededFileMissingOnesFirstAsAScreenReaderReadsIt) {
    Windows windows;
    // dm_gone needs a texture that is in no place under the game folder and names a mapshot that
    // is not there either.
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_gone")));
    PackWindow* window = openPlanned(windows);
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table();
    // Rows are compared with these entries by index below, so the table must show them in the
    // plan's own order.
    const std::vector<PackEntry>& entries = windows.form().packState().plan.entries;
    ASSERT_EQ(table->model()->rowCount(), static_cast<int>(entries.size()));
    // The picture nowhere, and the mapshot the form names, which is not there either.
    EXPECT_EQ(column(table, PackFileModel::StatusColumn),
              (std::vector<QString>{"Missing", "Missing", "Pack", "Pack", "Pack"}));
    // Missing rows come first, then the rows to pack; within each group the paths run in
    // alphabetical order.
    EXPECT_EQ(
        column(table, PackFileModel::PathColumn),
        (std::vector<QString>{"mapshots/dm_gone.jpg", "textures/gone/away.tga", "maps/dm_gone.bsp",
                              "maps/dm_gone.mni", "textures/full/wall.tga"}));
    // Row 4 is textures/full/wall.tga, a loose file; its size is shown in binary units, 585.9 ×
    // 1024 ≈ 600,000 bytes.
    EXPECT_EQ(cell(table, 4, PackFileModel::FoundInColumn), QStringLiteral("loose file"));
    EXPECT_EQ(cell(table, 4, PackFileModel::SizeColumn), QStringLiteral("585.9 KiB"));
    // Row 0, the missing mapshot, has no place found and no size: both cells are empty strings,
    // not zero.
    EXPECT_EQ(cell(table, 0, PackFileModel::FoundInColumn), QString());
    EXPECT_EQ(cell(table, 0, PackFileModel::SizeColumn), QString());
    // With two files missing, Pack stays disabled.
    EXPECT_FALSE(windows.widget(Ctl::packWriteButton)->isEnabled());
    // indexOf returning anything but -1 means the phrase appears somewhere in the summary,
    // whatever text surrounds it.
    EXPECT_NE(qobject_cast<QLabel*>(windows.widget(Ctl::packSummary))
                  ->text()
                  .indexOf(QStringLiteral("Missing: 2.")),
              -1);
    // differences must come back empty, as it must after each step the tests here take.
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});

    // A screen reader: the table by its name, each column by its head, each cell by its text.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(table);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("Files the map needs"));
    QAccessibleTableInterface* cells = accessible->tableInterface();
    ASSERT_NE(cells, nullptr);
    EXPECT_EQ(cells->rowCount(), static_cast<int>(entries.size()));
    // The five heads below cover every column, so ColumnCount must be five for each one to be
    // described.
    EXPECT_EQ(cells->columnCount(), PackFileModel::ColumnCount);
    const std::pair<int, const char*> heads[] = {
        {PackFileModel::PathColumn, "Path"},        {PackFileModel::StatusColumn, "Status"},
        {PackFileModel::FoundInColumn, "Found in"}, {PackFileModel::WhyColumn, "Why"},
        {PackFileModel::SizeColumn, "Size"},
    };
    // columnDescription is the head a screen reader announces with a column, and it must match the
    // visible header text.
    for (const auto& [index, head] : heads) {
        EXPECT_EQ(cells->columnDescription(index), QString::fromLatin1(head));
    }
    for (int row = 0; row < cells->rowCount(); ++row) {
        QAccessibleInterface* status = cells->cellAt(row, PackFileModel::StatusColumn);
        ASSERT_NE(status, nullptr);
        // The status a screen reader speaks is the translated text of the plan entry on the same
        // row.
        EXPECT_EQ(status->text(QAccessible::Name),
                  userText(packStatusText(entries[static_cast<std::size_t>(row)].status)))
            << row;
        QAccessibleInterface* path = cells->cellAt(row, PackFileModel::PathColumn);
        ASSERT_NE(path, nullptr);
        EXPECT_EQ(path->text(QAccessible::Name),
                  QString::fromStdString(entries[static_cast<std::size_t>(row)].path));
    }
}

// Choosing a status in the list filters the rows, and a click on a column head sorts them.
TEST_F(PackFolder, TheStatusListChoosesTheRowsAndAColumnHeadSortsThem) {
    Windows windows;
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
    PackWindow* window = openPlanned(windows);
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table();
    // Kept so the test can check that choosing "All" brings every row back after the filters.
    const int all = table->model()->rowCount();
    ASSERT_GT(all, 5);
    // "Elsewhere" leaves only files found inside another archive: here one, metal.jpg from
    // dm_other.pk3.
    windows.choose(Ctl::packShowList, QStringLiteral("Elsewhere"));
    EXPECT_EQ(column(table, PackFileModel::PathColumn),
              std::vector<QString>{QStringLiteral("textures/other/metal.jpg")});
    EXPECT_EQ(cell(table, 0, PackFileModel::FoundInColumn), QStringLiteral("dm_other.pk3"));
    windows.choose(Ctl::packShowList, QStringLiteral("Stock"));
    // Every row left must say Stock; an empty filtered table would also pass this loop.
    for (const QString& status : column(table, PackFileModel::StatusColumn)) {
        EXPECT_EQ(status, QStringLiteral("Stock"));
    }
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
    windows.choose(Ctl::packShowList, QStringLiteral("All"));
    ASSERT_EQ(table->model()->rowCount(), all);

    // A click on the Size head sorts by the bytes, not by the words that say them.
    QHeaderView* header = table->horizontalHeader();
    // The x coordinate is the middle of the Size section in the header's viewport, and the y
    // coordinate is half the header's height, so the click lands on that head.
    const int sizeAt = header->sectionViewportPosition(PackFileModel::SizeColumn) +
                       header->sectionSize(PackFileModel::SizeColumn) / 2;
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
                      QPoint(sizeAt, header->height() / 2));
    // Sizes are read through kSortRole, the byte count, because as text "10 KiB" would sort before
    // "9 B".
    std::vector<qlonglong> sizes;
    for (int row = 0; row < table->model()->rowCount(); ++row) {
        sizes.push_back(table->model()
                            ->index(row, PackFileModel::SizeColumn)
                            .data(PackFileModel::kSortRole)
                            .toLongLong());
    }
    // One click gives ascending order.
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    // Requires at least two different sizes, so the sorted check cannot pass on a column of equal
    // values.
    EXPECT_GT(sizes.back(), sizes.front());
}

TEST_F(PackFolder, ADoubleClickOnARowShowsTheFolderItsFileIsIn) {
    Windows windows;
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
    PackWindow* window = openPlanned(windows);
    ASSERT_NE(window, nullptr);
    QTableView* table = window->table();
    // A loose file opens its own folder, given in native separators; metal.jpg, found in an
    // archive, opens the game folder, given as path() forms it.
    const std::pair<const char*, QString> cases[] = {
        {"textures/full/wall.tga", QDir::toNativeSeparators(path("game/textures/full"))},
        {"textures/other/metal.jpg", path("game")},
    };
    for (const auto& [file, folder] : cases) {
        SCOPED_TRACE(file);
        // Cleared each round so the check counts only this double click.
        windows.shownFolders.clear();
        // Searches the path column from row 0 for the exact text and returns at most one hit.
        const QModelIndexList found =
            table->model()->match(table->model()->index(0, PackFileModel::PathColumn),
                                  Qt::DisplayRole, QString::fromLatin1(file), 1, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1);
        // Scrolls the row into view so that its visualRect lies inside the viewport.
        table->scrollTo(found.front());
        // Through the window, so Qt sees press, release, press, release and makes the double
        // click.
        const QPoint at =
            table->viewport()->mapTo(window, table->visualRect(found.front()).center());
        QTest::mouseDClick(window->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
        EXPECT_EQ(windows.shownFolders, std::vector<std::string>{folder.toStdString()});
    }
    // The keyboard's way: Return on the row.
    windows.shownFolders.clear();
    // Focus and a current index are both needed so that Return reaches the table and acts on row
    // 0.
    table->setFocus();
    table->setCurrentIndex(table->model()->index(0, 0));
    QTest::keyClick(table, Qt::Key_Return);
    // Only the count is checked: which folder row 0 shows depends on the table's order.
    EXPECT_EQ(windows.shownFolders.size(), 1u);
}

TEST_F(PackFolder, PackWritesTheArchiveAndAnArchiveThereIsReplacedOnlyAfterAsking) {
    Windows windows;
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
    ASSERT_NE(openPlanned(windows), nullptr);
    const QString archive = path("packed/dm_full.pk3");
    {
        QFile old(archive);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("an older release");
    }
    windows.typeInto(Ctl::packFolderBox, path("packed"));
    // The first question is answered no.
    windows.messages.answers = {false};
    windows.click(Ctl::packWriteButton);
    ASSERT_EQ(windows.messages.questions.size(), 1u);
    EXPECT_EQ(windows.messages.questions.front().text,
              "dm_full.pk3 already exists in " + path("packed").toStdString() + "/. Replace it?");
    // Declining leaves the old archive as it was and the window at Planned, ready to try again.
    EXPECT_EQ(testing::readFile(archive.toStdString()), "an older release");
    EXPECT_EQ(windows.form().packState().stage, PackStage::Planned);

    windows.messages.answers = {true};
    windows.click(Ctl::packWriteButton);
    ASSERT_TRUE(packed(windows));
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"Map Packed"});
    // A written zip archive starts with the bytes "PK".
    EXPECT_EQ(testing::readFile(archive.toStdString()).substr(0, 2), "PK");
    // Hidden files are listed too, so any leftover temporary file would show up beside the
    // archive.
    EXPECT_EQ(QDir(path("packed")).entryList(QDir::Files | QDir::Hidden),
              QStringList{QStringLiteral("dm_full.pk3")});
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});
}

// The real pack jobs, with a writing that waits at its first report of progress until the test
// has clicked Cancel.
class HeldWriting {
  public:
    // reported_ is declared before jobs_, so it already exists when jobs_ is built with a writer
    // that reads and sets it.
    HeldWriting()
        : jobs_(
              [](std::function<void()> task) {
                  // Each task is queued on the application object, so it runs from the interface
                  // thread's event loop rather than at once.
                  QMetaObject::invokeMethod(qApp, std::move(task), Qt::QueuedConnection);
              },
              std::make_shared<GameFolderListing>(), {},
              [this](const PackPlan& plan, const PackRequest& request, const std::string& path,
                     const PackProgress& progress) {
                  // A copy of the progress whose report is replaced; the captured original is
                  // called first, so the bar still moves.
                  PackProgress held = progress;
                  held.report = [this, progress](std::int64_t done, std::int64_t total) {
                      progress.report(done, total);
                      // Held once the bar shows some of it done, and not all.
                      if (done * 1000 / total == 0 || done == total) {
                          return;
                      }
                      // Set before the wait, so the test's waitUntil on reported() sees it while
                      // the writing is held.
                      reported_ = true;
                      // Not for ever, should the test fail before its Cancel.
                      for (int i = 0; i < 2000 && !progress.cancel->load(); ++i) {
                          std::this_thread::sleep_for(std::chrono::milliseconds(5));
                      }
                  };
                  return writePack(plan, request, path, held);
              }) {}

    PackJobs* jobs() { return &jobs_; }
    bool reported() const { return reported_; }

  private:
    // Atomic because it is set inside the writer's report and read from the test's waitUntil.
    std::atomic<bool> reported_{false};
    ReleasePackJobs jobs_;
};

TEST_F(PackFolder, TheWritingShowsItsProgressAndCancelLeavesNoFile) {
    HeldWriting writing;
    // The window is built on HeldWriting's jobs, so "Pack" uses the held writer.
    Windows windows(nullptr, false, testing::unixPlatform(), writing.jobs());
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
    ASSERT_NE(openPlanned(windows), nullptr);
    windows.typeInto(Ctl::packFolderBox, path("packed"));
    windows.click(Ctl::packWriteButton);
    ASSERT_TRUE(waitUntil([&] { return writing.reported(); }));
    auto* progress = windows.as<QProgressBar>(Ctl::packProgress);
    // The value becomes positive once the held report has reached the bar.
    ASSERT_TRUE(waitUntil([&] { return progress->value() > 0; }));
    EXPECT_TRUE(progress->isVisible());
    // A maximum of 1000 matches the thousandths the held report counts in.
    EXPECT_EQ(progress->maximum(), 1000);
    EXPECT_TRUE(windows.widget(Ctl::packCancelButton)->isEnabled());
    EXPECT_FALSE(windows.widget(Ctl::packWriteButton)->isEnabled());
    EXPECT_EQ(differences(windows.shell()), std::vector<std::string>{});

    // Cancel sets the flag, the held report returns, and the writing ends without an archive.
    windows.click(Ctl::packCancelButton);
    ASSERT_TRUE(packed(windows));
    EXPECT_EQ(windows.form().text(Ctl::packSummary), "Packing cancelled: no file was written.");
    // A cancelled pack raises no message box.
    EXPECT_TRUE(windows.messages.messages.empty());
    // System files are listed as well, so no partial archive of any kind may remain.
    EXPECT_EQ(QDir(path("packed")).entryList(QDir::Files | QDir::Hidden | QDir::System),
              QStringList{});
}

TEST_F(PackFolder, TheWindowStandsBesideTheMainWindowAndEscapeClosesIt) {
    Windows windows;
    ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
    PackWindow* window = openPlanned(windows);
    ASSERT_NE(window, nullptr);
    // availableGeometry leaves out the screen's task bars and docks.
    const QRect screen = window->screen()->availableGeometry();
    EXPECT_TRUE(screen.contains(window->frameGeometry()));
    EXPECT_FALSE(window->frameGeometry().intersects(windows.shell().mainWindow()->frameGeometry()));
    // The main window stays in use meanwhile, and a second click brings the window forward.
    windows.click(Ctl::packMapButton);
    // A second click on Pack Map reuses the same window rather than opening another.
    EXPECT_EQ(windows.shell().packWindow(), window);
    windows.pressKey(Ctl::packFileTable, Qt::Key_Escape);
    // The form counts the window as closed at once; the shell reports no window only after pending
    // events are settled.
    EXPECT_FALSE(windows.form().windowOpen(Ctl::packWindow));
    Windows::settle();
    EXPECT_EQ(windows.shell().packWindow(), nullptr);
}

// The shown caption's access key, upper case; none when it has none.
QChar accessKeyOf(QWidget* widget) {
    QString shown;
    // A button shows its own text; a label counts only when it has a buddy, whose focus its key
    // moves to.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        shown = button->text();
    } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
        shown = label->text();
    }
    const qsizetype marker = shown.indexOf(u'&');
    // "&Pack" gives 'P'; a caption without '&', or one ending in '&', gives a null QChar.
    return marker >= 0 && marker + 1 < shown.size() ? shown[marker + 1].toUpper() : QChar();
}

TEST_F(PackFolder, EveryCaptionOfThePackWindowAndPackMapHasAKeyOfItsOwnInEnglishAndGerman) {
    // First an English pass, then a German one with translations installed.
    for (const bool german : {false, true}) {
        SCOPED_TRACE(german ? "German" : "English");
        if (german) {
            ASSERT_TRUE(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        }
        {
            // Fresh windows in an inner scope, built after the translations are installed and
            // destroyed before they are removed.
            Windows windows;
            ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_full")));
            ASSERT_NE(openPlanned(windows), nullptr);
            for (Ctl window : {Ctl::packWindow, Ctl::mainWindow}) {
                std::set<QChar> own;
                std::set<QChar> shared;
                for (std::size_t i = 0; i < kControlCount; ++i) {
                    const auto c = static_cast<Ctl>(i);
                    // Skips controls belonging to the other window, and the window itself.
                    if (windowOf(c) != window || c == window) {
                        continue;
                    }
                    QWidget* widget = windows.widget(c);
                    const QChar key = accessKeyOf(widget);
                    auto* button = qobject_cast<QAbstractButton*>(widget);
                    // Only the pack window's Pack button may lack a key.
                    if (key.isNull()) {
                        EXPECT_TRUE(window != Ctl::packWindow || c != Ctl::packWriteButton);
                        continue;
                    }
                    // Keys of checkable buttons go into shared, where repeats are allowed.
                    if (button != nullptr && button->isCheckable()) {
                        shared.insert(key);
                    } else if (window == Ctl::packWindow || c == Ctl::packMapButton) {
                        EXPECT_TRUE(own.insert(key).second)
                            << controlName(c) << " shares " << QString(key).toStdString();
                    } else {
                        own.insert(key);
                    }
                }
                // Pack Map must have a key, and in the main window it must differ from every
                // checkable button's key.
                const QChar packKey = accessKeyOf(windows.widget(Ctl::packMapButton));
                if (window == Ctl::mainWindow) {
                    EXPECT_FALSE(packKey.isNull());
                    EXPECT_FALSE(shared.count(packKey)) << QString(packKey).toStdString();
                }
            }
            // These five pack window captions must each have a key in both languages.
            for (Ctl c : {Ctl::packShowCaption, Ctl::packFolderCaption, Ctl::packWriteButton,
                          Ctl::packCancelButton, Ctl::packCloseButton}) {
                EXPECT_FALSE(accessKeyOf(windows.widget(c)).isNull()) << controlName(c);
            }
        }
        // Removed so later tests start in English again.
        if (german) {
            removeTranslations();
        }
    }
}

TEST_F(PackFolder, InGermanTheWindowAndItsTableSpeakGerman) {
    ASSERT_TRUE(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
    {
        Windows windows;
        ASSERT_TRUE(fillIn(windows, QStringLiteral("dm_gone")));
        PackWindow* window = openPlanned(windows);
        ASSERT_NE(window, nullptr);
        EXPECT_EQ(window->windowTitle(), QStringLiteral("Karte packen"));
        QTableView* table = window->table();
        EXPECT_EQ(table->model()->headerData(PackFileModel::StatusColumn, Qt::Horizontal),
                  QStringLiteral("Status"));
        // Row 0, the missing mapshot, says "Fehlt" in German.
        EXPECT_EQ(cell(table, 0, PackFileModel::StatusColumn), QStringLiteral("Fehlt"));
        // Both lines of what the plan says.
        const QString summary = qobject_cast<QLabel*>(windows.widget(Ctl::packSummary))->text();
        // The count of three matches the three rows marked Pack in the English test of dm_gone.
        EXPECT_TRUE(summary.startsWith(QStringLiteral("Zu packende Dateien: 3 (")))
            << summary.toStdString();
        EXPECT_TRUE(summary.endsWith(
            QStringLiteral("Fehlend: 2.\nJede fehlende Datei muss gefunden sein, bevor die Karte "
                           "gepackt wird.")))
            << summary.toStdString();
        // captionWithoutMnemonic strips the '&' so that only the words are compared.
        EXPECT_EQ(captionWithoutMnemonic(windows.as<QPushButton>(Ctl::packWriteButton)->text()),
                  QStringLiteral("Packen"));
        EXPECT_EQ(captionWithoutMnemonic(windows.as<QPushButton>(Ctl::packMapButton)->text()),
                  QStringLiteral("Karte packen..."));
        // The form, which the script driver reads, keeps its English.
        EXPECT_EQ(windows.form().text(Ctl::packWriteButton), "&Pack");
    }
    removeTranslations();
}

}  // namespace
}  // namespace plinthor
