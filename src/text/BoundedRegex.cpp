#include "BoundedRegex.h"

#include "TextJobStopped.h"

#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>

namespace {

// Recursion depth of the interpreter (when JIT is not there) and the JIT's
// stack: both far beyond what a pattern for one line needs.
constexpr uint32_t kDepthLimit = 100'000;
constexpr size_t kJitStackBytes = 1024 * 1024;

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

    ~Compiled() {
        pcre2_match_data_free(data);
        pcre2_jit_stack_free(jitStack);
        pcre2_match_context_free(context);
        pcre2_code_free(code);
    }

    // Raises TextJobStopped for what a match returned when it is neither a
    // match nor none.
    static bool OverBudget(int rc) {
        return rc == PCRE2_ERROR_MATCHLIMIT || rc == PCRE2_ERROR_DEPTHLIMIT ||
               rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_JIT_STACKLIMIT;
    }

    [[noreturn]] static void Stop(int rc, const QString& pattern) {
        if (OverBudget(rc))
            throw TextJobStopped{
                QStringLiteral("正则表达式 %1 回溯太多(一次匹配超过 %2 步)，已停止。"
                               "请改写它，例如不要用 (a+)+ 这样的嵌套重复")
                    .arg(pattern)
                    .arg(kStepBudget)};
        throw TextJobStopped{
            QStringLiteral("正则表达式 %1 无法匹配: %2").arg(pattern, ErrorText(rc))};
    }
};

BoundedRegex::BoundedRegex(const QString& pattern)
    : m_pattern(pattern), m_compiled(std::make_unique<Compiled>()) {
    Compiled& c = *m_compiled;
    c.code = pcre2_compile(Units(pattern), static_cast<PCRE2_SIZE>(pattern.size()),
                           PCRE2_UTF | PCRE2_UCP, &c.error, &c.errorOffset, nullptr);
    if (!c.code)
        return;
    c.context = pcre2_match_context_create(nullptr);
    pcre2_set_match_limit(c.context, kStepBudget);
    pcre2_set_depth_limit(c.context, kDepthLimit);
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

QString BoundedRegex::errorString() const {
    if (isValid())
        return QString();
    return QStringLiteral("正则表达式 %1 无效: %2 (位置 %3)")
        .arg(m_pattern, ErrorText(m_compiled->error))
        .arg(m_compiled->errorOffset);
}

BoundedRegex::Match BoundedRegex::find(QStringView subject) const {
    const Compiled& c = *m_compiled;
    const int rc = pcre2_match(c.code, Units(subject), static_cast<PCRE2_SIZE>(subject.size()), 0,
                               0, c.data, c.context);
    if (rc == PCRE2_ERROR_NOMATCH)
        return {};
    if (rc < 0)
        c.Stop(rc, m_pattern);
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(c.data);
    return {qsizetype(ovector[0]), qsizetype(ovector[1] - ovector[0])};
}

bool BoundedRegex::captured(int group) const {
    if (group < 0 || uint32_t(group) >= pcre2_get_ovector_count(m_compiled->data))
        return false;
    return pcre2_get_ovector_pointer(m_compiled->data)[2 * group] != PCRE2_UNSET;
}

QString BoundedRegex::replaceAll(QStringView subject, const QString& replacement,
                                 qsizetype& count) const {
    const Compiled& c = *m_compiled;
    QString out;
    PCRE2_SIZE room = static_cast<PCRE2_SIZE>(subject.size()) + 64;
    for (;;) {
        out.resize(qsizetype(room));
        PCRE2_SIZE length = room;
        const int rc = pcre2_substitute(
            c.code, Units(subject), static_cast<PCRE2_SIZE>(subject.size()), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH, c.data, c.context,
            Units(replacement), static_cast<PCRE2_SIZE>(replacement.size()),
            reinterpret_cast<PCRE2_UCHAR16*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY) {
            // `length` is now the room the whole result needs.
            room = length;
            continue;
        }
        if (rc < 0) {
            if (!Compiled::OverBudget(rc))
                throw TextJobStopped{QStringLiteral("正则表达式 %1 的替换文本 %2 无效: %3")
                                         .arg(m_pattern, replacement, ErrorText(rc))};
            c.Stop(rc, m_pattern);
        }
        count += rc;
        out.resize(qsizetype(length));
        return out;
    }
}
