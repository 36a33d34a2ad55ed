#pragma once

#include <sstream>
#include <string>

#include "formtest.h"
#include "script/scriptdriver.h"

namespace plinthor::testing {

// What a script replayed in this process prints, and how it ends.
struct ScriptRun {
    int status;
    std::string out;
    std::string errors;
};

inline ScriptRun runScript(const std::string& script) {
    std::ostringstream out;
    std::ostringstream errors;
    ScriptDriver driver(out, errors, nullptr, unixPlatform());
    std::istringstream in(script);
    const int status = driver.run(in);
    return {status, out.str(), errors.str()};
}

}  // namespace plinthor::testing
