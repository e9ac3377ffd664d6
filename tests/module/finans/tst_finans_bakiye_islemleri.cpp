// The account postings a member's statement starts: scheduling the member's debt as one
// instalment and the plain debit or credit.
//
// Rules: the scheduling bound in kuruş (a debt of 10.019 is prefilled as 10,02, which passes, as
// does an equal amount; a kuruş more is refused), the balance reply, the due day's last moment,
// the debit and credit request with and without the due box (an unticked box sends null).
// Forms: a failed balance load shows an error with a retry and not "only debts", a reply without
// a currency still opens the form, a refused save keeps the form and its idempotency key.
// Over the stand-in: a dated debit books its instalment, a credit lowers the debt, scheduling
// books an instalment and no new debt, each refusal writes nothing, a repeated keyed request
// books once, and the dialog entry closes with true after a save. With STRAVON_RENDER_DIR set
// the layout case writes both pages as PNG files.

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/api/finans_wire.h"
#include "module/finans/model/balance_posting_rules.h"
#include "module/finans/notifier/page/bakiye_vadelendir_notifier.h"
#include "module/finans/notifier/page/borclandir_alacaklandir_notifier.h"
#include "module/finans/view/page/bakiye_vadelendir_page.h"
#include "module/finans/view/page/borclandir_alacaklandir_page.h"
#include "page/framed_dialog.h"
#include "page/overlay_dialog.h"
#include "standin/ledger.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/theme_fixture.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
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
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Milliseconds for the polled waits. They are used after a simulated click or an unawaited
// coroutine, where the test holds no task to await and can only watch the state change.
constexpr int kLimit = 10000;
const QString kTenant = testsupport::StandinFixture::kDemoAccountNo;
const QString kBranch = QStringLiteral("subeMerkez");

// Gives a task without a result a value, so that the optional from awaitWithin() can tell
// "finished" from "did not finish".
QCoro::Task<bool> doneFlag(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Runs a void task to its end and yields false when awaitWithin() hands back nothing. The callers
// here ignore the flag and check the state the task leaves behind.
bool finish(QCoro::Task<> task)
{
    return testsupport::awaitWithin(doneFlag(std::move(task))).value_or(false);
}

// Takes the reply by value so that the coroutine frame owns it: the callers pass temporaries,
// which a reference parameter would not keep alive.
QCoro::Task<RestResult> answerWith(RestResult reply)
{
    co_return reply;
}

// Builds a successful balance reply. The currency has three forms: the default lira record,
// QJsonValue() for a key that is present but null, and an undefined value for a reply without the
// key.
RestResult balanceAnswer(const QJsonValue &bakiye,
                         const QJsonValue &currency = QJsonObject{{"__className", "ParaBirimi"},
                                                                  {"objectId", "try"},
                                                                  {"currencyIcon", "₺"}})
{
    RestResult reply = RestResult::ok();
    QJsonObject result{{"bakiye", bakiye}};
    // A default-constructed QJsonValue is null, not undefined, so it passes this test and is sent
    // as an explicit null.
    if (!currency.isUndefined())
        result.insert("currency", currency);
    reply.result = result;
    return reply;
}

ServerRecord branchRecord(const QString &id = kBranch, const QString &name = "Merkez")
{
    return ServerRecord(QStringLiteral("Sube"),
                        QJsonObject{{"objectId", id}, {"branchName", name}});
}

ServerRecord memberRecord(const QString &id = QStringLiteral("m1"))
{
    return ServerRecord(QStringLiteral("_User"),
                        QJsonObject{{"objectId", id}, {"nameSurname", "Zeynep Kaya"}});
}

QString tomorrowIso()
{
    return balance_posting::dueWireText(
        balance_posting::dueMoment(QDate::currentDate().addDays(1)));
}

// The scheduling form's fake server: balance replies in order; what was scheduled, with its key.
struct FakeBalanceServer
{
    // Taken from the front, one per load. Once the list is empty a load fails with "boş", so a
    // load the case did not plan for shows up as a failure.
    QList<RestResult> balanceReplies;
    // Also taken from the front, but an empty list answers with success here, the opposite of
    // balanceReplies.
    QList<RestResult> scheduleReplies;
    // Holds what reached the server, refused or not. In scheduleSave() one refusal and one success
    // make two entries, while an attempt stopped by the form's own checks adds none.
    QList<QPair<balance_posting::ScheduleRequest, QString>> scheduled;
};

// The lambdas share ownership of the fake, so it lives as long as the notifier that calls it, and
// a case can put new replies into it after the calls were installed, as balanceLoadFailures()
// does.
BakiyeVadelendirNotifier::Calls fakeCalls(const std::shared_ptr<FakeBalanceServer> &fake)
{
    BakiyeVadelendirNotifier::Calls calls;
    calls.balance = [fake](QString) {
        return answerWith(fake->balanceReplies.isEmpty() ? RestResult::failure("boş")
                                                         : fake->balanceReplies.takeFirst());
    };
    calls.schedule = [fake](QString, balance_posting::ScheduleRequest request, QString key) {
        // Recorded before the reply is picked, so that a refused request leaves its key behind for
        // comparison with the retry.
        fake->scheduled.append({request, key});
        return answerWith(fake->scheduleReplies.isEmpty() ? RestResult::ok()
                                                          : fake->scheduleReplies.takeFirst());
    };
    return calls;
}

// A raw keyed POST, as a client retrying after a lost answer would send it.
RestResult postRaw(const QString &module, const QString &endpoint,
                   const core::OrderedJsonObject &body, const QString &key = {})
{
    // Goes round the forms and their checks, which lets the refusal rows send bodies a form would
    // not produce. With an empty key the request is sent without one; a missing answer becomes a
    // failure, so callers can test `success` directly.
    FinansPathRequest request(module);
    if (!key.isEmpty())
        request.setIdempotencyKey(key);
    const auto reply = testsupport::awaitWithin(request.postOrdered(module, endpoint, body));
    return reply.value_or(RestResult::failure("no answer"));
}

// "vadeUygula" is derived from the date, so the two fields agree: null gives false, a date gives
// true. The amount is a QJsonValue so that a row can send a bare number such as -5 as well as a
// decimal text.
core::OrderedJsonObject debitBody(const QString &member, const QJsonValue &tutar,
                                  const QString &direction = "out",
                                  const QJsonValue &vadeTarih = QJsonValue(),
                                  const QString &branch = kBranch)
{
    core::OrderedJsonObject body;
    body.insert("direction", direction);
    body.insert("userId", member);
    body.insert("branchId", branch);
    body.insert("tutar", tutar);
    body.insert("vadeUygula", !vadeTarih.isNull());
    body.insert("vadeTarih", vadeTarih);
    body.insert("description", "deneme");
    return body;
}

// The field names differ from the debit body: "branch" and "meblag" here, "branchId" and "tutar"
// there. The member is not in the body, since this endpoint carries the id in its path.
core::OrderedJsonObject scheduleBody(const QJsonValue &meblag, const QJsonValue &vadeTarih,
                                     const QString &branch = kBranch)
{
    core::OrderedJsonObject body;
    body.insert("branch", branch);
    body.insert("meblag", meblag);
    body.insert("vadeTarih", vadeTarih);
    body.insert("aciklama", "");
    return body;
}

} // namespace

class TestFinansBakiyeIslemleri : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page on show through Qt's parent chain: the pages are created with plain new and
    // are deleted together with this window.
    std::unique_ptr<QWidget> m_window;

    // The stand-in with a member of its own (no postings yet).
    void signInStandin(const QString &memberId)
    {
        // Same order as in cleanup(): a page still on show goes before the session it was built on
        // is replaced.
        m_window.reset();
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        // The caller picks the id because requests, endpoint paths and ledger lookups all name the
        // member by it. With a member of its own, a case can compare debts and counts with exact
        // totals.
        m_app->standin().store().create(
            kTenant, "_User",
            {{"nameSurname", "Vade Deneme"}, {"isStaff", false}, {"branchId", kBranch}}, memberId);
    }

    // Reads the server's records directly rather than through a request, so a check sees what was
    // really written. Valid only after signInStandin(), which starts the server.
    standin::RecordStore &store() { return m_app->standin().store(); }

    // Debt counts as positive here, the reverse of the balance reply: a member owing 800,00 has
    // 80000 from this method and a balance of -80000 in the form.
    qint64 debtOf(const QString &memberId)
    {
        return standin::ledger::memberDebtKurus(store(), kTenant, memberId);
    }
    // Counts debits and credits alike. Instalments are separate records, so scheduling a debt
    // leaves this number as it was.
    qsizetype postingsOf(const QString &memberId)
    {
        return standin::ledger::list(store(), kTenant, memberId).size();
    }
    // Matches on the member alone, so the count also covers instalments booked as part of a dated
    // debit.
    QList<standin::Record> instalmentsOf(const QString &memberId)
    {
        return store().list(kTenant, "Taksit", {.equals = QJsonObject{{"userId", memberId}}});
    }

    // Puts the page into a fresh window and takes it over. The previous window is deleted with its
    // page, so pointers and references to an earlier page or its notifier must not be used after
    // this call. Without margins the page gets the full size that the layout case measures.
    QWidget *host(QWidget *page, QSize size)
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        return m_window.get();
    }

private slots:
    // Qt Test runs this after every test function and every data row, also after a failed check.
    // The window goes first, so the page is destroyed while the app it uses still exists.
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // ----- Rules ------------------------------------------------------------------------------

    // The balance reply: a number or a decimal text to the nearest kuruş; the prefilled amount
    // is that debt; a reply without a readable "bakiye" is a failed load, not a zero balance; a
    // missing currency leaves the symbol empty.
    void balanceReply_data()
    {
        // The kuruş value keeps the sign of the reply: negative is a debt, positive a credit. In
        // the rows with `read` false the later columns are fillers that the test does not fetch.
        QTest::addColumn<QJsonValue>("result");
        QTest::addColumn<bool>("read");
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("prefilled");
        QTest::addColumn<bool>("schedulable");
        QTest::addColumn<QString>("icon");

        const QJsonObject lira{{"__className", "ParaBirimi"}, {"currencyIcon", "₺"}};
        QTest::newRow("debt -1250.5")
            << QJsonValue(QJsonObject{{"bakiye", -1250.5}, {"currency", lira}}) << true
            << qint64(-125050) << "1.250,50" << true << "₺";
        // 10.019 is 1001.9 kuruş, which rounds to 1002 and is shown as 10,02. The next row gives
        // the same value as a JSON number, which must not round differently.
        QTest::newRow("debt text -10.019")
            << QJsonValue(QJsonObject{{"bakiye", "-10.019"}, {"currency", lira}}) << true
            << qint64(-1002) << "10,02" << true << "₺";
        QTest::newRow("debt number -10.019") << QJsonValue(QJsonObject{{"bakiye", -10.019}}) << true
                                             << qint64(-1002) << "10,02" << true << "";
        QTest::newRow("zero") << QJsonValue(QJsonObject{{"bakiye", "0"}, {"currency", lira}})
                              << true << qint64(0) << "0,00" << false << "₺";
        // A positive balance leaves nothing to schedule, so the prefilled amount is 0,00 rather
        // than the credit.
        QTest::newRow("credit 300, null currency")
            << QJsonValue(QJsonObject{{"bakiye", 300}, {"currency", QJsonValue()}}) << true
            << qint64(30000) << "0,00" << false << "";
        QTest::newRow("empty currency record")
            << QJsonValue(QJsonObject{{"bakiye", -5}, {"currency", QJsonObject()}}) << true
            << qint64(-500) << "5,00" << true << "";
        QTest::newRow("bakiye missing") << QJsonValue(QJsonObject{{"currency", lira}}) << false
                                        << qint64(0) << "" << false << "";
        // The reply uses a decimal point. Text grouped the Turkish way counts as unreadable;
        // reading it as 1.5 or as zero would show a wrong debt.
        QTest::newRow("bakiye unreadable") << QJsonValue(QJsonObject{{"bakiye", "1.500,00"}})
                                           << false << qint64(0) << "" << false << "";
        QTest::newRow("no map") << QJsonValue(QJsonArray{}) << false << qint64(0) << "" << false
                                << "";
    }
    void balanceReply()
    {
        QFETCH(QJsonValue, result);
        QFETCH(bool, read);
        const auto reading = balance_posting::readBalanceReply(result);
        QCOMPARE(reading.has_value(), read);
        // The optional is empty in these rows, so the test must end before it is dereferenced
        // below.
        if (!read)
            return;
        QFETCH(qint64, kurus);
        QFETCH(QString, prefilled);
        QFETCH(bool, schedulable);
        QFETCH(QString, icon);
        QCOMPARE(reading->balance.kurus(), kurus);
        QCOMPARE(balance_posting::prefilledAmountText(reading->balance), prefilled);
        QCOMPARE(balance_posting::canSchedule(reading->balance), schedulable);
        QCOMPARE(balance_posting::currencyIcon(reading->currency), icon);
    }

    // The scheduling bound is in kuruş against the debt as prefilled: 10.019 shows 10,02, which
    // passes, and only a larger amount is refused. The checks run in order.
    void scheduleBound_data()
    {
        // The balances here are debts, hence negative, while the typed amounts are positive; the
        // bound compares the amount with the size of the debt.
        QTest::addColumn<QJsonValue>("bakiye");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("amount"); // "<prefilled>" for the prefilled text
        QTest::addColumn<bool>("withDue");
        QTest::addColumn<QString>("errorKey"); // "" passes; "*" the reading's own reason
        QTest::addColumn<QString>("meblag");

        QTest::newRow("10.019 prefilled passes")
            << QJsonValue(-10.019) << kBranch << "<prefilled>" << true << ""
            << "10.02";
        QTest::newRow("10.019 text prefilled passes")
            << QJsonValue("-10.019") << kBranch << "<prefilled>" << true << ""
            << "10.02";
        // 1003 kuruş against a debt rounded to 1002: one kuruş too many. Together with the rows
        // above this fixes the bound from both sides.
        QTest::newRow("10.019, 10,03 refused") << QJsonValue(-10.019) << kBranch << "10,03" << true
                                               << "taksit_mevcut_bakiyeden_buyuk_olamaz"
                                               << "";
        QTest::newRow("equal to the debt")
            << QJsonValue(-1500) << kBranch << "1.500,00" << true << ""
            << "1500.00";
        // A single typed decimal is padded on the wire: 250,5 becomes "250.50".
        QTest::newRow("part of the debt") << QJsonValue(-1500) << kBranch << "250,5" << true << ""
                                          << "250.50";
        QTest::newRow("a kuruş above") << QJsonValue(-1500) << kBranch << "1500,01" << true
                                       << "taksit_mevcut_bakiyeden_buyuk_olamaz"
                                       << "";
        QTest::newRow("no branch") << QJsonValue(-1500) << ""
                                   << "100" << true << "sube_secimi_yapin"
                                   << "";
        // The amount is blank as well, so two errors are possible. Expecting the date error fixes
        // the order: the due day is checked before the amount.
        QTest::newRow("no due day first")
            << QJsonValue(-1500) << kBranch << "" << false << "tarih_secin"
            << "";
        QTest::newRow("blank") << QJsonValue(-1500) << kBranch << "  " << true
                               << "meblag_tanimlayin"
                               << "";
        QTest::newRow("zero") << QJsonValue(-1500) << kBranch << "0" << true << "meblag_tanimlayin"
                              << "";
        QTest::newRow("negative") << QJsonValue(-1500) << kBranch << "-5" << true
                                  << "meblag_tanimlayin"
                                  << "";
        // A typed amount is not rounded. The balance 10.019 from the server becomes 10,02, but the
        // same three decimals typed by the user are refused with the parser's own message.
        QTest::newRow("three decimals") << QJsonValue(-1500) << kBranch << "10,019" << true << "*"
                                        << "";
        QTest::newRow("letters") << QJsonValue(-1500) << kBranch << "abc" << true << "*"
                                 << "";
    }
    void scheduleBound()
    {
        QFETCH(QJsonValue, bakiye);
        QFETCH(QString, branch);
        QFETCH(QString, amount);
        QFETCH(bool, withDue);
        QFETCH(QString, errorKey);
        QFETCH(QString, meblag);
        const auto reading = balance_posting::readBalanceReply(QJsonObject{{"bakiye", bakiye}});
        QVERIFY(reading);
        balance_posting::ScheduleForm form;
        form.balance = reading->balance;
        form.branchId = branch;
        // The placeholder goes through the same function that fills the form, so the row covers
        // the whole path from reply to prefilled text to parsed amount. A literal "10,02" would
        // miss a change in the prefill.
        form.amountText = amount == QLatin1String("<prefilled>")
                              ? balance_posting::prefilledAmountText(reading->balance)
                              : amount;
        if (withDue)
            form.due = balance_posting::dueMoment(QDate(2030, 3, 31));
        // The padding is deliberate: the request must carry the text trimmed.
        form.description = "  ilk taksit  ";
        const balance_posting::ScheduleRequest request = balance_posting::scheduleRequest(form);
        if (errorKey.isEmpty()) {
            QVERIFY2(request.ok(), qPrintable(request.error));
            QCOMPARE(moneyWireText(request.meblag), meblag);
            QCOMPARE(request.vadeTarih, QStringLiteral("2030-03-31T23:59:59.999"));
            QCOMPARE(request.aciklama, QStringLiteral("ilk taksit"));
            QCOMPARE(request.branchId, branch);
        } else if (errorKey == QLatin1String("*")) {
            QVERIFY(!request.ok());
            // The message belongs to Money::parse, so it is taken from there for the same text and
            // not from a language key.
            QCOMPARE(request.error, Money::parse(amount).message());
        } else {
            QCOMPARE(request.error, Lang::txt(errorKey));
        }
    }

    // A picked day is due at its last moment, local time, sent without a zone.
    void dueDay_data()
    {
        // Includes a leap day and the last day of a year, where a slip to the next day would
        // change the month or the year.
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("wire");
        QTest::newRow("31 March 2025") << QDate(2025, 3, 31) << "2025-03-31T23:59:59.999";
        QTest::newRow("29 February 2028") << QDate(2028, 2, 29) << "2028-02-29T23:59:59.999";
        QTest::newRow("new year's eve") << QDate(2026, 12, 31) << "2026-12-31T23:59:59.999";
    }
    void dueDay()
    {
        QFETCH(QDate, day);
        QFETCH(QString, wire);
        const QDateTime due = balance_posting::dueMoment(day);
        // The day must stay the picked one. In a zone behind UTC the last moment of a day already
        // falls on the next day when expressed in UTC, so a conversion on the way would move the
        // due day.
        QCOMPARE(due.date(), day);
        QCOMPARE(due.time(), QTime(23, 59, 59, 999));
        QCOMPARE(due.timeSpec(), Qt::LocalTime);
        QCOMPARE(balance_posting::dueWireText(due), wire);
    }

    // The debit and credit body: the amount read with Money::parse; "vadeUygula" and "vadeTarih"
    // only for a debit with the box ticked and a day picked. An unticked box sends null even
    // after a day was picked; a credit never carries a due day.
    void postingBody_data()
    {
        // The box and the picked day are separate columns because the form keeps them apart: a day
        // can remain set after the box was unticked, and the box can be ticked before a day is
        // chosen.
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<bool>("applyDue");
        QTest::addColumn<bool>("dayPicked");
        QTest::addColumn<QString>("errorKey");
        QTest::addColumn<QJsonObject>("body");

        const QString day = QStringLiteral("2030-03-31T23:59:59.999");
        // The expected body. The fixed values repeat what postingBody() puts into the form; the
        // description is the trimmed form of " not ".
        const auto body = [](const QString &direction, const QString &tutar, bool apply,
                             const QJsonValue &due) {
            return QJsonObject{{"direction", direction}, {"userId", "m1"},
                               {"branchId", kBranch},    {"tutar", tutar},
                               {"vadeUygula", apply},    {"vadeTarih", due},
                               {"description", "not"}};
        };
        QTest::newRow("credit: no due")
            << "in"
            << "1.250,50" << false << false << "" << body("in", "1250.50", false, QJsonValue());
        // The form state can hold a due day while the direction is "in". The direction wins, and
        // the body has false and null.
        QTest::newRow("credit with a ticked box and a day: still no due")
            << "in"
            << "250" << true << true << "" << body("in", "250.00", false, QJsonValue());
        QTest::newRow("debit unticked")
            << "out"
            << "250" << false << false << "" << body("out", "250.00", false, QJsonValue());
        // The leftover day must not be sent: an unticked box means no due day, whatever was picked
        // before.
        QTest::newRow("debit: day picked, then unticked")
            << "out"
            << "250" << false << true << "" << body("out", "250.00", false, QJsonValue());
        QTest::newRow("debit ticked with a day")
            << "out"
            << "1.250,50" << true << true << "" << body("out", "1250.50", true, day);
        // Refused rather than sent undated, which would book the debt without the instalment the
        // user asked for.
        QTest::newRow("debit ticked without a day")
            << "out"
            << "250" << true << false << "tarih_secin" << QJsonObject();
        QTest::newRow("zero") << "out"
                              << "0" << false << false << "tutar_yazin" << QJsonObject();
        QTest::newRow("blank") << "in"
                               << "" << false << false << "tutar_yazin" << QJsonObject();
        QTest::newRow("negative") << "in"
                                  << "-50" << false << false << "tutar_yazin" << QJsonObject();
    }
    void postingBody()
    {
        QFETCH(QString, direction);
        QFETCH(QString, amount);
        QFETCH(bool, applyDue);
        QFETCH(bool, dayPicked);
        QFETCH(QString, errorKey);
        QFETCH(QJsonObject, body);
        balance_posting::PostingForm form;
        form.direction = direction;
        form.userId = "m1";
        form.branchId = kBranch;
        form.amountText = amount;
        form.applyDue = applyDue;
        if (dayPicked)
            form.due = balance_posting::dueMoment(QDate(2030, 3, 31));
        form.description = " not ";
        const balance_posting::PostingRequest request = balance_posting::postingRequest(form);
        if (!errorKey.isEmpty()) {
            QCOMPARE(request.error, Lang::txt(errorKey));
            return;
        }
        QVERIFY2(request.ok(), qPrintable(request.error));
        const core::OrderedJsonObject sent = wire::debitCreditBody(request.posting);
        // The order is checked on the ordered body, because a QJsonObject sorts its keys. The
        // comparison after it therefore covers the values but says nothing about their order.
        QCOMPARE(sent.keys(), (QStringList{"direction", "userId", "branchId", "tutar", "vadeUygula",
                                           "vadeTarih", "description"}));
        QCOMPARE(sent.toObject(), body);
    }

    // ----- Forms ------------------------------------------------------------------------------

    // A failed balance call is an error with a retry, never "only debts"; the retry loads; a
    // reply without a currency opens the form (no endless loading); no debt shows the warning.
    void balanceLoadFailures()
    {
        // The replies are used in order: the failure answers the first load, the debt of 1500 with
        // a null currency answers the retry.
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeBalanceServer>();
        fake->balanceReplies = {RestResult::failure("Sunucuya ulaşılamadı."),
                                balanceAnswer(-1500, QJsonValue())};
        auto *page = new BakiyeVadelendirPage(memberRecord());
        // The fakes must be in place before start(), which loads the balance.
        page->notifier().setCalls(fakeCalls(fake));
        host(page, QSize(1366, 768));
        finish(page->start({branchRecord()}));
        BakiyeVadelendirNotifier &n = page->notifier();
        QVERIFY(n.loadFailure);
        QVERIFY(!n.showsOnlyDebtWarning());
        QVERIFY(!page->frame().showsSpinner());
        QVERIFY(page->frame().retryButton());
        QVERIFY(!page->frame().row("sube"));
        QVERIFY(!page->frame().saveButton());
        // Saving after a failed load must end without a request, as there is no known debt to
        // check the amount against.
        const auto refused = testsupport::awaitWithin(n.kaydet());
        QVERIFY(refused && !refused->saved);
        QVERIFY(fake->scheduled.isEmpty());

        // The click starts a load that the test gets no task for, so the result is polled.
        QTest::mouseClick(page->frame().retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(n.loaded(), kLimit);
        QVERIFY(!n.loadFailure);
        // A null currency leaves the optional empty and the symbol blank, yet the form opens with
        // the debt filled in.
        QVERIFY(!n.currency);
        QCOMPARE(n.getMainCurrencyIcon(), QString());
        QVERIFY(!page->frame().showsSpinner());
        QVERIFY(page->frame().row("sube"));
        QCOMPARE(n.amountText->text(), QStringLiteral("1.500,00"));

        // An unreadable balance is a failure as well.
        fake->balanceReplies = {balanceAnswer("yok")};
        // load() returns a bool task while finish() takes a void one, hence the wrapper. The
        // notifier is passed as a parameter because parameters are copied into the coroutine
        // frame; a capture would stay in the temporary lambda object.
        finish([](BakiyeVadelendirNotifier *notifier) -> QCoro::Task<> {
            co_await notifier->load();
        }(&n));
        QVERIFY(n.loadFailure);

        // Zero and a credit are the two sides of "no debt". Every round needs its own fake, since
        // the reply is used up by the load. host() deletes the first page here, so `n` and `page`
        // must not be used from this point on.
        for (const QJsonValue &none : {QJsonValue(0), QJsonValue(250)}) {
            auto *other = new BakiyeVadelendirPage(memberRecord());
            auto noDebt = std::make_shared<FakeBalanceServer>();
            noDebt->balanceReplies = {balanceAnswer(none)};
            other->notifier().setCalls(fakeCalls(noDebt));
            host(other, QSize(1366, 768));
            finish(other->start({branchRecord()}));
            QVERIFY(other->notifier().showsOnlyDebtWarning());
            QVERIFY(!other->frame().row("sube"));
            QVERIFY(!other->frame().saveButton());
        }
    }

    // The rows follow the branch choice; a refused save keeps the form, its values and its
    // key; the booked save goes with the same key, as the prefilled 10,02 of a 10.019 debt.
    void scheduleSave()
    {
        // Goes through three attempts on one form: without a due day, refused by the server,
        // booked. The amount, the day and the key have to survive the first two.
        m_app.signIn(Staff::admin());
        auto fake = std::make_shared<FakeBalanceServer>();
        fake->balanceReplies = {balanceAnswer(-10.019)};
        fake->scheduleReplies = {RestResult::failure("Kasa kapalı."), RestResult::ok()};
        auto *page = new BakiyeVadelendirPage(memberRecord());
        page->notifier().setCalls(fakeCalls(fake));
        host(page, QSize(1366, 768));
        finish(page->start({branchRecord()}));
        BakiyeVadelendirNotifier &n = page->notifier();
        QVERIFY(n.showsForm());
        QVERIFY(page->frame().row("sube"));
        // The amount row and the save button stay out until a branch is chosen.
        QVERIFY(!page->frame().row("meblag"));
        QVERIFY(!page->frame().saveButton());
        n.selectBranch(branchRecord());
        QVERIFY(page->frame().row("meblag"));
        QVERIFY(page->frame().row("vade_tarihi"));
        QVERIFY(page->frame().saveButton());
        QCOMPARE(n.amountText->text(), QStringLiteral("10,02"));

        // Stopped by the form itself, so it does not use up a reply: the refusal queued first is
        // still there for the next attempt.
        auto outcome = testsupport::awaitWithin(n.kaydet());
        QVERIFY(outcome);
        QCOMPARE(outcome->message, Lang::txt("tarih_secin"));
        auto *due = page->findChild<widget::SDateInput *>("bakiyeVadelendirDue");
        QVERIFY(due);
        QVERIFY(due->firstDate().date() == QDate::currentDate());
        const QDate day = QDate::currentDate().addDays(30);
        // The day is written in the input's own pattern, so the test does not depend on the date
        // format of the language.
        due->choose(day.toString(due->resultPattern()));
        QVERIFY(!n.dueDateText->text().isEmpty());

        outcome = testsupport::awaitWithin(n.kaydet());
        QVERIFY(outcome && !outcome->saved);
        QCOMPARE(outcome->message, QStringLiteral("Kasa kapalı."));
        QVERIFY(!n.isLoading());
        QCOMPARE(n.amountText->text(), QStringLiteral("10,02"));
        // Read after the refusal and compared with the key just sent: equality means the refusal
        // did not replace it. A save that was booked but whose answer got lost can then be
        // repeated without booking twice.
        const QString key = n.idempotencyKey();
        QCOMPARE(fake->scheduled.last().second, key);

        QSignalSpy saved(page, &BakiyeVadelendirPage::saved);
        // Goes through the page instead of the notifier because the `saved` signal belongs to the
        // page; the spy has to exist before the call.
        finish(page->save());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(fake->scheduled.size(), 2);
        QCOMPARE(fake->scheduled.last().second, key);
        QCOMPARE(moneyWireText(fake->scheduled.last().first.meblag), QStringLiteral("10.02"));
        QCOMPARE(fake->scheduled.last().first.vadeTarih,
                 balance_posting::dueWireText(balance_posting::dueMoment(day)));
        // After a booked save the key must change. With the old key the next save would count as a
        // repeat and book nothing.
        QVERIFY(n.idempotencyKey() != key);
    }

    // The debit form: the due rows follow the direction and the box; unticking hides the day
    // and the request then carries none.
    void postingRows()
    {
        m_app.signIn(Staff::admin());
        auto sent = std::make_shared<QList<QPair<DebitCredit, QString>>>();
        BorclandirAlacaklandirNotifier::Calls calls;
        // Keeps the posting and its key and answers with success, so the case can read what the
        // form would send without a server.
        calls.post = [sent](DebitCredit posting, QString key) {
            sent->append({posting, key});
            return answerWith(RestResult::ok());
        };
        auto *credit = new BorclandirAlacaklandirPage(memberRecord(), "in");
        credit->notifier().setCalls(calls);
        host(credit, QSize(1366, 768));
        // Not wrapped in finish(), unlike the scheduling page: this form has no balance to wait
        // for, and the spinner must be gone at once.
        credit->start({branchRecord()});
        QVERIFY(!credit->frame().showsSpinner());
        credit->notifier().selectBranch(branchRecord());
        QVERIFY(credit->frame().row("tutar"));
        QVERIFY(!credit->frame().row("vade"));
        QVERIFY(!credit->frame().row("vade_tarihi"));

        // Hosting this page deletes the credit page, so `credit` is not touched again.
        auto *debit = new BorclandirAlacaklandirPage(memberRecord(), "out");
        debit->notifier().setCalls(calls);
        host(debit, QSize(1366, 768));
        debit->start({branchRecord()});
        BorclandirAlacaklandirNotifier &n = debit->notifier();
        QVERIFY(debit->frame().row("sube"));
        QVERIFY(!debit->frame().row("tutar"));
        n.selectBranch(branchRecord());
        QVERIFY(debit->dueBox());
        QVERIFY(!debit->frame().row("vade_tarihi"));
        // Clicks the real check box rather than calling setApplyDue(), so the link from the view
        // to the notifier is tested as well.
        debit->dueBox()->box()->click();
        QVERIFY(n.applyDue);
        QVERIFY(debit->frame().row("vade_tarihi"));
        auto *due = debit->findChild<widget::SDateInput *>("borcAlacakDue");
        QVERIFY(due);
        // A day is picked while the row is visible and the box is unticked afterwards. The request
        // further down must still carry false and no date.
        due->choose(QDate::currentDate().addDays(5).toString(due->resultPattern()));
        n.amountText->setText("1.250,50");
        debit->dueBox()->box()->click();
        QVERIFY(!n.applyDue);
        QVERIFY(!debit->frame().row("vade_tarihi"));
        finish(debit->save());
        QCOMPARE(sent->size(), 1);
        QCOMPARE(sent->first().first.vadeUygula, false);
        QVERIFY(!sent->first().first.vadeTarih);
        QCOMPARE(moneyWireText(sent->first().first.tutar), QStringLiteral("1250.50"));
    }

    // ----- Over the stand-in ------------------------------------------------------------------

    // A dated debit posts the debt and books its instalment, both shown by the statement; a
    // credit lowers the debt; the same keyed request sent again books nothing.
    void standinDebitAndCredit()
    {
        // The running total in kuruş: 125050 after the dated debit, 135050 after the undated
        // 100,00, 100050 after the credit of 350,00. The repeated request in between must not add
        // to it.
        signInStandin("vadeUye1");
        BorclandirAlacaklandirNotifier debit;
        debit.init("out", {branchRecord()}, memberRecord("vadeUye1"));
        debit.load();
        debit.selectBranch(branchRecord());
        debit.amountText->setText("1.250,50");
        debit.setApplyDue(true);
        // There is no date input in this case, so its text and the day are both set by hand. "x"
        // holds no date; the day sent comes from setDueDay().
        debit.dueDateText->setText("x");
        debit.setDueDay(QDate::currentDate().addDays(10));
        debit.descriptionText->setText("Dolap kirası");
        // What the form sends, so the retry below is the very same request.
        auto sentPosting = std::make_shared<std::optional<DebitCredit>>();
        // Wraps the real call: the posting is copied aside first, because the next line moves it
        // into the request.
        debit.setCalls({.post = [sentPosting, real = BorclandirAlacaklandirNotifier::serverCalls()](
                                    DebitCredit posting, QString key) {
            *sentPosting = posting;
            return real.post(std::move(posting), std::move(key));
        }});
        // Read before saving, since the repeat below needs the key this save used and a booked
        // save may leave the notifier with another.
        const QString key = debit.idempotencyKey();
        const auto outcome = testsupport::awaitWithin(debit.kaydet());
        QVERIFY(outcome);
        QVERIFY2(outcome->saved, qPrintable(outcome->message));
        QCOMPARE(debtOf("vadeUye1"), qint64(125050));
        const QList<standin::Record> instalments = instalmentsOf("vadeUye1");
        QCOMPARE(instalments.size(), 1);
        // The instalment stores the amount in lira, not in kuruş: 1250.5 here against the 125050
        // of the debt.
        QCOMPARE(instalments.first().fields.value("tutar").toDouble(), 1250.5);
        QCOMPARE(instalments.first().fields.value("branchId").toString(), kBranch);

        // The statement's schedule lists it.
        FinanceProvider provider;
        const auto statement =
            testsupport::awaitWithin(provider.hesapExtresi("vadeUye1", 1, false));
        QVERIFY(statement && statement->success);
        const QJsonArray schedule = statement->result.toObject().value("vadeListesi").toArray();
        QCOMPARE(schedule.size(), 1);
        QCOMPARE(schedule.first().toObject().value("objectId").toString(),
                 instalments.first().objectId);

        // The request again under its key, as a retry after a lost answer sends it.
        QVERIFY(sentPosting->has_value());
        // Calls the server function directly with the saved posting and key. The notifier would
        // send whatever key it holds now. The reply must still be a success, as a client retrying
        // has to learn that its request was booked.
        const auto repeated = testsupport::awaitWithin(
            BorclandirAlacaklandirNotifier::serverCalls().post(**sentPosting, key));
        QVERIFY(repeated && repeated->success);
        QCOMPARE(postingsOf("vadeUye1"), 1);
        QCOMPARE(instalmentsOf("vadeUye1").size(), 1);

        // An undated debit books no instalment; a credit lowers the debt.
        QVERIFY(postRaw("finans", "borclandir-alacaklandir", debitBody("vadeUye1", "100.00"),
                        core::ApiRequest::newIdempotencyKey())
                    .success);
        // Still the one instalment of the dated debit: debitBody() without a date sends
        // "vadeUygula" as false.
        QCOMPARE(instalmentsOf("vadeUye1").size(), 1);
        QCOMPARE(debtOf("vadeUye1"), qint64(135050));
        BorclandirAlacaklandirNotifier credit;
        credit.init("in", {branchRecord()}, memberRecord("vadeUye1"));
        credit.load();
        credit.selectBranch(branchRecord());
        credit.amountText->setText("350");
        const auto credited = testsupport::awaitWithin(credit.kaydet());
        QVERIFY(credited && credited->saved);
        QCOMPARE(debtOf("vadeUye1"), qint64(100050));
        // Two debits and one credit. The repeated request is not among them.
        QCOMPARE(postingsOf("vadeUye1"), 3);
    }

    // Scheduling reads the debt from the stand-in, books one instalment for it and no new debt;
    // the same keyed request books once.
    void standinSchedule()
    {
        // An instalment only plans the payment of a debt that already exists, so the debt and the
        // number of postings must be the same before and after.
        signInStandin("vadeUye2");
        QVERIFY(
            postRaw("finans", "borclandir-alacaklandir", debitBody("vadeUye2", "800.00")).success);
        BakiyeVadelendirNotifier n;
        n.init({branchRecord()}, memberRecord("vadeUye2"));
        QVERIFY(testsupport::awaitWithin(n.load()).value_or(false));
        QVERIFY2(n.showsForm(), qPrintable(n.loadFailure ? n.loadFailure->messageOr("?") : ""));
        // The balance is negative where debtOf() is positive; the form then shows the debt without
        // a sign, as 800,00.
        QCOMPARE(n.balance.kurus(), qint64(-80000));
        QCOMPARE(n.amountText->text(), QStringLiteral("800,00"));
        QCOMPARE(n.getMainCurrencyIcon(), QStringLiteral("₺"));
        n.selectBranch(branchRecord());
        n.dueDateText->setText("x");
        // The earliest day accepted: due at the last moment of today, so it is not yet past.
        n.setDueDay(QDate::currentDate());
        // What the form sends, so the retry below is the very same request.
        auto sentSchedule = std::make_shared<std::optional<balance_posting::ScheduleRequest>>();
        auto scheduleCalls = BakiyeVadelendirNotifier::serverCalls();
        // The capture copies the real function before the assignment replaces it. Calling
        // scheduleCalls.schedule inside the lambda instead would make it call itself.
        scheduleCalls.schedule = [sentSchedule, real = scheduleCalls.schedule](
                                     QString userId, balance_posting::ScheduleRequest request,
                                     QString key) {
            *sentSchedule = request;
            return real(std::move(userId), std::move(request), std::move(key));
        };
        n.setCalls(scheduleCalls);
        const QString key = n.idempotencyKey();
        const auto outcome = testsupport::awaitWithin(n.kaydet());
        QVERIFY(outcome);
        QVERIFY2(outcome->saved, qPrintable(outcome->message));
        QCOMPARE(instalmentsOf("vadeUye2").size(), 1);
        // Unchanged from the debit posted at the start: scheduling must not be booked as a second
        // debt.
        QCOMPARE(debtOf("vadeUye2"), qint64(80000));
        QCOMPARE(postingsOf("vadeUye2"), 1);

        // The same request again under its key.
        QVERIFY(sentSchedule->has_value());
        const auto repeated = testsupport::awaitWithin(
            BakiyeVadelendirNotifier::serverCalls().schedule("vadeUye2", **sentSchedule, key));
        QVERIFY(repeated && repeated->success);
        QCOMPARE(instalmentsOf("vadeUye2").size(), 1);
    }

    // Each refusal is a 400 with a Turkish message and writes nothing.
    void standinRefusals_data()
    {
        // The bodies are kept as QJsonObject so that they fit a test data column; the test turns
        // them back into an ordered body before sending.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QJsonObject>("body");

        // The last moment of yesterday is the nearest due moment that is already past, so it tests
        // the limit rather than some distant date.
        const QString yesterday = balance_posting::dueWireText(
            balance_posting::dueMoment(QDate::currentDate().addDays(-1)));
        const QString debit = "borclandir-alacaklandir";
        const QString schedule = "taksit/bakiye-vadelendir/vadeUye3";
        QTest::newRow("debit 0") << debit << debitBody("vadeUye3", "0.00").toObject();
        // A bare JSON number instead of a decimal text, so the sign check is tried on this form
        // too.
        QTest::newRow("debit negative") << debit << debitBody("vadeUye3", -5).toObject();
        QTest::newRow("debit three decimals")
            << debit << debitBody("vadeUye3", "10.019").toObject();
        QTest::newRow("debit due yesterday")
            << debit << debitBody("vadeUye3", "10.00", "out", yesterday).toObject();
        // The date itself would be fine for a debit; it is the direction "in" that makes it wrong.
        // The form drops the day for a credit, the server refuses it.
        QTest::newRow("credit with a due day")
            << debit << debitBody("vadeUye3", "10.00", "in", tomorrowIso()).toObject();
        QTest::newRow("debit unknown branch")
            << debit << debitBody("vadeUye3", "10.00", "out", QJsonValue(), "yokSube").toObject();
        QTest::newRow("debit bad direction")
            << debit << debitBody("vadeUye3", "10.00", "yan").toObject();
        QTest::newRow("schedule 0") << schedule << scheduleBody("0", tomorrowIso()).toObject();
        QTest::newRow("schedule three decimals")
            << schedule << scheduleBody("10.019", tomorrowIso()).toObject();
        // One kuruş above the 500.00 posted at the start of the test. The server keeps the same
        // bound as the form.
        QTest::newRow("schedule above the debt")
            << schedule << scheduleBody("500.01", tomorrowIso()).toObject();
        QTest::newRow("schedule due yesterday")
            << schedule << scheduleBody("100.00", yesterday).toObject();
        QTest::newRow("schedule without a due day")
            << schedule << scheduleBody("100.00", QJsonValue()).toObject();
        QTest::newRow("schedule unknown branch")
            << schedule << scheduleBody("100.00", tomorrowIso(), "yokSube").toObject();
    }
    void standinRefusals()
    {
        QFETCH(QString, endpoint);
        QFETCH(QJsonObject, body);
        signInStandin("vadeUye3");
        QVERIFY(
            postRaw("finans", "borclandir-alacaklandir", debitBody("vadeUye3", "500.00")).success);
        // Taken after the opening debit, so that its records are part of the base and any
        // difference comes from the refused request.
        const qsizetype before = store().count(kTenant);
        core::OrderedJsonObject ordered;
        for (auto it = body.begin(); it != body.end(); ++it)
            ordered.insert(it.key(), it.value());
        // Splits the endpoint into the module and the rest that postRaw() expects:
        // "taksit/bakiye-vadelendir/vadeUye3" becomes module "finans/taksit" and rest
        // "bakiye-vadelendir/vadeUye3". The 7 is the length of "taksit/".
        const QString module = endpoint.startsWith("taksit/") ? "finans/taksit" : "finans";
        const QString rest = endpoint.startsWith("taksit/") ? endpoint.mid(7) : endpoint;
        const RestResult reply =
            postRaw(module, rest, ordered, core::ApiRequest::newIdempotencyKey());
        QVERIFY(!reply.success);
        QVERIFY(reply.message && !reply.message->isEmpty());
        // The failure must be the server's answer, not a connection that broke, which would also
        // leave the store unchanged.
        QVERIFY(!reply.isConnectionError);
        // Counts the records of the whole tenant, so a stray record of any class is noticed, not
        // just a posting or an instalment.
        QCOMPARE(store().count(kTenant), before);
        QCOMPARE(debtOf("vadeUye3"), qint64(50000));
        QVERIFY(instalmentsOf("vadeUye3").isEmpty());
    }

    // The dialog entry over the stand-in: titled by the direction, closes with true after the
    // posting was booked.
    void standinOpenedInDialog()
    {
        signInStandin("vadeUye4");
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        m_window->show();
        auto result = std::make_shared<std::optional<bool>>();
        // The dialog's task ends when the dialog closes, so the test cannot await it and operate
        // the dialog at the same time. The coroutine stores the result when it comes. It captures
        // nothing: the context and the result holder are parameters and live in its frame.
        auto run = [](QPointer<QWidget> context,
                      std::shared_ptr<std::optional<bool>> out) -> QCoro::Task<> {
            auto opened = openBorclandirAlacaklandir(context, memberRecord("vadeUye4"), "out");
            *out = co_await std::move(opened);
        };
        auto pending = run(m_window.get(), result);
        core::FramedDialog *dialog = nullptr;
        // The dialog may appear after some event loop turns, so the search is repeated until it is
        // found below the window.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = m_window->findChild<core::FramedDialog *>()) != nullptr,
                                 kLimit);
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt("borclandir"));
        auto *page = dialog->findChild<BorclandirAlacaklandirPage *>();
        QVERIFY(page);
        page->notifier().selectBranch(branchRecord());
        page->notifier().amountText->setText("75");
        QVERIFY(page->frame().saveButton());
        QTest::mouseClick(page->frame().saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        // The outer star goes through the shared pointer, the inner one through the optional,
        // which was just seen to be filled.
        QCOMPARE(**result, true);
        QCOMPARE(debtOf("vadeUye4"), qint64(7500));
    }

    // ----- Layout -----------------------------------------------------------------------------

    // Both pages fit a laptop and a narrow window, also in Arabic; renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        m_app.signIn(Staff::admin());
        // Set before the pages are built, so their texts are created in this language, and held to
        // the end of the case so that it also covers the checks and renders.
        const testsupport::LanguageScope scope(language);
        const QString renders = testsupport::renderDir();
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);

        auto fake = std::make_shared<FakeBalanceServer>();
        fake->balanceReplies = {balanceAnswer(-1500)};
        auto *schedule = new BakiyeVadelendirPage(memberRecord());
        schedule->notifier().setCalls(fakeCalls(fake));
        host(schedule, size);
        finish(schedule->start({branchRecord(), branchRecord("subeKadikoy", "Kadıköy")}));
        schedule->notifier().selectBranch(branchRecord());
        QVERIFY(schedule->frame().saveButton());
        // The button's corner is mapped into window coordinates and its whole rectangle must lie
        // inside the window; a button pushed past the edge of a narrow window fails here.
        QVERIFY(m_window->rect().contains(
            QRect(schedule->frame().saveButton()->mapTo(m_window.get(), QPoint()),
                  schedule->frame().saveButton()->size())));
        QVERIFY(laidOut(m_window.get()));
        if (!renders.isEmpty())
            m_window->grab().save(renders + QStringLiteral("/bakiye-vadelendir-") + suffix);

        // Keeps its real server calls, since this case never saves. Hosting it deletes the
        // scheduling page above.
        auto *debit = new BorclandirAlacaklandirPage(memberRecord(), "out");
        host(debit, size);
        debit->start({branchRecord()});
        QVERIFY(debit->frame().row("sube"));
        QVERIFY(!debit->frame().saveButton());
        QVERIFY(laidOut(m_window.get()));
        if (!renders.isEmpty())
            m_window->grab().save(renders + QStringLiteral("/borclandir-empty-") + suffix);
        // Brings out the amount and due day rows, so that the form is also measured with more
        // content than in its empty state.
        debit->notifier().selectBranch(branchRecord());
        debit->notifier().setApplyDue(true);
        debit->notifier().amountText->setText("1.250,50");
        QVERIFY(debit->frame().row("vade_tarihi"));
        QVERIFY(debit->frame().saveButton());
        QVERIFY(m_window->rect().contains(
            QRect(debit->frame().saveButton()->mapTo(m_window.get(), QPoint()),
                  debit->frame().saveButton()->size())));
        QVERIFY(laidOut(m_window.get()));
        if (!renders.isEmpty())
            m_window->grab().save(renders + QStringLiteral("/borclandir-") + suffix);
    }
};

// Creates the application object that widgets need and runs the slots. The moc file is included
// after the class because a Q_OBJECT class defined in a source file needs its generated code in
// the same unit.
QTEST_MAIN(TestFinansBakiyeIslemleri)
#include "tst_finans_bakiye_islemleri.moc"
