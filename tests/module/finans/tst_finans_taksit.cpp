// The instalment page and the order instalment form.
//
// Rules: the detail reply read all or nothing, the buttons each user and state gets, the edit
// form read with Money::parse ("1250.50" is 1250,50 TL, not 125050; a blank, 0 or negative
// amount and a missing due date are refused, never sent as 0 or without a date), the order
// instalment bound ("150,50" is 150,50 TL, checked against the open part, not passed as 0).
// The notifier over a staged server: load, a failed load kept as a failure with a retry, a late
// reply of an earlier load dropped, updates and deletions with their idempotency key. The page
// and the form as a user drives them, rendered at 1366x768, 700x900 and in Arabic under
// STRAVON_RENDER_DIR. When the stand-in has the instalment routes, the whole way over loopback.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/notifier/page/taksit_detail_notifier.h"
#include "module/finans/view/page/siparis_taksit_dialog.h"
#include "module/finans/view/page/taksit_detail_page.h"
#include "page/page_shell.h"
#include "standin/record_store.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using core::Lang;
using core::Money;
using core::RestResult;
using finans::SipariseTaksitEkle;
using finans::TaksitEditNotifier;
using finans::TaksitEditOpeners;
using finans::TaksitEditPage;
using testsupport::AnswerHold;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::reply;

// In a list of instalment fields: leave this field out.
const QString kDrop = QStringLiteral("<drop>");

// Expected amounts are given in whole kuruş, 100 to the lira, so 125050 stands for 1.250,50 TL and
// no expectation depends on how a double rounds.
Money kurus(qint64 value)
{
    return Money::fromKurus(value);
}

// Starts from ok() and fills in only the result, so the reply counts as a success whatever the map
// holds. A malformed reply is staged the same way: the call succeeds and the reading has to fail.
RestResult successWith(const QJsonObject &result)
{
    RestResult r = RestResult::ok();
    r.result = result;
    return r;
}

// Waits for a task without a value.
bool finish(QCoro::Task<> task)
{
    // The flag lives on the heap because the wait below can time out while the task is still
    // suspended. A late finish then writes to memory that the coroutine's own pointer keeps alive,
    // not to a dead stack variable.
    auto done = std::make_shared<bool>(false);
    // Task and flag go in as parameters, not as captures. The lambda object dies at the end of
    // this statement, whereas parameters are moved into the coroutine frame and stay valid across
    // the co_await. The local keeps the running task until the wait is over.
    auto runner = [](QCoro::Task<> inner, std::shared_ptr<bool> flag) -> QCoro::Task<> {
        co_await std::move(inner);
        *flag = true;
    }(std::move(task), done);
    // qWaitFor runs the event loop, which the awaited work needs in order to go on. The result is
    // false when the limit passes first.
    return QTest::qWaitFor([done] { return *done; }, kLimit);
}

// An empty optional means that the task did not finish in time, not that it was refused. Callers
// therefore test both, as in `refused && !refused->done`; with a bool inside, an unfinished form
// call compares unequal to both true and false.
template <typename T> std::optional<T> finishWith(QCoro::Task<T> task)
{
    const auto outcome = testsupport::awaitOutcome(std::move(task));
    if (!outcome.finished)
        return std::nullopt;
    return outcome.value;
}

// A server timestamp for half past nine local time on that day, written in UTC. At UTC+3, 5 March
// 2026 becomes 06:30Z. Reading it back in local time gives the same day in any zone, which the due
// date label and the date field checks rely on.
QString isoDay(int year, int month, int day)
{
    return QDateTime(QDate(year, month, day), QTime(9, 30), Qt::LocalTime)
        .toUTC()
        .toString(Qt::ISODateWithMs);
}

// `linked` is the part of the payment that counts for this instalment and `amount` is the whole
// payment, so 300 and 1000 describe a payment of 1.000 TL of which 300 is bound here.
QJsonObject payment(const QString &id, double linked, double amount, bool cancel,
                    const QJsonObject &extra = {})
{
    QJsonObject row{{"__className", "TaksitOdeme"},
                    {"paymentId", id},
                    {"baglananTutar", linked},
                    {"amount", amount},
                    {"base_date", isoDay(2026, 2, 10)},
                    {"source", "nakit"},
                    {"kasa", QJsonObject{{"name", "Merkez Kasa"}}},
                    {"cancel", cancel}};
    // insert replaces an existing key, so `extra` can override a base field as well as add one.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

// An instalment of 1.250,50 with 400 paid, two payments (one cancelled), a direct and an
// automatic order link and two log rows.
QJsonObject detailResult(const QJsonObject &taksitExtra = {})
{
    // The open part is stated, not computed: 1250.5 less 400 is 850.5 here, but a test that
    // changes only "tutar" still gets 850.5 as "kalanTutar". Change both when the two have to
    // agree.
    QJsonObject taksit{{"__className", "Taksit"},
                       {"objectId", "tk1"},
                       {"vadeTarih", isoDay(2026, 3, 5)},
                       {"tutar", 1250.5},
                       {"paymentTotal", 400},
                       {"kalanTutar", 850.5},
                       {"ertelemeSayisi", 2},
                       {"description", "Mart taksiti"},
                       {"orderId", "o1"},
                       {"branch", QJsonObject{{"objectId", "b7"}, {"branchName", "Ataşehir"}}},
                       {"customer", QJsonObject{{"__className", "_User"},
                                                {"objectId", "m1"},
                                                {"nameSurname", "Ayşe Yılmaz"}}}};
    // The extras reach only the instalment map. Tests that need other lists of payments, links or
    // logs change the returned object themselves.
    for (auto it = taksitExtra.begin(); it != taksitExtra.end(); ++it) {
        // Dropping a key is a case of its own, apart from setting it to 0: the reader has to cope
        // with a field that is absent.
        if (it.value() == QJsonValue(kDrop))
            taksit.remove(it.key());
        else
            taksit.insert(it.key(), it.value());
    }
    // The first link carries the instalment's own orderId, o1, and that is what the tests expect
    // to count as direct. The link to o2 differs from it and is the automatic one.
    return QJsonObject{
        {"taksit", taksit},
        {"logs",
         QJsonArray{
             QJsonObject{{"createdAt", isoDay(2026, 1, 2)}, {"message", "Taksit oluşturuldu"}},
             QJsonObject{{"createdAt", isoDay(2026, 2, 10)}, {"message", "Ödeme bağlandı"}}}},
        {"odemeler",
         QJsonArray{payment("p1", 400, 400, false, {{"note", "Elden"}}),
                    payment("p2", 300, 1000, true, {{"cancelMessage", "Yanlış kayıt"}})}},
        {"baglantilar", QJsonArray{QJsonObject{{"orderId", "o1"},
                                               {"items", "Gold Üyelik 12 Ay"},
                                               {"toplam", 1250.5},
                                               {"odenen", 400},
                                               {"kalan", 850.5}},
                                   QJsonObject{{"orderId", "o2"},
                                               {"items", "Kişisel Antrenman"},
                                               {"toplam", 200},
                                               {"odenen", 0},
                                               {"kalan", 200}}}}};
}

// What a staged server saw.
struct Staged
{
    // Both a counter for the checks and the index of the next answer, so setting it back to 0
    // starts the list of answers again.
    int loads = 0;
    QList<RestResult> answers; // one per load, the last repeated
    // Filled by position in stagedCalls, where the order is id, aciklama, tarih, key, tutar. The
    // call itself takes the amount before the key, so a field moved here has to be moved there
    // too.
    struct Update
    {
        QString id, aciklama, tarih, key;
        Money tutar;
    };
    QList<Update> updates;
    // Used up from the front, one per update. Once the list is empty, updates succeed.
    QList<RestResult> updateAnswers;
    // Gets an id for each delete call that was really made, so a deletion stopped inside the
    // notifier leaves the list as it was.
    QStringList deletes;
    // One standing answer that is not used up; it holds until the test sets another.
    RestResult deleteAnswer = RestResult::ok();
};

// The lambdas hold the shared pointer by value, so the record stays alive as long as a notifier
// keeps the calls. `hold` is a bare pointer and has to outlive any load made through these calls.
TaksitEditNotifier::Calls stagedCalls(const std::shared_ptr<Staged> &staged,
                                      AnswerHold *hold = nullptr)
{
    TaksitEditNotifier::Calls calls;
    calls.detay = [staged, hold](QString) {
        // The index stops at the last answer: with two answers, loads 0, 1 and 2 get answers 0, 1
        // and 1. With none staged the index is -1, and value() returns a default-built result
        // instead of reading out of range.
        const int index = std::min<int>(staged->loads, int(staged->answers.size()) - 1);
        ++staged->loads;
        // The answer is chosen when the call is made, before any holding back. A held load thus
        // keeps its own answer even when a later load overtakes it.
        QCoro::Task<RestResult> answer = reply(staged->answers.value(index));
        return hold ? hold->pass(std::move(answer)) : std::move(answer);
    };
    calls.guncelle = [staged](QString id, QString aciklama, QString tarih, Money tutar,
                              QString key) {
        // Recorded before the answer is chosen, so an update that the staged server refuses still
        // shows up in the list, with its key.
        staged->updates.append({id, aciklama, tarih, key, tutar});
        const RestResult answer =
            staged->updateAnswers.isEmpty() ? RestResult::ok() : staged->updateAnswers.takeFirst();
        return reply(answer);
    };
    calls.sil = [staged](QString id) {
        // Recorded whatever the answer is, so a refused deletion counts as a call as well.
        staged->deletes.append(id);
        return reply(staged->deleteAnswer);
    };
    return calls;
}

finans::taksit::Permissions allPermissions()
{
    return {.addPayment = true, .edit = true, .changeDate = true, .remove = true};
}

QString labelText(QWidget *parent, const QString &name)
{
    auto *label = parent ? parent->findChild<QLabel *>(name) : nullptr;
    return label ? label->text() : QStringLiteral("<none>");
}

// Several widgets can share a name, and one may exist but be hidden, so this returns the first
// that is not hidden on the way up to its window. Null means absent or hidden; use findChild to
// tell the two apart. The parent must not be null.
QWidget *visibleChild(QWidget *parent, const QString &name)
{
    for (QWidget *child : parent->findChildren<QWidget *>(name)) {
        if (child->isVisibleTo(parent->window()))
            return child;
    }
    return nullptr;
}

} // namespace

// Qt Test runs each private slot as a test, once per row if a slot of the same name with _data
// exists, and cleanup after each run. Tests that need a user sign in through m_app, and tests that
// need a window go through showInWindow, mostly by way of openPage. The rule tests call free
// functions and need neither.
class TestFinansTaksit : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the shown content through Qt's parent link, so resetting it deletes the page or form
    // too. Pointers that a test got from openPage or showInWindow are dead after that.
    std::unique_ptr<QWidget> m_window;

    // Assigning a new window destroys the earlier one with its content. A test that shows a page
    // after a form, as the one over loopback does, must not touch the form again.
    QWidget *showInWindow(QWidget *content, QSize size)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        // Without margins the content gets the full size asked for, so a picture named 700x900
        // really shows the page at that size.
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the window the parent of the content, which hands over its ownership.
        layout->addWidget(content);
        m_window->show();
        // Follows the window now on show, since the one set by an earlier call has just been
        // deleted.
        core::AppContext::instance().mainContext = m_window.get();
        return content;
    }

    // A page over a staged server, shown and loaded.
    TaksitEditPage *openPage(const std::shared_ptr<Staged> &staged, TaksitEditOpeners openers = {},
                             QSize size = {1366, 768}, bool hideAppBar = false,
                             std::optional<finans::taksit::Permissions> permissions = {})
    {
        // The calls have to be in place before page->start(), which makes the first load;
        // otherwise that load would not go to the staged server.
        auto *notifier = new TaksitEditNotifier;
        notifier->setCalls(stagedCalls(staged));
        // Left out, the permissions are not touched here and the notifier keeps those it has by
        // itself.
        if (permissions)
            notifier->setPermissions(*permissions);
        auto *page =
            new TaksitEditPage(QStringLiteral("tk1"), hideAppBar, std::move(openers), notifier);
        showInWindow(page, size);
        page->start();
        // On a timeout QTRY_VERIFY executes a plain `return;`, which does not compile in a
        // function that returns a pointer, so it sits in a void lambda. A timeout therefore marks
        // the test as failed, but the page is still returned and the test goes on.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // A failed QVERIFY leaves only this function: the test is marked as failed and the caller
    // carries on with its next line.
    void render(QWidget *window, const QString &name)
    {
        QVERIFY(testsupport::saveLaidOut(window, name));
    }

private slots:
    // Runs after each test and each data row, also when a check ended the test early. The window
    // goes first, so the widgets are taken down while the signed-in app they were built on still
    // exists.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // ---- rules ---------------------------------------------------------------------------------

    // A detail reply is taken whole or not at all: a half-read instalment never reaches the page.
    void readDetailAllOrNothing_data()
    {
        QTest::addColumn<QJsonObject>("result");
        // An empty text means that the reply is readable; otherwise it is the path of the first
        // thing that is not.
        QTest::addColumn<QString>("fault");
        QJsonObject noTaksit = detailResult();
        noTaksit.remove("taksit");
        // A list of the wrong type is an error, while a list that is missing reads as empty, as
        // readDetailFields shows.
        QJsonObject listNotList = detailResult();
        listNotList.insert("odemeler", QJsonObject{});
        QJsonObject badElement = detailResult();
        badElement.insert("logs", QJsonArray{1});
        // Amounts in a reply follow other rules than typed ones: the text "12,50" is refused here,
        // though the edit form takes a comma as the decimal sign. Text with a point, such as
        // "400.25", is read.
        QJsonObject badAmount = detailResult({{"tutar", "12,50"}});
        QJsonObject badLink = detailResult();
        badLink.insert("baglantilar", QJsonArray{QJsonObject{{"toplam", true}}});
        QTest::newRow("read") << detailResult() << QString();
        QTest::newRow("no instalment") << noTaksit << "taksit";
        QTest::newRow("payments not a list") << listNotList << "odemeler";
        // The path names the list alone when an element is not a map. When a field inside an
        // element is wrong, as in the last row, the path carries the index and the field.
        QTest::newRow("log not a map") << badElement << "logs";
        QTest::newRow("amount text with comma") << badAmount << "taksit.tutar";
        QTest::newRow("link amount a flag") << badLink << "baglantilar[0].toplam";
    }
    void readDetailAllOrNothing()
    {
        QFETCH(QJsonObject, result);
        QFETCH(QString, fault);
        const finans::taksit::DetailReading reading = finans::taksit::readDetail(result);
        QCOMPARE(reading.fault, fault);
        // Ties the two results together: there is a detail exactly when no path is reported, so a
        // caller may test either.
        QCOMPARE(reading.detail.has_value(), fault.isEmpty());
    }

    void readDetailFields()
    {
        // Three departures from a full reply at once: two numbers are absent and one amount comes
        // as text. None of them may make the reading fail.
        QJsonObject result = detailResult(
            {{"kalanTutar", kDrop}, {"ertelemeSayisi", kDrop}, {"paymentTotal", "400.25"}});
        result.remove("logs");
        const auto reading = finans::taksit::readDetail(result);
        QVERIFY(reading.detail);
        const finans::taksit::Detail &detail = *reading.detail;
        // The number 1250.5 in the reply is in lira and comes out as 125050 kuruş.
        QCOMPARE(detail.tutar, kurus(125050));
        QCOMPARE(detail.paymentTotal, kurus(40025));
        QCOMPARE(detail.kalanTutar, Money()); // missing counts as 0
        QVERIFY(detail.logs.isEmpty());
        // The absent count is shown as "0", not as a blank.
        QCOMPARE(finans::taksit::postponedText(detail.taksit), QStringLiteral("0"));
        QVERIFY(detail.customer);
        QVERIFY(!detail.cancelled);
        // Two payments, one cancelled: the header counts 1 over two rows.
        QCOMPARE(detail.odemeler.size(), 2);
        QCOMPARE(finans::taksit::activePaymentCount(detail.odemeler), 1);
        // p1 is bound with 400 of its 400, so repeating the whole amount would say nothing new. p2
        // is bound with 300 of 1.000 and has to show both.
        QVERIFY(!finans::taksit::showsWholeAmount(detail.odemeler.at(0)));
        QVERIFY(finans::taksit::showsWholeAmount(detail.odemeler.at(1)));
        QVERIFY(finans::taksit::isDirectLink(detail.baglantilar.at(0), detail.taksit));
        QVERIFY(!finans::taksit::isDirectLink(detail.baglantilar.at(1), detail.taksit));
    }

    void actions_data()
    {
        using finans::taksit::Actions;
        QTest::addColumn<QJsonObject>("taksitExtra");
        QTest::addColumn<bool>("editMode");
        QTest::addColumn<bool>("everything"); // else no permission at all
        QTest::addColumn<Actions>("expected");
        // What a user with every permission gets on an open instalment outside edit mode. The rows
        // below take buttons away from this set.
        const Actions view{.addPayment = true, .edit = true, .remove = true};
        QTest::newRow("open, view") << QJsonObject{} << false << true << view;
        // Edit mode swaps the edit and delete buttons for update and cancel; adding a payment
        // stays possible.
        QTest::newRow("open, edit mode")
            << QJsonObject{} << true << true
            << Actions{.addPayment = true, .update = true, .cancelEdit = true};
        // With nothing left to pay only the payment button goes. Editing and deleting do not
        // depend on the open part, and the negative and missing cases give the same set.
        QTest::newRow("nothing open") << QJsonObject{{"kalanTutar", 0}} << false << true
                                      << Actions{.edit = true, .remove = true};
        QTest::newRow("open part negative") << QJsonObject{{"kalanTutar", -5}} << false << true
                                            << Actions{.edit = true, .remove = true};
        QTest::newRow("open part missing") << QJsonObject{{"kalanTutar", kDrop}} << false << true
                                           << Actions{.edit = true, .remove = true};
        // A payment is collected from a customer, and the page hands that customer to its
        // collection opener, so without one the button has nothing to work with.
        QTest::newRow("no customer") << QJsonObject{{"customer", kDrop}} << false << true
                                     << Actions{.edit = true, .remove = true};
        // Cancelling outweighs the permissions: the user may do everything here and still gets no
        // button.
        QTest::newRow("cancelled") << QJsonObject{{"cancel", true}} << false << true << Actions{};
        QTest::newRow("no permission") << QJsonObject{} << false << false << Actions{};
    }
    void actions()
    {
        QFETCH(QJsonObject, taksitExtra);
        QFETCH(bool, editMode);
        QFETCH(bool, everything);
        QFETCH(finans::taksit::Actions, expected);
        const auto reading = finans::taksit::readDetail(detailResult(taksitExtra));
        QVERIFY(reading.detail);
        const finans::taksit::Permissions permissions =
            everything ? allPermissions() : finans::taksit::Permissions{};
        QCOMPARE(finans::taksit::actionsFor(&*reading.detail, editMode, permissions), expected);
        // A null detail is the state before a load or after a failed one. Full permissions are
        // passed on purpose, so the empty set can only come from the missing detail.
        QCOMPARE(finans::taksit::actionsFor(nullptr, false, allPermissions()),
                 finans::taksit::Actions{});
    }

    // The edit form: typed amounts read strictly, nothing at or below 0, never without a date.
    void readEdit_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withDate");
        QTest::addColumn<qint64>("kurus"); // -1: refused
        QTest::addColumn<QString>("message");
        const QString positive = Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
        // Points group and the comma is the decimal sign: "1.250,50" gives 125050 kuruş.
        QTest::newRow("grouped Turkish") << "1.250,50" << true << qint64(125050) << QString();
        // A single point before two digits is a decimal point, so this gives the same 125050.
        // Dropping the point as grouping would book 125050 TL, a hundred times too much.
        QTest::newRow("point decimal is not grouping")
            << "1250.50" << true << qint64(125050) << QString();
        QTest::newRow("trimmed") << "  99,9 " << true << qint64(9990) << QString();
        // A blank field has a message of its own, apart from the one for 0, so the user learns
        // that nothing was typed.
        QTest::newRow("blank is no 0")
            << "   " << true << qint64(-1) << core::amountErrorMessage(core::AmountError::Empty);
        QTest::newRow("zero") << "0" << true << qint64(-1) << positive;
        QTest::newRow("negative") << "-5" << true << qint64(-1) << positive;
        // The expected text is taken from what Money::parse reports for the same input. The row
        // thus pins that readEdit refuses and passes the parser's reason on, not which reason that
        // is.
        QTest::newRow("three decimals")
            << "12,505" << true << qint64(-1)
            << core::amountErrorMessage(Money::parse(QStringLiteral("12,505")).error);
        QTest::newRow("letters") << "12a" << true << qint64(-1)
                                 << core::amountErrorMessage(core::AmountError::NotANumber);
        // The amount is valid here, so the refusal can only come from the missing date.
        QTest::newRow("no due date")
            << "100" << false << qint64(-1) << Lang::txt(QStringLiteral("vade_tarihi_secin"));
    }
    void readEdit()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withDate);
        QFETCH(qint64, kurus);
        QFETCH(QString, message);
        const std::optional<QDateTime> date =
            withDate ? std::optional(QDateTime(QDate(2026, 3, 5), QTime(0, 0), Qt::LocalTime))
                     : std::nullopt;
        // The spaces around the description are there to be trimmed, which the last check of this
        // test looks at.
        const auto reading = finans::taksit::readEdit(typed, date, QStringLiteral("  not  "));
        QCOMPARE(reading.message, message);
        QCOMPARE(reading.values.has_value(), kurus >= 0);
        if (!reading.values)
            return;
        QCOMPARE(reading.values->tutar.kurus(), kurus);
        // The date leaves in local time without a zone mark, unlike the UTC timestamps in the
        // replies. The picked midnight stays 00:00 and is not shifted to the evening before.
        QCOMPARE(reading.values->tarih, QStringLiteral("2026-03-05T00:00:00.000"));
        QCOMPARE(reading.values->aciklama, QStringLiteral("not"));
    }

    // The order instalment: "150,50" is 150,50 TL, bound by the order's open part.
    void orderForm_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("withBranch");
        QTest::addColumn<bool>("withDate");
        // The order's open part in kuruş, the same unit as the expected amount.
        QTest::addColumn<qint64>("bound");
        QTest::addColumn<qint64>("kurus"); // -1: refused
        QTest::addColumn<QString>("refusalKey");
        // 15050 kuruş against a bound of 20000 passes; the next row lowers the bound to 10000 and
        // the same text is refused. An amount misread as 0 would not get the over-bound refusal
        // asked for there.
        QTest::newRow("comma decimal within bound")
            << "150,50" << true << true << qint64(20000) << qint64(15050) << QString();
        QTest::newRow("comma decimal over bound")
            << "150,50" << true << true << qint64(10000) << qint64(-1)
            << "siparisin_acik_hesabindan_buyuk_olamaz";
        // The form starts with this text when 150000 kuruş are open, as initialAmountText shows,
        // so sending it untouched has to work.
        QTest::newRow("first text of 1500")
            << "1500.0" << true << true << qint64(150000) << qint64(150000) << QString();
        // The bound itself is allowed, since an instalment may cover all that is open. One kuruş
        // more, 150001 against 150000, is refused in the next row.
        QTest::newRow("equal to bound")
            << "1.500,00" << true << true << qint64(150000) << qint64(150000) << QString();
        QTest::newRow("a kuruş over") << "1500,01" << true << true << qint64(150000) << qint64(-1)
                                      << "siparisin_acik_hesabindan_buyuk_olamaz";
        QTest::newRow("zero") << "0" << true << true << qint64(150000) << qint64(-1)
                              << "tutar_sifirdan_buyuk_olmali";
        QTest::newRow("negative") << "-10" << true << true << qint64(150000) << qint64(-1)
                                  << "tutar_sifirdan_buyuk_olmali";
        // A blank amount is treated as a field not filled in and gets the same message as a
        // missing branch or date, not the one for 0.
        QTest::newRow("blank") << " " << true << true << qint64(150000) << qint64(-1)
                               << "tum_alanlari_doldurun";
        QTest::newRow("no branch")
            << "10" << false << true << qint64(150000) << qint64(-1) << "tum_alanlari_doldurun";
        QTest::newRow("no date") << "10" << true << false << qint64(150000) << qint64(-1)
                                 << "tum_alanlari_doldurun";
    }
    void orderForm()
    {
        QFETCH(QString, typed);
        QFETCH(bool, withBranch);
        QFETCH(bool, withDate);
        QFETCH(qint64, bound);
        QFETCH(qint64, kurus);
        QFETCH(QString, refusalKey);
        const std::optional<core::ServerRecord> branch =
            withBranch ? std::optional(core::ServerRecord(
                             "Sube", QJsonObject{{"objectId", "b1"}, {"branchName", "Moda"}}))
                       : std::nullopt;
        // dueMoment turns a day into its last millisecond, which the expected 23:59:59.999 below
        // shows: the instalment is due by the end of that day.
        const std::optional<QDateTime> date =
            withDate ? std::optional(finans::siparis_taksit::dueMoment(QDate(2025, 3, 5)))
                     : std::nullopt;
        const auto reading =
            finans::siparis_taksit::readForm(branch, typed, date, Money::fromKurus(bound));
        QCOMPARE(reading.refusalKey, refusalKey);
        QCOMPARE(reading.request.has_value(), kurus >= 0);
        if (!reading.request)
            return;
        QCOMPARE(reading.request->meblag.kurus(), kurus);
        QCOMPARE(reading.request->branchId, QStringLiteral("b1"));
        // The fixed day is accepted whatever today is. Past days are kept out earlier, by the
        // form's pickDay, and not by readForm.
        QCOMPARE(reading.request->vadeTarih, QStringLiteral("2025-03-05T23:59:59.999"));
    }

    // Text that is no number is reported in amountMessage as a finished sentence, while the
    // refusals above come back as a translation key in refusalKey. A caller has to look at both.
    void orderFormUnreadableAmount()
    {
        const core::ServerRecord branch("Sube", QJsonObject{{"objectId", "b1"}});
        const auto reading = finans::siparis_taksit::readForm(
            branch, QStringLiteral("1.50.0"), finans::siparis_taksit::dueMoment(QDate(2025, 3, 5)),
            kurus(100000));
        QVERIFY(!reading.request);
        QVERIFY(!reading.amountMessage.isEmpty());
    }

    void openPartOfOrder_data()
    {
        QTest::addColumn<QJsonObject>("order");
        QTest::addColumn<qint64>("kurus");
        // 2000 less 500.5 already scheduled leaves 1499.5, that is 149950 kuruş. The scheduled
        // part comes as text and has to be read like a number.
        QTest::newRow("remainder less scheduled")
            << QJsonObject{{"remainder", 2000}, {"kalanTaksitTutari", "500.5"}} << qint64(149950);
        QTest::newRow("nothing scheduled") << QJsonObject{{"remainder", 1500}} << qint64(150000);
        QTest::newRow("all scheduled")
            << QJsonObject{{"remainder", 1500}, {"kalanTaksitTutari", 1500}} << qint64(0);
        // 1500 less 1600 would be -100; the result stops at 0, so no negative bound reaches the
        // form.
        QTest::newRow("over scheduled")
            << QJsonObject{{"remainder", 1500}, {"kalanTaksitTutari", 1600}} << qint64(0);
        // Plain subtraction would give 0 - (-100) = 100 TL open on an order with nothing left to
        // pay. A remainder of 0 has to decide the result by itself.
        QTest::newRow("nothing open")
            << QJsonObject{{"remainder", 0}, {"kalanTaksitTutari", -100}} << qint64(0);
        // An amount that cannot be read counts as nothing open. The form then accepts no amount,
        // since it must be above 0 and not above the bound.
        QTest::newRow("unreadable") << QJsonObject{{"remainder", "1.500,00"}} << qint64(0);
    }
    void openPartOfOrder()
    {
        QFETCH(QJsonObject, order);
        QFETCH(qint64, kurus);
        QCOMPARE(finans::siparis_taksit::acikBakiyeOf(order).kurus(), kurus);
    }

    // The first text uses a decimal point, no grouping and at least one decimal: 150000 gives
    // "1500.0" and 1234 gives "12.34". It is typed text as far as the form is concerned, so
    // Money::parse has to read it back as the same amount.
    void initialAmountText()
    {
        QCOMPARE(finans::siparis_taksit::initialAmountText(kurus(150000)), "1500.0");
        QCOMPARE(finans::siparis_taksit::initialAmountText(kurus(15050)), "150.5");
        QCOMPARE(finans::siparis_taksit::initialAmountText(kurus(1234)), "12.34");
    }

    // ---- notifier over a staged server ----------------------------------------------------------

    // A failed load is a failure, not an empty instalment: nothing can be done until a retry
    // loads it.
    void failedLoadThenRetry()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı")),
                           successWith(detailResult())};
        TaksitEditNotifier notifier;
        // Calls, permissions and id are set before the first load, since the load uses the staged
        // call and the id.
        notifier.setCalls(stagedCalls(staged));
        notifier.setPermissions(allPermissions());
        notifier.init(QStringLiteral("tk1"), false);
        QVERIFY(finish(notifier.load()));
        QVERIFY(notifier.loadFailure());
        QCOMPARE(notifier.loadFailure()->messageOr(QString()), "Sunucuya ulaşılamadı");
        QVERIFY(!notifier.detail());
        // All permissions were granted above, so the empty set follows from the missing detail.
        QCOMPARE(notifier.actions(), finans::taksit::Actions{});
        QVERIFY(!notifier.isLoading());
        // No update can leave from an unloaded page.
        QVERIFY(finishWith(notifier.guncelle()).has_value());
        // The check before only shows that the call came to an end; this one shows that nothing
        // was sent.
        QVERIFY(staged->updates.isEmpty());

        // The retry is the same load() on the same notifier, with no new init, and it takes the
        // second staged answer.
        QVERIFY(finish(notifier.load()));
        QVERIFY(!notifier.loadFailure());
        QVERIFY(notifier.detail());
        QCOMPARE(notifier.detail()->tutar, kurus(125050));
        QCOMPARE(staged->loads, 2);

        // A malformed reply is a failure too, and drops the record shown before.
        staged->answers = {successWith(QJsonObject{{"taksit", "?"}})};
        staged->loads = 0;
        QVERIFY(finish(notifier.load()));
        QVERIFY(notifier.loadFailure());
        // Keeping the old record would show the user amounts next to an error and let actions work
        // on stale data.
        QVERIFY(!notifier.detail());
    }

    void lateReplyOfEarlierLoadIsDropped()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        // The two replies differ only in the amount, 100 against 200 TL, so the amount tells which
        // reply the notifier kept.
        staged->answers = {successWith(detailResult({{"tutar", 100}})),
                           successWith(detailResult({{"tutar", 200}}))};
        AnswerHold hold;
        TaksitEditNotifier notifier;
        notifier.setCalls(stagedCalls(staged, &hold));
        notifier.init(QStringLiteral("tk1"), false);
        hold.holdNext();
        // The task is kept in a variable, since it stays open until the release further down and
        // is awaited there.
        auto first = notifier.load();
        // Wait until the first reply is really caught. If the second load started earlier, the
        // hold could catch that one and the order under test would be turned round.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        // The newer load runs to its end while the older one is still waiting.
        QVERIFY(finish(notifier.load()));
        QCOMPARE(notifier.detail()->tutar, kurus(20000));
        hold.release();
        QVERIFY(finish(std::move(first)));
        // The older reply of 100 TL has now arrived last and must not replace the newer 200.
        QCOMPARE(notifier.detail()->tutar, kurus(20000));
        // Dropping a late reply must not leave the page in its loading state.
        QVERIFY(!notifier.isLoading());
    }

    // The update: refusals send nothing; a failure keeps edit mode, the typed values and the key;
    // a success sends the parsed amount, renews the key and reloads.
    void updateSendsParsedAmountWithOneKey()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditNotifier notifier;
        notifier.setCalls(stagedCalls(staged));
        notifier.setPermissions(allPermissions());
        notifier.init(QStringLiteral("tk1"), false);
        QVERIFY(finish(notifier.load()));
        notifier.setEditMode(true);
        QVERIFY(notifier.editMode());
        // Entering edit mode fills the fields from the record, in Turkish form: 1250.5 becomes
        // "1.250,50". Date and description come from the same record.
        QCOMPARE(notifier.amountController()->text(), QStringLiteral("1.250,50"));
        QCOMPARE(notifier.descriptionController()->text(), QStringLiteral("Mart taksiti"));
        QCOMPARE(notifier.selectedDate()->date(), QDate(2026, 3, 5));

        // One text for each kind of refusal: blank, zero, negative and three decimals.
        for (const QString &typed : {QStringLiteral(""), QStringLiteral("0"), QStringLiteral("-1"),
                                     QStringLiteral("1,234")}) {
            notifier.amountController()->setText(typed);
            const auto refused = finishWith(notifier.guncelle());
            QVERIFY(refused && !refused->done);
            QVERIFY2(!refused->message.isEmpty(), qPrintable(typed));
        }
        QVERIFY(staged->updates.isEmpty());
        QVERIFY(notifier.editMode());

        // Read before the first send, so that both attempts below can be compared with it.
        const QString key = notifier.idempotencyKey();
        QVERIFY(!key.isEmpty());
        notifier.amountController()->setText(QStringLiteral("1250.50"));
        notifier.descriptionController()->setText(QStringLiteral(" Nisan "));
        notifier.setSelectedDate(QDateTime(QDate(2026, 4, 1), QTime(0, 0), Qt::LocalTime));
        // Used in order: the first attempt is refused by the server, the second goes through.
        staged->updateAnswers = {RestResult::failure(QStringLiteral("Ödenen tutarın altına "
                                                                    "indirilemez")),
                                 RestResult::ok()};
        const auto refused = finishWith(notifier.guncelle());
        QVERIFY(refused && !refused->done);
        QCOMPARE(refused->message, QStringLiteral("Ödenen tutarın altına indirilemez"));
        QVERIFY(notifier.editMode());
        QCOMPARE(notifier.amountController()->text(), QStringLiteral("1250.50"));
        // Nothing was saved, so a page closed now must not report a change to whoever opened it.
        QVERIFY(!notifier.changed());
        QVERIFY(!notifier.isLoading());

        // Sent again without typing anything: the values and the key kept from the refused attempt
        // have to be enough.
        const auto saved = finishWith(notifier.guncelle());
        QVERIFY(saved && saved->done);
        QCOMPARE(saved->message, Lang::txt(QStringLiteral("taksit_guncellendi")));
        // Both attempts reached the server, and the loop below demands that they match in every
        // field. "1250.50" went out as 125050 kuruş each time.
        QCOMPARE(staged->updates.size(), 2);
        for (const Staged::Update &update : staged->updates) {
            QCOMPARE(update.id, QStringLiteral("tk1"));
            QCOMPARE(update.tutar, kurus(125050));
            QCOMPARE(update.tarih, QStringLiteral("2026-04-01T00:00:00.000"));
            QCOMPARE(update.aciklama, QStringLiteral("Nisan"));
            QCOMPARE(update.key, key); // the retry is the same booking
        }
        // The next edit is another booking and needs its own key. Under the old one a server that
        // keeps keys would take it for a repeat, as the test over loopback shows.
        QVERIFY(notifier.idempotencyKey() != key);
        QVERIFY(notifier.changed());
        QVERIFY(!notifier.editMode());
        // The first load and the reload after the success; the refused attempt did not load again.
        QCOMPARE(staged->loads, 2);
    }

    // Without "tarihDuzenler" the record's own due date goes with the update; an instalment
    // without one cannot be updated at all.
    void updateWithoutDatePermission()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditNotifier notifier;
        notifier.setCalls(stagedCalls(staged));
        // Only editing is allowed; the flags not named stay false, changeDate among them.
        notifier.setPermissions({.edit = true});
        notifier.init(QStringLiteral("tk1"), false);
        QVERIFY(finish(notifier.load()));
        notifier.setEditMode(true);
        QVERIFY(finishWith(notifier.guncelle())->done);
        QCOMPARE(staged->updates.size(), 1);
        // The expected text is computed from the same UTC timestamp that the reply carried, so the
        // check holds in any time zone. It keeps the record's 09:30, where a picked date would go
        // out with 00:00.
        const QDateTime due = QDateTime::fromString(isoDay(2026, 3, 5), Qt::ISODateWithMs);
        QCOMPARE(staged->updates.first().tarih,
                 due.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz")));

        // The load counter is already past the end of this one-element list; the index stops at
        // the last answer, so the next load gets this record without a due date.
        staged->answers = {successWith(detailResult({{"vadeTarih", kDrop}}))};
        QVERIFY(finish(notifier.load()));
        notifier.setEditMode(true);
        const auto refused = finishWith(notifier.guncelle());
        QVERIFY(refused && !refused->done);
        QCOMPARE(refused->message, Lang::txt(QStringLiteral("vade_tarihi_secin")));
        // Still the one update from before: the refusal came from the notifier and not from the
        // server.
        QCOMPARE(staged->updates.size(), 1);
    }

    void deleteOutcomes()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditNotifier notifier;
        notifier.setCalls(stagedCalls(staged));
        notifier.setPermissions(allPermissions());
        notifier.init(QStringLiteral("tk1"), false);
        QVERIFY(finish(notifier.load()));
        staged->deleteAnswer = RestResult::failure(QStringLiteral("Ödemesi olan taksit silinemez"));
        auto refused = finishWith(notifier.sil());
        QVERIFY(refused && !refused->done);
        QCOMPARE(refused->message, QStringLiteral("Ödemesi olan taksit silinemez"));
        // A refused deletion leaves nothing to report when the page closes.
        QVERIFY(!notifier.changed());
        QVERIFY(!notifier.isLoading());

        staged->deleteAnswer = RestResult::ok();
        // After a deletion the record is loaded again and comes back marked as cancelled, so the
        // new answer has to be staged before sil() is called.
        staged->answers = {successWith(detailResult({{"cancel", true}}))};
        auto done = finishWith(notifier.sil());
        QVERIFY(done && done->done);
        QVERIFY(notifier.changed());
        QVERIFY(notifier.cancelled());
        QCOMPARE(notifier.actions(), finans::taksit::Actions{});
        // Nothing more can be done on a cancelled instalment.
        QVERIFY(!finishWith(notifier.sil())->done);
        // The refused call and the accepted one. The third sil() was stopped before it reached the
        // server.
        QCOMPARE(staged->deletes.size(), 2);
    }

    // ---- the page
    // --------------------------------------------------------------------------------

    void pageShowsTheInstalment()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditPage *page = openPage(staged, {}, {1366, 768}, false, allPermissions());
        QCOMPARE(labelText(page, "taksitAmount"), QStringLiteral("1.250,50"));
        QCOMPARE(labelText(page, "taksitPaid"), QStringLiteral("400,00"));
        QCOMPARE(labelText(page, "taksitOpen"), QStringLiteral("850,50"));
        QCOMPARE(labelText(page, "taksitPostponed"), QStringLiteral("2"));
        // The reply carries the due date as a UTC timestamp; the label shows the local day, day
        // first.
        QCOMPARE(labelText(page, "taksitDueDate"), QStringLiteral("05-03-2026"));
        QCOMPARE(labelText(page, "taksitPaymentCount"),
                 QStringLiteral("1 ") + Lang::txt(QStringLiteral("odeme")));
        // The cancelled payment is left out of the count above but keeps its row.
        QCOMPARE(page->findChildren<QWidget *>("taksitPaymentRow").size(), 2);
        // Only the cancelled payment of 300 out of 1.000 shows its whole amount.
        const QList<QLabel *> wholes = page->findChildren<QLabel *>("taksitPaymentWhole");
        QCOMPARE(wholes.size(), 1);
        QVERIFY(wholes.first()->text().startsWith(QStringLiteral("1.000,00 ")));
        QCOMPARE(labelText(page, "taksitPaymentCancelReason"),
                 Lang::txt(QStringLiteral("iptal_nedeni")) + QStringLiteral(": Yanlış kayıt"));
        QCOMPARE(page->findChildren<QWidget *>("taksitLinkRow").size(), 2);
        QCOMPARE(page->findChildren<QLabel *>("taksitLogDate").size(), 2);
        for (const char *name : {"taksitAddPayment", "taksitEdit", "taksitDelete"})
            QVERIFY2(visibleChild(page, QLatin1String(name)), name);
        QVERIFY(!visibleChild(page, "taksitUpdate"));
        QVERIFY(page->appBar());
        QCOMPARE(labelText(page, "taksitIdText"), QStringLiteral("tk1"));
        // Calls the copy action directly, then reads the clipboard, which has to hold the id alone
        // without any label.
        page->copyId();
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("tk1"));
    }

    void pageWithoutDatePermissionAndCancelled()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult({{"cancel", true}}))};
        TaksitEditPage *page =
            openPage(staged, {}, {1366, 768}, true, finans::taksit::Permissions{.edit = true});
        QVERIFY(!page->appBar());
        // findChild also finds hidden widgets, so this asks that the date field was not built at
        // all, which is more than not being shown.
        QVERIFY(!page->findChild<QWidget *>("taksitDateField"));
        QVERIFY(visibleChild(page, "taksitCancelledBanner"));
        // The edit permission is granted, so a missing edit button shows that the cancelled state
        // decides.
        for (const char *name : {"taksitAddPayment", "taksitEdit", "taksitDelete", "taksitUpdate"})
            QVERIFY2(!page->findChild<QWidget *>(QLatin1String(name)), name);
        // The data still shows.
        QCOMPARE(page->findChildren<QWidget *>("taksitPaymentRow").size(), 2);
        QVERIFY(visibleChild(page, "taksitIdBox"));
    }

    void pageFailedLoadShowsErrorAndRetry()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {RestResult::failure(QStringLiteral("Bağlantı hatası")),
                           successWith(detailResult())};
        TaksitEditPage *page = openPage(staged, {}, {1366, 768}, false, allPermissions());
        // openPage returns when loading is over, whether it worked or not, so the error view is
        // already there.
        QVERIFY(page->errorView());
        QVERIFY(page->errorView()->isVisible());
        // The error takes the place of the content; leaving the empty instalment visible behind it
        // would look like one with no amounts.
        QVERIFY(!page->scrollArea()->isVisible());
        QVERIFY(!page->findChild<QWidget *>("taksitEdit"));
        render(m_window.get(), QStringLiteral("taksit-error-1366x768-tr"));
        QVERIFY(page->retryButton());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        // The click only starts the load. The edit button turns up once the reply is in and the
        // page is rebuilt, so its presence marks the end of the retry.
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild(page, "taksitEdit") != nullptr, kLimit);
        QVERIFY(!page->errorView());
        QCOMPARE(staged->loads, 2);
    }

    // Edit through the buttons: the amount typed "1250.50" goes as 1250,50 after the confirmation.
    void pageEditAndUpdate()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditPage *page = openPage(staged, {}, {1366, 768}, false, allPermissions());
        QTest::mouseClick(visibleChild(page, "taksitEdit"), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild(page, "taksitAmountInput") != nullptr, kLimit);
        QVERIFY(visibleChild(page, "taksitDateInput"));
        QVERIFY(visibleChild(page, "taksitDescriptionInput"));
        render(m_window.get(), QStringLiteral("taksit-edit-1366x768-tr"));
        auto *amount = page->findChild<widget::STextInput *>("taksitAmountInput");
        // The field starts with "1.250,50"; selecting it lets the typed text replace that instead
        // of being added to it.
        amount->lineEdit()->selectAll();
        QTest::keyClicks(amount->lineEdit(), QStringLiteral("1250.50"));
        // Typed text has to arrive in the controller, since guncelle() reads the amount from there
        // and not from the widget.
        QCOMPARE(page->notifier().amountController()->text(), QStringLiteral("1250.50"));

        // A blank amount is refused before anything is asked or sent.
        page->notifier().amountController()->setText(QString());
        // Awaited directly: with a refused amount runUpdate returns by itself. If it asked for
        // confirmation, nobody would answer the dialog and the wait would run into its limit.
        QVERIFY(finish(page->runUpdate()));
        QVERIFY(!visible<widget::ConfirmDialog>());
        QVERIFY(staged->updates.isEmpty());

        page->notifier().amountController()->setText(QStringLiteral("1250.50"));
        // The click starts a task that stops at the confirmation, so the dialog is waited for and
        // the update leaves only after its button is pressed.
        QTest::mouseClick(visibleChild(page, "taksitUpdate"), Qt::LeftButton);
        auto *confirm = waitVisible<widget::ConfirmDialog>();
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(staged->updates.size(), 1, kLimit);
        QCOMPARE(staged->updates.first().tutar, kurus(125050));
        // The edit button belongs to view mode, so its return shows that the page has left edit
        // mode after the update.
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild(page, "taksitEdit") != nullptr, kLimit);
        QVERIFY(page->notifier().changed());
    }

    // What the page opens, and what it reloads and reports afterwards.
    void pageOpenersReloadAndMarkChanged()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        auto opened = std::make_shared<QStringList>();
        TaksitEditOpeners openers;
        // The openers run to their end without suspending, so reading `opened` from the closure is
        // fine. One that awaited something would need its captures to outlive the call.
        openers.collection = [opened](QWidget *, QJsonObject customer, QString taksitId,
                                      QString branchId) -> QCoro::Task<> {
            // Gives "collection:m1:tk1@b7" for the fixture, so a single text shows that customer,
            // instalment and branch all arrived in the right places.
            opened->append(QStringLiteral("collection:") + customer.value("objectId").toString() +
                           u':' + taksitId + u'@' + branchId);
            co_return;
        };
        openers.payment = [opened](QWidget *, QString id) -> QCoro::Task<> {
            opened->append(QStringLiteral("payment:") + id);
            co_return;
        };
        openers.order = [opened](QWidget *, QString id) -> QCoro::Task<> {
            opened->append(QStringLiteral("order:") + id);
            co_return;
        };
        TaksitEditPage *page = openPage(staged, openers, {1366, 768}, false, allPermissions());
        // The second link row belongs to o2, the order that is not the instalment's own, so the id
        // has to come from the row and not from the record.
        QTest::mouseClick(page->findChildren<QWidget *>("taksitLinkRow").at(1), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(staged->loads, 2, kLimit);
        // The load is counted when it starts, so the reload may still be running here. Rows are
        // looked up and clicked only after it ends, as a widget found before could be replaced by
        // it.
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(!page->notifier().changed()); // an order page changes nothing here
        QTest::mouseClick(page->findChildren<QWidget *>("taksitPaymentRow").at(0), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(staged->loads, 3, kLimit);
        // Coming back from a payment marks the page as changed at once, since the payment may have
        // been altered or cancelled there.
        QVERIFY(page->notifier().changed());
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild(page, "taksitAddPayment") != nullptr, kLimit);
        QTest::mouseClick(visibleChild(page, "taksitAddPayment"), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(staged->loads, 4, kLimit);
        // Compares the whole list in order, so an opener called twice or one too many fails as
        // well.
        QCOMPARE(*opened, (QStringList{"order:o2", "payment:p1", "collection:m1:tk1@b7"}));
    }

    // The app bar closes the page with `changed`, read when it is pressed.
    void appBarReturnsChanged()
    {
        m_app.signIn(Staff::admin());
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        auto *notifier = new TaksitEditNotifier;
        notifier->setCalls(stagedCalls(staged));
        auto *page = new TaksitEditPage(QStringLiteral("tk1"), false, {}, notifier);
        auto *navigator = new core::Navigator(new QWidget);
        showInWindow(navigator, {1366, 768});
        // Two levels of emptiness: the outer optional stays empty until push returns, and the
        // QVariant inside is what the page was closed with.
        auto result = std::make_shared<std::optional<QVariant>>();
        // push stays suspended until the page closes, long after this lambda object is gone, so
        // everything it needs is passed as a parameter. The variable keeps the task until the end
        // of the test.
        auto pushed = [](core::Navigator *nav, QWidget *content,
                         std::shared_ptr<std::optional<QVariant>> out) -> QCoro::Task<> {
            *out = co_await nav->push(content);
        }(navigator, page, result);
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit);
        // Set after the page and its app bar were built: a value taken at construction would still
        // be false when the button is pressed.
        notifier->markChanged();
        QTest::mouseClick(page->appBar()->backButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        QCOMPARE(**result, QVariant(true));
    }

    void pageLayout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("editing");
        // The rows cross a wide and a narrow window with a left-to-right and a right-to-left
        // language; the narrow Arabic one is also tested with the edit fields open.
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr") << false;
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr") << false;
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << QStringLiteral("ar") << false;
        QTest::newRow("700x900 ar edit") << QSize(700, 900) << QStringLiteral("ar") << true;
    }
    void pageLayout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, editing);
        m_app.signIn(Staff::admin());
        // Set before the page is built, so its texts and direction come out in that language, and
        // kept until the test function ends.
        const testsupport::LanguageScope scope(language);
        auto staged = std::make_shared<Staged>();
        staged->answers = {successWith(detailResult())};
        TaksitEditPage *page = openPage(staged, {}, size, false, allPermissions());
        if (editing)
            page->notifier().setEditMode(true);
        QVERIFY(laidOut(page));
        QScrollArea *scroll = page->scrollArea();
        QVERIFY(scroll->isVisible());
        // Nothing runs off the side.
        QWidget *body = scroll->widget();
        // A body wider than the viewport would mean sideways scrolling, which the page must not
        // need at 700 pixels.
        QVERIFY(body->width() <= scroll->viewport()->width());
        for (const char *name : {"taksitSummary", "taksitPayments", "taksitLinks", "taksitIdBox"}) {
            QWidget *box = body->findChild<QWidget *>(QLatin1String(name));
            QVERIFY2(box, name);
            // The boxes can be nested, so their corner is mapped into the body's coordinates
            // before it is compared with the body's width.
            const QRect area(box->mapTo(body, QPoint()), box->size());
            // QRect::right() is left plus width minus 1, so a box that fills a body of 700 pixels
            // ends at 699 and passes.
            QVERIFY2(area.left() >= 0 && area.right() <= body->width(), name);
        }
        // Gives names such as "700x900-ar-edit", so no row overwrites the picture of another.
        const QString suffix = QStringLiteral("%1x%2-%3%4")
                                   .arg(size.width())
                                   .arg(size.height())
                                   .arg(language, editing ? QStringLiteral("-edit") : QString());
        render(m_window.get(), QStringLiteral("taksit-") + suffix);
        // A second picture of the whole body, including what lies below the visible part of the
        // scroll area. It is taken only when a target directory is set.
        if (!testsupport::renderDir().isEmpty())
            body->grab().save(testsupport::renderDir() + QStringLiteral("/taksit-full-") + suffix +
                              QStringLiteral(".png"));
    }

    // ---- the order instalment form
    // -----------------------------------------------------------------

    void orderFormSendsParsedAmountWithOneKey()
    {
        m_app.signIn(Staff::admin());
        // Filled by position in the create call below, where the amount comes last although the
        // call takes it third.
        struct Sent
        {
            QString orderId, branchId, vadeTarih, key;
            Money meblag;
        };
        auto sent = std::make_shared<QList<Sent>>();
        // One refusal, then one success. takeFirst() needs an element, so this test allows exactly
        // two sends; the refusals checked before them must not use one up.
        auto answers = std::make_shared<QList<RestResult>>(QList<RestResult>{
            RestResult::failure(QStringLiteral("Açık hesap aşıldı")), RestResult::ok()});
        const core::ServerRecord moda("Sube",
                                      QJsonObject{{"objectId", "b1"}, {"branchName", "Moda"}});
        // 20000 kuruş are open, and no branch is chosen although there is one to choose from.
        auto *form = new SipariseTaksitEkle(QJsonObject{{"objectId", "o1"}}, kurus(20000), {moda},
                                            std::nullopt);
        form->setCreateCall([sent, answers](QString orderId, QString branchId, Money meblag,
                                            QString vadeTarih, QString key) {
            sent->append({orderId, branchId, vadeTarih, key, meblag});
            return reply(answers->takeFirst());
        });
        QStringList notices;
        connect(form, &SipariseTaksitEkle::noticeRaised, this,
                [&notices](const QString &text, bool) { notices.append(text); });
        showInWindow(form, {520, 640});
        // Without a branch only the branch box shows.
        QVERIFY(!form->findChild<QWidget *>("sipariseTaksitAmount"));
        // The amount is filled in from the open part, 20000 kuruş as "200.0", even before the
        // field for it is built.
        QCOMPARE(form->amountController()->text(), QStringLiteral("200.0"));
        form->selectBranch(moda);
        QVERIFY(form->findChild<QWidget *>("sipariseTaksitAmount"));
        QCOMPARE(labelText(form, "sipariseTaksitOpen"), QStringLiteral("200,00"));
        render(m_window.get(), QStringLiteral("siparis-taksit-520x640-tr"));

        // No day picked yet.
        QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(false));
        QCOMPARE(notices.last(), Lang::txt(QStringLiteral("tum_alanlari_doldurun")));
        // Yesterday is ignored instead of being stored and refused later, so no date is selected
        // afterwards.
        form->pickDay(QDate::currentDate().addDays(-1)); // not selectable
        QVERIFY(!form->selectedDate());
        // Counted from today, so the day stays selectable whenever the test runs.
        const QDate day = QDate::currentDate().addDays(30);
        form->pickDay(day);
        QVERIFY(form->selectedDate());
        // "200,01" is one kuruş above the open 200,00, and "1,234" has three decimals. Neither of
        // the four may use up a staged answer.
        for (const QString &typed : {QStringLiteral("0"), QStringLiteral("-5"),
                                     QStringLiteral("200,01"), QStringLiteral("1,234")}) {
            form->amountController()->setText(typed);
            QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(false));
        }
        QVERIFY(sent->isEmpty());
        // Each refused attempt raises one notice, so the last belongs to "1,234" and the one
        // before it to "200,01".
        QCOMPARE(notices.at(notices.size() - 2),
                 Lang::txt(QStringLiteral("siparisin_acik_hesabindan_buyuk_olamaz")));

        form->amountController()->setText(QStringLiteral("150,50"));
        QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(false));
        QCOMPARE(notices.last(), QStringLiteral("Açık hesap aşıldı"));
        QVERIFY(!form->isLoading());
        // A refusal by the server leaves the typed text alone, so the user can correct it or send
        // it again.
        QCOMPARE(form->amountController()->text(), QStringLiteral("150,50"));
        QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(true));
        QCOMPARE(sent->size(), 2);
        for (const Sent &one : *sent) {
            QCOMPARE(one.orderId, QStringLiteral("o1"));
            QCOMPARE(one.branchId, QStringLiteral("b1"));
            QCOMPARE(one.meblag, kurus(15050));
            QCOMPARE(one.vadeTarih, day.toString(Qt::ISODate) + QStringLiteral("T23:59:59.999"));
            // The second attempt repeats the booking that was refused, so it has to carry the key
            // of the first.
            QCOMPARE(one.key, sent->first().key);
        }
        QVERIFY(!sent->first().key.isEmpty());
        QCOMPARE(notices.last(), Lang::txt(QStringLiteral("vade_olusturuldu")));
    }

    void orderFormLayoutArabic()
    {
        m_app.signIn(Staff::admin());
        const testsupport::LanguageScope scope(QStringLiteral("ar"));
        const core::ServerRecord moda("Sube",
                                      QJsonObject{{"objectId", "b1"}, {"branchName", "Moda"}});
        // With a branch given at the start the amount part is there at once, without selectBranch.
        auto *form =
            new SipariseTaksitEkle(QJsonObject{{"objectId", "o1"}}, kurus(150000), {moda}, moda);
        showInWindow(form, {520, 640});
        QCOMPARE(form->amountController()->text(), QStringLiteral("1500.0"));
        // Amounts keep Turkish separators in Arabic too: 150000 kuruş read "1.500,00".
        QCOMPARE(labelText(form, "sipariseTaksitOpen"), QStringLiteral("1.500,00"));
        render(m_window.get(), QStringLiteral("siparis-taksit-520x640-ar"));
    }

    // ---- over the stand-in
    // -------------------------------------------------------------------------

    // The whole way over loopback: an order instalment typed "150,50" is created as 150,50 TL, a
    // larger one is refused by the server and leaves the form as it was, the new instalment
    // loads on the page, is edited to "1250.50" of which 1.250,50 arrives, and is deleted. The
    // order's and the edit's keyed requests sent again book nothing twice.
    void overTheStandin()
    {
        // Declared first because the app signs in against it. Being a local, it is gone before
        // cleanup() runs, hence the two resets at the end of the test.
        testsupport::StandinFixture standin;
        QVERIFY2(standin.start(), qPrintable(standin.errorString()));
        m_app.signIn({.staff = Staff::admin(), .sharedServer = &standin});
        const QString tenant = testsupport::StandinFixture::kDemoAccountNo;
        // The order is written straight into the store, with 1.500 TL and no instalment yet, so
        // the open part is known to the kuruş.
        const QString orderId = standin.store()
                                    .create(tenant, QStringLiteral("Siparis"),
                                            {{"userId", "musteri005"},
                                             {"branchId", "subeMerkez"},
                                             {"tutar", 1500},
                                             {"cancel", false}})
                                    .objectId;
        const core::ServerRecord merkez(
            "Sube", QJsonObject{{"objectId", "subeMerkez"}, {"branchName", "Kadıköy Merkez"}});
        auto *form = new SipariseTaksitEkle(QJsonObject{{"objectId", orderId}}, kurus(150000),
                                            {merkez}, merkez);
        QStringList notices;
        connect(form, &SipariseTaksitEkle::noticeRaised, this,
                [&notices](const QString &text, bool) { notices.append(text); });
        showInWindow(form, {520, 640});
        form->pickDay(QDate::currentDate().addDays(10));
        form->amountController()->setText(QStringLiteral("150,50"));
        QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(true));
        const QList<standin::Record> created =
            standin.store().list(tenant, QStringLiteral("Taksit"),
                                 standin::ListQuery{QJsonObject{{"orderId", orderId}}});
        QCOMPARE(created.size(), 1);
        // The store keeps lira as a number, so 15050 kuruş have to arrive as 150.5.
        QCOMPARE(created.first().fields.value("tutar").toDouble(), 150.5);
        const QString taksitId = created.first().objectId;

        // The form still believes 1.500 is open; the server knows 1.349,50 is.
        form->amountController()->setText(QStringLiteral("1400"));
        // 1.400 is under the bound that the form was given, so the request does leave. The refusal
        // comes from the server, where 1500 less 150,50 leaves 1.349,50.
        QCOMPARE(finishWith(form->vadeOlustur()), std::optional<bool>(false));
        QVERIFY2(notices.last().contains(QStringLiteral("aşamaz")), qPrintable(notices.last()));
        QCOMPARE(form->amountController()->text(), QStringLiteral("1400"));
        QCOMPARE(standin.store()
                     .list(tenant, QStringLiteral("Taksit"),
                           standin::ListQuery{QJsonObject{{"orderId", orderId}}})
                     .size(),
                 1);
        // The order's keyed request sent twice creates one instalment.
        const QString orderKey = core::ApiRequest::newIdempotencyKey();
        const QString dueDay = QDate::currentDate().addDays(20).toString(Qt::ISODate) +
                               QStringLiteral("T00:00:00.000");
        // Both sends have to succeed: a repeat under the same key is answered like the first and
        // is not an error for the client.
        for (int sent = 0; sent < 2; ++sent) {
            const auto created = finishWith(SipariseTaksitEkle::serverCall()(
                orderId, QStringLiteral("subeMerkez"), kurus(10000), dueDay, orderKey));
            QVERIFY(created);
            QVERIFY2(created->success, qPrintable(created->messageOr(QString())));
        }
        // The instalment of 150,50 and the one of 100,00. A third would mean that the repeated
        // request was booked again.
        QCOMPARE(standin.store()
                     .list(tenant, QStringLiteral("Taksit"),
                           standin::ListQuery{QJsonObject{{"orderId", orderId}}})
                     .size(),
                 2);

        // No notifier is passed, so the page works with its own calls and really goes to the
        // server. Showing it deletes the form.
        auto *page = new TaksitEditPage(taksitId, false, {});
        showInWindow(page, {1366, 768});
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        // Compared as text and not as a flag, so a failed load prints the server's message in the
        // test output.
        QCOMPARE(page->notifier().loadFailure().value_or(RestResult::ok()).messageOr(QString()),
                 QString());
        QCOMPARE(labelText(page, "taksitAmount"), QStringLiteral("150,50"));
        QCOMPARE(page->findChildren<QWidget *>("taksitLinkRow").size(), 1);
        page->notifier().setEditMode(true);
        page->notifier().amountController()->setText(QStringLiteral("1250.50"));
        const auto saved = finishWith(page->notifier().guncelle());
        QVERIFY(saved);
        QVERIFY2(saved->done, qPrintable(saved->message));
        // The label follows the reload after the update, so it is waited for. It shows what the
        // server stored and not what was typed.
        QTRY_COMPARE_WITH_TIMEOUT(labelText(page, "taksitAmount"), QStringLiteral("1.250,50"),
                                  kLimit);
        // An edit's key reaches the server: the same edit again gets the first answer, another
        // edit under that key is refused and changes nothing.
        const QString editKey = core::ApiRequest::newIdempotencyKey();
        // Only the amount varies; id, description, date and key stay the same. The call is made
        // directly because the notifier would renew the key after the first success.
        const auto edit = [&](qint64 amountKurus) {
            return finishWith(page->notifier().calls().guncelle(
                taksitId, QStringLiteral("Nisan"), dueDay, kurus(amountKurus), editKey));
        };
        // The fallback is chosen so that a timeout fails the check: here it counts as a failure,
        // and in the refused case below it counts as a success.
        QVERIFY(edit(100000).value_or(RestResult::failure(QString())).success);
        QVERIFY(edit(100000).value_or(RestResult::failure(QString())).success);
        QVERIFY(!edit(90000).value_or(RestResult::ok()).success);
        // The first edit's 100000 kuruş are still stored as 1000. The refused 90000 would show as
        // 900.
        QCOMPARE(standin.store()
                     .get(tenant, QStringLiteral("Taksit"), taksitId)
                     ->fields.value("tutar")
                     .toDouble(),
                 1000.0);
        // A zero amount never leaves the client.
        page->notifier().setEditMode(true);
        page->notifier().amountController()->setText(QStringLiteral("0"));
        QVERIFY(!finishWith(page->notifier().guncelle())->done);

        // Deleting belongs to view mode: in edit mode the set of actions has no delete.
        page->notifier().setEditMode(false);
        const auto deleted = finishWith(page->notifier().sil());
        QVERIFY(deleted && deleted->done);
        // The deleted instalment stays on the page as a cancelled record, so the banner shows that
        // the reload after the deletion has come in.
        QTRY_VERIFY_WITH_TIMEOUT(visibleChild(page, "taksitCancelledBanner") != nullptr, kLimit);
        QVERIFY(page->notifier().changed());
        // Done here and not left to cleanup(), which runs only after the local server is
        // destroyed. The page and then the app have to go while it is still up.
        m_window.reset();
        m_app.reset();
    }
};

// Provides main() with an application object and runs the slots in the order they are declared.
// The class with Q_OBJECT sits in a source file, so the moc output has to be included after it.
QTEST_MAIN(TestFinansTaksit)
#include "tst_finans_taksit.moc"
