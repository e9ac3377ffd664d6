// What the user asks of a page: its signals, the kit's handlers that answer them unless the page
// takes them over (a whole request or one card action by its name), and the editor pages a page
// may compose in place of the form.

#include "core/async/fire_and_forget.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "page/record_list/record_delete_question.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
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
    if (!m_barTools)
        return;
    auto *row = static_cast<QHBoxLayout *>(m_barTools->layout());
    row->insertWidget(row->count() - 1, tool);
    // The block no longer goes with the add button: the button hides alone.
    if (m_addHolder == m_appBar->rightBlock())
        m_addHolder = m_addButton;
}

QList<QWidget *> RecordListPage::barTools() const
{
    QList<QWidget *> tools;
    if (!m_barTools)
        return tools;
    // The add button is the row's last item.
    QLayout *row = m_barTools->layout();
    for (int i = 0; i + 1 < row->count(); ++i)
        tools.append(row->itemAt(i)->widget());
    return tools;
}

void RecordListPage::takeOver(Request request)
{
    m_takenOver.insert(request);
}

bool RecordListPage::takesOver(Request request) const
{
    switch (request) {
    case Request::add:
        if (m_handlers.add)
            return true;
        break;
    case Request::edit:
        if (m_handlers.edit)
            return true;
        break;
    case Request::remove:
        if (m_handlers.remove)
            return true;
        break;
    case Request::action:
        break;
    }
    return m_takenOver.contains(request);
}

void RecordListPage::setAddHandler(std::function<void()> handler)
{
    m_handlers.add = std::move(handler);
}

void RecordListPage::setEditHandler(RecordHandler handler)
{
    m_handlers.edit = std::move(handler);
}

void RecordListPage::setRemoveHandler(RecordHandler handler)
{
    m_handlers.remove = std::move(handler);
}

void RecordListPage::addCardAction(QAction *action, ActionRule rule)
{
    m_cardActions.add(action, std::move(rule));
    // Shown at once where the page is up already; a right is asked at every build.
    applyPermission();
    m_model->relayout();
}

QList<QAction *> RecordListPage::actionsFor(int row) const
{
    QList<QAction *> actions;
    if (row < 0 || row >= m_filter->rowCount())
        return actions;
    const QJsonObject record = m_filter->record(row);
    if (m_canEdit && recordRights().offersEdit(record))
        actions.append(m_editAction);
    actions.append(m_cardActions.offeredFor(record));
    if (m_canEdit && descriptor().calls.remove && recordRights().offersRemove(record))
        actions.append(m_removeAction);
    return actions;
}

QMenu *RecordListPage::cardMenu(int row, QWidget *parent)
{
    const QList<QAction *> actions = actionsFor(row);
    if (actions.isEmpty())
        return nullptr;
    const QJsonObject record = m_filter->record(row);
    auto *menu = new QMenu(parent);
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
    if (m_cardActions.offers(action, record))
        triggerOn(action, record);
}

void RecordListPage::takeOver(const QString &action)
{
    m_takenOverActions.insert(action);
}

bool RecordListPage::takesOver(const QString &action) const
{
    return takesOver(Request::action) || m_takenOverActions.contains(action);
}

void RecordListPage::connectDefaultHandlers()
{
    // Connected first, so they run before a handler of the page's own; each stands aside for a
    // request the page has taken over.
    connect(this, &RecordListPage::addRequested, this, [this] {
        if (m_handlers.add)
            m_handlers.add();
        else if (!takesOver(Request::add))
            core::fireAndForget(showForm(std::nullopt), "record add form");
    });
    connect(this, &RecordListPage::editRequested, this, [this](const QJsonObject &record) {
        if (m_handlers.edit)
            m_handlers.edit(record);
        else if (!takesOver(Request::edit))
            core::fireAndForget(showForm(record), "record rename form");
    });
    connect(this, &RecordListPage::removeRequested, this, [this](const QJsonObject &record) {
        if (m_handlers.remove)
            m_handlers.remove(record);
        else if (!takesOver(Request::remove))
            core::fireAndForget(showDeleteDialog(record), "record delete dialog");
    });
    connect(this, &RecordListPage::actionTriggered, this,
            [this](const QJsonObject &record, const QString &action) {
                if (!takesOver(action))
                    core::fireAndForget(showActionDialog(record, action), "record action dialog");
            });
}

void RecordListPage::requestAdd()
{
    if (m_canEdit && m_canAdd)
        emit addRequested();
}

QCoro::Task<> RecordListPage::showActionDialog(QJsonObject record, QString action)
{
    const Descriptor &d = descriptor();
    const auto found = std::find_if(d.actions.cbegin(), d.actions.cend(),
                                    [&action](const CardAction &a) { return a.name == action; });
    // A tick or an action without the kit's call is the page's to answer.
    if (!m_canEdit || found == d.actions.cend() || !found->call ||
        (found->shown && !found->shown(record)))
        co_return;
    QPointer<RecordListPage> self = this;
    if (found->question) {
        QCoro::Task<bool> asking = askQuestion(window(), found->question(record));
        const bool yes = co_await std::move(asking);
        if (!self || !yes)
            co_return;
    }
    core::fireAndForget(
        [](QPointer<RecordListNotifier> notifier, QString id, QString name) -> QCoro::Task<> {
            if (!notifier)
                co_return;
            QCoro::Task<core::RestResult> acting = notifier->act(std::move(id), std::move(name));
            co_await std::move(acting);
        }(m_notifier, idOf(record), action),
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
