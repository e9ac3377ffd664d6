#pragma once

// A load's records as a record-list page keeps them: the reply's elements as they came, each read
// into its object when it is asked for.

#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

namespace recordlist {

//! The records of one load. Made from a reply (`served`), a record is read from its element
//! when it is asked for (`at`): a list of thousands shows its first cards without reading every
//! one. The whole list is read once, at the first `list()` or `edit()`, and copies share what
//! was read. Cheap to copy; the list `list()` gives is this object's own, as long as it lives.
//! A record is found by its id through an index made once (`rowOf`), which a change in place
//! (`edit`) leaves standing where it still holds.
class LoadedRecords
{
public:
    LoadedRecords() = default;
    explicit LoadedRecords(QList<QJsonObject> records);
    //! The objects among `elements`, in their order (an element that is no object is left out).
    static LoadedRecords served(QJsonArray elements);

    qsizetype size() const;
    bool isEmpty() const { return size() == 0; }
    //! Record `i` (0 <= i < size()).
    QJsonObject at(qsizetype i) const;
    //! Every record, read once and kept.
    const QList<QJsonObject> &list() const;
    //! Every record to change in place; the change is this copy's alone.
    QList<QJsonObject> &edit();
    //! The row of the first record whose id (`idOf`) is `id`; -1 when none has it.
    qsizetype rowOf(const QString &id) const;
    void clear();

    friend bool operator==(const LoadedRecords &a, const LoadedRecords &b);
    friend bool operator!=(const LoadedRecords &a, const LoadedRecords &b) { return !(a == b); }

private:
    //! What copies of one reply share: its elements until they are read, then the records.
    struct Served
    {
        QJsonArray elements;
        QList<QJsonObject> records;
        bool read = false;
    };
    //! Reads the served elements into the shared records, once for every copy.
    void readAll() const;

    //! The reply's records; none: `m_list` holds them all.
    std::shared_ptr<Served> m_served;
    mutable QList<QJsonObject> m_list;
    //! The row of each id, never changed once made (copies share it). After a change in place
    //! (`m_rowsHold` false) a row it gives is checked against the record there, and a miss
    //! makes it again.
    mutable std::shared_ptr<const QHash<QString, qsizetype>> m_rows;
    mutable bool m_rowsHold = false;
};

} // namespace recordlist
