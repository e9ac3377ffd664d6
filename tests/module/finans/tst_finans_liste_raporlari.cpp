// The finance list reports over the stand-in: a scripted day in a branch of its own (debits and
// credits, sales with collections, instalments, cancellations, accrual failures) is booked through
// the client's own operations, and every report's rows, counts and "sum" equal the test's sums;
// the reports' refusals (paging, branches, periods, order, filters) come back as 400 with a
// Turkish text, a caller without the report's key as 403; the pages show the rows as the user
// sees them (cells through the delegate's builder) and open what their rows lead to.

#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/view/report/hesap_bakiye_raporlari.h"
#include "module/finans/view/report/hesap_hareket_raporlari.h"
#include "module/finans/view/report/odeme_masraf_raporlari.h"
#include "module/finans/view/report/satis_iptal_raporlari.h"
#include "module/finans/view/report/tahakkuk_raporlari.h"
#include "module/finans/view/report/vadeli_alacak_raporlari.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/widget_waits.h"
#include "template/template.h"

#include <QDialog>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <memory>

using namespace finans;
using core::Money;
using core::RestResult;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

// Declared before the first data table that holds one.
Q_DECLARE_METATYPE(WireQuery)

namespace {

// Records written straight to the store go under this account, and the bodies sent to the test
// control carry it too, so both reach the data of the user who is signed in.
const QString kTenant = StandinFixture::kDemoAccountNo;
// The tests compare whole lists, counts and sums for equality, so the day needs a branch that
// other stored data does not touch. A record added here by one slot stays for the slots after it.
const QString kBranch = QStringLiteral("subeListeRapor");

qint64 kurusOf(const QJsonValue &value)
{
    // The product has to be rounded, not cut: 0.29 * 100 is 28.999999999999996 in a double and a
    // plain cast would give 28.
    return qRound64(value.toDouble(-1e12) * 100);
}

// An empty reply and a result that is not an object both become an empty object. A lookup such as
// "sum" then yields an undefined value, which kurusOf() turns into its impossible amount.
QJsonObject resultOf(const std::optional<RestResult> &reply)
{
    return reply ? reply->result.toObject() : QJsonObject();
}

// Gives an empty array when the reply, its result or "items" is missing. Indexing with [0] needs a
// row to be there, which is why most tests compare the ids or the size first.
QJsonArray itemsOf(const std::optional<RestResult> &reply)
{
    return resultOf(reply).value(QStringLiteral("items")).toArray();
}

// Keeps the order of the rows, so comparing the result checks the sorting as well as the content.
// A row without "objectId" adds an empty string and so still counts. Rows that carry their id
// under another key, as in accountListing() and sales(), are gathered by loops of their own.
QStringList idsOf(const QJsonArray &items)
{
    QStringList ids;
    for (const QJsonValue &item : items)
        ids.append(item[QStringLiteral("objectId")].toString());
    return ids;
}

// With both arguments left at 0 the tests expect the complete list, such as six postings;
// ofBranch(1, 1) asks for one row after skipping one, the second of the list.
BranchPage ofBranch(int limit = 0, int skip = 0)
{
    return BranchPage{kBranch, PageWindow{limit, skip}};
}

} // namespace

// One server and one signed-in client serve all the slots, and initTestCase() books the day they
// share. Qt Test runs the slots in the order they are declared, and several add records to the
// same branch without removing them, so a new slot or a changed order can alter the counts and
// sums that a later slot expects.
class TestFinansListeRaporlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Built on the server held in m_standin. It is declared after it, so that it is also destroyed
    // first when the members go without cleanupTestCase().
    std::unique_ptr<SignedInApp> m_app;
    // Counts members and staff users together; the number ends their record ids and keeps them
    // distinct within the account.
    int m_people = 0;
    // The scripted day's members.
    QString m_woman, m_man, m_creditor, m_settled;
    // Bora's instalments: due today at 23:00, overdue (postponed once), due in five days.
    QString m_today, m_overdue, m_later;
    // Today at 23:00, set once in initTestCase(). The other two due dates are counted from it, and
    // receivables() compares it with the clock because the instalment becomes overdue during the
    // last hour of the day.
    QDateTime m_todayDue;

    // Writes made through this go directly into the server's records, without the client's
    // requests, unlike post() and instalment(). It can be called between initTestCase() and
    // cleanupTestCase(), while the server object exists.
    standin::RecordStore &store() { return m_standin->store(); }

    // Stores a member under an id chosen here and returns that id. The name goes into both
    // "nameSurname" and "uname", so a row shows the same text whichever of the two a report reads.
    // The `woman` flag decides whether the "kadin" filter is expected to find the member.
    QString newMember(const QString &name, bool woman, const QString &branch = kBranch)
    {
        // The counter is raised here, before the phone number below uses it: the first member gets
        // the id listeUye1 and a number ending in 11.
        const QString id = QStringLiteral("listeUye%1").arg(++m_people);
        // Starting from 10 keeps the ending at two digits for the first 89 people, so the numbers
        // differ and have the same length.
        const QString phone = QStringLiteral("+90 555 000 00 %1").arg(10 + m_people);
        store().create(kTenant, QStringLiteral("_User"),
                       QJsonObject{{"nameSurname", name},
                                   {"uname", name},
                                   {"tip", "musteri"},
                                   {"isStaff", false},
                                   {"phone", phone},
                                   {"isWoman", woman},
                                   {"branchId", branch}},
                       id);
        return id;
    }

    // Creates a staff user in the test's branch and makes it the current user. The authorities are
    // given twice, to the stored record that the server can check and to the client's own session.
    // The change lasts until init() signs the administrator in again before the next slot.
    void signInStaff(const QJsonObject &authorities)
    {
        const QString id = QStringLiteral("listePersonel%1").arg(++m_people);
        store().create(kTenant, QStringLiteral("_User"),
                       {{"nameSurname", "Rapor Personeli"},
                        {"isStaff", true},
                        {"branchId", kBranch},
                        {"authorities", authorities}},
                       id);
        // The session takes the id of the record just stored, so requests are made as that user
        // and not as the administrator.
        m_app->signIn(Staff(QJsonObject{{"authorities", authorities}}), {.userId = id});
    }

    // Books one debit ("out") or credit ("in") through the client's own call. The amount is in
    // kuruş, so 25000 means 250,00. A refusal and a reply that does not come in time both return
    // false after a warning, and the caller wraps the call in QVERIFY to stop there.
    bool post(const QString &member, const QString &direction, qint64 kurus,
              const QString &branch = kBranch, std::optional<QDateTime> due = std::nullopt)
    {
        FinansApi api;
        // Every posting gets a key of its own. With a key used twice, the server could take the
        // second posting for a repeat of the first, and the expected sums would be short.
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        DebitCredit posting;
        posting.userId = member;
        posting.branch = branch;
        posting.direction = direction;
        // The flag and the date are set together. Without `due` both keep their defaults and the
        // debit has no instalment; with it, postings() expects exactly one instalment over the
        // full amount.
        if (due) {
            posting.vadeUygula = true;
            posting.vadeTarih = collection::wireDateText(*due);
        }
        // The amount stays an integer up to this point, so no rounding comes between the test's
        // sums and what is booked.
        posting.tutar = Money::fromKurus(kurus);
        posting.description = QStringLiteral("Rapor günü");
        const auto reply = testsupport::awaitWithin(api.borclandirAlacaklandir(posting));
        // An empty `reply` logs an empty text and a refusal logs the server's message, which tells
        // a timeout from a refused posting in the test output.
        if (!reply || !reply->success)
            qWarning() << "posting refused:" << (reply ? reply->messageOr("?") : QString());
        return reply && reply->success;
    }

    // An instalment of the member's debt due tomorrow, then moved to `due` (a move counts as a
    // postponement) unless that is tomorrow.
    QString instalment(const QString &member, qint64 kurus, const QDateTime &due)
    {
        TaksitApi api;
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        // Noon tomorrow is the starting date for each instalment. None of the three dates in
        // initTestCase() equals it, so all three are moved once, and receivables() relies on that
        // when it expects a postponement count of 1.
        const QDateTime tomorrow = QDateTime(QDate::currentDate().addDays(1), QTime(12, 0));
        const auto made = testsupport::awaitWithin(
            api.bakiyeVadelendir(member, kBranch, Money::fromKurus(kurus),
                                 collection::wireDateText(tomorrow), QStringLiteral("Vade")));
        // The empty id returned from here is what initTestCase() looks for after it has made all
        // three instalments.
        if (!made || !made->success) {
            qWarning() << "instalment refused:" << (made ? made->messageOr("?") : QString());
            return {};
        }
        // The id comes from the reply to the creation and is the handle for the move below as well
        // as for the comparisons in the receivables tests.
        const QString id = resultOf(made)[QStringLiteral("objectId")].toString();
        if (due != tomorrow) {
            // The move is a second operation, so it needs a new key; the one used for the creation
            // would mark it as a repeat.
            api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
            const auto moved = testsupport::awaitWithin(
                api.taksitGuncelle(id, QStringLiteral("Vade"), collection::wireDateText(due),
                                   Money::fromKurus(kurus)));
            if (!moved || !moved->success)
                qWarning() << "move refused:" << (moved ? moved->messageOr("?") : QString());
        }
        // The id is returned whether or not the move went through. A refused move shows as a
        // warning here and as a wrong list or sum in receivables().
        return id;
    }

    // The status of the last request to `endpoint` (a page left over may still be asking).
    int lastStatus(const QString &endpoint) const
    {
        // Held as a copy, so requests that arrive while the loop runs do not disturb its
        // iterators. The newest entry is last, hence the walk from the back.
        const auto log = m_standin->requestLog();
        for (auto it = log.crbegin(); it != log.crend(); ++it) {
            // The endpoint is compared with the end of the path, so it has to be given with enough
            // of its beginning. "vadeli-alacaklar" alone would also match
            // "vadesi-gecen-vadeli-alacaklar"; "taksit/vadeli-alacaklar" does not.
            if (it->path.endsWith(endpoint))
                return it->status;
        }
        // Zero is no HTTP status, so an endpoint that was not asked fails a comparison with 200,
        // 400 or 403.
        return 0;
    }

    // A GET with the query as written; the reply and its HTTP status.
    std::pair<std::optional<RestResult>, int> ask(const QString &endpoint, WireQuery query,
                                                  const QString &module = QStringLiteral("finans"))
    {
        // Goes below the typed calls of the clients and sends the query unchanged, which lets
        // refusals() pass values that a typed argument could not hold, such as a limit of "1.5".
        FinansApi api;
        // The reply has to be awaited before the status is looked up, because lastStatus() reads
        // the server's log and the request must already be in it.
        auto reply = testsupport::awaitWithin(api.getQuery(module, endpoint, std::move(query)));
        return {reply, lastStatus(endpoint)};
    }

    // Builds a page of the given type, points it at the test's branch and waits until it shows a
    // result. The caller owns the page. When a wait of 20 seconds runs out, a warning is logged
    // and the page is returned as it is, so the caller's own comparisons fail. `Page` must be
    // constructible without arguments and offer reportModel(), refresh() and reportPage().
    template <typename Page> std::unique_ptr<Page> loadedPage()
    {
        auto page = std::make_unique<Page>();
        page->resize(1200, 700);
        // The branch has to be chosen before refresh(), since the query that follows takes it from
        // the model; debtorsPage() checks that it was sent.
        page->reportModel()->selectedBranches = {
            core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", kBranch}})};
        page->refresh();
        report::ReportPageBase *base = page->reportPage();
        // First wait: the engine has to be ready and idle. The null check on `base` lets the wait
        // end with a warning when the page has no report yet.
        const bool done = QTest::qWaitFor(
            [base] { return base && !base->engine().loading && base->engine().ready; }, 20000);
        if (!done)
            qWarning() << "report did not load";
        // The refresh after the first query is the one with the branch.
        const bool shown = QTest::qWaitFor(
            [base] {
                // Second wait: an error or at least one row ends it. A report that is rightly
                // empty would use up the whole time, so this helper suits reports that have rows
                // in the branch.
                return !base->engine().loading &&
                       (base->engine().error || !base->engine().items.isEmpty());
            },
            20000);
        if (!shown)
            qWarning() << "report shows nothing";
        return page;
    }

private slots:
    // Sets up the server, the branch, the session, the members and then their bookings, in that
    // order, since each step uses the one before. A failed check here makes Qt Test skip the
    // slots, so they do not run on half a day's data.
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        // The branch is stored under the id that the members and postings refer to; its name is
        // what the reports are expected to show in their branch columns.
        store().create(kTenant, QStringLiteral("Sube"), {{"branchName", "Rapor Şube"}}, kBranch);
        // The administrator is signed in before the first posting because post() and instalment()
        // go through the client and need a session.
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // The day: A owes 250,00; B was debited 1.000,50 and paid 200,25; C was credited 80,00;
        // D was debited and credited 100,00 alike.
        m_woman = newMember(QStringLiteral("Ayla Borçlu"), true);
        m_man = newMember(QStringLiteral("Bora Borçlu"), false);
        m_creditor = newMember(QStringLiteral("Cem Alacaklı"), false);
        m_settled = newMember(QStringLiteral("Derya Kapalı"), true);
        // From here on the amounts are in kuruş. The tests repeat these numbers in their expected
        // sums, so a change here has to be made there as well.
        QVERIFY(post(m_woman, QStringLiteral("out"), 25000));
        QVERIFY(post(m_man, QStringLiteral("out"), 100050));
        QVERIFY(post(m_man, QStringLiteral("in"), 20025));
        QVERIFY(post(m_creditor, QStringLiteral("in"), 8000));
        // An equal debit and credit leave a balance of 0. This member must be missing from both
        // debtors and creditors, yet adds two rows to the six that postings() counts.
        QVERIFY(post(m_settled, QStringLiteral("out"), 10000));
        QVERIFY(post(m_settled, QStringLiteral("in"), 10000));
        m_todayDue = QDateTime(QDate::currentDate(), QTime(23, 0));
        // The three instalments split 600,00 of the 800,25 that this member owes (1.000,50 less
        // 200,25). They spread an existing debt, so the balance in the debtors' list and the
        // number of postings stay as they were.
        m_today = instalment(m_man, 30000, m_todayDue);
        m_overdue = instalment(m_man, 20000, m_todayDue.addDays(-2));
        m_later = instalment(m_man, 10000, m_todayDue.addDays(5));
        QVERIFY(!m_today.isEmpty() && !m_overdue.isEmpty() && !m_later.isEmpty());
    }
    // The client goes first because it was built on the server; the other order would leave it
    // holding a server that no longer exists.
    void cleanupTestCase()
    {
        m_app.reset();
        m_standin.reset();
    }
    // Runs before each slot. The staff user that accountListing() or permissions() signs in
    // therefore does not carry its narrower rights into the next test.
    void init() { m_app->signIn(Staff::admin()); }

    // Debtors: the members who owe, balance on the club's side, "sum" of the whole filter with
    // the sign of the amounts the page shows (debts positive); the gender filter and paging
    // narrow the same list.
    void debtorsAndCreditors()
    {
        FinanceProvider provider;
        auto debtors =
            testsupport::awaitWithin(provider.borcluHesaplar(ofBranch(), QString(), true));
        QVERIFY(debtors && debtors->success);
        // The settled member and the creditor have to be missing, and the order has to match; the
        // same call with false below must give the reverse.
        QCOMPARE(idsOf(itemsOf(debtors)), (QStringList{m_woman, m_man}));
        QCOMPARE(kurusOf(itemsOf(debtors)[0].toObject()["balance"]), -25000);
        // A debt is negative in the row: 1.000,50 debited less 200,25 paid gives -80025. The
        // instalments made from this debt do not change it.
        QCOMPARE(kurusOf(itemsOf(debtors)[1].toObject()["balance"]), -(100050 - 20025));
        // The sum has the opposite sign to the rows: 25000 + 80025 = 105025, or 1.050,25, is
        // positive although both balances are negative.
        QCOMPARE(kurusOf(resultOf(debtors)["sum"]), 25000 + 100050 - 20025);
        QCOMPARE(resultOf(debtors)["totalCount"].toInt(), 2);
        const QJsonObject first = itemsOf(debtors)[0].toObject();
        QCOMPARE(first["branchName"].toString(), QStringLiteral("Rapor Şube"));
        QCOMPARE(first["branch"].toObject()["objectId"].toString(), kBranch);
        QCOMPARE(first["avatar"].toObject()["uname"].toString(), QStringLiteral("Ayla Borçlu"));
        QVERIFY(!first["gsmNo"].toString().isEmpty());

        auto descending =
            testsupport::awaitWithin(provider.borcluHesaplar(ofBranch(), QString(), false));
        QCOMPARE(idsOf(itemsOf(descending)), (QStringList{m_man, m_woman}));
        auto women = testsupport::awaitWithin(
            provider.borcluHesaplar(ofBranch(), QStringLiteral("kadin"), true));
        // The filter narrows the sum together with the rows, from 105025 to the 25000 of the one
        // woman who owes.
        QCOMPARE(idsOf(itemsOf(women)), QStringList{m_woman});
        QCOMPARE(kurusOf(resultOf(women)["sum"]), 25000);
        // One row after skipping one. The count of 2 and the full sum below show that paging cuts
        // the rows but not the totals, which still describe the whole filter.
        auto second =
            testsupport::awaitWithin(provider.borcluHesaplar(ofBranch(1, 1), QString(), true));
        QCOMPARE(idsOf(itemsOf(second)), QStringList{m_man});
        QCOMPARE(resultOf(second)["totalCount"].toInt(), 2);
        QCOMPARE(kurusOf(resultOf(second)["sum"]), 25000 + 100050 - 20025);

        auto creditors = testsupport::awaitWithin(provider.alacakliHesaplar(ofBranch(), true));
        QVERIFY(creditors && creditors->success);
        QCOMPARE(idsOf(itemsOf(creditors)), QStringList{m_creditor});
        // The signs are the mirror of the debtors' list: the row is +8000 because the club owes
        // the member, while the sum counts debts as positive and so is -8000.
        QCOMPARE(kurusOf(itemsOf(creditors)[0].toObject()["balance"]), 8000);
        QCOMPARE(kurusOf(resultOf(creditors)["sum"]), -8000);
    }

    // The debtors' page: the balance turned round in the table, the server's sign in the print,
    // the name opening the profile titled with the member's name in a wide window.
    void debtorsPage()
    {
        auto page = loadedPage<AboneBorclularPage>();
        const auto &engine = page->reportPage()->engine();
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        // The chosen branches travel as the text of a JSON array, even when there is just one.
        QCOMPARE(page->lastArgs()->branch, QStringLiteral("[\"%1\"]").arg(kBranch));
        QCOMPARE(engine.items.size(), 2);
        const QJsonObject row = engine.items.first();
        const QList<WalletCell> cells = page->cells(row);
        // The table row has five cells and the printed row three, so an index into one does not
        // fit the other.
        QCOMPARE(cells.size(), 5);
        QCOMPARE(cells[1].text, QStringLiteral("Ayla Borçlu"));
        // The server sent -250; the table turns the sign and uses the Turkish format. The printed
        // row below keeps the minus and a decimal point and adds the currency word.
        QCOMPARE(cells[4].text, QStringLiteral("250,00"));
        QCOMPARE(
            page->printRow(row),
            (QStringList{QStringLiteral("Ayla Borçlu"), QStringLiteral("Rapor Şube"),
                         QStringLiteral("-250.00 ") + core::Lang::txt(QStringLiteral("para"))}));
        // The total has the sign of the amounts in the table.
        QCOMPARE(page->reportModel()->sum, std::optional<QString>(QStringLiteral("1.050,25")));

        QSignalSpy opened(page.get(), &ListeRaporPage::profileOpened);
        // Column 1 holds the name. The signal must carry the member's id and not the text shown.
        page->press(row, 1);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toString(), m_woman);
        // A row with a name but an empty id must not open a profile, so the count of signals stays
        // at 1.
        page->press(QJsonObject{{"objectId", ""}, {"nameSurname", "Boş"}}, 1);
        QCOMPARE(opened.size(), 1);

        auto creditors = loadedPage<AboneAlacaklilarPage>();
        const QJsonObject creditor = creditors->reportPage()->engine().items.value(0);
        // Turning the sign makes a credit of 80 negative in the table, while the print shows it as
        // the server sent it, positive.
        QCOMPARE(creditors->cells(creditor)[4].text, QStringLiteral("-80,00"));
        QCOMPARE(creditors->printRow(creditor).last(),
                 QStringLiteral("80.00 ") + core::Lang::txt(QStringLiteral("para")));
    }

    // The receivables of a period, by due date, with "sum" what they still owe; the overdue
    // report lists what is past due with its postponements.
    void receivables()
    {
        FinanceProvider provider;
        // Writes the moment in the text form that the report model uses and wraps it in an
        // optional, the type of the period's two ends.
        const auto iso = [](const QDateTime &moment) {
            return std::optional<QString>(report::CoreReportModel::isoText(moment));
        };
        const QDate today = QDate::currentDate();
        // The period runs from midnight to the last second of today, so that the instalment due at
        // 23:00 falls inside and those due two days ago and in five days fall outside.
        DatedBranchPage period{kBranch, iso(QDateTime(today, QTime(0, 0))),
                               iso(QDateTime(today, QTime(23, 59, 59))), PageWindow{0, 0}, true};
        auto ofToday = testsupport::awaitWithin(provider.getVadeliAlacaklarList(period));
        QVERIFY(ofToday && ofToday->success);
        QCOMPARE(idsOf(itemsOf(ofToday)), QStringList{m_today});
        const QJsonObject row = itemsOf(ofToday)[0].toObject();
        QCOMPARE(kurusOf(row["tutar"]), 30000);
        QCOMPARE(kurusOf(row["paymentTotal"]), 0);
        // Nothing has been paid, so the open amount equals the instalment's own amount; "sum" is
        // built from these open amounts.
        QCOMPARE(kurusOf(row["kalanTutar"]), 30000);
        QCOMPARE(row["userId"].toString(), m_man);
        QCOMPARE(row["uname"].toString(), QStringLiteral("Bora Borçlu"));
        QCOMPARE(row["branch"].toObject()["branchName"].toString(), QStringLiteral("Rapor Şube"));
        // The default of true makes a missing field fail here, since an absent "isRemove" would
        // otherwise read as false and pass.
        QCOMPARE(row["isRemove"].toBool(true), false);
        QCOMPARE(kurusOf(resultOf(ofToday)["sum"]), 30000);

        // Three days back to six days ahead takes in the due dates at -2, 0 and +5 days, and the
        // open amounts add up to 200 + 300 + 100 = 600,00.
        period.startDate = iso(QDateTime(today.addDays(-3), QTime(0, 0)));
        period.endDate = iso(QDateTime(today.addDays(6), QTime(23, 59, 59)));
        auto week = testsupport::awaitWithin(provider.getVadeliAlacaklarList(period));
        QCOMPARE(idsOf(itemsOf(week)), (QStringList{m_overdue, m_today, m_later}));
        QCOMPARE(kurusOf(resultOf(week)["sum"]), 60000);
        // Descending order with a window of one row must give the instalment due last, while the
        // count still reports all three.
        period.ascending = false;
        period.window = PageWindow{1, 0};
        auto newest = testsupport::awaitWithin(provider.getVadeliAlacaklarList(period));
        QCOMPARE(idsOf(itemsOf(newest)), QStringList{m_later});
        QCOMPARE(resultOf(newest)["totalCount"].toInt(), 3);

        auto overdue = testsupport::awaitWithin(provider.getVadesiGecenVadeliAlacaklar(ofBranch()));
        QVERIFY(overdue && overdue->success);
        QStringList expected{m_overdue};
        qint64 open = 20000;
        // After 23:00 today's instalment is past due as well, so the expected list grows to two
        // rows and the open amount from 20000 to 50000. The test thus holds at whatever hour of
        // the day it runs.
        if (QDateTime::currentDateTime() > m_todayDue) {
            expected.append(m_today);
            open += 30000;
        }
        QCOMPARE(idsOf(itemsOf(overdue)), expected);
        // instalment() created this one for tomorrow and moved it once, which is the single
        // postponement counted here.
        QCOMPARE(itemsOf(overdue)[0].toObject()["ertelemeSayisi"].toInt(), 1);
        QCOMPARE(kurusOf(resultOf(overdue)["sum"]), open);
    }

    // The receivables page marks a row by the clock it is given, prints a missing due date as
    // nothing, and queries again once the instalment it opened has closed.
    void receivablesPage()
    {
        auto page = loadedPage<VadeliAlacaklarRaporPage>();
        const auto &engine = page->reportPage()->engine();
        QVERIFY2(!engine.error, qPrintable(engine.error.value_or(QString())));
        QVERIFY(page->lastArgs()->startDate && page->lastArgs()->endDate);
        // The page chose its own period here, and it must contain just today's instalment.
        QCOMPARE(engine.items.size(), 1);
        const QJsonObject row = engine.items.first();
        const QString aktif = core::Lang::txt(QStringLiteral("aktif"));
        const QDate today = QDate::currentDate();
        // A fixed clock makes the status independent of the real time. At 10:00 the instalment due
        // at 23:00 is still open, so table and print show the same word.
        page->setClock([today] { return QDateTime(today, QTime(10, 0)); });
        QCOMPARE(page->cells(row)[7].text, aktif);
        QCOMPARE(page->printRow(row).last(), aktif);
        // One minute past the due time the row counts as overdue. Table and print use different
        // texts for this state, so they are compared separately.
        page->setClock([today] { return QDateTime(today, QTime(23, 1)); });
        QCOMPARE(page->cells(row)[7].text, core::Lang::txt(QStringLiteral("gecmis")));
        QCOMPARE(page->printRow(row).last(), core::Lang::txt(QStringLiteral("vadesi_gecmis")));
        QCOMPARE(page->cells(row)[6].text, QStringLiteral("300,00"));

        // The same row without its due date: both date fields must be empty, not an invalid date,
        // and the row counts as active because there is nothing to be late for.
        QJsonObject undated = row;
        undated.remove(QStringLiteral("vadeTarih"));
        QCOMPARE(page->printRow(undated).first(), QString());
        QCOMPARE(page->cells(undated)[2].text, QString());
        QCOMPARE(page->cells(undated)[7].text, aktif);
        // Here the member's id stands under "user" and not "userId"; the page has to find it there
        // too.
        QJsonObject byUser{{"user", "m9"}, {"uname", "Üye"}};
        QSignalSpy profiles(page.get(), &ListeRaporPage::profileOpened);
        page->press(byUser, 3);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0][0].toString(), QStringLiteral("m9"));
        QCOMPARE(page->cells(QJsonObject{{"isRemove", true}})[8].icon, QStringLiteral("warning"));

        int opened = 0;
        // Stands in for showing the instalment page: it counts the call, deletes the widget handed
        // to it and finishes at once, as if the user had closed the page. The counter is captured
        // by reference and has to live as long as the opener is in use.
        page->setPageOpener([&opened](QWidget *instalmentPage, QWidget *,
                                      core::PageOptions options) -> QCoro::Task<QVariant> {
            ++opened;
            delete instalmentPage;
            if (options.noAppBar != true)
                qWarning() << "the instalment page opened under the frame's app bar";
            co_return QVariant();
        });
        // Taken before the press, so that the wait below proves exactly one new query. Nothing has
        // changed in the instalment; closing the page alone must lead to the query.
        const int before = page->queryCount();
        page->press(row, 8);
        QTRY_COMPARE_WITH_TIMEOUT(page->queryCount(), before + 1, 20000);
        QCOMPARE(opened, 1);
        auto overdue = loadedPage<VadesiGecenVadeliAlacaklar>();
        const QJsonObject late = overdue->reportPage()->engine().items.value(0);
        QCOMPARE(late[QStringLiteral("objectId")].toString(), m_overdue);
        // Column 7 of this report is the number of postponements, not the status as on the
        // receivables page. A row without the count prints "0".
        QCOMPARE(overdue->cells(late)[7].text, QStringLiteral("1"));
        QCOMPARE(overdue->cells(late)[2].text, QStringLiteral("Bora Borçlu"));
        QCOMPARE(overdue->cells(QJsonObject{{"uname", "Adsız"}})[2].text, QStringLiteral("-"));
        QCOMPARE(overdue->printRow(QJsonObject{}).at(5), QStringLiteral("0"));
    }

    // The postings of the branch, newest first, with "sum" what they debited less what they
    // credited; a dated debit shows its instalment and what it still owes.
    void postings()
    {
        FinanceProvider provider;
        auto listed =
            testsupport::awaitWithin(provider.getBorclandirAlacaklandirHareketleri(ofBranch()));
        QVERIFY(listed && listed->success);
        const QJsonArray items = itemsOf(listed);
        QCOMPARE(items.size(), 6);
        // Debits of 1.350,50 less credits of 380,25 leave 970,25, or 97025. The settled member's
        // two rows cancel each other out in this sum.
        QCOMPARE(kurusOf(resultOf(listed)["sum"]),
                 (25000 + 100050 + 10000) - (20025 + 8000 + 10000));
        qint64 debits = 0;
        for (const QJsonValue &item : items) {
            const QJsonObject row = item.toObject();
            // The debits are added up on their own because a sum of differences could come out
            // right with two rows on the wrong side.
            if (row["direction"].toString() == QLatin1String("out"))
                debits += kurusOf(row["orderTotal"]);
            QCOMPARE(row["branchName"].toString(), QStringLiteral("Rapor Şube"));
            QVERIFY(!row["userId"].toString().isEmpty());
        }
        QCOMPARE(debits, 25000 + 100050 + 10000);
        // Newest first: Derya's credit was booked last.
        QCOMPARE(items[0].toObject()["musteriadi"].toString(), QStringLiteral("Derya Kapalı"));
        QCOMPARE(items[0].toObject()["direction"].toString(), QStringLiteral("in"));
        // A credit leaves nothing open, in contrast to the dated debit below, whose "remainder" is
        // its full amount.
        QCOMPARE(kurusOf(items[0].toObject()["remainder"]), 0);

        // Booked in another branch, so that the first branch keeps its six postings and the sum
        // that belongs to them.
        const QString dated =
            newMember(QStringLiteral("Ece Vadeli"), true, QStringLiteral("subeMerkez"));
        QVERIFY(post(dated, QStringLiteral("out"), 5000, QStringLiteral("subeMerkez"),
                     QDateTime(QDate::currentDate().addDays(3), QTime(12, 0))));
        // That branch may hold other postings, so the test asks for one row and relies on the
        // newest being first; the id comparison confirms it is the one just booked.
        auto merkez = testsupport::awaitWithin(provider.getBorclandirAlacaklandirHareketleri(
            BranchPage{QStringLiteral("subeMerkez"), PageWindow{1, 0}}));
        const QJsonObject newest = itemsOf(merkez)[0].toObject();
        QCOMPARE(newest["userId"].toString(), dated);
        QCOMPARE(newest["taksitSayisi"].toInt(), 1);
        QCOMPARE(kurusOf(newest["kalanTaksitTutari"]), 5000);
        QCOMPARE(kurusOf(newest["remainder"]), 5000);

        auto page = loadedPage<BorclandirAlacaklandirHareketleri>();
        const QJsonObject credit = page->reportPage()->engine().items.value(0);
        QList<WalletCell> cells = page->cells(credit);
        QCOMPARE(cells.size(), 12);
        QCOMPARE(cells[8].text, QStringLiteral("tahsilat"));
        QCOMPARE(cells[8].colour, tmpl::Template::colorGreen());
        QCOMPARE(cells[4].text, QStringLiteral("100,00"));
        QCOMPARE(page->printRow(credit).at(7), QStringLiteral("tahsilat"));
        // A row with almost nothing in it. The amounts fall back to "0", and the name column shows
        // a dash despite the given "musteriadi", because there is no member id; pressing it must
        // then open no profile.
        const QJsonObject bare{{"direction", "out"}, {"musteriadi", "Adı var"}};
        cells = page->cells(bare);
        QCOMPARE(cells[8].text, QStringLiteral("ödeme"));
        QCOMPARE(cells[3].text, QStringLiteral("-"));
        QCOMPARE(cells[4].text, QStringLiteral("0"));
        QCOMPARE(cells[9].text, QStringLiteral("0"));
        // The amount comes from "orderPrice" here, whereas the sums above were taken from
        // "orderTotal" of the server's rows.
        QCOMPARE(page->cells(QJsonObject{{"orderPrice", 1234.5}, {"taksitSayisi", 3}})[4].text,
                 QStringLiteral("1.234,50"));
        QCOMPARE(page->cells(QJsonObject{{"taksitSayisi", 3}})[9].text, QStringLiteral("3"));
        QSignalSpy profiles(page.get(), &ListeRaporPage::profileOpened);
        page->press(bare, 3);
        QCOMPARE(profiles.size(), 0);
        // Opened for a row without products, which must show a dash. The QPointer turns null once
        // the dialog is deleted, and the wait below uses that to see that the close button
        // destroys it and does not just hide it.
        QPointer<QDialog> dialog = page->openProducts(QJsonObject{});
        QVERIFY(dialog);
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("urunlerText"))->text(),
                 QStringLiteral("-"));
        dialog->findChild<QPushButton *>(QStringLiteral("urunlerKapat"))->click();
        QTRY_VERIFY_WITH_TIMEOUT(!dialog, 5000);
    }

    // The account listing of a day: payments and orders of the branch, each amount under its
    // column, "sum" what was taken less what was paid out.
    void accountListing()
    {
        const QString member = newMember(QStringLiteral("Fikret Döküm"), false);
        // The rows share this one moment in UTC, while the period asked for below is built from
        // local midnight to the last local second.
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Writes a payment into the store and returns its id. The amount is in lira here, not in
        // kuruş as in post().
        const auto payment = [&](const QString &direction, double meblag, const QString &type) {
            return store()
                .create(kTenant, QStringLiteral("FinansHareket"),
                        QJsonObject{{"branchId", kBranch},
                                    {"direction", direction},
                                    {"type", type},
                                    {"sourceType", "nakit"},
                                    {"meblag", meblag},
                                    {"userId", member},
                                    {"aciklama", QString(QStringLiteral("Döküm ") + type)},
                                    {"tarih", now},
                                    {"cancel", false}})
                .objectId;
        };
        const QString in = payment(QStringLiteral("in"), 500, QStringLiteral("tahsilat"));
        const QString out = payment(QStringLiteral("out"), 120.5, QStringLiteral("odeme"));
        const QString load = payment(QStringLiteral("in"), 75, QStringLiteral("cuzdan_yukleme"));
        // An order in the same period. It must appear as a sale in its own column and must not
        // enter the day's sum, as an order is not money taken.
        const QString order = store()
                                  .create(kTenant, QStringLiteral("Siparis"),
                                          QJsonObject{{"branchId", kBranch},
                                                      {"userId", member},
                                                      {"type", "market"},
                                                      {"title", "Protein"},
                                                      {"tutar", 1500},
                                                      {"invoiceDate", now},
                                                      {"cancel", false}})
                                  .objectId;
        const QDate today = QDate::currentDate();
        const DatedBranchPage day{
            kBranch, report::CoreReportModel::isoText(QDateTime(today, QTime(0, 0))),
            report::CoreReportModel::isoText(QDateTime(today, QTime(23, 59, 59))), PageWindow{0, 0},
            false};
        FinansApi api;
        auto listed = testsupport::awaitWithin(api.getHesapDokum(day));
        QVERIFY(listed && listed->success);
        // Keyed by the row's id, so that the checks below do not depend on the order of the
        // listing. Two rows with the same id would merge and miss the size of 4.
        QHash<QString, QJsonObject> rows;
        for (const QJsonValue &item : itemsOf(listed))
            rows.insert(item["islem_id"].toString(), item.toObject());
        QCOMPARE(rows.size(), 4);
        // 500 and 75 taken less 120,50 paid out gives 454,50, or 45450. The order of 1.500 is left
        // out.
        QCOMPARE(kurusOf(resultOf(listed)["sum"]), 50000 + 7500 - 12050);
        QCOMPARE(liste::dokumColumn(rows[in]), liste::DokumColumn::gelir);
        QCOMPARE(liste::dokumColumn(rows[out]), liste::DokumColumn::gider);
        QCOMPARE(liste::dokumColumn(rows[order]), liste::DokumColumn::satis);
        QCOMPARE(kurusOf(rows[order]["meblag"]), 150000);
        // A wallet load is listed as a credit with its amount under "kreditutar"; an ordinary
        // payment must have 0 there, so that one amount does not show in two columns.
        QCOMPARE(rows[load]["optype"].toString(), QStringLiteral("credit"));
        QCOMPARE(kurusOf(rows[load]["kreditutar"]), 7500);
        QCOMPARE(kurusOf(rows[in]["kreditutar"]), 0);
        QCOMPARE(rows[in]["uname"].toString(), QStringLiteral("Fikret Döküm"));
        QCOMPARE(rows[in]["sube_adi"].toString(), QStringLiteral("Rapor Şube"));

        // The second argument tells the page whether "order" is registered; false is what leaves
        // the order rows without a detail button below.
        HesapDokumPage page(nullptr, false);
        page.resize(1300, 700);
        page.reportModel()->selectedBranches = {
            core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", kBranch}})};
        page.refresh();
        // Waits for exactly four rows and not merely for the end of loading, because a query that
        // ended without the chosen branch could show something else.
        QTRY_VERIFY_WITH_TIMEOUT(page.reportPage() && !page.reportPage()->engine().loading &&
                                     page.reportPage()->engine().items.size() == 4,
                                 20000);
        QVERIFY(page.lastArgs()->startDate && page.lastArgs()->endDate);
        // An amount appears under its own column and leaves the others blank: the payment fills
        // "gelir" and not "satis", and the order the other way round.
        QCOMPARE(page.cellOf(rows[in], QStringLiteral("gelir")).text, QStringLiteral("500,00"));
        QCOMPARE(page.cellOf(rows[in], QStringLiteral("satis")).text, QString());
        QCOMPARE(page.cellOf(rows[order], QStringLiteral("satis")).text,
                 QStringLiteral("1.500,00"));
        // The column shows an icon for the wallet load, and the cell is of the empty kind where
        // the credit amount is 0.
        QCOMPARE(page.cellOf(rows[load], QStringLiteral("kreditutar")).icon, QStringLiteral("add"));
        QCOMPARE(page.cellOf(rows[in], QStringLiteral("kreditutar")).kind, WalletCellKind::Empty);
        // Without "order" registered an order row has no detail button; a payment row has one
        // for an administrator, and it opens the payment page without the frame's bar.
        QCOMPARE(page.cellOf(rows[order], QStringLiteral("detay")).kind, WalletCellKind::Empty);
        QCOMPARE(page.cellOf(QJsonObject{{"tablo_adi", "taksit"}}, QStringLiteral("detay")).kind,
                 WalletCellKind::Empty);
        QVERIFY(page.cellOf(rows[in], QStringLiteral("detay")).action);
        bool noBar = false;
        // Replaces the opening of the payment page: it notes the option, deletes the widget and
        // reports true. The press must then lead to one more query, which the count below waits
        // for.
        page.setPageOpener([&noBar](QWidget *opened, QWidget *,
                                    core::PageOptions options) -> QCoro::Task<QVariant> {
            noBar = options.noAppBar == true;
            delete opened;
            co_return QVariant(true);
        });
        const int before = page.queryCount();
        page.press(rows[in], QStringLiteral("detay"));
        QTRY_COMPARE_WITH_TIMEOUT(page.queryCount(), before + 1, 20000);
        QVERIFY(noBar);
        QSignalSpy profiles(&page, &HesapDokumPage::profileOpened);
        // Without a member id the name cell is blank and pressing it does nothing. The two presses
        // below therefore give one signal, from the complete row.
        QJsonObject nameless = rows[in];
        nameless.remove(QStringLiteral("userId"));
        QCOMPARE(page.cellOf(nameless, QStringLiteral("uname")).text, QString());
        page.press(nameless, QStringLiteral("uname"));
        page.press(rows[in], QStringLiteral("uname"));
        QCOMPARE(profiles.size(), 1);

        // A user without the payment information key sees no edit button on payment rows.
        signInStaff(QJsonObject{{"finans-hesapDokumu", true}});
        // The page was built under the administrator, yet the button is gone now, so the rights
        // are looked up when a cell is built and not once at construction.
        QCOMPARE(page.cellOf(rows[in], QStringLiteral("detay")).kind, WalletCellKind::Empty);
        // Still the restricted staff user: the button of an order row depends on the order module
        // being registered and not on the key for payment information.
        HesapDokumPage withOrders(nullptr, true);
        QVERIFY(withOrders.cellOf(rows[order], QStringLiteral("detay")).action);
    }

    // The accrual service's errors as the test control records them; a resend behind the
    // loader dialog clears one (a refusal of the service shows in the dialog and the retry
    // goes), and a resend of a payment without an open error is refused.
    void accrualErrors()
    {
        const QString member = newMember(QStringLiteral("Gül Tahakkuk"), true);
        // Both payments are ordinary and not cancelled. They become accrual errors through the
        // control request below, not through anything stored here.
        const auto payment = [&](double meblag) {
            return store()
                .create(kTenant, QStringLiteral("FinansHareket"),
                        QJsonObject{
                            {"branchId", kBranch},
                            {"direction", "in"},
                            {"type", "tahsilat"},
                            {"sourceType", "nakit"},
                            {"meblag", meblag},
                            {"userId", member},
                            {"tarih", QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)},
                            {"cancel", false}})
                .objectId;
        };
        const QString first = payment(250);
        const QString second = payment(90.5);
        testsupport::StandinClient control;
        // Adds the account to the given fields and sends them to the server's test control,
        // returning the HTTP status so that a rejected setup fails at once and not later as an
        // empty list.
        const auto record = [&](const QJsonObject &fields) {
            QJsonObject body = fields;
            body.insert("accountNo", kTenant);
            return control.postNow(m_standin->controlUrl(QStringLiteral("finans-tahakkuk")), body)
                .status;
        };
        QCOMPARE(record({{"paymentId", first}, {"tahakkukError", "Vergi no geçersiz"}}), 200);
        // The second payment gets an error of the collection kind, which belongs to the other
        // report. "resendRefusal" prepares a refusal for its resend, used at the end of this test.
        QCOMPARE(record({{"paymentId", second},
                         {"tahakkukTahsilatError", "Servis yanıt vermedi"},
                         {"resendRefusal", "Servis meşgul"}}),
                 200);

        FinansApi api;
        auto errors = testsupport::awaitWithin(api.getTahakkukHatalari(PageWindow{0, 0}));
        QVERIFY(errors && errors->success);
        // This report takes no branch, so it can hold errors of other payments; the row is
        // searched by id and not expected at a fixed place.
        QJsonObject row;
        for (const QJsonValue &item : itemsOf(errors)) {
            if (item["objectId"].toString() == first)
                row = item.toObject();
        }
        QCOMPARE(row["tahakkukError"].toString(), QStringLiteral("Vergi no geçersiz"));
        QCOMPARE(kurusOf(row["amount"]), 25000);
        QCOMPARE(row["uname"].toString(), QStringLiteral("Gül Tahakkuk"));
        QCOMPARE(row["branch"].toObject()["branchName"].toString(), QStringLiteral("Rapor Şube"));
        // The two kinds of error are kept apart: each payment must be in its own list and missing
        // from the other.
        QVERIFY(!idsOf(itemsOf(errors)).contains(second));
        auto collections =
            testsupport::awaitWithin(api.getTahakkukTahsilatHatalari(PageWindow{0, 0}));
        QVERIFY(idsOf(itemsOf(collections)).contains(second));
        QVERIFY(!idsOf(itemsOf(collections)).contains(first));

        TahakkukHatalariRaporPage page;
        page.resize(1200, 700);
        // No branch is chosen and no refresh() is called, since the page runs its first query by
        // itself; the count shows that it has been sent and not just that nothing is loading.
        QTRY_VERIFY_WITH_TIMEOUT(page.reportPage() && !page.reportPage()->engine().loading &&
                                     page.queryCount() >= 1,
                                 20000);
        const QList<WalletCell> cells = page.cells(row);
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells[4].text, QStringLiteral("Vergi no geçersiz"));
        QCOMPARE(cells[5].text, QStringLiteral("250,00"));
        // The last column holds two actions. press() uses the first, the details, and
        // pressSecond() the second, the resend.
        QCOMPARE(cells[6].secondIcon, QStringLiteral("refresh"));
        QCOMPARE(cells[6].toolTip, core::Lang::txt(QStringLiteral("detaylari_goster")));
        QCOMPARE(cells[6].secondToolTip, core::Lang::txt(QStringLiteral("tekrar_dene")));
        QCOMPARE(page.cells(QJsonObject{})[4].text, QStringLiteral("Bilinmeyen Hata"));
        QVERIFY(page.cells(row)[2].text.contains(QStringLiteral("  ")));
        QSignalSpy warned(&page, &ListeRaporPage::warned);
        QSignalSpy profiles(&page, &ListeRaporPage::profileOpened);
        // An empty member id has to lead to a warning with its text key and to no profile; the
        // complete row below does the opposite.
        page.press(QJsonObject{{"uname", "Adı var"}, {"userId", ""}}, 3);
        QCOMPARE(warned.size(), 1);
        QCOMPARE(warned[0][0].toString(), QStringLiteral("musteri_profili_bulunamadi"));
        page.press(row, 3);
        QCOMPARE(profiles.size(), 1);

        // Resend once: the dialog's call succeeds, the report queries again without the row.
        QStringList outcomes;
        // Takes the place of the loader dialog. It runs the operation at most twice, as a user
        // would who presses retry once, and notes the result of each try. Returning true tells the
        // page that the operation succeeded. `outcomes` is captured by reference and must outlive
        // the run.
        page.setLoaderRunner(
            [&outcomes](QWidget *, core::LoaderDialogOptions options) -> QCoro::Task<bool> {
                for (int attempt = 0; attempt < 2; ++attempt) {
                    const RestResult result = co_await options.onExec();
                    outcomes.append(result.success ? QStringLiteral("ok")
                                                   : result.messageOr(QStringLiteral("?")));
                    if (result.success)
                        co_return true;
                }
                co_return false;
            });
        int before = page.queryCount();
        page.pressSecond(row, 6);
        QTRY_COMPARE_WITH_TIMEOUT(page.queryCount(), before + 1, 20000);
        // One entry proves that the first try succeeded and that the operation was not sent a
        // second time.
        QCOMPARE(outcomes, QStringList{QStringLiteral("ok")});
        // The query counter can move before the rows have arrived, so the list is read only once
        // loading has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!page.reportPage()->engine().loading, 20000);
        for (const QJsonObject &shown : page.reportPage()->engine().items)
            QVERIFY(shown["objectId"].toString() != first);
        // A repeat finds no open error.
        api.setIdempotencyKey(core::ApiRequest::newIdempotencyKey());
        auto repeat = testsupport::awaitWithin(api.tahakkukYenidenGonder(first));
        QVERIFY(repeat && !repeat->success);
        // The payment exists but its error was cleared by the resend, which is a conflict; the
        // unknown id at the end of this test gets 404.
        QCOMPARE(lastStatus(QStringLiteral("tahakkuk-yeniden-gonder")), 409);
        // The wrong twin: the first payment never had a collection accrual error.
        auto twin = testsupport::awaitWithin(api.tahakkukTahsilatYenidenGonder(first));
        QVERIFY(twin && !twin->success);

        // The service refuses the collection record once: the dialog shows its words, the retry
        // sends it again and it is taken.
        TahakkukTahsilatHatalariRaporPage collectionsPage;
        // The same substitute for the other page. Here the second round of the loop is needed,
        // because the prepared refusal makes the first try fail.
        collectionsPage.setLoaderRunner(
            [&outcomes](QWidget *, core::LoaderDialogOptions options) -> QCoro::Task<bool> {
                for (int attempt = 0; attempt < 2; ++attempt) {
                    const RestResult result = co_await options.onExec();
                    outcomes.append(result.success ? QStringLiteral("ok")
                                                   : result.messageOr(QStringLiteral("?")));
                    if (result.success)
                        co_return true;
                }
                co_return false;
            });
        QTRY_VERIFY_WITH_TIMEOUT(collectionsPage.queryCount() >= 1 &&
                                     !collectionsPage.reportPage()->engine().loading,
                                 20000);
        // The list is shared with the first page's runner and still holds its "ok", which would
        // spoil the comparison below.
        outcomes.clear();
        before = collectionsPage.queryCount();
        // A row with nothing but its id is enough for a resend; the other fields matter just for
        // display.
        collectionsPage.pressSecond(QJsonObject{{"objectId", second}}, 6);
        QTRY_COMPARE_WITH_TIMEOUT(collectionsPage.queryCount(), before + 1, 20000);
        // The refusal recorded for this payment applies to one attempt: the first shows the
        // service's words and the second succeeds.
        QCOMPARE(outcomes, (QStringList{QStringLiteral("Servis meşgul"), QStringLiteral("ok")}));
        auto cleared = testsupport::awaitWithin(api.getTahakkukTahsilatHatalari(PageWindow{0, 0}));
        QVERIFY(!idsOf(itemsOf(cleared)).contains(second));

        auto unknown =
            testsupport::awaitWithin(api.tahakkukYenidenGonder(QStringLiteral("yokBoyle")));
        QVERIFY(unknown && !unknown->success);
        QCOMPARE(lastStatus(QStringLiteral("tahakkuk-yeniden-gonder")), 404);
    }

    // The day's sales of one staff user with "sum" their total; system records and cancelled
    // orders are left out. The page prints the plain total and opens nobody for a sale without
    // a member.
    void sales()
    {
        // A seller who exists just for this test. Filtering by this id keeps out the order that
        // accountListing() left in the same branch.
        const QString seller = QStringLiteral("listeSatici");
        store().create(kTenant, QStringLiteral("_User"),
                       QJsonObject{{"nameSurname", "Satış Personeli"}, {"isStaff", true}}, seller);
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Builds an order from common fields and lets `extra` replace or add some: insert()
        // overwrites an existing key, so {"cancel", true} wins over the false above.
        const auto order = [&](double tutar, const QJsonObject &extra) {
            QJsonObject fields{{"branchId", kBranch}, {"userId", m_woman},      {"staffId", seller},
                               {"type", "paket"},     {"title", "Aylık paket"}, {"tutar", tutar},
                               {"invoiceDate", now},  {"cancel", false}};
            for (auto it = extra.begin(); it != extra.end(); ++it)
                fields.insert(it.key(), it.value());
            return store().create(kTenant, QStringLiteral("Siparis"), fields).objectId;
        };
        const QString first = order(1500, {});
        const QString second = order(250.5, {{"title", "Protein tozu"}});
        // Neither this system record of 99 nor the cancelled order of 400 may reach the list or
        // its sum, although seller, branch and date match.
        order(99, {{"isSystemRecord", true}});
        const QString cancelled = order(400, {{"cancel", true}, {"cancelMessage", "Vazgeçti"}});
        const QDate today = QDate::currentDate();
        SalesQuery query{kBranch,
                         seller,
                         report::CoreReportModel::isoText(QDateTime(today, QTime(0, 0))),
                         report::CoreReportModel::isoText(QDateTime(today, QTime(23, 59, 59))),
                         PageWindow{0, 0},
                         true};
        FinanceProvider provider;
        auto sold = testsupport::awaitWithin(provider.satislar(query));
        QVERIFY(sold && sold->success);
        // Sales rows carry their id as "orderId", so idsOf(), which reads "objectId", cannot be
        // used here.
        QStringList ids;
        for (const QJsonValue &item : itemsOf(sold))
            ids.append(item["orderId"].toString());
        // Both orders have the same invoice date, so the date cannot order them. The expected
        // order is by id, and the ids are given by the store, hence the sort.
        QStringList expected{first, second};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ids, expected);
        // 1.500,00 and 250,50 make 175050; the 99 and the 400 would show up here if they were
        // counted.
        QCOMPARE(kurusOf(resultOf(sold)["sum"]), 150000 + 25050);
        const QJsonObject row = itemsOf(sold)[ids.indexOf(first)].toObject();
        QCOMPARE(row["nameSurname"].toString(), QStringLiteral("Ayla Borçlu"));
        QCOMPARE(row["createdusername"].toString(), QStringLiteral("Satış Personeli"));
        QCOMPARE(row["itemName"].toString(), QStringLiteral("Aylık paket"));
        QCOMPARE(row["branchname"].toString(), QStringLiteral("Rapor Şube"));
        query.staffId = QStringLiteral("userAdmin1");
        auto none = testsupport::awaitWithin(provider.satislar(query));
        QVERIFY(!ids.isEmpty() && !idsOf(itemsOf(none)).contains(first));

        // The formatting checks use a row from the server reply and bare objects, so the page does
        // not have to load first.
        SatislarRaporPage page;
        // The print takes the number without separators or decimals and adds the currency code,
        // while the table shows the same value as 1.500,00.
        QCOMPARE(page.printRow(row).last(), QStringLiteral("1500 TRY"));
        QCOMPARE(page.cells(row)[6].text, QStringLiteral("1.500,00"));
        QCOMPARE(page.cells(QJsonObject{})[3].text, QStringLiteral("-"));
        QCOMPARE(page.cells(QJsonObject{})[6].text, QStringLiteral("0"));
        QSignalSpy warned(&page, &ListeRaporPage::warned);
        QSignalSpy profiles(&page, &ListeRaporPage::profileOpened);
        // A dash in place of the id and a missing id are treated alike: each gives one warning and
        // no profile.
        page.press(QJsonObject{{"nameSurname", "Misafir"}, {"userId", "-"}}, 3);
        page.press(QJsonObject{{"nameSurname", "Misafir"}}, 3);
        QCOMPARE(warned.size(), 2);
        QCOMPARE(profiles.size(), 0);
        page.press(row, 3);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0][0].toString(), m_woman);

        // The cancelled order shows in the cancellations, without a cancellation date.
        IptalSiparisler orders;
        // The list of cancelled orders needs the same preparation as in loadedPage(): branch
        // first, then refresh(), then a wait for rows.
        orders.reportModel()->selectedBranches = {
            core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", kBranch}})};
        orders.refresh();
        QTRY_VERIFY_WITH_TIMEOUT(!orders.reportPage()->engine().loading &&
                                     !orders.reportPage()->engine().items.isEmpty(),
                                 20000);
        const QJsonObject gone = orders.reportPage()->engine().items.first();
        // The one cancelled order in this branch is the one stored above; it was missing from the
        // sales and has to turn up here.
        QCOMPARE(gone["objectId"].toString(), cancelled);
        QCOMPARE(gone["cancelMessage"].toString(), QStringLiteral("Vazgeçti"));
        QCOMPARE(kurusOf(gone["orderTotal"]), 40000);
        // The order was stored without a cancellation date, so the date is blank in both the table
        // and the print.
        QCOMPARE(orders.cells(gone)[2].text, QString());
        QCOMPARE(orders.printRow(gone).first(), QString());
        QCOMPARE(orders.cells(gone)[5].text, QStringLiteral("400,00"));
        QCOMPARE(orders.reportModel()->sum, std::optional<QString>(QStringLiteral("400,00")));
    }

    // The cancelled payments of the branch with who cancelled them; the eye opens the payment.
    void cancelledPayments()
    {
        const QString cancelledAt = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // Stored as already cancelled, with the moment and the user of the cancellation, because
        // the report is tested here and not the act of cancelling.
        const QString payment = store()
                                    .create(kTenant, QStringLiteral("FinansHareket"),
                                            QJsonObject{{"branchId", kBranch},
                                                        {"direction", "in"},
                                                        {"type", "tahsilat"},
                                                        {"sourceType", "nakit"},
                                                        {"meblag", 300},
                                                        {"userId", m_man},
                                                        {"aciklama", "Kasa notu"},
                                                        {"cancel", true},
                                                        {"cancelledAt", cancelledAt},
                                                        {"cancelledBy", "userAdmin1"},
                                                        {"cancelMessage", "Yanlış kayıt"}})
                                    .objectId;
        FinanceProvider provider;
        auto listed = testsupport::awaitWithin(provider.iptalGelirGider(ofBranch()));
        QVERIFY(listed && listed->success);
        // The payments that accountListing() and accrualErrors() left in this branch are not
        // cancelled and must stay out.
        QCOMPARE(idsOf(itemsOf(listed)), QStringList{payment});
        QCOMPARE(kurusOf(resultOf(listed)["sum"]), 30000);
        const QJsonObject row = itemsOf(listed)[0].toObject();
        // The record holds just the id of the user who cancelled; the server has to look up the
        // name, and keeps the id in "cancelUserId".
        QCOMPARE(row["iptalusername"].toString(), QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(row["cancelUserId"].toString(), QStringLiteral("userAdmin1"));
        QCOMPARE(row["musteriadi"].toString(), QStringLiteral("Bora Borçlu"));
        QCOMPARE(row["user"].toString(), m_man);
        QCOMPARE(row["note"].toString(), QStringLiteral("Kasa notu"));

        IptalGelirGider page;
        const QList<WalletCell> cells = page.cells(row);
        QCOMPARE(cells.size(), 8);
        QCOMPARE(cells[2].text, QStringLiteral("Ayşe Yılmaz"));
        QCOMPARE(cells[6].text, QStringLiteral("300,00"));
        QCOMPARE(page.printRow(row).at(4), QStringLiteral("Kasa notu"));
        QSignalSpy profiles(&page, &ListeRaporPage::profileOpened);
        // Column 2 names who cancelled. Pressing it must open that user's profile and not the
        // paying member's, whose id is in the same row.
        page.press(row, 2);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0][0].toString(), QStringLiteral("userAdmin1"));
        QCOMPARE(profiles[0][1].value<std::optional<QString>>(),
                 std::optional<QString>(QStringLiteral("Ayşe Yılmaz")));
        // Stays empty until the opener is called, so the wait below can tell that the page was
        // really opened before the title is compared.
        std::optional<core::PageOptions> shown;
        page.setPageOpener([&shown](QWidget *opened, QWidget *,
                                    core::PageOptions options) -> QCoro::Task<QVariant> {
            shown = options;
            delete opened;
            co_return QVariant();
        });
        page.press(row, 7);
        QTRY_VERIFY_WITH_TIMEOUT(shown.has_value(), 5000);
        QCOMPARE(shown->title,
                 std::optional<QString>(core::Lang::txt(QStringLiteral("gelir_gider"))));
    }

    // A payment dated 2 days 3 hours 15 minutes before it was recorded is listed with that
    // interval; one dated on its own day is not; the shown period narrows the rows.
    void dateMismatches()
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        const auto payment = [&](const QDateTime &paid, double meblag) {
            return store()
                .create(kTenant, QStringLiteral("FinansHareket"),
                        QJsonObject{{"branchId", kBranch},
                                    {"direction", "out"},
                                    {"type", "odeme"},
                                    {"sourceType", "nakit"},
                                    {"kasaId", "kasaMerkez1"},
                                    {"currencyId", "dovizTRY"},
                                    {"meblag", meblag},
                                    {"userId", m_man},
                                    {"staffId", "userAdmin1"},
                                    {"tarih", paid.toString(Qt::ISODateWithMs)},
                                    {"cancel", false}})
                .objectId;
        };
        // 3 * 3600 + 15 * 60 = 11700 seconds on top of two days. The record itself is created now,
        // so the gap between the two times is 2 days, 3 hours and 15 minutes.
        const QString late = payment(now.addDays(-2).addSecs(-(3 * 3600 + 15 * 60)), 410);
        payment(now.addSecs(-60), 20);
        // The payments are stored in UTC, while the period is written in local time, so the moment
        // is converted before it becomes text.
        const auto iso = [](const QDateTime &moment) {
            return std::optional<QString>(report::CoreReportModel::isoText(moment.toLocalTime()));
        };
        DatedBranchPage period{kBranch, iso(now.addDays(-5)), iso(now.addSecs(60)),
                               PageWindow{0, 0}, false};
        PaymentApi api;
        auto listed = testsupport::awaitWithin(api.getTarihFarkiOlanlar(period));
        QVERIFY(listed && listed->success);
        QCOMPARE(idsOf(itemsOf(listed)), QStringList{late});
        const QJsonObject row = itemsOf(listed)[0].toObject();
        const QJsonObject interval = row["diffInterval"].toObject();
        QCOMPARE(interval["days"].toInt(), 2);
        QCOMPARE(interval["hours"].toInt(), 3);
        QCOMPARE(interval["minutes"].toInt(), 15);
        // The payment went out, so 410,00 counts as -41000 in the sum.
        QCOMPARE(kurusOf(resultOf(listed)["sum"]), -41000);
        QCOMPARE(row["kasa"].toObject()["name"].toString().isEmpty(), false);
        QCOMPARE(row["cari"].toObject()["objectId"].toString(), m_man);
        QCOMPARE(row["olusturan"].toObject()["nameSurname"].toString(),
                 QStringLiteral("Ayşe Yılmaz"));
        // The payment was recorded within the last hour but dated two days back. The empty list
        // shows that the period is applied to the payment date and not to the time of recording.
        period.startDate = iso(now.addSecs(-3600));
        auto narrowed = testsupport::awaitWithin(api.getTarihFarkiOlanlar(period));
        QCOMPARE(itemsOf(narrowed).size(), 0);

        IslemTarihiPaymentTarihiFarkliOlanlar page;
        QTRY_VERIFY_WITH_TIMEOUT(page.queryCount() >= 1 && !page.reportPage()->engine().loading,
                                 20000);
        QVERIFY(page.lastArgs()->startDate && page.lastArgs()->endDate);
        // Number and unit stand together and a space separates the parts. The units come from the
        // language texts, so the comparison holds in whichever language is active.
        QCOMPARE(page.cellAt(row, 8).text,
                 QStringLiteral("2") + core::Lang::txt(QStringLiteral("gun")) +
                     QStringLiteral(" 3") + core::Lang::txt(QStringLiteral("saat")) +
                     QStringLiteral(" 15") + core::Lang::txt(QStringLiteral("dakika")));
        QCOMPARE(page.cellAt(row, 6).text, core::Lang::txt(QStringLiteral("cikis")));
        QCOMPARE(page.cellAt(row, 7).text, QStringLiteral("410,00 ₺"));
        QCOMPARE(page.cellAt(QJsonObject{}, 3).text, QStringLiteral("-"));
        // Without a currency the symbol is missing but the space before it remains, so the
        // expected text ends with one.
        QCOMPARE(page.cellAt(QJsonObject{}, 7).text, QStringLiteral("0,00 "));
        QSignalSpy profiles(&page, &ListeKolonRaporu::profileOpened);
        // A name without an id cannot lead to a profile, so there must be no signal until the full
        // row is pressed.
        page.press(QJsonObject{{"cari", QJsonObject{{"nameSurname", "Kimliksiz"}}}}, 5);
        QCOMPARE(profiles.size(), 0);
        page.press(row, 5);
        QCOMPARE(profiles.size(), 1);
    }

    // The period's purchases with their instalments, tax and discount; "sum" their total.
    void expenses()
    {
        const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
        // The direction "in" marks this order as a purchase. The sales stored earlier for today
        // have no direction and must not appear among the expenses.
        const QString order = store()
                                  .create(kTenant, QStringLiteral("Siparis"),
                                          QJsonObject{{"branchId", kBranch},
                                                      {"direction", "in"},
                                                      {"userId", m_creditor},
                                                      {"staffId", "userAdmin1"},
                                                      {"type", "market"},
                                                      {"tutar", 1200},
                                                      {"kdv", 216},
                                                      {"indirim", 50},
                                                      {"productCount", 3},
                                                      {"invoiceDate", now},
                                                      {"cancel", false}})
                                  .objectId;
        const QDateTime firstDue = QDateTime::currentDateTimeUtc().addDays(10);
        // Two unpaid instalments of 400, due in 10 and in 40 days. They give the count of 2 and
        // the open 800,00 checked below.
        for (int i = 0; i < 2; ++i)
            store().create(
                kTenant, QStringLiteral("Taksit"),
                QJsonObject{{"branchId", kBranch},
                            {"userId", m_creditor},
                            {"orderId", order},
                            {"tutar", 400},
                            {"odenen", 0},
                            {"vadeTarih", firstDue.addDays(30 * i).toString(Qt::ISODateWithMs)},
                            {"cancel", false}});
        const QDate today = QDate::currentDate();
        DatedBranchPage day{kBranch,
                            report::CoreReportModel::isoText(QDateTime(today, QTime(0, 0))),
                            report::CoreReportModel::isoText(QDateTime(today, QTime(23, 59, 59))),
                            PageWindow{0, 0}, false};
        FinansApi api;
        auto listed = testsupport::awaitWithin(api.getMasraflar(day));
        QVERIFY(listed && listed->success);
        QCOMPARE(idsOf(itemsOf(listed)), QStringList{order});
        const QJsonObject row = itemsOf(listed)[0].toObject();
        QCOMPARE(kurusOf(row["orderPrice"]), 120000);
        QCOMPARE(kurusOf(row["totalTax"]), 21600);
        QCOMPARE(kurusOf(row["discount"]), 5000);
        QCOMPARE(row["taksitSayisi"].toInt(), 2);
        QCOMPARE(kurusOf(row["kalanTaksitTutari"]), 80000);
        QCOMPARE(row["productCount"].toInt(), 3);
        QCOMPARE(row["customer"].toObject()["nameSurname"].toString(),
                 QStringLiteral("Cem Alacaklı"));
        // The sum is the order's price of 1.200,00 as it stands; the tax of 216 is not added and
        // the discount of 50 is not taken off.
        QCOMPARE(kurusOf(resultOf(listed)["sum"]), 120000);
        // A period that ended at midnight yesterday. The order is dated today, so the list must be
        // empty, which shows that the dates are applied.
        day.startDate = report::CoreReportModel::isoText(QDateTime(today.addDays(-2), QTime(0, 0)));
        day.endDate = report::CoreReportModel::isoText(QDateTime(today.addDays(-1), QTime(0, 0)));
        auto before = testsupport::awaitWithin(api.getMasraflar(day));
        QCOMPARE(itemsOf(before).size(), 0);

        MasrafRaporPage page;
        // Of the two due dates the column shows the earlier one, turned into local time before it
        // is written.
        QCOMPARE(page.cellAt(row, 10).text,
                 firstDue.toLocalTime().toString(QStringLiteral("dd-MM-yyyy")));
        QCOMPARE(page.cellAt(row, 13).text, QStringLiteral("216,00"));
        QCOMPARE(page.cellAt(row, 2).text, QStringLiteral("Cem Alacaklı"));
        QCOMPARE(page.cellAt(QJsonObject{}, 10).text, QStringLiteral("-"));
        QCOMPARE(page.cellAt(QJsonObject{}, 5).text, QStringLiteral("0,00"));
        QSignalSpy profiles(&page, &ListeKolonRaporu::profileOpened);
        // The creator has a name but no id, so pressing the cell must not open a profile; the
        // supplier in column 2 of the complete row does.
        page.press(QJsonObject{{"createdUser", QJsonObject{{"nameSurname", "Kimliksiz"}}}}, 3);
        QCOMPARE(profiles.size(), 0);
        page.press(row, 2);
        QCOMPARE(profiles.size(), 1);
        QCOMPARE(profiles[0][0].toString(), m_creditor);
    }

    // The reports fit their window at both sizes and in both directions; with
    // STRAVON_RENDER_DIR set they are written as PNG files for a look.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Has to stay in scope until the end, since the pages are built, laid out and compared
        // under this language and its direction.
        const testsupport::LanguageScope scope(language);
        const QString renders = testsupport::renderDir();
        // Functions and not finished pages, so that each page is constructed after the language
        // has been set and inside its own window.
        const QList<std::pair<const char *, std::function<QWidget *()>>> views{
            {"debtors", [] { return new AboneBorclularPage(); }},
            {"postings", [] { return new BorclandirAlacaklandirHareketleri(); }},
            {"receivables", [] { return new VadeliAlacaklarRaporPage(); }},
        };
        for (const auto &[name, make] : views) {
            QWidget window;
            auto *box = new QVBoxLayout(&window);
            box->setContentsMargins(0, 0, 0, 0);
            auto *page = qobject_cast<ListeRaporPage *>(make());
            QVERIFY(page);
            // The layout makes the window the parent of the page, so the page is deleted with the
            // window at the end of each round.
            box->addWidget(page);
            page->reportModel()->selectedBranches = {
                core::ServerRecord(QStringLiteral("Sube"), QJsonObject{{"objectId", kBranch}})};
            window.resize(size);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            page->refresh();
            // The layout is judged on a filled table, so each of the three reports must have rows
            // in the test's branch; the day booked in initTestCase() gives them.
            QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->engine().loading &&
                                         !page->reportPage()->engine().items.isEmpty(),
                                     20000);
            report::ReportTableView *table = page->reportPage()->table();
            QTRY_VERIFY_WITH_TIMEOUT(table->isVisible(), 20000);
            // Maps the table's right edge into the window's coordinates; a value beyond the
            // window's width would mean that part of the table is cut off.
            QVERIFY(table->mapTo(&window, QPoint(table->width(), 0)).x() <= size.width());
            QCOMPARE(table->layoutDirection(),
                     scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            if (!renders.isEmpty()) {
                // Pending layout work has to finish before the window is grabbed, or the picture
                // could show an unfinished state.
                QVERIFY(testsupport::laidOut(&window));
                window.grab().save(renders + u'/' + QLatin1String(name) +
                                   QStringLiteral("-%1x%2-%3.png")
                                       .arg(size.width())
                                       .arg(size.height())
                                       .arg(language));
            }
        }
    }

    // Every bad query is refused with a Turkish text before a row is read.
    void refusals_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<WireQuery>("query");
        // Builds a query from plain literals. The values are read as UTF-8 because some, such as
        // "çok" and "dün", have letters beyond ASCII; the keys are plain ASCII.
        const auto q = [](std::initializer_list<std::pair<const char *, const char *>> items) {
            WireQuery query;
            for (const auto &[key, value] : items)
                query.append({QString::fromLatin1(key), QString::fromUtf8(value)});
            return query;
        };
        QTest::newRow("limit not whole") << "borclu-hesaplar" << q({{"limit", "1.5"}});
        QTest::newRow("skip negative") << "borclu-hesaplar" << q({{"skip", "-1"}});
        QTest::newRow("branch no list") << "borclu-hesaplar" << q({{"branch", "[oops"}});
        QTest::newRow("foreign branch") << "alacakli-hesaplar" << q({{"branch", "subeYok"}});
        // One valid branch in the list must not rescue the other: the request is refused as a
        // whole and not answered for the known branch.
        QTest::newRow("foreign branch in a list")
            << "borclu-hesaplar" << q({{"branch", "[\"subeMerkez\",\"subeYok\"]"}});
        QTest::newRow("unknown order") << "alacakli-hesaplar" << q({{"orderBy", "RANDOM"}});
        QTest::newRow("unknown gender") << "borclu-hesaplar" << q({{"gender", "diger"}});
        QTest::newRow("amount no number") << "borclu-hesaplar" << q({{"amount", "çok"}});
        // Each date is valid by itself; what has to be refused is a start that lies one day after
        // the end.
        QTest::newRow("start after end") << "taksit/vadeli-alacaklar"
                                         << q({{"startDate", "2026-12-20T00:00:00.000"},
                                               {"expiryDate", "2026-12-19T00:00:00.000"}});
        QTest::newRow("date not ISO") << "taksit/vadeli-alacaklar" << q({{"startDate", "dün"}});
        QTest::newRow("receivables order") << "taksit/vadeli-alacaklar" << q({{"orderBy", "up"}});
        QTest::newRow("postings branch")
            << "borclandir-alacaklandir-hareketleri" << q({{"branch", "[\"yok\"]"}});
        // Both times fall on the same day, so the comparison has to include the hour and not just
        // the date.
        QTest::newRow("listing period") << "hesap-dokumu"
                                        << q({{"startDate", "2026-12-20T10:00:00.000"},
                                              {"expiryDate", "2026-12-20T09:00:00.000"}});
        QTest::newRow("sales period") << "satislar"
                                      << q({{"startDate", "2026-12-21T00:00:00.000"},
                                            {"expiryDate", "2026-12-20T00:00:00.000"}});
        QTest::newRow("sales staff") << "satislar" << q({{"staffId", "[x]"}});
        QTest::newRow("sales order") << "satislar" << q({{"orderBy", "az"}});
        QTest::newRow("cancellations paging") << "iptal-gelir-giderler" << q({{"skip", "a"}});
        QTest::newRow("cancelled orders branch")
            << "iptal-siparisler" << q({{"branch", "subeYok"}});
        QTest::newRow("mismatch period") << "payment/tarih-farki-olanlar"
                                         << q({{"startDate", "2026-12-21T00:00:00.000"},
                                               {"expiryDate", "2026-12-20T00:00:00.000"}});
        QTest::newRow("expenses date") << "masraflar" << q({{"expiryDate", "yarın"}});
        QTest::newRow("overdue paging")
            << "taksit/vadesi-gecen-vadeli-alacaklar" << q({{"limit", "x"}});
    }
    void refusals()
    {
        QFETCH(QString, endpoint);
        QFETCH(WireQuery, query);
        const auto [reply, status] = ask(endpoint, query);
        // A reply has to be there first: a refusal is an answer with a status and a text, and a
        // timeout must not be taken for one.
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QCOMPARE(status, 400);
        QVERIFY2(!reply->messageOr(QString()).isEmpty(), "a refusal names its reason");
    }

    // A staff user without the report's key is refused by the server, whatever the client
    // believes; the key of one report does not open its twin.
    void permissions()
    {
        // The right covers the creditors' report alone. The first request proves that the key
        // works, so the 403 that follows comes from the missing key and not from a user who may do
        // nothing.
        signInStaff(QJsonObject{{"finans-alacakliHesaplar", true}});
        auto [creditors, okStatus] = ask(QStringLiteral("alacakli-hesaplar"), {});
        QVERIFY(creditors && creditors->success);
        QCOMPARE(okStatus, 200);
        // Asked through ask() and not through a page, so that no check in the client can stop the
        // request before the server decides.
        auto [debtors, refused] = ask(QStringLiteral("borclu-hesaplar"), {});
        QVERIFY(debtors && !debtors->success);
        QCOMPARE(refused, 403);
    }
};

// Supplies main() with an application object that the widgets need. The moc include after it is
// required because a class with Q_OBJECT is defined in this .cpp file and not in a header.
QTEST_MAIN(TestFinansListeRaporlari)
#include "tst_finans_liste_raporlari.moc"
