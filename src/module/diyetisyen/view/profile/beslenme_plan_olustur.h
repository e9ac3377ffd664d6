#pragma once

// `BeslenmePlanOlustur`: a new nutrition plan for a member. The server's preparation brings the
// member's measurements, active plans, gender and age; a member with an active plan is refused.
// The plan starts from one chosen measurement (recorded first when there is none); on success
// the new plan's detail page opens and this page closes after it.

#include "core/model/server_record.h"
#include "module/diyetisyen/api/diyetisyen_plan_api.h"
#include "module/diyetisyen/model/plan_form.h"

#include <QCoroTask>
#include <QList>
#include <QWidget>

class QVBoxLayout;

namespace diyetisyen {

class PlanFormView;

class BeslenmePlanOlustur final : public QWidget
{
    Q_OBJECT
public:
    explicit BeslenmePlanOlustur(core::ServerRecord member, QWidget *parent = nullptr);

    PlanFormValues &values() { return m_values; }
    const QList<core::ServerRecord> &olcumler() const { return m_olcumler; }
    const QList<core::ServerRecord> &aktifPlanlar() const { return m_aktif; }
    bool isLoading() const { return m_loading; }
    PlanFormView *formView() const { return m_form; }
    QWidget *refusalView() const { return m_refusal; }
    QWidget *saveButton() const { return m_save; }
    QWidget *addOlcumButton() const { return m_addOlcum; }
    QList<QWidget *> olcumRows() const { return m_rows; }

    //! The preparation call and the filling of the form.
    QCoro::Task<> init();
    void chooseOlcum(int index);
    //! Checks, creates, opens the new plan, then closes.
    QCoro::Task<> save();
    QCoro::Task<> addOlcum();

private:
    void rebuild();

    core::ServerRecord m_member;
    DiyetisyenProfilPlanApi m_api;
    PlanFormValues m_values;
    QList<core::ServerRecord> m_olcumler;
    QList<core::ServerRecord> m_aktif;
    bool m_loading = true;
    QVBoxLayout *m_layout;
    QWidget *m_body = nullptr;
    PlanFormView *m_form = nullptr;
    QWidget *m_refusal = nullptr;
    QWidget *m_save = nullptr;
    QWidget *m_addOlcum = nullptr;
    QList<QWidget *> m_rows;
};

} // namespace diyetisyen
