// Module path "muhasebe/efatura/gelen": one incoming e-invoice ("GelenEFatura"), its commercial
// answer and its PDF. An answer is taken only while the invoice awaits one (status 70, else
// 409); the integrator is simulated: "Kabul" gives 60 (accepted) and "Red" 80 (rejected) at
// once. The PDF needs the session like every other route; the token never goes in the address.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/texts.h"

namespace standin::muhasebe {
namespace {

// Serves one incoming invoice as JSON or as a PDF and lets a user accept or reject it. The two GET
// handlers only read the stored record, while answer() checks the waiting status and then writes
// the new one inside mhChange. All three load the invoice through mhRecord with the same refusal
// text for an unknown id. The constant at the end hands the routes to the registry, and each route
// carries its own permission.
const QString kBase = QStringLiteral("muhasebe/efatura/gelen/");
constexpr int kAwaitingAnswer = 70;
constexpr int kAccepted = 60;
constexpr int kRejected = 80;

Reply detail(const RequestContext &context)
{
    const Record invoice = mhRecord(context, kGelenFatura, context.param(QStringLiteral("id")),
                                    texts::incomingInvoiceNotFound());
    QJsonObject json = invoice.toJson();
    json.insert(QStringLiteral("__className"), kGelenFatura);
    return ok({{QStringLiteral("fatura"), json}});
}

Reply answer(const RequestContext &context)
{
    const QString id =
        requireId(context.body, QStringLiteral("id"), QStringLiteral("Fatura seçilmelidir."));
    const QString cevap = requireOneOf(context.body, QStringLiteral("cevap"),
                                       {QStringLiteral("Kabul"), QStringLiteral("Red")},
                                       QStringLiteral("Cevap Kabul veya Red olmalıdır."));
    const Record invoice = mhRecord(context, kGelenFatura, id, texts::incomingInvoiceNotFound());
    // An invoice that was already answered holds 60 or 80, so a further answer stops here before
    // the write. A record without a status reads as 0 and is refused as well.
    if (invoice.fields.value(QStringLiteral("status")).toInt() != kAwaitingAnswer)
        throw Refusal(409, QStringLiteral("Bu fatura cevap beklemiyor."));
    const int status = cevap == QLatin1String("Kabul") ? kAccepted : kRejected;
    return mhChange(context, QStringLiteral("POST efatura/gelen/ticari-fatura-cevap"), [&] {
        context.store->update(
            context.accountNo, kGelenFatura, id,
            {{QStringLiteral("status"), status}, {QStringLiteral("cevap"), cevap}});
        return ok({{QStringLiteral("objectId"), id}, {QStringLiteral("status"), status}});
    });
}

Reply pdf(const RequestContext &context)
{
    const Record invoice = mhRecord(context, kGelenFatura, context.param(QStringLiteral("id")),
                                    texts::incomingInvoiceNotFound());
    // Both parts of the address must name the same invoice: the first finds the record and the
    // second must equal its stored "id" field. A mismatch is answered as a missing PDF.
    if (invoice.fields.value(QStringLiteral("id")).toString() !=
        context.param(QStringLiteral("eid")))
        throw Refusal(404, texts::invoicePdfNotFound());
    const QString currency =
        invoice.fields.value(QStringLiteral("currency")).toString(QStringLiteral("TRY"));
    // The stored amount is in whole currency units, and mhMoneyText is given kuruş: 1234.56
    // becomes 123456. Rounding is needed because the floating-point product can land just below
    // the whole number, where a plain cast would lose a kuruş.
    const qint64 total =
        qRound64(invoice.fields.value(QStringLiteral("totalAmount")).toDouble() * 100.0);
    Reply reply;
    reply.rawBody = mhWritePdf(
        {invoice.fields.value(QStringLiteral("invoiceNumber")).toString(),
         invoice.fields.value(QStringLiteral("executionDate")).toString().left(10), QString(),
         invoice.fields.value(QStringLiteral("targetTitle")).toString(),
         QStringLiteral("VKN: ") + invoice.fields.value(QStringLiteral("targetVknTckn")).toString(),
         QString(), QStringLiteral("Genel Toplam: ") + mhMoneyText(total) + u' ' + currency});
    reply.rawContentType = QByteArrayLiteral("application/pdf");
    return reply;
}

void registerMuhasebeEfaturaGelenRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    // Answering changes the invoice, so it needs the right to save sales, while viewing needs only
    // the module's home right.
    const Guard write = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    routes.add("GET", kBase + QStringLiteral("gelen-fatura-detay/:id"), detail, read);
    routes.add("POST", kBase + QStringLiteral("ticari-fatura-cevap"), answer, write);
    routes.add("GET", kBase + QStringLiteral("pdf/:id/:eid"), pdf, read);
}

const RouteFile registered{"muhasebe_efatura_gelen", &registerMuhasebeEfaturaGelenRoutes};

} // namespace
} // namespace standin::muhasebe
