#pragma once

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/branch/api/branch_sube_api.h"
#include "module/branch/model/branch_sube_model.h"

#include <QJsonObject>
#include <QList>

namespace branch {

//! The state of one open branch management page: the club's branch maps in server order
//! (`subeler`) and the product maps offered for the card and QR bindings (`urunler`). The
//! loading flag drives the page's progress bar. Every operation may outlive the notifier (the
//! page closed): what arrives after that is dropped.
class BranchSubeNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    using BaseNotifier::BaseNotifier;

    const QList<QJsonObject> &subeler() const { return m_subeler; }
    const QList<QJsonObject> &urunler() const { return m_urunler; }

    //! Loads the list with the progress bar; a failure is logged and rethrown after the bar went.
    QCoro::Task<> init();
    //! Loads the list without touching the loading flag; throws the failure's message.
    QCoro::Task<> subeleriYukle();
    //! Creates a branch and reloads the list; false on any failure.
    QCoro::Task<bool> subeOlustur(SubeFormValues values);
    //! Updates a branch's descriptive data and reloads the list; false on any failure.
    QCoro::Task<bool> subeGuncelle(QString id, SubeFormValues values);
    //! Makes a branch passive or active and reloads the list (no progress bar); false on failure.
    QCoro::Task<bool> subeDurumDegistir(QString id, bool remove);
    //! Loads the products; a failure is logged and leaves the list empty. Notifies either way.
    QCoro::Task<> urunleriYukle();
    //! Binds the card product of a branch; false on failure.
    QCoro::Task<bool> kartUrunGuncelle(QString id, QString productId);
    //! Binds the QR product of a branch; false on failure.
    QCoro::Task<bool> qrUrunGuncelle(QString id, QString productId);

private:
    //! Runs a change behind the loading flag, then reloads the list; false on failure, logged
    //! with `failureLine`.
    QCoro::Task<bool> change(QCoro::Task<core::RestResult> call, const char *failureLine,
                             bool reload);

    BranchSubeApi m_api;
    QList<QJsonObject> m_subeler;
    QList<QJsonObject> m_urunler;
    core::LatestRequest m_loads;
};

} // namespace branch
