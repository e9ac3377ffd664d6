#pragma once

// The trainer bonus settings page (`PrimAyarlari`) on the record-list kit: the catalogue's
// packages with their bonus rule, the counts by bonus kind, search and filter, the package bonus
// form and the exception dialog; and the trainer bonus calculation report.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QList>

class QWidget;

namespace recordlist {
class RecordListPage;
class RecordListNotifier;
} // namespace recordlist

namespace tavelo {

//! The trainer bonus page ("primAyarlariPage") over the server's calls, those `calls` has in
//! their place, its first load started: the whole bonus list in one load, the package rule as
//! its only change, the bonus form as the form's body; the search with the bonus-kind filter,
//! the statistics panel and the exception button.
recordlist::RecordListPage *createPrimAyarlariPage(recordlist::Calls calls = {});

//! Opens the exception dialog of `paket` over `page`; the trainers are the exception choices.
//! Saved exceptions reload the page's list.
void openIstisnaDialog(recordlist::RecordListPage &page, const QJsonObject &paket,
                       QList<QJsonObject> trainers);

//! The trainer bonus calculation report (`TaveloPrimHesaplamaRapor`).
QWidget *createPrimHesaplamaRaporPage();

} // namespace tavelo
