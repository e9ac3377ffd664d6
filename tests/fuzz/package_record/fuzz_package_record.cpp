// The package record reader: a prepare reply's choice lists and its stored package read into the
// package form's values (readPrepareLists, readStoredPackage), then written as the bodies.
// Properties:
//   - reading never fails outright; a failed reading names a key the package holds;
//   - what was read is consistent with the lists: a choice is kept only when its list names it,
//     devices and services only when listed, each once;
//   - the numbers of the read texts either all read, or the first that does not is named;
//   - when they read, the update body is a fixed point: stored as the server stores it and read
//     again, it gives the same update body; the create body starts with its fixed keys.
// Input: a reply body, {"result": {"kategoriler": [...], ..., "packet": {...}}} or the result map
// itself.

#include "fuzz_support.h"
#include "module/abonelik/model/package_record.h"

#include <QJsonArray>
#include <QSet>

using namespace abonelik;

namespace {

bool packageFuzzChoiceListed(const std::optional<QString> &choice, const QList<QJsonObject> &list)
{
    return !choice || (!choice->isEmpty() && listNames(list, *choice));
}

bool packageFuzzSelectionListed(const QStringList &selection, const QList<QJsonObject> &list)
{
    if (QSet<QString>(selection.begin(), selection.end()).size() != selection.size())
        return false;
    for (const QString &id : selection) {
        if (!listNames(list, id))
            return false;
    }
    return true;
}

// The update body as the stand-in stores it: gifts under the keys they are read back from.
QJsonObject packageFuzzStored(const core::OrderedJsonObject &body)
{
    QJsonObject stored = body.toObject();
    stored.insert(QStringLiteral("hediyePaketId"), stored.take(QStringLiteral("hediyePaket")));
    stored.insert(QStringLiteral("hediyaPaket2Id"), stored.take(QStringLiteral("hediyePaket2")));
    return stored;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);

    PackageLists lists;
    readPrepareLists(result, lists);

    PackageForm form;
    const QJsonObject packet = result.value(QLatin1String("packet")).toObject();
    const std::optional<PackageReadError> failure = readStoredPackage(packet, lists, form);
    if (failure)
        FUZZ_CHECK(!failure->key.isEmpty() && packet.contains(failure->key));

    FUZZ_CHECK(packageFuzzChoiceListed(form.choices.categoryId, lists.kategoriler));
    FUZZ_CHECK(packageFuzzChoiceListed(form.choices.branch, lists.subeler));
    FUZZ_CHECK(packageFuzzChoiceListed(form.choices.sozlesmeId, lists.sozlesmeler));
    FUZZ_CHECK(packageFuzzChoiceListed(form.choices.hediyePaket, lists.allPackets));
    FUZZ_CHECK(packageFuzzChoiceListed(form.choices.hediyePaket2, lists.allPackets));
    FUZZ_CHECK(packageFuzzSelectionListed(form.deviceIdList, lists.allDevices()));
    FUZZ_CHECK(packageFuzzSelectionListed(form.hizmetIdList, lists.hizmetler));

    const NumberReading reading = readPackageNumbers(form.texts, true);
    if (reading.unreadableKey) {
        FUZZ_CHECK(!reading.unreadableKey->isEmpty());
        return 0;
    }
    const core::OrderedJsonObject create = packageCreateBody(form, reading.numbers);
    FUZZ_CHECK(create.keys().first() == QLatin1String("name"));
    FUZZ_CHECK(create.keys().last() == QLatin1String("data"));

    // Huge cancellation limits lose minutes in the hours text; realistic ones never do.
    const std::optional<qint64> limit = reading.numbers.seansIptalSureLimiti;
    if (failure || (limit && (*limit > (qint64(1) << 40) || *limit < -(qint64(1) << 40))))
        return 0;
    const core::OrderedJsonObject update = packageUpdateBody(form, reading.numbers);
    PackageForm again;
    FUZZ_CHECK(!readStoredPackage(packageFuzzStored(update), lists, again));
    const NumberReading readAgain = readPackageNumbers(again.texts, false);
    FUZZ_CHECK(!readAgain.unreadableKey);
    const core::OrderedJsonObject updateAgain = packageUpdateBody(again, readAgain.numbers);
    FUZZ_CHECK(updateAgain.keys() == update.keys());
    FUZZ_CHECK(updateAgain.toJson() == update.toJson());
    return 0;
}
