#pragma once

// The coach's customers: a report of the members of the chosen branches with the coach each
// one is assigned to, narrowed to one coach and to one kind of customer.

#include "core/model/server_record.h"
#include "module/stravon/api/coach_api.h"
#include "module/stravon/api/customer_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

namespace widget {
class BranchNotifier;
class VisibleAvatarStore;
}

namespace stravon {

class CoachCustomerDelegate;

//! The coach's customers report (opened from the customers module's home). Its filters are the
//! framework's branches and two of its own: a coach (none: every coach) and the customer type
//! ("all", "musteri", "potansiyel"); a choice is sent with the report's next query. Pressing a
//! name opens the member's profile, pressing a coach's name the coach's, tapping a number
//! copies it.
class AntrenorlerdenMusteriler : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! What tests and benchmarks replace.
    struct Seams
    {
        //! The report's branch source; none: the window's branch state.
        widget::BranchNotifier *branches = nullptr;
        QString customerPath = CustomerApi::kModulePath;
        QString coachPath = CoachApi::kModulePath;
    };

    explicit AntrenorlerdenMusteriler(QWidget *parent = nullptr);
    explicit AntrenorlerdenMusteriler(Seams seams, QWidget *parent = nullptr);

    //! "all", "musteri" or "potansiyel".
    QString customerType() const { return m_customerType; }
    //! Records the type (the next query sends it) and shows it in the filter.
    void setCustomerType(const QString &type);
    //! The chosen coach; none for every coach.
    const std::optional<core::ServerRecord> &coach() const { return m_coach; }
    //! Records the coach (none: every coach; the next query sends it) and shows it in the filter.
    void setCoach(std::optional<core::ServerRecord> coach);
    //! The coaches loaded at start; empty when the list could not be loaded.
    const QList<core::ServerRecord> &coachChoices() const { return m_coachChoices; }

    //! What a press on `column` of `row` does: the member's profile (name), the coach's
    //! profile (coach name, only with a coach identifier), the number to the clipboard (phone).
    void press(const QJsonObject &row, int column);

    widget::VisibleAvatarStore *avatars() const { return m_avatars; }
    CoachCustomerDelegate *delegate() const { return m_delegate; }

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::TableSize> sMobileColumnWidths() override;
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;

private:
    void installCells();
    QCoro::Task<> openProfile(QString userId, QString title);

    report::ReportModelPtr m_model;
    CustomerApi m_customers;
    CoachApi m_coaches;
    QString m_customerType = QStringLiteral("all");
    std::optional<core::ServerRecord> m_coach;
    QList<core::ServerRecord> m_coachChoices;
    QString m_noCoachText;
    widget::VisibleAvatarStore *m_avatars = nullptr;
    CoachCustomerDelegate *m_delegate = nullptr;
};

} // namespace stravon
