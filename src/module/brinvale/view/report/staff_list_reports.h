#pragma once

#include "core/session/admin_api.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "shell/sistem_api.h"

#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace brinvale {

//! The six staff lists of the system home page's "yetkililer" group.
enum class StaffListKind {
    Adminler,
    Personeller,
    Antrenorler,
    Kasiyerler,
    PanelYetkileri,
    Apikullanicilari
};

//! The query a staff list sent last, as the server got it.
struct StaffListQuery
{
    QString branch;
    int limit = -1;
    int skip = -1;
};

//! A staff list: a column report of the users of one kind (picture, name, branch; the
//! administrators list adds phone, e-mail and the verification seal). Pressing a name opens the
//! user's profile; on the administrators list an administrator can revoke a verification.
class StaffListPage : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    //! `branches` is the report's branch source; none: the window's branch state.
    explicit StaffListPage(StaffListKind kind, widget::BranchNotifier *branches = nullptr,
                           QWidget *parent = nullptr);

    StaffListKind kind() const { return m_kind; }
    //! The permission key that opens this list ("brinvale-" + code).
    QString permissionKey() const;
    const StaffListQuery &lastQuery() const { return m_lastQuery; }

    //! Opens the profile of the row's user (the name cell).
    void openProfile(const QJsonObject &row);
    //! The verification seal: for administrators, asks, revokes the row's verification (the
    //! administrator right stays) behind a loader dialog, then queries the list again whatever
    //! the outcome. Nothing for anyone else.
    QCoro::Task<> revokeVerification(QJsonObject row);

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);

    StaffListKind m_kind;
    report::ReportModelPtr m_model;
    shell::SistemApi m_api;
    core::AdminApi m_adminApi;
    StaffListQuery m_lastQuery;
};

//! The pages of the system home page's "yetkililer" group (each opened without an app bar).
QWidget *createAdminler(QWidget *parent = nullptr);
QWidget *createPersoneller(QWidget *parent = nullptr);
QWidget *createAntrenorler(QWidget *parent = nullptr);
QWidget *createKasiyerler(QWidget *parent = nullptr);
QWidget *createPanelYetkileri(QWidget *parent = nullptr);
QWidget *createApikullanicilari(QWidget *parent = nullptr);

} // namespace brinvale
