// One card's dialog state on the stand-in: the detail loaded into the board's own summary,
// two quick completion toggles ending as the user left them (sent in order, one at a time), a
// non-creator who ticks but whose retitle is refused with the text kept, checklist counters
// taken from the server, an archive that moves the summary and turns the dialog read-only, and
// the dialog's progress panel reachable at a narrow width.

#include "module/crm/notifier/istakip/istakip_card_notifier.h"
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"
#include "module/crm/view/widget/istakip/is_takip_card.h"
#include "support/signed_in_app.h"

#include <QCoroTimer>
#include <QPushButton>
#include <QTest>

using namespace crm;
using namespace testsupport;

namespace {

// Milliseconds for the QTRY waits. They poll and go on as soon as the condition holds, so a
// generous limit costs time only when a test is failing.
constexpr int kLimit = 10000;

} // namespace

class TestIstakipCard : public QObject
{
    Q_OBJECT

    std::unique_ptr<StandinFixture> m_standin;
    std::unique_ptr<SignedInApp> m_app;
    std::unique_ptr<IstakipPanoNotifier> m_board;

    // Called by the tests rather than by init(), because the staff member differs from test to
    // test. It signs in, loads the boards and selects "panoSatis", so a test starts with an open
    // board.
    void signIn(const QJsonObject &staff, const QString &userId = {})
    {
        // With the default empty id the stored record is left alone. Otherwise the right is added
        // to the rights already stored, and the object is written back before the sign-in.
        if (!userId.isEmpty()) {
            // The server's own record holds the right, as the client's does.
            auto user = m_standin->store().get(StandinFixture::kDemoAccountNo, "_User", userId);
            QVERIFY(user);
            QJsonObject rights = user->fields.value("authorities").toObject();
            rights.insert("crm-panolar", true);
            m_standin->store().update(StandinFixture::kDemoAccountNo, "_User", userId,
                                      {{"authorities", rights}});
        }
        m_app = SignedInApp::withServer(*m_standin, staff, {.userId = userId});
        QVERIFY2(m_app->isReady(), qPrintable(m_app->errorString()));
        m_board = std::make_unique<IstakipPanoNotifier>();
        QCoro::waitFor(m_board->init());
        // Chosen by id, not by position. If no board matched, nothing would be selected and the
        // check below would stop the helper.
        for (const core::ServerRecord &board : m_board->boards()) {
            if (board.objectId() == u"panoSatis")
                QCoro::waitFor(m_board->setSelectedPano(board));
        }
        QVERIFY(m_board->board());
    }

private slots:
    void init()
    {
        m_standin = std::make_unique<StandinFixture>();
        QVERIFY2(m_standin->start(), qPrintable(m_standin->errorString()));
    }
    void cleanup()
    {
        // The seam is static and outlives a test, and one test's seam holds a reference to its
        // local list. Clearing it here also covers a test that stopped early at a failed check.
        IsTakipCardNotifier::setSeam({});
        // Released from the user to the used: the board notifier first, then the app, then the
        // server it talked to.
        m_board.reset();
        m_app.reset();
        m_standin.reset();
    }

    void twoQuickTogglesEndAsLeft()
    {
        signIn(Staff::admin());
        IsTakipCardNotifier card("kartAramalar", m_board.get());
        QCoro::waitFor(card.load());
        QVERIFY(card.cardDetail());
        QVERIFY(!card.shownCompletion());
        QStringList sent;
        // The seam notes the operation, waits 30 ms and then makes the real request, so the server
        // still takes both edits while the test sees what was sent and when it is outstanding.
        IsTakipCardNotifier::setSeam(
            [&sent](QString operation, std::function<QCoro::Task<core::RestResult>()> call)
                -> QCoro::Task<core::RestResult> {
                sent.append(operation);
                co_await QCoro::sleepFor(std::chrono::milliseconds(30));
                co_return co_await call();
            });
        // The task runs up to its first wait as soon as it is called. No event loop turns between
        // the two toggles, so the shown value goes false, true, false with no answer in yet, and
        // two edits are pending.
        auto first = card.tamamlanmaDurumGuncelle();
        QVERIFY(card.shownCompletion());
        auto second = card.tamamlanmaDurumGuncelle();
        QVERIFY(!card.shownCompletion());
        QCOMPARE(card.pendingEdits(), 2);
        QCoro::waitFor(std::move(first));
        QCoro::waitFor(std::move(second));
        // The two toggles cancel each other out, yet both are sent; they are not folded into
        // nothing.
        QCOMPARE(sent.size(), 2);
        QVERIFY(!card.shownCompletion());
        QVERIFY(!card.cardModel()->tamamlandi);
        // The server holds what the screen shows.
        IsTakipCardNotifier again("kartAramalar", m_board.get());
        // Cleared so that the second notifier loads straight from the server, without the delay
        // and without adding to the list.
        IsTakipCardNotifier::setSeam({});
        QCoro::waitFor(again.load());
        QVERIFY(!again.shownCompletion());
    }

    void aNonCreatorTicksButCannotRetitle()
    {
        // The right to boards is the one thing granted, and the explicit user id makes signIn()
        // store it on the server too. The refusal below therefore comes from not being the
        // creator, not from a missing right.
        signIn(Staff().grant(QStringLiteral("crm-panolar")), QStringLiteral("userSube01"));
        // The demo staff member of "Yaz kampanyası afişi" is its creator; the first card is not
        // theirs.
        IsTakipCardNotifier card("kartAramalar", m_board.get());
        QCoro::waitFor(card.load());
        QVERIFY(!card.isSelfCreator());
        const QString item =
            card.cardDetail()->value("kontroller").toArray().at(0)["id"].toString();
        QCoro::waitFor(card.kontrolDurumGuncelle(item, true));
        // One tick takes the counter from 0 to 1, and the board's entry for the same card must
        // show it without a board reload.
        QCOMPARE(card.cardModel()->tamamlananKontrolSayisi, 1);
        QCOMPARE(m_board->getCardWithId("kartAramalar")->tamamlananKontrolSayisi, 1);
        // titleText is what the user is typing and title is the stored one. After the refusal the
        // editor stays open with the typed text, while the summary keeps the old title.
        card.titleText = QStringLiteral("Başka başlık");
        QCoro::waitFor(card.titleGuncelle());
        QVERIFY(card.editingTitle);
        QCOMPARE(card.titleText, QString("Başka başlık"));
        QCOMPARE(card.cardModel()->title, QString("Yeni üyeleri ara"));
        // A refused checklist item keeps its text.
        card.checklistText = QStringLiteral("   ");
        // Three spaces count as no text: the field ends up empty and the counter stays at 3, so no
        // item was added.
        QCoro::waitFor(card.kontrolKaydet());
        QCOMPARE(card.checklistText, QString(""));
        QCOMPARE(card.cardModel()->kontrolSayisi, 3);
    }

    void archivingMovesTheSummary()
    {
        signIn(Staff::admin());
        IsTakipCard dialog("kartTeklif", m_board.get());
        // The test never calls load(); the dialog starts it itself, so the detail has to be waited
        // for.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.notifier().cardDetail(), kLimit);
        auto *archive = dialog.findChild<QPushButton *>("isTakipArsivle");
        QVERIFY(archive);
        archive->click();
        // Both conditions are needed: the summary is looked at once the card is archived and the
        // dialog has finished its work.
        QTRY_VERIFY_WITH_TIMEOUT(dialog.notifier().isArchived() && !dialog.notifier().isLoading(),
                                 kLimit);
        // List 1 held the card before the click. It must have left that list and stand last in the
        // archive, so it is never in both places.
        QVERIFY(!m_board->board()->lists.at(1).cards.contains(dialog.notifier().cardModel()));
        QCOMPARE(m_board->board()->archivedCards.last()->objectId, QString("kartTeklif"));
        // Polled, since the old button may go only when the event loop turns again. The two
        // lookups after it rely on that rebuild having happened.
        QTRY_VERIFY(!dialog.findChild<QPushButton *>("isTakipArsivle"));
        QVERIFY(dialog.findChild<QWidget *>("isTakipArsivlenmisKart"));
        QVERIFY(!dialog.findChild<QPushButton *>("isTakipGelismeEkle"));
    }

    void progressEntriesAtANarrowWidth()
    {
        signIn(Staff::admin());
        QWidget window;
        window.resize(600, 800);
        // The window owns the dialog and deletes it at the end of the test, while the board it
        // points to is still alive.
        auto *dialog = new IsTakipCard("kartAramalar", m_board.get(), &window);
        window.show();
        QTRY_VERIFY_WITH_TIMEOUT(dialog->notifier().cardDetail(), kLimit);
        auto *open = dialog->findChild<QPushButton *>("isTakipGelismeEkle");
        QVERIFY(open);
        // A widget counts as visible only when its ancestors are shown too, which is why the
        // window is shown before this check.
        QVERIFY(open->isVisible());
        open->click();
        QTRY_VERIFY(dialog->notifier().writingComment);
        dialog->notifier().commentText = QStringLiteral("Üç üye daha arandı");
        QCoro::waitFor(dialog->notifier().yeniYorumEkle());
        QVERIFY(dialog->notifier().commentText.isEmpty());
        // After a saved entry the text is emptied but the panel stays open, ready for the next
        // one.
        QVERIFY(dialog->notifier().writingComment);
    }
};

QTEST_MAIN(TestIstakipCard)
#include "tst_istakip_card.moc"
