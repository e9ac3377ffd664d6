#pragma once

// The studio catalogue as record-list pages, exposed for the kit's shared page tests.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>

class QWidget;

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace tavelo {

// ---------------------------------------------------------------------------------------------
// Service categories and their services

//! The service categories: name, type, branch (or every branch) and the online flag; the cards
//! show the branch, type, visibility and service count, and open the category's services.
recordlist::Descriptor kategorilerDescriptor();
//! What the categories page adds to the kit's page: the branch and type filters, the three
//! figures with the add button, the panels.
void composeKategorilerPage(recordlist::RecordListPage &page);
//! A card's open button (shown to holders of "hizmetler"), or a tap on the card, pushes the
//! category's services.
void opensCategoryServices(recordlist::RecordListPage &page);

//! The services of `category`: the service form (`HizmetFormBody`), a chip per flag.
recordlist::Descriptor hizmetlerDescriptor(QJsonObject category);
//! What the services page adds: the category header, the three figures with the add button.
void composeHizmetlerPage(recordlist::RecordListPage &page, const QJsonObject &category);

//! The categories page ("kategori_hizmetler").
QWidget *createKategorilerPage();
//! The services page of `category`.
QWidget *createHizmetlerPage(QJsonObject category);

} // namespace tavelo
