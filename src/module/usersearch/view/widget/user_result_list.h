#pragma once

// The search dialog's result list: the records as a list model, one painted entry per record
// (no widget per row) and the avatars those entries load when they are first painted.

#include "core/model/server_record.h"
#include "template/template.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

class QNetworkAccessManager;

namespace usersearch {

//! What one entry shows of a user record, in reading order.
struct UserEntry
{
    QString uname;
    //! The contact name of a company; empty for everyone else.
    QString contact;
    QString phone;
    //! The negated balance as money; empty when the signed-in user may not see balances.
    QString balance;
    //! The side of that balance, which colours it (a debt red, a credit green).
    tmpl::BalanceSide balanceSide = tmpl::BalanceSide::Settled;
    QString branchName;
    QString avatarPath;
    bool isWoman = false;
    bool isCompany = false;
    bool isAdmin = false;
    bool isStaff = false;
    bool panelAccess = false;
    bool isCoach = false;

    //! The entry of `record`; `showBalance` is the signed-in user's right to see balances.
    static UserEntry of(const core::ServerRecord &record, bool showBalance);
    //! The small lines under the name: contact, phone, balance and branch.
    int smallLines() const;
};

//! The records of one search in the server's order, without limit, sort or filter. Entries are
//! made when a row is painted, so a long list costs nothing until it scrolls into view.
class UserResultModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    using QAbstractListModel::QAbstractListModel;

    //! Shows `records` in place of the current list.
    void setRecords(QList<core::ServerRecord> records, bool showBalance);
    void clear();

    const core::ServerRecord &record(int row) const { return m_records.at(row); }
    UserEntry entry(int row) const { return UserEntry::of(m_records.at(row), m_showBalance); }
    //! The number of small lines of a row, read without building its entry.
    int smallLines(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    //! Display role: "uname" (for accessibility and tests).
    QVariant data(const QModelIndex &index, int role) const override;

private:
    QList<core::ServerRecord> m_records;
    bool m_showBalance = false;
};

//! Avatars of the shown entries, fetched once each when first asked for and kept in memory for
//! the dialog's life (never on disk: protected addresses carry the session).
class AvatarStore final : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    //! The picture of a stored path; null while it loads and when it failed.
    const QImage *image(const QString &path);

signals:
    void arrived();

private:
    QNetworkAccessManager *network();

    QNetworkAccessManager *m_network = nullptr;
    QHash<QString, QImage> m_images;
    QSet<QString> m_asked;
};

//! Paints one entry as a panel with a thick edge at its start in the accent colour (pink for
//! women, blue accent otherwise): avatar, text column, badges; entries 10 apart. Mirrored for
//! right-to-left layouts.
class UserResultDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    UserResultDelegate(const UserResultModel *model, AvatarStore *avatars, QObject *parent);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    //! The gap below every entry.
    static constexpr int kGap = 10;

private:
    //! A glyph of the icon font, drawn once per colour, size and pixel ratio.
    const QPixmap &icon(const QString &name, const QColor &color, int size, qreal ratio) const;

    const UserResultModel *m_model;
    AvatarStore *m_avatars;
    mutable QHash<QString, QPixmap> m_icons;
};

} // namespace usersearch
