#pragma once

namespace plinthor {

// Names the running application for the desktop and for settings: name, version, organisation,
// desktop entry and window icon. Needs the QGuiApplication to exist.
void nameApplication();

}  // namespace plinthor
