/*
 * Turns the customer home reply into counts, chart slices and rows, and formats the figures shown
 * beside them. Parts that are missing or have an unexpected type become empty lists or zero, so
 * reading goes on with the rest. Lists pass through one filter that keeps objects only, and counts
 * through one lenient number reader.
 */
#include "module/musteri/model/musteri_home_data.h"

#include "core/model/json_value_text.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QJsonArray>
#include <algorithm>
#include <exception>

namespace musteri {

namespace {

// A value that is not a list gives an empty array, and elements that are not objects are skipped,
// so callers can use toObject freely.
QJsonArray homeMaps(const QJsonValue &value)
{
    QJsonArray maps;
    for (const QJsonValue &element : value.toArray()) {
        if (element.isObject())
            maps.append(element);
    }
    return maps;
}

QList<widget::PieChartGroupData> homeSlices(const QJsonValue &value, const QString &labelKey)
{
    QList<widget::PieChartGroupData> slices;
    for (const QJsonValue &element : homeMaps(value)) {
        const QJsonObject slice = element.toObject();
        // A slice with an unreadable count is kept with 0, not dropped.
        slices.append({core::jsonValueText(slice.value(labelKey)),
                       homeCount(slice.value(QStringLiteral("user_count")))});
    }
    return slices;
}

} // namespace

int homeCount(const QJsonValue &value)
{
    bool ok = false;
    // Reading by way of text lets a count sent as a string work: " 12 " gives 12. "3.5", an empty
    // text or a number beyond int gives 0; a negative one passes through.
    const int count = core::jsonValueText(value).trimmed().toInt(&ok, 10);
    return ok ? count : 0;
}

MusteriHomeData readMusteriHome(const QJsonObject &result)
{
    MusteriHomeData data;
    data.son30Musteri = homeMaps(result.value(QStringLiteral("son30Musteri")));
    data.yasAraliklari =
        homeSlices(result.value(QStringLiteral("yasAraliklari")), QStringLiteral("age_range"));
    data.mevsimler = homeSlices(result.value(QStringLiteral("mevsimlereGoreKayitlar")),
                                QStringLiteral("season"));
    const QJsonObject counts = result.value(QStringLiteral("musteriSayislari")).toObject();
    data.kadin = homeCount(counts.value(QStringLiteral("kadin")));
    data.erkek = homeCount(counts.value(QStringLiteral("erkek")));
    // The total is the server's own figure, not the sum of the two above.
    data.toplam = homeCount(counts.value(QStringLiteral("toplam")));
    return data;
}

double homeShare(int count, int total)
{
    // Tested before the total, so 0 of 0 is 0 while 5 of 0 is a full share. Otherwise 1 of 4 gives
    // 0.25, and 5 of 4 is capped at 1.
    if (count <= 0)
        return 0;
    if (total <= 0)
        return 1;
    return std::min(1.0, double(count) / double(total));
}

QString homeShareLabel(double share)
{
    // One decimal, with the sign in front: 0.256 gives " %25.6", leading space included.
    return QStringLiteral(" %") + QString::number(share * 100, 'f', 1);
}

QString homeCountLine(const QString &label, int count, const QString &unit)
{
    return label + QStringLiteral(" (") + QString::number(count) + u' ' + unit + u')';
}

QString homeBranchName(const QJsonObject &record)
{
    const QJsonValue branch = record.value(QStringLiteral("branch"));
    if (!branch.isObject())
        return {};
    const QJsonValue name = branch.toObject().value(QStringLiteral("branchName"));
    // A name that is not text gives an empty one; it is not converted.
    return name.isString() ? name.toString() : QString();
}

QString homeRegistrationDate(const QJsonObject &record)
{
    // One unreadable date must not take the whole table down with it.
    return report::dateOrEmpty(record.value(QStringLiteral("createdAt")),
                               QStringLiteral("dd-MM-yyyy"));
}

} // namespace musteri
