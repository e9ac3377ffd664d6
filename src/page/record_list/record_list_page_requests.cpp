// What the user asks of a page: its signals, the kit's handlers that answer them unless the page
// gives its own, the card actions and a card's menu, and the editor pages a page may compose in
// place of the form.

#include "core/async/fire_and_forget.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page_p.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"

#include <QAction>
#include <QHBoxLayout>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace recordlist {

void RecordListPage::addBarTool(QWidget *tool)
{
    if (!m_frame->appBar)
        return;
    m_frame->appBar->addTool(tool);
    // The block no longer goes with the add button: the button hides alone.
    m_add->holder = m_frame->appBar->addHolder();
}

QList<QWidget *> RecordListPage::barTools() const
{
    return m_frame->appBar ? m_frame->appBar->tools() : QList<QWidget *>();
}

bool RecordListPage::answersItself(Request request) const
{
    switch (request) {
    case Request::add:
        return bool(m_requests->add);
    case Request::edit:
        return bool(m_requests->edit);
    case Request::remove:
        return bool(m_requests->remove);
    }
    return false;
}

void RecordListPage::setAddHandler(std::function<void()> handler)
{
    m_requests->add = std::move(handler);
}

void RecordListPage::setEditHandler(RecordHandler handler)
{
    m_requests->edit = std::move(handler);
}

void RecordListPage::setRemoveHandler(RecordHandler handler)
{
    m_requests->remove = std::move(handler);
}

void RecordListPage::addCardAction(QAction *action, ActionRule rule)
{
    m_cardActions.add(action, std::move(rule));
    // Shown at once where the page is up already; a right is asked at every build.
    applyPermission();
    remeasureCards();
}

QList<QAction *> RecordListPage::actionsFor(int row) const
{
    QList<QAction *> actions;
    if (row < 0 || row >= m_filter->rowCount())
        return actions;
    const QJsonObject record = m_filter->record(row);
    if (m_canEdit && recordRights().offersEdit(record))
        actions.append(m_requests->editAction);
    actions.append(m_cardActions.offeredFor(record));
    if (m_canEdit && m_notifier->calls().remove && recordRights().offersRemove(record))
        actions.append(m_requests->removeAction);
    return actions;
}

QMenu *RecordListPage::cardMenu(const QModelIndex &index)
{
    if (!index.isValid() || index.model() != m_filter)
        return nullptr;
    const QList<QAction *> actions = actionsFor(index.row());
    if (actions.isEmpty())
        return nullptr;
    const QJsonObject record = m_filter->record(index.row());
    auto *menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("recordCardMenu"));
    for (QAction *action : actions) {
        // The menu triggers the action itself: it carries the card's record from now.
        action->setData(record);
        menu->addAction(action);
    }
    return menu;
}

void RecordListPage::triggerAction(int row, QAction *action)
{
    if (row < 0 || row >= m_filter->rowCount())
        return;
    const QJsonObject record = m_filter->record(row);
    // A tick's action is no card action: it is for those who may change the page.
    const bool tick = !m_cardActions.all().contains(action);
    if (tick ? m_canEdit : m_cardActions.offers(action, record))
        triggerOn(action, record);
}

void RecordListPage::connectDefaultHandlers()
{
    // Connected first, so they run before a slot of the page's own; each hands the request to
    // the page's handler where it has one.
    connect(this, &RecordListPage::addRequested, this, [this] {
        if (m_requests->add)
            m_requests->add();
        else
            core::fireAndForget(showForm(std::nullopt), "record add form");
    });
    connect(this, &RecordListPage::editRequested, this, [this](const QJsonObject &record) {
        if (m_requests->edit)
            m_requests->edit(record);
        else
            core::fireAndForget(showForm(record), "record rename form");
    });
    connect(this, &RecordListPage::removeRequested, this, [this](const QJsonObject &record) {
        if (m_requests->remove)
            m_requests->remove(record);
        else
            core::fireAndForget(showDeleteDialog(record), "record delete dialog");
    });
}

void RecordListPage::requestAdd()
{
    if (m_canEdit && m_add->allowed)
        emit addRequested();
}

QCoro::Task<> askThenRemove(RecordListPage &page, QJsonObject record, SaveQuestion question)
{
    if (!page.canEdit() || !page.notifier().calls().remove)
        co_return;
    QPointer<RecordListNotifier> notifier = &page.notifier();
    QCoro::Task<bool> asking = askQuestion(page.window(), std::move(question), true);
    const bool yes = co_await std::move(asking);
    if (!notifier || !yes)
        co_return;
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> removing = notifier->remove(std::move(id));
            co_await std::move(removing);
        }(notifier, idOf(record)),
        "record delete");
}

QCoro::Task<> askThenAct(RecordListPage &page, QJsonObject record,
                         std::optional<SaveQuestion> question, ActionCall call)
{
    QPointer<RecordListNotifier> notifier = &page.notifier();
    if (question) {
        QCoro::Task<bool> asking = askQuestion(page.window(), std::move(*question));
        const bool yes = co_await std::move(asking);
        if (!notifier || !yes)
            co_return;
    }
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id, ActionCall call) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> acting = notifier->act(std::move(id), std::move(call));
            co_await std::move(acting);
        }(notifier, idOf(record), std::move(call)),
        "record action");
}

QCoro::Task<> RecordListPage::openEditor(EditorFactory make, std::optional<QJsonObject> record)
{
    // The editor gets the scopes: nothing opens before they are there.
    if (m_notifier->hasScopes() && !m_notifier->scopesLoaded())
        co_return;
    QPointer<RecordListPage> self = this;
    const EditorPage editor = make(record, m_notifier->scopes(), m_notifier->scope());
    if (!editor.page)
        co_return;
    core::PageOptions options;
    options.title = editor.title;
    if (editor.noAppBar)
        options.noAppBar = true;
    QCoro::Task<QVariant> opened = core::Manager::openExtrenalPage(editor.page, this, options);
    co_await std::move(opened);
    // Saved or not, the list shows what the server holds now.
    if (self && editor.reloads)
        core::fireAndForget(self->m_notifier->load(), "record list after editor");
}

void editOnPages(RecordListPage &page, EditorFactory editor)
{
    page.setAddHandler([&page, editor] {
        core::fireAndForget(page.openEditor(editor, std::nullopt), "record editor page");
    });
    page.setEditHandler([&page, editor](const QJsonObject &record) {
        core::fireAndForget(page.openEditor(editor, record), "record editor page");
    });
}

} // namespace recordlist
