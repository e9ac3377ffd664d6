#pragma once

// The virtual POS pages other modules and the tests open. Each factory makes a new page that
// loads on its own.

#include "page/record_list/record_list_descriptor.h"

#include <QJsonObject>
#include <QWidget>

namespace recordlist {
class RecordListPage;
} // namespace recordlist

namespace sanalPos {

//! The three payment link lists, one page shape.
enum class OdemeLinkListesi {
    aktif,      //!< "list": waiting, with the new-link button and cancelling
    gecersiz,   //!< "gecersiz-list": expired or cancelled, with cancelling
    tamamlanan, //!< "tamamlanan-list": paid, nothing to cancel
};

//! The five recurring payment lists, one page shape.
enum class TekrarliListe {
    aktif,      //!< "aktif-list", with "hepsini_kontrol_et" and the new-plan button
    tamamlanan, //!< "tamamlanan-list"
    basarisiz,  //!< "hata-list": the latest charge failed
    iptal,      //!< "iptal-list"
    profil,     //!< "profil-list/<member>", inside the member profile
};

//! The POS account list.
recordlist::RecordListPage *createSanalPoslar(recordlist::Calls calls = {});
//! The POS account forms: a new account, and the account `pos` as the list holds it.
QWidget *createSanalPosEkle();
QWidget *createSanalPosGuncelle(const QJsonObject &pos);
//! The payment link creation page.
QWidget *createOdemeLinkOlustur();
//! A payment link list.
recordlist::RecordListPage *createOdemeLinkleri(OdemeLinkListesi liste,
                                                recordlist::Calls calls = {});
//! A recurring payment list; `memberId` for the profile's.
recordlist::RecordListPage *createTekrarliOdemeler(TekrarliListe liste,
                                                   const QString &memberId = {},
                                                   recordlist::Calls calls = {});
//! The recurring payment plan form.
QWidget *createTekrarliOdemeOlustur();

//! The transaction statement and the POS log.
QWidget *createSanalPosIslemDokumu();
QWidget *createSanalPosLoglari();

} // namespace sanalPos
