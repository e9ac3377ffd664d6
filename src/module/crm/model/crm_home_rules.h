#pragma once

// The CRM home's rules without widgets: reading the dashboard's reply, its day split and date
// texts, the lead board's status, priority and task tables and its grouping, the
// distribution's quotas, checks and summary, and the analysis's amounts. The pages only lay
// these out.

#include "core/model/server_record.h"
#include "core/money/money.h"

#include <QColor>
#include <QDateTime>
#include <QHash>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace crm {

// ---- shared readings ----------------------------------------------------------------------------

//! The whole number a value's text form spells ("5" and 5 give 5; 5.5, "abc" and absent give 0).
int wholeNumberOf(const QJsonValue &value);
//! A record list of a reply key: the entries that carry a class name; absent gives none.
QList<core::ServerRecord> recordsOf(const QJsonValue &value);
//! "05.03.2025"; empty for an invalid moment.
QString dottedDate(const QDateTime &moment);

// ---- dashboard ----------------------------------------------------------------------------------

//! The dashboard's reply with every key at its default when absent.
struct DashboardReply
{
    QList<core::ServerRecord> representatives;
    QList<core::ServerRecord> overdue;
    QList<core::ServerRecord> today;
    QList<core::ServerRecord> tomorrow;
    QList<core::ServerRecord> facility;
    QList<QJsonObject> delayed;
    int delayedCount = 0;
    //! Empty when the reply has no month figures: the charts section is left out.
    QJsonObject monthCounts;
    core::Money approved;
    core::Money pending;
    core::Money monthTotal;
    core::Money allTime;
};
//! Reads one dashboard reply; "todayAndTomorrowTask" is split by the local calendar day of `now`.
DashboardReply readDashboard(const QJsonObject &result, const QDateTime &now);

//! The dashboard's due texts: "bugun"/"yarin" and HH:mm by the local calendar day, else the
//! dotted date and HH:mm; empty for an invalid moment.
QString dashboardDateTime(const QDateTime &moment, const QDateTime &now);

struct StatusLook
{
    QString text;
    QColor color;
    QString icon;
};
//! The dashboard's status caption and colour; an unknown key is itself in grey.
StatusLook dashboardStatus(const QString &status);

//! The representative kept after a load: the record of `representatives` with the selected
//! objectId, or none.
std::optional<core::ServerRecord>
keptRepresentative(const std::optional<core::ServerRecord> &selected,
                   const QList<core::ServerRecord> &representatives);

// ---- lead board ---------------------------------------------------------------------------------

//! The board's column look: title, Material icon, colour; other keys in upper case.
StatusLook boardStatus(const QString &status, const QColor &primary);
//! The priority chip: text, icon and colour of the lower-cased priority; none for an empty one.
std::optional<StatusLook> boardPriority(const QString &priority);
//! The task status circle: icon and colour of the lower-cased status.
StatusLook boardTaskStatus(const QString &status);
//! A task is overdue while it is neither done nor cancelled and its moment has passed.
bool isActionOverdue(const QDateTime &due, const QString &status, const QDateTime &now);
//! The card's due text by local calendar days: "Bugün", "Yarın", "Dün" with the time, "n gün
//! önce", "n gün sonra" up to six days ahead, the full date from seven on.
QString formatActionDate(const QDateTime &due, const QDateTime &now);
//! "5.3.2024" (no leading zeros); empty for an invalid moment.
QString boardCreatedDate(const QDateTime &moment);

//! The board's leads by status: one list per column key in order, then the other keys as met;
//! a lead without a status goes under "unknown". One pass over the reply's "items"; an entry
//! without a class name is skipped. A list holds the leads' places in the reply, not copies of
//! them: a board of 200,000 leads is grouped without building a record for each.
struct BoardGroups
{
    QStringList columns;
    QStringList keys;
    //! The reply's "items" (shared, not copied).
    QJsonArray items;
    //! The places in `items` of each key's leads, in reply order.
    QHash<QString, QList<qsizetype>> rows;
    //! False for a first look at a long reply (its first leads only): the counts are not known
    //! yet.
    bool complete = true;

    bool contains(const QString &key) const { return rows.contains(key); }
    qsizetype count(const QString &key) const { return rows.value(key).size(); }
    //! The lead at place `row` of `items`, as a record.
    core::ServerRecord lead(qsizetype row) const;
    //! A key's leads as records (empty for a key without leads).
    QList<core::ServerRecord> leads(const QString &key) const;
};
BoardGroups groupBoard(const QStringList &columns, const QJsonArray &items);

// ---- distribution -------------------------------------------------------------------------------

inline const QStringList kSegments{QStringLiteral("potansiyel"), QStringLiteral("pasif"),
                                   QStringLiteral("azalan")};
//! The segment's short name ("Potansiyel", "Pasif", "Azalan").
QString segmentLabel(const QString &segment);
//! A representative's figure: a whole number, a whole-number text, a real number cut toward zero;
//! anything else 0.
int parseToInt(const QJsonValue &value);
//! A typed quota: its whole number; anything else 0.
int quotaOf(const QString &text);
//! The equal share of a pool among `representatives` (whole-number division); 0 without any.
int equalShare(int poolCount, int representatives);

//! The figures of one segment the run is checked against.
struct SegmentPlan
{
    QList<int> quotas; //!< one per representative
    int poolCount = 0;
    bool categoryChosen = false;
};
//! The assigned total of a segment.
int assignedTotal(const SegmentPlan &plan);
//! The first refusal of the checks in their order, or none when the run may start. Negative
//! quotas are refused: they would hide an excess from the pool check.
std::optional<QString> distributionRefusal(const QHash<QString, SegmentPlan> &plans);

//! The run's closing message and whether it reads as a success.
struct DistributionSummary
{
    QString text;
    bool success = false;
};
DistributionSummary distributionSummary(int successes, int errors, const QStringList &errorList);
//! The progress line of one draw.
QString distributionProgress(const QString &representative, const QString &customer,
                             const QString &segment, int index, int quota, int successes,
                             int errors, int remaining);

// ---- analysis -----------------------------------------------------------------------------------

//! An analysis amount: a number, or a text with a comma or a point as decimal mark; 0 otherwise.
core::Money analysisAmount(const QJsonValue &value);
//! The sale's membership status: "abonelikdurumu", else "abonelikDurumu"; empty when absent.
QString analysisStatus(const QJsonObject &row);
struct AnalysisTotals
{
    core::Money first;
    core::Money early;
    core::Money late;
};
//! The three renewal totals of the rows, summed in kuruş.
AnalysisTotals analysisTotals(const QList<QJsonObject> &rows);

} // namespace crm
