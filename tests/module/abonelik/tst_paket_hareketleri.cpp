// The movements of a member package: the reply read entry by entry (missing fields, the three
// directions, times in local time, the server's order kept), the page's panels (entries, the
// empty text, a failed or thrown load shown as the error with a retry that loads again), only
// the latest load shown, a page closed while loading left alone, and the page over the stand-in.
// With STRAVON_RENDER_DIR set the layout case writes the page as PNG files.

#include "core/i18n/lang.h"
#include "module/abonelik/model/package_movements_model.h"
#include "module/abonelik/view/profile/sub/paket_hareketleri.h"
#include "support/event_waits.h"
#include "support/language_scope.h"
#include "support/render.h"
#include "support/standin_fixture.h"
#include "support/test_app.h"

#include <QAbstractItemModelTester>
#include <QDir>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QListView>
#include <QScrollBar>
#include <QTest>
#include <QTimeZone>
#include <QVBoxLayout>
#include <coroutine>
#include <memory>
#include <stdexcept>

using namespace abonelik;
using core::Lang;
using testsupport::Staff;
using testsupport::StandinFixture;
using testsupport::TestApp;
using Direction = PackageMovement::Direction;
using testsupport::expectNothingFor;
using namespace std::chrono_literals;

namespace {

constexpr int kLimit = 10000;

core::RestResult listReply(const QJsonArray &results)
{
    core::RestResult reply = core::RestResult::ok();
    reply.results = results;
    return reply;
}

QJsonObject entry(const QString &direction, const QString &message, const QString &at,
                  const QString &user)
{
    return QJsonObject{{"direction", direction},
                       {"message", message},
                       {"createdAt", at},
                       {"createdusername", user}};
}

QJsonArray entries(int count)
{
    QJsonArray list;
    const QStringList directions{"in", "out", "devir"};
    const QDateTime newest(QDate(2026, 3, 10), QTime(15, 30), QTimeZone::utc());
    for (int i = 0; i < count; ++i)
        list.append(entry(directions.at(i % 3),
                          i % 4 == 3 ? QStringLiteral("Paket 10 gün donduruldu; dondurma "
                                                      "01-03-2026 ile 10-03-2026 arasında, "
                                                      "kalan hak 2 defa ve 20 gün olarak "
                                                      "güncellendi. Açıklama: üye yurt dışında")
                                     : QStringLiteral("Hareket %1").arg(i + 1),
                          newest.addDays(-i).toString(Qt::ISODateWithMs),
                          i % 5 == 4 ? QString() : QStringLiteral("Ayşe Yılmaz")));
    return list;
}

//! A server whose answers the test hands out one by one, in any order.
class PkgMovesFakeServer
{
public:
    struct Call
    {
        QString id;
        std::optional<core::RestResult> answer;
        bool throws = false;
        std::coroutine_handle<> waiting;
    };

    //! Answer every call at once with this (none: hold until answer()).
    std::optional<core::RestResult> answerNow;

    PaketHareketleri::Calls calls()
    {
        return {.movements = [this](QString id) {
            auto call = std::make_shared<Call>();
            call->id = std::move(id);
            call->answer = answerNow;
            m_calls.append(call);
            return wait(call);
        }};
    }
    int count() const { return int(m_calls.size()); }
    QString idOf(int call) const { return m_calls.at(call)->id; }
    void answer(int call, core::RestResult reply)
    {
        m_calls.at(call)->answer = std::move(reply);
        resume(call);
    }
    void fail(int call)
    {
        m_calls.at(call)->throws = true;
        m_calls.at(call)->answer = core::RestResult();
        resume(call);
    }

private:
    struct Gate
    {
        Call *call;
        bool await_ready() const noexcept { return call->answer.has_value(); }
        void await_suspend(std::coroutine_handle<> waiting) noexcept { call->waiting = waiting; }
        void await_resume() const noexcept {}
    };
    static QCoro::Task<core::RestResult> wait(std::shared_ptr<Call> call)
    {
        co_await Gate{call.get()};
        if (call->throws)
            throw std::runtime_error("connection dropped");
        co_return *call->answer;
    }
    void resume(int call)
    {
        if (auto waiting = std::exchange(m_calls.at(call)->waiting, {}))
            waiting.resume();
    }

    QList<std::shared_ptr<Call>> m_calls;
};

QStringList messages(const PackageMovementsModel *model)
{
    QStringList out;
    for (const PackageMovement &movement : model->movements())
        out.append(movement.message);
    return out;
}

} // namespace

class TestPaketHareketleri : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    TestApp m_app;
    std::unique_ptr<QWidget> m_window;
    PkgMovesFakeServer m_server;

    PaketHareketleri *open(const QSize &size = {900, 700},
                           std::optional<PaketHareketleri::Calls> calls = {},
                           const QString &id = QStringLiteral("up1"))
    {
        m_window = std::make_unique<QWidget>();
        m_window->resize(size);
        auto *layout = new QVBoxLayout(m_window.get());
        layout->setContentsMargins(16, 16, 16, 16);
        auto *page = calls ? new PaketHareketleri(id, *calls, m_window.get())
                           : new PaketHareketleri(id, m_window.get());
        layout->addWidget(page);
        m_window->show();
        return page;
    }

private slots:
    void initTestCase()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }

    void init()
    {
        QVERIFY(m_app.signIn({.staff = Staff::admin(), .sharedServer = m_standin.get()}));
        m_server = PkgMovesFakeServer();
    }

    void cleanup()
    {
        m_window.reset();
        m_app.reset();
    }

    // One entry as the reply carries it, read into what the page shows.
    void readsEntry_data()
    {
        QTest::addColumn<QJsonValue>("element");
        QTest::addColumn<int>("direction");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QDateTime>("createdAt");
        QTest::addColumn<QString>("user");

        const QDateTime utc(QDate(2026, 3, 1), QTime(21, 30), QTimeZone::utc());
        const QDateTime local = utc.toLocalTime();
        QTest::newRow("in, complete")
            << QJsonValue(entry("in", "Paket satıldı", "2026-03-01T21:30:00.000Z", "Ayşe"))
            << int(Direction::in) << "Paket satıldı" << local << "Ayşe";
        QTest::newRow("out") << QJsonValue(
                                    entry("out", "Seans kullanıldı", "2026-03-01T21:30:00Z", "Ali"))
                             << int(Direction::out) << "Seans kullanıldı" << local << "Ali";
        QTest::newRow("another direction")
            << QJsonValue(entry("devir", "Devredildi", "2026-03-01T21:30:00Z", "Ali"))
            << int(Direction::other) << "Devredildi" << local << "Ali";
        QTest::newRow("direction in capitals is another direction")
            << QJsonValue(entry("IN", "x", "2026-03-01T21:30:00Z", "Ali")) << int(Direction::other)
            << "x" << local << "Ali";
        QTest::newRow("time with an offset")
            << QJsonValue(entry("in", "x", "2026-03-02T00:30:00+03:00", "Ali"))
            << int(Direction::in) << "x" << local << "Ali";
        QTest::newRow("nothing but a message")
            << QJsonValue(QJsonObject{{"message", "Açıklama güncellendi"}}) << int(Direction::other)
            << "Açıklama güncellendi" << QDateTime() << QString();
        QTest::newRow("empty map") << QJsonValue(QJsonObject{}) << int(Direction::other)
                                   << QString() << QDateTime() << QString();
        QTest::newRow("fields of another type read as missing")
            << QJsonValue(QJsonObject{{"direction", 1},
                                      {"message", QJsonValue::Null},
                                      {"createdAt", 5},
                                      {"createdusername", QJsonArray{"x"}}})
            << int(Direction::other) << QString() << QDateTime() << QString();
        QTest::newRow("unreadable time shows none")
            << QJsonValue(entry("out", "x", "dün", "Ali")) << int(Direction::out) << "x"
            << QDateTime() << "Ali";
    }
    void readsEntry()
    {
        QFETCH(QJsonValue, element);
        QFETCH(int, direction);
        QFETCH(QString, message);
        QFETCH(QDateTime, createdAt);
        QFETCH(QString, user);
        const QList<PackageMovement> read = readPackageMovements(QJsonArray{element});
        QCOMPARE(read.size(), 1);
        const PackageMovement &movement = read.first();
        QCOMPARE(int(movement.direction), direction);
        QCOMPARE(movement.message, message);
        QCOMPARE(movement.createdAt, createdAt);
        QCOMPARE(movement.createdUsername, user);
        // Shown in local time as "dd-MM-yyyy HH:mm"; empty without a time.
        QCOMPARE(movementTimeText(movement),
                 createdAt.isValid() ? createdAt.toLocalTime().toString("dd-MM-yyyy HH:mm")
                                     : QString());
        if (createdAt.isValid())
            QCOMPARE(movement.createdAt.timeSpec(), Qt::LocalTime);
    }

    // The server's order stays, even when it is not by time; elements that are not maps are
    // skipped; the model shows the same list with the last entry marked.
    void keepsServerOrder()
    {
        const QJsonArray reply{entry("in", "b", "2026-03-01T10:00:00Z", ""), QJsonValue(3),
                               entry("out", "a", "2026-03-05T10:00:00Z", "Ali"), QJsonValue("text"),
                               entry("in", "c", "", "")};
        PackageMovementsModel model;
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setResults(reply);
        QCOMPARE(messages(&model), (QStringList{"b", "a", "c"}));
        QCOMPARE(model.index(1).data(PackageMovementsModel::UserRole).toString(), "Ali");
        QCOMPARE(model.index(1).data(PackageMovementsModel::DirectionRole).toInt(),
                 int(Direction::out));
        QCOMPARE(model.index(2).data(PackageMovementsModel::TimeTextRole).toString(), QString());
        QCOMPARE(model.index(0).data(PackageMovementsModel::LastRole).toBool(), false);
        QCOMPARE(model.index(2).data(PackageMovementsModel::LastRole).toBool(), true);
        model.clear();
        QCOMPARE(model.rowCount(), 0);
    }

    // Every entry is equally tall: a long message shows two lines, the second cut with an
    // ellipsis (the whole text is the entry's tool tip); line breaks of the server's text do not
    // add lines.
    void cardsShowAtMostTwoLines()
    {
        const QString longText = QString(QStringLiteral("Paket donduruldu ")).repeated(30);
        const QStringList lines = PackageMovementDelegate::messageLines(longText, 300);
        QCOMPARE(lines.size(), 2);
        QVERIFY(lines.last().endsWith(QChar(0x2026)));
        QCOMPARE(PackageMovementDelegate::messageLines(QStringLiteral("Satış\nyapıldı"), 300),
                 QStringList{QStringLiteral("Satış yapıldı")});
        QVERIFY(PackageMovementDelegate::messageLines(QStringLiteral("  "), 300).isEmpty());
        PackageMovementsModel model;
        model.setResults(QJsonArray{entry("in", longText, "", "")});
        QCOMPARE(model.index(0).data(Qt::ToolTipRole).toString(), longText);
    }

    // What the page shows for each way a load ends; a failure is never an empty list.
    void showsLoadOutcome_data()
    {
        QTest::addColumn<int>("outcome"); // 0 entries, 1 empty, 2 failed reply, 3 thrown
        QTest::newRow("entries") << 0;
        QTest::newRow("empty list") << 1;
        QTest::newRow("failed reply") << 2;
        QTest::newRow("call threw") << 3;
    }
    void showsLoadOutcome()
    {
        QFETCH(int, outcome);
        PaketHareketleri *page = open({900, 700}, m_server.calls(), QStringLiteral("pk42"));
        QCOMPARE(page->shownPanel(), page->loadingPanel());
        QCOMPARE(m_server.count(), 1);
        QCOMPARE(m_server.idOf(0), QStringLiteral("pk42"));
        switch (outcome) {
        case 0:
            m_server.answer(0, listReply(entries(3)));
            break;
        case 1:
            m_server.answer(0, listReply({}));
            break;
        case 2:
            m_server.answer(0, core::RestResult::failure(QStringLiteral("Paket bulunamadı")));
            break;
        default:
            m_server.fail(0);
        }
        QTRY_COMPARE_WITH_TIMEOUT(page->finishedLoads(), 1, kLimit);
        if (const QString renders = testsupport::renderDir();
            !renders.isEmpty() && (outcome == 1 || outcome == 2)) {
            m_window->grab().save(renders + (outcome == 1
                                                 ? QStringLiteral("/paket-hareketleri-empty.png")
                                                 : QStringLiteral("/paket-hareketleri-error.png")));
        }
        if (outcome == 0) {
            QCOMPARE(page->shownPanel(), page->listView());
            QCOMPARE(messages(page->model()), (QStringList{"Hareket 1", "Hareket 2", "Hareket 3"}));
            return;
        }
        if (outcome == 1) {
            QCOMPARE(page->shownPanel(), page->emptyLabel());
            QCOMPARE(page->emptyLabel()->text(), Lang::txt("paket_hareketi_yok"));
            return;
        }
        QCOMPARE(page->shownPanel(), page->errorPanel());
        QCOMPARE(page->model()->rowCount(), 0);
        QVERIFY(page->retryButton());
        if (outcome == 2) {
            bool messageShown = false;
            for (QLabel *label : page->errorPanel()->findChildren<QLabel *>())
                messageShown = messageShown || label->text().contains("Paket bulunamadı");
            QVERIFY(messageShown);
        }
        // The retry loads again, shows the progress meanwhile and then the entries.
        QTest::mouseClick(page->retryButton(), Qt::LeftButton);
        QCOMPARE(m_server.count(), 2);
        QCOMPARE(m_server.idOf(1), QStringLiteral("pk42"));
        QCOMPARE(page->shownPanel(), page->loadingPanel());
        m_server.answer(1, listReply(entries(2)));
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QCOMPARE(page->model()->rowCount(), 2);
    }

    // A slower, earlier reply arriving after a later one is dropped, whether it succeeded or
    // failed; a page closed while loading ignores its reply.
    void latestLoadWins()
    {
        PaketHareketleri *page = open({900, 700}, m_server.calls());
        page->reload();
        page->reload();
        QCOMPARE(m_server.count(), 3);
        m_server.answer(2, listReply(entries(2)));
        QTRY_COMPARE_WITH_TIMEOUT(page->finishedLoads(), 1, kLimit);
        m_server.answer(0, listReply(entries(5)));
        m_server.answer(1, core::RestResult::failure(QStringLiteral("eski hata")));
        QVERIFY(expectNothingFor(20ms, [&] { return page->finishedLoads() != 1; }));
        QCOMPARE(page->finishedLoads(), 1);
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(page->model()->rowCount(), 2);

        // A new load started while the entries are shown: the answer of the new one counts.
        page->reload();
        QCOMPARE(page->shownPanel(), page->loadingPanel());
        m_server.answer(3, listReply({}));
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->emptyLabel(), kLimit);
        QCOMPARE(page->model()->rowCount(), 0);

        page->reload();
        delete page;
        m_server.answer(4, listReply(entries(3)));
        // The answer finds the page gone: a moment of the event loop, for a fault to show.
        QTest::qWait(10);
    }

    // Against the stand-in: the request goes out with the package's id and the entries come in
    // the server's order (newest first), each read from the reply as sent.
    void overStandin()
    {
        PaketHareketleri *page = open({900, 700}, std::nullopt, QStringLiteral("pkUzunGecmis"));
        QTRY_COMPARE_WITH_TIMEOUT(page->finishedLoads(), 1, kLimit);
        if (page->shownPanel() == page->errorPanel() &&
            m_standin->requestCount(QStringLiteral("paket-hareketleri/pkUzunGecmis"), "GET") == 1) {
            // Without the route the stand-in answers 404; that is the only reason to skip.
            bool missing = false;
            for (QLabel *label : page->errorPanel()->findChildren<QLabel *>())
                missing = missing || label->text().contains("404");
            if (missing)
                QSKIP("the stand-in has no paket-hareketleri route");
        }
        QCOMPARE(page->shownPanel(), page->listView());
        QCOMPARE(m_standin->requestCount(QStringLiteral("paket-hareketleri/pkUzunGecmis"), "GET"),
                 1);
        const QList<PackageMovement> &shown = page->model()->movements();
        QVERIFY(shown.size() > 1);
        for (int i = 1; i < shown.size(); ++i) {
            QVERIFY(shown.at(i).createdAt.isValid());
            QVERIFY2(shown.at(i - 1).createdAt >= shown.at(i).createdAt,
                     qPrintable(QStringLiteral("entry %1 is newer than the one above it").arg(i)));
        }
        QVERIFY(!shown.first().message.isEmpty());
    }

    // The page fits a laptop and a narrow window, also in Arabic, where it is mirrored.
    void layout_data() { testsupport::addScreenRows(); }
    void layout()
    {
        QFETCH(QSize, size);
        QFETCH(QString, language);
        const testsupport::LanguageScope scope(language);
        m_server.answerNow = listReply(entries(40));
        PaketHareketleri *page = open(size, m_server.calls());
        QTRY_COMPARE_WITH_TIMEOUT(page->shownPanel(), page->listView(), kLimit);
        QListView *list = page->listView();
        QTRY_VERIFY_WITH_TIMEOUT(list->verticalScrollBar()->maximum() > 0, kLimit);
        QVERIFY(!list->horizontalScrollBar()->isVisible());
        QCOMPARE(list->layoutDirection(), scope.rightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        // Every entry is as wide as the list and the first lies at its top.
        const QRect first = list->visualRect(page->model()->index(0));
        QCOMPARE(first.top(), 0);
        QVERIFY(first.width() <= list->viewport()->width());
        const QString renders = testsupport::renderDir();
        if (renders.isEmpty())
            return;
        m_window->grab().save(renders + QStringLiteral("/paket-hareketleri-%1x%2-%3.png")
                                            .arg(size.width())
                                            .arg(size.height())
                                            .arg(language));
    }
};

QTEST_MAIN(TestPaketHareketleri)
#include "tst_paket_hareketleri.moc"
