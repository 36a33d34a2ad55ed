#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "mapfile/usertext.h"

namespace plinthor {

enum class Kind {
    Window,
    Label,
    TextBox,
    ComboBox,
    CheckBox,
    OptionButton,
    Button,
    DriveList,
    DirList,
};

// Every window and control of the program, one row each: the name the code calls it by; the name
// the script driver, the widgets' object names and the accessible names know it by, which never
// changes; its kind; and its caption, or a box's text, as its window is created. Bot rows are
// listed column by column so that a row's control is found by adding the row number.
#define PLINTHOR_CONTROLS(X)                                                                      \
    X(mainWindow, "frmmaketextfiles", Window, PLINTHOR_TEXT("plinthor", "Kestrune's Plinthor"))   \
    X(headerCaption, "Label12", Label, "") /* header: program, version and author */              \
    X(mapNameCaption, "Label2", Label, PLINTHOR_TEXT("plinthor", "Map Name"))                     \
    X(mapNameExample, "Label15", Label,                                                           \
      PLINTHOR_TEXT("plinthor", "i.e. dm_jumpstation")) /* example map name */                    \
    X(mapNameBox, "txtMapName", TextBox, "")                                                      \
    X(mapNote, "lblmapnote", Label, "") /* whether the game finds the map's own maps/NAME.bsp */  \
    X(longNameCaption, "Label3", Label, PLINTHOR_TEXT("plinthor", "Long Name"))                   \
    X(longNameExample, "Label17", Label,                                                          \
      PLINTHOR_TEXT("plinthor", "i.e. Jump Station Alpha")) /* example long name */               \
    X(longNameBox, "txtLongName", TextBox, "")                                                    \
    X(playersCaption, "Label19", Label, PLINTHOR_TEXT("plinthor", "Recommended Players"))         \
    X(playerNumberOption, "optbotnumber", OptionButton, PLINTHOR_TEXT("plinthor", "Number"))      \
    X(playerRangeOption, "optbotrange", OptionButton, PLINTHOR_TEXT("plinthor", "Range"))         \
    X(playerCountList, "cmbbotnumber", ComboBox, "") /* player count, or the first of a range */  \
    X(lastPlayerCountList, "cmbbotnumber2", ComboBox, "") /* last player count of a range */      \
    X(gameTypesCaption, "Label6", Label, PLINTHOR_TEXT("plinthor", "Game Types"))                 \
    X(holomatchCheckBox, "chkHM", CheckBox, PLINTHOR_TEXT("plinthor", "Holomatch"))               \
    X(teamHolomatchCheckBox, "chkTH", CheckBox, PLINTHOR_TEXT("plinthor", "Team Holomatch"))      \
    X(bombDiffusionCheckBox, "chkBD", CheckBox, PLINTHOR_TEXT("plinthor", "Bomb Diffusion"))      \
    X(captureTheFlagCheckBox, "chkCTF", CheckBox, PLINTHOR_TEXT("plinthor", "Capture the Flag"))  \
    X(rpgCheckBox, "chkrpg", CheckBox, PLINTHOR_TEXT("plinthor", "RPG"))                          \
    X(modifiersCaption, "Label21", Label, PLINTHOR_TEXT("plinthor", "Modifiers"))                 \
    X(handicapCheckBox, "chkAHAND", CheckBox, PLINTHOR_TEXT("plinthor", "Handicap"))              \
    X(disintegrationCheckBox, "chkDIS", CheckBox, PLINTHOR_TEXT("plinthor", "Disintegration"))    \
    X(actionHeroCheckBox, "chkAHERO", CheckBox, PLINTHOR_TEXT("plinthor", "Action Hero"))         \
    X(weaponScoreCheckBox, "chkWS", CheckBox, PLINTHOR_TEXT("plinthor", "Weapon Score"))          \
    X(eliminationCheckBox, "chkELIM", CheckBox, PLINTHOR_TEXT("plinthor", "Elimination"))         \
    X(specialitiesCheckBox, "chkSPEC", CheckBox, PLINTHOR_TEXT("plinthor", "Specialities"))       \
    X(powerStruggleCheckBox, "chkPS", CheckBox, PLINTHOR_TEXT("plinthor", "Power Struggle"))      \
    X(controlPointsCheckBox, "chkCP", CheckBox, PLINTHOR_TEXT("plinthor", "Control Points"))      \
    X(oneFlagCheckBox, "chkOF", CheckBox, PLINTHOR_TEXT("plinthor", "One Flag"))                  \
    X(botsCaption, "Label7", Label, PLINTHOR_TEXT("plinthor", "Bot Support - Choose Your Bots"))  \
    X(botEnableHead, "Label10", Label,                                                            \
      PLINTHOR_TEXT("plinthor", "Enable")) /* column heads of the bot rows */                     \
    X(botNameHead, "Label4", Label, PLINTHOR_TEXT("plinthor", "Bot Name"))                        \
    X(botTeamHead, "Label8", Label, PLINTHOR_TEXT("plinthor", "Team"))                            \
    X(botSpecialityHead, "Label9", Label, PLINTHOR_TEXT("plinthor", "Speciality"))                \
    X(botCheckBox1, "chkbot1", CheckBox, "")                                                      \
    X(botCheckBox2, "chkbot2", CheckBox, "")                                                      \
    X(botCheckBox3, "chkbot3", CheckBox, "")                                                      \
    X(botCheckBox4, "chkbot4", CheckBox, "")                                                      \
    X(botCheckBox5, "chkbot5", CheckBox, "")                                                      \
    X(botCheckBox6, "chkbot6", CheckBox, "")                                                      \
    X(botCheckBox7, "chkbot7", CheckBox, "")                                                      \
    X(botNameBox1, "cmbbotname1", ComboBox, "")                                                   \
    X(botNameBox2, "cmbbotname2", ComboBox, "")                                                   \
    X(botNameBox3, "cmbbotname3", ComboBox, "")                                                   \
    X(botNameBox4, "cmbbotname4", ComboBox, "")                                                   \
    X(botNameBox5, "cmbbotname5", ComboBox, "")                                                   \
    X(botNameBox6, "cmbbotname6", ComboBox, "")                                                   \
    X(botNameBox7, "cmbbotname7", ComboBox, "")                                                   \
    X(botTeamBox1, "cmbbotteam1", ComboBox, "")                                                   \
    X(botTeamBox2, "cmbbotteam2", ComboBox, "")                                                   \
    X(botTeamBox3, "cmbbotteam3", ComboBox, "")                                                   \
    X(botTeamBox4, "cmbbotteam4", ComboBox, "")                                                   \
    X(botTeamBox5, "cmbbotteam5", ComboBox, "")                                                   \
    X(botTeamBox6, "cmbbotteam6", ComboBox, "")                                                   \
    X(botTeamBox7, "cmbbotteam7", ComboBox, "")                                                   \
    X(botSpecialityBox1, "cmbbotspec1", ComboBox, "")                                             \
    X(botSpecialityBox2, "cmbbotspec2", ComboBox, "")                                             \
    X(botSpecialityBox3, "cmbbotspec3", ComboBox, "")                                             \
    X(botSpecialityBox4, "cmbbotspec4", ComboBox, "")                                             \
    X(botSpecialityBox5, "cmbbotspec5", ComboBox, "")                                             \
    X(botSpecialityBox6, "cmbbotspec6", ComboBox, "")                                             \
    X(botSpecialityBox7, "cmbbotspec7", ComboBox, "")                                             \
    X(randomiseBotsButton, "cmdrnd", Button, PLINTHOR_TEXT("plinthor", "Randomise Bots"))         \
    X(resetBotsButton, "cmdresetbots", Button, PLINTHOR_TEXT("plinthor", "Reset Bots"))           \
    X(randomisedNote, "Label5", Label,                                                            \
      PLINTHOR_TEXT("plinthor",                                                                   \
                    "Randomised 0 times")) /* how many passes the last Randomise Bots made */     \
    X(botsAvailableNote, "lblnumberofbots", Label,                                                \
      PLINTHOR_TEXT("plinthor",                                                                   \
                    "Number of Bots Available:- 0")) /* how many bot names there are */           \
    X(mapshotCaption, "Label16", Label, PLINTHOR_TEXT("plinthor", "Mapshot"))                     \
    X(mapshotNote, "lblmapshotnote", Label,                                                       \
      "") /* whether the mapshot is where the game will look */                                   \
    X(mapshotFolderCaption, "Label20", Label,                                                     \
      PLINTHOR_TEXT("plinthor", "Folder"))              /* caption of the mapshot folder list */  \
    X(mapshotFolderList, "cmbscreenlist", ComboBox, "") /* mapshot folder */                      \
    X(customFolderBox, "txtfolderpath2", TextBox, "") /* custom mapshot folder, for "Other..." */ \
    X(customFolderExample, "Label14", Label,                                                      \
      PLINTHOR_TEXT("plinthor", "i.e. levelpics/mylevel/")) /* example custom folder */           \
    X(mapshotFileCaption, "Label13", Label,                                                       \
      PLINTHOR_TEXT("plinthor", "File Name")) /* caption of the mapshot file name */              \
    X(mapshotFileBox, "txtfilename", TextBox, "")                                                 \
    X(mapshotFileExample, "Label11", Label,                                                       \
      PLINTHOR_TEXT("plinthor", "i.e. dm_jumpstation.tga")) /* example mapshot file name */       \
    X(mapshotPathCaption, "Label18", Label,                                                       \
      PLINTHOR_TEXT("plinthor", "Complete Path"))     /* caption of the complete mapshot path */  \
    X(mapshotPathBox, "txtcompletepath", TextBox, "") /* mapshot path the file receives */        \
    X(makeFileButton, "cmdmakefile", Button, PLINTHOR_TEXT("plinthor", "Make MNI File"))          \
    X(viewCodeButton, "cmdviewtext", Button, PLINTHOR_TEXT("plinthor", "View Code"))              \
    X(resetFieldsButton, "cmdreset", Button, PLINTHOR_TEXT("plinthor", "Reset Fields"))           \
    X(exitButton, "cmdexit", Button, PLINTHOR_TEXT("plinthor", "E&xit"))                          \
    X(outputFolderCaption, "Label1", Label,                                                       \
      PLINTHOR_TEXT("plinthor", "MNI Output Path"))  /* caption of the output folder */           \
    X(outputFolderBox, "txtfolderpath", TextBox, "") /* output folder of the map file */          \
    X(outputFolderBrowseButton, "Command4", Button, "...")                                        \
    X(gameFolderCaption, "lblgamefolder", Label,                                                  \
      PLINTHOR_TEXT("plinthor", "Game Data Folder")) /* caption of the game data folder */        \
    X(gameFolderBox, "txtgamefolder", TextBox,                                                    \
      "") /* game data folder the mapshot path starts from */                                     \
    X(gameFolderBrowseButton, "cmdgamefolder", Button, "...")                                     \
    X(openFileButton, "cmdopen", Button, PLINTHOR_TEXT("plinthor", "Open MNI File..."))           \
    X(startFolderCheckBox, "chkstartfolder", CheckBox,                                            \
      PLINTHOR_TEXT(                                                                              \
          "plinthor",                                                                             \
          "Start in this output folder")) /* start the next time in this output folder */         \
    X(viewMapshotButton, "cmdviewmapshot", Button, PLINTHOR_TEXT("plinthor", "View Mapshot..."))  \
    X(botNameMasterList, "cmbbotname", ComboBox, "") /* hidden master lists of the bot rows */    \
    X(botTeamMasterList, "cmbbotteam", ComboBox, "")                                              \
    X(botSpecialityMasterList, "cmbbotspec", ComboBox, "")                                        \
    X(quoteLabel, "q", Label, "\"") /* hidden label holding a double quote */                     \
    X(previewWindow, "frmTextView", Window,                                                       \
      PLINTHOR_TEXT("plinthor", "View Code"))                  /* preview window */               \
    X(previewTextBox, "txtoutput", TextBox, "Data Output\r\n") /* the preview's text */           \
    X(previewPathCaption, "lbloutput1", Label, PLINTHOR_TEXT("plinthor", "Outputting File To:-")) \
    X(previewPathLabel, "lbloutput2", Label, "Blah!") /* the path the preview's file would get */ \
    X(previewReturnButton, "cmdReturn", Button, PLINTHOR_TEXT("plinthor", "Return"))              \
    X(previewWriteButton, "cmdWrite", Button, PLINTHOR_TEXT("plinthor", "Write MNI File"))        \
    X(folderWindow, "frmopenfolder", Window,                                                      \
      PLINTHOR_TEXT("plinthor", "Open Folder Path")) /* folder window */                          \
    X(folderDriveList, "Drive1", DriveList, "")      /* drive list */                             \
    X(folderDirectoryList, "Dir1", DirList,                                                       \
      "") /* directory list; its text is the folder last opened */                                \
    X(folderUseButton, "cmduse", Button, PLINTHOR_TEXT("plinthor", "&Use Folder Path"))           \
    X(folderCancelButton, "cmdcancel", Button, PLINTHOR_TEXT("plinthor", "&Cancel"))

enum class Ctl : unsigned char {
#define PLINTHOR_ENUM_ENTRY(name, scriptName, kind, caption) name,
    PLINTHOR_CONTROLS(PLINTHOR_ENUM_ENTRY)
#undef PLINTHOR_ENUM_ENTRY
};

inline constexpr std::size_t kControlCount = 0
#define PLINTHOR_COUNT_ENTRY(name, scriptName, kind, caption) +1
    PLINTHOR_CONTROLS(PLINTHOR_COUNT_ENTRY)
#undef PLINTHOR_COUNT_ENTRY
    ;

// A control's row of the list above.
struct ControlRow {
    Ctl control;
    std::string_view scriptName;
    Kind kind;
    std::string_view caption;
};

inline constexpr std::array<ControlRow, kControlCount> kControlRows = {{
#define PLINTHOR_ROW_ENTRY(name, scriptName, kind, caption) \
    {Ctl::name, scriptName, Kind::kind, caption},
    PLINTHOR_CONTROLS(PLINTHOR_ROW_ENTRY)
#undef PLINTHOR_ROW_ENTRY
}};

constexpr Kind kindOf(Ctl c) {
    return kControlRows[static_cast<std::size_t>(c)].kind;
}

inline constexpr int kBotRows = 7;

constexpr std::size_t indexOf(Ctl c) {
    return static_cast<std::size_t>(c);
}

std::string_view controlName(Ctl c);
std::optional<Ctl> controlByName(std::string_view name);

// Bot row k (1 to 7).
constexpr Ctl botCheckBox(int k) {
    return static_cast<Ctl>(indexOf(Ctl::botCheckBox1) + k - 1);
}
constexpr Ctl botNameBox(int k) {
    return static_cast<Ctl>(indexOf(Ctl::botNameBox1) + k - 1);
}
constexpr Ctl botTeamBox(int k) {
    return static_cast<Ctl>(indexOf(Ctl::botTeamBox1) + k - 1);
}
constexpr Ctl botSpecialityBox(int k) {
    return static_cast<Ctl>(indexOf(Ctl::botSpecialityBox1) + k - 1);
}

// The order of the list decides the bot-row accessors above, botRowOf and windowOf: each
// column of bot controls is seven in a row, the columns follow each other, the main window's
// controls end with the quote label, and each side window's controls follow its window.
static_assert(indexOf(Ctl::botCheckBox7) - indexOf(Ctl::botCheckBox1) == kBotRows - 1);
static_assert(indexOf(Ctl::botNameBox1) == indexOf(Ctl::botCheckBox7) + 1);
static_assert(indexOf(Ctl::botNameBox7) - indexOf(Ctl::botNameBox1) == kBotRows - 1);
static_assert(indexOf(Ctl::botTeamBox1) == indexOf(Ctl::botNameBox7) + 1);
static_assert(indexOf(Ctl::botTeamBox7) - indexOf(Ctl::botTeamBox1) == kBotRows - 1);
static_assert(indexOf(Ctl::botSpecialityBox1) == indexOf(Ctl::botTeamBox7) + 1);
static_assert(indexOf(Ctl::botSpecialityBox7) - indexOf(Ctl::botSpecialityBox1) == kBotRows - 1);
static_assert(indexOf(Ctl::mainWindow) == 0);
static_assert(indexOf(Ctl::previewWindow) == indexOf(Ctl::quoteLabel) + 1);
static_assert(indexOf(Ctl::previewWriteButton) + 1 == indexOf(Ctl::folderWindow));
static_assert(indexOf(Ctl::folderCancelButton) + 1 == kControlCount);

// The row a bot control belongs to, or 0.
int botRowOf(Ctl c);

// The window that holds a control (a window holds itself).
Ctl windowOf(Ctl c);

// The most characters the user may give a box whose text the map file receives, or nothing for
// any other control: the mapshot's complete path holds a folder and a file name of that many.
std::optional<std::size_t> longestText(Ctl c);

// The controls of the main window, band by band and left to right, bot rows row by row.
const std::array<Ctl, indexOf(Ctl::quoteLabel) + 1>& mainWindowOrder();

}  // namespace plinthor
