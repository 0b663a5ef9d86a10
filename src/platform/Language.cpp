/*
 * Chooses the language of the program's texts and installs the matching translators. TakeOption
 * and FromEnvironment only work out a choice; Install makes it take effect and records it for
 * Current. Two slots, one for the program's texts and one for Qt's, own the installed translators,
 * and an empty slot means the untranslated source text shows.
 */
#include "Language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include <memory>

namespace language {

namespace {

Language g_current = Language::Chinese;

std::unique_ptr<QTranslator>& OwnTexts() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

std::unique_ptr<QTranslator>& QtTexts() {
    static std::unique_ptr<QTranslator> translator;
    return translator;
}

// The old translator is taken out of the application before it is freed. When loading fails the
// slot ends up empty, with the old one gone too.
void Replace(std::unique_ptr<QTranslator>& slot, const QString& name, const QString& folder) {
    if (slot)
        QCoreApplication::removeTranslator(slot.get());
    slot = std::make_unique<QTranslator>();
    if (slot->load(name, folder))
        QCoreApplication::installTranslator(slot.get());
    else
        slot.reset();
}

} // namespace

std::optional<Language> FromName(const QString& name) {
    // Cuts at the first underscore, then at the first hyphen: "en_US" and "en-GB" both leave "en".
    const QString first = name.section(QLatin1Char('_'), 0, 0).section(QLatin1Char('-'), 0, 0);
    if (first.compare(QLatin1String("en"), Qt::CaseInsensitive) == 0)
        return Language::English;
    if (first.compare(QLatin1String("zh"), Qt::CaseInsensitive) == 0)
        return Language::Chinese;
    return std::nullopt;
}

QString Name(Language language) {
    return language == Language::English ? QStringLiteral("en") : QStringLiteral("zh_CN");
}

Language FromEnvironment() {
    for (const char* variable : {"LANGUAGE", "LC_ALL", "LC_MESSAGES"}) {
        const QString value = qEnvironmentVariable(variable);
        // The first variable that is not empty decides alone: LANGUAGE=de with LC_ALL=en_US gives
        // Chinese.
        if (!value.isEmpty())
            return value.startsWith(QLatin1String("en")) ? Language::English : Language::Chinese;
    }
    return Language::Chinese;
}

// No result means either that the option was absent or that it was wrong; only in the second case
// is *error written. Options taken out before the wrong one stay out.
std::optional<Language> TakeOption(QStringList& arguments, QString* error) {
    std::optional<Language> chosen;
    const QString option = QStringLiteral("--language");
    for (int i = 0; i < arguments.size();) {
        const QString argument = arguments.at(i);
        // Whatever follows "--" is left alone, even if it looks like the option.
        if (argument == QLatin1String("--"))
            break;
        QString value;
        int taken = 1;
        if (argument == option) {
            if (i + 1 >= arguments.size()) {
                *error =
                    QCoreApplication::translate("Language", "--language 后面缺少语言(zh_CN 或 en)");
                return std::nullopt;
            }
            value = arguments.at(i + 1);
            taken = 2;
        } else if (argument.startsWith(option + QLatin1Char('='))) {
            value = argument.mid(option.size() + 1);
        } else {
            ++i;
            continue;
        }
        // With the option given several times, the last one wins. An empty value, as in
        // "--language=", is an unknown language.
        chosen = FromName(value);
        if (!chosen) {
            *error = QCoreApplication::translate("Language", "未知的语言: %1(可用 zh_CN 或 en)")
                         .arg(value);
            return std::nullopt;
        }
        // i stays put because the next argument slides into its place: removing two at 0 from
        // "--language en a" leaves "a" at 0.
        arguments.remove(i, taken);
    }
    return chosen;
}

void Install(Language language) {
    g_current = language;
    Replace(OwnTexts(), QStringLiteral("vellix_") + Name(language), QStringLiteral(":/i18n"));
    // Qt's own buttons ("OK", "Cancel") speak English untranslated.
    if (language == Language::Chinese)
        Replace(QtTexts(), QStringLiteral("qtbase_zh_CN"),
                QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    else if (QtTexts()) {
        // Going back to English means dropping the Chinese Qt texts of an earlier Install.
        QCoreApplication::removeTranslator(QtTexts().get());
        QtTexts().reset();
    }
}

Language Current() {
    return g_current;
}

} // namespace language
