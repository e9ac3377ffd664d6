// The facility visit summary against the stand-in: the month of the member's seeded visit 40
// days back shows that day green and the other past days red; each month goes out as its first
// day at 00:00 local time; the drop-down offers thirteen months from the summary's clock; a held
// reply of a month chosen before loses to the later choice; a failed load shows its error with a
// retry and no grid, and the retry loads the month. With STRAVON_RENDER_DIR set the summary is
// written as PNG files at 1366×768 and 700×900, and in Arabic.
#include "core/i18n/lang.h"
#include "module/geciskontrol/view/profile/tesis_ziyaret_ozet.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/dropdown/s_drop_down.h"

#include <QDir>
#include <QLabel>
#include <QTest>

using namespace geciskontrol;
using core::Lang;
using testsupport::AnswerHold;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

QString states(const VisitMonthGrid *grid)
{
    QString text;
    if (!grid)
        return text;
    for (const VisitDay &cell : grid->cells())
        text += cell.state == VisitDayState::visited  ? u'V'
                : cell.state == VisitDayState::missed ? u'M'
                                                      : u'.';
    return text;
}

QDate firstOf(const QDate &day)
{
    return QDate(day.year(), day.month(), 1);
}

} // namespace

class TestTesisZiyaretOzet : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanupTestCase() { m_standin.reset(); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kAdminUserId},
                              .sharedServer = m_standin.get()}));
    }
    void cleanup() { m_app.reset(); }

    // The seeded entry of musteri006 40 days back; its refused attempts of today are no visit.
    void monthOfTheSeededVisit()
    {
        const QDate visit = QDate::currentDate().addDays(-40);
        TesisZiyaretOzet summary(QStringLiteral("musteri006"));
        QTRY_VERIFY(!summary.isLoading());
        QCOMPARE(summary.months().size(), 13);
        QCOMPARE(summary.months().first(), firstOf(QDate::currentDate()));
        const auto *drop = summary.findChild<widget::SDropDown *>("ziyaretAy");
        QVERIFY(drop);
        QCOMPARE(drop->shownEntries().size(), 13);
        const auto isolated = [](const QDate &month) -> QString {
            return leftToRightText(month.toString("MM yyyy"));
        };
        QCOMPARE(drop->shownText(), isolated(QDate::currentDate()));

        summary.selectMonth(firstOf(visit));
        QVERIFY(summary.isLoading());
        QTRY_VERIFY(!summary.isLoading());
        QVERIFY(!summary.failure());
        QCOMPARE(drop->shownText(), isolated(visit));
        const QString cells = states(summary.findChild<VisitMonthGrid *>("ziyaretGrid"));
        QCOMPARE(cells.size(), visit.daysInMonth());
        QString expected(visit.daysInMonth(), u'M'); // the whole month is past
        expected[visit.day() - 1] = u'V';
        QCOMPARE(cells, expected);
    }

    // Two months asked one after the other: the earlier one's reply comes last and is dropped.
    void heldMonthLosesToTheLaterOne()
    {
        AnswerHold hold;
        // A visit on the 10th of June 2026 and of May 2026, each month answered by the stand-in.
        QJsonArray june{QJsonObject{{"day", 10}, {"visited", true}}};
        QJsonArray may{QJsonObject{{"day", 3}, {"visited", true}}};
        int asked = 0;
        QList<QDateTime> starts;
        const auto call = [&](QDateTime start, QString) -> QCoro::Task<core::RestResult> {
            ++asked;
            starts.append(start);
            core::RestResult result = core::RestResult::ok();
            result.result = QJsonObject{{"days", start.date().month() == 6 ? june : may}};
            return hold.pass([](core::RestResult answer) -> QCoro::Task<core::RestResult> {
                co_return answer;
            }(result));
        };
        const QDateTime now(QDate(2026, 7, 20), QTime(9, 0));
        TesisZiyaretOzet summary(
            QStringLiteral("musteri006"), [now] { return now; }, call);
        QTRY_VERIFY(!summary.isLoading());
        QCOMPARE(summary.months().last(), QDate(2025, 7, 1));
        hold.holdNext();
        summary.selectMonth(QDate(2026, 6, 1)); // answered, then held
        QTRY_VERIFY(hold.isHolding());
        summary.selectMonth(QDate(2026, 5, 1));
        QTRY_VERIFY(!summary.isLoading());
        QCOMPARE(summary.selectedMonth(), QDate(2026, 5, 1));
        hold.release(); // June's reply arrives now, last
        QCOMPARE(asked, 3);
        // Each month goes out as its first day at 00:00 local time.
        QCOMPARE(starts, (QList<QDateTime>{QDateTime(QDate(2026, 7, 1), QTime(0, 0)),
                                           QDateTime(QDate(2026, 6, 1), QTime(0, 0)),
                                           QDateTime(QDate(2026, 5, 1), QTime(0, 0))}));
        QCOMPARE(starts.first().timeSpec(), Qt::LocalTime);
        QVERIFY(!summary.isLoading());
        QCOMPARE(summary.days(), may);
        const QString cells = states(summary.findChild<VisitMonthGrid *>("ziyaretGrid"));
        QCOMPARE(cells.size(), 31);
        QCOMPARE(cells.indexOf(u'V'), 2);
        QCOMPARE(cells.count(u'V'), 1);
    }

    // A failed load: its error and a retry, no month of red days; the retry loads the month.
    void failedLoadShowsTheErrorWithRetry()
    {
        bool fail = true;
        const auto call = [&](QDateTime, QString) -> QCoro::Task<core::RestResult> {
            core::RestResult result =
                fail ? core::RestResult::failure("Sunucuya ulaşılamadı") : core::RestResult::ok();
            if (!fail)
                result.result = QJsonObject{{"days", QJsonArray{}}};
            return [](core::RestResult answer) -> QCoro::Task<core::RestResult> {
                co_return answer;
            }(result);
        };
        const QDateTime now(QDate(2026, 7, 20), QTime(9, 0));
        TesisZiyaretOzet summary(
            QStringLiteral("musteri006"), [now] { return now; }, call);
        QTRY_VERIFY(!summary.isLoading());
        QCOMPARE(summary.failure(), std::optional<QString>("Sunucuya ulaşılamadı"));
        QVERIFY(!summary.findChild<VisitMonthGrid *>("ziyaretGrid"));
        auto *error = summary.findChild<shell::ApiErrorWidget *>("ziyaretError");
        QVERIFY(error);
        QCOMPARE(error->messageLabel()->text(), QStringLiteral("Sunucuya ulaşılamadı"));
        QWidget *retry = summary.findChild<QWidget *>("ziyaretRetry");
        QVERIFY(retry);
        fail = false;
        QTest::mouseClick(retry, Qt::LeftButton);
        QTRY_VERIFY(!summary.isLoading() && !summary.failure());
        // July 2026 on the 20th at 9: 20 past days, 11 to come.
        QCOMPARE(states(summary.findChild<VisitMonthGrid *>("ziyaretGrid")),
                 QString(20, u'M') + QString(11, u'.'));

        // The stand-in's refusal of an unknown member is such a failure too.
        TesisZiyaretOzet unknown(QStringLiteral("uyeYok"));
        QTRY_VERIFY(!unknown.isLoading());
        QVERIFY(unknown.failure());
        QVERIFY(!unknown.findChild<VisitMonthGrid *>("ziyaretGrid"));
    }

    // A 31-day month in four rows of ten, mirrored right to left.
    void gridLayout()
    {
        VisitMonthGrid grid;
        grid.setCells(visitGrid(QDate(2026, 1, 1), {}, QDateTime(QDate(2026, 1, 15), QTime(8, 0))));
        grid.resize(grid.sizeHint());
        QCOMPARE(grid.cellRect(0).top(), grid.cellRect(9).top());
        QVERIFY(grid.cellRect(10).top() > grid.cellRect(9).top());
        QCOMPARE(grid.cellRect(30).top(),
                 grid.cellRect(20).top() + (grid.cellRect(20).top() - grid.cellRect(10).top()));
        QVERIFY(grid.cellRect(1).left() > grid.cellRect(0).left());
        grid.setLayoutDirection(Qt::RightToLeft);
        QVERIFY(grid.cellRect(1).left() < grid.cellRect(0).left());
        QCOMPARE(grid.cellRect(0).size(), QSize(20, 20));
        // The summary keeps the longest month's room from the start, spinner or not.
        QCOMPARE(grid.sizeHint(), VisitMonthGrid::largestSize());
        TesisZiyaretOzet summary(QStringLiteral("musteri006"));
        QVERIFY(summary.isLoading());
        QVERIFY(summary.minimumSizeHint().width() >= VisitMonthGrid::largestSize().width());
        QVERIFY(summary.minimumSizeHint().height() > VisitMonthGrid::largestSize().height());
        QTRY_VERIFY(!summary.isLoading());
    }

    void renders()
    {
        for (const char *language : {"tr", "ar"}) {
            testsupport::LanguageScope scope(QString::fromLatin1(language));
            TesisZiyaretOzet summary(QStringLiteral("musteri006"));
            QTRY_VERIFY(!summary.isLoading());
            summary.selectMonth(firstOf(QDate::currentDate().addDays(-40)));
            QTRY_VERIFY(!summary.isLoading());
            // The dialog is at most 800 wide; the window sizes give its room.
            for (const QSize size : {QSize(800, 400), QSize(600, 400)})
                testsupport::renderAt(summary, QStringLiteral("ziyaret-") + QLatin1String(language),
                                      size);
        }
    }
};

QTEST_MAIN(TestTesisZiyaretOzet)
#include "tst_tesis_ziyaret_ozet.moc"
