#pragma once

// The rules of a lost-property notice, apart from any page: its three types with their icons
// and colours, the delivery rule, the description check, the branch choices and the form a
// stored notice fills.

#include "core/i18n/value_keys.h"
#include "core/model/server_record.h"
#include "widget/dropdown/drop_down_model.h"

#include <QColor>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace kayipesya {

//! The notice types, in the order they are offered.
inline const QString kTypeKayip = QStringLiteral("kayip");
inline const QString kTypeBulundu = QStringLiteral("bulundu");
inline const QString kTypeTeslimEdildi = QStringLiteral("teslimedildi");
//! The branch choice "every branch" (none on the wire).
inline const QString kAllBranches = QStringLiteral("hepsi");
//! The shortest description a new notice takes, trimmed.
inline constexpr int kMinDescription = 10;

//! How a type is shown: its icon, colour and label key (none for an unknown value).
struct TypeLook
{
    QString icon;
    QColor colour;
    QString labelKey;
};

//! The three types as drop-down entries: the value and its translated label.
QList<widget::SDropDownModel> ilanTipleri();
//! The look of `type` in the form, chosen on the value lower-cased: search in red, an outlined
//! warning in orange, a handshake in green; any other value a grey question mark without label.
TypeLook ilanTipiLook(const QString &type);
//! The look of `type` in the report: as the form's, but "teslimedildi" is labelled
//! "teslim_edildi" with a check mark, and an unknown value labels itself (untranslated).
TypeLook raporTipiLook(const QString &type);
//! The report's label of `type`: the translated key, an unknown value as it is.
QString raporTipiText(const QString &type);

//! Delivered exactly when "teslimAlanKisiAdi" is present and not empty; the type does not count.
bool isDelivered(const QJsonObject &notice);

//! The key of the description's error: "aciklama_bos_olamaz" when blank,
//! "aciklama_en_az_10_karakter" under 10 characters trimmed; none when it passes.
std::optional<QString> descriptionError(const QString &text);
//! A notice may be added: a type is chosen and the description passes.
bool isFormValid(const std::optional<QString> &type, const QString &description);

//! The branch choices: "hepsi" labelled "tum_subeler", then each branch with an id, labelled
//! with its "branchName" ("Unknown Branch" without one); a repeated id keeps its first entry.
QList<widget::SDropDownModel> subeler(const QList<core::ServerRecord> &branches);

//! What the form holds for one notice.
struct IlanForm
{
    QString description;
    QString teslimAlanKisiAdi;
    QString teslimNotu;
    std::optional<QString> branchId;
    //! One of the three type values: an unknown or missing type fills as "kayip".
    QString type = kTypeKayip;
    std::optional<QString> dosyaId;
};
//! The form a stored notice fills.
IlanForm fillFormForEdit(const QJsonObject &notice);

//! A typed text for the wire: trimmed, none when blank.
std::optional<QString> trimmedOrNone(const QString &text);

//! The notice types and the delivery statuses as the module shows them.
core::ValueKeys ilanTipiKeys();
core::ValueKeys teslimDurumuKeys();

} // namespace kayipesya
