#include "BoundedRegex.h"

#include "Interrupt.h"
#include "TextJobStopped.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <QCoreApplication>
#include <pcre2.h>

namespace {

// Recursion depth of the interpreter (when JIT is not there) and the JIT's
// stack: both far beyond what a pattern for one line needs.
constexpr uint32_t kDepthLimit = 100'000;
constexpr size_t kJitStackBytes = 1024 * 1024;

// How many steps go between two looks at the line's budget and the stops:
// a look costs a little, and even a slow pattern takes this many in well
// under a millisecond.
constexpr quint64 kLookEvery = 4096;

QString ErrorText(int code) {
    PCRE2_UCHAR16 buffer[256];
    const int length = pcre2_get_error_message(code, buffer, sizeof buffer / sizeof buffer[0]);
    return length > 0 ? QString::fromUtf16(reinterpret_cast<const char16_t*>(buffer), length)
                      : QString::number(code);
}

PCRE2_SPTR16 Units(QStringView text) {
    static const char16_t kEmpty[] = u"";
    return reinterpret_cast<PCRE2_SPTR16>(text.isNull() ? kEmpty : text.utf16());
}

} // namespace

struct BoundedRegex::Compiled {
    pcre2_code* code = nullptr;
    pcre2_match_context* context = nullptr;
    pcre2_jit_stack* jitStack = nullptr;
    pcre2_match_data* data = nullptr;
    int error = 0;
    PCRE2_SIZE errorOffset = 0;

    // The subject being matched: the steps its matches took so far (each
    // item the matcher tries is one), what it may take, what else may stop
    // it, and why it was stopped.
    enum class Ended { No, LineBudget, Stopped };
    quint64 steps = 0;
    quint64 lineBudget = 0;
    const std::function<bool()>* stop = nullptr;
    Ended ended = Ended::No;

    ~Compiled() {
        pcre2_match_data_free(data);
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // Whether what a match returned says the budget ran out.
    static bool OverBudget(int rc) {
        return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
               rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
    }

    // Called by the matcher before each item of the pattern; a negative
    // answer ends the match with that error.
    static int Step(pcre2_callout_block_16*, void* data) {
        Compiled& c = *static_cast<Compiled*>(data);
        if (++c.steps % kLookEvery != 0)
            return 0;
        if (c.steps > c.lineBudget)
            c.ended = Ended::LineBudget;
        else if (InterruptSignal() != 0 || (c.stop && *c.stop && (*c.stop)()))
            c.ended = Ended::Stopped;
        return c.ended == Ended::No ? 0 : PCRE2_ERROR_CALLOUT;
    }
};

BoundedRegex::BoundedRegex(const QString& pattern) : BoundedRegex(pattern, Options{}) {}

BoundedRegex::BoundedRegex(const QString& pattern, Options options)
    : m_pattern(pattern), m_options(options), m_compiled(std::make_unique<Compiled>()) {
    Compiled& c = *m_compiled;
    // Plain text takes no Unicode properties (\w, \d); case folds by
    // Unicode in either form.
    // A pattern steps through callouts before each of its items, so the
    // line's budget and the stops are heeded in the middle of a match;
    // plain text matches in time linear in the line and needs none.
    uint32_t flags = PCRE2_UTF | (options.literal ? PCRE2_LITERAL : PCRE2_UCP | PCRE2_AUTO_CALLOUT);
    if (options.caseless)
        flags |= PCRE2_CASELESS;
    c.code = pcre2_compile(Units(pattern), static_cast<PCRE2_SIZE>(pattern.size()), flags, &c.error,
                           &c.errorOffset, nullptr);
    if (!c.code)
        return;
    c.context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(c.context, kStepBudget);
    pcre2_set_depth_limit(c.context, kDepthLimit);
    pcre2_set_callout(c.context, &Compiled::Step, &c);
    if (pcre2_jit_compile(c.code, PCRE2_JIT_COMPLETE) == 0) {
        c.jitStack = pcre2_jit_stack_create(32 * 1024, kJitStackBytes, nullptr);
        pcre2_jit_stack_assign(c.context, nullptr, c.jitStack);
    }
    c.data = pcre2_match_data_create_from_pattern(c.code, nullptr);
}

BoundedRegex::~BoundedRegex() = default;
BoundedRegex::BoundedRegex(BoundedRegex&&) noexcept = default;
BoundedRegex& BoundedRegex::operator=(BoundedRegex&&) noexcept = default;

bool BoundedRegex::isValid() const {
    return m_compiled && m_compiled->code;
}

QString BoundedRegex::errorCause() const {
    return isValid() ? QString() : ErrorText(m_compiled->error);
}

qsizetype BoundedRegex::errorOffset() const {
    return isValid() ? 0 : qsizetype(m_compiled->errorOffset);
}

BoundedRegex::StopWhen::StopWhen(const BoundedRegex& regex, const std::function<bool()>& stop)
    : m_regex(regex), m_pPrevious(regex.m_compiled->stop) {
    regex.m_compiled->stop = &stop;
}

BoundedRegex::StopWhen::~StopWhen() {
    m_regex.m_compiled->stop = m_pPrevious;
}

void BoundedRegex::StartLine(QStringView subject) const {
    Compiled& c = *m_compiled;
    c.steps = 0;
    c.lineBudget = kLineStepBudget + kLineStepsPerCharacter * quint64(subject.size());
    c.ended = Compiled::Ended::No;
}

BoundedRegex::Match BoundedRegex::find(QStringView subject, qsizetype from, bool afterEmpty) const {
    return Find(subject, from, afterEmpty, false);
}

BoundedRegex::Match BoundedRegex::Matches::next() {
    const Match match = m_regex.Find(m_subject, m_from, m_afterEmpty, m_checked);
    m_checked = true;
    if (match.found()) {
        m_from = match.start + match.length;
        m_afterEmpty = match.length == 0;
    } else {
        m_from = m_subject.size() + 1;
    }
    return match;
}

BoundedRegex::Match BoundedRegex::Find(QStringView subject, qsizetype from, bool afterEmpty,
                                       bool checked) const {
    const Compiled& c = *m_compiled;
    const qsizetype size = subject.size();
    if (from < 0 || from > size)
        return {};
    if (!checked)
        StartLine(subject);
    auto match = [&](uint32_t options) -> Match {
        const int rc = pcre2_match(c.code, Units(subject), static_cast<PCRE2_SIZE>(size),
                                   static_cast<PCRE2_SIZE>(from),
                                   options | (checked ? PCRE2_NO_UTF_CHECK : 0), c.data, c.context);
        checked = true;
        if (rc == PCRE2_ERROR_NOMATCH)
            return {};
        if (rc < 0)
            Stop(rc);
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(c.data);
        return {qsizetype(ovector[0]), qsizetype(ovector[1] - ovector[0])};
    };
    if (afterEmpty) {
        // A longer match at the same place, else the search goes on one
        // character later (a surrogate pair is one character).
        if (const Match longer = match(PCRE2_NOTEMPTY_ATSTART | PCRE2_ANCHORED); longer.found())
            return longer;
        if (from == size)
            return {};
        from +=
            subject[from].isHighSurrogate() && from + 1 < size && subject[from + 1].isLowSurrogate()
                ? 2
                : 1;
    }
    return match(0);
}

bool BoundedRegex::captured(int group) const {
    if (group < 0 || uint32_t(group) >= pcre2_get_ovector_count(m_compiled->data))
        return false;
    return pcre2_get_ovector_pointer(m_compiled->data)[2 * group] != PCRE2_UNSET;
}

void BoundedRegex::Stop(int rc, const QString& replacement) const {
    if (rc == PCRE2_ERROR_CALLOUT && m_compiled->ended == Compiled::Ended::Stopped)
        throw TextJobStopped::Cancel();
    using Kind = TextJobStopped::Kind;
    TextJobStopped stopped;
    stopped.pattern = m_pattern;
    if (rc == PCRE2_ERROR_CALLOUT && m_compiled->ended == Compiled::Ended::LineBudget) {
        stopped.kind = Kind::LineBudget;
        stopped.count = m_compiled->lineBudget;
    } else if (Compiled::OverBudget(rc)) {
        stopped.kind = Kind::StepBudget;
        stopped.count = kStepBudget;
    } else if (!replacement.isNull()) {
        stopped.kind = Kind::BadReplacement;
        stopped.replacement = replacement;
        stopped.cause = ErrorText(rc);
    } else {
        stopped.kind = Kind::MatchFailed;
        stopped.cause = ErrorText(rc);
    }
    throw stopped;
}

namespace {

// pcre2_substitute into a string that grows to what the result needs; the
// number it returned, or the error.
int Substitute(const pcre2_code* code, QStringView subject, uint32_t options,
               pcre2_match_data* data, pcre2_match_context* context, const QString& replacement,
               QString& out) {
    PCRE2_SIZE room = static_cast<PCRE2_SIZE>(subject.size()) + replacement.size() + 64;
    for (;;) {
        out.resize(qsizetype(room));
        PCRE2_SIZE length = room;
        const int rc =
            pcre2_substitute(code, Units(subject), static_cast<PCRE2_SIZE>(subject.size()), 0,
                             options | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, data, context,
                             Units(replacement), static_cast<PCRE2_SIZE>(replacement.size()),
                             reinterpret_cast<PCRE2_UCHAR16*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY) {
            // `length` is now the room the whole result needs.
            room = length;
            continue;
        }
        out.resize(rc < 0 ? 0 : qsizetype(length));
        return rc;
    }
}

} // namespace

QString BoundedRegex::replacementOfLastMatch(QStringView subject,
                                             const QString& replacement) const {
    const Compiled& c = *m_compiled;
    QString out;
    const uint32_t options = PCRE2_SUBSTITUTE_MATCHED | PCRE2_SUBSTITUTE_REPLACEMENT_ONLY |
                             (m_options.literal ? PCRE2_SUBSTITUTE_LITERAL : 0);
    if (const int rc = Substitute(c.code, subject, options, c.data, c.context, replacement, out);
        rc < 0)
        Stop(rc, replacement);
    return out;
}

QString BoundedRegex::replaceAll(QStringView subject, const QString& replacement,
                                 qsizetype& count) const {
    const Compiled& c = *m_compiled;
    StartLine(subject);
    QString out;
    const uint32_t options =
        PCRE2_SUBSTITUTE_GLOBAL | (m_options.literal ? PCRE2_SUBSTITUTE_LITERAL : 0);
    const int rc = Substitute(c.code, subject, options, c.data, c.context, replacement, out);
    if (rc < 0)
        Stop(rc, replacement);
    count += rc;
    return out;
}
