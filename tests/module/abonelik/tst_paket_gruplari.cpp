// The package groups page on the record-list kit: search and drop-down filters as a table, the
// figures, a failed load with its retry, the form's create (a blank name sends nothing) and update
// (the group's other data kept, the listed record in step), delete of every record with the id, a
// refused save that keeps the form open, the details; over the stand-in: create, edit, delete, and
// a permission refusal.

#include "core/i18n/lang.h"
#include "core/model/ordered_json.h"
#include "module/abonelik/api/paket_gruplari_api.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "module/abonelik/public/paket_gruplari.h"
#include "module/abonelik/view/widget/on_off_switch.h"
#include "module/abonelik/view/widget/packet_group_editor.h"
#include "module/abonelik/view/widget/packet_group_widgets.h"
#include "page/record_list/record_list_notifier.h"
#include "page/record_list/record_list_page.h"
#include "support/kit_page_harness.h"
#include "support/language_scope.h"
#include "support/recording_routes.h"
#include "support/render.h"
#include "support/test_app.h"
#include "support/visible_widgets.h"
#include "support/widget_waits.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QDir>
#include <QGuiApplication>
#include <QJsonArray>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

using abonelik::PacketGroupDetailsDialog;
using abonelik::PacketGroupFilters;
using abonelik::PacketGroupFormBody;
using abonelik::PacketGroupNotifier;
using core::Lang;
using core::RestResult;
using recordlist::RecordFormDialog;
using recordlist::RecordListNotifier;
using recordlist::RecordListPage;
using testsupport::awaitOutcome;
using testsupport::SignedInApp;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using testsupport::visible;
using testsupport::waitVisible;

namespace {

using testsupport::kLimit;
using testsupport::Notice;
using testsupport::reply;

// The client's rule: a failed answer is thrown as its message.
QCoro::Task<RestResult> thrown(QString message)
{
    throw core::ApiException(message);
    // Not reached at run time, but a co_return is what makes this function a coroutine. Without it
    // the throw would leave at the call itself, before a task exists; with it the exception
    // travels in the task and comes out at the co_await.
    co_return RestResult();
}

// Gives a task without a value the value true, which is the form the tests pass to awaitOutcome()
// for notifier->load(). The inner task has to be moved in, since a QCoro task cannot be copied; an
// exception it holds comes out of this task too.
QCoro::Task<bool> ended(QCoro::Task<> task)
{
    co_await std::move(task);
    co_return true;
}

// Gender is a QJsonValue and not a QString so that a test can pass the texts "true" and "false", a
// null, or a real boolean. Left out, data is JSON null. The fixed createdAt is what the details
// test reads back as 04-03-2026.
QJsonObject group(const QString &id, const QString &name, QJsonValue gender, bool timeLimit,
                  QJsonValue data = QJsonValue())
{
    return QJsonObject{{QStringLiteral("objectId"), id},
                       {QStringLiteral("name"), name},
                       {QStringLiteral("gender"), gender},
                       {QStringLiteral("useTimeLimit"), timeLimit},
                       {QStringLiteral("data"), data},
                       {QStringLiteral("createdAt"), QStringLiteral("2026-03-04T10:00:00.000Z")}};
}

// Starts from the default limits and replaces the whole entry of one day, so the other days keep
// their defaults. The status is true in each case; a blocked day differs by the block flag. In the
// dialog texts d_1 is Monday, d_2 Tuesday and d_7 Sunday.
QJsonObject passlimitWith(const QString &day, const QString &start, const QString &expiry,
                          bool block = false)
{
    QJsonObject limits = abonelik::createDefaultPasslimit();
    limits.insert(day, QJsonObject{{QStringLiteral("block"), block},
                                   {QStringLiteral("start"), start},
                                   {QStringLiteral("expiry"), expiry},
                                   {QStringLiteral("status"), true}});
    return limits;
}

// The expected figures in the tests are counted from these five records: g1 and g4 are the women's
// groups, g1 and g5 have the time limit on, g2 is the one men's group. The order matters too,
// because some tests take first() to be g1. A change here means recounting them.
QList<QJsonObject> sampleGroups()
{
    // "renk" is a key that the form has no field for. It stands next to "passlimit" so that the
    // update tests can see whether data the form does not know survives a save.
    const QJsonObject data{
        {QStringLiteral("passlimit"), passlimitWith(QStringLiteral("d_1"), "07:00", "12:00")},
        {QStringLiteral("renk"), QStringLiteral("#d81b60")}};
    return {group("g1", "Kadınlar Sabah", "true", true, data),
            group("g2", "Erkekler Fitness", "false", false),
            group("g3", "Herkese Açık", QJsonValue(), false),
            group("g4", "KADIN Akşam", "true", false),
            // A gender that is no text counts as everyone.
            group("g5", "Öğrenci", true, true)};
}

RestResult listOf(const QList<QJsonObject> &records)
{
    RestResult result = RestResult::ok();
    for (const QJsonObject &record : records)
        result.results.append(record);
    return result;
}

// Server calls that record what was sent; the answers are set per test.
struct StagedServer
{
    // What the next list call answers. Like the two optionals below it is read when a call is
    // made, so a test can change it between two loads without setting the calls again.
    QList<QJsonObject> list;
    // When set, a list call throws this text instead of answering with the list. The call still
    // counts in lists.
    std::optional<QString> listFails;
    // When set, create, update and remove throw this text. List calls do not look at it, so a page
    // can load normally and then have its save refused.
    std::optional<QString> refuseWith;
    // One entry for each create and update: the id, then the body. A create has no id yet and is
    // stored with an empty one. Refused calls are in here as well.
    QList<std::pair<QString, QJsonObject>> sent;
    QStringList removed;
    int lists = 0;

    // The form's values become the group body as the page's own calls build it.
    recordlist::Calls calls()
    {
        // The lambdas hold a pointer to this object, so it has to outlive the calls a notifier
        // makes through them. Because they look at the fields at call time, setting or resetting
        // refuseWith takes effect with the next save.
        return {
            .list =
                [this] {
                    ++lists;
                    return listFails ? thrown(*listFails) : reply(listOf(list));
                },
            .create =
                [this](QJsonObject values) {
                    const core::OrderedJsonObject body = abonelik::packetGroupBody(values, false);
                    // Recorded before the refusal is looked at, so that a test can wait for sent
                    // to grow even when the save is going to fail.
                    sent.append({QString(), body.toObject()});
                    if (refuseWith)
                        return thrown(*refuseWith);
                    RestResult result = RestResult::ok();
                    // The answer is the body that was sent plus an id and a creation date. The
                    // notifier can list the new group from this alone, which is why the create
                    // test expects the list call count to stay at 1.
                    QJsonObject stored = body.toObject();
                    stored.insert(QStringLiteral("objectId"), QStringLiteral("new1"));
                    stored.insert(QStringLiteral("createdAt"),
                                  QStringLiteral("2026-12-17T08:00:00.000Z"));
                    result.result = stored;
                    return reply(result);
                },
            .update =
                [this](QString id, QJsonObject values) {
                    sent.append({id, abonelik::packetGroupBody(values, true).toObject()});
                    // The success answer is given no record here, unlike that of a create. What
                    // the list shows after an update therefore has to come from the values that
                    // were sent.
                    return refuseWith ? thrown(*refuseWith) : reply(RestResult::ok());
                },
            .remove =
                [this](QString id) {
                    removed.append(id);
                    return refuseWith ? thrown(*refuseWith) : reply(RestResult::ok());
                },
        };
    }
};

QStringList namesOf(const QList<QJsonObject> &groups)
{
    QStringList names;
    for (const QJsonObject &record : groups)
        names.append(record.value(QStringLiteral("name")).toString());
    return names;
}

RecordListNotifier *newNotifier(StagedServer *server = nullptr, QObject *parent = nullptr)
{
    auto *notifier = recordlist::makeSource(abonelik::paketGruplariDescriptor(), parent);
    if (server)
        notifier->setCalls(server->calls());
    return notifier;
}

PacketGroupFormBody *bodyOf(RecordFormDialog *form)
{
    // Null both when no dialog came up and when its body is of another type, so a single
    // QVERIFY(bodyOf(editor)) covers the two cases before the test uses either pointer.
    return form ? qobject_cast<PacketGroupFormBody *>(form->body()) : nullptr;
}

RecordFormDialog *waitForEditor()
{
    return waitVisible<RecordFormDialog>(QStringLiteral("packetGroupEditor"));
}

// The number a figure of the page's panel shows: "toplam_grup", "gosterilen", "kadin_gruplari",
// "zaman_limitli".
QString statValue(const RecordListPage *page, const char *key)
{
    auto *label =
        page->abovePanel()->findChild<QLabel *>(QStringLiteral("statValue_") + QLatin1String(key));
    // A figure without a label reads "?", which no expected number equals. The comparison then
    // fails with a readable value instead of the test crashing on a null label.
    return label ? label->text() : QStringLiteral("?");
}

QLineEdit *searchLine(const RecordListPage *page)
{
    auto *input =
        page->searchBox()->findChild<widget::STextInput *>(QStringLiteral("recordSearch"));
    return input ? input->lineEdit() : nullptr;
}

// The texts of the toasts on screen over `context`.
QStringList toastTexts(QWidget *context)
{
    QStringList texts;
    for (widget::Toast *toast : widget::ToastLayer::of(context)->toasts())
        texts.append(toast->text());
    return texts;
}

} // namespace

class TestPaketGruplari : public QObject
{
    Q_OBJECT

    TestApp m_app;
    // Owns the page through its layout, so resetting it takes the page and its widgets down. A
    // test that opens a second page resets it first.
    std::unique_ptr<QWidget> m_window;
    // Filled by the connection made in open() with the text and error flag of each message, and
    // emptied by init() so that no test sees the notices of the one before.
    QList<Notice> m_notices;

    void signIn(const QJsonObject &staff, bool withServer, const QString &userId = {})
    {
        // A failing QVERIFY marks the test as failed but returns from this helper alone; the test
        // function that called it goes on. The same holds for the checks in click(), clickEdit()
        // and choose().
        QVERIFY(
            m_app.signIn({.staff = staff, .as = {.userId = userId}, .startServer = withServer}));
    }

    // Builds the page as the app would, places it in a window of the given size and waits for the
    // first load to end, whether it succeeded or failed. The caller can look at the list or at the
    // error view straight away.
    RecordListPage *open(RecordListNotifier *notifier, QSize size = QSize(1100, 800))
    {
        auto *page = new RecordListPage(abonelik::paketGruplariDescriptor(), notifier);
        abonelik::composePaketGruplariPage(*page);
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        m_window->setAutoFillBackground(true);
        QPalette palette = m_window->palette();
        palette.setColor(QPalette::Window, QColor(0xf3, 0xf5, 0xfa));
        m_window->setPalette(palette);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(page);
        m_window->show();
        // Connected before page->start(), because the first load begins there and its failure
        // message would otherwise be missed; failedLoadOffersRetry() looks for exactly that
        // message.
        connect(notifier, &RecordListNotifier::messageShown, this,
                [this](const QString &text, bool isError) {
                    m_notices.append({text, isError});
                });
        page->start();
        // The QTRY macro contains a plain return, which does not compile in a function that
        // returns a pointer, so it is wrapped in a lambda. After a timeout the test is marked
        // failed and the page is still returned.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!notifier->isLoading(), kLimit); }();
        return page;
    }

    // The row of the card of the group named `name`; -1 when none shows it.
    static int cardNamed(const RecordListPage *page, const QString &name)
    {
        // Searches the records that are shown, after search and filters, so the result is a row of
        // the filtered model. The whole name has to match, and the first of two equal names wins.
        // Rows move when a filter changes or a group is deleted, so look the row up again instead
        // of keeping it.
        const QList<QJsonObject> &shown = page->model()->records();
        for (int row = 0; row < shown.size(); ++row) {
            if (shown.at(row).value(QStringLiteral("name")).toString() == name)
                return row;
        }
        return -1;
    }

    static QRect itemRect(const RecordListPage *page, int row)
    {
        // visualRect() answers in coordinates of the viewport, not of the list view itself. That
        // is why click() sends its mouse events to the viewport.
        return page->listView()->visualRect(page->model()->index(row));
    }

    static abonelik::PacketGroupCardParts partsOf(const RecordListPage *page, int row)
    {
        // The cards are painted by a delegate and are no widgets of their own, so their buttons
        // and chips are found by asking the delegate for its layout of this record. The cast is
        // unchecked: page->cards() has to be a PacketGroupCardDelegate, and row has to be a valid
        // row of the shown records.
        return static_cast<abonelik::PacketGroupCardDelegate *>(page->cards())
            ->partsOf(page->model()->records().at(row), itemRect(page, row),
                      page->listView()->layoutDirection());
    }

    static void click(const RecordListPage *page, const QRect &area)
    {
        // A null area means that the card does not offer the button. Without this check the click
        // would land near the viewport's corner and the test would fail later for a reason that is
        // hard to see.
        QVERIFY(!area.isNull());
        QTest::mouseClick(page->listView()->viewport(), Qt::LeftButton, {}, area.center());
    }

    static void clickEdit(const RecordListPage *page, const QString &name)
    {
        const int row = cardNamed(page, name);
        // cardNamed() gives -1 for a group that is not shown, and the row is used as an index
        // next. The name is printed with the failure.
        QVERIFY2(row >= 0, qPrintable(name));
        click(page, page->editArea(row));
    }

    static void choose(widget::SDropDown *dropDown, const QString &id)
    {
        const QList<widget::SDropDownModel> &entries = dropDown->shownEntries();
        for (int i = 0; i < entries.size(); ++i) {
            if (entries.at(i).objectId == id) {
                // Setting the index from code does not send activated(), which a combo box keeps
                // for a user's own choice. The signal is emitted by hand so that the page or form
                // reacts as it would to a real selection. An empty id picks the entry that stands
                // for no choice.
                dropDown->button()->setCurrentIndex(i);
                emit dropDown->button()->activated(i);
                return;
            }
        }
        QFAIL(qPrintable(QStringLiteral("no entry ") + id));
    }

private slots:
    void init() { m_notices.clear(); }
    void cleanup()
    {
        // The window goes first, so the page and its dialogs are gone before the app they were
        // opened in is reset.
        m_window.reset();
        m_app.reset();
    }

    void filters_data()
    {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("gender");    // "" no filter
        QTest::addColumn<QString>("timeLimit"); // "" no filter
        QTest::addColumn<QStringList>("shown");
        const QStringList all{"Kadınlar Sabah", "Erkekler Fitness", "Herkese Açık", "KADIN Akşam",
                              "Öğrenci"};
        // Each row is checked against the five sample groups, and the expected names are in list
        // order, since the comparison is one of whole lists.
        QTest::newRow("nothing set") << ""
                                     << ""
                                     << "" << all;
        // The letters are lowered without Turkish rules: "KADIN" becomes "kadin" with a dotted i
        // and matches. "Kadınlar Sabah" holds the dotless ı, which is another letter, so g1 is not
        // found.
        QTest::newRow("case ignored, anywhere") << "kadin"
                                                << ""
                                                << "" << QStringList{"KADIN Akşam"};
        QTest::newRow("Turkish letters") << "akşam"
                                         << ""
                                         << "" << QStringList{"KADIN Akşam"};
        // g5 has the boolean true as its gender, not the text "true", so it is left out here.
        QTest::newRow("women") << ""
                               << "true"
                               << "" << QStringList{"Kadınlar Sabah", "KADIN Akşam"};
        QTest::newRow("men") << ""
                             << "false"
                             << "" << QStringList{"Erkekler Fitness"};
        // The flag alone decides. g5 is listed although its data is null and it has no limits
        // stored.
        QTest::newRow("with limits") << ""
                                     << ""
                                     << "true" << QStringList{"Kadınlar Sabah", "Öğrenci"};
        QTest::newRow("without limits")
            << ""
            << ""
            << "false" << QStringList{"Erkekler Fitness", "Herkese Açık", "KADIN Akşam"};
        QTest::newRow("women with limits") << ""
                                           << "true"
                                           << "true" << QStringList{"Kadınlar Sabah"};
        // Search and filters must all hold at once. "sabah" finds g1, which is a women's group,
        // and the gender filter asks for men, so nothing is left.
        QTest::newRow("search and filter") << "sabah"
                                           << "false"
                                           << "" << QStringList{};
        QTest::newRow("no match") << "yoga"
                                  << ""
                                  << "" << QStringList{};
    }
    void filters()
    {
        QFETCH(QString, search);
        QFETCH(QString, gender);
        QFETCH(QString, timeLimit);
        QFETCH(QStringList, shown);
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        RecordListNotifier *notifier = newNotifier(&server);
        // The page's search and drop-downs sift the cards' records.
        recordlist::RecordFilterModel *cards = open(notifier)->model();
        cards->search(search);
        // An empty column means that the filter is not set at all, which differs from setting it
        // to an empty text. The same goes for the time limit below.
        if (!gender.isEmpty())
            cards->setFilter(QStringLiteral("gender"), gender);
        if (!timeLimit.isEmpty())
            cards->setFilter(QStringLiteral("timeLimit"), timeLimit);
        QCOMPARE(namesOf(cards->records()), shown);
        // The shared rule of the member's group picker lets the same groups through.
        PacketGroupFilters filters;
        // This rule gets its query in lower case, while the page's model is given the search as it
        // was typed. The queries in the table are lower case already, so both get the same text.
        filters.searchQuery = search.toLower();
        if (!gender.isEmpty())
            filters.gender = gender;
        // The shared rule holds the time limit as an optional bool: "true" becomes true, "false"
        // becomes false, and left unset it lets both kinds through.
        if (!timeLimit.isEmpty())
            filters.timeLimit = timeLimit == QStringLiteral("true");
        // Filtered from the notifier's full list, not from the cards, which were already sifted
        // above. Otherwise a rule that let too much through would go unnoticed.
        QCOMPARE(namesOf(abonelik::filterPacketGroups(notifier->records(), filters)), shown);
    }

    // The record as the client keeps it, the display keys and the bodies of a create and an
    // update: the group's other data stays, only "passlimit" follows the form.
    void recordAndBodies()
    {
        // The input leaves out the name, useTimeLimit and data and carries one unknown key. The
        // checks below show what the client fills in: an empty name, false and null. The unknown
        // key is dropped.
        const QJsonObject record =
            abonelik::packetGroupFromServer({{QStringLiteral("objectId"), QStringLiteral("g1")},
                                             {QStringLiteral("gender"), true},
                                             {QStringLiteral("extra"), 1}});
        QCOMPARE(record.value(QStringLiteral("name")).toString(), QString());
        QCOMPARE(record.value(QStringLiteral("useTimeLimit")), QJsonValue(false));
        QVERIFY(record.value(QStringLiteral("data")).isNull());
        QVERIFY(!record.contains(QStringLiteral("extra")));
        // The gender came as the boolean true, yet the key is the one for everyone. Only the text
        // "true" means women, as the icon check below shows.
        QCOMPARE(abonelik::genderTextKey(record.value(QStringLiteral("gender"))),
                 QStringLiteral("tumu"));
        QCOMPARE(abonelik::genderIconName(QStringLiteral("true")), QStringLiteral("female"));
        QCOMPARE(abonelik::genderTextKey(QStringLiteral("false")), QStringLiteral("erkek"));
        QCOMPARE(abonelik::timeLimitTextKey(true), QStringLiteral("var"));
        // A time limit that is null counts as switched off.
        QCOMPARE(abonelik::timeLimitTextKey(QJsonValue()), QStringLiteral("yok"));

        // One row for packetGroupBody(): what the form holds and what has to be sent as "data".
        // The field data is the group's stored data as the form carries it along, while passlimit
        // is what the user edited and is null when there are no limits.
        struct Case
        {
            const char *name;
            QJsonValue data;
            bool useTimeLimit;
            QJsonValue passlimit;
            bool isUpdate;
            QJsonValue sentData; // undefined: no "data" key
        };
        // A window that the defaults do not have, so a body that kept the stored limits in place
        // of the edited ones would not compare equal.
        const QJsonObject limits = passlimitWith(QStringLiteral("d_2"), "06:00", "09:00");
        const QJsonObject stored{{QStringLiteral("renk"), QStringLiteral("#fff")},
                                 {QStringLiteral("passlimit"), abonelik::createDefaultPasslimit()}};
        const QJsonObject other{{QStringLiteral("renk"), QStringLiteral("#fff")}};
        QJsonObject storedReplaced = other;
        storedReplaced.insert(QStringLiteral("passlimit"), limits);
        // A create without usable limits leaves "data" out, even when the switch is on but
        // passlimit is null. An update has to be explicit: with the limits off and no other key
        // left it sends null, so that the stored limits are overwritten. With {renk, passlimit}
        // stored, switching off sends {renk}, and leaving it on sends renk with the new passlimit.
        const QList<Case> cases{
            {"new without limits", QJsonValue(), false, QJsonValue(), false, QJsonValue::Undefined},
            {"new with limits", QJsonValue(), true, limits, false,
             QJsonObject{{QStringLiteral("passlimit"), limits}}},
            {"limit on but no object", QJsonValue(), true, QJsonValue(), false,
             QJsonValue::Undefined},
            {"update switched off, nothing else", QJsonObject{{"passlimit", limits}}, false,
             QJsonValue(), true, QJsonValue()},
            {"update keeps other keys", stored, true, limits, true, storedReplaced},
            {"update off keeps other keys", stored, false, QJsonValue(), true, other},
        };
        for (const Case &c : cases) {
            const QJsonObject form{{QStringLiteral("name"), QStringLiteral(" Yoga ")},
                                   {QStringLiteral("gender"), QJsonValue()},
                                   {QStringLiteral("useTimeLimit"), c.useTimeLimit},
                                   {QStringLiteral("data"), c.data},
                                   {QStringLiteral("passlimit"), c.passlimit}};
            const core::OrderedJsonObject body = abonelik::packetGroupBody(form, c.isUpdate);
            // The body keeps the order in which its keys were inserted, and these three come
            // first. A QJsonObject would sort them by name and could not show this.
            QCOMPARE(body.keys().mid(0, 3), (QStringList{"name", "gender", "useTimeLimit"}));
            // The blanks around the name are kept; building the body does not trim it.
            QCOMPARE(body.value(QStringLiteral("name")).toString(), QStringLiteral(" Yoga "));
            QVERIFY2(body.value(QStringLiteral("data")) == c.sentData, c.name);
            // Checks the key itself, because a "data" that is null and a "data" that is not there
            // mean different things to an update. The case without limits in an update expects the
            // first, the plain create the second.
            QCOMPARE(body.contains(QStringLiteral("data")), !c.sentData.isUndefined());
        }
    }

    // Figures: the total counts every group, the others only the shown ones; the clear button
    // shows only with a drop-down filter and clears the search too; the empty state's texts.
    void statisticsAndEmptyState()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        RecordListNotifier *notifier = newNotifier(&server);
        RecordListPage *page = open(notifier);
        // Reads the four labels anew at each call, in the order total, shown, women's groups,
        // groups with a time limit.
        const auto figures = [page] {
            QStringList shown;
            for (const char *key : {"toplam_grup", "gosterilen", "kadin_gruplari", "zaman_limitli"})
                shown.append(statValue(page, key));
            return shown;
        };
        QCOMPARE(page->shownPanel(), page->listView());
        // All five groups are shown; g1 and g4 are for women, g1 and g5 have limits.
        QCOMPARE(figures(), (QStringList{"5", "5", "2", "2"}));
        QCOMPARE(page->model()->rowCount(), 5);
        QVERIFY(page->clearFiltersButton()->isHidden());

        choose(page->filterDropDown(QStringLiteral("gender")), QStringLiteral("true"));
        // The filter leaves g1 and g4. Both are women's groups and only g1 has limits, which gives
        // 2, 2 and 1, while the total stays at 5.
        QCOMPARE(figures(), (QStringList{"5", "2", "2", "1"}));
        QVERIFY(!page->clearFiltersButton()->isHidden());
        QTest::keyClicks(searchLine(page), QStringLiteral("SABAH"));
        QCOMPARE(namesOf(page->model()->records()), QStringList{"Kadınlar Sabah"});
        QCOMPARE(figures(), (QStringList{"5", "1", "1", "1"}));
        // g1 is the one card left after the filter and the search, and it has limits, so asking
        // for groups without them empties the list.
        choose(page->filterDropDown(QStringLiteral("timeLimit")), QStringLiteral("false"));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(), Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
        QCOMPARE(page->emptyNote()->text(),
                 Lang::txt(QStringLiteral("farkli_arama_yapmayi_deneyin")));

        QTest::mouseClick(page->clearFiltersButton(), Qt::LeftButton);
        QVERIFY(searchLine(page)->text().isEmpty());
        QVERIFY(!page->model()->filterValue(QStringLiteral("gender")) &&
                !page->model()->filterValue(QStringLiteral("timeLimit")));
        // A drop-down with no current entry and one that stands on its empty choice both read as
        // an empty id here, so either counts as cleared.
        QCOMPARE(page->filterDropDown(QStringLiteral("gender"))
                     ->currentEntry()
                     .value_or(widget::SDropDownModel{})
                     .objectId,
                 QString());
        QCOMPARE(figures(), (QStringList{"5", "5", "2", "2"}));
        QVERIFY(page->clearFiltersButton()->isHidden());
        QCOMPARE(page->shownPanel(), page->listView());

        // Drop-downs that hide every group with an empty search say that nothing matches (they
        // used to say that no group had been added yet).
        choose(page->filterDropDown(QStringLiteral("gender")), QStringLiteral("false"));
        // The one men's group, g2, has no time limit, so the two filters together match nothing
        // even though no search is typed.
        choose(page->filterDropDown(QStringLiteral("timeLimit")), QStringLiteral("true"));
        QCOMPARE(page->model()->rowCount(), 0);
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(), Lang::txt(QStringLiteral("arama_sonucu_bulunamadi")));
        QCOMPARE(page->emptyNote()->text(),
                 Lang::txt(QStringLiteral("farkli_arama_yapmayi_deneyin")));
        // The empty choice removes the gender filter.
        choose(page->filterDropDown(QStringLiteral("gender")), QString());
        QVERIFY(!page->model()->filterValue(QStringLiteral("gender")));
        // The time-limit filter chosen before is still on. It lets through g1 and g5, whatever
        // their gender.
        QCOMPARE(namesOf(page->model()->records()), (QStringList{"Kadınlar Sabah", "Öğrenci"}));

        // No group at all: "nothing added yet".
        server.list.clear();
        // The filters are cleared before the load. With one still set, the empty list could be
        // reported as a search without a match, which is the other empty state.
        page->model()->clearFilters();
        QVERIFY(awaitOutcome(ended(notifier->load())).finished);
        QCOMPARE(page->shownPanel(), page->emptyPanel());
        QCOMPARE(page->emptyText()->text(), Lang::txt(QStringLiteral("paket_grubu_bulunamadi")));
        QCOMPARE(page->emptyNote()->text(),
                 Lang::txt(QStringLiteral("henuz_paket_grubu_eklenmemis")));
        QCOMPARE(figures(), (QStringList{"0", "0", "0", "0"}));
    }

    // The fault: a failed first load is the error with a retry, not an empty list.
    void failedLoadOffersRetry()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        // Has to be set before open(), which already runs the first load.
        server.listFails = QStringLiteral("Sunucuya ulaşılamadı");
        RecordListNotifier *notifier = newNotifier(&server);
        RecordListPage *page = open(notifier);
        QVERIFY(page->errorView());
        QCOMPARE(page->shownPanel(), page->errorView());
        QCOMPARE(page->errorLabel()->text(),
                 Lang::txt(QStringLiteral("paket_gruplari_yuklenirken_hata")) +
                     QStringLiteral(": Sunucuya ulaşılamadı"));
        // The same words are expected twice: in the error view above, which stays, and in a
        // message that carries the error flag.
        QVERIFY(
            m_notices.contains(Notice(Lang::txt(QStringLiteral("paket_gruplari_yuklenirken_hata")) +
                                          QStringLiteral(": Sunucuya ulaşılamadı"),
                                      true)));
        QVERIFY(!notifier->isLoaded());
        // No figures of a list that never came.
        QVERIFY(!page->abovePanel()->isVisibleTo(page));

        // The server is put right before the click, since the retry reads these fields as soon as
        // it calls.
        server.listFails.reset();
        server.list = sampleGroups();
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QCOMPARE(page->model()->rowCount(), 5);
        // The failed load and the retry. The count goes up before the failure is thrown, so both
        // are in it.
        QCOMPARE(server.lists, 2);
        QVERIFY(page->abovePanel()->isVisibleTo(page));

        // A later failure keeps the list that is shown.
        server.listFails = QStringLiteral("Meşgul");
        QVERIFY(awaitOutcome(ended(notifier->load())).finished);
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 5);
    }

    // Create: a blank name sends nothing and keeps the form; a name with blanks around is sent
    // as typed, the group listed at the end and counted; a refusal keeps the form and values.
    void createThroughTheEditor()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        RecordListNotifier *notifier = newNotifier(&server);
        RecordListPage *page = open(notifier);
        QVERIFY(page->addButton());

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        RecordFormDialog *editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        PacketGroupFormBody *body = bodyOf(editor);
        // Three blanks, not an empty field: the form has to look at the trimmed name to refuse
        // this.
        QTest::keyClicks(body->nameInput()->lineEdit(), QStringLiteral("   "));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QVERIFY(editor->isVisible());
        QCOMPARE(editor->refusalLabel()->text(), Lang::txt(QStringLiteral("grup_adi_bos_olamaz")));
        // The form refused by itself, before any call was made. The reason shows in the form and
        // also as a toast over the window.
        QVERIFY(server.sent.isEmpty());
        QVERIFY(
            toastTexts(m_window.get()).contains(Lang::txt(QStringLiteral("grup_adi_bos_olamaz"))));

        // Needed because keyClicks() adds to what the line holds, and the three blanks are still
        // there after the refusal.
        body->nameInput()->lineEdit()->clear();
        QTest::keyClicks(body->nameInput()->lineEdit(), QStringLiteral(" Pilates "));
        choose(body->genderChoice(), QStringLiteral("true"));
        // The button for the time limits is of use only with the switch on, so it starts hidden
        // and appears with the click below.
        QVERIFY(body->settingsButton()->isHidden());
        QTest::mouseClick(body->timeLimitSwitch(), Qt::LeftButton);
        QVERIFY(!body->settingsButton()->isHidden());
        // Switching on fills the form with the default limits, so there is something to edit
        // before any day is set.
        QCOMPARE(body->form().formData.value(QStringLiteral("passlimit")).toObject(),
                 abonelik::createDefaultPasslimit());
        // Set on the form's model directly, without going through the settings dialog. The value
        // is looked for in the sent body further down.
        body->form().updateDayTimeLimit(QStringLiteral("d_3"), QStringLiteral("10:00"),
                                        QStringLiteral("11:00"), true, false);

        server.refuseWith = QStringLiteral("Sunucu hatası");
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // Both halves are needed. The form is also not busy before the save starts, so the grown
        // sent list proves that the call was made, and the busy flag shows that its answer has
        // been handled.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy() && server.sent.size() == 1, kLimit);
        QVERIFY(editor->isVisible());
        QCOMPARE(body->nameInput()->lineEdit()->text(), QStringLiteral(" Pilates "));
        const QString refusal = Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")) +
                                QStringLiteral(": Sunucu hatası");
        QCOMPARE(editor->refusalLabel()->text(), refusal);
        QVERIFY(m_notices.contains(Notice(refusal, true)));
        // The refused group was not listed; the five loaded ones are unchanged.
        QCOMPARE(notifier->records().size(), 5);

        server.refuseWith.reset();
        // Saved again from the same open form without typing anything, so the second body is right
        // only if the refusal left the values in place.
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
        // The last entry, because the refused attempt is still recorded in front of it.
        const QJsonObject sent = server.sent.last().second;
        QCOMPARE(sent.value(QStringLiteral("name")).toString(), QStringLiteral(" Pilates "));
        QCOMPARE(sent.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));
        QCOMPARE(sent.value(QStringLiteral("useTimeLimit")), QJsonValue(true));
        // Looking up a key that is not there gives an undefined value, whose object and text are
        // empty. A wrong step in this chain therefore ends in a failed comparison and not in a
        // crash.
        QCOMPARE(sent.value(QStringLiteral("data"))
                     .toObject()
                     .value(QStringLiteral("passlimit"))
                     .toObject()
                     .value(QStringLiteral("d_3"))
                     .toObject()
                     .value(QStringLiteral("start"))
                     .toString(),
                 QStringLiteral("10:00"));
        QCOMPARE(notifier->records().size(), 6);
        QCOMPARE(notifier->records().last().value(QStringLiteral("objectId")).toString(),
                 QStringLiteral("new1"));
        QCOMPARE(page->model()->records().last().value(QStringLiteral("name")).toString(),
                 QStringLiteral(" Pilates "));
        // g1, g4 and the new group, which was saved for women.
        QCOMPARE(statValue(page, "kadin_gruplari"), QStringLiteral("3"));
        QVERIFY(m_notices.contains(
            Notice(Lang::txt(QStringLiteral("paket_grubu_basariyla_eklendi")), false)));
        // Shown from the server's answer: nothing was loaded again.
        QCOMPARE(server.lists, 1);
        // The next form starts empty.
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        QCOMPARE(bodyOf(editor)->form().formData.value(QStringLiteral("name")).toString(),
                 QString());
        // The limits set in the form before must not carry over into the next new group.
        QVERIFY(bodyOf(editor)->form().formData.value(QStringLiteral("passlimit")).isNull());
        editor->reject();
    }

    // Update: cancelling leaves the record alone; a save sends the stored data with only the
    // time limits changed, and the card and details show what was sent.
    void updateKeepsOtherDataAndTheListInStep()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        RecordListNotifier *notifier = newNotifier(&server);
        RecordListPage *page = open(notifier);
        // A copy of the record by value. Changes made to the listed record later do not reach it,
        // so it can be compared with the list after the cancel.
        const QJsonObject before = notifier->records().first();

        // Cancel after changing the time limits: nothing reaches the listed record.
        clickEdit(page, "Kadınlar Sabah");
        RecordFormDialog *editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        PacketGroupFormBody *body = bodyOf(editor);
        QCOMPARE(body->nameInput()->lineEdit()->text(), QStringLiteral("Kadınlar Sabah"));
        QCOMPARE(body->genderChoice()->currentEntry()->objectId, QStringLiteral("true"));
        QVERIFY(body->timeLimitSwitch()->isOn());
        // Changes a day that the record really has limits for. If the form edited the record's own
        // data instead of a copy, 05:00 would now be in the list and the comparison after the
        // cancel would fail.
        body->form().updateDayTimeLimit(QStringLiteral("d_1"), QStringLiteral("05:00"),
                                        QStringLiteral("06:00"), true, true);
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(notifier->records().first(), before);
        QVERIFY(server.sent.isEmpty());

        clickEdit(page, "Kadınlar Sabah");
        editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        body = bodyOf(editor);
        // A second day is added and d_1 is left alone, so the body must hold one changed and one
        // untouched day.
        body->form().updateDayTimeLimit(QStringLiteral("d_2"), QStringLiteral("18:00"),
                                        QStringLiteral("21:00"), true, false);
        body->nameInput()->lineEdit()->clear();
        // Typed as a user would; the key simulator knows no Turkish letters.
        body->nameInput()->lineEdit()->insert(QStringLiteral("Kadınlar Akşam"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
        // Just this save; the cancelled form before it sent nothing.
        QCOMPARE(server.sent.size(), 1);
        QCOMPARE(server.sent.first().first, QStringLiteral("g1"));
        const QJsonObject data =
            server.sent.first().second.value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("renk")).toString(), QStringLiteral("#d81b60"));
        const QJsonObject limits = data.value(QStringLiteral("passlimit")).toObject();
        // 07:00 is the stored start. Had the cancelled edit left a trace, 05:00 would have been
        // sent.
        QCOMPARE(limits.value(QStringLiteral("d_1")).toObject().value("start").toString(),
                 QStringLiteral("07:00"));
        QCOMPARE(limits.value(QStringLiteral("d_2")).toObject().value("expiry").toString(),
                 QStringLiteral("21:00"));

        // The record is still the first one, so an update replaces it in its place and does not
        // move it to the end.
        const QJsonObject listed = notifier->records().first();
        QCOMPARE(listed.value(QStringLiteral("name")).toString(), QStringLiteral("Kadınlar Akşam"));
        QCOMPARE(listed.value(QStringLiteral("data")).toObject(), data);
        // The staged answer brought no date with it, yet the listed record has one for the details
        // to show. The creation date below must stay as it was.
        QVERIFY(listed.value(QStringLiteral("updatedAt")).isString());
        QCOMPARE(listed.value(QStringLiteral("createdAt")),
                 before.value(QStringLiteral("createdAt")));
        const int card = cardNamed(page, "Kadınlar Akşam");
        QVERIFY(card >= 0);
        click(page, partsOf(page, card).details);
        auto *details = waitVisible<PacketGroupDetailsDialog>();
        QVERIFY(details);
        QVERIFY(details->valueOf(QStringLiteral("guncellenme_tarihi")));
        QCOMPARE(details->valueOf(QStringLiteral("guncellenme_tarihi"))->text(),
                 QDate::currentDate().toString(QStringLiteral("dd-MM-yyyy")));
        // Just the two days whose window is set give a line, in week order; the other days of the
        // default limits give none.
        QCOMPARE(details->dayLines(), (QStringList{Lang::txt("pazartesi") + " 07:00 - 12:00",
                                                   Lang::txt("sali") + " 18:00 - 21:00"}));
        QTest::mouseClick(details->closeButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupDetails")), kLimit);

        // Switched off: the time limits go, the colour stays.
        clickEdit(page, "Kadınlar Akşam");
        editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        body = bodyOf(editor);
        QTest::mouseClick(body->timeLimitSwitch(), Qt::LeftButton);
        // Switching off drops the edited limits from the form at once, before the save.
        QVERIFY(body->form().formData.value(QStringLiteral("passlimit")).isNull());
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
        // The body still carries the rest of the data. Sending null here would wipe the colour
        // along with the limits.
        QCOMPARE(server.sent.last().second.value(QStringLiteral("data")).toObject(),
                 (QJsonObject{{QStringLiteral("renk"), QStringLiteral("#d81b60")}}));
        QCOMPARE(server.sent.last().second.value(QStringLiteral("useTimeLimit")),
                 QJsonValue(false));
        // g5 alone is left, since g1 has just lost its limits.
        QCOMPARE(statValue(page, "zaman_limitli"), QStringLiteral("1"));
        QCOMPARE(server.lists, 1);
    }

    // Delete removes every listed record with the id; a refused delete changes nothing.
    void deleteRemovesEveryRecordWithTheId()
    {
        signIn(Staff::admin(), false);
        StagedServer server;
        server.list = sampleGroups();
        // A second record with the id of g2 but another name, so the test can tell whether a
        // delete goes by the id or by the card that was clicked.
        server.list.append(group("g2", "Erkekler Fitness (kopya)", "false", false));
        RecordListNotifier *notifier = newNotifier(&server);
        RecordListPage *page = open(notifier);
        QCOMPARE(page->model()->rowCount(), 6);

        server.refuseWith = QStringLiteral("Grup kullanımda");
        // The staged call throws, but the notifier turns that into a result without success. The
        // task still has a value, which is what is read here.
        QVERIFY(!awaitOutcome(notifier->remove(QStringLiteral("g2"))).value.value().success);
        QCOMPARE(page->model()->rowCount(), 6);
        QVERIFY(m_notices.contains(Notice(Lang::txt(QStringLiteral("paket_grubu_silinirken_hata")) +
                                              QStringLiteral(": Grup kullanımda"),
                                          true)));
        server.refuseWith.reset();

        click(page, page->deleteArea(cardNamed(page, "Erkekler Fitness")));
        auto *confirm =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("packetGroupDeleteConfirm"));
        QVERIFY(confirm);
        QCOMPARE(confirm->confirmButton()->text(), Lang::txt(QStringLiteral("sil")));
        bool namesTheGroup = false;
        // The question is looked for among all labels of the dialog, so the test does not depend
        // on which of them shows it. It has to name the group, as the user would otherwise confirm
        // blindly.
        for (QLabel *text : confirm->findChildren<QLabel *>())
            namesTheGroup |= text->text() == Lang::txt(QStringLiteral("paket_grubu_silme_onay")) +
                                                 QStringLiteral(" \"Erkekler Fitness\"?");
        QVERIFY(namesTheGroup);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        // Six cards become four after one confirmed delete, since both records with the id g2 go.
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), 4, kLimit);
        // The last entry, because the refused attempt was recorded with the same id before.
        QCOMPARE(server.removed.last(), QStringLiteral("g2"));
        QCOMPARE(cardNamed(page, "Erkekler Fitness (kopya)"), -1);
        QCOMPARE(statValue(page, "toplam_grup"), QStringLiteral("4"));
        QCOMPARE(server.lists, 1);
    }

    // Details: every-day window wins over the days; a group marked limited without an object
    // shows "var" and no time-limit section; blocked days carry the badge.
    void detailsDialog()
    {
        signIn(Staff(), false);
        QJsonObject everyDay = passlimitWith(QStringLiteral("d_1"), "07:00", "12:00");
        // The window for every day is added next to the one of d_1, so the record holds both and
        // the dialog has to choose. "enable" is off at the same time, which affects the line on
        // whether the limit is active but not the window that is shown.
        everyDay.insert(QStringLiteral("all"), QJsonObject{{QStringLiteral("start"), "06:00"},
                                                           {QStringLiteral("expiry"), "23:00"},
                                                           {QStringLiteral("status"), true}});
        everyDay.insert(QStringLiteral("enable"), false);
        const QJsonObject a = abonelik::packetGroupFromServer(
            group("a", "Her Gün", "true", true, QJsonObject{{"passlimit", everyDay}}));
        // The dialogs in this test are built on the stack without a parent and are not shown.
        // Their texts are complete after construction, so nothing has to be waited for.
        PacketGroupDetailsDialog first(nullptr, a);
        QCOMPARE(first.everyDayText(), Lang::txt("her_gun") + QStringLiteral(": 06:00 - 23:00"));
        QVERIFY(first.dayLines().isEmpty());
        QCOMPARE(first.valueOf(QStringLiteral("zaman_limiti_aktif"))->text(), Lang::txt("hayir"));
        QCOMPARE(first.valueOf(QStringLiteral("cinsiyet"))->text(), Lang::txt("kadin"));
        QCOMPARE(first.valueOf(QStringLiteral("olusturulma_tarihi"))->text(),
                 QStringLiteral("04-03-2026"));
        // The record has no updatedAt, and the dialog then leaves the row out instead of showing
        // it empty. valueOf() gives null for such a row.
        QVERIFY(!first.valueOf(QStringLiteral("guncellenme_tarihi")));

        const QJsonObject b =
            abonelik::packetGroupFromServer(group("b", "Boş", QJsonValue(), true));
        PacketGroupDetailsDialog second(nullptr, b);
        // The flag is on but data is null, so there are no limits to list. The flag's own text
        // still says that the group has one.
        QVERIFY(!second.showsTimeLimits());
        QCOMPARE(second.valueOf(QStringLiteral("zaman_limiti"))->text(), Lang::txt("var"));
        QVERIFY(!second.valueOf(QStringLiteral("ek_veri")));
        // Its card: "var" on the time-limit chip, and only the details for a read-only user.
        QCOMPARE(PacketGroupNotifier::getTimeLimitText(b.value(QStringLiteral("useTimeLimit"))),
                 Lang::txt("var"));
        // Asks for the layout directly, with a width of 800 and no list view around it. The false
        // in the call is the case of a user who may not change groups, for whom edit and remove
        // come back null.
        const abonelik::PacketGroupCardParts card =
            abonelik::packetGroupCardParts(b, QRect(0, 0, 800, 0), Qt::LeftToRight, false, QFont());
        QVERIFY(card.edit.isNull() && card.remove.isNull() && !card.details.isNull());
        QVERIFY(card.created.isValid() && card.timeChip.left() > card.genderChip.right());

        const QJsonObject c = abonelik::packetGroupFromServer(
            group("c", "Engel", "false", true,
                  QJsonObject{{"passlimit", passlimitWith(QStringLiteral("d_7"), "", "", true)}}));
        PacketGroupDetailsDialog third(nullptr, c);
        // The blocked day has an empty start and an empty expiry. The line is put together as day,
        // blank, start, " - ", expiry, blank, badge, so two blanks stay on either side of the
        // dash.
        QCOMPARE(third.dayLines(),
                 QStringList{Lang::txt("pazar") + "  -  " + Lang::txt("engelli")});
        // These limits were built from the defaults without touching "enable", and that counts as
        // active; compare the first dialog, where it was set to false.
        QCOMPARE(third.valueOf(QStringLiteral("zaman_limiti_aktif"))->text(), Lang::txt("evet"));
    }

    // Over the stand-in: the seeded groups, create, edit with the colour kept, delete.
    void roundTripsOnTheStandin()
    {
        signIn(Staff::admin(), true);
        RecordListPage *page = open(newNotifier());
        QCOMPARE(page->shownPanel(), page->listView());
        QVERIFY2(cardNamed(page, "Kadınlar Sabah Grubu") >= 0, "seeded women's group");
        QVERIFY(cardNamed(page, "Erkekler Fitness") >= 0);
        QVERIFY(cardNamed(page, "Herkese Açık Grup") >= 0);
        const int seeded = page->model()->rowCount();

        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        RecordFormDialog *editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        QTest::keyClicks(bodyOf(editor)->nameInput()->lineEdit(), QStringLiteral("Yoga"));
        choose(bodyOf(editor)->genderChoice(), QStringLiteral("false"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
        QCOMPARE(page->model()->rowCount(), seeded + 1);
        const int yoga = cardNamed(page, "Yoga");
        QVERIFY(yoga >= 0);
        // The id was not typed anywhere. It has to come from the server's answer, and the later
        // delete depends on it.
        QVERIFY(!page->model()
                     ->records()
                     .at(yoga)
                     .value(QStringLiteral("objectId"))
                     .toString()
                     .isEmpty());
        QVERIFY(!partsOf(page, yoga).created.isNull());

        // The seeded group's time limits changed; its other data stays on the server.
        clickEdit(page, "Kadınlar Sabah Grubu");
        editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        bodyOf(editor)->form().updateDayTimeLimit(QStringLiteral("d_2"), QStringLiteral("08:00"),
                                                  QStringLiteral("10:00"), true, false);
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);

        // A fresh load reads what the server stored.
        std::unique_ptr<RecordListNotifier> reread(newNotifier());
        QVERIFY(awaitOutcome(ended(reread->load())).finished);
        QJsonObject stored;
        // Found by id. If the group were not in the answer, stored would stay empty and the
        // comparisons below would fail.
        for (const QJsonObject &record : reread->records()) {
            if (record.value(QStringLiteral("objectId")).toString() ==
                QStringLiteral("grupKadinSabah"))
                stored = record;
        }
        const QJsonObject data = stored.value(QStringLiteral("data")).toObject();
        QCOMPARE(data.value(QStringLiteral("renk")).toString(), QStringLiteral("#d81b60"));
        const QJsonObject limits = data.value(QStringLiteral("passlimit")).toObject();
        QCOMPARE(limits.value("d_2").toObject().value("start").toString(), QStringLiteral("08:00"));
        // The blocked Sunday comes from the seeded data. It shows that saving one day sends the
        // other days along unchanged.
        QCOMPARE(limits.value("d_7").toObject().value("block"), QJsonValue(true));
        QCOMPARE(stored.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));

        click(page, page->deleteArea(cardNamed(page, "Yoga")));
        auto *confirm =
            waitVisible<widget::ConfirmDialog>(QStringLiteral("packetGroupDeleteConfirm"));
        QVERIFY(confirm);
        QTest::mouseClick(confirm->confirmButton(), Qt::LeftButton);
        QTRY_COMPARE_WITH_TIMEOUT(page->model()->rowCount(), seeded, kLimit);
    }

    // A user the client lets edit but the server does not: the refusal's words in the form,
    // which stays open; blank names are refused by the server too.
    void permissionRefusalOnTheStandin()
    {
        // The client takes its rights from the staff object, which has the grant for editing,
        // while the server goes by the user id. The two disagree on purpose, so the form opens and
        // the save is refused.
        signIn(Staff().grant(QStringLiteral("abonelik-sistemPaketGruplariDuzenleme")), true,
               StandinFixture::kStaffUserId);
        RecordListPage *page = open(newNotifier());
        QCOMPARE(page->shownPanel(), page->listView());
        QVERIFY(page->model()->rowCount() >= 3);
        QTest::mouseClick(page->addButton(), Qt::LeftButton);
        RecordFormDialog *editor = waitForEditor();
        QVERIFY(bodyOf(editor));
        QTest::keyClicks(bodyOf(editor)->nameInput()->lineEdit(), QStringLiteral("Yetkisiz"));
        QTest::mouseClick(editor->saveButton(), Qt::LeftButton);
        // The form is also not busy before the save starts, so the wait looks for the refusal
        // label as well.
        QTRY_VERIFY_WITH_TIMEOUT(!editor->isBusy() && !editor->refusalLabel()->isHidden(), kLimit);
        QVERIFY(editor->isVisible());
        QVERIFY2(editor->refusalLabel()->text().startsWith(
                     Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")) + ": "),
                 qPrintable(editor->refusalLabel()->text()));
        // The text is the prefix, then ": " with two characters, then the server's words. Being
        // longer than the prefix by more than 3 means that at least two characters of the server's
        // own reason are there.
        QVERIFY(editor->refusalLabel()->text().size() >
                Lang::txt(QStringLiteral("paket_grubu_eklenirken_hata")).size() + 3);
        QCOMPARE(bodyOf(editor)->nameInput()->lineEdit()->text(), QStringLiteral("Yetkisiz"));
        QCOMPARE(cardNamed(page, "Yetkisiz"), -1);
        QTest::mouseClick(editor->cancelButton(), Qt::LeftButton);

        // Without the grant the page offers no changes at all.
        m_window.reset();
        m_app->signIn(Staff(), {.userId = StandinFixture::kStaffUserId});
        RecordListPage *readOnly = open(newNotifier());
        QVERIFY(!readOnly->addButton());
        QVERIFY(!readOnly->abovePanel()
                     ->findChild<QWidget *>(QStringLiteral("packetGroupsSideTab"))
                     ->isVisibleTo(readOnly));
        // Checked for each card: edit and delete have no area, and the details can still be
        // opened.
        for (int row = 0; row < readOnly->model()->rowCount(); ++row) {
            QVERIFY(readOnly->editArea(row).isNull() && readOnly->deleteArea(row).isNull());
            QVERIFY(!partsOf(readOnly, row).details.isNull());
        }
    }

    // The stand-in's own rules: blank names refused in Turkish on create and update; an update
    // keeps the keys it does not carry.
    void serverRules()
    {
        signIn(Staff::admin(), true);
        abonelik::PacketGroupApi api;
        core::OrderedJsonObject blank;
        blank.insert(QStringLiteral("name"), QStringLiteral("  "));
        // Called on the API itself, because the form would stop a blank name before it reached the
        // server.
        const auto created = awaitOutcome(api.createPacketGroup(blank));
        QVERIFY(created.finished);
        QCOMPARE(created.thrown.value_or(QString()), QStringLiteral("Grup adı boş olamaz."));
        const auto updated =
            awaitOutcome(api.updatePacketGroup(QStringLiteral("grupErkek"), blank));
        QCOMPARE(updated.thrown.value_or(QString()), QStringLiteral("Grup adı boş olamaz."));

        // Carries the name alone. Gender and data are left out on purpose, and the checks below
        // find both still stored.
        core::OrderedJsonObject rename;
        rename.insert(QStringLiteral("name"), QStringLiteral("Erkekler Sabah"));
        const auto renamed =
            awaitOutcome(api.updatePacketGroup(QStringLiteral("grupKadinSabah"), rename));
        // Checked before the value is read, since a call that threw leaves no value to look into.
        QVERIFY2(!renamed.thrown, qPrintable(renamed.thrown.value_or(QString())));
        const QJsonObject stored = renamed.value->result.toObject();
        QCOMPARE(stored.value(QStringLiteral("name")).toString(), QStringLiteral("Erkekler Sabah"));
        QCOMPARE(stored.value(QStringLiteral("gender")).toString(), QStringLiteral("true"));
        QVERIFY(
            stored.value(QStringLiteral("data")).toObject().contains(QStringLiteral("passlimit")));

        // Deleting an id that no group has is an error with its own text, not a silent success.
        const auto missing = awaitOutcome(api.deletePacketGroup(QStringLiteral("yokBoyle")));
        QCOMPARE(missing.thrown.value_or(QString()), QStringLiteral("Paket grubu bulunamadı."));
    }
    // The page fits the window at a laptop and a narrow width, and in Arabic the badge is at the
    // right of the name. Renders of the page, the details and the editor go to
    // STRAVON_RENDER_DIR when it is set.
    void facesAtWindowSizes_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QString>("language");
        QTest::newRow("1366x768 tr") << QSize(1366, 768) << QStringLiteral("tr");
        QTest::newRow("700x900 tr") << QSize(700, 900) << QStringLiteral("tr");
        // The narrow size once more in a language written from right to left, where the card has
        // to be mirrored.
        QTest::newRow("700x900 ar") << QSize(700, 900) << QStringLiteral("ar");
    }
    void facesAtWindowSizes()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        signIn(Staff::admin(), true);
        // Set before the page is opened, so that its texts and direction are built in this
        // language. The object needs a name: a temporary would end, and its language with it, on
        // the same line.
        const testsupport::LanguageScope languageScope(language);
        const bool rightToLeft = languageScope.rightToLeft();
        RecordListPage *page = open(newNotifier(), size);
        QVERIFY(testsupport::laidOut(page));
        QListView *list = page->listView();
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        // The name is data from the server and not a translated text, so it is the same in Arabic.
        const int women = cardNamed(page, QStringLiteral("Kadınlar Sabah Grubu"));
        QVERIFY(women >= 0);
        const abonelik::PacketGroupCardParts card = partsOf(page, women);
        QVERIFY(card.card.right() <= list->viewport()->width());
        // The badge stands at the side where reading starts: left of the name in Turkish, right of
        // it in Arabic. In both cases the two must not overlap.
        QVERIFY(rightToLeft ? card.name.right() < card.badge.left()
                            : card.badge.right() < card.name.left());

        const QString renders = testsupport::renderDir();
        // The checks above run every time. Without a folder for renders the test ends here and
        // opens no dialogs.
        if (renders.isEmpty())
            return;
        const QString suffix =
            QStringLiteral("%1x%2-%3.png").arg(size.width()).arg(size.height()).arg(language);
        m_window->grab().save(renders + QStringLiteral("/groups-") + suffix);
        click(page, card.details);
        if (auto *details = waitVisible<PacketGroupDetailsDialog>()) {
            QVERIFY(testsupport::laidOut(details));
            details->grab().save(renders + QStringLiteral("/groups-details-") + suffix);
            details->reject();
        }
        // The details have to be gone before the next click, which is meant for the card on the
        // page behind them.
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupDetails")), kLimit);
        click(page, page->editArea(women));
        if (auto *editor = waitForEditor()) {
            QVERIFY(testsupport::laidOut(editor));
            editor->grab().save(renders + QStringLiteral("/groups-editor-") + suffix);
            editor->reject();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!visible<QWidget>(QStringLiteral("packetGroupEditor")), kLimit);
    }
};

// Provides main() with a QApplication, which the widgets need. The include after it brings in the
// meta-object code of the test class, since a class with Q_OBJECT that is declared in a .cpp file
// has no header for moc to read.
QTEST_MAIN(TestPaketGruplari)
#include "tst_paket_gruplari.moc"
