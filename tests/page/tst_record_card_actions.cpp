// The card actions of the record-list kit: `QAction`s a page adds, each with the records that
// offer it and the right that shows it. A user who holds an action's right sees and uses it on
// a page he may not change; a disabled action is painted but does nothing; the card's menu
// offers the same actions as its buttons, the kit's edit and delete among them; the kit's ask,
// call and tell flow is what an action's handler calls.

#include "core/async/fire_and_forget.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/event_waits.h"
#include "support/kit_page_harness.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "widget/dialog/template_dialogs.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace std::chrono_literals;
using core::RestResult;
using recordlist::ActionRule;
using recordlist::Descriptor;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::kLimit;
using testsupport::reply;
using testsupport::Staff;
using testsupport::TestApp;
using testsupport::visible;

namespace {

const QString kModule = QStringLiteral("musteri");
// Who may change the page's records, and the right of one action of its own.
const QString kChange = QStringLiteral("gruplar");
const QString kOwnRight = QStringLiteral("ozelIslem");

//! Who signs in.
enum class User { reader, changer, ownRightHolder };
//! Whose right shows the action.
enum class Right { pageChange, anyone, ownRight };

// Two records: "A" offers the action, "B" (whose "offers" is false) does not.
Descriptor testDescriptor()
{
    Descriptor d;
    d.topic = QStringLiteral("deneme");
    d.module = kModule;
    d.permission = kChange;
    d.fields = {recordlist::Field{.key = QStringLiteral("name"), .required = true}};
    d.addKey = QStringLiteral("ekle");
    d.icon = d.emptyIcon = QStringLiteral("group");
    d.calls.list = [] {
        RestResult list = RestResult::ok();
        list.results = {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("a")},
                                    {QStringLiteral("name"), QStringLiteral("A")},
                                    {QStringLiteral("offers"), true}},
                        QJsonObject{{QStringLiteral("objectId"), QStringLiteral("b")},
                                    {QStringLiteral("name"), QStringLiteral("B")},
                                    {QStringLiteral("offers"), false}}};
        return reply(list);
    };
    d.calls.update = [](QString, QJsonObject) { return reply(RestResult::ok()); };
    d.calls.remove = [](QString) { return reply(RestResult::ok()); };
    d.sort = recordlist::asServed;
    return d;
}

QJsonObject staffFor(User user)
{
    const Staff plain = Staff().flag(QStringLiteral("isStaff"));
    switch (user) {
    case User::reader:
        return plain;
    case User::changer:
        return Staff(plain).grant(kModule + u'-' + kChange);
    case User::ownRightHolder:
        return Staff(plain).grant(kModule + u'-' + kOwnRight);
    }
    return plain;
}

recordlist::ActionRight rightFor(Right right)
{
    switch (right) {
    case Right::pageChange:
        return {};
    case Right::anyone:
        return recordlist::anyone();
    case Right::ownRight:
        return recordlist::holding(kModule, kOwnRight);
    }
    return {};
}

int rowOf(const RecordListPage &page, const QString &id)
{
    for (int row = 0; row < page.model()->rowCount(); ++row) {
        if (recordlist::idOf(page.model()->record(row)) == id)
            return row;
    }
    return -1;
}

} // namespace

Q_DECLARE_METATYPE(User)
Q_DECLARE_METATYPE(Right)

class TestRecordCardActions : public QObject
{
    Q_OBJECT

    TestApp m_app;
    QList<testsupport::Notice> m_notices;

    std::unique_ptr<RecordListPage> open(Descriptor descriptor)
    {
        auto page = std::make_unique<RecordListPage>(std::move(descriptor));
        RecordListNotifier *notifier = &page->notifier();
        // Collected instead of shown.
        notifier->setMessageCallback([this](const QString &text, bool isError) {
            m_notices.append({text, isError});
        });
        page->resize(1100, 500);
        page->show();
        return page;
    }

    static void start(RecordListPage &page)
    {
        page.start();
        QTRY_VERIFY_WITH_TIMEOUT(!page.notifier().isLoading() && page.model()->rowCount() == 2,
                                 kLimit);
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup() { m_app.reset(); }

    // Who sees an action, whether it is painted pressable and whether a press runs it: the
    // right the action names decides, not whether the user may change the page.
    void rightAndAction_data()
    {
        QTest::addColumn<User>("user");
        QTest::addColumn<Right>("right");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("ran");
        QTest::newRow("reader, an action of those who change")
            << User::reader << Right::pageChange << true << false << false;
        QTest::newRow("changer, an action of those who change")
            << User::changer << Right::pageChange << true << true << true;
        QTest::newRow("reader, an action of everyone")
            << User::reader << Right::anyone << true << true << true;
        QTest::newRow("changer, an action of everyone")
            << User::changer << Right::anyone << true << true << true;
        QTest::newRow("reader, an action of its own right")
            << User::reader << Right::ownRight << true << false << false;
        QTest::newRow("changer without the action's own right")
            << User::changer << Right::ownRight << true << false << false;
        QTest::newRow("holder of the action's own right, who may not change")
            << User::ownRightHolder << Right::ownRight << true << true << true;
        QTest::newRow("a disabled action of everyone")
            << User::reader << Right::anyone << false << true << false;
        QTest::newRow("a disabled action, changer")
            << User::changer << Right::pageChange << false << true << false;
    }
    void rightAndAction()
    {
        QFETCH(User, user);
        QFETCH(Right, right);
        QFETCH(bool, enabled);
        QFETCH(bool, shown);
        QFETCH(bool, ran);
        QVERIFY(m_app.signIn(staffFor(user)));
        auto page = open(testDescriptor());
        auto *view = new QAction(QStringLiteral("Bak"), page.get());
        view->setEnabled(enabled);
        page->addCardAction(view, {.icon = QStringLiteral("visibility"),
                                   .offered =
                                       [](const QJsonObject &record) {
                                           return record.value(QLatin1String("offers")).toBool();
                                       },
                                   .right = rightFor(right)});
        QStringList runs;
        connect(view, &QAction::triggered, this,
                [&runs, view] { runs.append(recordlist::idOf(recordlist::recordOf(view))); });
        start(*page);
        const int offering = rowOf(*page, QStringLiteral("a"));
        const int declining = rowOf(*page, QStringLiteral("b"));
        const bool changes = user == User::changer;
        QCOMPARE(page->canEdit(), changes);

        // Painted where the right is held and the record offers it; the record that does not
        // offers it to nobody.
        const QRect area = page->actionArea(offering, view);
        QCOMPARE(!area.isNull(), shown);
        QVERIFY(page->actionArea(declining, view).isNull());
        QVERIFY(page->cardAreas(offering).card.contains(area) || !shown);
        // The edit and delete stay those who change the page's.
        QCOMPARE(page->editArea(offering).isNull(), !changes);
        QCOMPARE(page->deleteArea(offering).isNull(), !changes);
        if (shown) {
            QVERIFY(!area.intersects(page->editArea(offering)));
            QVERIFY(!area.intersects(page->deleteArea(offering)));
        }
        // The card's menu offers what its buttons do.
        QCOMPARE(page->actionsFor(offering).contains(view), shown);
        QVERIFY(!page->actionsFor(declining).contains(view));
        QCOMPARE(page->actionsFor(offering).contains(page->editAction()), changes);
        QCOMPARE(page->actionsFor(offering).contains(page->removeAction()), changes);

        // A press on its place runs it with the card's record, or nothing at all.
        const QRect pressed = shown ? area : page->cardAreas(offering).card;
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          shown ? pressed.center() : pressed.topLeft() + QPoint(2, 2));
        page->triggerAction(declining, view);
        QCOMPARE(runs, ran ? QStringList{QStringLiteral("a")} : QStringList());
        QVERIFY(!page->openForm());
        QVERIFY(testsupport::expectNothingFor(
            50ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
    }

    // A right granted while the page is open shows the action at the next load.
    void rightAskedAtEveryLoad()
    {
        QVERIFY(m_app.signIn(staffFor(User::reader)));
        auto page = open(testDescriptor());
        auto *own = new QAction(QStringLiteral("Özel"), page.get());
        page->addCardAction(own, {.icon = QStringLiteral("star"),
                                  .right = recordlist::holding(kModule, kOwnRight)});
        start(*page);
        QVERIFY(page->actionArea(0, own).isNull());
        m_app->signIn(staffFor(User::ownRightHolder));
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(!page->actionArea(0, own).isNull());
    }

    // The card's menu holds the kit's edit, the card's actions and its delete in the card's
    // order; each carries the card's record, and the kit's own answer their requests.
    void cardMenuOffersTheCardsActions()
    {
        QVERIFY(m_app.signIn(staffFor(User::changer)));
        auto page = open(testDescriptor());
        auto *first = new QAction(QStringLiteral("Bir"), page.get());
        auto *second = new QAction(QStringLiteral("İki"), page.get());
        page->addCardAction(first, {.icon = QStringLiteral("looks_one")});
        page->addCardAction(
            second, {.icon = QStringLiteral("looks_two"), .offered = [](const QJsonObject &record) {
                         return record.value(QLatin1String("offers")).toBool();
                     }});
        start(*page);
        const int offering = rowOf(*page, QStringLiteral("a"));
        const int declining = rowOf(*page, QStringLiteral("b"));
        // Painted from the card's end: delete, then the actions, the last nearest delete,
        // then edit.
        const QRect one = page->actionArea(offering, first);
        const QRect two = page->actionArea(offering, second);
        QVERIFY(page->editArea(offering).right() < one.left());
        QVERIFY(one.right() < two.left());
        QVERIFY(two.right() < page->deleteArea(offering).left());
        QCOMPARE(page->actionsFor(offering),
                 (QList<QAction *>{page->editAction(), first, second, page->removeAction()}));
        QCOMPARE(page->actionsFor(declining),
                 (QList<QAction *>{page->editAction(), first, page->removeAction()}));

        QStringList edited;
        connect(page.get(), &RecordListPage::editRequested, this,
                [&edited](const QJsonObject &record) { edited.append(recordlist::idOf(record)); });
        page->setEditHandler([](const QJsonObject &) {});
        std::unique_ptr<QMenu> menu(page->cardMenu(page->model()->index(declining, 0)));
        QVERIFY(menu);
        QCOMPARE(menu->actions(), page->actionsFor(declining));
        page->editAction()->trigger();
        QCOMPARE(edited, QStringList{QStringLiteral("b")});
        QString ran;
        connect(first, &QAction::triggered, this,
                [&ran, first] { ran = recordlist::idOf(recordlist::recordOf(first)); });
        first->trigger();
        QCOMPARE(ran, QStringLiteral("b"));

        // A reader's menu holds only what he may use: here nothing.
        m_app->signIn(staffFor(User::reader));
        page->start();
        QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        QVERIFY(page->actionsFor(offering).isEmpty());
        QVERIFY(!page->cardMenu(page->model()->index(offering, 0)));
    }

    // The kit's flow an action's handler calls: its question first (a no sends nothing), then
    // the call through the page's source, which tells the outcome in the action's words.
    void askThenActAsksCallsAndTells_data()
    {
        QTest::addColumn<bool>("asked");
        QTest::addColumn<bool>("yes");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("calls");
        QTest::addColumn<QList<testsupport::Notice>>("notices");
        const QStringList once{QStringLiteral("a")};
        QTest::newRow("asked, yes, accepted")
            << true << true << true << once
            << QList<testsupport::Notice>{{QStringLiteral("yapildi"), false}};
        QTest::newRow("asked, no")
            << true << false << true << QStringList() << QList<testsupport::Notice>();
        QTest::newRow("asked, yes, refused")
            << true << true << false << once
            << QList<testsupport::Notice>{{QStringLiteral("olmadi: Reddedildi"), true}};
        QTest::newRow("not asked, accepted")
            << false << true << true << once
            << QList<testsupport::Notice>{{QStringLiteral("yapildi"), false}};
    }
    void askThenActAsksCallsAndTells()
    {
        QFETCH(bool, asked);
        QFETCH(bool, yes);
        QFETCH(bool, accepted);
        QFETCH(QStringList, calls);
        QFETCH(QList<testsupport::Notice>, notices);
        QVERIFY(m_app.signIn(staffFor(User::changer)));
        auto page = open(testDescriptor());
        auto *act = new QAction(QStringLiteral("Yap"), page.get());
        page->addCardAction(act, {.icon = QStringLiteral("bolt")});
        QStringList called;
        RecordListPage *where = page.get();
        connect(act, &QAction::triggered, this, [&, where, act] {
            const QJsonObject record = recordlist::recordOf(act);
            std::optional<recordlist::SaveQuestion> question;
            if (asked)
                question = recordlist::SaveQuestion{.title = QStringLiteral("Emin misiniz?"),
                                                    .confirmText = QStringLiteral("Evet"),
                                                    .cancelText = QStringLiteral("Hayır"),
                                                    .objectName = QStringLiteral("yapAsk")};
            core::fireAndForget(
                recordlist::askThenAct(
                    *where, record, question,
                    {.call =
                         [&called, accepted, id = recordlist::idOf(record)] {
                             called.append(id);
                             return reply(accepted
                                              ? RestResult::ok()
                                              : RestResult::failure(QStringLiteral("Reddedildi")));
                         },
                     .doneKey = QStringLiteral("yapildi"),
                     .failedKey = QStringLiteral("olmadi")}),
                "test action");
        });
        start(*page);
        const int row = rowOf(*page, QStringLiteral("a"));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          page->actionArea(row, act).center());
        if (asked) {
            widget::ConfirmDialog *ask = nullptr;
            QTRY_VERIFY_WITH_TIMEOUT(
                (ask = visible<widget::ConfirmDialog>(QStringLiteral("yapAsk"))) != nullptr,
                kLimit);
            QTest::mouseClick(yes ? ask->confirmButton() : ask->cancelButton(), Qt::LeftButton);
        }
        if (calls.isEmpty()) {
            QVERIFY(testsupport::expectNothingFor(100ms, [&] { return !called.isEmpty(); }));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(called, calls, kLimit);
            QTRY_VERIFY_WITH_TIMEOUT(!page->notifier().isLoading(), kLimit);
        }
        QCOMPARE(m_notices, notices);
    }

    // A page that answers a request itself: its handler runs, the kit's form and question do not.
    void ownHandlersReplaceTheKits()
    {
        QVERIFY(m_app.signIn(staffFor(User::changer)));
        auto page = open(testDescriptor());
        QStringList answered;
        page->setAddHandler([&answered] { answered.append(QStringLiteral("add")); });
        page->setRemoveHandler([&answered](const QJsonObject &record) {
            answered.append(QStringLiteral("remove:") + recordlist::idOf(record));
        });
        start(*page);
        QVERIFY(page->answersItself(RecordListPage::Request::add));
        QVERIFY(page->answersItself(RecordListPage::Request::remove));
        QVERIFY(!page->answersItself(RecordListPage::Request::edit));
        page->requestAdd();
        const int row = rowOf(*page, QStringLiteral("a"));
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          page->deleteArea(row).center());
        QCOMPARE(answered, (QStringList{QStringLiteral("add"), QStringLiteral("remove:a")}));
        QVERIFY(!page->openForm());
        QVERIFY(testsupport::expectNothingFor(
            50ms, [] { return visible<widget::ConfirmDialog>() != nullptr; }));
        // The edit is still the kit's: its form opens.
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {},
                          page->editArea(row).center());
        QTRY_VERIFY_WITH_TIMEOUT(page->openForm() && page->openForm()->isVisible(), kLimit);
        page->openForm()->reject();
    }
};

QTEST_MAIN(TestRecordCardActions)
#include "tst_record_card_actions.moc"
