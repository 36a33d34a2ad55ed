#pragma once

#include <bitset>
#include <functional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/controls.h"
#include "mapfile/mapfile.h"

namespace plinthor {

struct Control {
    Kind kind = Kind::Label;
    std::string text;  // text, caption or selected entry's text
    std::string toolTip;
    int value = 0;  // check box 0/1; option button 1 when selected
    std::vector<std::string> entries;
    int selected = -1;  // index into entries, or -1
    bool enabled = true;
    bool visible = true;
};

enum class MessageIcon { Information, Critical };

// Where message boxes go: the widgets show them, tests and the script driver record them.
class MessageBoxes {
  public:
    virtual ~MessageBoxes() = default;
    virtual void show(MessageIcon icon, const std::string& title, const std::string& text) = 0;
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

struct Platform {
    bool windows = false;
    std::string homeFolder;  // used for the default output folder outside Windows

    static Platform current();
    std::string defaultOutputFolder() const;
};

// A uniform draw from [0, 1) that replays the same sequence on every start and every platform.
class RandomSource {
  public:
    double next() { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

  private:
    std::mt19937_64 engine_{20260101u};
};

// Nearest whole number, an exact half going to the even neighbour.
long long roundHalfEven(double x);

enum class UserAction { Done, Disabled, Hidden, ReadOnly };

using ChangedControls = std::bitset<kControlCount>;

struct FormServices {
    MessageBoxes* messages = nullptr;  // required
    FolderSystem* folders = nullptr;   // optional: without it the folder window lists nothing
    Platform platform = Platform::current();
    std::function<double()> random;     // optional: defaults to RandomSource
    std::function<void()> exitProgram;  // optional
};

// The state of every window and control, and every rule that changes it. Changes made from code
// run the control's reaction at once, whether the control is enabled or visible or not.
class FormState {
  public:
    explicit FormState(FormServices services);

    const Control& control(Ctl c) const { return controls_[indexOf(c)]; }
    const std::string& text(Ctl c) const { return control(c).text; }
    int value(Ctl c) const { return control(c).value; }
    bool enabled(Ctl c) const { return control(c).enabled; }
    bool visible(Ctl c) const { return control(c).visible; }
    bool windowOpen(Ctl window) const { return control(window).visible; }
    bool checkfailed() const { return checkfailed_; }
    bool exitRequested() const { return exitRequested_; }
    const Platform& platform() const { return services_.platform; }

    // Called with the controls that changed once each outermost change has finished, and before
    // any message box, so a view repaints once per user action.
    void setObserver(std::function<void(const ChangedControls&)> observer) {
        observer_ = std::move(observer);
    }

    // What the user does. Refused, with nothing changed, when the control or its window is
    // disabled or hidden.
    UserAction click(Ctl c);
    UserAction type(Ctl c, const std::string& text);
    UserAction choose(Ctl c, int entry);
    UserAction closeWindow(Ctl window);
    UserAction openDirectory(const std::string& entry);  // a double click in Dir1

    // Changes from code.
    void setValue(Ctl checkBox, int value);
    void select(Ctl option, bool selected);
    void setText(Ctl c, const std::string& text);
    void selectEntry(Ctl list, int entry);
    void setEnabled(Ctl c, bool enabled);
    void setVisible(Ctl c, bool visible);

    // Procedures of the windows.
    void gametype();
    void checkitems();
    void maketextfile();
    void outputtextfile();
    void resetBots();
    void resetFields();
    void randomiseBots();
    void composeMapshotPath();

    // The values the file receives, and where it goes.
    MapInfo mapInfo() const;
    std::string outputPath() const;

  private:
    // Groups the changes of one outermost call, so the observer hears of them once.
    class Batch {
      public:
        explicit Batch(FormState& form) : form_(form) { ++form_.batchDepth_; }
        ~Batch() {
            if (--form_.batchDepth_ == 0) {
                form_.flush();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

      private:
        FormState& form_;
    };

    Control& mut(Ctl c) { return controls_[indexOf(c)]; }
    void markChanged(Ctl c);
    void flush();
    void showMessage(MessageIcon icon, const std::string& title, const std::string& text);
    void failEntry(int number, MessageIcon icon, const std::string& text, bool withHint);
    bool userCanReach(Ctl c, UserAction& refusal) const;

    void load();
    void reactToClick(Ctl c);
    void reactToTextChange(Ctl c);
    void reactToListClick(Ctl c);
    void runCommand(Ctl button);

    void botRowChanged(int k);
    void specialitiesChanged();
    void teamAvailability(Ctl clicked);
    void setAllBotBoxesEnabled(bool enabled);
    void uncheckBotRows();
    void selectFirstBotEntries();
    void rpgChanged();
    void screenListClicked();
    void makeFileCommand();
    void viewCodeCommand();
    void closePreview();
    void openFolderWindow();
    void useFolder();
    void driveChosen();
    void openFolderEntry(const std::string& entry);
    void showDriveOf(const std::string& folder);
    bool mapNameFitsFileName() const;
    bool valuesFitFile();
    double draw();

    FormServices services_;
    RandomSource randomSource_;
    std::vector<Control> controls_;
    bool checkfailed_ = false;
    bool exitRequested_ = false;
    int batchDepth_ = 0;
    ChangedControls changed_;
    std::function<void(const ChangedControls&)> observer_;
};

}  // namespace plinthor
