#pragma once

// Lockers of the stand-in: the simulated locker panels, their locks (doors), rentals and the
// command log. Shared by cabinet_routes.cpp (module path "cabinet": the door board, door
// commands, rentals and logs) and cabinet_panel_routes.cpp ("cabinet/panel": panels and locks).
//
// Classes:
// - "CabinetDevice": a v3 panel ("name", "token", "secureCode", "branchId", "data" settings).
// - "CabinetDeviceV1": a v1 panel ("nameSurname", "branchId", "converted" once turned into v3).
// - "CabinetKilit": one lock, i.e. one door ("panelId", "name", "sira", "number", "code",
//   "cardCode", "gender", "userGroupId", "showDirect", "isRentable", "isVip", "broken", and the
//   door state "isFull", "customerId", "provisionDate", "isRented", "rentId", "rentStartDate",
//   "rentExpiryDate").
// - "CabinetKiralama": one rental ("kilitId", "userId", "priceKurus", "startDate",
//   "expiryDate", "tahsilEdildi", "paymentId", "cancelled").
// - "CabinetKomut": one line of the command log ("panelId", "kilitId", "paneladi", "branchId",
//   "type", "isError", "customerId", "createdUserId", "at"; answered with "createdAt" from "at"
//   and the member's "uname", "cusavatarurl" and "iswoman").
// - "CabinetUrun": the rental product ("productName", "productPrice").
//
// A panel's security code is kept for the checks only: no answer and no log line carries it.

#include "standin/router.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <optional>

namespace standin {
namespace cabinet {

inline const QString kModule = QStringLiteral("cabinet");
inline const QString kV3Class = QStringLiteral("CabinetDevice");
inline const QString kV1Class = QStringLiteral("CabinetDeviceV1");
inline const QString kLockClass = QStringLiteral("CabinetKilit");
inline const QString kRentalClass = QStringLiteral("CabinetKiralama");
inline const QString kLogClass = QStringLiteral("CabinetKomut");
inline const QString kProductClass = QStringLiteral("CabinetUrun");
inline const QString kUserClass = QStringLiteral("_User");
inline const QString kGroupClass = QStringLiteral("MusteriGrubu");
//! The module key of the pushed door state.
inline const QString kPushModule = QStringLiteral("cabinetUpdate");

QList<Record> cbAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {});
std::optional<Record> cbGet(const RequestContext &context, const QString &className,
                            const QString &id);

//! The panel (v1 or v3) `id` names; 404 otherwise.
Record cbPanel(const RequestContext &context, const QString &id);
//! The lock `id` names; 404 otherwise.
Record cbLock(const RequestContext &context, const QString &id);
//! The branch of a lock's panel.
QString cbBranchOf(const RequestContext &context, const Record &lock);

//! A panel as the lists read it, without its security code ("__className" "Device" for v3).
QJsonObject cbPanelJson(const Record &panel);
//! A lock as the door board and the locks list read it ("__className" "kilit", with
//! "customerName", "uname" and "groupName").
QJsonObject cbLockJson(const RequestContext &context, const Record &lock);

//! The door state that goes out as "cabinetUpdate".
QJsonObject cbPushValue(const RequestContext &context, const Record &lock);
//! Pushes the door state to the club's WebSocket connections (after the commit).
void cbPush(const RequestContext &context, const Record &lock);

//! The log line's "type" for a door command.
QString cbLogType(const QString &command);
//! Writes one line of the command log (the panel's name, the command's type, whether it failed,
//! the member); it never carries a code.
void cbLog(const RequestContext &context, const Record &lock, const QString &command,
           const QString &userId, bool isError = false);

//! Runs `write` in one write transaction, once per "x-idempotency-key".
Reply cbChange(const RequestContext &context, const QString &route,
               const std::function<Reply()> &write);

//! Refuses (403) a security code that is not the panel's (an empty one included).
void cbRequireSecureCode(const Record &panel, const QJsonObject &body);

} // namespace cabinet
} // namespace standin
