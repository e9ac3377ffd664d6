/*
 * Runs one form for both adding a virtual POS account and editing one; whether m_record is set
 * decides which. A new form shows at once, while an edit form first waits for the bank accounts
 * and offers a retry if they fail to load. Choices are kept as ids, and a stored id that its list
 * does not offer is cleared, so missingChoice() names it and showMissing() disables the button.
 * save() turns values() into a request body and leaves sending and closing to saveThenClose().
 */
#include "module/sanalPos/view/pos/sanal_pos_form.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/sanalPos/api/sanal_pos_api.h"
#include "module/sanalPos/public/sanal_pos_pages.h"
#include "module/sanalPos/view/form_parts.h"
#include "page/awaited_save.h"
#include "shell/api_error_widget.h"
#include "template/theme/s_alert.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/form_pages.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sanalPos {

using core::Lang;

namespace {

constexpr int kFormMaxWidth = 760;

// A new form has no record, and a missing or non-string value reads as empty too, so callers need
// not tell these cases apart.
QString textOf(const std::optional<QJsonObject> &record, const char *key)
{
    return record ? record->value(QLatin1String(key)).toString() : QString();
}

widget::STextInput *textInput(widget::TextController *text, const QString &objectName,
                              bool masked = false, const QString &hintKey = QString())
{
    auto *input = new widget::STextInput(text, {.hintText = hintKey, .obscureText = masked});
    input->setObjectName(objectName);
    return input;
}

// An empty id means no choice and is turned away before the search, so it cannot match a record
// whose own id is empty.
std::optional<core::ServerRecord> withId(const QList<core::ServerRecord> &records,
                                         const QString &id)
{
    if (id.isEmpty())
        return std::nullopt;
    for (const core::ServerRecord &record : records) {
        if (record.objectId() == id)
            return record;
    }
    return std::nullopt;
}

} // namespace

PosFormCalls posFormCalls()
{
    auto api = std::make_shared<SanalPosApi>();
    PosFormCalls calls;
    // The branches come straight from the notifier, without an awaited call; when there is no
    // notifier the list is empty and the form has no branch to offer.
    calls.branches = [] {
        widget::BranchNotifier *branches = branch::branchNotifier();
        return branches ? branches->tesisler() : QList<core::ServerRecord>();
    };
    calls.bankAccounts = [api] { return api->bankaHesaplari(); };
    calls.add = [api](core::OrderedJsonObject body) { return api->sanalPosEkle(std::move(body)); };
    calls.update = [api](QString id, core::OrderedJsonObject body) {
        return api->sanalPosGuncelle(std::move(id), std::move(body));
    };
    return calls;
}

// m_record has to be declared before the text controllers: members are initialised in declaration
// order, and the controllers take their first text from it.
SanalPosForm::SanalPosForm(std::optional<QJsonObject> record, PosFormCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_record(std::move(record))
    , m_calls(std::move(calls))
    , m_name(new widget::TextController(textOf(m_record, "name"), this))
    , m_merchant(new widget::TextController(textOf(m_record, "merchant"), this))
    , m_merchantUser(new widget::TextController(textOf(m_record, "merchantUser"), this))
    // The secrets are never read back: both start empty and go only when typed again.
    , m_password(new widget::TextController(QString(), this))
    , m_secureKey(new widget::TextController(QString(), this))
{
    if (m_calls.branches)
        m_branches = m_calls.branches();
    // Editing starts from the record's branch. A new form chooses the branch itself when there is
    // exactly one and otherwise leaves it open.
    if (m_record)
        m_branchId = textOf(m_record, "branchId");
    else if (m_branches.size() == 1)
        m_branchId = m_branches.first().objectId();
    // With branches b1 and b2 and a record that names b9, the id is cleared, and the user has to
    // pick a branch before saving.
    if (!withId(m_branches, m_branchId))
        m_branchId.clear();
    // Kept unchecked for now: the bank accounts are not loaded yet, and runLoad() compares the id
    // once they are.
    m_bankAccountId = textOf(m_record, "bankAccountId");

    const widget::FormPages pages =
        widget::formPages(this, QStringLiteral("sanalPosFormBusy"), true);
    m_stack = pages.stack;
    m_busy = pages.busy;
    m_errorHolder = pages.error;
    // The form has to be built before the load starts, because runLoad() fills m_bankBox and
    // switches to m_form.
    buildForm();
    if (m_record)
        loadBankAccounts();
    else
        m_stack->setCurrentWidget(m_form);
}

SanalPosForm::~SanalPosForm()
{
    // A reply that comes after the form is gone is dropped.
    ++m_loads;
}

bool SanalPosForm::isBusy() const
{
    return m_stack->currentWidget() == m_busy;
}

PosFormu SanalPosForm::values() const
{
    return {.branchId = m_branchId,
            .bankAccountId = m_bankAccountId,
            .name = m_name->text(),
            .merchant = m_merchant->text(),
            .merchantUser = m_merchantUser->text(),
            .merchantPassword = m_password->text(),
            .secureToken = m_secureKey->text()};
}

void SanalPosForm::chooseBranch(const QString &id)
{
    m_branchId = id;
    showMissing();
}

void SanalPosForm::chooseBankAccount(const QString &id)
{
    m_bankAccountId = id;
    showMissing();
}

// Returns the language key of the first open choice, or an empty string when none is open. An edit
// form lacking both gives "sube_secin", then "banka_hesabi_secin" once a branch is chosen. A new
// form has no bank account field and is not asked for one; text fields are not looked at here.
QString SanalPosForm::missingChoice() const
{
    if (m_branchId.isEmpty())
        return QStringLiteral("sube_secin");
    if (m_record && m_bankAccountId.isEmpty())
        return QStringLiteral("banka_hesabi_secin");
    return QString();
}

// Has to run after each change to a chosen id, since the button keeps its last state until then.
// It uses m_button and m_missing, so buildForm() calls it only at its end.
void SanalPosForm::showMissing()
{
    const QString missing = missingChoice();
    m_button->setEnabled(missing.isEmpty());
    m_missing->setVisible(!missing.isEmpty());
    m_missing->setText(missing.isEmpty() ? QString() : Lang::txt(missing));
}

void SanalPosForm::buildForm()
{
    const widget::FormColumn body =
        widget::formColumn(QStringLiteral("sanalPosFormScroll"), kFormMaxWidth, 8);
    QScrollArea *scroll = body.scroll;
    QVBoxLayout *column = body.column;
    // The widget that carries the column's layout; it serves as parent for the dropdowns and the
    // missing-choice label.
    QWidget *inner = column->parentWidget();
    const QPointer<SanalPosForm> self(this);

    if (!m_record)
        column->addWidget(new tmpl::SAlert(
            Lang::txt(QStringLiteral("kendi_posunuzu_ekleyemezsiniz")), tmpl::AlertType::warning));
    auto *branchBox = new widget::SParseDropDown(
        m_branches, QStringLiteral("branchName"),
        [self](std::optional<core::ServerRecord> branch) {
            if (self)
                self->chooseBranch(branch ? branch->objectId() : QString());
        },
        {.emptyLabel = QStringLiteral("secim_yapin"),
         .hepsiEkle = false,
         .selectedItem = withId(m_branches, m_branchId),
         .useBorder = true},
        inner);
    branchBox->setObjectName(QStringLiteral("sanalPosSube"));
    column->addWidget(titledInput(branchBox, QStringLiteral("sube"), true));
    column->addWidget(titledInput(textInput(m_name, QStringLiteral("sanalPosName")),
                                  QStringLiteral("sana_pos_adi"), true));
    column->addWidget(titledInput(textInput(m_merchant, QStringLiteral("sanalPosMerchant")),
                                  QStringLiteral("merhant"), true));
    column->addWidget(titledInput(textInput(m_merchantUser, QStringLiteral("sanalPosMerchantUser")),
                                  QStringLiteral("merhant_user"), true));
    // Updating, a secret left empty keeps the stored one: the field says so and is not marked.
    const QString secretHint =
        m_record ? QStringLiteral("sifre_degistirmek_icin_yazin") : QString();
    column->addWidget(titledInput(
        textInput(m_password, QStringLiteral("sanalPosMerchantPassword"), true, secretHint),
        QStringLiteral("merhant_password"), !m_record));
    // The dropdown starts empty and is filled by runLoad(). In a new form m_bankBox is not
    // created, so code that uses it must run for an existing record only.
    if (m_record) {
        m_bankBox = new widget::SParseDropDown(
            {}, QStringLiteral("accountName"),
            [self](std::optional<core::ServerRecord> account) {
                if (self)
                    self->chooseBankAccount(account ? account->objectId() : QString());
            },
            {.emptyLabel = QStringLiteral("secim_yapin"), .hepsiEkle = false, .useBorder = true},
            inner);
        m_bankBox->setObjectName(QStringLiteral("sanalPosBankaHesabi"));
        column->addWidget(titledInput(m_bankBox, QStringLiteral("banka_hesabi"), true));
    }
    column->addWidget(
        titledInput(textInput(m_secureKey, QStringLiteral("sanalPosSecureKey"), true, secretHint),
                    QStringLiteral("guvenlik_anahtari"), !m_record));
    column->addSpacing(12);
    m_button = new widget::SButton(
        Lang::txt(m_record ? QStringLiteral("guncelle") : QStringLiteral("kaydet")),
        {.onTab =
             [self] {
                 if (self)
                     self->save();
             },
         .width = 200});
    m_button->setObjectName(QStringLiteral("sanalPosKaydet"));
    column->addWidget(m_button, 0, Qt::AlignLeading);
    m_missing = new QLabel(inner);
    m_missing->setObjectName(QStringLiteral("sanalPosEksikSecim"));
    column->addWidget(m_missing);
    column->addStretch(1);
    m_form = scroll;
    m_stack->addWidget(m_form);
    showMissing();
}

void SanalPosForm::loadBankAccounts()
{
    runLoad(QPointer<SanalPosForm>(this));
}

// Static with a QPointer argument, so the coroutine can tell after its wait whether the form still
// exists.
QCoro::Task<> SanalPosForm::runLoad(QPointer<SanalPosForm> self)
{
    if (!self)
        co_return;
    self->m_stack->setCurrentWidget(self->m_busy);
    // A newer load or the destructor raises m_loads, and a reply carrying an older number is then
    // dropped. After two quick loads only number 2 is shown.
    const quint64 number = ++self->m_loads;
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(self, self->m_calls.bankAccounts);
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive || !self || number != self->m_loads)
        co_return;
    // The previous failure is removed whatever the new outcome is, so repeated retries do not pile
    // up messages.
    if (self->m_error)
        self->m_error->deleteLater();
    if (!outcome.ok()) {
        // Without the bank accounts the form cannot be sent: the failure says why.
        auto *error = new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()),
                                                shell::retryButton([self] {
                                                    if (self)
                                                        self->loadBankAccounts();
                                                }));
        error->setObjectName(QStringLiteral("sanalPosBankaHesaplariHata"));
        // insertWidget() belongs to QBoxLayout, not QLayout, so the cast relies on the error page
        // having a QVBoxLayout. Index 0 puts the message above whatever else the page holds.
        static_cast<QVBoxLayout *>(self->m_errorHolder->layout())->insertWidget(0, error);
        self->m_error = error;
        self->m_stack->setCurrentWidget(self->m_errorHolder);
        co_return;
    }
    // Emptied first, so a second load does not list the accounts twice.
    self->m_bankAccounts.clear();
    for (const QJsonObject &account : core::resultObjects(outcome.result.results))
        self->m_bankAccounts.append(core::ServerRecord::fromJson(account));
    // An account that is not among those loaded is cleared before the dropdown is rebuilt, so the
    // dropdown, the id and the button state agree.
    if (!withId(self->m_bankAccounts, self->m_bankAccountId))
        self->m_bankAccountId.clear();
    self->m_bankBox->rebuild(self->m_bankAccounts,
                             withId(self->m_bankAccounts, self->m_bankAccountId));
    self->showMissing();
    self->m_stack->setCurrentWidget(self->m_form);
}

// m_saving turns away a second press until the first save has finished, and the missing choice is
// checked again here because save() can be reached without the button.
QCoro::Task<> SanalPosForm::save()
{
    if (m_saving || !missingChoice().isEmpty())
        co_return;
    const PosFormu form = values();
    std::function<QCoro::Task<core::RestResult>()> call;
    if (m_record) {
        const QString id = textOf(m_record, "objectId");
        // The body is built now and captured by value, so the request carries the values as they
        // were when save() was called.
        call = [update = m_calls.update, id, body = posGuncelleGovdesi(form)] {
            return update(id, body);
        };
    } else {
        call = [add = m_calls.add, body = posEkleGovdesi(form)] { return add(body); };
    }
    const QPointer<SanalPosForm> self(this);
    m_saving = true;
    QCoro::Task<bool> saving = core::saveThenClose(this, m_stack, m_busy, m_form, std::move(call));
    co_await std::move(saving);
    // saveThenClose() can end with the form destroyed, so the flag is reached through self. If the
    // form is still there, clearing it allows another try.
    if (self)
        self->m_saving = false;
}

// Passing no record selects the adding form: the warning on top, both secrets marked as required,
// no bank account field and the "kaydet" button.
SanalPosEkle::SanalPosEkle(PosFormCalls calls, QWidget *parent)
    : SanalPosForm(std::nullopt, std::move(calls), parent)
{
    setObjectName(QStringLiteral("sanalPosEkle"));
}

// Passing a record selects the editing form: fields filled from it, secrets optional, and the bank
// accounts loaded before the form shows.
SanalPosGuncelle::SanalPosGuncelle(QJsonObject record, PosFormCalls calls, QWidget *parent)
    : SanalPosForm(std::move(record), std::move(calls), parent)
{
    setObjectName(QStringLiteral("sanalPosGuncelle"));
}

// No parent is set here or in createSanalPosGuncelle(), so the caller takes over the returned
// form.
QWidget *createSanalPosEkle()
{
    return new SanalPosEkle;
}

QWidget *createSanalPosGuncelle(const QJsonObject &pos)
{
    return new SanalPosGuncelle(pos);
}

} // namespace sanalPos
