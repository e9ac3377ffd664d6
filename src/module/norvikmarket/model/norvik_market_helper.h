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
// scanned code. The start-up reply is read off the interface thread; the copy is swapped in on the
// interface thread, so a lookup during the load sees the emptied copy (category lookups answer
// nothing, id and barcode lookups go to the server).
//
// The copy keeps the reply's rows as parsed: the load reads only each product's identifier and
// barcode and each link's two ids, into flat indexes (`MarketKeyIndex`). A product's record is
// made from its row the first time a lookup or a listing asks for it and kept packed (numbers and
// texts side by side in one store), so a later lookup reads one index slot and one packed entry
// whatever the copy holds.

#include "core/async/latest_request.h"
#include "core/model/ordered_json.h"
#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/norvikmarket/model/market_key_index.h"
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
#include <vector>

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

//! The catalogue as loaded: the start-up reply's rows, and the indexes over them. Made off the
//! interface thread by `NorvikMarketHelper::init`; a value, so that it can be built on one
//! thread and handed to another. Records are made on the thread that asks for them; only one
//! thread may ask (the interface thread).
//!
//! Products have positions: the readable rows of the reply in reply order, then the products the
//! server found since (`foundProducts`).
struct MarketCatalogue
{
    //! What a product is found by: its identifier and its barcode (empty for none).
    struct ProductKeys
    {
        QString id;
        QString barcode;
    };
    //! The two ids of a link that has both.
    struct LinkKeys
    {
        QString categoryId;
        QString productId;
    };

    //! The whole reply as parsed: held so that it is freed with the copy, on a pool thread.
    QJsonValue reply;
    //! The account number every record made from the rows carries.
    QString accountNo;
    QList<core::ServerRecord> kasiyer;
    //! The reply's category links, the rows among them that carry a class name, and the ids of
    //! those that name both a category and a product.
    QJsonArray linkRows;
    QList<qint32> linkRowOf;
    QList<LinkKeys> links;
    QList<ProductCategoryModel> categories;
    //! The reply's product rows, and the row of each readable one by position.
    QJsonArray productRows;
    QList<qint32> productRowOf;
    //! Products the server found since the load; their positions follow the loaded ones.
    QList<ProductModel> foundProducts;
    //! The keys of every position.
    QList<ProductKeys> keys;
    //! Rows that could not be read, with the reason (for the console).
    QStringList skippedRows;

    //! Identifiers held by more than one product, with the last such position: a category lists
    //! that one (a later row with the same id replaces an earlier one there).
    QHash<QString, qint32> lastOfId;
    //! Category id to the positions of its linked products in the copy, in link order, repeats
    //! kept; none until built.
    std::optional<QHash<QString, QList<qint32>>> categoryProducts;
    std::optional<QHash<QString, CategoryInfo>> categoryInfos;

    //! Reads the reply's result map; `accountNo` goes into every product and group. Builds no
    //! index.
    static MarketCatalogue fromStartupResult(const QJsonValue &result, const QString &accountNo);
    //! Rebuilds the lookups and the category listing, then the infos.
    void buildProductCache();
    void buildCategoryInfoCache();

    qsizetype productCount() const { return keys.size(); }
    //! The record of a position: made from its row the first time, then from its packed entry.
    ProductModel productAt(qsizetype position) const;
    //! The first product with this identifier or barcode; none when there is none.
    std::optional<ProductModel> productById(const QString &id) const;
    std::optional<ProductModel> productByBarcode(const QString &barcode) const;
    //! The first position with this identifier or barcode; -1 when none.
    qint32 positionOfId(const QString &id) const;
    qint32 positionOfBarcode(const QString &barcode) const;
    //! The links that carry a class name, as server records.
    QList<core::ServerRecord> linkRecords() const;
    //! Appends a product the server found and enters it into the lookups, unless an earlier
    //! product holds its keys; its position.
    qint32 appendFound(const ProductModel &product);

private:
    // Which of a record's texts a key is.
    enum class KeyText { Id, Barcode };

    // Enters `position` into the lookups where no earlier product holds its keys; a repeated
    // identifier is noted in `lastOfId`.
    void indexPosition(qint32 position);
    // The lookups' entries are positions, or, once a product's record was made, its packed
    // entry (so that a later lookup goes straight to it).
    static bool isPacked(qint32 entry) { return entry < MarketKeyIndex::kNone; }
    bool entryHas(qint32 entry, KeyText text, QStringView key) const;
    qint32 positionOf(qint32 entry) const;
    qint32 find(const MarketKeyIndex &index, KeyText text, const QString &key) const;
    ProductModel recordOf(qint32 entry) const;
    // Packs the record of a loaded position; its first line, or -1 when it does not fit.
    qsizetype pack(qint32 position, const ProductModel &product) const;
    ProductModel unpack(qsizetype line) const;
    const char16_t *packedEntry(qsizetype line) const;

    // The first product of each identifier and barcode. Made records are filed in place of
    // their positions, on the thread that asks (the interface thread).
    mutable MarketKeyIndex m_idLookup;
    mutable MarketKeyIndex m_barcodeLookup;
    // Records made so far: the first line of each loaded position's packed entry in `m_packed`
    // (-1 while none was made). Entries start on cache lines.
    struct alignas(64) PackedLine
    {
        char16_t units[32];
    };
    mutable QList<qsizetype> m_packedAt;
    mutable std::vector<PackedLine> m_packed;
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

    //! The first product with this identifier; none when none is in the copy.
    std::optional<ProductModel> productById(const QString &id) const;
    //! The first product with exactly this barcode; none when none is in the copy, and always
    //! for an empty code or "non".
    std::optional<ProductModel> productByBarcode(const QString &barcode) const;
    //! The products linked to the category that are in the copy: in link order, once per link.
    QList<ProductModel> productsOfCategory(const QString &categoryId) const;
    //! The groups with at least one product in the copy, by group name in character-code order.
    //! Builds the indexes first when they were never built.
    QList<ProductCategoryModel> categoriesWithProducts();
    //! Adds a product the server found for a scanned code: found by that code, its own barcode
    //! and its identifier from now on, not listed under its category.
    void addFoundProduct(const ProductModel &product, const QString &scannedCode);

    const QList<core::ServerRecord> &kasiyer() const { return m_data.kasiyer; }
    //! The category links as records, made on each call.
    QList<core::ServerRecord> kategoriUrunPointers() const { return m_data.linkRecords(); }
    const QList<ProductCategoryModel> &categories() const { return m_data.categories; }
    //! The products in reply order, followed by those the server found by barcode since; every
    //! record is made on each call (a lookup makes one).
    QList<ProductModel> products() const;
    qsizetype productCount() const { return m_data.productCount(); }
    //! True once the category listing is built; false before the first build and during a load.
    bool hasCategoryListing() const { return m_data.categoryProducts.has_value(); }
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
    core::LatestRequest m_loads;
};

} // namespace norvikmarket
