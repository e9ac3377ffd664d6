// Module path "muhasebe/efatura/giden": handing an e-invoice or e-archive draft over for sending
// and the PDF of an invoice. The tax authority's integrator is out of reach, so sending is
// simulated: the draft leaves "draft" with "eFaturaStatus" 20 and an "eInvoiceNumber", and the
// test-control action "muhasebe-efatura-durum" moves it on (50, 60, 40, 80). Sending refuses an
// invoice that is no longer a draft (409), an e-invoice whose party fails the check, and an
// invoice with a 0 % VAT line without a known exemption reason. The PDF is written from the
// stored lines and answered as the document itself, behind the session like every route.

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/muhasebe_shared.h"
#include "standin/standin_server.h"
#include "standin/test_control.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QDate>
#include <QRegularExpression>
#include <QUuid>

namespace standin::muhasebe {
namespace {

// Takes a draft invoice through sending and serves its PDF afterwards. prepare() offers the
// exemption reasons, send() checks the draft and stamps it with a number and an "eInvoiceId", and
// pdf() answers only to that same id. One send() serves both e-invoices and e-archive invoices,
// told apart by a flag that the route lambdas set. advanceStatus() stands outside the session
// routes: it takes its account from the body and opens its own transaction. Checks come before
// writes throughout.
const QString kBase = QStringLiteral("muhasebe/efatura/giden/");

// The first failed rule of the e-invoice party check, as the server's Turkish text.
std::optional<QString> partyFailure(const RequestContext &context, const Record &invoice)
{
    const QString partyId = invoice.fields.value(QStringLiteral("faturaBilgisiId")).toString();
    // An id that is not plain never reaches the store; it counts as no party chosen, just like an
    // id that finds no record.
    const std::optional<Record> party =
        isPlainId(partyId) ? context.store->get(context.accountNo, kBilgi, partyId) : std::nullopt;
    if (!party)
        return QStringLiteral("Lütfen fatura bilgisi seçin.");
    // Whether the company rules apply comes from the customer's "isCompany", not from the party's
    // own "tip". Without a customer record the party is checked as a person, so it needs 11
    // characters of identity and a surname.
    bool company = false;
    const QString customerId = invoice.fields.value(QStringLiteral("customerId")).toString();
    if (isPlainId(customerId))
        if (const auto customer =
                context.store->get(context.accountNo, QStringLiteral("_User"), customerId))
            company = customer->fields.value(QStringLiteral("isCompany")).toBool(false);
    const QJsonObject b = party->fields.value(QStringLiteral("bilgiler")).toObject();
    const auto v = [&](const char *key) { return b.value(QString::fromLatin1(key)).toString(); };
    // The last part of the domain may have two to four characters, so an ending such as .com
    // passes and .museum does not. The \z anchor matches only at the very end, where $ would also
    // accept a trailing line break.
    static const QRegularExpression email(QStringLiteral("^[\\w.-]+@([\\w-]+\\.)+[\\w-]{2,4}\\z"));
    if (v("name").isEmpty())
        return company ? QStringLiteral("Şirket adı zorunludur.") : texts::nameRequired();
    if (v("receiverEmail").isEmpty())
        return QStringLiteral("E-posta zorunludur.");
    if (!email.match(v("receiverEmail")).hasMatch())
        return texts::emailInvalid();
    if (v("alias").isEmpty())
        return QStringLiteral("Alias zorunludur.");
    const QString identity = v("identificationNumber");
    // Only the length is compared here. The party form in muhasebe_fatura_routes.cpp takes 10 or
    // 11 digits for either kind, so this is where a company is held to exactly 10 and a person,
    // below, to exactly 11.
    if (company && identity.size() != 10)
        return QStringLiteral("VKN 10 haneli olmalıdır.");
    if (company && v("receiverTaxOffice").isEmpty())
        return QStringLiteral("Vergi dairesi zorunludur.");
    if (!company && identity.size() != 11)
        return QStringLiteral("TC kimlik numarası 11 haneli olmalıdır.");
    if (!company && v("receiverPersonSurName").isEmpty())
        return QStringLiteral("Soyad zorunludur.");
    for (const char *key : {"receiverStreet", "receiverBuildingNumber", "receiverDistrict",
                            "receiverCity", "receiverCountry"})
        if (v(key).isEmpty())
            return QStringLiteral("Fatura bilgisinin adresi eksik.");
    return std::nullopt;
}

Reply prepare(const RequestContext &context)
{
    // The returned record is not used; the call is made so that an unknown invoice is refused
    // before the exemption list is built.
    mhInvoice(context, context.param(QStringLiteral("id")));
    QJsonArray exemptions;
    for (const Record &entry : mhAll(context, kIstisna))
        exemptions.append(entry.toJson());
    return ok({{QStringLiteral("istisnalar"), exemptions}});
}

Reply send(const RequestContext &context, bool archive)
{
    const Record invoice = mhDraftInvoice(context, context.param(QStringLiteral("id")));
    const QString type = invoice.fields.value(QStringLiteral("documentType")).toString();
    // The address decides the kind of sending and the draft must agree with it, so an e-archive
    // draft posted to the e-invoice address ends with 400.
    if (type != (archive ? QLatin1String("eArchive") : QLatin1String("eInvoice")))
        throw Refusal(400, archive ? QStringLiteral("Fatura bir e-arşiv faturası değil.")
                                   : QStringLiteral("Fatura bir e-fatura değil."));
    const QString profile = requireOneOf(context.body, QStringLiteral("invoiceProfileType"),
                                         {QStringLiteral("0"), QStringLiteral("1")});
    const QString invoiceType = requireOneOf(context.body, QStringLiteral("invoiceType"),
                                             {QStringLiteral("1"), QStringLiteral("3")});
    // The value is not kept: the call only insists that the body carries a boolean.
    if (archive)
        requireBool(context.body, QStringLiteral("sendEmail"));
    // The party check covers e-invoices alone; an e-archive invoice goes out without it.
    if (!archive)
        if (const std::optional<QString> failure = partyFailure(context, invoice))
            throw Refusal(400, *failure);
    const QList<Record> lines = mhLines(context, invoice.objectId);
    if (lines.isEmpty())
        throw Refusal(400, QStringLiteral("Faturada kalem yok."));
    // One line at 0 % is enough to demand a reason. A line with no stored "taxRate" also reads as
    // 0.0 and therefore counts as a zero-rate line.
    bool zeroVat = false;
    for (const Record &line : lines)
        zeroVat = zeroVat || line.fields.value(QStringLiteral("taxRate")).toDouble() == 0.0;
    const QJsonValue reason = context.body.value(QStringLiteral("vatExemptionReasonCode"));
    QString reasonCode;
    if (zeroVat) {
        // The code is copied only when a zero-rate line exists. A reason sent with an invoice that
        // has no such line leaves reasonCode empty and is not stored.
        reasonCode = reason.toString();
        if (reasonCode.isEmpty() ||
            mhAll(context, kIstisna, {{QStringLiteral("code"), reasonCode}}).isEmpty())
            throw Refusal(
                400, QStringLiteral("KDV oranı 0 olan kalemler için istisna sebebi seçilmelidir."));
    }
    const QString route = archive ? QStringLiteral("POST e-arsiv-fatura-gonder")
                                  : QStringLiteral("POST e-fatura-gonder");
    return mhChange(context, route, [&] {
        const qint64 sequence = mhAll(context, kFatura).size() + 1000;
        // The number is a three-letter prefix, the four-digit year and the sequence padded to nine
        // digits, 16 characters together. With 12 stored invoices the sequence is 1012 and is
        // written as 000001012.
        const QString number = (archive ? QStringLiteral("EAR") : QStringLiteral("STV")) +
                               QString::number(QDate::currentDate().year()) +
                               QStringLiteral("%1").arg(sequence, 9, 10, QLatin1Char('0'));
        // Leaving kDraft here is what closes the invoice to the draft-only handlers. "eInvoiceId"
        // is stored without braces and later forms the last part of the PDF address.
        QJsonObject changes{
            {QStringLiteral("status"), QStringLiteral("sent")},
            {QStringLiteral("eFaturaStatus"), 20},
            {QStringLiteral("eInvoiceNumber"), number},
            {QStringLiteral("eInvoiceId"), QUuid::createUuid().toString(QUuid::WithoutBraces)},
            {QStringLiteral("invoiceProfileType"), profile},
            {QStringLiteral("invoiceType"), invoiceType}};
        if (!reasonCode.isEmpty())
            changes.insert(QStringLiteral("vatExemptionReasonCode"), reasonCode);
        context.store->update(context.accountNo, kFatura, invoice.objectId, changes);
        return ok({{QStringLiteral("objectId"), invoice.objectId},
                   {QStringLiteral("eInvoiceNumber"), number}});
    });
}

// ---- the PDF ------------------------------------------------------------------------------------

Reply pdf(const RequestContext &context)
{
    const Record invoice = mhInvoice(context, context.param(QStringLiteral("id")));
    const QString eInvoiceId = invoice.fields.value(QStringLiteral("eInvoiceId")).toString();
    // An invoice that was not sent has no "eInvoiceId", so the empty case is refused first;
    // otherwise the id in the address must match the stored one exactly.
    if (eInvoiceId.isEmpty() || eInvoiceId != context.param(QStringLiteral("eInvoiceId")))
        throw Refusal(404, texts::invoicePdfNotFound());
    const QString currency =
        invoice.fields.value(QStringLiteral("currencyCode")).toString(QStringLiteral("TRY"));
    // "faturaNo" is the fallback when no "eInvoiceNumber" text is stored. The date is cut to its
    // first ten characters, which drops the time of an ISO-8601 value.
    QStringList rows{invoice.fields.value(QStringLiteral("eInvoiceNumber"))
                         .toString(invoice.fields.value(QStringLiteral("faturaNo")).toString()),
                     invoice.fields.value(QStringLiteral("invoiceDate")).toString().left(10),
                     QString()};
    // The grand total is added up from the lines in whole kuruş, so it agrees with the rows
    // printed above it without any floating-point drift.
    qint64 total = 0;
    for (const Record &line : mhLines(context, invoice.objectId)) {
        total += mhKurus(line, "totalKurus");
        rows << line.fields.value(QStringLiteral("itemName")).toString() +
                    QStringLiteral("  KDV %") +
                    QString::number(line.fields.value(QStringLiteral("taxRate")).toDouble()) +
                    QStringLiteral("  ") + mhMoneyText(mhKurus(line, "totalKurus")) + u' ' +
                    currency;
    }
    rows << QString() << QStringLiteral("Genel Toplam: ") + mhMoneyText(total) + u' ' + currency;
    Reply reply;
    reply.rawBody = mhWritePdf(rows);
    reply.rawContentType = QByteArrayLiteral("application/pdf");
    return reply;
}

// Test control: {"accountNo", "faturaId", "eFaturaStatus"} moves a sent invoice's status on.
Reply advanceStatus(StandinServer &server, const QJsonObject &body)
{
    RecordStore &store = server.store();
    const QString accountNo = requireClub(store, body);
    const QString id = requireId(body, QStringLiteral("faturaId"));
    const qint64 status = requireInt(body, QStringLiteral("eFaturaStatus"), {.min = 0, .max = 100});
    // The transaction opens before the invoice is read, so the check for a draft and the update
    // see the same state. A refusal leaves before commit() and before any write.
    WriteTransaction transaction(store);
    const std::optional<Record> invoice = store.get(accountNo, kFatura, id);
    if (!invoice || invoice->fields.value(QStringLiteral("status")).toString() == kDraft)
        throw Refusal(409, QStringLiteral("Gönderilmiş fatura bulunamadı."));
    // Any status from 0 to 100 is stored as given; the order of the steps is left to the test that
    // calls this action.
    store.update(accountNo, kFatura, id, {{QStringLiteral("eFaturaStatus"), double(status)}});
    transaction.commit();
    return ok(
        {{QStringLiteral("objectId"), id}, {QStringLiteral("eFaturaStatus"), double(status)}});
}

void registerMuhasebeEfaturaGidenRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    const Guard read = Guard::permission(kModule, QStringLiteral("home"));
    const Guard write = Guard::permission(kModule, QStringLiteral("satisKaydet"));
    routes.add("GET", kBase + QStringLiteral("giden-fatura-hazirla/:id"), prepare, read);
    // The lambdas fix the flag of send(), since a route handler receives only the request context.
    // Here false means e-invoice, and true below means e-archive.
    routes.add(
        "POST", kBase + QStringLiteral("e-fatura-gonder/:id"),
        [](const RequestContext &c) { return send(c, false); }, write);
    routes.add(
        "POST", kBase + QStringLiteral("e-arsiv-fatura-gonder/:id"),
        [](const RequestContext &c) { return send(c, true); }, write);
    routes.add("GET", kBase + QStringLiteral("pdf/:id/:eInvoiceId"), pdf, read);
    setup.registerTestControlAction(QStringLiteral("muhasebe-efatura-durum"), "POST",
                                    advanceStatus);
}

const RouteFile registered{"muhasebe_efatura_giden", &registerMuhasebeEfaturaGidenRoutes};

} // namespace
} // namespace standin::muhasebe
