// The order editor's state against the stand-in: a new sale with a preset member, a line, a
// collection and an instalment saves once and books on the server; the save's refusals stop
// before anything is sent; the main currency goes out at 1.0000; the edit reads the stored rate,
// its side, stock status, stopaj and record name back and an unchanged update keeps them; keys
// the stored order never held stay out of the update; an invoiced line may not fall below what
// was invoiced of it; a failed edit load ends with its error.

#include "core/i18n/lang.h"
#include "module/muhasebe/notifier/siparis_notifier.h"
#include "standin/ledger.h"
#include "support/signed_in_app.h"

#include <QCoroTask>
#include <QTest>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {
const QString kDemo = testsupport::StandinFixture::kDemoAccountNo;

QJsonObject branch(const char *id)
{
    return QJsonObject{{"objectId", QString::fromLatin1(id)}};
}

// Linear search by objectId through the notifier's own currency list. The match comes back as a
// copy, and an id that is not in the list gives an empty optional.
std::optional<QJsonObject> currency(const SiparisNotifier &notifier, const char *id)
{
    for (const QJsonObject &item : notifier.dovizler)
        if (item.value("objectId").toString() == QLatin1String(id))
            return item;
    return std::nullopt;
}
} // namespace

// Qt Test runs the private slots by name: init() and cleanup() wrap every test function and every
// data row, and a slot ending in _data supplies rows to the slot it is named after. The helpers
// above the slots section are plain members, so they are not run as tests.
class TestSiparisNotifier : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

    // Builds a sale that can be saved as it stands, so a test can break one thing and know the
    // result comes from that. It needs m_app to be signed in, because fetch() is awaited here.
    std::unique_ptr<SiparisNotifier> newSale()
    {
        auto notifier = std::make_unique<SiparisNotifier>();
        notifier->init(QJsonObject{{"objectId", "musteri003"}}, FaturaType::satis);
        notifier->selectedDocumentType = notifier->documentTypes.first();
        notifier->seciliSube = branch("subeMerkez");
        QCoro::waitFor(notifier->fetch());
        notifier->satirlar[0].adetText = QStringLiteral("2");
        notifier->satirlar[0].fiyatText = QStringLiteral("500");
        notifier->satirlar[0].model =
            StockSearchResultModel{QStringLiteral("Kişisel antrenman"), {}};
        // The quantity and price were written straight into the line as text, so the line has to
        // be calculated before totals() can reflect them.
        notifier->calculateItem(0);
        return notifier;
    }
    // Returns the notifier once the load has finished, whether it succeeded or not, so the caller
    // must check loadError(). The order id and the branches are set first because loadOrderData()
    // runs on its own here.
    std::unique_ptr<SiparisDuzenleNotifier> loaded(const char *id)
    {
        auto notifier = std::make_unique<SiparisDuzenleNotifier>();
        notifier->siparisId = QString::fromLatin1(id);
        notifier->subeler = {branch("subeMerkez"), branch("subeAtashr")};
        QCoro::waitFor(notifier->loadOrderData());
        return notifier;
    }
    qsizetype saves() const
    {
        return m_app->standin().requestCount(QStringLiteral("satis-kaydet"));
    }

private slots:
    void init()
    {
        // A new signed-in app for each test and each data row keeps orders saved by one from
        // showing up in the next. If the check below fails, Qt Test skips the test function.
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    // Runs after the test function has returned, so its local notifiers are already destroyed when
    // the app goes away.
    void cleanup() { m_app.reset(); }

    void saleWithCollectionAndInstalmentSaves()
    {
        auto notifier = newSale();
        QVERIFY(!notifier->isLoading());
        QVERIFY(notifier->musteriSabit);
        QCOMPARE(notifier->departman->id, QStringLiteral("muhasebe"));
        QCOMPARE(notifier->satirlar.size(), 1);
        QCOMPARE(notifier->satirlar[0].vergi->id, QStringLiteral("20"));
        QCOMPARE(notifier->satirlar[0].indirimTuru->label, QStringLiteral("₺"));
        // Two at 500.00 make 1,000.00, and the 20 percent tax brings the amount due to 1,200.00,
        // which is 120000 kuruş.
        QCOMPARE(notifier->totals().netOdenecekTutar, core::Money::fromKurus(120000));
        std::optional<QJsonObject> kasa;
        for (const core::ServerRecord &record : notifier->kasaBankaModel.kasalar())
            if (record.objectId() == QLatin1String("kasaMerkez1"))
                kasa = record.toJson();
        QVERIFY(kasa);
        notifier->tahsilatEkle(std::nullopt, kasa, QStringLiteral("nakit"),
                               core::Money::fromKurus(20000));
        // The due date lies 31 days ahead of today, so the instalment stays in the future whenever
        // the test runs.
        notifier->taksitler.append({QDateTime(QDate::currentDate().addDays(31), QTime(0, 0)),
                                    core::Money::fromKurus(50000)});
        // The instalment was appended directly to the list, so the invoice must be recalculated
        // before the open amount is read. 1,200.00 less 200.00 collected and 500.00 in instalments
        // leaves 500.00 open.
        notifier->calculateInvoice();
        QCOMPARE(notifier->totals().aciktaMeblag, core::Money::fromKurus(50000));
        // The main currency goes out at 1.0000, though no rate was typed.
        const QJsonObject body = SiparisApi::satisKaydetBody(notifier->kayit()).toObject();
        QCOMPARE(body.value("kur").toString(), QStringLiteral("1.0000"));
        QCOMPARE(body.value("doviz").toString(), QStringLiteral("dovizTRY"));
        QCOMPARE(body.value("payments").toArray().first().toObject().value("kasaId").toString(),
                 QStringLiteral("kasaMerkez1"));
        // The member may already owe something, so the debt is read before the save and only the
        // difference is checked.
        const qint64 debt =
            standin::ledger::memberDebtKurus(m_app->standin().store(), kDemo, "musteri003");
        const SiparisSonucu sonuc = QCoro::waitFor(notifier->kaydet());
        QVERIFY2(sonuc.ok(), qPrintable(sonuc.message));
        QVERIFY(!notifier->isLoading());
        // The debt grows by 1,000.00: the 1,200.00 sale less the 200.00 collected. The 500.00
        // instalment does not lower it, since it is still owed.
        QCOMPARE(standin::ledger::memberDebtKurus(m_app->standin().store(), kDemo, "musteri003"),
                 debt + 100000);
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kDemo, "MuhasebeSiparis", *sonuc.objectId)
                     ->fields.value("customerId")
                     .toString(),
                 QStringLiteral("musteri003"));
    }

    void purchaseSavesWithoutInstalments()
    {
        SiparisNotifier notifier;
        notifier.init(QJsonObject{{"objectId", "musteri002"}}, FaturaType::alis);
        QCoro::waitFor(notifier.setSelectedBranch(branch("subeMerkez")));
        notifier.satirlar[0].fiyatText = QStringLiteral("100");
        notifier.calculateItem(0);
        // An instalment is added on purpose. With an empty list, a missing installments key would
        // not show that the purchase body leaves instalments out.
        notifier.taksitler.append({QDateTime::currentDateTime(), core::Money::fromKurus(100)});
        const QJsonObject body = SiparisApi::alisKaydetBody(notifier.kayit()).toObject();
        for (const char *key :
             {"installments", "usedCredit", "departman", "temsilciId", "siparisDurumu"})
            QVERIFY2(!body.contains(QLatin1String(key)), key);
        const SiparisSonucu sonuc = QCoro::waitFor(notifier.kaydet());
        QVERIFY2(sonuc.ok(), qPrintable(sonuc.message));
    }

    // Each row pairs a fault number, handled by the switch in the test, with the text key the
    // refusal must carry. An empty rate and a rate of zero share one key.
    void saveRefusalsSendNothing_data()
    {
        QTest::addColumn<int>("fault");
        QTest::addColumn<QString>("key");
        QTest::newRow("no line") << 0 << "kalem_ekleyin";
        QTest::newRow("no customer") << 1 << "musteri_secin";
        QTest::newRow("no department") << 2 << "departman_secin";
        QTest::newRow("no currency") << 3 << "siparis_doviz_secin";
        QTest::newRow("foreign currency without a rate") << 4 << "siparis_kur_sifirdan_buyuk";
        QTest::newRow("foreign currency at 0") << 5 << "siparis_kur_sifirdan_buyuk";
        QTest::newRow("instalment without a due date") << 6 << "siparis_taksit_vadesiz";
    }
    void saveRefusalsSendNothing()
    {
        QFETCH(int, fault);
        QFETCH(QString, key);
        auto notifier = newSale();
        switch (fault) {
        case 0:
            notifier->satirlar.clear();
            break;
        case 1:
            notifier->cari.reset();
            break;
        case 2:
            notifier->departman.reset();
            break;
        case 3:
            notifier->seciliDoviz.reset();
            break;
        case 4:
            notifier->dovizSec(*currency(*notifier, "dovizUSD"));
            // The rate is cleared after the currency is chosen, so nothing that choice may have
            // put in the field survives. In the other order the row could end up with a rate.
            notifier->setKurText(QString());
            break;
        case 5:
            notifier->dovizSec(*currency(*notifier, "dovizUSD"));
            notifier->setKurText("0,00");
            break;
        case 6:
            // A default QDateTime is invalid, which stands for a missing due date. The amount is
            // above zero, so the date is the only thing wrong.
            notifier->taksitler.append({QDateTime(), core::Money::fromKurus(100)});
            break;
        }
        // Read after the sale is set up, so only a request made by kaydet() could change the
        // count.
        const qsizetype before = saves();
        // saveRefusal() gives the bare key, while kaydet() returns the text looked up for that
        // key. Both are checked so the two cannot drift apart.
        QCOMPARE(notifier->saveRefusal(), std::optional<QString>(key));
        const SiparisSonucu sonuc = QCoro::waitFor(notifier->kaydet());
        QVERIFY(!sonuc.ok());
        QCOMPARE(sonuc.message, core::Lang::txt(key));
        // A refusal must also leave the loading state, or the editor would look busy with no
        // request under way.
        QVERIFY(!notifier->isLoading());
        QCOMPARE(saves(), before);
    }

    void foreignRateFromTheCurrency()
    {
        auto notifier = newSale();
        notifier->dovizSec(*currency(*notifier, "dovizUSD"));
        notifier->kurSec(QStringLiteral("satis"));
        QVERIFY(!notifier->kurText.isEmpty());
        QCOMPARE(notifier->kurAlisSatis, QStringLiteral("satis"));
        const QJsonObject body = SiparisApi::satisKaydetBody(notifier->kayit()).toObject();
        QVERIFY(body.value("kur").toString() != QStringLiteral("0.0000"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        // Back to the main currency: rate 1 on the buying side.
        notifier->dovizSec(*currency(*notifier, "dovizTRY"));
        // Choosing the main currency must drop the foreign rate picked above, otherwise the order
        // would go out in lira at a dollar rate.
        QCOMPARE(SiparisApi::satisKaydetBody(notifier->kayit()).toObject().value("kur").toString(),
                 QStringLiteral("1.0000"));
    }

    void editReadsStoredValuesAndUpdatesUnchanged()
    {
        auto notifier = loaded("sipMuh02");
        QVERIFY(!notifier->isLoading());
        QVERIFY(!notifier->loadError());
        QCOMPARE(notifier->evrakTipi, FaturaType::satis);
        // The editor shows the rate with a decimal comma, while the request body and the store
        // hold the same value with a dot, as 32.5000.
        QCOMPARE(notifier->kurText, QStringLiteral("32,5000"));
        QCOMPARE(notifier->kurAlisSatis, QStringLiteral("satis"));
        QCOMPARE(notifier->stokDurumu, QStringLiteral("pasif"));
        QCOMPARE(notifier->stopajOrani, Fixed4::fromInt(20));
        QCOMPARE(notifier->kayitAdi, QStringLiteral("Kurumsal ihracat"));
        QCOMPARE(notifier->seciliDoviz->value("objectId").toString(), QStringLiteral("dovizUSD"));
        QCOMPARE(notifier->seciliSube->value("objectId").toString(), QStringLiteral("subeMerkez"));
        QCOMPARE(notifier->selectedDocumentType->id, QStringLiteral("eArchive"));
        QCOMPARE(notifier->departman->id, QStringLiteral("muhasebe"));
        QCOMPARE(notifier->satirlar.size(), 2);
        QCOMPARE(notifier->satirlar[0].toplamText, QStringLiteral("250,00"));
        QCOMPARE(notifier->satirlar[1].toplamText, QStringLiteral("120,00"));
        // 70.00 at 20 percent means a base of 350.00, although the two line totals add up to
        // 370.00. The stopaj is therefore not taken on the plain sum of the line totals.
        QCOMPARE(notifier->totals().stopajTutar, core::Money::fromKurus(7000));
        QVERIFY(!notifier->hasFaturaError());
        const QJsonObject body = SiparisApi::duzenleBody(notifier->guncellemeKaydi()).toObject();
        QCOMPARE(body.value("kur").toString(), QStringLiteral("32.5000"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        QCOMPARE(body.value("stokDurumu").toString(), QStringLiteral("pasif"));
        QCOMPARE(body.value("stopajOrani").toString(), QStringLiteral("20.0"));
        QCOMPARE(body.value("kayitAdi").toString(), QStringLiteral("Kurumsal ihracat"));
        for (const char *key : {"payments", "installments", "usedCredit"})
            QVERIFY2(!body.contains(QLatin1String(key)), key);
        const SiparisSonucu sonuc = QCoro::waitFor(notifier->guncelle());
        QVERIFY2(sonuc.ok(), qPrintable(sonuc.message));
        // Read back from the store after the update, to show that saving an untouched order leaves
        // the rate, stock status and stopaj as they were.
        const QJsonObject stored =
            m_app->standin().store().get(kDemo, "MuhasebeSiparis", "sipMuh02")->fields;
        QCOMPARE(stored.value("kur").toString(), QStringLiteral("32.5000"));
        QCOMPARE(stored.value("stokDurumu").toString(), QStringLiteral("pasif"));
        QCOMPARE(stored.value("stopajOrani").toString(), QStringLiteral("20.0"));
    }

    void keysNeverLoadedStayOut()
    {
        // The record is created without a rate, rate side, stock status, stopaj or record name.
        // Its currency is the main one, so the update must not fill in 1.0000 as a new sale does.
        m_app->standin().store().create(kDemo, "MuhasebeSiparis",
                                        {{"direction", "out"},
                                         {"status", "active"},
                                         {"branchId", "subeMerkez"},
                                         {"customerId", "musteri002"},
                                         {"currency", "dovizTRY"},
                                         {"type", "gym"},
                                         {"documentType", "order"},
                                         {"totalKurus", 0}},
                                        QStringLiteral("sipEski"));
        auto notifier = loaded("sipEski");
        QVERIFY(!notifier->loadError());
        QJsonObject body = SiparisApi::duzenleBody(notifier->guncellemeKaydi()).toObject();
        for (const char *key : {"kur", "kurAlisSatis", "stokDurumu", "stopajOrani", "kayitAdi"})
            QVERIFY2(!body.contains(QLatin1String(key)), key);
        // A value the user sets goes out.
        notifier->setStokDurumu(QStringLiteral("pasif"));
        body = SiparisApi::duzenleBody(notifier->guncellemeKaydi()).toObject();
        QCOMPARE(body.value("stokDurumu").toString(), QStringLiteral("pasif"));
        // Setting one value must not bring the other absent keys along with it.
        QVERIFY(!body.contains("kur"));
    }

    // The invoiced amount is 150.5. A lower total is an error, an equal one is accepted, and a
    // blank total counts as below it.
    void invoicedLineNeverBelowItsInvoicedAmount_data()
    {
        QTest::addColumn<QString>("total");
        QTest::addColumn<bool>("error");
        QTest::newRow("150 against 150.5") << "150" << true;
        QTest::newRow("150,5 against 150.5") << "150,5" << false;
        QTest::newRow("blank against 150.5") << "" << true;
        QTest::newRow("200 against 150.5") << "200" << false;
    }
    void invoicedLineNeverBelowItsInvoicedAmount()
    {
        QFETCH(QString, total);
        QFETCH(bool, error);
        SiparisDuzenleNotifier notifier;
        FisFaturaItemModel line(FaturaType::satis, QStringLiteral("a"));
        line.kayit = QJsonObject{{"faturalanmisToplamTutar", 150.5}};
        line.toplamText = total;
        notifier.satirlar.append(line);
        // A second line with no stored record has no invoiced amount. It must not raise an error
        // itself, nor hide the one found on the first line.
        notifier.satirlar.append(FisFaturaItemModel(FaturaType::satis, QStringLiteral("yeni")));
        QCOMPARE(notifier.hasFaturaError(), error);
    }

    void partlyInvoicedOrderLoweredThenRaised()
    {
        auto notifier = loaded("sipMuh01");
        QCOMPARE(notifier->satirlar.size(), 4);
        QVERIFY(!notifier->hasFaturaError());
        // The total is typed with a dot for thousands and a comma for decimals. 1,100.00 is
        // refused and 1,200.00 accepted below, so the invoiced amount lies above the first and not
        // above the second.
        notifier->satirlar[0].toplamText = QStringLiteral("1.100,00");
        notifier->calculateFromTotalController(0);
        QVERIFY(notifier->hasFaturaError());
        QCOMPARE(notifier->updateRefusal(),
                 std::optional<QString>(QStringLiteral("satirdan_kucuk_kalem_var")));
        // guncelle() has to refuse by itself, even when the caller has not asked updateRefusal()
        // first.
        QVERIFY(!QCoro::waitFor(notifier->guncelle()).ok());
        notifier->satirlar[0].toplamText = QStringLiteral("1.200,00");
        notifier->calculateFromTotalController(0);
        // The error follows the current totals, so raising the line clears it and the same
        // notifier can then save.
        QVERIFY(!notifier->hasFaturaError());
        const SiparisSonucu sonuc = QCoro::waitFor(notifier->guncelle());
        QVERIFY2(sonuc.ok(), qPrintable(sonuc.message));
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kDemo, "MuhasebeSiparisKalem", "sipMuhKalem1")
                     ->fields.value("totalKurus")
                     .toDouble(),
                 120000.0);
    }

    void failedEditLoadEndsWithItsError()
    {
        // No order is created under this id. The load must still finish, with the error set,
        // loading ended and no lines left to edit.
        auto notifier = loaded("yokBoyle");
        QVERIFY(!notifier->isLoading());
        QVERIFY(notifier->loadError());
        QVERIFY(notifier->satirlar.isEmpty());
    }
};

// QTEST_MAIN supplies main() and the application object whose event loop the awaited calls need.
// The moc file is included after it because the Q_OBJECT class is declared in a .cpp.
QTEST_MAIN(TestSiparisNotifier)
#include "tst_siparis_notifier.moc"
