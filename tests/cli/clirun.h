#pragma once

// A command line of plinthor-cli run in this process: what it prints, and how it ends.

#include <QStringList>

#include <sstream>
#include <string>
#include <vector>

#include "cli/clicommands.h"

namespace plinthor::testing {

struct CliRun {
    int status = -1;
    std::string out;
    std::string errors;

    // The output's lines, without their line ends.
    std::vector<std::string> lines() const {
        std::vector<std::string> all;
        std::istringstream in(out);
        for (std::string line; std::getline(in, line);) {
            all.push_back(line);
        }
        return all;
    }
};

inline CliRun runCliHere(const QStringList& arguments) {
    std::ostringstream out;
    std::ostringstream errors;
    QStringList all = arguments;
    all.prepend(QStringLiteral("plinthor-cli"));
    CliRun run;
    run.status = runCli(all, out, errors);
    run.out = out.str();
    run.errors = errors.str();
    return run;
}

}  // namespace plinthor::testing
