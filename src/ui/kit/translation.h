#pragma once

#include <QString>

#include <string>

class QLocale;

namespace plinthor {

// Installs the program's translation for the locale, with Qt's own where the system has it, when
// the program speaks that locale's language; true when it does. English, C and POSIX install
// nothing: the source texts are the English ones.
bool installTranslations(const QLocale& locale);
// Takes the installed translations away again: the program speaks its English source texts.
void removeTranslations();

// A text of the headless core in the language of the installed translation: a text marked with
// PLINTHOR_TEXT, or a template filled in by fillIn, whose parts are translated in turn. Any other
// text (a map name, a path, a value of the file) is shown as it is.
QString userText(const std::string& english);

}  // namespace plinthor
