#include "ui/kit/translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QStringList>
#include <QTranslator>

#include <map>
#include <string_view>
#include <vector>

#include "mapfile/usertext.h"

namespace plinthor {

namespace {

// The context of every text the core marks with PLINTHOR_TEXT.
constexpr const char* kCoreContext = "plinthor";
// A filled-in part is translated in turn (a reason inside a message), but only this deep.
constexpr int kDeepestPart = 3;

bool translating = false;
std::vector<QTranslator*> installed;

// What fillIn makes of a template, as a pattern: each marker a group, in the template's order.
struct TemplatePattern {
    QRegularExpression pattern;
    std::vector<int> markers;  // the number of each group's marker
    qsizetype literalLength = 0;
};

TemplatePattern patternOf(std::string_view templateText) {
    const QString text = QString::fromUtf8(templateText.data(), qsizetype(templateText.size()));
    TemplatePattern result;
    QString pattern;
    QString literal;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'%' && i + 1 < text.size() && text[i + 1] >= u'1' && text[i + 1] <= u'9') {
            pattern += QRegularExpression::escape(literal) + QStringLiteral("(.*?)");
            result.literalLength += literal.size();
            literal.clear();
            result.markers.push_back(text[i + 1].unicode() - u'0');
            ++i;
        } else {
            literal += text[i];
        }
    }
    pattern += QRegularExpression::escape(literal);
    result.literalLength += literal.size();
    result.pattern = QRegularExpression(QRegularExpression::anchoredPattern(pattern),
                                        QRegularExpression::DotMatchesEverythingOption);
    return result;
}

// Templates are string literals: their address names them for the life of the program.
const TemplatePattern& cachedPattern(std::string_view templateText) {
    static std::map<const char*, TemplatePattern> patterns;
    auto found = patterns.find(templateText.data());
    if (found == patterns.end()) {
        found = patterns.emplace(templateText.data(), patternOf(templateText)).first;
    }
    return found->second;
}

QString translatedText(const std::string& english, int depth);

// The translated template with each marker replaced by its translated part.
QString fillInTranslated(std::string_view templateText, const TemplatePattern& pattern,
                         const QRegularExpressionMatch& match, int depth) {
    const QString translated = QCoreApplication::translate(kCoreContext, templateText.data());
    QString filled;
    for (qsizetype i = 0; i < translated.size(); ++i) {
        if (translated[i] == u'%' && i + 1 < translated.size() && translated[i + 1] >= u'1' &&
            translated[i + 1] <= u'9') {
            const int marker = translated[i + 1].unicode() - u'0';
            for (std::size_t group = 0; group < pattern.markers.size(); ++group) {
                if (pattern.markers[group] == marker) {
                    const QString part = match.captured(int(group) + 1);
                    filled += translatedText(part.toStdString(), depth + 1);
                    break;
                }
            }
            ++i;
        } else {
            filled += translated[i];
        }
    }
    return filled;
}

QString translatedText(const std::string& english, int depth) {
    const QString source = QString::fromStdString(english);
    if (!translating || english.empty()) {
        return source;
    }
    const QString exact = QCoreApplication::translate(kCoreContext, english.c_str());
    if (exact != source || depth >= kDeepestPart) {
        return exact;
    }
    // The most specific template that makes this text: the one with the most text of its own.
    const TemplatePattern* best = nullptr;
    std::string_view bestTemplate;
    QRegularExpressionMatch bestMatch;
    for (const std::string_view templateText : UserTextTemplates::known()) {
        const TemplatePattern& pattern = cachedPattern(templateText);
        // A template of markers alone would take any text apart.
        if (pattern.markers.empty() || pattern.literalLength == 0 ||
            (best != nullptr && best->literalLength >= pattern.literalLength)) {
            continue;
        }
        QRegularExpressionMatch match = pattern.pattern.match(source);
        if (match.hasMatch()) {
            best = &pattern;
            bestTemplate = templateText;
            bestMatch = match;
        }
    }
    if (best != nullptr) {
        return fillInTranslated(bestTemplate, *best, bestMatch, depth);
    }
    // A message the core put together line by line (the lines of a file left out) is
    // translated line by line.
    if (source.contains(QStringLiteral("\r\n"))) {
        QStringList lines = source.split(QStringLiteral("\r\n"));
        for (QString& line : lines) {
            line = translatedText(line.toStdString(), depth);
        }
        return lines.join(QStringLiteral("\r\n"));
    }
    return source;
}

}  // namespace

bool installTranslations(const QLocale& locale) {
    removeTranslations();
    auto* own = new QTranslator(QCoreApplication::instance());
    if (!own->load(locale, QStringLiteral("plinthor"), QStringLiteral("_"),
                   QStringLiteral(":/i18n"))) {
        delete own;
        return false;
    }
    QCoreApplication::installTranslator(own);
    installed.push_back(own);
    // Qt's own texts (the buttons of message boxes and file dialogs), where the system has them.
    auto* qtOwn = new QTranslator(QCoreApplication::instance());
    if (qtOwn->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qtOwn);
        installed.push_back(qtOwn);
    } else {
        delete qtOwn;
    }
    translating = true;
    return true;
}

void removeTranslations() {
    for (QTranslator* translator : installed) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    installed.clear();
    translating = false;
}

QString userText(const std::string& english) {
    return translatedText(english, 0);
}

}  // namespace plinthor
