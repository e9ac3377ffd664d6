// The board notifier against the stand-in: the seeded board assembled, the latest selection
// winning, moves sent one at a time in drop order (the screen then equal to a reload), a
// refused move shown, the moves behind it dropped and the board reloaded, refused creations
// adding nothing and leaving the notifier usable, a refused participant removal keeping the
// server's participants, and a restore into a chosen list.

#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "support/answer_hold.h"
#include "support/signed_in_app.h"

#include <QCoroTimer>
#include <QSignalSpy>
#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

constexpr int kLimit = 10000;

// Looks the record up in the notifier's current list on each call, so a test that calls it after a
// rename sees the new name. An unknown id gives an empty record.
core::ServerRecord boardOf(const IstakipPanoNotifier &n, const QString &id)
{
    for (const core::ServerRecord &board : n.boards()) {
        if (board.objectId() == id)
            return board;
    }
    return {};
}

// Flattens the screen into one row per list, the list's id first and its card ids after it, in
// order. One comparison then covers list order, card order and membership. A row's size is its
// cards plus one, and with no board open the result is empty.
QList<QStringList> shown(const IstakipPanoNotifier &n)
{
    QList<QStringList> out;
    if (!n.board())
        return out;
    for (const PanoListeModel &list : n.board()->lists) {
        QStringList ids{list.objectId};
        for (const PanoCardRef &card : list.cards)
            ids.append(card->objectId);
        out.append(ids);
    }
    return out;
}

// The three operations that reorder something. The seams use it to count or refuse moves while
// loads and reloads pass untouched.
bool isMove(const QString &operation)
{
    return operation == u"cardSiralandi" || operation == u"cardTasindi" ||
           operation == u"listeSiralandi";
}

} // namespace

class TestIstakipNotifier : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;

    // The boards must be loaded first, because boardOf() searches that list. Each test gets its
    // own notifier and owns it, so no state passes between tests.
    std::unique_ptr<IstakipPanoNotifier> openBoard(const QString &id = QStringLiteral("panoSatis"))
    {
        auto n = std::make_unique<IstakipPanoNotifier>();
        QCoro::waitFor(n->init());
        QCoro::waitFor(n->setSelectedPano(boardOf(*n, id)));
        return n;
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
        m_app = SignedInApp::withServer(*m_standin, Staff::admin());
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
    }
    void cleanup()
    {
        // The seam is shared by all notifiers, and the lambdas put into it refer to locals of a
        // finished test. It must be empty before the next test loads a board.
        IstakipPanoNotifier::setSeam({});
        m_app.reset();
        m_standin.reset();
    }

    void loadsTheSeededBoard()
    {
        auto n = openBoard();
        QVERIFY(!n->isLoading());
        QCOMPARE(n->boards().size(), 3);
        QVERIFY(n->board());
        QCOMPARE(n->board()->name, QString("Satış Takibi"));
        QCOMPARE(shown(*n), (QList<QStringList>{{"listeYapilacak", "kartAramalar", "kartKampanya",
                                                 "kartUyeZiyaret"},
                                                {"listeSurecte", "kartTeklif"},
                                                {"listeBitti", "kartSozlesme"}}));
        // Archived cards are kept beside the lists, so they do not appear in the rows above.
        QCOMPARE(n->board()->archivedCards.size(), 2);
        QCOMPARE(n->participants().size(), 5);
        const PanoCardRef teklif = n->getCardWithId("kartTeklif");
        QVERIFY(teklif);
        QCOMPARE(teklif->tamamlananKontrolSayisi, 2);
        // The lookup by id finds cards in the archive as well as in the lists.
        QVERIFY(n->getCardWithId("kartIptal")->archived);
    }

    // Answers may arrive in another order than the selections were made. The first one is held
    // back until the second board is open, then let through; it must not replace the newer board.
    void theLatestSelectionWins()
    {
        auto n = std::make_unique<IstakipPanoNotifier>();
        QCoro::waitFor(n->init());
        AnswerHold hold;
        IstakipPanoNotifier::setSeam(
            [&hold](QString, std::function<QCoro::Task<core::RestResult>()> call) {
                // The request itself goes out at once; what the hold can delay is its answer.
                return hold.pass(call());
            });
        hold.holdNext();
        auto first = n->setSelectedPano(boardOf(*n, "panoSatis"));
        // The second selection may start only when the first answer is really being held.
        // Otherwise the hold could catch the wrong one.
        QTRY_VERIFY_WITH_TIMEOUT(hold.isHolding(), kLimit);
        QCoro::waitFor(n->setSelectedPano(boardOf(*n, "panoBakim")));
        hold.release();
        QCoro::waitFor(std::move(first));
        QCOMPARE(n->board()->name, QString("Salon Bakımı"));
        QCOMPARE(n->selectedPano()->objectId(), QString("panoBakim"));
    }

    // Three drops are made without waiting. Each takes effect on the screen at once, while the
    // requests behind them queue up.
    void movesGoOneAtATimeInDropOrder()
    {
        auto n = openBoard();
        QStringList sent;
        int inFlight = 0;
        int mostInFlight = 0;
        IstakipPanoNotifier::setSeam(
            [&](QString operation, std::function<QCoro::Task<core::RestResult>()> call)
                -> QCoro::Task<core::RestResult> {
                if (!isMove(operation))
                    co_return co_await call();
                sent.append(operation);
                // Raised before the request and lowered after its answer, so two overlapping moves
                // would leave 2 here. A final value of 1 shows there was no overlap.
                mostInFlight = std::max(mostInFlight, ++inFlight);
                core::RestResult result = co_await call();
                --inFlight;
                co_return result;
            });
        // The first card of three below the third; then the moved card to the end of the
        // next list; then the last list first.
        QVERIFY(n->moveCard(0, 0, 0, 3));
        // Positions refer to the screen as it now stands. The first drop left kartAramalar at row
        // 2 of list 0, so this takes it from there to the gap after the single card of list 1.
        QVERIFY(n->moveCard(0, 2, 1, 1));
        QVERIFY(n->moveList(2, 0));
        // Dropped back where it was: nothing to send.
        QVERIFY(!n->moveCard(1, 0, 1, 1));
        // The list move put listeBitti first, so list 1 is now listeYapilacak. The last drop aimed
        // kartKampanya at the gap right below itself, which changes nothing.
        const QList<QStringList> onScreen{{"listeBitti", "kartSozlesme"},
                                          {"listeYapilacak", "kartKampanya", "kartUyeZiyaret"},
                                          {"listeSurecte", "kartTeklif", "kartAramalar"}};
        // Compared before the event loop has turned: the screen does not wait for the server.
        QCOMPARE(shown(*n), onScreen);
        QTRY_COMPARE_WITH_TIMEOUT(n->pendingMoves(), 0, kLimit);
        QCOMPARE(sent, (QStringList{"cardSiralandi", "cardTasindi", "listeSiralandi"}));
        QCOMPARE(mostInFlight, 1);
        // Reads the board back from the server. Equal rows mean that the indexes sent led to the
        // same order there as on the screen.
        QCoro::waitFor(n->reload());
        QCOMPARE(shown(*n), onScreen);
    }

    void aRefusedMoveIsShownAndTheBoardReloaded()
    {
        auto n = openBoard();
        // Taken before the drops. The seam below never makes the real move request, so the
        // server's board stays like this and the reload must bring it back.
        const QList<QStringList> server = shown(*n);
        QStringList sent;
        IstakipPanoNotifier::setSeam(
            [&](QString operation, std::function<QCoro::Task<core::RestResult>()> call)
                -> QCoro::Task<core::RestResult> {
                if (!isMove(operation))
                    co_return co_await call();
                sent.append(operation);
                // Answered later, as a server would: the second drop comes meanwhile.
                co_await QCoro::sleepFor(std::chrono::milliseconds(20));
                co_return core::RestResult::failure(QStringLiteral("Bu panoda yetkiniz yok."));
            });
        QSignalSpy refused(n.get(), &IstakipPanoNotifier::moveRefused);
        QVERIFY(n->moveCard(0, 0, 1, 0));
        // kartAramalar has already left the screen's first list, so row 0 is now kartKampanya.
        // This move waits behind the one being refused.
        QVERIFY(n->moveCard(0, 0, 2, 0));
        QTRY_COMPARE_WITH_TIMEOUT(refused.count(), 1, kLimit);
        QCOMPARE(refused.first().first().toString(), QString("Bu panoda yetkiniz yok."));
        // The reload follows the refusal, so its end is awaited separately; comparing the rows
        // earlier could catch the board while it loads.
        QTRY_VERIFY_WITH_TIMEOUT(!n->isLoading() && n->board(), kLimit);
        QTRY_COMPARE_WITH_TIMEOUT(n->pendingMoves(), 0, kLimit);
        // The second move was made against a board the server did not take: never sent.
        QCOMPARE(sent, QStringList{"cardTasindi"});
        QCOMPARE(shown(*n), server);
    }

    void refusedCreationsAddNothing()
    {
        auto n = openBoard();
        const QList<QStringList> before = shown(*n);
        const core::RestResult list = QCoro::waitFor(n->yeniListe(QStringLiteral("  ")));
        QVERIFY(!list.success);
        QCOMPARE(list.message.value_or(QString()), QString("Liste adı boş olamaz."));
        const core::RestResult card = QCoro::waitFor(n->yeniCard("listeBitti", QString()));
        QVERIFY(!card.success);
        // The saving flags must be down again after a refusal. A second creation is turned away
        // while one is set, so a leftover flag would block the next attempt.
        QVERIFY(!n->isSavingList() && !n->isSavingCard());
        QCOMPARE(shown(*n), before);

        // A board that cannot be made leaves the selector as it was, not loading.
        n->close();
        // With no board open, a refused new board must not select anything, must not leave the
        // notifier loading and must leave the three known boards.
        const core::RestResult board = QCoro::waitFor(n->yeniPano(QString()));
        QVERIFY(!board.success);
        QVERIFY(!n->isLoading());
        QVERIFY(!n->selectedPano());
        QCOMPARE(n->boards().size(), 3);
    }

    void aSecondCreationWhileSavingSendsNothing()
    {
        auto n = openBoard();
        int creations = 0;
        IstakipPanoNotifier::setSeam(
            [&](QString operation, std::function<QCoro::Task<core::RestResult>()> call) {
                if (operation == u"yeniCard")
                    ++creations;
                return call();
            });
        // Started but not awaited. The flag is already set when the call returns, and that is what
        // turns away the second call, as a double click would.
        auto first = n->yeniCard("listeBitti", "Kart");
        QVERIFY(n->isSavingCard());
        const core::RestResult second = QCoro::waitFor(n->yeniCard("listeBitti", "Kart"));
        QVERIFY(!second.success);
        QVERIFY(QCoro::waitFor(std::move(first)).success);
        QCOMPARE(creations, 1);
        // The list's id, kartSozlesme and the new card make 3. The card is on the screen without a
        // reload, and the refused one is not.
        QCOMPARE(shown(*n).at(2).size(), 3);
        // A member card carries the member and its text.
        QVERIFY(
            QCoro::waitFor(n->yeniCard("listeBitti", "Üye", "Not", QStringLiteral("musteri002")))
                .success);
        QCoro::waitFor(n->reload());
        // The reload shows that the member card is stored on the server: two new cards on top of
        // the original row of 2.
        QCOMPARE(shown(*n).at(2).size(), 4);
    }

    void aRefusedRemovalKeepsTheParticipant()
    {
        auto n = openBoard();
        // The server refuses to remove this participant. The count must stay at 5 rather than drop
        // first and be wrong until a reload; the next removal is accepted and takes it to 4.
        const core::RestResult removed = QCoro::waitFor(n->katilimciSil("userAdmin1"));
        QVERIFY(!removed.success);
        QCOMPARE(n->participants().size(), 5);
        QVERIFY(!n->isLoading());
        QVERIFY(QCoro::waitFor(n->katilimciSil("userCoach1")).success);
        QCOMPARE(n->participants().size(), 4);
        QVERIFY(QCoro::waitFor(n->katilimciEkle("manager", "userCoach1")).success);
        // The role is the first argument and the user the second. The new participant is appended,
        // so it is read from the end.
        QCOMPARE(n->participants().last().value("role"), QJsonValue("manager"));
    }

    void renameAndBackgroundReachTheBoardsList()
    {
        auto n = openBoard();
        QVERIFY(QCoro::waitFor(n->panoAdiGuncelle("Satış 2026")).success);
        // Takes the stored file's id and its path. The path is what appears as the background,
        // both on the open board and in the record of the boards list.
        QVERIFY(QCoro::waitFor(n->arkaplanGuncelle("dosyaHavuz1", "private/x/havuz.png")).success);
        QCOMPARE(n->board()->name, QString("Satış 2026"));
        QCOMPARE(boardOf(*n, "panoSatis").get("panoAdi"), QJsonValue("Satış 2026"));
        QCOMPARE(boardOf(*n, "panoSatis").get("bgimage"), QJsonValue("private/x/havuz.png"));
        // A file id the server refuses. The background set just before must survive, so the new
        // path may not be taken over ahead of the answer.
        QVERIFY(!QCoro::waitFor(n->arkaplanGuncelle("yok", "a.png")).success);
        QCOMPARE(n->board()->backgroundImage, std::optional<QString>("private/x/havuz.png"));
    }

    void restoreIntoAChosenList()
    {
        auto n = openBoard();
        QVERIFY(QCoro::waitFor(n->kartiGeriAl("kartIptal", "listeBitti")).success);
        // The card goes to the end of the list it is restored into, and the archive shrinks from 2
        // to 1, so it is not shown twice.
        QCOMPARE(shown(*n).at(2), (QStringList{"listeBitti", "kartSozlesme", "kartIptal"}));
        QCOMPARE(n->board()->archivedCards.size(), 1);
    }
};

QTEST_MAIN(TestIstakipNotifier)
#include "tst_istakip_notifier.moc"
