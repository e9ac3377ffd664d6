// The four history pages of one product: the seeded purchases, sales, price changes and
// movements over the stand-in under their headers; the first query of each page (no date, the
// branch under its documented name, no date filter at all on the price history) and the query
// once branches and dates are chosen; the cell texts (quantities and amounts as money, plain
// numbers, stand-ins for missing values); the movement's "cari" name that opens the member's
// profile only with a "userId"; and the permission keys with the framework's refusal. With
// STRAVON_RENDER_DIR set, the pages are written as PNG files at two sizes and in Arabic.
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "core/page/navigator.h"
#include "module/stock/view/page/stock_history_pages.h"
#include "page/page_shell.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <functional>
#include <memory>

using core::Lang;
using core::ServerRecord;
using stock::StockReportCell;
using stock::StockReportCellDelegate;
using testsupport::engineOf;
using testsupport::expectNothingFor;
using testsupport::reportHeaders;
using testsupport::reportOf;
using testsupport::reportSettled;
using testsupport::ReportWindow;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using namespace std::chrono_literals;
using testsupport::laidOut;

namespace {

// Milliseconds, so ten seconds. A QTRY wait ends as soon as its condition holds, so the limit
// costs time only when a test is about to fail.
constexpr int kLimit = 10000;

// Travels through the QtTest data tables as int and is cast back with Kind(kind) in each test. A
// new value needs a case in create() and one in the switch of overStandin(), which holds the
// expected headers and date format of each page.
enum class Kind { Alislar, Satislar, FiyatGecmisi, StokGecmisi };

// Builds the page with only its product id and no parent, so the caller has to place it: most
// tests hand it to m_window.show(). The nullptr at the end is reached only for a number outside
// the enum.
QWidget *create(Kind kind, const QString &productId)
{
    switch (kind) {
    case Kind::Alislar:
        return new stock::StockAlislar(productId);
    case Kind::Satislar:
        return new stock::StockSatislar(productId);
    case Kind::FiyatGecmisi:
        return new stock::StokFiyatGecmisiPage(productId);
    case Kind::StokGecmisi:
        return new stock::StokGecmisiPage(productId);
    }
    return nullptr;
}

// The pages come from two families, the trade lists (purchases, sales) and the item lists (prices,
// movements), and each offers reportModel() on its own class. The cast to the first family
// decides, and whatever fails it is taken for the second, so the page must belong to one of the
// two.
report::ReportModelPtr modelOf(QWidget *page)
{
    if (auto *trade = qobject_cast<stock::StockTradeHistoryPage *>(page))
        return trade->reportModel();
    return qobject_cast<stock::StockHistoryItemPage *>(page)->reportModel();
}

// Same split by family as modelOf(), with the same precondition on the page.
void refresh(QWidget *page)
{
    if (auto *trade = qobject_cast<stock::StockTradeHistoryPage *>(page))
        trade->refresh();
    else
        qobject_cast<stock::StockHistoryItemPage *>(page)->refresh();
}

// The envelope of a successful answer around the given rows. totalCount always equals the number
// of rows passed in, so reply({}) means an empty list with a count of 0.
QJsonObject reply(const QJsonArray &items)
{
    return {{"success", true},
            {"result", QJsonObject{{"items", items}, {"totalCount", double(items.size())}}}};
}

// The cell as the table paints it.
StockReportCell paintedCell(QWidget *page, int row, int column)
{
    // Asks the delegate rather than the model, because alignment and the click action belong to
    // the cell and not to the text role. If the table carries another delegate, a default cell
    // comes back in place of a null dereference.
    report::ReportTableView *table = reportOf(page)->table();
    auto *delegate = qobject_cast<StockReportCellDelegate *>(table->itemDelegate());
    return delegate ? delegate->cellAt(table->model()->index(row, column)) : StockReportCell{};
}

// The column count comes from the model and not from a constant, so a column added to or dropped
// from a page changes the length of the list and fails the comparisons.
QStringList paintedRow(QWidget *page, int row)
{
    QStringList texts;
    for (int column = 0; column < reportOf(page)->table()->model()->columnCount(); ++column)
        texts << paintedCell(page, row, column).plainText();
    return texts;
}

// Builds the expected date from the row the page received, so the comparison holds whatever moment
// the seeded record carries.
QString dateOf(const QJsonObject &row, const QString &key, const QString &pattern)
{
    return tmpl::Template::getDate(row.value(key), pattern);
}

// Nine columns in the order of the painted cells. The second header is empty because that column
// holds the avatar; the quantity is therefore column 5, the index tradeCells() uses.
QStringList tradeHeaders()
{
    return {
        Lang::txt("h_tarih"),    QString(),           Lang::txt("h_subeAdi"), Lang::txt("h_uname"),
        Lang::txt("h_itemName"), Lang::txt("h_adet"), Lang::txt("h_price"),   Lang::txt("h_tax"),
        Lang::txt("h_total")};
}

} // namespace

class TestStockHistory : public testsupport::ClientWireTest
{
    Q_OBJECT

    TestApp m_app;
    ReportWindow m_window;

    // With standin true the page talks to the seeded server; with false its requests are recorded
    // and answered from the test. It may be called several times in one test, as permissions()
    // does, because it first closes the window and the routes of the previous round.
    void signIn(const Staff &staff, bool standin)
    {
        m_window.close();
        closeRoutes();
        m_app.signIn({.staff = staff, .startServer = standin});
        if (!standin) {
            // Recording starts after the sign-in, so the request counts compared later are about
            // the page alone.
            QVERIFY(recordRoutes());
            // An empty list is the default answer, which lets a page settle without further setup.
            // A test that needs rows must replace it after signIn() and before it creates the
            // page, since the page sends its first query by itself.
            routes().answerSuccess(reply({}));
        }
    }

private slots:
    void cleanup()
    {
        // The hook lives in a singleton, and cariOpensProfile() fills it with a lambda that refers
        // to a local list. Left in place, it would outlive that list and reach the next test.
        core::AppContext::instance().getUserPage = {};
        // The page goes first, while the recording and the signed-in app it works with still
        // exist.
        m_window.close();
        stopRecording();
        m_app.reset();
        testsupport::signOutLocally();
    }

    // ---- over the stand-in ----

    // Each page lists the seeded history of its product under its headers; amounts and
    // quantities of purchases and sales show as money, those of the price and stock history
    // as plain numbers.
    void overStandin_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("productId");
        QTest::addColumn<QStringList>("ids");
        QTest::addColumn<QStringList>("cellsAfterDate");
        // The leading empty text is the avatar column, as the list starts after the date. The
        // total is 10 × 42,00 = 420,00; the 10,00 in the tax column is not added to it.
        QTest::newRow("purchases")
            << int(Kind::Alislar) << "urunPrtBar" << QStringList{"alPrt1"}
            << QStringList{"",      "Ataşehir Şube", "Mehmet Demir", "Protein Bar",
                           "10,00", "42,00",         "10,00",        "420,00"};
        // The empty list selects the other comparison in overStandin(), which looks only from
        // column 4 (the product name) onwards and so leaves branch and staff member open. Ten at
        // 15,00 give 150,00, again without the tax.
        QTest::newRow("sales") << int(Kind::Satislar) << "urunSu05lt" << QStringList{"satSu1"}
                               << QStringList{};
        QTest::newRow("price history")
            << int(Kind::FiyatGecmisi) << "urunSu05lt" << QStringList{"fdSu1"}
            << QStringList{"update", "product", "satis", "12.5", "15"};
        // Only the first id has a fixed place, the newest movement; the order of the other three
        // here does not matter to the test.
        QTest::newRow("stock history")
            << int(Kind::StokGecmisi) << "urunSu05lt"
            << QStringList{"hrkSu4", "hrkSu3", "hrkSu2", "hrkSu1"}
            << QStringList{"Kadıköy Ana Depo", "Ayşe Yılmaz", "Satış", "out", "10"};
    }
    void overStandin()
    {
        QFETCH(int, kind);
        QFETCH(QString, productId);
        QFETCH(QStringList, ids);
        QFETCH(QStringList, cellsAfterDate);
        signIn(Staff::admin(), true);
        QWidget *page = m_window.show(create(Kind(kind), productId));
        // A page that ended in an error counts as settled too, as noProduct() shows, so the error
        // is checked separately on the next line.
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page), kLimit);
        QVERIFY2(!engineOf(page).error, qPrintable(engineOf(page).error.value_or(QString())));

        // Newest first; records of one moment in the server's order.
        QStringList shown;
        // as_const keeps the range loop from detaching the shared list.
        for (const QJsonObject &row : std::as_const(engineOf(page).items))
            shown << row.value("objectId").toString();
        // Has to come before the sort, which destroys the order. Sorting both lists afterwards
        // still catches a missing, extra or doubled record, while records of the same moment may
        // stand in any order.
        QCOMPARE(shown.first(), ids.first());
        shown.sort();
        ids.sort();
        QCOMPARE(shown, ids);
        const QJsonObject first = engineOf(page).items.first();
        const QStringList cells = paintedRow(page, 0);

        switch (Kind(kind)) {
        case Kind::Alislar:
        case Kind::Satislar:
            QCOMPARE(reportHeaders(page), tradeHeaders());
            QCOMPARE(cells.at(0), dateOf(first, "tarih", "dd-MM-yyyy"));
            // Guards the comparison above: if the row had no usable date, both sides could be
            // empty and still be equal. A date as dd-MM-yyyy has exactly ten characters.
            QVERIFY(cells.at(0).size() == 10);
            if (!cellsAfterDate.isEmpty())
                QCOMPARE(cells.mid(1), cellsAfterDate);
            else // the sale of ten bottles at 15 with 10 % VAT
                QCOMPARE(cells.mid(4),
                         (QStringList{"Su 0,5 L", "10,00", "15,00", "10,00", "150,00"}));
            break;
        case Kind::FiyatGecmisi:
            QCOMPARE(
                reportHeaders(page),
                (QStringList{Lang::txt("tarih"), Lang::txt("type"), Lang::txt("kaynak"),
                             Lang::txt("yon"), Lang::txt("eski_fiyat"), Lang::txt("yeni_fiyat")}));
            // The price history dates a row by "createdAt" and the movements by "tarih"; both show
            // the time of day, which the trade lists leave out.
            QCOMPARE(cells.at(0), dateOf(first, "createdAt", "dd-MM-yyyy HH:mm"));
            QCOMPARE(cells.mid(1), cellsAfterDate);
            break;
        case Kind::StokGecmisi:
            QCOMPARE(reportHeaders(page),
                     (QStringList{Lang::txt("tarih"), Lang::txt("depo"), Lang::txt("cari"),
                                  Lang::txt("mesaj"), Lang::txt("islem"), Lang::txt("adet")}));
            QCOMPARE(cells.at(0), dateOf(first, "tarih", "dd-MM-yyyy HH:mm"));
            QCOMPARE(cells.mid(1), cellsAfterDate);
            // The seeded movements name the staff member, not a member: nothing to open.
            QVERIFY(!paintedCell(page, 0, stock::StokGecmisiPage::kCariColumn).action);
            break;
        }
    }

    // ---- queries ----

    // The first query of each page carries no date and no branch; then a chosen branch (two
    // ticked branches on the sales list) and, where the page has them, chosen dates go out.
    void queries_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("chosen");
        // The same two moments that queries() puts into the model, with the colons
        // percent-encoded: local times with milliseconds and no zone mark. The end is the last
        // millisecond of the day, so the whole of 31 March falls inside the range.
        const QString dates = QStringLiteral("&startDate=2026-03-01T00%3A00%3A00.000"
                                             "&expiryDate=2026-03-31T23%3A59%3A59.999");
        // An unset filter is sent as a bare key without "=" and is not left out of the query.
        QTest::newRow("purchases") << int(Kind::Alislar) << "alislar/urun1"
                                   << "branchId&startDate&expiryDate"
                                   << "branchId=b2" + dates;
        // The sales list takes several branches as a JSON array under "branch". Decoded, the first
        // query carries [] and the second ["b1","b2"], so here no choice is an empty array and not
        // a bare key.
        QTest::newRow("sales") << int(Kind::Satislar) << "satislar/urun1"
                               << "branch=%5B%5D&startDate&expiryDate"
                               << "branch=%5B%22b1%22%2C%22b2%22%5D" + dates;
        // No date filter at all.
        QTest::newRow("price history") << int(Kind::FiyatGecmisi) << "fiyat-gecmisi/urun1"
                                       << "branchId"
                                       << "branchId=b2";
        QTest::newRow("stock history") << int(Kind::StokGecmisi) << "stok-gecmisi/urun1"
                                       << "branchId&startDate&expiryDate"
                                       << "branchId=b2" + dates;
    }
    void queries()
    {
        QFETCH(int, kind);
        QFETCH(QString, endpoint);
        QFETCH(QString, first);
        QFETCH(QString, chosen);
        signIn(Staff::admin(), false);
        QWidget *page = m_window.show(create(Kind(kind), QStringLiteral("urun1")));
        // Opening the page must cause exactly one request; a second one, for instance from a
        // filter that reports its initial value, would keep this condition from holding.
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && routes().count() == 1, kLimit);
        const report::ReportModelPtr model = modelOf(page);
        // The expected paging below is built from the model's own limit, so the limit itself has
        // to be checked here or a zero would go unnoticed.
        QVERIFY(model->limit > 0);
        QVERIFY(!model->startDate && !model->endDate);
        QCOMPARE(routes().last().method, QByteArray("GET"));
        QCOMPARE(routes().last().path, QStringLiteral("stock/report/") + endpoint);
        const QString paging = QStringLiteral("limit=%1&skip=0&").arg(model->limit);
        QCOMPARE(routes().last().query, paging + first);

        const ServerRecord b1("Branch", {{"objectId", "b1"}});
        const ServerRecord b2("Branch", {{"objectId", "b2"}});
        model->brachList = {b1, b2};
        // Both kinds of choice are filled so that one setup serves all four pages: the sales list
        // sends selectedBranches (b1 and b2), the others send selectedBranch (b2). The dates are
        // set for the price history as well, whose expected query proves that it does not send
        // them.
        model->selectedBranches = {b1, b2};
        model->selectedBranch = b2;
        model->startDate = QDateTime(QDate(2026, 3, 1), QTime(0, 0));
        model->endDate = QDateTime(QDate(2026, 3, 31), QTime(23, 59, 59, 999));
        refresh(page);
        // The count is needed beside the settled state, because right after refresh() the page may
        // still look settled from its first query.
        QTRY_VERIFY_WITH_TIMEOUT(routes().count() == 2 && reportSettled(page), kLimit);
        // Reuses the paging prefix of the first query, so the refresh must start again at skip=0.
        QCOMPARE(routes().last().query, paging + chosen);
    }

    // ---- cells ----

    // Purchases and sales: the quantity and every amount as money with two decimals, a
    // missing one as 0,00; texts as they come; a row without a date shows none.
    void tradeCells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("cells");
        // The total is deliberately not quantity times price: 3 × 12,50 would be 37,50, while the
        // row says 38.75. The expected 38,75 shows that the page prints the total it receives and
        // does not calculate one.
        QTest::newRow("whole quantity")
            << QJsonObject{{"subeAdi", "Merkez"}, {"uname", "Zeynep Kaya"}, {"itemName", "Su"},
                           {"adet", 3},           {"price", 12.5},          {"tax", 1.25},
                           {"total", 38.75}}
            << QStringList{"", "", "Merkez", "Zeynep Kaya", "Su", "3,00", "12,50", "1,25", "38,75"};
        // A point groups the thousands and a comma marks the decimals, so 1234.5 becomes 1.234,50.
        // The tax is missing from this row and shows as 0,00.
        QTest::newRow("fraction and thousands")
            << QJsonObject{{"adet", 2.5}, {"price", 1234.5}, {"total", 3086.25}}
            << QStringList{"", "", "", "", "", "2,50", "1.234,50", "0,00", "3.086,25"};
        QTest::newRow("nothing") << QJsonObject{}
                                 << QStringList{"", "", "", "", "", "0,00", "0,00", "0,00", "0,00"};
    }
    void tradeCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, cells);
        signIn(Staff::admin(), false);
        // Replaces the empty default answer and must precede the page, which asks as soon as it is
        // shown.
        routes().answerSuccess(reply({row}));
        QWidget *page = m_window.show(new stock::StockSatislar(QStringLiteral("urun1")));
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && engineOf(page).items.size() == 1, kLimit);
        QCOMPARE(paintedRow(page, 0), cells);
        // The table's text role (export, screen readers) says the same.
        QAbstractItemModel *model = reportOf(page)->table()->model();
        // Column 5 is the quantity. The model's text and the painted cell are read by different
        // routes, so a change to the formatting has to reach both.
        QCOMPARE(model->index(0, 5).data().toString(), cells.at(5));
        // Amounts centred, names at the start; the avatar is the framework's cell.
        QCOMPARE(paintedCell(page, 0, 5).align, Qt::Alignment(Qt::AlignHCenter));
        QCOMPARE(paintedCell(page, 0, 3).align, Qt::Alignment(Qt::AlignLeading));
        QVERIFY(paintedCell(page, 0, 1).lines.isEmpty());
    }

    // "prices" picks the price history when true and the movements when false. Numbers stay plain
    // here: 40 has no decimals, 42.5 keeps its point, and a missing number is 0 while a missing
    // text is empty.
    void itemCells_data()
    {
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("cells");
        QTest::newRow("price change") << true
                                      << QJsonObject{{"type", "update"},
                                                     {"source", "product"},
                                                     {"code", "alis"},
                                                     {"oldPrice", 40},
                                                     {"fiyat", 42.5}}
                                      << QStringList{"", "update", "product", "alis", "40", "42.5"};
        QTest::newRow("empty price change")
            << true << QJsonObject{} << QStringList{"", "", "", "", "0", "0"};
        QTest::newRow("movement") << false
                                  << QJsonObject{{"depoAdi", "Kafe"},
                                                 {"nameSurname", "Ali Veli"},
                                                 {"message", "Sayım"},
                                                 {"direction", "in"},
                                                 {"quantity", 12.5}}
                                  << QStringList{"", "Kafe", "Ali Veli", "Sayım", "in", "12.5"};
        QTest::newRow("empty movement")
            << false << QJsonObject{} << QStringList{"", "", "", "", "", "0"};
    }
    void itemCells()
    {
        QFETCH(bool, prices);
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, cells);
        signIn(Staff::admin(), false);
        // Calls the page's cells() directly with the test row, so the row never passes through the
        // server answer or the table and no wait is needed.
        auto *page = qobject_cast<stock::StockHistoryItemPage *>(
            m_window.show(create(prices ? Kind::FiyatGecmisi : Kind::StokGecmisi, "urun1")));
        QStringList texts;
        for (const StockReportCell &cell : page->cells(row))
            texts << cell.plainText();
        QCOMPARE(texts, cells);
        // Only the source of a price change stands at the start.
        const QList<StockReportCell> built = page->cells(row);
        for (int column = 0; column < built.size(); ++column) {
            // Column 2 of the price history is "kaynak", the source. The movements have no such
            // exception, so every one of their columns must be centred.
            const bool leading = prices && column == 2;
            QCOMPARE(built.at(column).align,
                     leading ? Qt::Alignment(Qt::AlignLeading) : Qt::Alignment(Qt::AlignHCenter));
        }
    }

    // A date in local time with the time of day.
    void itemDates()
    {
        signIn(Staff::admin(), false);
        const QString at = QStringLiteral("2026-03-04T10:05:00.000Z");
        // The expected text goes through local time as well, so the test holds in any time zone.
        // On a machine three hours ahead of UTC, 10:05Z is expected as 04-03-2026 13:05.
        const QString expected =
            QDateTime::fromString(at, Qt::ISODateWithMs).toLocalTime().toString("dd-MM-yyyy HH:mm");
        auto *prices = qobject_cast<stock::StockHistoryItemPage *>(
            m_window.show(create(Kind::FiyatGecmisi, "urun1")));
        // The "tarih" value is a decoy: the price history must take its date from "createdAt" even
        // when both keys are present.
        QCOMPARE(prices->cells({{"createdAt", at}, {"tarih", "x"}}).first().plainText(), expected);
        auto *moves = qobject_cast<stock::StockHistoryItemPage *>(
            m_window.show(create(Kind::StokGecmisi, "urun1")));
        QCOMPARE(moves->cells({{"tarih", at}}).first().plainText(), expected);
        // Text that cannot be read as a date gives an empty cell, not the raw text.
        QCOMPARE(moves->cells({{"tarih", "not a date"}}).first().plainText(), QString());
    }

    // ---- the member's profile ----

    // Pressing the name of a movement with a "userId" opens that member's profile, titled with
    // the name; a movement without one shows the name and opens nothing.
    void cariOpensProfile()
    {
        signIn(Staff::admin(), false);
        // Row 0 has a name but no "userId", row 1 has both; the clicks below rely on this order.
        routes().answerSuccess(reply({QJsonObject{{"objectId", "m1"}, {"nameSurname", "Ali Veli"}},
                                      QJsonObject{{"objectId", "m2"},
                                                  {"nameSurname", "Zeynep Kaya"},
                                                  {"userId", "musteri001"}}}));
        QStringList opened;
        // Stands in for the real profile page: it notes which id was asked for and returns a plain
        // label. It refers to the local list, so cleanup() has to clear the hook.
        core::AppContext::instance().getUserPage = [&opened](const QString &objectId) {
            opened << objectId;
            return new QLabel(objectId);
        };
        // This test needs a real page stack, so it builds its own Navigator and does not use
        // m_window. The layout makes the page a child of the host, and with the host alone on the
        // stack depth() is 1.
        auto *host = new QWidget;
        auto *page = new stock::StokGecmisiPage(QStringLiteral("urun1"));
        auto *hostLayout = new QVBoxLayout(host);
        hostLayout->setContentsMargins(0, 0, 0, 0);
        hostLayout->addWidget(page);
        core::Navigator navigator(host);
        navigator.resize(1366, 768);
        navigator.show();
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && engineOf(page).items.size() == 2, kLimit);

        report::ReportTableView *table = reportOf(page)->table();
        const int cari = stock::StokGecmisiPage::kCariColumn;
        // The clicks are aimed with visualRect(), which is of use only once the view has laid out
        // the rows; settled data alone does not guarantee that.
        QTRY_VERIFY_WITH_TIMEOUT(table->visualRect(table->model()->index(1, cari)).isValid(),
                                 kLimit);
        QCOMPARE(paintedCell(page, 0, cari).plainText(), QStringLiteral("Ali Veli"));
        QVERIFY(!paintedCell(page, 0, cari).action);
        QVERIFY(paintedCell(page, 1, cari).action);
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty())
            QVERIFY(navigator.grab().save(renders + QStringLiteral("/stock-history-cari.png")));

        // The click goes to the viewport because item views take their mouse events there and
        // visualRect() is given in its coordinates.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, cari)).center());
        // The predicate describes what must not happen. The short wait leaves room for an opening
        // that comes through the event loop, which an immediate check would miss.
        QVERIFY(
            expectNothingFor(50ms, [&] { return navigator.depth() != 1 || !opened.isEmpty(); }));
        QCOMPARE(navigator.depth(), 1);
        QVERIFY(opened.isEmpty());
        // Another column of a row with a member opens nothing either.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, 3)).center());
        // Column 3 is the message text of the row that does have a "userId", so the action belongs
        // to the name cell and not to the whole row.
        QVERIFY(expectNothingFor(50ms, [&] { return navigator.depth() != 1; }));
        QCOMPARE(navigator.depth(), 1);

        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, cari)).center());
        QTRY_COMPARE_WITH_TIMEOUT(navigator.depth(), 2, kLimit);
        QCOMPARE(opened, QStringList{QStringLiteral("musteri001")});
        // The profile arrives wrapped in a page shell, although the hook returned only a label.
        // The member's name appears as the text of its back button.
        auto *shell = qobject_cast<core::PageShell *>(navigator.topPage());
        QVERIFY(shell && shell->appBar() && shell->appBar()->backButton());
        QCOMPARE(shell->appBar()->backButton()->text(), QStringLiteral("Zeynep Kaya"));
        navigator.pop();
        QTRY_COMPARE(navigator.depth(), 1);

        // The seam, as the row gives it.
        QList<QPair<QString, QString>> asked;
        // Replaces the way a profile is opened, so openProfile() can be tried with bare rows and
        // without pushing pages onto the stack.
        page->setProfileOpener([&asked](const QString &id, const QString &title) {
            asked.append({id, title});
        });
        // An id without a name still opens, with an empty title. An empty "userId" counts like a
        // missing one, so the second call leaves no entry and the list holds a single pair.
        page->openProfile({{"userId", "u9"}});
        page->openProfile({{"nameSurname", "Nobody"}, {"userId", ""}});
        QCOMPARE(asked, (QList<QPair<QString, QString>>{{"u9", QString()}}));
    }

    // ---- permissions ----

    // A holder of the page's own key, or of "stock-full", sees the rows; someone holding only
    // another history key gets the refusal naming the page's keys, and nothing is asked.
    void permissions_data()
    {
        // "other" is the key of a neighbouring history page, which shows that holding one history
        // key does not open the next page.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::newRow("purchases") << int(Kind::Alislar) << "stock-alislar"
                                   << "stock-satislar";
        QTest::newRow("sales") << int(Kind::Satislar) << "stock-satislar"
                               << "stock-alislar";
        QTest::newRow("price history") << int(Kind::FiyatGecmisi) << "stock-fiyatDegisimleri"
                                       << "stock-stokGecmisi";
        QTest::newRow("stock history") << int(Kind::StokGecmisi) << "stock-stokGecmisi"
                                       << "stock-fiyatDegisimleri";
    }
    void permissions()
    {
        QFETCH(int, kind);
        QFETCH(QString, own);
        QFETCH(QString, other);
        const QJsonArray rows{QJsonObject{{"objectId", "r1"}}};
        // Each round signs in as a new staff member with a single key, so the page's own key and
        // "stock-full" are each shown to be enough alone.
        for (const QString &granted : {own, QStringLiteral("stock-full")}) {
            signIn(Staff().grant(granted), false);
            // Must follow signIn(), which sets the empty answer again in every round.
            routes().answerSuccess(reply(rows));
            QWidget *page = m_window.show(create(Kind(kind), QStringLiteral("urun1")));
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page), kLimit);
            QVERIFY2(!engineOf(page).error, qPrintable(engineOf(page).error.value_or(QString())));
            QCOMPARE(engineOf(page).items.size(), 1);
        }

        signIn(Staff().grant(other), false);
        QWidget *refused = m_window.show(create(Kind(kind), QStringLiteral("urun1")));
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(refused).error.has_value(), kLimit);
        // The refusal lists the accepted keys after a space, separated by a comma without one; for
        // the purchases the text ends in " stock-full,stock-alislar". The wait above has already
        // made sure that there is an error to dereference.
        QCOMPARE(*engineOf(refused).error,
                 Lang::txt("yetkisiz_islem") + QStringLiteral(" stock-full,") + own);
        // The refusal is decided before anything is sent, so no request may have been recorded.
        QCOMPARE(routes().count(), 0);
    }

    // A page opened without a product asks nothing and shows why.
    void noProduct()
    {
        signIn(Staff::admin(), false);
        QWidget *page = m_window.show(create(Kind::StokGecmisi, QString()));
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page), kLimit);
        QVERIFY(engineOf(page).error.has_value());
        QCOMPARE(routes().count(), 0);
    }

    // ---- screens ----

    void render_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QSize>("size");
        QTest::newRow("tr wide") << "tr" << QSize(1366, 768);
        QTest::newRow("tr narrow") << "tr" << QSize(700, 900);
        QTest::newRow("ar wide") << "ar" << QSize(1366, 768);
    }
    void render()
    {
        QFETCH(QString, language);
        QFETCH(QSize, size);
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        signIn(Staff::admin(), true);
        // Set before any page is created, because the pages build their headers and labels from
        // the current language.
        const testsupport::LanguageScope scope(language);
        // The width alone tells the two Turkish sizes apart. With the page name in front, a file
        // is called for example stock-history-alislar-tr-1366.png; two sizes of equal width in one
        // language would overwrite each other.
        const QString suffix =
            language + u'-' + QString::number(size.width()) + QStringLiteral(".png");
        const struct
        {
            Kind kind;
            const char *product;
            const char *name;
        } pages[] = {{Kind::Alislar, "urunPrtBar", "alislar"},
                     {Kind::Satislar, "urunSu05lt", "satislar"},
                     {Kind::FiyatGecmisi, "urunPrtBar", "fiyat"},
                     {Kind::StokGecmisi, "urunSu05lt", "stok"}};
        for (const auto &entry : pages) {
            QWidget *page =
                m_window.show(create(entry.kind, QString::fromLatin1(entry.product)), size);
            // Asks for rows as well as a settled page, because an empty or refused page also
            // settles and would be saved as a picture without content.
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && !engineOf(page).items.isEmpty(),
                                     kLimit);
            // The grab takes the window as it stands at that moment, so the layout has to be
            // finished first.
            QVERIFY(laidOut(m_window.get()));
            QVERIFY(m_window->grab().save(renders + QStringLiteral("/stock-history-") +
                                          QString::fromLatin1(entry.name) + u'-' + suffix));
        }
    }
};

// Supplies main() with the application object that widgets need. The moc file is included below it
// because the class with Q_OBJECT is declared in this source file and not in a header.
QTEST_MAIN(TestStockHistory)
#include "tst_stock_history.moc"
