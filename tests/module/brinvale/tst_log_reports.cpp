// The log reports against the stand-in: the first query (30 from the start, the current
// branch, no dates), the own sessions without a branch and for everyone, the labels, colours
// and device texts of a session, local dates, a permission toggled in the editor showing in the
// permission log, and the notices' branch value (one id against a JSON array text).
#include "core/i18n/lang.h"
#include "kart_test_helpers.h"
#include "module/brinvale/notifier/profile_yetki_notifier.h"
#include "module/brinvale/view/report/log_reports.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/view/report_table_view.h"
#include "standin/audit_logs.h"
#include "standin/record_store.h"
#include "support/signed_in_app.h"
#include "widget/branch/branch_notifier.h"

#include <QJsonArray>
#include <QTest>
#include <cstdlib>
#include <ctime>

using brinvale::LogCell;
using brinvale::LogCellKind;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Account under which ownSessions() writes its session records straight into the store.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Uses the id as the branch name too, as the checks below look at ids only.
core::ServerRecord branchRecord(const char *id)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              {{QStringLiteral("objectId"), QLatin1String(id)},
                               {QStringLiteral("branchName"), QLatin1String(id)}});
}

// Written to be polled: it returns false while there is no report page yet, and the order of the
// test guards the pointer. Both flags matter, because a page that is already ready goes back to
// loading when it is refreshed.
bool settled(brinvale::LogReportPage &page)
{
    report::CoreReportPage *shown = page.reportPage();
    return shown && shown->engine().ready && !shown->engine().loading;
}

// One column of the loaded rows in their shown order; a missing or non-text value becomes an empty
// string. It does not check reportPage() for null, so wait for settled() before calling it.
QStringList shown(brinvale::LogReportPage &page, const char *key)
{
    QStringList values;
    for (const QJsonObject &row : page.reportPage()->engine().rowModel()->rows())
        values << row.value(QLatin1String(key)).toString();
    return values;
}

// withData set to false leaves the logData key out altogether, which is not the same as an empty
// object: the cells show "-" for the first and "Bilinmiyor" for the second. The moment is late in
// the evening UTC, so that a zone to the east moves it to the next day.
QJsonObject session(const QString &type, const QJsonObject &logData = {}, bool withData = true)
{
    QJsonObject row{{QStringLiteral("type"), type},
                    {QStringLiteral("username"), QStringLiteral("Mehmet Demir")},
                    {QStringLiteral("createdAt"), QStringLiteral("2024-03-01T22:30:00.000Z")}};
    if (withData)
        row.insert(QStringLiteral("logData"), logData);
    return row;
}

} // namespace

// Two kinds of test share this class. Some sign in with a server and wait for real queries; others
// use a local sign-in and build cells from a row made by hand, with no page shown.
class TestLogReports : public QObject
{
    Q_OBJECT

    std::unique_ptr<SignedInApp> m_app;
    // Shared by all the tests and handed to the pages by pointer. As a member of the test object
    // it outlives each page, but its state carries over, so init() has to set it again.
    widget::BranchNotifier m_branches;

    // The caller's local variable owns the page, so it is destroyed when the test function
    // returns, before cleanup() drops the signed-in application.
    template <typename Page> std::unique_ptr<Page> open()
    {
        auto page = std::make_unique<Page>(&m_branches);
        page->resize(1200, 700);
        page->show();
        return page;
    }

private slots:
    // Runs once before all the tests. The sign in "Etc/GMT-3" follows the POSIX convention and is
    // the reverse of everyday use: minus three means three hours ahead of UTC. These zones have no
    // summer time, so the expected hours hold on any date.
    void initTestCase()
    {
        // Three hours east of UTC, all year.
        qputenv("TZ", "Etc/GMT-3");
        // Makes the C library read TZ again; changing the variable by itself need not affect a
        // zone that has already been loaded.
        tzset();
    }
    // Runs before every test function and data row. Some tests replace the branch list or clear
    // the current branch, so three branches with subeMerkez as the current one are put back here.
    void init()
    {
        m_branches.setTesisler(
            {branchRecord("subeMerkez"), branchRecord("subeAtashr"), branchRecord("subeBostnc")});
        m_branches.presetTesis(branchRecord("subeMerkez"));
    }
    void cleanup() { m_app.reset(); }

    // The first query of each report: 30 rows from the start, the current branch (taken before
    // the query goes), no dates; the notices send the five keys, their dates empty.
    void firstQuery()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));

        auto sessions = open<brinvale::BrinvaleOturumLoglariRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*sessions), karttest::kWait);
        // Exactly one query: a page that loaded first and applied the branch afterwards would have
        // sent two.
        QCOMPARE(sessions->queryCount(), 1);
        // Compares the whole object, so an extra key, such as an empty date, fails just as a wrong
        // value does.
        QCOMPARE(sessions->lastQuery(),
                 (QJsonObject{{QStringLiteral("limit"), 30},
                              {QStringLiteral("skip"), 0},
                              {QStringLiteral("branch"), QStringLiteral("subeMerkez")}}));
        // The staff list of the start hook was asked for before the first query.
        QCOMPARE(m_app->standin().requestCount(QStringLiteral("staff/user-list")), 1);

        auto changes = open<brinvale::BrinvaleYetkiGuncellemeLogRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*changes), karttest::kWait);
        QCOMPARE(changes->queryCount(), 1);
        QCOMPARE(changes->lastQuery(),
                 (QJsonObject{{QStringLiteral("limit"), 30},
                              {QStringLiteral("skip"), 0},
                              {QStringLiteral("branch"), QStringLiteral("subeMerkez")}}));

        // Unlike the two reports above, this one puts its branch in a JSON array text, because the
        // club has three branches here.
        auto notices = open<brinvale::BrinvaleYetkiliBildirimleriRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*notices), karttest::kWait);
        QCOMPARE(notices->queryCount(), 1);
        // The two dates must be present and null. JSON equality tells a null value from a missing
        // key, so leaving them out would fail.
        QCOMPARE(notices->lastQuery(),
                 (QJsonObject{{QStringLiteral("limit"), 30},
                              {QStringLiteral("skip"), 0},
                              {QStringLiteral("branch"), QStringLiteral("[\"subeMerkez\"]")},
                              {QStringLiteral("expiryDate"), QJsonValue()},
                              {QStringLiteral("startDate"), QJsonValue()}}));
        QStringList merkez = shown(*notices, "objectId");
        // Sorted before comparing, so this check is about which notices arrive and not about their
        // order.
        merkez.sort();
        QCOMPARE(merkez,
                 (QStringList{QStringLiteral("bilgiMerkez01"), QStringLiteral("bilgiMerkez02")}));
    }

    // The notices' branch value: a club with one branch sends its id, several a JSON array
    // text of the chosen ones; nothing chosen gives an empty array.
    void noticeBranchValue()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // Replaces the three branches from init() with a single one. The number of branches in the
        // club decides the format, so this has to happen before the page is opened.
        m_branches.setTesisler({branchRecord("subeAtashr")});
        m_branches.presetTesis(branchRecord("subeAtashr"));
        auto one = open<brinvale::BrinvaleYetkiliBildirimleriRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*one), karttest::kWait);
        QCOMPARE(one->lastQuery().value(QStringLiteral("branch")).toString(),
                 QStringLiteral("subeAtashr"));
        QCOMPARE(shown(*one, "objectId"), QStringList{QStringLiteral("bilgiAtashr01")});

        // Back to more than one branch, with a new page opened afterwards so that it starts with
        // the list format.
        m_branches.setTesisler({branchRecord("subeMerkez"), branchRecord("subeAtashr")});
        m_branches.presetTesis(branchRecord("subeMerkez"));
        auto several = open<brinvale::BrinvaleYetkiliBildirimleriRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*several), karttest::kWait);
        // Clears the branch choice in the filter; refresh() then sends the query that carries it.
        several->reportPage()->filters()->applyBranches({});
        several->refresh();
        // settled() is already true from the first load, so waiting for it alone could pass before
        // the second query is out. The count of 2 makes the wait cover the right one.
        QTRY_VERIFY_WITH_TIMEOUT(several->queryCount() == 2 && settled(*several), karttest::kWait);
        // Nothing chosen is sent as the text "[]", neither left out nor replaced by the current
        // branch.
        QCOMPARE(several->lastQuery().value(QStringLiteral("branch")).toString(),
                 QStringLiteral("[]"));
    }

    // The own sessions: any signed-in user, every branch's events of that user only, and no
    // branch sent although the application has a current branch.
    void ownSessions()
    {
        // Signs in without added rights and under a fixed user id. The id must match the one
        // written into the sessions below, or the report would have nothing to show.
        m_app = SignedInApp::withServer(Staff(), {.userId = StandinFixture::kStaffUserId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        standin::Record me;
        me.objectId = StandinFixture::kStaffUserId;
        standin::Record other;
        other.objectId = StandinFixture::kAdminUserId;
        // The pairs hold pointers, so the first two passes change the same record: its branch is
        // filled in anew and written before the next pass overwrites it. The result is two
        // sessions of this user in different branches and one of another user.
        for (const auto &[who, branch] :
             {std::pair{&me, "subeMerkez"}, std::pair{&me, "subeAtashr"},
              std::pair{&other, "subeMerkez"}}) {
            who->fields = {{QStringLiteral("nameSurname"), who->objectId},
                           {QStringLiteral("branchId"), QLatin1String(branch)}};
            standin::auditlogs::writeSession(m_app->standin().store(), kDemo, *who,
                                             QStringLiteral("login"), QHostAddress::LocalHost, {});
        }
        auto own = open<brinvale::OturumLoglarim>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*own), karttest::kWait);
        QVERIFY(!own->reportPage()->engine().error);
        // init() has set a current branch, and still just the limit and the skip may be sent.
        QCOMPARE(own->lastQuery(),
                 (QJsonObject{{QStringLiteral("limit"), 30}, {QStringLiteral("skip"), 0}}));
        // Two rows, both of this user: the session in the second branch is included and the other
        // user's is left out.
        QCOMPARE(shown(*own, "userId"), QStringList(2, StandinFixture::kStaffUserId));
        // Names are not links here.
        const LogCell name =
            own->cells(own->reportPage()->engine().rowModel()->rows().first()).at(1);
        QVERIFY(!name.action);

        // The club's report is refused to the same user.
        auto club = open<brinvale::BrinvaleOturumLoglariRaporu>();
        // Waits for the error and not for settled(), since a refused page need not become ready.
        QTRY_VERIFY_WITH_TIMEOUT(club->reportPage()->engine().error.has_value(), karttest::kWait);
        // Compares the beginning only, so further text may follow the message.
        QVERIFY(club->reportPage()->engine().error->startsWith(
            core::Lang::txt(QStringLiteral("yetkisiz_islem"))));
        // The refusal must come before any report query is counted.
        QCOMPARE(club->queryCount(), 0);
    }

    // Session types: label, colour and icon; what the device information gives.
    void sessionCells_data()
    {
        // One session row, then the seven texts it must produce: the label, colour and icon of its
        // type, then the first and second lines of the platform and browser cells.
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("device");
        QTest::addColumn<QString>("browser");
        QTest::addColumn<QString>("version");
        // The one row without a logData key. Platform and browser show "-", and their second lines
        // stay empty.
        QTest::newRow("login, no device")
            << session("login", {}, false) << core::Lang::txt("giris") << "#43a047"
            << "login"
            << "-"
            << ""
            << "-"
            << "";
        // Here logData is present but empty, which gives "Bilinmiyor" in place of "-". The rows
        // that follow with no device fields behave the same.
        QTest::newRow("logout") << session("logout") << core::Lang::txt("cikis") << "#fb8c00"
                                << "logout"
                                << "Bilinmiyor"
                                << ""
                                << "Bilinmiyor"
                                << "";
        QTest::newRow("removeByLogin")
            << session("removeByLogin") << core::Lang::txt("o_kaldirma") << "#e53935"
            << "remove_circle_outline"
            << "Bilinmiyor"
            << ""
            << "Bilinmiyor"
            << "";
        QTest::newRow("remove: dark red cross")
            << session("remove") << core::Lang::txt("mnuel_cks") << "#d32f2f"
            << "highlight_off"
            << "Bilinmiyor"
            << ""
            << "Bilinmiyor"
            << "";
        // A type outside the known ones is shown as it came, in grey with a help icon. An empty
        // type keeps that colour and icon, but has no text to show and takes the translated one.
        QTest::newRow("other type: its own text") << session("expired") << "expired"
                                                  << "#9e9e9e"
                                                  << "help_outline"
                                                  << "Bilinmiyor"
                                                  << ""
                                                  << "Bilinmiyor"
                                                  << "";
        QTest::newRow("empty type") << session("") << core::Lang::txt("bilinmiyor") << "#9e9e9e"
                                    << "help_outline"
                                    << "Bilinmiyor"
                                    << ""
                                    << "Bilinmiyor"
                                    << "";
        // An empty browser text counts as missing, so the isEdge flag supplies the name. isWindows
        // and isMobile are both set, and the platform is Windows with nothing about mobile in the
        // device text. The version gets a "v" in front: "5.1" becomes "v5.1".
        QTest::newRow("empty browser, Edge flag; Windows before Mobile")
            << session("login", {{"browser", ""},
                                 {"isEdge", true},
                                 {"isWindows", true},
                                 {"isMobile", true},
                                 {"version", "5.1"}})
            << core::Lang::txt("giris") << "#43a047"
            << "login"
            << "Windows"
            << ""
            << "Edge"
            << "v5.1";
        // With no platform or browser flag set, the plain texts are used. The device parts are
        // joined by a comma with the bot first, and there is no version, so the browser's second
        // line stays empty.
        QTest::newRow("bot and tablet") << session("login", {{"isBot", true},
                                                             {"isTablet", true},
                                                             {"platform", "Tizen"},
                                                             {"browser", "Samsung"}})
                                        << core::Lang::txt("giris") << "#43a047"
                                        << "login"
                                        << "Tizen"
                                        << "Bot: true, Tablet"
                                        << "Samsung"
                                        << "";
        // Flags count only as JSON true. isAndroid is the text "true" and is ignored, so the
        // platform stays unknown; isBot is false and adds nothing, which leaves "Smart TV" alone.
        QTest::newRow("bot false, flags as text do not count")
            << session("login", {{"isBot", false}, {"isAndroid", "true"}, {"isSmartTV", true}})
            << core::Lang::txt("giris") << "#43a047"
            << "login"
            << "Bilinmiyor"
            << "Smart TV"
            << "Bilinmiyor"
            << "";
    }
    void sessionCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, label);
        QFETCH(QString, colour);
        QFETCH(QString, icon);
        QFETCH(QString, platform);
        QFETCH(QString, device);
        QFETCH(QString, browser);
        QFETCH(QString, version);
        // A user the report refuses: the page only makes cells and sends nothing.
        m_app = SignedInApp::local(Staff());
        brinvale::BrinvaleOturumLoglariRaporu page(&m_branches);
        // Cells come from the row alone, so the page is neither shown nor loaded here.
        const QList<LogCell> cells = page.cells(row);
        // The checks below go by position, so a new column or another order means changing the
        // indexes here and in localDates().
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells.at(0).kind, LogCellKind::Badge);
        QCOMPARE(cells.at(0).colour.name(), colour);
        QCOMPARE(cells.at(0).icon, icon);
        QCOMPARE(cells.at(2).kind, LogCellKind::Chip);
        QCOMPARE(cells.at(2).text, label);
        QCOMPARE(cells.at(4).text, platform);
        QCOMPARE(cells.at(4).subText, device);
        QCOMPARE(cells.at(5).text, browser);
        QCOMPARE(cells.at(5).subText, version);
        // The detail dialog says the same.
        const auto details = page.detailRows(row);
        // The dialog has its own order: the label is at 1 here but at 2 in the cells, and browser
        // and version share one line.
        QCOMPARE(details.at(1).second, label);
        // The space is always there, even without a version: "Edge" and "v5.1" give "Edge v5.1",
        // while "-" and an empty version give "-" with a trailing space.
        QCOMPARE(details.at(4).second, browser + u' ' + version);
        const bool hasData = row.contains(QStringLiteral("logData"));
        // The answer is yes only for a JSON true. A row without logData or without isMobile gives
        // "Hayır", and so would the text "true".
        QCOMPARE(details.at(6).second,
                 hasData && row.value("logData").toObject().value("isMobile") == QJsonValue(true)
                     ? QStringLiteral("Evet")
                     : QStringLiteral("Hayır"));
        // An isBot that is present goes through logValueText(), so the dialog shows its value even
        // when it is false; a missing one is shown as "false" too.
        QCOMPARE(details.at(7).second,
                 hasData && row.value("logData").toObject().contains("isBot")
                     ? brinvale::logValueText(row.value("logData").toObject().value("isBot"))
                     : QStringLiteral("false"));
    }

    // A moment three hours east of UTC: the next day's date, in the row, the dialog and print.
    void localDates()
    {
        // A user the report refuses: the page only makes cells and sends nothing.
        m_app = SignedInApp::local(Staff());
        brinvale::BrinvaleOturumLoglariRaporu page(&m_branches);
        QJsonObject row = session(QStringLiteral("login"));
        row.insert(QStringLiteral("userId"), QStringLiteral("u7"));
        const QList<LogCell> cells = page.cells(row);
        // 22:30 UTC on 1 March plus three hours is 01:30 on 2 March, so both the day and the hour
        // have to come from the local time.
        QCOMPARE(cells.at(3).text, QStringLiteral("02.03.2024"));
        QCOMPARE(cells.at(3).subText, QStringLiteral("01:30:00"));
        QCOMPARE(page.detailRows(row).at(2).second, QStringLiteral("02.03.2024 01:30:00"));
        // Print has six columns, begins with the user id and leaves the seconds out of the moment.
        // The empty logData gives the two "Bilinmiyor" texts.
        QCOMPARE(page.printRow(row),
                 (QStringList{QStringLiteral("u7"), QStringLiteral("Mehmet Demir"),
                              core::Lang::txt(QStringLiteral("giris")),
                              QStringLiteral("02.03.2024 01:30"), QStringLiteral("Bilinmiyor"),
                              QStringLiteral("Bilinmiyor")}));
        // With a user id the name is a link; without one grey and inert.
        QVERIFY(cells.at(1).action);
        // Takes the id away from the same row, so nothing but the id can account for the missing
        // action.
        row.remove(QStringLiteral("userId"));
        QVERIFY(!page.cells(row).at(1).action);
        // No moment, or an unreadable one: "-".
        row.insert(QStringLiteral("createdAt"), QStringLiteral("dün"));
        // A text that does not parse as a date must give "-" in both lines, not an empty or
        // invalid date.
        QCOMPARE(page.cells(row).at(3).text, QStringLiteral("-"));
        QCOMPARE(page.cells(row).at(3).subText, QStringLiteral("-"));

        // The notices show hours and minutes.
        brinvale::BrinvaleYetkiliBildirimleriRaporu notices(&m_branches);
        // Has the same UTC moment as the session row but no member id, which the check on the name
        // below depends on.
        const QJsonObject notice{
            {QStringLiteral("createdAt"), QStringLiteral("2024-03-01T22:30:00.000Z")},
            {QStringLiteral("tehlikeli"), true},
            {QStringLiteral("customername"), QStringLiteral("Zeynep Kaya")}};
        QCOMPARE(notices.cells(notice).at(0).subText, QStringLiteral("01:30"));
        QCOMPARE(notices.cells(notice).at(5).icon, QStringLiteral("warning"));
        // No member id: the name in the primary colour, yet not pressable.
        QVERIFY(!notices.cells(notice).at(2).action);
        // #9e9e9e is the grey used for unknown session types. The check only rules that colour out
        // and does not fix which one is used.
        QVERIFY(notices.cells(notice).at(2).colour != QColor(0x9e, 0x9e, 0x9e));
        // The warning icon above needs a JSON true. The text "true" must leave the cell empty, so
        // the flag is not converted from text.
        QCOMPARE(notices.cells(QJsonObject{{QStringLiteral("tehlikeli"), QStringLiteral("true")}})
                     .at(5)
                     .kind,
                 LogCellKind::Empty);
        // The printed notice starts with the date alone, again the local one.
        QCOMPARE(notices.printRow(notice).at(0), QStringLiteral("02.03.2024"));
    }

    // A permission granted with the editor's toggle shows at the top of the permission log,
    // green, with both users.
    void editorToggleShowsInLog()
    {
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        brinvale::ProfileYetkiNotifier editor;
        // Points the editor at another user than the one signed in, so the log entry has two
        // different users to show.
        editor.init(core::ServerRecord(QStringLiteral("_User"),
                                       {{QStringLiteral("objectId"), StandinFixture::kStaffUserId},
                                        {QStringLiteral("isStaff"), true}}));
        // Waits until the change is done, so the log entry is there before the report sends its
        // query.
        QCoro::waitFor(
            editor.updateRole(QStringLiteral("brinvale-showAuthLog"), QStringLiteral("add")));

        // Clears the current branch set by init(). With it in place the log query would carry
        // subeMerkez, as in firstQuery(), and the entry would have to belong to that branch to be
        // shown.
        m_branches.presetTesis(std::nullopt);
        auto log = open<brinvale::BrinvaleYetkiGuncellemeLogRaporu>();
        QTRY_VERIFY_WITH_TIMEOUT(settled(*log), karttest::kWait);
        // The list must hold this one entry, so a toggle that was logged twice would fail as well.
        QCOMPARE(shown(*log, "roleName"), QStringList{QStringLiteral("brinvale-showAuthLog")});
        const QJsonObject row = log->reportPage()->engine().rowModel()->rows().first();
        const QList<LogCell> cells = log->cells(row);
        QCOMPARE(cells.at(0).text, QStringLiteral("Mehmet Demir"));
        // The user in the first cell can be opened from the log.
        QVERIFY(cells.at(0).action);
        // The "add" passed to updateRole() comes back as the translated label, in the same green
        // that a login has in the session report.
        QCOMPARE(cells.at(2).text, core::Lang::txt(QStringLiteral("eklendi")));
        QCOMPARE(cells.at(2).colour.name(), QStringLiteral("#43a047"));
        QCOMPARE(cells.at(4).text, QStringLiteral("Ayşe Yılmaz"));
        // Cell 5 shows the module, which matches the part of the role name before its hyphen.
        QCOMPARE(cells.at(5).text, QStringLiteral("brinvale"));
        // Print has five columns, fewer than the cells of the row, so the two layouts must be kept
        // in step by hand.
        QCOMPARE(log->printRow(row).size(), 5);
    }
};

QTEST_MAIN(TestLogReports)
#include "tst_log_reports.moc"
