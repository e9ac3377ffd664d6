#include "module/norvikmarket/model/market_key_index.h"

#include <QHash>
#include <QHashFunctions>
#include <algorithm>
#include <bit>

namespace norvikmarket {

quint32 MarketKeyIndex::hashOf(QStringView key)
{
    // The process seed keeps a reply from lining its keys up on one probe run.
    const size_t hash = qHash(key, size_t(QHashSeed::globalSeed()));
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
