// The live list of the latest passes: the feed rules (counters never below 0, a refused attempt
// or a pass without "data" not counted, the newest 50 kept, what a push becomes, one reload per
// reconnect), the list model, and the right-bar widget over a fake push source (load, failure
// with its retry, pushes, reconnects, its own listener removed when it goes, nothing of a pass
// logged at the default level). With STRAVON_RENDER_DIR set the layout case writes PNG files.

#include "core/notifier/change_notifier.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "module/geciskontrol/model/pass_feed.h"
#include "module/geciskontrol/view/widget/last_passes.h"
#include "support/await_within.h"
#include "support/language_scope.h"
#include "support/log_capture.h"
#include "support/render.h"
#include "support/signed_in_app.h"
#include "widget/style/style.h"
#include "widget/theme_fixture.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>
#include <map>

using geciskontrol::LastPassWidget;
using geciskontrol::Occupancy;
using geciskontrol::PassEntry;
using geciskontrol::PassFeedModel;
using geciskontrol::PassFeedState;
using geciskontrol::PushOutcome;

// Lets Occupancy travel through addColumn() and QFETCH as a QVariant. The macro specialises a Qt
// template, so it has to stand at global scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Occupancy)

namespace {

// Text that doesn't parse gives an empty object without any error, so a typo in a row's JSON would
// quietly test a push without "data".
QJsonObject passFeedJson(const char *text)
{
    return QJsonDocument::fromJson(QByteArray(text)).object();
}

//! A pass as the server pushes it.
QJsonObject pass(const QString &direction, const QString &gender, const QString &name = {},
                 bool refused = false)
{
    // An empty name falls back to "Ayşe Yılmaz" for display only; the person's id is built from
    // the argument as given, so pass("in", "f") has the id "u-" and a pass for "Ece" has "u-Ece".
    QJsonObject data{
        {"direction", direction},
        {"gender", gender},
        {"name", name.isEmpty() ? QStringLiteral("Ayşe Yılmaz") : name},
        {"deviceName", "Ana Giriş"},
        {"person", QJsonObject{{"objectId", QString(QStringLiteral("u-") + name)}}},
        {"packets", QJsonArray{QJsonObject{{"packId", "p1"}, {"name", "Fitness 12 Ay"}}}}};
    // A refused pass carries its reason inside "data", beside the "onError" flag on the pass
    // itself.
    if (refused)
        data.insert("error_message", "Aktif paketi bulunmuyor");
    // The direction stands both here and inside "data"; the counting rows leave one or the other
    // out to show which one counts. userPackId "p1" points at the packet above, which gives the
    // card "Fitness 12 Ay" as its package.
    return QJsonObject{{"direction", direction},
                       {"onError", refused},
                       {"createdAt", "2026-12-18T07:15:00.000Z"},
                       {"userPackId", "p1"},
                       {"data", data}};
}

// Names follow the position, "Üye 0" being the first, so a test can tell which passes were kept
// and in what order. Even positions are entries and odd ones exits. The occupancy is passed on as
// given and need not agree with the passes.
QJsonObject sonGecisler(int count, const QJsonObject &occupancy = {})
{
    QJsonArray passes;
    for (int i = 0; i < count; ++i) {
        QJsonObject item = pass(i % 2 ? "out" : "in", "f", QStringLiteral("Üye %1").arg(i));
        item.insert("__className", "GymTurnstilePass");
        passes.append(item);
    }
    return QJsonObject{{"tesisYogunluk", occupancy}, {"sonGecisler", passes}};
}

// Finishes without ever suspending. The result is taken by value, so the coroutine owns it even if
// the source's reply is changed meanwhile.
QCoro::Task<core::RestResult> answer(core::RestResult result)
{
    co_return result;
}

//! Writes `widget` at 360x600 when STRAVON_RENDER_DIR is set.
void renderPanel(QWidget &widget, const QString &name)
{
    const QString renders = testsupport::renderDir();
    if (renders.isEmpty())
        return;
    widget.resize(360, 600);
    widget.show();
    // Lets the pending layout and paint events run, so the picture shows the new size.
    QCoreApplication::processEvents();
    widget.grab().save(renders + QStringLiteral("/last-passes-") + name + QStringLiteral(".png"));
}

// The map is set as the result of an ordinary success, so okReply({}) means "loaded, but nothing
// there" and not a failure.
core::RestResult okReply(const QJsonObject &map)
{
    core::RestResult result = core::RestResult::ok();
    result.result = map;
    return result;
}

//! The WebSocket as the widget sees it: listeners by id, the connected flag and its changes.
struct FakePushSource
{
    // A second subscription under the same id replaces the first, so listeners of one source need
    // different ids.
    std::map<QString, core::WebSocketNotifier::Callback> listeners;
    bool connected = false;
    core::ChangeNotifier connection;
    // Counts requests as they start, while the widget's finishedLoads() counts those that ended;
    // together they show a load begun but not finished.
    int loads = 0;
    // The default reply has three passes and counts 2 women, 1 man, 3 inside; the widget cases
    // calculate from these numbers.
    core::RestResult reply = okReply(
        sonGecisler(3, QJsonObject{{"female_count", 2}, {"male_count", 1}, {"total_inside", 3}}));

    // The functions capture this and the widget gets a pointer to connection, so the source must
    // outlive the widget. The cases declare it first for that reason.
    LastPassWidget::Calls calls()
    {
        LastPassWidget::Calls calls;
        // The reply is read when the call is made, so a case can change it between two loads, as
        // the retry case does.
        calls.sonGecisler = [this] {
            ++loads;
            return answer(reply);
        };
        calls.subscribe = [this](const QString &id, core::WebSocketNotifier::Callback callback) {
            listeners[id] = std::move(callback);
        };
        calls.unsubscribe = [this](const QString &id) { listeners.erase(id); };
        calls.isConnected = [this] { return connected; };
        calls.connection = &connection;
        return calls;
    }
    void push(const QJsonValue &value)
    {
        // Works on a copy because a callback may subscribe or unsubscribe, and erasing an entry
        // from the map being walked would break the iteration.
        const auto copy = listeners;
        for (const auto &[id, callback] : copy)
            callback(value);
    }
    // Notifies even when the value stays the same, which lets a case send repeated "connected"
    // notices.
    void setConnected(bool on)
    {
        connected = on;
        connection.notifyListeners();
    }
};

//! Paints and measures through a `PassDelegate`, and notes the viewport width of each
//! measurement.
class WidthRecorder final : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override
    {
        m_passes.paint(painter, option, index);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // The width is taken at the moment of measuring, so a measurement made before the scroll
        // bar appeared stays in the list with its wider value. Without an item view in the option
        // nothing is noted.
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            widths.append(view->viewport()->width());
        return m_passes.sizeHint(option, index);
    }

    // Mutable because sizeHint() is const and has to record.
    mutable QList<int> widths;

private:
    geciskontrol::PassDelegate m_passes;
};

} // namespace

// The cases climb from the plain functions to the model and then to the widget, so a failure in an
// early group usually explains those after it. They share no state but the theme fixture, which
// init() makes anew for each row.
class TestPassFeed : public QObject
{
    Q_OBJECT

    std::unique_ptr<ThemeFixture> m_theme;

private slots:
    void init() { m_theme = std::make_unique<ThemeFixture>(); }
    void cleanup() { m_theme.reset(); }

    // --- rules ------------------------------------------------------------------------------

    void counting_data()
    {
        QTest::addColumn<Occupancy>("before");
        QTest::addColumn<QJsonObject>("push");
        QTest::addColumn<Occupancy>("after");
        const Occupancy zero;
        // Order of the fields: women, men, total; here 2, 1 and 3. A row that must change nothing
        // starts from these, since a stray change would show in any of them.
        const Occupancy some{2, 1, 3};
        QTest::newRow("woman in") << zero << pass("in", "f") << Occupancy{1, 0, 1};
        QTest::newRow("man in") << some << pass("in", "m") << Occupancy{2, 2, 4};
        // An unknown gender moves the total alone: 3 becomes 4, while women and men stay at 2 and
        // 1.
        QTest::newRow("no gender in") << some << pass("in", "x") << Occupancy{2, 1, 4};
        QTest::newRow("woman out") << some << pass("out", "f") << Occupancy{1, 1, 2};
        // Each counter stops at 0 by itself. The woman leaving can't lower 0 women, yet the total
        // still falls from 1 to 0, so the total may end up below the sum of the two.
        QTest::newRow("woman out at 0 stays 0")
            << Occupancy{0, 1, 1} << pass("out", "f") << Occupancy{0, 1, 0};
        QTest::newRow("exit with nobody inside") << zero << pass("out", "m") << zero;
        QTest::newRow("refused attempt") << some << pass("in", "f", {}, true) << some;
        // The flag counts as set when it comes as text too, in capitals here, so this entry must
        // not raise the counters.
        QTest::newRow("refused as text")
            << some << passFeedJson(R"({"onError":"TRUE","data":{"direction":"in","gender":"f"}})")
            << some;
        // The direction on the pass itself is not enough: without "data" nothing is counted.
        QTest::newRow("no data") << some << passFeedJson(R"({"direction":"in"})") << some;
        QTest::newRow("data without direction")
            << some << passFeedJson(R"({"data":{"gender":"f"}})") << some;
        // A direction other than "in" and "out" is not taken for an exit; the counters stay as
        // they are.
        QTest::newRow("other direction")
            << some << passFeedJson(R"({"data":{"direction":"up","gender":"f"}})") << some;
    }
    void counting()
    {
        QFETCH(Occupancy, before);
        QFETCH(QJsonObject, push);
        QFETCH(Occupancy, after);
        // countPass() returns the new counters and takes the old ones as input, so each row stands
        // alone.
        QCOMPARE(geciskontrol::countPass(before, push), after);
    }

    // Three entries, then exits past zero: the counters follow and never drop below 0.
    void countingSequence()
    {
        PassFeedState state;
        for (const QJsonObject &p : {pass("in", "f"), pass("in", "f"), pass("in", "m")})
            QCOMPARE(geciskontrol::applyPush(state, p), PushOutcome::added);
        // Two women and one man came in. The first exit of a man gives 2, 0, 2; the second finds
        // no man left, so only the total falls, to 1.
        QCOMPARE(state.occupancy, (Occupancy{2, 1, 3}));
        geciskontrol::applyPush(state, pass("out", "m"));
        QCOMPARE(state.occupancy, (Occupancy{2, 0, 2}));
        geciskontrol::applyPush(state, pass("out", "m"));
        QCOMPARE(state.occupancy, (Occupancy{2, 0, 1}));
        // The list takes in every pass of this run, three entries and two exits, including the
        // exit that the men's counter could not follow.
        QCOMPARE(state.passes.size(), 5);
    }

    // A count is read strictly: a whole number or its text, with spaces around it allowed.
    // Anything else becomes 0 and is not rounded, so 2.5 gives 0 and not 2 or 3.
    void counts_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("count");
        QTest::newRow("number") << QJsonValue(25) << 25;
        QTest::newRow("text") << QJsonValue(" 25 ") << 25;
        QTest::newRow("whole double") << QJsonValue(25.0) << 25;
        QTest::newRow("fraction") << QJsonValue(2.5) << 0;
        QTest::newRow("comma text") << QJsonValue("2,5") << 0;
        QTest::newRow("negative") << QJsonValue(-4) << 0;
        // A bool is not taken for a number, otherwise true would read as 1.
        QTest::newRow("bool") << QJsonValue(true) << 0;
        QTest::newRow("null") << QJsonValue() << 0;
    }
    void counts()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, count);
        QCOMPARE(geciskontrol::readPassCount(value), count);
    }

    void pushedValues_data()
    {
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("className");
        // Null and unreadable values both leave the state alone, but they differ in the outcome:
        // null is ignored silently, while text is dropped with an error.
        QTest::newRow("null") << QJsonValue() << int(PushOutcome::ignored) << QString();
        QTest::newRow("text") << QJsonValue("pass") << int(PushOutcome::dropped) << QString();
        // A push without a class name is given "GecisKontrol"; the next row shows that a name sent
        // along is kept.
        QTest::newRow("no class") << QJsonValue(pass("in", "f")) << int(PushOutcome::added)
                                  << QStringLiteral("GecisKontrol");
        QTest::newRow("own class")
            << QJsonValue(passFeedJson(R"({"__className":"GymTurnstilePass"})"))
            << int(PushOutcome::added) << QStringLiteral("GymTurnstilePass");
        // A class name that isn't text drops the whole push, even though its "data" could be read.
        QTest::newRow("class not a text")
            << QJsonValue(passFeedJson(R"({"__className":7,"data":{"direction":"in"}})"))
            << int(PushOutcome::dropped) << QString();
    }
    void pushedValues()
    {
        QFETCH(QJsonValue, value);
        QFETCH(int, outcome);
        QFETCH(QString, className);
        // Starts from counters above 0, so that a dropped or ignored push which wrongly reset or
        // changed them would be noticed.
        PassFeedState state{{}, Occupancy{1, 1, 2}};
        QString error;
        QCOMPARE(int(geciskontrol::applyPush(state, value, &error)), outcome);
        // The error text is filled exactly when the push was dropped; an ignored null must leave
        // it empty.
        QCOMPARE(error.isEmpty(), outcome != int(PushOutcome::dropped));
        if (outcome == int(PushOutcome::added)) {
            QCOMPARE(state.passes.size(), 1);
            QCOMPARE(state.passes.first().record.className(), className);
        } else {
            QVERIFY(state.passes.isEmpty());
            QCOMPARE(state.occupancy, (Occupancy{1, 1, 2}));
        }
    }

    void entries()
    {
        const PassEntry refused =
            geciskontrol::readPassEntry(core::ServerRecord::fromJson(pass("in", "f", "Ece", true)));
        // A refused pass still reads as a full entry with person, package and direction; refusal
        // adds the flag and the reason.
        QVERIFY(refused.hasData);
        QVERIFY(refused.refused);
        QCOMPARE(refused.direction, PassEntry::Direction::in);
        QCOMPARE(refused.packageName, QStringLiteral("Fitness 12 Ay"));
        QCOMPARE(refused.errorMessage, QStringLiteral("Aktif paketi bulunmuyor"));
        QCOMPARE(refused.personId, QStringLiteral("u-Ece"));
        // With a person in the pass, the picture goes by the person's id; the entry without one
        // further down falls back to the name "Can".
        QCOMPARE(refused.pictureKey, QStringLiteral("u-Ece"));
        // createdAt is in UTC and the card shows local time, so the expected text goes through the
        // same conversion and holds in any time zone: 07:15 UTC reads 10:15 at UTC+3.
        QCOMPARE(geciskontrol::passTimeText(refused),
                 QDateTime::fromString("2026-12-18T07:15:00.000Z", Qt::ISODateWithMs)
                     .toLocalTime()
                     .toString("HH:mm"));

        // Another package than the one used, no person, no time.
        const PassEntry other = geciskontrol::readPassEntry(
            core::ServerRecord::fromJson(passFeedJson(R"({"direction":"out","userPackId":"p9",
                             "data":{"name":"Can","packets":[{"packId":"p1","name":"Yoga"}]}})")));
        // The pass used "p9" but the only packet is "p1". The name stays empty, since showing
        // "Yoga" would name a package that wasn't used.
        QCOMPARE(other.packageName, QString());
        QCOMPARE(other.pictureKey, QStringLiteral("Can"));
        QCOMPARE(other.direction, PassEntry::Direction::out);
        const QDateTime now(QDate(2026, 12, 18), QTime(9, 41));
        // Without createdAt the time passed as the second argument is shown instead, here 09:41.
        QCOMPARE(geciskontrol::passTimeText(other, now), QStringLiteral("09:41"));

        const PassEntry bare = geciskontrol::readPassEntry(
            core::ServerRecord::fromJson(passFeedJson(R"({"direction":"in"})")));
        // An entry without "data" is still valid; hasData tells the view that there is no person
        // to show.
        QVERIFY(!bare.hasData);
    }

    void loadedFeed()
    {
        // Of the 60 passes the first 50 stay, so the cut is made at the end and "Üye 0" remains on
        // top. The counts go through the strict reading: "4" gives 4, -2 gives 0, and the total of
        // 9 is kept as sent, not added up again.
        const PassFeedState many = geciskontrol::readPassFeed(sonGecisler(
            60, QJsonObject{{"female_count", "4"}, {"male_count", -2}, {"total_inside", 9}}));
        QCOMPARE(many.passes.size(), geciskontrol::kPassFeedLimit);
        QCOMPARE(many.passes.first().name, QStringLiteral("Üye 0"));
        QCOMPARE(many.occupancy, (Occupancy{4, 0, 9}));
        // A reply without either key gives an empty list and zero counters, which the widget
        // treats as a loaded but empty feed.
        const PassFeedState none = geciskontrol::readPassFeed(QJsonObject{});
        QVERIFY(none.passes.isEmpty());
        QCOMPARE(none.occupancy, Occupancy{});
    }

    void reconnectEdge_data()
    {
        // atAttach is the connection's state when listening starts, and it decides whether the
        // first "connected" notice is news.
        QTest::addColumn<bool>("atAttach");
        QTest::addColumn<QList<bool>>("changes");
        QTest::addColumn<int>("reloads");
        QTest::newRow("connected all along") << true << QList<bool>{true, true} << 0;
        // Only the first of the three notices goes from down to up; the other two repeat a known
        // state.
        QTest::newRow("comes up once") << false << QList<bool>{true, true, true} << 1;
        // Traced from connected: down, up (first reload), up, down, down, up (second reload).
        // Repeated notices in either state add nothing.
        QTest::newRow("down and up twice")
            << true << QList<bool>{false, true, true, false, false, true} << 2;
        QTest::newRow("never up") << false << QList<bool>{false, false} << 0;
    }
    void reconnectEdge()
    {
        QFETCH(bool, atAttach);
        QFETCH(QList<bool>, changes);
        QFETCH(int, reloads);
        geciskontrol::ReconnectEdge edge;
        // reset() sets the starting state without reporting an edge; after that update() returns
        // true only for a change from down to up.
        edge.reset(atAttach);
        int due = 0;
        for (const bool connected : changes)
            due += edge.update(connected) ? 1 : 0;
        QCOMPARE(due, reloads);
    }

    // --- model ------------------------------------------------------------------------------

    void modelKeepsTheNewest50()
    {
        PassFeedModel model;
        // Watches the model's signals for the rest of the case and fails it if rows are inserted
        // or removed without matching notices, which a full list makes easy to get wrong.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setState(geciskontrol::readPassFeed(sonGecisler(50)));
        QCOMPARE(model.rowCount(), 50);
        QCOMPARE(model.index(49).data().toString(), QStringLiteral("Üye 49"));

        // The push enters at row 0 of a full list, so "Üye 49" falls off the end and "Üye 48"
        // becomes row 49.
        QCOMPARE(model.push(pass("in", "m", "Yeni")), PushOutcome::added);
        QCOMPARE(model.rowCount(), 50);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Yeni"));
        QCOMPARE(model.index(49).data().toString(), QStringLiteral("Üye 48"));
        QCOMPARE(model.index(0).data(PassFeedModel::DirectionRole).toInt(),
                 int(PassEntry::Direction::in));

        // Dropped and null values change nothing.
        QCOMPARE(model.push(QJsonValue(42)), PushOutcome::dropped);
        QCOMPARE(model.push(QJsonValue()), PushOutcome::ignored);
        QCOMPARE(model.rowCount(), 50);
        QCOMPARE(model.index(0).data().toString(), QStringLiteral("Yeni"));

        PassFeedModel empty;
        QAbstractItemModelTester emptyTester(
            &empty, QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The signal is tied to the counters, not to the rows: the pass without "data" adds a row
        // and emits nothing, and the entry after it emits once.
        QSignalSpy counted(&empty, &PassFeedModel::occupancyChanged);
        empty.push(passFeedJson(R"({"direction":"in"})"));
        QCOMPARE(empty.rowCount(), 1);
        QVERIFY(!empty.index(0).data(PassFeedModel::HasDataRole).toBool());
        QCOMPARE(counted.count(), 0);
        empty.push(pass("in", "f"));
        QCOMPARE(counted.count(), 1);
        QCOMPARE(empty.occupancy(), (Occupancy{1, 0, 1}));
    }

    // --- widget -----------------------------------------------------------------------------

    void widgetLoadsAndFollowsPushes()
    {
        FakePushSource source;
        auto widget = std::make_unique<LastPassWidget>(source.calls());
        // The listener is in place as soon as the constructor returns, before the first load has
        // ended, so pushes can already arrive during that load.
        QCOMPARE(source.listeners.size(), size_t(1));
        QCOMPARE(source.listeners.begin()->first, widget->listenerId());
        QTRY_COMPARE(widget->finishedLoads(), 1);
        QCOMPARE(widget->shownPanel(), widget->contentPanel());
        QCOMPARE(widget->model()->rowCount(), 3);
        // The legend takes its numbers from the reply's occupancy, not from the three passes in
        // the list.
        QCOMPARE(widget->occupancyRing()->legendEntries(), (QStringList{"Kadın 2", "Erkek 1"}));

        source.push(pass("out", "f", "Ece"));
        QCOMPARE(widget->model()->rowCount(), 4);
        QCOMPARE(widget->model()->index(0).data().toString(), QStringLiteral("Ece"));
        // A woman left, so 2, 1, 3 becomes 1, 1, 2: the ring follows the push without asking the
        // server again.
        QCOMPARE(widget->occupancyRing()->occupancy(), (Occupancy{1, 1, 2}));

        // Another subscriber of the same key stays when this widget goes.
        source.listeners["other"] = [](const QJsonValue &) {};
        // The destructor must remove the widget's own id and nothing else; a callback left behind
        // would be called on a destroyed widget at the next push.
        widget.reset();
        QCOMPARE(source.listeners.size(), size_t(1));
        QVERIFY(source.listeners.count("other"));
        source.push(pass("in", "f")); // reaches no widget that is gone
    }

    void widgetEmptyThenPush()
    {
        FakePushSource source;
        source.reply = okReply(QJsonObject{});
        LastPassWidget widget(source.calls());
        QTRY_COMPARE(widget.finishedLoads(), 1);
        // The empty panel belongs to a load that succeeded with no passes; a failed load has a
        // panel of its own, tested in the next case.
        QCOMPARE(widget.shownPanel(), widget.emptyPanel());
        renderPanel(widget, QStringLiteral("empty"));
        source.push(pass("in", "m"));
        // The first push has to change the panel as well as the model, or the new card would sit
        // behind the empty text.
        QCOMPARE(widget.shownPanel(), widget.contentPanel());
        QCOMPARE(widget.occupancyRing()->occupancy(), (Occupancy{0, 1, 1}));
    }

    // A failed load was left as an endless progress bar; it shows the failure and a retry,
    // never an empty list or zero occupancy.
    void failedLoadOffersRetry()
    {
        FakePushSource source;
        source.reply = core::RestResult::failure(QStringLiteral("Sunucuya ulaşılamadı"));
        LastPassWidget widget(source.calls());
        QTRY_COMPARE(widget.finishedLoads(), 1);
        QCOMPARE(widget.shownPanel(), widget.errorPanel());
        QCOMPARE(widget.errorText(), QStringLiteral("Sunucuya ulaşılamadı"));
        QVERIFY(widget.retryButton());
        renderPanel(widget, QStringLiteral("error"));

        // Set before the click, because the retry reads the reply when it asks.
        source.reply = okReply(sonGecisler(2));
        QTest::mouseClick(widget.retryButton(), Qt::LeftButton);
        QTRY_COMPARE(widget.finishedLoads(), 2);
        QCOMPARE(widget.shownPanel(), widget.contentPanel());
        // One request from the constructor and one from the click: the widget must not retry by
        // itself.
        QCOMPARE(source.loads, 2);
    }

    // By default the widget asks the server's "son-gecisler": the seeded club's passes and
    // occupancy, over the stand-in.
    void defaultCallsLoadTheClubsPasses()
    {
        // Released before the new one is made. Assigning alone would construct the second fixture
        // while the first still stood, and then destroy the first after it.
        m_theme.reset();
        m_theme = std::make_unique<ThemeFixture>();
        testsupport::SignedInApp app(testsupport::SignedInApp::Options{
            .staff = testsupport::Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));
        // Built without a Calls argument, so the widget uses its real request and the real socket;
        // the other cases put the fake in their place.
        LastPassWidget widget;
        QTRY_COMPARE_WITH_TIMEOUT(widget.finishedLoads(), 1, 10000);
        QCOMPARE(widget.shownPanel(), widget.contentPanel());
        // Only "more than none" is asked, so the case doesn't depend on how many passes are
        // seeded.
        QVERIFY(widget.model()->rowCount() > 0);
        QVERIFY(widget.model()->occupancy().totalInside > 0);
    }

    // End to end over the stand-in: a desk command makes the simulated turnstile pass, the
    // server pushes it, and the tab shows it on top.
    void aSimulatedPassReachesTheTab()
    {
        m_theme.reset();
        m_theme = std::make_unique<ThemeFixture>();
        testsupport::SignedInApp app(testsupport::SignedInApp::Options{
            .staff = testsupport::Staff::admin(), .startServer = true, .freshContext = false});
        QVERIFY2(app.isReady(), qPrintable(app.errorString()));
        core::WebSocketNotifier &socket = core::WebSocketNotifier::instance();
        // Connected before the widget is built, so the widget attaches to a live connection.
        // Coming up later would count as a reconnect and start a second load that could blur the
        // row count.
        socket.connect();
        QTRY_VERIFY_WITH_TIMEOUT(socket.isConnected(), 10000);
        LastPassWidget widget;
        QTRY_COMPARE_WITH_TIMEOUT(widget.finishedLoads(), 1, 10000);
        const int before = widget.model()->rowCount();
        // Checked before the command is sent, as a pass made before the widget listens would not
        // be pushed to it.
        QVERIFY(widget.isSubscribed());

        geciskontrol::TurnstileApi api;
        auto sending = api.turnstileUserCommandV3(QStringLiteral("tk-ana-giris-01"),
                                                  QStringLiteral("musteri005"));
        // An empty optional means that no answer came in time, so it is checked before the status
        // code is read.
        const std::optional<core::RestResult> sent = testsupport::awaitWithin(std::move(sending));
        QVERIFY(sent.has_value());
        QVERIFY2(sent->statusCode == 200, qPrintable(sent->message.value_or(QString())));
        // The list is capped at 50: with 3 rows before, 4 are expected, but a full list stays at
        // 50.
        QTRY_COMPARE_WITH_TIMEOUT(widget.model()->rowCount(), std::min(before + 1, 50), 10000);
        QVERIFY(widget.model()->index(0).data(Qt::DisplayRole).toString().size() > 0);
        // The socket is a singleton that outlives the case, so it is closed here and not left
        // connected for the next one.
        socket.disconnect();
    }

    // One reload when the connection comes back; none for further notices while connected.
    void reloadsOncePerReconnect()
    {
        // The source starts disconnected; the first load runs all the same, so it doesn't wait for
        // the socket.
        FakePushSource source;
        LastPassWidget widget(source.calls());
        QTRY_COMPARE(widget.finishedLoads(), 1);
        source.push(pass("in", "f", "Önce"));
        QCOMPARE(widget.model()->rowCount(), 4);

        source.setConnected(true);
        QTRY_COMPARE(widget.finishedLoads(), 2);
        // Three loaded passes and one push made 4 rows. The reload brings back 3, because it
        // replaces the list and doesn't merge into it.
        QCOMPARE(widget.model()->rowCount(), 3); // the server's state replaces the pushes
        source.setConnected(true);
        source.connection.notifyListeners();
        QCoreApplication::processEvents();
        // The started requests are compared here, since finishedLoads() would miss a surplus load
        // that was still running.
        QCOMPARE(source.loads, 2);

        // A real drop in between makes the next notice an edge again, so the third load is due.
        source.setConnected(false);
        source.setConnected(true);
        QTRY_COMPARE(widget.finishedLoads(), 3);
        QCOMPARE(source.loads, 3);
    }

    // A pass carries the person's name, packages and record: only the module key is logged
    // unless the payload category is switched on.
    void logsNoPayload()
    {
        // A precondition: with the payload category switched on, the pass would be logged on
        // purpose and the case would prove nothing.
        QVERIFY(!geciskontrol::lcPassFeedPayload().isDebugEnabled());
        FakePushSource source;
        LastPassWidget widget(source.calls());
        QTRY_COMPARE(widget.finishedLoads(), 1);
        QJsonObject secret = pass("in", "f", "Gizli Üye");
        QJsonObject data = secret.value("data").toObject();
        data.insert("person", QJsonObject{{"objectId", "u1"}, {"secureCode", "S3CR3T-9911"}});
        // QJsonObject hands out copies, so the changed "data" has to be put back into the pass.
        secret.insert("data", data);

        // Capturing starts after the load has ended, so the lines come from the two pushes.
        testsupport::LogCapture capture;
        source.push(secret);
        // Text can't be read as a pass and leads to the parse error. It holds the name too,
        // because the error line must not quote the value it failed on.
        source.push(QJsonValue("kırık Gizli Üye"));
        const QString payloadCategory =
            QString::fromLatin1(geciskontrol::lcPassFeedPayload().categoryName());
        bool keyLogged = false;
        for (const QString &line : capture.lines()) {
            // Lines of the payload category may hold the pass; what is checked is that nothing of
            // it appears under another category.
            if (line.startsWith(payloadCategory + u':'))
                continue;
            QVERIFY2(!line.contains("Gizli Üye"), qPrintable(line));
            QVERIFY2(!line.contains("secureCode"), qPrintable(line));
            QVERIFY2(!line.contains("S3CR3T"), qPrintable(line));
            keyLogged = keyLogged || line.contains("geciskontrol-update");
        }
        // Without this the loop would also pass if nothing had been logged at all.
        QVERIFY(keyLogged);
        QVERIFY(capture.contains(QStringLiteral("Geçiş parse hatası: ")));
        // Three loaded and one pushed; the unreadable text added no row.
        QCOMPARE(widget.model()->rowCount(), 4);
    }

    // --- layout -----------------------------------------------------------------------------

    // Switched to dark mode while shown, the occupancy card stayed light with grey figures on
    // it, and the initials on the cards (a dark primary on the dark surface) all but vanished.
    void readsAfterASwitchToDarkMode_data()
    {
        // One row for each template, because each brings its own colours and a pair that reads
        // well in one may not in another.
        QTest::addColumn<QString>("templateName");
        for (const auto &shown : tmpl::allTemplates())
            QTest::newRow(qPrintable(shown->templateName())) << shown->templateName();
    }
    void readsAfterASwitchToDarkMode()
    {
        QFETCH(QString, templateName);
        m_theme.reset();
        // Starts in light mode, so the toggle below leads to dark; the check on dark.dark makes
        // sure it did.
        m_theme = std::make_unique<ThemeFixture>(templateName, false);
        FakePushSource source;
        QWidget window;
        window.resize(360, 700);
        auto *column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        auto *widget = new LastPassWidget(source.calls(), &window);
        column->addWidget(widget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(widget->finishedLoads(), 1);

        // Toggled while the widget is already on screen. A widget built in dark mode would take
        // the right colours from the start and not show whether they are updated.
        m_theme->notifier().toggleTheme();
        QCoreApplication::processEvents();
        const widget::SchemeColors dark = widget::style::scheme();
        QVERIFY(dark.dark);

        auto *card = widget->findChild<QFrame *>(QStringLiteral("lastPassOccupancy"));
        QVERIFY(card);
        const QImage shot = card->grab().toImage();
        // A point 5 pixels from the right edge at half height, where the card's plain background
        // is expected; the contrasts below are measured against it.
        const QColor cardColour = shot.pixelColor(shot.width() - 5, shot.height() / 2);
        QCOMPARE(cardColour.rgb(), dark.surface.rgb());
        const QWidget *title = card->findChild<QWidget *>(QStringLiteral("lastPassOccupancyTitle"));
        // 4.5 is the ratio WCAG asks for between normal text and its background.
        QVERIFY(strongestContrast(shot, title->geometry(), cardColour) >= 4.5);
        const QRect ring = widget->occupancyRing()->geometry();
        // A box of 30 by 24 around the ring's centre, starting 15 to the left and 12 above, so it
        // covers the figure and not the coloured ring.
        const QRect figure(ring.center() - QPoint(15, 12), QSize(30, 24));
        QVERIFY(strongestContrast(shot, figure, cardColour) >= 4.5);

        // The initials on the first card's tinted square.
        QListView *list = widget->listView();
        const QImage cards = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(widget->model()->index(0));
        // The picture is a 40 by 40 square set 14 pixels in from the card's top left corner, so
        // this must move along if the delegate's layout changes.
        const QRect picture(row.left() + 14, row.top() + 14, 40, 40);
        // Taken 3 pixels below the square's top edge, above the letters, so it is the tint alone.
        const QColor tint = cards.pixelColor(picture.center().x(), picture.top() + 3);
        // The square is narrowed to its middle, 24 by 20, so its edge and the card around it can't
        // supply the contrast that the letters should have.
        const qreal initials = strongestContrast(cards, picture.adjusted(8, 10, -8, -10), tint);
        QVERIFY2(initials >= 3.0, qPrintable(QString::number(initials)));
    }

    // After a language switch the shell is built afresh: the passes reached the new right bar
    // while it still had its first, wider size, and when the bar narrowed the cards kept the
    // heights of that width, so the longer ones ran into the next card. Every card must be as
    // tall as its texts need at the list's width, each below the one before it.
    void cardsDoNotOverlapAfterALanguageSwitch()
    {
        FakePushSource source;
        QJsonArray passes;
        for (int i = 0; i < 12; ++i) {
            QJsonObject item =
                pass(i % 2 ? "out" : "in", "f", QStringLiteral("Selin Koç %1").arg(i));
            QJsonObject data = item.value("data").toObject();
            // Replaces the single package with two, which need more room in a narrow card; that is
            // what makes the heights depend on the width.
            data.insert("packets",
                        QJsonArray{QJsonObject{{"packId", "p1"}, {"name", "Aylık Fitness (Aile)"}},
                                   QJsonObject{{"packId", "p2"}, {"name", "Pilates 8 Ders"}}});
            item.insert("data", data);
            passes.append(item);
        }
        passes.append(pass("in", "m", "Ali Veli", true));
        source.reply =
            okReply(QJsonObject{{"tesisYogunluk", QJsonObject()}, {"sonGecisler", passes}});

        const auto cardsFit = [](LastPassWidget *widget, QString *why) {
            QListView *list = widget->listView();
            QStyleOptionViewItem option;
            // Takes the viewport's present size, so the needed height is worked out for the width
            // the cards have now, whatever width they were first measured at.
            option.initFrom(list->viewport());
            option.widget = list;
            // -1 lets the first card start at 0. QRect::bottom() is the last row of pixels inside
            // the card: a card 60 high at 0 ends at 59, and the next may start at 60.
            int bottom = -1;
            for (int row = 0; row < widget->model()->rowCount(); ++row) {
                const QModelIndex index = widget->model()->index(row);
                const QRect rect = list->visualRect(index);
                const int needed = list->itemDelegate()->sizeHint(option, index).height();
                // Two separate failures: a card lower than its texts need, and a card that starts
                // before the one above it has ended.
                if (rect.height() < needed || rect.top() <= bottom) {
                    *why = QStringLiteral("card %1: %2 high at %3, needs %4, card above ends at %5")
                               .arg(row)
                               .arg(rect.height())
                               .arg(rect.top())
                               .arg(needed)
                               .arg(bottom);
                    return false;
                }
                bottom = rect.bottom();
            }
            return true;
        };

        QWidget window;
        window.resize(900, 600);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        row->addStretch(1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // Turkish, then Arabic: the right bar is built anew, loads at its first width and is
        // then laid out at the right bar's 250.
        for (const QString &language : {QStringLiteral("tr"), QStringLiteral("ar")}) {
            const testsupport::LanguageScope scope(language);
            // The window was made before the language changed, so it is given the application's
            // new direction by hand.
            window.setLayoutDirection(QGuiApplication::layoutDirection());
            // Owned by the pointer though it has a parent: deleting it at the end of the round
            // also takes it out of the window, so the window doesn't delete it again.
            auto widget = std::make_unique<LastPassWidget>(source.calls(), &window);
            // The passes arrive while the widget is 600 wide, and the heights measured then must
            // not survive the step to 250 below.
            widget->setFixedWidth(600);
            row->addWidget(widget.get());
            QTRY_COMPARE(widget->finishedLoads(), 1);
            QCoreApplication::processEvents();
            widget->setFixedWidth(250);
            QString why;
            // Tried again until the list has laid itself out anew; why keeps the measurements of
            // the latest attempt that failed.
            QTRY_VERIFY2(cardsFit(widget.get(), &why), qPrintable(language + u": " + why));
            QCOMPARE(widget->listView()->layoutDirection(),
                     scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        }
    }

    // A list longer than its viewport has its bar before its rows are laid out, so every card
    // is measured at the width it is shown at, never first at the width without the bar; a
    // list that fits shows no bar; cards never run into each other.
    void barBeforeALongListIsLaidOut_data()
    {
        QTest::addColumn<int>("passes");
        QTest::addColumn<bool>("bar");
        // Two cards are well within the 600 pixels of height, forty are far beyond it, so the
        // expected bar doesn't hang on the exact height of a card.
        QTest::newRow("fits") << 2 << false;
        QTest::newRow("overflows") << 40 << true;
    }
    void barBeforeALongListIsLaidOut()
    {
        QFETCH(int, passes);
        QFETCH(bool, bar);
        FakePushSource source;
        source.reply = okReply(sonGecisler(passes));
        LastPassWidget widget(source.calls());
        // Given the list as its parent because setItemDelegate() doesn't take ownership.
        auto *recorder = new WidthRecorder(widget.listView());
        // Put in place before the window is shown, so the measurements made for showing the list
        // go through the recorder.
        widget.listView()->setItemDelegate(recorder);
        widget.resize(300, 600);
        widget.show();
        QVERIFY(QTest::qWaitForWindowExposed(&widget));
        QTRY_COMPARE(widget.shownPanel(), widget.contentPanel());
        QListView *list = widget.listView();
        // Without any measurement the loop over the widths would pass empty, so at least one is
        // awaited.
        QTRY_VERIFY(!recorder->widths.isEmpty());
        QCoreApplication::processEvents();
        QCOMPARE(list->verticalScrollBar()->isVisible(), bar);
        const int shown = list->viewport()->width();
        // All measurements are compared with the final width, so a single one made before the bar
        // took its share fails the row.
        for (const int width : std::as_const(recorder->widths))
            QCOMPARE(width, shown);
        int bottom = -1;
        for (int row = 0; row < widget.model()->rowCount(); ++row) {
            const QRect rect = list->visualRect(widget.model()->index(row));
            // bottom is the last pixel of the card above, so the next one has to start strictly
            // below it.
            QVERIFY(rect.top() > bottom);
            bottom = rect.bottom();
        }
    }

    // A card that cuts its name or its refusal's reason short in a narrow bar reads it whole
    // in its tooltip; a card that shows everything has none.
    void cutTextsReadWholeInTheTooltip_data()
    {
        QTest::addColumn<QString>("language");
        QTest::newRow("tr") << "tr";
        QTest::newRow("ar") << "ar";
    }
    void cutTextsReadWholeInTheTooltip()
    {
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        FakePushSource source;
        QJsonObject reply = sonGecisler(0, QJsonObject{});
        // Replaces the empty list from sonGecisler(0). The first card has both a long name and a
        // refusal's reason to cut, and the second has texts that fit.
        reply.insert("sonGecisler",
                     QJsonArray{pass("in", "f", "Zeynep Kaya Demirtaş Uzunisimlioğulları", true),
                                pass("in", "m", "Ali")});
        source.reply = okReply(reply);
        QWidget window;
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto *widget = new LastPassWidget(source.calls(), &window);
        // Narrow enough for the long name to be cut; in a wide list no card would have a tooltip
        // and the case would fail.
        widget->setFixedWidth(260);
        row->addWidget(widget);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(widget->finishedLoads(), 1);
        QListView *list = widget->listView();
        const auto tipAt = [list](int rowIndex) {
            // A tip being hidden still shows a moment: the next one is read from nothing.
            QToolTip::hideText();
            // A tip that won't go away is returned as a text of its own, so the comparison fails
            // with the cause and isn't mistaken for the card's tooltip.
            if (!QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 3000))
                return QStringLiteral("<an earlier tip stayed>");
            const QRect card = list->visualRect(list->model()->index(rowIndex, 0));
            // A tooltip request as Qt would send it after hovering, with the position in the
            // viewport's coordinates and on the screen, so the view can find the card under it.
            QHelpEvent help(QEvent::ToolTip, card.center(),
                            list->viewport()->mapToGlobal(card.center()));
            QCoreApplication::sendEvent(list->viewport(), &help);
            // No visible tip gives an empty string, which is what the second card is expected to
            // return.
            return QToolTip::isVisible() ? QToolTip::text() : QString();
        };
        const QString whole = tipAt(0);
        QVERIFY2(whole.contains(QStringLiteral("Zeynep Kaya Demirtaş Uzunisimlioğulları")),
                 qPrintable(whole));
        QVERIFY2(whole.contains(QStringLiteral("Aktif paketi bulunmuyor")), qPrintable(whole));
        QCOMPARE(tipAt(1), QString());
        QToolTip::hideText();
    }

    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        FakePushSource source;
        QJsonObject reply = sonGecisler(
            0, QJsonObject{{"female_count", 14}, {"male_count", 9}, {"total_inside", 23}});
        // A mix of the shapes a card can take: ordinary, refused, without "data", and with a name
        // too long for its width.
        QJsonArray passes;
        passes.append(pass("in", "f", "Ayşe Yılmaz"));
        passes.append(pass("out", "m", "Mehmet Can Öztürk"));
        passes.append(pass("in", "m", "Ali Veli", true));
        passes.append(passFeedJson(R"({"direction":"in"})"));
        passes.append(pass("in", "f", "Zeynep Kaya Demirtaş Uzunisimli"));
        reply.insert("sonGecisler", passes);
        source.reply = okReply(reply);

        QWidget window;
        window.resize(size);
        auto *row = new QHBoxLayout(&window);
        row->setContentsMargins(0, 0, 0, 0);
        auto *widget = new LastPassWidget(source.calls(), &window);
        // From 992 pixels on the widget is a column of 360 at the side, with the stretch taking
        // the rest; below that it fills the window.
        const bool wide = size.width() >= 992;
        if (wide) {
            row->addStretch(1);
            widget->setFixedWidth(360);
        }
        row->addWidget(widget, wide ? 0 : 1);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_COMPARE(widget->finishedLoads(), 1);
        // Pushed after the load, so the card on top, the one measured at row 0 below, has come by
        // the live path.
        source.push(pass("out", "f", "Elif Şahin"));
        QCoreApplication::processEvents();

        QCOMPARE(widget->listView()->layoutDirection(),
                 scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        // Every card fits the list's width: nothing scrolls sideways.
        QCOMPARE(widget->listView()->horizontalScrollBar()->maximum(), 0);
        QVERIFY(widget->listView()->visualRect(widget->model()->index(0)).height() >= 60);

        const QString renders = testsupport::renderDir();
        // The checks above run either way; only writing the picture depends on the folder. A row
        // of 700 by 900 in "tr" is saved as last-passes-700x900-tr.png.
        if (renders.isEmpty())
            return;
        window.grab().save(renders + QStringLiteral("/last-passes-%1x%2-%3.png")
                                         .arg(size.width())
                                         .arg(size.height())
                                         .arg(language));
    }
};

QTEST_MAIN(TestPassFeed)
#include "tst_pass_feed.moc"
