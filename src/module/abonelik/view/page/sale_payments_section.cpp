/*
 * Shows a sale's collections and instalments as two tables and opens the dialogs that add to them.
 * The entries live in the shared notifier: rows are rebuilt from it, dialogs hand it their input,
 * and it answers with nothing or with the language key of a refusal. A change in the notifier
 * queues one sync, which hands both tables their items again and hides the plan buttons while the
 * card plan is on. Each dialog is a coroutine that suspends until the dialog closes, so its
 * handlers hold guarded pointers and shared texts and check them again when they run. The plan
 * generator works on a temporary list in the notifier, which becomes a plan through the add button
 * and is emptied after the dialog ends.
 */
#include "module/abonelik/view/page/sale_payments_section.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/abonelik/model/sale_defaults.h"
#include "module/abonelik/model/sale_plan.h"
#include "module/abonelik/notifier/abone_paket_tanimla_notifier.h"
#include "page/framed_dialog.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"
#include "widget/table/responsive_table.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>

namespace abonelik {

using core::Lang;
using core::Money;

namespace {

// The format in which dates are written into the text controllers of the date inputs, with the
// time included: 5 January 2026 at midnight becomes "2026-01-05 00:00:00.000". Tables and preview
// cards use the day-first format of paySecDateText instead.
const QString paySecDlgDatePattern = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// Walks up the parent chain, starting at the widget itself, to the nearest enclosing overlay
// dialog. A null widget, or one not yet placed inside a dialog, gives null, so callers test the
// result before they close or resize anything.
core::OverlayDialog *paySecDlgOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

QLabel *paySecDlgIcon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = widget::iconLabel(name, color, size, parent);
    // Leaves two pixels around the glyph on each side: an icon of size 20 gets a label of 24 by
    // 24.
    label->setFixedSize(size + 4, size + 4);
    return label;
}

//! A caption over its control, as the dialogs lay their fields out.
QWidget *paySecDlgField(const QString &captionKey, QWidget *control, QWidget *parent)
{
    auto *box = new QWidget(parent);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *caption =
        widget::textLabel(Lang::txt(captionKey), 13, true, tmpl::getColors().onSurface, box);
    caption->setAlignment(widget::lineStart());
    column->addWidget(caption);
    // The controls are made without a parent; from here the box owns the control, so it is deleted
    // together with the dialog body.
    control->setParent(box);
    column->addWidget(control);
    return box;
}

//! The red line under a dialog's amount that says why it was refused; hidden while empty.
QLabel *paySecDlgErrorLine(QWidget *parent)
{
    auto *label = widget::textLabel(QString(), 12, false, tmpl::getColors().error, parent);
    label->setObjectName(QStringLiteral("paySecDlgError"));
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart());
    // The line starts hidden because its text is empty; paySecDlgShowError keeps text and
    // visibility in step from then on.
    label->hide();
    return label;
}

// Sets a refusal or, with an empty text, clears and hides the line. Callers pass a QPointer, which
// is null until the body has been built and again once the label is deleted, so null is a normal
// input and does nothing.
void paySecDlgShowError(QLabel *line, const QString &text)
{
    if (!line)
        return;
    line->setText(text);
    line->setVisible(!text.isEmpty());
}

// Builds the amount field over a text controller it does not own: the caller keeps the controller
// alive as long as the input. An empty icon leaves the field without a suffix, and without an
// onChange handler typing is not reported.
widget::STextInput *paySecDlgMoneyInput(widget::TextController *text, const QString &icon,
                                        const char *objectName,
                                        std::function<void(const QString &)> onChange = {})
{
    widget::STextInput::Options options;
    // The prefilled "1.500,00" stays editable; the state refuses what does not read.
    options.keyboardType = Qt::ImhFormattedNumbersOnly;
    if (!icon.isEmpty()) {
        auto *suffix = new QLabel(icon);
        suffix->setContentsMargins(4, 0, 4, 0);
        options.suffix = suffix;
    }
    options.onChange = std::move(onChange);
    auto *input = new widget::STextInput(text, options);
    input->setObjectName(QString::fromLatin1(objectName));
    return input;
}

//! The footer's "ekle" button of a payments dialog; a press hands the button to `onTab`.
QWidget *paySecDlgAddButton(std::function<void(QWidget *button)> onTab)
{
    // The press handler has to exist before the button, because it is part of the options the
    // button is built from. The shared holder closes that gap: the handler captures it empty, and
    // it is filled once the button is made. It holds a QPointer, so the handler stored in the
    // button does not own the button.
    auto holder = std::make_shared<QPointer<QWidget>>();
    widget::SButton::Options options;
    options.onTab = [holder, onTab = std::move(onTab)] {
        if (*holder)
            onTab(*holder);
    };
    options.bgColor = tmpl::getColors().primary;
    options.width = 180;
    options.height = 44;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("add"))};
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("ekle")), options);
    button->setObjectName(QStringLiteral("paySecDlgAdd"));
    *holder = button;
    auto *row = new QWidget;
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 8, 12, 8);
    // The stretch takes the free width, which keeps the fixed-width button at the end of the row.
    layout->addStretch(1);
    layout->addWidget(button);
    return row;
}

//! A text the dialog keeps while it is open (its builders own it, not the body they build).
using PaySecText = std::shared_ptr<widget::TextController>;
PaySecText paySecDlgText(const QString &text)
{
    // Inputs receive the plain pointer while the closures of the dialog hold shared copies. If the
    // body is built again, its new inputs start from the text as last typed, not from the
    // prefilled value.
    return std::make_shared<widget::TextController>(text);
}

QPushButton *paySecHeaderButton(const QString &key, const QString &icon, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *button =
        widget::flatButton(Lang::txt(key), widget::style::withOpacity(colors.primary, 0.1),
                           colors.primary, parent, icon);
    // The untranslated language key doubles as the object name, so the button is found by the same
    // name in every language.
    button->setObjectName(key);
    return button;
}

QToolButton *paySecRemoveButton(std::function<void()> onPress)
{
    auto *button = new QToolButton;
    button->setObjectName(QStringLiteral("paySecRemove"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(
        tmpl::MaterialIcon::icon(QStringLiteral("clear"), tmpl::Template::colorRed(), 20));
    button->setIconSize(QSize(20, 20));
    // The button is both sender and context of the connection, so the handler is dropped with the
    // button when its row is replaced.
    QObject::connect(button, &QToolButton::clicked, button, std::move(onPress));
    return button;
}

widget::TableCell paySecHeader(const QString &key, Qt::Alignment alignment = Qt::AlignCenter)
{
    return widget::TableCell{Lang::txt(key), widget::TextStyle{13, 700, QColor()}, alignment, {}};
}

// Turns a count into the table items 0 to count - 1: three entries give 0, 1, 2. Rows carry only a
// position, and the cell builders look the entry up in the state, so no copy of an entry can go
// stale in the table. An empty list gives no items.
QList<QVariant> paySecIndexItems(qsizetype count)
{
    QList<QVariant> items;
    for (int i = 0; i < count; ++i)
        items.append(i);
    return items;
}

// Formats a day for display, with leading zeros: 5 January 2026 reads "05-01-2026". An invalid
// date gives an empty text, so a missing due date shows as a blank cell.
QString paySecDateText(const QDateTime &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd-MM-yyyy")) : QString();
}

//! Everything the plan generator's body and footer share while it is open.
struct PaySecPlanDialog
{
    // The four texts are shared because the change handlers and the add button read them outside
    // the body that shows them.
    std::shared_ptr<widget::TextController> amount;
    std::shared_ptr<widget::TextController> count;
    std::shared_ptr<widget::TextController> firstDue;
    std::shared_ptr<widget::TextController> days;
    // The layout and the error line belong to the body, not to this struct. Both pointers are null
    // before the body is first built and after it is deleted, which refreshPreview and
    // paySecDlgShowError treat as nothing to show.
    QPointer<QVBoxLayout> preview;
    QPointer<QLabel> error;
};

} // namespace

// Builds both panels once; later changes only replace table items and toggle buttons. The due-date
// text is a child of the section and not of a dialog, so it outlives each instalment dialog that
// shows it.
SalePaymentsSection::SalePaymentsSection(AbonePaketTanimlaNotifier *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_vadeTarihiText(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("salePaymentsSection"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);

    auto *inner = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(inner);
    grid->setGutters(16, 16);

    // The table and button handlers capture this guarded pointer rather than the bare section, and
    // test it on each call.
    QPointer<SalePaymentsSection> self = this;
    // Makes the icon and title row that both panels start with. It captures locals by reference,
    // so it may be called only inside this constructor and must not be stored. The title takes the
    // spare width, which pushes a button added afterwards to the end of the row.
    const auto headerRow = [&](QWidget *panel, const QString &icon, const QString &titleKey) {
        auto *row = new QHBoxLayout;
        row->setSpacing(6);
        row->addWidget(paySecDlgIcon(icon, colors.primary, 20, panel));
        auto *title = widget::textLabel(Lang::txt(titleKey), 16, true, colors.onSurface, panel);
        title->setAlignment(widget::lineStart());
        row->addWidget(title, 1);
        return row;
    };

    // Collections.
    auto *collections = new QWidget(inner);
    collections->setObjectName(QStringLiteral("saleCollectionsPanel"));
    auto *collectionsColumn = new QVBoxLayout(collections);
    collectionsColumn->setContentsMargins(0, 0, 0, 0);
    collectionsColumn->setSpacing(8);
    QHBoxLayout *collectionsHeader =
        headerRow(collections, QStringLiteral("credit_card"), QStringLiteral("tahsilat_bilgisi"));
    m_addCollection =
        paySecHeaderButton(QStringLiteral("tahsilat_ekle"), QStringLiteral("add"), collections);
    connect(m_addCollection, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->openCollectionDialog(), "sale collection dialog");
    });
    collectionsHeader->addWidget(m_addCollection);
    collectionsColumn->addLayout(collectionsHeader);
    m_collections = new widget::ResponsiveTable(
        {widget::TableSize(80), widget::TableSize(0, 100), widget::TableSize(0, 100),
         widget::TableSize(110), widget::TableSize(64)},
        {paySecHeader(QStringLiteral("tip")), paySecHeader(QStringLiteral("kasa")),
         paySecHeader(QStringLiteral("hesap")), paySecHeader(QStringLiteral("tutar")),
         paySecHeader(QStringLiteral("islem"))},
        {},
        {widget::TableSize(70), widget::TableSize(0, 110), widget::TableSize(0, 110),
         widget::TableSize(100), widget::TableSize(64)},
        [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            // The index was made by sync from the list size at that moment. The list may have
            // become shorter before the row is drawn, so the position is tested against the
            // present size and an outdated row yields no cells instead of reading past the end.
            const int index = item.toInt();
            if (!self || !self->m_state || index >= self->m_state->tahsilatlar.size())
                return {};
            const sale::Collection &entry = self->m_state->tahsilatlar.at(index);
            const Qt::Alignment centre = Qt::AlignCenter;
            QList<widget::TableCell> cells;
            cells.append({entry.type, {}, centre, {}});
            // An entry added by the collection dialog carries either a register or an account, so
            // one of these two cells is normally blank: a cash entry shows its register name and
            // no account name.
            cells.append(
                {entry.kasa ? entry.kasa->get(QStringLiteral("name")).toString() : QString(),
                 {},
                 centre,
                 {}});
            cells.append({entry.hesap ? entry.hesap->get(QStringLiteral("accountName")).toString()
                                      : QString(),
                          {},
                          centre,
                          {}});
            cells.append({entry.amount.toString(), {}, centre, {}});
            widget::TableCell remove{QStringLiteral("x"), {}, centre, {}};
            // The button captures the position the row was built with, not the entry. Removing
            // position 0 moves the entry at 1 to 0, so the rows have to be built again after a
            // removal; the sync that follows a change in the state does this.
            remove.widget = [self, index]() -> QWidget * {
                return paySecRemoveButton([self, index] {
                    if (self && self->m_state)
                        self->m_state->tahsilatSil(index);
                });
            };
            cells.append(remove);
            return cells;
        },
        {}, collections);
    m_collections->setObjectName(QStringLiteral("saleCollectionsTable"));
    collectionsColumn->addWidget(m_collections);
    // From the lg width up the panels stand side by side as 7 + 5 = 12 columns; at the narrowest
    // each takes all 12 and the instalments move below the collections.
    grid->addWidget(collections, widget::GridSpan{.xs = 12, .lg = 7});

    // Instalments.
    auto *plan = new QWidget(inner);
    plan->setObjectName(QStringLiteral("salePlanPanel"));
    auto *planColumn = new QVBoxLayout(plan);
    planColumn->setContentsMargins(0, 0, 0, 0);
    planColumn->setSpacing(8);
    QHBoxLayout *planHeader =
        headerRow(plan, QStringLiteral("calendar_month"), QStringLiteral("odeme_plani"));
    m_addInstalment =
        paySecHeaderButton(QStringLiteral("taksit_ekle"), QStringLiteral("edit_calendar"), plan);
    connect(m_addInstalment, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->openInstalmentDialog(), "sale instalment dialog");
    });
    m_plan = paySecHeaderButton(QStringLiteral("plan_olusturucu"), QStringLiteral("auto_fix_high"),
                                plan);
    connect(m_plan, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->openPlanDialog(), "sale plan generator");
    });
    planColumn->addLayout(planHeader);
    // Two buttons do not fit beside the title in the narrower panel: they get a line of their own.
    auto *planButtons = new QHBoxLayout;
    planButtons->setSpacing(8);
    planButtons->addStretch(1);
    planButtons->addWidget(m_addInstalment);
    planButtons->addWidget(m_plan);
    planColumn->addLayout(planButtons);
    m_instalments = new widget::ResponsiveTable(
        {widget::TableSize(0, 100), widget::TableSize(110), widget::TableSize(64)},
        {paySecHeader(QStringLiteral("vade_tarih")), paySecHeader(QStringLiteral("taksit_tutar")),
         paySecHeader(QStringLiteral("islem"))},
        {}, {widget::TableSize(0, 110), widget::TableSize(110), widget::TableSize(64)},
        [self](QWidget *, const QVariant &item, int) -> QList<widget::TableCell> {
            const int index = item.toInt();
            if (!self || !self->m_state || index >= self->m_state->vadeler.size())
                return {};
            const sale::Instalment &entry = self->m_state->vadeler.at(index);
            const Qt::Alignment centre = Qt::AlignCenter;
            QList<widget::TableCell> cells;
            cells.append({paySecDateText(entry.due), {}, centre, {}});
            cells.append({entry.amount.toString(), {}, centre, {}});
            // The cell is added in both cases, so the row keeps its three columns while the card
            // plan is on; it is then just blank.
            widget::TableCell remove{QString(), {}, centre, {}};
            // The card plan's schedule is its own: nothing is removed from it here.
            if (!self->m_state->sanalPosAktif) {
                remove.text = QStringLiteral("x");
                remove.widget = [self, index]() -> QWidget * {
                    return paySecRemoveButton([self, index] {
                        if (self && self->m_state)
                            self->m_state->vadeSil(index);
                    });
                };
            }
            cells.append(remove);
            return cells;
        },
        {}, plan);
    m_instalments->setObjectName(QStringLiteral("saleInstalmentsTable"));
    planColumn->addWidget(m_instalments);
    grid->addWidget(plan, widget::GridSpan{.xs = 12, .lg = 5});

    auto *box = new widget::SContentPrimaryContainer(inner, {}, this);
    box->setObjectName(QStringLiteral("salePaymentsBox"));
    outer->addWidget(box);

    // A null state is accepted: there is nothing to listen to, sync returns early, the tables stay
    // empty and the dialogs do not open.
    if (m_state)
        connect(m_state, &core::ChangeNotifier::changed, this, &SalePaymentsSection::scheduleSync);
    // Fills the tables and sets the button visibility for the state as it is now; without this
    // first call they would wait for the next change.
    sync();
}

SalePaymentsSection::~SalePaymentsSection() = default;

// Queues a sync for the next turn of the event loop and merges requests until then: five changes
// in one handler lead to a single rebuild.
void SalePaymentsSection::scheduleSync()
{
    // A change may come from a button inside a row that the sync replaces: sync afterwards.
    if (m_syncPending)
        return;
    m_syncPending = true;
    // The section is the timer's context, so a pending sync is dropped if the section is deleted
    // first. The flag is cleared before sync runs; a change raised during the sync can then queue
    // another one instead of being lost.
    QTimer::singleShot(0, this, [this] {
        m_syncPending = false;
        sync();
    });
}

void SalePaymentsSection::sync()
{
    if (!m_state)
        return;
    m_collections->setItems(paySecIndexItems(m_state->tahsilatlar.size()));
    m_instalments->setItems(paySecIndexItems(m_state->vadeler.size()));
    // The card plan makes its own schedule, so both ways of adding instalments by hand disappear
    // while it is on. Adding collections is not affected by it.
    const bool planFree = !m_state->sanalPosAktif;
    m_addInstalment->setVisible(planFree);
    m_plan->setVisible(planFree);
}

// ---- collection dialog ------------------------------------------------------------------------

QCoro::Task<> SalePaymentsSection::openCollectionDialog()
{
    // The coroutine goes on after the dialog closes, when the section may already be gone. It
    // works on a local guarded copy of the state, and the builders capture that copy instead of
    // the section.
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    if (!state)
        co_return;
    // The source model lives in the state and is reused by each opening of the dialog, so the
    // source is put back to cash before the form is built over it.
    state->kasaBankaModel.kaynakDegistir(core::KasaBankaModel::nakit);
    // The field starts with the amount still open, so settling the whole rest needs no typing; a
    // part payment is made by lowering it.
    const PaySecText amount = paySecDlgText(state->aciktaMeblag().toString());
    // Shared by body and footer: the body creates the label and stores it here, and the add
    // button, built separately, writes its refusals through it.
    auto error = std::make_shared<QPointer<QLabel>>();

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("tahsilat_ekle"));
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.constraints = QSize(560, 560);
    options.autoSize = true;
    options.autoSize = true;
    core::DialogBodyBuilder body = [state, amount, error](core::Context,
                                                          core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("paySecDlgCollection"));
        box->setMinimumWidth(380);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(12);
        if (!state)
            return box;
        auto *form = new widget::KasaBankaForm(state->kasaBankaModel, box);
        form->setObjectName(QStringLiteral("paySecDlgSource"));
        column->addWidget(form);
        // The label is created only after the input, so the handler keeps the address of the
        // shared slot and reads the label from it on each keystroke. Typing clears the old
        // refusal, which was about the previous amount.
        QPointer<QLabel> *errorLine = error.get();
        column->addWidget(paySecDlgField(QStringLiteral("meblag"),
                                         paySecDlgMoneyInput(amount.get(), state->getCurrencyIcon(),
                                                             "paySecDlgAmount",
                                                             [errorLine](const QString &) {
                                                                 paySecDlgShowError(*errorLine, {});
                                                             }),
                                         box));
        *error = paySecDlgErrorLine(box);
        column->addWidget(*error);
        column->addStretch(1);
        return box;
    };
    options.onBottomWidget = [state, amount, error](core::Context,
                                                    core::DialogRefresh) -> QWidget * {
        return paySecDlgAddButton([state, amount, error](QWidget *guard) {
            if (!state)
                return;
            const core::KasaBankaModel &model = state->kasaBankaModel;
            // The form checks its own selection first; if that fails, the amount is not looked at
            // and the dialog stays open.
            if (!widget::KasaBankaForm::kontrol(guard, model))
                return;
            // Parsing has three outcomes. A text that does not read brings its own message; a text
            // that reads but holds no value gets the "must be greater than zero" text; a value
            // goes on to the state.
            const core::MoneyParse read = Money::parse(amount->text());
            if (!read.ok() || !read.value) {
                paySecDlgShowError(
                    *error, read.ok() ? Lang::txt(QStringLiteral("tahsilat_sifirdan_buyuk_olmali"))
                                      : read.message());
                return;
            }
            // Cash goes into the register, card and transfer into the account: an entry carries
            // only the one its source uses.
            const bool cash = model.source() == core::KasaBankaModel::nakit;
            sale::Collection collection{model.source(), *read.value,
                                        cash ? model.selectedKasa() : std::nullopt,
                                        cash ? std::nullopt : model.selectedHesap()};
            // The state decides whether the entry is accepted. A refusal comes back as a language
            // key and needs translating, unlike the message of the money parser, which is shown as
            // it is. The dialog stays open so the input can be corrected.
            if (const std::optional<QString> refusal = state->tahsilatEkle(std::move(collection))) {
                paySecDlgShowError(*error, Lang::txt(*refusal));
                return;
            }
            // Reached only after the state took the entry. The add button itself leads to the
            // dialog, since it sits inside it by the time it can be pressed.
            if (core::OverlayDialog *dialog = paySecDlgOf(guard))
                dialog->closeWith(true);
        });
    };
    QPointer<SalePaymentsSection> self = this;
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(shown);
    if (!self)
        co_return;
}

// ---- single instalment ------------------------------------------------------------------------

QCoro::Task<> SalePaymentsSection::openInstalmentDialog()
{
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    // The button is hidden while the card plan is on, but hiding waits for the queued sync; the
    // test here covers a press that comes in between.
    if (!state || state->sanalPosAktif)
        co_return;
    // Unlike the collection dialog, this one needs the section while open, because the picked due
    // date and its text are members. Every handler that touches them tests this pointer first.
    QPointer<SalePaymentsSection> self = this;
    const PaySecText amount = paySecDlgText(state->aciktaMeblag().toString());
    auto error = std::make_shared<QPointer<QLabel>>();

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("taksit_ekle"));
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("edit_calendar"), Qt::white, 24);
    options.constraints = QSize(480, 420);
    options.autoSize = true;
    options.autoSize = true;
    core::DialogBodyBuilder body = [self, state, amount, error](core::Context,
                                                                core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("paySecDlgInstalment"));
        box->setMinimumWidth(380);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(12);
        if (!state || !self)
            return box;
        QPointer<QLabel> *errorLine = error.get();
        column->addWidget(paySecDlgField(QStringLiteral("taksit_tutari"),
                                         paySecDlgMoneyInput(amount.get(), state->getCurrencyIcon(),
                                                             "paySecDlgAmount",
                                                             [errorLine](const QString &) {
                                                                 paySecDlgShowError(*errorLine, {});
                                                             }),
                                         box));
        widget::SDateInput::Options dateOptions;
        dateOptions.type = QStringLiteral("date");
        dateOptions.controller = self->m_vadeTarihiText;
        // The first selectable moment is today at 00:00 and not the present time, so today itself
        // remains a valid due date.
        dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        auto *date = new widget::SDateInput(
            [self, errorLine](QDateTime picked) {
                if (!self)
                    return;
                // The date that will be stored and the text the field shows are separate members
                // and have to be set together. Nothing in the dialog resets them, so opening it
                // again starts from the day picked last.
                self->m_yeniVadeTarihi = picked;
                self->m_vadeTarihiText->setText(picked.toString(paySecDlgDatePattern));
                paySecDlgShowError(*errorLine, {});
            },
            dateOptions);
        date->setObjectName(QStringLiteral("paySecDlgDue"));
        column->addWidget(paySecDlgField(QStringLiteral("vade_tarihi"), date, box));
        *error = paySecDlgErrorLine(box);
        column->addWidget(*error);
        column->addStretch(1);
        return box;
    };
    options.onBottomWidget = [self, state, amount, error](core::Context,
                                                          core::DialogRefresh) -> QWidget * {
        return paySecDlgAddButton([self, state, amount, error](QWidget *guard) {
            if (!state || !self)
                return;
            const core::MoneyParse read = Money::parse(amount->text().trimmed());
            if (!read.ok() || !read.value) {
                paySecDlgShowError(
                    *error, read.ok() ? Lang::txt(QStringLiteral("tahsilat_sifirdan_buyuk_olmali"))
                                      : read.message());
                return;
            }
            // An instalment without a due date is refused ("tarih_secin") by the state.
            sale::Instalment instalment{self->m_yeniVadeTarihi.value_or(QDateTime()), *read.value};
            // Adds the single instalment; a refusal, such as the one for a missing date, appears
            // under the fields and leaves the dialog open with its input.
            if (const std::optional<QString> refusal = state->vadeEkle(std::move(instalment))) {
                paySecDlgShowError(*error, Lang::txt(*refusal));
                return;
            }
            if (core::OverlayDialog *dialog = paySecDlgOf(guard))
                dialog->closeWith(true);
        });
    };
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(shown);
}

// ---- plan generator ---------------------------------------------------------------------------

namespace {

//! The plan generator's body, footer and options over `state`, its inputs reset: the first due
//! date 31 days ahead, one instalment of the open amount.
void paySecPlanDialogParts(QPointer<AbonePaketTanimlaNotifier> state, core::DialogBodyBuilder &body,
                           core::DialogOptions &options)
{
    // The state must be alive on entry, as it is used here without a test; openPlanDialog checks
    // it first. The lambdas below run later and therefore test it themselves.
    const QDateTime now = QDateTime::currentDateTime();
    state->ilkVadeTarihi = sale::addWholeDays(now, 31);
    auto plan = std::make_shared<PaySecPlanDialog>();
    plan->amount = paySecDlgText(state->aciktaMeblag().toString());
    plan->count = paySecDlgText(QStringLiteral("1"));
    plan->firstDue = paySecDlgText(state->ilkVadeTarihi.toString(paySecDlgDatePattern));
    // The first due date is set before this call, and the temporary plan is made before the dialog
    // opens, so the preview already has its one instalment when the body is first built.
    state->tempTaksitOlustur(plan->amount->text(), plan->count->text());
    plan->days = paySecDlgText(QString::number(sale::wholeDaysBetween(now, state->ilkVadeTarihi)));

    // The preview follows every change without rebuilding the inputs being typed in.
    const auto refreshPreview = [state, plan] {
        // Without a preview layout the body is not built yet or is already deleted, and there is
        // nothing to draw into.
        if (!state || !plan->preview)
            return;
        widget::clearLayout(plan->preview);
        // One line serves both inputs, so the amount's refusal comes first and the count's is
        // shown only when the amount is accepted. With both empty, the call below hides the line.
        const QString refused = !state->inputError(SaleInput::PlanAmount).isEmpty()
                                    ? state->inputError(SaleInput::PlanAmount)
                                    : state->inputError(SaleInput::PlanCount);
        paySecDlgShowError(plan->error, refused);
        const tmpl::ColorScheme &colors = tmpl::getColors();
        // Iterating through a const view keeps the Qt list from detaching, which would copy it.
        for (const sale::Instalment &entry : std::as_const(state->tempTaksitler)) {
            auto *card = new QWidget;
            card->setObjectName(QStringLiteral("paySecDlgPreviewCard"));
            auto *cardColumn = new QVBoxLayout(card);
            cardColumn->setContentsMargins(12, 6, 12, 6);
            cardColumn->setSpacing(2);
            auto *title =
                widget::textLabel(entry.amount.toString(), 15, true, colors.onSurface, card);
            title->setObjectName(QStringLiteral("paySecDlgPreviewAmount"));
            title->setAlignment(widget::lineStart());
            auto *subtitle =
                widget::textLabel(paySecDateText(entry.due), 12, false,
                                  widget::style::withOpacity(colors.onSurface, 0.7), card);
            subtitle->setObjectName(QStringLiteral("paySecDlgPreviewDate"));
            subtitle->setAlignment(widget::lineStart());
            cardColumn->addWidget(title);
            cardColumn->addWidget(subtitle);
            // The rule is bound to the card's object name, so the border is drawn on the card and
            // not on the two labels inside it.
            card->setStyleSheet(
                QStringLiteral(
                    "#paySecDlgPreviewCard { border: 1px solid %1; border-radius: 6px; }")
                    .arg(widget::cssColor(widget::style::withOpacity(colors.onSurface, 0.2))));
            plan->preview->addWidget(card);
        }
        // The dialog grows with its preview, up to its largest size, and scrolls beyond it.
        if (auto *dialog =
                qobject_cast<core::FramedDialog *>(paySecDlgOf(plan->preview->parentWidget())))
            dialog->fitToBody();
    };
    // The common path of every input: the temporary plan is made again from the texts as typed,
    // then drawn. The order matters, because refreshPreview only reads the list and the refusals
    // that the first step leaves in the state.
    const auto rebuildPreview = [state, plan, refreshPreview] {
        if (!state)
            return;
        state->tempTaksitOlustur(plan->amount->text(), plan->count->text());
        refreshPreview();
    };

    options.title = Lang::txt(QStringLiteral("plan_olustur"));
    options.footerStyle = core::DialogHeaderStyle::minimal;
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("auto_fix_high"), Qt::white, 24);
    options.constraints = QSize(560, 640);
    options.autoSize = true;
    body = [state, plan, rebuildPreview, refreshPreview](core::Context,
                                                         core::DialogRefresh) -> QWidget * {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("paySecDlgPlan"));
        box->setMinimumWidth(380);
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 12, 16, 12);
        column->setSpacing(12);
        if (!state)
            return box;
        column->addWidget(paySecDlgField(
            QStringLiteral("meblag"),
            paySecDlgMoneyInput(plan->amount.get(), state->getCurrencyIcon(), "paySecDlgAmount",
                                [rebuildPreview](const QString &) { rebuildPreview(); }),
            box));
        widget::STextInput::Options countOptions;
        countOptions.numberInput = true;
        countOptions.onChange = [rebuildPreview](const QString &) { rebuildPreview(); };
        auto *count = new widget::STextInput(plan->count.get(), countOptions);
        count->setObjectName(QStringLiteral("paySecDlgCount"));
        column->addWidget(paySecDlgField(QStringLiteral("taksit_sayisi"), count, box));

        auto *dates = new QWidget;
        auto *datesRow = new QHBoxLayout(dates);
        datesRow->setContentsMargins(0, 0, 0, 0);
        datesRow->setSpacing(8);
        widget::SDateInput::Options dateOptions;
        dateOptions.type = QStringLiteral("date");
        dateOptions.controller = plan->firstDue.get();
        dateOptions.firstDate = QDateTime(QDate::currentDate(), QTime(0, 0));
        auto *date = new widget::SDateInput(
            [state, plan, rebuildPreview](QDateTime picked) {
                if (!state)
                    return;
                // The date and the day count describe the same choice, so picking a date also
                // rewrites the count. It counts calendar days: today gives 0, tomorrow 1, the same
                // weekday next week 7. The plan is rebuilt last, when the new date is in the
                // state.
                state->ilkVadeTarihi = picked;
                plan->firstDue->setText(picked.toString(paySecDlgDatePattern));
                plan->days->setText(QString::number(QDate::currentDate().daysTo(picked.date())));
                rebuildPreview();
            },
            dateOptions);
        date->setObjectName(QStringLiteral("paySecDlgFirstDue"));
        datesRow->addWidget(date, 2);
        widget::STextInput::Options daysOptions;
        daysOptions.numberInput = true;
        auto *daySuffix = new QLabel(Lang::txt(QStringLiteral("gun")));
        daySuffix->setContentsMargins(4, 0, 4, 0);
        daysOptions.suffix = daySuffix;
        // The opposite direction: typing 10 moves the first due date to ten days from now and
        // rewrites the date field. A text that is no whole number, such as an emptied field in the
        // middle of typing, changes nothing, so the last date and preview stay.
        daysOptions.onChange = [state, plan, rebuildPreview](const QString &text) {
            const std::optional<int> days = sale::wholeNumber(text);
            if (!state || !days)
                return;
            state->ilkVadeTarihi = sale::addWholeDays(QDateTime::currentDateTime(), *days);
            plan->firstDue->setText(state->ilkVadeTarihi.toString(paySecDlgDatePattern));
            rebuildPreview();
        };
        auto *days = new widget::STextInput(plan->days.get(), daysOptions);
        days->setObjectName(QStringLiteral("paySecDlgDays"));
        datesRow->addWidget(days, 1);
        column->addWidget(paySecDlgField(QStringLiteral("baslama_tarih"), dates, box));

        plan->error = paySecDlgErrorLine(box);
        column->addWidget(plan->error);
        auto *preview = new QWidget(box);
        preview->setObjectName(QStringLiteral("paySecDlgPreview"));
        // The preview has a layout of its own, so clearing it on each change leaves the inputs
        // above in place, together with their focus and cursor.
        plan->preview = new QVBoxLayout(preview);
        plan->preview->setContentsMargins(0, 0, 0, 0);
        plan->preview->setSpacing(6);
        column->addWidget(preview);
        column->addStretch(1);
        // Has to come after the error line and the preview layout are stored, or it would return
        // without drawing. The box has no parent at this point, so no dialog is found and the
        // resize step is skipped on this first run.
        refreshPreview();
        return box;
    };
    options.onBottomWidget = [state, plan](core::Context, core::DialogRefresh) -> QWidget * {
        return paySecDlgAddButton([state, plan](QWidget *guard) {
            if (!state)
                return;
            // An empty temporary list means there is nothing to add. The reason comes from the
            // refused input, amount before count; if neither was refused, the general "must be
            // greater than zero" text is shown so that the press never goes unanswered.
            if (state->tempTaksitler.isEmpty()) {
                const QString refused = !state->inputError(SaleInput::PlanAmount).isEmpty()
                                            ? state->inputError(SaleInput::PlanAmount)
                                            : state->inputError(SaleInput::PlanCount);
                paySecDlgShowError(plan->error,
                                   refused.isEmpty()
                                       ? Lang::txt(QStringLiteral("tahsilat_sifirdan_buyuk_olmali"))
                                       : refused);
                return;
            }
            // Asks the state to take the previewed instalments over; no amounts are passed, as
            // they are already in its temporary list. On refusal the dialog stays open and the
            // preview remains.
            if (const std::optional<QString> refusal = state->planEkle()) {
                paySecDlgShowError(plan->error, Lang::txt(*refusal));
                return;
            }
            if (core::OverlayDialog *dialog = paySecDlgOf(guard))
                dialog->closeWith(true);
        });
    };
}

} // namespace

QCoro::Task<> SalePaymentsSection::openPlanDialog()
{
    QPointer<AbonePaketTanimlaNotifier> state = m_state;
    // Both tests must pass before the parts are built, since paySecPlanDialogParts uses the state
    // at once. The card plan is tested again here because its button is hidden only by the queued
    // sync.
    if (!state || state->sanalPosAktif)
        co_return;
    core::DialogBodyBuilder body;
    core::DialogOptions options;
    paySecPlanDialogParts(state, body, options);
    QCoro::Task<QVariant> shown = core::Manager::openDialog(std::move(body), this, options);
    co_await std::move(shown);
    // Whatever the dialog ended with, its preview is not a plan.
    if (state) {
        // Runs after a successful add as well as after a cancelled dialog. The list is emptied
        // before the listeners are told, so they never see the leftover preview. The state may
        // have been deleted while the dialog was open, which is why it is tested again after the
        // wait.
        state->tempTaksitler.clear();
        state->notifyListeners();
    }
}

} // namespace abonelik
