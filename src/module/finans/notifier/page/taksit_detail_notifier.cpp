/*
 * Reads one instalment's detail reply, decides which actions its page offers, and carries out the
 * edit and the deletion. The functions in `taksit` keep no state: they check the reply, format its
 * values and validate the edit. TaksitEditNotifier holds the record and the edit fields; init()
 * has to give it the id before load() asks the server. A successful update or deletion ends in a
 * new load(), so the page shows the server's record rather than the typed values. The loading flag
 * guards both actions against a second start.
 */
#include "module/finans/notifier/page/taksit_detail_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/finans_constants.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/statement_rules.h"
#include "template/template.h"
#include "widget/model/text_controller.h"

#include <QJsonArray>
#include <QLocale>
#include <QPointer>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;

namespace taksit {

namespace {

// A list of maps under `key`: missing or null is empty; anything else is no list.
std::optional<QList<QJsonObject>> taksitMaps(const QJsonObject &result, const QString &key)
{
    const QJsonValue value = result.value(key);
    if (value.isUndefined() || value.isNull())
        return QList<QJsonObject>();
    if (!value.isArray())
        return std::nullopt;
    QList<QJsonObject> maps;
    for (const QJsonValue &element : value.toArray()) {
        // One element that is no object spoils the whole list; dropping it would pass a shortened
        // list off as complete.
        if (!element.isObject())
            return std::nullopt;
        maps.append(element.toObject());
    }
    return maps;
}

// The first of `keys` whose amount is present but unreadable, or "" when all read.
QString taksitUnreadableAmount(const QJsonObject &row, const QStringList &keys)
{
    for (const QString &key : keys) {
        if (!readServerAmount(row.value(key)))
            return key;
    }
    return {};
}

} // namespace

DetailReading readDetail(const QJsonValue &result)
{
    DetailReading reading;
    // A reply that is no object becomes an empty map here and is then refused for its missing
    // "taksit", so it needs no check of its own.
    const QJsonObject map = result.toObject();
    const QJsonValue record = map.value(QLatin1String("taksit"));
    if (!record.isObject()) {
        reading.fault = QStringLiteral("taksit");
        return reading;
    }
    Detail detail;
    detail.taksit = record.toObject();
    // Amounts are checked before they are used, because rowAmount() turns an unreadable one into 0
    // and a debt would look settled.
    if (const QString bad = taksitUnreadableAmount(detail.taksit, {QStringLiteral("tutar"),
                                                                   QStringLiteral("paymentTotal"),
                                                                   QStringLiteral("kalanTutar")});
        !bad.isEmpty()) {
        reading.fault = QStringLiteral("taksit.") + bad;
        return reading;
    }
    const std::optional<QList<QJsonObject>> logs = taksitMaps(map, QStringLiteral("logs"));
    const std::optional<QList<QJsonObject>> odemeler = taksitMaps(map, QStringLiteral("odemeler"));
    const std::optional<QList<QJsonObject>> baglantilar =
        taksitMaps(map, QStringLiteral("baglantilar"));
    if (!logs || !odemeler || !baglantilar) {
        // When several lists are malformed, the first in this order is the one named.
        reading.fault = !logs       ? QStringLiteral("logs")
                        : !odemeler ? QStringLiteral("odemeler")
                                    : QStringLiteral("baglantilar");
        return reading;
    }
    for (qsizetype i = 0; i < odemeler->size(); ++i) {
        const QString bad = taksitUnreadableAmount(
            odemeler->at(i), {QStringLiteral("baglananTutar"), QStringLiteral("amount")});
        if (!bad.isEmpty()) {
            // The fault is a path to the value, counted from 0: an unreadable "amount" in the
            // third payment gives "odemeler[2].amount".
            reading.fault = QStringLiteral("odemeler[%1].%2").arg(i).arg(bad);
            return reading;
        }
    }
    for (qsizetype i = 0; i < baglantilar->size(); ++i) {
        const QString bad = taksitUnreadableAmount(
            baglantilar->at(i),
            {QStringLiteral("toplam"), QStringLiteral("odenen"), QStringLiteral("kalan")});
        if (!bad.isEmpty()) {
            reading.fault = QStringLiteral("baglantilar[%1].%2").arg(i).arg(bad);
            return reading;
        }
    }
    // The checks above have passed, so a 0 from here on does not hide an unreadable amount.
    detail.tutar = rowAmount(detail.taksit, QStringLiteral("tutar"));
    detail.paymentTotal = rowAmount(detail.taksit, QStringLiteral("paymentTotal"));
    detail.kalanTutar = rowAmount(detail.taksit, QStringLiteral("kalanTutar"));
    // A "cancel" that is missing or not a boolean counts as not cancelled.
    detail.cancelled = detail.taksit.value(QLatin1String("cancel")).toBool(false);
    // An empty customer object is treated as no customer, which in turn keeps actionsFor() from
    // offering a payment.
    if (const QJsonValue customer = detail.taksit.value(QLatin1String("customer"));
        customer.isObject() && !customer.toObject().isEmpty())
        detail.customer = customer.toObject();
    detail.logs = *logs;
    detail.odemeler = *odemeler;
    detail.baglantilar = *baglantilar;
    reading.detail = std::move(detail);
    return reading;
}

Money rowAmount(const QJsonObject &row, const QString &key)
{
    // The fallback to 0 suits rows that readDetail() has accepted; for other rows the caller
    // cannot tell an unreadable amount from a real zero.
    return readServerAmount(row.value(key)).value_or(Money());
}

QString moneyText(Money amount)
{
    return tmpl::Template::toMoney(amount);
}

QString dateText(const QJsonValue &value, const QString &pattern)
{
    const std::optional<QDateTime> local = statement::localDate(value);
    // The C locale keeps digits and names independent of the system's language. A value that is no
    // date gives an empty text.
    return local ? QLocale::c().toString(*local, pattern) : QString();
}

QString postponedText(const QJsonObject &taksit)
{
    const QJsonValue value = taksit.value(QLatin1String("ertelemeSayisi"));
    if (value.isDouble())
        return QString::number(qint64(value.toDouble()));
    if (value.isString() && !value.toString().isEmpty())
        return value.toString();
    return QStringLiteral("0");
}

int activePaymentCount(const QList<QJsonObject> &odemeler)
{
    int count = 0;
    for (const QJsonObject &payment : odemeler) {
        if (!payment.value(QLatin1String("cancel")).toBool(false))
            ++count;
    }
    return count;
}

bool showsWholeAmount(const QJsonObject &payment)
{
    // The formatted texts are compared, so a difference the user could not see does not count. A
    // payment of 100 with 60 linked gives true, one linked in full gives false.
    return moneyText(rowAmount(payment, QStringLiteral("baglananTutar"))) !=
           moneyText(rowAmount(payment, QStringLiteral("amount")));
}

bool isDirectLink(const QJsonObject &link, const QJsonObject &taksit)
{
    const QString own = taksit.value(QLatin1String("orderId")).toString();
    // Without the check for an empty id, an instalment and a link that both lack an order would
    // match each other.
    return !own.isEmpty() && link.value(QLatin1String("orderId")).toString() == own;
}

Permissions Permissions::current()
{
    const QString module(kModuleName);
    Permissions permissions;
    // yetkiHatasi() reports a refusal, so each permission is the absence of one.
    permissions.addPayment = !core::AccountService::yetkiHatasi(module, kAddPaymentKey);
    permissions.edit = !core::AccountService::yetkiHatasi(module, kEditKey);
    permissions.changeDate = !core::AccountService::yetkiHatasi(module, kDateKey);
    permissions.remove = !core::AccountService::yetkiHatasi(module, kDeleteKey);
    return permissions;
}

Actions actionsFor(const Detail *detail, bool editMode, const Permissions &permissions)
{
    Actions actions;
    // A missing or cancelled record offers nothing, not even leaving edit mode.
    if (!detail || detail->cancelled)
        return actions;
    // A payment needs something left to pay, the permission and a customer to book it for. Edit
    // mode does not matter here, unlike for the other actions.
    actions.addPayment =
        detail->kalanTutar > Money() && permissions.addPayment && detail->customer.has_value();
    actions.edit = !editMode && permissions.edit;
    // Edit mode is entered only through "duzenle", so only an editor ever sees these.
    actions.update = editMode && permissions.edit;
    // Leaving edit mode asks for no permission, so a user in it has a way out.
    actions.cancelEdit = editMode;
    actions.remove = !editMode && permissions.remove;
    return actions;
}

EditReading readEdit(const QString &amountText, const std::optional<QDateTime> &dueDate,
                     const QString &description)
{
    EditReading reading;
    const core::MoneyParse amount = Money::parse(amountText.trimmed());
    // Both tests are needed: a parse can succeed without holding a value, and the value is
    // dereferenced below.
    if (!amount.ok() || !amount.value) {
        reading.message = amount.message();
        return reading;
    }
    // Zero is refused as well as a negative amount, with a sentence of its own.
    if (*amount.value <= Money()) {
        reading.message = Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
        return reading;
    }
    if (!dueDate || !dueDate->isValid()) {
        reading.message = Lang::txt(QStringLiteral("vade_tarihi_secin"));
        return reading;
    }
    // `values` is set only when each check has passed; otherwise `message` holds the first
    // refusal. Callers tell the two cases apart by `values`.
    reading.values =
        EditValues{*amount.value, collection::wireDateText(*dueDate), description.trimmed()};
    return reading;
}

} // namespace taksit

TaksitEditNotifier::TaksitEditNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_api(std::make_unique<TaksitApi>())
    , m_permissions(taksit::Permissions::current())
    , m_dateController(std::make_unique<widget::TextController>())
    , m_amountController(std::make_unique<widget::TextController>())
    , m_descriptionController(std::make_unique<widget::TextController>())
    , m_idempotencyKey(::core::ApiRequest::newIdempotencyKey())
{
    // The lambdas hold the client's plain pointer, which m_api owns, so these two calls may only
    // be started while the notifier exists. The update goes through sendKeyed() with a client it
    // is handed.
    TaksitApi *api = m_api.get();
    m_calls.detay = [api](QString taksitId) { return api->detay(std::move(taksitId)); };
    m_calls.guncelle = [](QString taksitId, QString aciklama, QString tarih, Money tutar,
                          QString key) {
        return sendKeyed<TaksitApi>(std::move(key),
                                    [taksitId, aciklama, tarih, tutar](TaksitApi &api) {
                                        return api.taksitGuncelle(taksitId, aciklama, tarih, tutar);
                                    });
    };
    // A deletion is no booking: it carries no key.
    m_calls.sil = [api](QString taksitId) { return api->taksitSil(std::move(taksitId)); };
}

TaksitEditNotifier::~TaksitEditNotifier() = default;

void TaksitEditNotifier::init(QString taksitId, bool hideAppBar)
{
    // Nothing is requested here; a load() before this would ask for an empty id.
    m_taksitId = std::move(taksitId);
    m_hideAppBar = hideAppBar;
}

QCoro::Task<> TaksitEditNotifier::load()
{
    // Taking a number makes this load the latest, so replies to earlier ones are dropped.
    const quint64 request = m_loads.next();
    setLoadingStatus(true);
    // The call and the id are copied into the lambda, so it can run without reading this object.
    std::function<QCoro::Task<RestResult>()> call = [detay = m_calls.detay, id = m_taksitId] {
        return detay(id);
    };
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, std::move(call));
    const core::CallOutcome outcome = co_await std::move(pending);
    // Nothing of this object is touched when the reply is not the latest, not even the loading
    // flag, which then belongs to the later load.
    if (!outcome.latest)
        co_return;
    std::optional<RestResult> failure;
    std::optional<taksit::Detail> detail;
    if (outcome.ok()) {
        taksit::DetailReading reading = taksit::readDetail(outcome.result.result);
        if (reading.detail)
            detail = std::move(reading.detail);
        else
            failure = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    } else {
        // The text of an exception comes before the server's result; a blank message is replaced
        // so that the page has something to say.
        failure = outcome.thrown ? RestResult::failure(*outcome.thrown) : outcome.result;
        if (!failure->message || failure->message->trimmed().isEmpty())
            failure->message = outcome.failureNotice();
    }
    // Either the detail or the failure is set, not both: a failed load also removes the record
    // shown before.
    m_detail = std::move(detail);
    m_loadFailure = std::move(failure);
    // The edit fields were filled from the old record, so editing has to begin again from the new
    // one.
    m_editMode = false;
    setLoadingStatus(false);
}

void TaksitEditNotifier::setEditMode(bool on)
{
    // Switching off works in any state. Switching on is ignored without a record or for a
    // cancelled one.
    if (!on) {
        m_editMode = false;
        notifyListeners();
        return;
    }
    if (!m_detail || m_detail->cancelled)
        return;
    m_editMode = true;
    // The fields are filled anew each time, so values typed in an abandoned edit do not come back.
    // A due date that cannot be read leaves the selection empty, and the update is refused until a
    // day is picked.
    m_selectedDate = statement::localDate(m_detail->taksit.value(QLatin1String("vadeTarih")));
    m_dateController->setText(
        m_selectedDate
            ? QLocale::c().toString(*m_selectedDate, QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"))
            : QString());
    m_amountController->setText(taksit::moneyText(m_detail->tutar));
    m_descriptionController->setText(
        m_detail->taksit.value(QLatin1String("description")).toString());
    setLoadingStatus(false);
}

void TaksitEditNotifier::setSelectedDate(QDateTime day)
{
    if (!day.isValid())
        return;
    // Kept in local time, like the date setEditMode() takes from the record. The update is built
    // from this value, not from the text of the date field.
    m_selectedDate = day.toLocalTime();
    notifyListeners();
}

std::optional<QString> TaksitEditNotifier::updateRefusal() const
{
    if (!m_detail || m_detail->cancelled || !m_editMode)
        return Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    // The same reading as in guncelle(), so what is refused here is what would have been refused
    // there.
    const taksit::EditReading reading = taksit::readEdit(m_amountController->text(), m_selectedDate,
                                                         m_descriptionController->text());
    if (!reading.values)
        return reading.message;
    return std::nullopt;
}

taksit::Actions TaksitEditNotifier::actions() const
{
    return taksit::actionsFor(detail(), m_editMode, m_permissions);
}

QCoro::Task<TaksitEditNotifier::ActionOutcome> TaksitEditNotifier::guncelle()
{
    // A second press while something is loading gets an empty outcome, without a message.
    if (isLoading())
        co_return ActionOutcome{};
    if (const std::optional<QString> refusal = updateRefusal())
        co_return ActionOutcome{false, *refusal};
    // updateRefusal() has just accepted the same inputs and nothing is awaited in between, so
    // `values` is set and can be dereferenced below.
    const taksit::EditReading reading = taksit::readEdit(m_amountController->text(), m_selectedDate,
                                                         m_descriptionController->text());
    setLoadingStatus(true);
    // Values and key are copied, so typing during the request does not change what is sent. After
    // a failure the key is the same again, which marks the next try as a repeat of this one.
    std::function<QCoro::Task<RestResult>()> call = [guncelle = m_calls.guncelle, id = m_taksitId,
                                                     values = *reading.values,
                                                     key = m_idempotencyKey] {
        return guncelle(id, values.aciklama, values.tarih, values.tutar, key);
    };
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(pending);
    // The notifier is gone and no member may be used. The result is still reported, with an empty
    // message.
    if (!outcome.ownerAlive)
        co_return ActionOutcome{outcome.ok(), QString()};
    QCoro::Task<ActionOutcome> finished =
        finishAction(outcome.result, outcome.thrown, QStringLiteral("taksit_guncellendi"), true);
    co_return co_await std::move(finished);
}

QCoro::Task<TaksitEditNotifier::ActionOutcome> TaksitEditNotifier::sil()
{
    if (isLoading() || !m_detail || m_detail->cancelled)
        co_return ActionOutcome{};
    setLoadingStatus(true);
    std::function<QCoro::Task<RestResult>()> call = [sil = m_calls.sil, id = m_taksitId] {
        return sil(id);
    };
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, std::move(call));
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.ownerAlive)
        co_return ActionOutcome{outcome.ok(), QString()};
    QCoro::Task<ActionOutcome> finished =
        finishAction(outcome.result, outcome.thrown, QStringLiteral("taksit_iptal_edildi"), false);
    co_return co_await std::move(finished);
}

QCoro::Task<TaksitEditNotifier::ActionOutcome>
TaksitEditNotifier::finishAction(RestResult result, std::optional<QString> thrown,
                                 QString successKey, bool renewKey)
{
    if (thrown || !result.success) {
        // Edit mode and the typed values stay for another try.
        setLoadingStatus(false);
        const QString message = thrown ? *thrown : result.messageOr(QString());
        co_return ActionOutcome{false, message.trimmed().isEmpty()
                                           ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                           : message};
    }
    // Set before the reload, so the change stays recorded even if that load fails.
    m_changed = true;
    // The next update is a new one; under the old key it would pass for a repeat of this one.
    if (renewKey)
        m_idempotencyKey = ::core::ApiRequest::newIdempotencyKey();
    // Fixed before the reload: the action has succeeded whatever the load brings, and a failed
    // load is reported through m_loadFailure instead. Being a local, it can also be returned if
    // the notifier goes away during the load.
    const ActionOutcome outcome{true, Lang::txt(successKey)};
    QCoro::Task<> reloading = load();
    co_await std::move(reloading);
    co_return outcome;
}

} // namespace finans
