// The member's packages page against recording routes: the request it sends, the rows in the
// server's order with their cells, the only-active switch and its stored preference, the
// catalogue grouped and searched (the field only above 12 packages), a failed load shown as the
// error with a retry (never as an empty page), the columns and the catalogue behind their
// permissions, and what a tile, the renew button and the package name open, with the reloads
// after them. With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/member_package_catalogue.h"
#include "module/abonelik/notifier/profile_pack_notifier.h"
#include "module/abonelik/view/profile/profile_packs_page.h"
#include "module/abonelik/view/profile/sub/yeni_abonelik_ekle_dialog.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "support/answer_hold.h"
#include "support/client_wire_test.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/toast.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QTableView>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using namespace abonelik;
using core::Lang;
using core::ServerRecord;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;

namespace {

// Upper bound in milliseconds for each QTRY wait below. A wait ends as soon as its condition
// holds, so only a failing test spends the full ten seconds.
constexpr int kLimit = 10000;

// A tile is a rectangle inside its grid and not a widget of its own, so the click goes to the grid
// at the centre of that rectangle, in the grid's coordinates.
void clickTile(const CatalogueTileRef &tile)
{
    QTest::mouseClick(tile.grid, Qt::LeftButton, {}, tile.rect().center());
}

//! The grids of the shown groups, for checking that a search keeps them.
QList<QPointer<CatalogueTileGrid>> shownGrids(const ProfilePacksPage *page)
{
    // The QPointers turn null when a grid is deleted. A list taken before a search therefore stops
    // matching a later one if the grids were rebuilt, even when a new grid lands on the old
    // address.
    QList<QPointer<CatalogueTileGrid>> grids;
    for (const CatalogueTileRef &tile : page->shownTiles()) {
        // Comparing with the last entry alone is enough only while the tiles of one grid follow
        // each other in shownTiles().
        if (grids.isEmpty() || grids.last() != tile.grid)
            grids.append(tile.grid);
    }
    return grids;
}

// A moment relative to now, as ISO text in UTC with milliseconds; negative values lie in the past.
// Fractions of a day work too: 0.5 adds 43200000 ms.
QString inDays(double days)
{
    return QDateTime::currentDateTime()
        .addMSecs(qint64(days * 86400000.0))
        .toUTC()
        .toString(Qt::ISODateWithMs);
}

// Builds a package that is running by default: begun 10 days ago, ending in 40, status "aktif", no
// sessions. Keys in `extra` are inserted last and replace a default of the same name, which is how
// threePackages() turns "up3" to "pasif".
QJsonObject userPack(const QString &id, const QString &name, const QJsonObject &extra = {})
{
    QJsonObject record{{"__className", "GymUserPackets"},
                       {"objectId", id},
                       {"gymPacket", QJsonObject{{"__className", "GymPackets"}, {"name", name}}},
                       {"status", "aktif"},
                       {"startDate", inDays(-10)},
                       {"expiryDate", inDays(40)},
                       {"isCreditable", false},
                       {"price", 1500}};
    for (auto it = extra.begin(); it != extra.end(); ++it)
        record.insert(it.key(), it.value());
    return record;
}

// Builds one package on sale. An empty `category` leaves the key out altogether, and such packages
// are expected under the "Kategorisiz" heading.
QJsonObject salePacket(const QString &id, const QString &name, const QString &category,
                       bool session = false, double price = 1000)
{
    QJsonObject record{{"__className", "GymPackets"},
                       {"objectId", id},
                       {"name", name},
                       {"isCreditable", session},
                       {"product", QJsonObject{{"productPrice", price}}}};
    if (!category.isEmpty())
        record.insert("category",
                      QJsonObject{{"__className", "PaketKategori"},
                                  {"objectId", QString(QStringLiteral("c-") + category)},
                                  {"name", category}});
    return record;
}

// Three packages: a running session package with a family and a gift, a frozen one, a
// cancelled passive one.
QJsonArray threePackages()
{
    return QJsonArray{
        userPack("up1", "Pilates 10 Seans",
                 {{"isCreditable", true},
                  {"creditCount", 6},
                  {"activemeetingcount", 2},
                  {"ailePaketi", true},
                  {"aileKullaniciSayisi", 3},
                  {"aileKatilanKullaniciSayisi", 1},
                  {"isHediye", true},
                  {"sozlesmeOnayId", "s1"},
                  {"description", "Kampanya ile satıldı"}}),
        userPack("up2", "Gold Aylık",
                 {{"dondurma", QJsonObject{{"__className", "Dondurma"},
                                           {"startDate", inDays(1)},
                                           {"expiryDate", inDays(8)}}}}),
        userPack("up3", "Yıllık", {{"cancel", true}, {"status", "pasif"}}),
    };
}

// The index decides everything: i % 3 picks Pilates, Fitness or no category, and an even i makes a
// session package. With 5 packages, p0 and p3 are Pilates, p1 and p4 Fitness, p2 has none, and p0,
// p2 and p4 are session packages. Expected counts in the tests rest on this pattern, so a change
// here moves them.
QJsonArray catalogueOf(int count)
{
    QJsonArray list;
    const QStringList categories{"Pilates", "Fitness", QString()};
    for (int i = 0; i < count; ++i)
        list.append(
            salePacket(QStringLiteral("p%1").arg(i),
                       i == 0 ? QStringLiteral("KIRMIZI Kart") : QStringLiteral("Paket %1").arg(i),
                       categories.at(i % 3), i % 2 == 0));
    return list;
}

// Wraps both lists in the envelope the load expects. Either array may be empty; the keys are still
// sent.
QJsonObject reply(const QJsonArray &packages, const QJsonArray &catalogue)
{
    return QJsonObject{
        {"success", true},
        {"result", QJsonObject{{"userPackets", packages}, {"salePackets", catalogue}}}};
}

// Types `text` as key presses; QTest::keyClicks accepts only ASCII.
void typeText(QWidget *edit, const QString &text)
{
    // One event is sent per UTF-16 unit, so the field's text changes after every letter and the
    // search runs through each prefix. The Turkish letters used here are one unit each.
    for (const QChar c : text)
        QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
}

// Reads the cells of the package at position `item`, counted from 0 without the header.
QStringList rowTexts(widget::ResponsiveTable *table, int item)
{
    widget::ResponsiveTableModel *model = table->model();
    // When the model keeps its header as a row, that header is row 0 and package 0 sits in row 1.
    const int row = model->headerInRows() ? item + 1 : item;
    QStringList texts;
    for (int column = 0; column < model->columnCount(); ++column) {
        // A missing cell reads as an empty string, so these texts do not tell a missing cell from
        // a blank one.
        const widget::TableCell *cell = model->cell(row, column);
        texts.append(cell ? cell->text : QString());
    }
    return texts;
}

QStringList headerTexts(widget::ResponsiveTable *table)
{
    QStringList texts;
    for (const widget::TableCell &cell : table->model()->headers())
        texts.append(cell.text);
    return texts;
}

// What the page would open, recorded.
struct Opened
{
    // Packages handed to the sale opener, in click order.
    QList<QJsonObject> sales;
    // For each renewal, the catalogue that was handed on and the package being renewed.
    QList<QPair<QList<QJsonObject>, QJsonObject>> renewals;
    QList<QJsonObject> details;
    // What the recorded sale answers. The default stands for a sale left without saving; actions()
    // sets it to true to see the page reload.
    bool saleSaves = false;
};

// The arguments are taken by value, so they live in the coroutine's own frame. The openers in
// open() are plain lambdas that call this function; a capturing lambda that was itself the
// coroutine would keep its captures in the closure object, which can be gone when the coroutine
// resumes.
QCoro::Task<bool> recordSale(Opened *opened, QJsonObject packet)
{
    opened->sales.append(packet);
    co_return opened->saleSaves;
}

// Answers false every time, so a recorded renewal must not lead to a reload.
QCoro::Task<bool> recordRenewal(Opened *opened, QList<QJsonObject> catalogue, QJsonObject pack)
{
    opened->renewals.append({catalogue, pack});
    co_return false;
}

// The detail page has no result to give back; the page can react only to its closing.
QCoro::Task<> recordDetail(Opened *opened, QJsonObject pack)
{
    opened->details.append(pack);
    co_return;
}

// Runs the picker and keeps what it completed with.
QCoro::Task<> runPicker(std::shared_ptr<std::optional<bool>> out, QWidget *context,
                        QList<QJsonObject> packets, std::optional<QJsonObject> renewed,
                        YeniAbonelikEkleDialog::SaleDialogOpener opener)
{
    // `*out` stays empty until the picker has ended, so a test can tell "still open" from "ended
    // with false". The shared pointer keeps that slot alive even if the test function returns
    // early on a failed check.
    QCoro::Task<bool> task = YeniAbonelikEkleDialog::open(context, std::move(packets),
                                                          ServerRecord(QStringLiteral("_User")),
                                                          std::move(renewed), std::move(opener));
    *out = co_await std::move(task);
}

// Stands in for the new-sale dialog. It notes the chosen package and whether a renewal was passed
// along, and its answer of true is what the picker should complete with.
QCoro::Task<bool> recordSaleDialog(QList<QPair<QJsonObject, bool>> *shown, QJsonObject packet,
                                   std::optional<QJsonObject> renewed)
{
    shown->append({packet, renewed.has_value()});
    co_return true;
}

// Collects the toasts currently on the window's layer. A toast from an earlier step may still be
// among them, so callers look for a text with contains() and do not compare the whole list.
QStringList toastTexts(QWidget *context)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

} // namespace

// Drives the packages page and its picker against canned server answers. A typical case calls
// signIn(), sets the answer on routes(), then calls open(), which shows the page and waits for its
// first load. The openers given to the page write into m_opened instead of showing dialogs, so a
// test can read what would have opened. Loads are followed through the notifier's finished count
// and requests through routes().count().
class TestProfilePacks : public testsupport::ClientWireTest
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page shown in it. Replacing or resetting it deletes the page, so a page pointer is
    // good only until the next open(), signIn() or cleanup().
    std::unique_ptr<QWidget> m_window;
    // Written through a raw pointer held by the page's openers. It is a member and is cleared by
    // assignment, so its address stays the same throughout.
    Opened m_opened;

    // Must run before the answers are set, since it closes the old routes and starts a new
    // recording. The window goes first, so that no page is left using the routes or the session
    // being replaced.
    void signIn(const Staff &staff)
    {
        m_window.reset();
        closeRoutes();
        m_app.signIn(staff);
        QVERIFY(recordRoutes());
        m_opened = Opened();
    }

    // Shows the page of member "u1" in a new window and returns after its first load has finished,
    // whether it succeeded or failed. The server's answer must be set before the call. A second
    // call deletes the earlier window with its page, and the new page counts its loads from zero.
    ProfilePacksPage *open(QSize size = QSize(1366, 768))
    {
        auto *page = new ProfilePacksPage(
            ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "u1"}}));
        // The lambdas capture this pointer and not `this`; they need nothing else of the test.
        Opened *opened = &m_opened;
        ProfilePacksOpeners openers;
        openers.sale = [opened](QWidget *, ServerRecord, QJsonObject packet) {
            return recordSale(opened, std::move(packet));
        };
        openers.renew = [opened](QWidget *, QList<QJsonObject> catalogue, ServerRecord,
                                 QJsonObject pack) {
            return recordRenewal(opened, std::move(catalogue), std::move(pack));
        };
        openers.detail = [opened](QWidget *, QJsonObject pack) {
            return recordDetail(opened, std::move(pack));
        };
        page->setOpeners(openers);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        // The layout makes the page a child of the window, which is what ties its lifetime to
        // m_window.
        layout->addWidget(page);
        m_window->show();
        page->start();
        // QTRY_COMPARE_WITH_TIMEOUT expands to a bare `return;`, which does not compile in a
        // function that returns a pointer. The lambda takes that return, so after a timeout the
        // test is marked as failed but open() still hands back the page.
        [&] { QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), 1, kLimit); }();
        return page;
    }

    // `loads` is the total since the page was made, not the number still to come: after open() the
    // next reload is number 2. Failed loads count, and a total that overshoots never matches and
    // runs into the timeout.
    static void waitForLoads(ProfilePacksPage *page, int loads)
    {
        QTRY_COMPARE_WITH_TIMEOUT(page->notifier().finishedLoads(), loads, kLimit);
    }

    // Finds widgets in the table's cells by object name. They may appear after the load has
    // finished, so callers wait for them with QTRY before counting or clicking.
    template <typename T> static QList<T *> cellWidgets(ProfilePacksPage *page, const char *name)
    {
        return page->table()->findChildren<T *>(QString::fromLatin1(name));
    }

private slots:
    // Qt Test runs this after every test function and every data row, also after a failed check.
    // The window goes first, while the routes and the signed-in app that the page uses still
    // exist.
    void cleanup()
    {
        m_window.reset();
        stopRecording();
        m_app.reset();
    }

    // The rows in the server's order with their cells; the catalogue grouped by category.
    void listsThePackagesAndTheCatalogue()
    {
        signIn(Staff::admin());
        routes().answerSuccess(reply(threePackages(), catalogueOf(5)));
        ProfilePacksPage *page = open();
        const testsupport::RecordedCall call = routes().last();
        QCOMPARE(call.method, QByteArray("GET"));
        // The member's object id from the record given to the page ends up in the path.
        QCOMPARE(call.path, QStringLiteral("stravon-panel/abone/get-user-packets/u1"));

        QCOMPARE(page->shownPanel(), page->contentPanel());
        // An admin sees all eleven columns; permissions() checks which of them drop out.
        QCOMPARE(headerTexts(page->table()),
                 (QStringList{"#", "Paket", "Ücret", "Başlama", "Bitiş", "Tanımlı Gün", "Kalan Gün",
                              "Seans", "Rezervasyon", "Durum", "Yenile"}));
        QCOMPARE(page->table()->model()->items().size(), 3);
        const QStringList first = rowTexts(page->table(), 0);
        QCOMPARE(first.at(1), QStringLiteral("Pilates 10 Seans"));
        // The currency text follows the amount without a space.
        QCOMPARE(first.at(2), QStringLiteral("1500") + Lang::txt("para"));
        // The full span of the package, from 10 days ago to 40 days ahead.
        QCOMPARE(first.at(5), QStringLiteral("50 gün"));
        // The end was set 40 days ahead just before the load, so slightly less than that is left
        // when the cell is filled; the expected text has the 39 full days.
        QCOMPARE(first.at(6), QStringLiteral("39 gün"));
        QCOMPARE(first.at(7), QStringLiteral("6"));
        QCOMPARE(first.at(8), QStringLiteral("2"));
        QCOMPARE(first.at(9), QStringLiteral("Aktif"));
        // A freeze that begins tomorrow: frozen already, its dates hidden.
        const QStringList second = rowTexts(page->table(), 1);
        QCOMPARE(second.at(3), QStringLiteral(" - "));
        QCOMPARE(second.at(4), QStringLiteral(" - "));
        // A frozen row leaves the remaining days empty, while the cancelled row below shows a
        // dash. Both forms are checked, so they cannot be merged unnoticed.
        QCOMPARE(second.at(6), QString());
        QCOMPARE(second.at(7), QStringLiteral(" - "));
        QCOMPARE(second.at(9), Lang::txt("paket_donuk"));
        // A cancelled package: no contract mark, no renew button, "—" days, "İptal".
        const QStringList third = rowTexts(page->table(), 2);
        QCOMPARE(third.at(0), QString());
        QCOMPARE(third.at(6), QStringLiteral("—"));
        QCOMPARE(third.at(9), QStringLiteral("İptal"));
        QCOMPARE(third.at(10), QString());

        // The package block: family numbers, description, freeze message, gift.
        QTRY_COMPARE_WITH_TIMEOUT(cellWidgets<QWidget>(page, "packageBlock").size(), 3, kLimit);
        const auto labelTexts = [page](const char *name) {
            QStringList texts;
            for (QLabel *label : page->table()->findChildren<QLabel *>(QString::fromLatin1(name)))
                texts.append(label->text());
            return texts;
        };
        // The first number is aileKullaniciSayisi (3) and the second aileKatilanKullaniciSayisi
        // (1). Only "up1" is a family package, so there is one label for three rows.
        QCOMPARE(labelTexts("packageFamily"), QStringList{"Aile: 3/1"});
        QCOMPARE(labelTexts("packageDescription"), QStringList{"Kampanya ile satıldı"});
        QCOMPARE(labelTexts("packageGift"), QStringList{Lang::txt("hediye_paket")});
        QCOMPARE(labelTexts("packageFreeze").size(), 1);
        QVERIFY(labelTexts("packageFreeze").first().endsWith(Lang::txt("tarihlerinde_donduruldu")));
        // The running and the frozen package can be renewed; the cancelled one has no button.
        QCOMPARE(cellWidgets<QToolButton>(page, "renewButton").size(), 2);

        // The headings are sorted by name and do not follow the catalogue, whose first package is
        // in Pilates. Packages without a category come last.
        QCOMPARE(page->shownGroupTitles(), (QStringList{"Fitness", "Pilates", "Kategorisiz"}));
        QCOMPARE(page->shownTiles().size(), 5);
        QVERIFY(!page->searchInput()->isVisible());
    }

    // In dark mode the package links and the catalogue's group headings were the template's
    // dark primary on the dark rows and panel.
    void linksAndHeadingsReadInDarkMode()
    {
        signIn(Staff::admin());
        // The theme changes before the page is built, and the event pass lets the change settle
        // first.
        m_app.theme().notifier().toggleTheme();
        QCoreApplication::processEvents();
        routes().answerSuccess(reply(threePackages(), catalogueOf(5)));
        ProfilePacksPage *page = open();
        QTRY_VERIFY_WITH_TIMEOUT(!cellWidgets<QToolButton>(page, "packageNameButton").isEmpty(),
                                 kLimit);
        // Positions and pixels mean something only after the layout has run.
        QVERIFY(testsupport::laidOut(page));
        QList<QWidget *> inks;
        for (QToolButton *name : cellWidgets<QToolButton>(page, "packageNameButton"))
            inks.append(name);
        for (QLabel *title : page->findChildren<QLabel *>(QStringLiteral("catalogueGroupTitle")))
            inks.append(title);
        // Three packages give three links, so a fourth entry shows that at least one heading was
        // found too.
        QVERIFY(inks.size() >= 4);
        // The widget positions computed below are used directly as pixel positions in this
        // picture, which holds at a device pixel ratio of 1.
        const QImage shot = page->grab().toImage();
        int links = 0;
        int headings = 0;
        for (QWidget *ink : inks) {
            // What the scroll area shows; a heading further down is not in the picture.
            if (!ink->isVisible() || ink->visibleRegion().boundingRect() != ink->rect())
                continue;
            // Links and headings are counted apart because the loop skips what is not fully
            // visible. Without the check after the loop, the test could pass with one of the kinds
            // never measured.
            ++(ink->objectName() == QStringLiteral("catalogueGroupTitle") ? headings : links);
            const QRect where(ink->mapTo(page, QPoint(0, 0)), ink->size());
            // The background colour is sampled just inside the bottom right corner, where the text
            // is not expected to reach. QRect::right() is already the last column, so this is the
            // one before it.
            const QColor ground = shot.pixelColor(where.right() - 1, where.bottom() - 1);
            const qreal contrast = strongestContrast(shot, where, ground);
            QVERIFY2(contrast >= tmpl::kTextContrast,
                     qPrintable(ink->objectName() + u' ' + QString::number(contrast)));
        }
        QVERIFY(links > 0 && headings > 0);
    }

    // A member without packages: the empty text, while the catalogue is still offered.
    void memberWithoutPackages()
    {
        signIn(Staff::admin());
        routes().answerSuccess(reply({}, catalogueOf(2)));
        ProfilePacksPage *page = open();
        // Having no packages is a state of the content panel and not a panel of its own, which is
        // why the catalogue can stay on screen.
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QVERIFY(page->emptyLabel()->isVisible());
        QCOMPARE(page->emptyLabel()->text(), Lang::txt("goruntulenecek_paket_bulunamadi"));
        QVERIFY(!page->table()->isVisible());
        QVERIFY(page->catalogueSection()->isVisible());
        QCOMPARE(page->shownTiles().size(), 2);
    }

    // The switch lists only records whose "status" is "aktif" and is kept for the next page.
    void onlyActiveSwitch()
    {
        signIn(Staff::admin());
        routes().answerSuccess(reply(threePackages(), {}));
        ProfilePacksPage *page = open();
        QCOMPARE(page->modeLabel()->text(), Lang::txt("tum_paketler"));
        QCOMPARE(page->listedRows().size(), 3);
        QTest::mouseClick(page->activeSwitch(), Qt::LeftButton);
        QVERIFY(page->notifier().activeStatus());
        QCOMPARE(page->modeLabel()->text(), Lang::txt("sadece_aktifler"));
        // "up1" and "up2" remain. The frozen package still has the status "aktif", so a freeze
        // does not take it off this list; only "up3" with "pasif" goes.
        QCOMPARE(page->listedRows().size(), 2);
        QCOMPARE(page->table()->model()->items().size(), 2);
        // The stored value is the reverse of the switch: packHepsi is false while activeStatus()
        // is true.
        QCOMPARE(core::AppContext::instance().preferences().value("packHepsi").toBool(), false);
        // Nothing was asked of the server for the switch.
        QCOMPARE(routes().count(), 1);

        // The next page opens in only-active mode.
        ProfilePacksPage *next = open();
        QVERIFY(next->notifier().activeStatus());
        QVERIFY(next->activeSwitch()->isOn());
        QCOMPARE(next->listedRows().size(), 2);
    }

    void catalogueSearch_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("searchShown");
        // The two rows sit on either side of the limit: with 12 packages the field stays hidden,
        // with 13 it appears.
        QTest::newRow("12 packages") << 12 << false;
        QTest::newRow("13 packages") << 13 << true;
    }
    void catalogueSearch()
    {
        QFETCH(int, size);
        QFETCH(bool, searchShown);
        signIn(Staff::admin());
        routes().answerSuccess(reply(threePackages(), catalogueOf(size)));
        ProfilePacksPage *page = open();
        QCOMPARE(page->searchInput()->isVisible(), searchShown);
        QCOMPARE(page->shownTiles().size(), size);
        if (!searchShown)
            return;
        // Taken before any typing, to be compared once the search has been emptied again.
        const QList<QPointer<CatalogueTileGrid>> grids = shownGrids(page);
        QLineEdit *edit = page->searchInput()->lineEdit();
        // In Turkish the capital of "ı" is "I", so this must find "KIRMIZI". Ordinary case folding
        // turns "I" into a dotted "i" and would miss it.
        typeText(edit, QStringLiteral("kırmızı"));
        QCOMPARE(page->notifier().searchController()->text(), QStringLiteral("kırmızı"));
        QCOMPARE(page->shownTiles().size(), 1);
        QCOMPARE(page->shownTiles().first().packet().value("name").toString(),
                 QStringLiteral("KIRMIZI Kart"));
        // The match is p0, which is in Pilates; headings of groups without a match are hidden with
        // their tiles.
        QCOMPARE(page->shownGroupTitles(), QStringList{"Pilates"});
        // The page's filter agrees with searchPackets.
        QList<QJsonObject> catalogue;
        for (const QJsonValue &value : catalogueOf(size))
            catalogue.append(value.toObject());
        QCOMPARE(searchPackets(catalogue, QStringLiteral("kırmızı")).size(), 1);

        edit->clear();
        // The dotted "i" is a different letter in Turkish, so this spelling matches nothing, and
        // no heading may remain either.
        typeText(edit, QStringLiteral("kirmizi"));
        QVERIFY(page->shownTiles().isEmpty());
        QVERIFY(page->shownGroupTitles().isEmpty());
        edit->clear();
        // Blanks alone count as no search and bring back every tile.
        typeText(edit, QStringLiteral("   "));
        QCOMPARE(page->shownTiles().size(), size);
        // The search only shows and hides: the tiles come back in the grids they left.
        QCOMPARE(shownGrids(page), grids);
        // The search asks nothing of the server.
        QCOMPARE(routes().count(), 1);
    }

    // Tiles stand in the twelve-column grid: six to a row on a wide window, one on a phone,
    // every tile of a row as tall as the others, none over another or outside its grid.
    void catalogueTilesInTheGrid_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("perRow");
        QTest::newRow("wide") << QSize(1366, 768) << 6;
        QTest::newRow("phone") << QSize(480, 800) << 1;
    }
    void catalogueTilesInTheGrid()
    {
        QFETCH(QSize, size);
        QFETCH(int, perRow);
        signIn(Staff::admin());
        // "Pilates" holds seven of the twenty packages.
        routes().answerSuccess(reply({}, catalogueOf(20)));
        ProfilePacksPage *page = open(size);
        QVERIFY(testsupport::laidOut(page));
        QList<QRect> rects;
        // Twenty packages split into seven for Pilates, seven for Fitness and six without a
        // category, so the first group shown holds seven. That fills one row of six and starts a
        // second.
        CatalogueTileGrid *grid = page->shownTiles().first().grid;
        for (const CatalogueTileRef &tile : page->shownTiles()) {
            if (tile.grid == grid)
                rects.append(tile.rect());
        }
        QCOMPARE(rects.size(), 7);
        for (int i = 0; i < rects.size(); ++i) {
            QVERIFY(grid->rect().contains(rects.at(i)));
            // Integer division gives the index of the row's first tile: with six per row, tile 5
            // belongs to row start 0 and tile 6 to row start 6. With one per row every tile is its
            // own row start.
            const int rowStart = i / perRow * perRow;
            QCOMPARE(rects.at(i).top(), rects.at(rowStart).top());
            QCOMPARE(rects.at(i).height(), rects.at(rowStart).height());
            // The first tile of a new row must begin below the last tile of the row before.
            if (i > 0 && i == rowStart)
                QVERIFY(rects.at(i).top() > rects.at(i - 1).bottom());
            for (int j = 0; j < i; ++j)
                QVERIFY(!rects.at(i).intersects(rects.at(j)));
        }
        // The grid's height depends on its width. If the layout gave it another height than it
        // asks for, tiles would be cut off or a gap would be left below them.
        QCOMPARE(grid->height(), grid->heightForWidth(grid->width()));
        // A click between two tiles opens nothing.
        if (perRow > 1) {
            // The middle between the right edge of the first tile and the left edge of the second,
            // at the height of their centres.
            const QPoint gap((rects.at(0).right() + rects.at(1).left()) / 2,
                             rects.at(0).center().y());
            QTest::mouseClick(grid, Qt::LeftButton, {}, gap);
            // Lets an opener that was only queued by the click run, so that the empty list checked
            // next says something.
            QCoreApplication::processEvents();
            QVERIFY(m_opened.sales.isEmpty());
        }
        // A click on a tile does arrive, which shows that the check in the gap did not pass merely
        // because clicks never reach the grid.
        clickTile(page->shownTiles().first());
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.sales.size(), 1, kLimit);
    }

    // A failed load shows the error with a retry, not an empty page; the retry loads again.
    void failedLoadShowsTheErrorAndRetries()
    {
        signIn(Staff::admin());
        routes().answerFailure(QStringLiteral("Sunucu hatası"), 500);
        // open() returns here as well, because a failed load counts as finished.
        ProfilePacksPage *page = open();
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QVERIFY(page->retryButton());
        const QList<QLabel *> labels = page->errorPanel()->findChildren<QLabel *>();
        QVERIFY(std::any_of(labels.begin(), labels.end(), [](QLabel *label) {
            return label->text().contains(QStringLiteral("Sunucu hatası"));
        }));
        QVERIFY(!page->emptyLabel()->isVisible());

        // The new answer has to be in place before the click, since the retry sends its request
        // with whatever answer is set.
        routes().answerSuccess(reply(threePackages(), catalogueOf(3)));
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        waitForLoads(page, 2);
        QCOMPARE(routes().count(), 2);
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QCOMPARE(page->table()->model()->items().size(), 3);

        // A later failure shows the error again instead of the stale rows.
        routes().answerBareFailure();
        page->reload();
        waitForLoads(page, 3);
        // The rows of the successful load before it are still known at this point, yet the error
        // takes precedence.
        QCOMPARE(page->shownPanel(), page->errorPanel());
    }

    // A refresh keeps the rows of the last load on screen while it runs, and an earlier, slower
    // reply that arrives after a later one is dropped.
    void refreshKeepsRowsAndLatestLoadWins()
    {
        signIn(Staff::admin());
        // Can park the answer of one load, so that the test decides in which order two answers
        // reach the page.
        testsupport::AnswerHold hold;
        // Captured by value in the load call, so the API object lives as long as the notifier can
        // still start a load.
        auto api = std::make_shared<AbonelikApi>();
        auto *notifier = new ProfilePackNotifier(QStringLiteral("u1"));
        // The page is built by hand here and not with open(), because the load call has to be
        // replaced before the first load starts. The real request still goes out; only its answer
        // passes through the hold.
        notifier->setLoadCall([api, &hold](QString userId) {
            return hold.pass(api->getUserPackets(std::move(userId)));
        });
        auto *page = new ProfilePacksPage(
            ServerRecord(QStringLiteral("_User"), QJsonObject{{"objectId", "u1"}}), notifier);
        m_window = std::make_unique<QWidget>();
        auto *layout = new QVBoxLayout(m_window.get());
        layout->addWidget(page);
        m_window->resize(1366, 768);
        m_window->show();
        // Before start() nothing has been asked for, and the page already shows the loading panel.
        QCOMPARE(page->shownPanel(), page->loadingPanel());
        routes().answerSuccess(reply(threePackages(), {}));
        page->start();
        waitForLoads(page, 1);
        QCOMPARE(page->listedRows().size(), 3);

        // The old answer is held; a newer load brings one package.
        hold.holdNext();
        page->reload();
        // The held load must already have its answer of three packages before the answer is
        // changed below. Otherwise both loads could bring the same single package and the final
        // check would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(notifier->isLoading());
        QCOMPARE(page->shownPanel(), page->contentPanel());
        QCOMPARE(page->listedRows().size(), 3);
        routes().answerSuccess(reply(QJsonArray{threePackages().at(0)}, {}));
        page->reload();
        // The total is 2 and not 3: the held load has not finished, and the newer one has
        // overtaken it.
        waitForLoads(page, 2);
        QCOMPARE(page->listedRows().size(), 1);
        hold.release();
        // The late answer is dropped without being counted as a finished load, and its three
        // packages do not replace the single row.
        QCOMPARE(notifier->finishedLoads(), 2);
        QCOMPARE(page->listedRows().size(), 1);
        // All three loads reached the server, so the older one was dropped when its answer arrived
        // and not before it was sent.
        QCOMPARE(routes().count(), 3);
    }

    void permissions_data()
    {
        QTest::addColumn<QStringList>("grants");
        QTest::addColumn<bool>("price");
        QTest::addColumn<bool>("sale");
        QTest::newRow("none") << QStringList() << false << false;
        QTest::newRow("price only") << QStringList{"abonelik-showUserPackPrice"} << true << false;
        QTest::newRow("sale only") << QStringList{"abonelik-st_user_paket_add"} << false << true;
        QTest::newRow("module full") << QStringList{"abonelik-full"} << true << true;
        // The same right under another module's prefix must grant nothing here; the whole key
        // counts and not just its ending.
        QTest::newRow("other module's key")
            << QStringList{"finans-showUserPackPrice"} << false << false;
    }
    void permissions()
    {
        QFETCH(QStringList, grants);
        QFETCH(bool, price);
        QFETCH(bool, sale);
        // A new Staff starts without rights, so the row named "none" grants nothing at all.
        Staff staff;
        for (const QString &grant : grants)
            staff.grant(grant);
        signIn(staff);
        routes().answerSuccess(reply(threePackages(), catalogueOf(3)));
        ProfilePacksPage *page = open();
        const QStringList headers = headerTexts(page->table());
        QCOMPARE(headers.contains(QStringLiteral("Ücret")), price);
        QCOMPARE(headers.contains(QStringLiteral("Yenile")), sale);
        // Nine columns are there for everybody; price and renewal add one each, which gives 11 for
        // the full module right.
        QCOMPARE(headers.size(), 9 + int(price) + int(sale));
        QCOMPARE(page->catalogueSection()->isVisible(), sale);
        // The package blocks show that the cell widgets have been made. Without this wait, finding
        // no renew button could simply mean that it was too early.
        QTRY_COMPARE_WITH_TIMEOUT(cellWidgets<QWidget>(page, "packageBlock").size(), 3, kLimit);
        QCOMPARE(cellWidgets<QToolButton>(page, "renewButton").size(), sale ? 2 : 0);
    }

    // A tile opens the sale with its package and reloads only after a saved sale; the renew
    // button hands on the whole catalogue, the search notwithstanding; the name opens the
    // detail page and the page reloads whatever it returns.
    void actions()
    {
        signIn(Staff::admin());
        // Fourteen packages, because the search field used next is shown only above 12.
        routes().answerSuccess(reply(threePackages(), catalogueOf(14)));
        ProfilePacksPage *page = open();

        typeText(page->searchInput()->lineEdit(), QStringLiteral("KIRMIZI"));
        QCOMPARE(page->shownTiles().size(), 1);
        clickTile(page->shownTiles().first());
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.sales.size(), 1, kLimit);
        QCOMPARE(m_opened.sales.first().value("objectId").toString(), QStringLiteral("p0"));
        // The sale answered false, so the load from open() is still the only one.
        QCOMPARE(page->notifier().finishedLoads(), 1);

        m_opened.saleSaves = true;
        clickTile(page->shownTiles().first());
        waitForLoads(page, 2);
        QCOMPARE(routes().count(), 2);
        // A refresh keeps the search text.
        QCOMPARE(page->shownTiles().size(), 1);

        // The reload fills the table again, so the buttons are looked up afterwards and no pointer
        // from before it is used.
        QTRY_COMPARE_WITH_TIMEOUT(cellWidgets<QToolButton>(page, "renewButton").size(), 2, kLimit);
        QToolButton *renew = cellWidgets<QToolButton>(page, "renewButton").first();
        // Brings the row into view so that the click lands on a visible button. Row 1 is the first
        // package when the header takes row 0, as in rowTexts().
        page->table()->view()->scrollTo(page->table()->model()->index(1, 0));
        QTest::mouseClick(renew, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.renewals.size(), 1, kLimit);
        // Only one tile is shown at this moment, but the renewal receives all 14 packages.
        QCOMPARE(m_opened.renewals.first().first.size(), 14);
        QCOMPARE(m_opened.renewals.first().second.value("objectId").toString(),
                 QStringLiteral("up1"));
        // recordRenewal() answers false, so the total stays where the saved sale left it.
        QCOMPARE(page->notifier().finishedLoads(), 2);

        QTRY_VERIFY_WITH_TIMEOUT(!cellWidgets<QToolButton>(page, "packageNameButton").isEmpty(),
                                 kLimit);
        QToolButton *name = cellWidgets<QToolButton>(page, "packageNameButton").first();
        QCOMPARE(name->text(), QStringLiteral("Pilates 10 Seans"));
        QTest::mouseClick(name, Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_opened.details.size(), 1, kLimit);
        QCOMPARE(m_opened.details.first().value("objectId").toString(), QStringLiteral("up1"));
        // The first load, the saved sale and now the closed detail page make three.
        waitForLoads(page, 3);
    }

    // A renewal offers only packages of the renewed package's kind.
    void pickerOffers_data()
    {
        // Holds either nothing, for a new sale, or the renewed package as a JSON object. An
        // invalid QVariant is the "nothing" here.
        QTest::addColumn<QVariant>("renewed");
        QTest::addColumn<QStringList>("offered");
        QTest::newRow("new sale") << QVariant() << QStringList{"Seans 8", "Aylık", "Yıllık"};
        QTest::newRow("session package")
            << QVariant(QJsonObject{{"isCreditable", true}}) << QStringList{"Seans 8"};
        QTest::newRow("time package")
            << QVariant(QJsonObject{{"isCreditable", false}}) << QStringList{"Aylık", "Yıllık"};
        QTest::newRow("kind missing counts as time")
            << QVariant(QJsonObject{}) << QStringList{"Aylık", "Yıllık"};
    }
    void pickerOffers()
    {
        QFETCH(QVariant, renewed);
        QFETCH(QStringList, offered);
        // A package on sale without the isCreditable key, which must be treated as a time package
        // just like a renewed package without it.
        QJsonObject noKind = salePacket("p3", "Yıllık", QString());
        noKind.remove("isCreditable");
        const QList<QJsonObject> packets{salePacket("p1", "Seans 8", "A", true),
                                         salePacket("p2", "Aylık", "A", false), noKind};
        // An empty object is still a renewal, so the choice depends on whether the QVariant is
        // valid and not on whether the object has content.
        const std::optional<QJsonObject> renewedPack =
            renewed.isValid() ? std::optional(renewed.toJsonObject()) : std::nullopt;
        QStringList names;
        for (const QJsonObject &p : YeniAbonelikEkleDialog::offeredPackets(packets, renewedPack))
            names.append(p.value("name").toString());
        QCOMPARE(names, offered);
    }

    // Nothing to offer: a short message and no dialog; the caller does not refresh.
    void pickerWithNothingToOffer()
    {
        signIn(Staff::admin());
        m_window = std::make_unique<QWidget>();
        m_window->resize(900, 700);
        m_window->show();
        QList<QPair<QJsonObject, bool>> shown;
        const auto opener = [&shown](QWidget *, QJsonObject packet,
                                     std::optional<QJsonObject> renewed, ServerRecord) {
            return recordSaleDialog(&shown, std::move(packet), std::move(renewed));
        };
        // First case: no packages at all, and no renewal.
        auto empty = std::make_shared<std::optional<bool>>();
        auto running = runPicker(empty, m_window.get(), {}, std::nullopt, opener);
        QTRY_VERIFY_WITH_TIMEOUT(empty->has_value(), kLimit);
        QCOMPARE(**empty, false);
        QVERIFY(toastTexts(m_window.get()).contains(Lang::txt("goruntulenecek_paket_bulunamadi")));

        // Second case: there is a package, but it is a time package while a session package is
        // being renewed. The kind filter leaves nothing, and the message differs from the one for
        // an empty catalogue.
        auto unfit = std::make_shared<std::optional<bool>>();
        auto second = runPicker(unfit, m_window.get(), {salePacket("p1", "Aylık", "A", false)},
                                QJsonObject{{"isCreditable", true}}, opener);
        QTRY_VERIFY_WITH_TIMEOUT(unfit->has_value(), kLimit);
        QCOMPARE(**unfit, false);
        QVERIFY(toastTexts(m_window.get()).contains(Lang::txt("yenileme_icin_uygun_paket_yok")));
        QVERIFY(!visible<PackageChoiceDialog>());
        // The new-sale dialog was not reached in either case.
        QVERIFY(shown.isEmpty());
    }

    // The picker: the drop-down keeps every package while the search cuts the grouped list; a
    // package button hands the choice to the new-sale dialog; the close button ends with none.
    void pickerSearchAndChoice()
    {
        signIn(Staff::admin());
        m_window = std::make_unique<QWidget>();
        m_window->resize(1200, 800);
        m_window->show();
        QList<QPair<QJsonObject, bool>> shown;
        const auto opener = [&shown](QWidget *, QJsonObject packet,
                                     std::optional<QJsonObject> renewed, ServerRecord) {
            return recordSaleDialog(&shown, std::move(packet), std::move(renewed));
        };
        // None of the three is a session package, so the renewal below, whose kind is missing and
        // counts as time, keeps them all.
        const QList<QJsonObject> packets{salePacket("p1", "IŞIK Sabah", "Yoga"),
                                         salePacket("p2", "Gece", "Fitness"),
                                         salePacket("p3", "Öğle", QString())};
        auto result = std::make_shared<std::optional<bool>>();
        // The empty object makes this a renewal, which the title and the flag noted by the opener
        // both show.
        auto running = runPicker(result, m_window.get(), packets, QJsonObject{}, opener);
        PackageChoiceDialog *dialog = nullptr;
        // The condition assigns as it tests: each retry looks for the dialog again, and `dialog`
        // is set once the wait succeeds.
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<PackageChoiceDialog>()) != nullptr, kLimit);
        QCOMPARE(dialog->findChild<QLabel *>("packageChoiceTitle")->text(),
                 Lang::txt("paketi_yenile"));
        if (const QString renders = testsupport::renderDir(); !renders.isEmpty()) {
            dialog->grab().save(renders + QStringLiteral("/package-picker-1200x800-tr.png"));
        }
        QCOMPARE(dialog->groupTitles(), (QStringList{"Fitness", "Yoga", "Kategorisiz"}));
        // The drop-down keeps the order of the catalogue, while the grouped list above is sorted.
        // The category follows in brackets and is left out when there is none.
        QCOMPARE(dialog->dropDownEntries(),
                 (QStringList{"IŞIK Sabah (Yoga)", "Gece (Fitness)", "Öğle"}));
        dialog->searchController()->setText(QStringLiteral("ışık"));
        QCOMPARE(dialog->packageButtons().size(), 1);
        QCOMPARE(dialog->groupTitles(), QStringList{"Yoga"});
        // As in the page's search, the dotted "i" does not match "I"; the drop-down still lists
        // all three.
        dialog->searchController()->setText(QStringLiteral("isik"));
        QVERIFY(dialog->packageButtons().isEmpty());
        QCOMPARE(dialog->dropDownEntries().size(), 3);
        dialog->searchController()->setText(QStringLiteral("  "));
        QCOMPARE(dialog->packageButtons().size(), 3);
        dialog->searchController()->setText(QStringLiteral("IŞIK"));
        QTest::mouseClick(dialog->packageButtons().first(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(result->has_value(), kLimit);
        // The answer of the new-sale dialog, passed through by the picker.
        QCOMPARE(**result, true);
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().first.value("objectId").toString(), QStringLiteral("p1"));
        QVERIFY(shown.first().second);

        // Closed without a choice: no new-sale dialog, no value.
        auto closed = std::make_shared<std::optional<bool>>();
        // This time without a renewal, so the same packages appear under the title for a new sale.
        auto again = runPicker(closed, m_window.get(), packets, std::nullopt, opener);
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<PackageChoiceDialog>()) != nullptr, kLimit);
        QCOMPARE(dialog->findChild<QLabel *>("packageChoiceTitle")->text(),
                 Lang::txt("abonelik_paketleri"));
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(closed->has_value(), kLimit);
        QCOMPARE(**closed, false);
        // Still the one entry from the first round; closing the picker added none.
        QCOMPARE(shown.size(), 1);
    }

    // The renew button of a session package opens the picker with the session packages of the
    // whole catalogue; closing it does not reload the page.
    void renewOpensThePicker()
    {
        signIn(Staff::admin());
        routes().answerSuccess(reply(threePackages(), catalogueOf(5)));
        ProfilePacksPage *page = open();
        // Replaces the recorders installed by open() with the real openers, so that the click
        // shows the actual picker.
        page->setOpeners(ProfilePacksOpeners::defaults());
        QTRY_COMPARE_WITH_TIMEOUT(cellWidgets<QToolButton>(page, "renewButton").size(), 2, kLimit);
        QTest::mouseClick(cellWidgets<QToolButton>(page, "renewButton").first(), Qt::LeftButton);
        PackageChoiceDialog *dialog = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((dialog = visible<PackageChoiceDialog>()) != nullptr, kLimit);
        // Of the five packages p0, p2 and p4 are session packages, and the renewed "up1" is one
        // too.
        QCOMPARE(dialog->dropDownEntries().size(), 3);
        QCOMPARE(dialog->packageButtons().size(), 3);
        QTest::mouseClick(dialog->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<PackageChoiceDialog>(), kLimit);
        // Closing the picker saved nothing, so there is neither a second load nor a second
        // request.
        QCOMPARE(page->notifier().finishedLoads(), 1);
        QCOMPARE(routes().count(), 1);
    }

    // The page fits a laptop and a narrow window, also in Arabic. Renders go to
    // STRAVON_RENDER_DIR when it is set.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin());
        // The language and direction are set before the page is built, so its texts and layout are
        // made with them from the start.
        Lang::load(language);
        const bool rightToLeft = language == QStringLiteral("ar");
        QGuiApplication::setLayoutDirection(rightToLeft ? Qt::RightToLeft : Qt::LeftToRight);
        // Runs on every way out, including the early return of a failed check. The language and
        // direction belong to the whole process, and the other tests compare Turkish texts.
        const auto restore = qScopeGuard([] {
            Lang::load(QStringLiteral("tr"));
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        });
        routes().answerSuccess(reply(threePackages(), catalogueOf(14)));
        ProfilePacksPage *page = open(size);
        QTRY_COMPARE_WITH_TIMEOUT(cellWidgets<QWidget>(page, "packageBlock").size(), 3, kLimit);
        auto *scroll = page->findChild<QScrollArea *>(QStringLiteral("profilePacksScroll"));
        QVERIFY(scroll);
        QVERIFY(!scroll->horizontalScrollBar()->isVisible());
        // The header's length is the sum of all row heights. The view must be at least that tall,
        // so that the rows are scrolled by the page and not a second time inside the table.
        QTRY_VERIFY_WITH_TIMEOUT(page->table()->view()->height() >=
                                         page->table()->view()->verticalHeader()->length() &&
                                     page->table()->height() >= page->table()->view()->height(),
                                 kLimit);
        // The table container grows to hold every row once their widgets are in.
        QWidget *tableBox = page->findChild<QWidget *>(QStringLiteral("profilePacksTableBox"));
        QVERIFY(tableBox);
        // Converts the table's bottom edge into the container's coordinates, so whatever stands
        // above the table in the container is included.
        QTRY_VERIFY_WITH_TIMEOUT(
            page->table()->mapTo(tableBox, QPoint(0, page->table()->height())).y() <=
                tableBox->height(),
            kLimit);
        // Tiles stay inside the page.
        for (const CatalogueTileRef &tile : page->shownTiles()) {
            // Measured against the viewport, but only sideways below: tiles further down may well
            // lie outside it until the page is scrolled.
            const QRect box(tile.grid->mapTo(scroll->viewport(), tile.rect().topLeft()),
                            tile.rect().size());
            QVERIFY(box.left() >= 0 && box.right() <= scroll->viewport()->width());
        }
        const QString renders = testsupport::renderDir();
        // Everything above is checked on every run; from here on there are only pictures to write.
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        // The window as the user sees it, cut off at its size.
        m_window->grab().save(renders + QStringLiteral("/profile-packs-") + suffix);
        // The whole page, scrolled content included.
        QWidget *body = scroll->widget();
        body->grab().save(renders + QStringLiteral("/profile-packs-full-") + suffix);
    }
};

// The class is defined in this source file, so the moc output is included right after it; without
// that include the meta-object code of Q_OBJECT would be missing at link time.
QTEST_MAIN(TestProfilePacks)
#include "tst_profile_packs.moc"
