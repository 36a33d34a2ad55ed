#include "mapfile/mapcontents.h"

#include "mapfile/contentsreader.h"
#include "mapfile/lettercase.h"
#include "mapfile/linereader.h"
#include "mapfile/maptext.h"

namespace plinthor {

int plinthorHeaderLine(const std::vector<std::string_view>& lines) {
    for (std::size_t i = 0; i + 1 < lines.size(); ++i) {
        // Lines and blocks the reader passes over may come first, as kept lines do when the
        // file is written again.
        const ParsedLine line = parseLine(lines[i]);
        if (line.kind == LineKind::Keyword && equalsIgnoringCase(line.keyword, "levelproperties")) {
            break;
        }
        const std::string_view text = line.text;
        const std::string_view next = parseLine(lines[i + 1]).text;
        if (text.substr(0, 3) == "// " && text.size() >= 3 + kHeaderNameEnd.size() &&
            text.substr(text.size() - kHeaderNameEnd.size()) == kHeaderNameEnd &&
            next.substr(0, kHeaderVersionStart.size()) == kHeaderVersionStart) {
            return static_cast<int>(i) + 1;
        }
    }
    return 0;
}

ReadOutcome readMapContents(const std::vector<std::string_view>& lines, TextEncoding encoding,
                            int headerLine) {
    contents::ContentsReader reader(encoding, headerLine, lines.size());
    for (std::size_t i = 0; i < lines.size(); ++i) {
        if (!reader.readLine(static_cast<int>(i) + 1, lines[i])) {
            break;
        }
    }
    reader.finish();
    return std::move(reader).outcome();
}

}  // namespace plinthor
