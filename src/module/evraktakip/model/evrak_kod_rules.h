#pragma once

// The rules of the special codes, the templates and their items that the pages apply: what a
// removed record is, the code drop-down, the name and day-count rules, the searches, the short
// id of a card. Rules give translation keys; the pages show their texts.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <optional>

namespace evraktakip {

//! True when the record's "remove" is JSON true; missing or any other value: not removed.
bool isRemovedRecord(const QJsonObject &record);
//! The records that are not removed, in their order.
QList<QJsonObject> liveRecords(const QList<QJsonObject> &records);

//! The drop-down of special codes: first "" labelled with the text of "seciniz", then, in
//! order, each code that is not removed and whose "objectId" is a text that is not empty,
//! labelled with its name or "Bilinmeyen Kod" when it has none.
QList<recordlist::Choice> ozelKodDropdownList(const QList<QJsonObject> &codes);

//! A name, trimmed: empty gives `emptyKey`, one character `shortKey`, two or more nothing.
std::optional<QString> nameRefusal(const QString &name, const QString &emptyKey,
                                   const QString &shortKey);
//! A day count, trimmed: blank is valid (0); not a decimal integer "gecerli_sayi_girin"; below
//! 0 "negatif_sayi_olamaz"; above 9999 "cok_buyuk_sayi"; else valid.
std::optional<QString> dayCountRefusal(const QString &text);
//! The count a day-count text stands for once valid (blank: 0).
int dayCountOf(const QString &text);

//! Whether `text` (trimmed; empty matches all) is in the record's name, both lower-cased by the
//! default Unicode rules (a missing name is empty).
bool nameMatches(const QJsonObject &record, const QString &text);
//! The same over the name or the description.
bool nameOrDescriptionMatches(const QJsonObject &record, const QString &text);

//! "ID: " and the whole "objectId"; empty without one.
QString idText(const QJsonObject &record);

} // namespace evraktakip
