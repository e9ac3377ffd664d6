#pragma once

// The rules of the shelf pages as plain functions: which inputs the shelf dialog shows, what
// the state switches send, and the texts and signs of the shelf settings' cells.

#include "module/otomat/api/otomat_api.h"

#include <QJsonObject>
#include <QString>
#include <QStringList>
#include <optional>

namespace otomat {

//! The inputs of the shelf dialog in order, by their label keys: a machine on MDB chooses its
//! shelves by code and has no shelf number, motor number or sugar choice.
QStringList rafDialogFields(const QJsonObject &machine);

//! What the shelf dialog starts with: a new shelf's fields empty, an existing one's from its
//! record (numbers as their text; an absent value leaves its field empty).
struct RafForm
{
    QString motorAdi;
    QString motorKod;
    QString raf;
    QString motor;
    bool needExtra = false;
};
RafForm rafFormFrom(const std::optional<QJsonObject> &shelf);

//! The definition the dialog sends: every text trimmed.
RafTanim rafTanim(const RafForm &form, const QString &otomatId, const QString &updateKod);

//! A record's "objectId".
QString recordId(const QJsonObject &record);

//! A flag of a shelf record; absent counts as false.
bool rafFlag(const QJsonObject &shelf, const QString &key);

//! The state a shelf's on/off switch sends: the state it switches to (true: switched off).
bool rafSwitchedDisable(const QJsonObject &shelf);
//! The stock control a shelf's switch sends: the state it switches to.
bool rafSwitchedStokKontrolu(const QJsonObject &shelf);

//! Whether the shelf carries a product (a "product" with an "objectId").
bool rafHasProduct(const QJsonObject &shelf);

//! The texts of a shelf settings row; an empty text is an empty cell.
struct RafCells
{
    QString motorAdi;
    QString motorKod;
    //! The product's name; empty without a product ("urun_tanimli_degil" is shown).
    QString product;
    bool hasProduct = false;
    //! The price shown: the shelf's own with its price on, else the product's ("0" when none).
    QString fiyat;
    //! Whether the price cell offers its edit (only with the shelf's own price on).
    bool fiyatEditable = false;
    QString kapasite;
    //! Capacity " / " count with a product; empty without.
    QString urunSayisi;
    //! The critical limit with a product ("-" when none); empty without.
    QString kritikStok;
    bool useRafPrice = false;
    bool disable = false;
    bool stokKontrolu = false;
    bool needExtra = false;
};
RafCells rafCells(const QJsonObject &row);

//! What the shelf price dialog starts with: the shelf's own price as the value's own text
//! ("1250.5", "1000"; a text as it is), "0" when it has none.
QString rafFiyatGirdisi(const QJsonObject &row);
//! The typed shelf price as it is sent: an amount that reads ("1.250,50", "1250,5", "1250.50")
//! in the decimal form the server reads ("1250.5"); anything else unchanged, for the server to
//! refuse with its own message.
QString rafFiyatGonderimi(const QString &typed);

} // namespace otomat
