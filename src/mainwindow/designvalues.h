#pragma once

#include <string_view>
#include <vector>

#include "mainwindow/control.h"
#include "mainwindow/formservices.h"

namespace plinthor {

// The mapshot folder entry that asks for a folder of the user's own.
inline constexpr std::string_view kOtherFolder = "Other...";

// Every control as its window is created, before any load step runs.
std::vector<Control> designControls(const Platform& platform);

}  // namespace plinthor
