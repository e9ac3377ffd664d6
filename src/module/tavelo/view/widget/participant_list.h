#pragma once

// The participant panel of the session detail: group headings and participant cards of one tab
// as a list model, painted by a delegate that also places the card's buttons and reports which
// one was pressed. No widget per participant, so 400 participants open as fast as four.

#include "module/tavelo/model/seans_rules.h"

#include <QAbstractListModel>
#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QStyledItemDelegate>

namespace tavelo {

//! One row: a group heading or a participant.
struct ParticipantRow
{
    bool heading = false;
    QString label;
    QColor colour;
    QString symbol;
    int count = 0;
    QJsonObject participant;
};

//! The rows of the "aktif" (demo, regular, routine) or "pasif" (excused, burnt, ignored) tab.
QList<ParticipantRow> participantRows(const DetailGroups &groups, bool active);

//! The widths of a card's action buttons in a row `width` wide, from each label's own width.
QList<int> actionWidths(const QList<int> &natural, int width);

//! Which controls the signed-in user may use on a card (the permission keys).
struct ParticipantPermissions
{
    bool katildiYap = false;
    bool mazeretEkle = false;
    bool bugunYokSay = false;
    bool hakYak = false;
    bool remove = false;
    static ParticipantPermissions current();
};

class ParticipantListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    enum Role { RowRole = Qt::UserRole + 1 };
    explicit ParticipantListModel(QObject *parent = nullptr);
    void setRows(QList<ParticipantRow> rows);
    const QList<ParticipantRow> &rows() const { return m_rows; }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<ParticipantRow> m_rows;
};

//! A pressed control of a card: "profil", "katildi_yap", "mazeret_ekle", "bu_seans_yok_say",
//! "hak_yak", "sil".
class ParticipantDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    ParticipantDelegate(QObject *parent = nullptr);

    void setSession(std::optional<QDateTime> start, bool free);
    void setPermissions(ParticipantPermissions permissions) { m_permissions = permissions; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    //! The controls of a card laid out in `rect`: each control's key and place.
    QList<std::pair<QString, QRect>> controls(const QJsonObject &participant, const QRect &rect,
                                              bool rtl, const QFont &font) const;

signals:
    void pressed(const QJsonObject &participant, const QString &control);

private:
    int cardHeight(const QJsonObject &participant, int width) const;

    std::optional<QDateTime> m_start;
    bool m_free = false;
    ParticipantPermissions m_permissions;
    QHash<QString, QString> m_texts;
};

} // namespace tavelo
