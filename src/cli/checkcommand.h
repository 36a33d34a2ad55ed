#pragma once

// plinthor-cli check: every problem the main window would list for a map information file,
// with the line of the file each one comes from.

#include <QStringList>

#include <ostream>
#include <string>
#include <vector>

namespace plinthor {

struct FileProblem {
    std::string file;  // as given
    int line = 0;      // of the file; 0 when no one line is at fault
    bool error = false;
    // The field to correct, by the name of its control ("txtMapName"), or, for a line of the
    // file the form can not hold or read, the line's keyword.
    std::string field;
    std::string text;
};

struct CheckedFile {
    bool readable = false;
    std::string unreadable;  // why not, when not readable
    std::vector<FileProblem> problems;
};

// Loads the file into a form without windows, as the script driver does, and gathers its
// problems: the entry errors and warnings of the problems list, and the lines the form could not
// hold. With a game data folder, its notes on the mapshot and maps/NAME.bsp too.
CheckedFile checkMapFile(const std::string& path, const std::string& gameFolder);

// "FILE:LINE: error: FIELD: TEXT"
std::string problemLine(const FileProblem& problem);

// Runs "check" with its arguments (the program's name and "check" first); the exit status.
int runCheckCommand(const QStringList& arguments, std::ostream& out, std::ostream& err);

}  // namespace plinthor
