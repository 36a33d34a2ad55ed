#pragma once

// Between the form and a map information file's values: what the file receives from the form.
// The other way, filling the form from a file, is loadfile.h.

#include <string>

#include "mapfile/mapinfo.h"

namespace plinthor {

class FormState;

// A box counts when its value is 1, whatever its enabled flag; a bot's team and speciality count
// when their lists are enabled. The lines of the file last opened that the form has no control
// for come along, as does its header's version while the entries are as opened.
MapInfo mapInfoOf(const FormState& form);

// Where the file goes: the output folder and the map name with ".mni".
std::string outputPathOf(const FormState& form);

}  // namespace plinthor
