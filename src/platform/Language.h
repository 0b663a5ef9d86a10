#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The language the programs speak to the user: Chinese, the
// default, or English. Texts are written in Chinese in the code and looked
// up in the English translation when English is chosen.
namespace language {

enum class Language { Chinese, English };

// "zh_CN" or "en" (also "zh", "en_US", … by their first part); none for
// anything else.
std::optional<Language> FromName(const QString& name);
QString Name(Language language);

// English when the environment explicitly asks for it: the first of
// LANGUAGE, LC_ALL and LC_MESSAGES that is set starts with "en". A C or
// POSIX locale, or any other, gets Chinese.
Language FromEnvironment();

// Takes "--language NAME" or "--language=NAME" out of arguments (the
// program's name not included), leaving the rest in order. The chosen
// language when given; error (one line, in the language spoken so far)
// when the option's value is missing or unknown.
std::optional<Language> TakeOption(QStringList& arguments, QString* error);

// Makes QCoreApplication::translate answer in language from now on, Qt's
// own texts (dialog buttons) included; replaces an earlier choice. Needs a
// QCoreApplication.
void Install(Language language);

// What Install chose last; Chinese before any.
Language Current();

} // namespace language
