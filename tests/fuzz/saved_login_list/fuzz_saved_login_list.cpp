// The saved-login list: its stored entries (JSON texts, one per login) read back into accounts,
// and what a rewrite keeps of them. Properties:
//   - an entry reads as an account or as nothing; a read account has a valid creation time and
//     the staff record's class, and a locked one (its protected token opens with no loaded
//     key) has no token and is never re-encoded;
//   - any other account, encoded again as a rewrite stores it, reads back as the same account;
//   - a rewrite (SavedLoginList::keptEntries) keeps exactly the readable entries of the other
//     logins, in order, each reading back as it was, locked ones byte for byte.
// Input: the first byte's low bit turns clear "sessionToken" values into protected ones
// ("sessionTokenProtected", under the harness's key) so that the opened-token path is reached;
// the rest is the list, one entry per line.

#include "core/app_context.h"
#include "core/session/saved_login_list.h"
#include "core/session/session_runtime.h"
#include "fuzz_support.h"

#include <QCoroTask>
#include <QJsonDocument>
#include <QTemporaryDir>

using core::AccountModel;
using core::SavedLoginList;

namespace {

core::secure::SecretVault &vault()
{
    return core::AppContext::instance().sessionRuntime().vault;
}

// A key file in a folder of its own, never the system keychain.
void loadKey()
{
    static const bool loaded = [] {
        static QTemporaryDir folder;
        vault().useSystemKeychain = false;
        vault().keyFilePath = folder.filePath(QStringLiteral("session.key"));
        return QCoro::waitFor(vault().load());
    }();
    FUZZ_CHECK(loaded);
}

bool sameAccount(const AccountModel &a, const AccountModel &b)
{
    return a.sessionToken == b.sessionToken && a.accountNo == b.accountNo &&
           a.accountName == b.accountName && a.userData == b.userData &&
           a.lockPasswordEnable == b.lockPasswordEnable && a.lockPassword == b.lockPassword &&
           a.autoSleepMode == b.autoSleepMode && a.createdAt == b.createdAt &&
           a.sessionTokenLocked == b.sessionTokenLocked;
}

QString protectTokens(const QString &text)
{
    QJsonObject entry = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonValue token = entry.value(QLatin1String("sessionToken"));
    if (!token.isString())
        return text;
    entry.remove(QLatin1String("sessionToken"));
    entry.insert(QLatin1String("sessionTokenProtected"), *vault().protect(token.toString()));
    return QString::fromUtf8(QJsonDocument(entry).toJson(QJsonDocument::Compact));
}

void checkEntry(const std::optional<AccountModel> &account)
{
    if (!account)
        return;
    FUZZ_CHECK(account->createdAt.isValid());
    FUZZ_CHECK(account->userData.className() == QLatin1String("_User"));
    if (account->sessionTokenLocked) {
        FUZZ_CHECK(account->sessionToken.isEmpty());
        FUZZ_CHECK(!account->toJson());
        return;
    }
    const std::optional<QJsonObject> json = account->toJson();
    FUZZ_CHECK(json);
    const std::optional<AccountModel> again = SavedLoginList::readEntry(
        QString::fromUtf8(QJsonDocument(*json).toJson(QJsonDocument::Compact)));
    FUZZ_CHECK(again && sameAccount(*again, *account));
}

void checkRewrite(const QStringList &texts, const QList<std::optional<AccountModel>> &accounts,
                  const AccountModel &dropped)
{
    const QStringList kept = SavedLoginList::keptEntries(texts, dropped);
    qsizetype next = 0;
    for (qsizetype i = 0; i < texts.size(); ++i) {
        const std::optional<AccountModel> &account = accounts.at(i);
        if (!account || account->isSameLogin(dropped))
            continue;
        FUZZ_CHECK(next < kept.size());
        const QString &keptText = kept.at(next++);
        if (account->sessionTokenLocked)
            FUZZ_CHECK(keptText == texts.at(i));
        const std::optional<AccountModel> again = SavedLoginList::readEntry(keptText);
        FUZZ_CHECK(again && sameAccount(*again, *account));
    }
    FUZZ_CHECK(next == kept.size());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    fuzz::setUp();
    loadKey();
    fuzz::Input input(data, size);
    const bool protect = input.flag();
    const QByteArray list = input.rest();

    QStringList texts;
    for (const QByteArray &line : list.split('\n')) {
        const QString text = QString::fromUtf8(line);
        texts << (protect ? protectTokens(text) : text);
    }

    QList<std::optional<AccountModel>> accounts;
    for (const QString &text : std::as_const(texts)) {
        accounts << SavedLoginList::readEntry(text);
        checkEntry(accounts.last());
    }

    // A rewrite drops the first readable login, or none when the list has no readable entry.
    AccountModel dropped(QStringLiteral("no-such-club"), QDateTime::currentDateTimeUtc(), QString(),
                         core::ServerRecord(QStringLiteral("_User")));
    for (const std::optional<AccountModel> &account : std::as_const(accounts)) {
        if (account) {
            dropped = *account;
            break;
        }
    }
    checkRewrite(texts, accounts, dropped);
    return 0;
}
