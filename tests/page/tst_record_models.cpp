// The record-list kit's models keep the item-model contract and follow each change row by row:
// QAbstractItemModelTester runs over the records' model, the sort and filter proxy and the
// headed groups through a table of change sequences (a rename that crosses the order or moves a
// record to another group, a remove while the search hides some, a drag within a list and from
// one list of a board to another, a move the server refuses, a reload during a search, a reload
// in a new order). None of them resets a model, and the current card stays on its record. The
// steps that lead one list of keys to another reach it from any list.

#include "core/async/fire_and_forget.h"
#include "page/record_list/keyed_rows_p.h"
#include "page/record_list/loaded_records.h"
#include "page/record_list/record_board.h"
#include "page/record_list/record_group_model.h"
#include "page/record_list/record_list_fields.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/kit_page_harness.h"
#include "support/test_app.h"

#include <QAbstractItemModelTester>
#include <QApplication>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QMimeData>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTest>
#include <functional>
#include <memory>

using core::RestResult;
using recordlist::AcceptedChange;
using recordlist::AfterChange;
using recordlist::Descriptor;
using recordlist::RecordGroupModel;
using recordlist::RecordListModel;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;
using testsupport::TestApp;

namespace {

// The id is read as Latin-1, which the one-letter ids of the cases fit; names and groups are
// QString, since they carry Turkish letters.
QJsonObject record(const char *id, const QString &name, const QString &group)
{
    return {{QStringLiteral("objectId"), QString::fromLatin1(id)},
            {QStringLiteral("name"), name},
            {QStringLiteral("group"), group}};
}

const QString kCardio = QStringLiteral("Kardiyo");
const QString kStrength = QStringLiteral("Güç");
const QString kStretch = QStringLiteral("Esneme");
// The reorder call answers with this text when it refuses, and the refused cases expect exactly it
// among the list's told errors.
const QString kRefusal = QStringLiteral("Sıra kaydedilemedi");

// The served order is also the order by name, so a list starts the same whether it sorts by name
// or keeps the served order. The groups alternate (Kardiyo, Güç, Kardiyo, Güç), so the grouped
// rows stand in another order than the plain ones.
QList<QJsonObject> firstList()
{
    return {record("a", QStringLiteral("Ayşe"), kCardio),
            record("b", QStringLiteral("Burak"), kStrength),
            record("c", QStringLiteral("Cem"), kCardio),
            record("d", QStringLiteral("Deniz"), kStrength)};
}

// No id here appears in the first list, so a card moved over cannot clash with one already there.
QList<QJsonObject> secondList()
{
    return {record("e", QStringLiteral("Elif"), kStretch),
            record("f", QStringLiteral("Fatih"), kStretch)};
}

// Turns a task with a result into one without, the form the steps hand to fireAndForget. The task
// is taken by value, so it lives in this coroutine's frame until it has finished.
QCoro::Task<> ignoring(QCoro::Task<RestResult> change)
{
    co_await std::move(change);
}

//! One list of a board: what its server holds, the orders sent to it, whether it refuses them,
//! and the failures it told.
struct List
{
    // Read anew at every list call, so a case changes what the next load brings by assigning here.
    QList<QJsonObject> served;
    // One entry for each reorder call, its ids joined with commas, as in "e,b,f"; a refused order
    // is entered too.
    QStringList sent;
    // Only messages marked as errors are entered, so a message of success does not disturb the
    // comparison.
    QStringList told;
    bool refuse = false;
    // Not owned here: the board's window is the page's parent and deletes it.
    RecordListPage *page = nullptr;
    // Stands on the page's filter model as its source. It goes with the list, before the window
    // deletes the page.
    std::unique_ptr<RecordGroupModel> groups;

    RecordListNotifier &notifier() const { return page->notifier(); }
};

//! A list of the kit over `list`'s server: renames and deletes shown on the loaded records,
//! a new order sent through the reorder call.
Descriptor listDescriptor(List *list, bool byName)
{
    Descriptor d;
    d.topic = QStringLiteral("kayit");
    d.fields = {recordlist::requiredText(QStringLiteral("name"), QStringLiteral("ad"))};
    // Without this line the list sorts by name. The drag cases need the served order, as a dropped
    // card could not keep its place in a list sorted by name.
    if (!byName)
        d.sort = recordlist::asServed;
    // Captures the pointer, not the records, so a later load sees a changed `served`. A null list
    // is fine as long as no call is made, which is how recordsWithoutDistinctIdsStartOver uses
    // this descriptor.
    d.calls.list = [list] {
        RestResult result = RestResult::ok();
        for (const QJsonObject &one : std::as_const(list->served))
            result.results.append(one);
        return reply(result);
    };
    d.calls.update = [](QString, QJsonObject) { return reply(RestResult::ok()); };
    d.calls.remove = [](QString) { return reply(RestResult::ok()); };
    // The order is entered before the answer is chosen, so a refused case can check both what was
    // sent and what was told.
    d.calls.reorder = [list](QStringList ids) {
        list->sent.append(ids.join(u','));
        return reply(list->refuse ? RestResult::failure(kRefusal) : RestResult::ok());
    };
    // Shows an accepted change on the loaded records without asking the server again. This matters
    // here because the update and remove calls leave `served` as it was: a reload after them would
    // bring the old records back.
    d.source.afterChange = [](QList<QJsonObject> &records, const AcceptedChange &change) {
        // A negative row names no loaded record; indexing with it would go outside the list, so
        // the server is asked instead.
        if (change.row < 0)
            return AfterChange::reload;
        if (change.kind == AcceptedChange::Kind::update) {
            // Only the keys that were sent are overwritten. A rename with just "name" keeps the
            // record's group, and one with just "group" keeps its name.
            for (auto value = change.values.begin(); value != change.values.end(); ++value)
                records[change.row].insert(value.key(), value.value());
            return AfterChange::applied;
        }
        if (change.kind == AcceptedChange::Kind::remove) {
            records.removeAt(change.row);
            return AfterChange::applied;
        }
        return AfterChange::reload;
    };
    return d;
}

//! Two lists side by side, each with its groups, the second one empty unless a case fills it.
struct Board
{
    // Members are destroyed in reverse order: the board first, then the lists with their group
    // models, and the window with its pages last. So the group models go while the page models
    // they read still exist.
    QWidget window;
    // A plain array, so the List addresses captured by the descriptors and connections stay valid
    // as long as the board does.
    List lists[2];
    recordlist::RecordBoard board;

    List &first() { return lists[0]; }
    List &second() { return lists[1]; }
};

using Steps = std::function<void(Board &)>;

// Reads the filter model, so the names come in the shown order and leave out what the search
// hides.
QStringList namesOf(const recordlist::RecordFilterModel *cards)
{
    QStringList names;
    for (const QJsonObject &one : cards->records())
        names.append(one.value(QLatin1String("name")).toString());
    return names;
}

// Writes the grouped rows flat: '#' before a heading, a space before a card. The expected lists
// show that headings follow the first card of their group: with Burak (Güç) ahead of Cem
// (Kardiyo), "#Güç" comes first.
QStringList rowsOf(const RecordGroupModel *groups)
{
    QStringList rows;
    for (int row = 0; row < groups->rowCount(); ++row) {
        const QModelIndex index = groups->index(row, 0);
        rows.append((RecordGroupModel::isHeading(index) ? u'#' : u' ') + index.data().toString());
    }
    return rows;
}

// Asks for the id and not the row, since a row may change while the card stays current. With no
// current card the index is invalid and the result is an empty string.
QString currentId(const RecordListPage *page)
{
    return page->listView()->currentIndex().data(RecordListModel::IdRole).toString();
}

// The steps of the cases.

Steps renamed(const char *id, QJsonObject values)
{
    // Despite the name it changes whatever fields `values` holds; the cases also use it to move a
    // record to another group. The change is started without being awaited, so the wait below is
    // what lets it finish before the next step.
    return [id, values](Board &board) {
        RecordListNotifier &notifier = board.first().notifier();
        core::fireAndForget(ignoring(notifier.update(QString::fromLatin1(id), values)),
                            "test rename");
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kLimit);
    };
}

Steps removed(const char *id)
{
    // Goes by id through the notifier, so a record hidden by the search can be removed as well; a
    // row of the filter model could not name it.
    return [id](Board &board) {
        RecordListNotifier &notifier = board.first().notifier();
        core::fireAndForget(ignoring(notifier.remove(QString::fromLatin1(id))), "test remove");
        QTRY_VERIFY_WITH_TIMEOUT(!notifier.isLoading(), kLimit);
    };
}

Steps searched(const QString &text)
{
    // The search text stays set for the steps that follow, which is how a remove or a reload comes
    // to happen under a filter.
    return [text](Board &board) { board.first().page->model()->search(text); };
}

// As the list's drop does: the row moved on the view's model.
Steps movedWithin(int from, int before)
{
    // `before` counts rows as they stand before the move, and the row count means the end: from 3
    // before 1 turns a,b,c,d into a,d,b,c. A move the server refuses later still returns true
    // here; the refusal shows only in `told`.
    return [from, before](Board &board) {
        QVERIFY(board.first().page->model()->moveRows({}, from, 1, {}, before));
    };
}

// As a drop from one list on another does: the dragging list's drag data dropped on the other.
Steps dragged(int row, int before)
{
    return [row, before](Board &board) {
        recordlist::RecordFilterModel *from = board.first().page->model();
        // mimeData hands its object to the caller, so the pointer here frees it once the drop is
        // done.
        std::unique_ptr<QMimeData> data(from->mimeData({from->index(row)}));
        QVERIFY(data);
        // `before` is a row of the receiving list: with Elif and Fatih there, 1 lands between them
        // and 2 at the end.
        QVERIFY(
            board.second().page->model()->dropMimeData(data.get(), Qt::MoveAction, before, 0, {}));
    };
}

Steps reloaded(QList<QJsonObject> served)
{
    // The served records are replaced first, because the load reads them when it calls the list.
    return [served](Board &board) {
        board.first().served = served;
        core::fireAndForget(board.first().notifier().load(), "test reload");
        QTRY_VERIFY_WITH_TIMEOUT(!board.first().notifier().isLoading(), kLimit);
    };
}

Steps refusing()
{
    // Both lists refuse, since the one that sends the order differs: the list itself for a move
    // within it, the receiving one for a move between two.
    return [](Board &board) { board.first().refuse = board.second().refuse = true; };
}

Steps inSteps(QList<Steps> steps)
{
    // A failed check inside a step returns only from that step's lambda. Without the test after
    // each one, the later steps would run on a state that is already wrong.
    return [steps](Board &board) {
        for (const Steps &step : steps) {
            step(board);
            if (QTest::currentTestFailed())
                return;
        }
    };
}

} // namespace

// Lets a function be a column of a test table. The macro specialises a template of Qt's and so has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Steps)

//! One change made to a list model.
using ModelChange = std::function<void(RecordListModel &)>;
Q_DECLARE_METATYPE(ModelChange)

class TestRecordModels : public QObject
{
    Q_OBJECT

    TestApp m_app;

private slots:
    // Runs before every row of a table, not just once per test function, and so does cleanup after
    // it; no row inherits the sign-in of the one before.
    void init() { QVERIFY(m_app.signIn(Staff::admin())); }
    void cleanup() { m_app.reset(); }

    // Each row streams its values in the order of the columns. `kept` is the id of the card made
    // current beforehand; `shown` and `grouped` describe the first list, `other` the second;
    // `sent` and `told` hold the first list's entries followed by the second's.
    void changesFollowedRowByRow_data()
    {
        QTest::addColumn<Steps>("steps");
        QTest::addColumn<bool>("byName");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<QStringList>("grouped");
        QTest::addColumn<QStringList>("other");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QStringList>("told");

        const QStringList otherAsServed{QStringLiteral("Elif"), QStringLiteral("Fatih")};
        // Ayşe becomes Zerrin and goes from first to last. Burak now leads the list, so the Güç
        // heading passes the Kardiyo one, and the renamed card is itself the current one.
        QTest::newRow("a rename that crosses the order")
            << renamed("a", {{"name", "Zerrin"}}) << true << QStringLiteral("a")
            << QStringList{"Burak", "Cem", "Deniz", "Zerrin"}
            << QStringList{"#Güç", " Burak", " Deniz", "#Kardiyo", " Cem", " Zerrin"}
            << otherAsServed << QStringList{} << QStringList{};
        // Cem and then Ayşe leave Kardiyo. With the second one gone the heading must go too, as no
        // card stands under it.
        QTest::newRow("renames that empty a group")
            << inSteps({renamed("c", {{"group", kStrength}}), renamed("a", {{"group", kStrength}})})
            << true << QStringLiteral("c") << QStringList{"Ayşe", "Burak", "Cem", "Deniz"}
            << QStringList{"#Güç", " Ayşe", " Burak", " Cem", " Deniz"} << otherAsServed
            << QStringList{} << QStringList{};
        // Searching "e" leaves Ayşe, Cem and Deniz. Then b goes while hidden and c while shown, so
        // the filter has to cope with both a remove it does not show and one it does.
        QTest::newRow("a remove while the search hides some")
            << inSteps({searched(QStringLiteral("e")), removed("b"), removed("c")}) << true
            << QStringLiteral("d") << QStringList{"Ayşe", "Deniz"}
            << QStringList{"#Kardiyo", " Ayşe", "#Güç", " Deniz"} << otherAsServed << QStringList{}
            << QStringList{};
        // Deniz goes above Burak: the list sends a,d,b,c, and inside Güç the two change places
        // while the Kardiyo rows stay as they were.
        QTest::newRow("a move within a list")
            << movedWithin(3, 1) << false << QStringLiteral("b")
            << QStringList{"Ayşe", "Deniz", "Burak", "Cem"}
            << QStringList{"#Kardiyo", " Ayşe", " Cem", "#Güç", " Deniz", " Burak"} << otherAsServed
            << QStringList{"a,d,b,c"} << QStringList{};
        // Row 4 is the end, so b,c,d,a is sent; after the refusal Ayşe has to be back on top, and
        // the error is told once.
        QTest::newRow("a refused move within a list")
            << inSteps({refusing(), movedWithin(0, 4)}) << false << QStringLiteral("c")
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz"}
            << QStringList{"#Kardiyo", " Ayşe", " Cem", "#Güç", " Burak", " Deniz"} << otherAsServed
            << QStringList{"b,c,d,a"} << QStringList{kRefusal};
        // Burak leaves the first list and lands above Fatih. Only one order is expected, the
        // receiver's e,b,f: the list that lost the card sends none.
        QTest::newRow("a move from one list to another")
            << dragged(1, 1) << false << QStringLiteral("c") << QStringList{"Ayşe", "Cem", "Deniz"}
            << QStringList{"#Kardiyo", " Ayşe", " Cem", "#Güç", " Deniz"}
            << QStringList{"Elif", "Burak", "Fatih"} << QStringList{"e,b,f"} << QStringList{};
        // Dropped at row 2, the end of the second list, Burak makes it send e,f,b. The refusal has
        // to undo both sides, putting him back between Ayşe and Cem.
        QTest::newRow("a refused move from one list to another")
            << inSteps({refusing(), dragged(1, 2)}) << false << QStringLiteral("a")
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz"}
            << QStringList{"#Kardiyo", " Ayşe", " Cem", "#Güç", " Burak", " Deniz"} << otherAsServed
            << QStringList{"e,f,b"} << QStringList{kRefusal};
        // One reload adds Emel, renames Cem to Ceren and drops Burak, whom the search was hiding.
        // Emel is served first but shown last, since this list sorts by name.
        QTest::newRow("a reload during a search")
            << inSteps({searched(QStringLiteral("e")),
                        reloaded({record("g", QStringLiteral("Emel"), kStretch),
                                  record("a", QStringLiteral("Ayşe"), kCardio),
                                  record("c", QStringLiteral("Ceren"), kCardio),
                                  record("d", QStringLiteral("Deniz"), kStrength)})})
            << true << QStringLiteral("d") << QStringList{"Ayşe", "Ceren", "Deniz", "Emel"}
            << QStringList{"#Kardiyo", " Ayşe", " Ceren", "#Güç", " Deniz", "#Esneme", " Emel"}
            << otherAsServed << QStringList{} << QStringList{};
        // The first reload only appends three records; the second turns all seven around at once.
        // Jale has an empty group and so stands without a heading.
        QList<QJsonObject> longer = firstList();
        longer << record("h", QStringLiteral("Hale"), kStretch)
               << record("i", QStringLiteral("İlker"), kStrength)
               << record("j", QStringLiteral("Jale"), QString());
        QList<QJsonObject> reversed(longer.crbegin(), longer.crend());
        QTest::newRow("a reload in a new order")
            << inSteps({reloaded(longer), reloaded(reversed)}) << false << QStringLiteral("c")
            << QStringList{"Jale", "İlker", "Hale", "Deniz", "Cem", "Burak", "Ayşe"}
            << QStringList{" Jale",   "#Güç",  " İlker",   " Deniz", " Burak",
                           "#Esneme", " Hale", "#Kardiyo", " Cem",   " Ayşe"}
            << otherAsServed << QStringList{} << QStringList{};
    }
    void changesFollowedRowByRow()
    {
        QFETCH(Steps, steps);
        QFETCH(bool, byName);
        QFETCH(QString, kept);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, grouped);
        QFETCH(QStringList, other);
        QFETCH(QStringList, sent);
        QFETCH(QStringList, told);

        Board board;
        board.first().served = firstList();
        board.second().served = secondList();
        auto *columns = new QHBoxLayout(&board.window);
        // Declared after the board and so destroyed before it: no tester outlives the model it
        // watches. They are fatal, so a breach of the model contract ends the run at the change
        // that caused it.
        std::vector<std::unique_ptr<QAbstractItemModelTester>> testers;
        for (List &list : board.lists) {
            const recordlist::Descriptor d = listDescriptor(&list, byName);
            // Made apart from the page so that messageShown is connected before the page starts
            // and no early message is missed.
            RecordListNotifier *notifier = recordlist::makeSource(d);
            list.page = new RecordListPage(d, notifier, &board.window);
            columns->addWidget(list.page);
            connect(notifier, &RecordListNotifier::messageShown, this,
                    [&list](const QString &text, bool isError) {
                        if (isError)
                            list.told.append(text);
                    });
            list.groups = std::make_unique<RecordGroupModel>([](const QJsonObject &one) {
                return one.value(QLatin1String("group")).toString();
            });
            list.groups->setSourceModel(list.page->model());
            for (QAbstractItemModel *model :
                 {static_cast<QAbstractItemModel *>(list.page->recordModel()),
                  static_cast<QAbstractItemModel *>(list.page->model()),
                  static_cast<QAbstractItemModel *>(list.groups.get())})
                testers.push_back(std::make_unique<QAbstractItemModelTester>(
                    model, QAbstractItemModelTester::FailureReportingMode::Fatal));
            // Lists sorted by name stay outside the board; only those in served order join it, and
            // the cases that drag between lists are all of that kind.
            if (byName)
                list.page->keepDragOrder();
            else
                board.board.addList(list.page);
            // Started only now, with the testers already attached, so they watch the first load as
            // well.
            list.page->start();
            QTRY_VERIFY_WITH_TIMEOUT(list.notifier().isLoaded(), kLimit);
        }
        board.window.resize(1200, 600);
        board.window.show();

        // Only a load resets: from here on every model is led row by row.
        QList<std::shared_ptr<QSignalSpy>> resets;
        // One spy for each of the three models of both lists. They are held by shared_ptr because
        // a QSignalSpy cannot be copied, while the elements of a QList have to be.
        for (const List &list : board.lists) {
            for (QAbstractItemModel *model :
                 {static_cast<QAbstractItemModel *>(list.page->recordModel()),
                  static_cast<QAbstractItemModel *>(list.page->model()),
                  static_cast<QAbstractItemModel *>(list.groups.get())})
                resets.append(std::make_shared<QSignalSpy>(model, &QAbstractItemModel::modelReset));
        }
        RecordListPage *page = board.first().page;
        const RecordListModel *records = page->recordModel();
        // rowOf gives a row of the records' model, which can differ from the view's row under a
        // sort or filter, so it is mapped through the proxy. The check that follows makes sure the
        // final comparison starts from the right card.
        page->listView()->setCurrentIndex(
            page->model()->mapFromSource(records->index(records->rowOf(kept))));
        QCOMPARE(currentId(page), kept);

        steps(board);
        // A check that fails inside the steps does not leave this function by itself.
        if (QTest::currentTestFailed())
            return;
        // The waits come before the plain comparisons: an order is sent, and a refused move taken
        // back, only as the replies arrive. Once the names match, the rest is read as it stands.
        QTRY_COMPARE_WITH_TIMEOUT(board.first().sent + board.second().sent, sent, kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(namesOf(page->model()), shown, kLimit);
        QCOMPARE(rowsOf(board.first().groups.get()), grouped);
        QCOMPARE(namesOf(board.second().page->model()), other);
        QCOMPARE(board.first().told + board.second().told, told);
        QCOMPARE(currentId(page), kept);
        // Even the cases that reload expect no reset: a new answer has to be followed in steps as
        // well, or views would lose their current card and scroll place.
        for (const auto &spy : std::as_const(resets))
            QCOMPARE(spy->count(), 0);
    }

    // A card dropped on another list of a board, as the list receives the drop: it leaves its
    // list and joins the other above the card it was dropped on, and the receiving list sends
    // its new order.
    void dropOnAnotherListOfTheBoard()
    {
        Board board;
        board.first().served = firstList();
        board.second().served = secondList();
        auto *columns = new QHBoxLayout(&board.window);
        for (List &list : board.lists) {
            // This constructor is given no notifier: the page is reached here only through its own
            // models and notifier().
            list.page = new RecordListPage(listDescriptor(&list, false), &board.window);
            columns->addWidget(list.page);
            board.board.addList(list.page);
            list.page->start();
        }
        board.window.resize(1200, 600);
        board.window.show();
        // The drop is aimed by card positions, which need the lists laid out in a shown window.
        QVERIFY(QTest::qWaitForWindowExposed(&board.window));
        for (const List &list : board.lists)
            QTRY_VERIFY_WITH_TIMEOUT(list.notifier().isLoaded(), kLimit);
        QCOMPARE(board.board.lists().size(), 2);

        recordlist::RecordFilterModel *from = board.first().page->model();
        std::unique_ptr<QMimeData> data(from->mimeData({from->index(1)}));
        QVERIFY(data);
        // The plain text of the drag data is the id of the dragged record.
        QCOMPARE(data->text(), QStringLiteral("b"));
        QListView *to = board.second().page->listView();
        const QRect fatih = to->visualRect(board.second().page->model()->index(1));
        // One pixel inside the upper edge of Fatih's card, so the drop counts as above it: row 1
        // and not row 2.
        const QPoint above(fatih.center().x(), fatih.top() + 1);
        // Sent to the viewport, where a view receives its drag events, and in the order of a real
        // drag: enter, move, drop. Sending them by hand avoids QDrag's own blocking loop and the
        // real pointer.
        QDragEnterEvent enter(above, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &enter);
        QDragMoveEvent move(above, Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &move);
        QVERIFY(move.isAccepted());
        QDropEvent drop(QPointF(above), Qt::MoveAction, data.get(), Qt::LeftButton, {});
        QApplication::sendEvent(to->viewport(), &drop);
        QVERIFY(drop.isAccepted());
        // Compared without waiting: both lists show the move as soon as the drop returns, ahead of
        // the server's answer. Only the sent order is waited for.
        QCOMPARE(namesOf(board.first().page->model()), (QStringList{"Ayşe", "Cem", "Deniz"}));
        QCOMPARE(namesOf(board.second().page->model()), (QStringList{"Elif", "Burak", "Fatih"}));
        QTRY_COMPARE_WITH_TIMEOUT(board.second().sent, QStringList{"e,b,f"}, kLimit);
        QVERIFY(board.first().sent.isEmpty());
        // Data of no list of the board is not taken.
        QMimeData stranger;
        // The type and the shape are those of a real drag; only the source "x" belongs to no list
        // of the board, so it is the source that has to decide. The second list must keep its
        // three cards.
        stranger.setData(QString::fromLatin1(RecordListModel::kMimeType), R"({"source":"x",
            "ids":["z"],"records":[{"objectId":"z"}]})");
        QVERIFY(!board.second().page->model()->dropMimeData(&stranger, Qt::MoveAction, 0, 0, {}));
        QCOMPARE(board.second().page->model()->rowCount(), 3);
    }

    // The steps from one list of keys to another, taken on a plain list, give the other list:
    // random lists of a shared pool (removes, moves, new orders and adds at once), and none at
    // all where a key stands twice or is empty.
    void keyedStepsReachTheNewList()
    {
        // A fixed seed gives the same lists in each run, so a failing turn can be repeated.
        QRandomGenerator random(20240101);
        // Shuffles the keys 0 to 13 and keeps the first 0 to 14 of them, as bounded(15) excludes
        // 15. Keys are distinct within a list, two lists usually share some, and either may be
        // empty. The generator is captured by reference; a copy would return the same list each
        // time.
        const auto some = [&random] {
            QList<QString> pool;
            for (int i = 0; i < 14; ++i)
                pool.append(QString::number(i));
            std::shuffle(pool.begin(), pool.end(), random);
            return pool.mid(0, random.bounded(15));
        };
        for (int turn = 0; turn < 400; ++turn) {
            const QList<QString> before = some();
            const QList<QString> after = some();
            // The steps are replayed on this copy, which stands in for a model's rows and must end
            // equal to `after`.
            QList<QString> rows = before;
            int moves = 0;
            const recordlist::RowSteps steps{
                .remove = [&rows](int first, int last) { rows.remove(first, last - first + 1); },
                .move =
                    [&rows, &moves](int from, int before) {
                        // A row moved before itself or before its next neighbour stays where it
                        // is. Qt's beginMoveRows refuses such a move, so the steps must not ask
                        // for one.
                        QVERIFY(before != from && before != from + 1);
                        ++moves;
                        // `before` counts with the row still in place, while QList::move wants the
                        // final position. Moving 1 before 4 is therefore move(1, 3); upwards, 3
                        // before 1 is move(3, 1).
                        rows.move(from, before > from ? before - 1 : before);
                    },
                .reorder =
                    [&rows](const QList<int> &order) {
                        // `order` lists old rows in their new sequence: 2,0,1 puts the old third
                        // row first.
                        QList<QString> reordered;
                        for (const int row : order)
                            reordered.append(rows.at(row));
                        rows = reordered;
                    },
                .insert =
                    [&rows, &after](int first, int last) {
                        // The rows given are places in the new list. Inserting upwards from
                        // `first` keeps each place valid, as the rows below it are already there.
                        for (int row = first; row <= last; ++row)
                            rows.insert(row, after.at(row));
                    },
            };
            QVERIFY(recordlist::followKeys(before, after, steps));
            QCOMPARE(rows, after);
            // Only a few single moves are allowed; a larger change of order has to come as one
            // reorder, or a view would be told of a long run of moves.
            QVERIFY(moves <= 4);
        }
        // Shows that bad keys are refused before the first step: a list changed halfway would be
        // worse than one not touched. The first call has a key twice in the old list, the second
        // an empty key in the new one.
        bool stepped = false;
        const recordlist::RowSteps any{
            .remove = [&stepped](int, int) { stepped = true; },
            .move = [&stepped](int, int) { stepped = true; },
            .reorder = [&stepped](const QList<int> &) { stepped = true; },
            .insert = [&stepped](int, int) { stepped = true; },
        };
        QVERIFY(!recordlist::followKeys({"a", "b", "a"}, {"a"}, any));
        QVERIFY(!recordlist::followKeys({"a"}, {"a", QString()}, any));
        QVERIFY(!stepped);
    }

    // Records that cannot be told apart (an id twice, or none) are shown anew, whole: the one
    // case besides a load where the records' model resets.
    void recordsWithoutDistinctIdsStartOver()
    {
        // Only the key of the name is taken from this descriptor, so its calls never run and the
        // null list is never read.
        const Descriptor descriptor = listDescriptor(nullptr, true);
        RecordListModel model(descriptor.recordNameKey());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        model.setRecords({record("a", QStringLiteral("Ayşe"), kCardio),
                          record("b", QStringLiteral("Burak"), kCardio)});
        // Attached after the first records, so the counts tell only of the changes below.
        QSignalSpy resets(&model, &QAbstractItemModel::modelReset);
        QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
        // The same ids in the same order with one new name: a single dataChanged is enough.
        model.setRecords({record("a", QStringLiteral("Ayla"), kCardio),
                          record("b", QStringLiteral("Burak"), kCardio)});
        QCOMPARE(resets.count(), 0);
        QCOMPARE(changes.count(), 1);
        // With "a" there twice, rows cannot be matched by id, so the model resets. Both records
        // are kept all the same, and row 1 shows Ali.
        model.setRecords({record("a", QStringLiteral("Ayla"), kCardio),
                          record("a", QStringLiteral("Ali"), kCardio),
                          record("b", QStringLiteral("Burak"), kCardio)});
        QCOMPARE(resets.count(), 1);
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(model.index(1).data().toString(), QStringLiteral("Ali"));
    }

    // A record is found by its id through the index made once, also after a change in place
    // that keeps or moves its row, and never where it went.
    void loadedRecordsFoundById()
    {
        QJsonArray elements;
        for (const QJsonObject &one : firstList())
            elements.append(one);
        recordlist::LoadedRecords loaded = recordlist::LoadedRecords::served(elements);
        // Copied before any edit, so that the edits below have a sharer they must not reach.
        const recordlist::LoadedRecords shared = loaded;
        QCOMPARE(loaded.rowOf(QStringLiteral("c")), 2);
        QCOMPARE(loaded.rowOf(QStringLiteral("x")), -1);
        loaded.edit()[2].insert(QStringLiteral("name"), QStringLiteral("Ceren"));
        QCOMPARE(loaded.rowOf(QStringLiteral("c")), 2);
        // The order is now b,c,d,a: the lookups must follow the move and not answer from an index
        // of the old rows.
        loaded.edit().move(0, 3);
        QCOMPARE(loaded.rowOf(QStringLiteral("a")), 3);
        QCOMPARE(loaded.rowOf(QStringLiteral("d")), 2);
        // Leaves b,d,a. The removed id has to give -1, not the row that d has taken over, and the
        // record appended next lands at row 3.
        loaded.edit().removeAt(1);
        QCOMPARE(loaded.rowOf(QStringLiteral("c")), -1);
        loaded.edit().append(record("z", QStringLiteral("Zeki"), kCardio));
        QCOMPARE(loaded.rowOf(QStringLiteral("z")), 3);
        // The copy that shared the first reading keeps its own rows.
        QCOMPARE(shared.rowOf(QStringLiteral("a")), 0);
        QCOMPARE(shared.rowOf(QStringLiteral("c")), 2);
    }

    // One accepted change told as it is: the one row inserted, removed or moved, nothing
    // compared, reset or repainted beside it; the view's current card stays on its record and
    // a row outside the list changes nothing.
    void oneChangeToldAsItIs_data()
    {
        // `signal` names the one row signal expected; an empty text stands for a call that must
        // change nothing and tell nothing.
        QTest::addColumn<ModelChange>("change");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QString>("signal");
        const QJsonObject zeki = record("z", QStringLiteral("Zeki"), kCardio);
        QTest::newRow("insert first")
            << ModelChange([zeki](RecordListModel &m) { m.insertRecord(0, zeki); })
            << QStringList{"Zeki", "Ayşe", "Burak", "Cem", "Deniz"} << "rowsInserted";
        // Row 4 equals the row count and is the last place allowed; the next case uses 5, which is
        // ignored.
        QTest::newRow("insert at the end")
            << ModelChange([zeki](RecordListModel &m) { m.insertRecord(4, zeki); })
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz", "Zeki"} << "rowsInserted";
        QTest::newRow("insert past the end")
            << ModelChange([zeki](RecordListModel &m) { m.insertRecord(5, zeki); })
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz"} << "";
        QTest::newRow("remove the current")
            << ModelChange([](RecordListModel &m) { m.removeRecord(2); })
            << QStringList{"Ayşe", "Burak", "Deniz"} << "rowsRemoved";
        QTest::newRow("remove outside")
            << ModelChange([](RecordListModel &m) { m.removeRecord(-1); })
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz"} << "";
        // The target counts rows before the move, so 4 means after the last of the four.
        QTest::newRow("move down to the end")
            << ModelChange([](RecordListModel &m) { m.moveRecord(0, 4); })
            << QStringList{"Burak", "Cem", "Deniz", "Ayşe"} << "rowsMoved";
        QTest::newRow("move up to the top")
            << ModelChange([](RecordListModel &m) { m.moveRecord(3, 0); })
            << QStringList{"Deniz", "Ayşe", "Burak", "Cem"} << "rowsMoved";
        // Before row 2 is where row 1 already stands, so no move may be told.
        QTest::newRow("move onto its own place")
            << ModelChange([](RecordListModel &m) { m.moveRecord(1, 2); })
            << QStringList{"Ayşe", "Burak", "Cem", "Deniz"} << "";
    }
    void oneChangeToldAsItIs()
    {
        QFETCH(ModelChange, change);
        QFETCH(QStringList, names);
        QFETCH(QString, signal);
        RecordListModel model(QStringLiteral("name"));
        model.setRecords(firstList());
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::Fatal);
        QListView view;
        view.setModel(&model);
        view.setCurrentIndex(model.index(2));
        // Sort keys and the index by id are made before the change, so that it keeps them.
        for (int row = 0; row < model.rowCount(); ++row)
            model.sortKeyAt(row);
        // Asking for a row by id makes the index; without this call the change would meet no index
        // it could leave stale.
        QCOMPARE(model.rowOf(QStringLiteral("d")), 3);
        QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
        QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
        QSignalSpy moved(&model, &QAbstractItemModel::rowsMoved);
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
        QSignalSpy layout(&model, &QAbstractItemModel::layoutChanged);

        change(model);
        QStringList shown;
        // Holds the kept sort keys and the id index against the rows as they are now, so a cache
        // not shifted along with its row is caught at that row.
        for (int row = 0; row < model.rowCount(); ++row) {
            shown.append(model.index(row).data().toString());
            QCOMPARE(model.sortKeyAt(row), recordlist::sortKey(model.index(row).data().toString()));
            QCOMPARE(model.rowOf(model.index(row).data(RecordListModel::IdRole).toString()), row);
        }
        QCOMPARE(shown, names);
        QCOMPARE(inserted.count(), signal == u"rowsInserted" ? 1 : 0);
        QCOMPARE(removed.count(), signal == u"rowsRemoved" ? 1 : 0);
        QCOMPARE(moved.count(), signal == u"rowsMoved" ? 1 : 0);
        // A change of layout or data would hide a lazy answer to a single-row change, so none of
        // the three may appear beside the row signal.
        QCOMPARE(changed.count() + reset.count() + layout.count(), 0);
        // Left out for the removal, since the row taken away is the current card "c" itself.
        // Removing row -1 has an empty signal and is still checked.
        if (signal != u"rowsRemoved")
            QCOMPARE(view.currentIndex().data(RecordListModel::IdRole).toString(),
                     QStringLiteral("c"));
    }
};

QTEST_MAIN(TestRecordModels)
#include "tst_record_models.moc"
