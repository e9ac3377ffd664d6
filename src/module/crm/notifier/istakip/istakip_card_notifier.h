#pragma once

// `IsTakipCardNotifier`: the state of one open card dialog. It loads the card's detail, makes
// every edit the dialog offers (title, completion, description, cover, checklist, progress
// entries, archive) and keeps the board's own summary of the card in step, so that the tile
// behind the dialog shows the change at once.
//
// Edits run one after another in the order they were asked for; a refusal shows the server's
// message, and the typed text goes back into its field. Completion flips what the dialog shows
// (two quick toggles end where the user left them).

#include "core/page/base_notifier.h"
#include "core/session/async_mutex.h"
#include "module/crm/api/istakip/pano_api.h"
#include "module/crm/model/istakip/pano_models.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

namespace crm {

class IstakipPanoNotifier;

class IsTakipCardNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    IsTakipCardNotifier(QString cardId, IstakipPanoNotifier *board, QObject *parent = nullptr);
    ~IsTakipCardNotifier() override;

    const QString &cardId() const { return m_cardId; }
    //! The board's summary of the card (shared with its tile); null when the board has none.
    const PanoCardRef &cardModel() const { return m_card; }
    //! The detail as the server last answered it; none until a load succeeds.
    const std::optional<QJsonObject> &cardDetail() const { return m_detail; }
    bool isArchived() const { return m_card && m_card->archived; }
    //! True when the signed-in user created the card.
    bool isSelfCreator() const;
    //! The completion the dialog shows.
    bool shownCompletion() const;
    //! Edits sent or waiting.
    int pendingEdits() const { return m_pendingEdits; }

    // What the dialog's editors hold and whether each is open.
    QString titleText, contentText, commentText, checklistText;
    bool editingTitle = false, editingContent = false, writingComment = false,
         addingChecklistItem = false, editingChecklistItem = false;
    std::optional<QString> editingChecklistItemId;

    //! Loads the card's detail; nothing when the board holds no such card.
    QCoro::Task<> load();
    QCoro::Task<> titleGuncelle();
    QCoro::Task<> tamamlanmaDurumGuncelle();
    QCoro::Task<> contentGuncelle();
    QCoro::Task<> kapakResmiGuncelle(QString storageId, QString fileName);
    QCoro::Task<> kontrolKaydet();
    QCoro::Task<> kontrolGuncelle(QString itemId, QString title);
    QCoro::Task<> kontrolDurumGuncelle(QString itemId, bool status);
    QCoro::Task<> kontrolSil(QString itemId);
    QCoro::Task<> yeniYorumEkle();
    QCoro::Task<> kartArsivle();

    //! Tests answer in place of the server.
    using Seam = std::function<QCoro::Task<core::RestResult>(
        QString operation, std::function<QCoro::Task<core::RestResult>()> call)>;
    static void setSeam(Seam seam);

private:
    //! Waits for the edits asked for before, sends `request` and gives its outcome; a refusal
    //! is shown. Null when the notifier went away meanwhile.
    QCoro::Task<std::optional<core::RestResult>>
    edit(QString operation, std::function<QCoro::Task<core::RestResult>()> request);
    //! A checklist edit: on success the answer's card and counters, and the board told.
    QCoro::Task<bool> checklistChange(QString operation,
                                      std::function<QCoro::Task<core::RestResult>()> request);
    //! Takes the answer's "card": the detail, and the summary's checklist counters.
    void takeCard(const core::RestResult &result, bool counters);
    void tellBoard();

    QString m_cardId;
    QPointer<IstakipPanoNotifier> m_board;
    PanoCardRef m_card;
    std::optional<QJsonObject> m_detail;
    std::shared_ptr<PanoListeCardApi> m_api = std::make_shared<PanoListeCardApi>();
    std::shared_ptr<core::AsyncMutex> m_edits = std::make_shared<core::AsyncMutex>();
    int m_pendingEdits = 0;
};

} // namespace crm
