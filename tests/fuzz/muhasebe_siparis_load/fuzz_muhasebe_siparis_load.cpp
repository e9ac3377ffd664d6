// The order edit's preparation answer taken into the order state. Properties:
//   - whatever the answer holds, the state keeps one line per stored line (one empty line when
//     there is none) and each line's total input reads as money;
//   - the update leaves out exactly the kept keys ("kur", "kurAlisSatis", "stokDurumu",
//     "stopajOrani", "kayitAdi") the stored order did not hold, so the server keeps its value;
//   - a rate that is sent is a plain four-place decimal.
// Input: the answer's result map as JSON (an envelope's "result", or the object itself).

#include "fuzz_support.h"
#include "module/muhasebe/api/siparis_api.h"
#include "module/muhasebe/notifier/siparis_notifier.h"

#include <QJsonArray>
#include <QRegularExpression>

using namespace muhasebe;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QJsonObject result = fuzz::resultMap(data, size);
    SiparisDuzenleNotifier notifier;
    notifier.subeler = {QJsonObject{{QStringLiteral("objectId"), QStringLiteral("subeMerkez")}}};
    notifier.applyOrderData(result);

    qsizetype stored = 0;
    for (const QJsonValue &item : result.value(QStringLiteral("orderItems")).toArray())
        if (item.isObject())
            ++stored;
    FUZZ_CHECK(notifier.satirlar.size() == qMax<qsizetype>(1, stored));
    for (const FisFaturaItemModel &line : notifier.satirlar)
        FUZZ_CHECK(core::Money::parse(line.toplamText.trimmed()).ok());
    (void)notifier.hasFaturaError();

    const QJsonObject order = result.value(QStringLiteral("order")).toObject();
    const QJsonObject body = SiparisApi::duzenleBody(notifier.guncellemeKaydi()).toObject();
    for (const char *key : {"kur", "kurAlisSatis", "stokDurumu", "stopajOrani", "kayitAdi"})
        FUZZ_CHECK(body.contains(QLatin1String(key)) == order.contains(QLatin1String(key)));
    if (body.contains(QStringLiteral("kur"))) {
        static const QRegularExpression plain(QStringLiteral("^-?\\d+\\.\\d{4}$"));
        FUZZ_CHECK(plain.match(body.value(QStringLiteral("kur")).toString()).hasMatch());
    }
    return 0;
}
