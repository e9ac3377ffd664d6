// The finance home's dashboard: reading the reply (money figures exact to the kuruş, anything
// unreadable as 0), and the content over the stand-in with its seeded month per branch, its
// refusal without "homeContent" and its reloads.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/finans_home_chart.h"
#include "module/finans/view/page/finans_home_content.h"
#include "shell/app_root.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/chart/column_chart.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QCoroTask>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QScopeGuard>
#include <QTest>
#include <memory>
#include <optional>

using namespace testsupport;
using core::Money;
using finans::FinansHomeContent;
using namespace std::chrono_literals;

namespace {

const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
// Serves both as the key for counting requests and as the suffix the logged path must end with.
const QString kHomePath = QStringLiteral("finans/home-page");

core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(
        QStringLiteral("Sube"),
        QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), id}});
}

QJsonObject parse(const QByteArray &json)
{
    // Malformed text gives an empty object here, which a case then sees as an absent key rather
    // than as a parse error.
    return QJsonDocument::fromJson(json).object();
}

QString fc(const QString &type)
{
    return core::Lang::txt(QStringLiteral("fc_") + type);
}

// What the dashboard shows, read off its widgets.
struct Shown
{
    // Filled in the order of the name list in shownOn, so index 0 is income and index 1 expense
    // wherever a case picks a single tile.
    QStringList tiles; // income, expense, debtors, overdue
    QStringList categories;
    QList<double> sales;
    QList<double> costs;
};

// Works by object name alone, so it reads a whole content or a bare body alike. Renaming one of
// these widgets in the view shows up here as missing data.
Shown shownOn(QWidget *root)
{
    Shown shown;
    for (const char *name :
         {"finansGelirTile", "finansGiderTile", "finansBorcluTile", "finansVadeTile"}) {
        auto *tile = root->findChild<widget::SBanner *>(QString::fromLatin1(name));
        // A missing tile still takes its place in the list, so the later ones keep their index and
        // a failed comparison shows which one is gone.
        shown.tiles.append(tile && tile->subtitleLabel() ? tile->subtitleLabel()->text()
                                                         : QStringLiteral("<none>"));
    }
    if (auto *chart = root->findChild<widget::ColumnChart *>(QStringLiteral("finansHomeChart"))) {
        shown.categories = chart->categories();
        const QList<widget::ChartSeries> series = chart->series();
        // The chart is expected to carry sales first and costs second. With any other number of
        // series both lists stay empty, and a comparison with real figures fails instead of
        // reading past the end.
        if (series.size() == 2) {
            shown.sales = series.at(0).values;
            shown.costs = series.at(1).values;
        }
    }
    return shown;
}

} // namespace

class TestFinansDashboard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // A themed program with the branch frame installed, `staff` signed in on the stand-in (the
    // demo administrator's session), the two branches listed and `selected` chosen.
    void startProgram(const QJsonObject &staff, std::optional<QString> selected)
    {
        // A failing QVERIFY only returns from this helper, not from the case that called it. That
        // is why callers check QTest::currentTestFailed() straight after the call.
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}, {.language = {}}));
        auto &c = core::AppContext::instance();
        // The context is a singleton that lives on between cases; without the clear, modules left
        // by an earlier case would pile up beside the new one.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        branches->setTesisler({branchRecord(kKadikoy), branchRecord(kAtasehir)});
        // No selection stands for "all branches", which is a different state from choosing a
        // branch with an empty id.
        branches->presetTesis(selected ? std::optional(branchRecord(*selected)) : std::nullopt);
    }

    // Gives null when the content was built without a branch frame, which is how the refusal case
    // recognises that nothing can load.
    static widget::BranchSelectorWidget *frameOf(FinansHomeContent &content)
    {
        return content.findChild<widget::BranchSelectorWidget *>();
    }

    static bool waitForBody(FinansHomeContent &content)
    {
        widget::BranchSelectorWidget *frame = frameOf(content);
        if (!frame)
            return false;
        // Runs the event loop while polling, so the reply can arrive and be drawn; it gives up
        // after ten seconds.
        return QTest::qWaitFor(
            [frame] { return frame->state() == widget::BranchSelectorWidget::State::Body; }, 10000);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // Runs after every data row too. The notifiers go first, while the program they were
        // created in still stands.
        m_notifiers.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Money figures: numbers and plain decimal texts to the kuruş; everything else is 0.
    void readsMoneyFigures_data()
    {
        QTest::addColumn<QByteArray>("reply"); // {"v": ...}
        QTest::addColumn<qint64>("kurus");
        QTest::newRow("number") << QByteArray(R"({"v": 5995.5})") << qint64(599550);
        QTest::newRow("whole number") << QByteArray(R"({"v": 12000})") << qint64(1200000);
        // 0.125 is 12.5 kuruş, and binary floating point holds it exactly, so this is a true tie:
        // away from zero gives 13, while rounding to even would give 12.
        QTest::newRow("number beyond the kuruş rounds half away")
            << QByteArray(R"({"v": 0.125})") << qint64(13);
        QTest::newRow("negative number") << QByteArray(R"({"v": -7})") << qint64(-700);
        QTest::newRow("plain text") << QByteArray(R"({"v": "13874.81"})") << qint64(1387481);
        // 1.005 is 100.5 kuruş and rounds to 101. The nearest double lies slightly below 1.005, so
        // a detour through floating point could give 100; text has to be rounded on its decimal
        // digits.
        QTest::newRow("text, three decimals, rounded exactly")
            << QByteArray(R"({"v": "1.005"})") << qint64(101);
        QTest::newRow("text with blanks and sign")
            << QByteArray(R"({"v": " -12 "})") << qint64(-1200);
        QTest::newRow("text without whole part") << QByteArray(R"({"v": ".5"})") << qint64(50);
        QTest::newRow("Turkish text is not the server's form")
            << QByteArray(R"({"v": "1.234,56"})") << qint64(0);
        QTest::newRow("comma decimal") << QByteArray(R"({"v": "12,5"})") << qint64(0);
        QTest::newRow("words") << QByteArray(R"({"v": "yok"})") << qint64(0);
        QTest::newRow("exponent text") << QByteArray(R"({"v": "1e3"})") << qint64(0);
        QTest::newRow("empty text") << QByteArray(R"({"v": ""})") << qint64(0);
        QTest::newRow("bare sign") << QByteArray(R"({"v": "-"})") << qint64(0);
        // Larger than a qint64 can hold (about 9.2e18) even before the step from lira to kuruş;
        // the result must be 0 and not a wrapped number.
        QTest::newRow("beyond the range")
            << QByteArray(R"({"v": "99999999999999999999"})") << qint64(0);
        QTest::newRow("null") << QByteArray(R"({"v": null})") << qint64(0);
        // Looking up a missing key gives an undefined value, which Qt keeps apart from null, hence
        // a row for each.
        QTest::newRow("absent") << QByteArray(R"({})") << qint64(0);
        QTest::newRow("boolean") << QByteArray(R"({"v": true})") << qint64(0);
        QTest::newRow("map") << QByteArray(R"({"v": {"a": 1}})") << qint64(0);
    }
    void readsMoneyFigures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(qint64, kurus);
        QCOMPARE(finans::homeMoney(parse(reply).value(QStringLiteral("v"))).kurus(), kurus);
    }

    // The debtor and overdue figures are shown as sent; one the server left out shows "-", not
    // "null" or a made-up 0.
    void readsCountFigures_data()
    {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole number") << QByteArray(R"({"v": 3})") << "3";
        QTest::newRow("fraction") << QByteArray(R"({"v": 2.5})") << "2.5";
        // Qt's default formatting of a double keeps six significant digits and would turn this
        // into 1.23457e+06; the figure must keep all its digits.
        QTest::newRow("large") << QByteArray(R"({"v": 1234567})") << "1234567";
        QTest::newRow("text") << QByteArray(R"({"v": "12"})") << "12";
        QTest::newRow("null") << QByteArray(R"({"v": null})") << "-";
        QTest::newRow("absent") << QByteArray(R"({})") << "-";
        QTest::newRow("list") << QByteArray(R"({"v": [1]})") << "-";
    }
    void readsCountFigures()
    {
        QFETCH(QByteArray, reply);
        QFETCH(QString, text);
        QCOMPARE(finans::homeFigureText(parse(reply).value(QStringLiteral("v"))), text);
    }

    // One chart line per map of "order", in its order; a line without type is labelled "fc_".
    void readsChartLinesInOrder()
    {
        // Mixes numbers, texts, an unreadable amount and missing keys in one reply, to show that a
        // bad field costs only its own value and not the line or the rest of the page.
        const finans::FinansHomeFigures figures = finans::readHomePage(parse(R"({
            "gelirGider": {"total_income": "100.10", "total_expense": 20},
            "borclu": {"borclu": 4}, "vade": {"taksit": "0"},
            "order": [
                {"type": "market", "total_income": 10.5, "total_expense": "x"},
                {"total_income": 1},
                {"type": "paket", "total_expense": "2.25"}
            ]})"));
        QCOMPARE(figures.income, Money::fromKurus(10010));
        QCOMPARE(figures.expense, Money::fromKurus(2000));
        QCOMPARE(figures.debtors, QStringLiteral("4"));
        QCOMPARE(figures.overdue, QStringLiteral("0"));
        // The first line keeps its 10.5 as 1050 kuruş although its expense "x" reads as 0. The
        // second has no type and no expense, yet still takes its place between the other two.
        const QList<finans::FinansHomeChartData> expected{
            {fc(QStringLiteral("market")), Money::fromKurus(1050), Money()},
            {core::Lang::txt(QStringLiteral("fc_")), Money::fromKurus(100), Money()},
            {fc(QStringLiteral("paket")), Money(), Money::fromKurus(225)},
        };
        QCOMPARE(figures.lines, expected);

        // An empty reply must be readable as well: no lines, and zero money.
        const finans::FinansHomeFigures empty = finans::readHomePage({});
        QVERIFY(empty.lines.isEmpty());
        QCOMPARE(empty.income, Money());
    }

    // The seeded month of each branch (and of all branches without a choice), as the tiles and
    // the chart show it: the previous month's sale and the cancelled ones count for nothing.
    void showsSeededMonthPerBranch_data()
    {
        QTest::addColumn<QString>("branch"); // empty: no branch chosen
        QTest::addColumn<QStringList>("tiles");
        QTest::addColumn<QStringList>("kinds");
        QTest::addColumn<QList<double>>("sales");
        QTest::addColumn<QList<double>>("costs");
        const QStringList all{QStringLiteral("paket"), QStringLiteral("market"),
                              QStringLiteral("hizmet"), QStringLiteral("genel")};
        // The tiles agree with the chart: sales 4300 + 316.5 + 1200 + 350 make 6.166,50, and costs
        // 640.25 + 13234.56 make 13.874,81. A change to the seed has to be carried into both.
        QTest::newRow("Kadıköy") << kKadikoy << QStringList{"6.166,50", "13.874,81", "4", "1"}
                                 << all << QList<double>{4300, 316.5, 1200, 350}
                                 << QList<double>{0, 640.25, 0, 13234.56};
        // Added to Kadıköy's row this gives the money figures of the row without a branch:
        // 6.166,50 + 3.789,90 = 9.956,40 for income, and 13.874,81 + 11.500,00 = 25.374,81 for
        // expense.
        QTest::newRow("Ataşehir") << kAtasehir << QStringList{"3.789,90", "11.500,00", "0", "0"}
                                  << all << QList<double>{3700, 89.9, 0, 0}
                                  << QList<double>{0, 0, 3000, 8500};
        // The debtors are the members the debtors report lists for the branch (the members of
        // the branch whose ledger balance is a debt); every branch adds Bostancı's.
        QTest::newRow("no branch chosen")
            << QString() << QStringList{"9.956,40", "25.374,81", "6", "3"} << all
            << QList<double>{8000, 406.4, 1200, 350} << QList<double>{0, 640.25, 3000, 21734.56};
    }
    void showsSeededMonthPerBranch()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, tiles);
        QFETCH(QStringList, kinds);
        QFETCH(QList<double>, sales);
        QFETCH(QList<double>, costs);
        // The empty text of the data row becomes "nothing selected" here; passed on as it is, it
        // would select a branch whose id is empty.
        startProgram(Staff::admin(), branch.isEmpty() ? std::nullopt : std::optional(branch));
        if (QTest::currentTestFailed())
            return;

        // Constructing the content is enough to start its request; it is never shown in this case.
        FinansHomeContent content;
        QVERIFY(waitForBody(content));
        const Shown shown = shownOn(&content);
        QCOMPARE(shown.tiles, tiles);
        // Data functions run before the case signs in, so the rows hold the bare kinds and the
        // labels are looked up here, in the language the running program uses.
        QStringList labels;
        for (const QString &kind : kinds)
            labels.append(fc(kind));
        QCOMPARE(shown.categories, labels);
        QCOMPARE(shown.sales, sales);
        QCOMPARE(shown.costs, costs);
        QCOMPARE(content.chartLines().size(), kinds.size());
    }

    // The page's refresh (after a saved income or expense) and a branch change ask again; the
    // answer then shows the new figures.
    void reloadsOnRefreshAndBranchChange()
    {
        startProgram(Staff::admin(), kAtasehir);
        if (QTest::currentTestFailed())
            return;
        // Declared before the content, so it is destroyed after it.
        core::BranchSelectorKey key;
        FinansHomeContent content(key);
        QVERIFY(waitForBody(content));
        // Taken once the first body is up, so the initial load is already in the count and each
        // later step can be checked as exactly one more.
        const int first = m_standin->requestCount(kHomePath, "GET");

        // An expense saved meanwhile, dated today.
        const standin::Record added = m_standin->store().create(
            StandinFixture::kDemoAccountNo, QStringLiteral("FinansHareket"),
            {{QStringLiteral("branchId"), kAtasehir},
             {QStringLiteral("direction"), "out"},
             {QStringLiteral("type"), "genel"},
             {QStringLiteral("sourceType"), "nakit"},
             {QStringLiteral("meblag"), 0.1},
             {QStringLiteral("tarih"), QDateTime::currentDateTime().toString(Qt::ISODateWithMs)}});
        // The server is shared by the cases: leave its seeded month as it was.
        const auto removeAdded = qScopeGuard([this, id = added.objectId] {
            // Runs however the case ends, including the early return of a failed check. The id was
            // copied into the guard, so it does not depend on the record object.
            m_standin->store().remove(StandinFixture::kDemoAccountNo,
                                      QStringLiteral("FinansHareket"), id);
        });
        QVERIFY(key.refresh());
        // The added 0.1 is ten kuruş, which moves 11.500,00 to 11.500,10. The tiles are read anew
        // on each try, since the old body may still be standing while the answer is on its way.
        QTRY_COMPARE_WITH_TIMEOUT(shownOn(&content).tiles.value(1), QStringLiteral("11.500,10"),
                                  10000);
        QCOMPARE(m_standin->requestCount(kHomePath, "GET"), first + 1);

        // Nothing in the store has changed since the refresh, so the tiles would look the same;
        // only the request count can prove this reload.
        content.reload();
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount(kHomePath, "GET"), first + 2, 10000);
        QVERIFY(waitForBody(content));

        // Only the notifier is told; the content has to pick up the change by itself. Kadıköy's
        // income is awaited because it differs from Ataşehir's 3.789,90.
        branch::branchNotifier()->setTesis(branchRecord(kKadikoy));
        QTRY_COMPARE_WITH_TIMEOUT(shownOn(&content).tiles.value(0), QStringLiteral("6.166,50"),
                                  10000);
    }

    // At a laptop width the four tiles share one row, at a narrow width each takes the row; in
    // Arabic the row runs from the right. STRAVON_RENDER_DIR, when set, receives the renders.
    void facesAtWindowSizes_data() { testsupport::addScreenRows(); }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        startProgram(Staff::admin(), kKadikoy);
        if (QTest::currentTestFailed())
            return;
        // Done after the program start and before the content is built, so that its texts and
        // layout are created in the tested language.
        core::Lang::load(language);
        const bool rightToLeft = language == QStringLiteral("ar");
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Language and layout direction belong to the whole process and would leak into the next
        // case. Declared before the content, the guard acts only after the content is gone.
        const auto restore = qScopeGuard([] {
            core::Lang::load(QStringLiteral("tr"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        FinansHomeContent content;
        content.resize(size);
        content.show();
        QVERIFY(waitForBody(content));
        QVERIFY(laidOut(&content));

        // The rectangles are relative to each tile's parent, so comparing them relies on the tiles
        // sharing one. A tile that is not found gives an invalid rectangle, which the check below
        // catches.
        const auto tile = [&content](const char *name) {
            auto *banner = content.findChild<widget::SBanner *>(QString::fromLatin1(name));
            return banner ? banner->geometry() : QRect();
        };
        const QRect income = tile("finansGelirTile");
        const QRect expense = tile("finansGiderTile");
        const QRect overdue = tile("finansVadeTile");
        QVERIFY(income.isValid() && expense.isValid() && overdue.isValid());
        if (size.width() >= 992) {
            QCOMPARE(expense.top(), income.top());
            QCOMPARE(overdue.top(), income.top());
            // Strict comparisons, so the tiles may not overlap either: read from the right,
            // expense must end before income begins.
            QVERIFY(rightToLeft ? expense.right() < income.left()
                                : income.right() < expense.left());
        } else {
            QVERIFY(expense.top() > income.bottom());
            QCOMPARE(expense.width(), income.width());
        }
        auto *title =
            content.findChild<widget::ShrinkLabel *>(QStringLiteral("finansHomeChartTitle"));
        QVERIFY(title);
        QVERIFY(!title->isElided());
        // Every kind keeps its label under the chart.
        auto *chart = content.findChild<widget::ColumnChart *>(QStringLiteral("finansHomeChart"));
        QVERIFY(chart);
        // Without this, a chart with no categories would pass the label check below as 0 equal to
        // 0.
        QVERIFY(chart->categories().size() > 1);
        QCOMPARE(chart->drawnLabels().size(), chart->categories().size());

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            // The size and language go into the name so that rows do not overwrite each other;
            // 1366 by 768 in Turkish gives finans-dashboard-1366x768-tr.png.
            content.grab().save(QStringLiteral("%1/finans-dashboard-%2x%3-%4.png")
                                    .arg(renders)
                                    .arg(size.width())
                                    .arg(size.height())
                                    .arg(language));
        }
    }

    // In dark mode the chart's title is light on the black panel, not the light mode's black.
    void chartTitleReadsInDarkMode()
    {
        startProgram(Staff::admin(), kKadikoy);
        if (QTest::currentTestFailed())
            return;
        // Switched before the content exists, with the pending events handled, so the title is
        // built under the dark theme rather than changed to it afterwards.
        m_app.theme().notifier().toggleTheme();
        QCoreApplication::processEvents();
        FinansHomeContent content;
        content.resize(1366, 768);
        content.show();
        QVERIFY(waitForBody(content));
        QVERIFY(laidOut(&content));
        widget::ShrinkLabel *title = nullptr;
        // Looked up again on every try, because the title may not be there or visible at the first
        // one. The assignment leaves the pointer set for the code below.
        QTRY_VERIFY((title = content.findChild<widget::ShrinkLabel *>(
                         QStringLiteral("finansHomeChartTitle"))) &&
                    title->isVisible());
        const QImage shot = content.grab().toImage();
        // The picture is of the whole content, so the title's corner has to be mapped into the
        // content's coordinates first.
        const QRect where(title->mapTo(&content, QPoint(0, 0)), title->size());
        // Takes the background colour from just inside the title's right edge at half height,
        // which relies on the text not reaching that far.
        const QColor panel = shot.pixelColor(where.right() - 1, where.center().y());
        // Smoothed letter edges blend into the panel, so the strongest contrast found in the
        // rectangle is what stands for the text colour.
        const qreal contrast = strongestContrast(shot, where, panel);
        QVERIFY2(contrast >= tmpl::kTextContrast, qPrintable(QString::number(contrast)));
    }

    // A reply whose figures are not numbers shows 0,00 in the money tiles, "-" for the missing
    // counts, and a chart without categories for an empty order list.
    void nonNumberFiguresShowZero()
    {
        startProgram(Staff::admin(), kKadikoy);
        if (QTest::currentTestFailed())
            return;
        FinansHomeContent content;
        // Calling getBody directly feeds in a made-up reply without the server. The body is
        // declared after the content and so deleted first; a child deleted before its parent is
        // not deleted a second time.
        std::unique_ptr<QWidget> body(content.getBody(
            &content, parse(R"({"gelirGider": {"total_income": "yok", "total_expense": null},
                                "order": []})")));
        const Shown shown = shownOn(body.get());
        // The money texts are present but unreadable and give 0,00, whereas "borclu" and "vade"
        // are missing altogether and give "-".
        QCOMPARE(shown.tiles, (QStringList{"0,00", "0,00", "-", "-"}));
        QVERIFY(shown.categories.isEmpty());
        QCOMPARE(shown.sales, QList<double>());
    }

    // Without "homeContent" the content shows the refusal and sends nothing; the grant alone
    // (or the module's full grant) is enough to load.
    void asksOnlyWithHomeContent_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("loads");
        QTest::newRow("no grant") << QJsonObject(Staff()) << false;
        // Holding some key of the finance module is not enough; the page asks for its own.
        QTest::newRow("another finance key")
            << QJsonObject(Staff().grant(QStringLiteral("finans-kasalar"))) << false;
        QTest::newRow("homeContent")
            << QJsonObject(Staff().grant(QStringLiteral("finans-homeContent"))) << true;
        QTest::newRow("finans-full")
            << QJsonObject(Staff().grant(QStringLiteral("finans-full"))) << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true;
    }
    void asksOnlyWithHomeContent()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, loads);
        startProgram(staff, kKadikoy);
        if (QTest::currentTestFailed())
            return;
        // A request of the previous case may still reach the threaded stand-in: count from a
        // quiet moment on.
        int before = m_standin->requestCount(kHomePath, "GET");
        // Each round watches for 50 ms and stops if the count held still; otherwise the new count
        // becomes the starting value. Twenty rounds limit this to about a second.
        for (int settle = 0; settle < 20; ++settle) {
            if (expectNothingFor(
                    50ms, [&] { return m_standin->requestCount(kHomePath, "GET") != before; }))
                break;
            before = m_standin->requestCount(kHomePath, "GET");
        }
        FinansHomeContent content;
        if (loads) {
            QVERIFY(waitForBody(content));
            // Exactly one more: building the content must not ask twice.
            QCOMPARE(m_standin->requestCount(kHomePath, "GET"), before + 1);
        } else {
            QVERIFY(!frameOf(content));
            QVERIFY(content.findChild<QWidget *>(QStringLiteral("noAuthContent")));
            // A reload asked of the refused content must stay silent too, not only its
            // construction.
            content.reload();
            // A request would leave asynchronously, so the count is watched for a while before it
            // is compared.
            QVERIFY(expectNothingFor(
                50ms, [&] { return m_standin->requestCount(kHomePath, "GET") != before; }));
            QCOMPARE(m_standin->requestCount(kHomePath, "GET"), before);
        }
    }

    // The server holds its own rule: a staff user whose record lacks the grant is refused with a
    // Turkish text, whatever the client believes; a branch filter that is no id is refused, and
    // so is a branch the user (of Ataşehir) does not work in.
    void serverChecksPermissionAndFilter_data()
    {
        QTest::addColumn<QJsonObject>("authorities");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<int>("status");
        const QJsonObject none{{QStringLiteral("PanelShow"), true}};
        const QJsonObject granted{{QStringLiteral("finans-homeContent"), true}};
        QTest::newRow("no grant") << none << kKadikoy << 403;
        // The key is there but set to false, so the server has to look at its value and not just
        // at its presence.
        QTest::newRow("grant denied")
            << QJsonObject{{QStringLiteral("finans-homeContent"), false}} << kKadikoy << 403;
        QTest::newRow("homeContent") << granted << kAtasehir << 200;
        QTest::newRow("another branch") << granted << kKadikoy << 403;
        // An empty branch sends no particular filter; together with the full grant this is
        // accepted.
        QTest::newRow("finans-full")
            << QJsonObject{{QStringLiteral("finans-full"), true}} << QString() << 200;
        // This user holds the grant, so the 400 comes from the shape of the filter and stays
        // distinct from the 403 of a permission refusal.
        QTest::newRow("filter not an id") << granted << QStringLiteral("a b") << 400;
        // The filter may also be a JSON list written as text; this one names only the user's own
        // branch.
        QTest::newRow("filter list") << granted << QStringLiteral(R"(["subeAtashr"])") << 200;
    }
    void serverChecksPermissionAndFilter()
    {
        QFETCH(QJsonObject, authorities);
        QFETCH(QString, branch);
        QFETCH(int, status);
        // Changes the server's record of the staff user. It stays in the shared store after the
        // row, but each row writes its own authorities before using it.
        m_standin->store().update(StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
                                  StandinFixture::kStaffUserId,
                                  {{QStringLiteral("authorities"), authorities}});
        // The client is given the administrator's staff data while the session belongs to the
        // staff user. The client therefore believes everything is allowed and does send the
        // request, which leaves the refusal to the server.
        QVERIFY(m_app.signIn({.staff = Staff::admin(),
                              .as = {.userId = StandinFixture::kStaffUserId},
                              .sharedServer = m_standin.get()},
                             {.language = {}}));
        finans::FinanceProvider provider;
        // Waits for the reply with the event loop running, so the request is finished and its
        // status can be read from the log's last entry.
        const core::RestResult result = QCoro::waitFor(provider.getHomePage(branch));
        const QList<standin::RequestLogEntry> log = m_standin->requestLog();
        QVERIFY(!log.isEmpty());
        QVERIFY(log.last().path.endsWith(kHomePath));
        QCOMPARE(log.last().status, status);
        QCOMPARE(result.success, status == 200);
        if (status == 200) {
            QVERIFY(result.result.toObject().value(QStringLiteral("gelirGider")).isObject());
        } else {
            // A refusal must bring a text to show; a missing message is turned into an empty one
            // and fails here as well.
            QVERIFY(!result.message.value_or(QString()).isEmpty());
        }
    }
};

QTEST_MAIN(TestFinansDashboard)
#include "tst_finans_dashboard.moc"
