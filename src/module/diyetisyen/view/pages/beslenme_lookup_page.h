#pragma once

// The editors of the food catalogue's lookup lists: food categories, meal kinds and portion
// units. One page, driven by the kind's members row: cards in a list view (painted, so hundreds
// of records cost no widgets), add, rename and delete through small dialogs, the list always
// as the server last answered. A failed load shows the error with a retry.

#include "page/overlay_dialog.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace diyetisyen {

class BeslenmeLookupNotifier;
struct BeslenmeLookupKind;

//! The records as a list model: the name as display text.
class BeslenmeLookupModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int OrderRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    void setRecords(const QList<QJsonObject> &records);
    const QList<QJsonObject> &records() const { return m_records; }
    void relayout();

private:
    QList<QJsonObject> m_records;
};

//! Paints one record as a card on the 12-column grid: the name part (a round icon badge, the
//! name and, for meal kinds, the order; 12 columns below the md width, 8 from it) and the edit
//! and delete buttons (12, then 4), which wrap under the name on narrow windows.
class BeslenmeLookupDelegate final : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Areas
    {
        QRect card;
        QRect badge;
        QRect name;
        QRect order;
        QRect edit;
        QRect remove;
    };

    BeslenmeLookupDelegate(const BeslenmeLookupKind &kind, QObject *parent = nullptr);

    static Areas areas(const QRect &itemRect, Qt::LayoutDirection direction, bool stacked);
    //! True when the buttons stand under the name at the window width of `view`.
    static bool isStacked(const QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void editRequested(int row);
    void deleteRequested(int row);

private:
    const BeslenmeLookupKind &m_kind;
};

//! The add and rename dialog: the name and, for meal kinds, the order. A blank name or an
//! order that is no whole number keeps the dialog open with the reason under the fields.
class BeslenmeLookupDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    BeslenmeLookupDialog(QWidget *window, const BeslenmeLookupNotifier &notifier,
                         std::optional<QJsonObject> record);

    widget::STextInput *nameInput() const { return m_nameInput; }
    //! Null unless the kind has an order.
    widget::STextInput *orderInput() const { return m_orderInput; }
    QLabel *refusalLabel() const { return m_refusal; }
    QPushButton *saveButton() const { return m_save; }
    QString name() const;
    QString orderText() const;
    //! What the save button does: closes with the values, or shows the refusal.
    void save();

private:
    const BeslenmeLookupNotifier &m_notifier;
    widget::TextController *m_name = nullptr;
    widget::TextController *m_order = nullptr;
    widget::STextInput *m_nameInput = nullptr;
    widget::STextInput *m_orderInput = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_save = nullptr;
};

//! `BeslenmeKategorileriPage`, `BeslenmeOgunleriPage`, `BeslenmePorsiyonlariPage`.
class BeslenmeLookupPage final : public QWidget
{
    Q_OBJECT
public:
    //! Creates the kind's notifier and starts the first load.
    explicit BeslenmeLookupPage(const BeslenmeLookupKind &kind, QWidget *parent = nullptr);
    //! Takes over `notifier` (a test's, with its own calls) and starts its first load.
    explicit BeslenmeLookupPage(BeslenmeLookupNotifier *notifier, QWidget *parent = nullptr);
    ~BeslenmeLookupPage() override;

    BeslenmeLookupNotifier &notifier() const { return *m_notifier; }
    QWidget *addButton() const { return m_addButton; }
    QProgressBar *progressBar() const { return m_progress; }
    QListView *listView() const { return m_list; }
    BeslenmeLookupModel *model() const { return m_model; }
    QWidget *emptyPanel() const { return m_empty; }
    //! The failed load's view and its retry button; null unless the last load failed.
    QWidget *errorView() const { return m_errorView; }
    QWidget *retryButton() const { return m_retry; }
    QWidget *shownPanel() const;
    QRect editArea(int row) const;
    QRect deleteArea(int row) const;
    //! The dialog open now, for tests.
    BeslenmeLookupDialog *openDialog() const { return m_dialog; }

    QCoro::Task<> showNameDialog(std::optional<QJsonObject> record);
    QCoro::Task<> showDeleteDialog(QJsonObject record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void build();
    void rebuild();
    QWidget *buildEmptyPanel();

    BeslenmeLookupNotifier *m_notifier;
    QWidget *m_addButton = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    BeslenmeLookupModel *m_model = nullptr;
    BeslenmeLookupDelegate *m_delegate = nullptr;
    QWidget *m_empty = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QPointer<BeslenmeLookupDialog> m_dialog;
    bool m_stacked = false;
};

} // namespace diyetisyen
