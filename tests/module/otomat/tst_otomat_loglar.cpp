// The vending device log: which status sign a line gets, what each cell shows, and the page over
// the stand-in as a manager reads it: a cashless session's balance line and the sale the member
// chose at the machine, the seeded lines of every kind, a failed load offering "tekrar_dene",
// the refusal of a user without the right (in the program and on the server), and the screens.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/otomat/view/otomat_loglar.h"
#include "module/otomat/view/otomat_pages.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "shell/api_error_widget.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "widget/display/display_components.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/theme_fixture.h"

#include <QJsonArray>
#include <QPushButton>
#include <QTest>

using namespace std::chrono_literals;

using namespace otomat;
using report::CellView;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;
//! A member with credit on the account and a photo.
const QString kMember = QStringLiteral("musteri006");
const QString kMemberPhoto = QStringLiteral("private/100200/avatar/demo-musteri006.png");

QJsonObject line(const QString &type, const QJsonValue &status)
{
    QJsonObject row{{"objectId", "l1"}};
    if (!type.isEmpty())
        row.insert("type", type);
    if (!status.isUndefined())
        row.insert("status", status);
    return row;
}

report::AutoReportColumn columnNamed(const QString &name)
{
    for (const report::AutoReportColumn &column : otomatLogColumns()) {
        if (column.name == name)
            return column;
    }
    return {};
}

QString rowsText(const QList<QJsonObject> &rows)
{
    QStringList texts;
    for (const QJsonObject &row : rows)
        texts << row.value("type").toString() + u'/' + row.value("status").toString();
    return texts.join(u' ');
}

} // namespace

class TestOtomatLoglar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    testsupport::ReportWindow m_window;

    //! The program on the test case's stand-in, `staff` signed in as the server's `userId`.
    void signIn(const QJsonObject &staff, const QString &userId = StandinFixture::kAdminUserId)
    {
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .sharedServer = m_standin.get(),
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    //! The log page shown at `size` as the vending home opens it.
    OtomatLoglar *open(QSize size = QSize(1366, 768))
    {
        QWidget *page = createOtomatPage(OtomatPage::loglar);
        auto *log = qobject_cast<OtomatLoglar *>(page);
        if (!log) {
            delete page;
            return nullptr;
        }
        return m_window.show(log, size);
    }

    static report::ReportNotifier &engine(OtomatLoglar *page)
    {
        return page->reportPage()->engine();
    }
    static bool settled(OtomatLoglar *page)
    {
        return page->reportPage() && testsupport::settled(engine(page));
    }
    //! Opens the week up to now, so that the seeded lines of the last days show too.
    static void showLastWeek(OtomatLoglar *page)
    {
        report::ReportNotifier &reports = engine(page);
        const report::ReportModelPtr model = reports.model();
        model->startDate = QDateTime(QDate::currentDate().addDays(-7), QTime(0, 0));
        model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
        reports.setModel(model);
        reports.fetch();
    }
    //! The shown text of a cell of the page's table.
    static QString cellText(OtomatLoglar *page, int row, const QString &column)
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
    int logRequests() { return m_standin->requestCount(QStringLiteral("otomat-panel/log"), "GET"); }
    int control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        testsupport::StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body).status;
    }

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

    // A sale or a balance query shows the green check only for the status "ok" as it is; any
    // other type shows no sign.
    void statusIcon_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<LogStatusIcon>("icon");
        QTest::newRow("sale ok") << line("sale", "ok") << LogStatusIcon::Ok;
        QTest::newRow("sale error") << line("sale", "error") << LogStatusIcon::Failed;
        QTest::newRow("sale without status") << line("sale", {}) << LogStatusIcon::Failed;
        QTest::newRow("sale OK in capitals") << line("sale", "OK") << LogStatusIcon::Failed;
        QTest::newRow("sale status true") << line("sale", true) << LogStatusIcon::Failed;
        QTest::newRow("getBalance ok") << line("getBalance", "ok") << LogStatusIcon::Ok;
        QTest::newRow("getBalance timeout")
            << line("getBalance", "timeout") << LogStatusIcon::Failed;
        QTest::newRow("load ok") << line("load", "ok") << LogStatusIcon::None;
        QTest::newRow("other type failed") << line("deviceRestart", "error") << LogStatusIcon::None;
        QTest::newRow("Sale in capitals") << line("Sale", "ok") << LogStatusIcon::None;
        QTest::newRow("no type") << line({}, "ok") << LogStatusIcon::None;
    }
    void statusIcon()
    {
        QFETCH(QJsonObject, row);
        QFETCH(LogStatusIcon, icon);
        QCOMPARE(logStatusIcon(row), icon);
    }

    // The twelve columns in order with their headers and sizes; what a cell shows and exports.
    void columns()
    {
        const QList<report::AutoReportColumn> columns = otomatLogColumns();
        QStringList names;
        for (const report::AutoReportColumn &column : columns)
            names << column.name;
        QCOMPARE(names, (QStringList{"status", "avatar", "createdAt", "uname", "devicename", "raf",
                                     "productName", "productPrice", "eer", "errorMessage", "type",
                                     "title"}));
        QCOMPARE(columns[0].headerText(), QString());
        QCOMPARE(columns[1].headerText(), QStringLiteral(" "));
        QCOMPARE(columns[4].headerText(), core::Lang::txt("h_devicename"));
        QList<double> widths;
        for (const report::AutoReportColumn &column : columns)
            widths << column.wideWidth().width;
        QCOMPARE(widths, (QList<double>{50, 50, 120, 150, 150, 80, 130, 100, 140, 0, 140, 140}));
        QCOMPARE(columns[9].wideWidth().minSize, std::optional<double>(120));
        // Every cell centred but the error message.
        for (const report::AutoReportColumn &column : columns.mid(2)) {
            const bool centred = column.defaultView({}, QJsonValue()).centred;
            QVERIFY2(centred == (column.name != u"errorMessage"), qPrintable(column.name));
        }
    }

    void cells_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("text");
        const QString at = QStringLiteral("2026-03-04T10:05:09.000Z");
        QTest::newRow("date") << "createdAt" << QJsonObject{{"createdAt", at}}
                              << QDateTime::fromString(at, Qt::ISODateWithMs)
                                     .toLocalTime()
                                     .toString("dd-MM-yyyy HH:mm:ss");
        QTest::newRow("unreadable date") << "createdAt" << QJsonObject{{"createdAt", "dün"}} << "";
        QTest::newRow("price") << "productPrice" << QJsonObject{{"productPrice", 12.5}} << "12,50";
        QTest::newRow("price zero") << "productPrice" << QJsonObject{{"productPrice", 0}} << "0,00";
        QTest::newRow("no price") << "productPrice" << QJsonObject{} << "";
        QTest::newRow("null price")
            << "productPrice" << QJsonObject{{"productPrice", QJsonValue()}} << "";
        QTest::newRow("shelf number") << "raf" << QJsonObject{{"raf", 3}} << "3";
        QTest::newRow("no machine") << "devicename" << QJsonObject{} << "";
        QTest::newRow("error message")
            << "errorMessage" << QJsonObject{{"errorMessage", "Motor dönmedi"}} << "Motor dönmedi";
        // A type or status in the interface's words, never as the machine's code; one that no
        // table knows as it came.
        QTest::newRow("type sale")
            << "type" << QJsonObject{{"type", "sale"}} << core::Lang::txt("otomat_log_satis");
        QTest::newRow("type load") << "type" << QJsonObject{{"type", "load"}}
                                   << core::Lang::txt("otomat_log_urun_yukleme");
        QTest::newRow("type restart") << "type" << QJsonObject{{"type", "deviceRestart"}}
                                      << core::Lang::txt("otomat_log_yeniden_baslama");
        QTest::newRow("type unknown") << "type" << QJsonObject{{"type", "doorOpen"}} << "doorOpen";
        // The export's text of the two painted columns.
        QTest::newRow("status exported")
            << "status" << line("sale", "error") << core::Lang::txt("otomat_log_hata");
        QTest::newRow("status ok exported")
            << "status" << line("getBalance", "ok") << core::Lang::txt("otomat_log_basarili");
        QTest::newRow("status of another type") << "status" << line("load", "ok") << "";
        QTest::newRow("avatar exported")
            << "avatar" << QJsonObject{{"avatar", QJsonObject{{"uname", "Kerem Arslan"}}}}
            << "Kerem Arslan";
    }
    void cells()
    {
        QFETCH(QString, column);
        QFETCH(QJsonObject, row);
        QFETCH(QString, text);
        const report::AutoReportColumn definition = columnNamed(column);
        QCOMPARE(definition.name, column);
        const QJsonValue value = row.value(column);
        QCOMPARE(definition.itemValue(column, row, value), text);
        const CellView view = definition.defaultView(row, value);
        if (column == u"createdAt")
            QCOMPARE(QString(view.text + u' ' + view.detail).trimmed(), text);
        else if (column != u"status" && column != u"avatar")
            QCOMPARE(view.text, text);
    }

    // The avatar cell draws a member only with a record whose name is not empty.
    void avatar_data()
    {
        QTest::addColumn<QJsonValue>("avatar");
        QTest::addColumn<bool>("shown");
        QTest::newRow("named") << QJsonValue(QJsonObject{{"uname", "Kerem Arslan"}}) << true;
        QTest::newRow("empty name")
            << QJsonValue(QJsonObject{{"uname", ""}, {"avatarUrl", "a.png"}}) << false;
        QTest::newRow("no name") << QJsonValue(QJsonObject{{"avatarUrl", "a.png"}}) << false;
        QTest::newRow("a text") << QJsonValue("Kerem") << false;
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << false;
    }
    void avatar()
    {
        QFETCH(QJsonValue, avatar);
        QFETCH(bool, shown);
        QJsonObject row;
        if (!avatar.isUndefined())
            row.insert("avatar", avatar);
        QCOMPARE(logAvatar(row).has_value(), shown);
        const QString exported =
            columnNamed("avatar").itemValue("avatar", row, row.value("avatar"));
        QCOMPARE(exported.isEmpty(), !shown);
    }

    // A cashless session opened for the member and the member's choice at the machine: the log
    // shows the sale above the balance query, both ok, with the member, the machine, the shelf,
    // the product and its price; the seeded lines of every kind follow. The member's photo is
    // painted into the cell, with no widget per row.
    void sessionAndSaleInTheLog()
    {
        signIn(Staff::admin());
        testsupport::StandinClient staff;
        m_standin->signInAdmin(staff);
        const testsupport::HttpResult session =
            staff.sendNow("POST", QStringLiteral("otomat-panel/mdb-oturum-baslat"),
                          {{"userId", kMember}, {"deviceId", "otomatMdbLobi"}}, "log-session-1");
        QVERIFY2(session.status == 200, session.body.constData());
        QCOMPARE(control("otomat-mdb-select", {{"deviceId", "otomatMdbLobi"}, {"motorId", "11"}}),
                 200);

        OtomatLoglar *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
        QList<QJsonObject> rows = engine(page).rowModel()->rows();
        QVERIFY2(rows.size() >= 2, qPrintable(rowsText(rows)));
        QCOMPARE(rows[0].value("type").toString(), QStringLiteral("sale"));
        QCOMPARE(rows[1].value("type").toString(), QStringLiteral("getBalance"));
        for (int row : {0, 1}) {
            QCOMPARE(logStatusIcon(rows[row]), LogStatusIcon::Ok);
            QCOMPARE(cellText(page, row, "uname"), QStringLiteral("Kerem Arslan"));
            QCOMPARE(cellText(page, row, "devicename"), QStringLiteral("Lobi MDB Otomatı"));
            QCOMPARE(logAvatar(rows[row])->value("avatarUrl").toString(), kMemberPhoto);
        }
        QCOMPARE(cellText(page, 0, "raf"), QStringLiteral("Su"));
        QCOMPARE(cellText(page, 0, "productName"), QStringLiteral("Su 0,5 L"));
        QCOMPARE(cellText(page, 0, "productPrice"), QStringLiteral("15,00"));
        QCOMPARE(cellText(page, 1, "productPrice"), QString());
        QCOMPARE(cellText(page, 1, "title"), QStringLiteral("Bakiye otomata aktarıldı"));
        // The report's day: none of the seeded lines of the days before.
        for (const QJsonObject &row : std::as_const(rows))
            QVERIFY2(!row.value("objectId").toString().startsWith(u"otLog"),
                     qPrintable(row.value("objectId").toString()));

        // The picture of the rows on screen is fetched and painted; no row has a widget.
        QTRY_VERIFY_WITH_TIMEOUT(page->avatars()->picture(kMemberPhoto), kWait);
        QVERIFY(page->reportPage()->table()->findChildren<widget::SAvatar *>().isEmpty());

        showLastWeek(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        rows = engine(page).rowModel()->rows();
        QHash<QString, QJsonObject> seeded;
        for (const QJsonObject &row : std::as_const(rows))
            seeded.insert(row.value("objectId").toString(), row);
        QCOMPARE(logStatusIcon(seeded.value("otLogSatisKahve")), LogStatusIcon::Ok);
        QCOMPARE(logStatusIcon(seeded.value("otLogSatisHata")), LogStatusIcon::Failed);
        QCOMPARE(seeded.value("otLogSatisHata").value("eer").toString(), QStringLiteral("E07"));
        QVERIFY(!seeded.value("otLogSatisHata").value("errorMessage").toString().isEmpty());
        QCOMPARE(logStatusIcon(seeded.value("otLogBakiyeHata")), LogStatusIcon::Failed);
        QCOMPARE(logStatusIcon(seeded.value("otLogYukleme")), LogStatusIcon::None);
        QCOMPARE(logStatusIcon(seeded.value("otLogYenidenBasladi")), LogStatusIcon::None);
        QVERIFY(!logAvatar(seeded.value("otLogYenidenBasladi")));
        // The administrator reads every branch's machines.
        QVERIFY(seeded.contains("otLogSatisAts"));
        QCOMPARE(qint64(engine(page).totalCount), qint64(rows.size()));

        // A period that ends yesterday: the seeded lines without today's.
        const report::ReportModelPtr model = engine(page).model();
        model->endDate = QDateTime(QDate::currentDate().addDays(-1), QTime(23, 59, 59, 999));
        engine(page).setModel(model);
        engine(page).fetch();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        rows = engine(page).rowModel()->rows();
        QVERIFY(!rows.isEmpty());
        for (const QJsonObject &row : std::as_const(rows))
            QVERIFY2(row.value("objectId").toString().startsWith(u"otLog"),
                     qPrintable(row.value("objectId").toString()));
    }

    // A failed load shows the shell's error view with "tekrar_dene", which loads again.
    void failedLoadOffersRetry()
    {
        signIn(Staff::admin());
        standin::Injection down;
        down.method = "GET";
        down.path = QStringLiteral("/api/") + kDemo + QStringLiteral("/otomat-panel/log");
        down.status = 500;
        down.times = 1;
        m_standin->server().inject(down);
        const int before = logRequests();
        OtomatLoglar *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY(engine(page).error);
        auto *error = qobject_cast<shell::ApiErrorWidget *>(page->reportPage()->errorPanel());
        QVERIFY(error);
        QTRY_VERIFY_WITH_TIMEOUT(error->isVisible(), kWait);
        auto *retry = error->findChild<QPushButton *>("reportRetry");
        QVERIFY(retry);
        QCOMPARE(retry->text(), core::Lang::txt("tekrar_dene"));
        testsupport::renderAt(*m_window.get(), QStringLiteral("otomat-loglar-hata"),
                              QSize(1366, 768));
        // The button reads: its label stands out from what lies under it.
        QTRY_VERIFY_WITH_TIMEOUT(retry->isVisible(), kWait);
        const QImage shot = retry->grab().toImage();
        float lightest = 0;
        float darkest = 1;
        for (int y = 0; y < shot.height(); ++y) {
            for (int x = 0; x < shot.width(); ++x) {
                const float lightness = shot.pixelColor(x, y).lightnessF();
                lightest = qMax(lightest, lightness);
                darkest = qMin(darkest, lightness);
            }
        }
        QVERIFY2(lightest - darkest > 0.4f,
                 qPrintable(QStringLiteral("%1 to %2").arg(darkest).arg(lightest)));
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(logRequests() == before + 2 && settled(page), kWait);
        QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
        QTRY_VERIFY_WITH_TIMEOUT(!page->reportPage()->errorPanel() ||
                                     !page->reportPage()->errorPanel()->isVisible(),
                                 kWait);
    }

    // Without "otomatLoglari" the page shows the no-permission panel naming the key and asks
    // nothing; the report lists that one key, so the module's full right alone is refused as
    // well. The key and a manager see the lines.
    void clientRefusal_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("shown");
        QTest::newRow("home only") << QJsonObject(Staff().grant("otomat-home")) << false;
        QTest::newRow("full right alone") << QJsonObject(Staff().grant("otomat-full")) << false;
        QTest::newRow("the right") << QJsonObject(Staff().grant("otomat-otomatLoglari")) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true;
    }
    void clientRefusal()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, shown);
        // The server's session is the administrator's: the program's own check is the one seen.
        signIn(staff);
        const int before = logRequests();
        OtomatLoglar *page = open();
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        if (shown) {
            QVERIFY2(!engine(page).error, qPrintable(engine(page).error.value_or(QString())));
            QVERIFY(!page->reportPage()->refusalPanel());
            QCOMPARE(logRequests(), before + 1);
            return;
        }
        QCOMPARE(engine(page).refusal,
                 std::optional<QStringList>(QStringList{"otomat-otomatLoglari"}));
        QTRY_VERIFY_WITH_TIMEOUT(page->reportPage()->refusalPanel() &&
                                     page->reportPage()->refusalPanel()->isVisible(),
                                 kWait);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return logRequests() != before; }));
        QCOMPARE(logRequests(), before);
        testsupport::renderAt(*m_window.get(),
                              QStringLiteral("otomat-loglar-yetkisiz-") + QTest::currentDataTag(),
                              QSize(700, 900));
    }

    // The server's own check: a staff user without the right is refused, the right, the
    // module's full right and a manager pass; a staff user reads only the home branch's machines.
    void serverGuard_data()
    {
        const auto kadikoy = [](const char *name, const QJsonObject &authorities) {
            return testsupport::RouteCaller{
                QLatin1String(name), {{"branchId", "subeMerkez"}, {"authorities", authorities}}};
        };
        const QString from = QDate::currentDate().addDays(-30).toString(Qt::ISODate);
        const testsupport::RouteRequest log{
            "the log", "GET",
            QStringLiteral("otomat-panel/log?limit=0&skip=0&deviceId&startDate=") + from +
                QStringLiteral("T00:00:00.000&expiryDate")};
        testsupport::addRouteRightsRows({
            {{"no right", {{"branchId", "subeMerkez"}}}, log, 403},
            {kadikoy("right refused", {{"otomat-otomatLoglari", false}}), log, 403},
            {kadikoy("another vending right", {{"otomat-homeContent", true}}), log, 403},
            {kadikoy("the right, Kadıköy", {{"otomat-otomatLoglari", true}}), log, 200},
            {kadikoy("full right, Kadıköy", {{"otomat-full", true}}), log, 200},
            {{"manager", {{"isManager", true}}}, log, 200},
            {{"administrator", {{"isAdmin", true}}}, log, 200},
        });
    }
    // A staff user of Kadıköy reads Kadıköy's machines; a manager or administrator every
    // branch's.
    void serverGuard()
    {
        testsupport::HttpResult reply;
        m_standin->checkRouteRight(&reply);
        if (reply.status != 200)
            return;
        QFETCH(QJsonObject, fields);
        const bool everyBranch = !fields.contains("branchId");
        QStringList machines;
        for (const QJsonValue item : std::as_const(reply).json["result"]["items"].toArray())
            machines << item["devicename"].toString();
        QVERIFY(machines.contains("Kafe Kahve Otomatı"));
        QCOMPARE(machines.contains("Atıştırmalık Otomatı"), everyBranch);
        QCOMPARE(std::as_const(reply).json["result"]["totalCount"].toInt(), machines.size());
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
        OtomatLoglar *page = open(size);
        QVERIFY(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        showLastWeek(page);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && engine(page).shownRowCount() > 0, kWait);
        QCOMPARE(testsupport::reportHeaders(page)[4], core::Lang::txt("h_devicename"));
        if (testsupport::rendering())
            QTRY_VERIFY_WITH_TIMEOUT(page->avatars()->picture(QStringLiteral(
                                         "private/100200/avatar/demo-musteri002.png")),
                                     kWait);
        testsupport::renderAt(*m_window.get(), QStringLiteral("otomat-loglar-") + language, size);
        testsupport::saveSelectedRow(*m_window.get(),
                                     QStringLiteral("otomat-loglar-selected-%1-%2x%3")
                                         .arg(language)
                                         .arg(size.width())
                                         .arg(size.height()));
    }
};

QTEST_MAIN(TestOtomatLoglar)
#include "tst_otomat_loglar.moc"
