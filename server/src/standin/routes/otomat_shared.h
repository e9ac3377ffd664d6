#pragma once

// Vending machines of the stand-in (module path "otomat-panel"): the records, their wire forms
// and the simulated machine's vend, shared by otomat_panel_routes.cpp's routes, server functions
// and test control.
//
// Classes:
// - "OtomatV3": a machine ("name", "branchId", "depoId" the stock warehouse it sells from,
//   "publicToken", "token" the session key the machine signs in with, "connectionType" "mdb" or
//   "serial", "modelCode", "data" {"carpan", "bakiyeTuru"}; the simulation's "offline" and
//   "jam").
// - "OtomatV1": a machine of the old generation ("nameSurname", "branchId", "depoId",
//   "connectionType", "converted" once turned into a v3 machine).
// - "OtomatRaf": one shelf (motor) of a machine ("otomatId", "motorKod", "motorAdi", "raf",
//   "motor", "needExtra", "disable", "productId", "useRafPrice", "rafFiyatiKurus",
//   "kapasite", "urunSayisi", "kritikStokSayisi", "stokKontrolu").
// - "OtomatSatis": one sale ("otomatId", "rafId", "productId", "userId", "branchId",
//   "amountKurus", "bakiyeTuru", "extra", "via" "komut" or "mdb"; seeded sales carry
//   "atDaysFromSeed").
// - "OtomatMdbOturum": a cashless session ("otomatId", "userId", "open").
// - "OtomatLog": one line of a machine's log ("otomatId", "type" "sale", "getBalance", "load",
//   "unload" or another the machine reports, "userId", "rafId", "message", "at"; a failed line
//   "status", "eer", "errorMessage"; seeded lines carry "atDaysFromSeed").
// - "OtomatUrunGrubu": a vending product group ("groupName", "branchId", "productIds").
// - "OtomatAyar" "club": the club's security code of vending definitions, kept only as its
//   PBKDF2 hash ("updateKodHash"). No answer and no log line carries the code.
//
// Money in kuruş; a shelf's price is its own ("rafFiyatiKurus") when "useRafPrice" is set,
// else its product's. A shelf's count is part of its machine's warehouse count: loading a shelf
// moves nothing, a sale writes the warehouse's stock movement.

#include "standin/router.h"

#include <QJsonObject>
#include <QString>
#include <optional>

namespace standin {

class WriteTransaction;

namespace otomat {

inline const QString kModule = QStringLiteral("otomat");
inline const QString kV3Class = QStringLiteral("OtomatV3");
inline const QString kV1Class = QStringLiteral("OtomatV1");
inline const QString kShelfClass = QStringLiteral("OtomatRaf");
inline const QString kSaleClass = QStringLiteral("OtomatSatis");
inline const QString kSessionClass = QStringLiteral("OtomatMdbOturum");
inline const QString kLogClass = QStringLiteral("OtomatLog");
inline const QString kGroupClass = QStringLiteral("OtomatUrunGrubu");
inline const QString kSettingsClass = QStringLiteral("OtomatAyar");
//! The products a vending shelf may hold carry this in "usingModules".
inline const QString kProductModule = QStringLiteral("otomat");

QList<Record> otAll(const RequestContext &context, const QString &className,
                    const QJsonObject &equals = {});
std::optional<Record> otGet(const RequestContext &context, const QString &className,
                            const QString &id);

//! The machine `id` names, of the generation asked for (`v1`), or of either when `either`;
//! 404 otherwise.
Record otMachine(const RequestContext &context, const QString &id, bool v1 = false,
                 bool either = true);
//! The shelf `id` names; 404 otherwise.
Record otShelf(const RequestContext &context, const QString &id);
//! Merges `changes` into a stored record and answers it; 404 when it is gone by now (removed
//! between a route's first read and its write).
Record otUpdate(const RequestContext &context, const QString &className, const QString &id,
                const QJsonObject &changes);
//! A machine's label: "name" of a v3 machine, "nameSurname" of a v1 machine.
QString otMachineName(const Record &machine);

//! A machine as the lists read it: "branchName", "depoAdi", "type".
QJsonObject otMachineJson(const RequestContext &context, const Record &machine);
//! A shelf as the lists read it, with its product embedded and "rafFiyati" in lira.
QJsonObject otShelfJson(const RequestContext &context, const Record &shelf);
//! A product as the shelf and group pages read it ("__className" "Urun", its name, code,
//! price and picture).
QJsonObject otProductJson(const Record &product);
//! Whether a product is one for the vending shelves.
bool otIsVendingProduct(const Record &product);
//! A shelf's price in kuruş (its own or its product's).
qint64 otShelfPriceKurus(const RequestContext &context, const Record &shelf);

//! The credit a member may spend at a machine of `balanceType` ("bakiye": what the member has
//! in hand on the account; "sanalcuzdan": the wallet's balance), in kuruş; never below 0.
qint64 otAvailableKurus(const RequestContext &context, const QString &balanceType,
                        const QString &memberId);
//! A machine's balance type ("bakiye" unless its data says "sanalcuzdan").
QString otBalanceType(const Record &machine);

//! Writes one line of the machine's log; `extra` adds fields (a sale's product and price).
void otLog(const RequestContext &context, const Record &machine, const QString &type,
           const QString &userId, const QString &message, const QString &shelfId = {},
           const QJsonObject &extra = {});

//! Refuses (403) a request whose "updateKod" is not the club's security code; wrong codes are
//! throttled (security_code.h).
void otRequireCode(const RequestContext &context);
//! The member a vend or a cashless session is for; 404 for a user who is no member (staff, a
//! deleted member) or none.
Record otRequireMember(const RequestContext &context, const QString &userId);

//! What a vend asks for: the machine, the shelf's motor identifier ("motorKod", else "motor"),
//! the sugar level and the member.
struct VendOrder
{
    QString machineId;
    bool v1 = false;
    QString motorId;
    QString extra;
    QString userId;
    //! "komut" for a remote vend, "mdb" for a choice at the machine.
    QString via;
};
//! Checks and books one vend inside `transaction`: the sale, the member's debit (account or
//! wallet), the warehouse's stock movement, the shelf's count less one and a "sale" log line.
//! Throws Refusal, writing nothing, when the machine, shelf, product, stock, sugar level or
//! credit does not allow it.
Reply otVend(const RequestContext &context, const WriteTransaction &transaction,
             const VendOrder &order);

//! The open cashless session of a machine, if any.
std::optional<Record> otOpenSession(const RequestContext &context, const QString &machineId);

} // namespace otomat
} // namespace standin
