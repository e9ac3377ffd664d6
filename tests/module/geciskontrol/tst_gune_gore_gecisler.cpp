// The passes-by-day statistics: the range of the first query (today from 00:00 to
// 23:59:59.999, not "now" twice), chosen days held until "sorgu", the bars of a reply (a missing
// map gives none, the total is the server's), a late reply for the previous branch dropped, a
// failure shown with the request error panel whose "tekrar_dene" repeats the same query; over
// the stand-in the seeded passes and the refusal of a range that ends before it starts. With
// STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/geciskontrol/api/gecis_kontrol_provider.h"
#include "module/geciskontrol/view/report/gune_gore_gecisler_page.h"
#include "shell/api_error_widget.h"
#include "support/answer_hold.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/s_button.h"
#include "widget/chart/column_chart.h"
#include "widget/input/s_date_input.h"

#include <QAbstractButton>
#include <QDir>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QUrlQuery>
#include <QVBoxLayout>
#include <memory>

using namespace testsupport;
using geciskontrol::GuneGoreGecisler;
using widget::BranchSelectorWidget;
using namespace std::chrono_literals;

namespace {

constexpr int kLimit = 20000;

QJsonObject counts(const QJsonValue &women, const QJsonValue &men, const QJsonValue &total)
{
    return {{QStringLiteral("female_count"), women},
            {QStringLiteral("male_count"), men},
            {QStringLiteral("total"), total}};
}

QJsonObject reply(const QJsonObject &result)
{
    return {{QStringLiteral("success"), true}, {QStringLiteral("result"), result}};
}

QJsonObject fullReply()
{
    return reply(
        {{QStringLiteral("gun"), counts(4, 6, 10)}, {QStringLiteral("tekil"), counts(2, 3, 5)}});
}

core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(QStringLiteral("Branch"),
                              QJsonObject{{QStringLiteral("objectId"), id},
                                          {QStringLiteral("name"), QString(u"Şube " + id)}});
}

//! The values of a sent query, by key.
QUrlQuery queryOf(const RecordedCall &call)
{
    return QUrlQuery(call.query);
}

QString isoOf(const QDateTime &moment)
{
    return moment.toString(Qt::ISODateWithMs);
}

//! The bars a chart shows: its values in category order; empty when it shows none.
QList<double> barsOf(const widget::ColumnChart *chart)
{
    if (!chart || chart->categories().isEmpty() || chart->series().isEmpty())
        return {};
    return chart->series().first().values;
}

bool showsBody(const GuneGoreGecisler *page)
{
    return page->frame()->state() == BranchSelectorWidget::State::Body;
}

} // namespace

class TestGuneGoreGecisler : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<widget::BranchNotifier> m_branches;
    std::unique_ptr<QWidget> m_window;

    //! A themed, signed-in app whose requests go to recording routes answering `answer`.
    void startRecording(const QJsonObject &answer = fullReply())
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = false}, {.language = {}}));
        app::installShell();
        core::Lang::load(QStringLiteral("tr"));
        QVERIFY(recordRoutes());
        routes().answerSuccess(answer);
        m_branches = std::make_unique<widget::BranchNotifier>();
    }

    //! A themed app signed in on the stand-in started for the test case.
    void startOnStandin()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                             {.language = {}}));
        app::installShell();
        core::Lang::load(QStringLiteral("tr"));
        m_branches = std::make_unique<widget::BranchNotifier>();
    }

    //! The page in a shown window of `size`.
    GuneGoreGecisler *open(GuneGoreGecisler::Query query = {}, QSize size = QSize(1000, 700))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        auto *page = new GuneGoreGecisler(m_branches.get(), std::move(query));
        layout->addWidget(page);
        m_window->show();
        return page;
    }

    //! Picks `day` in `input` as its calendar would.
    static void pick(widget::SDateInput *input, QDate day)
    {
        input->choose(day.toString(input->resultPattern()));
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    void cleanup()
    {
        m_window.reset();
        m_branches.reset();
        stopRecording();
        m_app.reset();
    }

    // Opening asks for today whole; days chosen in the fields wait for "sorgu".
    void rangeOfTheQueries()
    {
        startRecording();
        const QDate today = QDate::currentDate();
        GuneGoreGecisler *page = open();
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 1, kLimit);
        RecordedCall call = routes().last();
        QCOMPARE(call.method, QByteArray("GET"));
        QCOMPARE(call.path, QStringLiteral("stravon-gecis-kontrol/gun-istatistik"));
        QCOMPARE(queryOf(call).queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(today, QTime(0, 0))));
        QCOMPARE(queryOf(call).queryItemValue(QStringLiteral("expiryDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(today, QTime(23, 59, 59, 999))));
        QVERIFY(queryOf(call).hasQueryItem(QStringLiteral("branch")));
        QVERIFY(queryOf(call).queryItemValue(QStringLiteral("branch")).isEmpty());

        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        const QString shownToday = today.toString(QStringLiteral("dd/MM/yyyy"));
        QCOMPARE(page->startInput()->text(), shownToday);
        QCOMPARE(page->endInput()->text(), shownToday);
        // No day after today can be chosen.
        QCOMPARE(page->startInput()->lastDate().date(), today);
        QCOMPARE(page->endInput()->lastDate().date(), today);

        // A start day is held and shown, nothing is asked, the bars stay.
        const QDate start = today.addDays(-6);
        routes().answerSuccess(reply({{QStringLiteral("gun"), counts(1, 1, 2)}}));
        pick(page->startInput(), start);
        QCOMPARE(page->startDate(), QDateTime(start, QTime(0, 0)));
        QCOMPARE(page->startInput()->text(), start.toString(QStringLiteral("dd/MM/yyyy")));
        QTRY_COMPARE_WITH_TIMEOUT(barsOf(page->entriesChart()), (QList<double>{4, 6, 10}), kLimit);
        QCOMPARE(routes().count(), 1);
        QCOMPARE(barsOf(page->entriesChart()), (QList<double>{4, 6, 10}));

        // "sorgu" asks from the start day's first to today's last millisecond.
        QTest::mouseClick(page->queryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 2, kLimit);
        call = routes().last();
        QCOMPARE(queryOf(call).queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(start, QTime(0, 0))));
        QCOMPARE(queryOf(call).queryItemValue(QStringLiteral("expiryDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(today, QTime(23, 59, 59, 999))));
        QTRY_COMPARE_WITH_TIMEOUT(barsOf(page->entriesChart()), (QList<double>{1, 1, 2}), kLimit);
        // The new body shows the held days.
        QCOMPARE(page->startInput()->text(), start.toString(QStringLiteral("dd/MM/yyyy")));

        // An end day before the start day is sent as it is, ending at its last millisecond.
        const QDate end = today.addDays(-8);
        pick(page->endInput(), end);
        QCOMPARE(page->expiryDate(), QDateTime(end, QTime(23, 59, 59, 999)));
        QCOMPARE(routes().count(), 2);
        QTest::mouseClick(page->queryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), 3, kLimit);
        QCOMPARE(queryOf(routes().last())
                     .queryItemValue(QStringLiteral("expiryDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(end, QTime(23, 59, 59, 999))));
        QCOMPARE(queryOf(routes().last())
                     .queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(start, QTime(0, 0))));
    }

    void barsOfAReply_data()
    {
        QTest::addColumn<QJsonObject>("answer");
        QTest::addColumn<QList<double>>("entries");
        QTest::addColumn<QList<double>>("persons");
        QTest::newRow("both maps")
            << fullReply() << QList<double>{4, 6, 10} << QList<double>{2, 3, 5};
        QTest::newRow("no tekil") << reply({{QStringLiteral("gun"), counts(4, 6, 10)}})
                                  << QList<double>{4, 6, 10} << QList<double>{};
        QTest::newRow("nothing") << reply({}) << QList<double>{} << QList<double>{};
        // The total is the server's, not the sum of women and men.
        QTest::newRow("server's total") << reply({{QStringLiteral("gun"), counts(4, 6, 11)},
                                                  {QStringLiteral("tekil"), counts(0, 0, 1)}})
                                        << QList<double>{4, 6, 11} << QList<double>{0, 0, 1};
        // Counts are whole numbers read from their text; anything else is 0.
        QTest::newRow("odd counts")
            << reply({{QStringLiteral("gun"), counts(QStringLiteral("7"), 2.5, QJsonValue())},
                      {QStringLiteral("tekil"), counts(3.0, QStringLiteral("x"), true)}})
            << QList<double>{7, 0, 0} << QList<double>{3, 0, 0};
    }
    void barsOfAReply()
    {
        QFETCH(QJsonObject, answer);
        QFETCH(QList<double>, entries);
        QFETCH(QList<double>, persons);
        startRecording(answer);
        GuneGoreGecisler *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        QCOMPARE(barsOf(page->entriesChart()), entries);
        QCOMPARE(barsOf(page->personsChart()), persons);

        widget::ColumnChart *chart = page->entriesChart();
        QCOMPARE(chart->orientation(), Qt::Horizontal);
        QVERIFY(chart->valueLabelsInside());
        if (entries.isEmpty()) {
            QVERIFY(chart->columnRect(0, 0).isEmpty());
            return;
        }
        // Fixed Turkish labels; a tap on a bar names it and its count, without a header.
        QCOMPARE(chart->categories(), (QStringList{QStringLiteral("Kadın"), QStringLiteral("Erkek"),
                                                   QStringLiteral("Toplam")}));
        QCOMPARE(chart->height(), 200);
        // (On the bar's value label: a bar of 0 has no length.)
        const QPoint onTotal = chart->valueLabelRect(0, 2).center().toPoint();
        QCOMPARE(chart->tooltipAt(onTotal),
                 QStringLiteral("Toplam: ") + QString::number(entries.at(2)));
    }

    // A branch change while a query is out starts a new one; the older reply is not shown.
    void lateReplyOfThePreviousBranchIsDropped()
    {
        startRecording(reply({{QStringLiteral("gun"), counts(1, 1, 1)}}));
        geciskontrol::GecisKontrolProvider provider;
        AnswerHold hold;
        hold.holdNext();
        GuneGoreGecisler *page = open([&provider, &hold](std::optional<core::ServerRecord> branch,
                                                         QDateTime start, QDateTime end) {
            return hold.pass(provider.gunIstatistik(std::move(branch), start, end));
        });
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QCOMPARE(page->frame()->state(), BranchSelectorWidget::State::Loading);

        routes().answerSuccess(fullReply());
        m_branches->setTesis(branchRecord(QStringLiteral("subeMerkez")));
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        QCOMPARE(routes().count(), 2);
        QCOMPARE(queryOf(routes().last()).queryItemValue(QStringLiteral("branch")),
                 QStringLiteral("subeMerkez"));
        QCOMPARE(barsOf(page->entriesChart()), (QList<double>{4, 6, 10}));

        hold.release();
        QCoreApplication::processEvents();
        QVERIFY(showsBody(page));
        QCOMPARE(barsOf(page->entriesChart()), (QList<double>{4, 6, 10}));

        // Setting the same branch again asks nothing.
        m_branches->setTesis(branchRecord(QStringLiteral("subeMerkez")));
        QVERIFY(expectNothingFor(200ms, [&] { return routes().count() != 2; }));
        QCOMPARE(routes().count(), 2);
    }

    // A failure replaces the whole body with the request error panel; "tekrar_dene" repeats the
    // query with the same branch and days.
    void failureAndRetry()
    {
        startRecording();
        m_branches->presetTesis(branchRecord(QStringLiteral("subeAtashr")));
        GuneGoreGecisler *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        const QDate start = QDate::currentDate().addDays(-3);
        pick(page->startInput(), start);
        routes().answerFailure(QStringLiteral("Sunucu şu an yanıt veremiyor."), 500);
        QTest::mouseClick(page->queryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->frame()->state(), BranchSelectorWidget::State::Error,
                                  kLimit);
        QVERIFY(qobject_cast<shell::ApiErrorWidget *>(page->frame()->content()));
        QVERIFY(!page->startInput());
        QVERIFY(!page->entriesChart());
        QVERIFY(page->retryButton());
        QCOMPARE(page->retryButton()->text(), core::Lang::txt(QStringLiteral("tekrar_dene")));
        const RecordedCall failed = routes().last();

        routes().answerSuccess(fullReply());
        const int before = routes().count();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        QCOMPARE(routes().count(), before + 1);
        QCOMPARE(routes().last().query, failed.query);
        QCOMPARE(queryOf(failed).queryItemValue(QStringLiteral("branch")),
                 QStringLiteral("subeAtashr"));
        QCOMPARE(queryOf(failed).queryItemValue(QStringLiteral("startDate"), QUrl::FullyDecoded),
                 isoOf(QDateTime(start, QTime(0, 0))));
        QCOMPARE(page->startInput()->text(), start.toString(QStringLiteral("dd/MM/yyyy")));
        QCOMPARE(barsOf(page->personsChart()), (QList<double>{2, 3, 5}));
    }

    // Over the stand-in: the seeded entries of the last hours all count (the server's total
    // holds the staff's pass for nobody too), and a range ending before it starts is refused
    // with the server's message.
    void overTheStandin()
    {
        startOnStandin();
        GuneGoreGecisler *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        // The seed's passes lie within the seven hours before it started: yesterday or today.
        pick(page->startInput(), QDate::currentDate().addDays(-1));
        page->query();
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        const QList<double> entries = barsOf(page->entriesChart());
        const QList<double> persons = barsOf(page->personsChart());
        QCOMPARE(entries.size(), 3);
        QCOMPARE(entries.at(2), 6.0);
        QCOMPARE(persons.at(2), 5.0);
        QVERIFY(entries.at(0) + entries.at(1) <= entries.at(2));

        pick(page->endInput(), QDate::currentDate().addDays(-2));
        QTest::mouseClick(page->queryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->frame()->state(), BranchSelectorWidget::State::Error,
                                  kLimit);
        auto *error = qobject_cast<shell::ApiErrorWidget *>(page->frame()->content());
        QVERIFY(error);
        bool named = false;
        for (const QLabel *label : error->findChildren<QLabel *>())
            named = named || label->text().contains(QStringLiteral("Bitiş tarihi"));
        QVERIFY(named);
    }

    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("narrow") << QSize(700, 900) << QStringLiteral("tr");
        QTest::newRow("arabic") << QSize(1366, 768) << QStringLiteral("ar");
        QTest::newRow("arabic narrow") << QSize(700, 900) << QStringLiteral("ar");
    }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startRecording(reply({{QStringLiteral("gun"), counts(38, 51, 96)},
                              {QStringLiteral("tekil"), counts(3, 27, 31)}}));
        const LanguageScope scope(language);
        GuneGoreGecisler *page = open({}, size);
        QTRY_VERIFY_WITH_TIMEOUT(showsBody(page), kLimit);
        QVERIFY(laidOut(page));
        auto *scroll = page->findChild<QScrollArea *>();
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // Both charts and the range fit the window.
        for (QWidget *part : {static_cast<QWidget *>(page->entriesChart()),
                              static_cast<QWidget *>(page->personsChart()),
                              static_cast<QWidget *>(page->queryButton())}) {
            const QRect box(part->mapTo(m_window.get(), QPoint()), part->size());
            QVERIFY2(box.left() >= 0 && box.right() < size.width(), qPrintable(part->objectName()));
        }
        // Wide, the two days and the button share a row; narrow below 576 they would stack.
        const int startTop = page->startInput()->mapTo(m_window.get(), QPoint()).y();
        const int endTop = page->endInput()->mapTo(m_window.get(), QPoint()).y();
        QCOMPARE(startTop, endTop);
        // Right to left, the first day stands on the right.
        const int startLeft = page->startInput()->mapTo(m_window.get(), QPoint()).x();
        const int endLeft = page->endInput()->mapTo(m_window.get(), QPoint()).x();
        QCOMPARE(startLeft > endLeft, scope.rightToLeft());

        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        QTest::mouseClick(page->entriesChart(), Qt::LeftButton, {},
                          page->entriesChart()->columnRect(0, 1).center().toPoint());
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/gune-gore-gecisler-") + suffix);
    }
};

QTEST_MAIN(TestGuneGoreGecisler)
#include "tst_gune_gore_gecisler.moc"
