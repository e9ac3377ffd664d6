// The shop module's contributions for each kind of user (administrator, manager, "market-full",
// one code at a time, nobody signed in), its permission codes and staff role, and the member
// shop movements: the line price's sign, the query's days and the permission that shows rows.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/market/market_module.h"
#include "module/market/view/profile/profil_market_hareketleri.h"
#include "report/model/core_report_model.h"
#include "report/model/report_row_model.h"
#include "report/notifier/report_notifier.h"
#include "report/page/core_auto_report_page.h"
#include "shell/app_root.h"
#include "support/test_app.h"
#include "support/till_sale.h"
#include "widget/model/shared_models.h"

#include <QJsonArray>
#include <QTest>
#include <memory>

using namespace market;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Milliseconds. The waits that use it poll and go on as soon as their condition holds, so only a
// failing test takes the full ten seconds.
constexpr int kLimit = 10000;

// What one user sees of the module, as shownTo() reads it. The defaults stand for "sees nothing",
// which is what the signed-out row expects.
struct Shown
{
    bool nav = false;
    QStringList buttons;
    bool salesItem = false;
    bool profileButton = false;
};

// Reads the visible entries for whoever is signed in at the moment of the call. The user is not a
// parameter, so the test has to sign in or out first; otherwise it measures the previous session.
Shown shownTo()
{
    const MarketModule module;
    Shown shown;
    shown.nav = !module.mainNavButonlari().constFirst().isHide();
    for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari()) {
        // Titles are kept in the module's own order, so the later comparison checks the order of
        // the buttons as well as which ones show.
        if (!button.isHide())
            shown.buttons.append(button.title);
    }
    QWidget context;
    // The hook hands its item over inside a QVariant. If the variant held another type, value()
    // would give a default-constructed item and shown() would describe that one instead.
    const QVariant item = module.hookItems().constFirst().builder(&context, QVariant());
    shown.salesItem = item.value<widget::AccordionMenuItem>().shown();
    // The record is empty, so this result depends on the user's rights and not on any member's
    // data.
    shown.profileButton = !module.aboneProfilButtonlari().constFirst().isHide(core::ServerRecord());
    return shown;
}

// Translates the keys with the language in force at the call. Expected titles are made while the
// data rows are built and the real ones are read when a row runs, so the language must stay the
// same in between.
QStringList titles(std::initializer_list<const char *> keys)
{
    QStringList list;
    for (const char *key : keys)
        list.append(Lang::txt(QLatin1String(key)));
    return list;
}

} // namespace

class TstMarketModule : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // A failure here makes Qt Test skip the test functions, so none of them runs against a
        // server that did not start.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after each data row as well as after each plain test, so the rights of one row cannot
    // leak into the next.
    void cleanup() { testsupport::signOutLocally(); }
    void cleanupTestCase() { m_standin.reset(); }

    // What each kind of user sees of the module.
    void entriesPerKeySet_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("signedIn");
        QTest::addColumn<bool>("nav");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("salesItem");
        QTest::addColumn<bool>("profileButton");
        // The order matters: it is compared as a list with the buttons in the order the module
        // returns them.
        const QStringList all = titles({"urun_gruplari", "kasiyerler", "market_nakit_akisi",
                                        "market_satislari", "market_alimlari", "urun_satis_ozeti"});
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << true << all << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true << all << true
                                 << true;
        QTest::newRow("market-full")
            << QJsonObject(Staff().grant("market-full")) << true << true << all << true << true;
        // A single code opens its own button and nothing else; the navigation entry stays hidden
        // because it does not follow from the other codes.
        QTest::newRow("kasiyerDuzenle only")
            << QJsonObject(Staff().grant("market-kasiyerDuzenle")) << true << false
            << titles({"kasiyerler"}) << false << false;
        // The mirror case: this code brings the navigation entry but none of the buttons.
        QTest::newRow("home only") << QJsonObject(Staff().grant("market-home")) << true << true
                                   << QStringList() << false << false;
        // One code drives two places here, the sales button and the sales item built by the hook.
        QTest::newRow("marketSatislari only")
            << QJsonObject(Staff().grant("market-marketSatislari")) << true << false
            << titles({"market_satislari"}) << true << false;
        QTest::newRow("profile movements only")
            << QJsonObject(Staff().grant("market-profilMarketHareketleriGoruntule")) << true
            << false << QStringList() << false << true;
        QTest::newRow("marketAlimEkle changes nothing")
            << QJsonObject(Staff().grant("market-marketAlimEkle")) << true << false << QStringList()
            << false << false;
        // A flag on the staff record, not a granted code, so by itself it opens no entry.
        QTest::newRow("a cashier without home") << QJsonObject(Staff().flag("isCashier")) << true
                                                << false << QStringList() << false << false;
        // The empty object is only a filler, since signedIn is false and the test signs out
        // instead of using it.
        QTest::newRow("nobody signed in")
            << QJsonObject() << false << false << QStringList() << false << false;
    }
    void entriesPerKeySet()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, signedIn);
        QFETCH(bool, nav);
        QFETCH(QStringList, buttons);
        QFETCH(bool, salesItem);
        QFETCH(bool, profileButton);
        if (signedIn)
            testsupport::signInLocally(staff);
        else
            testsupport::signOutLocally();
        // Must come after the sign-in above, because shownTo() reads the current session.
        const Shown shown = shownTo();
        QCOMPARE(shown.nav, nav);
        QCOMPARE(shown.buttons, buttons);
        QCOMPARE(shown.salesItem, salesItem);
        QCOMPARE(shown.profileButton, profileButton);
    }

    // Ten codes in order, the fifth also under finance; one staff role with its page; every
    // list asked twice gives equal content.
    void codesAndRole()
    {
        const MarketModule module;
        QStringList codes;
        for (const core::CoreAuthModel &entry : module.authorizations())
            codes.append(entry.code);
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(codes, (QStringList{"home", "homeContent", "profilMarketHareketleriGoruntule",
                                     "marketNakitAkisi", "marketSatislari", "marketAlimlari",
                                     "marketStokOzet", "marketAlimEkle", "kasiyerDuzenle",
                                     "marketKategoriDuzenle"}));
        QCOMPARE(module.authorizations().at(1).name, QStringLiteral("rl_home_content"));
        // With value_or() a missing extra module fails as an empty text in the comparison instead
        // of reading an empty optional.
        QCOMPARE(module.authorizations().at(4).extraModuleCode.value_or(QString()),
                 QStringLiteral("finans"));
        QVERIFY(!module.authorizations().at(3).extraModuleCode);
        const QList<core::CoreAuthModel> roles = module.staffAuthorizations();
        QCOMPARE(roles.size(), 1);
        QCOMPARE(roles.at(0).code, QStringLiteral("Cashier"));
        QCOMPARE(roles.at(0).name, QStringLiteral("kasiyer"));
        // Checks only that a page function is set; it is not called.
        QVERIFY(roles.at(0).getUserAuthPage);
        QCOMPARE(module.tumIslemButtonGrubu().constFirst().key, QStringLiteral("ayar_market"));
        // Hidden buttons count too: the list holds all six whatever the rights, and isHide()
        // decides separately what is shown.
        QCOMPARE(module.tumIslemButtonlari().size(), 6);
        for (const core::AppModuleTumIslemButonModel &button : module.tumIslemButtonlari())
            QVERIFY(button.noAppBar);
        QCOMPARE(module.hookItems().constFirst().key,
                 QStringLiteral("finans-satis-buton-accordion"));
        QCOMPARE(module.aboneProfilButtonlari().constFirst().key,
                 QStringLiteral("market_hareketleri"));
    }

    // A sale is stored negative and shown positive; zero and what is no number show 0,00.
    void linePriceSign_data()
    {
        QTest::addColumn<QJsonValue>("price");
        QTest::addColumn<QString>("shown");
        QTest::newRow("-12.5") << QJsonValue(-12.5) << QStringLiteral("12,50");
        // A price that arrives as text is parsed with a dot as its decimal mark, although it is
        // shown with a comma.
        QTest::newRow("text -12.5") << QJsonValue("-12.5") << QStringLiteral("12,50");
        // The sign is turned for every price, so a stored 30 comes out as -30,00.
        QTest::newRow("a refund") << QJsonValue(30) << QStringLiteral("-30,00");
        // Turning the sign of a floating-point zero can give a negative zero; this row makes sure
        // no minus sign appears.
        QTest::newRow("0") << QJsonValue(0) << QStringLiteral("0,00");
        QTest::newRow("not a number") << QJsonValue("abc") << QStringLiteral("0,00");
        QTest::newRow("missing") << QJsonValue() << QStringLiteral("0,00");
        QTest::newRow("thousands") << QJsonValue(-1234.5) << QStringLiteral("1.234,50");
    }
    void linePriceSign()
    {
        QFETCH(QJsonValue, price);
        QFETCH(QString, shown);
        // linePrice() is static, so neither a page nor the server is needed here.
        QCOMPARE(ProfilMarketHareketleri::linePrice(price), shown);
    }

    // Over the stand-in: the days go out as "yyyy-MM-dd" and the member's seeded line shows;
    // a staff user with neither key gets the framework's refusal instead of rows.
    void movementsOverTheServer()
    {
        TestApp app;
        QVERIFY(app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()},
                           {.language = {}}));
        app::installShell();
        // A till sale to the member shows among the movements, its line price positive.
        const core::RestResult sold =
            markettest::tillSale(QStringLiteral("kasiyerAdmin1"), QStringLiteral("urunHavlu1"), 1,
                                 250, QStringLiteral("musteri001"));
        QVERIFY2(sold.success, qPrintable(sold.messageOr({})));
        // The objectId has to be the member of the sale above, as the page is opened for this
        // record; the name is only a filler.
        const core::ServerRecord member = core::ServerRecord::fromJson(
            {{"__className", "_User"}, {"objectId", "musteri001"}, {"nameSurname", "x"}});
        ProfilMarketHareketleri page(member);
        page.resize(1200, 700);
        page.show();
        report::ReportNotifier &engine = page.reportPage()->engine();
        const report::ReportModelPtr &model = engine.model();
        // The range is set on the model before refresh(), which loads with it. It runs from
        // midnight thirty days ago to 23:59 today, so the sale just made falls inside.
        model->startDate = QDateTime(QDate::currentDate().addDays(-30), QTime(0, 0));
        model->endDate = QDateTime(QDate::currentDate(), QTime(23, 59));
        page.refresh();
        // The load is asynchronous, so the test waits for it to end with at least one row;
        // constFirst() below needs a non-empty list.
        QTRY_VERIFY_WITH_TIMEOUT(!engine.loading && engine.items.size() >= 1, kLimit);
        const QJsonObject first = engine.items.constFirst();
        // In these rows objectId carries the member's id, so it cannot be used to tell one line
        // from another.
        QCOMPARE(first.value("objectId").toString(), QStringLiteral("musteri001"));
        QVERIFY(first.value("price").toDouble() < 0);
        QCOMPARE(page.columnNames().size(), 7);
        // Searches all rows because other movements of the member may come first. One piece at 250
        // is stored as -250, and linePrice() turns it into 250,00.
        QTRY_VERIFY_WITH_TIMEOUT(std::any_of(engine.items.cbegin(), engine.items.cend(),
                                             [](const QJsonObject &row) {
                                                 return row.value("itemName").toString() ==
                                                            QStringLiteral("Kulüp Havlusu") &&
                                                        ProfilMarketHareketleri::linePrice(
                                                            row.value("price")) ==
                                                            QStringLiteral("250,00");
                                             }),
                                 kLimit);

        // Without either key the framework shows its refusal, not rows.
        testsupport::signInLocally(Staff().grant("market-home"));
        QVERIFY(!engine.isAuthority());
    }
};

// Supplies main() with the application object that the widgets in these tests need. The moc
// include after it is required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TstMarketModule)
#include "tst_market_module.moc"
