// The payment page: what it reads of a payment record, a failed load with its retry, the
// actions a loaded record offers, the update's refusals and body (only the register or account
// that fits the source, never a blank amount as 0), the cancellation behind its confirmation,
// the receipt through the printer seam, and the layout at two sizes and in Arabic. With
// STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/notifier/page/payment_detail_notifier.h"
#include "module/finans/view/page/payment_detail_page.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/model/text_controller.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace finans;
using core::Money;
using core::RestResult;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::waitVisible;
using tmpl::Template;

namespace {

// In milliseconds. The QTRY macros poll and go on as soon as their condition holds, so a passing
// test doesn't spend this time; a condition that never comes true costs the full ten seconds
// before it fails.
constexpr int kLimit = 10000;

// Returns a copy of the fields with the class marker added. The marker goes in last, so it would
// replace a field of the same name.
QJsonObject rec(const QString &className, const QJsonObject &fields)
{
    QJsonObject out = fields;
    out.insert(QStringLiteral("__className"), className);
    return out;
}

// A cash collection of 1.000,00 in branch b1: 600 linked to its own order, 250 to an instalment
// taken automatically.
QJsonObject cashPayment(const QJsonObject &extra = {})
{
    // In kuruş, the unit the tests compare in, the total is 100000 and the links are 60000 and
    // 25000, which leaves 15000 open. The order and instalment ids, the branch b1 and the register
    // k1 are what later cases match against, so a change here moves the expected values of many
    // tests.
    QJsonObject payment = rec(
        "Payment",
        {{"objectId", "pay1"},
         {"direction", "in"},
         {"total", 1000},
         {"tarih", "2026-03-01T09:30:00.000Z"},
         {"createdAt", "2026-03-01T09:31:00.000Z"},
         {"source", "cash"},
         {"kasaId", "k1"},
         {"kasa", rec("Kasa", {{"objectId", "k1"}, {"name", "Ana Kasa"}})},
         {"branchId", "b1"},
         {"sube", rec("Branch", {{"objectId", "b1"}, {"branchName", "Merkez"}})},
         {"cari", rec("_User", {{"objectId", "u1"}, {"nameSurname", "Ayşe Yılmaz"}})},
         {"olusturan", rec("_User", {{"objectId", "s1"}, {"nameSurname", "Kasiyer Can"}})},
         {"note", "Mart aidatı"},
         {"evrakNo", "EV-7"},
         {"cancel", false},
         {"orderId", "o1"},
         {"orderbaglantilari", QJsonArray{QJsonObject{{"orderId", "o1"},
                                                      {"orderTarih", "2026-02-01T10:00:00.000Z"},
                                                      {"orderTotal", 2000},
                                                      {"amount", 600},
                                                      {"remainder", 1400},
                                                      {"orderTitle", "Gold üyelik"}}}},
         {"taksitbaglantilari", QJsonArray{QJsonObject{{"taksitId", "t1"},
                                                       {"vadeTarih", "2026-03-15T20:59:59.999Z"},
                                                       {"tutar", 500},
                                                       {"amount", 250},
                                                       {"kalanTutar", 250},
                                                       {"description", "2. taksit"}}}}});
    // Each extra key replaces the whole value under it; nothing is merged. Passing an empty
    // "orderbaglantilari" array therefore drops the default order link, and a new "bankahesap" is
    // added beside the register that is already there. A default key can be overwritten this way
    // but not removed.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        payment.insert(it.key(), it.value());
    return payment;
}

// Builds the full answer to a load: the payment, its log, and the registers, banks and accounts
// the edit form chooses from. The lists hold entries that must be filtered out for a payment of
// branch b1: bk3 and h3 belong to b2, bk2 takes no cards, h1 takes no transfers and h2 takes no
// cards. For bank bk1 that leaves h2 for a transfer and h1 for a card. Entries without a
// "branchId", "pos" or "eft" field test that an absent field doesn't exclude.
QJsonObject detailReply(const QJsonObject &payment)
{
    return QJsonObject{
        {"payment", payment},
        {"logs", QJsonArray{QJsonObject{{"createdAt", "2026-03-01T09:31:00.000Z"},
                                        {"message", "Tahsilat oluşturuldu"}}}},
        {"kasalar", QJsonArray{rec("Kasa", {{"objectId", "k1"}, {"name", "Ana Kasa"}}),
                               rec("Kasa", {{"objectId", "k2"}, {"name", "Bar Kasa"}})}},
        {"bankalar",
         QJsonArray{
             rec("Banka", {{"objectId", "bk1"}, {"name", "Ziraat"}, {"pos", true}}),
             rec("Banka",
                 {{"objectId", "bk2"}, {"name", "Garanti"}, {"branchId", "b1"}, {"pos", false}}),
             rec("Banka", {{"objectId", "bk3"}, {"name", "Uzak"}, {"branchId", "b2"}})}},
        {"tumHesaplar", QJsonArray{rec("BankaHesap", {{"objectId", "h1"},
                                                      {"accountName", "Ziraat POS"},
                                                      {"bankId", "bk1"},
                                                      {"pos", true},
                                                      {"eft", false}}),
                                   rec("BankaHesap", {{"objectId", "h2"},
                                                      {"accountName", "Ziraat Vadesiz"},
                                                      {"bankId", "bk1"},
                                                      {"pos", false},
                                                      {"birincilHesap", true}}),
                                   rec("BankaHesap", {{"objectId", "h3"},
                                                      {"accountName", "Ziraat Şube2"},
                                                      {"bankId", "bk1"},
                                                      {"branchId", "b2"}}),
                                   rec("BankaHesap", {{"objectId", "h4"},
                                                      {"accountName", "Garanti TL"},
                                                      {"bankId", "bk2"},
                                                      {"branchId", "b1"}})}}};
}

// Starts from an accepted reply and puts the given object in as its result, so the notifier sees a
// success whatever the object holds. One test uses this for a success that has no payment in it.
RestResult successWith(const QJsonObject &result)
{
    RestResult reply = RestResult::ok();
    reply.result = result;
    return reply;
}

// What the page sent, and what the next replies are.
struct FakeServer
{
    QList<RestResult> infoReplies; //!< taken in order; the last one repeats
    // These two stay the same until a test assigns another, so a test sets the reply before it
    // presses the button that asks for it.
    RestResult updateReply = RestResult::ok();
    RestResult removeReply = RestResult::ok();
    // Counts the loads and also picks the next reply. It isn't set back when a test replaces the
    // list, which works because a list of one is read at index 0 whatever the count is.
    int infoCalls = 0;
    // One entry for each update that reached the server, with the key sent along. Refused updates
    // are listed too, so an empty list means that nothing was sent.
    QList<std::pair<PaymentEdit, QString>> updates;
    QList<QString> removeKeys;
};

// Answers loads from the list and holds at the last entry: with three replies the calls get
// entries 0, 1 and 2, and a fourth gets min(3, 2) = 2 again. The list must not be empty when a
// load comes, since the index would then be -1.
QCoro::Task<RestResult> fakeInfo(FakeServer *server)
{
    const int index = std::min<int>(server->infoCalls, int(server->infoReplies.size()) - 1);
    ++server->infoCalls;
    co_return server->infoReplies.at(index);
}

// Records the edit and key before it answers, so a test can inspect what was sent even when the
// reply is a failure. The edit and key are taken by value because a coroutine keeps its parameters
// in its own frame, where they outlast the caller's.
QCoro::Task<RestResult> fakeUpdate(FakeServer *server, PaymentEdit edit, QString key)
{
    server->updates.append({edit, key});
    co_return server->updateReply;
}

// Works like the update fake: the key is kept whether the cancellation is then accepted or
// refused, which lets a test compare the keys of two tries.
QCoro::Task<RestResult> fakeRemove(FakeServer *server, QString key)
{
    server->removeKeys.append(key);
    co_return server->removeReply;
}

// Connects a page to the fake server. The lambdas are plain functions that pass the pointer on to
// a coroutine, which copies it into its frame; a lambda that was itself a coroutine would read its
// capture from the closure, which may be gone by then. The payment id is ignored, so these tests
// don't check it. The server must outlive the page that holds these calls.
PaymentEditNotifier::Calls fakeCalls(FakeServer *server)
{
    PaymentEditNotifier::Calls calls;
    calls.info = [server](QString) { return fakeInfo(server); };
    calls.update = [server](QString, PaymentEdit edit, QString key) {
        return fakeUpdate(server, std::move(edit), std::move(key));
    };
    calls.remove = [server](QString, QString key) { return fakeRemove(server, std::move(key)); };
    return calls;
}

// Takes the place of the receipt printing and notes the id of the payment it was given. It
// finishes at once, so the page's print step has nothing to wait for.
QCoro::Task<> recordPrint(QStringList *printed, QJsonObject payment)
{
    printed->append(payment.value(QStringLiteral("objectId")).toString());
    co_return;
}

// Clicks a real widget, so the page's own signal handling runs. A null button fails the test
// instead of crashing, but QVERIFY returns from this helper alone and the calling test carries on
// with its next line.
void press(QWidget *button)
{
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(10, 10));
}

} // namespace

// Most page tests sign in, open a page on the fake server, act through its buttons or its
// notifier, and then look at the widgets, the toasts and what the server recorded. The record
// tests call the paydet functions on plain JSON and need neither a session nor a window. Qt Test
// runs each private slot without the _data suffix as a test, once for each row where a _data slot
// exists, and cleanup after each run.
class TestFinansPaymentDetail : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page as a child widget, so the pointers the helpers return are valid until this is
    // reset or replaced.
    std::unique_ptr<QWidget> m_window;
    // The page's calls keep the address of this member. It is reset by assignment, which leaves
    // the address the same, and after the window is gone.
    FakeServer m_server;
    QStringList m_printed;

    // Starts a test from a known state. The old window goes first, so no page of the last session
    // is left holding the server while it is emptied or the user while he is changed. The replies
    // are cleared as well, so a test sets them after this call.
    void signIn(const Staff &staff)
    {
        m_window.reset();
        m_app.signIn(staff);
        m_server = FakeServer();
        m_printed.clear();
    }

    // Shows the page in a window of the given size and returns without waiting for the load; the
    // failed load and layout tests need that, since they do their own waiting. Replies must be in
    // place before the call.
    PaymentEditPage *open(QSize size = QSize(1366, 768), bool hideAppBar = true)
    {
        PaymentPageOpeners openers;
        QStringList *printed = &m_printed;
        // With this opener the print button ends in the recorder, so no printer is involved. The
        // test of real printing has to build its page without it.
        openers.print = [printed](QWidget *, QJsonObject payment) {
            return recordPrint(printed, std::move(payment));
        };
        auto *page =
            new PaymentEditPage(QStringLiteral("pay1"), hideAppBar, openers, fakeCalls(&m_server));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The page was made without a parent; adding it to the layout makes the window its parent
        // and so its owner.
        layout->addWidget(page);
        m_window->show();
        // Makes the test window the application's main context. The toasts helper reads the toast
        // layer of this same window.
        core::AppContext::instance().mainContext = m_window.get();
        return page;
    }

    // For tests that start from a loaded record: it sets the one reply, opens the page and waits
    // until the content exists. Since the last reply repeats, a reload later in the test gets the
    // same record unless the test sets another.
    PaymentEditPage *openLoaded(const QJsonObject &payment, QSize size = QSize(1366, 768))
    {
        m_server.infoReplies = {successWith(detailReply(payment))};
        PaymentEditPage *page = open(size);
        // The QTRY macro contains a plain return, which doesn't compile in a function that returns
        // a value, so it runs inside a void lambda. On a timeout the failure is recorded and the
        // page is still returned, so the test goes on and may fail again further down.
        [&] {
            QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>("paymentDetailContent"), kLimit);
        }();
        return page;
    }

    // Searches the whole widget tree below the page and gives null when there is no match. Tests
    // rely on both outcomes, since the page removes a widget it doesn't offer, so a null result is
    // how a missing action is recognised.
    template <typename T = QWidget> static T *child(QWidget *page, const char *name)
    {
        return page->findChild<T *>(QString::fromLatin1(name));
    }

    // A missing label gives a visible marker instead of a null access, so a comparison fails with
    // a message that shows what was absent.
    static QString text(QWidget *page, const char *name)
    {
        auto *label = child<QLabel>(page, name);
        return label ? label->text() : QStringLiteral("<none>");
    }

    // Reads the toasts present at this moment. After a press they may come a little later, so
    // callers poll this inside a QTRY macro.
    QStringList toasts() const
    {
        QStringList texts;
        for (widget::Toast *toast : widget::ToastLayer::of(m_window.get())->toasts())
            texts.append(toast->text());
        return texts;
    }

private slots:
    void cleanup()
    {
        // The window goes before the session it was opened in. Qt Test calls this after failed
        // runs too, so an early return in a test leaves nothing behind.
        m_window.reset();
        m_app.reset();
        // Removes the PDF printer that the receipt test installs, so a later test doesn't print
        // into a temporary folder that no longer exists.
        widget::PrintSeams::reset();
    }

    // ---- what the page reads of a record -----------------------------------------------

    void linkedAndOpenAmounts_data()
    {
        QTest::addColumn<QJsonObject>("payment");
        // The sums are in kuruş, as whole numbers, so they compare exactly. The last column counts
        // the links that remain after the unusable ones are dropped.
        QTest::addColumn<qint64>("linked");
        QTest::addColumn<qint64>("open");
        QTest::addColumn<int>("cards");

        QTest::newRow("600 to an order, 250 to an instalment")
            << cashPayment() << qint64(85000) << qint64(15000) << 2;
        QTest::newRow("no links") << cashPayment({{"orderbaglantilari", QJsonArray()},
                                                  {"taksitbaglantilari", QJsonArray()}})
                                  << qint64(0) << qint64(100000) << 0;
        // None of the four links has an amount above 0, so none becomes a card and none lowers the
        // open sum. The -5 matters most: if it were added in, the open amount would rise above the
        // total.
        QTest::newRow("links without amount, 0, negative or unreadable")
            << cashPayment({{"orderbaglantilari", QJsonArray{QJsonObject{{"orderId", "o1"}},
                                                             QJsonObject{{"amount", 0}}}},
                            {"taksitbaglantilari", QJsonArray{QJsonObject{{"amount", -5}},
                                                              QJsonObject{{"amount", "abc"}}}}})
            << qint64(0) << qint64(100000) << 0;
        // One amount comes as text and the other as a number, and both must be read. 0.1 and 0.2
        // give 10 + 20 = 30 kuruş, and 10010 - 30 leaves 9980. Adding them as floating point would
        // give slightly more than 0.3.
        QTest::newRow("amounts as text, kuruş exact")
            << cashPayment({{"total", 100.1},
                            {"orderbaglantilari", QJsonArray{QJsonObject{{"amount", "0.1"}}}},
                            {"taksitbaglantilari", QJsonArray{QJsonObject{{"amount", 0.2}}}}})
            << qint64(30) << qint64(9980) << 2;
    }
    // The sums and the link lists are checked together because they must agree on which links
    // count: a link left out of the cards may not appear in the linked amount either.
    void linkedAndOpenAmounts()
    {
        QFETCH(QJsonObject, payment);
        QFETCH(qint64, linked);
        QFETCH(qint64, open);
        QFETCH(int, cards);
        const PaymentSummary view = paydet::summary(payment);
        QCOMPARE(view.linked.kurus(), linked);
        QCOMPARE(view.open.kurus(), open);
        QCOMPARE(paydet::orderLinks(payment).size() + paydet::instalmentLinks(payment).size(),
                 cards);
    }

    void sourceAccountAndCurrency_data()
    {
        // The fields are laid over the cash payment, so a row names just what differs from it. The
        // register stays in the record in every row, which means the bank rows also prove that the
        // source decides the place shown.
        QTest::addColumn<QJsonObject>("fields");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("sourceKey");
        QTest::addColumn<QString>("detail");
        QTest::addColumn<QString>("account");
        QTest::addColumn<QString>("sign");

        QTest::newRow("cash, person, lira") << QJsonObject{} << "nakit"
                                            << "nakit"
                                            << "Ana Kasa"
                                            << "Ayşe Yılmaz"
                                            << "₺";
        const QJsonObject bank{{"source", "bank"},
                               {"bankahesap", QJsonObject{{"accountName", "Ziraat POS"}}}};
        // The same bank record becomes a card payment through "extraType" alone. The icon of the
        // currency is used as the sign when there is one.
        QJsonObject card = bank;
        card.insert("extraType", "pos");
        card.insert("parabirimi", QJsonObject{{"currencyIcon", "$"}});
        QTest::newRow("card in dollars") << card << "kk"
                                         << "kredi_karti"
                                         << "Ziraat POS"
                                         << "Ayşe Yılmaz"
                                         << "$";
        // "havale" gives the short code "eft" and the text key "havale_eft". For a company the
        // company name is shown and not the person's name, though both are in the record. The
        // currency has a name but no icon, so the sign falls back to the lira.
        QJsonObject transfer = bank;
        transfer.insert("extraType", "havale");
        transfer.insert("cari", QJsonObject{{"isCompany", true},
                                            {"companyName", "Spor AŞ"},
                                            {"nameSurname", "Yetkili"}});
        transfer.insert("parabirimi", QJsonObject{{"currencyName", "Euro"}});
        QTest::newRow("transfer, company, currency without sign") << transfer << "eft"
                                                                  << "havale_eft"
                                                                  << "Ziraat POS"
                                                                  << "Spor AŞ"
                                                                  << "₺";
        // An unknown source gives empty code, key and detail instead of being taken for cash; the
        // register's name is still in the record but isn't shown.
        QTest::newRow("other source") << QJsonObject{{"source", "wallet"}} << ""
                                      << ""
                                      << ""
                                      << "Ayşe Yılmaz"
                                      << "₺";
    }
    void sourceAccountAndCurrency()
    {
        QFETCH(QJsonObject, fields);
        QFETCH(QString, code);
        QFETCH(QString, sourceKey);
        QFETCH(QString, detail);
        QFETCH(QString, account);
        QFETCH(QString, sign);
        const QJsonObject payment = cashPayment(fields);
        QCOMPARE(paydet::sourceCode(payment), code);
        const PaymentSummary view = paydet::summary(payment);
        QCOMPARE(view.sourceKey, sourceKey);
        QCOMPARE(view.sourceDetail, detail);
        QCOMPARE(view.accountName, account);
        QCOMPARE(view.currencySign, sign);
    }

    // Rows in any order come back latest date first; the payment's own order and instalment
    // are the direct links.
    void linksLatestFirstWithDirectMark()
    {
        // The direct instalment is t2, by the id inside "taksit"; the direct order is o1, by the
        // "orderId" that the cash payment already has. Both lists are given out of date order or
        // with the direct link last, so the sort and the mark are tested apart.
        QJsonObject payment =
            cashPayment({{"taksit", QJsonObject{{"objectId", "t2"}}},
                         {"taksitbaglantilari",
                          QJsonArray{QJsonObject{{"taksitId", "t1"},
                                                 {"vadeTarih", "2026-01-15T10:00:00.000Z"},
                                                 {"amount", 10}},
                                     QJsonObject{{"taksitId", "t3"},
                                                 {"vadeTarih", "2026-05-15T10:00:00.000Z"},
                                                 {"amount", 10}},
                                     QJsonObject{{"taksitId", "t2"},
                                                 {"vadeTarih", "2026-03-15T10:00:00.000Z"},
                                                 {"amount", 10}}}},
                         {"orderbaglantilari",
                          QJsonArray{QJsonObject{{"orderId", "o9"},
                                                 {"orderTarih", "2026-01-01T10:00:00.000Z"},
                                                 {"amount", 5}},
                                     QJsonObject{{"orderId", "o1"},
                                                 {"orderTarih", "2025-12-01T10:00:00.000Z"},
                                                 {"amount", 5}}}}});
        const QList<PaymentLink> instalments = paydet::instalmentLinks(payment);
        QStringList ids;
        QList<bool> direct;
        for (const PaymentLink &link : instalments) {
            ids.append(link.id);
            direct.append(link.direct);
        }
        // May, March and January, given as January, May and March. The mark stays with t2 after
        // the sort and does not bring it to the front.
        QCOMPARE(ids, (QStringList{"t3", "t2", "t1"}));
        QCOMPARE(direct, (QList<bool>{false, true, false}));
        const QList<PaymentLink> orders = paydet::orderLinks(payment);
        // o9 of January 2026 comes before o1 of December 2025, although o1 is the payment's own
        // order.
        QCOMPARE(orders.at(0).id, QStringLiteral("o9"));
        QVERIFY(!orders.at(0).direct);
        QVERIFY(orders.at(1).direct);
        // Dates are local time.
        const QDateTime due = QDateTime::fromString("2026-05-15T10:00:00.000Z", Qt::ISODateWithMs);
        // The expected text goes through the same conversion to local time, so the test holds in
        // whatever time zone it runs.
        QCOMPARE(instalments.first().dateText, due.toLocalTime().toString("dd-MM-yyyy"));
    }

    // ---- loading -------------------------------------------------------------------------

    // A failed load is an error with a retry, not an empty record offering "sil"; the retry
    // loads the record and its actions appear.
    void failedLoadShowsErrorAndRetry()
    {
        signIn(Staff::admin());
        RestResult failed = RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
        // Three loads in turn: a failure, a success without a payment, and the full record. The
        // page's first load takes the first entry and the two retries take the others.
        m_server.infoReplies = {failed, successWith(QJsonObject{{"logs", QJsonArray()}}),
                                successWith(detailReply(cashPayment()))};
        // The helper that waits for the content can't be used here, since the first load is meant
        // to leave the page without any.
        PaymentEditPage *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailRetry"), kLimit);
        for (const char *action : {"paymentDetailDelete", "paymentDetailEdit", "paymentDetailPrint",
                                   "paymentDetailContent"})
            QVERIFY2(!child(page, action), action);
        // The buttons are gone, and the notifier must refuse by itself as well, because its steps
        // can be called directly.
        QVERIFY(!page->notifier()->actionsAllowed());
        // Nothing to print or cancel either when a step is driven without its button.
        QCoro::waitFor(page->onPrint());
        QVERIFY(m_printed.isEmpty());
        QCOMPARE(QCoro::waitFor(page->notifier()->iptal()).done, false);
        QVERIFY(m_server.removeKeys.isEmpty());

        // A success without a payment record is no record either.
        press(child(page, "paymentDetailRetry"));
        // The retry button was on the page before the press, so its presence alone wouldn't show
        // that a second load took place. The call count is awaited first, and then the error
        // state.
        QTRY_COMPARE_WITH_TIMEOUT(m_server.infoCalls, 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailRetry"), kLimit);
        QVERIFY(!child(page, "paymentDetailDelete"));

        press(child(page, "paymentDetailRetry"));
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailDelete"), kLimit);
        QVERIFY(child(page, "paymentDetailEdit"));
        QVERIFY(child(page, "paymentDetailPrint"));
        QVERIFY(!child(page, "paymentDetailError"));
        // The amounts of the default payment as the page writes them: 1000 in total, 600 + 250 =
        // 850 linked and 150 open.
        QCOMPARE(text(page, "paymentDetailAmount"), QStringLiteral("1.000,00 ₺"));
        QCOMPARE(text(page, "paymentDetailLinked"), QStringLiteral("850,00 ₺"));
        QCOMPARE(text(page, "paymentDetailOpen"), QStringLiteral("150,00 ₺"));
        // One card for the order link and one for the instalment link.
        QCOMPARE(page->findChildren<QWidget *>("paymentDetailLinkCard").size(), 2);
    }

    // ---- actions -------------------------------------------------------------------------

    void actionsOfTheRecord_data()
    {
        QTest::addColumn<bool>("admin");
        QTest::addColumn<QJsonObject>("fields");
        // Names the widgets that must be present; those of the test's list that are not named here
        // must be absent.
        QTest::addColumn<QStringList>("shown");

        const QStringList all{"paymentDetailEdit", "paymentDetailDelete", "paymentDetailPrint"};
        QTest::newRow("editable record") << true << QJsonObject{} << all;
        QTest::newRow("system record: no edit")
            << true << QJsonObject{{"isSystemRecord", true}}
            << QStringList{"paymentDetailDelete", "paymentDetailPrint"};
        QTest::newRow("cancelled: nothing but the mark")
            << true << QJsonObject{{"cancel", true}} << QStringList{"paymentDetailCancelled"};
        QTest::newRow("without editPayment: print only")
            << false << QJsonObject{} << QStringList{"paymentDetailPrint"};
    }
    void actionsOfTheRecord()
    {
        QFETCH(bool, admin);
        QFETCH(QJsonObject, fields);
        QFETCH(QStringList, shown);
        // Staff without grants stands for a user who may view the payment but not edit it.
        signIn(admin ? Staff::admin() : Staff());
        PaymentEditPage *page = openLoaded(cashPayment(fields));
        // The update and cancel-edit buttons appear in no row, because the page opens in view
        // mode; being in this list, they are checked to be absent.
        const QStringList every{"paymentDetailEdit",   "paymentDetailDelete",
                                "paymentDetailPrint",  "paymentDetailCancelled",
                                "paymentDetailUpdate", "paymentDetailCancelEdit"};
        // Presence is compared with membership for every name, so an extra button fails the test
        // just as a missing one does.
        for (const QString &name : every)
            QCOMPARE(page->findChild<QWidget *>(name) != nullptr, shown.contains(name));
    }

    // ---- update --------------------------------------------------------------------------

    // Refused before anything is sent: the amount must read and be above 0 (a blank field is
    // not 0), and the source needs its register or its bank and account.
    void updateRefusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("source");
        QTest::addColumn<bool>("chooseAccount");
        // A text key, or empty when the input must be accepted.
        QTest::addColumn<QString>("refusal");

        QTest::newRow("blank amount") << ""
                                      << "nakit" << false << "tutar_bos";
        QTest::newRow("zero") << "0"
                              << "nakit" << false << "tutar_sifirdan_buyuk_olmali";
        QTest::newRow("negative") << "-5"
                                  << "nakit" << false << "tutar_sifirdan_buyuk_olmali";
        // With a dot and three digits the text could mean one thousand two hundred and thirty-four
        // or a decimal number, so it is refused instead of guessed.
        QTest::newRow("ambiguous") << "1.234"
                                   << "nakit" << false << "tutar_belirsiz";
        QTest::newRow("three decimals") << "12,345"
                                        << "nakit" << false << "tutar_fazla_ondalik";
        // The amount is fine here. The record was paid in cash, so after the change of source
        // there is no bank or account to send.
        QTest::newRow("transfer without account") << "100"
                                                  << "eft" << false << "banka_ve_hesap_secin";
        QTest::newRow("card with its account") << "100"
                                               << "kk" << true << "";
    }
    void updateRefusals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, source);
        QFETCH(bool, chooseAccount);
        QFETCH(QString, refusal);
        signIn(Staff::admin());
        PaymentEditPage *page = openLoaded(cashPayment());
        PaymentEditNotifier *state = page->notifier();
        // Edit mode comes first, then the inputs are changed. The bank is chosen after the source,
        // because a change of source drops the place chosen before.
        state->setEditModel(true);
        state->amountController->setText(amount);
        state->kaynakDegistir(source);
        // Choosing the bank also chooses its account when there is one that fits, so the row
        // passes without a separate choice of account.
        if (chooseAccount)
            state->bankaSec(state->posBankalar.first());
        const std::optional<QString> refused = state->updateRefusal();
        // An accepted input ends here; pressing the button would open the confirmation, which
        // another test covers.
        if (refusal.isEmpty()) {
            QVERIFY2(!refused, qPrintable(refused.value_or(QString())));
            return;
        }
        // Checked before the value is read, since reading an empty optional is undefined.
        QVERIFY(refused);
        // Text that can't be read as an amount is refused with the parser's own message, so the
        // expected text is taken from the parser for the same input. An amount of 0 or below can
        // be read, so that refusal, like the one for the account, comes from the language texts.
        const QString expected = refusal.startsWith(QStringLiteral("tutar_")) &&
                                         refusal != QStringLiteral("tutar_sifirdan_buyuk_olmali")
                                     ? core::Money::parse(amount).message()
                                     : core::Lang::txt(refusal);
        QCOMPARE(*refused, expected);
        // The button says so and sends nothing.
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailUpdate"), kLimit);
        press(child(page, "paymentDetailUpdate"));
        // The toast shows that the press was handled. Without waiting for it, the empty update
        // list below could just mean that nothing had happened yet.
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(expected), kLimit);
        QVERIFY(m_server.updates.isEmpty());
        QVERIFY(state->editMode);
    }

    // From cash to transfer: the body carries the transfer's account and not the register
    // chosen before; the typed amount goes exactly; one key until the update succeeds.
    void updateSendsTheSourcesOwnPlace()
    {
        signIn(Staff::admin());
        PaymentEditPage *page = openLoaded(cashPayment());
        PaymentEditNotifier *state = page->notifier();
        press(child(page, "paymentDetailEdit"));
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailEditForm"), kLimit);
        // Edit mode takes over the record's own values: cash as the source, its register k1, and
        // 1000 written with a thousands dot and two decimals, in the form the amount field reads
        // back.
        QCOMPARE(state->kaynak, QStringLiteral("nakit"));
        QCOMPARE(state->seciliKasa->objectId(), QStringLiteral("k1"));
        QCOMPARE(state->amountController->text(), QStringLiteral("1.000,00"));
        QCOMPARE(state->noteController->text(), QStringLiteral("Mart aidatı"));

        state->kaynakDegistir(QStringLiteral("eft"));
        // Transfer banks: of no branch or the payment's branch, "eft" absent or true.
        QStringList banks;
        for (const core::ServerRecord &bank : state->eftBankalar)
            banks.append(bank.objectId());
        QCOMPARE(banks, (QStringList{"bk1", "bk2"}));
        // bk1 belongs to no branch and is offered to every one; its accounts are filtered on their
        // own.
        state->bankaSec(state->eftBankalar.first());
        // Ziraat's transfer accounts of this branch: h2 (primary, chosen); h1 takes no
        // transfers, h3 is another branch's.
        QStringList accounts;
        for (const core::ServerRecord &account : state->bankaHesaplari)
            accounts.append(account.objectId());
        QCOMPARE(accounts, QStringList{"h2"});
        QCOMPARE(state->seciliHesap->objectId(), QStringLiteral("h2"));
        // The spaces around both texts are deliberate input: the body must carry the trimmed
        // values, while the field keeps what was typed.
        state->amountController->setText(QStringLiteral(" 1.234,56 "));
        state->evrakNoController->setText(QStringLiteral(" EV-8 "));

        // Refused by the server: edit mode and the input stay, the key stays for the retry.
        m_server.updateReply = RestResult::failure(QStringLiteral("Bağlı tutarın altına inilemez"));
        // Set before the press, because an accepted update loads the record again. The new note
        // marks that later load, so the test can tell it from the first one.
        m_server.infoReplies = {successWith(detailReply(cashPayment({{"note", "yeni"}})))};
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailUpdate"), kLimit);
        press(child(page, "paymentDetailUpdate"));
        widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        // The wait can end without a dialog, so the pointer is checked before its button is used.
        QVERIFY(confirm);
        press(confirm->confirmButton());
        QTRY_COMPARE_WITH_TIMEOUT(m_server.updates.size(), 1, kLimit);
        // The call is recorded before the reply is handled, so the test waits for the notifier to
        // finish before it checks what a refusal leaves behind.
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains("Bağlı tutarın altına inilemez"), kLimit);
        QVERIFY(state->editMode);
        QCOMPARE(state->amountController->text(), QStringLiteral(" 1.234,56 "));
        QVERIFY(!state->changed);
        // A copy and not a reference: the second update appends to the same list, which may move
        // its entries, and the key is needed after that.
        const auto [edit, key] = m_server.updates.first();
        QCOMPARE(edit.sourceType, QStringLiteral("eft"));
        QCOMPARE(edit.hesapId, QStringLiteral("h2"));
        QVERIFY2(edit.kasaId.isEmpty(), "a transfer carries no register");
        // "1.234,56" is 1234 lira and 56 kuruş, so 123456 kuruş, compared as a whole number
        // without rounding.
        QCOMPARE(edit.tutar, Money::fromKurus(123456));
        QCOMPARE(edit.evrakNo, QStringLiteral("EV-8"));
        // The note is sent in the title field; it wasn't edited, so it goes back as it was loaded.
        QCOMPARE(edit.title, QStringLiteral("Mart aidatı"));
        // The date is sent as local time without a zone. Parsed that way, it must be the same
        // moment as the stored UTC date, so an edit that doesn't touch the date doesn't shift it
        // by the zone's offset.
        const QDateTime sent =
            QDateTime::fromString(edit.tarih, QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
        QCOMPARE(
            sent,
            QDateTime::fromString("2026-03-01T09:30:00.000Z", Qt::ISODateWithMs).toLocalTime());
        QVERIFY(!key.isEmpty());

        // Accepted: one more try with the same key, then a reload in view mode; changed.
        m_server.updateReply = RestResult::ok();
        // The count goes on from the first load, so the reload is recognised by a rise of one.
        const int loadsBefore = m_server.infoCalls;
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailUpdate"), kLimit);
        press(child(page, "paymentDetailUpdate"));
        confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        press(confirm->confirmButton());
        QTRY_COMPARE_WITH_TIMEOUT(m_server.updates.size(), 2, kLimit);
        // The refused try didn't use up the key; both tries count as the same request.
        QCOMPARE(m_server.updates.at(1).second, key);
        QTRY_COMPARE_WITH_TIMEOUT(m_server.infoCalls, loadsBefore + 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), kLimit);
        QVERIFY(!state->editMode);
        QVERIFY(page->changed());
        // After a success the next edit gets a key of its own, so it can't be taken for a repeat
        // of this one.
        QVERIFY(state->editKey() != key);
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailEdit"), kLimit);
        // This note exists only in the later reply, so the view was filled from the reload and not
        // from the typed input.
        QCOMPARE(state->view().note, QStringLiteral("yeni"));
    }

    // A card payment opens with its bank (from all banks) and its own account among the bank's
    // card accounts of the branch; another bank chooses its only account.
    void cardPaymentEnteringEditMode()
    {
        signIn(Staff::admin());
        // The account names its bank through "bankId", which is how edit mode finds bk1 for a
        // payment that stores only the account.
        PaymentEditPage *page = openLoaded(cashPayment(
            {{"source", "bank"},
             {"extraType", "pos"},
             {"bankAccountId", "h1"},
             {"bankahesap", rec("BankaHesap", {{"objectId", "h1"}, {"bankId", "bk1"}})}}));
        PaymentEditNotifier *state = page->notifier();
        state->setEditModel(true);
        QCOMPARE(state->kaynak, QStringLiteral("kk"));
        QCOMPARE(state->seciliBanka->objectId(), QStringLiteral("bk1"));
        QStringList accounts;
        for (const core::ServerRecord &account : state->bankaHesaplari)
            accounts.append(account.objectId());
        // h2 is of the same bank but takes no cards, and h3 belongs to branch b2.
        QCOMPARE(accounts, QStringList{"h1"});
        QCOMPARE(state->seciliHesap->objectId(), QStringLiteral("h1"));
        // bk2 is built by hand since the reply marks it as taking no cards. Its account h4 has no
        // "pos" field, and an absent field doesn't rule the account out, so h4 is found and
        // chosen.
        state->bankaSec(core::ServerRecord::fromJson(
            rec("Banka", {{"objectId", "bk2"}, {"name", "Garanti"}, {"branchId", "b1"}})));
        QCOMPARE(state->seciliHesap->objectId(), QStringLiteral("h4"));
        // The body can be absent, so it is checked before its fields are read.
        const std::optional<PaymentEdit> edit = state->editToSend();
        QVERIFY(edit);
        QCOMPARE(edit->sourceType, QStringLiteral("kk"));
        QCOMPARE(edit->hesapId, QStringLiteral("h4"));
        QVERIFY(edit->kasaId.isEmpty());
        // Back to cash: the register is chosen again, the account is not sent.
        state->kaynakDegistir(QStringLiteral("nakit"));
        // Coming back to cash doesn't bring back a register, so the update is refused until one is
        // chosen.
        QVERIFY(state->updateRefusal());
        state->kasaSec(state->kasaList.at(1));
        QCOMPARE(state->editToSend()->kasaId, QStringLiteral("k2"));
        QVERIFY(state->editToSend()->hesapId.isEmpty());
    }

    // Without "tarihDuzenler" the date field is locked and the record's date goes back.
    void dateStaysWithoutDatePermission()
    {
        // This one permission is enough to open the edit form, which separates editing a payment
        // from changing its date.
        signIn(Staff().grant(QStringLiteral("finans-editPayment")));
        PaymentEditPage *page = openLoaded(cashPayment());
        PaymentEditNotifier *state = page->notifier();
        state->setEditModel(true);
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailDate"), kLimit);
        QVERIFY(!child(page, "paymentDetailDate")->isEnabled());
        // Sets the date past the locked field, so the body is tested on its own: a disabled widget
        // would not be enough if the notifier sent whatever date it held.
        state->selectedDate = QDateTime(QDate(2020, 1, 1), QTime(8, 0));
        const QDateTime stored =
            QDateTime::fromString("2026-03-01T09:30:00.000Z", Qt::ISODateWithMs).toLocalTime();
        // The stored date in local time and in the format of the body, not 1 January 2020.
        QCOMPARE(state->editToSend()->tarih,
                 stored.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));
    }

    // ---- cancellation --------------------------------------------------------------------

    void cancellationAfterConfirmation()
    {
        signIn(Staff::admin());
        PaymentEditPage *page = openLoaded(cashPayment());
        PaymentEditNotifier *state = page->notifier();
        // Declined: nothing sent.
        press(child(page, "paymentDetailDelete"));
        widget::ConfirmDialog *confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        press(confirm->cancelButton());
        // The declined dialog must be gone before the next press, or the next wait could find it
        // instead of the new one.
        QTRY_VERIFY_WITH_TIMEOUT(!confirm->isVisible(), kLimit);
        QVERIFY(m_server.removeKeys.isEmpty());

        // Refused by the server: its message, the record unchanged, the same key next time.
        m_server.removeReply = RestResult::failure(QStringLiteral("Kapanmış gün"));
        press(child(page, "paymentDetailDelete"));
        confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        press(confirm->confirmButton());
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains("Kapanmış gün"), kLimit);
        // The button is there after the refusal, so the user can try again.
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailDelete"), kLimit);
        QVERIFY(!state->changed);

        m_server.removeReply = RestResult::ok();
        // An accepted cancellation loads the record again, so the cancelled record is put in place
        // before the press; the mark on the page comes from that load.
        m_server.infoReplies = {successWith(detailReply(cashPayment({{"cancel", true}})))};
        press(child(page, "paymentDetailDelete"));
        confirm = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(confirm);
        press(confirm->confirmButton());
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailCancelled"), kLimit);
        // The refused and the accepted try make two; the declined dialog sent nothing. The equal
        // keys show that a retry repeats the same request.
        QCOMPARE(m_server.removeKeys.size(), 2);
        QCOMPARE(m_server.removeKeys.at(0), m_server.removeKeys.at(1));
        QVERIFY(page->changed());
        // The actions go with the cancellation, the print button included, so no receipt is
        // offered for a payment that no longer counts.
        QVERIFY(!child(page, "paymentDetailPrint"));
        QVERIFY(!child(page, "paymentDetailDelete"));
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("kayit_iptal_edildi"))), kLimit);
    }

    // ---- receipt -------------------------------------------------------------------------

    // The print button hands the loaded record to the receipt, which prints through the
    // printer seam into a PDF.
    void printThroughThePrinterSeam()
    {
        signIn(Staff::admin());
        QTemporaryDir dir;
        // Shared with the seam, so the test can still read the list of written files after the
        // page has printed. The folder is removed with dir at the end of the test.
        auto printer = std::make_shared<widget::PdfFileDocumentPrinter>(dir.filePath("prints"));
        widget::PrintSeams::setPrinter(printer);
        m_server.infoReplies = {successWith(detailReply(cashPayment()))};
        // Built here and not through open, which would put the recorder in place of printing. With
        // empty openers the page uses its own receipt, while the payment still comes from the fake
        // server.
        auto *page = new PaymentEditPage(QStringLiteral("pay1"), true, {}, fakeCalls(&m_server));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailPrint"), kLimit);
        press(child(page, "paymentDetailPrint"));
        QTRY_COMPARE_WITH_TIMEOUT(printer->files().size(), 1, kLimit);
        // A file that exists but is empty would mean that the printer ran without drawing
        // anything.
        QVERIFY(QFileInfo(printer->files().first()).size() > 0);
        QTRY_VERIFY_WITH_TIMEOUT(
            toasts().contains(core::Lang::txt(QStringLiteral("makbuz_yazdirildi"))), kLimit);
    }

    // ---- over the stand-in ---------------------------------------------------------------

    // The seeded cash collection: loaded, moved to a transfer (the register is not sent and the
    // server books the account), a blank amount refused without a request, then cancelled.
    void endToEndOverTheStandin()
    {
        m_window.reset();
        // Signs in directly, because the helper doesn't start the server. The page below gets no
        // fake calls either, so its requests take the normal way.
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        auto *page = new PaymentEditPage(QStringLiteral("hrkKdk01"), true);
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        PaymentEditNotifier *state = page->notifier();
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailContent"), kLimit);
        QVERIFY(!state->loadFailure());
        QVERIFY(!state->cancelled);
        QCOMPARE(state->view().sourceKey, QStringLiteral("nakit"));
        // Kept to compare after the update: the change of source must not alter the amount. It
        // also has to be above 0, or the update would be refused.
        const Money total = state->view().total;
        QVERIFY(total > Money());

        state->setEditModel(true);
        QCOMPARE(state->kaynak, QStringLiteral("nakit"));
        QVERIFY(state->seciliKasa);
        state->amountController->setText(QString());
        // The field is blank while the register is still chosen, so the amount is what causes the
        // refusal.
        QVERIFY(state->updateRefusal());
        // The same total is written back as text, so the update changes the source and the note
        // but not the sum.
        state->amountController->setText(Template::toMoney(total));
        state->noteController->setText(QStringLiteral("Havale olarak düzeltildi"));
        state->kaynakDegistir(QStringLiteral("eft"));
        QVERIFY(!state->eftBankalar.isEmpty());
        std::optional<core::ServerRecord> account;
        // Which seeded bank has an account for transfers isn't assumed: the loop takes the first
        // that offers one. Reading the list as const keeps the loop from detaching it.
        for (const core::ServerRecord &bank : std::as_const(state->eftBankalar)) {
            state->bankaSec(bank);
            if (state->bankaHesaplari.isEmpty())
                continue;
            // Choosing a bank may leave the account open, so the first one is chosen here when
            // nothing is selected.
            if (!state->seciliHesap)
                state->hesapSec(state->bankaHesaplari.first());
            account = state->seciliHesap;
            break;
        }
        // Fails here when no bank had an account, before the id is needed further down.
        QVERIFY(account);
        QVERIFY(!state->editToSend()->kasaId.size());
        // Called on the notifier, so no confirmation dialog is involved. waitFor runs an event
        // loop until the task ends, which lets the server's reply come in.
        const PaymentEditNotifier::ActionOutcome updated = QCoro::waitFor(state->guncelle());
        QVERIFY2(updated.done, qPrintable(updated.message));
        QTRY_VERIFY_WITH_TIMEOUT(!state->isLoading(), kLimit);
        QVERIFY(!state->loadFailure());
        QCOMPARE(state->view().sourceKey, QStringLiteral("havale_eft"));
        // Read from the record loaded after the update, so it shows what the server stored and not
        // what the form had chosen.
        QCOMPARE(state->payment->value(QStringLiteral("bankAccountId")).toString(),
                 account->objectId());
        QCOMPARE(state->view().total, total);
        QVERIFY(page->changed());

        const PaymentEditNotifier::ActionOutcome removed = QCoro::waitFor(state->iptal());
        QVERIFY2(removed.done, qPrintable(removed.message));
        // The page catches up with the notifier a little later, so the mark is awaited before the
        // missing print button is checked.
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailCancelled"), kLimit);
        QVERIFY(state->cancelled);
        QVERIFY(!child(page, "paymentDetailPrint"));
        // A cancelled payment is not changed again.
        QCOMPARE(QCoro::waitFor(state->iptal()).done, false);
    }

    // ---- layout --------------------------------------------------------------------------

    void layout_data()
    {
        // View mode is tested in both languages at both sizes. Edit mode takes one row of each:
        // the wide window in Turkish and the narrow one in Arabic.
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("edit");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr") << false;
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr") << false;
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar") << false;
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar") << false;
        QTest::newRow("1366x768 tr edit") << QSize(1366, 768) << QStringLiteral("tr") << true;
        QTest::newRow("700x900 ar edit") << QSize(700, 900) << QStringLiteral("ar") << true;
    }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, edit);
        signIn(Staff::admin());
        // A named object, so it lives until the test ends; the page is built and drawn inside it.
        const testsupport::LanguageScope scope(language);
        m_server.infoReplies = {successWith(detailReply(cashPayment()))};
        // With the app bar, unlike the other tests, so its buttons and height are part of the
        // layout that is checked.
        PaymentEditPage *page = open(size, false);
        QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailContent"), kLimit);
        if (edit) {
            page->notifier()->setEditModel(true);
            QTRY_VERIFY_WITH_TIMEOUT(child(page, "paymentDetailEditForm"), kLimit);
        }
        auto *scroll = child<QScrollArea>(page, "paymentDetailScroll");
        QVERIFY(scroll);
        QVERIFY(laidOut(page));
        // A visible bar would mean that the content is wider than the window; scrolling down is
        // expected.
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Every action stays inside the window.
        for (QWidget *button : page->findChildren<widget::SButton *>()) {
            // The button's corner is converted to window coordinates, since its own position is
            // relative to its parent. Just the left and right edges are compared, because a button
            // lower on the page may be scrolled out of view. At 700 wide, a button at 600 that is
            // 90 wide ends inside.
            const QRect box(button->mapTo(m_window.get(), QPoint()), button->size());
            QVERIFY2(box.left() >= 0 && box.right() <= m_window->width(),
                     qPrintable(button->objectName()));
        }
        // Empty when no folder was given; the checks above have run by then, so an ordinary run
        // writes no files.
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // The Arabic edit row, for example, gives "700x900-ar-edit.png", so no row overwrites the
        // picture of another.
        const QString suffix = QStringLiteral("%1x%2-%3%4.png")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(language, edit ? QStringLiteral("-edit") : QString());
        // The first picture is the window as the user sees it; the second is the whole content of
        // the scroll area, with the parts that lie outside the window.
        m_window->grab().save(renders + QStringLiteral("/payment-detail-") + suffix);
        scroll->widget()->grab().save(renders + QStringLiteral("/payment-detail-full-") + suffix);
    }
};

// Supplies the main function with the application object that widgets need. The moc file is
// included below because the class with Q_OBJECT is declared in this source file and not in a
// header.
QTEST_MAIN(TestFinansPaymentDetail)
#include "tst_finans_payment_detail.moc"
