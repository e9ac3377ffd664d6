#pragma once

// The member package record (server class "GymUserPackets"): one package a member holds. Read
// once into plain values; the day, status and freeze rules of the member's packages page are
// plain functions of the record and the current local time, so they are tested by tables.
//
// Reading rules of the wire:
//   - bool: true only for JSON true; anything else (missing, null, text) is false.
//   - integer: the value's text form read as a whole number ("3", 3, 3.0); missing or
//     unreadable ("2.5", "abc") is 0.
//   - date: an ISO-8601 text (or {"iso": text}) in local time; the freeze's dates accept only a
//     text. An unreadable date counts as missing.

#include <QColor>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMetaType>
#include <QString>
#include <optional>

namespace abonelik {

//! The package's current or latest freeze ("dondurma").
struct PackageFreezeState
{
    bool cancel = false;
    bool unlimited = false;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
};

//! The keys of a member package the pages read.
struct MemberPackage
{
    QString objectId;
    //! "gymPacket" "name": the name the packages page shows.
    QString gymPacketName;
    QString packName;
    QString status;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
    bool isCreditable = false;
    qint64 creditCount = 0;
    //! "creditCount" as stored, for display ("" when missing).
    QString creditCountText;
    //! "price" in its plain text form; none when missing or null.
    std::optional<QString> priceText;
    QString description;
    bool cancel = false;
    bool remove = false;
    bool devredildi = false;
    bool hasNewUserPacket = false;
    bool aileClient = false;
    bool ailePaketi = false;
    qint64 aileKullaniciSayisi = 0;
    qint64 aileKatilanKullaniciSayisi = 0;
    bool isHediye = false;
    //! "sozlesmeOnayId" present: the member approved the contract.
    bool contractApproved = false;
    //! "activemeetingcount" as text; empty when missing.
    QString activeMeetingCountText;
    std::optional<PackageFreezeState> dondurma;
    //! The record as it came, handed on to the pages that open one package.
    QJsonObject raw;
};

//! Reads a member package record (a JSON object with "__className" "GymUserPackets").
MemberPackage readMemberPackage(const QJsonObject &record);
//! The whole number of an integer key: its text form read as an integer; 0 when missing or
//! unreadable.
qint64 memberPackageInteger(const QJsonValue &value);
//! A value's plain text form: a whole number as its digits, another number in its shortest
//! form, a text as it is; empty for missing or null.
QString plainValueText(const QJsonValue &value);

// ---- rules of the member's packages page ------------------------------------------------------

//! The frozen test (`paketDonukmu`): not when cancelled, transferred, replaced, without a freeze
//! or with a cancelled one; an open-ended freeze is frozen; otherwise frozen unless `now` lies
//! strictly after the package's or the freeze's end. A freeze that has not begun yet counts.
bool paketDonukmu(const MemberPackage &pack, const QDateTime &now);

//! The freeze message (`paketDondurmaMesaj`): "paket_suresiz_dondurldu" for an open-ended
//! freeze, else "dd-MM-yyyy / dd-MM-yyyy tarihlerinde_donduruldu"; empty without a freeze.
QString paketDondurmaMesaj(const MemberPackage &pack);

//! Whole days from the start to the end; none when a date is missing.
std::optional<qint64> definedDays(const MemberPackage &pack);

//! What the remaining-days cell says.
enum class RemainingKind { Empty, Dash, NotStarted, Expired, Days };
struct RemainingDays
{
    RemainingKind kind = RemainingKind::Dash;
    qint64 days = 0;
};
//! The remaining-days rule: frozen → empty; cancelled, transferred or a date missing → "—";
//! before the start → not started; after the end → expired; else the whole days left.
RemainingDays remainingDays(const MemberPackage &pack, const QDateTime &now);

//! The state the status cell shows.
enum class PackageState { Frozen, Cancelled, Passive, Active };
//! The status rule: frozen; cancelled; less than a whole day to the end (or no end) → passive;
//! time-based or sessions left → active; else passive.
PackageState packageState(const MemberPackage &pack, const QDateTime &now);

//! The packages the table lists: all, or with `activeOnly` those whose "status" is "aktif".
QList<MemberPackage> listedPackages(const QList<MemberPackage> &packages, bool activeOnly);

// ---- formatters -------------------------------------------------------------------------------

//! A cell's text and colour; an invalid colour is the normal text colour.
struct CellText
{
    QString text;
    QColor color;
    friend bool operator==(const CellText &, const CellText &) = default;
};

//! " - " when frozen, else the date as "dd-MM-yyyy" (empty when missing).
QString packageDateText(const std::optional<QDateTime> &date, bool frozen);
//! "N gün", or "—" when a date is missing.
QString definedDaysText(const MemberPackage &pack);
CellText remainingDaysCell(const MemberPackage &pack, const QDateTime &now);
CellText statusCell(const MemberPackage &pack, const QDateTime &now);
//! The price and the currency word without a blank; empty when there is no price.
QString priceText(const MemberPackage &pack);
//! "creditCount" of a session package, " - " for a time-based one.
QString sessionsText(const MemberPackage &pack);
//! "aile: total/joined" numbers of a family package.
QString familyNumbersText(const MemberPackage &pack);

//! Colours of the rules: the material orange 700, red and green.
QColor notStartedColor();
QColor materialRed();
QColor materialGreen();

} // namespace abonelik

Q_DECLARE_METATYPE(abonelik::MemberPackage)
