/*
 * Edits the settings of an existing plan and sends them back. The plan's JSON is turned into
 * m_form, PlanFormView works on the values inside it, and save() checks that same form, builds the
 * request from it and closes the page on success. showBusy() moves the saving flag and the visible
 * page together, and the save helper calls it.
 */
#include "module/diyetisyen/view/profile/beslenme_plan_guncelle.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/diyetisyen/notifier/plan_detay_state.h"
#include "module/diyetisyen/view/page/diyetisyen_view_parts.h"
#include "module/diyetisyen/view/profile/plan_form_view.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "widget/button/s_button.h"
#include "widget/display/page_parts.h"

#include <QPointer>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace diyetisyen {

using core::Lang;

// m_form is built from m_plan, not from the moved-out argument, so m_plan has to stay declared
// before m_form in the class.
BeslenmePlanGuncelle::BeslenmePlanGuncelle(QJsonObject plan, QWidget *parent)
    : QWidget(parent)
    , m_plan(std::move(plan))
    , m_form(updateFormFromPlan(m_plan))
{
    setObjectName(QStringLiteral("beslenmePlanGuncelle"));
    // The unreadable values are just logged; the form opens all the same.
    if (!m_form.unreadableKeys.isEmpty())
        qCWarning(lcDiyetisyenPlan)
            << "plan values of an unexpected type kept as they are:" << m_form.unreadableKeys;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 12, 16, 16);
    // The view gets a pointer into m_form, the object save() reads, so m_form.values must stay
    // where it is while the view exists.
    m_view = new PlanFormView(PlanFormView::Update, &m_form.values, body);
    column->addWidget(m_view);
    widget::SButton::Options options;
    options.width = widget::SButton::fill;
    QPointer<BeslenmePlanGuncelle> self(this);
    options.onTab = [self] {
        if (self)
            core::fireAndForget(self->save(), "plan update");
    };
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), options, body);
    save->setObjectName(QStringLiteral("planUpdateSave"));
    m_save = save;
    column->addWidget(save);
    scroll->setWidget(body);
    // Index 0 is the form and index 1 the loading panel; showBusy() relies on this order.
    m_stack->addWidget(scroll);
    m_stack->addWidget(widget::loadingPanel(QString(), m_stack));
}

// One place sets both, so the flag that blocks a second save agrees with what is on screen.
void BeslenmePlanGuncelle::showBusy(bool busy)
{
    m_saving = busy;
    m_stack->setCurrentIndex(busy ? 1 : 0);
}

QCoro::Task<> BeslenmePlanGuncelle::save()
{
    if (m_saving)
        co_return;
    // Checked before the page turns busy, so a refused form stays visible behind the message.
    const QString problem = updateProblem(m_form);
    if (!problem.isEmpty()) {
        core::MessageDialog::show(problem);
        co_return;
    }
    const QString planId = m_plan.value(QStringLiteral("objectId")).toString();
    core::OrderedJsonObject body = updateBody(m_form);
    // The helper reports busy through `set`, which is why save() does not set m_saving itself. The
    // body and id are copied into the call and do not depend on later edits.
    auto saving =
        core::awaitedSave(this, {.set = [this](bool busy) { showBusy(busy); }},
                          [this, body, planId] { return m_api.profilPlanGuncelle(body, planId); });
    const std::optional<core::RestResult> saved = co_await std::move(saving);
    // No result ends the save without closing the page, and no member is touched on this path.
    if (!saved)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("plan_guncellendi")),
                              core::MessageDialogType::success);
    closeIfOnTop(this);
}

} // namespace diyetisyen
