// The sale screen's product grid and cart list, driven through the views: taps on tiles and on
// the controls the cart's delegate draws, the keypads and the item discount and warehouse
// dialogs. Categories, products and warehouses come from fakes; the cashier is an administrator
// or a cashier account without the discount flag. The cart model must tell its view about single
// rows (a long cart is not rebuilt for one scan). With STRAVON_RENDER_DIR set the layout case
// writes PNG files of the screen.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/view/page/sale_body_page.h"
#include "module/norvikmarket/view/page/sale_cart_list.h"
#include "module/norvikmarket/view/page/sale_product_grid.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/overlay_dialog.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "websocket/manual_scheduler.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>
#include <QToolButton>

using namespace norvikmarket;
using namespace Qt::StringLiterals;
using core::Money;
using testsupport::Staff;
using testsupport::TestApp;
using Control = CartList::Control;

namespace {

// Upper limit in milliseconds. The waiting macros return as soon as their condition holds, so the
// full time is spent only when a check fails.
constexpr int kWait = 5000;

// The id also serves as the barcode. The price is in kurus, so 1250 is 12.50, and a product
// belongs to group "c1" unless the caller names another.
ProductModel product(const QString &id, const QString &name, qint64 kurus,
                     const QString &category = u"c1"_s)
{
    ProductModel item;
    item.objectId = id;
    item.productName = name;
    item.categoryId = category;
    item.price = Money::fromKurus(kurus);
    item.productBarcode = id;
    item.inSale = true;
    return item;
}

ProductCategoryModel category(const QString &id, const QString &name)
{
    ProductCategoryModel group;
    group.objectId = id;
    group.groupName = name;
    group.enable = true;
    return group;
}

core::ServerRecord depo(const QString &id, const QString &name)
{
    return core::ServerRecord(u"Depo"_s, QJsonObject{{u"objectId"_s, id}, {u"depoAdi"_s, name}});
}

// The warehouse "d1" is nested as a complete record; the tests later expect that id on lines added
// from the screen.
core::ServerRecord kasiyer(bool discounts)
{
    QJsonObject fields{
        {u"objectId"_s, u"k1"_s},    {u"subeAdi"_s, u"Merkez"_s},
        {u"kasaAdi"_s, u"Kasa 1"_s}, {u"depoAdi"_s, u"Ana Depo"_s},
        {u"nakitTahsilat"_s, true},  {u"depo"_s, depo(u"d1"_s, u"Ana Depo"_s).toJson()}};
    // Without the permission the field is left out altogether, not set to false, so the screen has
    // to read a missing flag as "no discounts".
    if (discounts)
        fields.insert(u"indirimYapabilir"_s, true);
    return core::ServerRecord(u"Kasiyer"_s, fields);
}

//! The catalogue the screen's sale reads: two groups of products, or none.
struct Shelf
{
    QList<ProductCategoryModel> categories;
    // Keyed by category id. An id without an entry gives an empty list.
    QHash<QString, QList<ProductModel>> products;
    // Counts how often the screen asked for the warehouses, which shows whether it kept the list.
    int depolarCalls = 0;

    // Several cases rely on these positions: "c1" shows three tiles starting with p1, and "c2"
    // shows two with p5 second. The very long name of p2 puts the tile's text drawing under
    // strain.
    static Shelf stocked()
    {
        Shelf shelf;
        shelf.categories = {category(u"c1"_s, u"İçecekler"_s),
                            category(u"c2"_s, u"Atıştırmalık"_s)};
        shelf.products.insert(u"c1"_s, {product(u"p1"_s, u"Su 500 ml"_s, 1000),
                                        product(u"p2"_s,
                                                u"Protein Shake Çikolatalı Büyük Boy"
                                                u" Bardak Ekstra Uzun İsim"_s,
                                                2500),
                                        product(u"p3"_s, u"Maden Suyu"_s, 1250)});
        shelf.products.insert(u"c2"_s, {product(u"p4"_s, u"Protein Bar"_s, 4000, u"c2"_s),
                                        product(u"p5"_s, u"Kuruyemiş"_s, 3000, u"c2"_s)});
        return shelf;
    }
};

// The list is taken by value, so the coroutine owns it whatever happens to the shelf meanwhile.
QCoro::Task<QList<ProductModel>> shelfProducts(QList<ProductModel> products)
{
    co_return products;
}

QCoro::Task<core::RestResult> shelfDepolar(int *calls)
{
    // The counter belongs to the shelf, which therefore has to outlive the call; cleanup()
    // destroys the window before the shelf for that reason.
    ++*calls;
    core::RestResult result = core::RestResult::ok();
    result.items = {depo(u"d1"_s, u"Ana Depo"_s), depo(u"d2"_s, u"Spor Salonu Deposu"_s)};
    co_return result;
}

} // namespace

// A case builds the page with screen(), acts on it through tap() and tapTile(), and reads the
// result from lines(), the live cart, or from the views' models.
class TestSaleCart : public QObject
{
    Q_OBJECT

    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<NorvikMarketHelper> m_catalogue;
    std::unique_ptr<MarketNotifier> m_settings;
    std::unique_ptr<Shelf> m_shelf;
    // Not owned here: m_window is the parent and deletes the page.
    SaleBodyPage *m_page = nullptr;

    //! A started screen over `shelf` in a shown window of `size`; the cashier account may give
    //! discounts unless `discounts` is false (administrators always may).
    SaleBodyPage *screen(Shelf shelf, QSize size = QSize(1366, 768), bool discounts = true)
    {
        // The shelf is moved to the heap because the lambdas below keep a raw pointer to it for as
        // long as the page lives.
        m_shelf = std::make_unique<Shelf>(std::move(shelf));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        core::AppContext::instance().mainContext = m_window.get();
        m_settings = std::make_unique<MarketNotifier>();
        m_catalogue = std::make_unique<NorvikMarketHelper>();
        // The cashier record has to be in place before the page starts, since the sale takes its
        // warehouse and discount permission from it.
        m_catalogue->setSharedKasiyer(kasiyer(discounts));

        // The sale keeps its local calls except for the two that read the catalogue, which are
        // pointed at the shelf.
        MarketSaleMixin::Calls saleCalls = MarketSaleMixin::localCalls();
        Shelf *stock = m_shelf.get();
        saleCalls.categoriesWithProducts = [stock] { return stock->categories; };
        saleCalls.productsOfCategory = [stock](QString id) {
            return shelfProducts(stock->products.value(id));
        };
        SaleScreenCalls calls;
        calls.depolar = [stock] { return shelfDepolar(&stock->depolarCalls); };

        SaleScreenSeams seams;
        seams.scheduler = std::make_shared<ManualScheduler>();
        seams.catalogue = m_catalogue.get();
        seams.saleCalls = std::move(saleCalls);
        seams.calls = std::move(calls);
        SaleBodyPageArgs args;
        args.uuid = u"tab-1"_s;
        // Any tab id counts as active, so the page behaves as the tab in front.
        args.isActive = [](const QString &) { return true; };
        args.settings = m_settings.get();
        m_page = new SaleBodyPage(std::move(args), std::move(seams), m_window.get());
        m_page->resize(size);
        m_window->show();
        // The page is shown first and then started. Waiting for the start means that the first
        // group and its products are there when the test body goes on.
        QCoro::waitFor(m_page->start());
        settle();
        return m_page;
    }

    static void settle()
    {
        // Handling one event can post another, such as a layout request followed by a repaint, so
        // a single pass may not be enough.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }

    // A reference to the live list, not a copy. A reference to one of its lines must not be used
    // after lines are added or removed.
    QList<CartItemModel> &lines() { return m_page->sale().cart().items; }
    CartList *cart() { return m_page->cartList(); }

    // The controls are painted by the delegate and are not widgets, so the click goes to the
    // table's viewport at the middle of the painted area. With `twice` a double click event
    // follows the normal click, and the control should count two taps.
    void tap(int row, Control control, bool twice = false)
    {
        const QRect area = cart()->controlRect(row, control);
        QVERIFY2(!area.isEmpty(), "the control is not drawn");
        QTest::mouseClick(cart()->table()->viewport(), Qt::LeftButton, {}, area.center());
        if (twice)
            QTest::mouseDClick(cart()->table()->viewport(), Qt::LeftButton, {}, area.center());
    }

    // The row is the tile's position in the group now shown, so the same number means another
    // product after a change of group.
    void tapTile(int row, bool twice = false)
    {
        QListView *tiles = m_page->productGrid()->tiles();
        const QRect area = tiles->visualRect(tiles->model()->index(row, 0));
        QVERIFY(!area.isEmpty());
        QTest::mouseClick(tiles->viewport(), Qt::LeftButton, {}, area.center());
        // A quick second tap reaches a widget as a double click (after the first press and
        // release), not as a second press.
        if (twice)
            QTest::mouseDClick(tiles->viewport(), Qt::LeftButton, {}, area.center());
    }

    //! A line of `name` at `kurus` and quantity `amount` from the screen's warehouse.
    void addLine(const QString &id, qint64 kurus, double amount = 1, bool gift = false)
    {
        // The name is built from the id, so "p21" becomes "Ürün p21". An id already in the cart
        // raises that line's amount instead of adding a row, and the view follows without a call
        // to onUpdate().
        m_page->sale().addToCart(m_page->sale().depo(), product(id, u"Ürün "_s + id, kurus), amount,
                                 gift);
    }

    // Finds a visible dialog of type T, if asked only one that holds a child of the given name.
    // The name tells apart the dialogs that share the type OverlayDialog.
    template <typename T> T *openDialog(const char *childName = nullptr)
    {
        T *found = nullptr;
        // Null when none opened in time; the callers check.
        (void)QTest::qWaitFor(
            [&] {
                // The children are listed anew at each poll, because the dialog may be created
                // only while the wait is processing events.
                for (T *candidate : m_window->findChildren<T *>()) {
                    // A closed dialog can remain a child of the window for a while; skipping
                    // hidden ones keeps a second opening from returning the first dialog.
                    if (!candidate->isVisible())
                        continue;
                    // The `template` keyword is needed because the type of candidate depends on T;
                    // without it the "<" would be read as a comparison.
                    if (childName &&
                        !candidate->template findChild<QWidget *>(QLatin1String(childName)))
                        continue;
                    found = candidate;
                    return true;
                }
                return false;
            },
            kWait);
        return found;
    }

    //! Taps a radio choice on its indicator.
    static void choose(QWidget *dialog, const char *name)
    {
        auto *radio = dialog->findChild<QRadioButton *>(QLatin1String(name));
        QVERIFY(radio);
        // A radio button reacts only on its indicator and label, so a click in the middle of a
        // stretched one could miss. The indicator is at the left edge, or at the right edge in a
        // right-to-left layout.
        const int x = radio->isRightToLeft() ? radio->width() - 10 : 10;
        QTest::mouseClick(radio, Qt::LeftButton, {}, QPoint(x, radio->height() / 2));
        QVERIFY(radio->isChecked());
    }

    // Hidden dialogs that are still waiting for deletion do not count as open.
    bool noDialogOpen() const
    {
        for (core::OverlayDialog *dialog : m_window->findChildren<core::OverlayDialog *>()) {
            if (dialog->isVisible())
                return false;
        }
        return true;
    }

private slots:
    // The administrator is signed in before any page exists. A case that needs another account
    // signs in again before it calls screen().
    void init() { QVERIFY(m_app.signIn(Staff::admin(), {.language = {}})); }
    void cleanup()
    {
        // The window goes first, because it deletes the page, which still points to the catalogue,
        // the settings and the shelf. m_page would dangle after that, so it is cleared at once.
        m_window.reset();
        m_page = nullptr;
        m_catalogue.reset();
        m_settings.reset();
        m_shelf.reset();
        m_app.reset();
    }

    // ----- Product grid ------------------------------------------------------------------------

    // The first group is chosen at start; a tap adds one piece from the cashier's warehouse, two
    // quick taps give one line of 2; another group shows its own tiles.
    void tilesAddToTheCart()
    {
        screen(Shelf::stocked());
        ProductGrid *grid = m_page->productGrid();
        // Lines added to the cart and another group's tiles keep the item-model contract.
        QAbstractItemModelTester tilesTester(
            grid->tiles()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // In QtTest mode a broken model rule, such as a wrong row range in a signal, fails the
        // case at the moment it happens.
        QAbstractItemModelTester cartTester(cart()->table()->model(),
                                            QAbstractItemModelTester::FailureReportingMode::QtTest);
        QVERIFY(grid->isVisible());
        QCOMPARE(grid->categoryButtons().size(), 2);
        QVERIFY(grid->categoryButtons().first()->property("selected").toBool());
        QCOMPARE(grid->tiles()->model()->rowCount(), 3);
        // The tile size is worked out from the width, so only its bounds are checked here.
        QVERIFY(grid->tileSize() <= ProductGrid::kMaxTile);
        QVERIFY(grid->tileSize() > 80);
        QVERIFY(!grid->foldButton()->isVisible());

        tapTile(0);
        QCOMPARE(lines().size(), 1);
        QCOMPARE(lines()[0].product.objectId, u"p1"_s);
        QCOMPARE(lines()[0].amount, 1.0);
        // The line's warehouse comes from the cashier record, not from the product.
        QCOMPARE(lines()[0].depo->objectId(), u"d1"_s);

        // The second tap has to find the line made by the first one: one new row with amount 2,
        // not two rows of 1.
        tapTile(1, true);
        QCOMPARE(lines().size(), 2);
        QCOMPARE(lines()[1].product.objectId, u"p2"_s);
        QCOMPARE(lines()[1].amount, 2.0);
        QCOMPARE(cart()->table()->model()->rowCount(), 2);

        QTest::mouseClick(grid->categoryButtons().at(1), Qt::LeftButton);
        // The products of a group arrive through an asynchronous call, so the new tile count is
        // waited for.
        QTRY_COMPARE_WITH_TIMEOUT(grid->tiles()->model()->rowCount(), 2, kWait);
        QCOMPARE(m_page->sale().selectedCategory()->objectId, u"c2"_s);
        QVERIFY(grid->categoryButtons().at(1)->property("selected").toBool());
        QVERIFY(!grid->categoryButtons().at(0)->property("selected").toBool());
        tapTile(1);
        QCOMPARE(lines().size(), 3);
        // Row 1 is now the second product of "c2". The lines from the first group stay in the
        // cart.
        QCOMPARE(lines()[2].product.objectId, u"p5"_s);
    }

    // Tiles fill the width: as many columns as fit at most 120 wide, the last one not wrapped.
    void tilesFillTheWidth_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::newRow("laptop") << QSize(1366, 768);
        QTest::newRow("narrow") << QSize(700, 900);
    }
    void tilesFillTheWidth()
    {
        QFETCH(QSize, size);
        Shelf shelf = Shelf::stocked();
        QList<ProductModel> many;
        // Twenty products replace the three stocked ones, so that the grid has a second row to
        // measure at both sizes.
        for (int i = 0; i < 20; ++i)
            many.append(product(u"m%1"_s.arg(i), u"Ürün %1"_s.arg(i), 500 + i));
        shelf.products.insert(u"c1"_s, many);
        screen(std::move(shelf), size);
        QListView *tiles = m_page->productGrid()->tiles();
        const int width = tiles->viewport()->width();
        const int tile = m_page->productGrid()->tileSize();
        const QRect first = tiles->visualRect(tiles->model()->index(0, 0));
        int columns = 0;
        // Tiles of the first row share the same top edge, so counting them gives the number of
        // columns. The limit of 20 keeps the index inside the model.
        while (columns < 20 &&
               tiles->visualRect(tiles->model()->index(columns, 0)).top() == first.top())
            ++columns;
        // With fewer than 20 columns a second row exists, which makes index(columns, 0) below
        // valid.
        QVERIFY(columns > 1 && columns < 20);
        QVERIFY(tile <= ProductGrid::kMaxTile);
        QCOMPARE(first.size(), QSize(tile, tile));
        // No room is left for another column: the tiles are as wide as the row allows.
        const QRect lastOfRow = tiles->visualRect(tiles->model()->index(columns - 1, 0));
        QVERIFY(lastOfRow.right() < width);
        // The permitted gap grows by one pixel per column, as rounding the tile size down can lose
        // up to that much on each tile. With five columns the gap has to stay under 41 pixels.
        QVERIFY2(width - 1 - lastOfRow.right() < 8 + 8 + columns + 20, "the row ends short");
        const QRect next = tiles->visualRect(tiles->model()->index(columns, 0));
        // QRect::bottom() is the last row of pixels inside the tile, hence the + 1 before the gap
        // of 8. A tile of 100 at the top edge 0 ends at 99, and the next row starts at 108.
        QCOMPARE(next.top(), first.bottom() + 1 + 8);
    }

    // No group with products: no grid, and the cart list says what to do.
    void noCategoriesNoGrid()
    {
        // The empty shelf offers no group at all, so the page starts without a selected category.
        screen(Shelf{});
        QVERIFY(!m_page->productGrid()->isVisible());
        QVERIFY(cart()->isVisible());
        QCOMPARE(cart()->table()->model()->rowCount(), 0);
        QVERIFY(cart()->emptyText()->isVisible());
        QCOMPARE(cart()->emptyText()->text(), core::Lang::txt(u"urun_secimi_yapin"_s));
        QVERIFY(cart()->table()->horizontalHeader()->isVisible());
        // The first line has to hide the hint by itself; no refresh is asked for here.
        addLine(u"x1"_s, 500);
        QVERIFY(!cart()->emptyText()->isVisible());
    }

    // Narrow: the fold button folds the grid to its row; a wide window unfolds it again.
    void foldOnNarrowUnfoldOnWide()
    {
        screen(Shelf::stocked(), QSize(700, 900));
        ProductGrid *grid = m_page->productGrid();
        QVERIFY(grid->foldButton()->isVisible());
        QVERIFY(grid->tiles()->isVisible());
        QTest::mouseClick(grid->foldButton(), Qt::LeftButton);
        settle();
        QVERIFY(m_page->productsCollapsed());
        QVERIFY(!grid->tiles()->isVisible());
        // The category row stays in view while folded, since only the tiles give up their space.
        QVERIFY(grid->categoryButtons().first()->isVisible());

        m_window->resize(1366, 768);
        // The page is a plain child of the window and no layout is set between them, so it has to
        // be resized separately.
        m_page->resize(1366, 768);
        settle();
        // Widening clears the folded state itself and does not merely show the tiles again.
        QVERIFY(!m_page->productsCollapsed());
        QVERIFY(!grid->foldButton()->isVisible());
        QVERIFY(grid->tiles()->isVisible());
    }

    // ----- Cart list ---------------------------------------------------------------------------

    // Decrease stops at 1, increase has no limit; a gift line ignores every control but remove.
    void quantityButtonsAndGifts()
    {
        screen(Shelf::stocked());
        addLine(u"a"_s, 1000, 2);
        addLine(u"g"_s, 0, 1, true);
        QCOMPARE(lines().size(), 2);

        // The first tap takes the amount from 2 to 1, and the second has to leave it at 1.
        tap(0, Control::Decrease);
        QCOMPARE(lines()[0].amount, 1.0);
        tap(0, Control::Decrease);
        QCOMPARE(lines()[0].amount, 1.0);
        // Two quick taps count as two steps: 1 becomes 3.
        tap(0, Control::Increase, true);
        QCOMPARE(lines()[0].amount, 3.0);

        // A copy, so that it still holds the values from before the taps when the live line is
        // compared with it.
        const CartItemModel gift = lines()[1];
        QVERIFY(gift.isGift);
        for (Control control : {Control::Increase, Control::Decrease, Control::Quantity,
                                Control::UnitPrice, Control::Discount}) {
            tap(1, control);
            // A dialog would open only while events are processed, so checking for its absence
            // without this step would prove nothing.
            settle();
            QVERIFY(noDialogOpen());
            QCOMPARE(lines()[1].amount, gift.amount);
            QCOMPARE(lines()[1].price, gift.price);
            QCOMPARE(lines()[1].discount, gift.discount);
        }
        QVERIFY(m_page->keyCapture());
        // The gift in row 1 is removed first, so that the other line keeps its row number 0.
        tap(1, Control::Remove);
        QCOMPARE(lines().size(), 1);
        QCOMPARE(cart()->table()->model()->rowCount(), 1);
        tap(0, Control::Remove);
        QVERIFY(lines().isEmpty());
        QVERIFY(cart()->emptyText()->isVisible());
    }

    // The quantity keypad changes the line at every key (also when it is closed by its cross);
    // 0 stays a line of 0; Enter ends it. Key capture is off while it is open.
    void quantityKeypad()
    {
        screen(Shelf::stocked());
        addLine(u"a"_s, 1000, 2);
        tap(0, Control::Quantity);
        auto *keypad = openDialog<NumericKeyboardDialog>();
        QVERIFY(keypad);
        QCOMPARE(keypad->titleLabel()->text(), core::Lang::txt(u"deger_guncelle"_s));
        // There is no confirm button because each key already changes the line.
        QVERIFY(!keypad->confirmButton());
        QVERIFY(!m_page->keyCapture());
        QCOMPARE(keypad->panel()->text(), u"2"_s);

        // The digit is added to the shown "2", which makes 25. The line holds 25 at once, and the
        // amount column shows it with two decimals.
        QTest::mouseClick(keypad->panel()->keyButton(u"5"_s), Qt::LeftButton);
        QCOMPARE(lines()[0].amount, 25.0);
        QCOMPARE(cart()->table()->model()->index(0, 4).data().toString(), u"25.00"_s);
        // Two deletions empty the text, and an empty entry counts as 0.
        QTest::mouseClick(keypad->panel()->keyButton(u"DEL"_s), Qt::LeftButton);
        QTest::mouseClick(keypad->panel()->keyButton(u"DEL"_s), Qt::LeftButton);
        QCOMPARE(lines()[0].amount, 0.0);
        QTest::mouseClick(keypad->panel()->keyButton(u"0"_s), Qt::LeftButton);
        // Closing by the cross takes nothing back: the line is still there with the amount 0. Key
        // capture returns a little later, so it is waited for.
        QTest::mouseClick(keypad->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QCOMPARE(lines().size(), 1);
        QCOMPARE(lines()[0].amount, 0.0);

        tap(0, Control::Quantity);
        keypad = openDialog<NumericKeyboardDialog>();
        QVERIFY(keypad);
        // The keypad opens on the amount 0, and the digit replaces that zero: the result is 4.
        QTest::mouseClick(keypad->panel()->keyButton(u"4"_s), Qt::LeftButton);
        QTest::keyClick(keypad->panel()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QCOMPARE(lines()[0].amount, 4.0);
        QVERIFY(noDialogOpen());
    }

    // The typed unit price sets the discount against the original price and its rate.
    void unitPriceEntry_data()
    {
        // The discount is the original price less the typed one, and the rate is its share of the
        // original: 100.00 - 80.00 = 20.00, or 20 percent. A price above the original gives a
        // negative discount, but the rate stays at 0. An emptied field means a price of 0 and a
        // discount of 100 percent.
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<qint64>("discount");
        QTest::addColumn<double>("rate");
        QTest::newRow("80 of 100") << u"80"_s << qint64(8000) << qint64(2000) << 20.0;
        QTest::newRow("above the original") << u"120"_s << qint64(12000) << qint64(-2000) << 0.0;
        QTest::newRow("emptied") << QString() << qint64(0) << qint64(10000) << 100.0;
        QTest::newRow("decimals") << u"99.5"_s << qint64(9950) << qint64(50) << 0.5;
    }
    void unitPriceEntry()
    {
        QFETCH(QString, typed);
        QFETCH(qint64, price);
        QFETCH(qint64, discount);
        QFETCH(double, rate);
        screen(Shelf::stocked());
        addLine(u"a"_s, 10000, 3);
        tap(0, Control::UnitPrice);
        auto *keypad = openDialog<NumericKeyboardDialog>();
        QVERIFY(keypad);
        QVERIFY(!m_page->keyCapture());
        QCOMPARE(keypad->panel()->text(), u"100"_s);
        // Three deletions, one for each digit of "100". For the "emptied" row the loop after this
        // presses no key, so the field stays blank.
        for (int i = 0; i < 3; ++i)
            QTest::mouseClick(keypad->panel()->keyButton(u"DEL"_s), Qt::LeftButton);
        for (const QChar key : typed)
            QTest::mouseClick(keypad->panel()->keyButton(QString(key)), Qt::LeftButton);
        QTest::keyClick(keypad->panel()->lineEdit(), Qt::Key_Return);
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        const CartItemModel &line = lines()[0];
        QCOMPARE(line.price.kurus(), price);
        QCOMPARE(line.discount.kurus(), discount);
        QCOMPARE(line.discountRate, rate);
        // The original price never moves; it is the base for the discount however often the price
        // is typed.
        QCOMPARE(line.originalPrice.kurus(), qint64(10000));
        // The total has to follow the new unit price for the whole quantity: 3 * 80.00 = 240.00 in
        // the first row.
        QCOMPARE(m_page->sale().getTotalPrice(),
                 MarketSaleMixin::lineAmount(Money::fromKurus(price), 3));
    }

    // The item discount dialog by rate (limited to 100) and by amount; closing without "uygula"
    // changes nothing.
    void itemDiscountDialog_data()
    {
        // shownRate is what the dialog displays before it is closed, while price and rate are what
        // the line holds afterwards. They differ in the "closed" row, where the dialog already
        // shows 25 percent but the line keeps 120.00.
        QTest::addColumn<bool>("byAmount");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("apply");
        QTest::addColumn<qint64>("price");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("shownRate");
        QTest::newRow("rate 150") << false << u"150"_s << true << qint64(0) << 100.0 << u"%100.0"_s;
        // 10 percent of 120.00 is 12.00, which leaves 108.00. In the next row 30.00 of 120.00 is
        // 25 percent, which leaves 90.00.
        QTest::newRow("rate 10") << false << u"10"_s << true << qint64(10800) << 10.0 << u"%10.0"_s;
        QTest::newRow("amount 30") << true << u"30"_s << true << qint64(9000) << 25.0 << u"%25.0"_s;
        QTest::newRow("closed") << true << u"30"_s << false << qint64(12000) << 0.0 << u"%25.0"_s;
    }
    void itemDiscountDialog()
    {
        QFETCH(bool, byAmount);
        QFETCH(QString, typed);
        QFETCH(bool, apply);
        QFETCH(qint64, price);
        QFETCH(double, rate);
        QFETCH(QString, shownRate);
        screen(Shelf::stocked());
        addLine(u"a"_s, 12000);
        tap(0, Control::Discount);
        auto *dialog = openDialog<core::OverlayDialog>("cartDiscountDialog");
        QVERIFY(dialog);
        QVERIFY(!m_page->keyCapture());
        // The mode has to be chosen before typing, because the keys go into the text of the mode
        // that is active.
        if (byAmount)
            choose(dialog, "cartDiscountByAmount");
        auto *keypad = dialog->findChild<NumericKeyboardWidget *>();
        QVERIFY(keypad);
        // A line without a discount starts with an empty entry, so the first digit need not
        // replace a zero.
        QCOMPARE(keypad->text(), QString());
        for (const QChar key : typed)
            QTest::mouseClick(keypad->keyButton(QString(key)), Qt::LeftButton);
        // The rate is worked out again at each key, before anything is applied to the cart.
        QCOMPARE(dialog->findChild<QLabel *>(u"cartDiscountRate"_s)->text(), shownRate);
        if (apply) {
            QCOMPARE(dialog->findChild<QLabel *>(u"cartDiscountNewPrice"_s)->text(),
                     core::Manager::toMoney(Money::fromKurus(price)));
            QTest::mouseClick(dialog->findChild<widget::SButton *>(u"cartDiscountApply"_s),
                              Qt::LeftButton);
        } else {
            // Rejecting the dialog discards the typed value, although the display had already
            // taken it into account.
            dialog->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(noDialogOpen(), kWait);
        QCOMPARE(lines()[0].price.kurus(), price);
        QCOMPARE(lines()[0].discountRate, rate);
        // This holds in each row: for the closed dialog the price is still 120.00, and the
        // discount is therefore 0.
        QCOMPARE(lines()[0].discount.kurus(), qint64(12000) - price);
    }

    // The dialog starts from the line's discount in the chosen mode; each mode keeps its text.
    void itemDiscountDialogStartsFromTheLine()
    {
        screen(Shelf::stocked());
        addLine(u"a"_s, 10000);
        // The discount is written straight into the line, past the screen, so onUpdate() has to
        // tell the view about it.
        MarketSaleMixin::useItemDiscountWithRate(lines()[0], 20);
        m_page->onUpdate();
        tap(0, Control::Discount);
        auto *dialog = openDialog<core::OverlayDialog>("cartDiscountDialog");
        QVERIFY(dialog);
        auto *keypad = dialog->findChild<NumericKeyboardWidget *>();
        QCOMPARE(keypad->text(), u"20.00"_s);
        choose(dialog, "cartDiscountByAmount");
        // Both modes show the same text here because 20 percent of 100.00 is also 20.00.
        QCOMPARE(keypad->text(), u"20.00"_s);
        // Four deletions turn "20.00" into "2", and the 5 makes it 25. An amount of 25.00 off
        // 100.00 is the 25 percent shown next.
        for (int i = 0; i < 4; ++i)
            QTest::mouseClick(keypad->keyButton(u"DEL"_s), Qt::LeftButton);
        QTest::mouseClick(keypad->keyButton(u"5"_s), Qt::LeftButton);
        QCOMPARE(dialog->findChild<QLabel *>(u"cartDiscountRate"_s)->text(), u"%25.0"_s);
        // Going back brings up the untouched text of the rate mode, and the shown rate follows it
        // again.
        choose(dialog, "cartDiscountByRate");
        QCOMPARE(keypad->text(), u"20.00"_s);
        QCOMPARE(dialog->findChild<QLabel *>(u"cartDiscountRate"_s)->text(), u"%20.0"_s);
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
        QCOMPARE(lines()[0].discountRate, 20.0);
    }

    // A cashier without the discount flag: the price and discount cells do nothing, the
    // quantity still opens its keypad.
    void noDiscountPermission()
    {
        // This replaces the administrator from init(), who may always give discounts. It has to
        // come before screen(), which builds the page for the signed-in account.
        m_app->signIn(Staff());
        screen(Shelf::stocked(), QSize(1366, 768), false);
        QVERIFY(!m_page->sale().indirimIzin());
        addLine(u"a"_s, 10000);
        tap(0, Control::UnitPrice);
        tap(0, Control::Discount);
        // Both taps get time to open a dialog before the check that none did.
        settle();
        QVERIFY(noDialogOpen());
        QVERIFY(m_page->keyCapture());
        QCOMPARE(lines()[0].price.kurus(), qint64(10000));

        // Only prices and discounts need the permission; changing the amount does not.
        tap(0, Control::Quantity);
        auto *keypad = openDialog<NumericKeyboardDialog>();
        QVERIFY(keypad);
        keypad->reject();
        QTRY_VERIFY_WITH_TIMEOUT(m_page->keyCapture(), kWait);
    }

    // The warehouse under the name opens the warehouse choice; the list is asked once per
    // screen; key capture stays on; "guncelle" moves the line.
    void warehouseDialog()
    {
        screen(Shelf::stocked());
        addLine(u"a"_s, 10000);
        tap(0, Control::Warehouse);
        auto *dialog = openDialog<core::OverlayDialog>("cartDepoChoice");
        QVERIFY(dialog);
        QVERIFY(m_page->keyCapture());
        // The first opening asks for the warehouses. The count is still 1 after the second opening
        // below, so the page has kept the list.
        QCOMPARE(m_shelf->depolarCalls, 1);
        auto *choice = dialog->findChild<widget::SParseDropDown *>(u"cartDepoChoice"_s);
        QCOMPARE(choice->offeredValues(), (QStringList{u"d1"_s, u"d2"_s}));
        QCOMPARE(choice->shownText(), u"Ana Depo"_s);
        widget::DropDownButton *button = choice->button();
        QVERIFY(button);
        // Setting the index only changes the selection; the activated signal is sent by hand to
        // act as the user's pick.
        button->setCurrentIndex(1);
        emit button->activated(1);
        QTest::mouseClick(dialog->findChild<widget::SButton *>(u"cartDepoUpdate"_s),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(noDialogOpen(), kWait);
        QCOMPARE(lines()[0].depo->objectId(), u"d2"_s);

        // The second opening has to start from the line's new warehouse, and rejecting it leaves
        // that warehouse in place.
        tap(0, Control::Warehouse);
        dialog = openDialog<core::OverlayDialog>("cartDepoChoice");
        QVERIFY(dialog);
        QCOMPARE(m_shelf->depolarCalls, 1);
        QCOMPARE(dialog->findChild<widget::SParseDropDown *>(u"cartDepoChoice"_s)->shownText(),
                 u"Spor Salonu Deposu"_s);
        dialog->reject();
        QTRY_VERIFY_WITH_TIMEOUT(noDialogOpen(), kWait);
        QCOMPARE(lines()[0].depo->objectId(), u"d2"_s);
    }

    // The model tells the view about single rows: a scan appends one row, a removal removes one,
    // a changed value is repainted; nothing resets or rebuilds the table.
    void refreshTellsOnlyWhatChanged()
    {
        screen(Shelf::stocked());
        for (int i = 0; i < 50; ++i)
            addLine(u"p%1"_s.arg(i), 100 + i);
        QAbstractItemModel *model = cart()->table()->model();
        QCOMPARE(model->rowCount(), 50);
        // The spies are attached after the 50 lines are in, so the signals from the setup are not
        // counted.
        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        QSignalSpy layouts(model, &QAbstractItemModel::layoutChanged);
        QSignalSpy inserted(model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy changed(model, &QAbstractItemModel::dataChanged);

        addLine(u"new"_s, 700);
        QCOMPARE(inserted.size(), 1);
        // The arguments of rowsInserted are the parent, the first row and the last row. Row 50 for
        // both means a single row at the end.
        QCOMPARE(inserted.first().at(1).toInt(), 50);
        QCOMPARE(inserted.first().at(2).toInt(), 50);

        changed.clear();
        // The id and the price match the line at index 10 (100 + 10 = 110), so its amount rises to
        // 2 and no row is inserted.
        addLine(u"p10"_s, 110);
        QCOMPARE(lines()[10].amount, 2.0);
        QCOMPARE(inserted.size(), 1);
        QVERIFY(!changed.isEmpty());
        // The repainted range may be wider than one row, but it has to include row 10.
        QVERIFY(changed.last().at(0).toModelIndex().row() <= 10);
        QVERIFY(changed.last().at(1).toModelIndex().row() >= 10);
        QCOMPARE(model->index(10, 4).data().toString(), u"2.00"_s);

        // Row 20 held p20. After its removal p21 moves up into row 20, and the number column,
        // which counts from 1, shows 21 there.
        tap(20, Control::Remove);
        QCOMPARE(removed.size(), 1);
        QCOMPARE(removed.first().at(1).toInt(), 20);
        QCOMPARE(model->rowCount(), 50);
        QCOMPARE(model->index(20, 1).data().toString(), u"Ürün p21"_s);
        QCOMPARE(model->index(20, 0).data().toString(), u"21"_s);

        // clearCart() leaves the view alone until onUpdate(). Even emptying the whole cart has to
        // go through row removals and not through a model reset.
        m_page->sale().clearCart();
        m_page->onUpdate();
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(resets.size(), 0);
        QCOMPARE(layouts.size(), 0);
        QCOMPARE(cart()->table()->verticalHeader()->defaultSectionSize(), CartList::kRowHeight);
    }

    // Columns take their shares of the width, twice the width on a narrow view (which
    // scrolls); odd rows are drawn half transparent.
    void columnsAndRows()
    {
        screen(Shelf::stocked());
        addLine(u"a"_s, 10000);
        addLine(u"b"_s, 5000);
        QTableView *table = cart()->table();
        const int width = table->viewport()->width();
        QCOMPARE(cart()->layoutWidth(), width);
        int sum = 0;
        for (int i = 0; i < 7; ++i) {
            const int section = table->horizontalHeader()->sectionSize(i);
            // The shares are fractions of the width, so each section may be off by a pixel from
            // rounding. The sum has to match exactly, or a strip would stay empty at the edge.
            QVERIFY2(std::abs(section - CartList::columnShares()[size_t(i)] * width) <= 1.0,
                     qPrintable(u"column %1: %2 of %3"_s.arg(i).arg(section).arg(width)));
            sum += section;
        }
        QCOMPARE(sum, width);
        QCOMPARE(table->horizontalHeader()->model()->headerData(1, Qt::Horizontal).toString(),
                 core::Lang::txt(u"urun_adi"_s));

        // The row colours come from painting and cannot be read from the model, so two pixels of
        // the rendered table are compared. The point two pixels inside the corner avoids the
        // border of the cell.
        const QImage picture = table->viewport()->grab().toImage();
        const QRect first = table->visualRect(table->model()->index(0, 0));
        const QRect second = table->visualRect(table->model()->index(1, 0));
        const QColor even = picture.pixelColor(first.topLeft() + QPoint(2, 2));
        const QColor odd = picture.pixelColor(second.topLeft() + QPoint(2, 2));
        QVERIFY2(even != odd, "the second row looks like the first");

        m_window->resize(700, 900);
        m_page->resize(700, 900);
        settle();
        // At this width the columns are laid out over twice the viewport, so the horizontal scroll
        // bar needs a range.
        QCOMPARE(cart()->layoutWidth(), 2 * table->viewport()->width());
        QVERIFY(table->horizontalScrollBar()->maximum() > 0);
    }

    // ----- Layout ------------------------------------------------------------------------------

    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << u"tr"_s;
        QTest::newRow("700x900 tr") << QSize(700, 900) << u"tr"_s;
        QTest::newRow("1366x768 ar") << QSize(1366, 768) << u"ar"_s;
    }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // The language is set before the page is built, so that the page creates its texts in it.
        const testsupport::LanguageScope scope(language);
        Shelf shelf = Shelf::stocked();
        QList<ProductModel> drinks = shelf.products.value(u"c1"_s);
        for (int i = 0; i < 9; ++i)
            drinks.append(product(u"d%1"_s.arg(i), u"Enerji İçeceği %1"_s.arg(i), 1500 + 250 * i));
        shelf.products.insert(u"c1"_s, drinks);
        screen(std::move(shelf), size);
        // The direction is set on the window, and the child widgets inherit it.
        m_window->setLayoutDirection(scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);

        addLine(u"a"_s, 10000, 2);
        addLine(u"b"_s, 2550, 1);
        addLine(u"c"_s, 120000, 3);
        addLine(u"g"_s, 0, 1, true);
        addLine(u"e"_s, 4999, 1.5);
        addLine(u"f"_s, 750, 12);
        // These values are written directly into the cart to get a line with a long name and a 20
        // percent discount (100.00 to 80.00). The view learns of them only through onUpdate().
        lines()[0].product.productName = u"Protein Tozu Vanilyalı 2 kg"_s;
        lines()[0].price = Money::fromKurus(8000);
        lines()[0].discount = Money::fromKurus(2000);
        lines()[0].discountRate = 20;
        // 12.5 percent of 1200.00 is 150.00, which leaves a unit price of 1050.00 on a line of
        // three pieces.
        MarketSaleMixin::useItemDiscountWithRate(lines()[2], 12.5);
        lines()[3].product.productName = u"Hediye Su"_s;
        m_page->onUpdate();
        settle();

        // Right to left: the product column is right of the line number.
        QTableView *table = cart()->table();
        const QRect number = table->visualRect(table->model()->index(0, 0));
        const QRect name = table->visualRect(table->model()->index(0, 1));
        // One comparison serves both directions: both sides are true in Arabic and false in
        // Turkish.
        QCOMPARE(name.left() < number.left(), scope.rightToLeft());
        // The table mirrors its columns by itself, but the delegate works out the places of its
        // own controls, so their order is checked separately.
        const QRect plus = cart()->controlRect(0, Control::Increase);
        const QRect minus = cart()->controlRect(0, Control::Decrease);
        QCOMPARE(plus.left() < minus.left(), scope.rightToLeft());
        // Row 3 is the gift line, which still offers its warehouse.
        QVERIFY(cart()->controlRect(3, Control::Warehouse).isValid());

        // The checks on positions run in any case; without a render folder the case ends here and
        // writes no pictures.
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        // Size and language go into the file name, as in "1366x768-tr.png", so the data rows do
        // not overwrite one another.
        const QString suffix = u"%1x%2-%3.png"_s.arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + u"/sale-cart-"_s + suffix);
        cart()->grab().save(renders + u"/sale-cart-list-"_s + suffix);
        m_page->productGrid()->grab().save(renders + u"/sale-cart-grid-"_s + suffix);
        tap(0, Control::Discount);
        // If the dialog does not open, only its picture is left out.
        if (auto *dialog = openDialog<core::OverlayDialog>("cartDiscountDialog")) {
            settle();
            dialog->grab().save(renders + u"/sale-cart-discount-"_s + suffix);
            dialog->reject();
        }
        // The discount dialog has to be gone before the next tap, or it could cover the table and
        // appear in the next search for a dialog.
        QTRY_VERIFY_WITH_TIMEOUT(noDialogOpen(), kWait);
        tap(0, Control::Warehouse);
        if (auto *dialog = openDialog<core::OverlayDialog>("cartDepoChoice")) {
            settle();
            dialog->grab().save(renders + u"/sale-cart-depo-"_s + suffix);
            dialog->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(noDialogOpen(), kWait);
    }
};

// The test class is declared in this .cpp file, so its generated moc code has to be included below
// the class.
QTEST_MAIN(TestSaleCart)
#include "tst_sale_cart.moc"
