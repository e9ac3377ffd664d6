// A door state as the server pushes it (the value under "cabinetUpdate"), taken by the door
// board of one panel while a reload is out and again after it.
// Properties:
//   - nothing throws, whatever the value;
//   - a value is taken only when its "panelId", or else its "deviceId", names the board's panel,
//     and then changes at most the one door it names, never adding or removing a door;
//   - a taken value leaves the door's own fields (name, VIP, rentable, group) as they were and
//     sets the eight state fields to the value's (null where it has none);
//   - reading the changed door for its tile (dates of any shape included) never fails, and the
//     push is applied again to the list a reload brings.
// Input: the whole input is JSON text, read as the pushed value.

#include "fuzz_support.h"
#include "module/cabinet/model/door_rules.h"
#include "module/cabinet/model/kapak_list_model.h"

#include <QJsonArray>
#include <QJsonDocument>

using namespace cabinet;

namespace {

QList<QJsonObject> fuzzDoors()
{
    return {QJsonObject{{"objectId", "k1"}, {"name", "A-01"}, {"isVip", true}, {"groupName", "G"}},
            QJsonObject{{"objectId", "k2"}, {"name", "A-02"}, {"isRentable", true}},
            QJsonObject{{"objectId", ""}, {"name", "blank id"}}};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    fuzz::Input input(data, size);
    const QJsonDocument document = QJsonDocument::fromJson(input.rest());
    QJsonValue value;
    if (document.isObject())
        value = document.object();
    else if (document.isArray())
        value = document.array();

    const QList<QJsonObject> doors = fuzzDoors();
    KapakListModel model(QStringLiteral("p1"));
    model.replaceDoors(doors);
    model.beginReload();
    const bool taken = acceptsPush(value, QStringLiteral("p1"));
    const int row = model.applyPush(value);
    FUZZ_CHECK(model.rowCount() == 3);
    FUZZ_CHECK(row < 3);
    if (!taken)
        FUZZ_CHECK(row == -1);
    for (int i = 0; i < model.rowCount(); ++i) {
        const QJsonObject &door = model.door(i);
        const QJsonObject &before = doors.at(i);
        for (const char *key : {"objectId", "name", "isVip", "isRentable", "groupName"})
            FUZZ_CHECK(door.value(QLatin1String(key)) == before.value(QLatin1String(key)));
        if (i != row)
            FUZZ_CHECK(door == before);
        const Kapak kapak = Kapak::read(door);
        tileState(kapak, QDateTime::currentDateTime());
        FUZZ_CHECK(!kapak.name.isEmpty());
    }
    if (row >= 0) {
        const QJsonObject payload = value.toObject();
        for (const char *key : {"provisionDate", "customerName", "customerId", "isFull", "isRented",
                                "rentId", "rentStartDate", "rentExpiryDate"}) {
            const QJsonValue pushed = payload.value(QLatin1String(key));
            FUZZ_CHECK(model.door(row).value(QLatin1String(key)) ==
                       (pushed.isUndefined() ? QJsonValue() : pushed));
        }
    }
    // The reload's list gets the push again.
    model.replaceDoors(doors);
    if (row >= 0)
        FUZZ_CHECK(model.door(row).contains(QStringLiteral("isFull")));
    return 0;
}
