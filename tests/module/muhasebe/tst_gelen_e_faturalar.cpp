// Incoming e-invoices against the stand-in: the list opens on all dates; the detail loads the
// invoice and its PDF through the request layer (a bare request without the session gets none);
// an invoice awaiting an answer is accepted or rejected, anything else refuses an answer, and a
// declined confirmation sends nothing.

#include "module/muhasebe/api/efatura_gelen_api.h"
#include "module/muhasebe/api/fatura_api.h"
#include "module/muhasebe/view/page/fatura/gelen_e_faturalar.h"
#include "report/notifier/report_notifier.h"
#include "support/signed_in_app.h"

#include <QPushButton>
#include <QTest>

using namespace muhasebe;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {
class BareApi : public EFaturaGelenApi
{
public:
    //! The PDF address fetched without the session's headers.
    QCoro::Task<PdfBytes> bare(QString id, QString eid)
    {
        return media::fetchPdf(
            QUrl(getToUrl(QStringLiteral("pdf/") + id + u'/' + eid, kModulePath)), {}, &network());
    }
};
} // namespace

class TestGelenEFaturalar : public QObject
{
    Q_OBJECT
    std::unique_ptr<SignedInApp> m_app;

private slots:
    void init()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup() { m_app.reset(); }

    void listOpensOnAllDates()
    {
        GelenEFaturalar list;
        list.resize(1366, 768);
        list.show();
        QTRY_COMPARE(list.reportPage()->engine().items.size(), 4);
        QVERIFY(!list.reportPage()->engine().model()->startDate);
        QVERIFY(!list.reportPage()->engine().model()->endDate);
    }

    void detailLoadsWithItsPdf()
    {
        GelenFaturaDetay detail(QStringLiteral("gelenBekleyen1"));
        detail.resize(1366, 768);
        detail.show();
        QTRY_VERIFY(!detail.isLoading());
        QVERIFY2(detail.errorText().isEmpty(), qPrintable(detail.errorText()));
        QVERIFY(detail.pdfBytes().startsWith("%PDF-"));
        QVERIFY(detail.findChild<QPushButton *>("onayla"));
        // Without the session the address yields nothing.
        BareApi bare;
        const PdfBytes none = QCoro::waitFor(bare.bare("gelenBekleyen1", "GLN-UUID-0002"));
        QVERIFY(none.bytes.isEmpty());
        QVERIFY(none.error);
    }

    void answersOnlyWhileAwaiting()
    {
        GelenFaturaDetay accepted(QStringLiteral("gelenBekleyen1"));
        accepted.setConfirm([](bool) -> QCoro::Task<bool> { co_return true; });
        QTRY_VERIFY(!accepted.isLoading());
        QVERIFY(QCoro::waitFor(accepted.answer(true)));
        QCOMPARE(accepted.fatura().value("status").toInt(), 60);
        QTRY_VERIFY(!accepted.findChild<QPushButton *>("onayla"));

        GelenFaturaDetay rejected(QStringLiteral("gelenBekleyen2"));
        int asked = 0;
        rejected.setConfirm([&asked](bool) -> QCoro::Task<bool> {
            ++asked;
            co_return asked > 1;
        });
        QTRY_VERIFY(!rejected.isLoading());
        QVERIFY(!QCoro::waitFor(rejected.answer(false))); // declined: nothing sent
        QCOMPARE(rejected.fatura().value("status").toInt(), 70);
        QVERIFY(QCoro::waitFor(rejected.answer(false)));
        QCOMPARE(rejected.fatura().value("status").toInt(), 80);

        EFaturaGelenApi api;
        const core::RestResult again = QCoro::waitFor(api.gelenEFaturaOnayla("gelenKabul"));
        QVERIFY(!again.success);
        QVERIFY(again.messageOr({}).contains("cevap beklemiyor"));
    }

    void unknownInvoiceShowsTheReason()
    {
        GelenFaturaDetay detail(QStringLiteral("yok"));
        QTRY_VERIFY(!detail.isLoading());
        QVERIFY(!detail.errorText().isEmpty());
        QVERIFY(detail.findChild<QPushButton *>("tekrarDene"));
    }
};

QTEST_MAIN(TestGelenEFaturalar)
#include "tst_gelen_e_faturalar.moc"
