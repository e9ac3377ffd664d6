/*
 * Turns a door's JSON record into a Kapak and derives from it what the board shows and offers. A
 * record goes through Kapak::read, then tileState, whose result tileText needs, while doorActions
 * works from the door and the user's rights alone. Pushes take another path: acceptsPush filters
 * them and applyPushFields writes them into the raw JSON, so the door has to be read again
 * afterwards. The rental functions convert the fee between typed text, whole kurus and wire text,
 * and build the request body. Nothing here keeps state, and the current time is passed in by the
 * caller.
 */
#include "module/cabinet/model/door_rules.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/cabinet/cabinet_constants.h"

namespace cabinet {

std::optional<QDateTime> readDateValue(const QJsonValue &value)
{
    // A value of another type leaves the text empty, so null, a missing field and a map without
    // "iso" all end as no date.
    QString text;
    if (value.isString())
        text = value.toString();
    else if (value.isObject())
        text = value.toObject().value(QLatin1String("iso")).toString();
    if (text.isEmpty())
        return std::nullopt;
    QDateTime moment = QDateTime::fromString(text, Qt::ISODateWithMs);
    if (!moment.isValid())
        moment = QDateTime::fromString(text, Qt::ISODate);
    if (!moment.isValid())
        return std::nullopt;
    // Callers format and compare local times: a text ending in "Z" is shifted to the local zone,
    // while one without an offset is already read as local.
    return moment.toLocalTime();
}

Kapak Kapak::read(const QJsonObject &door)
{
    // Missing, null or wrongly typed fields fall back to an empty text, false or no date, so
    // reading a door cannot fail. This matters after a push, which may have set fields to null.
    Kapak kapak;
    kapak.objectId = door.value(QLatin1String("objectId")).toString();
    kapak.name = door.value(QLatin1String("name")).toString();
    if (kapak.name.isEmpty())
        kapak.name = QStringLiteral("No Name");
    kapak.isFull = door.value(QLatin1String("isFull")).toBool(false);
    kapak.isRentable = door.value(QLatin1String("isRentable")).toBool(false);
    kapak.isRented = door.value(QLatin1String("isRented")).toBool(false);
    kapak.isVip = door.value(QLatin1String("isVip")).toBool(false);
    kapak.groupName = door.value(QLatin1String("groupName")).toString();
    kapak.customerName = door.value(QLatin1String("customerName")).toString();
    kapak.customerId = door.value(QLatin1String("customerId")).toString();
    kapak.rentUserName = door.value(QLatin1String("rentUserName")).toString();
    kapak.provisionDate = readDateValue(door.value(QLatin1String("provisionDate")));
    kapak.rentStartDate = readDateValue(door.value(QLatin1String("rentStartDate")));
    kapak.rentExpiryDate = readDateValue(door.value(QLatin1String("rentExpiryDate")));
    return kapak;
}

TileState tileState(const Kapak &door, const QDateTime &now)
{
    // The comparison is strict: a rental that ends exactly at `now` still counts as rented. This
    // test must come before the plain rental test, which would otherwise catch expired rentals
    // too.
    if (door.isRented && door.rentExpiryDate && *door.rentExpiryDate < now)
        return TileState::expired;
    if (door.isRented)
        return TileState::rented;
    if (door.isFull)
        return TileState::full;
    return TileState::free;
}

TileText tileText(const Kapak &door, TileState state)
{
    // Dates are embedded left-to-right, so a mirrored board keeps day, month and year in order.
    const auto leftToRight = [](const QString &shown) -> QString {
        // U+202A opens a left-to-right embedding and U+202C closes it; without the closing mark
        // the direction would run on into the text that follows.
        return QChar(0x202A) + shown + QChar(0x202C);
    };
    TileText text;
    // Stays empty for a rental without an expiry, which leaves the fourth line blank.
    const QString rentEnd =
        door.rentExpiryDate
            ? core::Lang::txt(QStringLiteral("kiralama_bitis_gunu"),
                              {{QStringLiteral("tarih"), leftToRight(door.rentExpiryDate->toString(
                                                             QStringLiteral("dd-MM-yyyy")))}})
            : QString();
    if (state == TileState::expired) {
        text.expiredMark = true;
        text.second = core::Lang::txt(QStringLiteral("kiralama_bitti"));
        // Someone may still occupy a locker whose rental is over; the occupant is then named
        // instead of the renter.
        text.third = door.isFull ? door.customerName : door.rentUserName;
        return text;
    }
    // Tests the door and not the state, because a rented door can be occupied as well. Its state
    // is then `rented`, yet the tile shows the occupant and the time of taking.
    if (door.isFull) {
        text.third = door.customerName;
        if (door.provisionDate)
            text.fourth =
                leftToRight(door.provisionDate->toString(QStringLiteral("dd-MM-yyyy HH:mm")));
        return text;
    }
    text.second = door.groupName;
    if (state == TileState::rented) {
        text.third = door.rentUserName;
        text.fourth = rentEnd;
    }
    return text;
}

QList<DoorAction> doorActions(const Kapak &door, const Granted &granted)
{
    // Each right is asked for once and the buttons are appended in display order. With both
    // rights, a door that is full and rented gives kapakAc, kiralamaBitir, kiralamaBilgisi and
    // profiliGoster; an empty, rentable, unrented one gives kapakAc, musteriyeTanimla and
    // dolapKirala.
    const bool islem = granted(perm::dolapIslemleri);
    const bool kiralama = granted(perm::dolapKiralama);
    QList<DoorAction> actions;
    if (islem)
        actions.append(DoorAction::kapakAc);
    // A rented door is not offered for emptying, even when it is full.
    if (islem && door.isFull && !door.isRented)
        actions.append(DoorAction::dolapBosalt);
    if (kiralama && door.isRented)
        actions.append(DoorAction::kiralamaBitir);
    // The rental details and the occupant's profile below depend on the door's state alone;
    // neither right is needed for them.
    if (door.isRented)
        actions.append(DoorAction::kiralamaBilgisi);
    if (door.isFull)
        actions.append(DoorAction::profiliGoster);
    if (islem && !door.isFull)
        actions.append(DoorAction::musteriyeTanimla);
    // A door that is rented already is not offered for rent again: the rental is ended first.
    if (kiralama && !door.isFull && door.isRentable && !door.isRented)
        actions.append(DoorAction::dolapKirala);
    return actions;
}

QString actionLabelKey(DoorAction action)
{
    // The switch has no default, so a compiler can warn when a new action lacks a label. The empty
    // return after it serves only values outside the enum.
    switch (action) {
    case DoorAction::kapakAc:
        return QStringLiteral("kapak_ac");
    case DoorAction::dolapBosalt:
        return QStringLiteral("dolap_bosalt");
    case DoorAction::kiralamaBitir:
        return QStringLiteral("kiralama_bitir");
    case DoorAction::kiralamaBilgisi:
        return QStringLiteral("kiralama_bilgisi");
    case DoorAction::profiliGoster:
        return QStringLiteral("profili_goster");
    case DoorAction::musteriyeTanimla:
        return QStringLiteral("dolap_musteriye_tanimla");
    case DoorAction::dolapKirala:
        return QStringLiteral("dolap_kirala");
    }
    return {};
}

QColor actionColor(DoorAction action)
{
    switch (action) {
    case DoorAction::kapakAc:
        return QColor(0x00, 0x96, 0x88); // teal
    case DoorAction::dolapBosalt:
        return QColor(0xff, 0x57, 0x22); // deep orange
    case DoorAction::kiralamaBitir:
        return QColor(0xf4, 0x43, 0x36); // red
    case DoorAction::kiralamaBilgisi:
        return QColor(0x79, 0x55, 0x48); // brown
    case DoorAction::profiliGoster:
    // These two can share a colour without confusion: one needs a full door and the other an empty
    // one, so doorActions never lists both.
    case DoorAction::musteriyeTanimla:
        return QColor(0x3f, 0x51, 0xb5); // indigo
    case DoorAction::dolapKirala:
        return QColor(0xff, 0x98, 0x00); // orange
    }
    return {};
}

bool acceptsPush(const QJsonValue &payload, const QString &panelId)
{
    // An empty panel id is refused up front; otherwise a payload with an empty "panelId" would
    // match it.
    if (!payload.isObject() || panelId.isEmpty())
        return false;
    const QJsonObject value = payload.toObject();
    const QJsonValue panel = value.value(QLatin1String("panelId"));
    if (panel.isString() && panel.toString() == panelId)
        return true;
    // Also reached when "panelId" is present but names another panel, so a match on either field
    // is enough.
    const QJsonValue device = value.value(QLatin1String("deviceId"));
    return device.isString() && device.toString() == panelId;
}

void applyPushFields(QJsonObject &door, const QJsonObject &payload)
{
    // The door's other fields, such as its name, group and isRentable, are left as they were.
    for (const char *key : {"provisionDate", "customerName", "customerId", "isFull", "isRented",
                            "rentId", "rentStartDate", "rentExpiryDate", "rentUserName"}) {
        const QString name = QString::fromLatin1(key);
        const QJsonValue value = payload.value(name);
        // Inserting an undefined value would remove the key from the object, so null is written
        // instead. A push is a full state and not a difference: one that carries only isFull also
        // clears the renter, the customer and the dates.
        door.insert(name, value.isUndefined() ? QJsonValue() : value);
    }
}

int daysLeft(const QDateTime &expiry, const QDateTime &now)
{
    const qint64 seconds = now.secsTo(expiry);
    // Part days are dropped: 1 day and 23 hours is 169200 seconds and gives 1, and anything under
    // 24 hours gives 0, the same as a rental that has ended.
    return seconds <= 0 ? 0 : int(seconds / 86400);
}

RentalPrice readRentalPrice(const QString &text)
{
    const QString trimmed = text.trimmed();
    // An empty field is a valid fee of 0 with no error, so it has to be caught before the parser
    // sees it.
    if (trimmed.isEmpty())
        return {};
    const core::MoneyParse parsed = core::Money::parse(trimmed);
    if (!parsed.ok() || !parsed.value)
        return {0, parsed.message()};
    if (parsed.value->isNegative())
        return {0, core::Lang::txt(QStringLiteral("kiralama_bedeli_negatif_olamaz"))};
    return {parsed.value->kurus(), {}};
}

QString rentalPriceText(qint64 kurus)
{
    // Works on whole kurus, so no floating-point rounding can enter. The amount is expected to be
    // 0 or more, as readRentalPrice returns it.
    const qint64 lira = kurus / 100;
    const qint64 rest = kurus % 100;
    if (rest == 0)
        return QString::number(lira) + QStringLiteral(".0");
    // The padding keeps the place value: 1205 becomes "12.05", not "12.5". One trailing zero is
    // then cut, so 1250 becomes "12.5".
    QString fraction = QStringLiteral("%1").arg(rest, 2, 10, QLatin1Char('0'));
    if (fraction.endsWith(u'0'))
        fraction.chop(1);
    return QString::number(lira) + u'.' + fraction;
}

core::OrderedJsonObject rentalBody(const QString &kilitId, const QString &userId, qint64 kurus,
                                   bool collected, const core::KasaBankaModel &payment,
                                   const QDateTime &expiry)
{
    // A fee of 0 is sent as not collected even when the box was ticked, and then both ids below
    // stay null.
    const bool takes = kurus > 0 && collected;
    const bool cash = payment.source() == core::KasaBankaModel::nakit;
    // A default QJsonValue is null, so "kasaId" and "hesapId" are in the body in every case; at
    // most one of them holds an id.
    QJsonValue kasa;
    QJsonValue hesap;
    if (takes && cash && payment.selectedKasa())
        kasa = payment.selectedKasa()->objectId();
    if (takes && !cash && payment.selectedHesap())
        hesap = payment.selectedHesap()->objectId();
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("kilitId"), kilitId);
    body.insert(QStringLiteral("userId"), userId);
    body.insert(QStringLiteral("tahsilEdildi"), takes);
    body.insert(QStringLiteral("sourceType"), payment.source());
    body.insert(QStringLiteral("kasaId"), kasa);
    body.insert(QStringLiteral("hesapId"), hesap);
    body.insert(QStringLiteral("price"), rentalPriceText(kurus));
    // Sent as local time without an offset, so the text does not tell the zone.
    body.insert(QStringLiteral("expiryDate"),
                expiry.toLocalTime().toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")));
    return body;
}

} // namespace cabinet
