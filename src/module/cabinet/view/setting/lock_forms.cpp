#include "module/cabinet/view/setting/lock_forms.h"

#include "core/i18n/lang.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QJsonValue>
#include <QVBoxLayout>

namespace cabinet {

namespace {

//! The masked key in its titled box.
void addKeyBox(QVBoxLayout *layout, const char *titleKey, widget::TextController *text)
{
    auto *input = new widget::STextInput(text, {.obscureText = true});
    input->setObjectName(QStringLiteral("secureCode"));
    layout->addWidget(titledBox(titleKey, true, input));
}

} // namespace

// --- create --------------------------------------------------------------------------------

KilitEkle::KilitEkle(core::ServerRecord panel, LockEditCalls calls, QWidget *parent)
    : LockFormBase(std::move(calls), {}, std::nullopt, "kilitEkle", parent)
    , m_panelId(panel.objectId())
    , m_secureCode(new widget::TextController({}, this))
    , m_name(new widget::TextController({}, this))
    , m_sira(new widget::TextController({}, this))
    , m_code(new widget::TextController({}, this))
    , m_cardCode(new widget::TextController({}, this))
{
    loadGroups();
}

KilitAlanlari KilitEkle::fields() const
{
    KilitAlanlari fields;
    const std::optional<QJsonValue> group = groupToSend();
    if (group && group->isString())
        fields.userGroupId = group->toString();
    fields.secureCode = m_secureCode->text().trimmed();
    fields.gender = genderToSend();
    fields.sira = m_sira->text().trimmed();
    fields.number = QString();
    fields.name = m_name->text().trimmed();
    fields.code = m_code->text().trimmed();
    fields.cardCode = m_cardCode->text().trimmed();
    fields.showDirect = m_showDirect;
    fields.isRentable = m_isRentable;
    fields.isVip = m_isVip;
    return fields;
}

void KilitEkle::addFields(QVBoxLayout *layout)
{
    addKeyBox(layout, "servis_anahtari", m_secureCode);
    addBox(layout, "vip_dolap", &m_isVip);
    addBox(layout, "direk_goster", &m_showDirect);
    addGroupChoice(layout);
    addGenderChoice(layout);
    addBox(layout, "kiralanabilir", &m_isRentable);
    addInput(layout, tr_("kilit_adi"), m_name, "kilitAdi");
    addInput(layout, tr_("sira"), m_sira, "sira");
    addInput(layout, tr_("code"), m_code, "code");
    addInput(layout, tr_("cardCode"), m_cardCode, "cardCode");
}

std::function<QCoro::Task<core::RestResult>()> KilitEkle::saveCall()
{
    return [call = m_calls.add, id = m_panelId, sent = fields()] { return call(id, sent); };
}

// --- system settings -------------------------------------------------------------------------

KilitSistemGuncelle::KilitSistemGuncelle(core::ServerRecord lock, LockEditCalls calls,
                                         QWidget *parent)
    : LockFormBase(std::move(calls), lock.get(QStringLiteral("userGroupId")).toString(),
                   lock.get(QStringLiteral("gender")).toString(), "kilitSistemGuncelle", parent)
    , m_lock(std::move(lock))
    , m_number(storedText(m_lock.get(QStringLiteral("number"))))
    , m_secureCode(new widget::TextController({}, this))
    , m_name(new widget::TextController(storedText(m_lock.get(QStringLiteral("name"))), this))
    , m_sira(new widget::TextController(storedText(m_lock.get(QStringLiteral("sira"))), this))
    , m_code(new widget::TextController(storedText(m_lock.get(QStringLiteral("code"))), this))
    , m_cardCode(
          new widget::TextController(storedText(m_lock.get(QStringLiteral("cardCode"))), this))
{
    m_broken = m_lock.get(QStringLiteral("broken")).toBool(false);
    m_isVip = m_lock.get(QStringLiteral("isVip")).toBool(false);
    m_showDirect = m_lock.get(QStringLiteral("showDirect")).toBool(false);
    m_isRentable = m_lock.get(QStringLiteral("isRentable")).toBool(false);
    loadGroups();
}

void KilitSistemGuncelle::setBroken(bool broken)
{
    m_broken = broken;
    rebuild();
}

KilitAlanlari KilitSistemGuncelle::fields() const
{
    KilitAlanlari fields;
    const std::optional<QJsonValue> group = groupToSend();
    fields.keepStoredGroup = !group;
    if (group && group->isString())
        fields.userGroupId = group->toString();
    fields.secureCode = m_secureCode->text().trimmed();
    fields.gender = genderToSend();
    fields.sira = m_sira->text().trimmed();
    fields.number = m_number.trimmed();
    fields.name = m_name->text().trimmed();
    fields.code = m_code->text().trimmed();
    fields.cardCode = m_cardCode->text().trimmed();
    fields.showDirect = m_showDirect;
    fields.isRentable = m_isRentable;
    fields.isVip = m_isVip;
    return fields;
}

void KilitSistemGuncelle::addFields(QVBoxLayout *layout)
{
    addKeyBox(layout, "guvenlik_anahtari", m_secureCode);
    addBox(layout, "bozuldu", &m_broken);
    addBox(layout, "vip_dolap", &m_isVip);
    addBox(layout, "direk_goster", &m_showDirect);
    addGroupChoice(layout);
    addGenderChoice(layout);
    addBox(layout, "kiralanabilir", &m_isRentable);
    addInput(layout, tr_("kilit_adi"), m_name, "kilitAdi");
    addInput(layout, tr_("sira"), m_sira, "sira");
    addInput(layout, tr_("code"), m_code, "code");
    addInput(layout, tr_("cardCode"), m_cardCode, "cardCode");
}

std::function<QCoro::Task<core::RestResult>()> KilitSistemGuncelle::saveCall()
{
    return [call = m_calls.system, id = m_lock.objectId(), sent = fields(), broken = m_broken] {
        return call(id, sent, broken);
    };
}

// --- bulk update -----------------------------------------------------------------------------

KilitTopluGuncelle::KilitTopluGuncelle(QStringList lockIds, LockEditCalls calls, QWidget *parent)
    : LockFormBase(std::move(calls), {}, std::nullopt, "kilitTopluGuncelle", parent)
    , m_lockIds(std::move(lockIds))
{
    loadGroups();
}

void KilitTopluGuncelle::setBroken(bool broken)
{
    m_broken = broken;
    rebuild();
}

KilitDurum KilitTopluGuncelle::state() const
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

void KilitTopluGuncelle::addFields(QVBoxLayout *layout)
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

std::function<QCoro::Task<core::RestResult>()> KilitTopluGuncelle::saveCall()
{
    return [call = m_calls.bulk, ids = m_lockIds, sent = state()] { return call(ids, sent); };
}

} // namespace cabinet
