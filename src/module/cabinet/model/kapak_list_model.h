#pragma once

// The doors of one panel as a list model. A push changes one row (found through an index by
// door id, so a push costs the same on a board of 300 doors as on one of 10). Pushes that
// arrive while a reload is out are kept and applied again to the list the reload brings, so a
// door that changed meanwhile is not shown in its older state.

#include <QAbstractListModel>
#include <QHash>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>

namespace cabinet {

class KapakListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Roles { DoorRole = Qt::UserRole + 1 };

    explicit KapakListModel(QString panelId, QObject *parent = nullptr);

    const QString &panelId() const { return m_panelId; }

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;

    const QJsonObject &door(int row) const { return m_doors.at(row); }
    const QList<QJsonObject> &doors() const { return m_doors; }

    //! A reload starts: pushes from now on are kept for the list it brings.
    void beginReload();
    //! The reload's list, with the pushes that arrived meanwhile applied on top.
    void replaceDoors(QList<QJsonObject> doors);
    //! The reload failed: the list stays, nothing more is kept.
    void abandonReload();
    bool isReloading() const { return m_reloading; }

    //! Applies a pushed door state; the changed row, or -1 when the push is not for this board
    //! or names no door on it.
    int applyPush(const QJsonValue &payload);

private:
    int applyToList(const QJsonObject &payload);
    void reindex();

    QString m_panelId;
    QList<QJsonObject> m_doors;
    QHash<QString, int> m_rowById;
    bool m_reloading = false;
    QList<QJsonObject> m_pushedDuringReload;
};

} // namespace cabinet
