#include "module/cabinet/view/setting/kilit_guncelle.h"

#include <QVBoxLayout>

namespace cabinet {

LockStateForm::LockStateForm(LockEditCalls calls, const core::ServerRecord &lock,
                             const char *objectName, QWidget *parent)
    : LockFormBase(std::move(calls), lock.get(QStringLiteral("userGroupId")).toString(),
                   lock.get(QStringLiteral("gender")).toString(), objectName, parent)
    , m_broken(lock.get(QStringLiteral("broken")).toBool(false))
    , m_isVip(lock.get(QStringLiteral("isVip")).toBool(false))
    , m_showDirect(lock.get(QStringLiteral("showDirect")).toBool(false))
    , m_isRentable(lock.get(QStringLiteral("isRentable")).toBool(false))
{
    loadGroups();
}

void LockStateForm::setBroken(bool broken)
{
    m_broken = broken;
    rebuild();
}

KilitDurum LockStateForm::state() const
{
    KilitDurum state;
    state.gender = genderToSend();
    state.showDirect = m_showDirect;
    state.isRentable = m_isRentable;
    state.isBroken = m_broken;
    state.isVip = m_isVip;
    // Without the group list the operator could not choose: each lock keeps its own group.
    state.userGroupId = groupToSend();
    return state;
}

void LockStateForm::addFields(QVBoxLayout *layout)
{
    addBox(layout, "bozuldu", &m_broken);
    if (m_broken)
        return;
    addBox(layout, "vip_dolap", &m_isVip);
    addBox(layout, "uygulamada_direk_goster", &m_showDirect);
    addGroupChoice(layout);
    addGenderChoice(layout);
    addBox(layout, "kiralanabilir", &m_isRentable);
}

KilitGuncelle::KilitGuncelle(core::ServerRecord lock, LockEditCalls calls, QWidget *parent)
    : LockStateForm(std::move(calls), lock, "kilitGuncelle", parent)
    , m_id(lock.objectId())
{}

std::function<QCoro::Task<core::RestResult>()> KilitGuncelle::saveCall()
{
    return [call = m_calls.save, id = m_id, sent = state()] { return call(id, sent); };
}

KilitTopluGuncelle::KilitTopluGuncelle(QStringList lockIds, LockEditCalls calls, QWidget *parent)
    : LockStateForm(std::move(calls), core::ServerRecord(QStringLiteral("kilit"), {}),
                    "kilitTopluGuncelle", parent)
    , m_lockIds(std::move(lockIds))
{}

std::function<QCoro::Task<core::RestResult>()> KilitTopluGuncelle::saveCall()
{
    return [call = m_calls.bulk, ids = m_lockIds, sent = state()] { return call(ids, sent); };
}

} // namespace cabinet
