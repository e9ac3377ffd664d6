/*
 * Turns the members of a JSON object into typed values or throws. The getters look a member up
 * through one helper, give the fallback or an empty result when it is missing, and otherwise check
 * its type before converting. Narrower getters build on wider ones, as colours and indexes do on
 * integers. Each nested object gets a reader of its own that carries the path so far, so an error
 * deep in the document still names its full place.
 */
#include "widget/print/tasarim_json.h"

#include "core/i18n/lang.h"

#include <QMap>
#include <QVariant>
#include <cmath>
#include <limits>

namespace widget {

// The base is initialised before the members, so it copies both strings while they are still
// whole; only then are they moved. what() therefore holds the untranslated key.
TasarimFormatError::TasarimFormatError(QString path, QString reason)
    : std::runtime_error(QString(path + QStringLiteral(": ") + reason).toStdString())
    , m_path(std::move(path))
    , m_reason(std::move(reason))
{}

QString TasarimFormatError::message() const
{
    return m_path + QStringLiteral(": ") + core::Lang::txt(m_reason);
}

TasarimJsonReader::TasarimJsonReader(const QJsonObject &object, QString path)
    : m_object(object)
    , m_path(std::move(path))
{}

QString TasarimJsonReader::pathOf(const QString &member) const
{
    if (m_path.isEmpty())
        return member;
    // An element joins without a dot: "layers" and "[2]" give "layers[2]", and "data" below that
    // gives "layers[2].data".
    if (member.startsWith(u'['))
        return m_path + member;
    return m_path + u'.' + member;
}

TasarimJsonReader TasarimJsonReader::child(const QJsonObject &object, const QString &member) const
{
    return TasarimJsonReader(object, pathOf(member));
}

QJsonValue TasarimJsonReader::present(const QString &key) const
{
    // A missing key already reads as Undefined; turning null into the same value leaves the
    // getters a single case to test.
    const QJsonValue value = m_object.value(key);
    return value.isNull() ? QJsonValue(QJsonValue::Undefined) : value;
}

void TasarimJsonReader::fail(const QString &key, const char *reason) const
{
    throw TasarimFormatError(pathOf(key), QString::fromLatin1(reason));
}

double TasarimJsonReader::number(const QString &key, double fallback) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isDouble() || !std::isfinite(value.toDouble()))
        fail(key, "tasarim_sayi_bekleniyor");
    return value.toDouble();
}

double TasarimJsonReader::requiredNumber(const QString &key) const
{
    // Checked first, so the 0 passed below is never the result.
    if (present(key).isUndefined())
        fail(key, "tasarim_zorunlu_alan_yok");
    return number(key, 0);
}

qint64 TasarimJsonReader::integer(const QString &key, qint64 fallback) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return fallback;
    const double number = value.toDouble();
    // Beyond 2^53 a double no longer tells integers apart; no value of the form is that large.
    if (!value.isDouble() || !std::isfinite(number) || std::floor(number) != number ||
        std::fabs(number) > 9007199254740992.0)
        fail(key, "tasarim_tam_sayi_bekleniyor");
    return qint64(number);
}

quint32 TasarimJsonReader::color(const QString &key, quint32 fallback) const
{
    // Read as 64 bits so that a negative or too large number is still intact for the range test
    // instead of wrapping into a valid colour.
    const qint64 value = integer(key, fallback);
    if (value < 0 || value > qint64(std::numeric_limits<quint32>::max()))
        fail(key, "tasarim_renk_bekleniyor");
    return quint32(value);
}

int TasarimJsonReader::index(const QString &key, int fallback, int count) const
{
    // The fallback goes through the same test: with a count of 6, 0 to 5 pass, and a fallback of
    // -1 would throw for a missing member.
    const qint64 value = integer(key, fallback);
    if (value < 0 || value >= count)
        fail(key, "tasarim_gecersiz_secenek");
    return int(value);
}

bool TasarimJsonReader::boolean(const QString &key, bool fallback) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return fallback;
    if (!value.isBool())
        fail(key, "tasarim_mantiksal_bekleniyor");
    return value.toBool();
}

std::optional<QString> TasarimJsonReader::optionalText(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isString())
        fail(key, "tasarim_metin_bekleniyor");
    return value.toString();
}

QString TasarimJsonReader::text(const QString &key, const QString &fallback) const
{
    return optionalText(key).value_or(fallback);
}

QString TasarimJsonReader::requiredText(const QString &key) const
{
    const std::optional<QString> value = optionalText(key);
    if (!value)
        fail(key, "tasarim_zorunlu_alan_yok");
    return *value;
}

std::optional<QJsonObject> TasarimJsonReader::optionalObject(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return std::nullopt;
    if (!value.isObject())
        fail(key, "tasarim_nesne_bekleniyor");
    return value.toObject();
}

QJsonObject TasarimJsonReader::object(const QString &key) const
{
    return optionalObject(key).value_or(QJsonObject());
}

QJsonArray TasarimJsonReader::array(const QString &key) const
{
    const QJsonValue value = present(key);
    if (value.isUndefined())
        return {};
    if (!value.isArray())
        fail(key, "tasarim_dizi_bekleniyor");
    return value.toArray();
}

QMap<QString, QString> TasarimJsonReader::textMap(const QString &key) const
{
    QMap<QString, QString> map;
    const QJsonObject members = object(key);
    // Reads nothing itself; it only makes a failure name the entry below the map, not the map
    // alone.
    const TasarimJsonReader inner = child(members, key);
    for (auto it = members.begin(); it != members.end(); ++it) {
        // Taken straight from the iterator, not through present(), so a null entry keeps its key
        // in the map instead of counting as missing.
        const QJsonValue value = it.value();
        switch (value.type()) {
        case QJsonValue::String:
            map.insert(it.key(), value.toString());
            break;
        case QJsonValue::Double:
            // The shortest text that reads back as the number: 5 as "5", 2.5 as "2.5".
            map.insert(it.key(), value.toVariant().toString());
            break;
        case QJsonValue::Bool:
            map.insert(it.key(), value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
            break;
        case QJsonValue::Null:
            // A value nobody gave prints as nothing, never as the word "null".
            map.insert(it.key(), QString());
            break;
        default:
            inner.fail(it.key(), "tasarim_metin_bekleniyor");
        }
    }
    return map;
}

} // namespace widget
