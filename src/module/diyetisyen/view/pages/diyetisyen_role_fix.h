#pragma once

// `DiyetisyenRoleFix`: under the dietitian staff role of the permission editor, the branches
// a dietitian serves, one checkbox per branch the signed-in user may work with. A change is
// sent at once; then the staff user is read again and the boxes show what the server holds. A
// refused change shows the server's message before the boxes fall back.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SCheckbox;
}

namespace diyetisyen {

class DiyetisyenRoleFix final : public QWidget
{
    Q_OBJECT
public:
    //! The assignment calls; `DiyetisyenApi`'s unless a test replaces them.
    using AssignCall = std::function<QCoro::Task<core::RestResult>(QString userId,
                                                                    QString branchId, bool add)>;
    //! Reads the staff user again; none when the read failed (the record shown stays). The
    //! default asks the permission editor around the panel.
    using ReloadCall = std::function<QCoro::Task<std::optional<core::ServerRecord>>()>;

    //! The branches are those of the window's branch state.
    explicit DiyetisyenRoleFix(core::ServerRecord staffUser, QWidget *parent = nullptr);
    DiyetisyenRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                      AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);
    ~DiyetisyenRoleFix() override;

    //! Whether the record holds an assignment to `branchId`.
    static bool isAssigned(const core::ServerRecord &staffUser, const QString &branchId);

    bool isLoading() const { return m_loading; }
    //! The checkbox of each branch, in the branch list's order (none when not a dietitian).
    const QList<widget::SCheckbox *> &checkboxes() const { return m_boxes; }
    const core::ServerRecord &staffUser() const { return m_user; }

    //! What ticking (`on`) or clearing the box of branch `index` does.
    void change(int index, bool on);

private:
    QCoro::Task<> send(QString branchId, bool on);
    void rebuild();

    core::ServerRecord m_user;
    QList<core::ServerRecord> m_branches;
    AssignCall m_assign;
    ReloadCall m_reload;
    bool m_loading = false;
    QVBoxLayout *m_layout = nullptr;
    QPointer<QWidget> m_content;
    QList<widget::SCheckbox *> m_boxes;
};

} // namespace diyetisyen
