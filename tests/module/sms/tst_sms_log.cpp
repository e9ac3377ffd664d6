// The SMS log: its seven columns and what each cell shows, and the page over the stand-in: the
// seeded sendings in the chosen period, the refusal of a user without
// "svsms-full" or "svsms-smsLog" (in the program and on the server), a failed load with its
// retry, and the screens.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/sms/view/pages/sv_sms_log.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/readable_texts.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

using namespace sms;
using report::CellView;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

report::AutoReportColumn columnNamed(const QString &name)
{
    for (const report::AutoReportColumn &column : smsLogColumns()) {
        if (column.name == name)
            return column;
    }
    return {};
}

} // namespace

class TestSmsLog : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    testsupport::ReportWindow m_window;

    void signIn(const QJsonObject &staff)
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    SvSmsLog *open(QSize size = QSize(1366, 768)) { return m_window.show(new SvSmsLog, size); }
    static report::ReportNotifier &engine(SvSmsLog *page) { return page->reportPage()->engine(); }
    static bool settled(SvSmsLog *page)
    {
        return page->reportPage() && testsupport::settled(engine(page));
    }
    //! Sets the period from `days` ago to the end of today (no start: open) and loads.
    static void showPeriod(SvSmsLog *page, std::optional<int> days)
    {
        report::ReportNotifier &reports = engine(page);
        const report::ReportModelPtr model = reports.model();
        model->startDate = days ? std::optional<QDateTime>(
                                      QDateTime(QDate::currentDate().addDays(-*days), QTime(0, 0)))
                                : std::nullopt;
        model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
        reports.setModel(model);
        reports.fetch();
    }
    static QString cellText(SvSmsLog *page, int row, const QString &column)
    {
        report::CoreAutoReportPage *report = page->reportPage();
        QAbstractItemModel *rows = report->table()->model();
        for (int index = 0; index < rows->columnCount(); ++index) {
            if (report->columnName(index) == column)
                return rows->index(row, index)
                    .data(report::ReportRowModel::CellViewRole)
                    .value<CellView>()
                    .text;
        }
        return QStringLiteral("<no column>");
    }
    int logRequests() { return m_standin->requestCount(QStringLiteral("sms/log"), "GET"); }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        m_window.close();
        testsupport::signOutLocally();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // The seven columns in their order, their headers and widths; only they are shown.
    void columns()
    {
        const QList<report::AutoReportColumn> columns = smsLogColumns();
        QStringList names;
        QList<double> widths;
        for (const report::AutoReportColumn &column : columns) {
            names << column.name;
            widths << column.wideWidth().width;
        }
        QCOMPARE(names, (QStringList{"createdAt", "message", "status", "result", "aliciSayisi",
                                     "messageLength", "kullanilanKredi"}));
        QCOMPARE(widths, (QList<double>{100, 0, 50, 200, 80, 80, 80}));
        QCOMPARE(columns[1].wideWidth().minSize, std::optional<double>(200));
        QCOMPARE(columns[5].headerText(), core::Lang::txt("h_messageLength"));
        QCOMPARE(smsLogAuthorities(), (QStringList{"svsms-full", "svsms-smsLog"}));
    }

    // What a cell shows, and the same text in the export and the printout.
    void cells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("text");
        const QString at = QStringLiteral("2026-03-04T10:05:09.000Z");
        QTest::newRow("date") << "createdAt" << QJsonObject{{"createdAt", at}}
                              << QDateTime::fromString(at, Qt::ISODateWithMs)
                                     .toLocalTime()
                                     .toString("dd-MM-yyyy HH:mm");
        QTest::newRow("no date") << "createdAt" << QJsonObject{} << "";
        QTest::newRow("unreadable date") << "createdAt" << QJsonObject{{"createdAt", "dün"}} << "";
        QTest::newRow("date a number") << "createdAt" << QJsonObject{{"createdAt", 12}} << "";
        QTest::newRow("message") << "message" << QJsonObject{{"message", "Merhaba"}} << "Merhaba";
        // The server's status in the interface's words; one the table does not know as it came.
        QTest::newRow("status sent") << "status" << QJsonObject{{"status", "gonderildi"}}
                                     << core::Lang::txt("sms_durum_gonderildi");
        QTest::newRow("status unknown")
            << "status" << QJsonObject{{"status", "iletildi"}} << "iletildi";
        QTest::newRow("result") << "result" << QJsonObject{{"result", "OK 12"}} << "OK 12";
        for (const char *count : {"aliciSayisi", "messageLength", "kullanilanKredi"}) {
            QTest::addRow("%s 12", count) << count << QJsonObject{{count, 12}} << "12";
            QTest::addRow("%s 0", count) << count << QJsonObject{{count, 0}} << "0";
            QTest::addRow("%s missing", count) << count << QJsonObject{} << "-";
            QTest::addRow("%s null", count) << count << QJsonObject{{count, QJsonValue()}} << "-";
            QTest::addRow("%s text", count) << count << QJsonObject{{count, "7"}} << "7";
        }
    }
    void cells()
    {
        QFETCH(QString, column);
        QFETCH(QJsonObject, row);
        QFETCH(QString, text);
        const report::AutoReportColumn definition = columnNamed(column);
        QCOMPARE(definition.name, column);
        const QJsonValue value = row.value(column);
        const CellView view = definition.defaultView(row, value);
        // The day stands above the time on screen.
        if (column == u"createdAt")
            QCOMPARE(QString(view.text + u' ' + view.detail).trimmed(), text);
        else
            QCOMPARE(view.text, text);
        QCOMPARE(definition.itemValue(column, row, value), text);
    }

    // Over the stand-in: a manager reads the seeded sendings of the last six months, newest
    // first, every cell filled; a shorter period holds fewer, all inside it.
    void seededSendings()
    {
        signIn(Staff::manager());
        SvSmsLog *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
        QCOMPARE(testsupport::reportHeaders(page).size(), 7);

        showPeriod(page, 200);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QList<QJsonObject> rows = engine(page).rowModel()->rows();
        QVERIFY2(rows.size() >= 6, qPrintable(QString::number(rows.size())));
        QDateTime previous;
        for (int row = 0; row < rows.size(); ++row) {
            const QDateTime at =
                QDateTime::fromString(rows[row].value("createdAt").toString(), Qt::ISODateWithMs);
            QVERIFY2(at.isValid(), qPrintable(rows[row].value("createdAt").toString()));
            if (previous.isValid())
                QVERIFY(at <= previous);
            previous = at;
        }
        QVERIFY(!cellText(page, 0, "createdAt").isEmpty());
        QVERIFY(!cellText(page, 0, "message").isEmpty());
        QVERIFY(cellText(page, 0, "kullanilanKredi") != u"-");
        const int sixMonths = rows.size();

        // Only the last month: fewer rows, all of them inside it.
        showPeriod(page, 30);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        rows = engine(page).rowModel()->rows();
        QVERIFY(rows.size() < sixMonths);
        const QDateTime from(QDate::currentDate().addDays(-30), QTime(0, 0));
        for (const QJsonObject &row : std::as_const(rows))
            QVERIFY(QDateTime::fromString(row.value("createdAt").toString(), Qt::ISODateWithMs) >=
                    from);
    }

    // A failed load shows the shell's error view with "tekrar_dene", which loads again.
    void failedLoadOffersRetry()
    {
        signIn(Staff::admin());
        standin::Injection down;
        down.method = "GET";
        down.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/sms/log");
        down.status = 500;
        down.times = 1;
        m_standin->server().inject(down);
        const int before = logRequests();
        SvSmsLog *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY(engine(page).error);
        auto *error = qobject_cast<shell::ApiErrorWidget *>(page->reportPage()->errorPanel());
        QVERIFY(error);
        auto *retry = error->findChild<QPushButton *>("reportRetry");
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(logRequests() == before + 2 && settled(page), kWait);
        QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
    }

    // Without "svsms-full" or "svsms-smsLog" the page shows the refusal naming both keys and
    // asks nothing; the SMS module's own full right is no such key. Either key, a manager and an
    // administrator see the rows.
    void clientRefusal_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        QTest::newRow("sms module full") << QJsonObject(Staff().grant("sms-full")) << false;
        QTest::newRow("sms smsLog") << QJsonObject(Staff().grant("sms-smsLog")) << false;
        QTest::newRow("svsms full") << QJsonObject(Staff().grant("svsms-full")) << true;
        QTest::newRow("svsms smsLog") << QJsonObject(Staff().grant("svsms-smsLog")) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true;
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true;
    }
    void clientRefusal()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        signIn(staff);
        const int before = logRequests();
        SvSmsLog *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        if (shown) {
            QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
            QVERIFY(!page->reportPage()->refusalPanel());
            QCOMPARE(logRequests(), before + 1);
            return;
        }
        QCOMPARE(engine(page).refusal,
                 std::optional<QStringList>(QStringList{"svsms-full", "svsms-smsLog"}));
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage()->refusalPanel() &&
                                     page->reportPage()->refusalPanel()->isVisible(),
                                 kWait);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return logRequests() != before; }));
        QCOMPARE(logRequests(), before);
    }

    // The server's own check: "svsms-smsLog" or "svsms-full", a manager and an administrator
    // pass; the SMS module's own rights do not.
    void serverGuard_data()
    {
        const auto kadikoy = [](const char *name, const QJsonObject &authorities) {
            return testsupport::RouteCaller{
                QLatin1String(name), {{"branchId", "subeMerkez"}, {"authorities", authorities}}};
        };
        const testsupport::RouteRequest log{"the log", "GET",
                                            "sms/log?limit=10&skip=0&startDate&expiryDate"};
        testsupport::addRouteRightsRows({
            {{"no right", {{"branchId", "subeMerkez"}}}, log, 403},
            {kadikoy("sms full", {{"sms-full", true}}), log, 403},
            {kadikoy("smsLog refused", {{"svsms-smsLog", false}}), log, 403},
            {kadikoy("svsms smsLog", {{"svsms-smsLog", true}}), log, 200},
            {kadikoy("svsms full", {{"svsms-full", true}}), log, 200},
            {{"manager", {{"isManager", true}}}, log, 200},
            {{"administrator", {{"isAdmin", true}}}, log, 200},
        });
    }
    void serverGuard()
    {
        testsupport::HttpResult reply;
        m_standin->checkRouteRight(&reply);
        if (reply.status == 200)
            QVERIFY(std::as_const(reply).json["result"]["items"].isArray());
    }

    // Switching the theme with the log open: its filters and rows take the new palette at once
    // and read as on a log opened in that theme.
    void themeSwitchWithTheLogOpen_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWithTheLogOpen()
    {
        QFETCH(bool, startDark);
        signIn(Staff::admin());
        if (startDark)
            m_theme->notifier().toggleTheme();
        const QStringList worse = testsupport::switchThemeOver<SvSmsLog>(
            [] { return new SvSmsLog; },
            [](SvSmsLog *page) {
                if (!settled(page))
                    return false;
                if (!page->property("periodShown").toBool()) {
                    page->setProperty("periodShown", true);
                    showPeriod(page, 200);
                    return false;
                }
                return engine(page).shownRowCount() > 0;
            },
            [this] { m_theme->notifier().toggleTheme(); });
        QCOMPARE(tmpl::isDarkMode(), !startDark);
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // The log at a laptop's and a narrow window's size, also in Arabic; with STRAVON_RENDER_DIR
    // set it is written as PNG files.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        const testsupport::LanguageScope scope(language);
        SvSmsLog *page = open(size);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        showPeriod(page, 200);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && engine(page).shownRowCount() > 0, kWait);
        testsupport::renderAt(*m_window.get(), QStringLiteral("sms-log-") + language, size);
        // Headers, dates over their times, states and results read whole; only the message may
        // be cut, and then it reads whole in its tooltip.
        const QStringList cuts = testsupport::tableCuts(page);
        QVERIFY2(cuts.isEmpty(), qPrintable(cuts.join(u'\n')));
    }
};

QTEST_MAIN(TestSmsLog)
#include "tst_sms_log.moc"
