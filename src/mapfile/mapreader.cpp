#include "mapfile/mapreader.h"

#include <QFile>
#include <QString>

#include <algorithm>
#include <array>

#include "files/regularfile.h"
#include "mapfile/linereader.h"
#include "mapfile/mapcontents.h"
#include "mapfile/textdecoding.h"
#include "mapfile/usertext.h"

namespace plinthor {

namespace {

constexpr std::string_view kTooLarge =
    PLINTHOR_TEXT("plinthor", "it is larger than 1 MiB (1048576 bytes)");

ReadOutcome unreadable(std::string reason) {
    ReadOutcome outcome;
    outcome.failure = ReadFailure::Unreadable;
    outcome.error = std::move(reason);
    return outcome;
}

}  // namespace

ReadOutcome readMapText(std::string_view bytes) {
    if (bytes.size() > kMaxMapFileBytes) {
        return notAMapFile(0, std::string(kTooLarge));
    }
    const bool byteOrderMark = takeByteOrderMark(bytes);
    const std::vector<std::string_view> lines = splitLines(bytes);
    const TextCheck text = checkText(lines, byteOrderMark);
    if (!text.fault.empty()) {
        return notAMapFile(text.faultLine, text.fault);
    }
    // The header does not decide: a file this program wrote, saved again by a UTF-8 editor, is
    // UTF-8. Its own files are Windows-1252, which its problems list warns of when their bytes
    // would read as UTF-8 too.
    return readMapContents(lines, text.encoding, plinthorHeaderLines(lines));
}

ReadOutcome readMapFile(const std::string& path) {
    QFile file(QString::fromStdString(path));
    std::string refusal;
    if (!openForReading(file, &refusal)) {
        return unreadable(std::move(refusal));
    }
    // A file that says it is too large is refused unread; the cap on reading covers a file that
    // grows while it is read.
    if (file.size() > static_cast<qint64>(kMaxMapFileBytes)) {
        return notAMapFile(0, std::string(kTooLarge));
    }
    std::string bytes;
    std::array<char, 16384> chunk;
    while (bytes.size() <= kMaxMapFileBytes) {
        const auto wanted =
            static_cast<qint64>(std::min(chunk.size(), kMaxMapFileBytes + 1 - bytes.size()));
        const qint64 got = file.read(chunk.data(), wanted);
        if (got < 0) {
            return unreadable(file.errorString().toStdString());
        }
        if (got == 0) {
            break;
        }
        bytes.append(chunk.data(), static_cast<std::size_t>(got));
    }
    return readMapText(bytes);
}

std::string readFault(const ReadOutcome& outcome) {
    if (outcome.errorLine > 0) {
        return fillIn(PLINTHOR_TEXT("plinthor", "line %1: %2"),
                      {std::to_string(outcome.errorLine), outcome.error});
    }
    return outcome.error;
}

std::string readFailureMessage(const std::string& path, const ReadOutcome& outcome) {
    switch (outcome.failure) {
        case ReadFailure::Unreadable:
            return fillIn(PLINTHOR_TEXT("plinthor", "The file %1 can not be read: %2"),
                          {path, outcome.error});
        case ReadFailure::NotAMapFile:
            return fillIn(
                PLINTHOR_TEXT("plinthor", "The file %1 is not a map information file: %2"),
                {path, readFault(outcome)});
        case ReadFailure::None:
            break;
    }
    return {};
}

}  // namespace plinthor
