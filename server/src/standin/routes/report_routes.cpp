// Module path "demo": a report answered in the report framework's result form ("items",
// "totalCount", "sum", "columns"), with rows that carry their schema under "__schemaData".
// Rows are made from their index, never stored, so a large set costs no database. A large page
// is streamed: its rows are written a slice at a time as the client takes them, so that the
// answer is never held whole (about 39 MB at 100,000 rows).

#include "standin/body_readers.h"
#include "standin/route_registry.h"
#include "standin/router.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace standin {

namespace {

constexpr qint64 kSeededRows = 45;
// Enough for load tests, small enough that one answer stays well below the memory of a machine.
constexpr qint64 kMaxGeneratedRows = 1000000;
// Pages above this many rows are streamed, in pieces of kRowsPerPiece rows.
constexpr qint64 kStreamAbove = 2000;
constexpr qint64 kRowsPerPiece = 500;

const QJsonArray &schema()
{
    static const QJsonArray entries{
        QJsonObject{{QStringLiteral("name"), QStringLiteral("name")},
                    {QStringLiteral("type"), QStringLiteral("string")}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("amount")},
                    {QStringLiteral("type"), QStringLiteral("number")}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("active")},
                    {QStringLiteral("type"), QStringLiteral("boolean")}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("createdAt")},
                    {QStringLiteral("type"), QStringLiteral("date")}},
        QJsonObject{{QStringLiteral("name"), QStringLiteral("branch")},
                    {QStringLiteral("type"), QStringLiteral("pointer")},
                    {QStringLiteral("pointer"),
                     QJsonObject{{QStringLiteral("table"), QStringLiteral("Branch")}}}},
    };
    return entries;
}

// Amount of row i in kuruş: deterministic, varied, never negative.
qint64 amountOf(qint64 index)
{
    return 1000 + (index * 7919) % 50000;
}

QJsonObject rowAt(qint64 index)
{
    const QDateTime created =
        QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC).addSecs(index * 3600);
    return QJsonObject{
        {QStringLiteral("objectId"), QStringLiteral("row%1").arg(index, 6, 10, QLatin1Char('0'))},
        {QStringLiteral("name"), QStringLiteral("Üye %1").arg(index + 1)},
        {QStringLiteral("amount"), double(amountOf(index)) / 100.0},
        {QStringLiteral("active"), index % 3 != 0},
        {QStringLiteral("createdAt"), created.toString(Qt::ISODateWithMs)},
        {QStringLiteral("branch"),
         QJsonObject{{QStringLiteral("objectId"), QStringLiteral("branchMerkez")},
                     {QStringLiteral("branchName"), QStringLiteral("Merkez")}}},
        {QStringLiteral("__schemaData"), schema()},
    };
}

// The envelope of a page, written out with the rows in the place of its empty "items": the
// same bytes as the envelope holding the rows, made piece by piece.
class ReportStream : public BodyStream
{
public:
    ReportStream(const QByteArray &envelope, qint64 first, qint64 end)
        : m_next(first)
        , m_end(end)
    {
        static const QByteArray emptyItems = QByteArrayLiteral("\"items\":[]");
        const qsizetype at = envelope.indexOf(emptyItems);
        Q_ASSERT(at >= 0);
        m_head = envelope.left(at + emptyItems.size() - 1);
        m_tail = envelope.mid(at + emptyItems.size() - 1);
    }

    QByteArray next() override
    {
        QByteArray piece;
        if (!m_headSent) {
            m_headSent = true;
            piece = m_head;
        }
        const qint64 stop = std::min(m_end, m_next + kRowsPerPiece);
        for (; m_next < stop; ++m_next) {
            if (m_rowsSent)
                piece += ',';
            m_rowsSent = true;
            piece += QJsonDocument(rowAt(m_next)).toJson(QJsonDocument::Compact);
        }
        if (m_next >= m_end && !m_tailSent) {
            m_tailSent = true;
            piece += m_tail;
        }
        return piece;
    }

private:
    QByteArray m_head;
    QByteArray m_tail;
    qint64 m_next;
    qint64 m_end;
    bool m_headSent = false;
    bool m_rowsSent = false;
    bool m_tailSent = false;
};

std::optional<qint64> wholeNumber(const RequestContext &context, const QString &key,
                                  qint64 fallback)
{
    if (!context.query.hasQueryItem(key))
        return fallback;
    bool ok = false;
    const qint64 value = context.query.queryItemValue(key).toLongLong(&ok);
    if (!ok || value < 0)
        return std::nullopt;
    return value;
}

// One page of the demo report. "skip" and "limit" (0: every row) page it and are echoed back
// so that callers can see what arrived; "generate" asks for that many synthetic rows instead
// of the seeded ones.
Reply demoReport(const RequestContext &context)
{
    const QString refusal = QStringLiteral("Geçersiz sayfa değerleri.");
    const QueryPage page = queryPage(
        context.query,
        {.maxLimit = kMaxGeneratedRows, .maxSkip = kMaxGeneratedRows, .refusal = refusal});
    const std::optional<qint64> generate =
        wholeNumber(context, QStringLiteral("generate"), kSeededRows);
    if (!generate || *generate > kMaxGeneratedRows)
        return error(400, refusal);

    const qint64 total = *generate;
    const qint64 first = page.begin(total);
    const qint64 end = page.end(total);
    const bool streamed = end - first > kStreamAbove;
    QJsonArray items;
    for (qint64 index = first; index < end && !streamed; ++index)
        items.append(rowAt(index));
    qint64 sum = 0;
    for (qint64 index = 0; index < total; ++index)
        sum += amountOf(index);

    Reply reply = ok(QJsonObject{
        {QStringLiteral("items"), items},
        {QStringLiteral("totalCount"), double(total)},
        {QStringLiteral("sum"), double(sum) / 100.0},
        // The server lists "name" twice, as real reports sometimes do.
        {QStringLiteral("columns"),
         QJsonArray{QStringLiteral("name"), QStringLiteral("amount"), QStringLiteral("active"),
                    QStringLiteral("createdAt"), QStringLiteral("branch"), QStringLiteral("name")}},
        {QStringLiteral("skip"), double(page.skip)},
        {QStringLiteral("limit"), double(page.limit)},
    });
    if (streamed) {
        reply.stream = std::make_shared<ReportStream>(
            QJsonDocument(reply.body).toJson(QJsonDocument::Compact), first, end);
    }
    return reply;
}

void registerReportRoutes(RouteSetup &setup)
{
    setup.routes.add("GET", QStringLiteral("demo/rapor"), demoReport, Guard::session());
}

const RouteFile registered{"report", &registerReportRoutes};

} // namespace
} // namespace standin
