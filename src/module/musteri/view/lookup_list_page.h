#pragma once

// The pages of the two lookup lists, customer groups (`MusteriGruplariPage`) and professions
// (`MusteriMesleklerPage`): one page configured by the notifier's kind.

#include "page/overlay_dialog.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QStyledItemDelegate>
#include <QWidget>
#include <optional>

class QLabel;
class QListView;
class QProgressBar;
class QPushButton;
class QStackedWidget;

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class STextInput;
class TextController;
} // namespace widget

namespace musteri {

class LookupListNotifier;
struct LookupListKind;

//! The records of a lookup page as a list model: the name as display text, the id below.
class LookupListModel : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    //! Replaces the records; the view resets only when they changed.
    void setRecords(const QList<QJsonObject> &records);
    const QList<QJsonObject> &records() const { return m_records; }
    //! Makes the view measure its rows again (the cards changed their shape).
    void relayout();

private:
    QList<QJsonObject> m_records;
};

//! Paints one record as a card laid out on the 12-column grid: the name part (icon tile and
//! name; 12 columns on extra-small and small windows, 8 from medium up) and the button part
//! (edit and delete; 12 columns, 4 from medium up), which wraps under the name when the two do
//! not fit one row. The buttons are hit areas of the painted card, so a list of hundreds of
//! records costs no widgets.
class LookupCardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    struct Areas
    {
        QRect card;
        QRect tile;
        QRect name;
        QRect edit;
        QRect remove;
    };

    LookupCardDelegate(const LookupListKind &kind, bool editable, QObject *parent = nullptr);

    //! Where a card's parts lie inside an item rectangle, mirrored under right-to-left.
    static Areas areas(const QRect &itemRect, Qt::LayoutDirection direction, bool stacked,
                       bool editable);
    //! True when the name and the buttons take two rows at the window width of `view`.
    static bool isStacked(const QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

signals:
    void editRequested(const QModelIndex &index);
    void deleteRequested(const QModelIndex &index);

private:
    QString m_icon;
    bool m_editable;
};

//! The name dialog of a lookup page: one text field, "iptal" and "kaydet". Saving a name that
//! is blank after trimming does nothing and keeps the dialog open; otherwise the dialog closes
//! with the trimmed name.
class LookupNameDialog : public core::OverlayDialog
{
    Q_OBJECT
public:
    LookupNameDialog(QWidget *window, const QString &title, const QString &hintKey,
                     const QString &initialName);

    widget::STextInput *input() const { return m_input; }
    widget::TextController *controller() const { return m_controller; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! What "kaydet" does.
    void save();

private:
    widget::TextController *m_controller;
    widget::STextInput *m_input;
    QPushButton *m_save;
    QPushButton *m_cancel;
};

//! `MusteriGruplariPage` / `MusteriMesleklerPage`: the whole list with its size, and, for users
//! who hold the kind's permission, add, rename and delete. A failed load shows the error with a
//! retry button; notices show as 1.5-second toasts at the bottom.
class LookupListPage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier`; nothing is loaded until `start`.
    explicit LookupListPage(LookupListNotifier *notifier, QWidget *parent = nullptr);
    ~LookupListPage() override;

    //! Starts the notifier's first load.
    void start();

    LookupListNotifier &notifier() const { return *m_notifier; }
    core::PageAppBar *appBar() const { return m_appBar; }
    //! The add button; null for read-only users.
    QWidget *addButton() const { return m_addButton; }
    QLabel *countLabel() const { return m_count; }
    QProgressBar *progressBar() const { return m_progress; }
    QListView *listView() const { return m_list; }
    LookupListModel *model() const { return m_model; }
    QWidget *emptyPanel() const { return m_empty; }
    QWidget *errorPanel() const { return m_error; }
    QLabel *errorLabel() const { return m_errorText; }
    QPushButton *retryButton() const { return m_retry; }
    //! The panel shown now: the list, the empty panel or the error panel.
    QWidget *shownPanel() const;
    //! True when the user may add, rename and delete.
    bool canEdit() const { return m_canEdit; }
    //! The edit and delete areas of a row's card, in the list's viewport coordinates.
    QRect editArea(int row) const;
    QRect deleteArea(int row) const;

    //! The name dialog: renames `record`, or adds a record when none is given.
    QCoro::Task<> showNameDialog(std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> showDeleteDialog(QJsonObject record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    void showSnackbar(const QString &text, std::optional<QColor> color);
    QWidget *buildCountLine();
    QWidget *buildEmptyPanel();
    QWidget *buildErrorPanel();

    LookupListNotifier *m_notifier;
    bool m_canEdit = false;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_addButton = nullptr;
    QLabel *m_count = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    LookupListModel *m_model = nullptr;
    LookupCardDelegate *m_delegate = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_error = nullptr;
    QLabel *m_errorText = nullptr;
    QPushButton *m_retry = nullptr;
    bool m_stacked = false;
};

} // namespace musteri
