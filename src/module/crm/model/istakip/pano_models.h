#pragma once

// The work-tracking board as the client holds it: a board of lists, each list a column of card
// summaries, and the board's archived cards. One summary object exists per card (shared), so a
// change the card dialog writes into it shows on the card's tile at the next redraw.
//
// The conversions and rules here are pure: reading a card object (`toCard`), assembling a
// board detail, where a dragged card or list lands, the checklist badge's tone and the labels
// of the participants' roles.

#include "core/i18n/value_keys.h"
#include "core/model/server_record.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>
#include <optional>

namespace crm {

//! The summary of one card that a tile shows.
struct PanoCardModel
{
    QString createdUserId;
    QString objectId;
    QString title;
    bool tamamlandi = false;
    bool archived = false;
    std::optional<QString> bannerimage;
    std::optional<QString> sahipadi;
    std::optional<QString> sahipavatar;
    std::optional<bool> sahipcinsiyet;
    qint64 kontrolSayisi = 0;
    qint64 tamamlananKontrolSayisi = 0;
};
using PanoCardRef = std::shared_ptr<PanoCardModel>;

//! One list of a board with its cards top to bottom.
struct PanoListeModel
{
    QString objectId;
    QString listeAdi;
    QList<PanoCardRef> cards;
};

//! A loaded board: lists in the server's order and the archived cards.
struct PanoModel
{
    QString name;
    std::optional<QString> backgroundImage;
    QList<PanoListeModel> lists;
    QList<PanoCardRef> archivedCards;
};

//! A card object read into its summary; none when a required key is missing or any key holds
//! a value of another kind.
std::optional<PanoCardModel> toCard(const QJsonObject &card);

//! A board detail put together, with its participants as received.
struct AssembledPano
{
    PanoModel board;
    QList<QJsonObject> participants;
};
//! Assembles the detail ("listeler", "cardlar", "katilimcilar") of `board`: lists in order,
//! each card into the first list of its "listeId" (archived cards to the archive, cards of no
//! list left out). None when the detail is malformed (a list or card object of the wrong
//! shape, no participants, a board without a name): moves address positions the server
//! counts, so a board shown with cards missing would send wrong ones.
std::optional<AssembledPano> assemblePano(const core::ServerRecord &board,
                                          const QJsonObject &detail);

//! Where a card dropped in the board lands, in the terms of the move routes.
struct CardLanding
{
    int list = 0;  //!< the receiving list's index in the board
    int index = 0; //!< the card's position there after the move
    bool sameList = false;
};
//! The landing of the card at `fromRow` of list `fromList` dropped before row `beforeRow` of
//! list `toList` (`beforeRow` in that list's rows before the move; its row count for the end).
//! None when nothing moves: the drop is outside the board's lists (the new-list column),
//! outside the rows, or puts the card back where it was.
std::optional<CardLanding> cardLanding(int fromList, int fromRow, int toList, int beforeRow,
                                       int toListCount, int listCount);

//! The new index of the list at `from` dropped before the list at `before` (pre-move indexes;
//! `before` at or past `listCount`, the new-list column, puts it last). None when it stays.
std::optional<int> listLanding(int from, int before, int listCount);

//! The checklist badge's tone.
enum class BadgeTone { none, neutral, blue, green };
//! None without items; green once every item is done (or more); blue from two done; else the
//! neutral shadow tone.
BadgeTone badgeTone(qint64 done, qint64 total);

//! The roles a board participant may hold.
namespace panorole {
inline const QString admin = QStringLiteral("admin");
inline const QString manager = QStringLiteral("manager");
inline const QString staff = QStringLiteral("staff");
inline const QString reader = QStringLiteral("reader");
} // namespace panorole
//! The roles as the participants dialog names them ("manager" as "yonetici", the name the
//! dialog that adds it gives it); a role outside the table has no label.
const core::ValueKeys &panoRoleKeys();
//! The three roles the dialog that adds a participant offers, with their keys, in its order.
const core::ValueKeys &panoOfferedRoleKeys();

} // namespace crm
