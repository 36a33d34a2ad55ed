/*
 * Runs the pack window through its stages: startPlan asks the PackJobs service for a plan,
 * onPlanned stores the answer, onPackClick checks the form and the folder and then asks for the
 * archive, and onProgress and onWritten take the writing's reports. Every new job raises
 * PackState::job, and each callback carries the number it was started with, so answers of a
 * cancelled or superseded job are dropped. Each change of stage ends in showStage, inside a
 * FormState::Batch, which sets the controls from the stage. A change of the followed names while
 * writing sets planAfterWriting, and onWritten then plans again. The remaining functions turn plan
 * entries into the table's texts and folders.
 */
#include "form/packrules.h"

#include <QFileInfo>
#include <QString>

#include <algorithm>

#include "files/regularfile.h"
#include "form/commands.h"
#include "form/formmapping.h"
#include "form/formstate.h"
#include "form/writtenentries.h"
#include "gamedata/packjobs.h"
#include "mapfile/mapwriter.h"
#include "mapfile/outputpath.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr const char* kPackTitle = PLINTHOR_TEXT("plinthor", "Pack Map");

// Only these two stages have a job running on the service; Idle and Planned have none to cancel.
bool working(PackStage stage) {
    return stage == PackStage::Planning || stage == PackStage::Writing;
}

// What the packer is asked for: the map of the game data folder, with its information file as
// the form would write it now (when the game's code page can hold it; else the folder's copy).
PackRequest requestOf(const FormState& form) {
    PackRequest request;
    request.needs.gameFolder = form.text(Ctl::gameFolderBox);
    request.needs.mapName = form.text(Ctl::mapNameBox);
    // An encoding error leaves mapInformation as the request's default instead of failing the
    // plan; onPackClick refuses to pack in that case.
    EncodedFile encoded = encodeMapFile(mapInfoOf(form));
    if (encoded.error.empty()) {
        request.mapInformation = std::move(encoded.bytes);
    }
    return request;
}

// The map was read and nothing it needs is missing: PackPlan::canPack, which the form, linking
// none of the game data's code, reads off the plan itself.
bool packable(const PackPlan& plan) {
    // A plan with no entries is not packable, nor is one with an error or with any missing entry.
    return plan.needs.error.empty() && !plan.entries.empty() &&
           std::none_of(plan.entries.begin(), plan.entries.end(),
                        [](const PackEntry& entry) { return entry.status == NeedStatus::Missing; });
}

// Takes a plain function pointer, so only capture-free lambdas can be passed as the test.
std::size_t countOf(const PackPlan& plan, bool (*counts)(const PackEntry&)) {
    return static_cast<std::size_t>(
        std::count_if(plan.entries.begin(), plan.entries.end(), counts));
}

std::string planSummary(const PackPlan& plan) {
    if (!plan.needs.error.empty()) {
        return fillIn(PLINTHOR_TEXT("plinthor", "The map can not be packed: %1"),
                      {plan.needs.error});
    }
    // Only packed entries add to the total, and a size of zero or less adds nothing.
    std::int64_t bytes = 0;
    for (const PackEntry& entry : plan.entries) {
        if (entry.packed() && entry.size > 0) {
            bytes += entry.size;
        }
    }
    const std::size_t missing =
        countOf(plan, [](const PackEntry& e) { return e.status == NeedStatus::Missing; });
    // One template each, so that a translation takes the whole of it.
    const char* const summary =
        missing > 0 ? PLINTHOR_TEXT("plinthor",
                                    "Files to pack: %1 (%2). Stock: %3. Missing: %4.\r\n"
                                    "Every missing file must be found before the map is packed.")
                    : PLINTHOR_TEXT("plinthor", "Files to pack: %1 (%2). Stock: %3. Missing: %4.");
    // With three packed files of 2048 bytes in all, one stock and none missing, this gives "Files
    // to pack: 3 (2.0 KiB). Stock: 1. Missing: 0."
    return fillIn(summary,
                  {std::to_string(countOf(plan, [](const PackEntry& e) { return e.packed(); })),
                   byteSizeText(bytes),
                   std::to_string(countOf(
                       plan, [](const PackEntry& e) { return e.status == NeedStatus::Stock; })),
                   std::to_string(missing)});
}

// What is packed all the same, and what could not be followed, a line each.
std::string warningLines(const PackPlan& plan) {
    std::vector<std::string> lines = plan.warnings;
    for (const NotFollowed& skipped : plan.needs.notFollowed) {
        const std::string where =
            skipped.line > 0 ? skipped.file + ":" + std::to_string(skipped.line) : skipped.file;
        lines.push_back(
            fillIn(PLINTHOR_TEXT("plinthor", "Not followed: %1: %2"), {where, skipped.what}));
    }
    std::string text;
    for (const std::string& line : lines) {
        // Lines are joined by CRLF with no trailing separator; no lines give an empty text, which
        // hides the warnings box below.
        text += (text.empty() ? "" : "\r\n") + line;
    }
    return text;
}

// The window's controls as the stage has them.
void showStage(FormState& form) {
    const PackState& state = form.packState();
    const bool busy = working(state.stage);
    form.setVisible(Ctl::packProgress, busy);
    // Busy without a measure while planning; from nothing again for the next writing.
    const int progress = state.stage == PackStage::Planning  ? -1
                         : state.stage == PackStage::Writing ? form.value(Ctl::packProgress)
                                                             : 0;
    // Written only when it differs, and through editWithoutReaction so no change handler of the
    // control runs.
    if (form.value(Ctl::packProgress) != progress) {
        form.editWithoutReaction(Ctl::packProgress).value = progress;
    }
    form.setEnabled(Ctl::packCancelButton, busy);
    // "Pack" is enabled only for a plan that has come in and is packable.
    form.setEnabled(Ctl::packWriteButton,
                    state.stage == PackStage::Planned && packable(state.plan));
    // The folder to pack into stays editable while planning and is locked only during writing.
    form.setEnabled(Ctl::packFolderBox, state.stage != PackStage::Writing);
    form.setEnabled(Ctl::packFolderBrowseButton, state.stage != PackStage::Writing);
    // In Idle no warnings are shown, even though the last plan may still be held in the state.
    const std::string warnings =
        state.stage == PackStage::Idle ? std::string() : warningLines(state.plan);
    form.setText(Ctl::packWarnings, warnings);
    form.setVisible(Ctl::packWarnings, !warnings.empty());
}

// Drops the plan and the job under way, saying why nothing is planned.
void stopWith(FormState& form, const std::string& summary) {
    FormState::Batch batch(form);
    PackState& state = form.editPackState();
    // The service is told to cancel only when a job is running; in any case raising the job number
    // below voids every answer still on its way.
    if (working(state.stage) && form.services().packJobs != nullptr) {
        form.services().packJobs->cancelJob();
    }
    ++state.job;
    state.stage = PackStage::Idle;
    state.planAfterWriting = false;
    form.setText(Ctl::packSummary, summary);
    showStage(form);
}

void onPlanned(FormState& form, std::uint64_t job, const PackPlan& plan) {
    // Drops the answer of a superseded job, and one that comes after the window was closed.
    if (job != form.packState().job || !form.windowOpen(Ctl::packWindow)) {
        return;
    }
    FormState::Batch batch(form);
    PackState& state = form.editPackState();
    state.plan = plan;
    state.stage = PackStage::Planned;
    form.setText(Ctl::packSummary, planSummary(plan));
    showStage(form);
}

void startPlan(FormState& form) {
    if (!form.windowOpen(Ctl::packWindow)) {
        return;
    }
    PackJobs* const jobs = form.services().packJobs;
    const std::string mapName = form.text(Ctl::mapNameBox);
    // The checks run in this order (game folder, map name, service), each one stopping with its
    // own summary; with no service the summary is left empty.
    if (form.text(Ctl::gameFolderBox).empty()) {
        stopWith(form, PLINTHOR_TEXT("plinthor",
                                     "Choose the Game Data Folder under Options to pack the map."));
        return;
    }
    if (mapName.empty()) {
        stopWith(form, PLINTHOR_TEXT("plinthor", "Type the map's name to pack it."));
        return;
    }
    if (jobs == nullptr) {
        stopWith(form, {});
        return;
    }
    FormState::Batch batch(form);
    PackState& state = form.editPackState();
    // The new number is taken before the request is sent, so that the callback below can carry it.
    const std::uint64_t job = ++state.job;
    state.stage = PackStage::Planning;
    state.planAfterWriting = false;
    PackRequest request = requestOf(form);
    // The rows of another map, or of another folder, say nothing of this one's.
    if (request.needs.mapName != state.request.needs.mapName ||
        request.needs.gameFolder != state.request.needs.gameFolder) {
        state.plan = {};
    }
    state.request = std::move(request);
    form.setText(
        Ctl::packSummary,
        fillIn(PLINTHOR_TEXT("plinthor", "Finding the files maps/%1.bsp needs\u2026"), {mapName}));
    showStage(form);
    // The callback holds the form by reference, so the form must outlive the job.
    jobs->plan(state.request, [&form, job](const PackPlan& plan) { onPlanned(form, job, plan); });
}

void onProgress(FormState& form, std::uint64_t job, std::int64_t done, std::int64_t total) {
    const PackState& state = form.packState();
    if (job != state.job || state.stage != PackStage::Writing) {
        return;
    }
    // With 512 of 2048 bytes done this gives 250; the clamp holds the value to 0..1000, and a
    // total of zero or less gives 0.
    const int perMille =
        total > 0 ? static_cast<int>(std::clamp<std::int64_t>(done * 1000 / total, 0, 1000)) : 0;
    if (form.value(Ctl::packProgress) != perMille) {
        FormState::Batch batch(form);
        form.editWithoutReaction(Ctl::packProgress).value = perMille;
    }
}

void onWritten(FormState& form, std::uint64_t job, const std::string& path,
               const PackResult& result) {
    // Cancelling a writing does not raise the job number, so a cancelled writing still reaches
    // this point and reports its outcome.
    if (job != form.packState().job || form.packState().stage != PackStage::Writing) {
        return;
    }
    bool planAgain = false;
    {
        // The batch ends at the closing brace, before any message box is shown or a new plan is
        // started.
        FormState::Batch batch(form);
        PackState& state = form.editPackState();
        state.stage = PackStage::Planned;
        // The flag is read and cleared here, but acted on only after the messages, once the stage
        // is back to Planned.
        planAgain = state.planAfterWriting;
        state.planAfterWriting = false;
        switch (result.outcome) {
            case PackResult::Outcome::Written:
                form.setText(Ctl::packSummary,
                             fillIn(PLINTHOR_TEXT("plinthor", "Packed into %1 (%2)."),
                                    {path, byteSizeText(result.archiveBytes)}));
                break;
            case PackResult::Outcome::Cancelled:
                form.setText(Ctl::packSummary,
                             PLINTHOR_TEXT("plinthor", "Packing cancelled: no file was written."));
                break;
            case PackResult::Outcome::Failed:
                form.setText(
                    Ctl::packSummary,
                    fillIn(PLINTHOR_TEXT("plinthor", "Packing failed: %1"), {result.error}));
                break;
        }
        showStage(form);
    }
    if (result.outcome == PackResult::Outcome::Written) {
        // The count comes from the plan that was written, which stays in the state after writing.
        const PackPlan& plan = form.packState().plan;
        form.showMessage(
            MessageIcon::Information, PLINTHOR_TEXT("plinthor", "Map Packed"),
            fillIn(
                PLINTHOR_TEXT("plinthor", "%1 has been written: %2 files, %3."),
                {path, std::to_string(countOf(plan, [](const PackEntry& e) { return e.packed(); })),
                 byteSizeText(result.archiveBytes)}));
    } else if (result.outcome == PackResult::Outcome::Failed) {
        form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                         fillIn(PLINTHOR_TEXT("plinthor",
                                              "The archive %1 could not be written: %2\r\n"
                                              "Nothing was packed."),
                                {path, result.error}));
    }
    if (planAgain) {
        startPlan(form);
    }
}

// The folder to pack into, asking for one when none is given yet; empty when the user cancels.
std::string folderToPackInto(FormState& form) {
    // Returns the box's text when it is set; otherwise opens the picker and returns what it left
    // in the box, which stays empty when the user cancels or when there is no picker.
    if (!form.text(Ctl::packFolderBox).empty()) {
        return form.text(Ctl::packFolderBox);
    }
    onPackFolderClick(form);
    return form.text(Ctl::packFolderBox);
}

// Whether the stage still lets "Pack" go on: a question's event loop may have brought an answer.
bool stillPackable(const FormState& form) {
    const PackState& state = form.packState();
    return form.windowOpen(Ctl::packWindow) && state.stage == PackStage::Planned &&
           packable(state.plan);
}

}  // namespace

void offerPacking(FormState& form) {
    // Enabled only when the game data folder is set and the map's note says Found.
    form.setEnabled(Ctl::packMapButton,
                    !form.text(Ctl::gameFolderBox).empty() &&
                        form.gameFileNote(GameFile::Map).state == GameFileState::Found);
}

void onPackMapClick(FormState& form) {
    if (form.windowOpen(Ctl::packWindow)) {
        // Open already: brought forward, as the window's change tells the view.
        form.editWithoutReaction(Ctl::packWindow);
        return;
    }
    FormState::Batch batch(form);
    // The window must be shown before startPlan runs, since startPlan does nothing while the
    // window is closed.
    form.setVisible(Ctl::packWindow, true);
    startPlan(form);
}

void onPackedNamesChange(FormState& form) {
    if (!form.windowOpen(Ctl::packWindow)) {
        return;
    }
    if (form.packState().stage == PackStage::Writing) {
        // Planning now would raise the job number and void the writing's answer, so the plan is
        // only marked for later.
        form.editPackState().planAfterWriting = true;
        return;
    }
    // startPlan is handed to runWhenDone instead of being called inside this change handler.
    form.runWhenDone(&startPlan);
}

void onPackClick(FormState& form) {
    PackJobs* const jobs = form.services().packJobs;
    // The checks run in this order: the service, the stage, then the form's own check.
    if (jobs == nullptr || !stillPackable(form) || !checkOrAbort(form)) {
        return;
    }
    const std::string mapName = form.text(Ctl::mapNameBox);
    // The file is encoded again here, so the archive holds the form as it is at this click; these
    // bytes replace those sent with the plan.
    EncodedFile encoded = encodeMapFile(mapInfoOf(form));
    if (!encoded.error.empty()) {
        form.showMessage(MessageIcon::Critical, kPackTitle,
                         fillIn(PLINTHOR_TEXT("plinthor", "maps/%1.mni can not be packed: %2"),
                                {mapName, encoded.error}));
        return;
    }
    // The question is asked only when entries are unwritten; answering no goes on to pack, and
    // answering yes stops only when the writing fails.
    if (entriesUnwritten(form) &&
        form.ask(kPackTitle,
                 fillIn(PLINTHOR_TEXT("plinthor",
                                      "The form holds entries not written yet. Write the map "
                                      "information file first?\r\nThe archive holds maps/%1.mni "
                                      "as the form has it now either way."),
                        {mapName})) &&
        !writeMapFile(form)) {
        return;
    }
    const std::string folder = folderToPackInto(form);
    // Checked again because the folder picker may have run an event loop.
    if (folder.empty() || !stillPackable(form)) {
        return;
    }
    const bool windows = form.platform().windows;
    const std::string file = mapName + ".pk3";
    const std::string path = folderWithSeparator(folder, windows) + file;
    // A missing folder is reported before refusalToWrite is asked about the path.
    if (!QFileInfo(QString::fromStdString(folder)).isDir()) {
        form.showMessage(
            MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
            fillIn(PLINTHOR_TEXT("plinthor", "The folder %1 to pack into does not exist."),
                   {folder}));
        return;
    }
    if (const std::string refusal = refusalToWrite(path); !refusal.empty()) {
        form.showMessage(MessageIcon::Critical, PLINTHOR_TEXT("plinthor", "Error!"),
                         fillIn(PLINTHOR_TEXT("plinthor",
                                              "The archive %1 could not be written: %2\r\n"
                                              "Nothing was packed."),
                                {path, refusal}));
        return;
    }
    // The question is asked only when the archive already exists; declining stops here.
    if (QFileInfo::exists(QString::fromStdString(path)) &&
        !form.ask(kPackTitle,
                  fillIn(PLINTHOR_TEXT("plinthor", "%1 already exists in %2. Replace it?"),
                         {file, folderWithSeparator(folder, windows)}))) {
        return;
    }
    // This is the last check, made after the replace question, which may also have run an event
    // loop.
    if (!stillPackable(form)) {
        return;
    }
    FormState::Batch batch(form);
    PackState& state = form.editPackState();
    // The new number voids any planning answer still on its way.
    const std::uint64_t job = ++state.job;
    state.stage = PackStage::Writing;
    // The request is copied from the state so that the stored request keeps what the plan was
    // found for; only the map information is replaced.
    PackRequest request = state.request;
    request.mapInformation = std::move(encoded.bytes);
    form.setText(Ctl::packSummary,
                 fillIn(PLINTHOR_TEXT("plinthor", "Packing into %1\u2026"), {path}));
    // The bar starts from zero before the first report of progress comes.
    if (form.value(Ctl::packProgress) != 0) {
        form.editWithoutReaction(Ctl::packProgress).value = 0;
    }
    showStage(form);
    // Both callbacks hold the form by reference and the path by value.
    jobs->write(
        state.plan, std::move(request), path,
        [&form, job](std::int64_t done, std::int64_t total) { onProgress(form, job, done, total); },
        [&form, job, path](const PackResult& result) { onWritten(form, job, path, result); });
}

void onPackCancelClick(FormState& form) {
    const PackState& state = form.packState();
    // A plan is dropped at once through stopWith, whereas a writing stays in Writing until
    // onWritten reports the outcome.
    if (state.stage == PackStage::Planning) {
        stopWith(form, PLINTHOR_TEXT("plinthor", "Finding the files was cancelled."));
        return;
    }
    if (state.stage == PackStage::Writing && form.services().packJobs != nullptr) {
        // The writing says when it has stopped, and that it left no file.
        FormState::Batch batch(form);
        form.services().packJobs->cancelJob();
        form.setText(Ctl::packSummary, PLINTHOR_TEXT("plinthor", "Cancelling\u2026"));
        form.setEnabled(Ctl::packCancelButton, false);
    }
}

void onPackFolderClick(FormState& form) {
    FolderPicker* const picker = form.services().folderPicker;
    if (picker == nullptr) {
        return;
    }
    const std::string chosen =
        picker->pickFolder(PLINTHOR_TEXT("plinthor", "Pack into"), form.text(Ctl::packFolderBox));
    // An empty choice, as when the picker is cancelled, keeps the folder already in the box.
    if (!chosen.empty()) {
        form.setText(Ctl::packFolderBox, chosen);
    }
}

void closePackWindow(FormState& form) {
    FormState::Batch batch(form);
    // stopWith cancels any running job and voids its answers; the plan and request are then
    // cleared, so the next opening starts with an empty table.
    stopWith(form, {});
    PackState& state = form.editPackState();
    state.plan = {};
    state.request = {};
    form.setVisible(Ctl::packWindow, false);
}

std::vector<const PackEntry*> shownPackEntries(const FormState& form) {
    // Zero or less lists every entry; any other index n keeps the entries whose NeedStatus has the
    // value n-1, so the list items after the first must follow NeedStatus's order.
    const int shown = form.control(Ctl::packShowList).selected;
    std::vector<const PackEntry*> rows;
    for (const PackEntry& entry : form.packState().plan.entries) {
        if (shown <= 0 || static_cast<int>(entry.status) == shown - 1) {
            // The pointers point into the plan's entries and stay valid only until the plan is
            // replaced.
            rows.push_back(&entry);
        }
    }
    return rows;
}

const char* packStatusText(NeedStatus status) {
    switch (status) {
        case NeedStatus::Pack:
            return PLINTHOR_TEXT("plinthor", "Pack");
        case NeedStatus::Stock:
            return PLINTHOR_TEXT("plinthor", "Stock");
        case NeedStatus::Elsewhere:
            return PLINTHOR_TEXT("plinthor", "Elsewhere");
        case NeedStatus::Missing:
            // Missing, and any value not listed in the switch, fall through to the text below.
            break;
    }
    return PLINTHOR_TEXT("plinthor", "Missing");
}

std::string packFoundInText(const PackEntry& entry) {
    if (entry.status == NeedStatus::Missing) {
        return {};
    }
    // An empty foundIn means the file lies loose.
    return entry.foundIn.empty() ? PLINTHOR_TEXT("plinthor", "loose file") : entry.foundIn;
}

std::string byteSizeText(std::int64_t bytes) {
    constexpr std::int64_t kKibi = 1024;
    // Values below 1024, including zero and negative ones, are given in bytes.
    if (bytes < kKibi) {
        return fillIn(PLINTHOR_TEXT("plinthor", "%1 bytes"), {std::to_string(bytes)});
    }
    const bool mebi = bytes >= kKibi * kKibi;
    const std::int64_t unit = mebi ? kKibi * kKibi : kKibi;
    // Rounds to the nearest tenth: 12600 bytes gives (126000 + 512) / 1024 = 123 tenths, so "12.3
    // KiB"; 1048575 bytes gives 10240 tenths, so "1024.0 KiB".
    const std::int64_t tenths = (bytes * 10 + unit / 2) / unit;
    const std::string number = std::to_string(tenths / 10) + '.' + std::to_string(tenths % 10);
    return mebi ? fillIn(PLINTHOR_TEXT("plinthor", "%1 MiB"), {number})
                : fillIn(PLINTHOR_TEXT("plinthor", "%1 KiB"), {number});
}

std::optional<std::string> packEntryFolder(const FormState& form, const std::string& path) {
    const std::vector<PackEntry>& entries = form.packState().plan.entries;
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&path](const PackEntry& entry) { return entry.path == path; });
    const std::string& gameFolder = form.packState().request.needs.gameFolder;
    // Uses the first entry with that path, and the game folder the plan was found for, not the one
    // now in the box.
    if (found == entries.end() || found->status == NeedStatus::Missing || gameFolder.empty()) {
        return std::nullopt;
    }
    // An archive lies in the game data folder itself.
    const std::size_t slash = path.rfind('/');
    if (!found->foundIn.empty() || slash == std::string::npos) {
        return gameFolder;
    }
    const bool windows = form.platform().windows;
    // For "textures/base/wall.tga" lying loose this gives the game folder followed by
    // "textures/base", with '/' turned into '\' on Windows.
    std::string folder = folderWithSeparator(gameFolder, windows) + path.substr(0, slash);
    if (windows) {
        std::replace(folder.begin(), folder.end(), '/', '\\');
    }
    return folder;
}

bool showPackEntryFolder(FormState& form, const std::string& path) {
    const std::optional<std::string> folder = packEntryFolder(form, path);
    // An empty showFolder service means there is no file manager to ask.
    if (!folder || !form.services().showFolder) {
        return false;
    }
    form.services().showFolder(*folder);
    return true;
}

}  // namespace plinthor
