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
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/display_components.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

constexpr int kAccFormMaxWidth = 1200;

QCoro::Task<> balVadePageRunLoad(QPointer<BakiyeVadelendirNotifier> notifier)
{
    if (!notifier)
        co_return;
    auto loading = notifier->load();
    co_await std::move(loading);
}

} // namespace

// ----- AccountFormFrame ---------------------------------------------------------------------

AccountFormFrame::AccountFormFrame(QString name, QWidget *parent)
    : QWidget(parent)
    , m_name(std::move(name))
{
    setObjectName(m_name + QStringLiteral("Frame"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinner = widget::loadingPanel(QString(), m_stack);
    m_spinner->setObjectName(m_name + QStringLiteral("Spinner"));
    m_stack->addWidget(m_spinner);

    m_formPage = new QWidget(m_stack);
    auto *page = new QVBoxLayout(m_formPage);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    m_scroll = entry_form::formScroll(m_name + QStringLiteral("Scroll"), m_formPage);
    page->addWidget(m_scroll, 1);

    auto *buttons = new QWidget;
    auto *buttonRow = new QHBoxLayout(buttons);
    buttonRow->setContentsMargins(0, 0, 0, 0);
    buttonRow->addStretch(1);
    widget::SButton::Options options;
    QPointer<AccountFormFrame> self(this);
    options.onTab = [self] {
        if (self)
            emit self->saveClicked();
    };
    options.width = 200;
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("kaydet")), options, buttons);
    save->setObjectName(m_name + QStringLiteral("Save"));
    buttonRow->addWidget(save);
    buttonRow->addStretch(1);
    m_save = save;
    m_footer = new widget::SDialogFooter(buttons, m_formPage);
    m_footer->setObjectName(m_name + QStringLiteral("Footer"));
    page->addWidget(m_footer);
    m_stack->addWidget(m_formPage);
    m_stack->setCurrentWidget(m_spinner);
}

void AccountFormFrame::showSpinner()
{
    m_stack->setCurrentWidget(m_spinner);
}

bool AccountFormFrame::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinner;
}

void AccountFormFrame::beginForm()
{
    m_rows.clear();
    m_retry = nullptr;
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    auto *outer = new QWidget;
    auto *outerLayout = new QVBoxLayout(outer);
    outerLayout->setContentsMargins(12, 12, 12, 12);
    m_content = new QWidget;
    m_content->setObjectName(m_name + QStringLiteral("Form"));
    m_rowsLayout = new QVBoxLayout(m_content);
    m_rowsLayout->setContentsMargins(16, 12, 16, 12);
    m_rowsLayout->setSpacing(entry_form::kGap);
    auto *box = new widget::SContentPrimaryContainer(m_content, {}, outer);
    outerLayout->addWidget(box);
    outerLayout->addStretch(1);
    m_scroll->setWidget(outer);
}

void AccountFormFrame::addRow(const QString &key, const QString &icon, const QString &caption,
                              QWidget *field)
{
    QWidget *row = entry_form::formRow(m_content, m_name + QStringLiteral("Row_") + key, icon,
                                       caption, field, 3);
    m_rowsLayout->addWidget(row);
    m_rows.insert(key, row);
}

void AccountFormFrame::addWide(QWidget *widget)
{
    widget->setParent(m_content);
    m_rowsLayout->addWidget(widget);
}

void AccountFormFrame::endForm(bool withSave)
{
    // The footer keeps its place (and colour) while empty, as a dialog's bottom bar does.
    if (m_save)
        m_save->setVisible(withSave);
    m_stack->setCurrentWidget(m_formPage);
}

widget::SButton *AccountFormFrame::saveButton() const
{
    if (!m_save || showsSpinner() || !m_save->isVisibleTo(const_cast<AccountFormFrame *>(this)))
        return nullptr;
    return m_save;
}

widget::SButton *AccountFormFrame::retryButton() const
{
    return m_retry;
}

bool AccountFormFrame::addBranchRow(AccountFormNotifier *notifier)
{
    QPointer<AccountFormNotifier> guarded(notifier);
    addRow(QStringLiteral("sube"), QStringLiteral("store"), Lang::txt(QStringLiteral("sube")),
           branchField(notifier->branches, notifier->selectedBranch, [guarded](ServerRecord b) {
               if (guarded)
                   guarded->selectBranch(std::move(b));
           }));
    if (notifier->selectedBranch)
        return true;
    endForm(false);
    return false;
}

QWidget *AccountFormFrame::branchField(const QList<ServerRecord> &branches,
                                       const std::optional<ServerRecord> &selected,
                                       std::function<void(ServerRecord)> onPick)
{
    // The prompt stands while nothing is chosen; choosing it changes nothing.
    return entry_form::branchDropDown(branches, selected, !selected.has_value(),
                                      m_name + QStringLiteral("Branch"), std::move(onPick),
                                      m_content);
}

widget::SDateInput *AccountFormFrame::dueDayField(widget::TextController *text,
                                                  std::function<void(QDate)> onPick)
{
    widget::SDateInput::Options options;
    options.type = QStringLiteral("date");
    options.controller = text;
    options.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
    options.width = 220;
    auto *input = new widget::SDateInput(
        [onPick = std::move(onPick)](QDateTime picked) {
            if (picked.isValid())
                onPick(picked.date());
        },
        options, m_content);
    input->setObjectName(m_name + QStringLiteral("Due"));
    if (QLineEdit *edit = input->lineEdit())
        edit->setPlaceholderText(Lang::txt(QStringLiteral("tarih_secin")));
    return input;
}

widget::STextInput *AccountFormFrame::descriptionField(widget::TextController *text)
{
    widget::STextInput::Options options;
    options.minLine = 3;
    options.maxLine = 3;
    auto *input = new widget::STextInput(text, options, m_content);
    input->setObjectName(m_name + QStringLiteral("Description"));
    return input;
}

QWidget *AccountFormFrame::errorView(const core::RestResult &failure, std::function<void()> onRetry)
{
    widget::SButton *retry = nullptr;
    QWidget *error =
        entry_form::loadErrorView(failure, std::move(onRetry), m_name + QStringLiteral("Retry"),
                                  m_name + QStringLiteral("LoadError"), m_content, &retry);
    m_retry = retry;
    return error;
}

// ----- BakiyeVadelendirPage -----------------------------------------------------------------

BakiyeVadelendirPage::BakiyeVadelendirPage(ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_notifier(new BakiyeVadelendirNotifier(this))
{
    setObjectName(QStringLiteral("bakiyeVadelendirPage"));
    m_frame =
        AccountFormFrame::fill(this, QStringLiteral("bakiyeVadelendir"), "balance scheduling save");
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
    m_notifier->init(std::move(branches), m_member);
    auto loading = m_notifier->load();
    co_await std::move(loading);
}

QCoro::Task<> BakiyeVadelendirPage::save()
{
    return entry_form::finishSave(this, m_notifier->kaydet(), false, [this] { emit saved(); });
}

void BakiyeVadelendirPage::rebuild()
{
    BakiyeVadelendirNotifier &n = *m_notifier;
    if (n.isLoading()) {
        m_frame->showSpinner();
        return;
    }
    m_frame->beginForm();
    QPointer<BakiyeVadelendirNotifier> notifier(m_notifier);
    if (n.loadFailure) {
        m_frame->addWide(m_frame->errorView(*n.loadFailure, [notifier] {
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
    if (!n.showsForm()) {
        m_frame->endForm(false);
        return;
    }
    const QString star = QStringLiteral(" *");
    if (!m_frame->addBranchRow(m_notifier))
        return;
    QWidget *content = m_frame->formContent();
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
    if (const QString icon = n.getMainCurrencyIcon(); !icon.isEmpty())
        amountOptions.suffix = entry_form::suffixLabel(icon);
    auto *amount = new widget::STextInput(n.amountText, amountOptions, content);
    amount->setObjectName(QStringLiteral("bakiyeVadelendirAmount"));
    m_frame->addRow(QStringLiteral("meblag"), QStringLiteral("payments"),
                    Lang::txt(QStringLiteral("meblag")) + star, amount);
    m_frame->addRow(QStringLiteral("vade_tarihi"), QStringLiteral("event"),
                    Lang::txt(QStringLiteral("vade_tarihi")) + star,
                    m_frame->dueDayField(n.dueDateText, [notifier](QDate day) {
                        if (notifier)
                            notifier->setDueDay(day);
                    }));
    m_frame->addRow(QStringLiteral("aciklama"), QStringLiteral("notes"),
                    Lang::txt(QStringLiteral("aciklama")),
                    m_frame->descriptionField(n.descriptionText));
    m_frame->endForm(true);
}

// ----- Opening ------------------------------------------------------------------------------

QCoro::Task<bool> openBakiyeVadelendir(QPointer<QWidget> context, ServerRecord member)
{
    if (!context)
        co_return false;
    const QList<ServerRecord> branches = entry_form::appBranchState().branches;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("bakiye_vadelendir"));
    options.constraints = QSize(kAccFormMaxWidth, 900);
    auto shown = entry_form::openPageDialog(
        context.data(), std::move(options), [member = std::move(member), branches]() -> QWidget * {
            auto *page = new BakiyeVadelendirPage(member);
            page->setMinimumSize(QSize(320, 360));
            core::fireAndForget(page->start(branches), "balance scheduling opening");
            return page;
        });
    co_return co_await std::move(shown);
}

} // namespace finans
