// The shop's readers of server replies, over a reply's result map: the dashboard's product
// lists ("bugunAnaliz", "buAyAnaliz"), the cashier definitions ("items": records) with their
// flags, limit, grouping and chips, and a member movement's line price ("price"). Properties:
//   - every product row gives one entry, a share is finite and within 0..100 when the
//     quantities are not negative, and the shares of a list with a positive whole sum to 100;
//   - a definition's limit is a number only when the record holds one, its chips are at most
//     the eight flags and the limit, and the grouping holds at most the definitions given;
//   - a line price is always a money text ("1.234,50", "-30,00").

#include "core/api/api_request.h"
#include "fuzz_support.h"
#include "module/market/api/market_kasiyer_api.h"
#include "module/market/view/page/market_home_content.h"
#include "module/market/view/profile/profil_market_hareketleri.h"
#include "module/market/view/widget/kasiyer_card.h"

#include <QJsonArray>
#include <QRegularExpression>
#include <cmath>

using namespace market;

namespace {

void marketFuzzSales(const QJsonValue &list)
{
    const QJsonArray rows = list.toArray();
    const QList<ProductSale> sales = prepareSales(rows);
    FUZZ_CHECK(sales.size() == rows.size());
    bool nonNegative = true;
    qint64 whole = 0;
    for (const ProductSale &sale : sales) {
        FUZZ_CHECK(std::isfinite(sale.share));
        nonNegative = nonNegative && sale.quantity >= 0;
        whole += sale.quantity;
    }
    if (!nonNegative)
        return;
    double shares = 0;
    for (const ProductSale &sale : sales) {
        FUZZ_CHECK(sale.share >= 0 && sale.share <= 100.0000001);
        shares += sale.share;
    }
    if (whole > 0 && whole < (qint64(1) << 50))
        FUZZ_CHECK(std::abs(shares - 100) < 1e-6);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    marketFuzzSales(result.value(QLatin1String("bugunAnaliz")));
    marketFuzzSales(result.value(QLatin1String("buAyAnaliz")));

    QList<core::ServerRecord> definitions;
    for (const QJsonValue &entry : result.value(QLatin1String("items")).toArray()) {
        const QJsonObject json = entry.toObject();
        if (!json.value(QLatin1String("__className")).isString())
            continue;
        const core::ServerRecord record = core::ProviderController::toParseObject(json);
        definitions.append(record);
        const KasiyerFlags flags = KasiyerFlags::ofRecord(record);
        FUZZ_CHECK(flags.indirimLimit.has_value() ==
                   json.value(QLatin1String("indirimLimit")).isDouble());
        FUZZ_CHECK(kasiyerPermissionChips(record).size() <= 9);
        FUZZ_CHECK(kasiyerInfoChips(record).size() == 3);
    }
    qsizetype grouped = 0;
    for (const KasiyerGroup &group : groupKasiyerler(definitions)) {
        FUZZ_CHECK(!group.userId.isEmpty() && !group.definitions.isEmpty());
        grouped += group.definitions.size();
    }
    FUZZ_CHECK(grouped <= definitions.size());

    static const QRegularExpression money(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    FUZZ_CHECK(money.match(ProfilMarketHareketleri::linePrice(result.value(QLatin1String("price"))))
                   .hasMatch());
    return 0;
}
