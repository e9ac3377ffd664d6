#pragma once

// The pure rules of the finance list reports (debtors and creditors, instalment receivables,
// debit and credit postings, account listing, accrual errors, sales, cancellations, payment date
// mismatches, expenses): what a cell or a printed column shows for a row as the server sent it.
// A server amount becomes a core::Money once, here; nothing is summed in floating point.

#include "core/money/money.h"

#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <functional>
#include <optional>

namespace finans::liste {

//! The current local time; the pages take another in tests.
using Clock = std::function<QDateTime()>;
QDateTime systemNow();

//! A server number or plain decimal text as money; none for anything else.
std::optional<core::Money> serverMoney(const QJsonValue &value);
//! The money text of a server amount ("1.234,50"); "0" for a missing one, as the pages'
//! money helper writes nothing; "0,00" for one that does not read.
QString moneyText(const QJsonValue &value);
//! The same, "0,00" also for a missing amount.
QString moneyTextOrZero(const QJsonValue &value);
//! A text field of a row; empty when missing or not a text.
QString text(const QJsonObject &row, const char *key);

// ---- debtors and creditors ----------------------------------------------------------------

//! The balance as the table shows it: the server's balance turned round (a debt of -250 shows
//! 250,00), a missing or unreadable one 0,00, never -0,00.
QString displayedBalance(const QJsonValue &balance);
//! The balance as printed: the server's sign, two decimals and a point ("-250.00"), a blank and
//! the currency text; a missing or unreadable one prints as 0.00.
QString printedBalance(const QJsonValue &balance, const QString &currency);
//! The printed branch: empty when "branch" is missing or the empty text, else its "branchName".
QString printedBranch(const QJsonObject &row);

// ---- instalment receivables ---------------------------------------------------------------

//! Overdue when `now` is strictly after the due moment ("vadeTarih" in local time), to the
//! millisecond; a missing or unreadable due date is never overdue.
bool isVadeGecmis(const QJsonObject &row, const QDateTime &now);
//! The member of a receivable: "userId", else "user", as text; empty when neither.
QString receivableMember(const QJsonObject &row);

// ---- debit and credit postings -------------------------------------------------------------

//! "tahsilat" for direction "in", "ödeme" for anything else (fixed words, not keys).
QString postingDirectionWord(const QJsonObject &row);

// ---- account listing -----------------------------------------------------------------------

//! The amount column a listing row fills: by its record ("tablo_adi") and direction.
enum class DokumColumn { none, satis, gelir, alis, gider };
DokumColumn dokumColumn(const QJsonObject &row);
//! The wallet cell: nothing for 0 or an unreadable amount; else the amount with a green add
//! sign for "optype" "credit" and a red minus for anything else.
struct DokumWallet
{
    bool shown = false;
    bool credit = false;
    QString text;
};
DokumWallet dokumWallet(const QJsonObject &row);

// ---- payment date mismatches --------------------------------------------------------------

//! "2gün 3saat 15dakika" with the units' texts: days, unit, blank, hours, unit, blank, minutes,
//! unit; a missing part counts as 0.
QString intervalText(const QJsonValue &interval, const QString &days, const QString &hours,
                     const QString &minutes);

} // namespace finans::liste
