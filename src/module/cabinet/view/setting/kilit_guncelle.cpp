#include "module/cabinet/view/setting/kilit_guncelle.h"

#include <QVBoxLayout>

namespace cabinet {

KilitGuncelle::KilitGuncelle(core::ServerRecord lock, LockEditCalls calls, QWidget *parent)
    : LockFormBase(std::move(calls), lock.get(QStringLiteral("userGroupId")).toString(),
                   lock.get(QStringLiteral("gender")).toString(), "kilitGuncelle", parent)
    , m_lock(std::move(lock))
{
    m_broken = m_lock.get(QStringLiteral("broken")).toBool(false);
    m_isVip = m_lock.get(QStringLiteral("isVip")).toBool(false);
    m_showDirect = m_lock.get(QStringLiteral("showDirect")).toBool(false);
    m_isRentable = m_lock.get(QStringLiteral("isRentable")).toBool(false);
    loadGroups();
}

void KilitGuncelle::setBroken(bool broken)
{
    m_broken = broken;
    rebuild();
}

KilitDurum KilitGuncelle::state() const
{
    KilitDurum state;
    state.gender = genderToSend();
    state.showDirect = m_showDirect;
    state.isRentable = m_isRentable;
    state.isBroken = m_broken;
    state.isVip = m_isVip;
    state.userGroupId = groupToSend();
    return state;
}

void KilitGuncelle::addFields(QVBoxLayout *layout)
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

std::function<QCoro::Task<core::RestResult>()> KilitGuncelle::saveCall()
{
    return [call = m_calls.save, id = m_lock.objectId(), sent = state()] { return call(id, sent); };
}

} // namespace cabinet
