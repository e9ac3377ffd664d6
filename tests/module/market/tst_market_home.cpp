// The shop home: the dashboard's product shares and colours, the navigation for each kind of
// user (the reports by permission, the settings only when the account may see them), and a till
// sale that shows on the dashboard over the stand-in. With STRAVON_RENDER_DIR set the layout
// case writes the home as PNG files.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/market/view/page/market_home_content.h"
#include "module/market/view/page/market_home_page.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/till_sale.h"
#include "widget/branch/branch_notifier.h"
#include "widget/chart/column_chart.h"
#include "widget/chart/pie_chart.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QTest>
#include <memory>

using namespace market;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

// Milliseconds given to the QTRY_ checks below. It is an upper bound and no delay: a check ends as
// soon as its condition holds, so a large value slows failing runs alone.
constexpr int kLimit = 10000;

QJsonObject row(const QJsonValue &name, const QJsonValue &total, const QJsonValue &quantity)
{
    QJsonObject json{{"product_total", total}, {"product_quantity", quantity}};
    // An undefined value leaves the key out. A default-constructed QJsonValue is null, not
    // undefined, so row(QJsonValue(), 40, 2) does carry a productName key, holding null.
    if (!name.isUndefined())
        json.insert("productName", name);
    return json;
}

core::ServerRecord branchRecord(const QString &id, const QString &name)
{
    return core::ServerRecord::fromJson(
        QJsonObject{{"__className", "Sube"}, {"objectId", id}, {"branchName", name}});
}

// Null means that no navigation item has this object name, or that the item found holds no
// accordion. navigationPerUser() reads null as "this menu is not offered".
shell::AccordionMenu *accordion(shell::CorePage *frame, const QString &name)
{
    for (QWidget *item : frame->navigationItems()) {
        if (item->objectName() == name)
            return item->findChild<shell::AccordionMenu *>();
    }
    return nullptr;
}

} // namespace

// m_standin lives for the whole run and is shared by the cases; the other members belong to one
// case. startProgram() builds them and cleanup() drops them, so a case that needs a signed-in
// program calls startProgram() before it makes its page.
class TstMarketHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    void startProgram(const QJsonObject &staff)
    {
        // The app goes before the theme, the order cleanup() uses too, so an app never outlives
        // the theme it was started under.
        m_app.reset();
        m_theme.reset();
        m_theme.emplace();
        // The app gets a plain pointer to the shared server. The class keeps ownership, so
        // m_standin must be started before this and destroyed after m_app.
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{
            .staff = staff, .sharedServer = m_standin.get(), .freshContext = false});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        // Emptying the list first leaves exactly one module in it, however many cases have called
        // startProgram() before.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        // The notifiers exist before branchNotifier() is used, and both branches are set before a
        // caller builds its page.
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        branch::branchNotifier()->setTesisler(
            {branchRecord(QStringLiteral("subeMerkez"), QStringLiteral("Kadıköy Merkez Şube")),
             branchRecord(QStringLiteral("subeAtashr"), QStringLiteral("Ataşehir Şube"))});
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Qt Test runs this after each case and each data row, failed ones included. The session ends
    // while the app still stands, then the members go in the reverse order of their making.
    // Resetting an empty member does nothing, so cases that never called startProgram() need no
    // special path.
    void cleanup()
    {
        testsupport::signOutLocally();
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Shares of the whole quantity, fractions dropped, a missing name "Bilinmeyen".
    void productShares()
    {
        // The quantity 1.9 counts as 1, so the whole is 1 + 1 + 2 = 4 and the shares are 25, 25
        // and 50. With the fraction kept, the whole would be 4.9 and the first share about 20.4.
        // Money keeps its fraction: the total stays 12.5.
        const QList<ProductSale> sales =
            prepareSales({row("A", 10, 1), row("B", 12.5, 1.9), row(QJsonValue(), 40, 2)});
        QCOMPARE(sales.size(), 3);
        QCOMPARE(sales.at(0).share, 25.0);
        QCOMPARE(sales.at(1).quantity, qint64(1));
        QCOMPARE(sales.at(1).share, 25.0);
        QCOMPARE(sales.at(2).share, 50.0);
        QCOMPARE(sales.at(2).productName, QStringLiteral("Bilinmeyen"));
        QCOMPARE(sales.at(1).total, 12.5);
        // 0.5 drops to 0, so the whole quantity is 0. The shares must then be 0 and not the result
        // of a division by zero.
        const QList<ProductSale> zeros = prepareSales({row("A", 10, 0), row("B", 0, 0.5)});
        QCOMPARE(zeros.at(0).share, 0.0);
        QCOMPARE(zeros.at(1).share, 0.0);
        QVERIFY(prepareSales({}).isEmpty());
        // The 27th product takes the first colour again.
        QCOMPARE(marketPaletteColor(26), marketPaletteColor(0));
        // Indexes 0 and 25 are the two ends of the 26 colours, so a colour put in or taken out
        // between them makes one of these checks fail.
        QCOMPARE(marketPaletteColor(0), QColor(0x42, 0xA5, 0xF5));
        QCOMPARE(marketPaletteColor(25), QColor(0x8E, 0x24, 0xAA));
    }

    // The reports follow their permissions; the settings need an account that shows them (a
    // missing flag hides them, even from an administrator).
    void navigationPerUser_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("hideProfileConfig");
        QTest::addColumn<int>("reportEntries");
        // -1 stands for no settings menu at all, while 0 stands for a menu that is there without
        // entries.
        QTest::addColumn<int>("settingEntries");
        // The cast matters: a test table takes the type of the value streamed in, and the column
        // was declared as QJsonObject, not Staff.
        QTest::newRow("administrator, settings hidden")
            << QJsonObject(Staff::admin()) << true << 4 << -1;
        QTest::newRow("administrator, settings shown")
            << QJsonObject(Staff::admin()) << false << 4 << 2;
        QTest::newRow("home and sales")
            << QJsonObject(Staff().grant("market-home").grant("market-marketSatislari")) << false
            << 1 << 0;
        QTest::newRow("home and cashiers")
            << QJsonObject(Staff().grant("market-home").grant("market-kasiyerDuzenle")) << false
            << 0 << 1;
    }
    void navigationPerUser()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, hideProfileConfig);
        QFETCH(int, reportEntries);
        QFETCH(int, settingEntries);
        // This case signs in locally and skips startProgram(). The theme still goes into the
        // member, so cleanup() removes it.
        m_theme.emplace();
        app::installShell();
        // The flag is set on the signed-in account before the page is built, so the navigation is
        // made with it.
        testsupport::signInLocally(staff).hideProfileConfig = hideProfileConfig;
        MarketHomePage page([](core::Context) {});
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame && !frame->permissionDenied());
        shell::AccordionMenu *reports = accordion(frame, QStringLiteral("raporlama"));
        QVERIFY(reports);
        QCOMPARE(reports->itemButtons().size(), reportEntries);
        shell::AccordionMenu *settings = accordion(frame, QStringLiteral("ayarlar"));
        QCOMPARE(settings != nullptr, settingEntries >= 0);
        if (settings)
            QCOMPARE(settings->itemButtons().size(), settingEntries);
    }

    // A till sale shows on the dashboard: its product on today's pie and this month's bars, and
    // its total in today's figures.
    void aTillSaleShowsOnTheDashboard()
    {
        startProgram(Staff::admin());
        // Sold before the page exists, so the dashboard's first load already includes it.
        const core::RestResult sold =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunHavlu1"), 2,
                                 250, QStringLiteral("musteri001"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr({})));
        MarketHomePage page;
        page.resize(1366, 768);
        page.show();
        widget::PieChart *pie = nullptr;
        // The assignment sits inside the polled condition: the lookup is repeated until the chart
        // exists, and pie then holds the one found.
        QTRY_VERIFY_WITH_TIMEOUT((pie = page.findChild<widget::PieChart *>("bugunUrunPie")),
                                 kLimit);
        const QStringList legend = pie->legendEntries();
        QVERIFY2(std::any_of(legend.begin(), legend.end(),
                             [](const QString &entry) {
                                 return entry.startsWith(QStringLiteral("Kulüp Havlusu (2) "));
                             }),
                 qPrintable(legend.join(u'|')));
        auto *bars = page.findChild<widget::ColumnChart *>("buAyBarlar");
        QVERIFY(bars);
        QCOMPARE(bars->orientation(), Qt::Horizontal);
        QVERIFY(bars->categories().contains(QStringLiteral("Kulüp Havlusu")));
        // Looks both widgets up again at each call, so no pointer is kept across a reload. An
        // empty text means that one of them is not there at the moment.
        const auto shownTotal = [&page] {
            auto *total = page.findChild<QWidget *>(QStringLiteral("ozet_toplam"));
            auto *amount = total ? total->findChild<QLabel *>("tutar") : nullptr;
            return amount ? amount->text() : QString();
        };
        const QString first = shownTotal();
        QVERIFY(!first.isEmpty() && first != QStringLiteral("0,00"));

        // The till opens over the whole window and sells again: back on the home, today's
        // figures are loaded anew, without opening the module again.
        page.hide();
        const core::RestResult again =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunHavlu1"), 1,
                                 250, QStringLiteral("musteri001"));
        QVERIFY2(again.success, qPrintable(again.messageOr({})));
        page.show();
        // The empty text is ruled out because it also differs from the first total and would end
        // the wait while the figures are missing.
        QTRY_VERIFY_WITH_TIMEOUT(!shownTotal().isEmpty() && shownTotal() != first, kLimit);
    }

    // The home fits a laptop and a narrow window, also in Arabic.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        // Set before the program starts, so the texts are built in this language. As the first
        // local object it is also destroyed last, after the page.
        const testsupport::LanguageScope scope(language);
        startProgram(Staff::admin());
        core::AppContext::instance().currentAccount->hideProfileConfig = false;
        MarketHomePage page([](core::Context) {});
        page.resize(size);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        // First the chart must exist, then it must be visible. It is looked up again for the
        // second check instead of trusting an earlier pointer.
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<widget::PieChart *>("bugunUrunPie"), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(page.findChild<widget::PieChart *>("bugunUrunPie")->isVisible(),
                                 kLimit);
        const QString renders = testsupport::renderDir();
        // Without a render directory the case still checks that the window opens and the pie
        // appears; it just writes no file.
        if (!renders.isEmpty()) {
            page.grab().save(renders + QStringLiteral("/market-home-%1x%2-%3.png")
                                           .arg(size.width())
                                           .arg(size.height())
                                           .arg(language));
        }
    }
};

QTEST_MAIN(TstMarketHome)
#include "tst_market_home.moc"
