#pragma once

#include <QString>

#include <optional>

// The language of the reader's own words in a book's packages (its menus,
// prompts and key help); the book's texts are the book's.
enum class ReaderLanguage {
    Chinese, // the reader's own words; the package carries none
    English,
};

namespace readerlanguage {

// The key the book file and --reader-language use: "zh" or "en".
inline QString Key(ReaderLanguage language) {
    return language == ReaderLanguage::English ? QStringLiteral("en") : QStringLiteral("zh");
}

// The language of a key; none for a key this version does not know.
inline std::optional<ReaderLanguage> FromKey(const QString& key) {
    if (key == QLatin1String("zh"))
        return ReaderLanguage::Chinese;
    if (key == QLatin1String("en"))
        return ReaderLanguage::English;
    return std::nullopt;
}

} // namespace readerlanguage
