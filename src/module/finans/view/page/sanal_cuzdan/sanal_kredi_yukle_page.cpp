#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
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

constexpr int kWalletLoadGap = 10;
constexpr int kWalletLoadLabelSize = 15;
constexpr int kWalletLoadFieldHeight = 50;
constexpr int kWalletLoadMaxWidth = 1000;

QString walletLoadSymbol(const QString &icon)
{
    return icon.isEmpty() ? QStringLiteral("₺") : icon;
}

std::optional<QDateTime> walletLoadCreatedAt(const ServerRecord &member)
{
    QJsonValue value = member.get(QStringLiteral("createdAt"));
    if (value.isObject())
        value = value.toObject().value(QLatin1String("iso"));
    const QDateTime parsed = QDateTime::fromString(value.toString(), Qt::ISODateWithMs);
    if (!parsed.isValid())
        return std::nullopt;
    return parsed.toLocalTime();
}

core::OverlayDialog *walletLoadDialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

QCoro::Task<> walletLoadRunSave(QPointer<SanalKrediYuklePage> page)
{
    if (!page)
        co_return;
    auto saving = page->save();
    co_await std::move(saving);
}

QCoro::Task<> walletLoadRunLoad(QCoro::Task<bool> load)
{
    co_await std::move(load);
}

QWidget *walletLoadLabel(const QString &icon, const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *cell = new QWidget(parent);
    auto *column = new QVBoxLayout(cell);
    column->setContentsMargins(0, 0, 0, 0);
    auto *line = new QWidget(cell);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, colors.onSurface, 20, line));
    auto *caption = widget::textLabel(text, kWalletLoadLabelSize, false, colors.onSurface, line);
    caption->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    caption->setWordWrap(true);
    row->addWidget(caption, 1);
    line->setMinimumHeight(kWalletLoadFieldHeight);
    column->addWidget(line);
    column->addStretch(1);
    return cell;
}

QLabel *walletLoadSuffix(const QString &text, QWidget *parent)
{
    auto *label = widget::textLabel(text, 14, true, tmpl::getColors().onSurfaceVariant, parent);
    label->setContentsMargins(4, 0, 4, 0);
    return label;
}

void walletLoadSyncTicks(const QList<QPair<QString, QPointer<widget::SCheckbox>>> &ticks,
                         const QString &chosen)
{
    for (const auto &[value, tick] : ticks) {
        if (tick)
            tick->setValue(value == chosen);
    }
}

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
    m_scroll = new QScrollArea(m_formPage);
    m_scroll->setObjectName(QStringLiteral("walletLoadScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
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
    auto *row = new QWidget(form);
    row->setObjectName(QStringLiteral("walletLoadRow_") + key);
    auto *grid = new widget::ResponsiveGridLayout(row);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(kWalletLoadGap, 4);
    grid->addWidget(walletLoadLabel(icon, label, row), widget::GridSpan{.xs = 12, .md = 2});
    control->setParent(row);
    grid->addWidget(control, widget::GridSpan{.xs = 12, .md = 10});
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
    column->setSpacing(kWalletLoadGap);
    const QString star = QStringLiteral("*");

    addRow(form, QStringLiteral("sube"), QStringLiteral("store"),
           Lang::txt(QStringLiteral("sube")) + star, branchControl(form));
    if (n.loadFailure) {
        QPointer<TahsilatEklePageContent> self(this);
        auto *retry = new widget::SButton(
            Lang::txt(QStringLiteral("tekrar_dene")),
            {.onTab =
                 [self] {
                     if (self)
                         core::fireAndForget(walletLoadRunLoad(self->m_notifier->reload()),
                                             "wallet load retry");
                 },
             .width = 180,
             .height = 44,
             .iconData =
                 widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("refresh"))}});
        retry->setObjectName(QStringLiteral("walletLoadRetry"));
        auto *error = new shell::ApiErrorWidget(*n.loadFailure, retry, form);
        error->setObjectName(QStringLiteral("walletLoadError"));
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
               walletLoadSymbol(n.getSelectedCurrencyIcon()) + QLatin1Char(' ') +
                   Lang::txt(QStringLiteral("doviz")),
               currencyControl(form));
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
            core::fireAndForget(walletLoadRunSave(page), "wallet credit load save");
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
    widget::SParseDropDown::Options options;
    options.hepsiEkle = true;
    options.emptyLabel = QStringLiteral("sube_secimi_yapin");
    options.selectedItem = n.selectedBranch;
    options.useBorder = true;
    QPointer<TahsilatEklePageContent> self(this);
    auto *drop = new widget::SParseDropDown(
        n.branches, QStringLiteral("branchName"),
        [self](std::optional<ServerRecord> branch) {
            if (!self || !branch)
                return;
            core::fireAndForget(walletLoadRunLoad(self->m_notifier->subeSec(std::move(*branch))),
                                "wallet load branch");
        },
        options, parent);
    drop->setObjectName(QStringLiteral("walletLoadBranch"));
    return new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("sube")), {}, {}, parent);
}

QWidget *TahsilatEklePageContent::amountControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    widget::STextInput::Options options;
    options.numberInput = true;
    options.suffix = walletLoadSuffix(walletLoadSymbol(n.getSelectedCurrencyIcon()), nullptr);
    QPointer<TahsilatEklePageContent> self(this);
    options.onChange = [self](const QString &) {
        if (self)
            self->m_notifier->calculate();
    };
    auto *input = new widget::STextInput(n.amountText, options, parent);
    input->setObjectName(QStringLiteral("walletLoadAmount"));
    return input;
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
    box->setMinimumHeight(kWalletLoadFieldHeight);
    return box;
}

QWidget *TahsilatEklePageContent::dateControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    widget::SDateInput::Options options;
    options.initalizedValue = n.date;
    if (const std::optional<QDateTime> created = walletLoadCreatedAt(n.user))
        options.firstDate = QDateTime(created->date(), QTime(0, 0));
    options.lastDate = QDateTime(QDate::currentDate(), QTime(23, 59, 59));
    QPointer<TahsilatEklePageContent> self(this);
    auto *input = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->m_notifier->setDate(std::move(picked));
        },
        options, parent);
    input->setObjectName(QStringLiteral("walletLoadDate"));
    return input;
}

QWidget *TahsilatEklePageContent::currencyControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    widget::SParseDropDown::Options options;
    options.hepsiEkle = false;
    options.emptyLabel = QStringLiteral("kur");
    options.selectedItem = n.selectedCurrency;
    options.useBorder = true;
    QPointer<TahsilatEklePageContent> self(this);
    auto *drop = new widget::SParseDropDown(
        n.currencies, QStringLiteral("currencyName"),
        [self](std::optional<ServerRecord> currency) {
            if (self && currency)
                self->m_notifier->selectCurrency(std::move(currency));
        },
        options, parent);
    drop->setObjectName(QStringLiteral("walletLoadCurrency"));
    return new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("doviz")), {}, {}, parent);
}

QWidget *TahsilatEklePageContent::rateControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    auto *box = new QWidget(parent);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kWalletLoadGap);
    QPointer<TahsilatEklePageContent> self(this);
    const QList<QPair<QString, QString>> sides = {
        {QStringLiteral("alis"), QStringLiteral("alis_kuru")},
        {QStringLiteral("satis"), QStringLiteral("satis_kuru")}};
    auto ticks = std::make_shared<QList<QPair<QString, QPointer<widget::SCheckbox>>>>();
    for (const auto &[side, key] : sides) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        options.expandLabel = false;
        auto *tick = new widget::SCheckbox(
            [self, ticks, side = side](bool) {
                if (!self)
                    return;
                // A press on the ticked side reads its rate again and keeps it ticked.
                walletLoadSyncTicks(*ticks, side);
                self->m_notifier->setRateSide(side);
            },
            n.rateSide == side, options, box);
        tick->setObjectName(QStringLiteral("walletLoadRateSide_") + side);
        ticks->append({side, tick});
        layout->addWidget(tick);
    }
    widget::STextInput::Options options;
    options.numberInput = true;
    options.suffix =
        walletLoadSuffix(walletLoadSymbol(n.getMainCurrencyIcon()) + QStringLiteral(" / ") +
                             walletLoadSymbol(n.getSelectedCurrencyIcon()),
                         nullptr);
    options.onChange = [self](const QString &) {
        if (self)
            self->refresh();
    };
    auto *input = new widget::STextInput(n.rateText, options, box);
    input->setObjectName(QStringLiteral("walletLoadRate"));
    layout->addWidget(input, 1);
    return box;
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
    if (core::OverlayDialog *dialog = walletLoadDialogOf(this))
        dialog->closeWith(true);
}

void SanalKrediYuklePage::showToast(const QString &text, bool success)
{
    widget::ToastOptions options;
    options.type = success ? QStringLiteral("success") : QStringLiteral("alert");
    options.useTranslate = false;
    widget::Template::showToastAlert(this, text, options);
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
