#pragma once

#include <string>

#include "mapfile/mapinfo.h"

namespace plinthor {

class FormState;

// What the file receives from the form: a box counts when its value is 1, whatever its enabled
// flag; a bot's team and speciality count when their lists are enabled.
MapInfo mapInfoOf(const FormState& form);

// Where the file goes: the output folder and the map name with ".mni".
std::string outputPathOf(const FormState& form);

}  // namespace plinthor
