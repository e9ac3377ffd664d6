// The package catalogue and the deleted packages on the report framework: the row texts and the
// typed price as plain functions; over the stand-in the rows without the deleted package, the
// query type applied from the next query on, the price dialog (a Turkish "1.250" refused as
// ambiguous, "1250,50" read, 0 refused) and the VAT rate changing the catalogue, the sale switch,
// the package form and the product, the server's refusals, and a restore said as a success that
// takes the package back into the catalogue. With STRAVON_SCREENSHOT_DIR set it writes the price
// dialog at two sizes and in Arabic.

#include "core/api/api_request.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/catalogue_texts.h"
#include "module/abonelik/view/report/abonelik_paketleri_raporu.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_report_page.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"

#include <QApplication>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

using namespace abonelik;
using core::Lang;
using core::RestResult;
using testsupport::awaitWithin;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;
using namespace std::chrono_literals;

namespace {

// Milliseconds. A wait given this limit ends as soon as its condition holds, so the large figure
// costs time only when a test is about to fail.
constexpr int kLimit = 20000;
const QString kDemo = StandinFixture::kDemoAccountNo;
// The store's collection of packages. addPackage() and stored() both use it, so a test reads back
// the very record it wrote.
const QString kPackages = QStringLiteral("GymPackets");

// Text that is not a JSON object comes back as an empty object without an error, so a slip in a
// table's JSON would show up as the default texts of a row without fields.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Waits for the confirmation and clicks one of its two buttons. False means that no dialog came
// up; true says only that the click was made, so callers still wait for its effect themselves.
bool answerConfirm(bool yes)
{
    auto *dialog = waitVisible<widget::ConfirmDialog>();
    if (!dialog)
        return false;
    QTest::mouseClick(yes ? dialog->confirmButton() : dialog->cancelButton(), Qt::LeftButton);
    return true;
}

// A coroutine written as a free function, because its parameters are kept in the coroutine's
// frame, while the captures of a coroutine lambda stay in the lambda object and go with it. Only
// the pointer to the list is kept, so the list must outlive the task.
QCoro::Task<> recordOpened(QList<PackageFormRequest> *opened, PackageFormRequest request)
{
    opened->append(std::move(request));
    co_return;
}

} // namespace

// The server is started once and shared by the tests, while the window and the sign-in are made
// anew for each. What one test writes into the store is therefore still there for the next, which
// is why the tests that change packages bring their own under ids starting with "kp".
class TestAbonelikPaketleri : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    // Handed to the pages as a plain pointer. cleanup() destroys the window, and the pages in it,
    // while this object is still alive.
    widget::BranchNotifier m_branches;

    // Opens a page in the window and waits for its first answer. The layout makes the window the
    // page's parent, so the caller gets a borrowed pointer that is good until cleanup().
    template <typename Page> Page *open()
    {
        auto *page = new Page(&m_branches);
        m_window->layout()->addWidget(page);
        page->show();
        // The macro leaves its function with a bare "return", which a function returning a pointer
        // cannot have, so the wait sits in a lambda of its own. On a time-out the test is marked
        // failed and open() still hands back the page.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(loaded(page), kLimit); }();
        return page;
    }
    static report::ReportNotifier &engineOf(PackageListReport *page)
    {
        return page->reportPage()->engine();
    }
    // Not loading is not enough by itself, as that could also hold before the first query; there
    // must have been a query as well.
    static bool loaded(PackageListReport *page)
    {
        return page->lastQuery() && !engineOf(page).loading;
    }
    // Gives a copy of the first row with this objectId, which stays usable after the list is
    // loaded again, or nothing when the page does not list it. Callers that dereference the result
    // at once count on the row being there.
    static std::optional<QJsonObject> rowOf(PackageListReport *page, const QString &id)
    {
        for (const QJsonObject &row : engineOf(page).items) {
            if (row.value(QStringLiteral("objectId")).toString() == id)
                return row;
        }
        return std::nullopt;
    }
    // Queries again and waits for the answer.
    static bool refreshed(PackageListReport *page)
    {
        // Counted before refresh(), so that the wait needs a further query: with 1 sent so far it
        // holds at 2 or more. Checking the loading flag alone could pass on the old rows.
        const int sent = page->sentQueries();
        page->refresh();
        return QTest::qWaitFor(
            [&] { return page->sentQueries() > sent && !engineOf(page).loading; }, kLimit);
    }
    // Puts a package straight into the store and returns its id. The name is set to the id and
    // "sira" to 0, over anything the caller gave for them. Call it before the page is opened,
    // since the page lists what its query finds.
    QString addPackage(const QString &id, QJsonObject fields)
    {
        fields.insert(QStringLiteral("name"), id);
        fields.insert(QStringLiteral("sira"), 0);
        // Clears a record left under this id, so that the package starts with the given fields
        // alone.
        m_server.store().remove(kDemo, kPackages, id);
        m_server.store().create(kDemo, kPackages, fields, id);
        return id;
    }
    // Reads the server's record and not the page's row, so a check on it shows that a change
    // really arrived. The record must exist.
    QJsonObject stored(const QString &id)
    {
        return m_server.store().get(kDemo, kPackages, id).value().fields;
    }

private slots:
    // When this check fails Qt Test runs none of the test functions, and the server's own error
    // text is printed as the reason.
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }
    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}));
        m_window = std::make_unique<QWidget>();
        m_window->resize(1366, 768);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // Set before a page is opened: the toast of a restore is later looked for among this
        // window's children.
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        // The tests click on widgets and ask whether they are visible, so the window has to be on
        // screen first.
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }
    void cleanup()
    {
        // The context is cleared before its window is destroyed, so that the manager is not left
        // with a dead pointer. The pages go with the window, while the sign-in they worked under
        // still stands.
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
    }

    void rowTexts_data()
    {
        // The seven expected texts stand in the order in which rowTexts() calls the readers. They
        // are fetched through Lang where the reader translates, so the table holds no second copy
        // of the translations.
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<QStringList>(
            "texts"); // currency, branch, kind, deleted kind, days, status, services
        const QString all = Lang::txt(QStringLiteral("Tüm Şubeler"));
        const QString abonelik = Lang::txt(QStringLiteral("abonelik"));
        const QString gun = u' ' + Lang::txt(QStringLiteral("gun"));
        // The defaults: "₺" without a product, all branches without a branch, 0 days without a
        // duration, not on sale without "enable", and the general text without a service flag.
        QTest::newRow("a row without product, branch or flags")
            << QByteArray("{}") << QStringList{"₺",
                                               all,
                                               abonelik,
                                               abonelik,
                                               "0" + gun,
                                               Lang::txt("satilmiyor"),
                                               Lang::txt("genel")};
        // "isCreditable" turns the kind into a label with the credits behind it, and credits that
        // are missing read as 0, so "seans" gives its translation followed by ":0".
        QTest::newRow("a credit package without its credits")
            << QByteArray(R"({"isCreditable": true, "enable": true, "expiryDateLimit": 30,
                   "product": {"currency": "$"}, "branch": {"branchName": "Kadıköy"},
                   "isPt": true, "isYoga": true})")
            << QStringList{"$",
                           "Kadıköy",
                           Lang::txt("seans") + ":0",
                           Lang::txt("kredi") + ":0",
                           "30" + gun,
                           Lang::txt("satista"),
                           "PT, Yoga"};
        // An empty product and an empty branch read like missing ones. The services come out in
        // the reader's own order: the flags are given as gym, massage, studio, and the text is
        // "Studio, Gym, Masaj".
        QTest::newRow("twenty credits")
            << QByteArray(R"({"isCreditable": true, "seansCredit": 20, "product": {},
                   "branch": {}, "isGym": true, "isMassage": true, "isStudio": true})")
            << QStringList{"₺",
                           all,
                           Lang::txt("seans") + ":20",
                           Lang::txt("kredi") + ":20",
                           "0" + gun,
                           Lang::txt("satilmiyor"),
                           "Studio, Gym, Masaj"};
    }
    void rowTexts()
    {
        QFETCH(QByteArray, row);
        QFETCH(QStringList, texts);
        const QJsonObject package = parse(row.constData());
        // The kind is read twice because the catalogue and the deleted list label credits
        // differently, "seans" in one and "kredi" in the other. The added parentheses keep the
        // macro from splitting the list at its commas.
        QCOMPARE((QStringList{katalog::currency(package), katalog::branchName(package),
                              katalog::kindText(package, QStringLiteral("seans")),
                              katalog::kindText(package, QStringLiteral("kredi")),
                              katalog::durationText(package), katalog::statusText(package),
                              katalog::serviceText(package)}),
                 texts);
    }

    // The price field's text: digits and "." as the decimal mark, so "1.250" is 1,25 and 0 a free
    // package; only what the field cannot hold is refused.
    void readsTypedPrices_data()
    {
        QTest::addColumn<QString>("typed");
        // Hundredths, so the expected amounts are exact whole numbers.
        QTest::addColumn<qint64>("kurus"); // -1: refused
        // The point is a decimal mark and not a thousands separator: "1.250" is 1.25, so 125. The
        // third decimal is a zero and costs nothing.
        QTest::newRow("point decimal, trailing zero") << "1.250" << qint64(125);
        // A single decimal counts tenths: 250.5 is 25050 and not 25005.
        QTest::newRow("point decimal") << "250.5" << qint64(25050);
        QTest::newRow("whole") << "1250" << qint64(125000);
        QTest::newRow("zero") << "0" << qint64(0);
        QTest::newRow("point at the end") << "12." << qint64(1200);
        QTest::newRow("point first") << ".5" << qint64(50);
        QTest::newRow("blanks around") << " 99.90 " << qint64(9990);
        // Differs from "1.250" only in its last digit: a third decimal other than zero would be
        // lost in hundredths, so the text is refused.
        QTest::newRow("three decimals") << "12.505" << qint64(-1);
        QTest::newRow("comma") << "1250,50" << qint64(-1);
        QTest::newRow("two points") << "1.250.50" << qint64(-1);
        QTest::newRow("negative") << "-5" << qint64(-1);
        QTest::newRow("lone point") << "." << qint64(-1);
        QTest::newRow("blank") << "  " << qint64(-1);
        QTest::newRow("letters") << "on beş" << qint64(-1);
        // Digits only, and still refused: the form is right but the sixteen-digit amount is too
        // large.
        QTest::newRow("beyond the range") << "1234567890123456" << qint64(-1);
    }
    void readsTypedPrices()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, kurus);
        const katalog::PriceReading reading = katalog::readPrice(typed);
        // Whether there is a price is asked of the optional and not of the amount, because 0 is a
        // price too.
        QCOMPARE(reading.price ? reading.price->kurus() : qint64(-1), kurus);
        // The two halves of a reading must agree: a price comes with an empty refusal, and a
        // missing price with a text saying why.
        QCOMPARE(reading.refusal.isEmpty(), kurus >= 0);
    }

    // The seeded catalogue without its deleted package, with category, branch, product and sale
    // status; the query type goes out from the next query on.
    void listsTheCatalogue()
    {
        auto *page = open<AbonelikPaketleriPage>();
        // The store holds this package as deleted, so the catalogue has to leave it out.
        QVERIFY(!rowOf(page, QStringLiteral("gymSilinmis")));
        const std::optional<QJsonObject> monthly = rowOf(page, QStringLiteral("gymAylik"));
        QVERIFY(monthly);
        const QList<report::CellView> cells = page->sItemCells(*monthly);
        // The numbers below are column positions, and press() takes the same ones: 7 price, 11
        // sale switch, 12 product, 13 edit. A column put in between shifts them here and in the
        // tests below.
        QCOMPARE(cells.size(), 14);
        QCOMPARE(cells.at(2).text, QStringLiteral("Fitness"));
        QCOMPARE(cells.at(3).toolTip, QStringLiteral("Gym"));
        QCOMPARE(cells.at(4).text, Lang::txt(QStringLiteral("Tüm Şubeler")));
        // Turkish writes the percent sign before the number.
        QCOMPARE(cells.at(5).text, QStringLiteral("%20"));
        QCOMPARE(cells.at(7).text, QStringLiteral("1.500,00₺"));
        QCOMPARE(cells.at(10).text, Lang::txt(QStringLiteral("satista")));
        // The icon shows what a press would do and not the present state: a package on sale offers
        // "pause", a stopped one "play_arrow".
        QCOMPARE(cells.at(11).icon, QStringLiteral("pause"));
        // An empty text that is set, which is not the same as no type at all: an empty optional
        // would fail this comparison.
        QCOMPARE(page->lastQuery()->type, std::optional(QString()));

        // Choosing a type changes only the page's selection. The last query keeps its empty type
        // until refreshed() sends a new one.
        page->selectType(QStringLiteral("seans"));
        QCOMPARE(page->lastQuery()->type, std::optional(QString()));
        QVERIFY(refreshed(page));
        QCOMPARE(page->lastQuery()->type, std::optional(QStringLiteral("seans")));
        // Without this check the loop would pass on an empty list and prove nothing.
        QVERIFY(!engineOf(page).items.isEmpty());
        for (const QJsonObject &row : engineOf(page).items)
            QVERIFY(row.value(QStringLiteral("isCreditable")).toBool());
    }

    // The price dialog's number field takes digits and "." only; "0" and "1.250" (1,25) are
    // prices, a blank one leaves the dialog open and three decimals are refused; the new price
    // and VAT rate come back in the catalogue.
    void thePriceDialogChangesTheCatalogue()
    {
        // The price stands both on the package and in its product, and here the VAT rate only in
        // the product, from where the dialog has to pick up "18".
        const QString id =
            addPackage(QStringLiteral("kpFiyat"),
                       {{QStringLiteral("price"), 100},
                        {QStringLiteral("product"),
                         QJsonObject{{QStringLiteral("productPrice"), 100},
                                     {QStringLiteral("tax"), QStringLiteral("18")}}}});
        auto *page = open<AbonelikPaketleriPage>();
        const std::optional<QJsonObject> row = rowOf(page, id);
        QVERIFY(row);
        page->press(*row, 7);
        auto *dialog = waitVisible<PackagePriceDialog>();
        QVERIFY(dialog);
        QCOMPARE(dialog->priceInput()->text(), QStringLiteral("100"));
        QCOMPARE(dialog->tax(), QStringLiteral("18"));
        // A comma, a sign and letters never reach the field.
        dialog->priceInput()->clear();
        // Typed key by key, so that the field's filter sees each character: of "-12,5a" the digits
        // 1, 2 and 5 remain.
        QTest::keyClicks(dialog->priceInput(), QStringLiteral("-12,5a"));
        QCOMPARE(dialog->priceInput()->text(), QStringLiteral("125"));
        // A blank price does nothing.
        dialog->priceInput()->setText(QStringLiteral("   "));
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        dialog->priceInput()->clear();
        // Digits and a point pass the filter, so this text reaches the field and is refused only
        // when the button is pressed.
        QTest::keyClicks(dialog->priceInput(), QStringLiteral("12.505"));
        QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
        QVERIFY(dialog->isVisible());
        QVERIFY(dialog->refusal()->isVisibleTo(dialog));
        // Closes without a result. The dialog must be gone before the next one is awaited, or
        // waitVisible() could find the old one.
        dialog->closeWith({});
        QTRY_VERIFY_WITH_TIMEOUT(!visible<PackagePriceDialog>(), kLimit);

        // The typed text, the number the server keeps and the text of the price cell. "0" shows
        // that a free package is stored and not taken for a blank field; "1.250" is kept as 1.25
        // and shown as "1,25₺".
        const struct
        {
            const char *typed;
            double stored;
            const char *shown;
        } prices[] = {{"0", 0, "0,00₺"}, {"1.250", 1.25, "1,25₺"}};
        for (const auto &price : prices) {
            // The row is looked up again in each turn, since the update before it has loaded the
            // list anew.
            page->press(*rowOf(page, id), 7);
            dialog = waitVisible<PackagePriceDialog>();
            QVERIFY(dialog);
            dialog->priceInput()->clear();
            QTest::keyClicks(dialog->priceInput(), QString::fromLatin1(price.typed));
            QCOMPARE(dialog->priceInput()->text(), QString::fromLatin1(price.typed));
            // Taken before the click, so that the reload after the update is counted even if it
            // starts at once.
            const int before = page->sentQueries();
            QTest::mouseClick(dialog->updateButton(), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(!visible<PackagePriceDialog>(), kLimit);
            // The dialog closing does not mean that the list is new. The cell may be read only
            // after a further query has been answered.
            QTRY_VERIFY_WITH_TIMEOUT(page->sentQueries() > before && !engineOf(page).loading,
                                     kLimit);
            const QJsonObject saved = stored(id);
            // One update has to reach both places that hold the price, the package and its
            // product.
            QCOMPARE(saved.value(QStringLiteral("price")).toDouble(), price.stored);
            QCOMPARE(
                saved.value(QStringLiteral("product")).toObject().value("productPrice").toDouble(),
                price.stored);
            // The rate was left alone in the dialog and still went along with the price; it now
            // stands on the package itself.
            QCOMPARE(saved.value(QStringLiteral("tax")).toString(), QStringLiteral("18"));
            const std::optional<QJsonObject> after = rowOf(page, id);
            QVERIFY(after);
            QCOMPARE(page->sItemCells(*after).at(7).text, QString::fromUtf8(price.shown));
        }
    }

    // The VAT rate the user chose goes to the server with the typed price.
    void theVatRateGoesWithThePrice()
    {
        // Starts without any VAT rate, so the "10" found later can only come from the update.
        const QString id = addPackage(
            QStringLiteral("kpKdv"),
            {{QStringLiteral("price"), 100},
             {QStringLiteral("product"), QJsonObject{{QStringLiteral("productPrice"), 100}}}});
        auto *page = open<AbonelikPaketleriPage>();
        // Calls the page's update without going through the dialog. The task is kept in a variable
        // so that the test can wait for its end.
        QCoro::Task<> sending =
            page->updatePrice(*rowOf(page, id), QStringLiteral("99.90"), QStringLiteral("10"));
        QTRY_VERIFY_WITH_TIMEOUT(sending.isReady(), kLimit);
        const QJsonObject saved = stored(id);
        QCOMPARE(saved.value(QStringLiteral("price")).toDouble(), 99.9);
        QCOMPARE(saved.value(QStringLiteral("tax")).toString(), QStringLiteral("10"));
        // The finished task does not promise finished loading, so the row is read only after the
        // list has come to rest.
        QTRY_VERIFY_WITH_TIMEOUT(!engineOf(page).loading, kLimit);
        QCOMPARE(page->sItemCells(*rowOf(page, id)).at(5).text, QStringLiteral("%10"));
    }

    // The switch asks first; confirmed it closes the sale and the row says so; declined nothing.
    void theSaleSwitchChangesTheCatalogue()
    {
        const QString id = addPackage(QStringLiteral("kpSatis"), {{QStringLiteral("price"), 100}});
        auto *page = open<AbonelikPaketleriPage>();
        page->press(*rowOf(page, id), 11);
        QVERIFY(answerConfirm(false));
        // Watches for 100 ms that the flag stays unset. A single look right after the click would
        // also pass while a request was still on its way.
        QVERIFY(testsupport::expectNothingFor(
            100ms, [&] { return stored(id).value(QStringLiteral("blockSale")).toBool(); }));

        page->press(*rowOf(page, id), 11);
        QVERIFY(answerConfirm(true));
        // First the server's record, then the page's row. They say the same thing the other way
        // round: "blockSale" true in the store is "enable" false in the row.
        QTRY_VERIFY_WITH_TIMEOUT(stored(id).value(QStringLiteral("blockSale")).toBool(), kLimit);
        // A missing "enable" is read as true here, so the wait ends only on an explicit false.
        QTRY_VERIFY_WITH_TIMEOUT(rowOf(page, id) &&
                                     !rowOf(page, id)->value(QStringLiteral("enable")).toBool(true),
                                 kLimit);
        QCOMPARE(page->sItemCells(*rowOf(page, id)).at(10).text,
                 Lang::txt(QStringLiteral("satilmiyor")));
        QCOMPARE(page->sItemCells(*rowOf(page, id)).at(11).icon, QStringLiteral("play_arrow"));
    }

    // The edit button opens the form with the row and refreshes only after a save; the
    // paperclip opens the product, and nothing for a package without one.
    void theFormAndTheProduct()
    {
        auto *page = open<AbonelikPaketleriPage>();
        QList<PackageFormRequest> opened;
        // The opener only notes the request, so no form comes up and the test can look at what the
        // page would have handed to it.
        page->setFormOpener([&opened](QWidget *, PackageFormRequest request) {
            return recordOpened(&opened, std::move(request));
        });
        QStringList products;
        page->setStockOpener([&products](QWidget *, QString id) { products.append(id); });
        const QJsonObject row = *rowOf(page, QStringLiteral("gymPt10"));
        page->press(row, 13);
        QTRY_COMPARE_WITH_TIMEOUT(opened.size(), 1, kLimit);
        QCOMPARE(opened.first().packet->value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("gymPt10"));
        QVERIFY(opened.first().isCreditable);
        QCOMPARE(opened.first().title, QStringLiteral("10 Ders Kişisel Antrenman"));
        const int before = page->sentQueries();
        // Called by hand in the place of a save. The count was taken after the form opened, so a
        // further query can only follow from this call.
        opened.first().onSaved();
        QTRY_VERIFY_WITH_TIMEOUT(page->sentQueries() > before, kLimit);

        // The first package has a product and the second has none. Both are pressed before the
        // list is compared, so its single entry also shows that the second press opened nothing.
        page->press(*rowOf(page, QStringLiteral("gymAylik")), 12);
        page->press(row, 12);
        QCOMPARE(products, QStringList{"urunAylikPk"});
    }

    // The server's refusals, each with its Turkish reason.
    void theServerRefuses_data()
    {
        // Endpoint and body are sent as they stand, past the checks of the page and of
        // AbonelikApi, so that the refusal is the server's own.
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("price below 0")
            << "paket-fiyat-guncelle/gymAylik" << QByteArray(R"({"price": -10, "tax": "20"})");
        QTest::newRow("three decimals")
            << "paket-fiyat-guncelle/gymAylik" << QByteArray(R"({"price": 10.505, "tax": "20"})");
        QTest::newRow("VAT above 100")
            << "paket-fiyat-guncelle/gymAylik" << QByteArray(R"({"price": 10, "tax": "101"})");
        QTest::newRow("VAT below 0")
            << "paket-fiyat-guncelle/gymAylik" << QByteArray(R"({"price": 10, "tax": "-1"})");
        QTest::newRow("VAT of words")
            << "paket-fiyat-guncelle/gymAylik" << QByteArray(R"({"price": 10, "tax": "yirmi"})");
    }
    void theServerRefuses()
    {
        QFETCH(QString, endpoint);
        QFETCH(QByteArray, body);
        // The whole record is kept and compared after the refusal, so a half-made change, such as
        // a new rate with the old price, would be noticed too.
        const QJsonObject before = stored(QStringLiteral("gymAylik"));
        core::ApiRequest api;
        const std::optional<RestResult> reply =
            awaitWithin(api.patch(path::sistem, endpoint, QJsonDocument::fromJson(body).object()));
        QVERIFY(reply);
        QVERIFY(!reply->success);
        QVERIFY(!reply->message.value_or(QString()).isEmpty());
        QCOMPARE(stored(QStringLiteral("gymAylik")), before);
    }

    void restoringAPackageNotDeletedIsRefused()
    {
        AbonelikApi api;
        // An unknown kind is refused rather than read as every kind.
        CatalogueQuery unknownKind;
        unknownKind.type = QStringLiteral("zaman");
        const std::optional<RestResult> listed =
            awaitWithin(api.getSystemAbonelikPaketleri(unknownKind));
        QVERIFY(listed && !listed->success);
        QVERIFY(!listed->message.value_or(QString()).isEmpty());
        // This package is on the list and not deleted, so there is nothing to take back, and the
        // message has to say that.
        const std::optional<RestResult> reply =
            awaitWithin(api.paketiGeriGetir(QStringLiteral("gymAylik")));
        QVERIFY(reply && !reply->success);
        QVERIFY(reply->message.value_or(QString()).contains(QStringLiteral("silinmemiş")));
        const std::optional<RestResult> typed = awaitWithin(api.sistemPaketFiyatGuncelle(
            QStringLiteral("gymAylik"), QStringLiteral("1.250,50"), QStringLiteral("20")));
        // A comma is not the field's decimal mark: refused before anything is sent.
        QVERIFY(typed && !typed->success);
    }

    // A restore asks, takes the package back, says so in the success style (it was said as an
    // error) and leaves the deleted list; the catalogue then lists the package.
    void aRestoreIsSaidAsASuccess()
    {
        // Deleted means that "remove" is set on a record that stays in the store, which is what
        // makes a restore possible.
        const QString id =
            addPackage(QStringLiteral("kpSilinen"), {{QStringLiteral("price"), 100},
                                                     {QStringLiteral("remove"), true},
                                                     {QStringLiteral("isCreditable"), true},
                                                     {QStringLiteral("seansCredit"), 20}});
        auto *deleted = open<SilinmisAbonelikPaketleri>();
        const std::optional<QJsonObject> row = rowOf(deleted, id);
        QVERIFY(row);
        // The deleted list has columns of its own: the price stands at 2 as a plain "100 ₺", the
        // kind at 3 with the "kredi" label, and the restore button at 5.
        QCOMPARE(deleted->sItemCells(*row).at(3).text, Lang::txt(QStringLiteral("kredi")) + ":20");
        QCOMPARE(deleted->sItemCells(*row).at(2).text, QStringLiteral("100 ₺"));

        deleted->press(*row, 5);
        QVERIFY(answerConfirm(false));
        // Declined, the mark has to stay; it is watched for a while because a wrong request would
        // take time to arrive.
        QVERIFY(testsupport::expectNothingFor(
            100ms, [&] { return !stored(id).value(QStringLiteral("remove")).toBool(); }));

        deleted->press(*row, 5);
        QVERIFY(answerConfirm(true));
        QTRY_VERIFY_WITH_TIMEOUT(!stored(id).value(QStringLiteral("remove")).toBool(), kLimit);
        widget::Toast *said = nullptr;
        // The search runs anew at each try, as the toast comes only after the server has answered.
        // It is recognised by its text, so that other toasts do not count.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (widget::Toast *toast : m_window->findChildren<widget::Toast *>())
                    if (toast->text() == Lang::txt(QStringLiteral("paket_geri_getirildi")))
                        said = toast;
                return said != nullptr;
            }(),
            kLimit);
        QCOMPARE(said->color(), core::MessageDialog::typeColor(core::MessageDialogType::success));
        // The test calls no refresh(), so the row can only leave because the page loads its list
        // again after the restore.
        QTRY_VERIFY_WITH_TIMEOUT(!rowOf(deleted, id) && !engineOf(deleted).loading, kLimit);

        auto *catalogue = open<AbonelikPaketleriPage>();
        QVERIFY(rowOf(catalogue, id));
    }

    // Writes pictures and is skipped unless the folder is given. The page and the price dialog are
    // saved as separate files that carry the language and the size in their names.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            // Language and direction are set before the window and the page are built, so that
            // their texts and their layout come out in that language.
            Lang::load(lang);
            QGuiApplication::setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            m_window = std::make_unique<QWidget>();
            auto *layout = new QVBoxLayout(m_window.get());
            layout->setContentsMargins(0, 0, 0, 0);
            core::Manager::setMainContext(m_window.get());
            m_window->resize(1366, 768);
            m_window->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
            auto *page = open<AbonelikPaketleriPage>();
            const QList<QSize> sizes = lang == u"tr"
                                           ? QList<QSize>{QSize(1366, 768), QSize(700, 900)}
                                           : QList<QSize>{QSize(1366, 768)};
            for (const QSize size : sizes) {
                m_window->resize(size);
                // The layout has to settle at the new size before the picture is taken.
                QVERIFY(testsupport::laidOut(page));
                const QString suffix =
                    QStringLiteral("%1-%2x%3.png").arg(lang).arg(size.width()).arg(size.height());
                m_window->grab().save(dir + QStringLiteral("/abone-katalog-") + suffix);
                page->press(*rowOf(page, QStringLiteral("gymAylik")), 7);
                auto *dialog = waitVisible<PackagePriceDialog>();
                QVERIFY(dialog);
                QVERIFY(testsupport::laidOut(dialog));
                dialog->grab().save(dir + QStringLiteral("/abone-fiyat-") + suffix);
                dialog->closeWith({});
                QTRY_VERIFY(!visible<PackagePriceDialog>());
            }
        }
        // Both settings hold for the whole process, so they are put back to Turkish and left to
        // right.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        Lang::load(QStringLiteral("tr"));
    }
};

// The class is declared in a .cpp file, so the moc output it needs for its slots is included after
// it.
QTEST_MAIN(TestAbonelikPaketleri)
#include "tst_abonelik_paketleri.moc"
