/*
 * Works out who owes what and when for a sale: running totals, refusal keys for new payments, and
 * dated schedules. Both schedule builders take their dates from addMonthsClamped, counting from
 * the first date. Typed card-plan text passes through readCardPlan into a CardPlan, which
 * cardPlanSchedule can then expand into charges.
 */
#include "module/abonelik/model/sale_plan.h"

#include <QTime>

namespace abonelik::sale {

using core::Money;

SaleTotals saleTotals(Money price, const QList<Collection> &collections,
                      const QList<Instalment> &instalments)
{
    SaleTotals totals;
    for (const Collection &collection : collections)
        totals.collected += collection.amount;
    for (const Instalment &instalment : instalments)
        totals.scheduled += instalment.amount;
    totals.open = price - totals.collected - totals.scheduled;
    return totals;
}

QDateTime addMonthsClamped(const QDateTime &date, int months)
{
    // Months are added to the 1st, which exists in every month, and the day number is put back
    // afterwards: 31 January plus 1 goes to 1 February, then to day 28 or 29. The time of day is
    // dropped.
    const QDate day = date.date();
    const QDate firstOfMonth = QDate(day.year(), day.month(), 1).addMonths(months);
    const int clampedDay = qMin(day.day(), firstOfMonth.daysInMonth());
    return QDateTime(QDate(firstOfMonth.year(), firstOfMonth.month(), clampedDay), QTime(0, 0));
}

QList<Instalment> instalmentPlan(Money total, int count, const QDateTime &firstDue)
{
    QList<Instalment> plan;
    const QList<Money> shares = total.split(count);
    // Counting from firstDue, not from the previous due date, stops a clamped February from
    // pulling later dates down to the 28th.
    for (int i = 0; i < shares.size(); ++i)
        plan.append({i == 0 ? firstDue : addMonthsClamped(firstDue, i), shares.at(i)});
    return plan;
}

std::optional<int> wholeNumber(const QString &text)
{
    bool ok = false;
    // A minus sign is accepted here, so callers that need a count check the range themselves, as
    // readCardPlan does.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<int>(value) : std::nullopt;
}

std::optional<QString> collectionRefusal(Money amount, Money open)
{
    // Tested before the open amount, so a zero entry gets this key even when nothing is open. An
    // amount equal to the open one passes.
    if (amount <= Money())
        return QStringLiteral("tahsilat_sifirdan_buyuk_olmali");
    if (amount > open)
        return QStringLiteral("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz");
    return std::nullopt;
}

std::optional<QString> instalmentRefusal(Money amount, Money open, const QDateTime &due)
{
    if (!due.isValid())
        return QStringLiteral("tarih_secin");
    return collectionRefusal(amount, open);
}

QList<Instalment> cardPlanSchedule(const CardPlan &plan)
{
    QList<Instalment> schedule;
    if (!plan.start)
        return schedule;
    const QDateTime start(*plan.start, QTime(0, 0));
    // Negative steps and counts are treated as 0 here as well, since a CardPlan can be filled
    // without readCardPlan.
    const int step = qMax(0, plan.everyMonths);
    int remaining = qMax(0, plan.chargeCount);
    int index = 0;
    if (plan.firstAmount > Money()) {
        remaining = qMax(0, remaining - 1);
        schedule.append({start, plan.firstAmount});
        ++index;
    }
    // index carries on from the first charge, so the recurring ones start a step later. Three
    // charges from 31 January, a first amount and a step of 1, fall on 31 January, the end of
    // February and 31 March.
    for (int i = 0; i < remaining; ++i, ++index)
        schedule.append({addMonthsClamped(start, index * step), plan.recurringAmount});
    return schedule;
}

CardPlanReading readCardPlan(const QString &firstAmount, const QString &recurringAmount,
                             const QString &chargeCount, const QString &everyMonths,
                             std::optional<QDate> start)
{
    CardPlanReading reading;
    reading.plan.start = start;
    // Blank text returns before parsing, so it keeps the default and is not reported; a negative
    // amount is reported like unreadable text.
    const auto readAmount = [&reading](const QString &text, Money &into, CardPlanField field) {
        if (text.trimmed().isEmpty())
            return;
        const core::MoneyParse read = Money::parse(text);
        if (read.ok() && read.value && !read.value->isNegative())
            into = *read.value;
        else
            reading.invalid.append(field);
    };
    readAmount(firstAmount, reading.plan.firstAmount, CardPlanField::FirstAmount);
    readAmount(recurringAmount, reading.plan.recurringAmount, CardPlanField::RecurringAmount);

    // wholeNumber gives none for blank and for unreadable text alike, so blank has to be told
    // apart first.
    if (!chargeCount.trimmed().isEmpty()) {
        const std::optional<int> count = wholeNumber(chargeCount);
        if (count && *count >= 0)
            reading.plan.chargeCount = *count;
        else
            reading.invalid.append(CardPlanField::ChargeCount);
    }
    if (!everyMonths.trimmed().isEmpty()) {
        const std::optional<int> months = wholeNumber(everyMonths);
        if (months && *months >= 0)
            reading.plan.everyMonths = *months;
        else
            reading.invalid.append(CardPlanField::EveryMonths);
    }
    return reading;
}

QString planAmountText(Money amount)
{
    const qint64 kurus = amount.kurus();
    // The sign is taken off first: −50 kuruş divided by 100 is 0 and would lose its minus, while
    // this way it reads "-0.5".
    const qint64 magnitude = kurus < 0 ? -kurus : kurus;
    QString text = (kurus < 0 ? QStringLiteral("-") : QString()) +
                   QString::number(magnitude / 100) + QLatin1Char('.');
    const qint64 cents = magnitude % 100;
    // 50 kuruş become "5" and 0 become "0"; 5 kuruş need the padding to read "05", not "5".
    if (cents % 10 == 0)
        text += QString::number(cents / 10);
    else
        text += QStringLiteral("%1").arg(cents, 2, 10, QLatin1Char('0'));
    return text;
}

} // namespace abonelik::sale
