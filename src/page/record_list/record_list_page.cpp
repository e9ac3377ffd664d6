#include "page/record_list/record_list_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "page/page_shell.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/error_panel.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_notice.h"
#include "page/record_list/record_search_box.h"
#include "widget/button/retry_button.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/layout/responsive_grid_layout.h"

#include <QAbstractButton>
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
    m_canAdd = m_canEdit && (!d.mayAdd || d.mayAdd());
    connectDefaultHandlers();

    // The add button exists wherever changes can be allowed: a right granted while the page is
    // open shows it on the next build.
    QWidget *add = buildAddButton();

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_progress = widget::busyBar(QStringLiteral("recordListProgress"), this,
                                 d.busyBarKeepsRoom ? widget::BusyBarLook()
                                                    : widget::BusyBarLook().withoutSpace());
    if (d.loading == Loading::barOnTop)
        column->addWidget(m_progress);
    if (d.header == Header::appBar) {
        core::PageAppBarOptions bar;
        bar.showBack = true;
        if (d.backLabelKey)
            bar.backTitle = Lang::txt(*d.backLabelKey);
        bar.backWidth = d.backWidth;
        if (!d.titleKey.isEmpty())
            bar.title = Lang::txt(d.titleKey);
        bar.position =
            d.barItemsCentred ? core::AppBarPosition::center : core::AppBarPosition::left;
        if (!d.countKey.isEmpty())
            bar.items = {buildCountLine()};
        if (m_notifier->hasScopes()) {
            m_scopeHolder = new QWidget;
            m_scopeHolder->setObjectName(QStringLiteral("recordScopes"));
            auto *scopeRow = new QHBoxLayout(m_scopeHolder);
            scopeRow->setContentsMargins(0, 0, 0, 0);
            scopeRow->setSpacing(0);
            bar.items.append(m_scopeHolder);
        }
        // A text add button stands in the bar's right block, where a page's own tools join it
        // (`addBarTool`).
        const bool textAddInBar = add && d.textAdd && !d.addBelowBar;
        if (textAddInBar) {
            m_barTools = new QWidget;
            auto *blockRow = new QHBoxLayout(m_barTools);
            blockRow->setContentsMargins(6, 0, 6, 0);
            blockRow->setSpacing(6);
            blockRow->addWidget(add);
            bar.rightWidget = m_barTools;
            bar.framedRight = d.framedAdd;
        }
        if (d.refreshButton) {
            QPointer<RecordListPage> self = this;
            bar.onRefresh = [self] {
                if (self)
                    core::fireAndForget(self->m_notifier->load(), "record list refresh");
            };
        }
        // Where the add button is the bar's whole right block, the block goes with it.
        bool addIsRightBlock = textAddInBar;
        if (add && d.centredAdd) {
            bar.items.append(add);
        } else if (add && !d.textAdd) {
            bar.rightWidget = add;
            bar.framedRight = d.framedAdd;
            addIsRightBlock = true;
        }
        m_appBar = new core::PageAppBar(std::move(bar), this);
        if (addIsRightBlock)
            m_addHolder = m_appBar->rightBlock();
        column->addWidget(m_appBar);
        if (add && d.textAdd && d.addBelowBar)
            column->addWidget(add, 0, Qt::AlignHCenter);
    }
    if (d.loading != Loading::barOnTop)
        column->addWidget(m_progress);
    if (d.search)
        m_searchBox = new RecordSearchBox(*d.search, m_notifier, this);

    m_stack = new QStackedWidget(this);
    m_model = new RecordListModel(m_notifier->descriptor(), this);
    m_list = new QListView(m_stack);
    m_list->setObjectName(QStringLiteral("recordList"));
    m_list->setModel(m_model);
    m_list->setUniformItemSizes(true);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->setFocusPolicy(Qt::NoFocus);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;padding-top:%1px;}")
                              .arg(d.listTopPadding));
    m_list->viewport()->setAutoFillBackground(false);
    // A page's own cards come last: they may tune the list to their shape.
    m_delegate = d.cards ? d.cards(m_list, m_notifier->descriptor())
                         : new RecordCardDelegate(m_notifier->descriptor(), CardLook{}, m_list);
    m_delegate->setEditable(m_canEdit);
    m_list->setItemDelegate(m_delegate);
    connect(m_delegate, &CardDelegate::editRequested, this, [this](int row) {
        if (m_canEdit && row < m_model->records().size() && offersEdit(m_model->records().at(row)))
            emit editRequested(m_model->records().at(row));
    });
    connect(m_delegate, &CardDelegate::deleteRequested, this, [this](int row) {
        if (m_canEdit && descriptor().calls.remove && row < m_model->records().size() &&
            offersRemove(m_model->records().at(row)))
            emit removeRequested(m_model->records().at(row));
    });
    connect(m_delegate, &CardDelegate::openRequested, this, [this](int row) {
        if (row < m_model->records().size())
            emit activated(m_model->records().at(row));
    });
    connect(m_delegate, &CardDelegate::actionRequested, this,
            [this](int row, const QString &action) {
                if (m_canEdit && row < m_model->records().size())
                    emit actionTriggered(m_model->records().at(row), action);
            });
    m_stack->addWidget(m_list);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    if (d.loading == Loading::hidden) {
        m_blank = new QWidget(m_stack);
        m_blank->setObjectName(QStringLiteral("recordListHidden"));
        m_stack->addWidget(m_blank);
    }
    if (m_notifier->hasScopes() && !d.noScopeKey.isEmpty()) {
        m_noScope = buildNoScopePanel();
        m_stack->addWidget(m_noScope);
    }
    if (!d.loadingKey.isEmpty()) {
        m_loading = widget::loadingPanel(Lang::txt(d.loadingKey), m_stack);
        m_loading->setObjectName(QStringLiteral("recordListLoading"));
        m_stack->addWidget(m_loading);
    }
    if (d.header == Header::none) {
        // The page's own panel and the add button above the cards, in one column centred up
        // to the content's width.
        auto *centre = new QHBoxLayout;
        auto *box = new QWidget(this);
        if (d.contentMaxWidth > 0)
            box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        // The search over everything, then the page's own panel.
        if (m_searchBox)
            boxColumn->addWidget(m_searchBox);
        auto *top = new QWidget(box);
        top->setObjectName(QStringLiteral("recordListAbove"));
        auto *topColumn = new QVBoxLayout(top);
        topColumn->setContentsMargins(kCardMarginX, m_searchBox ? 4 : 16, kCardMarginX, 8);
        topColumn->setSpacing(12);
        if (d.above.build) {
            m_above = d.above.build(*this);
            topColumn->addWidget(m_above);
        }
        if (m_above && d.above.add && !d.readOnly) {
            const PanelAdd own = d.above.add(m_above);
            if (own.button) {
                QPointer<RecordListPage> self = this;
                connect(own.button, &QAbstractButton::clicked, this, [self] {
                    if (self)
                        self->requestAdd();
                });
                m_addButton = own.button;
                m_addHolder = own.holder;
            }
        }
        if (add)
            topColumn->addWidget(add);
        if (m_above || add)
            boxColumn->addWidget(top);
        else
            delete top;
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else if (d.header == Header::summary) {
        // The summary and the cards in one column, centred up to the content's width; the
        // cards keep their own margins, the summary takes the same.
        auto *centre = new QHBoxLayout;
        centre->setContentsMargins(0, 14, 0, 0);
        auto *box = new QWidget(this);
        if (d.contentMaxWidth > 0)
            box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(14 - kCardGapY);
        auto *summaryRow = new QHBoxLayout;
        summaryRow->setContentsMargins(kCardMarginX, 0, kCardMarginX, 0);
        summaryRow->addWidget(buildSummary(add));
        boxColumn->addLayout(summaryRow);
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else if (d.contentMaxWidth > 0) {
        // The search and the cards centred up to the content's width.
        auto *centre = new QHBoxLayout;
        auto *box = new QWidget(this);
        box->setMaximumWidth(d.contentMaxWidth + 2 * kCardMarginX);
        auto *boxColumn = new QVBoxLayout(box);
        boxColumn->setContentsMargins(0, 0, 0, 0);
        boxColumn->setSpacing(0);
        if (m_searchBox)
            boxColumn->addWidget(m_searchBox);
        boxColumn->addWidget(m_stack, 1);
        centre->addWidget(box, 1);
        column->addLayout(centre, 1);
    } else {
        if (m_searchBox)
            column->addWidget(m_searchBox);
        column->addWidget(m_stack, 1);
    }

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
        m_widthClass = widthClass;
        m_model->relayout();
    }
    const bool stacked = m_canEdit && m_delegate->isStacked(this);
    if (stacked != m_stacked) {
        m_stacked = stacked;
        m_model->relayout();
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
    const bool canAdd = canEdit && (!d.mayAdd || d.mayAdd());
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
    m_model->relayout();
    m_list->viewport()->update();
}

void RecordListPage::rebuild()
{
    applyPermission();
    showChosenScope();
    if (m_above && descriptor().above.refresh)
        descriptor().above.refresh(m_above, *this);
    const bool loading = m_notifier->isLoading();
    // Over records already shown, a page may keep them under the busy bar.
    QWidget *loadingPanel =
        m_loading && !(descriptor().loadingPanelWhenEmpty && !m_notifier->records().isEmpty())
            ? m_loading
            : nullptr;
    m_progress->setVisible(loading && !loadingPanel);
    if (m_count)
        // A failed load has no count to tell: a dash, never a "0" that reads as "none".
        m_count->setText(!loading && m_notifier->loadError() && m_notifier->records().isEmpty()
                             ? QStringLiteral("-")
                             : QString::number(m_notifier->records().size()));
    m_model->setRecords(m_notifier->shownRecords());
    if (m_searchBox)
        m_searchBox->showChoices();
    if (m_errorView &&
        (loading || !m_notifier->loadError() ||
         (descriptor().source.keepRecordsOnFailedLoad && !m_notifier->records().isEmpty()))) {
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
        m_list->setEnabled(false);
        m_stack->setCurrentWidget(loadingPanel ? loadingPanel : m_blank ? m_blank : m_list);
        if (m_searchBox)
            m_searchBox->setVisible(true);
        return;
    }
    m_list->setEnabled(true);
    if (m_searchBox)
        m_searchBox->setVisible(
            !m_notifier->loadError() ||
            (descriptor().source.keepRecordsOnFailedLoad && !m_notifier->records().isEmpty()));
    if (m_addButton && m_notifier->hasScopes())
        m_addButton->setEnabled(m_notifier->scopesLoaded());
    // Records kept from before a failed reload stay on screen; its failure was told.
    const bool keptRecords =
        descriptor().source.keepRecordsOnFailedLoad && !m_notifier->records().isEmpty();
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
    } else if (m_notifier->records().isEmpty() ||
               (!descriptor().noHitsKey.isEmpty() && m_notifier->shownRecords().isEmpty())) {
        // Nothing at all, or nothing the search and the drop-downs let through.
        const bool noHits = !m_notifier->records().isEmpty();
        if (QLabel *text = emptyText())
            text->setText(Lang::txt(noHits ? descriptor().noHitsKey : descriptor().emptyKey));
        if (QLabel *note = emptyNote())
            note->setText(
                Lang::txt(noHits ? descriptor().noHitsNoteKey : descriptor().emptyNoteKey));
        m_stack->setCurrentWidget(m_empty);
    } else {
        m_stack->setCurrentWidget(m_list);
    }
}

RecordCardDelegate::Areas RecordListPage::cardAreas(int row) const
{
    const QModelIndex index = m_model->index(row);
    const QJsonObject record = index.data(RecordListModel::RecordRole).toJsonObject();
    const auto *kit = qobject_cast<const RecordCardDelegate *>(m_delegate);
    if (!kit)
        return {};
    return kit->areas(m_list->visualRect(index), m_list->layoutDirection(),
                      m_canEdit && kit->isStacked(m_list), m_canEdit, record);
}

QRect RecordListPage::editArea(int row) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->editArea(m_model->records().at(row), m_list->visualRect(m_model->index(row)),
                                m_list->layoutDirection());
}

QRect RecordListPage::deleteArea(int row) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->deleteArea(m_model->records().at(row),
                                  m_list->visualRect(m_model->index(row)),
                                  m_list->layoutDirection());
}

QRect RecordListPage::actionArea(int row, const QString &action) const
{
    if (row < 0 || row >= m_model->records().size())
        return {};
    return m_delegate->actionArea(m_model->records().at(row),
                                  m_list->visualRect(m_model->index(row)),
                                  m_list->layoutDirection(), action);
}

void RecordListPage::showNotice(const QString &text, bool isError)
{
    showRecordNotice(descriptor(), this, text, isError);
}

QCoro::Task<> RecordListPage::showForm(std::optional<QJsonObject> record)
{
    if (!m_canEdit || (!record && !m_canAdd) || (record && !offersEdit(*record)))
        co_return;
    QPointer<RecordFormDialog> dialog = new RecordFormDialog(window(), m_notifier, record);
    m_form = dialog;
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> RecordListPage::showDeleteDialog(QJsonObject record)
{
    if (!m_canEdit || !descriptor().calls.remove || !offersRemove(record))
        co_return;
    QPointer<RecordListPage> self = this;
    const Descriptor &d = descriptor();
    const DeleteQuestion question =
        d.deleteQuestion ? d.deleteQuestion(record)
                         : DeleteQuestion{Lang::txt(d.deleteTitleKey),
                                          u'"' + nameOf(d, record) + QStringLiteral("\" ") +
                                              Lang::txt(QStringLiteral("silinecek_onay"))};
    QPointer<widget::ConfirmDialog> dialog =
        new widget::ConfirmDialog(window(), question.title, question.text, true);
    dialog->setObjectName(d.deleteDialogName);
    dialog->confirmButton()->setText(Lang::txt(d.deleteConfirmKey));
    dialog->cancelButton()->setText(Lang::txt(d.deleteCancelKey));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> removing = notifier->remove(std::move(id));
            co_await std::move(removing);
        }(m_notifier, idOf(record)),
        "record delete");
}

RecordListPage *startedPage(Descriptor descriptor, const QString &objectName)
{
    auto *page = new RecordListPage(new RecordListNotifier(std::move(descriptor)));
    if (!objectName.isEmpty())
        page->setObjectName(objectName);
    page->start();
    return page;
}

} // namespace recordlist
