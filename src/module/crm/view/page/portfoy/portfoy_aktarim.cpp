/*
 * Lets the user pick a branch, a source and a target representative and three flags, then sends
 * the transfer of the portfolio. The members are the state and refresh() copies them into the
 * controls, so a change to a flag, the branch or the loading state ends there. Choosing a branch
 * fetches its representatives and resets both choices; transfer() asks for confirmation, checks
 * the choices and sends what request() gathers. During a request setLoading() shows a spinner page
 * over the form. The coroutines check a QPointer after each wait before they touch the page again.
 */
#include "module/crm/view/page/portfoy/portfoy_aktarim.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "page/message_dialog.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace crm {

using core::Lang;

namespace {

// The list starts empty and is filled later through rebuild(). An empty choice is swallowed here,
// so `pick` runs only with a real record and a choice cannot be undone from the control.
widget::SParseDropDown *paDrop(const QString &labelKey,
                               std::function<void(core::ServerRecord)> pick, const char *name)
{
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    auto *drop = new widget::SParseDropDown(
        {}, labelKey,
        [pick = std::move(pick)](std::optional<core::ServerRecord> chosen) {
            if (chosen)
                pick(*chosen);
        },
        options);
    drop->setObjectName(QLatin1String(name));
    return drop;
}

widget::SCheckbox *paBox(const char *labelKey, bool value, std::function<void(bool)> change,
                         const char *name)
{
    widget::SCheckbox::Options options;
    options.label = Lang::txt(QLatin1String(labelKey));
    auto *box = new widget::SCheckbox(std::move(change), value, options);
    box->setObjectName(QLatin1String(name));
    return box;
}

} // namespace

PortfoyAktarim::PortfoyAktarim(widget::BranchNotifier *branches, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("portfoyAktarim"));
    // A notifier passed in wins over the shared one. Its list is copied once, so branches that
    // change later do not reach an open page.
    widget::BranchNotifier *source = branches ? branches : branch::branchNotifier();
    if (source)
        m_branches = source->tesisler();
    // The default question; setConfirm() replaces it, and transfer() uses whichever is held when
    // it runs.
    m_confirm = [](QWidget *context) {
        widget::ConfirmOptions options;
        return widget::Template::confirmDialog(context, {}, options);
    };

    m_stack = new QStackedLayout(this);
    auto *spinner = new widget::BusySpinner(40);
    spinner->setObjectName(QStringLiteral("portfoyAktarimYukleniyor"));
    auto *spinnerPage = new QWidget;
    auto *spinnerLayout = new QVBoxLayout(spinnerPage);
    spinnerLayout->addWidget(spinner, 0, Qt::AlignCenter);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *column = new QWidget;
    auto *v = new QVBoxLayout(column);

    const QPointer<PortfoyAktarim> self(this);
    m_branchDrop = paDrop(
        QStringLiteral("branchName"),
        [self](core::ServerRecord branch) {
            if (self)
                self->chooseBranch(branch);
        },
        "portfoyAktarimSube");
    // The only place where the branch list is filled in; refresh() later just moves its selection.
    m_branchDrop->rebuild(m_branches, std::nullopt);
    v->addWidget(new widget::SContentPrimaryContainer(m_branchDrop));

    auto *panel = new QWidget;
    auto *p = new QVBoxLayout(panel);
    auto *pair = new QHBoxLayout;
    m_sourceDrop = paDrop(
        QStringLiteral("nameSurname"),
        [self](core::ServerRecord chosen) {
            if (self)
                self->chooseSource(chosen);
        },
        "portfoyKaynakTemsilci");
    m_targetDrop = paDrop(
        QStringLiteral("nameSurname"),
        [self](core::ServerRecord chosen) {
            if (self)
                self->chooseTarget(chosen);
        },
        "portfoyHedefTemsilci");
    pair->addWidget(
        new widget::SInputDecoration(m_sourceDrop, Lang::txt(QStringLiteral("kaynak_temsilci"))));
    pair->addWidget(
        new widget::SInputDecoration(m_targetDrop, Lang::txt(QStringLiteral("hedef_temsilci"))));
    p->addLayout(pair);
    m_representationsBox = paBox(
        "temsilcilikleri_aktar", m_moveRepresentations,
        [self](bool on) {
            if (self)
                self->setMoveRepresentations(on);
        },
        "portfoyTemsilcilikleriAktar");
    m_allLeadsBox = paBox(
        "tum_lead_aktar", m_moveAllLeads,
        [self](bool on) {
            if (self)
                self->setMoveAllLeads(on);
        },
        "portfoyTumLeadAktar");
    m_activeLeadsBox = paBox(
        "aktif_lead_aktar", m_moveActiveLeads,
        [self](bool on) {
            if (self)
                self->setMoveActiveLeads(on);
        },
        "portfoyAktifLeadAktar");
    p->addWidget(m_representationsBox);
    p->addWidget(m_allLeadsBox);
    p->addWidget(m_activeLeadsBox);
    auto *warning = new QLabel(Lang::txt(QStringLiteral("bu_islemi_geri_alamazsiniz")));
    warning->setObjectName(QStringLiteral("portfoyAktarimUyari"));
    warning->setWordWrap(true);
    warning->setStyleSheet(QStringLiteral("QLabel { background: #FFF3E0; color: #E65100;"
                                          " border: 1px solid #FFB74D; border-radius: 4px;"
                                          " padding: 10px; }"));
    p->addWidget(warning);
    widget::SButton::Options buttonOptions;
    buttonOptions.onTab = [self] {
        if (self)
            core::fireAndForget(self->transfer(), "portfoy transfer");
    };
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("portfoyu_aktar")), buttonOptions);
    button->setObjectName(QStringLiteral("portfoyuAktarButton"));
    p->addWidget(button, 0, Qt::AlignLeading);
    m_transferPanel = new widget::SContentPrimaryContainer(panel);
    v->addWidget(m_transferPanel);
    v->addStretch(1);
    scroll->setWidget(column);

    // The order is fixed by refresh(), which shows index 0 for the form and index 1 for the
    // spinner.
    m_stack->addWidget(scroll);
    m_stack->addWidget(spinnerPage);
    // Has to come last, since refresh() dereferences the stack, drop-downs, boxes and panel
    // created above. With no branch yet, it also hides the transfer panel.
    refresh();
}

void PortfoyAktarim::chooseBranch(const core::ServerRecord &branch)
{
    // The branch is held before the reply arrives, so the redraw at the start of loading already
    // shows it as selected.
    m_branch = branch;
    core::fireAndForget(loadRepresentatives(branch.objectId()), "portfoy transfer preparation");
}

QCoro::Task<> PortfoyAktarim::loadRepresentatives(QString branchId)
{
    const QPointer<PortfoyAktarim> self(this);
    setLoading(true);
    auto call = m_api->portfoyAktarimHazirlik(branchId);
    const core::RestResult result = co_await std::move(call);
    if (!self)
        co_return;
    if (result.success) {
        m_representatives = result.items;
    } else {
        core::MessageDialog::show(result);
        // The previous branch's representatives do not serve this one.
        m_representatives.clear();
    }
    // Both choices go whatever the reply was, as they came from the old list. This must precede
    // setLoading(false), whose refresh() hands the new list and the choices to the two drop-downs.
    m_source.reset();
    m_target.reset();
    setLoading(false);
}

// No refresh() here: a pick in the drop-down is already visible, and a choice made by a call
// appears with the next refresh.
void PortfoyAktarim::chooseSource(std::optional<core::ServerRecord> representative)
{
    m_source = std::move(representative);
}

void PortfoyAktarim::chooseTarget(std::optional<core::ServerRecord> representative)
{
    m_target = std::move(representative);
}

void PortfoyAktarim::setMoveRepresentations(bool on)
{
    m_moveRepresentations = on;
    refresh();
}

// The redraw hides the box for active leads while this flag is on, but leaves its value alone.
// With active leads ticked and then all leads ticked, request() carries true for both, and
// unticking all leads brings the box back still ticked.
void PortfoyAktarim::setMoveAllLeads(bool on)
{
    m_moveAllLeads = on;
    refresh();
}

void PortfoyAktarim::setMoveActiveLeads(bool on)
{
    m_moveActiveLeads = on;
    refresh();
}

// The values are matched by position: all leads, active leads, representations. All three are
// bool, so a changed order would still compile and send the wrong flags. A choice not made goes as
// an empty string.
PortfoyApi::Transfer PortfoyAktarim::request() const
{
    return {m_branch ? m_branch->objectId() : QString(),
            m_source ? m_source->objectId() : QString(),
            m_target ? m_target->objectId() : QString(),
            m_moveAllLeads,
            m_moveActiveLeads,
            m_moveRepresentations};
}

QCoro::Task<> PortfoyAktarim::transfer()
{
    // Returns without a message: a request is already running, or there is no branch and the panel
    // with the button is hidden.
    if (m_loading || !m_branch)
        co_return;
    const QPointer<PortfoyAktarim> self(this);
    auto asking = m_confirm(this);
    const bool confirmed = co_await std::move(asking);
    if (!self || !confirmed)
        co_return;
    // Checked after the question, so the choices that count are those held when the answer comes;
    // request() below reads them at the same point.
    if (!m_source || !m_target) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("temsilci_secin")));
        co_return;
    }
    setLoading(true);
    auto call = m_api->portfoyAktar(request());
    const core::RestResult result = co_await std::move(call);
    if (!self)
        co_return;
    if (result.success)
        core::MessageDialog::show(Lang::txt(QStringLiteral("islem_tamamlandi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(result);
    // Reached after success and refusal alike. The branch, both representatives and the flags stay
    // as they were, so the form returns with the same choices.
    setLoading(false);
}

void PortfoyAktarim::setLoading(bool on)
{
    m_loading = on;
    refresh();
}

// Goes one way, from members to controls, and can be called at any time once the constructor has
// built them.
void PortfoyAktarim::refresh()
{
    m_stack->setCurrentIndex(m_loading ? 1 : 0);
    m_branchDrop->setSelected(m_branch);
    m_transferPanel->setVisible(m_branch.has_value());
    m_sourceDrop->rebuild(m_representatives, m_source);
    m_targetDrop->rebuild(m_representatives, m_target);
    m_representationsBox->setValue(m_moveRepresentations);
    m_allLeadsBox->setValue(m_moveAllLeads);
    m_activeLeadsBox->setValue(m_moveActiveLeads);
    // Moving all leads moves the active ones too; the held tick is sent as it is.
    m_activeLeadsBox->setVisible(!m_moveAllLeads);
}

} // namespace crm
