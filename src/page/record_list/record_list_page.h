#pragma once

// The record-list settings page: the records as painted cards with edit and delete, the add
// button and the count in the app bar, the form dialog built from the descriptor's fields, one
// busy bar, the empty panel and, for a failed load, the error view with its retry.

#include "page/record_list/add_buttons.h"
#include "page/record_list/app_bar_header.h"
#include "page/record_list/card_actions.h"
#include "page/record_list/card_delegate.h"
#include "page/record_list/empty_panel.h"
#include "page/record_list/group_heading_delegate.h"
#include "page/record_list/list_panels.h"
#include "page/record_list/panel_header.h"
#include "page/record_list/record_board.h"
#include "page/record_list/record_card_delegate.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_filter_model.h"
#include "page/record_list/record_form_dialog.h"
#include "page/record_list/record_group_model.h"
#include "page/record_list/record_list_descriptor.h"
#include "page/record_list/record_list_model.h"
#include "page/record_list/record_list_view.h"
#include "page/record_list/record_moves.h"
#include "page/record_list/record_notice.h"
#include "page/record_list/record_pick_adder.h"
#include "page/record_list/record_picker.h"
#include "page/record_list/record_search_box.h"
#include "page/record_list/summary_header.h"

#include <QAbstractItemView>
#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QLabel;
class QListView;
class QMenu;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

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

//! How a page looks while a load runs.
enum class Loading {
    //! The busy bar under the header, over the cards, which cannot be tapped meanwhile.
    bar,
    //! The busy bar above the header.
    barOnTop,
    //! The busy bar under the header, and nothing in place of the cards.
    hidden,
};

//! A record-list page: the whole list with its size and, for users who hold the descriptor's
//! permission, add, rename and delete. Notices show as toasts or message dialogs.
//!
//! What the user asks of a record is a signal of the page, answered by the kit's own handler
//! unless the page that composes the kit gives a handler of its own (`setAddHandler` ...). A
//! card's further actions are the page's `QAction`s (`addCardAction`).
//!
//! A page factory composes what stands around the cards: a header (`addHeader`: an
//! `AppBarHeader`; `addAbove`: a `SummaryHeader` or a `PanelHeader` with the page's own
//! panels), the empty, loading and no-scope panels, the loading look and who may add. Bare, the
//! page is the cards under the busy bar, with the plain `EmptyPanel`.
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
    };

    //! The page `descriptor` describes, its source made from it (`makeSource`); nothing is
    //! loaded until `start`.
    explicit RecordListPage(Descriptor descriptor, QWidget *parent = nullptr);
    //! The same over `source`, made beforehand from `descriptor` (`makeSource`: a test that
    //! stages its calls), which the page takes over.
    RecordListPage(Descriptor descriptor, RecordListNotifier *source, QWidget *parent = nullptr);
    ~RecordListPage() override;

    // Composition, by the page's factory before `start`.
    //! Puts `part` across the page's top, under the parts before it and over the busy bar. An
    //! `AppBarHeader` is built for the page and joined to it: its taps (add, refresh, a scope)
    //! reach the page and the page's count and scopes reach it.
    void addHeader(QWidget *part, Qt::Alignment alignment = {});
    //! Puts `part` over the cards inside the content's width, under the search box. A
    //! `SummaryHeader` or a `PanelHeader` is joined to the page as an `AppBarHeader` is.
    void addAbove(QWidget *part);
    //! The kit's add button (`addButton`, `textAddButton`) for this page: its text the page's
    //! `addKey`, a tap its `requestAdd`, registered as its add button (`setAddButton`); null on
    //! a read-only list. For a page's own panel or header.
    QWidget *makeAddButton(AddButtonLook look = {});
    QWidget *makeTextAddButton(bool onPrimary);
    //! Replaces the empty panel.
    void setEmptyPanel(EmptyPanel *panel);
    //! Replaces the empty panel with the kit's in the look of `options`, over the page's
    //! `emptyKey` and `emptyIcon`.
    void setEmptyPanel(EmptyPanel::Options options);
    //! While a load or a change runs, `panel` (a text and a spinner, `widget::loadingPanel`)
    //! stands in place of the cards, or only while there are no records (`onlyWhenEmpty`: a
    //! reload over records shows the busy bar).
    void setLoadingPanel(QWidget *panel, bool onlyWhenEmpty = false);
    //! What stands in place of the cards when the server has no scope at all; unset: the empty
    //! panel.
    void setNoScopePanel(QWidget *panel);
    //! How the page looks while a load runs (`Loading::bar` unless set).
    void setLoading(Loading look);
    //! The busy bar keeps its room while hidden, so the list never moves (true unless set).
    void setBusyBarKeepsRoom(bool keeps);
    //! Who may add, where it is fewer than who may change (administrators only); unset: who may
    //! change the records. Asked at every build of the list, as the permission is.
    void setAddRule(std::function<bool()> mayAdd);
    const std::function<bool()> &addRule() const;
    //! Which records offer their edit and delete, on the cards and to the kit's handlers;
    //! unset: what each record's own "editable" and "removable" say.
    void setRecordRights(RecordRights rights);
    const RecordRights &recordRights() const;
    //! `button` adds: it and `holder` (what hides with it; null: the button alone) show only to
    //! those who may add. The kit's add buttons (`addButton`) register themselves; a page's own
    //! button connects its click to `requestAdd`.
    void setAddButton(QWidget *button, QWidget *holder = nullptr);
    //! Emits `addRequested` for a user who may add.
    void requestAdd();
    //! Shows the records under headed groups: `groups` stands between the records and the list,
    //! its headings painted around the cards (`GroupHeadingDelegate`). Rows stay the records'
    //! rows (`model`) for the cards' presses and areas.
    void showGroups(RecordGroupModel *groups);
    //! The headed groups; null without.
    RecordGroupModel *groups() const { return m_groups; }

    //! Puts `action` on the cards whose record `rule` offers it, for the users who hold its
    //! right (`ActionRule::right`; unset: those who may change the records), after the card
    //! actions added before it. The page answers its `triggered` itself: `recordOf(action)` is
    //! then the card's record. A card's menu (`cardMenu`) offers it too.
    void addCardAction(QAction *action, ActionRule rule = {});
    const CardActions &cardActions() const { return m_cardActions; }
    //! The kit's edit and delete of a card as actions, for a card's menu: each emits
    //! `editRequested` or `removeRequested` with the card's record.
    QAction *editAction() const;
    QAction *removeAction() const;
    //! What the card of `row` offers this user, in the card's order: edit, the card actions,
    //! delete.
    QList<QAction *> actionsFor(int row) const;
    //! The menu of the card at `index` (of `model()`): what it offers (`actionsFor`), each
    //! entry carrying the card's record; null when it offers nothing. The page owns it; whoever
    //! shows it (`QMenu::popup`) deletes it once closed.
    QMenu *cardMenu(const QModelIndex &index);
    //! Triggers `action` with the record of `row`, as a press on its button does: nothing
    //! unless the card offers it to this user and it is enabled.
    void triggerAction(int row, QAction *action);

    //! The page answers a request itself: `handler` runs in place of the kit's form (an add,
    //! a rename) or delete question.
    using RecordHandler = std::function<void(const QJsonObject &record)>;
    void setAddHandler(std::function<void()> handler);
    void setEditHandler(RecordHandler handler);
    void setRemoveHandler(RecordHandler handler);

    //! Starts the first load.
    void start();

    //! The text input of the field with `key` is made with the options `tuning` adds, in every
    //! form the page opens.
    void tuneInput(const QString &key, InputTuning tuning);

    //! True when the page answers `request` with a handler of its own.
    bool answersItself(Request request) const;

    RecordListNotifier &notifier() const { return *m_notifier; }
    const Descriptor &descriptor() const { return m_descriptor; }
    //! The bar of an `AppBarHeader`; null without one.
    core::PageAppBar *appBar() const;
    //! The add button; null for read-only users and those who may not add.
    QWidget *addButton() const;
    //! Puts a widget of the page's own into the app bar's right block, before the text add
    //! button there (`AppBarHeader::Add::tools`); it stays when the add button hides. Does
    //! nothing on a page without that block.
    void addBarTool(QWidget *tool);
    //! The widgets `addBarTool` put there, in their order.
    QList<QWidget *> barTools() const;
    //! The page's own first panel above the cards (`PanelHeader::addPanel`); null without one.
    QWidget *abovePanel() const;
    //! The count in the app bar or the summary; null when the page shows none.
    QLabel *countLabel() const;
    QProgressBar *progressBar() const;
    QListView *listView() const { return m_list; }
    //! The records as the cards show them: sorted, searched and filtered.
    RecordFilterModel *model() const { return m_filter; }
    //! The records as loaded.
    RecordListModel *recordModel() const { return m_model; }
    //! What paints the cards: the kit's card or the page's own (`Descriptor::cards`).
    CardDelegate *cards() const { return m_delegate; }
    //! The scopes' buttons, in the scopes' order; empty on pages without scopes.
    QList<widget::SButton *> scopeButtons() const;
    //! The panel that stands in place of the cards when the server has no scope at all
    //! (`setNoScopePanel`); null without one.
    QWidget *noScopePanel() const;
    EmptyPanel *emptyPanel() const;
    //! The panel that stands in place of the cards while loading (`setLoadingPanel`); null on
    //! pages that show the busy bar instead.
    QWidget *loadingPanel() const;
    //! The failed load's view, its message and its retry button; null unless the last load
    //! failed.
    QWidget *errorView() const;
    QLabel *errorLabel() const;
    QWidget *retryButton() const;
    //! The panel shown now: the list, the empty panel or the error view.
    QWidget *shownPanel() const;
    //! True when the user may add, rename and delete (asked again at every build of the list).
    bool canEdit() const { return m_canEdit; }
    //! The edit and delete areas of a row's card, in the list's viewport coordinates; null for
    //! read-only users.
    QRect editArea(int row) const;
    QRect deleteArea(int row) const;
    //! The area of the card action `action` (`addCardAction`) on the card of `row`; null where
    //! the card does not show it. None: the first the card shows.
    QRect actionArea(int row, const QAction *action = nullptr) const;
    //! The form open now, for tests.
    RecordFormDialog *openForm() const { return m_form; }
    //! Puts the search box `look` over the cards (and over the page's own panel): the cards
    //! show the records it and its drop-downs let through (`model`). Once, as the page is
    //! composed.
    RecordSearchBox *addSearch(SearchBox look);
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

    // The cards' list, for the keyboard as for the mouse (record_list_page_view.cpp).
    //! Measures the cards again (they changed their shape): the delegate's `sizeHintChanged`,
    //! the rows, the current card and the chosen ones kept.
    void remeasureCards();
    //! How cards are chosen: one at a time (`SingleSelection`, unless set), several at once
    //! for a page's bulk work (`ExtendedSelection`), or none.
    void setSelectionMode(QAbstractItemView::SelectionMode mode);
    //! The chosen cards' records, in the cards' order.
    QList<QJsonObject> selectedRecords() const;
    //! The card's menu open now; null without one.
    QMenu *openMenu() const;
    //! What a list takes drops from (`takeDrops`).
    enum class Drops {
        //! Its own cards: a new order.
        withinList,
        //! Its own cards and those of the other lists of a board.
        fromOtherLists,
    };
    //! The cards can be dragged, and a drop of records on the list is `drop`'s to take.
    void takeDrops(RecordListModel::DropHandler drop, Drops drops);
    //! The list keeps the order its cards are dragged to (a page in the server's order with
    //! `Calls::reorder`): a drop shows the new order at once and sends it (`moveRecords`), and a
    //! refusal puts the card back and is told.
    void keepDragOrder();

    //! The form: renames `record`, or adds a record when none is given, its inputs starting
    //! from `start` where it has their keys (a record picked from another list).
    QCoro::Task<> showForm(std::optional<QJsonObject> record,
                           std::optional<QJsonObject> start = std::nullopt);
    //! Opens the page `editor` makes for `record` full-screen once the scopes are there; the
    //! list loads again when it closes, saved or not, unless the page reloads it itself.
    QCoro::Task<> openEditor(EditorFactory editor, std::optional<QJsonObject> record);
    //! Asks before deleting `record` (`askThenRemove` with the descriptor's `deletion`).
    QCoro::Task<> showDeleteDialog(QJsonObject record);

signals:
    //! The add button was pressed (shown only to those who may add).
    void addRequested();
    //! A card's edit or delete button was pressed (shown only to those who may change).
    void editRequested(const QJsonObject &record);
    void removeRequested(const QJsonObject &record);
    //! A card was tapped outside its buttons, by anybody who sees the list; the kit does
    //! nothing with it.
    void activated(const QJsonObject &record);
    //! The menu key or a right click on the card at `index` (of `model()`), its menu to open
    //! at `globalPos`; the kit's handler pops `cardMenu` up there.
    void contextMenuRequested(const QModelIndex &index, const QPoint &globalPos);
    //! The form for `record` (none: an add) is built and about to open: a page changes there
    //! what it alone changes on its form (`RecordFormDialog::setLead` ...).
    void formOpened(recordlist::RecordFormDialog *form, const std::optional<QJsonObject> &record);
    //! The count the page's headers show: the records loaded, "-" after a failed load.
    void countChanged(const QString &count);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void connectDefaultHandlers();
    //! What the page's headers are built for.
    HeaderFacts headerFacts() const;
    //! The count its headers show now.
    QString countText() const;

    void rebuild();
    //! The list's keys, menus, selection and card areas (record_list_page_view.cpp).
    void setUpCards();
    //! The card of the list's `index` in `model()`; invalid for a heading.
    QModelIndex cardOf(const QModelIndex &viewIndex) const;
    void openCard(const QModelIndex &card);
    void removeCard(const QModelIndex &card);
    void showCardMenu(const QModelIndex &card, const QPoint &globalPos);
    //! Enables or disables the cards while a load runs; the keyboard's place in the list is
    //! given back after it.
    void enableCards(bool enabled);
    //! Asks the permission again; shows or hides the add button and the cards' buttons.
    void applyPermission();
    void showNotice(const QString &text, bool isError);
    void rebuildScopeButtons();
    void showChosenScope();
    //! The list's index of the record in `row` of `model`.
    QModelIndex viewIndex(int row) const;

    //! What the page is made of; its parts get only what they need of it.
    Descriptor m_descriptor;
    RecordListNotifier *m_notifier;
    CardActions m_cardActions;
    QHash<QString, InputTuning> m_inputTunings;
    bool m_canEdit = false;
    // The page's own state, in record_list_page_p.h.
    struct Frame;
    struct AddControl;
    struct Requests;
    struct CardShape;
    std::unique_ptr<Frame> m_frame;
    std::unique_ptr<AddControl> m_add;
    std::unique_ptr<Requests> m_requests;
    std::unique_ptr<CardShape> m_shape;
    RecordListView *m_list = nullptr;
    RecordListModel *m_model = nullptr;
    RecordGroupModel *m_groups = nullptr;
    RecordFilterModel *m_filter = nullptr;
    CardDelegate *m_delegate = nullptr;
    ListPanels *m_panels = nullptr;
    QPointer<RecordFormDialog> m_form;
    RecordSearchBox *m_searchBox = nullptr;
    //! The card's menu open now.
    QPointer<QMenu> m_menu;
};

//! Asks `question` over `page` for a user who may change its records; a yes deletes `record`
//! through the page's notifier, which tells the outcome.
QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question);

//! What a card action's handler calls for a change of `record` the kit sends: asks `question`
//! over `page` (none: nothing is asked), and a yes sends `call` through the page's notifier,
//! which tells the outcome and applies or reloads.
QCoro::Task<> askThenAct(RecordListPage &page, QJsonObject record,
                         std::optional<SaveQuestion> question, ActionCall call);

//! The add button of `page` opens `add`'s picker in place of the add form (the page answers
//! the add request with its own handler); the add goes through the page's notifier, which tells its
//! outcome.
void addFromPicked(RecordListPage &page, PickedAdd add);

//! Adding and editing on `page` open a page of `editor`'s instead of the form
//! (`RecordListPage::openEditor`): the page answers both requests with its own handlers.
void editOnPages(RecordListPage &page, EditorFactory editor);

//! The source of `descriptor`'s page: its calls, its rules (the name's key from the form), its
//! notices (a refusal the form alone shows), its topic.
RecordListNotifier *makeSource(const Descriptor &descriptor, QObject *parent = nullptr);

//! The delegate that paints the cards of `descriptor`'s page on `list` (`Descriptor::cards`,
//! else the kit's card in its default look), told the page's `CardFrame`.
CardDelegate *cardsFor(const Descriptor &descriptor, QListView *list);

//! What a page's factory adds to the kit's page: its header, panels and handlers.
using PageComposer = std::function<void(RecordListPage &page)>;

//! The page of `descriptor` (its own notifier) as `compose` puts it together, named
//! `objectName` when one is given, with its first load started.
RecordListPage *startedPage(Descriptor descriptor, const PageComposer &compose = {},
                            const QString &objectName = QString());

} // namespace recordlist
