#include "module/norvikmarket/model/market_key_index.h"

#include <QHash>
#include <QHashFunctions>
#include <algorithm>
#include <bit>

#if (defined(__x86_64__) || defined(__i386__)) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define STRAVON_MARKET_CLEARS_UPPER_VECTORS 1
#endif

namespace norvikmarket {

namespace {

#ifdef STRAVON_MARKET_CLEARS_UPPER_VECTORS
__attribute__((target("avx"))) void mkiClearUpperVectors()
{
    _mm256_zeroupper();
}
#endif

// Qt's seeded string hash (its AES form) returns with the upper halves of the vector registers
// still in use. Until they are cleared, every SSE instruction after it (the allocations, copies
// and comparisons of the lookup) waits on them: a lookup took three to four times as long, and
// its misses in memory no longer overlapped. Clearing them is one instruction where AVX exists.
void mkiAfterQtHash()
{
#ifdef STRAVON_MARKET_CLEARS_UPPER_VECTORS
    static const bool hasAvx = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx") != 0;
    }();
    if (hasAvx)
        mkiClearUpperVectors();
#endif
}

} // namespace

quint32 MarketKeyIndex::hashOf(QStringView key)
{
    // The process seed keeps a reply from lining its keys up on one probe run.
    const size_t hash = qHash(key, size_t(QHashSeed::globalSeed()));
    mkiAfterQtHash();
    if constexpr (sizeof(size_t) > sizeof(quint32))
        return quint32(hash ^ (quint64(hash) >> 32));
    else
        return quint32(hash);
}

void MarketKeyIndex::reserve(qsizetype count)
{
    if (5 * count > 4 * qsizetype(m_slots.size()))
        grow(count);
}

void MarketKeyIndex::clear()
{
    m_slots.clear();
    m_size = 0;
}

bool MarketKeyIndex::refile(quint32 hash, qint32 from, qint32 to)
{
    Q_ASSERT(to != kNone);
    if (m_slots.empty())
        return false;
    const size_t mask = m_slots.size() - 1;
    for (size_t i = hash & mask;; i = (i + 1) & mask) {
        Slot &slot = m_slots[i];
        if (slot.entry == kNone)
            return false;
        if (slot.entry == from && slot.hash == hash) {
            slot.entry = to;
            return true;
        }
    }
}

void MarketKeyIndex::grow(qsizetype count)
{
    const size_t wanted = std::bit_ceil(size_t(std::max<qsizetype>(5 * count / 4 + 1, 16)));
    std::vector<Slot> old(wanted);
    old.swap(m_slots);
    const size_t mask = m_slots.size() - 1;
    for (const Slot &slot : old) {
        if (slot.entry == kNone)
            continue;
        size_t i = slot.hash & mask;
        while (m_slots[i].entry != kNone)
            i = (i + 1) & mask;
        m_slots[i] = slot;
    }
}

} // namespace norvikmarket
