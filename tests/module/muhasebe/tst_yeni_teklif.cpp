// The quotation editor against the stand-in: the save body in the server's order with the main
// currency at rate 1.0000, the terms as "teklifKosullari" and the status; its refusals; a saved
// quotation stored with its terms and confirmed as a quotation; a save that fails on the way
// keeps the form; the lines without warehouses; and the screens.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/muhasebe/view/page/yeni_teklif.h"
#include "module/muhasebe/view/widget/document_totals_panel.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "page/message_dialog.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTcpServer>
#include <QTest>

using namespace muhasebe;
using namespace testsupport;

namespace {
// Milliseconds given to each polling check below. Polling ends as soon as its condition holds, so
// only a failing wait lasts this long.
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

QJsonObject merkez()
{
    return {{"objectId", "subeMerkez"}, {"branchName", QString::fromUtf8("Kadıköy")}};
}

// Texts of the toasts showing now. Without a toast context the list is empty, so a polling caller
// simply tries again.
QStringList toasts()
{
    QStringList texts;
    if (QWidget *context = core::MessageDialog::toastContext()) {
        for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
            texts.append(toast->text());
    }
    return texts;
}
} // namespace

class TestYeniTeklif : public QObject
{
    Q_OBJECT
    TestApp m_app;

private slots:
    // QTest runs this before each test function and each data row, so no test sees records stored
    // by another.
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
    }
    void cleanup() { m_app.reset(); }

    // Calls teklifKaydiOf() without a page. Each step removes one reason for refusal, so the next
    // one in the order customer, lines, currency comes to light.
    void bodyAndRefusals()
    {
        TeklifNotifier notifier;
        TeklifSecimleri secim;
        QCOMPARE(teklifKaydiOf(notifier, secim).refusalKey, QStringLiteral("musteri_secimi_yapin"));
        notifier.cari = QJsonObject{{"objectId", "musteri001"}};
        QCOMPARE(teklifKaydiOf(notifier, secim).refusalKey, QStringLiteral("kalem_ekleyin"));
        // Awaited because satirlar[0] is used straight afterwards and has to exist by then.
        QCoro::waitFor(notifier.setSelectedBranch(merkez()));
        notifier.satirlar[0].fiyatText = QStringLiteral("100");
        // The price was written straight into the line, with no widget involved, so the
        // recalculation is asked for explicitly.
        notifier.calculateItem(0);
        secim.kosullar = QStringLiteral("15 gün geçerli");
        const TeklifTaslagi draft = teklifKaydiOf(notifier, secim);
        QVERIFY(draft.body);
        const QJsonObject body = draft.body->toObject();
        // The order is checked on draft.body itself, because the QJsonObject made from it sorts
        // its keys and serves only for looking up values.
        QCOMPARE(draft.body->keys(),
                 (QStringList{"doviz", "kurAlisSatis", "kur", "stopajOrani", "stokDurumu", "tarih",
                              "faturaNo", "odemeDurum", "faturaTipi", "branch", "kayitAdi",
                              "kategori", "cariId", "kalemler", "status", "teklifKosullari"}));
        // toString() gives an empty text for a JSON number, so these checks also require the rates
        // to be sent as text.
        QCOMPARE(body.value("kur").toString(), QStringLiteral("1.0000"));
        QCOMPARE(body.value("stopajOrani").toString(), QStringLiteral("0.0"));
        // Passes for "" and for null alike. That the key is present follows from the key list
        // above.
        QCOMPARE(body.value("tarih").toString(), QString());
        QCOMPARE(body.value("status").toString(), QStringLiteral("task"));
        QCOMPARE(body.value("teklifKosullari").toString(), QStringLiteral("15 gün geçerli"));
        // Customer and priced line are still in place, so the missing currency alone causes this
        // refusal.
        notifier.seciliDoviz.reset();
        QCOMPARE(teklifKaydiOf(notifier, secim).refusalKey, QStringLiteral("siparis_doviz_secin"));
    }

    void savedWithItsTerms()
    {
        PageWindow window;
        // With a single branch given, the test need not choose one; screens() gives two and has
        // to.
        auto *page = new YeniTeklif({merkez()});
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        // Checked first because the next statement dereferences the result, and a failed QVERIFY
        // leaves the function.
        QVERIFY(page->findChild<DocumentLinesTable *>());
        QVERIFY(!page->findChild<DocumentLinesTable *>()->headerTexts().contains(
            core::Lang::txt("depo")));
        page->chooseCustomer(
            QJsonObject{{"objectId", "musteri001"}, {"nameSurname", "Ayşe Yılmaz"}});
        // Choosing a customer can start loading again, so the lines are touched only after it has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        QCOMPARE(page->notifier().satirlar.size(), 1);
        page->notifier().satirlar[0].fiyatText = QStringLiteral("250");
        page->notifier().calculateItem(0);
        // The price of 250 becomes 300,00 ₺ in the grand total, which is 50 or 20 percent on top.
        QCOMPARE(page->totalsPanel()->amountLabel("genelToplam")->text(),
                 QStringLiteral("300,00 ₺"));
        page->secimler().kosullar = QStringLiteral("Teslim 7 gün içinde.");
        // The blanks at both ends are deliberate: the stored name is expected without them.
        page->secimler().kayitAdi = QStringLiteral("  Kurumsal teklif ");
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        // A QCoro task can only be moved. Waiting here runs the event loop until the page closes
        // with the id of the saved record.
        const QVariant result = QCoro::waitFor(std::move(opened));
        const auto stored = m_app->standin().store().get(kDemo, "Teklif", result.toString());
        QVERIFY(stored);
        QCOMPARE(stored->fields.value("teklifKosullari").toString(),
                 QStringLiteral("Teslim 7 gün içinde."));
        QCOMPARE(stored->fields.value("kayitAdi").toString(), QStringLiteral("Kurumsal teklif"));
    }

    // The save's call failing on the way (no server listens any more) once let the failure
    // escape the save: now it is shown, the form stays open with its lines and its busy mark
    // cleared, and the next save goes through.
    void failedCallKeepsTheForm()
    {
        PageWindow window;
        auto *page = new YeniTeklif({merkez()});
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        page->chooseCustomer(
            QJsonObject{{"objectId", "musteri001"}, {"nameSurname", "Ayşe Yılmaz"}});
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        page->notifier().satirlar[0].fiyatText = QStringLiteral("250");
        page->notifier().calculateItem(0);

        // The address lives in the shared context, so it is kept for the second save.
        const QString served = core::AppContext::instance().primaryApiUrl;
        // Port 0 lets the system pick a free port. The number is read before close(), since a
        // closed server no longer reports it, and connections to it are then refused.
        QTcpServer closed;
        QVERIFY(closed.listen(QHostAddress::LocalHost, 0));
        const quint16 port = closed.serverPort();
        closed.close();
        core::AppContext::instance().primaryApiUrl =
            QStringLiteral("http://127.0.0.1:%1/api").arg(port);
        // Counted before the failing attempt, so that "before + 1" at the end also proves that
        // this attempt stored nothing.
        const qsizetype before = m_app->standin().store().list(kDemo, "Teklif").size();
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        // The toast is awaited first: directly after the click isLoading() could still be false,
        // and waiting for that alone might pass too early.
        QTRY_VERIFY_WITH_TIMEOUT(!toasts().isEmpty(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kWait);
        // A task that is not ready means the page has not closed.
        QVERIFY(!opened.isReady());
        QCOMPARE(page->notifier().satirlar.size(), 1);
        QCOMPARE(page->notifier().satirlar[0].fiyatText, QStringLiteral("250"));

        // Has to be restored before the second click, which uses the same page and the same typed
        // values.
        core::AppContext::instance().primaryApiUrl = served;
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        const QVariant result = QCoro::waitFor(std::move(opened));
        QVERIFY(m_app->standin().store().get(kDemo, "Teklif", result.toString()));
        QCOMPARE(m_app->standin().store().list(kDemo, "Teklif").size(), before + 1);
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the page is built, so its texts come up in the row's language. Being declared
        // first, it also outlives the page.
        const LanguageScope scope(language);
        YeniTeklif page({merkez(), QJsonObject{{"objectId", "subeAtashr"},
                                               {"branchName", QString::fromUtf8("Ataşehir")}}});
        page.resize(size);
        page.show();
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("subeUyari")));
        // The returned task is dropped, but a QCoro task keeps running without its handle. The
        // wait below sees it finish.
        page.notifier().setSelectedBranch(merkez());
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kWait);
        page.chooseCustomer(
            QJsonObject{{"objectId", "musteri001"}, {"nameSurname", "Ayşe Yılmaz"}});
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading(), kWait);
        const QString renders = testsupport::renderDir();
        // Pictures are written only when a directory is set. Size and language in the name keep
        // the rows from overwriting each other.
        if (!renders.isEmpty()) {
            page.grab().save(QStringLiteral("%1/teklif-%2x%3-%4.png")
                                 .arg(renders)
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(language));
        }
    }
};

QTEST_MAIN(TestYeniTeklif)
#include "tst_yeni_teklif.moc"
