// The simulated turnstiles: module path "stravon/turnstile" (adding a v3 turnstile, replacing
// its settings map), module path "stravon" (staff commands and a member's pass through a chosen
// turnstile, both generations) and "stravon-mobile" (the member-app pass that the desk's QR
// scanner triggers, reached at the direct address "/<accountNo>/stravon-mobile/..." beside
// "/api", see StandinServer::dispatch).
//
// Every command is recorded ("GymTurnstileCommand"). "giris" and "cikis" and every member pass
// leave a "GymTurnstilePass" (gecis_kontrol_shared.h) and push it as "geciskontrol-update". A
// member with a pass block or without an active package gets a refused attempt: a pass record
// with "onError" true and the reason in "data"."error_message", pushed as well. A v3 member
// pass answers "status" 1 (passed) or 2 (refused, reason in "error"); a v1 member pass answers
// a refused attempt with 409 and the reason. A device put offline (test control
// "geciskontrol-device-online") takes no command: 409, nothing written.

#include "standin/body_readers.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/gecis_kontrol_shared.h"
#include "standin/standin_server.h"
#include "standin/texts.h"
#include "standin/write_transaction.h"

#include <QJsonArray>
#include <QUuid>

namespace standin {
namespace geciskontrol {
namespace {

// Turns each turnstile request into a checked device, a stored command and, where someone goes
// through, a stored pass that is pushed after the write. Staff commands and member passes both get
// their device from tsDevice, which refuses before anything is written, and log through
// tsRecordCommand. They part at the write: staff commands run inside gkChange, while the member
// routes, desk and mobile alike, end in tsMemberPass with its own transaction. The mobile pass
// depends on a stored request whose "used" flag is set in that same transaction. The test controls
// prepare the state these paths read: a device's "online" flag and a pass request.
const QStringList kCommands{QStringLiteral("tek_cift_yon_ac"),
                            QStringLiteral("giris"),
                            QStringLiteral("cikis"),
                            QStringLiteral("giris_serbest"),
                            QStringLiteral("cikis_serbest"),
                            QStringLiteral("giris_cikis_kilitle"),
                            QStringLiteral("giris_cikis_serbest"),
                            QStringLiteral("restart")};

QString textUnknownTurnstile()
{
    return texts::turnstileNotFound();
}
QString textOffline()
{
    return QStringLiteral("Turnike çevrim dışı; komut iletilemedi.");
}

// ---- turnstile upkeep -------------------------------------------------------------------------

Reply addTurnstile(const RequestContext &context)
{
    // The fields are checked in a fixed order, name, token, branch, then the branch's existence
    // and the token's uniqueness, so a request with several mistakes is answered for the first
    // one.
    const QString name =
        gkRequireText(context.body, QStringLiteral("name"), texts::turnstileNameMissing());
    const QString token =
        gkRequireText(context.body, QStringLiteral("token"), texts::turnstileTokenMissing());
    const QString branch =
        gkRequireText(context.body, QStringLiteral("branch"), texts::branchMissing());
    if (!gkGet(context, kBranchClass, branch))
        throw Refusal(400, texts::branchNotFound());
    // The token is a lookup key: userCommandV3 and the v3 mobile pass find a device by it and
    // tsDevice takes the first match, so a second device with the same token could not be reached
    // that way.
    if (!gkAll(context, kV3Class, {{QStringLiteral("token"), token}}).isEmpty())
        throw Refusal(409, texts::turnstileTokenTaken());
    return gkChange(context, QStringLiteral("POST turnstile ekle"), [&] {
        // "code" is built from the first six characters of the token: "ABCDEF1234" gives
        // "T3-ABCDEF", and a shorter token is used whole. Tokens that begin alike therefore share
        // a code, so it does not identify a device. A missing "updateToken" is stored as an empty
        // text. With "online" true the new device takes commands at once.
        const Record stored = context.store->create(
            context.accountNo, kV3Class,
            {{QStringLiteral("name"), name},
             {QStringLiteral("token"), token},
             {QStringLiteral("branchId"), branch},
             {QStringLiteral("updateToken"),
              context.body.value(QStringLiteral("updateToken")).toString()},
             {QStringLiteral("code"), QStringLiteral("T3-%1").arg(token.left(6))},
             {QStringLiteral("modelCode"), QStringLiteral("STV3")},
             {QStringLiteral("connectionType"), QStringLiteral("ethernet")},
             {QStringLiteral("remove"), false},
             {QStringLiteral("online"), true},
             {QStringLiteral("data"), QJsonObject()}});
        // The update token is dropped from the answer alone; the stored record keeps it.
        QJsonObject json = stored.toJson();
        json.remove(QStringLiteral("updateToken"));
        return ok(json);
    });
}

Reply updateSettings(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (!gkGet(context, kV3Class, id))
        throw Refusal(404, textUnknownTurnstile());
    // An empty object is accepted and clears the whole map. A missing key, a null or an array is
    // not an object and is refused, so a forgotten "ayarlar" cannot wipe the settings.
    const QJsonValue settings = context.body.value(QStringLiteral("ayarlar"));
    if (!settings.isObject())
        throw Refusal(400, QStringLiteral("Turnike ayarları (ayarlar) gönderilmelidir."));
    return gkChange(context, QStringLiteral("PATCH ayar-guncelle"), [&] {
        // The map replaces the stored one as a whole: keys the caller left out are gone.
        const auto stored = context.store->update(context.accountNo, kV3Class, id,
                                                  {{QStringLiteral("data"), settings}});
        return ok({{QStringLiteral("objectId"), id},
                   {QStringLiteral("data"), stored->fields.value(QStringLiteral("data"))}});
    });
}

// ---- devices
// -------------------------------------------------------------------------------------

//! A device that takes commands: it exists, is not removed and is online.
Record tsDevice(const RequestContext &context, const QString &className, const QString &key,
                const QString &value)
{
    // Surrounding spaces are cut before the lookup, and a blank value is refused as "not chosen"
    // (400) rather than "not found" (404).
    const QString trimmed = value.trimmed();
    if (trimmed.isEmpty())
        throw Refusal(400, QStringLiteral("Turnike seçilmelidir."));
    std::optional<Record> device;
    // An empty `key` means `value` is the record's id; otherwise `key` names the field to match
    // and the first record found is taken.
    if (key.isEmpty()) {
        device = gkGet(context, className, trimmed);
    } else {
        const QList<Record> found = gkAll(context, className, {{key, trimmed}});
        if (!found.isEmpty())
            device = found.first();
    }
    // A removed device is answered like an unknown one. This test comes before the online test, so
    // a device both removed and offline gives 404, not 409.
    if (!device || device->fields.value(QStringLiteral("remove")).toBool(false))
        throw Refusal(404, textUnknownTurnstile());
    // The default is true: a record without an "online" field counts as online, and just a stored
    // false takes the device out of service.
    if (!device->fields.value(QStringLiteral("online")).toBool(true))
        throw Refusal(409, textOffline());
    return *device;
}

// A missing or non-text "direction" reads as empty and counts as "in". The comparison is
// case-sensitive, so "IN" is refused.
QString tsDirection(const QJsonObject &body)
{
    const QString direction = body.value(QStringLiteral("direction")).toString();
    if (direction.isEmpty())
        return QStringLiteral("in");
    if (direction != u"in" && direction != u"out")
        throw Refusal(400, QStringLiteral("Geçiş yönü \"in\" ya da \"out\" olmalıdır."));
    return direction;
}

// Writes the log entry of one command. Both callers run it inside their write, so the entry is
// kept or lost together with the pass made beside it. The version is derived from the device's
// class, not from the request.
Record tsRecordCommand(const RequestContext &context, const Record &device, const QString &command,
                       const QString &userId)
{
    QJsonObject fields{{QStringLiteral("turnstileId"), device.objectId},
                       {QStringLiteral("version"),
                        device.className == kV1Class ? QStringLiteral("v1") : QStringLiteral("v3")},
                       {QStringLiteral("command"), command},
                       {QStringLiteral("createdUserId"), context.caller.objectId}};
    // Staff commands pass an empty id, and their entries then have no "userId" key at all instead
    // of an empty one.
    if (!userId.isEmpty())
        fields.insert(QStringLiteral("userId"), userId);
    return context.store->create(context.accountNo, kCommandClass, fields);
}

// ---- staff commands -----------------------------------------------------------------------------

Reply tsStaffCommand(const RequestContext &context, const QString &className, const QString &route)
{
    const QString command = context.body.value(QStringLiteral("command")).toString().trimmed();
    if (command.isEmpty())
        throw Refusal(400, QStringLiteral("Komut seçilmelidir."));
    // The match is exact apart from the trimmed spaces: " giris " is accepted, "Giris" is not.
    if (!kCommands.contains(command))
        throw Refusal(400, QStringLiteral("Bilinmeyen turnike komutu: %1").arg(command));
    // Resolved before gkChange starts, so an unknown, removed or offline device leaves no command
    // entry.
    const Record device = tsDevice(context, className, {},
                                   context.body.value(QStringLiteral("turnstileId")).toString());
    // Declared outside the lambda so that the pass can be pushed once gkChange has returned. It
    // stays empty for commands that make no pass.
    QJsonObject pushed;
    const Reply reply = gkChange(context, route, [&] {
        const Record stored = tsRecordCommand(context, device, command, {});
        QJsonObject result{
            {QStringLiteral("objectId"), stored.objectId},
            {QStringLiteral("command"), command},
            {QStringLiteral("message"), QStringLiteral("Komut turnikeye iletildi.")}};
        if (command == u"giris" || command == u"cikis") {
            // No member is given (std::nullopt): the pass belongs to the staff command alone.
            // "giris" becomes direction "in" and "cikis" becomes "out".
            const PassOutcome outcome =
                gkMakePass(context, device, std::nullopt,
                           command == u"giris" ? QStringLiteral("in") : QStringLiteral("out"));
            pushed = gkPassJson(context, outcome.pass);
            result.insert(QStringLiteral("pass"), pushed);
        }
        return ok(result);
    });
    // If gkChange throws, this point is not reached, so listeners are not told of a pass whose
    // write failed.
    if (!pushed.isEmpty())
        gkPush(context, pushed);
    return reply;
}

Reply commandV1(const RequestContext &context)
{
    return tsStaffCommand(context, kV1Class, QStringLiteral("POST turnstile/add-v1-command"));
}

// Staff commands name a v3 device by its record id in "turnstileId", unlike userCommandV3, which
// looks the device up by its token.
Reply commandV3(const RequestContext &context)
{
    return tsStaffCommand(context, kV3Class, QStringLiteral("POST turnstile/add-command"));
}

// ---- member passes
// --------------------------------------------------------------------------------

//! A member's pass through `device`. The attempt is kept whether it passes or not, so it is
//! written in a transaction of its own rather than under the idempotency key (whose refusals
//! leave nothing behind).
Reply tsMemberPass(const RequestContext &context, const Record &device, const Record &member,
                   const QString &direction, const QString &command,
                   const QString &usedRequestId = {})
{
    // Filled inside the transaction block and read after it has closed, for the push and the
    // answer.
    PassOutcome outcome;
    QJsonObject passJson;
    {
        // The used mark, the command entry and the pass are committed together, so a code is not
        // used up without the attempt being on record.
        WriteTransaction transaction(*context.store);
        // Just the mobile pass hands over a request id. The code is marked before the outcome is
        // known, so a refused attempt uses it up too and the member needs a new one.
        if (!usedRequestId.isEmpty())
            context.store->update(context.accountNo, kMobileRequestClass, usedRequestId,
                                  {{QStringLiteral("used"), true}});
        tsRecordCommand(context, device, command, member.objectId);
        outcome = gkMakePass(context, device, member, direction);
        passJson = gkPassJson(context, outcome.pass);
        transaction.commit();
    }
    // Sent after the commit and before the outcome is looked at, so refused attempts reach the
    // listeners as well.
    gkPush(context, passJson);
    const bool v1 = device.className == kV1Class;
    if (outcome.refused) {
        // The 409 is returned, not thrown: the attempt is already committed and pushed at this
        // point.
        if (v1)
            return error(409, outcome.reason);
        return ok({{QStringLiteral("status"), 2},
                   {QStringLiteral("error"), outcome.reason},
                   {QStringLiteral("pass"), passJson}});
    }
    return ok({{QStringLiteral("status"), 1},
               {QStringLiteral("message"), QStringLiteral("Geçiş onaylandı.")},
               {QStringLiteral("pass"), passJson}});
}

// The member is resolved first, then the direction, then the device, so a request with several
// errors is answered for the member. "deviceId" is the v1 device's record id.
Reply userCommandV1(const RequestContext &context)
{
    const Record member =
        gkMember(context, context.body.value(QStringLiteral("userId")).toString());
    const QString direction = tsDirection(context.body);
    const Record device =
        tsDevice(context, kV1Class, {}, context.body.value(QStringLiteral("deviceId")).toString());
    return tsMemberPass(context, device, member, direction, QStringLiteral("uye_gecis"));
}

// Here "deviceId" carries the v3 device's token, not its record id; sending the id finds nothing
// unless it happens to equal a token.
Reply userCommandV3(const RequestContext &context)
{
    const Record member =
        gkMember(context, context.body.value(QStringLiteral("userId")).toString());
    const QString direction = tsDirection(context.body);
    const Record device = tsDevice(context, kV3Class, QStringLiteral("token"),
                                   context.body.value(QStringLiteral("deviceId")).toString());
    return tsMemberPass(context, device, member, direction, QStringLiteral("uye_gecis"));
}

// ---- the member-app pass
// ----------------------------------------------------------------------------

//! The path's id; a "?to-proxy=1" that reached the path encoded is not part of it.
QString tsPathId(const RequestContext &context)
{
    QString id = context.param(QStringLiteral("id"));
    // For "abc?to-proxy=1" the mark is at 3 and "abc" remains. Without a "?" indexOf gives -1 and
    // the id is left whole.
    const qsizetype mark = id.indexOf(u'?');
    if (mark >= 0)
        id.truncate(mark);
    return id;
}

// Everything that can be refused by hand here, the codes, the device, the request and its used
// flag, is checked before tsMemberPass opens its transaction. A scan at an offline turnstile
// therefore does not use up the code.
Reply tsMobilePass(const RequestContext &context, bool v1)
{
    const QString requestId =
        context.query.queryItemValue(QStringLiteral("requestId"), QUrl::FullyDecoded).trimmed();
    const QString secureCode =
        context.query.queryItemValue(QStringLiteral("secureCode"), QUrl::FullyDecoded).trimmed();
    if (requestId.isEmpty() || secureCode.isEmpty())
        throw Refusal(400, QStringLiteral("Geçiş kodu eksik; kodu yeniden okutun."));
    const QString id = tsPathId(context);
    // The id wins over the token: once a v3 record has this id, the token is not tried, even if
    // tsDevice then refuses that device as removed or offline. The first lookup just picks the
    // key; tsDevice repeats it to apply its checks. A v1 device is found by id alone.
    Record device = v1 ? tsDevice(context, kV1Class, {}, id) : [&] {
        // A v3 code names the device by its id or by its token.
        const auto byId = gkGet(context, kV3Class, id);
        return byId ? tsDevice(context, kV3Class, {}, id)
                    : tsDevice(context, kV3Class, QStringLiteral("token"), id);
    }();
    const auto request = gkGet(context, kMobileRequestClass, requestId);
    // An unknown request and a wrong secure code get the same answer, which does not tell which of
    // the two failed. The comparison is case-sensitive.
    if (!request || request->fields.value(QStringLiteral("secureCode")).toString() != secureCode)
        throw Refusal(400, QStringLiteral("Geçiş kodu geçersiz."));
    // Tested after the secure code, so a caller with the wrong code does not learn that the
    // request was used.
    if (request->fields.value(QStringLiteral("used")).toBool(false))
        throw Refusal(409, QStringLiteral("Bu geçiş kodu daha önce kullanılmış."));
    // The member comes from the stored request, not from the query: the scanned code decides who
    // passes.
    const Record member =
        gkMember(context, request->fields.value(QStringLiteral("userId")).toString());
    // A mobile pass is always an entry ("in"). The request id goes along so that the used mark is
    // set in the pass's own transaction.
    return tsMemberPass(context, device, member, QStringLiteral("in"),
                        QStringLiteral("mobil_gecis"), requestId);
}

Reply mobilePass(const RequestContext &context)
{
    return tsMobilePass(context, false);
}

Reply mobilePassV1(const RequestContext &context)
{
    return tsMobilePass(context, true);
}

// ---- test control
// ---------------------------------------------------------------------------------

//! {"accountNo", "turnstileId", "online"}: puts a device (v1 or v3) offline or back online.
Reply controlDeviceOnline(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const QString id = body.value(QStringLiteral("turnstileId")).toString();
    // The v3 class is tried first and the first hit ends the search, so one call changes one
    // device.
    for (const QString &className : {kV3Class, kV1Class}) {
        if (server.store().get(accountNo, className, id)) {
            // A missing or non-boolean "online" counts as false and puts the device offline.
            const bool online = body.value(QStringLiteral("online")).toBool(false);
            server.store().update(accountNo, className, id, {{QStringLiteral("online"), online}});
            return ok({{QStringLiteral("objectId"), id}, {QStringLiteral("online"), online}});
        }
    }
    throw Refusal(404, textUnknownTurnstile());
}

//! {"accountNo", "userId"}: a member-app pass request, as the member app leaves one; answers
//! its "requestId" and "secureCode".
Reply controlPassRequest(StandinServer &server, const QJsonObject &body)
{
    const QString accountNo = requireClub(server.store(), body);
    const QString userId = body.value(QStringLiteral("userId")).toString();
    if (!server.store().get(accountNo, kUserClass, userId))
        throw Refusal(404, texts::memberNotFound());
    // Id128 gives 32 hex digits without braces or hyphens; the first eight are kept in upper case,
    // so "3f2a9c1b..." becomes "3F2A9C1B".
    const QString code = QUuid::createUuid().toString(QUuid::Id128).left(8).toUpper();
    WriteTransaction transaction(server.store());
    const Record stored = server.store().create(accountNo, kMobileRequestClass,
                                                {{QStringLiteral("userId"), userId},
                                                 {QStringLiteral("secureCode"), code},
                                                 {QStringLiteral("used"), false}});
    transaction.commit();
    // The request's record id is the "requestId" that tsMobilePass looks up. The code is returned
    // exactly as stored, because it is compared letter for letter.
    return ok(
        {{QStringLiteral("requestId"), stored.objectId}, {QStringLiteral("secureCode"), code}});
}

void registerTurnstileRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    // Builds the guard for one permission code of this module, so the routes below differ just in
    // the code they name.
    const auto allowed = [](const char *code) {
        return Guard::permission(kModule, QString::fromLatin1(code));
    };
    routes.add("POST", QStringLiteral("stravon/turnstile/ekle"), addTurnstile,
               allowed("turnikeAyarGuncelle"));
    routes.add("PATCH", QStringLiteral("stravon/turnstile/ayar-guncelle/:id"), updateSettings,
               allowed("turnikeAyarGuncelle"));
    // The staff commands and the member passes on both generations share this one permission;
    // upkeep of the devices has another.
    routes.add("POST", QStringLiteral("stravon/turnstile/add-v1-command"), commandV1,
               allowed("turnikeKomutVerme"));
    routes.add("POST", QStringLiteral("stravon/turnstile/add-command"), commandV3,
               allowed("turnikeKomutVerme"));
    routes.add("POST", QStringLiteral("stravon/turnstile/add-v1-command-user"), userCommandV1,
               allowed("turnikeKomutVerme"));
    routes.add("POST", QStringLiteral("stravon/turnstile/add-command-user"), userCommandV3,
               allowed("turnikeKomutVerme"));
    // The member-app pass: staff scan the member's code at the desk.
    routes.add("GET", QStringLiteral("stravon-mobile/turnstile-pass/:id"), mobilePass,
               Guard::staff());
    // Any staff caller may scan: these two routes ask for no turnstile permission, unlike the
    // commands above.
    routes.add("GET", QStringLiteral("stravon-mobile/turnstile-pass-v1/:id"), mobilePassV1,
               Guard::staff());
    // The test controls go through the setup, not the router, and their handlers take the server
    // itself because they work without a RequestContext.
    setup.registerTestControlAction(QStringLiteral("geciskontrol-device-online"), "POST",
                                    controlDeviceOnline);
    setup.registerTestControlAction(QStringLiteral("geciskontrol-pass-request"), "POST",
                                    controlPassRequest);
}

// Hands registerTurnstileRoutes over when the program's static objects are constructed. Nothing
// else here refers to that function, so removing this seemingly idle object would leave the routes
// unregistered.
const RouteFile registered{"turnstile", &registerTurnstileRoutes};

} // namespace
} // namespace geciskontrol
} // namespace standin
