// A long seeded walk of user actions on whatever widgets are usable, checking after each one that
// every widget still shows exactly what the form state holds. A share of the actions goes through
// the accessibility interface, as a screen reader or voice control would make them.

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <random>

#include "viewtest.h"

namespace plinthor {
namespace {

using testing::differences;
using testing::pressThroughAccessibility;
using testing::setTextThroughAccessibility;
using testing::Windows;

const char* const kTexts[] = {"", "dm_walk", "Walk Alpha", "level/", "shot.tga", "Other...", "7"};

// Controls the walk may act on: those a user can click, choose in or type into.
bool actionable(const FormState& form, Ctl c) {
    switch (form.control(c).kind) {
        case Kind::CheckBox:
        case Kind::OptionButton:
        case Kind::Button:
        case Kind::ComboBox:
        case Kind::TextBox:
            break;
        default:
            return false;
    }
    // Exit would end the walk; the output path stays in the test's folder; the preview's text
    // is read-only.
    return c != Ctl::exitButton && c != Ctl::outputFolderBox && c != Ctl::previewTextBox;
}

TEST(Mirror, EveryWidgetShowsItsControlAfterEachOfManyRandomActions) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(folder.path());
    {
        Windows windows;
        windows.typeInto(Ctl::outputFolderBox, folder.path() + u'/');
        std::mt19937 random(20240611u);
        int previews = 0;
        int folderWindows = 0;
        int locks = 0;
        int accessibleActions = 0;
        for (int step = 0; step < 600; ++step) {
            std::vector<Ctl> usable;
            for (std::size_t i = 0; i < kControlCount; ++i) {
                const auto c = static_cast<Ctl>(i);
                QWidget* widget = windows.shell().widget(c);
                if (widget != nullptr && widget->isVisible() && widget->isEnabled() &&
                    actionable(windows.form(), c)) {
                    usable.push_back(c);
                }
            }
            ASSERT_FALSE(usable.empty());
            const Ctl c = usable[random() % usable.size()];
            const Control& ctl = windows.form().control(c);
            std::string action = std::string(controlName(c));
            const bool accessibly = random() % 4 == 0;
            if (accessibly && (ctl.kind == Kind::ComboBox || ctl.kind == Kind::TextBox)) {
                const char* text = kTexts[random() % std::size(kTexts)];
                action = "set text of " + action + " " + text;
                setTextThroughAccessibility(windows.shell().widget(c), QString::fromLatin1(text));
            } else if (accessibly) {
                action = "press " + action;
                pressThroughAccessibility(windows.shell().widget(c));
            } else if (ctl.kind == Kind::ComboBox && random() % 3 != 0) {
                const std::string& entry = ctl.entries[random() % ctl.entries.size()];
                action = "choose " + action + " " + entry;
                windows.choose(c, QString::fromStdString(entry));
            } else if (ctl.kind == Kind::ComboBox || ctl.kind == Kind::TextBox) {
                const char* text = kTexts[random() % std::size(kTexts)];
                action = "type " + action + " " + text;
                windows.typeInto(c, QString::fromLatin1(text));
            } else {
                action = "click " + action;
                windows.click(c);
            }
            accessibleActions += accessibly ? 1 : 0;
            Windows::settle();
            ASSERT_EQ(differences(windows.shell()), std::vector<std::string>{})
                << "after step " << step << ": " << action;
            previews += windows.form().windowOpen(Ctl::previewWindow) ? 1 : 0;
            folderWindows += windows.form().windowOpen(Ctl::folderWindow) ? 1 : 0;
            locks += windows.form().value(Ctl::rpgCheckBox);
        }
        // The walk went through the side windows and the lock, not around them.
        EXPECT_GT(previews, 0);
        EXPECT_GT(folderWindows, 0);
        EXPECT_GT(locks, 0);
        EXPECT_GT(accessibleActions, 100);
    }
    QDir::setCurrent(before);
}

}  // namespace
}  // namespace plinthor
