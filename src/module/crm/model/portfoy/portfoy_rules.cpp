/*
 * Turns the raw JSON values of list rows into badge, cell and export texts, and the filter and
 * branch choices into options and sent values. Nearly every value passes through prText first,
 * which reduces a missing, null or nested value to empty text, and the callers then pick "-", a
 * grey badge or a catalogue text for it. Badges look codes up in lower case. No state is kept
 * apart from constant tables, and catalogue texts are fetched on each call.
 */
#include "module/crm/model/portfoy/portfoy_rules.h"

#include "core/i18n/lang.h"
#include "module/crm/crm_constants.h"
#include "module/crm/model/lead/lead_rules.h"
#include "template/template.h"

#include <QDateTime>

namespace crm {

using core::Lang;

namespace {

const QColor kBadgeGrey(0x9E, 0x9E, 0x9E);

// Gives text, numbers and flags as text and everything else (missing, null, array, object) as an
// empty string. The callers depend on that empty result to choose their placeholder.
QString prText(const QJsonValue &value)
{
    if (value.isString())
        return value.toString();
    if (value.isDouble())
        return QString::number(value.toDouble());
    if (value.isBool())
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    return {};
}

} // namespace

// The order of the pairs is also the order of the segment filter, because segmentOptions walks
// this table.
const core::ValueKeys &portfoySegmentKeys()
{
    static const core::ValueKeys keys{
        QStringLiteral("crm: portfolio segment"),
        {{QStringLiteral("aktif_lead"), QStringLiteral("aktif_lead")},
         {QStringLiteral("aktif"), QStringLiteral("aktif")},
         {QStringLiteral("azalan"), QStringLiteral("azalan")},
         {QStringLiteral("pasif"), QStringLiteral("pasif")},
         {QStringLiteral("potansiyel"), QStringLiteral("potansiyel")}}};
    return keys;
}

std::optional<PortfoyBadge> leadStatusBadge(const QJsonValue &status)
{
    // A missing state must leave before the lookup, since prText would turn it into empty text and
    // the cell would get an empty grey badge instead of none.
    if (status.isUndefined() || status.isNull())
        return std::nullopt;
    const QString value = prText(status).toLower();
    // The table holds codes and colours but no texts: it is built once, while the label is looked
    // up on each call.
    static const QList<std::pair<QString, QColor>> colours{
        {QStringLiteral("new"), QColor(0x21, 0x96, 0xF3)},
        {QStringLiteral("contacted"), QColor(0x00, 0xBC, 0xD4)},
        {QStringLiteral("qualified"), QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("proposal"), QColor(0xFF, 0x98, 0x00)},
        {QStringLiteral("negotiation"), QColor(0xFF, 0x57, 0x22)},
        {QStringLiteral("won"), QColor(0x38, 0x8E, 0x3C)},
        {QStringLiteral("lost"), QColor(0xF4, 0x43, 0x36)}};
    for (const auto &[code, colour] : colours) {
        // The catalogue is asked with the table's own lower-case code, so "WON" and "won" both
        // reach the key of "won".
        if (code == value)
            return PortfoyBadge{Lang::txt(leadStatusKeys().keyOf(code)), colour};
    }
    return PortfoyBadge{value.toUpper(), kBadgeGrey};
}

// Works like leadStatusBadge but always returns a badge, so the export can take its text without a
// check.
PortfoyBadge segmentBadge(const QJsonValue &segment)
{
    if (segment.isUndefined() || segment.isNull())
        return {QStringLiteral("-"), kBadgeGrey};
    const QString value = prText(segment).toLower();
    // These codes have to match those of portfoySegmentKeys: one added there but not here would
    // still be offered in the filter, yet its badge would be capitals on grey.
    static const QList<std::pair<QString, QColor>> colours{
        {QStringLiteral("aktif_lead"), QColor(0x9C, 0x27, 0xB0)},
        {QStringLiteral("aktif"), QColor(0x4C, 0xAF, 0x50)},
        {QStringLiteral("pasif"), QColor(0xF4, 0x43, 0x36)},
        {QStringLiteral("azalan"), QColor(0xFF, 0x98, 0x00)},
        {QStringLiteral("potansiyel"), QColor(0x21, 0x96, 0xF3)}};
    for (const auto &[code, colour] : colours) {
        if (code == value)
            return {Lang::txt(portfoySegmentKeys().keyOf(code)), colour};
    }
    return {value.toUpper(), kBadgeGrey};
}

QList<PortfoyOption> segmentOptions()
{
    // The first entry has an empty id and an empty label; it stands for no particular segment.
    QList<PortfoyOption> options{{QString(), QString()}};
    for (const auto &[code, key] : portfoySegmentKeys().keys)
        options.append({code, Lang::txt(key)});
    return options;
}

QList<PortfoyOption> dayOptions()
{
    const QString under = Lang::txt(QStringLiteral("gun_alti"));
    QList<PortfoyOption> options;
    options.reserve(365);
    for (int n = 1; n <= 365; ++n)
        options.append({QString::number(n), QString::number(n) + u' ' + under});
    return options;
}

bool dayFilterShown(const std::optional<QString> &segment)
{
    // No segment, the empty entry, "aktif" and "azalan" all show the filter. The comparison is
    // exact, unlike the badges, because the ids come from the option list and not from a row.
    return !segment || !QStringList{QStringLiteral("pasif"), QStringLiteral("potansiyel"),
                                    QStringLiteral("aktif_lead")}
                            .contains(*segment);
}

// With segment "pasif" and days "30" nothing is sent; with "aktif" and "30" it sends "30".
std::optional<QString> sentDays(const std::optional<QString> &segment,
                                const std::optional<QString> &days)
{
    return dayFilterShown(segment) ? days : std::nullopt;
}

QList<PortfoyOption> subeDropdownList(const QJsonArray &branches)
{
    QList<PortfoyOption> list;
    for (const QJsonValue &entry : branches) {
        // An entry that is not an object becomes an empty object here, so it has no id and is
        // skipped below.
        const QJsonObject branch = entry.toObject();
        const QString id = prText(branch.value(QStringLiteral("objectId")));
        if (id.isEmpty())
            continue;
        const QJsonValue name = branch.value(QStringLiteral("branchName"));
        // The fallback label is for a name that is missing or not text; a name that is present but
        // empty stays empty.
        list.append({id, name.isString() ? name.toString() : QStringLiteral("Unknown Branch")});
    }
    return list;
}

QStringList pickerStart(const QStringList &chosen, const QList<PortfoyOption> &branches)
{
    // The chosen ids are returned as they are, without checking them against the list. Nothing
    // chosen and nothing listed gives an empty result.
    if (!chosen.isEmpty())
        return chosen;
    QStringList all;
    for (const PortfoyOption &branch : branches)
        all.append(branch.id);
    return all;
}

QStringList definedBranches(const QStringList &chosen, const QList<PortfoyOption> &branches)
{
    // Shares pickerStart so that the branches a definition is sent for are the same ones the
    // picker would tick at its start.
    return pickerStart(chosen, branches);
}

QString branchFieldText(const QStringList &chosen, const QList<PortfoyOption> &branches)
{
    if (chosen.isEmpty())
        return Lang::txt(QStringLiteral("sube_secin"));
    QStringList labels;
    // Walking the branches and not the chosen ids gives list order: chosen "b2", "b1" in a list
    // b1, b2 shows the label of b1 first. A chosen id that is not listed adds no label.
    for (const PortfoyOption &branch : branches) {
        if (chosen.contains(branch.id))
            labels.append(branch.label);
    }
    return labels.join(QStringLiteral(", "));
}

DateCell recordDateCell(const QJsonValue &value)
{
    std::optional<QDateTime> moment;
    // A conversion that throws is logged and treated like a missing date, so one bad value costs a
    // row its date and not the whole page.
    try {
        moment = tmpl::Template::toDate(value);
    } catch (const std::exception &error) {
        qCDebug(lcCrm).noquote() << "Date format error: " << error.what();
        moment.reset();
    }
    if (!moment || !moment->isValid())
        return {QStringLiteral("-"), QStringLiteral("-")};
    // Converting before formatting can move the day as well as the hour: 22:30 UTC on the 5th is
    // 01:30 on the 6th at UTC+3.
    const QDateTime local = moment->toLocalTime();
    return {local.toString(QStringLiteral("dd.MM.yyyy")), local.toString(QStringLiteral("HH:mm"))};
}

bool isWomanValue(const QJsonValue &value)
{
    return prText(value) == u"true";
}

QString genderText(const QJsonValue &value)
{
    // There is no third text: a missing or null flag gives the text of "erkek".
    return Lang::txt(isWomanValue(value) ? QStringLiteral("kadin") : QStringLiteral("erkek"));
}

QString dashText(const QJsonValue &value)
{
    const QString text = prText(value);
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QString exportDate(const QJsonValue &value)
{
    const QString text = tmpl::Template::getDate(value, QStringLiteral("dd-MM-yyyy"));
    return text.isEmpty() ? QStringLiteral("-") : text;
}

QStringList portfoyExportRow(const QJsonObject &row)
{
    const auto v = [&row](const char *key) { return row.value(QLatin1String(key)); };
    // The segment goes through segmentBadge, so the file carries the translated text the badge
    // shows, and "-" for a missing segment.
    const QJsonValue segment = v("segmentTipi");
    return {dashText(v("temsilciAdi")),  dashText(v("nameSurname")),  dashText(v("gsmNo")),
            dashText(v("leadStatus")),   dashText(v("leadCategory")), dashText(v("paketAdi")),
            exportDate(v("expiryDate")), dashText(v("branchName")),   segmentBadge(segment).text};
}

QStringList customersExportRow(const QJsonObject &row, const QString &representativeName)
{
    const auto v = [&row](const char *key) { return row.value(QLatin1String(key)); };
    const QString name = prText(v("nameSurname"));
    // The order of the values is the order of the columns. Unlike the portfolio export, an empty
    // date, phone or "vatandaslikNo" stays empty here, while an empty name becomes the text of
    // "bilinmiyor".
    return {tmpl::Template::getDate(v("createdAt"), QStringLiteral("dd-MM-yyyy")),
            representativeName.isEmpty() ? QStringLiteral("-") : representativeName,
            prText(v("gsmNo")),
            name.isEmpty() ? Lang::txt(QStringLiteral("bilinmiyor")) : name,
            prText(v("vatandaslikNo")),
            genderText(v("isWoman"))};
}

} // namespace crm
