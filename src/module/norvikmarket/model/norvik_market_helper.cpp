#include "module/norvikmarket/model/norvik_market_helper.h"

#include "core/api/api_request.h"
#include "core/app_context.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/notifier/market_notifier.h"
#include "module/norvikmarket/provider/norvik_market_api.h"

#include <QCoroFuture>
#include <QJsonObject>
#include <QLoggingCategory>
#include <QPointer>
#include <QSet>
#include <QSettings>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcMarketCache, "stravon.module.norvikmarket.cache")

namespace norvikmarket {

namespace {

const QString pcacheOwnerName = QStringLiteral("norvikmarket.productCache");

bool pcacheAbsent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

// A text field of a row: a text as it is, a number as its digits, anything else empty.
QString pcacheText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9.007199254740992e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

bool pcacheFlag(const QJsonValue &value)
{
    return value.isBool() && value.toBool();
}

QJsonArray pcacheList(const QJsonObject &map, const QString &key)
{
    const QJsonValue value = map.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

// The request layer's record conversion, row by row: a row without "__className" is skipped.
// The record shares the row's fields (no copy: the list can hold a hundred thousand links).
QList<core::ServerRecord> pcacheRecords(const QJsonArray &rows, const char *what,
                                        QStringList *skipped)
{
    QList<core::ServerRecord> records;
    records.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QJsonObject row = rows.at(i).toObject();
        if (pcacheAbsent(row.value(QLatin1String("__className")))) {
            skipped->append(QStringLiteral("%1 %2: item['__className'] is null. JSON verisinde "
                                           "sınıf adı eksik.")
                                .arg(QLatin1String(what))
                                .arg(i));
            continue;
        }
        records.append(core::ServerRecord::fromJson(row));
    }
    return records;
}

// Product rows in slices of this many, each slice on its own pool thread.
constexpr qsizetype pcacheSlice = 8192;

struct PcacheProductSlice
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QList<ProductModel> products;
    QStringList skipped;
};

void pcacheReadSlice(const QJsonArray &rows, const QString &accountNo, PcacheProductSlice &slice)
{
    slice.products.reserve(slice.end - slice.begin);
    for (qsizetype i = slice.begin; i < slice.end; ++i) {
        try {
            slice.products.append(productFromServerRow(rows.at(i).toObject(), accountNo));
        } catch (const SaleRecordError &error) {
            slice.skipped.append(
                QStringLiteral("products %1: %2").arg(i).arg(QString::fromUtf8(error.what())));
        }
    }
}

QList<ProductModel> pcacheReadProducts(const QJsonArray &rows, const QString &accountNo,
                                       QStringList *skipped)
{
    std::vector<PcacheProductSlice> slices;
    for (qsizetype begin = 0; begin < rows.size(); begin += pcacheSlice)
        slices.push_back({begin, std::min(rows.size(), begin + pcacheSlice), {}, {}});
    if (slices.size() == 1) {
        pcacheReadSlice(rows, accountNo, slices.front());
    } else if (slices.size() > 1) {
        QtConcurrent::blockingMap(slices, [&rows, &accountNo](PcacheProductSlice &slice) {
            pcacheReadSlice(rows, accountNo, slice);
        });
    }
    QList<ProductModel> products;
    products.reserve(rows.size());
    for (PcacheProductSlice &slice : slices) {
        for (ProductModel &product : slice.products)
            products.append(std::move(product));
        skipped->append(slice.skipped);
    }
    return products;
}

// Outside the coroutine: the logging macro's locals cannot live in a coroutine frame cleanly.
void pcacheWarn(const QString &text)
{
    qCWarning(lcMarketCache).noquote() << text;
}

// Frees a retired copy on a pool thread: a hundred thousand records take long to free.
void pcacheRetire(MarketCatalogue &&retired)
{
    auto held = std::make_shared<MarketCatalogue>(std::move(retired));
    const QFuture<void> freeing = QtConcurrent::run([held]() mutable { held.reset(); });
    Q_UNUSED(freeing)
}

QString pcacheAccountNo()
{
    const auto &account = core::AppContext::instance().currentAccount;
    return account ? account->accountNo.trimmed() : QString();
}

} // namespace

core::OrderedJsonObject CategoryInfo::toJson() const
{
    core::OrderedJsonObject json;
    json.insert(QStringLiteral("categoryId"), category.objectId);
    json.insert(QStringLiteral("categoryName"), category.groupName);
    json.insert(QStringLiteral("productCount"), productCount);
    json.insert(QStringLiteral("hasProducts"), hasProducts);
    json.insert(QStringLiteral("enabled"), category.enable);
    return json;
}

QString CategoryInfo::toString() const
{
    return QStringLiteral("CategoryInfo(name: ") + category.groupName +
           QStringLiteral(", products: ") + QString::number(productCount) + QLatin1Char(')');
}

ProductModel productFromServerRow(const QJsonObject &row, const QString &accountNo)
{
    return NorvikMarketApi::productFromRow(row, NorvikMarketApi::RowSource::SearchOrId, accountNo);
}

MarketCatalogue MarketCatalogue::fromStartupResult(const QJsonValue &result,
                                                   const QString &accountNo)
{
    MarketCatalogue catalogue;
    const QJsonObject map = result.toObject();
    catalogue.kasiyer = pcacheRecords(pcacheList(map, QStringLiteral("kasiyer")), "kasiyer",
                                      &catalogue.skippedRows);
    catalogue.kategoriUrunPointers =
        pcacheRecords(pcacheList(map, QStringLiteral("kategoriProducts")), "kategoriProducts",
                      &catalogue.skippedRows);

    const QJsonArray groups = pcacheList(map, QStringLiteral("groups"));
    catalogue.categories.reserve(groups.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QJsonObject row = groups.at(i).toObject();
        const QJsonValue id = row.value(QLatin1String("objectId"));
        if (!id.isString()) {
            catalogue.skippedRows.append(
                QStringLiteral("groups %1: \"objectId\" is not a text").arg(i));
            continue;
        }
        ProductCategoryModel category;
        category.accountNo = accountNo;
        category.objectId = id.toString();
        category.groupName = pcacheText(row.value(QLatin1String("groupName")));
        category.enable = pcacheFlag(row.value(QLatin1String("enable")));
        catalogue.categories.append(std::move(category));
    }

    catalogue.products = pcacheReadProducts(pcacheList(map, QStringLiteral("products")), accountNo,
                                            &catalogue.skippedRows);
    return catalogue;
}

void MarketCatalogue::buildProductCache()
{
    // Four independent indexes; on a large copy each is built on its own pool thread.
    const auto buildLinks = [this] {
        QHash<QString, QStringList> links;
        for (const core::ServerRecord &link : std::as_const(kategoriUrunPointers)) {
            const QJsonValue category = link.get(QStringLiteral("kategoriId"));
            const QJsonValue product = link.get(QStringLiteral("productId"));
            if (pcacheAbsent(category) || pcacheAbsent(product))
                continue;
            links[pcacheText(category)].append(pcacheText(product));
        }
        categoryProductIds = std::move(links);
    };
    const auto buildListing = [this] {
        QHash<QString, qsizetype> byId;
        byId.reserve(products.size());
        for (qsizetype i = 0; i < products.size(); ++i) {
            if (!products.at(i).objectId.isEmpty())
                byId.insert(products.at(i).objectId, i);
        }
        productsById = std::move(byId);
    };
    // Backwards, each insert replacing the later one: the first product of a key stays.
    const auto buildIds = [this] {
        idLookup.clear();
        idLookup.reserve(products.size());
        for (qsizetype i = products.size() - 1; i >= 0; --i) {
            if (!products.at(i).objectId.isEmpty())
                idLookup.insert(products.at(i).objectId, i);
        }
    };
    const auto buildBarcodes = [this] {
        barcodeLookup.clear();
        barcodeLookup.reserve(products.size());
        for (qsizetype i = products.size() - 1; i >= 0; --i) {
            const QString &barcode = products.at(i).productBarcode;
            if (!barcode.isEmpty() && barcode != kNoBarcode)
                barcodeLookup.insert(barcode, i);
        }
    };
    if (products.size() + kategoriUrunPointers.size() < pcacheSlice) {
        buildLinks();
        buildListing();
        buildIds();
        buildBarcodes();
    } else {
        QFuture<void> links = QtConcurrent::run(buildLinks);
        QFuture<void> listing = QtConcurrent::run(buildListing);
        QFuture<void> ids = QtConcurrent::run(buildIds);
        buildBarcodes();
        links.waitForFinished();
        listing.waitForFinished();
        ids.waitForFinished();
    }
    buildCategoryInfoCache();
}

void MarketCatalogue::buildCategoryInfoCache()
{
    QHash<QString, CategoryInfo> infos;
    infos.reserve(categories.size());
    for (const ProductCategoryModel &category : std::as_const(categories)) {
        CategoryInfo info;
        info.category = category;
        if (categoryProductIds && productsById) {
            const auto listed = categoryProductIds->constFind(category.objectId);
            if (listed != categoryProductIds->cend()) {
                for (const QString &id : *listed) {
                    if (productsById->contains(id))
                        ++info.productCount;
                }
            }
        }
        info.hasProducts = info.productCount > 0;
        infos.insert(category.objectId, std::move(info));
    }
    categoryInfos = std::move(infos);
    qCInfo(lcMarketCache).noquote()
        << QStringLiteral("📊 Kategori cache oluşturuldu: %1 kategori").arg(categoryInfos->size());
}

void MarketCatalogue::indexLookup(qsizetype position)
{
    const ProductModel &product = products.at(position);
    if (!product.objectId.isEmpty() && !idLookup.contains(product.objectId))
        idLookup.insert(product.objectId, position);
    if (!product.productBarcode.isEmpty() && product.productBarcode != kNoBarcode &&
        !barcodeLookup.contains(product.productBarcode))
        barcodeLookup.insert(product.productBarcode, position);
}

NorvikMarketHelper::NorvikMarketHelper(QObject *parent)
    : QObject(parent)
{}

NorvikMarketHelper &NorvikMarketHelper::current()
{
    // A child of the context's account notifier: the copy ends with its context.
    QObject &owner = core::AppContext::instance().accountNotifier;
    if (auto *helper =
            owner.findChild<NorvikMarketHelper *>(pcacheOwnerName, Qt::FindDirectChildrenOnly))
        return *helper;
    auto *helper = new NorvikMarketHelper(&owner);
    helper->setObjectName(pcacheOwnerName);
    // The application's copy asks the till's server client.
    auto api = std::make_shared<NorvikMarketApi>();
    helper->setCalls({.startup = [api](bool all) { return api->startup(all); },
                      .getProductWithId =
                          [api](QString id) { return api->getProductWithId(std::move(id)); },
                      .getProductWithBarcode =
                          [api](QString code) {
                              return api->getProductWithBarcode(std::move(code));
                          }});
    return *helper;
}

QCoro::Task<QJsonValue> NorvikMarketHelper::init()
{
    const quint64 generation = ++m_generation;
    m_loading = true;
    // The category infos keep their value until the new ones are built.
    MarketCatalogue retired;
    retired.kasiyer = std::exchange(m_data.kasiyer, {});
    retired.categories = std::exchange(m_data.categories, {});
    retired.products = std::exchange(m_data.products, {});
    retired.idLookup = std::exchange(m_data.idLookup, {});
    retired.barcodeLookup = std::exchange(m_data.barcodeLookup, {});
    retired.categoryProductIds = std::exchange(m_data.categoryProductIds, std::nullopt);
    retired.productsById = std::exchange(m_data.productsById, std::nullopt);
    pcacheRetire(std::move(retired));
    m_foundCodes.clear();
    emit changed();

    const QVariant stored = core::AppContext::instance().preferences().value(
        QString(MarketNotifier::kStartUpTumUrunlerYukleKey));
    const bool allProduct = stored.isValid() && stored.toBool();
    const QString accountNo = pcacheAccountNo();
    const QPointer<NorvikMarketHelper> self(this);

    core::RestResult result;
    if (m_calls.startup) {
        auto call = m_calls.startup(allProduct);
        result = co_await std::move(call);
    } else {
        result = core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }
    const bool current = self && generation == m_generation;
    if (!result.success) {
        if (current)
            m_loading = false;
        throw core::ApiException(
            result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    }
    if (!current)
        co_return result.result;

    const QJsonValue payload = result.result;
    auto building = QtConcurrent::run([payload, accountNo] {
        MarketCatalogue catalogue = MarketCatalogue::fromStartupResult(payload, accountNo);
        catalogue.buildProductCache();
        return catalogue;
    });
    MarketCatalogue catalogue = co_await building;
    if (!self || generation != m_generation)
        co_return result.result;

    for (const QString &skipped : std::as_const(catalogue.skippedRows))
        pcacheWarn(QStringLiteral("❌ ") + skipped);
    catalogue.skippedRows.clear();
    // Products the server found while the reply was on its way follow the loaded ones.
    const qsizetype shift = catalogue.products.size();
    for (const ProductModel &product : std::as_const(m_data.products)) {
        catalogue.products.append(product);
        catalogue.indexLookup(catalogue.products.size() - 1);
    }
    QHash<QString, qsizetype> codes;
    for (auto it = m_foundCodes.cbegin(); it != m_foundCodes.cend(); ++it) {
        if (!catalogue.barcodeLookup.contains(it.key()))
            codes.insert(it.key(), it.value() + shift);
    }
    m_foundCodes = std::move(codes);
    pcacheRetire(std::exchange(m_data, std::move(catalogue)));
    m_loading = false;
    emit changed();
    co_return result.result;
}

void NorvikMarketHelper::buildProductCache()
{
    m_data.buildProductCache();
    emit changed();
}

void NorvikMarketHelper::buildCategoryInfoCache()
{
    m_data.buildCategoryInfoCache();
    emit changed();
}

void NorvikMarketHelper::dispose()
{
    ++m_generation;
    pcacheRetire(std::exchange(m_data, MarketCatalogue()));
    m_data.categoryProductIds.emplace();
    m_data.productsById.emplace();
    m_data.categoryInfos.emplace();
    m_foundCodes.clear();
    m_sharedKasiyer.reset();
    m_openTabCount = 0;
    m_loading = false;
    emit changed();
}

const ProductModel *NorvikMarketHelper::productById(const QString &id) const
{
    const auto it = m_data.idLookup.constFind(id);
    return it == m_data.idLookup.cend() ? nullptr : &m_data.products.at(it.value());
}

const ProductModel *NorvikMarketHelper::productByBarcode(const QString &barcode) const
{
    if (barcode.isEmpty() || barcode == kNoBarcode)
        return nullptr;
    auto it = m_data.barcodeLookup.constFind(barcode);
    if (it != m_data.barcodeLookup.cend())
        return &m_data.products.at(it.value());
    it = m_foundCodes.constFind(barcode);
    return it == m_foundCodes.cend() ? nullptr : &m_data.products.at(it.value());
}

QList<ProductModel> NorvikMarketHelper::productsOfCategory(const QString &categoryId) const
{
    QList<ProductModel> listed;
    if (!m_data.categoryProductIds || !m_data.productsById)
        return listed;
    const auto ids = m_data.categoryProductIds->constFind(categoryId);
    if (ids == m_data.categoryProductIds->cend())
        return listed;
    for (const QString &id : *ids) {
        const auto position = m_data.productsById->constFind(id);
        if (position != m_data.productsById->cend())
            listed.append(m_data.products.at(position.value()));
    }
    return listed;
}

QList<ProductCategoryModel> NorvikMarketHelper::categoriesWithProducts()
{
    if (!m_data.categoryInfos)
        buildProductCache();
    QList<ProductCategoryModel> offered;
    QSet<QString> taken;
    // In group order, each id once, so that equal names keep the reply's order.
    for (const ProductCategoryModel &group : std::as_const(m_data.categories)) {
        const auto info = m_data.categoryInfos->constFind(group.objectId);
        if (info == m_data.categoryInfos->cend() || !info->hasProducts ||
            taken.contains(group.objectId))
            continue;
        taken.insert(group.objectId);
        offered.append(info->category);
    }
    // QString's ordering compares UTF-16 code units: no locale collation.
    std::stable_sort(offered.begin(), offered.end(),
                     [](const ProductCategoryModel &a, const ProductCategoryModel &b) {
                         return a.groupName < b.groupName;
                     });
    return offered;
}

void NorvikMarketHelper::addFoundProduct(const ProductModel &product, const QString &scannedCode)
{
    m_data.products.append(product);
    const qsizetype position = m_data.products.size() - 1;
    m_data.indexLookup(position);
    if (!scannedCode.isEmpty() && scannedCode != kNoBarcode &&
        !m_data.barcodeLookup.contains(scannedCode) && !m_foundCodes.contains(scannedCode))
        m_foundCodes.insert(scannedCode, position);
    emit changed();
}

void NorvikMarketHelper::setSharedKasiyer(std::optional<core::ServerRecord> kasiyer)
{
    m_sharedKasiyer = std::move(kasiyer);
}

} // namespace norvikmarket
