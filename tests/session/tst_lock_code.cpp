// Lock-code verifiers and the token cipher: PBKDF2 and legacy MD5 verifiers,
// AES-256-GCM sealing, and the choice of key store.
#include "core/secure/aes_gcm.h"
#include "core/secure/lock_code.h"
#include "core/secure/secret_vault.h"

#include <QCoroTask>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace core::secure;

namespace {
// Tests typed lock codes against stored verifiers, the sealing of bytes with AES-256-GCM, and a
// vault that chooses where its key comes from and then seals texts with it. Most vault tests hand
// in a FakeStore through platformStoreFactory, and its status decides the path: Ok uses the
// store's key, NotFound has a new one written, Unavailable leads to a key file and Denied makes
// the load fail. A vault is loaded before it protects or opens anything. The load is a coroutine,
// so the tests wait for it with QCoro::waitFor.
QString md5(const char *code)
{
    return QString::fromLatin1(QCryptographicHash::hash(code, QCryptographicHash::Md5).toHex());
}

//! A platform store with a fixed answer, remembering what was written to it.
class FakeStore final : public UserKeyStore
{
public:
    // The vault owns the store, so a written key is passed out through a pointer to a variable of
    // the test. The pointer may be null only where no write is expected, because writeKey() does
    // not check it.
    FakeStore(Status status, QByteArray key, QByteArray *written)
        : m_status(status)
        , m_key(std::move(key))
        , m_written(written)
    {}
    QCoro::Task<ReadResult> readKey() override { co_return ReadResult{m_status, m_key}; }
    // Records the key but leaves the fixed answer alone: a later readKey() still returns the
    // status and key from the constructor.
    QCoro::Task<Status> writeKey(QByteArray key) override
    {
        *m_written = key;
        co_return Status::Ok;
    }
    QString name() const override { return QStringLiteral("fake"); }

private:
    Status m_status;
    QByteArray m_key;
    QByteArray *m_written;
};
} // namespace

class TestLockCode : public QObject
{
    Q_OBJECT

private slots:
    void verifierFormat()
    {
        const QString verifier = LockCode::makeVerifier(QStringLiteral("1234"));
        // Four parts joined by "$": scheme, iteration count, salt and hash, the last two in
        // Base64. The 32 bytes of the hash are the output length of SHA-256.
        const QStringList parts = verifier.split(u'$');
        QCOMPARE(parts.size(), 4);
        QCOMPARE(parts.at(0), QStringLiteral("pbkdf2-sha256"));
        QVERIFY(parts.at(1).toInt() >= 100000);
        QCOMPARE(QByteArray::fromBase64(parts.at(2).toLatin1()).size(), 16);
        QCOMPARE(QByteArray::fromBase64(parts.at(3).toLatin1()).size(), 32);
        QVERIFY(LockCode::makeVerifier(QStringLiteral("1234")) != verifier); // fresh salt
    }

    // "upgraded" tells whether the check also hands back a new verifier to replace the stored one.
    // That is expected only for a matching code on an MD5 verifier.
    void check_data()
    {
        QTest::addColumn<QString>("verifier");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("matches");
        QTest::addColumn<bool>("upgraded");

        const QString pbkdf2 = LockCode::makeVerifier(QStringLiteral("1234"));
        QTest::newRow("pbkdf2 same code") << pbkdf2 << QStringLiteral("1234") << true << false;
        QTest::newRow("pbkdf2 code with blanks")
            << pbkdf2 << QStringLiteral(" 1234 ") << true << false;
        QTest::newRow("pbkdf2 wrong code") << pbkdf2 << QStringLiteral("1235") << false << false;
        // Blanks are dropped when the verifier is made as well, so a code stored as "  77 "
        // matches "77".
        QTest::newRow("pbkdf2 stored from blanks")
            << LockCode::makeVerifier(QStringLiteral("  77 ")) << QStringLiteral("77") << true
            << false;
        QTest::newRow("md5 same code") << md5("1234") << QStringLiteral("1234") << true << true;
        QTest::newRow("md5 code with blanks")
            << md5("1234") << QStringLiteral(" 1234 ") << true << true;
        QTest::newRow("md5 wrong code") << md5("1234") << QStringLiteral("0000") << false << false;
        // Same digest, other letter case: only lower-case hex is taken as an MD5 verifier.
        QTest::newRow("md5 upper case is no verifier")
            << md5("1234").toUpper() << QStringLiteral("1234") << false << false;
        // The code is right, but 1000 iterations are too few, so a stored verifier cannot lower
        // the cost of a check.
        QTest::newRow("too few iterations") << LockCode::makeVerifier(QStringLiteral("1234"), 1000)
                                            << QStringLiteral("1234") << false << false;
        // Scheme and count are acceptable here, so the empty salt and hash must cause the refusal.
        QTest::newRow("malformed")
            << QStringLiteral("pbkdf2-sha256$100000$$") << QStringLiteral("1234") << false << false;
        QTest::newRow("code in clear is no verifier")
            << QStringLiteral("1234") << QStringLiteral("1234") << false << false;
    }
    void check()
    {
        QFETCH(QString, verifier);
        QFETCH(QString, typed);
        QFETCH(bool, matches);
        QFETCH(bool, upgraded);
        const LockCode::Check result = LockCode::check(typed, verifier);
        QCOMPARE(result.matches, matches);
        QCOMPARE(result.upgradedVerifier.has_value(), upgraded);
        if (upgraded) {
            QVERIFY(result.upgradedVerifier->startsWith(QStringLiteral("pbkdf2-sha256$")));
            // Uses the text as typed, blanks included, so the upgrade must accept whatever the old
            // verifier accepted.
            QVERIFY(LockCode::check(typed, *result.upgradedVerifier).matches);
        }
    }

    void sealAndOpen()
    {
        const QByteArray key = randomBytes(kKeyLength);
        const QByteArray sealed = sealAesGcm(key, "token-1");
        // 12 bytes of nonce, 7 of text and 16 of tag make 35.
        QCOMPARE(sealed.size(), 12 + 7 + 16);
        QCOMPARE(openAesGcm(key, sealed), std::optional<QByteArray>("token-1"));
        QVERIFY(sealAesGcm(key, "token-1") != sealed); // fresh nonce each time

        QByteArray tampered = sealed;
        // The text occupies bytes 12 to 18, so this flips one bit in its third byte.
        tampered[14] = char(tampered[14] ^ 0x01);
        QVERIFY(!openAesGcm(key, tampered));
        QVERIFY(!openAesGcm(randomBytes(kKeyLength), sealed));
        // 20 bytes cannot hold the nonce and tag, which take 28 together.
        QVERIFY(!openAesGcm(key, sealed.left(20)));
        // A key of the wrong length gives an empty result. This cannot be confused with a sealed
        // empty text, which still has 28 bytes.
        QVERIFY(sealAesGcm(key.left(16), "x").isEmpty());
        // An empty text opens to a present but empty value, unlike a failure, which gives no value
        // at all.
        QCOMPARE(openAesGcm(key, sealAesGcm(key, QByteArray())), std::optional<QByteArray>(""));
    }

    // Logins sealed before (by another AES-256-GCM implementation) open as they were: the
    // layout nonce||ciphertext||tag and the cipher are the standard ones.
    void earlierSealsStillOpen_data()
    {
        QTest::addColumn<QByteArray>("sealed");
        QTest::addColumn<QByteArray>("plain");
        QTest::newRow("token")
            << QByteArray::fromHex(
                   "a0a1a2a3a4a5a6a7a8a9aaab2a5d86f3c4eb6ec362e75435e0f6a921b5ab8c05b47f3beb0538fdc"
                   "b60"
                   "a427b41c3a4d5f8f23ef460941368bd3e167e898c878b5ef93f5d27ea1cfdb66")
            << QByteArray("{\"accountNo\":\"100200\",\"token\":\"r:4f1c\\u00e7\"}");
        // No ciphertext at all: 12 bytes of nonce followed directly by the 16 of the tag.
        QTest::newRow("empty") << QByteArray::fromHex(
                                      "a0a1a2a3a4a5a6a7a8a9aaabc2476a2b25332b9dab57665ac5031871")
                               << QByteArray();
    }
    void earlierSealsStillOpen()
    {
        QFETCH(QByteArray, sealed);
        QFETCH(QByteArray, plain);
        QByteArray key;
        // Rebuilds the fixed key of the samples: 1, 8, 15 and so on up to 218 for the 32nd byte.
        // Another formula would make both samples fail to open.
        for (int i = 0; i < kKeyLength; ++i)
            key.append(char(i * 7 + 1));
        QCOMPARE(openAesGcm(key, sealed), std::optional<QByteArray>(plain));
        QByteArray tampered = sealed;
        // The last byte belongs to the tag, so the refusal comes with nonce and ciphertext intact.
        tampered[tampered.size() - 1] = char(tampered.back() ^ 0x80);
        QVERIFY(!openAesGcm(key, tampered));
    }

    void vaultUsesKeyFileWhenNoStoreAnswers()
    {
        QTemporaryDir dir;
        SecretVault vault;
        // The folder "sub" does not exist yet, so load() has to create it along with the file.
        vault.keyFilePath = dir.filePath(QStringLiteral("sub/session.key"));
        vault.platformStoreFactory = [] {
            return std::make_unique<FakeStore>(UserKeyStore::Status::Unavailable, QByteArray(),
                                               nullptr);
        };
        QVERIFY(QCoro::waitFor(vault.load()));
        const QFileInfo file(vault.keyFilePath);
        QVERIFY(file.exists());
        // Masks out the read bits of group and others and expects neither to be set.
        QCOMPARE(file.permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());
        const QString sealed = *vault.protect(QStringLiteral("abc"));
        QCOMPARE(vault.unprotect(sealed), std::optional<QString>(QStringLiteral("abc")));

        // The next run reads the same file.
        SecretVault next;
        next.useSystemKeychain = false;
        next.keyFilePath = vault.keyFilePath;
        QVERIFY(QCoro::waitFor(next.load()));
        QCOMPARE(next.unprotect(sealed), std::optional<QString>(QStringLiteral("abc")));
    }

    void vaultPrefersKeychainAndStillOpensFileTokens()
    {
        QTemporaryDir dir;
        SecretVault fileOnly;
        fileOnly.useSystemKeychain = false;
        fileOnly.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        QVERIFY(QCoro::waitFor(fileOnly.load()));
        // Sealed under the file key, before the second vault knows of any keychain.
        const QString fromFileKey = *fileOnly.protect(QStringLiteral("old"));

        QByteArray written;
        const QByteArray keychainKey = randomBytes(kKeyLength);
        SecretVault vault;
        vault.keyFilePath = fileOnly.keyFilePath;
        // The lambda holds references, so the key and the buffer are declared before the vault and
        // outlive it.
        vault.platformStoreFactory = [&keychainKey, &written] {
            return std::make_unique<FakeStore>(UserKeyStore::Status::Ok, keychainKey, &written);
        };
        QVERIFY(QCoro::waitFor(vault.load()));
        const QString fresh = *vault.protect(QStringLiteral("new"));
        // Opening with the keychain key directly, past the vault, proves which key sealed the
        // text. It also fixes the format: Base64 around the sealed bytes.
        QCOMPARE(openAesGcm(keychainKey, QByteArray::fromBase64(fresh.toLatin1())),
                 std::optional<QByteArray>("new"));
        QCOMPARE(vault.unprotect(fromFileKey), std::optional<QString>(QStringLiteral("old")));
        // A key that was found must be used as it is and not written again.
        QVERIFY(written.isEmpty());
    }

    void vaultCreatesKeychainKeyWhenMissing()
    {
        QTemporaryDir dir;
        QByteArray written;
        SecretVault vault;
        vault.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        vault.platformStoreFactory = [&written] {
            return std::make_unique<FakeStore>(UserKeyStore::Status::NotFound, QByteArray(),
                                               &written);
        };
        QVERIFY(QCoro::waitFor(vault.load()));
        // The store had no key, so load() made one of full length and handed it over.
        QCOMPARE(written.size(), kKeyLength);
        QVERIFY(!QFileInfo::exists(vault.keyFilePath)); // the keychain holds it, no file needed
    }

    void headlessKeychainFallsBackQuickly()
    {
        // Only where no session bus runs (CI): on a desktop this would touch the real keychain.
        if (!qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS"))
            QSKIP("a session bus runs here");
        QTemporaryDir dir;
        SecretVault vault;
        // No factory is set, so the real platform store is tried. The wait is cut to 1.5 seconds,
        // and the 5 second bound below leaves room for a slow machine.
        vault.keychainTimeout = std::chrono::milliseconds(1500);
        vault.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        QElapsedTimer clock;
        clock.start();
        QVERIFY(QCoro::waitFor(vault.load()));
        QVERIFY(clock.elapsed() < 5000);
        QVERIFY(QFileInfo::exists(vault.keyFilePath));
    }

    void lockedKeychainMakesNoFileKey()
    {
        QTemporaryDir dir;
        SecretVault vault;
        vault.keyFilePath = dir.filePath(QStringLiteral("session.key"));
        vault.platformStoreFactory = [] {
            return std::make_unique<FakeStore>(UserKeyStore::Status::Denied, QByteArray(), nullptr);
        };
        // Denied is not treated like Unavailable: load() fails, protect() gives no value and no
        // file appears. A key file made now would start a second key beside one the locked
        // keychain may hold.
        QVERIFY(!QCoro::waitFor(vault.load()));
        QVERIFY(!vault.canProtect());
        QVERIFY(!vault.protect(QStringLiteral("t")));
        QVERIFY(!QFileInfo::exists(vault.keyFilePath));
    }
};

// No window system is needed, but waitFor runs an event loop, which needs the core application
// object made here.
QTEST_GUILESS_MAIN(TestLockCode)
#include "tst_lock_code.moc"
