#pragma once

// The state of one flow's detail page: the loaded flow, its tree controller and the loading
// flag, with the two operations the page runs. The latest load wins; a failed load keeps what
// was loaded before. Adding an item ends when the server has answered: a stored item is told
// as added and the reload after it tells its own failure (`loadFailed`), so a dialog never
// stays open over an item that is already stored.

#include "core/async/latest_request.h"
#include "core/model/rest_result.h"
#include "core/page/base_notifier.h"
#include "module/crm/api/segment/crm_akis_api.h"
#include "module/crm/controller/segment/crm_akis_controller.h"
#include "module/crm/model/segment/crm_akis_model.h"

#include <QCoroTask>
#include <optional>

namespace crm {

class CrmAkisNotifier : public core::BaseNotifier
{
    Q_OBJECT
public:
    //! How the detail's reply is fetched; tests and the benchmark stage their own.
    using DetailLoad = std::function<QCoro::Task<core::RestResult>(QString akisId)>;

    explicit CrmAkisNotifier(QObject *parent = nullptr);

    void setDetailLoad(DetailLoad load) { m_load = std::move(load); }

    const std::optional<CrmAkisDetayModel> &detay() const { return m_detay; }
    const std::optional<CrmAkisController> &controller() const { return m_controller; }
    //! The failure of the latest load, none after a load that went through.
    const std::optional<core::RestResult> &loadFailure() const { return m_failure; }

    //! Loads the flow; true when it was read. A failure shows "akis_detay_yuklenirken_hata"
    //! with its text and keeps the flow loaded before.
    QCoro::Task<bool> akisDetayYukle(QString akisId);
    //! Sends one item; the result of the call (throws nothing). On success shows
    //! "kalem_basariyla_eklendi" and starts the reload.
    QCoro::Task<core::RestResult> akisKalemEkle(QString akisId, AkisKalemFields kalem);

signals:
    //! A load failed (the first one or a reload after a change).
    void loadFailed();

private:
    CrmAkisApi m_api;
    DetailLoad m_load;
    core::LatestRequest m_latest;
    std::optional<CrmAkisDetayModel> m_detay;
    std::optional<CrmAkisController> m_controller;
    std::optional<core::RestResult> m_failure;
};

} // namespace crm
