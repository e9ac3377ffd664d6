// The finance dashboard's reply (readHomePage) and its figures, read from whatever the server
// sends.
// Properties:
//   - any JSON object (also one with keys of the wrong kinds) is read without failing;
//   - one chart line per entry of "order", never more or fewer;
//   - a money figure is zero unless the value is a number or a plain decimal text, and a plain
//     decimal text reads to the kuruş it rounds to (compared with the double reading);
//   - a count figure is never empty.
// Input: the reply body; an object with "result" is read from there.

#include "fuzz_support.h"
#include "module/finans/model/finans_home_chart.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <cmath>
#include <cstdlib>

namespace {

void checkMoney(const QJsonValue &value)
{
    const core::Money money = finans::homeMoney(value);
    if (!value.isDouble() && !value.isString()) {
        FUZZ_CHECK(money.isZero());
        return;
    }
    if (!value.isString())
        return;
    static const QRegularExpression plain(QStringLiteral(R"(^[+-]?(\d+\.?\d*|\.\d+)$)"));
    const QString text = value.toString().trimmed();
    if (!plain.match(text).hasMatch()) {
        FUZZ_CHECK(money.isZero());
        return;
    }
    // Short plain texts are near enough in a double: both readings agree to the kuruş.
    if (text.size() <= 12) {
        const double lira = std::strtod(text.toLatin1().constData(), nullptr);
        FUZZ_CHECK(std::llabs(qint64(std::llround(lira * 100)) - money.kurus()) <= 1);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);

    const finans::FinansHomeFigures figures = finans::readHomePage(result);
    const QJsonArray order = result.value(QLatin1String("order")).toArray();
    FUZZ_CHECK(figures.lines.size() == order.size());
    FUZZ_CHECK(!figures.debtors.isEmpty());
    FUZZ_CHECK(!figures.overdue.isEmpty());

    const QJsonObject month = result.value(QLatin1String("gelirGider")).toObject();
    checkMoney(month.value(QLatin1String("total_income")));
    checkMoney(month.value(QLatin1String("total_expense")));
    for (const QJsonValue line : order) {
        checkMoney(line.toObject().value(QLatin1String("total_income")));
        checkMoney(line.toObject().value(QLatin1String("total_expense")));
    }
    return 0;
}
