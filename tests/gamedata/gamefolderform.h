#pragma once

// A form whose game data folder lies in a temporary folder of the test's own, looked in by a
// checker that delivers its answers when the test asks for them.

#include <gtest/gtest.h>

#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "form/formreactions.h"
#include "formtest.h"
#include "gamedata/gamefolderchecker.h"

namespace plinthor::testing {

class GameFolderForm : public ::testing::Test {
  protected:
    // Makes the form on the services given, with this fixture's messages and checker.
    void makeForm(FormServices services = {}) {
        services.messages = &messages;
        services.platform = unixPlatform();
        services.gameFiles = &checker;
        form = std::make_unique<FormState>(std::move(services), formReactions());
    }
    // Before a derived fixture's members go, which its services may point to.
    void TearDown() override { form.reset(); }

    bool folderMade() const { return temp_.isValid(); }
    std::string path(const std::string& relative) const {
        return (temp_.path() + QLatin1Char('/') + QString::fromStdString(relative)).toStdString();
    }
    std::string game() const { return path("base"); }
    // The label's note once the look-up under way, if any, has answered.
    std::string noteIn(Ctl label) {
        checker.finishLookups();
        return form->text(label);
    }

    RecordedMessages messages;
    GameFolderChecker checker;
    std::unique_ptr<FormState> form;

  private:
    QTemporaryDir temp_;
};

}  // namespace plinthor::testing
