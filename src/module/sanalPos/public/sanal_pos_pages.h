#pragma once

// The virtual POS pages other modules and the tests open. Each factory makes a new page that
// loads on its own.

#include <QJsonObject>
#include <QWidget>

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
QWidget *createSanalPoslar();
//! The POS account forms: a new account, and the account `pos` as the list holds it.
QWidget *createSanalPosEkle();
QWidget *createSanalPosGuncelle(const QJsonObject &pos);
//! The payment link creation page.
QWidget *createOdemeLinkOlustur();
//! A payment link list.
QWidget *createOdemeLinkleri(OdemeLinkListesi liste);
//! A recurring payment list; `memberId` for the profile's.
QWidget *createTekrarliOdemeler(TekrarliListe liste, const QString &memberId = {});
//! The recurring payment plan form.
QWidget *createTekrarliOdemeOlustur();

//! The transaction statement and the POS log.
QWidget *createSanalPosIslemDokumu();
QWidget *createSanalPosLoglari();

} // namespace sanalPos
