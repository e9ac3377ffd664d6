// The member profile's home-tab reply (ProfileHome::fromResult, profileDetailRows, visitTooltip),
// read from whatever the server sends.
// Properties:
//   - any JSON object (also one with keys of the wrong kinds) is read without failing;
//   - the details always have the fixed rows (id first, detail last) plus one per custom field,
//     the custom rows right after the referrer;
//   - a lead always has a status (new when none was sent) and a trimmed description;
//   - the visits exist exactly when "mesaj" of "ziyaret" is present and not null, and every
//     day's tooltip starts with its date and ends with " dk".
// Input: the reply body; an object with "result" is read from there.

#include "fuzz_support.h"
#include "module/musteri/model/profile_home_data.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);

    const musteri::ProfileHome home =
        musteri::ProfileHome::fromResult(result, QStringLiteral("gün"), QStringLiteral("dk"));
    const QList<musteri::ProfileDetailRow> rows =
        musteri::profileDetailRows(home, QStringLiteral("m1"));
    const QJsonValue custom = home.details.value(QLatin1String("customFields"));
    const qsizetype customCount = custom.isObject() ? custom.toObject().size() : 0;
    FUZZ_CHECK(rows.size() == 18 + customCount);
    FUZZ_CHECK(rows.first().label == QLatin1String("id"));
    FUZZ_CHECK(rows.last().label == QLatin1String("detay"));
    FUZZ_CHECK(rows.at(2).label == QLatin1String("referans"));
    for (qsizetype i = 0; i < customCount; ++i)
        FUZZ_CHECK(!rows.at(3 + i).translate);
    FUZZ_CHECK(rows.at(3 + customCount).label == QLatin1String("dogum_tarih"));

    for (const musteri::ProfileLead &lead : home.leads) {
        FUZZ_CHECK(!lead.status.isNull());
        FUZZ_CHECK(lead.description == lead.description.trimmed());
    }
    const QJsonValue message =
        result.value(QLatin1String("ziyaret")).toObject().value(QLatin1String("mesaj"));
    FUZZ_CHECK(home.visits.has_value() == (!message.isUndefined() && !message.isNull()));
    if (home.visits) {
        for (const musteri::ProfileVisitDay &day : home.visits->days) {
            const QString tooltip = musteri::visitTooltip(day, QStringLiteral("Tahmini"));
            FUZZ_CHECK(tooltip.startsWith(day.date + u'\n'));
            FUZZ_CHECK(tooltip.endsWith(QLatin1String(" dk")));
        }
    }
    (void)musteri::leadStatusLook(home.leads.isEmpty() ? QString() : home.leads.first().status);
    return 0;
}
