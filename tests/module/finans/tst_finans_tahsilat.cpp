// The collection and payment entry: its state over a table of preparation replies (what each
// instalment takes, in the main currency and at a foreign rate), the typed shares, the request a
// save sends (the rate 1.0 in the main currency, the chosen source of a payment out with only
// its own id), the checks that stop a save, a server refusal that keeps the form and its
// idempotency key, two loads answered out of order (the later one wins), a failed preparation
// shown as an error with a retry, the rows the page shows per opening, the dialog closed with
// true after a save, and, over the stand-in, a collection spread over two instalments booked
// once however often its keyed request is sent. With STRAVON_RENDER_DIR set the layout case
// writes the page as PNG files.

#include "core/i18n/lang.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/notifier/page/tahsilat_notifier.h"
#include "module/finans/view/page/tahsilat_page.h"
#include "page/framed_dialog.h"
#include "page/overlay_dialog.h"
#include "support/answer_hold.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/display/shrink_label.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace finans;
using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;
using testsupport::AnswerHold;
using testsupport::everyWidget;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

// failedPreparation_data hands whole replies to its test as a column, and Qt Test stores columns
// by metatype. The macro has to stand at global scope, outside the anonymous namespace below.
Q_DECLARE_METATYPE(core::RestResult)

namespace {

// Milliseconds, the upper bound for the polling waits below. A wait ends as soon as its condition
// holds, so the length costs time only when a case fails.
constexpr int kLimit = 10000;

// Due dates are counted from now, so an instalment made with -5 is overdue and one with 20 is not,
// on whatever day the tests run. The text is UTC with milliseconds, the shape of the server's own
// dates.
QString dueInDays(int days)
{
    return QDateTime::currentDateTime().addDays(days).toUTC().toString(Qt::ISODateWithMs);
}

// `open` is what is still owed. Without `total` nothing has been paid yet; with it the difference
// becomes the paid part: open 300 of total 1000 gives tutar 1000, paymentTotal 700 and kalanTutar
// 300. The order id is derived from the instalment's id, so a request can be checked for carrying
// the matching pair.
QJsonObject instalment(const QString &id, double open, int dueDays, double total = 0)
{
    const double whole = total > 0 ? total : open;
    return QJsonObject{{"__className", "Taksit"},
                       {"objectId", id},
                       {"vadeTarih", dueInDays(dueDays)},
                       {"tutar", whole},
                       {"paymentTotal", whole - open},
                       {"kalanTutar", open},
                       {"orderId", QString(QStringLiteral("ord-") + id)}};
}

// The order matters: the cases take the dollar as currencies.at(1). Its two rates differ, 40 and
// 41.5, so that a case can tell which side was used.
QJsonArray currencyList()
{
    return QJsonArray{QJsonObject{{"__className", "ParaBirimi"},
                                  {"objectId", "try"},
                                  {"currencyName", "Türk Lirası"},
                                  {"currencyIcon", "₺"},
                                  {"mainCurrency", true},
                                  {"exchangeRate", 1},
                                  {"satisExchangeRate", 1}},
                      QJsonObject{{"__className", "ParaBirimi"},
                                  {"objectId", "usd"},
                                  {"currencyName", "Dolar"},
                                  {"currencyIcon", "$"},
                                  {"mainCurrency", false},
                                  {"exchangeRate", 40},
                                  {"satisExchangeRate", 41.5}}};
}

// A complete, readable preparation in which only the instalments and the register's name vary.
// There is one register, one bank and one account, tied to the bank by bankId, so a selection has
// just one possible result. The bank takes both pos and eft, which the transfer case in
// requestBodies needs.
RestResult preparation(const QJsonArray &vadeler, const QString &registerName = "Ana Kasa")
{
    RestResult result = RestResult::ok();
    result.result = QJsonObject{
        {"vadeler", vadeler},
        {"dovizler", currencyList()},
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

// A task without a value has no result to tell an end from a time-out. This wraps it in one that
// yields true, so finish() can read the difference from the optional that awaitWithin returns.
QCoro::Task<bool> doneFlag(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Runs a task without a value to its end (or the time-out, which fails the check).
bool finish(QCoro::Task<> task)
{
    // An empty optional means the time ran out and counts as false.
    return testsupport::awaitWithin(doneFlag(std::move(task))).value_or(false);
}

// The reply is taken by value so that it lives in the coroutine's own frame; a reference could
// outlive the temporary that next() returns.
QCoro::Task<RestResult> answerWith(RestResult reply)
{
    co_return reply;
}

// Stands in for the server: answers in order, records what was asked, can hold an answer.
struct FakeServer
{
    // Used up from the front, one for each preparation asked, so a case that loads twice has to
    // queue two.
    QList<RestResult> prepareReplies;
    QStringList prepared; //!< "direction branch user"
    QList<RestResult> saveReplies;
    // Each entry is kept beside the idempotency key it was sent with, which lets a case compare
    // the keys of a first try and its retry.
    QList<QPair<CollectionEntry, QString>> collections;
    QList<QPair<PaymentEntry, QString>> payments;
    // Only the preparation goes through the hold; saves are answered straight away.
    AnswerHold hold;

    // Takes the reply out of the list, so the same one is not given twice. With nothing queued the
    // answer is a bare success, which is why the cases that just expect a save to work leave
    // saveReplies empty.
    RestResult next(QList<RestResult> &replies)
    {
        return replies.isEmpty() ? RestResult::ok() : replies.takeFirst();
    }
};

// Puts the fake behind the three calls a notifier makes. Each lambda holds its own shared pointer,
// so the fake stays alive as long as a notifier or page still has the calls, even when that
// outlives the test's local variable.
TahsilatEklePageNotifier::Calls fakeCalls(const std::shared_ptr<FakeServer> &fake)
{
    TahsilatEklePageNotifier::Calls calls;
    calls.prepare = [fake](QString direction, QString branch, QString user) {
        fake->prepared.append(direction + u' ' + branch + u' ' + user);
        // The reply is taken from the queue before the hold sees it. Replies therefore belong to
        // requests in the order they were asked, not the order they were answered, and
        // latestLoadWins depends on that when it holds the first one back.
        return fake->hold.pass(answerWith(fake->next(fake->prepareReplies)));
    };
    calls.saveCollection = [fake](CollectionEntry entry, QString key) {
        fake->collections.append({entry, key});
        return answerWith(fake->next(fake->saveReplies));
    };
    calls.savePayment = [fake](PaymentEntry entry, QString key) {
        fake->payments.append({entry, key});
        return answerWith(fake->next(fake->saveReplies));
    };
    return calls;
}

ServerRecord branchRecord(const QString &id, const QString &name)
{
    return ServerRecord(QStringLiteral("Sube"),
                        QJsonObject{{"objectId", id}, {"branchName", name}});
}

// The default id is the "m1" that turns up as the last word of the recorded preparations, as in
// "in b1 m1".
ServerRecord member(const QString &id = QStringLiteral("m1"))
{
    return ServerRecord(QStringLiteral("_User"),
                        QJsonObject{{"objectId", id},
                                    {"nameSurname", "Zeynep Kaya"},
                                    {"createdAt", "2024-01-10T09:00:00.000Z"}});
}

// Reads the shares as the fields show them, in list order and with a decimal comma, so a
// comparison covers the formatting as well as the sum.
QStringList shareTexts(const TahsilatEklePageNotifier &notifier)
{
    QStringList texts;
    for (widget::TextController *text : notifier.shareTexts)
        texts.append(text->text());
    return texts;
}

// Runs the entry through the real encoder, so the cases check the texts and nulls that go to the
// server rather than the fields of the entry.
QJsonObject bodyOf(const CollectionEntry &entry)
{
    return wire::collectionBody(entry).toObject();
}

} // namespace

// The cases work at three levels: loaded() gives a bare notifier over a FakeServer, openPage()
// puts the page in a window over the same fake, and standinSpreadBooksOnce uses the real server
// calls. Each case makes its own fake; the application and the window are shared members that
// cleanup() clears, so no case may count on what another left behind.
class TestFinansTahsilat : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page through Qt's parent chain. Replacing or resetting it deletes the page too, so
    // a page pointer from openPage() is good only until then.
    std::unique_ptr<QWidget> m_window;

    // A notifier over the fake, loaded with `reply` in branch b1.
    static std::unique_ptr<TahsilatEklePageNotifier>
    loaded(const std::shared_ptr<FakeServer> &fake, const RestResult &reply,
           TahsilatEkleArgs args = {.user = member()})
    {
        auto notifier = std::make_unique<TahsilatEklePageNotifier>(std::move(args));
        // The calls are set before open(), because opening is what asks for the preparation; set
        // later, that request would go to the default calls instead of the fake.
        notifier->setCalls(fakeCalls(fake));
        fake->prepareReplies.append(reply);
        // One permitted branch and none shown by the application: the notifier settles on b1 by
        // itself, which distribution() confirms through the recorded "in b1 m1". The outcome of
        // finish() is not looked at here; a load that hangs shows up in the caller's own checks.
        finish(notifier->open({branchRecord("b1", "Merkez")}, std::nullopt));
        return notifier;
    }

    // Shows the page in a window of the given size and returns once its first load has ended, so a
    // case can look at the rows directly. The fake's replies must be queued before this is called.
    // The page belongs to m_window, not to the caller.
    TahsilatEklePage *openPage(const std::shared_ptr<FakeServer> &fake, TahsilatEkleArgs args,
                               QSize size = QSize(1366, 768))
    {
        auto *page = new TahsilatEklePage(std::move(args));
        page->notifier().setCalls(fakeCalls(fake));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        finish(page->start({branchRecord("b1", "Merkez")}, std::nullopt));
        return page;
    }

private slots:
    // Runs after every case and after every data row. The window goes first, so the page is gone
    // before the signed-in state it was built under is reset.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // What each instalment takes: greedily in due order up to its open part (in the entry's
    // currency, cut down to the kuruş), the rest to the balance; shares plus balance are the
    // amount.
    void distribution_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QList<double>>("open");
        QTest::addColumn<QList<int>>("dueDays");
        QTest::addColumn<bool>("onlyNearest");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QStringList>("shares");
        QTest::addColumn<QString>("toBalance");
        QTest::addColumn<QString>("shownToInstalments");

        const QList<double> three{300, 500, 400};
        const QList<int> later{10, 40, 70};
        // Filled in due order: 300, then 500, then the 200 that are left out of the 400 owed.
        // Nothing remains for the balance.
        QTest::newRow("1000 over 300/500/400")
            << "1000" << three << later << false << "try"
            << QStringList{"300,00", "500,00", "200,00"} << "0,00"
            << "1.000,00 ₺";
        // The three instalments take 1200 together, so 300 of the 1500 are left over and go to the
        // balance.
        QTest::newRow("1500: 300 to the balance")
            << "1500" << three << later << false << "try"
            << QStringList{"300,00", "500,00", "400,00"} << "300,00"
            << "1.200,00 ₺";
        // With none overdue, "nearest" means the first instalment alone. It takes 300, and the
        // other 700 go to the balance although two more instalments are open.
        QTest::newRow("nearest, none overdue: the first only")
            << "1000" << three << later << true << "try" << QStringList{"300,00", "0,00", "0,00"}
            << "700,00"
            << "300,00 ₺";
        // "Nearest" covers both overdue instalments, 300 and 500. The third is due in 30 days and
        // takes nothing, even though 200 are still there.
        QTest::newRow("nearest, two overdue: both")
            << "1000" << three << QList<int>{-20, -5, 30} << true << "try"
            << QStringList{"300,00", "500,00", "0,00"} << "200,00"
            << "800,00 ₺";
        // 800 lira at 40 are 20 dollars, so 80 of the 100 dollars go to the balance. The shares
        // stay in the entry's currency, while the total shown is turned back into lira: 20 times
        // 40 is 800.
        QTest::newRow("USD at 40 on 800 open takes 20")
            << "100" << QList<double>{800} << QList<int>{-3} << true << "usd"
            << QStringList{"20,00"} << "80,00"
            << "800,00 ₺";
        // 100.01 divided by 40 is 2.50025 and is cut to 2,50, worth 100.00 lira. Rounding up to
        // 2,51 would make 100.40 lira, more than the instalment has open.
        QTest::newRow("USD at 40 on 100 open: cut down, never above")
            << "10" << QList<double>{100.01} << QList<int>{-3} << true << "usd"
            << QStringList{"2,50"} << "7,50"
            << "100,00 ₺";
    }
    // Builds one instalment per entry of `open`, so `dueDays` needs at least as many entries. The
    // currency is switched before the amount is set, and the shares are then expected without a
    // call to calculate(): the setters bring them up to date.
    void distribution()
    {
        QFETCH(QString, amount);
        QFETCH(QList<double>, open);
        QFETCH(QList<int>, dueDays);
        QFETCH(bool, onlyNearest);
        QFETCH(QString, currency);
        QFETCH(QStringList, shares);
        QFETCH(QString, toBalance);
        QFETCH(QString, shownToInstalments);
        QJsonArray vadeler;
        for (int i = 0; i < open.size(); ++i)
            vadeler.append(instalment(QStringLiteral("t%1").arg(i), open.at(i), dueDays.at(i)));
        auto fake = std::make_shared<FakeServer>();
        auto notifier = loaded(fake, preparation(vadeler));
        QVERIFY(!notifier->isLoading());
        QVERIFY(notifier->formReady());
        QCOMPARE(fake->prepared, QStringList{"in b1 m1"});
        QCOMPARE(notifier->selectedCurrency->objectId(), QStringLiteral("try"));
        QVERIFY(notifier->showsInstalments());

        if (currency == QLatin1String("usd"))
            notifier->selectCurrency(notifier->currencies.at(1));
        // The rate field is filled just for a foreign currency; in the main currency it stays
        // empty.
        QCOMPARE(notifier->rateText->text().isEmpty(), currency == QLatin1String("try"));
        notifier->amountText->setText(amount);
        notifier->setDistribute(true);
        notifier->setEnYakinVade(onlyNearest);
        QCOMPARE(shareTexts(*notifier), shares);
        QCOMPARE(notifier->toBalance.toString(), toBalance);
        // Shown in the main currency.
        QCOMPARE(notifier->inMainCurrency(notifier->toInstalments).toString() +
                     QStringLiteral(" ₺"),
                 shownToInstalments);
        // The rule behind every row: what goes to instalments and what goes to the balance add up
        // to the typed amount exactly, compared as Money and not as floating point. The parse
        // result is dereferenced, so each amount in the table has to be readable.
        QCOMPARE(notifier->toInstalments + notifier->toBalance, *Money::parse(amount).value);
    }

    // A typed share above its instalment's open part falls back to it with the toast; shares
    // above the amount hide the save until "meblagya_uygula" raises the amount to their sum.
    void typedShares()
    {
        auto fake = std::make_shared<FakeServer>();
        auto notifier =
            loaded(fake, preparation({instalment("t0", 800, -2), instalment("t1", 300, 20)}));
        notifier->amountText->setText("500");
        notifier->setDistribute(true);
        // With "nearest" off both instalments may take a share. The overdue one still comes first
        // and uses up the whole 500, as 800 are open on it.
        notifier->setEnYakinVade(false);
        QCOMPARE(shareTexts(*notifier), (QStringList{"500,00", "0,00"}));

        // Setting the text stands for the typing, and shareTyped() tells the notifier which field
        // changed. 900 is above the 800 open, so the field falls back to 800,00 and the toast's
        // text is returned; a share that fits returns nothing.
        notifier->shareTexts.at(0)->setText("900");
        const std::optional<QString> toast = notifier->shareTyped(0);
        QCOMPARE(toast, Lang::txt("odeme_tutari_kalan_tutardan_buyuk_olamaz"));
        QCOMPARE(notifier->shareTexts.at(0)->text(), QStringLiteral("800,00"));
        notifier->shareTexts.at(1)->setText("100");
        QCOMPARE(notifier->shareTyped(1), std::nullopt);
        // The typed shares are now 800 and 100 against an amount of 500. The balance part goes
        // down to -400 instead of stopping at zero, and in that state the save button is hidden.
        QCOMPARE(notifier->toInstalments.toString(), QStringLiteral("900,00"));
        QCOMPARE(notifier->toBalance.toString(), QStringLiteral("-400,00"));
        QVERIFY(notifier->sharesAboveAmount());
        QVERIFY(!notifier->showsSaveButton());

        // Raises the amount from 500 to the sum of the shares, 900. The shares stay as typed, so
        // the balance part becomes zero and the save button returns.
        notifier->meblagyaUygula();
        QCOMPARE(notifier->amountText->text(), QStringLiteral("900,00"));
        QCOMPARE(notifier->toBalance, Money());
        QVERIFY(notifier->showsSaveButton());
    }

    // What a save sends: the rate 1.0 in the main currency whatever the rate field holds, the
    // typed rate abroad, the shares in list order (also those that take nothing), nothing spread
    // while an order is set, and for a payment out the chosen source with only its own id.
    void requestBodies()
    {
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        auto notifier =
            loaded(fake, preparation({instalment("t0", 300, -2), instalment("t1", 500, 20)}));
        // Typed the local way, with a dot for thousands and a comma for decimals; the request
        // below must carry it as "1250.50". The note and the accrual type have spaces around them
        // to show that they are trimmed.
        notifier->amountText->setText("1.250,50");
        notifier->noteText->setText("  not  ");
        notifier->accrualTypeText->setText(" aidat ");
        notifier->setDistribute(true);
        // "Nearest" is on without having been set: the overdue t0 takes its 300, and t1, due in 20
        // days, takes nothing although 950,50 are left.
        QCOMPARE(shareTexts(*notifier), (QStringList{"300,00", "0,00"}));
        // The optional is empty when the save did not end in time, so it is tested before the
        // outcome inside is read.
        auto saved = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(saved && saved->saved);
        QCOMPARE(saved->message, Lang::txt("tahsilat_eklendi"));
        QCOMPARE(fake->collections.size(), 1);
        QJsonObject body = bodyOf(fake->collections.first().first);
        QCOMPARE(body.value("direction").toString(), QStringLiteral("in"));
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("1.0"));
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("try"));
        QCOMPARE(body.value("meblag").toString(), QStringLiteral("1250.50"));
        QCOMPARE(body.value("sourceType").toString(), QStringLiteral("nakit"));
        QCOMPARE(body.value("kasaId").toString(), QStringLiteral("k1"));
        // isNull() is true for a JSON null but not for a missing key, so this requires the unused
        // account id to be sent explicitly as null.
        QVERIFY(body.value("hesapId").isNull());
        QCOMPARE(body.value("aciklama").toString(), QStringLiteral("not"));
        QCOMPARE(body.value("tahakkukTurId").toString(), QStringLiteral("aidat"));
        QCOMPARE(body.value("tahsilatDagit").toBool(), true);
        const QJsonArray taksitler = body.value("taksitler").toArray();
        QCOMPARE(taksitler.size(), 2);
        QCOMPARE(taksitler.at(0).toObject().value("id").toString(), QStringLiteral("t0"));
        QCOMPARE(taksitler.at(0).toObject().value("price").toString(), QStringLiteral("300.00"));
        QCOMPARE(taksitler.at(0).toObject().value("orderId").toString(), QStringLiteral("ord-t0"));
        // The instalment that takes nothing is still listed, with the price "0.00".
        QCOMPARE(taksitler.at(1).toObject().value("price").toString(), QStringLiteral("0.00"));

        // In dollars at the typed selling rate.
        auto abroad = loaded(fake, preparation({}));
        abroad->amountText->setText("100");
        abroad->selectCurrency(abroad->currencies.at(1));
        // Switching to the selling side puts that side's rate, 41.5, into the field, shown with a
        // comma. On the wire it has a dot again, and the side travels along as kurAlisSatis.
        abroad->setRateSide("satis");
        QCOMPARE(abroad->rateText->text(), QStringLiteral("41,5"));
        QVERIFY(testsupport::awaitWithin(abroad->kaydet())->saved);
        body = bodyOf(fake->collections.last().first);
        QCOMPARE(body.value("kurDeger").toString(), QStringLiteral("41.5"));
        QCOMPARE(body.value("kurAlisSatis").toString(), QStringLiteral("satis"));
        QCOMPARE(body.value("currencyId").toString(), QStringLiteral("usd"));

        // For an order nothing is spread, whatever the switch said.
        auto forOrder = loaded(fake, preparation({instalment("t0", 300, -2)}),
                               {.user = member(), .orderId = QStringLiteral("o9")});
        // The order id decides over the switch: distribution is turned on here, yet the
        // instalments are not shown and the request says that nothing is spread.
        forOrder->amountText->setText("50");
        forOrder->setDistribute(true);
        QVERIFY(!forOrder->showsInstalments());
        QVERIFY(testsupport::awaitWithin(forOrder->kaydet())->saved);
        body = bodyOf(fake->collections.last().first);
        QCOMPARE(body.value("orderId").toString(), QStringLiteral("o9"));
        QCOMPARE(body.value("tahsilatDagit").toBool(), false);
        QCOMPARE(body.value("taksitler").toArray(), QJsonArray());

        // A payment out by transfer: "eft" with the account only, though a register was chosen.
        auto out = loaded(fake, preparation({}), {.user = member(), .balanceMode = true});
        // Changing the direction asks for a new preparation, so a second reply has to be queued
        // before setDirection() is called.
        fake->prepareReplies.append(preparation({}));
        QVERIFY(testsupport::awaitWithin(out->setDirection("out")).value_or(false));
        QCOMPARE(fake->prepared.last(), QStringLiteral("out b1 m1"));
        // A register is already selected after the load. Switching to "eft" and choosing the bank
        // then selects its single account, so both a register and an account are at hand when the
        // request is built and the source type has to decide between them.
        QVERIFY(out->kasaBankaModel.selectedKasa().has_value());
        out->kasaBankaModel.kaynakDegistir("eft");
        out->kasaBankaModel.bankaSec(out->kasaBankaModel.eftBankalar().first());
        QVERIFY(out->kasaBankaModel.selectedHesap().has_value());
        out->amountText->setText("75");
        out->accrualTypeText->setText("ignored");
        saved = testsupport::awaitWithin(out->kaydet());
        QVERIFY(saved && saved->saved);
        QCOMPARE(saved->message, Lang::txt("odeme_eklendi"));
        QCOMPARE(fake->payments.size(), 1);
        const QJsonObject paid = wire::paymentBody(fake->payments.first().first).toObject();
        QCOMPARE(paid.value("direction").toString(), QStringLiteral("out"));
        QCOMPARE(paid.value("sourceType").toString(), QStringLiteral("eft"));
        QCOMPARE(paid.value("hesapId").toString(), QStringLiteral("h1"));
        QVERIFY(paid.value("kasaId").isNull());
        // Unlike the unused register id, which is sent as null, the accrual type is left out of a
        // payment's body altogether, even when the field has text in it.
        QVERIFY(!paid.contains("tahakkukTurId"));
    }

    // Checks that stop a save before anything is sent, with the toast's text.
    void refusals_data()
    {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("currency");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<bool>("noRegister");
        QTest::addColumn<QString>("message");
        // The main-currency rows leave the rate blank, and it is not used for them: refusals()
        // touches the rate field only when the currency is "usd".
        QTest::newRow("blank amount") << ""
                                      << "try"
                                      << "" << false << Lang::txt("meblag_tanimlayin");
        QTest::newRow("zero amount") << "0"
                                     << "try"
                                     << "" << false << Lang::txt("meblag_tanimlayin");
        QTest::newRow("negative amount") << "-5"
                                         << "try"
                                         << "" << false << Lang::txt("meblag_tanimlayin");
        // The expected text comes from the parser itself: the save has to pass on the parser's
        // reason for refusing a third decimal, not a general message about the amount.
        QTest::newRow("three decimals, never rounded")
            << "10,555"
            << "try"
            << "" << false << Money::parse(QStringLiteral("10,555")).message();
        QTest::newRow("cash without register") << "10"
                                               << "try"
                                               << "" << true << Lang::txt("kasa_secin");
        QTest::newRow("foreign, blank rate") << "10"
                                             << "usd"
                                             << "" << false << rateErrorMessage(RateError::Empty);
        QTest::newRow("foreign, zero rate") << "10"
                                            << "usd"
                                            << "0" << false << rateErrorMessage(RateError::Zero);
    }
    void refusals()
    {
        QFETCH(QString, amount);
        QFETCH(QString, currency);
        QFETCH(QString, rate);
        QFETCH(bool, noRegister);
        QFETCH(QString, message);
        auto fake = std::make_shared<FakeServer>();
        auto notifier = loaded(fake, preparation({instalment("t0", 300, -2)}));
        notifier->amountText->setText(amount);
        if (currency == QLatin1String("usd")) {
            notifier->selectCurrency(notifier->currencies.at(1));
            notifier->rateText->setText(rate);
            // Reports the edit the way the field would. selectCurrency() has filled in a rate
            // before this, so the row's blank or zero has to replace it to be the one that is
            // checked.
            notifier->rateTyped();
        }
        // The load preselects the only register, so this row has to remove it for a cash entry to
        // be without one.
        if (noRegister)
            notifier->kasaBankaModel.kasaSec(std::nullopt);
        const auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome);
        QVERIFY(!outcome->saved);
        QCOMPARE(outcome->message, message);
        // Guards the comparison above, which would also pass if both texts were empty. The checks
        // after it make sure that nothing was sent and that the form is not left in its loading
        // state.
        QVERIFY(!message.isEmpty());
        QVERIFY(fake->collections.isEmpty());
        QVERIFY(!notifier->isLoading());
    }

    // A refusal keeps the form, its values and its key; the retry sends the same key, and only
    // a booked save starts a new one.
    void serverRefusalKeepsFormAndKey()
    {
        auto fake = std::make_shared<FakeServer>();
        auto notifier = loaded(fake, preparation({}));
        notifier->amountText->setText("120");
        fake->saveReplies = {RestResult::failure("Şube bulunamadı."), RestResult::ok()};
        // Read before the first save, because a booked save replaces it. Both recorded requests
        // must carry this key, and the notifier must hold a different one afterwards.
        const QString key = notifier->idempotencyKey();
        auto outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome && !outcome->saved);
        QCOMPARE(outcome->message, QStringLiteral("Şube bulunamadı."));
        QVERIFY(!notifier->isLoading());
        QCOMPARE(notifier->amountText->text(), QStringLiteral("120"));
        QCOMPARE(notifier->idempotencyKey(), key);
        outcome = testsupport::awaitWithin(notifier->kaydet());
        QVERIFY(outcome && outcome->saved);
        QCOMPARE(fake->collections.size(), 2);
        QCOMPARE(fake->collections.at(0).second, key);
        QCOMPARE(fake->collections.at(1).second, key);
        QVERIFY(notifier->idempotencyKey() != key);
    }

    // Two loads on their way: the one started last decides, whichever answers last.
    void latestLoadWins()
    {
        auto fake = std::make_shared<FakeServer>();
        TahsilatEklePageNotifier notifier({.user = member()});
        notifier.setCalls(fakeCalls(fake));
        // The two replies differ in instalment and register, so the end state shows which one was
        // applied.
        fake->prepareReplies = {preparation({instalment("a", 100, -1)}, "Eski Kasa"),
                                preparation({instalment("b", 200, -1)}, "Yeni Kasa")};
        fake->hold.holdNext();
        auto first = std::make_shared<std::optional<bool>>();
        // The lambda captures nothing and takes what it needs as parameters, which are copied into
        // the coroutine's frame and stay valid while it is suspended. The result goes through a
        // shared pointer for the same reason.
        auto runFirst = [](TahsilatEklePageNotifier *n,
                           std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto loading = n->subeSec(branchRecord("b1", "Merkez"));
            *out = co_await std::move(loading);
        };
        auto pendingFirst = runFirst(&notifier, first);
        // Waits until the first request has taken its reply and is held. Starting the second load
        // earlier could mix up which reply goes to which branch.
        QTRY_VERIFY_WITH_TIMEOUT(fake->hold.isHolding(), kLimit);
        const auto second =
            testsupport::awaitWithin(notifier.subeSec(branchRecord("b2", "Kadıköy")));
        QCOMPARE(second, std::optional<bool>(true));
        fake->hold.release();
        QTRY_VERIFY_WITH_TIMEOUT(first->has_value(), kLimit);
        // The overtaken load answers false and must leave the state alone: branch, instalments and
        // register below are still those of b2. The loading flag has to be down as well, even
        // though the older answer came in last.
        QCOMPARE(**first, false);
        QCOMPARE(notifier.selectedBranch->objectId(), QStringLiteral("b2"));
        QCOMPARE(notifier.instalments.size(), 1);
        QCOMPARE(notifier.instalments.first().id, QStringLiteral("b"));
        QCOMPARE(notifier.kasaBankaModel.selectedKasa()->get("name").toString(),
                 QStringLiteral("Yeni Kasa"));
        QVERIFY(!notifier.isLoading());
    }

    // A failed or malformed preparation is an error with a retry, never an empty form that
    // could be saved; the retry loads the branch again.
    void failedPreparation_data()
    {
        QTest::addColumn<RestResult>("reply");
        QTest::addColumn<QString>("message");
        QTest::newRow("refused") << RestResult::failure("Şube bulunamadı.") << "Şube bulunamadı.";
        RestResult malformed = preparation({});
        QJsonObject broken = malformed.result.toObject();
        // One instalment whose open amount is a word, beside currencies, registers and banks that
        // are all readable. The reply as a whole must be refused, not shown without the bad entry.
        broken.insert("vadeler", QJsonArray{QJsonObject{{"objectId", "x"}, {"kalanTutar", "yok"}}});
        malformed.result = broken;
        QTest::newRow("half readable") << malformed << Lang::txt("islem_basarisiz_oldu");
    }
    void failedPreparation()
    {
        QFETCH(RestResult, reply);
        QFETCH(QString, message);
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        // The first reply fails the opening load; the second is kept for the retry button.
        fake->prepareReplies = {reply, preparation({instalment("t0", 300, -2)})};
        TahsilatEklePage *page = openPage(fake, {.user = member()});
        QVERIFY(page->errorView());
        QVERIFY(page->errorView()->isVisible());
        QVERIFY(!page->saveButton());
        QCOMPARE(page->notifier().loadFailure->message, std::optional<QString>(message));
        // The notifier refuses by itself, so a save called without the button cannot get through
        // on a form that failed to load.
        const auto refused = testsupport::awaitWithin(page->notifier().kaydet());
        QVERIFY(refused && !refused->saved);
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            m_window->grab().save(
                renders +
                QStringLiteral("/tahsilat-error-%1.png")
                    .arg(QString::fromLatin1(QTest::currentDataTag()).replace(u' ', u'-')));
        }

        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // The click merely starts the new load, so the button is waited for. Two recorded
        // preparations then show that the retry asked again.
        QTRY_VERIFY_WITH_TIMEOUT(page->saveButton() != nullptr, kLimit);
        QCOMPARE(fake->prepared.size(), 2);
        QVERIFY(!page->errorView());
        QVERIFY(page->instalmentTable() == nullptr); // not spread until asked
        QVERIFY(page->row("vadeler"));
    }

    // The rows and the button per opening.
    void rows_data()
    {
        QTest::addColumn<bool>("balanceMode");
        QTest::addColumn<bool>("payOut");
        QTest::addColumn<bool>("dateRight");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("absent");
        QTest::addColumn<QString>("button");
        // Outside balance mode there is no direction to choose, so the "islem" row is absent. The
        // "kur" row is missing here because the entry starts in the main currency.
        QTest::newRow("point of sale")
            << false << false << true
            << QStringList{"sube", "tarih", "tutar", "vadeler", "aciklama", "tahakkuk_tur_id"}
            << QStringList{"islem", "kur"} << "kaydet";
        QTest::newRow("balance in")
            << true << false << true << QStringList{"islem", "tutar", "doviz", "vadeler"}
            << QStringList{"kur"} << "bakiye_ekle";
        // A payment out has nothing to spread and no accrual type, so both rows go away and the
        // button's caption changes with the direction.
        QTest::newRow("balance out") << true << true << true << QStringList{"islem", "tutar"}
                                     << QStringList{"vadeler", "tahakkuk_tur_id"} << "bakiye_cikar";
        QTest::newRow("no date permission")
            << false << false << false << QStringList{"tutar"} << QStringList{"tarih"} << "kaydet";
    }
    void rows()
    {
        QFETCH(bool, balanceMode);
        QFETCH(bool, payOut);
        QFETCH(bool, dateRight);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, absent);
        QFETCH(QString, button);
        m_app.signIn(dateRight ? Staff::admin() : Staff().grant("finans-st_add_payment"));
        auto fake = std::make_shared<FakeServer>();
        // The second reply is for the rows that pay out, where the change of direction loads
        // again; the other rows leave it in the queue.
        fake->prepareReplies = {preparation({instalment("t0", 300, -2)}), preparation({})};
        TahsilatEklePage *page = openPage(fake, {.user = member(), .balanceMode = balanceMode});
        if (balanceMode) {
            // A press on the ticked direction keeps it ticked and loads nothing.
            auto *ticked = page->findChild<widget::SCheckbox *>("tahsilatDirection_in");
            QVERIFY(ticked);
            // A plain checkbox would untick itself on this press and leave no direction chosen.
            // The page has to keep it ticked, and the single recorded preparation shows that no
            // reload followed.
            QTest::mouseClick(ticked->box(), Qt::LeftButton);
            QVERIFY(ticked->value());
            QCOMPARE(fake->prepared.size(), 1);
        }
        if (payOut) {
            testsupport::awaitWithin(page->notifier().setDirection("out"));
            QCOMPARE(fake->prepared.last(), QStringLiteral("out b1 m1"));
        }
        for (const QString &key : shown)
            QVERIFY2(page->row(key), qPrintable(key));
        for (const QString &key : absent)
            QVERIFY2(!page->row(key), qPrintable(key));
        QVERIFY(page->saveButton());
        // The caption is drawn by a label inside the button, so it is read from that child and not
        // from the button's own text.
        auto *caption = page->saveButton()->findChild<widget::ShrinkLabel *>();
        QVERIFY(caption);
        QCOMPARE(caption->text(), Lang::txt(button));
    }

    // A collection onto one instalment is booked in the instalment's branch whichever the
    // application shows, refused before anything is asked when the user may not work there,
    // and never sent to the balance when the branch's preparation does not list the instalment
    // (a record that names no branch).
    void singleInstalmentBranch_data()
    {
        QTest::addColumn<QString>("instalmentBranch"); // "" the record names none
        QTest::addColumn<QString>("prepared");         // the branch asked, "" nothing asked
        QTest::addColumn<QString>("refusal");          // the key kaydet answers, "" it saves
        // The application shows b1, but the instalment names b2, and b2 is what must be asked and
        // booked.
        QTest::newRow("instalment's branch, not the shown one") << "b2"
                                                                << "b2"
                                                                << "";
        // b9 is not among the branches handed to open() below, so the refusal comes before any
        // preparation is asked.
        QTest::newRow("a branch the user may not work in") << "b9"
                                                           << ""
                                                           << "sube_islem_yetkisi_yok";
        // Without a named branch the shown one, b1, is asked. Its reply lists t0 but not t7, and
        // the save must be refused instead of letting the money fall to the balance.
        QTest::newRow("no branch named, not listed where shown") << ""
                                                                 << "b1"
                                                                 << "taksit_subede_bulunamadi";
    }
    void singleInstalmentBranch()
    {
        QFETCH(QString, instalmentBranch);
        QFETCH(QString, prepared);
        QFETCH(QString, refusal);
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        // b2 lists the instalment; b1 (the shown branch) does not.
        fake->prepareReplies = {prepared == QLatin1String("b2")
                                    ? preparation({instalment("t7", 300, -3)})
                                    : preparation({instalment("t0", 500, -3)})};
        TahsilatEkleArgs args{.user = member(), .balanceMode = true, .taksitId = "t7"};
        // Set only when the row names a branch, so that "no branch" reaches the notifier as an
        // empty optional and not as an empty text.
        if (!instalmentBranch.isEmpty())
            args.taksitBranchId = instalmentBranch;
        TahsilatEklePageNotifier notifier(std::move(args));
        notifier.setCalls(fakeCalls(fake));
        const ServerRecord shown = branchRecord("b1", "Merkez");
        finish(notifier.open({shown, branchRecord("b2", "Kadıköy")}, shown));
        QCOMPARE(fake->prepared,
                 prepared.isEmpty() ? QStringList() : QStringList{"in " + prepared + " m1"});
        notifier.amountText->setText("300");
        notifier.calculate();
        // The button is hidden in the refused cases, and kaydet() is called anyway: it has to give
        // the reason itself and send nothing.
        QCOMPARE(notifier.showsSaveButton(), refusal.isEmpty());
        const auto outcome = testsupport::awaitWithin(notifier.kaydet());
        QVERIFY(outcome);
        if (!refusal.isEmpty()) {
            QCOMPARE(outcome->message, Lang::txt(refusal));
            QVERIFY(fake->collections.isEmpty());
            return;
        }
        QVERIFY2(outcome->saved, qPrintable(outcome->message));
        QCOMPARE(fake->collections.size(), 1);
        const QJsonObject body = bodyOf(fake->collections.first().first);
        QCOMPARE(body.value("branch").toString(), QStringLiteral("b2"));
        // The case does not switch distribution on; an entry opened for one instalment is spread
        // onto it without that.
        QCOMPARE(body.value("tahsilatDagit").toBool(), true);
        QCOMPARE(body.value("taksitler").toArray().first().toObject().value("id").toString(),
                 QStringLiteral("t7"));
    }

    // Spreading on the page: the table's rows, the totals in place while typing, and the save
    // hidden behind "meblagya_uygula" while the shares exceed the amount.
    void pageSpread()
    {
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        fake->prepareReplies = {
            preparation({instalment("t0", 300, -2), instalment("t1", 500, 30)})};
        // 40000 kuruş are 400,00. The overdue t0 takes 300 and, as t1 is not due yet, the other
        // 100 go to the balance.
        TahsilatEklePage *page =
            openPage(fake, {.user = member(), .amount = Money::fromKurus(40000)});
        page->notifier().setDistribute(true);
        QVERIFY(page->instalmentTable());
        QCOMPARE(page->instalmentTable()->model()->items().size(), 2);
        QCOMPARE(page->toInstalmentsLabel()->text(), QStringLiteral("300,00 ₺"));
        QCOMPARE(page->toBalanceLabel()->text(), QStringLiteral("100,00 ₺"));
        QVERIFY(page->saveButton());
        QVERIFY(!page->applyToAmountButton()->isVisible());

        page->notifier().setEnYakinVade(false);
        // 400 is within the 500 open on t1, so it stands. With the 300 of t0 the shares come to
        // 700 against an amount of 400, and the save gives way to the button that applies the sum
        // to the amount.
        page->notifier().shareTexts.at(1)->setText("400");
        page->notifier().shareTyped(1);
        QCOMPARE(page->toInstalmentsLabel()->text(), QStringLiteral("700,00 ₺"));
        QVERIFY(!page->saveButton());
        QVERIFY(page->applyToAmountButton()->isVisible());
        QTest::mouseClick(page->applyToAmountButton(), Qt::LeftButton);
        QCOMPARE(page->notifier().amountText->text(), QStringLiteral("700,00"));
        QVERIFY(page->saveButton());
    }

    // A booked save closes the dialog the page lives in with true; a refused one leaves it open.
    void saveClosesDialog()
    {
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeServer>();
        fake->prepareReplies = {preparation({})};
        // The first save is refused and the second booked, so the same page goes through both
        // outcomes.
        fake->saveReplies = {RestResult::failure("Kasa kapalı."), RestResult::ok()};
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        auto *dialog = new core::OverlayDialog(m_window.get(), false);
        auto *page = new TahsilatEklePage({.user = member(), .amount = Money::fromKurus(5000)});
        page->notifier().setCalls(fakeCalls(fake));
        dialog->cardLayout()->addWidget(page);
        dialog->open();
        finish(page->start({branchRecord("b1", "Merkez")}, std::nullopt));
        QVERIFY(page->saveButton());
        finish(page->save());
        QVERIFY(dialog->isVisible());
        // An invalid value means the dialog has not been closed with a result; after the booked
        // save it must be true.
        QVERIFY(!dialog->value().isValid());
        QVERIFY(page->saveButton());
        // Set up after the refused attempt, so the count below covers the booked save alone.
        QSignalSpy saved(page, &TahsilatEklePage::saved);
        finish(page->save());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(dialog->value(), QVariant(true));
        delete dialog;
    }

    // The opener's entry: a dialog titled by the caller's key holding the page; without a
    // branch in the application only the branch row shows, and closing it books nothing.
    void openedInDialog()
    {
        m_app.signIn(Staff::admin());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        // Shared with the coroutine, which writes to it when the dialog has closed. An empty
        // optional means it is still open, which is different from the answer false.
        auto result = std::make_shared<std::optional<bool>>();
        auto run = [](QWidget *context, std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            TahsilatEkleArgs args{.user = member(), .balanceMode = true};
            auto opened = TahsilatEklePage::open(context, std::move(args),
                                                 QStringLiteral("bakiye_ekle_cikar"));
            *out = co_await std::move(opened);
        };
        auto pending = run(m_window.get(), result);
        core::FramedDialog *dialog = nullptr;
        // The dialog appears at some point after the coroutine has started, so it is searched for
        // again on each poll, and the assignment inside the condition keeps the one found.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_window->findChild<core::FramedDialog *>()) != nullptr,
                                 kLimit);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt("bakiye_ekle_cikar"));
        auto *page = dialog->findChild<TahsilatEklePage *>();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(!page->showsSpinner(), kLimit);
        QVERIFY(page->row("sube"));
        QVERIFY(!page->row("tutar"));
        QVERIFY(!page->saveButton());
        QVERIFY(dialog->width() > 600);
        // Closing with an invalid value stands for leaving without a save, and open() must turn
        // that into a plain false.
        dialog->closeWith(QVariant());
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        QCOMPARE(**result, false);
    }

    // An opener without a window to stand over opens nothing and answers at once that nothing
    // was booked, instead of handing the dialog manager no parent.
    void openedWithoutContext()
    {
        m_app.signIn(Staff::admin());
        auto result = std::make_shared<std::optional<bool>>();
        auto run = [](std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            TahsilatEkleArgs args{.user = member(), .balanceMode = true};
            auto opened = TahsilatEklePage::open(nullptr, std::move(args),
                                                 QStringLiteral("bakiye_ekle_cikar"));
            *out = co_await std::move(opened);
        };
        auto pending = run(result);
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        QCOMPARE(**result, false);
        // There is no window to search under, so the whole application is checked for a dialog or
        // page left behind.
        QVERIFY(everyWidget<core::FramedDialog>().isEmpty());
        QVERIFY(everyWidget<TahsilatEklePage>().isEmpty());
    }

    // Over the stand-in: 1000 spread over two overdue instalments of 300 and 500 pays both and
    // puts 200 on the balance in one booking; the same keyed request sent again books nothing.
    void standinSpreadBooksOnce()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        standin::RecordStore &store = app->standin().store();
        store.create(
            tenant, "_User",
            {{"nameSurname", "Tahsilat Deneme"}, {"isStaff", false}, {"branchId", "subeMerkez"}},
            "tahsUye1");
        // Both instalments are overdue, by 20 and 5 days, so the default "nearest" setting covers
        // the two of them and distribution does not have to be adjusted.
        for (const auto &[id, amount, days] :
             QList<std::tuple<QString, double, int>>{{"tahsT1", 300, -20}, {"tahsT2", 500, -5}})
            store.create(tenant, "Taksit",
                         {{"userId", "tahsUye1"},
                          {"branchId", "subeMerkez"},
                          {"tutar", amount},
                          {"odenen", 0},
                          {"vadeTarih", dueInDays(days)},
                          {"cancel", false}},
                         id);

        TahsilatEklePageNotifier notifier(
            {.user = ServerRecord("_User", {{"objectId", "tahsUye1"}})});
        finish(notifier.open({branchRecord("subeMerkez", "Merkez")}, std::nullopt));
        QVERIFY2(notifier.formReady(),
                 qPrintable(notifier.loadFailure ? notifier.loadFailure->messageOr("?")
                                                 : QStringLiteral("not loaded")));
        QCOMPARE(notifier.instalments.size(), 2);
        notifier.amountText->setText("1000");
        notifier.setDistribute(true);
        QCOMPARE(shareTexts(notifier), (QStringList{"300,00", "500,00"}));
        QCOMPARE(notifier.toBalance.toString(), QStringLiteral("200,00"));
        // What the form sends, so the retry below is the very same request.
        auto sentEntry = std::make_shared<std::optional<CollectionEntry>>();
        auto calls = TahsilatEklePageNotifier::serverCalls();
        // The init-capture copies the real call before the member is replaced; calling through
        // `calls` itself would end up in this lambda again. The entry is copied out first, because
        // the next step moves it on.
        calls.saveCollection = [sentEntry, real = calls.saveCollection](CollectionEntry entry,
                                                                        QString key) {
            *sentEntry = entry;
            return real(std::move(entry), std::move(key));
        };
        notifier.setCalls(calls);
        // Has to be read before the save, which starts a new key once it is booked. The repeated
        // request below needs the old one.
        const QString key = notifier.idempotencyKey();
        const auto outcome = testsupport::awaitWithin(notifier.kaydet());
        QVERIFY(outcome);
        QVERIFY2(outcome->saved, qPrintable(outcome->message));

        const auto paymentsOf = [&] {
            return store
                .list(tenant, "FinansHareket", {.equals = QJsonObject{{"userId", "tahsUye1"}}})
                .size();
        };
        // One booking covers both instalments and the 200 on the balance, so a count of one is
        // expected and not three. The paid parts are then read from the stored instalments.
        QCOMPARE(paymentsOf(), 1);
        const auto paidOf = [&](const QString &id) {
            return readServerAmount(store.get(tenant, "Taksit", id)->fields.value("odenen"));
        };
        QCOMPARE(paidOf("tahsT1"), std::optional<Money>(Money::fromKurus(30000)));
        QCOMPARE(paidOf("tahsT2"), std::optional<Money>(Money::fromKurus(50000)));

        // The same request with the same key, as a retry after a lost answer would send it.
        QVERIFY(sentEntry->has_value());
        // Sent directly through the server calls, because the notifier already holds a new key and
        // would make a second booking. The answer must be a success, yet the number of bookings
        // stays at one.
        const auto repeated = testsupport::awaitWithin(
            TahsilatEklePageNotifier::serverCalls().saveCollection(**sentEntry, key));
        QVERIFY(repeated && repeated->success);
        QCOMPARE(paymentsOf(), 1);
        // A new key is a new booking.
        CollectionEntry again;
        // A plain 1000 to the member's balance, without instalments, filled in by hand. It shows
        // that a second booking does work and that the count stayed at one above because of the
        // key.
        again.payment.cariId = "tahsUye1";
        again.payment.branch = "subeMerkez";
        again.payment.meblag = Money::fromKurus(100000);
        again.payment.tarih = collection::wireDateText(QDateTime::currentDateTime());
        again.payment.source.sourceType = "nakit";
        again.payment.source.kasaId = notifier.kasaBankaModel.kasalar().first().objectId();
        again.payment.currency.kurDeger = collection::mainCurrencyRate();
        const auto fresh =
            testsupport::awaitWithin(TahsilatEklePageNotifier::serverCalls().saveCollection(
                again, notifier.idempotencyKey()));
        QVERIFY(fresh && fresh->success);
        QCOMPARE(paymentsOf(), 2);
    }

    // The page fits a laptop and a narrow window, also in Arabic; renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        m_app.signIn(Staff::admin());
        // Holds the language until the case ends, so the renders at the bottom are covered too.
        const testsupport::LanguageScope scope(language);
        auto fake = std::make_shared<FakeServer>();
        fake->prepareReplies = {
            preparation({instalment("t0", 300, -12, 1000), instalment("t1", 500, 18),
                         instalment("t2", 400, 48)})};
        TahsilatEklePage *page = openPage(
            fake, {.user = member(), .amount = Money::fromKurus(150000), .balanceMode = true},
            size);
        page->notifier().setDistribute(true);
        page->notifier().setEnYakinVade(false);
        QVERIFY(page->instalmentTable());
        // The share fields are numbered from 0, so the third one being there means the table has
        // built all its rows.
        QTRY_VERIFY_WITH_TIMEOUT(page->findChild<QWidget *>("tahsilatShare_2") != nullptr, kLimit);
        auto *scroll = page->findChild<QScrollArea *>("tahsilatScroll");
        QVERIFY(scroll);
        QVERIFY(page->saveButton());
        // The save stays in view under the scrolling form.
        const QRect button(page->saveButton()->mapTo(m_window.get(), QPoint()),
                           page->saveButton()->size());
        // The whole button must lie inside the window, measured in window coordinates, at each
        // size and language.
        QVERIFY(m_window->rect().contains(button));
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/tahsilat-") + suffix);
        // Grabs the widget inside the scroll area, which gives the full form including what lies
        // outside the viewport.
        scroll->widget()->grab().save(renders + QStringLiteral("/tahsilat-full-") + suffix);
        page->notifier().selectCurrency(page->notifier().currencies.at(1));
        // The foreign currency changes the form, so the layout has to settle before the next grab.
        QVERIFY(laidOut(scroll->widget()));
        scroll->widget()->grab().save(renders + QStringLiteral("/tahsilat-usd-") + suffix);
    }
};

// Creates the application object the widgets need and runs the slots. The test class is declared
// in a source file, so its moc output has to be included after it.
QTEST_MAIN(TestFinansTahsilat)
#include "tst_finans_tahsilat.moc"
