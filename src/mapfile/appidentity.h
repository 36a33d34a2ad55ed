#pragma once

#include <string>

namespace plinthor {

// Who made the program and which version it is: the window's header, the file's header, the
// command line and the desktop name it.
struct AppIdentity {
    static constexpr const char* title = "Plinthor";
    static constexpr const char* author = "Kestrune";
    // The one version, project(VERSION) in the top CMakeLists.txt, which the package and the
    // installer take too.
    static constexpr int major = PLINTHOR_VERSION_MAJOR;
    static constexpr int minor = PLINTHOR_VERSION_MINOR;
    static constexpr int revision = PLINTHOR_VERSION_PATCH;
    static constexpr const char* webAddress = "https://www.example.org/kestrune";
    static constexpr const char* emailAddress = "kestrune@example.org";
    // The id the desktop entry, the AppStream file and the icons are named after.
    static constexpr const char* applicationId = "org.example.Plinthor";
};

// "1.0.3"
inline std::string versionText() {
    return std::to_string(AppIdentity::major) + "." + std::to_string(AppIdentity::minor) + "." +
           std::to_string(AppIdentity::revision);
}

}  // namespace plinthor
