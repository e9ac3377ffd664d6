#pragma once

// The locker movement reports: the branch-wide log of locker commands (`DolapHareketleriRapor`,
// the named page "dolap_hareketleri") and one member's (`ProfilDolapHareketleriRapor`, from the
// member profile). Each line shows its time, the panel, the kind of command and whether it
// failed; the branch-wide log also the member, whose name opens the profile. A line that lacks a
// value still shows ("Bilinmiyor", "Bilinmeyen Durum", a success, a man).

#include "module/cabinet/api/cabinet_api.h"
#include "page/manager.h"
#include "report/page/core_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace widget {
class BranchNotifier;
}

namespace cabinet {

//! The text of a line's "type" in the user's language ("Dolap Rezerve Edildi" … in Turkish,
//! "Bilinmeyen Durum" for any other).
QString movementTypeText(const QJsonValue &type);
//! "HATA" when the line failed, otherwise "BAŞARILI" (in Turkish).
QString movementStatusText(const QJsonObject &line);
//! "createdAt" in local time as "dd-MM-yyyy" and "HH:mm" joined by `separator` (empty when
//! missing or unreadable).
QString movementTime(const QJsonValue &createdAt, const QString &separator);
//! The printed and exported line: the branch-wide log with the member's name and gender, the
//! member log without.
QStringList movementPrintRow(const QJsonObject &line, bool memberLog);

class DolapHareketleriBase : public QWidget, public report::Report, public core::Manager
{
    Q_OBJECT
public:
    //! The parameters of the query sent last (for the tests).
    const QJsonObject &lastQuery() const { return m_lastQuery; }

protected:
    DolapHareketleriBase(bool memberLog, widget::BranchNotifier *branches, QWidget *parent);
    //! Builds the report page; the subclass calls it last in its constructor.
    void start();
    virtual void press(const QJsonObject &, int) {}

    report::ReportModelPtr model() override { return m_model; }
    QStringList sAuthorities() override;
    QList<report::TableSize> sMobileColumnWidths() override { return sColumnWidths(); }

    bool m_memberLog;
    report::ReportModelPtr m_model;
    CabinetRaporApi m_api;
    QJsonObject m_lastQuery;
};

class DolapHareketleriRapor final : public DolapHareketleriBase
{
    Q_OBJECT
public:
    explicit DolapHareketleriRapor(widget::BranchNotifier *branches = nullptr,
                                   QWidget *parent = nullptr);
    //! Opens the member's profile; nothing for a line without "customerId".
    void openMember(const QJsonObject &line);

protected:
    QList<report::ReportHeaderCell> sTableHeader() override;
    QList<report::TableSize> sColumnWidths() override;
    QList<report::CellView> sItemCells(const QJsonObject &row) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    void press(const QJsonObject &line, int column) override;
};

QWidget *createDolapHareketleriRapor(QWidget *parent = nullptr);

} // namespace cabinet
