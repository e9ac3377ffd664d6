/*
 * Turns plate data into answers and display texts without keeping any state. A typed plate goes
 * through one normalisation before it is checked, and server objects are read leniently: a missing
 * or wrongly typed field becomes a default, a dash or no result instead of an error.
 */
#include "module/plaka/model/plaka_rules.h"

#include "core/i18n/lang.h"
#include "report/model/value_text.h"

namespace plaka {

QString normalisedPlate(const QString &typed)
{
    return typed.trimmed().toUpper();
}

std::optional<QString> plateError(const QString &typed)
{
    const QString plate = normalisedPlate(typed);
    if (plate.isEmpty())
        return QStringLiteral("plaka_no_bos_olamaz");
    // Counted on the normalised text: " 34abc12 " comes to 7 characters and passes, "34 AB 1234"
    // has 10 and is refused.
    if (plate.size() < kMinPlate || plate.size() > kMaxPlate)
        return QStringLiteral("gecersiz_plaka_formati");
    return std::nullopt;
}

std::optional<QJsonObject> foundPlate(const core::RestResult &reply)
{
    if (!reply.success || !reply.result.isObject())
        return std::nullopt;
    const QJsonObject plate = reply.result.toObject();
    const QJsonValue text = plate.value(QStringLiteral("plaka"));
    if (plate.isEmpty() || !text.isString() || text.toString().isEmpty())
        return std::nullopt;
    return plate;
}

bool isRemoved(const QJsonObject &plate)
{
    // toBool gives the default for anything but a JSON boolean, so 1 or "true" does not mark a
    // plate as deleted.
    return plate.value(QStringLiteral("remove")).toBool(false);
}

QString memberLabel(const core::ServerRecord &member)
{
    const QString name = member.get(QStringLiteral("nameSurname")).toString();
    const QString phone = member.get(QStringLiteral("gsmNo")).toString();
    return phone.isEmpty() ? name : name + QStringLiteral(" (") + phone + QStringLiteral(")");
}

QString plakaTarihi(const QJsonValue &value)
{
    const QString text = report::dateOrEmpty(value, QStringLiteral("dd-MM-yyyy"));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QStringList plakaPrintRow(const QJsonObject &plate)
{
    // The dash stands for a missing or non-string value; an empty string is passed on as it is.
    const auto orDash = [&plate](const char *key) {
        const QJsonValue value = plate.value(QLatin1String(key));
        return value.isString() ? value.toString() : QStringLiteral("-");
    };
    // This order is the column order. A date that cannot be shown stays empty here, unlike the
    // dash of plakaTarihi().
    return {
        orDash("plaka"), orDash("customername"),
        report::dateOrEmpty(plate.value(QStringLiteral("createdAt")), QStringLiteral("dd-MM-yyyy")),
        report::dateOrEmpty(plate.value(QStringLiteral("updatedAt")), QStringLiteral("dd-MM-yyyy")),
        core::Lang::txt(isRemoved(plate) ? QStringLiteral("silinmis") : QStringLiteral("aktif"))};
}

PlakaStats PlakaStats::fromResult(const QJsonObject &result)
{
    const auto count = [&result](const char *key) {
        // A missing, non-numeric or negative count becomes 0, and a fraction is cut: 3.7 gives 3.
        const double value = result.value(QLatin1String(key)).toDouble(0);
        return value > 0 ? qint64(value) : qint64(0);
    };
    // Filled by position, so this order must match the fields of PlakaStats.
    return {count("toplamPlaka"), count("aktifPlaka"), count("beklemePlaka"),
            count("silinmisPlaka")};
}

core::ValueKeys plakaDurumuKeys()
{
    return {QStringLiteral("plaka: plate status"),
            {{QStringLiteral("aktif"), QStringLiteral("aktif")},
             {QStringLiteral("silinmis"), QStringLiteral("silinmis")},
             {QStringLiteral("atanmamis"), QStringLiteral("atanmamis")}}};
}

} // namespace plaka
