#pragma once

// The branch management page's plain rules: the request bodies of its dialogs, the hall capacity,
// a branch's state and the age text of its card.

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace branch {

//! The texts of the create and edit dialogs' fields, as typed.
struct SubeFormValues
{
    QString branchCode;
    QString prefixCode;
    QString branchName;
    QString bannerUrl;
    QString description;
    QString calismaSaatleri;
    QString iletisimNo;
    QString salonKapasitesi;
};

//! The whole number of a capacity text (trimmed); none when it is empty or not a whole number
//! ("12a", "12.5").
std::optional<int> parseCapacity(const QString &text);

//! The create body: every key present, texts trimmed, an empty optional text null, the capacity
//! its whole number or null.
QJsonObject subeOlusturBody(const SubeFormValues &values);

//! The edit body: "branchName" and every optional key, trimmed; an optional field the user
//! emptied is sent as the empty text (the capacity as null), so the server clears it rather than
//! keeping the old value. The codes are not part of it: they cannot change.
QJsonObject subeGuncelleBody(const SubeFormValues &values);

//! A branch map is active unless its "remove" is true.
bool isActiveSube(const QJsonObject &sube);

//! The card's age line: whole days from `createdAt` to `now` (elapsed time truncated; a moment
//! in the future counts as today): "Bugün açıldı", "Dün açıldı" or "<n> gün önce açıldı".
QString getTimeAgo(const QDateTime &createdAt, const QDateTime &now);

//! The clock the page's age lines read; tests set a fixed one. Null restores the system clock.
void setAgeClock(std::function<QDateTime()> clock);
//! The time now by that clock.
QDateTime ageClockNow();

//! The creation moment of a branch map's "createdAt" (a date text or a map with "iso"); none when
//! missing or unreadable.
std::optional<QDateTime> subeCreatedAt(const QJsonObject &sube);

} // namespace branch
