// The "custom" endpoints at <base>/custom/<name>: password recovery, which runs before any
// sign-in and so has no club in its address.
//
// Whether an address belongs to anyone must not show: the request answers alike for known and
// unknown addresses (an unknown one gets a request whose code is never sent), and every
// refusal of the later steps reads the same.

#include "standin/code_outbox.h"
#include "standin/one_time_codes.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/route_registry.h"
#include "standin/router.h"
#include "standin/sessions.h"
#include "standin/tenant_index.h"
#include "standin/users.h"
#include "standin/write_transaction.h"

#include <algorithm>

namespace standin {

namespace {

constexpr int kCodeDigits = 6;
constexpr qint64 kTokenValiditySeconds = 15 * 60;

const QString kAccounts = QStringLiteral("accounts");
const QString kTokenHash = QStringLiteral("tokenHash");
const QString kTokenExpiresAt = QStringLiteral("tokenExpiresAt");
const QString kAttempts = QStringLiteral("attempts");
const QString kPurpose = QStringLiteral("purpose");

QString invalidCode()
{
    return QStringLiteral("Doğrulama kodu hatalı ya da süresi dolmuş, lütfen yeni kod isteyin.");
}

QString invalidReset()
{
    return QStringLiteral("Şifre sıfırlama isteği geçersiz ya da süresi dolmuş.");
}

Reply requestCode(const RequestContext &context)
{
    const QString channel =
        context.body.value(QStringLiteral("type")).toString() == QStringLiteral("email")
            ? QStringLiteral("email")
            : QStringLiteral("gsm");
    const QString keyName = context.body.value(QStringLiteral("keyName")).toString().trimmed();
    if (keyName.isEmpty())
        return error(400, texts::contactMissing());

    QJsonArray accounts;
    const QList<Record> matches = users::findStaffByContact(*context.store, channel, keyName);
    for (const Record &user : matches) {
        accounts.append(QJsonObject{{QStringLiteral("accountNo"), user.tenant},
                                    {QStringLiteral("userId"), user.objectId}});
    }
    const onetime::Issued issued = onetime::issue(*context.store, tenantindex::kGlobalTenant,
                                                  {{kPurpose, onetime::kPasswordRecovery},
                                                   {QStringLiteral("channel"), channel},
                                                   {kAccounts, accounts}},
                                                  kCodeDigits);
    if (!accounts.isEmpty()) {
        context.codeOutbox->deliver(IssuedCode{onetime::kPasswordRecovery, QString(), channel,
                                               keyName, issued.uuid, issued.code,
                                               issued.expiresAt});
    }
    return ok({{QStringLiteral("uuid"), issued.uuid},
               {QStringLiteral("expiryDate"), onetime::kCodeValiditySeconds}});
}

Reply verifyCode(const RequestContext &context)
{
    const QString token = onetime::newSecret();
    const onetime::Verdict verdict =
        onetime::verify(*context.store, tenantindex::kGlobalTenant,
                        context.body.value(QStringLiteral("uuid")).toString(),
                        context.body.value(QStringLiteral("code")).toString().trimmed(),
                        {{kPurpose, onetime::kPasswordRecovery}},
                        {{kTokenHash, onetime::digest(QStringLiteral("reset"), token)},
                         {kTokenExpiresAt, QDateTime::currentDateTimeUtc()
                                               .addSecs(kTokenValiditySeconds)
                                               .toString(Qt::ISODateWithMs)}});
    if (verdict.outcome != onetime::Outcome::Accepted)
        return error(400, invalidCode());

    QList<QJsonObject> found;
    const QJsonArray stored = verdict.record->fields.value(kAccounts).toArray();
    for (const QJsonValue &entry : stored) {
        const QString accountNo = entry.toObject().value(QStringLiteral("accountNo")).toString();
        const QString userId = entry.toObject().value(QStringLiteral("userId")).toString();
        const std::optional<Record> user = context.store->get(accountNo, users::kClassName, userId);
        if (!user)
            continue;
        found.append(QJsonObject{
            {QStringLiteral("accountNo"), accountNo},
            {QStringLiteral("userId"), userId},
            {QStringLiteral("username"), user->fields.value(QStringLiteral("username"))},
            {QStringLiteral("nameSurname"), user->fields.value(QStringLiteral("nameSurname"))}});
    }
    // A stable order (club, then user name): record identifiers are random, and the choice list
    // must read the same on every request.
    std::sort(found.begin(), found.end(), [](const QJsonObject &a, const QJsonObject &b) {
        const auto key = [](const QJsonObject &o) {
            return std::pair(o.value(QLatin1String("accountNo")).toString(),
                             o.value(QLatin1String("username")).toString());
        };
        return key(a) < key(b);
    });
    QJsonArray accounts;
    for (const QJsonObject &account : std::as_const(found))
        accounts.append(account);
    QJsonObject result{{QStringLiteral("token"), token}, {QStringLiteral("hesaplar"), accounts}};
    // With a single account its keys also stand at the top, for callers that skip the choice.
    if (accounts.size() == 1) {
        const QJsonObject only = accounts.first().toObject();
        for (auto it = only.begin(); it != only.end(); ++it)
            result.insert(it.key(), it.value());
    }
    return ok(result);
}

bool listsAccount(const Record &request, const QString &accountNo, const QString &userId)
{
    const QJsonArray accounts = request.fields.value(kAccounts).toArray();
    for (const QJsonValue &entry : accounts) {
        const QJsonObject account = entry.toObject();
        if (account.value(QStringLiteral("accountNo")).toString() == accountNo &&
            account.value(QStringLiteral("userId")).toString() == userId)
            return true;
    }
    return false;
}

// The recovery request behind a new password, when the token fits it and lists the account.
// An expired request is deleted; with `countFailure` a wrong token spends one of the request's
// attempts. Runs inside the caller's write transaction, which commits these changes.
std::optional<Record> validReset(RecordStore &store, const QString &uuid, const QString &token,
                                 const QString &accountNo, const QString &userId, bool countFailure)
{
    const QString &global = tenantindex::kGlobalTenant;
    std::optional<Record> request = store.get(global, onetime::kClassName, uuid);
    if (!request || request->fields.value(kPurpose).toString() != onetime::kPasswordRecovery ||
        !request->fields.value(kTokenHash).isString())
        return std::nullopt;
    if (onetime::isExpired(*request, kTokenExpiresAt)) {
        store.remove(global, onetime::kClassName, uuid);
        return std::nullopt;
    }
    if (!onetime::sameDigest(onetime::digest(QStringLiteral("reset"), token),
                             request->fields.value(kTokenHash).toString()) ||
        !listsAccount(*request, accountNo, userId)) {
        if (countFailure) {
            const int attempts = request->fields.value(kAttempts).toInt() + 1;
            if (attempts >= onetime::kMaxAttempts)
                store.remove(global, onetime::kClassName, uuid);
            else
                store.update(global, onetime::kClassName, uuid, {{kAttempts, attempts}});
        }
        return std::nullopt;
    }
    return request;
}

// The request is checked before the new password is hashed, so that a made-up request costs
// no PBKDF2 work; the hash is made off the event loop, and the request checked again before
// it is spent.
QFuture<Reply> setNewPassword(const RequestContext &context)
{
    const QString uuid = context.body.value(QStringLiteral("uuid")).toString();
    const QString token = context.body.value(QStringLiteral("token")).toString();
    const QString accountNo = context.body.value(QStringLiteral("accountNo")).toString();
    const QString userId = context.body.value(QStringLiteral("userId")).toString();
    const QString username = context.body.value(QStringLiteral("username")).toString().trimmed();
    const QString plain = context.body.value(QStringLiteral("password")).toString();
    if (username.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::usernameTooShort()));
    if (plain.size() < users::kMinCredentialLength)
        return QtFuture::makeReadyFuture(error(400, texts::passwordTooShort()));
    if (uuid.isEmpty() || token.isEmpty())
        return QtFuture::makeReadyFuture(error(400, invalidReset()));

    RecordStore *store = context.store;
    {
        WriteTransaction transaction(*store);
        const bool valid = validReset(*store, uuid, token, accountNo, userId, true).has_value();
        transaction.commit();
        if (!valid || !store->get(accountNo, users::kClassName, userId))
            return QtFuture::makeReadyFuture(error(400, invalidReset()));
    }
    // Not a spent attempt: the user may pick another name with the same token.
    if (users::usernameTaken(*store, accountNo, username, userId))
        return QtFuture::makeReadyFuture(error(409, texts::usernameTaken()));

    return context.passwords->hash(plain).then(context.server, [=](const QString &newHash) {
        WriteTransaction transaction(*store);
        // The token works once: a second request with it may have been served meanwhile.
        if (!validReset(*store, uuid, token, accountNo, userId, false) ||
            !store->get(accountNo, users::kClassName, userId)) {
            transaction.commit();
            return error(400, invalidReset());
        }
        if (users::usernameTaken(*store, accountNo, username, userId))
            return error(409, texts::usernameTaken());
        store->update(
            accountNo, users::kClassName, userId,
            {{QStringLiteral("username"), username}, {QStringLiteral("passwordHash"), newHash}});
        // A recovered account is signed out everywhere.
        sessions::revokeAllOf(*store, accountNo, userId);
        store->remove(tenantindex::kGlobalTenant, onetime::kClassName, uuid);
        transaction.commit();
        return ok();
    });
}

void registerCustomRoutes(RouteSetup &setup)
{
    setup.customRoutes.add("POST", QStringLiteral("sifremi-unuttum"), requestCode,
                           Guard::publicAccess());
    setup.customRoutes.add("POST", QStringLiteral("sifremi-unuttum-dogrula"), verifyCode,
                           Guard::publicAccess());
    setup.customRoutes.addDeferred("POST", QStringLiteral("sifremi-unuttum-yeni-sifre"),
                                   setNewPassword, Guard::publicAccess());
}

const RouteFile registered{"custom", &registerCustomRoutes};

} // namespace
} // namespace standin
