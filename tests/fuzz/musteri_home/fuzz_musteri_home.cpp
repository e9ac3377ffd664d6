// The customers dashboard's reply (readMusteriHome) and the last-30 table's cells, read from
// whatever the server sends.
// Properties:
//   - any JSON object (also one with keys of the wrong kinds) is read without failing;
//   - the last-30 list holds only maps, never more than were sent;
//   - every slice comes from a map of its list, in order, and never outnumbers it;
//   - a share is within 0..1 and its label is " %" and a number with exactly one decimal;
//   - a record's date is empty or "dd-MM-yyyy", whatever "createdAt" holds.
// Input: the reply body; an object with "result" is read from there.

#include "fuzz_support.h"
#include "module/musteri/model/musteri_home_data.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);

    const musteri::MusteriHomeData home = musteri::readMusteriHome(result);
    const QJsonArray sent = result.value(QLatin1String("son30Musteri")).toArray();
    FUZZ_CHECK(home.son30Musteri.size() <= sent.size());
    for (const QJsonValue &record : home.son30Musteri)
        FUZZ_CHECK(record.isObject());
    FUZZ_CHECK(home.yasAraliklari.size() <=
               result.value(QLatin1String("yasAraliklari")).toArray().size());
    FUZZ_CHECK(home.mevsimler.size() <=
               result.value(QLatin1String("mevsimlereGoreKayitlar")).toArray().size());

    static const QRegularExpression label(QStringLiteral("^ %\\d+\\.\\d$"));
    static const QRegularExpression date(QStringLiteral("^(\\d\\d-\\d\\d-[-\\d]{4,})?$"));
    for (const int count : {home.kadin, home.erkek}) {
        const double share = musteri::homeShare(count, home.toplam);
        FUZZ_CHECK(share >= 0 && share <= 1);
        FUZZ_CHECK(label.match(musteri::homeShareLabel(share)).hasMatch());
    }
    for (const QJsonValue &record : home.son30Musteri) {
        (void)musteri::homeBranchName(record.toObject());
        FUZZ_CHECK(date.match(musteri::homeRegistrationDate(record.toObject())).hasMatch());
    }
    return 0;
}
