/*
 * Holds the decisions behind the pages of one package: which entries the navigation offers, what
 * each page shows at first, and when an input is refused. Refusals are translation keys, empty
 * when the input passes; only the opening price gives a finished message. Full days are counted by
 * calendarDaysBetween and dates moved by addCalendarDays, so the pages agree on what a day is.
 * Many rules read `pack.raw`, either for keys without a field or to tell a missing key from 0. The
 * current time is always passed in.
 */
#include "module/abonelik/model/package_detail_rules.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/package_numbers.h"
#include "module/abonelik/model/packet_group_record.h"
#include "template/template.h"

#include <QTimeZone>
#include <algorithm>
#include <cmath>
#include <exception>

namespace abonelik::package_detail {

using tmpl::Template;

namespace {

// Far beyond any date a package uses, and small enough that the day arithmetic cannot overflow.
constexpr qint64 kPkgRulesMaxDaySpan = 3'650'000;

// A date of a record (ISO text or {"iso": text}) in local time; none when missing or unreadable.
std::optional<QDateTime> pkgRulesDate(const QJsonValue &value)
{
    try {
        const std::optional<QDateTime> date = Template::toDate(value);
        if (date && date->isValid())
            return Template::local(*date);
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// A whole number from the value's text form ("3", 3, 3.0); none when missing or not whole.
std::optional<qint64> pkgRulesWhole(const QJsonValue &value)
{
    // Unlike memberPackageInteger this keeps an unreadable value apart from 0, so each caller can
    // pick its own fallback.
    bool ok = false;
    const qint64 number = plainValueText(value).trimmed().toLongLong(&ok);
    return ok ? std::optional<qint64>(number) : std::nullopt;
}

bool pkgRulesPresent(const QJsonValue &value)
{
    return !value.isUndefined() && !value.isNull();
}

} // namespace

// ---- days -------------------------------------------------------------------------------------

qint64 calendarDaysBetween(const QDateTime &from, const QDateTime &to)
{
    // An invalid date gives 0, which callers cannot tell from two moments less than a day apart.
    if (!from.isValid() || !to.isValid())
        return 0;
    // Both dates must be taken in the same zone, or the calendar difference could be off by a day.
    const QDateTime end = to.toTimeZone(from.timeZone());
    // This counts the midnights crossed; the steps below reduce it to full days.
    qint64 days = from.date().daysTo(end.date());
    const QDateTime reached = from.addDays(days);
    // Rounds towards zero. From 1 May 18:00 to 3 May 09:00 the dates differ by 2, but two days on
    // is 3 May 18:00, past the end, so the result is 1. The reverse direction gives -1. Since
    // addDays keeps the clock time, a day shortened or lengthened by a clock change still counts
    // as one.
    if (days > 0 && reached > to)
        --days;
    else if (days < 0 && reached < to)
        ++days;
    return days;
}

std::optional<QDateTime> addCalendarDays(const QDateTime &date, qint64 days)
{
    // The span is tested before the date is moved, so an absurd number of days never reaches
    // addDays. Negative days move backwards.
    if (!date.isValid() || days > kPkgRulesMaxDaySpan || days < -kPkgRulesMaxDaySpan)
        return std::nullopt;
    const QDateTime moved = date.addDays(days);
    if (!moved.isValid())
        return std::nullopt;
    return moved;
}

QDateTime pickedStartOf(const QDate &day)
{
    return QDateTime(day, QTime(0, 0));
}

QDateTime pickedEndOf(const QDate &day)
{
    // The last second of the day makes the picked day count as part of the period. It also lets
    // start and end fall on the same day: the end is then still later than the start, as
    // manualDatesRefusal demands.
    return QDateTime(day, QTime(23, 59, 59));
}

// ---- navigation -------------------------------------------------------------------------------

QStringList detailPageKeys()
{
    // detailPageLabelKey accepts only keys from this list, so a page added to the navigation but
    // not here would have an empty label.
    return {page::hareketler,     page::sureDuzenle, page::paketDondurma,    page::paketDevretme,
            page::seansAdedi,     page::paketGrubu,  page::paketDescription, page::paketPrice,
            page::paketYukseltme, page::paketUyeEkle};
}

QString detailPageLabelKey(const QString &pageKey)
{
    if (pageKey == page::hareketler)
        return QStringLiteral("paket_hareketleri");
    // Every other page is labelled by its own key.
    return detailPageKeys().contains(pageKey) ? pageKey : QString();
}

bool isPackageOpen(const MemberPackage &pack)
{
    // Dates, freeze and replacement by a newer package are not considered: an expired package is
    // still open.
    return !pack.cancel && !pack.remove && !pack.devredildi;
}

QList<NavItem> navigationItems(const MemberPackage &pack, const QDateTime &now,
                               const PermissionTest &held)
{
    // Without a permission test no permission counts as held, and the empty test is not called.
    const auto has = [&held](const char *key) { return held && held(QLatin1String(key)); };
    const auto entry = [](const QString &key) {
        return NavItem{NavItemKind::Page, key, detailPageLabelKey(key)};
    };

    // This page needs no permission and is the only entry left for a package that is not open.
    QList<NavItem> items{entry(page::hareketler)};
    if (!isPackageOpen(pack))
        return items;

    const bool frozen = paketDonukmu(pack, now);
    const bool unfrozen = !frozen;
    if (unfrozen && has("packUpdateTime"))
        items.append(entry(page::sureDuzenle));
    // Not tied to `unfrozen`, so the freeze page stays reachable while a freeze is in force. The
    // description entry below is handled alike.
    if (has("dondurma"))
        items.append(entry(page::paketDondurma));
    if (unfrozen && has("paketDevretme"))
        items.append(entry(page::paketDevretme));
    if (unfrozen && has("profilPaketGrubuGuncelleme"))
        items.append(entry(page::paketGrubu));
    if (unfrozen && has("profilPaketUyeEkleme"))
        items.append(entry(page::paketUyeEkle));
    if (unfrozen && has("profilPaketAcilisFiyatiGuncelleme"))
        items.append(entry(page::paketPrice));
    if (has("profilPaketAciklamaGuncelleme"))
        items.append(entry(page::paketDescription));
    // A time-based package has no sessions to edit, so the permission alone is not enough.
    if (unfrozen && pack.isCreditable && has("profilPaketSeansAdediGuncelleme"))
        items.append(entry(page::seansAdedi));
    items.append(NavItem{NavItemKind::Divider, QString(), QString()});
    if (unfrozen && has("st_user_paket_add"))
        items.append(entry(page::paketYukseltme));
    if (unfrozen && has("st_user_paket_remove"))
        items.append(NavItem{NavItemKind::Cancel, QStringLiteral("paket_iptal"),
                             QStringLiteral("paket_iptal")});
    // Both entries after the divider require an unfrozen package, so during a freeze this notice
    // stands there alone.
    if (frozen)
        items.append(NavItem{NavItemKind::FrozenNotice, QStringLiteral("paket_donuk_durumda"),
                             QStringLiteral("paket_donuk_durumda")});
    return items;
}

// ---- freeze -----------------------------------------------------------------------------------

FreezeRange defaultFreezeRange(const QDateTime &now)
{
    // If the end cannot be computed it falls back to `now`; the range is then empty, and
    // freezeRefusal turns it down for a limited freeze.
    return {now, addCalendarDays(now, kDefaultFreezeDays).value_or(now)};
}

qint64 freezeDays(const QDateTime &start, const QDateTime &end)
{
    return calendarDaysBetween(start, end);
}

QString freezeRefusal(bool unlimited, const QDateTime &start, const QDateTime &end)
{
    // Equal start and end are refused too. For an unlimited freeze the dates are not looked at.
    if (!unlimited && !(end > start))
        return QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz");
    return QString();
}

FreezeRights freezeRightsFieldValues(const MemberPackage &pack)
{
    const auto number = [&pack](const char *key) {
        return memberPackageInteger(pack.raw.value(QLatin1String(key)));
    };
    // Each figure is the larger of two stored keys, with a missing one counting as 0: 3 and 5 give
    // 5, and 3 with nothing gives 3.
    return {std::max(number("dondurmaHakkiSayisi"), number("dondurmaSayisi")),
            std::max(number("dondurmaHakkiGunSayisi"), number("dondurulanToplamGun"))};
}

FreezeRightsInput readFreezeRights(const QString &countText, const QString &daysText)
{
    const std::optional<qint64> count = readWholeNumber(countText);
    const std::optional<qint64> days = readWholeNumber(daysText);
    // Readability is judged for both inputs before the sign of either, so "abc" with "-1" gets the
    // whole-number message. Zero passes in both.
    if (!count || !days)
        return {std::nullopt, QStringLiteral("dondurma_hakki_tam_sayi_olmali")};
    if (*count < 0 || *days < 0)
        return {std::nullopt, QStringLiteral("dondurma_haklari_negatif_olamaz")};
    return {FreezeRights{*count, *days}, QString()};
}

QString freezeStatusKey(FreezeStatus status)
{
    switch (status) {
    case FreezeStatus::Broken:
        return QStringLiteral("dondurma_bozuldu");
    case FreezeStatus::Active:
        return QStringLiteral("aktif");
    case FreezeStatus::Completed:
        return QStringLiteral("tamamlandi");
    }
    return QString();
}

FreezeHistoryEntry readFreezeEntry(const QJsonObject &record, const QDateTime &now)
{
    FreezeHistoryEntry entry;
    entry.unlimited = record.value(QLatin1String("unlimited")).toBool(false);
    entry.startDate = pkgRulesDate(record.value(QLatin1String("startDate")));
    entry.expiryDate = pkgRulesDate(record.value(QLatin1String("expiryDate")));
    entry.cancelDate = pkgRulesDate(record.value(QLatin1String("cancelDate")));
    entry.createdAt = pkgRulesDate(record.value(QLatin1String("createdAt")));
    entry.message = record.value(QLatin1String("message")).toString();
    entry.kendiDondurdu = record.value(QLatin1String("kendiDondurdu")).toBool(false);
    entry.kendiBozdu = record.value(QLatin1String("kendiBozdu")).toBool(false);

    entry.days = pkgRulesWhole(record.value(QLatin1String("dondurulanGunSayisi")));
    // A stored 0 is treated like a missing count and worked out from the dates: 1 May to 11 May at
    // the same hour gives 10. An unlimited freeze keeps whatever was stored.
    if ((!entry.days || *entry.days == 0) && !entry.unlimited && entry.startDate &&
        entry.expiryDate)
        entry.days = freezeDays(*entry.startDate, *entry.expiryDate);

    // The raw value is asked, not the parsed date, so a cancel date that cannot be read still
    // marks the freeze as broken. Otherwise a freeze without an end, or at its exact end, is still
    // active, as is one that has not begun.
    if (pkgRulesPresent(record.value(QLatin1String("cancelDate"))))
        entry.status = FreezeStatus::Broken;
    else if (entry.unlimited || !entry.expiryDate || !(now > *entry.expiryDate))
        entry.status = FreezeStatus::Active;
    else
        entry.status = FreezeStatus::Completed;
    return entry;
}

QList<FreezeHistoryEntry> freezeHistory(const QList<QJsonObject> &records, const QDateTime &now)
{
    QList<FreezeHistoryEntry> entries;
    entries.reserve(records.size());
    for (const QJsonObject &record : records)
        entries.append(readFreezeEntry(record, now));
    std::stable_sort(entries.begin(), entries.end(),
                     [](const FreezeHistoryEntry &a, const FreezeHistoryEntry &b) {
                         // Entries without a creation date go after the dated ones. Two undated
                         // entries must compare as equal, which the sort requires of its ordering,
                         // and so keep their incoming order.
                         if (!a.createdAt || !b.createdAt)
                             return a.createdAt.has_value() && !b.createdAt.has_value();
                         // Newest first.
                         return *a.createdAt > *b.createdAt;
                     });
    return entries;
}

// ---- transfer ---------------------------------------------------------------------------------

TransferTerms transferTerms(const MemberPackage &pack, const QDateTime &now, qint64 previousDays)
{
    TransferTerms terms;
    // A package that has already ended has 0 days to hand over, not a negative number.
    // `previousDays` is used only when the package has no end.
    terms.days = pack.expiryDate ? std::max<qint64>(0, calendarDaysBetween(now, *pack.expiryDate))
                                 : previousDays;
    terms.credits = pack.creditCount;
    return transferStartingAt(terms, now);
}

TransferTerms transferStartingAt(TransferTerms terms, const QDateTime &start)
{
    // The number of days stays fixed and the end follows the start: 20 days from 1 May end on 21
    // May, and moving the start to 10 May moves the end to 30 May. If the end cannot be computed
    // it equals the start.
    terms.start = start;
    terms.end = addCalendarDays(start, terms.days).value_or(start);
    return terms;
}

bool offersStartToday(const QDateTime &start, const QDateTime &now)
{
    // The start has to lie at least one full day ahead; a start only a few hours away gives 0 and
    // no offer.
    return calendarDaysBetween(now, start) > 0;
}

std::optional<QDateTime> targetPackageEnd(const QJsonObject &targetPackage)
{
    return pkgRulesDate(targetPackage.value(QLatin1String("expiryDate")));
}

TargetPlacement targetPlacement(const QJsonObject &targetPackage, const QDateTime &start)
{
    const std::optional<QDateTime> end = targetPackageEnd(targetPackage);
    if (!end)
        return TargetPlacement::NoEnd;
    // Zero means less than a full day apart in either direction, so the hours need not match.
    return calendarDaysBetween(start, *end) == 0 ? TargetPlacement::Placed
                                                 : TargetPlacement::CanAppend;
}

QString transferDateText(const QDateTime &date)
{
    return Template::local(date).date().toString(QStringLiteral("yyyy-MM-dd"));
}

QString memberBalanceText(const QJsonValue &balance)
{
    // Missing values, other types and texts that are not numbers all stay or become 0.
    double number = 0;
    if (balance.isDouble())
        number = balance.toDouble();
    else if (balance.isString())
        number = balance.toString().trimmed().toDouble();
    const core::Money shown =
        Template::toBakiye(core::Money::fromDouble(number).value_or(core::Money()));
    const qint64 kurus = shown.kurus();
    // The sign is taken off first and written separately, because a whole part of 0 cannot carry
    // it: -5 kurus gives "-0.05". The cents are padded to two digits, so 1205 gives "12.05".
    const qint64 whole = (kurus < 0 ? -kurus : kurus) / 100;
    const qint64 cents = (kurus < 0 ? -kurus : kurus) % 100;
    return (kurus < 0 ? QStringLiteral("-") : QString()) + QString::number(whole) + u'.' +
           QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
}

// ---- duration and dates -----------------------------------------------------------------------

RemainingTile remainingTile(const QDateTime &start, const QDateTime &end, const QDateTime &now)
{
    if (now < start)
        return {RemainingTileKind::NotStarted, 0};
    if (now > end)
        return {RemainingTileKind::Ended, 0};
    const qint64 days = calendarDaysBetween(now, end);
    // Less than a full day before the end the tile already says ended, unlike remainingDays, which
    // still reports days there.
    if (days <= 0)
        return {RemainingTileKind::Ended, 0};
    return {RemainingTileKind::Days, days};
}

QString manualDatesRefusal(const QDateTime &storedStart, const QDateTime &storedEnd,
                           const QDateTime &editedStart, const QDateTime &editedEnd)
{
    // Asked first, so stored dates that are themselves out of order but were not touched are
    // reported as unchanged.
    if (editedStart == storedStart && editedEnd == storedEnd)
        return QStringLiteral("degisiklik_yapmadiniz");
    if (!(editedEnd > editedStart))
        return QStringLiteral("paket_baslangic_bitis_tarihinden_sonra_olamaz");
    return QString();
}

DaysToAdd readDaysToAdd(const QString &text)
{
    const std::optional<qint64> days = readWholeNumber(text);
    // Unreadable text, 0 and negative numbers share one message. The upper limit below is itself
    // still accepted.
    if (!days || *days <= 0)
        return {std::nullopt, QStringLiteral("eklenecek_gun_pozitif_olmali")};
    if (*days > kMaxAddedDays)
        return {std::nullopt, QStringLiteral("eklenecek_gun_cok_fazla")};
    return {days, QString()};
}

std::optional<QDateTime> extendedEnd(const QDateTime &end, const QString &daysText)
{
    // Uses the same check as the input, so a text that readDaysToAdd refuses has no new end to
    // show. None can also mean that the date could not be moved that far.
    const DaysToAdd days = readDaysToAdd(daysText);
    if (!days.days)
        return std::nullopt;
    return addCalendarDays(end, *days.days);
}

// ---- package group ----------------------------------------------------------------------------

QList<QJsonObject> shownPackageGroups(const QList<QJsonObject> &groups, const QString &searchText,
                                      const std::optional<QString> &gender,
                                      const std::optional<bool> &timeLimit)
{
    PacketGroupFilters filters;
    // The query is trimmed and put in lower case here, before it reaches filterPacketGroups.
    filters.searchQuery = searchText.trimmed().toLower();
    filters.gender = gender;
    filters.timeLimit = timeLimit;
    return filterPacketGroups(groups, filters);
}

QString emptyGroupsNoticeKey(const QString &searchText, const std::optional<QString> &gender,
                             const std::optional<bool> &timeLimit)
{
    // The two filters are tested for being set, not for their value: `timeLimit` set to false
    // still narrows the list, so an empty list then means nothing matched.
    if (!searchText.isEmpty() || gender || timeLimit)
        return QStringLiteral("arama_sonucu_bulunamadi");
    return QStringLiteral("henuz_paket_grubu_eklenmemis");
}

QString groupGenderKey(const QJsonValue &gender)
{
    const std::optional<QString> value = packetGroupGender(gender);
    // No gender means the group is open to everyone. Otherwise the value is a text, and any text
    // but "true" gives "erkek".
    if (!value)
        return QStringLiteral("herkes");
    return *value == QLatin1String("true") ? QStringLiteral("kadin") : QStringLiteral("erkek");
}

std::optional<QString> groupChangeTarget(const QJsonObject &group,
                                         const std::optional<QString> &currentGroupId)
{
    const QString id = plainValueText(group.value(QLatin1String("objectId")));
    // Picking the group the package is already in is no change, so it yields no target, just like
    // a group without an id.
    if (id.isEmpty() || (currentGroupId && *currentGroupId == id))
        return std::nullopt;
    return id;
}

// ---- family members ---------------------------------------------------------------------------

bool isFamilyPackage(const MemberPackage &pack)
{
    // Either source is enough. The package's own false does not override a true in the catalogue
    // record.
    if (pack.ailePaketi)
        return true;
    const QJsonValue catalogue = pack.raw.value(QLatin1String("gymPacket"));
    return catalogue.isObject() &&
           catalogue.toObject().value(QLatin1String("ailePaketi")).toBool(false);
}

FamilyCapacity familyCapacity(const MemberPackage &pack)
{
    // Read from the raw record because the parsed field has already turned a missing capacity into
    // 0, which would look like no limit.
    QJsonValue capacity = pack.raw.value(QLatin1String("aileKullaniciSayisi"));
    // The catalogue's capacity stands in only for a missing one: an own 0 means no limit.
    if (!pkgRulesPresent(capacity))
        capacity = pack.raw.value(QLatin1String("gymPacket"))
                       .toObject()
                       .value(QLatin1String("aileKullaniciSayisi"));
    FamilyCapacity figures;
    figures.capacity = pkgRulesWhole(capacity).value_or(0);
    figures.added =
        pkgRulesWhole(pack.raw.value(QLatin1String("aileKatilanKullaniciSayisi"))).value_or(0);
    figures.left = std::max<qint64>(0, figures.capacity - figures.added);
    // `open` and `left` answer different questions. Capacity 4 with 5 added gives left 0 and not
    // open; capacity 0 also gives left 0 but is open, so `left` alone must not decide whether a
    // member can be added.
    figures.open = figures.capacity <= 0 || figures.capacity - figures.added > 0;
    return figures;
}

// ---- single values ----------------------------------------------------------------------------

SessionFigures sessionFigures(const MemberPackage &pack)
{
    SessionFigures figures;
    figures.current = pkgRulesWhole(pack.raw.value(QLatin1String("creditCount"))).value_or(0);
    // Without a stored starting count the current one stands in, so nothing appears as used.
    figures.start =
        pkgRulesWhole(pack.raw.value(QLatin1String("startCreditCount"))).value_or(figures.current);
    // A start of 10 and a current count of 7 give 3 used; a current count raised to 12 gives 0,
    // not -2.
    figures.used = figures.start > figures.current ? figures.start - figures.current : 0;
    return figures;
}

qint64 typedSessionCount(const QString &text, qint64 current)
{
    // Text that is not a whole number falls back to the current count, which sessionCountRefusal
    // then reports as no change.
    return readWholeNumber(text).value_or(current);
}

QString sessionCountRefusal(qint64 current, qint64 typed)
{
    // Tested before the sign, so a negative stored count left as it is counts as unchanged.
    if (typed == current)
        return QStringLiteral("degisiklik_yapmadiniz");
    if (typed < 0)
        return QStringLiteral("seans_sayisi_negatif_olamaz");
    return QString();
}

core::Money currentOpeningPrice(const MemberPackage &pack)
{
    if (!pack.priceText)
        return core::Money();
    bool ok = false;
    // The parse expects a decimal point whatever the user's locale. A missing price, an unreadable
    // one and one that Money cannot hold all end as a default Money.
    const double number = pack.priceText->trimmed().toDouble(&ok);
    if (!ok)
        return core::Money();
    return core::Money::fromDouble(number).value_or(core::Money());
}

QString OpeningPriceInput::message() const
{
    // A reading error goes before the sign. An empty message means the input carries neither
    // fault.
    if (amountError != core::AmountError::None)
        return core::amountErrorMessage(amountError);
    if (negative)
        return core::Lang::txt(QStringLiteral("acilis_fiyati_negatif_olamaz"));
    return QString();
}

OpeningPriceInput readOpeningPrice(const QString &text)
{
    OpeningPriceInput input;
    const core::MoneyParse parsed = core::Money::parse(text);
    if (!parsed.ok() || !parsed.value) {
        // A parse that reports success but brings no value is recorded as not a number, so a
        // result without a value always has a reason.
        input.amountError = parsed.ok() ? core::AmountError::NotANumber : parsed.error;
        return input;
    }
    // `value` stays unset for a negative price, so only an accepted price, zero included, ever
    // carries one.
    if (parsed.value->isNegative()) {
        input.negative = true;
        return input;
    }
    input.value = parsed.value;
    return input;
}

} // namespace abonelik::package_detail
