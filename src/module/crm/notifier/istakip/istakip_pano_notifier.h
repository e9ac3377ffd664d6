#pragma once

// `IstakipPanoNotifier`: the state of the work-tracking boards while their home page is open.
// The boards, the selected board as loaded (`PanoModel`), its participants, and every board,
// list, card, participant and archive operation of the board view.
//
// Loads: of overlapping board loads only the latest one is applied. Moves: a card or list drop
// changes the board at once and its request joins one queue, sent one at a time in drop order;
// a refusal shows the server's message, drops the moves queued behind it and reloads the
// board, so that the screen shows the server's order again. Creations hand back their result
// (the form that asked shows a refusal and keeps its text).

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "core/page/base_notifier.h"
#include "core/session/async_mutex.h"
#include "module/crm/api/istakip/pano_api.h"
#include "module/crm/model/istakip/pano_models.h"

#include <QCoroTask>
#include <QJsonObject>
#include <functional>
#include <memory>
#include <optional>

namespace crm {

class IstakipPanoNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    explicit IstakipPanoNotifier(QObject *parent = nullptr);
    ~IstakipPanoNotifier() override;

    const QList<core::ServerRecord> &boards() const { return m_boards; }
    const std::optional<core::ServerRecord> &selectedPano() const { return m_selected; }
    //! The loaded board; none before a load, while one runs and after a failed one.
    PanoModel *board() { return m_board ? &*m_board : nullptr; }
    const PanoModel *board() const { return m_board ? &*m_board : nullptr; }
    const QList<QJsonObject> &participants() const { return m_participants; }
    //! Why the last board load failed; empty after a successful one.
    const QString &loadFailure() const { return m_loadFailure; }

    bool isSavingList() const { return m_savingList; }
    bool isSavingCard() const { return m_savingCard; }
    //! The moves sent or waiting to be sent.
    int pendingMoves() const { return m_pendingMoves; }

    //! Loads the boards.
    QCoro::Task<> init();
    //! Selects `board` and loads it.
    QCoro::Task<> setSelectedPano(core::ServerRecord board);
    //! Loads the selected board again.
    QCoro::Task<> reload();
    //! Back to no selected board.
    void close();

    //! Creates a board; a success selects it and starts its load (not awaited).
    QCoro::Task<core::RestResult> yeniPano(QString name);
    //! Creates a list at the end of the loaded board.
    QCoro::Task<core::RestResult> yeniListe(QString name);
    //! Creates a card at the end of the list `listId`; a member card gives the member's id and
    //! its text as `content`.
    QCoro::Task<core::RestResult> yeniCard(QString listId, QString title, QString content = {},
                                           std::optional<QString> userId = std::nullopt);
    QCoro::Task<core::RestResult> panoAdiGuncelle(QString name);
    QCoro::Task<core::RestResult> arkaplanGuncelle(QString storageId, QString fileName);

    //! Moves a card (`beforeRow` in the receiving list's rows before the move); false when the
    //! drop moves nothing. The request joins the move queue.
    bool moveCard(int fromList, int fromRow, int toList, int beforeRow);
    //! Moves a list before the list at `before` (the list count or more: last).
    bool moveList(int from, int before);

    //! Adds a participant and reloads the participants; shows the outcome.
    QCoro::Task<core::RestResult> katilimciEkle(QString role, QString userId);
    //! Removes a participant and reloads the participants; shows the outcome.
    QCoro::Task<core::RestResult> katilimciSil(QString userId);
    //! Replaces the participants with the server's; a refusal keeps them.
    QCoro::Task<> getKatilimcilar();

    //! Restores an archived card into `listId`, then reloads the board.
    QCoro::Task<core::RestResult> kartiGeriAl(QString cardId, QString listId);

    //! The summary of `cardId` in the lists, else in the archive; null without a board.
    PanoCardRef getCardWithId(const QString &cardId) const;
    PanoCardRef getArchivedCardWithId(const QString &cardId) const;
    //! Takes an archived card out of its list into the board's archive.
    void cardArchived(const PanoCardRef &card);
    //! A card's summary was changed in place (by its dialog).
    void cardSummaryChanged(const QString &cardId);

    //! Tests answer in place of the server.
    using Seam = std::function<QCoro::Task<core::RestResult>(
        QString operation, std::function<QCoro::Task<core::RestResult>()> call)>;
    static void setSeam(Seam seam);

signals:
    //! A board was loaded (or failed to), or closed: everything shown is new.
    void boardReset();
    void cardInserted(int list, int row);
    void cardMoved(int fromList, int fromRow, int toList, int toRow);
    //! Cards left their list (archived): the list is shown again.
    void listCardsReset(int list);
    void listInserted(int list);
    void listMoved(int from, int to);
    void cardChanged(const QString &cardId);
    //! The participants were replaced.
    void participantsChanged();
    //! The server refused a move; the board is being reloaded.
    void moveRefused(const QString &message);

private:
    QCoro::Task<core::RestResult> call(QString operation,
                                       std::function<QCoro::Task<core::RestResult>()> request);
    QCoro::Task<> sendMove(QString operation,
                           std::function<QCoro::Task<core::RestResult>()> request);
    int listIndex(const QString &listId) const;
    QString selectedId() const;

    std::shared_ptr<PanoApi> m_boardsApi = std::make_shared<PanoApi>();
    std::shared_ptr<PanoListeApi> m_listsApi = std::make_shared<PanoListeApi>();
    std::shared_ptr<PanoListeCardApi> m_cardsApi = std::make_shared<PanoListeCardApi>();
    std::shared_ptr<PanoListeCardApi> m_restoreApi = std::make_shared<PanoListeCardApi>();
    QList<core::ServerRecord> m_boards;
    std::optional<core::ServerRecord> m_selected;
    std::optional<PanoModel> m_board;
    QList<QJsonObject> m_participants;
    QString m_loadFailure;
    core::LatestRequest m_boardLoads;
    //! Shared with the queued moves, which may outlive the notifier by a turn of the loop.
    std::shared_ptr<core::AsyncMutex> m_moveTurns = std::make_shared<core::AsyncMutex>();
    //! Moves queued before a refusal (or a new load) carry an older number and are dropped.
    quint64 m_moveGeneration = 0;
    int m_pendingMoves = 0;
    bool m_savingList = false;
    bool m_savingCard = false;
};

} // namespace crm
