// The members' app readers of server replies: the feature switches (readAyarlar over the club's
// values and the descriptions) and the announcement and slide records (readIcerik), with the
// form and body built from a record read. Properties:
//   - the switches read never exceed the table, and a refused key is one of the table's; with
//     no refusal every switch has a value;
//   - a record read has the keys the page relies on (a slide its order number, an announcement
//     its button label), its branch is never empty, and a slide with "unlimited" has no end;
//   - the form of a record read sends the record's branch untouched, and a body always carries
//     its title and start.
// Input: the whole input is the record (or the envelope whose "result" it is).

#include "fuzz_support.h"
#include "module/mobil/model/icerik_rules.h"
#include "module/mobil/model/mobil_ayar_table.h"

using namespace mobil;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject record = fuzz::resultMap(data, size);

    const AyarRead read = readAyarlar(record, record);
    FUZZ_CHECK(read.values.size() <= ayarFields().size());
    if (read.failed) {
        bool known = false;
        for (const AyarField &field : ayarFields())
            known = known || field.serverKey == *read.failed;
        FUZZ_CHECK(known);
    } else {
        FUZZ_CHECK(read.values.size() == ayarFields().size());
    }

    const QDateTime now(QDate(2026, 12, 29), QTime(10, 0), Qt::LocalTime);
    for (const IcerikKind kind : {IcerikKind::duyuru, IcerikKind::slayt}) {
        const std::optional<QJsonObject> item = readIcerik(kind, record, now);
        if (!item)
            continue;
        FUZZ_CHECK(!item->value(QLatin1String("branchId")).toString().isEmpty());
        if (kind == IcerikKind::slayt) {
            FUZZ_CHECK(item->value(QLatin1String("row")).isDouble());
            if (item->value(QLatin1String("unlimited")).toBool())
                FUZZ_CHECK(!item->contains(QLatin1String("expiryDate")));
        } else {
            FUZZ_CHECK(item->value(QLatin1String("closeButtonLabel")).isString());
        }
        const IcerikForm form = icerikFormOf(*item, branchOptions({}), now);
        const QString stored = item->value(QLatin1String("branchId")).toString();
        if (!form.id.isEmpty())
            FUZZ_CHECK(branchToSend(form) == (stored == kHepsi ? QString() : stored));
        const core::OrderedJsonObject body = icerikBody(kind, form, form.id.isEmpty(), 1, now);
        FUZZ_CHECK(body.contains(QStringLiteral("title")));
        FUZZ_CHECK(body.contains(QStringLiteral("startDate")));
    }
    return 0;
}
