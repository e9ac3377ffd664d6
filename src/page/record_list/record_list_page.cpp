#include "page/record_list/record_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_view.h"
#include "page/record_list/record_notice.h"
#include "page/record_list/record_search_box.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/responsive_grid_layout.h"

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

RecordListPage::RecordListPage(RecordListNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    m_notifier->setParent(this);
    const Descriptor &d = m_notifier->descriptor();
    setObjectName(d.topic + QStringLiteral("ListPage"));
    m_canEdit = !d.readOnly && (d.permission.isEmpty() ||
                                !core::AccountService::yetkiHatasi(d.module, d.permission));
    m_canAdd = m_canEdit;
    connectDefaultHandlers();

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_headers = new QVBoxLayout;
    m_headers->setSpacing(0);
    m_column->addLayout(m_headers);
    m_progress = widget::busyBar(QStringLiteral("recordListProgress"), this);
    m_column->addWidget(m_progress);
    // Where a page's search box goes (`addSearch`): over the cards and the page's own panel.
    m_searchSlot = new QVBoxLayout;
    m_searchSlot->setContentsMargins(0, 0, 0, 0);
    m_searchSlot->setSpacing(0);

    m_stack = new QStackedWidget(this);
    m_model = new RecordListModel(m_notifier->descriptor(), this);
    m_filter = new RecordFilterModel(m_notifier->descriptor(), m_model, this);
    m_list = new RecordListView(m_stack);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setModel(m_filter);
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
    m_delegate = d.cards ? d.cards(m_list, m_notifier->descriptor())
                         : new RecordCardDelegate(m_notifier->descriptor(), CardLook{}, m_list);
    m_delegate->setEditable(m_canEdit);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &CardDelegate::editRequested, this, [this](int row) {
        if (m_canEdit && row < m_filter->rowCount() &&
            recordRights().offersEdit(m_filter->record(row)))
            emit editRequested(m_filter->record(row));
    });
    connect(m_delegate, &CardDelegate::deleteRequested, this, [this](int row) {
        if (m_canEdit && descriptor().calls.remove && row < m_filter->rowCount() &&
            recordRights().offersRemove(m_filter->record(row)))
            emit removeRequested(m_filter->record(row));
    });
    connect(m_delegate, &CardDelegate::openRequested, this, [this](int row) {
        if (row < m_filter->rowCount())
            emit activated(m_filter->record(row));
    });
    connect(m_delegate, &CardDelegate::actionRequested, this,
            [this](int row, const QString &action) {
                if (m_canEdit && row < m_filter->rowCount())
                    emit actionTriggered(m_filter->record(row), action);
            });
    setUpCards();
    m_stack->addWidget(m_list);
    m_empty = new EmptyPanel(d, m_stack);
    m_stack->addWidget(m_empty);

    // The search, the parts over the cards and the cards in one column, centred up to the
    // content's width.
    auto *centre = new QHBoxLayout;
    m_box = new QWidget(this);
    if (d.contentMaxWidth > 0)
        m_box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
    m_boxColumn = new QVBoxLayout(m_box);
    m_boxColumn->setContentsMargins(0, 0, 0, 0);
    m_boxColumn->setSpacing(0);
    m_boxColumn->addLayout(m_searchSlot);
    m_aboveParts = new QVBoxLayout;
    m_aboveParts->setSpacing(0);
    m_boxColumn->addLayout(m_aboveParts);
    m_boxColumn->addWidget(m_stack, 1);
    centre->addWidget(m_box, 1);
    m_column->addLayout(centre, 1);

    QPointer<RecordListPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self)
            self->showNotice(text, isError);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &RecordListPage::rebuild);
    connect(m_notifier, &RecordListNotifier::scopesChanged, this,
            &RecordListPage::rebuildScopeButtons);
    rebuild();
}

RecordListPage::~RecordListPage()
{
    // Calls still under way finish without showing anything.
    m_notifier->setMessageCallback({});
}

void RecordListPage::setRecordRights(RecordRights rights)
{
    m_delegate->setRights(std::move(rights));
    m_list->viewport()->update();
}

const RecordRights &RecordListPage::recordRights() const
{
    return m_delegate->rights();
}

const Descriptor &RecordListPage::descriptor() const
{
    return m_notifier->descriptor();
}

void RecordListPage::start()
{
    core::fireAndForget(m_notifier->load(), "record list load");
}

void RecordListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // A page's own cards may take another shape at another width class of the window.
    const QWidget *host = window();
    const int widthClass = int(widget::widthClassOf(host ? host->width() : width()));
    if (!qobject_cast<RecordCardDelegate *>(m_delegate) && widthClass != m_widthClass) {
        // The first size is the one the list lays its cards out in as it shows: only a later
        // class measures them again.
        const bool measured = m_widthClass != -1 || m_list->isVisible();
        m_widthClass = widthClass;
        if (measured)
            remeasureCards();
    }
    const bool stacked = m_canEdit && m_delegate->isStacked(this);
    if (stacked != m_stacked) {
        m_stacked = stacked;
        remeasureCards();
    }
}

QWidget *RecordListPage::shownPanel() const
{
    return m_stack->currentWidget();
}

QLabel *RecordListPage::errorLabel() const
{
    return m_errorView ? m_errorView->findChild<QLabel *>(QStringLiteral("errorMessage")) : nullptr;
}

void RecordListPage::applyPermission()
{
    const Descriptor &d = descriptor();
    const bool canEdit =
        !d.readOnly &&
        (d.permission.isEmpty() || !core::AccountService::yetkiHatasi(d.module, d.permission));
    const bool canAdd = canEdit && (!m_addRule || m_addRule());
    m_canAdd = canAdd;
    if (m_addButton)
        m_addButton->setVisible(canAdd);
    if (m_addHolder)
        m_addHolder->setVisible(canAdd);
    if (canEdit == m_canEdit)
        return;
    m_canEdit = canEdit;
    m_delegate->setEditable(canEdit);
    m_stacked = canEdit && m_delegate->isStacked(this);
    remeasureCards();
    m_list->viewport()->update();
}

void RecordListPage::rebuild()
{
    // First the cards' records: the page's own panel reads the shown ones.
    m_model->setLoaded(m_notifier->loaded());
    applyPermission();
    showChosenScope();
    const bool loading = m_notifier->isLoading();
    // Over records already shown, a page may keep them under the busy bar.
    QWidget *loadingPanel =
        m_loading && !(m_loadingWhenEmpty && !m_notifier->loaded().isEmpty()) ? m_loading : nullptr;
    m_progress->setVisible(loading && !loadingPanel);
    if (m_count)
        // A failed load has no count to tell: a dash, never a "0" that reads as "none".
        m_count->setText(!loading && m_notifier->loadError() && m_notifier->loaded().isEmpty()
                             ? QStringLiteral("-")
                             : QString::number(m_notifier->loaded().size()));
    if (m_searchBox)
        m_searchBox->showChoices();
    if (m_errorView &&
        (loading || !m_notifier->loadError() ||
         (descriptor().source.keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty()))) {
        // Deferred: the retry button that started this load may still be in its signal.
        m_stack->removeWidget(m_errorView);
        m_errorView->hide();
        m_errorView->deleteLater();
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    if (loading) {
        // The cards wait behind the busy bar (or the loading panel): nothing stale can be
        // tapped.
        enableCards(false);
        m_stack->setCurrentWidget(loadingPanel ? loadingPanel : m_blank ? m_blank : m_list);
        if (m_searchBox)
            m_searchBox->setVisible(true);
        return;
    }
    enableCards(true);
    if (m_searchBox)
        m_searchBox->setVisible(
            !m_notifier->loadError() ||
            (descriptor().source.keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty()));
    if (m_addButton && m_notifier->hasScopes())
        m_addButton->setEnabled(m_notifier->scopesLoaded());
    // Records kept from before a failed reload stay on screen; its failure was told.
    const bool keptRecords =
        descriptor().source.keepRecordsOnFailedLoad && !m_notifier->loaded().isEmpty();
    if (const std::optional<QString> &error = m_notifier->loadError(); error && !keptRecords) {
        if (!m_errorView) {
            QPointer<RecordListPage> self(this);
            auto *retry = widget::retryButton([self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "record list retry");
            });
            retry->setObjectName(QStringLiteral("recordListRetry"));
            core::RestResult shown = core::RestResult::failure(*error);
            // The re-login form needs the session message as it came; any other reason gets
            // the page's heading in front of it.
            const QString &heading = descriptor().noticeTexts.loadFailed;
            if (const std::optional<core::RestResult> &failure = m_notifier->loadFailure();
                failure && !heading.isEmpty()) {
                shown = *failure;
                if (failure->message != QLatin1String("session_error"))
                    shown.message = Lang::txt(heading) + QStringLiteral(": ") + *error;
            }
            auto *view = errorPanel(shown, retry);
            view->setObjectName(QStringLiteral("recordListError"));
            m_stack->addWidget(view);
            m_errorView = view;
            m_retry = retry;
        }
        m_stack->setCurrentWidget(m_errorView);
    } else if (m_noScope && m_notifier->scopesLoaded() && m_notifier->scopes().isEmpty()) {
        m_stack->setCurrentWidget(m_noScope);
    } else if (m_notifier->loaded().isEmpty() ||
               (!m_noHitsKey.isEmpty() && m_filter->rowCount() == 0)) {
        // Nothing at all, or nothing the search and the drop-downs let through.
        if (m_notifier->loaded().isEmpty())
            m_empty->showEmpty();
        else
            m_empty->showNoHits(m_noHitsKey, m_noHitsNoteKey);
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
}

RecordCardDelegate::Areas RecordListPage::cardAreas(int row) const
{
    const QModelIndex index = viewIndex(row);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const auto *kit = qobject_cast<const RecordCardDelegate *>(m_delegate);
    if (!kit)
        return {};
    return kit->areas(m_list->visualRect(index), m_list->layoutDirection(),
                      m_canEdit && kit->isStacked(m_list), m_canEdit, record);
}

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
    m_list->setUniformItemSizes(false);
    m_list->setItemDelegate(new GroupHeadingDelegate(m_delegate, m_list));
}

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

QRect RecordListPage::actionArea(int row, const QString &action) const
{
    if (row < 0 || row >= m_filter->rowCount())
        return {};
    return m_delegate->actionArea(m_filter->record(row), m_list->visualRect(viewIndex(row)),
                                  m_list->layoutDirection(), action);
}

void RecordListPage::showNotice(const QString &text, bool isError)
{
    showRecordNotice(descriptor(), this, text, isError);
}

void RecordListPage::tuneInput(const QString &key, InputTuning tuning)
{
    m_inputTunings.insert(key, std::move(tuning));
}

QCoro::Task<> RecordListPage::showForm(std::optional<QJsonObject> record,
                                       std::optional<QJsonObject> start)
{
    if (!m_canEdit || (!record && !m_canAdd) || (record && !recordRights().offersEdit(*record)))
        co_return;
    QPointer<RecordFormDialog> dialog =
        new RecordFormDialog(window(), m_notifier, record, std::move(start), m_inputTunings);
    m_form = dialog;
    emit formOpened(dialog.data(), record);
    if (!dialog)
        co_return;
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> RecordListPage::showDeleteDialog(QJsonObject record)
{
    if (!recordRights().offersRemove(record))
        co_return;
    QCoro::Task<> asking = askThenRemove(*this, record, deleteQuestionFor(descriptor(), record));
    co_await std::move(asking);
}

RecordListPage *startedPage(Descriptor descriptor, const PageComposer &compose,
                            const QString &objectName, Calls calls)
{
    auto *notifier = new RecordListNotifier(std::move(descriptor));
    notifier->setCalls(std::move(calls));
    auto *page = new RecordListPage(notifier);
    if (compose)
        compose(*page);
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    page->start();
    return page;
}

} // namespace recordlist
