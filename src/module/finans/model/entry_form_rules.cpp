/*
 * Derives what an entry form shows from the records and replies passed in, and keeps no state
 * between calls. A chosen currency passes through rateForCurrency, which settles the side and then
 * fetches that side's rate as field text. A preparation reply passes through preparationFailure,
 * whose `apply` callback takes the reply's object.
 */
#include "module/finans/model/entry_form_rules.h"

#include "core/i18n/lang.h"
#include "module/finans/model/currency_rules.h"

#include <QJsonArray>
#include <QLocale>

namespace finans::entry_form {

using core::ServerRecord;

// A flag that is missing or not a boolean counts as false.
bool isMainCurrency(const ServerRecord &currency)
{
    return currency.get(QStringLiteral("mainCurrency")).toBool();
}

QString mainCurrencyIcon(const QList<ServerRecord> &currencies)
{
    // The first marked currency wins if several are marked.
    for (const ServerRecord &currency : currencies) {
        if (isMainCurrency(currency))
            return currency.get(QStringLiteral("currencyIcon")).toString();
    }
    return {};
}

QString currencyIcon(const std::optional<ServerRecord> &currency)
{
    return currency ? currency->get(QStringLiteral("currencyIcon")).toString() : QString();
}

QString idOf(const std::optional<ServerRecord> &record)
{
    return record ? record->objectId() : QString();
}

// Two unchosen records are not the same record. Only identifiers are compared, so copies with
// different field values still match.
bool sameRecord(const std::optional<ServerRecord> &a, const std::optional<ServerRecord> &b)
{
    return a && b && a->objectId() == b->objectId();
}

QString currencySymbol(const QString &icon)
{
    return icon.isEmpty() ? QStringLiteral("₺") : icon;
}

QString rateSideOf(const QString &side)
{
    return side == QLatin1String("satis") ? QStringLiteral("satis") : QStringLiteral("alis");
}

// Only the separator changes: "34.12" becomes "34,12", and readRate accepts either form.
QString turkishRateField(const QJsonValue &value)
{
    QString text = rateFieldText(value);
    text.replace(u'.', u',');
    return text;
}

QString rateFieldFor(const ServerRecord &currency, const QString &side)
{
    return turkishRateField(currency.get(side == QLatin1String("satis")
                                             ? QStringLiteral("satisExchangeRate")
                                             : QStringLiteral("exchangeRate")));
}

// For the main currency the requested side is dropped: even "satis" comes back as "alis" with "1",
// so the caller must take over both members.
RateChoice rateForCurrency(const ServerRecord &currency, const QString &side)
{
    if (isMainCurrency(currency))
        return RateChoice{QStringLiteral("alis"), QStringLiteral("1")};
    return RateChoice{side, rateFieldFor(currency, side)};
}

std::optional<QList<ServerRecord>> replyRecords(const QJsonObject &result, const QString &key,
                                                bool required)
{
    const QJsonValue value = result.value(key);
    QList<ServerRecord> records;
    if (!required && (value.isUndefined() || value.isNull()))
        return records;
    if (!value.isArray())
        return std::nullopt;
    const QJsonArray list = value.toArray();
    records.reserve(list.size());
    // One element that is no object refuses the whole list, so a caller never gets a shortened
    // list that looks complete.
    for (const QJsonValue element : list) {
        if (!element.isObject())
            return std::nullopt;
        records.append(ServerRecord::fromJson(element.toObject()));
    }
    return records;
}

std::optional<core::RestResult>
preparationFailure(const core::RestResult &reply,
                   const std::function<bool(const QJsonObject &)> &apply, bool blankIsMissing)
{
    const auto general = [] { return core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")); };
    if (!reply.success) {
        core::RestResult failure = reply;
        // A present but empty message is kept unless `blankIsMissing` is set.
        if (!failure.message || (blankIsMissing && failure.message->isEmpty()))
            failure.message = general();
        return failure;
    }
    // The object check must come first, since `apply` is called by the second half of this
    // condition.
    if (!reply.result.isObject() || !apply(reply.result.toObject()))
        return core::RestResult::failure(general());
    return std::nullopt;
}

QString entryDateText(const QDateTime &date)
{
    // The C locale keeps the digits the same whatever the user's locale.
    return QLocale::c().toString(date, QStringLiteral("dd/MM/yyyy HH:mm"));
}

std::optional<QDateTime> memberCreatedAt(const ServerRecord &member)
{
    QJsonValue value = member.get(QStringLiteral("createdAt"));
    // An {"iso": …} object is unwrapped first, so both forms share one parse. Anything that is not
    // text becomes an empty string and fails it.
    if (value.isObject())
        value = value.toObject().value(QLatin1String("iso"));
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

} // namespace finans::entry_form
