// GET finans/hesap-hareketleri/:userId?limit&skip: a member's full account listing, read from
// the records the finance and sale routes write (finans_tahsilat_shared.h): every instalment
// ("PLAN"), order ("ORDER") and payment ("PAYMENT") of the member, newest first, cancelled and
// removed ones included with their flags. Amounts are in the main currency; an instalment's and
// an order's paid and open parts are summed from their live links like everywhere else, a
// payment has none. "sum" is the member's balance on the club's side (a debt negative).
//
// The listing shows the member's ledger records, so it needs the statement's permission
// ("st_profile_report_page").

#include "standin/body_readers.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/texts.h"

#include <QHash>
#include <algorithm>

namespace standin {
namespace {

namespace ts = tahsilat;

// The moment is kept beside the JSON because the two can differ: an instalment without a due date
// shows a null "tarih" but is still sorted, by its creation time.
struct ListingRow
{
    QDateTime moment;
    QJsonObject json;
};

// Gives the three record kinds one shape, so a reader finds the same keys in every row. Amounts
// come in as kuruş and leave through moneyToWire. An absent odenen or kalan becomes JSON null,
// which stays distinct from a paid or open part of 0.
QJsonObject listingRow(const Record &record, const QString &type, const QString &direction,
                       const QDateTime &moment, qint64 tutar, std::optional<qint64> odenen,
                       std::optional<qint64> kalan, const QString &detay, const QString &aciklama,
                       const QString &belgeNo)
{
    return QJsonObject{
        {QStringLiteral("objectId"), record.objectId},
        {QStringLiteral("type"), type},
        {QStringLiteral("direction"), direction},
        {QStringLiteral("createdAt"), ts::isoText(record.createdAt)},
        {QStringLiteral("tarih"),
         moment.isValid() ? QJsonValue(ts::isoText(moment)) : QJsonValue()},
        {QStringLiteral("tutar"), moneyToWire(tutar)},
        {QStringLiteral("odenen"), odenen ? QJsonValue(moneyToWire(*odenen)) : QJsonValue()},
        {QStringLiteral("kalan"), kalan ? QJsonValue(moneyToWire(*kalan)) : QJsonValue()},
        {QStringLiteral("detay"), detay},
        {QStringLiteral("aciklama"), aciklama},
        {QStringLiteral("belgeNo"), belgeNo},
        {QStringLiteral("cancel"), ts::isCancelled(record)},
        {QStringLiteral("remove"), record.fields.value(QStringLiteral("remove")).toBool(false)},
    };
}

// Builds the rows of all three kinds before it sorts and cuts the page, because the newest entries
// may come from any of them. The cost therefore grows with the member's whole history, not with
// the limit.
Reply accountListing(const RequestContext &context)
{
    const QString memberId = context.param(QStringLiteral("userId"));
    const std::optional<Record> member = ts::liveRecord(context, ts::kUserClass, memberId);
    // A staff user's id gets the same 404 as an unknown one.
    if (!member || member->fields.value(QStringLiteral("isStaff")).toBool(false))
        return error(404, texts::memberNotFound());
    // No limit (or 0) lists every row: the report's "all", its print and its export.
    const QueryPage page = queryPage(context.query, {.maxSkip = 100'000'000});
    const QJsonObject ofMember{{QStringLiteral("userId"), member->objectId}};

    QList<ListingRow> rows;
    // Filled by the order loop and read by the instalment loop, so the orders have to be listed
    // first.
    QHash<QString, QString> orderTitles;
    for (const Record &order : ts::listAll(context, ts::kOrderClass, ofMember)) {
        const ts::OrderFigures figures = ts::orderFigures(context, order);
        const QString title = ts::orderTitle(context, order);
        orderTitles.insert(order.objectId, title);
        const std::optional<QDateTime> invoiced =
            ts::isoMoment(order.fields.value(QStringLiteral("invoiceDate")));
        // An order is placed by its invoice date when it has one, otherwise by its creation time,
        // and the same moment is shown as "tarih".
        const QDateTime moment = invoiced.value_or(order.createdAt);
        // An order is the club's sale unless it says it was a purchase.
        const QString direction =
            order.fields.value(QStringLiteral("direction")).toString() == QLatin1String("in")
                ? QStringLiteral("in")
                : QStringLiteral("out");
        rows.append(
            {moment, listingRow(order, QStringLiteral("ORDER"), direction, moment,
                                figures.totalKurus, figures.paidKurus, figures.remainderKurus(),
                                title, order.fields.value(QStringLiteral("aciklama")).toString(),
                                order.fields.value(QStringLiteral("invoiceNo")).toString())});
    }
    for (const Record &instalment : ts::listAll(context, ts::kInstalmentClass, ofMember)) {
        const ts::InstalmentFigures figures = ts::instalmentFigures(instalment);
        const QString orderId = instalment.fields.value(QStringLiteral("orderId")).toString();
        QString detay = orderTitles.value(orderId);
        // Falls back to the store when the instalment names an order whose title was not collected
        // above, for example one that is not among this member's orders. An instalment without an
        // order keeps an empty detay.
        if (detay.isEmpty() && !orderId.isEmpty()) {
            if (const auto order = context.store->get(context.accountNo, ts::kOrderClass, orderId))
                detay = ts::orderTitle(context, *order);
        }
        // The fallback to "aciklama" applies only when "description" is absent or no string; an
        // empty "description" is used as it stands.
        const QString aciklama =
            instalment.fields.value(QStringLiteral("description"))
                .toString(instalment.fields.value(QStringLiteral("aciklama")).toString());
        // The creation time stands in for a missing due date in the sort only. listingRow still
        // receives figures.due itself, so the row does not present that time as a due date.
        rows.append({figures.due.isValid() ? figures.due : instalment.createdAt,
                     listingRow(instalment, QStringLiteral("PLAN"), QStringLiteral("out"),
                                figures.due, figures.totalKurus, figures.paidKurus,
                                figures.openKurus(), detay, aciklama, QString())});
    }
    for (const Record &payment : ts::listAll(context, ts::kPaymentClass, ofMember)) {
        const QDateTime moment = ts::paymentMoment(payment);
        // The default is the reverse of the one for orders: whatever is not marked "out" counts as
        // money taken in.
        const QString direction =
            payment.fields.value(QStringLiteral("direction")).toString() == QLatin1String("out")
                ? QStringLiteral("out")
                : QStringLiteral("in");
        rows.append(
            {moment,
             listingRow(payment, QStringLiteral("PAYMENT"), direction, moment,
                        ts::storedKurus(payment, QStringLiteral("meblag")), std::nullopt,
                        std::nullopt, payment.fields.value(QStringLiteral("type")).toString(),
                        payment.fields.value(QStringLiteral("aciklama")).toString(),
                        payment.fields.value(QStringLiteral("evrakNo")).toString())});
    }
    // Newest first, with equal moments ordered by objectId. Without that second key, rows of the
    // same moment would keep the order in which they were read, and a page boundary falling
    // between them would depend on it.
    std::stable_sort(rows.begin(), rows.end(), [](const ListingRow &a, const ListingRow &b) {
        if (a.moment != b.moment)
            return a.moment > b.moment;
        return a.json.value(QStringLiteral("objectId")).toString() <
               b.json.value(QStringLiteral("objectId")).toString();
    });

    QJsonArray items;
    for (qsizetype i = page.begin(rows.size()); i < page.end(rows.size()); ++i)
        items.append(rows.at(i).json);
    // The balance is asked of the ledger, not added up from the rows, since these mix orders,
    // their instalments and payments and include cancelled ones. It is the same on each page. A
    // member owing 15000 kuruş gives -15000 here, which is -150 lira.
    const qint64 balance = ledger::clubSideKurus(
        ledger::memberDebtKurus(*context.store, context.accountNo, member->objectId));
    return ok({{QStringLiteral("items"), items},
               {QStringLiteral("totalCount"), double(rows.size())},
               {QStringLiteral("sum"), moneyToWire(balance)}});
}

void registerFinansListingRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("finans/hesap-hareketleri/:userId"), accountListing,
                     Guard::permission(ts::kModule, ts::kStatementRows, ts::kAuthError));
}

// Ties the name "finans-listing" to the function above, which nothing else here calls.
const RouteFile registered{"finans-listing", &registerFinansListingRoutes};

} // namespace
} // namespace standin
