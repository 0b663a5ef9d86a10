#pragma once

#include "Chapter.h"
#include "TextJobStopped.h"

#include <QString>
#include <QStringView>

#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Simplified ↔ traditional Chinese by OpenCC, which converts by phrase
// (国家 → 國家, not 國傢 as a character table would).
namespace chineseconvert {

enum class Direction {
    None,
    SimplifiedToTraditional, // s2t
    TraditionalToSimplified, // t2s
    TaiwanToSimplified,      // tw2s: Taiwan's phrases too (軟體 → 软件)
    HongKongToSimplified,    // hk2s: Hong Kong's character forms
};

// The direction a name gives ("s2t", "t2s", "tw2s", "hk2s"), or none.
std::optional<Direction> FromName(QStringView name);
QString Name(Direction direction);

class Converter {
public:
    explicit Converter(Direction direction);
    ~Converter();
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    // Whether OpenCC and its data could be loaded; failure() says why not
    // (the conversion's name and OpenCC's words).
    bool isValid() const;
    TextJobStopped failure() const { return m_failure; }

    // The converted text. `stop` is asked between blocks; true raises
    // TextJobStopped (cancelled).
    QString convert(QStringView text, const std::function<bool()>& stop = {}) const;

private:
    struct Handle;
    std::unique_ptr<Handle> m_handle;
    TextJobStopped m_failure;
};

// What a conversion of chapters changes: (index, new text) and (index, new
// title) of the chapters whose text or title differs, in order.
struct ConvertedChapters {
    std::vector<std::pair<int, QString>> texts;
    std::vector<std::pair<int, QString>> titles;
};

// Chapters [first, first + count) converted, texts and titles. `progress` is
// told the chapters done of all and asked whether to go on; false raises
// TextJobStopped (cancelled).
// A conversion that would make a chapter or the book larger than a book
// file keeps raises TextJobStopped naming it, with the numbers.
ConvertedChapters ConvertChapters(const Converter& converter, const std::vector<Chapter>& chapters,
                                  int first, int count,
                                  const std::function<bool(qint64 done, qint64 total)>& progress);

} // namespace chineseconvert
