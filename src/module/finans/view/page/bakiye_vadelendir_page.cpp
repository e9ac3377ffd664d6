/*
 * Shows the form that books a member's debt balance as an instalment, and opens it in a dialog.
 * The notifier holds the state and the text controllers; each of its changes makes `rebuild` lay
 * the form out anew, so typed values outlast the widgets. `openBakiyeVadelendir` creates the page
 * and starts its load without waiting, and the save button leads through `save` to the notifier's
 * `kaydet`. The branch and closing rows are free functions working on any `AccountFormNotifier`,
 * so another account form can use them.
 */
#include "module/finans/view/page/bakiye_vadelendir_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QLabel>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

// Both the page's preferred width and the dialog's limit, so the two stay in step.
constexpr int kAccFormMaxWidth = 1200;

// The pointer is taken by value so that the coroutine keeps its own guarded copy. A retry that
// comes after the page is gone finds it null and does nothing.
QCoro::Task<> balVadePageRunLoad(QPointer<BakiyeVadelendirNotifier> notifier)
{
    if (!notifier)
        co_return;
    auto loading = notifier->load();
    co_await std::move(loading);
}

} // namespace

// ----- The account posting frame -----------------------------------------------------------

bool addAccountBranchRow(EntryFormFrame &frame, AccountFormNotifier *notifier)
{
    // The pick callback is kept by the row's widget, so it holds a guarded pointer and ignores a
    // pick once the notifier is gone.
    QPointer<AccountFormNotifier> guarded(notifier);
    // The prompt stands while nothing is chosen; choosing it changes nothing.
    frame.addBranchRow(notifier->branches, notifier->selectedBranch, false,
                       !notifier->selectedBranch.has_value(), [guarded](ServerRecord branch) {
                           if (guarded)
                               guarded->selectBranch(std::move(branch));
                       });
    // True leaves the form open for the caller's further rows. On false the form has already been
    // ended below, and the caller must return without ending it again.
    if (notifier->selectedBranch)
        return true;
    frame.endForm(false);
    return false;
}

void endAccountForm(EntryFormFrame &frame, AccountFormNotifier *notifier, bool withDueDay)
{
    // Ends the form itself, so it has to be the last call on a form that shows its save button.
    QPointer<AccountFormNotifier> guarded(notifier);
    if (withDueDay)
        frame.addRow(QStringLiteral("vade_tarihi"), QStringLiteral("event"),
                     Lang::txt(QStringLiteral("vade_tarihi")) + QStringLiteral(" *"),
                     frame.dueDayField(notifier->dueDateText, [guarded](QDate day) {
                         if (guarded)
                             guarded->setDueDay(day);
                     }));
    frame.addRow(QStringLiteral("aciklama"), QStringLiteral("notes"),
                 Lang::txt(QStringLiteral("aciklama")),
                 frame.noteField(notifier->descriptionText, 3, QStringLiteral("Description")));
    frame.endForm(true);
}

// ----- BakiyeVadelendirPage -----------------------------------------------------------------

BakiyeVadelendirPage::BakiyeVadelendirPage(ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_notifier(new BakiyeVadelendirNotifier(this))
{
    setObjectName(QStringLiteral("bakiyeVadelendirPage"));
    // The frame must exist before the first `rebuild`, which draws into it at once.
    m_frame = accountFormFrame(this, QStringLiteral("bakiyeVadelendir"), "balance scheduling save");
    connect(m_notifier, &core::ChangeNotifier::changed, this, &BakiyeVadelendirPage::rebuild);
    rebuild();
}

BakiyeVadelendirPage::~BakiyeVadelendirPage() = default;

QSize BakiyeVadelendirPage::sizeHint() const
{
    return QSize(kAccFormMaxWidth, 620);
}

QCoro::Task<> BakiyeVadelendirPage::start(QList<ServerRecord> branches)
{
    // The branches and the member have to be in place before the load begins.
    m_notifier->init(std::move(branches), m_member);
    auto loading = m_notifier->load();
    co_await std::move(loading);
}

QCoro::Task<> BakiyeVadelendirPage::save()
{
    // `kaydet` is called straight away and its result handed to `finishSave`; the lambda lets that
    // helper announce a booking through this page's own signal.
    return entry_form::finishSave(this, m_notifier->kaydet(), false, [this] { emit saved(); });
}

void BakiyeVadelendirPage::rebuild()
{
    BakiyeVadelendirNotifier &n = *m_notifier;
    // The states are tested in a fixed order: loading, failed load, debt warning, nothing to show,
    // form. Each returns early, so a later test can count on the earlier ones being false.
    if (n.isLoading()) {
        m_frame->showSpinner();
        return;
    }
    // From here each path ends the form exactly once, either with its own `endForm` or inside
    // `addAccountBranchRow` or `endAccountForm`.
    m_frame->beginForm();
    QPointer<BakiyeVadelendirNotifier> notifier(m_notifier);
    if (n.loadFailure) {
        m_frame->addWide(m_frame->loadErrorView(*n.loadFailure, [notifier] {
            core::fireAndForget(balVadePageRunLoad(notifier), "balance scheduling retry");
        }));
        m_frame->endForm(false);
        return;
    }
    if (n.showsOnlyDebtWarning()) {
        m_frame->addWide(
            new tmpl::SAlert(Lang::txt(QStringLiteral("sadece_borc_bakiye_vadelendirilebilir")),
                             tmpl::AlertType::warning));
        m_frame->endForm(false);
        return;
    }
    // Neither a warning nor a form applies, so the frame is left empty and without a save button.
    if (!n.showsForm()) {
        m_frame->endForm(false);
        return;
    }
    const QString star = QStringLiteral(" *");
    if (!addAccountBranchRow(*m_frame, m_notifier))
        return;
    // The widgets made below take the form's current content as parent, so it is fetched in each
    // rebuild rather than kept.
    QWidget *content = m_frame->form();
    const tmpl::BalanceFigure shown =
        tmpl::Template::memberBalance(n.balance, n.getMainCurrencyIcon());
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *balance = widget::textLabel(
        shown.isolatedText(), 16, true,
        tmpl::Template::balanceColor(shown.side, colors.onSurface, colors.surface), content);
    balance->setObjectName(QStringLiteral("bakiyeVadelendirBalance"));
    balance->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    balance->setMinimumHeight(entry_form::kFieldHeight);
    m_frame->addRow(QStringLiteral("guncel_bakiye"), QStringLiteral("account_balance_wallet"),
                    Lang::txt(QStringLiteral("guncel_bakiye")), balance);

    widget::STextInput::Options amountOptions;
    amountOptions.moneyInput = true;
    // Without a currency icon the field gets no suffix at all, rather than an empty label.
    if (const QString icon = n.getMainCurrencyIcon(); !icon.isEmpty())
        amountOptions.suffix = entry_form::suffixLabel(icon);
    auto *amount = new widget::STextInput(n.amountText, amountOptions, content);
    amount->setObjectName(QStringLiteral("bakiyeVadelendirAmount"));
    m_frame->addRow(QStringLiteral("meblag"), QStringLiteral("payments"),
                    Lang::txt(QStringLiteral("meblag")) + star, amount);
    endAccountForm(*m_frame, m_notifier, true);
}

// ----- Opening ------------------------------------------------------------------------------

QCoro::Task<bool> openBakiyeVadelendir(QPointer<QWidget> context, ServerRecord member)
{
    // A vanished context gives the same answer as a dialog closed without a booking.
    if (!context)
        co_return false;
    // A copy taken before the dialog opens; the page works with this list even if the
    // application's branches change meanwhile.
    const QList<ServerRecord> branches = entry_form::appBranchState().branches;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("bakiye_vadelendir"));
    options.constraints = QSize(kAccFormMaxWidth, 900);
    auto shown = entry_form::openPageDialog(
        context.data(), std::move(options), [member = std::move(member), branches]() -> QWidget * {
            auto *page = new BakiyeVadelendirPage(member);
            page->setMinimumSize(QSize(320, 360));
            // Not awaited, because the factory has to return the page at once; the result reaches
            // the form through the notifier's change signal.
            core::fireAndForget(page->start(branches), "balance scheduling opening");
            return page;
        });
    co_return co_await std::move(shown);
}

} // namespace finans
