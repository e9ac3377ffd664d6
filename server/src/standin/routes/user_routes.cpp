// Module path "user": staff and member look-ups, and the change of a user's name and password
// from their profile, and the signed-in user's home page choices.

#include "standin/body_readers.h"
#include "standin/home_page_store.h"
#include "standin/ledger.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/routes/antreman_shared.h"
#include "standin/routes/market_kasiyer_shared.h"
#include "standin/users.h"

#include <QJsonDocument>

namespace standin {

namespace {

constexpr int kMaxSearchResults = 50;

// What the profile and the search show of any user, staff users (whose records are kept with
// "nameSurname" and "gsm" only) as well as members: "uname" (else the name), "gsmNo" (else the
// phone) and the "branch" record with its "branchName". `branches` keeps the branches already
// read for a list.
void addShownFields(QJsonObject &json, const Record &user, QHash<QString, QJsonValue> &branches,
                    const RequestContext &context)
{
    if (json.value(QStringLiteral("uname")).toString().isEmpty())
        json.insert(QStringLiteral("uname"), json.value(QStringLiteral("nameSurname")));
    if (json.value(QStringLiteral("gsmNo")).toString().isEmpty()) {
        QString phone = json.value(QStringLiteral("gsm")).toString();
        if (phone.isEmpty())
            phone = json.value(QStringLiteral("phone")).toString();
        json.insert(QStringLiteral("gsmNo"), phone);
    }
    const QJsonObject branch = json.value(QStringLiteral("branch")).toObject();
    const QString branchId = user.fields.value(QStringLiteral("branchId")).toString();
    if (branch.value(QStringLiteral("branchName")).toString().isEmpty() && !branchId.isEmpty()) {
        if (!branches.contains(branchId)) {
            QJsonValue found = QJsonValue::Null;
            if (const std::optional<Record> record =
                    context.store->get(context.accountNo, users::kBranchClass, branchId)) {
                QJsonObject named = record->toJson();
                if (named.value(QStringLiteral("branchName")).toString().isEmpty())
                    named.insert(QStringLiteral("branchName"), named.value(QStringLiteral("name")));
                found = named;
            }
            branches.insert(branchId, found);
        }
        json.insert(QStringLiteral("branch"), branches.value(branchId));
    }
}

Reply getUser(const RequestContext &context)
{
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName,
                                                          context.param(QStringLiteral("id")));
    if (!user)
        return error(404, texts::userNotFound());
    QJsonObject json = user->toJson();
    if (!users::isStaff(*user)) {
        json.insert(QStringLiteral("balance"),
                    moneyToWire(ledger::memberDebtKurus(*context.store, context.accountNo,
                                                        user->objectId)));
    }
    // A member's own branch record stays as stored; a staff record has none and gets it here.
    const bool hadBranch = json.value(QStringLiteral("branch")).isObject();
    const QJsonValue ownBranch = json.value(QStringLiteral("branch"));
    QHash<QString, QJsonValue> branches;
    addShownFields(json, *user, branches, context);
    if (hadBranch)
        json.insert(QStringLiteral("branch"), ownBranch);
    return ok(json);
}

// A staff user's rights: the caller's own, or any staff user's for those who edit rights
// (administrators and managers, as "sistem/yetki-guncelle").
Reply getUserRoles(const RequestContext &context)
{
    const QString id = context.param(QStringLiteral("id"));
    if (id != context.caller.objectId) {
        if (const std::optional<Reply> refusal =
                Guard::manager(texts::permissionMissing()).refusalFor(context.caller))
            return *refusal;
    }
    const std::optional<Record> user = context.store->get(context.accountNo, users::kClassName, id);
    if (!user || !users::isStaff(*user))
        return error(404, texts::staffNotFound());
    QJsonObject json = users::staffJson(*context.store, *user);
    antreman::addTrainerFields(*context.store, *user, json);
    // The cashier role page lists the user's definitions from here.
    json.insert(QStringLiteral("kasiyerSubeleri"), kasiyer::definitionsOf(context, user->objectId));
    return ok(json);
}

bool onlyPhoneCharacters(const QString &text)
{
    for (const QChar c : text) {
        if (!c.isDigit() && c != u' ' && c != u'+')
            return false;
    }
    return true;
}

QString digitsOf(const QString &text)
{
    QString digits;
    for (const QChar c : text) {
        if (c.isDigit())
            digits += c;
    }
    return digits;
}

// Who may search people: staff allowed into the panel ("PanelShow"), administrators and
// managers. A member's session sees nobody else's record.
bool maySearchUsers(const Record &caller)
{
    if (!users::isStaff(caller))
        return false;
    if (users::isAdmin(caller) || users::isManager(caller))
        return true;
    const QJsonObject authorities = caller.fields.value(QStringLiteral("authorities")).toObject();
    return authorities.value(QStringLiteral("PanelShow")).toBool();
}

// One search entry as the member search reads it: the record without its permission map, with
// "uname" (else the name), "gsmNo" (else the phone), the "branch" record with its
// "branchName", "panelshowauth", the flags the entry shows, false when unset, and a member's
// "balance" (what the member owes by the ledger, `debts`).
QJsonObject searchEntry(const Record &user, QHash<QString, QJsonValue> &branches,
                        const QHash<QString, qint64> &debts, const RequestContext &context)
{
    QJsonObject json = user.toJson();
    if (!users::isStaff(user))
        json.insert(QStringLiteral("balance"), moneyToWire(debts.value(user.objectId)));
    const QJsonObject authorities = json.take(QStringLiteral("authorities")).toObject();
    json.insert(QStringLiteral("panelshowauth"),
                authorities.value(QStringLiteral("PanelShow")).toBool());
    for (const QString &flag :
         {QStringLiteral("isAdmin"), QStringLiteral("isStaff"), QStringLiteral("isCoach"),
          QStringLiteral("isCompany"), QStringLiteral("isWoman")}) {
        if (!json.value(flag).isBool())
            json.insert(flag, false);
    }
    addShownFields(json, user, branches, context);
    return json;
}

// Members, companies and staff whose name, company name, user name, e-mail, phone, card,
// identity or connection number holds the text. Phone numbers are stored with spaces, so a
// query of digits is also compared digit by digit.
Reply searchUsers(const RequestContext &context)
{
    if (!maySearchUsers(context.caller))
        return error(403, QStringLiteral("Üye aramak için panel görüntüleme yetkisi gerekir."));
    const QString text =
        context.query.queryItemValue(QStringLiteral("str"), QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return okList({});
    const QString needle = users::fold(text);
    const QString digitNeedle = onlyPhoneCharacters(text) ? digitsOf(text) : QString();
    const QString textFields[] = {QStringLiteral("uname"),     QStringLiteral("nameSurname"),
                                  QStringLiteral("username"),  QStringLiteral("email"),
                                  QStringLiteral("cardNo"),    QStringLiteral("tcNo"),
                                  QStringLiteral("baglantiId")};
    const QString phoneFields[] = {QStringLiteral("gsm"), QStringLiteral("phone"),
                                   QStringLiteral("gsmNo")};

    QJsonArray results;
    QHash<QString, QJsonValue> branches;
    const QHash<QString, qint64> debts =
        ledger::memberDebtsKurus(*context.store, context.accountNo);
    const QList<Record> candidates = users::all(*context.store, context.accountNo);
    for (const Record &user : candidates) {
        bool found = false;
        for (const QString &field : textFields)
            found = found || users::fold(user.fields.value(field).toString()).contains(needle);
        for (const QString &field : phoneFields) {
            const QString phone = user.fields.value(field).toString();
            found = found || users::fold(phone).contains(needle) ||
                    (digitNeedle.size() >= 3 && digitsOf(phone).contains(digitNeedle));
        }
        if (!found)
            continue;
        results.append(searchEntry(user, branches, debts, context));
        if (results.size() >= kMaxSearchResults)
            break;
    }
    return okList(results);
}

QString administratorsLogin()
{
    return QStringLiteral("Yöneticinin kullanıcı adı ve şifresini yalnızca yönetici "
                          "değiştirebilir.");
}

// Sets a user's name and password for a caller with the password permission of the profile
// ("brinvale-updatePassword", the client's own rule), their own record no exception: this form
// asks for no current password; a user without the permission changes their own password on
// the own-account page, which checks the current one. An administrator's login only another
// administrator may set.
QFuture<Reply> updateUsernamePassword(const RequestContext &context)
{
    const QString userId = context.param(QStringLiteral("id"));
    const QString username = context.body.value(QStringLiteral("username")).toString().trimmed();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (username.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::usernameTooShort()));
    if (plain.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::passwordTooShort()));
    RecordStore *store = context.store;
    const QString accountNo = context.accountNo;
    const bool callerIsAdmin = users::isAdmin(context.caller);
    const QString callerSessionId = context.session.objectId;
    const std::optional<Record> target = store->get(accountNo, users::kClassName, userId);
    if (!target)
        return QtFuture::makeReadyFuture(error(404, texts::userNotFound()));
    if (users::isAdmin(*target) && !callerIsAdmin)
        return QtFuture::makeReadyFuture(error(403, administratorsLogin()));
    if (users::usernameTaken(*store, accountNo, username, userId))
        return QtFuture::makeReadyFuture(error(409, texts::usernameTaken()));

    return context.passwords->hash(plain).then(context.server, [=](const QString &newHash) {
        // Whoever knew the old password is signed out; a caller changing their own keeps
        // this session.
        const std::optional<users::LoginRefusal> refused = users::changeLogin(
            *store,
            {.accountNo = accountNo,
             .userId = userId,
             .username = username,
             .passwordHash = newHash,
             .keepSessionId = callerSessionId},
            [callerIsAdmin](const Record &user) { return callerIsAdmin || !users::isAdmin(user); });
        if (!refused)
            return ok();
        switch (*refused) {
        case users::LoginRefusal::userMissing:
            return error(404, texts::userNotFound());
        case users::LoginRefusal::notAllowed:
            return error(403, administratorsLogin());
        case users::LoginRefusal::usernameTaken:
            break;
        }
        return error(409, texts::usernameTaken());
    });
}

// The caller's home button arrangement: {"homeButtons": the JSON text of an array of objects}.
// The text is kept as sent and answered decoded by the session confirmation; anything else than
// such an array, or a text above the cap, is refused and the stored arrangement stays.
Reply saveHomeButtons(const RequestContext &context)
{
    const QJsonValue value = context.body.value(homepage::kButtonsField);
    if (!value.isString())
        return error(400, QStringLiteral("homeButtons bir metin olmalıdır."));
    const QString text = value.toString();
    if (text.size() > homepage::kMaxButtonsText)
        return error(400, QStringLiteral("Ana sayfa düzeni çok büyük."));
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    bool valid = parseError.error == QJsonParseError::NoError && document.isArray();
    for (const QJsonValue &element : document.array())
        valid = valid && element.isObject();
    if (!valid)
        return error(400, QStringLiteral("homeButtons bir nesne dizisi olmalıdır."));
    homepage::write(*context.store, context.accountNo, context.caller.objectId,
                    {{homepage::kButtonsField, text}});
    return ok();
}

// The caller's choice between the classic (true) and the standard home page.
Reply updateHomePage(const RequestContext &context)
{
    const bool oldHomePage = requireBool(context.body, homepage::kOldHomePageField);
    homepage::write(*context.store, context.accountNo, context.caller.objectId,
                    {{homepage::kOldHomePageField, oldHomePage}});
    return ok();
}

void registerUserRoutes(RouteSetup &setup)
{
    Router &routes = setup.routes;
    routes.add("GET", QStringLiteral("user/search"), searchUsers, Guard::session());
    routes.add("POST", QStringLiteral("user/home-button-save"), saveHomeButtons, Guard::staff());
    routes.add("POST", QStringLiteral("user/update-home-page"), updateHomePage, Guard::staff());
    routes.add("GET", QStringLiteral("user/role/:id"), getUserRoles, Guard::staff());
    // An objectId is never "search": that path is the search above.
    // The profile's record, opened from pages of every module.
    routes.add("GET", QStringLiteral("user/:id!search"), getUser, Guard::anyRight());
    routes.addDeferred("PATCH", QStringLiteral("user/password-update/:id"), updateUsernamePassword,
                       Guard::permission(QStringLiteral("brinvale"),
                                         QStringLiteral("updatePassword"),
                                         QStringLiteral("Kullanıcı adı ve şifre değiştirme "
                                                        "yetkiniz yok; kendi şifrenizi Hesabım "
                                                        "sayfasından değiştirebilirsiniz.")));
}

const RouteFile registered{"user", &registerUserRoutes};

} // namespace
} // namespace standin
