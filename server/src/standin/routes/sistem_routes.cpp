// Module path "sistem": what the administration module changes on staff users, and a staff
// user's own change of user name and password.

#include "core/rules/trigger_api_rule.h"
#include "standin/audit_logs.h"
#include "standin/body_readers.h"
#include "standin/crud.h"
#include "standin/login_throttle.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/market_kasiyer_shared.h"
#include "standin/routes/musteri_records.h"
#include "standin/routes/yetki_routes.h"
#include "standin/texts.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <algorithm>
#include <limits>

namespace standin {

namespace {

// Serves the staff administration requests: permission keys of staff users, the caller's own
// profile and sign-in data, system settings, the trigger connection and print designs. Handlers
// take a RequestContext, check the body first, then read or write the club's records through the
// store under context.accountNo, and build the answer from what was stored. They share no mutable
// state of their own; settings and trigger saves group their lookup and write in a
// WriteTransaction. The password change is the one deferred handler: throttle, worker thread and
// server thread follow one another as future continuations. registerSistemRoutes binds paths to
// handlers and sets the guard of each.
constexpr int kMaxRoleLength = 100;

// Grants ("add") or withdraws ("remove") one permission key of a staff user.
Reply updateRole(const RequestContext &context)
{
    // Trimmed before the checks, so a key of blanks only counts as empty, and " Cashier " and
    // "Cashier" address the same permission.
    const QString role = context.body.value(QStringLiteral("role")).toString().trimmed();
    const QString type = context.body.value(QStringLiteral("type")).toString();
    if (role.isEmpty() || role.size() > kMaxRoleLength)
        return error(400, QStringLiteral("Geçersiz yetki adı."));
    // From here on the type is one of two words, which is why the code below may treat everything
    // that is not "add" as a removal.
    if (type != QStringLiteral("add") && type != QStringLiteral("remove"))
        return error(400, QStringLiteral("İşlem türü \"add\" ya da \"remove\" olmalıdır."));

    const QString userId = context.param(QStringLiteral("id"));
    // This check needs only the caller, the target id and the key, so it comes before the store is
    // read; targetRefusal further down needs the loaded record and has to wait for it.
    if (const std::optional<Reply> refused = yetki::changeRefusal(context.caller, userId, role))
        return *refused;
    const std::optional<Record> user =
        context.store->get(context.accountNo, users::kClassName, userId);
    // A record of the user class that is not staff gets the same 404 as an unknown id, so this
    // route neither changes such users nor tells that they exist.
    if (!user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());
    if (const std::optional<Reply> refused = yetki::targetRefusal(context.caller, *user))
        return *refused;

    // The whole permission object is read, changed by one key and written back. A user without one
    // starts from an empty object. Withdrawing deletes the key instead of storing false: {"a":
    // true, "b": true} minus "b" becomes {"a": true}. Adding a held key or removing an absent one
    // leaves the object as it was and still goes through the update and the log call.
    QJsonObject authorities = user->fields.value(QStringLiteral("authorities")).toObject();
    if (type == QStringLiteral("add"))
        authorities.insert(role, true);
    else
        authorities.remove(role);
    // isCashier joins the same update as the permission object, so the flag and the key change in
    // one write; for other roles the flag is not touched.
    QJsonObject fields{{QStringLiteral("authorities"), authorities}};
    // The shop's role "Cashier" is what makes a staff user a cashier at the till.
    if (role == kasiyer::kCashierRole)
        fields.insert(QStringLiteral("isCashier"), type == QStringLiteral("add"));
    const std::optional<Record> updated =
        context.store->update(context.accountNo, users::kClassName, userId, fields);
    // The earlier lookup does not guarantee that the update finds the record, so an empty result
    // is answered as not found, before a log entry is written for a change that did not happen.
    if (!updated)
        return error(404, texts::staffNotFound());
    // Logged after the update and with the updated record, so the log call sees the user as stored
    // now; the caller is passed as the one who made the change.
    auditlogs::writeRoleChange(*context.store, context.accountNo, *updated, context.caller, role,
                               type);
    return ok(users::staffJson(*context.store, *updated));
}

// The caller's own account page: the profile the page shows, with the branch's name.
Reply ownAccount(const RequestContext &context)
{
    // Only avatarUrl and branch are taken from the staff answer; the other values come straight
    // from the caller's record or the users helpers.
    const QJsonObject staff = users::staffJson(*context.store, context.caller);
    const QJsonObject &fields = context.caller.fields;
    // Text fields pass through toString, so a missing one reaches the page as an empty text
    // instead of being absent. The stored "gsm" is named "gsmNo" here.
    QJsonObject profile{
        {QStringLiteral("objectId"), context.caller.objectId},
        {QStringLiteral("username"), fields.value(QStringLiteral("username")).toString()},
        {QStringLiteral("nameSurname"), fields.value(QStringLiteral("nameSurname")).toString()},
        {QStringLiteral("gsmNo"), fields.value(QStringLiteral("gsm")).toString()},
        {QStringLiteral("isAdmin"), users::isAdmin(context.caller)},
        {QStringLiteral("isManager"), users::isManager(context.caller)},
        {QStringLiteral("avatarUrl"), staff.value(QStringLiteral("avatarUrl"))},
        {QStringLiteral("branch"), staff.value(QStringLiteral("branch"))},
    };
    // Unlike the fields above, these two appear only when the record has them, and with their
    // stored value unchanged, so a stored null stays null.
    for (const char *optional : {"email", "birthday"}) {
        const QJsonValue value = fields.value(QLatin1String(optional));
        if (!value.isUndefined())
            profile.insert(QLatin1String(optional), value);
    }
    return ok({{QStringLiteral("profile"), profile}});
}

// The caller's own user name and password, after their current password. A wrong current
// password counts like a failed sign-in of the caller, so a session left open does not give
// unlimited guesses. Both password steps run as one job off the event loop.
QFuture<Reply> updateOwnPassword(const RequestContext &context)
{
    // The user name is trimmed, the two passwords are not: blanks at their ends are part of the
    // password. The length check below therefore counts the user name without outer blanks, but
    // the new password with them.
    const QString username = context.body.value(QStringLiteral("username")).toString().trimmed();
    const QString current = context.body.value(QStringLiteral("oldPassword")).toString();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (username.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::usernameTooShort()));
    // Refusals up to the user name check return before the throttle is asked, so an incomplete
    // form does not count as a failed attempt.
    if (current.isEmpty())
        return QtFuture::makeReadyFuture(error(400, QStringLiteral("Mevcut şifre girilmelidir.")));
    if (plain.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::passwordTooShort()));

    // The continuations below run after this handler may have returned, so what they need is
    // copied into locals here and captured by value. Capturing the context by reference would
    // leave them with a dangling one.
    RecordStore *store = context.store;
    const QString accountNo = context.accountNo;
    const QString userId = context.caller.objectId;
    const QString sessionId = context.session.objectId;
    // An early answer that spares the password work. It does not reserve the name, so changeLogin
    // can still report it as taken later.
    if (users::usernameTaken(*store, accountNo, username, userId))
        return QtFuture::makeReadyFuture(error(409, texts::usernameTaken()));

    LoginThrottle *throttle = context.loginThrottle;
    // The same key the sign-in uses for a known user, so wrong passwords given here and at sign-in
    // add up in one count.
    const QString accountKey = LoginThrottle::userKey(accountNo, userId);
    const QHostAddress peer = context.peer;
    const QString stored = context.caller.fields.value(QStringLiteral("passwordHash")).toString();
    PasswordWorker *passwords = context.passwords;
    QObject *server = context.server;
    // Takes the worker's result: the new hash, or an empty text when the current password did not
    // match. This relies on password::hash giving a non-empty text for a new password. It is
    // attached with the server object as context, so the store and the throttle are used on the
    // server's thread, not on the worker.
    const auto changed = [=](const QString &newHash) {
        if (newHash.isEmpty()) {
            throttle->failed(accountKey, peer);
            return error(400, QStringLiteral("Mevcut şifre hatalı."));
        }
        // Reported as soon as the current password proved right, before the login is changed; a
        // user name conflict after this point does not count as a failed attempt.
        throttle->succeeded(accountKey, peer);
        // The caller stays signed in here; every other session of theirs ends.
        const std::optional<users::LoginRefusal> refused =
            users::changeLogin(*store, {.accountNo = accountNo,
                                        .userId = userId,
                                        .username = username,
                                        .passwordHash = newHash,
                                        .keepSessionId = sessionId});
        if (!refused)
            return ok();
        // Reached when someone else took the name while the password job ran. Any other refusal is
        // answered as an invalid session with 401.
        if (*refused == users::LoginRefusal::usernameTaken)
            return error(409, texts::usernameTaken());
        return error(401, texts::invalidSession());
    };
    // admit delivers the wait in milliseconds. A positive wait ends the request with the throttled
    // answer, without checking the password or counting a further failure; otherwise the password
    // job follows. The continuation itself returns a future in both branches, so unwrap flattens
    // the nested futures into the single one the route returns.
    return throttle->admit(accountKey, peer)
        .then(server,
              [=](qint64 waitMs) {
                  if (waitMs > 0)
                      return QtFuture::makeReadyFuture(throttled(waitMs));
                  return passwords
                      ->submit<QString>([current, stored, plain] {
                          // The new password is hashed only after the current one has matched, so
                          // a wrong guess costs one verification and no hashing.
                          return password::verify(current, stored) ? password::hash(plain)
                                                                   : QString();
                      })
                      .then(server, changed);
              })
        .unwrap();
}

// The account's system settings: one record per code, typed "string" or "bool"; a value must
// be of its setting's type, and a stored setting keeps its type.
const QString kSistemAyarClass = QStringLiteral("SistemAyar");
// Lengths here are QString sizes, that is UTF-16 units: a letter such as "ş" counts as one, an
// emoji usually as two or more.
constexpr int kMaxSettingCodeLength = 100;
constexpr int kMaxSettingTextLength = 10000;
// Upper bound of the records allSettings asks the store for.
constexpr int kMaxSettings = 1000;

// Settings that are written but never read back (the accrual service's password): the store keeps
// the value for the server's own calls, and every reply says only whether one is set.
bool isWriteOnlySetting(const QString &code)
{
    // The one place that names such codes: settingJson hides their value and updateSetting
    // restricts them to text. A further secret setting has to be added here, or the replies would
    // show it in clear. The comparison is exact, including case.
    return code == QStringLiteral("tahakkuk_api_password");
}

// A setting as the replies show it; a write-only one as an empty text with "isSet".
QJsonObject settingJson(const Record &record)
{
    // Works on the JSON copy, so blanking the text below does not touch the record. Ordinary
    // settings return unchanged and without "isSet", which allSettings relies on.
    QJsonObject json = record.toJson();
    if (!isWriteOnlySetting(json.value(QStringLiteral("code")).toString()))
        return json;
    // Must be read before the next line empties the text; in the opposite order every write-only
    // setting would look unset.
    const bool isSet = !json.value(QStringLiteral("stringVal")).toString().isEmpty();
    json.insert(QStringLiteral("stringVal"), QString());
    json.insert(QStringLiteral("isSet"), isSet);
    return json;
}

Reply allSettings(const RequestContext &context)
{
    ListQuery query;
    query.limit = kMaxSettings;
    QJsonArray records;
    for (const Record &record : context.store->list(context.accountNo, kSistemAyarClass, query)) {
        // Ordinary settings carry no "isSet", so the default true keeps them in the list; only a
        // write-only setting with an empty text yields false and is skipped.
        const QJsonObject json = settingJson(record);
        // An emptied write-only setting is not set: it is left out like one never stored.
        if (json.value(QStringLiteral("isSet")).toBool(true))
            records.append(json);
    }
    return okList(records);
}

Reply updateSetting(const RequestContext &context)
{
    const QString code = requireText(
        context.body, QStringLiteral("code"),
        {.maxLength = kMaxSettingCodeLength, .refusal = QStringLiteral("Geçersiz ayar kodu.")});
    const QString type = requireOneOf(
        context.body, QStringLiteral("type"), {QStringLiteral("string"), QStringLiteral("bool")},
        QStringLiteral("Ayar türü \"string\" ya da \"bool\" olmalıdır."));
    const QJsonValue value = context.body.value(QStringLiteral("value"));
    const bool isText = type == QStringLiteral("string");
    // The JSON type has to match exactly, nothing is converted: type "bool" with the text "true"
    // is refused, and so is type "string" with the number 5. An empty text is accepted, which is
    // how a setting is emptied; a text of 10000 units passes, one of 10001 does not.
    if (isText ? (!value.isString() || value.toString().size() > kMaxSettingTextLength)
               : !value.isBool())
        return error(400, QStringLiteral("Ayar değeri türüne uymuyor."));
    // settingJson tells "isSet" from stringVal alone, so a write-only setting stored as a bool
    // would be reported as not set.
    if (isWriteOnlySetting(code) && !isText)
        return error(400, QStringLiteral("Bu ayar yalnızca metin olarak kaydedilir."));
    const QString valueKey = isText ? QStringLiteral("stringVal") : QStringLiteral("boolVal");
    const QString otherKey = isText ? QStringLiteral("boolVal") : QStringLiteral("stringVal");

    // Opened before the lookup, so that finding the code and creating or updating its record
    // belong together; otherwise two saves of a new code could each find nothing and store it
    // twice. The refusals below return without reaching commit.
    WriteTransaction transaction(*context.store);
    ListQuery query;
    query.equals = {{QStringLiteral("code"), code}};
    query.limit = 1;
    const QList<Record> existing = context.store->list(context.accountNo, kSistemAyarClass, query);
    Record stored;
    if (existing.isEmpty()) {
        stored = context.store->create(
            context.accountNo, kSistemAyarClass,
            {{QStringLiteral("code"), code}, {QStringLiteral("type"), type}, {valueKey, value}});
    } else {
        // Compared with the stored type, not the stored value: a setting saved as "bool" refuses a
        // "string" save even when its value is currently false.
        if (existing.first().fields.value(QStringLiteral("type")).toString() != type)
            return error(400, QStringLiteral("Ayarın türü değiştirilemez."));
        // The value key is set and the other one is written as null, so a record never holds a
        // text and a bool at once.
        const std::optional<Record> updated =
            context.store->update(context.accountNo, kSistemAyarClass, existing.first().objectId,
                                  {{valueKey, value}, {otherKey, QJsonValue::Null}});
        if (!updated)
            return error(404, QStringLiteral("Ayar bulunamadı."));
        stored = *updated;
    }
    transaction.commit();
    // Answered through settingJson as well, so a write-only value just saved is not echoed back.
    return ok(settingJson(stored));
}

// The outgoing trigger settings: one record per club. A change passes the settings page's own
// rules (core::trigger::settingsRefusal) and is refused with the same text the page shows.
const QString kTriggerApiClass = QStringLiteral("TriggerApi");
// A fixed object id is what keeps this to one record per club: reading, updating and creating all
// address it, so no search is needed.
const QString kTriggerApiId = QStringLiteral("trigger");

// Turns the rule's key and arguments into the Turkish text. The table is static and built once, at
// the first refusal.
QString triggerRefusalText(const core::trigger::Refusal &refusal)
{
    static const QHash<QString, QString> texts{
        {QStringLiteral("trigger_api_url_zorunlu"),
         QStringLiteral("Trigger API adresi zorunludur.")},
        {QStringLiteral("trigger_api_url_cok_uzun"),
         QStringLiteral("Trigger API adresi en fazla 500 karakter olabilir.")},
        {QStringLiteral("trigger_api_url_protokol_hatasi"),
         QStringLiteral("Adres http:// ya da https:// ile başlamalıdır.")},
        {QStringLiteral("trigger_api_url_gecersiz"), QStringLiteral("Geçerli bir adres girin.")},
        {QStringLiteral("trigger_api_token_zorunlu"), QStringLiteral("API token zorunludur.")},
        {QStringLiteral("trigger_api_token_kisa"),
         QStringLiteral("API token en az {min} karakter olmalıdır.")},
        {QStringLiteral("trigger_api_token_uzun"),
         QStringLiteral("API token en fazla {max} karakter olabilir.")},
        {QStringLiteral("trigger_api_token_gecersiz_karakter"),
         QStringLiteral("API token yalnızca harf, rakam, \"_\" ve \"-\" içerebilir.")},
    };
    // A key without an entry is returned as its own text, so a rule added to the core without a
    // text here still gives a visible, if raw, message.
    QString text = texts.value(refusal.key, refusal.key);
    // Each argument replaces its name in braces: "en az {min} karakter" with min = 12 becomes "en
    // az 12 karakter". A placeholder without an argument stays in the text as it is.
    for (auto arg = refusal.args.constBegin(); arg != refusal.args.constEnd(); ++arg)
        text.replace(u'{' + arg.key() + u'}', arg.value());
    return text;
}

Reply triggerSettings(const RequestContext &context)
{
    const std::optional<Record> stored =
        context.store->get(context.accountNo, kTriggerApiClass, kTriggerApiId);
    // A club that never saved these settings gets the same three keys, with empty texts and an
    // inactive flag, so the page needs no separate case for a first visit.
    const QJsonObject fields = stored ? stored->fields : QJsonObject();
    return ok(
        {{QStringLiteral("url"), fields.value(QStringLiteral("url")).toString()},
         {QStringLiteral("token"), fields.value(QStringLiteral("token")).toString()},
         {QStringLiteral("isActive"), fields.value(QStringLiteral("isActive")).toBool(false)}});
}

Reply updateTriggerSettings(const RequestContext &context)
{
    // Texts only; an absent or null one is empty. Trimmed as the page trims them.
    const auto text = [&context](const QString &key) {
        const QJsonValue value = context.body.value(key);
        if (value.isUndefined() || value.isNull())
            return QString();
        // Thrown, not returned, because the lambda's result is a text; a number or an object is
        // refused instead of silently becoming an empty text, as toString would make it.
        if (!value.isString())
            throw Refusal(400, texts::triggerApiInvalid());
        return value.toString().trimmed();
    };
    const QString url = text(QStringLiteral("url"));
    const QString token = text(QStringLiteral("token"));
    const bool isActive =
        requireBool(context.body, QStringLiteral("isActive"), texts::triggerApiInvalid());
    // The rule gets the trimmed texts and the active flag together, and the same trimmed texts are
    // stored below, so what was checked is what is saved.
    if (const std::optional<core::trigger::Refusal> refusal =
            core::trigger::settingsRefusal(url, token, isActive))
        return error(400, triggerRefusalText(*refusal));
    const QJsonObject fields{{QStringLiteral("url"), url},
                             {QStringLiteral("token"), token},
                             {QStringLiteral("isActive"), isActive}};
    // The update comes first and gives nothing when the club has no record yet; only then is one
    // created, under the fixed id. The transaction holds both steps together.
    WriteTransaction transaction(*context.store);
    if (!context.store->update(context.accountNo, kTriggerApiClass, kTriggerApiId, fields))
        context.store->create(context.accountNo, kTriggerApiClass, fields, kTriggerApiId);
    transaction.commit();
    return ok();
}

// The club's print designs of one kind ("type", "sistem" for the designs staff print on):
// name order, each with its "templateData" document.
const QString kCiktiTasarimClass = QStringLiteral("CiktiTasarim");
constexpr int kMaxDesigns = 500;

// For every staff user, with the designs' full documents. The limit applies in the store, before
// the sort, so the sort orders what the store returned and does not choose which designs those
// are.
Reply printDesigns(const RequestContext &context)
{
    ListQuery query;
    query.equals = {{QStringLiteral("type"), context.query.queryItemValue(QStringLiteral("type"))}};
    query.limit = kMaxDesigns;
    QList<Record> designs = context.store->list(context.accountNo, kCiktiTasarimClass, query);
    // Names compare by the rules of the system locale, not by code point, so accented and Turkish
    // letters fall where that locale puts them. The stable sort keeps designs of equal name in the
    // store's order.
    std::stable_sort(designs.begin(), designs.end(), [](const Record &a, const Record &b) {
        return a.fields.value(QStringLiteral("name"))
                   .toString()
                   .localeAwareCompare(b.fields.value(QStringLiteral("name")).toString()) < 0;
    });
    QJsonArray records;
    for (const Record &design : std::as_const(designs))
        records.append(design.toJson());
    return okList(records);
}

// The design list and editor: every design of the club, paged, and its saves. A design is kept
// as sent; its name is the one the editor gave.
const QString kCiktiTasarimModule = QStringLiteral("brinvale");
// This one right covers the paged list, both saves and the placeholder list.
const QString kCiktiTasarimRight = QStringLiteral("ciktiTasarimDuzenle");

// Read hook of both saves: stored is null when a design is created and points to the present
// record when it is updated. The editor's "tasarimAdi" and "tasarim" are stored as "name" and
// "templateData". The document must be a JSON object, but its content is not examined.
QJsonObject ciktiTasarimRead(const RequestContext &context, const Record *stored)
{
    const QString name = requireText(
        context.body, QStringLiteral("tasarimAdi"),
        {.maxLength = textlimit::kName, .refusal = QStringLiteral("Tasarım adı boş olamaz.")});
    const QJsonValue design = context.body.value(QStringLiteral("tasarim"));
    if (!design.isObject())
        throw Refusal(400, QStringLiteral("Tasarım bir JSON nesnesi olmalıdır."));
    // On an update "type" is not among the fields, so a save from the editor does not ask for a
    // change of the design's kind.
    QJsonObject fields{{QStringLiteral("name"), name},
                       {QStringLiteral("templateData"), design.toObject()}};
    // New designs are the ones staff print on (the member profile's card list).
    if (!stored)
        fields.insert(QStringLiteral("type"), QStringLiteral("sistem"));
    return fields;
}

// Builds the answer from chosen fields instead of the whole record, so "type" does not appear in
// it. A design without a document leaves "templateData" out instead of sending null.
QJsonObject ciktiTasarimAnswer(const RequestContext &, const Record &record)
{
    QJsonObject json{{QStringLiteral("objectId"), record.objectId},
                     {QStringLiteral("__className"), kCiktiTasarimClass},
                     {QStringLiteral("name"), record.fields.value(QStringLiteral("name"))}};
    const QJsonValue design = record.fields.value(QStringLiteral("templateData"));
    if (!design.isUndefined() && !design.isNull())
        json.insert(QStringLiteral("templateData"), design);
    return json;
}

Reply ciktiTasarimPage(const RequestContext &context, const QJsonArray &items)
{
    // totalCount is the number of all designs of the club, not of the items on this page: with 45
    // designs and a page of 20 it is 45. The query therefore lifts the limit and loads the full
    // list just to count it.
    ListQuery all;
    all.limit = std::numeric_limits<int>::max();
    const qsizetype total = context.store->list(context.accountNo, kCiktiTasarimClass, all).size();
    return ok(QJsonObject{{QStringLiteral("items"), items},
                          {QStringLiteral("totalCount"), qint64(total)}});
}

// The club's custom member fields, as placeholders a design may print.
Reply ciktiCustomFields(const RequestContext &context)
{
    QJsonArray fields;
    for (const Record &field :
         musteri::listAll(*context.store, context.accountNo, musteri::kCustomFieldClass)) {
        // A field without a key cannot be named as a placeholder and is skipped. One without
        // "isActive" counts as active; only a stored false drops it.
        const QString key = field.fields.value(QStringLiteral("fieldKey")).toString();
        if (key.isEmpty() || !field.fields.value(QStringLiteral("isActive")).toBool(true))
            continue;
        fields.append(QJsonObject{
            {QStringLiteral("objectId"), field.objectId},
            {QStringLiteral("__className"), musteri::kCustomFieldClass},
            {QStringLiteral("fieldKey"), key},
            {QStringLiteral("fieldLabel"), field.fields.value(QStringLiteral("fieldLabel"))}});
    }
    return okList(fields);
}

// Reading and writing take the same guard, so whoever may open the design list may also save in
// it. The hooks supply what is special to designs; registerCrud is given the three paths for list,
// create and update.
void registerCiktiTasarimRoutes(RouteSetup &setup)
{
    const Guard right = Guard::permission(kCiktiTasarimModule, kCiktiTasarimRight);
    registerCrud(setup.routes,
                 {.className = kCiktiTasarimClass,
                  .guards = CrudGuards::readWrite(right, right),
                  .paths = {.list = QStringLiteral("sistem/cikti-tasarimlari"),
                            .create = QStringLiteral("sistem/cikti-tasarim-kaydet"),
                            .update = QStringLiteral("sistem/cikti-tasarim-guncelle/:id")},
                  .hooks = {.notFound = QStringLiteral("Tasarım bulunamadı."),
                            .read = ciktiTasarimRead,
                            .order = crud::oldestFirst,
                            .answer = ciktiTasarimAnswer,
                            .listReply = ciktiTasarimPage}});
    setup.routes.add("GET", QStringLiteral("sistem/cikti-custom-fields"), ciktiCustomFields, right);
}

// Paths here have to start with the module name given to the RouteFile below in keeping with the
// other routes. Handlers returning a finished Reply use add, the one returning a future needs
// addDeferred.
void registerSistemRoutes(RouteSetup &setup)
{
    const auto adminsOnly = [] { return Guard::administrator(); };
    setup.routes.add("GET", QStringLiteral("sistem/tum-sistem-ayarlari"), allSettings,
                     adminsOnly());
    setup.routes.add("PATCH", QStringLiteral("sistem/sistem-ayar-guncelle"), updateSetting,
                     adminsOnly());
    setup.routes.add("GET", QStringLiteral("sistem/trigger-api-bilgileri-al"), triggerSettings,
                     adminsOnly());
    setup.routes.add("POST", QStringLiteral("sistem/trigger-api-bilgi-guncelle"),
                     updateTriggerSettings, adminsOnly());
    // Open to every staff user, as is the account page: both handlers work on context.caller and
    // take no user id from the request, so nobody can reach another user's account through them.
    setup.routes.addDeferred("PATCH", QStringLiteral("sistem/sifremi-guncelle"), updateOwnPassword,
                             Guard::staff());
    setup.routes.add("GET", QStringLiteral("sistem/hesabim"), ownAccount, Guard::staff());
    // Needs no design right, unlike the list registered next: staff who only print must be able to
    // load the designs.
    setup.routes.add("GET", QStringLiteral("sistem/cikti-tasarim-liste"), printDesigns,
                     Guard::staff());
    registerCiktiTasarimRoutes(setup);
    setup.routes.add("GET", QStringLiteral("sistem/yetki-log"), auditlogs::roleLogs,
                     Guard::permission(QStringLiteral("brinvale"), QStringLiteral("showAuthLog")));
    setup.routes.add(
        "GET", QStringLiteral("sistem/bilgilendirmeler"), auditlogs::notices,
        Guard::permission(QStringLiteral("brinvale"), QStringLiteral("yetkiliBilgilendirmeleri")));
    // The guard lets managers in; which keys and which users a given manager may change is decided
    // inside updateRole by the two yetki checks.
    setup.routes.add("PATCH", QStringLiteral("sistem/yetki-guncelle/:id"), updateRole,
                     Guard::manager(texts::permissionsManagerOnly()));
}

const RouteFile registered{"sistem", &registerSistemRoutes};

} // namespace
} // namespace standin
