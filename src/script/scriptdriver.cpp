#include "script/scriptdriver.h"

#include "form/formreactions.h"
#include "form/loadfile.h"
#include "form/packrules.h"
#include "form/problems.h"
#include "gamedata/gamefolderchecker.h"
#include "gamedata/mapshotnote.h"
#include "gamedata/mapshotpicture.h"
#include "gamedata/releasepackjobs.h"
#include "script/actionline.h"

#include <algorithm>
#include <istream>
#include <optional>
#include <ostream>

namespace plinthor {

std::string quoted(const std::string& text) {
    std::string out = "\"";
    for (char ch : text) {
        switch (ch) {
            case '\r':
                out += "\\r";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\t':
                out += "\\t";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            default:
                out.push_back(ch);
        }
    }
    out.push_back('"');
    return out;
}

class ScriptDriver::Recorder : public MessageBoxes {
  public:
    explicit Recorder(std::ostream& out) : out_(out) {}
    void show(MessageIcon icon, const std::string& title, const std::string& text) override {
        out_ << "message " << (icon == MessageIcon::Critical ? "critical" : "information") << ' '
             << quoted(title) << ' ' << quoted(text) << '\n';
    }
    // Printed like a message, and answered by the "answer" line given before the action.
    bool ask(const std::string& title, const std::string& text) override {
        out_ << "question " << quoted(title) << ' ' << quoted(text) << '\n';
        const bool yes = answer_;
        answer_ = false;
        return yes;
    }
    // Answered by "answer write", "answer discard" or "answer cancel" (yes and no stand for
    // write and discard); Cancel without one, as a box closed without a choice.
    CloseChoice askBeforeClosing(const std::string& title, const std::string& text) override {
        out_ << "question " << quoted(title) << ' ' << quoted(text) << '\n';
        const CloseChoice choice = closeAnswer_;
        closeAnswer_ = CloseChoice::Cancel;
        return choice;
    }
    void answerNextQuestion(bool yes) { answer_ = yes; }
    void answerNextCloseQuestion(CloseChoice choice) { closeAnswer_ = choice; }

  private:
    std::ostream& out_;
    bool answer_ = false;
    CloseChoice closeAnswer_ = CloseChoice::Cancel;
};

ScriptDriver::ScriptDriver(std::ostream& out, std::ostream& errors, FolderSystem* folders,
                           Platform platform,
                           std::function<void(const std::string& path)> mapFileUsed)
    : out_(out),
      errors_(errors),
      recorder_(std::make_unique<Recorder>(out)),
      gameFiles_(std::make_unique<GameFolderChecker>()),
      packJobs_(std::make_unique<ReleasePackJobs>()) {
    FormServices services;
    services.messages = recorder_.get();
    services.gameFiles = gameFiles_.get();
    services.packJobs = packJobs_.get();
    services.folders = folders;
    services.platform = std::move(platform);
    services.mapFileUsed = std::move(mapFileUsed);
    form_ = std::make_unique<FormState>(std::move(services), formReactions());
}

ScriptDriver::~ScriptDriver() = default;

int ScriptDriver::run(std::istream& in) {
    std::string line;
    int lineNumber = 0;
    while (!form_->exitRequested() && std::getline(in, line)) {
        ++lineNumber;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty() || line.front() == '#') {
            continue;
        }
        if (!runLine(line, lineNumber)) {
            return 2;
        }
    }
    // A packing asked for last is done before the replay ends.
    packJobs_->finishJobs();
    return 0;
}

bool ScriptDriver::fail(int lineNumber, const std::string& what) {
    errors_ << "plinthor-script: line " << lineNumber << ": " << what << '\n';
    return false;
}

void ScriptDriver::show(Ctl c) {
    const Control& ctl = form_->control(c);
    out_ << controlName(c) << " = ";
    switch (ctl.kind) {
        case Kind::CheckBox:
            out_ << ctl.value;
            break;
        case Kind::OptionButton:
            out_ << (ctl.value == 1 ? "selected" : "not selected");
            break;
        case Kind::ProgressBar:
            out_ << ctl.value;
            break;
        default:
            out_ << quoted(ctl.text);
            break;
    }
    if (!ctl.enabled) {
        out_ << " disabled";
    }
    if (!ctl.visible) {
        out_ << " hidden";
    }
    out_ << '\n';
}

// Every problem the window's list shows, one a line, or that there is none.
void ScriptDriver::showProblems() {
    const std::vector<Problem> problems = problemsOf(*form_);
    if (problems.empty()) {
        out_ << "problems none\n";
    }
    for (const Problem& problem : problems) {
        out_ << "problem " << (problem.kind == ProblemKind::Error ? "error " : "warning ")
             << controlName(problem.control) << ' ' << problem.text << '\n';
    }
}

// The pack window's table, a row a line as its status list shows them: the status, the path and
// where the file is (the archive, "loose" or "-"); or why there are none.
void ScriptDriver::showPack() {
    if (!form_->windowOpen(Ctl::packWindow)) {
        out_ << "pack = closed\n";
        return;
    }
    const PackState& state = form_->packState();
    if (state.stage == PackStage::Idle) {
        out_ << "pack = nothing planned\n";
        return;
    }
    if (!state.plan.needs.error.empty()) {
        out_ << "pack = not read " << quoted(state.plan.needs.error) << '\n';
        return;
    }
    const std::vector<const PackEntry*> rows = shownPackEntries(*form_);
    if (rows.empty()) {
        out_ << "pack = no files\n";
    }
    for (const PackEntry* row : rows) {
        const std::string foundIn = row->status == NeedStatus::Missing ? std::string("-")
                                    : row->foundIn.empty()             ? std::string("loose")
                                                                       : row->foundIn;
        out_ << statusName(row->status) << ' ' << row->path << ' ' << foundIn << '\n';
    }
}

// What the mapshot viewer would show: the picture is found and decoded, as the window does.
void ScriptDriver::showMapshot() {
    const MapshotPicture picture =
        readMapshot(findMapshot(form_->text(Ctl::gameFolderBox), form_->text(Ctl::mapshotPathBox)));
    out_ << mapshotLine(picture, quoted) << '\n';
}

namespace {

std::optional<int> wholeNumber(const std::string& text) {
    if (text.empty() || text.size() > 5 ||
        !std::all_of(text.begin(), text.end(), [](char ch) { return ch >= '0' && ch <= '9'; })) {
        return std::nullopt;
    }
    return std::stoi(text);
}

std::string hexByte(int value) {
    constexpr char kDigits[] = "0123456789ABCDEF";
    return {kDigits[(value >> 4) & 0xf], kDigits[value & 0xf]};
}

}  // namespace

// One pixel of the picture the viewer would show, 0,0 its top-left corner: "#RRGGBB", with
// " alpha A" when not opaque, or "none" outside the picture or without one.
bool ScriptDriver::showMapshotPixel(const std::string& argument, int lineNumber) {
    const auto space = argument.find(' ');
    const std::optional<int> x = wholeNumber(argument.substr(0, space));
    const std::optional<int> y =
        wholeNumber(space == std::string::npos ? std::string() : argument.substr(space + 1));
    if (!x || !y) {
        return fail(lineNumber, "show mapshot takes a pixel's X and Y, or nothing");
    }
    const MapshotPicture picture =
        readMapshot(findMapshot(form_->text(Ctl::gameFolderBox), form_->text(Ctl::mapshotPathBox)));
    out_ << "mapshot pixel " << *x << ' ' << *y << " = ";
    if (picture.outcome != MapshotOutcome::Found || *x >= picture.width() ||
        *y >= picture.height()) {
        out_ << "none\n";
        return true;
    }
    const QRgb pixel = picture.image.pixel(*x, *y);
    out_ << '#' << hexByte(qRed(pixel)) << hexByte(qGreen(pixel)) << hexByte(qBlue(pixel));
    if (qAlpha(pixel) != 255) {
        out_ << " alpha " << qAlpha(pixel);
    }
    out_ << '\n';
    return true;
}

bool ScriptDriver::runLine(const std::string& line, int lineNumber) {
    const ActionLine action = parseActionLine(line);
    // What a script shows never depends on how long a look-up takes; nor does whether "Pack
    // Map..." is offered, which the map's look-up decides.
    const std::optional<Ctl> acted = controlByName(action.name);
    if (action.verb == "show" || action.verb == "state" || acted == Ctl::packMapButton) {
        gameFiles_->finishLookups();
    }
    // Nor what the pack window shows or takes, which its plan decides; its plan and its packing
    // are done before the next line.
    const bool packs =
        acted && (*acted == Ctl::packMapButton || windowOf(*acted) == Ctl::packWindow);
    if (action.verb == "show" || action.verb == "state" || packs) {
        packJobs_->finishJobs();
    }
    if (packs && action.verb != "show") {
        const bool understood = performUserAction(action, line, lineNumber);
        packJobs_->finishJobs();
        return understood;
    }
    if (action.verb == "state") {
        return showState(action, lineNumber);
    }
    if (action.verb == "answer") {
        return answerNextQuestion(action.name, lineNumber);
    }
    if (action.verb == "show" && !action.name.empty()) {
        return showAskedFor(action, lineNumber);
    }
    return performUserAction(action, line, lineNumber);
}

// Every control of the main window, and the lines of the file last opened that the form writes
// back as they stand.
bool ScriptDriver::showState(const ActionLine& action, int lineNumber) {
    if (!action.name.empty()) {
        return fail(lineNumber, "state takes no name");
    }
    for (Ctl c : mainWindowOrder()) {
        show(c);
    }
    for (const KeptLine& kept : form_->openedFile().kept) {
        out_ << "kept = " << quoted(kept.text) << '\n';
    }
    return true;
}

// How the next question, or the next question on closing, is answered.
bool ScriptDriver::answerNextQuestion(const std::string& word, int lineNumber) {
    if (word == "yes" || word == "no") {
        recorder_->answerNextQuestion(word == "yes");
        recorder_->answerNextCloseQuestion(word == "yes" ? CloseChoice::Write
                                                         : CloseChoice::Discard);
    } else if (word == "write" || word == "discard" || word == "cancel") {
        recorder_->answerNextCloseQuestion(word == "write"     ? CloseChoice::Write
                                           : word == "discard" ? CloseChoice::Discard
                                                               : CloseChoice::Cancel);
    } else {
        return fail(lineNumber, "answer takes yes, no, write, discard or cancel");
    }
    return true;
}

// "show problems", "show mapshot [X Y]", "show pack" or "show CONTROL".
bool ScriptDriver::showAskedFor(const ActionLine& action, int lineNumber) {
    if (action.name == "pack") {
        if (!action.argument.empty()) {
            return fail(lineNumber, "show pack takes nothing more");
        }
        showPack();
        return true;
    }
    if (action.name == "problems") {
        if (!action.argument.empty()) {
            return fail(lineNumber, "show problems takes nothing more");
        }
        showProblems();
        return true;
    }
    if (action.name == "mapshot") {
        if (!action.argument.empty()) {
            return showMapshotPixel(action.argument, lineNumber);
        }
        showMapshot();
        return true;
    }
    const auto found = controlByName(action.name);
    if (!found) {
        return fail(lineNumber, "unknown control \"" + action.name + "\"");
    }
    show(*found);
    return true;
}

// What a user does to a control, or "load PATH"; a control that does not take it is said so.
bool ScriptDriver::performUserAction(const ActionLine& action, const std::string& line,
                                     int lineNumber) {
    // "load PATH": the whole rest of the line is the path, spaces and all.
    const bool load = action.verb == "load";
    if (load && action.name.empty()) {
        return fail(lineNumber, "load needs a path");
    }
    const ActionResult result = load ? ActionResult{{}, openMapFile(*form_, line.substr(5))}
                                     : performAction(*form_, action);
    if (!result.error.empty()) {
        return fail(lineNumber, result.error);
    }
    // A file is opened into the main window, which refuses it while the preview is open.
    const std::string name = load ? std::string(controlName(Ctl::mainWindow)) : action.name;
    switch (result.outcome) {
        case UserAction::Disabled:
            out_ << "! " << name << " is disabled\n";
            break;
        case UserAction::Hidden:
            out_ << "! " << name << " is hidden\n";
            break;
        case UserAction::ReadOnly:
            out_ << "! " << name << " is read-only\n";
            break;
        case UserAction::Done:
            break;
    }
    return true;
}

}  // namespace plinthor
