#pragma once

// The lock edit form: broken, VIP, shown directly, member group, gender and rentable. The member
// groups come from the server; while they could not be loaded the form says so with
// "tekrar_dene", and a save then leaves the lock's stored group as it is instead of wiping it.
// The group goes out only when the operator changed it. A successful save closes the dialog.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/cabinet/api/cabinet_api.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace cabinet {

struct LockEditCalls
{
    std::function<QCoro::Task<core::RestResult>()> groups;
    std::function<QCoro::Task<core::RestResult>(QString kilitId, KilitDurum state)> save;
};
LockEditCalls lockEditCalls();

//! The two fixed gender records ("woman", "man") of the lock forms.
QList<core::ServerRecord> genderItems();

class KilitGuncelle final : public QWidget
{
    Q_OBJECT
public:
    explicit KilitGuncelle(core::ServerRecord lock, QWidget *parent = nullptr);
    KilitGuncelle(core::ServerRecord lock, LockEditCalls calls, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    QWidget *groupError() const { return m_groupError; }
    const QList<core::ServerRecord> &groups() const { return m_groups; }

    void setBroken(bool broken);
    void setGroup(std::optional<core::ServerRecord> group);
    //! What a save sends now.
    KilitDurum state() const;
    QCoro::Task<> save();
    void loadGroups();

private:
    static QCoro::Task<> runLoad(QPointer<KilitGuncelle> self);
    void rebuild();

    core::ServerRecord m_lock;
    LockEditCalls m_calls;
    bool m_loading = true;
    bool m_groupsLoaded = false;
    bool m_groupChanged = false;
    QList<core::ServerRecord> m_groups;
    std::optional<core::ServerRecord> m_group;
    std::optional<core::ServerRecord> m_gender;
    bool m_broken = false;
    bool m_isVip = false;
    bool m_showDirect = false;
    bool m_isRentable = false;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_groupError = nullptr;
};

} // namespace cabinet
