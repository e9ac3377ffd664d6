/*
 * Builds the page's widgets once, then keeps them in step with the notifier: its `changed` signal
 * runs `rebuild`, which hands the loaded records to the model, asks the rights again and picks the
 * one panel to show. Records travel from the notifier through the model and the filter to the
 * list, and the rows used here are the filter's rows, which `viewIndex` turns into places in the
 * list. Presses come back from the delegate as rows, are checked and leave as signals that carry
 * the record. A page is composed first and started last, since `start` sets off the first load.
 */
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page_p.h"
#include "page/record_list/record_list_view.h"
#include "page/record_list/record_notice.h"
#include "page/record_list/record_search_box.h"
#include "template/icon/material_icon.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QAction>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

RecordListPage::RecordListPage(Descriptor descriptor, QWidget *parent)
    : RecordListPage(std::move(descriptor), nullptr, parent)
{}

// The initialisers run in the order the members are declared, so `makeSource` reads `m_descriptor`
// after the parameter was moved into it. A null `source` means the page makes its own.
RecordListPage::RecordListPage(Descriptor descriptor, RecordListNotifier *source, QWidget *parent)
    : QWidget(parent)
    , m_descriptor(std::move(descriptor))
    , m_notifier(source ? source : makeSource(m_descriptor))
    , m_frame(std::make_unique<Frame>())
    , m_add(std::make_unique<AddControl>())
    , m_requests(std::make_unique<Requests>())
    , m_shape(std::make_unique<CardShape>())
{
    // The page owns the source from here on, made here or given, and its destructor relies on the
    // notifier still being there.
    m_notifier->setParent(this);
    const Descriptor &d = m_descriptor;
    setObjectName(d.topic + QStringLiteral("ListPage"));
    // An empty permission lets everybody change the records unless the list is read-only. This is
    // the first answer only: `applyPermission` asks the same again at every rebuild and must keep
    // the same condition.
    m_canEdit = !d.readOnly && (d.permission.isEmpty() ||
                                !core::AccountService::yetkiHatasi(d.module, d.permission));
    m_add->allowed = m_canEdit;
    connectDefaultHandlers();

    m_frame->column = new QVBoxLayout(this);
    m_frame->column->setContentsMargins(0, 0, 0, 0);
    m_frame->column->setSpacing(0);
    // The headers get a layout of their own ahead of the busy bar, so parts added to it later
    // still land above the bar.
    m_frame->headers = new QVBoxLayout;
    m_frame->headers->setSpacing(0);
    m_frame->column->addLayout(m_frame->headers);
    m_frame->progress = widget::busyBar(QStringLiteral("recordListProgress"), this);
    m_frame->column->addWidget(m_frame->progress);
    // Where a page's search box goes (`addSearch`): over the cards and the page's own panel.
    m_frame->searchSlot = new QVBoxLayout;
    m_frame->searchSlot->setContentsMargins(0, 0, 0, 0);
    m_frame->searchSlot->setSpacing(0);

    m_panels = new ListPanels(this);
    // The model holds the records as loaded, the filter sits on it and the list shows the filter.
    // A row from the delegate is therefore a row of `m_filter`, not of `m_model`.
    m_model = new RecordListModel(m_descriptor, this);
    m_filter = new RecordFilterModel(m_descriptor, m_model, this);
    m_list = new RecordListView(m_panels);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setModel(m_filter);
    // The list measures one card and takes that size for the rest, which holds only while all
    // cards are equally high; `showGroups` turns it off.
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;padding-top:%1px;}")
                              .arg(d.listTopPadding));
    m_list->viewport()->setAutoFillBackground(false);
    // A page's own cards come last: they may tune the list to their shape.
    m_delegate = cardsFor(d, m_list);
    m_delegate->setEditable(m_canEdit);
    m_cardActions.applyRights(m_canEdit);
    // The delegate gets the address of the page's own member, so rights applied to `m_cardActions`
    // later reach the cards without setting it again.
    m_delegate->setActions(&m_cardActions);
    m_list->setItemDelegate(m_delegate);
    // The row is compared with the filter's present size because the filter may have shrunk since
    // the card was painted. The rights are asked here too, not only when the button is drawn.
    connect(m_delegate, &CardDelegate::editRequested, this, [this](int row) {
        if (m_canEdit && row < m_filter->rowCount() &&
            recordRights().offersEdit(m_filter->record(row)))
            emit editRequested(m_filter->record(row));
    });
    // Asks the notifier for its remove call rather than the descriptor, because `setCalls` may
    // have replaced the calls since the page was built.
    connect(m_delegate, &CardDelegate::deleteRequested, this, [this](int row) {
        if (m_canEdit && m_notifier->calls().remove && row < m_filter->rowCount() &&
            recordRights().offersRemove(m_filter->record(row)))
            emit removeRequested(m_filter->record(row));
    });
    // No right is asked: opening a card is open to read-only users as well.
    connect(m_delegate, &CardDelegate::openRequested, this, [this](int row) {
        if (row < m_filter->rowCount())
            emit activated(m_filter->record(row));
    });
    connect(m_delegate, &CardDelegate::actionRequested, this,
            [this](int row, QAction *action) { triggerAction(row, action); });
    // The kit's edit and delete as actions, for a card's menu.
    m_requests->editAction =
        new QAction(tmpl::MaterialIcon::icon(QStringLiteral("edit"), palette().text().color()),
                    Lang::txt(QStringLiteral("duzenle")), this);
    m_requests->removeAction =
        new QAction(tmpl::MaterialIcon::icon(QStringLiteral("delete"), palette().text().color()),
                    Lang::txt(QStringLiteral("sil")), this);
    m_requests->editAction->setObjectName(QStringLiteral("recordCardEdit"));
    m_requests->removeAction->setObjectName(QStringLiteral("recordCardDelete"));
    // The menu's action has no row, so the record comes from the action itself. The rights are
    // asked at the moment of the trigger, as they may have changed while the menu was open.
    connect(m_requests->editAction, &QAction::triggered, this, [this] {
        const QJsonObject record = recordOf(m_requests->editAction);
        if (m_canEdit && recordRights().offersEdit(record))
            emit editRequested(record);
    });
    connect(m_requests->removeAction, &QAction::triggered, this, [this] {
        const QJsonObject record = recordOf(m_requests->removeAction);
        if (m_canEdit && m_notifier->calls().remove && recordRights().offersRemove(record))
            emit removeRequested(record);
    });
    setUpCards();
    m_panels->setList(m_list);
    m_panels->setEmpty(new EmptyPanel(d.emptyIcon, d.emptyKey, {}, m_panels));

    // The search, the parts over the cards and the cards in one column, centred up to the
    // content's width.
    auto *centre = new QHBoxLayout;
    m_frame->box = new QWidget(this);
    // The box is wider than the content by one card margin on each side, so that the cards
    // themselves can reach the full content width: for 600 the box may grow to 600 plus two
    // margins. Zero sets no limit.
    if (d.contentMaxWidth > 0)
        m_frame->box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
    m_frame->boxColumn = new QVBoxLayout(m_frame->box);
    m_frame->boxColumn->setContentsMargins(0, 0, 0, 0);
    m_frame->boxColumn->setSpacing(0);
    m_frame->boxColumn->addLayout(m_frame->searchSlot);
    m_frame->aboveParts = new QVBoxLayout;
    m_frame->aboveParts->setSpacing(0);
    m_frame->boxColumn->addLayout(m_frame->aboveParts);
    m_frame->boxColumn->addWidget(m_panels, 1);
    centre->addWidget(m_frame->box, 1);
    m_frame->column->addLayout(centre, 1);

    // The notifier stores this callback, so it holds a guarded pointer and a notice that comes
    // once the page is gone is dropped.
    QPointer<RecordListPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self)
            self->showNotice(text, isError);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &RecordListPage::rebuild);
    connect(m_notifier, &RecordListNotifier::scopesChanged, this,
            &RecordListPage::rebuildScopeButtons);
    // Shows the state before any signal arrives, so a source that already holds records is shown
    // at once. It has to come last, as it uses the model, the delegate and the panels made above.
    rebuild();
}

const std::function<bool()> &RecordListPage::addRule() const
{
    return m_add->rule;
}

QAction *RecordListPage::editAction() const
{
    return m_requests->editAction;
}

QAction *RecordListPage::removeAction() const
{
    return m_requests->removeAction;
}

// The button may exist and still be withheld: null is given whenever the last permission check
// refused adding.
QWidget *RecordListPage::addButton() const
{
    return m_add->allowed ? m_add->button.data() : nullptr;
}

QProgressBar *RecordListPage::progressBar() const
{
    return m_frame->progress;
}

QWidget *RecordListPage::noScopePanel() const
{
    return m_panels->noScope();
}

EmptyPanel *RecordListPage::emptyPanel() const
{
    return m_panels->empty();
}

QWidget *RecordListPage::loadingPanel() const
{
    return m_panels->loading();
}

QWidget *RecordListPage::errorView() const
{
    return m_panels->errorView();
}

QWidget *RecordListPage::retryButton() const
{
    return m_panels->retryButton();
}

RecordListPage::~RecordListPage()
{
    // Calls still under way finish without showing anything.
    m_notifier->setMessageCallback({});
}

// The rights are kept in the delegate alone and `recordRights` reads them back from there, so the
// painted buttons and the page's handlers follow one rule.
void RecordListPage::setRecordRights(RecordRights rights)
{
    m_delegate->setRights(std::move(rights));
    m_list->viewport()->update();
}

const RecordRights &RecordListPage::recordRights() const
{
    return m_delegate->rights();
}

// Works on copies, so the descriptor stays as it was. Two values are derived and overwrite
// whatever the descriptor's own rules and notices held: the name's key, and whether a refusal
// shows in the form only.
RecordListNotifier *makeSource(const Descriptor &descriptor, QObject *parent)
{
    SourceRules rules = descriptor.source;
    rules.nameKey = descriptor.recordNameKey();
    Notices notices = descriptor.notices;
    notices.refusalInFormOnly = descriptor.form.refusal == FormRefusal::form;
    return new RecordListNotifier(descriptor.calls, std::move(rules), std::move(notices),
                                  descriptor.topic, parent);
}

// Returns without waiting for the reply; what the load brings reaches the page through the
// notifier's signals.
void RecordListPage::start()
{
    core::fireAndForget(m_notifier->load(), "record list load");
}

void RecordListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page's own cards may take another shape at another width class of the window.
    const QWidget *host = window();
    // The class is that of the whole window, not of the page, so a narrow page in a wide window
    // keeps the wide shape.
    const int widthClass = int(widget::widthClassOf(host ? host->width() : width()));
    if (!qobject_cast<RecordCardDelegate *>(m_delegate) && widthClass != m_shape->widthClass) {
        // The first size is the one the list lays its cards out in as it shows: only a later
        // class measures them again.
        const bool measured = m_shape->widthClass != -1 || m_list->isVisible();
        // Stored even when nothing is measured, so the next resize has a class to compare with: a
        // first size on a hidden list only records its class, and a later change of class measures
        // the cards.
        m_shape->widthClass = widthClass;
        if (measured)
            remeasureCards();
    }
    // Stacking matters only where the cards show buttons. Comparing with the remembered value
    // keeps a resize from measuring the cards again at every step.
    const bool stacked = m_delegate->showsAnyButtons() && m_delegate->isStacked(this);
    if (stacked != m_shape->stacked) {
        m_shape->stacked = stacked;
        remeasureCards();
    }
}

// With nothing kept, a failed load gives "-"; a failed reload that kept 12 records gives "12"; a
// load running over an empty list gives "0", since the dash waits until loading has ended.
QString RecordListPage::countText() const
{
    // A failed load has no count to tell: a dash, never a "0" that reads as "none".
    return !m_notifier->isLoading() && m_notifier->loadError() && m_notifier->loaded().isEmpty()
               ? QStringLiteral("-")
               : QString::number(m_notifier->loaded().size());
}

QWidget *RecordListPage::shownPanel() const
{
    return m_panels->currentWidget();
}

// Finds the label by its object name inside the error view, so that name must stay the same as the
// one the view's builder sets.
QLabel *RecordListPage::errorLabel() const
{
    return m_panels->errorView()
               ? m_panels->errorView()->findChild<QLabel *>(QStringLiteral("errorMessage"))
               : nullptr;
}

void RecordListPage::applyPermission()
{
    const Descriptor &d = descriptor();
    const bool canEdit =
        !d.readOnly &&
        (d.permission.isEmpty() || !core::AccountService::yetkiHatasi(d.module, d.permission));
    // Adding needs the right to change first; the page's own rule can narrow that right but never
    // widen it, and it is asked only of users who may change.
    const bool canAdd = canEdit && (!m_add->rule || m_add->rule());
    m_add->allowed = canAdd;
    if (m_add->button)
        m_add->button->setVisible(canAdd);
    if (m_add->holder)
        m_add->holder->setVisible(canAdd);
    // Read before the new rights are applied, because the comparison below needs the state the
    // cards were last measured with.
    const bool hadButtons = m_delegate->showsAnyButtons();
    m_cardActions.applyRights(canEdit);
    m_delegate->setEditable(canEdit);
    const bool buttons = m_delegate->showsAnyButtons();
    // Runs at every rebuild, so the costly measuring is left out when nothing changed. The buttons
    // are compared as well as the right, since card actions with rights of their own can appear
    // while `canEdit` stays the same.
    if (canEdit == m_canEdit && buttons == hadButtons)
        return;
    m_canEdit = canEdit;
    // Remembered here so that the next resize does not take the new shape for a change and measure
    // once more.
    m_shape->stacked = buttons && m_delegate->isStacked(this);
    remeasureCards();
    m_list->viewport()->update();
}

// Picks one panel by precedence: a running load first, then an error with no records kept, then
// the missing scopes, then the empty panel, and the list last. Moving a case changes what the user
// sees when two hold at once.
void RecordListPage::rebuild()
{
    // First the cards' records: the page's own panel reads the shown ones.
    m_model->setLoaded(m_notifier->loaded());
    applyPermission();
    showChosenScope();
    const bool loading = m_notifier->isLoading();
    // Over records already shown, a page may keep them under the busy bar.
    QWidget *loadingPanel = m_panels->loading() && !(m_panels->loadingOnlyWhenEmpty() &&
                                                     !m_notifier->loaded().isEmpty())
                                ? m_panels->loading()
                                : nullptr;
    // The bar and the loading panel never show together. With a panel meant only for an empty
    // list, a reload over 12 records shows the bar and a load over none shows the panel.
    m_frame->progress->setVisible(loading && !loadingPanel);
    emit countChanged(countText());
    if (m_searchBox)
        m_searchBox->showChoices();
    // The old error view goes as soon as a new load starts. The code below builds a view only when
    // there is none, so without this a second failure would still show the first one's message.
    if (m_panels->errorView() &&
        (loading || !m_notifier->loadError() ||
         (m_notifier->rules().keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty()))) {
        m_panels->dropError();
    }
    if (loading) {
        // The cards wait behind the busy bar (or the loading panel): nothing stale can be
        // tapped.
        enableCards(false);
        // The page's loading panel wins, then the blank panel where there is one; otherwise the
        // disabled list stays in view.
        m_panels->setCurrentWidget(loadingPanel        ? loadingPanel
                                   : m_panels->blank() ? m_panels->blank()
                                                       : m_list);
        // A failed load may have hidden the search box, so it is brought back for the next load.
        if (m_searchBox)
            m_searchBox->setVisible(true);
        return;
    }
    // Reached only once loading has ended; it undoes the disabling done in the loading branch.
    enableCards(true);
    if (m_searchBox)
        m_searchBox->setVisible(
            !m_notifier->loadError() ||
            (m_notifier->rules().keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty()));
    // On a page with scopes the button waits until the scopes have arrived; on other pages it is
    // left alone.
    if (m_add->button && m_notifier->hasScopes())
        m_add->button->setEnabled(m_notifier->scopesLoaded());
    // Records kept from before a failed reload stay on screen; its failure was told.
    const bool keptRecords =
        m_notifier->rules().keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty();
    if (const std::optional<QString> &error = m_notifier->loadError(); error && !keptRecords) {
        // A view already standing is kept, so a rebuild with no load in between does not replace
        // the retry button under the user's hand.
        if (!m_panels->errorView()) {
            QPointer<RecordListPage> self(this);
            auto *retry = widget::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "record list retry");
            });
            retry->setObjectName(QStringLiteral("recordListRetry"));
            // Used as it is when the page has no heading or there is no failed reply to copy; then
            // the error text stands alone.
            core::RestResult shown = core::RestResult::failure(*error);
            // The re-login form needs the session message as it came; any other reason gets
            // the page's heading in front of it.
            const QString &heading = m_notifier->notices().loadFailed;
            if (const std::optional<core::RestResult> &failure = m_notifier->loadFailure();
                failure && !heading.isEmpty()) {
                // The whole reply is copied, so whatever else it holds reaches the panel and only
                // the message is rewritten. A heading "Not loaded" and the error "Timeout" give
                // "Not loaded: Timeout".
                shown = *failure;
                if (failure->message != QLatin1String("session_error"))
                    shown.message = Lang::txt(heading) + QStringLiteral(": ") + *error;
            }
            auto *view = errorPanel(shown, retry);
            view->setObjectName(QStringLiteral("recordListError"));
            m_panels->showError(view, retry);
        }
        m_panels->setCurrentWidget(m_panels->errorView());
    } else if (m_panels->noScope() && m_notifier->scopesLoaded() &&
               m_notifier->scopes().isEmpty()) {
        // Taken only when the scopes did arrive and there are none; a page without this panel
        // falls through to the empty one.
        m_panels->setCurrentWidget(m_panels->noScope());
    } else if (m_notifier->loaded().isEmpty() ||
               (m_searchBox && !m_searchBox->noHitsKey().isEmpty() && m_filter->rowCount() == 0)) {
        // Nothing at all, or nothing the search and the drop-downs let through.
        if (m_notifier->loaded().isEmpty())
            m_panels->empty()->showEmpty();
        else
            m_panels->empty()->showNoHits(m_searchBox->noHitsKey(), m_searchBox->noHitsNoteKey());
        // With 12 records loaded and none let through, the panel tells of no hits; with none
        // loaded it tells that the list is empty, whatever the search holds.
        m_panels->setCurrentWidget(m_panels->empty());
    } else {
        m_panels->setCurrentWidget(m_list);
    }
}

// Only the kit's own card knows these parts, so a page that paints its own cards gets an empty
// result.
RecordCardDelegate::Areas RecordListPage::cardAreas(int row) const
{
    const QModelIndex index = viewIndex(row);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const auto *kit = qobject_cast<const RecordCardDelegate *>(m_delegate);
    if (!kit)
        return {};
    return kit->areas(m_list->visualRect(index), m_list->layoutDirection(),
                      kit->showsAnyButtons() && kit->isStacked(m_list), m_canEdit, record,
                      cardContentOf(index));
}

// The list may show headings as rows of their own: with one heading above it, record row 0 is the
// list's row 1. Asking the list for a rectangle needs the index mapped this way.
QModelIndex RecordListPage::viewIndex(int row) const
{
    const QModelIndex index = m_filter->index(row, 0);
    return m_groups ? m_groups->mapFromSource(index) : index;
}

void RecordListPage::showGroups(RecordGroupModel *groups)
{
    // Between the records and the list; the cards go on telling the rows of the records.
    m_groups = groups;
    m_groups->setParent(this);
    m_groups->setSourceModel(m_filter);
    m_list->setModel(m_groups);
    // Headings and cards need not be equally high, so one measured size no longer serves for all
    // rows.
    m_list->setUniformItemSizes(false);
    // The heading delegate wraps the cards' delegate instead of replacing it. `m_delegate` stays
    // the one the page is connected to and sets rights on.
    m_list->setItemDelegate(new GroupHeadingDelegate(m_delegate, m_list));
}

// The row is checked before the record is read, and a row outside the filter gives a null
// rectangle.
QRect RecordListPage::editArea(int row) const
{
    if (row < 0 || row >= m_filter->rowCount())
        return {};
    return m_delegate->editArea(m_filter->record(row), m_list->visualRect(viewIndex(row)),
                                m_list->layoutDirection());
}

QRect RecordListPage::deleteArea(int row) const
{
    if (row < 0 || row >= m_filter->rowCount())
        return {};
    return m_delegate->deleteArea(m_filter->record(row), m_list->visualRect(viewIndex(row)),
                                  m_list->layoutDirection());
}

// Without an action, the offered ones are tried in order and the first with a non-null area is
// given; a null result means the card shows none.
QRect RecordListPage::actionArea(int row, const QAction *action) const
{
    if (row < 0 || row >= m_filter->rowCount())
        return {};
    const QJsonObject record = m_filter->record(row);
    const QRect item = m_list->visualRect(viewIndex(row));
    if (action)
        return m_delegate->actionArea(record, item, m_list->layoutDirection(), action);
    // The first card action the card shows.
    for (QAction *offered : m_cardActions.offeredFor(record)) {
        const QRect area = m_delegate->actionArea(record, item, m_list->layoutDirection(), offered);
        if (!area.isNull())
            return area;
    }
    return {};
}

void RecordListPage::showNotice(const QString &text, bool isError)
{
    showRecordNotice(descriptor().notices, this, text, isError);
}

// A second tuning for the same key replaces the first. The tunings are handed over as a form is
// built, so they have to be set before it opens.
void RecordListPage::tuneInput(const QString &key, InputTuning tuning)
{
    m_inputTunings.insert(key, std::move(tuning));
}

QCoro::Task<> RecordListPage::showForm(std::optional<QJsonObject> record,
                                       std::optional<QJsonObject> start)
{
    // An add needs the right to add besides the right to change, while an edit needs the record's
    // own right. Checked here because a page may call this directly, past the buttons.
    if (!m_canEdit || (!record && !m_add->allowed) ||
        (record && !recordRights().offersEdit(*record)))
        co_return;
    // The dialog belongs to the window, not to the page, and may be destroyed while this coroutine
    // waits, hence the guarded pointer.
    QPointer<RecordFormDialog> dialog = new RecordFormDialog(
        window(), m_notifier, m_descriptor.formSpec(), record, std::move(start), m_inputTunings);
    m_form = dialog;
    // Whoever answers this signal may change the form or even delete it, so the pointer is tested
    // again before it opens.
    emit formOpened(dialog.data(), record);
    if (!dialog)
        co_return;
    dialog->open();
    // The coroutine rests here until the form closes, without blocking the event loop. The page
    // itself may be gone by then, so only the local dialog pointer is used afterwards.
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> RecordListPage::showDeleteDialog(QJsonObject record)
{
    // Asked here again because a page may call this directly, without a press on the card's
    // button.
    if (!recordRights().offersRemove(record))
        co_return;
    QCoro::Task<> asking = askThenRemove(
        *this, record,
        deleteQuestionFor(m_descriptor.deletion, m_descriptor.nameOf(record), record));
    co_await std::move(asking);
}

CardDelegate *cardsFor(const Descriptor &descriptor, QListView *list)
{
    CardDelegate *cards =
        descriptor.cards ? descriptor.cards(list) : new RecordCardDelegate(CardLook{}, list);
    // Set on the kit's cards and on a page's own alike, so a card factory need not do it. Whether
    // cards offer deletion follows the descriptor's calls as they are now.
    cards->setFrame({.icon = descriptor.icon,
                     .maxWidth = descriptor.contentMaxWidth,
                     .deletes = bool(descriptor.calls.remove)});
    return cards;
}

RecordListPage *startedPage(Descriptor descriptor, const PageComposer &compose,
                            const QString &objectName)
{
    // Made without a parent: the caller takes the page over.
    auto *page = new RecordListPage(std::move(descriptor));
    // The page is composed before its first load, so headers and handlers are in place when the
    // load's signals come. An unset function is skipped, as calling it would throw.
    if (compose)
        compose(*page);
    // Comes after composing, so a given name wins over one set there; an empty one keeps the name
    // the page already has, by default the topic followed by "ListPage".
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    page->start();
    return page;
}

} // namespace recordlist
