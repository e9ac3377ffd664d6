/*
 * Reads a package record once into plain values and derives the freeze test, the day counts, the
 * state and the cell texts from them and a `now` given by the caller. paketDonukmu is asked first
 * by both remainingDays and packageState, so a freeze in force outranks the dates in both. The two
 * cell functions only add words and colours to those results. Nothing here reads the clock or
 * keeps state, so the cells of one row agree only when they get the same `now`.
 */
#include "module/abonelik/model/member_package.h"

#include "core/i18n/lang.h"
#include "template/template.h"

#include <QLocale>
#include <cmath>

namespace abonelik {

using core::Lang;
using tmpl::Template;

namespace {

bool flag(const QJsonObject &record, const char *key)
{
    return record.value(QLatin1String(key)).toBool(false);
}

// Only a missing key and null count as absent; 0, false and an empty text are present.
bool present(const QJsonObject &record, const char *key)
{
    const QJsonValue value = record.value(QLatin1String(key));
    return !value.isUndefined() && !value.isNull();
}

// A date of the record: text or {"iso"}; an unreadable one counts as missing.
std::optional<QDateTime> recordDate(const QJsonValue &value)
{
    try {
        const std::optional<QDateTime> date = Template::toDate(value);
        // Valid dates are brought to local time here, so the comparisons and the day texts further
        // down need no conversion of their own.
        if (date && date->isValid())
            return Template::local(*date);
    } catch (const std::exception &) {
    }
    return std::nullopt;
}

// A date of a freeze: only the text form is read.
std::optional<QDateTime> freezeDate(const QJsonValue &value)
{
    // An {"iso"} object is dropped here although recordDate would read it. A limited freeze whose
    // end came in that form has no end, and paketDonukmu then answers false.
    if (!value.isString())
        return std::nullopt;
    return recordDate(value);
}

} // namespace

// Texts come back untrimmed, so callers that parse them trim first. Arrays and objects give an
// empty text, just like null.
QString plainValueText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (value.isDouble()) {
        const double number = value.toDouble();
        // Below 1e15 a double holds whole numbers exactly, so the cast loses nothing. Large whole
        // numbers could otherwise come out with an exponent, which the integer parse in
        // memberPackageInteger cannot read.
        if (std::isfinite(number) && number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return QString();
}

// Going through the text form lets the stored types share one parse. A number outside the 64-bit
// range fails that parse too and gives 0, as does a bool, whose text is "true" or "false".
qint64 memberPackageInteger(const QJsonValue &value)
{
    bool ok = false;
    const qint64 number = plainValueText(value).trimmed().toLongLong(&ok);
    return ok ? number : 0;
}

MemberPackage readMemberPackage(const QJsonObject &record)
{
    MemberPackage pack;
    // The whole record is kept because the package detail rules read keys that have no field here,
    // such as "startCreditCount", and need to tell a missing key from a 0.
    pack.raw = record;
    pack.objectId = record.value(QLatin1String("objectId")).toString();
    // toObject() gives an empty object for any other type, so a missing "gymPacket" ends as an
    // empty name.
    pack.gymPacketName =
        record.value(QLatin1String("gymPacket")).toObject().value(QLatin1String("name")).toString();
    pack.packName = record.value(QLatin1String("packName")).toString();
    pack.status = record.value(QLatin1String("status")).toString();
    pack.startDate = recordDate(record.value(QLatin1String("startDate")));
    pack.expiryDate = recordDate(record.value(QLatin1String("expiryDate")));
    pack.isCreditable = flag(record, "isCreditable");
    // The same key is read twice: the number drives packageState, the text is what sessionsText
    // shows. A stored "2.5" therefore counts as 0 but is displayed as "2.5".
    pack.creditCount = memberPackageInteger(record.value(QLatin1String("creditCount")));
    pack.creditCountText = plainValueText(record.value(QLatin1String("creditCount")));
    // The price stays unset when absent, so priceText() can tell no price from a stored 0, which
    // reads "0".
    if (present(record, "price"))
        pack.priceText = plainValueText(record.value(QLatin1String("price")));
    pack.description = record.value(QLatin1String("description")).toString();
    pack.cancel = flag(record, "cancel");
    pack.remove = flag(record, "remove");
    pack.devredildi = flag(record, "devredildi");
    pack.hasNewUserPacket = present(record, "newUserPacket");
    pack.aileClient = flag(record, "aileClient");
    pack.ailePaketi = flag(record, "ailePaketi");
    pack.aileKullaniciSayisi =
        memberPackageInteger(record.value(QLatin1String("aileKullaniciSayisi")));
    pack.aileKatilanKullaniciSayisi =
        memberPackageInteger(record.value(QLatin1String("aileKatilanKullaniciSayisi")));
    pack.isHediye = flag(record, "isHediye");
    pack.contractApproved = present(record, "sozlesmeOnayId");
    pack.activeMeetingCountText = plainValueText(record.value(QLatin1String("activemeetingcount")));
    const QJsonValue freeze = record.value(QLatin1String("dondurma"));
    // Anything but an object leaves the freeze unset, and the package then counts as never frozen.
    if (freeze.isObject()) {
        const QJsonObject object = freeze.toObject();
        PackageFreezeState state;
        state.cancel = flag(object, "cancel");
        state.unlimited = flag(object, "unlimited");
        state.startDate = freezeDate(object.value(QLatin1String("startDate")));
        state.expiryDate = freezeDate(object.value(QLatin1String("expiryDate")));
        pack.dondurma = state;
    }
    return pack;
}

bool paketDonukmu(const MemberPackage &pack, const QDateTime &now)
{
    if (pack.cancel || pack.devredildi || pack.hasNewUserPacket || !pack.dondurma)
        return false;
    const PackageFreezeState &freeze = *pack.dondurma;
    if (freeze.cancel)
        return false;
    // This is decided before any date is looked at, so an open-ended freeze keeps the package
    // frozen even after the package's own end.
    if (freeze.unlimited)
        return true;
    // A package or a limited freeze without its end cannot be placed in time: not frozen.
    if (!pack.expiryDate || !freeze.expiryDate)
        return false;
    // Both ends are inclusive, and the earlier one decides. With the package ending on 31 March
    // and the freeze on 10 April, the package is no longer frozen on 1 April.
    return !(now > *pack.expiryDate || now > *freeze.expiryDate);
}

QString paketDondurmaMesaj(const MemberPackage &pack)
{
    // Neither the freeze's cancel flag nor the current time is looked at, so a caller that wants
    // the message only during a freeze has to ask paketDonukmu as well.
    if (!pack.dondurma)
        return QString();
    if (pack.dondurma->unlimited)
        return Lang::txt(QStringLiteral("paket_suresiz_dondurldu"));
    // A missing date leaves its side of the slash empty.
    const auto day = [](const std::optional<QDateTime> &date) {
        return date ? date->toString(QStringLiteral("dd-MM-yyyy")) : QString();
    };
    return day(pack.dondurma->startDate) + QStringLiteral(" / ") + day(pack.dondurma->expiryDate) +
           QLatin1Char(' ') + Lang::txt(QStringLiteral("tarihlerinde_donduruldu"));
}

std::optional<qint64> definedDays(const MemberPackage &pack)
{
    if (!pack.startDate || !pack.expiryDate)
        return std::nullopt;
    return Template::betweenTwoDay(*pack.startDate, *pack.expiryDate);
}

RemainingDays remainingDays(const MemberPackage &pack, const QDateTime &now)
{
    // The freeze test has to come first: it also holds for a package whose start lies ahead, which
    // would otherwise be reported as not started.
    if (paketDonukmu(pack, now))
        return {RemainingKind::Empty, 0};
    // This test also guards the dereferences of both dates below.
    if (pack.cancel || pack.devredildi || !pack.startDate || !pack.expiryDate)
        return {RemainingKind::Dash, 0};
    if (now < *pack.startDate)
        return {RemainingKind::NotStarted, 0};
    if (now > *pack.expiryDate)
        return {RemainingKind::Expired, 0};
    // Less than a whole day before the end this is 0 days and still of kind Days, while
    // packageState already answers Passive.
    return {RemainingKind::Days, Template::betweenTwoDay(now, *pack.expiryDate)};
}

PackageState packageState(const MemberPackage &pack, const QDateTime &now)
{
    // Asking for the freeze first does not hide a cancellation, because paketDonukmu is false for
    // a cancelled package.
    if (paketDonukmu(pack, now))
        return PackageState::Frozen;
    if (pack.cancel)
        return PackageState::Cancelled;
    // Without an end the package cannot be shown as running.
    if (!pack.expiryDate || Template::betweenTwoDay(now, *pack.expiryDate) < 1)
        return PackageState::Passive;
    // Sessions matter only for a creditable package: with 20 days left and a count of 0, a
    // creditable package is Passive and a time-based one Active.
    if (!pack.isCreditable || pack.creditCount > 0)
        return PackageState::Active;
    return PackageState::Passive;
}

QList<MemberPackage> listedPackages(const QList<MemberPackage> &packages, bool activeOnly)
{
    if (!activeOnly)
        return packages;
    QList<MemberPackage> listed;
    for (const MemberPackage &pack : packages) {
        // This is the stored status text, compared exactly, not the result of packageState; a
        // frozen or expired package still stored as "aktif" stays listed.
        if (pack.status == QLatin1String("aktif"))
            listed.append(pack);
    }
    return listed;
}

QColor notStartedColor()
{
    return QColor(0xf5, 0x7c, 0x00); // material orange 700
}

QColor materialRed()
{
    return QColor(0xf4, 0x43, 0x36);
}

QColor materialGreen()
{
    return QColor(0x4c, 0xaf, 0x50);
}

QString packageDateText(const std::optional<QDateTime> &date, bool frozen)
{
    if (frozen)
        return QStringLiteral(" - ");
    return date ? date->toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

QString definedDaysText(const MemberPackage &pack)
{
    const std::optional<qint64> days = definedDays(pack);
    if (!days)
        return QStringLiteral("—");
    return QString::number(*days) + QLatin1Char(' ') + Lang::txt(QStringLiteral("gun"));
}

CellText remainingDaysCell(const MemberPackage &pack, const QDateTime &now)
{
    const RemainingDays remaining = remainingDays(pack, now);
    // There is no default case, so a compiler that checks enum switches can point out a kind added
    // later.
    switch (remaining.kind) {
    case RemainingKind::Empty:
        return {QString(), QColor()};
    case RemainingKind::Dash:
        return {QStringLiteral("—"), QColor()};
    case RemainingKind::NotStarted:
        return {Lang::txt(QStringLiteral("baslamadi")), notStartedColor()};
    case RemainingKind::Expired:
        return {Lang::txt(QStringLiteral("suresi_bitti")), Template::colorRed()};
    case RemainingKind::Days:
        break;
    }
    // The limit is inclusive: 10 days left are red, 11 are green.
    return {QString::number(remaining.days) + QLatin1Char(' ') + Lang::txt(QStringLiteral("gun")),
            remaining.days <= 10 ? Template::colorRed() : Template::colorGreen()};
}

CellText statusCell(const MemberPackage &pack, const QDateTime &now)
{
    switch (packageState(pack, now)) {
    case PackageState::Frozen:
        return {Lang::txt(QStringLiteral("paket_donuk")), QColor()};
    case PackageState::Cancelled:
        return {Lang::txt(QStringLiteral("iptal")), materialRed()};
    case PackageState::Passive:
        return {Lang::txt(QStringLiteral("pasif")), materialRed()};
    case PackageState::Active:
        break;
    }
    return {Lang::txt(QStringLiteral("aktif")), materialGreen()};
}

QString priceText(const MemberPackage &pack)
{
    if (!pack.priceText)
        return QString();
    // The number is shown in its stored text form, without grouping or added decimals.
    return *pack.priceText + Lang::txt(QStringLiteral("para"));
}

QString sessionsText(const MemberPackage &pack)
{
    if (!pack.isCreditable)
        return QStringLiteral(" - ");
    // A missing count shows as "0", in line with the 0 that readMemberPackage puts into
    // creditCount.
    return pack.creditCountText.isEmpty() ? QStringLiteral("0") : pack.creditCountText;
}

QString familyNumbersText(const MemberPackage &pack)
{
    return QString::number(pack.aileKullaniciSayisi) + QLatin1Char('/') +
           QString::number(pack.aileKatilanKullaniciSayisi);
}

} // namespace abonelik
