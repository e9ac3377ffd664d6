/*
 * Holds the list of boards and the one that is open, and keeps the open one in step with the
 * server. Requests pass through `call`, so a seam can answer them, and `awaitCall` or
 * `awaitLatestCall` reports whether the notifier outlived the wait. `m_boardLoads` numbers the
 * loads: a new list or card is added only if the board it was made for hasn't been reloaded or
 * left. Moves work the other way round: they change the board at once and then queue in
 * `sendMove`, where a refusal discards the waiting moves and reloads the board. The signals are
 * sent after the data has changed, so a receiver can read the new state.
 */
#include "module/crm/notifier/istakip/istakip_pano_notifier.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "page/message_dialog.h"

#include <QPointer>

namespace crm {

namespace {

// One seam shared by all board notifiers; while it is empty, `call` runs the real request.
IstakipPanoNotifier::Seam &ipSeam()
{
    static IstakipPanoNotifier::Seam seam;
    return seam;
}

QString ipLoadFailureText(const core::CallOutcome &outcome)
{
    return outcome.failureNotice();
}

} // namespace

IstakipPanoNotifier::IstakipPanoNotifier(QObject *parent)
    : core::BaseNotifier(parent)
{}

IstakipPanoNotifier::~IstakipPanoNotifier() = default;

void IstakipPanoNotifier::setSeam(Seam seam)
{
    ipSeam() = std::move(seam);
}

QCoro::Task<core::RestResult>
IstakipPanoNotifier::call(QString operation, std::function<QCoro::Task<core::RestResult>()> request)
{
    // No coroutine itself: it passes on the task that the seam or the request returns.
    if (const Seam &seam = ipSeam())
        return seam(std::move(operation), std::move(request));
    return request();
}

QString IstakipPanoNotifier::selectedId() const
{
    // Empty with no board selected, so a late answer's comparison with its own board's identifier
    // fails after `close`.
    return m_selected ? m_selected->objectId() : QString();
}

int IstakipPanoNotifier::listIndex(const QString &listId) const
{
    // Gives -1 for an unknown list and also when no board is open; callers must test it before
    // indexing.
    if (!m_board)
        return -1;
    for (int i = 0; i < m_board->lists.size(); ++i) {
        if (m_board->lists.at(i).objectId == listId)
            return i;
    }
    return -1;
}

QCoro::Task<> IstakipPanoNotifier::init()
{
    const QPointer<IstakipPanoNotifier> self(this);
    setLoadingStatus(true);
    const auto api = m_boardsApi;
    auto task = core::awaitCall(this, [self, api] {
        return self->call(QStringLiteral("getPanolar"), [api] { return api->getPanolar(); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    // After a failure the boards listed before stay.
    if (outcome.ok())
        m_boards = outcome.result.items;
    setLoadingStatus(false);
}

// `board` is taken by value because `reload` passes the contents of `m_selected`, which is
// overwritten below.
QCoro::Task<> IstakipPanoNotifier::setSelectedPano(core::ServerRecord board)
{
    const QPointer<IstakipPanoNotifier> self(this);
    // From here on, the answer to any earlier load is out of date.
    const quint64 request = m_boardLoads.next();
    // Moves still queued belong to the board as it was; they see the changed number and end
    // unsent.
    ++m_moveGeneration;
    m_selected = board;
    // Cleared before the first `boardReset`, so views are empty while the new board loads and
    // don't show the former one under the new selection.
    m_board.reset();
    m_loadFailure.clear();
    setLoadingStatus(true);
    emit boardReset();
    const auto api = m_boardsApi;
    const QString id = board.objectId();
    auto task = core::awaitLatestCall(this, m_boardLoads, request, [self, api, id] {
        return self->call(QStringLiteral("getPano"), [api, id] { return api->getPano(id); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    // An overtaken load stops here, before it can touch the board or the failure text of its
    // successor.
    if (!outcome.latest || !self)
        co_return;
    if (outcome.ok()) {
        // A successful answer can still fail to form a board; that gets its own failure text.
        if (auto assembled = assemblePano(board, outcome.result.result.toObject())) {
            m_board = std::move(assembled->board);
            m_participants = std::move(assembled->participants);
        } else {
            m_loadFailure = Lang::txt(QStringLiteral("pano_okunamadi"));
        }
    } else {
        m_loadFailure = ipLoadFailureText(outcome);
    }
    setLoadingStatus(false);
    // The second reset shows the outcome: the loaded board, or none along with the failure text.
    emit boardReset();
    emit participantsChanged();
}

QCoro::Task<> IstakipPanoNotifier::reload()
{
    // Does nothing without a selection. The board is fetched anew, which also discards the moves
    // still waiting.
    if (m_selected)
        co_await setSelectedPano(*m_selected);
}

void IstakipPanoNotifier::close()
{
    // Makes the answer of a running load stale, so it can't reopen the board after it was closed.
    m_boardLoads.invalidate();
    ++m_moveGeneration;
    m_board.reset();
    m_selected.reset();
    m_loadFailure.clear();
    // A save still running for the closed board shouldn't block adding to the next one.
    m_savingList = false;
    m_savingCard = false;
    emit boardReset();
    notifyListeners();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::yeniPano(QString name)
{
    const QPointer<IstakipPanoNotifier> self(this);
    const auto api = m_boardsApi;
    auto task = core::awaitCall(this, [self, api, name] {
        return self->call(QStringLiteral("yeniPano"), [api, name] { return api->yeniPano(name); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    if (outcome.ok() && outcome.result.resultObject) {
        m_boards.append(*outcome.result.resultObject);
        // The new board opens in the background, so the caller gets the reply without waiting for
        // the load.
        core::fireAndForget(setSelectedPano(*outcome.result.resultObject), "istakip: new board");
    }
    co_return outcome.reply();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::yeniListe(QString name)
{
    // One list is saved at a time, so a double click doesn't create two. Having no open board
    // gives the same refusal.
    if (m_savingList || !m_board)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("islem_devam_diyor")));
    const QPointer<IstakipPanoNotifier> self(this);
    m_savingList = true;
    notifyListeners();
    const auto api = m_listsApi;
    const QString board = selectedId();
    // Remembered to find out after the wait whether the board is still the one this list was made
    // for.
    const quint64 load = m_boardLoads.current();
    auto task = core::awaitCall(this, [self, api, board, name] {
        return self->call(QStringLiteral("yeniListe"),
                          [api, board, name] { return api->yeniListe(board, name); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    // Reset before the outcome is looked at, so a refusal allows another try.
    m_savingList = false;
    // A list answered for a board that was reloaded or left meanwhile is on the server already
    // and shows with that load.
    if (outcome.ok() && m_board && m_boardLoads.isCurrent(load)) {
        const QJsonObject list = outcome.result.result.toObject();
        // Identifier and name come from the answer, and the list starts without cards.
        m_board->lists.append({.objectId = list.value(QStringLiteral("objectId")).toString(),
                               .listeAdi = list.value(QStringLiteral("listeAdi")).toString(),
                               .cards = {}});
        // The index of the list just added: after a fourth list the size is 4 and the index 3.
        emit listInserted(int(m_board->lists.size()) - 1);
    }
    notifyListeners();
    co_return outcome.reply();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::yeniCard(QString listId, QString title,
                                                            QString content,
                                                            std::optional<QString> userId)
{
    // Works as for lists, but with its own flag, so a list and a card can be saved at the same
    // time.
    if (m_savingCard || !m_board)
        co_return core::RestResult::failure(Lang::txt(QStringLiteral("islem_devam_diyor")));
    const QPointer<IstakipPanoNotifier> self(this);
    m_savingCard = true;
    notifyListeners();
    const auto api = m_cardsApi;
    const quint64 load = m_boardLoads.current();
    auto task = core::awaitCall(this, [self, api, listId, title, content, userId] {
        return self->call(QStringLiteral("yeniCard"), [api, listId, title, content, userId] {
            return api->yeniCard(listId, title, content, userId);
        });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    m_savingCard = false;
    if (outcome.ok() && m_board && m_boardLoads.isCurrent(load)) {
        // Searched again after the wait, since the lists may have been reordered meanwhile and an
        // index taken earlier would point elsewhere.
        const int list = listIndex(listId);
        // If the answer doesn't read as a card, or the list isn't there, nothing is inserted and
        // the reply is still returned.
        if (auto card = toCard(outcome.result.result.toObject()); card && list >= 0) {
            auto &cards = m_board->lists[list].cards;
            // Held by shared pointer, so that a card dialog and the board's tile work on the same
            // object.
            cards.append(std::make_shared<PanoCardModel>(std::move(*card)));
            emit cardInserted(list, int(cards.size()) - 1);
        }
    }
    notifyListeners();
    co_return outcome.reply();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::panoAdiGuncelle(QString name)
{
    const QPointer<IstakipPanoNotifier> self(this);
    // Fixed before the wait: the user may open another board before the answer comes.
    const QString board = selectedId();
    const auto api = m_boardsApi;
    auto task = core::awaitCall(this, [self, api, board, name] {
        return self->call(QStringLiteral("panoAdDegistir"),
                          [api, board, name] { return api->panoAdDegistir(board, name); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    if (outcome.ok()) {
        // The open board and the selected record change only if they still are the board that was
        // renamed.
        if (m_board && selectedId() == board)
            m_board->name = name;
        if (m_selected && selectedId() == board)
            m_selected->set(QStringLiteral("panoAdi"), name);
        // The entry in the list of boards is updated even if another board is open by now.
        for (core::ServerRecord &record : m_boards) {
            if (record.objectId() == board) {
                record.set(QStringLiteral("panoAdi"), name);
                break;
            }
        }
    }
    notifyListeners();
    co_return outcome.reply();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::arkaplanGuncelle(QString storageId,
                                                                    QString fileName)
{
    const QPointer<IstakipPanoNotifier> self(this);
    const QString board = selectedId();
    const auto api = m_boardsApi;
    // Only the storage identifier is sent; the file name is kept for the local copies below.
    auto task = core::awaitCall(this, [self, api, board, storageId] {
        return self->call(QStringLiteral("panoArkaplanDegistir"), [api, board, storageId] {
            return api->panoArkaplanDegistir(board, storageId);
        });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    if (outcome.ok()) {
        // The same three places as for the name: the open board, the selected record and the list
        // of boards, each matched by identifier.
        if (m_board && selectedId() == board)
            m_board->backgroundImage = fileName;
        if (m_selected && selectedId() == board)
            m_selected->set(QStringLiteral("bgimage"), fileName);
        for (core::ServerRecord &record : m_boards) {
            if (record.objectId() == board) {
                record.set(QStringLiteral("bgimage"), fileName);
                break;
            }
        }
    }
    notifyListeners();
    co_return outcome.reply();
}

bool IstakipPanoNotifier::moveCard(int fromList, int fromRow, int toList, int beforeRow)
{
    if (!m_board)
        return false;
    const int listCount = int(m_board->lists.size());
    // A target outside the lists counts as having no cards, so `at` isn't called with a bad index;
    // `cardLanding` then decides whether the move is possible.
    const int toCount =
        toList >= 0 && toList < listCount ? int(m_board->lists.at(toList).cards.size()) : 0;
    if (fromList < 0 || fromList >= listCount ||
        fromRow >= int(m_board->lists.at(fromList).cards.size()))
        return false;
    // No landing means there is nothing to move, and nothing is changed or sent.
    const auto landing = cardLanding(fromList, fromRow, toList, beforeRow, toCount, listCount);
    if (!landing)
        return false;
    // The card is taken out before it is inserted, so the landing index counts without it. Taking
    // A from A, B, C leaves B, C, and inserting at 1 gives B, A, C.
    PanoCardRef card = m_board->lists[fromList].cards.takeAt(fromRow);
    m_board->lists[landing->list].cards.insert(landing->index, card);
    emit cardMoved(fromList, fromRow, landing->list, landing->index);

    const auto api = m_cardsApi;
    const QString cardId = card->objectId;
    const QString index = QString::number(landing->index);
    // Within one list the server needs just the card and its new index; a move to another list
    // sends that list's identifier too.
    if (landing->sameList) {
        // Returns to the caller before the server answers; a refusal is dealt with in `sendMove`.
        core::fireAndForget(
            sendMove(QStringLiteral("cardSiralandi"),
                     [api, cardId, index] { return api->cardSiralandi(cardId, index); }),
            "istakip: card order");
    } else {
        const QString listId = m_board->lists.at(landing->list).objectId;
        core::fireAndForget(sendMove(QStringLiteral("cardTasindi"),
                                     [api, cardId, index, listId] {
                                         return api->cardTasindi(cardId, index, listId);
                                     }),
                            "istakip: card move");
    }
    notifyListeners();
    return true;
}

bool IstakipPanoNotifier::moveList(int from, int before)
{
    if (!m_board)
        return false;
    const auto index = listLanding(from, before, int(m_board->lists.size()));
    if (!index)
        return false;
    // `move` puts the list at its final index: with A, B, C, moving 0 to 2 gives B, C, A.
    m_board->lists.move(from, *index);
    emit listMoved(from, *index);
    const auto api = m_listsApi;
    // Read after the move, when the moved list sits at the new index.
    const QString listId = m_board->lists.at(*index).objectId;
    const QString position = QString::number(*index);
    core::fireAndForget(
        sendMove(QStringLiteral("listeSiralandi"),
                 [api, listId, position] { return api->listeSiralandi(listId, position); }),
        "istakip: list order");
    notifyListeners();
    return true;
}

QCoro::Task<> IstakipPanoNotifier::sendMove(QString operation,
                                            std::function<QCoro::Task<core::RestResult>()> request)
{
    const QPointer<IstakipPanoNotifier> self(this);
    // The copy keeps the mutex alive for a waiting move if the notifier is destroyed.
    const std::shared_ptr<core::AsyncMutex> turns = m_moveTurns;
    // Taken when the move is made, not when its turn comes, so a change of board or a refusal
    // during the wait is noticed.
    const quint64 generation = m_moveGeneration;
    ++m_pendingMoves;
    // An index is right only on a board where the earlier moves were made, so the server has to
    // get the moves in the same order.
    core::AsyncMutex::Lock turn = co_await turns->lock();
    if (!self)
        co_return;
    // If three moves wait under number 4 and the first is refused, the number becomes 5, and the
    // other two end here unsent. They still lower the count of pending moves.
    if (generation != m_moveGeneration) {
        --m_pendingMoves;
        notifyListeners();
        co_return;
    }
    auto task = core::awaitCall(
        this, [self, operation, request] { return self->call(operation, request); });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    --m_pendingMoves;
    // A refusal for a board that was reloaded or left shows no message and loads nothing.
    if (!outcome.ok() && generation == m_moveGeneration) {
        // Raised before anything else, so that moves resting on the refused one are dropped as
        // soon as they get their turn.
        ++m_moveGeneration;
        const QString message = outcome.failureNotice();
        core::MessageDialog::show(message);
        emit moveRefused(message);
        // Released early so that the waiting moves can run out without waiting for the reload,
        // which brings back the server's order.
        turn.release();
        co_await reload();
        co_return;
    }
    notifyListeners();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::katilimciEkle(QString role, QString userId)
{
    const QPointer<IstakipPanoNotifier> self(this);
    const QString board = selectedId();
    const auto api = m_boardsApi;
    setLoadingStatus(true);
    auto task = core::awaitCall(this, [self, api, board, role, userId] {
        return self->call(QStringLiteral("katilimciEkle"), [api, board, role, userId] {
            return api->katilimciEkle(board, role, userId);
        });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    if (outcome.ok())
        core::MessageDialog::show(Lang::txt(QStringLiteral("katilimci_eklendi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(QString(Lang::txt(QStringLiteral("katilimci_eklenirken_hata")) +
                                          QStringLiteral(": ") + outcome.failureNotice()));
    // Fetched after a failure too, so the list shown is the server's; this call also switches the
    // loading flag off.
    co_await getKatilimcilar();
    // The reply is that of the adding, whatever became of the fetch. It lives in this coroutine,
    // so it needs no check of `self`.
    co_return outcome.reply();
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::katilimciSil(QString userId)
{
    const QPointer<IstakipPanoNotifier> self(this);
    const QString board = selectedId();
    const auto api = m_boardsApi;
    setLoadingStatus(true);
    auto task = core::awaitCall(this, [self, api, board, userId] {
        return self->call(QStringLiteral("katilimciSil"),
                          [api, board, userId] { return api->katilimciSil(board, userId); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    if (outcome.ok())
        core::MessageDialog::show(Lang::txt(QStringLiteral("katilimci_silindi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(QString(Lang::txt(QStringLiteral("katilimci_silinirken_hata")) +
                                          QStringLiteral(": ") + outcome.failureNotice()));
    // As after adding: the participants are read again whether or not the removal succeeded, and
    // the removal's reply is returned.
    co_await getKatilimcilar();
    co_return outcome.reply();
}

QCoro::Task<> IstakipPanoNotifier::getKatilimcilar()
{
    const QPointer<IstakipPanoNotifier> self(this);
    const QString board = selectedId();
    const auto api = m_boardsApi;
    setLoadingStatus(true);
    // Asks for the whole board but uses only its participants, so the lists and cards on show are
    // left alone.
    auto task = core::awaitCall(this, [self, api, board] {
        return self->call(QStringLiteral("getPano"), [api, board] { return api->getPano(board); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return;
    // If another board was selected during the wait, its participants must not be replaced by
    // these.
    if (outcome.ok() && selectedId() == board) {
        const QJsonValue list =
            outcome.result.result.toObject().value(QStringLiteral("katilimcilar"));
        // An answer without the array keeps the participants there are; an empty array clears
        // them.
        if (list.isArray()) {
            m_participants = core::resultObjects(list.toArray());
            emit participantsChanged();
        }
    }
    setLoadingStatus(false);
}

QCoro::Task<core::RestResult> IstakipPanoNotifier::kartiGeriAl(QString cardId, QString listId)
{
    const QPointer<IstakipPanoNotifier> self(this);
    const auto api = m_restoreApi;
    auto task = core::awaitCall(this, [self, api, cardId, listId] {
        return self->call(QStringLiteral("arsivdenGeriAl"),
                          [api, cardId, listId] { return api->arsivdenGeriAl(cardId, listId); });
    });
    const core::CallOutcome outcome = co_await std::move(task);
    if (!outcome.ownerAlive || !self)
        co_return outcome.reply();
    // The card isn't put back locally: it shows in its list once the board has been loaded again,
    // and the reply is returned after that.
    if (outcome.ok())
        co_await reload();
    co_return outcome.reply();
}

PanoCardRef IstakipPanoNotifier::getCardWithId(const QString &cardId) const
{
    if (!m_board)
        return {};
    // Lists are searched before the archive. What is returned is the board's own shared object, so
    // changes made through it show on the tile; an unknown identifier gives a null reference.
    for (const PanoListeModel &list : m_board->lists) {
        for (const PanoCardRef &card : list.cards) {
            if (card->objectId == cardId)
                return card;
        }
    }
    return getArchivedCardWithId(cardId);
}

PanoCardRef IstakipPanoNotifier::getArchivedCardWithId(const QString &cardId) const
{
    if (!m_board)
        return {};
    for (const PanoCardRef &card : m_board->archivedCards) {
        if (card->objectId == cardId)
            return card;
    }
    return {};
}

void IstakipPanoNotifier::cardArchived(const PanoCardRef &card)
{
    card->archived = true;
    // `contains` compares the pointers, so archiving the same object twice adds it once.
    if (m_board && !m_board->archivedCards.contains(card)) {
        m_board->archivedCards.append(card);
        for (int i = 0; i < m_board->lists.size(); ++i) {
            auto &cards = m_board->lists[i].cards;
            // Matched by identifier and not by pointer, because a board loaded since the dialog
            // opened may hold another object for the same card.
            const auto removed = cards.removeIf(
                [&card](const PanoCardRef &held) { return held->objectId == card->objectId; });
            // Only a list that lost a card is reset; the others keep their view.
            if (removed > 0)
                emit listCardsReset(i);
        }
    }
    // Sent even with no board open, so that whoever shows the card learns of the new flag.
    emit cardChanged(card->objectId);
    notifyListeners();
}

void IstakipPanoNotifier::cardSummaryChanged(const QString &cardId)
{
    // Changes no data itself: the caller has already written to the shared summary, and this only
    // makes the views read it again.
    emit cardChanged(cardId);
    notifyListeners();
}

} // namespace crm
