#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plinthor {

// Every window and control of the program, each named as it is called throughout the code,
// the script driver and the widgets' object names. Bot rows are listed column by column so that
// a row's control is found by adding the row number.
#define PLINTHOR_CONTROLS(X)                                                  \
    X(frmmaketextfiles)                                                       \
    X(Label12) /* header: program, version and author */                      \
    X(Label2)  /* "Map Name" heading */                                       \
    X(Label15) /* example map name */                                         \
    X(txtMapName)                                                             \
    X(lblmapnote) /* whether the game finds the map's own maps/NAME.bsp */    \
    X(Label3)     /* "Long Name" heading */                                   \
    X(Label17)    /* example long name */                                     \
    X(txtLongName)                                                            \
    X(Label19) /* "Recommended Players" heading */                            \
    X(optbotnumber)                                                           \
    X(optbotrange)                                                            \
    X(cmbbotnumber)  /* player count, or the first of a range */              \
    X(cmbbotnumber2) /* last player count of a range */                       \
    X(Label6)        /* "Game Types" heading */                               \
    X(chkHM)                                                                  \
    X(chkTH)                                                                  \
    X(chkBD)                                                                  \
    X(chkCTF)                                                                 \
    X(chkrpg)                                                                 \
    X(Label21) /* "Modifiers" heading */                                      \
    X(chkAHAND)                                                               \
    X(chkDIS)                                                                 \
    X(chkAHERO)                                                               \
    X(chkWS)                                                                  \
    X(chkELIM)                                                                \
    X(chkSPEC)                                                                \
    X(chkPS)                                                                  \
    X(chkCP)                                                                  \
    X(chkOF)                                                                  \
    X(Label7)  /* "Bot Support" heading */                                    \
    X(Label10) /* column heads of the bot rows */                             \
    X(Label4)                                                                 \
    X(Label8)                                                                 \
    X(Label9)                                                                 \
    X(chkbot1)                                                                \
    X(chkbot2)                                                                \
    X(chkbot3)                                                                \
    X(chkbot4)                                                                \
    X(chkbot5)                                                                \
    X(chkbot6)                                                                \
    X(chkbot7)                                                                \
    X(cmbbotname1)                                                            \
    X(cmbbotname2)                                                            \
    X(cmbbotname3)                                                            \
    X(cmbbotname4)                                                            \
    X(cmbbotname5)                                                            \
    X(cmbbotname6)                                                            \
    X(cmbbotname7)                                                            \
    X(cmbbotteam1)                                                            \
    X(cmbbotteam2)                                                            \
    X(cmbbotteam3)                                                            \
    X(cmbbotteam4)                                                            \
    X(cmbbotteam5)                                                            \
    X(cmbbotteam6)                                                            \
    X(cmbbotteam7)                                                            \
    X(cmbbotspec1)                                                            \
    X(cmbbotspec2)                                                            \
    X(cmbbotspec3)                                                            \
    X(cmbbotspec4)                                                            \
    X(cmbbotspec5)                                                            \
    X(cmbbotspec6)                                                            \
    X(cmbbotspec7)                                                            \
    X(cmdrnd)                                                                 \
    X(cmdresetbots)                                                           \
    X(Label5)          /* how many passes the last Randomise Bots made */     \
    X(lblnumberofbots) /* how many bot names there are */                     \
    X(Label16)         /* "Mapshot" heading */                                \
    X(lblmapshotnote)  /* whether the mapshot is where the game will look */  \
    X(Label20)         /* caption of the mapshot folder list */               \
    X(cmbscreenlist)   /* mapshot folder */                                   \
    X(txtfolderpath2)  /* custom mapshot folder, for "Other..." */            \
    X(Label14)         /* example custom folder */                            \
    X(Label13)         /* caption of the mapshot file name */                 \
    X(txtfilename)                                                            \
    X(Label11)         /* example mapshot file name */                        \
    X(Label18)         /* caption of the complete mapshot path */             \
    X(txtcompletepath) /* mapshot path the file receives */                   \
    X(cmdmakefile)                                                            \
    X(cmdviewtext)                                                            \
    X(cmdreset)                                                               \
    X(cmdexit)                                                                \
    X(Label1)         /* caption of the output folder */                      \
    X(txtfolderpath)  /* output folder of the map file */                     \
    X(Command4)       /* "..." opening the folder window */                   \
    X(lblgamefolder)  /* caption of the game data folder */                   \
    X(txtgamefolder)  /* game data folder the mapshot path starts from */     \
    X(cmdgamefolder)  /* "..." picking the game data folder */                \
    X(cmdopen)        /* "Open MNI File..." */                                \
    X(chkstartfolder) /* start the next time in this output folder */         \
    X(cmdviewmapshot) /* "View Mapshot..." */                                 \
    X(cmbbotname)     /* hidden master lists of the bot rows */               \
    X(cmbbotteam)                                                             \
    X(cmbbotspec)                                                             \
    X(q)           /* hidden label holding a double quote */                  \
    X(frmTextView) /* preview window */                                       \
    X(txtoutput)   /* the preview's text */                                   \
    X(lbloutput1)                                                             \
    X(lbloutput2) /* the path the preview's file would get */                 \
    X(cmdReturn)                                                              \
    X(cmdWrite)                                                               \
    X(frmopenfolder) /* folder window */                                      \
    X(Drive1)        /* drive list */                                         \
    X(Dir1)          /* directory list; its text is the folder last opened */ \
    X(cmduse)                                                                 \
    X(cmdcancel)

enum class Ctl : unsigned char {
#define PLINTHOR_ENUM_ENTRY(name) name,
    PLINTHOR_CONTROLS(PLINTHOR_ENUM_ENTRY)
#undef PLINTHOR_ENUM_ENTRY
};

inline constexpr std::size_t kControlCount = 0
#define PLINTHOR_COUNT_ENTRY(name) +1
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
constexpr Ctl chkbot(int k) {
    return static_cast<Ctl>(indexOf(Ctl::chkbot1) + k - 1);
}
constexpr Ctl cmbbotname(int k) {
    return static_cast<Ctl>(indexOf(Ctl::cmbbotname1) + k - 1);
}
constexpr Ctl cmbbotteam(int k) {
    return static_cast<Ctl>(indexOf(Ctl::cmbbotteam1) + k - 1);
}
constexpr Ctl cmbbotspec(int k) {
    return static_cast<Ctl>(indexOf(Ctl::cmbbotspec1) + k - 1);
}

// The order of the list decides the bot-row accessors above, botRowOf and windowOf: each
// column of bot controls is seven in a row, the columns follow each other, the main window's
// controls end with q, and each side window's controls follow its window.
static_assert(indexOf(Ctl::chkbot7) - indexOf(Ctl::chkbot1) == kBotRows - 1);
static_assert(indexOf(Ctl::cmbbotname1) == indexOf(Ctl::chkbot7) + 1);
static_assert(indexOf(Ctl::cmbbotname7) - indexOf(Ctl::cmbbotname1) == kBotRows - 1);
static_assert(indexOf(Ctl::cmbbotteam1) == indexOf(Ctl::cmbbotname7) + 1);
static_assert(indexOf(Ctl::cmbbotteam7) - indexOf(Ctl::cmbbotteam1) == kBotRows - 1);
static_assert(indexOf(Ctl::cmbbotspec1) == indexOf(Ctl::cmbbotteam7) + 1);
static_assert(indexOf(Ctl::cmbbotspec7) - indexOf(Ctl::cmbbotspec1) == kBotRows - 1);
static_assert(indexOf(Ctl::frmmaketextfiles) == 0);
static_assert(indexOf(Ctl::frmTextView) == indexOf(Ctl::q) + 1);
static_assert(indexOf(Ctl::cmdWrite) + 1 == indexOf(Ctl::frmopenfolder));
static_assert(indexOf(Ctl::cmdcancel) + 1 == kControlCount);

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
const std::array<Ctl, indexOf(Ctl::q) + 1>& mainWindowOrder();

}  // namespace plinthor
