#pragma once

// Shared by the notification module's tests: a staff user of its own on the stand-in (so that
// the demo users' seeded notifications do not count), and notifications stored for that user
// through the stand-in's test control.

#include "support/standin_client.h"
#include "support/standin_fixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QStringList>

namespace notificationtest {

using testsupport::StandinFixture;

//! A new staff user of the demo club without notifications; returns its objectId.
inline QString newStaffUser(StandinFixture &standin, const QString &id)
{
    standin.store().create(
        StandinFixture::kDemoAccountNo, QStringLiteral("_User"),
        QJsonObject{{QStringLiteral("username"), QString(id + QStringLiteral("@demo"))},
                    {QStringLiteral("nameSurname"), QStringLiteral("Bildirim Test")},
                    {QStringLiteral("tip"), QStringLiteral("personel")},
                    {QStringLiteral("isStaff"), true}},
        id);
    return id;
}

//! Stores notifications for `userId` through "/__control/notify" (`fields` are its body's
//! optional keys); returns their objectIds in creation order, or an empty list on failure.
inline QStringList notify(StandinFixture &standin, const QString &userId, QJsonObject fields = {})
{
    fields.insert(QStringLiteral("accountNo"), StandinFixture::kDemoAccountNo);
    fields.insert(QStringLiteral("userId"), userId);
    testsupport::StandinClient client;
    const testsupport::HttpResult answer =
        client.postNow(standin.controlUrl(QStringLiteral("notify")), fields);
    QStringList ids;
    const QJsonArray list = answer.json.value(QStringLiteral("result"))
                                .toObject()
                                .value(QStringLiteral("objectIds"))
                                .toArray();
    for (const QJsonValue &id : list)
        ids.append(id.toString());
    return ids;
}

} // namespace notificationtest
