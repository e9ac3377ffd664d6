#include "module/brinvale/view/profile/staff_branch_panel.h"

#include "core/async/fire_and_forget.h"
#include "module/branch/public/branch_state.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "page/awaited_save.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/busy_bar.h"
#include "widget/input/s_date_input.h"
#include "widget/layout/rebuild.h"

#include <QJsonArray>
#include <QProgressBar>
#include <QVBoxLayout>

namespace brinvale {

StaffBranchPanel::StaffBranchPanel(Role role, core::ServerRecord staffUser,
                                   QList<core::ServerRecord> branches, AssignCall assign,
                                   ReloadCall reload, QWidget *parent)
    : QWidget(parent)
    , m_role(std::move(role))
    , m_user(std::move(staffUser))
    , m_branches(std::move(branches))
    , m_assign(std::move(assign))
    , m_reload(std::move(reload))
{
    setObjectName(m_role.namePrefix + QStringLiteral("RoleFix"));
    if (!m_reload) {
        QPointer<StaffBranchPanel> self(this);
        m_reload = [self]() -> QCoro::Task<std::optional<core::ServerRecord>> {
            QPointer<ProfileYetkiNotifier> editor = self ? ProfileYetkiNotifier::of(self) : nullptr;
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

StaffBranchPanel::~StaffBranchPanel() = default;

QList<core::ServerRecord> StaffBranchPanel::windowBranches()
{
    const widget::BranchNotifier *branches = branch::branchNotifier();
    return branches ? branches->tesisler() : QList<core::ServerRecord>();
}

bool StaffBranchPanel::isAssigned(const core::ServerRecord &staffUser,
                                  const QString &assignmentsKey, const QString &branchId)
{
    if (branchId.isEmpty())
        return false;
    for (const QJsonValue entry : staffUser.get(assignmentsKey).toArray()) {
        if (entry.toObject().value(QStringLiteral("branchId")).toString() == branchId)
            return true;
    }
    return false;
}

void StaffBranchPanel::rebuild()
{
    if (m_content) {
        m_layout->removeWidget(m_content);
        widget::retireWidget(m_content);
    }
    m_boxes.clear();
    auto *content = new QWidget(this);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    if (!m_user.get(m_role.flagKey).toBool(false)) {
        // Not in the role: nothing to assign.
    } else if (m_loading) {
        auto *bar = widget::busyBar(m_role.namePrefix + QStringLiteral("RoleProgress"), content,
                                    widget::kNativeBusyBar);
        bar->setFixedHeight(3);
        column->addWidget(bar);
    } else {
        column->addSpacing(10);
        for (int index = 0; index < m_branches.size(); ++index) {
            const core::ServerRecord &branch = m_branches.at(index);
            widget::SCheckbox::Options options;
            options.label = branch.get(QStringLiteral("branchName")).toString();
            QPointer<StaffBranchPanel> self(this);
            auto *box = new widget::SCheckbox(
                [self, index](bool on) {
                    if (self)
                        self->change(index, on);
                },
                isAssigned(m_user, m_role.assignmentsKey, branch.objectId()), options, content);
            box->setObjectName(m_role.namePrefix + QStringLiteral("Sube_") + branch.objectId());
            column->addWidget(box);
            m_boxes.append(box);
        }
    }
    m_content = content;
    m_layout->addWidget(content);
}

void StaffBranchPanel::change(int index, bool on)
{
    if (m_loading || index < 0 || index >= m_branches.size() || !m_assign)
        return;
    core::fireAndForget(send(m_branches.at(index).objectId(), on), m_role.changeWhat);
}

QCoro::Task<> StaffBranchPanel::send(QString branchId, bool on)
{
    QPointer<StaffBranchPanel> self(this);
    const AssignCall assign = m_assign;
    const QString userId = m_user.objectId();
    // The panel stays busy through the reload that follows, refused or not.
    const core::SaveBusy busy{.set = [self](bool on) {
        if (!on)
            return;
        self->m_loading = true;
        self->rebuild();
    }};
    const core::SaveFailure failure{.seen = [self](const QString &text, bool) {
        if (self)
            self->m_lastRefusal = text;
    }};
    QCoro::Task<std::optional<core::RestResult>> saving = core::awaitedSave(
        this, busy, [assign, userId, branchId, on] { return assign(userId, branchId, on); },
        failure);
    co_await std::move(saving);
    if (!self)
        co_return;
    const ReloadCall reload = m_reload;
    QCoro::Task<std::optional<core::ServerRecord>> reading = reload();
    const std::optional<core::ServerRecord> reread = co_await std::move(reading);
    if (!self)
        co_return;
    if (reread)
        m_user = *reread;
    m_loading = false;
    rebuild();
}

} // namespace brinvale
