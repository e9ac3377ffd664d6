// The responsive table: column widths per window class, row heights, the model's contract and
// cell widgets that exist only for rows on screen.

#include "../core/fresh_context.h"
#include "widget/table/responsive_table.h"

#include <QAbstractItemModelTester>
#include <QHeaderView>
#include <QHelpEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QToolTip>
#include <QVBoxLayout>

using widget::ResponsiveTable;
using widget::TableCell;
using widget::TableSize;

namespace {

// Items are 0 to count - 1, so an item's value is also its position in the list, without the
// header row.
QList<QVariant> numbers(int count)
{
    QList<QVariant> items;
    items.reserve(count);
    for (int i = 0; i < count; ++i)
        items.append(i);
    return items;
}

QList<TableCell> threeHeaders()
{
    return {{QStringLiteral("Ad")}, {QStringLiteral("Telefon")}, {QStringLiteral("Şube")}};
}

// The text comes from the item's value and the column, not from the view row: item 3 in column 2
// reads "r3c2". `cells` is captured by value because the builder is called after this function has
// returned.
widget::TableRowBuilder textRows(int cells = 3)
{
    return [cells](QWidget *, const QVariant &item, int) {
        QList<TableCell> row;
        for (int c = 0; c < cells; ++c)
            row.append({QStringLiteral("r%1c%2").arg(item.toInt()).arg(c)});
        return row;
    };
}

//! A window of a given width holding one table of a given width, laid out and shown.
struct TableWindow
{
    // Becomes the table's parent through the layout and deletes it on destruction, so `table` is a
    // plain pointer that nobody else may delete.
    QWidget window;
    ResponsiveTable *table = nullptr;

    // The window's width and the table's width are separate on purpose: the first decides the
    // window class, the second the room the columns share.
    TableWindow(int windowWidth, int tableWidth, ResponsiveTable *t)
        : table(t)
    {
        auto *layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // The alignment keeps the layout from stretching the table over the whole window.
        layout->addWidget(table, 0, Qt::AlignLeft | Qt::AlignTop);
        table->setFixedWidth(tableWidth);
        window.resize(windowWidth, 700);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Lets pending layout and resize events run, so that column widths read right after
        // construction are the final ones.
        QCoreApplication::processEvents();
    }

    // Reads the sizes the header really applies rather than the computed layout, so a test sees
    // what is on screen.
    QList<int> sectionWidths() const
    {
        QList<int> widths;
        for (int i = 0; i < table->model()->columnCount(); ++i)
            widths.append(table->view()->horizontalHeader()->sectionSize(i));
        return widths;
    }
};

} // namespace

// Qt Test calls `init` and `cleanup` around each data row too, so no row inherits the context of
// the one before. The window is a local of the test function and is gone before `cleanup` drops
// the context.
class TstFormTable : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void wideColumns_data();
    void wideColumns();
    void windowClassChoosesTheWidthList_data();
    void windowClassChoosesTheWidthList();
    void shortWidthListTreatsMissingColumnsAsFlexible();
    void rowHeights_data();
    void rowHeights();
    void headerRowAndHover();
    void modelPassesTheTester();
    void cellWidgetsOnlyForRowsOnScreen();
    void cutCellsReadWholeInTheirTooltip();

private:
    std::optional<FreshContext> m_context;
};

void TstFormTable::wideColumns_data()
{
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<bool>("scrolls");

    // The fixed column takes 100 of the 500, and the two flexible ones split the remaining 400
    // into 200 each.
    QTest::newRow("fits: flexible share the rest") << 500 << QList<int>{100, 200, 200} << false;
    QTest::newRow("exact fit") << 300 << QList<int>{100, 100, 100} << false;
    // The columns need 300 together. They keep 100 each in a table of 250, and the 50 left over
    // has to be scrolled.
    QTest::newRow("too narrow: fixed and scrolls") << 250 << QList<int>{100, 100, 100} << true;
}

void TstFormTable::wideColumns()
{
    QFETCH(int, available);
    QFETCH(QList<int>, widths);
    QFETCH(bool, scrolls);

    auto *table = new ResponsiveTable({TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(),
                                      numbers(3), {TableSize(100), TableSize(100), TableSize(100)},
                                      textRows(), {.useScrool = true});
    // The window stays at 1200 for all rows, so the wide list applies even when the table itself
    // is only 250 wide.
    TableWindow shown(1200, available, table);
    QCOMPARE(table->usesMobileWidths(), false);
    QCOMPARE(shown.sectionWidths(), widths);
    QCOMPARE(table->columnLayout().total, 300.0);
    QCOMPARE(table->view()->horizontalScrollBar()->maximum() > 0, scrolls);
}

void TstFormTable::windowClassChoosesTheWidthList_data()
{
    QTest::addColumn<int>("windowWidth");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QList<int>>("widths");

    // The two rows sit on either side of the class border with the same 900 wide table. Here the
    // columns add up to 600 and are not stretched to fill the rest.
    QTest::newRow("991 is md: mobile list, fixed") << 991 << true << QList<int>{150, 150, 300};
    // The fixed column leaves 800 of the 900, so each flexible column gets 400.
    QTest::newRow("992 is lg: wide list, stretched") << 992 << false << QList<int>{100, 400, 400};
}

void TstFormTable::windowClassChoosesTheWidthList()
{
    QFETCH(int, windowWidth);
    QFETCH(bool, mobile);
    QFETCH(QList<int>, widths);

    auto *table = new ResponsiveTable({TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(),
                                      numbers(3), {TableSize(150), TableSize(150), TableSize(300)},
                                      textRows(), {.useScrool = true});
    TableWindow shown(windowWidth, 900, table);
    QCOMPARE(table->usesMobileWidths(), mobile);
    QCOMPARE(shown.sectionWidths(), widths);
    if (mobile) {
        QCOMPARE(table->columnLayout().mode, widget::TableMode::Fixed);
        // The box is 10 wider than the 600 of its columns.
        QCOMPARE(table->columnLayout().boxWidth, 610.0);
    }
}

void TstFormTable::shortWidthListTreatsMissingColumnsAsFlexible()
{
    // A page that lists four cells per row but only two widths used to fail on the third
    // column; the missing ones now behave as flexible columns of least width 100.
    const QList<TableCell> headers = {
        {QStringLiteral("A")}, {QStringLiteral("B")}, {QStringLiteral("C")}, {QStringLiteral("D")}};
    // The single width in the second list has no effect here, because a window of 1200 uses the
    // first list.
    auto *table = new ResponsiveTable({TableSize(100), TableSize(0, 50)}, headers, numbers(5),
                                      {TableSize(100)}, textRows(4));
    TableWindow shown(1200, 700, table);
    QCOMPARE(table->model()->columnCount(), 4);
    // 700 less the fixed 100 leaves 600 for three flexible columns, 200 each. The smaller least
    // width of column B makes no difference while there is room.
    QCOMPARE(shown.sectionWidths(), (QList<int>{100, 200, 200, 200}));
    // The header takes row 0 of the model, so row 4 holds item 3.
    QCOMPARE(table->model()->index(4, 3).data().toString(), QStringLiteral("r3c3"));

    const QList<TableSize> normalized = widget::normalizedColumnWidths({TableSize(100)}, 3);
    QCOMPARE(normalized, (QList<TableSize>{TableSize(100), TableSize(0, 100), TableSize(0, 100)}));
}

void TstFormTable::rowHeights_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("staticRowHeight");
    QTest::addColumn<bool>("fixed");

    // 100 and 101 items mark the border where rows switch to a fixed height. The third row shows
    // that the option forces it for a short list as well.
    QTest::newRow("100 items: content height") << 100 << false << false;
    QTest::newRow("101 items: 50 each") << 101 << false << true;
    QTest::newRow("static height for 3 items") << 3 << true << true;
}

void TstFormTable::rowHeights()
{
    QFETCH(int, count);
    QFETCH(bool, staticRowHeight);
    QFETCH(bool, fixed);

    auto *table = new ResponsiveTable({TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(),
                                      numbers(count), {}, textRows(),
                                      {.staticRowHeight = staticRowHeight, .useScrool = true});
    TableWindow shown(1200, 600, table);
    QCOMPARE(table->hasFixedRowHeight(), fixed);
    // Row 1 is the first item, since the header fills row 0 in this layout.
    const int height = table->view()->rowHeight(1);
    // Content height depends on the font, so it is only checked to lie between 0 and 50.
    if (fixed)
        QCOMPARE(height, 50);
    else
        QVERIFY2(height > 0 && height < 50, qPrintable(QString::number(height)));
}

void TstFormTable::headerRowAndHover()
{
    // Plain layout: the header is the list's first row and scrolls with it; sticky: it stands
    // above the rows. The hover index is the row's position in the list either way.
    for (const bool sticky : {false, true}) {
        // Starts without items, so the row count shows whether the header is a row of the model: 1
        // in the plain layout, 0 in the sticky one.
        auto *table =
            new ResponsiveTable({TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(), {},
                                {}, textRows(), {.stickyHeader = sticky, .useScrool = true});
        TableWindow shown(1200, 600, table);
        QCOMPARE(table->model()->rowCount(), sticky ? 0 : 1);
        QCOMPARE(table->view()->horizontalHeader()->isVisible(), sticky);
        if (!sticky)
            QCOMPARE(table->model()->index(0, 1).data().toString(), QStringLiteral("Telefon"));

        table->setItems(numbers(4));
        const int firstItemRow = sticky ? 0 : 1;
        // Points at item 1, which is view row 2 in the plain layout and row 1 in the sticky one.
        // The rectangle must be taken after `setItems`, as the row doesn't exist before.
        const QRect rect = table->view()->visualRect(table->model()->index(firstItemRow + 1, 1));
        QTest::mouseMove(table->view()->viewport(), rect.center());
        // The hover change may arrive through the event loop, so the comparison is retried until
        // it holds.
        QTRY_COMPARE(table->hoverNotifier().hoveredIndex(), std::optional<int>(firstItemRow + 1));
        QCOMPARE(table->model()->index(firstItemRow + 1, 0).data(Qt::BackgroundRole),
                 QVariant(table->model()->colors().hover));
        // Item 0 is striped, item 1 (hovered aside) plain.
        QCOMPARE(table->model()->index(firstItemRow, 0).data(Qt::BackgroundRole),
                 QVariant(table->model()->colors().stripe));
        // Stripes follow the item's position, not the view row: item 2 is striped in both layouts
        // although the header shifts its row by one.
        QCOMPARE(table->model()->index(firstItemRow + 2, 0).data(Qt::BackgroundRole),
                 QVariant(table->model()->colors().stripe));
    }
}

void TstFormTable::modelPassesTheTester()
{
    // The narrow window's list has a fourth column, so a change of window class changes the
    // column count of a filled table.
    auto *table = new ResponsiveTable(
        {TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(), numbers(150),
        {TableSize(150), TableSize(150), TableSize(150), TableSize(100)}, textRows(4),
        {.useScrool = true});
    // Attached before the window is shown, so the model's signals are checked from the first
    // layout on. In this mode a broken model rule fails the test.
    QAbstractItemModelTester tester(table->model(),
                                    QAbstractItemModelTester::FailureReportingMode::QtTest);
    TableWindow shown(1200, 600, table);
    // Goes through a shorter list, an empty one and a refill, the changes in which row signals
    // most easily disagree with the row count.
    table->setItems(numbers(20));
    table->setItems({});
    table->setItems(numbers(3));
    // Three items and the header make rows 0 to 3, so row 2 exists when it is hovered.
    table->model()->setHoveredRow(2);
    table->model()->setHoveredRow(std::nullopt);
    // The table keeps its fixed 600, so only the window class changes and brings in the list with
    // four widths.
    shown.window.resize(991, 700);
    QTRY_VERIFY_WITH_TIMEOUT(table->usesMobileWidths(), 5000);
    QCOMPARE(table->model()->columnCount(), 4);
    shown.window.resize(1200, 700);
    QTRY_VERIFY_WITH_TIMEOUT(!table->usesMobileWidths(), 5000);
    QCOMPARE(table->model()->columnCount(), 3);
    table->model()->setColors(widget::TableColors::current());
}

// A cell that runs past the table's edge (columns wider than the card that holds them) or is
// narrower than its text reads whole in its tooltip; one that shows its text has none.
void TstFormTable::cutCellsReadWholeInTheirTooltip()
{
    const QString longText = QStringLiteral("Ödenmemiş borç nedeniyle geçiş engellendi");
    auto *table = new ResponsiveTable(
        {TableSize(80), TableSize(60), TableSize(300)}, threeHeaders(), numbers(2), {},
        [longText](QWidget *, const QVariant &, int) {
            return QList<TableCell>{{QStringLiteral("Ali")}, {longText}, {longText}};
        });
    // The columns add up to 440 in a table of 240. The third starts at 140 and would end at 440,
    // so it is cut although its text fits its width.
    TableWindow shown(600, 240, table);
    QTableView *view = table->view();
    const auto tipAt = [view](int row, int column) {
        // A tip being hidden still shows a moment: the next one is read from nothing.
        QToolTip::hideText();
        // The marker text matches no expected value, so a tip that refuses to close fails the
        // comparison instead of passing for the new one.
        if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000))
            return QStringLiteral("<an earlier tip stayed>");
        const QModelIndex index = view->model()->index(row, column);
        // Aims at the visible part of the cell. The middle of the whole third column would be near
        // 290, outside the table.
        const QPoint at = view->visualRect(index).intersected(view->viewport()->rect()).center();
        QHelpEvent help(QEvent::ToolTip, at, view->viewport()->mapToGlobal(at));
        // `sendEvent` delivers the event before it returns, so the tip can be read on the next
        // line.
        QCoreApplication::sendEvent(view->viewport(), &help);
        return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    const int row = table->model()->isHeaderRow(0) ? 1 : 0;
    QCOMPARE(tipAt(row, 0), QString());
    // Narrower than its text.
    QCOMPARE(tipAt(row, 1), longText);
    // Wide enough for it, but the table ends before the column does.
    QVERIFY(view->visualRect(view->model()->index(row, 2)).right() > view->viewport()->width());
    QCOMPARE(tipAt(row, 2), longText);
    QToolTip::hideText();
}

void TstFormTable::cellWidgetsOnlyForRowsOnScreen()
{
    // Declared before the window so that it outlives the table, whose cell factories hold a
    // reference to it.
    int built = 0;
    const widget::TableRowBuilder rows = [&built](QWidget *, const QVariant &item, int) {
        QList<TableCell> row = {{QStringLiteral("r%1").arg(item.toInt())}, {}, {}};
        // The cell carries a factory instead of a button. Building a row's cells therefore creates
        // no widget; the counter rises when the table asks for one.
        row[2].widget = [&built] {
            ++built;
            return new QPushButton(QStringLiteral("Düzenle"));
        };
        return row;
    };
    auto *table = new ResponsiveTable({TableSize(100), TableSize(0), TableSize(0)}, threeHeaders(),
                                      numbers(10'000), {}, rows, {.useScrool = true});
    TableWindow shown(1200, 600, table);
    table->setFixedHeight(400);
    // About eight rows of 50 fit in 400 pixels.
    QTRY_VERIFY(table->cellWidgetCount() > 0);
    // The limit of 10 leaves room for rows that are partly visible at the edges.
    QVERIFY2(table->cellWidgetCount() <= 10, qPrintable(QString::number(table->cellWidgetCount())));

    table->view()->scrollToBottom();
    // Items start at row 1 below the header, so the last of the 10,000 is at row 10,000.
    QTRY_VERIFY(table->view()->indexWidget(table->model()->index(10'000, 2)) != nullptr);
    // The button of the first item is gone once its row has left the screen, which keeps the count
    // bounded while scrolling.
    QVERIFY(table->view()->indexWidget(table->model()->index(1, 2)) == nullptr);
    QVERIFY(table->cellWidgetCount() <= 10);
    // Jumping to the end must not build buttons for the thousands of rows passed over, so the
    // total stays small too.
    QVERIFY(built < 40);
}

// Widgets need a full application object, which this macro creates.
QTEST_MAIN(TstFormTable)
#include "tst_form_table.moc"
