#pragma once

// The rules of the follow-up and call pages, apart from any widget: the date cells of their
// rows, the stored codes (customer segments, call types and call outcomes) with their texts and
// colours, a call's detail text, the searches and who sees the follow button.

#include "core/i18n/value_keys.h"
#include "module/crm/model/lead/lead_rules.h"

#include <QColor>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>

namespace crm {

// Permission keys of the follow-up and call pages (module "crm").
namespace takipperm {
inline constexpr QLatin1StringView satisTemsilcileri{"satisTemsilcileri"};
inline constexpr QLatin1StringView crmHistory{"crmHistory"};
inline constexpr QLatin1StringView takiptekiMusteriler{"takiptekiMusteriler"};
inline constexpr QLatin1StringView takipEkleme{"takipEkleme"};
inline constexpr QLatin1StringView takipIptal{"takipIptal"};
inline constexpr QLatin1StringView takibinDurumunuGuncelle{"takibinDurumunuGuncelle"};
inline constexpr QLatin1StringView takipDurumSil{"takipDurumSil"};
inline constexpr QLatin1StringView takipDurumGuncelle{"takipDurumGuncelle"};
inline constexpr QLatin1StringView takipDurumOlustur{"takipDurumOlustur"};
inline constexpr QLatin1StringView takipDurumlari{"takipDurumlari"};
inline constexpr QLatin1StringView aramaListeGruplari{"aramaListeGruplari"};
inline constexpr QLatin1StringView aramaListeGruplariGuncelle{"aramaListeGruplariGuncelle"};
inline constexpr QLatin1StringView aramaHedefGuncelle{"aramaHedefGuncelle"};
} // namespace takipperm

//! A row's time as two lines, both in local time: "dd.MM.yyyy" over "HH:mm"; "-" for each
//! when the value is missing or no time.
DateCell takipDateCell(const QJsonValue &value);

//! The customer pool's segment ("segmentTipi"): its text (an unknown type as it came, in
//! capitals; "-" when missing) and its badge colour.
const core::ValueKeys &segmentKeys();
QString segmentText(const QJsonValue &type);
QColor segmentColor(const QJsonValue &type);

//! The call types ("arama_turu") and call outcomes ("arama_durumu") the server stores.
const core::ValueKeys &aramaTuruKeys();
const core::ValueKeys &aramaDurumuKeys();
//! The text of a stored code: its catalogue text, an unknown code as it came, "-" when missing.
QString aramaCodeText(const core::ValueKeys &table, const QJsonValue &code);

//! The colour and icon an outcome is shown with in one report.
struct OutcomeLook
{
    QColor color;
    //! A Material icon name; empty for none.
    QString icon;
};
//! The reports whose outcome column has a table of its own.
enum class AramaReport { olumlu, olumsuz, tum };
QColor aramaTuruColor(const QJsonValue &type);
//! Each outcome by its own table in every report: a positive one in its green with its icon, a
//! negative one in its warning colour without one. An unknown one takes the report's fallback:
//! green with a plain check in the positive report, grey without an icon elsewhere.
OutcomeLook aramaDurumuLook(AramaReport report, const QJsonValue &outcome);
bool isPositiveOutcome(const QString &code);
bool isNegativeOutcome(const QString &code);

//! The details cell of a call: the customer's answer, " | " and the caller's note, or "-".
QString aramaDetailText(const QJsonObject &row);
//! True when the details cell opens the dialog (an answer or a note).
bool aramaHasDetails(const QJsonObject &row);

//! Case-blind containment, Turkish letters kept apart ("ş" does not find "s").
bool containsIgnoringCase(const QString &text, const QString &search);
//! Containment with Turkish letters folded ("inci" finds "İnci").
bool containsFolded(const QString &text, const QString &search);

//! Whether the follow button shows: a followed customer for the release right, another one for
//! the follow right.
bool takipButtonVisible(bool followed, bool mayFollow, bool mayRelease);

//! A text value of a row, or `missing` for an absent, empty or non-text one.
QString rowText(const QJsonObject &row, const char *key, const QString &missing = QString());

} // namespace crm
