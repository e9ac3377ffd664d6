#pragma once

// `StaffBranchPanel`: under a staff role of the permission editor (a trainer, a dietitian), the
// branches the staff user serves in that role, one checkbox per branch the signed-in user may
// work with. A change is sent at once; then the staff user is read again and the boxes show what
// the server holds. A refused change shows the server's message before the boxes fall back.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SCheckbox;
}

namespace brinvale {

class StaffBranchPanel : public QWidget
{
    Q_OBJECT
public:
    //! What one role's panel reads and names.
    struct Role
    {
        //! The staff record's flag of the role ("isCoach"); without it there is nothing to assign.
        QString flagKey;
        //! The record's list of assignments, maps with a "branchId" ("antrenorSubeler").
        QString assignmentsKey;
        //! Starts the object names of the panel, its progress bar and its boxes ("antrenor").
        QString namePrefix;
        //! Names the change in the log of a failed task ("trainer branch change").
        const char *changeWhat = "staff branch change";
    };
    //! Sends one change: `add` assigns the branch, else the assignment is removed.
    using AssignCall =
        std::function<QCoro::Task<core::RestResult>(QString userId, QString branchId, bool add)>;
    //! Reads the staff user again; none when the read failed (the record shown stays). The
    //! default asks the permission editor around the panel.
    using ReloadCall = std::function<QCoro::Task<std::optional<core::ServerRecord>>()>;

    StaffBranchPanel(Role role, core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                     AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);
    ~StaffBranchPanel() override;

    //! The branches of the window's branch state (none without one).
    static QList<core::ServerRecord> windowBranches();
    //! Whether the record's `assignmentsKey` list holds `branchId` (never for an empty id).
    static bool isAssigned(const core::ServerRecord &staffUser, const QString &assignmentsKey,
                           const QString &branchId);

    bool isLoading() const { return m_loading; }
    //! The checkbox of each branch, in the branch list's order (none without the role).
    const QList<widget::SCheckbox *> &checkboxes() const { return m_boxes; }
    const core::ServerRecord &staffUser() const { return m_user; }
    //! The message of the last refused change; empty while none was refused.
    const QString &lastRefusal() const { return m_lastRefusal; }

    //! What ticking (`on`) or clearing the box of branch `index` does.
    void change(int index, bool on);

private:
    QCoro::Task<> send(QString branchId, bool on);
    void rebuild();

    Role m_role;
    core::ServerRecord m_user;
    QList<core::ServerRecord> m_branches;
    AssignCall m_assign;
    ReloadCall m_reload;
    bool m_loading = false;
    QString m_lastRefusal;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    QList<widget::SCheckbox *> m_boxes;
};

} // namespace brinvale
