#pragma once

// The multi-criteria customer query: a column report whose columns the server names, with the
// member's name fixed at the left (it opens the profile), five drop-downs (profession, group,
// channel, representative, trainer) and, when the club has custom fields, their criteria panel
// at the left. The server reads and judges the criteria; what it refuses is shown in place of the
// rows.

#include "core/model/rest_result.h"
#include "core/model/server_record.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/view/report/custom_field_criteria.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace widget {
class BranchNotifier;
class SParseDropDown;
class SParseDropDownWithSearch;
} // namespace widget

namespace musteri {

//! The option lists of the query: each a list of records read as plain objects.
struct CustomerQueryOptions
{
    QList<core::ServerRecord> meslekler;
    QList<core::ServerRecord> gruplar;
    QList<core::ServerRecord> kanallar;
    QList<core::ServerRecord> temsilciler;
    QList<core::ServerRecord> antrenorler;
    QList<core::ServerRecord> customFields;

    //! Reads the reply's result: a missing list is empty, an entry that is not an object is
    //! skipped, an entry without "__className" is kept (its class is empty).
    static CustomerQueryOptions read(const QJsonObject &result);
};

class MusteriSorgula : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit MusteriSorgula(widget::BranchNotifier *branches = nullptr, QWidget *parent = nullptr);

    const CustomerQueryOptions &options() const { return m_options; }
    CustomFieldCriteria &criteria() { return m_criteria; }
    //! The criteria panel, when the club has custom fields.
    CustomFieldCriteriaPanel *criteriaPanel() const { return m_panel; }
    //! The failure of the last option-list load; none after a success.
    const std::optional<QString> &optionsError() const { return m_optionsError; }

    void chooseProfession(std::optional<core::ServerRecord> record);
    void chooseGroup(std::optional<core::ServerRecord> record);
    void chooseChannel(std::optional<core::ServerRecord> record);
    void chooseRepresentative(std::optional<core::ServerRecord> record);
    void chooseTrainer(std::optional<core::ServerRecord> record);

    //! The query the page would send now.
    CustomerQueryCriteria currentCriteria(const report::CoreReportModel &model) const;
    //! Loads the option lists (the start hook and the retry).
    QCoro::Task<> initFilters();

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sFixColumn() override;
    bool sIncludeServerColumns() const override { return true; }
    QStringList sAuthorities() override;
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    void redrawFilters();
    void showOptionsError(const core::RestResult &failure);

    report::ReportModelPtr m_model;
    // Shared with the requests under way: a reply may come after the page has gone.
    std::shared_ptr<MusteriProvider> m_api = std::make_shared<MusteriProvider>();
    CustomerQueryOptions m_options;
    std::optional<core::ServerRecord> m_meslek;
    std::optional<core::ServerRecord> m_grup;
    std::optional<core::ServerRecord> m_kanal;
    std::optional<core::ServerRecord> m_temsilci;
    std::optional<core::ServerRecord> m_antrenor;
    CustomFieldCriteria m_criteria;
    QPointer<CustomFieldCriteriaPanel> m_panel;
    std::optional<QString> m_optionsError;
    QPointer<QWidget> m_errorView;
    //! The filters' drop-downs, kept across choices.
    QPointer<widget::SParseDropDownWithSearch> m_meslekDrop;
    QPointer<widget::SParseDropDown> m_grupDrop;
    QPointer<widget::SParseDropDown> m_kanalDrop;
    QPointer<widget::SParseDropDown> m_temsilciDrop;
    QPointer<widget::SParseDropDown> m_antrenorDrop;
};

} // namespace musteri
