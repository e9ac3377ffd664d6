// The stock home page: its menu for each kind of user, how each entry opens its page, and the
// product search dialog (the first search as it opens, one search 350 ms after the last key,
// the rows, the picked mark, failures, and a late reply that never replaces a later one).
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/stock/view/page/stock_home_page.h"
#include "page/framed_dialog.h"
#include "page/page_shell.h"
#include "shell/core_page.h"
#include "support/answer_hold.h"
#include "support/client_wire_test.h"
#include "support/event_waits.h"
#include "support/module_registration.h"
#include "support/recording_routes.h"
#include "support/signed_in_app.h"
#include "widget/button/page_nav_button.h"
#include "widget/theme_fixture.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QToolButton>
#include <memory>

using namespace core;
using stock::StockHomePage;
using stock::StockSearchDialogBody;
using testsupport::expectNothingFor;
using testsupport::Staff;
using namespace std::chrono_literals;

namespace {

// The object names of the menu's entries, in the order the menu shows them. menuPerUser compares
// whole lists, so an entry that moves, is added or is dropped has to change here too.
const QStringList kEntries{"urun_hizmet_olustur",  "urun_arama",          "hizmet_ve_urunler",
                           "stok_hareket_gecmisi", "urun_fiyat_degisimi", "depo_durumlari"};

// Collects the entries the signed-in user may see, in menu order. It asks each item for its
// predicate instead of isVisible(), because menuPerUser never shows the page and a widget in an
// unshown window reports itself invisible. The page must already hold a CorePage; menuPerUser
// checks that first.
QStringList visibleEntries(StockHomePage *page)
{
    QStringList shown;
    for (QWidget *item : page->findChild<shell::CorePage *>()->navigationItems()) {
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (navItem && !navItem->hiddenByPredicate())
            shown.append(item->objectName());
    }
    return shown;
}

// Builds one product as the server sends it. The three fixed keys go in last, so they win over the
// same keys in `extra`. The class name matters: a row without it is not listed, as "entries
// without a server class" shows.
QJsonObject product(const QString &id, const QString &name, QJsonObject extra = {})
{
    extra.insert(QStringLiteral("__className"), QStringLiteral("Urun"));
    extra.insert(QStringLiteral("objectId"), id);
    extra.insert(QStringLiteral("productName"), name);
    return extra;
}

// Wraps the rows in a successful result, the shape the dialog's search callback has to return.
RestResult searchReply(const QJsonArray &rows)
{
    RestResult result = RestResult::ok();
    result.results = rows;
    return result;
}

// Turns a ready result into a task, so that it can go through AnswerHold::pass. The parameter is a
// copy that lives in the coroutine, not a reference to a temporary of the caller.
QCoro::Task<RestResult> immediately(RestResult result)
{
    co_return result;
}

// Gives one string per result row: its non-empty label texts joined with '|', for example
// "Havlu|0,00". Empty labels are skipped, so an empty label and an absent one look the same here.
// The order follows the row's child objects, not their places on the screen.
QStringList rowTexts(StockSearchDialogBody *body)
{
    QStringList texts;
    for (QWidget *row : body->rows()) {
        QStringList parts;
        for (QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->text().isEmpty())
                parts.append(label->text());
        }
        texts.append(parts.join(u'|'));
    }
    return texts;
}

} // namespace

// Runs the home page and the search dialog body with a fresh theme and language for each test. The
// menu tests read what newPage() recorded in m_opened; the dialog tests pass their own search and
// open callbacks, except searchDialogOverTheServer, which goes through the recorded routes.
class TestStockHome : public testsupport::ClientWireTest
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // The key and the "own app bar" flag of each page the home page asked for, in order; init()
    // empties it.
    QList<std::pair<QString, bool>> m_opened;

    // Creates the home page with a builder that notes the request and returns a plain label as the
    // page, so no real product page is built. The caller owns the result, through a unique_ptr or
    // a Qt parent. The builder keeps `this`, so the page must not outlive the test object.
    StockHomePage *newPage()
    {
        return new StockHomePage([this](const QString &key, bool ownAppBar) {
            m_opened.append({key, ownAppBar});
            return new QLabel(key);
        });
    }

private slots:
    // Runs before every data row. Turkish is loaded because the tests compare texts in that
    // language, such as the price "12,50".
    void init()
    {
        m_theme = std::make_unique<ThemeFixture>();
        app::installShell();
        Lang::load(QStringLiteral("tr"));
        m_opened.clear();
    }
    // Runs after every data row, also after a failed check, so neither the recording nor the
    // signed-in user reaches the next one. The theme goes last; by then the widgets local to the
    // test function are already destroyed.
    void cleanup()
    {
        stopRecording();
        testsupport::signOutLocally();
        m_theme.reset();
    }

    // Each row pairs a user with the entries he sees. The right "stokArama" brings only
    // "urun_arama", and the last row shows that the two report entries need no "stockHome" right.
    void menuPerUser_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("entries");
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << kEntries;
        QTest::newRow("stock-full")
            << QJsonObject(Staff().grant(QStringLiteral("stock-full"))) << kEntries;
        QTest::newRow("stockHome and stokArama")
            << QJsonObject(testsupport::grantModuleKeys(QStringLiteral("stock"),
                                                        {"stockHome", "stokArama"}))
            << QStringList{"urun_arama"};
        QTest::newRow("reports only")
            << QJsonObject(testsupport::grantModuleKeys(QStringLiteral("stock"),
                                                        {"stokGecmisi", "fiyatDegisimleri"}))
            << QStringList{"stok_hareket_gecmisi", "urun_fiyat_degisimi"};
    }
    void menuPerUser()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, entries);
        testsupport::signInLocally(staff);
        std::unique_ptr<StockHomePage> page(newPage());
        auto *frame = page->findChild<shell::CorePage *>();
        QVERIFY(frame && !frame->permissionDenied());
        QCOMPARE(frame->args().moduleName, QStringLiteral("stock"));
        QCOMPARE(frame->args().title, Lang::txt(QStringLiteral("urunler")));
        QCOMPARE(visibleEntries(page.get()), entries);
        // The body is the same for all four users, the manager included: what differs between them
        // is the menu alone.
        QCOMPARE(frame->body()->objectName(), QStringLiteral("noAuthContent"));
    }

    // The entry and the page key are separate columns because they can differ:
    // "urun_fiyat_degisimi" opens "stok_fiyat_degisimi". "urun_arama" has no row, since it leads
    // to the search dialog and not to a page.
    void entriesOpenTheirPages_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::addColumn<bool>("ownAppBar");
        QTest::newRow("new product") << "urun_hizmet_olustur"
                                     << "urun_hizmet_olustur" << false;
        QTest::newRow("all products") << "hizmet_ve_urunler"
                                      << "hizmet_ve_urunler" << true;
        QTest::newRow("movements") << "stok_hareket_gecmisi"
                                   << "stok_hareket_gecmisi" << true;
        QTest::newRow("price changes") << "urun_fiyat_degisimi"
                                       << "stok_fiyat_degisimi" << true;
        QTest::newRow("warehouse counts") << "depo_durumlari"
                                          << "depo_durumlari" << true;
    }
    void entriesOpenTheirPages()
    {
        QFETCH(QString, entry);
        QFETCH(QString, page);
        QFETCH(bool, ownAppBar);
        testsupport::signInLocally(Staff::admin());
        testsupport::PageWindow window;
        auto *home = newPage();
        // From here the window's caller owns the page, which is why no unique_ptr holds it.
        home->setParent(window.caller);
        home->resize(1024, 700);
        home->show();
        auto *button = home->findChild<widget::PageNavButtonBase *>(entry);
        QVERIFY(button);
        // The click is sent to the button's own position, so the button has to be on screen first.
        QTRY_VERIFY(button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // Depth 2 is the window's first page plus the one just opened.
        QTRY_COMPARE(window.navigator->depth(), 2);
        QCOMPARE(m_opened, (QList<std::pair<QString, bool>>{{page, ownAppBar}}));
        PageShell *shell = window.topShell();
        QVERIFY(shell);
        // A page that brings its own app bar must get none from the shell, or two would be
        // stacked. Otherwise the shell's bar carries the entry's label on its back button.
        QCOMPARE(shell->appBar() == nullptr, ownAppBar);
        if (!ownAppBar)
            QCOMPARE(shell->appBar()->backButton()->text(), Lang::txt(entry));
        window.navigator->pop();
    }

    // The dialog as the menu opens it: its title, the field in the footer, and the first search
    // with the empty text, sent as typed.
    void searchDialogOverTheServer()
    {
        QVERIFY(recordCallsInContext(Staff::admin()));
        routes().answerSuccess(
            {{"success", true}, {"results", QJsonArray{product("u1", "Su 500 ml")}}});
        testsupport::PageWindow window;
        std::unique_ptr<StockHomePage> home(newPage());
        home->openSearch(window.caller);
        FramedDialog *dialog = nullptr;
        // The dialog may appear only after the event loop has run, so the lookup itself is part of
        // the condition and is repeated until it finds a visible dialog.
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QCOMPARE(dialog->titleLabel()->text(), Lang::txt(QStringLiteral("stok_arama")));
        auto *body = dialog->findChild<StockSearchDialogBody *>();
        QVERIFY(body);
        QTRY_COMPARE(routes().count(), 1);
        QCOMPARE(routes().last().path, QStringLiteral("stock/urun-ara"));
        // The empty text is still sent as a parameter, not left out.
        QCOMPARE(routes().last().query, QStringLiteral("str="));
        QTRY_COMPARE(body->rows().size(), 1);
        QVERIFY(body->searchField()->isVisible());
        QTest::keyClicks(body->searchField(), QStringLiteral(" su "));
        QTRY_COMPARE(routes().count(), 2);
        // The spaces around "su" reach the server as %20, so the text is not trimmed. The three
        // keys add a single call, from 1 to 2.
        QCOMPARE(routes().last().query, QStringLiteral("str=%20su%20"));
        dialog->close();
    }

    // Typing quickly sends one search after the last key; a reply to an earlier search that
    // arrives after a later one is dropped.
    void debounceAndLatestReply()
    {
        // The first search (the empty text) is answered last.
        testsupport::AnswerHold hold;
        // Has to come before the body exists, because the body sends its first search by itself.
        // Only that one answer is held; the search for "ab" passes straight through.
        hold.holdNext();
        QStringList texts;
        StockSearchDialogBody body(
            [&texts, &hold](QString text) -> QCoro::Task<RestResult> {
                texts.append(text);
                const QJsonObject row =
                    text.isEmpty() ? product("u1", "Eski") : product("u2", "Ab Bar");
                return hold.pass(immediately(searchReply({row})));
            },
            [](QWidget *, QString) -> QCoro::Task<> { co_return; });
        body.resize(600, 500);
        body.show();
        // The first search must be under way before the typing starts, or the empty text and "ab"
        // could merge into one search.
        QTRY_COMPARE(texts, QStringList{QString()});
        QTRY_VERIFY(hold.isHolding());
        QVERIFY(body.isLoading());

        // The condition names what must not happen: a second search within half of kDebounceMs.
        // With 350 ms that is 175 ms.
        QTest::keyClicks(body.searchField(), QStringLiteral("ab"));
        // No search is sent in the first half of the pause.
        QVERIFY(expectNothingFor(std::chrono::milliseconds(StockSearchDialogBody::kDebounceMs / 2),
                                 [&] { return texts.size() != 1; }));
        QCOMPARE(texts.size(), 1);
        QTRY_COMPARE(texts, (QStringList{QString(), QStringLiteral("ab")}));
        // Loading ends with the reply to "ab" although the first search is still unanswered, so
        // only the latest search counts.
        QTRY_VERIFY(!body.isLoading());
        hold.release();
        // The late reply would replace "u2" with "u1". It gets 20 ms of event loop to do so; the
        // two comparisons below then report the actual values if it did.
        QVERIFY(expectNothingFor(20ms, [&] {
            return body.results().size() != 1 ||
                   body.results().first().value("objectId").toString() != QStringLiteral("u2");
        }));
        QCOMPARE(body.results().size(), 1);
        QCOMPARE(body.results().first().value("objectId").toString(), QStringLiteral("u2"));
    }

    // The first row gives every field: 12.5 becomes "12,50" and the barcode and code carry their
    // translated labels. In the second the empty barcode shows no label and the missing price
    // reads "0,00". The last two end with no rows and the empty notice.
    void rowsAndTheirFailures_data()
    {
        QTest::addColumn<RestResult>("reply");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("emptyShown");
        QTest::newRow("name, barcode, code and price")
            << searchReply({product(
                   "u1", "Su",
                   {{"productBarcode", "869"}, {"stockCode", "S-1"}, {"productPrice", 12.5}})})
            << QStringList{"Su|" + Lang::txt(QStringLiteral("barkod")) + ": 869|" +
                           Lang::txt(QStringLiteral("stok_kod")) + ": S-1|12,50"}
            << false;
        QTest::newRow("no barcode, no code, no price")
            << searchReply({product("u1", "Havlu", {{"productBarcode", ""}})})
            << QStringList{"Havlu|0,00"} << false;
        QTest::newRow("entries without a server class")
            << searchReply({QJsonObject{{"objectId", "u1"}, {"productName", "Su"}}})
            << QStringList() << true;
        QTest::newRow("a refused search")
            << RestResult::failure(QStringLiteral("Yetkiniz yok")) << QStringList() << true;
    }
    void rowsAndTheirFailures()
    {
        QFETCH(RestResult, reply);
        QFETCH(QStringList, rows);
        QFETCH(bool, emptyShown);
        StockSearchDialogBody body([reply](QString) -> QCoro::Task<RestResult> { co_return reply; },
                                   [](QWidget *, QString) -> QCoro::Task<> { co_return; });
        body.resize(600, 500);
        body.show();
        QTRY_VERIFY(!body.isLoading());
        QCOMPARE(rowTexts(&body), rows);
        auto *empty = body.findChild<QLabel *>(QStringLiteral("stockSearchEmpty"));
        QCOMPARE(empty->isVisible(), emptyShown);
    }

    // A tapped row opens the product and keeps the green mark after the page closes; typing
    // clears it.
    void pickedMark()
    {
        QStringList opened;
        StockSearchDialogBody body(
            [](QString) -> QCoro::Task<RestResult> {
                co_return searchReply({product("u1", "Su"), product("u2", "Çay")});
            },
            [&opened](QWidget *, QString id) -> QCoro::Task<> {
                opened.append(id);
                co_return;
            });
        body.resize(600, 500);
        body.show();
        QTRY_COMPARE(body.rows().size(), 2);
        // The tap shows the results anew; the tapped row outlives its own click.
        QPointer<QWidget> tapped(body.rows().at(1));
        // The click is delivered to the row while its handler rebuilds the list. Deleting the row
        // at once would destroy a widget that is still handling its event, so it is hidden first
        // and is gone only after the event loop runs.
        QTest::mouseClick(tapped, Qt::LeftButton);
        QVERIFY(tapped);
        QVERIFY(!tapped->isVisibleTo(&body));
        QTRY_COMPARE(opened, QStringList{"u2"});
        QTRY_VERIFY(!tapped);
        // The pick is kept as a product id, not as a widget, so the mark can be drawn on the new
        // row for "u2".
        QCOMPARE(body.picked(), std::optional<QString>(QStringLiteral("u2")));
        QVERIFY(!body.rows().at(0)->findChild<QLabel *>(QStringLiteral("stockSearchPicked")));
        QVERIFY(body.rows().at(1)->findChild<QLabel *>(QStringLiteral("stockSearchPicked")));
        QTest::keyClicks(body.searchField(), QStringLiteral("c"));
        QTRY_VERIFY(!body.picked().has_value());
    }

    // An error of the call keeps the previous rows.
    void requestErrorKeepsTheRows()
    {
        // The first call answers with one row and each later one throws. The callback is a
        // coroutine, so the exception is stored in the task and comes out where the body awaits
        // it.
        int calls = 0;
        StockSearchDialogBody body(
            [&calls](QString) -> QCoro::Task<RestResult> {
                if (++calls > 1)
                    throw std::runtime_error("bağlantı koptu");
                co_return searchReply({product("u1", "Su")});
            },
            [](QWidget *, QString) -> QCoro::Task<> { co_return; });
        body.resize(600, 500);
        body.show();
        QTRY_COMPARE(body.rows().size(), 1);
        QTest::keyClicks(body.searchField(), QStringLiteral("x"));
        // Waits for the second call before looking at isLoading(): during the pause after the key,
        // nothing is loading yet and that check would pass too early.
        QTRY_COMPARE(calls, 2);
        QTRY_VERIFY(!body.isLoading());
        QCOMPARE(body.rows().size(), 1);
    }
};

QTEST_MAIN(TestStockHome)
#include "tst_stock_home.moc"
