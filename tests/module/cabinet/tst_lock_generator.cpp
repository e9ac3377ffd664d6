// The batch lock generator: the refusals (blank key first, then 0, 2.5, 301), the start values
// and names, one request at a time 50 ms apart on the scheduler, the tally with the server's
// reasons, a run that stops when its owner goes; and end to end over the stand-in, 30 locks of
// which 2 are refused because their numbers are taken.

#include "module/cabinet/model/lock_generator.h"
#include "support/await_within.h"
#include "support/signed_in_app.h"
#include "websocket/manual_scheduler.h"

#include <QTest>

using namespace cabinet;
using testsupport::SignedInApp;
using testsupport::Staff;

namespace {

// Finishes without suspending, so a run on a ManualScheduler moves on inside run() and advance()
// themselves and the tests can check right after these calls, without an event loop.
QCoro::Task<core::RestResult> answer(core::RestResult result)
{
    co_return result;
}

} // namespace

class TestLockGenerator : public QObject
{
    Q_OBJECT

private slots:
    void checks_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("count");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<int>("accepted");
        // Both inputs are wrong and the key's refusal is expected, which fixes the order of the
        // two checks.
        QTest::newRow("blank key before a bad count") << "  "
                                                      << "0"
                                                      << "guvenlik_anahtari_bos_olamaz" << 0;
        QTest::newRow("0") << "k"
                           << "0"
                           << "gecerli_adet_giriniz" << 0;
        QTest::newRow("empty") << "k"
                               << ""
                               << "gecerli_adet_giriniz" << 0;
        QTest::newRow("2.5") << "k"
                             << "2.5"
                             << "gecerli_adet_giriniz" << 0;
        QTest::newRow("negative") << "k"
                                  << "-3"
                                  << "gecerli_adet_giriniz" << 0;
        QTest::newRow("301") << "k"
                             << "301"
                             << "maksimum_300_kilit_olusturabilirsiniz" << 0;
        // The limit itself is accepted, with blanks around the number; the row above shows that
        // one more is refused.
        QTest::newRow("300") << "k"
                             << " 300 "
                             << "" << 300;
        QTest::newRow("1") << "k"
                           << "1"
                           << "" << 1;
    }
    void checks()
    {
        QFETCH(QString, key);
        QFETCH(QString, count);
        QFETCH(QString, refusal);
        QFETCH(int, accepted);
        // An accepted input gives an empty refusal key and the parsed count, a refused one gives
        // its text key and a count of 0.
        const GeneratorCheck check = checkGenerator(key, count);
        QCOMPARE(check.refusalKey, refusal);
        QCOMPARE(check.count, accepted);
    }

    void namesAndNumbers()
    {
        auto app = SignedInApp::local(Staff::admin());
        // An empty or unreadable start value falls back to 1 and is not refused, in contrast to
        // the count.
        QCOMPARE(generatorStart(""), 1);
        QCOMPARE(generatorStart("x"), 1);
        QCOMPARE(generatorStart(" 40 "), 40);
        GeneratorTemplate shared;
        shared.prefix = " Erkek ";
        shared.startNumber = 40;
        shared.startCode = 7;
        shared.secureCode = " 4821 ";
        // The index starts at zero, so index 2 is the third lock: its number is 40 + 2 = 42 and
        // its code 7 + 2 = 9.
        const KilitAlanlari third = generatedLock(shared, 2);
        // The prefix is trimmed before the number is joined to it with one space.
        QCOMPARE(third.name, QStringLiteral("Erkek 42"));
        QCOMPARE(third.number, QStringLiteral("42"));
        QCOMPARE(third.sira, QStringLiteral("42"));
        QCOMPARE(third.code, QStringLiteral("9"));
        QCOMPARE(third.secureCode, QStringLiteral("4821"));
        QVERIFY(!third.userGroupId);
        shared.prefix.clear();
        // With an empty prefix some other text stands before the number: the name ends in " 40"
        // but does not begin with the space.
        QVERIFY(generatedLock(shared, 0).name.endsWith(QStringLiteral(" 40")));
        QVERIFY(!generatedLock(shared, 0).name.startsWith(u' '));
    }

    // One request at a time, the next only after 50 ms; the tally keeps the server's reasons.
    void pacedRun()
    {
        auto app = SignedInApp::local(Staff::admin());
        auto scheduler = std::make_shared<ManualScheduler>();
        QStringList sent;
        LockGenerator generator(
            [&sent](QString, KilitAlanlari lock) {
                sent.append(lock.number);
                // The template keeps its default start number, which gives 1, 2 and 3, so this
                // refuses the second lock.
                if (lock.number == QStringLiteral("2"))
                    return answer(core::RestResult::failure(QStringLiteral("Numara dolu.")));
                return answer(core::RestResult::ok());
            },
            scheduler);
        GeneratorTemplate shared;
        shared.panelId = QStringLiteral("p1");
        shared.secureCode = QStringLiteral("k");
        auto running = generator.run(shared, 3);
        // The first request is out by the time run() returns; the pause comes after a request, not
        // before it.
        QCOMPARE(sent, QStringList{"1"});
        // 49 ms must release nothing and the one after it must, which pins the pause to exactly 50
        // ms.
        scheduler->advance(std::chrono::milliseconds(49));
        QCOMPARE(sent.size(), 1);
        scheduler->advance(std::chrono::milliseconds(1));
        QCOMPARE(sent, (QStringList{"1", "2"}));
        scheduler->advance(std::chrono::milliseconds(50));
        QCOMPARE(sent.size(), 3);
        QVERIFY(!generator.isDone());
        scheduler->advance(std::chrono::milliseconds(50)); // the pause after the last one too
        QVERIFY(generator.isDone());
        QCOMPARE(generator.successCount(), 2);
        QCOMPARE(generator.errorCount(), 1);
        QCOMPARE(generator.errorLines().size(), 1);
        // The start of the line comes from the name given to a lock without a prefix, so the check
        // covers the number and the server's reason.
        QVERIFY(generator.errorLines()[0].endsWith(QStringLiteral("2: Numara dolu.")));
    }

    // The dialog closes mid-run: nothing more goes out.
    void stopsWhenItsOwnerGoes()
    {
        auto app = SignedInApp::local(Staff::admin());
        auto scheduler = std::make_shared<ManualScheduler>();
        int sent = 0;
        auto *generator = new LockGenerator(
            [&sent](QString, KilitAlanlari) {
                ++sent;
                return answer(core::RestResult::ok());
            },
            scheduler);
        // run() sends an empty template as it is; the key and the count are judged by
        // checkGenerator() before a run.
        auto running = generator->run(GeneratorTemplate{}, 10);
        scheduler->advance(std::chrono::milliseconds(50));
        QCOMPARE(sent, 2);
        // Deleted while the pause after the second request is pending, so the scheduler still has
        // an entry when the generator is gone.
        delete generator;
        // The eight remaining locks would need 400 ms, so 500 ms leaves room for them all to show
        // up.
        scheduler->advance(std::chrono::milliseconds(500));
        QCOMPARE(sent, 2);
    }

    // Over the stand-in: 30 locks from number 7 on the seeded panel, whose 7 and 8 are taken.
    void thirtyLocksTwoRefused()
    {
        auto app = SignedInApp::withServer(Staff::admin());
        QVERIFY2(app->isReady(), qPrintable(app->errorString()));
        const QString club = testsupport::StandinFixture::kDemoAccountNo;
        // Counted beforehand, so the test does not depend on how many locks the account is seeded
        // with.
        const qint64 before = app->standin().store().count(club, "CabinetKilit");
        auto api = std::make_shared<CabinetPanelApi>();
        // The lambda holds its own share of the api, which keeps it alive as long as the generator
        // has the call.
        LockGenerator generator(
            [api](QString panelId, KilitAlanlari lock) { return api->kilitEkle(panelId, lock); },
            std::make_shared<core::QtScheduler>());
        GeneratorTemplate shared;
        shared.panelId = QStringLiteral("panelMerkezV3");
        shared.secureCode = QStringLiteral("4821");
        shared.prefix = QStringLiteral("B");
        shared.startNumber = 7;
        // Wraps the run in a task with a value, so that a finished run can be told from a timeout.
        // Generator and template are parameters and not captures: parameters live in the
        // coroutine's frame, while captures would go with the temporary lambda before the run is
        // over.
        auto running = [](LockGenerator *generator, GeneratorTemplate shared) -> QCoro::Task<bool> {
            QCoro::Task<> pending = generator->run(shared, 30);
            co_await std::move(pending);
            co_return true;
        }(&generator, shared);
        // The pauses run on real time here, 30 x 50 ms = 1.5 s plus the requests. A timeout gives
        // no value and turns into false.
        QVERIFY(
            testsupport::awaitWithin(std::move(running), std::chrono::seconds(30)).value_or(false));
        QCOMPARE(generator.successCount(), 28);
        QCOMPARE(generator.errorCount(), 2);
        // The run covers the numbers 7 to 36, so the first refusal is that of the first lock sent.
        QVERIFY(generator.errorLines()[0].startsWith(QStringLiteral("B 7: ")));
        QCOMPARE(app->standin().store().count(club, "CabinetKilit"), before + 28);
    }
};

QTEST_MAIN(TestLockGenerator)
#include "tst_lock_generator.moc"
