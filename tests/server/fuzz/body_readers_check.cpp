/*
 * Feeds one byte string to the request readers and aborts the process through qFatal as soon as a
 * property fails. checkBodyReaders hands the same bytes to checkBody, which takes them as a JSON
 * object, and to checkPage, which takes them as a query. Both wrap their reader calls in reads(),
 * which turns a refusal into false, so a check on a value runs only when a value came back. No
 * state is kept between calls.
 */
#include "body_readers_check.h"

#include "standin/body_readers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtGlobal>

using namespace standin;

namespace fuzzcheck {

namespace {

// Runs a reader; true when it returned, false when it refused as it should.
template <typename Read> bool reads(Read read)
{
    // Only a Refusal is caught: an exception of another type leaves this function and ends the run
    // as a failure.
    try {
        read();
        return true;
    } catch (const Refusal &refusal) {
        if (refusal.status() != 400 || refusal.text().isEmpty())
            qFatal("a reader refused without a 400 and a text");
        return false;
    }
}

// Checks an accepted amount twice: against its rule, then by writing it with moneyToWire and
// reading that under the same rule. A refusal of the second read is as much a failure as a
// different amount.
void checkMoney(const QJsonObject &body, const QString &key, const MoneyRule &rule)
{
    qint64 kurus = 0;
    if (!reads([&] { kurus = requireMoney(body, key, rule); }))
        return;
    if (kurus < rule.minKurus || kurus > rule.maxKurus)
        qFatal("an amount outside its rule was accepted");
    const QJsonObject wire{{key, moneyToWire(kurus)}};
    qint64 again = 0;
    if (!reads([&] { again = requireMoney(wire, key, rule); }) || again != kurus)
        qFatal("an amount does not read back from its wire form");
}

void checkBody(const QByteArray &bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Arrays, malformed JSON and the query seeds stop here; they matter to checkPage only.
    if (!document.isObject())
        return;
    const QJsonObject body = document.object();
    for (auto it = body.begin(); it != body.end(); ++it) {
        const QString &key = it.key();
        checkMoney(body, key, {});
        // The lower bound is widened so that negative amounts such as -0.01 can also reach the
        // round trip.
        checkMoney(body, key, {.minKurus = -kMaxMoneyKurus});
        std::optional<qint64> shown;
        if (reads(
                [&] { shown = optionalDisplayMoney(body, key, {.minKurus = -kMaxMoneyKurus}); }) &&
            shown && (*shown < -kMaxMoneyKurus || *shown > kMaxMoneyKurus))
            qFatal("a shown amount outside its rule was accepted");

        const IntRule range{.min = -1000, .max = 1000};
        qint64 number = 0;
        if (reads([&] { number = requireInt(body, key, range); }) &&
            (number < range.min || number > range.max))
            qFatal("an integer outside its rule was accepted");

        const TextRule textRule{.minLength = 2, .maxLength = 8};
        QString text;
        if (reads([&] { text = requireText(body, key, textRule); }) &&
            (text.size() < textRule.minLength || text.size() > textRule.maxLength ||
             text != text.trimmed()))
            qFatal("a text outside its rule was accepted");
        // The result is dropped on purpose: the call still proves that a refusal is a 400 with a
        // text.
        reads([&] { optionalText(body, key, textRule); });

        QString id;
        if (reads([&] { id = requireId(body, key); }) && !isPlainId(id))
            qFatal("an id that is not plain was accepted");
        reads([&] { optionalBool(body, key); });
        reads([&] { optionalInt(body, key); });
        QStringList ids;
        if (reads([&] { ids = optionalIdListText(body, key); }))
            for (const QString &listed : std::as_const(ids))
                if (!isPlainId(listed))
                    qFatal("an id list holding an id that is not plain was accepted");

        // A list is taken only as a list, never read from another type as an empty one.
        const QJsonValue sent = body.value(key);
        QJsonArray list;
        // An array must come back element for element; of the other types only null may pass, and
        // only as an empty list.
        if (reads([&] { list = optionalList(body, key); }) &&
            !(sent.isArray() ? list == sent.toArray() : sent.isNull() && list.isEmpty()))
            qFatal("a value that is not a list was read as one");
        if (reads([&] { list = requireList(body, key, {.nonEmpty = true}); }) &&
            (!sent.isArray() || list.isEmpty()))
            qFatal("a missing or empty list was accepted");
    }
}

// The input as a query ("skip=5&limit=10"): a page inside its rule or a refusal, and a page
// that stays inside every list.
void checkPage(const QByteArray &bytes)
{
    const QUrlQuery query(QString::fromUtf8(bytes));
    const QList<PageRule> rules{
        {},
        {.defaultLimit = 30, .maxLimit = 1000},
        {.defaultLimit = 20, .minLimit = 1, .maxLimit = 100, .maxSkip = 1000},
    };
    for (const PageRule &rule : rules) {
        QueryPage page;
        if (!reads([&] { page = queryPage(query, rule); }))
            continue;
        // The default limit is exempt from the bounds. Under the third rule 20 or 1 to 100 passes,
        // while 500 or a skip of 1001 must have been refused.
        if (page.skip < 0 || page.skip > rule.maxSkip ||
            (page.limit != rule.defaultLimit &&
             (page.limit < rule.minLimit || page.limit > rule.maxLimit)))
            qFatal("a page outside its rule was accepted");
        // With a skip of 1000, a list of one entry must still give begin and end within 0 to 1.
        for (const qsizetype count : {qsizetype(0), qsizetype(1), qsizetype(1000)}) {
            const qsizetype begin = page.begin(count);
            const qsizetype end = page.end(count);
            if (begin < 0 || begin > end || end > count)
                qFatal("a page reaches outside its list");
        }
    }
}

} // namespace

void checkBodyReaders(const QByteArray &input)
{
    checkBody(input);
    checkPage(input);
}

} // namespace fuzzcheck
