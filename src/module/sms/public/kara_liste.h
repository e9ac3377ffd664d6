#pragma once

// The SMS blacklist as a record-list page: the numbers to which the club's SMS service sends
// nothing, each listed number a record of its own; a number is added through the kit's form,
// removed from its card after a question, or removed as typed through the bar's
// "kara_listeden_cikart". Exposed here for the kit's shared page tests.

#include "page/record_list/record_list_page.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

namespace recordlist {
class RecordListPage;
}

namespace sms {

//! The record of one listed entry: its text form (a number the server sends as a figure in its
//! decimal digits) as `gsmNo` and as the record's id, offering no rename.
QJsonObject karaListeRecord(const QJsonValue &element);

//! The blacklist ("svKaraListeSorgula", opened full screen from the SMS home under "kara_liste")
//! over the server's calls, those `calls` has in their place, its first load started: the app bar
//! with "kara_listeden_cikart" in its middle and "kara_liste_ekle" at its end, the framed empty
//! panel "kara_liste_bos".
recordlist::RecordListPage *createKaraListePage(recordlist::Calls calls = {});

} // namespace sms
