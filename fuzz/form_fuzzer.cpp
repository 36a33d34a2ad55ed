// libFuzzer target: the input is a list of user actions on a fresh form, one a line, replayed
// inside a sandbox folder; then "Make MNI File" is clicked. After every action the files in the
// sandbox must be exactly what the messages say: a file appears or changes only when "File
// Created!" is shown, it holds exactly the form's text in Windows-1252, and every map file there
// is well formed. Nothing else may change and no temporary file may stay.
//
// Lines (unknown lines are skipped, so every mutation is a valid input):
//   click NAME            a user click
//   type NAME TEXT        the user replaces the text of a text box or list (any bytes but LF)
//   choose NAME ENTRY     the user picks the entry with that text, or "#N" for entry number N
//   close WINDOW          the title bar's close button
//   folder TEXT           types the sandbox folder followed by "/" and TEXT as output folder
//   open ENTRY            a double click on ENTRY in the folder window's list
//   make                  clicks "Make MNI File"

#include <sanitizer/common_interface_defs.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "form/formmapping.h"
#include "form/formreactions.h"
#include "form/formstate.h"
#include "form/problems.h"
#include "formtest.h"
#include "mapfile/encoding.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "script/actionline.h"
#include "wellformed.h"

namespace plinthor {
namespace {

namespace fs = std::filesystem;

// The sandbox of this process, removed however the process ends; the failing input, not the
// sandbox, is what reproduces a finding.
fs::path sandboxInUse;

void removeSandbox() {
    std::error_code ignored;
    fs::remove_all(sandboxInUse, ignored);
}

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "form_fuzzer: %s\n", what.c_str());
    removeSandbox();
    std::abort();
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

void writeBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
}

// Where the run may write: one folder made for this process, with a few fixtures that every
// fault of the output path can be reached with.
class Sandbox {
  public:
    Sandbox() {
        const fs::path base =
            fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "plinthor-fuzz-XXXXXX").string();
        require(mkdtemp(pattern.data()) != nullptr, "no sandbox folder");
        root_ = pattern;
        sandboxInUse = root_;
        __sanitizer_set_death_callback(removeSandbox);
    }
    ~Sandbox() { removeSandbox(); }
    Sandbox(const Sandbox&) = delete;
    Sandbox& operator=(const Sandbox&) = delete;

    const fs::path& root() const { return root_; }

    void reset() {
        for (const auto& entry : fs::directory_iterator(root_)) {
            fs::remove_all(entry.path());
        }
        fs::create_directories(root_ / "sub" / "deeper");
        fs::create_directory(root_ / "taken.mni");  // a folder where a map file would go
        writeBytes(root_ / "notes", "a file where a folder could be expected\n");
        MapInfo old;
        old.mapName = "old";
        writeBytes(root_ / "old.mni", *toWindows1252(renderMapText(old, TextLayout::File)));
    }

    // Every file and folder with its bytes, by path relative to the root.
    std::map<std::string, std::string> snapshot() const {
        std::map<std::string, std::string> entries;
        for (const auto& entry : fs::recursive_directory_iterator(root_)) {
            const std::string relative = entry.path().lexically_relative(root_).string();
            entries[relative] = entry.is_directory() ? std::string("<folder>")
                                                     : testing::readFile(entry.path().string());
        }
        return entries;
    }

    // The key of a path in a snapshot, or empty when the path lies outside the sandbox.
    std::string keyOf(const std::string& path) const {
        const fs::path relative = fs::path(path).lexically_normal().lexically_relative(root_);
        // Only a leading ".." step leaves the sandbox; a file name may well begin with two dots.
        if (relative.empty() || *relative.begin() == "..") {
            return {};
        }
        return relative.string();
    }

  private:
    fs::path root_;
};

// The folder window sees the sandbox alone, so "Use Folder Path" can not lead out of it.
class SandboxFolders : public FolderSystem {
  public:
    explicit SandboxFolders(const Sandbox& sandbox) : root_(sandbox.root().string()) {}

    std::string currentFolder() override { return root_; }
    std::vector<std::string> drives() override { return {root_}; }
    std::string driveOf(const std::string&) override { return root_; }
    Opened openDrive(const std::string& drive) override {
        if (drive != root_) {
            return {false, {}, "No such drive"};
        }
        return {true, root_, {}};
    }
    Opened openFolder(const std::string& base, const std::string& entry) override {
        const fs::path candidate =
            (entry.rfind('/', 0) == 0 ? fs::path(entry) : fs::path(base) / entry)
                .lexically_normal();
        std::string path = candidate.string();
        while (path.size() > 1 && path.back() == '/') {
            path.pop_back();
        }
        const bool inside = path == root_ || path.rfind(root_ + "/", 0) == 0;
        std::error_code error;
        if (!inside || !fs::is_directory(path, error)) {
            return {false, {}, "No such folder"};
        }
        return {true, path, {}};
    }

  private:
    std::string root_;
};

void requireWellFormed(const std::string& name, const std::string& bytes) {
    const std::string fault = fuzz::wellFormedFault(bytes);
    require(fault.empty(), name + ": " + fault);
}

class Run {
  public:
    explicit Run(Sandbox& sandbox) : sandbox_(sandbox), folders_(sandbox) {
        FormServices services;
        services.messages = &recorder_;
        services.folders = &folders_;
        Platform platform;
        platform.windows = false;
        platform.homeFolder = sandbox.root().string();
        services.platform = platform;
        form_ = std::make_unique<FormState>(std::move(services), formReactions());
    }

    bool ended() const { return form_->exitRequested(); }

    void line(std::string_view text) {
        ActionLine action = parseActionLine(text);
        if (action.verb == "make") {
            act([this] { form_->click(Ctl::makeFileButton); });
        } else if (action.verb == "folder") {
            // Never a way out of the sandbox.
            const std::string rest(text.substr(std::min(text.size(), std::size_t{7})));
            if (rest.find("..") == std::string::npos) {
                const std::string folder = sandbox_.root().string() + "/" + rest;
                act([this, folder] { form_->type(Ctl::outputFolderBox, folder); });
            }
        } else if (action.verb == "open") {
            // The whole rest of the line is the entry, spaces and all.
            action.argument = std::string(text.substr(std::min(text.size(), std::size_t{5})));
            action.name = "Dir1";
            act([this, &action] { performAction(*form_, action); });
        } else if (action.verb != "show" && action.name != "txtfolderpath") {
            // Users type into text boxes and lists; the output folder goes through "folder".
            chooseByNumber(action);
            act([this, &action] { performAction(*form_, action); });
        }
    }

  private:
    // "choose NAME #N" picks entry N, whatever its text.
    void chooseByNumber(ActionLine& action) const {
        const auto c = controlByName(action.name);
        if (action.verb != "choose" || !c || action.argument.rfind('#', 0) != 0) {
            return;
        }
        const auto& entries = form_->control(*c).entries;
        const int entry = std::atoi(action.argument.c_str() + 1);
        if (entry >= 0 && entry < static_cast<int>(entries.size())) {
            action.argument = entries[static_cast<std::size_t>(entry)];
        }
    }

    // Runs one action and holds the files and windows to what the user was told.
    template <typename Action>
    void act(Action action) {
        const auto before = sandbox_.snapshot();
        const std::size_t shownBefore = recorder_.messages.size();
        const std::string path = outputPathOf(*form_);
        const auto expected = toWindows1252(renderMapText(mapInfoOf(*form_), TextLayout::File));
        // What the window's list of problems showed as the user acted.
        const std::vector<Problem> errorsBefore = entryErrors(*form_);

        action();

        bool created = false;
        for (std::size_t i = shownBefore; i < recorder_.messages.size(); ++i) {
            const testing::Message& message = recorder_.messages[i];
            if (message.title == "File Created!") {
                require(message.icon == MessageIcon::Information, "File Created! without its icon");
                created = true;
            }
            if (message.title == "Error!") {
                require(message.icon == MessageIcon::Critical, "Error! without the critical icon");
            }
            if (message.title.rfind("Error:- ", 0) == 0) {
                require(!errorsBefore.empty() &&
                            message.title == errorTitle(errorsBefore.front()) &&
                            message.text == errorMessage(errorsBefore.front()),
                        "the check reported another error than the problems list's first: " +
                            message.title);
            }
        }
        auto after = sandbox_.snapshot();
        if (created) {
            const std::string key = sandbox_.keyOf(path);
            require(!key.empty(), "a file was reported outside the sandbox: " + path);
            require(expected.has_value(), "a file was created from text the code page lacks");
            require(errorsBefore.empty(),
                    "a file was created while the problems list had an error");
            const auto written = after.find(key);
            require(written != after.end(), "File Created! but no file at " + path);
            require(written->second == *expected, "the file differs from the form's text: " + path);
            auto expectedFiles = before;
            expectedFiles[key] = *expected;
            require(after == expectedFiles, "files changed beside the one created at " + path);
        } else {
            require(after == before, "files changed although no file was reported created");
        }
        for (const auto& [name, bytes] : after) {
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".mni") == 0 &&
                bytes != "<folder>") {
                requireWellFormed(name, bytes);
            }
        }
        if (form_->windowOpen(Ctl::previewWindow)) {
            require(!form_->enabled(Ctl::mainWindow), "the preview left the main window on");
            require(form_->text(Ctl::previewTextBox) ==
                        renderMapText(mapInfoOf(*form_), TextLayout::Preview),
                    "the preview shows another text than the file would get");
            require(form_->text(Ctl::previewPathLabel) == outputPathOf(*form_),
                    "the preview names another path than Write MNI File writes to");
        }
    }

    Sandbox& sandbox_;
    SandboxFolders folders_;
    testing::RecordedMessages recorder_;
    std::unique_ptr<FormState> form_;
};

}  // namespace
}  // namespace plinthor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static plinthor::Sandbox sandbox;
    sandbox.reset();
    plinthor::Run run(sandbox);
    std::string_view input(reinterpret_cast<const char*>(data), size);
    while (!input.empty() && !run.ended()) {
        const std::size_t end = input.find('\n');
        run.line(input.substr(0, end));
        input = end == std::string_view::npos ? std::string_view() : input.substr(end + 1);
    }
    if (!run.ended()) {
        run.line("make");
    }
    return 0;
}
