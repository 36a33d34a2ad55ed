// The windows in German, as a user with a German locale meets them; the file they write is the
// same as in English, and English and C locales keep the English source texts.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QLabel>
#include <QListWidget>
#include <QLocale>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <string>
#include <utility>
#include <vector>

#include "mapfile/usertext.h"
#include "ui/kit/translation.h"
#include "ui/kit/widgetbinding.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::ModalAnswerer;
using testing::readFile;
using testing::Windows;

// The caption a control's widget shows, without its access-key marker.
QString shownCaption(QWidget* widget) {
    // Only buttons and labels have a caption. Any other widget gives an empty string.
    if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        return captionWithoutMnemonic(button->text());
    }
    if (auto* label = qobject_cast<QLabel*>(widget)) {
        return captionWithoutMnemonic(label->text());
    }
    return {};
}

// The example map typed in, as the main window's own test does in English.
void fillInExampleMap(Windows& windows, const QString& folder) {
    // The map name, long name, shot file and output folder are typed, and the checks and bot
    // choices are made, as in the English run.
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_jumpstation"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("Jump Station Alpha"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("dm_jumpstation.tga"));
    // The trailing slash marks the output text as a folder.
    windows.typeInto(Ctl::outputFolderBox, folder + u'/');
    windows.click(Ctl::teamHolomatchCheckBox);
    windows.click(Ctl::controlPointsCheckBox);
    windows.click(Ctl::botCheckBox1);
    windows.click(botCheckBox(2));
    windows.choose(botNameBox(2), QStringLiteral("Munro"));
    windows.choose(botTeamBox(2), QStringLiteral("Blue"));
}

TEST(Translation, EnglishAndCLocalesInstallNothing) {
    for (const QLocale& locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                                  QLocale(QLocale::English, QLocale::UnitedKingdom)}) {
        SCOPED_TRACE(locale.name().toStdString());
        EXPECT_FALSE(installTranslations(locale));
        // With nothing installed, userText gives back the English source unchanged.
        EXPECT_EQ(userText("Error!"), QStringLiteral("Error!"));
    }
    Windows windows;
    EXPECT_EQ(shownCaption(windows.widget(Ctl::makeFileButton)), QStringLiteral("Make MNI File"));
    EXPECT_EQ(windows.widget(Ctl::mapNameBox)->accessibleName(), QStringLiteral("Map Name"));
}

class InGerman : public ::testing::Test {
  protected:
    void SetUp() override {
        // A fatal failure here skips the test body, so no German check runs against English texts.
        ASSERT_TRUE(installTranslations(QLocale(QLocale::German, QLocale::Germany)));
    }
    // The translations are removed so that later tests in the same process see English again.
    void TearDown() override { removeTranslations(); }
};

TEST_F(InGerman, TheCoresTextsAndTheirTemplatesAreTranslated) {
    const std::pair<std::string, QString> cases[] = {
        {"Error!", QStringLiteral("Fehler!")},
        // Filled in from a template, its parts translated in turn where they are texts too.
        {fillIn(PLINTHOR_TEXT("plinthor", "The folder %1 can not be opened: %2"),
                {"/maps/", PLINTHOR_TEXT("plinthor", "permission denied")}),
         QStringLiteral("Der Ordner /maps/ kann nicht geöffnet werden: Zugriff verweigert")},
        {fillIn(PLINTHOR_TEXT("plinthor", "%1 lines %2 does not edit are kept as they are."),
                {"3", "Plinthor"}),
         QStringLiteral("3 Zeilen, die Plinthor nicht bearbeitet, bleiben unverändert erhalten.")},
        // Lines put together one by one are translated line by line.
        {fillIn(PLINTHOR_TEXT("plinthor", "line %1: %2: %3"), {"4", "mapname \"x\"", "y"}) +
             "\r\n" + PLINTHOR_TEXT("plinthor", "Writing the file will leave it out."),
         QStringLiteral("Zeile 4: mapname \"x\": y\r\nBeim Schreiben der Datei wird sie "
                        "ausgelassen.")},
        // What the user typed, a path or a value of the file, stays as it is.
        {"dm_jumpstation", QStringLiteral("dm_jumpstation")},
        {"", QString()},
    };
    // Each pair is the English source or a filled-in template, and the German userText must return
    // for it.
    for (const auto& [english, german] : cases) {
        SCOPED_TRACE(english);
        EXPECT_EQ(userText(english), german);
    }
}

TEST_F(InGerman, TheMainWindowShowsGermanCaptionsToolTipsAndNames) {
    Windows windows;
    struct Case {
        Ctl control;
        QString caption;
        QString toolTip;
        QString accessibleName;
    };
    // An empty field in a case means that property is not checked.
    const Case cases[] = {
        {Ctl::mapNameCaption, QStringLiteral("Kartenname"), {}, {}},
        {Ctl::makeFileButton, QStringLiteral("MNI-Datei erstellen"), {}, {}},
        {Ctl::exitButton, QStringLiteral("Beenden"), {}, {}},
        {Ctl::botsAvailableNote, QStringLiteral("Verfügbare Bots:- 25"), {}, {}},
        {Ctl::randomisedNote, QStringLiteral("0-mal ausgelost"), {}, {}},
        {Ctl::handicapCheckBox,
         QStringLiteral("Handicap"),
         QStringLiteral("Automatisches Handicap"),
         {}},
        {Ctl::disintegrationCheckBox,
         QStringLiteral("Desintegration"),
         QStringLiteral("Desintegration"),
         {}},
        {Ctl::mapNameBox, {}, {}, QStringLiteral("Kartenname")},
        {botSpecialityBox(3), {}, {}, QStringLiteral("Bot 3, Spezialisierung")},
        {Ctl::outputFolderBrowseButton, {}, {}, QStringLiteral("MNI-Ausgabepfad wählen")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(controlName(c.control)));
        QWidget* widget = windows.widget(c.control);
        ASSERT_NE(widget, nullptr);
        // A default-constructed QString is empty, so the cases that leave the caption out skip
        // this check.
        if (!c.caption.isEmpty()) {
            EXPECT_EQ(shownCaption(widget), c.caption);
        }
        if (!c.toolTip.isEmpty()) {
            EXPECT_EQ(widget->toolTip(), c.toolTip);
        }
        if (!c.accessibleName.isEmpty()) {
            EXPECT_EQ(widget->accessibleName(), c.accessibleName);
        }
    }
    // Only the title's start is checked, because more text may follow it.
    EXPECT_TRUE(windows.shell().mainWindow()->windowTitle().startsWith(
        QStringLiteral("Kestrunes Plinthor")));
    EXPECT_TRUE(qobject_cast<QLabel*>(windows.widget(Ctl::headerCaption))
                    ->text()
                    .contains(QStringLiteral("Erstellt von Kestrune")));
    // The form, which the script driver reads, keeps its English.
    EXPECT_EQ(windows.form().text(Ctl::mapNameCaption), "Map Name");
    // The note's counter text also stays English in the form.
    EXPECT_EQ(windows.form().text(Ctl::randomisedNote), "Randomised 0 times");
}

TEST_F(InGerman, MessageBoxesAndTheProblemsListSpeakGerman) {
    QTemporaryDir folder;
    Windows windows(nullptr, true);
    std::vector<std::pair<QString, QString>> boxes;
    // Records each box's title and text, then clicks Ok so the next box can come.
    const ModalAnswerer answer([&boxes](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        boxes.emplace_back(box->windowTitle(), box->text());
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    // With an output folder but no map name, the problems list shows the missing-name error first.
    windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
    auto* problems =
        windows.shell().mainWindow()->findChild<QListWidget*>(QStringLiteral("lstproblems"));
    ASSERT_NE(problems, nullptr);
    ASSERT_GT(problems->count(), 0);
    EXPECT_EQ(problems->item(0)->text(),
              QStringLiteral("Kartenname: Fehler 101:- Kein Kartenname angegeben! Vorgang "
                             "abgebrochen!"));
    auto* heading = windows.shell().mainWindow()->findChild<QLabel*>(QStringLiteral("lblproblems"));
    ASSERT_NE(heading, nullptr);
    // On failure, the heading actually shown is printed.
    EXPECT_TRUE(heading->text().startsWith(QStringLiteral("Probleme: ")))
        << heading->text().toStdString();

    windows.click(Ctl::makeFileButton);
    const std::vector<std::pair<QString, QString>> expected = {
        {QStringLiteral("Fehler:- 101"),
         QStringLiteral("Fehler 101:- Kein Kartenname angegeben! Vorgang abgebrochen!")},
        {QStringLiteral("Fehler!"),
         QStringLiteral("Beim Erstellen der Datei ist ein Fehler aufgetreten. Dateierstellung "
                        "abgebrochen!")},
    };
    // Comparing the vectors also checks the order of the two boxes and that there were exactly
    // two.
    EXPECT_EQ(boxes, expected);
}

TEST_F(InGerman, TheFileWrittenAndThePreviewAreTheEnglishRunsByteForByte) {
    QTemporaryDir folder;
    Windows windows;
    fillInExampleMap(windows, folder.path());
    windows.click(Ctl::viewCodeButton);
    auto* preview = windows.as<QPlainTextEdit>(Ctl::previewTextBox);
    ASSERT_NE(preview, nullptr);
    // The preview shows the form's text as converted by displayText, in German as in English.
    EXPECT_EQ(preview->toPlainText(), displayText(windows.form().text(Ctl::previewTextBox)));
    windows.click(Ctl::previewReturnButton);
    windows.click(Ctl::makeFileButton);
    // The written file must equal the stored English result byte for byte.
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
    // The message boxes interface hears the core's English; the boxes translate it.
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
}

}  // namespace
}  // namespace plinthor
