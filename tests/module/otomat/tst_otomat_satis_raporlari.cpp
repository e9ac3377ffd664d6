// The vending sales report and the stock summary: what their first query asks, the cells and
// exports of a sale, and both reports over the stand-in as staff use them (vends booked by the
// machines, filters, Excel and PDF of the shown page, the refusal).

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/otomat/api/otomat_api.h"
#include "module/otomat/view/otomat_pages.h"
#include "module/otomat/view/report/otomat_satis_raporlari.h"
#include "report/export/downloads_folder.h"
#include "report/export/report_export.h"
#include "report/model/report_row_model.h"
#include "report/print/report_pdf_painter.h"
#include "report/view/report_table_view.h"
#include "shell/app_root.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/readable_texts.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/standin_client.h"
#include "support/visible_widgets.h"
#include "widget/branch/branch_notifier.h"
#include "widget/print/document_printer.h"
#include "widget/print/print_seams.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModel>
#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace otomat;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds, the ceiling of nearly every wait below. A wait ends as soon as its condition
// holds, so the full fifteen seconds are spent only when something never comes.
constexpr int kWait = 15000;
// Both the direct store update and the control calls name this account, so the edited user and the
// made-up sales land in the account the reports are read from.
const QString kDemo = StandinFixture::kDemoAccountNo;

// Carries only what a branch needs to be listed here: the class name, the id and the name. The ids
// passed in must be the ones the staff records refer to, "subeMerkez" above all.
core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord::fromJson(
        QJsonObject{{"__className", "Sube"}, {"objectId", id}, {"branchName", name}});
}

// Blocks until the tool ends. A tool that cannot start, runs over 20 seconds or exits with an
// error gives a marker such as "<pdftotext failed>" instead of its output. The PDF test relies on
// the leading "<" to tell a failure from text, so the marker must keep it.
QString runTool(const QString &tool, const QStringList &arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(20000) || process.exitCode() != 0)
        return QStringLiteral("<%1 failed>").arg(tool);
    return QString::fromUtf8(process.readAllStandardOutput());
}

//! The texts of a written workbook's sheet and its shared strings.
QString sheetText(const QString &path)
{
    // A workbook may keep a cell's text in the shared strings or in the sheet itself, so both
    // entries are read and joined. The exit code is not looked at: an entry that is not there adds
    // nothing, and the caller's contains() checks then decide.
    QString text;
    for (const QString &entry :
         {QStringLiteral("xl/sharedStrings.xml"), QStringLiteral("xl/worksheets/sheet1.xml")}) {
        QProcess unzip;
        unzip.start(QStringLiteral("unzip"), {QStringLiteral("-p"), path, entry});
        if (unzip.waitForFinished(20000))
            text += QString::fromUtf8(unzip.readAllStandardOutput());
    }
    return text;
}

//! A branch user of Kadıköy as the client and the server both know it, holding `grant`.
QJsonObject branchUser(const QString &grant)
{
    // The branch is given twice, as an id and as a record with its name, and the two must agree.
    // startProgram() writes the same id "subeMerkez" to the server's user, and salesBody() expects
    // it in the query, so a change here has to be made in all three places.
    return Staff()
        .grant(grant)
        .branch(QStringLiteral("subeMerkez"))
        .set(QStringLiteral("branch"), QJsonObject{{"__className", "Sube"},
                                                   {"objectId", "subeMerkez"},
                                                   {"branchName", "Kadıköy Merkez Şube"}});
}

// Text without an offset is read as local time, which is how the tests build the start and end of
// today. Text that is no date gives an invalid QDateTime, so the comparison with a real bound
// fails.
QDateTime bound(const QString &text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

} // namespace

class TestOtomatSatisRaporlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    // Is handed the server as a plain pointer, so m_standin has to outlive it.
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    // Owns the page on show. Each open() replaces it, which deletes the page before.
    std::unique_ptr<QWidget> m_page;

    // Brings up the server, the theme, the signed-in app and the shell, in that order. For a user
    // other than the administrator it also writes the rights from `staff` and the branch
    // "subeMerkez" into the server's user record; without that the client would show one set of
    // rights and the server judge by another. `staff` and `userId` therefore belong together and
    // are passed as a pair.
    void startProgram(const QJsonObject &staff,
                      const QString &userId = StandinFixture::kAdminUserId)
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_theme.emplace();
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .sharedServer = m_standin.get(),
                                                                   .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        // The server judges its own record of the user.
        if (userId != StandinFixture::kAdminUserId)
            QVERIFY(m_standin->store().update(
                kDemo, QStringLiteral("_User"), userId,
                {{"authorities", staff.value("authorities")}, {"branchId", "subeMerkez"}}));
        // The context is one instance for the whole process and outlives a test, so the module
        // list is emptied before the branch module goes in. Without the clear, modules could pile
        // up from one data row to the next.
        auto &c = core::AppContext::instance();
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        // Two branches, so that "own branch" and "no branch chosen" are different answers. The
        // first is the one branchUser() belongs to.
        branch::branchNotifier()->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
             branchRecord(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))});
    }

    //! The page made as the home page's entry makes it, shown at `size`, once its first load
    //! is in (null when it never came).
    template <typename Page> Page *open(OtomatPage which, QSize size = QSize(1366, 768))
    {
        // The new page is made before the old one is deleted, but the old one is gone when this
        // line ends. A pointer from an earlier open() is dead from here on, so tests copy the
        // counts and sums they still need. When the page is not of type `Page` the answer is null
        // and m_page keeps the page.
        m_page.reset(createOtomatPage(which));
        auto *page = qobject_cast<Page *>(m_page.get());
        if (!page)
            return nullptr;
        m_page->resize(size);
        m_page->show();
        core::AppContext::instance().mainContext = m_page.get();
        // Waits for the loading flag alone. A page that stopped loading with an error is returned
        // as well, so a test that needs a good answer checks `error` itself.
        if (!QTest::qWaitFor([&] { return !page->loading; }, kWait))
            return nullptr;
        return page;
    }

    //! Runs the report's query again and waits for its answer.
    template <typename Page> bool reload(Page *page)
    {
        // The spy is connected before refresh(), so an answer given inside that call is recorded
        // too. wait() sees only signals that arrive while it runs, hence the second look at the
        // spy's size: one early signal still counts as loaded.
        QSignalSpy loaded(page, &report::ReportDynamicListViewTable::loaded);
        page->refresh();
        return loaded.wait(kWait) || loaded.size() > 0;
    }

    int control(const QString &action, QJsonObject body)
    {
        body.insert("accountNo", kDemo);
        testsupport::StandinClient client;
        return client.postNow(m_standin->controlUrl(action), body).status;
    }

    //! A vend through the module's client, as the home page sends it.
    bool vend(const QString &device, const QString &motor, const QString &extra,
              const QString &member)
    {
        // A new UUID goes with every call, so two vends with the same arguments still carry
        // different ids. No answer within 15 seconds counts as a failed vend, the same as an
        // answer without success.
        OtomatApi api;
        const auto result = testsupport::awaitWithin(
            api.komutGonder(
                {.deviceId = device, .motorId = motor, .extra = extra, .userId = member},
                QUuid::createUuid().toString(QUuid::WithoutBraces)),
            std::chrono::seconds(15));
        return result && result->success;
    }

    static QString cell(const QAbstractItemModel *model, int row, int column)
    {
        return model->index(row, column).data().toString();
    }

private slots:
    // Runs after every test and data row, a failed one too. The page goes first because it uses
    // the notifiers and the app, and the server goes last because the app still points to it. The
    // print and download seams are set for the whole process; left alone, the next test would
    // write into a folder that has been removed.
    void cleanup()
    {
        m_page.reset();
        widget::PrintSeams::reset();
        report::ReportOutputSeams::reset();
        testsupport::signOutLocally();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
        m_standin.reset();
    }

    // ---- what the sales report asks --------------------------------------------------------

    void salesBody_data()
    {
        // `action` is what salesBody() does before it reads the query: nothing when empty, "tick"
        // for two products, "all" for the open date kind. `branch`, `openBounds` and `products`
        // are the expected outcome. The staff are converted to QJsonObject by hand because a value
        // must have exactly the type of its column.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<bool>("openBounds");
        QTest::addColumn<int>("products");

        QTest::newRow("administrator's first query")
            << QJsonObject(Staff::admin()) << StandinFixture::kAdminUserId << QString() << QString()
            << false << 0;
        // No branch is picked in this row. The expected "subeMerkez" has to come from the
        // signed-in user, where the administrator's rows expect an empty branch.
        QTest::newRow("branch user's first query: the own branch")
            << branchUser(QStringLiteral("otomat-otomatSatislari")) << StandinFixture::kStaffUserId
            << QString() << QStringLiteral("subeMerkez") << false << 0;
        QTest::newRow("two products ticked, in tick order")
            << QJsonObject(Staff::admin()) << StandinFixture::kAdminUserId << QStringLiteral("tick")
            << QString() << false << 2;
        QTest::newRow("date kind all: open bounds")
            << QJsonObject(Staff::admin()) << StandinFixture::kAdminUserId << QStringLiteral("all")
            << QString() << true << 0;
    }

    void salesBody()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QString, userId);
        QFETCH(QString, action);
        QFETCH(QString, branch);
        QFETCH(bool, openBounds);
        QFETCH(int, products);
        startProgram(staff, userId);
        auto *page = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(page);
        QStringList ticked;
        if (action == u"tick") {
            // The product list arrives apart from the report's first load, so it has its own wait.
            // Two products are the least that can show an order.
            QTRY_VERIFY_WITH_TIMEOUT(page->urunler()->products().size() >= 2, kWait);
            // The second listed first, then the first: the query keeps that order.
            for (const int at : {1, 0}) {
                const core::ServerRecord product = page->urunler()->products().at(at);
                ticked << product.objectId();
                auto *box = page->urunler()->findChild<QWidget *>(QStringLiteral("urun_") +
                                                                  product.objectId());
                QVERIFY(box);
                // One spy for each tick, made before it, since every tick sends the query again.
                // The second tick waits for the first one's answer, so the two loads cannot be
                // mistaken for each other.
                QSignalSpy loaded(page, &report::ReportDynamicListViewTable::loaded);
                page->urunler()->addOrDeleteInputValue(product);
                QVERIFY(loaded.wait(kWait));
            }
            QTRY_VERIFY_WITH_TIMEOUT(!page->loading, kWait);
        } else if (action == u"all") {
            page->chooseDateKind(QStringLiteral("all"));
            QTRY_VERIFY_WITH_TIMEOUT(!page->loading, kWait);
        }
        // The body is not caught on its way out. It is built again from the page's present state,
        // filters and ticks included, so the page must have stopped changing by now.
        const QMap<QString, QString> body =
            OtomatProvider::satisParams(raporSorgusu(*page, page->urunler()->ticked()));
        const QDate today = QDate::currentDate();
        if (openBounds) {
            QCOMPARE(body["startDate"], QString());
            QCOMPARE(body["expiryDate"], QString());
        } else {
            // The default is the whole of today in local time, from 00:00:00.000 to 23:59:59.999,
            // the last millisecond included.
            QCOMPARE(bound(body["startDate"]), QDateTime(today, QTime(0, 0)));
            QCOMPARE(bound(body["expiryDate"]), QDateTime(today, QTime(23, 59, 59, 999)));
        }
        QCOMPARE(body["limit"], QStringLiteral("20"));
        QCOMPARE(body["skip"], QStringLiteral("0"));
        QCOMPARE(body["orderBy"], QStringLiteral("DESC"));
        QCOMPARE(body["staffId"], QString());
        QCOMPARE(body["otomatId"], QString());
        QCOMPARE(body["branch"], branch);
        // The ids travel as the text of a JSON array. Ticking the product at 1 and then the one at
        // 0 must give the id of 1 first, so a list put back into the order of the cards fails
        // here.
        const QJsonArray list = QJsonDocument::fromJson(body["urunIdList"].toUtf8()).array();
        QCOMPARE(list.size(), products);
        QCOMPARE(list.toVariantList(), QVariant(ticked).toList());
        // An empty text also parses to an empty array, so the size check above cannot tell "" from
        // "[]". The exact text is compared to make sure the array itself is sent.
        if (products == 0)
            QCOMPARE(body["urunIdList"], QStringLiteral("[]"));
        // The server answered that query.
        QVERIFY(!page->error);
    }

    // The table's clock is the 24-hour one of the print: 15:05 is not 03:05.
    void saleCellsAndPrintRow()
    {
        // Needs no server or page: cellsOf() and printRowOf() are called on hand-made rows. An
        // afternoon hour is used because a morning one would read the same on a 12-hour clock.
        const QDateTime at(QDate(2026, 3, 9), QTime(15, 5));
        const QJsonObject row{{"createdAt", at.toString(Qt::ISODateWithMs)},
                              {"branchname", "Kadıköy"},
                              {"nameSurname", "Ayşe Demir"},
                              {"itemName", "Su 0,5 L"},
                              {"devicename", "Lobi"},
                              {"otomatRafKod", "11"},
                              {"total", 12.5},
                              {"currencyName", "TL"},
                              {"createdusername", "Kasa"},
                              {"amount", 1}};
        const QList<report::CellView> cells = OtomatSatislarRaporPage::cellsOf(row);
        QCOMPARE(cells.size(), 7);
        QCOMPARE(cells.at(0).text, QStringLiteral("09-03-2026 15:05"));
        // Without "user" the customer cell is empty and the row keeps its seven cells.
        QCOMPARE(cells.at(2).kind, report::CellKind::Empty);
        QCOMPARE(cells.at(6).text, QStringLiteral("12,50 TL"));
        // The customer's name is in the row all along, yet the cell shows it only when "user"
        // holds something. An empty "user" object further down counts as no customer, so the
        // content of the key decides and not its presence.
        QJsonObject withMember = row;
        withMember.insert("user", QJsonObject{{"objectId", "m1"}});
        QCOMPARE(OtomatSatislarRaporPage::cellsOf(withMember).at(2).text,
                 QStringLiteral("Ayşe Demir"));
        withMember.insert("user", QJsonObject());
        QCOMPARE(OtomatSatislarRaporPage::cellsOf(withMember).at(2).kind, report::CellKind::Empty);
        // The print is looser than the table: this row has no "user", and its customer name is
        // printed all the same. The device and the shelf code of the row are not printed.
        QCOMPARE(OtomatSatislarRaporPage::printRowOf(row),
                 (QStringList{"09-03-2026 15:05", "Kadıköy", "Ayşe Demir", "Su 0,5 L", "Kasa", "1",
                              "12,50 TL"}));
        // A row without fields still gives seven texts, so the print's columns stay in place. The
        // last is one blank, not empty: it is the space between amount and currency, as in "12,50
        // TL", with nothing on either side.
        QCOMPARE(OtomatSatislarRaporPage::printRowOf(QJsonObject()),
                 (QStringList{"", "", "", "", "", "", " "}));
        // The summary's sales value is money too; its count in the client's number form.
        const QJsonObject summary{
            {"productName", "Su"}, {"total_sales_amount", 1200}, {"total_sales_value", 3499}};
        // A dot groups the thousands and a comma starts the decimals: 1200 as a count becomes
        // "1.200", and 3499 as money "3.499,00". The value is in whole lira, not kuruş.
        QCOMPARE(OtomatStokOzetRaporPage::cellsOf(summary).at(1).text, QStringLiteral("1.200"));
        QCOMPARE(OtomatStokOzetRaporPage::cellsOf(summary).at(2).text, QStringLiteral("3.499,00"));
        QCOMPARE(OtomatStokOzetRaporPage::printRowOf(summary),
                 (QStringList{"Su", "1.200", "3.499,00"}));
        // Missing figures print as empty texts, not as "0" or "0,00".
        QCOMPARE(OtomatStokOzetRaporPage::printRowOf(QJsonObject()), (QStringList{"", "", ""}));
    }

    // ---- over the stand-in -----------------------------------------------------------------

    // The machines' vends land in the report, the count and the sum right to the kuruş, and the
    // summary agrees with it.
    void vendsInTheReports()
    {
        startProgram(Staff::admin());
        auto *sales = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(sales);
        QVERIFY(!sales->error);
        const qint64 countBefore = sales->totalCount;
        const double sumBefore = sales->sum;
        QVERIFY(vend(QStringLiteral("otomatKahveKafe"), QStringLiteral("K1"), QStringLiteral("2"),
                     QStringLiteral("musteri006")));
        QVERIFY(vend(QStringLiteral("otomatKahveKafe"), QStringLiteral("K1"), QStringLiteral("1"),
                     QStringLiteral("musteri006")));
        QVERIFY(reload(sales));
        QCOMPARE(sales->totalCount, countBefore + 2);
        // Sums are compared as whole kuruş, since two doubles that mean the same amount may differ
        // in their last bits. The vends pass "2" and "1" as `extra`, yet each is one sale of 12,50
        // TL: the count grows by 2 and the sum by 2 * 1250 kuruş.
        QCOMPARE(qRound64(sales->sum * 100), qRound64(sumBefore * 100) + 2 * 1250);
        const QAbstractItemModel *model = sales->tableModel();
        QVERIFY(model->rowCount() >= 2);
        // Newest first, on today's clock.
        QVERIFY(cell(model, 0, 0).startsWith(QDate::currentDate().toString("dd-MM-yyyy")));
        QCOMPARE(cell(model, 0, 6), QStringLiteral("12,50 TL"));
        QVERIFY(!cell(model, 0, 2).isEmpty());
        auto *sum = sales->findChild<QLabel *>(QStringLiteral("sum"));
        QVERIFY(sum);
        // The sum label has its own form, a point and no grouping: 1234.5 reads "1234.50" here,
        // where a cell of the table would write a comma.
        QCOMPARE(sum->text(), QString::number(sales->sum, 'f', 2));

        auto *summary = open<OtomatStokOzetRaporPage>(OtomatPage::satisOzeti);
        QVERIFY(summary);
        QVERIFY(!summary->error);
        // The summary has one line for each product, so its lines are added up to meet the sales
        // report's totals. Each value is rounded to kuruş before it is added, which keeps small
        // double errors from growing with the number of lines.
        qint64 counted = 0;
        qint64 kurus = 0;
        for (const QJsonObject &row : std::as_const(summary->items)) {
            counted += row.value("total_sales_amount").toInteger();
            kurus += qRound64(row.value("total_sales_value").toDouble() * 100);
        }
        QCOMPARE(counted, countBefore + 2);
        QCOMPARE(kurus, qRound64(summary->sum * 100));
        QCOMPARE(qRound64(summary->sum * 100), qRound64(sumBefore * 100) + 2 * 1250);
        // No paging: no page size and no page bar.
        QVERIFY(!testsupport::visible<QWidget>(QStringLiteral("staffSearch")));
    }

    // Staff and product filters narrow the whole query; a filter change goes back to page one.
    void staffAndProductFilters()
    {
        startProgram(Staff::admin());
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"),
                         {{"count", 90}, {"branchId", "subeMerkez"}}),
                 200);
        auto *sales = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(sales);
        const qint64 all = sales->totalCount;
        QVERIFY(all >= 90);
        // Twenty rows to a page, rounded up by the + 19: 100 sales give 119 / 20 = 5 pages, 101
        // give 120 / 20 = 6.
        QCOMPARE(sales->pageCount, (all + 19) / 20);
        // Pages count from zero, so this is the third one, rows 41 to 60, which at least 90 sales
        // are sure to fill. Starting away from page zero is what makes the check for the return to
        // it mean something.
        sales->choosePage(2);
        QTRY_VERIFY_WITH_TIMEOUT(!sales->loading, kWait);
        QCOMPARE(sales->page, 2);
        // Made after page 2 is in, then used for each filter change below. Every wait() needs a
        // new signal, so an earlier load cannot pass for a later one.
        QSignalSpy loaded(sales, &report::ReportDynamicListViewTable::loaded);
        sales->chooseStaff(QStringLiteral("userStaff1"));
        QVERIFY(loaded.wait(kWait));
        QCOMPARE(sales->page, 0);
        // The synthetic sales go to three staff in turn.
        QCOMPARE(sales->totalCount, 30);
        for (qsizetype at = 0; at < sales->shownRowCount(); ++at)
            QVERIFY(!sales->rowAt(at).value("createdusername").toString().isEmpty());
        // An empty id takes the staff filter away, and the total must return to exactly what it
        // was.
        sales->chooseStaff(QString());
        QVERIFY(loaded.wait(kWait));
        QCOMPARE(sales->totalCount, all);

        QTRY_VERIFY_WITH_TIMEOUT(!sales->urunler()->products().isEmpty(), kWait);
        // A product sold on the page shown.
        QVERIFY(sales->shownRowCount() > 0);
        // The product is taken from a sale on show, so filtering by it is bound to find something.
        // The row is matched to the list by product name; if no name fits, `product` keeps an
        // empty id and the check after the loop fails with the name that was looked for.
        const QString sold = sales->rowAt(0).value("itemName").toString();
        core::ServerRecord product;
        for (const core::ServerRecord &listed : sales->urunler()->products()) {
            if (listed.get(QStringLiteral("productName")).toString() == sold)
                product = listed;
        }
        QVERIFY2(!product.objectId().isEmpty(), qPrintable(sold));
        sales->urunler()->addOrDeleteInputValue(product);
        QVERIFY(loaded.wait(kWait));
        QVERIFY(sales->shownRowCount() > 0);
        for (qsizetype at = 0; at < sales->shownRowCount(); ++at)
            QCOMPARE(sales->rowAt(at).value("itemName").toString(),
                     product.get(QStringLiteral("productName")).toString());
        // Copied before open() deletes the sales page. `product` is a copy of its record too and
        // stays usable.
        const qint64 ofProduct = sales->totalCount;
        const double sumOfProduct = sales->sum;
        auto *summary = open<OtomatStokOzetRaporPage>(OtomatPage::satisOzeti);
        QVERIFY(summary);
        // The summary may list other products as well, so the line is found by its product id
        // before its count and kuruş are compared with the filtered sales report.
        for (const QJsonObject &row : std::as_const(summary->items)) {
            if (row.value("productId").toString() == product.objectId()) {
                QCOMPARE(row.value("total_sales_amount").toInteger(), ofProduct);
                QCOMPARE(qRound64(row.value("total_sales_value").toDouble() * 100),
                         qRound64(sumOfProduct * 100));
            }
        }
    }

    // Page size "all" asks for every row ("0") and shows them on one page, a long answer too,
    // read while it arrives into compact rows: no list of objects is held beside them.
    void everyRowOnOnePage()
    {
        startProgram(Staff::admin());
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"), {{"count", 640}}), 200);
        auto *sales = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(sales);
        QSignalSpy loaded(sales, &report::ReportDynamicListViewTable::loaded);
        // 640 sales would be 32 pages of twenty. With "all" the limit goes out as "0", and the
        // page count is expected to be 0, not 1.
        sales->chooseListLimit(QStringLiteral("all"));
        QVERIFY(loaded.wait(kWait));
        const QMap<QString, QString> body =
            OtomatProvider::satisParams(raporSorgusu(*sales, sales->urunler()->ticked()));
        QCOMPARE(body["limit"], QStringLiteral("0"));
        QCOMPARE(body["skip"], QStringLiteral("0"));
        QVERIFY(sales->totalCount >= 640);
        QCOMPARE(sales->shownRowCount(), sales->totalCount);
        // The rows are in one of two stores, the compact one or `items`. This mode must use the
        // first and leave the second empty, while the table's model still counts every row.
        QVERIFY(sales->compactItems);
        QVERIFY(sales->items.isEmpty());
        QCOMPARE(sales->tableModel()->rowCount(), int(sales->totalCount));
        QCOMPARE(sales->pageCount, 0);
    }

    // A server failure without a message still tells the user something went wrong, a reply
    // read into compact rows too.
    void replyWithoutMessage()
    {
        // raporCevabi() takes a plain JSON answer or a compact reply. A null answer is a failure
        // and gets the translated general message; an object with an empty list is a success,
        // since a report without sales is no error.
        const core::RestResult nothing = raporCevabi(QJsonValue());
        QVERIFY(!nothing.success);
        QCOMPARE(nothing.message.value_or(QString()),
                 core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        QVERIFY(raporCevabi(QJsonObject{{"items", QJsonArray()}}).success);
        // A new CompactReply counts as failed until it is given a result. One row is put in to
        // show that a failed reply comes back with none, and with a row store that can still be
        // asked for its size.
        report::CompactReply failed;
        auto rows = std::make_shared<report::CompactRows>();
        rows->append(QJsonObject{{"objectId", "s1"}});
        failed.rows = rows;
        const report::CompactReply told = raporCevabi(failed);
        QVERIFY(!told.result.success);
        QCOMPARE(told.result.message, nothing.message);
        QCOMPARE(told.rows->size(), 0);
        // Uses the same shared row store as the failed reply. It must still hold its one row, so
        // dropping the rows of a failure may not empty the store that was passed in.
        report::CompactReply answered;
        answered.result = raporCevabi(QJsonObject{{"totalCount", 1}});
        answered.rows = rows;
        QCOMPARE(raporCevabi(answered).rows->size(), 1);
    }

    // The sales read while they arrive are the sales read whole: rows, count and sum of every
    // page size, and a refusal raises the server's own sentence either way.
    void streamedSalesEqualWholeSales()
    {
        startProgram(Staff::admin());
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"), {{"count", 1200}}), 200);
        SatisSorgu query;
        query.startDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        query.expiryDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59, 999));
        // Limit 0 asks for every sale with nothing skipped. Limit 20 skips 40 and so asks for the
        // third page; with at least 1200 sales that page is full, which lets the row count be
        // checked as exactly 20.
        for (const int limit : {0, 20}) {
            query.limit = limit;
            query.skip = limit ? 40 : 0;
            OtomatProvider provider;
            const auto whole =
                testsupport::awaitWithin(provider.otomatSatislari(query), std::chrono::seconds(30));
            QVERIFY(whole);
            const auto streamed = testsupport::awaitWithin(provider.otomatSatislariAkisi(query),
                                                           std::chrono::seconds(30));
            QVERIFY(streamed);
            QVERIFY(streamed->result.success);
            // The whole answer is split into its rows and the rest. The streamed one brings its
            // rows apart, so its own "items" must be empty or absent; once both are taken out, the
            // remaining fields, count and sum among them, must be equal.
            QJsonObject map = whole->toObject();
            const QJsonArray items = map.take(QStringLiteral("items")).toArray();
            QJsonObject streamedMap = streamed->result.result.toObject();
            QCOMPARE(streamedMap.take(QStringLiteral("items")).toArray(), QJsonArray());
            QCOMPARE(streamedMap, map);
            QVERIFY(map.value("totalCount").toInteger() >= 1200);
            QCOMPARE(streamed->rows->size(), limit ? limit : map.value("totalCount").toInteger());
            QCOMPARE(streamed->rows->size(), items.size());
            // Compared field by field in the server's order, so a value lost or changed on the way
            // into a compact row is found, not just a wrong number of rows.
            for (qsizetype row = 0; row < items.size(); ++row)
                QCOMPARE(streamed->rows->object(row), items.at(row).toObject());
        }
        // Puts the end a day before the start, which the server refuses.
        query.expiryDate = query.startDate.addDays(-1);
        // Turns a refusal into its message so that two tasks with different result types can be
        // compared. The task is taken by value and lives in the coroutine's own frame until it
        // ends. A task that is not refused gives an empty text.
        const auto refusalOf = [](auto task) -> QCoro::Task<QString> {
            try {
                co_await std::move(task);
            } catch (const core::ApiException &refused) {
                co_return refused.message();
            }
            co_return QString();
        };
        OtomatProvider provider;
        const auto wholeRefusal = testsupport::awaitWithin(
            refusalOf(provider.otomatSatislari(query)), std::chrono::seconds(30));
        const auto streamedRefusal = testsupport::awaitWithin(
            refusalOf(provider.otomatSatislariAkisi(query)), std::chrono::seconds(30));
        // A timeout becomes an empty text and fails here against the server's sentence. That
        // matters for the next line, where two timeouts would otherwise be equal.
        QCOMPARE(wholeRefusal.value_or(QString()),
                 QStringLiteral("Başlangıç tarihi bitiş tarihinden sonra olamaz."));
        QCOMPARE(streamedRefusal, wholeRefusal);
    }

    // Excel and print hold the shown page, dates on the 24-hour clock.
    void excelAndPdfOfTheShownPage()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Both seams point into the temporary folder and are set before the page is opened. The
        // printer is also held here because the test later asks it which files it wrote.
        auto printer =
            std::make_shared<widget::PdfFileDocumentPrinter>(folder.filePath(QStringLiteral("p")));
        widget::PrintSeams::setPrinter(printer);
        report::ReportOutputSeams::setDownloads(
            std::make_shared<report::FixedDownloadsFolder>(folder.filePath(QStringLiteral("d"))));
        startProgram(Staff::admin());
        // Made before the page opens, so there is at least one sale to export and its 12,50 TL can
        // be looked for in both files.
        QVERIFY(vend(QStringLiteral("otomatKahveKafe"), QStringLiteral("K1"), QStringLiteral("2"),
                     QStringLiteral("musteri006")));
        auto *sales = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(sales);
        QVERIFY(sales->shownRowCount() > 0);
        // The text as the table shows it is the yardstick for both exports, so they have to agree
        // with the screen and not just with the stored date.
        const QString shownDate = cell(sales->tableModel(), 0, 0);
        auto *excel = testsupport::visible<QPushButton>(QStringLiteral("excel"));
        QVERIFY(excel);
        excel->click();
        QTRY_VERIFY_WITH_TIMEOUT(
            !QDir(folder.filePath(QStringLiteral("d"))).entryList({"*.xlsx"}).isEmpty(), kWait);
        const QString file = QDir(folder.filePath(QStringLiteral("d")))
                                 .entryInfoList({"*.xlsx"})
                                 .first()
                                 .absoluteFilePath();
        QVERIFY2(QFileInfo(file).fileName().startsWith(u"otomat-satislari"), qPrintable(file));
        const QString sheet = sheetText(file);
        QVERIFY2(sheet.contains(shownDate), qPrintable(shownDate));
        QVERIFY(sheet.contains(core::Lang::txt(QStringLiteral("yetkili"))));
        QVERIFY(sheet.contains(u"12,50 TL"));

        auto *print = testsupport::visible<QPushButton>(QStringLiteral("yazdir"));
        QVERIFY(print);
        print->click();
        QTRY_VERIFY_WITH_TIMEOUT(printer->files().size() == 1, kWait);
        // Filled inside the wait below: each try runs pdftotext again, with "-" sending the text
        // to standard output, until the result no longer starts with the failure marker of
        // runTool().
        QString pdf;
        // The file is complete once pdftotext reads it.
        QTRY_VERIFY_WITH_TIMEOUT(
            !(pdf = runTool(QStringLiteral("pdftotext"), {printer->files().first(), "-"}))
                 .startsWith(u'<'),
            kWait);
        // A narrow date column may wrap the date and the time onto two lines.
        const QStringList dateParts = shownDate.split(u' ');
        QVERIFY2(pdf.contains(dateParts.first()) && pdf.contains(dateParts.last()),
                 qPrintable(pdf.left(1500)));
        // Without a space in the date, first() and last() would be the same part and the check
        // above would say nothing about the time. The colon proves that the last part is the
        // clock.
        QVERIFY2(dateParts.last().contains(u':'), qPrintable(shownDate));
        // The amount column is narrow too: the currency may wrap below the figure.
        QVERIFY2(pdf.contains(QRegularExpression(QStringLiteral("12,50\\s+TL"))),
                 qPrintable(pdf.left(1500)));
        // Turkish letters folded for the print's font.
        QVERIFY(pdf.contains(u"Otomat Satislari", Qt::CaseInsensitive) ||
                pdf.contains(report::fixLang(core::Lang::txt("otomat_satislari"))));
    }

    // "otomat-full" alone opens the module but not these reports; "st_sales_page" does.
    void refusalAndSalesPagesKey_data()
    {
        QTest::addColumn<QString>("grant");
        QTest::addColumn<bool>("shown");
        QTest::newRow("otomat-full alone") << QStringLiteral("otomat-full") << false;
        QTest::newRow("the sales pages key") << QStringLiteral("st_sales_page") << true;
    }

    void refusalAndSalesPagesKey()
    {
        QFETCH(QString, grant);
        QFETCH(bool, shown);
        // The server's record of the user gets the same grant, so client and server judge by the
        // same rights in both rows.
        startProgram(branchUser(grant), StandinFixture::kStaffUserId);
        for (const OtomatPage which : {OtomatPage::satislar, OtomatPage::satisOzeti}) {
            // open() is not used because it waits for a load to end, while a refused page is
            // judged by its panel. Both reports are handled through their common base class, so
            // one loop covers them.
            m_page.reset(createOtomatPage(which));
            m_page->resize(1366, 768);
            m_page->show();
            auto *frame = qobject_cast<report::ReportDynamicListViewTable *>(m_page.get());
            QVERIFY(frame);
            if (shown) {
                QTRY_VERIFY_WITH_TIMEOUT(!frame->loading, kWait);
                QVERIFY2(!frame->error, qPrintable(frame->error.value_or(QString())));
                QVERIFY(!m_page->findChild<QWidget *>(QStringLiteral("yetkisizIslem")));
            } else {
                // Looked up at once after show(), without a wait: the refusal comes from the
                // client's own knowledge of the rights and not from an answer.
                QWidget *panel = m_page->findChild<QWidget *>(QStringLiteral("yetkisizIslem"));
                QVERIFY(panel);
                QVERIFY(panel->isVisible());
                // The panel names the report's own keys.
                const QString keys = which == OtomatPage::satislar
                                         ? QStringLiteral("otomat-otomatSatislari")
                                         : QStringLiteral("otomat-otomatSatisOzeti");
                bool named = false;
                for (auto *label : panel->findChildren<QLabel *>())
                    named = named || label->text().contains(keys);
                QVERIFY(named);
                // The table is not merely hidden on a refused page, it must not exist.
                QVERIFY(!frame->table());
            }
        }
    }

    // A bound that is no date, a start after the end and a product list that is no JSON array
    // of texts are refused, whatever the client sends.
    void refusedBodies_data()
    {
        QTest::addColumn<QJsonObject>("changes");
        QTest::newRow("start no date") << QJsonObject{{"startDate", "dün"}};
        // Each bound is a good date by itself; only their order is wrong.
        QTest::newRow("start after end") << QJsonObject{{"startDate", "2026-03-10T00:00:00.000"},
                                                        {"expiryDate", "2026-03-09T23:59:59.999"}};
        QTest::newRow("products not an array") << QJsonObject{{"urunIdList", "urunSu05lt"}};
        // This one is valid JSON and an array, so it passes a check of the form alone. It is
        // refused for its elements, which are numbers and not ids.
        QTest::newRow("products not texts") << QJsonObject{{"urunIdList", "[1,2]"}};
    }

    void refusedBodies()
    {
        QFETCH(QJsonObject, changes);
        startProgram(Staff::admin());
        // Both reports take the same parameters, and each must refuse by itself.
        for (const char *name : {"otomatSatislari", "otomatStokOzet"}) {
            SatisSorgu query;
            // Starts from the body the client would send and replaces only the changed keys, so a
            // refusal can be traced to them.
            QMap<QString, QString> params = OtomatProvider::satisParams(query);
            for (auto it = changes.begin(); it != changes.end(); ++it)
                params.insert(it.key(), it.value().toString());
            QJsonObject body;
            for (auto it = params.begin(); it != params.end(); ++it)
                body.insert(it.key(), it.value());
            // Sent past the module's own client, which would not build such bodies. Signing in as
            // administrator leaves missing rights out of it, so the 400 is about the content.
            testsupport::StandinClient admin;
            m_standin->signInAdmin(admin);
            const testsupport::HttpResult answer = admin.sendNow(
                "POST", QStringLiteral("rest-functions/v2/") + QString::fromLatin1(name), body);
            QCOMPARE(answer.status, 400);
        }
    }

    // ---- the screens -----------------------------------------------------------------------

    // Switching the theme with the report open: the product cards, the filters, the shortcut
    // buttons and the table take the new palette at once, and every text reads on its ground.
    void themeSwitchWithTheReportOpen_data()
    {
        QTest::addColumn<bool>("startDark");
        QTest::newRow("light to dark") << false;
        QTest::newRow("dark to light") << true;
    }
    void themeSwitchWithTheReportOpen()
    {
        QFETCH(bool, startDark);
        startProgram(Staff::admin());
        // A few sales, so that table rows are among the texts that are compared.
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"), {{"count", 5}}), 200);
        // The window's own notifier, as the app bar's button toggles it.
        if (startDark)
            m_notifiers->theme().toggleTheme();
        QCOMPARE(tmpl::isDarkMode(), startDark);
        QVERIFY(open<OtomatSatislarRaporPage>(OtomatPage::satislar));
        // Takes the first page out of m_page, otherwise the next open() would delete it. Both
        // pages are needed side by side: the one that lived through the switch and the one made
        // after it.
        const std::unique_ptr<QWidget> switched(m_page.release());
        auto *before = qobject_cast<OtomatSatislarRaporPage *>(switched.get());
        // The product cards must be there before the switch. Cards that came later would be built
        // in the new colours and hide one that was not restyled.
        QTRY_VERIFY_WITH_TIMEOUT(!before->urunler()->products().isEmpty(), kWait);
        m_notifiers->theme().toggleTheme();
        QCOMPARE(tmpl::isDarkMode(), !startDark);
        // Built wholly under the new theme, this page is the measure. The test asks whether the
        // switched page reads as well as a new one, and needs no colour values of its own.
        auto *fresh = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(fresh);
        QTRY_VERIFY_WITH_TIMEOUT(!fresh->urunler()->products().isEmpty(), kWait);
        // Restyling may wait for the next turn of the event loop, never for the page to be left.
        QStringList worse;
        (void)QTest::qWaitFor(
            [&] { return (worse = testsupport::readsWorseThanFresh(before, fresh)).isEmpty(); },
            2000);
        // The list is made anew on every try for up to two seconds, so what is left here are the
        // texts that still read worse at the end, and they become the failure message.
        QVERIFY2(worse.isEmpty(), qPrintable(worse.join(u'\n')));
    }

    // The shortcut buttons and the member-name links read at 4.5:1 on what is painted under
    // them in every template, light and dark: a template's dark primary is not left dark blue
    // on the dark mode's black page and table.
    void shortcutsAndLinksReadInEveryTheme_data() { testsupport::addThemeRows(); }
    void shortcutsAndLinksReadInEveryTheme()
    {
        QFETCH(QString, templateName);
        QFETCH(bool, dark);
        startProgram(Staff::admin());
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"), {{"count", 5}}), 200);
        m_notifiers->theme().applyTemplate(templateName);
        // toggleTheme() only flips the mode, so it is called just when the template did not
        // already come up in the wanted one.
        if (m_notifiers->theme().isDarkMode() != dark)
            m_notifiers->theme().toggleTheme();
        auto *page = open<OtomatSatislarRaporPage>(OtomatPage::satislar);
        QVERIFY(page);
        // The measurements below read what was painted, so the window has to be on the screen
        // first.
        QVERIFY(QTest::qWaitForWindowExposed(page));
        for (const char *key : {"gecmis_7_gun", "dun", "bugun"}) {
            auto *button = page->findChild<QPushButton *>(QString::fromLatin1(key));
            QVERIFY2(button && button->isVisible(), key);
            // Two measures for each button. The palette's text colour is held against the ground
            // found under it and must reach 4.45, a hair below 4.5 to allow for rounding. The ink
            // really painted needs only 3.5, because anti-aliased strokes come out weaker than
            // their colour.
            const testsupport::ShownTextInk ink = testsupport::inkIn(page, button);
            const QColor text = button->palette().color(QPalette::ButtonText);
            QVERIFY2(
                tmpl::contrastRatio(text, ink.ground) >= 4.45,
                qPrintable(QStringLiteral("%1: %2 on %3")
                               .arg(QString::fromLatin1(key), text.name(), ink.ground.name())));
            QVERIFY2(ink.contrast >= 3.5, key);
        }
        auto *table = page->findChild<report::ReportTableView *>();
        QVERIFY(table);
        int links = 0;
        for (int row = 0; row < table->model()->rowCount(); ++row) {
            for (int column = 0; column < table->model()->columnCount(); ++column) {
                const QModelIndex index = table->model()->index(row, column);
                const auto view =
                    index.data(report::ReportRowModel::CellViewRole).value<report::CellView>();
                // A link is recognised by having a colour of its own, some text and no badge.
                // Other cells are passed over.
                if (!view.colour || view.text.isEmpty() || view.badge)
                    continue;
                ++links;
                // The ink of a 14 px text: anti-aliasing keeps it a little under its colour.
                const testsupport::ShownTextInk ink =
                    testsupport::inkIn(page, table->viewport(), table->visualRect(index));
                QVERIFY2(ink.contrast >= 3.8, qPrintable(QStringLiteral("\"%1\": ink %2:1 on %3")
                                                             .arg(view.text)
                                                             .arg(ink.contrast)
                                                             .arg(ink.ground.name())));
            }
        }
        // Without this the loops would pass on a table that holds no link at all.
        QVERIFY(links > 0);
    }

    void layout_data() { testsupport::addScreenRows(); }

    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const QString name =
            QStringLiteral("%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
        startProgram(Staff::admin());
        // 45 sales make three pages of twenty, 64 / 20 = 3, so the page bar has something to show
        // in the picture.
        QCOMPARE(control(QStringLiteral("otomat-satis-sentetik"), {{"count", 45}}), 200);
        // Made before the pages, so that their texts are built in this language, and kept by name
        // so that it lasts until both have been saved.
        const testsupport::LanguageScope scope(language);
        auto *sales = open<OtomatSatislarRaporPage>(OtomatPage::satislar, size);
        QVERIFY(sales);
        QVERIFY(testsupport::saveLaidOut(m_page.get(), QStringLiteral("otomat-satislar-") + name));
        auto *summary = open<OtomatStokOzetRaporPage>(OtomatPage::satisOzeti, size);
        QVERIFY(summary);
        QVERIFY(
            testsupport::saveLaidOut(m_page.get(), QStringLiteral("otomat-satis-ozeti-") + name));
    }
};

// Supplies main() and the QApplication the widgets need. The .moc include after it is required
// because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestOtomatSatisRaporlari)
#include "tst_otomat_satis_raporlari.moc"
