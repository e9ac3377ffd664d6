// The stand-in's readers of a routine class ("tavelo/rutin/"), through its creation, move and
// enrolment routes in process, over the demo club (tests/fuzz/standin_club.h). Properties:
//   - a body is accepted (200) or refused with 400, 404 or 409 and a text; no other answer, no
//     other failure; a refusal writes no class;
//   - an accepted creation stores one class a day it was sent, each on one weekday 1 to 7 with
//     hours 0–23, minutes 0–59 and an end other than its start, a capacity of at least 1 (one
//     for personal training); a move leaves the class on one such slot;
//   - an enrolment adds the member once, within the class's capacity, with a start date no
//     earlier than today when it names one.
// Input: the first byte chooses the route, the rest is the JSON body.

#include "fuzz_support.h"
#include "standin_club.h"

#include <QJsonArray>

namespace {

const QString kRutin = QStringLiteral("TaveloRutinDers");

QList<standin::Record> classes(fuzz::StandinClub &club)
{
    standin::ListQuery query;
    query.limit = 100000;
    return club.store().list(fuzz::StandinClub::kAccountNo, kRutin, query);
}

void checkSlot(const QJsonObject &slot)
{
    const int day = slot.value(QLatin1String("dayCode")).toInt(-1);
    const int sh = slot.value(QLatin1String("startHour")).toInt(-1);
    const int sm = slot.value(QLatin1String("startMinute")).toInt(-1);
    const int eh = slot.value(QLatin1String("endHour")).toInt(-1);
    const int em = slot.value(QLatin1String("endMinute")).toInt(-1);
    FUZZ_CHECK(day >= 1 && day <= 7);
    FUZZ_CHECK(sh >= 0 && sh <= 23 && eh >= 0 && eh <= 23);
    FUZZ_CHECK(sm >= 0 && sm <= 59 && em >= 0 && em <= 59);
    FUZZ_CHECK(sh * 60 + sm != eh * 60 + em);
}

void checkClass(const standin::Record &weekly)
{
    const QJsonArray days = weekly.fields.value(QLatin1String("rutinDays")).toArray();
    FUZZ_CHECK(days.size() == 1);
    checkSlot(days.first().toObject());
    const int limit = weekly.fields.value(QLatin1String("userLimit")).toInt();
    FUZZ_CHECK(limit >= 1);
    if (weekly.fields.value(QLatin1String("isPt")).toBool())
        FUZZ_CHECK(limit == 1);
    FUZZ_CHECK(weekly.fields.value(QLatin1String("katilimcilar")).toArray().size() <= limit);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::StandinClub &club = fuzz::StandinClub::instance();
    static const qsizetype seeded = classes(club).size();
    fuzz::Input input(data, size);
    const int mode = input.byte() % 3;
    const QJsonObject body = QJsonDocument::fromJson(input.rest()).object();
    const QString path = mode == 0   ? QStringLiteral("tavelo/rutin/olustur")
                         : mode == 1 ? QStringLiteral("tavelo/rutin/gun-saat-guncelle/rutinPtSali")
                                     : QStringLiteral("tavelo/rutin/katilimci-ekle/"
                                                      "rutinPilatesPzt/musteri003");
    const QByteArray method = mode == 1 ? "PATCH" : "POST";
    club.call(method, path, body, [&](const standin::Reply &reply) {
        const QList<standin::Record> now = classes(club);
        if (reply.status != 200) {
            FUZZ_CHECK(reply.status == 400 || reply.status == 404 || reply.status == 409);
            FUZZ_CHECK(!reply.body.value(QStringLiteral("error")).toString().isEmpty());
            FUZZ_CHECK(now.size() == seeded);
            return;
        }
        if (mode == 0) {
            const QJsonArray ids = reply.body.value(QStringLiteral("result"))
                                       .toObject()
                                       .value(QStringLiteral("ids"))
                                       .toArray();
            FUZZ_CHECK(!ids.isEmpty());
            FUZZ_CHECK(now.size() == seeded + ids.size());
        } else {
            FUZZ_CHECK(now.size() == seeded);
        }
        for (const standin::Record &weekly : now) {
            const bool seededDaily = weekly.objectId == QLatin1String("rutinYoga");
            if (!seededDaily)
                checkClass(weekly);
        }
        if (mode == 2) {
            const auto pilates = club.store().get(fuzz::StandinClub::kAccountNo, kRutin,
                                                  QStringLiteral("rutinPilatesPzt"));
            int found = 0;
            for (const QJsonValue &p :
                 pilates->fields.value(QLatin1String("katilimcilar")).toArray()) {
                const QJsonObject participant = p.toObject();
                if (participant.value(QLatin1String("userId")).toString() != "musteri003")
                    continue;
                ++found;
                const QString start = participant.value(QLatin1String("startDate")).toString();
                if (!start.isEmpty())
                    FUZZ_CHECK(QDateTime::fromString(start, Qt::ISODateWithMs).date() >=
                               QDate::currentDate());
            }
            FUZZ_CHECK(found == 1);
        }
    });
    return 0;
}
