/*
 * Fills the lock form frame for two jobs, adding a lock and changing a lock's system settings. The
 * shared constructor copies a lock record into flags and text controllers, addFields draws inputs
 * over them on every redraw, and fields() gathers them into a request when a save asks for it.
 * Each saveCall then packs that request with the id and a copy of the server function, so the
 * pending call does not read the form.
 */
#include "module/cabinet/view/setting/lock_forms.h"

#include "module/cabinet/view/setting/form_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QJsonValue>
#include <QVBoxLayout>

namespace cabinet {

namespace {

// `owner` is the form and not the input widget, so the text outlives the inputs that are redrawn
// over it.
widget::TextController *storedInput(const core::ServerRecord &lock, const char *key, QObject *owner)
{
    return new widget::TextController(storedText(lock.get(QString::fromLatin1(key))), owner);
}

} // namespace

// The security key starts empty whatever the record holds, and flags missing from the record start
// as false, which is how the create form gets its blank start.
LockFieldsForm::LockFieldsForm(LockEditCalls calls, const core::ServerRecord &lock,
                               const char *keyTitleKey, bool systemChange, const char *objectName,
                               QWidget *parent)
    : LockFormBase(std::move(calls), lock.get(QStringLiteral("userGroupId")).toString(),
                   lock.get(QStringLiteral("gender")).toString(), objectName, parent)
    , m_broken(lock.get(QStringLiteral("broken")).toBool(false))
    , m_keyTitleKey(keyTitleKey)
    , m_systemChange(systemChange)
    , m_number(storedText(lock.get(QStringLiteral("number"))))
    , m_secureCode(new widget::TextController({}, this))
    , m_name(storedInput(lock, "name", this))
    , m_sira(storedInput(lock, "sira", this))
    , m_code(storedInput(lock, "code", this))
    , m_cardCode(storedInput(lock, "cardCode", this))
    , m_isVip(lock.get(QStringLiteral("isVip")).toBool(false))
    , m_showDirect(lock.get(QStringLiteral("showDirect")).toBool(false))
    , m_isRentable(lock.get(QStringLiteral("isRentable")).toBool(false))
{
    // Comes last because the redraw after the load calls addFields, which reads the members set
    // above.
    loadGroups();
}

KilitAlanlari LockFieldsForm::fields() const
{
    KilitAlanlari fields;
    const std::optional<QJsonValue> group = groupToSend();
    // Three cases for the system form: no answer from groupToSend sets keepStoredGroup; a JSON
    // null leaves both keepStoredGroup false and userGroupId unset, which means cleared; a text
    // such as "g1" fills userGroupId. The create form never sets keepStoredGroup.
    fields.keepStoredGroup = m_systemChange && !group;
    if (group && group->isString())
        fields.userGroupId = group->toString();
    fields.secureCode = m_secureCode->text().trimmed();
    fields.gender = genderToSend();
    fields.sira = m_sira->text().trimmed();
    // No input edits the number, so it leaves as it was loaded, apart from trimming.
    fields.number = m_number.trimmed();
    fields.name = m_name->text().trimmed();
    fields.code = m_code->text().trimmed();
    fields.cardCode = m_cardCode->text().trimmed();
    fields.showDirect = m_showDirect;
    fields.isRentable = m_isRentable;
    fields.isVip = m_isVip;
    return fields;
}

void LockFieldsForm::addFields(QVBoxLayout *layout)
{
    auto *key = new widget::STextInput(m_secureCode, {.obscureText = true});
    key->setObjectName(QStringLiteral("secureCode"));
    layout->addWidget(titledBox(m_keyTitleKey, true, key));
    // The flag is not part of fields(); the system form's saveCall passes it as a separate
    // argument.
    if (m_systemChange)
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

// --- create --------------------------------------------------------------------------------

KilitEkle::KilitEkle(core::ServerRecord panel, LockEditCalls calls, QWidget *parent)
    : LockFieldsForm(std::move(calls), core::ServerRecord(QStringLiteral("kilit"), {}),
                     "servis_anahtari", false, "kilitEkle", parent)
    , m_panelId(panel.objectId())
{}

std::function<QCoro::Task<core::RestResult>()> KilitEkle::saveCall()
{
    // fields() runs here, when the save begins, and not when the lambda is called.
    return [call = m_calls.add, id = m_panelId, sent = fields()] { return call(id, sent); };
}

// --- system settings -------------------------------------------------------------------------

KilitSistemGuncelle::KilitSistemGuncelle(core::ServerRecord lock, LockEditCalls calls,
                                         QWidget *parent)
    : LockFieldsForm(std::move(calls), lock, "guvenlik_anahtari", true, "kilitSistemGuncelle",
                     parent)
    , m_id(lock.objectId())
{}

void KilitSistemGuncelle::setBroken(bool broken)
{
    // The checkbox takes its state when it is built, so a change from code needs a redraw to
    // become visible.
    m_broken = broken;
    rebuild();
}

std::function<QCoro::Task<core::RestResult>()> KilitSistemGuncelle::saveCall()
{
    return [call = m_calls.system, id = m_id, sent = fields(), broken = m_broken] {
        return call(id, sent, broken);
    };
}

} // namespace cabinet
