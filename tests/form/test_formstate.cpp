// The form tells its observer of changes once per outermost change, and before message boxes.

#include <gtest/gtest.h>

#include "formtest.h"

namespace plinthor {
namespace {

// Records every observer call together with the number of message boxes the form had shown at that
// moment, so a test can check both how many notifications came and whether they came before a
// message.
struct Observed {
    explicit Observed(testing::Form& form) {
        // The lambda keeps this and the form by reference, so an Observed has to stay where it was
        // built and must not outlive the form it watches.
        form->setObserver([this, &form](const ChangedControls& changed) {
            calls.push_back(changed);
            messagesAtCall.push_back(form.messages.messages.size());
        });
    }
    std::vector<ChangedControls> calls;
    std::vector<std::size_t> messagesAtCall;
};

TEST(Observer, HearsOfAWholeRandomiseClickOnce) {
    testing::Form form;
    form->click(Ctl::teamHolomatchCheckBox);
    form->click(Ctl::captureTheFlagCheckBox);
    form->click(Ctl::specialitiesCheckBox);
    for (int k = 1; k <= kBotRows; ++k) {
        form->click(botCheckBox(k));
    }
    // Observing starts only after the setup clicks, so their notifications are not counted.
    Observed observed(form);
    form->click(Ctl::randomiseBotsButton);
    // A single call shows that all the changes nested inside the randomise click were gathered
    // into one notification.
    ASSERT_EQ(observed.calls.size(), 1u);
    const ChangedControls& changed = observed.calls[0];
    EXPECT_TRUE(changed.test(indexOf(Ctl::randomisedNote)));
    // The split set the last row it splits to "Blue".
    EXPECT_TRUE(changed.test(indexOf(botTeamBox(kBotRows - 1))));
    // Randomising leaves the bot check boxes and the map name alone, so their bits stay clear.
    EXPECT_FALSE(changed.test(indexOf(Ctl::botCheckBox1)));
    EXPECT_FALSE(changed.test(indexOf(Ctl::mapNameBox)));
}

TEST(Observer, HearsOfChangesMadeFromCodeOutsideAnyReaction) {
    testing::Form form;
    Observed observed(form);
    form->setEnabled(Ctl::holomatchCheckBox, false);
    form->setVisible(Ctl::lastPlayerCountList, true);
    form->setEnabled(Ctl::holomatchCheckBox, false);  // no change, no call
    // Two calls, not three: the repeated setEnabled changes nothing and is not reported.
    ASSERT_EQ(observed.calls.size(), 2u);
    EXPECT_TRUE(observed.calls[0].test(indexOf(Ctl::holomatchCheckBox)));
    EXPECT_EQ(observed.calls[0].count(), 1u);
    EXPECT_TRUE(observed.calls[1].test(indexOf(Ctl::lastPlayerCountList)));
}

TEST(Observer, HearsOfChangesBeforeAMessageBoxShows) {
    testing::Form form;
    Observed observed(form);
    form->choose(Ctl::mapshotFolderList, 4);  // "Other..." shows the custom box, then a message
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"Info!"});
    ASSERT_FALSE(observed.calls.empty());
    EXPECT_TRUE(observed.calls[0].test(indexOf(Ctl::customFolderBox)));
    // Zero messages at the first call means the observer heard of the custom box before the
    // "Info!" box appeared.
    EXPECT_EQ(observed.messagesAtCall[0], 0u);
}

}  // namespace
}  // namespace plinthor
