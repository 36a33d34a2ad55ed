#pragma once

#include <functional>

class QWidget;

namespace plinthor {

// Runs work once the window has painted its first frame and that frame is on screen, for what
// the window does not need to show itself. Nothing runs when the window goes before it paints.
void runAfterFirstFrame(QWidget* window, std::function<void()> work);

}  // namespace plinthor
