/*
 * Turns the JSON array of a package's movements into typed entries and serves them as a flat list
 * model. A reset through setResults stores the raw array and notes which elements are objects; an
 * entry is decoded only when its row is first asked for, then kept until the next reset. The free
 * functions do the same decoding without a model.
 */
#include "module/abonelik/model/package_movements_model.h"

#include <QJsonObject>
#include <QJsonValue>

namespace abonelik {

namespace {

// A missing key or a value of another type gives an empty text, so a number 5 does not become "5".
QString pkgMovesText(const QJsonObject &entry, QLatin1String key)
{
    const QJsonValue value = entry.value(key);
    return value.isString() ? value.toString() : QString();
}

//! An unreadable time shows no time rather than failing the whole list.
QDateTime pkgMovesLocalTime(const QString &text)
{
    if (text.isEmpty())
        return {};
    // The form with milliseconds is tried first, the plain ISO form second. With a local zone of
    // UTC+3, "2024-03-01T10:00:00Z" becomes 13:00.
    QDateTime parsed = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!parsed.isValid())
        parsed = QDateTime::fromString(text, Qt::ISODate);
    return parsed.isValid() ? parsed.toLocalTime() : QDateTime();
}

} // namespace

PackageMovement readPackageMovement(const QJsonObject &entry)
{
    PackageMovement movement;
    const QString direction = pkgMovesText(entry, QLatin1String("direction"));
    // The match is exact: any other text, "IN" included, leaves the direction at its default.
    if (direction == QLatin1String("in"))
        movement.direction = PackageMovement::Direction::in;
    else if (direction == QLatin1String("out"))
        movement.direction = PackageMovement::Direction::out;
    movement.message = pkgMovesText(entry, QLatin1String("message"));
    movement.createdAt = pkgMovesLocalTime(pkgMovesText(entry, QLatin1String("createdAt")));
    movement.createdUsername = pkgMovesText(entry, QLatin1String("createdusername"));
    return movement;
}

// Elements that are not objects are skipped, the same filter as in setResults, so both yield the
// same entries in the same order.
QList<PackageMovement> readPackageMovements(const QJsonArray &results)
{
    QList<PackageMovement> out;
    out.reserve(results.size());
    for (const QJsonValue &value : results) {
        if (value.isObject())
            out.append(readPackageMovement(value.toObject()));
    }
    return out;
}

QString movementTimeText(const PackageMovement &movement)
{
    return movement.createdAt.isValid()
               ? movement.createdAt.toString(QStringLiteral("dd-MM-yyyy HH:mm"))
               : QString();
}

void PackageMovementsModel::setResults(QJsonArray results)
{
    beginResetModel();
    m_results = std::move(results);
    // Maps a row to its index in m_results: for [object, null, object] it holds [0, 2], so row 1
    // reads element 2.
    m_positions.clear();
    m_positions.reserve(m_results.size());
    for (int i = 0; i < m_results.size(); ++i) {
        if (m_results.at(i).isObject())
            m_positions.append(i);
    }
    m_read.clear();
    // One empty slot per row; dropping the old slots keeps entries of the previous array from
    // showing.
    m_read.resize(m_positions.size());
    endResetModel();
}

// Expects a row within the current count and does not check it. The reference points into m_read,
// so it must not be held across setResults.
const PackageMovementsModel::Row &PackageMovementsModel::row(int row) const
{
    std::optional<Row> &read = m_read[row];
    if (!read) {
        Row fresh;
        fresh.movement = readPackageMovement(m_results.at(m_positions.at(row)).toObject());
        // Formatted once: painting scrolls over the same entries many times.
        fresh.timeText = movementTimeText(fresh.movement);
        read = std::move(fresh);
    }
    return *read;
}

const PackageMovement &PackageMovementsModel::movement(int row) const
{
    return this->row(row).movement;
}

// Decodes every row not read yet, which gives up the saving of on-demand reading.
QList<PackageMovement> PackageMovementsModel::movements() const
{
    QList<PackageMovement> out;
    out.reserve(m_positions.size());
    for (int i = 0; i < m_positions.size(); ++i)
        out.append(movement(i));
    return out;
}

int PackageMovementsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant PackageMovementsModel::data(const QModelIndex &index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const Row &read = row(index.row());
    const PackageMovement &movement = read.movement;
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return movement.message;
    case DirectionRole:
        return int(movement.direction);
    case TimeTextRole:
        return read.timeText;
    case UserRole:
        return movement.createdUsername;
    case LastRole:
        // Derived from the row count: with 3 rows only row 2 gives true.
        return index.row() == m_positions.size() - 1;
    default:
        return {};
    }
}

} // namespace abonelik
