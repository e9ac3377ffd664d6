#pragma once

// `CiktiTasarimlari`: the club's stored print designs as a paged column report (name and the
// row's actions), the door to the editor (a new design, or a stored one) and a one-press print
// of a stored design. It decides the placeholders the editor offers: 26 member fields, then the
// club's custom member fields once they arrive.
//
// An editor opened for a new design creates its record at the first save and updates that
// record at every later one. A row whose design cannot be read shows the reader's message under
// its name and offers neither edit nor print. The table paints its cells: the row actions are
// two icon columns, "duzenle" and "yazdir", 60 pixels each.

#include "page/manager.h"
#include "report/page/core_auto_report_page.h"
#include "shell/sistem_api.h"
#include "widget/print/tasarim_model.h"

#include <QCoroTask>
#include <QHash>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <optional>

namespace brinvale::tasarim {

class CiktiTasarimPage;

//! The 26 member fields a design may print, "Ad Soyad" first.
QList<widget::DynamicParameter> fixedTasarimParameters();

class CiktiTasarimlari final : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    explicit CiktiTasarimlari(QWidget *parent = nullptr);

    //! The placeholders the next editor takes.
    const QList<widget::DynamicParameter> &parameters() const { return m_parameters; }
    //! The editor open now; null when none is.
    CiktiTasarimPage *openEditor() const;

    //! Opens the editor on a stored design (`id` its record) or, without one, on a new design;
    //! refreshes the list when it has closed.
    QCoro::Task<> openDesign(std::optional<widget::TasarimModel> design, QString id);
    //! Prints a stored design once on the workstation's printer.
    QCoro::Task<> printDesign(widget::TasarimModel design);
    //! What a press on a row's cell does: "duzenle" opens its design, "yazdir" prints it; a
    //! row whose design cannot be read does neither.
    void pressCell(const QJsonObject &row, const QString &column);

    //! A row's design as read from its "templateData" (an empty object when it has none), or
    //! the reader's message. Read once per row and answer.
    struct RowDesign
    {
        std::optional<widget::TasarimModel> design;
        QString problem;
    };
    std::shared_ptr<const RowDesign> rowDesign(const QJsonObject &row) const;

protected:
    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override { return {}; }
    QCoro::Task<> sOnStart(report::ReportModelPtr model) override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QJsonObject> sOnQueryResult(report::ReportModelPtr model,
                                      QList<QJsonObject> rows) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;

private:
    report::ReportModelPtr m_model;
    shell::SistemApi m_api;
    QList<widget::DynamicParameter> m_parameters;
    QPointer<CiktiTasarimPage> m_editor;
    mutable QHash<QString, std::shared_ptr<const RowDesign>> m_designs;
};

//! The page the system home opens.
QWidget *createCiktiTasarimlari(QWidget *parent = nullptr);

} // namespace brinvale::tasarim
