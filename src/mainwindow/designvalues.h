#pragma once

#include <vector>

#include "mainwindow/formstate.h"

namespace plinthor {

// Every control as its window is created, before any load step runs.
std::vector<Control> designControls(const Platform& platform);

}  // namespace plinthor
