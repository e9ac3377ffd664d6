// Invoices over the stand-in ("muhasebe/fatura", "muhasebe/efatura/giden", "muhasebe/teklif"):
// the seeded draft's detail, line corrections within what the order line has free, the last
// line kept, missing order lines added only when they are this invoice's, billing parties and
// the taxpayer registry, sending with the party check and the exemption reason, the status moved
// on by the test control, the PDF behind the session, quotations, and refusals that write
// nothing.

#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {
const QString kDemo = StandinFixture::kDemoAccountNo;
} // namespace

class TestMuhasebeFaturaRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    // A refused request gives an empty object here, not a failure. Tests that care about the
    // status therefore call the route themselves.
    QJsonObject detail(const QString &id)
    {
        const HttpResult reply = m_admin.sendNow("GET", "muhasebe/fatura/detay/" + id);
        return reply.json.value("result").toObject();
    }
    // Asks the server again on each call, so a check after a change sees what was stored and not
    // what the reply to the change claimed.
    QJsonObject invoice(const QString &id) { return detail(id).value("fatura").toObject(); }
    // Gives an empty object when the invoice has no such line, and its numbers then read as 0. A
    // check that expects 0 needs another one beside it to show that the line was found.
    QJsonObject line(const QString &invoiceId, const QString &lineId)
    {
        for (const QJsonValue &value : detail(invoiceId).value("items").toArray())
            if (value.toObject().value("objectId") == lineId)
                return value.toObject();
        return {};
    }
    // Counts in the store itself, past the routes, so a refused request that still wrote something
    // shows up.
    qint64 count(const QString &className) { return m_standin->store().count(kDemo, className); }
    QString error(const HttpResult &reply) { return reply.json.value("error").toString(); }

private slots:
    // Each test gets a freshly seeded server, so the fixed totals and ids below hold whatever
    // order the tests run in.
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    // Pins the seeded figures that later tests build on. If the seed changes, the sums in the line
    // and sending tests have to be worked out again.
    void seededDraftDetail()
    {
        const QJsonObject result = detail("faturaTaslakEF1");
        QCOMPARE(result.value("fatura").toObject().value("status").toString(),
                 QStringLiteral("draft"));
        QCOMPARE(result.value("fatura").toObject().value("faturaToplami").toDouble(), 1365.0);
        QCOMPARE(result.value("items").toArray().size(), 2);
        // What the order line still has free for this invoice line. The line stands at 1200, so it
        // can grow to 1500. The tax of 200 is the part contained in 1200 at 20 percent: 1200 x 20
        // / 120.
        QCOMPARE(line("faturaTaslakEF1", "kalemEF1a").value("kalanTutar").toDouble(), 300.0);
        QCOMPARE(line("faturaTaslakEF1", "kalemEF1a").value("taxAmount").toDouble(), 200.0);
        // These two are the order lines that addedLinesMustBeMissingOnes puts on the invoice,
        // after which this list is empty.
        QCOMPARE(result.value("eksikKalemler").toArray().size(), 2);
        QCOMPARE(result.value("faturaBilgileri").toArray().size(), 2);
        QCOMPARE(result.value("customer").toObject().value("objectId").toString(),
                 QStringLiteral("musteri001"));
        // Beside the invoice this is a yes or no, while the field of the same name inside the
        // invoice is a number such as 20 or 60. The two must not be mixed up.
        QVERIFY(result.value("eFaturaStatus").toBool());
        // The total reaches the client once, as "faturaToplami"; this second field must stay out
        // of the reply.
        QVERIFY(!result.value("fatura").toObject().contains("faturaToplamiKurus"));
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/fatura/detay/yok").status, 404);
    }

    void lineGrowsAtMostByWhatIsFree()
    {
        // One kuruş above the limit: 1200 on the line plus 300 free allows 1500.00 and no more.
        // The invoice total is read again afterwards to show that the refusal changed nothing.
        HttpResult reply = m_admin.sendNow("PATCH", "muhasebe/fatura/kalem-guncelle/kalemEF1a",
                                           {{"tutar", 1500.01}, {"miktar", 1}});
        QCOMPARE(reply.status, 400);
        QCOMPARE(invoice("faturaTaslakEF1").value("faturaToplami").toDouble(), 1365.0);
        // A line cannot be brought down to nothing by a correction; taking it off is the job of
        // the delete route.
        reply = m_admin.sendNow("PATCH", "muhasebe/fatura/kalem-guncelle/kalemEF1a",
                                {{"tutar", 0}, {"miktar", 1}});
        QCOMPARE(reply.status, 400);
        // Exactly the limit, which is allowed. The amount includes tax, so the server has to work
        // backwards: 1500 x 20 / 120 gives 250 tax, the remaining 1250 over a quantity of 2 gives
        // a unit price of 625.
        reply = m_admin.sendNow("PATCH", "muhasebe/fatura/kalem-guncelle/kalemEF1a",
                                {{"tutar", 1500}, {"miktar", 2}});
        QCOMPARE(reply.status, 200);
        const QJsonObject changed = line("faturaTaslakEF1", "kalemEF1a");
        QCOMPARE(changed.value("total").toDouble(), 1500.0);
        QCOMPARE(changed.value("taxAmount").toDouble(), 250.0);
        QCOMPARE(changed.value("unitPrice").toDouble(), 625.0);
        QCOMPARE(changed.value("quantity").toDouble(), 2.0);
        // Nothing is left free after the growth of 300. The total checked above shows that the
        // line was found, so this 0 is a real one.
        QCOMPARE(changed.value("kalanTutar").toDouble(), 0.0);
        // The invoice follows its line: 1365 + 300 = 1665.
        QCOMPARE(invoice("faturaTaslakEF1").value("faturaToplami").toDouble(), 1665.0);
    }

    // Each way of changing an invoice is tried on one that is no longer a draft. The answer is 409
    // and not 400, because the state of the invoice forbids the change and not the content of the
    // request.
    void onlyDraftsChange()
    {
        const qint64 lines = count("FaturaKalem");
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/kalem-guncelle/kalemGon1",
                              {{"tutar", 10}, {"miktar", 1}})
                     .status,
                 409);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/kalem-sil/kalemGon1").status, 409);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/fatura-sil/faturaGonderildiEF").status,
                 409);
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-sec/faturaGonderildiEF",
                              {{"faturaBilgisiId", "fbAyseEv"}})
                     .status,
                 409);
        // Covers both deletes above: neither the single line nor the lines of the whole invoice
        // may be gone.
        QCOMPARE(count("FaturaKalem"), lines);
    }

    // An invoice never runs out of lines through line deletes. The order of the steps matters:
    // "kalemFis2" can be refused as the last line only after "kalemFis1" has gone, and the way to
    // remove it is to delete the whole draft.
    void theLastLineStays()
    {
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/kalem-sil/kalemKagit1").status, 409);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/kalem-sil/kalemFis1").status, 200);
        // The total is worked out again from the line that remains.
        QCOMPARE(invoice("faturaTaslakFis").value("faturaToplami").toDouble(), 240.0);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/kalem-sil/kalemFis2").status, 409);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/fatura-sil/faturaTaslakFis").status,
                 200);
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/fatura/detay/faturaTaslakFis").status, 404);
        // A fixed number and not a difference, so it depends on the seed: a line added there for
        // any invoice changes it.
        QCOMPARE(count("FaturaKalem"), qint64(10));
    }

    void addedLinesMustBeMissingOnes()
    {
        const qint64 lines = count("FaturaKalem");
        // The invoice stays the same for all attempts, so the rows differ only in the order lines
        // they ask for and the amounts.
        const auto add = [&](const QJsonArray &entries) {
            return m_admin.sendNow("POST", "muhasebe/fatura/kalem-ekle/faturaTaslakEF1",
                                   {{"kalemler", entries}});
        };
        // Neither this order line nor the next is among the two that the invoice lacks, so the
        // small amount of 10 does not help them.
        QCOMPARE(add({QJsonObject{{"orderItemId", "sipMuhKalem1"}, {"tutar", 10}}}).status, 400);
        QCOMPARE(add({QJsonObject{{"orderItemId", "sipMuhKalem4"}, {"tutar", 10}}}).status, 400);
        // The first entry is fine by itself, since 800 is accepted for it further down. The second
        // asks for too much, and the unchanged count below shows that the whole request is then
        // dropped and not just the bad entry.
        QCOMPARE(add({QJsonObject{{"orderItemId", "sipMuhKalem3"}, {"tutar", 100}},
                      QJsonObject{{"orderItemId", "sipMuhKalem6"}, {"tutar", 88.01}}})
                     .status,
                 400);
        // An empty list is an error, not a request that succeeds by doing nothing.
        QCOMPARE(add({}).status, 400);
        QCOMPARE(count("FaturaKalem"), lines);
        // Both missing lines in one request: 1365 + 800 + 44 = 2209, and the list of missing lines
        // is empty afterwards.
        QCOMPARE(add({QJsonObject{{"orderItemId", "sipMuhKalem3"}, {"tutar", 800}},
                      QJsonObject{{"orderItemId", "sipMuhKalem6"}, {"tutar", 44}}})
                     .status,
                 200);
        QCOMPARE(count("FaturaKalem"), lines + 2);
        const QJsonObject result = detail("faturaTaslakEF1");
        QCOMPARE(result.value("fatura").toObject().value("faturaToplami").toDouble(), 2209.0);
        QCOMPARE(result.value("eksikKalemler").toArray().size(), 0);
    }

    void parties()
    {
        // The body is mended step by step through the test. It starts as a person without a
        // surname, which is the reason for the first refusal.
        QJsonObject bilgi{{"tip", "gercek"},
                          {"name", "Can"},
                          {"identificationNumber", "10000000146"},
                          {"receiverStreet", "Kuşdili Cd."},
                          {"receiverDistrict", "Kadıköy"},
                          {"receiverCity", "İstanbul"},
                          {"receiverCountry", "Türkiye"}};
        const qint64 before = count("FaturaBilgisi");
        QCOMPARE(m_admin
                     .sendNow("POST", "muhasebe/fatura/fatura-bilgisi-ekle/musteri001",
                              {{"bilgi", bilgi}})
                     .status,
                 400);
        // The surname is now there and the address is cut short after the @, so the second refusal
        // can only be about the e-mail.
        bilgi.insert("receiverPersonSurName", "Demir");
        bilgi.insert("receiverEmail", "can@");
        QCOMPARE(m_admin
                     .sendNow("POST", "muhasebe/fatura/fatura-bilgisi-ekle/musteri001",
                              {{"bilgi", bilgi}})
                     .status,
                 400);
        // Neither refused attempt may leave a party behind.
        QCOMPARE(count("FaturaBilgisi"), before);
        bilgi.insert("receiverEmail", "can.demir@ornek.com");
        const HttpResult added = m_admin.sendNow(
            "POST", "muhasebe/fatura/fatura-bilgisi-ekle/musteri001", {{"bilgi", bilgi}});
        QCOMPARE(added.status, 200);
        const QString id = added.json.value("result").toObject().value("objectId").toString();
        // The name comes back as it was sent, with the surname kept in its own field and not
        // joined to it.
        QCOMPARE(added.json.value("result").toObject().value("name").toString(),
                 QStringLiteral("Can"));
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-sec/faturaTaslakEF1",
                              {{"faturaBilgisiId", id}})
                     .status,
                 200);
        QCOMPARE(invoice("faturaTaslakEF1").value("faturaBilgisiId").toString(), id);
        // Another customer's party, and a party a draft has chosen, are refused.
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-sec/faturaTaslakEF1",
                              {{"faturaBilgisiId", "fbDemoAS"}})
                     .status,
                 400);
        // The draft chose this party above, so deleting it would leave the invoice pointing at
        // nothing.
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/fatura-bilgi-sil/" + id).status, 409);
        QCOMPARE(m_admin.sendNow("DELETE", "muhasebe/fatura/fatura-bilgi-sil/fbAyse").status, 200);
        bilgi.insert("name", "Can Ali");
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-guncelle/" + id,
                              {{"bilgi", bilgi}})
                     .status,
                 200);
        // A correction keeps the id of the party, so the draft's choice still holds after the name
        // has changed.
        QCOMPARE(invoice("faturaTaslakEF1").value("faturaBilgisiId").toString(), id);
    }

    // The number of results is what differs between the cases. A well-formed number that nobody
    // has is an empty list and not an error, while one with letters in it is refused with 400.
    void taxpayerRegistry()
    {
        HttpResult reply =
            m_admin.sendNow("GET", "muhasebe/fatura/mukellef-sorgula?vkn=1234567890");
        QCOMPARE(reply.json.value("results").toArray().size(), 1);
        QCOMPARE(reply.json.value("results").toArray().first().toObject().value("Title").toString(),
                 QStringLiteral("Demo Spor Hizmetleri A.Ş."));
        // One number can have several entries in the registry, so a caller must not simply take
        // the first.
        reply = m_admin.sendNow("GET", "muhasebe/fatura/mukellef-sorgula?vkn=9876543210");
        QCOMPARE(reply.json.value("results").toArray().size(), 2);
        reply = m_admin.sendNow("GET", "muhasebe/fatura/mukellef-sorgula?vkn=11111111111");
        QCOMPARE(reply.json.value("results").toArray().size(), 0);
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/fatura/mukellef-sorgula?vkn=12ab").status, 400);
    }

    void salePreparation()
    {
        const HttpResult reply = m_admin.sendNow(
            "GET", "muhasebe/fatura/satis-hazirla?branch=subeMerkez&cariId=musteri001");
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("vergiler").toArray().size(), 3);
        QCOMPARE(result.value("faturaBilgileri").toArray().size(), 2);
        QVERIFY(!result.value("units").toArray().isEmpty());
        for (const QJsonValue &depo : result.value("depolar").toArray())
            QCOMPARE(depo.toObject().value("branchId").toString(), QStringLiteral("subeMerkez"));
        // The currencies used to come without names or rates, leaving the editor's list blank.
        QMap<QString, QJsonObject> currencies;
        // The map is keyed by id and sorts its keys, so the comparison below does not depend on
        // the order in which the server lists the currencies.
        for (const QJsonValue &currency : result.value("currencyItems").toArray())
            currencies.insert(currency["objectId"].toString(), currency.toObject());
        // Compared before the single values are read, because operator[] of a QMap adds an empty
        // object for a key it does not have and would hide a missing currency.
        QCOMPARE(currencies.keys(), (QStringList{"dovizEUR", "dovizTRY", "dovizUSD"}));
        QCOMPARE(currencies["dovizTRY"]["currencyName"].toString(), QStringLiteral("Türk Lirası"));
        QCOMPARE(currencies["dovizTRY"]["mainCurrency"].toBool(), true);
        QCOMPARE(currencies["dovizUSD"]["currencyIcon"].toString(), QStringLiteral("$"));
        // The two rates are separate values, and swapping them would go unnoticed if the seed gave
        // both the same number.
        QCOMPARE(currencies["dovizUSD"]["exchangeRate"].toDouble(), 34.12);
        QCOMPARE(currencies["dovizUSD"]["satisExchangeRate"].toDouble(), 34.56);
        QCOMPARE(currencies["dovizUSD"]["mainCurrency"].toBool(), false);
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/fatura/satis-hazirla").status, 400);
    }

    // One draft goes through the whole path: refused while its party is incomplete, sent, refused
    // a second time, moved on and printed. Each step relies on the state that the one before it
    // left, so they cannot be reordered.
    void sendingAnEInvoice()
    {
        // The party without an e-mail or a building number fails the check.
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-sec/faturaTaslakEF1",
                              {{"faturaBilgisiId", "fbAyseEv"}})
                     .status,
                 200);
        // The reason is sent as null, which is accepted for this draft because its lines carry
        // tax. The test after this one shows the opposite case.
        const QJsonObject body{{"invoiceProfileType", "1"},
                               {"invoiceType", "1"},
                               {"vatExemptionReasonCode", QJsonValue::Null}};
        HttpResult reply =
            m_admin.sendNow("POST", "muhasebe/efatura/giden/e-fatura-gonder/faturaTaslakEF1", body);
        QCOMPARE(reply.status, 400);
        // Two things are missing from the party, and the answer names the e-mail.
        QCOMPARE(error(reply), QStringLiteral("E-posta zorunludur."));
        QCOMPARE(invoice("faturaTaslakEF1").value("status").toString(), QStringLiteral("draft"));
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/fatura/fatura-bilgisi-sec/faturaTaslakEF1",
                              {{"faturaBilgisiId", "fbAyse"}})
                     .status,
                 200);
        // Wrong endpoint for the type, then a bad profile.
        QCOMPARE(m_admin
                     .sendNow("POST",
                              "muhasebe/efatura/giden/e-arsiv-fatura-gonder/faturaTaslakEF1", body)
                     .status,
                 400);
        // A copy, so that the good body is still there for the send that has to succeed.
        QJsonObject bad = body;
        bad.insert("invoiceProfileType", "2");
        QCOMPARE(
            m_admin.sendNow("POST", "muhasebe/efatura/giden/e-fatura-gonder/faturaTaslakEF1", bad)
                .status,
            400);

        reply =
            m_admin.sendNow("POST", "muhasebe/efatura/giden/e-fatura-gonder/faturaTaslakEF1", body);
        QCOMPARE(reply.status, 200);
        QJsonObject sent = invoice("faturaTaslakEF1");
        QCOMPARE(sent.value("status").toString(), QStringLiteral("sent"));
        // The first state after sending. The control calls below take it on to 50 and then 60.
        QCOMPARE(sent.value("eFaturaStatus").toInt(), 20);
        QVERIFY(!sent.value("eInvoiceNumber").toString().isEmpty());
        // A second send finds no draft.
        QCOMPARE(
            m_admin.sendNow("POST", "muhasebe/efatura/giden/e-fatura-gonder/faturaTaslakEF1", body)
                .status,
            409);

        StandinClient control;
        for (int status : {50, 60}) {
            const HttpResult moved = control.postNow(
                m_standin->controlUrl("muhasebe-efatura-durum"),
                {{"accountNo", kDemo}, {"faturaId", "faturaTaslakEF1"}, {"eFaturaStatus", status}});
            QCOMPARE(moved.status, 200);
        }
        QCOMPARE(invoice("faturaTaslakEF1").value("eFaturaStatus").toInt(), 60);
        // This invoice was not sent, so it has no state that could move on, and the control
        // answers 409 too.
        QCOMPARE(control
                     .postNow(m_standin->controlUrl("muhasebe-efatura-durum"),
                              {{"accountNo", kDemo},
                               {"faturaId", "faturaTaslakKagit"},
                               {"eFaturaStatus", 60}})
                     .status,
                 409);

        // The path holds the invoice and the id it received on sending, and both have to match:
        // the checks at the end use a wrong second part and get 404.
        const QString pdfPath =
            "muhasebe/efatura/giden/pdf/faturaTaslakEF1/" + sent.value("eInvoiceId").toString();
        reply = m_admin.sendNow("GET", pdfPath);
        QCOMPARE(reply.status, 200);
        QVERIFY(reply.body.startsWith("%PDF-"));
        // The words are searched for in the raw bytes, so the text inside the PDF has to stay
        // uncompressed and in plain ASCII letters. The total is written the Turkish way, with a
        // point for the thousands and a comma before the kuruş.
        QVERIFY(reply.body.contains("Aylik uyelik"));
        QVERIFY(reply.body.contains("Genel Toplam: 1.365,00 TRY"));
        StandinClient anonymous;
        // The address is a valid one that has just worked for the administrator, so the 401 comes
        // from the missing session alone.
        QCOMPARE(anonymous.sendNow("GET", m_standin->tenantUrl(pdfPath), {}).status, 401);
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/efatura/giden/pdf/faturaTaslakEF1/baska").status,
                 404);
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/efatura/giden/pdf/faturaTaslakKagit/x").status,
                 404);
    }

    void zeroVatNeedsAnExemptionReason()
    {
        const HttpResult prepared =
            m_admin.sendNow("GET", "muhasebe/efatura/giden/giden-fatura-hazirla/faturaTaslakEA1");
        // The list that a user would pick the reason from. The accepted code "301" stands against
        // "999", which is refused below.
        QCOMPARE(prepared.json.value("result").toObject().value("istisnalar").toArray().size(), 3);
        QJsonObject body{{"invoiceProfileType", "1"},
                         {"invoiceType", "3"},
                         {"vatExemptionReasonCode", QJsonValue::Null},
                         {"sendEmail", false}};
        const QString path = "muhasebe/efatura/giden/e-arsiv-fatura-gonder/faturaTaslakEA1";
        // The same body is sent three times with a different reason: none, an unknown one and a
        // known one. Between the second and the third the invoice must still be a draft, or the
        // last send would get 409.
        QCOMPARE(m_admin.sendNow("POST", path, body).status, 400);
        body.insert("vatExemptionReasonCode", "999");
        QCOMPARE(m_admin.sendNow("POST", path, body).status, 400);
        QCOMPARE(invoice("faturaTaslakEA1").value("status").toString(), QStringLiteral("draft"));
        body.insert("vatExemptionReasonCode", "301");
        QCOMPARE(m_admin.sendNow("POST", path, body).status, 200);
        const QJsonObject sent = invoice("faturaTaslakEA1");
        QCOMPARE(sent.value("eFaturaStatus").toInt(), 20);
        // The reason is kept on the invoice and not just checked on the way.
        QCOMPARE(sent.value("vatExemptionReasonCode").toString(), QStringLiteral("301"));
    }

    void guards_data()
    {
        const RouteRequest detail{"detail", "GET", "muhasebe/fatura/detay/faturaTaslakEF1"};
        // This caller has a single key, which opens the detail but not the deletion of a line.
        // Reading and changing are therefore separate rights.
        const RouteCaller reader = RouteCaller::holdingKey("the home key", "muhasebe-home");
        // A caller who is signed in but lacks the right gets 403, and one without a session gets
        // 401. The PDF has its own row because it sits under another path and must not be left
        // open when the detail is closed.
        addRouteRightsRows({
            {RouteCaller::holding("no key", {}), detail, 403},
            {RouteCaller::holding("no key", {}),
             {"sent PDF", "GET",
              "muhasebe/efatura/giden/pdf/faturaGonderildiEF/6f1f0b52-4a0e-4c55-9a3a-0c7d2f6b1e01"},
             403},
            {reader, detail, 200},
            {reader, {"line delete", "DELETE", "muhasebe/fatura/kalem-sil/kalemFis1"}, 403},
            {RouteCaller::nobody(), detail, 401},
        });
    }
    // Runs once for each row above; the fixture reads the row itself, so nothing is fetched here.
    void guards() { m_standin->checkRouteRight(); }

    void quotations()
    {
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/teklif/hazirla").status, 200);
        const qint64 seeded = count("Teklif");
        // The amounts are chosen so that the sum must be right to the last kuruş: 118.00 + 0.01 =
        // 118.01.
        const QJsonArray lines{QJsonObject{{"key", "a"}, {"v_toplam", 118.0}},
                               QJsonObject{{"key", "b"}, {"v_toplam", 0.01}}};
        QJsonObject body{{"branch", "subeMerkez"},
                         {"cariId", "musteri001"},
                         {"status", "task"},
                         {"kalemler", lines}};
        HttpResult reply = m_admin.sendNow("POST", "muhasebe/teklif/kaydet", body);
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("result").toObject().value("toplam").toDouble(), 118.01);
        // A third decimal is less than a kuruş. The amount is refused and not rounded, and the
        // count below shows one new quotation from the two saves.
        body.insert("kalemler", QJsonArray{QJsonObject{{"v_toplam", 1.005}}});
        QCOMPARE(m_admin.sendNow("POST", "muhasebe/teklif/kaydet", body).status, 400);
        QCOMPARE(count("Teklif"), seeded + 1);
    }
};

QTEST_GUILESS_MAIN(TestMuhasebeFaturaRoutes)
#include "tst_muhasebe_fatura_routes.moc"
