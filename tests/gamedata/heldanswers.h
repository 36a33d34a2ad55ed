#pragma once

// A form on a game folder checker whose answers are not delivered but kept, in order, until the
// test runs them: to see what an answer does once the form has moved on.

#include <functional>
#include <mutex>
#include <vector>

#include "form/formreactions.h"
#include "formtest.h"
#include "gamedata/gamefolderchecker.h"

namespace plinthor::testing {

struct HeldAnswers {
    HeldAnswers() : form(services(checker), formReactions()) {}
    ~HeldAnswers() { checker.onAnswer({}); }
    HeldAnswers(const HeldAnswers&) = delete;
    HeldAnswers& operator=(const HeldAnswers&) = delete;

    std::vector<std::function<void()>> posted;
    std::mutex postedMutex;
    GameFolderChecker checker{[this](std::function<void()> task) {
        const std::lock_guard<std::mutex> lock(postedMutex);
        posted.push_back(std::move(task));
    }};
    FormState form;

  private:
    static FormServices services(GameFolderChecker& gameFiles) {
        FormServices made;
        made.platform = unixPlatform();
        made.gameFiles = &gameFiles;
        return made;
    }
};

}  // namespace plinthor::testing
