// The member statement read a page at a time in SQL (ledger::statementPage) against the statement
// read whole and walked in order, as it was read before the ledger had its indexes: every page of
// every size answers the same rows, balances to the kuruş and wallet shares, with cancelled rows
// shown and hidden. The ledgers are the ones the routes write (sales with their wallet share and
// collections at one moment, changed orders whose first postings were cancelled, openings,
// seeded postings dated back) and mixtures of them in a fixed pseudo-random order.

#include "standin/ledger.h"
#include "standin/ledger_queries.h"
#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QRandomGenerator>
#include <QSet>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <functional>
#include <limits>
#include <vector>

using namespace standin;
using ledger::Direction;

namespace {

// Each data row fills its own SQLite store with one ledger through LedgerWriter and reads it back
// in two ways. referenceStatement() walks every posting in memory and builds the expected rows,
// balances and wallet shares; ledger::statementPage() answers one page at a time, and
// everyPageAsTheWholeStatement() compares the two row by row at three page sizes. The reference
// runs oldest first because balances add up in that direction, and it is reversed before comparing
// because pages begin with the newest row. A last test asks SQLite which index a member's sum
// would use.
const QString kTenant = QStringLiteral("100200");
const QString kMember = QStringLiteral("uyeEkstre");

// One expected row. A row with shares folded into it keeps the posting of its debit, so its
// objectId is the debit's.
struct ReferenceLine
{
    ledger::Posting posting;
    // Taken after the last share folded into the row, not after the debit alone.
    qint64 balanceAfterKurus = 0;
    // Sum of the folded shares; it stays 0 on a share that stands as a row of its own.
    qint64 walletKurus = 0;
};

// The three totals are the same whether cancelled rows are shown or hidden; only `lines` depends
// on that choice.
struct Reference
{
    qint64 openingKurus = 0;
    qint64 balanceKurus = 0;
    qint64 debitsKurus = 0;
    QList<ReferenceLine> lines; // oldest first
};

// The whole statement walked in order: postings by date, then creation; a wallet share moved
// right after the first debit of its source at its moment and folded into the row before it when
// that is a debit of its source with the same cancellation.
Reference referenceStatement(const RecordStore &store, bool withCancelled)
{
    QList<ledger::Posting> postings = ledger::list(store, kTenant, kMember);
    // Sorting moves these small keys and leaves `postings` as ledger::list gave it, so `index`
    // stays valid throughout and also identifies a posting in `placed`.
    struct Key
    {
        qint64 msecs;
        qsizetype index;
    };
    std::vector<Key> order;
    for (qsizetype i = 0; i < postings.size(); ++i) {
        const QDateTime &date = postings.at(i).date;
        // A posting without a valid date gets the lowest possible moment and so comes before every
        // dated one.
        order.push_back(
            {date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), i});
    }
    // The sort has to be stable: postings of one millisecond keep the order of ledger::list, which
    // nothing else here records.
    std::stable_sort(order.begin(), order.end(),
                     [](const Key &a, const Key &b) { return a.msecs < b.msecs; });
    // A share without a source cannot be matched to a debit, so it is treated as an ordinary
    // credit.
    const auto isShare = [&postings](const Key &key) {
        const ledger::Posting &posting = postings.at(key.index);
        return posting.kind == ledger::kWalletShareKind && posting.direction == Direction::Credit &&
               !posting.source.isEmpty();
    };
    // Each pass takes the keys [start, end) of one millisecond and reorders them among themselves;
    // a share never moves to another moment.
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && order[end].msecs == order[start].msecs)
            ++end;
        // Collected before the reordering, so that a share stored ahead of its debit is already
        // known to have one.
        QSet<QString> debited;
        for (size_t i = start; i < end; ++i)
            if (postings.at(order[i].index).direction == Direction::Debit)
                debited.insert(postings.at(order[i].index).source);
        std::vector<Key> run;
        // Shares already moved. If a source has two debits at one moment, the first takes all its
        // shares and the second finds none left.
        QSet<qsizetype> placed;
        for (size_t i = start; i < end; ++i) {
            const ledger::Posting &posting = postings.at(order[i].index);
            // Held back here and added behind its debit below. A share with no debit at this
            // moment keeps its place.
            if (isShare(order[i]) && debited.contains(posting.source))
                continue;
            run.push_back(order[i]);
            if (posting.direction != Direction::Debit)
                continue;
            // Searches the whole moment, not just what follows the debit, since a share may be
            // stored earlier. Cancellation plays no part in the move; it only decides about
            // folding later.
            for (size_t j = start; j < end; ++j) {
                if (isShare(order[j]) && !placed.contains(order[j].index) &&
                    postings.at(order[j].index).source == posting.source) {
                    placed.insert(order[j].index);
                    run.push_back(order[j]);
                }
            }
        }
        // The run is exactly as long as the range it replaces: a share is held back only when a
        // debit of its source is in the range, and that debit adds it once.
        std::copy(run.begin(), run.end(), order.begin() + qsizetype(start));
        start = end;
    }

    Reference result;
    qint64 memberDebt = 0;
    for (const ledger::Posting &posting : std::as_const(postings)) {
        // Openings count too, as there is no test of the kind: the "opening only" ledger has
        // debits of 25,000 and no rows.
        if (!posting.cancelled && posting.direction == Direction::Debit)
            result.debitsKurus += posting.amountKurus;
        // Openings go into the debt before the walk starts, so every row's balance includes them
        // whatever their date. They get no row themselves.
        if (posting.kind == ledger::kOpeningKind) {
            result.openingKurus += ledger::clubSideKurus(posting.signedKurus());
            memberDebt += posting.signedKurus();
        }
    }
    for (const Key &key : order) {
        const ledger::Posting &posting = postings.at(key.index);
        if (posting.kind == ledger::kOpeningKind)
            continue;
        // Added before the cancelled check, so hiding a row leaves the balances of the others and
        // the final balance unchanged.
        memberDebt += posting.signedKurus();
        if (posting.cancelled && !withCancelled)
            continue;
        // Only the row directly before counts, not its moment. With a debit of 9,000, a cancelled
        // share of 2,000 and a live one of 3,000, showing cancelled rows gives three rows, as the
        // cancelled share stands between. Hiding them gives one row with a wallet part of 3,000.
        if (isShare(key) && !result.lines.isEmpty()) {
            ReferenceLine &last = result.lines.last();
            if (last.posting.direction == Direction::Debit &&
                last.posting.source == posting.source &&
                last.posting.cancelled == posting.cancelled) {
                // Adds rather than sets, because a debit can have several shares: 10,000 and 5,000
                // on one invoice make 15,000.
                last.walletKurus += posting.amountKurus;
                last.balanceAfterKurus = ledger::clubSideKurus(memberDebt);
                continue;
            }
        }
        result.lines.append({posting, ledger::clubSideKurus(memberDebt), 0});
    }
    result.balanceKurus = ledger::clubSideKurus(memberDebt);
    return result;
}

// Writes the postings of a ledger (with random ids, as the store gives them: postings of one
// millisecond are told apart by the order they were stored in).
class LedgerWriter
{
public:
    explicit LedgerWriter(RecordStore &store)
        : m_store(store)
    {}

    // Equal minutes give the same millisecond, which is how the ledgers below put several postings
    // at one moment.
    QDateTime moment(int minutes) const { return m_start.addSecs(qint64(minutes) * 60); }

    void post(Direction direction, const QString &kind, qint64 kurus, const QDateTime &date,
              const QString &source, bool cancelled = false)
    {
        ledger::Posting posting;
        posting.memberId = kMember;
        posting.branchId = QStringLiteral("subeMerkez");
        posting.kind = kind;
        posting.direction = direction;
        posting.amountKurus = kurus;
        posting.date = date;
        posting.source = source;
        posting.cancelled = cancelled;
        m_store.create(kTenant, ledger::kPostingClass, ledger::recordFields(posting), nextId());
    }

    // A sale at `date`: its debit, the wallet's share and a cash collection at the same moment,
    // written in the order a route writes them.
    void sale(const QString &source, qint64 kurus, qint64 walletKurus, qint64 cashKurus,
              const QDateTime &date, bool cancelled = false)
    {
        post(Direction::Debit, QStringLiteral("market"), kurus, date, source, cancelled);
        // The share carries the sale's own source and date, which is what lets it fold into the
        // debit. Zero means no such posting is written.
        if (walletKurus > 0)
            post(Direction::Credit, ledger::kWalletShareKind, walletKurus, date, source, cancelled);
        // The collection gets a source of its own, for example "FinansHareket/nakits1" for
        // "MarketSatis/s1", and it is not of the share kind, so it stays a separate row.
        if (cashKurus > 0)
            post(Direction::Credit, QStringLiteral("tahsilat"), cashKurus, date,
                 QStringLiteral("FinansHareket/nakit") + source.section(u'/', 1), cancelled);
    }

    // A posting as a seed file writes it: no date, dated back from its creation.
    void seeded(Direction direction, qint64 kurus, int daysBack)
    {
        // Written field by field instead of through ledger::recordFields, so that the record has
        // `daysBeforeSeed` and no date field at all.
        QJsonObject fields{{"memberId", kMember},
                           {"branchId", "subeMerkez"},
                           {"kind", direction == Direction::Debit ? "paket" : "tahsilat"},
                           {"direction", direction == Direction::Debit ? "borc" : "alacak"},
                           {"amountKurus", kurus},
                           {"daysBeforeSeed", daysBack},
                           {"cancelled", false},
                           {"source", "GymUserPackets/tohum"}};
        m_store.create(kTenant, ledger::kPostingClass, fields, nextId());
    }

private:
    // The running count keeps ids unique within a writer even when the random letter repeats.
    QString nextId()
    {
        // A random letter first: ids of one millisecond are in no order of writing.
        return QString(QChar(u'a' + m_random.bounded(26))) + QString::number(++m_count);
    }

    RecordStore &m_store;
    QRandomGenerator m_random{20261219};
    int m_count = 0;
    // Read once per writer; if the clock were read at each call, two calls of moment(2) could
    // differ and no longer share a moment.
    const QDateTime m_start = QDateTime::currentDateTimeUtc().addDays(-400);
};

using Fill = std::function<void(LedgerWriter &)>;

} // namespace

// Lets a fill function be a column of the test data and be fetched by QFETCH.
Q_DECLARE_METATYPE(Fill)

class TestLedgerStatement : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Declared after m_dir and so destroyed before it: the database is closed by the time its
    // directory is removed.
    std::unique_ptr<RecordStore> m_store;

private slots:
    void init()
    {
        // Runs before every data row. The tag in the file name gives each row an empty ledger,
        // although all files share m_dir.
        m_store = std::make_unique<RecordStore>();
        QVERIFY2(m_store->open(m_dir.filePath(
                     QStringLiteral("ledger-%1.sqlite").arg(QTest::currentDataTag()))),
                 qPrintable(m_store->errorString()));
    }

    void cleanup() { m_store.reset(); }

    void everyPageAsTheWholeStatement_data()
    {
        QTest::addColumn<Fill>("fill");
        QTest::newRow("empty") << Fill([](LedgerWriter &) {});
        QTest::newRow("opening only") << Fill([](LedgerWriter &w) {
            w.post(Direction::Debit, ledger::kOpeningKind, 25'000, w.moment(0),
                   QStringLiteral("_User/uyeEkstre"));
        });
        // A debit and the two credits after it share a source, but the credits are not of the
        // share kind, so nothing folds and all 95 postings are rows.
        QTest::newRow("plain rows after an opening") << Fill([](LedgerWriter &w) {
            w.post(Direction::Credit, ledger::kOpeningKind, 10'000, w.moment(0),
                   QStringLiteral("_User/uyeEkstre"));
            for (int i = 0; i < 95; ++i)
                w.post(i % 3 ? Direction::Credit : Direction::Debit,
                       i % 3 ? QStringLiteral("tahsilat") : QStringLiteral("paket"), 1'000 + i * 37,
                       w.moment(10 + i), QStringLiteral("GymUserPackets/p%1").arg(i / 3));
        });
        // Two sales fall on each minute, so shares must find their own debit among the neighbours.
        QTest::newRow("sales with wallet shares at one moment") << Fill([](LedgerWriter &w) {
            for (int i = 0; i < 40; ++i)
                w.sale(QStringLiteral("MarketSatis/s%1").arg(i), 10'000 + i, i % 2 ? 2'500 : 0,
                       i % 3 ? 1'000 : 0, w.moment(i / 2));
        });
        // All four share one moment. The share moves behind its debit and folds into it, leaving
        // three rows: 700, 300 and 6,000 with a wallet part of 1,500.
        QTest::newRow("a share stored before its sale's debit") << Fill([](LedgerWriter &w) {
            const QString source = QStringLiteral("MarketSatis/once");
            w.post(Direction::Credit, QStringLiteral("tahsilat"), 700, w.moment(2),
                   QStringLiteral("FinansHareket/y"));
            w.post(Direction::Credit, ledger::kWalletShareKind, 1'500, w.moment(2), source);
            w.post(Direction::Credit, QStringLiteral("tahsilat"), 300, w.moment(2),
                   QStringLiteral("FinansHareket/z"));
            w.post(Direction::Debit, QStringLiteral("market"), 6'000, w.moment(2), source);
        });
        QTest::newRow("a share paid in two parts") << Fill([](LedgerWriter &w) {
            const QString source = QStringLiteral("Fatura/f1");
            w.post(Direction::Debit, QStringLiteral("fatura"), 50'000, w.moment(5), source);
            w.post(Direction::Credit, ledger::kWalletShareKind, 10'000, w.moment(5), source);
            w.post(Direction::Credit, ledger::kWalletShareKind, 5'000, w.moment(5), source);
            w.post(Direction::Credit, QStringLiteral("tahsilat"), 1'000, w.moment(6),
                   QStringLiteral("FinansHareket/x"));
        });
        // Both bookings have the same source but different moments, so each share follows its own
        // debit: three rows with cancelled ones shown, two with them hidden.
        QTest::newRow("a changed order") << Fill([](LedgerWriter &w) {
            // The first debit and its share cancelled, both booked anew later.
            const QString source = QStringLiteral("MuhasebeSiparis/o1");
            w.sale(source, 30'000, 8'000, 0, w.moment(1), true);
            w.post(Direction::Credit, QStringLiteral("tahsilat"), 4'000, w.moment(2),
                   QStringLiteral("FinansHareket/t1"));
            w.sale(source, 26'000, 8'000, 0, w.moment(3));
        });
        QTest::newRow("a cancelled share of a live debit") << Fill([](LedgerWriter &w) {
            const QString source = QStringLiteral("MarketSatis/m1");
            w.post(Direction::Debit, QStringLiteral("market"), 9'000, w.moment(1), source);
            w.post(Direction::Credit, ledger::kWalletShareKind, 2'000, w.moment(1), source, true);
            w.post(Direction::Credit, ledger::kWalletShareKind, 3'000, w.moment(1), source);
        });
        QTest::newRow("shares without a debit at their moment") << Fill([](LedgerWriter &w) {
            // One right after its sale's debit, one after another sale's row: only the first
            // is the wallet part of a row.
            w.post(Direction::Debit, QStringLiteral("market"), 9'000, w.moment(1),
                   QStringLiteral("MarketSatis/a"));
            w.post(Direction::Credit, ledger::kWalletShareKind, 2'000, w.moment(2),
                   QStringLiteral("MarketSatis/a"));
            w.post(Direction::Debit, QStringLiteral("market"), 7'000, w.moment(3),
                   QStringLiteral("MarketSatis/b"));
            w.post(Direction::Credit, ledger::kWalletShareKind, 1'000, w.moment(4),
                   QStringLiteral("MarketSatis/a"));
        });
        QTest::newRow("seeded postings dated back") << Fill([](LedgerWriter &w) {
            w.seeded(Direction::Debit, 150'000, 10);
            w.seeded(Direction::Credit, 50'000, 10);
            w.seeded(Direction::Credit, 20'000, 3);
            w.post(Direction::Debit, QStringLiteral("paket"), 5'000, QDateTime(),
                   QStringLiteral("GymUserPackets/x"));
        });
        QTest::newRow("a mixture") << Fill([](LedgerWriter &w) {
            // The fixed seed repeats the same draws on every run, so a failing page can be met
            // again.
            QRandomGenerator random(7);
            w.post(Direction::Debit, ledger::kOpeningKind, 12'345, w.moment(0),
                   QStringLiteral("_User/uyeEkstre"));
            for (int i = 0; i < 260; ++i) {
                // Few moments: many rows share one.
                const QDateTime at = w.moment(int(random.bounded(60)));
                const bool cancelled = random.bounded(8) == 0;
                switch (random.bounded(4)) {
                case 0:
                    // A share is at most 999 and a sale at least 1,000, so the wallet never pays
                    // more than the sale. The number in the source keeps each share with its own
                    // sale.
                    w.sale(QStringLiteral("MarketSatis/k%1").arg(i), 1'000 + random.bounded(9'000),
                           random.bounded(2) ? 500 + random.bounded(500) : 0,
                           random.bounded(2) ? 250 : 0, at, cancelled);
                    break;
                case 1:
                    w.post(Direction::Credit, QStringLiteral("tahsilat"),
                           100 + random.bounded(5'000), at,
                           QStringLiteral("FinansHareket/h%1").arg(i), cancelled);
                    break;
                case 2:
                    w.post(Direction::Debit, QStringLiteral("paket"), 100 + random.bounded(5'000),
                           at, QStringLiteral("GymUserPackets/g%1").arg(i), cancelled);
                    break;
                default:
                    w.seeded(random.bounded(2) ? Direction::Debit : Direction::Credit,
                             100 + random.bounded(3'000), int(random.bounded(3)));
                }
            }
        });
    }

    void everyPageAsTheWholeStatement()
    {
        QFETCH(Fill, fill);
        {
            // The block ends the transaction before anything is read.
            WriteTransaction transaction(*m_store);
            LedgerWriter writer(*m_store);
            fill(writer);
            transaction.commit();
        }
        for (const bool withCancelled : {false, true}) {
            const Reference whole = referenceStatement(*m_store, withCancelled);
            QList<ReferenceLine> newestFirst = whole.lines;
            std::reverse(newestFirst.begin(), newestFirst.end());
            // Pages of one row put a page edge between all rows, so each balance has to be right
            // without its neighbours on the page.
            for (const qint64 pageSize : {1, 4, 30}) {
                const qint64 pages = (newestFirst.size() + pageSize - 1) / pageSize;
                // One page past the end is read as well: it must have no rows but still carry the
                // totals. An empty ledger has 0 pages, so its page 1 is that page.
                for (qint64 page = 1; page <= pages + 1; ++page) {
                    const QString where =
                        QStringLiteral("%1 a page, page %2%3")
                            .arg(pageSize)
                            .arg(page)
                            .arg(withCancelled ? QStringLiteral(", cancelled shown") : QString());
                    const ledger::StatementPage read = ledger::statementPage(
                        *m_store, kTenant, kMember, withCancelled, page, pageSize);
                    // Counts rows after folding, not postings.
                    QVERIFY2(read.rowCount == newestFirst.size(), qPrintable(where));
                    QVERIFY2(read.balanceKurus == whole.balanceKurus, qPrintable(where));
                    QVERIFY2(read.openingKurus == whole.openingKurus, qPrintable(where));
                    QVERIFY2(read.debitsKurus == whole.debitsKurus, qPrintable(where));
                    const qint64 first = (page - 1) * pageSize;
                    // With 95 rows and 30 a page, page 4 starts at 90 and expects 5 rows; page 5
                    // starts at 120, and -25 is clamped to 0.
                    const qint64 expected =
                        std::clamp<qint64>(newestFirst.size() - first, 0, pageSize);
                    QVERIFY2(read.lines.size() == expected, qPrintable(where));
                    for (qint64 i = 0; i < expected; ++i) {
                        const ReferenceLine &want = newestFirst.at(first + i);
                        const ledger::StatementLine &got = read.lines.at(i);
                        const QString row = where + QStringLiteral(", row %1 (%2)")
                                                        .arg(first + i + 1)
                                                        .arg(want.posting.objectId);
                        QVERIFY2(got.posting.objectId == want.posting.objectId, qPrintable(row));
                        QVERIFY2(got.balanceAfterKurus == want.balanceAfterKurus,
                                 qPrintable(row + QStringLiteral(": balance %1, not %2")
                                                      .arg(got.balanceAfterKurus)
                                                      .arg(want.balanceAfterKurus)));
                        QVERIFY2(got.walletKurus == want.walletKurus, qPrintable(row));
                    }
                }
            }
        }
    }

    // The sums and the page are read from the ledger's indexes, not from every posting.
    void readsThroughTheIndexes()
    {
        QSqlQuery query(m_store->database());
        // SQLite only describes its plan here and does not run the sum, so the ledger can stay
        // empty.
        QVERIFY(query.exec(QStringLiteral(
            "EXPLAIN QUERY PLAN SELECT sum(lp_signed) FROM records WHERE tenant = '100200'"
            " AND class = 'LedgerPosting' AND lp_member = 'uyeEkstre'")));
        QStringList plan;
        // Column 3 of the plan is its readable detail text.
        while (query.next())
            plan.append(query.value(3).toString());
        // Matches a plain and a covering use of the index alike; renaming the index breaks this
        // check.
        QVERIFY2(plan.join(u' ').contains(QLatin1String("INDEX ledger_by_member")),
                 qPrintable(plan.join(u' ')));
    }
};

QTEST_GUILESS_MAIN(TestLedgerStatement)
#include "tst_ledger_statement.moc"
