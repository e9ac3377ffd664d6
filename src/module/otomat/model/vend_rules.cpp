/*
 * Turns server records into what a vend needs: the path, the motor and sugar texts, the reason a
 * shelf is blocked and its price. It also reshapes the home reply into one machine list and the
 * monthly totals into chart data. Two local helpers carry the tolerance for mixed JSON types:
 * idText reads identifiers and totalOf reads amounts and counts, so a change in either reaches
 * several rules. Nothing is stored between calls.
 */
#include "module/otomat/model/vend_rules.h"

#include <cmath>
#include <tuple>

namespace otomat {

VendPath vendPathOf(const core::ServerRecord &machine)
{
    return machine.get(QStringLiteral("connectionType")).toString() == u"mdb" ? VendPath::mdb
                                                                              : VendPath::motor;
}

namespace {

// An identifier may come as text or number; other types give the empty text, which callers read as
// "not there". The number 12 becomes "12" and 1.5 stays "1.5".
QString idText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble()) {
        const double number = value.toDouble();
        // The bound keeps the cast to qint64 in range and below the size where a double stops
        // holding whole numbers exactly.
        if (number == std::floor(number) && std::abs(number) < 1e15)
            return QString::number(qint64(number));
        return QString::number(number);
    }
    return {};
}

// Gives 0 for whatever is not a finite number, so one bad entry cannot spoil a maximum or a
// comparison: " 12.5 " reads as 12.5, "abc" as 0.
double totalOf(const QJsonValue &value)
{
    if (value.isDouble())
        return std::isfinite(value.toDouble()) ? value.toDouble() : 0;
    if (value.isString()) {
        bool ok = false;
        const double number = value.toString().trimmed().toDouble(&ok);
        return ok && std::isfinite(number) ? number : 0;
    }
    return 0;
}

} // namespace

QString motorIdOf(const core::ServerRecord &shelf)
{
    const QString code = idText(shelf.get(QStringLiteral("motorKod")));
    // A `motorKod` of 0 becomes "0", which is not empty, so it still wins over `motor`.
    return code.isEmpty() ? idText(shelf.get(QStringLiteral("motor"))) : code;
}

QString extraText(std::optional<int> sugar)
{
    return sugar ? QString::number(*sugar) : QString();
}

bool needsSugar(const core::ServerRecord &shelf)
{
    return shelf.get(QStringLiteral("needExtra")).toBool(false);
}

bool hasProduct(const core::ServerRecord &shelf)
{
    const QJsonValue id = shelf.get(QStringLiteral("productId"));
    return !id.isNull() && !id.isUndefined() && !idText(id).isEmpty();
}

// The order decides which reason is reported: a switched-off shelf without a product gives
// noProduct.
ShelfBlock shelfBlock(const core::ServerRecord &shelf)
{
    if (!hasProduct(shelf))
        return ShelfBlock::noProduct;
    if (shelf.get(QStringLiteral("disable")).toBool(false))
        return ShelfBlock::switchedOff;
    const QJsonValue count = shelf.get(QStringLiteral("urunSayisi"));
    // The type test keeps an absent or null count from blocking, since totalOf would turn it into
    // 0. A text that is no number does read as 0 and blocks.
    if ((count.isDouble() || count.isString()) && totalOf(count) <= 0)
        return ShelfBlock::empty;
    return ShelfBlock::none;
}

QString shelfBlockKey(ShelfBlock block)
{
    switch (block) {
    case ShelfBlock::none:
        return {};
    case ShelfBlock::noProduct:
        return QStringLiteral("urun_tanimli_degil");
    case ShelfBlock::switchedOff:
        return QStringLiteral("raf_kapali");
    case ShelfBlock::empty:
        return QStringLiteral("rafta_urun_yok");
    }
    return {};
}

// The switch picks one source and there is no fallback: with `useRafPrice` on and no `rafFiyati`,
// the result is none even if the product has a price.
std::optional<core::Money> shelfPrice(const core::ServerRecord &shelf)
{
    QJsonValue price;
    if (shelf.get(QStringLiteral("useRafPrice")).toBool(false)) {
        price = shelf.get(QStringLiteral("rafFiyati"));
    } else {
        const QJsonValue product = shelf.get(QStringLiteral("product"));
        if (product.isObject())
            price = product.toObject().value(QStringLiteral("productPrice"));
    }
    if (price.isDouble())
        return core::Money::fromDouble(price.toDouble());
    if (price.isString()) {
        const core::AmountReading reading = core::readAmount(price.toString());
        if (reading.amount)
            return core::Money::fromDecimal(*reading.amount);
    }
    return std::nullopt;
}

QList<HomeMachine> homeMachines(const QJsonObject &reply)
{
    QList<HomeMachine> machines;
    for (const auto &[list, version, labelKey] : {std::tuple{"v3Otomatlar", "v3", "name"},
                                                  std::tuple{"v1Otomatlar", "v1", "nameSurname"}}) {
        for (const QJsonValue &entry : reply.value(QLatin1String(list)).toArray()) {
            if (!entry.isObject())
                continue;
            HomeMachine machine{core::ServerRecord::fromJson(entry.toObject()),
                                QLatin1String(version) == u"v1",
                                {}};
            // Set after the record is built, so it replaces a `ver` the reply may already carry.
            machine.record.set(QStringLiteral("ver"), QLatin1String(version));
            machine.label = machine.record.get(QLatin1String(labelKey)).toString();
            machines.append(machine);
        }
    }
    return machines;
}

SalesChart salesChart(const QJsonArray &entries)
{
    SalesChart chart;
    double maximum = 0;
    for (const QJsonValue &value : entries) {
        const QJsonObject entry = value.toObject();
        const QString month = entry.value(QStringLiteral("ay")).toString();
        if (!month.contains(u'-'))
            continue;
        const QStringList parts = month.split(u'-');
        bool yearOk = false;
        bool monthOk = false;
        const int year = parts.value(0).toInt(&yearOk);
        const int number = parts.value(1).toInt(&monthOk);
        // A failed toInt leaves 0, so building the date before the checks does no harm. "2024-3"
        // gives 1 March 2024; "2024-13" is no valid date and is skipped.
        const QDate first(year, number, 1);
        if (!yearOk || !monthOk || !first.isValid())
            continue;
        const double total = totalOf(entry.value(QStringLiteral("toplam_tutar")));
        // Both lists grow together, after every skip, so an index names the same month in each.
        chart.months.append(first);
        chart.totals.append(total);
        maximum = std::max(maximum, total);
    }
    if (chart.months.isEmpty())
        maximum = 100;
    // A largest total of 1234 gives 246.8, rounded up to 247. The 10 keeps the step above zero
    // when no total is positive.
    chart.interval = maximum > 0 ? std::ceil(maximum / 5) : 10;
    return chart;
}

} // namespace otomat
