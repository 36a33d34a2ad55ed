// Thousands of seeded random user actions; after each one the availability rules must still hold.

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "formrules.h"
#include "formtest.h"
#include "randomactions.h"
#include "script/actionline.h"

namespace plinthor {
namespace {

TEST(RandomUserActions, KeepEveryAvailabilityRule) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const std::string folder = dir.path().toStdString();
    const std::vector<std::string> outputFolders = {folder, folder + "/", folder + "/missing", ""};
    // Seeds whose walks reach the lock, the preview, and team and speciality lists.
    for (unsigned seed : {5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(seed);
        testing::RandomActions actions(seed, outputFolders);
        testing::Form form;
        form->type(Ctl::outputFolderBox, dir.path().toStdString());
        testing::expectAvailabilityRules(*form);
        // The walk must reach the states the rules are about, or it proves little.
        bool sawLock = false, sawPreview = false, sawTeamList = false, sawSpecList = false;
        for (int step = 0; step < 3000 && !::testing::Test::HasFailure(); ++step) {
            const std::string action = actions.next(*form);
            ASSERT_EQ(performAction(*form, parseActionLine(action)).error, "") << action;
            SCOPED_TRACE("step " + std::to_string(step) + ": " + action);
            testing::expectAvailabilityRules(*form);
            sawLock |= form->value(Ctl::rpgCheckBox) == 1;
            sawPreview |= form->windowOpen(Ctl::previewWindow);
            for (int k = 1; k <= kBotRows; ++k) {
                sawTeamList |= form->enabled(botTeamBox(k));
                sawSpecList |= form->enabled(botSpecialityBox(k));
            }
        }
        EXPECT_TRUE(sawLock && sawPreview && sawTeamList && sawSpecList)
            << sawLock << sawPreview << sawTeamList << sawSpecList;
    }
}

}  // namespace
}  // namespace plinthor
