// Module path "muhasebe/teklif": the quotation editor's preparation and the quotation's save.
// A quotation books no money; its total is the sum of its lines' totals in kuruş, and a save is
// one transaction behind the request's idempotency key, so a repeated save stores one record.
// The quotation's terms ("teklifKosullari") are kept as typed.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/texts.h"

namespace standin::muhasebe {
namespace {

const QString kBase = QStringLiteral("muhasebe/teklif/");

Reply prepare(const RequestContext &context)
{
    return ok(mhPreparationLists(context, {}));
}

// The whole body is read and checked before mhChange is called, so a refusal thrown by one of
// these steps leaves no quotation behind. New checks belong above that call too.
Reply save(const RequestContext &context)
{
    const QString branch =
        requireId(context.body, QStringLiteral("branch"), texts::branchMissing());
    // The record itself is not used; the call is here for its refusal text. The branch is looked
    // up before the caller's right to it is tested.
    mhRecord(context, QStringLiteral("Sube"), branch, texts::branchNotFound());
    Guard::requireBranch(context, branch);
    const QString customer =
        requireId(context.body, QStringLiteral("cariId"), texts::customerMissing());
    mhRecord(context, QStringLiteral("_User"), customer, texts::customerNotFound());
    const QString status = requireOneOf(context.body, QStringLiteral("status"),
                                        {QStringLiteral("task"), QStringLiteral("waiting"),
                                         QStringLiteral("rejected"), QStringLiteral("accepted")});
    const QJsonArray lines = optionalList(context.body, QStringLiteral("kalemler"));
    if (lines.isEmpty())
        throw Refusal(400, texts::linesMissing());
    qint64 total = 0;
    // A line's total may be negative, so a discount line lowers the sum: 150000 and -20000 kuruş
    // give 130000. An element that is not an object is read as an empty one, so it has no
    // "v_toplam" to offer.
    for (const QJsonValue &line : lines)
        total += requireMoney(line.toObject(), QStringLiteral("v_toplam"),
                              {.minKurus = -kMaxMoneyKurus});
    return mhChange(context, QStringLiteral("POST teklif-kaydet"), [&] {
        // The lines are stored inside the quotation as they came, next to the sum worked out
        // above. Terms that are not a string are stored as an empty text.
        const Record quotation = context.store->create(
            context.accountNo, kTeklif,
            {{QStringLiteral("branchId"), branch},
             {QStringLiteral("cariId"), customer},
             {QStringLiteral("status"), status},
             {QStringLiteral("kalemler"), lines},
             {QStringLiteral("doviz"), context.body.value(QStringLiteral("doviz"))},
             {QStringLiteral("tarih"), context.body.value(QStringLiteral("tarih"))},
             {QStringLiteral("kayitAdi"), context.body.value(QStringLiteral("kayitAdi"))},
             {QStringLiteral("teklifKosullari"),
              context.body.value(QStringLiteral("teklifKosullari")).toString()},
             {QStringLiteral("toplamKurus"), double(total)}});
        // The record keeps the sum in kuruş, while the reply carries it in the form moneyToWire
        // gives.
        return ok({{QStringLiteral("objectId"), quotation.objectId},
                   {QStringLiteral("toplam"), moneyToWire(total)}});
    });
}

void registerMuhasebeTeklifRoutes(RouteSetup &setup)
{
    // These guards cover the module permission only. The branch is known once the body is read, so
    // save checks the right to it itself.
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    const Guard write = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    setup.routes.add("GET", kBase + QStringLiteral("hazirla"), prepare, read);
    setup.routes.add("POST", kBase + QStringLiteral("kaydet"), save, write);
}

// Nothing here calls registerMuhasebeTeklifRoutes directly; this object hands its address to the
// route registry.
const RouteFile registered{"muhasebe_teklif", &registerMuhasebeTeklifRoutes};

} // namespace
} // namespace standin::muhasebe
