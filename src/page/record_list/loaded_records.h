#pragma once

// A load's records as a record-list page keeps them: the reply's elements as they came, each read
// into its object when it is asked for.

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <memory>

namespace recordlist {

//! The records of one load. Made from a reply (`served`), a record is read from its element
//! when it is asked for (`at`): a list of thousands shows its first cards without reading every
//! one. The whole list is read once, at the first `list()` or `edit()`, and copies share what
//! was read. Cheap to copy; the list `list()` gives is this object's own, as long as it lives.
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
};

} // namespace recordlist
