// The product detail page over the stand-in: what a product, a package and a product without
// stock control show; the barcode edited in place (an empty field sends an empty barcode, a
// refused one keeps the field open on what was typed); a picture picked from storage; the
// elements each permission key opens; a failed load shown with its retry instead of an old
// record; the tab content kept across a quiet reload and started afresh after one behind the
// spinner; the edit and history pages opened from the buttons. With STRAVON_RENDER_DIR set the
// layout case writes the page as PNG files.
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/stock/view/page/stok_depolar_page.h"
#include "module/stock/view/page/stok_detay_page.h"
#include "module/stock/view/page/stok_sube_page.h"
#include "page/manager.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using core::Lang;
using stock::StockInfoNotifier;
using stock::StokDetayPage;
using testsupport::expectNothingFor;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

constexpr int kLimit = 15000;
const QString kDetail = QStringLiteral("/api/100200/stock/detay/");

QCoro::Task<> sdtAwait(QCoro::Task<QVariant> pushed)
{
    co_await std::move(pushed);
}

void typeInto(widget::STextInput *input, const QString &text)
{
    QLineEdit *line = input->lineEdit();
    line->setFocus();
    line->selectAll();
    QTest::keyClick(line, Qt::Key_Backspace);
    for (const QChar letter : text)
        QTest::sendKeyEvent(QTest::Click, line, Qt::Key_unknown, QString(letter), Qt::NoModifier);
}

} // namespace

class TestStokDetay : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    core::Navigator *m_navigator = nullptr;

    // Opens the page of `id` as the framework would and waits for its first load.
    StokDetayPage *open(const QString &id, QSize size = {1366, 768})
    {
        m_window->resize(size);
        auto *page = new StokDetayPage(id);
        core::fireAndForget(sdtAwait(m_navigator->push(page)), "test page");
        [&] {
            QTRY_COMPARE_WITH_TIMEOUT(m_navigator->topPage(), page, kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }();
        return page;
    }

    int detailRequests(const QString &id)
    {
        int count = 0;
        for (const auto &entry : m_server.server().requestLog())
            count += entry.path == kDetail + id ? 1 : 0;
        return count;
    }

    QString lastToast() const
    {
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(m_window.get())->toasts();
        return toasts.isEmpty() ? QString() : toasts.last()->text();
    }

    QJsonObject storedProduct(const QString &id)
    {
        const auto stored =
            m_server.store().get(StandinFixture::kDemoAccountNo, QStringLiteral("Urun"), id);
        return stored ? stored->fields : QJsonObject();
    }

    void render(const QString &name) const
    {
        QVERIFY(testsupport::saveLaidOut(m_window.get(), name));
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }

    void init()
    {
        // Signed out until the case signs in, on a context that the shown window keeps.
        m_app.signIn({.signedIn = false, .sharedServer = &m_server}, {.language = {}});
        m_server.server().resetTestControl();
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        m_navigator = new core::Navigator(new QLabel(QStringLiteral("home")));
        layout->addWidget(m_navigator);
        core::Navigator::setRoot(m_navigator);
        core::Manager::setMainContext(m_window.get());
        m_window->resize(1366, 768);
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanup()
    {
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_navigator = nullptr;
        m_app.reset();
    }

    // What each kind of seeded record shows: the cards, the buttons, the tabs and the rows.
    void productShapes_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("hidden");
        QTest::addColumn<QString>("heading");

        QTest::newRow("stocked product") << "urunSu05lt" << QStringList{"kdv",
                                                                        "satis_fiyat",
                                                                        "vergi_dahil_alis_fiyat",
                                                                        "toplam_stok",
                                                                        "stok_kontrol",
                                                                        "duzenle",
                                                                        "stok_gecmisi",
                                                                        "fiyat_gecmisi",
                                                                        "satislar",
                                                                        "alislar",
                                                                        "stok_detay",
                                                                        "depo_durumlari",
                                                                        "sube_ozel_fiyat",
                                                                        "id",
                                                                        "barkod",
                                                                        "stok_kod",
                                                                        "resim_sec"}
                                         << QStringList{"paket_uyari"} << "Su 0,5 L";
        QTest::newRow("package: notice, VAT and sale only, identifier only")
            << "urunAylikPk"
            << QStringList{"paket_uyari", "kdv", "satis_fiyat", "fiyat_gecmisi", "satislar", "id"}
            << QStringList{"vergi_dahil_alis_fiyat",
                           "toplam_stok",
                           "stok_kontrol",
                           "stok_gecmisi",
                           "alislar",
                           "barkod",
                           "stok_kod"}
            << QString::fromUtf8("Aylık Fitness Üyeliği");
        QTest::newRow("service without stock control")
            << "urunPtSeans"
            << QStringList{"stok_kontrol", "vergi_dahil_alis_fiyat", "sube_ozel_fiyat"}
            << QStringList{"toplam_stok", "depo_durumlari", "paket_uyari"}
            << QString::fromUtf8("Kişisel Antrenman Seansı");
    }
    void productShapes()
    {
        QFETCH(QString, id);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, hidden);
        QFETCH(QString, heading);
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(id);
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QCOMPARE(page->headingText(), heading);
        for (const QString &key : shown)
            QVERIFY2(page->element(key), qPrintable(key));
        for (const QString &key : hidden)
            QVERIFY2(!page->element(key), qPrintable(key));
    }

    // The values: VAT as a number, prices as money with the currency symbol and the VAT line,
    // the total over the warehouses, a missing barcode as " - ", stock control off in words.
    void values()
    {
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(QStringLiteral("urunSu05lt"));
        QCOMPARE(page->valueText(QStringLiteral("kdv")), QStringLiteral("10"));
        QCOMPARE(page->valueText(QStringLiteral("satis_fiyat")), QString::fromUtf8("15,00₺"));
        QCOMPARE(page->valueText(QStringLiteral("vergi_dahil_alis_fiyat")),
                 QString::fromUtf8("6,00₺"));
        bool vatLine = false;
        for (QLabel *label : page->element(QStringLiteral("satis_fiyat"))->findChildren<QLabel *>())
            vatLine = vatLine || label->text() == QString::fromUtf8("13,64₺ + %10");
        QVERIFY(vatLine);
        const QString total = page->valueText(QStringLiteral("toplam_stok"));
        QVERIFY2(total.toDouble() > 0, qPrintable(total));
        QCOMPARE(page->valueText(QStringLiteral("barkod")), QStringLiteral("8690000000017"));
        QCOMPARE(page->valueText(QStringLiteral("stok_kod")), QStringLiteral("STK-001"));

        StokDetayPage *service = open(QStringLiteral("urunPtSeans"));
        QCOMPARE(service->valueText(QStringLiteral("stok_kontrol")),
                 Lang::txt(QStringLiteral("stok_kontrol_yapilmiyor")));
        QCOMPARE(service->valueText(QStringLiteral("barkod")), QStringLiteral(" - "));
    }

    // A missing barcode opens the editor empty; the typed barcode is stored as typed and shown
    // after the reload; a refused one (another product's) keeps the field open on the text with
    // the server's reason; the cross closes it without saving.
    void barcodeEdit()
    {
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(QStringLiteral("urunKuruyms"));
        QCOMPARE(page->valueText(QStringLiteral("barkod")), QStringLiteral(" - "));
        QTest::mouseClick(page->element(QStringLiteral("barkod")), Qt::LeftButton);
        QVERIFY(page->isEditingBarcode());
        QVERIFY(page->barcodeInput());
        QCOMPARE(page->barcodeInput()->lineEdit()->text(), QString());

        typeInto(page->barcodeInput(), QStringLiteral("8690000000017"));
        QTest::keyClick(page->barcodeInput()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(page->isEditingBarcode());
        QCOMPARE(page->barcodeInput()->lineEdit()->text(), QStringLiteral("8690000000017"));
        QCOMPARE(lastToast(), QString::fromUtf8("Bu barkod başka bir üründe kullanılıyor."));
        QCOMPARE(storedProduct(QStringLiteral("urunKuruyms"))
                     .value(QStringLiteral("productBarcode"))
                     .toString(),
                 QString());

        typeInto(page->barcodeInput(), QStringLiteral("869-777"));
        QTest::keyClick(page->barcodeInput()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading() &&
                                     page->valueText(QStringLiteral("barkod")) ==
                                         QStringLiteral("869-777"),
                                 kLimit);
        QVERIFY(!page->isEditingBarcode());
        QCOMPARE(storedProduct(QStringLiteral("urunKuruyms"))
                     .value(QStringLiteral("productBarcode"))
                     .toString(),
                 QStringLiteral("869-777"));

        page->beginBarcodeEdit();
        QCOMPARE(page->barcodeInput()->lineEdit()->text(), QStringLiteral("869-777"));
        typeInto(page->barcodeInput(), QStringLiteral("123"));
        QTest::mouseClick(page->barcodeCancel(), Qt::LeftButton);
        QVERIFY(!page->isEditingBarcode());
        QCOMPARE(page->valueText(QStringLiteral("barkod")), QStringLiteral("869-777"));

        // An empty field sends an empty barcode.
        page->beginBarcodeEdit();
        typeInto(page->barcodeInput(), QString());
        page->submitBarcode();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading() &&
                                     page->valueText(QStringLiteral("barkod")) ==
                                         QStringLiteral(" - "),
                                 kLimit);
        QCOMPARE(storedProduct(QStringLiteral("urunKuruyms"))
                     .value(QStringLiteral("productBarcode"))
                     .toString(),
                 QString());
    }

    // A stored picture picked for the product is saved, announced and shown after the reload.
    void imageChange()
    {
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(QStringLiteral("urunPrtBar"));
        page->chooseImage({{QStringLiteral("objectId"), QStringLiteral("dosyaSalon1")}});
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(lastToast(), Lang::txt(QStringLiteral("resim_guncellendi")));
        QCOMPARE(page->notifier()
                     .product()
                     ->value(QStringLiteral("productImage"))
                     .toObject()
                     .value(QStringLiteral("fileName"))
                     .toString(),
                 QStringLiteral("private/100200/klasorGaleri/demo-salon.png"));

        page->chooseImage({{QStringLiteral("objectId"), QStringLiteral("yokBoyleDosya")}});
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(lastToast(), QString::fromUtf8("Dosya bulunamadı."));
        QCOMPARE(page->shownPanel(), page->contentPanel());
    }

    // The elements each key opens; without "stokDetay" nothing loads at all.
    void permissions()
    {
        m_app->signIn(Staff().grant(QStringLiteral("stock-stokDetay")));
        StokDetayPage *page = open(QStringLiteral("urunSu05lt"));
        QCOMPARE(page->shownPanel(), page->contentPanel());
        for (const char *key :
             {"duzenle", "resim_sec", "vergi_dahil_alis_fiyat", "stok_gecmisi", "fiyat_gecmisi",
              "satislar", "alislar", "depo_durumlari", "sube_ozel_fiyat"})
            QVERIFY2(!page->element(QLatin1String(key)), key);
        QVERIFY(page->element(QStringLiteral("barkod")));
        QTest::mouseClick(page->element(QStringLiteral("barkod")), Qt::LeftButton);
        QVERIFY(!page->isEditingBarcode());

        m_app->signIn(Staff()
                          .grant(QStringLiteral("stock-stokDetay"))
                          .grant(QStringLiteral("stock-stokDuzenle"))
                          .grant(QStringLiteral("stock-satislar"))
                          .grant(QStringLiteral("stock-depoDurumlari")));
        page = open(QStringLiteral("urunSu05lt"));
        for (const char *key : {"duzenle", "resim_sec", "satislar", "depo_durumlari"})
            QVERIFY2(page->element(QLatin1String(key)), key);
        for (const char *key : {"alislar", "sube_ozel_fiyat", "vergi_dahil_alis_fiyat"})
            QVERIFY2(!page->element(QLatin1String(key)), key);

        m_server.server().clearRequestLog();
        m_app->signIn(Staff().grant(QStringLiteral("stock-urunler")));
        auto *refused = new StokDetayPage(QStringLiteral("urunSu05lt"));
        core::fireAndForget(sdtAwait(m_navigator->push(refused)), "test page");
        QTRY_COMPARE_WITH_TIMEOUT(m_navigator->topPage(), refused, kLimit);
        QVERIFY(refused->unauthorisedPanel());
        QCOMPARE(refused->shownPanel(), refused->unauthorisedPanel());
        QVERIFY(expectNothingFor(
            200ms, [&] { return detailRequests(QStringLiteral("urunSu05lt")) != 0; }));
        QCOMPARE(detailRequests(QStringLiteral("urunSu05lt")), 0);
    }

    // The fault: a failed load left the last record (or a blank page) in place. Now the
    // reason with "tekrar_dene"; the retry loads the product.
    void failedLoadShowsRetry()
    {
        m_app->signIn(Staff::admin());
        standin::Injection failure;
        failure.method = "GET";
        failure.path = kDetail + QStringLiteral("urunPrtBar");
        failure.status = 500;
        failure.times = 1;
        m_server.server().inject(failure);
        StokDetayPage *page = open(QStringLiteral("urunPrtBar"));
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QVERIFY(page->retryButton());
        render(QStringLiteral("stok_detay_failed"));
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->contentPanel(), kLimit);
        QCOMPARE(page->headingText(), QStringLiteral("Protein Bar"));

        // A later failed reload does not leave the old record on the screen either.
        m_server.server().inject(failure);
        core::fireAndForget(page->notifier().loadInfo(), "test reload");
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->errorPanel(), kLimit);
        QVERIFY(!page->notifier().product());

        StokDetayPage *unknown = open(QStringLiteral("yokBoyleUrun"));
        QCOMPARE(unknown->shownPanel(), unknown->errorPanel());
    }

    // The active tab survives every reload; a quiet reload (the warehouse tab's change call)
    // keeps the tab's content, one behind the spinner starts it afresh; a tab hidden by the new
    // record keeps its content until another tab is chosen.
    void tabsAcrossReloads()
    {
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(QStringLiteral("urunSu05lt"));
        QVERIFY(!page->tabContent());
        QTest::mouseClick(page->element(QStringLiteral("depo_durumlari")), Qt::LeftButton);
        QCOMPARE(page->notifier().activePage(), QStringLiteral("depolar"));
        QPointer<QWidget> depolar = page->tabContent();
        QVERIFY(qobject_cast<stock::StokDepolarPage *>(depolar.data()));

        core::fireAndForget(page->notifier().loadInfo(), "quiet reload");
        QTRY_COMPARE_WITH_TIMEOUT(detailRequests(QStringLiteral("urunSu05lt")), 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QCOMPARE(page->tabContent(), depolar.data());

        // Stock control switched off elsewhere: after the reload behind the spinner the tab
        // button is gone, the tab is still chosen and shows fresh content.
        m_server.store().update(StandinFixture::kDemoAccountNo, QStringLiteral("Urun"),
                                QStringLiteral("urunSu05lt"),
                                {{QStringLiteral("stokKontrol"), false}});
        page->setPageOpener([](QWidget *opened, bool) -> QCoro::Task<> {
            delete opened;
            co_return;
        });
        QTest::mouseClick(page->element(QStringLiteral("duzenle")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading() && !depolar, kLimit);
        QVERIFY(!page->element(QStringLiteral("depo_durumlari")));
        QVERIFY(!page->element(QStringLiteral("toplam_stok")));
        QCOMPARE(page->notifier().activePage(), QStringLiteral("depolar"));
        QVERIFY(qobject_cast<stock::StokDepolarPage *>(page->tabContent()));

        QTest::mouseClick(page->element(QStringLiteral("sube_ozel_fiyat")), Qt::LeftButton);
        QVERIFY(qobject_cast<stock::StokSube *>(page->tabContent()));
        QTest::mouseClick(page->element(QStringLiteral("stok_detay")), Qt::LeftButton);
        QVERIFY(!page->tabContent());
        QVERIFY(page->element(QStringLiteral("barkod")));
        m_server.store().update(StandinFixture::kDemoAccountNo, QStringLiteral("Urun"),
                                QStringLiteral("urunSu05lt"),
                                {{QStringLiteral("stokKontrol"), true}});
    }

    // The edit button opens the edit page (with the frame's app bar) and reloads behind the
    // spinner when it closes; the history buttons open their pages without it and reload
    // nothing.
    void editAndHistoryPages()
    {
        m_app->signIn(Staff::admin());
        StokDetayPage *page = open(QStringLiteral("urunPrtBar"));
        QStringList opened;
        page->setPageOpener([&opened](QWidget *content, bool noAppBar) -> QCoro::Task<> {
            opened.append(QString::fromLatin1(content->metaObject()->className()) +
                          (noAppBar ? QStringLiteral(" bare") : QStringLiteral(" framed")));
            delete content;
            co_return;
        });
        m_server.server().clearRequestLog();
        for (const char *key : {"stok_gecmisi", "fiyat_gecmisi", "satislar", "alislar"})
            QTest::mouseClick(page->element(QLatin1String(key)), Qt::LeftButton);
        QCOMPARE(opened.size(), 4);
        for (const QString &entry : opened)
            QVERIFY2(entry.endsWith(QStringLiteral(" bare")), qPrintable(entry));
        QVERIFY(expectNothingFor(
            100ms, [&] { return detailRequests(QStringLiteral("urunPrtBar")) != 0; }));
        QCOMPARE(detailRequests(QStringLiteral("urunPrtBar")), 0);

        QTest::mouseClick(page->element(QStringLiteral("duzenle")), Qt::LeftButton);
        QCOMPARE(opened.last(), QStringLiteral("stock::EditStockPage framed"));
        QTRY_COMPARE_WITH_TIMEOUT(detailRequests(QStringLiteral("urunPrtBar")), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
    }

    // The page at both window sizes and in Arabic (with STRAVON_RENDER_DIR set).
    void layout()
    {
        if (testsupport::renderDir().isEmpty())
            QSKIP("renders only with STRAVON_RENDER_DIR");
        m_app->signIn(Staff::admin());
        open(QStringLiteral("urunSu05lt"));
        render(QStringLiteral("stok_detay_wide"));
        open(QStringLiteral("urunAylikPk"), {700, 900});
        render(QStringLiteral("stok_detay_narrow_package"));
        StokDetayPage *page = open(QStringLiteral("urunPrtBar"));
        QTest::mouseClick(page->element(QStringLiteral("depo_durumlari")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto *tab = qobject_cast<stock::StokDepolarPage *>(page->tabContent());
                return tab && !tab->isLoading();
            }(),
            kLimit);
        render(QStringLiteral("stok_detay_depolar"));
        QTest::mouseClick(page->element(QStringLiteral("sube_ozel_fiyat")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                auto *tab = qobject_cast<stock::StokSube *>(page->tabContent());
                return tab && !tab->isLoading();
            }(),
            kLimit);
        render(QStringLiteral("stok_detay_subeler"));
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        open(QStringLiteral("urunKuruyms"));
        render(QStringLiteral("stok_detay_ar"));
    }
};

QTEST_MAIN(TestStokDetay)
#include "tst_stok_detay.moc"
