#pragma once

#include <QByteArray>

#include <string>

namespace plinthor::testing {

// What a console program printed, with Windows' line ends ("\r\n", which its C runtime writes
// for "\n") read back as "\n", so one expected text serves both systems.
inline std::string consoleText(const QByteArray& printed) {
    std::string text = printed.toStdString();
#ifdef _WIN32
    std::string::size_type at = 0;
    while ((at = text.find("\r\n", at)) != std::string::npos) {
        text.erase(at, 1);
        ++at;
    }
#endif
    return text;
}

}  // namespace plinthor::testing
