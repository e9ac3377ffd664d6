#include "module/stravon/view/page/customer/coach_customer_row.h"

namespace stravon {

namespace {

QString coachRowText(const QJsonObject &row, QLatin1StringView key)
{
    const QJsonValue value = row.value(key);
    return value.isString() ? value.toString() : QString();
}

QString coachRowTextOrDash(const QJsonObject &row, QLatin1StringView key)
{
    const QString text = coachRowText(row, key);
    return text.trimmed().isEmpty() ? QStringLiteral("-") : text;
}

} // namespace

CoachCustomerRow CoachCustomerRow::read(const QJsonObject &row)
{
    CoachCustomerRow read;
    read.objectId = coachRowText(row, QLatin1StringView("objectId"));
    read.nameSurname = coachRowText(row, QLatin1StringView("nameSurname"));
    read.avatarUrl = coachRowText(row, QLatin1StringView("avatarUrl")).trimmed();
    read.isWoman = row.value(QLatin1StringView("isWoman")).toBool(false);
    read.branchName = coachRowText(row, QLatin1StringView("branchname"));
    read.isCustomer = row.value(QLatin1StringView("isCustomer")).toBool(false);
    read.coachName = coachRowText(row, QLatin1StringView("antrenoradi"));
    read.coachId = coachRowText(row, QLatin1StringView("coachId")).trimmed();
    read.phone = coachRowText(row, QLatin1StringView("gsmNo")).trimmed();
    return read;
}

bool CoachCustomerRow::opensCoach(const QString &noCoachText) const
{
    return !coachId.isEmpty() && coachId != noCoachText;
}

QStringList CoachCustomerRow::printRow(const QJsonObject &row)
{
    return {coachRowText(row, QLatin1StringView("objectId")),
            coachRowTextOrDash(row, QLatin1StringView("nameSurname")),
            coachRowTextOrDash(row, QLatin1StringView("antrenoradi")),
            coachRowTextOrDash(row, QLatin1StringView("gsmNo"))};
}

} // namespace stravon
