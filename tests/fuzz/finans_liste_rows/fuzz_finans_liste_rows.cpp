// The finance list reports' rules over the rows of a reply, whatever the server sends.
// Properties, for every entry of "items" (also entries that are no objects and fields of the
// wrong kinds):
//   - the displayed balance is the server's turned round, 0,00 when it does not read, never
//     "-0,00"; the printed balance is "<sign><digits>.<two digits> <currency>";
//   - an instalment without a readable due date is never overdue, and no row is overdue at the
//     earliest moment there is;
//   - a listing row fills an amount column only for a payment or an order with a direction, and
//     shows its wallet cell exactly when the wallet amount reads and is not zero;
//   - the interval text always names its three units.
// Input: the reply body; an object with "result" is read from there.

#include "fuzz_support.h"
#include "module/finans/model/liste_rapor_rules.h"
#include "template/template.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    static const QRegularExpression printed(QStringLiteral(R"(^-?\d+\.\d\d TL$)"));
    const QDateTime earliest = QDateTime::fromMSecsSinceEpoch(-62135596800000LL);
    for (const QJsonValue &item : result.value(QLatin1String("items")).toArray()) {
        const QJsonObject row = item.toObject();
        const QJsonValue balance = row.value(QLatin1String("balance"));
        const std::optional<core::Money> amount = finans::liste::serverMoney(balance);
        const QString shown = finans::liste::displayedBalance(balance);
        FUZZ_CHECK(shown != QStringLiteral("-0,00"));
        FUZZ_CHECK(shown == tmpl::Template::toMoney(-amount.value_or(core::Money())));
        FUZZ_CHECK(
            printed.match(finans::liste::printedBalance(balance, QStringLiteral("TL"))).hasMatch());

        FUZZ_CHECK(!finans::liste::isVadeGecmis(row, earliest));
        if (!row.value(QLatin1String("vadeTarih")).isString())
            FUZZ_CHECK(!finans::liste::isVadeGecmis(row, QDateTime::currentDateTime()));

        const finans::liste::DokumColumn column = finans::liste::dokumColumn(row);
        const QString table = row.value(QLatin1String("tablo_adi")).toString();
        if (table != QLatin1String("payment") && table != QLatin1String("order"))
            FUZZ_CHECK(column == finans::liste::DokumColumn::none);
        const std::optional<core::Money> wallet =
            finans::liste::serverMoney(row.value(QLatin1String("kreditutar")));
        FUZZ_CHECK(finans::liste::dokumWallet(row).shown == (wallet && !wallet->isZero()));

        const QString interval = finans::liste::intervalText(
            row.value(QLatin1String("diffInterval")), QStringLiteral("g"), QStringLiteral("s"),
            QStringLiteral("d"));
        FUZZ_CHECK(interval.count(u' ') >= 2 && interval.endsWith(u'd'));
    }
    return 0;
}
