/*
 * Builds the JSON bodies for segments, strategies and flow items, and reads a strategy's stored
 * goals back into rows. Values go straight from the field structs into an ordered object, so the
 * sequence of insert calls is the key order of the body. Nothing is validated or kept between
 * calls. Goals make a round trip: stratejiHedefleri reads them as stored, and stratejiBody trims
 * them on the way out.
 */
#include "module/crm/model/segment/segment_bodies.h"

#include <QJsonObject>

namespace crm {

namespace {

// Absent and blank both end as null: no value gives null, "   " gives null, " Evet " gives "Evet".
QJsonValue textOrNull(const std::optional<QString> &text)
{
    if (!text)
        return QJsonValue::Null;
    const QString trimmed = text->trimmed();
    return trimmed.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(trimmed);
}

} // namespace

core::OrderedJsonObject segmentBody(const QString &name, const QString &description)
{
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), name.trimmed());
    body.insert(QStringLiteral("description"), description.trimmed());
    return body;
}

// A missing or non-array "hedefler" gives an empty list. An entry that is no object still yields a
// row with two empty texts, so the rows keep the count and positions of the stored array.
QList<StratejiHedef> stratejiHedefleri(const QJsonObject &strateji)
{
    QList<StratejiHedef> goals;
    for (const QJsonValue &goal : strateji.value(QLatin1String("hedefler")).toArray()) {
        const QJsonObject object = goal.toObject();
        goals.append({object.value(QLatin1String("hedef")).toString(),
                      object.value(QLatin1String("olcum")).toString()});
    }
    return goals;
}

core::OrderedJsonObject stratejiBody(const StratejiFields &strateji)
{
    // QJsonObject keeps its keys sorted, not in insertion order; "hedef" sorts before "olcum", so
    // a plain object is enough here. A new key would land at its alphabetical place.
    QJsonArray goals;
    for (const StratejiHedef &goal : strateji.hedefler)
        goals.append(QJsonObject{{QStringLiteral("hedef"), goal.hedef.trimmed()},
                                 {QStringLiteral("olcum"), goal.olcum.trimmed()}});
    core::OrderedJsonObject body;
    body.insert(QStringLiteral("name"), strateji.name.trimmed());
    body.insert(QStringLiteral("type"), strateji.type.trimmed());
    body.insert(QStringLiteral("aciklama"), strateji.aciklama.trimmed());
    body.insert(QStringLiteral("hedefler"), goals);
    body.insert(QStringLiteral("startDate"), QJsonValue::Null);
    body.insert(QStringLiteral("expiryDate"), QJsonValue::Null);
    return body;
}

// isQuestion decides which texts count, whatever else the struct holds: with isQuestion false,
// questionText "A" and answerText " Evet ", the body carries a null question, the answer "Evet"
// and a null description.
core::OrderedJsonObject akisKalemBody(const AkisKalemFields &kalem)
{
    const bool question = kalem.isQuestion;
    core::OrderedJsonObject body;
    // The id is sent untrimmed; only an absent or empty one becomes null.
    body.insert(QStringLiteral("parentId"), kalem.parentId && !kalem.parentId->isEmpty()
                                                ? QJsonValue(*kalem.parentId)
                                                : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("isQuestion"), question);
    body.insert(QStringLiteral("questionText"),
                question ? textOrNull(kalem.questionText) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("answerText"),
                question ? QJsonValue(QJsonValue::Null) : textOrNull(kalem.answerText));
    body.insert(QStringLiteral("answerType"), QJsonValue::Null);
    body.insert(QStringLiteral("description"),
                question ? textOrNull(kalem.description) : QJsonValue(QJsonValue::Null));
    body.insert(QStringLiteral("orderNo"), kalem.orderNo);
    return body;
}

} // namespace crm
