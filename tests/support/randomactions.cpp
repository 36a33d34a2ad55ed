#include "randomactions.h"

namespace plinthor::testing {

namespace {

const std::vector<std::string> kTexts = {
    "",         "dm_arena", "Arena \"X\"",  "levels/",
    "Other...", "shot.tga", "caf\xC3\xA9",  "line\nbreak",
    "a/b",      "..",       "\xE2\x82\xAC", "\xC5\x81",
    "   ",
};

// Texts that pass every check, so that walks reach the preview and the file as often as the
// faults.
const std::vector<std::string> kPlainTexts = {"dm_arena", "Arena Alpha", "shot.tga", "levels/"};

}  // namespace

RandomActions::RandomActions(unsigned seed, std::vector<std::string> outputFolders)
    : rng_(seed), outputFolders_(std::move(outputFolders)) {
    for (std::size_t i = 0; i < kControlCount; ++i) {
        const auto c = static_cast<Ctl>(i);
        // The walks name no game data folder that holds a map, so "Pack Map..." is never offered
        // and the pack window never opens: its controls would only take steps from the others.
        if (c != Ctl::exitButton && c != Ctl::mainWindow && c != Ctl::packMapButton &&
            windowOf(c) != Ctl::packWindow) {
            candidates_.push_back(c);
        }
    }
}

std::string RandomActions::next(const FormState& form) {
    const Ctl c = candidates_[rng_() % candidates_.size()];
    const Control& control = form.control(c);
    const std::string name(controlName(c));
    switch (control.kind) {
        case Kind::ComboBox:
            if (rng_() % 4 == 0) {
                return "type " + name + " " + kTexts[rng_() % kTexts.size()];
            }
            return "choose " + name + " " + control.entries[rng_() % control.entries.size()];
        case Kind::TextBox:
            // The output folder stays among the given ones: a relative one would write beside
            // the test.
            if (c == Ctl::outputFolderBox) {
                return "type " + name + " " + outputFolders_[rng_() % outputFolders_.size()];
            }
            if (rng_() % 2 == 0) {
                return "type " + name + " " + kPlainTexts[rng_() % kPlainTexts.size()];
            }
            return "type " + name + " " + kTexts[rng_() % kTexts.size()];
        case Kind::Window:
            return "close " + name;
        default:
            return "click " + name;
    }
}

}  // namespace plinthor::testing
