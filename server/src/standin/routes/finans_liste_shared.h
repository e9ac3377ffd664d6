#pragma once

// What the finance list reports share (finans_hesap_rapor_routes.cpp, finans_liste_rapor_routes.cpp
// and the report routes of finans_taksit_routes.cpp and finans_payment_routes.cpp): reading the
// paging, branch, period and order of a report query, refused with a Turkish text (400) before a
// row is read, the members and branches the rows name, and the reply of one page with the count
// and the sum of the whole filter.
//
// Paging: "limit" (0 or absent with "skip" absent: every row) and "skip", whole numbers from 0.
// Branches: one branch id or a JSON list of them (`optionalBranchFilter`); an id that is no
// branch of the club is refused, so a foreign branch never reads as an empty list. Periods are
// ISO-8601 texts (a text without a zone is local time); a start after the end is refused.

#include "standin/record_store.h"
#include "standin/router.h"

#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QSet>
#include <QString>
#include <optional>

namespace standin {
namespace liste {

struct ListArgs
{
    //! 0: every row.
    qint64 limit = 0;
    qint64 skip = 0;
    //! None: every branch.
    std::optional<QSet<QString>> branches;
    std::optional<QDateTime> from;
    std::optional<QDateTime> to;
    bool ascending = true;

    bool inBranch(const QString &branchId) const
    {
        return !branches || branches->contains(branchId);
    }
    //! Inside the period (an end is the end of its second); a missing moment is outside a set
    //! period.
    bool inPeriod(const QDateTime &moment) const;
};

//! "limit", "skip" and "branch".
ListArgs readList(const RequestContext &context);
//! The same with the period under `startKey` and `endKey` (either may be absent or empty).
ListArgs readDatedList(const RequestContext &context,
                       const QString &startKey = QStringLiteral("startDate"),
                       const QString &endKey = QStringLiteral("expiryDate"));
//! "orderBy": "ASC" (also when absent) or "DESC"; anything else refused.
bool readAscending(const RequestContext &context);

//! Every record of a class, past the store's page size.
QList<Record> allOf(const RequestContext &context, const QString &className);

//! A member or staff user as the report rows name them.
struct Person
{
    QString objectId;
    QString name;
    QString gsm;
    QString branchId;
    bool isWoman = false;
    QString avatarUrl;
    bool staff = false;

    //! {"avatarUrl", "uname", "isWoman"}.
    QJsonObject avatar() const;
    //! {"objectId", "nameSurname"}.
    QJsonObject ref() const;
};

//! The club's users and branches, read once per request.
class Directory
{
public:
    explicit Directory(const RequestContext &context);
    //! None for an unknown id.
    const Person *person(const QString &id) const;
    QString branchName(const QString &branchId) const;
    //! {"objectId", "branchName"}, or an empty object for an unknown branch.
    QJsonObject branch(const QString &branchId) const;
    const QHash<QString, Person> &people() const { return m_people; }

private:
    QHash<QString, Person> m_people;
    QHash<QString, QString> m_branches;
};

//! One row of a report and the key it is ordered by.
struct Row
{
    QJsonObject json;
    //! Compared first (a moment's ISO text, a name); the row's id breaks ties.
    QString sortKey;
    QString id;
};

//! Orders `rows` (ascending or not, ties by id in the same direction) and answers the page with
//! "totalCount" (every row of the filter) and, when given, "sum" (lira, of the whole filter).
Reply pageReply(QList<Row> rows, const ListArgs &args,
                std::optional<qint64> sumKurus = std::nullopt);

//! A moment as the rows carry it (ISO-8601 in UTC with milliseconds).
QString isoText(const QDateTime &moment);

//! A member whose ledger balance is a debt or a credit, and the debt (a credit negative).
struct BalanceMember
{
    const Person *member = nullptr;
    qint64 debtKurus = 0;
};
//! The members the debtors report (`debtors`: owing more than `thresholdKurus`) or the creditors
//! report (in credit beyond it) lists, in no order: no staff, `branches` by the member's branch
//! (none: every branch), `women` by gender (none: both). The finance dashboard's debtor figure
//! is the count of the debtors report at threshold 0, so the two never disagree.
QList<BalanceMember> balanceMembers(const RequestContext &context, const Directory &directory,
                                    bool debtors, qint64 thresholdKurus,
                                    const std::optional<QSet<QString>> &branches,
                                    std::optional<bool> women = std::nullopt);

} // namespace liste
} // namespace standin
