// The absence report and the pass-blocked members report against the stand-in: the absence
// report's first query after start-up (14 days, "aktif", at most 120), the filter choices that
// narrow it ("hepsi" as the maximum goes as none), its lists' ends; the blocked report's rows
// with lifted blocks and their messages, one branch or a list of them; the cells and taps of
// both; who may open them. With STRAVON_RENDER_DIR set both are written as PNG files at
// 1366×768 and 700×900, and in Arabic.
#include "core/i18n/lang.h"
#include "module/geciskontrol/view/report/uye_raporlari.h"
#include "report/notifier/report_notifier.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/test_app.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dropdown/s_drop_down.h"

#include <QDir>
#include <QTest>

using namespace geciskontrol;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;

namespace {

// Builds a record that holds just the two fields given here. The name goes through fromUtf8
// because the tests pass Turkish letters such as "ı" and "ş"; an id is plain ASCII, so Latin-1 is
// enough.
core::ServerRecord branchRecord(const char *id, const char *name)
{
    return core::ServerRecord(QStringLiteral("Sube"),
                              QJsonObject{{QStringLiteral("objectId"), QLatin1String(id)},
                                          {QStringLiteral("branchName"), QString::fromUtf8(name)}});
}

// A template because it serves both report pages; all it asks of a page is reportPage(). The
// reference belongs to the page and must not outlive it.
template <typename Page> report::ReportNotifier &engineOf(Page *page)
{
    return page->reportPage()->engine();
}

// `queries` counts what the page has sent since it was built, so a test asks for 1 after opening,
// 2 after the first refresh and so on. The count comes first: an idle engine alone does not show
// that the newest query has been sent.
template <typename Page> bool loaded(Page *page, int queries)
{
    return page->sentQueries() >= queries && !engineOf(page).loading;
}

// Gives one text per row, in the rows' order. A missing or non-text field gives an empty text
// instead of being left out, so an index found here also fits the engine's `items`.
template <typename Page> QStringList rowsOf(Page *page, const char *key)
{
    QStringList values;
    for (const QJsonObject &row : engineOf(page).items)
        values.append(row.value(QLatin1String(key)).toString());
    return values;
}

} // namespace

// One server is started for the whole run, while the sign-in and the branch list are set anew
// before each test. The pages take the address of `m_branches`, so they are locals of the tests
// and go before it does.
class TestUyeRaporlari : public QObject
{
    Q_OBJECT

    StandinFixture m_server;
    TestApp m_app;
    widget::BranchNotifier m_branches;

    // A single branch is also made the chosen one; with two of them none is chosen. Pages built
    // afterwards are the ones whose branch the tests check, as a list or as a bare id.
    void useBranches(QList<core::ServerRecord> branches)
    {
        m_branches.setTesisler(branches);
        m_branches.setTesis(branches.size() == 1
                                ? std::optional<core::ServerRecord>(branches.first())
                                : std::nullopt);
    }

private slots:
    void initTestCase() { QVERIFY2(m_server.start(), qPrintable(m_server.errorString())); }
    void init()
    {
        // Runs before each test and each data row, so a test that narrowed the list to one branch,
        // or signed in with fewer grants, leaves nothing behind for the next.
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = &m_server}));
        useBranches({branchRecord("subeMerkez", "Kadıköy Merkez Şube"),
                     branchRecord("subeAtashr", "Ataşehir Şube")});
    }
    void cleanup() { m_app.reset(); }

    void absenceQueries()
    {
        DevamsizlikRapor page(&m_branches);
        page.show();
        QTRY_VERIFY(loaded(&page, 1));
        // The first query, after start-up.
        const QJsonObject first = page.lastQuery();
        QCOMPARE(first["dayCount"].toInt(), 14);
        QCOMPARE(first["status"].toString(), QStringLiteral("aktif"));
        QCOMPARE(first["maxDay"].toInt(), 120);
        QCOMPARE(first["limit"].toInt(), 30);
        QCOMPARE(first["skip"].toInt(), 0);
        // Two branches are listed and none is chosen, so the field carries a list written as text,
        // starting with its bracket.
        QVERIFY(first["branch"].toString().startsWith(u'['));
        // musteri006 came last 40 days ago and holds an active package; musteri003 came 20
        // days ago and holds none; musteriPano01 never came since registering 35 days ago.
        const auto listed = [&page](const QStringList &in, const QStringList &out) {
            // The rows are read at each call, so the same lambda judges whatever the latest
            // refresh brought. Ids named in neither list are ignored: the checks hold even if
            // other members are in the report.
            const QStringList rows = rowsOf(&page, "userId");
            for (const QString &id : in) {
                if (!rows.contains(id))
                    return false;
            }
            for (const QString &id : out) {
                if (rows.contains(id))
                    return false;
            }
            return true;
        };
        QVERIFY(listed({"musteri006"}, {"musteri003"}));
        // The total agrees with the rows in hand, so the whole answer came within the first 30.
        QCOMPARE(engineOf(&page).totalCount, rowsOf(&page, "userId").size());
        // indexOf would give -1 for a member who is not listed; the check just above has already
        // made sure that musteri006 is.
        QCOMPARE(engineOf(&page)
                     .items.at(rowsOf(&page, "userId").indexOf("musteri006"))["daysSinceLastVisit"]
                     .toInt(),
                 40);

        // The filter panel's drop-downs show the choices; a choice reaches the next query.
        auto *status = page.findChild<widget::SDropDown *>("devamsizlikDurum");
        auto *maxDay = page.findChild<widget::SDropDown *>("devamsizlikMaxGun");
        QVERIFY(status && maxDay && page.findChild<widget::SDropDown *>("devamsizlikGun"));
        QCOMPARE(status->currentEntry()->objectId, QStringLiteral("aktif"));
        QCOMPARE(maxDay->currentEntry()->objectId, QStringLiteral("120"));
        // Both choices are made before one refresh, so a single query, the second, carries them
        // together.
        page.chooseStatus("hepsi");
        page.chooseMaxDay("hepsi");
        page.refresh();
        QTRY_VERIFY(loaded(&page, 2));
        QVERIFY(page.lastQuery()["maxDay"].isNull());
        QCOMPARE(page.lastQuery()["status"].toString(), QStringLiteral("hepsi"));
        // With no maximum and any status, 40, 20 and 35 days all pass the lower bound of 14. The
        // member who never came is counted from the registration.
        QVERIFY(listed({"musteri006", "musteri003", "musteriPano01"}, {}));
        page.chooseDay("21");
        page.refresh();
        QTRY_VERIFY(loaded(&page, 3));
        QCOMPARE(page.lastQuery()["dayCount"].toInt(), 21);
        // The bound moves to 21: 20 days falls short, while 40 and 35 still pass.
        QVERIFY(listed({"musteri006", "musteriPano01"}, {"musteri003"}));
        page.chooseDay("14");
        // The status stays at "hepsi" from before, which musteri003, without a package, needs to
        // be listed. Between 14 and 34 days only the 20 fits; 35 is one day too many and 40 is
        // well past.
        page.chooseMaxDay("34");
        page.refresh();
        QTRY_VERIFY(loaded(&page, 4));
        QVERIFY(listed({"musteri003"}, {"musteri006", "musteriPano01"}));

        // With one branch in the list, it goes as its id: only Kadıköy's members.
        useBranches({branchRecord("subeMerkez", "Kadıköy Merkez Şube")});
        // A new page, built after the branch list changed, so its own count of queries starts
        // again at 1 and its filters are back at the first choices.
        DevamsizlikRapor merkez(&m_branches);
        merkez.show();
        QTRY_VERIFY(loaded(&merkez, 1));
        QCOMPARE(merkez.lastQuery()["branch"].toString(), QStringLiteral("subeMerkez"));
        const QStringList kadikoy = rowsOf(&merkez, "userId");
        // musteri006 is the telling one: the same starting filters listed this member while both
        // branches were in the list.
        QVERIFY(!kadikoy.contains("musteri006") && !kadikoy.contains("musteri003"));
    }

    void absenceLists()
    {
        DevamsizlikRapor page(&m_branches);
        // The page is neither shown nor waited for here; its lists are there as soon as it is
        // built.
        QCOMPARE(page.dayList().size(), 365);
        QCOMPARE(page.dayList().first().objectId, QStringLiteral("1"));
        QCOMPARE(page.dayList().last().objectId, QStringLiteral("365"));
        QCOMPARE(page.dayList().last().label, "365 " + Lang::txt("gun_ve_oncesi"));
        // 600 entries: "hepsi" at the head, then the days up to 599.
        QCOMPARE(page.maxDayList().size(), 600);
        QCOMPARE(page.maxDayList().first().objectId, QStringLiteral("hepsi"));
        QCOMPARE(page.maxDayList().first().label, Lang::txt("hepsi"));
        QCOMPARE(page.maxDayList().last().objectId, QStringLiteral("599"));
        QStringList statuses;
        for (const widget::SDropDownModel &entry : page.statusList())
            statuses.append(entry.objectId);
        QCOMPARE(statuses, (QStringList{"hepsi", "aktif", "pasif"}));
        QCOMPARE(page.columnNames(), (QStringList{"avatar", "uname", "gsmNo", "email",
                                                  "daysSinceLastVisit", "lastVisitDate"}));
        // A row without "userId" opens nothing; the name opens the member.
        QVERIFY(!page.tapOf({{"uname", "Adsız"}}, "uname"));
        // The title of what opens is the text of the tapped cell's "uname", the target is the
        // row's "userId".
        const auto tap = page.tapOf({{"uname", "Kerem"}, {"userId", "musteri006"}}, "uname");
        QVERIFY(tap && tap->userId == u"musteri006" && tap->title == u"Kerem");
        // The row has its "userId", yet the e-mail cell opens nothing: the column decides as well
        // as the row.
        QVERIFY(!page.tapOf({{"uname", "Kerem"}, {"userId", "musteri006"}}, "email"));
    }

    // Three kinds of nothing come out as an empty text: no value, an empty text and the four
    // letters "null". A real message goes through unchanged.
    void lifting_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("shown");
        QTest::newRow("missing") << QJsonValue() << "";
        QTest::newRow("empty") << QJsonValue("") << "";
        QTest::newRow("the text null") << QJsonValue("null") << "";
        QTest::newRow("a message") << QJsonValue("İptal edildi") << "İptal edildi";
    }
    void lifting()
    {
        QFETCH(QJsonValue, value);
        QFETCH(QString, shown);
        QCOMPARE(engelIptalMesaji(value), shown);
    }

    void blockedMembers()
    {
        GecisEngeliOlanlarAutoRapor page(&m_branches);
        page.show();
        QTRY_VERIFY(loaded(&page, 1));
        QVERIFY(page.lastQuery()["branch"].toString().startsWith(u'['));
        // The seeded block of every branch and the lifted one, newest first.
        QCOMPARE(rowsOf(&page, "objectId"), (QStringList{"engelKerem01", "engelElifEski"}));
        QCOMPARE(rowsOf(&page, "uname"), (QStringList{"Kerem Arslan", "Elif Öztürk"}));
        // Same order as the ids above: the standing block has no message, the lifted one has.
        QCOMPARE(rowsOf(&page, "cancelMessage"), (QStringList{"", "İptal edildi"}));
        QVERIFY(!rowsOf(&page, "createdusername").first().isEmpty());
        QCOMPARE(page.columnNames(), (QStringList{"avatar", "uname", "createdusername", "createdAt",
                                                  "message", "cancelMessage"}));
        const QJsonObject row = engineOf(&page).items.first();
        // One row leads to two people. The member's name opens the blocked member, the other name
        // opens whoever is in "createdUser"; without that id, as checked below, there is nothing
        // to open.
        const auto member = page.tapOf(row, "uname");
        QVERIFY(member && member->userId == u"musteri006");
        const auto staff = page.tapOf(row, "createdusername");
        QVERIFY(staff && staff->userId == row["createdUser"].toString());
        QVERIFY(!page.tapOf({{"createdusername", "Biri"}}, "createdusername"));

        // With one branch in the list, it goes as its id; both seeded blocks hold everywhere.
        useBranches({branchRecord("subeAtashr", "Ataşehir Şube")});
        // Built after the change of branches; the first page was opened with both branches and
        // sent its query with the list.
        GecisEngeliOlanlarAutoRapor atashr(&m_branches);
        atashr.show();
        QTRY_VERIFY(loaded(&atashr, 1));
        QCOMPARE(atashr.lastQuery()["branch"].toString(), QStringLiteral("subeAtashr"));
        QCOMPARE(engineOf(&atashr).items.size(), 2);
    }

    // Each row grants one right and says which of the two reports it opens. The first two rows are
    // opposites, so a report that looked at the wrong right would fail one of them.
    void access_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("absences");
        QTest::addColumn<bool>("blocks");
        QTest::newRow("passes") << QJsonObject(Staff().grant("geciskontrol-turnikeGecisleri"))
                                << true << false;
        QTest::newRow("blocks") << QJsonObject(Staff().grant("geciskontrol-gecisEngelemeleri"))
                                << false << true;
        QTest::newRow("whole module")
            << QJsonObject(Staff().grant("geciskontrol-full")) << true << true;
    }
    void access()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, absences);
        QFETCH(bool, blocks);
        // Replaces the administrator signed in by init(). The user id is the same for each row, so
        // only the grants differ; the pages are built after this so that they meet the new rights.
        m_app->signIn(staff, {.userId = StandinFixture::kAdminUserId});
        DevamsizlikRapor absence(&m_branches);
        GecisEngeliOlanlarAutoRapor blocked(&m_branches);
        QCOMPARE(engineOf(&absence).isAuthority(), absences);
        QCOMPARE(engineOf(&blocked).isAuthority(), blocks);
    }

    void renders()
    {
        for (const char *language : {"tr", "ar"}) {
            // Declared before the pages, so it is destroyed after them: they are built, filled and
            // drawn in this language, and it ends with the round of the loop.
            testsupport::LanguageScope scope(QString::fromLatin1(language));
            DevamsizlikRapor absence(&m_branches);
            // The page is not shown here and its first query still goes out. Waiting for it keeps
            // the refresh below from being mistaken for the first load.
            QTRY_VERIFY(loaded(&absence, 1));
            // Every member away for 14 days, those who never came among them.
            absence.chooseStatus("hepsi");
            absence.chooseMaxDay("hepsi");
            absence.refresh();
            QTRY_VERIFY(loaded(&absence, 2));
            GecisEngeliOlanlarAutoRapor blocked(&m_branches);
            // Both reports have their rows before the sizes are gone through, so the pictures show
            // filled tables.
            QTRY_VERIFY(loaded(&blocked, 1));
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                testsupport::renderAt(
                    absence, QStringLiteral("devamsizlik-") + QLatin1String(language), size);
                testsupport::renderAt(
                    blocked, QStringLiteral("engelliler-") + QLatin1String(language), size);
            }
        }
    }
};

QTEST_MAIN(TestUyeRaporlari)
#include "tst_uye_raporlari.moc"
