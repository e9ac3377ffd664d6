#pragma once

// `LeadCiroPage`: the revenue tab of a won lead. The server's sum and the sale lines attached to
// the lead; while the lead is active, lines can be detached and the member's unattached lines
// attached through a dialog. Of overlapping loads only the latest counts; a failed load of the
// offered lines says so; one choice is attached once (the footer waits while it is sent).

#include "core/async/latest_request.h"
#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class QVBoxLayout;

namespace crm {

class LeadCiroPage final : public QWidget
{
    Q_OBJECT
public:
    explicit LeadCiroPage(core::ServerRecord lead, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const std::optional<QString> &errorMessage() const { return m_error; }
    const QList<core::ServerRecord> &orders() const { return m_orders; }
    double total() const { return m_total; }
    bool isActive() const;

    //! Loads the sum and the attached lines; only the latest load is applied.
    QCoro::Task<> reload();
    //! Asks, then detaches one attached line and reloads.
    QCoro::Task<> detach(core::ServerRecord item);
    //! The add dialog; completes when it is closed.
    QCoro::Task<> showAddDialog();

    //! Tests stage the page's requests here (the call to make, and which one it is).
    using Seam = std::function<QCoro::Task<core::RestResult>(
        std::function<QCoro::Task<core::RestResult>()> call, QString endpoint)>;
    static void setSeam(Seam seam);

signals:
    void loadFinished();

private:
    QCoro::Task<core::RestResult> call(std::function<QCoro::Task<core::RestResult>()> request,
                                       QString endpoint);
    void rebuild();

    core::ServerRecord m_lead;
    std::shared_ptr<LeadCiroApi> m_api = std::make_shared<LeadCiroApi>();
    core::LatestRequest m_requests;
    bool m_loading = true;
    std::optional<QString> m_error;
    QList<core::ServerRecord> m_orders;
    double m_total = 0;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace crm
