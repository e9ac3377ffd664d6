/*
 * Turns the dashboard reply into figures ready to show. readHomePage picks the nested maps out of
 * the reply, passes money values through homeMoney and counts through homeFigureText, and builds
 * one chart line for each entry of "order". Nothing here reports an error: a missing or malformed
 * part ends as a zero amount or a "-".
 */
#include "module/finans/model/finans_home_chart.h"

#include "core/i18n/lang.h"
#include "core/money/decimal_amount.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

namespace finans {

namespace {

// Whole lira digits a dashboard figure may have: ten thousand billion, far beyond any club's
// month and well inside the exact range of a kuruş count.
constexpr int kHomeChartMaxLiraDigits = 13;

// Works on the digits of the text, not on a double, so that the kuruş count comes from the decimal
// as written. "5." and ".5" both pass the pattern; an empty text or a lone "." has no digits and
// is refused below.
std::optional<core::Money> homeChartPlainDecimal(const QString &text)
{
    static const QRegularExpression plain(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const QRegularExpressionMatch match = plain.match(text.trimmed());
    if (!match.hasMatch())
        return std::nullopt;
    core::DecimalAmount amount;
    amount.negative = match.captured(1) == QLatin1String("-");
    QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    if (whole.isEmpty() && fraction.isEmpty())
        return std::nullopt;
    // Leading zeros go before the length check, so that a small amount padded with zeros is not
    // refused as too long.
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = QStringLiteral("0");
    // Thirteen lira digits and two kuruş digits make fifteen, which leaves the conversion to
    // qint64 far from overflow even if rounding carries.
    if (whole.size() > kHomeChartMaxLiraDigits)
        return std::nullopt;
    amount.integerDigits = whole;
    amount.fractionDigits = fraction;
    const core::DecimalAmount cents = amount.rounded(2);
    // The fraction is padded to two places before the digits are joined: "12.5" becomes "12" and
    // "50", so 1250 kuruş. Without the padding it would read as 125.
    const QString digits = cents.integerDigits + cents.fractionDigits.leftJustified(2, u'0');
    const qint64 kurus = digits.toLongLong();
    return core::Money::fromKurus(cents.negative ? -kurus : kurus);
}

QJsonObject homeChartMap(const QJsonObject &result, const QString &key)
{
    return result.value(key).toObject();
}

} // namespace

core::Money homeMoney(const QJsonValue &value)
{
    std::optional<core::Money> money;
    if (value.isDouble())
        money = core::Money::fromDouble(value.toDouble());
    else if (value.isString())
        money = homeChartPlainDecimal(value.toString());
    return money.value_or(core::Money());
}

QString homeFigureText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    // Sixteen significant digits hide binary noise: 0.30000000000000004 is shown as "0.3".
    if (value.isDouble() && std::isfinite(value.toDouble()))
        return QString::number(value.toDouble(), 'g', 16);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return QStringLiteral("-");
}

FinansHomeFigures readHomePage(const QJsonObject &result)
{
    const QString income = QStringLiteral("total_income");
    const QString expense = QStringLiteral("total_expense");
    FinansHomeFigures figures;
    const QJsonObject month = homeChartMap(result, QStringLiteral("gelirGider"));
    figures.income = homeMoney(month.value(income));
    figures.expense = homeMoney(month.value(expense));
    figures.debtors = homeFigureText(
        homeChartMap(result, QStringLiteral("borclu")).value(QStringLiteral("borclu")));
    figures.overdue = homeFigureText(
        homeChartMap(result, QStringLiteral("vade")).value(QStringLiteral("taksit")));
    // An entry that is no object still yields a line, with both amounts zero, so the lines match
    // the entries of "order" one for one.
    for (const QJsonValue entry : result.value(QStringLiteral("order")).toArray()) {
        const QJsonObject line = entry.toObject();
        const QJsonValue type = line.value(QStringLiteral("type"));
        // A type the server sends as a number still names its kind.
        const QString kind = type.isDouble() ? homeFigureText(type) : type.toString();
        figures.lines.append({core::Lang::txt(QStringLiteral("fc_") + kind),
                              homeMoney(line.value(income)), homeMoney(line.value(expense))});
    }
    return figures;
}

} // namespace finans
