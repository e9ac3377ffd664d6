#include "standin/ledger_queries.h"

#include "standin/record_store.h"
#include "standin/write_transaction.h"

#include <QSet>
#include <algorithm>
#include <limits>
#include <vector>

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
    // creation order, and the sort is stable). The sort moves small keys, not postings: a
    // member's ledger may hold a hundred thousand of them, and every page reads it whole.
    struct Key
    {
        qint64 msecs;
        qsizetype index;
    };
    std::vector<Key> order;
    order.reserve(size_t(postings.size()));
    for (qsizetype i = 0; i < postings.size(); ++i) {
        const QDateTime &date = postings.at(i).date;
        order.push_back(
            {date.isValid() ? date.toMSecsSinceEpoch() : std::numeric_limits<qint64>::min(), i});
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const Key &a, const Key &b) { return a.msecs < b.msecs; });
    // Postings of one moment come back in no particular order: the wallet share of a sale goes
    // right after the sale's debit (they are written at one moment), so that it folds into it.
    const auto isShare = [&postings](const Key &key) {
        const Posting &posting = postings.at(key.index);
        return posting.kind == kWalletShareKind && posting.direction == Direction::Credit &&
               !posting.source.isEmpty();
    };
    for (size_t start = 0; start < order.size();) {
        size_t end = start + 1;
        while (end < order.size() && order[end].msecs == order[start].msecs)
            ++end;
        if (end - start > 1) {
            QSet<QString> debited;
            for (size_t i = start; i < end; ++i) {
                const Posting &posting = postings.at(order[i].index);
                if (posting.direction == Direction::Debit && !isShare(order[i]))
                    debited.insert(posting.source);
            }
            std::vector<Key> run;
            run.reserve(end - start);
            QSet<qsizetype> placed;
            for (size_t i = start; i < end; ++i) {
                const Posting &posting = postings.at(order[i].index);
                if (isShare(order[i]) && debited.contains(posting.source))
                    continue;
                run.push_back(order[i]);
                if (posting.direction != Direction::Debit || isShare(order[i]))
                    continue;
                for (size_t j = start; j < end; ++j) {
                    if (isShare(order[j]) && !placed.contains(order[j].index) &&
                        postings.at(order[j].index).source == posting.source) {
                        placed.insert(order[j].index);
                        run.push_back(order[j]);
                    }
                }
            }
            std::copy(run.begin(), run.end(), order.begin() + qsizetype(start));
        }
        start = end;
    }

    Statement result;
    qint64 memberDebt = 0;
    qsizetype rows = 0;
    for (const Posting &posting : std::as_const(postings)) {
        if (!posting.cancelled && posting.direction == Direction::Debit)
            result.debitsKurus += posting.amountKurus;
        if (posting.kind == kOpeningKind) {
            result.openingKurus += clubSideKurus(posting.signedKurus());
            memberDebt += posting.signedKurus();
        } else if (!posting.cancelled || withCancelled) {
            ++rows;
        }
    }
    result.lines.reserve(rows);
    for (const Key &key : order) {
        Posting &posting = postings[key.index];
        if (posting.kind == kOpeningKind)
            continue;
        memberDebt += posting.signedKurus();
        if (posting.cancelled && !withCancelled)
            continue;
        if (posting.kind == kWalletShareKind && posting.direction == Direction::Credit &&
            !posting.source.isEmpty() && !result.lines.isEmpty()) {
            StatementLine &last = result.lines.last();
            if (last.posting.direction == Direction::Debit &&
                last.posting.source == posting.source &&
                last.posting.cancelled == posting.cancelled) {
                last.walletKurus += posting.amountKurus;
                last.balanceAfterKurus = clubSideKurus(memberDebt);
                continue;
            }
        }
        result.lines.append({std::move(posting), clubSideKurus(memberDebt), 0});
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
