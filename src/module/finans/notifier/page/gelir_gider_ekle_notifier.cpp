/*
 * Drives the income and expense form from the branch choice to the booked entry. init sets the
 * type and date, then open or selectBranch starts the inherited branch load, whose reply fills the
 * type, currency and payment source lists. kaydet takes a snapshot with form(), lets buildEntry
 * check it and build the wire entry, and sends that through runKeyedSave. addType is a separate
 * call that creates an operation type and puts it straight into the form. Refusals come back as an
 * outcome with a message, and the form keeps its values.
 */
#include "module/finans/notifier/page/gelir_gider_ekle_notifier.h"

#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/model/entry_form_rules.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QPointer>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;

namespace gelirgider {

QString directionOf(GelirGiderType type)
{
    return type == GelirGiderType::gelir ? QStringLiteral("in") : QStringLiteral("out");
}

QString rateFieldOf(const QJsonValue &value)
{
    return entry_form::turkishRateField(value);
}

// Checks run in a fixed order and the first failure gives the message: source, date, amount, note,
// currency, rate. A form with neither a source nor an amount is thus told about the source only.
// The entry is put together after every check has passed, so a refused Build carries no entry.
Build buildEntry(const Form &form)
{
    const auto refused = [](const QString &key) { return Build{{}, Lang::txt(key)}; };
    const std::optional<PaymentSource> source = collection::sentSource(form.source);
    if (!source) {
        // These two source types need a bank and an account, so the message asks for them. Any
        // other type, an empty one included, is asked for a register.
        if (form.source.sourceType == QLatin1String("kk") ||
            form.source.sourceType == QLatin1String("eft"))
            return refused(QStringLiteral("banka_ve_hesap_secin"));
        return refused(QStringLiteral("kasa_secin"));
    }
    // Both are tested because the text can be emptied while form.date still holds the last valid
    // date.
    if (form.dateText.trimmed().isEmpty() || !form.date.isValid())
        return refused(QStringLiteral("tarih_secin"));
    const core::MoneyParse parsed = Money::parse(form.amountText.trimmed());
    if (parsed.error == core::AmountError::Empty)
        return refused(QStringLiteral("meblag_tanimlayin"));
    // An unreadable amount says why ("1.500" cannot be told apart); it is never read as 0.
    if (!parsed.ok() || !parsed.value)
        return Build{{}, parsed.message()};
    // A zero or negative amount gets the same message as a blank one. Whether money comes in or
    // goes out is told by direction, not by a sign.
    if (*parsed.value <= Money())
        return refused(QStringLiteral("meblag_tanimlayin"));
    const QString note = form.note.trimmed();
    if (note.isEmpty())
        return refused(QStringLiteral("aciklama_yazin"));
    if (!form.currencyId || form.currencyId->trimmed().isEmpty())
        return refused(QStringLiteral("doviz_secin"));
    const RateReading rate = collection::entryRate(form.primaryCurrency, form.rateText);
    if (!rate.rate)
        return Build{{}, rateErrorMessage(rate.error)};

    IncomeExpenseEntry entry;
    entry.direction = form.direction;
    entry.aciklama = note;
    entry.cariId = form.memberId;
    entry.tarih = collection::wireDateText(form.date);
    entry.source = *source;
    entry.branch = form.branchId;
    entry.meblag = *parsed.value;
    entry.currency.currencyId = form.currencyId;
    entry.currency.kurDeger = *rate.rate;
    // The selling side goes out only for a foreign currency whose side is exactly "satis". The
    // main currency with "satis" left over is sent as "alis", and so is a foreign one with an
    // empty side.
    entry.currency.kurAlisSatis = form.primaryCurrency || form.rateSide != QLatin1String("satis")
                                      ? QStringLiteral("alis")
                                      : QStringLiteral("satis");
    entry.extraIslemType = form.typeId;
    return Build{entry, {}};
}

} // namespace gelirgider

namespace {

// A coroutine rather than a plain forwarding function, because `api` is a local: awaiting here
// keeps it alive in the frame until the reply has arrived.
QCoro::Task<RestResult> gelirNotifPrepare(QString direction, QString branchId)
{
    PaymentApi api;
    auto asked = api.gelirGiderHazirla(std::move(direction), std::move(branchId));
    co_return co_await std::move(asked);
}

QCoro::Task<RestResult> gelirNotifSave(IncomeExpenseEntry entry, QString key)
{
    return sendKeyed<PaymentApi>(std::move(key), [entry = std::move(entry)](PaymentApi &api) {
        return api.gelirGiderKaydet(entry);
    });
}

QCoro::Task<RestResult> gelirNotifAddType(PaymentTypeFields fields)
{
    ExtraPaymentTypeApi api;
    auto sent = api.addExtraType(std::move(fields));
    co_return co_await std::move(sent);
}

GelirGiderEkleNotifier::Outcome gelirNotifRefused(QString message, bool systemError = false)
{
    GelirGiderEkleNotifier::Outcome outcome;
    outcome.message = std::move(message);
    outcome.systemError = systemError;
    return outcome;
}

} // namespace

GelirGiderEkleNotifier::Calls GelirGiderEkleNotifier::serverCalls()
{
    Calls calls;
    calls.prepare = &gelirNotifPrepare;
    calls.save = &gelirNotifSave;
    calls.addType = &gelirNotifAddType;
    return calls;
}

GelirGiderEkleNotifier::GelirGiderEkleNotifier(QObject *parent)
    : EntryFormNotifier(parent)
    , m_calls(serverCalls())
{
    // A refusal with an empty message, and a reply without one of its lists, are failures.
    m_blankIsMissing = true;
    dateText = new widget::TextController(QString(), this);
    amountText = new widget::TextController(QString(), this);
    noteText = new widget::TextController(QString(), this);
    newTypeName = new widget::TextController(QString(), this);
    newTypeAmount = new widget::TextController(QString(), this);
}

GelirGiderEkleNotifier::~GelirGiderEkleNotifier() = default;

void GelirGiderEkleNotifier::init(GelirGiderType entryType, QDateTime now)
{
    type = entryType;
    selectedDate = now;
    dateText->setText(collection::wireDateText(now));
    // Without a branch there is nothing to wait for, so loading goes off. loadBranch switches it
    // on again.
    setLoadingStatus(false);
}

QCoro::Task<> GelirGiderEkleNotifier::open(QList<ServerRecord> branchList,
                                           std::optional<ServerRecord> current)
{
    branches = std::move(branchList);
    // Unlike openOn, this does not pick a list's only branch by itself: one branch and no current
    // one still leaves the choice to the user.
    if (!current) {
        notifyListeners();
        co_return;
    }
    auto loading = selectBranch(std::move(*current));
    co_await std::move(loading);
}

QCoro::Task<bool> GelirGiderEkleNotifier::selectBranch(ServerRecord branch)
{
    return loadBranch(std::move(branch));
}

// loadBranch calls this before it asks the server and empties the payment source itself. The
// selected currency is deliberately not reset here, since applyPreparation looks for it in the new
// branch's list.
void GelirGiderEkleNotifier::clearForBranch()
{
    // The former branch's type and source belong to it: nothing of them may be sent for this one.
    selectedType.reset();
}

std::function<QCoro::Task<RestResult>()>
GelirGiderEkleNotifier::preparationCall(const ServerRecord &branch) const
{
    // Everything is captured by value, so a request under way does not depend on later changes to
    // the form or on a replaced m_calls.
    return [prepare = m_calls.prepare, entryDirection = direction(), branchId = branch.objectId()] {
        return prepare(entryDirection, branchId);
    };
}

bool GelirGiderEkleNotifier::applyPreparation(const QJsonObject &result)
{
    // Each of the five is required: a reply without one (or with an element that is no record)
    // is refused whole, never half applied or waited on forever.
    const std::optional<Sources> sources = readSources(result, true);
    const auto types = entry_form::replyRecords(result, QStringLiteral("extraTypes"), true);
    const auto offered = entry_form::replyRecords(result, QStringLiteral("dovizler"), true);
    if (!sources || !types || !offered)
        return false;

    initSources(*sources);
    operationTypes = *types;
    currencies = *offered;
    if (const std::optional<ServerRecord> main = mainCurrency()) {
        // This also sets the rate text and side, so a reload puts the form back on the main
        // currency even if another was selected before.
        selectCurrency(main);
    } else if (selectedCurrency) {
        // Kept only while the new branch still offers it.
        const QString kept = selectedCurrency->objectId();
        // The id was copied above because this reset destroys the record. The match is taken from
        // the new list, so its rates are the new branch's. If nothing matches, no currency stays
        // selected and buildEntry answers with "doviz_secin".
        selectedCurrency.reset();
        for (const ServerRecord &currency : std::as_const(currencies)) {
            if (currency.objectId() == kept)
                selectedCurrency = currency;
        }
    }
    return true;
}

void GelirGiderEkleNotifier::selectMember(ServerRecord member)
{
    selectedMember = std::move(member);
    notifyListeners();
}

void GelirGiderEkleNotifier::clearMember()
{
    selectedMember.reset();
    notifyListeners();
}

void GelirGiderEkleNotifier::selectType(std::optional<ServerRecord> operationType)
{
    selectedType = std::move(operationType);
    // The type's name replaces whatever the note held, and clearing the type empties the note.
    // Text typed by hand has to be entered after the type is chosen.
    noteText->setText(selectedType ? selectedType->get(QStringLiteral("name")).toString()
                                   : QString());
    notifyListeners();
}

void GelirGiderEkleNotifier::setDate(QDateTime picked)
{
    if (!picked.isValid())
        return;
    // The date text is made from the local time, so the day can differ from the one picked in UTC:
    // 22:30 UTC becomes 01:30 on the next day in a zone three hours ahead.
    selectedDate = picked.toLocalTime();
    dateText->setText(collection::wireDateText(selectedDate));
    notifyListeners();
}

bool GelirGiderEkleNotifier::isPrimaryCurrency() const
{
    // Without a currency this is false, just as foreignCurrencySelected is, so the two are not
    // opposites. buildEntry refuses the missing currency before it reads the rate.
    return selectedCurrency && entry_form::isMainCurrency(*selectedCurrency);
}

bool GelirGiderEkleNotifier::showsRateRow() const
{
    return foreignCurrencySelected();
}

// Copies the state into a value that buildEntry can check without the notifier. Member, type and
// currency stay unset when nothing is selected; buildEntry lets the first two pass and refuses a
// missing currency.
gelirgider::Form GelirGiderEkleNotifier::form() const
{
    gelirgider::Form form;
    form.direction = direction();
    if (selectedMember)
        form.memberId = selectedMember->objectId();
    form.branchId = entry_form::idOf(selectedBranch);
    form.date = selectedDate;
    form.dateText = dateText->text();
    form.amountText = amountText->text();
    form.source = chosenSource();
    if (selectedCurrency)
        form.currencyId = selectedCurrency->objectId();
    form.primaryCurrency = isPrimaryCurrency();
    form.rateText = rateText->text();
    form.rateSide = rateSide;
    form.note = noteText->text();
    if (selectedType)
        form.typeId = selectedType->objectId();
    return form;
}

QCoro::Task<GelirGiderEkleNotifier::Outcome> GelirGiderEkleNotifier::kaydet()
{
    // A second press during a save gets an outcome without a message, so there is nothing to show
    // for it.
    if (isSaving())
        co_return Outcome();
    // A form whose load failed (or never ran) is never sent.
    if (!formReady())
        co_return gelirNotifRefused(Lang::txt(QStringLiteral("sube_secimi_yapin")));
    // The snapshot is taken and checked before the first suspension. What is sent is the form as
    // it stood at the press, whatever is edited during the save.
    const gelirgider::Build build = gelirgider::buildEntry(form());
    if (!build.ok())
        co_return gelirNotifRefused(build.error);

    const bool income = type == GelirGiderType::gelir;
    auto saving =
        runKeyedSave([save = m_calls.save,
                      entry = *build.entry](const QString &key) { return save(entry, key); },
                     income ? QStringLiteral("gelir_eklendi") : QStringLiteral("gider_kaydedildi"));
    // Only locals are used after this wait, because runKeyedSave also returns when the notifier
    // was deleted meanwhile.
    const SaveOutcome saved = co_await std::move(saving);
    Outcome outcome;
    outcome.done = saved.saved;
    outcome.message = saved.message;
    outcome.systemError = saved.systemError;
    co_return outcome;
}

QCoro::Task<GelirGiderEkleNotifier::Outcome> GelirGiderEkleNotifier::addType()
{
    // Adding a type has its own flag and does not use the form's idempotency key, so it neither
    // counts as a save nor renews the key.
    if (m_addingType)
        co_return Outcome();
    if (!selectedBranch)
        co_return gelirNotifRefused(Lang::txt(QStringLiteral("sube_secimi_yapin")));
    PaymentTypeFields fields;
    fields.branch = selectedBranch->objectId();
    fields.direction = direction();
    fields.name = newTypeName->text().trimmed();
    // A blank standard amount is none (0); a text that cannot be read is refused, never sent as 0.
    const core::MoneyParse amount = Money::parse(newTypeAmount->text().trimmed());
    if (amount.error == core::AmountError::Empty)
        fields.amount = Money();
    else if (!amount.ok() || !amount.value)
        co_return gelirNotifRefused(amount.message());
    else
        fields.amount = *amount.value;

    QPointer<GelirGiderEkleNotifier> self(this);
    m_addingType = true;
    auto call = core::awaitCall(this, [add = m_calls.addType, fields] { return add(fields); });
    const core::CallOutcome answered = co_await std::move(call);
    const RestResult reply = answered.reply();
    if (!self)
        co_return Outcome();
    // Cleared before the reply is judged, so that a refusal leaves the user able to try again.
    m_addingType = false;
    // A success counts only if the result is an object with a non-empty objectId, because form()
    // later sends that id as the entry's type. A success with an empty object is therefore
    // reported as "islem_basarisiz_oldu".
    if (!reply.success || !reply.result.isObject() ||
        reply.result.toObject().value(QStringLiteral("objectId")).toString().isEmpty())
        co_return gelirNotifRefused(
            reply.success ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                          : reply.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
            answered.thrown.has_value());

    const ServerRecord added = ServerRecord::fromJson(reply.result.toObject());
    operationTypes.append(added);
    // Set directly instead of through selectType, so that type, amount and note are all in place
    // before the single notification below.
    selectedType = added;
    const QJsonValue standard = added.get(QStringLiteral("tutar"));
    // Only a readable, non-zero standard amount overwrites the field. With 250 typed, a new type
    // with a standard of 0 leaves 250, and one with 100 replaces it.
    if (const std::optional<Money> standardAmount = readServerAmount(standard);
        standardAmount && !standardAmount->isZero())
        amountText->setText(standardAmount->toString());
    noteText->setText(added.get(QStringLiteral("name")).toString());
    notifyListeners();
    Outcome outcome;
    outcome.done = true;
    co_return outcome;
}

} // namespace finans
