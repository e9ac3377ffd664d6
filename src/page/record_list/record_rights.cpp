/*
 * Decides whether a record offers its edit and its delete, by the page's own rule where one is set
 * and by the record's keys otherwise.
 */
#include "page/record_list/record_rights.h"

#include <QLatin1String>

namespace recordlist {

bool offersEdit(const QJsonObject &record)
{
    // The default also answers for a value that is not a boolean, such as 0 or a text.
    return record.value(QLatin1String("editable")).toBool(true);
}

bool offersRemove(const QJsonObject &record)
{
    return record.value(QLatin1String("removable")).toBool(true);
}

bool RecordRights::offersEdit(const QJsonObject &record) const
{
    // Qualified, because the bare name would find this member function.
    return edit ? edit(record) : recordlist::offersEdit(record);
}

bool RecordRights::offersRemove(const QJsonObject &record) const
{
    return remove ? remove(record) : recordlist::offersRemove(record);
}

RecordRights RecordRights::withoutEdit()
{
    return {.edit = [](const QJsonObject &) { return false; }};
}

RecordRights RecordRights::withoutChanges()
{
    return {.edit = [](const QJsonObject &) { return false; },
            .remove = [](const QJsonObject &) { return false; }};
}

} // namespace recordlist
