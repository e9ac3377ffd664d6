/*
 * Holds the notice rules as functions without state: they map a type to its look, check the form's
 * input and turn stored JSON or branch records into form values and choices. The report's
 * functions build on the form's look, and isFormValid builds on descriptionError, so a change in
 * the lower one reaches both.
 */
#include "module/kayipesya/model/kayip_esya_rules.h"

#include "core/i18n/lang.h"

#include <QSet>

namespace kayipesya {

using core::Lang;

namespace {

const QColor kKeRed(0xf4, 0x43, 0x36);
const QColor kKeOrange(0xff, 0x98, 0x00);
const QColor kKeGreen(0x4c, 0xaf, 0x50);
const QColor kKeGrey(0x9e, 0x9e, 0x9e);

QString keOptionalText(const QJsonObject &notice, const char *key)
{
    // A missing key, null or a value that is no string all give an empty text, so callers cannot
    // tell these apart.
    return notice.value(QLatin1String(key)).toString();
}

} // namespace

QList<widget::SDropDownModel> ilanTipleri()
{
    return {{kTypeKayip, Lang::txt(kTypeKayip)},
            {kTypeBulundu, Lang::txt(kTypeBulundu)},
            {kTypeTeslimEdildi, Lang::txt(kTypeTeslimEdildi)}};
}

TypeLook ilanTipiLook(const QString &type)
{
    // QString::toLower ignores the system's locale, so "KAYIP" becomes "kayip" even on a Turkish
    // system, where a locale's own rule would give a dotless ı.
    const QString value = type.toLower();
    if (value == kTypeKayip)
        return {QStringLiteral("search"), kKeRed, kTypeKayip};
    if (value == kTypeBulundu)
        return {QStringLiteral("warning_amber"), kKeOrange, kTypeBulundu};
    if (value == kTypeTeslimEdildi)
        return {QStringLiteral("handshake"), kKeGreen, kTypeTeslimEdildi};
    return {QStringLiteral("help"), kKeGrey, QString()};
}

TypeLook raporTipiLook(const QString &type)
{
    // The colour stays the form's; only the icon and the label key of a delivered notice are
    // replaced below.
    TypeLook look = ilanTipiLook(type);
    if (type.toLower() == kTypeTeslimEdildi) {
        look.icon = QStringLiteral("check");
        look.labelKey = QStringLiteral("teslim_edildi");
    }
    return look;
}

QString raporTipiText(const QString &type)
{
    const TypeLook look = raporTipiLook(type);
    // The value comes back in its own spelling, as only a copy was lower-cased for the lookup.
    return look.labelKey.isEmpty() ? type : Lang::txt(look.labelKey);
}

bool isDelivered(const QJsonObject &notice)
{
    return !keOptionalText(notice, "teslimAlanKisiAdi").isEmpty();
}

std::optional<QString> descriptionError(const QString &text)
{
    const QString trimmed = text.trimmed();
    // Blank is tested first, or an empty text would be reported as too short. "  kalem  " trims to
    // 5 characters and fails the next test; exactly 10 pass.
    if (trimmed.isEmpty())
        return QStringLiteral("aciklama_bos_olamaz");
    if (trimmed.size() < kMinDescription)
        return QStringLiteral("aciklama_en_az_10_karakter");
    return std::nullopt;
}

bool isFormValid(const std::optional<QString> &type, const QString &description)
{
    // An empty type counts as none, just as in KayipEsyaNotifier::selectType.
    return type && !type->isEmpty() && !descriptionError(description);
}

QList<widget::SDropDownModel> subeler(const QList<core::ServerRecord> &branches)
{
    QList<widget::SDropDownModel> entries{{kAllBranches, Lang::txt(QStringLiteral("tum_subeler"))}};
    // Starting with "hepsi" keeps a branch record with that very id from adding a second such
    // choice. Ids "1", "", "1", "2" give the choices "hepsi", "1", "2".
    QSet<QString> seen{kAllBranches};
    for (const core::ServerRecord &branch : branches) {
        const QString id = branch.objectId();
        if (id.isEmpty() || seen.contains(id))
            continue;
        seen.insert(id);
        const QJsonValue name = branch.get(QStringLiteral("branchName"));
        // Only a name that is no string gets the substitute; an empty string stays as an empty
        // label.
        entries.append({id, name.isString() ? name.toString() : QStringLiteral("Unknown Branch")});
    }
    return entries;
}

IlanForm fillFormForEdit(const QJsonObject &notice)
{
    IlanForm form;
    form.description = keOptionalText(notice, "description");
    form.teslimAlanKisiAdi = keOptionalText(notice, "teslimAlanKisiAdi");
    form.teslimNotu = keOptionalText(notice, "teslimNotu");
    // Tested with isString so that a missing or null id stays none instead of becoming an empty
    // string; the same goes for dosyaId below.
    if (notice.value(QStringLiteral("branchId")).isString())
        form.branchId = notice.value(QStringLiteral("branchId")).toString();
    const QString type = keOptionalText(notice, "type");
    for (const widget::SDropDownModel &entry : ilanTipleri()) {
        if (entry.objectId == type)
            form.type = entry.objectId;
    }
    if (notice.value(QStringLiteral("dosyaId")).isString())
        form.dosyaId = notice.value(QStringLiteral("dosyaId")).toString();
    return form;
}

std::optional<QString> trimmedOrNone(const QString &text)
{
    const QString trimmed = text.trimmed();
    return trimmed.isEmpty() ? std::nullopt : std::optional<QString>(trimmed);
}

core::ValueKeys ilanTipiKeys()
{
    // In each pair the stored value stands first and its label key second; they differ only for
    // "teslimedildi".
    return {QStringLiteral("kayipesya: notice type"),
            {{kTypeKayip, kTypeKayip},
             {kTypeBulundu, kTypeBulundu},
             {kTypeTeslimEdildi, QStringLiteral("teslim_edildi")}}};
}

core::ValueKeys teslimDurumuKeys()
{
    return {QStringLiteral("kayipesya: delivery status"),
            {{QStringLiteral("teslim_edildi"), QStringLiteral("teslim_edildi")},
             {QStringLiteral("teslim_bekleniyor"), QStringLiteral("teslim_bekleniyor")}}};
}

} // namespace kayipesya
