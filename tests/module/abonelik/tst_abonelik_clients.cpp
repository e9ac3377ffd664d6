// The membership clients against recording routes: what each operation puts on the wire (method,
// path, query text, body keys in order), the values that must go out exactly (null branch, fixed
// "[]", "DESC", null virtual-POS plan, prices from Money), the guard that turns an exception into
// a failed result, the groups client's success-or-throw and the pass-through of the others.

#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/abonelik_kampanyalari_api.h"
#include "module/abonelik/api/abonelik_kategoriler_api.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "support/client_wire_test.h"
#include "support/log_capture.h"

#include <QJsonArray>
#include <QTest>
#include <functional>
#include <stdexcept>

using core::Money;
using core::RestResult;
using namespace abonelik;
using testsupport::awaitOutcome;
using testsupport::keys;
using testsupport::LogCapture;
using testsupport::RecordedCall;
using testsupport::WireOperation;

namespace {

// Reads the Turkish display form, with points grouping thousands and a comma before the decimals,
// so lira("1.250,50") is 1250.50. Pass only text that Money::parse accepts: the parsed value is
// unwrapped with no fallback. The text typed into the price update follows a different rule, where
// the point is the decimal mark.
Money lira(const char *typed)
{
    return Money::parse(QString::fromUtf8(typed)).value.value();
}

// The 18 keys that a sale and an upgrade have in common, in the order they must appear on the
// wire. branch and packId stay out because the two bodies put them in different places: after two
// lead keys in a sale, which has 24 keys in all, and at the very front in an upgrade, which has
// 21. Moving a key here changes what both rows expect.
const QStringList kTermKeys =
    keys({"invoiceType", "invoiceDate", "invoiceNo", "currencyId", "price", "startDate",
          "expiryDate", "creditCount", "description", "payments", "installments", "freezeRight",
          "freezeDurationPerRight", "salesRepresentativeId", "offerId", "packGroupId",
          "discountPrice", "discountPercent"});

// Fills the ordinary terms and leaves out the sales representative, the offer, the pack group,
// both discounts and the installments. The body test relies on those gaps: it expects null for the
// ids and the percentage and "0,00" for the discount amount, so filling one here breaks it.
PackageSaleTerms sampleTerms()
{
    PackageSaleTerms terms;
    terms.branch = QStringLiteral("b1");
    terms.packId = QStringLiteral("p1");
    terms.invoiceType = QStringLiteral("bireysel");
    terms.invoiceDate = QStringLiteral("2026-03-01T00:00:00.000");
    terms.invoiceNo = QStringLiteral("F-1");
    terms.currencyId = QStringLiteral("try");
    terms.price = lira("1.250,50");
    terms.startDate = QStringLiteral("2026-03-01T00:00:00.000");
    terms.expiryDate = QStringLiteral("2026-04-01T00:00:00.000");
    terms.creditCount = QStringLiteral("12");
    terms.description = QStringLiteral("Bahar");
    // A single entry, because the body test counts exactly one element in the payments array that
    // goes out.
    terms.payments = QJsonArray{QJsonObject{{"tutar", "1250.50"}}};
    terms.freezeRight = 2;
    terms.freezeDurationPerRight = 15;
    return terms;
}

// The window {50, 100} must come out as limit=50&skip=100. The two numbers differ from each other
// and from the 20 and 0 seen where a query sets no window, so swapped or ignored values would show
// up in the query text.
DateRangeReport sampleRange()
{
    return DateRangeReport{QStringLiteral("b1"), QStringLiteral("2026-03-01"),
                           QStringLiteral("2026-03-31"), ReportWindow{50, 100}};
}

// Builds one row per operation: a name, a callable that starts the request, then the expected
// method, path, query text and body keys. The calls are wrapped in lambdas so that nothing is sent
// while the table is being built. They capture their inputs by value because the locals below are
// gone once the list has been returned.
QList<WireOperation> operationTable()
{
    const QString abone = QStringLiteral("stravon-panel/abone/");
    const QString sistem = QStringLiteral("stravon-panel/abonelik/sistem/");
    // The query text shared by the three range reports that take no package list: renewals, new
    // registrations and latest package movements. The comparison is on text, so the order of the
    // parameters counts as much as their values.
    const QString range = QStringLiteral("limit=50&skip=100&branch=b1&startDate=2026-03-01&"
                                         "expiryDate=2026-03-31");
    // The same range with paketIdList between branch and startDate, used by six reports. %5B%5D is
    // "[]" percent-encoded. sampleRange() carries no list, so the clients have to supply this
    // value themselves.
    const QString rangeWithList = QStringLiteral("limit=50&skip=100&branch=b1&paketIdList=%5B%5D&"
                                                 "startDate=2026-03-01&expiryDate=2026-03-31");
    // A small body that serves the package and the group operations alike. Those clients are
    // expected to send its keys as they were inserted, adding and dropping none. An ordered object
    // is needed for that, since a plain QJsonObject sorts its keys.
    core::OrderedJsonObject packageBody;
    packageBody.insert(QStringLiteral("name"), QStringLiteral("Gold"));
    packageBody.insert(QStringLiteral("price"), 100);
    const PackageFreeze freeze{false, true, QStringLiteral("2026-03-01"),
                               QStringLiteral("2026-03-10"), QStringLiteral("Seyahat")};
    const PackageTransfer transfer{QStringLiteral("up1"), QStringLiteral("u2"),
                                   QStringLiteral("2026-03-01"), QStringLiteral("2026-04-01"), 8};
    // The lead ids, the virtual-POS plan and the monthly flag are left untouched. The sale row
    // still lists their keys, which pins that an unset value is sent rather than left out.
    PackageSale sale;
    sale.terms = sampleTerms();
    const PackageUpgrade upgrade{QStringLiteral("up1"), sampleTerms()};
    // No branch is chosen here, and the row expects the bare word "branch" with no equals sign.
    // That is how a null parameter looks in every query text of this table.
    ActiveMembersQuery active;
    active.window = ReportWindow{20, 40};
    active.sorguTipi = QStringLiteral("tumu");
    active.gender = QStringLiteral("kadin");
    // Everything except the window is set, so this row shows filled values where the passive
    // members row shows nulls. The list ["p1"] is passed as ready JSON text and appears as
    // %5B%22p1%22%5D, while the untouched window gives limit=20&skip=0.
    RunningLowQuery low;
    low.branch = QStringLiteral("b1");
    low.gun = QStringLiteral("7");
    low.seans = QStringLiteral("2");
    low.paketIdList = QStringLiteral("[\"p1\"]");
    low.sorguTipi = QStringLiteral("gun");
    // With only sorguTipi set, the missing branch and dayLimit go out as bare keys, but the
    // missing package list becomes "[]" and not a bare key.
    PassiveMembersQuery passive;
    passive.sorguTipi = QStringLiteral("tumu");
    // The dates are local times, so they go out with milliseconds and no zone, and their colons
    // are encoded: 23:59:59 becomes T23%3A59%3A59.000. The row also expects
    // sistemKayitlariGizle=ok and orderBy=DESC, which are not set here, and it has skip before
    // limit, unlike the other reports.
    PackageSalesQuery sales;
    sales.branch = QStringLiteral("b1");
    sales.startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
    sales.expiryDate = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59));
    sales.staffId = QStringLiteral("s1");
    // Only the name is given, yet both campaign rows expect all eight keys. The values sent for
    // the unset ones are checked in campaignDates().
    CampaignFields campaign;
    campaign.name = QStringLiteral("Bahar");
    // The type stays unset and the branch is set. The deleted packages row does the reverse, so
    // between them the two rows cover both parameters as null and as filled.
    CatalogueQuery catalogue;
    catalogue.branch = QStringLiteral("b1");
    catalogue.window = ReportWindow{10, 0};

    // The QString return type is spelled out on purpose. When Qt's string builder is enabled, +
    // yields a lazy expression that can refer to its operands, and an auto return type would hand
    // that expression out instead of a finished string.
    const auto op = [](const QString &base, const char *tail) -> QString {
        return base + QLatin1String(tail);
    };
    // Adding an operation means adding a row here. The last field holds body keys only, so a rule
    // about a body value needs its own test below.
    return {
        // The catalogue.
        {"sistemPaketHazirla",
         [] { return AbonelikApi().sistemPaketHazirla(); },
         "GET",
         op(sistem, "paket-hazirla"),
         "",
         {}},
        {"sistemPaketGuncelleHazirla",
         [] { return AbonelikApi().sistemPaketGuncelleHazirla("p1"); },
         "GET",
         op(sistem, "paket-guncelle-hazirla/p1"),
         "",
         {}},
        {"sistemPaketOlustur",
         [packageBody] { return AbonelikApi().sistemPaketOlustur(packageBody); }, "POST",
         op(sistem, "paket-olustur"), "", keys({"name", "price"})},
        {"sistemPaketGuncelle",
         [packageBody] { return AbonelikApi().sistemPaketGuncelle("p1", packageBody); }, "PATCH",
         op(sistem, "paket-guncelle/p1"), "", keys({"name", "price"})},
        {"getSystemAbonelikPaketleri",
         [catalogue] { return AbonelikApi().getSystemAbonelikPaketleri(catalogue); },
         "GET",
         op(sistem, "abonelik-paketleri-listesi"),
         "branch=b1&type&limit=10&skip=0",
         {}},
        {"getSystemSilinmisAbonelikPaketleri",
         [] {
             // A default ReportWindow must come out as limit=20&skip=0. In the two catalogue lists
             // the window follows branch and type, whereas in most reports below it leads.
             return AbonelikApi().getSystemSilinmisAbonelikPaketleri(
                 CatalogueQuery{std::nullopt, ReportWindow{}, QStringLiteral("seans")});
         },
         "GET",
         op(sistem, "silinmis-abonelik-paketleri-listesi"),
         "branch&type=seans&limit=20&skip=0",
         {}},
        {"paketiGeriGetir", [] { return AbonelikApi().paketiGeriGetir("p1"); }, "POST",
         op(sistem, "silinen-paketi-geri-getir"), "", keys({"id"})},
        {"sistemPaketSatisaDurumGuncelle",
         [] { return AbonelikApi().sistemPaketSatisaDurumGuncelle("p1", false); }, "PATCH",
         op(sistem, "satisa-ac-kapat/p1"), "", keys({"status"})},
        {"sistemPaketFiyatGuncelle",
         [] { return AbonelikApi().sistemPaketFiyatGuncelle("p1", lira("250,5"), "20"); }, "PATCH",
         op(sistem, "paket-fiyat-guncelle/p1"), "", keys({"price", "tax"})},
        // On offer and the sale: the offer list's branch is null whatever is chosen.
        {"getAbonelikPaketleri",
         [] { return AbonelikApi().getAbonelikPaketleri(); },
         "GET",
         op(abone, "abonelik-paketleri-listesi"),
         "branch",
         {}},
        {"yeniPaketSatisHazirla",
         [] {
             // The null target user still goes out, as a bare targetUserId at the end of the
             // query.
             return AbonelikApi().yeniPaketSatisHazirla("p1", QStringLiteral("b1"), std::nullopt);
         },
         "GET",
         op(abone, "yeni-abonelik-hazirla"),
         "packetId=p1&branch=b1&targetUserId",
         {}},
        {"profilPaketEkle", [sale] { return AbonelikApi().profilPaketEkle(sale, "u1"); }, "POST",
         op(abone, "abone-paket-ekle/u1"), "",
         keys({"aktifLeadId", "yeniLeadKategoriId", "branch", "packId"}) + kTermKeys +
             keys({"sanalPosData", "aylikAbonelik"})},
        {"profilPaketYukselt", [upgrade] { return AbonelikApi().profilPaketYukselt(upgrade); },
         "POST", op(abone, "paket-yukselt"), "",
         keys({"branch", "packId", "oldUserPackId"}) + kTermKeys},
        // A member's packages.
        {"getUserPackets",
         [] { return AbonelikApi().getUserPackets("u1"); },
         "GET",
         op(abone, "get-user-packets/u1"),
         "",
         {}},
        {"getUserPacketInfo",
         [] { return AbonelikApi().getUserPacketInfo("up1"); },
         "GET",
         op(abone, "get-user-packet-info/up1"),
         "",
         {}},
        {"getUserPacketFreezeInfo",
         [] { return AbonelikApi().getUserPacketFreezeInfo("up1"); },
         "GET",
         op(abone, "get-user-packet-freeze-info/up1"),
         "",
         {}},
        {"profilPaketHareketleri",
         [] { return AbonelikApi().profilPaketHareketleri("up1"); },
         "GET",
         op(abone, "paket-hareketleri/up1"),
         "",
         {}},
        {"paketIptal",
         [] { return AbonelikApi().paketIptal("up1"); },
         "DELETE",
         op(abone, "paket-iptal/up1"),
         "",
         {}},
        {"paketDondur", [freeze] { return AbonelikApi().paketDondur("up1", freeze); }, "POST",
         op(abone, "paket-dondur/up1"), "",
         keys({"unlimited", "startDate", "expiryDate", "message", "useCounter"})},
        {"paketDondurmaBoz",
         [] { return AbonelikApi().paketDondurmaBoz("up1"); },
         "POST",
         op(abone, "paket-dondurma-boz/up1"),
         "",
         {}},
        {"dondurmaHaklariGuncelle",
         [] { return AbonelikApi().dondurmaHaklariGuncelle("up1", "3", "10"); }, "PATCH",
         op(abone, "dondurma-hakki-guncelle/up1"), "",
         keys({"dondurmaSayisiDefa", "dondurmaSayisiGun"})},
        {"updateUserPackDate",
         [] { return AbonelikApi().updateUserPackDate("up1", "2026-03-01", "2026-04-01"); },
         "PATCH", op(abone, "update-user-packet-date/up1"), "", keys({"startDate", "expiryDate"})},
        {"setSeansHakki", [] { return AbonelikApi().setSeansHakki("up1", "9"); }, "PATCH",
         op(abone, "seans-hakki-guncelle/up1"), "", keys({"seansHakki"})},
        {"setAcilisFiyati", [] { return AbonelikApi().setAcilisFiyati("up1", lira("900")); },
         "PATCH", op(abone, "ilk-satis-fiyat-guncelle/up1"), "", keys({"fiyat"})},
        {"setDescription", [] { return AbonelikApi().setDescription("up1", "Not"); }, "PATCH",
         op(abone, "paket-aciklama-guncelle/up1"), "", keys({"description"})},
        {"updatePaketGrubu", [] { return AbonelikApi().updatePaketGrubu("up1", "g1"); }, "PATCH",
         op(abone, "paket-grubu-guncelle/up1"), "", keys({"grupId"})},
        {"paketAileyeEkle", [] { return AbonelikApi().paketAileyeEkle("up1", "u2"); }, "POST",
         op(abone, "aile-ekle"), "", keys({"sourceUserPackId", "targetUserId"})},
        {"paketDevirSorgula",
         [] { return AbonelikApi().paketDevirSorgula("up1", "u2"); },
         "GET",
         op(abone, "paket-devir-sorgula/up1/u2"),
         "",
         {}},
        {"paketAktariminiYap", [transfer] { return AbonelikApi().paketAktariminiYap(transfer); },
         "POST", op(abone, "paket-devret"), "",
         keys({"userPackId", "targetUserId", "startDate", "expiryDate", "creditCount"})},
        // Dashboard and reports.
        {"getHomePage",
         [] { return AbonelikApi().getHomePage(QStringLiteral("b1")); },
         "GET",
         op(abone, "home-page"),
         "branch=b1",
         {}},
        {"aktifAboneler",
         [active] { return AbonelikApi().aktifAboneler(active); },
         "GET",
         op(abone, "aktif-aboneler"),
         "limit=20&skip=40&branch&sorguTipi=tumu&paketIdList=%5B%5D&gender=kadin",
         {}},
        {"paketiAzalanlar",
         [low] { return AbonelikApi().paketiAzalanlar(low); },
         "GET",
         op(abone, "paketi-azalanlar"),
         "limit=20&skip=0&gun=7&seans=2&branch=b1&sorguTipi=gun&paketIdList=%5B%22p1%22%5D",
         {}},
        {"pasifeDusmusler",
         [passive] { return AbonelikApi().pasifeDusmusler(passive); },
         "GET",
         op(abone, "pasife-dusmus-aboneler"),
         "limit=20&skip=0&branch&sorguTipi=tumu&paketIdList=%5B%5D&dayLimit",
         {}},
        {"aktifDondurmalar",
         [] {
             // The window is passed as a separate argument after the branch, but it comes first in
             // the query: limit=5&skip=10&branch=b1.
             return AbonelikApi().aktifDondurmalar(QStringLiteral("b1"), ReportWindow{5, 10});
         },
         "GET",
         op(abone, "aktif-dondurmalar"),
         "limit=5&skip=10&branch=b1",
         {}},
        {"satislar",
         [sales] { return AbonelikApi().satislar(sales); },
         "GET",
         op(abone, "paket-satislari"),
         "sistemKayitlariGizle=ok&startDate=2026-03-01T00%3A00%3A00.000&"
         "expiryDate=2026-03-31T23%3A59%3A59.000&staffId=s1&orderBy=DESC&skip=0&limit=20&branch=b1",
         {}},
        {"paketDondurmaBozmalari",
         [] { return AbonelikApi().paketDondurmaBozmalari(sampleRange()); },
         "GET",
         op(abone, "paket-dondurma-bozmalari"),
         rangeWithList,
         {}},
        {"paketDondurmalari",
         [] { return AbonelikApi().paketDondurmalari(sampleRange()); },
         "GET",
         op(abone, "paket-dondurmalari"),
         rangeWithList,
         {}},
        {"sureGuncellemeleri",
         [] { return AbonelikApi().sureGuncellemeleri(sampleRange()); },
         "GET",
         op(abone, "sure-guncellemeleri"),
         rangeWithList,
         {}},
        {"paketIptalleri",
         [] { return AbonelikApi().paketIptalleri(sampleRange()); },
         "GET",
         op(abone, "paket-iptalleri"),
         rangeWithList,
         {}},
        {"paketTanimlamalari",
         [] { return AbonelikApi().paketTanimlamalari(sampleRange()); },
         "GET",
         op(abone, "paket-tanimlamalari"),
         rangeWithList,
         {}},
        {"seansHakkiGuncellemeleri",
         [] { return AbonelikApi().seansHakkiGuncellemeleri(sampleRange()); },
         "GET",
         op(abone, "seans-hakki-guncellemeleri"),
         rangeWithList,
         {}},
        {"paketYenilemeleri",
         [] { return AbonelikApi().paketYenilemeleri(sampleRange()); },
         "GET",
         op(abone, "paket-yenilemeleri"),
         range,
         {}},
        {"yeniKayitlar",
         [] { return AbonelikApi().yeniKayitlar(sampleRange()); },
         "GET",
         op(abone, "yeni-kayitlar"),
         range,
         {}},
        {"sonPaketHareketleri",
         [] { return AbonelikApi().sonPaketHareketleri(sampleRange()); },
         "GET",
         op(abone, "son-paket-hareketleri"),
         range,
         {}},
        // Groups, campaigns, categories.
        {"getPacketGroupList",
         [] { return PacketGroupApi().getPacketGroupList(); },
         "GET",
         "stravon-panel/abonelik-packet-group/list",
         "",
         {}},
        {"createPacketGroup",
         [packageBody] { return PacketGroupApi().createPacketGroup(packageBody); }, "POST",
         "stravon-panel/abonelik-packet-group/ekle", "", keys({"name", "price"})},
        {"updatePacketGroup",
         [packageBody] { return PacketGroupApi().updatePacketGroup("g1", packageBody); }, "PATCH",
         "stravon-panel/abonelik-packet-group/guncelle/g1", "", keys({"name", "price"})},
        {"deletePacketGroup",
         [] { return PacketGroupApi().deletePacketGroup("g1"); },
         "DELETE",
         "stravon-panel/abonelik-packet-group/sil/g1",
         "",
         {}},
        {"getKampanyalar",
         [] { return AbonelikKampanyalariApi().getKampanyalar(); },
         "GET",
         "stravon-panel/abonelik-kampanya/list",
         "",
         {}},
        {"createKampanya",
         [campaign] { return AbonelikKampanyalariApi().createKampanya(campaign); }, "POST",
         "stravon-panel/abonelik-kampanya/ekle", "",
         keys({"name", "description", "allTime", "indirimOran", "indirimTutar", "indirimTutarTuru",
               "startDate", "expiryDate"})},
        {"updateKampanya",
         [campaign] { return AbonelikKampanyalariApi().updateKampanya("c1", campaign); }, "PATCH",
         "stravon-panel/abonelik-kampanya/guncelle/c1", "",
         keys({"name", "description", "allTime", "indirimOran", "indirimTutar", "indirimTutarTuru",
               "startDate", "expiryDate"})},
        {"deleteKampanya",
         [] { return AbonelikKampanyalariApi().deleteKampanya("c1"); },
         "DELETE",
         "stravon-panel/abonelik-kampanya/sil/c1",
         "",
         {}},
        {"getKategoriler",
         [] { return AbonelikKategorilerApi().getKategoriler(); },
         "GET",
         "stravon-panel/abonelik-kategori/liste",
         "",
         {}},
        {"createKategori", [] { return AbonelikKategorilerApi().createKategori("Fitness"); },
         "POST", "stravon-panel/abonelik-kategori/ekle", "", keys({"name"})},
        {"updateKategori", [] { return AbonelikKategorilerApi().updateKategori("k1", "Pilates"); },
         "PATCH", "stravon-panel/abonelik-kategori/guncelle/k1", "", keys({"name"})},
        {"deleteKategori",
         [] { return AbonelikKategorilerApi().deleteKategori("k1"); },
         "DELETE",
         "stravon-panel/abonelik-kategori/sil/k1",
         "",
         {}},
    };
}

// A request that fails by exception, as opposed to one the server refuses. It is the input for the
// guard test.
QCoro::Task<RestResult> throwingRequest()
{
    // The text has non-ASCII letters on purpose. what() hands back plain bytes, so the guard has
    // to decode them as UTF-8 for the message and the log line to match.
    throw std::runtime_error("bağlantı kurulamadı");
    // Never reached, but it must stay: co_return is what makes this function a coroutine. The
    // exception is then kept in the task and comes out when the task is awaited, inside the guard.
    // Without this line the throw would happen while the argument for guardedCall() is still being
    // evaluated, before the guard runs.
    co_return RestResult::ok();
}

} // namespace

// The base class supplies the recording routes, sent() for a call whose recorded request is
// wanted, and checkOnTheWire() for the table. Tests that expect a failure, or no request at all,
// use awaitOutcome() instead and look at the result or the exception.
class TestAbonelikClients : public testsupport::ClientWireTest
{
    Q_OBJECT

private slots:
    // Qt Test runs this before each test function and again before each data row. If recording
    // cannot be set up, the check fails here and the test body is not run.
    void init() { QVERIFY(recordCalls()); }

    void everyOperationOnTheWire();
    void saleAndUpgradeBodyValues();
    void priceUpdateGoesThroughMoney_data();
    void priceUpdateGoesThroughMoney();
    void unreadablePriceSendsNothing_data();
    void unreadablePriceSendsNothing();
    void emptyIdsSendNothing();
    void guardTurnsAnExceptionIntoAFailedResult();
    void serverRefusalReachesTheCallerUnchanged();
    void packetGroupFailureThrowsAfterTwoLines_data();
    void packetGroupFailureThrowsAfterTwoLines();
    void campaignDates();
    void campaignsAndCategoriesPassFailuresThrough();
};

// Covers the shape of every request in the table. The values inside the bodies are left to the
// tests that follow.
void TestAbonelikClients::everyOperationOnTheWire()
{
    checkOnTheWire(operationTable());
}

// Sends the same sale twice, first with the optional parts missing and then with them filled, and
// after that an upgrade built from the same terms. This shows which keys turn null, which keep a
// default and which belong to the sale alone.
void TestAbonelikClients::saleAndUpgradeBodyValues()
{
    PackageSale sale;
    sale.terms = sampleTerms();
    // Without a virtual-POS plan the key is still there, null; so are the missing ids.
    const RecordedCall plain = sent(AbonelikApi().profilPaketEkle(sale, QStringLiteral("u1")));
    // Presence and null are separate matters in Qt's JSON: an absent key reads as undefined, and
    // isNull() is false for that. The loop below therefore also fails for a key that was dropped.
    QVERIFY(plain.body.contains(QStringLiteral("sanalPosData")));
    QVERIFY(plain.body.value(QStringLiteral("sanalPosData")).isNull());
    for (const char *key : {"aktifLeadId", "yeniLeadKategoriId", "salesRepresentativeId", "offerId",
                            "packGroupId", "discountPercent"})
        QVERIFY2(plain.body.value(QLatin1String(key)).isNull(), key);
    // The discount amount is always there, in the money display form.
    QCOMPARE(plain.body.value(QStringLiteral("discountPrice")), QJsonValue(QStringLiteral("0,00")));
    // Money takes several forms on the wire. The price typed as 1.250,50 goes out as "1250.5",
    // without the trailing zero. The discount uses the display form with a comma, as in "100,25",
    // the opening price keeps two decimals, as in "1000.00", and the catalogue price update sends
    // a JSON number. Using one format for all of them would break these checks.
    QCOMPARE(plain.body.value(QStringLiteral("price")).toString(), QStringLiteral("1250.5"));
    QCOMPARE(plain.body.value(QStringLiteral("creditCount")).toString(), QStringLiteral("12"));
    // Comparing with QJsonValue(2) checks the type along with the value, so the text "2" would
    // fail. The credit count above is the opposite case and must stay text.
    QCOMPARE(plain.body.value(QStringLiteral("freezeRight")), QJsonValue(2));
    QCOMPARE(plain.body.value(QStringLiteral("aylikAbonelik")), QJsonValue(false));
    QCOMPARE(plain.body.value(QStringLiteral("payments")).toArray().size(), 1);

    // The object from the first call is filled in further, so any difference between the two
    // bodies comes from the fields set here.
    sale.aktifLeadId = QStringLiteral("lead1");
    sale.terms.offerId = QStringLiteral("c1");
    sale.terms.discountPrice = lira("100,25");
    sale.terms.discountPercent = QStringLiteral("8");
    // The plan must arrive as a nested object with its number intact, not as JSON text inside a
    // string.
    core::OrderedJsonObject plan;
    plan.insert(QStringLiteral("taksitSayisi"), 12);
    sale.sanalPosData = plan;
    sale.aylikAbonelik = true;
    const RecordedCall full = sent(AbonelikApi().profilPaketEkle(sale, QStringLiteral("u1")));
    QCOMPARE(full.body.value(QStringLiteral("aktifLeadId")).toString(), QStringLiteral("lead1"));
    QCOMPARE(full.body.value(QStringLiteral("offerId")).toString(), QStringLiteral("c1"));
    QCOMPARE(full.body.value(QStringLiteral("discountPrice")).toString(), QStringLiteral("100,25"));
    QCOMPARE(full.body.value(QStringLiteral("sanalPosData"))
                 .toObject()
                 .value(QStringLiteral("taksitSayisi")),
             QJsonValue(12));
    QCOMPARE(full.body.value(QStringLiteral("aylikAbonelik")), QJsonValue(true));

    // An upgrade names the package it replaces. The sale-only keys have to be absent here, not
    // null, which is why contains() is used and not isNull().
    const RecordedCall upgrade = sent(
        AbonelikApi().profilPaketYukselt(PackageUpgrade{QStringLiteral("up9"), sampleTerms()}));
    QCOMPARE(upgrade.body.value(QStringLiteral("oldUserPackId")).toString(), QStringLiteral("up9"));
    QVERIFY(!upgrade.body.contains(QStringLiteral("sanalPosData")));
    QVERIFY(!upgrade.body.contains(QStringLiteral("aktifLeadId")));

    // The opening price of a member's package is amount text as well.
    const RecordedCall opening =
        sent(AbonelikApi().setAcilisFiyati(QStringLiteral("up1"), lira("1000")));
    // Whole amounts get their decimals too: 1000 becomes "1000.00".
    QCOMPARE(opening.body.value(QStringLiteral("fiyat")).toString(), QStringLiteral("1000.00"));
}

// In typed text the point is the decimal mark, so "1.250" is 1.25 and not 1250. Blanks around the
// number are ignored, and zero is a valid price.
void TestAbonelikClients::priceUpdateGoesThroughMoney_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<double>("number");
    QTest::newRow("point decimal") << "250.5" << 250.5;
    QTest::newRow("point decimal, trailing zero") << "1.250" << 1.25;
    QTest::newRow("whole") << "300" << 300.0;
    QTest::newRow("zero") << "0" << 0.0;
    QTest::newRow("blanks around") << " 99.90 " << 99.9;
}

void TestAbonelikClients::priceUpdateGoesThroughMoney()
{
    QFETCH(QString, typed);
    QFETCH(double, number);
    const RecordedCall call = sent(
        AbonelikApi().sistemPaketFiyatGuncelle(QStringLiteral("p1"), typed, QStringLiteral("10")));
    QVERIFY(call.body.value(QStringLiteral("price")).isDouble());
    QCOMPARE(call.body.value(QStringLiteral("price")).toDouble(), number);
    // The tax goes out as typed.
    QCOMPARE(call.body.value(QStringLiteral("tax")), QJsonValue(QStringLiteral("10")));
}

// The comma form is refused here even though lira() reads it, and so is a second point, which
// could only be a grouping mark. "12.505" fails because its third decimal carries value, while
// "1.250" in the table above is accepted because its third decimal is a zero.
void TestAbonelikClients::unreadablePriceSendsNothing_data()
{
    QTest::addColumn<QString>("typed");
    QTest::newRow("blank") << "";
    QTest::newRow("only spaces") << "   ";
    QTest::newRow("letters") << "abc";
    QTest::newRow("comma decimal") << "250,5";
    QTest::newRow("two points") << "1.250.50";
    QTest::newRow("three decimals") << "12.505";
}

void TestAbonelikClients::unreadablePriceSendsNothing()
{
    QFETCH(QString, typed);
    // The count is taken before the call and compared afterwards. An equal count shows that the
    // text was refused before any request went out.
    const int before = routes().count();
    const auto outcome = awaitOutcome(
        AbonelikApi().sistemPaketFiyatGuncelle(QStringLiteral("p1"), typed, QStringLiteral("10")));
    // finished and value come first because the lines below dereference the value. QVERIFY leaves
    // the function on failure, so they are not reached without one.
    QVERIFY(outcome.finished && outcome.value);
    QVERIFY(!outcome.value->success);
    // The fallback given to messageOr() is empty, so text here can only come from the result
    // itself. The caller gets a reason to show although no server was asked.
    QVERIFY(!outcome.value->messageOr(QString()).isEmpty());
    QCOMPARE(routes().count(), before);
}

// Ids become part of the path or the body, so a missing one must be caught before sending. The
// client then answers with an ordinary failed result and no exception, the groups client excepted.
void TestAbonelikClients::emptyIdsSendNothing()
{
    const int before = routes().count();
    // The cases differ on purpose: an empty id, one made of a blank, the second of two ids
    // missing, and a sale without a member. std::function lets lambdas of different types share
    // one list, and each request starts only when the loop calls it.
    const QList<std::function<QCoro::Task<RestResult>()>> calls{
        [] { return AbonelikApi().paketIptal(QString()); },
        [] { return AbonelikApi().sistemPaketGuncelle(QStringLiteral(" "), {}); },
        [] { return AbonelikApi().paketDevirSorgula(QStringLiteral("up1"), QString()); },
        [] { return AbonelikApi().profilPaketEkle(PackageSale{}, QString()); },
        [] { return AbonelikKategorilerApi().deleteKategori(QString()); },
        [] { return AbonelikKampanyalariApi().updateKampanya(QString(), {}); },
    };
    for (const auto &call : calls) {
        const auto outcome = awaitOutcome(call());
        QVERIFY(outcome.finished && outcome.value && !outcome.value->success);
    }
    // The groups client throws instead, as it does for every failure.
    const auto group = awaitOutcome(PacketGroupApi().deletePacketGroup(QString()));
    QVERIFY(group.thrown.has_value());
    // One comparison covers all seven refused calls, the groups client's included.
    QCOMPARE(routes().count(), before);

    // An id is percent-encoded, so it cannot reach another endpoint.
    const RecordedCall call = sent(AbonelikApi().getUserPackets(QStringLiteral("a/b?c")));
    // Both the slash and the question mark are encoded, so "a/b?c" stays a single path segment and
    // the query remains empty.
    QCOMPARE(call.path, QStringLiteral("stravon-panel/abone/get-user-packets/a%2Fb%3Fc"));
    QCOMPARE(call.query, QString());
}

void TestAbonelikClients::guardTurnsAnExceptionIntoAFailedResult()
{
    // The capture has to exist before the call, since the line it looks for is written while the
    // task runs.
    LogCapture log;
    const auto outcome =
        awaitOutcome(guardedCall(QStringLiteral("getUserPackets"), throwingRequest()));
    // The exception must not reach the caller: the task finishes, nothing is thrown, and the value
    // is a failed result whose message is the exception's own text.
    QVERIFY(outcome.finished);
    QVERIFY(!outcome.thrown);
    QVERIFY(outcome.value && !outcome.value->success);
    QCOMPARE(outcome.value->message, std::optional<QString>(QStringLiteral("bağlantı kurulamadı")));
    // The name handed to guardedCall() appears in the log line after "AbonelikApi.". Comparing the
    // whole list also shows that the failure is logged once and not twice.
    QCOMPARE(log.linesOf(QStringLiteral("stravon.abonelik.api")),
             QStringList{QStringLiteral("AbonelikApi.getUserPackets error: bağlantı kurulamadı")});
}

void TestAbonelikClients::serverRefusalReachesTheCallerUnchanged()
{
    // Set once and used for both requests below.
    routes().answerFailure(QStringLiteral("Paket bulunamadı"));
    LogCapture log;
    // A guarded operation and one without the guard.
    const auto guarded = awaitOutcome(AbonelikApi().getUserPackets(QStringLiteral("u1")));
    QVERIFY(guarded.finished && !guarded.thrown && guarded.value);
    QVERIFY(!guarded.value->success);
    QCOMPARE(guarded.value->messageOr(QString()), QStringLiteral("Paket bulunamadı"));
    const auto unguarded = awaitOutcome(AbonelikApi().satislar(PackageSalesQuery{}));
    QVERIFY(unguarded.finished && !unguarded.thrown && unguarded.value);
    QVERIFY(!unguarded.value->success);
    // A refusal is not an exception: the guard writes nothing.
    QVERIFY(log.linesOf(QStringLiteral("stravon.abonelik.api")).isEmpty());
}

// The expected text serves as the canned answer and as the expected exception. When the server
// gives no message, the exception and the log lines carry the word "null", not an empty text.
void TestAbonelikClients::packetGroupFailureThrowsAfterTwoLines_data()
{
    QTest::addColumn<bool>("withMessage");
    QTest::addColumn<QString>("thrown");
    QTest::newRow("no message: the text null") << false << "null";
    QTest::newRow("the server's message") << true << "Grup adı boş olamaz";
}

void TestAbonelikClients::packetGroupFailureThrowsAfterTwoLines()
{
    QFETCH(bool, withMessage);
    QFETCH(QString, thrown);
    if (withMessage)
        routes().answerFailure(thrown);
    else
        routes().answerBareFailure();
    LogCapture log;
    const auto outcome = awaitOutcome(PacketGroupApi().getPacketGroupList());
    QVERIFY(outcome.finished);
    // This client reports failure by throwing, so a caller has to catch; checking a returned
    // result is not enough.
    QCOMPARE(outcome.thrown, std::optional<QString>(thrown));
    // Both lines carry the same text and their order is fixed, the plain one before the one that
    // says API. The parentheses around the list are needed because the preprocessor would take its
    // comma as the start of another macro argument.
    QCOMPARE(log.linesOf(QStringLiteral("stravon.abonelik.groups")),
             (QStringList{QStringLiteral("Paket grupları listesi getirme hatası: ") + thrown,
                          QStringLiteral("Paket grupları listesi API hatası: ") + thrown}));

    // Clearing leaves only the lines of the next call to compare. The canned failure is still in
    // force, so the delete fails with the same text but logs its own wording.
    log.clear();
    const auto removed = awaitOutcome(PacketGroupApi().deletePacketGroup(QStringLiteral("g1")));
    QCOMPARE(removed.thrown, std::optional<QString>(thrown));
    QCOMPARE(log.linesOf(QStringLiteral("stravon.abonelik.groups")),
             (QStringList{QStringLiteral("Paket grubu silme hatası: ") + thrown,
                          QStringLiteral("Paket grubu silme API hatası: ") + thrown}));

    // A success completes with the result and writes nothing.
    routes().answerSuccess();
    // The lines of the failed delete would otherwise still be there and spoil the check for an
    // empty log.
    log.clear();
    const auto listed = awaitOutcome(PacketGroupApi().getPacketGroupList());
    QVERIFY(listed.value && listed.value->success);
    QVERIFY(log.linesOf(QStringLiteral("stravon.abonelik.groups")).isEmpty());
}

void TestAbonelikClients::campaignDates()
{
    // No dates: both are empty texts, also for a campaign valid at any time; the numbers are
    // always there.
    CampaignFields campaign;
    campaign.name = QStringLiteral("Yaz");
    campaign.allTime = true;
    const RecordedCall undated = sent(AbonelikKampanyalariApi().createKampanya(campaign));
    // The comparison is with a JSON string, so null or a missing key would fail. This differs from
    // the sale, where unset ids go out as null.
    QCOMPARE(undated.body.value(QStringLiteral("startDate")), QJsonValue(QString()));
    QCOMPARE(undated.body.value(QStringLiteral("expiryDate")), QJsonValue(QString()));
    QCOMPARE(undated.body.value(QStringLiteral("allTime")), QJsonValue(true));
    QCOMPARE(undated.body.value(QStringLiteral("indirimOran")), QJsonValue(0));
    QCOMPARE(undated.body.value(QStringLiteral("indirimTutar")), QJsonValue(0));

    // Dates go out in local time without a zone.
    campaign.allTime = false;
    // The tutar stays at zero, and the same object is sent through the update this time, so both
    // operations are seen to fill the dates.
    campaign.indirimOran = 15;
    campaign.startDate = QDateTime(QDate(2026, 6, 1), QTime(0, 0));
    campaign.expiryDate = QDateTime(QDate(2026, 8, 31), QTime(23, 59));
    const RecordedCall dated =
        sent(AbonelikKampanyalariApi().updateKampanya(QStringLiteral("c1"), campaign));
    // A QDateTime built from a date and a time alone is local time. It is written as it stands,
    // with no shift and no suffix, so the expected text does not depend on the time zone of the
    // machine.
    QCOMPARE(dated.body.value(QStringLiteral("startDate")).toString(),
             QStringLiteral("2026-06-01T00:00:00.000"));
    // Seconds and milliseconds are written even when they were not given: 23:59 becomes
    // 23:59:00.000.
    QCOMPARE(dated.body.value(QStringLiteral("expiryDate")).toString(),
             QStringLiteral("2026-08-31T23:59:00.000"));
    QCOMPARE(dated.body.value(QStringLiteral("indirimOran")), QJsonValue(15));
    // A UTC value says so.
    QCOMPARE(wire::isoText(QDateTime(QDate(2026, 6, 1), QTime(6, 0), Qt::UTC)),
             QStringLiteral("2026-06-01T06:00:00.000Z"));
}

void TestAbonelikClients::campaignsAndCategoriesPassFailuresThrough()
{
    // One canned refusal answers both calls. Unlike the groups client, these two clients hand it
    // back as a failed result with the server's message, and the caller has to check success.
    routes().answerFailure(QStringLiteral("Kategori bir pakette kullanılıyor"));
    LogCapture log;
    const auto removed =
        awaitOutcome(AbonelikKategorilerApi().deleteKategori(QStringLiteral("k1")));
    QVERIFY(removed.finished && !removed.thrown && removed.value);
    QVERIFY(!removed.value->success);
    QCOMPARE(removed.value->messageOr(QString()),
             QStringLiteral("Kategori bir pakette kullanılıyor"));
    const auto campaigns = awaitOutcome(AbonelikKampanyalariApi().getKampanyalar());
    QVERIFY(campaigns.finished && !campaigns.thrown && campaigns.value);
    QVERIFY(!campaigns.value->success);
}

// The macro supplies main() with the application object that event-driven Qt code needs. The moc
// output is included after the class because Q_OBJECT is used in a source file and the generated
// code needs the full class definition.
QTEST_MAIN(TestAbonelikClients)
#include "tst_abonelik_clients.moc"
