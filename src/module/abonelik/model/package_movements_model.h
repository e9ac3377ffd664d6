#pragma once

// The movements of a member package as the server records them (direction, message, time, the
// staff user who caused them) and the list model the movements view paints from. Entries keep
// the server's order: the client never sorts them.

#include <QAbstractListModel>
#include <QDateTime>
#include <QJsonArray>
#include <QList>
#include <QString>
#include <optional>

namespace abonelik {

//! One entry of the "paket-hareketleri" reply.
struct PackageMovement
{
    enum class Direction { in, out, other };

    //! "in" and "out" as sent; any other value, or none, is `other`.
    Direction direction = Direction::other;
    //! "message"; empty when missing.
    QString message;
    //! "createdAt" in local time; invalid when missing or not ISO-8601.
    QDateTime createdAt;
    //! "createdusername"; empty when missing.
    QString createdUsername;
};

//! One map of a reply's "results" list; fields of another type read as missing.
PackageMovement readPackageMovement(const QJsonObject &entry);
//! The entries of a reply's "results" list in the list's order; elements that are not maps are
//! skipped.
QList<PackageMovement> readPackageMovements(const QJsonArray &results);

//! The time an entry shows: "dd-MM-yyyy HH:mm" in local time, empty without a readable time.
QString movementTimeText(const PackageMovement &movement);

class PackageMovementsModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles {
        DirectionRole = Qt::UserRole + 1, //!< `PackageMovement::Direction` as int
        TimeTextRole,                     //!< movementTimeText()
        UserRole,                         //!< "createdusername"
        LastRole,                         //!< true for the last entry (no line under its icon)
    };

    using QAbstractListModel::QAbstractListModel;

    //! The entries of a reply's "results" list, as readPackageMovements() reads them. Each
    //! entry is read when it is first shown: a history of thousands opens as fast as a short one.
    void setResults(QJsonArray results);
    void clear() { setResults({}); }
    //! Every entry, read now.
    QList<PackageMovement> movements() const;
    const PackageMovement &movement(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display and tool-tip roles: the message.
    QVariant data(const QModelIndex &index, int role) const override;

private:
    struct Row
    {
        PackageMovement movement;
        QString timeText;
    };
    const Row &row(int row) const;

    QJsonArray m_results;
    //! The positions in `m_results` of the maps, in order.
    QList<int> m_positions;
    mutable QList<std::optional<Row>> m_read;
};

} // namespace abonelik
