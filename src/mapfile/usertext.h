#pragma once

// Texts the user reads are held in English by the headless core and translated only where a
// window shows them, so the script driver and the map file never depend on the language.
//
// PLINTHOR_TEXT("plinthor", "text") marks such a text for lupdate, which is told of it as an alias
// of QT_TRANSLATE_NOOP; the context is always "plinthor", the one the view translates them in. A
// text built from parts is a template with %1, %2, ... filled in by fillIn, which also remembers
// the template: the view recognises the filled-in text by it and fills in the translated
// template instead, so a translation can put the parts in its own order. Plain C++; header only,
// so every library of the program shares one list of templates.

#include <initializer_list>
#include <mutex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#define PLINTHOR_TEXT(context, text) text

namespace plinthor {

// The templates filled in so far; mapshot notes are filled in off the interface thread too.
class UserTextTemplates {
  public:
    static void remember(const char* text) {
        const std::lock_guard<std::mutex> lock(mutex());
        all().insert(text);
    }
    static std::vector<std::string_view> known() {
        const std::lock_guard<std::mutex> lock(mutex());
        return {all().begin(), all().end()};
    }

  private:
    static std::mutex& mutex() {
        static std::mutex m;
        return m;
    }
    static std::set<std::string_view>& all() {
        static std::set<std::string_view> templates;
        return templates;
    }
};

// The template with %1 ... %9 replaced by the arguments in turn; a marker without an argument,
// or any other %, stays as written.
inline std::string fillIn(const char* templateText, std::initializer_list<std::string> args) {
    UserTextTemplates::remember(templateText);
    const std::string_view text(templateText);
    const std::vector<std::string> parts(args);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < parts.size()) {
                filled += parts[index];
                ++i;
                continue;
            }
        }
        filled += text[i];
    }
    return filled;
}

}  // namespace plinthor
