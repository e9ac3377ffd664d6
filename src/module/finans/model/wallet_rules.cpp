/*
 * Two readers turn typed text into a small result that holds either a value or the reason for
 * refusal, and the error-text functions translate that reason later, so parsing and wording stay
 * apart. buildLoad runs the checks of the load form in a fixed order, stops at the first refusal
 * and fills the request only after the last check has passed. The functions keep no state between
 * calls, so a screen can run them again whenever a field changes.
 */
#include "module/finans/model/wallet_rules.h"

#include "core/i18n/lang.h"
#include "module/finans/model/collection_rules.h"

#include <algorithm>

namespace finans::wallet {

using core::Lang;
using core::Money;

// ---- transfer to a cash register ------------------------------------------------------------

TransferAmount readTransferAmount(const QString &text, Money transferable)
{
    TransferAmount reading;
    if (text.trimmed().isEmpty())
        return reading;
    // From here on the text counts as typed. ok() stays false while blank is set, which is how an
    // untouched field blocks the transfer without showing a warning.
    reading.blank = false;
    const core::MoneyParse parsed = Money::parse(text);
    if (!parsed.ok() || !parsed.value) {
        reading.error = TransferError::Unreadable;
        reading.amountError = parsed.error;
        return reading;
    }
    // The amount is stored before it is measured, so a 0 or an amount over the limit still reaches
    // the caller next to its error. Callers must ask ok(), not only whether an amount is present.
    reading.amount = parsed.value;
    // With 100.00 transferable, "100" passes, "100,01" is AboveLimit and "0" is NotPositive. When
    // nothing is transferable, every positive amount ends as AboveLimit.
    if (*parsed.value <= Money())
        reading.error = TransferError::NotPositive;
    else if (*parsed.value > transferable)
        reading.error = TransferError::AboveLimit;
    return reading;
}

QString transferErrorText(const TransferAmount &amount)
{
    if (amount.blank)
        return {};
    // There is no default case, so a compiler with switch warnings on can point out an enumerator
    // added later; the final return covers only values outside the enum.
    switch (amount.error) {
    case TransferError::None:
        return {};
    case TransferError::Unreadable:
        return core::amountErrorMessage(amount.amountError);
    case TransferError::NotPositive:
        return Lang::txt(QStringLiteral("tutar_sifirdan_buyuk_olmali"));
    case TransferError::AboveLimit:
        return Lang::txt(QStringLiteral("tutar_aktarilabilecek_asiliyor"));
    }
    return {};
}

bool transferFormValid(const TransferAmount &amount, bool registerSelected)
{
    return registerSelected && amount.ok();
}

int limitPerMille(Money entered, Money transferable)
{
    // Also keeps the division below away from a zero or negative divisor.
    if (transferable <= Money() || entered <= Money())
        return 0;
    if (entered >= transferable)
        return 1000;
    // Only the bar's length: a ratio, never an amount that is booked or compared.
    const double ratio = double(entered.kurus()) / double(transferable.kurus());
    // The cast drops the fraction: 50.00 of 150.00 gives 333, and 99.99 of 100.00 gives 999, so
    // the bar is not full just below the limit.
    return std::clamp(int(ratio * 1000.0), 0, 1000);
}

QString transferAmountText(Money amount)
{
    return QStringLiteral("₺") + moneyWireText(amount);
}

// ---- credit load ----------------------------------------------------------------------------

CreditReading readCredit(const QString &text)
{
    CreditReading reading;
    const WholeAmountReading whole = readWholeAmount(text);
    // Kept for every outcome, because creditErrorText needs the finer reason to word an Unreadable
    // credit.
    reading.wholeError = whole.error;
    switch (whole.error) {
    case WholeAmountError::None:
        break;
    case WholeAmountError::Empty:
    case WholeAmountError::Negative:
        reading.error = CreditError::NotPositive;
        return reading;
    case WholeAmountError::NotWhole:
        reading.error = CreditError::NotWhole;
        return reading;
    // These three share one CreditError; wholeError still tells them apart.
    case WholeAmountError::NotANumber:
    case WholeAmountError::Ambiguous:
    case WholeAmountError::TooLarge:
        reading.error = CreditError::Unreadable;
        return reading;
    }
    // A typed "0" gets past the switch when the reader reports no error for it, and is refused
    // here.
    if (!whole.amount || *whole.amount <= Money()) {
        reading.error = CreditError::NotPositive;
        return reading;
    }
    // Kuruş to whole credits: "150" is 15000 kuruş and gives 150. Fractions were refused above, so
    // the division drops nothing.
    reading.credits = whole.amount->kurus() / 100;
    return reading;
}

QString creditErrorText(const CreditReading &reading)
{
    switch (reading.error) {
    case CreditError::None:
        return {};
    case CreditError::NotPositive:
        return Lang::txt(QStringLiteral("meblag_tanimlayin"));
    case CreditError::NotWhole:
        return Lang::txt(QStringLiteral("kredi_tam_sayi_olmali"));
    case CreditError::Unreadable:
        return wholeAmountErrorMessage(reading.wholeError);
    }
    return {};
}

std::optional<Money> equivalentAmount(const QString &creditText, const QString &rateText)
{
    // Read with Money::parse rather than readCredit, so "12,50" still gets an equivalent here;
    // whole credits are enforced in buildLoad.
    const core::MoneyParse credits = Money::parse(creditText);
    const RateReading rate = readRate(rateText);
    if (!credits.ok() || !credits.value || !rate.rate)
        return std::nullopt;
    return collection::toMainCurrency(*credits.value, *rate.rate);
}

QString equivalentLine(const QString &mainName, const QString &mainIcon,
                       const std::optional<Money> &amount)
{
    return mainName + u' ' + Lang::txt(QStringLiteral("karsiligi")) + QStringLiteral(": ") +
           (amount ? amount->toString() : QStringLiteral(" - ")) + u' ' + mainIcon;
}

LoadBuild buildLoad(const LoadForm &form)
{
    // Takes a translation key. The credit and rate refusals below bypass it because their texts
    // arrive already translated.
    const auto refused = [](const QString &key) {
        return LoadBuild{.load = std::nullopt, .error = Lang::txt(key)};
    };
    // Stays empty when nothing was collected, and that alone decides further down whether the
    // request carries a payment.
    std::optional<PaymentSource> source;
    if (form.collected) {
        source = collection::sentSource(form.source);
        if (!source)
            return refused(form.source.sourceType == QLatin1String("nakit")
                               ? QStringLiteral("kasa_secin")
                               : QStringLiteral("banka_ve_hesap_secin"));
    }
    if (form.branchId.trimmed().isEmpty())
        return refused(QStringLiteral("sube_secimi_yapin"));
    // Both are needed: a valid date does not count once the visible text has been emptied.
    if (form.dateText.trimmed().isEmpty() || !form.date.isValid())
        return refused(QStringLiteral("tarih_secin"));
    const CreditReading credit = readCredit(form.creditText);
    if (!credit.ok())
        return LoadBuild{.load = std::nullopt, .error = creditErrorText(credit)};
    if (!form.currencyId || form.currencyId->isEmpty())
        return refused(QStringLiteral("doviz_secin"));
    const RateReading rate = collection::entryRate(form.primaryCurrency, form.rateText);
    if (!rate.rate)
        return LoadBuild{.load = std::nullopt, .error = rateErrorMessage(rate.error)};

    WalletLoad load;
    load.cariId = form.memberId;
    load.branch = form.branchId;
    load.tarih = collection::wireDateText(form.date);
    load.kredi = *credit.credits;
    if (source) {
        WalletLoadPayment payment;
        payment.source = source->sourceType;
        // One credit is paid as 1.00: 150 credits become 15000 kuruş. The rate is not applied
        // here; it travels separately in load.currency.
        payment.price = Money::fromKurus(*credit.credits * 100);
        payment.kasaId = source->kasaId;
        payment.bankAccountId = source->hesapId;
        load.payment = payment;
    }
    load.currency.currencyId = form.currencyId;
    load.currency.kurDeger = rate.rate;
    // For the main currency the side is fixed to "alis", whatever rateSide holds.
    load.currency.kurAlisSatis = form.primaryCurrency ? QStringLiteral("alis") : form.rateSide;
    load.aciklama = form.note.trimmed();
    return LoadBuild{.load = load, .error = QString()};
}

// ---- wallet movements -----------------------------------------------------------------------

Money signedWalletAmount(Money amount, const QString &direction)
{
    // The match is exact and flips the sign rather than forcing a minus: 25.00 with "out" becomes
    // -25.00, while an amount already negative would turn positive.
    return direction == QLatin1String("out") ? -amount : amount;
}

} // namespace finans::wallet
