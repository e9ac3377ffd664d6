// The customers home page and its dashboard: reading the reply (counts, missing keys), the share
// labels, the stand-in's grouping by age and season, the dashboard over the stand-in for a branch
// and for the seeded branches, the late reply of the previous branch that must not overwrite the
// newer figures, a failed reply with its retry, and the parts that follow the permissions.

#include "app/app_assembly.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/model/musteri_home_data.h"
#include "module/musteri/view/page/musteri_home_page.h"
#include "shell/app_root.h"
#include "shell/core_page.h"
#include "standin/record_store.h"
#include "standin/routes/musteri_home_reply.h"
#include "support/answer_hold.h"
#include "support/test_app.h"
#include "support/widget_waits.h"
#include "widget/branch/branch_notifier.h"
#include "widget/branch/branch_selector_widget.h"
#include "widget/chart/pie_chart.h"
#include "widget/display/shrink_label.h"
#include "widget/table/responsive_table.h"
#include "widget/table/responsive_table_model.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QTest>
#include <QVBoxLayout>
#include <memory>
#include <optional>

using namespace testsupport;
using core::Lang;
using musteri::MusteriHomePageContent;
using State = widget::BranchSelectorWidget::State;

namespace {

// The first two branches belong to the seeded club. The third has only the members that the cases
// add themselves, so exact figures such as a total of 5 can be expected there, while the seeded
// branches are checked with lower bounds and sums.
const QString kDemo = StandinFixture::kDemoAccountNo;
const QString kUsers = QStringLiteral("_User");
const QString kKadikoy = QStringLiteral("subeMerkez");
const QString kAtasehir = QStringLiteral("subeAtashr");
const QString kTestBranch = QStringLiteral("subePanoTest");
// Used for counting the requests and, behind "/api/" and the account, for the path of the refused
// reply, so both must keep meaning the same route.
const QString kHomePath = QStringLiteral("musteri/home-page");

// The id doubles as the branch name. The notifier is fed with these records directly, so the names
// in the selector are not the ones the server knows.
core::ServerRecord branchRecord(const QString &id)
{
    return core::ServerRecord(
        QStringLiteral("Sube"),
        QJsonObject{{QStringLiteral("objectId"), id}, {QStringLiteral("branchName"), id}});
}

// Text that is not valid JSON, or not an object, gives an empty object without any error. A typo
// in a literal below therefore shows up as missing keys.
QJsonObject parse(const QByteArray &json)
{
    return QJsonDocument::fromJson(json).object();
}

// One text per slice, such as "25-34=4", lets a single list comparison check the order, the labels
// and the counts together. A slice without a label reads "=1".
QStringList sliceLabels(const QList<widget::PieChartGroupData> &slices)
{
    QStringList labels;
    for (const widget::PieChartGroupData &slice : slices)
        labels.append(slice.label + u'=' + QString::number(slice.count));
    return labels;
}

// Compared with the total, this shows that the slices neither lose a customer nor count one twice.
int sliceSum(const QList<widget::PieChartGroupData> &slices)
{
    int sum = 0;
    for (const widget::PieChartGroupData &slice : slices)
        sum += slice.count;
    return sum;
}

// Keeps the order and the length of the list: an element that is no object, or has no id, gives an
// empty text instead of being skipped. The row count of the table can thus be compared with the
// size of this list.
QStringList idsOf(const QJsonArray &records)
{
    QStringList ids;
    for (const QJsonValue &record : records)
        ids.append(record.toObject().value(QStringLiteral("objectId")).toString());
    return ids;
}

// What the dashboard body shows, read off its widgets.
struct Shown
{
    // A text stays empty when its label or bar is not found, so comparing it with the expected
    // line also proves that the widget exists.
    QString women;
    QString men;
    QString total;
    QString womenBar;
    QString menBar;
    bool ageChart = false;
    bool seasonChart = false;
    bool lastPanel = false;
    int lastRows = -1; // -1: no table
};

// Looks up the widgets by type and object name at any depth below `root`, which must not be null.
// Callers wait for State::Body first, so that the dashboard has been built.
Shown shownOn(QWidget *root)
{
    Shown shown;
    if (auto *label = root->findChild<QLabel *>(QStringLiteral("kadinLine")))
        shown.women = label->text();
    if (auto *label = root->findChild<QLabel *>(QStringLiteral("erkekLine")))
        shown.men = label->text();
    if (auto *label = root->findChild<widget::ShrinkLabel *>(QStringLiteral("toplamLine")))
        shown.total = label->text();
    if (auto *bar = root->findChild<musteri::MusteriHomeShareBar *>(QStringLiteral("kadinBar")))
        shown.womenBar = bar->label();
    if (auto *bar = root->findChild<musteri::MusteriHomeShareBar *>(QStringLiteral("erkekBar")))
        shown.menBar = bar->label();
    // The flags tell whether the widget exists, not whether it is visible: findChild() also finds
    // hidden widgets. A part left out by the permissions must therefore not be created at all.
    shown.ageChart = root->findChild<widget::PieChart *>(QStringLiteral("yasDagilimiChart"));
    shown.seasonChart = root->findChild<widget::PieChart *>(QStringLiteral("mevsimChart"));
    shown.lastPanel = root->findChild<QWidget *>(QStringLiteral("son30Panel"));
    // An empty table gives 0 rows, which stays distinct from the -1 of a missing table.
    if (auto *table = root->findChild<widget::ResponsiveTable *>(QStringLiteral("son30Table")))
        shown.lastRows = int(table->model()->items().size());
    return shown;
}

// Builds the expected line with the page's own formatter and the loaded texts, so a changed
// translation does not break the cases. What they check is the number and the text key.
QString countLine(const char *key, int count)
{
    return musteri::homeCountLine(Lang::txt(QString::fromLatin1(key)), count,
                                  Lang::txt(QStringLiteral("kisi")));
}

} // namespace

class TestMusteriHome : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<shell::AppNotifiers> m_notifiers;
    // Ids of the records made by addMember(), kept so that cleanup() can take them out of the
    // shared store.
    QStringList m_created;

    // Usable only between initTestCase() and cleanupTestCase(), while the fixture exists.
    standin::RecordStore &store() { return m_standin->store(); }

    // A themed program with the branch frame installed, `staff` signed in on the stand-in (the
    // demo administrator's session), the branches listed and `selected` chosen.
    void startProgram(const QJsonObject &staff, std::optional<QString> selected)
    {
        // A failing QVERIFY in a helper leaves only the helper. Each caller must therefore ask
        // currentTestFailed() and return, or it would go on with a half-built program.
        QVERIFY(m_app.signIn({.staff = staff, .sharedServer = m_standin.get()}));
        auto &c = core::AppContext::instance();
        // The context is one instance for the whole process. Clearing the list first leaves
        // exactly one branch module, however many cases have run before.
        c.extraModule.clear();
        c.extraModule.push_back(app::runOptions().createBranchModule());
        app::installShell();
        // The notifiers are created before the branch notifier is asked for, and the check below
        // stops the case if there is none to fill.
        m_notifiers = std::make_unique<shell::AppNotifiers>();
        widget::BranchNotifier *branches = branch::branchNotifier();
        QVERIFY(branches);
        branches->setTesisler(
            {branchRecord(kKadikoy), branchRecord(kAtasehir), branchRecord(kTestBranch)});
        // No value means all branches together, as the "every branch" row of the seeded cases uses
        // it.
        branches->presetTesis(selected ? std::optional(branchRecord(*selected)) : std::nullopt);
    }

    // Runs the event loop while waiting, so replies are delivered meanwhile. Gives false when
    // there is no selector or the state is not reached within ten seconds, and returns at once
    // when it is already there.
    static bool waitFor(MusteriHomePageContent &content, State state)
    {
        widget::BranchSelectorWidget *frame = content.selector();
        return frame && QTest::qWaitFor([frame, state] { return frame->state() == state; }, 10000);
    }

    // A member of the test branch, registered on `registered` (a day in the past).
    void addMember(QJsonObject fields, const QDate &registered)
    {
        // These two fields overwrite whatever the caller passed, so each added record is a
        // customer and not staff. The branch below is only a default, which lets a case place a
        // member in another branch.
        fields.insert(QStringLiteral("tip"), QStringLiteral("musteri"));
        fields.insert(QStringLiteral("isStaff"), false);
        if (!fields.contains(QStringLiteral("branchId")))
            fields.insert(QStringLiteral("branchId"), kTestBranch);
        // The store takes the registration as a number of days back, so a date 10 days ago is sent
        // as 10. Counting from today keeps the calendar date fixed whenever the tests run, and the
        // cases can expect "15-07-2025" literally.
        fields.insert(QStringLiteral("createdDaysBeforeSeed"),
                      registered.daysTo(QDate::currentDate()));
        // The id is noted in the same step as the creation, so the record is removed even if the
        // case fails right afterwards.
        m_created.append(store().create(kDemo, kUsers, fields).objectId);
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        // Qt Test runs none of the cases when this function fails, so they need not check the
        // server themselves.
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    // Runs after each data row, also when a check failed or the case returned early. The cases can
    // therefore leave at any QVERIFY without tidying up the store or the program.
    void cleanup()
    {
        // The server is shared by the cases: leave its seeded club as it was.
        for (const QString &id : std::as_const(m_created))
            store().remove(kDemo, kUsers, id);
        // Emptied so that the next case does not try to remove the same ids again.
        m_created.clear();
        // Taken down in the reverse order of startProgram(): first the notifiers, then the
        // signed-in program. The server stays up for the next case.
        m_notifiers.reset();
        m_app.reset();
        m_standin->server().resetTestControl();
    }
    void cleanupTestCase() { m_standin.reset(); }

    // Counts: whole numbers, also as texts of digits; anything else is 0.
    void readsCounts_data()
    {
        QTest::addColumn<QByteArray>("reply"); // {"v": ...}
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QByteArray(R"({"v": 12})") << 12;
        QTest::newRow("text of digits") << QByteArray(R"({"v": "12"})") << 12;
        QTest::newRow("text with blanks") << QByteArray(R"({"v": " 7 "})") << 7;
        QTest::newRow("zero") << QByteArray(R"({"v": 0})") << 0;
        // A fraction is refused as a whole, not cut down to 2.
        QTest::newRow("decimal number") << QByteArray(R"({"v": 2.5})") << 0;
        // The value would be whole, but the text holds more than digits, so it counts as 0 too.
        QTest::newRow("decimal text") << QByteArray(R"({"v": "3.0"})") << 0;
        QTest::newRow("words") << QByteArray(R"({"v": "üç"})") << 0;
        // 99999999999 is above the largest 32-bit int, 2147483647. The result must be 0 and not a
        // wrapped or clipped number.
        QTest::newRow("beyond an int") << QByteArray(R"({"v": "99999999999"})") << 0;
        QTest::newRow("null") << QByteArray(R"({"v": null})") << 0;
        // Here value("v") gives an undefined value, which is not the same as the JSON null of the
        // row above. Both must end as 0.
        QTest::newRow("absent") << QByteArray(R"({})") << 0;
        QTest::newRow("flag") << QByteArray(R"({"v": true})") << 0;
        QTest::newRow("list") << QByteArray(R"({"v": [4]})") << 0;
    }
    void readsCounts()
    {
        QFETCH(QByteArray, reply);
        QFETCH(int, count);
        QCOMPARE(musteri::homeCount(parse(reply).value(QStringLiteral("v"))), count);
    }

    // The bar's share and label: one decimal, a point whatever the language, capped at 100.
    void shareLabels_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("label");
        // No customers at all would mean dividing 0 by 0. The label must still be a plain zero.
        // Each label starts with a blank and has the percent sign before the number.
        QTest::newRow("0 of 0") << 0 << 0 << " %0.0";
        // 3 / 8 is 0.375, which one decimal shows exactly.
        QTest::newRow("3 of 8") << 3 << 8 << " %37.5";
        QTest::newRow("1 of 3, rounded down") << 1 << 3 << " %33.3";
        // 2 / 3 is 66.66... percent, so the decimal is rounded and not cut off at 66.6.
        QTest::newRow("2 of 3, rounded up") << 2 << 3 << " %66.7";
        QTest::newRow("all") << 8 << 8 << " %100.0";
        QTest::newRow("more than the total is capped") << 9 << 8 << " %100.0";
        // A count without a total can come from an inconsistent reply. It fills the bar instead of
        // dividing by zero.
        QTest::newRow("some of no total is capped") << 3 << 0 << " %100.0";
        QTest::newRow("none of some") << 0 << 5 << " %0.0";
        QTest::newRow("a negative count is none") << -2 << 5 << " %0.0";
    }
    void shareLabels()
    {
        QFETCH(int, count);
        QFETCH(int, total);
        QFETCH(QString, label);
        // Arabic is loaded to prove that the digits and the decimal point do not follow the
        // language of the program.
        Lang::load(QStringLiteral("ar"));
        // A failing QCOMPARE returns from the function at once. The guard still puts Turkish back,
        // since the loaded texts are shared by the cases that follow.
        const auto restore = qScopeGuard([] { Lang::load(QStringLiteral("tr")); });
        QCOMPARE(musteri::homeShareLabel(musteri::homeShare(count, total)), label);
    }

    // The reply: slices in the order received with their labels as sent; missing or malformed
    // keys give empty lists and zero counts, not a failure.
    void readsReply()
    {
        // Good and bad elements are mixed in each list, so the checks show that one bad element
        // does not cost its neighbours.
        const musteri::MusteriHomeData data = musteri::readMusteriHome(parse(R"({
            "son30Musteri": [{"objectId": "a"}, "not a record", {"objectId": "b"}],
            "yasAraliklari": [{"age_range": "25-34", "user_count": "4"},
                              {"age_range": "18-24", "user_count": 2.5}, 7],
            "mevsimlereGoreKayitlar": [{"season": "Yaz", "user_count": 3},
                                       {"user_count": 1}],
            "musteriSayislari": {"kadin": "3", "erkek": 5, "toplam": 8}})"));
        // The text between the two records is dropped, and the records around it keep their order.
        QCOMPARE(idsOf(data.son30Musteri), (QStringList{"a", "b"}));
        // The bare 7 is no object and is dropped. The slice with the count 2.5 is kept with 0,
        // because only its count is unreadable.
        QCOMPARE(sliceLabels(data.yasAraliklari), (QStringList{"25-34=4", "18-24=0"}));
        // A missing season name leaves an empty label, but the slice and its count stay.
        QCOMPARE(sliceLabels(data.mevsimler), (QStringList{"Yaz=3", "=1"}));
        QCOMPARE(data.kadin, 3);
        QCOMPARE(data.erkek, 5);
        QCOMPARE(data.toplam, 8);

        // Two ways of having nothing to show: no keys at all, and keys holding the wrong kind of
        // value, such as an object where a list belongs.
        for (const QByteArray &reply :
             {QByteArray("{}"),
              QByteArray(
                  R"({"son30Musteri": {}, "yasAraliklari": "x", "musteriSayislari": []})")}) {
            const musteri::MusteriHomeData empty = musteri::readMusteriHome(parse(reply));
            QVERIFY(empty.son30Musteri.isEmpty());
            QVERIFY(empty.yasAraliklari.isEmpty());
            QVERIFY(empty.mevsimler.isEmpty());
            QCOMPARE(empty.kadin + empty.erkek + empty.toplam, 0);
        }
    }

    // The table's branch and date cells: an unreadable date leaves the cell empty instead of
    // taking the table down.
    void readsRecordCells_data()
    {
        QTest::addColumn<QByteArray>("record");
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QString>("date");
        // The date is turned round to day, month, year: 2025-03-07 is shown as 07-03-2025.
        QTest::newRow("full") << QByteArray(R"({"branch": {"branchName": "Kadıköy"},
                                              "createdAt": "2025-03-07T12:00:00"})")
                              << "Kadıköy"
                              << "07-03-2025";
        // A date may also come wrapped in an object, with the text under "iso". It must read the
        // same as the plain text form.
        QTest::newRow("server date record")
            << QByteArray(R"({"createdAt": {"__type": "Date", "iso": "2024-12-31T12:00:00"}})")
            << ""
            << "31-12-2024";
        // The id is not used in place of the missing name; the cell stays empty.
        QTest::newRow("branch without a name")
            << QByteArray(R"({"branch": {"objectId": "x"}})") << ""
            << "";
        QTest::newRow("branch as an id") << QByteArray(R"({"branch": "subeMerkez"})") << ""
                                         << "";
        QTest::newRow("unreadable date") << QByteArray(R"({"createdAt": "dün"})") << ""
                                         << "";
        QTest::newRow("date of another kind") << QByteArray(R"({"createdAt": 42})") << ""
                                              << "";
    }
    void readsRecordCells()
    {
        QFETCH(QByteArray, record);
        QFETCH(QString, branch);
        QFETCH(QString, date);
        QCOMPARE(musteri::homeBranchName(parse(record)), branch);
        QCOMPARE(musteri::homeRegistrationDate(parse(record)), date);
    }

    // The stand-in's age ranges, on the birthday itself and the day before it.
    void serverAgeRanges_data()
    {
        // Every row is worked out against the fixed day 15 June 2026 that the case passes as
        // today, so the results do not depend on when the tests run. Changing that day means
        // changing the rows.
        QTest::addColumn<QDate>("birthday"); // invalid: none
        QTest::addColumn<QString>("range");
        QTest::newRow("no birthday") << QDate() << "Belirtilmemiş";
        // A birthday one day ahead is treated as not given, instead of falling into the youngest
        // range with a negative age.
        QTest::newRow("born after today") << QDate(2026, 6, 16) << "Belirtilmemiş";
        QTest::newRow("born today") << QDate(2026, 6, 15) << "0-17";
        // Born on 16 June 2008, this person turns 18 only on the next day. Subtracting the years
        // alone would already give 18.
        QTest::newRow("17, a day before 18") << QDate(2008, 6, 16) << "0-17";
        QTest::newRow("18 today") << QDate(2008, 6, 15) << "18-24";
        // 2026 - 2001 is 25, but the birthday is still one day away, so the age is 24 and the
        // range the lower one.
        QTest::newRow("24") << QDate(2001, 6, 16) << "18-24";
        QTest::newRow("25 today") << QDate(2001, 6, 15) << "25-34";
        QTest::newRow("44") << QDate(1981, 7, 1) << "35-44";
        QTest::newRow("54, a day before 55") << QDate(1971, 6, 16) << "45-54";
        QTest::newRow("55 today") << QDate(1971, 6, 15) << "55+";
        // 2026 has no 29 February. By mid-June the 18th birthday has passed whether it is counted
        // on 28 February or 1 March, so the row holds either way.
        QTest::newRow("born on 29 February") << QDate(2008, 2, 29) << "18-24";
    }
    void serverAgeRanges()
    {
        QFETCH(QDate, birthday);
        QFETCH(QString, range);
        // An invalid date in the table stands for no birthday and is handed over as an empty
        // optional.
        const std::optional<QDate> born =
            birthday.isValid() ? std::optional(birthday) : std::nullopt;
        QCOMPARE(standin::musteri::homeAgeRange(born, QDate(2026, 6, 15)), range);
    }

    // The stand-in's seasons: December opens the winter.
    void serverSeasons_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<QString>("season");
        // December belongs with the January and February that follow. The year plays no part: the
        // rows come from 2024 and 2025, and mostly test the first or last day of a season.
        QTest::newRow("1 December") << QDate(2024, 12, 1) << "Kış";
        QTest::newRow("15 January") << QDate(2025, 1, 15) << "Kış";
        QTest::newRow("29 February") << QDate(2024, 2, 29) << "Kış";
        QTest::newRow("1 March") << QDate(2025, 3, 1) << "İlkbahar";
        QTest::newRow("31 May") << QDate(2025, 5, 31) << "İlkbahar";
        QTest::newRow("1 June") << QDate(2025, 6, 1) << "Yaz";
        QTest::newRow("31 August") << QDate(2025, 8, 31) << "Yaz";
        QTest::newRow("1 September") << QDate(2025, 9, 1) << "Sonbahar";
        QTest::newRow("30 November") << QDate(2025, 11, 30) << "Sonbahar";
    }
    void serverSeasons()
    {
        QFETCH(QDate, day);
        QFETCH(QString, season);
        QCOMPARE(standin::musteri::homeSeason(day), season);
    }

    // A branch of the test's own members, end to end: the counts are the all-customers list's
    // (a prospect among them), leaving out deleted members and other branches; a company counts
    // only in the total; the slices come in their
    // fixed order; the last registered come first; a member without a phone shows "-".
    void showsBranchFigures()
    {
        // Thirty years and ten days back keeps the age at 30 with some distance from the birthday,
        // well inside 25-34.
        const QDate today = QDate::currentDate();
        const QDate thirty = today.addYears(-30).addDays(-10);
        addMember({{"uname", "Ayşe Test"},
                   {"gender", "K"},
                   {"phone", "+90 532 000 00 01"},
                   {"birthday", thirty.toString(Qt::ISODate)}},
                  QDate(2025, 7, 15));
        // This member carries "isWoman" and "birthDate" instead of "gender" and "birthday". Both
        // ways of storing them must count: she is among the women, and turning 20 today she falls
        // into 18-24.
        addMember({{"uname", "Fatma Test"},
                   {"isWoman", true},
                   {"birthDate", today.addYears(-20).toString(Qt::ISODate)}},
                  QDate(2025, 7, 20));
        addMember({{"uname", "Ali Test"}, {"gender", "E"}}, QDate(2025, 1, 15));
        // The company has no gender and no birthday. It adds to the total and to the slice of
        // unknown ages, but to neither of the two bars.
        addMember({{"uname", "Test A.Ş."}, {"isCompany", true}, {"phone", "+90 212 000 00 04"}},
                  QDate(2025, 4, 15));
        addMember(
            {{"uname", "Aday Test"}, {"gender", "K"}, {"potansiyel", true}, {"isCustomer", false}},
            QDate(2025, 4, 16));
        // The deleted member and the one of the other branch after it would each raise the women
        // to 4 if their filter failed.
        addMember({{"uname", "Silinen Test"}, {"gender", "K"}, {"isDeleted", true}},
                  QDate(2025, 4, 17));
        addMember({{"uname", "Öteki Test"}, {"gender", "K"}, {"branchId", kAtasehir}},
                  QDate(2025, 4, 18));

        // The members are stored before the program starts, so the page's first request already
        // finds them.
        startProgram(Staff::admin(), kTestBranch);
        if (QTest::currentTestFailed())
            return;
        MusteriHomePageContent content;
        content.resize(1200, 900);
        content.show();
        QVERIFY(waitFor(content, State::Body));

        const musteri::MusteriHomeData &data = content.figures();
        // Three women are Ayşe, Fatma and the prospect; the one man is Ali; the company makes the
        // total 5.
        QCOMPARE(data.kadin, 3);
        QCOMPARE(data.erkek, 1);
        QCOMPARE(data.toplam, 5);
        // Fatma is 20 and Ayşe 30. Ali, the company and the prospect have no birthday, which gives
        // 3 in the last slice. Ranges without anybody are left out.
        QCOMPARE(sliceLabels(data.yasAraliklari),
                 (QStringList{"18-24=1", "25-34=1", "Belirtilmemiş=3"}));
        // Ali registered in January, the company and the prospect in April, Fatma and Ayşe in
        // July. Nobody registered in autumn, so that slice is missing rather than 0.
        QCOMPARE(sliceLabels(data.mevsimler), (QStringList{"Kış=1", "İlkbahar=2", "Yaz=2"}));
        QStringList names;
        for (const QJsonValue &record : data.son30Musteri)
            names.append(record.toObject().value(QStringLiteral("uname")).toString());
        // Newest first: 20 July, 15 July, 16 April, 15 April, 15 January. This differs from the
        // order in which the members were added.
        QCOMPARE(names,
                 (QStringList{"Fatma Test", "Ayşe Test", "Aday Test", "Test A.Ş.", "Ali Test"}));

        const Shown shown = shownOn(content.selector()->content());
        QCOMPARE(shown.women, countLine("kadin", 3));
        QCOMPARE(shown.men, countLine("erkek", 1));
        QCOMPARE(shown.total, countLine("toplam_musteri_sayisi", 5));
        // 3 of 5 and 1 of 5. The two bars stop short of 100 together because the company is
        // counted in the total only.
        QCOMPARE(shown.womenBar, QStringLiteral(" %60.0"));
        QCOMPARE(shown.menBar, QStringLiteral(" %20.0"));
        QVERIFY(shown.ageChart);
        QVERIFY(shown.seasonChart);
        QCOMPARE(shown.lastRows, 5);

        // The rows: branch, phone ("-" without one), name, date.
        widget::ResponsiveTableModel *model =
            content.findChild<widget::ResponsiveTable *>(QStringLiteral("son30Table"))->model();
        // Finds a row by the name in column 3, so the checks below do not rely on the table
        // keeping the order of the reply. Gives -1 when no row has that name.
        const auto rowOf = [model](const QString &name) -> int {
            for (int row = 0; row < model->rowCount(); ++row) {
                const widget::TableCell *cell = model->cell(row, 3);
                if (cell && cell->text == name)
                    return row;
            }
            return -1;
        };
        const int ali = rowOf(QStringLiteral("Ali Test"));
        const int ayse = rowOf(QStringLiteral("Ayşe Test"));
        // Checked before the cells are read, because cell(-1, ...) has nothing to offer the
        // comparisons below.
        QVERIFY(ali >= 0 && ayse >= 0);
        QCOMPARE(model->cell(ali, 2)->text, QStringLiteral("-"));
        // Without a number the cell holds only the "-" text and no button that could copy it.
        QVERIFY(!model->cell(ali, 2)->widget);
        QCOMPARE(model->cell(ayse, 2)->text, QStringLiteral("+90 532 000 00 01"));
        QCOMPARE(model->cell(ayse, 4)->text, QStringLiteral("15-07-2025"));
        QCOMPARE(model->cell(ayse, 0)->text, QString()); // the test branch has no record

        // The phone button copies the number.
        QPushButton *copy = nullptr;
        // The buttons may appear after the body does, so the lookup is repeated until one is found
        // or five seconds have passed.
        QTRY_VERIFY_WITH_TIMEOUT(
            (copy = content.findChild<QPushButton *>(QStringLiteral("son30Gsm"))) != nullptr, 5000);
        // Emptied first, so that text left by something else cannot satisfy the check.
        QGuiApplication::clipboard()->clear();
        copy->click();
        // Two members have a phone and the lookup may give the button of either, so only the
        // common start of the numbers is compared.
        QVERIFY(QGuiApplication::clipboard()->text().startsWith(QStringLiteral("+90")));
    }

    // The seeded club: each branch lists its own seeded members and not the other's; every
    // chart adds up to the total, and no branch has more than all branches together.
    void showsSeededBranches_data()
    {
        QTest::addColumn<QString>("branch");
        QTest::addColumn<QStringList>("own");
        QTest::addColumn<QStringList>("others");
        QTest::addColumn<bool>("everySeason");
        const QStringList kadikoy{"musteriPano01", "musteriPano02", "musteriPano03",
                                  "musteriPano04"};
        const QStringList atasehir{"musteriPano05", "musteriPano06", "musteriPano07",
                                   "musteriPano08"};
        QTest::newRow("Kadıköy") << kKadikoy << kadikoy << atasehir << false;
        QTest::newRow("Ataşehir") << kAtasehir << atasehir << kadikoy << false;
        // Of every branch only the last 30 registered are listed: musteriPano07 and 08,
        // registered 310 and 355 days ago, are past them.
        QTest::newRow("every branch")
            << QString() << kadikoy + atasehir.mid(0, 2) << QStringList() << true;
    }
    void showsSeededBranches()
    {
        QFETCH(QString, branch);
        QFETCH(QStringList, own);
        QFETCH(QStringList, others);
        QFETCH(bool, everySeason);
        // An empty branch text in the table stands for all branches and becomes an empty optional.
        startProgram(Staff::admin(), branch.isEmpty() ? std::nullopt : std::optional(branch));
        if (QTest::currentTestFailed())
            return;
        MusteriHomePageContent content;
        QVERIFY(waitFor(content, State::Body));
        const musteri::MusteriHomeData &data = content.figures();
        const QStringList listed = idsOf(data.son30Musteri);
        // The expected ids are a lower bound: a branch may list more members than these, but none
        // of the other branch's.
        for (const QString &id : own)
            QVERIFY2(listed.contains(id), qPrintable(id));
        for (const QString &id : others)
            QVERIFY2(!listed.contains(id), qPrintable(id));
        QVERIFY(data.kadin >= 2 && data.erkek >= 2);
        // Not an equality, because companies are in the total without being counted as women or
        // men.
        QVERIFY(data.kadin + data.erkek <= data.toplam);
        // Members without a birthday have a slice of their own, so the ages add up to the total
        // just as the seasons do.
        QCOMPARE(sliceSum(data.yasAraliklari), data.toplam);
        QCOMPARE(sliceSum(data.mevsimler), data.toplam);
        // Registered over a year, the seeded members of both branches fill every season.
        if (everySeason)
            QCOMPARE(data.mevsimler.size(), 4);
        const Shown shown = shownOn(content.selector()->content());
        QCOMPARE(shown.total, countLine("toplam_musteri_sayisi", data.toplam));
        // Each listed record must become one row, none merged and none dropped.
        QCOMPARE(shown.lastRows, int(listed.size()));
    }

    // The server names the seasons and the missing age in the caller's language; the figures
    // of the age ranges read the same in every one.
    void labelsInTheCallersLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QStringList>("seasons");
        QTest::addColumn<QString>("unknownAge");
        QTest::newRow("tr") << "tr" << QStringList{"Kış", "İlkbahar", "Yaz", "Sonbahar"}
                            << "Belirtilmemiş";
        // "Yaz" is spring in Azerbaijani and summer in Turkish, so the position in the list
        // matters here and not just the set of names.
        QTest::newRow("az") << "az" << QStringList{"Qış", "Yaz", "Yay", "Payız"} << "Göstərilməyib";
        QTest::newRow("en") << "en" << QStringList{"Winter", "Spring", "Summer", "Autumn"}
                            << "Not given";
        QTest::newRow("ar") << "ar" << QStringList{"الشتاء", "الربيع", "الصيف", "الخريف"}
                            << "غير محدد";
        // A language the server has no names for gets the Turkish ones.
        QTest::newRow("another language")
            << "de" << QStringList{"Kış", "İlkbahar", "Yaz", "Sonbahar"} << "Belirtilmemiş";
    }
    void labelsInTheCallersLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QStringList, seasons);
        QFETCH(QString, unknownAge);
        const QDate today = QDate::currentDate();
        // One member for each season: January, April, July and October. Only the second has a
        // birthday, so three end up under the label for a missing age.
        addMember({{"uname", "Yaşsız Test"}, {"gender", "K"}}, QDate(2025, 1, 15));
        addMember({{"uname", "Genç Test"},
                   {"gender", "E"},
                   {"birthday", today.addYears(-20).toString(Qt::ISODate)}},
                  QDate(2025, 4, 15));
        addMember({{"uname", "Yazlık Test"}, {"gender", "K"}}, QDate(2025, 7, 15));
        addMember({{"uname", "Güzlük Test"}, {"gender", "E"}}, QDate(2025, 10, 15));
        startProgram(Staff::admin(), kTestBranch);
        if (QTest::currentTestFailed())
            return;
        // Set before the content is created, so that its request carries the language. The texts
        // of the program stay as they are, which shows that these labels come from the server.
        core::AppContext::instance().appLangCode = language;
        const auto restore =
            qScopeGuard([] { core::AppContext::instance().appLangCode = QStringLiteral("tr"); });
        MusteriHomePageContent content;
        QVERIFY(waitFor(content, State::Body));
        const musteri::MusteriHomeData &data = content.figures();
        QCOMPARE(sliceLabels(data.mevsimler),
                 (QStringList{seasons.at(0) + "=1", seasons.at(1) + "=1", seasons.at(2) + "=1",
                              seasons.at(3) + "=1"}));
        QCOMPARE(sliceLabels(data.yasAraliklari), (QStringList{"18-24=1", unknownAge + "=3"}));
    }

    // The branch changes while the previous branch's reply is still on its way: the newer
    // reply fills the dashboard, and the old one, arriving last, changes nothing.
    void lateReplyOfOldBranchDropped()
    {
        startProgram(Staff::admin(), kKadikoy);
        if (QTest::currentTestFailed())
            return;
        // Declared before the content and so destroyed after it, because the content's loader
        // refers to it.
        AnswerHold hold;
        auto provider = std::make_shared<musteri::MusteriProvider>();
        // Must come before the content is created, or the first reply would pass through unheld.
        hold.holdNext();
        // Every request of the content goes through the hold, but only the first reply is kept
        // back. The second, for the new branch, passes straight on. The provider is shared with
        // the loader and lives as long as it does.
        MusteriHomePageContent content({}, [&hold, provider](std::optional<QString> branchId) {
            return hold.pass(provider->pageMusteriler(std::move(branchId)));
        });
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), 10000);

        // Switches the branch while the first reply is held, so the dashboard that appears next
        // can only be filled by the second request.
        branch::branchNotifier()->setTesis(branchRecord(kAtasehir));
        QVERIFY(waitFor(content, State::Body));
        const QStringList atasehir = idsOf(content.figures().son30Musteri);
        QVERIFY(atasehir.contains(QStringLiteral("musteriPano05")));
        // The figures and the body widget are remembered here and compared after the old reply has
        // come in.
        const int total = content.figures().toplam;
        const QStringList ages = sliceLabels(content.figures().yasAraliklari);
        QWidget *body = content.selector()->content();

        hold.release();
        // Proves that the old reply really got through. Without it the checks below would also
        // pass if nothing had arrived.
        QCOMPARE(hold.passed(), 2);
        // Gives handling that was queued by the release a chance to run before the comparison.
        QCoreApplication::processEvents();
        QCOMPARE(idsOf(content.figures().son30Musteri), atasehir);
        QCOMPARE(content.figures().toplam, total);
        QCOMPARE(sliceLabels(content.figures().yasAraliklari), ages);
        // The same widget as before: the late reply must not rebuild the body, not even with equal
        // figures.
        QCOMPARE(content.selector()->content(), body);
        QCOMPARE(content.selector()->state(), State::Body);
        QCOMPARE(shownOn(body).total, countLine("toplam_musteri_sayisi", total));
    }

    // A failed reply shows the error panel with its retry; the retry fills the dashboard.
    void failedReplyOffersRetry()
    {
        startProgram(Staff::admin(), kAtasehir);
        if (QTest::currentTestFailed())
            return;
        standin::Injection refusal;
        refusal.method = "GET";
        refusal.path = QStringLiteral("/api/") + kDemo + u'/' + kHomePath;
        refusal.status = 500;
        refusal.body = {{QStringLiteral("success"), false},
                        {QStringLiteral("error"), QStringLiteral("Sunucu hatası")}};
        // Refuses one request only, so the retry reaches the real route and gets its figures.
        refusal.times = 1;
        // Placed before the content exists, because its first request is the one that has to fail.
        m_standin->server().inject(refusal);

        MusteriHomePageContent content;
        QVERIFY(waitFor(content, State::Error));
        // A failed first load leaves the figures at their zero values.
        QCOMPARE(content.figures().toplam, 0);
        QAbstractButton *retry = content.selector()->retryButton();
        QVERIFY(retry);
        QCOMPARE(retry->text(), Lang::txt(QStringLiteral("tekrar_dene")));
        retry->click();
        QVERIFY(waitFor(content, State::Body));
        QVERIFY(idsOf(content.figures().son30Musteri).contains(QStringLiteral("musteriPano06")));
    }

    // The permissions: the age chart and the last-30 panel need their keys, the season chart
    // none; the body needs "homeContent"; each entry its own key.
    void followsPermissions_data()
    {
        QTest::addColumn<QJsonObject>("staff");
        QTest::addColumn<bool>("content");
        QTest::addColumn<bool>("ageChart");
        QTest::addColumn<bool>("lastPanel");
        QTest::addColumn<QStringList>("entries");
        // The comparison is made on lists, so this is also the order in which the entries must
        // stand in the navigation.
        const QStringList all{"yeni_musteri",
                              "kullanici_listesi_sorgula",
                              "tum_musteriler",
                              "a_z_musteriler",
                              "mesleklerden_musteriler",
                              "gruplardan_musteriler",
                              "dogum_tarihine_gore",
                              "kayit_tarihine_gore",
                              "potansiyel_musteriler",
                              "silinen_musteriler",
                              "kangrubundan_musteriler",
                              "rfid_kart_kullanicilari",
                              "mobil_tanimli_kullanicilari"};
        QTest::newRow("administrator")
            << QJsonObject(Staff::admin()) << true << true << true << all;
        QTest::newRow("module grant")
            << QJsonObject(Staff().grant("musteri-full")) << true << true << true << all;
        // The two keys open the page and its body. The season chart needs no key of its own, so it
        // is all that is expected beside the counts.
        QTest::newRow("dashboard only")
            << QJsonObject(Staff().grant("musteri-home").grant("musteri-homeContent")) << true
            << false << false << QStringList();
        // Four entries appear although only three keys are added to those of the row above, and
        // one of these opens the age chart. A single key can thus open several entries.
        QTest::newRow("dashboard with ages and lists")
            << QJsonObject(Staff()
                               .grant("musteri-home")
                               .grant("musteri-homeContent")
                               .grant("musteri-musteriYasAraliklari")
                               .grant("musteri-st_tum_aboneler")
                               .grant("musteri-azmusteriler"))
            << true << true << false
            << QStringList{"kullanici_listesi_sorgula", "tum_musteriler", "a_z_musteriler",
                           "kayit_tarihine_gore"};
        // The page itself still opens and offers its entry; only the dashboard is left out.
        QTest::newRow("without the dashboard")
            << QJsonObject(Staff().grant("musteri-home").grant("musteri-st_user_add")) << false
            << false << false << QStringList{"yeni_musteri"};
    }
    void followsPermissions()
    {
        QFETCH(QJsonObject, staff);
        QFETCH(bool, content);
        QFETCH(bool, ageChart);
        QFETCH(bool, lastPanel);
        QFETCH(QStringList, entries);
        startProgram(staff, kKadikoy);
        if (QTest::currentTestFailed())
            return;
        // The server is shared by the cases, so its counter does not start at 0 here. Only the
        // difference is compared below.
        const int asked = m_standin->requestCount(kHomePath, "GET");
        musteri::MusteriHomePage page;
        page.resize(1366, 768);
        auto *frame = page.findChild<shell::CorePage *>();
        QVERIFY(frame);
        // Every row holds enough to open the page. The differences lie in its parts.
        QVERIFY(!frame->permissionDenied());
        QStringList shownEntries;
        for (QWidget *item : frame->navigationItems()) {
            auto *entry = qobject_cast<shell::CorePageNavItem *>(item);
            QVERIFY(entry);
            // The page is never shown in this case, so isVisible() would be false for every entry.
            // The permission's own answer is asked instead.
            if (!entry->hiddenByPredicate())
                shownEntries.append(entry->objectName());
        }
        QCOMPARE(shownEntries, entries);

        auto *dashboard = qobject_cast<MusteriHomePageContent *>(page.currentBody());
        QCOMPARE(dashboard != nullptr, content);
        if (!dashboard) {
            // Whoever may not see the dashboard must not cause a request for its figures either.
            QCOMPARE(m_standin->requestCount(kHomePath, "GET"), asked);
            return;
        }
        QVERIFY(waitFor(*dashboard, State::Body));
        const Shown shown = shownOn(dashboard->selector()->content());
        QCOMPARE(shown.ageChart, ageChart);
        QVERIFY(shown.seasonChart);
        QCOMPARE(shown.lastPanel, lastPanel);
    }

    // Pictures of the customers home for a look, written when STRAVON_SCREENSHOT_DIR names a
    // folder (skipped without it).
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("STRAVON_SCREENSHOT_DIR");
        if (dir.isEmpty())
            QSKIP("STRAVON_SCREENSHOT_DIR not set");
        // Each round builds a whole program and takes it down again, since cleanup() runs only
        // once after both languages.
        for (const QString &lang : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            startProgram(Staff::admin(), kKadikoy);
            if (QTest::currentTestFailed())
                return;
            Lang::load(lang);
            // The language the requests carry, as the language choice sets it.
            core::AppContext::instance().appLangCode = lang;
            // The direction applies to the whole application, so it is set before the window is
            // built and put back after the round.
            QGuiApplication::setLayoutDirection(lang == u"ar" ? Qt::RightToLeft : Qt::LeftToRight);
            {
                // The inner block destroys the window before the direction, the language, the
                // notifiers and the program are reset, so the page never outlives what it uses.
                QWidget window;
                auto *layout = new QVBoxLayout(&window);
                layout->setContentsMargins(0, 0, 0, 0);
                // Adding the page to the layout makes the window its parent, which deletes it at
                // the end of the block.
                auto *page = new musteri::MusteriHomePage;
                layout->addWidget(page);
                window.resize(1366, 768);
                window.show();
                QVERIFY(QTest::qWaitForWindowExposed(&window));
                auto *dashboard = qobject_cast<MusteriHomePageContent *>(page->currentBody());
                QVERIFY(dashboard);
                QVERIFY(waitFor(*dashboard, State::Body));
                // Turkish is also taken in a narrow window, Arabic only in the wide one, which
                // makes three pictures.
                const QList<QSize> sizes = lang == u"tr"
                                               ? QList<QSize>{QSize(1366, 768), QSize(700, 900)}
                                               : QList<QSize>{QSize(1366, 768)};
                for (const QSize size : sizes) {
                    window.resize(size);
                    QVERIFY(testsupport::laidOut(&window));
                    // The name carries the language and the size, for example
                    // mdash-home-tr-700x900.png, so the pictures of one run do not overwrite each
                    // other.
                    window.grab().save(QStringLiteral("%1/mdash-home-%2-%3x%4.png")
                                           .arg(dir, lang)
                                           .arg(size.width())
                                           .arg(size.height()));
                }
            }
            QGuiApplication::setLayoutDirection(Qt::LeftToRight);
            core::AppContext::instance().appLangCode = QStringLiteral("tr");
            // The same order as in cleanup(), which runs afterwards and finds nothing left to
            // release here.
            m_notifiers.reset();
            m_app.reset();
        }
    }
};

// The class with Q_OBJECT is defined in this .cpp and not in a header, so its generated
// meta-object code has to be included here, after the class.
QTEST_MAIN(TestMusteriHome)
#include "tst_musteri_home.moc"
