/*
 * Reads a shader script into its shaders and the files their keywords name. readShaderScript walks
 * the words from ScriptWords: a name, then a braced body whose depth it tracks. Each keyword's
 * arguments are read only to the end of its line with nextOnLine and handed to addFilesOf, which
 * decides by the lower-cased keyword which arguments are files. The first malformed shape stops
 * the reading with one fault, and the shaders read before it stay.
 */
#include "gamedata/shaderscript.h"

#include "gamedata/gamepaths.h"

namespace plinthor {

namespace {

// Only digits, points and signs, with at least one digit: 8 and -0.5 pass, while - and 1e3 do not;
// used to pass over animMap's leading numbers.
bool isNumber(std::string_view word) {
    if (word.empty()) {
        return false;
    }
    bool digit = false;
    for (char c : word) {
        if (c >= '0' && c <= '9') {
            digit = true;
        } else if (c != '.' && c != '-' && c != '+') {
            return false;
        }
    }
    return digit;
}

// lower must already be lower-cased, so every prefix passed is written in lower case.
bool startsWith(const std::string& lower, std::string_view prefix) {
    return lower.compare(0, prefix.size(), prefix) == 0;
}

// The files a keyword line names, added to the definition.
void addFilesOf(const ScriptWord& keyword, const std::vector<ScriptWord>& arguments,
                ShaderDefinition& shader) {
    const std::string key = lowerCaseAscii(keyword.text);
    const auto add = [&](std::string name) {
        if (!name.empty() && !isBuiltInImageName(name)) {
            // The keyword is kept as written; a quoted empty keyword is shown as a pair of quotes
            // so the entry still names something.
            shader.files.push_back({keyword.text.empty() ? "\"\"" : std::string(keyword.text),
                                    std::move(name), keyword.line});
        }
    };
    // For editors and the map compiler only: the game reads none of it.
    if (startsWith(key, "qer_") || startsWith(key, "q3map_")) {
        return;
    }
    if (key == "map" || key == "clampmap" || key == "clampmapx" || key == "clampmapy") {
        if (!arguments.empty()) {
            add(std::string(arguments[0].text));
        }
        return;
    }
    // animMap FREQUENCY FRAME..., and its kin that take more numbers first (animMapOnce,
    // animMapPhase FREQUENCY PHASE FRAME...).
    if (startsWith(key, "animmap")) {
        std::size_t i = 0;
        // Leading unquoted numbers are skipped: animMapPhase 8 0.5 a.tga b.tga skips 8 and 0.5 and
        // adds a.tga and b.tga. A quoted number is taken as a frame.
        while (i < arguments.size() && !arguments[i].quoted && isNumber(arguments[i].text)) {
            ++i;
        }
        for (; i < arguments.size(); ++i) {
            add(std::string(arguments[i].text));
        }
        return;
    }
    // The engine family plays a video named without a folder from video/.
    if (key == "videomap") {
        if (!arguments.empty()) {
            const std::string_view video = arguments[0].text;
            // A name holding either kind of slash is taken as given; intro.roq becomes
            // video/intro.roq.
            add(video.find_first_of("/\\") == std::string_view::npos ? "video/" + std::string(video)
                                                                     : std::string(video));
        }
        return;
    }
    // skyParms FARBOX CLOUDHEIGHT NEARBOX: six pictures for each box that is not "-".
    if (key == "skyparms") {
        // Arguments 0 and 2 are the boxes; argument 1, the cloud height, is never a file.
        for (std::size_t box : {std::size_t{0}, std::size_t{2}}) {
            if (box < arguments.size() && arguments[box].text != "-") {
                for (const char* side : {"_rt", "_bk", "_lf", "_ft", "_up", "_dn"}) {
                    add(std::string(arguments[box].text) + side + ".tga");
                }
            }
        }
        return;
    }
    // Any other keyword that names a file the game loads.
    for (const ScriptWord& argument : arguments) {
        // namesLoadableFile decides which arguments are files, so a keyword not handled above
        // still adds whatever looks loadable.
        if (namesLoadableFile(argument.text)) {
            add(std::string(argument.text));
        }
    }
}

}  // namespace

ShaderScript readShaderScript(std::string_view text,
                              const std::function<bool(std::string_view name)>& wanted) {
    ShaderScript script;
    ScriptWords words(text);
    ScriptWord word;
    const auto fault = [&](int line, std::string what) {
        script.faults.push_back({line, std::move(what)});
    };
    while (words.next(word)) {
        // A brace cannot start a shader, and there is no telling where the next name is, so
        // reading stops.
        if (word.isBrace('{') || word.isBrace('}')) {
            fault(word.line, "a brace where a shader's name belongs");
            return script;
        }
        ShaderDefinition shader;
        shader.name = std::string(word.text);
        shader.line = word.line;
        ScriptWord open;
        if (!words.next(open)) {
            fault(shader.line, "the shader " + shader.name + " has no body");
            return script;
        }
        if (!open.isBrace('{')) {
            fault(open.line, "the shader " + shader.name + " is followed by \"" +
                                 std::string(open.text) + "\" where its \"{\" belongs");
            return script;
        }
        // Decided before the body is read, so a shader that is passed over still has its braces
        // counted, keeping the next name in step.
        const bool keep = !wanted || wanted(shader.name);
        int depth = 1;
        std::vector<ScriptWord> arguments;
        // A quoted brace is no brace to isBrace, so it neither opens nor closes a level.
        while (depth > 0 && words.next(word)) {
            if (word.isBrace('{')) {
                ++depth;
            } else if (word.isBrace('}')) {
                --depth;
            } else if (keep) {
                // A keyword's arguments stand on its line; a brace may end the line.
                arguments.clear();
                ScriptWord argument;
                while (words.nextOnLine(argument)) {
                    if (argument.isBrace('{') || argument.isBrace('}')) {
                        // A brace on a keyword's line still moves the depth; when a } brings it to
                        // 0, the outer loop ends. Any words after the brace are left for the outer
                        // loop, which reads them as keywords.
                        depth += argument.isBrace('{') ? 1 : -1;
                        break;
                    }
                    arguments.push_back(argument);
                }
                addFilesOf(word, arguments, shader);
            }
        }
        // Only the text running out can leave the depth above 0 here.
        if (depth > 0) {
            fault(shader.line, "the shader " + shader.name + " has no closing \"}\"");
            return script;
        }
        if (keep) {
            script.shaders.push_back(std::move(shader));
        }
    }
    // Checked only when every shader was read; the early returns above report their own fault
    // alone.
    if (words.unclosedQuoteLine() != 0) {
        fault(words.unclosedQuoteLine(), "a double quote is not closed");
    }
    return script;
}

}  // namespace plinthor
