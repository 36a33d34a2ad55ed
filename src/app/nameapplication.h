#pragma once

namespace plinthor {

// Names the running application for the desktop and for settings: name, version, organisation
// and desktop entry. Needs the QGuiApplication to exist.
void nameApplication();

// Gives every window the application's icon, decoded at all its sizes. Windows shown before take
// it too; the desktop names the program's icon by its desktop entry meanwhile.
void setApplicationIcon();

}  // namespace plinthor
