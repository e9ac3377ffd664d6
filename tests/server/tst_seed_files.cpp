// The seeder merges one seed file per module into its club: the club declared once, records
// from every file in one go, nothing seeded twice across restarts, and a module's file added
// later seeded into a database that already has the club.

#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/seeder.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace standin;

namespace {

// The demo club that club.json declares and other files add to. The tests pass this number
// wherever the store asks which club a record belongs to.
const QString kClub = QStringLiteral("300400");
// Declared inside uye.json itself, so a test can see one club being seeded while the records for
// kClub in the same files are skipped.
const QString kSecondClub = QStringLiteral("300500");

QJsonObject classOf(const QString &className, const QJsonArray &records)
{
    return {{QStringLiteral("className"), className}, {QStringLiteral("records"), records}};
}

// An entry with a "tenant" object declares its club. Seeding turns it into a _Tenant record whose
// objectId is the account number, which is how moduleFilesMergeIntoTheirClubs() finds it again.
QJsonObject declaring(const QString &accountNo, const QJsonArray &classes = {})
{
    // The explicit QString matters where operator+ yields a QStringBuilder: that would need two
    // user-defined conversions to become a JSON value. For 300400 the name comes out as "Kulüp
    // 300400".
    return {{QStringLiteral("tenant"),
             QJsonObject{{QStringLiteral("accountNo"), accountNo},
                         {QStringLiteral("name"), QString(QStringLiteral("Kulüp ") + accountNo)}}},
            {QStringLiteral("classes"), classes}};
}

// Has no "tenant", so it adds records to a club that some file has to declare; if none does,
// seeding fails.
QJsonObject contributing(const QString &accountNo, const QJsonArray &classes)
{
    return {{QStringLiteral("accountNo"), accountNo}, {QStringLiteral("classes"), classes}};
}

QJsonObject record(const QString &objectId, const QString &name)
{
    return {{QStringLiteral("objectId"), objectId}, {QStringLiteral("name"), name}};
}

} // namespace

// Each test writes JSON files into a temporary seed directory, runs the seeder against a real
// SQLite store and reads the records back through the store. Calling seed() again on the same
// store plays the part of a server restart. init() and cleanup() give every test and data row its
// own directory and database.
class TestSeedFiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<RecordStore> m_store;

    QString seedDir() const { return m_dir->filePath(QStringLiteral("seed")); }
    void write(const QString &fileName, const QJsonDocument &document)
    {
        // The file closes when this helper returns, so its content is on disk before seed() reads
        // the directory.
        QFile file(QDir(seedDir()).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(document.toJson());
    }
    void write(const QString &fileName, const QJsonObject &object)
    {
        write(fileName, QJsonDocument(object));
    }
    // The return value is the seeder's verdict. Its message goes to the caller's string, or to a
    // throwaway one when the test does not ask for it.
    bool seed(QString *problem = nullptr)
    {
        QString ignored;
        return seeder::seedDirectory(*m_store, seedDir(), problem ? problem : &ignored);
    }
    // A missing record and a record without a name both give an empty string, so a match with a
    // non-empty name also proves that the record exists.
    QString nameOf(const QString &accountNo, const QString &className, const QString &id)
    {
        const auto found = m_store->get(accountNo, className, id);
        return found ? found->fields.value(QStringLiteral("name")).toString() : QString();
    }

    // The club in "club.json", its branches in "branch.json", a user with a password and a
    // second club's records in "uye.json", which speaks for two clubs.
    void writeModuleFiles()
    {
        write(QStringLiteral("club.json"),
              declaring(kClub, {classOf(QStringLiteral("_ClubFlags"),
                                        {QJsonObject{{"objectId", "club"}, {"noBanner", true}}})}));
        // By name this file sorts ahead of the club.json that declares its club, so a seeder
        // reading in name order meets the contribution before the declaration.
        write(QStringLiteral("branch.json"),
              contributing(kClub,
                           {classOf(QStringLiteral("Sube"),
                                    {record(QStringLiteral("sube1"), QStringLiteral("Merkez")),
                                     record(QStringLiteral("sube2"), QStringLiteral("Yan"))})}));
        // A top-level array lets one file hold entries for several clubs. Both clubs have a
        // "sube1", named Merkez in one and Öteki in the other, so records mixed up between clubs
        // would show.
        write(QStringLiteral("uye.json"),
              QJsonDocument(QJsonArray{
                  contributing(kClub, {classOf(QStringLiteral("_User"),
                                               {QJsonObject{{"objectId", "uye1"},
                                                            {"username", "uye"},
                                                            {"password", "Gizli-123"}}})}),
                  declaring(kSecondClub,
                            {classOf(QStringLiteral("Sube"),
                                     {record(QStringLiteral("sube1"), QStringLiteral("Öteki"))})}),
              }));
    }

private slots:
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        // QFile does not create missing directories, so write() depends on this one being there.
        QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("seed")));
        m_store = std::make_unique<RecordStore>();
        QVERIFY(m_store->open(m_dir->filePath(QStringLiteral("db.sqlite"))));
    }
    void cleanup()
    {
        // The store goes before the directory: the database file must be closed to be deleted on
        // systems that lock open files, such as Windows.
        m_store.reset();
        m_dir.reset();
    }

    void moduleFilesMergeIntoTheirClubs()
    {
        writeModuleFiles();
        QString problem;
        QVERIFY2(seed(&problem), qPrintable(problem));

        QCOMPARE(nameOf(kClub, QStringLiteral("_Tenant"), kClub), QStringLiteral("Kulüp 300400"));
        QCOMPARE(nameOf(kClub, QStringLiteral("Sube"), QStringLiteral("sube2")),
                 QStringLiteral("Yan"));
        QVERIFY(m_store->get(kClub, QStringLiteral("_ClubFlags"), QStringLiteral("club")));
        QCOMPARE(nameOf(kSecondClub, QStringLiteral("Sube"), QStringLiteral("sube1")),
                 QStringLiteral("Öteki"));
        // Plain passwords never reach the store.
        const auto user = m_store->get(kClub, QStringLiteral("_User"), QStringLiteral("uye1"));
        QVERIFY(user);
        QVERIFY(!user->fields.contains(QStringLiteral("password")));
        // Checking the seeded password against the stored hash shows that it was hashed and not
        // merely dropped.
        QVERIFY(password::verify(QStringLiteral("Gizli-123"),
                                 user->fields.value(QStringLiteral("passwordHash")).toString()));
    }

    void restartSeedsNothingTwice()
    {
        writeModuleFiles();
        QVERIFY(seed());
        // Taken before the removal, so the second run must end at exactly one less. If sube1 were
        // seeded again, the total would be back at this number.
        const qint64 count = m_store->count(kClub);
        // What a user changed or removed stays that way.
        QVERIFY(m_store->remove(kClub, QStringLiteral("Sube"), QStringLiteral("sube1")));
        m_store->update(kClub, QStringLiteral("Sube"), QStringLiteral("sube2"),
                        {{QStringLiteral("name"), QStringLiteral("Değişti")}});
        QVERIFY(seed());
        QCOMPARE(m_store->count(kClub), count - 1);
        QCOMPARE(nameOf(kClub, QStringLiteral("Sube"), QStringLiteral("sube2")),
                 QStringLiteral("Değişti"));
    }

    void moduleFileAddedLaterIsSeeded()
    {
        writeModuleFiles();
        QVERIFY(seed());
        // Edited before the new file arrives, which offers the name "Yeni" for the same objectId.
        // The edit has to win.
        m_store->update(kClub, QStringLiteral("Sube"), QStringLiteral("sube1"),
                        {{QStringLiteral("name"), QStringLiteral("Elle Değişti")}});
        // A new module's file: its records arrive, an objectId already taken keeps its record.
        write(QStringLiteral("paket.json"),
              contributing(kClub,
                           {classOf(QStringLiteral("Paket"),
                                    {record(QStringLiteral("paket1"), QStringLiteral("Aylık")),
                                     QJsonObject{{"name", "Kimliksiz"}}}),
                            classOf(QStringLiteral("Sube"),
                                    {record(QStringLiteral("sube1"), QStringLiteral("Yeni"))})}));
        QString problem;
        QVERIFY2(seed(&problem), qPrintable(problem));
        QCOMPARE(nameOf(kClub, QStringLiteral("Paket"), QStringLiteral("paket1")),
                 QStringLiteral("Aylık"));
        // One is paket1, the other the record that came without an objectId and was stored all the
        // same.
        QCOMPARE(m_store->count(kClub, QStringLiteral("Paket")), 2);
        QCOMPARE(nameOf(kClub, QStringLiteral("Sube"), QStringLiteral("sube1")),
                 QStringLiteral("Elle Değişti"));
        // Once seeded, the records without an objectId are not added again.
        QVERIFY(seed());
        // A record without an objectId cannot be recognised by its id, so a seeder that compared
        // ids alone would arrive at 3 here.
        QCOMPARE(m_store->count(kClub, QStringLiteral("Paket")), 2);
    }

    // A club seeded from one file before the split has every record already.
    void clubSeededBeforeTheSplitTakesTheFilesAsSeeded()
    {
        // Written straight through the store, so the club exists while nothing in the database
        // tells which seed files it came from.
        m_store->create(kClub, QStringLiteral("_Tenant"), {{QStringLiteral("accountNo"), kClub}},
                        kClub);
        // The same content as the record in paket.json, also without a chosen objectId. Seeding
        // that file would make the count 2.
        m_store->create(kClub, QStringLiteral("Paket"),
                        {{QStringLiteral("name"), QStringLiteral("x")}});
        writeModuleFiles();
        write(
            QStringLiteral("paket.json"),
            contributing(kClub, {classOf(QStringLiteral("Paket"), {QJsonObject{{"name", "x"}}})}));
        QVERIFY(seed());
        QCOMPARE(m_store->count(kClub, QStringLiteral("Paket")), 1);
        // branch.json holds two branches and the club has none, yet none arrive: the files count
        // as seeded because the club was there, whatever it lacks.
        QCOMPARE(m_store->count(kClub, QStringLiteral("Sube")), 0);
        // The second club was new, so it was seeded.
        QCOMPARE(m_store->count(kSecondClub, QStringLiteral("Sube")), 1);
    }

    // Each row puts one bad file beside a valid club.json that declares kClub.
    void malformedSeedsAreRefused_data()
    {
        QTest::addColumn<QString>("fileName");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("named"); // what the message must name

        const auto json = [](const QJsonObject &object) { return QJsonDocument(object).toJson(); };
        // Here the message must name the account number that nobody declared; the other rows
        // expect the name of the file.
        QTest::newRow("club declared by no file")
            << "branch.json"
            << json(contributing(QStringLiteral("999999"),
                                 {classOf(QStringLiteral("Sube"), {record("s", "s")})}))
            << "999999";
        // club.json has declared the club already, and zzz.json sorts after it, so the later file
        // is the one to be named.
        QTest::newRow("club declared twice") << "zzz.json" << json(declaring(kClub)) << "zzz.json";
        QTest::newRow("not JSON") << "bozuk.json" << QByteArray("{\"accountNo\": ") << "bozuk.json";
        QTest::newRow("entry without a club")
            << "bos.json" << json({{"classes", QJsonArray()}}) << "bos.json";
        QTest::newRow("bad class name")
            << "sinif.json" << json(contributing(kClub, {classOf(QStringLiteral("a b"), {})}))
            << "sinif.json";
    }
    void malformedSeedsAreRefused()
    {
        QFETCH(QString, fileName);
        QFETCH(QByteArray, content);
        QFETCH(QString, named);
        write(QStringLiteral("club.json"), declaring(kClub));
        // Written as raw bytes, because write() takes parsed JSON and one row holds a text that
        // breaks off in the middle.
        QFile file(QDir(seedDir()).filePath(fileName));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        // This file object lives until the end of the test, so it has to be closed by hand for
        // seed() to see the content.
        file.close();

        QString problem;
        QVERIFY(!seed(&problem));
        QVERIFY2(problem.contains(named), qPrintable(problem));
    }
};

QTEST_GUILESS_MAIN(TestSeedFiles)
#include "tst_seed_files.moc"
