// Money through the documents' paths, on the stand-in: after each booking the member's account
// and wallet, summed afresh from their postings, equal what the statement shows, to the kuruş.
// Wallet credit used on a sales invoice or order is spent once and pays that share of the
// document; two instances on one database file never spend the same credit twice; an
// idempotency key answers a repeat of its own request and refuses any other; a cancelled
// money movement takes its wallet side with it, or is refused once the credit is spent.

#include "module/muhasebe/model/fis_fatura_item.h"
#include "standin/ledger.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/wallet_ledger.h"
#include "standin/write_transaction.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QSemaphore>
#include <QTest>
#include <QThread>

using namespace testsupport;
using namespace standin;

namespace {
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kMember = QStringLiteral("musteri003");

QJsonObject lineJson(const char *quantity, const char *price, const char *vat)
{
    muhasebe::FisFaturaItemModel line(muhasebe::FaturaType::satis, QStringLiteral("k"));
    line.adet = *muhasebe::Fixed4::parse(QString::fromLatin1(quantity));
    line.fiyat = *muhasebe::Fixed4::parse(QString::fromLatin1(price));
    line.vergi = muhasebe::SDropDownModel{QString::fromLatin1(vat), QString::fromLatin1(vat)};
    line.model = muhasebe::StockSearchResultModel{
        QStringLiteral("Deneme kalemi"),
        {{"objectId", "urunDeneme"}, {"productName", "Deneme kalemi"}}};
    line.calculateItem();
    return line.toJson().toObject();
}

// A paper sales invoice of `price` without VAT, paid `credit` from the wallet.
QJsonObject invoice(const char *price, double credit)
{
    return {{"documentType", "paper"},
            {"branch", "subeMerkez"},
            {"cariId", kMember},
            {"doviz", "dovizTRY"},
            {"kur", "1.0000"},
            {"kurAlisSatis", "alis"},
            {"stopajOrani", "0.0"},
            {"stokDurumu", "aktif"},
            {"tarih", "2026-12-10 10:00:00.000"},
            {"faturaNo", ""},
            {"payments", QJsonArray{}},
            {"installments", QJsonArray{}},
            {"usedCredit", credit},
            {"kalemler", QJsonArray{lineJson("1", price, "0")}}};
}

QJsonObject order(const char *price, double credit)
{
    QJsonObject body = invoice(price, credit);
    body.insert("documentType", "order");
    body.insert("departman", "muhasebe");
    return body;
}

// The backup of a primary and backup pair, serving from a thread of its own as a second
// process would, so that its requests interleave with the primary's.
class ThreadedBackup : public QThread
{
public:
    explicit ThreadedBackup(const StandinFixture &primary)
        : m_primary(primary)
    {}
    QUrl tenantUrl(const QString &path) const
    {
        return QUrl(m_url.toString().replace(QStringLiteral("PATH"), path));
    }
    bool ready()
    {
        start();
        m_started.acquire();
        return m_ok;
    }

protected:
    void run() override
    {
        {
            auto backup = StandinFixture::backupOf(m_primary);
            m_ok = backup->start();
            m_url = backup->tenantUrl(QStringLiteral("PATH"));
            m_started.release();
            exec();
        }
    }

private:
    const StandinFixture &m_primary;
    QSemaphore m_started;
    bool m_ok = false;
    QUrl m_url;
};
} // namespace

class TestMuhasebeMoneyPaths : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;

    void loadWallet(qint64 kurus)
    {
        WriteTransaction transaction(m_standin->store());
        wallet::Posting gift;
        gift.memberId = kMember;
        gift.branchId = QStringLiteral("subeMerkez");
        gift.kind = wallet::Kind::Gift;
        gift.amountKurus = kurus;
        gift.date = QDateTime::currentDateTimeUtc();
        gift.title = QStringLiteral("Hediye");
        wallet::append(m_standin->store(), transaction, kDemo, gift);
        transaction.commit();
    }
    qint64 walletKurus() { return wallet::balanceKurus(m_standin->store(), kDemo, kMember); }
    qint64 debtKurus() { return ledger::memberDebtKurus(m_standin->store(), kDemo, kMember); }
    static qint64 kurusOf(const QJsonValue &wire) { return qRound64(wire.toDouble() * 100); }

    // The account and the wallet summed afresh from every posting equal the statement's
    // figures.
    void verifyShownBalances()
    {
        qint64 debt = 0;
        for (const ledger::Posting &posting : ledger::list(m_standin->store(), kDemo, kMember))
            debt += posting.signedKurus();
        qint64 credit = 0;
        for (const wallet::Posting &posting : wallet::list(m_standin->store(), kDemo, kMember))
            credit += posting.signedKurus();
        const QJsonObject shown =
            m_admin.getNow(m_standin->tenantUrl("finans/hesap-extresi/" + kMember))
                .json.value("result")
                .toObject();
        QCOMPARE(kurusOf(shown.value("guncelBakiye")), -debt);
        QCOMPARE(kurusOf(shown.value("sanalCuzdanBakiye")), credit);
    }

private slots:
    void init() { QVERIFY(startStandinWithAdmin(m_standin, m_admin)); }
    void cleanup() { m_standin.reset(); }

    QJsonObject statementNow()
    {
        return m_admin.getNow(m_standin->tenantUrl("finans/hesap-extresi/" + kMember))
            .json.value("result")
            .toObject();
    }

    // Regression: the wallet share of an invoice was spent from the wallet and still owed in
    // full on the account; an order's credit was checked and never spent. And: the statement
    // showed the share as a collection row of its own, with no wallet part on the sale's row.
    void walletCreditPaysItsShareOnce_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonObject>("body");
        QTest::newRow("invoice") << "muhasebe/fatura/satis-kaydet" << invoice("100", 40);
        QTest::newRow("order") << "muhasebe/siparis/satis-kaydet" << order("100", 40);
    }
    void walletCreditPaysItsShareOnce()
    {
        QFETCH(QString, path);
        QFETCH(QJsonObject, body);
        loadWallet(5000);
        const qint64 walletBefore = walletKurus();
        const qint64 debtBefore = debtKurus();
        for (int attempt = 0; attempt < 2; ++attempt) {
            const HttpResult reply = m_admin.sendNow("POST", path, body, "credit-1");
            QVERIFY2(reply.status == 200, QJsonDocument(reply.json).toJson().constData());
        }
        QCOMPARE(walletKurus(), walletBefore - 4000);
        QCOMPARE(debtKurus(), debtBefore + 10000 - 4000);
        verifyShownBalances();

        // One row for the document: the whole amount, its wallet part, and the balance after
        // both postings; the member's rows before it keep their balances.
        const qint64 rowsBefore = statementNow().value("totalCount").toInteger();
        const HttpResult other = m_admin.sendNow("POST", path, body, "credit-2");
        QVERIFY2(other.status == 200, QJsonDocument(other.json).toJson().constData());
        const QJsonObject shown = statementNow();
        QCOMPARE(shown.value("totalCount").toInteger(), rowsBefore + 1);
        const QJsonArray rows = shown.value("items").toArray();
        QVERIFY(rows.size() >= 2);
        const QJsonObject row = rows.at(0).toObject();
        QCOMPARE(row.value("islem_turu").toString(), QStringLiteral("siparis"));
        QCOMPARE(kurusOf(row.value("meblag")), qint64(10000));
        QCOMPARE(kurusOf(row.value("kreditutar")), qint64(4000));
        QCOMPARE(row.value("aciklama").toString(), QStringLiteral("Deneme kalemi"));
        QCOMPARE(kurusOf(row.value("bakiye")), kurusOf(shown.value("guncelBakiye")));
        QCOMPARE(kurusOf(rows.at(1).toObject().value("bakiye")) - (10000 - 4000),
                 kurusOf(row.value("bakiye")));
    }

    // Regression: changing an order cancelled every posting of the order, the account side of
    // its wallet share with them, so the member owed the spent credit again.
    void aChangedOrderKeepsItsWalletShare()
    {
        loadWallet(5000);
        const qint64 debtBefore = debtKurus();
        const HttpResult saved =
            m_admin.sendNow("POST", "muhasebe/siparis/satis-kaydet", order("100", 40), "o-1");
        QVERIFY2(saved.status == 200, QJsonDocument(saved.json).toJson().constData());
        const QString orderId = saved.json.value("result").toObject().value("objectId").toString();
        const auto changed = [&](const char *price) {
            QJsonObject body = order(price, 0);
            for (const char *key : {"usedCredit", "payments", "installments"})
                body.remove(QLatin1String(key));
            return m_admin.sendNow("PATCH", "muhasebe/siparis/siparis-guncelle/" + orderId, body,
                                   QByteArray("o-change-") + price);
        };
        HttpResult reply = changed("120");
        QVERIFY2(reply.status == 200, QJsonDocument(reply.json).toJson().constData());
        QCOMPARE(debtKurus(), debtBefore + 12000 - 4000);
        const QJsonObject row = statementNow().value("items").toArray().at(0).toObject();
        QCOMPARE(kurusOf(row.value("meblag")), qint64(12000));
        QCOMPARE(kurusOf(row.value("kreditutar")), qint64(4000));
        // Below the credit already spent on it: refused, nothing changes.
        reply = changed("30");
        QCOMPARE(reply.status, 422);
        QCOMPARE(debtKurus(), debtBefore + 12000 - 4000);
        verifyShownBalances();
    }

    // Regression: the wallet was checked before the write lock was taken, so the primary and
    // the backup spent the same credit in parallel (the wallet ended below zero).
    void twoInstancesNeverSpendTheSameCredit()
    {
        loadWallet(10000);
        const qint64 before = walletKurus();
        QVERIFY(before >= 10000 && before < 20 * 1500);
        ThreadedBackup backup(*m_standin);
        QVERIFY(backup.ready());
        // All twenty on the way at once: a task runs up to its first wait when it is made.
        std::vector<QCoro::Task<HttpResult>> replies;
        for (int i = 0; i < 20; ++i) {
            const QString path = QStringLiteral("muhasebe/fatura/satis-kaydet");
            const QUrl url = i % 2 ? backup.tenantUrl(path) : m_standin->tenantUrl(path);
            replies.push_back(
                m_admin.send("POST", url, invoice("15", 15), "parallel-" + QByteArray::number(i)));
        }
        int saved = 0;
        for (QCoro::Task<HttpResult> &reply : replies) {
            const int status = QCoro::waitFor(std::move(reply)).status;
            QVERIFY2(status == 200 || status == 422, qPrintable(QString::number(status)));
            saved += status == 200;
        }
        backup.quit();
        backup.wait();
        QCOMPARE(saved, int(before / 1500));
        QCOMPARE(walletKurus(), before % 1500);
        verifyShownBalances();
    }

    // Regression: the store ran with synchronous=NORMAL, so an answered booking could be lost
    // on a power loss.
    void answeredBookingsReachTheDisk()
    {
        QVERIFY(m_standin->store().commitsAreDurable());
        auto backup = StandinFixture::backupOf(*m_standin);
        QVERIFY(backup->start());
        QVERIFY(backup->store().commitsAreDurable());
    }

    // Regression: 4 294 967,296 × 42 949 672,96 wrapped around the integer range and a line
    // was computed (and booked) from the truncated product.
    void linesBeyondTheBoundsAreRefused_data()
    {
        QTest::addColumn<QString>("quantity");
        QTest::addColumn<QString>("price");
        QTest::addColumn<bool>("refused");
        QTest::newRow("wrapping product") << "4294967.296"
                                          << "42949672.96" << true;
        QTest::newRow("quantity beyond") << "1000000.0001"
                                         << "1" << true;
        QTest::newRow("price beyond") << "1"
                                      << "100000000.0001" << true;
        QTest::newRow("subtotal beyond") << "1000000"
                                         << "10001" << true;
        QTest::newRow("at the bounds") << "1000"
                                       << "10000000" << false;
    }
    void linesBeyondTheBoundsAreRefused()
    {
        QFETCH(QString, quantity);
        QFETCH(QString, price);
        QFETCH(bool, refused);
        muhasebe::FisFaturaItemModel line(muhasebe::FaturaType::satis, QStringLiteral("k"));
        line.adet = *muhasebe::Fixed4::parse(quantity);
        line.fiyat = *muhasebe::Fixed4::parse(price);
        line.calculateItem();
        QCOMPARE(line.refusal() == muhasebe::LineRefusal::BeyondBounds, refused);
        if (!refused)
            return;
        QCOMPARE(line.amounts().araToplam, core::Money());
        const qint64 debt = debtKurus();
        QJsonObject body = invoice("1", 0);
        QJsonObject sent = lineJson("1", "1", "0");
        sent.insert("adet", quantity.toDouble());
        sent.insert("fiyat", price.toDouble());
        body.insert("kalemler", QJsonArray{sent});
        const HttpResult reply = m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet", body);
        QCOMPARE(reply.status, 422);
        QVERIFY2(reply.json.value("error").toString().contains("sınırı"),
                 QJsonDocument(reply.json).toJson().constData());
        QCOMPARE(debtKurus(), debt);
    }

    // A list of another type was read as none: a sales invoice or order of 1.500,00 with a
    // collection of 300,00 answered 200 and booked the whole 1.500,00 as the member's debt.
    void aListOfAnotherTypeIsRefused_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        const QJsonObject cash{{"source", "cash"}, {"price", 300}, {"kasaId", "kasaMerkez1"}};
        const QJsonObject due{{"vadeTutar", 300}, {"vadeTarih", "2027-01-10T00:00:00.000"}};
        for (const char *route :
             {"muhasebe/fatura/satis-kaydet", "muhasebe/siparis/satis-kaydet"}) {
            const QString document = QString::fromLatin1(route).section(u'/', 1, 1);
            const auto row = [&](const char *what) -> QTestData & {
                return QTest::addRow("%s, %s", qPrintable(document), what) << QString(route);
            };
            row("payments as an object") << "payments" << QJsonValue(cash);
            row("payments as a text") << "payments" << QJsonValue("300");
            row("payments as a number") << "payments" << QJsonValue(300);
            row("instalments as an object") << "installments" << QJsonValue(due);
            row("instalments as a text") << "installments" << QJsonValue("300");
            row("lines as an object") << "kalemler" << QJsonValue(lineJson("1", "1500", "0"));
        }
    }
    void aListOfAnotherTypeIsRefused()
    {
        QFETCH(QString, route);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QJsonObject body = route.contains(u"siparis") ? order("1500", 0) : invoice("1500", 0);
        body.insert(
            "payments",
            QJsonArray{QJsonObject{{"source", "cash"}, {"price", 300}, {"kasaId", "kasaMerkez1"}}});
        // The same document with its lists as lists: 1.200,00 owed.
        const qint64 debt = debtKurus();
        HttpResult reply = m_admin.sendNow("POST", route, body);
        QVERIFY2(reply.status == 200, reply.body.constData());
        QCOMPARE(debtKurus(), debt + 120000);

        body.insert(key, value);
        const qint64 postings = m_standin->store().count(kDemo, ledger::kPostingClass);
        const qint64 movements = m_standin->store().count(kDemo, QStringLiteral("FinansHareket"));
        reply = m_admin.sendNow("POST", route, body);
        QCOMPARE(reply.status, 400);
        QCOMPARE(reply.json.value("error").toString(), texts::fieldNotList(key));
        QCOMPARE(debtKurus(), debt + 120000);
        QCOMPARE(m_standin->store().count(kDemo, ledger::kPostingClass), postings);
        QCOMPARE(m_standin->store().count(kDemo, QStringLiteral("FinansHareket")), movements);
        verifyShownBalances();
    }

    void implausibleRatesAreRefused()
    {
        QJsonObject body = invoice("100", 0);
        body.insert("doviz", "dovizUSD");
        body.insert("kur", "3412.0000");
        HttpResult reply = m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet", body);
        QCOMPARE(reply.status, 400);
        QVERIFY(reply.json.value("error").toString().contains("kuru"));
        body.insert("kur", "34.5000");
        reply = m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet", body);
        QVERIFY2(reply.status == 200, QJsonDocument(reply.json).toJson().constData());
    }

    // Regression: a retry of a save that spent the whole wallet was refused (the wallet was
    // checked again before the key was looked at), and the key with another body silently
    // answered the first save.
    void aKeyAnswersItsOwnRequestOnly()
    {
        loadWallet(2500);
        const qint64 credit = walletKurus();
        const QJsonObject first = invoice("1000", credit / 100.0);
        const HttpResult saved =
            m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet", first, "whole-wallet");
        QCOMPARE(saved.status, 200);
        QCOMPARE(walletKurus(), 0);
        const HttpResult retry =
            m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet", first, "whole-wallet");
        QCOMPARE(retry.status, 200);
        QCOMPARE(retry.json, saved.json);
        const qint64 debt = debtKurus();
        const HttpResult other = m_admin.sendNow("POST", "muhasebe/fatura/satis-kaydet",
                                                 invoice("80", 0), "whole-wallet");
        QCOMPARE(other.status, 422);
        QVERIFY(other.json.value("error").toString().contains("başka bir istekle"));
        QCOMPARE(debtKurus(), debt);
        verifyShownBalances();
    }

    // A paid load of `kurus` in cash; its money movement's id.
    QString paidLoad(qint64 kurus)
    {
        const double lira = kurus / 100.0;
        const HttpResult reply = m_admin.sendNow(
            "POST", "finans/sanal-cuzdan/cuzdan-kredi-yukle",
            {{"cariId", kMember},
             {"branch", "subeMerkez"},
             {"tarih", "2026-12-01T10:00:00.000"},
             {"payments", QJsonArray{QJsonObject{
                              {"price", lira}, {"source", "nakit"}, {"kasaId", "kasaMerkez1"}}}},
             {"kredi", lira},
             {"price", lira},
             {"currencyId", "dovizTRY"},
             {"kurDeger", "1.0"},
             {"kurAlisSatis", "alis"},
             {"aciklama", ""}},
            "load-" + QByteArray::number(kurus));
        return reply.json.value("result").toObject().value("paymentId").toString();
    }
    HttpResult cancelPayment(const QString &paymentId)
    {
        return m_admin.sendNow("DELETE", "finans/payment/remove/" + paymentId,
                               {{"cancelMessage", "Yanlış kayıt"}}, "cancel-" + paymentId.toUtf8());
    }

    // Regression: cancelling a paid load's payment left its credit in the wallet; cancelling a
    // transfer to a register took the money out of the register and left the wallet short.
    void cancellingAMovementReversesItsWalletSide()
    {
        const qint64 before = walletKurus();
        const QString load = paidLoad(10000);
        QVERIFY(!load.isEmpty());
        QCOMPARE(walletKurus(), before + 10000);
        HttpResult reply = m_admin.sendNow(
            "POST", "finans/sanal-cuzdan/cuzdan-kasaya-aktar/" + kMember,
            {{"amount", "30.0"}, {"kasaId", "kasaMerkez1"}, {"branchId", "subeMerkez"}},
            "transfer-1");
        QCOMPARE(reply.status, 200);
        const QString transfer =
            reply.json.value("result").toObject().value("paymentId").toString();
        QCOMPARE(walletKurus(), before + 7000);
        reply = cancelPayment(transfer);
        QVERIFY2(reply.status == 200, QJsonDocument(reply.json).toJson().constData());
        QCOMPARE(walletKurus(), before + 10000);
        reply = cancelPayment(load);
        QVERIFY2(reply.status == 200, QJsonDocument(reply.json).toJson().constData());
        QCOMPARE(walletKurus(), before);
        verifyShownBalances();
    }

    void aSpentLoadIsNotCancelled()
    {
        const qint64 before = walletKurus();
        const QString load = paidLoad(10000);
        const qint64 spend = before + 6000;
        QCOMPARE(m_admin
                     .sendNow("POST", "muhasebe/fatura/satis-kaydet",
                              invoice("1000", spend / 100.0), "spend")
                     .status,
                 200);
        const HttpResult reply = cancelPayment(load);
        QCOMPARE(reply.status, 409);
        QVERIFY(reply.json.value("error").toString().contains("harcanmış"));
        QCOMPARE(walletKurus(), 4000);
        verifyShownBalances();
    }

    // The order book's money: setting the wallet credit used on an order spends or gives back
    // the difference once, however often the request is repeated; cancelling an order credits
    // back what it still owed, so the statement no longer owes it, and a second cancel is
    // refused. After every step the shown balances equal the postings.
    void orderCreditUseAndCancelKeepTheLedger()
    {
        loadWallet(5000);
        const qint64 debtBefore = debtKurus();
        const qint64 walletBefore = walletKurus();
        // Dearer than the wallet holds, so that the wallet's bound is met before the order's.
        const qint64 price = walletBefore + 100000;
        const QByteArray priceText = QByteArray::number(price / 100);
        const HttpResult saved = m_admin.sendNow("POST", "muhasebe/siparis/satis-kaydet",
                                                 order(priceText.constData(), 0), "book-1");
        QVERIFY2(saved.status == 200, QJsonDocument(saved.json).toJson().constData());
        const qint64 total = (price / 100) * 100;
        const QString orderId = saved.json.value("result").toObject().value("objectId").toString();
        const auto useCredit = [&](const QString &count, const QByteArray &key) {
            return m_admin.sendNow("PATCH", "muhasebe/siparis/sanal-kredi-kullanim-guncelle",
                                   {{"orderId", orderId}, {"creditCount", count}}, key);
        };
        const auto lira = [](qint64 kurus) {
            return QStringLiteral("%1.%2")
                .arg(kurus / 100)
                .arg(kurus % 100, 2, 10, QLatin1Char('0'));
        };
        for (int attempt = 0; attempt < 2; ++attempt)
            QCOMPARE(useCredit("12.50", "use-1").status, 200);
        QCOMPARE(walletKurus(), walletBefore - 1250);
        QCOMPARE(debtKurus(), debtBefore + total - 1250);
        verifyShownBalances();
        // Less credit gives the difference back to the wallet; the account owes it again.
        QCOMPARE(useCredit("5", "use-2").status, 200);
        QCOMPARE(walletKurus(), walletBefore - 500);
        QCOMPARE(debtKurus(), debtBefore + total - 500);
        verifyShownBalances();

        // Refusals write nothing: text, a negative amount, beyond the wallet (with what the
        // order already uses), beyond the order.
        const qint64 walletNow = walletKurus();
        const qint64 debtNow = debtKurus();
        QCOMPARE(useCredit("abc", "use-3").status, 400);
        QCOMPARE(useCredit("-1", "use-4").status, 400);
        QCOMPARE(useCredit(lira(walletNow + 500 + 1), "use-5").status, 409);
        QCOMPARE(useCredit(lira(walletNow + 500), "use-6").status, 200);
        QCOMPARE(walletKurus(), 0);
        QCOMPARE(useCredit("5", "use-7").status, 200);
        loadWallet(total + 100000);
        QCOMPARE(useCredit(lira(total + 1), "use-8").status, 409);
        QCOMPARE(walletKurus(), walletNow + total + 100000);
        QCOMPARE(debtKurus(), debtNow);

        // Cancelling: the open part is credited back, the statement owes nothing for it.
        const HttpResult cancelled =
            m_admin.sendNow("DELETE", "muhasebe/siparis/iptal/" + orderId, {}, "cancel-1");
        QVERIFY2(cancelled.status == 200, QJsonDocument(cancelled.json).toJson().constData());
        QCOMPARE(debtKurus(), debtBefore);
        verifyShownBalances();
        QCOMPARE(
            m_admin.sendNow("DELETE", "muhasebe/siparis/iptal/" + orderId, {}, "cancel-2").status,
            409);
        QCOMPARE(useCredit("1", "use-9").status, 409);
        QCOMPARE(debtKurus(), debtBefore);
        const QJsonObject detail = m_admin.sendNow("GET", "muhasebe/siparis/detay/" + orderId)
                                       .json.value("result")
                                       .toObject();
        QCOMPARE(detail.value("order").toObject().value("remove").toBool(), true);
        QCOMPARE(kurusOf(detail.value("order").toObject().value("remainder")), qint64(0));
        QCOMPARE(kurusOf(detail.value("order").toObject().value("usedCredit")), qint64(500));
    }
};

QTEST_MAIN(TestMuhasebeMoneyPaths)
#include "tst_muhasebe_money_paths.moc"
