#pragma once

// `CrmTemsilciMusterileriPage`: the customers of one sales representative, a card each, painted
// by a delegate over a list model that grows as pages arrive (no widget per card). Reaching 80 %
// of the scroll range asks for the next page; the notifier runs one customer load at a time.

#include <QAbstractListModel>
#include <QJsonArray>
#include <QStyledItemDelegate>
#include <QWidget>

class QLabel;
class QListView;
class QProgressBar;
class QStackedLayout;

namespace crm {

class CrmTemsilciNotifier;

//! The notifier's customers as rows; a reply that extends the list inserts rows, a refresh
//! resets them.
class TemsilciMusteriModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int RecordRole = Qt::UserRole + 1;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    //! Follows `customers`: rows appended when it extends what is shown, else a reset.
    void follow(const QJsonArray &customers);

private:
    QJsonArray m_rows;
};

//! One customer card: photo or person icon, name, phone and e-mail lines, the balance chip (the
//! one balance look) and the branch chip.
class TemsilciMusteriDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    static constexpr int kCardHeight = 104;

    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

class CrmTemsilciMusterileriPage final : public QWidget
{
    Q_OBJECT
public:
    //! `notifier` for tests; none: the page's own, started at once.
    explicit CrmTemsilciMusterileriPage(QString temsilciId, CrmTemsilciNotifier *notifier = nullptr,
                                        QWidget *parent = nullptr);

    CrmTemsilciNotifier &notifier() const { return *m_notifier; }
    QListView *list() const { return m_list; }
    TemsilciMusteriModel *model() const { return m_model; }

private:
    void refresh();
    void scrolled();

    QString m_temsilciId;
    CrmTemsilciNotifier *m_notifier;
    TemsilciMusteriModel *m_model;
    QProgressBar *m_bar = nullptr;
    QStackedLayout *m_stack = nullptr;
    QListView *m_list = nullptr;
};

} // namespace crm
