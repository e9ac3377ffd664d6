#pragma once

// Rules of the two account postings a member's statement starts that need no server and no
// screen: scheduling (part of) a member's debt as one instalment ("bakiye-vadelendir") and a
// plain debit or credit on the member's account ("borclandir-alacaklandir").
//
// Money is core::Money (integer kuruş). The balance comes from the server as a decimal that may
// carry more than two fraction digits; it is read to the nearest kuruş, the same rounding the
// prefilled amount shows, so the prefilled amount is always exactly the debt the bound is
// checked against: a debt of 10.019 is prefilled as "10,02", and 10,02 may be scheduled while
// 10,03 may not. Typed amounts are read with Money::parse only.
//
// A due day is the chosen day's last moment in local time (23:59:59.999) and goes to the server
// as ISO-8601 local text without a zone.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "core/money/money.h"
#include "module/finans/api/finans_wire.h"

#include <QDate>
#include <QDateTime>
#include <QJsonValue>
#include <QString>
#include <optional>

namespace finans::balance_posting {

//! Directions of a posting: "out" debits the member (adds to the debt), "in" credits.
inline const QString kDirectionIn = QStringLiteral("in");
inline const QString kDirectionOut = QStringLiteral("out");

// ---- the balance reply ---------------------------------------------------------------------

//! The member's balance as "guncel-bakiye-sorgula" answers it.
struct BalanceReading
{
    //! The club's side: a debt of the member is negative. To the nearest kuruş.
    core::Money balance;
    //! The balance's currency; none when the reply carries none (its icon is then empty).
    std::optional<core::ServerRecord> currency;
};

//! Reads a successful reply's result: "bakiye" (a number or plain decimal text, to the nearest
//! kuruş) and "currency" (a record; missing, null, empty or not a record gives none). None when
//! the result is no map or "bakiye" is missing, null or unreadable: a balance that cannot be
//! read is a failed load, never a balance of 0.
std::optional<BalanceReading> readBalanceReply(const QJsonValue &result);

//! What the member owes: the negated balance when it is negative, else 0.
core::Money debtOf(core::Money balance);
//! Only a debt can be scheduled: the balance is below 0.
bool canSchedule(core::Money balance);
//! The amount the scheduling form starts with: the debt in money format ("1.250,50").
QString prefilledAmountText(core::Money balance);
//! The currency's "currencyIcon"; empty without a currency or icon.
QString currencyIcon(const std::optional<core::ServerRecord> &currency);

// ---- due days ------------------------------------------------------------------------------

//! The due moment of a chosen day: 23:59:59.999 local time of that day.
QDateTime dueMoment(const QDate &day);
//! The due moment as the server takes it: "2025-03-31T23:59:59.999".
QString dueWireText(const QDateTime &due);

// ---- scheduling ----------------------------------------------------------------------------

//! What the scheduling form holds when it is saved.
struct ScheduleForm
{
    core::Money balance;
    QString branchId;
    QString amountText;
    std::optional<QDateTime> due;
    QString description;
};

//! The checked request of a schedule, or the reason it is refused.
struct ScheduleRequest
{
    //! Translated reason of a refusal; empty when the request may go.
    QString error;
    QString branchId;
    core::Money meblag;
    QString vadeTarih;
    QString aciklama;

    bool ok() const { return error.isEmpty(); }
};

//! Checks in order: a branch ("sube_secimi_yapin"), a due day ("tarih_secin"), an amount read
//! with Money::parse above 0 ("meblag_tanimlayin", or the reading's own reason for a text it
//! refuses), at most the debt in kuruş ("taksit_mevcut_bakiyeden_buyuk_olamaz"; the debt itself
//! passes). The description goes trimmed.
ScheduleRequest scheduleRequest(const ScheduleForm &form);

// ---- debit and credit ----------------------------------------------------------------------

//! What the debit and credit form holds when it is saved.
struct PostingForm
{
    QString direction; //!< kDirectionIn or kDirectionOut
    QString userId;
    QString branchId;
    QString amountText;
    //! The due-date box ("vade_uygula"); a debit only.
    bool applyDue = false;
    //! The picked day's due moment; kept while the box is unticked, but not sent then.
    std::optional<QDateTime> due;
    QString description;
};

//! The checked request of a posting, or the reason it is refused.
struct PostingRequest
{
    QString error; //!< translated; empty when the request may go
    DebitCredit posting;

    bool ok() const { return error.isEmpty(); }
};

//! Checks in order: a known direction, a branch ("sube_secimi_yapin"), a due day when a debit's
//! box is ticked ("tarih_secin"), an amount read with Money::parse above 0 ("tutar_yazin", or the
//! reading's own reason). "vadeUygula" is true only for a debit with the box ticked, and
//! "vadeTarih" is sent only then: an unticked box sends null whatever day was picked before.
PostingRequest postingRequest(const PostingForm &form);

//! The text a refused or failed save shows: the reply's message, else "islem_basarisiz_oldu".
QString failureText(const core::RestResult &reply);

} // namespace finans::balance_posting
