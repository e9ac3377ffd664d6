/*
 * Builds the filter choices, cleans single cell values, searches and splits loaded rows, and
 * carries a member's tags from load to save. For tags, splitEtiketler reads the server's list into
 * three groups, etiketRefusal checks a new text against a list, and etiketSaveBody joins the
 * groups again. The functions keep no state and return new values, so the caller holds the lists
 * between these steps.
 */
#include "module/crm/model/sadakat/sadakat_rules.h"

#include "core/i18n/lang.h"

namespace crm {

using core::Lang;

QList<SadakatOption> thresholdOptions(const QString &suffixKey)
{
    // The leading entry has an empty id, which chosenValue passes on as "", not as none.
    QList<SadakatOption> options{{QString(), Lang::txt(QStringLiteral("fark_etmez"))}};
    for (int n = 1; n <= 7; ++n)
        options.append({QString::number(n), QString::number(n) + u' ' + Lang::txt(suffixKey)});
    return options;
}

QList<SadakatOption> conditionOptions()
{
    return {{QStringLiteral("AND"), Lang::txt(QStringLiteral("ve"))},
            {QStringLiteral("OR"), Lang::txt(QStringLiteral("yada"))}};
}

QList<SadakatOption> subscriptionOptions()
{
    return {{QStringLiteral("hepsi"), Lang::txt(QStringLiteral("hepsi"))},
            {QStringLiteral("aktif"), Lang::txt(QStringLiteral("aktifler"))},
            {QStringLiteral("pasif"), Lang::txt(QStringLiteral("pasifler"))}};
}

std::optional<QString> chosenValue(const std::optional<SadakatOption> &choice)
{
    // Nothing chosen and the "fark_etmez" entry stay distinct: the first gives none, the second an
    // empty text.
    if (!choice)
        return std::nullopt;
    return choice->id;
}

QString shownPhone(const QJsonValue &gsmNo)
{
    // A number that is not stored as text also gives an empty cell.
    const QString text = gsmNo.isString() ? gsmNo.toString() : QString();
    if (text == u"+90" || text == u"+9")
        return {};
    return text;
}

int wholeCount(const QJsonValue &value)
{
    if (value.isDouble())
        return value.toInt();
    bool number = false;
    // toString is empty for anything but text, so a flag, null or missing value fails the
    // conversion and gives 0. The fraction of a text is cut off: " 12.7 " gives 12.
    const double read = value.toString().trimmed().toDouble(&number);
    return number ? int(read) : 0;
}

QList<QJsonObject> vipSearch(const QList<QJsonObject> &rows, const QString &text)
{
    if (text.isEmpty())
        return rows;
    const QString wanted = text.toLower();
    QList<QJsonObject> found;
    for (const QJsonObject &row : rows) {
        if (row.value(QStringLiteral("customername")).toString().toLower().contains(wanted))
            found.append(row);
    }
    return found;
}

int vipLevel(const QJsonObject &row)
{
    // toInt falls back to 0 for text and for fractions, and the clamp bounds the rest: 7 becomes 5
    // and -2 becomes 0.
    return std::clamp(row.value(QStringLiteral("vipLevel")).toInt(0), 0, 5);
}

KaraListeSplit splitKaraListe(const QList<core::ServerRecord> &entries)
{
    KaraListeSplit split;
    for (const core::ServerRecord &entry : entries) {
        const QJsonValue remove = entry.get(QStringLiteral("remove"));
        // Without this check toBool would read a missing "remove" as false and list the entry as
        // in force.
        if (!remove.isBool())
            continue;
        (remove.toBool() ? split.removed : split.inForce).append(entry);
    }
    return split;
}

// The key names differ from those fromJson reads ("etiketTipi", "etiket"), so this output cannot
// be read back with fromJson.
QJsonObject EtiketModel::toJson() const
{
    return {{QStringLiteral("type"), type}, {QStringLiteral("value"), value}};
}

EtiketModel EtiketModel::fromJson(const QJsonObject &json)
{
    EtiketModel tag{json.value(QStringLiteral("etiketTipi")).toString(),
                    json.value(QStringLiteral("etiket")).toString()};
    const QJsonValue id = json.value(QStringLiteral("objectId"));
    // The id stays unset when it is missing or not text, which keeps such a tag apart from one
    // with an empty id.
    if (id.isString())
        tag.objectId = id.toString();
    return tag;
}

const core::ValueKeys &etiketKindKeys()
{
    static const core::ValueKeys keys{
        QStringLiteral("crm: tag kind"),
        {{kEtiketHobi, QStringLiteral("hobi")}, {kEtiketIlgiAlani, QStringLiteral("ilgi_alani")}}};
    return keys;
}

QString etiketKind(const QJsonValue &kind)
{
    // Ignores case, whereas splitEtiketler compares exactly: a tag of kind "Hobi" gets the hobby
    // label but lands among the others.
    const QString lower = kind.toString().toLower();
    return lower == kEtiketHobi || lower == kEtiketIlgiAlani ? lower : QString();
}

QString etiketKindLabel(const QJsonValue &kind)
{
    const QString known = etiketKind(kind);
    return known.isEmpty() ? QStringLiteral("-") : Lang::txt(etiketKindKeys().keyOf(known));
}

EtiketSet splitEtiketler(const QJsonArray &results)
{
    EtiketSet set;
    for (const QJsonValue &value : results) {
        const EtiketModel tag = EtiketModel::fromJson(value.toObject());
        // The page edits the two kinds as the server spells them; any other is kept as it came.
        if (tag.type == kEtiketHobi)
            set.hobiler.append(tag);
        else if (tag.type == kEtiketIlgiAlani)
            set.ilgiAlanlari.append(tag);
        else
            set.others.append(tag);
    }
    return set;
}

// The kind selects the message, and any kind but "hobi" gets the texts for interests. The tags'
// own types are not compared, so the caller passes the list of that one kind.
std::optional<QString> etiketRefusal(const QList<EtiketModel> &list, const QString &kind,
                                     const QString &text)
{
    const bool hobby = kind == kEtiketHobi;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return hobby ? QStringLiteral("hobi_bos_olamaz") : QStringLiteral("ilgi_alani_bos_olamaz");
    // " Yoga " is refused when the list holds "yoga".
    const QString lower = trimmed.toLower();
    for (const EtiketModel &tag : list) {
        if (tag.value.toLower() == lower)
            return hobby ? QStringLiteral("bu_hobi_zaten_ekli")
                         : QStringLiteral("bu_ilgi_alani_zaten_ekli");
    }
    return std::nullopt;
}

QJsonArray etiketSaveBody(const EtiketSet &set)
{
    QJsonArray body;
    // The others must be part of the body, or a save would leave out tags the page does not show.
    // An empty set gives an empty array.
    for (const QList<EtiketModel> *list : {&set.hobiler, &set.ilgiAlanlari, &set.others}) {
        for (const EtiketModel &tag : *list)
            body.append(tag.toJson());
    }
    return body;
}

} // namespace crm
