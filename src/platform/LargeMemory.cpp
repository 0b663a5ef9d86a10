#include "LargeMemory.h"

#include <cstdint>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace largememory {

namespace {

// Below this a text is too short for large pages to matter.
constexpr qsizetype kLeastBytes = 4 << 20;

} // namespace

void Reserve(QString& text, qsizetype units) {
    text.reserve(units);
#if defined(__linux__) && defined(MADV_HUGEPAGE)
    const qsizetype bytes = text.capacity() * qsizetype(sizeof(QChar));
    if (bytes < kLeastBytes)
        return;
    // Whole large pages inside the buffer only: madvise works on pages, and
    // the memory around the buffer is not ours to advise on.
    constexpr std::uintptr_t kLargePage = 2 << 20;
    const auto start = reinterpret_cast<std::uintptr_t>(text.data());
    const std::uintptr_t first = (start + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = (start + std::uintptr_t(bytes)) & ~(kLargePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_HUGEPAGE);
#endif
}

} // namespace largememory
