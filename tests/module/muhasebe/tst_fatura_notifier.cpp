// The invoice editor's state against the stand-in: the branch preparation fills the lists and
// the first line with the primary VAT and unit, the latest of two preparations wins, a failed
// preparation is kept for the page's retry and the editor still has its line; a typed line total
// gives the exact four-place price and the document follows; the temporary plan in kuruş.

#include "module/muhasebe/notifier/fis_fatura_notifier.h"
#include "support/signed_in_app.h"

#include <QCoroTask>
#include <QTest>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {
// A branch reduced to its objectId, the part these tests compare. The id "yok" is the one whose
// preparation fails.
QJsonObject branch(const char *id)
{
    return QJsonObject{{"objectId", QString::fromLatin1(id)}};
}
} // namespace

// Each test makes its own notifier and drives it as the page would: it awaits a preparation or
// writes into the text fields, then calls the matching calculate method and reads the state back.
class TestFaturaNotifier : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

private slots:
    // Runs before each test, so no test sees what another left in the app. A failed check here
    // skips the test and prints the app's own reason.
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void preparationFillsTheEditor()
    {
        FaturaNotifier notifier;
        notifier.cari = QJsonObject{{"objectId", "musteri007"}};
        // waitFor runs the event loop until the preparation has ended, so the checks below see its
        // final state.
        QCoro::waitFor(notifier.setSelectedBranch(branch("subeMerkez")));
        QVERIFY(!notifier.isLoading());
        QVERIFY(!notifier.preparationError());
        QVERIFY(notifier.eFaturaStatus);
        QCOMPARE(notifier.vergiler.size(), 3);
        QCOMPARE(notifier.birincilVergiOrani, QStringLiteral("20"));
        // One party: chosen at once.
        QCOMPARE(notifier.seciliFaturaBilgisi.value().value("objectId").toString(),
                 QStringLiteral("fbDemoAS"));
        QCOMPARE(notifier.satirlar.size(), 1);
        const FisFaturaItemModel &line = notifier.satirlar.first();
        QCOMPARE(line.vergi->id, QStringLiteral("20"));
        QCOMPARE(line.birim->value("code").toString(), QStringLiteral("C62"));
        QCOMPARE(line.indirimTuru->id, QStringLiteral("sabit"));
        QCOMPARE(notifier.getCurrencyIcon(), QStringLiteral("₺"));
        // The label of the fixed discount is the currency sign, matching getCurrencyIcon().
        QCOMPARE(line.indirimTuru->label, QStringLiteral("₺"));
        QVERIFY(!notifier.kasaBankaModel.kasalar().isEmpty());
    }

    void typedTotalGivesTheExactPrice()
    {
        FaturaNotifier notifier;
        QCoro::waitFor(notifier.setSelectedBranch(branch("subeMerkez")));
        // Only the text is set, as if typed; the notifier reads it in the call below and works out
        // the price backwards: 118 / 1,2 = 98,3333.
        notifier.satirlar[0].toplamText = QStringLiteral("118");
        notifier.calculateFromTotalController(0);
        QCOMPARE(notifier.satirlar[0].fiyatText, QStringLiteral("98,3333"));
        QCOMPARE(notifier.totals().toplamFaturaTutari, core::Money::fromKurus(11800));
        // Editing the quantity recomputes from the stored price.
        notifier.satirlar[0].adetText = QStringLiteral("3");
        // 3 × 98,3333 is 294,9999, rounded to 295,00, and VAT adds 59,00. A price cut to 98,33
        // would give 294,99 and miss the 354,00.
        notifier.calculateItem(0);
        QCOMPARE(notifier.satirlar[0].toplamText, QStringLiteral("354,00"));
        QCOMPARE(notifier.totals().kdvToplam, core::Money::fromKurus(5900));
        notifier.stopajOrani = Fixed4::fromInt(20);
        // Setting the rate recalculates nothing by itself. After this call stopaj is 20 % of the
        // gross 295,00, which is 59,00.
        notifier.calculateInvoice();
        QCOMPARE(notifier.totals().stopajTutar, core::Money::fromKurus(5900));
    }

    void latestPreparationWins()
    {
        FaturaNotifier notifier;
        // QCoro tasks start running when they are called, so both preparations are under way
        // before either is awaited. The first is for the branch that fails, and its outcome must
        // not leave an error on the second.
        QCoro::Task<> first = notifier.setSelectedBranch(branch("yok"));
        QCoro::Task<> second = notifier.setSelectedBranch(branch("subeAtashr"));
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        QVERIFY(!notifier.preparationError());
        QCOMPARE(notifier.seciliSube->value("objectId").toString(), QStringLiteral("subeAtashr"));
        for (const QJsonObject &depo : notifier.depolar)
            QCOMPARE(depo.value("branchId").toString(), QStringLiteral("subeAtashr"));
        // Two preparations still leave one line, not one from each.
        QCOMPARE(notifier.satirlar.size(), 1);
    }

    void failedPreparationKeepsANoticeForTheRetry()
    {
        FaturaNotifier notifier;
        QCoro::waitFor(notifier.setSelectedBranch(branch("yok")));
        QVERIFY(notifier.preparationError().has_value());
        QVERIFY(!notifier.preparationError()->isEmpty());
        QVERIFY(!notifier.isLoading());
        QCOMPARE(notifier.satirlar.size(), 1);
        // The branch is assigned directly because setSelectedBranch() would start a preparation
        // itself; here retryPreparation() has to pick up the stored branch and clear the notice.
        notifier.seciliSube = branch("subeMerkez");
        QCoro::waitFor(notifier.retryPreparation());
        QVERIFY(!notifier.preparationError());
        QCOMPARE(notifier.vergiler.size(), 3);
    }

    // The plan needs no prepared branch, just the three fields. 100 over 3 ends with 33,34.
    void plan()
    {
        FaturaNotifier notifier;
        notifier.taksitSayisiText = QStringLiteral("3");
        notifier.taksitTutariText = QStringLiteral("100");
        notifier.ilkVadeTarihi = QDateTime(QDate(2024, 1, 31), QTime(10, 0));
        notifier.tempTaksitOlustur();
        QCOMPARE(notifier.geciciTaksitler.size(), 3);
        QCOMPARE(notifier.geciciTaksitler.last().vadeTutar, core::Money::fromKurus(3334));
        QCOMPARE(notifier.geciciTaksitler.at(1).vadeTarih.date(), QDate(2024, 2, 29));
        // An unreadable count leaves the three instalments from the previous call in place.
        notifier.taksitSayisiText = QStringLiteral("x");
        notifier.tempTaksitOlustur();
        QCOMPARE(notifier.geciciTaksitler.size(), 3);
    }

    void quotationPreparation()
    {
        TeklifNotifier notifier;
        QCoro::waitFor(notifier.setSelectedBranch(branch("subeMerkez")));
        QVERIFY(!notifier.preparationError());
        QCOMPARE(notifier.teklifDurumu.id, QStringLiteral("task"));
        QVERIFY(!notifier.kasalar.isEmpty());
        QCOMPARE(notifier.satirlar.size(), 1);
    }
};

QTEST_MAIN(TestFaturaNotifier)
#include "tst_fatura_notifier.moc"
