#pragma once

// The remote vend's plain rules: which path a machine takes, what a shelf sends as its motor and
// sugar level, how a card and a shelf are labelled, what the home reply holds and what the
// monthly sales chart draws.

#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QDate>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace otomat {

//! How an operator vends at a machine.
enum class VendPath {
    mdb,  //!< a cashless session: the member chooses at the machine
    motor //!< the operator picks the shelf (and a sugar level) here
};

//! Exactly "mdb" in `connectionType` opens a cashless session; anything else, "MDB" too, or no
//! value vends a shelf.
VendPath vendPathOf(const core::ServerRecord &machine);
//! The shelf's motor as sent: its `motorKod`, else its `motor` (a number as its decimal text);
//! empty when it has neither.
QString motorIdOf(const core::ServerRecord &shelf);
//! The sugar level as sent: "" for a product without one, else "0" (none) to "3" (much).
QString extraText(std::optional<int> sugar);
//! Whether a tap on the shelf asks for the sugar level first (its `needExtra` is true).
bool needsSugar(const core::ServerRecord &shelf);
//! Whether the shelf carries a product (a tap on it vends).
bool hasProduct(const core::ServerRecord &shelf);

//! Why a vend from the shelf would be refused before anything is sent.
enum class ShelfBlock {
    none,        //!< the shelf vends
    noProduct,   //!< no `productId`
    switchedOff, //!< `disable` is true
    empty,       //!< a `urunSayisi` of 0 or less; an absent count leaves it to the machine
};
ShelfBlock shelfBlock(const core::ServerRecord &shelf);
//! The catalogue key that marks a shelf that cannot vend; empty for a shelf that vends.
QString shelfBlockKey(ShelfBlock block);
//! The price a vend from the shelf charges, as the machine reckons it: the shelf's own
//! `rafFiyati` with `useRafPrice` on, else the embedded product's `productPrice`; none when that
//! price is missing or unreadable.
std::optional<core::Money> shelfPrice(const core::ServerRecord &shelf);

//! The sugar levels offered, in order: the label key and the level.
struct SugarOption
{
    const char *key;
    int level;
};
inline constexpr SugarOption kSugarOptions[] = {
    {"sekersiz", 0}, {"az_seker", 1}, {"orta_seker", 2}, {"cok_seker", 3}};

//! A machine of the home page, as its card shows it.
struct HomeMachine
{
    core::ServerRecord record;
    bool isV1 = false;
    //! `nameSurname` of a v1 machine, `name` of a v3 one; empty when missing.
    QString label;
};

//! The machines of a home reply: the "v3Otomatlar" first, then the "v1Otomatlar", each with its
//! `ver` set ("v3", "v1"); a missing list counts as empty.
QList<HomeMachine> homeMachines(const QJsonObject &reply);

//! What the monthly sales chart draws.
struct SalesChart
{
    //! Each month's first day, in reply order.
    QList<QDate> months;
    QList<double> totals;
    //! The value axis's step: the largest total over 5, rounded up; 20 without a month; 10
    //! when every total is 0.
    double interval = 20;
};

//! The chart of "aylikSatisOzeti": entries whose `ay` holds a "-" ("yyyy-M"); a bare year or a
//! month that is not one is skipped. A missing total counts as 0, and so does one that is not a
//! number.
SalesChart salesChart(const QJsonArray &entries);

} // namespace otomat
