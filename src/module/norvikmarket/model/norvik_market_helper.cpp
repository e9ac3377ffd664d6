/*
 * Holds the till's copy of the product catalogue and answers lookups by identifier, barcode and
 * category from it. NorvikMarketHelper::init asks the server, has a pool thread read the reply and
 * build the lookups, then swaps the finished MarketCatalogue in and emits changed. Product records
 * are made from the parsed rows when first asked for and then kept packed, so a lookup entry is
 * either a position or the place of a packed record. Making a record changes the packed store and
 * the lookups even in const methods, so such calls must not run at the same time on one catalogue.
 * A load counter decides whether a finished load may still replace the data.
 */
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
#include <QScopeGuard>
#include <QSet>
#include <QSettings>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentMap>
#include <QtConcurrent/QtConcurrentRun>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

Q_LOGGING_CATEGORY(lcMarketCache, "stravon.norvikmarket.cache")

namespace norvikmarket {

namespace {

// The object name by which current() finds its helper again among the notifier's children.
const QString pcacheOwnerName = QStringLiteral("norvikmarket.productCache");

// A missing key and an explicit null count alike; an empty text or a zero is present.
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
        // Whole numbers go through qint64 to avoid exponents: 1e15 becomes "1000000000000000",
        // where the shortest 'g' form would be "1e+15". The bound is 2^53, up to which a double
        // holds every whole number exactly. Fractions keep the short form, as in "1.5".
        const double number = value.toDouble();
        if (std::trunc(number) == number && std::abs(number) < 9.007199254740992e15)
            return QString::number(qint64(number));
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

bool pcacheFlag(const QJsonValue &value)
{
    // Only a JSON true counts; the number 1 or the text "true" reads as false.
    return value.isBool() && value.toBool();
}

QJsonArray pcacheList(const QJsonObject &map, const QString &key)
{
    // A missing list, or a value of another kind, reads as an empty one, so a reply lacking a part
    // still loads.
    const QJsonValue value = map.value(key);
    return value.isArray() ? value.toArray() : QJsonArray();
}

QString pcacheNoClassName(const char *what, qsizetype row)
{
    return QStringLiteral("%1 %2: item['__className'] is null. JSON verisinde sınıf adı eksik.")
        .arg(QLatin1String(what))
        .arg(row);
}

// The request layer's record conversion, row by row: a row without "__className" is skipped.
// The record shares the row's fields.
QList<core::ServerRecord> pcacheRecords(const QJsonArray &rows, const char *what,
                                        QStringList *skipped)
{
    QList<core::ServerRecord> records;
    records.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        // An element that is not an object turns into an empty one here, and so is skipped for its
        // missing class name. The reported number is the row's index in the reply, skipped rows
        // included.
        const QJsonObject row = rows.at(i).toObject();
        if (pcacheAbsent(row.value(QLatin1String("__className")))) {
            skipped->append(pcacheNoClassName(what, i));
            continue;
        }
        records.append(core::ServerRecord::fromJson(row));
    }
    return records;
}

// Rows in slices of this many, each slice on its own pool thread.
constexpr qsizetype pcacheSlice = 8192;

// Runs `work` over every slice, on pool threads when there is more than one.
template <typename Slice, typename Work> void pcacheEachSlice(std::vector<Slice> &slices, Work work)
{
    // A single slice runs on the calling thread. Otherwise the call blocks until all slices are
    // done; each work item gets its own slice by reference and must write nowhere else, which is
    // why no lock is needed.
    if (slices.size() == 1)
        work(slices.front());
    else if (slices.size() > 1)
        QtConcurrent::blockingMap(slices, work);
}

// Cuts `count` rows into half-open ranges: 20000 rows give 0 to 8192, 8192 to 16384 and 16384 to
// 20000. A count of zero gives no slices, and then no work is run.
template <typename Slice> std::vector<Slice> pcacheSlices(qsizetype count)
{
    std::vector<Slice> slices;
    for (qsizetype begin = 0; begin < count; begin += pcacheSlice) {
        Slice slice;
        slice.begin = begin;
        slice.end = std::min(count, begin + pcacheSlice);
        slices.push_back(std::move(slice));
    }
    return slices;
}

// The rows of one slice that count, with their keys, and the reasons for the rest.
template <typename Keys> struct PcacheReadSlice
{
    qsizetype begin = 0;
    qsizetype end = 0;
    // Indexes into the reply's array. For products, `rows` and `keys` run in step, so the same
    // index in both means the same product.
    QList<qint32> rows;
    QList<Keys> keys;
    QStringList skipped;
};
using PcacheProductSlice = PcacheReadSlice<MarketCatalogue::ProductKeys>;
// Links: the rows that carry a class name; keys for those that name a category and a product.
using PcacheLinkSlice = PcacheReadSlice<MarketCatalogue::LinkKeys>;

// Joins the slices' rows and keys in order.
template <typename Keys>
void pcacheJoin(std::vector<PcacheReadSlice<Keys>> &slices, QList<qint32> *rows, QList<Keys> *keys,
                QStringList *skipped)
{
    // Slice order is row order, and a product's position is its index in the joined lists, so the
    // slices must be complete and joined front to back. The keys are moved out, which leaves the
    // slices spent.
    for (PcacheReadSlice<Keys> &slice : slices) {
        rows->append(slice.rows);
        for (Keys &key : slice.keys)
            keys->append(std::move(key));
        skipped->append(slice.skipped);
    }
}

void pcacheReadProductSlice(const QJsonArray &rows, const QString &accountNo,
                            PcacheProductSlice &slice)
{
    slice.rows.reserve(slice.end - slice.begin);
    slice.keys.reserve(slice.end - slice.begin);
    for (qsizetype i = slice.begin; i < slice.end; ++i) {
        const QJsonObject row = rows.at(i).toObject();
        // The record mapping refuses exactly the rows without a non-empty text "objectId".
        const QJsonValue id = row.value(QLatin1String("objectId"));
        QString idText = id.isString() ? id.toString() : QString();
        if (idText.isEmpty()) {
            // Called just for the wording of the refusal: the row is left out either way, and a
            // record made here is dropped.
            try {
                productFromServerRow(row, accountNo);
            } catch (const SaleRecordError &error) {
                slice.skipped.append(
                    QStringLiteral("products %1: %2").arg(i).arg(QString::fromUtf8(error.what())));
            }
            continue;
        }
        const QJsonValue barcode = row.value(QLatin1String("productBarcode"));
        // A barcode counts when it is a text, without the blanks around it. The marker for "no
        // barcode" becomes an empty key, which indexPosition does not file; otherwise all products
        // carrying it would compete for one key.
        QString code = barcode.isString() ? barcode.toString().trimmed() : QString();
        if (code == kNoBarcode)
            code.clear();
        slice.rows.append(qint32(i));
        slice.keys.append({std::move(idText), std::move(code)});
    }
}

// The request layer's record conversion decides which links count: a row without "__className"
// is skipped.
void pcacheReadLinkSlice(const QJsonArray &rows, PcacheLinkSlice &slice)
{
    slice.rows.reserve(slice.end - slice.begin);
    slice.keys.reserve(slice.end - slice.begin);
    for (qsizetype i = slice.begin; i < slice.end; ++i) {
        const QJsonObject link = rows.at(i).toObject();
        if (pcacheAbsent(link.value(QLatin1String("__className")))) {
            slice.skipped.append(pcacheNoClassName("kategoriProducts", i));
            continue;
        }
        slice.rows.append(qint32(i));
        const QJsonValue category = link.value(QLatin1String("kategoriId"));
        const QJsonValue product = link.value(QLatin1String("productId"));
        // A link lacking one of the ids stays in `rows`, so linkRecords still yields it, but it
        // gets no keys and lists no product. The links' rows and keys can therefore differ in
        // length.
        if (!pcacheAbsent(category) && !pcacheAbsent(product))
            slice.keys.append({pcacheText(category), pcacheText(product)});
    }
}

// The links of one slice resolved to product positions, by category id.
struct PcacheListingSlice
{
    qsizetype begin = 0;
    qsizetype end = 0;
    QHash<QString, QList<qint32>> listed;
};

// Runs on several threads over one catalogue, so it may only read it. Looking up positions is
// fine; asking for a product would pack a record and change shared state.
void pcacheListSlice(const MarketCatalogue &catalogue, PcacheListingSlice &slice)
{
    for (qsizetype i = slice.begin; i < slice.end; ++i) {
        const MarketCatalogue::LinkKeys &link = catalogue.links.at(i);
        // A link with an empty product id, or with one the catalogue does not hold, is passed over
        // without a message.
        qint32 position = link.productId.isEmpty() ? -1 : catalogue.positionOfId(link.productId);
        if (position < 0)
            continue;
        // Where products share an id, the lookup gives the first and a category lists the last:
        // with the id at positions 4 and 9, positionOfId answers 4, and 9 is listed.
        if (!catalogue.lastOfId.isEmpty())
            position = catalogue.lastOfId.value(link.productId, position);
        slice.listed[link.categoryId].append(position);
    }
}

// A made record as packed, from the start of a 64-byte line: this header, the barcode (so that a
// scan confirms its entry from the entry's first line), the numbers, then the identifier, name,
// category and image texts.
struct PcacheHeader
{
    // Barcode, identifier, name, category, image.
    quint16 lengths[5];
    // A set of bits: pcacheRemoved and pcacheInSale.
    quint16 flags;
    // Leads from a packed record back to its product's place in the catalogue, as positionOf
    // needs.
    qint32 position;
};
struct PcacheNumbers
{
    qint64 kurus;
    double tax;
    double stockAmount;
};
// Both structs are copied as raw bytes between ordinary variables and the packed store, so they
// must stay trivially copyable. A new field changes the size and stops the build here.
static_assert(std::is_trivially_copyable_v<PcacheHeader> && sizeof(PcacheHeader) == 16);
static_assert(std::is_trivially_copyable_v<PcacheNumbers> && sizeof(PcacheNumbers) == 24);
// Offsets in the packed store count UTF-16 units: the header takes 16 / 2 = 8 and the numbers 24 /
// 2 = 12.
constexpr qsizetype pcacheHeaderUnits = sizeof(PcacheHeader) / sizeof(char16_t);
constexpr qsizetype pcacheNumberUnits = sizeof(PcacheNumbers) / sizeof(char16_t);
constexpr quint16 pcacheRemoved = 1;
constexpr quint16 pcacheInSale = 2;

PcacheHeader pcacheHeaderOf(const char16_t *entry)
{
    PcacheHeader header;
    std::memcpy(&header, entry, sizeof header);
    return header;
}

// Packed entries are filed in the lookups as numbers below -1.
qint32 pcacheEntryOf(qsizetype line)
{
    return qint32(-2 - line);
}

qsizetype pcacheLineOf(qint32 entry)
{
    return -2 - qsizetype(entry);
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
    // Empty when there is no current account.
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
    // Reading a reply and making a record later both map rows through here, so the two agree on
    // which rows are refused.
    return NorvikMarketApi::productFromRow(row, NorvikMarketApi::RowSource::SearchOrId, accountNo);
}

// Reads the reply into lists of rows and keys without keeping any product records. Unusable rows
// are left out with a reason in skippedRows, and the rest still loads. The lookups stay empty
// until buildProductCache is called.
MarketCatalogue MarketCatalogue::fromStartupResult(const QJsonValue &result,
                                                   const QString &accountNo)
{
    MarketCatalogue catalogue;
    catalogue.accountNo = accountNo;
    const QJsonObject map = result.toObject();
    catalogue.kasiyer = pcacheRecords(pcacheList(map, QStringLiteral("kasiyer")), "kasiyer",
                                      &catalogue.skippedRows);

    const QJsonArray groups = pcacheList(map, QStringLiteral("groups"));
    catalogue.categories.reserve(groups.size());
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const QJsonObject row = groups.at(i).toObject();
        const QJsonValue id = row.value(QLatin1String("objectId"));
        // The id must be a text: a numeric one drops the group, whereas a numeric name is accepted
        // and written as digits.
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

    // The rows stay as parsed: records are made from them when asked for.
    catalogue.reply = result;
    catalogue.linkRows = pcacheList(map, QStringLiteral("kategoriProducts"));
    catalogue.productRows = pcacheList(map, QStringLiteral("products"));
    const QJsonArray &links = catalogue.linkRows;
    const QJsonArray &products = catalogue.productRows;
    auto productSlices = pcacheSlices<PcacheProductSlice>(products.size());
    auto linkSlices = pcacheSlices<PcacheLinkSlice>(links.size());
    // With one slice of each kind a separate task brings nothing: 8000 products and 8000 links
    // make 1 + 1 slices and are read here one after the other. 9000 products make two slices, so
    // with the links there are three and the other branch runs.
    if (productSlices.size() + linkSlices.size() <= 2) {
        pcacheEachSlice(productSlices, [&](PcacheProductSlice &slice) {
            pcacheReadProductSlice(products, accountNo, slice);
        });
        pcacheEachSlice(linkSlices,
                        [&](PcacheLinkSlice &slice) { pcacheReadLinkSlice(links, slice); });
    } else {
        // Links on a pool thread of their own while the product slices share the rest.
        QFuture<void> linking = QtConcurrent::run([&linkSlices, &links] {
            for (PcacheLinkSlice &slice : linkSlices)
                pcacheReadLinkSlice(links, slice);
        });
        pcacheEachSlice(productSlices, [&](PcacheProductSlice &slice) {
            pcacheReadProductSlice(products, accountNo, slice);
        });
        // Needed before going on: the task refers to local variables, and the join below reads
        // what it wrote.
        linking.waitForFinished();
    }

    catalogue.linkRowOf.reserve(links.size());
    catalogue.links.reserve(links.size());
    pcacheJoin(linkSlices, &catalogue.linkRowOf, &catalogue.links, &catalogue.skippedRows);
    catalogue.productRowOf.reserve(products.size());
    catalogue.keys.reserve(products.size());
    pcacheJoin(productSlices, &catalogue.productRowOf, &catalogue.keys, &catalogue.skippedRows);
    // One place per loaded row, where -1 means that no record has been packed yet. Products found
    // later have no place here.
    catalogue.m_packedAt.fill(-1, catalogue.productRowOf.size());
    return catalogue;
}

// Files one product under its id and its barcode, leaving out empty keys. The keys must already be
// in `keys`, since entries not yet packed are compared against that list.
void MarketCatalogue::indexPosition(qint32 position)
{
    const ProductKeys &key = keys.at(position);
    // A record made before a rebuild stays filed as made.
    const qint32 entry = position < m_packedAt.size() && m_packedAt.at(position) >= 0
                             ? pcacheEntryOf(m_packedAt.at(position))
                             : position;
    // A refused insert means the id is filed already. The earlier product keeps the lookup, and
    // lastOfId notes this one; each further duplicate overwrites the note, so it ends on the last.
    if (!key.id.isEmpty() &&
        !m_idLookup.insertFirst(MarketKeyIndex::hashOf(key.id), entry,
                                [&](qint32 held) { return entryHas(held, KeyText::Id, key.id); }))
        lastOfId.insert(key.id, position);
    if (!key.barcode.isEmpty())
        m_barcodeLookup.insertFirst(MarketKeyIndex::hashOf(key.barcode), entry, [&](qint32 held) {
            return entryHas(held, KeyText::Barcode, key.barcode);
        });
}

// Builds everything derived from the keys and links, and may be called again. The order matters:
// resolving links needs the id lookup and a complete lastOfId, and the category infos count the
// finished lists.
void MarketCatalogue::buildProductCache()
{
    m_idLookup.clear();
    m_barcodeLookup.clear();
    lastOfId.clear();
    m_idLookup.reserve(keys.size());
    m_barcodeLookup.reserve(keys.size());
    for (qint32 position = 0; position < keys.size(); ++position)
        indexPosition(position);

    // The links resolved to positions slice by slice, then joined in link order.
    auto slices = pcacheSlices<PcacheListingSlice>(links.size());
    pcacheEachSlice(slices, [this](PcacheListingSlice &slice) { pcacheListSlice(*this, slice); });
    QHash<QString, QList<qint32>> listing;
    // Slices are taken in order, so a category keeps its link order: positions 3 and 7 from the
    // first slice and 1 from the second give 3, 7, 1. The first list is moved in whole, later ones
    // are appended.
    for (PcacheListingSlice &slice : slices) {
        for (auto it = slice.listed.begin(); it != slice.listed.end(); ++it) {
            QList<qint32> &listed = listing[it.key()];
            if (listed.isEmpty())
                listed = std::move(it.value());
            else
                listed.append(it.value());
        }
    }
    categoryProducts = std::move(listing);
    buildCategoryInfoCache();
}

void MarketCatalogue::buildCategoryInfoCache()
{
    QHash<QString, CategoryInfo> infos;
    infos.reserve(categories.size());
    for (const ProductCategoryModel &category : std::as_const(categories)) {
        CategoryInfo info;
        info.category = category;
        // The count is of listed links, so a product linked twice to a category counts twice.
        // Before the lists are built it is 0.
        if (categoryProducts)
            info.productCount = int(categoryProducts->value(category.objectId).size());
        info.hasProducts = info.productCount > 0;
        // Of groups sharing an id, the later one replaces the earlier info.
        infos.insert(category.objectId, std::move(info));
    }
    categoryInfos = std::move(infos);
    qCInfo(lcMarketCache).noquote()
        << QStringLiteral("📊 Kategori cache oluşturuldu: %1 kategori").arg(categoryInfos->size());
}

// Gives the record at a position from 0 up to, but not including, productCount(). Loaded rows come
// first and found products follow: with 100 loaded rows, position 101 is foundProducts.at(1). A
// loaded row is mapped on first use and unpacked from then on.
ProductModel MarketCatalogue::productAt(qsizetype position) const
{
    const qsizetype loaded = productRowOf.size();
    if (position >= loaded)
        return foundProducts.at(position - loaded);
    const qsizetype start = m_packedAt.at(position);
    if (start >= 0)
        return unpack(start);
    // The row's "objectId" was checked when it was read: the mapping cannot refuse it.
    ProductModel product =
        productFromServerRow(productRows.at(productRowOf.at(position)).toObject(), accountNo);
    const qsizetype line = pack(qint32(position), product);
    // The lookups still hold the plain position in this case, so the next request maps the row
    // again.
    if (line < 0)
        return product;
    const qint32 entry = pcacheEntryOf(line);
    const ProductKeys &key = keys.at(position);
    // From now on a lookup reaches the packed record directly. If an earlier product with the same
    // key holds the slot, refile finds no matching entry and changes nothing, so the first product
    // keeps its key.
    if (!key.id.isEmpty())
        m_idLookup.refile(MarketKeyIndex::hashOf(key.id), qint32(position), entry);
    if (!key.barcode.isEmpty())
        m_barcodeLookup.refile(MarketKeyIndex::hashOf(key.barcode), qint32(position), entry);
    return product;
}

// The pointer holds until the next pack(), which may move the whole store. Read through it at once
// and do not keep it.
const char16_t *MarketCatalogue::packedEntry(qsizetype line) const
{
    return reinterpret_cast<const char16_t *>(m_packed.data() + line);
}

// Appends a record to the packed store and returns its first line, or -1 when a text is longer
// than 65535 units. The lengths are checked before the store grows, so a refusal leaves it
// unchanged.
qsizetype MarketCatalogue::pack(qint32 position, const ProductModel &product) const
{
    const QString *const texts[] = {&product.productBarcode, &product.objectId,
                                    &product.productName, &product.categoryId, &product.imageUrl};
    PcacheHeader header{};
    qsizetype units = pcacheHeaderUnits + pcacheNumberUnits;
    for (int i = 0; i < 5; ++i) {
        // A text too long for the header leaves the record unpacked: it is made each time.
        if (texts[i]->size() > std::numeric_limits<quint16>::max())
            return -1;
        header.lengths[i] = quint16(texts[i]->size());
        units += texts[i]->size();
    }
    header.flags = (product.remove ? pcacheRemoved : 0) | (product.inSale ? pcacheInSale : 0);
    header.position = position;
    const PcacheNumbers numbers{product.price.kurus(), product.tax, product.stockAmount};

    constexpr qsizetype lineUnits = qsizetype(sizeof(PackedLine) / sizeof(char16_t));
    const auto line = qsizetype(m_packed.size());
    // Rounded up to whole lines. With 32 units to a line, texts of 53 units plus the 20 of header
    // and numbers make 73, and (73 + 31) / 32 gives 3 lines.
    m_packed.resize(size_t(line + (units + lineUnits - 1) / lineUnits));
    auto *entry = reinterpret_cast<char16_t *>(m_packed.data() + line);
    std::memcpy(entry, &header, sizeof header);
    char16_t *at = std::copy_n(texts[0]->utf16(), texts[0]->size(), entry + pcacheHeaderUnits);
    // The numbers follow the barcode directly and so may lie at an unaligned address: after 13
    // barcode units they start at byte 42. That is why they are copied as bytes both here and in
    // unpack.
    std::memcpy(at, &numbers, sizeof numbers);
    at += pcacheNumberUnits;
    for (int i = 1; i < 5; ++i)
        at = std::copy_n(texts[i]->utf16(), texts[i]->size(), at);
    m_packedAt[position] = line;
    return line;
}

// Reads the fields in exactly the order pack() wrote them; a change to one needs the same change
// in the other. A product field that is not packed would be lost on the second request. The
// account number is not stored, as it is the same for the whole catalogue.
ProductModel MarketCatalogue::unpack(qsizetype line) const
{
    const char16_t *entry = packedEntry(line);
    const PcacheHeader header = pcacheHeaderOf(entry);
    const auto text = [](const char16_t *at, quint16 length) {
        // This constructor copies the characters, so the record stays valid when the store moves.
        return QString(reinterpret_cast<const QChar *>(at), length);
    };
    ProductModel product;
    const char16_t *at = entry + pcacheHeaderUnits;
    product.productBarcode = text(at, header.lengths[0]);
    at += header.lengths[0];
    PcacheNumbers numbers;
    std::memcpy(&numbers, at, sizeof numbers);
    at += pcacheNumberUnits;
    QString *const texts[] = {&product.objectId, &product.productName, &product.categoryId,
                              &product.imageUrl};
    for (int i = 0; i < 4; ++i) {
        *texts[i] = text(at, header.lengths[i + 1]);
        at += header.lengths[i + 1];
    }
    product.accountNo = accountNo;
    product.price = core::Money::fromKurus(numbers.kurus);
    product.tax = numbers.tax;
    product.stockAmount = numbers.stockAmount;
    product.remove = header.flags & pcacheRemoved;
    product.inSale = header.flags & pcacheInSale;
    return product;
}

// Compares a key with a filed entry without making a record: through the key list for a position,
// or in the packed store itself.
bool MarketCatalogue::entryHas(qint32 entry, KeyText text, QStringView key) const
{
    if (!isPacked(entry)) {
        const ProductKeys &held = keys.at(entry);
        return (text == KeyText::Id ? held.id : held.barcode) == key;
    }
    const char16_t *packed = packedEntry(pcacheLineOf(entry));
    const PcacheHeader header = pcacheHeaderOf(packed);
    const char16_t *barcode = packed + pcacheHeaderUnits;
    if (text == KeyText::Barcode)
        return QStringView(barcode, header.lengths[0]) == key;
    // The identifier stands behind the barcode and the numbers: with a 13-unit barcode it starts
    // at unit 8 + 13 + 12 = 33.
    return QStringView(barcode + header.lengths[0] + pcacheNumberUnits, header.lengths[1]) == key;
}

qint32 MarketCatalogue::positionOf(qint32 entry) const
{
    // The -1 of a failed lookup passes through here unchanged, so callers test for a result below
    // 0.
    if (!isPacked(entry))
        return entry;
    return pcacheHeaderOf(packedEntry(pcacheLineOf(entry))).position;
}

qint32 MarketCatalogue::find(const MarketKeyIndex &index, KeyText text, const QString &key) const
{
    return index.find(MarketKeyIndex::hashOf(key),
                      [&](qint32 entry) { return entryHas(entry, text, key); });
}

ProductModel MarketCatalogue::recordOf(qint32 entry) const
{
    // A plain position goes through productAt, which packs the record and refiles its keys, so the
    // next lookup takes the shorter way.
    return isPacked(entry) ? unpack(pcacheLineOf(entry)) : productAt(entry);
}

qint32 MarketCatalogue::positionOfId(const QString &id) const
{
    return positionOf(find(m_idLookup, KeyText::Id, id));
}

qint32 MarketCatalogue::positionOfBarcode(const QString &barcode) const
{
    return positionOf(find(m_barcodeLookup, KeyText::Barcode, barcode));
}

std::optional<ProductModel> MarketCatalogue::productById(const QString &id) const
{
    // Of products sharing an id this finds the first, while the category lists hold the last.
    const qint32 entry = find(m_idLookup, KeyText::Id, id);
    return entry == MarketKeyIndex::kNone ? std::nullopt : std::optional(recordOf(entry));
}

std::optional<ProductModel> MarketCatalogue::productByBarcode(const QString &barcode) const
{
    const qint32 entry = find(m_barcodeLookup, KeyText::Barcode, barcode);
    return entry == MarketKeyIndex::kNone ? std::nullopt : std::optional(recordOf(entry));
}

QList<core::ServerRecord> MarketCatalogue::linkRecords() const
{
    QList<core::ServerRecord> records;
    records.reserve(linkRowOf.size());
    // Made anew on each call, and just for the rows that passed the class name check.
    for (const qint32 row : linkRowOf)
        records.append(core::ServerRecord::fromJson(linkRows.at(row).toObject()));
    return records;
}

// Adds a product from outside the loaded reply and returns its position. `foundProducts` and
// `keys` must grow together: a position is an index into `keys`, and productAt subtracts the
// loaded rows to reach `foundProducts`. The category lists are not touched.
qint32 MarketCatalogue::appendFound(const ProductModel &product)
{
    foundProducts.append(product);
    const QString &barcode = product.productBarcode;
    keys.append({product.objectId, barcode == kNoBarcode ? QString() : barcode});
    const auto position = qint32(keys.size() - 1);
    indexPosition(position);
    return position;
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
    // Without the name the next call would not find this helper and would make a second one.
    helper->setObjectName(pcacheOwnerName);
    // The application's copy asks the till's server client.
    auto api = std::make_shared<NorvikMarketApi>();
    // The three calls share one API object through the pointer each of them holds, so it lives as
    // long as they do.
    helper->setCalls(
        {.startup = [api](bool all) { return api->startup(all); },
         .getProductWithId = [api](QString id) { return api->getProductWithId(std::move(id)); },
         .getProductWithBarcode =
             [api](QString code) { return api->getProductWithBarcode(std::move(code)); }});
    return *helper;
}

// Loads the catalogue afresh and returns the server's result. The data is emptied before the
// request goes out, so lookups during the load find only products added meanwhile. A failed
// request throws ApiException and leaves the copy in that emptied state.
QCoro::Task<QJsonValue> NorvikMarketHelper::init()
{
    // A later init() or a dispose() makes this number outdated, and this load then leaves the
    // helper's data alone.
    const quint64 generation = m_loads.next();
    m_loading = true;
    // The category infos keep their value until the new ones are built. The old copy is freed
    // beside the build, not while the reply is being parsed.
    auto retired = std::make_shared<MarketCatalogue>(std::exchange(m_data, MarketCatalogue()));
    m_data.categoryInfos = std::exchange(retired->categoryInfos, std::nullopt);
    // These positions belong to the copy that has just been taken away.
    m_foundCodes.clear();
    emit changed();

    const QVariant stored = core::AppContext::instance().preferences().value(
        QString(MarketNotifier::kStartUpTumUrunlerYukleKey));
    const bool allProduct = stored.isValid() && stored.toBool();
    // Read before the first wait, so that the copy carries the account that was current when the
    // load began.
    const QString accountNo = pcacheAccountNo();
    const QPointer<NorvikMarketHelper> self(this);

    core::RestResult result;
    if (m_calls.startup) {
        auto call = m_calls.startup(allProduct);
        result = co_await std::move(call);
    } else {
        result = core::RestResult::failure(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }
    // The helper may be gone after the wait, so `self` is tested before any member is touched.
    const bool current = self && m_loads.isCurrent(generation);
    if (!result.success || !current)
        pcacheRetire(std::move(*retired));
    if (!result.success) {
        // An outdated load leaves the flag alone, since it now belongs to the newer one.
        if (current)
            m_loading = false;
        throw core::ApiException(
            result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    }
    // The caller still gets its reply, but the catalogue is not built from it.
    if (!current)
        co_return result.result;

    const QJsonValue payload = result.result;
    // Handed over behind a pointer: the future's result is a copy. The old copy is waited for,
    // so that no more than two copies ever live.
    auto building = QtConcurrent::run([payload, accountNo, retired]() mutable {
        // This thread waits on pool work of its own (the freeing, the slices, the links) and lets
        // the pool start a thread in its place meanwhile: with a pool of one thread (one core)
        // that work would never start.
        QThreadPool *pool = QThreadPool::globalInstance();
        pool->releaseThread();
        // A guard, so that the thread is counted again even if the build throws.
        const auto reserveAgain = qScopeGuard([pool] { pool->reserveThread(); });
        QFuture<void> freeing =
            QtConcurrent::run([old = std::move(retired)]() mutable { old.reset(); });
        auto catalogue = std::make_shared<MarketCatalogue>(
            MarketCatalogue::fromStartupResult(payload, accountNo));
        catalogue->buildProductCache();
        freeing.waitForFinished();
        return catalogue;
    });
    // Otherwise this coroutine would hold the old copy for as long as it waits for the new one.
    retired.reset();
    const std::shared_ptr<MarketCatalogue> built = co_await building;
    // Checked a second time because the helper may have been destroyed, disposed of or loaded
    // again during the build.
    if (!self || !m_loads.isCurrent(generation))
        co_return result.result;
    MarketCatalogue catalogue = std::move(*built);

    for (const QString &skipped : std::as_const(catalogue.skippedRows))
        pcacheWarn(QStringLiteral("❌ ") + skipped);
    catalogue.skippedRows.clear();
    // Products the server found while the reply was on its way follow the loaded ones.
    const qsizetype shift = catalogue.productCount();
    for (const ProductModel &product : std::as_const(m_data.foundProducts))
        catalogue.appendFound(product);
    QHash<QString, qsizetype> codes;
    for (auto it = m_foundCodes.cbegin(); it != m_foundCodes.cend(); ++it) {
        // A code that a product now carries as its own barcode needs no separate note.
        if (catalogue.positionOfBarcode(it.key()) < 0)
            codes.insert(it.key(), it.value() + shift);
    }
    m_foundCodes = std::move(codes);
    // Data and codes are both replaced before changed() goes out, so listeners do not see
    // positions of one copy beside products of another.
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
    // Makes a running load outdated, so that it cannot fill the copy again afterwards.
    m_loads.invalidate();
    pcacheRetire(std::exchange(m_data, MarketCatalogue()));
    // Empty but present: categoriesWithProducts rebuilds when the infos are missing, and here it
    // is to find nothing without doing so.
    m_data.categoryProducts.emplace();
    m_data.categoryInfos.emplace();
    m_foundCodes.clear();
    m_sharedKasiyer.reset();
    m_openTabCount = 0;
    m_loading = false;
    emit changed();
}

std::optional<ProductModel> NorvikMarketHelper::productById(const QString &id) const
{
    return m_data.productById(id);
}

// A product's own barcode goes first. After it come the codes under which the server found a
// product that carries another barcode.
std::optional<ProductModel> NorvikMarketHelper::productByBarcode(const QString &barcode) const
{
    if (barcode.isEmpty() || barcode == kNoBarcode)
        return std::nullopt;
    if (std::optional<ProductModel> product = m_data.productByBarcode(barcode))
        return product;
    const qsizetype position = m_foundCodes.value(barcode, -1);
    return position < 0 ? std::nullopt : std::optional(m_data.productAt(position));
}

QList<ProductModel> NorvikMarketHelper::productsOfCategory(const QString &categoryId) const
{
    QList<ProductModel> listed;
    // Lists not yet built and an unknown category both give an empty result.
    if (!m_data.categoryProducts)
        return listed;
    const auto positions = m_data.categoryProducts->constFind(categoryId);
    if (positions == m_data.categoryProducts->cend())
        return listed;
    listed.reserve(positions->size());
    // The first request for a category maps its rows and packs the records; later ones unpack
    // them.
    for (const qint32 position : *positions)
        listed.append(m_data.productAt(position));
    return listed;
}

// Gives the loaded products in row order, then the found ones, duplicates included. It makes every
// record, so the first call packs the whole loaded catalogue.
QList<ProductModel> NorvikMarketHelper::products() const
{
    QList<ProductModel> all;
    all.reserve(m_data.productCount());
    for (qsizetype position = 0; position < m_data.productCount(); ++position)
        all.append(m_data.productAt(position));
    return all;
}

QList<ProductCategoryModel> NorvikMarketHelper::categoriesWithProducts()
{
    // The infos are set before changed() is emitted, so a listener that calls this method again
    // does not start another build.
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

// Adds a product the server found for a scan. The scanned code is noted only when no barcode in
// the catalogue answers to it, as when the product comes back with a different barcode; the first
// product noted for a code stays.
void NorvikMarketHelper::addFoundProduct(const ProductModel &product, const QString &scannedCode)
{
    const qint32 position = m_data.appendFound(product);
    if (!scannedCode.isEmpty() && scannedCode != kNoBarcode &&
        m_data.positionOfBarcode(scannedCode) < 0 && !m_foundCodes.contains(scannedCode))
        m_foundCodes.insert(scannedCode, position);
    emit changed();
}

// Replaces the shared record without emitting changed(); an empty value clears it, as dispose()
// does.
void NorvikMarketHelper::setSharedKasiyer(std::optional<core::ServerRecord> kasiyer)
{
    m_sharedKasiyer = std::move(kasiyer);
}

} // namespace norvikmarket
