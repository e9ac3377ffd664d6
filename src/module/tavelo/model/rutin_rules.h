#pragma once

// The rules of the routine-class pages as plain functions: the weekday of a class, its clock
// texts, which classes a day column and the enrolment list show, when a class is full, the
// members who attend without a package, the member index of the participants dialog, a
// participant's enrolment and pre-registration dates, the day-and-time dialog's check and the
// summary of a batch. The pages only show what these decide.

#include "module/tavelo/model/saat_rules.h"

#include <QDate>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace tavelo {

// ---------------------------------------------------------------------------------------------
// A class record's values

//! A whole number of a record: a JSON number, or a text spelling a decimal integer; `fallback`
//! when missing or unreadable.
int rutinInt(const QJsonObject &record, const QString &key, int fallback = 0);
//! The weekday a value spells (3, "3", " 3"): its decimal integer; none when missing or not an
//! integer.
std::optional<int> dayNumberOf(const QJsonValue &dayName);
//! The weekday of the class view: the value's integer, Monday (1) when it has none.
int viewDayNumber(const QJsonValue &dayName);
//! The day's Turkish name, "Bilinmeyen Gün" outside 1 to 7.
QString rutinGunAdi(int dayNo);
//! "HH:mm" of an hour and a minute, each padded to two digits ("09:05").
QString clockText(int hour, int minute);
//! The class's start as a clock text (a missing hour or minute counts as 0).
QString startClock(const QJsonObject &ders);
//! The time-of-day bucket of a class by its "startHour" (missing: 0, so "gece").
QString rutinTimeBucket(const QJsonObject &ders);

// ---------------------------------------------------------------------------------------------
// Fullness

//! "customerCount", 0 when missing.
int rutinCount(const QJsonObject &ders);
//! "customerLimit", 0 when missing.
int rutinLimit(const QJsonObject &ders);
//! The seats of a class: one for personal training, else its limit.
int rutinCapacity(const QJsonObject &ders);
//! No seat is left: the count has reached the capacity (so a class without a limit is full, and
//! personal training with one member is full whatever its limit says).
bool rutinFull(const QJsonObject &ders);

// ---------------------------------------------------------------------------------------------
// Day selection

//! A record's flag: only the boolean true sets it.
bool rutinFlag(const QJsonObject &record, const QString &key);
//! The classes of weekday `dayNo` that are not removed, earliest start first (by clock text;
//! equal starts keep their order). A class whose day is not 1 to 7 is in no day.
QList<QJsonObject> gunDersleri(const QList<QJsonObject> &dersler, int dayNo);
//! The same without the free-of-charge and the paused classes: the ones a member can enrol into.
QList<QJsonObject> aktifGunDersleri(const QList<QJsonObject> &dersler, int dayNo);
//! Every class of the week by day: index 0 is Monday.
QList<QList<QJsonObject>> haftaDersleri(const QList<QJsonObject> &dersler);

// ---------------------------------------------------------------------------------------------
// Participants

//! "customerName", else "nameSurname", else `fallback`.
QString katilimciAdi(const QJsonObject &participant, const QString &fallback);
//! The participant has a start date that lies after `now` (pre-registered, not started yet). A
//! start date that cannot be read counts as started.
bool startsAfter(const QJsonObject &participant, const QDateTime &now);
//! The packages listed for the participant; none when the field is missing.
QJsonArray availablePackages(const QJsonObject &participant);

//! One class in which a member attends without a package.
struct PaketsizKayit
{
    QString customerName;
    QString customerId;
    QString dersName;
    QString dersId;
    QString gunAdi;
    QString saat;
    int dayNo = 0;
    friend bool operator==(const PaketsizKayit &, const PaketsizKayit &) = default;
};
//! Over the active classes day by day (Monday first, each day by start): every participant who
//! has started and has no package listed, in the server's order.
QList<PaketsizKayit> paketiBulunmayanlar(const QList<QJsonObject> &dersler, const QDateTime &now);
//! The same over a week already split by `haftaDersleri`.
QList<PaketsizKayit> paketiBulunmayanlar(const QList<QList<QJsonObject>> &week,
                                         const QDateTime &now);
//! How many members `paketiBulunmayanlar` names (as `paketsizUyeler` groups them), without
//! making its entries: the header's chip counts a full week at every load.
int paketsizUyeSayisi(const QList<QList<QJsonObject>> &week, const QDateTime &now);

//! One member of the package-less list with their classes, in the order first met.
struct PaketsizUye
{
    QString customerId;
    QString customerName;
    QList<PaketsizKayit> dersler;
};
//! The entries grouped by member; an entry without a member id is a member of its own name.
QList<PaketsizUye> paketsizUyeler(const QList<PaketsizKayit> &entries);

//! One class of a member in the participants dialog.
struct UyeDersi
{
    QString dersId;
    QString dersName;
    QString gunAdi;
    QString saat;
    QString branchName;
    QString coachName;
    int dayNo = 0;
};
//! One member of the participants dialog.
struct RutinUye
{
    QString userId;
    QString name;
    QList<UyeDersi> dersler;
};
//! Every member of the week's classes (removed ones left out, paused and free ones in), each
//! with their classes day by day and by start; entries without a member id are left out. Sorted
//! by name, by UTF-16 code units.
QList<RutinUye> katilimciIndeksi(const QList<QJsonObject> &dersler);
//! The members whose name contains `text` in any letter case; all for an empty text.
QList<RutinUye> uyeAra(const QList<RutinUye> &members, const QString &text);
//! "Pzt 09:00 · Çar 18:30": a member's classes on one line, the days named by `dayName`.
QString uyeDersleriSatiri(const RutinUye &member, const std::function<QString(int)> &dayName = {});

//! The enrolment time of a participant card: "dd-MM-yyyy HH:mm" in local time; the text itself
//! when it cannot be read; empty for an empty text.
QString katilimTarihi(const QString &createdAt);
//! A pre-registration's start as sent: the day at local midnight, with milliseconds and without
//! a zone ("2026-03-05T00:00:00.000").
QString onKayitBaslangici(const QDate &day);

// ---------------------------------------------------------------------------------------------
// Class changes

//! The day-and-time dialog saves only an end after its start on the same day.
bool saatAraligiGecerli(int startHour, int startMinute, int endHour, int endMinute);
//! A class turning into personal training keeps at most one participant.
bool tipDegisimiMumkun(bool toPt, int customerCount);

//! What a batch of enrolments or removals came to.
struct BatchSummary
{
    int succeeded = 0;
    int failed = 0;
    OzetTonu tone() const { return summaryTone(succeeded, failed); }
    //! The key of the banner's title.
    QString titleKey() const;
};

} // namespace tavelo
