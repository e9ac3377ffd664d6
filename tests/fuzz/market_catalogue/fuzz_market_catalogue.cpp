// The till's start-up reply ("device-startup") as the product copy reads it: the cashier
// accounts, groups, category links and product rows of any result map.
// Properties:
//   - reading and building the copy never fails, whatever the rows hold;
//   - a product's record is the same whether it is made from its row (the first time) or read
//     back from its packed entry (every later time);
//   - a lookup by id or barcode answers a product carrying that key, the first position holding
//     it; "non" (no barcode) and the empty text match no scan;
//   - a product the server found later is entered only where no earlier one holds its keys.
// Input: the bytes are the reply (an envelope's "result", or the object itself).

#include "fuzz_support.h"
#include "module/norvikmarket/model/norvik_market_helper.h"

#include <QJsonArray>

using norvikmarket::MarketCatalogue;
using norvikmarket::ProductModel;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    MarketCatalogue catalogue =
        MarketCatalogue::fromStartupResult(result, QStringLiteral("100200"));
    catalogue.buildProductCache();
    catalogue.buildCategoryInfoCache();

    const qsizetype count = catalogue.productCount();
    FUZZ_CHECK(count <= result.value(QLatin1String("products")).toArray().size());
    for (qsizetype position = 0; position < count && position < 64; ++position) {
        const ProductModel made = catalogue.productAt(position);
        const ProductModel packed = catalogue.productAt(position);
        FUZZ_CHECK(made.toJson() == packed.toJson());

        const qint32 byId = catalogue.positionOfId(made.objectId);
        FUZZ_CHECK(byId >= 0 && byId <= position);
        FUZZ_CHECK(catalogue.productById(made.objectId)->objectId == made.objectId);

        const QString &barcode = made.productBarcode;
        const qint32 byBarcode = catalogue.positionOfBarcode(barcode);
        if (barcode == QLatin1String("non") || barcode.isEmpty()) {
            FUZZ_CHECK(byBarcode == -1);
            FUZZ_CHECK(!catalogue.productByBarcode(barcode));
        } else {
            FUZZ_CHECK(byBarcode >= 0 && byBarcode <= position);
            FUZZ_CHECK(catalogue.productByBarcode(barcode)->productBarcode == barcode);
        }
    }
    FUZZ_CHECK(!catalogue.productByBarcode(QStringLiteral("non")));

    // A product found by the server later keeps the keys of the earlier ones.
    ProductModel found;
    found.accountNo = QStringLiteral("100200");
    found.objectId = QStringLiteral("fuzz-found");
    found.productBarcode =
        count > 0 ? catalogue.productAt(0).productBarcode : QStringLiteral("8690000000001");
    const qint32 before = catalogue.positionOfBarcode(found.productBarcode);
    const qint32 position = catalogue.appendFound(found);
    FUZZ_CHECK(position == count);
    if (before >= 0)
        FUZZ_CHECK(catalogue.positionOfBarcode(found.productBarcode) == before);
    else if (found.productBarcode != QLatin1String("non") && !found.productBarcode.isEmpty())
        FUZZ_CHECK(catalogue.positionOfBarcode(found.productBarcode) == position);
    return 0;
}
