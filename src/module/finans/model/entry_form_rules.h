#pragma once

// Rules the entry forms (collection, income and expense, wallet credit load) read alike: which
// currency is the main one, the rate a side of a currency offers, the texts a form shows for a
// currency and a date, the lists of a preparation reply and what a failed call leaves to show.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace finans::entry_form {

//! True for the currency the server marks as the club's main one.
bool isMainCurrency(const core::ServerRecord &currency);
//! The icon of the main currency of `currencies`; empty when none is marked.
QString mainCurrencyIcon(const QList<core::ServerRecord> &currencies);
//! The icon of `currency`; empty when none is chosen.
QString currencyIcon(const std::optional<core::ServerRecord> &currency);
//! The record's identifier; empty when none is chosen.
QString idOf(const std::optional<core::ServerRecord> &record);
//! True when both are chosen and are the same record.
bool sameRecord(const std::optional<core::ServerRecord> &a,
                const std::optional<core::ServerRecord> &b);
//! The symbol shown beside a money text: `icon`, or the lira sign while none is known.
QString currencySymbol(const QString &icon);

//! "satis" for the selling side, "alis" for anything else.
QString rateSideOf(const QString &side);
//! A rate for the rate field with every digit the server sent, in the Turkish decimal form
//! ("32,4567"); empty when missing.
QString turkishRateField(const QJsonValue &value);
//! The rate field's text for `side` ("alis" or "satis") of `currency`.
QString rateFieldFor(const core::ServerRecord &currency, const QString &side);

//! The rate side and the rate field's text once `currency` is chosen: the main currency is
//! bought at 1; another keeps `side` and offers that side's rate.
struct RateChoice
{
    QString side;
    QString text;
};
RateChoice rateForCurrency(const core::ServerRecord &currency, const QString &side);

//! The records of a list key of a preparation reply; none when the key holds anything but a
//! list of records. A missing or null key is an empty list unless `required`.
std::optional<QList<core::ServerRecord>> replyRecords(const QJsonObject &result, const QString &key,
                                                      bool required = false);

//! What a preparation reply leaves the form to show: none when it succeeded and `apply` took
//! its object; a refusal as it came (with the general message when it carries none, or, with
//! `blankIsMissing`, an empty one); the general failure when its result is no object or `apply`
//! refused it. `apply` runs only on a successful reply with an object.
std::optional<core::RestResult>
preparationFailure(const core::RestResult &reply,
                   const std::function<bool(const QJsonObject &)> &apply,
                   bool blankIsMissing = false);

//! The date field's text of an entry form ("dd/MM/yyyy HH:mm").
QString entryDateText(const QDateTime &date);
//! When the member was created (a plain or an {"iso": …} date), in local time; none when
//! unreadable.
std::optional<QDateTime> memberCreatedAt(const core::ServerRecord &member);

} // namespace finans::entry_form
