/*
 * Turns the typed texts of the branch forms into request bodies and reads state, age and creation
 * time from a branch's JSON. The two body builders share the same trimming and capacity parsing
 * but differ in how they send an emptied text. The age text depends only on the two times it is
 * given; the replaceable clock behind it is state shared by the whole process.
 */
#include "module/branch/model/branch_sube_model.h"

#include "template/template.h"

namespace branch {

namespace {

constexpr qint64 kDayMs = 24LL * 60 * 60 * 1000;

std::function<QDateTime()> &ageClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

QJsonValue textOrNull(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? QJsonValue() : QJsonValue(trimmed);
}

// Empty and unreadable texts both become null here; a caller that must tell them apart has to
// check the text first.
QJsonValue capacityValue(const QString &text)
{
    const std::optional<int> capacity = parseCapacity(text);
    return capacity ? QJsonValue(*capacity) : QJsonValue();
}

} // namespace

std::optional<int> parseCapacity(const QString &text)
{
    bool ok = false;
    // toInt also fails on overflow, so "3000000000" gives none, while " 120 " gives 120.
    const int value = text.trimmed().toInt(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QJsonObject subeOlusturBody(const SubeFormValues &values)
{
    return {
        {QStringLiteral("branchCode"), values.branchCode.trimmed()},
        {QStringLiteral("prefixCode"), textOrNull(values.prefixCode)},
        {QStringLiteral("branchName"), values.branchName.trimmed()},
        {QStringLiteral("bannerUrl"), textOrNull(values.bannerUrl)},
        {QStringLiteral("description"), textOrNull(values.description)},
        {QStringLiteral("calismaSaatleri"), textOrNull(values.calismaSaatleri)},
        {QStringLiteral("iletisimNo"), textOrNull(values.iletisimNo)},
        {QStringLiteral("salonKapasitesi"), capacityValue(values.salonKapasitesi)},
    };
}

QJsonObject subeGuncelleBody(const SubeFormValues &values)
{
    return {
        {QStringLiteral("branchName"), values.branchName.trimmed()},
        {QStringLiteral("bannerUrl"), values.bannerUrl.trimmed()},
        {QStringLiteral("description"), values.description.trimmed()},
        {QStringLiteral("calismaSaatleri"), values.calismaSaatleri.trimmed()},
        {QStringLiteral("iletisimNo"), values.iletisimNo.trimmed()},
        {QStringLiteral("salonKapasitesi"), capacityValue(values.salonKapasitesi)},
    };
}

bool isActiveSube(const QJsonObject &sube)
{
    // A missing or non-boolean "remove" reads as false, so such a branch counts as active.
    return sube.value(QStringLiteral("remove")).toBool(false) != true;
}

QString getTimeAgo(const QDateTime &createdAt, const QDateTime &now)
{
    // Counts full 24-hour spans, not calendar days: opened at 23:00 and read at 01:00 is 2 hours,
    // so 0 days; 47 hours is 1 day. A time 30 hours ahead gives -1, which is raised to 0.
    const qint64 days = std::max<qint64>(0, createdAt.msecsTo(now) / kDayMs);
    if (days == 0)
        return QStringLiteral("Bugün açıldı");
    if (days == 1)
        return QStringLiteral("Dün açıldı");
    return QString::number(days) + QStringLiteral(" gün önce açıldı");
}

void setAgeClock(std::function<QDateTime()> clock)
{
    ageClock() = std::move(clock);
}

QDateTime ageClockNow()
{
    return ageClock() ? ageClock()() : QDateTime::currentDateTime();
}

std::optional<QDateTime> subeCreatedAt(const QJsonObject &sube)
{
    const QJsonValue value = sube.value(QStringLiteral("createdAt"));
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    try {
        return tmpl::Template::toDate(value);
    } catch (const std::exception &) {
        // An unreadable date only costs the card its age line; the rest of the card is still
        // built.
        return std::nullopt;
    }
}

} // namespace branch
