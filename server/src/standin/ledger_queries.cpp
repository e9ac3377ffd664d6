#include "standin/ledger_queries.h"

#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <algorithm>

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

Statement statement(const RecordStore &store, const QString &tenant, const QString &memberId,
                    bool withCancelled)
{
    QList<Posting> postings = list(store, tenant, memberId);
    // Date order; postings of one moment keep the order they were written in (list() is in
    // creation order, and the sort is stable).
    std::stable_sort(postings.begin(), postings.end(),
                     [](const Posting &a, const Posting &b) { return a.date < b.date; });
    Statement result;
    qint64 memberDebt = 0;
    for (const Posting &posting : postings) {
        if (!posting.cancelled && posting.direction == Direction::Debit)
            result.debitsKurus += posting.amountKurus;
        if (posting.kind == kOpeningKind) {
            result.openingKurus += clubSideKurus(posting.signedKurus());
            memberDebt += posting.signedKurus();
        }
    }
    for (const Posting &posting : postings) {
        if (posting.kind == kOpeningKind)
            continue;
        memberDebt += posting.signedKurus();
        if (posting.cancelled && !withCancelled)
            continue;
        result.lines.append({posting, clubSideKurus(memberDebt)});
    }
    result.balanceKurus = clubSideKurus(memberDebt);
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
