// The door board and the rental form. With the calls replaced: the listener under a fresh id,
// dropped when the board goes; a push repaints one tile; a failed load shows its reason with
// "tekrar_dene" and the retry brings the tiles; a failed rental preparation does not spin. End
// to end over the stand-in, as a new user would: assign a door and see it pushed, open a door
// (toast, no reload), rent with cash (the rented door names its renter and end date and offers
// no second rental) and end the rental; the log holds no security code, panel
// token or session token. With STRAVON_RENDER_DIR set the screens are written as PNG files.

#include "core/app_context.h"
#include "core/websocket/websocket_notifier.h"
#include "module/cabinet/model/kapak_list_model.h"
#include "module/cabinet/view/page/cabinet_home_page.h"
#include "module/cabinet/view/page/cabinet_kapak_list_page.h"
#include "module/cabinet/view/setting/dolap_kirala.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "support/await_within.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/button/s_button.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"

#include <QCheckBox>
#include <QDir>
#include <QJsonArray>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QTest>
#include <map>

using namespace cabinet;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

QCoro::Task<core::RestResult> answer(core::RestResult result)
{
    co_return result;
}

core::RestResult doorsResult(int count)
{
    QJsonArray items;
    for (int i = 0; i < count; ++i)
        items.append(QJsonObject{{"objectId", QStringLiteral("k%1").arg(i)},
                                 {"name", QStringLiteral("A-%1").arg(i)},
                                 {"__className", "kilit"}});
    core::RestResult result = core::RestResult::ok();
    result.result = QJsonObject{{"items", items}};
    return result;
}

struct FakeChannel
{
    std::map<QString, core::WebSocketNotifier::Callback> listeners;
    QStringList removed;
    int loads = 0;
    bool failNext = false;

    BoardCalls calls()
    {
        BoardCalls calls;
        calls.load = [this](QString) {
            ++loads;
            if (failNext) {
                failNext = false;
                return answer(core::RestResult::failure(QStringLiteral("Panel yanıt vermedi.")));
            }
            return answer(doorsResult(3));
        };
        calls.subscribe = [this](const QString &id, core::WebSocketNotifier::Callback callback) {
            listeners[id] = std::move(callback);
        };
        calls.unsubscribe = [this](const QString &id) {
            removed.append(id);
            listeners.erase(id);
        };
        return calls;
    }
    void push(const QJsonValue &value)
    {
        for (auto &[id, callback] : listeners)
            callback(value);
    }
};

} // namespace

class TestCabinetBoard : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    void cleanup() { m_app.reset(); }

    // One listener per board under its own id; gone with the board; a push repaints one tile.
    void listenerLifecycle()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        FakeChannel channel;
        QString firstId;
        {
            CabinetKapakListPage board(QStringLiteral("p1"), channel.calls());
            QTRY_COMPARE(board.finishedLoads(), 1);
            QCOMPARE(board.model()->rowCount(), 3);
            firstId = board.subscriptionId();
            QCOMPARE(channel.listeners.count(firstId), size_t(1));
            CabinetKapakListPage second(QStringLiteral("p1"), channel.calls());
            QVERIFY(second.subscriptionId() != firstId);
            channel.push(QJsonObject{{"panelId", "p1"}, {"objectId", "k1"}, {"isFull", true}});
            QCOMPARE(board.model()->door(1)["isFull"].toBool(), true);
            QCOMPARE(channel.loads, 2); // a push reloads nothing
        }
        QVERIFY(channel.removed.contains(firstId));
        QVERIFY(channel.listeners.empty());
    }

    // The dialog as a user taps it: "kapak_ac" sends once, closes the dialog, reloads nothing;
    // a free door offers no empty and no profile.
    void doorDialogRunsAndCloses()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        FakeChannel channel;
        int opened = 0;
        BoardCalls calls = channel.calls();
        calls.open = [&opened](QString) {
            ++opened;
            return answer(core::RestResult::ok());
        };
        QWidget window;
        window.resize(1000, 700);
        core::Manager::setMainContext(&window);
        auto *board = new CabinetKapakListPage(QStringLiteral("p1"), calls, &window);
        board->resize(window.size());
        window.show();
        QTRY_COMPARE(board->finishedLoads(), 1);
        board->openDoorDialog(0);
        core::FramedDialog *dialog = nullptr;
        QTRY_VERIFY((dialog = window.findChild<core::FramedDialog *>()));
        QTRY_VERIFY(dialog->findChild<widget::SButton *>(QStringLiteral("kapak_ac")));
        QVERIFY(!dialog->findChild<widget::SButton *>(QStringLiteral("dolap_bosalt")));
        QVERIFY(!dialog->findChild<widget::SButton *>(QStringLiteral("profili_goster")));
        QVERIFY(dialog->findChild<widget::SButton *>(QStringLiteral("dolap_musteriye_tanimla")));
        const QPointer<core::FramedDialog> watched(dialog);
        auto *open = dialog->findChild<widget::SButton *>(QStringLiteral("kapak_ac"));
        QTest::mouseClick(open, Qt::LeftButton, {}, open->rect().center());
        QTRY_COMPARE(opened, 1);
        QTRY_VERIFY(!watched || !watched->isVisible());
        QCOMPARE(board->finishedLoads(), 1);
        core::Manager::setMainContext(nullptr);
    }

    // A failed load says so with a retry; the retry brings the tiles.
    void failedLoadOffersRetry()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        FakeChannel channel;
        channel.failNext = true;
        CabinetKapakListPage board(QStringLiteral("p1"), channel.calls());
        QTRY_VERIFY(board.errorPanel());
        QCOMPARE(board.model()->rowCount(), 0);
        board.reload();
        QTRY_COMPARE(board.model()->rowCount(), 3);
        QTRY_VERIFY(!board.errorPanel());
    }

    // A refused preparation shows its reason and a retry, not a spinner for ever.
    void failedPreparationShows()
    {
        QVERIFY(m_app.signIn(Staff::admin(), {.language = {}}));
        int prepares = 0;
        RentalCalls calls;
        calls.prepare = [&prepares](QString) {
            ++prepares;
            return answer(core::RestResult::failure(QStringLiteral("Bu dolap kiralanamaz.")));
        };
        DolapKirala form(core::ServerRecord("kilit", {{"objectId", "k1"}}),
                         core::ServerRecord("_User", {{"objectId", "m1"}}), calls);
        QTRY_VERIFY(form.errorPanel());
        QVERIFY(!form.isLoading());
        form.prepare();
        QTRY_COMPARE(prepares, 2);
    }

    // As a new user would, over the stand-in and its pushes.
    void endToEnd()
    {
        testsupport::LogCapture log;
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .startServer = true}, {.language = {}}));
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        socket.connect();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), 10000);
        standin::RecordStore &store = m_app->standin().store();
        const QString club = testsupport::StandinFixture::kDemoAccountNo;

        QWidget window;
        window.resize(1366, 768);
        auto *home = new CabinetHomePage(&window);
        home->resize(window.size());
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(!home->isLoading(), 10000);
        QCOMPARE(home->panels().size(), 2);
        QCOMPARE(CabinetHomePage::panelCaption(home->panels()[1]),
                 QStringLiteral("Merkez Soyunma Odası"));
        // The banner's tap rebuilds the list it sits in; the banner outlives its own tap.
        QPointer<QWidget> banner(home->findChild<QWidget *>(QStringLiteral("panel_panelMerkezV3")));
        QVERIFY(banner);
        QTest::mouseClick(banner, Qt::LeftButton, {}, banner->rect().center());
        QVERIFY(banner);
        QVERIFY(!banner->isVisibleTo(home));
        QVERIFY(home->board());
        CabinetKapakListPage *board = home->board();
        QTRY_COMPARE_WITH_TIMEOUT(board->model()->rowCount(), 8, 10000);
        testsupport::saveRender(&window, QStringLiteral("cabinet-board-1366x768"));

        // A member takes a locker at the panel: the tile follows the push, nothing reloads.
        const int loads = board->finishedLoads();
        testsupport::StandinClient control;
        QCOMPARE(
            control
                .postNow(m_app->standin().controlUrl("cabinet-panel-take"),
                         {{"accountNo", club}, {"kilitId", "kilitM08"}, {"userId", "musteri003"}})
                .status,
            200);
        QTRY_COMPARE_WITH_TIMEOUT(board->model()->door(7)["isFull"].toBool(), true, 10000);
        QVERIFY(!board->model()->door(7)["customerName"].toString().isEmpty());
        QCOMPARE(board->finishedLoads(), loads);

        // Assign a door: the command, then the pushed tile.
        const core::ServerRecord member("_User", {{"objectId", "musteri002"}});
        auto assigning =
            board->runCommand(DoorAction::musteriyeTanimla, board->model()->door(0), member);
        QVERIFY(testsupport::awaitWithin(std::move(assigning)).value_or(false));
        QTRY_COMPARE_WITH_TIMEOUT(board->model()->door(0)["customerId"].toString(),
                                  QStringLiteral("musteri002"), 10000);

        QTRY_COMPARE_WITH_TIMEOUT(board->finishedLoads(), loads + 1, 10000); // the assign's reload

        // Open: a toast and no reload.
        const int beforeOpen = board->finishedLoads();
        auto opening = board->runCommand(DoorAction::kapakAc, board->model()->door(0));
        QVERIFY(testsupport::awaitWithin(std::move(opening)).value_or(false));
        using namespace std::chrono_literals;
        QVERIFY(testsupport::expectNothingFor(
            150ms, [&] { return board->finishedLoads() != beforeOpen; }));
        QCOMPARE(board->finishedLoads(), beforeOpen);

        // Rent with cash the free rentable door, then end the rental.
        const qint64 rentals = store.count(club, "CabinetKiralama");
        auto *form = new DolapKirala(core::ServerRecord("kilit", board->model()->door(1)), member);
        form->resize(420, 560);
        form->show();
        QTRY_VERIFY_WITH_TIMEOUT(!form->isLoading(), 10000);
        QCOMPARE(form->priceInput()->text(), QStringLiteral("12,50"));
        QVERIFY(form->paymentForm());
        // Unticking and ticking "tahsil_edildi" drops and brings back the payment form under
        // the same box (the tick replaced the box it came from, and the window went down).
        QPointer<widget::SCheckbox> collected(form->collectedBox());
        QVERIFY(collected);
        for (const bool ticked : {false, true}) {
            collected->box()->click();
            QVERIFY(collected);
            QCOMPARE(form->collectedBox(), collected.data());
            QCOMPARE(bool(form->paymentForm()), ticked);
        }
        testsupport::saveRender(form, QStringLiteral("cabinet-rental-form"));
        // The expiry is picked in the forms' own date field, shown day first.
        const QDate expiry = QDate::currentDate().addDays(30);
        QVERIFY(form->dateInput()->text().isEmpty());
        form->dateInput()->choose(expiry.toString(form->dateInput()->resultPattern()));
        QCOMPARE(form->dateInput()->lineEdit()->text(),
                 expiry.toString(form->dateInput()->displayPattern()));
        auto saving = [](DolapKirala *form) -> QCoro::Task<bool> {
            QCoro::Task<> pending = form->save();
            co_await std::move(pending);
            co_return true;
        }(form);
        QVERIFY(testsupport::awaitWithin(std::move(saving)).value_or(false));
        QCOMPARE(store.count(club, "CabinetKiralama"), rentals + 1);
        delete form;
        QTRY_COMPARE_WITH_TIMEOUT(board->model()->door(1)["isRented"].toBool(), true, 10000);
        // The rented door names its renter and the rental's end, and is not offered for rent
        // again (the fault: neither was shown and "dolap_kirala" still was).
        QCOMPARE(board->model()->door(1)["rentUserName"].toString(), QStringLiteral("Emre Şahin"));
        {
            const Kapak rented = Kapak::read(board->model()->door(1));
            const TileText lines = tileText(rented, TileState::rented);
            QCOMPARE(lines.third, QStringLiteral("Emre Şahin"));
            QVERIFY2(lines.fourth.contains(expiry.toString(QStringLiteral("dd-MM-yyyy"))),
                     qPrintable(lines.fourth));
            core::Manager::setMainContext(&window);
            board->openDoorDialog(1);
            core::FramedDialog *dialog = nullptr;
            QTRY_VERIFY((dialog = window.findChild<core::FramedDialog *>()));
            QTRY_VERIFY(dialog->findChild<widget::SButton *>(QStringLiteral("kiralama_bitir")));
            QVERIFY(dialog->findChild<widget::SButton *>(QStringLiteral("kiralama_bilgisi")));
            QVERIFY(!dialog->findChild<widget::SButton *>(QStringLiteral("dolap_kirala")));
            testsupport::saveRender(&window, QStringLiteral("cabinet-rented-door-dialog"));
            dialog->closeWith(QVariant());
            QTRY_VERIFY(!window.findChild<core::FramedDialog *>() ||
                        !window.findChild<core::FramedDialog *>()->isVisible());
            core::Manager::setMainContext(nullptr);
        }
        auto ending = board->runCommand(DoorAction::kiralamaBitir, board->model()->door(1));
        QVERIFY(testsupport::awaitWithin(std::move(ending)).value_or(false));
        QTRY_COMPARE_WITH_TIMEOUT(board->model()->door(1)["isRented"].toBool(true), false, 10000);

        window.resize(700, 900);
        home->resize(window.size());
        QVERIFY(testsupport::laidOut(&window));
        testsupport::saveRender(&window, QStringLiteral("cabinet-board-700x900"));
        {
            testsupport::LanguageScope arabic(QStringLiteral("ar"));
            auto *mirrored = new CabinetHomePage;
            mirrored->setLayoutDirection(Qt::RightToLeft);
            mirrored->resize(1366, 768);
            mirrored->show();
            QTRY_VERIFY_WITH_TIMEOUT(!mirrored->isLoading(), 10000);
            mirrored->selectPanel(QStringLiteral("panelMerkezV3"));
            QTRY_COMPARE_WITH_TIMEOUT(mirrored->board()->model()->rowCount(), 8, 10000);
            testsupport::saveRender(mirrored, QStringLiteral("cabinet-board-ar"));
            delete mirrored;
        }
        socket.disconnect();

        const QString token = core::AppContext::instance().currentAccount->sessionToken;
        QVERIFY(!token.isEmpty());
        for (const QString &secret :
             {QStringLiteral("4821"), QStringLiteral("cab-merkez-3f9a"), token})
            QVERIFY2(!log.contains(secret), qPrintable(secret));
    }
};

QTEST_MAIN(TestCabinetBoard)
#include "tst_cabinet_board.moc"
