#pragma once

// The club's active currencies (`para_birimleri`) as a record-list page: each card shows the
// symbol, name and code, the main currency's label and the buying and selling rates; users who
// hold "paraBirimDuzenleme" activate a currency of the catalogue (a picker in place of the add
// form), change a currency's two rates, make it the main one and deactivate it. The main
// currency's card has no buttons.

#include "core/model/rest_result.h"
#include "module/finans/api/finans_wire.h"
#include "page/record_list/record_list_descriptor.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

class QFont;

namespace finans {

//! The server calls of the currencies page.
struct CurrencyCalls
{
    std::function<QCoro::Task<core::RestResult>()> list{};
    std::function<QCoro::Task<core::RestResult>()> catalogue{};
    std::function<QCoro::Task<core::RestResult>(QString code)> activate{};
    std::function<QCoro::Task<core::RestResult>(QString id, ExchangeRate alis, ExchangeRate satis)>
        updateRates{};
    std::function<QCoro::Task<core::RestResult>(QString id)> makePrimary{};
    std::function<QCoro::Task<core::RestResult>(QString id)> hide{};
};

//! The catalogue from which further currencies are activated, as last received, and how it
//! loads (`paraBirimleriDescriptor` sets it from its calls).
struct CurrencyCatalogue
{
    QList<QJsonObject> records;
    std::function<QCoro::Task<core::RestResult>()> load{};
    //! It has arrived once: it is not asked for again.
    bool loaded = false;
};

//! The currencies page over `calls`; `catalogue` loads over `calls.catalogue` beside the first
//! load (`addFromCatalogue`). The rate form's fields are "buying" and "selling"; an activation
//! sends "code" and "currencyName".
recordlist::Descriptor paraBirimleriDescriptor(CurrencyCalls calls,
                                               std::shared_ptr<CurrencyCatalogue> catalogue);
//! What the currencies page adds to the kit's page: the app bar with its back block and the add
//! button in its frame, the loading panel in the cards' place; its add button opens a picker over
//! `catalogue` (the currencies not yet active) in place of the add form, and a confirmed pick
//! activates it (`recordlist::addFromPicked`); the rate form's line that names the currency;
//! the delete's question, which deactivates it. The catalogue loads beside the page's loads
//! until it has arrived once; its failure is told.
void composeParaBirimleri(recordlist::RecordListPage &page,
                          std::shared_ptr<CurrencyCatalogue> catalogue);
//! The same, with the star that makes a currency the main one over `calls.makePrimary`
//! (asked first; the others' calls are the descriptor's).
void composeParaBirimleri(recordlist::RecordListPage &page,
                          std::shared_ptr<CurrencyCatalogue> catalogue, CurrencyCalls calls);
//! The calls over the finance client.
CurrencyCalls currencyClientCalls();
//! The page over the finance client, with a catalogue of its own.
recordlist::Descriptor paraBirimleriDescriptor();
//! Active currencies with rates ("para_birimleri"), the catalogue and the main currency's star
//! over the finance client's calls or `currencyCalls` in their place, the kit's calls `calls`
//! has in theirs, the catalogue kept in `catalogue` (a new one when none is given), its first
//! load started.
recordlist::RecordListPage *
createParaBirimleriPage(recordlist::Calls calls = {},
                        std::optional<CurrencyCalls> currencyCalls = std::nullopt,
                        std::shared_ptr<CurrencyCatalogue> catalogue = {});

//! Where a currency card's parts lie inside an item rectangle, mirrored under right-to-left;
//! the buttons are null on the main currency's card and on a card that offers no changes.
struct CurrencyCardParts
{
    QRect card;
    QRect symbol;
    QRect name;
    QRect code;
    //! Null unless the currency is the main one.
    QRect mainLabel;
    QRect makeMain;
    QRect rate;
    QRect deactivate;
    QRect buying;
    QRect selling;
    //! The rates as the card shows them.
    QString buyingText;
    QString sellingText;
};
CurrencyCardParts currencyCardParts(const QJsonObject &record, const QRect &itemRect,
                                    Qt::LayoutDirection direction, bool editable,
                                    const QFont &font);

} // namespace finans
