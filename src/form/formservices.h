#pragma once

// What the form asks of the world around it: message boxes, the file system, dialogs and the
// program's end. Plain C++ interfaces; the windows, the script driver and tests implement them.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "form/folderpicker.h"

namespace plinthor {

class PackJobs;

enum class MessageIcon { Information, Critical };

// The answers to whether entries not written yet should be before the window closes.
enum class CloseChoice { Write, Discard, Cancel };

// Where message boxes go: the widgets show them, tests and the script driver record them.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void show(MessageIcon icon, const std::string& title, const std::string& text) = 0;
    // A question the user answers Yes (true) or No; No is the answer given without a choice.
    virtual bool ask(const std::string& title, const std::string& text) = 0;
    // Write, Discard or Cancel; Cancel is the answer given without a choice.
    virtual CloseChoice askBeforeClosing(const std::string& title, const std::string& text) = 0;
};

// The file system as the folder window sees it.
class FolderSystem {
  public:
    struct Opened {
        bool ok = false;
        std::string path;   // absolute, as the system writes it
        std::string error;  // the reason when !ok
    };
    virtual ~FolderSystem() = default;
    virtual std::string currentFolder() = 0;
    virtual std::vector<std::string> drives() = 0;
    virtual std::string driveOf(const std::string& path) = 0;
    virtual Opened openDrive(const std::string& drive) = 0;
    // entry: a folder name inside base, or an absolute path.
    virtual Opened openFolder(const std::string& base, const std::string& entry) = 0;
};

// Asks the user which map information file to open: the widgets show a file dialog, tests answer.
class MapFileChooser {
  public:
    virtual ~MapFileChooser() = default;
    // The chosen file's path, or nothing when the user cancels.
    virtual std::optional<std::string> chooseMapFileToOpen() = 0;
};

struct Platform {
    bool windows = false;
    std::string homeFolder;  // used for the default output folder outside Windows

    static Platform current();
    std::string defaultOutputFolder() const;
};

struct FormServices {
    MessageBoxes* messages = nullptr;  // required
    FolderSystem* folders = nullptr;   // optional: without it the folder window lists nothing
    Platform platform = Platform::current();
    std::function<double()> random;        // optional: defaults to RandomSource
    std::function<void()> exitProgram;     // optional
    FolderPicker* folderPicker = nullptr;  // optional: without it "..." picks no game folder
    // Optional: without it the notes on the mapshot and the map stay empty.
    GameFileChecker* gameFiles = nullptr;
    std::function<void()> viewMapshot;  // optional: opens the mapshot viewer
    // Optional: called with the path of a map information file the form has just written or
    // loaded successfully, so the program can offer it among the recent files. Every place that
    // writes or loads a map file calls it once the file is on disk or in the form.
    std::function<void(const std::string& path)> mapFileUsed;
    // Optional: without it "Open MNI File..." does nothing.
    MapFileChooser* mapFiles = nullptr;
    // Optional: without it the pack window plans and packs nothing.
    PackJobs* packJobs = nullptr;
    // Optional: shows a folder in the desktop's file manager; without it nothing is shown.
    std::function<void(const std::string& folder)> showFolder;
};

}  // namespace plinthor
