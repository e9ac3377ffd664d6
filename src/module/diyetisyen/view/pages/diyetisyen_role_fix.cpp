/*
 * Shows a checkbox per branch for a dietitian's staff record and sends a tick or untick as an
 * assignment change. The path is change(), then send(), which swaps the boxes for a progress bar,
 * waits for the call, reads the user again and redraws. The boxes are drawn from the user record
 * and not from the click, so after a refused change they show what the record says. Both the
 * assignment and the reload are replaceable calls with defaults.
 */
#include "module/diyetisyen/view/pages/diyetisyen_role_fix.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/public/permission_tab.h"
#include "module/diyetisyen/api/diyetisyen_api.h"
#include "module/diyetisyen/view/pages/diyetisyen_view_parts.h"
#include "page/message_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/input/s_date_input.h"

#include <QJsonArray>
#include <QProgressBar>
#include <QVBoxLayout>

namespace diyetisyen {

namespace {

// The api object lives in this coroutine's frame, so it lasts until the awaited answer has
// arrived.
QCoro::Task<core::RestResult> drServerAssign(QString userId, QString branchId, bool add)
{
    DiyetisyenApi api;
    if (add)
        co_return co_await api.diyetisyenSubeEkle(std::move(userId), std::move(branchId));
    co_return co_await api.diyetisyenSubeSil(std::move(userId), std::move(branchId));
}

// Without a branch notifier the list is empty and no boxes appear.
QList<core::ServerRecord> drWindowBranches()
{
    const widget::BranchNotifier *branches = branch::branchNotifier();
    return branches ? branches->tesisler() : QList<core::ServerRecord>();
}

} // namespace

DiyetisyenRoleFix::DiyetisyenRoleFix(core::ServerRecord staffUser, QWidget *parent)
    : DiyetisyenRoleFix(std::move(staffUser), drWindowBranches(), {}, {}, parent)
{}

DiyetisyenRoleFix::DiyetisyenRoleFix(core::ServerRecord staffUser,
                                     QList<core::ServerRecord> branches, AssignCall assign,
                                     ReloadCall reload, QWidget *parent)
    : QWidget(parent)
    , m_user(std::move(staffUser))
    , m_branches(std::move(branches))
    , m_assign(std::move(assign))
    , m_reload(std::move(reload))
{
    setObjectName(QStringLiteral("diyetisyenRoleFix"));
    // An empty call selects the default, which is how the shorter constructor gets the server
    // calls.
    if (!m_assign)
        m_assign = &drServerAssign;
    if (!m_reload) {
        QPointer<DiyetisyenRoleFix> self(this);
        // Gives the user as the surrounding profile editor holds it after a fetch. An empty result
        // means there was no editor, or it was destroyed during the fetch; send() then keeps the
        // record it has.
        m_reload = [self]() -> QCoro::Task<std::optional<core::ServerRecord>> {
            QPointer<brinvale::ProfileYetkiNotifier> editor =
                self ? brinvale::ProfileYetkiNotifier::of(self) : nullptr;
            if (!editor)
                co_return std::nullopt;
            QCoro::Task<> fetching = editor->fetch();
            co_await std::move(fetching);
            if (!editor)
                co_return std::nullopt;
            co_return editor->user();
        };
    }
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

DiyetisyenRoleFix::~DiyetisyenRoleFix() = default;

// Compares ids exactly. A record without the list reads as an empty array and counts as not
// assigned.
bool DiyetisyenRoleFix::isAssigned(const core::ServerRecord &staffUser, const QString &branchId)
{
    for (const QJsonValue entry : staffUser.get(QStringLiteral("diyetisyenSubeler")).toArray()) {
        if (entry.toObject().value(QStringLiteral("branchId")).toString() == branchId)
            return true;
    }
    return false;
}

// Replaces the whole content widget instead of updating boxes. The old one is deleted later
// because this can run from inside a checkbox's own callback, through change() and send().
void DiyetisyenRoleFix::rebuild()
{
    if (m_content) {
        m_layout->removeWidget(m_content);
        m_content->deleteLater();
    }
    // These pointers belong to the content being dropped, so they must not outlive it here.
    m_boxes.clear();
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_user.get(QStringLiteral("isDietician")).toBool(false)) {
        // Not a dietitian: nothing to assign.
    } else if (m_loading) {
        auto *bar = thinProgress(QStringLiteral("diyetisyenRoleProgress"), content);
        column->addWidget(bar);
    } else {
        column->addSpacing(10);
        for (int index = 0; index < m_branches.size(); ++index) {
            const core::ServerRecord &branch = m_branches.at(index);
            widget::SCheckbox::Options options;
            options.label = branch.get(QStringLiteral("branchName")).toString();
            QPointer<DiyetisyenRoleFix> self(this);
            auto *box = new widget::SCheckbox(
                [self, index](bool on) {
                    if (self)
                        self->change(index, on);
                },
                isAssigned(m_user, branch.objectId()), options, content);
            box->setObjectName(QStringLiteral("diyetisyenSube_") + branch.objectId());
            column->addWidget(box);
            m_boxes.append(box);
        }
    }
    m_content = content;
    m_layout->addWidget(content);
}

void DiyetisyenRoleFix::change(int index, bool on)
{
    // One change at a time: a click that arrives while another is under way is ignored.
    if (m_loading || index < 0 || index >= m_branches.size())
        return;
    core::fireAndForget(send(m_branches.at(index).objectId(), on), "dietitian branch change");
}

QCoro::Task<> DiyetisyenRoleFix::send(QString branchId, bool on)
{
    // Set before rebuild(), which then shows the progress bar in place of the boxes.
    m_loading = true;
    rebuild();
    QPointer<DiyetisyenRoleFix> self(this);
    // Copied so that the call does not reach back into this widget, which may be destroyed while
    // the request is running.
    const AssignCall assign = m_assign;
    const QString userId = m_user.objectId();
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(
        this, [assign, userId, branchId, on] { return assign(userId, branchId, on); });
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!self)
        co_return;
    if (!outcome.ok())
        core::MessageDialog::show(outcome.failureNotice());
    // The default reload is a coroutine lambda whose capture lives in the function object. The
    // local copy keeps that object alive during the wait, even if the widget goes.
    const ReloadCall reload = m_reload;
    QCoro::Task<std::optional<core::ServerRecord>> reading = reload();
    const std::optional<core::ServerRecord> reread = co_await std::move(reading);
    if (!self)
        co_return;
    // The reload also runs after a failed change. If a tick is refused and the reread record lacks
    // the branch, the box comes back unticked.
    if (reread)
        m_user = *reread;
    // Cleared before rebuild(), otherwise the progress bar would stay and change() would keep
    // ignoring clicks.
    m_loading = false;
    rebuild();
}

} // namespace diyetisyen
