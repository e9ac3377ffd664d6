// Module path "admin": a staff user proves that a phone number or an e-mail address is theirs
// with a one-time code, then records their name; an administrator can undo another user's
// verification.

#include "standin/body_readers.h"
#include "standin/code_outbox.h"
#include "standin/one_time_codes.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/users.h"

namespace standin {

namespace {

// The client's code field takes five characters.
constexpr int kCodeDigits = 5;
// Applied to name and surname separately after trimming, so the joined "nameSurname" can be 201
// characters long: 100, a space and 100.
constexpr int kMaxNameLength = 100;

// Present, holding the user's own objectId, while the verification holds; the permission
// editor, the staff lists and the member form read it under this name.
const QString kValidated = QStringLiteral("adminID");
// Channel of the verified contact, "gsm" or "email". It is written and cleared together with
// kValidated and kValidatedKeyName, so the three describe one verification.
const QString kValidatedType = QStringLiteral("validatedType");
const QString kValidatedKeyName = QStringLiteral("validatedKeyName");

QString channelOf(const QJsonObject &body)
{
    // Anything but "email" is the phone channel, as the client sends it.
    return body.value(QStringLiteral("type")).toString() == QStringLiteral("email")
               ? QStringLiteral("email")
               : QStringLiteral("gsm");
}

// Tests whether the key is there, not what it holds. QJsonObject::contains is also true for a key
// holding null, so status 0 needs the key to be absent from the caller's fields.
Reply checkVerified(const RequestContext &context)
{
    return ok({{QStringLiteral("status"), context.caller.fields.contains(kValidated) ? 1 : 0}});
}

// Issues a code tied to the caller, the channel and the contact, and passes it to the outbox. The
// reply carries only the uuid and the validity, not the code, so the client has to send back the
// uuid with the code the user types in.
Reply prepareVerification(const RequestContext &context)
{
    const QString channel = channelOf(context.body);
    const QString keyName =
        requireText(context.body, QStringLiteral("keyName"), {.refusal = texts::contactMissing()});
    // Only the e-mail channel has a format check here, and it asks for no more than an "@". A
    // phone number passes with whatever form requireText accepts.
    if (channel == QStringLiteral("email") && !keyName.contains(u'@'))
        return error(400, QStringLiteral("Geçerli bir e-posta adresi girin."));

    // verify builds the same four pairs from its own request. A key or value added here must be
    // added there too, or the two sides no longer describe the same code.
    const onetime::Issued issued =
        onetime::issue(*context.store, context.accountNo,
                       {{QStringLiteral("purpose"), onetime::kAdminVerify},
                        {QStringLiteral("userId"), context.caller.objectId},
                        {QStringLiteral("channel"), channel},
                        {QStringLiteral("keyName"), keyName}},
                       kCodeDigits);
    context.codeOutbox->deliver(IssuedCode{onetime::kAdminVerify, context.accountNo, channel,
                                           keyName, issued.uuid, issued.code, issued.expiresAt});
    // "expiryDate" holds a duration in seconds, not a point in time; the actual expiry moment goes
    // to the outbox with the code.
    return ok({{QStringLiteral("uuid"), issued.uuid},
               {QStringLiteral("expiryDate"), onetime::kCodeValiditySeconds}});
}

// Takes channel and contact from the request again and hands them to onetime::verify with the uuid
// and the code. The client must therefore repeat the "type" and "keyName" it used when asking for
// the code.
Reply verify(const RequestContext &context)
{
    const QString channel = channelOf(context.body);
    const QString keyName = context.body.value(QStringLiteral("keyName")).toString().trimmed();
    const onetime::Verdict verdict = onetime::verify(
        *context.store, context.accountNo, context.body.value(QStringLiteral("uuid")).toString(),
        context.body.value(QStringLiteral("code")).toString().trimmed(),
        {{QStringLiteral("purpose"), onetime::kAdminVerify},
         {QStringLiteral("userId"), context.caller.objectId},
         {QStringLiteral("channel"), channel},
         {QStringLiteral("keyName"), keyName}});

    // Accepted is the one outcome that leaves the switch; the other three return their refusal
    // before the user record is touched.
    switch (verdict.outcome) {
    case onetime::Outcome::Accepted:
        break;
    case onetime::Outcome::Expired:
        return error(400,
                     QStringLiteral("Doğrulama kodunun süresi doldu, lütfen yeni kod isteyin."));
    case onetime::Outcome::Exhausted:
        return error(400,
                     QStringLiteral("Çok fazla hatalı deneme yapıldı, lütfen yeni kod isteyin."));
    case onetime::Outcome::Refused:
        return error(400, QStringLiteral("Doğrulama kodu hatalı."));
    }
    // The record is chosen by the caller's own id, not by anything in the body. One update writes
    // the mark, channel and contact, so they cannot come from different verifications.
    context.store->update(context.accountNo, users::kClassName, context.caller.objectId,
                          QJsonObject{{kValidated, context.caller.objectId},
                                      {kValidatedType, channel},
                                      {kValidatedKeyName, keyName}});
    return ok();
}

// Both parts are required and trimmed before the checks, so a name of blanks counts as missing.
Reply updateInfo(const RequestContext &context)
{
    const QString name = context.body.value(QStringLiteral("name")).toString().trimmed();
    const QString surname = context.body.value(QStringLiteral("surname")).toString().trimmed();
    if (name.isEmpty() || surname.isEmpty())
        return error(400, QStringLiteral("Ad ve soyad girilmelidir."));
    if (name.size() > kMaxNameLength || surname.size() > kMaxNameLength)
        return error(400, QStringLiteral("Ad veya soyad çok uzun."));
    // "nameSurname" is derived from the other two and stored beside them, so code that changes
    // either part must write the joined form as well.
    context.store->update(context.accountNo, users::kClassName, context.caller.objectId,
                          {{QStringLiteral("name"), name},
                           {QStringLiteral("surname"), surname},
                           {QStringLiteral("nameSurname"), QString(name + u' ' + surname)}});
    return ok();
}

// Undoes a user's verification, and with "yetkiKaldir" also their administrator right.
Reply cancelVerification(const RequestContext &context)
{
    // Without the key this is false, and "isAdmin" then stays out of the changes, leaving the
    // right as it was.
    const bool removeRight =
        optionalBool(context.body, QStringLiteral("yetkiKaldir")).value_or(false);

    const QString userId = context.body.value(QStringLiteral("userId")).toString();
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    // An empty id, an unknown user and a user who is not staff get the same 404. The test for a
    // missing record must stay before isStaff, which dereferences it.
    if (userId.isEmpty() || !user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());

    // The right, when it is removed, joins the same set of changes, so verification and right go
    // in a single write.
    QJsonObject changes{{kValidated, QJsonValue::Null},
                        {kValidatedType, QJsonValue::Null},
                        {kValidatedKeyName, QJsonValue::Null}};
    if (removeRight)
        changes.insert(QStringLiteral("isAdmin"), false);
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, userId, changes);
    // The update can return no record even though the user was read just before, and staffJson
    // below needs one.
    if (!updated)
        return error(404, texts::staffNotFound());
    return ok(users::staffJson(*context.store, *updated));
}

void registerAdminRoutes(RouteSetup &setup)
{
    // The verification steps concern the caller's own record, so every staff user may run them.
    setup.routes.add("GET", QStringLiteral("admin/dogrula-kontrol"), checkVerified, Guard::staff());
    setup.routes.add("POST", QStringLiteral("admin/dogrula-hazirla"), prepareVerification,
                     Guard::staff());
    setup.routes.add("POST", QStringLiteral("admin/dogrula"), verify, Guard::staff());
    setup.routes.add("POST", QStringLiteral("admin/update-info"), updateInfo, Guard::staff());
    // Unlike the routes above, this one acts on a user named in the body, hence the narrower
    // guard.
    setup.routes.add("POST", QStringLiteral("admin/dogrulama-iptal"), cancelVerification,
                     Guard::administrator());
}

// Nothing in this file calls registerAdminRoutes; this namespace-scope object passes on its
// address while static objects are being built.
const RouteFile registered{"admin", &registerAdminRoutes};

} // namespace
} // namespace standin
