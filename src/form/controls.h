#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

#include "mapfile/mapinfo.h"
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
    Table,        // rows the form keeps beside its controls, such as the pack window's files
    ProgressBar,  // value: per mille done, or -1 while how much is not known
};

// Every window and control of the program, one row each: the name the code calls it by; the name
// the script driver, the widgets' object names and the accessible names know it by, which never
// changes; its kind; and its caption, or a box's text, as its window is created. The bot rows'
// controls are listed column by column, a column (BOTS) standing for one control of each row from
// the first to the last, named by the column and the row number ("chkbot1", "chkbot2", ...) and
// found by adding the row number.
#define PLINTHOR_CONTROLS(X, BOTS)                                                                \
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
    BOTS(botCheckBox1, botCheckBoxLast, "chkbot", CheckBox)                                       \
    BOTS(botNameBox1, botNameBoxLast, "cmbbotname", ComboBox)                                     \
    BOTS(botTeamBox1, botTeamBoxLast, "cmbbotteam", ComboBox)                                     \
    BOTS(botSpecialityBox1, botSpecialityBoxLast, "cmbbotspec", ComboBox)                         \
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
    X(packMapButton, "cmdpack", Button, PLINTHOR_TEXT("plinthor", "Pack Map..."))                 \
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
    X(folderCancelButton, "cmdcancel", Button, PLINTHOR_TEXT("plinthor", "&Cancel"))              \
    X(packWindow, "frmpack", Window,                                                              \
      PLINTHOR_TEXT("plinthor", "Pack Map"))    /* the map's release archive */                   \
    X(packSummary, "lblpacksummary", Label, "") /* what the plan or the packing says */           \
    X(packShowCaption, "lblpackshow", Label, PLINTHOR_TEXT("plinthor", "&Show"))                  \
    X(packShowList, "cmbpackshow", ComboBox, "")  /* which files the table lists, by status */    \
    X(packFileTable, "lstpackfiles", Table, "")   /* every file the map needs */                  \
    X(packWarnings, "lblpackwarnings", Label, "") /* what is packed all the same, a line each */  \
    X(packProgress, "prgpack", ProgressBar, "")   /* the plan or the packing under way */         \
    X(packFolderCaption, "lblpackfolder", Label, PLINTHOR_TEXT("plinthor", "Pack &into"))         \
    X(packFolderBox, "txtpackfolder", TextBox, "") /* the folder NAME.pk3 is written into */      \
    X(packFolderBrowseButton, "cmdpackfolder", Button, "...")                                     \
    X(packWriteButton, "cmdpackwrite", Button, PLINTHOR_TEXT("plinthor", "&Pack"))                \
    X(packCancelButton, "cmdpackcancel", Button,                                                  \
      PLINTHOR_TEXT("plinthor", "&Cancel")) /* stops the plan or the packing */                   \
    X(packCloseButton, "cmdpackclose", Button, PLINTHOR_TEXT("plinthor", "C&lose"))

enum class Ctl : unsigned char {
#define PLINTHOR_ENUM_ENTRY(name, scriptName, kind, caption) name,
#define PLINTHOR_ENUM_BOTS(first, last, scriptName, kind) first, last = first + kBotRows - 1,
    PLINTHOR_CONTROLS(PLINTHOR_ENUM_ENTRY, PLINTHOR_ENUM_BOTS)
#undef PLINTHOR_ENUM_BOTS
#undef PLINTHOR_ENUM_ENTRY
};

inline constexpr std::size_t kControlCount = 0
#define PLINTHOR_COUNT_ENTRY(name, scriptName, kind, caption) +1
#define PLINTHOR_COUNT_BOTS(first, last, scriptName, kind) +kBotRows
    PLINTHOR_CONTROLS(PLINTHOR_COUNT_ENTRY, PLINTHOR_COUNT_BOTS)
#undef PLINTHOR_COUNT_BOTS
#undef PLINTHOR_COUNT_ENTRY
    ;

constexpr std::size_t indexOf(Ctl c) {
    return static_cast<std::size_t>(c);
}

// The control of bot row k (1 to kBotRows) in the column whose first row's control is given.
constexpr Ctl inBotRow(Ctl firstRow, int k) {
    return static_cast<Ctl>(indexOf(firstRow) + static_cast<std::size_t>(k - 1));
}
constexpr Ctl botCheckBox(int k) {
    return inBotRow(Ctl::botCheckBox1, k);
}
constexpr Ctl botNameBox(int k) {
    return inBotRow(Ctl::botNameBox1, k);
}
constexpr Ctl botTeamBox(int k) {
    return inBotRow(Ctl::botTeamBox1, k);
}
constexpr Ctl botSpecialityBox(int k) {
    return inBotRow(Ctl::botSpecialityBox1, k);
}

// A control's row of the list above.
struct ControlRow {
    Ctl control;
    std::string_view scriptName;
    Kind kind;
    std::string_view caption;
};

namespace detail {

// The script names of one column of bot controls, the column's name followed by the row number,
// kept for the program's life so that the rows can point into them.
struct BotColumnNames {
    static constexpr std::size_t kLongest = 16;
    std::array<std::array<char, kLongest>, kBotRows> text{};
    std::array<std::size_t, kBotRows> size{};

    constexpr std::string_view operator()(int k) const {
        const auto row = static_cast<std::size_t>(k - 1);
        return {text[row].data(), size[row]};
    }
};

constexpr BotColumnNames botColumnNames(std::string_view column) {
    static_assert(kBotRows < 100, "row numbers of at most two digits");
    BotColumnNames names{};
    for (int k = 1; k <= kBotRows; ++k) {
        const auto row = static_cast<std::size_t>(k - 1);
        std::size_t n = 0;
        for (const char ch : column) {
            names.text[row][n++] = ch;
        }
        if (k >= 10) {
            names.text[row][n++] = static_cast<char>('0' + k / 10);
        }
        names.text[row][n++] = static_cast<char>('0' + k % 10);
        names.size[row] = n;
    }
    return names;
}

#define PLINTHOR_NO_ENTRY(name, scriptName, kind, caption)
#define PLINTHOR_COLUMN_NAMES(first, last, scriptName, kind) \
    inline constexpr BotColumnNames first##Names = botColumnNames(scriptName);
PLINTHOR_CONTROLS(PLINTHOR_NO_ENTRY, PLINTHOR_COLUMN_NAMES)
#undef PLINTHOR_COLUMN_NAMES
#undef PLINTHOR_NO_ENTRY

}  // namespace detail

inline constexpr std::array<ControlRow, kControlCount> kControlRows = [] {
    std::array<ControlRow, kControlCount> rows{};
    std::size_t n = 0;
#define PLINTHOR_ROW_ENTRY(name, scriptName, kind, caption) \
    rows[n++] = ControlRow{Ctl::name, scriptName, Kind::kind, caption};
#define PLINTHOR_ROW_BOTS(first, last, scriptName, kind)                                          \
    for (int k = 1; k <= kBotRows; ++k) {                                                         \
        rows[n++] = ControlRow{inBotRow(Ctl::first, k), detail::first##Names(k), Kind::kind, ""}; \
    }
    PLINTHOR_CONTROLS(PLINTHOR_ROW_ENTRY, PLINTHOR_ROW_BOTS)
#undef PLINTHOR_ROW_BOTS
#undef PLINTHOR_ROW_ENTRY
    return rows;
}();

constexpr Kind kindOf(Ctl c) {
    return kControlRows[indexOf(c)].kind;
}

std::string_view controlName(Ctl c);
std::optional<Ctl> controlByName(std::string_view name);

// The order of the list decides the bot-row accessors above, botRowOf and windowOf: each
// column of bot controls is kBotRows in a row, the columns follow each other, the main window's
// controls end with the quote label, and each side window's controls follow its window.
static_assert(indexOf(Ctl::botCheckBoxLast) - indexOf(Ctl::botCheckBox1) == kBotRows - 1);
static_assert(indexOf(Ctl::botNameBox1) == indexOf(Ctl::botCheckBoxLast) + 1);
static_assert(indexOf(Ctl::botTeamBox1) == indexOf(Ctl::botNameBoxLast) + 1);
static_assert(indexOf(Ctl::botSpecialityBox1) == indexOf(Ctl::botTeamBoxLast) + 1);
static_assert(indexOf(Ctl::mainWindow) == 0);
static_assert(indexOf(Ctl::previewWindow) == indexOf(Ctl::quoteLabel) + 1);
static_assert(indexOf(Ctl::previewWriteButton) + 1 == indexOf(Ctl::folderWindow));
static_assert(indexOf(Ctl::folderCancelButton) + 1 == indexOf(Ctl::packWindow));
static_assert(indexOf(Ctl::packCloseButton) + 1 == kControlCount);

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
