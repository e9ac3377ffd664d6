/*
 * Loads one order with its invoices, lines, payments and instalments, keeps them as records, and
 * formats their values for display. The id has to be set before load or siparisIptal, as both read
 * it. load raises the loading flag and execData fetches the reply, which mapReply turns into
 * records; failures end up in hasError and errorMessage. A cancellation goes to the server first
 * and then runs the same load, so the records come from the server instead of being edited
 * locally.
 */
#include "module/muhasebe/notifier/siparis_detay_notifier.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "module/finans/public/currency_symbols.h"
#include "module/finans/public/order_money_pages.h"
#include "module/muhasebe/api/siparis_api.h"
#include "module/muhasebe/model/siparis_degerleri.h"
#include "template/template.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QPointer>

// The reply map is a debug line, off unless QT_LOGGING_RULES turns it on: writing out an order
// of a thousand lines costs as much as showing it.
Q_LOGGING_CATEGORY(lcSiparisDetay, "stravon.muhasebe.siparis.detay", QtInfoMsg)

namespace muhasebe {

namespace {

const QString kNoData = QStringLiteral("Veri yüklenemedi");
const QString kNoClass =
    QStringLiteral("item['__className'] is null. JSON verisinde sınıf adı eksik.");

// A value that is not an object turns into an empty one and so fails the same check. The exception
// is caught in execData, where its text becomes the page's error message.
core::ServerRecord detayRecord(const QJsonValue &value)
{
    const QJsonObject json = value.toObject();
    if (!json.contains(QStringLiteral("__className")))
        throw core::ApiException(kNoClass);
    return core::ServerRecord::fromJson(json);
}

// A missing list gives an empty result, but one element without a class name throws and rejects
// the whole list.
QList<core::ServerRecord> detayRecords(const QJsonValue &value)
{
    QList<core::ServerRecord> records;
    for (const QJsonValue &element : value.toArray())
        records.append(detayRecord(element));
    return records;
}

// Outside the coroutines: the logging macros' local types must stay out of coroutine frames.
void logDetayReply(const QJsonValue &result)
{
    // When the category is off, the macro skips the streamed expression altogether, so the JSON
    // text is not even built.
    qCDebug(lcSiparisDetay).noquote()
        << QString::fromUtf8(QJsonDocument(result.toObject()).toJson(QJsonDocument::Compact));
}

} // namespace

QString SiparisDetayNotifier::formatPattern(const QJsonValue &value, const QString &pattern)
{
    if (value.isNull() || value.isUndefined())
        return QStringLiteral("-");
    // A date the server wrote unreadably shows as missing, never ends the page.
    try {
        const QString text = tmpl::Template::getDate(value, pattern);
        return text.isEmpty() ? QStringLiteral("-") : text;
    } catch (const std::exception &) {
        return QStringLiteral("-");
    }
}

// Each call is a coroutine that owns its SiparisApi, so the client lives until the reply arrives,
// independent of the notifier. The lambdas capture nothing and take the id by value, which leaves
// no reference that could dangle while they are suspended.
SiparisDetayNotifier::Calls SiparisDetayNotifier::serverCalls()
{
    return {.detail = [](QString id) -> QCoro::Task<core::RestResult> {
                SiparisApi api;
                co_return co_await api.getSiparisDetay(std::move(id));
            },
            .cancel = [](QString id) -> QCoro::Task<core::RestResult> {
                SiparisApi api;
                // The key is created inside the call, so each cancellation gets one of its own,
                // and it has to be set before the request is sent.
                api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
                co_return co_await api.siparisIptal(std::move(id));
            }};
}

SiparisDetayNotifier::SiparisDetayNotifier(QObject *parent)
    : core::BaseNotifier(parent)
    , m_calls(serverCalls())
{}

SiparisDetayNotifier::~SiparisDetayNotifier() = default;

void SiparisDetayNotifier::setSiparisId(QString siparisId)
{
    // A separate flag records that the id was set, so even an empty id counts as set. The
    // assertions are active in debug builds only.
    Q_ASSERT_X(!m_idSet, "SiparisDetayNotifier", "the order id is set once");
    m_siparisId = std::move(siparisId);
    m_idSet = true;
}

const QString &SiparisDetayNotifier::siparisId() const
{
    Q_ASSERT_X(m_idSet, "SiparisDetayNotifier", "the order id is read before it was set");
    return m_siparisId;
}

QCoro::Task<> SiparisDetayNotifier::load()
{
    // The page may be closed during the wait and delete this object. The guard is a local of the
    // coroutine, so it can still be read afterwards, and no member is touched once it is null.
    QPointer<SiparisDetayNotifier> self = this;
    setLoadingStatus(true);
    co_await execData();
    if (self)
        setLoadingStatus(false);
}

// A reply without "order" keeps the order already held, while the four lists are always replaced,
// by empty ones if their keys are missing.
void SiparisDetayNotifier::mapReply(const core::RestResult &result)
{
    const QJsonObject map = result.result.toObject();
    // Built apart, so a failed mapping leaves the previous records as they were.
    std::optional<core::ServerRecord> newOrder = order;
    const QJsonObject orderJson = map.value(QStringLiteral("order")).toObject();
    if (!orderJson.isEmpty())
        newOrder = detayRecord(orderJson);
    QList<core::ServerRecord> newFaturalar = detayRecords(map.value(QStringLiteral("faturalar")));
    QList<core::ServerRecord> newItems = detayRecords(map.value(QStringLiteral("orderItems")));
    QList<core::ServerRecord> newPayments = detayRecords(map.value(QStringLiteral("payments")));
    QList<core::ServerRecord> newTaksitler = detayRecords(map.value(QStringLiteral("taksitler")));
    // Nothing above has changed a member yet. If the payments can't be mapped, for example, the
    // new order and lines are discarded as well, and the page never mixes two replies.
    order = std::move(newOrder);
    faturalar = std::move(newFaturalar);
    orderItems = std::move(newItems);
    payments = std::move(newPayments);
    taksitler = std::move(newTaksitler);
}

QCoro::Task<> SiparisDetayNotifier::execData()
{
    const quint64 request = m_loads.next();
    // The id and the call are copied, so the lambda needs nothing from this object while it waits.
    const QString id = siparisId();
    const auto call = m_calls.detail;
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, [call, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // This comes before any member is written, so an outdated answer can't overwrite the records
    // or the error of a newer load.
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        hasError = true;
        const QString text = outcome.failureText();
        errorMessage = text.trimmed().isEmpty() ? kNoData : text;
        co_return;
    }
    logDetayReply(outcome.result.result);
    // A call can succeed and still carry no object, such as null or an array. Mapping that would
    // yield empty lists, so it is reported as an error before mapReply runs.
    if (!outcome.result.result.isObject()) {
        hasError = true;
        errorMessage = outcome.result.messageOr(kNoData);
        co_return;
    }
    try {
        mapReply(outcome.result);
        hasError = false;
        errorMessage.reset();
    } catch (const core::ApiException &error) {
        // Records from an earlier load stay available beside the error, because mapReply changed
        // nothing before it threw.
        hasError = true;
        errorMessage = error.message();
    }
    // A first answer without an order has nothing to show: it is the error state too.
    if (!hasError && !order) {
        hasError = true;
        errorMessage = kNoData;
    }
}

QCoro::Task<> SiparisDetayNotifier::siparisIptal()
{
    QPointer<SiparisDetayNotifier> self = this;
    setLoadingStatus(true);
    const auto call = m_calls.cancel;
    const QString id = siparisId();
    QCoro::Task<core::CallOutcome> pending = core::awaitCall(this, [call, id] { return call(id); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    // Unlike load, a failed cancellation is thrown to whoever awaits this task, and hasError stays
    // as it was. The flag is cleared first because the throw skips the load that would otherwise
    // clear it.
    if (!outcome.ok()) {
        setLoadingStatus(false);
        throw core::ApiException(outcome.failureText(QStringLiteral("İptal işlemi başarısız")));
    }
    // Set before the reload, so the change stays recorded even if fetching the order again fails.
    isChanged = true;
    co_await load();
}

QString SiparisDetayNotifier::getTypeLabel(const QJsonValue &type)
{
    if (!type.isString())
        return QStringLiteral("Bilinmiyor");
    // The table compares without regard to case and gives any other type as it came.
    return siparisDepartmaniKeys().text(type.toString());
}

// The name is empty while no order is held. A missing or non-boolean "isCompany" counts as false
// and selects the person's name.
QString SiparisDetayNotifier::getCariName() const
{
    if (!order)
        return {};
    const QJsonObject customer = order->get(QStringLiteral("customer")).toObject();
    if (customer.value(QStringLiteral("isCompany")).toBool(false))
        return customer.value(QStringLiteral("companyName")).toString();
    return customer.value(QStringLiteral("nameSurname")).toString();
}

QString SiparisDetayNotifier::formatDateTime(const QJsonValue &value)
{
    return formatPattern(value, QStringLiteral("dd.MM.yyyy HH:mm"));
}

QString SiparisDetayNotifier::formatDate(const QJsonValue &value)
{
    return formatPattern(value, QStringLiteral("dd.MM.yyyy"));
}

QString SiparisDetayNotifier::formatCurrency(const std::optional<core::Money> &value) const
{
    const QString code = order ? order->get(QStringLiteral("currencyCode")).toString() : QString();
    // A missing amount is shown as zero, so a value that moneyOf could not read looks the same as
    // a real zero here.
    const QString amount = value ? tmpl::Template::toMoney(*value) : QStringLiteral("0,00");
    return amount + finans::CurrencyEntity::getIcon(code);
}

// Accepts amounts sent as JSON numbers or as text. Null, booleans and text that doesn't parse give
// none instead of zero, which leaves the choice of a default to the caller.
std::optional<core::Money> SiparisDetayNotifier::moneyOf(const QJsonValue &value)
{
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble());
    if (value.isString()) {
        const core::MoneyParse parsed = core::Money::parse(value.toString());
        if (parsed.ok())
            return parsed.value;
    }
    return std::nullopt;
}

std::optional<core::Money> SiparisDetayNotifier::orderMoney(const QString &key) const
{
    return order ? moneyOf(order->get(key)) : std::nullopt;
}

core::Money SiparisDetayNotifier::aciktaBakiyeAl() const
{
    // Without an order the balance is zero, not "unknown"; callers that need the difference have
    // to check order themselves.
    return order ? finans::siparis_taksit::acikBakiyeOf(order->fields()) : core::Money();
}

} // namespace muhasebe
