/*
 * Keeps the raw JSON of one panel's doors as rows and updates single rows from pushes. The id
 * index belongs to the current list and has to be rebuilt whenever that list is replaced. A reload
 * begins with beginReload and must end in replaceDoors or abandonReload, since until then each
 * accepted push is also stored.
 */
#include "module/cabinet/model/kapak_list_model.h"

#include "module/cabinet/model/door_rules.h"

namespace cabinet {

KapakListModel::KapakListModel(QString panelId, QObject *parent)
    : QAbstractListModel(parent)
    , m_panelId(std::move(panelId))
{}

int KapakListModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_doors.size());
}

QVariant KapakListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_doors.size())
        return {};
    const QJsonObject &door = m_doors.at(index.row());
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return Kapak::read(door).name;
    if (role == DoorRole)
        return door;
    return {};
}

void KapakListModel::beginReload()
{
    m_reloading = true;
    m_pushedDuringReload.clear();
}

void KapakListModel::replaceDoors(QList<QJsonObject> doors)
{
    beginResetModel();
    m_doors = std::move(doors);
    reindex();
    // Replayed in order of arrival, so the latest push for a door wins. The index must be rebuilt
    // first, because applyToList finds rows through it.
    for (const QJsonObject &payload : std::as_const(m_pushedDuringReload))
        applyToList(payload);
    endResetModel();
    m_reloading = false;
    m_pushedDuringReload.clear();
}

void KapakListModel::abandonReload()
{
    m_reloading = false;
    m_pushedDuringReload.clear();
}

int KapakListModel::applyPush(const QJsonValue &payload)
{
    if (!acceptsPush(payload, m_panelId))
        return -1;
    const QJsonObject value = payload.toObject();
    // Stored before the lookup: a door not on the present list may be on the one being loaded.
    if (m_reloading)
        m_pushedDuringReload.append(value);
    const int row = applyToList(value);
    if (row >= 0) {
        const QModelIndex changed = index(row);
        emit dataChanged(changed, changed);
    }
    return row;
}

// Emits nothing itself; applyPush reports the changed row, and in replaceDoors the model reset
// covers it.
int KapakListModel::applyToList(const QJsonObject &payload)
{
    const auto found = m_rowById.constFind(payload.value(QLatin1String("objectId")).toString());
    if (found == m_rowById.constEnd())
        return -1;
    applyPushFields(m_doors[*found], payload);
    return *found;
}

void KapakListModel::reindex()
{
    m_rowById.clear();
    m_rowById.reserve(m_doors.size());
    // The first door of an id wins, as the board looks doors up from the top.
    for (int row = 0; row < m_doors.size(); ++row) {
        const QString id = m_doors.at(row).value(QLatin1String("objectId")).toString();
        if (!m_rowById.contains(id))
            m_rowById.insert(id, row);
    }
}

} // namespace cabinet
