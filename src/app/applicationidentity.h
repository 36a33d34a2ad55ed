#pragma once

namespace plinthor {

// The id the desktop entry, the AppStream file and the icons are named after.
inline constexpr const char* kApplicationId = "org.example.Plinthor";

// Names the running application for the desktop and for settings: name, version, organisation,
// desktop entry and window icon. Needs the QApplication to exist.
void nameApplication();

}  // namespace plinthor
