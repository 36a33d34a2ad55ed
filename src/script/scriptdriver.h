#pragma once

#include <functional>
#include <iosfwd>
#include <memory>
#include <string>

#include "form/formstate.h"

namespace plinthor {

struct ActionLine;
class ReleasePackJobs;

// Replays user actions, one a line, on a form state without windows, and prints what a user
// would see: message boxes, and the controls asked for.
class ScriptDriver {
  public:
    // folders may be null: the folder window then lists nothing. mapFileUsed, when given, hears
    // of every map file the form writes or loads.
    ScriptDriver(std::ostream& out, std::ostream& errors, FolderSystem* folders,
                 Platform platform = Platform::current(),
                 std::function<void(const std::string& path)> mapFileUsed = {});
    ~ScriptDriver();

    // Runs every line; returns the exit status: 0, or 2 after a line that can not be understood.
    int run(std::istream& in);

    FormState& form() { return *form_; }

  private:
    class Recorder;

    bool runLine(const std::string& line, int lineNumber);
    bool showState(const ActionLine& action, int lineNumber);
    bool answerNextQuestion(const std::string& word, int lineNumber);
    bool showAskedFor(const ActionLine& action, int lineNumber);
    bool performUserAction(const ActionLine& action, const std::string& line, int lineNumber);
    void show(Ctl c);
    void showMapshot();
    void showPack();
    void showProblems();
    bool showMapshotPixel(const std::string& argument, int lineNumber);
    bool fail(int lineNumber, const std::string& what);

    std::ostream& out_;
    std::ostream& errors_;
    std::unique_ptr<Recorder> recorder_;
    std::unique_ptr<GameFileChecker> gameFiles_;
    std::unique_ptr<ReleasePackJobs> packJobs_;
    std::unique_ptr<FormState> form_;
};

// Prints text between double quotes with CR, LF, tab, quote and backslash escaped.
std::string quoted(const std::string& text);

}  // namespace plinthor
