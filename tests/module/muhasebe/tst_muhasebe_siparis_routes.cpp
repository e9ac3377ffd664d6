// Accounting orders over the stand-in ("muhasebe/siparis", "muhasebe"): a sale books its order,
// lines, ledger debit, collections and instalments once; a purchase carries no instalments or
// credit; lines that do not add up, missing parties and bad money are refused and write nothing;
// the edit preparation reads back every stored key and the invoiced amounts; an update keeps
// the branch, the invoiced part of each line and every key it leaves out; the home figures.

#include "module/muhasebe/model/fis_fatura_item.h"
#include "standin/ledger.h"
#include "standin/routes/finans_tahsilat_shared.h"
#include "standin/standin_server.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QTest>

using namespace testsupport;
using namespace standin;

namespace {
// The account that the store reads and the generator requests below name. Counts and debts are
// taken within it.
const QString kDemo = StandinFixture::kDemoAccountNo;

// A line as the editor sends it, its figures computed by the editor's own line model.
QJsonObject lineJson(const char *quantity, const char *price, const char *vat,
                     muhasebe::FaturaType type = muhasebe::FaturaType::satis,
                     const QString &storedId = {})
{
    // The type decides whether the line is built as a sale (satis) or a purchase (alis). Purchase
    // bodies have to pass alis, since the default is satis.
    muhasebe::FisFaturaItemModel line(type, QStringLiteral("k"));
    // Quantity and price must be texts that Fixed4 can parse, because the result is dereferenced
    // straight away. Passing them as text also keeps a binary double out of the figures.
    line.adet = *muhasebe::Fixed4::parse(QString::fromLatin1(quantity));
    line.fiyat = *muhasebe::Fixed4::parse(QString::fromLatin1(price));
    line.vergi = muhasebe::SDropDownModel{QString::fromLatin1(vat), QString::fromLatin1(vat)};
    line.model = muhasebe::StockSearchResultModel{QStringLiteral("Deneme kalemi"), {}};
    // Has to run after quantity, price and VAT are set and before toJson, so that the figures sent
    // belong to these inputs: "2", "500", "20" gives 1000 before tax and 1200 with it.
    line.calculateItem();
    QJsonObject json = line.toJson().toObject();
    // An update names a stored line by this id. A line without one carries no "id" key at all
    // rather than an empty text.
    if (!storedId.isEmpty())
        json.insert("id", storedId);
    return json;
}
} // namespace

// Each test drives the HTTP routes through a client and then checks the effect twice over: in what
// the routes read back, and in the store's own records and ledger. Money in the ledger checks is
// in kuruş, while the JSON bodies carry lira, so 1200 in a body is 120000 in a debt comparison.
class TestMuhasebeSiparisRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Signed in by init() for each test. The helpers read through this client, so they work
    // whatever rights the client under test holds.
    StandinClient m_admin;

    // Read straight from the store, not through a route, so a duplicate record shows even if a
    // listing would hide it. The demo account is seeded, so compare with a count taken earlier,
    // not with a fixed number.
    qint64 count(const QString &className) { return m_standin->store().count(kDemo, className); }
    qint64 debt(const QString &member)
    {
        // In kuruş, and higher when the member owes more: a sale raises it by its total and a
        // collection lowers it. Tests compare differences, since the seeded members may already
        // have postings.
        return ledger::memberDebtKurus(m_standin->store(), kDemo, member);
    }
    static QJsonObject sale()
    {
        // The baseline that the refusal rows break one key at a time, so its figures matter: 2 ×
        // 500 plus 20% VAT is 1200, less 200 collected leaves 1000 open, less the 500 instalment
        // leaves 500. Changing a price or payment here moves the limits that the rows for
        // instalments and credit rely on.
        return {{"branch", "subeMerkez"},
                {"cariId", "musteri003"},
                {"departman", "muhasebe"},
                {"documentType", "order"},
                {"doviz", "dovizTRY"},
                {"kur", "1.0000"},
                {"kurAlisSatis", "alis"},
                {"stopajOrani", "0.0"},
                {"stokDurumu", "aktif"},
                {"tarih", "2026-12-10 10:00:00.000"},
                {"faturaNo", ""},
                {"kayitAdi", ""},
                {"payments", QJsonArray{QJsonObject{
                                 {"source", "cash"}, {"price", 200}, {"kasaId", "kasaMerkez1"}}}},
                {"installments", QJsonArray{QJsonObject{{"vadeTutar", 500},
                                                        {"vadeTarih", "2027-01-10T00:00:00.000"}}}},
                {"usedCredit", 0},
                {"kalemler", QJsonArray{lineJson("2", "500", "20")}}};
    }
    static QJsonObject purchase()
    {
        // Derived from the sale so that shared keys stay in one place. Instalments and credit have
        // to be removed, because the purchase route answers 400 to them, as the refusal rows show.
        QJsonObject body = sale();
        body.remove("installments");
        body.remove("departman");
        body.remove("usedCredit");
        // The line comes to 120 with VAT but only 100 is paid, which leaves 20 open and lets a
        // test tell the payment's posting from the document's total.
        body.insert("payments",
                    QJsonArray{QJsonObject{
                        {"source", "eft"}, {"price", 100}, {"bankAccountId", "hesapDemo01"}}});
        body.insert("kalemler", QJsonArray{lineJson("1", "100", "20", muhasebe::FaturaType::alis)});
        return body;
    }
    QJsonObject editPreparation(const QString &id)
    {
        // Returns the whole result, with the order under "order" and its lines under "orderItems".
        // The status isn't checked here: a reply without a result gives an empty object, and the
        // caller's comparisons then fail on missing values.
        const HttpResult reply =
            m_admin.sendNow("GET", "muhasebe/siparis/siparis-guncelle-hazirla/" + id);
        return reply.json.value("result").toObject();
    }
    // The stored order sent back unchanged but for `changes`, as the edit form sends it.
    QJsonObject unchangedUpdate(const QString &id, const QJsonArray &lines)
    {
        // Read afresh on each call, so the body reflects any update made just before it.
        const QJsonObject order = editPreparation(id).value("order").toObject();
        // The read and write sides name the same things differently: branchId goes back as branch,
        // type as departman, currency as doviz. The rate, its side, the stock state, the
        // withholding rate and the record name are left out on purpose, as
        // updateKeepsWhatItLeavesOut depends on their absence.
        return {{"branch", order.value("branchId")},
                {"cariId", order.value("customer").toObject().value("objectId")},
                {"departman", order.value("type")},
                {"documentType", order.value("documentType")},
                {"doviz", order.value("currency")},
                {"tarih", order.value("tarih")},
                {"faturaNo", order.value("faturaNo")},
                {"kalemler", lines}};
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    void saleBooksOrderOnceWithLedgerPaymentsAndInstalments()
    {
        // Taken before the first save, so that the comparisons after the repeat cover both
        // requests together: a second booking would make the difference 2.
        const qint64 orders = count("MuhasebeSiparis");
        const qint64 instalments = count("Taksit");
        const qint64 before = debt("musteri003");
        // "siparis-1" is the idempotency key. The repeat below has to send the same key with the
        // same body, otherwise it would count as a new order.
        HttpResult reply =
            m_admin.sendNow("POST", "muhasebe/siparis/satis-kaydet", sale(), "siparis-1");
        QCOMPARE(reply.status, 200);
        const QString id = reply.json.value("result").toObject().value("objectId").toString();
        QVERIFY(!id.isEmpty());
        // 2 × 500 is 1000, plus 20% VAT of 200.
        QCOMPARE(reply.json.value("result").toObject().value("toplam").toDouble(), 1200.0);
        // The same request again answers the same and books nothing twice.
        reply = m_admin.sendNow("POST", "muhasebe/siparis/satis-kaydet", sale(), "siparis-1");
        QCOMPARE(reply.status, 200);
        QCOMPARE(reply.json.value("result").toObject().value("objectId").toString(), id);
        QCOMPARE(count("MuhasebeSiparis"), orders + 1);
        QCOMPARE(count("Taksit"), instalments + 1);
        // The order's instalment owes its 500,00: it was stored as a display text once, which
        // the finance figures read as nothing.
        ListQuery byOrder;
        // Filtering on the new order's id keeps the seeded instalments out of the result, so the
        // size check sees only what this sale wrote.
        byOrder.equals.insert(QStringLiteral("orderId"), id);
        const QList<Record> scheduled =
            m_standin->store().list(kDemo, tahsilat::kInstalmentClass, byOrder);
        QCOMPARE(scheduled.size(), 1);
        // Goes through the same figures helper as the finance side instead of comparing the raw
        // field, so an amount stored in a form that helper can't read would come out wrong here.
        QCOMPARE(tahsilat::instalmentFigures(scheduled.constFirst()).totalKurus, 50000);
        QCOMPARE(tahsilat::instalmentFigures(scheduled.constFirst()).paidKurus, 0);
        // The debit is the full 1200,00 and the cash collection takes off 200,00, which nets to
        // 100000 kuruş. The instalment only schedules part of the debt, so its 500,00 doesn't
        // appear in the sum.
        QCOMPARE(debt("musteri003"), before + 120000 - 20000);
        const QJsonObject order = editPreparation(id).value("order").toObject();
        QCOMPARE(order.value("direction").toString(), QStringLiteral("out"));
        QCOMPARE(order.value("type").toString(), QStringLiteral("muhasebe"));
        QCOMPARE(editPreparation(id).value("orderItems").toArray().size(), 1);
    }

    // The 120,00 total of the purchase must not reach the member's account. Only the 100,00
    // payment does, so the expected change is 10000 kuruş and not 12000.
    void purchaseBooksPaymentsOnly()
    {
        const qint64 before = debt("musteri003");
        HttpResult reply = m_admin.sendNow("POST", "muhasebe/siparis/alis-kaydet", purchase());
        QCOMPARE(reply.status, 200);
        const QString id = reply.json.value("result").toObject().value("objectId").toString();
        QCOMPARE(editPreparation(id).value("order").toObject().value("direction").toString(),
                 QStringLiteral("in"));
        // A payment out raises what the club owes the supplier; nothing is debited to them.
        QCOMPARE(debt("musteri003"), before + 10000);
    }

    void refusalsWriteNothing_data()
    {
        const RouteCaller admin = RouteCaller::admin(QString()); // rows named by their requests
        // Each row holds the caller, the request and the expected status. In these rows a missing
        // or malformed value gives 400, an unknown customer 404, and readable amounts that
        // contradict each other or exceed a limit 422.
        QList<RouteRight> rows;
        // The body is rebuilt from the baseline before every row. Carrying it over would leave the
        // previous row's defect in place, and the refusal could then come from the wrong key.
        QJsonObject body = sale();
        QJsonObject line = lineJson("2", "500", "20");
        // Only this one figure is altered after the line model has computed the rest. Quantity,
        // price and VAT still give 1000 and 1200, so 1100 agrees with neither.
        line.insert("v_toplam", 1100);
        body.insert("kalemler", QJsonArray{line});
        rows.append({admin,
                     {"line that does not add up", "POST", "muhasebe/siparis/satis-kaydet", body},
                     422});
        body = sale();
        body.insert("kalemler", QJsonArray());
        rows.append({admin, {"no line", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        body.remove("cariId");
        rows.append({admin, {"no customer", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        body.insert("cariId", "yokBoyle");
        rows.append(
            {admin, {"unknown customer", "POST", "muhasebe/siparis/satis-kaydet", body}, 404});
        body = sale();
        body.insert("departman", "yok");
        rows.append(
            {admin, {"unknown department", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        body.remove("doviz");
        rows.append({admin, {"no currency", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        // The currency has to change along with the rate: the baseline is in dovizTRY, and this
        // row is about a foreign currency that can't be converted at 0.
        body.insert("doviz", "dovizUSD");
        body.insert("kur", "0.0000");
        rows.append({admin,
                     {"foreign currency at rate 0", "POST", "muhasebe/siparis/satis-kaydet", body},
                     400});
        body = sale();
        body.insert("payments", QJsonArray{QJsonObject{
                                    {"source", "cash"}, {"price", 0}, {"kasaId", "kasaMerkez1"}}});
        rows.append({admin, {"payment of 0", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        body.insert("payments", QJsonArray{QJsonObject{
                                    {"source", "cash"}, {"price", -5}, {"kasaId", "kasaMerkez1"}}});
        rows.append(
            {admin, {"negative payment", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        body.insert("payments",
                    QJsonArray{QJsonObject{
                        {"source", "cash"}, {"price", "on"}, {"kasaId", "kasaMerkez1"}}});
        rows.append(
            {admin, {"unreadable payment", "POST", "muhasebe/siparis/satis-kaydet", body}, 400});
        body = sale();
        // The 100 would fit into the open amount, which leaves the absent vadeTarih as the only
        // reason to refuse.
        body.insert("installments", QJsonArray{QJsonObject{{"vadeTutar", 100}}});
        rows.append({admin,
                     {"instalment without due date", "POST", "muhasebe/siparis/satis-kaydet", body},
                     400});
        body = sale();
        // One lira over the limit: 1200 less the 200 collected leaves 1000 open, and the
        // instalment asks for 1001. This list replaces the baseline's 500 and doesn't add to it.
        body.insert(
            "installments",
            QJsonArray{QJsonObject{{"vadeTutar", 1001}, {"vadeTarih", "2027-01-10T00:00:00.000"}}});
        rows.append({admin,
                     {"beyond the open amount", "POST", "muhasebe/siparis/satis-kaydet", body},
                     422});
        body = sale();
        // Within the open 500 but beyond the customer's wallet balance of 174,50.
        body.insert("usedCredit", 300);
        rows.append({admin,
                     {"credit beyond the wallet", "POST", "muhasebe/siparis/satis-kaydet", body},
                     422});
        // The purchase has 20 open (120 less 100 paid), so an instalment of 10 would fit. The
        // refusal is therefore about having an instalment on a purchase at all, not about its
        // amount.
        body = purchase();
        body.insert(
            "installments",
            QJsonArray{QJsonObject{{"vadeTutar", 10}, {"vadeTarih", "2027-01-10T00:00:00.000"}}});
        rows.append({admin,
                     {"instalment on a purchase", "POST", "muhasebe/siparis/alis-kaydet", body},
                     400});
        body = purchase();
        // Also within the open 20, so the kind of document and not the size of the credit decides.
        body.insert("usedCredit", 10);
        rows.append(
            {admin, {"credit on a purchase", "POST", "muhasebe/siparis/alis-kaydet", body}, 400});
        // Registers the collected rows as test data. The slot of the same name without "_data"
        // then runs once for each of them.
        addRouteRightsRows(rows);
    }
    void refusalsWriteNothing() { m_standin->checkRouteRight(); }

    void editPreparationReadsEveryStoredKey()
    {
        // This seeded order is useful because its stored values differ from those sale() sends:
        // 32.5000 against 1.0000, satis against alis, pasif against aktif, 20.0 against 0.0. A
        // reply that filled in such common values instead of reading the record would fail.
        const QJsonObject result = editPreparation("sipMuh02");
        const QJsonObject order = result.value("order").toObject();
        QCOMPARE(order.value("kur").toString(), QStringLiteral("32.5000"));
        QCOMPARE(order.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        QCOMPARE(order.value("stokDurumu").toString(), QStringLiteral("pasif"));
        QCOMPARE(order.value("stopajOrani").toString(), QStringLiteral("20.0"));
        QCOMPARE(order.value("kayitAdi").toString(), QStringLiteral("Kurumsal ihracat"));
        QCOMPARE(order.value("currency").toString(), QStringLiteral("dovizUSD"));
        QCOMPARE(order.value("customer").toObject().value("objectId").toString(),
                 QStringLiteral("musteri007"));
        QVERIFY(!result.value("currencyItems").toArray().isEmpty());
        // sipMuh01's first line is invoiced for 1.200 of 1.500; its third not at all.
        const QJsonArray items = editPreparation("sipMuh01").value("orderItems").toArray();
        QCOMPARE(items.size(), 4);
        // Lines are picked by objectId, so the test doesn't depend on the order in which the route
        // returns them.
        for (const QJsonValue &value : items) {
            const QJsonObject item = value.toObject();
            if (item.value("objectId") == "sipMuhKalem1") {
                // A partly invoiced line already counts as invoiced: 1200 of 1500 sets the flag to
                // true, and only the line with nothing invoiced has it false.
                QCOMPARE(item.value("faturalanmisToplamTutar").toDouble(), 1200.0);
                QVERIFY(item.value("faturalandimi").toBool());
            } else if (item.value("objectId") == "sipMuhKalem3") {
                QCOMPARE(item.value("faturalanmisToplamTutar").toDouble(), 0.0);
                QVERIFY(!item.value("faturalandimi").toBool());
            }
        }
        QCOMPARE(m_admin.sendNow("GET", "muhasebe/siparis/siparis-guncelle-hazirla/yok").status,
                 404);
    }

    void updateKeepsWhatItLeavesOut()
    {
        // 250 at VAT 0 and 100 + 20 VAT: the stored lines, sent back by their ids.
        const QJsonArray lines{
            lineJson("1", "250", "0", muhasebe::FaturaType::satis, "sipMuhKalem4"),
            lineJson("2", "50", "20", muhasebe::FaturaType::satis, "sipMuhKalem5")};
        // The body carries none of the five keys compared below, so each must come from the stored
        // order. A handler that wrote defaults for absent keys would change them here.
        HttpResult reply = m_admin.sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh02",
                                           unchangedUpdate("sipMuh02", lines));
        QCOMPARE(reply.status, 200);
        const QJsonObject order = editPreparation("sipMuh02").value("order").toObject();
        QCOMPARE(order.value("kur").toString(), QStringLiteral("32.5000"));
        QCOMPARE(order.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        QCOMPARE(order.value("stokDurumu").toString(), QStringLiteral("pasif"));
        QCOMPARE(order.value("stopajOrani").toString(), QStringLiteral("20.0"));
        QCOMPARE(order.value("kayitAdi").toString(), QStringLiteral("Kurumsal ihracat"));
        // A sent key replaces the stored one.
        QJsonObject body = unchangedUpdate("sipMuh02", lines);
        // The counterpart of the check above: the stored value is pasif, so reading aktif
        // afterwards shows that a key which is present does overwrite.
        body.insert("stokDurumu", "aktif");
        QCOMPARE(
            m_admin.sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh02", body).status,
            200);
        QCOMPARE(
            editPreparation("sipMuh02").value("order").toObject().value("stokDurumu").toString(),
            QStringLiteral("aktif"));
    }

    void updateKeepsBranchAndInvoicedAmounts()
    {
        // With VAT the lines come to 1500, 165, 800 and 88. Positions matter below, where index 0
        // is the partly invoiced line and index 2 the one with nothing invoiced.
        const QJsonArray kept{
            lineJson("1", "1250", "20", muhasebe::FaturaType::satis, "sipMuhKalem1"),
            lineJson("3", "50", "10", muhasebe::FaturaType::satis, "sipMuhKalem2"),
            lineJson("1", "800", "0", muhasebe::FaturaType::satis, "sipMuhKalem3"),
            lineJson("2", "40", "10", muhasebe::FaturaType::satis, "sipMuhKalem6")};
        QJsonObject body = unchangedUpdate("sipMuh01", kept);
        // The lines are left acceptable, so the conflict can only come from moving the order to
        // another branch.
        body.insert("branch", "subeAtashr");
        QCOMPARE(
            m_admin.sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh01", body).status,
            409);
        // 1.188 is below the 1.200 invoiced of the first line.
        QJsonArray lowered = kept;
        // 990 plus 20% VAT is 1188. The comparison with the invoiced amount is made on the figure
        // with tax.
        lowered[0] = lineJson("1", "990", "20", muhasebe::FaturaType::satis, "sipMuhKalem1");
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh01",
                              unchangedUpdate("sipMuh01", lowered))
                     .status,
                 409);
        QJsonArray dropped = kept;
        // Leaving a line out of the list means deleting it, which is refused here because 1200 of
        // this line is already invoiced.
        dropped.removeAt(0);
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh01",
                              unchangedUpdate("sipMuh01", dropped))
                     .status,
                 409);
        // Exactly the invoiced 1.200 passes, and an uninvoiced line may go.
        QJsonArray raised = kept;
        // 1000 plus 20% VAT is exactly 1200, so the limit is inclusive: a line may shrink down to
        // its invoiced amount but not below it.
        raised[0] = lineJson("1", "1000", "20", muhasebe::FaturaType::satis, "sipMuhKalem1");
        raised.removeAt(2);
        // Read after the refused updates and before the accepted one. The debt then rises by the
        // whole new total, not by a difference between totals, so no earlier debit of this order
        // is part of this starting value.
        const qint64 before = debt("musteri001");
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh01",
                              unchangedUpdate("sipMuh01", raised))
                     .status,
                 200);
        QCOMPARE(editPreparation("sipMuh01").value("orderItems").toArray().size(), 3);
        // The sale's debit follows the new total (1.200 + 165 + 88); a second update replaces it.
        QCOMPARE(debt("musteri001"), before + 145300);
        QCOMPARE(m_admin
                     .sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh01",
                              unchangedUpdate("sipMuh01", raised))
                     .status,
                 200);
        // If the second update added its debit beside the first, the rise would be 290600. An
        // unchanged 145300 shows that the earlier posting no longer counts.
        QCOMPARE(debt("musteri001"), before + 145300);
    }

    void homeFigures()
    {
        const HttpResult reply = m_admin.sendNow("GET", "muhasebe/home-page");
        QCOMPARE(reply.status, 200);
        const QJsonObject result = reply.json.value("result").toObject();
        QCOMPARE(result.value("taslakFatura").toDouble(), 4.0);
        QCOMPARE(result.value("onaydakiTeklif").toDouble(), 1.0);
        QCOMPARE(result.value("aktifSiparisSayisi").toDouble(), 4.0);
        // sipMuh01 and the retail order; sipMuh02 is invoiced in full, purchases never count.
        QCOMPARE(result.value("faturalandirilmamisSiparisler").toDouble(), 2.0);
    }

    // Generated orders for load tests: listed and opened like saved sales, each debited to the
    // member once, in one write; an out-of-range request writes nothing.
    void generatedOrders()
    {
        // Compares totalCount and not the number of returned items, so the page limit doesn't cap
        // the figure.
        const auto listed = [this] {
            return m_admin.sendNow("GET", "muhasebe/siparis/liste?limit=1000")
                .json.value("result")
                .toObject()
                .value("totalCount")
                .toInt();
        };
        const int before = listed();
        const qint64 owed = debt("musteri003");
        // A separate client for the control address; the routes under test are still read through
        // the admin.
        StandinClient control;
        const QUrl url = m_standin->controlUrl(QStringLiteral("muhasebe-generate-orders"));
        for (const QJsonObject &refused :
             {QJsonObject{{"accountNo", kDemo}, {"count", 0}},
              QJsonObject{{"accountNo", kDemo}, {"count", 2}, {"lines", 2001}},
              QJsonObject{{"accountNo", kDemo}, {"count", 2}, {"customerId", "yok"}}})
            QVERIFY(control.postNow(url, refused).status >= 400);
        // Checked once after all three refusals, so a partial batch from any of them would show.
        QCOMPARE(listed(), before);
        // No customerId is given, yet the debt check below is on musteri003: that is the member
        // the generator uses by default.
        QCOMPARE(control.postNow(url, {{"accountNo", kDemo}, {"count", 6}, {"lines", 4}}).status,
                 200);
        QCOMPARE(listed(), before + 6);
        // 4 lines of 1, 2, 3 and 1 pieces at 120 ₺ with tax: 840 ₺ an order.
        QCOMPARE(debt("musteri003"), owed + 6 * 84000);
        // The generated orders are found under the gym department, not under muhasebe as the
        // hand-made sale is.
        const QJsonArray items = m_admin.sendNow("GET", "muhasebe/siparis/liste?departman=gym")
                                     .json.value("result")
                                     .toObject()
                                     .value("items")
                                     .toArray();
        // The loop keeps the last match. Any of the six will do, since each was requested with the
        // same 4 lines.
        QString generated;
        for (const QJsonValue &item : items)
            if (item["orderKey"].toString().startsWith(u"URETILEN-"))
                generated = item["objectId"].toString();
        QVERIFY(!generated.isEmpty());
        const QJsonObject detail = m_admin.sendNow("GET", "muhasebe/siparis/detay/" + generated)
                                       .json.value("result")
                                       .toObject();
        QCOMPARE(detail.value("orderItems").toArray().size(), 4);
        // 7 pieces at 120 make 840, and the remainder equals the whole total, so a generated order
        // starts with nothing collected on it.
        QCOMPARE(detail.value("order").toObject().value("remainder").toDouble(), 840.0);
    }

    void staffWithoutTheKeyIsRefused_data()
    {
        // Staff with an empty set of authorities. The sale row sends the complete valid body, so
        // 403 can't be mistaken for a refusal of its content.
        const RouteCaller plain = RouteCaller::holding("plain staff", {});
        addRouteRightsRows({
            {plain, {"home page", "GET", "muhasebe/home-page"}, 403},
            {plain, {"sale", "POST", "muhasebe/siparis/satis-kaydet", sale()}, 403},
        });
    }
    void staffWithoutTheKeyIsRefused() { m_standin->checkRouteRight(); }

    // A purchase order is written and changed with the purchase key, a sales order with the
    // sales key: the purchase save and the update of a purchase once asked for the sales key.
    void eachDirectionTakesItsOwnKey()
    {
        // Creates a staff client holding a single authority, "muhasebe-" plus the code, so that
        // each 403 or 200 below depends on that one key.
        const auto clerk = [this](const char *code) {
            return m_standin->newStaffClient(
                {{"authorities",
                  QJsonObject{{QStringLiteral("muhasebe-") + QLatin1String(code), true}}}});
        };
        const std::unique_ptr<StandinClient> buyer = clerk("alisKaydet");
        const std::unique_ptr<StandinClient> seller = clerk("satisKaydet");
        const auto status = [](StandinClient &client, const QByteArray &verb, const QString &path,
                               const QJsonObject &body) {
            return client.sendNow(verb, path, body).status;
        };

        QCOMPARE(status(*seller, "POST", "muhasebe/siparis/alis-kaydet", purchase()), 403);
        const HttpResult bought =
            buyer->sendNow("POST", "muhasebe/siparis/alis-kaydet", purchase());
        QCOMPARE(bought.status, 200);
        const QString id = bought.json.value("result").toObject().value("objectId").toString();
        // Read through the admin, so the lookup doesn't depend on the buyer's rights. The id ties
        // the changed line to the stored one in the update.
        const QString itemId = editPreparation(id)
                                   .value("orderItems")
                                   .toArray()
                                   .at(0)
                                   .toObject()
                                   .value("objectId")
                                   .toString();
        // The seller and the buyer send this identical body in turn. Only the key they hold
        // differs, so the 403 and the 200 can't come from the content. The refused attempt goes
        // first, while the order is still as it was saved.
        const QJsonObject purchaseUpdate =
            unchangedUpdate(id, {lineJson("2", "100", "20", muhasebe::FaturaType::alis, itemId)});
        QCOMPARE(
            status(*seller, "PATCH", "muhasebe/siparis/siparis-guncelle/" + id, purchaseUpdate),
            403);
        QCOMPARE(status(*buyer, "PATCH", "muhasebe/siparis/siparis-guncelle/" + id, purchaseUpdate),
                 200);

        QCOMPARE(status(*buyer, "POST", "muhasebe/siparis/satis-kaydet", sale()), 403);
        QCOMPARE(status(*seller, "POST", "muhasebe/siparis/satis-kaydet", sale()), 200);
        const QJsonObject saleUpdate = unchangedUpdate(
            "sipMuh02", {lineJson("1", "250", "0", muhasebe::FaturaType::satis, "sipMuhKalem4"),
                         lineJson("2", "50", "20", muhasebe::FaturaType::satis, "sipMuhKalem5")});
        // The mirror case on a seeded sales order: the purchase key is refused and the sales key
        // accepted for the same body.
        QCOMPARE(status(*buyer, "PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh02", saleUpdate),
                 403);
        QCOMPARE(status(*seller, "PATCH", "muhasebe/siparis/siparis-guncelle/sipMuh02", saleUpdate),
                 200);
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. A test here that used GUI
// classes would need QTEST_MAIN instead.
QTEST_GUILESS_MAIN(TestMuhasebeSiparisRoutes)
#include "tst_muhasebe_siparis_routes.moc"
