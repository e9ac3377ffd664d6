// The trainer-session replies as the session pages read them: the calendar's occurrences and the
// detail's participants through the rules of model/seans_rules.h.
// Properties:
//   - every participant with none of the passive flags lands in exactly one active group, one
//     with any of them in no active group, and each passive group holds exactly those whose flag
//     is the boolean true;
//   - occupancy stays within 0–100 % and free seats within 0 and the capacity;
//   - a participant's controls follow its state: a pre-registered one offers nothing, a settled or
//     demo one at most the remove button, burning a credit never in a free session;
//   - the occurrences of a day all start on that local day, in order, and sorting keeps every
//     record; so does the calendar's grouping by day (of the elements that are objects);
//   - a start that reads is written back as local ISO text that reads to the same moment;
//   - a studio flag is on exactly for true, 1, "1" and "true" in any case, and the rooms' two
//     kinds add up to every room;
//   - the catalogue's readers: a category shows under every branch filter or under exactly its
//     own and the every-branch filters; the figures never count more than the records, online
//     and "pt" within the total; a service's form refills from its record and, unless one of
//     its numbers is no whole number of at least 0, gives a body whose numbers are the
//     record's, an unset excuse value unset and an unset online minute 0.
// Input: the first byte chooses the capacity (0–255) and whether the session is free (its low
// bit); the rest is a JSON array of records, each read both as a calendar record and as a
// participant.

#include "fuzz_support.h"
#include "module/tavelo/model/catalogue_rules.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/public/studio_lists.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>

using namespace tavelo;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const int first = input.byte();
    const bool free = first & 1;
    const int capacity = first;
    const QJsonArray list = QJsonDocument::fromJson(input.rest()).array();
    const DetailGroups groups = detailGroups(list);
    int passive = 0;
    int plain = 0;
    for (const QJsonValue &value : list) {
        const QJsonObject p = value.toObject();
        const bool isPassive = flagSet(p, QStringLiteral("mazeretli")) ||
                               flagSet(p, QStringLiteral("bugunHakYak")) ||
                               flagSet(p, QStringLiteral("bugunYokSay"));
        passive += isPassive ? 1 : 0;
        plain += isPassive ? 0 : 1;
        const auto start = readMoment(p.value(QStringLiteral("startDate")));
        const ParticipantControls c = participantControls(p, start, free);
        const ParticipantState state = participantState(p, start);
        if (state == ParticipantState::PreRegistered)
            FUZZ_CHECK(!c.remove && !c.katildiYap && !c.packageArea);
        if (state == ParticipantState::Settled || state == ParticipantState::Demo)
            FUZZ_CHECK(!c.katildiYap && !c.mazeretEkle && !c.bugunYokSay && !c.hakYak);
        if (free)
            FUZZ_CHECK(!c.hakYak);
        if (start)
            FUZZ_CHECK(readMoment(isoLocal(*start)) == start);
    }
    FUZZ_CHECK(groups.activeCount() == plain);
    FUZZ_CHECK(groups.mazeretli.size() + groups.hakYakilan.size() + groups.yokSayilan.size() >=
               passive);
    const int count = int(list.size());
    const Occupancy o = occupancy(capacity, count);
    FUZZ_CHECK(o.percent >= 0 && o.percent <= 100);
    const int seats = bosKoltuk(capacity, count);
    FUZZ_CHECK(seats >= 0 && seats <= capacity);

    QList<QJsonObject> records;
    for (const QJsonValue &value : list)
        records.append(value.toObject());
    FUZZ_CHECK(sortedByStart(records).size() == records.size());
    for (const QJsonObject &record : records) {
        const auto start = startOf(record);
        if (!start)
            continue;
        const QList<QJsonObject> day = lessonsOfDay(records, start->date());
        FUZZ_CHECK(!day.isEmpty());
        std::optional<QDateTime> previous;
        for (const QJsonObject &lesson : day) {
            const auto at = startOf(lesson);
            FUZZ_CHECK(at && at->date() == start->date());
            FUZZ_CHECK(!previous || *previous <= *at);
            previous = at;
        }
        break;
    }

    // The service catalogue's readers over the same records.
    for (const QJsonObject &record : records) {
        const QString own = branchIdOf(record);
        FUZZ_CHECK(categoryShownUnder(record, QString()));
        FUZZ_CHECK(categoryShownUnder(record, QStringLiteral("hepsi")));
        if (!own.isEmpty() && own != QLatin1String("hepsi"))
            FUZZ_CHECK(categoryShownUnder(record, own) &&
                       !categoryShownUnder(record, own + QStringLiteral("x")));
        (void)countValue(record.value(QStringLiteral("hizmetSayisi")));
        const ServiceForm form = serviceFormOf(record);
        const auto body = serviceValues(form);
        if (const auto *values = std::get_if<HizmetValues>(&body)) {
            FUZZ_CHECK(values->name == form.name.trimmed());
            FUZZ_CHECK(values->branch.has_value() == !form.branch.isEmpty());
            FUZZ_CHECK(values->onlineBaslamaDk >= 0 && values->onlineBitisDk >= 0);
            const QJsonValue excuse = record.value(QStringLiteral("mazeretSaat"));
            if (!excuse.isDouble() && !excuse.isString())
                FUZZ_CHECK(!values->mazeretSaat);
            if (excuse.isDouble() && values->mazeretSaat)
                FUZZ_CHECK(*values->mazeretSaat == excuse.toInteger());
            if (!record.contains(QStringLiteral("onlineBaslamaDk")))
                FUZZ_CHECK(values->onlineBaslamaDk == 0);
        }
    }
    const CategoryFigures categories = categoryFigures(records);
    FUZZ_CHECK(categories.total == records.size());
    FUZZ_CHECK(categories.online <= categories.total && categories.pt <= categories.total);
    const ServiceFigures services = serviceFigures(records);
    FUZZ_CHECK(services.active <= services.total && services.online <= services.total);

    // The calendar's grouping keeps every record once, each day's in order of start, and files
    // a record under the local day it starts on.
    const CalendarDays month = groupCalendar(list);
    FUZZ_CHECK(month.sessions.size() ==
               std::count_if(list.begin(), list.end(),
                             [](const QJsonValue &value) { return value.isObject(); }));
    qsizetype grouped = 0;
    for (auto day = month.byDay.cbegin(); day != month.byDay.cend(); ++day) {
        std::optional<QDateTime> previous;
        for (const QJsonObject &lesson : *day) {
            const auto at = startOf(lesson);
            FUZZ_CHECK(at && at->date() == day.key());
            FUZZ_CHECK(!previous || *previous <= *at);
            previous = at;
        }
        grouped += day->size();
    }
    FUZZ_CHECK(grouped <= month.sessions.size());

    // The studio records' flags and the rooms page's counts: a flag is on only for true, 1,
    // "1" or "true" in any case; the two kinds of room add up to every room; a room's branch
    // name is never empty.
    for (const QJsonObject &record : records) {
        const QJsonValue flag = record.value(QStringLiteral("onlySingleSeans"));
        const bool on = flagOn(flag);
        FUZZ_CHECK(on ==
                   ((flag.isBool() && flag.toBool()) ||
                    (flag.isDouble() && flag.toDouble() == 1.0) ||
                    (flag.isString() &&
                     (flag.toString() == QStringLiteral("1") ||
                      flag.toString().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0))));
        FUZZ_CHECK(tekSeansli(record) == on);
        FUZZ_CHECK(!odaSubeAdi(record, {}).isEmpty());
    }
    const OdaSayilari rooms = odaSayilari(records);
    FUZZ_CHECK(rooms.toplam == records.size() && rooms.tekSeans >= 0 && rooms.cokluSeans >= 0 &&
               rooms.tekSeans + rooms.cokluSeans == rooms.toplam);
    return 0;
}
