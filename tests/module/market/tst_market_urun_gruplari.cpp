// The till's product groups: the search shows only the latest text's reply, a failed group list
// is told with a retry, and over the stand-in a new user adds and renames a group (each told),
// gives it a product through the search (once: a second time is refused), removes it again,
// and the till's start-up follows; a blank name is refused before any request and by the server.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/market/api/market_api.h"
#include "module/market/view/list/market_urun_gruplari.h"
#include "page/framed_dialog.h"
#include "page/overlay_dialog.h"
#include "page/record_list/record_list_page.h"
#include "shell/app_root.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/visible_widgets.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QApplication>
#include <QCoroSignal>
#include <QCoroTask>
#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <memory>

using namespace market;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::visible;
using testsupport::visibleWidgets;
using namespace std::chrono_literals;

namespace {

// Milliseconds. It is the longest any waiting check may take; each one polls and goes on as soon
// as its condition holds, so a passing run does not wait this long.
constexpr int kLimit = 10000;

// Looks through the visible overlay dialogs and returns the first child of type T. With the
// default null name any child of that type matches. It gives nullptr while no such child is on
// screen, so tests poll it until a dialog has opened or closed.
template <typename T> T *inOpenOverlay(const QString &name = {})
{
    for (core::OverlayDialog *dialog : visibleWidgets<core::OverlayDialog>())
        if (T *found = dialog->findChild<T *>(name))
            return found;
    return nullptr;
}

// The till's start-up: the products of each group tile.
QStringList tileProducts(const QString &groupId)
{
    // Asks the server itself rather than the page, so a test can compare what the page shows with
    // what was stored. waitFor runs an event loop until the reply is in, so page work may go on
    // meanwhile. A reply without the list gives no ids.
    core::ApiRequest api;
    const core::RestResult result = QCoro::waitFor(
        api.get(QStringLiteral("norvik-market-panel"), QStringLiteral("device-startup")));
    QStringList ids;
    for (const QJsonValue &link :
         result.result.toObject().value(QStringLiteral("kategoriProducts")).toArray()) {
        if (link.toObject().value(QStringLiteral("kategoriId")).toString() == groupId)
            ids.append(link.toObject().value(QStringLiteral("productId")).toString());
    }
    return ids;
}

// Matches the whole name exactly, spaces and case included, and gives an empty id when no group
// has it. That lets a test poll it to learn when an added or renamed group has reached the page's
// list.
QString groupIdNamed(const MarketUrunGruplari &page, const QString &name)
{
    for (const core::ServerRecord &group : page.groups()) {
        if (group.get(QStringLiteral("groupName")).toString() == name)
            return group.objectId();
    }
    return {};
}

void typeName(widget::STextInput *input, const QString &text)
{
    // As typed: Turkish letters go in as an input method would put them.
    input->lineEdit()->selectAll();
    // Inserting over the selection replaces the old text, so a prefilled name does not stay in
    // front of the new one.
    input->lineEdit()->insert(text);
}

} // namespace

class TstMarketUrunGruplari : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<QWidget> m_window;

    void startProgram(const QJsonObject &staff, bool dark = false)
    {
        m_theme.emplace(QStringLiteral("standart"), dark);
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        app::installShell();
    }

    MarketUrunGruplari *showPage(UrunGrupCalls calls = {}, QSize size = QSize(1100, 760))
    {
        auto *page = new MarketUrunGruplari(std::move(calls));
        m_window.reset(page);
        page->resize(size);
        page->show();
        return page;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // This also runs after a failed test, which may have left dialogs open. The confirmation
        // is rejected first, then an overlay dialog still visible is closed with an empty result,
        // so code awaiting either one can finish.
        if (widget::ConfirmDialog *confirm = visible<widget::ConfirmDialog>())
            confirm->reject();
        if (core::OverlayDialog *dialog = visible<core::OverlayDialog>())
            dialog->closeWith(QVariant());
        // A turn of the event loop: the closed dialog's caller ends before the window goes.
        QTest::qWait(0);
        // Taken down in the reverse order of building: the window first, while the program and
        // theme it uses still exist, then the session, the program and at last the theme.
        m_window.reset();
        testsupport::signOutLocally();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Replies that arrive out of order: the older text's hits never replace the newer one's.
    void theLatestSearchWins()
    {
        startProgram(Staff::admin());
        // One timer for each searched text. The test decides when a reply arrives by starting that
        // text's timer.
        QHash<QString, std::shared_ptr<QTimer>> held;
        const auto hit = [](const char *id) {
            return QJsonArray{QJsonObject{{"objectId", id}, {"productName", id}}};
        };
        widget::UrunAraPanel panel([&held, hit](QString text) -> QCoro::Task<core::RestResult> {
            auto timer = std::make_shared<QTimer>();
            timer->setSingleShot(true);
            held.insert(text, timer);
            // The timer is not started here, so the search stays suspended until the test starts
            // it. The map and this coroutine share ownership, which keeps the timer alive while it
            // is awaited.
            co_await qCoro(timer.get(), &QTimer::timeout);
            core::RestResult result = core::RestResult::ok();
            result.results = hit(text == QLatin1String("pr") ? "old" : "new");
            co_return result;
        });
        panel.setText(QStringLiteral("pr"));
        panel.setText(QStringLiteral("pro"));
        // Both searches must be waiting before either is answered; otherwise the replies could not
        // be put out of order.
        QTRY_COMPARE_WITH_TIMEOUT(held.size(), 2, kLimit);
        QVERIFY(panel.isSearching());
        // The newer text is answered first. The panel must then stop searching although the
        // request for "pr" is still open.
        held.value(QStringLiteral("pro"))->start(0);
        QTRY_VERIFY_WITH_TIMEOUT(!panel.isSearching(), kLimit);
        QCOMPARE(panel.hits().size(), 1);
        QCOMPARE(panel.hits().at(0).toObject().value("objectId").toString(), QStringLiteral("new"));
        // Now the outdated reply comes in. The 50 ms watch gives it time to arrive, and the shown
        // hit must stay "new" throughout.
        held.value(QStringLiteral("pr"))->start(0);
        QVERIFY(testsupport::expectNothingFor(50ms, [&] {
            return panel.hits().at(0).toObject().value("objectId").toString() != "new";
        }));
    }

    // A failed group list is an error with a retry, not an empty page.
    void aFailedListIsToldWithRetry()
    {
        startProgram(Staff::admin());
        int asked = 0;
        UrunGrupCalls calls;
        calls.groups = [&asked]() -> QCoro::Task<core::RestResult> {
            // The first request fails and every later one succeeds with no groups, so the same
            // page goes from the error to the empty state.
            if (++asked == 1)
                co_return core::RestResult::failure(QStringLiteral("Bağlantı yok."));
            core::RestResult result = core::RestResult::ok();
            co_return result;
        };
        MarketUrunGruplari *page = showPage(calls);
        QTRY_VERIFY_WITH_TIMEOUT(page->errorView() && page->errorView()->isVisible(), kLimit);
        QVERIFY(testsupport::saveLaidOut(page, QStringLiteral("urun-gruplari-hata")));
        auto *retry =
            page->errorView()->findChild<widget::SButton *>(QStringLiteral("urunGruplariRetry"));
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // Exactly two requests: the page's own at the start and one from the retry click. After
        // the success errorView() must be null, not merely hidden.
        QTRY_COMPARE_WITH_TIMEOUT(asked, 2, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->errorView(), kLimit);
        QVERIFY(testsupport::saveLaidOut(page, QStringLiteral("urun-gruplari-bos")));
    }

    // A rename sends the group's own branch, and none for a group without one; an add sends no
    // branch.
    void aRenameSendsTheGroupsBranch()
    {
        startProgram(Staff::admin());
        // Keeps the branch of each save in the order sent. The optional tells "no branch"
        // (nullopt) from a branch with an id.
        QList<std::optional<QString>> sent;
        UrunGrupCalls calls;
        calls.groups = []() -> QCoro::Task<core::RestResult> {
            core::RestResult result = core::RestResult::ok();
            result.results = {
                QJsonObject{{"objectId", "g1"},
                            {"groupName", "Şubeli"},
                            {"branch", QJsonObject{{"objectId", "s7"}, {"name", "Merkez"}}}},
                QJsonObject{{"objectId", "g2"}, {"groupName", "Genel"}}};
            co_return result;
        };
        calls.products = [](QString) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::ok();
        };
        calls.update = [&sent](std::optional<QString> branch, QString,
                               QString) -> QCoro::Task<core::RestResult> {
            sent.append(branch);
            co_return core::RestResult::ok();
        };
        calls.add = [&sent](std::optional<QString> branch,
                            QString) -> QCoro::Task<core::RestResult> {
            sent.append(branch);
            co_return core::RestResult::ok();
        };
        MarketUrunGruplari *page = showPage(calls);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->groups().size() == 2, kLimit);
        // Runs one whole save: click the opener, wait for the dialog, replace the name, save, then
        // wait until the dialog is gone and the list has loaded again. Without the last two waits
        // the next save could meet the old dialog or cards about to be replaced.
        const auto save = [&](QWidget *opener) {
            QTest::mouseClick(opener, Qt::LeftButton);
            widget::STextInput *input = nullptr;
            // The assignment sits inside the polled condition, so input holds the field from the
            // try that succeeded.
            QTRY_VERIFY_WITH_TIMEOUT((input = inOpenOverlay<widget::STextInput>(
                                          QStringLiteral("grupAdiText"))) != nullptr,
                                     kLimit);
            typeName(input, QStringLiteral("Yeni ad"));
            QTest::mouseClick(inOpenOverlay<QWidget>(QStringLiteral("grupKaydet")), Qt::LeftButton);
            QTRY_VERIFY_WITH_TIMEOUT(visible<core::OverlayDialog>() == nullptr, kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        };
        save(page->cardOf(QStringLiteral("g1"))
                 ->findChild<QWidget *>(QStringLiteral("grupDuzenle")));
        save(page->cardOf(QStringLiteral("g2"))
                 ->findChild<QWidget *>(QStringLiteral("grupDuzenle")));
        save(page->findChild<widget::SButton *>(QStringLiteral("grupEkle")));
        // One entry per save, in order: renaming g1 sends "s7", renaming g2 sends nothing, and the
        // add sends nothing. A missing or doubled request would change the list's length and fail
        // too.
        QCOMPARE(sent,
                 (QList<std::optional<QString>>{QStringLiteral("s7"), std::nullopt, std::nullopt}));
    }

    // Over the stand-in as a new user would: the first group opens; a group is added (its name
    // trimmed) and renamed; it gains a product through the search, once, and loses it again, as
    // the till's tiles show.
    void aGroupGainsAndLosesProducts()
    {
        startProgram(Staff::admin());
        MarketUrunGruplari *page = showPage();
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && !page->groups().isEmpty(), kLimit);
        const QString first = page->groups().constFirst().objectId();
        // Nothing has been clicked yet: the page opens the first group by itself. Waiting for its
        // products keeps that load from overlapping the steps below.
        QTRY_VERIFY_WITH_TIMEOUT(page->expanded() == first && !page->isGroupLoading(first), kLimit);

        // Add a group: a blank name is refused before any request.
        QTest::mouseClick(page->findChild<widget::SButton *>(QStringLiteral("grupEkle")),
                          Qt::LeftButton);
        widget::STextInput *input = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT(
            (input = inOpenOverlay<widget::STextInput>(QStringLiteral("grupAdiText"))) != nullptr,
            kLimit);
        typeName(input, QStringLiteral("   "));
        // Counted before the blank save. The later check for before + 1 thus also shows that only
        // the second save added a group.
        const qsizetype before = page->groups().size();
        QTest::mouseClick(inOpenOverlay<QWidget>(QStringLiteral("grupKaydet")), Qt::LeftButton);
        // The dialog staying open for 50 ms is the sign that the blank name was not accepted.
        QVERIFY(testsupport::expectNothingFor(
            50ms, [&] { return visible<core::OverlayDialog>() == nullptr; }));
        typeName(input, QStringLiteral("  Protein Köşesi  "));
        QTest::mouseClick(inOpenOverlay<QWidget>(QStringLiteral("grupKaydet")), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->groups().size(), before + 1, kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(testsupport::toastTexts(page).contains(Lang::txt("grup_eklendi")),
                                 kLimit);
        // The lookup is exact, so finding the name without its outer spaces proves it was trimmed.
        QString id = groupIdNamed(*page, QStringLiteral("Protein Köşesi"));
        QVERIFY(!id.isEmpty());

        // Rename it.
        QTRY_VERIFY_WITH_TIMEOUT(visible<core::OverlayDialog>() == nullptr, kLimit);
        QTest::mouseClick(page->cardOf(id)->findChild<QWidget *>(QStringLiteral("grupDuzenle")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(
            (input = inOpenOverlay<widget::STextInput>(QStringLiteral("grupAdiText"))) != nullptr,
            kLimit);
        // The rename dialog must open with the present name filled in.
        QCOMPARE(input->lineEdit()->text(), QStringLiteral("Protein Köşesi"));
        typeName(input, QStringLiteral("Proteinler"));
        QTest::mouseClick(inOpenOverlay<QWidget>(QStringLiteral("grupKaydet")), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!groupIdNamed(*page, QStringLiteral("Proteinler")).isEmpty(),
                                 kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(
            testsupport::toastTexts(page).contains(Lang::txt("grup_guncellendi")), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(visible<core::OverlayDialog>() == nullptr, kLimit);

        // Open it: no product yet.
        QTest::mouseClick(page->cardOf(id)->findChild<QWidget *>(QStringLiteral("grupGoster")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(page->expanded() == id && !page->isGroupLoading(id), kLimit);
        QVERIFY(page->cardOf(id)->findChild<QLabel *>(QStringLiteral("grupUrunYok")));

        // Add the protein bar through the search.
        QTest::mouseClick(page->cardOf(id)->findChild<QWidget *>(QStringLiteral("grubaUrunEkle")),
                          Qt::LeftButton);
        widget::UrunAraPanel *search = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((search = inOpenOverlay<widget::UrunAraPanel>()) != nullptr,
                                 kLimit);
        search->setText(QStringLiteral("protein"));
        // Checks both, since the hits count only once the search for this text has ended.
        QTRY_VERIFY_WITH_TIMEOUT(!search->isSearching() && search->hits().size() == 1, kLimit);
        QCOMPARE(search->hits().at(0).toObject().value("objectId").toString(),
                 QStringLiteral("urunPrtBar"));
        QTest::mouseClick(search->addButton(0), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(inOpenOverlay<widget::UrunAraPanel>() == nullptr, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(page->productsOf(id).size(), 1, kLimit);
        QCOMPARE(page->cardOf(id)->findChild<QLabel *>(QStringLiteral("urunFiyat"))->text(),
                 QStringLiteral("85.5 TL"));
        // The till's start-up must list the product as well, so the link was stored and not just
        // drawn on the card.
        QCOMPARE(tileProducts(id), QStringList{QStringLiteral("urunPrtBar")});

        // Once per group: the server refuses the same product again.
        MarketApi api;
        // Goes straight to the server, past the page and its search, so the refusal tested is the
        // server's own.
        const core::RestResult again =
            QCoro::waitFor(api.grupUrunEkle(id, QStringLiteral("urunPrtBar")));
        QVERIFY(!again.success);
        QCOMPARE(again.messageOr({}), QStringLiteral("Bu ürün zaten bu grupta."));

        // Remove it: "iptal" sends nothing, "evet" removes.
        QTest::mouseClick(page->cardOf(id)->findChild<QWidget *>(QStringLiteral("grupUrunCikar")),
                          Qt::LeftButton);
        widget::ConfirmDialog *confirm = nullptr;
        QTRY_VERIFY_WITH_TIMEOUT((confirm = visible<widget::ConfirmDialog>()) != nullptr, kLimit);
        confirm->cancelButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(visible<widget::ConfirmDialog>() == nullptr, kLimit);
        // After the cancel the server must still have the link, whatever the card shows.
        QCOMPARE(tileProducts(id).size(), 1);
        QTest::mouseClick(page->cardOf(id)->findChild<QWidget *>(QStringLiteral("grupUrunCikar")),
                          Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT((confirm = visible<widget::ConfirmDialog>()) != nullptr, kLimit);
        confirm->confirmButton()->click();
        // Waits for the group's reload as well as the empty list, so the start-up is asked after
        // the removal is done.
        QTRY_VERIFY_WITH_TIMEOUT(page->productsOf(id).isEmpty() && !page->isGroupLoading(id),
                                 kLimit);
        QVERIFY(tileProducts(id).isEmpty());

        // The server refuses a blank name too.
        const core::RestResult blank =
            QCoro::waitFor(api.urunGrubuEkle(std::nullopt, QStringLiteral("  ")));
        QVERIFY(!blank.success);
        QCOMPARE(blank.messageOr({}), QStringLiteral("Grup adı boş olamaz."));
    }

    // The page fits a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRowsInBothModes(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, dark);
        // Set before the program starts, so the page is built in the row's language, and held
        // until the function ends.
        const testsupport::LanguageScope scope(language);
        startProgram(Staff::admin(), dark);
        MarketUrunGruplari *page = showPage({}, size);
        QVERIFY(QTest::qWaitForWindowExposed(page));
        // expanded() is an optional; it has to hold a value before the lines below dereference it.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading() && page->expanded(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isGroupLoading(*page->expanded()), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page->cardOf(*page->expanded())->isVisible(), kLimit);
        QVERIFY(page->cardOf(*page->expanded())->width() <= size.width());
        // Every card centred in the list's viewport, none under its scroll bar.
        QVERIFY(testsupport::laidOut(page));
        const QWidget *viewport = page->listPage()->listView()->viewport();
        for (const core::ServerRecord &group : page->groups()) {
            const QWidget *card = page->cardOf(group.objectId());
            QVERIFY(card);
            const QRect shown(card->mapTo(viewport, QPoint()), card->size());
            // QRect::right() is left + width - 1, hence the extra 1. With a viewport of 1000 and a
            // card 800 wide at 100, right() is 899 and 1000 - 1 - 899 = 100, equal to the left
            // gap.
            QCOMPARE(viewport->width() - 1 - shown.right(), shown.left());
        }
        const QString renders = testsupport::renderDir();
        // Pictures are written only when a render folder is set. A dark 1100 by 760 row with
        // language "ar" gives "urun-gruplari-1100x760-ar-dark.png"; a light row has no suffix, so
        // the two modes do not overwrite each other.
        if (!renders.isEmpty()) {
            page->grab().save(renders +
                              QStringLiteral("/urun-gruplari-%1x%2-%3%4.png")
                                  .arg(size.width())
                                  .arg(size.height())
                                  .arg(language, dark ? QStringLiteral("-dark") : QString()));
        }
    }
};

// Supplies main() with the application object the widgets need. The moc include below is required
// because the Q_OBJECT class is declared in a .cpp file.
QTEST_MAIN(TstMarketUrunGruplari)
#include "tst_market_urun_gruplari.moc"
