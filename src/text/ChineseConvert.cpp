/*
 * Converts text and whole chapters between Chinese scripts through OpenCC. A table ties each
 * direction to its short name and OpenCC configuration; a Converter opens that configuration once
 * and holds it for its lifetime. ConvertChapters passes texts and titles through the converter,
 * collects those that differ and checks sizes before returning. The chapters passed in stay
 * unchanged, so a stop or refusal leaves nothing half converted.
 */
#include "ChineseConvert.h"

#include "ChangeLimit.h"
#include "TextJobStopped.h"

#include <opencc.h>

#include <array>

namespace chineseconvert {

namespace {

struct Known {
    Direction direction;
    const char* name;
    const char* config;
};

// Taiwan's conversion takes its phrases (tw2sp); Hong Kong's has only
// character forms.
constexpr std::array<Known, 4> kKnown{{
    {Direction::SimplifiedToTraditional, "s2t", "s2t.json"},
    {Direction::TraditionalToSimplified, "t2s", "t2s.json"},
    {Direction::TaiwanToSimplified, "tw2s", "tw2sp.json"},
    {Direction::HongKongToSimplified, "hk2s", "hk2s.json"},
}};

// Text is converted this many characters at a time, cut at a line break, so
// that a stop is seen and no block's UTF-8 copy is large.
constexpr qsizetype kBlock = 64 * 1024;

} // namespace

// Case is ignored: "S2T" finds the same row as "s2t".
std::optional<Direction> FromName(QStringView name) {
    for (const Known& known : kKnown) {
        if (name.compare(QLatin1String(known.name), Qt::CaseInsensitive) == 0)
            return known.direction;
    }
    return std::nullopt;
}

QString Name(Direction direction) {
    for (const Known& known : kKnown) {
        if (known.direction == direction)
            return QString::fromLatin1(known.name);
    }
    return QString();
}

// Owns one OpenCC handle. OpenCC reports a failed open as -1, not null, so that value marks
// "nothing to close".
struct Converter::Handle {
    opencc_t opencc = reinterpret_cast<opencc_t>(-1);
    ~Handle() {
        if (opencc != reinterpret_cast<opencc_t>(-1))
            opencc_close(opencc);
    }
};

// Direction::None has no row in the table, so it leaves m_handle null and convert() then returns
// its input as it is.
Converter::Converter(Direction direction) {
    for (const Known& known : kKnown) {
        if (known.direction != direction)
            continue;
        auto handle = std::make_unique<Handle>();
        handle->opencc = opencc_open(known.config);
        if (handle->opencc == reinterpret_cast<opencc_t>(-1)) {
            m_failure.kind = TextJobStopped::Kind::ConverterMissing;
            m_failure.pattern = QLatin1String(known.name);
            m_failure.cause = QString::fromUtf8(opencc_error());
            return;
        }
        // Set only after a successful open, so a non-null m_handle is what isValid() and convert()
        // can rely on.
        m_handle = std::move(handle);
        return;
    }
}

// Defined here because unique_ptr needs the complete Handle to delete it.
Converter::~Converter() = default;

bool Converter::isValid() const {
    return m_handle != nullptr;
}

QString Converter::convert(QStringView text, const std::function<bool()>& stop) const {
    if (!m_handle)
        return text.toString();
    QString out;
    out.reserve(text.size());
    for (qsizetype start = 0; start < text.size();) {
        if (stop && stop())
            throw TextJobStopped::Cancel();
        qsizetype end = qMin(text.size(), start + kBlock);
        if (end < text.size()) {
            // With a line break at 65000 in a text of 70000, the first block ends at 65001 and the
            // second starts there. A line longer than a block is cut inside, but not between the
            // halves of a surrogate pair, which would spoil the UTF-8.
            const qsizetype lineEnd = text.lastIndexOf(QLatin1Char('\n'), end - 1);
            if (lineEnd >= start)
                end = lineEnd + 1;
            else if (text[end - 1].isHighSurrogate())
                --end;
        }
        const QByteArray block = text.mid(start, end - start).toUtf8();
        char* converted = opencc_convert_utf8(m_handle->opencc, block.constData(),
                                              static_cast<size_t>(block.size()));
        if (!converted) {
            // OpenCC refused the block: it stays as it was rather than be lost.
            out += text.mid(start, end - start);
        } else {
            out += QString::fromUtf8(converted);
            // OpenCC allocated the result, so OpenCC's own function must free it.
            opencc_convert_utf8_free(converted);
        }
        start = end;
    }
    return out;
}

ConvertedChapters ConvertChapters(const Converter& converter, const std::vector<Chapter>& chapters,
                                  int first, int count,
                                  const std::function<bool(qint64 done, qint64 total)>& progress) {
    ConvertedChapters converted;
    // Captured by reference below, so progress sees the current count; its last call still has
    // done below count.
    int done = 0;
    // Asked between blocks of a long chapter too.
    const auto stop = [&] { return progress && !progress(done, count); };
    for (; done < count; ++done) {
        const int index = first + done;
        const Chapter& chapter = chapters.at(size_t(index));
        QString text = converter.convert(chapter.text, stop);
        if (text != chapter.text)
            converted.texts.emplace_back(index, std::move(text));
        // Titles are converted without a stop check.
        QString title = converter.convert(chapter.title);
        if (title != chapter.title)
            converted.titles.emplace_back(index, std::move(title));
    }
    // Some characters take more bytes converted (㓆 is 𠗣 in traditional).
    if (const auto overrun = changelimit::Check(chapters, converted.texts, converted.titles)) {
        throw changelimit::Refusal(*overrun, chapters, true);
    }
    return converted;
}

} // namespace chineseconvert
