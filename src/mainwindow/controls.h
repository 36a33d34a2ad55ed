#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string_view>

namespace plinthor {

// Every window and control of the program, each named as it is called throughout the code,
// the script driver and the widgets' object names. Bot rows are listed column by column so that
// a row's control is found by adding the row number.
#define PLINTHOR_CONTROLS(X) \
    X(frmmaketextfiles)      \
    X(Label12)               \
    X(Label2)                \
    X(Label15)               \
    X(txtMapName)            \
    X(Label3)                \
    X(Label17)               \
    X(txtLongName)           \
    X(Label19)               \
    X(optbotnumber)          \
    X(optbotrange)           \
    X(cmbbotnumber)          \
    X(cmbbotnumber2)         \
    X(Label6)                \
    X(chkHM)                 \
    X(chkTH)                 \
    X(chkBD)                 \
    X(chkCTF)                \
    X(chkrpg)                \
    X(Label21)               \
    X(chkAHAND)              \
    X(chkDIS)                \
    X(chkAHERO)              \
    X(chkWS)                 \
    X(chkELIM)               \
    X(chkSPEC)               \
    X(chkPS)                 \
    X(chkCP)                 \
    X(chkOF)                 \
    X(Label7)                \
    X(Label10)               \
    X(Label4)                \
    X(Label8)                \
    X(Label9)                \
    X(chkbot1)               \
    X(chkbot2)               \
    X(chkbot3)               \
    X(chkbot4)               \
    X(chkbot5)               \
    X(chkbot6)               \
    X(chkbot7)               \
    X(cmbbotname1)           \
    X(cmbbotname2)           \
    X(cmbbotname3)           \
    X(cmbbotname4)           \
    X(cmbbotname5)           \
    X(cmbbotname6)           \
    X(cmbbotname7)           \
    X(cmbbotteam1)           \
    X(cmbbotteam2)           \
    X(cmbbotteam3)           \
    X(cmbbotteam4)           \
    X(cmbbotteam5)           \
    X(cmbbotteam6)           \
    X(cmbbotteam7)           \
    X(cmbbotspec1)           \
    X(cmbbotspec2)           \
    X(cmbbotspec3)           \
    X(cmbbotspec4)           \
    X(cmbbotspec5)           \
    X(cmbbotspec6)           \
    X(cmbbotspec7)           \
    X(cmdrnd)                \
    X(cmdresetbots)          \
    X(Label5)                \
    X(lblnumberofbots)       \
    X(Label16)               \
    X(Label20)               \
    X(cmbscreenlist)         \
    X(txtfolderpath2)        \
    X(Label14)               \
    X(Label13)               \
    X(txtfilename)           \
    X(Label11)               \
    X(Label18)               \
    X(txtcompletepath)       \
    X(cmdmakefile)           \
    X(cmdviewtext)           \
    X(cmdreset)              \
    X(cmdexit)               \
    X(Label1)                \
    X(txtfolderpath)         \
    X(Command4)              \
    X(cmbbotname)            \
    X(cmbbotteam)            \
    X(cmbbotspec)            \
    X(q)                     \
    X(frmTextView)           \
    X(txtoutput)             \
    X(lbloutput1)            \
    X(lbloutput2)            \
    X(cmdReturn)             \
    X(cmdWrite)              \
    X(frmopenfolder)         \
    X(Drive1)                \
    X(Dir1)                  \
    X(cmduse)                \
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

// The controls of the main window, band by band and left to right, bot rows row by row.
const std::array<Ctl, indexOf(Ctl::q) + 1>& mainWindowOrder();

}  // namespace plinthor
