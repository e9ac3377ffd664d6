// The wallet pages over a fake server (`Calls` seams): the credit load's request (one payment
// with "kasaId" when a cash load is collected, none when it is not, the currency with a rate
// that keeps its digits, the note), the checks that stop it ("1.500", "12,50", a cash load
// without a register), a refusal that keeps the form and its idempotency key, two branch loads
// answered out of order, a failed preparation with its retry and the rows per opening; the
// transfer to a register (the button only for a valid amount, "12,5" read as twelve and a half,
// the gift notice, a branch change that clears the register and drops the old branch's late
// reply, the parsed amount sent with the form's key and the dialog closed with true); and the
// operations page (opening on "kredi_yukle", a declined confirmation that sends nothing, a
// refused deduction that keeps the form, "-50" refused before asking, the amount shared by
// gift and deduction, a fresh load form after coming back, a gift that closes its dialog with
// true). With STRAVON_RENDER_DIR set the layout case writes the three views as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/wallet_rules.h"
#include "module/finans/notifier/page/kredi_ekle_page_notifier.h"
#include "module/finans/notifier/page/sanal_cuzdan_islem_notifier.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_islemleri.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_kasaya_aktar.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"
#include "page/framed_dialog.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <stdexcept>

using namespace std::chrono_literals;

using namespace finans;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::AnswerHold;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::waitVisible;

namespace {

// Upper bound in milliseconds for the waits below. The QTRY macros poll and go on as soon as their
// condition holds, so a large value costs time only in a case that is failing anyway.
constexpr int kLimit = 10000;

// The reply is taken by value so that it lives in the coroutine's own frame. A reference parameter
// could outlive the temporary that FakeWallet::next returns.
QCoro::Task<RestResult> answerWith(RestResult reply)
{
    co_return reply;
}

// Turns a task without a value into one that gives true, so that the optional from awaitWithin can
// tell "finished" from "ran out of time".
QCoro::Task<bool> doneFlag(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Waits for a task that has no result; false means it did not end in time. The cases drop this
// value, so a start that hangs shows up in the checks that follow it, on the form, the registers
// or the recorded requests.
bool finish(QCoro::Task<> task)
{
    return testsupport::awaitWithin(doneFlag(std::move(task))).value_or(false);
}

// The id given here is the one that comes back in the recorded requests ("b1 m1") and in
// selectedBranch(), so cases with two branches must give them different ids.
ServerRecord branchRecord(const QString &id, const QString &name)
{
    return ServerRecord(QStringLiteral("Sube"),
                        QJsonObject{{"objectId", id}, {"branchName", name}});
}

// The one wallet owner of the fake cases. Its id "m1" is the user part of each recorded
// preparation and the userId expected in the transfers and credits.
ServerRecord member()
{
    return ServerRecord(QStringLiteral("_User"),
                        QJsonObject{{"objectId", "m1"},
                                    {"nameSurname", "Zeynep Kaya"},
                                    {"createdAt", "2024-01-10T09:00:00.000Z"}});
}

// `buying` goes into "exchangeRate" and `selling` into "satisExchangeRate". The cases swap between
// the two with the rate side, "alis" or "satis", so the two numbers must differ for a currency
// whose side is tested.
QJsonObject currency(const QString &id, const QString &name, const QString &icon, bool main,
                     double buying, double selling)
{
    return QJsonObject{{"__className", "ParaBirimi"}, {"objectId", id},
                       {"currencyName", name},        {"currencyIcon", icon},
                       {"mainCurrency", main},        {"exchangeRate", buying},
                       {"satisExchangeRate", selling}};
}

// A successful preparation with one register, one bank and one account. Without the dollar a
// single currency is left, which hides the currency row. `registerName` lets a case with two
// replies see which of them filled the form, since the register's id is "k1" in both.
RestResult loadPreparation(bool withDollar = true, const QString &registerName = "Ana Kasa")
{
    QJsonArray currencies{currency("try", "Türk Lirası", "₺", true, 1, 1)};
    // The dollar comes second, after the main currency; the cases reach it with currencies.at(1)
    // and go back with currencies.at(0).
    if (withDollar)
        currencies.append(currency("usd", "Dolar", "$", false, 32.4567, 33.1));
    RestResult result = RestResult::ok();
    result.result = QJsonObject{
        {"currencyItems", currencies},
        {"kasalar", QJsonArray{QJsonObject{
                        {"__className", "Kasa"}, {"objectId", "k1"}, {"name", registerName}}}},
        {"bankalar", QJsonArray{QJsonObject{{"__className", "Banka"},
                                            {"objectId", "b1"},
                                            {"name", "Ziraat"},
                                            {"pos", true},
                                            {"eft", true}}}},
        {"hesaplar", QJsonArray{QJsonObject{{"__className", "BankaHesap"},
                                            {"objectId", "h1"},
                                            {"bankId", "b1"},
                                            {"accountName", "Vadesiz"}}}}};
    return result;
}

// The amounts are JSON values, so that a case can send a number or a text such as "120.00".
// Nothing here works out `transferable` from the other totals: a case may give 500 beside the
// default cash load of 150. `kasaId` names the only register, which is how a case recognises the
// reply it got.
RestResult transferPreparation(const QString &kasaId, const QJsonValue &transferable,
                               const QJsonValue &gift = 0, const QJsonValue &cash = 150,
                               const QJsonValue &spent = 30)
{
    RestResult result = RestResult::ok();
    result.result = QJsonObject{
        {"toplamHediyeYukleme", gift},
        {"toplamNakitYukleme", cash},
        {"toplamHarcama", spent},
        {"aktarilabilecek", transferable},
        {"kasalar", QJsonArray{QJsonObject{{"__className", "Kasa"},
                                           {"objectId", kasaId},
                                           {"name", QString(QStringLiteral("Kasa ") + kasaId)}}}}};
    return result;
}

// Stands in for the wallet endpoints: answers in order, records what was asked, can hold an
// answer back.
struct FakeWallet
{
    // One recorded transfer request. transferCalls fills it by position, and four of its members
    // are texts, so a changed order here would still compile and put, say, the register's id in
    // the branch's place.
    struct Transfer
    {
        QString userId;
        Money amount;
        QString branchId;
        QString kasaId;
        QString key;
    };
    // One recorded gift or deduction. Both kinds go into the same list, with `gift` telling them
    // apart, so an empty list proves that neither was sent. creditCalls fills it by position too.
    struct Credit
    {
        bool gift = true;
        QString userId;
        Money amount;
        QString message;
        QString key;
    };

    // The reply lists are queues: a case fills them before it acts, and each call takes the first
    // one left. The other lists only grow, so a case that sends several requests reads the latest
    // with last() or by index.
    QList<RestResult> loadPrepareReplies;
    QStringList loadPrepared; //!< "branch user"
    QList<RestResult> loadReplies;
    QList<QPair<WalletLoad, QString>> loads;
    QList<RestResult> transferPrepareReplies;
    QStringList transferPrepared; //!< "branch user"
    QList<RestResult> transferReplies;
    QList<Transfer> transfers;
    QList<RestResult> creditReplies;
    QList<Credit> credits;
    // Shared by the two preparation calls, for the load and for the transfer. The saving calls do
    // not pass through it and are answered at once.
    AnswerHold hold;

    // An empty queue answers with a plain success that carries no data. That is why a case needs
    // to queue a reply only when its content or its failure matters; creditLoadRequests, for one,
    // queues no save replies.
    static RestResult next(QList<RestResult> &replies)
    {
        return replies.isEmpty() ? RestResult::ok() : replies.takeFirst();
    }
};

// The lambdas hold the fake by shared pointer because a hosted page lives until cleanup(), after
// the case's own `fake` variable is gone.
KrediEklePageNotifier::Calls loadCalls(const std::shared_ptr<FakeWallet> &fake)
{
    KrediEklePageNotifier::Calls calls;
    // The request is recorded and its reply taken from the queue at the time of the call, before
    // the hold. A held answer therefore keeps the reply that was first in the queue when it was
    // asked, and a later request gets the next one, whichever is delivered first.
    calls.prepare = [fake](QString branch, QString user) {
        fake->loadPrepared.append(branch + u' ' + user);
        return fake->hold.pass(answerWith(FakeWallet::next(fake->loadPrepareReplies)));
    };
    // The key is kept beside the load rather than in it, as the call receives it, so that a case
    // can compare the keys of two attempts.
    calls.load = [fake](WalletLoad load, QString key) {
        fake->loads.append({load, key});
        return answerWith(FakeWallet::next(fake->loadReplies));
    };
    return calls;
}

// The transfer screen's counterpart of loadCalls: the preparation can be held back, the transfer
// itself is answered at once.
SanalCuzdanKasayaAktar::Calls transferCalls(const std::shared_ptr<FakeWallet> &fake)
{
    SanalCuzdanKasayaAktar::Calls calls;
    calls.prepare = [fake](QString branch, QString user) {
        fake->transferPrepared.append(branch + u' ' + user);
        return fake->hold.pass(answerWith(FakeWallet::next(fake->transferPrepareReplies)));
    };
    calls.transfer = [fake](QString user, Money amount, QString branch, QString kasa, QString key) {
        fake->transfers.append({user, amount, branch, kasa, key});
        return answerWith(FakeWallet::next(fake->transferReplies));
    };
    return calls;
}

// Gift and deduction draw from one reply queue, so a case that sends both must queue the replies
// in the order it sends them.
SanalCuzdanIslemNotifier::Calls creditCalls(const std::shared_ptr<FakeWallet> &fake)
{
    SanalCuzdanIslemNotifier::Calls calls;
    calls.gift = [fake](QString user, Money amount, QString message, QString key) {
        fake->credits.append({true, user, amount, message, key});
        return answerWith(FakeWallet::next(fake->creditReplies));
    };
    calls.deduct = [fake](QString user, Money amount, QString message, QString key) {
        fake->credits.append({false, user, amount, message, key});
        return answerWith(FakeWallet::next(fake->creditReplies));
    };
    return calls;
}

// The checks read the JSON made by wallet_wire::loadBody rather than the members of WalletLoad, so
// a renamed field or a number turned into text is caught as well.
QJsonObject bodyOf(const WalletLoad &load)
{
    return wallet_wire::loadBody(load).toObject();
}

// Reads the layer of the message context only, and gives an empty list when there is no such
// context. The cases poll it with QTRY, because a toast may come after the call that caused it has
// returned.
QStringList toasts()
{
    QStringList texts;
    QWidget *context = core::MessageDialog::toastContext();
    if (!context)
        return texts;
    for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

} // namespace

// Qt Test runs init() before and cleanup() after each case, and for a case with data around each
// row, so a row starts with a fresh sign-in and no window. What one case types or queues cannot
// reach the next: the fakes are made inside the cases.
class TestFinansWalletPages : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the window and, through Qt's parent and child rule, the page laid out in it. The raw
    // page pointers in the cases are valid only while this window stands.
    std::unique_ptr<QWidget> m_window;

    // A window of `size` holding `page`, shown, and the toasts' context.
    void host(QWidget *page, QSize size = QSize(1366, 768))
    {
        // Assigning a new window destroys the one before it together with its page. creditLoadRows
        // calls this three times, so a page pointer from an earlier call must not be used after
        // the next one.
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
    }

    // A load notifier over the fake, loaded with `reply` in its only branch b1.
    static std::unique_ptr<KrediEklePageNotifier> loaded(const std::shared_ptr<FakeWallet> &fake,
                                                         const RestResult &reply)
    {
        // The calls must be set before init(), which already asks for the preparation: with a
        // single branch it is loaded without being chosen, though no current branch is given. The
        // reply is appended to the queue, so several notifiers can be made one after another over
        // the same fake.
        auto notifier = std::make_unique<KrediEklePageNotifier>();
        notifier->setCalls(loadCalls(fake));
        fake->loadPrepareReplies.append(reply);
        finish(notifier->init(member(), false, {branchRecord("b1", "Merkez")}, std::nullopt));
        return notifier;
    }

    // `current` decides how the screen starts. With a branch, start() asks for that branch's
    // preparation, so the reply must be queued before this call; with std::nullopt nothing is
    // asked until the case calls subeSec().
    SanalCuzdanKasayaAktar *openTransfer(const std::shared_ptr<FakeWallet> &fake,
                                         std::optional<ServerRecord> current,
                                         QSize size = QSize(1366, 768))
    {
        auto *screen = new SanalCuzdanKasayaAktar(member());
        screen->setCalls(transferCalls(fake));
        host(screen, size);
        finish(screen->start({branchRecord("b1", "Merkez"), branchRecord("b2", "Kadıköy")},
                             std::move(current)));
        return screen;
    }

    // The calls and the seams go in before start(), which opens the credit load and so asks for a
    // preparation through loadCalls. The load is not awaited here; a case that needs its rows
    // waits for them. One that queued no preparation gets the plain success of FakeWallet::next.
    SanalCuzdanIslemleri *openOperations(const std::shared_ptr<FakeWallet> &fake,
                                         QSize size = QSize(1366, 768))
    {
        auto *page = new SanalCuzdanIslemleri(member());
        page->notifier().setCalls(creditCalls(fake));
        page->setSeams({.loadCalls = loadCalls(fake),
                        .transferCalls = transferCalls(fake),
                        .branches = QList<ServerRecord>{branchRecord("b1", "Merkez")},
                        .currentBranch = branchRecord("b1", "Merkez")});
        host(page, size);
        page->start();
        return page;
    }

    // Presses the gift or deduction button and answers its confirmation.
    static void submitAndAnswer(SanalCuzdanIslemleri *page, bool confirm)
    {
        // A QVERIFY that fails in this helper returns from the helper only. The test is marked as
        // failed, but the calling case runs on to its own next check.
        QVERIFY(page->submitButton());
        QTest::mouseClick(page->submitButton(), Qt::LeftButton);
        widget::ConfirmDialog *dialog = waitVisible<widget::ConfirmDialog>({}, kLimit);
        QVERIFY(dialog);
        QTest::mouseClick(confirm ? dialog->confirmButton() : dialog->cancelButton(),
                          Qt::LeftButton);
        // The caller goes on only when the question is gone, so that a later search for a visible
        // confirmation cannot find this one.
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), kLimit);
    }

private slots:
    void init() { m_app.signIn(Staff::admin()); }
    // The order matters: the context pointer is cleared before the window it points to is
    // destroyed, and the window goes before the app is reset, so that the page is taken down while
    // the signed-in app still stands.
    void cleanup()
    {
        core::AppContext::instance().mainContext = nullptr;
        m_window.reset();
        m_app.reset();
    }

    // ---- credit load ---------------------------------------------------------------------

    // A collected cash load sends one payment with "kasaId" and the form's key; an uncollected
    // one an empty list; a dollar load the rate with all its digits and the side chosen.
    void creditLoadRequests()
    {
        // All three loads in this case go through this one fake, so `loads` grows from one part to
        // the next; the later parts read last() instead of first().
        auto fake = std::make_shared<FakeWallet>();
        auto paid = loaded(fake, loadPreparation());
        QCOMPARE(fake->loadPrepared, QStringList{"b1 m1"});
        QVERIFY(paid->formReady());
        // The main currency is chosen without any action. Its rate is 1, so neither the rate nor
        // the equivalent would tell the user anything, and both stay hidden.
        QCOMPARE(paid->selectedCurrency->objectId(), QStringLiteral("try"));
        QVERIFY(!paid->showsRateRow());
        QVERIFY(!paid->showsEquivalent());
        paid->amountText->setText("150");
        paid->noteText->setText("  nakit ödendi ");
        // Read before the save, because a successful save replaces the key. Read afterwards, it
        // would no longer be the one that was sent.
        const QString key = paid->idempotencyKey();
        auto saved = testsupport::awaitWithin(paid->kaydet());
        QVERIFY(saved && saved->saved);
        QCOMPARE(saved->message, Lang::txt("yukleme_tamamlandi"));
        QCOMPARE(fake->loads.size(), 1);
        QCOMPARE(fake->loads.first().second, key);
        // The next load needs a key of its own. Sent under the old one it would count as a repeat
        // of the load already booked; standinLoadAndTransfer shows that such a repeat adds
        // nothing.
        QVERIFY(paid->idempotencyKey() != key);
        QJsonObject body = bodyOf(fake->loads.first().first);
        QCOMPARE(body.value("kredi").toDouble(), 150.0);
        QCOMPARE(body.value("price").toDouble(), 150.0);
        const QJsonArray payments = body.value("payments").toArray();
        QCOMPARE(payments.size(), 1);
        QCOMPARE(payments.first().toObject().value("source").toString(), QStringLiteral("nakit"));
        // No register was chosen in this case: the form took "k1", the only one offered, by
        // itself. The transfer screen does not do this, see transferOffer.
        QCOMPARE(payments.first().toObject().value("kasaId").toString(), QStringLiteral("k1"));
        QCOMPARE(payments.first().toObject().value("price").toDouble(), 150.0);
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("try"));
        // The rate travels as text and keeps at least one decimal: 1 becomes "1.0", and the 33.1
        // further down stays "33.1".
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("1.0"));
        // The blanks typed around the note are cut off before it is sent.
        QCOMPARE(body.value("aciklama").toString(), QStringLiteral("nakit ödendi"));

        // Not collected: no source is needed and no payment goes.
        auto unpaid = loaded(fake, loadPreparation());
        unpaid->setCollected(false);
        // Taking the register away shows that an uncollected load does not look for a source. The
        // same step on a collected load is the "cash without register" row of creditLoadRefusals,
        // where it stops the save.
        unpaid->kasaBankaModel.kasaSec(std::nullopt);
        unpaid->amountText->setText("75");
        QVERIFY(testsupport::awaitWithin(unpaid->kaydet())->saved);
        body = bodyOf(fake->loads.last().first);
        QCOMPARE(body.value("payments").toArray(), QJsonArray());
        QCOMPARE(body.value("kredi").toDouble(), 75.0);

        // In dollars: the buying rate with its four decimals, then the selling one.
        auto abroad = loaded(fake, loadPreparation());
        abroad->selectCurrency(abroad->currencies.at(1));
        // The field shows the buying rate with a comma and all four decimals. A rate cut to two
        // decimals here would change the equivalent checked below.
        QCOMPARE(abroad->rateText->text(), QStringLiteral("32,4567"));
        QVERIFY(abroad->showsRateRow());
        QVERIFY(abroad->showsEquivalent());
        abroad->amountText->setText("150");
        // 150 × 32.4567 = 4868.505, which is rounded up to 4868.51 and shown with a dot for the
        // thousands and a comma for the decimals.
        QVERIFY2(abroad->equivalentText().contains(QStringLiteral("4.868,51 ₺")),
                 qPrintable(abroad->equivalentText()));
        // Changing the side replaces the text of the rate field with the currency's other rate,
        // and the save then sends what the field holds, together with the side.
        abroad->setRateSide("satis");
        QCOMPARE(abroad->rateText->text(), QStringLiteral("33,1"));
        QVERIFY(testsupport::awaitWithin(abroad->kaydet())->saved);
        body = bodyOf(fake->loads.last().first);
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("usd"));
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("33.1"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        // Back to the main currency: rate 1 on the buying side, and both rows hidden.
        abroad->selectCurrency(abroad->currencies.at(0));
        QCOMPARE(abroad->rateText->text(), QStringLiteral("1"));
        // The side has to go back with the currency. A "satis" left over from the dollar would
        // otherwise stay on a form whose rate row is hidden, where the user could not see or
        // change it.
        QCOMPARE(abroad->rateSide, QStringLiteral("alis"));
        QVERIFY(!abroad->showsRateRow());
        QVERIFY(!abroad->showsEquivalent());
    }

    // What stops a load before anything is sent; the credit is never sent as 0.
    void creditLoadRefusals_data()
    {
        // Qt Test calls this function before init(), so the expected messages are looked up before
        // the row's sign-in. They match only while the language is the same at both moments.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("noRegister");
        QTest::addColumn<QString>("message");
        // The text could mean one and a half or fifteen hundred. The form refuses it instead of
        // choosing, since a wrong guess would load a thousand times too much or too little.
        QTest::newRow("1.500 is ambiguous")
            << "1.500" << false << core::amountErrorMessage(core::AmountError::Ambiguous);
        // This one can be read, as twelve and a half, but a credit must be a whole number, so it
        // has a message of its own. The transfer screen does accept such an amount.
        QTest::newRow("12,50 is not whole")
            << "12,50" << false << Lang::txt("kredi_tam_sayi_olmali");
        QTest::newRow("blank") << "" << false << Lang::txt("meblag_tanimlayin");
        QTest::newRow("zero") << "0" << false << Lang::txt("meblag_tanimlayin");
        // The amount is valid here, so that only the missing register can be what stops the load.
        QTest::newRow("cash without register") << "150" << true << Lang::txt("kasa_secin");
    }
    void creditLoadRefusals()
    {
        QFETCH(QString, amount);
        QFETCH(bool, noRegister);
        QFETCH(QString, message);
        auto fake = std::make_shared<FakeWallet>();
        // The form is complete apart from what the row changes: the register is already chosen, so
        // each row fails for its own reason and not for a missing source.
        auto notifier = loaded(fake, loadPreparation());
        notifier->amountText->setText(amount);
        if (noRegister)
            notifier->kasaBankaModel.kasaSec(std::nullopt);
        const auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome && !outcome->saved);
        QCOMPARE(outcome->message, message);
        QVERIFY(fake->loads.isEmpty());
        // The loading state must be off after a refusal as well, or the user could not correct the
        // amount and try again.
        QVERIFY(!notifier->isLoading());
    }

    // A refusal keeps the form and its key; the retry sends the same key.
    void creditLoadRefusalKeepsKey()
    {
        auto fake = std::make_shared<FakeWallet>();
        auto notifier = loaded(fake, loadPreparation());
        notifier->amountText->setText("150");
        // The first save takes the refusal and the second the success, so the order in this list
        // is the course of the case.
        fake->loadReplies = {RestResult::failure("Kasa kapalı."), RestResult::ok()};
        const QString key = notifier->idempotencyKey();
        auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome && !outcome->saved);
        QCOMPARE(outcome->message, QStringLiteral("Kasa kapalı."));
        QVERIFY(!notifier->isLoading());
        QCOMPARE(notifier->amountText->text(), QStringLiteral("150"));
        // The form cannot know whether a failed request was booked, so the retry has to carry the
        // same key for the server to recognise it. A new key is due only after a success, as
        // creditLoadRequests checks.
        QCOMPARE(notifier->idempotencyKey(), key);
        QVERIFY(testsupport::awaitWithin(notifier->kaydet())->saved);
        QCOMPARE(fake->loads.size(), 2);
        QCOMPARE(fake->loads.at(1).second, key);
    }

    // A failed save is told once on the page: the server's refusal in one toast, a call that
    // threw in one system-error toast; nothing else is shown for it.
    void creditLoadFailureShownOnce_data()
    {
        QTest::addColumn<bool>("throws");
        QTest::newRow("refused") << false;
        QTest::newRow("threw") << true;
    }
    void creditLoadFailureShownOnce()
    {
        QFETCH(bool, throws);
        const QString text =
            throws ? QStringLiteral("Bağlantı koptu.") : QStringLiteral("Kasa kapalı.");
        auto fake = std::make_shared<FakeWallet>();
        // The queue is filled before the page starts, since start() asks for the preparation at
        // once. In the "threw" row the refusal queued for the save stays unused, because the load
        // call is replaced below.
        fake->loadPrepareReplies = {loadPreparation(false)};
        fake->loadReplies = {RestResult::failure(text)};
        KrediEklePageNotifier::Calls calls = loadCalls(fake);
        if (throws) {
            calls.load = [text](WalletLoad, QString) -> QCoro::Task<RestResult> {
                throw std::runtime_error(text.toStdString());
                // Never reached, but its co_return makes the lambda a coroutine. The exception is
                // then stored in the task and comes out where the notifier awaits it, as a failing
                // call would do it; without this line it would leave the call itself.
                co_return RestResult::ok();
            };
        }
        auto *page = new SanalKrediYuklePage(member());
        page->notifier().setCalls(calls);
        host(page);
        finish(page->start({branchRecord("b1", "Merkez")}, std::nullopt));
        // With the load marked as not collected no payment source is needed, so the click gets as
        // far as the load call and the toast can only be about that.
        page->notifier().setCollected(false);
        page->notifier().amountText->setText("150");
        QVERIFY(page->content()->saveButton());
        QTest::mouseClick(page->content()->saveButton(), Qt::LeftButton);
        // Every layer a toast of the page may stand on: the message context's, the page's.
        const auto shown = [page] {
            // A set, because the page, its window and the message context may share one layer.
            // Counted more than once, a single toast would look like the doubled one this case is
            // meant to catch.
            QSet<widget::ToastLayer *> layers{widget::ToastLayer::of(page),
                                              widget::ToastLayer::of(page->window())};
            if (QWidget *context = core::MessageDialog::toastContext())
                layers.insert(widget::ToastLayer::of(context));
            QStringList all;
            for (widget::ToastLayer *layer : std::as_const(layers)) {
                for (widget::Toast *toast : layer->toasts())
                    all.append(toast->text());
            }
            return all;
        };
        QTRY_VERIFY_WITH_TIMEOUT(!shown().isEmpty(), kLimit);
        // No second toast follows the first.
        QVERIFY(testsupport::expectNothingFor(100ms, [&] { return shown() != QStringList{text}; }));
        QCOMPARE(shown(), QStringList{text});
        QVERIFY(!page->notifier().isLoading());
    }

    // Two branch loads on their way: the one started last decides, whichever answers last.
    void creditLoadLatestWins()
    {
        auto fake = std::make_shared<FakeWallet>();
        KrediEklePageNotifier notifier;
        notifier.setCalls(loadCalls(fake));
        // Each reply is tied to its request by the order of asking: b1 gets the first, with two
        // currencies and "Eski Kasa", b2 the second, with one currency and "Yeni Kasa". The
        // currency count and the register's name below therefore show whose reply the form holds.
        fake->loadPrepareReplies = {loadPreparation(true, "Eski Kasa"),
                                    loadPreparation(false, "Yeni Kasa")};
        // Armed before the first request, and good for one answer only: b1's reply is kept back
        // while b2's passes through.
        fake->hold.holdNext();
        // Empty until the first load ends, then its result. The coroutine shares ownership, so it
        // can still write here if the case has already left after a failed check.
        auto first = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and gets all it needs as parameters, because a coroutine
        // copies its parameters into its frame, while captures would stay in the lambda object and
        // be lost with it.
        auto runFirst = [](KrediEklePageNotifier *n,
                           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto loading = n->subeSec(branchRecord("b1", "Merkez"));
            *out = co_await std::move(loading);
        };
        auto pendingFirst = runFirst(&notifier, first);
        // The second load may start only when the first one is really waiting for its answer;
        // otherwise the two would not overlap and the case would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(fake->hold.isHolding(), kLimit);
        QCOMPARE(testsupport::awaitWithin(notifier.subeSec(branchRecord("b2", "Kadıköy"))),
                 std::optional<bool>(true));
        fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(first->has_value(), kLimit);
        // The overtaken load reports false and leaves the form alone. Its late end must not
        // disturb the loading state either, which is checked last.
        QCOMPARE(**first, false);
        QCOMPARE(notifier.selectedBranch->objectId(), QStringLiteral("b2"));
        QCOMPARE(notifier.currencies.size(), 1);
        QCOMPARE(notifier.kasaBankaModel.selectedKasa()->get("name").toString(),
                 QStringLiteral("Yeni Kasa"));
        QVERIFY(!notifier.isLoading());
    }

    // A failed preparation is an error with a retry and no save; the retry loads the form.
    void creditLoadFailedPreparation()
    {
        auto fake = std::make_shared<FakeWallet>();
        // The failure answers start() and the complete preparation answers the retry.
        fake->loadPrepareReplies = {RestResult::failure("Şube bulunamadı."), loadPreparation()};
        auto *page = new SanalKrediYuklePage(member());
        page->notifier().setCalls(loadCalls(fake));
        host(page);
        finish(page->start({branchRecord("b1", "Merkez")}, std::nullopt));
        QVERIFY(page->content()->errorView());
        QVERIFY(!page->content()->saveButton());
        QVERIFY(!page->content()->row("kredi"));
        // Hiding the button is not the only guard: kaydet() called directly on a form that was
        // never prepared is refused too, and the last check of the case shows that nothing was
        // sent.
        QVERIFY(!testsupport::awaitWithin(page->notifier().kaydet())->saved);
        QTest::mouseClick(page->content()->retryButton(), Qt::LeftButton);
        // The retry runs after the click has returned, so the save button is waited for; once it
        // is there, the checks after it can be made at once.
        QTRY_VERIFY_WITH_TIMEOUT(page->content()->saveButton() != nullptr, kLimit);
        QCOMPARE(fake->loadPrepared.size(), 2);
        QVERIFY(!page->content()->errorView());
        QVERIFY(page->content()->row("kredi"));
        QVERIFY(fake->loads.isEmpty());
    }

    // The rows per opening: one currency shows no currency, rate or equivalent; several
    // branches and none chosen show only the branch row and load nothing; in dialog mode the
    // footer's button is there before a branch and stops at the payment source.
    void creditLoadRows()
    {
        auto fake = std::make_shared<FakeWallet>();
        fake->loadPrepareReplies = {loadPreparation(false)};
        auto *page = new SanalKrediYuklePage(member());
        page->notifier().setCalls(loadCalls(fake));
        host(page);
        finish(page->start({branchRecord("b1", "Merkez")}, std::nullopt));
        // These rows do not depend on the currencies. The key is passed as the message too, so a
        // failure names the row that is missing.
        for (const char *key : {"sube", "kredi", "tahsilat", "tarih", "aciklama"})
            QVERIFY2(page->content()->row(QString::fromLatin1(key)), key);
        QVERIFY(!page->content()->row("doviz"));
        QVERIFY(!page->content()->row("kur"));
        QVERIFY(!page->content()->equivalentLabel());
        QVERIFY(page->content()->sourceForm());
        // The source form is there at first, because a load counts as collected until told
        // otherwise. Once it is not collected, the form goes, but the save button must stay.
        page->notifier().setCollected(false);
        QVERIFY(!page->content()->sourceForm());
        QVERIFY(page->content()->saveButton());

        // Dollars offered: the currency row, and after choosing them the rate and equivalent.
        auto fake2 = std::make_shared<FakeWallet>();
        fake2->loadPrepareReplies = {loadPreparation(true)};
        auto *foreign = new SanalKrediYuklePage(member());
        foreign->notifier().setCalls(loadCalls(fake2));
        // Replaces the first window, so `page` is gone from here on and only `foreign` may be
        // used.
        host(foreign);
        finish(foreign->start({branchRecord("b1", "Merkez")}, std::nullopt));
        QVERIFY(foreign->content()->row("doviz"));
        // Having several currencies brings the currency row only. The rate row waits until a
        // currency other than the main one is chosen.
        QVERIFY(!foreign->content()->row("kur"));
        foreign->notifier().selectCurrency(foreign->notifier().currencies.at(1));
        QVERIFY(foreign->content()->row("kur"));
        QVERIFY(foreign->content()->equivalentLabel());
        foreign->notifier().amountText->setText("10");
        // 10 × 32.4567 = 324.567, shown as 324,57.
        QVERIFY2(foreign->content()->equivalentLabel()->text().contains("324,57"),
                 qPrintable(foreign->content()->equivalentLabel()->text()));

        // Several branches, none chosen, in a dialog: only the branch row, nothing loaded.
        auto fake3 = std::make_shared<FakeWallet>();
        // The second argument puts the page in dialog mode. Only then is the save button expected
        // before a branch is chosen.
        auto *inDialog = new SanalKrediYuklePage(member(), true);
        inDialog->notifier().setCalls(loadCalls(fake3));
        host(inDialog);
        finish(inDialog->start({branchRecord("b1", "Merkez"), branchRecord("b2", "Kadıköy")},
                               std::nullopt));
        QVERIFY(fake3->loadPrepared.isEmpty());
        // Nothing is on its way, since two branches without a current one leave the choice to the
        // user. A spinner here would never end.
        QVERIFY(!inDialog->content()->showsSpinner());
        QVERIFY(inDialog->content()->row("sube"));
        QVERIFY(!inDialog->content()->row("kredi"));
        QVERIFY(inDialog->content()->saveButton());
        QTest::mouseClick(inDialog->content()->saveButton(), Qt::LeftButton);
        // No preparation was loaded, so there is no register to choose from and the save stops at
        // the payment source, with the message a missing register gives elsewhere.
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(Lang::txt("kasa_secin")), kLimit);
        QVERIFY(fake3->loads.isEmpty());
    }

    // ---- transfer to a register ------------------------------------------------------------

    // The button and its warning follow the amount: only a valid amount with a register offers
    // the transfer; "12,5" is twelve and a half; the limit itself is fine and fills the bar.
    void transferOffer_data()
    {
        // `bar` is the expected fill in thousandths of the transferable 120, cut and not rounded:
        // 12.5 / 120 = 0.10416 gives 104, and 50 / 120 = 0.41666 gives 416, not 417.
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("chooseRegister");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<QString>("warning");
        QTest::addColumn<int>("bar");
        // A blank amount takes the button away without a warning, while a typed zero is warned
        // about: the user has not made a mistake before typing anything.
        QTest::newRow("blank") << "" << true << false << QString() << 0;
        QTest::newRow("12,5") << "12,5" << true << true << QString() << 104;
        QTest::newRow("at the limit") << "120" << true << true << QString() << 1000;
        // One kuruş above the limit is enough to lose the button. The bar stays at its full 1000
        // instead of going past it.
        QTest::newRow("above the limit")
            << "120,01" << true << false << Lang::txt("tutar_aktarilabilecek_asiliyor") << 1000;
        QTest::newRow("zero") << "0" << true << false << Lang::txt("tutar_sifirdan_buyuk_olmali")
                              << 0;
        // The amount is fine, so no warning is shown; the missing register alone keeps the button
        // away.
        QTest::newRow("valid, no register") << "50" << false << false << QString() << 416;
    }
    void transferOffer()
    {
        QFETCH(QString, amount);
        QFETCH(bool, chooseRegister);
        QFETCH(bool, offered);
        QFETCH(QString, warning);
        QFETCH(int, bar);
        auto fake = std::make_shared<FakeWallet>();
        // A numeric text is read as the number it holds.
        fake->transferPrepareReplies = {transferPreparation("k1", "120.00")};
        SanalCuzdanKasayaAktar *screen = openTransfer(fake, branchRecord("b1", "Merkez"));
        QCOMPARE(fake->transferPrepared, QStringList{"b1 m1"});
        QVERIFY(!screen->showsSpinner());
        QCOMPARE(screen->aktarilabilecek(), Money::fromKurus(12000));
        QCOMPARE(screen->transferableLabel()->text(), QStringLiteral("₺120.00"));
        // The only register is not chosen for the user, unlike on the credit load, so the rows
        // without a register need no step to clear it.
        QVERIFY(!screen->selectedKasa());
        if (chooseRegister)
            screen->kasaSec(screen->kasalar().first());
        screen->amountText()->setText(amount);
        // The button does not exist while the transfer is not offered, so a null pointer stands
        // for "not offered" here and in the cases below.
        QCOMPARE(screen->transferButton() != nullptr, offered);
        QCOMPARE(screen->shownAmountWarning(), warning);
        QVERIFY(screen->limitBar());
        QCOMPARE(screen->limitBar()->value(), bar);
        QVERIFY(fake->transfers.isEmpty());
    }

    // The gift notice shows the gift total in the screen's amount form, and only above 0.
    void transferGiftNotice()
    {
        auto fake = std::make_shared<FakeWallet>();
        // The first reply, with a gift of 0.5, answers the opening, and the second, with no gift,
        // answers the reload at the end. Both have nothing transferable.
        fake->transferPrepareReplies = {transferPreparation("k1", 0, 0.5),
                                        transferPreparation("k1", 0, 0)};
        SanalCuzdanKasayaAktar *screen = openTransfer(fake, branchRecord("b1", "Merkez"));
        QVERIFY(!screen->shownGiftNotice().isEmpty());
        // The amount is looked for only when the translated sentence has a place for it; a text
        // without "{0}" cannot show the number.
        if (Lang::txt("hediye_bakiye_aktarim_disi").contains(QStringLiteral("{0}")))
            QVERIFY2(screen->shownGiftNotice().contains(QStringLiteral("₺0.50")),
                     qPrintable(screen->shownGiftNotice()));
        // Nothing transferable: no bar, and any amount is above the limit.
        QVERIFY(!screen->limitBar());
        screen->kasaSec(screen->kasalar().first());
        screen->amountText()->setText("5");
        QCOMPARE(screen->shownAmountWarning(), Lang::txt("tutar_aktarilabilecek_asiliyor"));
        QVERIFY(!screen->transferButton());
        // reload() asks for the preparation of the same branch again and takes the second reply,
        // so the notice has to go with the gift total it was about.
        QVERIFY(testsupport::awaitWithin(screen->reload()).value_or(false));
        QVERIFY(screen->shownGiftNotice().isEmpty());
    }

    // A branch change clears the register at once, and the reply of the branch left, arriving
    // late, changes nothing.
    void transferBranchChange()
    {
        auto fake = std::make_shared<FakeWallet>();
        SanalCuzdanKasayaAktar *screen = openTransfer(fake, std::nullopt);
        // Without a current branch: only the branch choice, no spinner, nothing asked.
        QVERIFY(fake->transferPrepared.isEmpty());
        QVERIFY(!screen->showsSpinner());
        QVERIFY(screen->body()->isHidden());

        // b1 is asked first and gets "k1" with 500, b2 gets "k2" with 80. Register and limit both
        // differ, so a mix of the two replies would be seen.
        fake->transferPrepareReplies = {transferPreparation("k1", 500),
                                        transferPreparation("k2", 80)};
        fake->hold.holdNext();
        auto first = std::make_shared<std::optional<bool>>();
        auto runFirst = [](SanalCuzdanKasayaAktar *s,
                           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto loading = s->subeSec(branchRecord("b1", "Merkez"));
            *out = co_await std::move(loading);
        };
        auto pendingFirst = runFirst(screen, first);
        QTRY_VERIFY_WITH_TIMEOUT(fake->hold.isHolding(), kLimit);
        QVERIFY(testsupport::awaitWithin(screen->subeSec(branchRecord("b2", "Kadıköy")))
                    .value_or(false));
        // Chosen before b1's late reply is released, so that the case also covers a choice already
        // made, not only the list.
        screen->kasaSec(screen->kasalar().first());
        QCOMPARE(screen->selectedKasa()->objectId(), QStringLiteral("k2"));
        fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(first->has_value(), kLimit);
        QCOMPARE(**first, false);
        QCOMPARE(screen->selectedBranch()->objectId(), QStringLiteral("b2"));
        QCOMPARE(screen->kasalar().size(), 1);
        QCOMPARE(screen->kasalar().first().objectId(), QStringLiteral("k2"));
        QCOMPARE(screen->selectedKasa()->objectId(), QStringLiteral("k2"));
        // 80.00 in kuruş. The 500 of b1 would let the user try to move more than this branch
        // allows.
        QCOMPARE(screen->aktarilabilecek(), Money::fromKurus(8000));

        // Back to b1: the b2 register goes at once, before b1's reply.
        screen->amountText()->setText("50");
        // 50 is within b2's limit of 80 and a register is chosen, so the button is there. Only
        // then does its disappearance below mean something.
        QVERIFY(screen->transferButton());
        fake->transferPrepareReplies = {transferPreparation("k1", 500)};
        fake->hold.holdNext();
        auto third = std::make_shared<std::optional<bool>>();
        // The same helper again: it chooses b1 on each run, this time with b2 selected and its
        // register chosen.
        auto pendingThird = runFirst(screen, third);
        QTRY_VERIFY_WITH_TIMEOUT(fake->hold.isHolding(), kLimit);
        // Checked while b1's answer is still held. A register of b2 left in place now could be
        // sent together with b1 as the branch.
        QVERIFY(!screen->selectedKasa());
        QVERIFY(screen->kasalar().isEmpty());
        QVERIFY(!screen->transferButton());
        fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(third->has_value(), kLimit);
        QCOMPARE(screen->kasalar().first().objectId(), QStringLiteral("k1"));
        // The reply brings the list back but no choice: the user has to pick a register again for
        // the new branch.
        QVERIFY(!screen->selectedKasa());
    }

    // The transfer sends the parsed amount with the form's key; a refusal brings the button
    // back with the same key; a success closes the dialog with true.
    void transferSends()
    {
        auto fake = std::make_shared<FakeWallet>();
        fake->transferPrepareReplies = {transferPreparation("k1", 100)};
        fake->transferReplies = {RestResult::failure("Kasa kapalı."), RestResult::ok()};
        // The window is built by hand instead of with host(), because the screen has to stand in a
        // dialog's card for the closing to be tested.
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        auto *dialog = new core::OverlayDialog(m_window.get(), false);
        auto *screen = new SanalCuzdanKasayaAktar(member());
        screen->setCalls(transferCalls(fake));
        dialog->cardLayout()->addWidget(screen);
        dialog->open();
        finish(screen->start({branchRecord("b1", "Merkez")}, branchRecord("b1", "Merkez")));
        screen->kasaSec(screen->kasalar().first());
        screen->amountText()->setText("12,5");
        QVERIFY(screen->transferButton());
        // Taken before the first attempt and compared with both requests, so the refusal in
        // between is shown to leave it as it was.
        const QString key = screen->idempotencyKey();
        // Takes the refusal. The dialog stays open, and the amount keeps the text as typed,
        // "12,5", not a reformatted number.
        finish(screen->aktar());
        QCOMPARE(fake->transfers.size(), 1);
        // "12,5" is 12.50, that is 1250 kuruş. The request carries the parsed amount, never the
        // text.
        QCOMPARE(fake->transfers.first().amount, Money::fromKurus(1250));
        QCOMPARE(fake->transfers.first().branchId, QStringLiteral("b1"));
        QCOMPARE(fake->transfers.first().kasaId, QStringLiteral("k1"));
        QCOMPARE(fake->transfers.first().userId, QStringLiteral("m1"));
        QCOMPARE(fake->transfers.first().key, key);
        QVERIFY(dialog->isVisible());
        QVERIFY(screen->transferButton());
        QCOMPARE(screen->amountText()->text(), QStringLiteral("12,5"));
        QCOMPARE(screen->idempotencyKey(), key);
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("Kasa kapalı.")), kLimit);
        finish(screen->aktar());
        QCOMPARE(fake->transfers.size(), 2);
        QCOMPARE(fake->transfers.at(1).key, key);
        // The screen itself closes the dialog around it, and true tells the opener that money was
        // moved.
        QCOMPARE(dialog->value(), QVariant(true));
        delete dialog;
    }

    // ---- operations page ---------------------------------------------------------------------

    // It opens on the credit load with its button active; coming back to the load after
    // another action starts a fresh form with a new load.
    void operationsOpenAndSwitch()
    {
        auto fake = std::make_shared<FakeWallet>();
        // Two replies, one for the opening and one for the return. A form that was kept instead of
        // made anew would leave the second unused, and the count at the end would be 1.
        fake->loadPrepareReplies = {loadPreparation(), loadPreparation()};
        SanalCuzdanIslemleri *page = openOperations(fake);
        QVERIFY(!page->showsSpinner());
        QCOMPARE(page->notifier().action(), QStringLiteral("kredi_yukle"));
        QCOMPARE(page->activeAction(), QStringLiteral("kredi_yukle"));
        // A QPointer turns null when the page is destroyed, which the wait after the switch relies
        // on; a plain pointer could not show that the old form is gone.
        QPointer<SanalKrediYuklePage> first = page->loadPage();
        QVERIFY(first);
        QTRY_VERIFY_WITH_TIMEOUT(first->content()->row("kredi"), kLimit);
        // Typed only so that the empty field at the end proves a fresh form and not one that was
        // never used.
        first->notifier().amountText->setText("99");

        QTest::mouseClick(page->actionButton("kasaya_aktar"), Qt::LeftButton);
        QCOMPARE(page->activeAction(), QStringLiteral("kasaya_aktar"));
        QVERIFY(page->transferView());
        QTRY_VERIFY_WITH_TIMEOUT(!first, kLimit);
        QTest::mouseClick(page->actionButton("cuzdan_hareketleri"), Qt::LeftButton);
        QVERIFY(page->currentView());
        QVERIFY(!page->transferView());

        QTest::mouseClick(page->actionButton("kredi_yukle"), Qt::LeftButton);
        SanalKrediYuklePage *fresh = page->loadPage();
        QVERIFY(fresh);
        QTRY_VERIFY_WITH_TIMEOUT(fresh->content()->row("kredi"), kLimit);
        QCOMPARE(fresh->notifier().amountText->text(), QString());
        QCOMPARE(fake->loadPrepared.size(), 2);
    }

    // The amount and the message typed in the gift form are there in the deduction form.
    void operationsSharedAmount()
    {
        auto fake = std::make_shared<FakeWallet>();
        SanalCuzdanIslemleri *page = openOperations(fake);
        QTest::mouseClick(page->actionButton("hediye_kredi"), Qt::LeftButton);
        // Looked up inside the current view by object name, so the field found belongs to the form
        // that is shown at this moment.
        auto *amount = page->currentView()->findChild<widget::STextInput *>("walletOpsAmount");
        QVERIFY(amount);
        // The amount goes in through the keyboard and the message through its controller. Both
        // ways of filling a field must reach the deduction form.
        QTest::keyClicks(amount->lineEdit(), "50");
        page->messageText()->setText("Doğum günü");
        QTest::mouseClick(page->actionButton("kredi_dusur"), Qt::LeftButton);
        QCOMPARE(page->activeAction(), QStringLiteral("kredi_dusur"));
        auto *shown = page->currentView()->findChild<widget::STextInput *>("walletOpsAmount");
        QVERIFY(shown && shown != amount);
        QCOMPARE(shown->text(), QStringLiteral("50"));
        auto *message = page->currentView()->findChild<widget::STextInput *>("walletOpsMessage");
        QVERIFY(message);
        QCOMPARE(message->text(), QStringLiteral("Doğum günü"));
    }

    // Declining the confirmation sends nothing; "-50" and "abc" are refused before the
    // question; a refused deduction shows the server's words and the form as it was filled.
    void operationsGiftAndDeduction()
    {
        auto fake = std::make_shared<FakeWallet>();
        SanalCuzdanIslemleri *page = openOperations(fake);
        QTest::mouseClick(page->actionButton("hediye_kredi"), Qt::LeftButton);
        page->amountText()->setText("50");
        submitAndAnswer(page, false);
        // Declining has to bring the form back as well as send nothing, or the user would be left
        // with a spinner.
        QTRY_VERIFY(!page->showsSpinner());
        QVERIFY(fake->credits.isEmpty());
        QCOMPARE(page->amountText()->text(), QStringLiteral("50"));
        QVERIFY(!page->showsSpinner());

        for (const QString &bad : {QStringLiteral("-50"), QStringLiteral("abc")}) {
            page->amountText()->setText(bad);
            QTest::mouseClick(page->submitButton(), Qt::LeftButton);
            // Waits 300 ms for a question that must not come. The refusal has to happen before
            // asking, since a confirmation for an amount that is not valid would make no sense to
            // the user.
            QVERIFY(!waitVisible<widget::ConfirmDialog>({}, 300));
            QVERIFY(fake->credits.isEmpty());
        }
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(Lang::txt("tutar_sifirdan_buyuk_olmali")),
                                 kLimit);

        QTest::mouseClick(page->actionButton("kredi_dusur"), Qt::LeftButton);
        // A dot and a comma together can be read in one way only, so this passes where "1.500"
        // alone is refused: 1250.50, that is 125050 kuruş.
        page->amountText()->setText("1.250,50");
        page->messageText()->setText("  iade  ");
        fake->creditReplies = {RestResult::failure("Cüzdan bakiyesi yetersiz.")};
        // Read before the deduction is sent and compared twice below: with the key of the request,
        // and with the form's key after the refusal, so that a retry would repeat the same
        // request.
        const QString key = page->notifier().deductKey();
        submitAndAnswer(page, true);
        QTRY_COMPARE_WITH_TIMEOUT(fake->credits.size(), 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->showsSpinner(), kLimit);
        const FakeWallet::Credit sent = fake->credits.first();
        QVERIFY(!sent.gift);
        QCOMPARE(sent.amount, Money::fromKurus(125050));
        QCOMPARE(sent.message, QStringLiteral("iade"));
        QCOMPARE(sent.userId, QStringLiteral("m1"));
        QCOMPARE(sent.key, key);
        // On the wire the amount is text with a dot and without the trailing zero, whatever form
        // the user typed it in.
        QCOMPARE(wallet_wire::creditBody(sent.userId, sent.amount, sent.message)
                     .toObject()
                     .value("kredi")
                     .toString(),
                 QStringLiteral("1250.5"));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(QStringLiteral("Cüzdan bakiyesi yetersiz.")),
                                 kLimit);
        QVERIFY(page->submitButton());
        QCOMPARE(page->amountText()->text(), QStringLiteral("1.250,50"));
        QCOMPARE(page->notifier().deductKey(), key);
    }

    // A gift that succeeds tells so and closes the dialog the page stands in with true.
    void operationsGiftClosesDialog()
    {
        auto fake = std::make_shared<FakeWallet>();
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        auto *dialog = new core::OverlayDialog(m_window.get(), false);
        auto *page = new SanalCuzdanIslemleri(member());
        page->notifier().setCalls(creditCalls(fake));
        page->setSeams({.loadCalls = loadCalls(fake),
                        .transferCalls = transferCalls(fake),
                        .branches = QList<ServerRecord>{},
                        .currentBranch = std::nullopt});
        dialog->cardLayout()->addWidget(page);
        dialog->open();
        page->start();
        // The spy is connected before the click, so that a signal sent early in the submission is
        // counted too. Exactly one is expected.
        QSignalSpy succeeded(page, &SanalCuzdanIslemleri::succeeded);
        QTest::mouseClick(page->actionButton("hediye_kredi"), Qt::LeftButton);
        page->amountText()->setText("50");
        submitAndAnswer(page, true);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->value(), QVariant(true), kLimit);
        QCOMPARE(succeeded.size(), 1);
        QCOMPARE(fake->credits.size(), 1);
        QVERIFY(fake->credits.first().gift);
        QCOMPARE(fake->credits.first().amount, Money::fromKurus(5000));
        QTRY_VERIFY_WITH_TIMEOUT(toasts().contains(Lang::txt("hediye_kredi_yuklendi")), kLimit);
        delete dialog;
    }

    // The opener's entry: a dialog titled "sanal_cuzdan_islemleri"; its close button gives
    // false.
    void operationsOpenedInDialog()
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        auto result = std::make_shared<std::optional<bool>>();
        // No captures, for the same reason as in creditLoadLatestWins. The QPointer copes with a
        // window that goes away while the dialog is still awaited.
        auto run = [](QPointer<QWidget> context,
                      std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto opened = openSanalCuzdanIslemleri(context, member());
            *out = co_await std::move(opened);
        };
        auto pending = run(m_window.get(), result);
        core::FramedDialog *dialog = nullptr;
        // The assignment is part of the condition on purpose: QTRY evaluates it anew on each
        // round, so `dialog` ends up with the first match found.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_window->findChild<core::FramedDialog *>()) != nullptr,
                                 kLimit);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt("sanal_cuzdan_islemleri"));
        auto *page = dialog->findChild<SanalCuzdanIslemleri *>();
        QVERIFY(page);
        // Of a window 1366 wide the card must take more than 1200. It is waited for, because the
        // card gets its final size only after the layout has run.
        QTRY_VERIFY_WITH_TIMEOUT(dialog->card()->width() > 1200, kLimit);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        QCOMPARE(**result, false);
    }

    // Over the stand-in: a paid cash load of 150 makes 150 transferable; a transfer of "12,5"
    // leaves 137,50; every keyed request sent again (load, transfer, gift, deduction) books
    // nothing more.
    void standinLoadAndTransfer()
    {
        // Undoes the sign-in that init() has just made, because SignedInApp brings an app and a
        // server of its own.
        cleanup();
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        // A member created for this case alone, so its wallet starts empty and the exact totals
        // below hold.
        app->standin().store().create(
            tenant, "_User",
            {{"nameSurname", "Cüzdan Deneme"}, {"isStaff", false}, {"branchId", "subeMerkez"}},
            "walUye1");
        const ServerRecord walletMember("_User", {{"objectId", "walUye1"}});
        const ServerRecord merkez = branchRecord("subeMerkez", "Merkez");

        KrediEklePageNotifier load;
        finish(load.init(walletMember, false, {merkez}, std::nullopt));
        QVERIFY2(load.formReady(),
                 qPrintable(load.loadFailure ? load.loadFailure->messageOr("?") : "not loaded"));
        QVERIFY(load.kasaBankaModel.selectedKasa());
        load.amountText->setText("150");
        // Kept for the repeat further down, because the form has a new key once this save
        // succeeds.
        const QString key = load.idempotencyKey();
        auto saved = testsupport::awaitWithin(load.kaydet());
        QVERIFY(saved);
        QVERIFY2(saved->saved, qPrintable(saved->message));

        // Asks the server anew each time, so the checks see what was booked and not what a screen
        // remembers. A missing or failed reply gives std::nullopt, which no expected amount
        // equals.
        const auto transferable = [&]() -> std::optional<Money> {
            const auto reply = testsupport::awaitWithin(
                SanalCuzdanKasayaAktar::serverCalls().prepare("subeMerkez", "walUye1"));
            if (!reply || !reply->success)
                return std::nullopt;
            return readServerAmount(reply->result.toObject().value("aktarilabilecek"));
        };
        QCOMPARE(transferable(), std::optional<Money>(Money::fromKurus(15000)));

        // The same keyed load again, as a retry after a lost answer would send it.
        wallet::LoadForm again;
        again.memberId = "walUye1";
        again.branchId = "subeMerkez";
        again.date = QDateTime::currentDateTime();
        again.dateText = "now";
        again.creditText = "150";
        again.source = PaymentSource{.sourceType = "nakit",
                                     .kasaId = load.kasaBankaModel.kasalar().first().objectId(),
                                     .hesapId = {}};
        again.currencyId = load.primaryCurrency->objectId();
        const wallet::LoadBuild rebuilt = wallet::buildLoad(again);
        QVERIFY2(rebuilt.load, qPrintable(rebuilt.error));
        const auto repeated =
            testsupport::awaitWithin(KrediEklePageNotifier::serverCalls().load(*rebuilt.load, key));
        QVERIFY(repeated && repeated->success);
        QCOMPARE(transferable(), std::optional<Money>(Money::fromKurus(15000)));

        auto *screen = new SanalCuzdanKasayaAktar(walletMember);
        host(screen);
        finish(screen->start({merkez}, merkez));
        QVERIFY(!screen->loadFailure());
        QCOMPARE(screen->aktarilabilecek(), Money::fromKurus(15000));
        QVERIFY(!screen->kasalar().isEmpty());
        screen->kasaSec(screen->kasalar().first());
        screen->amountText()->setText("12,5");
        QVERIFY(screen->transferButton());
        const QString transferKey = screen->idempotencyKey();
        finish(screen->aktar());
        // After a success the screen stays in its saving state, while a refusal brings the button
        // back, as transferSends shows.
        QVERIFY(screen->isSaving());
        // 150.00 − 12.50 = 137.50.
        QCOMPARE(transferable(), std::optional<Money>(Money::fromKurus(13750)));
        // The transfer's keyed request again moves nothing more.
        const auto transferredAgain =
            testsupport::awaitWithin(SanalCuzdanKasayaAktar::serverCalls().transfer(
                "walUye1", Money::fromKurus(1250), "subeMerkez",
                screen->kasalar().first().objectId(), transferKey));
        QVERIFY(transferredAgain && transferredAgain->success);
        QCOMPARE(transferable(), std::optional<Money>(Money::fromKurus(13750)));

        // A gift and a deduction sent twice under one key change the wallet once; a new key
        // changes it again.
        const SanalCuzdanIslemNotifier::Calls operations = SanalCuzdanIslemNotifier::serverCalls();
        // Books 10.00 as a gift or a deduction and gives the balance the server answers with, or
        // std::nullopt when the call fails.
        const auto balanceAfter = [&](bool gift, const QString &key) -> std::optional<Money> {
            const auto reply = testsupport::awaitWithin(
                gift ? operations.gift("walUye1", Money::fromKurus(1000), "Deneme", key)
                     : operations.deduct("walUye1", Money::fromKurus(1000), "Deneme", key));
            if (!reply || !reply->success)
                return std::nullopt;
            return readServerAmount(reply->result.toObject().value("bakiye"));
        };
        for (const bool gift : {true, false}) {
            const QString key = core::ApiRequest::newIdempotencyKey();
            // The first balance is the base for the other two. For a gift, if it is B, the same
            // key gives B again and a new key B + 10.00; for a deduction the last one is B −
            // 10.00. The case so needs no knowledge of the balance before it.
            const std::optional<Money> once = balanceAfter(gift, key);
            QVERIFY(once);
            QCOMPARE(balanceAfter(gift, key), once);
            const Money step = Money::fromKurus(gift ? 1000 : -1000);
            QCOMPARE(balanceAfter(gift, core::ApiRequest::newIdempotencyKey()),
                     std::optional<Money>(*once + step));
        }
        // The window goes now, because `app` is destroyed at the end of this function, before
        // cleanup() runs, and the screen should not outlive it.
        m_window.reset();
    }

    // The three views fit a laptop and a narrow window, also in Arabic; renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // In place before the page is made, so that its texts are built in the row's language.
        const testsupport::LanguageScope scope(language);
        auto fake = std::make_shared<FakeWallet>();
        fake->loadPrepareReplies = {loadPreparation()};
        fake->transferPrepareReplies = {transferPreparation("k1", 120, 40, 150, 30)};
        SanalCuzdanIslemleri *page = openOperations(fake, size);
        SanalKrediYuklePage *load = page->loadPage();
        QTRY_VERIFY_WITH_TIMEOUT(load->content()->row("kredi"), kLimit);
        // The dollar brings the rate row and the equivalent, so the load view is measured with
        // more rows than the main currency would give.
        load->notifier().selectCurrency(load->notifier().currencies.at(1));
        load->notifier().amountText->setText("150");
        QVERIFY(load->content()->saveButton());
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        const auto grab = [&](const QString &name) {
            // The layout is checked whether or not pictures are wanted. As in submitAndAnswer, a
            // failure here leaves only the lambda, so the views after it are still checked.
            QVERIFY(laidOut(m_window.get()));
            if (!renders.isEmpty())
                m_window->grab().save(renders + QStringLiteral("/wallet-") + name + u'-' + suffix);
        };
        grab(QStringLiteral("load"));

        QTest::mouseClick(page->actionButton("kasaya_aktar"), Qt::LeftButton);
        SanalCuzdanKasayaAktar *transfer = page->transferView();
        QVERIFY(transfer);
        // The transfer view loads its preparation after the click, and the register list stays
        // empty until the reply is in, so first() must wait for it.
        QTRY_VERIFY_WITH_TIMEOUT(!transfer->showsSpinner(), kLimit);
        transfer->kasaSec(transfer->kasalar().first());
        transfer->amountText()->setText("50");
        QVERIFY(transfer->transferButton());
        // Narrower than the register dropdown's text: nothing is cut at the start or end.
        QVERIFY(transfer->kasaDropDown()->width() <= m_window->width());
        grab(QStringLiteral("transfer"));

        QTest::mouseClick(page->actionButton("hediye_kredi"), Qt::LeftButton);
        page->amountText()->setText("50");
        QVERIFY(page->submitButton());
        grab(QStringLiteral("gift"));
    }
};

// Makes the main() that creates the application and runs the cases. The .moc file after it is
// needed because the class with Q_OBJECT is declared in this .cpp and not in a header.
QTEST_MAIN(TestFinansWalletPages)
#include "tst_finans_wallet_pages.moc"
