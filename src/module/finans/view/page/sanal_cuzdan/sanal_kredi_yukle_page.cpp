#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

constexpr int kWalletLoadMaxWidth = 1000;

} // namespace

namespace sanal_cuzdan {

TahsilatEklePageContent::TahsilatEklePageContent(KrediEklePageNotifier *notifier,
                                                 SanalKrediYuklePage *page, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_page(page)
{
    setObjectName(QStringLiteral("walletLoadContent"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinnerPage = widget::loadingPanel(QString(), m_stack);
    m_spinnerPage->setObjectName(QStringLiteral("walletLoadSpinner"));
    m_stack->addWidget(m_spinnerPage);
    m_formPage = new QWidget(m_stack);
    m_formPageLayout = new QVBoxLayout(m_formPage);
    m_formPageLayout->setContentsMargins(0, 0, 0, 0);
    m_formPageLayout->setSpacing(0);
    m_scroll = entry_form::formScroll(QStringLiteral("walletLoadScroll"), m_formPage);
    m_formPageLayout->addWidget(m_scroll, 1);
    if (m_notifier->dialogMode) {
        // The footer stands under the scrolling form, its button alone and centred.
        m_footer = new QWidget(m_formPage);
        m_footer->setObjectName(QStringLiteral("walletLoadFooter"));
        auto *row = new QHBoxLayout(m_footer);
        row->setContentsMargins(0, 8, 0, 12);
        row->addStretch(1);
        m_save = makeSaveButton(m_footer);
        row->addWidget(m_save);
        row->addStretch(1);
        m_formPageLayout->addWidget(m_footer);
    }
    m_stack->addWidget(m_formPage);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &TahsilatEklePageContent::onChanged);
    connect(m_notifier->amountText, &widget::TextController::textChanged, this,
            [this](const QString &) { refresh(); });
    onChanged();
}

widget::SButton *TahsilatEklePageContent::saveButton() const
{
    if (!m_save || m_save->isHidden() || (m_footer && m_footer->isHidden()))
        return nullptr;
    return m_save;
}

widget::SButton *TahsilatEklePageContent::retryButton() const
{
    return m_retry;
}

QLabel *TahsilatEklePageContent::equivalentLabel() const
{
    return m_equivalent;
}

bool TahsilatEklePageContent::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

TahsilatEklePageContent::Shape TahsilatEklePageContent::currentShape() const
{
    const KrediEklePageNotifier &n = *m_notifier;
    Shape shape;
    shape.loading = n.isLoading();
    shape.ready = n.formReady();
    shape.failed = n.loadFailure.has_value();
    shape.branch = n.selectedBranch ? n.selectedBranch->objectId() : QString();
    shape.currency = n.selectedCurrency ? n.selectedCurrency->objectId() : QString();
    shape.rateSide = n.rateSide;
    shape.collected = n.collected;
    return shape;
}

void TahsilatEklePageContent::onChanged()
{
    const Shape shape = currentShape();
    if (m_shape && *m_shape == shape) {
        refresh();
        return;
    }
    m_shape = shape;
    rebuild();
}

void TahsilatEklePageContent::rebuild()
{
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_spinnerPage);
        return;
    }
    m_rows.clear();
    m_errorView = nullptr;
    m_retry = nullptr;
    m_equivalent = nullptr;
    m_source = nullptr;
    if (!m_notifier->dialogMode)
        m_save = nullptr;
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    m_scroll->setWidget(buildForm());
    m_stack->setCurrentWidget(m_formPage);
    refresh();
}

void TahsilatEklePageContent::refresh()
{
    const KrediEklePageNotifier &n = *m_notifier;
    if (m_footer)
        m_footer->setVisible(!n.loadFailure.has_value());
    if (m_equivalent)
        m_equivalent->setText(n.equivalentText());
}

void TahsilatEklePageContent::addRow(QWidget *form, const QString &key, const QString &icon,
                                     const QString &label, QWidget *control)
{
    QWidget *row =
        entry_form::formRow(form, QStringLiteral("walletLoadRow_") + key, icon, label, control);
    form->layout()->addWidget(row);
    m_rows.insert(key, row);
}

void TahsilatEklePageContent::addDivider(QWidget *form)
{
    auto *line = new QFrame(form);
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;")
                            .arg(widget::cssColor(tmpl::getColors().outlineOrFallback())));
    form->layout()->addWidget(line);
}

QWidget *TahsilatEklePageContent::buildForm()
{
    KrediEklePageNotifier &n = *m_notifier;
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("walletLoadForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(entry_form::kGap);
    const QString star = QStringLiteral("*");

    addRow(form, QStringLiteral("sube"), QStringLiteral("store"),
           Lang::txt(QStringLiteral("sube")) + star, branchControl(form));
    if (n.loadFailure) {
        QPointer<TahsilatEklePageContent> self(this);
        widget::SButton *retry = nullptr;
        QWidget *error = entry_form::loadErrorView(
            *n.loadFailure,
            [self] {
                if (self)
                    core::fireAndForget(entry_form::awaitTask(self->m_notifier->reload()),
                                        "wallet load retry");
            },
            QStringLiteral("walletLoadRetry"), QStringLiteral("walletLoadError"), form, &retry,
            tmpl::MaterialIcon::codePoint(QStringLiteral("refresh")));
        column->addWidget(error);
        m_errorView = error;
        m_retry = retry;
        column->addStretch(1);
        return form;
    }
    if (!n.formReady()) {
        column->addStretch(1);
        return form;
    }
    addDivider(form);

    auto *amount = new QWidget(form);
    auto *amountColumn = new QVBoxLayout(amount);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->setSpacing(4);
    amountColumn->addWidget(amountControl(amount));
    if (n.showsEquivalent()) {
        m_equivalent =
            widget::textLabel(QString(), 13, false, tmpl::getColors().onSurfaceVariant, amount);
        m_equivalent->setObjectName(QStringLiteral("walletLoadEquivalent"));
        m_equivalent->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        amountColumn->addWidget(m_equivalent);
    }
    addRow(form, QStringLiteral("kredi"), QStringLiteral("account_balance_wallet"),
           Lang::txt(QStringLiteral("kredi")) + star, amount);
    addDivider(form);

    addRow(form, QStringLiteral("tahsilat"), QStringLiteral("payments"),
           Lang::txt(QStringLiteral("tahsilat")), collectedControl(form));
    if (n.collected) {
        auto *source = new widget::KasaBankaForm(n.kasaBankaModel, form);
        source->setObjectName(QStringLiteral("walletLoadSource"));
        column->addWidget(source);
        m_source = source;
    }
    addDivider(form);

    addRow(form, QStringLiteral("tarih"), QStringLiteral("event"),
           Lang::txt(QStringLiteral("tarih")) + star, dateControl(form));
    if (n.showsCurrencyRow()) {
        addDivider(form);
        addRow(form, QStringLiteral("doviz"), QStringLiteral("currency_exchange"),
               entry_form::currencyCaption(n.getSelectedCurrencyIcon()), currencyControl(form));
    }
    if (n.showsRateRow())
        addRow(form, QStringLiteral("kur"), QStringLiteral("trending_up"),
               Lang::txt(QStringLiteral("kur")) + star, rateControl(form));
    addDivider(form);

    widget::STextInput::Options noteOptions;
    noteOptions.minLine = 2;
    noteOptions.maxLine = 2;
    auto *note = new widget::STextInput(n.noteText, noteOptions);
    note->setObjectName(QStringLiteral("walletLoadNote"));
    addRow(form, QStringLiteral("aciklama"), QStringLiteral("notes"),
           Lang::txt(QStringLiteral("aciklama")), note);

    if (!n.dialogMode) {
        auto *end = new QWidget(form);
        auto *row = new QHBoxLayout(end);
        row->setContentsMargins(0, 8, 0, 8);
        row->addStretch(1);
        m_save = makeSaveButton(end);
        row->addWidget(m_save);
        row->addStretch(1);
        column->addWidget(end);
    }
    column->addStretch(1);
    return form;
}

widget::SButton *TahsilatEklePageContent::makeSaveButton(QWidget *parent)
{
    QPointer<SanalKrediYuklePage> page = m_page;
    widget::SButton::Options options;
    options.onTab = [page] {
        if (page)
            core::fireAndForget(entry_form::runSave(page), "wallet credit load save");
    };
    options.width = 200;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    auto *save = new widget::SButton(Lang::txt(QStringLiteral("yukle")), options, parent);
    save->setObjectName(QStringLiteral("walletLoadSave"));
    return save;
}

QWidget *TahsilatEklePageContent::branchControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    return entry_form::branchDropDown(
        n.branches, n.selectedBranch, true, QStringLiteral("walletLoadBranch"),
        [self](ServerRecord branch) {
            if (self)
                core::fireAndForget(
                    entry_form::awaitTask(self->m_notifier->subeSec(std::move(branch))),
                    "wallet load branch");
        },
        parent);
}

QWidget *TahsilatEklePageContent::amountControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    entry_form::AmountField field;
    field.objectName = QStringLiteral("walletLoadAmount");
    field.text = n.amountText;
    field.money = false;
    field.currencyIcon = n.getSelectedCurrencyIcon();
    field.onTyped = [self] {
        if (self)
            self->m_notifier->calculate();
    };
    return entry_form::amountInput(std::move(field), parent);
}

QWidget *TahsilatEklePageContent::collectedControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    widget::SCheckbox::Options options;
    options.label = Lang::txt(QStringLiteral("tahsil_edildi"));
    options.expandLabel = false;
    auto *tick = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->m_notifier->setCollected(on);
        },
        n.collected, options, parent);
    tick->setObjectName(QStringLiteral("walletLoadCollected"));
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tick);
    row->addStretch(1);
    box->setMinimumHeight(entry_form::kFieldHeight);
    return box;
}

QWidget *TahsilatEklePageContent::dateControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    return entry_form::memberDateInput(
        n.date, n.user, QStringLiteral("walletLoadDate"),
        [self](QDateTime picked) {
            if (self)
                self->m_notifier->setDate(std::move(picked));
        },
        parent);
}

QWidget *TahsilatEklePageContent::currencyControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    return entry_form::currencyDropDown(
        n.currencies, n.selectedCurrency, QStringLiteral("kur"),
        QStringLiteral("walletLoadCurrency"),
        [self](ServerRecord currency) {
            if (self)
                self->m_notifier->selectCurrency(std::move(currency));
        },
        parent);
}

QWidget *TahsilatEklePageContent::rateControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    entry_form::RateRow row;
    row.objectPrefix = QStringLiteral("walletLoad");
    row.side = n.rateSide;
    row.rateText = n.rateText;
    row.suffix = entry_form::rateSuffix(n.getMainCurrencyIcon(), n.getSelectedCurrencyIcon());
    // A press on the ticked side reads its rate again and keeps it ticked.
    row.onSide = [self](const QString &side) {
        if (self)
            self->m_notifier->setRateSide(side);
    };
    row.onTyped = [self] {
        if (self)
            self->refresh();
    };
    return entry_form::rateRow(std::move(row), parent);
}

} // namespace sanal_cuzdan

// ----- The page ---------------------------------------------------------------------------

SanalKrediYuklePage::SanalKrediYuklePage(ServerRecord member, bool dialogMode, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_dialogMode(dialogMode)
    , m_notifier(new KrediEklePageNotifier(this))
{
    setObjectName(QStringLiteral("sanalKrediYuklePage"));
    // The content reads the mode while it builds: set before it exists.
    m_notifier->user = m_member;
    m_notifier->dialogMode = m_dialogMode;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_content = new sanal_cuzdan::TahsilatEklePageContent(m_notifier, this, this);
    root->addWidget(m_content);
}

SanalKrediYuklePage::~SanalKrediYuklePage() = default;

QSize SanalKrediYuklePage::sizeHint() const
{
    return QSize(kWalletLoadMaxWidth, 760);
}

QCoro::Task<> SanalKrediYuklePage::start(QList<ServerRecord> branches,
                                         std::optional<ServerRecord> current)
{
    // The notifier is this page's child: it goes with the page, and its load then drops its
    // reply by itself.
    auto opening =
        m_notifier->init(m_member, m_dialogMode, std::move(branches), std::move(current));
    co_await std::move(opening);
}

QCoro::Task<> SanalKrediYuklePage::startWithBranchState()
{
    QList<ServerRecord> branches;
    std::optional<ServerRecord> current;
    if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        current = state->tesis();
    }
    auto opening = start(std::move(branches), std::move(current));
    co_await std::move(opening);
}

QCoro::Task<> SanalKrediYuklePage::save()
{
    QPointer<SanalKrediYuklePage> self(this);
    auto pending = m_notifier->kaydet();
    const KrediEklePageNotifier::SaveOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    if (outcome.systemError)
        widget::Template::showSystemError(this, outcome.message);
    else if (!outcome.message.isEmpty())
        showToast(outcome.message, outcome.saved);
    if (!outcome.saved)
        co_return;
    emit loaded();
    entry_form::closeEnclosingDialog(this);
}

void SanalKrediYuklePage::showToast(const QString &text, bool success)
{
    entry_form::showResultToast(this, text, success);
}

QCoro::Task<bool> openSanalKrediYukleDialog(QPointer<QWidget> context, ServerRecord member)
{
    if (!context)
        co_return false;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("cuzdan_kredi_yukle"));
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("account_balance_wallet"), QColor(Qt::white), 24);
    options.constraints = QSize(kWalletLoadMaxWidth, 900);
    options.scrollable = false;
    core::DialogBodyBuilder body = [member](core::Context, core::DialogRefresh) -> QWidget * {
        auto *page = new SanalKrediYuklePage(member, true);
        page->setMinimumSize(QSize(320, 420));
        core::fireAndForget(page->startWithBranchState(), "wallet credit load opening");
        return page;
    };
    auto shown = core::Manager::openDialog(std::move(body), context.data(), std::move(options));
    const QVariant result = co_await std::move(shown);
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

} // namespace finans
