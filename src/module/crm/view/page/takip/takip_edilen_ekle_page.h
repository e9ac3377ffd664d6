#pragma once

// The page that puts a customer under follow-up (`TakipEdilenEklePage`): pick the customer
// through the member search, pick the follower from the staff list, confirm. The staff list is
// loaded when the page opens; a failed load shows the error with "tekrar_dene". After a follow
// the page starts over; a refused follow keeps both choices and says why.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QList>
#include <QWidget>
#include <memory>
#include <optional>

class QStackedWidget;
class QVBoxLayout;

namespace crm {

class TakipSistemiApi;

class TakipEdilenEklePage final : public QWidget
{
    Q_OBJECT
public:
    explicit TakipEdilenEklePage(QWidget *parent = nullptr);

    //! The staff rows whose name holds `text`, ignoring case but not Turkish letters ("ş" does
    //! not find "s"), in their order.
    static QList<QJsonObject> filterStaff(const QList<QJsonObject> &staff, const QString &text);

    QCoro::Task<> loadStaff();
    void chooseCustomer(const core::ServerRecord &customer);
    void chooseStaff(const QJsonObject &staff);
    //! The staff dialog; a row tapped there becomes the follower.
    QCoro::Task<> openStaffDialog();
    //! Asks to confirm and, once confirmed, follows; true when the server took it.
    QCoro::Task<bool> confirmAndFollow();
    //! Follows the chosen customer with the chosen follower without asking.
    QCoro::Task<bool> follow();

    bool isLoading() const { return m_loading; }
    const std::optional<core::RestResult> &failure() const { return m_failure; }
    const QList<QJsonObject> &staff() const { return m_staff; }
    const std::optional<core::ServerRecord> &customer() const { return m_customer; }
    const std::optional<QJsonObject> &chosenStaff() const { return m_chosenStaff; }

private:
    void rebuild();

    std::shared_ptr<TakipSistemiApi> m_api;
    bool m_loading = true;
    bool m_sending = false;
    std::optional<core::RestResult> m_failure;
    QList<QJsonObject> m_staff;
    std::optional<core::ServerRecord> m_customer;
    std::optional<QJsonObject> m_chosenStaff;
    QVBoxLayout *m_column = nullptr;
};

} // namespace crm
