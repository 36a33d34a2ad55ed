/*
 * Turns a model definition's text into the names it makes the game load, in text order, with a
 * fault for each part it could not read. DefinitionReader takes words from ScriptWords and gathers
 * them into statements that end at a line's start or at a brace. It keeps a stack of open blocks,
 * and the outermost block's name decides what a statement means. read() drives this and take()
 * interprets each statement. $define values are kept across the text and put into later words by
 * expanded(), and a setup path changes path_, under which nameUnderPath puts every later relative
 * name.
 */
#include "gamedata/modeldefinition.h"

#include <map>
#include <optional>

#include "gamedata/gamepaths.h"

namespace plinthor {

// Both texts have their backslashes turned to slashes. Then the parts of the path and of the name
// go into one list, where each ".." removes the part before it: path "models/creatures/drone" with
// name "../common/eyes.tga" gives "models/creatures/common/eyes.tga". A name with a folder of its
// own, or any name under an empty path, comes back only slashed, "./" and all.
std::string nameUnderPath(std::string_view path, std::string_view name) {
    std::string slashed(name);
    for (char& c : slashed) {
        if (c == '\\') {
            c = '/';
        }
    }
    const bool relative = slashed.find('/') == std::string::npos ||
                          slashed.compare(0, 2, "./") == 0 || slashed.compare(0, 3, "../") == 0;
    if (!relative || path.empty()) {
        return slashed;
    }
    std::string joined(path);
    for (char& c : joined) {
        if (c == '\\') {
            c = '/';
        }
    }
    std::vector<std::string> parts;
    const auto addParts = [&](const std::string& text) {
        std::size_t start = 0;
        // Runs up to size inclusive so the part after the last slash is taken. Empty parts from
        // doubled or trailing slashes are dropped, as is ".". A ".." with nothing left to remove
        // is kept, which is how the result can start with "..".
        while (start <= text.size()) {
            std::size_t end = text.find('/', start);
            if (end == std::string::npos) {
                end = text.size();
            }
            const std::string part = text.substr(start, end - start);
            if (part == ".." && !parts.empty() && parts.back() != "..") {
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
    };
    addParts(joined);
    addParts(slashed);
    std::string result;
    for (const std::string& part : parts) {
        result += (result.empty() ? "" : "/") + part;
    }
    return result;
}

namespace {

class DefinitionReader {
  public:
    DefinitionReader(std::string_view text, std::string_view startPath)
        : words_(text), path_(startPath) {}

    // A statement ends at the first word of a new line, at a brace, or at the end of the text, and
    // each goes to take() while the blocks enclosing it are still on the stack, so it knows its
    // section.
    ModelDefinition read() {
        ScriptWord word;
        std::vector<ScriptWord> statement;
        int statementLine = 0;
        // The first word of the statement before a brace that opens a block on a line of its own.
        std::string lastFirstWord;
        const auto finish = [&] {
            if (!statement.empty()) {
                lastFirstWord = lowerCaseAscii(statement.front().text);
                take(statement, statementLine);
                statement.clear();
            }
        };
        while (words_.next(word)) {
            if (word.startsLine) {
                finish();
            }
            // For "setup" followed by "{" on the next line, the new line has already finished
            // "setup", so the block is named from lastFirstWord.
            if (word.isBrace('{')) {
                const std::string name =
                    statement.empty() ? lastFirstWord : lowerCaseAscii(statement.front().text);
                finish();
                blocks_.push_back({name, word.line});
                // A brace right after another brace has no statement of its own and so opens a
                // block with an empty name.
                lastFirstWord.clear();
            } else if (word.isBrace('}')) {
                finish();
                // A stray "}" is reported and otherwise ignored, so the stack never underflows.
                if (blocks_.empty()) {
                    fault(word.line, "a \"}\" closes no block");
                } else {
                    blocks_.pop_back();
                }
                lastFirstWord.clear();
            } else {
                if (statement.empty()) {
                    statementLine = word.line;
                }
                statement.push_back(word);
            }
        }
        finish();
        // Each block still open at the end gets a fault at the line of its "{".
        for (const Block& block : blocks_) {
            fault(block.line, "the \"{\" of this line is never closed");
        }
        if (words_.unclosedQuoteLine() != 0) {
            fault(words_.unclosedQuoteLine(), "a double quote is not closed");
        }
        return std::move(definition_);
    }

  private:
    struct Block {
        std::string name;  // the first word before its brace, in lower case: "setup", ...
        int line = 0;
    };

    void fault(int line, std::string what) {
        definition_.faults.push_back({line, std::move(what)});
    }

    void add(ModelName::Kind kind, std::string name, std::string_view keyword, int line) {
        ModelName entry;
        entry.kind = kind;
        entry.name = std::move(name);
        entry.keyword = std::string(keyword);
        entry.line = line;
        // Only an Include keeps the path in effect, for its own text to start from.
        if (kind == ModelName::Kind::Include) {
            entry.path = path_;
        }
        definition_.names.push_back(std::move(entry));
    }

    // The word with every $name$ replaced by what $define gave it; nothing, with a fault, when a
    // name was never defined.
    std::optional<std::string> expanded(const ScriptWord& word) {
        std::string text(word.text);
        std::size_t from = 0;
        // A "$" without a partner ends the search, and the text is kept as it is. The search
        // resumes after the inserted value, so a value holding "$" is never expanded again. With
        // sounds defined as sound/creatures/drone, "$sounds$/hum.wav" becomes
        // "sound/creatures/drone/hum.wav".
        while (true) {
            const std::size_t open = text.find('$', from);
            if (open == std::string::npos) {
                return text;
            }
            const std::size_t close = text.find('$', open + 1);
            if (close == std::string::npos) {
                return text;
            }
            // Names are matched in lower case, as $define stores them; the fault quotes the name
            // as written.
            const std::string name = lowerCaseAscii(text.substr(open + 1, close - open - 1));
            const auto defined = defines_.find(name);
            if (defined == defines_.end()) {
                fault(word.line, "$" + text.substr(open + 1, close - open - 1) +
                                     "$ is used but never defined");
                return std::nullopt;
            }
            text.replace(open, close - open + 1, defined->second);
            from = open + defined->second.size();
        }
    }

    void take(const std::vector<ScriptWord>& statement, int line) {
        const std::string keyword = lowerCaseAscii(statement.front().text);
        // A $define with fewer than two words after it is dropped without a fault. Its value is
        // kept as written, without expansion, and a later $define of the same name replaces it.
        if (keyword == "$define") {
            if (statement.size() >= 3) {
                defines_[lowerCaseAscii(statement[1].text)] = std::string(statement[2].text);
            }
            return;
        }
        std::vector<std::string> arguments;
        for (std::size_t i = 1; i < statement.size(); ++i) {
            std::optional<std::string> argument = expanded(statement[i]);
            // One undefined name drops the whole statement, leaving the single fault that
            // expanded() recorded.
            if (!argument) {
                return;
            }
            arguments.push_back(std::move(*argument));
        }
        // What names a file, as the text writes it: "" for a keyword in empty quotes.
        const std::string_view written =
            statement.front().text.empty() ? std::string_view("\"\"") : statement.front().text;
        if (keyword == "$include") {
            if (arguments.empty() || arguments[0].empty()) {
                fault(line, "$include names no file");
            } else {
                add(ModelName::Kind::Include, nameUnderPath(path_, arguments[0]), written, line);
            }
            return;
        }
        // The section is the outermost block's name, and a statement counts as in it only one
        // block deep. Statements in nested blocks, such as those in init's client, go to the
        // generic scan at the end.
        const std::string section = blocks_.empty() ? std::string() : blocks_.front().name;
        const bool inSection = blocks_.size() == 1;
        if (inSection && section == "setup" && keyword == "path") {
            if (!arguments.empty()) {
                // The new path replaces the old one rather than joining it, and trailing slashes
                // are cut so nameUnderPath sees no empty part.
                path_ = arguments[0];
                while (!path_.empty() && (path_.back() == '/' || path_.back() == '\\')) {
                    path_.pop_back();
                }
            }
            return;
        }
        if (inSection && section == "setup" && keyword == "surface") {
            // surface NAME shader SHADER, among the surface's other settings.
            for (std::size_t i = 1; i + 1 < arguments.size(); ++i) {
                if (lowerCaseAscii(arguments[i]) == "shader") {
                    const std::string& shader = arguments[i + 1];
                    if (shader.empty()) {
                        fault(line, "the surface " + arguments.front() + " names no shader");
                        return;
                    }
                    add(ModelName::Kind::Shader,
                        extensionOf(shader).empty() ? shader : nameUnderPath(path_, shader),
                        written, line);
                    return;
                }
            }
            // A trailing "shader" with nothing after it is a fault; a surface line without that
            // word is ignored.
            if (!arguments.empty() && lowerCaseAscii(arguments.back()) == "shader") {
                fault(line, "the surface " + arguments.front() + " names no shader");
            }
            return;
        }
        // A mesh or an animation named without an extension names no file the game loads.
        const bool mesh =
            inSection && section == "setup" && (keyword == "skelmodel" || keyword == "model");
        const bool animation = inSection && section == "animations";
        if ((mesh || animation) && !arguments.empty() && extensionOf(arguments[0]).empty()) {
            fault(line, std::string(mesh ? "the mesh" : "the animation ") +
                            (mesh ? "" : std::string(written)) + " \"" + arguments[0] +
                            "\" has no extension, so it names no file the game loads");
            return;
        }
        std::size_t first = 0;
        // In animations the statement's first word is the animation's name, so arguments[0] is its
        // file and is taken whatever namesLoadableFile would say. Later arguments are scanned like
        // any other.
        if (animation && !arguments.empty()) {
            // NAME FILE [settings]: the file of the animation called NAME.
            add(ModelName::Kind::File, nameUnderPath(path_, arguments[0]), written, line);
            first = 1;
        }
        // Every argument that namesLoadableFile accepts is taken as a file under the path.
        for (std::size_t i = first; i < arguments.size(); ++i) {
            if (namesLoadableFile(arguments[i])) {
                add(ModelName::Kind::File, nameUnderPath(path_, arguments[i]), written, line);
            }
        }
    }

    ScriptWords words_;
    std::string path_;
    std::vector<Block> blocks_;
    std::map<std::string, std::string> defines_;
    ModelDefinition definition_;
};

}  // namespace

ModelDefinition readModelDefinition(std::string_view text, std::string_view startPath) {
    return DefinitionReader(text, startPath).read();
}

}  // namespace plinthor
