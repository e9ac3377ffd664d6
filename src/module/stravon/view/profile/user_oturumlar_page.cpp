/*
 * Loads a member's sessions and shows one body at a time in the page's layout: the progress panel,
 * the error view or the table. The constructor starts the first load, and the retry button starts
 * another through `reload()`. Each load takes a new number from `m_loads`, and a reply that is no
 * longer the latest changes nothing. The table is built from `m_sessions`, with `userOturumCells`
 * giving the texts of each row.
 */
#include "module/stravon/view/profile/user_oturumlar_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/stravon/api/stravon_api.h"
#include "report/model/value_text.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/table/responsive_table.h"

#include <QVBoxLayout>

namespace stravon {

using core::Lang;

namespace {

// Shared by both date columns in both size lists of the table, so a longer date format needs a
// change here only.
constexpr int kUserOturumDateWidth = 140;

// `api` and the member id are held by the coroutine itself, so both live until the reply is in,
// even when the page has gone.
QCoro::Task<core::RestResult> userOturumLoadOnServer(QString memberId)
{
    StravonApi api;
    auto asked = api.loadSessions(std::move(memberId));
    co_return co_await std::move(asked);
}

} // namespace

QStringList userOturumCells(const core::ServerRecord &session)
{
    const QString lastBecome = report::dateOrEmpty(session.get(QStringLiteral("lastBecome")),
                                                   QStringLiteral("dd-MM-yyyy  HH:mm"));
    const QString device = session.get(QStringLiteral("device")).toString();
    return {
        report::dateOrEmpty(session.get(QStringLiteral("createdAt")),
                            QStringLiteral("dd-MM-yyyy  HH:mm")),
        lastBecome.isEmpty() ? QStringLiteral(" ? ") : lastBecome,
        device.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : device,
        session.get(QStringLiteral("loginSource")).toString(),
        session.get(QStringLiteral("platformChannel")).toString(),
    };
}

UserOturumlarPage::UserOturumlarPage(core::ServerRecord member, QWidget *parent)
    : UserOturumlarPage(std::move(member), &userOturumLoadOnServer, parent)
{}

UserOturumlarPage::UserOturumlarPage(core::ServerRecord member, SessionsCall sessions,
                                     QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_call(std::move(sessions))
{
    // The layout has to exist before `reload()`, because the load puts its progress panel into it
    // before waiting for the reply.
    setObjectName(QStringLiteral("userOturumlarPage"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    reload();
}

UserOturumlarPage::~UserOturumlarPage() = default;

void UserOturumlarPage::reload()
{
    core::fireAndForget(load(), "member sessions load");
}

QCoro::Task<> UserOturumlarPage::load()
{
    // Taken first, so that a load still waiting from before is outdated from here on.
    const quint64 request = m_loads.next();
    m_loading = true;
    // These pointers lead into the old body, which is retired later and not at once; clearing them
    // keeps the accessors from handing out its widgets meanwhile.
    m_table = nullptr;
    m_errorView = nullptr;
    m_retry = nullptr;
    QWidget *progress = widget::loadingPanel(QString(), nullptr);
    progress->setObjectName(QStringLiteral("userOturumlarLoading"));
    showBody(progress);

    QPointer<UserOturumlarPage> self(this);
    // The call and the id are copied, so the waiting request needs nothing of the page.
    const SessionsCall call = m_call;
    const QString memberId = m_member.objectId();
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, [call, memberId] { return call(memberId); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated load leaves `m_loading` alone, since the newer load has set it and will clear
    // it.
    if (!self || !outcome.latest)
        co_return;
    m_loading = false;
    if (!outcome.ok()) {
        // A failure empties the list from an earlier success; while a load is running,
        // `sessions()` still gives the old one.
        m_sessions.clear();
        core::RestResult failure = outcome.result;
        failure.message = outcome.failureNotice();
        auto *retry = shell::retryButton([self] {
            if (self)
                self->reload();
        });
        retry->setObjectName(QStringLiteral("userOturumlarRetry"));
        auto *view = new shell::ApiErrorWidget(failure, retry);
        view->setObjectName(QStringLiteral("userOturumlarError"));
        showBody(view);
        m_errorView = view;
        m_retry = retry;
        co_return;
    }
    m_sessions = outcome.result.items;
    showBody(buildTable());
}

void UserOturumlarPage::showBody(QWidget *body)
{
    // The retry button replaces the view it sits in: the old body goes later, not now.
    widget::retireWidget(m_body);
    m_body = body;
    m_layout->addWidget(body);
    if (isVisible())
        body->show();
}

// Gives a page without a parent, which `showBody()` places in the layout. Headers, both size lists
// and the cells of a row each have five entries in the same column order; a new column has to be
// added to all of them.
QWidget *UserOturumlarPage::buildTable()
{
    const auto header = [](const char *key, bool centred) {
        return widget::TableCell{Lang::txt(QString::fromLatin1(key)),
                                 widget::TextStyle{13, 700, QColor()},
                                 centred ? Qt::Alignment(Qt::AlignCenter)
                                         : Qt::AlignLeading | Qt::AlignVCenter,
                                 {}};
    };
    const QList<widget::TableCell> headers{header("tarih", true), header("son_giris", true),
                                           header("cihaz", true), header("uygulama", false),
                                           header("platform", false)};
    // The table draws a cell on one line: a date column holds "dd-MM-yyyy  HH:mm" whole.
    const QList<widget::TableSize> wide{kUserOturumDateWidth, kUserOturumDateWidth, 200,
                                        widget::TableSize(0, 200), widget::TableSize(0, 200)};
    const QList<widget::TableSize> narrow{kUserOturumDateWidth, kUserOturumDateWidth, 200, 350,
                                          350};
    QList<QVariant> items;
    items.reserve(m_sessions.size());
    for (const core::ServerRecord &session : std::as_const(m_sessions))
        items.append(QVariant::fromValue(session));
    auto *table = new widget::ResponsiveTable(
        wide, headers, items, narrow,
        [](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            // Alignment follows the headers: columns 0 to 2 are centred, 3 and 4 start at the
            // leading edge.
            const QStringList texts = userOturumCells(item.value<core::ServerRecord>());
            QList<widget::TableCell> cells;
            for (int column = 0; column < texts.size(); ++column) {
                cells.append({texts.at(column),
                              {},
                              column < 3 ? Qt::Alignment(Qt::AlignCenter)
                                         : Qt::AlignLeading | Qt::AlignVCenter,
                              {}});
            }
            return cells;
        });
    table->setObjectName(QStringLiteral("userOturumlarTable"));
    m_table = table;
    auto *container = new widget::SProfileContainer(table);
    container->setObjectName(QStringLiteral("userOturumlarContainer"));
    auto *page = new QWidget;
    auto *column = new QVBoxLayout(page);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(container);
    // Takes up the spare height, so that a short table stays at the top.
    column->addStretch(1);
    return page;
}

} // namespace stravon
