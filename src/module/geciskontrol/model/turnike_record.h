#pragma once

// The records of entry control as the server sends them: the turnstiles of both device
// generations (the "turnikeler" reply holds a "v1" and a "v3" list) and the turnstile passes of
// the pass logs, with the readers that turn replies into them. Pure: no server call, no widget.

#include "core/model/server_record.h"
#include "widget/model/shared_models.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QLatin1StringView>
#include <QList>
#include <QString>

namespace geciskontrol {

//! The two device generations; the server lists them apart and takes their commands on
//! separate endpoints.
enum class TurnikeGeneration { v1, v3 };

//! The list key of a generation in the "turnikeler" reply: "v1" or "v3".
QLatin1StringView generationKey(TurnikeGeneration generation);

//! The list of one generation in a "turnikeler" (or "komut-verilebilir-turnikeler") result map;
//! empty when the result is not a map or the list is missing or not a list.
QJsonArray turnstileList(const QJsonValue &result, TurnikeGeneration generation);

//! The label of a v1 device: its "nameSurname" followed by " (V1)". A record without a
//! "nameSurname" is labelled by its "name", else by its "objectId", so that it never shows as
//! a bare " (V1)".
QString v1Label(const QJsonObject &turnstile);

//! The merged turnstile list that filters offer: every v1 record in reply order, its
//! "nameSurname" replaced by `v1Label`, then every v3 record in reply order, its "nameSurname"
//! set to its "name". Each record's class is its "__className"; an element that is not a map is
//! left out. The labels live on this copy only and are never sent back.
QList<core::ServerRecord> mergeTurnstiles(const QJsonValue &result);

//! One turnstile as the pages read it.
struct TurnikeRecord
{
    TurnikeGeneration generation = TurnikeGeneration::v3;
    //! The identifier: path parameter of change, settings and delete; the "turnstileId" of staff
    //! commands and the "deviceId" of a member's pass through a v1 device.
    QString objectId;
    //! The name shown: the v1 label or the v3 "name".
    QString label;
    //! v3: the device name as stored.
    QString name;
    //! v3: the device token; the "deviceId" of a member's pass through a v3 device.
    QString token;
    QString branchId;
    QString code;
    QString modelCode;
    QString connectionType;
    //! v3: the device is marked as removed.
    bool remove = false;
    QString publicToken;
    //! v3: the settings map.
    QJsonObject data;
    //! The record as received.
    QJsonObject raw;

    //! Reads one element of a generation's list; a value that is not a map gives empty texts.
    static TurnikeRecord read(const QJsonValue &value, TurnikeGeneration generation);
    //! The "deviceId" of a member's pass through this device: the v1 "objectId", the v3 "token".
    QString memberPassDeviceId() const;
};

//! Both lists of a "turnikeler" or "komut-verilebilir-turnikeler" result, v1 first.
QList<TurnikeRecord> readTurnikeler(const QJsonValue &result);

// ---------------------------------------------------------------------------------------------
// Turnstile passes

//! A count in a server reply: the whole number its text form reads (25, "25", 25.0 and " 25 "
//! give 25); absent, null, fractional, boolean or other text gives 0.
int readCount(const QJsonValue &value);

//! One pass record (class "GymTurnstilePass") from an item of a pass-log reply: every key of the
//! item, with "person", "turnstile", "device" and "createdUser" replaced by nested "_User"
//! records built from "personData", "turnsitledata", "deviceData" and "createdUserData"
//! (each null when the item's field is null or its companion map is missing). A nested record
//! is stored in its wire form, with "__className".
core::ServerRecord passRecord(const QJsonObject &item);

//! The page of a pass-log result map: the total read from `totalKey` ("total", or "totalCount"
//! for a member's own log) and, when it is above 0, a pass record per element of "items" in
//! reply order (an element that is not a map is left out).
widget::ParseListModel readPassLog(const QJsonObject &resultMap, const QString &totalKey);

//! One pass as the pass lists show it.
struct TurnikeGecis
{
    QString objectId;
    //! The time of the pass, local; invalid when the record carries none.
    QDateTime createdAt;
    //! "in" for an entry, "out" for an exit.
    QString direction;
    //! A refused attempt.
    bool onError = false;
    QString branchName;
    //! The device name: the nested turnstile's "nameSurname", else "data"."deviceName".
    QString turnstileName;
    //! The person who passed: the nested person's "objectId" opens the profile.
    QString personId;
    //! The nested person's "nameSurname", else "data"."name".
    QString personName;
    //! The stored image path of "data"."avatar".
    QString avatar;
    //! Why an attempt was refused: "data"."error_message".
    QString errorMessage;
    //! The name of the entry of "data"."packets" whose "packId" is the record's "userPackId".
    QString packageName;

    bool isEntry() const { return direction == QLatin1String("in"); }
    //! Reads a pass record (as `passRecord` builds it) or a pushed pass item of the same shape.
    static TurnikeGecis read(const core::ServerRecord &record);
};

} // namespace geciskontrol
