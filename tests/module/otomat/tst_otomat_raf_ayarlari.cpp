// The shelf settings over the stand-in: a new user's path from a defined shelf to its product,
// capacity, shelf price 12,50 and a load of 10; the switches sending the new state; a refused
// load keeping its dialog and values; a refused product change keeping the product dialog open
// with the server's message; the product search where only the latest reply counts and a blank
// text drops the one on its way; and the screens.

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/otomat/view/otomat_raf_ayarlari.h"
#include "module/otomat/view/otomat_raf_rules.h"
#include "module/otomat/view/otomat_raflari_config_page.h"
#include "page/overlay_dialog.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/view/report_table_view.h"
#include "standin/record_store.h"
#include "standin/test_control.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCoroSignal>
#include <QCoroTimer>
#include <QDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>

using namespace std::chrono_literals;

using namespace otomat;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

// Milliseconds, as the upper bound of the polls below. A poll ends as soon as its condition holds,
// so a passing run does not spend this time; only a failing one does.
constexpr int kWait = 10000;
const QString kKafe = QStringLiteral("otomatKahveKafe");

// Gives the whole machine object, as the pages' selectMachine and chooseMachine take it, not the
// bare id. An id that is not in the list yields an empty object.
QJsonObject machineIn(const QJsonArray &machines, const QString &id)
{
    for (const QJsonValue &value : machines) {
        if (value.toObject().value("objectId").toString() == id)
            return value.toObject();
    }
    return {};
}

// Sends real key events instead of setting the text, so whatever the input does while a user types
// happens here too. The name is the input's object name, and a missing one fails the test with
// that name as the message.
void typeInto(QWidget *root, const char *name, const QString &text)
{
    auto *input = root->findChild<widget::STextInput *>(QLatin1String(name));
    QVERIFY2(input, name);
    // A non-null textEdit() means the input is a multi-line one; otherwise the text goes to its
    // line edit. Both are cleared first, because keyClicks adds to what is already there.
    if (QPlainTextEdit *lines = input->textEdit()) {
        lines->clear();
        QTest::keyClicks(lines, text);
        return;
    }
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
}

// The centre is taken in the widget's own coordinates, so the widget must already be laid out and
// shown when this runs.
void click(QWidget *widget)
{
    QVERIFY(widget);
    QTest::mouseClick(widget, Qt::LeftButton, {}, widget->rect().center());
}

//! Answers the value box: `text` confirmed.
bool answerValue(const QString &text)
{
    // The box is opened by an operation that is already running and may appear some turns of the
    // event loop later, so it is waited for. False means it did not come within kWait.
    auto *box = waitVisible<QDialog>("changeValueBox", kWait);
    if (!box)
        return false;
    auto *input = box->findChild<widget::STextInput *>("changeValueInput");
    input->lineEdit()->clear();
    QTest::keyClicks(input->lineEdit(), text);
    QTest::mouseClick(box->findChild<QWidget *>("changeValueConfirm"), Qt::LeftButton);
    return true;
}

// The counterpart of answerValue for operations that ask yes or no. The dialog is found by its
// type, with no object name given.
bool answerYes()
{
    auto *dialog = waitVisible<widget::ConfirmDialog>({}, kWait);
    if (!dialog)
        return false;
    QTest::mouseClick(dialog->confirmButton(), Qt::LeftButton);
    return true;
}

} // namespace

class TestOtomatRafAyarlari : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;
    // The declaration order matters: members are destroyed in reverse, so the window goes before
    // the app and the app before the theme, the same order cleanup() uses.
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    // Puts the page in a Navigator that fills a fresh window and makes that window the main
    // context. The window replaces the former one, so a test that opens a second page must not use
    // pointers into the first afterwards.
    template <typename Page> Page *show(Page *page, QSize size = {1366, 768})
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new core::Navigator(page, m_window.get()));
        core::Manager::setMainContext(m_window.get());
        m_window->show();
        return page;
    }

    // True when the report has been built, is ready and has no request running. The tests pair it
    // with a condition on a row, since a report can be at rest both before and after a change.
    static bool settled(OtomatRafAyarlari &page)
    {
        if (!page.reportPage())
            return false;
        report::ReportNotifier &engine = page.reportPage()->engine();
        return engine.ready && !engine.loading;
    }

    // Returns a copy of the row as it is now. It does not follow later refreshes, so callers ask
    // again after a change. An unknown id gives an empty object, which openOnKafe uses as the sign
    // that the shelf has not been listed yet.
    static QJsonObject row(OtomatRafAyarlari &page, const QString &id)
    {
        for (const QJsonObject &row : page.reportPage()->engine().rowModel()->rows()) {
            if (row.value("objectId").toString() == id)
                return row;
        }
        return {};
    }

    //! The shelf settings of the coffee machine, its rows shown.
    OtomatRafAyarlari *openOnKafe(widget::UrunAraPanel::Search search = {},
                                  QSize size = {1366, 768})
    {
        OtomatRafAyarlari *page = show(new OtomatRafAyarlari(std::move(search)), size);
        // The machine list has to be there before one can be picked from it: machineIn on an empty
        // list would hand selectMachine an empty object.
        if (!QTest::qWaitFor([page] { return settled(*page) && !page->machines().isEmpty(); },
                             kWait))
            return nullptr;
        page->selectMachine(machineIn(page->machines(), kKafe));
        page->refresh();
        // Waiting for a known shelf of this machine, and not just for a report at rest, makes sure
        // the tests start with rows to act on. On a timeout the result is null, which callers
        // check with QVERIFY.
        if (!QTest::qWaitFor(
                [page] { return settled(*page) && !row(*page, "rafKahveK1").isEmpty(); }, kWait))
            return nullptr;
        return page;
    }

    //! Runs a cell's operation and waits for the report asked again after it.
    static void actAndWait(OtomatRafAyarlari &page, const QJsonObject &shelf, const QString &action,
                           const std::function<bool()> &answer)
    {
        // The operation cannot finish until its dialog is answered, so it is started without being
        // awaited and the answer is given from here. Control returns once the answer is clicked;
        // callers then poll the row for the new value.
        core::fireAndForget(page.act(shelf, action), "test");
        QVERIFY(answer());
    }

    static QStackedWidget *productDialog()
    {
        return waitVisible<QStackedWidget>("urunDialog", kWait);
    }

private slots:
    void init()
    {
        // The theme comes first, before any widget exists, and the app is signed in as an
        // administrator. A sign-in that fails stops the test here with the app's own error text.
        m_theme = std::make_unique<ThemeFixture>();
        m_app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        // Closing one dialog may let its caller open another, hence several passes. A pass that
        // finds no dialog only turns the event loop, which lets suspended operations run on while
        // the page still exists.
        for (int i = 0; i < 3; ++i) {
            if (auto *dialog = visible<core::OverlayDialog>())
                dialog->closeWith(QVariant());
            // A turn of the event loop: the closed dialog's caller goes on, and may open the next.
            QTest::qWait(0);
        }
        // The main context points at the window, so it is cleared before the window is destroyed.
        // The window in turn goes before the app whose server its page uses.
        core::Manager::setMainContext(nullptr);
        m_window.reset();
        m_app.reset();
        m_theme.reset();
    }

    // As a new user: a shelf defined on the coffee machine, then on the shelf settings its
    // product found by the search, capacity 20, its own price switched on and set to 12,50 and
    // 10 pieces loaded: the cells read "20 / 10" and "12,50".
    void defineShelfPriceAndLoad()
    {
        auto *config = show(new OtomatRaflariConfigPage);
        QTRY_VERIFY_WITH_TIMEOUT(!config->isPageLoading(), kWait);
        config->chooseMachine(machineIn(config->machines(), kKafe));
        QTRY_VERIFY_WITH_TIMEOUT(!config->isShelvesLoading(), kWait);
        core::fireAndForget(config->rafEkleDuzenle(), "test");
        QStackedWidget *dialog = waitVisible<QStackedWidget>("rafDialog", kWait);
        QVERIFY(dialog);
        typeInto(dialog, "rafAdiInput", QStringLiteral("Su Rafi"));
        // This code is what the shelf is recognised by further down: it comes back from the server
        // under motorKod, while the new objectId is not known in advance.
        typeInto(dialog, "rafKoduInput", QStringLiteral("K5"));
        typeInto(dialog, "rafInput", QStringLiteral("3"));
        typeInto(dialog, "motorInput", QStringLiteral("2"));
        typeInto(dialog, "guvenlikKoduInput", QStringLiteral("2580"));
        click(dialog->findChild<QWidget *>("kaydet_guncelle"));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QStackedWidget>("rafDialog"), kWait);
        QString shelfId;
        // The lambda is called on the spot, and the macro evaluates it again on each poll until
        // the reloaded list holds the K5 shelf. Its side effect fills shelfId, which the rest of
        // the test uses.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QJsonValue &shelf : config->shelves()) {
                    if (shelf.toObject().value("motorKod").toString() == u"K5")
                        shelfId = shelf.toObject().value("objectId").toString();
                }
                return !shelfId.isEmpty();
            }(),
            kWait);
        // Takes down the configuration page before the settings page is opened, so the new shelf
        // has to reach the second page through the server.
        m_window.reset();

        OtomatRafAyarlari *page = openOnKafe();
        QVERIFY(page);
        QJsonObject shelf = row(*page, shelfId);
        QVERIFY(!rafCells(shelf).hasProduct);

        // The product, from the search.
        core::fireAndForget(page->act(shelf, QStringLiteral("urunDegistir")), "test");
        QStackedWidget *products = productDialog();
        QVERIFY(products);
        auto *search = products->findChild<widget::UrunAraPanel *>("rafUrunAra");
        // The comma belongs to the product's name. The text is chosen so that exactly one product
        // matches, which makes row 0 the right one to click below.
        search->setText(QStringLiteral("Su 0,5"));
        QTRY_VERIFY_WITH_TIMEOUT(!search->isSearching() && search->hits().size() == 1, kWait);
        click(search->hitRow(0));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QStackedWidget>("urunDialog"), kWait);
        // The dialog closing is not enough: the row shows the product only after the report has
        // been fetched again, so both the rest state and the cell are polled.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && rafCells(row(*page, shelfId)).hasProduct, kWait);

        // The earlier copy still describes the shelf without a product, so the row is read again
        // before it is handed to the next operation.
        shelf = row(*page, shelfId);
        actAndWait(*page, shelf, QStringLiteral("kapasite"), [] { return answerValue("20"); });
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && rafCells(row(*page, shelfId)).kapasite == u"20",
                                 kWait);
        // This switch is not answered by any dialog here, so it is started directly and not
        // through actAndWait. It comes before the price, because the shelf's own price is what the
        // next step sets.
        core::fireAndForget(page->act(row(*page, shelfId), QStringLiteral("fiyatDurum")), "test");
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && rafCells(row(*page, shelfId)).useRafPrice,
                                 kWait);
        QVERIFY(testsupport::toastTexts(m_window.get()).contains(Lang::txt("guncellendi")));
        actAndWait(*page, row(*page, shelfId), QStringLiteral("fiyat"),
                   [] { return answerValue("12,50"); });
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && rafCells(row(*page, shelfId)).fiyat == u"12,50",
                                 kWait);

        core::fireAndForget(page->act(row(*page, shelfId), QStringLiteral("stokEkle")), "test");
        QStackedWidget *stock = waitVisible<QStackedWidget>("stokDialog", kWait);
        QVERIFY(stock);
        typeInto(stock, "adetInput", QStringLiteral("10"));
        typeInto(stock, "aciklamaInput", QStringLiteral("Ilk yukleme"));
        click(stock->findChild<QWidget *>("stokKaydet"));
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QStackedWidget>("stokDialog"), kWait);
        // Capacity stands first and the loaded pieces second: 20 set above, 10 loaded now, so the
        // cell reads "20 / 10".
        QTRY_VERIFY_WITH_TIMEOUT(
            settled(*page) && rafCells(row(*page, shelfId)).urunSayisi == u"20 / 10", kWait);
        QVERIFY(testsupport::toastTexts(m_window.get()).contains(Lang::txt("kayit_tamamlandi")));
        // The row carries the price as a number, 12.5, while the cell shows it as "12,50"; both
        // forms are checked.
        QCOMPARE(row(*page, shelfId).value("rafFiyati").toDouble(), 12.5);

        // The cells' texts (the export's and the printout's) read the shelf as the table shows
        // it.
        QStringList texts;
        // The page may hold more than one item view, and a view may have no model. All of them are
        // searched, and the row id role picks out this shelf's row, so texts holds only this
        // shelf's cells.
        for (auto *view : page->findChildren<QAbstractItemView *>()) {
            const QAbstractItemModel *rows = view->model();
            for (int r = 0; rows && r < rows->rowCount(); ++r) {
                if (rows->index(r, 0).data(report::ReportRowModel::RowIdRole).toString() != shelfId)
                    continue;
                for (int c = 0; c < rows->columnCount(); ++c)
                    texts.append(rows->index(r, c).data(Qt::DisplayRole).toString());
            }
        }
        QVERIFY2(texts.contains(QStringLiteral("20 / 10")), qPrintable(texts.join(u'|')));
        QVERIFY2(texts.contains(QStringLiteral("Su Rafi")), qPrintable(texts.join(u'|')));
    }

    // The shelf price dialog starts with the price's own text, as the server sent it, and what
    // is confirmed, unchanged or typed in the Turkish money form, goes in the decimal form the
    // server reads: each is accepted and stored to the kuruş.
    void shelfPriceInItsOwnText_data()
    {
        // kurus is the price put in the store, shown the text the dialog must open with, typed the
        // new text, and stored the kuruş expected afterwards. An empty typed means the dialog is
        // confirmed as it stands.
        QTest::addColumn<qint64>("kurus");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<qint64>("stored");
        QTest::newRow("999.99 unchanged") << qint64(99999) << "999.99"
                                          << "" << qint64(99999);
        QTest::newRow("999.99 edited") << qint64(99999) << "999.99"
                                       << "999,95" << qint64(99995);
        QTest::newRow("1000 unchanged") << qint64(100000) << "1000"
                                        << "" << qint64(100000);
        // In the Turkish form the dot groups thousands and the comma marks the decimals:
        // "1.000,50" is 1000 lira 50 kuruş, stored as 100050.
        QTest::newRow("1000 edited") << qint64(100000) << "1000"
                                     << "1.000,50" << qint64(100050);
        // The text has a dot and a single decimal. Confirmed untouched it must stay 125050 kuruş;
        // taking the dot for a thousands mark would read it as 12505 lira.
        QTest::newRow("1250.5 unchanged") << qint64(125050) << "1250.5"
                                          << "" << qint64(125050);
        // A dot typed as the decimal mark is accepted as well: "1250.75" gives 125075.
        QTest::newRow("1250.5 edited") << qint64(125050) << "1250.5"
                                       << "1250.75" << qint64(125075);
        QTest::newRow("12345.67 unchanged") << qint64(1234567) << "12345.67"
                                            << "" << qint64(1234567);
        // Both marks at once: "12.345,68" drops the grouping dot and gives 1234568, one kuruş
        // above the seeded price.
        QTest::newRow("12345.67 edited") << qint64(1234567) << "12345.67"
                                         << "12.345,68" << qint64(1234568);
    }
    void shelfPriceInItsOwnText()
    {
        QFETCH(qint64, kurus);
        QFETCH(QString, shown);
        QFETCH(QString, typed);
        QFETCH(qint64, stored);
        standin::RecordStore &store = m_app->standin().store();
        const QString club = StandinFixture::kDemoAccountNo;
        // Written straight to the server's store before the page opens, so the page's first fetch
        // already brings this price. The shelf's own price is switched on along with it.
        store.update(
            club, QStringLiteral("OtomatRaf"), QStringLiteral("rafKahveK1"),
            {{QStringLiteral("useRafPrice"), true}, {QStringLiteral("rafFiyatiKurus"), kurus}});
        OtomatRafAyarlari *page = openOnKafe();
        QVERIFY(page);
        core::fireAndForget(page->act(row(*page, "rafKahveK1"), QStringLiteral("fiyat")), "test");
        auto *box = waitVisible<QDialog>("changeValueBox", kWait);
        QVERIFY(box);
        QLineEdit *input = box->findChild<widget::STextInput *>("changeValueInput")->lineEdit();
        QCOMPARE(input->text(), shown);
        if (!typed.isEmpty()) {
            input->clear();
            QTest::keyClicks(input, typed);
        }
        QTest::mouseClick(box->findChild<QWidget *>("changeValueConfirm"), Qt::LeftButton);
        // The toast tells that the server has answered, so the store may be read after it and not
        // before.
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::toastTexts(m_window.get()).contains(Lang::txt("guncellendi")), kWait);
        const auto shelf =
            store.get(club, QStringLiteral("OtomatRaf"), QStringLiteral("rafKahveK1"));
        QVERIFY(shelf);
        // The comparison is made on whole kuruş in the store, so neither the rounding of a decimal
        // number nor the text of a cell can hide a difference.
        QCOMPARE(shelf->fields.value(QStringLiteral("rafFiyatiKurus")).toInteger(), stored);
    }

    // Both switches send the state the shelf goes to, after a yes.
    void switchesSendTheNewState_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("shelfId");
        // This row and the next use the same action and key on two different shelves, for the two
        // directions of the switch.
        QTest::newRow("shelf off") << "durum"
                                   << "disable"
                                   << "rafKahveK1";
        QTest::newRow("shelf on") << "durum"
                                  << "disable"
                                  << "rafKahveK2";
        QTest::newRow("stock control off") << "stokKontrol"
                                           << "stokKontrolu"
                                           << "rafKahveK1";
    }
    void switchesSendTheNewState()
    {
        QFETCH(QString, action);
        QFETCH(QString, key);
        QFETCH(QString, shelfId);
        OtomatRafAyarlari *page = openOnKafe();
        QVERIFY(page);
        // Read before acting, because the refresh replaces the row. The test then waits for the
        // opposite value, so it does not need to know which state the shelf starts in.
        const bool before = row(*page, shelfId).value(key).toBool();
        actAndWait(*page, row(*page, shelfId), action, answerYes);
        QTRY_VERIFY_WITH_TIMEOUT(
            settled(*page) && row(*page, shelfId).value(key).toBool() != before, kWait);
    }

    // A load beyond the capacity is refused: the dialog stays with what was typed, and nothing
    // is booked.
    void refusedLoadKeepsItsDialog()
    {
        OtomatRafAyarlari *page = openOnKafe();
        QVERIFY(page);
        core::fireAndForget(page->act(row(*page, "rafKahveK1"), QStringLiteral("stokEkle")),
                            "test");
        QStackedWidget *stock = waitVisible<QStackedWidget>("stokDialog", kWait);
        QVERIFY(stock);
        typeInto(stock, "adetInput", QStringLiteral("1000"));
        click(stock->findChild<QWidget *>("stokKaydet"));
        QTRY_VERIFY_WITH_TIMEOUT(!testsupport::toastTexts(m_window.get()).isEmpty(), kWait);
        // Index 0 is the form. It is polled because the stack may show another page while the
        // request runs, and it must come back to the form after the refusal.
        QTRY_COMPARE_WITH_TIMEOUT(stock->currentIndex(), 0, kWait);
        QVERIFY(stock->isVisible());
        QCOMPARE(stock->findChild<widget::STextInput *>("adetInput")->lineEdit()->text(),
                 QStringLiteral("1000"));
        // The shelf holds 15 pieces before the attempt, and the refused 1000 must leave it at 15.
        QCOMPARE(row(*page, "rafKahveK1").value("urunSayisi").toInt(), 15);
    }

    // A refused product change keeps the dialog open with the server's message (it used to
    // close as if saved); the first fetch asks for the uncategorised group.
    void refusedProductChangeKeepsTheDialog()
    {
        OtomatRafAyarlari *page = openOnKafe();
        QVERIFY(page);
        // Makes the server answer one matching request with a 400 and this message. Method,
        // account and shelf id are all part of the match, and with times at 1 a further attempt
        // would reach the normal handler.
        standin::Injection refusal;
        refusal.method = "PATCH";
        refusal.path = QStringLiteral("/api/") + StandinFixture::kDemoAccountNo +
                       QStringLiteral("/otomat-panel/raf-urun-degistir/rafKahveK1");
        refusal.status = 400;
        refusal.body = QJsonObject{{"success", false}, {"error", "Ürün bu rafa konamaz."}};
        refusal.times = 1;
        m_app->standin().server().inject(refusal);
        core::fireAndForget(page->act(row(*page, "rafKahveK1"), QStringLiteral("urunDegistir")),
                            "test");
        QStackedWidget *dialog = productDialog();
        QVERIFY(dialog);
        // Opening the dialog asks for the uncategorised products by itself, exactly once. The test
        // waits for that request before choosing another group.
        QTRY_VERIFY_WITH_TIMEOUT(
            m_app->standin().requestCount("otomat-panel/kategori-urunleri/kategorisiz") == 1,
            kWait);
        auto *chip = dialog->findChild<QPushButton *>("grup_otGrupIcecek");
        QVERIFY(chip);
        click(chip);
        QPushButton *product = nullptr;
        // The assignment inside the condition is intended: the product buttons appear only once
        // the group's answer is in, so the lookup is repeated until it finds one and keeps it for
        // the click.
        QTRY_VERIFY_WITH_TIMEOUT((product = dialog->findChild<QPushButton *>("grupUrunu")), kWait);
        click(product);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(m_window.get())
                                     .contains(QStringLiteral("Ürün bu rafa konamaz.")),
                                 kWait);
        QTRY_COMPARE_WITH_TIMEOUT(dialog->currentIndex(), 0, kWait);
        QVERIFY(dialog->isVisible());
        // The refusal must not reset the choice either: the group clicked above is still the
        // selected one.
        QCOMPARE(page->selectedGroup()->value("objectId").toString(),
                 QStringLiteral("otGrupIcecek"));
    }

    // Search replies arriving out of order: the older text's never replaces the newer one's,
    // and a blank text drops the reply still on its way.
    void theLatestSearchWins()
    {
        // Maps a search text to the timer its reply is waiting on. Starting a timer releases that
        // reply, which lets the test decide the order in which answers arrive.
        QHash<QString, std::shared_ptr<QTimer>> held;
        // The text is taken by value, so it lives in the coroutine's own frame and is still valid
        // after the wait. The map is captured by reference but used only before the wait.
        auto search = [&held](QString text) -> QCoro::Task<core::RestResult> {
            auto timer = std::make_shared<QTimer>();
            timer->setSingleShot(true);
            // The map and the suspended coroutine share the timer, so it lives as long as either
            // still needs it.
            held.insert(text, timer);
            co_await qCoro(timer.get(), &QTimer::timeout);
            core::RestResult result = core::RestResult::ok();
            // The single hit carries the search text as its id, so the panel's hits show which
            // reply they came from.
            result.results = QJsonArray{QJsonObject{{"objectId", text}, {"productName", text}}};
            co_return result;
        };
        OtomatRafAyarlari *page = openOnKafe(search);
        QVERIFY(page);
        core::fireAndForget(page->act(row(*page, "rafKahveK1"), QStringLiteral("urunDegistir")),
                            "test");
        QStackedWidget *dialog = productDialog();
        QVERIFY(dialog);
        auto *panel = dialog->findChild<widget::UrunAraPanel *>("rafUrunAra");
        panel->setText(QStringLiteral("s"));
        panel->setText(QStringLiteral("su"));
        // Both searches must be on their way before either is answered; otherwise there would be
        // no older reply to arrive late.
        QTRY_COMPARE_WITH_TIMEOUT(held.size(), 2, kWait);
        // A text in the search box puts the search in place of the product groups; they return at
        // the end of the test, when the text is blank.
        QVERIFY(!dialog->findChild<QWidget *>("urunGruplari")->isVisible());
        // The newer search is answered first. A delay of 0 fires on the next turn of the event
        // loop, not inside this call.
        held.value(QStringLiteral("su"))->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(!panel->isSearching(), kWait);
        held.value(QStringLiteral("s"))->start(0);
        // The late answer of "s" must not replace the hits of "su".
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return panel->hits().size() != 1; }));
        QCOMPARE(panel->hits().size(), 1);
        QCOMPARE(panel->hits().at(0).toObject().value("objectId").toString(), QStringLiteral("su"));

        panel->setText(QStringLiteral("sut"));
        // The search has to be under way before the text is blanked, or there would be no reply
        // left to drop.
        QTRY_VERIFY_WITH_TIMEOUT(held.contains(QStringLiteral("sut")), kWait);
        panel->setText(QString());
        // Checked without a wait: blanking the text ends the search and empties the hits at once,
        // not when the held reply comes in.
        QVERIFY(!panel->isSearching());
        QVERIFY(panel->hits().isEmpty());
        // Now the dropped reply arrives, and for 50 ms the hits must stay empty.
        held.value(QStringLiteral("sut"))->start(0);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] { return !panel->hits().isEmpty(); }));
        QVERIFY(panel->hits().isEmpty());
        QVERIFY(dialog->findChild<QWidget *>("urunGruplari")->isVisible());
    }

    // With no machine chosen the report lists the shelves of every machine, each row naming
    // its machine.
    void everyMachineNamesItsShelves()
    {
        OtomatRafAyarlari *page = show(new OtomatRafAyarlari);
        // More than one machine is needed, or a report limited to a single machine would look the
        // same as one listing them all.
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && page->machines().size() > 1, kWait);
        QVERIFY(!page->selectedMachine());
        QTRY_VERIFY_WITH_TIMEOUT(settled(*page) && !row(*page, "rafKahveK1").isEmpty(), kWait);
        QAbstractItemModel *cells = page->reportPage()->table()->model();
        int column = -1;
        // The column is found by its key, not by a fixed position, so reordering the report's
        // columns does not disturb the test. The -1 stays if the key is absent.
        for (int i = 0; i < cells->columnCount(); ++i) {
            if (page->reportPage()->columnName(i) == QStringLiteral("otomat"))
                column = i;
        }
        QVERIFY(column >= 0);
        QCOMPARE(cells->headerData(column, Qt::Horizontal).toString(),
                 core::Lang::txt(QStringLiteral("h_otomat")));
        // The header comparison above would also hold if the lookup handed back the key itself, so
        // the text is required to differ from its key.
        QVERIFY(core::Lang::txt(QStringLiteral("h_otomat")) != u"h_otomat");
        QHash<QString, QString> names;
        for (const QJsonValue &machine : page->machines())
            names.insert(machine["objectId"].toString(), machine["name"].toString());
        // The list is in the order of the table's rows: index r addresses the same shelf here and
        // in the cells read below.
        const QList<QJsonObject> rows = page->reportPage()->engine().rowModel()->rows();
        QSet<QString> shown;
        for (int r = 0; r < rows.size(); ++r) {
            const QString machine = rows.at(r).value("otomatId").toString();
            if (!names.contains(machine))
                continue;
            const QString text = cells->index(r, column).data(Qt::DisplayRole).toString();
            // The row itself carries only the machine's id; the cell must show the name the
            // machine list gives for that id.
            QCOMPARE(text, names.value(machine));
            shown.insert(text);
        }
        // Repeated names collapse in the set, so a size above one proves that shelves of different
        // machines are listed. On failure the names found are printed.
        QVERIFY2(shown.size() > 1, qPrintable(QStringList(shown.begin(), shown.end()).join('|')));
        QVERIFY(shown.contains(names.value(kKafe)));
    }

    // The settings and the product dialog at a wide and a narrow size and in Arabic, written as
    // PNG files when STRAVON_RENDER_DIR is set.
    void screens()
    {
        // Pictures are made on request only; an ordinary run reports this test as skipped.
        if (!testsupport::rendering())
            QSKIP("STRAVON_RENDER_DIR not set");
        // Each call opens a new page in a new window, so the size and the language in force at
        // that moment apply from the start.
        const auto shoot = [&](QSize size, const QString &name) {
            OtomatRafAyarlari *page = openOnKafe({}, size);
            QVERIFY(page);
            testsupport::renderAt(*m_window, QStringLiteral("otomat-raf-ayarlari-") + name, size);
            core::fireAndForget(page->act(row(*page, "rafKahveK1"), QStringLiteral("urunDegistir")),
                                "test");
            QStackedWidget *dialog = productDialog();
            QVERIFY(dialog);
            // Either sign will do: a product button is already there, or the request for the
            // uncategorised group has been sent, which covers a group without products.
            QTRY_VERIFY_WITH_TIMEOUT(
                dialog->findChild<QPushButton *>("grupUrunu") ||
                    m_app->standin().requestCount("otomat-panel/kategori-urunleri/kategorisiz") > 0,
                kWait);
            // The products show a moment after their answer, with no sign: a pause, for the shot.
            QTest::qWait(200);
            testsupport::saveRender(visible<core::OverlayDialog>()->window(),
                                    QStringLiteral("otomat-urun-dialog-") + name + u'-' +
                                        QString::number(size.width()));
            // The dialog is closed so that the suspended product change can finish while its page
            // still exists; the next call replaces the window.
            visible<core::OverlayDialog>()->closeWith(QVariant());
            QTRY_VERIFY_WITH_TIMEOUT(settled(*page), kWait);
        };
        shoot({1366, 768}, QStringLiteral("tr"));
        shoot({700, 900}, QStringLiteral("tr"));
        // The language holds until the end of the function. The layout direction is a separate
        // application-wide setting, so it is turned to right-to-left by hand and put back after
        // the shot.
        testsupport::LanguageScope arabic(QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::RightToLeft);
        shoot({1366, 768}, QStringLiteral("ar"));
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc include below it is
// required because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(TestOtomatRafAyarlari)
#include "tst_otomat_raf_ayarlari.moc"
