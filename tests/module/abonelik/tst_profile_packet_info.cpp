// The page of one member package over the stand-in: the navigation follows the package's state
// and the user's permissions, one operation page lives at a time, a reported change moves the
// navigation at once and makes the page close with true, the cancellation is asked, sent once
// and closes the page, the drawer of narrow windows, the web-view form without an app bar, and
// the summary tiles of the movements page. With STRAVON_RENDER_DIR set the layout case writes
// the page as PNG files.

#include "core/async/fire_and_forget.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/profile_packet_info.h"
#include "module/abonelik/view/profile/sub/paket_dondurma_sub.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri_sub.h"
#include "package_sub_fixture.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "template/theme/theme_access.h"

#include <QJsonArray>
#include <QLabel>
#include <QSignalSpy>

using namespace abonelik;
using namespace pkgsub;
using core::Lang;
using testsupport::expectNothingFor;
using testsupport::Staff;
using namespace std::chrono_literals;

namespace {

// Collects the keys of the navigation entries that are on show, in the order findChildren returns
// them. Callers compare the whole list, so a missing entry, an extra one and a changed order all
// fail.
QStringList shownEntries(const QWidget *nav)
{
    QStringList keys;
    for (const QWidget *child : nav->findChildren<QWidget *>()) {
        // isVisibleTo(nav) looks only at the levels below nav, so the answer does not depend on
        // whether nav itself is on screen. The prefix "nav_" has four characters, which mid(4)
        // cuts off: "nav_hareketler" gives "hareketler".
        if (child->objectName().startsWith(QLatin1String("nav_")) && child->isVisibleTo(nav))
            keys.append(child->objectName().mid(4));
    }
    return keys;
}

// Looks the navigation up again on each call, so a case never holds on to a pointer from an
// earlier page. The result goes straight into shownEntries and clickEntry, so a child with this
// object name has to exist.
QWidget *ppiSideNav(const ProfilePacketInfo *page)
{
    return page->sideNavigation()->findChild<QWidget *>(QStringLiteral("packetInfoSideNav"));
}

// Has to return void, because QVERIFY2 leaves the function with a bare return. A missing entry is
// recorded as a failure, but only this helper is left; the calling case runs on to its next check.
void clickEntry(QWidget *nav, const QString &key)
{
    auto *entry = nav->findChild<QWidget *>(QStringLiteral("nav_") + key);
    QVERIFY2(entry, qPrintable(key));
    QTest::mouseClick(entry, Qt::LeftButton);
}

// A moment counted from noon on 1 June 2026, so the day counts below do not depend on the date of
// the run. at(-10) is noon on 22 May.
QDateTime at(int days, int hours = 0)
{
    return QDateTime(QDate(2026, 6, 1), QTime(12, 0)).addDays(days).addSecs(hours * 3600);
}

// A package created at day -20 that runs from day -10 to day 20, which makes 30 defined days. The
// summary cases change only the fields they are about, through `extra`.
MemberPackage summaryPack(const QJsonObject &extra)
{
    // The dates are written in UTC, so the text names the same instant whatever the time zone of
    // the machine.
    QJsonObject raw{{"objectId", "up1"},
                    {"createdAt", at(-20).toUTC().toString(Qt::ISODateWithMs)},
                    {"startDate", at(-10).toUTC().toString(Qt::ISODateWithMs)},
                    {"expiryDate", at(20).toUTC().toString(Qt::ISODateWithMs)},
                    {"gymPacket", QJsonObject{{"objectId", "gp1"}, {"name", "Aylık"}}}};
    // insert() replaces a key that is already there, so `extra` wins over the defaults: with a
    // startDate of at(5) the package runs 15 days instead of 30.
    for (auto it = extra.begin(); it != extra.end(); ++it)
        raw.insert(it.key(), it.value());
    return readMemberPackage(raw);
}

QString tileValue(const QList<SummaryTile> &tiles, const QString &key)
{
    for (const SummaryTile &tile : tiles)
        if (tile.labelKey == key)
            return tile.value;
    return QStringLiteral("<none>");
}

// A missing tile gives nullopt, so a comparison with an expected colour fails instead of meeting
// some default colour.
std::optional<QColor> tileColor(const QList<SummaryTile> &tiles, const QString &key)
{
    for (const SummaryTile &tile : tiles)
        if (tile.labelKey == key)
            return tile.highlight;
    return std::nullopt;
}

} // namespace

// The cases share one fixture. Those that open a page call start() first and then wait for the
// page to load; the two summary cases build their records by hand and call package_summary
// directly, without a page or a server.
class TestProfilePacketInfo : public QObject
{
    Q_OBJECT

    PackageSubFixture m_f;

    // Builds the page from the record the fixture holds at this moment, so a second call after a
    // server change gets the changed record. The page is still loading on return; callers wait for
    // isLoading() to clear before they look at it.
    ProfilePacketInfo *openPage(const QString &id, QSize size = QSize(1366, 768))
    {
        auto *page = m_f.show(new ProfilePacketInfo(m_f.pack(id)), size);
        return page;
    }

private slots:
    // Qt Test runs this after each case and each data row, also after a failed one, so no page is
    // left open for the next.
    void cleanup() { m_f.closeWindow(); }

    // The navigation of the page follows the package: frozen, open, transferred, and the
    // permissions of the user.
    void navigationFollowsStateAndPermissions()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        ProfilePacketInfo *page = openPage(QStringLiteral("pkDonukSimdi"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(shownEntries(ppiSideNav(page)),
                 (QStringList{"hareketler", "paket_dondurma", "paket_description"}));
        QVERIFY(ppiSideNav(page)->findChild<QLabel *>(QStringLiteral("packetInfoFrozenNotice")));

        // The unfrozen package offers the full list of ten entries. "paket_dondurma" is in this
        // list and in that of the frozen package.
        page = openPage(QStringLiteral("pkDondurmaBozuk"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(shownEntries(ppiSideNav(page)),
                 (QStringList{"hareketler", "sure_duzenle", "paket_dondurma", "paket_devretme",
                              "paket_grubu", "paket_uye_ekle", "paket_price", "paket_description",
                              "paket_yukseltme", "paket_iptal"}));

        // After a transfer only the movements are left.
        page = openPage(QStringLiteral("pkDevredilen"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(shownEntries(ppiSideNav(page)), QStringList{"hareketler"});

        // Without the cancellation permission there is no cancel entry.
        QVERIFY2(m_f.start(Staff()
                               .grant(QStringLiteral("abonelik-dondurma"))
                               .grant(QStringLiteral("abonelik-profilPaketSeansAdediGuncelleme"))),
                 qPrintable(m_f.error()));
        page = openPage(QStringLiteral("pkUzunGecmis"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // The two grants account for "paket_dondurma" and "seans_adedi"; "hareketler" is there
        // although neither grant names it. As the whole list is compared, this also proves that
        // "paket_iptal" is absent.
        QCOMPARE(shownEntries(ppiSideNav(page)),
                 (QStringList{"hareketler", "paket_dondurma", "seans_adedi"}));
    }

    // One operation page at a time: a new key builds a new page and destroys the old one; the
    // entry of the current page keeps the page and what was typed in it.
    void onePageAtATime()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        ProfilePacketInfo *page = openPage(QStringLiteral("pkUzunGecmis"));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        // The page opens on the movements without any click.
        QCOMPARE(page->pageKey(), QStringLiteral("hareketler"));
        // A QPointer turns null when its widget is destroyed. That lets the check after the click
        // tell a deleted page from one that is merely hidden.
        QPointer<QWidget> first = page->currentSub();
        QVERIFY(qobject_cast<PaketHareketleriSub *>(first));
        QCOMPARE(page->title(), QStringLiteral("10 Ders Kişisel Antrenman"));

        clickEntry(ppiSideNav(page), QStringLiteral("paket_dondurma"));
        QTRY_COMPARE_WITH_TIMEOUT(page->pageKey(), QStringLiteral("paket_dondurma"), kLimit);
        QVERIFY(first.isNull());
        QPointer<QWidget> freeze = page->currentSub();
        QVERIFY(qobject_cast<PaketDondurmaSub *>(freeze));

        clickEntry(ppiSideNav(page), QStringLiteral("paket_dondurma"));
        // Nothing is expected to happen, so there is no event to wait for; the condition is
        // watched for 50 ms instead. The two checks after it repeat the test one by one, so a
        // failure shows which part broke.
        QVERIFY(expectNothingFor(
            50ms, [&] { return page->currentSub() != freeze.data() || page->changed(); }));
        QCOMPARE(page->currentSub(), freeze.data());
        QVERIFY(!page->changed());
    }

    // A page that reports a change: the navigation follows at once (a frozen package loses the
    // entries that need an unfrozen one), and the page closes with true from then on, also
    // after moving to another page.
    void reportedChangeMovesNavigationAndResult()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        PackageSubPage::OnChanged report;
        // The builder given here wraps the standard one: it keeps the callback meant for the
        // operation page and still builds the real page. The case can then report a change as that
        // page would, without going through a freeze on the server.
        auto *page = m_f.show(
            new ProfilePacketInfo(m_f.pack(QStringLiteral("pkDondurmaBozuk")), false,
                                  [&report](const QString &key, const QString &id,
                                            const PackageSubPage::OnChanged &onChanged) {
                                      // Overwritten for each page built, so after the click on
                                      // "paket_dondurma" it holds the callback handed to the
                                      // freeze page.
                                      report = onChanged;
                                      return ProfilePacketInfo::buildSubPage(key, id, onChanged);
                                  }),
            QSize(1366, 768));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QSignalSpy closes(page, &ProfilePacketInfo::closeRequested);
        // Closing before any change must answer false. The signal is only a request: the page
        // stays alive here and the case goes on with it.
        page->closeWithChanged();
        QCOMPARE(closes.size(), 1);
        // takeFirst() also empties the spy, so the size of 1 checked at the end counts the second
        // close alone.
        QCOMPARE(closes.takeFirst().at(0).toBool(), false);

        clickEntry(ppiSideNav(page), QStringLiteral("paket_dondurma"));
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<PaketDondurmaSub *>(page->currentSub()), kLimit);
        QPointer<QWidget> freezePage = page->currentSub();
        QVERIFY(report);
        // The freeze page reports the package frozen now.
        QJsonObject frozen = m_f.pack(QStringLiteral("pkDondurmaBozuk"));
        // Only this local copy is changed, not the stored package. The navigation can therefore
        // get the frozen state only from the reported record, not from another fetch.
        frozen.insert(QStringLiteral("dondurulmus"), true);
        frozen.insert(QStringLiteral("dondurma"),
                      QJsonObject{{"__className", "GymUserPacketDondurma"},
                                  {"cancel", false},
                                  {"unlimited", true}});
        // The callback is called directly and the entries are compared on the next line without a
        // wait, so the navigation has to be updated before the call returns.
        report(readMemberPackage(frozen));
        QCOMPARE(shownEntries(ppiSideNav(page)),
                 (QStringList{"hareketler", "paket_dondurma", "paket_description"}));
        // The change must not rebuild the operation page that reported it.
        QCOMPARE(page->currentSub(), freezePage.data());
        QVERIFY(page->changed());

        clickEntry(ppiSideNav(page), QStringLiteral("hareketler"));
        QTRY_COMPARE_WITH_TIMEOUT(page->pageKey(), QStringLiteral("hareketler"), kLimit);
        page->closeWithChanged();
        QCOMPARE(closes.size(), 1);
        QCOMPARE(closes.takeFirst().at(0).toBool(), true);
    }

    // The cancellation: a declined question sends nothing; a confirmed one cancels the package
    // on the server and closes the page with true; a refused one keeps the page open.
    void cancellation()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        const QString id = QStringLiteral("pkDondurmaBozuk");
        ProfilePacketInfo *page = openPage(id);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QSignalSpy closes(page, &ProfilePacketInfo::closeRequested);
        // The count is taken beforehand and later checks are relative to it, so the case does not
        // rely on how many movements the sample data holds.
        const int moves = m_f.movements(id);

        clickEntry(ppiSideNav(page), QStringLiteral("paket_iptal"));
        QVERIFY(PackageSubFixture::answerConfirm(false));
        // Waits until the declined cancellation has ended, so that the quiet period below starts
        // after it and not while the question is still being handled.
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kLimit);
        QVERIFY(expectNothingFor(100ms, [&] {
            return m_f.pack(id).value("cancel").toBool() || m_f.movements(id) != moves;
        }));
        QVERIFY(!page->isBusy());
        QCOMPARE(m_f.pack(id).value("cancel").toBool(), false);
        QCOMPARE(m_f.movements(id), moves);
        QCOMPARE(closes.size(), 0);

        clickEntry(ppiSideNav(page), QStringLiteral("paket_iptal"));
        QVERIFY(PackageSubFixture::answerConfirm(true));
        QTRY_COMPARE_WITH_TIMEOUT(closes.size(), 1, kLimit);
        QCOMPARE(closes.first().at(0).toBool(), true);
        QCOMPARE(m_f.pack(id).value("cancel").toBool(), true);
        // Exactly one more movement shows that the confirmed cancellation was booked once.
        QCOMPARE(m_f.movements(id), moves + 1);

        // The same package again (a second window still showing it): refused, page stays.
        page = openPage(id);
        // The new page is another object, so it needs its own spy; `closes` listens to the first
        // page.
        QSignalSpy again(page, &ProfilePacketInfo::closeRequested);
        // Called directly, so the case does not depend on the navigation offering "paket_iptal"
        // for a package already cancelled. It is started without awaiting, because the question
        // has to be answered on the next line while the call is still running.
        core::fireAndForget(page->cancelPackage(), "test cancellation");
        QVERIFY(PackageSubFixture::answerConfirm(true));
        // Both waits are needed. Without the first, the second could pass before the request has
        // begun, and the checks below would prove nothing.
        QTRY_VERIFY_WITH_TIMEOUT(page->isBusy(), kLimit);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isBusy(), kLimit);
        QCOMPARE(again.size(), 0);
        QCOMPARE(m_f.movements(id), moves + 1);
    }

    // Narrow windows: the navigation lives in the drawer that the menu button opens; choosing
    // an entry there shows its page and closes the drawer. The web view has no app bar.
    void drawerAndWebView()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        ProfilePacketInfo *page = openPage(QStringLiteral("pkUzunGecmis"), QSize(700, 900));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QVERIFY(page->isNarrow());
        QVERIFY(!page->sideNavigation()->isVisible());
        QVERIFY(page->menuButton()->isVisible());
        QVERIFY(!page->isDrawerOpen());
        QTest::mouseClick(page->menuButton(), Qt::LeftButton);
        // Checked without a wait: the drawer has to count as open as soon as the click is handled.
        QVERIFY(page->isDrawerOpen());
        // The drawer has a navigation of its own, whose entries use the same "nav_" names as the
        // side navigation. Entries must therefore be looked up inside the right container, not in
        // the whole page.
        auto *drawerNav =
            page->drawer()->findChild<QWidget *>(QStringLiteral("packetInfoDrawerNav"));
        QVERIFY(drawerNav);
        QVERIFY(shownEntries(drawerNav).contains(QStringLiteral("seans_adedi")));
        clickEntry(drawerNav, QStringLiteral("paket_description"));
        QTRY_COMPARE_WITH_TIMEOUT(page->pageKey(), QStringLiteral("paket_description"), kLimit);
        QVERIFY(!page->isDrawerOpen());
        QCOMPARE(page->findChild<QLabel *>(QStringLiteral("packetInfoPageLabel"))->text(),
                 Lang::txt(QStringLiteral("paket_description")));

        // Widened, the navigation stands beside the page again.
        m_f.window()->resize(1366, 768);
        QTRY_VERIFY_WITH_TIMEOUT(page->sideNavigation()->isVisible(), kLimit);
        QVERIFY(!page->menuButton()->isVisible());

        // The second constructor argument selects the web-view form, which has neither the app bar
        // nor a close button.
        auto *web = m_f.show(new ProfilePacketInfo(m_f.pack(QStringLiteral("pkUzunGecmis")), true));
        QVERIFY(!web->findChild<QWidget *>(QStringLiteral("packetInfoAppBar")));
        QVERIFY(!web->closeButton());
    }

    // A fetched record without "gymPacket" keeps the title of the given record's "gympacket".
    void titleFallsBackToTheGivenRecord()
    {
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        // The stored record has no "gymPacket", so the fetch brings no package name.
        m_f.store().create(
            kTenant, kPackClass,
            {{"user", QJsonObject{{"__type", "Pointer"},
                                  {"className", "_User"},
                                  {"objectId", "tahsilatOrnek"}}},
             {"startDate", QDateTime::currentDateTimeUtc().toString(Qt::ISODate)},
             {"expiryDate", QDateTime::currentDateTimeUtc().addDays(30).toString(Qt::ISODate)}},
            QStringLiteral("pkAdsiz"));
        // Only the record handed to the page carries a name, under the lower-case key "gympacket".
        // The title is checked after loading, when the fetched record could have replaced it.
        auto *page = m_f.show(new ProfilePacketInfo(
            {{"objectId", "pkAdsiz"}, {"gympacket", QJsonObject{{"name", "Eski Ad"}}}}));
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        QCOMPARE(page->title(), QStringLiteral("Eski Ad"));
    }

    // The figures of the movements page, by table.
    void summaryTiles_data()
    {
        QTest::addColumn<QJsonObject>("extra");
        // The package dates stay fixed and "now" moves instead: the end is at day 20, so the days
        // left are 20 minus nowDays.
        QTest::addColumn<int>("nowDays");
        QTest::addColumn<QString>("remaining");
        QTest::addColumn<QString>("colour");
        QTest::addColumn<QStringList>("absent");

        const QString later = QStringLiteral(" sonra");
        // Cancelling outranks the dates: 20 days would be left, yet the tile shows a dash in the
        // primary colour.
        QTest::newRow("cancelled") << QJsonObject{{"cancel", true}} << 0 << "—" + later << "primary"
                                   << QStringList{"kalan_seans"};
        // Day -11 is one day before the start at day -10.
        QTest::newRow("not started")
            << QJsonObject{} << -11 << "başlamadı" + later << "orange" << QStringList{};
        // Day 21 is one day past the end; the count stops at 0 and does not become -1.
        QTest::newRow("ended") << QJsonObject{} << 21 << "0 gün" + later << "red" << QStringList{};
        // This row and the next pin the colour limit: 20 - 10 = 10 days is still red, 20 - 9 = 11
        // is already green.
        QTest::newRow("10 days left")
            << QJsonObject{} << 10 << "10 gün" + later << "red" << QStringList{};
        QTest::newRow("11 days left")
            << QJsonObject{} << 9 << "11 gün" + later << "green" << QStringList{};
        // Freezing leaves the count of 20 days alone and removes only the tile with the end date.
        QTest::newRow("frozen: no end tile")
            << QJsonObject{{"dondurulmus", true}} << 0 << "20 gün" + later << "green"
            << QStringList{"bitis_tarih"};
        QTest::newRow("not a session package")
            << QJsonObject{{"isCreditable", false}} << 0 << "20 gün" + later << "green"
            << QStringList{"kalan_seans", "seans_iptal_hakki"};
    }

    void summaryTiles()
    {
        QFETCH(QJsonObject, extra);
        QFETCH(int, nowDays);
        QFETCH(QString, remaining);
        QFETCH(QString, colour);
        QFETCH(QStringList, absent);
        // The expected texts are Turkish literals, so the language has to be set before the tiles
        // are built and stay set until the case ends.
        const testsupport::LanguageScope scope(QStringLiteral("tr"));
        const QList<SummaryTile> tiles =
            package_summary::summaryTiles(summaryPack(extra), at(nowDays));
        QCOMPARE(tileValue(tiles, "bitecegi_gun").toLower(), remaining.toLower());
        // The colours come from the theme and from package_summary, so a new shade does not break
        // the table. A name other than "primary", "orange" or "red" falls through to the many-days
        // colour, so a misspelt name in a row would be taken as green.
        const QColor expected = colour == u"primary"  ? tmpl::getColors().primary
                                : colour == u"orange" ? package_summary::notStartedColor()
                                : colour == u"red"    ? package_summary::fewDaysColor()
                                                      : package_summary::manyDaysColor();
        QCOMPARE(tileColor(tiles, "bitecegi_gun"), std::optional<QColor>(expected));
        for (const QString &key : absent)
            QCOMPARE(tileValue(tiles, key), QStringLiteral("<none>"));
        // Holds for each row, since none changes the dates: day -10 to day 20 is 30 days, whatever
        // "now" is and also when cancelled or frozen.
        QCOMPARE(tileValue(tiles, "tanimli_gun"), QStringLiteral("30 gün"));
    }

    // Allowances used beyond the rights show the use on both sides; identifiers are copyable.
    void summaryAllowances()
    {
        const testsupport::LanguageScope scope(QStringLiteral("tr"));
        const QList<SummaryTile> tiles = package_summary::summaryTiles(
            summaryPack({{"isCreditable", true},
                         {"creditCount", 7},
                         {"dondurmaHakkiSayisi", 2},
                         {"dondurmaSayisi", "3"},
                         {"dondurmaHakkiGunSayisi", 30},
                         {"dondurulanToplamGun", 12},
                         {"seansIptalHakkiSayisi", "4"},
                         {"seansIptalSayisi", "x"},
                         {"startDate", at(5).toUTC().toString(Qt::ISODate)}}),
            at(0));
        // Two rights but three uses, so the first figure is raised to 3. The use is given as the
        // text "3" and still counts as a number.
        QCOMPARE(tileValue(tiles, "dondurma_hakki_defa"), QStringLiteral("3/3"));
        // With 12 days used out of 30 the right is not exceeded and stays as it is.
        QCOMPARE(tileValue(tiles, "dondurma_gunu"), QStringLiteral("30/12"));
        // The text "4" is read as 4, while "x" is no number and counts as 0.
        QCOMPARE(tileValue(tiles, "seans_iptal_hakki"), QStringLiteral("4/0"));
        QCOMPARE(tileValue(tiles, "kalan_seans"), QStringLiteral("7"));
        // The defined days run from the start to the end; a start after the end counts 0.
        QCOMPARE(tileValue(tiles, "tanimli_gun"), QStringLiteral("15 gün"));
        // This is the id of the "gymPacket" object, not the "up1" of the member's own package.
        QCOMPARE(tileValue(tiles, "paket_id"), QStringLiteral("gp1"));
        for (const SummaryTile &tile : tiles)
            QCOMPARE(tile.selectable, tile.labelKey == u"id" || tile.labelKey == u"paket_id");
        // The start at day 40 lies 20 days after the end at day 20; the difference of -20 is shown
        // as 0.
        const QList<SummaryTile> reversed = package_summary::summaryTiles(
            summaryPack({{"startDate", at(40).toUTC().toString(Qt::ISODate)}}), at(0));
        QCOMPARE(tileValue(reversed, "tanimli_gun"), QStringLiteral("0 gün"));
    }

    // The page as the user sees it, wide, narrow with the drawer open, and in Arabic.
    void layout_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("wide") << QSize(1366, 768) << "tr";
        QTest::newRow("narrow") << QSize(700, 900) << "tr";
        QTest::newRow("arabic") << QSize(1366, 768) << "ar";
        QTest::newRow("arabic narrow") << QSize(700, 900) << "ar";
    }

    // Runs once for each row above. It waits for the movements and for the operation page's own
    // fetch before measuring, because widgets filled in later could still change the widths.
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        QVERIFY2(m_f.start(), qPrintable(m_f.error()));
        // Set before the page is built, so that its texts are created in the language of the row.
        const testsupport::LanguageScope scope(language);
        ProfilePacketInfo *page = openPage(QStringLiteral("pkUzunGecmis"), size);
        QTRY_VERIFY_WITH_TIMEOUT(!page->isLoading(), kLimit);
        auto *moves = page->findChild<PaketHareketleri *>();
        QVERIFY(moves);
        QTRY_COMPARE_WITH_TIMEOUT(moves->finishedLoads(), 1, kLimit);
        auto *sub = qobject_cast<PackageSubPage *>(page->currentSub());
        QVERIFY(PackageSubFixture::waitFetched(sub));
        // Nothing leaves the window.
        for (QWidget *child : page->findChildren<QWidget *>()) {
            // Hidden widgets may have stale geometry, and children with a window of their own,
            // such as popups, are not bound to the page's width.
            if (!child->isVisible() || child->window() != page->window())
                continue;
            const QRect box(child->mapTo(page, QPoint(0, 0)), child->size());
            // right() is the last column inside the box, so a widget that fills a page 700 wide
            // ends at 699. The limit of 701 leaves two pixels of tolerance.
            QVERIFY2(box.right() <= page->width() + 1,
                     qPrintable(child->objectName() + " " + child->metaObject()->className()));
        }
        const QString name = QStringLiteral("packet-info-%1x%2-%3")
                                 .arg(size.width())
                                 .arg(size.height())
                                 .arg(language);
        m_f.render(name);
        // The closed state is rendered first, then the drawer is opened for a second picture with
        // its own name. Wide windows get just the one.
        if (page->isNarrow()) {
            page->openDrawer();
            m_f.render(name + QStringLiteral("-drawer"));
        }
    }
};

// Supplies main() with a QApplication, which the widgets need. The .moc include has to come after
// the class, because a Q_OBJECT class declared in a .cpp file gets its meta-object code that way.
QTEST_MAIN(TestProfilePacketInfo)
#include "tst_profile_packet_info.moc"
