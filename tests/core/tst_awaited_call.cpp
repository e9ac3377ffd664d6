// The awaited server call the page notifiers share: how each ending of a call is told (accepted,
// refused with or without a message, thrown before or after the wait), an owner destroyed
// during the wait, the latest-request rule, a call replaced while it runs, and the records of
// "results".
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "support/answer_hold.h"

#include <QJsonArray>
#include <QTest>
#include <memory>
#include <optional>
#include <stdexcept>

using core::CallOutcome;
using core::RestResult;
using testsupport::AnswerHold;

namespace {

using Call = std::function<QCoro::Task<RestResult>()>;

QCoro::Task<RestResult> reply(RestResult result)
{
    co_return result;
}

QCoro::Task<RestResult> throwAfterWait(AnswerHold *hold)
{
    hold->holdNext();
    QCoro::Task<RestResult> held = hold->pass(reply(RestResult::ok()));
    co_await std::move(held);
    throw std::runtime_error("bağlantı koptu");
}

// Keeps the outcome where the test can look at it; the continuation runs inside release().
QCoro::Task<> store(QCoro::Task<CallOutcome> task, std::shared_ptr<std::optional<CallOutcome>> out)
{
    *out = co_await std::move(task);
}

} // namespace

class TestAwaitedCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { QVERIFY(core::Lang::load(QStringLiteral("tr"))); }

    void tellsEachEndingOfACall()
    {
        const QString generic = core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        AnswerHold hold;
        struct Case
        {
            const char *name;
            Call call;
            bool ok;
            std::optional<QString> thrown;
            QString text;
            QString notice;
        };
        const QList<Case> cases = {
            {"accepted", [] { return reply(RestResult::ok()); }, true, {}, QString(), generic},
            {"refused with the server's message",
             [] { return reply(RestResult::failure(QStringLiteral("İsim zaten var"))); },
             false,
             {},
             QStringLiteral("İsim zaten var"),
             QStringLiteral("İsim zaten var")},
            {"refused without a message",
             [] { return reply(RestResult()); },
             false,
             {},
             QString(),
             generic},
            {"refused with a blank message",
             [] { return reply(RestResult::failure(QStringLiteral("  "))); },
             false,
             {},
             QStringLiteral("  "),
             generic},
            {"thrown after the wait", [&hold] { return throwAfterWait(&hold); }, false,
             QStringLiteral("bağlantı koptu"), QStringLiteral("bağlantı koptu"),
             QStringLiteral("bağlantı koptu")},
            {"thrown before any wait (no call set)", Call(), false,
             QString::fromUtf8(std::bad_function_call().what()),
             QString::fromUtf8(std::bad_function_call().what()),
             QString::fromUtf8(std::bad_function_call().what())},
        };
        QObject owner;
        for (const Case &c : cases) {
            auto out = std::make_shared<std::optional<CallOutcome>>();
            QCoro::Task<> running = store(core::awaitCall(&owner, c.call), out);
            hold.release();
            QVERIFY2(out->has_value(), c.name);
            const CallOutcome &outcome = **out;
            QVERIFY2(outcome.ok() == c.ok, c.name);
            QVERIFY2(outcome.thrown == c.thrown, c.name);
            QVERIFY2(outcome.ownerAlive && outcome.latest, c.name);
            if (!c.ok) {
                QCOMPARE(outcome.failureText(), c.text);
                QCOMPARE(outcome.failureNotice(), c.notice);
            }
        }
        // The fallback stands in only for a refusal without a message, never for a thrown text.
        const CallOutcome silent;
        QCOMPARE(silent.failureText(QStringLiteral("null")), QStringLiteral("null"));
        CallOutcome thrown;
        thrown.thrown = QStringLiteral("kırık");
        QCOMPARE(thrown.failureText(QStringLiteral("null")), QStringLiteral("kırık"));
    }

    void ownerDestroyedDuringTheWait()
    {
        AnswerHold hold;
        auto owner = std::make_unique<QObject>();
        auto plain = std::make_shared<std::optional<CallOutcome>>();
        auto latest = std::make_shared<std::optional<CallOutcome>>();
        hold.holdNext();
        QCoro::Task<> first = store(
            core::awaitCall(owner.get(), [&hold] { return hold.pass(reply(RestResult::ok())); }),
            plain);
        QVERIFY(hold.isHolding());
        QVERIFY(!plain->has_value());
        owner.reset();
        hold.release();
        QVERIFY(plain->has_value());
        QVERIFY(!(*plain)->ownerAlive);
        QVERIFY(!(*plain)->latest);
        // How the call ended is still told, for a caller that returns it.
        QVERIFY((*plain)->ok());

        // The owner's request counter goes with the owner: it is not read once the owner is gone.
        auto counted = std::make_unique<QObject>();
        auto counter = std::make_unique<core::LatestRequest>();
        const quint64 counterRequest = counter->next();
        hold.holdNext();
        QCoro::Task<> second =
            store(core::awaitLatestCall(counted.get(), *counter, counterRequest,
                                        [&hold] { return hold.pass(reply(RestResult::ok())); }),
                  latest);
        counted.reset();
        counter.reset();
        hold.release();
        QVERIFY(latest->has_value());
        QVERIFY(!(*latest)->ownerAlive);
        QVERIFY(!(*latest)->latest);
    }

    void onlyTheLatestRequestCounts()
    {
        AnswerHold hold;
        QObject owner;
        core::LatestRequest requests;
        const Call slow = [&hold] {
            return hold.pass(reply(RestResult::failure(QStringLiteral("eski"))));
        };
        const Call quick = [] { return reply(RestResult::ok()); };

        auto earlier = std::make_shared<std::optional<CallOutcome>>();
        const quint64 first = requests.next();
        hold.holdNext();
        QCoro::Task<> a = store(core::awaitLatestCall(&owner, requests, first, slow), earlier);
        auto later = std::make_shared<std::optional<CallOutcome>>();
        const quint64 second = requests.next();
        QCoro::Task<> b = store(core::awaitLatestCall(&owner, requests, second, quick), later);
        QVERIFY(later->has_value());
        QVERIFY((*later)->latest);
        QVERIFY((*later)->ok());

        // The earlier, slower reply arrives last and is marked stale, though its owner lives.
        hold.release();
        QVERIFY(earlier->has_value());
        QVERIFY((*earlier)->ownerAlive);
        QVERIFY(!(*earlier)->latest);
        QCOMPARE((*earlier)->failureText(), QStringLiteral("eski"));

        // Invalidating (the owner was reset) makes a pending request stale as well.
        auto reset = std::make_shared<std::optional<CallOutcome>>();
        const quint64 third = requests.next();
        hold.holdNext();
        QCoro::Task<> c = store(core::awaitLatestCall(&owner, requests, third, slow), reset);
        requests.invalidate();
        hold.release();
        QVERIFY(reset->has_value());
        QVERIFY(!(*reset)->latest);
    }

    void aCallReplacedWhileItRunsStillEnds()
    {
        // A coroutine lambda reads its captures from the closure: the helper must hold its own
        // copy, since the owner may replace its calls (a test's setCalls) during the wait.
        AnswerHold hold;
        QObject owner;
        Call calls = [&hold, text = QStringLiteral("kayıt eklendi")]() -> QCoro::Task<RestResult> {
            hold.holdNext();
            QCoro::Task<RestResult> held = hold.pass(reply(RestResult::ok()));
            co_await std::move(held);
            co_return RestResult::failure(text);
        };
        auto out = std::make_shared<std::optional<CallOutcome>>();
        QCoro::Task<> running = store(core::awaitCall(&owner, calls), out);
        calls = [] { return reply(RestResult::ok()); };
        hold.release();
        QVERIFY(out->has_value());
        QCOMPARE((*out)->failureText(), QStringLiteral("kayıt eklendi"));
    }

    void resultObjectsKeepsTheObjectsInOrder()
    {
        const QJsonObject first{{QStringLiteral("objectId"), QStringLiteral("a")}};
        const QJsonObject second{{QStringLiteral("objectId"), QStringLiteral("b")}};
        const QJsonArray results{first, 1, QStringLiteral("x"), QJsonValue(), second, QJsonArray{}};
        QCOMPARE(core::resultObjects(results), (QList<QJsonObject>{first, second}));
        QVERIFY(core::resultObjects(QJsonArray()).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestAwaitedCall)
#include "tst_awaited_call.moc"
