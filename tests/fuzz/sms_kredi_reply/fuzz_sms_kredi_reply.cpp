// The credit page's reading of a credit reply. Properties on any reply:
//   - a credit is read only from the first known key the result holds with a non-null value
//     (or from a result that is no map), and only when that value is a whole number: the value
//     alone reads the same, and written back under "kredi" it reads as the same credit;
//   - the figures shown for any credit stay in range: the gauge from 0 to 1, the percentage
//     from 0 to 100 and never above the ratio, the status a known key, the grouping of the
//     credit's own digits.
// Input: the reply body; an object with "result" is read from there, anything else that parses
// as JSON is the result itself.

#include "fuzz_support.h"
#include "module/sms/api/sv_sms_api.h"
#include "module/sms/model/kredi_rules.h"

#include <QJsonDocument>
#include <QJsonObject>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    const QByteArray body(reinterpret_cast<const char *>(data), qsizetype(size));
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(body, &error);
    QJsonValue result;
    if (document.isObject()) {
        const QJsonObject object = document.object();
        result = object.contains(QLatin1String("result")) ? object.value(QLatin1String("result"))
                                                          : QJsonValue(object);
    } else if (document.isArray()) {
        result = document.array();
    }

    // The single SMS reads "kredi" alone: what the credit page reads from that one key, else 0.
    const QJsonValue own = result.toObject().value(QLatin1String("kredi"));
    const qint64 single = sms::SvSmsApi::krediKeyOf(result);
    if (result.isObject() && !own.isUndefined() && !own.isNull() && !own.isObject())
        FUZZ_CHECK(single == sms::SvSmsApi::krediOf(own).value_or(0));
    else
        FUZZ_CHECK(single == 0);

    const std::optional<qint64> kredi = sms::SvSmsApi::krediOf(result);
    if (result.isObject()) {
        QJsonValue source = QJsonValue::Undefined;
        for (const QString &key : sms::SvSmsApi::krediKeys()) {
            const QJsonValue value = result.toObject().value(key);
            if (!value.isUndefined() && !value.isNull()) {
                source = value;
                break;
            }
        }
        // The value found decides alone: a value that is no map, put bare, reads the same; a
        // map under a known key is no credit.
        if (source.isUndefined() || source.isObject())
            FUZZ_CHECK(!kredi);
        else
            FUZZ_CHECK(sms::SvSmsApi::krediOf(source) == kredi);
    }
    if (!kredi)
        return 0;
    FUZZ_CHECK(sms::SvSmsApi::krediOf(
                   QJsonObject{{QStringLiteral("kredi"), QString::number(*kredi)}}) == kredi);

    const double ratio = sms::krediRatio(*kredi);
    const int percent = sms::krediPercent(*kredi);
    FUZZ_CHECK(ratio >= 0 && ratio <= 1);
    FUZZ_CHECK(percent >= 0 && percent <= 100 && percent <= ratio * 100 + 1e-9);
    const QString status = sms::krediDurumKey(sms::krediLevel(*kredi));
    FUZZ_CHECK(status == QLatin1String("kredi_durumu_iyi") ||
               status == QLatin1String("kredi_durumu_dikkat") ||
               status == QLatin1String("kredi_durumu_kritik"));
    QString digits = sms::formattedKredi(*kredi);
    digits.remove(u'.');
    FUZZ_CHECK(digits == QString::number(*kredi));
    return 0;
}
