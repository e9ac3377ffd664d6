#pragma once

// What the buyer pays and when: the collections taken at the sale, the instalment plan, the
// schedule of a monthly card plan and the totals that follow from them.
//
// Shares come from core::Money::split, so a plan always adds up to its amount to the kuruş (the
// remainder goes on the last share). A monthly step keeps the day number of the first date and
// clamps it to the end of a shorter month: 31 January is followed by 28 (29) February and then
// 31 March, never by 3 March.

#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

namespace abonelik::sale {

//! Money taken at the sale: the source ("nakit", "kk", "eft") and where it goes.
struct Collection
{
    QString type;
    core::Money amount;
    std::optional<core::ServerRecord> kasa;
    std::optional<core::ServerRecord> hesap;
    bool operator==(const Collection &) const = default;
};

//! One due payment of the plan.
struct Instalment
{
    QDateTime due;
    core::Money amount;
    bool operator==(const Instalment &) const = default;
};

//! The totals shown beside the form.
struct SaleTotals
{
    core::Money collected; //!< sum of the collections
    core::Money scheduled; //!< sum of the instalments
    core::Money open;      //!< price − collected − scheduled (negative when over-paid)
    bool operator==(const SaleTotals &) const = default;
};
SaleTotals saleTotals(core::Money price, const QList<Collection> &collections,
                      const QList<Instalment> &instalments);

//! 00:00 of the day `months` months after `date`, its day number kept or clamped to the last day
//! of a shorter month.
QDateTime addMonthsClamped(const QDateTime &date, int months);

//! The plan generator: `count` shares of `total` (Money::split, remainder last), the first due
//! at `firstDue` (its time of day kept), each later one 00:00 on the same day number of the
//! following months (clamped). Empty for a count below one.
QList<Instalment> instalmentPlan(core::Money total, int count, const QDateTime &firstDue);

//! A whole number typed into a count or days input; none for blank, letters or decimals.
std::optional<int> wholeNumber(const QString &text);

//! The translation key refusing a new collection, or none when it may be added: an amount not
//! above zero ("tahsilat_sifirdan_buyuk_olmali") or above the open amount
//! ("siparis_kalan_tutarindan_fazla_tahsilat_yapilamaz").
std::optional<QString> collectionRefusal(core::Money amount, core::Money open);
//! The same for an instalment (and a generated plan's amount), which also needs its due date
//! ("tarih_secin").
std::optional<QString> instalmentRefusal(core::Money amount, core::Money open,
                                         const QDateTime &due);

//! The fields of a monthly card plan, read.
struct CardPlan
{
    core::Money firstAmount;     //!< the first charge; 0 for none
    core::Money recurringAmount; //!< every further charge
    int chargeCount = 0;         //!< charges in all, the first one among them
    int everyMonths = 1;         //!< months between charges (0: all on the start date)
    std::optional<QDate> start;  //!< the first charge's day; none: no schedule yet
};

//! The charges of a card plan: with a first amount above zero it is the first of the
//! `chargeCount` charges, the rest are the recurring amount, each `everyMonths` months after the
//! one before (day clamped as addMonthsClamped), all at 00:00. Empty without a start date.
QList<Instalment> cardPlanSchedule(const CardPlan &plan);

//! Which card-plan input did not read.
enum class CardPlanField { FirstAmount, RecurringAmount, ChargeCount, EveryMonths };
//! The typed card-plan inputs read: blank amounts are 0, a blank count 0 charges, a blank step
//! 1 month; anything unreadable (letters, three decimals, a negative count or step) is named in
//! `invalid` and its value stays at the default.
struct CardPlanReading
{
    CardPlan plan;
    QList<CardPlanField> invalid;
};
CardPlanReading readCardPlan(const QString &firstAmount, const QString &recurringAmount,
                             const QString &chargeCount, const QString &everyMonths,
                             std::optional<QDate> start);

//! An amount in the card-plan block's number form: a point and at least one decimal, no more
//! than it needs ("1500.0", "1499.99", "12.5").
QString planAmountText(core::Money amount);

} // namespace abonelik::sale
