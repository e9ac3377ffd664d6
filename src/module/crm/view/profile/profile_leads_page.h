#pragma once

// `ProfileLeadsPage`: the member profile's list of the member's leads, each opening its detail
// page; the list loads again whenever that page closes (keeping what it shows meanwhile).

#include "core/model/server_record.h"
#include "module/crm/api/lead/lead_api.h"

#include <QCoroTask>
#include <QWidget>
#include <functional>
#include <memory>

class QVBoxLayout;

namespace crm {

class ProfileLeadsPage final : public QWidget
{
    Q_OBJECT
public:
    explicit ProfileLeadsPage(core::ServerRecord member, QWidget *parent = nullptr);

    bool isLoading() const { return m_loading; }
    const QList<core::ServerRecord> &leads() const { return m_leads; }
    QCoro::Task<> load();
    void openLead(const QString &leadId);

    //! The page's status text and colour ("converted" and other keys as themselves, in grey).
    static std::pair<QString, QColor> statusLook(const QString &status);
    //! How a lead opens (tests stand in for the lead page); completes when it closes.
    using LeadOpener = std::function<QCoro::Task<QVariant>(QWidget *context, QString leadId)>;
    static void setLeadOpener(LeadOpener opener);

signals:
    void loadFinished();

private:
    void rebuild();
    QWidget *buildCard(const core::ServerRecord &lead);

    core::ServerRecord m_member;
    std::shared_ptr<LeadApi> m_api = std::make_shared<LeadApi>();
    bool m_loading = true;
    QList<core::ServerRecord> m_leads;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_body = nullptr;
};

} // namespace crm
