#include "standin/ledger_queries.h"

#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QDebug>
#include <QJsonDocument>
#include <QSqlError>
#include <QSqlQuery>

namespace standin::ledger {

int cancelBySource(RecordStore &store, const WriteTransaction &, const QString &tenant,
                   const QString &source)
{
    int cancelled = 0;
    for (const Posting &posting : listBySource(store, tenant, source)) {
        if (posting.cancelled)
            continue;
        store.update(tenant, kPostingClass, posting.objectId,
                     {{QStringLiteral("cancelled"), true}});
        ++cancelled;
    }
    return cancelled;
}

namespace {

// A member's rows of the statement: not the opening postings, cancelled ones only when asked.
QString visibleRows(const char *alias)
{
    return QStringLiteral("%1.tenant = :t AND %1.class = 'LedgerPosting' AND %1.lp_member = :m"
                          " AND (%1.lp_flags & 1) = 0 AND (:wc OR (%1.lp_flags & 2) = 0)")
        .arg(QLatin1String(alias));
}

// The member's wallet shares and the row each folds into, shared by the sums and the page.
//
// A share is written at the moment of its sale's debit, in one transaction with it, so the two
// come back from one moment in no particular order: a share goes right after the first debit of
// its source at its moment (its anchor) and folds into it when that debit is a row with the same
// cancellation, as do the following shares of that anchor until one does not match (it becomes
// a row of its own, a credit, and the later ones then follow a credit). A share without an
// anchor folds into the row just before it when that is a debit of its source with the same
// cancellation.
QString sharesAndFolds()
{
    return QStringLiteral(
               "shares AS MATERIALIZED ("
               " SELECT s.rowid AS id, s.lp_date AS d, s.createdAt AS c, s.lp_flags AS f,"
               " s.lp_signed AS signed, s.lp_amount AS amount,"
               " json_extract(s.fields, '$.source') AS src,"
               " (SELECT a.rowid FROM records a WHERE a.tenant = :t"
               " AND a.class = 'LedgerPosting'"
               " AND json_extract(a.fields, '$.source') = json_extract(s.fields, '$.source')"
               " AND a.lp_member = :m AND a.lp_date = s.lp_date AND (a.lp_flags & 4) = 0"
               " ORDER BY a.createdAt, a.rowid LIMIT 1) AS aid"
               " FROM records s WHERE s.tenant = :t AND s.class = 'LedgerPosting'"
               " AND s.lp_member = :m AND s.lp_flags IN (12, 14) AND (:wc OR (s.lp_flags & 2) = 0)"
               "), folded AS MATERIALIZED ("
               " SELECT sh.id, sh.signed, sh.amount, CASE WHEN sh.aid IS NOT NULL THEN"
               " (CASE WHEN (a.lp_flags & 1) = 0 AND (:wc OR (a.lp_flags & 2) = 0)"
               " AND (a.lp_flags & 2) = (sh.f & 2)"
               " AND NOT EXISTS (SELECT 1 FROM shares e WHERE e.aid = sh.aid"
               " AND (e.c, e.id) < (sh.c, sh.id) AND (e.f & 2) <> (a.lp_flags & 2))"
               " THEN a.rowid END)"
               " ELSE (SELECT CASE WHEN (p.lp_flags & 12) = 0 AND (p.lp_flags & 2) = (sh.f & 2)"
               " AND json_extract(p.fields, '$.source') = sh.src THEN p.rowid END"
               " FROM records p WHERE %1 AND (p.lp_date, p.createdAt, p.rowid) <"
               " (sh.d, sh.c, sh.id)"
               " ORDER BY p.lp_date DESC, p.createdAt DESC, p.rowid DESC LIMIT 1)"
               " END AS target"
               " FROM shares sh LEFT JOIN records a ON a.rowid = sh.aid)")
        .arg(visibleRows("p"));
}

// The sums and counts of the member's postings by their flags: one pass over the narrow index,
// with nothing computed for each posting (a long ledger is summed in it whole).
QString totalsStatement()
{
    return QStringLiteral("SELECT lp_flags, coalesce(sum(lp_signed), 0), count(*) FROM records"
                          " WHERE tenant = :t AND class = 'LedgerPosting' AND lp_member = :m"
                          " GROUP BY lp_flags");
}

// How many shares fold into a row: they are no rows of the statement.
QString foldedCountStatement()
{
    return QStringLiteral("WITH ") + sharesAndFolds() +
           QStringLiteral(" SELECT count(*) FROM folded WHERE target IS NOT NULL");
}

// The rows of a page with the balance after each. Only the newest rows down to the moment of
// the page's oldest row are read: the balance after a row is the current one less what the
// rows after it moved (a share folded into the row moves it with the row).
QString pageStatement()
{
    const QString order = QStringLiteral("d DESC, c1 DESC, i1 DESC, sub DESC, c2 DESC, i2 DESC");
    return QStringLiteral("WITH ") + sharesAndFolds() +
           QStringLiteral(
               ", edge AS (SELECT p.lp_date AS d FROM records p WHERE %1"
               " AND ((p.lp_flags & 8) = 0 OR p.rowid NOT IN"
               " (SELECT id FROM folded WHERE target IS NOT NULL))"
               " ORDER BY p.lp_date DESC, p.createdAt DESC, p.rowid DESC"
               " LIMIT 1 OFFSET :last - 1"
               "), w AS (SELECT p.rowid AS id, p.lp_signed AS signed, p.lp_date AS d,"
               " coalesce(a.createdAt, p.createdAt) AS c1, coalesce(a.rowid, p.rowid) AS i1,"
               " (a.rowid IS NOT NULL) AS sub, p.createdAt AS c2, p.rowid AS i2,"
               " fo.target AS target FROM records p"
               " LEFT JOIN shares sh ON sh.id = p.rowid"
               " LEFT JOIN records a ON a.rowid = sh.aid"
               " LEFT JOIN folded fo ON fo.id = p.rowid"
               " WHERE %1 AND p.lp_date >= coalesce((SELECT d FROM edge), '')"
               "), ranked AS (SELECT id, target, sum(signed) OVER (ORDER BY %2"
               " ROWS BETWEEN UNBOUNDED PRECEDING AND 1 PRECEDING) AS newer,"
               " d, c1, i1, sub, c2, i2 FROM w"
               "), lines AS (SELECT id, newer, row_number() OVER (ORDER BY %2) AS rn"
               " FROM ranked WHERE target IS NULL"
               "), folds AS (SELECT target, sum(signed) AS signed, sum(amount) AS amount"
               " FROM folded WHERE target IS NOT NULL GROUP BY target)"
               " SELECT r.tenant, r.class, r.objectId, r.fields, r.createdAt, r.updatedAt,"
               " :total - coalesce(l.newer, 0) + coalesce(fs.signed, 0),"
               " coalesce(fs.amount, 0)"
               " FROM lines l JOIN records r ON r.rowid = l.id LEFT JOIN folds fs ON fs.target = "
               "l.id"
               " WHERE l.rn > :last - :size AND l.rn <= :last ORDER BY l.rn")
               .arg(visibleRows("p"), order);
}

[[noreturn]] void failed(const QSqlQuery &query, const char *what)
{
    qWarning() << "[standin] ledger statement:" << what << query.lastError().text();
    throw StoreError(std::string("ledger: ") + what + " failed");
}

// Both reads of a page see one state of the ledger: a read transaction, unless the caller
// holds one already.
class ReadSnapshot
{
public:
    explicit ReadSnapshot(const RecordStore &store)
    {
        if (store.inTransaction())
            return;
        m_database = store.database();
        QSqlQuery query(m_database);
        if (!query.exec(QStringLiteral("BEGIN")))
            failed(query, "begin");
        m_open = true;
    }
    ReadSnapshot(const ReadSnapshot &) = delete;
    ReadSnapshot &operator=(const ReadSnapshot &) = delete;
    ~ReadSnapshot()
    {
        if (m_open)
            QSqlQuery(m_database).exec(QStringLiteral("COMMIT"));
    }

private:
    QSqlDatabase m_database;
    bool m_open = false;
};

} // namespace

StatementPage statementPage(const RecordStore &store, const QString &tenant,
                            const QString &memberId, bool withCancelled, qint64 page,
                            qint64 pageSize)
{
    StatementPage result;
    const ReadSnapshot snapshot(store);
    const auto bindCommon = [&](QSqlQuery &query) {
        query.bindValue(QStringLiteral(":t"), tenant);
        query.bindValue(QStringLiteral(":m"), memberId);
        query.bindValue(QStringLiteral(":wc"), withCancelled ? 1 : 0);
    };

    QSqlQuery totals(store.database());
    if (!totals.prepare(totalsStatement()))
        failed(totals, "prepare sums");
    totals.bindValue(QStringLiteral(":t"), tenant);
    totals.bindValue(QStringLiteral(":m"), memberId);
    if (!totals.exec())
        failed(totals, "sums");
    qint64 debtKurus = 0;
    qint64 visibleRows = 0;
    while (totals.next()) {
        const int flags = totals.value(0).toInt();
        const qint64 sum = totals.value(1).toLongLong();
        debtKurus += sum;
        if (flags & kStoredOpening)
            result.openingKurus += clubSideKurus(sum);
        else if (withCancelled || !(flags & kStoredCancelled))
            visibleRows += totals.value(2).toLongLong();
        if (!(flags & kStoredCredit))
            result.debitsKurus += sum;
    }
    totals.finish();
    result.balanceKurus = clubSideKurus(debtKurus);

    QSqlQuery folded(store.database());
    if (!folded.prepare(foldedCountStatement()))
        failed(folded, "prepare folded shares");
    bindCommon(folded);
    if (!folded.exec() || !folded.next())
        failed(folded, "folded shares");
    result.rowCount = visibleRows - folded.value(0).toLongLong();
    folded.finish();

    if (page < 1 || pageSize < 1 || (page - 1) * pageSize >= result.rowCount)
        return result;
    QSqlQuery rows(store.database());
    if (!rows.prepare(pageStatement()))
        failed(rows, "prepare page");
    bindCommon(rows);
    rows.bindValue(QStringLiteral(":last"), page * pageSize);
    rows.bindValue(QStringLiteral(":size"), pageSize);
    rows.bindValue(QStringLiteral(":total"), debtKurus);
    if (!rows.exec())
        failed(rows, "page");
    while (rows.next()) {
        Record record;
        record.tenant = rows.value(0).toString();
        record.className = rows.value(1).toString();
        record.objectId = rows.value(2).toString();
        record.fields = QJsonDocument::fromJson(rows.value(3).toString().toUtf8()).object();
        record.createdAt = QDateTime::fromString(rows.value(4).toString(), Qt::ISODateWithMs);
        record.updatedAt = QDateTime::fromString(rows.value(5).toString(), Qt::ISODateWithMs);
        result.lines.append({postingOf(record), clubSideKurus(rows.value(6).toLongLong()),
                             rows.value(7).toLongLong()});
    }
    return result;
}

qint64 sourceTotalKurus(const RecordStore &store, const QString &tenant, const QString &source,
                        Direction direction, const QString &kind)
{
    qint64 total = 0;
    for (const Posting &posting : listBySource(store, tenant, source)) {
        if (posting.cancelled || posting.direction != direction)
            continue;
        if (!kind.isEmpty() && posting.kind != kind)
            continue;
        total += posting.amountKurus;
    }
    return total;
}

} // namespace standin::ledger
