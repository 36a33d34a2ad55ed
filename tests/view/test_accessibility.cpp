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

#include "mainwindow/widgets/accessiblelabels.h"
#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::pressThroughAccessibility;
using testing::readFile;
using testing::setTextThroughAccessibility;
using testing::Windows;

// Gives the control's name as a std::string so it can be streamed after << into a failure message,
// which says which control failed.
std::string name(Ctl c) {
    return std::string(controlName(c));
}

// An empty list. Each desktop check compares differences(...) against it, and EXPECT_EQ needs a
// value of the same vector type.
const std::vector<std::string> kNone;

// The names of the labels that speak for a widget (its "labelled by" relation).
QStringList labelsOf(QWidget* widget) {
    // Builds the list from the widget's Label relations, in the order Qt returns them, with each
    // label's accessible name stripped of its mnemonic.
    QStringList names;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(widget);
    // With no accessible interface the list stays empty, so the caller's comparison fails instead
    // of dereferencing null.
    if (accessible == nullptr) {
        return names;
    }
    for (const auto& [label, relation] : accessible->relations(QAccessible::Label)) {
        names << captionWithoutMnemonic(label->text(QAccessible::Name));
    }
    return names;
}

// Fills in what "View Code" checks, so the preview opens.
void fillNames(Windows& windows) {
    // Only map name, long name and file name are typed. Every test that opens the preview calls
    // this before pressing cmdviewtext.
    windows.typeInto(Ctl::txtMapName, QStringLiteral("dm_a"));
    windows.typeInto(Ctl::txtLongName, QStringLiteral("A"));
    windows.typeInto(Ctl::txtfilename, QStringLiteral("a.tga"));
}

QString textOf(QWidget* widget) {
    // A combo box gives its current text. Anything else is taken to be a QLineEdit and would be
    // null here, so callers pass only text boxes or lists, as the loop below does.
    if (auto* list = qobject_cast<QComboBox*>(widget)) {
        return list->currentText();
    }
    return qobject_cast<QLineEdit*>(widget)->text();
}

// Drives the whole example through accessibility calls alone. The file it writes must match the
// stored dm_jumpstation.mni byte for byte, just as the keyboard-driven main window test does.
TEST(Accessibility, TextSetThroughTheInterfaceReachesTheFormAndTheMapFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    Windows windows;
    setTextThroughAccessibility(windows.widget(Ctl::txtMapName), QStringLiteral("dm_jumpstation"));
    setTextThroughAccessibility(windows.widget(Ctl::txtLongName),
                                QStringLiteral("Jump Station Alpha"));
    setTextThroughAccessibility(windows.widget(Ctl::txtfilename),
                                QStringLiteral("dm_jumpstation.tga"));
    EXPECT_EQ(windows.form().text(Ctl::txtMapName), "dm_jumpstation");
    // The complete path is derived: the default folder "mapshots/" followed by the file name, so
    // "dm_jumpstation.tga" becomes "mapshots/dm_jumpstation.tga".
    EXPECT_EQ(windows.form().text(Ctl::txtcompletepath), "mapshots/dm_jumpstation.tga");
    setTextThroughAccessibility(windows.widget(Ctl::txtfolderpath), folder.path() + u'/');
    for (Ctl c : {Ctl::chkTH, Ctl::chkCP, Ctl::chkbot1, Ctl::chkbot2}) {
        pressThroughAccessibility(windows.widget(c));
    }
    setTextThroughAccessibility(windows.widget(Ctl::cmbbotname2), QStringLiteral("Munro"));
    setTextThroughAccessibility(windows.widget(Ctl::cmbbotteam2), QStringLiteral("Blue"));
    // Widgets and form are compared before the file is made, so a mismatch is reported where it
    // arose and not hidden behind the file comparison.
    EXPECT_EQ(differences(windows.desktop()), kNone);
    pressThroughAccessibility(windows.widget(Ctl::cmdmakefile));

    // Exactly one message box, titled "File Created!", must have appeared.
    EXPECT_EQ(windows.messages.titles(), std::vector<std::string>{"File Created!"});
    EXPECT_EQ(readFile(folder.filePath(QStringLiteral("dm_jumpstation.mni")).toStdString()),
              readFile(PLINTHOR_TEST_DATA "/dm_jumpstation.mni"));
}

TEST(Accessibility, GameTypesToggledThroughTheirActionBringTheirModifiers) {
    // Each case pairs a game type with the modifiers that switching it on must make usable.
    const std::pair<Ctl, std::vector<Ctl>> cases[] = {
        {Ctl::chkTH, {Ctl::chkCP}},
        {Ctl::chkBD, {Ctl::chkSPEC}},
        {Ctl::chkCTF, {Ctl::chkPS, Ctl::chkOF, Ctl::chkSPEC}},
    };
    for (const auto& [gameType, modifiers] : cases) {
        // A fresh set of windows for each case, so one case's toggles cannot leave modifiers
        // enabled for the next.
        Windows windows;
        pressThroughAccessibility(windows.widget(gameType));
        EXPECT_EQ(windows.form().value(gameType), 1) << name(gameType);
        for (Ctl modifier : modifiers) {
            // Checks both the form's enabled flag and the widget's own, since either could lag
            // behind the other.
            EXPECT_TRUE(windows.form().enabled(modifier))
                << name(gameType) << " " << name(modifier);
            EXPECT_TRUE(windows.widget(modifier)->isEnabled()) << name(modifier);
        }
        EXPECT_EQ(differences(windows.desktop()), kNone) << name(gameType);
        // A second press must switch the type back to 0, and the desktop must still match the
        // form.
        pressThroughAccessibility(windows.widget(gameType));
        EXPECT_EQ(windows.form().value(gameType), 0) << name(gameType);
        EXPECT_EQ(differences(windows.desktop()), kNone) << name(gameType);
    }
}

TEST(Accessibility, EveryUsableControlChangedThroughTheInterfaceIsHeldByTheForm) {
    Windows windows;
    // Make every bot row and modifier usable first.
    for (Ctl c : {Ctl::chkTH, Ctl::chkCTF, Ctl::chkSPEC, Ctl::optbotrange}) {
        // optbotrange is pressed here, so it is the selected option when the checks after the loop
        // begin.
        pressThroughAccessibility(windows.widget(c));
    }
    for (int k = 1; k <= kBotRows; ++k) {
        pressThroughAccessibility(windows.widget(chkbot(k)));
    }
    int changed = 0;
    for (Ctl c : mainWindowOrder()) {
        QWidget* widget = windows.widget(c);
        const Control& ctl = windows.form().control(c);
        // The RPG box resets the bot rows; it has tests of its own.
        if (!widget->isVisible() || !widget->isEnabled() || c == Ctl::chkrpg) {
            continue;
        }
        if (ctl.kind == Kind::CheckBox) {
            // Check boxes hold 0 or 1, so 1 - before is the flipped value. The second press
            // restores it, so later controls in the loop meet the same state.
            const int before = ctl.value;
            pressThroughAccessibility(widget);
            EXPECT_EQ(windows.form().value(c), 1 - before) << name(c);
            pressThroughAccessibility(widget);
            EXPECT_EQ(windows.form().value(c), before) << name(c);
            ++changed;
        } else if (ctl.kind == Kind::TextBox || ctl.kind == Kind::ComboBox) {
            // The text is unique per control, for example "typed txtMapName", so a value that
            // landed in the wrong control would show up.
            const QString text = QStringLiteral("typed ") + QString::fromStdString(name(c));
            setTextThroughAccessibility(widget, text);
            EXPECT_EQ(windows.form().text(c), text.toStdString()) << name(c);
            // The widget must still show the same text, meaning the form took the value without
            // rewriting it.
            EXPECT_EQ(textOf(widget), text) << name(c);
            ++changed;
        }
        EXPECT_EQ(differences(windows.desktop()), kNone) << name(c);
    }
    // A floor of 41 changed controls catches the loop skipping nearly everything, for instance
    // when the setup above left controls disabled.
    EXPECT_GT(changed, 40);
    // Option buttons: selecting is a click; unselecting the selected one is refused.
    pressThroughAccessibility(windows.widget(Ctl::optbotnumber));
    EXPECT_EQ(windows.form().value(Ctl::optbotnumber), 1);
    EXPECT_EQ(windows.form().value(Ctl::optbotrange), 0);
    // Pressing the selected button again must keep it at 1.
    pressThroughAccessibility(windows.widget(Ctl::optbotnumber));
    EXPECT_EQ(windows.form().value(Ctl::optbotnumber), 1);
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST(Accessibility, PressingACommandThroughItsActionIsOneClick) {
    Windows windows;
    fillNames(windows);
    pressThroughAccessibility(windows.widget(Ctl::chkbot1));
    // The note starts as "Randomised 0 times", so a single press through the action must have
    // changed its text.
    pressThroughAccessibility(windows.widget(Ctl::cmdrnd));
    EXPECT_NE(windows.form().text(Ctl::Label5), "Randomised 0 times");
    pressThroughAccessibility(windows.widget(Ctl::cmdviewtext));
    // ASSERT stops the test here, since the steps below press a button inside the preview.
    ASSERT_TRUE(windows.form().windowOpen(Ctl::frmTextView));
    EXPECT_EQ(differences(windows.desktop()), kNone);
    pressThroughAccessibility(windows.widget(Ctl::cmdReturn));
    EXPECT_FALSE(windows.form().windowOpen(Ctl::frmTextView));
    // Windows::settle() runs before the desktop comparison, because the preview has just closed.
    Windows::settle();
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST(Accessibility, AChangeTheFormRefusesIsUndoneInTheWidget) {
    Windows windows;
    // A list of a bot row that is off, and the custom folder while a listed one is chosen.
    setTextThroughAccessibility(windows.widget(Ctl::cmbbotname3), QStringLiteral("Munro"));
    // Row 3's enable box is off, so the form keeps its "Jurot" entry and refuses "Munro".
    EXPECT_EQ(windows.form().text(Ctl::cmbbotname3), "Jurot");
    setTextThroughAccessibility(windows.widget(Ctl::txtfolderpath2), QStringLiteral("x/"));
    // A listed folder is still chosen, so the custom folder box stays empty.
    EXPECT_EQ(windows.form().text(Ctl::txtfolderpath2), "");
    EXPECT_EQ(differences(windows.desktop()), kNone);

    // While the preview is open the main window takes nothing, and the preview's text is
    // read-only.
    fillNames(windows);
    windows.click(Ctl::cmdviewtext);
    ASSERT_TRUE(windows.form().windowOpen(Ctl::frmTextView));
    // With the preview open, the map name keeps the "dm_a" that fillNames typed.
    setTextThroughAccessibility(windows.widget(Ctl::txtMapName), QStringLiteral("dm_late"));
    EXPECT_EQ(windows.form().text(Ctl::txtMapName), "dm_a");
    // Toggling the widget directly, without accessibility, must not reach the form either.
    windows.as<QCheckBox>(Ctl::chkTH)->toggle();
    EXPECT_EQ(windows.form().value(Ctl::chkTH), 0);
    const std::string preview = windows.form().text(Ctl::txtoutput);
    QAccessibleInterface* text =
        QAccessible::queryAccessibleInterface(windows.widget(Ctl::txtoutput));
    ASSERT_NE(text, nullptr);
    // The insert is tried only if Qt exposes an editable text interface. Whether or not it does,
    // the preview text must remain what it was.
    if (QAccessibleEditableTextInterface* editable = text->editableTextInterface()) {
        editable->insertText(0, QStringLiteral("extra "));
    }
    Windows::settle();
    EXPECT_EQ(windows.form().text(Ctl::txtoutput), preview);
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST(Accessibility, UndoPasteAndInputMethodsReachTheForm) {
    Windows windows;
    windows.typeInto(Ctl::txtfilename, QStringLiteral("a.tga"));
    auto* edit = windows.as<QLineEdit>(Ctl::txtfilename);
    // After the undo, the form is compared with whatever the edit now shows, not with a fixed
    // string, and the complete path must follow that text.
    edit->undo();
    EXPECT_EQ(windows.form().text(Ctl::txtfilename), edit->text().toStdString());
    EXPECT_EQ(windows.form().text(Ctl::txtcompletepath), "mapshots/" + edit->text().toStdString());
    QApplication::clipboard()->setText(QStringLiteral("pasted.tga"));
    edit->selectAll();
    // Select-all followed by paste replaces the whole file name, giving "mapshots/pasted.tga".
    edit->paste();
    EXPECT_EQ(windows.form().text(Ctl::txtcompletepath), "mapshots/pasted.tga");
    // An input method commits composed text in one go, without key presses.
    QInputMethodEvent composed;
    composed.setCommitString(QStringLiteral("ü"));
    // Puts the cursor at the end without selecting, so the committed text is appended and not
    // typed over a selection: "pasted.tga" becomes "pasted.tgaü".
    edit->end(false);
    QApplication::sendEvent(edit, &composed);
    EXPECT_EQ(windows.form().text(Ctl::txtcompletepath), "mapshots/pasted.tgaü");
    EXPECT_EQ(differences(windows.desktop()), kNone);
}

TEST(Accessibility, EveryBotControlIsNamedByItsRowAndColumn) {
    Windows windows;
    // Each column is given by its control function and its heading. For row 3 the team list must
    // be named "Bot 3, Team".
    const std::pair<Ctl (*)(int), const char*> columns[] = {
        {cmbbotname, "Bot Name"}, {cmbbotteam, "Team"}, {cmbbotspec, "Speciality"}};
    for (int k = 1; k <= kBotRows; ++k) {
        const QString row = QStringLiteral("Bot %1, ").arg(k);
        EXPECT_EQ(windows.widget(chkbot(k))->accessibleName(), row + QStringLiteral("Enable"));
        for (const auto& [column, head] : columns) {
            // Qt on Linux names a list by its current text: the label relation says which it is.
            QWidget* list = windows.widget(column(k));
            // Joining all labels with '|' makes a second label relation show up as a mismatch
            // instead of passing unnoticed.
            EXPECT_EQ(labelsOf(list).join(u'|'), row + QString::fromLatin1(head))
                << name(column(k));
            EXPECT_EQ(qobject_cast<QComboBox*>(list)->lineEdit()->accessibleName(),
                      row + QString::fromLatin1(head));
        }
    }
}

TEST(Accessibility, EveryTextFieldAndListHasALabelThatSpeaksForIt) {
    Windows windows;
    fillNames(windows);
    // Opens the preview, so txtoutput is shown and therefore checked.
    windows.click(Ctl::cmdviewtext);
    std::map<Ctl, QString> expected = {
        {Ctl::txtMapName, "Map Name"},
        {Ctl::txtLongName, "Long Name"},
        {Ctl::cmbbotnumber, "Recommended Players"},
        {Ctl::cmbbotnumber2, "Recommended Players, range end"},
        {Ctl::cmbscreenlist, "Folder"},
        {Ctl::txtfolderpath2, "Custom folder"},
        {Ctl::txtfilename, "File Name"},
        {Ctl::txtcompletepath, "Complete Path"},
        {Ctl::txtfolderpath, "MNI Output Path"},
        {Ctl::txtgamefolder, "Game Data Folder"},
        {Ctl::txtoutput, "MNI File Text"},
    };
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        const Kind kind = windows.form().control(c).kind;
        const bool shown = windows.form().windowOpen(windowOf(c)) && windows.form().visible(c);
        // Only text boxes and lists outside the bot rows are checked. cmbbotnumber2 and
        // txtfolderpath2 are hidden at start but still must be labelled.
        if ((kind != Kind::TextBox && kind != Kind::ComboBox) || botRowOf(c) != 0 ||
            c == Ctl::cmbbotname || c == Ctl::cmbbotteam || c == Ctl::cmbbotspec ||
            (!shown && c != Ctl::cmbbotnumber2 && c != Ctl::txtfolderpath2)) {
            continue;
        }
        // ASSERT catches a labelled control that is missing from the map. Erasing each entry that
        // is reached, with the final empty() check, catches one that was never reached.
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
    for (Ctl window : {Ctl::frmmaketextfiles, Ctl::frmopenfolder, Ctl::frmTextView}) {
        if (window == Ctl::frmopenfolder) {
            // Command4 opens the folder window. For the preview, cmdcancel is clicked first and
            // then cmdviewtext.
            windows.click(Ctl::Command4);
        } else if (window == Ctl::frmTextView) {
            windows.click(Ctl::cmdcancel);
            windows.click(Ctl::cmdviewtext);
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
            // Buttons give their text, and labels count only when they have a buddy. Checkable
            // buttons, such as check boxes and option buttons, may share a key.
            if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
                shown = button->text();
                shares = button->isCheckable();
            } else if (auto* label = qobject_cast<QLabel*>(widget); label && label->buddy()) {
                shown = label->text();
            }
            const QString plain = captionWithoutMnemonic(shown);
            // Empty captions and "..." have nothing to hold a key, so they are skipped.
            if (plain.isEmpty() || plain == QStringLiteral("...")) {
                continue;
            }
            ++captions;
            EXPECT_EQ(plain, captionWithoutMnemonic(windows.form().text(c))) << name(c);
            // The key is the character after the first '&'. "&Map Name" gives M, compared in upper
            // case.
            const qsizetype marker = shown.indexOf(u'&');
            ASSERT_GE(marker, 0) << name(c) << " has no access key: " << shown.toStdString();
            // Keeps shown[marker + 1] inside the string when '&' is the last character.
            ASSERT_LT(marker + 1, shown.size());
            const QChar key = shown[marker + 1].toUpper();
            if (!shares) {
                // insert().second is false when the letter is already taken, so a repeated key
                // among captions that may not share fails here.
                EXPECT_TRUE(ownKeys.insert(key).second)
                    << name(c) << " shares its key " << QString(key).toStdString();
            }
        }
        EXPECT_GT(captions, 0);
        // The check boxes' shared letters are never one of the other captions' own.
        if (window == Ctl::frmmaketextfiles) {
            // Letters the check boxes and option buttons share must not be the own key of any
            // other caption in the main window.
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
        {Qt::Key_M, Ctl::txtMapName},
        {Qt::Key_Y, Ctl::cmbbotnumber},
        {Qt::Key_U, Ctl::txtfolderpath},
    };
    for (const auto& [key, focused] : cases) {
        // Each Alt key is pressed while cmdreset has focus, so the focus must travel to the
        // target.
        windows.pressKey(Ctl::cmdreset, key, Qt::AltModifier);
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QWidget* target = windows.widget(focused);
        // The target may pass focus to a proxy or to a child, such as a list's line edit, so those
        // count as reaching it.
        EXPECT_TRUE(focus == target || focus->focusProxy() == target || target->isAncestorOf(focus))
            << name(focused) << " got no focus, " << focus->objectName().toStdString() << " did";
    }
    windows.pressKey(Ctl::txtMapName, Qt::Key_E, Qt::AltModifier);
    // Alt+E is shared by three boxes: it moves between them, and toggles nothing.
    QWidget* shared = QApplication::focusWidget();
    EXPECT_TRUE(shared == windows.widget(Ctl::chkTH) || shared == windows.widget(Ctl::chkWS) ||
                shared == windows.widget(Ctl::chkELIM))
        << (shared != nullptr ? shared->objectName().toStdString() : "nothing") << " has the focus";
    // The expected values are the starting ones, which shows that Alt+E only moved focus and
    // toggled none of the three boxes.
    EXPECT_EQ(windows.form().value(Ctl::chkTH), 0);
    EXPECT_EQ(windows.form().value(Ctl::chkWS), 1);
    EXPECT_EQ(windows.form().value(Ctl::chkELIM), 1);
}

}  // namespace
}  // namespace plinthor
