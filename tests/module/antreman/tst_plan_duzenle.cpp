// The plan editor against the stand-in: a template opens with its days and the first day's rows;
// days are added, renamed, copied and deleted; exercises are picked by search and by group, added,
// edited in place and deleted; rows are dragged (0→3 ends at 2, 2→0 first) and the server keeps
// the order; a refused order is shown and the day read again; a late reply of another day never
// shows, counts or reorders; a failed row load offers a retry; a refused save keeps its dialog
// open; the read-only plan, the plan information rules, the deleted face, and the screens.

#include "antreman_test_views.h"
#include "app/app_assembly.h"
#include "core/i18n/lang.h"
#include "module/antreman/notifier/plan_duzenle_notifier.h"
#include "module/antreman/view/page/antreman_plan_duzenle.h"
#include "module/antreman/view/page/plan/plan_dialogs.h"
#include "module/antreman/view/page/plan/plan_row_list.h"
#include "module/antreman/view/widget/hareket_secim_widget.h"
#include "support/language_scope.h"
#include "support/signed_in_app.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

using namespace testsupport;
using namespace antreman;
using antremantest::lastToast;
using antremantest::saveShot;
using antremantest::typeInto;

namespace {

// Upper limit in milliseconds for the polling waits. A wait ends as soon as its condition holds,
// so a passing run does not spend it; it must stay well above the longest injected delay, 1500 ms.
constexpr int kWait = 10000;
const QString kDemo = StandinFixture::kDemoAccountNo;

// True when neither the plan nor the rows of a day are loading. It can also hold before an action
// has taken effect, so several waits after a click add the expected day or row count to the
// condition.
bool settled(const AntremanPlanDuzenle &page)
{
    return !page.state().isLoading() && !page.state().subLoading();
}

// Keeps the order of the rows, so comparing two results also compares the order. A row without an
// objectId gives an empty string and does not shorten the list.
QStringList idsOf(const QList<QJsonObject> &rows)
{
    QStringList ids;
    for (const QJsonObject &row : rows)
        ids.append(row.value("objectId").toString());
    return ids;
}

// Plays a drag through the model's own mime calls, with no mouse. "to" is the gap the row is
// dropped into, counted while the row is still in its old place: with rows a, b, c, drag(0, 3)
// gives b, c, a, and drag(2, 0) on that gives a, b, c again.
void drag(AntremanPlanDuzenle &page, int from, int to)
{
    PlanRowModel *model = page.rowModel();
    // mimeData() hands its object to the caller and dropMimeData() merely borrows it, so the
    // unique_ptr frees it here.
    std::unique_ptr<QMimeData> data(model->mimeData({model->index(from)}));
    // The empty parent index makes this a drop between rows and not onto one. The result is not
    // looked at: a drop that was not taken shows in the unchanged order of the rows.
    model->dropMimeData(data.get(), Qt::MoveAction, to, 0, {});
}

} // namespace

class TestPlanDuzenle : public QObject
{
    Q_OBJECT

    antremantest::PageFixture m_fixture;
    // A reference to the fixture's own pointer, not a second owner. m_fixture has to be declared
    // before it, because members are initialised in the order of their declaration.
    std::unique_ptr<StandinFixture> &m_standin = m_fixture.standin;

    // Has to run before a page is built. Without an argument the signed-in staff is the admin.
    void start(const QJsonObject &staff = Staff::admin()) { m_fixture.start(staff); }

    //! The rows of a day as the server holds them, by "sira"; a gap or a repeat shows as "?".
    QStringList serverOrder(const QString &dayId)
    {
        // The store is read directly, past the page and its notifier, so a page that merely shows
        // the right order cannot satisfy the check.
        standin::ListQuery query;
        query.equals = {{"groupId", dayId}};
        // Far above the handful of rows a day has in these tests, so the count of the returned
        // rows can be relied on.
        query.limit = 1000;
        QList<standin::Record> rows = m_standin->store().list(kDemo, "AntremanPlanSatir", query);
        // Sorted here so that the result does not lean on the order in which the store lists its
        // records. Rows with the same "sira" may come out either way round, but then at least one
        // of them turns into "?" below.
        std::sort(rows.begin(), rows.end(), [](const auto &a, const auto &b) {
            return a.fields.value("sira").toInt() < b.fields.value("sira").toInt();
        });
        QStringList ids;
        // Places count from 1 while i counts from 0. Places 1, 2, 3 give three ids; places 1, 3, 4
        // give one id and two "?"; a row without a place reads as 0 and gives "?" too.
        for (int i = 0; i < rows.size(); ++i)
            ids.append(rows[i].fields.value("sira").toInt() == i + 1 ? rows[i].objectId
                                                                     : QStringLiteral("?"));
        return ids;
    }

    // Changes the answer to a matching request. Status 0 leaves the answer as it is and just
    // delays it, and a path may end in "*". The tests count on an injection being used up by one
    // request: they repeat the refused call and expect it to go through.
    void inject(const QByteArray &method, const QString &path, int status, int delayMs = 0)
    {
        m_fixture.inject(method, path, status, delayMs);
    }

private slots:
    void initTestCase() { m_fixture.startServer(); }
    // QtTest calls this after each test slot, also when a check failed and the slot returned
    // early, so the next start() does not meet the app of the slot before.
    void cleanup() { m_fixture.finish(); }
    // Resets the fixture's pointer through the reference, after the last slot has run.
    void cleanupTestCase() { m_standin.reset(); }

    // Walks one template through the day dialog's three jobs and a deletion. The steps build on
    // each other: the number of days goes 2, 3 (new), 4 (copied), 3 (deleted), and the day
    // selected by one step is the one the next step works on.
    void daysAreAddedRenamedCopiedAndDeleted()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonTamVucut"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        // The constructor's load needs the event loop, so nothing about the days or rows can be
        // checked before this wait.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.face(), QStringLiteral("editor"));
        QCOMPARE(page.dayButtons().size(), 2);
        QCOMPARE(page.state().selectedGroupId(), QStringLiteral("gunTamA"));
        QCOMPARE(page.rowModel()->rowCount(), 4);
        QVERIFY(!page.readOnlyBanner()->isVisible());
        QCOMPARE(page.addButtons().size(), 1); // 4 rows: the side column's only

        // A blank name is refused in the dialog; a trimmed one makes and selects the day.
        QPointer<QDialog> created = page.openDayDialog(0);
        // The number given to openDayDialog() picks the job: 0 makes a day, 1 renames the selected
        // one and 2 copies it.
        typeInto(created, "planDayName", "   ");
        static_cast<PlanDayDialog *>(created.data())->save();
        // Read without a wait: a blank name is turned down inside save(), before there is an
        // answer to wait for.
        QCOMPARE(lastToast(created), core::Lang::txt("grup_adi_yazin"));
        typeInto(created, "planDayName", " Cumartesi ");
        static_cast<PlanDayDialog *>(created.data())->save();
        // Closing may also delete the dialog. The QPointer turns null in that case, so both
        // outcomes count as closed and a deleted dialog is not touched.
        QTRY_VERIFY_WITH_TIMEOUT((!created || !created->isVisible()), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.state().groups().size(), 3);
        QCOMPARE(page.state().selectedGroup()->value("name").toString(),
                 QStringLiteral("Cumartesi"));
        // A new day has no rows, so the content area has to change from the row list of the first
        // day to the panel for an empty day.
        QCOMPARE(page.contentPanel()->objectName(), QStringLiteral("planNoRows"));

        // Copying day B selects the copy, with B's rows.
        QVERIFY(QMetaObject::invokeMethod(page.dayButtons().at(1), "click"));
        // The dialog opened next copies whichever day is selected. Waiting for the id as well
        // makes sure that it is day B and not the day made above.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page.state().selectedGroupId() == "gunTamB",
                                 kWait);
        QPointer<QDialog> copy = page.openDayDialog(2);
        // The copy dialog starts with the name of its source day, which shows that it was opened
        // for day B.
        QCOMPARE(copy->findChild<widget::STextInput *>("planDayName")->lineEdit()->text(),
                 QStringLiteral("B Günü"));
        typeInto(copy, "planDayName", "B Günü 2");
        static_cast<PlanDayDialog *>(copy.data())->save();
        QTRY_VERIFY_WITH_TIMEOUT((!copy || !copy->isVisible()) && settled(page), kWait);
        QCOMPARE(page.state().selectedGroup()->value("name").toString(),
                 QStringLiteral("B Günü 2"));
        QCOMPARE(page.rowModel()->rowCount(), 3);

        // Renaming goes back to the first day.
        QPointer<QDialog> rename = page.openDayDialog(1);
        // The copy is still selected after it was made, so this renames the copy and leaves day B
        // as it was.
        typeInto(rename, "planDayName", "B Günü kopya");
        static_cast<PlanDayDialog *>(rename.data())->save();
        QTRY_VERIFY_WITH_TIMEOUT((!rename || !rename->isVisible()) && settled(page), kWait);
        QCOMPARE(page.state().selectedGroupId(), QStringLiteral("gunTamA"));
        // The renamed day is still the last of the four, so a new name does not change the order
        // of the days.
        QCOMPARE(page.state().groups().last().value("name").toString(),
                 QStringLiteral("B Günü kopya"));

        // A refused rename shows the server's text and keeps the dialog and the name.
        inject("PATCH", "antreman/sablon/plan-grup-ad-degistir/*", 400);
        QPointer<QDialog> refused = page.openDayDialog(1);
        typeInto(refused, "planDayName", "Yeni ad");
        static_cast<PlanDayDialog *>(refused.data())->save();
        // This text comes with the server's answer, so unlike the blank name above it has to be
        // waited for.
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(refused), QStringLiteral("Sunucu reddetti."), kWait);
        QVERIFY(refused->isVisible());
        QCOMPARE(refused->findChild<widget::STextInput *>("planDayName")->lineEdit()->text(),
                 QStringLiteral("Yeni ad"));
        // Closes the refused dialog without saving, so it does not stay open over the steps that
        // follow.
        refused->reject();

        // Deleting a day leaves the first remaining one selected.
        QVERIFY(QMetaObject::invokeMethod(page.dayButtons().last(), "click"));
        // The server gave the copy its id, which the test does not know, so the wait goes by the
        // name. It is still "B Günü kopya" because the last rename was refused.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page.state().selectedGroup()->value("name") ==
                                                      QStringLiteral("B Günü kopya"),
                                 kWait);
        // deleteDay() takes no id and works on the selected day, which is why the copy was
        // selected and waited for first. waitFor() runs the event loop until the coroutine has
        // ended.
        QCoro::waitFor(page.state().deleteDay());
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.state().groups().size(), 3);
        QCOMPARE(page.state().selectedGroupId(), QStringLiteral("gunTamA"));
    }

    // Compares the order of the rows in the notifier, in the model and in the store after drags
    // that are taken, ignored and refused. The rows' ids as first loaded are the measure for all
    // of them.
    void dragsKeepTheServerOrder()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonKuvvet"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        // Every reordering, taken or refused, keeps the rows' item-model contract. Regression:
        // the list's root called itself an enabled item, which a model's root may not be.
        QAbstractItemModelTester tester(page.rowModel(),
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        // Kept as a list of its own, so later drags on the page cannot change what they are
        // compared with.
        const QStringList first = idsOf(page.state().groupExercises());
        QCOMPARE(first.size(), 3);

        drag(page, 0, 3);
        // Checked with no wait after the drop: the notifier shows the new order at once, before
        // the server has answered.
        QCOMPARE(idsOf(page.state().groupExercises()), (QStringList{first[1], first[2], first[0]}));
        // One drag at a time: a second one while the first is on its way is not taken.
        QVERIFY(!page.state().canDrag());
        // Had this drop been taken, the first row would have moved behind the second and the order
        // would read 2, 0, 1 in terms of the first list. The next check finds it still at 1, 2, 0.
        drag(page, 0, 2);
        QCOMPARE(idsOf(page.state().groupExercises()), (QStringList{first[1], first[2], first[0]}));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        // The store has the new order too, and the absence of "?" shows that the places were
        // written again as 1, 2, 3 without a gap or a repeat.
        QCOMPARE(serverOrder("gunKuvvetA"), (QStringList{first[1], first[2], first[0]}));

        // The row dragged away first now sits at index 2, so dropping it into gap 0 brings back
        // the starting order.
        drag(page, 2, 0);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(serverOrder("gunKuvvetA"), first);
        QCOMPARE(idsOf(page.rowModel()->rows()), first);

        // A refused order is shown and the server's order comes back.
        inject("POST", "antreman/sablon/plan-grup-hareket-sira-guncelle", 400);
        drag(page, 0, 3);
        // A drag has no dialog of its own, so the refusal is looked for on the page's window.
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(page.window()), QStringLiteral("Sunucu reddetti."),
                                  kWait);
        // The day is read again after the refusal. Without this wait the next check could still
        // meet the order the drop had put on the page.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(idsOf(page.state().groupExercises()), first);
        QCOMPARE(serverOrder("gunKuvvetA"), first);
    }

    // Lets two loads overlap so that the older one ends last, and then checks that the day on
    // screen, its rows, the next free place and a following drag all belong to the newer choice.
    void lateRowsOfAnotherDayNeverShow()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("planZeynep"), QStringLiteral("profil"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.state().selectedGroupId(), QStringLiteral("gunZeynepA"));
        // Taken from the store before the race, so the expected rows of day B do not come from the
        // page being tested.
        const QStringList dayB = serverOrder("gunZeynepB");

        // Day A is read again, its rows slowly; while they are on their way B is chosen.
        inject("GET", "antreman/profil/plan-grup-hareketleri/planZeynep/gunZeynepA", 0, 1500);
        // Set up before load() is called so that the signal cannot be missed. It marks the moment
        // the request for the rows goes out; choosing the other day before that would not test a
        // late answer.
        QSignalSpy requested(&page.state(), &PlanDuzenleNotifier::rowsRequested);
        // The task is kept and not awaited, so the load of day A stays under way while day B is
        // chosen. It is awaited further down, after B's rows are there.
        QCoro::Task<> slow = page.state().load(QStringLiteral("gunZeynepA"));
        QTRY_COMPARE_WITH_TIMEOUT(requested.count(), 1, kWait);
        QCOMPARE(requested.first().first().toString(), QStringLiteral("gunZeynepA"));
        QVERIFY(page.state().subLoading());
        // Rows that are about to be replaced must not be dragged: the order sent would be that of
        // the old list.
        QVERIFY(!page.state().canDrag());
        QVERIFY(QMetaObject::invokeMethod(page.dayButtons().at(1), "click"));
        // The 1500 ms delay on day A leaves room for B's rows to arrive first.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page.state().selectedGroupId() == "gunZeynepB",
                                 kWait);
        QCOMPARE(idsOf(page.state().groupExercises()), dayB);
        // A's answer arrives after B's and changes nothing.
        QCoro::waitFor(std::move(slow));
        QCOMPARE(page.state().selectedGroupId(), QStringLiteral("gunZeynepB"));
        QCOMPARE(idsOf(page.state().groupExercises()), dayB);
        // The place a new row would get is the row count plus one. Day B has three rows, so it is
        // 4; had the five rows of day A been counted, it would be 6.
        QCOMPARE(page.state().nextPlace(), dayB.size() + 1);

        drag(page, 0, 3);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        // The order has to go to day B. The next line checks that day A still has its five rows.
        QCOMPARE(serverOrder("gunZeynepB"), (QStringList{dayB[1], dayB[2], dayB[0]}));
        QCOMPARE(serverOrder("gunZeynepA").size(), 5);
        // Puts day B back into its first order.
        drag(page, 2, 0);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);

        // A failed row load shows the reason with a retry, not the rows of before.
        inject("GET", "antreman/profil/plan-grup-hareketleri/planZeynep/gunZeynepA", 500);
        QVERIFY(QMetaObject::invokeMethod(page.dayButtons().at(0), "click"));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.contentPanel()->objectName(), QStringLiteral("planRowsError"));
        // The rows of day B were on the page just before. Leaving them would show them under day
        // A, whose load has failed.
        QVERIFY(page.state().groupExercises().isEmpty());
        QVERIFY(page.rowsRetry());
        // The injected failure is used up, so the retry reaches the normal answer and brings the
        // five rows of day A.
        QTest::mouseClick(page.rowsRetry(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page.rowModel()->rowCount() == 5, kWait);
        QCOMPARE(page.contentPanel()->objectName(), QStringLiteral("planRowsPanel"));
    }

    // Follows one exercise from the picker through the add dialog into the day, then edits the
    // day's first row and deletes the added one. The row count goes from 3 to 4 and back to 3.
    void exercisesArePickedAddedEditedAndDeleted()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonYagYakim"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.rowModel()->rowCount(), 3);

        // By group: the first group is listed; another group is chosen.
        HareketSecimDialog *picker = page.addButtons().first()->open();
        QVERIFY(picker);
        // The tiles keep the item-model contract through the group's load, an empty group and
        // the search results.
        QAbstractItemModelTester tilesTester(
            picker->list()->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // No group is chosen by the test here: the picker loads its first group by itself on
        // opening.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading() && !picker->shown().isEmpty(), kWait);
        QCOMPARE(picker->selectedGroup(), std::optional(picker->groups().first()));
        // chooseGroup() takes an index into groups(), so the group without exercises is looked up
        // by its id and its position does not matter.
        int empty = -1;
        for (int i = 0; i < picker->groups().size(); ++i) {
            if (picker->groups().at(i).value("objectId") == QStringLiteral("kasGrubuBos"))
                empty = i;
        }
        picker->chooseGroup(empty);
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading(), kWait);
        // An empty group is a normal answer and has a panel of its own, apart from the one for a
        // failed load.
        QCOMPARE(picker->shownPanel()->objectName(), QStringLiteral("hareketSecimEmpty"));

        // By search, 500 ms after the last keystroke; blanks alone send nothing.
        const int searches = m_standin->requestCount("hareket-ara", "GET");
        typeInto(picker, "hareketSecimSearch", "   ");
        QVERIFY(!picker->searchTimer()->isActive());
        typeInto(picker, "hareketSecimSearch", "Squat");
        QVERIFY(picker->searchTimer()->isActive());
        // The empty group left shown() empty, so a filled list here can come from nothing but the
        // search.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isSearching() && !picker->shown().isEmpty(), kWait);
        // Compared with the count taken before typing: the blanks added no request and the word
        // added exactly one.
        QCOMPARE(m_standin->requestCount("hareket-ara", "GET"), searches + 1);
        QCOMPARE(picker->shown().first().value("name").toString(), QStringLiteral("Squat"));

        // The add dialog: "4.5" sets are refused and nothing is sent; a whole number goes.
        picker->pick(0);
        // The row dialog is found under the picker's window. The picker stays open beneath it, so
        // more exercises can be picked after this one.
        QPointer<PlanRowDialog> dialog = picker->window()->findChild<PlanRowDialog *>();
        QVERIFY(dialog);
        QVERIFY(picker->isVisible());
        const int adds =
            m_standin->requestCount("plan-grup-hareket-ekle/sablonYagYakim/gunYagA", "POST");
        typeInto(dialog, "rowSets", "4.5");
        // The repetitions are text and may be a range, unlike the sets, which have to be a whole
        // number.
        typeInto(dialog, "rowReps", "8-12");
        dialog->save();
        QCOMPARE(lastToast(dialog), core::Lang::txt("set_sayisi_tam_sayi"));
        QCOMPARE(m_standin->requestCount("plan-grup-hareket-ekle/sablonYagYakim/gunYagA", "POST"),
                 adds);

        // A refusal keeps the dialog open with what was typed.
        inject("POST", "antreman/sablon/plan-grup-hareket-ekle/*", 400);
        // Blanks around the number are accepted: " 4 " is stored as 4, as the check on the added
        // row shows.
        typeInto(dialog, "rowSets", " 4 ");
        dialog->save();
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(dialog), QStringLiteral("Sunucu reddetti."), kWait);
        // The dialog must stop being busy after a refusal, or the second save below could not go
        // out.
        QVERIFY(dialog->isVisible() && !dialog->isBusy());
        QCOMPARE(dialog->findChild<widget::STextInput *>("rowReps")->lineEdit()->text(),
                 QStringLiteral("8-12"));
        dialog->save();
        QTRY_VERIFY_WITH_TIMEOUT((!dialog || !dialog->isVisible()), kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY(picker->isVisible());
        QCOMPARE(page.rowModel()->rowCount(), 4);
        const QJsonObject added = page.state().groupExercises().last();
        QCOMPARE(added.value("setSayisi").toInt(), 4);
        QCOMPARE(added.value("tekrarSayisi").toString(), QStringLiteral("8-12"));
        // The new row is put at the end: three rows were there, so it gets place 4.
        QCOMPARE(added.value("sira").toInt(), 4);

        // An edit keeps the row in its place.
        const QStringList before = serverOrder("gunYagA");
        const QJsonObject first = page.state().groupExercises().first();
        // The third argument makes this an edit of an existing row. Without it, as in
        // rowDialogClosedWhileSaving(), the same dialog adds a new one.
        QPointer<QDialog> edit =
            page.openRowDialog(&page, first.value("hareket").toObject(), first);
        QCOMPARE(edit->findChild<widget::STextInput *>("rowSure")->lineEdit()->text(),
                 first.value("sure").toString());
        // The first row's exercise goes by duration, so the dialog has the field for that and none
        // for sets.
        QVERIFY(!edit->findChild<widget::STextInput *>("rowSets"));
        typeInto(edit, "rowSure", "7");
        static_cast<PlanRowDialog *>(edit.data())->save();
        QTRY_VERIFY_WITH_TIMEOUT((!edit || !edit->isVisible()) && settled(page), kWait);
        // Compares the places as well as the ids, so an edit that wrote the row back without its
        // place would be noticed.
        QCOMPARE(serverOrder("gunYagA"), before);
        QCOMPARE(page.state().groupExercises().first().value("sure").toString(),
                 QStringLiteral("7"));

        // Deleting a row (confirmed) reads the day again; a refused deletion says why.
        inject("DELETE", "antreman/sablon/plan-grup-hareket-sil/*", 400);
        QCoro::waitFor(page.state().deleteRow(added.value("objectId").toString()));
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(page.window()), QStringLiteral("Sunucu reddetti."),
                                  kWait);
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.rowModel()->rowCount(), 4);
        // The same id once more. The refusal was used up by the first attempt, so this one deletes
        // the row.
        QCoro::waitFor(page.state().deleteRow(added.value("objectId").toString()));
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QCOMPARE(page.rowModel()->rowCount(), 3);
        QCOMPARE(serverOrder("gunYagA").size(), 3);
    }

    // Covers the picker's race between two groups, its two kinds of failure and its closing with a
    // search still pending.
    void pickerLatestRepliesAndFailures()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonKuvvet"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        HareketSecimDialog *picker = page.addButtons().first()->open();
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading(), kWait);
        // Gives the index that chooseGroup() expects, or -1 for an id that is not in the list.
        const auto indexOf = [picker](const char *id) {
            for (int i = 0; i < picker->groups().size(); ++i) {
                if (picker->groups().at(i).value("objectId") == QLatin1String(id))
                    return i;
            }
            return -1;
        };
        // The chest group answers late, after the back group was chosen: the back group stays.
        inject("GET", "antreman/hareketler/kasGrubuGogus", 0, 800);
        const int chest = m_standin->requestCount("hareketler/kasGrubuGogus", "GET");
        // Both choices are made without a turn of the event loop between them, so neither answer
        // can be handled before the second group is chosen.
        picker->chooseGroup(indexOf("kasGrubuGogus"));
        picker->chooseGroup(indexOf("kasGrubuSirt"));
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading(), kWait);
        // The count shows that the chest group really was asked for. Without it the test would
        // pass even if the first choice had sent nothing.
        QTRY_COMPARE_WITH_TIMEOUT(m_standin->requestCount("hareketler/kasGrubuGogus", "GET"),
                                  chest + 1, kWait);
        // Handles events that are already waiting, so a chest answer that has come in gets its
        // chance to do harm before the checks.
        QCoreApplication::processEvents();
        QCOMPARE(picker->selectedGroup()->value("objectId").toString(),
                 QStringLiteral("kasGrubuSirt"));
        QCOMPARE(picker->shown().first().value("name").toString(), QStringLiteral("Barfiks"));

        // A failed group load and a failed search say why, with a retry.
        inject("GET", "antreman/hareketler/kasGrubuBacak", 500);
        picker->chooseGroup(indexOf("kasGrubuBacak"));
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading(), kWait);
        QCOMPARE(picker->shownPanel()->objectName(), QStringLiteral("hareketSecimError"));
        // Repeats the load of the chosen group, which now gets its normal answer.
        QTest::mouseClick(picker->retryButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading() && !picker->shown().isEmpty(), kWait);
        inject("GET", "antreman/hareket-ara", 500);
        typeInto(picker, "hareketSecimSearch", "Row");
        // isSearching() has to cover the 500 ms pause after typing as well as the request itself,
        // or this wait would end before anything was sent.
        QTRY_VERIFY_WITH_TIMEOUT(!picker->isSearching(), kWait);
        QCOMPARE(picker->shownPanel()->objectName(), QStringLiteral("hareketSecimError"));

        // Closed before the search goes out: nothing is sent.
        const int searches = m_standin->requestCount("hareket-ara", "GET");
        typeInto(picker, "hareketSecimSearch", "Squat");
        QVERIFY(picker->searchTimer()->isActive());
        picker->window()->close();
        // The stopped timer is what proves that nothing goes out later. The request count on the
        // next line is read at once and would not notice a search sent half a second afterwards.
        QVERIFY(!picker->searchTimer()->isActive());
        QCOMPARE(m_standin->requestCount("hareket-ara", "GET"), searches);
    }

    // The save must not depend on its dialog: the answer is held back by 600 ms and the dialog is
    // closed in the meantime.
    void rowDialogClosedWhileSaving()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonKuvvet"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        const int rows = page.rowModel()->rowCount();
        const QJsonObject exercise =
            page.state().groupExercises().first().value("hareket").toObject();
        inject("POST", "antreman/sablon/plan-grup-hareket-ekle/*", 0, 600);
        QPointer<QDialog> dialog = page.openRowDialog(&page, exercise);
        typeInto(dialog, "rowSets", "2");
        typeInto(dialog, "rowReps", "6");
        static_cast<PlanRowDialog *>(dialog.data())->save();
        // The dialog is busy as soon as save() returns, so the reject() below is certain to fall
        // between the request and its answer.
        QVERIFY(static_cast<PlanRowDialog *>(dialog.data())->isBusy());
        dialog->reject();
        // The save still lands and the page shows it; nothing else was closed.
        QTRY_VERIFY_WITH_TIMEOUT(settled(page) && page.rowModel()->rowCount() == rows + 1, kWait);
        // The late answer finds its dialog already closed. It must not close the page in its
        // place.
        QVERIFY(page.isVisible());
        QCOMPARE(page.face(), QStringLiteral("editor"));
    }

    // Takes a template without a level from read-only to editable through the information dialog,
    // passing the refusals on the way.
    void readOnlyAndPlanInformation()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("sablonMobilKosu"), QStringLiteral("sablon"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        // No level: read-only, no add or new-day buttons, no information button in the side.
        QVERIFY(page.readOnlyBanner()->isVisible());
        QVERIFY(page.addButtons().isEmpty());
        // sideButton() gives null for a button that is not in the side column. Deleting stays
        // possible on a read-only plan, as the next line checks.
        QVERIFY(!page.sideButton("plan_bilgileri_guncelle"));
        QVERIFY(page.sideButton("plani_sil"));
        QCOMPARE(page.contentPanel()->objectName(), QStringLiteral("planNoDay"));
        // This button exists but is hidden, so its visibility is checked and not its absence.
        QVERIFY(!page.findChild<QPushButton *>("contentGrupEkle")->isVisible());

        // The banner's button opens the information dialog: days as a word are refused.
        QPointer<QDialog> info = page.openInfoDialog();
        auto *dialog = static_cast<PlanInfoDialog *>(info.data());
        // The level is set in the notifier directly and not through the dialog's list. Index 1 is
        // "orta", the value found in the store at the end.
        page.state().selectedSeviye = page.state().seviyeList.at(1);
        typeInto(info, "planInfoDays", "üç");
        dialog->save();
        QCOMPARE(lastToast(info), core::Lang::txt("haftada_kac_gun_1_7"));
        // A number outside 1 to 7 gets the same message as a word, so both pass through one rule.
        typeInto(info, "planInfoDays", "9");
        dialog->save();
        QCOMPARE(lastToast(info), core::Lang::txt("haftada_kac_gun_1_7"));
        // A refused save stays open and says why.
        inject("PATCH", "antreman/sablon/plan-guncelle/*", 400);
        typeInto(info, "planInfoDays", "4");
        dialog->save();
        QTRY_COMPARE_WITH_TIMEOUT(lastToast(info), QStringLiteral("Sunucu reddetti."), kWait);
        QVERIFY(info->isVisible());
        dialog->save();
        QTRY_VERIFY_WITH_TIMEOUT((!info || !info->isVisible()) && settled(page), kWait);
        // With a level saved, the page has to leave its read-only state by itself: the banner goes
        // and the side column gains the information button.
        QVERIFY(!page.readOnlyBanner()->isVisible());
        QVERIFY(page.sideButton("plan_bilgileri_guncelle"));
        QCOMPARE(page.state().planInfo()->value("haftadaKacGun").toInt(), 3); // as loaded before
        // The store is asked because planInfo() still holds the plan as it was first loaded: 3
        // days a week there, 4 in the store.
        const auto stored = m_standin->store().get(kDemo, "AntremanSablon", "sablonMobilKosu");
        QCOMPARE(stored->fields.value("haftadaKacGun").toInt(), 4);
        QCOMPARE(stored->fields.value("seviye").toString(), QStringLiteral("orta"));
    }

    // A member's plan has no gender to choose, so the dialog leaves that field out and saving must
    // not ask for it. The dialog closing after save() is the sign that nothing was refused.
    void memberPlanWithoutGenderSaves()
    {
        start();
        AntremanPlanDuzenle page(QStringLiteral("planZeynep"), QStringLiteral("profil"));
        page.resize(1366, 768);
        page.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
        QVERIFY(!page.state().selectedCinsiyet);
        QVERIFY(!page.readOnlyBanner()->isVisible());
        QPointer<QDialog> info = page.openInfoDialog();
        QVERIFY(!info->findChild<widget::SDropDown *>("planInfoGender"));
        static_cast<PlanInfoDialog *>(info.data())->save();
        QTRY_VERIFY_WITH_TIMEOUT((!info || !info->isVisible()) && settled(page), kWait);
    }

    // Tells apart the two ways a plan can be absent: deleted from the open page, which has a face
    // of its own, and not found on loading, which is an error.
    void deletedAndMissingPlans()
    {
        start();
        {
            AntremanPlanDuzenle page(QStringLiteral("sablonEsneklik"), QStringLiteral("sablon"));
            page.show();
            QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
            QCoro::waitFor(page.state().deletePlan());
            QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
            QCOMPARE(page.face(), QStringLiteral("deleted"));
            QVERIFY(page.dayButtons().isEmpty());
        }
        // The id is that of an existing template, but the second argument asks for a member's
        // plan, and there is none with this id.
        AntremanPlanDuzenle missing(QStringLiteral("sablonKuvvet"), QStringLiteral("profil"));
        missing.show();
        QTRY_VERIFY_WITH_TIMEOUT(settled(missing), kWait);
        QCOMPARE(missing.face(), QStringLiteral("error"));
    }

    // Saves pictures of the editor, the row dialog and the picker. With the narrow size left out
    // for Arabic there are three passes: Turkish wide, Turkish narrow and Arabic wide.
    void screens()
    {
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            // Opened before start(), so the app and the pages are built with the language already
            // chosen.
            const LanguageScope scope(language);
            start();
            for (const QSize size : {QSize(1366, 768), QSize(700, 900)}) {
                if (language == u"ar" && size.width() < 1000)
                    continue;
                AntremanPlanDuzenle page(QStringLiteral("planZeynep"), QStringLiteral("profil"));
                page.resize(size);
                page.show();
                QTRY_VERIFY_WITH_TIMEOUT(settled(page), kWait);
                saveShot(page, QStringLiteral("plan-editor"), size, language);
                // Uses the second row, so the first day of this plan needs at least two; it has
                // five.
                QPointer<QDialog> row = page.openRowDialog(
                    &page, page.state().groupExercises().at(1).value("hareket").toObject(),
                    page.state().groupExercises().at(1));
                saveShot(*row, QStringLiteral("plan-row-dialog"), size, language);
                row->reject();
                HareketSecimDialog *picker = page.addButtons().first()->open();
                QTRY_VERIFY_WITH_TIMEOUT(!picker->isLoading(), kWait);
                saveShot(*picker->window(), QStringLiteral("plan-picker"), size, language);
            }
            // Ends the app before the next language starts a new one. QtTest calls cleanup() once
            // more after the slot, so finish() runs twice in a row there.
            cleanup();
        }
    }
};

// Supplies main() with a QApplication, which widgets need. The .moc include below it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestPlanDuzenle)
#include "tst_plan_duzenle.moc"
