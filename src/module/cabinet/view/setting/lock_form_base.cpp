/*
 * Runs the shared life of a lock form: load the member groups, show the fields, send them, and
 * either close or show the form again. Each state change goes through rebuild, which empties the
 * layout and draws it anew from members, so whatever must survive a redraw is kept in a member and
 * not in a widget. runLoad and save both set m_loading, redraw to a spinner, await the server and
 * redraw with the outcome. A derived form starts this by calling loadGroups, and supplies its
 * fields, its request, its message key and its close value through the virtual methods.
 */
#include "module/cabinet/view/setting/lock_form_base.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/cabinet/view/setting/form_parts.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLabel>
#include <QVBoxLayout>

namespace cabinet {

// The lambdas share one CabinetPanelApi through the captured pointer, so it lives as long as any
// copy of these functions, including the copy held by a save that is still pending.
LockEditCalls lockEditCalls()
{
    auto api = std::make_shared<CabinetPanelApi>();
    LockEditCalls calls;
    calls.groups = [api] { return api->musteriGruplari(); };
    calls.save = [api](QString id, KilitDurum state) {
        return api->kilitGuncelle(std::move(id), std::move(state));
    };
    calls.add = [api](QString panelId, KilitAlanlari fields) {
        return api->kilitEkle(std::move(panelId), std::move(fields));
    };
    calls.system = [api](QString id, KilitAlanlari fields, bool isBroken) {
        return api->kilitSistemGuncelle(std::move(id), std::move(fields), isBroken);
    };
    calls.bulk = [api](QStringList ids, KilitDurum state) {
        return api->kilitTopluGuncelle(std::move(ids), std::move(state));
    };
    return calls;
}

// Built anew on each call, so the names are looked up in the language texts at that moment.
QList<core::ServerRecord> genderItems()
{
    return {
        core::ServerRecord(QStringLiteral("cinsiyet"),
                           {{QStringLiteral("objectId"), QStringLiteral("woman")},
                            {QStringLiteral("name"), core::Lang::txt(QStringLiteral("kadin"))}}),
        core::ServerRecord(QStringLiteral("cinsiyet"),
                           {{QStringLiteral("objectId"), QStringLiteral("man")},
                            {QStringLiteral("name"), core::Lang::txt(QStringLiteral("erkek"))}})};
}

// Compares the id exactly: "man" finds the second record, while an empty text gives none. The
// record is returned by value because the list it comes from is a temporary that ends with the
// loop.
std::optional<core::ServerRecord> genderItem(const QString &value)
{
    for (const core::ServerRecord &gender : genderItems()) {
        if (gender.objectId() == value)
            return gender;
    }
    return std::nullopt;
}

// The constructor starts no load itself. m_loading is true from the start, so save does nothing
// until a first load has finished.
LockFormBase::LockFormBase(LockEditCalls calls, QString storedGroup,
                           std::optional<QString> storedGender, const char *objectName,
                           QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
    , m_storedGroup(std::move(storedGroup))
{
    setObjectName(QString::fromLatin1(objectName));
    // Its dialog opens on the group load's spinner: room for the whole form that follows.
    setMinimumSize(480, 520);
    if (storedGender)
        m_gender = genderItem(*storedGender);
    m_layout = new QVBoxLayout(this);
}

void LockFormBase::loadGroups()
{
    // The coroutine is static and takes a guarded pointer by value: the pointer lives in the
    // coroutine's own frame and turns null if the form is destroyed during the wait.
    runLoad(QPointer<LockFormBase>(this));
}

QCoro::Task<> LockFormBase::runLoad(QPointer<LockFormBase> self)
{
    if (!self)
        co_return;
    self->m_loading = true;
    self->rebuild();
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, self->m_calls.groups);
    const core::CallOutcome outcome = co_await std::move(pending);
    // The form may have been closed while the call was out, so no member may be touched before
    // this check.
    if (!outcome.ownerAlive || !self)
        co_return;
    self->m_loading = false;
    // A failed load also resets this flag, so groupToSend holds the stored group back again unless
    // the operator has chosen one.
    self->m_groupsLoaded = outcome.ok();
    self->m_groupFailure = outcome.ok() ? QString() : outcome.failureNotice();
    self->m_groups.clear();
    if (outcome.ok()) {
        // The list comes as "results" or as the result map's "items".
        QJsonArray list = outcome.result.results;
        // An empty "results" falls through to "items". If that is absent too, the list is empty
        // but still counts as loaded.
        if (list.isEmpty())
            list = outcome.result.result.toObject().value(QLatin1String("items")).toArray();
        for (const QJsonValue item : list) {
            const core::ServerRecord group = core::ServerRecord::fromJson(item.toObject());
            self->m_groups.append(group);
            // The stored group is preselected only while the operator has chosen nothing, so a
            // retry that succeeds late does not overwrite a choice made in the meantime.
            if (!self->m_storedGroup.isEmpty() && group.objectId() == self->m_storedGroup &&
                !self->m_groupChanged)
                self->m_group = group;
        }
    }
    self->rebuild();
}

void LockFormBase::setGroup(std::optional<core::ServerRecord> group)
{
    m_group = std::move(group);
    // Set for a choice of none as well, which lets groupToSend tell a cleared group from an
    // untouched one. It is never reset.
    m_groupChanged = true;
    rebuild();
}

void LockFormBase::setGender(std::optional<core::ServerRecord> gender)
{
    m_gender = std::move(gender);
    rebuild();
}

std::optional<QJsonValue> LockFormBase::groupToSend() const
{
    // Example with stored group "g1" and no choice made: if the loaded list has "g1", "g1" is
    // sent; if it does not, storedShown is false and nothing is sent. Once the operator picks the
    // empty entry, m_groupChanged wins and a JSON null is sent.
    const bool storedShown =
        m_storedGroup.isEmpty() || (m_group && m_group->objectId() == m_storedGroup);
    if (m_groupChanged || (m_groupsLoaded && storedShown))
        return m_group ? QJsonValue(m_group->objectId()) : QJsonValue();
    return std::nullopt;
}

std::optional<QString> LockFormBase::genderToSend() const
{
    return m_gender ? std::optional<QString>(m_gender->objectId()) : std::nullopt;
}

void LockFormBase::rebuild()
{
    widget::clearLayout(m_layout);
    // The error widget leaves with the old layout, so the pointer must not outlive it.
    m_groupError = nullptr;
    if (m_loading) {
        m_layout->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
        // With only the spinner drawn there is no save button or field to use while a call is out.
        return;
    }
    const QPointer<LockFormBase> self(this);
    if (!m_groupFailure.isEmpty()) {
        widget::SButton *again = shell::retryButton([self] {
            if (self)
                self->loadGroups();
        });
        again->setObjectName(QStringLiteral("tekrarDene"));
        m_groupError = new shell::ApiErrorWidget(core::RestResult::failure(m_groupFailure), again);
        m_groupError->setObjectName(QStringLiteral("grupYuklenemedi"));
        m_layout->addWidget(m_groupError);
    }
    // A pure virtual call, so this point must not be reached from the base constructor.
    addFields(m_layout);
    auto *saveButton = new widget::SButton(core::Lang::txt(QStringLiteral("kaydet")),
                                           {.onTab =
                                                [self] {
                                                    if (self)
                                                        self->save();
                                                },
                                            .width = widget::SButton::fill});
    saveButton->setObjectName(QStringLiteral("kaydet"));
    m_layout->addWidget(saveButton);
    m_layout->addStretch(1);
}

// `flag` must point to a member of the form: it is written on a later click, and the check on
// `self` covers only memory that lives as long as the form.
void LockFormBase::addBox(QVBoxLayout *layout, const char *key, bool *flag)
{
    const QPointer<LockFormBase> self(this);
    auto *check = new widget::SCheckbox(
        [self, flag](bool on) {
            if (self) {
                *flag = on;
                self->rebuild();
            }
        },
        *flag, {.label = core::Lang::txt(QString::fromLatin1(key))});
    check->setObjectName(QString::fromLatin1(key));
    layout->addWidget(check);
}

void LockFormBase::addGroupChoice(QVBoxLayout *layout)
{
    const QPointer<LockFormBase> self(this);
    auto *groups = new widget::SParseDropDown(
        m_groups, QStringLiteral("name"),
        [self](std::optional<core::ServerRecord> group) {
            if (self)
                self->setGroup(std::move(group));
        },
        {.emptyLabel = QStringLiteral(" - "), .selectedItem = m_group, .useBorder = true});
    groups->setObjectName(QStringLiteral("musteriGrubu"));
    layout->addWidget(titledBox("musteri_grubu", false, groups));
}

// `onChange` goes to the drop-down as it is, so the caller has to guard its own captures, as
// addGenderChoice does.
QWidget *genderChoice(const std::optional<core::ServerRecord> &selected,
                      std::function<void(std::optional<core::ServerRecord>)> onChange)
{
    auto *genders = new widget::SParseDropDown(
        genderItems(), QStringLiteral("name"), std::move(onChange),
        {.emptyLabel = QStringLiteral("hepsi"), .selectedItem = selected, .useBorder = true});
    genders->setObjectName(QStringLiteral("cinsiyet"));
    return titledBox("cinsiyet", false, genders);
}

void LockFormBase::addGenderChoice(QVBoxLayout *layout)
{
    const QPointer<LockFormBase> self(this);
    layout->addWidget(genderChoice(m_gender, [self](std::optional<core::ServerRecord> gender) {
        if (self)
            self->setGender(std::move(gender));
    }));
}

void LockFormBase::addInput(QVBoxLayout *layout, const QString &label, widget::TextController *text,
                            const char *objectName, bool masked, bool number)
{
    layout->addWidget(fieldLabel(label));
    auto *input = new widget::STextInput(text, {.numberInput = number, .obscureText = masked});
    input->setObjectName(QString::fromLatin1(objectName));
    layout->addWidget(input);
}

QCoro::Task<> LockFormBase::save()
{
    if (m_loading)
        co_return;
    // The request is built before the redraw and the wait, so it holds the values as they are now.
    // An empty function cancels the save with nothing changed.
    const std::function<QCoro::Task<core::RestResult>()> call = saveCall();
    if (!call)
        co_return;
    const QString saved = savedKey();
    const QVariant closing = closeValue();
    // Blocks a second save until this one is answered.
    m_loading = true;
    rebuild();
    const QPointer<LockFormBase> self(this);
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, call);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        core::MessageDialog::show(core::Lang::txt(saved), core::MessageDialogType::success);
        // Looks for the nearest enclosing dialog, beginning with the form itself. When one is
        // found, m_loading stays true, so the closing form cannot be sent again.
        for (QObject *object = self; object; object = object->parent()) {
            if (auto *dialog = qobject_cast<core::OverlayDialog *>(object)) {
                dialog->closeWith(closing);
                co_return;
            }
        }
        // Outside a dialog the form stays, ready for the next lock.
        self->m_loading = false;
        self->rebuild();
        co_return;
    }
    core::MessageDialog::show(outcome.failureNotice());
    self->m_loading = false;
    // The fields come back as typed, because the redraw reads the same text controllers and flags.
    self->rebuild();
}

} // namespace cabinet
