/*
 * Reads single fields of a JSON body or query string and returns a checked value or throws a
 * Refusal with status 400. Required readers refuse a missing or null field, optional ones return
 * an empty result for it; where a type has both, they share one checker. Money is held as whole
 * kuruş: each accepted form is first brought to decimal text and then parsed from its digits, so
 * no rounding enters. Apart from these readers, refuseUnsafeTexts walks a whole body under the
 * limits that bodyLimitsOf gives for its route.
 */
#include "standin/body_readers.h"

#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace standin {

namespace {

// A rule's own refusal text takes precedence over the general one. Callers rely on this not
// returning: they use the value right after the check, without an else.
[[noreturn]] void refuse(const QString &ruleText, const QString &text)
{
    throw Refusal(400, ruleText.isEmpty() ? text : ruleText);
}

// QJsonObject::value() gives Undefined for a key that is not there, so an explicit null and a
// missing key are treated alike.
bool absent(const QJsonValue &value)
{
    return value.isUndefined() || value.isNull();
}

QString checkedText(const QJsonValue &value, const QString &key, const TextRule &rule,
                    bool emptyAllowed)
{
    if (!value.isString())
        refuse(rule.refusal, texts::fieldNotText(key));
    // Tested on the text as sent, while the length checks below use the trimmed one when the rule
    // trims.
    if (value.toString().contains(QChar(0)))
        refuse(rule.refusal, texts::fieldHasControl(key));
    const QString text = rule.trim ? value.toString().trimmed() : value.toString();
    if (text.isEmpty()) {
        // Returns before the minimum length is tested: with a minimum of 3, an optional field
        // accepts "" but refuses "ab".
        if (emptyAllowed)
            return text;
        refuse(rule.refusal, texts::fieldMissing(key));
    }
    // size() counts UTF-16 units, so a character outside the basic plane, such as an emoji, counts
    // as two.
    if (text.size() < rule.minLength)
        refuse(rule.refusal, texts::fieldTooShort(key, rule.minLength));
    if (text.size() > rule.maxLength)
        refuse(rule.refusal, texts::fieldTooLong(key, rule.maxLength));
    return text;
}

std::optional<qint64> integerOfText(const QString &text)
{
    // At most 16 digits, so toLongLong() cannot overflow. \z matches only at the very end, while $
    // would also accept a trailing newline.
    static const QRegularExpression digits(QStringLiteral("^[+-]?[0-9]{1,16}\\z"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    return text.toLongLong();
}

qint64 checkedInt(const QJsonValue &value, const QString &key, const IntRule &rule)
{
    std::optional<qint64> number;
    if (value.isDouble()) {
        const double d = value.toDouble();
        // 3.0 passes as 3 and 3.5 does not. The magnitude is tested before the cast, because
        // converting a double that does not fit in a qint64 is undefined.
        if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) <= double(kMaxJsonInteger))
            number = qint64(d);
    } else if (value.isString()) {
        // Numbers sent as text are read too; the query version of optionalInt depends on this,
        // since its values are texts.
        number = integerOfText(value.toString().trimmed());
    }
    if (!number)
        refuse(rule.refusal, texts::fieldNotInteger(key));
    if (*number < rule.min || *number > rule.max)
        refuse(rule.refusal,
               texts::fieldOutOfRange(key, QString::number(rule.min), QString::number(rule.max)));
    return *number;
}

// NotAmount and Fraction each have a refusal text of their own; checkedMoney turns OutOfRange into
// the ordinary range refusal.
enum class AmountProblem { None, NotAmount, Fraction, OutOfRange };

// A plain decimal: an optional minus, digits, and optionally '.' or ',' with more digits.
AmountProblem kurusOfDecimal(const QString &text, qint64 *kurus)
{
    // "12", "12.5" and "-12,50" match; "+5", ".5", "5." and the grouped "1.234,50" do not.
    static const QRegularExpression decimal(QStringLiteral("^(-?)([0-9]+)(?:[.,]([0-9]+))?\\z"));
    const QRegularExpressionMatch match = decimal.match(text);
    if (!match.hasMatch())
        return AmountProblem::NotAmount;
    const QString whole = match.captured(2);
    const QString fraction = match.captured(3);
    // A single separator is read as the decimal one, so "1.234" counts as three decimals and is
    // refused, not taken as one thousand two hundred and thirty-four.
    if (fraction.size() > 2)
        return AmountProblem::Fraction;
    // Beyond 15 digits the amount is far outside any range, and qint64 could overflow.
    if (whole.size() > 15)
        return AmountProblem::OutOfRange;
    // The fraction is padded on the right: "12,5" gives 12 * 100 + 50 = 1250. Without a fraction
    // the padding yields "00" and adds nothing.
    qint64 value = whole.toLongLong() * 100 + fraction.leftJustified(2, u'0').toLongLong();
    // The sign is applied to the finished sum, so "-12,50" becomes -1250 and "-0,50" becomes -50;
    // parsed with the whole part, the minus of "-0" would be lost.
    if (!match.captured(1).isEmpty())
        value = -value;
    *kurus = value;
    return AmountProblem::None;
}

// Only for the refusal texts, in Turkish notation: 125000 becomes "1.250,00". The division as
// double never feeds back into an amount.
QString liraText(qint64 kurus)
{
    return QLocale(QLocale::Turkish, QLocale::Turkey).toString(double(kurus) / 100.0, 'f', 2);
}

qint64 checkedMoney(const QJsonValue &value, const QString &key, const MoneyRule &rule)
{
    QString text;
    if (value.isDouble()) {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            refuse(rule.refusal, texts::fieldNotAmount(key));
        // The shortest text that reads back as the same number: 12.5 stays "12.5" and a
        // number that is not a whole kuruş shows its third decimal.
        text = QString::number(d, 'f', QLocale::FloatingPointShortest);
    } else if (value.isString()) {
        text = value.toString().trimmed();
    } else {
        refuse(rule.refusal, texts::fieldNotAmount(key));
    }
    qint64 kurus = 0;
    // The refusing cases need no break, since refuse() does not return.
    switch (kurusOfDecimal(text, &kurus)) {
    case AmountProblem::None:
        break;
    case AmountProblem::NotAmount:
        refuse(rule.refusal, texts::fieldNotAmount(key));
    case AmountProblem::Fraction:
        refuse(rule.refusal, texts::fieldFractionOfKurus(key));
    case AmountProblem::OutOfRange:
        // Places the amount just above the range, so the check below refuses it with the range
        // text, also when the oversized number was negative. A rule's maximum must therefore stay
        // below the largest qint64.
        kurus = rule.maxKurus + 1;
        break;
    }
    if (kurus < rule.minKurus || kurus > rule.maxKurus)
        refuse(rule.refusal,
               texts::fieldOutOfRange(key, liraText(rule.minKurus), liraText(rule.maxKurus)));
    return kurus;
}

bool checkedBool(const QJsonValue &value, const QString &key, const QString &refusal)
{
    // Only JSON true and false pass; 1 and "true" are refused.
    if (!value.isBool())
        refuse(refusal, texts::fieldNotBoolean(key));
    return value.toBool();
}

// `longTexts` is set below the member whose texts of one key may be longer.
void checkTexts(const QJsonValue &value, const QString &key, const BodyLimits *longTexts)
{
    if (value.isString()) {
        const QString text = value.toString();
        if (text.contains(QChar(0)))
            throw Refusal(400, texts::fieldHasControl(key));
        // std::max lets a route raise the limit but not lower it below that of a document text.
        const int maxLength = longTexts && key == longTexts->longTextKey
                                  ? std::max(longTexts->longTextLength, textlimit::kDocument)
                                  : textlimit::kDocument;
        if (text.size() > maxLength)
            throw Refusal(400, texts::fieldTooLong(key, maxLength));
    } else if (value.isArray()) {
        // Items are checked under the key of their array, so a list under the long-text key gets
        // the longer limit for each item.
        for (const QJsonValue item : value.toArray())
            checkTexts(item, key, longTexts);
    } else if (value.isObject()) {
        const QJsonObject object = value.toObject();
        for (auto it = object.begin(); it != object.end(); ++it) {
            // The name is cut before it goes into the refusal, so an oversized key is not sent
            // back in full.
            if (it.key().contains(QChar(0)) || it.key().size() > textlimit::kName)
                throw Refusal(400, texts::fieldUnknown(it.key().left(textlimit::kName)));
            // The limits travel down unchanged, so the long-text key is recognised at any depth
            // below the member.
            checkTexts(it.value(), it.key(), longTexts);
        }
    }
}

} // namespace

// Looks up by method, a space and the route pattern, with ":id" as written and not an actual id.
// Base64 turns 3 bytes into 4 characters, so a 5 MB picture takes about 6.7 MB and fits in the 7
// MB text limit. The result refers to static constants and stays valid after the call.
const BodyLimits &bodyLimitsOf(const QString &route)
{
    // A print design carries its pictures inside (up to 5 MB each, written as base64 data
    // addresses), so its image sources may be far longer than a document text; the body as a
    // whole stays within 8 MB.
    static const BodyLimits design{.maxBytes = 8 * 1024 * 1024,
                                   .longTextsUnder = QStringLiteral("tasarim"),
                                   .longTextKey = QStringLiteral("imageSource"),
                                   .longTextLength = 7 * 1024 * 1024};
    static const QHash<QString, BodyLimits> routes{
        {QStringLiteral("POST sistem/cikti-tasarim-kaydet"), design},
        {QStringLiteral("PATCH sistem/cikti-tasarim-guncelle/:id"), design},
    };
    static const BodyLimits defaults;
    const auto found = routes.constFind(route);
    return found == routes.cend() ? defaults : *found;
}

void refuseUnsafeTexts(const QJsonObject &body, const BodyLimits &limits)
{
    for (auto it = body.begin(); it != body.end(); ++it) {
        if (it.key().contains(QChar(0)) || it.key().size() > textlimit::kName)
            throw Refusal(400, texts::fieldUnknown(it.key().left(textlimit::kName)));
        // The longer limit holds only below the named top-level member: "imageSource" inside
        // "tasarim" gets it, while "imageSource" directly in the body keeps the document limit.
        const bool longer = !limits.longTextKey.isEmpty() && it.key() == limits.longTextsUnder;
        checkTexts(it.value(), it.key(), longer ? &limits : nullptr);
    }
}

QString requireText(const QJsonObject &body, const QString &key, const TextRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(rule.refusal, texts::fieldMissing(key));
    // An empty text, or a blank one under a trimming rule, is refused like a missing field.
    return checkedText(value, key, rule, false);
}

std::optional<QString> optionalText(const QJsonObject &body, const QString &key,
                                    const TextRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return std::nullopt;
    // An empty text comes back as a present value, so a caller can tell a field sent empty from
    // one not sent.
    return checkedText(value, key, rule, true);
}

qint64 requireInt(const QJsonObject &body, const QString &key, const IntRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(rule.refusal, texts::fieldMissing(key));
    return checkedInt(value, key, rule);
}

std::optional<qint64> optionalInt(const QJsonObject &body, const QString &key, const IntRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return std::nullopt;
    return checkedInt(value, key, rule);
}

std::optional<qint64> optionalInt(const QUrlQuery &query, const QString &key, const IntRule &rule)
{
    // Only a missing key counts as not given: "key=" goes on to checkedInt and is refused as no
    // integer, whereas queryPage falls back to its default for an empty value.
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return checkedInt(QJsonValue(query.queryItemValue(key, QUrl::FullyDecoded)), key, rule);
}

QueryPage queryPage(const QUrlQuery &query, const PageRule &rule)
{
    const QString refusal = rule.refusal.isEmpty() ? texts::badPaging() : rule.refusal;
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,16}\\z"));
    // Reads one paging number. An empty or missing value gives the fallback, which is not measured
    // against min and max, so a rule's default has to be sensible by itself. The pattern has no
    // sign, so "-1" is refused there, and its 16 digits keep toLongLong() from overflowing.
    const auto read = [&](const QString &key, qint64 min, qint64 max, qint64 fallback) {
        const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
        if (text.isEmpty())
            return fallback;
        if (!digits.match(text).hasMatch())
            throw Refusal(400, refusal);
        const qint64 value = text.toLongLong();
        if (value < min || value > max)
            throw Refusal(400, refusal);
        return value;
    };
    QueryPage page;
    page.limit = read(QStringLiteral("limit"), rule.minLimit, rule.maxLimit, rule.defaultLimit);
    page.skip = read(QStringLiteral("skip"), 0, rule.maxSkip, 0);
    return page;
}

qint64 requireMoney(const QJsonObject &body, const QString &key, const MoneyRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(rule.refusal, texts::fieldMissing(key));
    return checkedMoney(value, key, rule);
}

std::optional<qint64> optionalMoney(const QJsonObject &body, const QString &key,
                                    const MoneyRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return std::nullopt;
    return checkedMoney(value, key, rule);
}

std::optional<qint64> optionalDisplayMoney(const QJsonObject &body, const QString &key,
                                           const MoneyRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return std::nullopt;
    // Requires the displayed form with exactly two decimals: "1.234,50" and "1234,50" match,
    // "1.23,50" and "12" do not. This has to be settled before the dots are removed, because
    // afterwards a wrong grouping could not be seen.
    static const QRegularExpression display(
        QStringLiteral("^-?(?:[0-9]{1,3}(?:\\.[0-9]{3})+|[0-9]+),[0-9]{2}$"));
    // A value that is not text becomes empty, which the pattern refuses. "1.234,50" goes on as
    // "1234,50" and yields 123450 kuruş.
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    if (!display.match(text).hasMatch())
        refuse(rule.refusal, texts::fieldNotAmount(key));
    // Without its grouping the text is a plain decimal, read by the one money reader.
    return checkedMoney(QJsonValue(QString(text).remove(u'.')), key, rule);
}

// 1250 becomes 12.5, which checkedMoney writes as "12.5" and reads as 1250 again.
double moneyToWire(qint64 kurus)
{
    // One correctly rounded division: the nearest number to the decimal, so it reads back as
    // the same kuruş.
    return double(kurus) / 100.0;
}

bool requireBool(const QJsonObject &body, const QString &key, const QString &refusal)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(refusal, texts::fieldMissing(key));
    return checkedBool(value, key, refusal);
}

std::optional<bool> optionalBool(const QJsonObject &body, const QString &key,
                                 const QString &refusal)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return std::nullopt;
    return checkedBool(value, key, refusal);
}

QJsonArray requireList(const QJsonObject &body, const QString &key, const ListRule &rule)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(rule.refusal, texts::fieldMissing(key));
    if (!value.isArray())
        throw Refusal(400, texts::fieldNotList(key));
    const QJsonArray list = value.toArray();
    // An empty list counts as missing only where the rule asks for content.
    if (rule.nonEmpty && list.isEmpty())
        refuse(rule.refusal, texts::fieldMissing(key));
    return list;
}

QJsonArray optionalList(const QJsonObject &body, const QString &key)
{
    // Missing and null give an empty list; any other value goes through requireList, so something
    // that is not a list is still refused.
    if (absent(body.value(key)))
        return {};
    return requireList(body, key);
}

bool isPlainId(const QString &id)
{
    // ASCII letters, digits, '_' and '-' only, 1 to 64 of them; empty texts and a trailing newline
    // fail.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-]{1,64}\\z"));
    return plain.match(id).hasMatch();
}

namespace {

//! The ids of a JSON array text; none when the text is not one, or holds anything but plain ids.
std::optional<QStringList> idsOfArrayText(const QString &text)
{
    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &parseError);
    if (parseError.error != QJsonParseError::NoError || !document.isArray())
        return std::nullopt;
    QStringList ids;
    for (const QJsonValue item : document.array()) {
        // One bad item rejects the whole text, so a caller does not work with part of a selection.
        // "[]" gives an empty list, which is distinct from no result.
        if (!item.isString() || !isPlainId(item.toString()))
            return std::nullopt;
        ids.append(item.toString());
    }
    return ids;
}

} // namespace

std::optional<QSet<QString>> optionalBranchFilter(const QUrlQuery &query, const QString &key)
{
    const QString text = query.queryItemValue(key, QUrl::FullyDecoded).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    const auto refuse = [] { throw Refusal(400, QStringLiteral("Geçersiz şube filtresi.")); };
    // '[' cannot occur in a plain id, so the first character decides between the two forms: abc
    // gives a set of one, ["a","b"] a set of two, and repeated ids collapse.
    if (!text.startsWith(u'[')) {
        if (!isPlainId(text))
            refuse();
        return QSet<QString>{text};
    }
    const std::optional<QStringList> ids = idsOfArrayText(text);
    // This local `refuse` throws, so the lines below can use `ids` without another test.
    if (!ids)
        refuse();
    // An empty selection means no branch chosen: every branch.
    if (ids->isEmpty())
        return std::nullopt;
    return QSet<QString>(ids->begin(), ids->end());
}

QStringList optionalIdListText(const QJsonObject &body, const QString &key, const QString &refusal)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        return {};
    const QString text = value.isString() ? value.toString().trimmed() : QString();
    if (value.isString() && text.isEmpty())
        return {};
    // The field holds a text that itself contains a JSON array; an array sent directly is no
    // string and is refused. A blank text has already been answered with an empty list.
    const std::optional<QStringList> ids =
        value.isString() ? idsOfArrayText(text) : std::optional<QStringList>();
    if (!ids)
        throw Refusal(400, refusal.isEmpty()
                               ? QStringLiteral("\"%1\" bir kimlik listesi olmalıdır.").arg(key)
                               : refusal);
    return *ids;
}

QString requireId(const QJsonObject &body, const QString &key, const QString &refusal)
{
    const QJsonValue value = body.value(key);
    if (absent(value) || (value.isString() && value.toString().isEmpty()))
        refuse(refusal, texts::fieldMissing(key));
    // The id is not trimmed: one with a space around it is refused, not corrected.
    if (!value.isString() || !isPlainId(value.toString()))
        refuse(refusal, texts::fieldNotId(key));
    return value.toString();
}

QString requireOneOf(const QJsonObject &body, const QString &key, const QStringList &allowed,
                     const QString &refusal)
{
    const QJsonValue value = body.value(key);
    if (absent(value))
        refuse(refusal, texts::fieldMissing(key));
    // The comparison is exact, including case. Testing the type first matters because toString()
    // gives an empty text for a number, which would match a list that allows the empty choice.
    if (!value.isString() || !allowed.contains(value.toString()))
        refuse(refusal, texts::fieldNotOneOf(key, allowed.join(QStringLiteral(", "))));
    return value.toString();
}

} // namespace standin
