#pragma once

#include <QByteArrayView>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace report {

//! A report's rows held compactly: the same JSON objects as a `QList<QJsonObject>`, at a
//! fraction of the memory. Key names are stored once for the whole table and rows with the
//! same keys share one key list (a shape), so a row costs a machine word per value; repeated
//! short texts of a key (types, user names, branches) are stored once; numbers, booleans and
//! null sit in the word itself. Every object read back (`object`) equals the one appended,
//! numbers included (a whole number stays an integer).
//!
//! A row may also be kept as its JSON text (`appendText`), parsed each time it is read: for a
//! list that is read whole and shown a screen at a time, so a large reply costs a check of its
//! bytes instead of a parse of every row.
//!
//! Built on one thread, then read from any: reading changes nothing (a thread keeps the row it
//! parsed last, so the cells of one row parse it once). Memory comes in blocks that never move,
//! so a table of a million rows grows without copying itself.
class CompactRows
{
public:
    CompactRows();
    ~CompactRows();
    CompactRows(const CompactRows &) = delete;
    CompactRows &operator=(const CompactRows &) = delete;
    CompactRows(CompactRows &&) noexcept;
    CompactRows &operator=(CompactRows &&) noexcept;

    //! Rows of a parsed reply's "items"; an element that is no object gives an empty row, as
    //! `QJsonValue::toObject` does.
    static CompactRows fromArray(const QJsonArray &items);

    void append(const QJsonObject &row);
    //! Keeps the row as `text`, which `isPlainObjectText` must have vouched for, to be parsed
    //! when it is read; false (nothing kept) for a text too long for a block, which the caller
    //! parses and `append`s instead.
    bool appendText(QByteArrayView text);
    //! Forgets every row (a reply whose later "items" replaces an earlier one).
    void clear();

    qsizetype size() const { return qsizetype(m_rows.size()); }
    bool isEmpty() const { return m_rows.empty(); }
    //! The row as it was appended.
    QJsonObject object(qsizetype row) const;
    //! One value of a row; undefined for a key the row lacks.
    QJsonValue value(qsizetype row, const QString &key) const;
    //! The bytes the table holds (its blocks, key names, shapes and index tables).
    qint64 storedBytes() const;

private:
    struct Store;
    std::unique_ptr<Store> m_store;
    //! The address of each row's record.
    std::vector<quint64> m_rows;
};

using CompactRowsPtr = std::shared_ptr<const CompactRows>;

//! How a reply's rows are kept: parsed into compact words, or as their texts, parsed when read
//! (`CompactRows::appendText`; a row the check cannot vouch for is parsed at once).
enum class RowForm {
    parsed,
    text,
};

} // namespace report
