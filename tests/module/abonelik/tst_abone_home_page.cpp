// The membership home page and its dashboard: the entries and the tiles each kind of user sees,
// the not-authorised panel without "homeContent", an entry opening its report without the
// frame's app bar (the running-low report among them), and over the stand-in the tiles showing
// the server's records, the chart's two bars, a chip showing one category without asking the
// server, and a chosen category that the next branch has not let go. With
// STRAVON_SCREENSHOT_DIR set it writes the home at two sizes and in Arabic.

#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/home_dashboard.h"
#include "module/abonelik/view/page/abone_home_content.h"
#include "module/abonelik/view/page/abone_home_page.h"
#include "module/branch/public/branch_state.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "standin/record_store.h"
#include "support/await_within.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/button/page_nav_button.h"
#include "widget/chart/column_chart.h"
#include "widget/display/display_components.h"
#include "widget/display/shrink_label.h"
#include "widget/theme_fixture.h"

#include <QAbstractButton>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QSet>
#include <QTest>

using namespace abonelik;
using core::Lang;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;

namespace {

const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kPath = QStringLiteral("stravon-panel/abone/home-page");

// Order matters: the lists are compared element by element with what the frame shows, so an entry
// moved on the page must move here too.
const QStringList kAllEntries{"paket_hareketleri",
                              "yeni_kayitlar",
                              "paket_yenilemeleri",
                              "aktif_abonelikler",
                              "pasif_abonelikler",
                              "azalan_abonelikler",
                              "dondurulmus_abonelikler",
                              "paket_tanimlamalari",
                              "paket_sure_guncellemeleri",
                              "seans_hakki_guncellemeleri",
                              "paket_dondurmalari",
                              "paket_dondurma_bozmalari",
                              "paket_iptalleri"};
// Also fixes the order in which shownTiles reports, so expected lists must follow this order
// whatever the layout on screen.
const QStringList kAllTiles{"bu_ay_yeni_kayitlar", "bu_ay_paket_yenilemesi", "toplam_pasif",
                            "toplam_aktif"};

core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(
        QStringLiteral("Sube"),
        QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), id}});
}

// Object names of the entries that the permission predicate leaves in, in frame order. It asks the
// predicate's result rather than isVisible(), because entriesPerUser never shows its page and
// every widget there would count as invisible.
QStringList shownEntries(AboneHomePage &page)
{
    QStringList shown;
    auto *frame = page.findChild<shell::CorePage *>();
    // A marker instead of an empty list: the "no permission map" row expects no entries, and a
    // page without its frame would otherwise pass it.
    if (!frame)
        return {QStringLiteral("<no frame>")};
    for (QWidget *item : frame->navigationItems()) {
        auto *navItem = qobject_cast<shell::CorePageNavItem *>(item);
        if (navItem && !navItem->hiddenByPredicate())
            shown.append(item->objectName());
    }
    return shown;
}

// Goes by existence, not visibility: a tile that was built and then hidden would still be
// reported. The tests therefore expect tiles without permission not to be built at all.
QStringList shownTiles(QWidget *root)
{
    QStringList shown;
    for (const QString &tile : kAllTiles) {
        if (root->findChild<widget::SBanner *>(tile))
            shown.append(tile);
    }
    return shown;
}

QString tileValue(QWidget *root, const QString &tile)
{
    auto *banner = root->findChild<widget::SBanner *>(tile);
    return banner && banner->subtitleLabel() ? banner->subtitleLabel()->text()
                                             : QStringLiteral("<none>");
}

// The category sections the package view shows now.
QStringList shownSections(QWidget *root)
{
    QStringList shown;
    for (QWidget *section : root->findChildren<QWidget *>(QStringLiteral("aboneCategorySection"))) {
        // isVisibleTo(root) tells whether the section would show if root did. Several tests never
        // show the content widget, and plain isVisible() would be false for all its sections.
        if (section->isVisibleTo(root))
            shown.append(section->property("categoryKey").toString());
    }
    return shown;
}

} // namespace

class TestAboneHomePage : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    // Optional so that each test can build its own theme in place; emplace() ends an earlier one
    // before the new one starts.
    std::optional<ThemeFixture> m_theme;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;

    // `staff` signed in on the stand-in (`userId`'s record there holds `serverGrants`), the
    // branch frame with two branches and `selected` chosen.
    void startProgram(const QJsonObject &staff, std::optional<QString> selected,
                      const QString &userId = StandinFixture::kAdminUserId,
                      const QJsonObject &serverGrants = {})
    {
        m_theme.emplace();
        // Written before the sign-in, so the server already holds the grants when the session
        // begins. Empty grants leave the stored record as it is, which aFailedLoadOffersARetry
        // relies on to let client and server disagree.
        if (!serverGrants.isEmpty())
            m_standin->store().update(kDemo, QStringLiteral("_User"), userId,
                                      {{QStringLiteral("authorities"), serverGrants}});
        m_app = std::make_unique<SignedInApp>(SignedInApp::Options{.staff = staff,
                                                                   .as = {.userId = userId},
                                                                   .sharedServer = m_standin.get(),
                                                                   .freshContext = false});
        // A failing QVERIFY returns from this helper only, not from the test that called it. That
        // is why each caller checks QTest::currentTestFailed() right after startProgram.
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        auto &c = core::AppContext::instance();
        // The context is a singleton that lives across tests; without clearing, each call would
        // add one more branch module to those of earlier tests.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        // The list of branches comes first, then the choice among them. Both are set before a test
        // builds its content, so the first load already runs for the chosen branch; std::nullopt
        // starts with none chosen.
        branches->setTesisler({branchRecord(QStringLiteral("subeMerkez")),
                               branchRecord(QStringLiteral("subeAtashr"))});
        branches->presetTesis(selected ? std::optional(branchRecord(*selected)) : std::nullopt);
    }

    // Waits up to ten seconds, with the event loop running so the reply can arrive. False at once
    // when the content has no branch frame, and false after the full wait when the load ends in
    // the Error state.
    static bool waitForBody(QWidget &content)
    {
        auto *frame = content.findChild<widget::BranchSelectorWidget *>();
        return frame &&
               QTest::qWaitFor(
                   [frame] { return frame->state() == widget::BranchSelectorWidget::State::Body; },
                   10000);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after failed tests too, so it must cope with members that were never set; resetting an
    // empty pointer or optional does nothing. Objects go in the reverse order of startProgram, the
    // theme last because the widgets and the app were built under it.
    void cleanup()
    {
        m_notifiers.reset();
        m_app.reset();
        m_theme.reset();
        // tilesPerPermission stores grants on this user. Left there, they would reach
        // aFailedLoadOffersARetry, which needs the server's record to hold no permission for its
        // load to be refused.
        m_standin->store().update(kDemo, QStringLiteral("_User"), StandinFixture::kStaffUserId,
                                  {{QStringLiteral("authorities"), QJsonObject()}});
    }
    void cleanupTestCase() { m_standin.reset(); }

    void entriesPerUser_data()
    {
        // Names and types must match the QFETCH lines of entriesPerUser. Qt Test checks the type
        // of each streamed value against its column, hence the explicit QJsonObject and
        // QStringList around the values below.
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("dashboard");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << kAllEntries << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << kAllEntries << true;
        QTest::newRow("abonelik-full")
            << QJsonObject(Staff().grant(QStringLiteral("abonelik-full"))) << kAllEntries << true;
        // Entries and dashboard are decided separately: one report key gives its entry, but
        // without "homeContent" there is no dashboard, so the row expects one entry and false.
        QTest::newRow("registrations only")
            << QJsonObject(Staff().grant(QStringLiteral("abonelik-paketYeniKayitlar")))
            << QStringList{"yeni_kayitlar"} << false;
        // The key is present in the map with the value false, so code that only tested for the
        // key's presence would build the dashboard and fail this row.
        QTest::newRow("a permission set to false counts as missing")
            << QJsonObject(Staff()
                               .grant(QStringLiteral("abonelik-st_azalan_liste"))
                               .grant(QStringLiteral("abonelik-homeContent"), false))
            << QStringList{"azalan_abonelikler"} << false;
        QTest::newRow("no permission map") << QJsonObject(Staff()) << QStringList() << false;
    }
    // Purely a check of the client's own permission logic. The opener hands back a blank widget
    // because no entry is clicked here.
    void entriesPerUser()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(QStringList, entries);
        QFETCH(bool, dashboard);
        m_theme.emplace();
        app::installShell();
        testsupport::signInLocally(staff);
        AboneHomePage page([](const QString &) { return new QWidget; });
        QCOMPARE(shownEntries(page), entries);
        // The page's own answer must agree with what the frame really holds; the two are read by
        // different routes.
        QCOMPARE(page.visibleEntries(), entries);
        // content() is null when the user may not see the dashboard, so callers have to test it
        // before use, as screenshots does.
        QCOMPARE(page.content() != nullptr, dashboard);
        testsupport::signOutLocally();
    }

    // An entry opens its report over the whole page, without the frame's app bar; the
    // running-low entry opens that report (the module's page of the key, with its 15 days).
    void anEntryOpensItsReport()
    {
        m_theme.emplace();
        app::installShell();
        testsupport::signInLocally(Staff().grant(QStringLiteral("abonelik-st_azalan_liste")));
        QStringList opened;
        QWidget window;
        window.resize(1366, 768);
        auto *layout = new QHBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        // Stands in for the real report pages: it records the key asked for and returns a label,
        // so the test sees which report was requested without loading one.
        auto *page = new AboneHomePage([&opened](const QString &key) {
            opened.append(key);
            auto *report = new QLabel(key);
            report->setObjectName(QStringLiteral("openedReport"));
            return report;
        });
        auto *navigator = new core::Navigator(page);
        layout->addWidget(navigator);
        // The navigator and the window are registered globally because the entry's click opens its
        // page through them, not through a pointer handed to the button.
        core::Navigator::setRoot(navigator);
        core::Manager::setMainContext(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto *button =
            page->findChild<widget::PageNavButtonBase *>(QStringLiteral("azalan_abonelikler"));
        QVERIFY(button && button->isVisible());
        QTest::mouseClick(button, Qt::LeftButton);
        // The home page is depth 1, so the opened report makes it 2, and the pop below must bring
        // it back to 1. The waits allow for a page change that does not finish within the click.
        QTRY_COMPARE(navigator->depth(), 2);
        QCOMPARE(opened, QStringList{"azalan_abonelikler"});
        auto *shell = qobject_cast<core::PageShell *>(navigator->topPage());
        QVERIFY(shell);
        QVERIFY(!shell->appBar());
        QVERIFY(navigator->pop(QVariant()));
        QTRY_COMPARE(navigator->depth(), 1);
        // Both globals point at objects that die with this function: the window is a local and
        // owns the navigator through its layout. They are cleared first so that later tests find
        // no dangling pointer.
        core::Navigator::setRoot(nullptr);
        core::Manager::setMainContext(nullptr);
        testsupport::signOutLocally();
    }

    // The tiles show the server's figures of the branch; the active tile is the packages'
    // members; the chart has a bar for the men and one for the women.
    void tilesShowTheRecords()
    {
        startProgram(Staff::admin(), QStringLiteral("subeMerkez"));
        if (QTest::currentTestFailed())
            return;
        // The expected figures are fetched from the same server for the same branch instead of
        // being written out here, so a change to the seeded members does not break the test.
        AbonelikApi api;
        const std::optional<core::RestResult> reply =
            testsupport::awaitWithin(api.getHomePage(QStringLiteral("subeMerkez")));
        QVERIFY(reply && reply->success);
        // The positive check gives the sum its meaning: with an empty reply 0 would equal 0 + 0.
        // With 12 women and 8 men, for example, the active figure has to be 20.
        const home::Figures expected = home::readHomePage(reply->result.toObject());
        // The active total is the women plus the men of the packages.
        QVERIFY(expected.aktifSayisi > 0);
        QCOMPARE(expected.aktifSayisi, expected.kadin + expected.erkek);

        core::BranchSelectorKey key;
        AboneHomePageContent content(key);
        QVERIFY(waitForBody(content));
        QCOMPARE(shownTiles(&content), kAllTiles);
        QCOMPARE(tileValue(&content, "bu_ay_yeni_kayitlar"),
                 QString::number(expected.yeniKayitSayisi));
        QCOMPARE(tileValue(&content, "bu_ay_paket_yenilemesi"),
                 QString::number(expected.yenilemeSayisi));
        QCOMPARE(tileValue(&content, "toplam_pasif"), QString::number(expected.pasifSayisi));
        // This tile goes through home::countText, unlike the three above, which show the plain
        // number; the expected text has to be built the same way.
        QCOMPARE(tileValue(&content, "toplam_aktif"), home::countText(expected.aktifSayisi));

        auto *chart = content.findChild<widget::ColumnChart *>(QStringLiteral("aboneGenderChart"));
        QVERIFY(chart);
        QCOMPARE(chart->orientation(), Qt::Horizontal);
        QCOMPARE(chart->categories(),
                 (QStringList{Lang::txt("erkek") + u' ' + home::countText(expected.erkek),
                              Lang::txt("kadin") + u' ' + home::countText(expected.kadin)}));
        // Men first, then women, in the same order as the category labels above. If only one of
        // the two lists were swapped, the bars would carry each other's names.
        QCOMPARE(chart->series().value(0).values, (QList<double>{expected.erkek, expected.kadin}));
        QVERIFY(content.findChild<QWidget *>(QStringLiteral("abonelikPaketleriGorunumu")));

        // A tile opens its report; a card the active members of its package.
        QStringList opened;
        // With an opener set, the content hands over the new page instead of showing it. The
        // receiver owns that page, so the lambda deletes it after noting the title.
        content.setPageOpener([&opened](QWidget *page, QString title, core::Context) {
            opened.append(title);
            delete page;
        });
        auto *tile = content.findChild<widget::SBanner *>(QStringLiteral("toplam_aktif"));
        QTest::mouseClick(tile, Qt::LeftButton);
        QCOMPARE(opened, QStringList{Lang::txt("aktif_abonelikler")});
        auto *card = content.findChild<HomePackageCard *>();
        QVERIFY(card);
        QTest::mouseClick(card, Qt::LeftButton);
        // The list already holds the tile's title, so a size of 2 means the card opened exactly
        // one page.
        QCOMPARE(opened.size(), 2);
    }

    // A wide window whose page keeps a wide column beside the body (the navigation card and the
    // right panel) left each quarter tile too narrow: the titles shrank to a few pixels and were
    // cut. The tiles now go two to a row there, every title whole at its full size, and stay
    // four to a row where the body is wide.
    void tileTitlesStayWholeBesideAWideColumn()
    {
        startProgram(Staff::admin(), QStringLiteral("subeMerkez"));
        if (QTest::currentTestFailed())
            return;
        // The column's fixed width: 560 leaves the content at most 1366 - 560 = 806 pixels, about
        // 200 for each of four tiles, while 0 hides the column and gives it the whole window.
        for (const int beside : {560, 0}) {
            QWidget window;
            auto *line = new QHBoxLayout(&window);
            line->setContentsMargins(0, 0, 0, 0);
            auto *column = new QWidget;
            column->setFixedWidth(beside);
            column->setVisible(beside > 0);
            line->addWidget(column);
            core::BranchSelectorKey key;
            auto *content = new AboneHomePageContent(key);
            line->addWidget(content, 1);
            window.resize(1366, 768);
            window.show();
            QVERIFY(waitForBody(*content));
            // Positions and fitted font sizes are only meaningful once the layout has settled, so
            // this has to come before the loop over the tiles.
            QVERIFY(testsupport::laidOut(&window));
            QSet<int> rows;
            for (const QString &name : kAllTiles) {
                auto *tile = content->findChild<widget::SBanner *>(name);
                QVERIFY2(tile, qPrintable(name));
                // Both checks are needed: a label that shrinks its font to fit may be whole yet
                // tiny, and one at full size may be cut. 14 is the size expected when nothing had
                // to shrink.
                QVERIFY2(!tile->titleLabel()->isElided(), qPrintable(name));
                QCOMPARE(tile->titleLabel()->fittedFontSize(), 14);
                rows.insert(tile->mapTo(&window, QPoint(0, 0)).y());
            }
            // The set keeps one entry for each distinct top edge, so its size is the number of
            // rows: four tiles in pairs give 2, four side by side give 1.
            QCOMPARE(rows.size(), beside > 0 ? 2 : 1);
        }
    }

    // Holders of two report keys see those two tiles and the chart, and no package view.
    void tilesPerPermission()
    {
        // Used twice below, for the signed-in client and for the server's record of the same user.
        // The client decides which tiles to build, the server whether to answer; with only the
        // first the load would be refused.
        const QJsonObject grants{{"abonelik-homeContent", true},
                                 {"abonelik-paketYeniKayitlar", true},
                                 {"abonelik-st_aktif_liste", true}};
        // The staff user works in Ataşehir, their home branch.
        startProgram(Staff().set(QStringLiteral("authorities"), grants),
                     QStringLiteral("subeAtashr"), StandinFixture::kStaffUserId, grants);
        if (QTest::currentTestFailed())
            return;
        core::BranchSelectorKey key;
        AboneHomePageContent content(key);
        QVERIFY(waitForBody(content));
        QCOMPARE(shownTiles(&content), (QStringList{"bu_ay_yeni_kayitlar", "toplam_aktif"}));
        QVERIFY(content.findChild<widget::ColumnChart *>(QStringLiteral("aboneGenderChart")));
        QVERIFY(!content.findChild<QWidget *>(QStringLiteral("abonelikPaketleriGorunumu")));
    }

    // A refused load shows the request failure with a retry, not an empty dashboard; the retry
    // asks again.
    void aFailedLoadOffersARetry()
    {
        // The client believes in the permission; the server's record of the user has none.
        startProgram(Staff().grant(QStringLiteral("abonelik-full")), QStringLiteral("subeMerkez"),
                     StandinFixture::kStaffUserId);
        if (QTest::currentTestFailed())
            return;
        core::BranchSelectorKey key;
        AboneHomePageContent content(key);
        auto *frame = content.findChild<widget::BranchSelectorWidget *>();
        QVERIFY(frame);
        // Waits for Error directly; waitForBody would spend its whole time limit on a state that
        // never comes.
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), widget::BranchSelectorWidget::State::Error,
                                  10000);
        QVERIFY(shownTiles(&content).isEmpty());
        QVERIFY(frame->retryButton());
        // Read after the first load has failed, so that load is already counted and the click must
        // add exactly one more.
        const int asked = m_standin->requestCount(kPath, "GET");
        QTest::mouseClick(frame->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount(kPath, "GET"), asked + 1, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(frame->state(), widget::BranchSelectorWidget::State::Error,
                                  10000);
    }

    // A chip shows its category alone without a request; a chosen category that the next
    // branch has not is let go, so that branch's packages show.
    void chipsAndTheKeptCategory()
    {
        // No branch chosen, so the packages of the whole club show, including the category that
        // the later branch lacks.
        startProgram(Staff::admin(), std::nullopt);
        if (QTest::currentTestFailed())
            return;
        core::BranchSelectorKey key;
        AboneHomePageContent content(key);
        QVERIFY(waitForBody(content));
        // With a single category the chip would have nothing to hide and the check after the click
        // would prove nothing.
        QVERIFY2(content.groups().size() > 1, "the seeded club has several categories");
        const int asked = m_standin->requestCount(kPath, "GET");
        // Before a chip is chosen there is one visible section for each group.
        QCOMPARE(shownSections(&content).size(), content.groups().size());

        // "katPt" has members only in Kadıköy.
        const QString pt = QStringLiteral("katPt");
        QAbstractButton *chip = nullptr;
        // The chips share one object name, so the wanted one is told apart by its "categoryKey"
        // property.
        for (auto *candidate : content.findChildren<QAbstractButton *>("aboneCategoryChip"))
            if (candidate->property("categoryKey").toString() == pt)
                chip = candidate;
        QVERIFY(chip);
        QTest::mouseClick(chip, Qt::LeftButton);
        QCOMPARE(shownSections(&content), QStringList{pt});
        QVERIFY(chip->isChecked());
        QCOMPARE(m_standin->requestCount(kPath, "GET"), asked);

        // setTesis changes the branch under a living content, which then loads again;
        // startProgram's presetTesis only sets the starting choice.
        branch::branchNotifier()->setTesis(branchRecord(QStringLiteral("subeAtashr")));
        // The request count is awaited before the body: the frame may still be in the Body state
        // of the previous branch, and waitForBody alone would then return at once with the old
        // sections.
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount(kPath, "GET"), asked + 1, 10000);
        QVERIFY(waitForBody(content));
        QCOMPARE(content.selectedCategory(), std::nullopt);
        // Needed beside the next line, since an empty list does not contain "katPt" either. A
        // filter kept by mistake would hide every section and be caught here.
        QVERIFY(!shownSections(&content).isEmpty());
        QVERIFY(!shownSections(&content).contains(pt));
    }

    void screenshots()
    {
        // Read before startProgram, so an ordinary run skips without signing in.
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        startProgram(Staff::admin(), QStringLiteral("subeMerkez"));
        if (QTest::currentTestFailed())
            return;
        // Turkish is drawn at two sizes and Arabic at one, which makes three pictures, such as
        // "abone-home-tr-700x900.png". Language and direction are set before the page is built, so
        // its texts are created in the right language.
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            Lang::load(lang);
            QGuiApplication::setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            QWidget window;
            auto *layout = new QHBoxLayout(&window);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *page = new AboneHomePage;
            auto *navigator = new core::Navigator(page);
            layout->addWidget(navigator);
            core::Navigator::setRoot(navigator);
            core::Manager::setMainContext(&window);
            window.resize(1366, 768);
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QVERIFY(page->content() && waitForBody(*page->content()));
            const QList<QSize> sizes = lang == u"tr"
                                           ? QList<QSize>{QSize(1366, 768), QSize(700, 900)}
                                           : QList<QSize>{QSize(1366, 768)};
            for (const QSize size : sizes) {
                window.resize(size);
                QVERIFY(testsupport::laidOut(&window));
                // The layout can be settled while pictures are still loading; grabbing earlier
                // could leave gaps in the image.
                QTRY_VERIFY_WITH_TIMEOUT(testsupport::picturesShown(&window), 10000);
                window.grab().save(QStringLiteral("%1/abone-home-%2-%3x%4.png")
                                       .arg(dir, lang)
                                       .arg(size.width())
                                       .arg(size.height()));
            }
            // The window is local to the loop, so the globals are cleared in each round, before it
            // and its navigator are destroyed.
            core::Navigator::setRoot(nullptr);
            core::Manager::setMainContext(nullptr);
        }
        // Direction and language belong to the whole process, and the last round leaves them
        // right-to-left and Arabic.
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
        Lang::load(QStringLiteral("tr"));
    }
};

// Provides main() with an application object and runs the private slots. The .moc include after it
// is required because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestAboneHomePage)
#include "tst_abone_home_page.moc"
