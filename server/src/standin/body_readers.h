#pragma once

#include "standin/envelope.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUrlQuery>
#include <algorithm>
#include <optional>

// Readers of request values that throw Refusal (400, a text from texts::) instead of returning
// a half-read value, so that a handler reads its input in one line a field:
//
//     const QString name = requireText(context.body, QStringLiteral("name"), {.maxLength = 100});
//     const qint64 price = requireMoney(context.body, QStringLiteral("price"));
//     const auto days = optionalInt(context.body, QStringLiteral("durationDays"), {.min = 1});
//
// "require" readers refuse a missing or null value; "optional" readers return none for it and
// refuse only a value that is there but wrong. Every rule takes `refusal`: one text that
// replaces every refusal of that reader, for routes whose texts are older than these.

namespace standin {

//! The largest amount a money field takes, in kuruş: ten billion lira, far below the 2^53 up to
//! which a JSON number is exact.
constexpr qint64 kMaxMoneyKurus = 1'000'000'000'000LL;
//! The largest whole number an integer field takes by default (exact in a JSON number).
constexpr qint64 kMaxJsonInteger = (qint64(1) << 53) - 1;

//! The longest text of each kind a body may carry, in characters. Every text of every body is
//! held to kDocument and refused with a NUL (refuseUnsafeTexts); a reader holds its field to
//! its kind.
namespace textlimit {
//! A name, a title, a code.
constexpr int kName = 200;
//! One line: an address, a reason, a search.
constexpr int kLine = 1000;
//! A note, a description, a message.
constexpr int kNote = 10'000;
//! A whole document sent as a text (a layout's JSON).
constexpr int kDocument = 64 * 1024;
} // namespace textlimit

//! What one route lets its body hold beyond the bounds every body keeps.
struct BodyLimits
{
    //! The largest body in bytes (413 above it); 0 leaves only the listener's bound.
    qint64 maxBytes = 0;
    //! Texts whose own key is `longTextKey`, anywhere below the body's member `longTextsUnder`,
    //! may be `longTextLength` characters long (a picture kept in a design as a data address).
    //! They still may not hold a NUL.
    QString longTextsUnder = {};
    QString longTextKey = {};
    int longTextLength = 0;
};

//! The limits of the route "METHOD pattern" ("POST sistem/cikti-tasarim-kaydet"): the one table
//! of the routes whose bodies differ from the rest, read by the dispatcher before a route runs.
//! Every other route gets the defaults.
const BodyLimits &bodyLimitsOf(const QString &route);

//! Refuses (400, naming the key) a body any of whose texts, at any depth and keys included,
//! holds a NUL or is longer than textlimit::kDocument (or, where `limits` allows, its longer
//! bound). The dispatcher runs it on every body before a route reads it.
void refuseUnsafeTexts(const QJsonObject &body, const BodyLimits &limits = {});

struct TextRule
{
    //! After trimming; a text shorter than one character counts as missing.
    int minLength = 1;
    int maxLength = textlimit::kLine;
    //! Passwords keep their spaces.
    bool trim = true;
    QString refusal = {};
};
QString requireText(const QJsonObject &body, const QString &key, const TextRule &rule = {});
//! An empty text is returned as it is (a field being cleared); minLength applies to others.
std::optional<QString> optionalText(const QJsonObject &body, const QString &key,
                                    const TextRule &rule = {});

struct IntRule
{
    qint64 min = -kMaxJsonInteger;
    qint64 max = kMaxJsonInteger;
    QString refusal = {};
};
//! A JSON number without a fraction (1 and 1.0 alike), or a text of digits.
qint64 requireInt(const QJsonObject &body, const QString &key, const IntRule &rule = {});
std::optional<qint64> optionalInt(const QJsonObject &body, const QString &key,
                                  const IntRule &rule = {});
//! A query item of digits ("?limit=20"); none when the item is absent.
std::optional<qint64> optionalInt(const QUrlQuery &query, const QString &key,
                                  const IntRule &rule = {});

//! The largest page and the furthest skip a list query may ask for unless its rule sets its own:
//! far above any club's rows, so that a value beyond them is a fault of the caller.
constexpr qint64 kMaxPageLimit = 100'000;
constexpr qint64 kMaxPageSkip = 10'000'000;

//! How a list query's page is read (see queryPage).
struct PageRule
{
    //! The page when "limit" is absent or empty; 0 is every row.
    qint64 defaultLimit = 0;
    //! 0 lets "limit" 0 ask for every row (what a report's page size "all" sends); 1 refuses it.
    qint64 minLimit = 0;
    qint64 maxLimit = kMaxPageLimit;
    qint64 maxSkip = kMaxPageSkip;
    //! The one text of every refusal; texts::badPaging() when empty.
    QString refusal = {};
};
struct QueryPage
{
    //! 0: every row from `skip` on.
    qint64 limit = 0;
    qint64 skip = 0;

    //! The index of the page's first row among `count` rows, and the index after its last.
    qsizetype begin(qsizetype count) const { return qsizetype(std::min<qint64>(skip, count)); }
    qsizetype end(qsizetype count) const
    {
        return limit == 0 ? count : qsizetype(std::min<qint64>(count, skip + limit));
    }
    //! Whether the row at `index` is on the page.
    bool holds(qsizetype index) const
    {
        return index >= skip && (limit == 0 || index < skip + limit);
    }
};
//! The page a list query asks for, the one reader of "skip" and "limit" of every paged route:
//! whole numbers of digits, "skip" from 0 to `maxSkip` (0 when absent or empty) and "limit"
//! from `minLimit` to `maxLimit` (`defaultLimit` when absent or empty). Anything else (a sign,
//! a fraction, a word, a number beyond the bounds) is refused with 400.
QueryPage queryPage(const QUrlQuery &query, const PageRule &rule = {});

struct MoneyRule
{
    qint64 minKurus = 0;
    qint64 maxKurus = kMaxMoneyKurus;
    QString refusal = {};
};
//! An amount in lira as the wire carries it, a JSON number (12.5) or a text ("12.50", "12,50"),
//! read exactly into kuruş (1250). Refuses a fraction of a kuruş (12.505), NaN, infinity,
//! grouping ("1.234,56"), exponents in texts and amounts outside the rule's range.
qint64 requireMoney(const QJsonObject &body, const QString &key, const MoneyRule &rule = {});
std::optional<qint64> optionalMoney(const QJsonObject &body, const QString &key,
                                    const MoneyRule &rule = {});
//! An amount as a form field shows it, the Turkish money text: "150,00", "1.500,00", "-7,00"
//! (a comma and two decimals, points only as thousands grouping). A JSON number or any other
//! text ("150.00", "1.50,00") is refused; none for a missing or null value.
std::optional<qint64> optionalDisplayMoney(const QJsonObject &body, const QString &key,
                                           const MoneyRule &rule = {});
//! The wire form of an amount in kuruş: the JSON number of lira (1250 → 12.5).
double moneyToWire(qint64 kurus);

//! Only JSON true and false; "true" as a text or 1 are refused.
bool requireBool(const QJsonObject &body, const QString &key, const QString &refusal = {});
std::optional<bool> optionalBool(const QJsonObject &body, const QString &key,
                                 const QString &refusal = {});

struct ListRule
{
    //! An empty list is refused like a missing one.
    bool nonEmpty = false;
    //! Replaces the refusal of a missing (or, with nonEmpty, empty) list.
    QString refusal = {};
};
//! A JSON array. Any other value (an object, a text, a number, a boolean) is refused, naming
//! the key, whatever the rule: read as an empty list it would drop what it carried.
QJsonArray requireList(const QJsonObject &body, const QString &key, const ListRule &rule = {});
//! An empty list for a missing or null value; any other value but an array is refused as by
//! requireList.
QJsonArray optionalList(const QJsonObject &body, const QString &key);

//! A record's objectId: 1 to 64 letters, digits, '_' or '-'.
QString requireId(const QJsonObject &body, const QString &key, const QString &refusal = {});
bool isPlainId(const QString &id);

//! The branch filter of a list query (`key`, "branch" by default): one branch objectId, or a
//! JSON array text of them. None (every branch) when absent, empty or an empty array; any
//! other text is refused (400) rather than read as "every branch".
std::optional<QSet<QString>> optionalBranchFilter(const QUrlQuery &query,
                                                  const QString &key = QStringLiteral("branch"));

//! A list of record ids that a body of texts carries as one JSON array text ("[\"a\",\"b\"]",
//! what a server function is sent for a list): "", a missing value and "[]" are the empty list.
//! Any other text, an array holding anything but plain ids, or a value that is not a text is
//! refused (400, `refusal`, else naming the key).
QStringList optionalIdListText(const QJsonObject &body, const QString &key,
                               const QString &refusal = {});

//! A text that is one of `allowed`, exactly.
QString requireOneOf(const QJsonObject &body, const QString &key, const QStringList &allowed,
                     const QString &refusal = {});

} // namespace standin
