#pragma once

// `AntrenorRoleFix`: under the trainer staff role of the permission editor, the branches a
// trainer works in, one checkbox per branch of the window's branch list. A change is sent at
// once; a refusal shows the server's message, then the staff user is read again and the boxes
// show what the server holds.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace widget {
class SCheckbox;
}

namespace antreman {

class AntrenorRoleFix final : public QWidget
{
    Q_OBJECT
public:
    using AssignCall = std::function<QCoro::Task<core::RestResult>(QString userId,
                                                                    QString branchId, bool add)>;
    //! Reads the staff user again; none when the read failed. The default asks the permission
    //! editor around the panel.
    using ReloadCall = std::function<QCoro::Task<std::optional<core::ServerRecord>>()>;

    explicit AntrenorRoleFix(core::ServerRecord staffUser, QWidget *parent = nullptr);
    AntrenorRoleFix(core::ServerRecord staffUser, QList<core::ServerRecord> branches,
                    AssignCall assign, ReloadCall reload, QWidget *parent = nullptr);
    ~AntrenorRoleFix() override;

    static bool isAssigned(const core::ServerRecord &staffUser, const QString &branchId);
    bool isLoading() const { return m_loading; }
    const QList<widget::SCheckbox *> &checkboxes() const { return m_boxes; }
    //! The message of the last refusal, for tests.
    const QString &lastRefusal() const { return m_lastRefusal; }
    void change(int index, bool on);

private:
    QCoro::Task<> send(QString branchId, bool on);
    void rebuild();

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

} // namespace antreman
