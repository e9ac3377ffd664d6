/*
 * Holds stateless rules for guest cards, visit months and absence filters. Moments are converted
 * to local time before their calendar parts are compared, and unreadable server values are skipped
 * rather than reported. visitMonths yields first-of-month dates that visitGrid can take as its
 * month, and visitGridRows sizes the resulting cells.
 */
#include "module/geciskontrol/model/member_entry_rules.h"

#include "core/text/turkish_text.h"

#include <QRegularExpression>

namespace geciskontrol {

QString leftToRightText(const QString &text)
{
    return text.isEmpty() ? text : QChar(0x2066) + text + QChar(0x2069);
}

QString misafirInitials(const QString &uname)
{
    const QString name = uname.trimmed();
    if (name.isEmpty())
        return QStringLiteral("?");
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList words = name.split(blanks, Qt::SkipEmptyParts);
    QString initials;
    for (qsizetype index = 0; index < words.size() && index < 2; ++index)
        initials += words.at(index).left(1);
    // Turkish casing keeps the dot: "ali ihsan kaya" gives "ai", then "Aİ".
    return core::TurkishText::toUpper(initials);
}

int misafirBuAy(const QList<QJsonObject> &passes, const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    int count = 0;
    for (const QJsonObject &pass : passes) {
        const QString text = pass.value(QStringLiteral("startDate")).toString();
        QDateTime at = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (!at.isValid())
            at = QDateTime::fromString(text, Qt::ISODate);
        if (!at.isValid())
            continue;
        // Local time decides the month: a pass late on the last UTC evening may already belong to
        // the next month here.
        const QDate day = at.toLocalTime().date();
        if (day.year() == today.year() && day.month() == today.month())
            ++count;
    }
    return count;
}

QList<QDate> visitMonths(const QDateTime &now)
{
    const QDate today = now.toLocalTime().date();
    // Starting from day 1 keeps addMonths from shortening the day, as it would going from the 31st
    // to a 30-day month.
    QDate month(today.year(), today.month(), 1);
    QList<QDate> months{month};
    for (int step = 0; step < 12; ++step) {
        month = month.addMonths(-1);
        months.append(month);
    }
    return months;
}

QList<VisitDay> visitGrid(const QDate &month, const QJsonArray &days, const QDateTime &now)
{
    const QDate first(month.year(), month.month(), 1);
    const int length = first.daysInMonth();
    // One extra slot lets the day number be the index; slot 0 stays unused.
    QList<bool> visited(length + 1, false);
    for (const QJsonValue entry : days) {
        const QJsonObject day = entry.toObject();
        const QJsonValue number = day.value(QStringLiteral("day"));
        if (!number.isDouble() || day.value(QStringLiteral("visited")) != QJsonValue(true))
            continue;
        const double value = number.toDouble();
        // The range is tested before the cast to int, so a huge number is never converted; 3.5
        // fails the last test.
        if (value < 1 || value > length || value != double(int(value)))
            continue;
        visited[int(value)] = true;
    }
    QList<VisitDay> cells;
    cells.reserve(length);
    for (int day = 1; day <= length; ++day) {
        const QDateTime start(first.addDays(day - 1), QTime(0, 0));
        VisitDayState state = VisitDayState::upcoming;
        // A visit wins over the clock. Today, if unvisited, is already missed just after midnight.
        if (visited.at(day))
            state = VisitDayState::visited;
        else if (now > start)
            state = VisitDayState::missed;
        cells.append({day, state});
    }
    return cells;
}

int visitGridRows(int dayCount)
{
    // Rounds up: 31 days give 40 / 10 = 4 rows, 30 give 39 / 10 = 3.
    return dayCount <= 0 ? 0 : (dayCount + kVisitGridColumns - 1) / kVisitGridColumns;
}

DevamsizlikParams devamsizlikParams(const std::optional<QString> &dayId,
                                    const std::optional<QString> &maxDayId,
                                    const std::optional<QString> &statusId)
{
    DevamsizlikParams params;
    bool ok = false;
    if (dayId) {
        const int days = dayId->toInt(&ok);
        params.dayCount = ok ? days : 14;
    }
    if (maxDayId && *maxDayId != u"hepsi") {
        const int days = maxDayId->toInt(&ok);
        params.maxDay = ok ? days : 120;
    }
    params.status = statusId ? *statusId : QStringLiteral("hepsi");
    return params;
}

} // namespace geciskontrol
