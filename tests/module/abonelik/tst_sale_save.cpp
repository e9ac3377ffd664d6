// The save of the sale page over the stand-in: a sale with collections and instalments books
// postings that add up to the member's debt; the request's wire forms (payments, instalments,
// the card-plan block with the planned amounts, the net price); a save repeated with its key,
// or whose answer was lost after the server booked it, books once; each refusal sends nothing
// and leaves the page usable; a card-plan sale leaves no card number in the client's log or the
// stand-in's database file; an upgrade sends the old package and no lead or card keys, and its
// failure is shown.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/api/abonelik_wire.h"
#include "module/abonelik/model/sale_request.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "support/answer_dropping_proxy.h"
#include "support/await_within.h"
#include "support/log_capture.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>

using abonelik::AbonePaketTanimlaNotifier;
using core::Lang;
using core::Money;
using core::ServerRecord;
using testsupport::awaitWithin;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
namespace sale = abonelik::sale;
namespace ledger = standin::ledger;

Q_DECLARE_METATYPE(abonelik::sale::Collection)

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;

Money tl(const char *text)
{
    return *Money::parse(QString::fromLatin1(text)).value;
}

ServerRecord recordOf(const QString &className, const QString &id, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("__className"), className);
    fields.insert(QStringLiteral("objectId"), id);
    return ServerRecord::fromJson(fields);
}

sale::Collection cashIn(const char *amount, const QString &kasaId = QStringLiteral("kasaMerkez1"))
{
    return sale::Collection{QStringLiteral("nakit"), tl(amount),
                            recordOf(QStringLiteral("Kasa"), kasaId), std::nullopt};
}

sale::Collection bankIn(const QString &type, const char *amount,
                        const QString &accountId = QStringLiteral("hesapDemo01"))
{
    return sale::Collection{type, tl(amount), std::nullopt,
                            recordOf(QStringLiteral("BankaHesap"), accountId)};
}

QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

//! One refusal of the save: what the test changes on a sendable form and the key it expects.
struct SaveRefusalCase
{
    const char *name;
    std::function<void(AbonePaketTanimlaNotifier &)> change;
    QString key;
};

const QList<SaveRefusalCase> &saveRefusalCases()
{
    static const QList<SaveRefusalCase> cases{
        {"no representative",
         [](AbonePaketTanimlaNotifier &s) { s.selectSatisTemsilcisi(std::nullopt); },
         QStringLiteral("temsilci_secin")},
        {"no lead category",
         [](AbonePaketTanimlaNotifier &s) { s.selectLeadKategori(std::nullopt); },
         QStringLiteral("lead_kategori_secin")},
        {"end on the start day before the start time",
         [](AbonePaketTanimlaNotifier &s) { s.setExpiryDay(s.startDate.date()); },
         QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz")},
        {"end before the start",
         [](AbonePaketTanimlaNotifier &s) { s.setExpiryDay(s.startDate.date().addDays(-3)); },
         QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz")},
        {"card plan without a POS account",
         [](AbonePaketTanimlaNotifier &s) {
             s.setCardPlanActive(true);
             s.selectSanalPos(std::nullopt);
         },
         QStringLiteral("sanal_pos_secin")},
        {"no currency", [](AbonePaketTanimlaNotifier &s) { s.currency.reset(); },
         QStringLiteral("para_birimi_secin")},
        {"price under the floor",
         [](AbonePaketTanimlaNotifier &s) { QVERIFY(s.setPriceText(QStringLiteral("1.199,99"))); },
         QStringLiteral("dip_fiyatin_altinda")},
        {"price that does not read",
         [](AbonePaketTanimlaNotifier &s) { QVERIFY(!s.setPriceText(QStringLiteral("12a"))); },
         QStringLiteral("tutar_gecersiz")},
        {"over-paid",
         [](AbonePaketTanimlaNotifier &s) {
             // Past the collection dialog's own refusal: the page never sends more than the price.
             s.tahsilatlar.append(cashIn("1000"));
             s.vadeler.append({QDateTime::currentDateTime().addDays(30), tl("600")});
         },
         QStringLiteral("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz")},
        {"undated instalment",
         [](AbonePaketTanimlaNotifier &s) {
             s.vadeler.append({QDateTime(), tl("100")});
         },
         QStringLiteral("tarih_secin")},
        {"instalment of nothing",
         [](AbonePaketTanimlaNotifier &s) {
             s.vadeler.append({QDateTime::currentDateTime().addDays(30), Money()});
         },
         QStringLiteral("tahsilat_sifirdan_buyuk_olmali")},
    };
    return cases;
}

} // namespace

class TestSaleSave : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    int m_members = 0;

    // A fresh member of Kadıköy, so that each case reads a ledger of its own.
    QString newMember()
    {
        const QString id = QStringLiteral("satisUye%1").arg(++m_members);
        m_standin->store().create(kDemo, QStringLiteral("_User"),
                                  {{"tip", "musteri"},
                                   {"isStaff", false},
                                   {"nameSurname", id},
                                   {"email", "uye@example.com"},
                                   {"branchId", "subeMerkez"}},
                                  id);
        return id;
    }

    // The sale page's state for "Aylık Fitness" (list 1500, floor 1200) in Kadıköy, prepared by
    // the stand-in, with the branch's representative and a lead category chosen: sendable.
    std::unique_ptr<AbonePaketTanimlaNotifier>
    preparedSale(const QString &memberId, std::optional<QJsonObject> upgraded = std::nullopt)
    {
        auto state = std::make_unique<AbonePaketTanimlaNotifier>();
        std::optional<ServerRecord> member;
        if (!memberId.isEmpty())
            member = recordOf(QStringLiteral("_User"), memberId, {{"email", "uye@example.com"}});
        const auto packet =
            m_standin->store().get(kDemo, QStringLiteral("GymPackets"), QStringLiteral("gymAylik"));
        const bool upgrade = upgraded.has_value();
        state->init(member, std::move(upgraded), packet ? packet->toJson() : QJsonObject(),
                    upgrade);
        const auto done = awaitWithin(finished(state->setSelectedBranch(
            recordOf(QStringLiteral("Sube"), QStringLiteral("subeMerkez")))));
        if (!done || !state->hazir || state->hataVar) {
            qWarning("sale preparation failed: %s", qPrintable(state->hataMesaji));
            return state;
        }
        if (!state->satisTemsilcileri.isEmpty())
            state->selectSatisTemsilcisi(state->satisTemsilcileri.first());
        if (!state->leadKategorileri.isEmpty())
            state->selectLeadKategori(state->leadKategorileri.first());
        state->ilkVadeTarihi = QDateTime::currentDateTime().addDays(31);
        return state;
    }

    std::optional<AbonePaketTanimlaNotifier::SaveOutcome> save(AbonePaketTanimlaNotifier &state)
    {
        return awaitWithin(state.kaydet());
    }

    QList<standin::Record> packagesOf(const QString &memberId) const
    {
        standin::ListQuery query;
        query.equals = {{"userId", memberId}};
        return m_standin->store().list(kDemo, QStringLiteral("GymUserPackets"), query);
    }

    int salePosts(const QString &memberId) const
    {
        return m_standin->requestCount(QStringLiteral("abone-paket-ekle/") + memberId, "POST");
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

    // Cash 300, card 200 and 1000 over three instalments: the ledger debits the price, credits
    // each collection, and what is left is exactly what the instalments schedule.
    void saleBooksPostingsThatSumToTheDebt()
    {
        const QString member = newMember();
        const auto state = preparedSale(member);
        QVERIFY(state->hazir && !state->hataVar);
        QCOMPARE(state->price.price, tl("1500"));
        QVERIFY(state->currency.has_value());
        QVERIFY(!state->tahsilatEkle(cashIn("300")));
        QVERIFY(!state->tahsilatEkle(bankIn(QStringLiteral("kk"), "200")));
        state->tempTaksitOlustur(QStringLiteral("1000"), QStringLiteral("3"));
        QVERIFY(!state->planEkle());
        QCOMPARE(state->aciktaMeblag(), Money());
        const QString key = state->idempotencyKey();

        const auto outcome = save(*state);
        QVERIFY(outcome);
        QVERIFY2(outcome->saved, qPrintable(outcome->message));
        QCOMPARE(outcome->message, Lang::txt(QStringLiteral("paket_tanimlandi")));
        // The page closes under its loading layer; the next sale of this form is a new one.
        QVERIFY(state->isLoading());
        QVERIFY(state->idempotencyKey() != key);

        const QList<ledger::Posting> postings = ledger::list(m_standin->store(), kDemo, member);
        qint64 debits = 0;
        QList<qint64> credits;
        for (const ledger::Posting &posting : postings) {
            if (posting.direction == ledger::Direction::Debit)
                debits += posting.amountKurus;
            else
                credits.append(posting.amountKurus);
        }
        std::sort(credits.begin(), credits.end());
        QCOMPARE(debits, 150000);
        QCOMPARE(credits, (QList<qint64>{20000, 30000}));

        const QList<standin::Record> packs = packagesOf(member);
        QCOMPARE(packs.size(), 1);
        standin::ListQuery byPack;
        byPack.equals = {{"userPackId", packs.first().objectId}};
        qint64 scheduled = 0;
        QStringList amounts;
        for (const standin::Record &record :
             m_standin->store().list(kDemo, QStringLiteral("Taksit"), byPack)) {
            const Money amount = *Money::fromDouble(record.fields["tutar"].toDouble());
            scheduled += amount.kurus();
            amounts << amount.toString();
        }
        amounts.sort();
        QCOMPARE(amounts, (QStringList{"333,33", "333,33", "333,34"}));
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), scheduled);
        QCOMPARE(scheduled, 100000);
        QCOMPARE(packs.first().fields["salesRepresentativeId"].toString(),
                 QStringLiteral("temsilciKdk1"));
    }

    void paymentObjects_data()
    {
        QTest::addColumn<QVariant>("entry");
        QTest::addColumn<QByteArray>("expected");
        const auto row = [](const char *name, const sale::Collection &entry, const char *json) {
            QTest::newRow(name) << QVariant::fromValue(entry) << QByteArray(json);
        };
        row("cash", cashIn("1.250,50"),
            R"({"kasaId":"kasaMerkez1","price":1250.5,"source":"cash"})");
        row("card", bankIn(QStringLiteral("kk"), "200"),
            R"({"bankAccountId":"hesapDemo01","price":200,"source":"kk"})");
        row("transfer", bankIn(QStringLiteral("eft"), "0,05"),
            R"({"bankAccountId":"hesapDemo01","price":0.05,"source":"eft"})");
        row("unknown source", bankIn(QStringLiteral("cek"), "10"), "");
    }

    void paymentObjects()
    {
        QFETCH(QVariant, entry);
        QFETCH(QByteArray, expected);
        const std::optional<QJsonObject> object =
            sale::paymentObject(entry.value<sale::Collection>());
        QCOMPARE(object ? QJsonDocument(*object).toJson(QJsonDocument::Compact) : QByteArray(),
                 expected);
    }

    void cardPlanBlock_data()
    {
        QTest::addColumn<QString>("token");
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("withStart");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QStringList>("values");
        const QStringList cardKeys{"CARDPAN",         "CARDEXPIRY",      "CVV",
                                   "NAMEONCARD",      "CUSTOMEREMAIL",   "FIRSTAMOUNT",
                                   "RECURRINGAMOUNT", "RECURRENCECOUNT", "FREQUENCY",
                                   "INSTANTPAYMENT",  "STARTDATE",       "SANALPOS"};
        QTest::newRow("new card, 100/50/3 from 15 March") << QString() << "100" << true << cardKeys
                                                          << QStringList{"4111222233334444",
                                                                         "12.25",
                                                                         "987",
                                                                         "Ayşe Kaya",
                                                                         "uye@example.com",
                                                                         "100.0",
                                                                         "50.0",
                                                                         "3",
                                                                         "1M",
                                                                         "NO",
                                                                         "15-03-2026",
                                                                         "posKdk1"};
        QTest::newRow("a blank token is no saved card")
            << QStringLiteral("  ") << "0" << false
            << QStringList(cardKeys.mid(0, 10) + QStringList{"SANALPOS"})
            << QStringList{"4111222233334444",
                           "12.25",
                           "987",
                           "Ayşe Kaya",
                           "uye@example.com",
                           "0.0",
                           "50.0",
                           "3",
                           "1M",
                           "NO",
                           "posKdk1"};
        QTest::newRow("saved card: the token alone")
            << QStringLiteral(" tok_1 ") << "1.500,00" << true
            << QStringList{"CARDTOKEN",       "CUSTOMEREMAIL",   "FIRSTAMOUNT",
                           "RECURRINGAMOUNT", "RECURRENCECOUNT", "FREQUENCY",
                           "INSTANTPAYMENT",  "STARTDATE",       "SANALPOS"}
            << QStringList{"tok_1", "uye@example.com", "1500.0", "50.0", "3", "1M",
                           "NO",    "15-03-2026",      "posKdk1"};
    }

    void cardPlanBlock()
    {
        QFETCH(QString, token);
        QFETCH(QString, first);
        QFETCH(bool, withStart);
        QFETCH(QStringList, keys);
        QFETCH(QStringList, values);
        sale::CardPlanPayment payment;
        if (!token.isNull())
            payment.savedCardToken = token;
        payment.cardNumber = QStringLiteral("4111  2222  3333  4444");
        payment.cardExpiry = QStringLiteral("12/25");
        payment.cvv = QStringLiteral(" 987 ");
        payment.holder = QStringLiteral(" Ayşe Kaya ");
        payment.email = QStringLiteral(" uye@example.com ");
        // The plan as read from "100,00" typed as "100": the planned amounts go out.
        const sale::CardPlanReading reading = sale::readCardPlan(
            first, QStringLiteral("50,00"), QStringLiteral("3"), QStringLiteral("1"),
            withStart ? std::optional(QDate(2026, 3, 15)) : std::nullopt);
        QVERIFY(reading.invalid.isEmpty());
        payment.plan = reading.plan;
        payment.instantPayment = false;
        payment.sanalPosId = QStringLiteral("posKdk1");
        const core::OrderedJsonObject block = sale::cardPlanBlock(payment);
        QCOMPARE(block.keys(), keys);
        QStringList sent;
        for (const QString &key : block.keys())
            sent << block.value(key).toString();
        QCOMPARE(sent, values);
    }

    // The request built from a state: the net price (1.500,00 less 10 % is 1350.0), discount
    // texts in the money display form, whole numbers for the freeze rights (0 for letters), the
    // representative an active lead names, the instalments with local ISO dates.
    void saleRequestFromState()
    {
        AbonePaketTanimlaNotifier state;
        state.packet = QJsonObject{{"objectId", "gymAylik"}};
        state.selectedBranch = recordOf(QStringLiteral("Sube"), QStringLiteral("subeMerkez"));
        state.currency = recordOf(QStringLiteral("ParaBirimi"), QStringLiteral("dovizTRY"));
        state.listPriceMain = tl("1500");
        QVERIFY(state.setPriceText(QStringLiteral("1.500,00")));
        QCOMPARE(sale::saleTerms(state, false).price, tl("1500"));
        QCOMPARE(abonelik::wire::saleBody(sale::saleRequest(state))
                     .value(QStringLiteral("price"))
                     .toString()
                     .toDouble(),
                 1500.0);
        QVERIFY(state.setDiscountRateText(QStringLiteral("10")));
        state.dondurmaHakki = QStringLiteral("2");
        state.dondurmaGun = QStringLiteral("on beş");
        state.siparisNotu = QStringLiteral("  not  ");
        state.sessionCount = 12;
        state.vadeler = {{QDateTime(QDate(2026, 3, 1), QTime(14, 30)), tl("100")}};
        state.satisTemsilcisi = recordOf(QStringLiteral("_User"), QStringLiteral("rep1"));
        state.aktifLead =
            recordOf(QStringLiteral("Lead"), QStringLiteral("lead1"), {{"ownerId", "rep2"}});

        const core::OrderedJsonObject body = abonelik::wire::saleBody(sale::saleRequest(state));
        QCOMPARE(body.value(QStringLiteral("price")).toString().toDouble(), 1350.0);
        QCOMPARE(body.value(QStringLiteral("discountPercent")).toString(), QStringLiteral("10,00"));
        QCOMPARE(body.value(QStringLiteral("discountPrice")).toString(), QStringLiteral("150,00"));
        QCOMPARE(body.value(QStringLiteral("freezeRight")).toInt(), 2);
        QCOMPARE(body.value(QStringLiteral("freezeDurationPerRight")).toInt(-1), 0);
        QCOMPARE(body.value(QStringLiteral("description")).toString(), QStringLiteral("not"));
        QCOMPARE(body.value(QStringLiteral("creditCount")).toString(), QStringLiteral("12"));
        QCOMPARE(body.value(QStringLiteral("salesRepresentativeId")).toString(),
                 QStringLiteral("rep2"));
        QCOMPARE(body.value(QStringLiteral("aktifLeadId")).toString(), QStringLiteral("lead1"));
        QVERIFY(body.value(QStringLiteral("yeniLeadKategoriId")).isNull());
        QVERIFY(body.value(QStringLiteral("sanalPosData")).isNull());
        QCOMPARE(body.value(QStringLiteral("aylikAbonelik")).toBool(true), false);
        QCOMPARE(body.value(QStringLiteral("installments")).toArray(),
                 (QJsonArray{
                     QJsonObject{{"vadeTutar", 100}, {"vadeTarih", "2026-03-01T14:30:00.000"}}}));
        // An upgrade books to the chosen representative: a lead plays no part.
        QCOMPARE(sale::saleTerms(state, true).salesRepresentativeId, QStringLiteral("rep1"));
    }

    // The same key twice books once and answers the first answer.
    void repeatedSaveWithItsKeyPostsOnce()
    {
        const QString member = newMember();
        const auto state = preparedSale(member);
        QVERIFY(!state->tahsilatEkle(cashIn("500")));
        const QString key = state->idempotencyKey();
        const abonelik::PackageSale request = sale::saleRequest(*state);
        const auto outcome = save(*state);
        QVERIFY(outcome && outcome->saved);

        abonelik::AbonelikApi again;
        again.setIdempotencyKey(key);
        const auto repeat = awaitWithin(again.profilPaketEkle(request, member));
        QVERIFY(repeat && repeat->success);
        QCOMPARE(packagesOf(member).size(), 1);
        QCOMPARE(repeat->result.toObject().value("objectId").toString(),
                 packagesOf(member).first().objectId);
        QCOMPARE(ledger::list(m_standin->store(), kDemo, member).size(), 2);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 100000);
    }

    // The answer is lost after the stand-in booked the sale: the page says the save failed,
    // keeps every value and its key, and the save tried again books nothing more.
    void saveWhoseAnswerWasLostPostsOnce()
    {
        const QString member = newMember();
        const auto state = preparedSale(member);
        QVERIFY(!state->tahsilatEkle(cashIn("500")));
        const QString key = state->idempotencyKey();

        testsupport::AnswerDroppingProxy proxy(m_standin->port());
        QVERIFY(proxy.listen());
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;

        const auto lost = save(*state);
        QVERIFY(lost);
        QCOMPARE(proxy.dropped, 1);
        // The stand-in has booked it.
        QCOMPARE(packagesOf(member).size(), 1);
        if (!lost->saved) {
            QVERIFY(!lost->message.isEmpty());
            QVERIFY(!state->isLoading());
            QCOMPARE(state->idempotencyKey(), key);
            QCOMPARE(state->tahsilatlar.size(), 1);
            const auto retried = save(*state);
            QVERIFY(retried);
            QVERIFY2(retried->saved, qPrintable(retried->message));
        }
        QVERIFY(salePosts(member) >= 2);
        QCOMPARE(packagesOf(member).size(), 1);
        QCOMPARE(ledger::list(m_standin->store(), kDemo, member).size(), 2);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 100000);
    }

    void refusalSendsNothing_data()
    {
        QTest::addColumn<int>("row");
        for (int row = 0; row < saveRefusalCases().size(); ++row)
            QTest::newRow(saveRefusalCases().at(row).name) << row;
    }

    void refusalSendsNothing()
    {
        QFETCH(int, row);
        const SaveRefusalCase &refusal = saveRefusalCases().at(row);
        const QString member = newMember();
        const auto state = preparedSale(member);
        QCOMPARE(state->saveRefusal().value_or(QString()), QString());
        refusal.change(*state);
        QCOMPARE(state->saveRefusal().value_or(QString()), refusal.key);
        const QString key = state->idempotencyKey();

        const auto outcome = save(*state);
        QVERIFY(outcome);
        QVERIFY(!outcome->saved);
        QVERIFY2(outcome->message.startsWith(Lang::txt(refusal.key)), qPrintable(outcome->message));
        // Nothing sent, the page usable, the form's key kept.
        QCOMPARE(salePosts(member), 0);
        QVERIFY(!state->isLoading());
        QCOMPARE(state->idempotencyKey(), key);
        QVERIFY(packagesOf(member).isEmpty());
    }

    // The stand-in refuses (a register of another branch): its Turkish message is shown, the
    // loading flag goes off, the values stay, and the corrected save goes through.
    void serverRefusalKeepsTheForm()
    {
        const QString member = newMember();
        const auto state = preparedSale(member);
        QVERIFY(!state->tahsilatEkle(cashIn("300", QStringLiteral("kasaBostnc1"))));
        const auto refused = save(*state);
        QVERIFY(refused);
        QVERIFY(!refused->saved);
        QVERIFY2(refused->message.contains(QStringLiteral("kasa")), qPrintable(refused->message));
        QVERIFY(!state->isLoading());
        QCOMPARE(state->tahsilatlar.size(), 1);
        QCOMPARE(state->price.price, tl("1500"));
        QVERIFY(packagesOf(member).isEmpty());

        state->tahsilatSil(0);
        QVERIFY(!state->tahsilatEkle(cashIn("300")));
        const auto saved = save(*state);
        QVERIFY(saved && saved->saved);
        QCOMPARE(ledger::memberDebtKurus(m_standin->store(), kDemo, member), 120000);
    }

    // The card typed for the plan reaches the provider's block only: neither the client's log
    // (the payload debug output included) nor the stand-in's database file holds it.
    void cardPlanSaleKeepsNoCardNumber()
    {
        const QString member = newMember();
        const auto state = preparedSale(member);
        QVERIFY(state->sanalPos.has_value());
        state->setCardPlanActive(true);
        state->setCardPlanInputs(QStringLiteral("100"), QStringLiteral("50"), QStringLiteral("3"),
                                 QStringLiteral("1"), QDate::currentDate().addDays(1));
        QCOMPARE(state->vadeler.size(), 3);
        state->kart = {QStringLiteral("5555  4444  3333  1111"), QStringLiteral("12/30"),
                       QStringLiteral("987"), QStringLiteral("Kart Sahibi")};
        state->anindaOdeme = false;

        std::optional<AbonePaketTanimlaNotifier::SaveOutcome> outcome;
        {
            const testsupport::LogCapture log;
            outcome = save(*state);
            // The short ones as JSON texts, as a payload line would carry them.
            for (const QString &secret : {QStringLiteral("5555444433331111"),
                                          QStringLiteral("5555  4444"), QStringLiteral("12.30"),
                                          QStringLiteral("\"987\""), QStringLiteral("Kart Sahibi")})
                QVERIFY2(!log.contains(secret), qPrintable(secret));
        }
        QVERIFY(outcome);
        QVERIFY2(outcome->saved, qPrintable(outcome->message));

        const QList<standin::Record> packs = packagesOf(member);
        QCOMPARE(packs.size(), 1);
        const QJsonObject plan = packs.first().fields["sanalPos"].toObject();
        QCOMPARE(plan["FIRSTAMOUNT"].toString(), QStringLiteral("100.0"));
        QCOMPARE(plan["RECURRINGAMOUNT"].toString(), QStringLiteral("50.0"));
        QCOMPARE(plan["RECURRENCECOUNT"].toString(), QStringLiteral("3"));
        QCOMPARE(plan["INSTANTPAYMENT"].toString(), QStringLiteral("NO"));
        standin::ListQuery byMember;
        byMember.equals = {{"userId", member}};
        const QList<standin::Record> cards =
            m_standin->store().list(kDemo, QStringLiteral("KayitliKart"), byMember);
        QCOMPARE(cards.size(), 1);
        QCOMPARE(cards.first().fields["panLast4"].toString(), QStringLiteral("1111"));

        m_standin->store().checkpoint();
        QByteArray stored;
        for (const QString &suffix : {QString(), QStringLiteral("-wal")}) {
            QFile file(m_standin->databasePath() + suffix);
            if (file.open(QIODevice::ReadOnly))
                stored += file.readAll();
        }
        QVERIFY(!stored.isEmpty());
        // Neither the number, nor its code or expiry, nor the holder's name: a token and the
        // last four digits only. (A bare "12.30" may be the seconds of a stored moment.)
        for (const QByteArray &secret :
             {QByteArray("5555444433331111"), QByteArray("5555  4444"), QByteArray("\"987\""),
              QByteArray("\"12.30\""), QByteArray("\"12/30\""), QByteArray("Kart Sahibi")})
            QVERIFY2(!stored.contains(secret), secret.constData());
    }

    // An upgrade sends the old package and none of the lead or card keys, even with a card
    // plan filled in; an upgrade the stand-in refuses is shown, and the page stays usable.
    void upgradeSendsTheOldPackageOnly()
    {
        const QString member = newMember();
        const auto first = preparedSale(member);
        const auto sold = save(*first);
        QVERIFY(sold && sold->saved);
        const QList<standin::Record> packs = packagesOf(member);
        QCOMPARE(packs.size(), 1);
        const QString oldId = packs.first().objectId;

        const auto state = preparedSale(QString(), packs.first().toJson());
        QVERIFY(state->hazir && !state->hataVar);
        QVERIFY(state->yukseltme);
        state->setCardPlanActive(true);
        state->kart = {QStringLiteral("4111  1111  1111  1111"), QStringLiteral("12/30"),
                       QStringLiteral("123"), QStringLiteral("Kart Sahibi")};
        const core::OrderedJsonObject body =
            abonelik::wire::upgradeBody(sale::upgradeRequest(*state));
        QCOMPARE(body.value(QStringLiteral("oldUserPackId")).toString(), oldId);
        for (const char *key :
             {"aktifLeadId", "yeniLeadKategoriId", "sanalPosData", "aylikAbonelik"})
            QVERIFY2(!body.keys().contains(QLatin1String(key)), key);
        QVERIFY(!body.toJson().contains("4111"));

        const auto upgraded = save(*state);
        QVERIFY(upgraded);
        QVERIFY2(upgraded->saved, qPrintable(upgraded->message));
        QCOMPARE(m_standin->store()
                     .get(kDemo, QStringLiteral("GymUserPackets"), oldId)
                     ->fields["status"]
                     .toString(),
                 QStringLiteral("yukseltildi"));

        // The same package again: refused, and said so (never silent).
        const auto again = preparedSale(QString(), packs.first().toJson());
        const auto refused = save(*again);
        QVERIFY(refused);
        QVERIFY(!refused->saved);
        QVERIFY2(refused->message.contains(QStringLiteral("Yükseltilecek")),
                 qPrintable(refused->message));
        QVERIFY(!again->isLoading());
    }

    // The state may go while its save is on the way: the answer still comes back as the
    // outcome, and nothing touches the gone state.
    void stateGoneWhileSaving()
    {
        const QString member = newMember();
        auto state = preparedSale(member);
        QCoro::Task<AbonePaketTanimlaNotifier::SaveOutcome> pending = state->kaydet();
        QVERIFY(state->isLoading());
        state.reset();
        const auto outcome = awaitWithin(std::move(pending));
        QVERIFY(outcome);
        QVERIFY(outcome->saved);
        QCOMPARE(packagesOf(member).size(), 1);
    }
};

QTEST_MAIN(TestSaleSave)
#include "tst_sale_save.moc"
