/*
 * Checks a collection or payment form and turns it into the entry to send, and holds the currency
 * and instalment arithmetic behind it. readInstalments reads the open instalments, nearestDueFlags
 * and spread can split an amount over them, and collectionEntry and paymentEntry share
 * collRulesCommon and stop at the first error. Instalment debts are in the main currency while the
 * amount and its shares are in the entry's, so debts pass through shareLimit before they are
 * compared. Flags, limits and shares run parallel to the instalment list by position.
 */
#include "module/finans/model/collection_rules.h"

#include "core/i18n/lang.h"
#include "core/money/decimal_amount.h"

#include <QJsonArray>
#include <QLocale>
#include <QRegularExpression>
#include <algorithm>
#include <limits>

namespace finans::collection {

namespace {

using Wide = __int128;

// Digits of a rate the exact arithmetic below takes: the product of a kuruş count (19 digits)
// and a rate of this many digits stays inside 128 bits.
constexpr qsizetype kCollRulesMaxRateDigits = 18;

// A rate as the exact fraction numerator / 10^scale; none for zero or too many digits.
struct CollRulesFraction
{
    // The value is numerator / denominator, the denominator a power of ten: a rate of 32.5 is held
    // as 325 / 10, without rounding.
    Wide numerator = 0;
    Wide denominator = 1;
};

std::optional<CollRulesFraction> collRulesFraction(const ExchangeRate &rate)
{
    QString digits = rate.integerDigits + rate.fractionDigits;
    while (digits.size() > 1 && digits.startsWith(u'0'))
        digits.remove(0, 1);
    // The fraction length needs its own limit. With nineteen zeros and a 1 after the decimal sign
    // the stripped numerator is just 1, but the denominator would be 10^20, and its product with a
    // large kuruş count would overflow.
    if (digits.size() > kCollRulesMaxRateDigits ||
        rate.fractionDigits.size() > kCollRulesMaxRateDigits)
        return std::nullopt;
    CollRulesFraction fraction;
    for (QChar c : std::as_const(digits)) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        fraction.numerator = fraction.numerator * 10 + (c.unicode() - u'0');
    }
    for (qsizetype i = 0; i < rate.fractionDigits.size(); ++i)
        fraction.denominator *= 10;
    // A negative rate is no rate either: money never changes sign on conversion.
    if (fraction.numerator == 0 || (rate.negative && !rate.isZero()))
        return std::nullopt;
    return fraction;
}

std::optional<core::Money> collRulesMoney(Wide kurus)
{
    // Checked while still 128 bits wide; narrowing first could wrap a too large result into a
    // plausible amount.
    if (kurus > Wide(std::numeric_limits<qint64>::max()) ||
        kurus < Wide(std::numeric_limits<qint64>::min()))
        return std::nullopt;
    return core::Money::fromKurus(qint64(kurus));
}

} // namespace
} // namespace finans::collection

namespace finans {

// Several source values share one key, such as "kk" and "pos" under "kredi_karti". The table is
// wider than what may be sent: sentSource accepts only "nakit", "kk" and "eft".
const core::ValueKeys &paymentSourceKeys()
{
    static const core::ValueKeys keys{QStringLiteral("finans: payment source"),
                                      {{QStringLiteral("nakit"), QStringLiteral("nakit")},
                                       {QStringLiteral("cash"), QStringLiteral("nakit")},
                                       {QStringLiteral("kk"), QStringLiteral("kredi_karti")},
                                       {QStringLiteral("pos"), QStringLiteral("kredi_karti")},
                                       {QStringLiteral("eft"), QStringLiteral("havale_eft")},
                                       {QStringLiteral("havale"), QStringLiteral("havale_eft")},
                                       {QStringLiteral("bank"), QStringLiteral("banka")}}};
    return keys;
}

// Takes the dot as decimal sign, so the text "1.250" is 1 lira 25 kuruş here. Missing and null
// give 0, so a caller for whom absence is a failure must test for it first, as readBalanceReply
// does. None means the value is unreadable.
std::optional<core::Money> readServerAmount(const QJsonValue &value)
{
    // Whole lira digits of a server amount, as Money::parse allows.
    constexpr qsizetype maxLiraDigits = 15;
    if (value.isUndefined() || value.isNull())
        return core::Money();
    if (value.isDouble())
        return core::Money::fromDouble(value.toDouble());
    if (!value.isString())
        return std::nullopt;
    static const QRegularExpression plain(QStringLiteral(R"(^([+-]?)(\d*)(?:\.(\d*))?$)"));
    const QRegularExpressionMatch match = plain.match(value.toString().trimmed());
    // The pattern makes both digit groups optional, so an empty text, a lone sign or a lone dot
    // matches it and has to be refused here; "5." and ".5" pass.
    if (!match.hasMatch() || (match.capturedLength(2) == 0 && match.capturedLength(3) == 0))
        return std::nullopt;
    core::DecimalAmount amount;
    QString whole = match.captured(2);
    while (whole.size() > 1 && whole.startsWith(u'0'))
        whole.remove(0, 1);
    if (whole.size() > maxLiraDigits)
        return std::nullopt;
    amount.integerDigits = whole.isEmpty() ? QStringLiteral("0") : whole;
    amount.fractionDigits = match.captured(3);
    amount.negative = match.captured(1) == QLatin1String("-");
    const core::DecimalAmount cents = amount.rounded(2);
    // Joining the digits counts kuruş only with exactly two fraction digits: "-10.019" rounds to
    // 10 and 02, joins to 1002 and becomes -1002 kuruş. The limit on lira digits above keeps the
    // number inside qint64.
    const qint64 magnitude = QString(cents.integerDigits + cents.fractionDigits).toLongLong();
    return core::Money::fromKurus(cents.negative ? -magnitude : magnitude);
}

} // namespace finans

namespace finans::collection {
namespace {

// "vadeTarih": an ISO-8601 text or a server date record {"iso": ...}; none when absent.
// Unreadable is reported through `ok`.
std::optional<QDateTime> collRulesDue(const QJsonValue &value, bool &ok)
{
    ok = true;
    if (value.isUndefined() || value.isNull())
        return std::nullopt;
    QJsonValue text = value;
    if (value.isObject())
        text = value.toObject().value(QLatin1String("iso"));
    const QDateTime parsed = QDateTime::fromString(text.toString().trimmed(), Qt::ISODateWithMs);
    // A record without "iso" leaves an undefined value, and toString() turns that or a number into
    // empty text; both end here as unreadable instead of passing for an instalment without a due
    // date.
    if (!text.isString() || !parsed.isValid()) {
        ok = false;
        return std::nullopt;
    }
    // Text with an offset is moved to local time, matching what wireDateText writes; text without
    // one was already read as local.
    return parsed.toLocalTime();
}

EntryCheck collRulesRefused(EntryError error)
{
    EntryCheck check;
    check.error = error;
    return check;
}

// The checks both saves share; fills the payment values of `entry` when they pass.
EntryCheck collRulesCommon(const EntryForm &form, PaymentEntry &entry, core::Money &amount,
                           ExchangeRate &rate)
{
    // The order of the checks decides which message the user sees when several fields are wrong.
    // `entry` stays untouched until all have passed, but `amount` is set earlier, so callers may
    // use it only when the check is ok.
    if (form.branchId.trimmed().isEmpty())
        return collRulesRefused(EntryError::NoBranch);
    if (form.memberId.trimmed().isEmpty())
        return collRulesRefused(EntryError::NoMember);
    if (!form.date.isValid())
        return collRulesRefused(EntryError::NoDate);
    const core::MoneyParse parsed = core::Money::parse(form.amountText);
    if (!parsed.ok()) {
        EntryCheck check = collRulesRefused(parsed.error == core::AmountError::Empty
                                                ? EntryError::AmountNotPositive
                                                : EntryError::AmountUnreadable);
        check.amountError = parsed.error;
        return check;
    }
    amount = *parsed.value;
    if (amount <= core::Money())
        return collRulesRefused(EntryError::AmountNotPositive);
    const std::optional<PaymentSource> source = sentSource(form.source);
    if (!source) {
        // sentSource says only that the source is unusable; the type tells why. For "nakit" the
        // sole cause is a blank register id, for "kk" and "eft" a blank account id.
        const QString &type = form.source.sourceType;
        if (type == QLatin1String("nakit"))
            return collRulesRefused(EntryError::NoRegister);
        if (type == QLatin1String("kk") || type == QLatin1String("eft"))
            return collRulesRefused(EntryError::NoAccount);
        return collRulesRefused(EntryError::UnknownSource);
    }
    if (!form.currencyId || form.currencyId->trimmed().isEmpty())
        return collRulesRefused(EntryError::NoCurrency);
    const RateReading reading = entryRate(form.primaryCurrency, form.rateText);
    if (!reading.rate) {
        EntryCheck check = collRulesRefused(EntryError::RateInvalid);
        check.rateError = reading.error;
        return check;
    }
    rate = *reading.rate;

    entry.orderId = form.orderId;
    entry.aciklama = form.note.trimmed();
    entry.cariId = form.memberId;
    entry.tarih = wireDateText(form.date);
    entry.source = *source;
    entry.branch = form.branchId;
    entry.meblag = amount;
    entry.currency.currencyId = form.currencyId;
    entry.currency.kurDeger = rate;
    entry.currency.kurAlisSatis =
        form.rateSide == QLatin1String("satis") ? QStringLiteral("satis") : QStringLiteral("alis");
    return {};
}

} // namespace

// All or nothing: one unreadable id, date or amount rejects the whole list, since a silently
// dropped instalment would understate the debt. A missing or null list is a valid empty one, and a
// missing amount counts as 0.
std::optional<QList<OpenInstalment>> readInstalments(const QJsonValue &vadeler)
{
    QList<OpenInstalment> instalments;
    if (vadeler.isUndefined() || vadeler.isNull())
        return instalments;
    if (!vadeler.isArray())
        return std::nullopt;
    const QJsonArray list = vadeler.toArray();
    instalments.reserve(list.size());
    for (const QJsonValue element : list) {
        if (!element.isObject())
            return std::nullopt;
        const QJsonObject record = element.toObject();
        OpenInstalment instalment;
        const QJsonValue id = record.value(QLatin1String("objectId"));
        instalment.id = id.toString();
        if (!id.isString() || instalment.id.trimmed().isEmpty())
            return std::nullopt;
        instalment.orderId = record.value(QLatin1String("orderId"));
        bool dueOk = true;
        instalment.due = collRulesDue(record.value(QLatin1String("vadeTarih")), dueOk);
        const std::optional<core::Money> total =
            readServerAmount(record.value(QLatin1String("tutar")));
        const std::optional<core::Money> paid =
            readServerAmount(record.value(QLatin1String("paymentTotal")));
        const std::optional<core::Money> open =
            readServerAmount(record.value(QLatin1String("kalanTutar")));
        if (!dueOk || !total || !paid || !open)
            return std::nullopt;
        instalment.total = *total;
        instalment.paid = *paid;
        instalment.open = *open;
        instalments.append(instalment);
    }
    return instalments;
}

QString instalmentBranchId(const QJsonObject &instalment)
{
    const QJsonValue branch = instalment.value(QStringLiteral("branch"));
    if (branch.isObject())
        return branch.toObject().value(QStringLiteral("objectId")).toString();
    if (branch.isString() && !branch.toString().isEmpty())
        return branch.toString();
    return instalment.value(QStringLiteral("branchId")).toString();
}

QList<OpenInstalment> onlyInstalment(const QList<OpenInstalment> &instalments,
                                     const QString &taksitId)
{
    QList<OpenInstalment> one;
    for (const OpenInstalment &instalment : instalments) {
        if (instalment.id == taksitId) {
            one.append(instalment);
            break;
        }
    }
    return one;
}

// Returns positions, not a sorted copy, so flags, limits and shares can stay in the list's own
// order. Dues of none, 5 March and 1 March give 2, 1, 0.
QList<int> dueOrder(const QList<OpenInstalment> &instalments)
{
    QList<int> order(instalments.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&instalments](int a, int b) {
        const std::optional<QDateTime> &dueA = instalments.at(a).due;
        const std::optional<QDateTime> &dueB = instalments.at(b).due;
        // Undated instalments go last. Two undated ones compare as equal, which a strict ordering
        // requires, and the stable sort then keeps their list order.
        if (!dueA || !dueB)
            return dueA.has_value() && !dueB.has_value();
        return *dueA < *dueB;
    });
    return order;
}

// Without onlyNearest every flag is set. With it every overdue instalment is flagged, or the first
// in due order if none is overdue. On 10 March, dues of 1, 5 and 20 March give true, true, false;
// dues of 20 and 15 March give false, true.
QList<bool> nearestDueFlags(const QList<OpenInstalment> &instalments, bool onlyNearest,
                            const QDateTime &now)
{
    QList<bool> flags(instalments.size(), !onlyNearest);
    if (!onlyNearest || instalments.isEmpty())
        return flags;
    bool anyOverdue = false;
    for (qsizetype i = 0; i < instalments.size(); ++i) {
        const std::optional<QDateTime> &due = instalments.at(i).due;
        if (due && *due < now) {
            flags[i] = true;
            anyOverdue = true;
        }
    }
    if (!anyOverdue)
        flags[dueOrder(instalments).first()] = true;
    return flags;
}

ExchangeRate mainCurrencyRate()
{
    ExchangeRate one;
    one.integerDigits = QStringLiteral("1");
    one.fractionDigits = QStringLiteral("0");
    return one;
}

// The main currency always counts 1 to 1, and whatever stands in the rate text is then ignored,
// even if unreadable.
RateReading entryRate(bool primaryCurrency, const QString &rateText)
{
    if (primaryCurrency)
        return {.rate = mainCurrencyRate(), .error = RateError::None};
    return readRate(rateText);
}

// None when the rate is zero, negative or too long, or the result leaves the kuruş range. 100,00
// at a rate of 32.5 is 10000 * 10 / 325 = 307 kuruş. Cutting matters for limits: 3,08 would be
// worth 100,10 and exceed the debt.
std::optional<core::Money> toEntryCurrency(core::Money mainAmount, const ExchangeRate &rate)
{
    const std::optional<CollRulesFraction> fraction = collRulesFraction(rate);
    if (!fraction)
        return std::nullopt;
    // amount / (numerator / denominator), cut toward zero by the integer division.
    return collRulesMoney(Wide(mainAmount.kurus()) * fraction->denominator / fraction->numerator);
}

std::optional<core::Money> toMainCurrency(core::Money amount, const ExchangeRate &rate)
{
    const std::optional<CollRulesFraction> fraction = collRulesFraction(rate);
    if (!fraction)
        return std::nullopt;
    // Works on the magnitude so that halves round away from zero for both signs. For 307 kuruş at
    // 32.5 the product is 99775 over 10, and (199550 + 10) / 20 gives 9978; -307 gives -9978.
    // Widening before negating keeps even the smallest qint64 representable.
    const bool negative = amount.kurus() < 0;
    const Wide magnitude = negative ? -Wide(amount.kurus()) : Wide(amount.kurus());
    const Wide product = magnitude * fraction->numerator;
    const Wide rounded = (product * 2 + fraction->denominator) / (fraction->denominator * 2);
    return collRulesMoney(negative ? -rounded : rounded);
}

core::Money shareLimit(const OpenInstalment &instalment, const ExchangeRate &rate)
{
    if (instalment.open <= core::Money())
        return {};
    // An unusable rate gives a limit of 0, so nothing can be placed on the instalment.
    return toEntryCurrency(instalment.open, rate).value_or(core::Money());
}

QList<core::Money> shareLimits(const QList<OpenInstalment> &instalments, const ExchangeRate &rate)
{
    QList<core::Money> limits;
    limits.reserve(instalments.size());
    for (const OpenInstalment &instalment : instalments)
        limits.append(shareLimit(instalment, rate));
    return limits;
}

Distribution balanceOnly(core::Money amount, qsizetype count)
{
    Distribution result;
    result.shares = QList<core::Money>(qMax<qsizetype>(0, count), core::Money());
    result.toBalance = amount;
    return result;
}

// Fills the applied instalments in the given order, each up to its limit, until the amount is used
// up; toInstalments plus toBalance equals the amount. With all applied, 150,00 over limits of
// 100,00, 80,00 and 50,00 in the order 1, 0, 2 gives shares of 70,00, 80,00 and 0; 300,00 fills
// all three and leaves 70,00 for the balance.
Distribution distribute(core::Money amount, const QList<core::Money> &limits,
                        const QList<bool> &applied, const QList<int> &order)
{
    Distribution result = balanceOnly(amount, limits.size());
    if (amount <= core::Money())
        return result;
    core::Money remaining = amount;
    QList<bool> seen(limits.size(), false);
    for (int index : order) {
        if (remaining <= core::Money())
            break;
        // An index out of range or given twice takes nothing (more) rather than double-pay.
        if (index < 0 || index >= limits.size() || seen.at(index))
            continue;
        seen[index] = true;
        const bool on = index < applied.size() && applied.at(index);
        const core::Money limit = limits.at(index);
        if (!on || limit <= core::Money())
            continue;
        const core::Money share = std::min(remaining, limit);
        result.shares[index] = share;
        result.toInstalments += share;
        remaining -= share;
    }
    result.toBalance = remaining;
    return result;
}

Distribution spread(core::Money amount, const QList<OpenInstalment> &instalments,
                    const QList<bool> &applied, const ExchangeRate &rate)
{
    return distribute(amount, shareLimits(instalments, rate), applied, dueOrder(instalments));
}

ShareReading readShare(const QString &text, core::Money limit)
{
    ShareReading reading;
    if (text.trimmed().isEmpty())
        return reading;
    const core::MoneyParse parsed = core::Money::parse(text);
    if (!parsed.ok()) {
        reading.error = ShareError::Unreadable;
        reading.amountError = parsed.error;
        return reading;
    }
    if (parsed.value->isNegative()) {
        reading.error = ShareError::Negative;
        return reading;
    }
    const core::Money ceiling = std::max(limit, core::Money());
    if (*parsed.value > ceiling) {
        reading.error = ShareError::AboveOpen;
        // The refused reading still carries the highest allowed share: with a limit of 3,07 the
        // text "3,08" gives AboveOpen and 3,07.
        reading.share = ceiling;
        return reading;
    }
    reading.share = *parsed.value;
    return reading;
}

QString shareErrorMessage(const ShareReading &reading)
{
    switch (reading.error) {
    case ShareError::None:
        return {};
    case ShareError::Unreadable:
        return core::amountErrorMessage(reading.amountError);
    case ShareError::Negative:
        return core::Lang::txt(QStringLiteral("taksit_tutari_negatif_olamaz"));
    case ShareError::AboveOpen:
        return core::Lang::txt(QStringLiteral("odeme_tutari_kalan_tutardan_buyuk_olamaz"));
    }
    return {};
}

// toBalance turns negative when the shares exceed the amount: 60,00 and 50,00 against 100,00 give
// 110,00 to instalments, -10,00 to the balance and aboveAmount true. Shares that add up to exactly
// the amount are accepted.
ManualTotals manualTotals(core::Money amount, const QList<core::Money> &shares)
{
    ManualTotals totals;
    for (core::Money share : shares)
        totals.toInstalments += share;
    totals.toBalance = amount - totals.toInstalments;
    totals.aboveAmount = totals.toInstalments > amount;
    return totals;
}

QString entryErrorMessage(const EntryCheck &check)
{
    switch (check.error) {
    case EntryError::None:
        return {};
    case EntryError::NoBranch:
        return core::Lang::txt(QStringLiteral("sube_secimi_yapin"));
    case EntryError::NoMember:
        return core::Lang::txt(QStringLiteral("cari_secilmedi"));
    case EntryError::NoDate:
        return core::Lang::txt(QStringLiteral("tarih_secin"));
    case EntryError::AmountUnreadable:
        return core::amountErrorMessage(check.amountError);
    case EntryError::AmountNotPositive:
        return core::Lang::txt(QStringLiteral("meblag_tanimlayin"));
    case EntryError::NoRegister:
        return core::Lang::txt(QStringLiteral("kasa_secin"));
    case EntryError::NoAccount:
        return core::Lang::txt(QStringLiteral("banka_ve_hesap_secin"));
    case EntryError::UnknownSource:
        return core::Lang::txt(QStringLiteral("odeme_kaynagi_secin"));
    case EntryError::NoCurrency:
        return core::Lang::txt(QStringLiteral("doviz_secin"));
    case EntryError::RateInvalid:
        return rateErrorMessage(check.rateError);
    case EntryError::ShareInvalid:
        return shareErrorMessage(check.share);
    case EntryError::SharesAboveAmount:
        return core::Lang::txt(QStringLiteral("taksit_tutarlari_meblagi_asiyor"));
    }
    return {};
}

// Copies only the type and the id that belongs to it, so an account chosen before switching to
// "nakit" is not sent along. Any other type, even one listed in paymentSourceKeys, gives none.
std::optional<PaymentSource> sentSource(const PaymentSource &chosen)
{
    PaymentSource sent;
    sent.sourceType = chosen.sourceType;
    if (chosen.sourceType == QLatin1String("nakit")) {
        sent.kasaId = chosen.kasaId.trimmed();
        if (sent.kasaId.isEmpty())
            return std::nullopt;
        return sent;
    }
    if (chosen.sourceType == QLatin1String("kk") || chosen.sourceType == QLatin1String("eft")) {
        sent.hesapId = chosen.hesapId.trimmed();
        if (sent.hesapId.isEmpty())
            return std::nullopt;
        return sent;
    }
    return std::nullopt;
}

// The text carries no offset, so the moment is first brought to local time; the C locale keeps the
// digits ASCII whatever the user's locale.
QString wireDateText(const QDateTime &dateTime)
{
    return QLocale::c().toString(dateTime.toLocalTime(), QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

CollectionBuild collectionEntry(const EntryForm &form)
{
    CollectionBuild build;
    CollectionEntry entry;
    core::Money amount;
    ExchangeRate rate;
    build.check = collRulesCommon(form, entry.payment, amount, rate);
    if (!build.check.ok())
        return build;

    // Shares are sent only for a collection without an order id and with at least one instalment;
    // otherwise taksitler stays empty and the share texts are not even read.
    entry.tahsilatDagit = form.distribute && !form.orderId && !form.instalments.isEmpty();
    entry.tahakkukTurId = form.accrualType.trimmed();
    if (entry.tahsilatDagit) {
        const QList<core::Money> limits = shareLimits(form.instalments, rate);
        QList<core::Money> shares;
        for (qsizetype i = 0; i < form.instalments.size(); ++i) {
            const OpenInstalment &instalment = form.instalments.at(i);
            // value(i) gives empty text when there are fewer texts than instalments, and readShare
            // takes that as 0. Instalments with a share of 0 are still put into taksitler.
            const ShareReading reading = readShare(form.shareTexts.value(i), limits.at(i));
            if (!reading.ok()) {
                build.check.error = EntryError::ShareInvalid;
                build.check.share = reading;
                build.check.instalmentIndex = int(i);
                return build;
            }
            shares.append(reading.share);
            InstalmentShare share;
            share.id = instalment.id;
            share.orderId = instalment.orderId;
            share.price = reading.share;
            if (instalment.due)
                share.vadeTarih = wireDateText(*instalment.due);
            entry.taksitler.append(share);
        }
        // Each share keeping to its own limit is not enough: two of 60,00 can each fit and
        // together still exceed an amount of 100,00.
        if (manualTotals(amount, shares).aboveAmount) {
            build.check.error = EntryError::SharesAboveAmount;
            return build;
        }
    }
    build.entry = entry;
    return build;
}

// Runs the same checks as a collection but ignores the accrual type, the instalments and the share
// texts. The entry is set only when the check is ok.
PaymentBuild paymentEntry(const EntryForm &form)
{
    PaymentBuild build;
    PaymentEntry entry;
    core::Money amount;
    ExchangeRate rate;
    build.check = collRulesCommon(form, entry, amount, rate);
    if (build.check.ok())
        build.entry = entry;
    return build;
}

} // namespace finans::collection
