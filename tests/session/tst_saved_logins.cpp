// The saved-login list: its JSON form, the rewrite rules, the protection of the
// session token at rest and the lock-code verifiers of saved entries.
#include "core/secure/aes_gcm.h"
#include "core/secure/lock_code.h"
#include "core/secure/user_key_store.h"
#include "core/session/account_model.h"
#include "core/session/saved_login_list.h"
#include "session_test_context.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QCryptographicHash>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSettings>
#include <QTest>
#include <QTimer>
#include <coroutine>
#include <functional>
#include <vector>

using namespace core;

namespace {
// Follows a saved login from an AccountModel to its protected text in the preferences and back.
// toJson seals the session token with the vault's key, SavedLoginList rewrites or reads the stored
// list, and unlockSavedLogin compares a lock code with the stored verifier. The tests share the
// vault and savedLoginLock of AppContext's session runtime, renewed for each test, so a test that
// wants another key store sets it before the first use. The last tests take AsyncMutex on its own,
// with coroutines whose pauses and lifetime they control.
AccountModel makeAccount(const QString &accountNo, const QString &userId, const QString &token)
{
    // The time is fixed and has no milliseconds, so the saved createdAt can be compared as exact
    // text.
    AccountModel account(
        accountNo, QDateTime(QDate(2024, 5, 17), QTime(9, 30, 15)), token,
        ServerRecord(QStringLiteral("_User"),
                     QJsonObject{{QStringLiteral("objectId"), userId},
                                 {QStringLiteral("username"), QString(userId + u"@club")}}));
    account.accountName = QStringLiteral("Club ") + accountNo;
    return account;
}

// Text that is not a JSON object gives an empty object rather than an error, so a bad entry shows
// up as missing fields.
QJsonObject parse(const QString &text)
{
    return QJsonDocument::fromJson(text.toUtf8()).object();
}

QString legacyEntry(const QString &accountNo, const QString &userId, const QString &token,
                    const QString &md5Verifier)
{
    // The older form: the token stands in clear under sessionToken and the lock code is an MD5
    // text. Equal arguments give equal text, which lets a test compare a stored entry with a
    // second call to this function.
    const QJsonObject json{
        {QStringLiteral("sessionToken"), token},
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("accountName"), QStringLiteral("Eski Kulüp")},
        {QStringLiteral("userData"), QJsonObject{{QStringLiteral("objectId"), userId}}},
        {QStringLiteral("lockPasswordEnable"), true},
        {QStringLiteral("lockPassword"), md5Verifier},
        {QStringLiteral("autoSleepMode"), false},
        {QStringLiteral("createdAt"), QStringLiteral("2023-01-02T03:04:05.000")},
    };
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

//! An entry protected under a key this user does not have (copied from another profile).
QString foreignEntry(const QString &accountNo, const QString &userId)
{
    // The random key is dropped when this function returns, so no vault in the tests can open the
    // token. AES-GCM checks a tag on opening, and a wrong key therefore fails instead of yielding
    // garbage.
    const QByteArray otherKey = secure::randomBytes(secure::kKeyLength);
    const QJsonObject json{
        {QStringLiteral("sessionTokenProtected"),
         QString::fromLatin1(secure::sealAesGcm(otherKey, "foreign-token").toBase64())},
        {QStringLiteral("accountNo"), accountNo},
        {QStringLiteral("accountName"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("userData"), QJsonObject{{QStringLiteral("objectId"), userId}}},
        {QStringLiteral("lockPasswordEnable"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("lockPassword"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("autoSleepMode"), QJsonValue(QJsonValue::Null)},
        {QStringLiteral("createdAt"), QStringLiteral("2023-06-01T10:00:00.000")},
    };
    return QString::fromUtf8(QJsonDocument(json).toJson(QJsonDocument::Compact));
}

//! A platform store that answers "unavailable" after a pause, as a slow keychain would.
class SlowStore final : public secure::UserKeyStore
{
public:
    QCoro::Task<ReadResult> readKey() override
    {
        // The timer lives in the coroutine frame and survives the suspension. While it runs,
        // control is back with the caller, which gives a test time to start further work behind
        // this read.
        QTimer timer;
        timer.setSingleShot(true);
        timer.start(30);
        co_await qCoro(&timer, &QTimer::timeout);
        co_return ReadResult{Status::Unavailable, {}};
    }
    QCoro::Task<Status> writeKey(QByteArray) override { co_return Status::Unavailable; }
    QString name() const override { return QStringLiteral("slow"); }
};

//! Holds the mutex across a pause and records when it got and gave it.
QCoro::Task<> lockedWorker(AsyncMutex *mutex, QStringList *order, QString name)
{
    // The lock object is held until the coroutine ends, so it is released only after the "-" mark
    // is appended. The mutex and the list are passed as pointers and must outlive the task; the
    // name is copied into the frame.
    auto lock = co_await mutex->lock();
    order->append(name + u'+');
    QTimer timer;
    timer.setSingleShot(true);
    timer.start(5);
    co_await qCoro(&timer, &QTimer::timeout);
    order->append(name + u'-');
}

//! A coroutine whose frame the test owns and may destroy while it is suspended.
struct OwnedCoroutine
{
    struct promise_type
    {
        OwnedCoroutine get_return_object()
        {
            // The struct has no destructor that frees the frame. Whoever receives it must call
            // handle.destroy() exactly once.
            return {std::coroutine_handle<promise_type>::from_promise(*this)};
        }
        // The body starts at once and runs to its first real suspension. A call to holdLock on a
        // free mutex has therefore taken the lock when it returns, and a call to takeLock on a
        // held one has queued.
        std::suspend_never initial_suspend() noexcept { return {}; }
        // A finished coroutine stays suspended with its frame intact. Without this the frame would
        // free itself at the end and the later handle.destroy() would touch freed memory.
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { std::terminate(); }
    };
    std::coroutine_handle<promise_type> handle;
};

//! Takes the lock, then waits until resumed by hand.
OwnedCoroutine holdLock(AsyncMutex *mutex)
{
    auto lock = co_await mutex->lock();
    // Nothing but handle.resume() continues from here. The body then ends, and leaving it destroys
    // the lock object, which releases the mutex.
    co_await std::suspend_always{};
}

OwnedCoroutine takeLock(AsyncMutex *mutex, QStringList *order, QString name)
{
    auto lock = co_await mutex->lock();
    // Reached only once the lock is granted, so a waiter destroyed earlier leaves no name in the
    // list.
    order->append(name);
}

// Gives account number and user id, such as "100200/u1". This pair decides whether two entries are
// the same login, so comparing the texts checks identity and order together.
QStringList loginsOf(const QList<AccountModel> &accounts)
{
    QStringList out;
    for (const AccountModel &account : accounts)
        out.append(account.accountNo + u'/' + account.userData.objectId());
    return out;
}
} // namespace

class TestSavedLogins : public QObject
{
    Q_OBJECT

private slots:
    void init() { m_context.emplace(); }
    void cleanup() { m_context.reset(); }

    void jsonFormProtectsTheToken()
    {
        // toJson is an ordinary call that cannot wait for a key, so the vault has to be loaded
        // beforehand.
        QVERIFY(await(AppContext::instance().sessionRuntime().vault.load()));
        AccountModel account = makeAccount(QStringLiteral("100200"), QStringLiteral("u1"),
                                           QStringLiteral("tok-secret-1"));
        account.lockPasswordEnable = true;
        account.autoSleepMode = false;
        const std::optional<QJsonObject> json = account.toJson();
        QVERIFY(json);
        QVERIFY(!json->contains(QStringLiteral("sessionToken")));
        const auto sealed = QByteArray::fromBase64(
            json->value(QStringLiteral("sessionTokenProtected")).toString().toLatin1());
        // A 12-byte nonce, the ciphertext, which in GCM is as long as the text, and a 16-byte tag:
        // 12 + 12 + 16 = 40 bytes for this token.
        QCOMPARE(sealed.size(), 12 + qsizetype(qstrlen("tok-secret-1")) + 16);
        QCOMPARE(json->value(QStringLiteral("createdAt")).toString(),
                 QStringLiteral("2024-05-17T09:30:15.000"));
        // An optional that is not set is written as JSON null, and reading it back below gives an
        // empty optional again.
        QCOMPARE(json->value(QStringLiteral("lockPassword")), QJsonValue(QJsonValue::Null));

        const std::optional<AccountModel> back = AccountModel::fromJson(*json);
        QVERIFY(back);
        QCOMPARE(back->sessionToken, QStringLiteral("tok-secret-1"));
        QCOMPARE(back->accountNo, QStringLiteral("100200"));
        QCOMPARE(back->accountName, std::optional<QString>(QStringLiteral("Club 100200")));
        QCOMPARE(back->userData.objectId(), QStringLiteral("u1"));
        QCOMPARE(back->userData.className(), QStringLiteral("_User"));
        QCOMPARE(back->lockPasswordEnable, std::optional<bool>(true));
        QCOMPARE(back->autoSleepMode, std::optional<bool>(false));
        QCOMPARE(back->lockPassword, std::optional<QString>());
        QCOMPARE(back->createdAt, account.createdAt);
        QVERIFY(!back->sessionTokenLocked);
        QCOMPARE(back->hideProfileConfig, true); // not saved: back at its initial value
    }

    void fromJsonRefusesIncompleteEntries_data()
    {
        QTest::addColumn<QString>("missing");
        // The older form has its token only in this field, so removing it leaves the entry without
        // any token.
        QTest::newRow("token") << QStringLiteral("sessionToken");
        QTest::newRow("accountNo") << QStringLiteral("accountNo");
        QTest::newRow("userData") << QStringLiteral("userData");
        QTest::newRow("createdAt") << QStringLiteral("createdAt");
    }
    void fromJsonRefusesIncompleteEntries()
    {
        QFETCH(QString, missing);
        QJsonObject json = parse(
            legacyEntry(QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("t"), QString()));
        // The complete entry has to be accepted first; only then does the refusal below follow
        // from the one removed field.
        QVERIFY(AccountModel::fromJson(json));
        json.remove(missing);
        QVERIFY(!AccountModel::fromJson(json));
    }

    void twoLoginsToOneClubLeaveOneEntryAtTheEnd()
    {
        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"))));
        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("300400"), QStringLiteral("u1"), QStringLiteral("t2"))));
        // The same club and user as the first login. The old entry goes and the new one is
        // appended, so the order changes from 100200, 300400 to 300400, 100200.
        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t3"))));
        QList<AccountModel> accounts = await(SavedLoginList::accounts());
        QCOMPARE(loginsOf(accounts),
                 (QStringList{QStringLiteral("300400/u1"), QStringLiteral("100200/u1")}));
        QCOMPARE(accounts.last().sessionToken, QStringLiteral("t3"));

        // Another user of the same club is a second entry.
        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("100200"), QStringLiteral("u2"), QStringLiteral("t4"))));
        accounts = await(SavedLoginList::accounts());
        QCOMPARE(loginsOf(accounts),
                 (QStringList{QStringLiteral("300400/u1"), QStringLiteral("100200/u1"),
                              QStringLiteral("100200/u2")}));
    }

    void saveConfigReplacesInPlace()
    {
        for (const char *no : {"1", "2", "3"})
            await(SavedLoginList::replaceWithLogin(
                makeAccount(QString::fromLatin1(no), QStringLiteral("u"),
                            QStringLiteral("t") + QLatin1String(no))));
        // Same account number and user as the second entry. Unlike replaceWithLogin, saveConfig
        // must leave it at index 1, between its neighbours.
        AccountModel middle =
            makeAccount(QStringLiteral("2"), QStringLiteral("u"), QStringLiteral("t2-new"));
        middle.lockPasswordEnable = true;
        middle.lockPassword = secure::LockCode::makeVerifier(QStringLiteral("2468"));
        await(middle.saveConfig());
        const QList<AccountModel> accounts = await(SavedLoginList::accounts());
        QCOMPARE(loginsOf(accounts), (QStringList{QStringLiteral("1/u"), QStringLiteral("2/u"),
                                                  QStringLiteral("3/u")}));
        QCOMPARE(accounts.at(1).sessionToken, QStringLiteral("t2-new"));
        QCOMPARE(accounts.at(1).lockPasswordEnable, std::optional<bool>(true));
    }

    void saveConfigWritesOnlyWhatChanged()
    {
        // A rewrite seals the token afresh, so an untouched stored text proves nothing was
        // written; each change to a saved field (or the token) is written.
        QVERIFY(await(AppContext::instance().sessionRuntime().vault.load()));
        const QString key = SavedLoginList::preferenceKey();
        QSettings &preferences = AppContext::instance().preferences();
        AccountModel account =
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"));
        await(SavedLoginList::replaceWithLogin(account));
        // The exact stored text serves as the reference: the two saves that follow change nothing
        // and must leave it identical.
        const QStringList stored = preferences.value(key).toStringList();

        await(account.saveConfig());
        // Read back and saved, as a confirmed session does with the entry it started from.
        const QList<AccountModel> read = await(SavedLoginList::accounts());
        QCOMPARE(read.size(), 1);
        await(read.first().saveConfig());
        QCOMPARE(preferences.value(key).toStringList(), stored);

        // Each change touches one saved field, and all are applied to the same account in turn.
        // Every step thus differs from the entry the previous step wrote: after the first, for
        // example, the token stays "t2".
        const std::vector<std::function<void(AccountModel &)>> changes{
            [](AccountModel &a) { a.sessionToken = QStringLiteral("t2"); },
            [](AccountModel &a) { a.accountName = QStringLiteral("Renamed"); },
            [](AccountModel &a) { a.lockPasswordEnable = true; },
            [](AccountModel &a) { a.autoSleepMode = true; },
            [](AccountModel &a) { a.createdAt = a.createdAt.addMSecs(1); },
            [](AccountModel &a) {
                a.userData = ServerRecord(
                    QStringLiteral("_User"),
                    QJsonObject{{QStringLiteral("objectId"), QStringLiteral("u1")},
                                {QStringLiteral("username"), QStringLiteral("new@club")}});
            },
        };
        for (const auto &change : changes) {
            const QStringList before = preferences.value(key).toStringList();
            change(account);
            await(account.saveConfig());
            QVERIFY(preferences.value(key).toStringList() != before);
            const QStringList written = preferences.value(key).toStringList();
            QCOMPARE(written.size(), 1);
            // The new text must also match the account's present state, not merely differ from the
            // old text.
            QVERIFY(account.isSavedIn(parse(written.first())));
        }

        // An entry of the older form, its token in clear, is rewritten protected when saved
        // unchanged.
        preferences.setValue(key,
                             QStringList{legacyEntry(QStringLiteral("100200"), QStringLiteral("u9"),
                                                     QStringLiteral("clear-token"), QString())});
        const QList<AccountModel> legacy = await(SavedLoginList::accounts());
        QCOMPARE(legacy.size(), 1);
        // No field was edited, yet this save must write: a token in clear does not count as
        // already saved.
        await(legacy.first().saveConfig());
        const QStringList upgraded = preferences.value(key).toStringList();
        QCOMPARE(upgraded.size(), 1);
        QVERIFY(!upgraded.first().contains(QStringLiteral("clear-token")));
        QVERIFY(legacy.first().isSavedIn(parse(upgraded.first())));
    }

    void settingsFileHoldsNoSecretInClear()
    {
        const QString token = QStringLiteral("r:Zx81TokenValueQ7");
        const QString code = QStringLiteral("839201");
        AccountModel account = makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), token);
        await(SavedLoginList::replaceWithLogin(account));
        // The lock code is added in a second save, so the file is examined after both ways of
        // writing an entry, a login and a change of settings.
        account.lockPasswordEnable = true;
        account.lockPassword = secure::LockCode::makeVerifier(code);
        await(account.saveConfig());

        // The raw file is searched rather than the parsed settings, so a secret left anywhere in
        // it would be found.
        const QByteArray bytes = m_context->preferencesBytes();
        QVERIFY(bytes.contains("sessionTokenProtected"));
        QVERIFY(!bytes.contains(token.toUtf8()));
        QVERIFY(!bytes.contains(code.toUtf8()));
        // The older verifier was a bare MD5 text of the code. A short numeric code is quickly
        // recovered from that, so this form must not appear either.
        QVERIFY(!bytes.contains(
            QCryptographicHash::hash(code.toUtf8(), QCryptographicHash::Md5).toHex()));
        QVERIFY(bytes.contains("pbkdf2-sha256$100000$"));
        // And the list still reads back.
        QCOMPARE(await(SavedLoginList::accounts()).value(0, account).sessionToken, token);
    }

    void keyFileIsOwnerOnlyAndOutlivesTheRun()
    {
        // Saving the first token is what brings the key file into being; no explicit vault load is
        // needed before it.
        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"))));
        const QFileInfo key(m_context->keyFilePath());
        QVERIFY(key.exists());
        // 32 bytes make a 256-bit key.
        QCOMPARE(key.size(), 32);
        // The mask picks out rights the file must not have, and the result must be empty. The
        // owner's read and write rights are not part of the mask.
        QCOMPARE(key.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther |
                                      QFile::WriteOther | QFile::ExeOwner),
                 QFile::Permissions());

        // The token opens after the restart only if the key is the one it was sealed with. A newly
        // made key would leave the entry listed but locked.
        m_context->restart();
        const QList<AccountModel> accounts = await(SavedLoginList::accounts());
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts.first().sessionToken, QStringLiteral("t1"));
    }

    // A start with nothing saved only shows the sign-in: no keychain is asked and no key file
    // made until there is a token to protect.
    void anEmptyListReachesNoKeyStore()
    {
        struct CountedStore final : secure::UserKeyStore
        {
            // Counts constructions, not reads, so even creating a key store without asking it
            // would be noticed. The counter belongs to the test and outlives the vault's use of
            // the factory here.
            explicit CountedStore(int *made) { ++*made; }
            QCoro::Task<ReadResult> readKey() override
            {
                co_return ReadResult{Status::Unavailable, {}};
            }
            QCoro::Task<Status> writeKey(QByteArray) override { co_return Status::Unavailable; }
            QString name() const override { return QStringLiteral("counted"); }
        };
        int made = 0;
        secure::SecretVault &vault = AppContext::instance().sessionRuntime().vault;
        // Set before the first list access, because the vault makes its store when it first needs
        // a key.
        vault.useSystemKeychain = true;
        vault.platformStoreFactory = [&made] { return std::make_unique<CountedStore>(&made); };

        QVERIFY(await(SavedLoginList::accounts()).isEmpty());
        QCOMPARE(made, 0);
        QVERIFY(!QFileInfo::exists(m_context->keyFilePath()));

        await(SavedLoginList::replaceWithLogin(
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"))));
        // The first save needs a key, so the store is made once. It answers "unavailable", and the
        // vault falls back on the key file checked next.
        QCOMPARE(made, 1);
        QVERIFY(QFileInfo::exists(m_context->keyFilePath()));
        const QList<AccountModel> saved = await(SavedLoginList::accounts());
        QCOMPARE(saved.size(), 1);
        QCOMPARE(saved.first().sessionToken, QStringLiteral("t1"));
    }

    void legacyEntryUnlocksAndIsRewrittenProtected()
    {
        const QString token = QStringLiteral("legacy-clear-token-55");
        // The older verifier is the hexadecimal MD5 of the code, here for "1234".
        const QString md5 =
            QString::fromLatin1(QCryptographicHash::hash("1234", QCryptographicHash::Md5).toHex());
        SessionTestContext::setSavedTexts(
            {legacyEntry(QStringLiteral("100200"), QStringLiteral("u1"), token, md5)});

        QList<AccountModel> accounts = await(SavedLoginList::accounts());
        QCOMPARE(accounts.size(), 1);
        QCOMPARE(accounts.first().sessionToken, token);
        QVERIFY(!await(AccountService::unlockSavedLogin(accounts.first(), QStringLiteral("4321"))));
        // A wrong code must leave the stored text exactly as it was; the upgrade to the protected
        // form belongs to a successful unlock.
        QCOMPARE(SessionTestContext::savedTexts().first(),
                 legacyEntry(QStringLiteral("100200"), QStringLiteral("u1"), token, md5));

        // Blanks around the typed code are ignored. This success is also the moment the code is
        // known in clear, which is what allows a new verifier to be computed from it.
        QVERIFY(
            await(AccountService::unlockSavedLogin(accounts.first(), QStringLiteral(" 1234 "))));
        const QJsonObject rewritten = parse(SessionTestContext::savedTexts().first());
        QVERIFY(!rewritten.contains(QStringLiteral("sessionToken")));
        QVERIFY(rewritten.contains(QStringLiteral("sessionTokenProtected")));
        QVERIFY(rewritten.value(QStringLiteral("lockPassword"))
                    .toString()
                    .startsWith(QStringLiteral("pbkdf2-sha256$100000$")));
        // Checking the parsed entry is not enough: the old token and the old verifier must also be
        // gone from the file itself.
        QVERIFY(!m_context->preferencesBytes().contains(token.toUtf8()));
        QVERIFY(!m_context->preferencesBytes().contains(md5.toLatin1()));

        // The new verifier opens with the same code.
        accounts = await(SavedLoginList::accounts());
        QCOMPARE(accounts.first().sessionToken, token);
        QVERIFY(await(AccountService::unlockSavedLogin(accounts.first(), QStringLiteral("1234"))));
    }

    void entryWhoseTokenCannotBeOpenedSurvivesRewrites()
    {
        const QString foreign = foreignEntry(QStringLiteral("555"), QStringLiteral("x"));
        SessionTestContext::setSavedTexts({foreign});

        const QList<AccountModel> listed = await(SavedLoginList::accounts());
        QCOMPARE(listed.size(), 1); // shown on the saved-logins page
        // The flag tells a token that could not be opened from one that is merely empty, and
        // saving relies on that difference further down.
        QVERIFY(listed.first().sessionTokenLocked);
        QVERIFY(listed.first().sessionToken.isEmpty());

        const AccountModel other =
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"));
        await(SavedLoginList::replaceWithLogin(other));
        // The rewrite for another login must pass this entry through as its original text.
        // Building it again from the account would lose the sealed token, since the account holds
        // only an empty one.
        QCOMPARE(SessionTestContext::savedTexts().first(), foreign);
        await(AccountService::clearAccount(other));
        QCOMPARE(SessionTestContext::savedTexts(), QStringList{foreign});

        // Saving the locked account itself never overwrites the entry with an empty token.
        await(listed.first().saveConfig());
        QCOMPARE(SessionTestContext::savedTexts(), QStringList{foreign});
    }

    void unreadableEntriesAreDroppedByLoginKeptBySave()
    {
        // The first text is no JSON at all; the second parses but lacks the token, the user data
        // and the creation time. Neither can become an account.
        SessionTestContext::setSavedTexts(
            {QStringLiteral("{not json"), QStringLiteral("{\"accountNo\":\"1\"}")});
        QVERIFY(await(SavedLoginList::accounts()).isEmpty());
        AccountModel account =
            makeAccount(QStringLiteral("100200"), QStringLiteral("u1"), QStringLiteral("t1"));
        await(account.saveConfig());
        // saveConfig finds no entry of its own, appends one and keeps both unreadable texts: 2 + 1
        // = 3. The login below drops those two and replaces its own entry, which leaves 1.
        QCOMPARE(SessionTestContext::savedTexts().size(), 3);
        await(SavedLoginList::replaceWithLogin(account));
        QCOMPARE(SessionTestContext::savedTexts().size(), 1);
    }

    void clearAccountRemovesTheEntryAndSignsOut()
    {
        const AccountModel a =
            makeAccount(QStringLiteral("1"), QStringLiteral("u"), QStringLiteral("ta"));
        const AccountModel b =
            makeAccount(QStringLiteral("2"), QStringLiteral("u"), QStringLiteral("tb"));
        await(SavedLoginList::replaceWithLogin(a));
        await(SavedLoginList::replaceWithLogin(b));
        // The account in use is b while a is the one removed. The session ends all the same, but
        // b's saved entry must stay.
        AppContext::instance().currentAccount = b;
        await(AccountService::clearAccount(a));
        QVERIFY(!AppContext::instance().currentAccount);
        QCOMPARE(loginsOf(await(SavedLoginList::accounts())), QStringList{QStringLiteral("2/u")});
    }

    void rewritesRunOneAtATime()
    {
        // Five rewrites started together while the first waits for a slow key store: each waits
        // for the previous write, none is lost.
        auto &vault = AppContext::instance().sessionRuntime().vault;
        vault.useSystemKeychain = true;
        vault.platformStoreFactory = [] { return std::make_unique<SlowStore>(); };
        std::vector<QCoro::Task<>> tasks;
        // A task runs up to its first suspension when it is created. The first one takes the lock
        // and stops at the slow key store; the other four find the lock held and queue.
        for (int i = 0; i < 5; ++i)
            tasks.push_back(SavedLoginList::replaceWithLogin(
                makeAccount(QString::number(i), QStringLiteral("u"),
                            QStringLiteral("t") + QString::number(i))));
        QVERIFY(AppContext::instance().sessionRuntime().savedLoginLock.isLocked());
        // Five tasks less the one that holds the lock.
        QCOMPARE(AppContext::instance().sessionRuntime().savedLoginLock.waiting(), std::size_t(4));
        for (auto &task : tasks)
            await(std::move(task));
        // Each rewrite reads the list, changes it and writes it back. Were they to overlap, a
        // later write would overwrite an earlier one and fewer than five entries would remain.
        QCOMPARE(await(SavedLoginList::accounts()).size(), 5);
        QVERIFY(!AppContext::instance().sessionRuntime().savedLoginLock.isLocked());
    }

    void asyncMutexServesWaitersInOrder()
    {
        AsyncMutex mutex;
        QStringList order;
        std::vector<QCoro::Task<>> tasks;
        // The workers point at the local mutex and list, so all of them have to be awaited before
        // this function returns.
        for (const char *name : {"a", "b", "c"})
            tasks.push_back(lockedWorker(&mutex, &order, QString::fromLatin1(name)));
        for (auto &task : tasks)
            await(std::move(task));
        // Every worker pauses while holding the lock, so a mutex that let a second one in would
        // show up as "a+ b+" instead of closed pairs.
        QCOMPARE(order.join(u' '), QStringLiteral("a+ a- b+ b- c+ c-"));
        QVERIFY(!mutex.isLocked());
    }

    // A waiter whose coroutine is destroyed (its page went away) is never resumed: before its
    // turn it leaves the queue, after being given the lock it passes it on.
    void asyncMutexSkipsDestroyedWaiters_data()
    {
        QTest::addColumn<bool>("destroyAfterRelease");
        QTest::newRow("destroyed while queued") << false;
        QTest::newRow("destroyed when given the lock") << true;
    }
    void asyncMutexSkipsDestroyedWaiters()
    {
        QFETCH(bool, destroyAfterRelease);
        AsyncMutex mutex;
        QStringList order;
        OwnedCoroutine holder = holdLock(&mutex);
        // Queued ahead of "next", so it is first in line for the lock in both rows.
        OwnedCoroutine gone = takeLock(&mutex, &order, QStringLiteral("gone"));
        OwnedCoroutine next = takeLock(&mutex, &order, QStringLiteral("next"));
        QCOMPARE(mutex.waiting(), std::size_t(2));
        if (!destroyAfterRelease) {
            gone.handle.destroy();
            // Destroying the frame takes the waiter out of the queue at once, without waiting for
            // a release.
            QCOMPARE(mutex.waiting(), std::size_t(1));
        }
        // The released lock goes to "gone", but that coroutine is not resumed inside this call.
        // The gap between being given the lock and running is where the second row destroys it.
        holder.handle.resume(); // runs to its end and releases the lock
        if (destroyAfterRelease)
            gone.handle.destroy();
        // The next waiter is resumed through the event loop, which this macro keeps turning while
        // it waits. The list must hold "next" alone, as "gone" may never run.
        QTRY_COMPARE(order, QStringList{QStringLiteral("next")});
        QVERIFY(!mutex.isLocked());
        // Both coroutines have finished and rest at their final suspension, so their frames are
        // freed by hand. The frame of "gone" was already destroyed in one of the two branches.
        holder.handle.destroy();
        next.handle.destroy();
    }

private:
    std::optional<SessionTestContext> m_context;
};

// A core application object is enough: the tests need an event loop for timers and coroutines, but
// no display.
QTEST_GUILESS_MAIN(TestSavedLogins)
#include "tst_saved_logins.moc"
