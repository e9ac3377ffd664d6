/*
 * Turns a folder of JSON files into stored records in two passes. The first reads and checks the
 * files into one flat list of entries without touching the store; the second groups that list by
 * club and writes each club inside its own transaction. Seeded member amounts are taken off the
 * records on the way and become ledger postings. Failures travel up as text through one shared
 * problem string; a StoreError is turned into a rollback and such a text at the club step.
 */
#include "standin/seeder.h"

#include "standin/body_readers.h"
#include "standin/envelope.h"
#include "standin/ledger.h"
#include "standin/password.h"
#include "standin/record_store.h"
#include "standin/stock_counts.h"
#include "standin/tenant_index.h"
#include "standin/wallet_ledger.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QSet>

namespace standin::seeder {

Q_LOGGING_CATEGORY(lcSeed, "stravon.standin.seed", QtInfoMsg)

namespace {

const QString kTenantClass = QStringLiteral("_Tenant");
const QString kSeedFileClass = QStringLiteral("_SeedFile");

// One club's part of one file.
struct Entry
{
    QString fileName;
    QString fileKey; //!< the file name without ".json": the objectId of its "_SeedFile" mark
    QString accountNo;
    std::optional<QJsonObject> tenant; //!< set in the file that declares the club
    QJsonArray classes;
};

// Appends one entry, or sets the problem and leaves the list alone. toObject() gives an empty
// object for anything else, so an entry or a "tenant" that is no object ends at the same check as
// a missing accountNo. The number must be a JSON string: for a bare 100200 toString() gives "" and
// the entry is refused.
bool readEntry(const QJsonValue &value, const QString &fileName, QList<Entry> *entries,
               QString *problem)
{
    const QJsonObject object = value.toObject();
    Entry entry;
    entry.fileName = fileName;
    // Cuts the last suffix only: "stok.2.json" gives "stok.2". The mark is found by this key, so a
    // renamed file counts as a new one.
    entry.fileKey = QFileInfo(fileName).completeBaseName();
    if (object.contains(QStringLiteral("tenant"))) {
        entry.tenant = object.value(QStringLiteral("tenant")).toObject();
        entry.accountNo = entry.tenant->value(QStringLiteral("accountNo")).toString();
    } else {
        entry.accountNo = object.value(QStringLiteral("accountNo")).toString();
    }
    if (!value.isObject() || entry.accountNo.isEmpty()) {
        *problem = fileName + QStringLiteral(": an entry names no club (accountNo)");
        return false;
    }
    entry.classes = object.value(QStringLiteral("classes")).toArray();
    // Names are checked while reading, so a bad one fails before any club is written. A missing
    // "classes" is an empty list: such an entry can still declare its club and leave its mark.
    for (const QJsonValue &group : std::as_const(entry.classes)) {
        if (!RecordStore::isValidName(
                group.toObject().value(QStringLiteral("className")).toString())) {
            *problem = fileName + QStringLiteral(": a class has no valid className");
            return false;
        }
    }
    entries->append(entry);
    return true;
}

bool readFile(const QDir &dir, const QString &fileName, QList<Entry> *entries, QString *problem)
{
    QFile file(dir.filePath(fileName));
    if (!file.open(QIODevice::ReadOnly)) {
        *problem = fileName + QStringLiteral(": ") + file.errorString();
        return false;
    }
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &parseError);
    if (document.isObject())
        return readEntry(document.object(), fileName, entries, problem);
    if (document.isArray()) {
        const QJsonArray list = document.array();
        // An empty list is accepted and adds nothing. If the third element fails, the first two
        // stay in the list, which does no harm: seedDirectory returns without using it.
        for (const QJsonValue &value : list) {
            if (!readEntry(value, fileName, entries, problem))
                return false;
        }
        return true;
    }
    *problem = fileName + QStringLiteral(": ") +
               (parseError.error != QJsonParseError::NoError
                    ? parseError.errorString()
                    : QStringLiteral("neither an object nor a list"));
    return false;
}

// A member's seeded "balance" (lira, a debt positive) is not kept on the record: balances are
// sums over the ledger, so it becomes the member's opening posting, "acilis-<member id>".
void openSeededBalance(RecordStore &store, const QString &accountNo, const Record &member,
                       const QJsonValue &balance)
{
    qint64 kurus = 0;
    try {
        // optionalMoney reads a named field of an object, hence the wrapping. The lower bound is
        // the negated maximum because a member may also be owed money, a negative balance.
        kurus = optionalMoney(QJsonObject{{QStringLiteral("balance"), balance}},
                              QStringLiteral("balance"), {.minKurus = -kMaxMoneyKurus})
                    .value_or(0);
    } catch (const Refusal &) {
        // seedClub catches StoreError alone, so a Refusal passed on from here would miss its
        // rollback.
        throw StoreError(
            QStringLiteral("member %1: unreadable balance").arg(member.objectId).toStdString());
    }
    if (kurus == 0)
        return;
    // The branch may be given as a plain "branchId" or as an object "branch" with an "objectId";
    // the plain form wins, and with neither the posting's branch is empty.
    QString branchId = member.fields.value(QStringLiteral("branchId")).toString();
    if (branchId.isEmpty()) {
        branchId = member.fields.value(QStringLiteral("branch"))
                       .toObject()
                       .value(QStringLiteral("objectId"))
                       .toString();
    }
    const ledger::Posting opening = ledger::openingPosting(
        member.objectId, branchId, kurus, ledger::sourceOf(member.className, member.objectId));
    store.create(accountNo, ledger::kPostingClass, ledger::recordFields(opening),
                 QStringLiteral("acilis-") + member.objectId);
}

// A member's seeded wallet "credit" (lira) is not kept on the record either: it becomes the
// wallet's opening load, "cuzdan-acilis-<member id>" (loaded without money, so not transferable).
void openSeededCredit(RecordStore &store, const QString &accountNo, const Record &member,
                      const QJsonValue &credit)
{
    qint64 kurus = 0;
    try {
        // Unlike the balance, a credit below zero is refused.
        kurus = optionalMoney(QJsonObject{{QStringLiteral("credit"), credit}},
                              QStringLiteral("credit"), {.minKurus = 0})
                    .value_or(0);
    } catch (const Refusal &) {
        throw StoreError(
            QStringLiteral("member %1: unreadable credit").arg(member.objectId).toStdString());
    }
    if (kurus == 0)
        return;
    // Dated by the stored member's createdAt, so this takes the record create() returned, not the
    // fields of the seed file.
    const wallet::Posting opening =
        wallet::posting(wallet::Kind::UnpaidLoad, kurus,
                        {.memberId = member.objectId,
                         .branchId = member.fields.value(QStringLiteral("branchId")).toString(),
                         .date = member.createdAt,
                         .title = QStringLiteral("Açılış kredisi"),
                         .source = ledger::sourceOf(member.className, member.objectId)});
    store.create(accountNo, wallet::kPostingClass, wallet::recordFields(opening),
                 QStringLiteral("cuzdan-acilis-") + member.objectId);
}

// Stores an entry's records; with `keepExisting` a record whose objectId is taken is skipped.
int storeRecords(RecordStore &store, const Entry &entry, bool keepExisting)
{
    int stored = 0;
    for (const QJsonValue &group : entry.classes) {
        const QString className = group.toObject().value(QStringLiteral("className")).toString();
        const QJsonArray records = group.toObject().value(QStringLiteral("records")).toArray();
        for (const QJsonValue &value : records) {
            QJsonObject fields = value.toObject();
            const QString objectId = fields.value(QStringLiteral("objectId")).toString();
            // Skipping here also skips the opening postings below, so a member already in the
            // database keeps the ledger and wallet it has. A record without an objectId cannot be
            // recognised and is created whenever its entry is stored.
            if (keepExisting && !objectId.isEmpty() &&
                store.get(entry.accountNo, className, objectId))
                continue;
            if (className == QStringLiteral("_User") &&
                fields.contains(QStringLiteral("password"))) {
                // The clear password must leave the fields before create(). A "passwordHash" given
                // beside it is replaced by the new hash.
                fields.insert(QStringLiteral("passwordHash"),
                              password::hash(fields.value(QStringLiteral("password")).toString()));
                fields.remove(QStringLiteral("password"));
            }
            QJsonValue balance;
            QJsonValue credit;
            if (className == QStringLiteral("_User")) {
                // take() removes the amount, so the stored record never carries a figure that
                // could drift from its ledger.
                balance = fields.take(QStringLiteral("balance"));
                credit = fields.take(QStringLiteral("credit"));
            }
            // objectId may be empty here; the postings use the id on the returned record instead.
            const Record created = store.create(entry.accountNo, className, fields, objectId);
            if (!balance.isUndefined())
                openSeededBalance(store, entry.accountNo, created, balance);
            if (!credit.isUndefined())
                openSeededCredit(store, entry.accountNo, created, credit);
            ++stored;
        }
    }
    return stored;
}

// Looks at class names alone: a group with no records, or whose records were all skipped, counts
// too and costs one extra rebuild.
bool holdsClass(const Entry &entry, const QString &className)
{
    for (const QJsonValue &group : entry.classes) {
        if (group.toObject().value(QStringLiteral("className")).toString() == className)
            return true;
    }
    return false;
}

// Seeds one club, all or nothing. The entries must not be empty, since the first one names the
// file in an error; seedDirectory passes only clubs it met in an entry.
bool seedClub(RecordStore &store, const QString &accountNo, const QList<Entry> &entries,
              QString *problem)
{
    // Checked before the transaction opens and for clubs already seeded too, so a second
    // declaration fails even when there is nothing to write.
    const Entry *declaring = nullptr;
    for (const Entry &entry : entries) {
        if (!entry.tenant)
            continue;
        if (declaring) {
            *problem = QStringLiteral("%1 and %2 both declare club %3")
                           .arg(declaring->fileName, entry.fileName, accountNo);
            return false;
        }
        declaring = &entry;
    }

    store.beginWrite();
    try {
        // A club's "_Tenant" record lies inside the club itself, with the account number as its
        // objectId. Once it exists the files no longer change it.
        const bool existed = store.get(accountNo, kTenantClass, accountNo).has_value();
        if (!existed) {
            if (!declaring) {
                // This return does not pass the catch block, so it must end the transaction
                // itself.
                store.rollback();
                *problem = entries.first().fileName +
                           QStringLiteral(": club %1 is declared by no seed file (\"tenant\")")
                               .arg(accountNo);
                return false;
            }
            store.create(accountNo, kTenantClass, *declaring->tenant, accountNo);
        }
        // Databases seeded before the club index existed get their entry now.
        tenantindex::add(store, accountNo);
        // Must be read before the loop, which writes the first marks. A club created just now has
        // no marks either, hence the test of existed.
        const bool splitBefore = existed && store.count(accountNo, kSeedFileClass) == 0;
        int recordCount = 0;
        bool movedStock = false;
        QSet<QString> marked;
        for (const Entry &entry : entries) {
            // A mark stored by an earlier run skips the file; one written in this run must not. If
            // a file lists club 100200 twice, its first entry writes the mark and the second is
            // still stored, because the key is in marked.
            if (!marked.contains(entry.fileKey) &&
                store.get(accountNo, kSeedFileClass, entry.fileKey)) {
                continue;
            }
            // For a club from before the marks, the loop only writes them: its files count as
            // seeded from the next start on.
            if (!splitBefore) {
                recordCount += storeRecords(store, entry, existed);
                movedStock = movedStock || holdsClass(entry, stockcounts::kMovementClass);
            }
            if (!marked.contains(entry.fileKey)) {
                store.create(accountNo, kSeedFileClass, {{QStringLiteral("file"), entry.fileName}},
                             entry.fileKey);
                marked.insert(entry.fileKey);
            }
        }
        // Seeded movements are written as they are: the warehouses' figures follow them here.
        if (movedStock || !stockcounts::built(store, accountNo))
            stockcounts::rebuild(store, accountNo);
        store.commit();
        if (recordCount > 0) {
            qCInfo(lcSeed) << "[standin] seeded tenant" << accountNo << "with" << recordCount
                           << "records";
        }
        return true;
    } catch (const StoreError &failure) {
        // Undoes the club's records, postings and marks together, so the next start tries all its
        // unmarked files again.
        store.rollback();
        *problem = accountNo + QStringLiteral(": ") + QString::fromUtf8(failure.what());
        return false;
    }
}

} // namespace

bool seedDirectory(RecordStore &store, const QString &directory, QString *errorText)
{
    // errorText may be null; the helpers still get a string to write to.
    QString ignored;
    QString &problem = errorText ? *errorText : ignored;
    const QDir dir(directory);
    if (!dir.exists()) {
        problem = QStringLiteral("seed directory does not exist: ") + directory;
        return false;
    }
    QList<Entry> entries;
    const QStringList files = dir.entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name);
    for (const QString &fileName : files) {
        // Every file is read before the first write, so one malformed file stops the seeding with
        // the database unchanged.
        if (!readFile(dir, fileName, &entries, &problem))
            return false;
    }
    // Clubs in the order they first appear; each club's entries in file order.
    QStringList clubs;
    for (const Entry &entry : std::as_const(entries)) {
        if (!clubs.contains(entry.accountNo))
            clubs.append(entry.accountNo);
    }
    // Stops at the first club that fails; later clubs are not tried.
    for (const QString &accountNo : std::as_const(clubs)) {
        QList<Entry> ofClub;
        for (const Entry &entry : std::as_const(entries)) {
            if (entry.accountNo == accountNo)
                ofClub.append(entry);
        }
        if (!seedClub(store, accountNo, ofClub, &problem))
            return false;
    }
    return true;
}

} // namespace standin::seeder
