/*
 * Builds the page on which an operator picks a wallet action from a row of buttons and works in
 * the view shown beneath it. A press just sets the action on the notifier; the notifier's change
 * signal comes back to onChanged(), which rebuilds the row and the view together. The embedded
 * load and transfer views do their own work and report back through the succeeded signal, while
 * the gift and deduction forms are sent by submit() here. Seams have to be set before start(),
 * because they are read while a view is being built.
 */
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_islemleri.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"
#include "module/finans/view/profile/user_sanal_cuzdan_extre.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

// Height of the row's content: buttons of 66 - 12 = 54 plus the layout's margins of 6 above and 6
// below. The scroll area is fixed at 66 + 12 = 78, which leaves 12 pixels for the horizontal
// scroll bar when it appears.
constexpr int kWalletOpsRowHeight = 66;

// One button of the row. `action` is the key shared with the notifier and with rebuildView(),
// `textKey` goes through Lang::txt, and `icon` is a name that MaterialIcon::codePoint resolves.
struct WalletOpsAction
{
    QString action;
    QString textKey;
    QString icon;
};

// The list order is the order of the buttons. Each `action` needs its own branch in rebuildView():
// an entry without one would give a button that turns active over an empty area.
const QList<WalletOpsAction> &walletOpsActions()
{
    static const QList<WalletOpsAction> list = {
        {QStringLiteral("kredi_yukle"), QStringLiteral("sanal_kredi_yukle"), QStringLiteral("add")},
        {QStringLiteral("kredi_dusur"), QStringLiteral("sanal_kredi_dusur"),
         QStringLiteral("remove")},
        {QStringLiteral("hediye_kredi"), QStringLiteral("sanal_hediye_kredi"),
         QStringLiteral("gpp_maybe")},
        {QStringLiteral("kasaya_aktar"), QStringLiteral("kasaya_aktar"), QStringLiteral("loop")},
        {QStringLiteral("cuzdan_hareketleri"), QStringLiteral("cuzdan_hareketleri"),
         QStringLiteral("format_list_bulleted")}};
    return list;
}

// Climbs from the widget itself through its parents and stops at the nearest dialog. The result is
// null when the page is not inside one, so a caller has to test it.
core::OverlayDialog *walletOpsDialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// The weak pointer is taken by value, so the coroutine frame holds its own copy, and a page that
// is already gone ends the task before submit() is called.
QCoro::Task<> walletOpsRunSubmit(QPointer<SanalCuzdanIslemleri> page)
{
    if (!page)
        co_return;
    auto running = page->submit();
    co_await std::move(running);
}

QLabel *walletOpsCaption(const QString &key, QWidget *parent)
{
    auto *label = widget::textLabel(Lang::txt(key), 15, true, tmpl::getColors().onSurface, parent);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    label->setWordWrap(true);
    return label;
}

} // namespace

// The two text controllers belong to the page and not to a form. A form is thrown away when the
// action changes, so an amount or message typed for a deduction is still there when the gift form
// is opened.
SanalCuzdanIslemleri::SanalCuzdanIslemleri(ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new SanalCuzdanIslemNotifier(std::move(member), this))
    , m_amountText(new widget::TextController(QString(), this))
    , m_messageText(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("sanalCuzdanIslemleri"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinnerPage = widget::loadingPanel(QString(), m_stack);
    m_spinnerPage->setObjectName(QStringLiteral("walletOpsSpinner"));
    m_stack->addWidget(m_spinnerPage);
    m_main = new QWidget(m_stack);
    m_mainLayout = new QVBoxLayout(m_main);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(8);
    m_stack->addWidget(m_main);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &SanalCuzdanIslemleri::onChanged);
    // The page has not been started yet, so this call selects the spinner and builds neither row
    // nor view.
    onChanged();
}

SanalCuzdanIslemleri::~SanalCuzdanIslemleri() = default;

QSize SanalCuzdanIslemleri::sizeHint() const
{
    // As large as the dialog may grow: the dialog bounds it by the window.
    return QSize(1600, 1200);
}

void SanalCuzdanIslemleri::start()
{
    // Raised before the notifier starts: a change signalled from inside its start would otherwise
    // be answered with the spinner and no view. Nothing here calls onChanged() directly, so the
    // page leaves the spinner on the notifier's signal.
    m_started = true;
    m_notifier->start();
}

void SanalCuzdanIslemleri::onChanged()
{
    // The row and the view stay built behind the spinner, so what was typed in a form is still
    // there when the loading ends.
    if (m_notifier->isLoading() || !m_started) {
        m_stack->setCurrentWidget(m_spinnerPage);
        return;
    }
    // A missing row marks the first pass after the start. Later, a change that leaves the action
    // as it was must not rebuild, or it would drop the current view together with its input and
    // running loads.
    if (!m_buttonRow || m_shownAction != m_notifier->action()) {
        m_shownAction = m_notifier->action();
        rebuildButtons();
        rebuildView();
    }
    m_stack->setCurrentWidget(m_main);
}

void SanalCuzdanIslemleri::rebuildButtons()
{
    // A press rebuilds the row from inside a button's handler: the old row goes later.
    widget::retireWidget(m_buttonRow);
    m_buttons.clear();
    auto *scroll = new QScrollArea(m_main);
    scroll->setObjectName(QStringLiteral("walletOpsButtons"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setFixedHeight(kWalletOpsRowHeight + 12);
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 6, 12, 6);
    layout->setSpacing(8);
    QPointer<SanalCuzdanIslemleri> self(this);
    for (const WalletOpsAction &entry : walletOpsActions()) {
        widget::SButton::Options options;
        // The active style is fixed when the button is made, which is why a change of action
        // rebuilds the whole row instead of restyling two buttons.
        options.isActive = entry.action == m_notifier->action();
        options.width = 190;
        options.height = kWalletOpsRowHeight - 12;
        options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(entry.icon)};
        options.onTab = [self, action = entry.action] {
            // A press during loading is dropped, so the view is not exchanged while the notifier
            // is still at work.
            if (self && !self->m_notifier->isLoading())
                self->m_notifier->setAction(action);
        };
        auto *button = new widget::SButton(Lang::txt(entry.textKey), options, row);
        button->setObjectName(QStringLiteral("walletOpsAction_") + entry.action);
        // Records the drawn state on the button itself; activeAction() reads it back from there.
        button->setProperty("walletActive", options.isActive);
        layout->addWidget(button);
        m_buttons.insert(entry.action, button);
    }
    layout->addStretch(1);
    scroll->setWidget(row);
    // Position 0 keeps the new row above the view, which rebuildView() appends at the end of the
    // same layout.
    m_mainLayout->insertWidget(0, scroll);
    m_buttonRow = scroll;
    // A narrow window scrolls the row: keep the current action's button in view.
    QPointer<QScrollArea> area(scroll);
    QPointer<widget::SButton> active = m_buttons.value(m_notifier->action());
    // Queued because the new buttons have no final positions until the layout has run, and
    // scrolling to one needs its position. Another rebuild may come first, hence the weak pointers
    // to both the area and the button.
    QMetaObject::invokeMethod(
        scroll,
        [area, active] {
            if (area && active)
                area->ensureWidgetVisible(active, 12, 0);
        },
        Qt::QueuedConnection);
}

void SanalCuzdanIslemleri::rebuildView()
{
    if (m_view) {
        widget::retireWidget(m_view);
        m_view = nullptr;
    }
    // The old submit button can outlive this call inside the retired view. Clearing the pointer
    // makes submitButton() answer null for actions without a credit form.
    m_submit = nullptr;
    const QString action = m_notifier->action();
    const ServerRecord &member = m_notifier->member();
    QList<ServerRecord> branches;
    std::optional<ServerRecord> current;
    // The branch list decides for both values: once it is set, the current branch comes from the
    // seams too, and leaving that one unset means no branch is chosen. Without seams or a branch
    // notifier the views start with an empty list and no current branch.
    if (m_seams.branches) {
        branches = *m_seams.branches;
        current = m_seams.currentBranch;
    } else if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        current = state->tesis();
    }

    QWidget *view = nullptr;
    if (action == QLatin1String("kredi_yukle")) {
        auto *page = new SanalKrediYuklePage(member, false, m_main);
        // The replacement calls and the connection have to be in place before start(), since a
        // QCoro task runs at once up to its first suspension.
        if (m_seams.loadCalls)
            page->notifier().setCalls(*m_seams.loadCalls);
        connect(page, &SanalKrediYuklePage::loaded, this, &SanalCuzdanIslemleri::succeeded);
        core::fireAndForget(page->start(branches, current), "wallet operations credit load");
        view = page;
    } else if (action == QLatin1String("kredi_dusur") || action == QLatin1String("hediye_kredi")) {
        view = buildCreditForm(action == QLatin1String("hediye_kredi"));
    } else if (action == QLatin1String("kasaya_aktar")) {
        auto *transfer = new SanalCuzdanKasayaAktar(member, m_main);
        if (m_seams.transferCalls)
            transfer->setCalls(*m_seams.transferCalls);
        connect(transfer, &SanalCuzdanKasayaAktar::transferred, this,
                &SanalCuzdanIslemleri::succeeded);
        core::fireAndForget(transfer->start(branches, current), "wallet operations transfer");
        view = transfer;
    } else if (action == QLatin1String("cuzdan_hareketleri")) {
        // The statement takes neither branches nor a success connection, so showing it does not
        // emit succeeded().
        view = createUserSanalCuzdanExtre(member, m_main);
    }
    // An action outside the list leaves the row with no active button and nothing beneath it;
    // m_view stays null.
    if (!view)
        return;
    // The general name fills in for a view that has none of its own; the credit forms keep theirs,
    // such as walletOpsGiftForm.
    view->setObjectName(view->objectName().isEmpty() ? QStringLiteral("walletOpsView")
                                                     : view->objectName());
    m_mainLayout->addWidget(view, 1);
    m_view = view;
}

QWidget *SanalCuzdanIslemleri::buildCreditForm(bool gift)
{
    // The gift and deduction variants differ in captions, icon and object names. Both are bound to
    // the same two controllers, and submit() tells them apart by the notifier's action and not by
    // `gift`.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *scroll = new QScrollArea(m_main);
    scroll->setObjectName(gift ? QStringLiteral("walletOpsGiftForm")
                               : QStringLiteral("walletOpsDeductForm"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *outer = new QWidget;
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(12, 4, 12, 12);

    auto *card = new QWidget;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(10);
    column->addWidget(walletOpsCaption(gift ? QStringLiteral("hediye_kredi_miktari")
                                            : QStringLiteral("dusurulecek_kredi_miktari"),
                                       card));
    widget::STextInput::Options amountOptions;
    amountOptions.numberInput = true;
    amountOptions.suffix =
        widget::textLabel(QStringLiteral("₺"), 14, true, colors.onSurfaceVariant, nullptr);
    auto *amount = new widget::STextInput(m_amountText, amountOptions, card);
    amount->setObjectName(QStringLiteral("walletOpsAmount"));
    column->addWidget(amount);
    column->addWidget(walletOpsCaption(
        gift ? QStringLiteral("hediye_mesaji") : QStringLiteral("dusurme_mesaji"), card));
    widget::STextInput::Options messageOptions;
    messageOptions.minLine = 5;
    messageOptions.maxLine = 5;
    auto *message = new widget::STextInput(m_messageText, messageOptions, card);
    message->setObjectName(QStringLiteral("walletOpsMessage"));
    column->addWidget(message);
    column->addWidget(
        new tmpl::SAlert(Lang::txt(QStringLiteral("islem_silinemez_musteri_uygulamada_gorur")),
                         tmpl::AlertType::warning, card));
    QPointer<SanalCuzdanIslemleri> self(this);
    widget::SButton::Options buttonOptions;
    // The handler holds a weak pointer, and the task is not awaited here: submit() goes on after
    // the press has returned.
    buttonOptions.onTab = [self] {
        if (self)
            core::fireAndForget(walletOpsRunSubmit(self), "wallet gift or deduction");
    };
    buttonOptions.width = 240;
    buttonOptions.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(
        gift ? QStringLiteral("gpp_maybe") : QStringLiteral("remove"))};
    auto *submit = new widget::SButton(Lang::txt(gift ? QStringLiteral("hediye_kredi_yukle")
                                                      : QStringLiteral("sanal_kredi_dusur")),
                                       buttonOptions, card);
    submit->setObjectName(QStringLiteral("walletOpsSubmit"));
    column->addWidget(submit, 0, Qt::AlignHCenter);
    m_submit = submit;

    auto *container = new widget::SContentPrimaryContainer(card);
    // Caps the card in a wide dialog: at 1600 pixels the margins leave 1576, of which the card
    // takes 900.
    container->setMaximumWidth(900);
    outerLayout->addWidget(container);
    outerLayout->addStretch(1);
    scroll->setWidget(outer);
    return scroll;
}

QCoro::Task<> SanalCuzdanIslemleri::submit()
{
    // Read once, so the run stays a gift or a deduction from the question to the notice. An action
    // without a credit form ends the call with nothing shown.
    const QString action = m_notifier->action();
    const bool gift = action == QLatin1String("hediye_kredi");
    if (!gift && action != QLatin1String("kredi_dusur"))
        co_return;
    QPointer<SanalCuzdanIslemleri> self(this);
    const QString amount = m_amountText->text();
    // Refused before the question: a confirmation of an amount that cannot go is no question.
    if (const std::optional<QString> refusal = SanalCuzdanIslemNotifier::amountRefusal(amount)) {
        core::MessageDialog::show(*refusal, core::MessageDialogType::error);
        co_return;
    }
    auto asking = widget::Template::confirmDialog(this, {}, {});
    const bool confirmed = co_await std::move(asking);
    // The page may have been destroyed while the question was open, so `self` is tested before any
    // member is touched. A declined question ends quietly and leaves the form as it was.
    if (!self || !confirmed)
        co_return;
    auto sending = gift ? m_notifier->hediyeKredi(m_amountText->text(), m_messageText->text())
                        : m_notifier->krediDusur(m_amountText->text(), m_messageText->text());
    const SanalCuzdanIslemNotifier::Outcome outcome = co_await std::move(sending);
    if (!self)
        co_return;
    // A failed outcome without a message ends silently. The view is not rebuilt here, so amount
    // and message remain for another try.
    if (!outcome.saved) {
        if (!outcome.message.isEmpty())
            core::MessageDialog::show(outcome.message, core::MessageDialogType::error);
        co_return;
    }
    core::MessageDialog::show(outcome.message, core::MessageDialogType::success);
    // The signal goes out before the dialog is closed, while the page still exists for its
    // listeners. Closing comes last, so no member is used after it.
    emit succeeded();
    if (core::OverlayDialog *dialog = walletOpsDialogOf(this))
        dialog->closeWith(true);
}

QString SanalCuzdanIslemleri::activeAction() const
{
    // Asks the drawn buttons and not the notifier, so the answer is what the row shows. It is
    // empty before the row has been built.
    for (auto it = m_buttons.begin(); it != m_buttons.end(); ++it) {
        if (it.value() && it.value()->property("walletActive").toBool())
            return it.key();
    }
    return {};
}

widget::SButton *SanalCuzdanIslemleri::actionButton(const QString &action) const
{
    // An unknown action, or a row not built yet, yields null, because the hash then returns an
    // empty pointer.
    return m_buttons.value(action);
}

widget::SButton *SanalCuzdanIslemleri::submitButton() const
{
    return m_submit;
}

bool SanalCuzdanIslemleri::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

SanalKrediYuklePage *SanalCuzdanIslemleri::loadPage() const
{
    // The cast doubles as the test for the current action: it gives null for another kind of view
    // and when there is no view.
    return qobject_cast<SanalKrediYuklePage *>(m_view.data());
}

SanalCuzdanKasayaAktar *SanalCuzdanIslemleri::transferView() const
{
    return qobject_cast<SanalCuzdanKasayaAktar *>(m_view.data());
}

QCoro::Task<bool> openSanalCuzdanIslemleri(QPointer<QWidget> context, ServerRecord member)
{
    // QWIDGETSIZE_MAX in both directions asks for no limit of its own and leaves the bound to the
    // window. The member is captured by value, so the factory does not depend on the caller's
    // record.
    return entry_form::openPageDialog(context.data(),
                                      walletDialogOptions(QStringLiteral("sanal_cuzdan_islemleri"),
                                                          QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)),
                                      [member]() -> QWidget * {
                                          // The page is created without a parent and started
                                          // before it is handed over. That works because submit()
                                          // looks for the enclosing dialog only when it has
                                          // succeeded.
                                          auto *page = new SanalCuzdanIslemleri(member);
                                          page->setMinimumSize(QSize(320, 420));
                                          page->start();
                                          return page;
                                      });
}

} // namespace finans
