// The mobile QR payment of the sale screen: the basket registered with the exact amount owed and
// the QR text carrying it, the validity and its countdown, the code panel's field and keypad,
// which pushes close the sale and which do nothing, the warning for a payment that arrives after
// the code expired or the popup closed, a refused closing, and the whole path over the stand-in
// (basket, member payment through the test-control action, the real WebSocket push, the sale
// closed). With STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/websocket/websocket_notifier.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/model/sale_records.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_mobile_qr.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/framed_dialog.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/theme/s_alert.h"
#include "websocket/manual_scheduler.h"
#include "widget/dialog/toast.h"
#include "widget/qr/qr_image.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

using namespace norvikmarket;
using testsupport::laidOut;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

constexpr int kLimit = 5000;
using std::chrono::seconds;

//! What the fake server saw and answers.
struct QrServer
{
    QList<QJsonObject> baskets;
    core::RestResult basketReply;
    QList<SaleModel> sales;
    bool saleAccepted = true;
};

core::RestResult qrOk(QJsonObject result)
{
    core::RestResult reply;
    reply.success = true;
    reply.statusCode = 200;
    reply.result = result;
    return reply;
}

ProductModel qrProduct(const QString &id, qint64 kurus)
{
    ProductModel product;
    product.objectId = id;
    product.productName = QStringLiteral("Ürün ") + id;
    product.price = core::Money::fromKurus(kurus);
    product.inSale = true;
    return product;
}

QJsonObject qrPush(const QString &code, std::optional<QJsonObject> user)
{
    QJsonObject push{{"code", code}};
    if (user)
        push.insert("user", *user);
    return push;
}

SaleBodyPageArgs qrArgs()
{
    SaleBodyPageArgs args;
    args.uuid = QStringLiteral("t1");
    args.isActive = [](const QString &) { return true; };
    return args;
}

const QJsonObject kQrMember{{"objectId", "musteri007"}, {"nameSurname", "Deniz Kaya"}};

QStringList qrToastTexts(QWidget *window)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(window)->toasts())
        texts.append(toast->text());
    return texts;
}

} // namespace

class TestSaleMobileQr : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::shared_ptr<ManualScheduler> m_clock;
    std::shared_ptr<QrServer> m_server;
    std::unique_ptr<SaleBodyPage> m_page;
    std::optional<QCoro::Task<>> m_popup;
    std::shared_ptr<bool> m_popupClosed;

    static QCoro::Task<> runPopup(SaleBodyPage *page, std::shared_ptr<bool> closed)
    {
        QCoro::Task<> popup = mobilOdemePopup(*page);
        co_await std::move(popup);
        *closed = true;
    }

    //! A screen over the fake server, with lines worth `kurus` in the cart.
    SaleBodyPage &screen(qint64 kurus, QSize size = QSize(1366, 768))
    {
        m_clock = std::make_shared<ManualScheduler>();
        m_server = std::make_shared<QrServer>();
        m_server->basketReply = qrOk({{"id", "sepetA1"}, {"ttl", 120}});
        std::weak_ptr<QrServer> server = m_server;
        SaleScreenCalls calls;
        calls.qrSepetHazirla = [server](QJsonObject body) -> QCoro::Task<core::RestResult> {
            auto fake = server.lock();
            fake->baskets.append(body);
            co_return fake->basketReply;
        };
        MarketSaleMixin::Calls saleCalls = MarketSaleMixin::localCalls();
        saleCalls.satis = [server](SaleModel sale) -> QCoro::Task<core::RestResult> {
            auto fake = server.lock();
            fake->sales.append(sale);
            if (!fake->saleAccepted)
                co_return core::RestResult::failure(QStringLiteral("Satış reddedildi."));
            co_return qrOk({{"objectId", "satis1"}});
        };
        SaleScreenSeams seams;
        seams.saleCalls = saleCalls;
        seams.calls = calls;
        seams.scheduler = m_clock;
        m_page = std::make_unique<SaleBodyPage>(qrArgs(), std::move(seams));
        m_page->resize(size);
        m_page->show();
        core::AppContext::instance().mainContext = m_page.get();
        // Two lines so that the basket carries them in order; `kurus` in all.
        const qint64 first = kurus / 2;
        m_page->sale().addToCart(std::nullopt, qrProduct("p1", first), 1);
        m_page->sale().addToCart(std::nullopt, qrProduct("p2", kurus - first), 1);
        return *m_page;
    }

    //! Opens the popup and waits until its content (or error) is shown.
    core::FramedDialog *openPopup()
    {
        m_popupClosed = std::make_shared<bool>(false);
        m_popup = runPopup(m_page.get(), m_popupClosed);
        core::FramedDialog *dialog = nullptr;
        (void)QTest::qWaitFor(
            [&] {
                dialog = popupDialog();
                return dialog && !dialog->isLoading() && dialog->body();
            },
            kLimit);
        return dialog;
    }

    core::FramedDialog *popupDialog() const
    {
        for (auto *dialog : m_page->findChildren<core::FramedDialog *>()) {
            if (dialog->isVisible() &&
                dialog->titleLabel()->text() == core::Lang::txt("mobil_odeme"))
                return dialog;
        }
        return nullptr;
    }

    MarketQrSale *panel() const
    {
        core::FramedDialog *dialog = popupDialog();
        return dialog ? dialog->findChild<MarketQrSale *>() : nullptr;
    }

    QString lateNotice() const
    {
        for (auto *dialog : m_page->findChildren<core::FramedDialog *>()) {
            if (!dialog->isVisible())
                continue;
            if (auto *notice = dialog->findChild<tmpl::SAlert *>("marketQrLateNotice"))
                return notice->message();
        }
        return {};
    }

    //! A push as the WebSocket hands it to every listener of "market-qr-sale" on this screen.
    void deliver(const QJsonObject &push, bool watchFirst = false)
    {
        MarketQrLateWatch &watch = MarketQrLateWatch::of(*m_page);
        if (watchFirst)
            watch.onPush(push);
        for (MarketQrSale *qr : m_page->findChildren<MarketQrSale *>())
            qr->onPush(push);
        if (!watchFirst)
            watch.onPush(push);
    }

    void closePopup()
    {
        if (core::FramedDialog *dialog = popupDialog())
            dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(*m_popupClosed, kLimit);
    }

private slots:
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    void cleanup()
    {
        if (m_page) {
            for (auto *dialog : m_page->findChildren<core::FramedDialog *>())
                dialog->reject();
            // A turn of the event loop: the dialogs' awaiting calls end before the page goes.
            QTest::qWait(0);
        }
        m_popup.reset();
        m_page.reset();
        core::AppContext::instance().mainContext = nullptr;
        m_app.reset();
    }

    // The basket goes out with every line and the exact amount owed, and the QR text carries
    // that amount with its kuruş: 99.90 stays 99.90, an amount below 1 stays what it is.
    void registersTheExactAmount_data()
    {
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("text");
        QTest::newRow("99.90") << qint64(9990) << QStringLiteral("99.90");
        QTest::newRow("below 1") << qint64(50) << QStringLiteral("0.50");
        QTest::newRow("whole") << qint64(1200) << QStringLiteral("12.00");
    }
    void registersTheExactAmount()
    {
        QFETCH(qint64, kurus);
        QFETCH(QString, text);
        SaleBodyPage &page = screen(kurus);
        QVERIFY(page.keyCapture());
        QVERIFY(openPopup());
        QVERIFY(!page.keyCapture());

        QCOMPARE(m_server->baskets.size(), 1);
        const QJsonObject body = m_server->baskets.first();
        QCOMPARE(moneyOf(body.value("kalanTutar")).value_or(core::Money()).kurus(), kurus);
        QCOMPARE(body.value("kalanTutar").toDouble(), double(kurus) / 100.0);
        const QJsonArray items = body.value("items").toArray();
        QCOMPARE(items.size(), 2);
        QCOMPARE(items.at(0).toObject(), page.sale().cart().items.at(0).toJson());
        QCOMPARE(items.at(1).toObject(), page.sale().cart().items.at(1).toJson());

        MarketQrSale *qr = panel();
        QVERIFY(qr);
        const QStringList parts = qr->code().split('-');
        QCOMPARE(parts.size(), 6);
        QCOMPARE(parts.at(0), QStringLiteral("3m"));
        QCOMPARE(parts.at(1), core::AppContext::instance().currentAccount->userData.objectId());
        bool number = false;
        const int micro = parts.at(2).toInt(&number);
        QVERIFY(number && micro >= 0 && micro <= 999);
        QCOMPARE(parts.at(3), text);
        QCOMPARE(parts.at(4), QStringLiteral("sepetA1"));
        QCOMPARE(parts.at(5), QStringLiteral("b"));
        QCOMPARE(qr->qrImage()->data(), qr->code());
        QVERIFY(!qr->qrImage()->svg().isEmpty());
        QVERIFY(qr->isSubscribed());

        closePopup();
        QVERIFY(page.keyCapture());
    }

    // The validity comes from the reply ("ttl"), 30 s without one; the time turns red below 30 s
    // and the code expires after the last second.
    void countsDownTheValidity()
    {
        screen(1500);
        QVERIFY(openPopup());
        MarketQrSale *qr = panel();
        QCOMPARE(qr->timeLabel()->text(), QStringLiteral("02:00"));
        QCOMPARE(qr->timeLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
        m_clock->advance(seconds(90));
        QCOMPARE(qr->timeLabel()->text(), QStringLiteral("00:30"));
        QCOMPARE(qr->timeLabel()->palette().color(QPalette::WindowText), QColor(Qt::black));
        m_clock->advance(seconds(1));
        QCOMPARE(qr->timeLabel()->text(), QStringLiteral("00:29"));
        QCOMPARE(qr->timeLabel()->palette().color(QPalette::WindowText), QColor(Qt::red));
        QVERIFY(!qr->isExpired());
        m_clock->advance(seconds(29));
        QCOMPARE(qr->timeText(), QStringLiteral("00:00"));
        QVERIFY(!qr->isExpired());
        m_clock->advance(seconds(1));
        QVERIFY(qr->isExpired());
        QVERIFY(qr->findChild<QWidget *>("marketQrExpired")->isVisible());
        QVERIFY(!qr->qrImage()->isVisible());
        closePopup();

        // A reply without "ttl": 30 seconds.
        m_server->basketReply = qrOk({{"id", "sepetB"}});
        QVERIFY(openPopup());
        QCOMPARE(panel()->remainingSeconds(), 30);
        QCOMPARE(panel()->timeText(), QStringLiteral("00:30"));
        QCOMPARE(panel()->timeColor(), QColor(Qt::black));
        closePopup();
    }

    // The code field takes digits typed on the keyboard but no letters; the keypad appends
    // digits, DEL takes the last one, "." changes nothing; "ode" cannot be used.
    void codePanel()
    {
        screen(1500);
        core::FramedDialog *dialog = openPopup();
        QVERIFY(dialog);
        auto *field = dialog->findChild<QLineEdit *>("marketQrCodeField");
        QVERIFY(field);
        QCOMPARE(field->placeholderText(), core::Lang::txt("mobil_odeme_kodunu_girin"));
        QVERIFY(!field->isReadOnly());
        field->setFocus();
        QTest::keyClicks(field, "a1b2C");
        QCOMPARE(field->text(), QStringLiteral("12"));
        auto *keypad = dialog->findChild<NumericKeyboardWidget *>("marketQrKeypad");
        QTest::mouseClick(keypad->keyButton("."), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("12"));
        QTest::mouseClick(keypad->keyButton("7"), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("127"));
        QTest::mouseClick(keypad->keyButton("DEL"), Qt::LeftButton);
        QCOMPARE(field->text(), QStringLiteral("12"));
        QWidget *ode = dialog->findChild<QWidget *>("marketQrOde");
        QVERIFY(ode && !ode->isEnabled());
        auto *scroll = dialog->findChild<QWidget *>("marketQrCodePanel");
        QCOMPARE(scroll->size(), QSize(270, 520));
        closePopup();
    }

    // Which pushes close the sale: only the shown code with a member, while valid. The member
    // becomes the sale's customer with the signed-in tenant, the sale is posted, the cart empties.
    void pushesForThePanel()
    {
        SaleBodyPage &page = screen(9990);
        QVERIFY(openPopup());
        const QString code = panel()->code();

        deliver(qrPush(code, std::nullopt));
        deliver(qrPush(code + "x", kQrMember));
        deliver(qrPush(QString(code).replace("99.90", "99"), kQrMember));
        // A sale that must not close.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return !m_server->sales.isEmpty() || !panel() || !lateNotice().isEmpty();
        }));
        QVERIFY(m_server->sales.isEmpty());
        QVERIFY(panel());
        QVERIFY(lateNotice().isEmpty());

        deliver(qrPush(code, kQrMember), true);
        QTRY_VERIFY_WITH_TIMEOUT(popupDialog()->findChild<QWidget *>("marketQrDone"), kLimit);
        QCOMPARE(m_server->sales.size(), 1);
        const SaleModel sale = m_server->sales.first();
        QCOMPARE(sale.op, QStringLiteral("complete"));
        QVERIFY(sale.cartModel.cari.has_value());
        QCOMPARE(sale.cartModel.cari->objectId, QStringLiteral("musteri007"));
        QCOMPARE(sale.cartModel.cari->nameSurname, QStringLiteral("Deniz Kaya"));
        QCOMPARE(sale.cartModel.cari->accountNo,
                 core::AppContext::instance().currentAccount->accountNo.trimmed());
        QCOMPARE(sale.cartModel.items.size(), 2);
        QVERIFY(page.sale().cart().items.isEmpty());
        QVERIFY(!page.sale().cart().cari.has_value());
        QVERIFY(qrToastTexts(&page).contains(core::Lang::txt("satis_kapatildi")));

        // The same push again closes nothing more and warns of nothing.
        deliver(qrPush(code, kQrMember));
        // A second close that must not come.
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return m_server->sales.size() != 1 || !lateNotice().isEmpty(); }));
        QCOMPARE(m_server->sales.size(), 1);
        QVERIFY(lateNotice().isEmpty());
        closePopup();
        QVERIFY(page.keyCapture());
    }

    // A refused closing: the toast with the server's text, the customer detached again, the cart
    // kept and the code shown again.
    void refusedClosing()
    {
        SaleBodyPage &page = screen(1500);
        m_server->saleAccepted = false;
        QVERIFY(openPopup());
        const QString code = panel()->code();
        deliver(qrPush(code, kQrMember));
        QTRY_VERIFY_WITH_TIMEOUT(qrToastTexts(&page).contains(QStringLiteral("Satış reddedildi.")),
                                 kLimit);
        QCOMPARE(m_server->sales.size(), 1);
        const QList<MarketQrSale *> shown = popupDialog()->findChildren<MarketQrSale *>();
        QVERIFY(std::any_of(shown.begin(), shown.end(), [&](MarketQrSale *qr) {
            return qr->isSubscribed() && qr->code() == code && !qr->isExpired();
        }));
        QCOMPARE(page.sale().cart().items.size(), 2);
        QVERIFY(!page.sale().cart().cari.has_value());
        closePopup();
    }

    // A failed registration shows the server's message and nothing else.
    void failedRegistration()
    {
        SaleBodyPage &page = screen(1500);
        m_server->basketReply =
            core::RestResult::failure(QStringLiteral("Ödenecek tutar kalmadı."));
        core::FramedDialog *dialog = openPopup();
        QVERIFY(dialog);
        auto *error = dialog->findChild<QLabel *>("marketQrError");
        QVERIFY(error);
        QCOMPARE(error->text(), QStringLiteral("Ödenecek tutar kalmadı."));
        QVERIFY(!dialog->findChild<MarketQrSale *>());
        QCOMPARE(page.sale().cart().items.size(), 2);
        closePopup();
    }

    // The member has paid, but the code had expired or the popup was closed: the cashier is
    // warned with the member's name; nothing is closed. A code of no popup of this screen, or a
    // push without a member, warns of nothing.
    void latePaymentsAreShown_data()
    {
        QTest::addColumn<bool>("afterClose");
        QTest::newRow("after expiry") << false;
        QTest::newRow("after close") << true;
    }
    void latePaymentsAreShown()
    {
        QFETCH(bool, afterClose);
        SaleBodyPage &page = screen(9990);
        QVERIFY(openPopup());
        const QString code = panel()->code();
        MarketQrLateWatch &watch = MarketQrLateWatch::of(page);
        QVERIFY(watch.isSubscribed());
        QCOMPARE(watch.codes(), QStringList{code});
        if (afterClose)
            closePopup();
        else
            m_clock->advance(seconds(121));

        deliver(qrPush("3m-x-1-5.00-baskaSepet-b", kQrMember));
        deliver(qrPush(code, std::nullopt));
        // A notice that must not come.
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !lateNotice().isEmpty(); }));
        QVERIFY(lateNotice().isEmpty());

        deliver(qrPush(code, kQrMember));
        QTRY_VERIFY_WITH_TIMEOUT(lateNotice().contains("Deniz Kaya"), kLimit);
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty() && !afterClose) {
            QVERIFY(laidOut(&page));
            page.grab().save(renders + QStringLiteral("/mobile-qr-late-notice.png"));
            for (auto *dialog : page.findChildren<core::FramedDialog *>()) {
                if (dialog->isVisible() && dialog->findChild<tmpl::SAlert *>("marketQrLateNotice"))
                    dialog->grab().save(renders + QStringLiteral("/mobile-qr-late-notice.png"));
            }
        }
        QVERIFY(m_server->sales.isEmpty());
        QCOMPARE(page.sale().cart().items.size(), 2);
        if (!afterClose)
            QVERIFY(popupDialog());
    }

    // The member record of a push is not written at the default logging levels.
    void pushIsLoggedByKeyOnly()
    {
        screen(1500);
        QVERIFY(openPopup());
        const QString code = panel()->code();
        static QStringList lines;
        lines.clear();
        QtMessageHandler previous =
            qInstallMessageHandler([](QtMsgType, const QMessageLogContext &,
                                      const QString &message) { lines.append(message); });
        deliver(qrPush(code, QJsonObject{{"objectId", "musteri007"}, {"nameSurname", "Gizli Ad"}}));
        // The push is handled to its end, every line it logs written, before the lines are read.
        const bool handled = QTest::qWaitFor(
            [&] { return popupDialog()->findChild<QWidget *>("marketQrDone") != nullptr; }, kLimit);
        qInstallMessageHandler(previous);
        QVERIFY(handled);
        QVERIFY(!lines.isEmpty());
        for (const QString &line : std::as_const(lines))
            QVERIFY2(!line.contains("Gizli Ad"), qPrintable(line));
        QTRY_VERIFY_WITH_TIMEOUT(popupDialog()->findChild<QWidget *>("marketQrDone"), kLimit);
        closePopup();
    }

    // The popup side by side on a laptop and stacked on a narrow window, in Turkish and Arabic;
    // the code field is read-only on the narrow one.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        screen(9990, size);
        core::FramedDialog *dialog = openPopup();
        QVERIFY(dialog);
        QVERIFY(laidOut(dialog));
        MarketQrSale *qr = panel();
        QWidget *codes = dialog->findChild<QWidget *>("marketQrCodePanel");
        const QRect qrBox(qr->mapTo(dialog, QPoint()), qr->size());
        const QRect codeBox(codes->mapTo(dialog, QPoint()), codes->size());
        const bool narrow = size.width() < 768;
        if (narrow)
            QVERIFY(codeBox.top() >= qrBox.bottom());
        else
            QVERIFY(!qrBox.intersects(codeBox) && qAbs(qrBox.top() - codeBox.top()) < 300);
        QCOMPARE(dialog->findChild<QLineEdit *>("marketQrCodeField")->isReadOnly(), narrow);
        QVERIFY(dialog->card()->geometry().bottom() <= size.height());
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            const QString name = QStringLiteral("/mobile-qr-%1x%2-%3")
                                     .arg(size.width())
                                     .arg(size.height())
                                     .arg(language);
            dialog->grab().save(renders + name + QStringLiteral(".png"));
            m_clock->advance(seconds(121));
            QVERIFY(laidOut(dialog));
            dialog->grab().save(renders + name + QStringLiteral("-expired.png"));
        }
        closePopup();
    }

    // Over the stand-in: the popup registers the basket, the member pays it (the test-control
    // action in place of the member application), the server pushes over the real WebSocket and
    // the sale is closed on this till.
    void payThroughTheServer()
    {
        cleanup();
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        QCoro::waitFor(NorvikMarketHelper::current().init());
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        socket.connect();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), 10000);

        m_clock = std::make_shared<ManualScheduler>();
        SaleScreenSeams seams;
        seams.scheduler = m_clock;
        m_page = std::make_unique<SaleBodyPage>(qrArgs(), std::move(seams));
        m_page->resize(1366, 768);
        m_page->show();
        core::AppContext::instance().mainContext = m_page.get();
        SaleBodyPage &page = *m_page;
        std::optional<core::ServerRecord> kasiyer;
        for (const core::ServerRecord &record : NorvikMarketHelper::current().kasiyer()) {
            if (record.objectId() == u"kasiyerAdmin1")
                kasiyer = record;
        }
        QVERIFY(kasiyer);
        page.sale().setSelectedKasiyer(kasiyer);
        page.sale().setDepo(page.sale().getDepo());
        const std::optional<ProductModel> product =
            QCoro::waitFor(page.calls().productWithId(QStringLiteral("urunSu05lt")));
        QVERIFY(product);
        page.sale().addToCart(page.sale().depo(), *product, 2);
        QCOMPARE(page.sale().getRemainingPayment().kurus(), qint64(3000));

        QVERIFY(openPopup());
        MarketQrSale *qr = panel();
        QVERIFY(qr);
        QCOMPARE(qr->remainingSeconds(), 120);
        const QString code = qr->code();
        QCOMPARE(code.split('-').value(3), QStringLiteral("30.00"));

        testsupport::StandinClient http;
        const QUrl pay = m_app->standin().controlUrl(QStringLiteral("market-qr-pay"));
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        // An unknown basket and a text whose amount is not the basket's are refused.
        QCOMPARE(http.postNow(pay, {{"accountNo", tenant},
                                    {"code", QString(code).replace("-30.00-", "-30.00-x")},
                                    {"memberId", "musteri007"}})
                     .status,
                 404);
        QCOMPARE(http.postNow(pay, {{"accountNo", tenant},
                                    {"code", QString(code).replace("-30.00-", "-3.00-")},
                                    {"memberId", "musteri007"}})
                     .status,
                 409);
        QVERIFY(page.sale().cart().items.size() == 1);

        const testsupport::HttpResult paid =
            http.postNow(pay, {{"accountNo", tenant}, {"code", code}, {"memberId", "musteri007"}});
        QVERIFY2(paid.status == 200, paid.body.constData());
        QTRY_VERIFY_WITH_TIMEOUT(
            popupDialog() && popupDialog()->findChild<QWidget *>("marketQrDone"), 10000);
        QVERIFY(page.sale().cart().items.isEmpty());
        QVERIFY(qrToastTexts(&page).contains(core::Lang::txt("satis_kapatildi")));

        // The basket is paid once.
        QCOMPARE(
            http.postNow(pay, {{"accountNo", tenant}, {"code", code}, {"memberId", "musteri007"}})
                .status,
            409);
        closePopup();
        m_page.reset();
        socket.disconnect();
    }
};

QTEST_MAIN(TestSaleMobileQr)
#include "tst_sale_mobile_qr.moc"
