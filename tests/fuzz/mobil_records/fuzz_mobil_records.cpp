// The members' app readers of server replies: the feature switches (readAyarlar over the club's
// values and the descriptions) and the announcement and slide records (readIcerik), with the
// form and body built from a record read. Properties:
//   - the switches read never exceed the table, and a refused key is one of the table's; with
//     no refusal every switch has a value;
//   - a record read has the keys the page relies on (a slide its order number, an announcement
//     its button label), its branch is never empty, and a slide with "unlimited" has no end;
//   - the form of a record read sends the record's branch untouched, and a body always carries
//     its title and start;
//   - over the record's "results" as the slide list: the next order number is above every
//     slide's (up to the largest number) and at least 1, and a typed number that reads is kept;
//     as the branch list: the options start with every branch, hold each id once, and a label
//     is always one of the options'.
// Input: the whole input is the record (or the envelope whose "result" it is).

#include "fuzz_support.h"
#include "module/mobil/model/icerik_rules.h"
#include "module/mobil/model/mobil_ayar_table.h"

#include <QJsonArray>
#include <QSet>
#include <limits>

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

    QList<QJsonObject> list;
    for (const QJsonValue &value : record.value(QLatin1String("results")).toArray())
        list.append(value.toObject());
    const int next = nextSiraNo(list);
    FUZZ_CHECK(next >= 1);
    for (const QJsonObject &slide : std::as_const(list)) {
        const int row = slide.value(QLatin1String("row")).toInt(1);
        FUZZ_CHECK(next > row || row == std::numeric_limits<int>::max());
    }
    const QString typed = record.value(QLatin1String("row")).toVariant().toString();
    bool typedReads = false;
    const int typedRow = typed.trimmed().toInt(&typedReads);
    FUZZ_CHECK(siraNoOf(typed, list) == (typedReads ? typedRow : next));
    const QList<BranchOption> options = branchOptions(list);
    FUZZ_CHECK(!options.isEmpty() && options.first().id == kHepsi);
    QSet<QString> ids;
    QStringList labels;
    for (const BranchOption &option : options) {
        FUZZ_CHECK(!ids.contains(option.id));
        ids.insert(option.id);
        labels.append(option.label);
    }
    for (const QJsonObject &branch : std::as_const(list))
        FUZZ_CHECK(labels.contains(
            branchLabel(options, branch.value(QLatin1String("objectId")).toString())));
    return 0;
}
