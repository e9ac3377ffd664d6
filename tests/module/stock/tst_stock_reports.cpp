// The club-wide stock reports: the seeded price changes and movements over the stand-in with
// their headers and cells; the cell rules (direction colours and icons, the change line, the
// total's colour, badges, stand-in texts of missing values); the query each page sends (no
// date, the branch as documented, "branchId" bare without a branch); the permission keys and
// the refusal; the printout's texts; and a press on a product's name. With STRAVON_RENDER_DIR
// set, both pages are written as PNG files at two sizes and in Arabic.
#include "core/i18n/lang.h"
#include "core/model/server_record.h"
#include "module/stock/view/report/stock_report_pages.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModel>
#include <QJsonArray>
#include <QTest>
#include <memory>

using core::Lang;
using core::ServerRecord;
using stock::StockReportCell;
using stock::StockReportPage;
using stock::StokFiyatDegisimiRapor;
using stock::StokHareketGecmisiRapor;
using testsupport::engineOf;
using testsupport::laidOut;
using testsupport::reportHeaders;
using testsupport::reportOf;
using testsupport::reportSettled;
using testsupport::ReportWindow;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// Upper bound in milliseconds for the QTRY waits. They poll and go on as soon as their condition
// holds, so only a failing wait takes the full ten seconds.
constexpr int kLimit = 10000;

// The expected colours are fully opaque. QColor's comparison includes the alpha, so a translucent
// piece colour would not match; tinted backgrounds are checked separately by their rgb and alpha.
const QColor kGreen{0x4c, 0xaf, 0x50};
const QColor kRed{0xf4, 0x43, 0x36};
const QColor kBlueGrey{0x60, 0x7d, 0x8b};
const QColor kGrey{0x9e, 0x9e, 0x9e};
const QColor kOrange{0xff, 0x98, 0x00};
const QColor kBlue{0x21, 0x96, 0xf3};
const QColor kIndigo{0x3f, 0x51, 0xb5};

// The body of a successful list reply. totalCount is taken from the rows themselves, so each reply
// describes one complete list: two rows give 2, an empty array gives 0.
QJsonObject reply(const QJsonArray &items)
{
    return {{"success", true},
            {"result", QJsonObject{{"items", items}, {"totalCount", double(items.size())}}}};
}

// Reads the text role through the table's model, not through cells(), so it checks what the table
// itself is given. An invalid index yields an empty string, which then fails the comparison.
QString textAt(QWidget *page, int row, int column)
{
    QAbstractItemModel *model = reportOf(page)->table()->model();
    return model->index(row, column).data().toString();
}

// Keeps the order in which the engine holds the rows, so comparing with a list checks the sorting
// as well as the content. A row without an identifier adds an empty entry instead of being left
// out.
QStringList ids(QWidget *page)
{
    QStringList list;
    // std::as_const makes the loop read through a const reference, so iterating does not detach an
    // implicitly shared Qt list.
    for (const QJsonObject &row : std::as_const(engineOf(page).items))
        list << row.value("objectId").toString();
    return list;
}

// Gives the engine's raw row, to be handed to the page's cells(). An unknown id gives an empty
// object, which cells() also accepts, so a missing row fails on the first text compared, for
// example "Yok" in place of the product name.
QJsonObject rowWithId(QWidget *page, const QString &id)
{
    for (const QJsonObject &row : std::as_const(engineOf(page).items)) {
        if (row.value("objectId").toString() == id)
            return row;
    }
    return {};
}

// The non-empty lines of a cell: "₺ 15" over "%20 (12.5)" gives two entries. A cell without text
// gives an empty list, so check the size before calling first() where the text may be missing.
QStringList lineTexts(const StockReportCell &cell)
{
    return cell.plainText().split(u'\n', Qt::SkipEmptyParts);
}

// The embedded product always has the identifier "p1". openProduct() relies on this differing from
// the row's own productId to tell which of the two is handed on.
QJsonObject product(const QString &name)
{
    return {{"objectId", "p1"}, {"productName", name}, {"__className", "Urun"}};
}

} // namespace

class TestStockReports : public testsupport::ClientWireTest
{
    Q_OBJECT

    TestApp m_app;
    // Declared after m_app, so it is destroyed first: members go in reverse order, and the page
    // must not outlast the application it was opened in.
    ReportWindow m_window;

    void signIn(const Staff &staff, bool standin)
    {
        // The window goes before the routes and the sign-in, so no page of the earlier session is
        // still open while these are replaced.
        m_window.close();
        closeRoutes();
        m_app.signIn({.staff = staff, .startServer = standin});
        if (!standin) {
            QVERIFY(recordRoutes());
            // The default reply is a list without rows, enough for a page to settle without an
            // error. A test that needs rows sets its own reply after signIn() and before it opens
            // the page.
            routes().answerSuccess(reply({}));
        }
    }

private slots:
    // Qt Test runs this after each test function and each data row, also after a failed or skipped
    // one. The page is closed first, then the recording and the application go, and the local
    // sign-in is cleared last, so the next row starts signed out.
    void cleanup()
    {
        m_window.close();
        stopRecording();
        m_app.reset();
        testsupport::signOutLocally();
    }

    // ---- over the stand-in ----

    // The seeded price changes, newest first, under the six headers; the cells of a rise, a
    // fall, a package's change and a change of a product the server no longer knows.
    void priceChangesOverStandin()
    {
        signIn(Staff::admin(), true);
        auto *page = m_window.show(new StokFiyatDegisimiRapor());
        // The rows arrive asynchronously, so nothing about the page is compared until its load has
        // ended.
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page), kLimit);
        // A load that ended in an error also ends the wait, so it is ruled out here with its text
        // as the message. value_or keeps that message expression valid when there is no error.
        QVERIFY2(!engineOf(page).error, qPrintable(engineOf(page).error.value_or(QString())));
        QCOMPARE(
            reportHeaders(page),
            (QStringList{Lang::txt("islem_tarihi"), Lang::txt("urun_adi"), Lang::txt("urun_fiyati"),
                         Lang::txt("islem_yonu"), Lang::txt("code"), Lang::txt("source")}));
        // Checks the order too. "fdSu1" is fourth, at index 3, which is why the table's text is
        // read from row 3 further down.
        QCOMPARE(ids(page), (QStringList{"fdHvl1", "fdPrt2", "fdPrt1", "fdSu1", "fdAylik1"}));

        const QList<StockReportCell> su = page->cells(rowWithId(page, "fdSu1"));
        QCOMPARE(su.size(), 6);
        QCOMPARE(lineTexts(su.at(0)).size(), 1); // a date "dd/MM/yy"
        // Two digits, a slash, two digits, a slash and two digits make 8 characters. The length is
        // checked, not the day itself.
        QCOMPARE(lineTexts(su.at(0)).first().size(), 8);
        QCOMPARE(su.at(1).plainText(), QStringLiteral("Su 0,5 L"));
        // The name can be pressed here. priceCells() checks the opposite: a row without a product
        // shows "Yok" and has no action.
        QVERIFY(su.at(1).action);
        // A rise from 12.5 to 15 is 2.5 / 12.5 = 20 percent; the old price follows in brackets.
        QCOMPARE(lineTexts(su.at(2)), (QStringList{"₺ 15", "%20 (12.5)"}));
        QCOMPARE(su.at(2).lines.first().pieces.first().colour, kGreen);
        QCOMPARE(su.at(3).lines.first().pieces.first().icon, QStringLiteral("arrow_upward"));
        QCOMPARE(su.at(4).plainText(), QStringLiteral("UPDATE"));
        QCOMPARE(su.at(4).lines.first().pieces.first().colour, kOrange);
        QCOMPARE(su.at(5).plainText(), QStringLiteral("PRODUCT"));
        QCOMPARE(su.at(5).lines.first().pieces.first().colour, kIndigo);
        // The table's text role carries the same texts.
        QCOMPARE(textAt(page, 3, 1), QStringLiteral("Su 0,5 L"));

        const QList<StockReportCell> towel = page->cells(rowWithId(page, "fdHvl1"));
        // A fall from 275 to 250 is -25 / 275, about -9.09 percent, shown without decimals. The
        // minus sign comes after the percent sign.
        QCOMPARE(lineTexts(towel.at(2)), (QStringList{"₺ 250", "%-9 (275)"}));
        QCOMPARE(towel.at(2).lines.first().pieces.first().colour, kRed);
        QCOMPARE(towel.at(3).lines.first().pieces.first().icon, QStringLiteral("arrow_downward"));

        const QList<StockReportCell> pack = page->cells(rowWithId(page, "fdAylik1"));
        // A package's name takes the product column, and only the source badge tells the two
        // apart: "PACKET" in green against "PRODUCT" in indigo.
        QCOMPARE(pack.at(1).plainText(), QStringLiteral("Aylık Fitness Üyeliği"));
        QCOMPARE(pack.at(5).plainText(), QStringLiteral("PACKET"));
        QCOMPARE(pack.at(5).lines.first().pieces.first().colour, kGreen);
        QCOMPARE(page->cells(rowWithId(page, "fdPrt2")).at(4).lines.first().pieces.first().colour,
                 kBlue);
    }

    // The seeded movements, newest first, under the five headers; a sale out of stock and the
    // opening stock of a product weighed in kilograms.
    void movementsOverStandin()
    {
        signIn(Staff::admin(), true);
        auto *page = m_window.show(new StokHareketGecmisiRapor());
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page), kLimit);
        QVERIFY2(!engineOf(page).error, qPrintable(engineOf(page).error.value_or(QString())));
        QCOMPARE(reportHeaders(page),
                 (QStringList{Lang::txt("islem_tarihi"), Lang::txt("urun_adi"),
                              Lang::txt("depo_ve_yetkili"), Lang::txt("yon_ve_miktar"),
                              Lang::txt("kaynak_ve_tur")}));
        // The number of rows is checked in full but the order only for the first three, so a
        // movement added to the seed data changes this count even when it sorts further down.
        QCOMPARE(engineOf(page).items.size(), 11);
        QCOMPARE(ids(page).mid(0, 3), (QStringList{"hrkHvl2", "hrkHvl3", "hrkSu4"}));

        const QList<StockReportCell> sale = page->cells(rowWithId(page, "hrkSu4"));
        QCOMPARE(sale.size(), 5);
        QCOMPARE(lineTexts(sale.at(0)).size(), 2); // date over time
        // The colon marks the second line as a time; its value is left open.
        QVERIFY(lineTexts(sale.at(0)).at(1).contains(u':'));
        QCOMPARE(sale.at(1).plainText(), QStringLiteral("Su 0,5 L"));
        QCOMPARE(sale.at(2).plainText(), QStringLiteral("Ayşe Yılmaz\nKadıköy Ana Depo"));
        // The amount cell has three lines: direction, quantity, and the labelled total. The
        // indexes 0 and 2 used below for the colours refer to these lines.
        QCOMPARE(lineTexts(sale.at(3)),
                 (QStringList{Lang::txt("cikis"), "10", Lang::txt("toplam") + ": 150"}));
        QCOMPARE(sale.at(3).lines.first().pieces.first().colour, kRed);
        QCOMPARE(sale.at(3).lines.first().pieces.first().icon, QStringLiteral("arrow_circle_down"));
        // The total is coloured by its own sign, not by the direction: a movement out of stock is
        // red while the 150 that remain are green.
        QCOMPARE(sale.at(3).lines.at(2).pieces.first().colour, kGreen);
        QCOMPARE(sale.at(4).plainText(), QStringLiteral("SALE MARKET"));
        // Both badges are pieces of a single line, which plainText() joins with a blank. The type
        // comes first, the source second.
        QCOMPARE(sale.at(4).lines.first().pieces.at(0).colour, kIndigo);
        QCOMPARE(sale.at(4).lines.first().pieces.at(1).colour, kOrange);

        // A quantity with a fraction (kilograms) keeps it.
        const QList<StockReportCell> opening = page->cells(rowWithId(page, "hrkKry1"));
        QCOMPARE(lineTexts(opening.at(3)).at(1), QStringLiteral("12.5"));
        QCOMPARE(opening.at(4).lines.first().pieces.first().colour, kBlue);
    }

    // ---- cell rules ----

    void priceCells_data()
    {
        // "price" holds the lines of the price cell, "colour" applies to the price and direction
        // cells alike, and "badges" is the type followed by the source. The names and types must
        // match the QFETCH calls in priceCells().
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("price");
        QTest::addColumn<QColor>("colour");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QStringList>("badges");
        QTest::newRow("rise") << QJsonObject{{"yon", "up"},      {"fiyat", 120},
                                             {"oran", 20},       {"oldPrice", 100},
                                             {"type", "update"}, {"source", "packet"}}
                              << QStringList{"₺ 120", "%20 (100)"} << kGreen << "arrow_upward"
                              << QStringList{"UPDATE", "PACKET"};
        // Without an old price the whole change line is left out, so the 12.6 does not appear
        // anywhere and the cell has one line.
        QTest::newRow("rounded, no old price")
            << QJsonObject{{"yon", "down"}, {"fiyat", 80.5}, {"oran", 12.6}}
            << QStringList{"₺ 80.5"} << kRed << "arrow_downward" << QStringList{"-", "-"};
        // The direction may also be the arrow character U+2192, which gets a look of its own. The
        // rate of -12.5 becomes -13, so a half is rounded away from zero.
        QTest::newRow("arrow") << QJsonObject{{"yon", QString(QChar(0x2192))},
                                              {"fiyat", 5},
                                              {"oran", -12.5},
                                              {"oldPrice", 6}}
                               << QStringList{"₺ 5", "%-13 (6)"} << kBlueGrey << "arrow_forward"
                               << QStringList{"-", "-"};
        // A direction the page does not know is shown just like a missing one: grey with the
        // "remove" icon. The missing price becomes "-".
        QTest::newRow("other direction") << QJsonObject{{"yon", "sideways"}} << QStringList{"-"}
                                         << kGrey << "remove" << QStringList{"-", "-"};
        QTest::newRow("nothing") << QJsonObject{} << QStringList{"-"} << kGrey << "remove"
                                 << QStringList{"-", "-"};
    }
    void priceCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, price);
        QFETCH(QColor, colour);
        QFETCH(QString, icon);
        QFETCH(QStringList, badges);
        signIn(Staff::admin(), false);
        auto *page = m_window.show(new StokFiyatDegisimiRapor());
        // cells() works from the row it is given, so there is no need to wait for the page's own
        // load.
        const QList<StockReportCell> cells = page->cells(row);
        QCOMPARE(cells.at(0).plainText(), QString()); // no date
        QCOMPARE(cells.at(1).plainText(), QStringLiteral("Yok"));
        QVERIFY(!cells.at(1).action);
        QCOMPARE(lineTexts(cells.at(2)), price);
        // The price and, where there is one, the change line below it must both have the
        // direction's colour.
        for (const auto &line : cells.at(2).lines)
            QCOMPARE(line.pieces.first().colour, colour);
        QCOMPARE(cells.at(3).lines.first().pieces.first().icon, icon);
        QCOMPARE(cells.at(3).lines.first().pieces.first().colour, colour);
        QCOMPARE((QStringList{cells.at(4).plainText(), cells.at(5).plainText()}), badges);
    }

    void movementCells_data()
    {
        // The first entry of "amounts" is a language key that movementCells() translates; the
        // other two are the quantity and the total as shown. "badges" and "badgeColours" are read
        // in step, so they must have the same length.
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QStringList>("amounts");
        QTest::addColumn<QColor>("directionColour");
        QTest::addColumn<QColor>("totalColour");
        QTest::addColumn<QStringList>("badges");
        QTest::addColumn<QList<QColor>>("badgeColours");
        // The total of -2 is below zero and turns red. Without a source there is just the type
        // badge, not a dash as on the price page.
        QTest::newRow("out below zero") << QJsonObject{{"direction", "out"},
                                                       {"quantity", 3},
                                                       {"totalMiktar", -2},
                                                       {"type", "start"}}
                                        << QStringList{"cikis", "3", "-2"} << kRed << kRed
                                        << QStringList{"START"} << QList<QColor>{kBlue};
        // Zero is the boundary: a total of 0 still counts as green, and only values below it are
        // red.
        QTest::newRow("in at zero")
            << QJsonObject{{"direction", "in"},
                           {"quantity", 4},
                           {"totalMiktar", 0},
                           {"type", "sale"},
                           {"source", "branch"}}
            << QStringList{"giris", "4", "0"} << kGreen << kGreen << QStringList{"SALE", "BRANCH"}
            << QList<QColor>{kIndigo, kOrange};
        // Missing numbers are shown as 0 rather than "-", so the total is green here although
        // nothing is known. With neither type nor source the badge list is empty.
        QTest::newRow("nothing known") << QJsonObject{} << QStringList{"bilinmiyor", "0", "0"}
                                       << kGrey << kGreen << QStringList{} << QList<QColor>{};
    }
    void movementCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QStringList, amounts);
        QFETCH(QColor, directionColour);
        QFETCH(QColor, totalColour);
        QFETCH(QStringList, badges);
        QFETCH(QList<QColor>, badgeColours);
        signIn(Staff::admin(), false);
        auto *page = m_window.show(new StokHareketGecmisiRapor());
        const QList<StockReportCell> cells = page->cells(row);
        QCOMPARE(cells.at(0).plainText(), QString());
        QCOMPARE(cells.at(1).plainText(), Lang::txt("bilinmiyor"));
        QCOMPARE(lineTexts(cells.at(2)).first(), Lang::txt("bilinmiyor"));
        const StockReportCell amount = cells.at(3);
        QCOMPARE(lineTexts(amount), (QStringList{Lang::txt(amounts.at(0)), amounts.at(1),
                                                 Lang::txt("toplam") + ": " + amounts.at(2)}));
        QCOMPARE(amount.lines.at(0).pieces.first().colour, directionColour);
        // rgb() leaves out the alpha, so the background must have the direction's colour but may
        // be a translucent tint of it.
        QCOMPARE(amount.lines.at(0).pieces.first().background.rgb(), directionColour.rgb());
        QCOMPARE(amount.lines.at(2).pieces.first().colour, totalColour);
        const auto &pieces = cells.at(4).lines.first().pieces;
        // Must come before the loop: QCOMPARE returns on a mismatch, so the loop never reads past
        // the end of the expected lists. The cell has one line even when it holds no badges.
        QCOMPARE(pieces.size(), badges.size());
        for (int i = 0; i < pieces.size(); ++i) {
            QCOMPARE(pieces.at(i).text, badges.at(i));
            QCOMPARE(pieces.at(i).colour, badgeColours.at(i));
            // 50 out of 255 is an opacity of about 20 percent, behind text in the full colour.
            QCOMPARE(pieces.at(i).background.alpha(), 50);
        }
    }

    // ---- queries and permissions ----

    // No date goes out; the price changes send the ticked branches as JSON text, the movement
    // history the chosen branch or the bare key.
    void queries()
    {
        signIn(Staff::admin(), false);
        auto *prices = m_window.show(new StokFiyatDegisimiRapor());
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(prices) && routes().count() == 1, kLimit);
        QCOMPARE(routes().last().method, QByteArray("GET"));
        QCOMPARE(routes().last().path, QStringLiteral("stock/all/report/stok-fiyat-degisimleri"));
        // The page size is read from the model, so the expected queries follow it if it changes.
        const qint64 limit = prices->reportModel()->limit;
        QVERIFY(limit > 0);
        // "%5B%5D" is "[]" percent-encoded: no ticked branch is sent as an empty JSON array. A
        // single arg() replaces only the lowest numbered marker, %1, and so leaves "%5" alone; a
        // second arg() would damage the encoded part.
        QCOMPARE(routes().last().query, QStringLiteral("limit=%1&skip=0&branch=%5B%5D").arg(limit));
        QVERIFY(!prices->reportModel()->startDate && !prices->reportModel()->endDate);

        prices->reportModel()->brachList = {ServerRecord("Branch", {{"objectId", "b1"}}),
                                            ServerRecord("Branch", {{"objectId", "b2"}})};
        // Ticks every branch in the list. Both identifiers must then show up in the next query, in
        // list order.
        prices->reportModel()->selectedBranches = prices->reportModel()->brachList;
        prices->refresh();
        // The count is part of the condition because the page may still look settled from its
        // first load just after refresh().
        QTRY_VERIFY_WITH_TIMEOUT(routes().count() == 2 && reportSettled(prices), kLimit);
        // Decoded, the branch value is ["b1","b2"]. As above, "%22" and "%2C" survive because %1
        // is the lower marker and there is only one arg().
        QCOMPARE(routes().last().query,
                 QStringLiteral("limit=%1&skip=0&branch=%5B%22b1%22%2C%22b2%22%5D").arg(limit));

        auto *moves = m_window.show(new StokHareketGecmisiRapor());
        // The recording goes on across pages within one sign-in, so this page's first request is
        // the third overall.
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(moves) && routes().count() == 3, kLimit);
        QCOMPARE(routes().last().path, QStringLiteral("stock/all/report/stok-gecmisleri"));
        // Without a chosen branch the key goes out alone, with no equals sign and no value. That
        // is not the same text as "branchId=".
        QCOMPARE(routes().last().query,
                 QStringLiteral("limit=%1&skip=0&branchId").arg(moves->reportModel()->limit));
        moves->reportModel()->selectedBranch = ServerRecord("Branch", {{"objectId", "b2"}});
        moves->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(routes().count() == 4 && reportSettled(moves), kLimit);
        QCOMPARE(routes().last().query,
                 QStringLiteral("limit=%1&skip=0&branchId=b2").arg(moves->reportModel()->limit));
    }

    // A holder of the page's own key sees the rows; someone with the other report's key gets
    // the refusal naming both keys and nothing is asked.
    void permissions_data()
    {
        QTest::addColumn<bool>("prices");
        QTest::addColumn<QString>("own");
        QTest::addColumn<QString>("other");
        QTest::newRow("price changes") << true << "stock-fiyatDegisimleri"
                                       << "stock-stokGecmisi";
        QTest::newRow("movements") << false << "stock-stokGecmisi"
                                   << "stock-fiyatDegisimleri";
    }
    void permissions()
    {
        QFETCH(bool, prices);
        QFETCH(QString, own);
        QFETCH(QString, other);
        // The return type is spelled out because the two branches return pointers to different
        // page classes, which a lambda cannot deduce to one type.
        const auto open = [&]() -> QWidget * {
            if (prices)
                return m_window.show(new StokFiyatDegisimiRapor());
            return m_window.show(new StokHareketGecmisiRapor());
        };
        const QJsonArray rows{QJsonObject{{"objectId", "r1"}}};

        // Either key is enough by itself: the page's own one or the general "stock-full". Each
        // pass signs in again with just that one key.
        for (const QString &granted : {own, QStringLiteral("stock-full")}) {
            signIn(Staff().grant(granted), false);
            // Replaces the empty default reply, so the one row found below shows that the request
            // was made and its answer taken over.
            routes().answerSuccess(reply(rows));
            QWidget *shown = open();
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(shown), kLimit);
            QVERIFY2(!engineOf(shown).error, qPrintable(engineOf(shown).error.value_or(QString())));
            QCOMPARE(engineOf(shown).items.size(), 1);
        }

        // Signing in again also starts a new recording, so the count of 0 at the end covers the
        // refused page alone and not the two loads before it.
        signIn(Staff().grant(other), false);
        QWidget *refused = open();
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(refused).error.has_value(), kLimit);
        // The general key comes first and the page's own key follows the comma without a blank, as
        // in "stock-full,stock-stokGecmisi".
        QCOMPARE(*engineOf(refused).error,
                 Lang::txt("yetkisiz_islem") + QStringLiteral(" stock-full,") + own);
        QCOMPARE(routes().count(), 0);
    }

    // ---- printout ----

    void printRows()
    {
        signIn(Staff::admin(), false);
        auto *prices = m_window.show(new StokFiyatDegisimiRapor());
        QCOMPARE(prices->reportModel()->printTitle(), Lang::txt("stok_fiyat_degisimi_raporu"));
        // Header, widths and the values of printRow() belong together by position. All three have
        // ten entries here, so a new column has to be added to each.
        QCOMPARE(prices->reportModel()->printHeader().size(), 10);
        QCOMPARE(prices->reportModel()->printWidths().size(), 10);
        const QJsonObject change{{"updatedAt", "2026-03-04T10:00:00.000Z"},
                                 {"product", product("Su")},
                                 {"type", "update"},
                                 {"fiyat", 15},
                                 {"yon", "up"},
                                 {"fark", 2.5},
                                 {"oran", 20},
                                 {"oldPrice", 12.5}};
        // The printout uses the raw values: "update" and "up" stay as sent, without the upper case
        // or icons of the cells, and the date is written dd-MM-yyyy. The two dashes stand for
        // columns the row has no value for.
        QCOMPARE(prices->printRow(change), (QStringList{"04-03-2026", "Su", "update", "15", "-",
                                                        "-", "up", "2.5", "20", "12.5"}));
        // A missing date prints as an empty text, while the nine other columns print "-".
        QCOMPARE(prices->printRow({}),
                 (QStringList{"", "-", "-", "-", "-", "-", "-", "-", "-", "-"}));

        auto *moves = m_window.show(new StokHareketGecmisiRapor());
        QCOMPARE(moves->reportModel()->printTitle(), Lang::txt("stok_hareket_gecmisi_rapor"));
        QCOMPARE(moves->reportModel()->printWidths().size(), 11);
        // "tarih" and "updatedAt" are set to different days on purpose for the check below: the
        // printed date is 04-03-2026, so it comes from "updatedAt".
        const QJsonObject movement{{"tarih", "2026-01-01T10:00:00.000Z"},
                                   {"updatedAt", "2026-03-04T10:00:00.000Z"},
                                   {"product", product("Su")},
                                   {"quantity", 3},
                                   {"direction", "out"},
                                   {"totalMiktar", -2},
                                   {"price", 6},
                                   {"totalPrice", 18},
                                   {"nameSurname", "Ayşe"}};
        QCOMPARE(moves->printRow(movement), (QStringList{"04-03-2026", "Su", "3", "out", "-", "-",
                                                         "-2", "6", "18", "Ayşe", "-"}));
    }

    // ---- opening a product ----

    void openProduct()
    {
        signIn(Staff::admin(), false);
        // Set before the page is opened, since showing it starts the load. The second row has
        // neither a productId nor a product.
        routes().answerSuccess(reply({QJsonObject{{"objectId", "c1"},
                                                  {"productId", "urunSu05lt"},
                                                  {"product", product("Su 0,5 L")},
                                                  {"yon", "up"}},
                                      QJsonObject{{"objectId", "c2"}, {"yon", "up"}}}));
        auto *page = m_window.show(new StokFiyatDegisimiRapor());
        QList<QPair<QString, QString>> opened;
        // Takes the place of the page's own way of opening a product, so a press is only noted
        // down. The list is captured by reference and must exist for as long as presses can
        // arrive.
        page->setProductOpener([&opened](const QString &id, const QString &title) {
            opened.append({id, title});
        });
        QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && engineOf(page).items.size() == 2, kLimit);

        report::ReportTableView *table = reportOf(page)->table();
        // A cell has no valid rectangle until the table has laid out its rows, and a click at the
        // centre of an empty one would miss it. The second row is awaited because it is pressed
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(table->visualRect(table->model()->index(1, 1)).isValid(), kLimit);
        // The row without a product identifier does nothing; the other opens its product.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(1, 1)).center());
        QVERIFY(opened.isEmpty());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualRect(table->model()->index(0, 1)).center());
        // The identifier is the row's productId, not the "p1" inside the embedded product, while
        // the title is the product's name. The list has exactly one entry, so the earlier press
        // added nothing.
        QCOMPARE(opened, (QList<QPair<QString, QString>>{{"urunSu05lt", "Su 0,5 L"}}));
        // A product without a name opens with an empty title, not the row's "Yok".
        page->openProduct({{"productId", "x1"}});
        QCOMPARE(opened.last(), (QPair<QString, QString>{"x1", QString()}));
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
        // Set before the pages are created, so they are built in this language and direction, and
        // held until the end of the function.
        const testsupport::LanguageScope scope(language);
        // Gives for example "tr-1366.png". The width is enough to keep the two Turkish sizes
        // apart; two rows with the same language and width would overwrite each other's files.
        const QString suffix =
            language + u'-' + QString::number(size.width()) + QStringLiteral(".png");
        {
            auto *page = m_window.show(new StokFiyatDegisimiRapor(), size);
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && !engineOf(page).items.isEmpty(),
                                     kLimit);
            // The picture is taken only after the window is laid out; grabbed earlier, it could
            // show the widgets before they have their final places.
            QVERIFY(laidOut(m_window.get()));
            // save() returns false when the file cannot be written, so a wrong directory fails the
            // test instead of going unnoticed.
            QVERIFY(m_window->grab().save(renders + QStringLiteral("/stock-prices-") + suffix));
        }
        {
            auto *page = m_window.show(new StokHareketGecmisiRapor(), size);
            QTRY_VERIFY_WITH_TIMEOUT(reportSettled(page) && !engineOf(page).items.isEmpty(),
                                     kLimit);
            QVERIFY(laidOut(m_window.get()));
            QVERIFY(m_window->grab().save(renders + QStringLiteral("/stock-moves-") + suffix));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc file is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestStockReports)
#include "tst_stock_reports.moc"
