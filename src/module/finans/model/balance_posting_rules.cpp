/*
 * Turns a member's balance reply and the two filled-in posting forms into checked values, without
 * touching the server or a screen. readBalanceReply yields the signed balance and debtOf flips it
 * into what is owed; that one figure serves as both the prefilled amount and the ceiling in
 * scheduleRequest. Both request builders check the form step by step, stop at the first failure
 * with a translated error, and fill the other fields only after everything has passed. No state is
 * kept between calls.
 */
#include "module/finans/model/balance_posting_rules.h"

#include "core/i18n/lang.h"
#include "module/finans/model/collection_rules.h"

#include <QJsonObject>
#include <QTime>

namespace finans::balance_posting {

using core::Lang;
using core::Money;

namespace {

// A typed amount above 0, or the reason it is refused: `emptyKey` for a blank, zero or negative
// amount, the reading's own explanation for text Money::parse refuses.
std::optional<Money> balPostPositiveAmount(const QString &text, const QString &emptyKey,
                                           QString &error)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        error = Lang::txt(emptyKey);
        return std::nullopt;
    }
    const core::MoneyParse reading = Money::parse(trimmed);
    if (!reading.ok() || !reading.value) {
        // The requests' ok() only tests whether the error is empty, so a refusal that brings no
        // text of its own must still get one; otherwise it would pass as accepted.
        const QString why = reading.message();
        error = why.isEmpty() ? Lang::txt(emptyKey) : why;
        return std::nullopt;
    }
    if (*reading.value <= Money()) {
        error = Lang::txt(emptyKey);
        return std::nullopt;
    }
    return reading.value;
}

} // namespace

std::optional<BalanceReading> readBalanceReply(const QJsonValue &result)
{
    if (!result.isObject())
        return std::nullopt;
    const QJsonObject reply = result.toObject();
    const QJsonValue bakiye = reply.value(QLatin1String("bakiye"));
    // Caught here because readServerAmount reads a missing or null value as 0, which would show a
    // debtor as owing nothing.
    if (bakiye.isUndefined() || bakiye.isNull())
        return std::nullopt;
    const std::optional<Money> balance = readServerAmount(bakiye);
    if (!balance)
        return std::nullopt;
    BalanceReading reading;
    reading.balance = *balance;
    const QJsonValue currency = reply.value(QLatin1String("currency"));
    if (currency.isObject() && !currency.toObject().isEmpty())
        reading.currency = core::ServerRecord::fromJson(currency.toObject());
    return reading;
}

Money debtOf(Money balance)
{
    return balance.isNegative() ? -balance : Money();
}

bool canSchedule(Money balance)
{
    return balance.isNegative();
}

QString prefilledAmountText(Money balance)
{
    return debtOf(balance).toString();
}

QString currencyIcon(const std::optional<core::ServerRecord> &currency)
{
    if (!currency)
        return {};
    return currency->get(QStringLiteral("currencyIcon")).toString();
}

// An invalid day gives an invalid moment, which scheduleRequest refuses with "tarih_secin".
QDateTime dueMoment(const QDate &day)
{
    return QDateTime(day, QTime(23, 59, 59, 999), Qt::LocalTime);
}

QString dueWireText(const QDateTime &due)
{
    return collection::wireDateText(due);
}

ScheduleRequest scheduleRequest(const ScheduleForm &form)
{
    ScheduleRequest request;
    if (form.branchId.isEmpty()) {
        request.error = Lang::txt(QStringLiteral("sube_secimi_yapin"));
        return request;
    }
    if (!form.due || !form.due->isValid()) {
        request.error = Lang::txt(QStringLiteral("tarih_secin"));
        return request;
    }
    const std::optional<Money> amount =
        balPostPositiveAmount(form.amountText, QStringLiteral("meblag_tanimlayin"), request.error);
    if (!amount)
        return request;
    // Both sides are whole kuruş: the debt as the prefilled text shows it.
    if (*amount > debtOf(form.balance)) {
        // With a credit or a balance of 0 the debt is 0, so every amount that got this far is
        // refused here; canSchedule is not consulted.
        request.error = Lang::txt(QStringLiteral("taksit_mevcut_bakiyeden_buyuk_olamaz"));
        return request;
    }
    request.branchId = form.branchId;
    request.meblag = *amount;
    request.vadeTarih = dueWireText(*form.due);
    request.aciklama = form.description.trimmed();
    return request;
}

PostingRequest postingRequest(const PostingForm &form)
{
    PostingRequest request;
    const bool debit = form.direction == kDirectionOut;
    // Compared exactly, without trimming or case folding; anything but the two constants gets the
    // general failure text.
    if (!debit && form.direction != kDirectionIn) {
        request.error = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
        return request;
    }
    if (form.branchId.isEmpty()) {
        request.error = Lang::txt(QStringLiteral("sube_secimi_yapin"));
        return request;
    }
    // A credit ignores the box and the picked day altogether, so a leftover or invalid day cannot
    // block it.
    const bool dated = debit && form.applyDue;
    if (dated && (!form.due || !form.due->isValid())) {
        request.error = Lang::txt(QStringLiteral("tarih_secin"));
        return request;
    }
    const std::optional<Money> amount =
        balPostPositiveAmount(form.amountText, QStringLiteral("tutar_yazin"), request.error);
    if (!amount)
        return request;
    request.posting.direction = form.direction;
    request.posting.userId = form.userId;
    request.posting.branch = form.branchId;
    request.posting.tutar = *amount;
    request.posting.vadeUygula = dated;
    if (dated)
        request.posting.vadeTarih = dueWireText(*form.due);
    request.posting.description = form.description.trimmed();
    return request;
}

QString failureText(const core::RestResult &reply)
{
    const QString fallback = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    // Trimmed before the test, so a message of blanks alone also gives way to the fallback.
    const QString message = reply.messageOr(fallback).trimmed();
    return message.isEmpty() ? fallback : message;
}

} // namespace finans::balance_posting
