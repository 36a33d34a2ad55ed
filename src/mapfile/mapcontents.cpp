#include "mapfile/mapcontents.h"

#include "mapfile/contentsreader.h"
#include "mapfile/lettercase.h"
#include "mapfile/linereader.h"
#include "mapfile/maptext.h"

namespace plinthor {

HeaderLines plinthorHeaderLines(const std::vector<std::string_view>& lines) {
    int nameLine = 0;  // the last name line since a line that is neither comment nor blank
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // Lines and blocks the reader passes over may come first, as kept lines do when the
        // file is written again.
        const ParsedLine line = parseLine(lines[i]);
        if (line.kind != LineKind::Empty) {
            if (line.kind == LineKind::Keyword &&
                equalsIgnoringCase(line.keyword, "levelproperties")) {
                break;
            }
            nameLine = 0;
            continue;
        }
        const std::string_view text = line.text;
        if (nameLine != 0 && text.substr(0, kHeaderVersionStart.size()) == kHeaderVersionStart) {
            return {nameLine, static_cast<int>(i) + 1};
        }
        if (text.substr(0, 3) == "// " && text.size() >= 3 + kHeaderNameEnd.size() &&
            text.substr(text.size() - kHeaderNameEnd.size()) == kHeaderNameEnd) {
            nameLine = static_cast<int>(i) + 1;
        }
    }
    return {};
}

ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding,
                            HeaderLines header) {
    contents::ContentsReader reader(encoding, header, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!reader.readLine(static_cast<int>(i) + 1, lines[i])) {
            break;
        }
    }
    reader.finish();
    return std::move(reader).outcome();
}

}  // namespace plinthor
