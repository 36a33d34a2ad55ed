#pragma once

#include <string_view>
#include <vector>

#include "form/control.h"
#include "form/formservices.h"

namespace plinthor {

// The mapshot folder entry that asks for a folder of the user's own.
inline constexpr std::string_view kOtherFolder = "Other...";

// Every control as its window is created, before any load step runs.
std::vector<Control> controlsAtStart(const Platform& platform);

}  // namespace plinthor
