#pragma once

// `OlcumModel`: one body measurement as the server sends it. Values keep the JSON form they
// arrived in (a number or a text); the two dates are read into local time.

#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QLoggingCategory>
#include <QString>
#include <optional>

Q_DECLARE_LOGGING_CATEGORY(lcDiyetisyenOlcumPayload)

namespace diyetisyen {

//! One chip of a measurement: its JSON key, label and unit (empty for none).
struct OlcumField
{
    const char *key;
    const char *label;
    const char *unit;
};
//! The 23 values a measurement card shows, in their order.
const QList<OlcumField> &olcumCardFields();

class OlcumModel
{
public:
    //! Reads a measurement. The record is health data: it goes to the log only under the
    //! payload category, which is off by default.
    static OlcumModel fromJson(const QJsonObject &json);

    QString objectId() const { return m_json.value(QStringLiteral("objectId")).toString(); }
    QString description() const { return m_json.value(QStringLiteral("description")).toString(); }
    //! "olcumTarih", else "createdAt", in local time.
    std::optional<QDateTime> olcumTarih() const { return m_olcumTarih; }
    bool has(const QString &key) const;
    //! The value's plain text as it arrived ("72.5", "72", a text unchanged); empty when absent.
    QString plainText(const QString &key) const;
    //! The card's text: "-" for an empty or "null" text, else the text and, with a unit, a blank
    //! and the unit.
    QString valueText(const QString &key, const QString &unit = {}) const;
    const QJsonObject &json() const { return m_json; }

private:
    QJsonObject m_json;
    std::optional<QDateTime> m_olcumTarih;
};

} // namespace diyetisyen
