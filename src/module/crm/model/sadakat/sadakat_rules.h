#pragma once

// The rules of the VIP, loyalty, blacklist and tag pages and reports, apart from any widget:
// the filter options, the query values they send, the tag kinds, the VIP search, the blacklist
// split, the tag rules and the body a tag save sends.

#include "core/i18n/value_keys.h"
#include "core/model/server_record.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace crm {

// ---- filter options -------------------------------------------------------------------------

//! One drop-down choice: its identifier (sent as it is; "" for "fark_etmez") and its label.
struct SadakatOption
{
    QString id;
    QString label;
};

//! "fark_etmez", then 1 to 7 followed by the text of `suffixKey` ("gun_ve_uzeri",
//! "defa_ve_uzeri", "gun_ve_alti").
QList<SadakatOption> thresholdOptions(const QString &suffixKey);
//! "AND" ("ve") and "OR" ("yada").
QList<SadakatOption> conditionOptions();
//! "hepsi", "aktif" ("aktifler"), "pasif" ("pasifler").
QList<SadakatOption> subscriptionOptions();
//! The value a choice sends: none while nothing is chosen, else the option's identifier.
std::optional<QString> chosenValue(const std::optional<SadakatOption> &choice);

// ---- phones --------------------------------------------------------------------------------

//! The phone cell's number: empty for a missing value and for the bare prefixes "+90" and "+9".
QString shownPhone(const QJsonValue &gsmNo);

// ---- counts --------------------------------------------------------------------------------

//! A "totalCount" as a whole number: a number as it is, a text of a decimal number read, 0 for
//! anything else ("abc", a missing value).
int wholeCount(const QJsonValue &value);

// ---- VIP -----------------------------------------------------------------------------------

//! The rows whose "customername" holds `text` anywhere, both lower-cased without regard to the
//! locale; every row for an empty text. Keeps the rows' order.
QList<QJsonObject> vipSearch(const QList<QJsonObject> &rows, const QString &text);
//! A row's level: "vipLevel" as a whole number from 0 to 5 (0 when missing).
int vipLevel(const QJsonObject &row);

// ---- blacklist ------------------------------------------------------------------------------

struct KaraListeSplit
{
    QList<core::ServerRecord> inForce;
    QList<core::ServerRecord> removed;
};
//! The member's entries by "remove": false in force, true removed; any other value in neither.
KaraListeSplit splitKaraListe(const QList<core::ServerRecord> &entries);

// ---- tags ----------------------------------------------------------------------------------

inline const QString kEtiketHobi = QStringLiteral("hobi");
inline const QString kEtiketIlgiAlani = QStringLiteral("ilgialani");

//! One tag of one member.
struct EtiketModel
{
    QString type;
    QString value;
    //! Set on a tag loaded from the server; never sent.
    std::optional<QString> objectId = {};

    //! {"type", "value"}.
    QJsonObject toJson() const;
    //! From the server's {"etiketTipi", "etiket", "objectId"}.
    static EtiketModel fromJson(const QJsonObject &json);
};

//! The tag kinds and their catalogue keys ("ilgialani" shows "ilgi_alani").
const core::ValueKeys &etiketKindKeys();
//! A kind's label: its catalogue text compared lower-cased, "-" for a missing or other kind.
QString etiketKindLabel(const QJsonValue &kind);
//! "hobi" or "ilgialani" for a kind that is one of them in any case, else empty.
QString etiketKind(const QJsonValue &kind);

//! A member's tags as loaded: the two kinds the page edits, and the rest, kept to be sent back.
struct EtiketSet
{
    QList<EtiketModel> hobiler;
    QList<EtiketModel> ilgiAlanlari;
    QList<EtiketModel> others;
};
EtiketSet splitEtiketler(const QJsonArray &results);

//! Why `text` cannot join `list` as a tag: the refusal's catalogue key, or none when it can.
//! The text is compared trimmed and lower-cased with the list's tags.
std::optional<QString> etiketRefusal(const QList<EtiketModel> &list, const QString &kind,
                                     const QString &text);
//! What a save sends: the hobbies, the interests, then the tags of other kinds as loaded.
QJsonArray etiketSaveBody(const EtiketSet &set);

} // namespace crm
