#pragma once

#include <bitset>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "mainwindow/controls.h"
#include "mainwindow/mapshotservices.h"
#include "mainwindow/randomiser.h"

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

// The mapshot folder entry that asks for a folder of the user's own.
inline constexpr std::string_view kOtherFolder = "Other...";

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

// Asks the user which map information file to open: the widgets show a file dialog, tests answer.
class MapFileChooser {
  public:
    virtual ~MapFileChooser() = default;
    // The chosen file's path, or nothing when the user cancels.
    virtual std::optional<std::string> chooseMapFileToOpen() = 0;
};

struct MapFileContents;

// A line of an opened file that the form can not hold, so that writing the file again leaves it
// out.
struct LeftOutLine {
    int line = 0;
    std::string shown;   // what the line holds, e.g. modifier "oneflag"
    std::string reason;  // why the form can not hold it
};

struct Platform {
    bool windows = false;
    std::string homeFolder;  // used for the default output folder outside Windows

    static Platform current();
    std::string defaultOutputFolder() const;
};

enum class UserAction { Done, Disabled, Hidden, ReadOnly };

using ChangedControls = std::bitset<kControlCount>;

struct FormServices {
    MessageBoxes* messages = nullptr;  // required
    FolderSystem* folders = nullptr;   // optional: without it the folder window lists nothing
    Platform platform = Platform::current();
    std::function<double()> random;        // optional: defaults to RandomSource
    std::function<void()> exitProgram;     // optional
    FolderPicker* folderPicker = nullptr;  // optional: without it "..." picks no game folder
    MapshotChecker* mapshots = nullptr;    // optional: without it the mapshot note stays empty
    std::function<void()> viewMapshot;     // optional: opens the mapshot viewer
    // Optional: called with the path of a map information file the form has just written or
    // loaded successfully, so the program can offer it among the recent files. Every place that
    // writes or loads a map file calls it once the file is on disk or in the form.
    std::function<void(const std::string& path)> mapFileUsed;
    // Optional: without it "Open MNI File..." does nothing.
    MapFileChooser* mapFiles = nullptr;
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
    // A map information file dropped on the main window or named on the command line.
    UserAction openMapFile(const std::string& path);

    // Changes from code.
    void setValue(Ctl checkBox, int value);
    void select(Ctl option, bool selected);
    void setText(Ctl c, const std::string& text);
    void selectEntry(Ctl list, int entry);
    void setEnabled(Ctl c, bool enabled);
    void setVisible(Ctl c, bool visible);

    // Procedures that several rules and commands share.
    void gametype();            // gametypes.cpp: which modifiers the game types offer
    bool checkitems();          // commands.cpp: true when every entry passes
    void maketextfile();        // commands.cpp: writes the file and says where it went
    void outputtextfile();      // sidewindows/previewrules.cpp: fills the preview
    void resetBots();           // botroster.cpp
    void resetFields();         // commands.cpp
    void randomiseBots();       // randomiser.cpp
    void composeMapshotPath();  // mapshotpath.cpp
    // gamefolder.cpp: fills the mapshot's file name and, where the picture lies under the game
    // data folder, its folder. False, with nothing changed, for a file that is no picture or
    // while the user can not reach the file name (the preview is open).
    bool dropMapshotPicture(const std::string& picturePath);
    // loadfile.cpp: fills the form from a map information file as the user would have, and tells
    // the user what it could not hold; a file it can not read changes nothing. True when loaded.
    bool loadMapFile(const std::string& path);
    // The same from contents already read, without any message; filePath names the output folder.
    std::vector<LeftOutLine> loadMapContents(const MapFileContents& contents,
                                             const std::string& filePath);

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
    bool userCanReach(Ctl c, UserAction& refusal) const;

    // Start-up and the dispatch of each event to its control's reaction: reactions.cpp.
    void load();
    void onClick(Ctl c);
    void onTextChange(Ctl c);
    void onListClick(Ctl c);
    void onCommand(Ctl button);

    // botroster.cpp
    void onBotRowClick(int k);
    void onSpecialitiesClick();
    void applyTeamAvailability(Ctl clickedTeamMode);
    void setBotBoxesEnabled(bool enabled);
    void uncheckBotRows();
    void selectFirstBotEntries();

    // gametypes.cpp
    void onRpgClick();

    // randomiser.cpp
    double draw();

    // mapshotpath.cpp
    void onScreenListClick();
    void showCustomFolder();
    void chooseCustomFolder(const std::string& folder);
    void onNumberClick();
    void onRangeClick();

    // gamefolder.cpp
    void onGameFolderClick();
    void updateMapshotNote();

    // commands.cpp
    bool checkOrAbort();
    void failEntry(int number, MessageIcon icon, const std::string& text, bool withHint);
    bool mapNameFitsFileName() const;
    bool valuesFitFile();
    void onMakeFileClick();
    void onExitClick();

    // loadfile.cpp
    void onOpenClick();
    void loadMapshotPath(const std::string& path);
    void loadGameTypes(const MapFileContents& contents, std::vector<LeftOutLine>& leftOut);
    void loadModifiers(const MapFileContents& contents, std::vector<LeftOutLine>& leftOut);
    void loadPlayerCount(const MapFileContents& contents, std::vector<LeftOutLine>& leftOut);
    void loadBots(const MapFileContents& contents, std::vector<LeftOutLine>& leftOut);

    // sidewindows/previewrules.cpp
    void onViewCodeClick();
    void onWriteClick();
    void closePreview();

    // sidewindows/folderrules.cpp
    void openFolderWindow();
    void onUseFolderClick();
    void onDriveClick();
    void openFolderEntry(const std::string& entry);
    void showDriveOf(const std::string& folder);

    FormServices services_;
    RandomSource randomSource_;
    std::vector<Control> controls_;
    bool exitRequested_ = false;
    int batchDepth_ = 0;
    ChangedControls changed_;
    bool mapshotNoteStale_ = false;  // the mapshot path or game folder was set since the last look
    std::function<void(const ChangedControls&)> observer_;
};

}  // namespace plinthor
