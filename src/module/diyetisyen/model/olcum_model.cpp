/*
 * Wraps one measurement's JSON and settles only its date while reading. `fromJson` keeps the whole
 * object and takes one of two paths: a zoneless text fills the day and clock and leaves the
 * date-time pending, while anything else goes through `planDate` at once. `olcumTarih` completes
 * the pending case on first use. The text getters build on each other over the kept JSON,
 * `plainText` giving the bare value and `valueText` adding the dash or the unit.
 */
#include "module/diyetisyen/model/olcum_model.h"

#include "core/api/api_log.h"
#include "module/diyetisyen/model/plan_rules.h"
#include "report/model/value_text.h"
#include "template/template.h"

#include <QJsonDocument>

Q_LOGGING_CATEGORY(lcDiyetisyenOlcumPayload, "stravon.diyetisyen.olcum.payload", QtWarningMsg)

namespace diyetisyen {

const QList<OlcumField> &olcumCardFields()
{
    // Built once on the first call; later calls return the same list, so references to it stay
    // valid.
    static const QList<OlcumField> fields{
        {"boy", "Boy", "cm"},
        {"kilo", "Kilo", "kg"},
        {"bmi", "BMI", ""},
        {"omuz", "Omuz", "cm"},
        {"gogus", "Göğüs", "cm"},
        {"gogus_alt", "Göğüs Alt", "cm"},
        {"bel", "Bel", "cm"},
        {"karin", "Karın", "cm"},
        {"kalca", "Kalça", "cm"},
        {"basen", "Basen", "cm"},
        {"sagKol", "Sağ Kol", "cm"},
        {"solKol", "Sol Kol", "cm"},
        {"sagUstBacak", "Sağ Üst Bacak", "cm"},
        {"solUstBacak", "Sol Üst Bacak", "cm"},
        {"sagBaldir", "Sağ Baldır", "cm"},
        {"solBaldir", "Sol Baldır", "cm"},
        {"yagOran", "Yağ Oranı", "%"},
        {"kasOran", "Kas Oranı", "%"},
        {"suOran", "Su Oranı", "%"},
        {"metebolizmaYasi", "Metabolizma Yaşı", ""},
        {"icOrganYagi", "İç Organ Yağı", ""},
        {"kemikKutlesi", "Kemik Kütlesi", ""},
        {"fizikselAktivite", "Fiziksel Aktivite", ""},
    };
    return fields;
}

OlcumModel OlcumModel::fromJson(const QJsonObject &json)
{
    // The redacted text is built only when the category's debug level is on, as `qCDebug` skips
    // its arguments otherwise.
    qCDebug(lcDiyetisyenOlcumPayload).noquote() << core::redactedJson(json);
    OlcumModel model;
    model.m_json = json;
    // The forms store the local time as text: its clock is the text's, and the date-time waits
    // until a card shows it.
    const auto olcumTarih = json.constFind(QLatin1StringView("olcumTarih"));
    if (olcumTarih != json.constEnd() && olcumTarih->isString()) {
        const std::optional<tmpl::Template::ServerClock> clock =
            tmpl::Template::serverClock(olcumTarih->toString());
        // A UTC clock must not take this path, since its local day can differ: 23:30 UTC is
        // already 02:30 of the next day at UTC+3.
        if (clock && !clock->utc) {
            model.m_day = clock->date;
            model.m_clock = clock->time;
            model.m_olcumTarihPending = true;
            return model;
        }
    }
    model.m_olcumTarih = planDate(json.value(QStringLiteral("olcumTarih")));
    // Also reached when "olcumTarih" is present but gives no date, not just when it is absent.
    if (!model.m_olcumTarih)
        model.m_olcumTarih = planDate(json.value(QStringLiteral("createdAt")));
    if (model.m_olcumTarih) {
        model.m_day = model.m_olcumTarih->date();
        model.m_clock = model.m_olcumTarih->time();
    }
    return model;
}

std::optional<QDateTime> OlcumModel::olcumTarih() const
{
    // The first call writes the mutable members although the method is const; a copy made before
    // it builds its own date-time.
    if (m_olcumTarihPending) {
        // What reading the text as a date would have given (tmpl::Template::toDate).
        m_olcumTarih = QDateTime(m_day, m_clock, Qt::LocalTime);
        m_olcumTarihPending = false;
    }
    return m_olcumTarih;
}

bool OlcumModel::has(const QString &key) const
{
    // An empty text counts as present here, although `valueText` shows it as "-".
    const QJsonValue value = m_json.value(key);
    return !value.isUndefined() && !value.isNull();
}

QString OlcumModel::plainText(const QString &key) const
{
    const QJsonValue value = m_json.value(key);
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return report::valueText(value);
}

QString OlcumModel::valueText(const QString &key, const QString &unit) const
{
    const QString text = plainText(key);
    if (text.isEmpty() || text == QLatin1StringView("null"))
        return QStringLiteral("-");
    return unit.isEmpty() ? text : text + u' ' + unit;
}

} // namespace diyetisyen
