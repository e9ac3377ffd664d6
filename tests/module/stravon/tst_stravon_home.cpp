// The program's home pages: how the dashboard's figures are read (counts, texts, lists, ages),
// what the standard and the classic page show to whom, a failed load with its retry, the
// counters' dialogs, the narrow layouts, the live passes of the classic page, the switch between
// the two pages over the stand-in, and what the main module registers for whom.
#include "app/app_assembly.h"
#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "core/websocket/websocket_notifier.h"
#include "module/stravon/notifier/stravon_home_notifier.h"
#include "module/stravon/stravon_module.h"
#include "module/stravon/view/page/home/home_cards.h"
#include "module/stravon/view/page/home/son_turnike_gecis_home_widget.h"
#include "module/stravon/view/page/home/stravon_home_page.h"
#include "module/stravon/view/profile/user_qr_page.h"
#include "page/framed_dialog.h"
#include "page/loader_dialog.h"
#include "shell/app_start.h"
#include "shell/main_screen.h"
#include "shell/manager_home_page.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/module_registration.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "support/widget_waits.h"
#include "template/theme/s_alert.h"
#include "template/visual_templates.h"
#include "widget/branch/branch_notifier.h"
#include "widget/theme_fixture.h"

#include <QDir>
#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <cmath>
#include <memory>

using namespace core;
using stravon::HomeFigures;
using stravon::StravonHomeNotifier;
using testsupport::laidOut;
using testsupport::SignedInApp;
using testsupport::Staff;

Q_DECLARE_METATYPE(QJsonValue)

namespace {

constexpr int kLimit = 10000;

// The two counts come in different forms, dogumGunuSayisi as a number and bugunPaketiBitecekler as
// the text "1". The pages have to read both: countersOpenTheirLists still expects 1 on the ending
// counter from the text.
QJsonObject figuresReply()
{
    // The reply is handed over as it stands, with no filter by day. This member, born on 28
    // February, is therefore listed as today's birthday whatever the date of the run, and tests on
    // this record may not rely on the age shown.
    const QJsonObject birthday{{"__className", "_User"},
                               {"objectId", "m1"},
                               {"uname", "Selin Aydın"},
                               {"branchName", "Kadıköy"},
                               {"birthday", "1990-02-28T00:00:00.000Z"},
                               {"avatar", ""}};
    const QJsonObject ending{{"__className", "GymUserPackets"},
                             {"objectId", "p1"},
                             {"userId", "m2"},
                             {"uname", "Ayşe Yılmaz"},
                             {"packName", "Aylık Fitness"},
                             {"branchName", "Kadıköy"}};
    return {{"dogumGunuSayisi", 1},
            {"bugunPaketiBitecekler", "1"},
            {"bugunDogumGunleri", QJsonArray{birthday}},
            {"bugunPaketiBitecekKisiler", QJsonArray{ending}},
            {"uyari", "Havuz bakımda."},
            {"hesapBilgileri", "<b>Lisans:</b> Profesyonel"}};
}

//! A dashboard that answers `reply` (or fails with `failure`) and counts its calls.
struct FakeDashboard
{
    // Read when a call is made, not when the dashboard or its factory is set up, so a test may
    // edit the reply up to the load that should see it.
    QJsonObject reply = figuresReply();
    // While this holds a text, the calls fail with it. Resetting it makes the next call answer
    // `reply`, which is how a test turns a failed load into a good retry.
    std::optional<QString> failure;
    // Raised before the failure is looked at, so failed loads count too: one failed load and one
    // good retry give 2.
    int calls = 0;
    // Empty both before the first call and after a call for no particular branch. A test that
    // expects no branch has to check `calls` as well to tell the two apart.
    std::optional<QString> lastBranch;

    // The returned callable keeps a pointer to this dashboard. The dashboard must therefore stay
    // alive, and in place, for as long as a page or notifier can still load.
    StravonHomeNotifier::HomePageCall call()
    {
        // The captured pointer lives in the lambda object, not in the coroutine's frame, so the
        // lambda must not be destroyed while its coroutine is suspended. The body awaits nothing,
        // so it runs through to its co_return without such a pause. Adding a co_await here would
        // make the lifetime of the stored callable matter.
        return [this](std::optional<QString> branch, QString) -> QCoro::Task<RestResult> {
            ++calls;
            lastBranch = branch;
            if (failure)
                co_return RestResult::failure(*failure);
            RestResult result = RestResult::ok();
            result.result = reply;
            co_return result;
        };
    }
    // A page may call this again, for example after a branch change, and gets a new notifier that
    // belongs to the parent it passed. All these notifiers share this one dashboard, so `calls`
    // adds up over them.
    stravon::HomePageBase::NotifierFactory factory()
    {
        return [this](QObject *parent) { return new StravonHomeNotifier(call(), parent); };
    }
};

//! Loads `notifier` and waits for the load to end.
bool loaded(StravonHomeNotifier &notifier)
{
    // The wrapper gives the load a value, so that an empty result from awaitWithin means the load
    // did not end in time. True says nothing about success: a load that failed also ends, and
    // callers check failure() themselves. The notifier is passed as an argument because arguments
    // are copied into the coroutine's frame, while captures are not.
    auto load = [](StravonHomeNotifier *target) -> QCoro::Task<bool> {
        co_await target->load();
        co_return true;
    };
    return testsupport::awaitWithin(load(&notifier)).has_value();
}

// Searches the whole tree below `root` and gives null when no child has both the name and the
// type. The tests use the null to prove that a part is absent, so a misspelt name would make such
// a check pass without testing anything.
template <typename T> T *named(QWidget *root, const char *name)
{
    return root->findChild<T *>(QLatin1String(name));
}

// The QVERIFY inside returns from this helper alone. When the layout does not settle, the test is
// marked as failed and no picture is saved, but the caller goes on with its next step.
void render(QWidget &page, const QString &name, QSize size)
{
    if (!testsupport::rendering())
        return;
    page.resize(size);
    page.show();
    QVERIFY(laidOut(&page));
    testsupport::saveRender(&page, name);
}

// Members with a fixed birthday (not one relative to the seeding) born on today's day of the year,
// as the home counts them.
QStringList fixedBirthdaysToday(SignedInApp &app)
{
    const QDate today = QDate::currentDate();
    QStringList ids;
    for (const standin::Record &member :
         app.standin().store().listInAnyTenant(QStringLiteral("_User"))) {
        // What counts is a customer who is neither staff nor removed. Records that carry
        // birthdayYearsBeforeSeed are left out because loadsTodayOverTheStandin adds those two by
        // itself; counting them here too would make its expected number too high.
        const QJsonObject &fields = member.fields;
        if (fields.value(QStringLiteral("tip")).toString() != QLatin1String("musteri") ||
            fields.value(QStringLiteral("isStaff")).toBool() ||
            fields.value(QStringLiteral("remove")).toBool() ||
            fields.contains(QStringLiteral("birthdayYearsBeforeSeed")))
            continue;
        QDate birthday;
        // The keys are tried in this order and the first readable date wins, so birthDate matters
        // only for a member whose birthday is missing or unreadable.
        for (const char *key : {"birthday", "birthDate"}) {
            const QString text = fields.value(QLatin1String(key)).toString();
            const QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
            // A moment marked with Z is taken on its UTC day. 1990-12-31T00:00:00.000Z stays 31
            // December, whereas the local day west of Greenwich would be the 30th and the member
            // would be counted on the wrong date.
            birthday = moment.isValid() ? moment.toUTC().date()
                                        : QDate::fromString(text.left(10), Qt::ISODate);
            if (birthday.isValid())
                break;
        }
        // The year plays no part. Someone born on 29 February matches on that day alone, so in a
        // common year neither 28 February nor 1 March counts them.
        if (birthday.isValid() && birthday.month() == today.month() &&
            birthday.day() == today.day())
            ids.append(member.objectId);
    }
    // The caller needs the ids and not just their number: it adds the size to the expected count
    // and later leaves these members out when it compares ages.
    return ids;
}

} // namespace

class TestStravonHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    void initTestCase()
    {
        // Put into the environment before the first test builds its app, and left there for the
        // rest of the process. The value names a target on the local machine, so no outside host
        // is involved.
        qputenv("STRAVON_INTERNET_PROBES", "127.0.0.1:9:closed");
        qRegisterMetaType<QJsonValue>();
    }

    // Runs before each test and before each data row, so a template or dark mode chosen in one of
    // them does not carry over to the next.
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    // Pages that are local to a test method are already destroyed when this runs, so the theme
    // outlives the widgets painted with it.
    void cleanup() { m_theme.reset(); }

    // ---- reading the figures -------------------------------------------------------------

    void countsReadAsWholeNumbers_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("expected");
        QTest::newRow("number") << QJsonValue(7) << 7;
        QTest::newRow("text") << QJsonValue("7") << 7;
        // A fraction is refused, not cut off: 7.5 gives 0 and not 7, both as a text and as a
        // number.
        QTest::newRow("decimal text") << QJsonValue("7.5") << 0;
        QTest::newRow("decimal number") << QJsonValue(7.5) << 0;
        QTest::newRow("empty text") << QJsonValue("") << 0;
        // QJsonObject gives Undefined for a key it does not have, so this row covers a reply
        // without the count.
        QTest::newRow("absent") << QJsonValue(QJsonValue::Undefined) << 0;
        // A flag is not converted: true gives 0, not 1. In the same way the next row's list gives
        // 0 although its one element is a readable number.
        QTest::newRow("flag") << QJsonValue(true) << 0;
        QTest::newRow("list") << QJsonValue(QJsonArray{7}) << 0;
    }
    void countsReadAsWholeNumbers()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, expected);
        QCOMPARE(stravon::readHomeCount(value), expected);
    }

    // Empty texts are no warning; values of the wrong kind keep their defaults.
    void figuresKeepSoundDefaults()
    {
        const HomeFigures empty = stravon::readHomeFigures(QJsonObject{});
        QCOMPARE(empty.dogumGunuSayisi, 0);
        QVERIFY(empty.bugunDogumGunleri.isEmpty());
        QVERIFY(!empty.uyari && !empty.hesapBilgileri);

        // Each key is wrong in its own way: an empty text, a list where a text is due, a map where
        // a list is due, and a list that mixes a text with a map. Reading them together also shows
        // that one bad value does not spoil the others.
        const HomeFigures odd = stravon::readHomeFigures(QJsonObject{
            {"uyari", ""},
            {"hesapBilgileri", QJsonArray{"x"}},
            {"bugunDogumGunleri", QJsonObject{{"a", 1}}},
            {"bugunPaketiBitecekKisiler", QJsonArray{"text", QJsonObject{{"uname", "A"}}}}});
        QVERIFY(!odd.uyari);
        QVERIFY(!odd.hesapBilgileri);
        QVERIFY(odd.bugunDogumGunleri.isEmpty());
        // Elements are judged one by one: the plain text is dropped and the map is kept, so one of
        // the two remains. The list as a whole is not thrown away for its bad element.
        QCOMPARE(odd.bugunPaketiBitecekKisiler.size(), 1);
        // A reply that is no map at all is read like an empty one, without a failure.
        QCOMPARE(stravon::readHomeFigures(QJsonValue("not a map")).dogumGunuSayisi, 0);
    }

    void agesByDayAndMonth_data()
    {
        QTest::addColumn<QString>("birthday");
        QTest::addColumn<QDate>("today");
        QTest::addColumn<int>("expected");
        QTest::newRow("birthday today") << "1990-12-19T00:00:00.000Z" << QDate(2026, 12, 19) << 36;
        // The difference in years is 2026 - 1990 = 36, less one because the 20th is still ahead on
        // the 19th.
        QTest::newRow("tomorrow") << "1990-12-20T00:00:00.000Z" << QDate(2026, 12, 19) << 35;
        // The month decides before the day. Day 30 is greater than 19, so a comparison by day
        // alone would take this birthday as still to come and give 35.
        QTest::newRow("last month") << "1990-11-30" << QDate(2026, 12, 19) << 36;
        // January is next month, but this year's 5 January has already passed, so the full 2026 -
        // 1990 = 36 counts.
        QTest::newRow("next month") << "1990-01-05" << QDate(2026, 12, 19) << 36;
        // In a common year the new age starts on 1 March. On 28 February 2025 the member is still
        // 2025 - 2000 - 1 = 24, and the next row gives 25 one day later.
        QTest::newRow("29 February on 28 February") << "2000-02-29" << QDate(2025, 2, 28) << 24;
        QTest::newRow("29 February on 1 March") << "2000-02-29" << QDate(2025, 3, 1) << 25;
        QTest::newRow("29 February on 29 February") << "2000-02-29" << QDate(2028, 2, 29) << 28;
    }
    void agesByDayAndMonth()
    {
        QFETCH(QString, birthday);
        QFETCH(QDate, today);
        QFETCH(int, expected);
        // The expected age is wrapped in an optional so that a birthday read as "no age" fails the
        // comparison and is not mistaken for some number.
        QCOMPARE(stravon::home::memberAge(QJsonValue(birthday), today),
                 std::optional<int>(expected));
    }

    void unreadableBirthdayHasNoAge()
    {
        // A text that is no date and a null value both give an empty result. An age of 0 would be
        // a real answer, that of a newborn, so the two must stay distinct.
        QVERIFY(!stravon::home::memberAge(QJsonValue("yarın"), QDate(2026, 1, 1)));
        QVERIFY(!stravon::home::memberAge(QJsonValue(), QDate(2026, 1, 1)));
    }

    // The account text's height for a width is the height of its text laid out at that width,
    // at the view's own width and at others, and follows a new text and a new font.
    void accountTextHeightFollowsWidthTextAndFont()
    {
        // Measures on a clone, because setting the text width on the view's own document would
        // change the very layout under test. The clone has no parent, so the unique_ptr has to
        // delete it. The height is rounded up: a layout 50.2 pixels high needs 51, or its last
        // line would lose a strip.
        const auto laidOutHeight = [](const QTextDocument *text, int width) {
            std::unique_ptr<QTextDocument> copy(text->clone());
            copy->setTextWidth(width);
            return int(std::ceil(copy->size().height()));
        };
        stravon::home::AccountHtmlView view(
            QStringLiteral("<b>Lisans:</b> Profesyonel paket, 3 şube<br>Destek hattı: "
                           "<b>0850 555 00 00</b><br><a href=\"https://x.example\">x.example</a>"));
        view.resize(230, 80);
        view.show();
        QVERIFY(laidOut(&view));
        // Taken after the view is shown and laid out, since the viewport has its real width only
        // then.
        const int own = view.viewport()->width();
        const auto check = [&](const char *step) {
            // The view's own width and the one a pixel wider are asked right after each other,
            // between narrower and wider ones. A height remembered for one width and returned for
            // another shows up as soon as the lines break differently.
            for (const int width : {90, 160, own, own + 1, 400}) {
                QVERIFY2(view.heightForWidth(width) == laidOutHeight(view.document(), width),
                         qPrintable(QStringLiteral("%1 at %2").arg(step).arg(width)));
            }
        };
        check("first text");
        // Proves that the sample text really wraps. If it had the same height at 90 and at 400,
        // the checks above would also pass for a view that ignores the width.
        QVERIFY(view.heightForWidth(90) > view.heightForWidth(400));
        // Replaces the text without touching the view's size, so a height kept from the first text
        // would now be wrong.
        view.setHtml(QStringLiteral("<p>%1</p>").arg(QStringLiteral("Destek hattı ").repeated(12)));
        check("longer text");
        QFont larger = view.document()->defaultFont();
        larger.setPixelSize(20);
        // The font is changed on the document and not on the widget, so the text and the size stay
        // the same while the heights grow.
        view.document()->setDefaultFont(larger);
        check("larger font");
    }

    // ---- the notifier over the stand-in --------------------------------------------------

    void loadsTodayOverTheStandin()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        StravonHomeNotifier all;
        // No branch stands for all branches together; the notifier further down narrows the same
        // figures to one.
        all.init(std::nullopt, QStringLiteral("v3"));
        // The notifier counts as loading from init on, before load has been called. A page built
        // at this point can show that it is waiting instead of zero counts that nobody has read
        // yet.
        QVERIFY(all.isLoading());
        QVERIFY(loaded(all));
        QVERIFY2(!all.failure(), qPrintable(all.failure() ? *all.failure()->message : QString()));
        // The two seeded for today, and members of other fixtures whose fixed birthday falls on
        // the day the test runs (one is born on 31 December).
        const QStringList fixedBirthdays = fixedBirthdaysToday(*app);
        // On a day with no fixed birthday this is 2; on 31 December the member mentioned above
        // makes it at least 3. A constant 2 would fail on such days.
        const int birthdays = 2 + int(fixedBirthdays.size());
        QCOMPARE(all.dogumGunuSayisi(), birthdays);
        QCOMPARE(all.bugunDogumGunleri().size(), birthdays);
        QCOMPARE(all.bugunPaketiBitecekler(), 1);
        QCOMPARE(all.bugunPaketiBitecekKisiler().at(0).get("userId").toString(),
                 QStringLiteral("anasayfaBitis01"));
        QCOMPARE(all.bugunPaketiBitecekKisiler().at(0).get("packName").toString(),
                 QStringLiteral("Aylık Fitness"));
        QVERIFY(all.uyari().has_value());
        QVERIFY(all.hesapBilgileri()->contains(QStringLiteral("<b>")));
        QVERIFY(!all.isLoading());
        // Every seeded birthday is today: the age is the seeded number of years.
        QStringList ages;
        // Members with a fixed birthday are skipped because their age depends on the year of the
        // run. For the seeded ones the distance in years is fixed, so their ages can be written
        // down.
        for (const ServerRecord &record : all.bugunDogumGunleri())
            if (!fixedBirthdays.contains(record.get("objectId").toString()))
                ages.append(QString::number(
                    *stravon::home::memberAge(record.get("birthday"), QDate::currentDate())));
        // The order of the list is not part of the check, so the ages are sorted first. Sorting
        // them as texts is enough here because both have two digits.
        ages.sort();
        QCOMPARE(ages, (QStringList{"28", "41"}));

        StravonHomeNotifier kadikoy;
        kadikoy.init(ServerRecord(QStringLiteral("Sube"), {{"objectId", "subeMerkez"}}),
                     QStringLiteral("v1"));
        QVERIFY(loaded(kadikoy));
        QVERIFY(!kadikoy.failure());
        // Both counts drop to 0 for this branch although the notifier for all branches has just
        // read some, which shows that the branch reaches the query and narrows the figures.
        QCOMPARE(kadikoy.dogumGunuSayisi(), 0);
        QCOMPARE(kadikoy.bugunPaketiBitecekler(), 0);
        QVERIFY(kadikoy.uyari().has_value()); // the club's warning holds for every branch
    }

    void dashboardNeedsStaffAndAVersion()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY(app->isReady());
        ApiRequest api;
        // The sign-in is an administrator's, so the refusal comes from the version "v2" and not
        // from missing rights; v1 and v3 are answered in the test above.
        auto refused = testsupport::awaitWithin(
            api.get(QStringLiteral("stravon-panel"), QStringLiteral("home-page?versiyon=v2")));
        // The first half requires that an answer arrived at all. A request that ran out of time
        // gives no result and fails here, and is not taken for a refusal.
        QVERIFY(refused && !refused->success);
        // %2F is an encoded slash, so the branch arrives as "a/b". The version is a good one this
        // time, which leaves the branch as the reason for the refusal.
        auto branchTrick = testsupport::awaitWithin(api.get(
            QStringLiteral("stravon-panel"), QStringLiteral("home-page?versiyon=v1&branch=a%2Fb")));
        QVERIFY(branchTrick && !branchTrick->success);
    }

    // The club's warning reads on its box in every template, light and dark: in dark mode it
    // was the light mode's dark red on a dark red box.
    void warningReadsInEveryTheme()
    {
        auto app = SignedInApp::local(Staff::admin());
        FakeDashboard dashboard;
        widget::BranchNotifier branches;
        // Weak combinations are collected and judged after the loops, so a single run names each
        // of them with its measured values and does not stop at the first.
        QStringList faint;
        for (const auto &shown : tmpl::allTemplates()) {
            for (const bool dark : {false, true}) {
                m_theme->notifier().applyTemplate(shown->templateName());
                // The notifier offers a toggle and no setter, so the current mode is compared
                // first. Toggling without the check would swap light and dark whenever the mode
                // was already the wanted one.
                if (dark != m_theme->notifier().isDarkMode())
                    m_theme->notifier().toggleTheme();
                // Built anew for each combination, after the template and the mode are set, so the
                // picture cannot contain colours from the previous round.
                stravon::StravonHomePageV3 page(&branches, dashboard.factory());
                page.resize(1366, 768);
                page.show();
                QTRY_VERIFY(!page.notifier()->isLoading());
                auto *warning = named<tmpl::SAlert>(&page, "homeWarning");
                QVERIFY(warning);
                QVERIFY(laidOut(&page));
                const QImage shot = page.grab().toImage();
                // Gives a part's place in the page's coordinates, which are those of the grabbed
                // picture. A widget's own geometry is relative to its parent and would point at
                // the wrong pixels.
                const auto placed = [&page](const QWidget *part) {
                    return QRect(part->mapTo(&page, QPoint()), part->size());
                };
                const QRect box = placed(warning);
                // The box's own colour in its padding, clear of the border.
                const QColor ground = shot.pixelColor(box.center().x(), box.top() + 5);
                const QList<QLabel *> labels = warning->findChildren<QLabel *>();
                // The lines below take the first label as the icon and the last as the text. This
                // check guards that reading: with a third label in the box, one of them would go
                // unmeasured.
                QCOMPARE(labels.size(), 2);
                const qreal icon = strongestContrast(shot, placed(labels.first()), ground);
                const qreal text = strongestContrast(shot, placed(labels.last()), ground);
                // Saved before the contrast is judged, so that a combination which fails also
                // leaves its picture.
                if (const QString folder = testsupport::renderDir(); !folder.isEmpty()) {
                    shot.copy(box.adjusted(-8, -8, 8, 8))
                        .save(QStringLiteral("%1/home-warning-%2-%3.png")
                                  .arg(folder, shown->templateName(), dark ? "dark" : "light"));
                }
                // The two bounds apply separately, the text having the stricter one. An icon at
                // 3.5 passes while a text at 3.5 is reported, and one of the two being too faint
                // is enough to list the combination.
                if (icon < 3.0 || text < 4.5)
                    faint.append(QStringLiteral("%1 %2: text %3, icon %4 on %5")
                                     .arg(shown->templateName(), dark ? "dark" : "light")
                                     .arg(text, 0, 'f', 2)
                                     .arg(icon, 0, 'f', 2)
                                     .arg(ground.name()));
            }
        }
        QVERIFY2(faint.isEmpty(), qPrintable(faint.join(QStringLiteral("; "))));
    }

    // ---- failure and retry ---------------------------------------------------------------

    // A failed load is a failure with "tekrar_dene", never zero counts; the retry loads again.
    void failedLoadOffersRetry()
    {
        auto app = SignedInApp::local(Staff::admin());
        FakeDashboard dashboard;
        dashboard.failure = QStringLiteral("Sunucuya ulaşılamadı.");
        widget::BranchNotifier branches;
        stravon::StravonHomePageV3 page(&branches, dashboard.factory());
        page.resize(1366, 768);
        // The page is never shown in this test, so the load has to start without a show event.
        QTRY_VERIFY(!page.notifier()->isLoading());
        QVERIFY(page.notifier()->failure().has_value());
        QVERIFY(named<QWidget>(&page, "homeFiguresFailure"));
        QVERIFY(!named<stravon::home::StatCounter>(&page, "homeBirthdayCounter"));
        QVERIFY(!named<tmpl::SAlert>(&page, "homeWarning"));

        // The fake decides at the moment of the call, so the failure must be gone before the
        // click; otherwise the retry would fail again.
        dashboard.failure.reset();
        auto *retry = named<QWidget>(&page, "homeFiguresRetry");
        QVERIFY(retry);
        QTest::mouseClick(retry, Qt::LeftButton);
        // Exactly two: the first load and the one the click started. A retry that the page made on
        // its own would already have raised the number.
        QTRY_COMPARE(dashboard.calls, 2);
        QTRY_VERIFY(named<stravon::home::StatCounter>(&page, "homeBirthdayCounter"));
        QVERIFY(!page.notifier()->failure());
        // Waited for, because the old panel may be removed a turn of the event loop later than the
        // new counters appear.
        QTRY_VERIFY(!named<QWidget>(&page, "homeFiguresFailure"));
    }

    // ---- standard page -------------------------------------------------------------------

    void standardPageByRole_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("noBanner");
        QTest::addColumn<bool>("bar");
        QTest::addColumn<bool>("warning");
        QTest::addColumn<bool>("banner");
        QTest::addColumn<bool>("counters");
        QTest::addColumn<bool>("account");
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << false << true << true << true << true << true;
        // The same rights as the row above with the account's noBanner set. Only the banner goes;
        // the counters and the account card stay.
        QTest::newRow("administrator without banner")
            << QJsonObject(Staff::admin()) << true << true << true << false << true << true;
        // A manager gets the bar with its warning but not the banner, the counters or the account
        // card, so the bar and its contents follow different rights.
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << false << true << true << false
                                 << false << false;
        QTest::newRow("turnstile commands only")
            << QJsonObject(Staff().grant("geciskontrol-turnikeKomutVerme")) << false << true << true
            << false << false << false;
        QTest::newRow("no turnstile commands")
            << QJsonObject(Staff().grant("musteri-full")) << false << false << false << false
            << false << false;
    }
    void standardPageByRole()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, noBanner);
        QFETCH(bool, bar);
        QFETCH(bool, warning);
        QFETCH(bool, banner);
        QFETCH(bool, counters);
        QFETCH(bool, account);
        auto app = SignedInApp::local(staff);
        // Set after the sign-in, which provides the account, and before the page is built, so that
        // the page sees it from the start.
        AppContext::instance().currentAccount->noBanner = noBanner;
        FakeDashboard dashboard;
        widget::BranchNotifier branches;
        stravon::StravonHomePageV3 page(&branches, dashboard.factory());
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY(!page.notifier()->isLoading());
        QVERIFY(named<QWidget>(&page, "homeButtonGridPanel"));
        // Presence is compared with the expected flag, so a part shown to someone who should not
        // have it fails just like a missing one.
        QCOMPARE(named<QWidget>(&page, "homeLeftBar") != nullptr, bar);
        // The switch has no column of its own: it is expected exactly where the bar is.
        QCOMPARE(named<QWidget>(&page, "homeSwitchButton") != nullptr, bar);
        QCOMPARE(named<tmpl::SAlert>(&page, "homeWarning") != nullptr, warning);
        QCOMPARE(named<QWidget>(&page, "homeBanner") != nullptr, banner);
        QCOMPARE(named<QWidget>(&page, "homeBirthdayCounter") != nullptr, counters);
        QCOMPARE(named<QWidget>(&page, "homeAccountCard") != nullptr, account);
        // Without the card there is nothing to look into, and named would return null here, so the
        // contents are checked only where the row expects the card.
        if (account) {
            QVERIFY(named<stravon::home::AccountHtmlView>(&page, "homeAccountHtml")
                        ->toPlainText()
                        .contains(QStringLiteral("Profesyonel")));
            QCOMPARE(named<QLabel>(&page, "homeAccount_tesis_kodu")->text(),
                     AppContext::instance().currentAccount->accountNo);
        }
    }

    // The counters show the server's counts and open their lists.
    void countersOpenTheirLists()
    {
        auto app = SignedInApp::local(Staff::admin());
        testsupport::PageWindow window;
        FakeDashboard dashboard;
        // Count and list are emptied together so that the reply stays consistent. The ending
        // figures keep their one entry, which gives one test both an empty and a filled dialog.
        dashboard.reply.insert("dogumGunuSayisi", 0);
        dashboard.reply.insert("bugunDogumGunleri", QJsonArray{});
        widget::BranchNotifier branches;
        auto *page = new stravon::StravonHomePageV3(&branches, dashboard.factory());
        window.navigator->replaceAll(page);
        QTRY_VERIFY(!page->notifier()->isLoading());
        auto *birthdays = named<stravon::home::StatCounter>(page, "homeBirthdayCounter");
        auto *endings = named<stravon::home::StatCounter>(page, "homeEndingCounter");
        QCOMPARE(birthdays->count(), 0);
        QCOMPARE(endings->count(), 1);

        QTest::mouseClick(endings, Qt::LeftButton);
        // The dialog may delete itself once it is closed. The guarded pointer turns null then,
        // where a plain one would be left dangling.
        QPointer<FramedDialog> dialog;
        // The lookup is part of the polled condition and is repeated until the dialog exists. The
        // extra parentheses mark the assignment as intended.
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()));
        QTRY_VERIFY(dialog->isVisible());
        QCOMPARE(dialog->findChildren<QWidget *>(QStringLiteral("homeTodayRow")).size(), 1);
        dialog->reject();
        // Either outcome is fine, hidden or already deleted. The null test has to come first
        // because the second half calls into the dialog.
        QTRY_VERIFY(!dialog || !dialog->isVisible());

        QTest::mouseClick(birthdays, Qt::LeftButton);
        // Here visibility belongs to the same condition as the lookup: the first dialog may still
        // exist, hidden, and be the one found. The search is then repeated until it returns a
        // dialog that is on screen.
        QTRY_VERIFY((dialog = window.window->findChild<FramedDialog *>()) && dialog->isVisible());
        QVERIFY(dialog->findChildren<QWidget *>(QStringLiteral("homeTodayRow")).isEmpty());
        QCOMPARE(dialog->findChild<QLabel *>(QStringLiteral("homeTodayEmpty"))->text(),
                 Lang::txt(QStringLiteral("bugun_dogun_gunu_bulunamadi")));
        dialog->reject();
    }

    // Below 992 the bar stands above the grid and the whole column scrolls; a new notifier is
    // made only for another branch.
    void narrowStandardPageAndBranches()
    {
        auto app = SignedInApp::local(Staff::admin());
        FakeDashboard dashboard;
        widget::BranchNotifier branches;
        QWidget window;
        window.resize(700, 900);
        auto *layout = new QVBoxLayout(&window);
        auto *page = new stravon::StravonHomePageV3(&branches, dashboard.factory());
        layout->addWidget(page);
        window.show();
        QTRY_VERIFY(!page->notifier()->isLoading());
        QTRY_VERIFY(named<QScrollArea>(page, "homeStandardMobile"));
        QVERIFY(!named<QScrollArea>(page, "homeLeftBarScroll"));
        window.resize(1366, 768);
        // The same page changes its layout on a resize in both directions; the wide bar was absent
        // a moment ago at 700.
        QTRY_VERIFY(named<QScrollArea>(page, "homeLeftBarScroll"));

        // Still one load after the change of layout: the figures already read are used again.
        QCOMPARE(dashboard.calls, 1);
        QVERIFY(!dashboard.lastBranch);
        branches.setTesis(ServerRecord(QStringLiteral("Sube"), {{"objectId", "subeAtashr"}}));
        QTRY_COMPARE(dashboard.calls, 2);
        QCOMPARE(dashboard.lastBranch, std::optional<QString>(QStringLiteral("subeAtashr")));
        // A new record object with the same objectId. It counts as the same branch, so the
        // comparison must go by id and not by object.
        branches.setTesis(ServerRecord(QStringLiteral("Sube"), {{"objectId", "subeAtashr"}}));
        // Gives work queued by the branch change a chance to run. Without it the next line could
        // pass simply because a second load had not started yet.
        QCoreApplication::processEvents();
        QCOMPARE(dashboard.calls, 2);
    }

    // ---- classic page --------------------------------------------------------------------

    void classicPageColumns_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("left");
        QTest::addColumn<bool>("passes");
        QTest::addColumn<bool>("ending");
        QTest::newRow("administrator") << QJsonObject(Staff::admin()) << true << true << true;
        // One grant opens one part: the ending card appears while the left column and the passes
        // stay away.
        QTest::newRow("ending memberships only")
            << QJsonObject(Staff().grant("abonelik-st_azalan_liste")) << false << false << true;
        QTest::newRow("nothing granted") << QJsonObject(Staff()) << false << false << false;
        // The right to see today's birthdays is enough to bring up the left column, even without
        // the other two parts.
        QTest::newRow("birthdays only")
            << QJsonObject(Staff().grant("musteri-bugunDogumGunuOlanlar")) << true << false
            << false;
    }
    void classicPageColumns()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, left);
        QFETCH(bool, passes);
        QFETCH(bool, ending);
        auto app = SignedInApp::local(staff);
        FakeDashboard dashboard;
        widget::BranchNotifier branches;
        stravon::StravonHomePageV1 page(&branches, dashboard.factory());
        page.resize(1366, 768);
        QTRY_VERIFY(!page.notifier()->isLoading());
        QCOMPARE(named<QWidget>(&page, "homeClassicLeft") != nullptr, left);
        QCOMPARE(named<QWidget>(&page, "sonTurnikeGecisHome") != nullptr, passes);
        QCOMPARE(named<QWidget>(&page, "homeEndingCard") != nullptr, ending);
        // Banner, account card and the switch are everybody's.
        QVERIFY(named<QWidget>(&page, "homeBanner"));
        QVERIFY(named<QWidget>(&page, "homeAccountCard"));
        QVERIFY(named<QWidget>(&page, "homeSwitchButton"));
        // Holds for the administrator's row as well: this page has the account card but not the
        // HTML text that the standard page puts on its own.
        QVERIFY(!named<stravon::home::AccountHtmlView>(&page, "homeAccountHtml"));
    }

    void classicListsAndEmptyTexts()
    {
        auto app = SignedInApp::local(Staff::admin());
        FakeDashboard dashboard;
        // Only the list is emptied, while the reply's count stays "1". The card must follow the
        // list, or it would show neither rows nor its empty text.
        dashboard.reply.insert("bugunPaketiBitecekKisiler", QJsonArray{});
        widget::BranchNotifier branches;
        stravon::StravonHomePageV1 page(&branches, dashboard.factory());
        QTRY_VERIFY(!page.notifier()->isLoading());
        auto *birthdays = named<QWidget>(&page, "homeBirthdaysCard");
        QCOMPARE(birthdays->findChildren<QWidget *>(QStringLiteral("homeTodayRow")).size(), 1);
        QVERIFY(birthdays->findChild<QLabel *>(QStringLiteral("homeAgePill")));
        auto *ending = named<QWidget>(&page, "homeEndingCard");
        QCOMPARE(ending->findChild<QLabel *>(QStringLiteral("homeTodayEmpty"))->text(),
                 Lang::txt(QStringLiteral("paketi_bitecek_kisi_bulunmuyor")));
    }

    // A pass made at a simulated turnstile reaches the classic page's live list.
    void simulatedPassReachesTheClassicPage()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        // One shared instance for the whole process. It is connected before the widget is built so
        // that the subscription finds an open connection, and closed again at the end so that
        // later tests do not inherit it.
        WebSocketNotifier &socket = WebSocketNotifier::instance();
        socket.connect();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), kLimit);
        stravon::SonTurnikeGecisHomeWidgetV1 widget(std::nullopt);
        // Attached directly after construction, before the event loop runs again. The signal has
        // to come from a later turn of that loop for the spy to see it.
        QSignalSpy finished(&widget, &stravon::SonTurnikeGecisHomeWidgetV1::loadFinished);
        QVERIFY(finished.wait(kLimit));
        QCOMPARE(widget.shownPanel(), widget.contentPanel());
        // Read after the first load has finished; taken earlier, the loaded rows themselves would
        // look like new passes.
        const int before = widget.model()->rowCount();
        const int inside = widget.model()->occupancy().totalInside;
        QVERIFY(widget.isSubscribed());

        geciskontrol::TurnstileApi api;
        auto sent = testsupport::awaitWithin(api.turnstileUserCommandV3(
            QStringLiteral("tk-ana-giris-01"), QStringLiteral("musteri005")));
        QVERIFY(sent && sent->statusCode == 200);
        // Normally one row more than before: 10 becomes 11 and 25 becomes 26. The bound matters
        // for a list that already held more than 25 rows, where 26 is expected.
        QTRY_COMPARE_WITH_TIMEOUT(widget.model()->rowCount(), std::min(before + 1, 25 + 1), kLimit);
        QCOMPARE(widget.totalText(), QString::number(widget.model()->occupancy().totalInside));
        // The total may stay as it was, so only a drop fails. The line before checks separately
        // that the label shows the model's current total.
        QVERIFY(widget.model()->occupancy().totalInside >= inside);
        socket.disconnect();
    }

    // A failed load of the passes shows its reason and retries; it never shows zero occupancy.
    void failedPassesLoadRetries()
    {
        auto app = SignedInApp::local(Staff::admin());
        // Declared before the widget and captured by reference, so it outlives the calls that the
        // widget can still make.
        int calls = 0;
        stravon::SonTurnikeGecisHomeWidgetV1::Calls calls_;
        calls_.sonGecisler = [&calls]() -> QCoro::Task<RestResult> {
            ++calls;
            // The first call fails and later ones succeed, so the content panel can appear only
            // through a second call.
            if (calls == 1)
                co_return RestResult::failure(QStringLiteral("Bağlantı Başarısız Oldu!"));
            RestResult ok = RestResult::ok();
            ok.result = QJsonObject{
                {"tesisYogunluk",
                 QJsonObject{{"total_inside", 4}, {"female_count", 1}, {"male_count", 3}}},
                {"sonGecisler", QJsonArray{}}};
            co_return ok;
        };
        stravon::SonTurnikeGecisHomeWidgetV1 widget(calls_);
        QTRY_COMPARE(widget.shownPanel(), widget.errorPanel());
        QCOMPARE(widget.errorText(), QStringLiteral("Bağlantı Başarısız Oldu!"));
        QTest::mouseClick(widget.retryButton(), Qt::LeftButton);
        QTRY_COMPARE(widget.shownPanel(), widget.contentPanel());
        // Taken from total_inside in the second reply. The failed first call must not have left a
        // figure behind.
        QCOMPARE(widget.totalText(), QStringLiteral("4"));
        // The widget is never shown, so isVisible would be false for all its parts. isVisibleTo
        // asks whether the card would be visible if the widget were.
        QVERIFY(widget.emptyCard()->isVisibleTo(&widget));
    }

    // The classic page scrolls, its pass list does not: the list is as high as its rows at the
    // width they are painted at, after every change of width (a list sized to the rows of its
    // previous width cut its last rows off, or left a gap below them).
    void classicPassListFitsItsRows()
    {
        auto app = SignedInApp::local(Staff::admin());
        QJsonArray passes;
        // Long names, device names and package names make the rows wrap, so their height depends
        // on the width. With short texts the rows would be equally high at all four widths and the
        // test would prove nothing.
        for (int i = 0; i < 12; ++i) {
            const QJsonObject data{
                {"direction", i % 2 ? "out" : "in"},
                {"gender", "f"},
                {"name", QStringLiteral("Üye %1 Uzunsoyadlıoğulları").arg(i)},
                {"deviceName", "Ana Giriş Turnikesi Kuzey Kapısı"},
                {"person", QJsonObject{{"objectId", QStringLiteral("u-%1").arg(i)}}},
                {"packets", QJsonArray{QJsonObject{
                                {"packId", "p1"},
                                {"name", "Fitness 12 Ay Sınırsız Giriş ve Havuz Kullanımı"}}}}};
            passes.append(QJsonObject{{"__className", "GymTurnstilePass"},
                                      {"direction", data.value("direction")},
                                      {"onError", false},
                                      {"createdAt", "2026-12-18T07:15:00.000Z"},
                                      {"userPackId", "p1"},
                                      {"data", data}});
        }
        stravon::SonTurnikeGecisHomeWidgetV1::Calls calls;
        calls.sonGecisler = [passes]() -> QCoro::Task<RestResult> {
            RestResult ok = RestResult::ok();
            ok.result = QJsonObject{{"tesisYogunluk", QJsonObject{}}, {"sonGecisler", passes}};
            co_return ok;
        };
        stravon::SonTurnikeGecisHomeWidgetV1 widget(calls);
        widget.resize(700, 600);
        widget.show();
        QTRY_COMPARE(widget.shownPanel(), widget.contentPanel());
        QListView *list = widget.listView();
        // Asks the list for its row heights anew at each call, so the sum belongs to the present
        // width. A sum taken once before the loop would be the stale value the test is looking
        // for.
        const auto rowsHeight = [list] {
            int height = 0;
            for (int row = 0; row < list->model()->rowCount(); ++row)
                height += list->sizeHintForRow(row);
            return height;
        };
        // The width shrinks, grows and shrinks again. A list that adapts in one direction only
        // would pass a steadily falling series.
        for (const int width : {700, 380, 520, 300}) {
            widget.resize(width, 600);
            QVERIFY(laidOut(&widget));
            // Equality catches both errors: a list that is too low cuts rows off, and one that is
            // too high leaves a gap.
            QCOMPARE(list->height(), rowsHeight());
        }
    }

    // ---- the switch, end to end ----------------------------------------------------------

    void switchesBetweenThePages()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        ModuleManager::append(std::make_unique<stravon::StravonModule>());
        app::installShell();
        // Cleared by hand so that finding it set after the switch proves that the start sequence
        // ran again.
        AppContext::instance().updateChecked = false;
        testsupport::PageWindow window;
        window.window->resize(1366, 768);
        window.navigator->replaceAll(new stravon::StravonHomePage);

        // Looks the page up each time, because a switch replaces the home page and a pointer from
        // before it would be dangling.
        const auto homePage = [&window]() -> stravon::StravonHomePage * {
            return window.window->findChild<stravon::StravonHomePage *>();
        };
        // Goes to the classic page and back. The second round starts from what the first one left,
        // so the order of the two values matters.
        for (const bool toClassic : {true, false}) {
            auto *home = homePage();
            QVERIFY(home);
            QCOMPARE(qobject_cast<stravon::StravonHomePageV1 *>(home->page()) != nullptr,
                     !toClassic);
            QPushButton *switchButton = nullptr;
            // The button is waited for because it may not be there yet while the newly opened page
            // is loading.
            QTRY_VERIFY((switchButton = home->findChild<QPushButton *>("homeSwitchButton")));
            // Turns null when the old home page is destroyed. That is the sign that the switch
            // really rebuilt the page and did not merely change what is inside it.
            QPointer<stravon::StravonHomePage> old(home);
            switchButton->click();
            // The loader closes itself, the program starts again and confirms the session.
            QTRY_VERIFY_WITH_TIMEOUT(!old, kLimit);
            QVERIFY(AppContext::instance().updateChecked);
            QTRY_VERIFY_WITH_TIMEOUT(homePage() != nullptr, kLimit);
            // The choice is checked on the account as well as on the page: the flag decides which
            // page the next start opens.
            QCOMPARE(AppContext::instance().currentAccount->oldHomePage, toClassic);
            QCOMPARE(qobject_cast<stravon::StravonHomePageV1 *>(homePage()->page()) != nullptr,
                     toClassic);
        }
    }

    // ---- registration --------------------------------------------------------------------

    void registrationByPermission_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("heading");
        QTest::addColumn<bool>("newRecord");
        QTest::addColumn<bool>("memberQr");
        QTest::addColumn<bool>("sessions");
        QTest::addColumn<bool>("hook");
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << true << true << true << true;
        QTest::newRow("manager") << QJsonObject(Staff::manager()) << true << true << true << true
                                 << true;
        // The module's own full right opens the member buttons and the hook, but neither the
        // market heading nor the new-record button, which depend on rights of other modules.
        QTest::newRow("stravon-full only")
            << QJsonObject(Staff().grant("stravon-full")) << false << false << true << true << true;
        // The heading follows the market and stock rights: this grant and the whole stock module
        // in the next row each suffice, and neither opens anything else here.
        QTest::newRow("market home only") << QJsonObject(Staff().grant("market-home")) << true
                                          << false << false << false << false;
        QTest::newRow("whole stock module")
            << QJsonObject(Staff().grant("stock-full")) << true << false << false << false << false;
        QTest::newRow("st_user_add only") << QJsonObject(Staff().grant("musteri-st_user_add"))
                                          << false << true << false << false << false;
        QTest::newRow("member QR only")
            << QJsonObject(Staff().grant("stravon-st_user_mobile_add_premium")) << false << false
            << true << false << false;
        // The hook has a right of its own, apart from the two member buttons.
        QTest::newRow("coach's customers only")
            << QJsonObject(Staff().grant("stravon-antrenorlerdenMusteriler")) << false << false
            << false << false << true;
        QTest::newRow("nothing") << QJsonObject(Staff()) << false << false << false << false
                                 << false;
    }
    void registrationByPermission()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, heading);
        QFETCH(bool, newRecord);
        QFETCH(bool, memberQr);
        QFETCH(bool, sessions);
        QFETCH(bool, hook);
        auto app = SignedInApp::local(staff);
        const stravon::StravonModule module;
        QVERIFY(module.hasHomePage());
        const auto nav = module.mainNavButonlari();
        QCOMPARE(nav.size(), 1);
        QVERIFY(nav.at(0).isTitle);
        QCOMPARE(nav.at(0).key, QStringLiteral("otomat_market"));
        // isHide answers the opposite question to the table's columns, hence the negation here and
        // in the checks below.
        QCOMPARE(!nav.at(0).isHide(), heading);
        // The scanner's item is built but never shown.
        QStringList shownItems;
        const auto items = module.appBarItems();
        QCOMPARE(items.size(), 2);
        for (const auto &item : items) {
            // Built without a parent, so the test owns the widget and has to delete it. Both items
            // are built even when hidden, which also shows that their builders work for every kind
            // of staff in the table.
            std::unique_ptr<QWidget> button(item.builder(nullptr));
            if (!item.isHide())
                shownItems.append(button->objectName());
        }
        QCOMPARE(shownItems, newRecord ? QStringList{"newRecordButton"} : QStringList());

        const ServerRecord member(QStringLiteral("_User"), {{"objectId", "musteri005"}});
        QStringList buttons;
        // Unlike the other isHide calls, this one takes the member whose profile is open, so the
        // answer may depend on the member as well as on the staff.
        for (const auto &button : module.aboneProfilButtonlari()) {
            if (!button.isHide(member))
                buttons.append(button.key);
        }
        // Built in the order the module lists its buttons. The comparison includes the order, so
        // swapping the two buttons in the module fails the rows that show both.
        QStringList expected;
        if (memberQr)
            expected.append("user_qr");
        if (sessions)
            expected.append("user_online_oturumlar");
        QCOMPARE(buttons, expected);
        // The web-view page is refused as the profile button is hidden.
        const auto routers = module.webViewRouters();
        QCOMPARE(routers.size(), 1);
        QCOMPARE(routers.at(0).page, QStringLiteral("userqr"));
        QCOMPARE(routers.at(0).isHide(), !memberQr);
        // The coach's customers on the customers home.
        const auto hooks = module.menuKancalari();
        QCOMPARE(hooks.size(), 1);
        QCOMPARE(hooks.at(0).moduleName, QStringLiteral("musteri"));
        QCOMPARE(hooks.at(0).page, QStringLiteral("home"));
        QCOMPARE(!hooks.at(0).isHide(), hook);
    }

    // The web-view page takes its member from the start arguments alone.
    void webViewPageBuildsItsMember()
    {
        auto app = SignedInApp::local(Staff::admin());
        const stravon::StravonModule module;
        // The member arrives as a nested map of plain values without a class name; the page has to
        // supply "_User" itself, as checked below.
        const QVariantMap arguments{
            {"user", QVariantMap{{"objectId", "musteri005"}, {"nameSurname", "Elif Öztürk"}}}};
        // The builder gets no parent, so the unique_ptr owns the page.
        std::unique_ptr<QWidget> page(module.webViewRouters().at(0).builder(nullptr, arguments));
        auto *qr = qobject_cast<stravon::UserQrPage *>(page.get());
        QVERIFY(qr);
        QCOMPARE(qr->member().className(), QStringLiteral("_User"));
        QCOMPARE(qr->member().objectId(), QStringLiteral("musteri005"));
    }

    void permissionEntries()
    {
        // No one is signed in here: the list of permissions must be readable without a session.
        const stravon::StravonModule module;
        const auto entries = module.authorizations();
        QStringList codes;
        for (const auto &entry : entries)
            codes.append(entry.code);
        // The entries are addressed by position below. A mismatch in number or order ends the test
        // here, before an index could run past the list.
        QCOMPARE(codes, (QStringList{"st_user_mobile_add_premium", "profileAktifOturumlar",
                                     "antrenorlerdenMusteriler", "rfidKartHareketleri"}));
        QCOMPARE(entries.at(0).extraModuleCode, std::optional<QString>(QStringLiteral("brinvale")));
        QCOMPARE(entries.at(0).authGroup, CoreAuthModelGroup::tumu);
        QCOMPARE(entries.at(1).authGroup, CoreAuthModelGroup::gelismis);
        // The name is the code with "rl_" in front.
        QCOMPARE(entries.at(0).name, QStringLiteral("rl_st_user_mobile_add_premium"));
        QVERIFY(!entries.at(3).extraModuleCode);
    }

    // ---- how it looks ---------------------------------------------------------------------

    void screens()
    {
        if (testsupport::renderDir().isEmpty())
            QSKIP("STRAVON_RENDER_DIR is not set");
        // The demo club over the stand-in, with the program's modules behind the button grid.
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        app::appendModules();
        app::installShell();
        widget::BranchNotifier branches;
        // One language written left to right and one written right to left, so the mirrored
        // layouts get pictures too. The pages are made inside the language scope because their
        // texts are chosen while they are built.
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            testsupport::LanguageScope scope(language);
            // One size on each side of the 992 limit, which gives both the wide and the narrow
            // layout.
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                const QString suffix =
                    QStringLiteral("-%1x%2-%3").arg(size.width()).arg(size.height()).arg(language);
                stravon::StravonHomePageV3 standard(&branches, {});
                standard.resize(size);
                QTRY_VERIFY_WITH_TIMEOUT(!standard.notifier()->isLoading(), kLimit);
                render(standard, QStringLiteral("home-standard") + suffix, size);
                stravon::StravonHomePageV1 classic(&branches, {});
                classic.resize(size);
                QTRY_VERIFY_WITH_TIMEOUT(!classic.notifier()->isLoading(), kLimit);
                render(classic, QStringLiteral("home-classic") + suffix, size);
            }
        }
    }
};

// Creates the application object that the widgets need before it runs the slots. The class is
// declared in a source file and not in a header, so its moc output has to be included after it.
QTEST_MAIN(TestStravonHome)
#include "tst_stravon_home.moc"
