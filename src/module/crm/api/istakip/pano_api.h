#pragma once

// The work-tracking board's requests: boards and participants (`PanoApi`, "crm/istakip/pano"),
// lists (`PanoListeApi`, "crm/istakip/pano-liste") and cards with their checklists, progress
// entries, moves and archive (`PanoListeCardApi`, "crm/istakip/pano-card").
//
// Pass-through: every call hands back its result, a refusal included, and never throws.
// Identifiers go into paths percent-encoded, one segment each; the move routes carry index and
// list in the path and an empty object as body.

#include "core/api/api_request.h"
#include "core/model/rest_result.h"

#include <QCoroTask>

namespace crm {

class PanoApi : public core::ApiRequest
{
public:
    //! The boards as server records (`items`).
    QCoro::Task<core::RestResult> getPanolar();
    //! "result": "listeler", "cardlar" and "katilimcilar".
    QCoro::Task<core::RestResult> getPano(QString boardId);
    //! "result" as a record: the new board.
    QCoro::Task<core::RestResult> yeniPano(QString name);
    QCoro::Task<core::RestResult> panoAdDegistir(QString boardId, QString name);
    QCoro::Task<core::RestResult> panoArkaplanDegistir(QString boardId, QString storageId);
    QCoro::Task<core::RestResult> katilimciEkle(QString boardId, QString role, QString userId);
    QCoro::Task<core::RestResult> katilimciSil(QString boardId, QString userId);

private:
    const QString m_module = QStringLiteral("crm/istakip/pano");
};

class PanoListeApi : public core::ApiRequest
{
public:
    //! "result" as a record: the new list.
    QCoro::Task<core::RestResult> yeniListe(QString boardId, QString name);
    //! Moves the list to the zero-based `index` among its board's lists.
    QCoro::Task<core::RestResult> listeSiralandi(QString listId, QString index);

private:
    const QString m_module = QStringLiteral("crm/istakip/pano-liste");
};

class PanoListeCardApi : public core::ApiRequest
{
public:
    //! "result": the new card. A member card gives the member's `userId`.
    QCoro::Task<core::RestResult> yeniCard(QString listId, QString title, QString content = {},
                                           std::optional<QString> userId = std::nullopt);
    QCoro::Task<core::RestResult> cardSiralandi(QString cardId, QString index);
    QCoro::Task<core::RestResult> cardTasindi(QString cardId, QString index, QString listId);
    //! "result": "card", the archived card.
    QCoro::Task<core::RestResult> arsivle(QString cardId);
    QCoro::Task<core::RestResult> arsivdenGeriAl(QString cardId, QString listId);
    QCoro::Task<core::RestResult> yorumEkle(QString cardId, QString text);
    // The checklist and card changes answer the changed card as "result"'s "card".
    QCoro::Task<core::RestResult> kontrolEkle(QString cardId, QString title);
    QCoro::Task<core::RestResult> kontrolSil(QString cardId, QString itemId);
    QCoro::Task<core::RestResult> kontrolGuncelle(QString cardId, QString itemId, QString title);
    QCoro::Task<core::RestResult> kontrolDurumDegistir(QString cardId, QString itemId, bool status);
    QCoro::Task<core::RestResult> cardContentGuncelle(QString cardId, QString text);
    QCoro::Task<core::RestResult> kapakResmiGuncelle(QString cardId, QString storageId);
    QCoro::Task<core::RestResult> cardTitleGuncelle(QString cardId, QString title);
    QCoro::Task<core::RestResult> cardTamamlanmaDurumGuncelle(QString cardId, bool status);
    //! "result": "card", "comments" and "logs".
    QCoro::Task<core::RestResult> cardDetay(QString cardId);

private:
    const QString m_module = QStringLiteral("crm/istakip/pano-card");
};

} // namespace crm
