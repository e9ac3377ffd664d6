// The sale screen closed while one of its dialogs or awaits is still open: the tab closed under
// the dialog, the screen that is its own window taking its dialogs with it, and the whole window
// going. Whatever resumes or is tapped afterwards must not reach the screen once its close has
// started: the screen refuses such a call with a warning, and every case fails on that warning,
// so a plain build shows a part that holds the screen by a QPointer (still answering while the
// screen's members are destroyed) or by a bare reference.

#include "core/app_context.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_cart_list.h"
#include "module/norvikmarket/view/page/sale_cashier.h"
#include "module/norvikmarket/view/page/sale_customer.h"
#include "module/norvikmarket/view/page/sale_discounts.h"
#include "module/norvikmarket/view/page/sale_finance.h"
#include "module/norvikmarket/view/page/sale_mobile_qr.h"
#include "module/norvikmarket/view/page/sale_payments.h"
#include "module/norvikmarket/view/page/sale_product_search.h"
#include "module/norvikmarket/view/page/sale_settings_dialog.h"
#include "page/overlay_dialog.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/dialog_finished.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <coroutine>
#include <functional>

using namespace norvikmarket;
using namespace Qt::StringLiterals;
using core::Money;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visibleWidgets;

namespace {

constexpr int kWait = 5000;

core::ServerRecord closeCashier()
{
    const QJsonObject fields{{u"objectId"_s, u"k1"_s},         {u"subeAdi"_s, u"Merkez"_s},
                             {u"nakitTahsilat"_s, true},       {u"kkTahsilat"_s, true},
                             {u"sanalCuzdanTahsilat"_s, true}, {u"aboneArama"_s, true},
                             {u"indirimYapabilir"_s, true}};
    return core::ServerRecord(u"MarketKasiyer"_s, fields);
}

ProductModel closeProduct(const QString &id, qint64 kurus)
{
    ProductModel item;
    item.objectId = id;
    item.productName = u"Ürün "_s + id;
    item.price = Money::fromKurus(kurus);
    item.productBarcode = id;
    item.inSale = true;
    return item;
}

//! A server call that waits until the test answers it (after the screen went).
struct HeldCall
{
    std::coroutine_handle<> waiting;
    bool asked = false;
    bool answered = false;

    struct Wait
    {
        HeldCall *held;
        bool await_ready() const { return held->answered; }
        void await_suspend(std::coroutine_handle<> handle) { held->waiting = handle; }
        void await_resume() const {}
    };

    void answer()
    {
        answered = true;
        if (waiting)
            std::exchange(waiting, nullptr).resume();
    }
};

QCoro::Task<CariSearchResult> heldCustomers(HeldCall *held)
{
    held->asked = true;
    co_await HeldCall::Wait{held};
    co_return CariSearchResult::found({});
}

QCoro::Task<core::RestResult> heldBasket(HeldCall *held)
{
    held->asked = true;
    co_await HeldCall::Wait{held};
    co_return core::RestResult::failure(u"kapalı"_s);
}

//! How the screen goes.
enum class Going {
    //! The tab closes; its window and the dialogs over it stay.
    Tab,
    //! The screen is its own window: its dialogs go with it, from its destructor.
    OwnWindow,
    //! The window goes with the screen and the dialogs.
    Window,
};

} // namespace

Q_DECLARE_METATYPE(Going)

class TestSaleClose : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NorvikMarketHelper> m_catalogue;
    std::unique_ptr<MarketNotifier> m_settings;
    HeldCall m_held;
    QPointer<SaleBodyPage> m_page;
    std::optional<QCoro::Task<>> m_running;

    //! A started screen with a cashier and one line.
    void screen(bool ownWindow)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        core::AppContext::instance().mainContext = m_window.get();
        m_settings = std::make_unique<MarketNotifier>();
        m_catalogue = std::make_unique<NorvikMarketHelper>();
        SaleScreenSeams seams;
        seams.scheduler = std::make_shared<ManualScheduler>();
        seams.catalogue = m_catalogue.get();
        seams.saleCalls = MarketSaleMixin::localCalls();
        SaleScreenCalls calls;
        HeldCall *held = &m_held;
        calls.searchUser = [held](QString, std::optional<QString>, bool) {
            return heldCustomers(held);
        };
        calls.qrSepetHazirla = [held](QJsonObject) { return heldBasket(held); };
        seams.calls = std::move(calls);
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        args.isActive = [](const QString &) { return true; };
        args.settings = m_settings.get();
        m_page = new SaleBodyPage(std::move(args), std::move(seams),
                                  ownWindow ? nullptr : m_window.get());
        m_page->resize(1366, 768);
        if (ownWindow)
            m_page->show();
        else
            m_window->show();
        QCoro::waitFor(m_page->start());
        m_page->sale().setSelectedKasiyer(closeCashier());
        initKasiyer(*m_page);
        m_page->sale().addToCart(m_page->sale().depo(), closeProduct(u"p1"_s, 1500), 1);
        m_page->redraw();
    }

    void closeScreen(Going going)
    {
        if (going == Going::Window)
            m_window.reset();
        else
            delete m_page.data();
        QVERIFY(!m_page);
    }

    //! What a cashier still does with the dialogs left: a key into every field, then confirm.
    static void useTheDialogsLeft()
    {
        for (core::OverlayDialog *dialog : visibleWidgets<core::OverlayDialog>()) {
            for (QLineEdit *edit : dialog->findChildren<QLineEdit *>())
                QTest::keyClicks(edit, u"5"_s);
        }
        for (core::OverlayDialog *dialog : visibleWidgets<core::OverlayDialog>())
            dialog->closeWith(true);
    }

private slots:
    void init()
    {
        QTest::failOnWarning(QRegularExpression(u"after its close started"_s));
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        m_held = HeldCall();
    }
    void cleanup()
    {
        m_running.reset();
        delete m_page.data();
        for (core::OverlayDialog *dialog : visibleWidgets<core::OverlayDialog>())
            dialog->reject();
        m_window.reset();
        m_settings.reset();
        m_catalogue.reset();
        m_app.reset();
    }

    // Every dialog of the screen, and the searches and keypads behind two of them, with the
    // screen going each way: whatever ends afterwards (the held server call answered, keys into
    // the keypads, every dialog left confirmed) reaches nothing of it, and every wait ends.
    void dialogOpenWhenTheScreenGoes_data()
    {
        QTest::addColumn<QString>("what");
        QTest::addColumn<Going>("going");
        const QStringList whats{u"customer search"_s,  u"customer search waiting"_s,
                                u"product quantity"_s, u"line quantity"_s,
                                u"line unit price"_s,  u"total entry"_s,
                                u"paid list"_s,        u"settings"_s,
                                u"line discount"_s,    u"line warehouse"_s,
                                u"total discount"_s,   u"coupon"_s,
                                u"cashier"_s,          u"mobile payment waiting"_s};
        for (const QString &what : whats) {
            QTest::newRow(qPrintable(what + u", tab closed"_s)) << what << Going::Tab;
            QTest::newRow(qPrintable(what + u", own window"_s)) << what << Going::OwnWindow;
            QTest::newRow(qPrintable(what + u", window closed"_s)) << what << Going::Window;
        }
    }
    void dialogOpenWhenTheScreenGoes()
    {
        QFETCH(QString, what);
        QFETCH(Going, going);
        screen(going == Going::OwnWindow);
        SaleBodyPage &page = *m_page;
        const std::map<QString, std::function<QCoro::Task<>()>> openers{
            {u"customer search"_s, [&] { return musteriAra(page); }},
            {u"customer search waiting"_s, [&] { return musteriAra(page); }},
            {u"product quantity"_s, [&] { return urunAra(page); }},
            {u"line quantity"_s, [&] { return miktarGuncelle(page, 0); }},
            {u"line unit price"_s, [&] { return birimFiyatGuncelle(page, 0); }},
            {u"total entry"_s, [&] { return openTotalEntry(page); }},
            {u"paid list"_s, [&] { return odenenListesi(page); }},
            {u"settings"_s, [&] { return marketAyarlari(page); }},
            {u"line discount"_s, [&] { return urunIndirimPopup(page, 0); }},
            {u"line warehouse"_s, [&] { return depoGuncellePopup(page, 0); }},
            {u"total discount"_s, [&] { return totalIndirimPopup(page); }},
            {u"coupon"_s, [&] { return kuponKullan(page); }},
            {u"cashier"_s, [&] { return openKasiyerDegistir(page); }},
            {u"mobile payment waiting"_s, [&] { return mobilOdemePopup(page); }}};
        page.texts().productResults = {closeProduct(u"p2"_s, 500)};
        m_running = openers.at(what)();
        QVERIFY(QTest::qWaitFor([] { return !visibleWidgets<core::OverlayDialog>().isEmpty(); },
                                kWait));
        if (what == u"customer search waiting") {
            auto *dialog =
                qobject_cast<CustomerSearchDialog *>(visibleWidgets<core::OverlayDialog>().first());
            QVERIFY(dialog);
            QTest::keyClicks(dialog->lineEdit(), u"a"_s);
        }
        if (what == u"product quantity") {
            auto *dialog =
                qobject_cast<ProductSearchDialog *>(visibleWidgets<core::OverlayDialog>().first());
            QVERIFY(dialog);
            QTest::mouseClick(dialog->resultButtons().first(), Qt::LeftButton);
            QVERIFY(QTest::qWaitFor(
                [] { return visibleWidgets<core::OverlayDialog>().size() == 2; }, kWait));
        }
        QCOMPARE(m_held.asked, what.endsWith(u"waiting"_s));

        closeScreen(going);
        QCoreApplication::processEvents();
        m_held.answer();
        useTheDialogsLeft();
        QTRY_VERIFY_WITH_TIMEOUT(m_running->isReady(), kWait);
        QVERIFY(visibleWidgets<core::OverlayDialog>().isEmpty());
    }

    // A dialog that finishes when its screen goes (as the paid list does) ends its wait inside
    // the screen's destruction, while a QPointer to the screen still answers: the key capture
    // guard held over it gives nothing back, and the screen handle already says it is gone.
    void waitEndedByTheScreenGoing()
    {
        screen(false);
        auto *dialog = new core::OverlayDialog(m_window.get(), true);
        connect(m_page.data(), &QObject::destroyed, dialog, &QDialog::reject);
        struct Seen
        {
            bool ended = false;
            bool handleAnswered = true;
            bool pointerAnswered = false;
        };
        auto seen = std::make_shared<Seen>();
        const auto waiting = [](SaleBodyPage &page, QDialog *dialog,
                                std::shared_ptr<Seen> seen) -> QCoro::Task<> {
            const SaleScreenRef screen(&page);
            const QPointer<SaleBodyPage> pointer(&page);
            KeyCaptureGuard guard = page.suspendKeyCapture();
            dialog->open();
            QCoro::Task<int> finished = widget::dialogFinished(dialog);
            co_await std::move(finished);
            seen->ended = true;
            seen->handleAnswered = screen.data() != nullptr;
            seen->pointerAnswered = !pointer.isNull();
            if (screen)
                screen->focusListener();
        };
        m_running = waiting(*m_page, dialog, seen);
        QTRY_VERIFY_WITH_TIMEOUT(dialog->isVisible(), kWait);
        QVERIFY(!m_page->keyCapture());

        delete m_page.data();
        QVERIFY(seen->ended);
        QVERIFY(seen->pointerAnswered);
        QVERIFY(!seen->handleAnswered);
        QVERIFY(m_running->isReady());
        delete dialog;
    }
};

QTEST_MAIN(TestSaleClose)
#include "tst_sale_close.moc"
