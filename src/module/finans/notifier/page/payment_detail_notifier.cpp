/*
 * Reads a payment record into the values a detail page shows, and lets that payment be edited or
 * cancelled. The `paydet` functions are pure: they turn the server's JSON into a summary and link
 * lists without touching the notifier. `init` sets the payment's id, `load` fetches it and `take`
 * stores the reply; `setEditModel` then copies the record into the form fields. `updateRefusal` is
 * the gate for an update: `editToSend` and `guncelle` both go through it. After an accepted update
 * or cancellation the record is loaded again, so the page shows what the server stored.
 */
#include "module/finans/notifier/page/payment_detail_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/json_value_text.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/statement_rules.h"
#include "template/template.h"
#include "widget/model/text_controller.h"

#include <QPointer>
#include <algorithm>

namespace finans {

using core::Lang;
using core::Money;
using core::ServerRecord;

namespace {

QString payDetText(const QJsonObject &object, const QString &key)
{
    return core::jsonValueText(object.value(key));
}

// "dd-MM-yyyy HH:mm" or another pattern, local time; "" when missing or unreadable.
QString payDetDate(const QJsonValue &value, const QString &pattern)
{
    return tmpl::Template::getDate(value, pattern);
}

// An unreadable date becomes an invalid `QDateTime`. Qt orders invalid moments before all valid
// ones, so such a link ends up last in a latest-first list.
QDateTime payDetMoment(const QJsonValue &value)
{
    return tmpl::Template::toDate(value).value_or(QDateTime());
}

// Reads an unreadable amount as zero, which suits figures that are only shown. Linked amounts go
// through `linkedAmount` instead, where unreadable means no link.
Money payDetAmount(const QJsonValue &value)
{
    return readServerAmount(value).value_or(Money());
}

// Absent or true: the flag of a bank or account that does not restrict it.
bool payDetFlagOpen(const ServerRecord &record, const QString &key)
{
    const QJsonValue value = record.get(key);
    // Missing, null and true all count as open; false closes. `toBool` also gives false for a
    // value that is not a JSON boolean, so the number 1 would close the record too.
    return value.isUndefined() || value.isNull() || value.toBool();
}

bool payDetBranchFits(const ServerRecord &record, const QString &branch)
{
    const QJsonValue value = record.get(QStringLiteral("branchId"));
    // A record without a branch fits every branch; one with a branch fits only the same id,
    // compared as text.
    return value.isUndefined() || value.isNull() || core::jsonValueText(value) == branch;
}

// Entries that are not objects are skipped, so the result can be shorter than the list received.
QList<ServerRecord> payDetRecords(const QJsonArray &list)
{
    QList<ServerRecord> records;
    for (const QJsonValue &item : list) {
        if (item.isObject())
            records.append(ServerRecord::fromJson(item.toObject()));
    }
    return records;
}

QList<QJsonObject> payDetObjects(const QJsonValue &list)
{
    QList<QJsonObject> rows;
    // A missing list or a value of another type reads as an empty array and gives no rows.
    for (const QJsonValue &item : list.toArray()) {
        if (item.isObject())
            rows.append(item.toObject());
    }
    return rows;
}

void payDetLatestFirst(QList<PaymentLink> &links)
{
    // The sort is stable, so links with the same date keep the order in which the server sent
    // them.
    std::stable_sort(links.begin(), links.end(),
                     [](const PaymentLink &a, const PaymentLink &b) { return a.date > b.date; });
}

// Id and edit move into the callable, so the request carries its own data and needs nothing from
// the notifier while it runs.
QCoro::Task<core::RestResult> payDetUpdate(QString paymentId, PaymentEdit edit, QString key)
{
    return sendKeyed<PaymentApi>(std::move(key), [paymentId = std::move(paymentId),
                                                  edit = std::move(edit)](PaymentApi &api) {
        return api.updatePayment(paymentId, edit);
    });
}

QCoro::Task<core::RestResult> payDetRemove(QString paymentId, QString key)
{
    return sendKeyed<PaymentApi>(std::move(key),
                                 [paymentId = std::move(paymentId)](PaymentApi &api) {
                                     return api.removePayment(paymentId);
                                 });
}

} // namespace

// ----- Pure readings ---------------------------------------------------------------------

namespace paydet {

// Maps the record's source to the code kept in `kaynak`: "cash" gives "nakit", "bank" with the
// extra type "pos" gives "kk", and "bank" with any other or no extra type gives "eft". Another
// source gives an empty string, which callers must expect.
QString sourceCode(const QJsonObject &payment)
{
    const QString source = payment.value(QStringLiteral("source")).toString();
    if (source == QStringLiteral("cash"))
        return QStringLiteral("nakit");
    if (source == QStringLiteral("bank"))
        return payment.value(QStringLiteral("extraType")).toString() == QStringLiteral("pos")
                   ? QStringLiteral("kk")
                   : QStringLiteral("eft");
    return {};
}

std::optional<Money> linkedAmount(const QJsonValue &value)
{
    const std::optional<Money> amount = readServerAmount(value);
    // Zero and negative amounts are treated like unreadable ones: 50 is a link, 0 and -50 are not.
    if (!amount || *amount <= Money())
        return std::nullopt;
    return amount;
}

namespace {

//! Where one kind of link keeps its fields in the payment reply.
struct PayDetLinkKeys
{
    // The callers fill these fields by position and all are strings, so the compiler would not
    // notice two of them swapped. Keep this order in step with the lists in `orderLinks` and
    // `instalmentLinks`.
    QString list;
    QString id;
    QString date;
    QString dateFormat;
    QString total;
    QString remainder;
    QString title;
};

//! The links of one kind, latest first; a row whose amount does not read is left out.
QList<PaymentLink> payDetLinks(const QJsonObject &payment, const QString &direct,
                               const PayDetLinkKeys &keys)
{
    QList<PaymentLink> links;
    for (const QJsonObject &row : payDetObjects(payment.value(keys.list))) {
        // Both kinds of link keep the linked part under "amount"; only the other field names
        // differ. A row dropped here is also missing from the linked total in `summary`.
        const std::optional<Money> amount = linkedAmount(row.value(QStringLiteral("amount")));
        if (!amount)
            continue;
        PaymentLink link;
        link.id = payDetText(row, keys.id);
        link.date = payDetMoment(row.value(keys.date));
        link.dateText = payDetDate(row.value(keys.date), keys.dateFormat);
        link.total = payDetAmount(row.value(keys.total));
        link.amount = *amount;
        link.remainder = payDetAmount(row.value(keys.remainder));
        link.title = row.value(keys.title).toString();
        // Marks the link to the order or instalment the payment itself names. The empty check
        // matters: without it, a payment that names none would match any row that lacks an id.
        link.direct = !direct.isEmpty() && direct == link.id;
        links.append(link);
    }
    payDetLatestFirst(links);
    return links;
}

} // namespace

QList<PaymentLink> orderLinks(const QJsonObject &payment)
{
    // The directly named order is a plain id on the payment, and order dates are shown with their
    // time.
    return payDetLinks(payment, payDetText(payment, QStringLiteral("orderId")),
                       {QStringLiteral("orderbaglantilari"), QStringLiteral("orderId"),
                        QStringLiteral("orderTarih"), QStringLiteral("dd-MM-yyyy HH:mm"),
                        QStringLiteral("orderTotal"), QStringLiteral("remainder"),
                        QStringLiteral("orderTitle")});
}

QList<PaymentLink> instalmentLinks(const QJsonObject &payment)
{
    // Here the directly named record is a nested object whose `objectId` is compared with the
    // row's `taksitId`. Due dates are shown without a time.
    return payDetLinks(
        payment,
        payDetText(payment.value(QStringLiteral("taksit")).toObject(), QStringLiteral("objectId")),
        {QStringLiteral("taksitbaglantilari"), QStringLiteral("taksitId"),
         QStringLiteral("vadeTarih"), QStringLiteral("dd-MM-yyyy"), QStringLiteral("tutar"),
         QStringLiteral("kalanTutar"), QStringLiteral("description")});
}

// Works on an incomplete record too: a missing object reads as an empty one, its texts as empty
// strings and its amounts as zero.
PaymentSummary summary(const QJsonObject &payment)
{
    PaymentSummary view;
    // Only "in" makes a collection; any other direction, or none, does not.
    view.collection = payment.value(QStringLiteral("direction")).toString() == QStringLiteral("in");
    view.branchName = payment.value(QStringLiteral("sube"))
                          .toObject()
                          .value(QStringLiteral("branchName"))
                          .toString();
    const QJsonValue account = payment.value(QStringLiteral("cari"));
    view.hasAccount = account.isObject();
    if (view.hasAccount) {
        const QJsonObject cari = account.toObject();
        view.accountId = payDetText(cari, QStringLiteral("objectId"));
        // A company account shows its company name, any other account the person's name.
        view.accountName = cari.value(QStringLiteral("isCompany")).toBool()
                               ? cari.value(QStringLiteral("companyName")).toString()
                               : cari.value(QStringLiteral("nameSurname")).toString();
    }
    view.dateText =
        payDetDate(payment.value(QStringLiteral("tarih")), QStringLiteral("dd-MM-yyyy HH:mm"));
    view.total = payDetAmount(payment.value(QStringLiteral("total")));
    const QString icon = payment.value(QStringLiteral("parabirimi"))
                             .toObject()
                             .value(QStringLiteral("currencyIcon"))
                             .toString();
    // The lira sign stands in when the record has no currency or the currency has no icon.
    view.currencySign = icon.isEmpty() ? QStringLiteral("₺") : icon;
    const QString source = payment.value(QStringLiteral("source")).toString();
    const QString code = sourceCode(payment);
    // Turns the source code into the key of a display text. An unknown source gives an empty key.
    view.sourceKey = code == QStringLiteral("nakit") ? QStringLiteral("nakit")
                     : code == QStringLiteral("kk")  ? QStringLiteral("kredi_karti")
                     : code == QStringLiteral("eft") ? QStringLiteral("havale_eft")
                                                     : QString();
    // Cash shows the register's name; every other source looks for the bank account's name, which
    // is empty if the record has no account.
    view.sourceDetail = source == QStringLiteral("cash")
                            ? payment.value(QStringLiteral("kasa"))
                                  .toObject()
                                  .value(QStringLiteral("name"))
                                  .toString()
                            : payment.value(QStringLiteral("bankahesap"))
                                  .toObject()
                                  .value(QStringLiteral("accountName"))
                                  .toString();
    // Adds up the same links the page lists. With a total of 500, one order link of 200 and one
    // instalment link of 100, `linked` becomes 300 and `open` 200. The subtraction is not clamped
    // at zero.
    for (const PaymentLink &link : orderLinks(payment))
        view.linked += link.amount;
    for (const PaymentLink &link : instalmentLinks(payment))
        view.linked += link.amount;
    view.open = view.total - view.linked;
    view.note = payment.value(QStringLiteral("note")).toString();
    view.evrakNo = payDetText(payment, QStringLiteral("evrakNo"));
    view.objectId = payDetText(payment, QStringLiteral("objectId"));
    const QJsonValue creator = payment.value(QStringLiteral("olusturan"));
    view.hasCreator = creator.isObject();
    if (view.hasCreator) {
        view.creatorId = payDetText(creator.toObject(), QStringLiteral("objectId"));
        view.creatorName = creator.toObject().value(QStringLiteral("nameSurname")).toString();
    }
    view.createdText =
        payDetDate(payment.value(QStringLiteral("createdAt")), QStringLiteral("dd-MM-yyyy HH:mm"));
    view.systemRecord = payment.value(QStringLiteral("isSystemRecord")).toBool();
    view.cancelled = payment.value(QStringLiteral("cancel")).toBool();
    return view;
}

} // namespace paydet

// ----- Notifier --------------------------------------------------------------------------

PaymentEditNotifier::PaymentEditNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , dateController(new widget::TextController({}, this))
    , amountController(new widget::TextController({}, this))
    , noteController(new widget::TextController({}, this))
    , evrakNoController(new widget::TextController({}, this))
    , m_api(std::make_unique<PaymentApi>())
    , m_editKey(::core::ApiRequest::newIdempotencyKey())
    , m_removeKey(::core::ApiRequest::newIdempotencyKey())
{
    // Only `info` uses this client, which lives as long as the notifier. `update` and `remove` go
    // through `sendKeyed` and capture nothing.
    PaymentApi *api = m_api.get();
    m_calls.info = [api](QString id) { return api->getPaymentInfo(std::move(id)); };
    m_calls.update = [](QString id, PaymentEdit edit, QString key) {
        return payDetUpdate(std::move(id), std::move(edit), std::move(key));
    };
    m_calls.remove = [](QString id, QString key) {
        return payDetRemove(std::move(id), std::move(key));
    };
}

PaymentEditNotifier::~PaymentEditNotifier() = default;

void PaymentEditNotifier::init(bool hide, QString id)
{
    hideAppBar = hide;
    // Has to run before `load`, `guncelle` or `iptal`, since each of them copies this id into its
    // request.
    paymentId = std::move(id);
}

bool PaymentEditNotifier::mayChangeDate()
{
    // `yetkiHatasi` answers whether the right is refused, hence the negation.
    return !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("tarihDuzenler"));
}

bool PaymentEditNotifier::mayEdit()
{
    return !core::AccountService::yetkiHatasi(QStringLiteral("finans"),
                                              QStringLiteral("editPayment"));
}

QCoro::Task<> PaymentEditNotifier::load()
{
    // The notifier can be destroyed while the reply is awaited. The `QPointer` turns null then and
    // is tested before any member is used.
    QPointer<PaymentEditNotifier> self = this;
    const quint64 request = m_loads.next();
    setLoadingStatus(true);
    const auto call = m_calls.info;
    const QString id = paymentId;
    std::function<QCoro::Task<core::RestResult>()> info = [call, id]() { return call(id); };
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitLatestCall(this, m_loads, request, std::move(info));
    core::CallOutcome outcome = co_await std::move(waiting);
    // An outdated reply leaves without clearing the loading flag, because the later load is still
    // running and will clear it.
    if (!self || !outcome.latest)
        co_return;
    // `take` runs only for a successful reply, so the next branch is reached exactly when the call
    // succeeded but held no payment object.
    if (outcome.ok() && take(outcome.result.result.toObject())) {
        m_loadFailure.reset();
    } else if (outcome.ok()) {
        // A reply without a payment record is no record: shown as a failure, nothing taken.
        m_loadFailure =
            core::RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    } else {
        // A call that threw has no server result, so a failure is built from its text; otherwise
        // the server's own result is kept.
        m_loadFailure =
            outcome.thrown ? core::RestResult::failure(*outcome.thrown) : outcome.result;
        // Makes sure a failure has something to show: a missing message or one of mere blanks is
        // replaced.
        if (!m_loadFailure->message || m_loadFailure->message->trimmed().isEmpty())
            m_loadFailure->message = outcome.failureNotice();
    }
    // Editing ends with each finished load, failed ones included; `setEditModel` has to fill the
    // form again from the current record.
    editMode = false;
    setLoadingStatus(false);
}

bool PaymentEditNotifier::take(const QJsonObject &result)
{
    const QJsonValue record = result.value(QStringLiteral("payment"));
    // Tested before the first assignment, so a reply without a payment leaves the previous record
    // and all its lists whole.
    if (!record.isObject())
        return false;
    const QJsonObject object = record.toObject();
    payment = object;
    logs = payDetObjects(result.value(QStringLiteral("logs")));
    orderbaglantilari = payDetObjects(object.value(QStringLiteral("orderbaglantilari")));
    taksitbaglantilari = payDetObjects(object.value(QStringLiteral("taksitbaglantilari")));
    cancelled = object.value(QStringLiteral("cancel")).toBool();
    kasalar = result.value(QStringLiteral("kasalar")).toArray();
    bankalar = result.value(QStringLiteral("bankalar")).toArray();
    tumHesaplar = result.value(QStringLiteral("tumHesaplar")).toArray();
    m_summary = paydet::summary(object);
    m_orderLinks = paydet::orderLinks(object);
    m_instalmentLinks = paydet::instalmentLinks(object);
    baglananToplam = m_summary.linked;
    // Comes last because it reads `payment`, through `paymentBranch`, and the three arrays stored
    // above. It also notifies, so the summary and links should be up to date by then.
    initBankaVeHesaplar();
    return true;
}

QString PaymentEditNotifier::paymentBranch() const
{
    // Empty as long as no payment has been loaded.
    return payment ? core::jsonValueText(payment->value(QStringLiteral("branchId"))) : QString();
}

// Rebuilds the choice lists from the stored arrays and drops every selection. Whoever calls it
// must set the selected register, bank and account afterwards.
void PaymentEditNotifier::initBankaVeHesaplar()
{
    kasaList.clear();
    hesapList.clear();
    bankaList.clear();
    posBankalar.clear();
    eftBankalar.clear();
    bankaHesaplari.clear();
    seciliKasa.reset();
    seciliBanka.reset();
    seciliHesap.reset();
    kasaList = payDetRecords(kasalar);
    bankaList = payDetRecords(bankalar);
    hesapList = payDetRecords(tumHesaplar);
    const QString branch = paymentBranch();
    // Only the two bank lists by source are narrowed to the payment's branch; `bankaList` and
    // `hesapList` stay complete. A bank open for both kinds appears in both lists, and a bank
    // without either flag counts as open for both.
    for (const ServerRecord &bank : std::as_const(bankaList)) {
        if (!payDetBranchFits(bank, branch))
            continue;
        if (payDetFlagOpen(bank, QStringLiteral("eft")))
            eftBankalar.append(bank);
        if (payDetFlagOpen(bank, QStringLiteral("pos")))
            posBankalar.append(bank);
    }
    notifyListeners();
}

void PaymentEditNotifier::setEditModel(bool on)
{
    if (!on) {
        editMode = false;
        notifyListeners();
        return;
    }
    // The request is ignored without a notice: the form stays as it is and listeners are not told.
    if (!actionsAllowed() || cancelled)
        return;
    const QJsonObject record = *payment;
    const QJsonValue tarih = record.value(QStringLiteral("tarih"));
    dateController->setText(tarih.toString());
    const std::optional<QDateTime> date = tmpl::Template::toDate(tarih);
    // This parsed moment, not the text in `dateController`, is what `updateRefusal` checks and
    // `editToSend` sends.
    selectedDate = date;
    amountController->setText(tmpl::Template::toMoney(m_summary.total));
    noteController->setText(m_summary.note);
    evrakNoController->setText(m_summary.evrakNo);
    editMode = true;
    const QString code = paydet::sourceCode(record);
    // The source must be set before the accounts are listed, because `setBankaHesaplari` picks its
    // flag by `kaynak`. The lists are rebuilt next, and only then are the record's register, bank
    // and account selected, since the rebuild clears all three.
    if (!code.isEmpty())
        kaynakDegistir(code);
    initBankaVeHesaplar();
    if (kaynak == QStringLiteral("nakit")) {
        const QString kasaId = payDetText(record, QStringLiteral("kasaId"));
        for (const ServerRecord &kasa : std::as_const(kasaList)) {
            // The empty check keeps a payment without a register id from matching a register that
            // has no id either.
            if (!kasaId.isEmpty() && kasa.objectId() == kasaId) {
                seciliKasa = kasa;
                break;
            }
        }
    } else {
        // The bank is found through the payment's nested bank account; the account's own id is
        // read further down.
        const QString bankId = payDetText(record.value(QStringLiteral("bankahesap")).toObject(),
                                          QStringLiteral("bankId"));
        for (const ServerRecord &bank : std::as_const(bankaList)) {
            if (!bankId.isEmpty() && bank.objectId() == bankId) {
                seciliBanka = bank;
                break;
            }
        }
        if (seciliBanka) {
            bankaHesaplari.clear();
            seciliHesap.reset();
            // Lists the accounts of this bank and may preselect one. The loop below comes after it
            // so that the account stored in the record takes precedence over that preselection.
            setBankaHesaplari();
            const QString accountId = payDetText(record, QStringLiteral("bankAccountId"));
            for (const ServerRecord &account : std::as_const(bankaHesaplari)) {
                if (!accountId.isEmpty() && account.objectId() == accountId) {
                    seciliHesap = account;
                    break;
                }
            }
        }
    }
    notifyListeners();
}

void PaymentEditNotifier::kaynakDegistir(const QString &source)
{
    kaynak = source;
    if (source == QStringLiteral("nakit") || source == QStringLiteral("kk") ||
        source == QStringLiteral("eft")) {
        // Card and transfer are open on different accounts, so a bank and account chosen for one
        // source must not carry over to the other. The register choice is left alone; `editToSend`
        // sends it for cash only.
        seciliBanka.reset();
        seciliHesap.reset();
        bankaHesaplari.clear();
        notifyListeners();
    }
}

void PaymentEditNotifier::kasaSec(std::optional<ServerRecord> kasa)
{
    seciliKasa = std::move(kasa);
    notifyListeners();
}

void PaymentEditNotifier::bankaSec(std::optional<ServerRecord> bank)
{
    // An empty choice keeps the bank and its accounts; listeners are told so that the field can
    // show the kept value again.
    if (!bank) {
        notifyListeners();
        return;
    }
    bankaHesaplariGetir(*bank);
}

void PaymentEditNotifier::bankaHesaplariGetir(const ServerRecord &bank)
{
    seciliBanka = bank;
    // Account and list are cleared before the refill, because `setBankaHesaplari` appends to the
    // list and picks a sole account only if none is selected.
    seciliHesap.reset();
    bankaHesaplari.clear();
    setBankaHesaplari();
    notifyListeners();
}

void PaymentEditNotifier::hesapSec(std::optional<ServerRecord> account)
{
    seciliHesap = std::move(account);
    notifyListeners();
}

// Fills the account list for the selected bank and source. An account is offered when it belongs
// to the bank, fits the payment's branch and is open for the source: for "kk" its "pos" flag
// counts, for "eft" its "eft" flag. Expects an empty list and no selected account, and does
// nothing without a bank or for any other source.
void PaymentEditNotifier::setBankaHesaplari()
{
    if (!seciliBanka)
        return;
    const QString bankId = seciliBanka->objectId();
    const QString branch = paymentBranch();
    QString flag;
    if (kaynak == QStringLiteral("kk"))
        flag = QStringLiteral("pos");
    else if (kaynak == QStringLiteral("eft"))
        flag = QStringLiteral("eft");
    else
        return;
    for (const ServerRecord &account : std::as_const(hesapList)) {
        if (core::jsonValueText(account.get(QStringLiteral("bankId"))) != bankId)
            continue;
        if (!payDetBranchFits(account, branch) || !payDetFlagOpen(account, flag))
            continue;
        bankaHesaplari.append(account);
    }
    // Preselects the first account marked as primary, or else the only one. With two accounts and
    // no primary one, nothing is selected and the user has to choose.
    for (const ServerRecord &account : std::as_const(bankaHesaplari)) {
        if (account.get(QStringLiteral("birincilHesap")).toBool()) {
            seciliHesap = account;
            break;
        }
    }
    if (!seciliHesap && bankaHesaplari.size() == 1)
        seciliHesap = bankaHesaplari.first();
}

// Returns the text of the first rule the form breaks, or nothing when it may be sent. The order
// decides which message appears: permission, amount, date, then the source with its register or
// account.
std::optional<QString> PaymentEditNotifier::updateRefusal() const
{
    if (!actionsAllowed() || cancelled || !mayEdit())
        return Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    const core::MoneyParse amount = Money::parse(amountController->text().trimmed());
    // A parse can succeed without a value, so both are tested before the value is read below.
    if (!amount.ok() || !amount.value)
        return amount.message();
    if (*amount.value <= Money())
        return Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
    if (!selectedDate || !selectedDate->isValid())
        return Lang::txt(QStringLiteral("tarih_secin"));
    if (kaynak == QStringLiteral("nakit")) {
        // It is not enough that a register is selected: it must also be among those currently
        // listed, compared by id.
        const bool offered =
            seciliKasa &&
            std::any_of(kasaList.begin(), kasaList.end(), [this](const ServerRecord &kasa) {
                return kasa.objectId() == seciliKasa->objectId();
            });
        if (!offered)
            return Lang::txt(QStringLiteral("kasa_secin"));
    } else if (kaynak == QStringLiteral("kk") || kaynak == QStringLiteral("eft")) {
        // The account must be in `bankaHesaplari`, which is already narrowed by bank, branch and
        // source, so this one test covers all three.
        const bool offered = seciliBanka && seciliHesap &&
                             std::any_of(bankaHesaplari.begin(), bankaHesaplari.end(),
                                         [this](const ServerRecord &account) {
                                             return account.objectId() == seciliHesap->objectId();
                                         });
        if (!offered)
            return Lang::txt(QStringLiteral("banka_ve_hesap_secin"));
    } else {
        return Lang::txt(QStringLiteral("odeme_kaynagi_secin"));
    }
    return std::nullopt;
}

std::optional<PaymentEdit> PaymentEditNotifier::editToSend() const
{
    // This check is what makes the unguarded reads below valid: after it the amount parses, the
    // date is set and the register or account for the source is selected.
    if (updateRefusal())
        return std::nullopt;
    PaymentEdit edit;
    edit.title = noteController->text().trimmed();
    edit.tutar = *Money::parse(amountController->text().trimmed()).value;
    // Without "tarihDuzenler" the record's own date goes back unchanged.
    QDateTime date = *selectedDate;
    // Puts the stored date back over whatever the form holds, so the rule does not rest on the
    // page locking its date field.
    if (!mayChangeDate()) {
        if (const std::optional<QDateTime> stored =
                tmpl::Template::toDate(payment->value(QStringLiteral("tarih"))))
            date = *stored;
    }
    edit.tarih = collection::wireDateText(date);
    edit.sourceType = kaynak;
    edit.evrakNo = evrakNoController->text().trimmed();
    // Only the place the money is in for this source: a transfer never carries the old register.
    if (kaynak == QStringLiteral("nakit"))
        edit.kasaId = seciliKasa->objectId();
    else
        edit.hesapId = seciliHesap->objectId();
    return edit;
}

QCoro::Task<PaymentEditNotifier::ActionOutcome> PaymentEditNotifier::guncelle()
{
    ActionOutcome outcome;
    if (const std::optional<QString> refusal = updateRefusal()) {
        outcome.message = *refusal;
        co_return outcome;
    }
    // `editToSend` repeats the check passed just above. Nothing is awaited in between, so the form
    // cannot have changed and the optional holds a value.
    PaymentEdit edit = *editToSend();
    QPointer<PaymentEditNotifier> self = this;
    setLoadingStatus(true);
    const auto call = m_calls.update;
    const QString id = paymentId;
    // The key is renewed only after a success. If an answer gets lost and the user saves again,
    // the same idempotency key goes out, and the server can recognise the repeat.
    const QString key = m_editKey;
    std::function<QCoro::Task<core::RestResult>()> send = [call, id, edit, key]() {
        return call(id, edit, key);
    };
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(send));
    core::CallOutcome reply = co_await std::move(waiting);
    // Filled before the notifier is tested, and from locals only, so the caller learns the result
    // even if the notifier is gone.
    outcome.done = reply.ok();
    outcome.message = reply.ok()
                          ? Lang::txt(QStringLiteral("guncellendi"))
                          : reply.failureText(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    if (!self)
        co_return outcome;
    // A failure has no reload to end the loading state, so the flag is cleared here. After a
    // success it stays set and `load` takes over.
    if (!outcome.done) {
        setLoadingStatus(false);
        co_return outcome;
    }
    changed = true;
    m_editKey = ::core::ApiRequest::newIdempotencyKey();
    // The outcome reports the update alone; a reload that fails afterwards shows up in
    // `m_loadFailure` and does not turn the success into a failure.
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return outcome;
}

// Cancels the payment along the same path as `guncelle`, but checks only the state and the right,
// since no form value is sent.
QCoro::Task<PaymentEditNotifier::ActionOutcome> PaymentEditNotifier::iptal()
{
    ActionOutcome outcome;
    if (!actionsAllowed() || cancelled || !mayEdit()) {
        outcome.message = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        co_return outcome;
    }
    QPointer<PaymentEditNotifier> self = this;
    setLoadingStatus(true);
    const auto call = m_calls.remove;
    const QString id = paymentId;
    // Cancelling has a key of its own, so it can never be taken for a repeat of an update.
    const QString key = m_removeKey;
    std::function<QCoro::Task<core::RestResult>()> send = [call, id, key]() {
        return call(id, key);
    };
    QCoro::Task<core::CallOutcome> waiting = core::awaitCall(this, std::move(send));
    core::CallOutcome reply = co_await std::move(waiting);
    outcome.done = reply.ok();
    outcome.message = reply.ok()
                          ? Lang::txt(QStringLiteral("kayit_iptal_edildi"))
                          : reply.failureText(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    if (!self)
        co_return outcome;
    if (!outcome.done) {
        setLoadingStatus(false);
        co_return outcome;
    }
    changed = true;
    m_removeKey = ::core::ApiRequest::newIdempotencyKey();
    // The reload brings the server's cancel flag into `cancelled`, which is what then blocks
    // further edits and a second cancellation.
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return outcome;
}

} // namespace finans
