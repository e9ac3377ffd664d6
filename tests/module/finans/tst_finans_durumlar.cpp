// The register statuses and bank account statuses pages: the figures as plain number text, the
// name search, totals summed exactly by the stand-in (cancelled movements left out, a negative
// balance kept), the failed load with its retry, the latest load winning, the refresh button and
// the permission the stand-in asks for.

#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/finans/api/finans_clients.h"
#include "module/finans/model/kasa_rules.h"
#include "module/finans/public/status_lists.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/page_shell.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/answer_hold.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_client.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/model/text_controller.h"

#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QProgressBar>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

using core::Lang;
using core::RestResult;
using recordlist::RecordListModel;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::addRouteRightsRows;
using testsupport::AnswerHold;
using testsupport::RouteCaller;
using testsupport::RouteRequest;
using testsupport::RouteRight;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

using testsupport::kLimit;
using testsupport::reply;

RestResult statusList(const QStringList &names, const QString &nameKey = QStringLiteral("kasaName"))
{
    RestResult result = RestResult::ok();
    for (const QString &name : names)
        result.results.append(QJsonObject{{nameKey, name},
                                          {QStringLiteral("inTotal"), 10},
                                          {QStringLiteral("outTotal"), 2.5},
                                          {QStringLiteral("balance"), 7.5}});
    return result;
}

// What a card shows: the name, then the figures' texts in order.
QStringList cardTexts(const RecordListPage *page, int row)
{
    const QModelIndex index = page->model()->index(row);
    QStringList texts{index.data().toString()};
    for (const recordlist::Figure &figure : recordlist::cardContentOf(index).figures)
        texts.append(figure.text);
    return texts;
}

// The cards on screen now: none while the list is hidden or replaced by a panel.
QStringList shownNames(const RecordListPage *page)
{
    QStringList names;
    if (page->shownPanel() != page->listView())
        return names;
    for (int row = 0; row < page->model()->rowCount(); ++row)
        names.append(page->model()->index(row).data().toString());
    return names;
}

QStringList cardOf(const RecordListPage *page, const QString &name)
{
    for (int row = 0; row < page->model()->rowCount(); ++row) {
        const QStringList texts = cardTexts(page, row);
        if (texts.first() == name)
            return texts;
    }
    return {};
}

bool showsEmpty(const RecordListPage *page)
{
    return page->shownPanel() == page->emptyPanel();
}

bool showsError(const RecordListPage *page)
{
    return page->errorView() && page->shownPanel() == page->errorView();
}

} // namespace

class TestFinansDurumlar : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;

    void signIn(const QJsonObject &staff, const testsupport::SignInAs &as = {})
    {
        QVERIFY(m_app.signIn({.staff = staff, .as = as, .sharedServer = m_standin.get()}));
    }

    enum Statuses { registers, accounts };
    // The page as the program makes it, over `calls` in place of the server's (answering on the
    // next turn, as a server does, so the first load's notices reach the window).
    RecordListPage *open(Statuses statuses, bool wait = true, QSize size = {1100, 760},
                         recordlist::Calls calls = {})
    {
        calls = testsupport::listAnsweredLater(std::move(calls));
        RecordListPage *page = statuses == registers
                                   ? finans::createKasaDurumlariPage(std::move(calls))
                                   : finans::createBankaHesapDurumlariPage(std::move(calls));
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        core::AppContext::instance().mainContext = m_window.get();
        if (wait)
            [&] { QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit); }();
        return page;
    }

    // A register statuses page whose loads answer `load`.
    RecordListPage *openStaged(std::function<QCoro::Task<RestResult>()> load, bool wait = true)
    {
        return open(registers, wait, {1100, 760}, {.list = std::move(load)});
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // ---- rules ---------------------------------------------------------------------------------

    void figureIsThePlainNumberSent_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("fraction") << QJsonValue(12.5) << "12.5";
        QTest::newRow("whole") << QJsonValue(1500) << "1500";
        QTest::newRow("no grouping") << QJsonValue(1234567.89) << "1234567.89";
        QTest::newRow("negative") << QJsonValue(-14440.25) << "-14440.25";
        QTest::newRow("large, no exponent") << QJsonValue(25000000.0) << "25000000";
        QTest::newRow("zero") << QJsonValue(0) << "0";
        QTest::newRow("text as sent") << QJsonValue("12,50") << "12,50";
        QTest::newRow("missing") << QJsonValue(QJsonValue::Undefined) << "-";
    }
    void figureIsThePlainNumberSent()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, text);
        QCOMPARE(finans::kasa::figureText(value), text);
    }

    void searchIgnoresCaseAnywhereInTheName_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QStringList>("found");
        const QStringList all{"Merkez Kasa", "Bilgi Kasası", "Bar", "İskele"};
        QTest::newRow("empty") << "" << all;
        QTest::newRow("case") << "KASA" << QStringList{"Merkez Kasa", "Bilgi Kasası"};
        QTest::newRow("inside a word") << "erk" << QStringList{"Merkez Kasa"};
        // No Turkish rule: capital I lowers to i, so it finds "Bilgi".
        QTest::newRow("capital I") << "BILGI" << QStringList{"Bilgi Kasası"};
        QTest::newRow("nothing") << "yok" << QStringList{};
    }
    void searchIgnoresCaseAnywhereInTheName()
    {
        QFETCH(QString, search);
        QFETCH(QStringList, found);
        QList<QJsonObject> records;
        for (const char *name : {"Merkez Kasa", "Bilgi Kasası", "Bar", "İskele"})
            records.append({{"kasaName", QString::fromUtf8(name)}});
        records.append(QJsonObject{}); // no name: never found by a search
        QStringList names;
        for (const QJsonObject &record : finans::kasa::searchByName(records, "kasaName", search)) {
            if (record.contains("kasaName"))
                names.append(record.value("kasaName").toString());
        }
        QCOMPARE(names, found);
    }

    // ---- over the stand-in ---------------------------------------------------------------------

    // Totals to the kuruş (2995.50 in, 1234.56 out: a sum in floating point would show
    // 1760.9399999999998), the cancelled sale left out, registers without movements at 0.
    void registerTotalsAreExact()
    {
        signIn(Staff::admin());
        auto *page = open(registers);
        QCOMPARE(cardOf(page, QStringLiteral("Merkez Kasa")),
                 (QStringList{"Merkez Kasa", "2995.5", "1234.56", "1760.94"}));
        QCOMPARE(cardOf(page, QStringLiteral("Genel Kasa")),
                 (QStringList{"Genel Kasa", "0", "0", "0"}));
        QCOMPARE(shownNames(page).size(), 3);
        QVERIFY(!showsEmpty(page));
        QVERIFY(!showsError(page));
        // Nothing here is changed: no add, no card buttons.
        QVERIFY(!page->addButton());
        QVERIFY(page->editArea(0).isNull() && page->deleteArea(0).isNull());
    }

    void accountTotalsKeepTheMinus()
    {
        signIn(Staff::admin());
        auto *page = open(accounts);
        QCOMPARE(cardOf(page, QStringLiteral("Demo Bankası TL Hesabı")),
                 (QStringList{"Demo Bankası TL Hesabı", "9871", "24140.25", "-14269.25"}));
        QVERIFY(!page->searchBox());
    }

    // The search box filters the loaded cards without asking the server; the clear button shows
    // only while there is text and brings every card back; no match shows no empty state.
    void searchFiltersTheCards()
    {
        signIn(Staff::admin());
        auto loads = std::make_shared<int>(0);
        auto *page = openStaged([loads] {
            ++*loads;
            return reply(statusList({"Merkez Kasa", "Ataşehir Kasa", "Bar"}));
        });
        QVERIFY(page->clearButton()->isHidden());
        page->searchController()->setText(QStringLiteral("KASA"));
        QCOMPARE(shownNames(page), (QStringList{"Merkez Kasa", "Ataşehir Kasa"}));
        QVERIFY(!page->clearButton()->isHidden());
        page->searchController()->setText(QStringLiteral("zzz"));
        QVERIFY(shownNames(page).isEmpty());
        QVERIFY(!showsEmpty(page));
        QTest::mouseClick(page->clearButton(), Qt::LeftButton);
        QCOMPARE(page->searchController()->text(), QString());
        QCOMPARE(shownNames(page), (QStringList{"Merkez Kasa", "Ataşehir Kasa", "Bar"}));
        QVERIFY(page->clearButton()->isHidden());
        QCOMPARE(*loads, 1);
    }

    // A failed load is an error with a retry, not "no register"; the retry loads again.
    void failedLoadOffersRetry()
    {
        signIn(Staff::admin());
        auto loads = std::make_shared<int>(0);
        auto *page = openStaged([loads] {
            return ++*loads == 1 ? reply(RestResult::failure(QStringLiteral("Sunucu hatası")))
                                 : reply(statusList({"Merkez Kasa"}));
        });
        QVERIFY(showsError(page));
        QCOMPARE(page->errorLabel()->text(), QStringLiteral("Sunucu hatası"));
        QVERIFY(shownNames(page).isEmpty());
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{"Merkez Kasa"}, kLimit);
        QTRY_VERIFY(!page->errorView());
    }

    // An empty list is the empty state, not an error.
    void emptyListShowsEmptyState()
    {
        signIn(Staff::admin());
        auto *page = openStaged([] { return reply(statusList({})); });
        QVERIFY(showsEmpty(page));
        QVERIFY(!showsError(page));
    }

    // The refresh button reloads; a slower earlier load that answers last does not replace the
    // later one's list.
    void refreshReloadsAndLatestLoadWins()
    {
        signIn(Staff::admin());
        AnswerHold hold;
        auto loads = std::make_shared<int>(0);
        auto *page = openStaged([loads, &hold] {
            const int load = ++*loads;
            return hold.pass(reply(statusList({load == 1   ? "İlk Kasa"
                                               : load == 2 ? "Eski"
                                                           : "Yeni"})));
        });
        QCOMPARE(shownNames(page), QStringList{"İlk Kasa"});
        QVERIFY(page->appBar()->refreshButton());
        hold.holdNext();
        QTest::mouseClick(page->appBar()->refreshButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QTest::mouseClick(page->appBar()->refreshButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{"Yeni"}, kLimit);
        // The list shown is the latest one's: the older load, still running, shows nothing.
        QVERIFY(!page->notifier().isLoading());
        hold.release();
        QCOMPARE(*loads, 3);
        QCOMPARE(shownNames(page), QStringList{"Yeni"});
        QVERIFY(!page->notifier().isLoading());
    }

    // While the bank account statuses load, only the progress bar shows.
    void accountPageHidesItsListWhileLoading()
    {
        signIn(Staff::admin());
        AnswerHold hold;
        auto *page =
            open(accounts, true, {1100, 760}, {.list = [&hold] {
                     return hold.pass(reply(statusList({"Hesap"}, QStringLiteral("accountName"))));
                 }});
        QCOMPARE(shownNames(page), QStringList{"Hesap"});
        hold.holdNext();
        QTest::mouseClick(page->appBar()->refreshButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QVERIFY(page->progressBar()->isVisible());
        QVERIFY(shownNames(page).isEmpty());
        QVERIFY(!showsEmpty(page));
        hold.release();
        QTRY_COMPARE_WITH_TIMEOUT(shownNames(page), QStringList{"Hesap"}, kLimit);
        QVERIFY(!page->progressBar()->isVisible());
    }

    // The stand-in answers the statuses only to holders of their permission.
    void statusesNeedTheirPermission_data()
    {
        const RouteCaller registers{"the registers' key", Staff().grant("finans-kasaDurumlari")};
        const RouteCaller banks{"the banks' key", Staff().grant("finans-bankalar")};
        const RouteRequest registerStates{"registers", "GET", "finans/kasa/durumlar"};
        const RouteRequest accountStates{"accounts", "GET", "finans/banka/hesap/durumlar"};
        addRouteRightsRows({
            {registers, registerStates, 200},
            {banks, registerStates, 403},
            {banks, accountStates, 200},
            {registers, accountStates, 403},
            {{"manager", Staff::manager()}, accountStates, 200},
        });
    }
    void statusesNeedTheirPermission() { m_standin->checkRouteRight(); }

    // A user the server refuses sees the refusal as the page's error, with a retry.
    void refusalShowsAsError()
    {
        signIn(Staff().grant(QStringLiteral("finans-kasaDurumlari")),
               {.userId = StandinFixture::kStaffUserId});
        auto *page = open(registers);
        QVERIFY(showsError(page));
        QVERIFY(!page->errorLabel()->text().isEmpty());
        QVERIFY(!showsEmpty(page));
        QVERIFY(page->retryButton()->isEnabled());
    }

    // The three figures side by side, "giris" first in the reading direction, at both window
    // sizes; renders for a look when asked.
    void layoutAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("registers");
        for (const bool registers : {true, false}) {
            const char *page = registers ? "registers" : "accounts";
            QTest::addRow("%s 1366x768 tr", page) << QSize(1366, 768) << "tr" << registers;
            QTest::addRow("%s 700x900 tr", page) << QSize(700, 900) << "tr" << registers;
            QTest::addRow("%s 1366x768 ar", page) << QSize(1366, 768) << "ar" << registers;
        }
    }
    void layoutAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QFETCH(bool, registers);
        signIn(Staff::admin());
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page =
            open(registers ? TestFinansDurumlar::registers : accounts, true, size);
        QVERIFY(testsupport::laidOut(page));
        QVERIFY(page->model()->rowCount() > 0);
        const recordlist::RecordCardDelegate::Areas card = page->cardAreas(0);
        QCOMPARE(card.figures.size(), 3);
        const QRect in = card.figures.at(0);
        const QRect out = card.figures.at(1);
        const QRect balance = card.figures.at(2);
        QCOMPARE(in.top(), balance.top());
        QVERIFY(rightToLeft ? in.left() > out.right() && out.left() > balance.right()
                            : in.right() < out.left() && out.right() < balance.left());
        QVERIFY(balance.right() <= card.card.right() && balance.left() >= card.card.left());
        QVERIFY(rightToLeft ? card.name.right() == in.right() : card.name.left() == in.left());

        const QString renders = testsupport::renderDir();
        if (!renders.isEmpty()) {
            if (registers)
                page->searchController()->setText(QStringLiteral("kasa"));
            QVERIFY(testsupport::laidOut(page));
            m_window->grab().save(QStringLiteral("%1/h4-%2-%3x%4-%5.png")
                                      .arg(renders, registers ? QStringLiteral("kasa-durumlari")
                                                              : QStringLiteral("hesap-durumlari"))
                                      .arg(size.width())
                                      .arg(size.height())
                                      .arg(language));
        }
    }
};

QTEST_MAIN(TestFinansDurumlar)
#include "tst_finans_durumlar.moc"
