#pragma once

// The rules of a member package's detail page and its operation pages, as plain functions of the
// record, the typed texts and "now", so that every rule is checked by tables without a page, a
// server or a clock.
//
// Dates are local date-times (the pages convert what they read); days are calendar days: a day
// added keeps the time of day, and the days between two moments are how many days can be added
// to the first without passing the second. Where the clocks change, a freeze from the 1st to the
// 10th still counts 9 days and an end moved by 30 days still ends at 23:59:59.

#include "core/money/money.h"
#include "module/abonelik/model/member_package.h"

#include <QDate>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace abonelik::package_detail {

// ---- days -------------------------------------------------------------------------------------

//! Whole calendar days from `from` to `to` (read in `from`'s zone), truncated toward zero:
//! negative when `to` is earlier; 0 for an invalid moment.
qint64 calendarDaysBetween(const QDateTime &from, const QDateTime &to);
//! `date` moved by `days` calendar days at the same time of day; none when the result leaves the
//! range of dates.
std::optional<QDateTime> addCalendarDays(const QDateTime &date, qint64 days);
//! A picked start day: 00:00:00 local time.
QDateTime pickedStartOf(const QDate &day);
//! A picked end day: 23:59:59 local time.
QDateTime pickedEndOf(const QDate &day);

// ---- navigation of the detail page ------------------------------------------------------------

namespace page {
inline const QString hareketler = QStringLiteral("hareketler");
inline const QString sureDuzenle = QStringLiteral("sure_duzenle");
inline const QString paketDondurma = QStringLiteral("paket_dondurma");
inline const QString paketDevretme = QStringLiteral("paket_devretme");
inline const QString seansAdedi = QStringLiteral("seans_adedi");
inline const QString paketGrubu = QStringLiteral("paket_grubu");
inline const QString paketDescription = QStringLiteral("paket_description");
inline const QString paketPrice = QStringLiteral("paket_price");
inline const QString paketYukseltme = QStringLiteral("paket_yukseltme");
inline const QString paketUyeEkle = QStringLiteral("paket_uye_ekle");
} // namespace page

//! The page keys of the detail page, in the order of its page table.
QStringList detailPageKeys();
//! The label key of a page key; the empty text for any other key.
QString detailPageLabelKey(const QString &pageKey);

//! Whether the signed-in user holds a permission key of the module "abonelik".
using PermissionTest = std::function<bool(const QString &key)>;

enum class NavItemKind { Page, Divider, Cancel, FrozenNotice };
//! One item of the navigation: a page entry (its page key), the divider, the cancellation entry
//! ("paket_iptal") or the frozen notice ("paket_donuk_durumda").
struct NavItem
{
    NavItemKind kind = NavItemKind::Page;
    QString key;
    //! The translation key of the item's text; empty for the divider.
    QString labelKey;
    friend bool operator==(const NavItem &, const NavItem &) = default;
};

//! Open: none of "cancel", "remove" and "devredildi" is set.
bool isPackageOpen(const MemberPackage &pack);

//! The navigation of `pack` at `now`: "hareketler" always; while open, the entries whose key is
//! held ("packUpdateTime", "dondurma", "paketDevretme", "profilPaketGrubuGuncelleme",
//! "profilPaketUyeEkleme", "profilPaketAcilisFiyatiGuncelleme", "profilPaketAciklamaGuncelleme",
//! "profilPaketSeansAdediGuncelleme" for a session package), the divider, the upgrade
//! ("st_user_paket_add") and the cancellation ("st_user_paket_remove"). While frozen only the
//! freeze and the description stay, followed by the frozen notice.
QList<NavItem> navigationItems(const MemberPackage &pack, const QDateTime &now,
                               const PermissionTest &held);

// ---- freeze -----------------------------------------------------------------------------------

//! The default days of a new freeze.
inline constexpr qint64 kDefaultFreezeDays = 10;

//! A new freeze's start and end.
struct FreezeRange
{
    QDateTime start;
    QDateTime end;
};
//! The range a freeze page starts with: from `now` to the same time 10 days later.
FreezeRange defaultFreezeRange(const QDateTime &now);
//! The days a freeze from `start` to `end` counts (a picked 1st to 10th is 9, one day 0).
qint64 freezeDays(const QDateTime &start, const QDateTime &end);
//! Why a new freeze is refused: "paket_baslangic_bitis_tarihinden_sonra_olamaz" for a dated
//! freeze whose end is not after its start; the empty text when it may be sent.
QString freezeRefusal(bool unlimited, const QDateTime &start, const QDateTime &end);

//! The freeze rights of a package: freezes and frozen days allowed.
struct FreezeRights
{
    qint64 count = 0;
    qint64 days = 0;
    friend bool operator==(const FreezeRights &, const FreezeRights &) = default;
};
//! What the two rights fields start with: each right, raised to what has been used
//! ("dondurmaSayisi", "dondurulanToplamGun"); numbers and numeric texts read alike, others 0.
FreezeRights freezeRightsFieldValues(const MemberPackage &pack);
//! The typed rights, or the key of the refusal: a field that is blank or not a whole number
//! ("1.5", "-0.5", "abc") gives "dondurma_hakki_tam_sayi_olmali", a negative whole number
//! "dondurma_haklari_negatif_olamaz". The numbers read are what goes to the server.
struct FreezeRightsInput
{
    std::optional<FreezeRights> rights;
    QString refusalKey;
};
FreezeRightsInput readFreezeRights(const QString &countText, const QString &daysText);

//! The status of a freeze in the history.
enum class FreezeStatus { Broken, Active, Completed };
//! "dondurma_bozuldu", "aktif" or "tamamlandi".
QString freezeStatusKey(FreezeStatus status);

//! One entry of the freeze history as the page shows it.
struct FreezeHistoryEntry
{
    bool unlimited = false;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> expiryDate;
    std::optional<QDateTime> cancelDate;
    std::optional<QDateTime> createdAt;
    QString message;
    bool kendiDondurdu = false;
    bool kendiBozdu = false;
    //! "dondurulanGunSayisi", or when that is missing or 0 for a dated entry the days between
    //! its dates; none when neither is known.
    std::optional<qint64> days;
    FreezeStatus status = FreezeStatus::Active;
};
//! Reads a freeze record: broken off when it has a "cancelDate"; active when unlimited, without
//! an end or not past its end at `now` (a freeze not begun yet included); else completed.
FreezeHistoryEntry readFreezeEntry(const QJsonObject &record, const QDateTime &now);
//! The history as listed: newest creation first; entries without a creation time last, in the
//! order they came.
QList<FreezeHistoryEntry> freezeHistory(const QList<QJsonObject> &records, const QDateTime &now);

// ---- transfer ---------------------------------------------------------------------------------

//! What a transfer hands over and when, fixed when the package is loaded.
struct TransferTerms
{
    //! Whole days from now to the package's end, 0 once it has passed.
    qint64 days = 0;
    //! "creditCount" as a whole number, 0 when missing or not whole.
    qint64 credits = 0;
    QDateTime start;
    QDateTime end;
};
//! The terms at `now`: the days left and the credits, starting now. A package without an end
//! keeps `previousDays`.
TransferTerms transferTerms(const MemberPackage &pack, const QDateTime &now,
                            qint64 previousDays = 0);
//! The terms moved to `start`: the end follows by the same days.
TransferTerms transferStartingAt(TransferTerms terms, const QDateTime &start);
//! "bugunden_baslat" is offered once the start lies a whole day or more after `now`.
bool offersStartToday(const QDateTime &start, const QDateTime &now);

//! Where a target member's package stands against the start.
enum class TargetPlacement {
    //! The start lies within 24 hours of the package's end: "sonuna_eklendi".
    Placed,
    //! "sonuna_ekle" moves the start to the package's end.
    CanAppend,
    //! The package carries no readable end: nothing to append to.
    NoEnd,
};
TargetPlacement targetPlacement(const QJsonObject &targetPackage, const QDateTime &start);
//! The end of a target member's package ("expiryDate", local), none when missing or unreadable.
std::optional<QDateTime> targetPackageEnd(const QJsonObject &targetPackage);
//! A transferred date as the request carries it: "yyyy-MM-dd" of the local day.
QString transferDateText(const QDateTime &date);

//! A member's balance as the target cards show it: the sign inverted, two decimals with a full
//! stop ("-150.00", "20.00", "0.00"); missing or unreadable is 0.
QString memberBalanceText(const QJsonValue &balance);

// ---- duration and dates -----------------------------------------------------------------------

//! The most days that may be added in one go (a hundred years).
inline constexpr qint64 kMaxAddedDays = 36500;

//! The remaining-days tile of the dates page.
enum class RemainingTileKind { NotStarted, Ended, Days };
struct RemainingTile
{
    RemainingTileKind kind = RemainingTileKind::Ended;
    qint64 days = 0;
    friend bool operator==(const RemainingTile &, const RemainingTile &) = default;
};
//! Before the start: not started; less than a whole day before the end, or after it: ended;
//! otherwise the whole days to the end.
RemainingTile remainingTile(const QDateTime &start, const QDateTime &end, const QDateTime &now);

//! Why saving the dates as edited is refused: "degisiklik_yapmadiniz" when neither moment
//! changed, "paket_baslangic_bitis_tarihinden_sonra_olamaz" when the end is not after the start;
//! the empty text when they may be sent.
QString manualDatesRefusal(const QDateTime &storedStart, const QDateTime &storedEnd,
                           const QDateTime &editedStart, const QDateTime &editedEnd);

//! The typed days to add, or the key of the refusal: "eklenecek_gun_pozitif_olmali" for a blank
//! text, a text that is not a whole number, 0 or less; "eklenecek_gun_cok_fazla" above 36,500.
struct DaysToAdd
{
    std::optional<qint64> days;
    QString refusalKey;
};
DaysToAdd readDaysToAdd(const QString &text);
//! The end moved on by the typed days; none when the text is refused.
std::optional<QDateTime> extendedEnd(const QDateTime &end, const QString &daysText);

// ---- package group ----------------------------------------------------------------------------

//! The groups a package may be moved to that pass the search (trimmed, case ignored), the gender
//! ("true", "false"; none: every group) and the time-limit filter, in list order. A group for
//! everybody never passes a gender filter.
QList<QJsonObject> shownPackageGroups(const QList<QJsonObject> &groups, const QString &searchText,
                                      const std::optional<QString> &gender,
                                      const std::optional<bool> &timeLimit);
//! The notice of a loaded list that shows no group: "arama_sonucu_bulunamadi" when a search text
//! (blanks count) or a filter is set, else "henuz_paket_grubu_eklenmemis".
QString emptyGroupsNoticeKey(const QString &searchText, const std::optional<QString> &gender,
                             const std::optional<bool> &timeLimit);
//! The gender text of a group card: "kadin" for "true", "erkek" for "false", "herkes" otherwise.
QString groupGenderKey(const QJsonValue &gender);
//! The group a tap changes to: its "objectId", or none for a group without one or for the
//! package's current group.
std::optional<QString> groupChangeTarget(const QJsonObject &group,
                                         const std::optional<QString> &currentGroupId);

// ---- family members ---------------------------------------------------------------------------

//! A family package: its own "ailePaketi", or its catalogue package's.
bool isFamilyPackage(const MemberPackage &pack);

//! The family figures of a package.
struct FamilyCapacity
{
    //! "aileKullaniciSayisi", or the catalogue package's when the package has none; 0 (no limit)
    //! when neither is a whole number.
    qint64 capacity = 0;
    qint64 added = 0;
    //! Places left, never below 0.
    qint64 left = 0;
    //! A member may be added: places are left, or the capacity sets no limit.
    bool open = true;
    friend bool operator==(const FamilyCapacity &, const FamilyCapacity &) = default;
};
FamilyCapacity familyCapacity(const MemberPackage &pack);

// ---- single values: sessions, opening price ---------------------------------------------------

//! The session figures of a package.
struct SessionFigures
{
    //! "startCreditCount", or the current count when missing or not whole.
    qint64 start = 0;
    //! start − current when start is larger, else 0.
    qint64 used = 0;
    qint64 current = 0;
    friend bool operator==(const SessionFigures &, const SessionFigures &) = default;
};
SessionFigures sessionFigures(const MemberPackage &pack);
//! The typed session count, surrounding blanks ignored; the current count when the text is
//! blank or not a whole number.
qint64 typedSessionCount(const QString &text, qint64 current);
//! Why a session count is not sent: "degisiklik_yapmadiniz" when unchanged,
//! "seans_sayisi_negatif_olamaz" below 0; the empty text when it may be sent.
QString sessionCountRefusal(qint64 current, qint64 typed);

//! The package's opening price: "price" read as an amount, 0 when missing or unreadable.
core::Money currentOpeningPrice(const MemberPackage &pack);
//! A typed opening price: read by core::Money::parse ("1.500,50" is 1500.50); blank and unreadable
//! texts are refused with the amount's own message, a negative amount with
//! "acilis_fiyati_negatif_olamaz". 0 is a price.
struct OpeningPriceInput
{
    std::optional<core::Money> value;
    core::AmountError amountError = core::AmountError::None;
    bool negative = false;

    bool ok() const { return value.has_value(); }
    //! The translated refusal shown beside the input; empty when accepted.
    QString message() const;
};
OpeningPriceInput readOpeningPrice(const QString &text);

} // namespace abonelik::package_detail
