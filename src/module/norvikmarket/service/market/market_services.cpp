/*
 * Answers the sale screen's product questions from the catalogue copy and asks the server only
 * when the copy has no match. The methods choose which server call to use, then pass it with a
 * guarded pointer to the copy into a free coroutine, so a service destroyed during the wait is not
 * missed. A product found by barcode is put into the copy; one found by identifier is not.
 */
#include "module/norvikmarket/service/market/market_services.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcMarketServices, "stravon.norvikmarket.services")

namespace norvikmarket {

namespace {

using PsvcLookup = std::function<QCoro::Task<std::optional<ProductModel>>(QString)>;

// Free coroutines holding copies only: a tab closed during the wait leaves nothing dangling.
QCoro::Task<std::optional<ProductModel>> psvcById(QPointer<NorvikMarketHelper> cache,
                                                  PsvcLookup call, QString id)
{
    if (cache) {
        if (std::optional<ProductModel> product = cache->productById(id))
            co_return product;
    }
    if (!call)
        co_return std::nullopt;
    // The function object stays in this frame during the wait: if it is a coroutine lambda, its
    // captures live in that object and must outlast the call.
    auto asking = call(id);
    co_return co_await std::move(asking);
}

QCoro::Task<std::optional<ProductModel>> psvcByBarcode(QPointer<NorvikMarketHelper> cache,
                                                       PsvcLookup call, QString barcode)
{
    // Debug only: a scanned member card goes through here before it is taken as a card.
    qCDebug(lcMarketServices) << "getProductWithBarcode" << barcode;
    if (barcode.isEmpty() || barcode == kNoBarcode)
        co_return std::nullopt;
    if (cache) {
        if (std::optional<ProductModel> product = cache->productByBarcode(barcode)) {
            qCDebug(lcMarketServices) << "from cache";
            co_return product;
        }
    }
    if (!call)
        co_return std::nullopt;
    auto asking = call(barcode);
    std::optional<ProductModel> found = co_await std::move(asking);
    // Checked again because the copy may have been destroyed while the request was under way; the
    // product is still returned then.
    if (found && cache)
        cache->addFoundProduct(*found, barcode);
    co_return found;
}

QCoro::Task<QList<ProductModel>> psvcListed(QList<ProductModel> products)
{
    co_return products;
}

NorvikMarketHelper *psvcCache(NorvikMarketHelper *cache)
{
    return cache ? cache : &NorvikMarketHelper::current();
}

} // namespace

MarketProductService::MarketProductService(NorvikMarketHelper *cache, Calls calls)
    : m_cache(psvcCache(cache))
    , m_calls(std::move(calls))
{}

QCoro::Task<std::optional<ProductModel>> MarketProductService::getProductWithId(QString id) const
{
    PsvcLookup call = m_calls.getProductWithId;
    if (!call && m_cache)
        call = m_cache->calls().getProductWithId;
    return psvcById(m_cache, std::move(call), std::move(id));
}

QCoro::Task<std::optional<ProductModel>>
MarketProductService::getProductWithBarcode(QString barcode) const
{
    // Chosen anew at each request, the service's own call first, so setCalls affects the next
    // lookup but not one already waiting.
    PsvcLookup call = m_calls.getProductWithBarcode;
    if (!call && m_cache)
        call = m_cache->calls().getProductWithBarcode;
    return psvcByBarcode(m_cache, std::move(call), std::move(barcode));
}

QCoro::Task<QList<ProductModel>>
MarketProductService::getProductWithCategory(QString categoryId) const
{
    qCDebug(lcMarketServices) << "getProductWithCategory";
    // The list is taken from the copy before the coroutine starts, so later changes to the copy
    // don't alter this answer.
    return psvcListed(m_cache ? m_cache->productsOfCategory(categoryId) : QList<ProductModel>());
}

MarketProductCategoryService::MarketProductCategoryService(NorvikMarketHelper *cache)
    : m_cache(psvcCache(cache))
{}

QList<ProductCategoryModel> MarketProductCategoryService::getCategoriesWithProducts() const
{
    return m_cache ? m_cache->categoriesWithProducts() : QList<ProductCategoryModel>();
}

} // namespace norvikmarket
