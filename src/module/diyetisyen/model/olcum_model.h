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
    std::optional<QDateTime> olcumTarih() const;
    //! The date and time of `olcumTarih` as a clock in local time shows them, known without
    //! making the date-time (whose local time costs a time-zone look-up): the trends and the
    //! order of years of records read these. An invalid date when there is none.
    QDate olcumGunu() const { return m_day; }
    QTime olcumSaati() const { return m_clock; }
    bool has(const QString &key) const;
    //! The value's plain text as it arrived ("72.5", "72", a text unchanged); empty when absent.
    QString plainText(const QString &key) const;
    //! The card's text: "-" for an empty or "null" text, else the text and, with a unit, a blank
    //! and the unit.
    QString valueText(const QString &key, const QString &unit = {}) const;
    const QJsonObject &json() const { return m_json; }

private:
    QJsonObject m_json;
    QDate m_day;
    QTime m_clock;
    //! Made on first use when the record's local text was read into `m_day` and `m_clock` only.
    mutable std::optional<QDateTime> m_olcumTarih;
    mutable bool m_olcumTarihPending = false;
};

} // namespace diyetisyen
