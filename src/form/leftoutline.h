#pragma once

// What the user is told of an opened map information file's lines the form can not hold.

#include <cstddef>
#include <string>

namespace plinthor {

// A line of an opened file that the form can not hold, so that writing the file again leaves it
// out.
struct LeftOutLine {
    int line = 0;
    std::string shown;   // what the line holds, e.g. modifier "oneflag"
    std::string reason;  // why the form can not hold it
};

// Lines and values are shown in the list up to this many bytes.
inline constexpr std::size_t kLongestShownText = 60;

}  // namespace plinthor
