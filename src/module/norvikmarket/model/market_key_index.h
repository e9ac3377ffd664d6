#pragma once

// A flat open-addressing table from a text key (a product's identifier or barcode) to an entry of
// the catalogue copy (a number the copy gives meaning to, anything but -1). The slots are eight
// bytes each (a 32-bit hash of the key and the entry) in one array probed linearly at most four
// fifths full: a lookup among a hundred thousand products reads one cache line of a table of a
// megabyte, small enough to stay in the processor's cache, before it reaches the product, where a
// node-based hash also chases the node and the key's text.
//
// The table keeps no texts: the caller confirms each slot whose hash matches against the key of
// that entry, so keys whose hashes collide stay apart.

#include <QStringView>
#include <QtGlobal>
#include <vector>

namespace norvikmarket {

class MarketKeyIndex
{
public:
    //! No entry: what `find` answers for an absent key; never filed.
    static constexpr qint32 kNone = -1;

    //! The hash `key` is filed under (seeded per process).
    static quint32 hashOf(QStringView key);

    //! Room for `count` keys without growing.
    void reserve(qsizetype count);
    void clear();
    qsizetype size() const { return m_size; }

    //! Files `entry` under `hash` unless an entry whose key is the same is filed already
    //! (`sameKey(filedEntry)` tells): the first entry of a key stays. True when filed.
    template <typename SameKey> bool insertFirst(quint32 hash, qint32 entry, SameKey &&sameKey)
    {
        if (5 * (m_size + 1) > 4 * qsizetype(m_slots.size()))
            grow(m_size + 1);
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            Slot &slot = m_slots[i];
            if (slot.entry == kNone) {
                slot = {hash, entry};
                ++m_size;
                return true;
            }
            if (slot.hash == hash && sameKey(slot.entry))
                return false;
        }
    }

    //! The entry filed under `hash` whose key `isKey(entry)` confirms; `kNone` when none.
    template <typename IsKey> qint32 find(quint32 hash, IsKey &&isKey) const
    {
        if (m_slots.empty())
            return kNone;
        const size_t mask = m_slots.size() - 1;
        for (size_t i = hash & mask;; i = (i + 1) & mask) {
            const Slot &slot = m_slots[i];
            if (slot.entry == kNone)
                return kNone;
            if (slot.hash == hash && isKey(slot.entry))
                return slot.entry;
        }
    }

    //! Files `to` in place of the entry `from` filed under `hash`; false when `from` is not.
    bool refile(quint32 hash, qint32 from, qint32 to);

private:
    struct Slot
    {
        quint32 hash = 0;
        qint32 entry = kNone;
    };

    // Refiles every slot into a table with room for `count` keys.
    void grow(qsizetype count);

    std::vector<Slot> m_slots;
    qsizetype m_size = 0;
};

} // namespace norvikmarket
