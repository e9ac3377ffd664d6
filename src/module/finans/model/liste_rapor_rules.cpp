/*
 * Turns single values and rows of the finance list reports into the texts and choices shown or
 * printed. Amounts pass through serverMoney, which accepts what addServerAmount accepts, and the
 * text helpers put zero in place of an unreadable amount. The row helpers choose a column, a word
 * or a member from the row's fields and fall back to a neutral result when these are missing.
 */
#include "module/finans/model/liste_rapor_rules.h"

#include "module/finans/api/finans_wire.h"
#include "module/finans/model/finans_report_models.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QLocale>

namespace finans::liste {

QDateTime systemNow()
{
    return QDateTime::currentDateTime();
}

// None means unreadable, which lets a caller such as dokumWallet tell it from a true zero.
std::optional<core::Money> serverMoney(const QJsonValue &value)
{
    core::Money amount;
    if (!addServerAmount(amount, value))
        return std::nullopt;
    return amount;
}

QString moneyText(const QJsonValue &value)
{
    // A missing or null amount is a bare "0", without money formatting. An unreadable one goes on
    // to the line below and is formatted as a zero amount; moneyTextOrZero formats all of these
    // cases alike.
    if (value.isUndefined() || value.isNull())
        return QStringLiteral("0");
    return tmpl::Template::toMoney(serverMoney(value).value_or(core::Money()));
}

QString moneyTextOrZero(const QJsonValue &value)
{
    return tmpl::Template::toMoney(serverMoney(value).value_or(core::Money()));
}

QString text(const QJsonObject &row, const char *key)
{
    const QJsonValue value = row.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

// The sign is turned for the screen: a server balance of -50 is shown as 50. printedBalance keeps
// the server's sign, so the two differ for the same row.
QString displayedBalance(const QJsonValue &balance)
{
    const core::Money amount = serverMoney(balance).value_or(core::Money());
    // Money has no negative zero, so a settled balance never shows "-0,00".
    return tmpl::Template::toMoney(-amount);
}

QString printedBalance(const QJsonValue &balance, const QString &currency)
{
    return moneyWireText(serverMoney(balance).value_or(core::Money())) + u' ' + currency;
}

QString printedBranch(const QJsonObject &row)
{
    const QJsonValue branch = row.value(QStringLiteral("branch"));
    if (!branch.isObject())
        return {};
    return branch.toObject().value(QStringLiteral("branchName")).toString();
}

// A date that is missing, invalid or makes toDate throw counts as not overdue, so one bad row does
// not stop the list. The comparison is strict: a due time equal to now has not passed.
bool isVadeGecmis(const QJsonObject &row, const QDateTime &now)
{
    std::optional<QDateTime> due;
    try {
        due = tmpl::Template::toDate(row.value(QStringLiteral("vadeTarih")));
    } catch (const std::exception &) {
        return false;
    }
    return due && due->isValid() && now > *due;
}

QString receivableMember(const QJsonObject &row)
{
    // "userId" is preferred; "user" is read only when the first gives an empty text.
    for (const char *key : {"userId", "user"}) {
        const QString id = report::numberText(row.value(QLatin1String(key)));
        if (!id.isEmpty())
            return id;
    }
    return {};
}

QString postingDirectionWord(const QJsonObject &row)
{
    // Any direction other than "in", a missing one included, gives "ödeme".
    return text(row, "direction") == QLatin1String("in") ? QStringLiteral("tahsilat")
                                                         : QStringLiteral("ödeme");
}

// The same direction means opposite things in the two tables: "out" is a sale for an order but an
// expense for a payment, and "in" is a purchase for an order but income for a payment. Other
// tables and directions get no column.
DokumColumn dokumColumn(const QJsonObject &row)
{
    const QString table = text(row, "tablo_adi");
    const QString direction = text(row, "opdirection");
    const bool in = direction == QLatin1String("in");
    const bool out = direction == QLatin1String("out");
    if (table == QLatin1String("order"))
        return out ? DokumColumn::satis : in ? DokumColumn::alis : DokumColumn::none;
    if (table == QLatin1String("payment"))
        return in ? DokumColumn::gelir : out ? DokumColumn::gider : DokumColumn::none;
    return DokumColumn::none;
}

DokumWallet dokumWallet(const QJsonObject &row)
{
    DokumWallet wallet;
    const std::optional<core::Money> amount = serverMoney(row.value(QStringLiteral("kreditutar")));
    // An unreadable or zero credit amount returns the wallet untouched, before shown is set.
    if (!amount || amount->isZero())
        return wallet;
    wallet.shown = true;
    wallet.credit = text(row, "optype") == QLatin1String("credit");
    wallet.text = tmpl::Template::toMoney(*amount);
    return wallet;
}

QString intervalText(const QJsonValue &interval, const QString &days, const QString &hours,
                     const QString &minutes)
{
    const QJsonObject parts = interval.toObject();
    const auto part = [&parts](const char *key) {
        const QString shown = report::numberText(parts.value(QLatin1String(key)));
        return shown.isEmpty() ? QStringLiteral("0") : shown;
    };
    // Each label follows its figure without a space, so any space wanted there belongs in the
    // label. An interval that is not an object is read as an empty one.
    return part("days") + days + u' ' + part("hours") + hours + u' ' + part("minutes") + minutes;
}

} // namespace finans::liste
