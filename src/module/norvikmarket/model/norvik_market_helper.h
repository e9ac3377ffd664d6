#pragma once

// The till's local copy of the shop's catalogue: cashier accounts, product groups, products and
// the links between groups and products, loaded with one start-up call, with hash indexes so that
// a scanned barcode or a tapped category is answered without asking the server.
//
// One copy per application context (`current()`): it is created on first use as a child of the
// context's account notifier and goes with the context, so a test's `AppContext::reset()` starts
// from an empty copy. All tabs of the sale page share it; the page empties it when it starts and
// when it closes (`dispose`) and loads it right after starting (`init`).
//
// Lookups keep the first-match rule: of two products with the same identifier or barcode, the
// one that came first in the reply wins. A product without barcode carries "non" and matches no
// scanned code. The start-up reply is turned into records off the interface thread; the copy is
// swapped in on the interface thread, so a lookup during the load sees the emptied copy (category
// lookups answer nothing, id and barcode lookups go to the server).

#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/norvikmarket/model/sale_records.h"

#include <QCoroTask>
#include <QHash>
#include <QJsonArray>
#include <QJsonValue>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace norvikmarket {

//! The barcode a product without one carries; it matches no scanned code.
inline constexpr QLatin1StringView kNoBarcode{"non"};

//! One product group with the number of its linked products that are in the copy.
struct CategoryInfo
{
    ProductCategoryModel category;
    int productCount = 0;
    bool hasProducts = false;

    //! "categoryId", "categoryName", "productCount", "hasProducts", "enabled", in that order.
    core::OrderedJsonObject toJson() const;
    //! "CategoryInfo(name: <group name>, products: <count>)".
    QString toString() const;
};

//! The catalogue as loaded: the start-up reply turned into records, and the indexes over them.
//! Made off the interface thread by `NorvikMarketHelper::init`; a value, so that it can be built
//! on one thread and handed to another.
struct MarketCatalogue
{
    QList<core::ServerRecord> kasiyer;
    QList<core::ServerRecord> kategoriUrunPointers;
    QList<ProductCategoryModel> categories;
    QList<ProductModel> products;
    //! Rows that could not be read, with the reason (for the console).
    QStringList skippedRows;

    //! Lookups by identifier and barcode: the position of the first such product.
    QHash<QString, qsizetype> idLookup;
    QHash<QString, qsizetype> barcodeLookup;
    //! Category id to linked product ids, in link order, repeats kept; none until built.
    std::optional<QHash<QString, QStringList>> categoryProductIds;
    //! The products a category may list, by id (a later row with the same id replaces an
    //! earlier one here); none until built.
    std::optional<QHash<QString, qsizetype>> productsById;
    std::optional<QHash<QString, CategoryInfo>> categoryInfos;

    //! Reads the reply's result map; `accountNo` goes into every product and group. Builds no
    //! index.
    static MarketCatalogue fromStartupResult(const QJsonValue &result, const QString &accountNo);
    //! Rebuilds the category links, the lookups and the category listing, then the infos.
    void buildProductCache();
    void buildCategoryInfoCache();
    //! Enters the product at `position` into the lookups, unless an earlier one holds its keys.
    void indexLookup(qsizetype position);
};

//! One product row of the server as the till keeps it. Absent names and ids are empty, an absent
//! barcode is "non", numbers are read from numbers or numeric texts ("12,50" is 12.50) and are 0
//! otherwise. Throws `SaleRecordError` when "objectId" is not a text.
ProductModel productFromServerRow(const QJsonObject &row, const QString &accountNo);

//! The product and category cache of one application context.
class NorvikMarketHelper final : public QObject
{
    Q_OBJECT
public:
    //! The server calls of the cache; an unset call behaves as a failed one (the start-up fails
    //! with a message, a lookup answers none).
    struct Calls
    {
        //! GET "device-startup" under "norvik-market-panel" with "lastQueryDate" empty and
        //! "allProduct"; send time-out 10 s, receive time-out 20 s.
        std::function<QCoro::Task<core::RestResult>(bool allProduct)> startup;
        //! GET "get-product-with-id/<id>": the product, or none on any failure.
        std::function<QCoro::Task<std::optional<ProductModel>>(QString id)> getProductWithId;
        //! GET "get-product-with-barcode/<code>": the product, or none on any failure.
        std::function<QCoro::Task<std::optional<ProductModel>>(QString barcode)>
            getProductWithBarcode;
    };

    //! The copy of the current application context, created empty on first use.
    static NorvikMarketHelper &current();
    //! A copy of its own (tests and benchmarks); the program uses `current()`.
    explicit NorvikMarketHelper(QObject *parent = nullptr);

    //! Replaces the server calls (the module wires the server client; tests a fake).
    void setCalls(Calls calls) { m_calls = std::move(calls); }
    const Calls &calls() const { return m_calls; }

    //! Empties the copy, loads it with the start-up call (every barcoded product when the
    //! preference `MarketNotifier::kStartUpTumUrunlerYukleKey` is on) and completes with the
    //! reply's result map. Throws `core::ApiException` with the server's message when the call
    //! fails; the copy then stays empty. A load overtaken by `dispose` or a newer `init` changes
    //! nothing.
    QCoro::Task<QJsonValue> init();
    //! Rebuilds the category links and the identifier and barcode indexes, then the category
    //! infos.
    void buildProductCache();
    //! Rebuilds the category infos from the groups and the two indexes.
    void buildCategoryInfoCache();
    //! Empties the lists, leaves empty indexes, forgets the shared cashier and sets the open tab
    //! count to 0.
    void dispose();

    //! The first product with this identifier; null when none is in the copy.
    const ProductModel *productById(const QString &id) const;
    //! The first product with exactly this barcode; null when none is in the copy, and always
    //! for an empty code or "non".
    const ProductModel *productByBarcode(const QString &barcode) const;
    //! The products linked to the category that are in the copy: in link order, once per link.
    QList<ProductModel> productsOfCategory(const QString &categoryId) const;
    //! The groups with at least one product in the copy, by group name in character-code order.
    //! Builds the indexes first when they were never built.
    QList<ProductCategoryModel> categoriesWithProducts();
    //! Adds a product the server found for a scanned code: found by that code, its own barcode
    //! and its identifier from now on, not listed under its category.
    void addFoundProduct(const ProductModel &product, const QString &scannedCode);

    const QList<core::ServerRecord> &kasiyer() const { return m_data.kasiyer; }
    const QList<core::ServerRecord> &kategoriUrunPointers() const
    {
        return m_data.kategoriUrunPointers;
    }
    const QList<ProductCategoryModel> &categories() const { return m_data.categories; }
    //! The products in reply order, followed by those the server found by barcode since.
    const QList<ProductModel> &products() const { return m_data.products; }
    //! Category id to linked product ids; none before the first build and during a load.
    const std::optional<QHash<QString, QStringList>> &categoryProductIds() const
    {
        return m_data.categoryProductIds;
    }
    //! Category infos by category id; none before the first build.
    const std::optional<QHash<QString, CategoryInfo>> &categoryInfos() const
    {
        return m_data.categoryInfos;
    }
    //! True while the start-up load runs.
    bool isLoading() const { return m_loading; }

    //! The cashier chosen last on the sale page; a new tab may start with it.
    const std::optional<core::ServerRecord> &sharedKasiyer() const { return m_sharedKasiyer; }
    void setSharedKasiyer(std::optional<core::ServerRecord> kasiyer);
    //! The number of open sale tabs, kept by the sale page.
    int openTabCount() const { return m_openTabCount; }
    void setOpenTabCount(int count) { m_openTabCount = count; }

signals:
    //! The copy was loaded, rebuilt, extended or emptied.
    void changed();

private:
    Calls m_calls;
    MarketCatalogue m_data;
    // Codes the server resolved that are not the found product's own barcode.
    QHash<QString, qsizetype> m_foundCodes;
    std::optional<core::ServerRecord> m_sharedKasiyer;
    int m_openTabCount = 0;
    bool m_loading = false;
    // Counts loads and disposals: a load whose number is no longer current is dropped.
    quint64 m_generation = 0;
};

} // namespace norvikmarket
