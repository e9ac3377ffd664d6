// Selling membership packages over the stand-in: a sale books the member package (and the
// package's gift packages), the order, a debit and a credit per payment in the ledger and the
// instalments, all or nothing; a save repeated with its idempotency key books once; each refusal
// writes nothing; no card number reaches the database file.

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "standin/idempotency.h"
#include "standin/ledger.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"
#include "support/await_within.h"
#include "support/log_capture.h"
#include "support/raw_http_peer.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QTest>
#include <functional>

using namespace testsupport;
using namespace standin;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kBase = QStringLiteral("stravon-panel/abone/");
// The classes a sale writes; a refused save leaves each count as it was.
const QStringList kWrittenClasses{QStringLiteral("GymUserPackets"), QStringLiteral("Siparis"),
                                  QStringLiteral("LedgerPosting"),  QStringLiteral("Taksit"),
                                  QStringLiteral("KayitliKart"),    idempotency::kKeyClass};

QString iso(int daysFromNow)
{
    return QDateTime::currentDateTimeUtc().addDays(daysFromNow).toString(Qt::ISODateWithMs);
}

QJsonObject cash(const char *amount, const char *kasaId = "kasaMerkez1")
{
    return {{"source", "cash"}, {"price", amount}, {"kasaId", kasaId}};
}

QJsonObject bank(const char *source, const char *amount, const char *accountId)
{
    return {{"source", source}, {"price", amount}, {"bankAccountId", accountId}};
}

QJsonObject instalment(const QJsonValue &amount, const QJsonValue &due)
{
    return {{"vadeTutar", amount}, {"vadeTarih", due}};
}

// A sale of "gymAylik" (list 1500, floor 1200) in Kadıköy as the sale page sends it: cash 300,
// card 200 and three instalments of 1000 / 3 (333.33, 333.33, 333.34).
QJsonObject validSale()
{
    return {{"aktifLeadId", QJsonValue::Null},
            {"yeniLeadKategoriId", QJsonValue::Null},
            {"branch", "subeMerkez"},
            {"packId", "gymAylik"},
            {"invoiceType", "manuel"},
            {"invoiceDate", iso(0)},
            {"invoiceNo", ""},
            {"currencyId", "dovizTRY"},
            {"price", "1500.00"},
            {"startDate", iso(0)},
            {"expiryDate", iso(30)},
            {"creditCount", ""},
            {"description", "Test satışı"},
            {"payments", QJsonArray{cash("300.00"), bank("kk", "200.00", "hesapDemo01")}},
            {"installments", QJsonArray{instalment(333.33, iso(30)), instalment(333.33, iso(60)),
                                        instalment(333.34, iso(90))}},
            {"freezeRight", 2},
            {"freezeDurationPerRight", 15},
            {"salesRepresentativeId", QJsonValue::Null},
            {"offerId", QJsonValue::Null},
            {"packGroupId", QJsonValue::Null},
            {"discountPrice", "0,00"},
            {"discountPercent", "0,00"},
            {"sanalPosData", QJsonValue::Null},
            {"aylikAbonelik", false}};
}

struct RefusalCase
{
    const char *name;
    std::function<void(QJsonObject &)> change;
    int status;
    QString text;
    //! Sent by the seller (add permission only) instead of the administrator.
    bool asSeller = false;
};

void setPayments(QJsonObject &body, const QJsonArray &payments)
{
    body.insert(QStringLiteral("payments"), payments);
}

void setInstalments(QJsonObject &body, const QJsonArray &instalments)
{
    body.insert(QStringLiteral("installments"), instalments);
}

const QList<RefusalCase> &refusalCases()
{
    static const QList<RefusalCase> cases{
        {"price under the floor",
         [](QJsonObject &b) {
             b["price"] = "1199.99";
             setInstalments(b, {});
         },
         400, QStringLiteral("taban fiyat")},
        {"negative price",
         [](QJsonObject &b) {
             b["price"] = "-1500.00";
             setPayments(b, {});
             setInstalments(b, {});
         },
         400, QStringLiteral("sıfırdan küçük")},
        {"price of three decimals", [](QJsonObject &b) { b["price"] = "1500.001"; }, 400,
         QStringLiteral("iki ondalık")},
        {"price other than list without permission",
         [](QJsonObject &b) {
             b["price"] = "1400.00";
             setInstalments(b, {});
         },
         403, QStringLiteral("auth_error"), true},
        {"end on the start", [](QJsonObject &b) { b["expiryDate"] = b["startDate"]; }, 400,
         QStringLiteral("Bitiş tarihi")},
        // Wrong types and unknown references were stored (or read as "none") instead of refused.
        {"freeze days below nothing", [](QJsonObject &b) { b["freezeDurationPerRight"] = -1; }, 400,
         QStringLiteral("freezeDurationPerRight")},
        {"freeze rights as a word", [](QJsonObject &b) { b["freezeRight"] = "iki"; }, 400,
         QStringLiteral("freezeRight")},
        {"unknown package group", [](QJsonObject &b) { b["packGroupId"] = "grupYok"; }, 400,
         QStringLiteral("packGroupId")},
        {"package group as a number", [](QJsonObject &b) { b["packGroupId"] = 7; }, 400,
         QStringLiteral("packGroupId")},
        {"unknown sales representative",
         [](QJsonObject &b) { b["salesRepresentativeId"] = "temsilciYok"; }, 400,
         QStringLiteral("salesRepresentativeId")},
        {"a member as the sales representative",
         [](QJsonObject &b) { b["salesRepresentativeId"] = "musteri001"; }, 400,
         QStringLiteral("salesRepresentativeId")},
        {"campaign as a number", [](QJsonObject &b) { b["offerId"] = 3; }, 400,
         QStringLiteral("offerId")},
        {"end before the start", [](QJsonObject &b) { b["expiryDate"] = iso(-1); }, 400,
         QStringLiteral("Bitiş tarihi")},
        {"unreadable start", [](QJsonObject &b) { b["startDate"] = "yarın"; }, 400,
         QStringLiteral("tarih")},
        {"register of another branch",
         [](QJsonObject &b) { setPayments(b, {cash("300.00", "kasaBostnc1")}); }, 400,
         QStringLiteral("kasa")},
        {"unknown register", [](QJsonObject &b) { setPayments(b, {cash("300.00", "yok")}); }, 400,
         QStringLiteral("kasa")},
        {"account of another branch",
         [](QJsonObject &b) { setPayments(b, {bank("kk", "200.00", "hesapKuzey01")}); }, 400,
         QStringLiteral("banka hesabı")},
        {"account unfit for the source",
         [](QJsonObject &b) {
             b["branch"] = "subeAtashr";
             setPayments(b, {bank("kk", "200.00", "hesapDemo02")});
         },
         400, QStringLiteral("ödeme türünde")},
        {"unknown payment source",
         [](QJsonObject &b) {
             setPayments(b, {QJsonObject{{"source", "cek"}, {"price", 10}}});
         },
         400, QStringLiteral("ödeme türü")},
        // A list of another type was read as none: the sale answered 200 and booked the whole
        // price as the member's debt.
        {"payments as an object", [](QJsonObject &b) { b["payments"] = cash("300.00"); }, 400,
         texts::fieldNotList(QStringLiteral("payments"))},
        {"payments as a text", [](QJsonObject &b) { b["payments"] = "300.00"; }, 400,
         texts::fieldNotList(QStringLiteral("payments"))},
        {"payments as a number", [](QJsonObject &b) { b["payments"] = 300; }, 400,
         texts::fieldNotList(QStringLiteral("payments"))},
        {"instalments as an object",
         [](QJsonObject &b) { b["installments"] = instalment(333.33, iso(30)); }, 400,
         texts::fieldNotList(QStringLiteral("installments"))},
        {"instalments as a text", [](QJsonObject &b) { b["installments"] = "333.33"; }, 400,
         texts::fieldNotList(QStringLiteral("installments"))},
        {"instalments as a number", [](QJsonObject &b) { b["installments"] = 1000; }, 400,
         texts::fieldNotList(QStringLiteral("installments"))},
        {"payment of zero", [](QJsonObject &b) { setPayments(b, {cash("0")}); }, 400,
         QStringLiteral("sıfırdan büyük")},
        {"negative payment", [](QJsonObject &b) { setPayments(b, {cash("-5.00")}); }, 400,
         QStringLiteral("sıfırdan büyük")},
        {"payment of three decimals", [](QJsonObject &b) { setPayments(b, {cash("100.005")}); },
         400, QStringLiteral("iki ondalık")},
        {"instalment of zero", [](QJsonObject &b) { setInstalments(b, {instalment(0, iso(30))}); },
         400, QStringLiteral("sıfırdan büyük")},
        {"undated instalment",
         [](QJsonObject &b) { setInstalments(b, {instalment(100, QJsonValue::Null)}); }, 400,
         QStringLiteral("tarih")},
        {"collections and instalments above the price",
         [](QJsonObject &b) {
             setInstalments(b, {instalment(333.33, iso(30)), instalment(333.33, iso(60)),
                                instalment(333.35, iso(90))});
         },
         400, QStringLiteral("aşamaz")},
        // The discount fields come as the form shows them; "150.00" was once sent in their place.
        {"discount amount in the wire decimal form",
         [](QJsonObject &b) { b["discountPrice"] = "150.00"; }, 400, QStringLiteral("iki ondalık")},
        {"discount amount as a number", [](QJsonObject &b) { b["discountPrice"] = 150; }, 400,
         QStringLiteral("iki ondalık")},
        {"discount amount wrongly grouped", [](QJsonObject &b) { b["discountPrice"] = "1.50,00"; },
         400, QStringLiteral("iki ondalık")},
        {"discount rate above a hundred", [](QJsonObject &b) { b["discountPercent"] = "100,01"; },
         400, QStringLiteral("iki ondalık")},
        {"unknown package", [](QJsonObject &b) { b["packId"] = "yokPaket"; }, 400,
         QStringLiteral("Paket")},
        {"unknown branch", [](QJsonObject &b) { b["branch"] = "yokSube"; }, 400,
         QStringLiteral("Şube")},
        {"POS account of another branch",
         [](QJsonObject &b) {
             b["sanalPosData"] =
                 QJsonObject{{"CARDPAN", "4111111111111111"}, {"SANALPOS", "posAts1"}};
         },
         400, QStringLiteral("Sanal POS")},
        {"saved card of another member",
         [](QJsonObject &b) {
             b["sanalPosData"] =
                 QJsonObject{{"CARDTOKEN", "tok_demo_musteri001"}, {"SANALPOS", "posKdk1"}};
         },
         400, QStringLiteral("Kart")},
    };
    return cases;
}

} // namespace

class TestAboneRoutes : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    StandinClient m_admin;
    std::unique_ptr<StandinClient> m_seller;
    QString m_sellerToken;
    int m_members = 0;

    QUrl url(const QString &path) const { return m_standin->tenantUrl(kBase + path); }
    QUrl withQuery(QUrl target, const QString &query) const
    {
        target.setQuery(query);
        return target;
    }
    QUrl prepareUrl(const QString &query) const
    {
        return withQuery(url(QStringLiteral("yeni-abonelik-hazirla")), query);
    }

    // A fresh member of Kadıköy, so that each case reads a ledger of its own.
    QString newMember()
    {
        const QString id = QStringLiteral("aboneTest%1").arg(++m_members);
        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{"tip", "musteri"},
                                   {"isStaff", false},
                                   {"nameSurname", id},
                                   {"branchId", "subeMerkez"}},
                                  id);
        return id;
    }

    QHash<QString, qint64> counts() const
    {
        QHash<QString, qint64> result;
        for (const QString &className : kWrittenClasses)
            result.insert(className, m_standin->store().count(kDemo, className));
        return result;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(startStandinWithAdmin(m_standin, m_admin));
        m_seller = m_standin->newStaffClient(
            {{"authorities", QJsonObject{{"abonelik-st_user_paket_add", true}}}});
    }

    void saleBooksPackageOrderPostingsAndInstalments()
    {
        const QString member = newMember();
        const HttpResult reply =
            m_admin.postNow(url(QStringLiteral("abone-paket-ekle/") + member), validSale());
        QVERIFY2(reply.status == 200, reply.body.constData());
        const QString userPackId = reply.json["result"]["objectId"].toString();
        QVERIFY(!userPackId.isEmpty());

        // The ledger: a debit of the price on the sale, a credit per payment on its payment
        // record, which is tied to the sale's order; the debt is what the instalments schedule.
        const QList<ledger::Posting> postings = ledger::list(m_standin->store(), kDemo, member);
        QCOMPARE(postings.size(), 3);
        qint64 debits = 0;
        qint64 credits = 0;
        const QString orderId = reply.json["result"]["orderId"].toString();
        for (const ledger::Posting &posting : postings) {
            QCOMPARE(posting.branchId, QStringLiteral("subeMerkez"));
            if (posting.direction == ledger::Direction::Debit) {
                QCOMPARE(posting.source,
                         ledger::sourceOf(QStringLiteral("GymUserPackets"), userPackId));
                debits += posting.amountKurus;
                continue;
            }
            credits += posting.amountKurus;
            QVERIFY2(posting.source.startsWith(QStringLiteral("FinansHareket/")),
                     qPrintable(posting.source));
            const QString paymentId = posting.source.section(u'/', 1);
            const std::optional<Record> payment =
                m_standin->store().get(kDemo, QStringLiteral("FinansHareket"), paymentId);
            QVERIFY(payment);
            QCOMPARE(payment->fields["orderId"].toString(), orderId);
            QCOMPARE(payment->fields["direction"].toString(), QStringLiteral("in"));
            ListQuery byPayment;
            byPayment.equals = {{"paymentId", paymentId}};
            const QList<Record> links =
                m_standin->store().list(kDemo, QStringLiteral("OdemeBaglanti"), byPayment);
            QCOMPARE(links.size(), 1);
            QCOMPARE(links.first().fields["orderId"].toString(), orderId);
            QCOMPARE(links.first().fields["amountKurus"].toInteger(), posting.amountKurus);
        }
        QCOMPARE(debits, 150000);
        QCOMPARE(credits, 50000);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 100000);

        // On the statement each collection row opens its payment, and the order row's open
        // part counts each collection once.
        const HttpResult statement =
            m_admin.getNow(m_standin->tenantUrl(QStringLiteral("finans/hesap-extresi/") + member));
        QCOMPARE(statement.status, 200);
        int collectionRows = 0;
        for (const QJsonValue &value : statement.json["result"]["items"].toArray()) {
            const QJsonObject row = value.toObject();
            if (row["islem_turu"].toString() == QLatin1String("siparis")) {
                QCOMPARE(row["islem_id"].toString(), orderId);
                QCOMPARE(row["kalan_tutar"].toDouble(), 1000.0);
                continue;
            }
            ++collectionRows;
            QCOMPARE(row["tablo_adi"].toString(), QStringLiteral("payment"));
            const HttpResult info = m_admin.getNow(m_standin->tenantUrl(
                QStringLiteral("finans/payment/info/") + row["islem_id"].toString()));
            QVERIFY2(info.status == 200, info.body.constData());
            QCOMPARE(info.json["result"]["payment"]["orderbaglantilari"].toArray().size(), 1);
        }
        QCOMPARE(collectionRows, 2);
        QCOMPARE(ledger::clubSideKurus(100000), -100000);

        ListQuery byPack;
        byPack.equals = {{"userPackId", userPackId}};
        const QList<Record> instalments =
            m_standin->store().list(kDemo, QStringLiteral("Taksit"), byPack);
        QCOMPARE(instalments.size(), 3);
        QStringList amounts;
        for (const Record &record : instalments)
            amounts << QString::number(record.fields["tutar"].toDouble(), 'f', 2);
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"333.33", "333.33", "333.34"}));
        QCOMPARE(m_standin->store().list(kDemo, QStringLiteral("Siparis"), byPack).size(), 1);

        // The member's packages as the packages page reads them.
        const HttpResult packs = m_admin.getNow(url(QStringLiteral("get-user-packets/") + member));
        QCOMPARE(packs.status, 200);
        const QJsonArray userPackets = packs.json["result"]["userPackets"].toArray();
        QCOMPARE(userPackets.size(), 1);
        const QJsonObject pack = userPackets.first().toObject();
        QCOMPARE(pack["__className"].toString(), QStringLiteral("GymUserPackets"));
        QCOMPARE(pack["status"].toString(), QStringLiteral("aktif"));
        QCOMPARE(pack["price"].toDouble(), 1500.0);
        QCOMPARE(pack["gymPacket"]["name"].toString(), QStringLiteral("Aylık Fitness"));
        QCOMPARE(pack["isCreditable"].toBool(true), false);
        QVERIFY(!packs.json["result"]["salePackets"].toArray().isEmpty());

        const HttpResult info =
            m_admin.getNow(url(QStringLiteral("get-user-packet-info/") + userPackId));
        QCOMPARE(info.status, 200);
        QCOMPARE(info.json["result"]["objectId"].toString(), userPackId);
    }

    // A foreign currency: the price is in that currency, checked against the list price
    // converted at the selling rate (34.56, 37.25) or the buying rate (34.12), and booked in lira
    // at the rate it matched.
    void foreignCurrencySale_data()
    {
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("price");
        QTest::addColumn<int>("status");
        QTest::addColumn<qint64>("debitKurus");
        QTest::newRow("lira at list") << "dovizTRY"
                                      << "1500.00" << 200 << qint64(150000);
        QTest::newRow("dollars at list") << "dovizUSD"
                                         << "43.40" << 200 << qint64(149990);
        QTest::newRow("dollars at list, buying rate") << "dovizUSD"
                                                      << "43.96" << 200 << qint64(149992);
        QTest::newRow("euros at list") << "dovizEUR"
                                       << "40.27" << 200 << qint64(150006);
        QTest::newRow("dollars above list") << "dovizUSD"
                                            << "43.41" << 403 << qint64(0);
        QTest::newRow("dollars under the floor") << "dovizUSD"
                                                 << "34.00" << 400 << qint64(0);
        QTest::newRow("unknown currency") << "dovizYok"
                                          << "30.00" << 400 << qint64(0);
        QTest::newRow("inactive pound") << "dovizGBP"
                                        << "30.00" << 400 << qint64(0);
    }

    void foreignCurrencySale()
    {
        QFETCH(QString, currency);
        QFETCH(QString, price);
        QFETCH(int, status);
        QFETCH(qint64, debitKurus);
        const QString member = newMember();
        QJsonObject body = validSale();
        body["currencyId"] = currency;
        body["price"] = price;
        setPayments(body, {});
        setInstalments(body, {});
        const HttpResult reply =
            m_seller->postNow(url(QStringLiteral("abone-paket-ekle/") + member), body);
        QCOMPARE(reply.status, status);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), debitKurus);
    }

    void upgradeReplacesTheOldPackage()
    {
        const QString member = newMember();
        const HttpResult sold =
            m_admin.postNow(url(QStringLiteral("abone-paket-ekle/") + member), validSale());
        QCOMPARE(sold.status, 200);
        const QString oldId = sold.json["result"]["objectId"].toString();

        QJsonObject upgrade = validSale();
        upgrade.insert(QStringLiteral("oldUserPackId"), oldId);
        setPayments(upgrade, {});
        setInstalments(upgrade, {});
        // The seller lacks "abonelik-full".
        QCOMPARE(m_seller->postNow(url(QStringLiteral("paket-yukselt")), upgrade)
                     .json["error"]
                     .toString(),
                 QStringLiteral("auth_error"));
        const HttpResult upgraded = m_admin.postNow(url(QStringLiteral("paket-yukselt")), upgrade);
        QVERIFY2(upgraded.status == 200, upgraded.body.constData());
        const auto old = m_standin->store().get(kDemo, QStringLiteral("GymUserPackets"), oldId);
        QCOMPARE(old->fields["newUserPacket"].toString(),
                 upgraded.json["result"]["objectId"].toString());
        // Twice sold on credit: the debt is both prices less the first sale's payments.
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 100000 + 150000);
        // An upgraded package is not upgraded again.
        QCOMPARE(m_admin.postNow(url(QStringLiteral("paket-yukselt")), upgrade).status, 400);
    }

    void refusalWritesNothing_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < refusalCases().size(); ++row)
            QTest::newRow(refusalCases().at(row).name) << row;
    }

    void refusalWritesNothing()
    {
        QFETCH(int, row);
        const RefusalCase &refusal = refusalCases().at(row);
        const QString member = newMember();
        QJsonObject body = validSale();
        refusal.change(body);
        const auto before = counts();
        StandinClient &client = refusal.asSeller ? *m_seller : m_admin;
        const HttpResult reply =
            client.postNow(url(QStringLiteral("abone-paket-ekle/") + member), body);
        QCOMPARE(reply.status, refusal.status);
        QCOMPARE(reply.json["success"].toBool(true), false);
        const QString text = reply.json["error"].toString();
        QVERIFY2(text.contains(refusal.text, Qt::CaseInsensitive), qPrintable(text));
        QCOMPARE(counts(), before);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 0);
    }

    void guardsRefuseWithAuthError()
    {
        const auto stranger = m_standin->newStaffClient({});
        const QString member = newMember();
        const auto before = counts();
        for (const QUrl &target : {url(QStringLiteral("abone-paket-ekle/") + member),
                                   url(QStringLiteral("paket-yukselt"))}) {
            const HttpResult reply = stranger->postNow(target, validSale());
            QCOMPARE(reply.status, 403);
            QCOMPARE(reply.json["error"].toString(), QStringLiteral("auth_error"));
        }
        QCOMPARE(stranger
                     ->getNow(prepareUrl(
                         QStringLiteral("packetId=gymAylik&branch=subeMerkez&targetUserId")))
                     .json["error"]
                     .toString(),
                 QStringLiteral("auth_error"));
        QCOMPARE(counts(), before);
        // Without a session nothing is answered but the session error.
        StandinClient anonymous;
        QCOMPARE(anonymous.postNow(url(QStringLiteral("abone-paket-ekle/") + member), validSale())
                     .status,
                 401);
        // The seller may sell at list price less the campaign: 15 % of 1500.
        QJsonObject campaign = validSale();
        campaign["offerId"] = "kampanyaOgrenci";
        campaign["price"] = "1275.00";
        campaign["discountPrice"] = "225,00";
        campaign["discountPercent"] = "15,00";
        setInstalments(campaign, {});
        QCOMPARE(
            m_seller->postNow(url(QStringLiteral("abone-paket-ekle/") + member), campaign).status,
            200);
    }

    // The key layer itself: one record per (user, key), kept with the writes.
    void repeatedKeyWritesOnce()
    {
        RecordStore &store = m_standin->store();
        const QString member = newMember();
        int writes = 0;
        const auto write = [&](const WriteTransaction &transaction) {
            ++writes;
            ledger::Posting posting;
            posting.memberId = member;
            posting.kind = QStringLiteral("paket");
            posting.amountKurus = 1234;
            const ledger::Posting stored = ledger::append(store, transaction, kDemo, posting);
            return ok({{"postingId", stored.objectId}});
        };
        const Reply first =
            idempotency::runIdempotent(store, kDemo, QStringLiteral("u1"), QStringLiteral("k-1"),
                                       QStringLiteral("POST x"), write);
        const Reply again =
            idempotency::runIdempotent(store, kDemo, QStringLiteral("u1"), QStringLiteral("k-1"),
                                       QStringLiteral("POST x"), write);
        QCOMPARE(writes, 1);
        QCOMPARE(again.body, first.body);
        QCOMPARE(ledger::memberDebtKurus(store, kDemo, member), 1234);
        // Another user's key of the same text is another save.
        idempotency::runIdempotent(store, kDemo, QStringLiteral("u2"), QStringLiteral("k-1"),
                                   QStringLiteral("POST x"), write);
        QCOMPARE(writes, 2);
        // The same key on another route is the client's fault.
        QCOMPARE(idempotency::runIdempotent(store, kDemo, QStringLiteral("u1"),
                                            QStringLiteral("k-1"), QStringLiteral("POST y"), write)
                     .status,
                 409);
        // A refused save keeps neither its writes nor its key: the corrected save goes through.
        const auto refuse = [&](const WriteTransaction &transaction) -> Reply {
            write(transaction);
            throw Refusal(400, QStringLiteral("hayır"));
        };
        QVERIFY_THROWS_EXCEPTION(Refusal,
                                 idempotency::runIdempotent(store, kDemo, QStringLiteral("u1"),
                                                            QStringLiteral("k-2"),
                                                            QStringLiteral("POST x"), refuse));
        QCOMPARE(ledger::memberDebtKurus(store, kDemo, member), 2 * 1234);
        idempotency::runIdempotent(store, kDemo, QStringLiteral("u1"), QStringLiteral("k-2"),
                                   QStringLiteral("POST x"), write);
        QCOMPARE(ledger::memberDebtKurus(store, kDemo, member), 3 * 1234);
    }

    void repeatedSaveWithHeaderPostsOnce()
    {
        const QString member = newMember();
        const QUrl target = url(QStringLiteral("abone-paket-ekle/") + member);
        const HttpResult first = m_admin.sendNow("POST", target, validSale(), "sale-key-1");
        QCOMPARE(first.status, 200);
        const auto after = counts();
        const HttpResult again = m_admin.sendNow("POST", target, validSale(), "sale-key-1");
        QCOMPARE(again.status, 200);
        QCOMPARE(again.json, first.json);
        QCOMPARE(counts(), after);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 100000);
    }

    // The gift packages the sale page announces ("… hediye edilecektir") are booked with the
    // sale: one free member package each, from the sale's start for the gift's own length, read
    // back by the member's packages page as gifts. The fault: they never appeared. A repeated
    // request with the same key books no second set.
    void saleBooksTheGiftPackages()
    {
        const QString member = newMember();
        QJsonObject body = validSale();
        body["packId"] =
            "gymHediyeli"; // gifts: gymAylik (30 days) and gymPt10 (60 days, 10 sessions)
        body["price"] = "4000.00";
        body["expiryDate"] = iso(90);
        setInstalments(body, {});
        const QUrl target = url(QStringLiteral("abone-paket-ekle/") + member);
        const HttpResult sold = m_admin.sendNow("POST", target, body, "gift-sale-1");
        QVERIFY2(sold.status == 200, sold.body.constData());
        const auto after = counts();
        QCOMPARE(m_admin.sendNow("POST", target, body, "gift-sale-1").json, sold.json);
        QCOMPARE(counts(), after);

        const HttpResult packs = m_admin.getNow(url(QStringLiteral("get-user-packets/") + member));
        const QJsonArray userPackets = packs.json["result"]["userPackets"].toArray();
        QCOMPARE(userPackets.size(), 3);
        const QString soldId = sold.json["result"]["objectId"].toString();
        const QDateTime start =
            QDateTime::fromString(body["startDate"].toString(), Qt::ISODateWithMs);
        QHash<QString, QJsonObject> gifts;
        for (const QJsonValue value : userPackets) {
            const QJsonObject pack = value.toObject();
            if (pack["objectId"].toString() == soldId) {
                QVERIFY(!pack["isHediye"].toBool());
                continue;
            }
            QVERIFY(pack["isHediye"].toBool());
            QCOMPARE(pack["hediyeSourceUserPackId"].toString(), soldId);
            QCOMPARE(pack["status"].toString(), QStringLiteral("aktif"));
            QCOMPARE(pack["price"].toDouble(), 0.0);
            QCOMPARE(QDateTime::fromString(pack["startDate"].toString(), Qt::ISODateWithMs), start);
            gifts.insert(pack["gymPacket"].toObject()["objectId"].toString(), pack);
        }
        QCOMPARE(gifts.size(), 2);
        QCOMPARE(
            QDateTime::fromString(gifts["gymAylik"]["expiryDate"].toString(), Qt::ISODateWithMs),
            start.addDays(30));
        QVERIFY(!gifts["gymAylik"]["isCreditable"].toBool());
        QCOMPARE(gifts["gymPt10"]["gymPacket"].toObject()["name"].toString(),
                 QStringLiteral("10 Ders Kişisel Antrenman"));
        QCOMPARE(
            QDateTime::fromString(gifts["gymPt10"]["expiryDate"].toString(), Qt::ISODateWithMs),
            start.addDays(60));
        QVERIFY(gifts["gymPt10"]["isCreditable"].toBool());
        QCOMPARE(gifts["gymPt10"]["creditCount"].toInt(), 10);
        // Gifts are free: the member owes the sale's price alone.
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 400000 - 50000);
    }

    // The client side: a request object with a key sends it on its writes (a DELETE included),
    // never on a read, and stops once the key is cleared (a form clears it after its save
    // succeeded).
    void clientSendsTheKeyOnWrites()
    {
        const auto app = SignedInApp::local();
        RawHttpPeer peer;
        QVERIFY(peer.listen());
        core::AppContext::instance().primaryApiUrl =
            peer.baseUrl().toString() + QStringLiteral("/api");

        core::ApiRequest api;
        QVERIFY(!api.idempotencyKey());
        api.setIdempotencyKey(QStringLiteral("satis-7f3a"));
        core::OrderedJsonObject body;
        body.insert(QStringLiteral("price"), QStringLiteral("1500.00"));
        QVERIFY(awaitWithin(api.postOrdered(QStringLiteral("stravon-panel/abone"),
                                            QStringLiteral("abone-paket-ekle/u1"), body)));
        QVERIFY(awaitWithin(api.post(QStringLiteral("x"), QStringLiteral("y"), QJsonObject{})));
        QVERIFY(awaitWithin(api.patch(QStringLiteral("x"), QStringLiteral("y"), QJsonObject{})));
        QVERIFY(awaitWithin(api.del(QStringLiteral("x"), QStringLiteral("y"))));
        QVERIFY(awaitWithin(
            api.get(QStringLiteral("stravon-panel/abone"), QStringLiteral("get-user-packets/u1"))));
        api.setIdempotencyKey(std::nullopt);
        QVERIFY(awaitWithin(api.postOrdered(QStringLiteral("stravon-panel/abone"),
                                            QStringLiteral("abone-paket-ekle/u1"), body)));

        const QList<RawRequest> &sent = peer.requests();
        QCOMPARE(sent.size(), 6);
        QCOMPARE(sent.at(0).header("x-idempotency-key"), QByteArray("satis-7f3a"));
        QCOMPARE(sent.at(1).header("x-idempotency-key"), QByteArray("satis-7f3a"));
        QCOMPARE(sent.at(2).header("x-idempotency-key"), QByteArray("satis-7f3a"));
        QCOMPARE(sent.at(3).method, QByteArray("DELETE"));
        QCOMPARE(sent.at(3).header("x-idempotency-key"), QByteArray("satis-7f3a"));
        QVERIFY(sent.at(4).header("x-idempotency-key").isEmpty());
        QVERIFY(sent.at(5).header("x-idempotency-key").isEmpty());
        // The account's headers are still there.
        QVERIFY(!sent.at(0).header("x-parse-session-token").isEmpty());
    }

    void cardNumberNeverStored()
    {
        const QString member = newMember();
        QJsonObject body = validSale();
        setInstalments(body, {});
        body["aylikAbonelik"] = true;
        body["sanalPosData"] = QJsonObject{{"CARDPAN", "4111 1111 1111 1111"},
                                           {"CARDEXPIRY", "12.30"},
                                           {"CVV", "987"},
                                           {"NAMEONCARD", "Kart Sahibi"},
                                           {"CUSTOMEREMAIL", "uye@example.com"},
                                           {"FIRSTAMOUNT", "1500.0"},
                                           {"RECURRINGAMOUNT", "1500.0"},
                                           {"RECURRENCECOUNT", "3"},
                                           {"FREQUENCY", "1M"},
                                           {"INSTANTPAYMENT", "NO"},
                                           {"SANALPOS", "posKdk1"}};
        std::optional<HttpResult> sent;
        {
            const LogCapture log;
            sent = m_admin.postNow(url(QStringLiteral("abone-paket-ekle/") + member), body);
            QVERIFY(!log.contains(QStringLiteral("4111111111111111")));
            QVERIFY(!log.contains(QStringLiteral("4111 1111 1111 1111")));
        }
        const HttpResult &reply = *sent;
        QVERIFY2(reply.status == 200, reply.body.constData());
        QVERIFY(!reply.body.contains("4111111111111111"));

        const HttpResult cards = m_admin.getNow(
            withQuery(m_standin->tenantUrl(QStringLiteral("sanalpos/kayitli-kartlar/") + member),
                      QStringLiteral("sanalPosId=posKdk1")));
        QCOMPARE(cards.status, 200);
        const QJsonArray list = cards.json["results"].toArray();
        QCOMPARE(list.size(), 1);
        QCOMPARE(list.first()["panLast4"].toString(), QStringLiteral("1111"));
        QCOMPARE(list.first()["cardbrand"].toString(), QStringLiteral("VISA"));
        QVERIFY(!list.first()["cardToken"].toString().isEmpty());

        m_standin->store().checkpoint();
        QByteArray stored;
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(m_standin->databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                stored += file.readAll();
        }
        QVERIFY(!stored.isEmpty());
        // The short ones as JSON texts: a bare "12.30" is also the seconds of a stored moment
        // ("…T22:41:12.305").
        for (const QByteArray &secret :
             {QByteArray("4111111111111111"), QByteArray("4111 1111 1111"), QByteArray("\"987\""),
              QByteArray("\"12.30\""), QByteArray("Kart Sahibi")})
            QVERIFY2(!stored.contains(secret), secret.constData());
    }

    void preparationAndSeed()
    {
        const HttpResult prepared = m_admin.getNow(prepareUrl(
            QStringLiteral("packetId=gymAylik&branch=subeAtashr&targetUserId=musteri006")));
        QCOMPARE(prepared.status, 200);
        const QJsonObject result = prepared.json["result"].toObject();
        for (const char *key : {"satisTemsilcileri", "sanalPoslar", "leadKategorileri",
                                "activeLeads", "kasalar", "bankalar", "hesaplar", "userPaketler",
                                "currencyItems", "kampanyalar", "paketGruplari"})
            QVERIFY2(result[QLatin1String(key)].isArray(), key);
        // Ataşehir's POS accounts: two of the sale's seed and the virtual POS seed's one.
        QCOMPARE(result["sanalPoslar"].toArray().size(), 3);
        QCOMPARE(result["userPaketler"].toArray().size(), 2);
        QCOMPARE(result["packet"]["objectId"].toString(), QStringLiteral("gymAylik"));
        // The package and the currencies under the names the sale page reads: the list price
        // as "product"."productPrice", the main currency flagged, the rates of both kinds.
        QCOMPARE(result["packet"]["product"]["productPrice"].toDouble(), 1500.0);
        QStringList mainCurrencies;
        for (const QJsonValue &currency : result["currencyItems"].toArray()) {
            if (currency["mainCurrency"].toBool(false))
                mainCurrencies << currency["objectId"].toString();
            if (currency["objectId"].toString() == QLatin1String("dovizUSD")) {
                QCOMPARE(currency["exchangeRate"].toDouble(), 34.12);
                QCOMPARE(currency["satisExchangeRate"].toDouble(), 34.56);
                QCOMPARE(currency["currencyIcon"].toString(), QStringLiteral("$"));
            }
        }
        QCOMPARE(mainCurrencies, QStringList{QStringLiteral("dovizTRY")});
        QCOMPARE(
            m_admin.getNow(prepareUrl(QStringLiteral("packetId=gymAylik&branch=yok&targetUserId")))
                .status,
            400);

        // Seeded packages come with dates relative to the seeding, as ISO texts.
        const HttpResult packs = m_admin.getNow(url(QStringLiteral("get-user-packets/musteri001")));
        QCOMPARE(packs.status, 200);
        bool sawActive = false;
        for (const QJsonValue &value : packs.json["result"]["userPackets"].toArray()) {
            const QJsonObject pack = value.toObject();
            const QDateTime start =
                QDateTime::fromString(pack["startDate"].toString(), Qt::ISODateWithMs);
            const QDateTime expiry =
                QDateTime::fromString(pack["expiryDate"].toString(), Qt::ISODateWithMs);
            QVERIFY(start.isValid() && expiry.isValid() && start < expiry);
            QVERIFY(!pack.contains("startDaysFromSeed"));
            if (pack["objectId"].toString() == QLatin1String("upAktif01")) {
                sawActive = true;
                QVERIFY(start < QDateTime::currentDateTimeUtc() &&
                        QDateTime::currentDateTimeUtc() < expiry);
            }
        }
        QVERIFY(sawActive);
        // Seeded postings: the session package is 1500 short.
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, QStringLiteral("musteri002")),
                 150000);
        const HttpResult cards = m_admin.getNow(
            m_standin->tenantUrl(QStringLiteral("sanalpos/kayitli-kartlar/musteri001")));
        QCOMPARE(cards.json["results"].toArray().size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestAboneRoutes)
#include "tst_abone_routes.moc"
