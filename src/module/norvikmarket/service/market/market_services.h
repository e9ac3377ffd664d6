#pragma once

// The sale screen's product and category questions, answered from the till's catalogue copy
// (`NorvikMarketHelper`) first and from the server second. One pair per sale tab.

#include "module/norvikmarket/model/norvik_market_helper.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <functional>
#include <optional>

namespace norvikmarket {

//! A product by identifier, by barcode or by category: the copy first, the server second.
class MarketProductService
{
public:
    //! The tab's own server lookups; an unset one falls back to the copy's calls.
    struct Calls
    {
        std::function<QCoro::Task<std::optional<ProductModel>>(QString id)> getProductWithId;
        std::function<QCoro::Task<std::optional<ProductModel>>(QString barcode)>
            getProductWithBarcode;
    };

    //! Answers from `cache` (the current context's copy when none is given).
    explicit MarketProductService(NorvikMarketHelper *cache = nullptr, Calls calls = {});

    void setCalls(Calls calls) { m_calls = std::move(calls); }

    //! The first product of the copy with this objectId, else the server's answer (not added
    //! to the copy); none when neither has it or the server call fails.
    QCoro::Task<std::optional<ProductModel>> getProductWithId(QString id) const;
    //! The first product of the copy with exactly this barcode, else the server's answer, which
    //! the copy keeps for the next scan. An empty code and "non" find nothing and ask nobody.
    QCoro::Task<std::optional<ProductModel>> getProductWithBarcode(QString barcode) const;
    //! The products linked to the category that are in the copy, once per link, in link order.
    QCoro::Task<QList<ProductModel>> getProductWithCategory(QString categoryId) const;

private:
    QPointer<NorvikMarketHelper> m_cache;
    Calls m_calls;
};

//! The categories the sale screen offers as tabs.
class MarketProductCategoryService
{
public:
    explicit MarketProductCategoryService(NorvikMarketHelper *cache = nullptr);

    //! The groups with at least one product in the copy, sorted by name in character-code order
    //! (upper case before lower case, letters with diacritics after "z"); the group's enable
    //! flag is not consulted.
    QList<ProductCategoryModel> getCategoriesWithProducts() const;

private:
    QPointer<NorvikMarketHelper> m_cache;
};

} // namespace norvikmarket
