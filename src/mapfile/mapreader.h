#pragma once

// Reading a map information file back: the files this program writes, and those made by hand or
// by other tools. The reader only understands the file's layout and keeps every value as the
// text it found, with the line it came from; deciding what a value means for the form is left
// to whoever loads the result.

#include <cstddef>
#include <string>
#include <string_view>

#include "mapfile/mapfilecontents.h"

namespace plinthor {

// Anything larger is refused: the largest file the form can make holds about 1.5 KB.
constexpr std::size_t kMaxMapFileBytes = 1024 * 1024;

// Reads the bytes of a file. Lines end with CR LF, LF or CR; the text is taken as UTF-8 when it
// starts with a byte order mark or is valid UTF-8 holding non-ASCII characters (whether or not it
// has this program's header: an editor may have saved it so), and as Windows-1252, which is how
// this program writes, otherwise. Keywords match in any letter case; blanks are spaces and tabs,
// any number; "//" starts a comment on a line of its own or after a keyword, a brace or a value (a
// value ends at the first double quote that only blanks or a comment follow); a block's "{" may
// stand on its keyword's line. Lines and blocks with unknown keywords are passed over and listed
// in skipped, as are repeats of a keyword that takes one value (the first counts).
ReadOutcome readMapText(std::string_view bytes);

// Reads at most kMaxMapFileBytes + 1 bytes of the file, then its text.
ReadOutcome readMapFile(const std::string& path);

// "line 7: the value of ..." or, for a fault on no one line, the error alone.
std::string readFault(const ReadOutcome& outcome);

// The message for the user, naming the file: "The file /x/dm.mni is not a map information
// file: line 7: ..." or "The file /x/dm.mni can not be read: No such file or directory".
std::string readFailureMessage(const std::string& path, const ReadOutcome& outcome);

}  // namespace plinthor
