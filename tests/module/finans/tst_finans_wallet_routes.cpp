// The virtual wallet over the stand-in, through the wallet client: the wallet's figures over a
// table of postings (balance, cash loads, gifts, spending, transferable), a scripted wallet day
// (a paid load, a gift, a deduction, a transfer) that leaves the wallet, the transferable amount
// and the register at the test's sums without touching the member's debt, every refusal
// answered with a Turkish text and nothing written, keyed requests booked once, the three
// reports' branch, paging, direction, date and staff filters, and the permission of each route.

#include "module/finans/api/sanal_cuzdan_api.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/currency_rules.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "standin/wallet_ledger.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace finans;
using core::Money;
using core::RestResult;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kTenant = StandinFixture::kDemoAccountNo;
const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
const QString kKadikoyRegister = QStringLiteral("kasaMerkez1");
const QString kBostanciRegister = QStringLiteral("kasaBostnc1");
const QString kAnyBranchAccount = QStringLiteral("hesapDemo01");

Money lira(qint64 whole)
{
    return Money::fromKurus(whole * 100);
}

qint64 kurusOf(const QJsonValue &value)
{
    return qRound64(value.toDouble(-1e12) * 100);
}

QJsonObject resultOf(const std::optional<RestResult> &reply)
{
    return reply ? reply->result.toObject() : QJsonObject();
}

standin::wallet::Posting posting(standin::wallet::Kind kind, qint64 kurus, bool cancelled = false)
{
    standin::wallet::Posting p;
    p.memberId = QStringLiteral("m");
    p.kind = kind;
    p.amountKurus = kurus;
    p.cancelled = cancelled;
    return p;
}

WalletLoad cashLoad(const QString &member, qint64 credit, const QString &kasaId = kKadikoyRegister)
{
    WalletLoad load;
    load.cariId = member;
    load.branch = kKadikoy;
    load.tarih = collection::wireDateText(QDateTime::currentDateTime());
    load.payment = WalletLoadPayment{QStringLiteral("nakit"), lira(credit), kasaId, {}};
    load.kredi = credit;
    load.currency.currencyId = QStringLiteral("dovizTRY");
    load.currency.kurDeger = collection::mainCurrencyRate();
    load.currency.kurAlisSatis = QStringLiteral("alis");
    load.aciklama = QStringLiteral("Cüzdan yükleme");
    return load;
}

} // namespace

Q_DECLARE_METATYPE(QList<standin::wallet::Posting>)

class TestFinansWalletRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    int m_members = 0;

    standin::RecordStore &store() { return m_standin->store(); }

    // A staff user of the club holding exactly `authorities`, signed in.
    void signInStaff(const QJsonObject &authorities)
    {
        const QString id = QStringLiteral("cuzdanPersonel%1").arg(++m_members);
        store().create(kTenant, QStringLiteral("_User"),
                       {{"nameSurname", "Cüzdan Personeli"},
                        {"isStaff", true},
                        {"branchId", kKadikoy},
                        {"authorities", authorities}},
                       id);
        m_app->signIn(Staff(QJsonObject{{"authorities", authorities}}), {.userId = id});
    }

    QString newMember(const QString &branch = QStringLiteral("subeMerkez"))
    {
        const QString id = QStringLiteral("cuzdanUye%1").arg(++m_members);
        store().create(kTenant, QStringLiteral("_User"),
                       {{"nameSurname", QStringLiteral("Cüzdan Üyesi %1").arg(m_members)},
                        {"uname", QStringLiteral("Cüzdan Üyesi %1").arg(m_members)},
                        {"tip", "musteri"},
                        {"isStaff", false},
                        {"gsm", "+90 555 000 00 00"},
                        {"isWoman", m_members % 2 == 0},
                        {"branchId", branch}},
                       id);
        return id;
    }

    int count(const QString &className)
    {
        return int(store().list(kTenant, className, {.limit = 1000000}).size());
    }

    int lastStatus() const
    {
        const auto log = m_standin->requestLog();
        return log.isEmpty() ? 0 : log.last().status;
    }

    // The register's inflow as the register report sums it.
    qint64 registerInKurus(const QString &kasaId)
    {
        core::ApiRequest request;
        const auto reply = testsupport::awaitWithin(
            request.get(QStringLiteral("finans"), QStringLiteral("kasa/durumlar")));
        if (!reply || !reply->success)
            return -1;
        for (const QJsonValue &row : reply->results) {
            if (row[QStringLiteral("objectId")].toString() == kasaId)
                return kurusOf(row[QStringLiteral("inTotal")]);
        }
        return -1;
    }

    // A wallet posting written straight into the store at `date`, for the report filters.
    void putPosting(const QString &member, const QString &branch, standin::wallet::Kind kind,
                    qint64 kurus, const QDateTime &date, const QString &staffId = {})
    {
        standin::wallet::Posting p;
        p.memberId = member;
        p.branchId = branch;
        p.kind = kind;
        p.amountKurus = kurus;
        p.date = date;
        p.title = QStringLiteral("Rapor hareketi");
        p.staffId = staffId;
        store().create(kTenant, standin::wallet::kPostingClass, standin::wallet::recordFields(p));
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void init()
    {
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }
    void cleanupTestCase() { m_standin.reset(); }

    // The wallet's figures are sums over its postings; gifts and unpaid loads never become
    // transferable, and the transferable amount stays within 0 and the balance.
    void totals_data()
    {
        using K = standin::wallet::Kind;
        QTest::addColumn<QList<standin::wallet::Posting>>("postings");
        QTest::addColumn<qint64>("balance");
        QTest::addColumn<qint64>("cash");
        QTest::addColumn<qint64>("gift");
        QTest::addColumn<qint64>("spending");
        QTest::addColumn<qint64>("transferable");

        QTest::newRow("empty") << QList<standin::wallet::Posting>{} << 0LL << 0LL << 0LL << 0LL
                               << 0LL;
        QTest::newRow("cash load, all of it transferable")
            << QList{posting(K::PaidLoad, 50000)} << 50000LL << 50000LL << 0LL << 0LL << 50000LL;
        QTest::newRow("gift and unpaid load are never transferable")
            << QList{posting(K::Gift, 10000), posting(K::UnpaidLoad, 5000)} << 15000LL << 0LL
            << 10000LL << 0LL << 0LL;
        QTest::newRow("spending and an earlier transfer come off the cash")
            << QList{posting(K::PaidLoad, 50000), posting(K::Gift, 10000), posting(K::Spend, 12000),
                     posting(K::Transfer, 20000)}
            << 28000LL << 50000LL << 10000LL << 12000LL << 18000LL;
        QTest::newRow("deduction counts as spending")
            << QList{posting(K::PaidLoad, 50000), posting(K::Deduction, 5000)} << 45000LL << 50000LL
            << 0LL << 5000LL << 45000LL;
        QTest::newRow("spending beyond the cash: never below 0")
            << QList{posting(K::PaidLoad, 1000), posting(K::Gift, 5000), posting(K::Spend, 3000)}
            << 3000LL << 1000LL << 5000LL << 3000LL << 0LL;
        QTest::newRow("wallet in debit") << QList{posting(K::Gift, 5000), posting(K::Spend, 13000)}
                                         << -8000LL << 0LL << 5000LL << 13000LL << 0LL;
        QTest::newRow("cancelled postings count for nothing")
            << QList{posting(K::PaidLoad, 50000), posting(K::PaidLoad, 7000, true),
                     posting(K::Spend, 40000, true)}
            << 50000LL << 50000LL << 0LL << 0LL << 50000LL;
    }
    void totals()
    {
        QFETCH(QList<standin::wallet::Posting>, postings);
        const standin::wallet::Totals totals = standin::wallet::totalsOf(postings);
        QTEST(totals.balanceKurus(), "balance");
        QTEST(totals.cashLoadKurus(), "cash");
        QTEST(totals.giftLoadKurus(), "gift");
        QTEST(totals.spendingKurus(), "spending");
        QTEST(totals.transferableKurus(), "transferable");
    }

    // Paid load 500 (cash into Kadıköy's register), gift 100, deduction 50, transfer of all
    // that may go (450) into the same register: wallet 100 (the gift), nothing transferable,
    // the register 950 richer, the member's debt as it was.
    void walletDay()
    {
        const QString member = newMember();
        const qint64 debtBefore = standin::ledger::memberDebtKurus(store(), kTenant, member);
        const qint64 registerBefore = registerInKurus(kKadikoyRegister);
        QVERIFY(registerBefore >= 0);

        SanalCuzdanApi api;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto loaded = testsupport::awaitWithin(api.krediYukle(cashLoad(member, 500)));
        QVERIFY(loaded);
        QVERIFY2(loaded->success, qPrintable(loaded->messageOr("?")));
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto gift = testsupport::awaitWithin(
            api.sanalCuzdanHediyeKredi(member, lira(100), QStringLiteral("Hoş geldin")));
        QVERIFY(gift && gift->success);
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto deducted = testsupport::awaitWithin(
            api.sanalCuzdanEksilt(member, lira(50), QStringLiteral("Düzeltme")));
        QVERIFY(deducted && deducted->success);

        const auto prepared = testsupport::awaitWithin(api.kasayaAktarHazirla(kKadikoy, member));
        QVERIFY(prepared && prepared->success);
        QJsonObject figures = resultOf(prepared);
        QCOMPARE(kurusOf(figures["toplamNakitYukleme"]), 50000);
        QCOMPARE(kurusOf(figures["toplamHediyeYukleme"]), 10000);
        QCOMPARE(kurusOf(figures["toplamHarcama"]), 5000);
        QCOMPARE(kurusOf(figures["aktarilabilecek"]), 45000);
        QStringList registers;
        for (const QJsonValue &kasa : figures["kasalar"].toArray())
            registers.append(kasa["objectId"].toString());
        QVERIFY(registers.contains(kKadikoyRegister));
        QVERIFY(!registers.contains(kBostanciRegister));
        QCOMPARE(registerInKurus(kKadikoyRegister), registerBefore + 50000);

        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto moved = testsupport::awaitWithin(
            api.kasayaAktar(member, Money::fromKurus(45000), kKadikoy, kKadikoyRegister));
        QVERIFY(moved);
        QVERIFY2(moved->success, qPrintable(moved->messageOr("?")));

        figures = resultOf(testsupport::awaitWithin(api.kasayaAktarHazirla(kKadikoy, member)));
        QCOMPARE(kurusOf(figures["aktarilabilecek"]), 0);
        QCOMPARE(kurusOf(figures["bakiye"]), 10000);
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, member), 10000);
        QCOMPARE(registerInKurus(kKadikoyRegister), registerBefore + 95000);
        QCOMPARE(standin::ledger::memberDebtKurus(store(), kTenant, member), debtBefore);

        // The wallet statement: newest first, who booked it, the balance as its sum.
        const auto statement = testsupport::awaitWithin(api.profilCuzdanExtre(member, {0, 0}));
        QVERIFY(statement && statement->success);
        const QJsonObject rows = resultOf(statement);
        QCOMPARE(rows["totalCount"].toInt(), 4);
        QCOMPARE(kurusOf(rows["sum"]), 10000);
        const QJsonArray items = rows["items"].toArray();
        QCOMPARE(items.size(), 4);
        QCOMPARE(items.first()["direction"].toString(), QStringLiteral("out"));
        QCOMPARE(kurusOf(items.first()["amount"]), 45000);
        QCOMPARE(items.last()["direction"].toString(), QStringLiteral("in"));
        QCOMPARE(items.last()["title"].toString(), QStringLiteral("Cüzdan yükleme"));
        QVERIFY(!items.last()["createdUser"]["nameSurname"].toString().isEmpty());
        QVERIFY(items.at(1)["efektifTarih"].isString());
        const auto page = resultOf(testsupport::awaitWithin(api.profilCuzdanExtre(member, {2, 1})));
        QCOMPARE(page["items"].toArray().size(), 2);
        QCOMPARE(page["totalCount"].toInt(), 4);

        // The account statement's header shows the same wallet balance.
        const auto account =
            testsupport::awaitWithin(FinanceProvider().hesapExtresi(member, 1, false, false));
        QVERIFY(account && account->success);
        QCOMPARE(kurusOf(resultOf(account)["sanalCuzdanBakiye"]), 10000);
    }

    // A card load books into its bank account; a foreign currency load credits the wallet with
    // its value in the main currency.
    void loadSources()
    {
        const QString member = newMember();
        SanalCuzdanApi api;
        WalletLoad card = cashLoad(member, 200);
        card.payment = WalletLoadPayment{QStringLiteral("kk"), lira(200), {}, kAnyBranchAccount};
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto paid = testsupport::awaitWithin(api.krediYukle(card));
        QVERIFY(paid);
        QVERIFY2(paid->success, qPrintable(paid->messageOr("?")));
        const auto payment = store().get(kTenant, QStringLiteral("FinansHareket"),
                                         resultOf(paid)["paymentId"].toString());
        QVERIFY(payment);
        QCOMPARE(payment->fields["hesapId"].toString(), kAnyBranchAccount);
        QCOMPARE(payment->fields["direction"].toString(), QStringLiteral("in"));

        WalletLoad dollars = cashLoad(member, 10);
        dollars.payment.reset();
        dollars.currency.currencyId = QStringLiteral("dovizUSD");
        dollars.currency.kurDeger = *readRate(QStringLiteral("32,4567")).rate;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto unpaid = testsupport::awaitWithin(api.krediYukle(dollars));
        QVERIFY(unpaid);
        QVERIFY2(unpaid->success, qPrintable(unpaid->messageOr("?")));
        // 10 $ at 32.4567 is 324,57.
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, member), 20000 + 32457);
        const auto figures =
            resultOf(testsupport::awaitWithin(api.kasayaAktarHazirla(kKadikoy, member)));
        QCOMPARE(kurusOf(figures["aktarilabilecek"]), 20000);
    }

    // Each refusal answers 400 with a Turkish text and writes nothing.
    void refusals_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("body");
        //! What the refusal names.
        QTest::addColumn<QString>("reason");

        const QJsonObject cash{{"price", 100}, {"source", "nakit"}, {"kasaId", "kasaMerkez1"}};
        const auto load = [&](const QJsonObject &changes) {
            QJsonObject body{{"cariId", "@member"},
                             {"branch", "subeMerkez"},
                             {"tarih", collection::wireDateText(QDateTime::currentDateTime())},
                             {"payments", QJsonArray{cash}},
                             {"kredi", 100},
                             {"price", 100},
                             {"currencyId", "dovizTRY"},
                             {"kurDeger", "1.0"},
                             {"kurAlisSatis", "alis"},
                             {"aciklama", ""}};
            for (auto it = changes.begin(); it != changes.end(); ++it)
                body.insert(it.key(), it.value());
            return body;
        };
        const auto transfer = [](const char *amount, const char *kasaId = "kasaMerkez1") {
            return QJsonObject{{"amount", amount}, {"kasaId", kasaId}, {"branchId", "subeMerkez"}};
        };
        QTest::newRow("gift of 0")
            << "cuzdan-hediye-kredi" << QJsonObject{{"kredi", "0.0"}, {"cariId", "@member"}}
            << QStringLiteral("sıfırdan büyük");
        QTest::newRow("gift below 0")
            << "cuzdan-hediye-kredi" << QJsonObject{{"kredi", "-50.0"}, {"cariId", "@member"}}
            << QStringLiteral("sıfırdan büyük");
        QTest::newRow("gift of three decimals")
            << "cuzdan-hediye-kredi" << QJsonObject{{"kredi", "12.505"}, {"cariId", "@member"}}
            << QStringLiteral("iki ondalık");
        QTest::newRow("gift of text")
            << "cuzdan-hediye-kredi" << QJsonObject{{"kredi", "abc"}, {"cariId", "@member"}}
            << QStringLiteral("iki ondalık");
        QTest::newRow("deduction of 0")
            << "cuzdan-kredi-dusur" << QJsonObject{{"kredi", 0}, {"cariId", "@member"}}
            << QStringLiteral("sıfırdan büyük");
        QTest::newRow("gift to an unknown member")
            << "cuzdan-hediye-kredi" << QJsonObject{{"kredi", "50.0"}, {"cariId", "yokBoyleUye"}}
            << QStringLiteral("Üye bulunamadı");
        QTest::newRow("load of a fraction")
            << "cuzdan-kredi-yukle" << load({{"kredi", 12.5}, {"price", 12.5}})
            << QStringLiteral("tam sayı");
        QTest::newRow("load of 0") << "cuzdan-kredi-yukle" << load({{"kredi", 0}, {"price", 0}})
                                   << QStringLiteral("tam sayı");
        QTest::newRow("load of text")
            << "cuzdan-kredi-yukle" << load({{"kredi", "1.500"}, {"price", "1.500"}})
            << QStringLiteral("tam sayı");
        QTest::newRow("load with payment unlike the credit")
            << "cuzdan-kredi-yukle"
            << load({{"payments",
                      QJsonArray{QJsonObject{
                          {"price", 90}, {"source", "nakit"}, {"kasaId", "kasaMerkez1"}}}}})
            << QStringLiteral("krediyle aynı");
        QTest::newRow("cash load without register")
            << "cuzdan-kredi-yukle"
            << load({{"payments", QJsonArray{QJsonObject{{"price", 100}, {"source", "nakit"}}}}})
            << QStringLiteral("Kasa seçin");
        QTest::newRow("card load without account")
            << "cuzdan-kredi-yukle"
            << load({{"payments", QJsonArray{QJsonObject{{"price", 100}, {"source", "kk"}}}}})
            << QStringLiteral("Banka ve hesap seçin");
        QTest::newRow("load into another branch's register")
            << "cuzdan-kredi-yukle"
            << load({{"payments",
                      QJsonArray{QJsonObject{
                          {"price", 100}, {"source", "nakit"}, {"kasaId", "kasaBostnc1"}}}}})
            << QStringLiteral("bu şubeye ait değil");
        QTest::newRow("load of an unknown member")
            << "cuzdan-kredi-yukle" << load({{"cariId", "yokBoyleUye"}})
            << QStringLiteral("Üye bulunamadı");
        QTest::newRow("load without branch")
            << "cuzdan-kredi-yukle" << load({{"branch", ""}}) << QStringLiteral("Şube seçin");
        QTest::newRow("load dated tomorrow")
            << "cuzdan-kredi-yukle"
            << load({{"tarih", collection::wireDateText(QDateTime::currentDateTime().addDays(1))}})
            << QStringLiteral("bugünden sonra");
        QTest::newRow("transfer above the transferable")
            << "cuzdan-kasaya-aktar/@member" << transfer("300.01")
            << QStringLiteral("aktarılabilecek tutarı (300,00");
        QTest::newRow("transfer of 0")
            << "cuzdan-kasaya-aktar/@member" << transfer("0.0") << QStringLiteral("sıfırdan büyük");
        QTest::newRow("transfer of three decimals")
            << "cuzdan-kasaya-aktar/@member" << transfer("10.001") << QStringLiteral("iki ondalık");
        QTest::newRow("transfer into another branch's register")
            << "cuzdan-kasaya-aktar/@member" << transfer("10.0", "kasaBostnc1")
            << QStringLiteral("bu şubeye ait değil");
        QTest::newRow("transfer without register")
            << "cuzdan-kasaya-aktar/@member" << transfer("10.0", "")
            << QStringLiteral("Kasa seçin");
        QTest::newRow("transfer of an unknown member")
            << "cuzdan-kasaya-aktar/yokBoyleUye" << transfer("10.0")
            << QStringLiteral("Üye bulunamadı");
    }
    void refusals()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, body);
        // A member with 300 transferable (a paid load of 300 and a gift of 100).
        const QString member = newMember();
        SanalCuzdanApi api;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        QVERIFY(testsupport::awaitWithin(api.krediYukle(cashLoad(member, 300)))->success);
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        QVERIFY(
            testsupport::awaitWithin(api.sanalCuzdanHediyeKredi(member, lira(100), {}))->success);

        endpoint.replace(QStringLiteral("@member"), member);
        if (body["cariId"].toString() == QLatin1String("@member"))
            body.insert("cariId", member);
        const int postings = count(standin::wallet::kPostingClass);
        const int movements = count(QStringLiteral("FinansHareket"));
        core::ApiRequest request;
        request.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        const auto reply = testsupport::awaitWithin(
            request.post(QStringLiteral("finans/sanal-cuzdan"), endpoint, body));
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QCOMPARE(lastStatus(), 400);
        QFETCH(QString, reason);
        QVERIFY2(reply->messageOr({}).contains(reason), qPrintable(reply->messageOr({})));
        QCOMPARE(count(standin::wallet::kPostingClass), postings);
        QCOMPARE(count(QStringLiteral("FinansHareket")), movements);
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, member), 40000);
    }

    // The same keyed request sent twice books once; a new key books again.
    void keyedRequestsBookOnce()
    {
        const QString member = newMember();
        SanalCuzdanApi api;
        const int movements = count(QStringLiteral("FinansHareket"));
        const QString loadKey = core::ApiRequest::newIdempotencyKey();
        for (int i = 0; i < 2; ++i) {
            api.setIdempotencyKey(loadKey);
            const auto reply = testsupport::awaitWithin(api.krediYukle(cashLoad(member, 250)));
            QVERIFY(reply && reply->success);
        }
        const QString giftKey = core::ApiRequest::newIdempotencyKey();
        for (int i = 0; i < 2; ++i) {
            api.setIdempotencyKey(giftKey);
            QVERIFY(testsupport::awaitWithin(api.sanalCuzdanHediyeKredi(member, lira(10), {}))
                        ->success);
        }
        const QString transferKey = core::ApiRequest::newIdempotencyKey();
        for (int i = 0; i < 2; ++i) {
            api.setIdempotencyKey(transferKey);
            QVERIFY(testsupport::awaitWithin(
                        api.kasayaAktar(member, lira(200), kKadikoy, kKadikoyRegister))
                        ->success);
        }
        QCOMPARE(standin::wallet::list(store(), kTenant, member).size(), 3);
        QCOMPARE(count(QStringLiteral("FinansHareket")), movements + 2);
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, member), 25000 + 1000 - 20000);

        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        QVERIFY(
            testsupport::awaitWithin(api.sanalCuzdanHediyeKredi(member, lira(10), {}))->success);
        QCOMPARE(standin::wallet::list(store(), kTenant, member).size(), 4);
    }

    // Credits and debits: members of the chosen branches whose wallet is above / below 0,
    // largest first, paged, with the keys the report rows read.
    void memberReports()
    {
        store().create(kTenant, QStringLiteral("Sube"), {{"branchName", "Cüzdan Test Şube"}},
                       QStringLiteral("cuzdanSube1"));
        const QString branch = QStringLiteral("cuzdanSube1");
        const QDateTime when = QDateTime::currentDateTime().addDays(-1);
        using K = standin::wallet::Kind;
        const QString rich = newMember(branch);
        const QString richer = newMember(branch);
        const QString owing = newMember(branch);
        const QString even = newMember(branch);
        putPosting(rich, branch, K::Gift, 5000, when);
        putPosting(richer, branch, K::PaidLoad, 9000, when);
        putPosting(owing, branch, K::Spend, 2550, when);
        putPosting(even, branch, K::Gift, 1000, when);
        putPosting(even, branch, K::Spend, 1000, when);

        SanalCuzdanApi api;
        auto reply = testsupport::awaitWithin(api.sanalCuzdanArtilar(branch, {0, 0}));
        QVERIFY(reply && reply->success);
        QJsonObject result = resultOf(reply);
        QCOMPARE(result["totalCount"].toInt(), 2);
        QCOMPARE(kurusOf(result["sum"]), 14000);
        QJsonArray items = result["items"].toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0)["objectId"].toString(), richer);
        QCOMPARE(kurusOf(items.at(0)["credit"]), 9000);
        for (const char *key : {"avatar", "avatarUrl", "branch", "uname", "nameSurname", "gsmNo",
                                "isWoman", "credit", "registerDate", "createdAt"})
            QVERIFY2(items.at(0).toObject().contains(key), key);
        QCOMPARE(items.at(0)["branch"]["branchName"].toString(),
                 QStringLiteral("Cüzdan Test Şube"));
        QCOMPARE(items.at(0)["gsmNo"].toString(), QStringLiteral("+90 555 000 00 00"));

        reply = testsupport::awaitWithin(api.sanalCuzdanArtilar(branch, {1, 1}));
        items = resultOf(reply)["items"].toArray();
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.at(0)["objectId"].toString(), rich);

        // A JSON list of branches: one of them is this one.
        reply = testsupport::awaitWithin(
            api.sanalCuzdanEksiler(QStringLiteral("[\"%1\",\"subeBostnc\"]").arg(branch), {0, 0}));
        QVERIFY(reply && reply->success);
        result = resultOf(reply);
        QCOMPARE(result["totalCount"].toInt(), 1);
        QCOMPARE(result["items"][0]["objectId"].toString(), owing);
        QCOMPARE(kurusOf(result["items"][0]["credit"]), -2550);

        // Every branch: the seeded wallets in debit are there too.
        reply = testsupport::awaitWithin(api.sanalCuzdanEksiler(std::nullopt, {0, 0}));
        QVERIFY(resultOf(reply)["totalCount"].toInt() >= 3);
    }

    // Movements between two moments, of a direction, a staff user and branches, in either
    // order, paged; "sum" is loads less spending over every match.
    void movementsReport()
    {
        store().create(kTenant, QStringLiteral("Sube"), {{"branchName", "Hareket Şube"}},
                       QStringLiteral("cuzdanSube2"));
        const QString branch = QStringLiteral("cuzdanSube2");
        const QString member = newMember(branch);
        const QDateTime day(QDate(2021, 3, 10), QTime(12, 0));
        using K = standin::wallet::Kind;
        putPosting(member, branch, K::PaidLoad, 10000, day.addSecs(-3600), "userAdmin1");
        putPosting(member, branch, K::Spend, 2500, day, "userStaff1");
        putPosting(member, branch, K::Gift, 1000, day.addSecs(3600), "userAdmin1");
        putPosting(member, branch, K::Spend, 700, day.addDays(2), "userStaff1"); // out of range
        putPosting(member, kKadikoy, K::Spend, 300, day, "userStaff1");          // other branch

        const auto query = [&](const QString &direction, bool ascending, PageWindow window,
                               const QString &staff = {}) {
            WalletMovementQuery q;
            q.branch = branch;
            q.direction = direction;
            q.start = QDateTime(day.date(), QTime(0, 0));
            q.end = QDateTime(day.date(), QTime(23, 59, 59, 999));
            q.window = window;
            q.ascending = ascending;
            q.staffId = staff;
            SanalCuzdanApi api;
            return resultOf(testsupport::awaitWithin(api.sanalCuzdanHareketleri(q)));
        };
        const auto amounts = [](const QJsonObject &result) {
            QList<qint64> list;
            for (const QJsonValue &row : result["items"].toArray())
                list.append(kurusOf(row["amount"]));
            return list;
        };

        QJsonObject all = query({}, true, {0, 0});
        QCOMPARE(all["totalCount"].toInt(), 3);
        QCOMPARE(amounts(all), (QList<qint64>{10000, 2500, 1000}));
        QCOMPARE(kurusOf(all["sum"]), 10000 - 2500 + 1000);
        const QJsonObject first = all["items"][0].toObject();
        for (const char *key : {"avatar", "branch", "createdAt", "uname", "nameSurname", "userId",
                                "title", "urunler", "createdusername", "direction", "amount"})
            QVERIFY2(first.contains(key), key);
        QCOMPARE(first["userId"].toString(), member);
        QCOMPARE(first["createdusername"].toString(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(first["branch"]["branchName"].toString(), QStringLiteral("Hareket Şube"));

        QCOMPARE(amounts(query({}, false, {0, 0})), (QList<qint64>{1000, 2500, 10000}));
        QCOMPARE(amounts(query({}, false, {1, 1})), QList<qint64>{2500});
        QCOMPARE(query({}, false, {1, 1})["totalCount"].toInt(), 3);
        const QJsonObject in = query(QStringLiteral("in"), true, {0, 0});
        QCOMPARE(amounts(in), (QList<qint64>{10000, 1000}));
        QCOMPARE(kurusOf(in["sum"]), 11000);
        const QJsonObject out = query(QStringLiteral("out"), true, {0, 0});
        QCOMPARE(amounts(out), QList<qint64>{2500});
        QCOMPARE(out["items"][0]["direction"].toString(), QStringLiteral("out"));
        QCOMPARE(amounts(query({}, true, {0, 0}, QStringLiteral("userStaff1"))),
                 QList<qint64>{2500});

        // Both dates are needed; an unknown direction is refused.
        core::ApiRequest request;
        auto reply = testsupport::awaitWithin(request.get(
            QStringLiteral("finans/sanal-cuzdan"), QStringLiteral("cuzdan-hareketleri"),
            QJsonObject{{"startDate", ""}, {"expiryDate", ""}, {"limit", "0"}, {"skip", "0"}}));
        QVERIFY(reply && !reply->success);
        QCOMPARE(lastStatus(), 400);
        reply = testsupport::awaitWithin(
            request.get(QStringLiteral("finans/sanal-cuzdan"), QStringLiteral("cuzdan-hareketleri"),
                        QJsonObject{{"startDate", "2021-03-10T00:00:00.000"},
                                    {"expiryDate", "2021-03-10T23:59:59.999"},
                                    {"direction", "yukari"}}));
        QVERIFY(reply && !reply->success);
        QCOMPARE(lastStatus(), 400);
    }

    // What a credit load of a branch may use; without a branch no register or account.
    void loadPreparation()
    {
        const QString member = newMember();
        SanalCuzdanApi api;
        auto reply = testsupport::awaitWithin(api.yuklemeHazirla(kKadikoy, member));
        QVERIFY(reply && reply->success);
        QJsonObject result = resultOf(reply);
        QVERIFY(!result["currencyItems"].toArray().isEmpty());
        QCOMPARE(result["currencyItems"][0]["mainCurrency"].toBool(), true);
        QStringList registers;
        for (const QJsonValue &kasa : result["kasalar"].toArray())
            registers.append(kasa["objectId"].toString());
        QVERIFY(registers.contains(kKadikoyRegister));
        QVERIFY(!registers.contains(kBostanciRegister));
        QVERIFY(result["bankalar"].isArray());
        QVERIFY(!result["hesaplar"].toArray().isEmpty());

        reply = testsupport::awaitWithin(api.yuklemeHazirla(std::nullopt, member));
        QVERIFY(reply && reply->success);
        result = resultOf(reply);
        QVERIFY(result["kasalar"].toArray().isEmpty());
        QVERIFY(result["hesaplar"].toArray().isEmpty());

        reply = testsupport::awaitWithin(api.yuklemeHazirla(kKadikoy, QStringLiteral("yokBoyle")));
        QVERIFY(reply && !reply->success);
    }

    // Each route asks for its own permission of module "finans".
    void permissions_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("allowed");

        const QStringList page{"finans-st_cuzdan_page"};
        QTest::newRow("statement without the wallet page") << QStringList{} << "extre" << false;
        QTest::newRow("statement with it") << page << "extre" << true;
        QTest::newRow("gift without the wallet page")
            << QStringList{"finans-st_add_payment"} << "gift" << false;
        QTest::newRow("gift with it") << page << "gift" << true;
        QTest::newRow("unpaid load with the wallet page") << page << "unpaidLoad" << true;
        QTest::newRow("paid load without taking payments") << page << "paidLoad" << false;
        QTest::newRow("paid load with both")
            << QStringList{"finans-st_cuzdan_page", "finans-st_add_payment"} << "paidLoad" << true;
        QTest::newRow("transfer preparation") << page << "transferPrepare" << true;
        QTest::newRow("movements report without its key") << page << "movements" << false;
        QTest::newRow("movements report")
            << QStringList{"finans-cuzdanHareketleri"} << "movements" << true;
        QTest::newRow("credits report") << QStringList{"finans-cuzdanArtilar"} << "credits" << true;
        QTest::newRow("credits report with the debits key")
            << QStringList{"finans-cuzdanEksiler"} << "credits" << false;
        QTest::newRow("debits report") << QStringList{"finans-cuzdanEksiler"} << "debits" << true;
        QTest::newRow("full finance permission")
            << QStringList{"finans-full"} << "paidLoad" << true;
    }
    void permissions()
    {
        QFETCH(QStringList, grants);
        QFETCH(QString, route);
        QFETCH(bool, allowed);
        const QString member = newMember();
        QJsonObject authorities{{"PanelShow", true}};
        for (const QString &grant : grants)
            authorities.insert(grant, true);
        signInStaff(authorities);
        if (QTest::currentTestFailed())
            return;
        const int postings = count(standin::wallet::kPostingClass);

        SanalCuzdanApi api;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        std::optional<RestResult> reply;
        if (route == QLatin1String("extre")) {
            reply = testsupport::awaitWithin(api.profilCuzdanExtre(member, {10, 0}));
        } else if (route == QLatin1String("gift")) {
            reply = testsupport::awaitWithin(api.sanalCuzdanHediyeKredi(member, lira(5), {}));
        } else if (route == QLatin1String("unpaidLoad") || route == QLatin1String("paidLoad")) {
            WalletLoad load = cashLoad(member, 40);
            if (route == QLatin1String("unpaidLoad"))
                load.payment.reset();
            reply = testsupport::awaitWithin(api.krediYukle(load));
        } else if (route == QLatin1String("transferPrepare")) {
            reply = testsupport::awaitWithin(api.kasayaAktarHazirla(kKadikoy, member));
        } else if (route == QLatin1String("movements")) {
            WalletMovementQuery q;
            q.start = QDateTime::currentDateTime().addDays(-1);
            q.end = QDateTime::currentDateTime();
            q.window = {10, 0};
            reply = testsupport::awaitWithin(api.sanalCuzdanHareketleri(q));
        } else if (route == QLatin1String("credits")) {
            reply = testsupport::awaitWithin(api.sanalCuzdanArtilar(std::nullopt, {10, 0}));
        } else if (route == QLatin1String("debits")) {
            reply = testsupport::awaitWithin(api.sanalCuzdanEksiler(std::nullopt, {10, 0}));
        }
        QVERIFY(reply);
        QVERIFY2(reply->success == allowed, qPrintable(reply->messageOr("(no message)")));
        if (!allowed) {
            QCOMPARE(lastStatus(), 403);
            QCOMPARE(count(standin::wallet::kPostingClass), postings);
        }
    }

    // The seeded wallets: one in credit with loads, a gift, spends and a transfer.
    void seededWallets()
    {
        const standin::wallet::Totals zeynep =
            standin::wallet::totals(store(), kTenant, QStringLiteral("musteri001"));
        QCOMPARE(zeynep.balanceKurus(), 24450);
        QCOMPARE(zeynep.transferableKurus(), 14450);
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, QStringLiteral("musteri002")),
                 -8000);
        QCOMPARE(standin::wallet::balanceKurus(store(), kTenant, QStringLiteral("musteri006")),
                 -4000);
        for (const standin::wallet::Posting &p : standin::wallet::listAll(store(), kTenant)) {
            if (!p.source.isEmpty() && p.source.startsWith(QLatin1String("FinansHareket/")))
                QVERIFY2(store().get(kTenant, QStringLiteral("FinansHareket"), p.source.mid(14)),
                         qPrintable(p.source));
        }
    }
};

QTEST_MAIN(TestFinansWalletRoutes)
#include "tst_finans_wallet_routes.moc"
