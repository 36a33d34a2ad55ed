#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plinthor {

// Every window and control of the program: the name the code calls it by, then the name the script
// driver, the widgets' object names and the accessible names know it by, which never changes. Bot
// rows are listed column by column so that a row's control is found by adding the row number.
#define PLINTHOR_CONTROLS(X)                                                                    \
    X(mainWindow, "frmmaketextfiles")                                                           \
    X(headerCaption, "Label12") /* header: program, version and author */                       \
    X(mapNameCaption, "Label2")                                                                 \
    X(mapNameExample, "Label15") /* example map name */                                         \
    X(mapNameBox, "txtMapName")                                                                 \
    X(mapNote, "lblmapnote") /* whether the game finds the map's own maps/NAME.bsp */           \
    X(longNameCaption, "Label3")                                                                \
    X(longNameExample, "Label17") /* example long name */                                       \
    X(longNameBox, "txtLongName")                                                               \
    X(playersCaption, "Label19")                                                                \
    X(playerNumberOption, "optbotnumber")                                                       \
    X(playerRangeOption, "optbotrange")                                                         \
    X(playerCountList, "cmbbotnumber")      /* player count, or the first of a range */         \
    X(lastPlayerCountList, "cmbbotnumber2") /* last player count of a range */                  \
    X(gameTypesCaption, "Label6")                                                               \
    X(holomatchCheckBox, "chkHM")                                                               \
    X(teamHolomatchCheckBox, "chkTH")                                                           \
    X(bombDiffusionCheckBox, "chkBD")                                                           \
    X(captureTheFlagCheckBox, "chkCTF")                                                         \
    X(rpgCheckBox, "chkrpg")                                                                    \
    X(modifiersCaption, "Label21")                                                              \
    X(handicapCheckBox, "chkAHAND")                                                             \
    X(disintegrationCheckBox, "chkDIS")                                                         \
    X(actionHeroCheckBox, "chkAHERO")                                                           \
    X(weaponScoreCheckBox, "chkWS")                                                             \
    X(eliminationCheckBox, "chkELIM")                                                           \
    X(specialitiesCheckBox, "chkSPEC")                                                          \
    X(powerStruggleCheckBox, "chkPS")                                                           \
    X(controlPointsCheckBox, "chkCP")                                                           \
    X(oneFlagCheckBox, "chkOF")                                                                 \
    X(botsCaption, "Label7")                                                                    \
    X(botEnableHead, "Label10") /* column heads of the bot rows */                              \
    X(botNameHead, "Label4")                                                                    \
    X(botTeamHead, "Label8")                                                                    \
    X(botSpecialityHead, "Label9")                                                              \
    X(botCheckBox1, "chkbot1")                                                                  \
    X(botCheckBox2, "chkbot2")                                                                  \
    X(botCheckBox3, "chkbot3")                                                                  \
    X(botCheckBox4, "chkbot4")                                                                  \
    X(botCheckBox5, "chkbot5")                                                                  \
    X(botCheckBox6, "chkbot6")                                                                  \
    X(botCheckBox7, "chkbot7")                                                                  \
    X(botNameBox1, "cmbbotname1")                                                               \
    X(botNameBox2, "cmbbotname2")                                                               \
    X(botNameBox3, "cmbbotname3")                                                               \
    X(botNameBox4, "cmbbotname4")                                                               \
    X(botNameBox5, "cmbbotname5")                                                               \
    X(botNameBox6, "cmbbotname6")                                                               \
    X(botNameBox7, "cmbbotname7")                                                               \
    X(botTeamBox1, "cmbbotteam1")                                                               \
    X(botTeamBox2, "cmbbotteam2")                                                               \
    X(botTeamBox3, "cmbbotteam3")                                                               \
    X(botTeamBox4, "cmbbotteam4")                                                               \
    X(botTeamBox5, "cmbbotteam5")                                                               \
    X(botTeamBox6, "cmbbotteam6")                                                               \
    X(botTeamBox7, "cmbbotteam7")                                                               \
    X(botSpecialityBox1, "cmbbotspec1")                                                         \
    X(botSpecialityBox2, "cmbbotspec2")                                                         \
    X(botSpecialityBox3, "cmbbotspec3")                                                         \
    X(botSpecialityBox4, "cmbbotspec4")                                                         \
    X(botSpecialityBox5, "cmbbotspec5")                                                         \
    X(botSpecialityBox6, "cmbbotspec6")                                                         \
    X(botSpecialityBox7, "cmbbotspec7")                                                         \
    X(randomiseBotsButton, "cmdrnd")                                                            \
    X(resetBotsButton, "cmdresetbots")                                                          \
    X(randomisedNote, "Label5")             /* how many passes the last Randomise Bots made */  \
    X(botsAvailableNote, "lblnumberofbots") /* how many bot names there are */                  \
    X(mapshotCaption, "Label16")                                                                \
    X(mapshotNote, "lblmapshotnote")      /* whether the mapshot is where the game will look */ \
    X(mapshotFolderCaption, "Label20")    /* caption of the mapshot folder list */              \
    X(mapshotFolderList, "cmbscreenlist") /* mapshot folder */                                  \
    X(customFolderBox, "txtfolderpath2")  /* custom mapshot folder, for "Other..." */           \
    X(customFolderExample, "Label14")     /* example custom folder */                           \
    X(mapshotFileCaption, "Label13")      /* caption of the mapshot file name */                \
    X(mapshotFileBox, "txtfilename")                                                            \
    X(mapshotFileExample, "Label11")     /* example mapshot file name */                        \
    X(mapshotPathCaption, "Label18")     /* caption of the complete mapshot path */             \
    X(mapshotPathBox, "txtcompletepath") /* mapshot path the file receives */                   \
    X(makeFileButton, "cmdmakefile")                                                            \
    X(viewCodeButton, "cmdviewtext")                                                            \
    X(resetFieldsButton, "cmdreset")                                                            \
    X(exitButton, "cmdexit")                                                                    \
    X(outputFolderCaption, "Label1")    /* caption of the output folder */                      \
    X(outputFolderBox, "txtfolderpath") /* output folder of the map file */                     \
    X(outputFolderBrowseButton, "Command4")                                                     \
    X(gameFolderCaption, "lblgamefolder") /* caption of the game data folder */                 \
    X(gameFolderBox, "txtgamefolder")     /* game data folder the mapshot path starts from */   \
    X(gameFolderBrowseButton, "cmdgamefolder")                                                  \
    X(openFileButton, "cmdopen")                                                                \
    X(startFolderCheckBox, "chkstartfolder") /* start the next time in this output folder */    \
    X(viewMapshotButton, "cmdviewmapshot")                                                      \
    X(botNameMasterList, "cmbbotname") /* hidden master lists of the bot rows */                \
    X(botTeamMasterList, "cmbbotteam")                                                          \
    X(botSpecialityMasterList, "cmbbotspec")                                                    \
    X(quoteLabel, "q")              /* hidden label holding a double quote */                   \
    X(previewWindow, "frmTextView") /* preview window */                                        \
    X(previewTextBox, "txtoutput")  /* the preview's text */                                    \
    X(previewPathCaption, "lbloutput1")                                                         \
    X(previewPathLabel, "lbloutput2") /* the path the preview's file would get */               \
    X(previewReturnButton, "cmdReturn")                                                         \
    X(previewWriteButton, "cmdWrite")                                                           \
    X(folderWindow, "frmopenfolder") /* folder window */                                        \
    X(folderDriveList, "Drive1")     /* drive list */                                           \
    X(folderDirectoryList, "Dir1")   /* directory list; its text is the folder last opened */   \
    X(folderUseButton, "cmduse")                                                                \
    X(folderCancelButton, "cmdcancel")

enum class Ctl : unsigned char {
#define PLINTHOR_ENUM_ENTRY(name, scriptName) name,
    PLINTHOR_CONTROLS(PLINTHOR_ENUM_ENTRY)
#undef PLINTHOR_ENUM_ENTRY
};

inline constexpr std::size_t kControlCount = 0
#define PLINTHOR_COUNT_ENTRY(name, scriptName) +1
    PLINTHOR_CONTROLS(PLINTHOR_COUNT_ENTRY)
#undef PLINTHOR_COUNT_ENTRY
    ;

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

// The window that holds a control (a window holds itself).
Ctl windowOf(Ctl c);

// The most characters the user may give a box whose text the map file receives, or nothing for
// any other control: the mapshot's complete path holds a folder and a file name of that many.
std::optional<std::size_t> longestText(Ctl c);

// The controls of the main window, band by band and left to right, bot rows row by row.
const std::array<Ctl, indexOf(Ctl::quoteLabel) + 1>& mainWindowOrder();

}  // namespace plinthor
