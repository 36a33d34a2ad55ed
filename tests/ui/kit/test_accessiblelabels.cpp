// The windows driven as a screen reader or voice control drives them, through Qt's accessibility
// interfaces (the calls the desktop's accessibility bridge makes), and what those announce.

#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <set>

#include "ui/kit/accessiblelabels.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::pressThroughAccessibility;
using testing::readFile;
using testing::setTextThroughAccessibility;
using testing::Windows;

// Copies controlName's result into a std::string, so it can be joined with other text and streamed
// into failure messages.
std::string name(Ctl c) {
    return std::string(controlName(c));
}

// The expected result of differences(): an empty list, so a failing comparison prints every
// difference found.
const std::vector<std::string> kNone;

// The names of the labels that speak for a widget (its "labelled by" relation).
QStringList labelsOf(QWidget* widget) {
    QStringList names;
    // Goes through Qt's accessibility layer, as a screen reader would, rather than asking the
    // widget for its buddy label.
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // A widget with no accessible interface has no labels, and the empty list makes the
    // comparisons below fail instead of crashing.
    if (accessible == nullptr) {
        return names;
    }
    // Each related interface is a label; its accessible name passes through
    // captionWithoutMnemonic, so it can be compared with plain captions such as "Map Name".
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        names << captionWithoutMnemonic(label->text(QAccessible::Name));
    }
    return names;
}

// Fills in what "View Code" checks, so the preview opens.
void fillNames(Windows& windows) {
    // The three names "View Code" checks, each kept short and valid: "dm_a", "A" and "a.tga".
    windows.typeInto(Ctl::mapNameBox, QStringLiteral("dm_a"));
    windows.typeInto(Ctl::longNameBox, QStringLiteral("A"));
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("a.tga"));
}

QString textOf(QWidget* widget) {
    // A list reports the text its edit line shows. Any other widget is taken to be a line edit, so
    // only those two kinds may be passed in.
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        return list->currentText();
    }
    return qobject_cast<QLineEdit*>(widget)->text();
}

TEST(Accessibility, TextSetThroughTheInterfaceReachesTheFormAndTheMapFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    // Every change below goes through the accessibility interface, so the test shows that this
    // path alone fills the form well enough to write a complete file.
    setTextThroughAccessibility(windows.widget(Ctl::mapNameBox), QStringLiteral("dm_jumpstation"));
    setTextThroughAccessibility(windows.widget(Ctl::longNameBox),
                                QStringLiteral("Jump Station Alpha"));
    setTextThroughAccessibility(windows.widget(Ctl::mapshotFileBox),
                                QStringLiteral("dm_jumpstation.tga"));
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_jumpstation");
    // The complete mapshot path follows the file name: "dm_jumpstation.tga" becomes
    // "mapshots/dm_jumpstation.tga" without being typed.
    EXPECT_EQ(windows.form().text(Ctl::mapshotPathBox), "mapshots/dm_jumpstation.tga");
    // The output folder ends in a slash, the form in which a folder path is typed.
    setTextThroughAccessibility(windows.widget(Ctl::outputFolderBox), folder.path() + u'/');
    for (Ctl c : {Ctl::teamHolomatchCheckBox, Ctl::controlPointsCheckBox, Ctl::botCheckBox1,
                  botCheckBox(2)}) {
        pressThroughAccessibility(windows.widget(c));
    }
    setTextThroughAccessibility(windows.widget(botNameBox(2)), QStringLiteral("Munro"));
    setTextThroughAccessibility(windows.widget(botTeamBox(2)), QStringLiteral("Blue"));
    EXPECT_EQ(differences(windows.shell()), kNone);
    pressThroughAccessibility(windows.widget(Ctl::makeFileButton));

    // Exactly one message, titled "File Created!", and the written file must equal the reference
    // file byte for byte.
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
}

TEST(Accessibility, GameTypesToggledThroughTheirActionBringTheirModifiers) {
    // Each game type, with the modifier boxes that ticking it must enable.
    const std::pair<Ctl, std::vector<Ctl>> cases[] = {
        {Ctl::teamHolomatchCheckBox, {Ctl::controlPointsCheckBox}},
        {Ctl::bombDiffusionCheckBox, {Ctl::specialitiesCheckBox}},
        {Ctl::captureTheFlagCheckBox,
         {Ctl::powerStruggleCheckBox, Ctl::oneFlagCheckBox, Ctl::specialitiesCheckBox}},
    };
    for (const auto& [gameType, modifiers] : cases) {
        // A fresh set of windows for each case, so that one game type's modifiers can not leak
        // into the next case.
        Windows windows;
        pressThroughAccessibility(windows.widget(gameType));
        EXPECT_EQ(windows.form().value(gameType), 1) << name(gameType);
        for (Ctl modifier : modifiers) {
            EXPECT_TRUE(windows.form().enabled(modifier))
                << name(gameType) << " " << name(modifier);
            EXPECT_TRUE(windows.widget(modifier)->isEnabled()) << name(modifier);
        }
        EXPECT_EQ(differences(windows.shell()), kNone) << name(gameType);
        pressThroughAccessibility(windows.widget(gameType));
        // A second press through the same action unticks the box again, so the action toggles the
        // box rather than only setting it.
        EXPECT_EQ(windows.form().value(gameType), 0) << name(gameType);
        EXPECT_EQ(differences(windows.shell()), kNone) << name(gameType);
    }
}

TEST(Accessibility, EveryUsableControlChangedThroughTheInterfaceIsHeldByTheForm) {
    Windows windows;
    // Make every bot row and modifier usable first.
    for (Ctl c : {Ctl::teamHolomatchCheckBox, Ctl::captureTheFlagCheckBox,
                  Ctl::specialitiesCheckBox, Ctl::playerRangeOption}) {
        pressThroughAccessibility(windows.widget(c));
    }
    for (int k = 1; k <= kBotRows; ++k) {
        pressThroughAccessibility(windows.widget(botCheckBox(k)));
    }
    int changed = 0;
    // Walks the main window in its own order. Hidden or disabled controls are skipped, since the
    // interface could not reach them.
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = windows.widget(c);
        const Control& ctl = windows.form().control(c);
        // The RPG box resets the bot rows; it has tests of its own.
        if (!widget->isVisible() || !widget->isEnabled() || c == Ctl::rpgCheckBox) {
            continue;
        }
        if (ctl.kind == Kind::CheckBox) {
            const int before = ctl.value;
            pressThroughAccessibility(widget);
            // A check box is pressed twice: from 0 it must read 1, then 0 again, so each press is
            // exactly one toggle.
            EXPECT_EQ(windows.form().value(c), 1 - before) << name(c);
            pressThroughAccessibility(widget);
            EXPECT_EQ(windows.form().value(c), before) << name(c);
            ++changed;
        } else if (ctl.kind == Kind::TextBox || ctl.kind == Kind::ComboBox) {
            // A text unique to each control, such as "typed mapNameBox", shows whether one change
            // reached some other control.
            const QString text = QStringLiteral("typed ") + QString::fromStdString(name(c));
            setTextThroughAccessibility(widget, text);
            EXPECT_EQ(windows.form().text(c), text.toStdString()) << name(c);
            // Both the form and the widget must hold the new text, so the widget is not reset by a
            // refusal.
            EXPECT_EQ(textOf(widget), text) << name(c);
            ++changed;
        }
        EXPECT_EQ(differences(windows.shell()), kNone) << name(c);
    }
    // Guards against the skip conditions above quietly skipping almost every control and still
    // letting the test pass.
    EXPECT_GT(changed, 40);
    // Option buttons: selecting is a click; unselecting the selected one is refused.
    pressThroughAccessibility(windows.widget(Ctl::playerNumberOption));
    // The range option was pressed during setup; selecting the number option must clear it.
    EXPECT_EQ(windows.form().value(Ctl::playerNumberOption), 1);
    EXPECT_EQ(windows.form().value(Ctl::playerRangeOption), 0);
    pressThroughAccessibility(windows.widget(Ctl::playerNumberOption));
    EXPECT_EQ(windows.form().value(Ctl::playerNumberOption), 1);
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST(Accessibility, PressingACommandThroughItsActionIsOneClick) {
    Windows windows;
    fillNames(windows);
    // Bot row 1 is switched on, so the randomise button has a row to act on and its counter moves
    // off 0.
    pressThroughAccessibility(windows.widget(Ctl::botCheckBox1));
    pressThroughAccessibility(windows.widget(Ctl::randomiseBotsButton));
    EXPECT_NE(windows.form().text(Ctl::randomisedNote), "Randomised 0 times");
    pressThroughAccessibility(windows.widget(Ctl::viewCodeButton));
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    EXPECT_EQ(differences(windows.shell()), kNone);
    // The preview's own return button closes it through the same action used on the main window.
    pressThroughAccessibility(windows.widget(Ctl::previewReturnButton));
    EXPECT_FALSE(windows.form().windowOpen(Ctl::previewWindow));
    Windows::settle();
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST(Accessibility, AChangeTheFormRefusesIsUndoneInTheWidget) {
    Windows windows;
    // A list of a bot row that is off, and the custom folder while a listed one is chosen.
    setTextThroughAccessibility(windows.widget(botNameBox(3)), QStringLiteral("Munro"));
    // Row 3 is off, so the form refuses the name: it keeps "Jurot", and differences() below shows
    // that the widget took it back as well.
    EXPECT_EQ(windows.form().text(botNameBox(3)), "Jurot");
    setTextThroughAccessibility(windows.widget(Ctl::customFolderBox), QStringLiteral("x/"));
    // The custom folder is refused while a listed folder is chosen, so it stays empty.
    EXPECT_EQ(windows.form().text(Ctl::customFolderBox), "");
    EXPECT_EQ(differences(windows.shell()), kNone);

    // While the preview is open the main window takes nothing, and the preview's text is
    // read-only.
    fillNames(windows);
    windows.click(Ctl::viewCodeButton);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::previewWindow));
    setTextThroughAccessibility(windows.widget(Ctl::mapNameBox), QStringLiteral("dm_late"));
    // Still "dm_a" from fillNames: the main window takes no text while the preview is open.
    EXPECT_EQ(windows.form().text(Ctl::mapNameBox), "dm_a");
    // Toggling the widget directly, not through its action, is refused the same way, and the box
    // stays unticked.
    windows.as<QCheckBox>(Ctl::teamHolomatchCheckBox)->toggle();
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);
    const std::string preview = windows.form().text(Ctl::previewTextBox);
    QAccessibleInterface* text =
        QAccessible::queryAccessibleInterface(windows.widget(Ctl::previewTextBox));
    ASSERT_NE(text, nullptr);
    // A read-only text may offer no editable interface. The insert is tried only when one is
    // offered, and the text must be unchanged either way.
    if (QAccessibleEditableTextInterface* editable = text->editableTextInterface()) {
        editable->insertText(0, QStringLiteral("extra "));
    }
    Windows::settle();
    EXPECT_EQ(windows.form().text(Ctl::previewTextBox), preview);
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST(Accessibility, UndoPasteAndInputMethodsReachTheForm) {
    Windows windows;
    windows.typeInto(Ctl::mapshotFileBox, QStringLiteral("a.tga"));
    auto* edit = windows.as<QLineEdit>(Ctl::mapshotFileBox);
    // Undo leaves whatever the line edit decides, so the form is compared with the widget's text
    // rather than with a fixed string.
    edit->undo();
    EXPECT_EQ(windows.form().text(Ctl::mapshotFileBox), edit->text().toStdString());
    // The derived path follows the undone name: "mapshots/" followed by the name.
    EXPECT_EQ(windows.form().text(Ctl::mapshotPathBox), "mapshots/" + edit->text().toStdString());
    QApplication::clipboard()->setText(QStringLiteral("pasted.tga"));
    // Selecting everything first makes the paste replace "a.tga" rather than add to it.
    edit->selectAll();
    edit->paste();
    EXPECT_EQ(windows.form().text(Ctl::mapshotPathBox), "mapshots/pasted.tga");
    // An input method commits composed text in one go, without key presses.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ü"));
    // Moves the cursor to the end without selecting, so the committed "ü" is appended:
    // "mapshots/pasted.tga" becomes "mapshots/pasted.tgaü".
    edit->end(false);
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(windows.form().text(Ctl::mapshotPathBox), "mapshots/pasted.tgaü");
    EXPECT_EQ(differences(windows.shell()), kNone);
}

TEST(Accessibility, EveryBotControlIsNamedByItsRowAndColumn) {
    Windows windows;
    const std::pair<Ctl (*)(int), const char*> columns[] = {
        {botNameBox, "Bot Name"}, {botTeamBox, "Team"}, {botSpecialityBox, "Speciality"}};
    for (int k = 1; k <= kBotRows; ++k) {
        // The row prefix, for example "Bot 2, ", so the third column of row 2 must speak as "Bot
        // 2, Speciality".
        const QString row = QStringLiteral("Bot %1, ").arg(k);
        EXPECT_EQ(windows.widget(botCheckBox(k))->accessibleName(), row + QStringLiteral("Enable"));
        for (const auto& [column, head] : columns) {
            // Qt on Linux names a list by its current text: the label relation says which it is.
            QWidget* list = windows.widget(column(k));
            // The labels are joined with "|", so a second label speaking for the list would show
            // up as "a|b" and fail.
            EXPECT_EQ(labelsOf(list).join(u'|'), row + QString::fromLatin1(head))
                << name(column(k));
            // The list's edit line carries the same name, so it is announced correctly when it
            // takes the focus itself.
            EXPECT_EQ(qobject_cast<QComboBox*>(list)->lineEdit()->accessibleName(),
                      row + QString::fromLatin1(head));
        }
    }
}

TEST(Accessibility, EveryTextFieldAndListHasALabelThatSpeaksForIt) {
    Windows windows;
    fillNames(windows);
    // Opens the preview, so its text box is shown and its label is checked too.
    windows.click(Ctl::viewCodeButton);
    std::map<Ctl, QString> expected = {
        {Ctl::mapNameBox, "Map Name"},
        {Ctl::longNameBox, "Long Name"},
        {Ctl::playerCountList, "Recommended Players"},
        {Ctl::lastPlayerCountList, "Recommended Players, range end"},
        {Ctl::mapshotFolderList, "Folder"},
        {Ctl::customFolderBox, "Custom folder"},
        {Ctl::mapshotFileBox, "File Name"},
        {Ctl::mapshotPathBox, "Complete Path"},
        {Ctl::outputFolderBox, "MNI Output Path"},
        {Ctl::gameFolderBox, "Game Data Folder"},
        {Ctl::previewTextBox, "MNI File Text"},
    };
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        const Kind kind = windows.form().control(c).kind;
        const bool shown = windows.form().windowOpen(windowOf(c)) && windows.form().visible(c);
        // Only text fields and lists outside the bot rows, without the three master lists, and
        // only those shown. The last player count list and the custom folder box are checked even
        // while hidden.
        if ((kind != Kind::TextBox && kind != Kind::ComboBox) || botRowOf(c) != 0 ||
            c == Ctl::botNameMasterList || c == Ctl::botTeamMasterList ||
            c == Ctl::botSpecialityMasterList ||
            (!shown && c != Ctl::lastPlayerCountList && c != Ctl::customFolderBox)) {
            continue;
        }
        // Any shown field missing from the table fails here. The erase below then makes an empty
        // table at the end mean that every expected field was found.
        ASSERT_TRUE(expected.count(c)) << name(c) << " is not expected";
        // The caption first; a frame around the control speaks for it too.
        EXPECT_EQ(labelsOf(windows.widget(c)).value(0), expected[c]) << name(c);
        expected.erase(c);
    }
    EXPECT_TRUE(expected.empty());
}

TEST(Accessibility, EveryCaptionHasAnAccessKeyOnlyCheckBoxesShareOne) {
    Windows windows;
    fillNames(windows);
    for (Ctl window : {Ctl::mainWindow, Ctl::folderWindow, Ctl::previewWindow}) {
        if (window == Ctl::folderWindow) {
            // The folder window opens through its browse button. Its Cancel then closes it before
            // "View Code" opens the preview.
            windows.click(Ctl::outputFolderBrowseButton);
        } else if (window == Ctl::previewWindow) {
            windows.click(Ctl::folderCancelButton);
            windows.click(Ctl::viewCodeButton);
        }
        ASSERT_TRUE(windows.form().windowOpen(window)) << name(window);
        std::set<QChar> ownKeys;
        int captions = 0;
        for (std::size_t i = 0; i < kControlCount; ++i) {
            const auto c = static_cast<Ctl>(i);
            if (windowOf(c) != window || c == window) {
                continue;
            }
            QWidget* widget = windows.widget(c);
            QString shown;
            bool shares = false;
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                shown = button->text();
                // Checkable buttons (check boxes and option buttons) may share a key; other
                // buttons and labels may not.
                shares = button->isCheckable();
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
                shown = label->text();
            }
            const QString plain = captionWithoutMnemonic(shown);
            // Controls with no caption and the "..." browse buttons have no access key to check.
            if (plain.isEmpty() || plain == QStringLiteral("...")) {
                continue;
            }
            ++captions;
            // What the widget shows must match the form's caption once the "&" markers are removed
            // from both.
            EXPECT_EQ(plain, captionWithoutMnemonic(windows.form().text(c))) << name(c);
            const qsizetype marker = shown.indexOf(u'&');
            ASSERT_GE(marker, 0) << name(c) << " has no access key: " << shown.toStdString();
            // A caption that ends in "&" fails here instead of reading past its end.
            ASSERT_LT(marker + 1, shown.size());
            // The key is the letter after the first "&", made upper case: "&Map Name" gives 'M',
            // the same as "&map".
            const QChar key = shown[marker + 1].toUpper();
            if (!shares) {
                EXPECT_TRUE(ownKeys.insert(key).second)
                    << name(c) << " shares its key " << QString(key).toStdString();
            }
        }
        EXPECT_GT(captions, 0);
        // The check boxes' shared letters are never one of the other captions' own.
        if (window == Ctl::mainWindow) {
            // The shared letters of the check boxes and option buttons are checked against
            // ownKeys, which holds only the keys of captions that may not share.
            for (const auto& [c, letter] : accessKeysOf(window)) {
                if (windows.form().control(c).kind == Kind::CheckBox ||
                    windows.form().control(c).kind == Kind::OptionButton) {
                    EXPECT_FALSE(ownKeys.count(letter)) << name(c);
                }
            }
        }
    }
}

TEST(Accessibility, AnAccessKeyReachesItsControl) {
    Windows windows;
    const std::pair<int, Ctl> cases[] = {
        {Qt::Key_M, Ctl::mapNameBox},
        {Qt::Key_Y, Ctl::playerCountList},
        {Qt::Key_U, Ctl::outputFolderBox},
    };
    for (const auto& [key, focused] : cases) {
        // The focus starts on the reset button, so the key alone must move it to the field its
        // caption names.
        windows.pressKey(Ctl::resetFieldsButton, key, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* target = windows.widget(focused);
        // Also accepted is a widget that forwards its focus to the target, or one placed inside
        // the target.
        EXPECT_TRUE(focus == target || focus->focusProxy() == target || target->isAncestorOf(focus))
            << name(focused) << " got no focus, " << focus->objectName().toStdString() << " did";
    }
    windows.pressKey(Ctl::mapNameBox, Qt::Key_E, Qt::AltModifier);
    // Alt+E is shared by three boxes: it moves between them, and toggles nothing.
    QWidget* shared = QApplication::focusWidget();
    EXPECT_TRUE(shared == windows.widget(Ctl::teamHolomatchCheckBox) ||
                shared == windows.widget(Ctl::weaponScoreCheckBox) ||
                shared == windows.widget(Ctl::eliminationCheckBox))
        << (shared != nullptr ? shared->objectName().toStdString() : "nothing") << " has the focus";
    // The three values are the ones the boxes had before the key was pressed: moving the focus
    // with a shared key must not toggle any of them.
    EXPECT_EQ(windows.form().value(Ctl::teamHolomatchCheckBox), 0);
    EXPECT_EQ(windows.form().value(Ctl::weaponScoreCheckBox), 1);
    EXPECT_EQ(windows.form().value(Ctl::eliminationCheckBox), 1);
}

}  // namespace
}  // namespace plinthor
