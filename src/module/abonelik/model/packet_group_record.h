#pragma once

// Package groups as plain functions: the record the client keeps of a server group, the search
// and filters of the groups page, its figures, the display texts of a group and the body a
// create or an update sends.
//
// A group: "objectId", "name", "gender" ("true" women, "false" men, anything else everyone),
// "useTimeLimit", "data" (extra data; its "passlimit" holds the weekly time limits), "passlimit",
// "remove", "branchIdList", "createdAt", "updatedAt", "createdUserId", "updatedUserId",
// "__className".

#include "core/model/ordered_json.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <optional>

namespace abonelik {

//! The record of a group as the server sent it: exactly the keys above, absent ones filled
//! ("name" "", "useTimeLimit" false, "remove" false, the others null).
QJsonObject packetGroupFromServer(const QJsonObject &server);
//! Every record of a group list reply's "results", read by packetGroupFromServer.
QList<QJsonObject> packetGroupsFromServer(const QJsonArray &results);

//! The groups page's search and filters. `searchQuery` is kept lower-cased.
struct PacketGroupFilters
{
    QString searchQuery{};
    //! "true" or "false"; none: every gender.
    std::optional<QString> gender{};
    //! none: with or without time limits.
    std::optional<bool> timeLimit{};

    bool hasDropDownFilter() const { return gender.has_value() || timeLimit.has_value(); }
};

//! Whether `group` passes `filters`: the name contains the search text (case ignored), the
//! gender is the chosen one, the time-limit flag is the chosen one.
bool packetGroupPasses(const QJsonObject &group, const PacketGroupFilters &filters);
//! The groups that pass `filters`, in their order.
QList<QJsonObject> filterPacketGroups(const QList<QJsonObject> &groups,
                                      const PacketGroupFilters &filters);

//! The four figures of the statistics panel.
struct PacketGroupStats
{
    int total = 0;
    int shown = 0;
    int women = 0;
    int timeLimited = 0;

    friend bool operator==(const PacketGroupStats &, const PacketGroupStats &) = default;
};
//! `total` counts every loaded group; the other three only the shown ones.
PacketGroupStats packetGroupStats(const QList<QJsonObject> &all, const QList<QJsonObject> &shown);

//! The gender as the record holds it: "true", "false", or none for everyone (any other value).
std::optional<QString> packetGroupGender(const QJsonValue &gender);
//! Translation key of a gender: "kadin", "erkek" or "tumu".
QString genderTextKey(const QJsonValue &gender);
//! Material icon name of a gender: "female", "male" or "people".
QString genderIconName(const QJsonValue &gender);
//! Translation key of a time-limit flag: "var" for true, "yok" otherwise.
QString timeLimitTextKey(const QJsonValue &useTimeLimit);

//! The weekly time limits a record carries in its "data", or none.
std::optional<QJsonObject> packetGroupPasslimit(const QJsonObject &group);

//! The body of a create (`isUpdate` false) or an update, built from the editor's form: "name"
//! as typed, "gender", "useTimeLimit" and "data". "data" is the group's stored data with only
//! "passlimit" replaced: the form's time limits while the time limit is on and the form has
//! them, otherwise "passlimit" removed. Empty data is left out of a create and sent as null by
//! an update (so the server drops the stored one).
core::OrderedJsonObject packetGroupBody(const QJsonObject &formData, bool isUpdate);

//! A record's date as "dd-MM-yyyy" in local time; the empty text when absent or unreadable.
QString formatPacketGroupDate(const QJsonValue &value);

} // namespace abonelik
