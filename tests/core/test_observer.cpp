// The form tells its observer of changes once per outermost change, and before message boxes.

#include <gtest/gtest.h>

#include "formtest.h"

namespace plinthor {
namespace {

// Records each observer call along with how many message boxes had been shown by then, so a test
// can tell whether the notice came before a box.
struct Observed {
    explicit Observed(testing::Form& form) {
        // The lambda holds this and form by reference, so an Observed must not outlive its form or
        // be moved once set up.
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
    form->click(Ctl::chkTH);
    form->click(Ctl::chkCTF);
    form->click(Ctl::chkSPEC);
    for (int k = 1; k <= kBotRows; ++k) {
        form->click(chkbot(k));
    }
    Observed observed(form);
    form->click(Ctl::cmdrnd);
    // Randomise changes many controls but reaches the observer as one call for the whole click.
    ASSERT_EQ(observed.calls.size(), 1u);
    const ChangedControls& changed = observed.calls[0];
    EXPECT_TRUE(changed.test(indexOf(Ctl::Label5)));
    EXPECT_TRUE(changed.test(indexOf(Ctl::cmbbotteam4)));  // the split set it to "Blue"
    EXPECT_FALSE(changed.test(indexOf(Ctl::chkbot1)));
    EXPECT_FALSE(changed.test(indexOf(Ctl::txtMapName)));
}

TEST(Observer, HearsOfChangesMadeFromCodeOutsideAnyReaction) {
    testing::Form form;
    Observed observed(form);
    form->setEnabled(Ctl::chkHM, false);
    form->setVisible(Ctl::cmbbotnumber2, true);
    form->setEnabled(Ctl::chkHM, false);  // no change, no call
    ASSERT_EQ(observed.calls.size(), 2u);
    EXPECT_TRUE(observed.calls[0].test(indexOf(Ctl::chkHM)));
    // A count of 1 means the notice names only the control that changed.
    EXPECT_EQ(observed.calls[0].count(), 1u);
    EXPECT_TRUE(observed.calls[1].test(indexOf(Ctl::cmbbotnumber2)));
}

TEST(Observer, HearsOfChangesBeforeAMessageBoxShows) {
    testing::Form form;
    Observed observed(form);
    form->choose(Ctl::cmbscreenlist, 4);  // "Other..." shows the custom box, then a message
    ASSERT_EQ(form.messages.titles(), std::vector<std::string>{"Info!"});
    ASSERT_FALSE(observed.calls.empty());
    EXPECT_TRUE(observed.calls[0].test(indexOf(Ctl::txtfolderpath2)));
    // No message had been shown at the first call: the form sent the change before the Info box.
    EXPECT_EQ(observed.messagesAtCall[0], 0u);
}

}  // namespace
}  // namespace plinthor
