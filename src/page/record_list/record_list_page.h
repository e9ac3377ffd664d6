#pragma once

// The record-list settings page: the records as painted cards with edit and delete, the add
// button and the count in the app bar, the form dialog built from the descriptor's fields, one
// busy bar, the empty panel and, for a failed load, the error view with its retry.

#include "page/overlay_dialog.h"
#include "page/record_list/record_list_descriptor.h"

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

namespace core {
class PageAppBar;
} // namespace core

namespace widget {
class SCheckbox;
class SDropDown;
class SButton;
class STextInput;
class TextController;
} // namespace widget

namespace recordlist {

class RecordListNotifier;

//! The records as a list model: the name as display text, the card's second line below.
class RecordListModel final : public QAbstractListModel
{
    Q_OBJECT
public:
    static constexpr int IdRole = Qt::UserRole + 1;
    static constexpr int SubtitleRole = Qt::UserRole + 2;
    //! The card's trailing text (`Descriptor::trailing`).
    static constexpr int TrailingRole = Qt::UserRole + 3;
    //! The record itself, as a QJsonObject.
    static constexpr int RecordRole = Qt::UserRole + 4;

    RecordListModel(const Descriptor &descriptor, QObject *parent = nullptr);
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    //! Replaces the records; the view resets only when they changed.
    void setRecords(const QList<QJsonObject> &records);
    const QList<QJsonObject> &records() const { return m_records; }
    //! Makes the view measure its rows again (the cards changed their shape).
    void relayout();

private:
    const Descriptor &m_descriptor;
    QList<QJsonObject> m_records;
};

//! What paints the cards of a record-list page: the kit's own card, or a page's own
//! (`Descriptor::cards`), which reads its record from `RecordListModel::RecordRole` and tells
//! the page when a card's edit or delete area is pressed.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    //! Where the edit and delete areas of the card of `record` lie inside `itemRect`; null
    //! when the card has none.
    virtual QRect editArea(const QJsonObject &record, const QRect &itemRect,
                           Qt::LayoutDirection direction) const = 0;
    virtual QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const = 0;
    //! The descriptor's further card action (`Descriptor::action`); null by default.
    virtual QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                             Qt::LayoutDirection direction) const;

    //! Whether the cards offer their buttons; the page sets it whenever it builds its list
    //! again, so a right granted or taken while the page is open shows on the next build.
    bool isEditable() const { return m_editable; }
    void setEditable(bool editable) { m_editable = editable; }

signals:
    void editRequested(int row);
    void deleteRequested(int row);
    //! The descriptor's further card action (`Descriptor::action`).
    void actionRequested(int row);
    //! A tap on the card outside its buttons (`Descriptor::open`).
    void openRequested(int row);

private:
    bool m_editable = false;
};

//! Paints one record as a card on the 12-column grid: the name part (a round icon tile, the
//! name and the optional second line; 12 columns below the md width, 8 from it) and the edit and
//! delete buttons (12, then 4), which wrap under the name on narrow windows. The buttons are hit
//! areas of the painted card, so hundreds of records cost no widgets.
class RecordCardDelegate final : public CardDelegate
{
    Q_OBJECT
public:
    struct Areas
    {
        QRect card;
        QRect tile;
        QRect name;
        QRect subtitle;
        QRect trailing;
        //! One per figure, spread over the second row.
        QList<QRect> figures;
        QRect edit;
        QRect remove;
        //! The descriptor's further card action, where the record offers it.
        QRect action;
    };

    RecordCardDelegate(const Descriptor &descriptor, bool editable, QObject *parent = nullptr);

    //! Where a card's parts lie inside an item rectangle, mirrored under right-to-left.
    static Areas areas(const Descriptor &descriptor, const QRect &itemRect,
                       Qt::LayoutDirection direction, bool stacked, bool editable,
                       const QJsonObject &record = {});
    //! True when the name and the buttons take two rows at the window width of `view`.
    static bool isStacked(const Descriptor &descriptor, const QWidget *view);

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;
    QRect editArea(const QJsonObject &record, const QRect &itemRect,
                   Qt::LayoutDirection direction) const override;
    QRect deleteArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;
    QRect actionArea(const QJsonObject &record, const QRect &itemRect,
                     Qt::LayoutDirection direction) const override;

private:
    const Descriptor &m_descriptor;
};

//! Tells `text` the way the descriptor's pages do (a toast on the window of `context`, or the
//! message dialog).
void showRecordNotice(const Descriptor &descriptor, QWidget *context, const QString &text,
                      bool isError);

//! A page's own inputs inside the kit's form (`Descriptor::formBody`): it keeps what is typed
//! and says what is sent.
class RecordFormBody : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;

    //! The text inputs' controllers, for tests that type into them.
    virtual QList<widget::TextController *> controllers() const = 0;
    //! Why the form may not be sent: an empty text refuses without a word (the body shows the
    //! reason beside its input itself); none: it may.
    virtual std::optional<QString> refusal() = 0;
    //! What the calls receive.
    virtual QJsonObject values() const = 0;
    //! While a save waits nothing may be changed.
    virtual void setBusy(bool busy) = 0;

signals:
    //! Parts were shown or hidden: the form fits its card again.
    void reshaped();
};

//! The add and rename form: one input per field of the descriptor, "iptal" and the save
//! button. Saving checks the fields first (a refusal shows under them, or the form simply
//! stays for a silent one); a checked form is sent through `core::awaitedSave` and closes only
//! when the server accepts; a refusal keeps what was typed.
class RecordFormDialog final : public core::OverlayDialog
{
    Q_OBJECT
public:
    RecordFormDialog(QWidget *window, RecordListNotifier *notifier,
                     std::optional<QJsonObject> record);

    //! The ticks, in the order of the fields (null for any other field).
    const QList<widget::SCheckbox *> &checkboxes() const { return m_checkboxes; }
    widget::SCheckbox *checkbox(const QString &key) const;
    //! The text inputs, in the order of the fields (null for a drop-down field).
    const QList<widget::STextInput *> &inputs() const { return m_inputs; }
    //! One per field, a drop-down's holding the chosen value.
    const QList<widget::TextController *> &controllers() const { return m_controllers; }
    //! The controller of the field with `key`; null when there is none.
    widget::TextController *controller(const QString &key) const;
    //! The text input, the drop-down and the label of the own reason of the field with `key`;
    //! null where the field has none.
    widget::STextInput *input(const QString &key) const;
    widget::SDropDown *dropDown(const QString &key) const;
    QLabel *fieldError(const QString &key) const;
    QLabel *titleLabel() const { return m_title; }
    //! The page's own inputs; null on a form built from the fields.
    RecordFormBody *body() const { return m_body; }
    //! The close button beside the title; null unless the page asks for one.
    QWidget *closeButton() const { return m_close; }
    QLabel *refusalLabel() const { return m_refusal; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *cancelButton() const { return m_cancel; }
    //! True while a checked form waits for the server.
    bool isBusy() const { return m_busy; }
    //! The typed texts by field key.
    QJsonObject typed() const;

    //! What the save button does.
    QCoro::Task<> save();

    //! Not while a save waits on a form whose "iptal" is then disabled: the answer would go
    //! unseen.
    void reject() override;

private:
    int fieldIndex(const QString &key) const;
    void setBusy(bool busy);
    void showRefusal(const QString &text);

    QPointer<RecordListNotifier> m_notifier;
    std::optional<QJsonObject> m_record;
    QList<widget::TextController *> m_controllers;
    QList<widget::STextInput *> m_inputs;
    QList<widget::SDropDown *> m_dropDowns;
    QList<widget::SCheckbox *> m_checkboxes;
    QList<QLabel *> m_fieldErrors;
    QWidget *m_fields = nullptr;
    QWidget *m_buttons = nullptr;
    QWidget *m_busyPanel = nullptr;
    RecordFormBody *m_body = nullptr;
    QWidget *m_close = nullptr;
    QLabel *m_title = nullptr;
    QLabel *m_refusal = nullptr;
    QPushButton *m_save = nullptr;
    QPushButton *m_cancel = nullptr;
    bool m_busy = false;
};

//! A record-list page: the whole list with its size and, for users who hold the descriptor's
//! permission, add, rename and delete. Notices show as toasts or message dialogs.
class RecordListPage : public QWidget
{
    Q_OBJECT
public:
    //! Takes over `notifier`; nothing is loaded until `start`.
    explicit RecordListPage(RecordListNotifier *notifier, QWidget *parent = nullptr);
    ~RecordListPage() override;

    //! Starts the first load.
    void start();

    RecordListNotifier &notifier() const { return *m_notifier; }
    const Descriptor &descriptor() const;
    //! Null under the summary header.
    core::PageAppBar *appBar() const { return m_appBar; }
    //! The add button; null for read-only users and those who may not add.
    QWidget *addButton() const { return m_canAdd ? m_addButton : nullptr; }
    //! The page's own panel above the cards (`Descriptor::above`); null without one.
    QWidget *abovePanel() const { return m_above; }
    //! The count in the app bar or the summary; null when the page shows none.
    QLabel *countLabel() const { return m_count; }
    QProgressBar *progressBar() const { return m_progress; }
    QListView *listView() const { return m_list; }
    RecordListModel *model() const { return m_model; }
    //! What paints the cards: the kit's card or the page's own (`Descriptor::cards`).
    CardDelegate *cards() const { return m_delegate; }
    //! The scopes' buttons, in the scopes' order; empty on pages without scopes.
    const QList<widget::SButton *> &scopeButtons() const { return m_scopeButtons; }
    //! The panel that stands in place of the cards when the server has no scope at all; null
    //! on pages without scopes.
    QWidget *noScopePanel() const { return m_noScope; }
    QWidget *emptyPanel() const { return m_empty; }
    //! The panel that stands in place of the cards while loading; null on pages that show the
    //! busy bar instead.
    QWidget *loadingPanel() const { return m_loading; }
    //! The failed load's view, its message and its retry button; null unless the last load
    //! failed.
    QWidget *errorView() const { return m_errorView; }
    QLabel *errorLabel() const;
    QWidget *retryButton() const { return m_retry; }
    //! The panel shown now: the list, the empty panel or the error view.
    QWidget *shownPanel() const;
    //! True when the user may add, rename and delete (asked again at every build of the list).
    bool canEdit() const { return m_canEdit; }
    //! The edit and delete areas of a row's card, in the list's viewport coordinates; null for
    //! read-only users.
    QRect editArea(int row) const;
    QRect deleteArea(int row) const;
    QRect actionArea(int row) const;
    //! The form open now, for tests.
    RecordFormDialog *openForm() const { return m_form; }
    //! The search box, its text and its clear button (shown only while there is text); null
    //! on pages without a search.
    QWidget *searchBox() const { return m_searchBox; }
    widget::TextController *searchController() const { return m_search; }
    QWidget *clearButton() const { return m_clear; }
    //! The search box's drop-down `key` (`SearchBox::filters`) and its button that clears the
    //! search and every drop-down; null where the page has none.
    widget::SDropDown *filterDropDown(const QString &key) const;
    QPushButton *clearFiltersButton() const { return m_clearFilters; }
    //! The empty panel's text and, where it has one, its note.
    QLabel *emptyText() const;
    QLabel *emptyNote() const;
    //! The painted card's parts of a row, in the list's viewport coordinates.
    RecordCardDelegate::Areas cardAreas(int row) const;

    //! The form: renames `record`, or adds a record when none is given (a page's own way of
    //! adding, `Descriptor::adder`, where it has one). On a page with an
    //! editor page (`Descriptor::editor`) that page opens instead, and the list loads again
    //! once it closes.
    QCoro::Task<> showForm(std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> showDeleteDialog(QJsonObject record);
    //! Asks before the descriptor's card action on `record`.
    QCoro::Task<> showActionDialog(QJsonObject record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void rebuild();
    //! Asks the permission again; shows or hides the add button and the cards' buttons.
    void applyPermission();
    void showNotice(const QString &text, bool isError);
    QWidget *buildCountLine();
    QWidget *buildEmptyPanel();
    QWidget *buildSummary(QWidget *add);
    QWidget *buildSearchBox();
    QWidget *buildAddButton();
    void rebuildScopeButtons();
    void showChosenScope();
    QCoro::Task<> openEditor(std::optional<QJsonObject> record);

    RecordListNotifier *m_notifier;
    bool m_canEdit = false;
    bool m_canAdd = false;
    QWidget *m_above = nullptr;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_addButton = nullptr;
    //! What is hidden with the add button: the app bar's right block when it holds nothing else.
    QWidget *m_addHolder = nullptr;
    QLabel *m_count = nullptr;
    QProgressBar *m_progress = nullptr;
    QStackedWidget *m_stack = nullptr;
    QListView *m_list = nullptr;
    RecordListModel *m_model = nullptr;
    CardDelegate *m_delegate = nullptr;
    QWidget *m_scopeHolder = nullptr;
    QList<widget::SButton *> m_scopeButtons;
    QWidget *m_noScope = nullptr;
    QWidget *m_empty = nullptr;
    QWidget *m_loading = nullptr;
    QPointer<QWidget> m_errorView;
    QPointer<QWidget> m_retry;
    QPointer<RecordFormDialog> m_form;
    QWidget *m_searchBox = nullptr;
    widget::TextController *m_search = nullptr;
    QWidget *m_clear = nullptr;
    QList<widget::SDropDown *> m_filters;
    QPushButton *m_clearFilters = nullptr;
    //! Stands in place of the cards while a load hides them.
    QWidget *m_blank = nullptr;
    bool m_stacked = false;
    //! The window's width class at the last resize, for a page's own cards.
    int m_widthClass = -1;
};

//! The page of `descriptor` (its own notifier), named `objectName` when one is given, with its
//! first load started.
RecordListPage *startedPage(Descriptor descriptor, const QString &objectName = QString());

} // namespace recordlist
