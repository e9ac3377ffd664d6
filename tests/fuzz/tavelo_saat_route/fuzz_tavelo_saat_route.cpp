// The stand-in's reader of a trainer's hour ("tavelo/antrenor-saatleri/"), through its add and
// change routes in process, over the demo club (tests/fuzz/standin_club.h). Properties:
//   - a body is accepted (200) or refused with 400, 404 or 409 and a text; no other answer, no
//     other failure;
//   - an accepted hour is stored with a day of 1 to 7, its four time parts as two-digit texts
//     of 00–23 and 00–59, and an end after its start, and overlaps no other live hour of the
//     trainer on that day.
// Input: the first byte chooses the route (add for a trainer, or change of a stored hour), the
// rest is the JSON body.

#include "fuzz_support.h"
#include "standin_club.h"

#include <QJsonArray>
#include <QRegularExpression>

namespace {

const QString kSaat = QStringLiteral("TaveloAntrenorSaat");

int part(const QJsonObject &fields, const char *key, int max)
{
    static const QRegularExpression twoDigits(QStringLiteral("^\\d\\d$"));
    const QString text = fields.value(QLatin1String(key)).toString();
    FUZZ_CHECK(twoDigits.match(text).hasMatch());
    const int value = text.toInt();
    FUZZ_CHECK(value >= 0 && value <= max);
    return value;
}

// A stored time part as older records hold it too: a number or a text; anything else 0.
int anyPart(const QJsonObject &fields, const char *key)
{
    const QJsonValue value = fields.value(QLatin1String(key));
    if (value.isDouble())
        return int(qBound(-1e6, value.toDouble(), 1e6));
    return value.toString().trimmed().toInt();
}

void checkStored(fuzz::StandinClub &club, const QString &id)
{
    const auto hour = club.store().get(fuzz::StandinClub::kAccountNo, kSaat, id);
    FUZZ_CHECK(hour.has_value());
    const QJsonObject &fields = hour->fields;
    const qint64 day = fields.value(QStringLiteral("dayNo")).toInteger();
    FUZZ_CHECK(day >= 1 && day <= 7);
    const int start = part(fields, "startTimeHour", 23) * 60 + part(fields, "startTimeMinute", 59);
    const int end = part(fields, "expiryTimeHour", 23) * 60 + part(fields, "expiryTimeMinute", 59);
    FUZZ_CHECK(end > start);
    standin::ListQuery query;
    query.equals = {{QStringLiteral("coachId"), fields.value(QStringLiteral("coachId"))}};
    query.limit = 100000;
    for (const standin::Record &other :
         club.store().list(fuzz::StandinClub::kAccountNo, kSaat, query)) {
        if (other.objectId == id || other.fields.value(QStringLiteral("remove")).toBool() ||
            anyPart(other.fields, "dayNo") != day)
            continue;
        const int otherStart =
            anyPart(other.fields, "startTimeHour") * 60 + anyPart(other.fields, "startTimeMinute");
        const int otherEnd = anyPart(other.fields, "expiryTimeHour") * 60 +
                             anyPart(other.fields, "expiryTimeMinute");
        FUZZ_CHECK(!(start < otherEnd && otherStart < end));
    }
}

QString savedId(const standin::Reply &reply)
{
    const QJsonValue result = reply.body.value(QStringLiteral("result"));
    const QJsonObject object = result.isObject() ? result.toObject() : reply.body;
    return object.value(QStringLiteral("objectId")).toString();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::StandinClub &club = fuzz::StandinClub::instance();
    static const QString stored = [&club] {
        for (const standin::Record &hour : club.store().list(fuzz::StandinClub::kAccountNo, kSaat))
            if (!hour.fields.value(QStringLiteral("remove")).toBool())
                return hour.objectId;
        return QString();
    }();
    fuzz::Input input(data, size);
    const int mode = input.byte() % 3;
    const QJsonObject body = QJsonDocument::fromJson(input.rest()).object();
    const QString path = mode == 0 ? QStringLiteral("tavelo/antrenor-saatleri/ekle/antrenorKdk1")
                         : mode == 1
                             ? QStringLiteral("tavelo/antrenor-saatleri/ekle/userAdmin1")
                             : QStringLiteral("tavelo/antrenor-saatleri/guncelle/") + stored;
    const QByteArray method = mode == 2 ? "PATCH" : "POST";
    club.call(method, path, body, [&](const standin::Reply &reply) {
        if (reply.status == 200) {
            FUZZ_CHECK(mode != 1); // no trainer
            checkStored(club, mode == 2 ? stored : savedId(reply));
        } else {
            FUZZ_CHECK(reply.status == 400 || reply.status == 404 || reply.status == 409);
            FUZZ_CHECK(!reply.body.value(QStringLiteral("error")).toString().isEmpty());
        }
    });
    return 0;
}
