#pragma once

// The two template lists, custom (`EgzersizOzelSablonRaporu`) and mobile
// (`EgzersizMobilSablonRaporu`): column reports of the templates, paged by the server. A name
// opens the template in the plan editor; the row icons copy it (the custom list also into the
// mobile list); the filter bar's button makes a new template. Copy and create refusals show the
// server's message and keep their dialog open; every dialog and the editor run the query again
// when they close.

#include "module/antreman/api/antreman_plan_api.h"
#include "module/antreman/view/page/plan/plan_dialogs.h"
#include "page/manager.h"
#include "report/page/core_auto_report_page.h"

#include <QJsonObject>
#include <QWidget>

namespace antreman {

class EgzersizSablonRaporu : public QWidget, public report::AutoReport, public core::Manager
{
    Q_OBJECT
public:
    bool isMobile() const { return m_mobile; }
    //! What the cells and the filter button start; each returns the dialog while it is open.
    QCoro::Task<> openTemplate(QString templateId);
    QDialog *openCopy(const QJsonObject &row, bool toMobile);
    QDialog *openCreate();
    QWidget *createButton() const { return m_create; }
    QString &copyName() { return m_copyName; }
    TemplateForm &templateForm() { return m_form; }

protected:
    EgzersizSablonRaporu(bool mobile, QWidget *parent);

    report::ReportModelPtr model() override { return m_model; }
    QList<report::AutoReportColumn> sColumns() override;
    bool sIncludeServerColumns() const override { return false; }
    QStringList sAuthorities() override;
    QCoro::Task<core::RestResult> sOnQuery(report::ReportModelPtr model) override;
    QList<QWidget *> sExtraFilters(report::ReportNotifier &engine) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cellPressed(const QJsonObject &row, const QString &column);
    QDialog *showAndRefresh(QDialog *dialog);

    bool m_mobile;
    report::ReportModelPtr m_model;
    AntremanSablonPlanApi m_list;
    AntremanDuzenlemeApi m_edit{QString(kModeSablon)};
    QString m_copyName;
    TemplateForm m_form;
    QPointer<QWidget> m_create;
    QPoint m_lastPress;
};

class EgzersizOzelSablonRaporu final : public EgzersizSablonRaporu
{
    Q_OBJECT
public:
    explicit EgzersizOzelSablonRaporu(QWidget *parent = nullptr);
};

class EgzersizMobilSablonRaporu final : public EgzersizSablonRaporu
{
    Q_OBJECT
public:
    explicit EgzersizMobilSablonRaporu(QWidget *parent = nullptr);
};

} // namespace antreman
