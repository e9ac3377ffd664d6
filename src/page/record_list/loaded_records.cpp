/*
 * Holds records either as a plain list or as a block that copies of one reply share. The block
 * starts as raw elements and turns into records once, for all its copies, when a whole list is
 * needed; until then size() and at() answer from the elements. Editing leaves the block for a list
 * of this copy's own. The id index is built on the first lookup and checked after an edit.
 */
#include "page/record_list/loaded_records.h"

#include "core/async/awaited_call.h"
#include "page/record_list/record_list_descriptor.h"

#include <algorithm>

namespace recordlist {

LoadedRecords::LoadedRecords(QList<QJsonObject> records)
    : m_list(std::move(records))
{}

LoadedRecords LoadedRecords::served(QJsonArray elements)
{
    // Telling an element's type reads the array alone, never the object behind it.
    const bool allObjects = std::all_of(elements.cbegin(), elements.cend(),
                                        [](const QJsonValueConstRef &e) { return e.isObject(); });
    // A stray element would make size() count too many and shift the rows, so such a reply is read
    // at once: an object, a number and an object give two records.
    if (!allObjects)
        return LoadedRecords(core::resultObjects(elements));
    LoadedRecords loaded;
    loaded.m_served = std::make_shared<Served>(
        Served{.elements = std::move(elements), .records = {}, .read = false});
    return loaded;
}

qsizetype LoadedRecords::size() const
{
    if (!m_served)
        return m_list.size();
    return m_served->read ? m_served->records.size() : m_served->elements.size();
}

QJsonObject LoadedRecords::at(qsizetype i) const
{
    if (!m_served)
        return m_list.at(i);
    return m_served->read ? m_served->records.at(i) : m_served->elements.at(i).toObject();
}

void LoadedRecords::readAll() const
{
    if (!m_served || m_served->read)
        return;
    m_served->records = core::resultObjects(m_served->elements);
    // Dropped once read, so that the block does not hold the reply twice.
    m_served->elements = QJsonArray();
    m_served->read = true;
}

const QList<QJsonObject> &LoadedRecords::list() const
{
    if (m_served) {
        readAll();
        // The returned reference is to this object's list, not to the shared block; QList shares
        // its data, so taking it copies no records.
        m_list = m_served->records;
    }
    return m_list;
}

QList<QJsonObject> &LoadedRecords::edit()
{
    m_rowsHold = false;
    if (m_served) {
        readAll();
        m_list = m_served->records;
        // From here on the list is this copy's own: changing it changes no other copy.
        m_served.reset();
    }
    return m_list;
}

void LoadedRecords::clear()
{
    m_served.reset();
    m_list.clear();
    m_rows.reset();
}

qsizetype LoadedRecords::rowOf(const QString &id) const
{
    if (m_rows) {
        const qsizetype row = m_rows->value(id, -1);
        // After an edit a row counts only if its record still has the id. With row 2 of five
        // removed, the id once at row 4 fails against a size of 4 and the index is made again.
        if (m_rowsHold || (row >= 0 && row < size() && idOf(at(row)) == id))
            return row;
    }
    // A new hash, as copies may still use the old one.
    auto rows = std::make_shared<QHash<QString, qsizetype>>();
    const qsizetype count = size();
    rows->reserve(count);
    for (qsizetype row = 0; row < count; ++row) {
        QString key = idOf(at(row));
        if (!rows->contains(key))
            rows->insert(std::move(key), row);
    }
    m_rows = std::move(rows);
    m_rowsHold = true;
    return m_rows->value(id, -1);
}

bool operator==(const LoadedRecords &a, const LoadedRecords &b)
{
    // Two plain lists both have a null block, hence the first test.
    if (a.m_served && a.m_served == b.m_served)
        return true;
    if (a.size() != b.size())
        return false;
    if (a.m_served && b.m_served && !a.m_served->read && !b.m_served->read)
        return a.m_served->elements == b.m_served->elements;
    return a.list() == b.list();
}

} // namespace recordlist
