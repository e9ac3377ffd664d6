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

#include <QHBoxLayout>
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
        if (!takesOver(Request::add))
            core::fireAndForget(showForm(std::nullopt), "record add form");
    });
    connect(this, &RecordListPage::editRequested, this, [this](const QJsonObject &record) {
        if (!takesOver(Request::edit))
            core::fireAndForget(showForm(record), "record rename form");
    });
    connect(this, &RecordListPage::removeRequested, this, [this](const QJsonObject &record) {
        if (!takesOver(Request::remove))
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

namespace {

//! The editor a page's adds and edits open, kept with the page so that a later `editOnPages`
//! replaces it rather than opening a second page.
class EditorPages final : public QObject
{
public:
    EditorPages(RecordListPage &page, EditorFactory editor)
        : QObject(&page)
        , m_editor(std::move(editor))
    {
        setObjectName(QStringLiteral("recordEditorPages"));
        QObject::connect(&page, &RecordListPage::addRequested, this, [this, &page] {
            core::fireAndForget(page.openEditor(m_editor, std::nullopt), "record editor page");
        });
        QObject::connect(
            &page, &RecordListPage::editRequested, this, [this, &page](const QJsonObject &record) {
                core::fireAndForget(page.openEditor(m_editor, record), "record editor page");
            });
    }

    void replace(EditorFactory editor) { m_editor = std::move(editor); }

private:
    EditorFactory m_editor;
};

} // namespace

void editOnPages(RecordListPage &page, EditorFactory editor)
{
    page.takeOver(RecordListPage::Request::add);
    page.takeOver(RecordListPage::Request::edit);
    // Only the editor's keeper carries its name among the page's own children.
    if (QObject *kept = page.findChild<QObject *>(QStringLiteral("recordEditorPages"),
                                                  Qt::FindDirectChildrenOnly)) {
        static_cast<EditorPages *>(kept)->replace(std::move(editor));
        return;
    }
    new EditorPages(page, std::move(editor));
}

} // namespace recordlist
