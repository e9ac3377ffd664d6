// The sale page's state without a page: the defaults taken from the package, the branch query
// with its failures, totals that follow every typed amount (and refuse what does not read), the
// currency, the card plan, the saved cards, the idempotency key, and a branch change that clears
// the old branch's collections, campaign and group and says so.

#include "core/i18n/lang.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "support/answer_hold.h"
#include "support/await_within.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTest>

using abonelik::AbonePaketTanimlaNotifier;
using abonelik::SaleInput;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::awaitWithin;

Q_DECLARE_METATYPE(core::RestResult)
namespace sale = abonelik::sale;

namespace {

QCoro::Task<RestResult> answer(RestResult result)
{
    co_return result;
}

Money tl(const char *text)
{
    return *Money::parse(QString::fromLatin1(text)).value;
}

QJsonObject record(const QString &className, const QString &id, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("__className"), className);
    fields.insert(QStringLiteral("objectId"), id);
    return fields;
}

ServerRecord branch(const QString &id)
{
    return ServerRecord::fromJson(record(QStringLiteral("Branch"), id,
                                         {{"branchName", QString(QStringLiteral("Şube ") + id)}}));
}

//! The preparation reply of a branch: list price 1500, floor 1200, TL and USD at 30, a fixed
//! campaign of 300, one register, one POS account, one representative.
RestResult prepared(const QString &branchId)
{
    RestResult reply = RestResult::ok();
    QJsonObject result{
        {"packet", record("GymPackets", "p1",
                          {{"product", QJsonObject{{"productPrice", 1500}}},
                           {"dipFiyat", 1200},
                           {"dondurmaHakki", 2},
                           {"dondurmaHakkiGunSayisi", 7}})},
        {"kasalar",
         QJsonArray{record("Kasa", QString("kasa-" + branchId), {{"name", "Ana kasa"}})}},
        {"bankalar", QJsonArray()},
        {"hesaplar", QJsonArray()},
        {"currencyItems",
         QJsonArray{record("Currency", "try", {{"mainCurrency", true}, {"currencyIcon", "₺"}}),
                    record("Currency", "usd",
                           {{"mainCurrency", false},
                            {"currencyIcon", "$"},
                            {"exchangeRate", 30},
                            {"satisExchangeRate", 31}})}},
        {"kampanyalar", QJsonArray{record("Kampanya", "k300",
                                          {{"indirimTutarTuru", "sabit"}, {"indirimTutar", 300}})}},
        {"paketGruplari", QJsonArray{record("PacketGroup", "g1", {{"name", "Sabah"}})}},
        {"sanalPoslar", QJsonArray{record("SanalPos", QString("pos-" + branchId))}},
        {"satisTemsilcileri", QJsonArray{record("_User", "rep1", {{"nameSurname", "Ayşe"}})}},
        {"userPaketler",
         QJsonArray{record("GymUserPackets", "old1",
                           {{"isCreditable", true}, {"expiryDate", "2026-01-10T00:00:00.000"}}),
                    record("GymUserPackets", "old2",
                           {{"isCreditable", true}, {"expiryDate", "2026-05-10T00:00:00.000"}}),
                    record("GymUserPackets", "old3",
                           {{"isCreditable", false}, {"expiryDate", "2025-05-10T00:00:00.000"}})}},
    };
    reply.result = result;
    return reply;
}

struct Fixture
{
    AbonePaketTanimlaNotifier state;
    QStringList prepareCalls; // "packet|branch|user"
    QStringList cardCalls;
    RestResult cardsReply = RestResult::ok();
    std::function<RestResult(const QString &branchId)> reply = prepared;

    explicit Fixture(bool withMember = true)
    {
        AbonePaketTanimlaNotifier::Calls calls;
        calls.prepare = [this](QString packetId, QString branchId, QString userId) {
            prepareCalls << packetId + "|" + branchId + "|" + userId;
            return answer(reply(branchId));
        };
        calls.savedCards = [this](QString userId, QString posId) {
            cardCalls << userId + "|" + posId;
            return answer(cardsReply);
        };
        state.setCalls(std::move(calls));
        std::optional<ServerRecord> member;
        if (withMember)
            member = ServerRecord::fromJson(record("_User", "u1", {{"email", "uye@example.com"}}));
        state.init(member, std::nullopt,
                   QJsonObject{{"objectId", "p1"}, {"expiryDateLimit", 30}, {"seansCredit", 10}},
                   false, QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    }

    bool choose(const QString &branchId)
    {
        return awaitWithin(wrap(state.setSelectedBranch(branch(branchId)))).has_value();
    }

    static QCoro::Task<bool> wrap(QCoro::Task<> task)
    {
        co_await std::move(task);
        co_return true;
    }
};

} // namespace

class TestSaleState : public QObject
{
    Q_OBJECT
private slots:
    void defaultsApplied();
    void branchQueryLoadsTheSale();
    void branchQueryFailures_data();
    void branchQueryFailures();
    void laterBranchQueryWins();
    void totalsFollowInput();
    void datesAndLength();
    void collectionsAndPlan();
    void currencyConvertsEverything();
    void branchChangeClearsAndNotifies();
    void cardPlanBuildsTheInstalments();
    void savedCards();
    void idempotencyKey();
    void closedWhileLoading();
    void leadAndRepresentative();
    void previousPackageEnd();
};

void TestSaleState::defaultsApplied()
{
    Fixture f;
    QCOMPARE(f.state.dayCount, 30);
    QCOMPARE(f.state.paketGunu, 30);
    QCOMPARE(f.state.sessionCount, 10);
    QCOMPARE(f.state.startDate, QDateTime(QDate(2026, 3, 10), QTime(11, 0)));
    QCOMPARE(f.state.expiryDate, QDateTime(QDate(2026, 4, 9), QTime(11, 0)));
    QCOMPARE(f.state.email, QStringLiteral("uye@example.com"));
    QCOMPARE(f.state.faturaTipi, QStringLiteral("manuel"));
    QVERIFY(f.state.isLoading());

    // Without a branch the first load only lifts the loading flag and asks nothing.
    QVERIFY(awaitWithin(Fixture::wrap(f.state.fetch())));
    QVERIFY(!f.state.isLoading());
    QVERIFY(!f.state.hazir);
    QVERIFY(f.prepareCalls.isEmpty());

    // With one it runs the branch query.
    Fixture g;
    g.state.selectedBranch = branch("b1");
    QVERIFY(awaitWithin(Fixture::wrap(g.state.fetch())));
    QCOMPARE(g.prepareCalls, QStringList{"p1|b1|u1"});
    QVERIFY(g.state.hazir);
    QVERIFY(!g.state.isLoading());
}

void TestSaleState::branchQueryLoadsTheSale()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    QVERIFY(f.state.hazir);
    QVERIFY(!f.state.hataVar);
    QCOMPARE(f.state.listPrice().toString(), QStringLiteral("1.500,00"));
    QCOMPARE(f.state.floorPrice().toString(), QStringLiteral("1.200,00"));
    QCOMPARE(f.state.price.price, tl("1500"));
    QCOMPARE(f.state.aciktaMeblag(), tl("1500"));
    QCOMPARE(f.state.currency->objectId(), QStringLiteral("try"));
    QCOMPARE(f.state.mainCurrency->objectId(), QStringLiteral("try"));
    QCOMPARE(f.state.getCurrencyIcon(), QStringLiteral("₺"));
    QCOMPARE(f.state.satisTemsilcisi->objectId(), QStringLiteral("rep1"));
    QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-b1"));
    QCOMPARE(f.state.dondurmaHakki, QStringLiteral("2"));
    QCOMPARE(f.state.dondurmaGun, QStringLiteral("7"));
    QCOMPARE(f.state.kasaBankaModel.kasalar().size(), 1);
    QCOMPARE(f.state.sonPaketler.size(), 2);
    QCOMPARE(f.state.sonPaketler.at(0).value("objectId").toString(), QStringLiteral("old2"));
    QCOMPARE(f.state.sonPaketler.at(1).value("objectId").toString(), QStringLiteral("old3"));
    QVERIFY(f.state.canSave());
}

// A slow reply for the first branch arrives after the second branch's: the sale stays prepared
// for the branch chosen last.
void TestSaleState::laterBranchQueryWins()
{
    Fixture f;
    testsupport::AnswerHold hold;
    AbonePaketTanimlaNotifier::Calls calls;
    calls.prepare = [&f, &hold](QString, QString branchId, QString) {
        return hold.pass(answer(f.reply(branchId)));
    };
    calls.savedCards = [](QString, QString) { return answer(RestResult::ok()); };
    f.state.setCalls(std::move(calls));

    hold.holdNext();
    QCoro::Task<> first = f.state.setSelectedBranch(branch("b1"));
    QTRY_VERIFY(hold.isHolding());
    QVERIFY(f.choose("b2"));
    QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-b2"));
    hold.release();
    QVERIFY(awaitWithin(Fixture::wrap(std::move(first))));
    QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-b2"));
    QCOMPARE(f.state.kasaBankaModel.kasalar().first().objectId(), QStringLiteral("kasa-b2"));
    QVERIFY(!f.state.isLoading());
}

void TestSaleState::branchQueryFailures_data()
{
    QTest::addColumn<RestResult>("reply");
    QTest::addColumn<QString>("key");
    RestResult refused = RestResult::failure(QStringLiteral("auth_error"));
    QTest::newRow("refused") << refused << "bu_islem_icin_yetkiniz_yok";
    QTest::newRow("no connection")
        << RestResult::failure(QStringLiteral("Bağlantı yok")) << "paket_getirme_hatasi";
    RestResult noPacket = RestResult::ok();
    noPacket.result = QJsonObject{{"kasalar", QJsonArray()}};
    QTest::newRow("no packet") << noPacket << "paket_getirme_hatasi";
}

void TestSaleState::branchQueryFailures()
{
    QFETCH(RestResult, reply);
    QFETCH(QString, key);
    Fixture f;
    f.reply = [reply](const QString &) { return reply; };
    QVERIFY(f.choose("b1"));
    QVERIFY(f.state.hazir);
    QVERIFY(f.state.hataVar);
    QCOMPARE(f.state.hataMesaji, Lang::txt(key));
    QVERIFY(!f.state.isLoading());

    // Choosing the branch again after the failure starts a new query that may succeed.
    f.reply = prepared;
    QVERIFY(f.choose("b1"));
    QVERIFY(!f.state.hataVar);
    QVERIFY(f.state.hataMesaji.isEmpty());
}

void TestSaleState::totalsFollowInput()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    QSignalSpy changed(&f.state, &core::ChangeNotifier::changed);

    QVERIFY(f.state.setPriceText(QStringLiteral("1.300,00")));
    QCOMPARE(f.state.price.discountAmount.toString(), QStringLiteral("200,00"));
    QCOMPARE(f.state.price.discountRate.toString(), QStringLiteral("13,33"));
    QCOMPARE(f.state.aciktaMeblag(), tl("1300"));
    QVERIFY(changed.count() >= 1);

    // A point is a decimal point, not a thousands separator: 1250.50, not 125050.
    QVERIFY(f.state.setPriceText(QStringLiteral("1250.50")));
    QCOMPARE(f.state.aciktaMeblag().toString(), QStringLiteral("1.250,50"));

    // Letters are refused beside the field and change nothing; no save meanwhile.
    QVERIFY(!f.state.setPriceText(QStringLiteral("bin iki yüz")));
    QVERIFY(!f.state.inputError(SaleInput::Price).isEmpty());
    QCOMPARE(f.state.aciktaMeblag().toString(), QStringLiteral("1.250,50"));
    QVERIFY(!f.state.canSave());
    QVERIFY(f.state.setPriceText(QStringLiteral("1.250,50")));
    QVERIFY(f.state.inputError(SaleInput::Price).isEmpty());
    QVERIFY(f.state.canSave());

    QVERIFY(f.state.setDiscountRateText(QStringLiteral("10")));
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("1.350,00"));
    QVERIFY(f.state.setDiscountAmountText(QStringLiteral("300")));
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("1.200,00"));
    QCOMPARE(f.state.price.discountRate.toString(), QStringLiteral("20,00"));
    QVERIFY(!f.state.setDiscountAmountText(QStringLiteral("üç yüz")));
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("1.200,00"));
    QVERIFY(f.state.setDiscountAmountText(QStringLiteral("300")));

    // Below the floor price: warned, no save; at the floor: save.
    QVERIFY(f.state.setPriceText(QStringLiteral("1.199,99")));
    QVERIFY(f.state.belowFloor());
    QVERIFY(!f.state.canSave());
    QVERIFY(f.state.setPriceText(QStringLiteral("1.200,00")));
    QVERIFY(!f.state.belowFloor());
    QVERIFY(f.state.canSave());

    // The campaign sets all three; clearing it restores the list price.
    f.state.selectCampaign(f.state.kampanyalar.first());
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("1.200,00"));
    QCOMPARE(f.state.price.discountAmount.toString(), QStringLiteral("300,00"));
    f.state.selectCampaign(std::nullopt);
    QCOMPARE(f.state.price, sale::listPriceEntry(tl("1500")));
}

void TestSaleState::datesAndLength()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    QVERIFY(f.state.canSave());

    f.state.setStartDay(QDate(2026, 1, 1));
    QCOMPARE(f.state.expiryDate, QDateTime(QDate(2026, 1, 31), QTime(0, 0)));
    f.state.setExpiryDay(QDate(2026, 2, 15));
    QCOMPARE(f.state.dayCount, 45);
    QVERIFY(f.state.setDayCountText(QStringLiteral("10")));
    QCOMPARE(f.state.expiryDate, QDateTime(QDate(2026, 1, 11), QTime(0, 0)));
    QVERIFY(!f.state.setDayCountText(QStringLiteral("on gün")));
    QVERIFY(!f.state.inputError(SaleInput::DayCount).isEmpty());
    QCOMPARE(f.state.dayCount, 10);
    QVERIFY(!f.state.canSave());
    QVERIFY(f.state.setDayCountText(QStringLiteral("10")));
    QVERIFY(f.state.canSave());

    // An end before the start gives a negative length and is never offered for save.
    f.state.setExpiryDay(QDate(2025, 12, 20));
    QCOMPARE(f.state.dayCount, -12);
    QVERIFY(!f.state.datesValid());
    QVERIFY(!f.state.canSave());
}

void TestSaleState::collectionsAndPlan()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    const auto kasa = f.state.kasaBankaModel.kasalar().first();

    QCOMPARE(f.state.tahsilatEkle({"nakit", Money(), kasa, {}}),
             std::optional<QString>("tahsilat_sifirdan_buyuk_olmali"));
    QCOMPARE(f.state.tahsilatEkle({"nakit", tl("1500,01"), kasa, {}}),
             std::optional<QString>("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz"));
    QVERIFY(f.state.tahsilatlar.isEmpty());
    QCOMPARE(f.state.tahsilatEkle({"nakit", tl("500"), kasa, {}}), std::nullopt);
    QCOMPARE(f.state.tahsilEdilenToplam(), tl("500"));
    QCOMPARE(f.state.aciktaMeblag(), tl("1000"));

    QCOMPARE(f.state.vadeEkle({QDateTime(), tl("100")}), std::optional<QString>("tarih_secin"));

    // 1000 over 3: 333,33 + 333,33 + 333,34 and nothing left open.
    f.state.ilkVadeTarihi = QDateTime(QDate(2026, 1, 31), QTime(10, 0));
    f.state.tempTaksitOlustur(f.state.aciktaMeblag().toString(), QStringLiteral("3"));
    QCOMPARE(f.state.tempTaksitler.size(), 3);
    QCOMPARE(f.state.tempTaksitler.at(1).due, QDateTime(QDate(2026, 2, 28), QTime(0, 0)));
    QCOMPARE(f.state.tempTaksitler.at(2).amount.toString(), QStringLiteral("333,34"));
    // A count that does not read empties the preview instead of guessing.
    f.state.tempTaksitOlustur(QStringLiteral("1.000,00"), QStringLiteral("üç"));
    QVERIFY(f.state.tempTaksitler.isEmpty());
    QVERIFY(!f.state.inputError(SaleInput::PlanCount).isEmpty());
    f.state.tempTaksitOlustur(QStringLiteral("1.000,00"), QStringLiteral("3"));
    QCOMPARE(f.state.planEkle(), std::nullopt);
    QCOMPARE(f.state.vadeToplami(), tl("1000"));
    QCOMPARE(f.state.aciktaMeblag(), Money());
    QVERIFY(f.state.canSave());
    // The same plan again would go beyond the price.
    QCOMPARE(f.state.planEkle(),
             std::optional<QString>("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz"));

    f.state.tahsilatSil(0);
    QCOMPARE(f.state.aciktaMeblag(), tl("500"));
    f.state.vadeSil(2);
    QCOMPARE(f.state.aciktaMeblag().toString(), QStringLiteral("833,34"));
}

void TestSaleState::currencyConvertsEverything()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    const ServerRecord usd = f.state.currencyItems.at(1);
    f.state.selectCurrency(usd);
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("50,00"));
    QVERIFY(f.state.price.discountAmount.isZero());
    QCOMPARE(f.state.floorPrice().toString(), QStringLiteral("40,00"));
    QCOMPARE(f.state.getCurrencyIcon(), QStringLiteral("$"));
    QCOMPARE(f.state.getMainCurrencyIcon(), QStringLiteral("₺"));
    QVERIFY(f.state.canSave());

    // The fixed campaign of 300 TL is 10 USD.
    f.state.selectCampaign(f.state.kampanyalar.first());
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("40,00"));
    QCOMPARE(f.state.price.discountAmount.toString(), QStringLiteral("10,00"));

    // Selling rate 31: 1500 / 31 = 48,39 and 300 / 31 = 9,68.
    f.state.setRateKind(sale::RateKind::Selling);
    QCOMPARE(sale::rateText(f.state.rate), QStringLiteral("31"));
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("38,71"));

    // Back to the main currency: rate 1, buying, 1500 − 300.
    f.state.selectCurrency(f.state.currencyItems.at(0));
    QCOMPARE(sale::rateText(f.state.rate), QStringLiteral("1"));
    QVERIFY(f.state.rateKind == sale::RateKind::Buying);
    QCOMPARE(f.state.price.price.toString(), QStringLiteral("1.200,00"));

    // A currency without a rate is refused and blocks the save rather than selling at rate 1.
    ServerRecord broken = usd;
    broken.set(QStringLiteral("exchangeRate"), QJsonValue());
    f.state.selectCurrency(broken);
    QVERIFY(!f.state.inputError(SaleInput::Rate).isEmpty());
    QVERIFY(!f.state.canSave());
}

void TestSaleState::branchChangeClearsAndNotifies()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    QSignalSpy notices(&f.state, &AbonePaketTanimlaNotifier::messageRaised);

    // The same branch again clears nothing.
    QVERIFY(
        f.state.tahsilatEkle({"nakit", tl("100"), f.state.kasaBankaModel.kasalar().first(), {}}) ==
        std::nullopt);
    QVERIFY(f.choose("b1"));
    QCOMPARE(f.state.tahsilatlar.size(), 1);
    QVERIFY(!f.state.branchNotice);
    QCOMPARE(notices.count(), 0);

    f.state.selectCampaign(f.state.kampanyalar.first());
    f.state.paketGrubu = f.state.paketGruplari.first();
    f.state.vadeEkle({QDateTime(QDate(2026, 4, 1), QTime(0, 0)), tl("200")});
    QVERIFY(f.choose("b2"));

    QVERIFY(f.state.tahsilatlar.isEmpty());
    QVERIFY(!f.state.kampanya);
    QVERIFY(!f.state.paketGrubu);
    QCOMPARE(f.state.price, sale::listPriceEntry(tl("1500")));
    QCOMPARE(f.state.kasaBankaModel.kasalar().first().objectId(), QStringLiteral("kasa-b2"));
    QCOMPARE(f.state.sanalPos->objectId(), QStringLiteral("pos-b2"));
    // Instalments belong to no branch and stay.
    QCOMPARE(f.state.vadeler.size(), 1);
    QCOMPARE(f.state.aciktaMeblag(), tl("1300"));
    QVERIFY(f.state.branchNotice);
    QCOMPARE(*f.state.branchNotice, Lang::txt("sube_degisti_secimler_temizlendi"));
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().at(0).toString(), *f.state.branchNotice);
    QCOMPARE(notices.first().at(1).toBool(), false);

    // Another change with nothing branch-bound chosen says nothing.
    QVERIFY(f.choose("b3"));
    QVERIFY(!f.state.branchNotice);
    QCOMPARE(notices.count(), 1);
}

void TestSaleState::cardPlanBuildsTheInstalments()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    f.state.vadeEkle({QDateTime(QDate(2026, 4, 1), QTime(0, 0)), tl("200")});

    // On without a start date: no instalments, the open amount is price − collections.
    f.state.setCardPlanActive(true);
    QVERIFY(f.state.vadeler.isEmpty());
    QCOMPARE(f.state.aciktaMeblag(), tl("1500"));

    f.state.setCardPlanInputs("100", "50", "3", "1", QDate(2026, 3, 15));
    QCOMPARE(f.state.vadeler.size(), 3);
    QCOMPARE(f.state.vadeler.at(0).amount, tl("100"));
    QCOMPARE(f.state.vadeler.at(2).due, QDateTime(QDate(2026, 5, 15), QTime(0, 0)));
    QCOMPARE(f.state.aciktaMeblag(), tl("1300"));
    // The card plan owns the list: no deleting single entries.
    f.state.vadeSil(0);
    QCOMPARE(f.state.vadeler.size(), 3);

    // Letters in an amount: refused beside the field, no schedule, no save.
    f.state.setCardPlanInputs("yüz", "50", "3", "1", QDate(2026, 3, 15));
    QVERIFY(f.state.vadeler.isEmpty());
    QVERIFY(!f.state.inputError(SaleInput::CardFirstAmount).isEmpty());
    QVERIFY(!f.state.canSave());
    f.state.setCardPlanInputs("0", "50", "3", "1", QDate(2026, 3, 15));
    QCOMPARE(f.state.vadeToplami(), tl("150"));
    QVERIFY(f.state.canSave());

    // Off: the list empties; on again rebuilds from the kept values.
    f.state.setCardPlanActive(false);
    QVERIFY(f.state.vadeler.isEmpty());
    f.state.setCardPlanActive(true);
    QCOMPARE(f.state.vadeToplami(), tl("150"));
}

void TestSaleState::savedCards()
{
    Fixture f;
    QVERIFY(f.choose("b1"));
    QSignalSpy notices(&f.state, &AbonePaketTanimlaNotifier::messageRaised);
    f.cardsReply.results =
        QJsonArray{QJsonObject{{"cardToken", "tok"}, {"cardbrand", "VISA"}, {"panLast4", "4242"}}};
    QVERIFY(awaitWithin(Fixture::wrap(f.state.kayitliKartlariAl())));
    QCOMPARE(f.cardCalls, QStringList{"u1|pos-b1"});
    QCOMPARE(f.state.kayitliKartlar.size(), 1);
    QVERIFY(!f.state.isLoading());

    f.cardsReply = RestResult::failure(QStringLiteral("POS yanıt vermedi"));
    QVERIFY(awaitWithin(Fixture::wrap(f.state.kayitliKartlariAl())));
    QVERIFY(f.state.kayitliKartlar.isEmpty());
    QCOMPARE(notices.count(), 1);
    QCOMPARE(notices.first().at(0).toString(), QStringLiteral("POS yanıt vermedi"));
    QCOMPARE(notices.first().at(1).toBool(), true);
    QVERIFY(!f.state.isLoading());

    // Without a member (an upgrade) nothing is asked.
    Fixture upgrade(false);
    QVERIFY(upgrade.choose("b1"));
    QVERIFY(awaitWithin(Fixture::wrap(upgrade.state.kayitliKartlariAl())));
    QVERIFY(upgrade.cardCalls.isEmpty());
    QVERIFY(!upgrade.state.isLoading());
    QCOMPARE(upgrade.prepareCalls, QStringList{"p1|b1|"});
}

void TestSaleState::idempotencyKey()
{
    Fixture f;
    const QString key = f.state.idempotencyKey();
    QVERIFY(!key.isEmpty());
    QVERIFY(f.choose("b1"));
    f.state.setPriceText(QStringLiteral("1.400,00"));
    QCOMPARE(f.state.idempotencyKey(), key); // kept while the form is edited and retried
    f.state.saleSaved();
    QVERIFY(f.state.idempotencyKey() != key);
    QVERIFY(!f.state.idempotencyKey().isEmpty());
    AbonePaketTanimlaNotifier other;
    QVERIFY(other.idempotencyKey() != f.state.idempotencyKey());
}

void TestSaleState::closedWhileLoading()
{
    // The page goes while the branch query is out: the late answer is dropped, nothing crashes.
    testsupport::AnswerHold hold;
    auto *state = new AbonePaketTanimlaNotifier;
    AbonePaketTanimlaNotifier::Calls calls;
    calls.prepare = [&hold](QString, QString branchId, QString) {
        return hold.pass(answer(prepared(branchId)));
    };
    state->setCalls(std::move(calls));
    state->init(std::nullopt, std::nullopt, QJsonObject{{"objectId", "p1"}}, false);
    hold.holdNext();
    auto running = state->setSelectedBranch(branch("b1"));
    QTRY_VERIFY(hold.isHolding());
    QVERIFY(state->isLoading());
    delete state;
    hold.release();
    QCOMPARE(hold.passed(), 1);
}

// The lead card: a lead brings its owner as the representative; a representative brings the
// first lead they own unless a category for a new lead is chosen; the save's own tests follow
// what is chosen.
void TestSaleState::leadAndRepresentative()
{
    Fixture f;
    f.reply = [](const QString &branchId) {
        RestResult reply = prepared(branchId);
        QJsonObject result = reply.result.toObject();
        result.insert(
            "satisTemsilcileri",
            QJsonArray{record("_User", "rep1"), record("_User", "rep2"), record("_User", "42")});
        result.insert("activeLeads", QJsonArray{record("Lead", "leadA", {{"ownerId", "rep2"}}),
                                                record("Lead", "leadB", {{"ownerId", "rep2"}}),
                                                record("Lead", "leadC", {{"ownerId", 42}}),
                                                record("Lead", "leadD", {{"ownerId", "nobody"}})});
        result.insert("leadKategorileri",
                      QJsonArray{record("LeadKategori", "k1"), record("LeadKategori", "k2")});
        reply.result = result;
        return reply;
    };
    QVERIFY(f.choose("b1"));
    AbonePaketTanimlaNotifier &s = f.state;
    QVERIFY(!s.satisTemsilcisi);
    QVERIFY(!s.aktifLead);
    QCOMPARE(s.saveRefusal().value_or(QString()), QStringLiteral("temsilci_secin"));

    QSignalSpy changed(&s, &AbonePaketTanimlaNotifier::changed);
    // A representative who owns leads brings the first of them.
    s.selectSatisTemsilcisi(ServerRecord::fromJson(record("_User", "rep2")));
    QCOMPARE(s.aktifLead->objectId(), QStringLiteral("leadA"));
    QCOMPARE(changed.count(), 1);
    // With a lead no category is needed.
    QCOMPARE(s.saveRefusal().value_or(QString()), QString());

    // A lead whose owner is listed (a numeric "ownerId" too) brings that representative; an
    // owner not listed leaves the representative as it was.
    s.selectAktifLead(ServerRecord::fromJson(record("Lead", "leadC", {{"ownerId", 42}})));
    QCOMPARE(s.satisTemsilcisi->objectId(), QStringLiteral("42"));
    s.selectAktifLead(ServerRecord::fromJson(record("Lead", "leadD", {{"ownerId", "nobody"}})));
    QCOMPARE(s.satisTemsilcisi->objectId(), QStringLiteral("42"));

    // Without a lead, a representative needs a category for the new lead.
    s.selectAktifLead(std::nullopt);
    s.selectSatisTemsilcisi(ServerRecord::fromJson(record("_User", "rep1")));
    QVERIFY(!s.aktifLead);
    QCOMPARE(s.saveRefusal().value_or(QString()), QStringLiteral("lead_kategori_secin"));
    s.selectLeadKategori(ServerRecord::fromJson(record("LeadKategori", "k2")));
    QCOMPARE(s.saveRefusal().value_or(QString()), QString());
    // A chosen category keeps a representative's leads from being chosen with them.
    s.selectSatisTemsilcisi(ServerRecord::fromJson(record("_User", "rep2")));
    QVERIFY(!s.aktifLead);
    // An upgrade sends no lead: no category is asked for.
    s.selectLeadKategori(std::nullopt);
    s.selectSatisTemsilcisi(ServerRecord::fromJson(record("_User", "rep1")));
    s.yukseltme = true;
    QCOMPARE(s.saveRefusal().value_or(QString()), QString());

    s.selectPaketGrubu(ServerRecord::fromJson(record("PacketGroup", "g1")));
    QCOMPARE(s.paketGrubu->objectId(), QStringLiteral("g1"));
    s.selectPaketGrubu(std::nullopt);
    QVERIFY(!s.paketGrubu);
}

// The previous-package button: the sale starts when that package ends and lasts the length
// typed; the package's own length is kept; an end that does not read changes nothing.
void TestSaleState::previousPackageEnd()
{
    Fixture f;
    QVERIFY(f.state.setDayCountText(QStringLiteral("45")));
    f.state.paketGunu = 30;
    QVERIFY(f.state.eskiPaketSonunaEkle(QJsonObject{{"expiryDate", "2026-05-10T09:00:00.000"}}));
    QCOMPARE(f.state.startDate, QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    QCOMPARE(f.state.expiryDate, QDateTime(QDate(2026, 6, 24), QTime(9, 0)));
    QCOMPARE(f.state.paketGunu, 30);
    const QDateTime start = f.state.startDate;
    QVERIFY(!f.state.eskiPaketSonunaEkle(QJsonObject{{"expiryDate", "yarın"}}));
    QVERIFY(!f.state.eskiPaketSonunaEkle(QJsonObject{}));
    QCOMPARE(f.state.startDate, start);
}

QTEST_MAIN(TestSaleState)
#include "tst_sale_state.moc"
