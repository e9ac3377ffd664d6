#pragma once

// `BeslenmePlanGuncelle`: the settings of an open plan (name, target weight, goal, diet,
// cuisine, activity, job, water, preferences, health conditions, notes). A value the plan holds
// in an unexpected type, or a code the tables lack, goes back unchanged unless it is replaced.

#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_form.h"

#include <QCoroTask>
#include <QJsonObject>
#include <QWidget>

class QStackedWidget;

namespace diyetisyen {

class PlanFormView;

class BeslenmePlanGuncelle final : public QWidget
{
    Q_OBJECT
public:
    explicit BeslenmePlanGuncelle(QJsonObject plan, QWidget *parent = nullptr);

    PlanUpdateForm &form() { return m_form; }
    PlanFormView *formView() const { return m_view; }
    QWidget *saveButton() const { return m_save; }
    bool isSaving() const { return m_saving; }
    //! Checks, sends the settings and closes on success; a refusal keeps every entry.
    QCoro::Task<> save();

private:
    void showBusy(bool busy);

    QJsonObject m_plan;
    PlanUpdateForm m_form;
    DiyetisyenProfilPlanApi m_api;
    QStackedWidget *m_stack;
    PlanFormView *m_view;
    QWidget *m_save;
    bool m_saving = false;
};

} // namespace diyetisyen
