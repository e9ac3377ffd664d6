#pragma once

// The record-list settings page: the records as painted cards with edit and delete, the add
// button and the count in the app bar, the form dialog built from the descriptor's fields, one
// busy bar, the empty panel and, for a failed load, the error view with its retry.

#include "page/record_list/card_delegate.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_list_descriptor.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_notice.h"
#include "page/record_list/record_search_box.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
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
class SDropDown;
class SButton;
class TextController;
} // namespace widget

namespace recordlist {

class RecordListNotifier;

//! A record-list page: the whole list with its size and, for users who hold the descriptor's
//! permission, add, rename and delete. Notices show as toasts or message dialogs.
//!
//! What the user asks of a record is a signal of the page, answered by the kit's own handler
//! unless the page that composes the kit takes the request over (`takeOver`) and answers it
//! itself.
class RecordListPage : public QWidget
{
    Q_OBJECT
public:
    //! The requests a page may answer itself.
    enum class Request {
        //! `addRequested`; the kit's handler opens the add form.
        add,
        //! `editRequested`; the kit's handler opens the rename form.
        edit,
        //! `removeRequested`; the kit's handler asks before deleting.
        remove,
        //! `actionTriggered`, every action; the kit's handler asks before the descriptor's
        //! card action of that name (`takeOver(name)` takes one action over).
        action,
    };

    //! Takes over `notifier`; nothing is loaded until `start`.
    explicit RecordListPage(RecordListNotifier *notifier, QWidget *parent = nullptr);
    ~RecordListPage() override;

    //! Starts the first load.
    void start();

    //! `request` is the page's own to answer: the kit's handler no longer runs for it.
    void takeOver(Request request);
    bool takesOver(Request request) const { return m_takenOver.contains(request); }
    //! The card action `action` (`CardAction::name`) is the page's own to answer: the kit
    //! neither asks nor calls for it; the others stay the kit's.
    void takeOver(const QString &action);
    bool takesOver(const QString &action) const;

    RecordListNotifier &notifier() const { return *m_notifier; }
    const Descriptor &descriptor() const;
    //! Null under the summary header.
    core::PageAppBar *appBar() const { return m_appBar; }
    //! The add button; null for read-only users and those who may not add.
    QWidget *addButton() const { return m_canAdd ? m_addButton : nullptr; }
    //! Puts a widget of the page's own into the app bar's right block, before the text add
    //! button there (`Descriptor::textAdd`); it stays when the add button hides. Does nothing
    //! on a page without that block.
    void addBarTool(QWidget *tool);
    //! The widgets `addBarTool` put there, in their order.
    QList<QWidget *> barTools() const;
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
    //! The area of the card action `action`; empty: the first the record offers.
    QRect actionArea(int row, const QString &action = {}) const;
    //! The form open now, for tests.
    RecordFormDialog *openForm() const { return m_form; }
    //! The search box, its text and its clear button (shown only while there is text); null
    //! on pages without a search.
    RecordSearchBox *searchBox() const { return m_searchBox; }
    widget::TextController *searchController() const;
    QWidget *clearButton() const;
    //! The search box's drop-down `key` (`SearchBox::filters`) and its button that clears the
    //! search and every drop-down; null where the page has none.
    widget::SDropDown *filterDropDown(const QString &key) const;
    QPushButton *clearFiltersButton() const;
    //! The empty panel's text and, where it has one, its note.
    QLabel *emptyText() const;
    QLabel *emptyNote() const;
    //! The painted card's parts of a row, in the list's viewport coordinates; empty where the
    //! page paints cards of its own.
    RecordCardDelegate::Areas cardAreas(int row) const;

    //! The form: renames `record`, or adds a record when none is given.
    QCoro::Task<> showForm(std::optional<QJsonObject> record);
    //! Opens the page `editor` makes for `record` full-screen once the scopes are there; the
    //! list loads again when it closes, saved or not, unless the page reloads it itself.
    QCoro::Task<> openEditor(EditorFactory editor, std::optional<QJsonObject> record);
    //! Asks before deleting `record`.
    QCoro::Task<> showDeleteDialog(QJsonObject record);
    //! Asks before the descriptor's card action `action` on `record`, then runs it.
    QCoro::Task<> showActionDialog(QJsonObject record, QString action);

signals:
    //! The add button was pressed (shown only to those who may add).
    void addRequested();
    //! A card's edit or delete button was pressed (shown only to those who may change).
    void editRequested(const QJsonObject &record);
    void removeRequested(const QJsonObject &record);
    //! A card was tapped outside its buttons, by anybody who sees the list; the kit does
    //! nothing with it.
    void activated(const QJsonObject &record);
    //! A card's action button or tick was pressed: `action` is the action's name
    //! (`CardAction::name`, `Tick::action`).
    void actionTriggered(const QJsonObject &record, const QString &action);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectDefaultHandlers();
    //! Emits `addRequested` for a user who may add.
    void requestAdd();
    void rebuild();
    //! Asks the permission again; shows or hides the add button and the cards' buttons.
    void applyPermission();
    void showNotice(const QString &text, bool isError);
    QWidget *buildCountLine();
    QWidget *buildEmptyPanel();
    QWidget *buildSummary(QWidget *add);
    QWidget *buildAddButton();
    QWidget *buildNoScopePanel();
    void rebuildScopeButtons();
    void showChosenScope();

    RecordListNotifier *m_notifier;
    QSet<Request> m_takenOver;
    QSet<QString> m_takenOverActions;
    bool m_canEdit = false;
    bool m_canAdd = false;
    QWidget *m_above = nullptr;
    core::PageAppBar *m_appBar = nullptr;
    QWidget *m_addButton = nullptr;
    //! The app bar's right block that holds the text add button and the page's own tools.
    QWidget *m_barTools = nullptr;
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
    RecordSearchBox *m_searchBox = nullptr;
    //! Stands in place of the cards while a load hides them.
    QWidget *m_blank = nullptr;
    bool m_stacked = false;
    //! The window's width class at the last resize, for a page's own cards.
    int m_widthClass = -1;
};

//! Adding and editing on `page` open a page of `editor`'s instead of the form
//! (`RecordListPage::openEditor`): the page takes both requests over.
void editOnPages(RecordListPage &page, EditorFactory editor);

//! The page of `descriptor` (its own notifier), named `objectName` when one is given, with its
//! first load started.
RecordListPage *startedPage(Descriptor descriptor, const QString &objectName = QString());

} // namespace recordlist
