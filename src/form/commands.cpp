#include "form/commands.h"

#include <string_view>
#include <vector>

#include "files/regularfile.h"
#include "form/botroster.h"
#include "form/formmapping.h"
#include "form/formstate.h"
#include "form/gametypes.h"
#include "form/knownfiles.h"
#include "form/optionboxes.h"
#include "form/packrules.h"
#include "form/problems.h"
#include "form/startvalues.h"
#include "form/writtenentries.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr std::string_view kCreationAborted =
    PLINTHOR_TEXT("plinthor", "There was an error creating the file. File Creation Aborted!");
constexpr std::string_view kWriteBeforeClosing =
    PLINTHOR_TEXT("plinthor", "Write the map information file before closing?");
constexpr std::string_view kWriteBeforeResetting =
    PLINTHOR_TEXT("plinthor", "Write the map information file before resetting the fields?");

// When the entries are not written yet, asks whether to write them, drop them or keep them, in
// the words of the question; true when they may go.
bool readyToDropEntries(FormState& form, std::string_view question) {
    if (!entriesUnwritten(form)) {
        return true;
    }
    switch (form.askBeforeClosing(form.text(Ctl::mainWindow), std::string(question))) {
        case CloseChoice::Write:
            return checkOrAbort(form) && writeMapFile(form);
        case CloseChoice::Discard:
            return true;
        case CloseChoice::Cancel:
            return false;
    }
    return false;
}

void reportWriteFailure(FormState& form, const std::string& path, const std::string& error) {
    form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                     fillIn(PLINTHOR_TEXT("plinthor",
                                          "The File %1 could not be written: %2\r\n"
                                          "File Creation Aborted!"),
                            {path, error}));
}

// What Reset Fields sets a control, or that control of every bot row, to.
enum class Sets : unsigned char {
    DesignValue,       // its value, text or entry as the window opens
    Entry,             // the entry given: where Reset Fields differs from the start
    GameTypesAtStart,  // the team modes cleared, then the game types and modifiers as at start
};

struct ResetRow {
    Ctl control;  // for every bot row, the first row's
    bool everyBotRow;
    Sets sets;
    int entry;
};

constexpr bool kEveryRow = true;
constexpr bool kOne = false;

// Reset Fields, in order, each change running its reactions. It leaves the RPG lock, the bot
// boxes' enabled flags and the randomiser's count as they are, and the custom folder's box shown or
// hidden as the mapshot folder's choice has it.
// clang-format off
constexpr ResetRow kResetRows[] = {
    // control                 rows       sets                     entry
    {Ctl::botCheckBox1,        kEveryRow, Sets::DesignValue,      0},
    {Ctl::holomatchCheckBox,   kOne,      Sets::GameTypesAtStart, 0},
    {Ctl::mapNameBox,          kOne,      Sets::DesignValue,      0},
    {Ctl::longNameBox,         kOne,      Sets::DesignValue,      0},
    {Ctl::mapshotFolderList,   kOne,      Sets::DesignValue,      0},
    {Ctl::customFolderBox,     kOne,      Sets::DesignValue,      0},
    {Ctl::mapshotFileBox,      kOne,      Sets::DesignValue,      0},
    {Ctl::outputFolderBox,     kOne,      Sets::DesignValue,      0},
    {Ctl::playerNumberOption,  kOne,      Sets::DesignValue,      0},
    {Ctl::playerRangeOption,   kOne,      Sets::DesignValue,      0},
    {Ctl::playerCountList,     kOne,      Sets::DesignValue,      0},
    {Ctl::lastPlayerCountList, kOne,      Sets::Entry,            4},  // "5", where the start has "16"
    {Ctl::botNameBox1,         kEveryRow, Sets::DesignValue,      0},
    {Ctl::botTeamBox1,         kEveryRow, Sets::DesignValue,      0},
    {Ctl::botSpecialityBox1,   kEveryRow, Sets::DesignValue,      0},
};
// clang-format on

// Sets the control from code to what it holds in design: a box's value, an option's selection, a
// text box's text or a list's chosen entry.
void setValueOf(FormState& form, Ctl c, const Control& design) {
    switch (kindOf(c)) {
        case Kind::CheckBox:
            form.setValue(c, design.value);
            break;
        case Kind::OptionButton:
            form.select(c, design.value == 1);
            break;
        case Kind::TextBox:
            form.setText(c, design.text);
            break;
        case Kind::ComboBox:
            form.selectEntry(c, design.selected);
            break;
        default:
            break;
    }
}

}  // namespace

bool firstEntryError(FormState& form) {
    // The problems list names every entry error at once; the check reports the first.
    const std::vector<Problem> errors = entryErrors(form);
    if (errors.empty()) {
        return true;
    }
    const Problem& first = errors.front();
    form.showMessage(first.icon, errorTitle(first), errorMessage(first));
    return false;
}

bool writeMapFile(FormState& form) {
    const std::string path = outputPathOf(form);
    // A folder or anything else but a file is refused before the user is asked to replace it.
    if (const std::string refusal = refusalToWrite(path); !refusal.empty()) {
        reportWriteFailure(form, path, refusal);
        return false;
    }
    if (!mayWriteOver(form, path)) {
        return false;
    }
    const WriteResult result = writeMapFile(path, mapInfoOf(form));
    if (!result.ok) {
        reportWriteFailure(form, path, result.error);
        return false;
    }
    rememberKnownFile(form, path);
    keepEntriesAsWritten(form);
    if (form.services().mapFileUsed) {
        form.services().mapFileUsed(path);
    }
    form.showMessage(
        MessageIcon::Information, PLINTHOR_TEXT("plinthor", "File Created!"),
        fillIn(PLINTHOR_TEXT("plinthor", "The File %1.mni has been created, in folder %2"),
               {form.text(Ctl::mapNameBox),
                folderWithSeparator(form.text(Ctl::outputFolderBox), form.platform().windows)}));
    return true;
}

bool checkOrAbort(FormState& form) {
    if (firstEntryError(form)) {
        return true;
    }
    form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                     std::string(kCreationAborted));
    return false;
}

void onMakeFileClick(FormState& form) {
    if (checkOrAbort(form)) {
        writeMapFile(form);
    }
}

bool readyToClose(FormState& form) {
    return readyToDropEntries(form, kWriteBeforeClosing);
}

void onExitClick(FormState& form) {
    if (!readyToClose(form)) {
        return;
    }
    form.requestExit();
    // A writing under way stops, leaving no file.
    closePackWindow(form);
    form.setVisible(Ctl::folderWindow, false);
    form.setVisible(Ctl::previewWindow, false);
    form.setVisible(Ctl::mainWindow, false);
    form.deliverChanges();
    if (form.services().exitProgram) {
        form.services().exitProgram();
    }
}

void onResetFieldsClick(FormState& form) {
    if (readyToDropEntries(form, kWriteBeforeResetting)) {
        resetFields(form);
    }
}

void resetFields(FormState& form) {
    FormState::Batch batch(form);
    // A reset form belongs to no file: the lines kept from the last one opened go too.
    form.setOpenedFile({});
    const std::vector<Control> design = controlsAtStart(form.platform());
    for (const ResetRow& row : kResetRows) {
        for (int k = 1; k <= (row.everyBotRow ? kBotRows : 1); ++k) {
            const Ctl c = inBotRow(row.control, k);
            switch (row.sets) {
                case Sets::DesignValue:
                    setValueOf(form, c, design[indexOf(c)]);
                    break;
                case Sets::Entry:
                    form.selectEntry(c, row.entry);
                    break;
                case Sets::GameTypesAtStart:
                    for (Ctl box : kTeamModes) {
                        form.setValue(box, 0);
                    }
                    restoreDefaultGameTypes(form);
                    break;
            }
        }
    }
}

}  // namespace plinthor
