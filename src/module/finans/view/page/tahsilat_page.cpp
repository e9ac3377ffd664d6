/*
 * Builds the entry form for a collection, which in balance mode can also take money out, and keeps
 * it in step with its notifier. A change signal leads to onChanged, which compares the form's
 * present shape with the last one: a different shape builds footer and form anew, the same shape
 * only updates texts and visibility. What the user types goes into text controllers held by the
 * notifier, so widgets can be dropped and built again without losing the entry. Control callbacks
 * go back to the notifier through guarded pointers, since the page may be closed while they are
 * still held. The page is made first and loads only when `start` is called, which `open` does for
 * the dialog.
 */
#include "module/finans/view/page/tahsilat_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/entry_form_rules.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/widget/entry_form_frame.h"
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

// Gives the amount, one space and the currency symbol for `icon`; the table, the totals and the
// converted lines share this form.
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
    m_frame = new EntryFormFrame({.name = QStringLiteral("tahsilat"),
                                  .footerGap = entry_form::kGap,
                                  .retryLabel = "collection page retry",
                                  .branchLabel = "collection page branch"},
                                 m_notifier, this);
    root->addWidget(m_frame);
    // Connected before the first draw, and that draw is made by hand, because no change signal has
    // come yet to fill the frame.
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
    // The branches are read once, before the dialog is made, and copied into the page builder; a
    // later branch change does not reach this opening.
    const entry_form::BranchState state = entry_form::appBranchState();
    core::DialogOptions options;
    options.title = Lang::txt(titleKey);
    options.constraints = QSize(kTahsPageMaxWidth, 900);
    // The builder keeps its own copy of `args` and copies it again into the page, so running it
    // does not use the arguments up.
    return entry_form::openPageDialog(
        context, std::move(options), [args = std::move(args), state]() -> QWidget * {
            auto *page = new TahsilatEklePage(args);
            page->setMinimumSize(QSize(320, 420));
            // The load is not waited for: the page is returned at once, and the dialog can show it
            // with the spinner while the reply is on its way.
            core::fireAndForget(page->start(state.branches, state.current),
                                "collection page opening");
            return page;
        });
}

QCoro::Task<> TahsilatEklePage::start(QList<ServerRecord> branches,
                                      std::optional<ServerRecord> current)
{
    // The notifier is this page's child: it goes with the page, and its load then drops its
    // reply by itself.
    auto opening = m_notifier->open(std::move(branches), std::move(current));
    // Nothing after this wait touches the page, which may have been closed in the meantime. Code
    // added below would need a guarded pointer first.
    co_await std::move(opening);
}

QCoro::Task<> TahsilatEklePage::save()
{
    // The save is begun here and its task goes to finishSave together with the callback that emits
    // saved(); this method waits for nothing itself.
    return entry_form::finishSave(this, m_notifier->kaydet(), false, [this] { emit saved(); });
}

void TahsilatEklePage::showToast(const QString &text, bool success)
{
    entry_form::showResultToast(this, text, success);
}

// ----- Building -----------------------------------------------------------------------------

TahsilatEklePage::Shape TahsilatEklePage::currentShape() const
{
    // Gathers the values that decide which rows, cells and buttons exist. Ticking the third
    // instalment, for example, changes `applied`, so the table is built again and that row gets a
    // share field. A new condition in the build methods needs its value here, or the form keeps
    // its old controls until something else changes the shape.
    const TahsilatEklePageNotifier &n = *m_notifier;
    Shape shape;
    shape.form = EntryFormShape::of(n);
    shape.direction = n.direction;
    shape.distribute = n.distribute;
    shape.onlyNearest = n.onlyNearest;
    shape.applied = n.applied;
    shape.instalments = n.instalments.size();
    shape.refused = n.branchRefusal.has_value();
    shape.instalmentMissing = n.instalmentMissing();
    return shape;
}

void TahsilatEklePage::onChanged()
{
    // Typing that leaves the shape alone must end in refresh(): a rebuild would replace the very
    // field the user is typing in.
    if (shapeChanged(m_shape, currentShape()))
        rebuild();
    else
        refresh();
}

void TahsilatEklePage::rebuild()
{
    // During a load the spinner takes the form's place, and neither form nor footer is built.
    if (m_notifier->isLoading()) {
        m_frame->showSpinner();
        return;
    }
    // These point into the form about to be replaced, and the new one may have no instalment
    // section. refresh() and the accessors take null to mean that the widget does not exist.
    m_convertedLines.clear();
    m_table = nullptr;
    m_toBalance = nullptr;
    m_toInstalments = nullptr;
    m_applyToAmount = nullptr;
    // The footer stands before the form is shown, as the form's own rows do.
    m_frame->setFooter(buildFooter());
    buildForm();
    // The totals and converted lines are created empty, and the footer and buttons without regard
    // to the state; this call fills in the texts and sets the visibility.
    refresh();
}

void TahsilatEklePage::buildForm()
{
    TahsilatEklePageNotifier &n = *m_notifier;
    EntryFormFrame &frame = *m_frame;
    // Only noticeLabel() sets this again, so a form without a notice leaves it null.
    m_notice = nullptr;
    if (n.branchRefusal) {
        // Nothing was asked of the server, and nothing can be booked from here.
        frame.beginForm();
        frame.addWide(noticeLabel(*n.branchRefusal, frame.form()));
        frame.endForm();
        return;
    }
    // On false the form ends here: no rows are added and endForm() is not called from this method.
    if (!frame.beginWithBranch(true, true))
        return;
    QWidget *form = frame.form();
    const QString star = QStringLiteral("*");
    // Outside balance mode there is no direction to choose, so the row is left out.
    if (n.balanceMode)
        frame.addRow(QStringLiteral("islem"), QStringLiteral("swap_vert"),
                     Lang::txt(QStringLiteral("islem")) + star, directionControl(form));
    if (TahsilatEklePageNotifier::mayChangeDate())
        frame.addRow(QStringLiteral("tarih"), QStringLiteral("event"),
                     Lang::txt(QStringLiteral("tarih")) + star, dateControl(form));
    frame.addRow(QStringLiteral("tutar"), QStringLiteral("payments"),
                 Lang::txt(QStringLiteral("tutar")) + star, amountControl(form));
    // Bound to the notifier's own model, so the chosen source outlives this widget when the form
    // is rebuilt.
    auto *source = new widget::KasaBankaForm(n.kasaBankaModel, form);
    source->setObjectName(QStringLiteral("tahsilatSource"));
    frame.addWide(source);
    if (n.showsCurrencyRow())
        frame.addCurrencyRow(QStringLiteral("kur"));
    if (n.showsRateRow())
        frame.addRateRow(
            entry_form::rateSuffix(n.getMainCurrencyIcon(), n.getSelectedCurrencyIcon()),
            [notifier = QPointer<TahsilatEklePageNotifier>(m_notifier)] {
                // The callback guards the notifier rather than the page, as that is all it uses.
                if (notifier)
                    notifier->rateTyped();
            });
    // Three outcomes: the section with its table, a notice in the same row when the instalment is
    // missing, or no row at all. The table comes first if both conditions hold.
    if (n.showsInstalments())
        frame.addRow(QStringLiteral("vadeler"), QStringLiteral("event_note"),
                     Lang::txt(QStringLiteral("vadeler")), instalmentSection(form));
    else if (n.instalmentMissing())
        frame.addRow(QStringLiteral("vadeler"), QStringLiteral("event_note"),
                     Lang::txt(QStringLiteral("vadeler")),
                     noticeLabel(Lang::txt(QStringLiteral("taksit_subede_bulunamadi")), form));

    frame.addRow(QStringLiteral("aciklama"), QStringLiteral("notes"),
                 Lang::txt(QStringLiteral("aciklama")), frame.noteField(n.noteText, 2));
    // Follows the direction: switching to a payout rebuilds the form without this row.
    if (n.isTahsilat()) {
        auto *accrual = new widget::STextInput(n.accrualTypeText);
        accrual->setObjectName(QStringLiteral("tahsilatAccrual"));
        frame.addRow(QStringLiteral("tahakkuk_tur_id"), QStringLiteral("label"),
                     Lang::txt(QStringLiteral("tahakkuk_tur_id")), accrual);
    }
    frame.endForm();
}

QLabel *TahsilatEklePage::noticeLabel(const QString &text, QWidget *parent)
{
    QLabel *label = widget::textLabel(text, 14, true, tmpl::getColors().error, parent);
    label->setObjectName(QStringLiteral("tahsilatNotice"));
    label->setWordWrap(true);
    // Remembers the label made last, whether it stands for a refused branch or for a missing
    // instalment, so notice() serves both.
    m_notice = label;
    return label;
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
    // Both callbacks share this group. It is still being filled when they are created, so they
    // hold a pointer to it and not a copy, which would lack the later ticks.
    auto ticks = std::make_shared<entry_form::TickGroup>();
    for (const auto &[value, key] : choices) {
        widget::SCheckbox::Options options;
        options.label = Lang::txt(key);
        // The value is copied into the callback, since `choices` ends with this method. The box's
        // new state is ignored: pressing either one means "choose this direction", never "choose
        // none".
        auto *tick = new widget::SCheckbox(
            [self, ticks, value = value](bool) {
                if (!self)
                    return;
                // A press on the ticked choice changes nothing: it stays ticked.
                entry_form::syncTicks(*ticks, value);
                // The direction is part of the shape, so a real switch rebuilds the form with the
                // other button text and the accrual row added or removed.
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
    // The control only reports the picked date; the notifier stores it and remains the one source
    // of the value.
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
    // The callback carries no text because the field is bound to the notifier's `amountText`; it
    // only asks for the shares to be worked out again.
    field.onTyped = [self] {
        if (self)
            self->m_notifier->calculate();
    };
    return entry_form::amountInput(std::move(field), parent);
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

    // With a single instalment there is nothing to spread, so both ticks are left out and the
    // share field below is read-only.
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
        // The nearest-only choice narrows the spreading and is offered only while spreading is on.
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
    // Without spreading the section ends after its tick. The table, the totals and the apply
    // button stay null, as rebuild() left them.
    if (!n.distribute)
        return section;

    // Two currencies meet in the table: debt, paid and open are shown in the main currency, the
    // share is typed in the entry's currency. Both icons are copied into the row builder and hold
    // until the next rebuild.
    const QString mainIcon = n.getMainCurrencyIcon();
    const QString entryIcon = n.getSelectedCurrencyIcon();
    const bool foreign = !n.isPrimaryCurrency();
    const bool readOnly = n.singleInstalmentMode();
    // The items are mere positions, 0, 1 and 2 for three instalments. The row builder looks the
    // instalment up in the notifier when a row is made, so no figures are copied here.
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
    // One size per column in the order of the headers. A new column needs a header, an entry in
    // both the wide and the narrow list, and a cell in the row builder.
    const QList<widget::TableSize> wide = {widget::TableSize(0, 100), widget::TableSize(0, 100),
                                           widget::TableSize(0, 100), widget::TableSize(0, 100),
                                           widget::TableSize(220),    widget::TableSize(80)};
    const QList<widget::TableSize> narrow = {widget::TableSize(90),  widget::TableSize(100),
                                             widget::TableSize(90),  widget::TableSize(100),
                                             widget::TableSize(190), widget::TableSize(60)};
    widget::TableRowBuilder rows = [self, mainIcon, entryIcon, foreign,
                                    readOnly](QWidget *, const QVariant &item,
                                              int) -> QList<widget::TableCell> {
        // The table keeps this builder and may call it later, so the page is checked first.
        if (!self)
            return {};
        TahsilatEklePageNotifier &state = *self->m_notifier;
        const int index = item.toInt();
        // The list may have become shorter since the items were made: with two instalments left,
        // item 2 yields an empty row instead of reading past the end.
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
        // value() gives false for a position without an entry, so such a row shows the dash. A
        // position marked as applied must have its controller in `shareTexts`, which is read with
        // at().
        if (!state.applied.value(index)) {
            share.text = QStringLiteral(" - ");
        } else {
            share.text = state.shareTexts.at(index)->text();
            // This runs when the table wants the widget, which can be later than the row's text,
            // so page and index are checked again. An empty widget stands in when either is gone.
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
                // The notifier takes in the typed share and answers with a text only if the user
                // has to be told something. That text is shown as a failure toast; no answer means
                // no toast.
                options.onChange = [page, index](const QString &) {
                    if (!page)
                        return;
                    if (const std::optional<QString> toast = page->m_notifier->shareTyped(index))
                        page->showToast(*toast, false);
                };
                // Bound to the notifier's controller for this position, so the share typed so far
                // is there again after a rebuild.
                auto *input =
                    new widget::STextInput(self->m_notifier->shareTexts.at(index), options, cell);
                input->setObjectName(QStringLiteral("tahsilatShare_%1").arg(index));
                lines->addWidget(input);
                if (foreign) {
                    auto *converted = widget::textLabel(QString(), 12, false,
                                                        tmpl::getColors().onSurfaceVariant, cell);
                    converted->setObjectName(QStringLiteral("tahsilatShareMain_%1").arg(index));
                    lines->addWidget(converted);
                    // Kept by position so that refresh() can find the line. If the table makes the
                    // cell again, the new label replaces the old one under the same key.
                    self->m_convertedLines.insert(index, converted);
                    // The cell may be made after rebuild() has done its closing refresh, and the
                    // new line would then stay empty until the next change.
                    self->refresh();
                }
                return cell;
            };
        }
        cells.append(share);
        widget::TableCell apply;
        // With nearest-only on, the rows are not the user's to pick, so a dash takes the place of
        // the tick.
        if (state.onlyNearest) {
            apply.text = QStringLiteral(" - ");
        } else {
            apply.widget = [self, index]() -> QWidget * {
                if (!self)
                    return new QWidget;
                widget::SCheckbox::Options options;
                options.hiddenLabel = true;
                // The state is read when the box is made, not when the row was built. A press
                // changes `applied` and with it the shape, so the row is rebuilt with or without
                // its share field.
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
    // The page is the connection's context, so Qt drops the connection when the page goes.
    connect(apply, &QPushButton::clicked, this, [self] {
        if (self)
            self->m_notifier->meblagyaUygula();
    });
    column->addWidget(apply, 0, widget::lineStart());
    // Always created along with the table; refresh() shows it only while the shares exceed the
    // amount.
    m_applyToAmount = apply;
    return section;
}

QWidget *TahsilatEklePage::buildFooter()
{
    TahsilatEklePageNotifier &n = *m_notifier;
    QString text = Lang::txt(QStringLiteral("kaydet"));
    std::optional<char32_t> icon;
    // A plain collection keeps the save text and has no icon. In balance mode text and icon name
    // the direction, so the button says whether money is added or taken out.
    if (n.balanceMode) {
        const bool in = n.isTahsilat();
        text = Lang::txt(in ? QStringLiteral("bakiye_ekle") : QStringLiteral("bakiye_cikar"));
        icon = in ? char32_t(0xe145) : char32_t(0xe15b);
    }
    m_save = entry_form::pageSaveButton(this, text, icon, QStringLiteral("tahsilatSave"),
                                        "collection page save", nullptr);
    QWidget *footer = entry_form::centredRow(m_save, QMargins(0, 4, 0, 12), m_frame->formPage());
    footer->setObjectName(QStringLiteral("tahsilatFooter"));
    return footer;
}

// ----- Refreshing in place ------------------------------------------------------------------

void TahsilatEklePage::refresh()
{
    // Changes only texts and visibility and creates no widgets, so the field in use keeps its
    // focus and cursor. It may run before a form exists, hence the null checks.
    TahsilatEklePageNotifier &n = *m_notifier;
    if (QWidget *footer = m_frame->footer())
        footer->setVisible(n.formReady());
    // Footer and button are switched separately: a form that is ready can still have nothing to
    // save, and then the footer stays while the button goes.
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
    // Skips a line whose label is gone or whose position lies past the present shares, as both can
    // be left from an earlier state of the table.
    for (auto it = m_convertedLines.begin(); it != m_convertedLines.end(); ++it) {
        if (!it.value() || it.key() >= n.shareTexts.size())
            continue;
        // Converts the share that readShare() makes of the text and this instalment's limit, not
        // the raw text.
        const Money share =
            collection::readShare(n.shareTexts.at(it.key())->text(), n.shareLimit(it.key())).share;
        it.value()->setText(tahsPageMoney(n.inMainCurrency(share), mainIcon));
    }
}

// ----- For tests ----------------------------------------------------------------------------

widget::SButton *TahsilatEklePage::saveButton() const
{
    // isHidden() tells whether the widget itself was hidden, unlike isVisible(), which is also
    // false while the window is not shown. The footer is asked too, because hiding it does not
    // mark the button as hidden.
    if (!m_save || m_save->isHidden() || (m_frame->footer() && m_frame->footer()->isHidden()))
        return nullptr;
    return m_save;
}

QPushButton *TahsilatEklePage::applyToAmountButton() const
{
    // May return a button that is hidden; null means that the last build had no instalment table.
    return m_applyToAmount;
}

widget::ResponsiveTable *TahsilatEklePage::instalmentTable() const
{
    return m_table;
}

QLabel *TahsilatEklePage::notice() const
{
    // Null when the last form was built without a notice.
    return m_notice;
}

QWidget *TahsilatEklePage::errorView() const
{
    return m_frame->errorView();
}

widget::SButton *TahsilatEklePage::retryButton() const
{
    return m_frame->retryButton();
}

QLabel *TahsilatEklePage::toBalanceLabel() const
{
    // Null without the instalment table, like the label for the instalments' total.
    return m_toBalance;
}

QLabel *TahsilatEklePage::toInstalmentsLabel() const
{
    return m_toInstalments;
}

bool TahsilatEklePage::showsSpinner() const
{
    return m_frame->showsSpinner();
}

QWidget *TahsilatEklePage::row(const QString &key) const
{
    return m_frame->row(key);
}

} // namespace finans
