/*
 * Answers which characters a phone charset has and gathers those a package must carry. Collect
 * joins surrogate pairs into codes, drops control characters and, unless the font is embedded,
 * asks Has to leave out what the phone can draw. Codes are added to the caller's set, so several
 * texts can be gathered in turn.
 */
#include "PhoneCharset.h"

#include <unicode/ucnv.h>
#include <unicode/uset.h>

namespace {
// GB2312's characters, built once; read-only afterwards, so any thread may ask.
const USet* Gb2312() {
    static const USet* const set = [] {
        UErrorCode status = U_ZERO_ERROR;
        USet* s = uset_openEmpty();
        UConverter* converter = ucnv_open("GB2312", &status);
        // If ICU cannot open the converter the set stays empty, and Has then reports everything
        // beyond ASCII as lacking.
        if (U_SUCCESS(status))
            ucnv_getUnicodeSet(converter, s, UCNV_ROUNDTRIP_SET, &status);
        if (converter)
            ucnv_close(converter);
        // Freezing makes the set immutable, which is what allows lookups from several threads.
        uset_freeze(s);
        return s;
    }();
    return set;
}

bool Drawn(char32_t code) {
    return code >= 0x20 && code != 0x7F;
}
} // namespace

bool phonecharset::Has(PhoneCharset charset, char32_t code) {
    if (charset == PhoneCharset::Complete || code < 0x80)
        return true;
    return uset_contains(Gb2312(), UChar32(code));
}

void phonecharset::Collect(QStringView text, BookFont font, PhoneCharset charset,
                           std::set<char32_t>& codes) {
    if (font == BookFont::Phone)
        return;
    for (qsizetype i = 0; i < text.size(); ++i) {
        char32_t code = text[i].unicode();
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            code = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (text[i].isSurrogate())
            continue; // a lone half draws nothing of its own
        if (Drawn(code) && (font == BookFont::Embedded || !Has(charset, code)))
            codes.insert(code);
    }
}
