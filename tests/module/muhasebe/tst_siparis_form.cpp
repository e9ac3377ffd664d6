// The order pages as a user meets them, against the stand-in: a sales order for a preset member
// with a line, a collection and an instalment is saved by its button and handed to the order
// detail; a purchase order saves without an instalment section; a partly invoiced order lowered
// below its invoiced amount shows the alert in place of the update and, raised again, updates;
// a failed edit load shows why with a retry; the totals panel by the form; and the screens.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/muhasebe/public/muhasebe_pages.h"
#include "module/muhasebe/view/page/siparis_form.h"
#include "module/muhasebe/view/page/yeni_teklif.h"
#include "module/muhasebe/view/widget/document_totals_panel.h"
#include "module/muhasebe/view/widget/lines_table.h"
#include "standin/record_store.h"
#include "support/answer_dropping_proxy.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dialog/toast.h"

#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace muhasebe;
using namespace testsupport;

namespace {
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// The name is read as UTF-8 because it carries Turkish letters such as the dotless ı and ş, which
// Latin-1 would garble; the id is plain ASCII.
QJsonObject branch(const char *id, const char *name)
{
    return {{"objectId", QString::fromLatin1(id)}, {"branchName", QString::fromUtf8(name)}};
}

QList<QJsonObject> branches()
{
    return {branch("subeMerkez", "Kadıköy"), branch("subeAtashr", "Ataşehir")};
}

// A missing panel or label gives the text "(none)", so a QCOMPARE on the amount fails with a
// readable value instead of dereferencing null.
QString amount(DocumentTotalsPanel *panel, const char *name)
{
    QLabel *label = panel ? panel->amountLabel(QString::fromLatin1(name)) : nullptr;
    return label ? label->text() : QStringLiteral("(none)");
}

// Pictures are written only when a render directory is set; otherwise the call returns at once.
// Size and language are part of the file name, so the rows of one data-driven test do not
// overwrite each other, for example siparis-yeni-1366x768-tr.png.
void saveScreen(QWidget &page, const QString &name, QSize size, const QString &language)
{
    const QString renders = testsupport::renderDir();
    if (renders.isEmpty())
        return;
    page.grab().save(QStringLiteral("%1/%2-%3x%4-%5.png")
                         .arg(renders, name)
                         .arg(size.width())
                         .arg(size.height())
                         .arg(language));
}
} // namespace

// Qt Test runs each private slot as a test, with init before it and cleanup after it, and once per
// row where a matching _data slot exists. The signed-in program in m_app is therefore made anew
// for each run, and no test relies on what another one booked.
class TestSiparisForm : public QObject
{
    Q_OBJECT
    TestApp m_app;

private slots:
    void init()
    {
        // The theme first: it sets up a context of its own, the signed-in program goes over it.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
    }
    void cleanup()
    {
        // A test may have put in a handler that captures its own local variables by reference.
        // Clearing the handlers here keeps a later test from calling into a stack frame that is
        // gone.
        muhasebeExternalPages() = {};
        m_app.reset();
    }

    // Follows a sale from the form to the store: the order id must reach the detail handler, come
    // back as the result of the opened page and name a stored record.
    void saleForPresetMemberSavesAndOpensTheDetail()
    {
        QStringList details;
        // Takes the place of the real detail page. It notes the id it was called with and returns
        // a plain label, so the hand-over can be checked without loading a detail.
        muhasebeExternalPages().siparisGoruntule = [&details](const QString &id) {
            details.append(id);
            auto *page = new QLabel(QStringLiteral("detail"));
            page->setObjectName(QStringLiteral("detail"));
            return page;
        };
        PageWindow window;
        auto *page = new YeniSiparisPage(
            FaturaType::satis,
            QJsonObject{{"objectId", "musteri003"}, {"nameSurname", "Deniz Kaya"}},
            {branch("subeMerkez", "Kadıköy")});
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        SiparisNotifier &notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kWait);
        // The form starts with one empty line once loading is over; the steps below write to index
        // 0 and depend on it.
        QCOMPARE(notifier.satirlar.size(), 1);
        // The member given by the caller is fixed: no clear button.
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("cariTemizle")));
        QLabel *name = page->findChild<QLabel *>(QStringLiteral("cariAdi"));
        QVERIFY(name);
        QCOMPARE(name->text(), QStringLiteral("Deniz Kaya"));
        // A line with a name but an empty product object, so it is sold by its text alone.
        notifier.satirlar[0].model =
            StockSearchResultModel{QStringLiteral("Kişisel antrenman"), {}};
        notifier.satirlar[0].adetText = QStringLiteral("2");
        notifier.satirlar[0].fiyatText = QStringLiteral("500");
        // The fields above are plain assignments and compute nothing by themselves, so the line
        // has to be calculated after they are set. 2 × 500 is 1.000 net, and with the line's 20 %
        // VAT the total is 1.200,00.
        notifier.calculateItem(0);
        DocumentTotalsPanel *totals = page->form()->totalsPanel();
        QCOMPARE(amount(totals, "genelToplam"), QStringLiteral("1.200,00 ₺"));
        std::optional<QJsonObject> kasa;
        for (const core::ServerRecord &record : notifier.kasaBankaModel.kasalar())
            if (record.objectId() == QLatin1String("kasaMerkez1"))
                kasa = record.toJson();
        // Money is counted in kuruş: 20000 is 200,00 collected in cash into the till found above.
        notifier.tahsilatEkle(std::nullopt, kasa, QStringLiteral("nakit"),
                              core::Money::fromKurus(20000));
        // 100000 kuruş is one instalment of 1.000,00, due at midnight 31 days from now.
        notifier.taksitler.append({QDateTime(QDate::currentDate().addDays(31), QTime(0, 0)),
                                   core::Money::fromKurus(100000)});
        // The instalment was appended straight to the list, so the document totals need this call
        // to take it in.
        notifier.calculateInvoice();
        // Nothing is left open: 1.200,00 less the 200,00 collected and the 1.000,00 in
        // instalments.
        QCOMPARE(amount(totals, "aciktaMeblag"), QStringLiteral("0,00 ₺"));
        QCOMPARE(amount(totals, "toplamTaksit"), QStringLiteral("1.000,00 ₺"));
        QVERIFY(page->findChild<QWidget *>(QStringLiteral("taksitler")));
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(details.size(), 1, kWait);
        const QVariant result = QCoro::waitFor(std::move(opened));
        QCOMPARE(result.toString(), details.first());
        const auto order = m_app->standin().store().get(kDemo, "MuhasebeSiparis", details.first());
        QVERIFY(order);
        QCOMPARE(order->fields.value("customerId").toString(), QStringLiteral("musteri003"));
        QCOMPARE(order->fields.value("kur").toString(), QStringLiteral("1.0000"));
    }

    // The answer of a paid sale is lost after the stand-in booked it: the save pressed again
    // sends the form's key and gets the first booking, one order and one collection. Without
    // the key the second press booked both again.
    void saveWhoseAnswerWasLostBooksOnce()
    {
        const QJsonObject member{{"objectId", "musteri003"}, {"nameSurname", "Deniz Kaya"}};
        YeniSiparisPage page(FaturaType::satis, member, {branch("subeMerkez", "Kadıköy")});
        page.resize(1366, 768);
        page.show();
        SiparisNotifier &notifier = page.notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kWait);
        notifier.satirlar[0].model =
            StockSearchResultModel{QStringLiteral("Kişisel antrenman"), {}};
        notifier.satirlar[0].adetText = QStringLiteral("1");
        notifier.satirlar[0].fiyatText = QStringLiteral("500");
        notifier.calculateItem(0);
        // The collection covers the whole net payable, so totals() must be read after
        // calculateItem; before that the line's price would not be in it.
        notifier.tahsilatEkle(std::nullopt, notifier.kasaBankaModel.kasalar().first().toJson(),
                              QStringLiteral("nakit"), notifier.totals().netOdenecekTutar);
        notifier.calculateInvoice();
        // Kept from before the save, to tell later whether the form held on to its key or took a
        // new one.
        const QString key = notifier.idempotencyKey();
        const standin::RecordStore &store = m_app->standin().store();
        // Reads the member's orders afresh at each call. The limit is well above what the test
        // expects, since an order cut off from the list would upset the comparison of before and
        // after.
        const auto ordersOfMember = [&store] {
            return store.list(kDemo, QStringLiteral("MuhasebeSiparis"),
                              {.equals = {{"customerId", "musteri003"}}, .limit = 1000});
        };
        QSet<QString> before;
        for (const standin::Record &order : ordersOfMember())
            before.insert(order.objectId);

        AnswerDroppingProxy proxy(m_app->standin().port());
        QVERIFY(proxy.listen());
        // The address is switched only after the form has loaded. Were it done earlier, a loading
        // request could use up the single dropped answer and the save would go through
        // undisturbed.
        core::AppContext::instance().primaryApiUrl = proxy.apiUrl();
        proxy.dropAnswers = 1;
        bool saved = QCoro::waitFor(page.form()->save());
        QCOMPARE(proxy.dropped, 1);
        // Both outcomes of the first save are accepted. If it reports failure, the key must be
        // unchanged, because a repeat under another key would count as a new booking; then the
        // save is pressed again.
        if (!saved) {
            QCOMPARE(notifier.idempotencyKey(), key);
            saved = QCoro::waitFor(page.form()->save());
        }
        QVERIFY(saved);
        QVERIFY(m_app->standin().requestCount(QStringLiteral("muhasebe/siparis/satis-kaydet"),
                                              "POST") >= 2);
        // After a success the form takes a new key, so the next document is not answered with this
        // booking.
        QVERIFY(notifier.idempotencyKey() != key);
        QStringList added;
        for (const standin::Record &order : ordersOfMember())
            if (!before.contains(order.objectId))
                added.append(order.objectId);
        QCOMPARE(added.size(), 1);
        const QString id = added.first();
        // The collection is booked as a record of its own that points to the order, so it could be
        // doubled even if the order were not.
        QCOMPARE(store.list(kDemo, QStringLiteral("FinansHareket"), {.equals = {{"orderId", id}}})
                     .size(),
                 1);
    }

    // Typing 120 over a product price of 100 brings up the price button on the line; pressing it
    // must give the message for this document and not the one for an updated product price.
    void savedPriceHoldsForThisDocumentOnly()
    {
        PageWindow window;
        auto *page = new YeniSiparisPage(FaturaType::satis, QJsonObject{{"objectId", "musteri003"}},
                                         {branch("subeMerkez", "Kadıköy")});
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        SiparisNotifier &notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kWait);
        notifier.satirlar[0].model = StockSearchResultModel{
            QStringLiteral("Kulüp Havlusu"), QJsonObject{{"objectId", "urunHavlu1"},
                                                         {"productName", "Kulüp Havlusu"},
                                                         {"vergisiz_birim", "100"},
                                                         {"__className", "Product"}}};
        notifier.satirlar[0].fiyatText = QStringLiteral("120");
        notifier.calculateItem(0);
        QToolButton *save = nullptr;
        // The assignment sits inside the polled condition, so each try looks the button up again
        // until it exists and is visible.
        QTRY_VERIFY((save = page->findChild<QToolButton *>(QStringLiteral("fiyatKaydet"))) &&
                    save->isVisible());
        QTest::mouseClick(save, Qt::LeftButton);
        // Nothing is stored for the product, and the message says so.
        QStringList toasts;
        // The texts are gathered anew at each poll and kept from the first one that finds a toast,
        // so the checks below still work if the toast has closed by then.
        QTRY_VERIFY(!(toasts =
                          [&] {
                              QStringList texts;
                              for (widget::Toast *toast :
                                   window.window->findChildren<widget::Toast *>())
                                  texts.append(toast->text());
                              return texts;
                          }())
                         .isEmpty());
        QVERIFY(toasts.contains(core::Lang::txt(QStringLiteral("fiyat_bu_belgede_degisti"))));
        QVERIFY(!toasts.contains(core::Lang::txt(QStringLiteral("alim_fiyat_guncellendi"))));
        // The page is left without saving. Popping it completes the pending open, which is then
        // waited for while the window still exists.
        QVERIFY(window.navigator->pop(QVariant()));
        QCoro::waitFor(std::move(opened));
    }

    void purchaseHasNoInstalments()
    {
        PageWindow window;
        auto *page = new YeniSiparisPage(FaturaType::alis, QJsonObject{{"objectId", "musteri002"}},
                                         {branch("subeMerkez", "Kadıköy")});
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        SiparisNotifier &notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kWait);
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("taksitler")));
        QVERIFY(!page->form()->totalsPanel()->amountLabel(QStringLiteral("toplamTaksit")));
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("kullanilanKredi")));
        // Only name and price are set; the quantity stays at what the new line came with.
        notifier.satirlar[0].model = StockSearchResultModel{QStringLiteral("Havlu"), {}};
        notifier.satirlar[0].fiyatText = QStringLiteral("100");
        notifier.calculateItem(0);
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        const QVariant result = QCoro::waitFor(std::move(opened));
        QVERIFY(!result.toString().isEmpty());
        // The stored direction tells a purchase from a sale, and a purchase is kept as "in".
        QCOMPARE(m_app->standin()
                     .store()
                     .get(kDemo, "MuhasebeSiparis", result.toString())
                     ->fields.value("direction")
                     .toString(),
                 QStringLiteral("in"));
    }

    // Edits a stored order and changes the first line's total twice. The update button and the
    // alert exclude each other, so each step looks for one and, where it matters, for the absence
    // of the other.
    void partlyInvoicedOrderLoweredAndRaised()
    {
        PageWindow window;
        auto *page = new SiparisDuzenle(QStringLiteral("sipMuh01"), branches());
        auto opened = core::Manager::openExtrenalPage(page, window.caller, {.noAppBar = true});
        SiparisDuzenleNotifier &notifier = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kWait);
        QCOMPARE(notifier.satirlar.size(), 4);
        // No payments on an edit, and the totals without the payment summary.
        QVERIFY(!page->findChild<QWidget *>(QStringLiteral("odemeler")));
        QVERIFY(!page->form()->totalsPanel()->amountLabel(QStringLiteral("aciktaMeblag")));
        // The invoiced line offers only the description; a line not invoiced offers every extra.
        QCOMPARE(page->form()->linesTable()->offeredExtras(0),
                 QList<LineExtra>{LineExtra::aciklama});
        QCOMPARE(page->form()->linesTable()->offeredExtras(2).size(), 5);
        notifier.satirlar[0].toplamText = QStringLiteral("1.100,00");
        // Works from the line total back to its other figures, the reverse of calculateItem. The
        // text is in Turkish notation, so "1.100,00" is eleven hundred.
        notifier.calculateFromTotalController(0);
        QTRY_VERIFY(page->findChild<QWidget *>(QStringLiteral("faturaUyari")));
        QVERIFY(!page->findChild<QPushButton *>(QStringLiteral("kaydet")));
        notifier.satirlar[0].toplamText = QStringLiteral("1.500,00");
        notifier.calculateFromTotalController(0);
        QTRY_VERIFY(page->findChild<QPushButton *>(QStringLiteral("kaydet")));
        // The button is looked up again because it was gone while the alert stood; a pointer from
        // before would not do.
        QTest::mouseClick(page->findChild<QPushButton *>(QStringLiteral("kaydet")), Qt::LeftButton);
        const QVariant result = QCoro::waitFor(std::move(opened));
        QCOMPARE(result.toString(), QStringLiteral("sipMuh01"));
    }

    // One line of VAT 20 % with half of it withheld, 100 net: the totals each form shows.
    void totalsByForm_data()
    {
        // The form column is a plain number read by the test: 0 new sale, 1 new purchase, 2 order
        // edit, 3 quotation. The other columns are the expected net and whether the payment
        // summary and the instalment rows appear.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("net");
        QTest::addColumn<bool>("summary");
        QTest::addColumn<bool>("instalments");
        QTest::newRow("new sale: the withheld half is off the VAT")
            << 0 << "110,00 ₺" << true << true;
        QTest::newRow("new purchase: net of the withholding") << 1 << "110,00 ₺" << true << false;
        QTest::newRow("order edit: no payment summary") << 2 << "110,00 ₺" << false << false;
        QTest::newRow("quotation: sales lines, nothing withheld twice")
            << 3 << "110,00 ₺" << false << false;
    }
    // Builds the panel directly on a notifier, with no page around it, so the options given to the
    // panel alone decide which rows it has.
    void totalsByForm()
    {
        QFETCH(int, form);
        QFETCH(QString, net);
        QFETCH(bool, summary);
        QFETCH(bool, instalments);
        std::unique_ptr<FisFaturaParentNotifier> notifier;
        if (form == 3)
            notifier = std::make_unique<TeklifNotifier>();
        else
            notifier = std::make_unique<SiparisNotifier>();
        // The type is set before the line is made, because the line takes it over in its
        // constructor.
        notifier->evrakTipi = form == 1 ? FaturaType::alis : FaturaType::satis;
        notifier->seciliDoviz = QJsonObject{{"currencyIcon", "₺"}, {"mainCurrency", true}};
        FisFaturaItemModel line(notifier->evrakTipi, QStringLiteral("a"));
        line.vergi = SDropDownModel{"20", "KDV %20"};
        line.fiyatText = QStringLiteral("100");
        line.tevkifatAktif = true;
        line.tevkifatOrani = QStringLiteral("5/10");
        notifier->satirlar.append(line);
        notifier->calculateItem(0);
        // Forms 0 and 1 have the payment summary, and all but form 1 count as sales. Instalments
        // need both, which leaves only the new sale.
        DocumentTotalsPanel panel(*notifier, {.paymentSummary = form < 2, .sales = form != 1});
        // VAT on 100 is 20, of which 5/10 is withheld. A sale shows the VAT already reduced to 10,
        // while a purchase shows the full 20 and takes 10 off in the total; both end at 110.
        QCOMPARE(panel.amountLabel("toplamKdv")->text(),
                 form == 1 ? QStringLiteral("20,00 ₺") : QStringLiteral("10,00 ₺"));
        QCOMPARE(panel.amountLabel("genelToplam")->text(), net);
        QCOMPARE(panel.amountLabel("tevkifatlar")->text(), QStringLiteral("5/10 → 10,00 ₺"));
        QCOMPARE(panel.amountLabel("aciktaMeblag") != nullptr, summary);
        QCOMPARE(panel.amountLabel("toplamTaksit") != nullptr, instalments);
        QCOMPARE(panel.findChild<QWidget *>("kullanilanKredi") != nullptr, instalments);
        // Rows for a line discount and for stopaj are left out as long as there is nothing to show
        // in them.
        QVERIFY(!panel.amountLabel("satirIndirimToplam"));
        QVERIFY(!panel.amountLabel("stopaj"));
        // Stopaj 20 on the gross of 100 lowers the net by 20 and shows its row.
        notifier->stopajOrani = Fixed4::fromInt(20);
        // Stopaj belongs to the document and not to a line, so the document is recalculated. The
        // existing panel must follow: 20 % of 100 is 20, and 110 less 20 is 90.
        notifier->calculateInvoice();
        QCOMPARE(panel.amountLabel("stopaj")->text(), QStringLiteral("20,00 ₺"));
        QCOMPARE(panel.amountLabel("genelToplam")->text(), QStringLiteral("90,00 ₺"));
    }

    // The id names no stored order, so the load fails. The page must then stop loading and show
    // the error with its retry, not stay in the waiting state.
    void failedEditLoadOffersRetry()
    {
        SiparisDuzenle page(QStringLiteral("yokBoyle"), branches());
        page.resize(1000, 700);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<QWidget *>(QStringLiteral("yuklemeHatasi")), kWait);
        QVERIFY(!page.notifier().isLoading());
        QVERIFY(page.findChild<QWidget *>(QStringLiteral("tekrarDene")));
    }

    void screens_data() { addScreenRows(); }
    void screens()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before any page is built, so that texts made in the constructors are already in the
        // row's language; it lasts until the end of this run.
        const LanguageScope scope(language);
        YeniSiparisPage sale(FaturaType::satis,
                             QJsonObject{{"objectId", "musteri003"}, {"nameSurname", "Deniz Kaya"}},
                             branches());
        sale.resize(size);
        sale.show();
        // Two branches are offered here, where the other sale tests give one, and the first is
        // chosen explicitly.
        sale.notifier().setSelectedBranch(branches().first());
        QTRY_VERIFY_WITH_TIMEOUT(!sale.notifier().isLoading(), kWait);
        saveScreen(sale, QStringLiteral("siparis-yeni"), size, language);
        SiparisDuzenle edit(QStringLiteral("sipMuh02"), branches());
        edit.resize(size);
        edit.show();
        QTRY_VERIFY_WITH_TIMEOUT(!edit.notifier().isLoading(), kWait);
        // This order must show its exchange rate field before the picture is taken.
        QVERIFY(edit.findChild<QWidget *>(QStringLiteral("kur")));
        saveScreen(edit, QStringLiteral("siparis-duzenle"), size, language);
        // A partly invoiced order of products: the invoiced line's note, its editors, the totals.
        SiparisDuzenle invoiced(QStringLiteral("sipMuh01"), branches());
        invoiced.resize(size);
        invoiced.show();
        QTRY_VERIFY_WITH_TIMEOUT(!invoiced.notifier().isLoading(), kWait);
        saveScreen(invoiced, QStringLiteral("siparis-duzenle-faturali"), size, language);
    }
};

// Supplies main() for this test program. The class with Q_OBJECT is defined in this source file,
// so its generated moc code has to be included after it.
QTEST_MAIN(TestSiparisForm)
#include "tst_siparis_form.moc"
