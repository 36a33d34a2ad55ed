#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "form/formreactions.h"
#include "form/formstate.h"

namespace plinthor::testing {

struct Message {
    MessageIcon icon;
    std::string title;
    std::string text;
};

// Records every message box instead of showing it.
class RecordedMessages : public MessageBoxes {
  public:
    void show(MessageIcon icon, const std::string& title, const std::string& text) override {
        messages.push_back({icon, title, text});
    }
    // Questions are kept apart from the messages, and answered with the next of answers, or
    // Yes once they run out: a test that types then opens means to open.
    bool ask(const std::string& title, const std::string& text) override {
        questions.push_back({MessageIcon::Information, title, text});
        if (answers.empty()) {
            return true;
        }
        const bool answer = answers.front();
        answers.erase(answers.begin());
        return answer;
    }
    // Kept with the questions, and answered with the next of closeAnswers, or Discard once they
    // run out: a test that types then exits means to exit.
    CloseChoice askBeforeClosing(const std::string& title, const std::string& text) override {
        questions.push_back({MessageIcon::Information, title, text});
        if (closeAnswers.empty()) {
            return CloseChoice::Discard;
        }
        const CloseChoice answer = closeAnswers.front();
        closeAnswers.erase(closeAnswers.begin());
        return answer;
    }
    std::vector<Message> questions;
    std::vector<bool> answers;
    std::vector<CloseChoice> closeAnswers;
    std::vector<std::string> titles() const {
        std::vector<std::string> result;
        for (const auto& m : messages) {
            result.push_back(m.title);
        }
        return result;
    }
    std::vector<Message> messages;
};

// Answers "Open MNI File..." in place of the file dialog, counting the questions.
class AnsweredMapFiles : public MapFileChooser {
  public:
    std::optional<std::string> chooseMapFileToOpen() override {
        ++asked;
        return answer;
    }
    std::optional<std::string> answer;  // nothing: the user cancels
    int asked = 0;
};

// Answers the game data folder's "..." in place of a folder dialog, noting each question's title
// and starting folder; an empty answer is Cancel.
class AnsweringPicker : public FolderPicker {
  public:
    std::string pickFolder(const std::string& title, const std::string& startFolder) override {
        asked.emplace_back(title, startFolder);
        return answer;
    }
    std::string answer;
    std::vector<std::pair<std::string, std::string>> asked;
};

inline Platform unixPlatform() {
    Platform platform;
    platform.windows = false;
    platform.homeFolder = "/home/mapper";
    return platform;
}

inline Platform windowsPlatform() {
    Platform platform;
    platform.windows = true;
    platform.homeFolder = "C:\\Users\\mapper";
    return platform;
}

// The platform the tests run on, for tests on its real folders: paths as it writes them, and a
// drive root its folder window lists: on Windows the drive of the folder given ("C:\"), elsewhere
// the system's root.
#ifdef _WIN32
inline Platform hostPlatform() {
    return windowsPlatform();
}
inline constexpr char kHostSeparator = '\\';
inline std::string listedDriveRoot(const std::string& folder) {
    return folder.substr(0, 3);
}
#else
inline Platform hostPlatform() {
    return unixPlatform();
}
inline constexpr char kHostSeparator = '/';
inline std::string listedDriveRoot(const std::string&) {
    return "/";
}
#endif

// A form with recorded messages and an answered file dialog, on a fixed platform.
struct Form {
    explicit Form(Platform platform = unixPlatform(), std::function<double()> random = {},
                  FolderSystem* folders = nullptr) {
        FormServices services;
        services.messages = &messages;
        services.platform = std::move(platform);
        services.random = std::move(random);
        services.folders = folders;
        services.exitProgram = [this] { ++exits; };
        services.mapFiles = &mapFiles;
        state = std::make_unique<FormState>(std::move(services), formReactions());
    }
    FormState* operator->() { return state.get(); }
    FormState& operator*() { return *state; }

    RecordedMessages messages;
    int exits = 0;
    AnsweredMapFiles mapFiles;
    std::unique_ptr<FormState> state;
};

// Fills the entries of the map that every check asks for.
inline void fillRequiredEntries(FormState& form, const std::string& outputFolder) {
    form.type(Ctl::mapNameBox, "dm_jumpstation");
    form.type(Ctl::longNameBox, "Jump Station Alpha");
    form.type(Ctl::mapshotFileBox, "dm_jumpstation.tga");
    form.type(Ctl::outputFolderBox, outputFolder);
}

// Fills in the example map of tests/data/dm_jumpstation.mni: the required entries, Team
// Holomatch and Control Points added, and two bots, the second Munro on the Blue team.
inline void fillExampleMap(FormState& form, const std::string& outputFolder) {
    fillRequiredEntries(form, outputFolder);
    form.click(Ctl::teamHolomatchCheckBox);
    form.click(Ctl::controlPointsCheckBox);
    form.click(Ctl::botCheckBox1);
    form.click(botCheckBox(2));
    form.choose(botNameBox(2), 2);
    form.choose(botTeamBox(2), 1);
}

std::string readFile(const std::string& path);

}  // namespace plinthor::testing
