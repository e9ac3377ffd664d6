#pragma once

// `CrmTemsilciNotifier`: the club's representatives, the branches, and the customers of one
// selected representative, for the representatives page and a representative's customers page;
// each page holds its own. Outcomes are told as toasts once the page gave its context.
//
// Customers come a page at a time: a load without refresh asks from the number already listed
// and stops at "totalCount" (or at an empty page); one customer load runs at a time, apart from
// the shared loading flag that `init` clears, and a reply to an earlier refresh is dropped. A
// definition or removal the server took is reported done even when the reload after it fails
// (that failure has its own toast), so nobody is invited to send it twice.

#include "core/async/latest_request.h"
#include "core/page/base_notifier.h"
#include "module/crm/api/crm_api.h"
#include "module/crm/model/portfoy/portfoy_rules.h"

#include <QCoroTask>
#include <QJsonArray>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

namespace crm {

class CrmTemsilciNotifier final : public core::BaseNotifier
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit CrmTemsilciNotifier(QObject *parent = nullptr);

    //! Where toasts go; none until a page gives one, and toasts asked for before are dropped.
    void setContext(QWidget *context) { m_context = context; }

    QCoro::Task<> init();
    //! Throws what the request threw after its toast.
    QCoro::Task<> temsilcileriYukle();
    QCoro::Task<> subeleriYukle();
    QList<PortfoyOption> subeDropdownList() const;
    QCoro::Task<bool> temsilciTanimla(QStringList branchIds, QString userId);
    QCoro::Task<bool> temsilciKaldir(QString temsilciId);
    void setSelectedTemsilci(QString temsilciId);
    //! With `refresh` the list empties at once and starts again from the first page.
    QCoro::Task<> temsilciMusterileriniYukle(bool refresh = true);
    //! The next page, unless a customer load runs or every customer is listed.
    QCoro::Task<> loadMoreMusteriler();

    const QJsonArray &temsilciler() const { return m_representatives; }
    const QJsonArray &subeler() const { return m_branches; }
    const QString &selectedTemsilci() const { return m_selected; }
    const QJsonArray &musteriler() const { return m_customers; }
    bool loadingCustomers() const { return m_customersLoading; }
    bool hasMore() const { return m_paging.hasMore(); }
    //! The server client, so that tests and pages share one.
    CrmTemsilciApi &api() { return *m_api; }

private:
    //! How a definition or a removal is told.
    struct Change
    {
        QString doneKey;
        QString failedKey;
        const char *failureLog;
        //! Run once the server took the change.
        std::function<void()> after;
    };
    QCoro::Task<bool> change(std::function<QCoro::Task<core::RestResult>()> call, Change texts);
    void errorToast(const QString &key, const QString &error);
    void successToast(const QString &key);

    std::shared_ptr<CrmTemsilciApi> m_api = std::make_shared<CrmTemsilciApi>();
    QPointer<QWidget> m_context;
    QJsonArray m_representatives;
    QJsonArray m_branches;
    QString m_selected;
    QJsonArray m_customers;
    CustomerPaging m_paging;
    bool m_customersLoading = false;
    core::LatestRequest m_customerLoads;
};

} // namespace crm
