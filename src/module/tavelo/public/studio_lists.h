#pragma once

// The studio catalogue of the trainer assistant as record-list pages: the rooms of each branch,
// the service categories and the services of a category.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <memory>

class QWidget;

namespace core {
class ServerRecord;
} // namespace core

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace tavelo {

// =============================================================================================
// Rooms (`TaveloOdalarPage`): the rooms of the branch chosen in the app bar, counted by kind;
// adding a room to that branch and editing a room's name, branch and single-session flag.

//! The rooms page the module's "odalar" route opens ("odalarPage") over the server's calls, those
//! `calls` has in their place, its first load started. The branches are its scopes (the app's
//! branch list, loaded first where it is not yet), its list the rooms of the chosen branch. Over
//! the kit's page: the branch choice over the cards (the first branch chosen at the start, the
//! chosen one kept while the app's list changes, none through its empty entry), the figures over
//! the cards, the placeholder while no branch is chosen, the add into the chosen branch and the
//! form's lead lines.
recordlist::RecordListPage *createOdalarPage(recordlist::Calls calls = {});

//! The room counts of the figures.
struct OdaSayilari
{
    int toplam = 0;
    int tekSeans = 0;
    int cokluSeans = 0;
};
OdaSayilari odaSayilari(const QList<QJsonObject> &odalar);
//! A room's single-session flag ("onlySingleSeans", `flagOn`).
bool tekSeansli(const QJsonObject &oda);
//! The name of branch `id` among `branches`: its "branchName"; "bilinmeyen_sube" (translated)
//! for an empty id, an unknown one or a branch without a name.
QString subeAdi(const QString &id, const QList<core::ServerRecord> &branches);
//! The branch a room card names: the room's "subeadi", else `subeAdi` of its "branchId".
QString odaSubeAdi(const QJsonObject &oda, const QList<core::ServerRecord> &branches);
//! The branch choices: one per branch with an "objectId", in order, labelled with its
//! "branchName" or "Unknown Branch".
QList<recordlist::Choice> odaSubeSecenekleri(const QList<core::ServerRecord> &branches);

// =============================================================================================
// Service categories (`TaveloKategorilerPage`) and the services of one (`TaveloHizmetlerPage`).

//! The categories page ("kategori_hizmetler", "taveloKategorilerPage") over the server's calls,
//! those `calls` has in their place, its first load started: name, type, branch (or every
//! branch) and the online flag; the cards show the branch, type, visibility and service count;
//! the branch and type filters, the three figures with the add button, the panels. A card's open
//! button (shown to holders of "hizmetler"), or a tap on the card, pushes the category's
//! services; the categories load again when that page closes.
recordlist::RecordListPage *createKategorilerPage(recordlist::Calls calls = {});
//! The services page of `category` ("taveloHizmetlerPage"), likewise: the service form
//! (`HizmetFormBody`), a chip per flag, the category header, the three figures with the add
//! button.
recordlist::RecordListPage *createHizmetlerPage(QJsonObject category, recordlist::Calls calls = {});
//! The services' description alone, for the benchmark of their cards.
recordlist::Descriptor hizmetlerDescriptor(QJsonObject category);

} // namespace tavelo
