#include "module/finans/view/page/tahsilat_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/entry_form_rules.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace finans {

using core::Lang;
using core::Money;
using core::ServerRecord;

namespace {

constexpr int kTahsPageMaxWidth = 1200;

QString tahsPageMoney(Money amount, const QString &icon)
{
    return amount.toString() + QLatin1Char(' ') + entry_form::currencySymbol(icon);
}

widget::TableCell tahsPageCell(const QString &text)
{
    widget::TableCell cell;
    cell.text = text;
    return cell;
}

} // namespace

TahsilatEklePage::TahsilatEklePage(TahsilatEkleArgs args, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new TahsilatEklePageNotifier(std::move(args), this))
{
    setObjectName(QStringLiteral("tahsilatEklePage"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinnerPage = widget::loadingPanel(QString(), m_stack);
    m_spinnerPage->setObjectName(QStringLiteral("tahsilatSpinner"));
    m_stack->addWidget(m_spinnerPage);
    m_formPage = new QWidget(m_stack);
    m_formPageLayout = new QVBoxLayout(m_formPage);
    m_formPageLayout->setContentsMargins(0, 0, 0, 0);
    m_formPageLayout->setSpacing(entry_form::kGap);
    m_scroll = entry_form::formScroll(QStringLiteral("tahsilatScroll"), m_formPage);
    m_formPageLayout->addWidget(m_scroll, 1);
    m_stack->addWidget(m_formPage);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &TahsilatEklePage::onChanged);
    onChanged();
}

TahsilatEklePage::~TahsilatEklePage() = default;

QSize TahsilatEklePage::sizeHint() const
{
    // The dialog fits its card to this, within its own maximum and the window.
    return QSize(kTahsPageMaxWidth, 760);
}

QCoro::Task<bool> TahsilatEklePage::open(QWidget *context, TahsilatEkleArgs args, QString titleKey)
{
    QList<ServerRecord> branches;
    std::optional<ServerRecord> current;
    if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        current = state->tesis();
    }
    core::DialogOptions options;
    options.title = Lang::txt(titleKey);
    options.constraints = QSize(kTahsPageMaxWidth, 900);
    options.scrollable = false;
    core::DialogBodyBuilder body = [args = std::move(args), branches,
                                    current](core::Context, core::DialogRefresh) -> QWidget * {
        auto *page = new TahsilatEklePage(args);
        page->setMinimumSize(QSize(320, 420));
        core::fireAndForget(page->start(branches, current), "collection page opening");
        return page;
    };
    auto shown = core::Manager::openDialog(std::move(body), context, std::move(options));
    const QVariant result = co_await std::move(shown);
    co_return result.typeId() == QMetaType::Bool &&result.toBool();
}

QCoro::Task<> TahsilatEklePage::start(QList<ServerRecord> branches,
                                      std::optional<ServerRecord> current)
{
    // The notifier is this page's child: it goes with the page, and its load then drops its
    // reply by itself.
    auto opening = m_notifier->open(std::move(branches), std::move(current));
    co_await std::move(opening);
}

QCoro::Task<> TahsilatEklePage::save()
{
    QPointer<TahsilatEklePage> self(this);
    auto pending = m_notifier->kaydet();
    const TahsilatEklePageNotifier::SaveOutcome outcome = co_await std::move(pending);
    if (!self)
        co_return;
    // A call that threw is told like a refusal: a failure is never silent.
    if (!outcome.message.isEmpty())
        showToast(outcome.message, outcome.saved);
    if (!outcome.saved)
        co_return;
    emit saved();
    entry_form::closeEnclosingDialog(this);
}

void TahsilatEklePage::showToast(const QString &text, bool success)
{
    entry_form::showResultToast(this, text, success);
}

// ----- Building -----------------------------------------------------------------------------

TahsilatEklePage::Shape TahsilatEklePage::currentShape() const
{
    const TahsilatEklePageNotifier &n = *m_notifier;
    Shape shape;
    shape.loading = n.isLoading();
    shape.ready = n.formReady();
    shape.failed = n.loadFailure.has_value();
    shape.branch = n.selectedBranch ? n.selectedBranch->objectId() : QString();
    shape.direction = n.direction;
    shape.currency = n.selectedCurrency ? n.selectedCurrency->objectId() : QString();
    shape.rateSide = n.rateSide;
    shape.distribute = n.distribute;
    shape.onlyNearest = n.onlyNearest;
    shape.applied = n.applied;
    shape.instalments = n.instalments.size();
    return shape;
}

void TahsilatEklePage::onChanged()
{
    const Shape shape = currentShape();
    if (m_shape && *m_shape == shape) {
        refresh();
        return;
    }
    m_shape = shape;
    rebuild();
}

void TahsilatEklePage::rebuild()
{
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_spinnerPage);
        return;
    }
    m_rows.clear();
    m_convertedLines.clear();
    m_table = nullptr;
    m_toBalance = nullptr;
    m_toInstalments = nullptr;
    m_applyToAmount = nullptr;
    m_errorView = nullptr;
    m_retry = nullptr;
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    if (m_footer) {
        widget::retireWidget(m_footer);
        m_footer = nullptr;
    }
    m_scroll->setWidget(buildForm());
    m_footer = buildFooter();
    m_formPageLayout->addWidget(m_footer);
    m_stack->setCurrentWidget(m_formPage);
    refresh();
}

void TahsilatEklePage::addRow(QWidget *form, const QString &key, const QString &icon,
                              const QString &label, QWidget *control)
{
    QWidget *row =
        entry_form::formRow(form, QStringLiteral("tahsilatRow_") + key, icon, label, control);
    form->layout()->addWidget(row);
    m_rows.insert(key, row);
}

QWidget *TahsilatEklePage::buildForm()
{
    TahsilatEklePageNotifier &n = *m_notifier;
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("tahsilatForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 12, 16, 12);
    column->setSpacing(entry_form::kGap);
    const QString star = QStringLiteral("*");

    addRow(form, QStringLiteral("sube"), QStringLiteral("store"),
           Lang::txt(QStringLiteral("sube")) + star, branchControl(form));
    if (n.loadFailure) {
        QPointer<TahsilatEklePage> self(this);
        widget::SButton *retry = nullptr;
        QWidget *error = entry_form::loadErrorView(
            *n.loadFailure,
            [self] {
                if (self)
                    core::fireAndForget(entry_form::awaitTask(self->m_notifier->reload()),
                                        "collection page retry");
            },
            QStringLiteral("tahsilatRetry"), QStringLiteral("tahsilatLoadError"), form, &retry);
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
    if (n.balanceMode)
        addRow(form, QStringLiteral("islem"), QStringLiteral("swap_vert"),
               Lang::txt(QStringLiteral("islem")) + star, directionControl(form));
    if (TahsilatEklePageNotifier::mayChangeDate())
        addRow(form, QStringLiteral("tarih"), QStringLiteral("event"),
               Lang::txt(QStringLiteral("tarih")) + star, dateControl(form));
    addRow(form, QStringLiteral("tutar"), QStringLiteral("payments"),
           Lang::txt(QStringLiteral("tutar")) + star, amountControl(form));
    auto *source = new widget::KasaBankaForm(n.kasaBankaModel, form);
    source->setObjectName(QStringLiteral("tahsilatSource"));
    column->addWidget(source);
    if (n.showsCurrencyRow())
        addRow(form, QStringLiteral("doviz"), QStringLiteral("currency_exchange"),
               entry_form::currencyCaption(n.getSelectedCurrencyIcon()), currencyControl(form));
    if (n.showsRateRow())
        addRow(form, QStringLiteral("kur"), QStringLiteral("trending_up"),
               Lang::txt(QStringLiteral("kur")) + star, rateControl(form));
    if (n.showsInstalments())
        addRow(form, QStringLiteral("vadeler"), QStringLiteral("event_note"),
               Lang::txt(QStringLiteral("vadeler")), instalmentSection(form));

    widget::STextInput::Options noteOptions;
    noteOptions.minLine = 2;
    noteOptions.maxLine = 2;
    auto *note = new widget::STextInput(n.noteText, noteOptions);
    note->setObjectName(QStringLiteral("tahsilatNote"));
    addRow(form, QStringLiteral("aciklama"), QStringLiteral("notes"),
           Lang::txt(QStringLiteral("aciklama")), note);
    if (n.isTahsilat()) {
        auto *accrual = new widget::STextInput(n.accrualTypeText);
        accrual->setObjectName(QStringLiteral("tahsilatAccrual"));
        addRow(form, QStringLiteral("tahakkuk_tur_id"), QStringLiteral("label"),
               Lang::txt(QStringLiteral("tahakkuk_tur_id")), accrual);
    }
    column->addStretch(1);
    return form;
}

QWidget *TahsilatEklePage::branchControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePage> self(this);
    return entry_form::branchDropDown(
        n.branches, n.selectedBranch, true, QStringLiteral("tahsilatBranch"),
        [self](ServerRecord branch) {
            if (self)
                core::fireAndForget(
                    entry_form::awaitTask(self->m_notifier->subeSec(std::move(branch))),
                    "collection page branch");
        },
        parent);
}

QWidget *TahsilatEklePage::directionControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QHBoxLayout *layout = nullptr;
    QWidget *box = entry_form::hBox(parent, &layout);
    QPointer<TahsilatEklePage> self(this);
    const QList<QPair<QString, QString>> choices = {
        {collection::kDirectionIn, QStringLiteral("bakiye_ekle")},
        {collection::kDirectionOut, QStringLiteral("bakiye_cikar")}};
    auto ticks = std::make_shared<entry_form::TickGroup>();
    for (const auto &[value, key] : choices) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        auto *tick = new widget::SCheckbox(
            [self, ticks, value = value](bool) {
                if (!self)
                    return;
                // A press on the ticked choice changes nothing: it stays ticked.
                entry_form::syncTicks(*ticks, value);
                core::fireAndForget(entry_form::awaitTask(self->m_notifier->setDirection(value)),
                                    "collection page direction");
            },
            n.direction == value, options, box);
        tick->setObjectName(QStringLiteral("tahsilatDirection_") + value);
        ticks->append({value, tick});
        layout->addWidget(tick);
    }
    layout->addStretch(1);
    return box;
}

QWidget *TahsilatEklePage::dateControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePage> self(this);
    return entry_form::memberDateInput(
        n.date, n.user, QStringLiteral("tahsilatDate"),
        [self](QDateTime picked) {
            if (self)
                self->m_notifier->setDate(std::move(picked));
        },
        parent);
}

QWidget *TahsilatEklePage::amountControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePage> self(this);
    entry_form::AmountField field;
    field.objectName = QStringLiteral("tahsilatAmount");
    field.text = n.amountText;
    field.currencyIcon = n.getSelectedCurrencyIcon();
    field.onTyped = [self] {
        if (self)
            self->m_notifier->calculate();
    };
    return entry_form::amountInput(std::move(field), parent);
}

QWidget *TahsilatEklePage::currencyControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePage> self(this);
    return entry_form::currencyDropDown(
        n.currencies, n.selectedCurrency, QStringLiteral("kur"), QStringLiteral("tahsilatCurrency"),
        [self](ServerRecord currency) {
            if (self)
                self->m_notifier->selectCurrency(std::move(currency));
        },
        parent);
}

QWidget *TahsilatEklePage::rateControl(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePage> self(this);
    entry_form::RateRow row;
    row.objectPrefix = QStringLiteral("tahsilat");
    row.side = n.rateSide;
    row.rateText = n.rateText;
    row.suffix = entry_form::rateSuffix(n.getMainCurrencyIcon(), n.getSelectedCurrencyIcon());
    row.onSide = [self](const QString &side) {
        if (self)
            self->m_notifier->setRateSide(side);
    };
    row.onTyped = [self] {
        if (self)
            self->m_notifier->rateTyped();
    };
    return entry_form::rateRow(std::move(row), parent);
}

QWidget *TahsilatEklePage::instalmentSection(QWidget *parent)
{
    TahsilatEklePageNotifier &n = *m_notifier;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *section = new QWidget(parent);
    section->setObjectName(QStringLiteral("tahsilatInstalments"));
    auto *column = new QVBoxLayout(section);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(entry_form::kGap);
    QPointer<TahsilatEklePage> self(this);

    if (!n.singleInstalmentMode()) {
        widget::SCheckbox::Options spreadOptions;
        spreadOptions.label = Lang::txt(QStringLiteral("taksitlere_tahsilat_dagit"));
        auto *spread = new widget::SCheckbox(
            [self](bool on) {
                if (self)
                    self->m_notifier->setDistribute(on);
            },
            n.distribute, spreadOptions, section);
        spread->setObjectName(QStringLiteral("tahsilatDistribute"));
        column->addWidget(spread);
        if (n.distribute) {
            widget::SCheckbox::Options nearestOptions;
            nearestOptions.label = Lang::txt(QStringLiteral("sadece_en_yakin_vade"));
            auto *nearest = new widget::SCheckbox(
                [self](bool on) {
                    if (self)
                        self->m_notifier->setEnYakinVade(on);
                },
                n.onlyNearest, nearestOptions, section);
            nearest->setObjectName(QStringLiteral("tahsilatOnlyNearest"));
            column->addWidget(nearest);
        }
    }
    if (!n.distribute)
        return section;

    const QString mainIcon = n.getMainCurrencyIcon();
    const QString entryIcon = n.getSelectedCurrencyIcon();
    const bool foreign = !n.isPrimaryCurrency();
    const bool readOnly = n.singleInstalmentMode();
    QList<QVariant> items;
    for (int i = 0; i < n.instalments.size(); ++i)
        items.append(i);
    const QList<widget::TableCell> headers = {
        tahsPageCell(Lang::txt(QStringLiteral("vade_tarihi"))),
        tahsPageCell(Lang::txt(QStringLiteral("borc"))),
        tahsPageCell(Lang::txt(QStringLiteral("odenen"))),
        tahsPageCell(Lang::txt(QStringLiteral("kalan"))),
        tahsPageCell(Lang::txt(QStringLiteral("tutar"))),
        tahsPageCell(Lang::txt(QStringLiteral("uygula")))};
    const QList<widget::TableSize> wide = {widget::TableSize(0, 100), widget::TableSize(0, 100),
                                           widget::TableSize(0, 100), widget::TableSize(0, 100),
                                           widget::TableSize(220),    widget::TableSize(80)};
    const QList<widget::TableSize> narrow = {widget::TableSize(90),  widget::TableSize(100),
                                             widget::TableSize(90),  widget::TableSize(100),
                                             widget::TableSize(190), widget::TableSize(60)};
    widget::TableRowBuilder rows = [self, mainIcon, entryIcon, foreign,
                                    readOnly](QWidget *, const QVariant &item,
                                              int) -> QList<widget::TableCell> {
        if (!self)
            return {};
        TahsilatEklePageNotifier &state = *self->m_notifier;
        const int index = item.toInt();
        if (index < 0 || index >= state.instalments.size())
            return {};
        const collection::OpenInstalment &instalment = state.instalments.at(index);
        QList<widget::TableCell> cells;
        cells.append(tahsPageCell(instalment.due
                                      ? instalment.due->toString(QStringLiteral("dd-MM-yyyy"))
                                      : QStringLiteral("-")));
        cells.append(tahsPageCell(tahsPageMoney(instalment.total, mainIcon)));
        cells.append(tahsPageCell(tahsPageMoney(instalment.paid, mainIcon)));
        cells.append(tahsPageCell(tahsPageMoney(instalment.open, mainIcon)));
        widget::TableCell share;
        if (!state.applied.value(index)) {
            share.text = QStringLiteral(" - ");
        } else {
            share.text = state.shareTexts.at(index)->text();
            share.widget = [self, index, entryIcon, foreign, readOnly]() -> QWidget * {
                if (!self || index >= self->m_notifier->shareTexts.size())
                    return new QWidget;
                auto *cell = new QWidget;
                auto *lines = new QVBoxLayout(cell);
                lines->setContentsMargins(4, 4, 4, 4);
                lines->setSpacing(2);
                widget::STextInput::Options options;
                options.moneyInput = true;
                options.readOnly = readOnly;
                options.suffix = entry_form::suffixLabel(entry_form::currencySymbol(entryIcon));
                QPointer<TahsilatEklePage> page = self;
                options.onChange = [page, index](const QString &) {
                    if (!page)
                        return;
                    if (const std::optional<QString> toast = page->m_notifier->shareTyped(index))
                        page->showToast(*toast, false);
                };
                auto *input =
                    new widget::STextInput(self->m_notifier->shareTexts.at(index), options, cell);
                input->setObjectName(QStringLiteral("tahsilatShare_%1").arg(index));
                lines->addWidget(input);
                if (foreign) {
                    auto *converted = widget::textLabel(QString(), 12, false,
                                                        tmpl::getColors().onSurfaceVariant, cell);
                    converted->setObjectName(QStringLiteral("tahsilatShareMain_%1").arg(index));
                    lines->addWidget(converted);
                    self->m_convertedLines.insert(index, converted);
                    self->refresh();
                }
                return cell;
            };
        }
        cells.append(share);
        widget::TableCell apply;
        if (state.onlyNearest) {
            apply.text = QStringLiteral(" - ");
        } else {
            apply.widget = [self, index]() -> QWidget * {
                if (!self)
                    return new QWidget;
                widget::SCheckbox::Options options;
                options.hiddenLabel = true;
                auto *tick = new widget::SCheckbox(
                    [self, index](bool on) {
                        if (self)
                            self->m_notifier->setApplied(index, on);
                    },
                    self->m_notifier->applied.value(index), options);
                tick->setObjectName(QStringLiteral("tahsilatApply_%1").arg(index));
                return tick;
            };
        }
        cells.append(apply);
        return cells;
    };
    auto *table =
        new widget::ResponsiveTable(wide, headers, items, narrow, std::move(rows), {}, section);
    table->setObjectName(QStringLiteral("tahsilatInstalmentTable"));
    column->addWidget(table);
    m_table = table;

    auto *totals = new QWidget(section);
    auto *totalsRow = new QHBoxLayout(totals);
    totalsRow->setContentsMargins(0, 0, 0, 0);
    totalsRow->setSpacing(24);
    auto *balanceCaption = widget::textLabel(Lang::txt(QStringLiteral("bakiyeye_aktarilacak")), 14,
                                             false, colors.onSurfaceVariant, totals);
    m_toBalance = widget::textLabel(QString(), 15, true, colors.onSurface, totals);
    m_toBalance->setObjectName(QStringLiteral("tahsilatToBalance"));
    auto *instalmentCaption = widget::textLabel(Lang::txt(QStringLiteral("taksitlere_odenecek")),
                                                14, false, colors.onSurfaceVariant, totals);
    m_toInstalments = widget::textLabel(QString(), 15, true, colors.onSurface, totals);
    m_toInstalments->setObjectName(QStringLiteral("tahsilatToInstalments"));
    totalsRow->addWidget(balanceCaption);
    totalsRow->addWidget(m_toBalance);
    totalsRow->addSpacing(16);
    totalsRow->addWidget(instalmentCaption);
    totalsRow->addWidget(m_toInstalments);
    totalsRow->addStretch(1);
    column->addWidget(totals);

    auto *apply = widget::flatButton(Lang::txt(QStringLiteral("meblagya_uygula")), colors.error,
                                     colors.onError, section);
    apply->setObjectName(QStringLiteral("tahsilatApplyToAmount"));
    apply->setMinimumHeight(40);
    connect(apply, &QPushButton::clicked, this, [self] {
        if (self)
            self->m_notifier->meblagyaUygula();
    });
    column->addWidget(apply, 0, widget::lineStart());
    m_applyToAmount = apply;
    return section;
}

QWidget *TahsilatEklePage::buildFooter()
{
    TahsilatEklePageNotifier &n = *m_notifier;
    auto *footer = new QWidget(m_formPage);
    footer->setObjectName(QStringLiteral("tahsilatFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(0, 4, 0, 12);
    row->addStretch(1);
    QPointer<TahsilatEklePage> self(this);
    widget::SButton::Options options;
    options.onTab = [self] {
        if (self)
            core::fireAndForget(entry_form::runSave(self), "collection page save");
    };
    options.width = 200;
    QString text = Lang::txt(QStringLiteral("kaydet"));
    if (n.balanceMode) {
        const bool in = n.isTahsilat();
        text = Lang::txt(in ? QStringLiteral("bakiye_ekle") : QStringLiteral("bakiye_cikar"));
        options.iconData = widget::IconData{in ? char32_t(0xe145) : char32_t(0xe15b)};
    }
    auto *save = new widget::SButton(text, options, footer);
    save->setObjectName(QStringLiteral("tahsilatSave"));
    row->addWidget(save);
    row->addStretch(1);
    m_save = save;
    return footer;
}

// ----- Refreshing in place ------------------------------------------------------------------

void TahsilatEklePage::refresh()
{
    TahsilatEklePageNotifier &n = *m_notifier;
    if (m_footer)
        m_footer->setVisible(n.formReady());
    if (m_save)
        m_save->setVisible(n.showsSaveButton());
    if (m_applyToAmount)
        m_applyToAmount->setVisible(n.sharesAboveAmount());
    const QString mainIcon = n.getMainCurrencyIcon();
    // Shown in the main currency: a foreign amount at the entry's rate.
    if (m_toBalance)
        m_toBalance->setText(tahsPageMoney(n.inMainCurrency(n.toBalance), mainIcon));
    if (m_toInstalments)
        m_toInstalments->setText(tahsPageMoney(n.inMainCurrency(n.toInstalments), mainIcon));
    for (auto it = m_convertedLines.begin(); it != m_convertedLines.end(); ++it) {
        if (!it.value() || it.key() >= n.shareTexts.size())
            continue;
        const Money share =
            collection::readShare(n.shareTexts.at(it.key())->text(), n.shareLimit(it.key())).share;
        it.value()->setText(tahsPageMoney(n.inMainCurrency(share), mainIcon));
    }
}

// ----- For tests ----------------------------------------------------------------------------

widget::SButton *TahsilatEklePage::saveButton() const
{
    if (!m_save || m_save->isHidden() || (m_footer && m_footer->isHidden()))
        return nullptr;
    return m_save;
}

QPushButton *TahsilatEklePage::applyToAmountButton() const
{
    return m_applyToAmount;
}

widget::ResponsiveTable *TahsilatEklePage::instalmentTable() const
{
    return m_table;
}

QWidget *TahsilatEklePage::errorView() const
{
    return m_errorView;
}

widget::SButton *TahsilatEklePage::retryButton() const
{
    return m_retry;
}

QLabel *TahsilatEklePage::toBalanceLabel() const
{
    return m_toBalance;
}

QLabel *TahsilatEklePage::toInstalmentsLabel() const
{
    return m_toInstalments;
}

bool TahsilatEklePage::showsSpinner() const
{
    return m_stack->currentWidget() == m_spinnerPage;
}

QWidget *TahsilatEklePage::row(const QString &key) const
{
    return m_rows.value(key);
}

} // namespace finans
