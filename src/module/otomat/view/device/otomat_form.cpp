#include "module/otomat/view/device/otomat_form.h"

#include "core/i18n/lang.h"
#include "module/otomat/view/device/device_calls.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/form_pages.h"
#include "widget/model/text_controller.h"

#include <QJsonValue>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace otomat {

using core::Lang;

namespace {

constexpr int kOtomatFormMaxWidth = 760;

// A drop-down over an option table that shows the entry of `code` (none when no entry has it)
// and hands every choice's code to `chosen`.
widget::SDropDown *formOptionBox(const QList<OtomatOption> &options, const QString &code,
                                 const QString &objectName,
                                 std::function<void(const QString &)> chosen)
{
    QList<widget::SDropDownModel> entries;
    QVariant selected;
    for (const OtomatOption &option : options) {
        entries.append({option.value, option.label});
        if (option.value == code)
            selected = option.value;
    }
    auto *box = new widget::SDropDown(
        entries,
        [chosen = std::move(chosen)](std::optional<widget::SDropDownModel> entry) {
            chosen(entry ? entry->objectId : QString());
        },
        selected, {.useBorder = true});
    box->setObjectName(objectName);
    return box;
}

QWidget *formTitled(QWidget *input, const QString &titleKey, const QString &noteKey = QString())
{
    widget::SInputContainer::Options options;
    options.title = Lang::txt(titleKey);
    if (!noteKey.isEmpty())
        options.description = Lang::txt(noteKey);
    return new widget::SInputContainer(input, options);
}

widget::STextInput *formTextInput(widget::TextController *text, const QString &objectName,
                                  bool masked = false, bool number = false)
{
    auto *input = new widget::STextInput(text, {.numberInput = number, .obscureText = masked});
    input->setObjectName(objectName);
    return input;
}

} // namespace

const QList<OtomatOption> &deviceTypeOptions()
{
    static const QList<OtomatOption> options{
        {QStringLiteral("Macgal Büfe Otomatı"), QStringLiteral("mbufe")},
        {QStringLiteral("Macgal Kahve Otomatı"), QStringLiteral("mkahve")},
        {QStringLiteral("Elektral Büfe Otomatı"), QStringLiteral("bufe")},
        {QStringLiteral("Elektral Kahve Otomatı"), QStringLiteral("kahve")},
        {QStringLiteral("Elektral Protein Otomatı"), QStringLiteral("eprotein")},
        {QStringLiteral("Diğer"), QStringLiteral("diger")},
    };
    return options;
}

const QList<OtomatOption> &protocolOptions()
{
    static const QList<OtomatOption> options{
        {QStringLiteral("MDB"), QStringLiteral("mdb")},
        {QStringLiteral("Seriport"), QStringLiteral("serial")},
    };
    return options;
}

QString optionLabel(const QList<OtomatOption> &options, const QString &value)
{
    for (const OtomatOption &option : options) {
        if (option.value == value)
            return option.label;
    }
    return value;
}

const QList<OtomatOption> &balanceTypeOptions()
{
    static const QList<OtomatOption> options{
        {QStringLiteral("Bakiye"), QStringLiteral("bakiye")},
        {QStringLiteral("Sanal Cüzdan"), QStringLiteral("sanalcuzdan")},
    };
    return options;
}

OtomatFormValues otomatFormStartValues(const std::optional<QJsonObject> &record)
{
    OtomatFormValues values;
    if (!record)
        return values;
    values.branchId = recordText(record->value(QLatin1String("branchId")));
    values.name = recordText(record->value(QLatin1String("name")));
    const QJsonValue modelCode = record->value(QLatin1String("modelCode"));
    values.modelCode = modelCode.isUndefined() || modelCode.isNull()
                           ? recordText(record->value(QLatin1String("type")))
                           : recordText(modelCode);
    values.protokol = recordText(record->value(QLatin1String("connectionType")));
    const QJsonValue data = record->value(QLatin1String("data"));
    if (data.isObject()) {
        const QJsonObject fields = data.toObject();
        if (fields.contains(QLatin1String("bakiyeTuru")))
            values.bakiyeTuru = recordText(fields.value(QLatin1String("bakiyeTuru")));
        if (fields.contains(QLatin1String("carpan")))
            values.carpan = recordText(fields.value(QLatin1String("carpan")));
    }
    return values;
}

OtomatTanim otomatTanimOf(const OtomatFormValues &values, const QString &branchId,
                          const QString &updateKod)
{
    return {.name = values.name,
            .token = values.token,
            .modelCode = values.modelCode,
            .protokol = values.protokol,
            .branch = branchId,
            .carpan = values.carpan,
            .bakiyeTuru = values.bakiyeTuru,
            .updateKod = updateKod};
}

OtomatFormCalls otomatFormCalls()
{
    auto branchApi = std::make_shared<OtomatProductGroupApi>();
    auto provider = std::make_shared<OtomatProvider>();
    OtomatFormCalls calls;
    calls.branches = [branchApi] { return branchApi->getSubeler(); };
    calls.add = [provider](OtomatTanim machine) {
        return functionResult(provider->otomatEkle(std::move(machine)));
    };
    calls.update = [provider](QString id, OtomatTanim machine) {
        return functionResult(provider->otomatGuncelle(std::move(id), std::move(machine)));
    };
    return calls;
}

// ---- the form ----------------------------------------------------------------------------------

OtomatForm::OtomatForm(std::optional<QJsonObject> record, OtomatFormCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_calls(std::move(calls))
    , m_values(otomatFormStartValues(m_record))
    // The branch box is filled when the branches arrive.
    , m_branches(this, QStringLiteral("branchName"), QStringLiteral("otomatSube"),
                 QStringLiteral("otomatSubeHata"))
    , m_name(new widget::TextController(m_values.name, this))
    // The present session key and the security code are never shown.
    , m_token(new widget::TextController(QString(), this))
    , m_carpan(new widget::TextController(m_values.carpan, this))
    , m_code(new widget::TextController(QString(), this))
{
    const widget::FormPages pages = widget::formPages(this, QStringLiteral("otomatFormBusy"), true);
    m_stack = pages.stack;
    m_busy = pages.busy;
    m_errorHolder = pages.error;

    buildForm();
    loadBranches();
}

bool OtomatForm::isLoading() const
{
    return m_stack->currentWidget() == m_busy;
}

void OtomatForm::showBusy(bool busy)
{
    m_stack->setCurrentWidget(busy ? m_busy : m_form);
}

void OtomatForm::chooseBranch(std::optional<core::ServerRecord> branch)
{
    m_branches.choose(std::move(branch));
}

OtomatFormValues OtomatForm::values() const
{
    OtomatFormValues values = m_values;
    values.branchId = chosenBranch() ? chosenBranch()->objectId() : QString();
    values.name = m_name->text();
    values.token = m_token->text();
    values.carpan = m_carpan->text();
    return values;
}

void OtomatForm::chooseDeviceType(const QString &code)
{
    m_values.modelCode = code;
}

void OtomatForm::chooseProtocol(const QString &code)
{
    m_values.protokol = code;
}

void OtomatForm::chooseBalanceType(const QString &code)
{
    m_values.bakiyeTuru = code;
}

void OtomatForm::buildForm()
{
    const widget::FormColumn body =
        widget::formColumn(QStringLiteral("otomatFormScroll"), kOtomatFormMaxWidth, 8);
    QScrollArea *scroll = body.scroll;
    QVBoxLayout *column = body.column;

    const QPointer<OtomatForm> self(this);
    column->addWidget(formTitled(m_branches.box(), QStringLiteral("sube")));
    column->addWidget(formTitled(formTextInput(m_name, QStringLiteral("otomatName")),
                                 QStringLiteral("cihaz_adi")));
    column->addWidget(formTitled(formTextInput(m_token, QStringLiteral("otomatToken"), true),
                                 m_record ? QStringLiteral("yeni_oturum_anahtari")
                                          : QStringLiteral("oturum_anahtari"),
                                 QStringLiteral("tum_cihazlarin_benzersiz_olmali")));
    column->addWidget(formTitled(formOptionBox(deviceTypeOptions(), m_values.modelCode,
                                               QStringLiteral("otomatCihazTipi"),
                                               [self](const QString &code) {
                                                   if (self)
                                                       self->chooseDeviceType(code);
                                               }),
                                 QStringLiteral("cihaz_tipi")));
    column->addWidget(formTitled(formOptionBox(protocolOptions(), m_values.protokol,
                                               QStringLiteral("otomatProtokol"),
                                               [self](const QString &code) {
                                                   if (self)
                                                       self->chooseProtocol(code);
                                               }),
                                 QStringLiteral("baglanti_protokolu")));
    column->addWidget(formTitled(formOptionBox(balanceTypeOptions(), m_values.bakiyeTuru,
                                               QStringLiteral("otomatBakiyeTuru"),
                                               [self](const QString &code) {
                                                   if (self)
                                                       self->chooseBalanceType(code);
                                               }),
                                 QStringLiteral("bakiye_turu")));
    column->addWidget(
        formTitled(formTextInput(m_carpan, QStringLiteral("otomatCarpan"), false, true),
                   QStringLiteral("bakiye_carpan")));
    column->addWidget(formTitled(formTextInput(m_code, QStringLiteral("otomatGuvenlikKodu"), true),
                                 QStringLiteral("guvenlik_kodu")));
    column->addSpacing(12);
    auto *saveButton =
        new widget::SButton(Lang::txt(QStringLiteral("kaydet")), {.onTab =
                                                                      [self] {
                                                                          if (self)
                                                                              self->save();
                                                                      },
                                                                  .width = 200});
    saveButton->setObjectName(QStringLiteral("otomatKaydet"));
    column->addWidget(saveButton, 0, Qt::AlignLeading);
    column->addStretch(1);
    m_form = scroll;
    m_stack->addWidget(m_form);
}

void OtomatForm::loadBranches()
{
    runLoad(QPointer<OtomatForm>(this));
}

QCoro::Task<> OtomatForm::runLoad(QPointer<OtomatForm> self)
{
    if (!self)
        co_return;
    self->m_stack->setCurrentWidget(self->m_busy);
    // Without the branches the form cannot be sent: a failure says why, with a retry.
    QCoro::Task<std::optional<bool>> pending =
        OfferedChoice::fetch(self, &self->m_branches, self->m_calls.branches,
                             static_cast<QVBoxLayout *>(self->m_errorHolder->layout()), [self] {
                                 if (self)
                                     self->loadBranches();
                             });
    const std::optional<bool> arrived = co_await std::move(pending);
    if (!arrived || !self)
        co_return;
    if (!*arrived) {
        self->m_stack->setCurrentWidget(self->m_errorHolder);
        co_return;
    }
    // The first offer chooses the record's branch; a later one keeps the branch chosen.
    std::optional<core::ServerRecord> chosen;
    if (!self->m_loaded && !self->m_values.branchId.isEmpty())
        chosen = self->m_branches.recordWithId(self->m_values.branchId);
    else if (const std::optional<core::ServerRecord> &branch = self->m_branches.chosen())
        chosen = self->m_branches.recordWithId(branch->objectId());
    self->m_loaded = true;
    self->m_branches.show(chosen);
    self->chooseBranch(chosen);
    self->m_stack->setCurrentWidget(self->m_form);
}

QCoro::Task<> OtomatForm::save()
{
    if (!m_loaded || m_saving)
        co_return;
    if (!chosenBranch()) {
        // The server needs the branch: nothing goes out without one.
        core::MessageDialog::show(Lang::txt(QStringLiteral("sube_secilmeli")));
        co_return;
    }
    const OtomatTanim machine = otomatTanimOf(values(), chosenBranch()->objectId(), m_code->text());
    std::function<QCoro::Task<core::RestResult>()> call;
    if (m_record) {
        const QString id = recordText(m_record->value(QLatin1String("objectId")));
        call = [update = m_calls.update, id, machine] { return update(id, machine); };
    } else {
        call = [add = m_calls.add, machine] { return add(machine); };
    }
    const QPointer<OtomatForm> self(this);
    m_saving = true;
    QCoro::Task<bool> saving = core::saveThenClose(this, m_stack, m_busy, m_form, std::move(call));
    co_await std::move(saving);
    if (self)
        self->m_saving = false;
}

OtomatEkle::OtomatEkle(OtomatFormCalls calls, QWidget *parent)
    : OtomatForm(std::nullopt, std::move(calls), parent)
{
    setObjectName(QStringLiteral("otomatEkle"));
}

OtomatDuzenle::OtomatDuzenle(QJsonObject record, OtomatFormCalls calls, QWidget *parent)
    : OtomatForm(std::move(record), std::move(calls), parent)
{
    setObjectName(QStringLiteral("otomatDuzenle"));
}

} // namespace otomat
