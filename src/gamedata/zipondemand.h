#pragma once

// Where libzip is loaded on first use (see zipondemand.cpp), what the tests ask of it.

#include <string>

namespace plinthor {

// Whether libzip has been loaded: false until the first archive is opened.
bool zipLibraryLoaded();

// The library opened at the first use instead of libzip's, before any archive is opened: a name
// that loads nothing shows how the program copes without the library.
void setZipLibraryNameForTesting(const std::string& name);

}  // namespace plinthor
