// libFuzzer target: the input is the bytes of a map information file. Reading it must never
// crash or hang. A refused file names a line of the file (or none); an accepted file's values
// and skipped lines are valid UTF-8 without line ends, every line number lies within the file,
// and the values, written again by the writer, read back the same. An accepted file also loads
// into the form, which then passes its checks only with values it can write: the lines it writes
// itself are well formed, and the file it writes, with the lines it keeps from the input, loads
// again with nothing left out, to the same file.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "form/commands.h"
#include "form/formmapping.h"
#include "form/formreactions.h"
#include "form/formstate.h"
#include "form/loadfile.h"
#include "mapfile/encoding.h"
#include "mapfile/mapreader.h"
#include "mapfile/maptext.h"
#include "mapfile/mapwriter.h"
#include "samplemaps.h"
#include "wellformed.h"

namespace plinthor {
namespace {

[[noreturn]] void fail(const std::string& what) {
    std::fprintf(stderr, "reader_fuzzer: %s\n", what.c_str());
    std::abort();
}

void require(bool condition, const std::string& what) {
    if (!condition) {
        fail(what);
    }
}

// Counted as a text editor counts them: LF, CR LF and a lone CR each end a line.
int lineCount(std::string_view bytes) {
    if (bytes.substr(0, 3) == "\xEF\xBB\xBF") {
        bytes.remove_prefix(3);
    }
    int lines = 0;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (bytes[i] == '\r' || bytes[i] == '\n') {
            ++lines;
            if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') {
                ++i;
            }
        }
    }
    const bool lastLineOpen = !bytes.empty() && bytes.back() != '\r' && bytes.back() != '\n';
    return lines + (lastLineOpen ? 1 : 0);
}

bool isValidUtf8(const std::string& text) {
    std::string again;
    for (char32_t cp : decodeUtf8(text)) {
        again += encodeUtf8(cp);
    }
    return again == text;  // malformed bytes would have become U+FFFD
}

class Checker {
  public:
    explicit Checker(int lines) : lines_(lines) {}

    void line(int number, const char* what) const {
        require(number >= 1 && number <= lines_, std::string(what) + " on line " +
                                                     std::to_string(number) + " of " +
                                                     std::to_string(lines_));
    }

    void text(const std::string& value, const char* what) const {
        require(value.find_first_of("\r\n") == std::string::npos,
                std::string(what) + " holds a line end");
        require(isValidUtf8(value), std::string(what) + " is not UTF-8");
    }

    void value(const Located<std::string>& located, const char* what) const {
        line(located.line, what);
        text(located.value, what);
    }

    void value(const std::optional<Located<std::string>>& located, const char* what) const {
        if (located) {
            value(*located, what);
        }
    }

  private:
    int lines_;
};

bool holdsDoubleQuote(const MapInfo& info) {
    std::string all =
        info.mapName + info.longName + info.screenshot + info.recommendedPlayers.value_or("");
    for (const auto& text : info.gametypes) {
        all += text;
    }
    for (const auto& text : info.modifiers) {
        all += text;
    }
    for (const BotEntry& bot : info.bots) {
        all += bot.name + bot.team.value_or("") + bot.speciality.value_or("");
    }
    return all.find('"') != std::string::npos;
}

bool sameMap(const MapInfo& a, const MapInfo& b) {
    if (a.mapName != b.mapName || a.longName != b.longName || a.screenshot != b.screenshot ||
        a.gametypes != b.gametypes || a.modifiers != b.modifiers ||
        a.specialties != b.specialties || a.recommendedPlayers != b.recommendedPlayers ||
        a.bots.size() != b.bots.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.bots.size(); ++i) {
        if (a.bots[i].name != b.bots[i].name || a.bots[i].team != b.bots[i].team ||
            a.bots[i].speciality != b.bots[i].speciality) {
            return false;
        }
    }
    return true;
}

class NoMessages : public MessageBoxes {
  public:
    void show(MessageIcon, const std::string&, const std::string&) override {}
    bool ask(const std::string&, const std::string&) override { return true; }
    CloseChoice askBeforeClosing(const std::string&, const std::string&) override {
        return CloseChoice::Discard;
    }
};

// A form that is loaded again and again: each load starts from the reset form, so that nothing of
// the last input stays, and the fuzzer need not build a form for every input.
class LoadingForm {
  public:
    LoadingForm() : form_(services(), formReactions()) {}

    // The file as "Make MNI File" would write it once the contents are loaded, or nothing when
    // the form's checks stop it. Nothing touches the disk: the bytes are what it would write.
    std::optional<std::string> loadAndEncode(const MapFileContents& contents,
                                             std::vector<LeftOutLine>* leftOut = nullptr) {
        std::vector<LeftOutLine> listed = loadMapContents(form_, contents, "/maps/dm_x.mni");
        if (leftOut != nullptr) {
            *leftOut = std::move(listed);
        }
        if (!firstEntryError(form_)) {
            return std::nullopt;
        }
        MapInfo info = mapInfoOf(form_);
        const EncodedFile file = encodeMapFile(info);
        require(file.error.empty(),
                "a loaded form passes its checks but can not be encoded: " + file.error);
        info.kept.clear();
        ownLines_ = encodeMapFile(info).bytes;
        return file.bytes;
    }

    // The last file's lines the form writes itself, without the lines kept from the input: those
    // are the input's own, and only have to read back.
    const std::string& ownLines() const { return ownLines_; }

  private:
    FormServices services() {
        FormServices services;
        services.messages = &messages_;
        services.platform.windows = false;
        services.platform.homeFolder = "/home/mapper";
        return services;
    }

    NoMessages messages_;
    FormState form_;
    std::string ownLines_;
};

void checkLoaded(const MapFileContents& contents) {
    static LoadingForm first, second;
    const std::optional<std::string> written = first.loadAndEncode(contents);
    if (!written) {
        return;
    }
    const std::string fault = fuzz::wellFormedFault(first.ownLines());
    require(fault.empty(), "the loaded form writes a file that is not well formed: " + fault);
    const ReadOutcome again = readMapText(*written);
    require(again.contents.has_value(), "the loaded form's file is refused: " + readFault(again));
    // The form writes Windows-1252; a text whose bytes happen to be valid UTF-8 as well (such as
    // "\xC3\xA9") is read back as UTF-8, as the reader's rule for files without a byte order
    // mark says, and so to other characters.
    if (again.contents->encoding != TextEncoding::Windows1252) {
        return;
    }
    std::vector<LeftOutLine> leftOut;
    const std::optional<std::string> rewritten = second.loadAndEncode(*again.contents, &leftOut);
    require(leftOut.empty(),
            "the loaded form's file does not load whole again: line " +
                (leftOut.empty() ? std::string()
                                 : std::to_string(leftOut[0].line) + ": " + leftOut[0].reason));
    require(rewritten == written, "the loaded form's file loads to another file");
}

void checkAccepted(const MapFileContents& contents, int lines) {
    const Checker check(lines);
    check.line(contents.levelPropertiesLine, "LevelProperties");
    check.value(contents.mapName, "mapname");
    check.value(contents.longName, "longmapname");
    check.value(contents.screenshot, "screenshot");
    for (const auto& gametype : contents.gametypes) {
        check.value(gametype, "gametype");
    }
    for (const auto& modifier : contents.modifiers) {
        check.value(modifier, "modifier");
    }
    if (contents.specialtiesLine) {
        check.line(*contents.specialtiesLine, "specialties");
    }
    check.value(contents.recommendedPlayers, "recommendedplayers");
    for (const ReadBot& bot : contents.bots) {
        check.line(bot.line, "BotAssignment");
        check.value(bot.name, "name");
        check.value(bot.team, "team");
        check.value(bot.speciality, "specialty");
    }
    for (const SkippedLine& skipped : contents.skipped) {
        check.line(skipped.line, "a skipped line");
        check.text(skipped.text, "a skipped line");
        require(!skipped.reason.empty(), "a line skipped for no reason");
    }

    // A value holding a double quote is ambiguous once written; the form refuses those.
    const MapInfo info = testing::mapInfoOfContents(contents);
    if (holdsDoubleQuote(info)) {
        return;
    }
    const std::string written = renderMapText(info, TextLayout::File);
    if (written.size() + 3 > kMaxMapFileBytes) {
        return;  // the writer's lines are wider than hand-made ones
    }
    // In UTF-8, as its byte order mark says: the header alone would tell Windows-1252.
    const ReadOutcome again = readMapText("\xEF\xBB\xBF" + written);
    require(again.contents.has_value(), "the writer's text is refused: " + readFault(again));
    require(sameMap(testing::mapInfoOfContents(*again.contents), info),
            "the writer's text reads back to other values");
}

}  // namespace
}  // namespace plinthor

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace plinthor;
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadOutcome outcome = readMapText(bytes);
    const int lines = lineCount(bytes);
    if (outcome.contents) {
        require(outcome.failure == ReadFailure::None && outcome.error.empty(),
                "an accepted file with a fault");
        checkAccepted(*outcome.contents, lines);
        checkLoaded(*outcome.contents);
    } else {
        require(outcome.failure == ReadFailure::NotAMapFile, "a refusal of the wrong kind");
        require(!outcome.error.empty(), "a refusal without a reason");
        require(outcome.errorLine >= 0 && outcome.errorLine <= lines,
                "a refusal on line " + std::to_string(outcome.errorLine) + " of " +
                    std::to_string(lines));
    }
    return 0;
}
