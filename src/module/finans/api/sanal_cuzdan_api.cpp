/*
 * Builds the queries and JSON bodies of the wallet requests and sends them. The wallet_wire
 * functions keep no state: they turn typed arguments into wire items, and their key names and key
 * order are the contract with the server. Each client method pairs one of these builders with an
 * endpoint under modulePath() and returns the task of getQuery or postOrdered unchanged. Reads
 * carry a query, while the operations that change a wallet carry an ordered body. Nothing here
 * validates an amount, an id or a source, so callers must have done that first.
 */
#include "module/finans/api/sanal_cuzdan_api.h"

#include <QJsonArray>

namespace finans {

namespace wallet_wire {

namespace {

// Appends one key and keeps two cases apart: nullopt is a key with no value at all, while an empty
// QString is a key whose value is empty. A plain QString argument converts to a filled optional,
// so it can never become the bare form.
void walletAdd(WireQuery &query, const QString &key, std::optional<QString> value)
{
    query.append(WireQueryItem{key, std::move(value)});
}

// Formats the clock reading to the millisecond with no zone or offset, so nine in the morning on 5
// March 2024 becomes "2024-03-05T09:00:00.000" whatever the time spec of the moment. An invalid
// moment gives an empty text instead of a malformed date.
QString walletIso(const QDateTime &moment)
{
    return moment.isValid() ? moment.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"))
                            : QString();
}

} // namespace

QString amountText(core::Money amount)
{
    return excelAmountText(amount);
}

WireQuery statementQuery(const PageWindow &window)
{
    WireQuery query = wire::windowQuery(window);
    // The statement covers every branch: the key goes out bare.
    walletAdd(query, QStringLiteral("branch"), std::nullopt);
    return query;
}

// Differs from the statement query in that the caller chooses the branch. With nullopt both
// produce the same items, the window's followed by a bare "branch".
WireQuery memberListQuery(const std::optional<QString> &branch, const PageWindow &window)
{
    WireQuery query = wire::windowQuery(window);
    walletAdd(query, QStringLiteral("branch"), branch);
    return query;
}

// Writes skip and limit itself instead of starting from wire::windowQuery, which puts them between
// "orderBy" and "direction". All eight keys are sent whatever the filters are.
WireQuery movementQuery(const WalletMovementQuery &query)
{
    WireQuery wire;
    // An unset start or end still sends its key, with an empty value, because walletIso returns a
    // QString and not nullopt.
    walletAdd(wire, QStringLiteral("startDate"), walletIso(query.start));
    walletAdd(wire, QStringLiteral("expiryDate"), walletIso(query.end));
    // No staff filter means an empty value here, whereas a missing branch below goes out as a bare
    // key. The two forms of "no filter" are not interchangeable in this query.
    walletAdd(wire, QStringLiteral("staffId"), query.staffId);
    walletAdd(wire, QStringLiteral("orderBy"),
              query.ascending ? QStringLiteral("ASC") : QStringLiteral("DESC"));
    walletAdd(wire, QStringLiteral("skip"), QString::number(query.window.skip));
    walletAdd(wire, QStringLiteral("limit"), QString::number(query.window.limit));
    walletAdd(wire, QStringLiteral("direction"), query.direction);
    walletAdd(wire, QStringLiteral("branch"), query.branch);
    return wire;
}

WireQuery transferPrepareQuery(const QString &branchId)
{
    WireQuery query;
    walletAdd(query, QStringLiteral("branchId"), branchId);
    return query;
}

// The query order is "userId" then "branch", the reverse of the parameters.
WireQuery loadPrepareQuery(const std::optional<QString> &branch, const QString &userId)
{
    WireQuery query;
    walletAdd(query, QStringLiteral("userId"), userId);
    walletAdd(query, QStringLiteral("branch"), branch);
    return query;
}

// Serves gift and deduction alike, so the body does not say which one it is: the endpoint decides.
// The amount is passed on with the sign it came with.
core::OrderedJsonObject creditBody(const QString &userId, core::Money kredi, const QString &message)
{
    core::OrderedJsonObject body;
    // The amount travels as JSON text here, 12.5 as "12.5" in quotes, unlike the load body, where
    // the same key holds a number.
    body.insert(QStringLiteral("kredi"), amountText(kredi));
    body.insert(QStringLiteral("cariId"), userId);
    body.insert(QStringLiteral("message"), message);
    return body;
}

// branchId and kasaId are both QString, so swapping them at a call still compiles. The parameters
// run branch then register, while the body lists the register first.
core::OrderedJsonObject transferBody(core::Money amount, const QString &branchId,
                                     const QString &kasaId)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("amount"), amountText(amount));
    body.insert(QStringLiteral("kasaId"), kasaId);
    body.insert(QStringLiteral("branchId"), branchId);
    return body;
}

QJsonObject loadPaymentObject(const WalletLoadPayment &payment)
{
    // A QJsonObject sorts its keys; the server reads them by name.
    QJsonObject object{{QStringLiteral("price"), moneyWireNumber(payment.price)},
                       {QStringLiteral("source"), payment.source}};
    // Only "nakit" selects the register. Any other source, an unknown or empty one included, takes
    // the bank branch, and the id that does not apply is left out even if the caller filled it.
    if (payment.source == QLatin1String("nakit"))
        object.insert(QStringLiteral("kasaId"), payment.kasaId);
    else
        object.insert(QStringLiteral("bankAccountId"), payment.bankAccountId);
    return object;
}

core::OrderedJsonObject loadBody(const WalletLoad &load)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("cariId"), load.cariId);
    body.insert(QStringLiteral("branch"), load.branch);
    body.insert(QStringLiteral("tarih"), load.tarih);
    // The array is inserted even when there is no payment, so the key is present as [] for a load
    // without one.
    QJsonArray payments;
    if (load.payment)
        payments.append(loadPaymentObject(*load.payment));
    body.insert(QStringLiteral("payments"), payments);
    // JSON numbers are doubles here, which hold whole numbers exactly up to 2 to the power 53. A
    // load of 250 writes 250 under both keys, independently of the price inside the payment entry.
    body.insert(QStringLiteral("kredi"), double(load.kredi));
    body.insert(QStringLiteral("price"), double(load.kredi));
    // Called at this point because the body keeps insertion order: the currency keys must land
    // between "price" and "aciklama".
    wire::addEntryCurrency(body, load.currency);
    body.insert(QStringLiteral("aciklama"), load.aciklama);
    return body;
}

} // namespace wallet_wire

QCoro::Task<core::RestResult> SanalCuzdanApi::profilCuzdanExtre(QString userId, PageWindow window)
{
    return getQuery(modulePath(), endpointWithId(QStringLiteral("cuzdan-extre/"), userId),
                    wallet_wire::statementQuery(window));
}

QCoro::Task<core::RestResult> SanalCuzdanApi::sanalCuzdanArtilar(std::optional<QString> branch,
                                                                 PageWindow window)
{
    return getQuery(modulePath(), QStringLiteral("artilar"),
                    wallet_wire::memberListQuery(branch, window));
}

QCoro::Task<core::RestResult> SanalCuzdanApi::sanalCuzdanEksiler(std::optional<QString> branch,
                                                                 PageWindow window)
{
    return getQuery(modulePath(), QStringLiteral("eksiler"),
                    wallet_wire::memberListQuery(branch, window));
}

QCoro::Task<core::RestResult> SanalCuzdanApi::sanalCuzdanHareketleri(WalletMovementQuery query)
{
    return getQuery(modulePath(), QStringLiteral("cuzdan-hareketleri"),
                    wallet_wire::movementQuery(query));
}

QCoro::Task<core::RestResult>
SanalCuzdanApi::sanalCuzdanHediyeKredi(QString userId, core::Money kredi, QString message)
{
    return postOrdered(modulePath(), QStringLiteral("cuzdan-hediye-kredi"),
                       wallet_wire::creditBody(userId, kredi, message));
}

// A deduction is sent as a positive amount. Taking away 12.5 posts "12.5", and only the endpoint
// name separates it from the gift.
QCoro::Task<core::RestResult> SanalCuzdanApi::sanalCuzdanEksilt(QString userId, core::Money kredi,
                                                                QString message)
{
    return postOrdered(modulePath(), QStringLiteral("cuzdan-kredi-dusur"),
                       wallet_wire::creditBody(userId, kredi, message));
}

QCoro::Task<core::RestResult> SanalCuzdanApi::kasayaAktarHazirla(QString branchId, QString userId)
{
    return getQuery(modulePath(),
                    endpointWithId(QStringLiteral("cuzdan-kasaya-aktar-hazirla/"), userId),
                    wallet_wire::transferPrepareQuery(branchId));
}

// The member goes into the path only, and the body has no member key. The prepare call above
// addresses the member the same way but sends the branch in the query.
QCoro::Task<core::RestResult> SanalCuzdanApi::kasayaAktar(QString userId, core::Money amount,
                                                          QString branchId, QString kasaId)
{
    return postOrdered(modulePath(), endpointWithId(QStringLiteral("cuzdan-kasaya-aktar/"), userId),
                       wallet_wire::transferBody(amount, branchId, kasaId));
}

// The member is read from load.cariId inside the body, so this endpoint carries no id.
QCoro::Task<core::RestResult> SanalCuzdanApi::krediYukle(WalletLoad load)
{
    return postOrdered(modulePath(), QStringLiteral("cuzdan-kredi-yukle"),
                       wallet_wire::loadBody(load));
}

QCoro::Task<core::RestResult> SanalCuzdanApi::yuklemeHazirla(std::optional<QString> branch,
                                                             QString userId)
{
    return getQuery(modulePath(), QStringLiteral("cuzdan-kredi-yukle-hazirla"),
                    wallet_wire::loadPrepareQuery(branch, userId));
}

} // namespace finans
