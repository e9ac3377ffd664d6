// The report pages: the row report over a host's cells (painted by the delegate, money
// formatted in the display role), its page buttons and empty view; the column report showing the
// declared columns with the server's offered in the field filter; and the paged list table
// paging over the stand-in with the latest load winning.

#include "../widget/theme_fixture.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "report/api/report_api.h"
#include "report/filter/core_report_filters_widget.h"
#include "report/page/core_auto_report_page.h"
#include "report/page/core_report_page.h"
#include "report/page/report_dynamic_list_view_table.h"
#include "report/view/report_page_bar.h"
#include "report/view/report_table_view.h"
#include "report_test_support.h"
#include "support/answer_hold.h"
#include "support/event_waits.h"
#include "support/standin_fixture.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "template/theme/app_fonts.h"
#include "template/theme/theme_access.h"
#include "widget/dropdown/s_drop_down.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <QtGlobal>

using report::CellKind;
using report::CellView;
using report::ReportModelPtr;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using namespace std::chrono_literals;

namespace {

report::ReportHeaderCell headerCell(const char *text)
{
    report::ReportHeaderCell cell;
    cell.text = QString::fromUtf8(text);
    return cell;
}

CellView cellOf(CellKind kind, QString text = {})
{
    CellView view;
    view.kind = kind;
    view.text = std::move(text);
    return view;
}

QJsonArray rowsWithAmounts(int count)
{
    QJsonArray rows;
    for (int index = 0; index < count; ++index)
        rows.append(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("r%1").arg(index)},
                                {QStringLiteral("name"), QStringLiteral("Üye %1").arg(index)},
                                {QStringLiteral("amount"), 1234.5 + index},
                                {QStringLiteral("active"), index % 2 == 0}});
    return rows;
}

// A row report as a module page writes it: a fixed query, a name, a money and a yes/no cell.
class MoneyReport : public report::Report
{
public:
    FixedQuery query;
    ReportModelPtr reportModel = std::make_shared<report::CoreReportModel>();
    bool failStart = false;
    bool startRan = false;

protected:
    ReportModelPtr model() override { return reportModel; }
    QList<report::ReportHeaderCell> sTableHeader() override
    {
        return {headerCell("Ad"), headerCell("Tutar"), headerCell("Aktif")};
    }
    // Two widths for three cells: the third is flexible.
    QList<report::TableSize> sColumnWidths() override { return {{200}, {150}}; }
    QList<report::TableSize> sMobileColumnWidths() override { return {{0}}; }
    QStringList sAuthorities() override { return {QStringLiteral("free")}; }
    QCoro::Task<> sOnStart(ReportModelPtr) override
    {
        startRan = true;
        if (failStart)
            throw std::runtime_error("start failed");
        co_return;
    }
    QCoro::Task<core::RestResult> sOnQuery(ReportModelPtr model) override
    {
        return FixedQuery::answer(&query, std::move(model));
    }
    QList<CellView> sItemCells(const QJsonObject &row) override
    {
        CellView name = cellOf(CellKind::Text, row.value(QLatin1String("name")).toString());
        CellView amount =
            cellOf(CellKind::Number,
                   tmpl::Template::toMoney(row.value(QLatin1String("amount")).toDouble()));
        CellView active = cellOf(CellKind::Boolean);
        active.flag = row.value(QLatin1String("active")).toBool();
        return {name, amount, active};
    }
};

// The demo report's query over the stand-in, paging from the model.
QCoro::Task<core::RestResult> demoQuery(qint64 skip, qint64 limit)
{
    const QJsonObject query = [skip, limit] {
        return QJsonObject{{QStringLiteral("skip"), skip}, {QStringLiteral("limit"), limit}};
    }();
    co_return co_await report::ReportApi().getReport(QStringLiteral("demo"),
                                                     QStringLiteral("rapor"), query);
}

// The same query read while it arrives, into compact rows.
QCoro::Task<report::CompactReply> streamedDemoQuery(qint64 skip, qint64 limit)
{
    const QJsonObject query = [skip, limit] {
        return QJsonObject{{QStringLiteral("skip"), skip}, {QStringLiteral("limit"), limit}};
    }();
    co_return co_await report::ReportApi().streamReport(QStringLiteral("demo"),
                                                        QStringLiteral("rapor"), query);
}

class DemoColumnReport : public report::AutoReport
{
public:
    ReportModelPtr reportModel = std::make_shared<report::CoreReportModel>();

protected:
    ReportModelPtr model() override { return reportModel; }
    QList<report::AutoReportColumn> sColumns() override
    {
        return {report::AutoReportColumn::named(QStringLiteral("name")),
                report::AutoReportColumn::named(QStringLiteral("amount"))};
    }
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override { return {QStringLiteral("free")}; }
    QCoro::Task<core::RestResult> sOnQuery(ReportModelPtr model) override
    {
        return demoQuery(model->skip, model->limit);
    }
};

class DemoListTable : public report::ReportDynamicListViewTable
{
public:
    //! `compact`: the replies are read while they arrive, into compact rows.
    explicit DemoListTable(bool compact = false)
    {
        if (compact) {
            setCompactQuery([this] {
                asked << qMakePair(skip, limit);
                return late.pass(streamedDemoQuery(skip, limit));
            });
        }
    }

    QList<QPair<qint64, qint64>> asked;
    // Lets a test hold an answer back and hand it over after later ones.
    testsupport::AnswerHold late;

protected:
    QCoro::Task<core::RestResult> query() override
    {
        asked << qMakePair(skip, limit);
        return late.pass(demoQuery(skip, limit));
    }
    QStringList tableHeader() override { return {QStringLiteral("Ad"), QStringLiteral("Tutar")}; }
    QMap<int, report::TableWidth> columnWidths() override { return {{0, {200}}, {1, {0}}}; }
    QMap<int, report::TableWidth> mobileColumnWidths() override { return {{0, {100}}}; }
    QList<CellView> itemCells(const QJsonObject &row) override
    {
        return {cellOf(CellKind::Text, row.value(QLatin1String("name")).toString()),
                cellOf(CellKind::Number,
                       tmpl::Template::toMoney(row.value(QLatin1String("amount")).toDouble()))};
    }
    bool hasStaffFilter() const override { return withStaff; }

public:
    bool withStaff = false;
};

QString longName()
{
    QStringList words;
    for (int index = 0; index < 60; ++index)
        words << QStringLiteral("Şubelere göre aylık satışlar");
    return words.join(u' ');
}

QString firstId(const report::ReportDynamicListViewTable &table)
{
    return table.rowAt(0).value(QLatin1String("objectId")).toString();
}

//! The rows are held as the host reads them: as objects, or compact with no objects beside.
bool heldAs(const report::ReportDynamicListViewTable &table, bool compact)
{
    return compact ? table.items.isEmpty() && table.compactItems &&
                         table.compactItems->size() == table.shownRowCount()
                   : !table.compactItems && table.items.size() == table.shownRowCount();
}

} // namespace

class TestReportPages : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_app = SignedInApp::local(Staff::admin()); }
    void cleanup() { m_app.reset(); }

    // The delegate paints the host's cells; the display role carries the money text.
    void rowReportPaintsCells()
    {
        MoneyReport host;
        host.query.resultMap = {{QStringLiteral("items"), rowsWithAmounts(3)},
                                {QStringLiteral("totalCount"), 3}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->resize(1200, 600);
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);

        QAbstractItemModel *model = page->table()->model();
        QCOMPARE(model->rowCount(), 3);
        QCOMPARE(model->columnCount(), 3);
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Tutar"));
        QCOMPARE(model->index(0, 1).data().toString(), QStringLiteral("1.234,50"));
        QCOMPARE(model->index(1, 1).data().toString(), QStringLiteral("1.235,50"));
        // A width list shorter than the cells leaves the last column flexible.
        QCOMPARE(page->table()->widthOf(2).width, 0.0);
        QVERIFY(page->table()->horizontalHeader()->sectionSize(2) >= 100);

        // Grab the first row: the yes/no cell shows a green mark, the second row's a red one.
        QTRY_VERIFY_WITH_TIMEOUT(page->table()->viewport()->isVisible(), 5000);
        const QImage shot = page->table()->viewport()->grab().toImage();
        const auto hasColour = [&shot, page = page.get()](int row, auto predicate) {
            const QRect cell = page->table()->visualRect(page->table()->model()->index(row, 2));
            for (int x = cell.left(); x <= cell.right(); ++x) {
                for (int y = cell.top(); y <= cell.bottom(); ++y) {
                    if (predicate(QColor(shot.pixel(x, y))))
                        return true;
                }
            }
            return false;
        };
        const auto green = [](const QColor &c) { return c.green() > 100 && c.red() < 80; };
        const auto red = [](const QColor &c) { return c.red() > 150 && c.green() < 80; };
        QVERIFY(hasColour(0, green));
        QVERIFY(!hasColour(0, red));
        QVERIFY(hasColour(1, red));
        // The money cell is painted: its rectangle holds text-coloured pixels.
        const QRect money = page->table()->visualRect(model->index(0, 1));
        bool inked = false;
        for (int x = money.left(); x <= money.right() && !inked; ++x)
            for (int y = money.top(); y <= money.bottom() && !inked; ++y)
                inked = QColor(shot.pixel(x, y)).lightness() < 100;
        QVERIFY(inked);
    }

    // The first query already carries the current branch (one id, or the multi-branch list
    // holding it alone): the filter bar takes it before that query, not on its first build.
    void firstQueryCarriesTheCurrentBranch()
    {
        struct BranchReport : MoneyReport
        {
            QList<std::optional<QString>> branches;
            QCoro::Task<core::RestResult> sOnQuery(ReportModelPtr model) override
            {
                branches << model->getBranch();
                return MoneyReport::sOnQuery(std::move(model));
            }
        };
        const auto branchRecord = [](const char *id, const char *name) {
            return core::ServerRecord(QStringLiteral("Branch"),
                                      {{QStringLiteral("objectId"), QString::fromLatin1(id)},
                                       {QStringLiteral("branchName"), QString::fromLatin1(name)}});
        };
        widget::BranchNotifier source;
        source.setTesisler({branchRecord("b1", "Merkez"), branchRecord("b2", "Sahil")});
        source.presetTesis(branchRecord("b2", "Sahil"));
        for (const bool multi : {false, true}) {
            BranchReport host;
            host.reportModel->showMultiBranch = multi;
            host.setBranchSource(&source);
            std::unique_ptr<report::CoreReportPage> page(host.build());
            QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);
            QCOMPARE(host.branches.size(), 1);
            QCOMPARE(
                host.branches.first(),
                std::optional<QString>(multi ? QStringLiteral("[\"b2\"]") : QStringLiteral("b2")));
        }
    }

    // The filter bar's back button leaves the navigator the report is on, unless the host
    // listens to it and closes its page itself.
    void backButtonLeavesTheNavigator()
    {
        for (const bool hostListens : {false, true}) {
            MoneyReport host;
            core::Navigator navigator(new QLabel(QStringLiteral("root")));
            report::CoreReportPage *page = host.build();
            int heard = 0;
            if (hostListens)
                connect(page, &report::ReportPageBase::backRequested, this, [&] { ++heard; });
            navigator.resize(1000, 700);
            navigator.show();
            QCoro::Task<QVariant> pushed = navigator.push(page);
            QCOMPARE(navigator.depth(), 2);
            QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);
            QToolButton *back = nullptr;
            QTRY_VERIFY((back = page->findChild<QToolButton *>(QStringLiteral("back"))));
            back->click();
            QCOMPARE(heard, hostListens ? 1 : 0);
            QTRY_COMPARE(navigator.depth(), hostListens ? 2 : 1);
        }
    }

    // A page mounted in a host widget fills it edge to edge, tells a pressed cell's row and
    // column, and its back button takes the host off the navigator.
    void mountedPageFillsItsHost()
    {
        MoneyReport host;
        host.query.resultMap = {{QStringLiteral("items"), rowsWithAmounts(3)},
                                {QStringLiteral("totalCount"), 3}};
        core::Navigator navigator(new QLabel(QStringLiteral("root")));
        auto *widget = new QWidget;
        report::CoreReportPage *page = host.mount(widget);
        QCOMPARE(page->parentWidget(), widget);
        QVERIFY(widget->layout() && widget->layout()->count() == 1);
        QCOMPARE(widget->layout()->contentsMargins(), QMargins());
        QList<QPair<QString, int>> pressed;
        page->onCellPressed(this, [&pressed](const QJsonObject &row, int column) {
            pressed.append({row.value(QLatin1String("name")).toString(), column});
        });
        navigator.resize(1200, 700);
        navigator.show();
        QCoro::Task<QVariant> pushed = navigator.push(widget);
        QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(page->table()->viewport()->isVisible(), 5000);
        const QModelIndex cell = page->table()->model()->index(1, 1);
        QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, {},
                          page->table()->visualRect(cell).center());
        QCOMPARE(pressed.size(), 1);
        QCOMPARE(pressed.first().first, QStringLiteral("Üye 1"));
        QCOMPARE(pressed.first().second, 1);

        QToolButton *back = nullptr;
        QTRY_VERIFY((back = page->findChild<QToolButton *>(QStringLiteral("back"))));
        back->click();
        QTRY_COMPARE(navigator.depth(), 1);
    }

    // With a hundred rows and 30 a page there are four buttons; the third asks for rows 60-89.
    void pageButtonsQueryTheirPage()
    {
        MoneyReport host;
        host.query.resultMap = {{QStringLiteral("items"), rowsWithAmounts(30)},
                                {QStringLiteral("totalCount"), 100}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);
        QCOMPARE(page->pageBar()->pageCount(), 4);
        auto *third = page->pageBar()->findChild<QPushButton *>(QStringLiteral("page_2"));
        QVERIFY(third);
        QTest::mouseClick(third, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(host.query.calls == 2 && !page->engine().loading, 5000);
        QCOMPARE(host.query.lastSkip, 60);
        QCOMPARE(host.query.lastLimit, 30);
        QCOMPARE(page->pageBar()->currentPage(), 2);

        // A filter change afterwards starts on the first page.
        page->filters()->chooseListLimit(QStringLiteral("10"));
        QCOMPARE(page->engine().page, 0);
    }

    // The quick date ranges ("Son 7 gün", "Dün", ...) were drawn in the template's primary on the
    // filter strip, which in dark mode is too dark to read there. They read at 4.5:1 on the strip
    // in every template, light and dark.
    void quickRangesReadOnTheFilterStrip_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("dark");
        for (const auto &appTemplate : tmpl::allTemplates()) {
            for (const bool dark : {false, true})
                QTest::addRow("%s %s", qPrintable(appTemplate->templateName()),
                              dark ? "dark" : "light")
                    << appTemplate->templateName() << dark;
        }
    }
    void quickRangesReadOnTheFilterStrip()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        ThemeFixture theme(templateName, dark);
        auto model = std::make_shared<report::CoreReportModel>();
        model->dateFilter = QStringLiteral("twodate");
        report::ReportNotifier engine;
        FixedQuery query;
        query.resultMap = {{QStringLiteral("items"), QJsonArray()},
                           {QStringLiteral("totalCount"), 0}};
        engine.setModel(model);
        engine.init([] { return QStringList{QStringLiteral("free")}; }, {}, {}, {}, {}, {},
                    query.callback(), {}, {});
        QVERIFY(runCycle(engine));
        engine.ready = true;
        report::CoreReportFiltersWidget panel(engine);
        panel.rebuild();
        panel.resize(1400, 60);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        QTRY_VERIFY(panel.findChild<QPushButton *>(QStringLiteral("bugun")) &&
                    panel.findChild<QPushButton *>(QStringLiteral("bugun"))->isVisible());
        QCoreApplication::processEvents();
        const QImage shot = panel.grab().toImage();
        for (const char *key : {"gecmis_7_gun", "dun", "bugun"}) {
            auto *button = panel.findChild<QPushButton *>(QString::fromLatin1(key));
            QVERIFY2(button, key);
            const QPoint corner = button->mapTo(&panel, QPoint(2, button->height() / 2));
            const QColor under(shot.pixel(corner));
            const QColor text = button->palette().color(QPalette::ButtonText);
            QVERIFY2(tmpl::contrastRatio(text, under) >= 4.45,
                     qPrintable(QStringLiteral("%1: %2 on %3")
                                    .arg(QString::fromLatin1(key), text.name(), under.name())));
        }
    }

    // Regression: the page bar's numbers other than the current one were drawn near-white on
    // the light page (the bar painted no colour of its own). Every number must read at 4.5:1
    // on what is drawn under it, in every template, light and dark, on both bars.
    void pageNumbersReadOnTheBar_data()
    {
        QTest::addColumn<QString>("templateName");
        QTest::addColumn<bool>("dark");
        QTest::addColumn<int>("look");
        for (const auto &appTemplate : tmpl::allTemplates()) {
            const QString name = appTemplate->templateName();
            for (const bool dark : {false, true}) {
                const char *mode = dark ? "dark" : "light";
                QTest::addRow("%s %s, report bar", qPrintable(name), mode)
                    << name << dark << int(report::ReportPageBar::Look::Primary);
                QTest::addRow("%s %s, list bar", qPrintable(name), mode)
                    << name << dark << int(report::ReportPageBar::Look::Secondary);
            }
        }
    }
    void pageNumbersReadOnTheBar()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        QFETCH(int, look);
        // The window's font, as the running program has it.
        tmpl::AppFonts::load();
        ThemeFixture theme(templateName, dark);
        QWidget window;
        window.resize(600, 120);
        window.setAutoFillBackground(true);
        auto *bar = new report::ReportPageBar({}, &window, report::ReportPageBar::Look(look));
        bar->setGeometry(0, 20, 600, bar->height());
        bar->setPages(4, 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QImage shot = window.grab().toImage();
        for (int index = 0; index < 4; ++index) {
            auto *button = bar->findChild<QPushButton *>(QStringLiteral("page_%1").arg(index));
            QVERIFY(button);
            const QRect area(button->mapTo(&window, QPoint(0, 0)), button->size());
            // Left of the number, inside the button: the fill or the bar behind it.
            const QColor under(shot.pixel(area.left() + 3, area.center().y()));
            qreal best = 0;
            for (int x = area.left() + 4; x < area.right() - 3; ++x) {
                for (int y = area.top() + 4; y < area.bottom() - 3; ++y)
                    best = std::max(best, tmpl::contrastRatio(QColor(shot.pixel(x, y)), under));
            }
            const QColor text = button->palette().color(QPalette::ButtonText);
            const QString what = QStringLiteral("page %1: %2 on %3, darkest ink %4:1")
                                     .arg(index + 1)
                                     .arg(text.name(), under.name())
                                     .arg(best);
            // The label's colour against what is really drawn under it (8-bit rounding aside)...
            QVERIFY2(tmpl::contrastRatio(text, under) >= 4.45, qPrintable(what));
            // ...and the label is drawn in it: anti-aliased strokes of a small font never show
            // the full colour, but a near-white label on a light page stays far below this.
            QVERIFY2(best >= 3.5, qPrintable(what));
        }
        // The bar is drawn in the theme's colour, not left to the page behind it.
        const QColor barPixel(shot.pixel(bar->width() - 40, bar->y() + bar->height() / 2));
        QCOMPARE(barPixel.name(), bar->barColor().name());
    }

    // Regression: a long report name (and the empty labels beside the totals) stated their
    // full one-line width as the page's least width, so a page shown on its own grew to
    // thousands of pixels and a window could not hold it. Names wrap within the page.
    void longReportNameKeepsThePageWithinTheWindow_data()
    {
        QTest::addColumn<int>("rows");
        QTest::newRow("name over the empty view") << 0;
        QTest::newRow("name beside the totals") << 3;
    }
    // Thousands of pages build a bounded bar: the first, the last and a window around the
    // current page, with a gap mark wherever pages are left out.
    void manyPagesShowAWindowOfButtons_data()
    {
        QTest::addColumn<qint64>("count");
        QTest::addColumn<qint64>("page");
        QTest::addColumn<QList<qint64>>("shown");
        QTest::addColumn<QList<qint64>>("hidden");
        QTest::addColumn<int>("gaps");
        QTest::newRow("few pages: every one")
            << qint64(60) << qint64(30) << QList<qint64>{0, 1, 30, 59} << QList<qint64>{} << 0;
        QTest::newRow("first page") << qint64(3334) << qint64(0) << QList<qint64>{0, 1, 20, 3333}
                                    << QList<qint64>{21, 3332} << 1;
        QTest::newRow("middle") << qint64(3334) << qint64(1000)
                                << QList<qint64>{0, 980, 1000, 1020, 3333}
                                << QList<qint64>{1, 979, 1021, 3332} << 2;
        QTest::newRow("last page")
            << qint64(3334) << qint64(3333) << QList<qint64>{0, 3313, 3332, 3333}
            << QList<qint64>{1, 3312} << 1;
    }
    void manyPagesShowAWindowOfButtons()
    {
        QFETCH(qint64, count);
        QFETCH(qint64, page);
        QFETCH(QList<qint64>, shown);
        QFETCH(QList<qint64>, hidden);
        QFETCH(int, gaps);
        report::ReportPageBar bar({});
        bar.setPages(count, page);
        const auto button = [&bar](qint64 index) {
            return bar.findChild<QPushButton *>(QStringLiteral("page_%1").arg(index));
        };
        for (qint64 index : shown)
            QVERIFY2(button(index), qPrintable(QString::number(index)));
        for (qint64 index : hidden)
            QVERIFY2(!button(index), qPrintable(QString::number(index)));
        QVERIFY(bar.findChildren<QPushButton *>().size() <=
                std::max<qint64>(count <= 60 ? count : 0, 43));
        QCOMPARE(bar.findChildren<QLabel *>(QStringLiteral("pageGap")).size(), gaps);
        QVERIFY(button(page)->font().bold());
    }

    void longReportNameKeepsThePageWithinTheWindow()
    {
        QFETCH(int, rows);
        MoneyReport host;
        host.reportModel->reportName = longName();
        host.query.resultMap = {{QStringLiteral("items"), rowsWithAmounts(rows)},
                                {QStringLiteral("totalCount"), rows}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 5000);
        QVERIFY2(page->minimumSizeHint().width() < 1366,
                 qPrintable(QString::number(page->minimumSizeHint().width())));
        QVERIFY2(page->sizeHint().width() < 1366,
                 qPrintable(QString::number(page->sizeHint().width())));
        // The name is still shown, wrapped.
        bool shown = false;
        for (QLabel *label : page->findChildren<QLabel *>())
            shown = shown || (label->isVisible() && label->text() == longName());
        QVERIFY(shown);
    }

    void emptyResultAndFailingStart()
    {
        MoneyReport host;
        host.failStart = true;
        host.reportModel->reportName = QStringLiteral("Satışlar");
        host.query.resultMap = {{QStringLiteral("items"), QJsonArray()},
                                {QStringLiteral("totalCount"), 0}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->engine().loading && host.query.calls == 1, 5000);
        QVERIFY(host.startRan);
        QVERIFY(!page->engine().error.has_value());
        QStringList shown;
        for (QLabel *label : page->findChildren<QLabel *>()) {
            if (label->isVisible())
                shown << label->text();
        }
        QVERIFY2(shown.contains(QStringLiteral("Satışlar")), qPrintable(shown.join(u'|')));
        QVERIFY(shown.contains(core::Lang::txt(QStringLiteral("veri_bulunamadi"))));
    }

    // A failed query is shown as the failure, not as an empty list.
    void failedQueryShowsTheError()
    {
        MoneyReport host;
        host.query.success = false;
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->engine().loading && host.query.calls == 1, 5000);
        auto *error = page->findChild<QLabel *>(QStringLiteral("reportError"));
        QVERIFY(error && error->isVisible());
        QCOMPARE(error->text(), QStringLiteral("x"));
    }

    // With the program's error panel installed, a failed query shows it around the retry, which
    // asks again; an answer then replaces the panel with the report.
    void failedQueryThroughTheErrorPanel()
    {
        QString shownMessage;
        report::ReportPageBase::setErrorPanelFactory(
            [&shownMessage](core::RestResult result, QWidget *retryButton) -> QWidget * {
                shownMessage = result.messageOr(QString());
                auto *panel = new QWidget;
                (new QVBoxLayout(panel))->addWidget(retryButton);
                return panel;
            });
        const auto unset = qScopeGuard([] { report::ReportPageBase::setErrorPanelFactory({}); });
        MoneyReport host;
        host.query.success = false;
        host.query.resultMap = {{QStringLiteral("items"), QJsonArray()},
                                {QStringLiteral("totalCount"), 0}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(!page->engine().loading && host.query.calls == 1, 5000);
        QVERIFY(page->errorPanel() && page->errorPanel()->isVisible());
        QCOMPARE(shownMessage, QStringLiteral("x"));
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("reportError"))->isVisible());
        QPointer<QWidget> failed = page->errorPanel();
        host.query.success = true;
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!page->engine().loading && host.query.calls == 2, 5000);
        QVERIFY(!page->engine().error.has_value());
        QVERIFY(!page->errorPanel());
        QTRY_VERIFY(!failed);
    }

    // A report the signed-in user may not use asks nothing and shows the installed refusal
    // panel, given the report's keys, in place of the error panel; once the user may, the
    // report replaces it.
    void refusalThroughTheInstalledPanel()
    {
        QStringList named;
        report::ReportPageBase::setRefusalPanelFactory(
            [&named](QWidget *, QStringList missingPermissions) -> QWidget * {
                named = missingPermissions;
                auto *panel = new QLabel(QStringLiteral("yetkiniz yok"));
                panel->setObjectName(QStringLiteral("installedRefusal"));
                return panel;
            });
        bool errorPanelAsked = false;
        report::ReportPageBase::setErrorPanelFactory(
            [&errorPanelAsked](core::RestResult, QWidget *retryButton) -> QWidget * {
                errorPanelAsked = true;
                auto *panel = new QWidget;
                (new QVBoxLayout(panel))->addWidget(retryButton);
                return panel;
            });
        const auto unset = qScopeGuard([] {
            report::ReportPageBase::setRefusalPanelFactory({});
            report::ReportPageBase::setErrorPanelFactory({});
        });
        struct GuardedReport : MoneyReport
        {
            QStringList sAuthorities() override
            {
                return {QStringLiteral("kasa-rapor"), QStringLiteral("musteri-rapor")};
            }
        };
        m_app = SignedInApp::local(Staff());
        GuardedReport host;
        host.query.resultMap = {{QStringLiteral("items"), rowsWithAmounts(2)},
                                {QStringLiteral("totalCount"), 2}};
        std::unique_ptr<report::CoreReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->refusalPanel(), 5000);
        QCOMPARE(host.query.calls, 0);
        QCOMPARE(named,
                 QStringList({QStringLiteral("kasa-rapor"), QStringLiteral("musteri-rapor")}));
        QCOMPARE(page->refusalPanel()->objectName(), QStringLiteral("installedRefusal"));
        QVERIFY(page->refusalPanel()->isVisible());
        QVERIFY(!errorPanelAsked);
        QVERIFY(!page->errorPanel());
        QVERIFY(!page->findChild<QLabel *>(QStringLiteral("reportError"))->isVisible());

        // Drawn again, the refusal keeps its one panel.
        QPointer<QWidget> refused = page->refusalPanel();
        page->repaintReport();
        QCOMPARE(page->refusalPanel(), refused.data());

        testsupport::signInLocally(Staff().grant(QStringLiteral("kasa-rapor")));
        page->refreshReport();
        QTRY_VERIFY_WITH_TIMEOUT(!page->engine().loading && host.query.calls == 1, 5000);
        QVERIFY(!page->refusalPanel());
        QVERIFY(!page->engine().error.has_value());
        QTRY_VERIFY(!refused);
        QCOMPARE(page->table()->model()->rowCount(), 2);
    }

    void operationsWithoutPageDoNothing()
    {
        MoneyReport host;
        host.refresh();
        host.rePaint();
        host.appendItem(QJsonObject{{QStringLiteral("objectId"), QStringLiteral("a")}});
        host.clearItems();
        QCOMPARE(host.query.calls, 0);
        QVERIFY(!host.reportPage());
    }

    // The declared columns show; the server's others are offered in the field filter and
    // show once ticked there and listed again.
    void columnReportShowsDeclaredAndServerColumns()
    {
        startStandin();
        DemoColumnReport host;
        host.reportModel->listLimit = QStringLiteral("10");
        std::unique_ptr<report::CoreAutoReportPage> page(host.build());
        page->show();
        QTRY_VERIFY_WITH_TIMEOUT(page->engine().ready && !page->engine().loading, 10000);
        QAbstractItemModel *model = page->table()->model();
        QCOMPARE(model->rowCount(), 10);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(),
                 core::Lang::txt(QStringLiteral("h_name")));
        QStringList offered;
        for (const report::AutoReportColumn &column : host.reportModel->allColumns)
            offered << column.name;
        for (const char *name : {"name", "amount", "active", "createdAt", "branch"})
            QVERIFY2(offered.contains(QString::fromLatin1(name)), name);

        page->filters()->applyColumns(
            {QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("active")});
        page->refreshReport();
        QTRY_VERIFY_WITH_TIMEOUT(model->columnCount() == 3 && !page->engine().loading, 10000);
        QCOMPARE(model->index(0, 2).data(report::ReportRowModel::CellKindRole).toInt(),
                 int(CellKind::Boolean));
        QCOMPARE(page->engine().pageCount, 5); // 45 demo rows at 10 a page

        // A pressed cell is told by the engine's column, a server column ticked in included.
        QStringList pressed;
        page->onColumnPressed(this, [&pressed](const QJsonObject &row, const QString &column) {
            pressed << column + u' ' + row.value(QLatin1String("name")).toString();
        });
        page->resize(1200, 700);
        QVERIFY(testsupport::laidOut(page.get()));
        const QModelIndex cell = model->index(1, 2);
        QTest::mouseClick(page->table()->viewport(), Qt::LeftButton, {},
                          page->table()->visualRect(cell).center());
        const QString name = cell.data(report::ReportRowModel::RowRole)
                                 .toJsonObject()
                                 .value(QLatin1String("name"))
                                 .toString();
        QVERIFY(!name.isEmpty());
        QCOMPARE(pressed, QStringList{QStringLiteral("active ") + name});
        QCOMPARE(page->columnName(2), std::optional(QStringLiteral("active")));
        QCOMPARE(page->columnName(3), std::nullopt);
    }

    void listTablePagesOverStandin_data()
    {
        QTest::addColumn<QString>("listLimit");
        QTest::addColumn<qint64>("pageCount");
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("compact");
        QTest::newRow("20 a page: three pages") << "20" << qint64(3) << 20 << false;
        QTest::newRow("50 a page: one page, no bar") << "50" << qint64(0) << 45 << false;
        QTest::newRow("all: skip 0, limit 0, no bar") << "all" << qint64(0) << 45 << false;
        QTest::newRow("compact, 20 a page: three pages") << "20" << qint64(3) << 20 << true;
        QTest::newRow("compact, all: skip 0, limit 0, no bar") << "all" << qint64(0) << 45 << true;
    }
    void listTablePagesOverStandin()
    {
        QFETCH(QString, listLimit);
        QFETCH(bool, compact);
        startStandin();
        DemoListTable table(compact);
        table.listLimit = listLimit;
        // The cells proxy over the rows keeps the item-model contract through the load.
        QAbstractItemModelTester tester(table.tableModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy loaded(&table, &DemoListTable::loaded);
        table.getBuild();
        table.resize(1200, 700);
        table.show();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        QTEST(table.pageCount, "pageCount");
        QTEST(int(table.shownRowCount()), "rows");
        QVERIFY(heldAs(table, compact));
        QCOMPARE(table.totalCount, 45);
        QCOMPARE(table.tableModel()->rowCount(), table.shownRowCount());
        QCOMPARE(table.pageBar()->isVisible(), table.pageCount > 0);
        if (listLimit == QLatin1String("all"))
            QCOMPARE(table.asked.last(), qMakePair(qint64(0), qint64(0)));
        QVERIFY(table.tableModel()->index(0, 1).data().toString().contains(u','));
        // Loaded again: the rows are replaced under the tester.
        table.refresh();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
        QCOMPARE(table.tableModel()->rowCount(), table.shownRowCount());
        QVERIFY(heldAs(table, compact));
    }

    // A slow load of page 2 answered after a quicker load of page 3 must not replace it; a
    // new page size then returns to the first page.
    void listTableLatestLoadWins_data()
    {
        QTest::addColumn<bool>("compact");
        QTest::newRow("read whole") << false;
        QTest::newRow("read while it arrives") << true;
    }
    void listTableLatestLoadWins()
    {
        QFETCH(bool, compact);
        startStandin();
        DemoListTable table(compact);
        QSignalSpy loaded(&table, &DemoListTable::loaded);
        table.getBuild();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);

        table.late.holdNext();
        table.choosePage(1); // slow: answered but held back
        QTRY_VERIFY_WITH_TIMEOUT(table.late.isHolding(), 10000);
        table.choosePage(2);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
        QCOMPARE(firstId(table), QStringLiteral("row000040"));
        // The page-2 answer arrives last; it must change nothing.
        table.late.release();
        QCOMPARE(table.late.passed(), 3);
        QVERIFY(testsupport::expectNothingFor(50ms, [&loaded] { return loaded.size() != 2; }));
        QCOMPARE(loaded.size(), 2);
        QCOMPARE(firstId(table), QStringLiteral("row000040"));
        QCOMPARE(table.shownRowCount(), 5);
        QVERIFY(heldAs(table, compact));

        table.chooseListLimit(QStringLiteral("10"));
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 3, 10000);
        QCOMPARE(table.page, 0);
        QCOMPARE(table.asked.last(), qMakePair(qint64(0), qint64(10)));
        QCOMPARE(table.pageCount, 5);
    }

    void listTableShowsFailure_data() { listTableLatestLoadWins_data(); }
    void listTableShowsFailure()
    {
        QFETCH(bool, compact);
        startStandin();
        standin::Injection failing;
        failing.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                       QStringLiteral("/demo/rapor");
        failing.status = 500;
        failing.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Rapor hazırlanamadı")}};
        m_app->standin().server().inject(failing);
        DemoListTable table(compact);
        QSignalSpy loaded(&table, &DemoListTable::loaded);
        table.getBuild();
        table.show();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        QVERIFY(table.error.has_value());
        QCOMPARE(table.shownRowCount(), 0);
        auto *noData = table.findChild<QLabel *>(QStringLiteral("noData"));
        QVERIFY(noData && noData->isVisible());
        QVERIFY(noData->text() != core::Lang::txt(QStringLiteral("veri_bulunamadi")));
    }

    // Branches come from the app-wide branch list and staff from the server's user search,
    // not from a cache that answers nothing.
    void listTableFillsBranchAndStaffFilters()
    {
        startStandin();
        widget::BranchNotifier branches;
        const auto branchRecord = [](const char *id, const char *name) {
            return core::ServerRecord(QStringLiteral("Branch"),
                                      {{QStringLiteral("objectId"), QString::fromLatin1(id)},
                                       {QStringLiteral("branchName"), QString::fromLatin1(name)}});
        };
        branches.setTesisler({branchRecord("b1", "Merkez"), branchRecord("b2", "Sahil")});
        DemoListTable table;
        table.withStaff = true;
        table.setBranchSource(&branches);
        QSignalSpy loaded(&table, &DemoListTable::loaded);
        table.getBuild();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        QCOMPARE(table.branchList.size(), 2);
        // No one chosen: the field shows the hint "personel_secim".
        const auto staffField = [&table] {
            return table.findChild<widget::SDropDownSearch *>(QStringLiteral("staffSearch"));
        };
        QVERIFY(staffField());
        QCOMPARE(staffField()->shownText(), core::Lang::txt(QStringLiteral("personel_secim")));
        QVERIFY(staffField()->shownText() != QStringLiteral("personel_secim"));

        bool searched = false;
        QList<widget::SDropModel> rows;
        auto search = [](DemoListTable *list, QList<widget::SDropModel> *out,
                         bool *done) -> QCoro::Task<> {
            *out = co_await list->searchStaff(QStringLiteral("personel"));
            *done = true;
        }(&table, &rows, &searched);
        QTRY_VERIFY_WITH_TIMEOUT(searched, 10000);
        QStringList staffIds;
        for (const widget::SDropModel &row : rows)
            staffIds << row.objectId;
        QVERIFY2(staffIds.contains(StandinFixture::kStaffUserId), qPrintable(staffIds.join(u',')));
        QCOMPARE(table.staffList.size(), rows.size());

        // Choosing a staff user is a filter change: back to the first page and loaded again.
        table.choosePage(1);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 2, 10000);
        table.chooseStaff(StandinFixture::kStaffUserId);
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 3, 10000);
        QCOMPARE(table.page, 0);
        QCOMPARE(table.selectedStaffId, StandinFixture::kStaffUserId);
        // The one chosen shows by name in place of the hint.
        QString staffName;
        for (const widget::SDropModel &row : rows) {
            if (row.objectId == StandinFixture::kStaffUserId)
                staffName = row.name;
        }
        QVERIFY(!staffName.isEmpty());
        QTRY_COMPARE_WITH_TIMEOUT(staffField()->shownText(), staffName, 10000);
    }

    // The paged list's filter row scrolled sideways in a strip 60 high: its fields showed cut
    // and the print and export buttons sat past the window's end. It wraps into more lines
    // where the width is short; every control is whole and inside the strip.
    void listTableFiltersWrapSoEveryControlIsWhole()
    {
        startStandin();
        DemoListTable table;
        table.withStaff = true;
        table.printActive = true;
        table.dateFilter = QStringLiteral("twodate");
        QSignalSpy loaded(&table, &DemoListTable::loaded);
        table.getBuild();
        QTRY_COMPARE_WITH_TIMEOUT(loaded.size(), 1, 10000);
        table.show();
        for (const int width : {560, 1600}) {
            table.resize(width, 700);
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            auto *bar = table.findChild<QWidget *>(QStringLiteral("listFilterBar"));
            QVERIFY(bar);
            QCOMPARE(bar->width() <= width, true);
            if (width < 1000)
                QVERIFY(bar->height() > 60);
            const QRect strip = bar->rect();
            QList<QWidget *> controls;
            for (const char *name : {"yazdir", "excel", "listele", "baslama_tarih", "bitis_tarih",
                                     "tarih_turu", "personel", "sayfada_goster"}) {
                QWidget *control = table.findChild<QWidget *>(QString::fromLatin1(name));
                QVERIFY2(control && control->isVisible(), name);
                controls << control;
            }
            for (QWidget *control : std::as_const(controls)) {
                const QRect box(control->mapTo(bar, QPoint(0, 0)), control->size());
                QVERIFY2(strip.contains(box), qPrintable(QStringLiteral("%1 at %2: %3,%4 %5x%6")
                                                             .arg(control->objectName())
                                                             .arg(width)
                                                             .arg(box.x())
                                                             .arg(box.y())
                                                             .arg(box.width())
                                                             .arg(box.height())));
            }
        }
    }

private:
    void startStandin()
    {
        m_app.reset();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    std::unique_ptr<SignedInApp> m_app;
};

QTEST_MAIN(TestReportPages)
#include "tst_report_pages.moc"
