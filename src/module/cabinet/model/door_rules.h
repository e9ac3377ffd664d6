#pragma once

// The door board's rules as plain functions: reading a door record, the tile's state, the
// buttons of the door dialog, which pushes a board accepts and how a push changes a door, and
// the body of a rental.

#include "core/model/ordered_json.h"
#include "core/payment/kasa_banka_model.h"

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace cabinet {

//! A date value as the server sends it: a date-time text, or a map with "iso"; none otherwise.
std::optional<QDateTime> readDateValue(const QJsonValue &value);

//! One door as the board reads it, with the defaults of a missing field.
struct Kapak
{
    QString objectId;
    QString name; //!< "No Name" when missing
    bool isFull = false;
    bool isRentable = false;
    bool isRented = false;
    bool isVip = false;
    QString groupName;
    QString customerName;
    QString customerId;
    //! Who holds the rental ("rentUserName"); empty when the server does not say.
    QString rentUserName;
    std::optional<QDateTime> provisionDate;
    std::optional<QDateTime> rentStartDate;
    std::optional<QDateTime> rentExpiryDate;

    static Kapak read(const QJsonObject &door);
};

enum class TileState { expired, rented, full, free };

//! First match wins: a rental past its expiry, a rental, an occupant, else free. A rental
//! without an expiry is never over.
TileState tileState(const Kapak &door, const QDateTime &now);

//! What a tile shows under the door's name, line by line; an empty text leaves its line blank.
struct TileText
{
    bool expiredMark = false; //!< the warning sign on the second line
    QString second;
    QString third;
    QString fourth;
};

//! A free door shows its group; a rental its renter and end; an occupant the name and when the
//! locker was taken; a rental past its end says so, with the renter.
TileText tileText(const Kapak &door, TileState state);

enum class DoorAction {
    kapakAc,
    dolapBosalt,
    kiralamaBitir,
    kiralamaBilgisi,
    profiliGoster,
    musteriyeTanimla,
    dolapKirala
};

//! Whether the signed-in user holds one of the module's permission codes.
using Granted = std::function<bool(QLatin1StringView code)>;

//! The dialog's buttons in their order, those the door's state and the user's rights allow.
QList<DoorAction> doorActions(const Kapak &door, const Granted &granted);
QString actionLabelKey(DoorAction action);
QColor actionColor(DoorAction action);

//! Whether a pushed door state belongs to the board of `panelId`: its "panelId" names the
//! panel, or else its "deviceId" does.
bool acceptsPush(const QJsonValue &payload, const QString &panelId);
//! The state fields a push carries onto the door (the eight of a door's state and the renter's
//! name); a field the push lacks becomes null.
void applyPushFields(QJsonObject &door, const QJsonObject &payload);

//! The rental's whole days left until `expiry` (0 once it has passed).
int daysLeft(const QDateTime &expiry, const QDateTime &now);

//! The fee as typed: empty is 0; otherwise read strictly ("12,5" is 12.50); negative refused.
struct RentalPrice
{
    qint64 kurus = 0;
    //! The message shown beside the field; empty when the text was accepted.
    QString error;
    bool ok() const { return error.isEmpty(); }
};
RentalPrice readRentalPrice(const QString &text);
//! The fee as the wire carries it: a decimal with a point, an integral amount with ".0".
QString rentalPriceText(qint64 kurus);

//! What the rental form sends. Only the register (cash) or the account (card, transfer) of the
//! chosen source goes out, and neither when nothing is collected.
core::OrderedJsonObject rentalBody(const QString &kilitId, const QString &userId, qint64 kurus,
                                   bool collected, const core::KasaBankaModel &payment,
                                   const QDateTime &expiry);

} // namespace cabinet
