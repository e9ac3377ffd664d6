// The wallet and account reports: the member's full account listing and wallet statement (the
// profile tabs) and the three wallet reports over every member. The cells are read as the user
// sees them (the table's texts and what the delegate paints); wallet replies come from recording
// routes on loopback, the full listing also from the stand-in. The reports declare the finance
// keys their entries are shown by, so a holder of the key sees rows and anyone else the
// framework's refusal, without a request. The spreadsheet export is read back. With
// STRAVON_RENDER_DIR set the layout case writes the five views as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/view/profile/user_hesap_full_dokum.h"
#include "module/finans/view/profile/user_sanal_cuzdan_extre.h"
#include "module/finans/view/report/sanal_cuzdan_raporlari.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/model/report_row_model.h"
#include "report/view/report_table_view.h"
#include "support/await_within.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/report_window.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "template/template.h"
#include "widget/dialog/toast.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

using core::Lang;
using core::ServerRecord;
using namespace finans;
using testsupport::engineOf;
using testsupport::laidOut;
using testsupport::reportOf;
using testsupport::ReportWindow;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Milliseconds. It is an upper bound, not a delay: the QTRY macros poll and go on as soon as their
// condition holds, so a high value costs time only when a case fails.
constexpr int kLimit = 20000;

// Turns a task without a result into one that yields true. The optional that awaitWithin returns
// then has a value to hold when the task ends, and is empty when the limit passes first.
QCoro::Task<bool> finished(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// The task ran to its end within the limit.
bool ranToEnd(QCoro::Task<> task)
{
    return testsupport::awaitWithin(finished(std::move(task)), std::chrono::milliseconds(kLimit))
        .has_value();
}

// Builds the success envelope of a paged list. A negative total means "as many as the items", so
// two rows give totalCount 2; the layout case passes 40 with 12 rows to look like one page of a
// longer list.
QJsonObject reply(const QJsonArray &items, qint64 total = -1)
{
    // The total is cast to double because QJsonValue keeps numbers that way and the two branches
    // of the choice are wide integer types.
    return {{"success", true},
            {"result", QJsonObject{{"items", items},
                                   {"totalCount", double(total < 0 ? items.size() : total)}}}};
}

// The default id "u1" is the one the path checks expect at the end of the request, as in
// finans/hesap-hareketleri/u1.
ServerRecord member(const QString &id = QStringLiteral("u1"))
{
    return ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", id}});
}

// True once the engine is idle and has either failed or holds rows. A successful reply without
// rows does not satisfy it, so a case that answers with an empty list must not wait on this.
// Callers that expect rows check the error separately, since a failure also ends the wait.
bool loaded(QWidget *page)
{
    const report::ReportNotifier &engine = engineOf(page);
    return !engine.loading && (engine.error || !engine.items.isEmpty());
}

// The column of `header` in the table on screen.
int columnOf(QWidget *page, const QString &header)
{
    // Goes through the table's model rather than the report's column list, so the position is the
    // one on screen. Headers are compared as translated text, which means the caller must look the
    // key up in the language the page was built in. A header that is not found gives -1.
    QAbstractItemModel *model = reportOf(page)->table()->model();
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal).toString() == header)
            return column;
    }
    return -1;
}

// Reads the display role, that is the text the model hands to the view. What the delegate adds,
// such as colour, icon or button, comes from cellAt.
QString textAt(QWidget *page, int row, int column)
{
    QAbstractItemModel *model = reportOf(page)->table()->model();
    return model->index(row, column).data().toString();
}

// Asks the table's own delegate what it would draw for the cell, so kind, colour, icon and action
// can be compared without looking at pixels. With another delegate on the table the result is a
// default WalletCell.
WalletCell cellAt(QWidget *page, int row, int column)
{
    report::ReportTableView *table = reportOf(page)->table();
    auto *delegate = qobject_cast<WalletCellDelegate *>(table->itemDelegate());
    return delegate ? delegate->cellAt(table->model()->index(row, column)) : WalletCell{};
}

// ---- spreadsheet read-back ----

QByteArray unzipEntry(const QString &archive, const QString &entry)
{
    // Runs the unzip program, which must be on the PATH; -p writes the entry to standard output,
    // so nothing is unpacked to disk. A program that does not start, takes over 20 seconds or
    // exits with an error gives empty bytes, which sheetRows turns into an empty list.
    QProcess unzip;
    unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), archive, entry});
    if (!unzip.waitForFinished(20000) || unzip.exitCode() != 0)
        return {};
    return unzip.readAllStandardOutput();
}

// Reads the first worksheet back as rows of text. The shared string table is loaded first, because
// cells of type "s" hold only an index into it; inline strings and plain values are taken as they
// stand. Columns skipped in the sheet come back as empty strings, while cells missing at the end
// of a row leave that row shorter.
QList<QStringList> sheetRows(const QString &archive)
{
    QStringList shared;
    {
        QXmlStreamReader xml(unzipEntry(archive, QStringLiteral("xl/sharedStrings.xml")));
        while (!xml.atEnd()) {
            // One "si" is one shared string, and its position in the list is its index. Including
            // child elements joins the parts of a string that is split into several formatted
            // runs.
            if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"si")
                shared.append(xml.readElementText(QXmlStreamReader::IncludeChildElements));
        }
    }
    QList<QStringList> rows;
    QXmlStreamReader xml(unzipEntry(archive, QStringLiteral("xl/worksheets/sheet1.xml")));
    QString type;
    int column = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement() && xml.name() == u"row") {
            rows.append(QStringList());
        } else if (xml.isStartElement() && xml.name() == u"c") {
            // Type and column are remembered here because the value arrives in a later child
            // element of the same cell.
            type = xml.attributes().value(QLatin1String("t")).toString();
            column = 0;
            // Turns the letters of a cell reference into a number in base 26, with A as 1, and
            // stops at the row digits. "C5" gives 3; "AB7" gives 1 * 26 + 2 = 28.
            for (const QChar c : xml.attributes().value(QLatin1String("r"))) {
                if (!c.isLetter())
                    break;
                column = column * 26 + (c.unicode() - u'A' + 1);
            }
            // Makes the column zero-based, so "C5" ends as 2. A cell without a reference ends as
            // -1, which adds no padding below and puts its text right after the previous one.
            --column;
        } else if (xml.isStartElement() && (xml.name() == u"is" || xml.name() == u"v")) {
            // Only a "v" element in a cell of type "s" is an index. An "is" element holds the text
            // itself, and a "v" in any other cell is the value.
            const bool sharedIndex = xml.name() == u"v" && type == u"s";
            QString text = xml.readElementText(QXmlStreamReader::IncludeChildElements);
            if (sharedIndex)
                text = shared.value(text.toInt());
            QStringList &row = rows.last();
            // Fills the gap up to the cell's column. If a row holds A and then C, the size is 1
            // and the column 2, so one empty string goes in before C's text lands at index 2.
            while (row.size() < column)
                row.append(QString());
            row.append(text);
        }
    }
    return rows;
}

// A wallet movement as the server sends it. The amount is a QJsonValue so that a case can choose
// the JSON type as well as the number; all other fields are fixed, and the expected texts in the
// movement and export cases are written against them.
QJsonObject movement(const QString &direction, const QJsonValue &amount)
{
    return {{"avatar", QJsonObject{{"avatarUrl", ""}, {"uname", "Ayşe"}, {"isWoman", true}}},
            {"branch", QJsonObject{{"branchName", "Merkez"}}},
            {"createdAt", "2026-12-17T09:30:00.000"},
            {"uname", "Ayşe Kaya"},
            {"nameSurname", "Ayşe Kaya"},
            {"userId", "m1"},
            {"title", "Kredi yükleme"},
            {"urunler", "Protein bar"},
            {"createdusername", "Personel"},
            {"direction", direction},
            {"amount", amount}};
}

// A member row for the credit and debit reports. An Undefined isWoman leaves the key out, which is
// how the "absent" case is made. It has no registerDate and no avatarUrl; memberPrint relies on
// that for its first comparison.
QJsonObject memberRow(const QJsonValue &isWoman)
{
    QJsonObject row{{"branch", QJsonObject{{"branchName", "Merkez"}}},
                    {"uname", "Deniz"},
                    {"nameSurname", "Deniz Ak"},
                    {"objectId", "m2"},
                    {"gsmNo", "+90 532 000 11 22"},
                    {"credit", 250},
                    {"createdAt", "2026-03-04T10:00:00.000"}};
    if (!isWoman.isUndefined())
        row.insert("isWoman", isWoman);
    return row;
}

// A row of the full listing. The two dates differ on purpose of the checks: createdAt is 1
// December and tarih 10 December, so the shown date tells which field was read. The amounts also
// fit together, 1500 being 1000 paid plus 500 open.
QJsonObject listingRow(const QString &type, const QString &direction, const QJsonObject &extra = {})
{
    // The id is the type in lower case plus "1", so "PLAN" becomes "plan1". The button case
    // recognises the opened row by it, as in "plan:plan1".
    QJsonObject row{{"objectId", QString(type.toLower() + u'1')},
                    {"type", type},
                    {"direction", direction},
                    {"createdAt", "2026-12-01T08:00:00.000"},
                    {"tarih", "2026-12-10T08:00:00.000"},
                    {"tutar", 1500},
                    {"odenen", 1000},
                    {"kalan", 500},
                    {"detay", "Yıllık üyelik"},
                    {"aciklama", "Not"},
                    {"belgeNo", "A-1"}};
    // Inserting an existing key replaces its value, so extra can override a default field as well
    // as add one such as "cancel".
    for (auto it = extra.begin(); it != extra.end(); ++it)
        row.insert(it.key(), it.value());
    return row;
}

} // namespace

// ClientWireTest supplies the recording routes; the class adds the signed-in app and the window
// that hosts the page. Cases follow one order: sign in, set the answer, show the page, wait for it
// to load, then compare. The answer has to be in place before the page is shown, because showing
// it starts the first query.
class TestFinansWalletReports : public testsupport::ClientWireTest
{
    Q_OBJECT

    TestApp m_app;
    // Declared after the app, so it is destroyed before it and a page still open does not outlive
    // the app it was built on.
    ReportWindow m_window;

    // Starts a case, or the second half of one, from a clean state. The old page and its routes go
    // before the staff member changes, and the recording starts anew after the sign-in, so request
    // counts refer to what follows. declaredKeys needs this when it expects a count of 0 after an
    // earlier page has already sent a request.
    void signIn(const Staff &staff)
    {
        m_window.close();
        closeRoutes();
        m_app.signIn(staff);
        QVERIFY(recordRoutes());
    }

    // Shows the listing for member "u1". The order function is on by default, so an order row gets
    // its button unless the case turns it off.
    UserHesapFullDokum *listing(HesapDokumOpeners openers = {}, bool orderFunction = true)
    {
        return m_window.show(new UserHesapFullDokum(member(), std::move(openers), orderFunction));
    }

private slots:
    // Qt Test runs this after each case and each data row, also after a failed one. The page is
    // closed before the routes and the app behind it are taken down.
    void cleanup()
    {
        m_window.close();
        stopRecording();
        m_app.reset();
        // The layout case runs in other languages, some of them right to left. Other cases compare
        // literal Turkish such as "Kadın" or "Numara kopyalandı", so language and direction are
        // put back here.
        core::Lang::load(QStringLiteral("tr"));
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }

    // ---- full account listing ----

    void listingCells_data()
    {
        // The columns durum and type hold language keys, not shown texts; the case translates
        // them. An empty type stands for an empty cell. red says whether the status is painted red
        // (cancelled) or green (active).
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("durum");
        QTest::addColumn<bool>("red");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("odenen");
        QTest::addColumn<QString>("kalan");
        QTest::addColumn<bool>("button");

        // listingRow does hold 1000 paid and 500 open here, so the dashes prove that the values
        // are left out because of the type and not because they are missing.
        QTest::newRow("payment in: no paid or open part, whatever the reply holds")
            << listingRow("PAYMENT", "in") << "aktif" << false << "tahsilat"
            << " - "
            << " - " << true;
        QTest::newRow("payment out") << listingRow("PAYMENT", "out") << "aktif" << false << "odeme"
                                     << " - "
                                     << " - " << true;
        // Either flag alone is enough for the cancelled status: this row has cancel without
        // remove, the next one has remove without cancel.
        QTest::newRow("instalment, cancelled but not removed")
            << listingRow("PLAN", "out", {{"cancel", true}, {"remove", false}}) << "iptal" << true
            << "taksit"
            << "1.000,00"
            << "500,00" << true;
        QTest::newRow("removed order")
            << listingRow("ORDER", "out", {{"remove", true}}) << "iptal" << true << "satis"
            << "1.000,00"
            << "500,00" << true;
        // The direction picks the label of an order: "in" is a purchase and "out", as in the row
        // above, a sale. For payments "in" is a collection and "out" a payment made.
        QTest::newRow("purchase order") << listingRow("ORDER", "in") << "aktif" << false << "alim"
                                        << "1.000,00"
                                        << "500,00" << true;
        QTest::newRow("unknown type: no label, no button")
            << listingRow("TRANSFER", "in") << "aktif" << false << ""
            << "1.000,00"
            << "500,00" << false;
    }
    void listingCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, durum);
        QFETCH(bool, red);
        QFETCH(QString, type);
        QFETCH(QString, odenen);
        QFETCH(QString, kalan);
        QFETCH(bool, button);
        // The admin and the default order function leave permissions out of the matter, so whether
        // there is a button depends on the row's type alone.
        signIn(Staff::admin());
        routes().answerSuccess(reply({row}));
        UserHesapFullDokum *page = listing();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        QVERIFY(!engineOf(page).error);

        const int durumColumn = columnOf(page, Lang::txt("h_durum"));
        QCOMPARE(textAt(page, 0, durumColumn), Lang::txt(durum));
        const WalletCell durumCell = cellAt(page, 0, durumColumn);
        // The colour is not part of the model's text, so it is read from the delegate's cell.
        QCOMPARE(durumCell.colour, red ? tmpl::Template::colorRed() : tmpl::Template::colorGreen());
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_type"))),
                 type.isEmpty() ? QString() : Lang::txt(type));
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_odenen"))), odenen);
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_kalan"))), kalan);
        // 1500 is shown with a dot for thousands, a comma for decimals and two decimals. The
        // movements report shows its amounts differently, see movementCells.
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_tutar"))), QStringLiteral("1.500,00"));
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_tarih"))),
                 QStringLiteral("10-12-2026 08:00"));
        const WalletCell view = cellAt(page, 0, columnOf(page, Lang::txt("h_goruntule")));
        // Only the kind is compared here; what a press on the button does is covered by
        // listingViewButtons.
        QCOMPARE(view.kind == WalletCellKind::Button, button);
        // The query carries the member and the first page of 30, nothing else.
        QCOMPARE(routes().last().path, QStringLiteral("finans/hesap-hareketleri/u1"));
        QCOMPARE(routes().last().query, QStringLiteral("limit=30&skip=0"));
    }

    // An order row needs the "order" function; a payment row needs "showPaymentInfo" (asked
    // again at the press); a page or function answering true reloads the listing, false not.
    void listingViewButtons()
    {
        // This key opens the page but does not include showPaymentInfo. With the order function
        // off as well, only the instalment row may offer its button.
        signIn(Staff().grant(QStringLiteral("finans-st_profile_report_page")));
        routes().answerSuccess(reply(
            {listingRow("PLAN", "out"), listingRow("ORDER", "out"), listingRow("PAYMENT", "in")}));
        // Shared pointers, because the openers are copied into two pages and run later as
        // coroutines. All copies write to the same list and read the same answer, so flipping the
        // answer below also affects openers already handed over.
        auto opened = std::make_shared<QStringList>();
        auto answer = std::make_shared<bool>(false);
        // Makes an opener that notes its kind and the row's id, such as "order:order1", and then
        // returns the current answer in place of a real page.
        const auto opener = [opened, answer](const char *kind) {
            return [opened, answer, kind](QWidget *, QString id) -> QCoro::Task<bool> {
                opened->append(QLatin1String(kind) + u':' + id);
                co_return *answer;
            };
        };
        HesapDokumOpeners openers;
        openers.instalment = opener("plan");
        openers.order = opener("order");
        openers.payment = opener("payment");
        UserHesapFullDokum *page = listing(openers, false);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        const int view = columnOf(page, Lang::txt("h_goruntule"));
        QCOMPARE(cellAt(page, 0, view).kind, WalletCellKind::Button);
        QCOMPARE(cellAt(page, 1, view).kind, WalletCellKind::Empty);
        QCOMPARE(cellAt(page, 2, view).kind, WalletCellKind::Empty);

        const int queries = page->queryCount();
        // Calls openRow directly, past the missing buttons. The list of opened rows staying empty
        // shows that the permission is checked in openRow too and not just when the button is
        // drawn.
        QVERIFY(ranToEnd(page->openRow(listingRow("ORDER", "out"))));
        QVERIFY(ranToEnd(page->openRow(listingRow("PAYMENT", "in"))));
        QVERIFY(opened->isEmpty());

        // A click on the button opens the instalment; a false answer leaves the list.
        report::ReportTableView *table = reportOf(page)->table();
        // visualRect gives viewport coordinates, so the click has to go to the viewport and not to
        // the table, whose headers would shift the position.
        const QRect cell = table->visualRect(table->model()->index(0, view));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE_WITH_TIMEOUT(*opened, QStringList{"plan:plan1"}, kLimit);
        QCOMPARE(page->queryCount(), queries);

        *answer = true;
        // Signs in on the running app without closing the window, unlike the helper signIn. The
        // same page stays open, so the payment can open now only if the key is looked up at the
        // press and not remembered from when the page was built.
        m_app->signIn(Staff()
                          .grant(QStringLiteral("finans-st_profile_report_page"))
                          .grant(QStringLiteral("finans-showPaymentInfo")));
        QVERIFY(ranToEnd(page->openRow(listingRow("PAYMENT", "in"))));
        QCOMPARE(opened->last(), QStringLiteral("payment:payment1"));
        // The answer is now true, so one more query follows. Together with the unchanged count
        // after the click above this covers both outcomes of an opener.
        QTRY_COMPARE_WITH_TIMEOUT(page->queryCount(), queries + 1, kLimit);

        // A new page with the order function on and the payment key still granted: the order and
        // payment rows that were empty before now have buttons. The column index found on the
        // first page is used again, as both pages have the same columns.
        auto *withOrders = m_window.show(new UserHesapFullDokum(member(), openers, true));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(withOrders), kLimit);
        QCOMPARE(cellAt(withOrders, 1, view).kind, WalletCellKind::Button);
        QCOMPARE(cellAt(withOrders, 2, view).kind, WalletCellKind::Button);
        QVERIFY(ranToEnd(withOrders->openRow(listingRow("ORDER", "out"))));
        QCOMPARE(opened->last(), QStringLiteral("order:order1"));
    }

    // Over the stand-in: the seeded member's instalments, order and payments, newest first.
    void listingOverStandin()
    {
        m_app.signIn({.staff = Staff::admin(), .startServer = true});
        auto *page = m_window.show(new UserHesapFullDokum(member(QStringLiteral("tahsilatOrnek")),
                                                          HesapDokumOpeners{}, false));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        QVERIFY2(!engineOf(page).error, qPrintable(engineOf(page).error.value_or(QString())));
        // All 11 records fit into the first page of 30, so the ids below are the complete listing.
        QCOMPARE(engineOf(page).totalCount, 11);
        QStringList ids;
        for (const QJsonObject &row : std::as_const(engineOf(page).items))
            ids << row.value("objectId").toString();
        // Due days of the instalments and payment days are relative to the seeding day.
        QCOMPARE(ids,
                 (QStringList{"taksitOrnek5", "taksitOrnek4", "siparisOrnek1", "tahsilatDolar1",
                              "tahsilatIptal1", "taksitOrnek3", "tahsilatNakit1", "tahsilatHavale1",
                              "taksitOrnek2", "taksitOrnek1", "tahsilatKart1"}));
        const int type = columnOf(page, Lang::txt("h_type"));
        const int durum = columnOf(page, Lang::txt("h_durum"));
        const int tutar = columnOf(page, Lang::txt("h_tutar"));
        const int kalan = columnOf(page, Lang::txt("h_kalan"));
        QCOMPARE(textAt(page, 0, durum), Lang::txt("iptal"));
        QCOMPARE(textAt(page, 2, type), Lang::txt("satis"));
        QCOMPARE(textAt(page, 2, tutar), QStringLiteral("6.000,00"));
        QCOMPARE(textAt(page, 4, type), Lang::txt("tahsilat"));
        QCOMPARE(textAt(page, 4, durum), Lang::txt("iptal"));
        // A cancelled payment keeps its dash for the open part; cancelling changes the status, not
        // the rule for payments.
        QCOMPARE(textAt(page, 4, kalan), QStringLiteral(" - "));
        QCOMPARE(textAt(page, 8, type), Lang::txt("taksit"));
        QCOMPARE(textAt(page, 8, kalan), QStringLiteral("1.000,00"));

        // Paging on the server, and its permission.
        FinanceProvider provider;
        // Three rows after skipping two. Index 2 of the full list is siparisOrnek1, so that is the
        // first item expected, while totalCount stays 11 whatever the window is.
        const core::RestResult window =
            QCoro::waitFor(provider.hesapDokumu(QStringLiteral("tahsilatOrnek"), PageWindow{3, 2}));
        QVERIFY(window.success);
        const QJsonArray items = window.result.toObject().value("items").toArray();
        QCOMPARE(items.size(), 3);
        QCOMPARE(items.at(0).toObject().value("objectId").toString(), "siparisOrnek1");
        QCOMPARE(window.result.toObject().value("totalCount").toInt(), 11);
        // Asks the server directly as staff without any authority, past the check in the page, so
        // the 403 is the server's own answer. The reader below differs by the one key and gets
        // 200.
        auto nobody = m_app->standin().newStaffClient({{"authorities", QJsonObject{}}});
        const auto refused = QCoro::waitFor(nobody->get(
            m_app->standin().tenantUrl(QStringLiteral("finans/hesap-hareketleri/tahsilatOrnek"))));
        QCOMPARE(refused.status, 403);
        auto reader = m_app->standin().newStaffClient(
            {{"authorities", QJsonObject{{"finans-st_profile_report_page", true}}}});
        const auto read = QCoro::waitFor(reader->get(
            m_app->standin().tenantUrl(QStringLiteral("finans/hesap-hareketleri/tahsilatOrnek"))));
        QCOMPARE(read.status, 200);
    }

    // ---- wallet statement ----

    void statementCells_data()
    {
        QTest::addColumn<QJsonObject>("row");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<bool>("green");
        QTest::addColumn<QString>("user");

        // The creator's name is nested in a record of its own. The last row leaves the record out
        // and expects an empty cell.
        const QJsonObject user{{"nameSurname", "Kasiyer Ali"}};
        QTest::newRow("out 50 is -50, red arrow forward")
            << QJsonObject{{"direction", "out"}, {"amount", 50}, {"createdUser", user}} << "-50,00"
            << "arrow_forward" << false << "Kasiyer Ali";
        // The amount arrives as the text "12.5" here and must still be read as a number to give
        // "12,50".
        QTest::newRow("in keeps the amount, green arrow back")
            << QJsonObject{{"direction", "in"}, {"amount", "12.5"}, {"createdUser", user}}
            << "12,50"
            << "arrow_back" << true << "Kasiyer Ali";
        // Arrow and sign follow different tests. Anything that is not "in" gets the red forward
        // arrow, but the minus is added for "out" alone, so 7 stays "7,00".
        QTest::newRow("neither in nor out counts as out, no user record")
            << QJsonObject{{"direction", "transfer"}, {"amount", 7}} << "7,00"
            << "arrow_forward" << false << "";
    }
    void statementCells()
    {
        QFETCH(QJsonObject, row);
        QFETCH(QString, amount);
        QFETCH(QString, icon);
        QFETCH(bool, green);
        QFETCH(QString, user);
        signIn(Staff::admin());
        // The fields that are the same in each data row are added here, which keeps the table to
        // what varies. The fetched row is a local copy.
        row.insert("efektifTarih", "2026-12-17T14:05:00.000");
        row.insert("title", "Hediye kredi");
        routes().answerSuccess(reply({row}));
        auto *page = m_window.show(new UserSanalCuzdanExtre(member()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_amount"))), amount);
        const WalletCell arrow = cellAt(page, 0, columnOf(page, Lang::txt("h_direction")));
        QCOMPARE(arrow.kind, WalletCellKind::Icon);
        QCOMPARE(arrow.icon, icon);
        QCOMPARE(arrow.colour, green ? tmpl::Template::colorGreen() : tmpl::Template::colorRed());
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_createdUser"))), user);
        QCOMPARE(textAt(page, 0, columnOf(page, Lang::txt("h_efektifTarih"))),
                 QStringLiteral("17-12-2026 14:05"));
        // Every branch: "branch" goes out bare.
        QCOMPARE(routes().last().path, QStringLiteral("finans/sanal-cuzdan/cuzdan-extre/u1"));
        QCOMPARE(routes().last().query, QStringLiteral("limit=30&skip=0&branch"));
    }

    // ---- movements, credits and debits ----

    void movementCells_data()
    {
        // Each row gives two pairs of texts, as screen and print differ: an empty side is " - " on
        // screen and "-" in print, and the currency is added in print only. Amounts keep their
        // plain form, 150 as "150" and 12.5 as "12.5".
        QTest::addColumn<QString>("direction");
        QTest::addColumn<QJsonValue>("amount");
        QTest::addColumn<QString>("load");
        QTest::addColumn<QString>("spend");
        QTest::addColumn<QString>("printLoad");
        QTest::addColumn<QString>("printSpend");
        QTest::newRow("load of the number 150") << "in" << QJsonValue(150) << "150"
                                                << " - "
                                                << "150 TL"
                                                << "-";
        QTest::newRow("spend with decimals") << "out" << QJsonValue(12.5) << " - "
                                             << "12.5"
                                             << "-"
                                             << "12.5 TL";
        QTest::newRow("neither in nor out") << "transfer" << QJsonValue(9) << " - "
                                            << " - "
                                            << "-"
                                            << "-";
    }
    void movementCells()
    {
        QFETCH(QString, direction);
        QFETCH(QJsonValue, amount);
        QFETCH(QString, load);
        QFETCH(QString, spend);
        QFETCH(QString, printLoad);
        QFETCH(QString, printSpend);
        signIn(Staff::admin());
        const QJsonObject row = movement(direction, amount);
        routes().answerSuccess(reply({row}));
        auto *page = m_window.show(new SanalCuzdanRaporPage());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        // Columns are addressed by position in this report: 7 is the load, 8 the spend, 1 the
        // branch and 2 the date. A change in the column order has to be followed here.
        QCOMPARE(textAt(page, 0, 7), load);
        QCOMPARE(textAt(page, 0, 8), spend);
        QCOMPARE(textAt(page, 0, 1), QStringLiteral("Merkez"));
        QCOMPARE(textAt(page, 0, 2), QStringLiteral("17-12-2026 09:30"));
        // The cell in column 3 must carry something to press; the action is not run here.
        QVERIFY(cellAt(page, 0, 3).action);
        // The printed row is a list of six values of its own and not the table's columns: the
        // branch, for example, is on screen but not in it.
        QCOMPARE(page->printRow(row), (QStringList{"17-12-2026 09:30", "Ayşe Kaya", "Kredi yükleme",
                                                   "Personel", printLoad, printSpend}));
    }

    // Today's movements in ascending order, 30 to a page; the direction goes with the next
    // query; without both dates nothing is asked and the failure is shown.
    void movementQuery()
    {
        signIn(Staff::admin());
        routes().answerSuccess(reply({movement("in", 5)}));
        auto *page = m_window.show(new SanalCuzdanRaporPage());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
        const QDate today = QDate::currentDate();
        const QString todayText = today.toString(Qt::ISODate);
        QCOMPARE(routes().last().path, QStringLiteral("finans/sanal-cuzdan/cuzdan-hareketleri"));
        // The expected query is written readably and encoded afterwards. arg fills both places of
        // %1 with today's date, then colons become %3A and the empty list %5B%5D. staffId and
        // direction have no value yet and go out as bare names.
        QCOMPARE(routes().last().query,
                 QStringLiteral("startDate=%1T00:00:00.000&expiryDate=%1T23:59:59.000&staffId&"
                                "orderBy=ASC&skip=0&limit=30&direction&branch=[]")
                     .arg(todayText)
                     .replace(u':', QStringLiteral("%3A"))
                     .replace(QStringLiteral("[]"), QStringLiteral("%5B%5D")));

        page->setDirection(QStringLiteral("out"));
        const int before = routes().count();
        QCOMPARE(routes().count(), before); // choosing does not query by itself
        page->refresh();
        QTRY_COMPARE_WITH_TIMEOUT(routes().count(), before + 1, kLimit);
        // The ampersands on both sides show that the value fills the place where the bare
        // "direction" stood and that nothing else is attached to it.
        QVERIFY(routes().last().query.contains(QStringLiteral("&direction=out&")));

        // Clearing one end of the range is enough to make it incomplete. The refresh then ends in
        // an error and drops the rows already loaded, and the request count stays where the
        // previous refresh left it.
        page->reportModel()->startDate.reset();
        page->refresh();
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(page).error.has_value(), kLimit);
        QCOMPARE(*engineOf(page).error, Lang::txt("sanal_cuzdan_tarih_araligi_secin"));
        QVERIFY(engineOf(page).items.isEmpty());
        QCOMPARE(routes().count(), before + 1);
    }

    void memberCells_data()
    {
        // The boolean true and the text "true" count as a woman; false, a missing field and any
        // other text count as a man. "evet" is there to show that a non-empty text alone is not
        // enough.
        QTest::addColumn<QJsonValue>("isWoman");
        QTest::addColumn<QString>("gender");
        QTest::newRow("true") << QJsonValue(true) << "Kadın";
        QTest::newRow("text true") << QJsonValue("true") << "Kadın";
        QTest::newRow("false") << QJsonValue(false) << "Erkek";
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << "Erkek";
        QTest::newRow("other text") << QJsonValue("evet") << "Erkek";
    }
    void memberCells()
    {
        QFETCH(QJsonValue, isWoman);
        QFETCH(QString, gender);
        signIn(Staff::admin());
        const QJsonObject row = memberRow(isWoman);
        routes().answerSuccess(reply({row}));
        auto *credits = m_window.show(new SanalCuzdanArtilarRapor());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(credits), kLimit);
        // Column 3 is the gender with its icon and column 5 the balance. The same word must also
        // end the printed row, so table and print agree.
        const WalletCell sex = cellAt(credits, 0, 3);
        QCOMPARE(sex.text, gender);
        QCOMPARE(sex.icon, gender == u"Kadın" ? QStringLiteral("female") : QStringLiteral("male"));
        QCOMPARE(credits->printRow(row).last(), gender);
        const WalletCell balance = cellAt(credits, 0, 5);
        QCOMPARE(balance.kind, WalletCellKind::Pill);
        QCOMPARE(balance.text, QStringLiteral("250"));
        QCOMPARE(balance.colour, tmpl::Template::colorGreen());
        QCOMPARE(balance.icon, QStringLiteral("add_circle"));
        QCOMPARE(routes().last().path, QStringLiteral("finans/sanal-cuzdan/artilar"));
        // Several branches may be chosen: the choice goes as a JSON list, none chosen "[]".
        QCOMPARE(routes().last().query, QStringLiteral("limit=30&skip=0&branch=%5B%5D"));

        // Uses the same answer as the credits page. The positive 250 comes out red and without an
        // icon, so the colour belongs to the report and is not worked out from the sign of the
        // balance.
        auto *debits = m_window.show(new SanalCuzdanEksilerRapor());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(debits), kLimit);
        QCOMPARE(cellAt(debits, 0, 5).colour, tmpl::Template::colorRed());
        QVERIFY(cellAt(debits, 0, 5).icon.isEmpty());
        QCOMPARE(routes().last().path, QStringLiteral("finans/sanal-cuzdan/eksiler"));
    }

    // Calls the print function directly, so neither sign-in nor page is needed. The six values are
    // date, picture, phone, name, balance and gender. The row has a createdAt, yet the date is
    // empty until registerDate is added, so the two are not interchangeable.
    void memberPrint()
    {
        QJsonObject row = memberRow(true);
        QCOMPARE(wallet_report::memberPrintRow(row),
                 (QStringList{"", "-", "+90 532 000 11 22", "Deniz Ak", "250", "Kadın"}));
        row.insert("registerDate", "2026-03-04T10:00:00.000");
        row.insert("avatarUrl", "https://cdn/x.png");
        QCOMPARE(wallet_report::memberPrintRow(row).mid(0, 2),
                 (QStringList{"04-03-2026", "https://cdn/x.png"}));
        // An empty record still gives all six values: an empty date, dashes, and the gender that a
        // missing isWoman leads to. The number of columns therefore does not depend on the data.
        QCOMPARE(wallet_report::memberPrintRow(QJsonObject{}),
                 (QStringList{"", "-", "-", "-", "-", "Erkek"}));
    }

    // A tap on an empty phone does nothing; on a number it copies it with the notice.
    void phoneCopy()
    {
        signIn(Staff::admin());
        // The empty reply is enough, as copyPhone gets its row from the caller. There is no wait
        // on loaded() here because an empty list would not satisfy it.
        routes().answerSuccess(reply({}));
        auto *credits = m_window.show(new SanalCuzdanArtilarRapor());
        // A known text in the clipboard beforehand makes "nothing was copied" visible; an empty
        // clipboard could not be told from a copied empty number.
        QGuiApplication::clipboard()->setText(QStringLiteral("önce"));
        credits->copyPhone(QJsonObject{{"gsmNo", ""}});
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("önce"));
        QVERIFY(widget::ToastLayer::of(credits)->toasts().isEmpty());
        credits->copyPhone(memberRow(true));
        QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("+90 532 000 11 22"));
        const QList<widget::Toast *> toasts = widget::ToastLayer::of(credits)->toasts();
        QCOMPARE(toasts.size(), 1);
        QCOMPARE(toasts.first()->text(), QStringLiteral("Numara kopyalandı: +90 532 000 11 22"));
        QCOMPARE(toasts.first()->durationMs(), 1500);
        QVERIFY(!cellAt(credits, 0, 2).action); // no rows: nothing to press
    }

    // ---- declared keys ----

    void declaredKeys_data()
    {
        // The number selects the page in the switch of the case below. The key is used twice: it
        // is granted in the first half and must be named in the refusal in the second.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("page");
        QTest::newRow("full listing") << "finans-st_profile_report_page" << 0;
        QTest::newRow("wallet statement") << "finans-st_cuzdan_page" << 1;
        QTest::newRow("movements") << "finans-cuzdanHareketleri" << 2;
        QTest::newRow("credits") << "finans-cuzdanArtilar" << 3;
        QTest::newRow("debits") << "finans-cuzdanEksiler" << 4;
    }
    void declaredKeys()
    {
        QFETCH(QString, key);
        QFETCH(int, page);
        // Builds a new page on each call, since the case needs one for the holder of the key and
        // another for the person refused.
        const auto open = [this, page]() -> QWidget * {
            switch (page) {
            case 0:
                return m_window.show(new UserHesapFullDokum(member(), {}, false));
            case 1:
                return m_window.show(new UserSanalCuzdanExtre(member()));
            case 2:
                return m_window.show(new SanalCuzdanRaporPage());
            case 3:
                return m_window.show(new SanalCuzdanArtilarRapor());
            default:
                return m_window.show(new SanalCuzdanEksilerRapor());
            }
        };
        // The row only has to count as one item, because this case looks at the number of rows and
        // not at their cells. That is why the statement (page 1) can make do with a listing row.
        const QJsonObject row = page == 2   ? movement("in", 1)
                                : page <= 1 ? listingRow("PLAN", "out")
                                            : memberRow(true);

        // A holder of the key the entries admit sees the rows.
        signIn(Staff().grant(key));
        routes().answerSuccess(reply({row}));
        QWidget *shown = open();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(shown), kLimit);
        QVERIFY2(!engineOf(shown).error, qPrintable(engineOf(shown).error.value_or(QString())));
        QCOMPARE(engineOf(shown).items.size(), 1);

        // Someone with other finance keys gets the refusal and nothing is asked.
        signIn(Staff().grant(QStringLiteral("finans-st_add_payment")));
        // A row is on offer here too. If the page did ask, it would receive data and the checks
        // for an error, for no items and for no requests would fail.
        routes().answerSuccess(reply({row}));
        QWidget *refused = open();
        QTRY_VERIFY_WITH_TIMEOUT(engineOf(refused).error.has_value(), kLimit);
        // The message starts with the general refusal and names the key that is lacking, so both
        // parts are checked and the wording between them is left free.
        QVERIFY(engineOf(refused).error->startsWith(Lang::txt("yetkisiz_islem")));
        QVERIFY(engineOf(refused).error->contains(key));
        QVERIFY(engineOf(refused).items.isEmpty());
        QCOMPARE(routes().count(), 0);
    }

    // ---- export ----

    void spreadsheetReadBack()
    {
        signIn(Staff::admin());
        // The exported files go into this directory, which is removed with everything in it when
        // the case ends.
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(dir.path()));
        // A fixed clock, so that nothing in the export depends on the day the test is run.
        report::ReportOutputSeams::setClock(
            [] { return QDateTime(QDate(2026, 12, 17), QTime(10, 0, 0)); });
        // QVERIFY and QCOMPARE return from the case when they fail, so the reset has to sit in a
        // guard to run in that case too. Being declared after the directory, it runs before the
        // directory is removed.
        const auto restore = qScopeGuard([] { report::ReportOutputSeams::reset(); });

        routes().answerSuccess(reply({movement("in", 150), movement("out", 12.5)}));
        auto *movements = m_window.show(new SanalCuzdanRaporPage());
        QTRY_VERIFY_WITH_TIMEOUT(loaded(movements), kLimit);
        // The optional is empty if the export runs past the limit, and the result inside it has
        // its own ok flag; both are checked before the path is used.
        const auto written = testsupport::awaitWithin(
            report::ReportExport::exportReport(m_window.get(), &engineOf(movements),
                                               report::OutputKind::Excel, report::RowScope::All),
            std::chrono::milliseconds(kLimit));
        QVERIFY(written && written->ok);
        // Every row was asked for: limit 0 with skip 0.
        QVERIFY(routes().last().query.contains(QStringLiteral("&skip=0&limit=0&")));
        const QList<QStringList> rows = sheetRows(written->path);
        // One header row and two movements.
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows.at(0),
                 (QStringList{Lang::txt("tarih"), Lang::txt("musteri"), Lang::txt("islem"),
                              Lang::txt("yetkili"), Lang::txt("yukleme"), Lang::txt("harcama")}));
        QCOMPARE(rows.at(1), (QStringList{"17-12-2026 09:30", "Ayşe Kaya", "Kredi yükleme",
                                          "Personel", "150 TL", "-"}));
        // mid(4) takes the load and spend columns. The second movement goes out, so the load is
        // "-" and the spend has the amount with its currency, the reverse of the row above.
        QCOMPARE(rows.at(2).mid(4), (QStringList{"-", "12.5 TL"}));

        // The wallet statement's columns export their texts.
        routes().answerSuccess(
            reply({QJsonObject{{"direction", "out"},
                               {"amount", 50},
                               {"title", "Harcama"},
                               {"efektifTarih", "2026-12-17T14:05:00.000"},
                               {"createdUser", QJsonObject{{"nameSurname", "Ali"}}}}}));
        auto *statement = m_window.show(new UserSanalCuzdanExtre(member()));
        QTRY_VERIFY_WITH_TIMEOUT(loaded(statement), kLimit);
        // Exports the rows already on the page, where the movements above were exported with
        // RowScope::All, which sent a query of its own.
        const auto second = testsupport::awaitWithin(
            report::ReportExport::exportReport(m_window.get(), &engineOf(statement),
                                               report::OutputKind::Excel, report::RowScope::Shown),
            std::chrono::milliseconds(kLimit));
        QVERIFY(second && second->ok);
        const QList<QStringList> statementRows = sheetRows(second->path);
        QCOMPARE(statementRows.size(), 2);
        // On screen the direction is an arrow; in the sheet it is the word for "out". The amount
        // keeps the sign and the two decimals of the screen.
        QCOMPARE(statementRows.at(1),
                 (QStringList{Lang::txt("r_out"), "Ali", "17-12-2026 14:05", "Harcama", "-50,00"}));
    }

    // ---- layout ----

    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        // Switches the language before any page is built and holds it until the case ends, since
        // the pages take their headers and direction from it.
        const testsupport::LanguageScope scope(language);
        const QString renders = testsupport::renderDir();
        // For a size of 1280 by 800 in Turkish this gives "1280x800-tr.png"; the view's name is
        // put in front when the file is saved.
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);

        // The page is kept as a function and not as a widget, so each one is built inside the loop
        // after its own answer has been set.
        struct View
        {
            const char *name;
            QJsonArray rows;
            std::function<QWidget *()> make;
        };
        QJsonArray movements, members, listingRows, statementRows;
        // Twelve rows with a mix of cases. Every third movement goes out. Balances alternate in
        // sign: row 2 has 60 * 2 + 5 = 125 and row 3 has -40 * 3 = -120. The listing runs through
        // payment, instalment and order in turn.
        for (int i = 0; i < 12; ++i) {
            QJsonObject row = movement(i % 3 == 0 ? "out" : "in", 25 * (i + 1));
            row.insert("uname", QStringLiteral("Üye %1").arg(i + 1));
            movements.append(row);
            QJsonObject person = memberRow(i % 2 == 0);
            person.insert("credit", i % 2 ? -40 * i : 60 * i + 5);
            person.insert("uname", QStringLiteral("Üye %1").arg(i + 1));
            members.append(person);
            // Row 4 is the one cancelled entry. 4 % 3 is 1, so it is an instalment, and its status
            // shows in red among the green ones.
            listingRows.append(listingRow(i % 3 == 0 ? "PAYMENT" : (i % 3 == 1 ? "PLAN" : "ORDER"),
                                          i % 2 ? "in" : "out", {{"cancel", i == 4}}));
            statementRows.append(
                QJsonObject{{"direction", i % 2 ? "in" : "out"},
                            {"amount", 10 * (i + 1)},
                            {"title", QStringLiteral("Cüzdan işlemi %1").arg(i + 1)},
                            {"efektifTarih", "2026-12-17T14:05:00.000"},
                            {"createdUser", QJsonObject{{"nameSurname", "Ali"}}}});
        }
        const QList<View> views{
            {"wallet-movements", movements, [] { return new SanalCuzdanRaporPage(); }},
            {"wallet-credits", members, [] { return new SanalCuzdanArtilarRapor(); }},
            {"wallet-debits", members, [] { return new SanalCuzdanEksilerRapor(); }},
            {"account-listing", listingRows,
             [] { return new UserHesapFullDokum(member(), {}, true); }},
            {"wallet-statement", statementRows, [] { return new UserSanalCuzdanExtre(member()); }},
        };
        for (const View &view : views) {
            // A total of 40 against a page size of 30 means that there is a second page, so the
            // view is laid out as part of a longer list.
            routes().answerSuccess(reply(view.rows, 40));
            QWidget *page = m_window.show(view.make(), size);
            // Sizes and positions are checked below, and these are settled only after the window
            // has been shown by the platform.
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit);
            QVERIFY(!engineOf(page).error);
            report::ReportTableView *table = reportOf(page)->table();
            QTRY_VERIFY_WITH_TIMEOUT(table->isVisible(), kLimit);
            // The table stays inside the window; wide columns scroll sideways.
            QVERIFY(table->mapTo(m_window.get(), QPoint(table->width(), 0)).x() <= size.width());
            // The table has to follow the language: right to left for a language written that way,
            // left to right for the others.
            QCOMPARE(table->layoutDirection(),
                     scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
            // Pictures are written only when a render folder is given. The window must have
            // finished its layout first, or the picture would catch it half arranged.
            if (!renders.isEmpty()) {
                QVERIFY(laidOut(m_window.get()));
                m_window->grab().save(renders + u'/' + QLatin1String(view.name) + u'-' + suffix);
                // A second picture with a selected row. chopped(4) takes the ".png" off the
                // suffix, so this name is passed without an extension.
                testsupport::saveSelectedRow(*m_window.get(), QLatin1String(view.name) +
                                                                  QStringLiteral("-selected-") +
                                                                  suffix.chopped(4));
            }
            // Closes the page before the next answer is set, so the reply meant for the next view
            // cannot reach this one.
            m_window.close();
        }
    }
};

// Creates the QApplication that widgets need and runs the private slots as cases. The class with
// Q_OBJECT is defined in a source file, so its generated moc code has to be included after it.
QTEST_MAIN(TestFinansWalletReports)
#include "tst_finans_wallet_reports.moc"
