/*
 * Shows the sale form for one package, new or renewal, and closes with true once the sale is
 * saved. The data live in a YeniAbonelikSatisState owned by the dialog: widgets pass edits to it,
 * and its changed signal runs onStateChanged. That slot rebuilds the form when the Shape differs
 * and then refreshes texts, errors, dates and totals in place. While refresh writes, m_applying
 * keeps typed() from taking those writes for user input. The static open() shows the dialog,
 * starts the loading and waits for the end; save() runs the refusal check, the debt question and
 * the posting in that order.
 */
#include "module/abonelik/view/profile/sub/yeni_abonelik_satis_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/abonelik/model/sale_defaults.h"
#include "module/abonelik/view/page/package_form_parts.h"
#include "module/branch/public/branch_state.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <algorithm>

namespace abonelik {

using core::Lang;
using core::Money;
using core::ServerRecord;

namespace {

constexpr int kSatisDlgToastMs = 3000;
constexpr int kSatisDlgGap = 10;

QString satisDlgMoney(Money amount)
{
    return amount.toString() + QLatin1Char(' ') + Lang::txt(QStringLiteral("para"));
}

// Reduces a chosen record to its id, so that currentShape compares choices by identity and not by
// the records' whole content.
std::optional<QString> satisDlgIdOf(const std::optional<ServerRecord> &record)
{
    if (!record)
        return std::nullopt;
    return record->objectId();
}

// Serves refusals, the state's messages and the success note. A null context or an empty text is
// dropped without a message; the flag picks red or green.
void satisDlgToast(QWidget *context, const QString &text, bool error)
{
    if (!context || text.isEmpty())
        return;
    widget::ToastLayer::of(context)->show(
        text, error ? tmpl::Template::colorRed() : tmpl::Template::colorGreen(), kSatisDlgToastMs);
}

// Gives each item the same stretch and aligns it to the top, so a field that grows by an error
// line does not push its neighbours out of line. The layout makes the row the parent of the items.
QWidget *satisDlgRow(QWidget *parent, const QList<QWidget *> &items, int gap = kSatisDlgGap)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(gap);
    for (QWidget *item : items)
        layout->addWidget(item, 1, Qt::AlignTop);
    return row;
}

// The layout is always a QVBoxLayout. The builders below rely on this when they static_cast
// column->layout(), so another layout type here would break them all.
QWidget *satisDlgColumn(QWidget *parent)
{
    auto *column = new QWidget(parent);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(kSatisDlgGap);
    return column;
}

// A free coroutine that holds the dialog by QPointer, so a dialog that is already gone ends it
// quietly. It gives the save button's click handler a task to hand to fireAndForget.
QCoro::Task<> satisDlgRunSave(QPointer<YeniAbonelikSatisDialog> dialog)
{
    if (!dialog)
        co_return;
    auto saving = dialog->save();
    co_await std::move(saving);
}

// The branch is taken by value because the drop-down's callback returns while selectBranch may
// still be waiting; the copy lives in this coroutine's frame.
QCoro::Task<> satisDlgPickBranch(QPointer<YeniAbonelikSatisState> state, ServerRecord branch)
{
    if (!state)
        co_return;
    auto picking = state->selectBranch(std::move(branch));
    co_await std::move(picking);
}

} // namespace

// ----- Columns ------------------------------------------------------------------------------

SatisColumns::SatisColumns(QList<QWidget *> columns, int wideFrom, QWidget *parent)
    : QWidget(parent)
    , m_layout(new QBoxLayout(QBoxLayout::LeftToRight, this))
    , m_columns(std::move(columns))
    , m_wideFrom(wideFrom)
{
    setObjectName(QStringLiteral("satisColumns"));
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(12);
    // Each entry must be a real widget, as it is used without a null check. The columns become
    // children of this widget and are deleted with it.
    for (QWidget *column : std::as_const(m_columns)) {
        column->setParent(this);
        // Equal thirds whatever the columns hold.
        QSizePolicy policy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // With the Ignored policy the size hints no longer count and the stretch alone divides the
        // width. Three columns in 924 pixels lose two gaps of 12 and get 300 each.
        policy.setHorizontalStretch(1);
        column->setSizePolicy(policy);
        m_layout->addWidget(column, 1, Qt::AlignTop);
    }
}

void SatisColumns::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    arrange(event->size().width());
}

// Switches between side by side and stacked at m_wideFrom, which itself counts as wide: with 700,
// a width of 699 stacks and 700 does not. It returns early while the mode stays the same, so an
// ordinary resize does not touch the columns.
void SatisColumns::arrange(int width)
{
    const bool wide = width >= m_wideFrom;
    if (wide == m_sideBySide)
        return;
    m_sideBySide = wide;
    m_layout->setDirection(wide ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom);
    for (QWidget *column : std::as_const(m_columns)) {
        // Stacked, a stretch would divide the height instead of the width, so it drops to 0 and
        // each column keeps its own height. The policy goes back to Preferred so that the columns'
        // width hints count again.
        m_layout->setStretchFactor(column, wide ? 1 : 0);
        QSizePolicy policy = column->sizePolicy();
        policy.setHorizontalPolicy(wide ? QSizePolicy::Ignored : QSizePolicy::Preferred);
        column->setSizePolicy(policy);
    }
    // Stacking changes the size hint, and the surrounding layout has to be told so that it can
    // give the form its new height.
    updateGeometry();
}

// ----- Dialog -------------------------------------------------------------------------------

YeniAbonelikSatisDialog::YeniAbonelikSatisDialog(QWidget *window, ServerRecord member,
                                                 QJsonObject packet,
                                                 std::optional<QJsonObject> renewedPack)
    : core::OverlayDialog(window, false)
    , m_state(new YeniAbonelikSatisState(std::move(member), std::move(packet),
                                         std::move(renewedPack), this))
{
    // The member, packet and renewed pack have been moved into m_state, a child of this dialog.
    // From here on they are read through the state, since the parameters no longer hold them.
    setObjectName(QStringLiteral("yeniAbonelikSatisDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();

    // Header: the cart, the title, the package's name and the close button.
    m_header = new QWidget(card());
    m_header->setObjectName(QStringLiteral("satisHeader"));
    auto *head = new QHBoxLayout(m_header);
    head->setContentsMargins(16, 12, 10, 12);
    head->setSpacing(12);
    auto *cart = widget::iconLabel(QStringLiteral("shopping_cart"), colors.onPrimary, 22, m_header);
    cart->setFixedSize(40, 40);
    cart->setStyleSheet(
        QStringLiteral("background:%1;border-radius:8px;").arg(widget::cssColor(colors.primary)));
    head->addWidget(cart);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(2);
    // The header is built once and stays outside the part that rebuildBody replaces, so it should
    // hold only what does not change while the dialog is open.
    m_title =
        widget::textLabel(Lang::txt(m_state->isRenewal() ? QStringLiteral("paketi_yenile")
                                                         : QStringLiteral("yeni_paket_tanimla")),
                          17, true, colors.onSurface, m_header);
    m_title->setObjectName(QStringLiteral("satisTitle"));
    m_title->setAlignment(widget::lineStart());
    titles->addWidget(m_title);
    auto *name = widget::textLabel(m_state->chosenPacket().value(QLatin1String("name")).toString(),
                                   13, false, colors.onSurfaceVariant, m_header);
    name->setObjectName(QStringLiteral("satisPackageName"));
    name->setAlignment(widget::lineStart());
    titles->addWidget(name);
    head->addLayout(titles, 1);
    m_close = new QToolButton(m_header);
    m_close->setObjectName(QStringLiteral("satisClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), colors.onSurface));
    // An empty value means no sale: open() accepts nothing but a true bool as saved. The cancel
    // button in the footer closes in the same way.
    connect(m_close, &QToolButton::clicked, this, [this] { closeWith(QVariant()); });
    head->addWidget(m_close);
    cardLayout()->addWidget(m_header);
    auto *line = new QFrame(card());
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.4))));
    cardLayout()->addWidget(line);

    // Body: the spinner, the error, the missing package or the scrolling form.
    m_bodyStack = new QStackedWidget(card());
    // The four pages stay in the stack for the dialog's whole life. rebuildBody chooses which one
    // shows, and only the content of the scroll area is ever replaced.
    m_loading = widget::loadingPanel(QString(), m_bodyStack);
    m_bodyStack->addWidget(m_loading);
    m_errorLabel = widget::textLabel(QString(), 15, false, tmpl::Template::colorRed(), m_bodyStack);
    m_errorLabel->setObjectName(QStringLiteral("satisError"));
    m_errorLabel->setAlignment(Qt::AlignCenter);
    m_errorLabel->setWordWrap(true);
    m_bodyStack->addWidget(m_errorLabel);
    m_noPackage = widget::textLabel(Lang::txt(QStringLiteral("hatali_paket_secim")), 15, false,
                                    colors.onSurface, m_bodyStack);
    m_noPackage->setAlignment(Qt::AlignCenter);
    m_bodyStack->addWidget(m_noPackage);
    m_scroll = new QScrollArea(m_bodyStack);
    m_scroll->setObjectName(QStringLiteral("satisScroll"));
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_bodyStack->addWidget(m_scroll);
    cardLayout()->addWidget(m_bodyStack, 1);

    // The footer must exist before the first onStateChanged below, because refresh uses m_save,
    // m_cancel, m_saveSpinner and m_footerWarning without null checks.
    cardLayout()->addWidget(buildFooter());

    connect(m_state, &YeniAbonelikSatisState::changed, this,
            &YeniAbonelikSatisDialog::onStateChanged);
    connect(m_state, &YeniAbonelikSatisState::messageRaised, this,
            [this](const QString &text, bool error) { satisDlgToast(this, text, error); });
    // Brings the body in line with the state's present phase without waiting for a signal. m_shape
    // is still empty, so this first call always rebuilds.
    onStateChanged();
}

YeniAbonelikSatisDialog::~YeniAbonelikSatisDialog() = default;

QCoro::Task<bool> YeniAbonelikSatisDialog::open(QWidget *context, QJsonObject packet,
                                                std::optional<QJsonObject> renewedPack,
                                                ServerRecord member)
{
    const QPointer<QWidget> guard(context);
    QPointer<YeniAbonelikSatisDialog> dialog =
        new YeniAbonelikSatisDialog(context ? context->window() : nullptr, std::move(member),
                                    std::move(packet), std::move(renewedPack));
    // Without a branch notifier both stay empty and the state is opened with no branches and no
    // current one.
    QList<ServerRecord> branches;
    std::optional<ServerRecord> current;
    if (widget::BranchNotifier *notifier = branch::branchNotifier()) {
        branches = notifier->tesisler();
        current = notifier->tesis();
    }
    // Named with its class because the static open() of this class hides QDialog's. It shows the
    // dialog and returns at once, so the coroutine can go on.
    dialog->QDialog::open();
    // The loading runs beside the wait below instead of before it, so the dialog can already show
    // its spinner and be closed while the data are still on their way.
    core::fireAndForget(dialog->start(std::move(branches), std::move(current)),
                        "YeniAbonelikSatisDialog.start");
    co_await widget::dialogFinished(dialog.data());
    // If the dialog was destroyed along with its window there is no value left, and the sale
    // counts as not saved.
    const QVariant value = dialog ? dialog->value() : QVariant();
    if (dialog)
        dialog->deleteLater();
    // Both conditions are needed: the empty value of a cancelled dialog has no bool type, and only
    // true stands for a sale.
    const bool saved = value.typeId() == QMetaType::Bool && value.toBool();
    // The success toast goes on the calling page because the dialog is closing. When that page is
    // gone the toast is skipped, but the result is still true.
    if (saved && guard)
        satisDlgToast(guard, Lang::txt(QStringLiteral("paket_tanimlandi")), false);
    co_return saved;
}

// Reads m_state before the wait and touches no member afterwards, so the dialog may be closed and
// deleted while the state is opening.
QCoro::Task<> YeniAbonelikSatisDialog::start(QList<ServerRecord> branches,
                                             std::optional<ServerRecord> current)
{
    QPointer<YeniAbonelikSatisState> state = m_state;
    auto opening = state->open(std::move(branches), std::move(current));
    co_await std::move(opening);
}

void YeniAbonelikSatisDialog::fitToWindow()
{
    // 96 % by 92 % of the window, 12 pixels off its edges at least.
    const QSize area = size();
    // A 1000 by 600 area gives 960 by 552, where the percentages are the smaller values. In 400 by
    // 200 they would give 384 by 184, so the fixed margin wins with 376 by 176. The margin takes
    // over below 600 pixels of width and 300 of height.
    const QSize cardSize(std::min(int(area.width() * 0.96), area.width() - 24),
                         std::min(int(area.height() * 0.92), area.height() - 24));
    setCardMaximumSize(cardSize);
    card()->setFixedSize(cardSize);
    card()->move((area.width() - cardSize.width()) / 2, (area.height() - cardSize.height()) / 2);
}

// The base class handles the event first, so that the size and position set by fitToWindow are the
// ones that last. showEvent keeps the same order.
void YeniAbonelikSatisDialog::resizeEvent(QResizeEvent *event)
{
    core::OverlayDialog::resizeEvent(event);
    fitToWindow();
}

void YeniAbonelikSatisDialog::showEvent(QShowEvent *event)
{
    core::OverlayDialog::showEvent(event);
    fitToWindow();
}

QWidget *YeniAbonelikSatisDialog::shownBody() const
{
    return m_bodyStack->currentWidget();
}

// Looks a card up by its title key and gives null when the present form has no such card. A
// rebuild empties the map, so the pointer should not be kept across state changes.
QWidget *YeniAbonelikSatisDialog::section(const QString &titleKey) const
{
    return m_sections.value(titleKey);
}

// Gathers what decides which widgets the form consists of. Anything new that adds, removes or
// replaces widgets belongs in here; a value left out reaches the screen only through refresh.
YeniAbonelikSatisDialog::Shape YeniAbonelikSatisDialog::currentShape() const
{
    Shape shape;
    const YeniAbonelikSatisState &s = *m_state;
    // The phases are 0 loading, 1 error, 2 no package and 3 the form. The order matters: loading
    // comes before an error text, and the form is reached only when a package record is there.
    shape.phase = s.isLoading() ? 0 : !s.errorText().isEmpty() ? 1 : !s.packageRecord() ? 2 : 3;
    shape.payments = s.payments;
    shape.dueFlag = s.dueFlag;
    // The order is fixed and an empty choice is written as "-", so each position keeps its
    // meaning. With only a branch "b1" chosen, the list is b1 followed by five dashes.
    for (const auto &choice : {s.selectedBranch, s.satisTemsilcisi, s.paketGrubu, s.kampanya,
                               s.aktifLead, s.leadKategori})
        shape.choices.append(satisDlgIdOf(choice).value_or(QStringLiteral("-")));
    return shape;
}

void YeniAbonelikSatisDialog::onStateChanged()
{
    const Shape shape = currentShape();
    if (!m_shape || !(*m_shape == shape)) {
        // Stored before the rebuild because rebuildBody reads the phase from m_shape.
        m_shape = shape;
        rebuildBody();
    }
    // Runs after a rebuild as well, since new fields start without error texts, the summary
    // amounts are blank and the banners have not been shown or hidden yet.
    refresh();
}

void YeniAbonelikSatisDialog::rebuildBody()
{
    const int phase = m_shape->phase;
    if (phase == 0) {
        m_bodyStack->setCurrentWidget(m_loading);
        return;
    }
    if (phase == 1) {
        m_errorLabel->setText(m_state->errorText());
        m_bodyStack->setCurrentWidget(m_errorLabel);
        return;
    }
    if (phase == 2) {
        m_bodyStack->setCurrentWidget(m_noPackage);
        return;
    }
    // Remembered before the form is exchanged and put back at the end, so that adding a payment or
    // making a choice far down does not throw the user back to the top.
    const int scrolled = m_scroll->verticalScrollBar()->value();
    // The maps and pointers below refer to widgets of the form that is about to go. They are
    // emptied first so that refresh meets only the new form's widgets; those built on a condition,
    // such as the due date, stay null when the new form leaves them out.
    m_controllers.clear();
    m_errors.clear();
    m_sections.clear();
    m_columns = nullptr;
    m_renewalBanner = m_pastBanner = m_vadeSection = nullptr;
    m_netCell = m_collectedCell = m_remainingCell = nullptr;
    m_remainingBox = nullptr;
    m_startController = m_endController = m_dueController = m_orderController = nullptr;
    m_noteController = m_evrakController = nullptr;
    QWidget *form = buildForm();
    // A choice in one of the form's drop-downs asks for this from inside its own signal: the old
    // form goes once that has returned.
    widget::replaceScrollContent(m_scroll, form);
    m_bodyStack->setCurrentWidget(m_scroll);
    widget::restoreScroll(m_scroll->verticalScrollBar(), scrolled);
}

// ----- Form ---------------------------------------------------------------------------------

QWidget *YeniAbonelikSatisDialog::buildForm()
{
    auto *form = new QWidget;
    form->setObjectName(QStringLiteral("satisForm"));
    auto *column = new QVBoxLayout(form);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(12);
    // The columns are built as children of the form first: each builder parents to it.
    m_columns = nullptr;
    QWidget *left = leftColumn();
    QWidget *middle = middleColumn();
    QWidget *right = rightColumn();
    // The builders return widgets without a parent. Giving them to the form here settles their
    // ownership before SatisColumns takes them over.
    for (QWidget *part : {left, middle, right})
        part->setParent(form);
    m_columns = new SatisColumns({left, middle, right}, SatisColumns::kWideFrom, form);
    column->addWidget(m_columns);
    const YeniAbonelikSatisState &s = *m_state;
    if (!s.satisTemsilcileri.isEmpty() || !s.activeLeads.isEmpty() || !s.leadKategorileri.isEmpty())
        column->addWidget(bottomSection());
    column->addStretch(1);
    return form;
}

// Wraps content in a titled card, takes ownership of it and files the card under titleKey. A given
// title changes only the visible text: the payments card reads "… (2)" with two payments but is
// still found as "odemeler". Each card of a form needs its own key, as a second one would replace
// the first in m_sections.
QWidget *YeniAbonelikSatisDialog::sectionCard(const QString &titleKey, const QString &icon,
                                              QWidget *content, const QString &title)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *section = new PackageFormCard;
    section->setObjectName(QStringLiteral("satisSection"));
    section->setProperty("titleKey", titleKey);
    auto *strip = new QHBoxLayout;
    strip->setSpacing(8);
    strip->addWidget(widget::iconLabel(icon, colors.primary, 18, section));
    auto *label = widget::textLabel(title.isEmpty() ? Lang::txt(titleKey) : title, 14, true,
                                    colors.onSurface, section);
    label->setObjectName(QStringLiteral("satisSectionTitle"));
    label->setAlignment(widget::lineStart());
    strip->addWidget(label, 1);
    section->column()->addLayout(strip);
    content->setParent(section);
    section->column()->addWidget(content);
    m_sections.insert(titleKey, section);
    return section;
}

// Puts a caption of at most two lines above the control. The caption sits at the bottom of its
// space so that it stays close to the control it names, and the returned box owns both.
QWidget *YeniAbonelikSatisDialog::field(const QString &captionKey, QWidget *control)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    auto *caption = new widget::ShrinkLabel(Lang::txt(captionKey), box);
    caption->setObjectName(QStringLiteral("satisCaption"));
    caption->setMaxLines(2);
    caption->setFontSizeRange(10, 13);
    caption->setColor(tmpl::getColors().onSurfaceVariant);
    caption->setAlignment(widget::lineStart() | Qt::AlignBottom);
    layout->addWidget(caption);
    control->setParent(box);
    layout->addWidget(control);
    return box;
}

// Builds a text field bound to one value of the state and files its controller and error label
// under that value, which is how refresh reaches them. One form can therefore hold only one field
// for each SatisInput. An empty captionKey gives the bare field without a caption.
QWidget *YeniAbonelikSatisDialog::textField(SatisInput input, const QString &captionKey,
                                            bool number, bool readOnly, const QString &hintKey)
{
    // The starting text is taken from the state before textChanged is connected, so building the
    // field does not count as an edit.
    auto *controller = new widget::TextController(m_state->text(input));
    widget::STextInput::Options options;
    // Set for counts and days as well as for amounts, since each field built with number uses the
    // same numeric input mode.
    options.moneyInput = number;
    options.readOnly = readOnly;
    options.hintText = hintKey;
    auto *edit = new widget::STextInput(controller, options);
    // The controller goes with its edit when the form is replaced, which is why rebuildBody clears
    // m_controllers beforehand.
    controller->setParent(edit);
    // Every change of the text, typed or set, reaches the state; the state's own write-backs
    // are held off by m_applying.
    connect(controller, &widget::TextController::textChanged, this,
            [this, input](const QString &value) { typed(input, value); });
    edit->setObjectName(QStringLiteral("satisInput"));
    edit->setProperty("satisInput", int(input));
    m_controllers.insert(input, controller);

    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(edit);
    auto *error = widget::textLabel(QString(), 11, false, tmpl::Template::colorRed(), box);
    error->setObjectName(QStringLiteral("satisInputError"));
    error->setWordWrap(true);
    error->setAlignment(widget::lineStart());
    // A hidden label takes no room. refresh fills and shows it when the state reports an error for
    // this input.
    error->hide();
    layout->addWidget(error);
    m_errors.insert(input, error);
    return captionKey.isEmpty() ? box : field(captionKey, box);
}

QWidget *YeniAbonelikSatisDialog::banner(const QString &icon, const QColor &color,
                                         const QString &text)
{
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("satisBanner"));
    // ".QFrame" styles the box alone, not the labels (QFrames too) inside it.
    box->setStyleSheet(QStringLiteral(".QFrame{background:%1;border-radius:8px;}")
                           .arg(widget::cssColor(widget::style::withOpacity(color, 0.12))));
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(10, 8, 10, 8);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, color, 18, box), 0, Qt::AlignTop);
    auto *label = widget::textLabel(text, 13, true, color, box);
    label->setObjectName(QStringLiteral("satisBannerText"));
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart());
    row->addWidget(label, 1);
    return box;
}

QWidget *YeniAbonelikSatisDialog::leftColumn()
{
    YeniAbonelikSatisState &s = *m_state;
    // Dereferenced without a check: the form is built only in phase 3, which currentShape reports
    // only when a package record is present.
    const QJsonObject &record = *s.packageRecord();
    QWidget *column = satisDlgColumn(nullptr);
    auto *layout = static_cast<QVBoxLayout *>(column->layout());

    if (record.value(QLatin1String("ailePaketi")).toBool(false)) {
        QString text = Lang::txt(QStringLiteral("bu_paket_aile_paketidir"));
        // A count of 3 adds " • 3 " and the translated words to the banner. A missing count is
        // read as 0, and below 1 the banner keeps its first sentence alone.
        const int members = sale::recordInt(record, QStringLiteral("aileKullaniciSayisi"), 0);
        if (members >= 1)
            text += QStringLiteral(" • ") + QString::number(members) + QLatin1Char(' ') +
                    Lang::txt(QStringLiteral("aile_uyesi_eklenebilir"));
        QWidget *family = banner(QStringLiteral("groups"), tmpl::Template::colorGreen(), text);
        family->setObjectName(QStringLiteral("satisFamilyBanner"));
        layout->addWidget(family);
    }

    // Only an admin or manager gets the branch card; for others the form has no such section, and
    // section() returns null for it.
    if (s.isAdminOrManager()) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.selectedItem = s.selectedBranch;
        // The callback holds the state through a QPointer and not the dialog, so a late call after
        // the state has gone does nothing.
        QPointer<YeniAbonelikSatisState> state = m_state;
        auto *branches = new widget::SParseDropDown(
            s.branches, QStringLiteral("branchName"),
            [state](std::optional<ServerRecord> branch) {
                if (state && branch)
                    core::fireAndForget(satisDlgPickBranch(state, *branch),
                                        "YeniAbonelikSatisDialog.branch");
            },
            options);
        branches->setObjectName(QStringLiteral("satisBranch"));
        layout->addWidget(sectionCard(QStringLiteral("sube"), QStringLiteral("store"), branches));
    }

    QWidget *package = satisDlgColumn(nullptr);
    auto *packageLayout = static_cast<QVBoxLayout *>(package->layout());
    // A time-based package gets no session fields, so m_controllers has no entries for them and
    // refresh passes them over.
    if (record.value(QLatin1String("isCreditable")).toBool(false)) {
        packageLayout->addWidget(
            textField(SatisInput::SessionCount, QStringLiteral("seans_sayisi"), true));
        packageLayout->addWidget(
            textField(SatisInput::CancelRights, QStringLiteral("seans_iptal_hakki_sayisi"), true));
    }
    packageLayout->addWidget(satisDlgRow(
        package,
        {textField(SatisInput::UsageDays, QStringLiteral("paket_kullanim_suresi_gun"), true),
         textField(SatisInput::FreezeCount, QStringLiteral("paket_dondurma_hakki"), true),
         textField(SatisInput::FreezeDays, QStringLiteral("paket_dondurma_hakki_gun"), true)}));
    layout->addWidget(sectionCard(QStringLiteral("paket"), QStringLiteral("inventory_2"), package));

    QWidget *dates = satisDlgColumn(nullptr);
    auto *datesLayout = static_cast<QVBoxLayout *>(dates->layout());
    // The controller is passed by reference to the member pointer, so the lambda fills
    // m_startController or m_endController itself. refresh later uses these members to show dates
    // that the state has changed.
    const auto dateField = [this](widget::TextController *&controller, const QString &captionKey,
                                  const QDateTime &value, std::function<void(QDateTime)> onPick) {
        // The pattern must match the one refresh uses for the same controller; with different
        // patterns the texts would never agree and would be rewritten at each refresh.
        controller = new widget::TextController(value.toString(QStringLiteral("dd/MM/yyyy")));
        widget::SDateInput::Options options;
        options.type = QStringLiteral("date");
        options.controller = controller;
        options.width = 400;
        auto *input = new widget::SDateInput(std::move(onPick), options);
        controller->setParent(input);
        input->setObjectName(QStringLiteral("satisDate"));
        return field(captionKey, input);
    };
    QPointer<YeniAbonelikSatisState> state = m_state;
    datesLayout->addWidget(satisDlgRow(
        dates, {dateField(m_startController, QStringLiteral("paket_baslama_zamani"), s.startDate,
                          [state](QDateTime day) {
                              if (state)
                                  state->setStartDay(day.date());
                          }),
                dateField(m_endController, QStringLiteral("paket_bitis_zamani"), s.endDate,
                          [state](QDateTime day) {
                              if (state)
                                  state->setEndDay(day.date());
                          })}));
    // Both banners are always built and only shown or hidden by refresh, because the conditions
    // behind them are not part of the Shape and so cause no rebuild.
    m_renewalBanner = banner(QStringLiteral("info"), tmpl::Template::colorOrange(),
                             Lang::txt(QStringLiteral("eski_paket_bitis_uygulandi")));
    m_renewalBanner->setParent(dates);
    datesLayout->addWidget(m_renewalBanner);
    m_pastBanner = banner(QStringLiteral("warning"), tmpl::Template::colorOrange(),
                          Lang::txt(QStringLiteral("paket_bitis_bugunden_once")));
    m_pastBanner->setParent(dates);
    datesLayout->addWidget(m_pastBanner);
    layout->addWidget(sectionCard(QStringLiteral("tarih"), QStringLiteral("date_range"), dates));

    // The note is sent to the state on each change and refresh never writes it back, so no
    // m_applying check is needed. A rebuilt form reads it again from orderNote().
    m_noteController = new widget::TextController(s.orderNote());
    widget::STextInput::Options noteOptions;
    noteOptions.hintText = QStringLiteral("siparis_notu");
    noteOptions.minLine = 3;
    noteOptions.maxLine = 5;
    auto *note = new widget::STextInput(m_noteController, noteOptions);
    connect(m_noteController, &widget::TextController::textChanged, this,
            [state](const QString &value) {
                if (state)
                    state->setOrderNote(value);
            });
    m_noteController->setParent(note);
    note->setObjectName(QStringLiteral("satisNote"));
    layout->addWidget(
        sectionCard(QStringLiteral("siparis_notu"), QStringLiteral("edit_note"), note));

    QWidget *order = nullptr;
    // Without the right to edit, the date is plain text beside a lock and m_orderController stays
    // null; refresh skips a null controller, so that text is renewed only by a rebuild.
    if (s.canEditOrderDate()) {
        m_orderController =
            new widget::TextController(s.orderDate.toString(QStringLiteral("dd/MM/yyyy HH:mm")));
        widget::SDateInput::Options options;
        options.type = QStringLiteral("datetime");
        options.controller = m_orderController;
        // The picker is limited to the time between the state's floor and the present moment. Both
        // limits are taken when the form is built.
        options.firstDate = s.orderDateFloor();
        options.lastDate = s.now();
        options.width = 400;
        auto *input = new widget::SDateInput(
            [state](QDateTime moment) {
                if (state)
                    state->setOrderDate(moment);
            },
            options);
        m_orderController->setParent(input);
        input->setObjectName(QStringLiteral("satisOrderDate"));
        order = input;
    } else {
        auto *locked = new QWidget;
        locked->setObjectName(QStringLiteral("satisOrderDateLocked"));
        auto *row = new QHBoxLayout(locked);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(widget::iconLabel(QStringLiteral("lock"), tmpl::getColors().onSurfaceVariant,
                                         16, locked));
        auto *text = widget::textLabel(s.orderDate.toString(QStringLiteral("dd-MM-yyyy HH:mm")), 14,
                                       false, tmpl::getColors().onSurface, locked);
        text->setAlignment(widget::lineStart());
        row->addWidget(text, 1);
        order = locked;
    }
    layout->addWidget(
        sectionCard(QStringLiteral("siparis_tarih"), QStringLiteral("calendar_today"), order));
    return column;
}

QWidget *YeniAbonelikSatisDialog::middleColumn()
{
    YeniAbonelikSatisState &s = *m_state;
    QPointer<YeniAbonelikSatisState> state = m_state;
    QWidget *column = satisDlgColumn(nullptr);
    auto *layout = static_cast<QVBoxLayout *>(column->layout());

    QWidget *people = satisDlgColumn(nullptr);
    auto *peopleLayout = static_cast<QVBoxLayout *>(people->layout());
    // Covers the lists whose records are labelled by "name". The representatives are labelled by
    // "nameSurname" and have a drop-down of their own below.
    const auto dropDown = [](const QList<ServerRecord> &items,
                             const std::optional<ServerRecord> &selected, const QString &emptyKey,
                             bool withEmpty, widget::SParseOnChange onChange) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = withEmpty;
        options.emptyLabel = emptyKey;
        options.selectedItem = selected;
        return new widget::SParseDropDown(items, QStringLiteral("name"), std::move(onChange),
                                          options);
    };
    {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = false;
        options.emptyLabel = QStringLiteral("antrenor_secimi_yapin");
        options.selectedItem = s.satisTemsilcisi;
        auto *reps = new widget::SParseDropDown(
            s.satisTemsilcileri, QStringLiteral("nameSurname"),
            [state](std::optional<ServerRecord> rep) {
                if (state && rep)
                    state->selectSatisTemsilcisi(rep);
            },
            options);
        reps->setObjectName(QStringLiteral("satisRepresentative"));
        peopleLayout->addWidget(field(QStringLiteral("satis_temsilcisi"), reps));
    }
    auto *groups = dropDown(s.paketGruplari, s.paketGrubu, QStringLiteral("grup_secimi_yapin"),
                            false, [state](std::optional<ServerRecord> group) {
                                if (state && group)
                                    state->selectPaketGrubu(group);
                            });
    groups->setObjectName(QStringLiteral("satisGroup"));
    peopleLayout->addWidget(field(QStringLiteral("paket_grubu"), groups));
    // Here an empty choice is passed on, so a campaign can be taken off again. The representative
    // and group lists offer no empty entry, and their callbacks ignore one.
    auto *campaigns = dropDown(s.kampanyalar, s.kampanya, QStringLiteral("kampanya_secimi_yapin"),
                               true, [state](std::optional<ServerRecord> campaign) {
                                   if (state)
                                       state->applyKampanya(std::move(campaign));
                               });
    campaigns->setObjectName(QStringLiteral("satisCampaign"));
    peopleLayout->addWidget(field(QStringLiteral("kampanya"), campaigns));
    layout->addWidget(
        sectionCard(QStringLiteral("yetkili_kategori"), QStringLiteral("badge"), people));

    QWidget *pricing = satisDlgColumn(nullptr);
    auto *pricingLayout = static_cast<QVBoxLayout *>(pricing->layout());
    // Without the right to edit prices the three fields stay visible but read-only. They are still
    // filed in m_controllers, so refresh keeps them up to date, for instance after a campaign is
    // applied.
    const bool locked = !s.canEditPrice();
    pricingLayout->addWidget(satisDlgRow(
        pricing, {textField(SatisInput::Price, QStringLiteral("paket_ucreti"), true, locked),
                  textField(SatisInput::DiscountAmount, QStringLiteral("paket_indirim_tutari"),
                            true, locked),
                  textField(SatisInput::DiscountRate, QStringLiteral("paket_indirim_yuzdesi"), true,
                            locked)}));
    // Sets m_netCell, m_collectedCell, m_remainingCell and m_remainingBox together, which is why
    // refresh tests only the first of them.
    QWidget *summary = summaryBlock();
    summary->setParent(pricing);
    pricingLayout->addWidget(summary);
    layout->addWidget(
        sectionCard(QStringLiteral("fiyatlandirma"), QStringLiteral("price_change"), pricing));

    // Always built; refresh shows the card only while the state offers a due date, so the pointer
    // is kept.
    m_vadeSection = sectionCard(QStringLiteral("vade"), QStringLiteral("event"), vadeBlock());
    layout->addWidget(m_vadeSection);
    return column;
}

QWidget *YeniAbonelikSatisDialog::summaryBlock()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *block = new QWidget;
    auto *row = new QHBoxLayout(block);
    row->setContentsMargins(0, 4, 0, 0);
    row->setSpacing(8);
    // Builds one tinted cell and hands its amount label back through the reference, straight into
    // the member that refresh fills later. The label is blank until then.
    const auto cell = [block, row](const QString &captionKey, const QColor &tint,
                                   const QColor &text, QLabel *&amount) {
        auto *box = new QFrame(block);
        box->setObjectName(QStringLiteral("satisSummaryCell"));
        box->setStyleSheet(QStringLiteral("#satisSummaryCell{background:%1;border-radius:8px;}")
                               .arg(widget::cssColor(tint)));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(6, 8, 6, 8);
        column->setSpacing(4);
        auto *caption = widget::textLabel(Lang::txt(captionKey), 11, false, text, box);
        caption->setAlignment(Qt::AlignCenter);
        column->addWidget(caption);
        amount = widget::textLabel(QString(), 15, true, text, box);
        amount->setAlignment(Qt::AlignCenter);
        column->addWidget(amount);
        row->addWidget(box, 1);
        return box;
    };
    // The three boxes share one object name because the style rule is tied to it; the "cell"
    // property tells them apart.
    cell(QStringLiteral("toplam"), colors.primaryContainer, colors.onPrimaryContainer, m_netCell)
        ->setProperty("cell", QStringLiteral("toplam"));
    cell(QStringLiteral("alinan_toplam"), colors.secondaryContainer, colors.onSecondaryContainer,
         m_collectedCell)
        ->setProperty("cell", QStringLiteral("alinan_toplam"));
    m_remainingBox =
        cell(QStringLiteral("kalan_tutar"), colors.surface, colors.onSurface, m_remainingCell);
    m_remainingBox->setProperty("cell", QStringLiteral("kalan_tutar"));
    m_netCell->setObjectName(QStringLiteral("satisNetTotal"));
    m_collectedCell->setObjectName(QStringLiteral("satisCollectedTotal"));
    m_remainingCell->setObjectName(QStringLiteral("satisRemaining"));
    return block;
}

QWidget *YeniAbonelikSatisDialog::vadeBlock()
{
    YeniAbonelikSatisState &s = *m_state;
    QPointer<YeniAbonelikSatisState> state = m_state;
    QWidget *block = satisDlgColumn(nullptr);
    auto *layout = static_cast<QVBoxLayout *>(block->layout());
    // The block has two forms, a lone checkbox or the date with its day count. The flag is part of
    // the Shape, so when the state reports a change of it the form is rebuilt with the other one.
    if (!s.dueFlag) {
        widget::SCheckboxOptions options;
        options.label = Lang::txt(QStringLiteral("vade_olustur"));
        auto *box = new widget::SCheckbox(
            [state](bool on) {
                if (state)
                    state->setDueFlag(on);
            },
            false, options, block);
        box->setObjectName(QStringLiteral("satisDueFlag"));
        layout->addWidget(box);
        return block;
    }
    m_dueController = new widget::TextController(s.dueDate.toString(QStringLiteral("dd/MM/yyyy")));
    widget::SDateInput::Options options;
    options.type = QStringLiteral("date");
    options.controller = m_dueController;
    // The limit is midnight at the start of today, not the present time, so that today can still
    // be chosen.
    options.firstDate = QDateTime(s.now().date(), QTime(0, 0));
    options.width = 400;
    auto *date = new widget::SDateInput(
        [state](QDateTime day) {
            if (state)
                state->setDueDay(day.date());
        },
        options);
    m_dueController->setParent(date);
    date->setObjectName(QStringLiteral("satisDueDate"));
    // The day count is filed under DueDays only in this form of the block; while the flag is off,
    // refresh has neither a count nor a due date controller to fill.
    QWidget *days = textField(SatisInput::DueDays, QStringLiteral("vade_suresi_gun"), true, false,
                              QStringLiteral("gun"));
    days->setMaximumWidth(140);
    auto *row = new QWidget(block);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(kSatisDlgGap);
    rowLayout->addWidget(field(QStringLiteral("vade_tarihi"), date), 1, Qt::AlignTop);
    rowLayout->addWidget(days, 0, Qt::AlignTop);
    layout->addWidget(row);
    QPushButton *cancel =
        widget::flatButton(Lang::txt(QStringLiteral("vade_iptal")), Qt::transparent,
                           tmpl::Template::colorRed(), block, QStringLiteral("clear"));
    cancel->setObjectName(QStringLiteral("satisDueCancel"));
    // Leaves the widgets alone and only tells the state, as the other controls do; the checkbox
    // returns through the rebuild when the flag has changed.
    connect(cancel, &QPushButton::clicked, this, [state] {
        if (state)
            state->cancelDue();
    });
    layout->addWidget(cancel, 0, widget::lineStart());
    return block;
}

QWidget *YeniAbonelikSatisDialog::rightColumn()
{
    YeniAbonelikSatisState &s = *m_state;
    QWidget *column = satisDlgColumn(nullptr);
    auto *layout = static_cast<QVBoxLayout *>(column->layout());

    auto *source = new widget::KasaBankaForm(s.kasaBankaModel);
    source->setObjectName(QStringLiteral("satisPaymentSource"));
    layout->addWidget(
        sectionCard(QStringLiteral("odeme_yontemi"), QStringLiteral("payments"), source));

    QWidget *collect = satisDlgColumn(nullptr);
    QWidget *amount =
        textField(SatisInput::CollectionAmount, QString(), true, false, QStringLiteral("tutar"));
    // The document number has no SatisInput, so it is not in m_controllers and refresh handles it
    // by name. Its change handler does not look at m_applying: a write from refresh only sends the
    // state its own text again.
    m_evrakController = new widget::TextController(s.evrakNoText());
    widget::STextInput::Options evrakOptions;
    evrakOptions.hintText = QStringLiteral("evrak_no");
    QPointer<YeniAbonelikSatisState> state = m_state;
    auto *evrak = new widget::STextInput(m_evrakController, evrakOptions);
    connect(m_evrakController, &widget::TextController::textChanged, this,
            [state](const QString &value) {
                if (state)
                    state->setEvrakNoText(value);
            });
    m_evrakController->setParent(evrak);
    evrak->setObjectName(QStringLiteral("satisEvrakNo"));
    QPushButton *add =
        widget::flatButton(Lang::txt(QStringLiteral("ekle")), tmpl::getColors().primary,
                           tmpl::getColors().onPrimary, collect, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("satisAddPayment"));
    add->setMinimumHeight(40);
    // addTahsilat takes no arguments: the amount and the document number have already reached the
    // state through the handlers of their fields.
    connect(add, &QPushButton::clicked, this, &YeniAbonelikSatisDialog::addPayment);
    auto *row = new QWidget(collect);
    auto *rowLayout = new QHBoxLayout(row);
    rowLayout->setContentsMargins(0, 0, 0, 0);
    rowLayout->setSpacing(8);
    rowLayout->addWidget(amount, 3, Qt::AlignTop);
    rowLayout->addWidget(evrak, 3, Qt::AlignTop);
    rowLayout->addWidget(add, 0, Qt::AlignTop);
    static_cast<QVBoxLayout *>(collect->layout())->addWidget(row);
    layout->addWidget(
        sectionCard(QStringLiteral("tahsilat_ekle"), QStringLiteral("add_card"), collect));

    QWidget *list = satisDlgColumn(nullptr);
    auto *listLayout = static_cast<QVBoxLayout *>(list->layout());
    listLayout->setSpacing(6);
    if (s.payments.isEmpty()) {
        auto *none = widget::textLabel(Lang::txt(QStringLiteral("henuz_odeme_eklenmedi")), 13,
                                       false, tmpl::getColors().onSurfaceVariant, list);
        none->setObjectName(QStringLiteral("satisNoPayments"));
        none->setAlignment(Qt::AlignCenter);
        listLayout->addWidget(none);
    }
    // A row is tied to its payment by position. The payments are part of the Shape, so a changed
    // list gives new rows with new indexes.
    for (int i = 0; i < s.payments.size(); ++i) {
        QWidget *entry = paymentRow(i, s.payments.at(i));
        entry->setParent(list);
        listLayout->addWidget(entry);
    }
    // The count appears in the visible title alone, for example "… (0)" for an empty list, and the
    // rebuild after each change of the payments keeps it right.
    layout->addWidget(sectionCard(QStringLiteral("odemeler"), QStringLiteral("receipt_long"), list,
                                  Lang::txt(QStringLiteral("odemeler")) + QStringLiteral(" (") +
                                      QString::number(s.payments.size()) + QLatin1Char(')')));
    return column;
}

QWidget *YeniAbonelikSatisDialog::paymentRow(int index, const SatisPayment &payment)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const sale::Collection &collection = payment.collection;
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("satisPaymentRow"));
    row->setStyleSheet(QStringLiteral("#satisPaymentRow{border:1px solid %1;border-radius:8px;}")
                           .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.4))));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(10, 6, 6, 6);
    layout->setSpacing(10);
    const QString icon = collection.type == core::KasaBankaModel::nakit ? QStringLiteral("payments")
                         : collection.type == core::KasaBankaModel::kk
                             ? QStringLiteral("credit_card")
                             : QStringLiteral("account_balance");
    layout->addWidget(widget::iconLabel(icon, colors.primary, 22, row));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(1);
    // The labels the payment-source form shows for the same kinds.
    const QString kindKey =
        collection.type == core::KasaBankaModel::kk    ? QStringLiteral("kredi_karti")
        : collection.type == core::KasaBankaModel::eft ? QStringLiteral("havale_eft")
                                                       : QStringLiteral("nakit");
    auto *kind = widget::textLabel(Lang::txt(kindKey), 13, true, colors.onSurface, row);
    kind->setAlignment(widget::lineStart());
    texts->addWidget(kind);
    // A cash payment shows the name of its cash desk and others the name of their account. When
    // neither record is there the text stays empty and the line is left out.
    QString where;
    if (collection.type == core::KasaBankaModel::nakit && collection.kasa)
        where = collection.kasa->get(QStringLiteral("name")).toString();
    else if (collection.hesap)
        where = collection.hesap->get(QStringLiteral("accountName")).toString();
    if (!where.isEmpty()) {
        auto *place = widget::textLabel(where, 12, false, colors.onSurfaceVariant, row);
        place->setAlignment(widget::lineStart());
        texts->addWidget(place);
    }
    if (!payment.evrakNo.isEmpty()) {
        auto *document = widget::textLabel(Lang::txt(QStringLiteral("evrak_no")) +
                                               QStringLiteral(": ") + payment.evrakNo,
                                           12, false, colors.onSurfaceVariant, row);
        document->setAlignment(widget::lineStart());
        texts->addWidget(document);
    }
    layout->addLayout(texts, 1);
    auto *amount =
        widget::textLabel(satisDlgMoney(collection.amount), 14, true, colors.onSurface, row);
    amount->setObjectName(QStringLiteral("satisPaymentAmount"));
    layout->addWidget(amount);
    auto *remove = new QToolButton(row);
    remove->setObjectName(QStringLiteral("satisRemovePayment"));
    remove->setAutoRaise(true);
    remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("delete"), tmpl::Template::colorRed()));
    QPointer<YeniAbonelikSatisState> state = m_state;
    // Only the index and the state are captured. The payment parameter refers to an element of the
    // state's list and must not be used after this method returns.
    connect(remove, &QToolButton::clicked, this, [state, index] {
        if (state)
            state->removeTahsilat(index);
    });
    layout->addWidget(remove);
    return row;
}

QWidget *YeniAbonelikSatisDialog::bottomSection()
{
    YeniAbonelikSatisState &s = *m_state;
    QPointer<YeniAbonelikSatisState> state = m_state;
    // Each list that has entries adds one field, so the section holds the lead, the category or
    // both; a single field takes the full width.
    QList<QWidget *> parts;
    if (!s.activeLeads.isEmpty()) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = true;
        options.emptyLabel = QStringLiteral("aktif_lead_secimi_yapin");
        options.selectedItem = s.aktifLead;
        auto *leads = new widget::SParseDropDown(
            s.activeLeads, QStringLiteral("name"),
            [state](std::optional<ServerRecord> lead) {
                if (state)
                    state->selectAktifLead(std::move(lead));
            },
            options);
        leads->setObjectName(QStringLiteral("satisActiveLead"));
        parts.append(field(QStringLiteral("aktif_lead"), leads));
    }
    if (!s.leadKategorileri.isEmpty()) {
        widget::SParseDropDown::Options options;
        options.hepsiEkle = true;
        options.emptyLabel = QStringLiteral("lead_kategori_secimi_yapin");
        options.selectedItem = s.leadKategori;
        auto *categories = new widget::SParseDropDown(
            s.leadKategorileri, QStringLiteral("name"),
            [state](std::optional<ServerRecord> category) {
                if (state)
                    state->selectLeadKategori(std::move(category));
            },
            options);
        categories->setObjectName(QStringLiteral("satisLeadCategory"));
        parts.append(field(QStringLiteral("lead_kategorisi"), categories));
    }
    // Side by side from 700 pixels of content on, else one below the other.
    auto *content = new SatisColumns(parts, 700);
    content->setObjectName(QStringLiteral("satisOtherColumns"));
    return sectionCard(QStringLiteral("diger_bilgiler"), QStringLiteral("info"), content);
}

// ----- Footer -------------------------------------------------------------------------------

QWidget *YeniAbonelikSatisDialog::buildFooter()
{
    // Built once and never replaced. What changes here, such as the visible save button, the
    // spinner and the warning, is set by refresh in every phase, even before the form exists.
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *footer = new QWidget(card());
    footer->setObjectName(QStringLiteral("satisFooter"));
    auto *row = new QHBoxLayout(footer);
    row->setContentsMargins(16, 10, 16, 12);
    row->setSpacing(10);
    m_footerWarning = new QWidget(footer);
    auto *warning = new QHBoxLayout(m_footerWarning);
    warning->setContentsMargins(0, 0, 0, 0);
    warning->setSpacing(6);
    warning->addWidget(widget::iconLabel(QStringLiteral("warning"), tmpl::Template::colorOrange(),
                                         18, m_footerWarning));
    auto *warningText = widget::textLabel(Lang::txt(QStringLiteral("paket_bitis_bugunden_once")),
                                          13, true, tmpl::Template::colorOrange(), m_footerWarning);
    warningText->setAlignment(widget::lineStart());
    warning->addWidget(warningText, 1);
    row->addWidget(m_footerWarning, 1);
    // This spacer expands but has stretch 0. While the warning shows, with stretch 1, it gets the
    // free width; when the warning is hidden, the spacer takes the width and keeps the buttons at
    // the end.
    row->addStretch(0);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), Qt::transparent,
                                  colors.onSurface, footer);
    m_cancel->setObjectName(QStringLiteral("satisCancel"));
    m_cancel->setMinimumSize(110, 40);
    connect(m_cancel, &QPushButton::clicked, this, [this] { closeWith(QVariant()); });
    row->addWidget(m_cancel);
    m_save = widget::flatButton(Lang::txt(QStringLiteral("kaydet")), colors.primary,
                                colors.onPrimary, footer, QStringLiteral("check"));
    m_save->setObjectName(QStringLiteral("satisSave"));
    m_save->setMinimumSize(140, 40);
    // The layout inside the button centres the spinner on it. refresh removes the text and icon
    // during a save, and the minimum size set above keeps the button from shrinking under the
    // spinner.
    auto *spinnerRow = new QHBoxLayout(m_save);
    spinnerRow->setContentsMargins(0, 0, 0, 0);
    m_saveSpinner = new widget::BusySpinner(20, {.colour = colors.onPrimary}, m_save);
    spinnerRow->addWidget(m_saveSpinner, 0, Qt::AlignCenter);
    m_saveSpinner->hide();
    // The click handler returns while the save may still be waiting for an answer or a reply, so
    // the dialog is handed on as a QPointer.
    QPointer<YeniAbonelikSatisDialog> self(this);
    connect(m_save, &QPushButton::clicked, this,
            [self] { core::fireAndForget(satisDlgRunSave(self), "YeniAbonelikSatisDialog.save"); });
    row->addWidget(m_save);
    return footer;
}

// ----- Refresh and edits --------------------------------------------------------------------

void YeniAbonelikSatisDialog::refresh()
{
    YeniAbonelikSatisState &s = *m_state;
    const bool saving = s.isSaving();
    // The button also stays visible during a save, whatever canOfferSave says then, because it
    // carries the spinner. It is disabled meanwhile, so a second click cannot start another save.
    m_save->setVisible(s.canOfferSave() || saving);
    m_save->setEnabled(!saving);
    m_save->setText(saving ? QString() : Lang::txt(QStringLiteral("kaydet")));
    m_save->setIcon(
        saving ? QIcon()
               : tmpl::MaterialIcon::icon(QStringLiteral("check"), tmpl::getColors().onPrimary));
    m_saveSpinner->setVisible(saving);
    m_cancel->setEnabled(!saving);
    m_footerWarning->setVisible(s.isReady() && s.endsInThePast());
    // The footer above is valid in every phase, but the rest needs the form's widgets and a loaded
    // package.
    if (!s.isReady())
        return;

    // setText raises textChanged, which leads to typed(). Without this flag a value the state has
    // worked out itself would be sent back to it as though the user had typed it.
    m_applying = true;
    for (auto it = m_controllers.constBegin(); it != m_controllers.constEnd(); ++it) {
        const QString wanted = s.text(it.key());
        // Only a differing text is written, so the field being typed in is left alone as long as
        // the state holds the same text.
        if (it.value()->text() != wanted)
            it.value()->setText(wanted);
    }
    for (auto it = m_errors.constBegin(); it != m_errors.constEnd(); ++it) {
        const QString error = s.inputError(it.key());
        it.value()->setText(error);
        it.value()->setVisible(!error.isEmpty());
    }
    // Accepts a null controller, which is normal for the due date while no due date is set and for
    // a locked order date.
    const auto showDate = [](widget::TextController *controller, const QDateTime &value,
                             const QString &pattern) {
        if (controller && controller->text() != value.toString(pattern))
            controller->setText(value.toString(pattern));
    };
    showDate(m_startController, s.startDate, QStringLiteral("dd/MM/yyyy"));
    showDate(m_endController, s.endDate, QStringLiteral("dd/MM/yyyy"));
    showDate(m_dueController, s.dueDate, QStringLiteral("dd/MM/yyyy"));
    showDate(m_orderController, s.orderDate, QStringLiteral("dd/MM/yyyy HH:mm"));
    if (m_evrakController && m_evrakController->text() != s.evrakNoText())
        m_evrakController->setText(s.evrakNoText());
    // Cleared once the last controller has been written; what follows changes only labels, boxes
    // and visibility.
    m_applying = false;

    if (m_renewalBanner)
        m_renewalBanner->setVisible(s.renewalStart);
    if (m_pastBanner)
        m_pastBanner->setVisible(s.endsInThePast());
    if (m_vadeSection)
        m_vadeSection->setVisible(s.offersDue());
    if (m_netCell) {
        m_netCell->setText(satisDlgMoney(s.netTotal()));
        m_collectedCell->setText(satisDlgMoney(s.collectedTotal()));
        m_remainingCell->setText(satisDlgMoney(s.remaining()));
        // Red needs an amount above zero: with 600 remaining the cell is red, with exactly 0 or a
        // negative amount it is green.
        const QColor tint =
            s.remaining() > Money() ? tmpl::Template::colorRed() : tmpl::Template::colorGreen();
        // Setting a sheet replaces the one from summaryBlock, so the rounded corners are repeated
        // here along with the new tint.
        m_remainingBox->setStyleSheet(
            QStringLiteral("#satisSummaryCell{background:%1;border-radius:8px;}")
                .arg(widget::cssColor(widget::style::withOpacity(tint, 0.15))));
        m_remainingCell->setStyleSheet(QStringLiteral("color:%1;").arg(widget::cssColor(tint)));
    }
}

// Sends the text of a field to the setter that belongs to it. The state reads and checks the text;
// any correction or error comes back through refresh.
void YeniAbonelikSatisDialog::typed(SatisInput input, const QString &text)
{
    if (m_applying || !m_state)
        return;
    YeniAbonelikSatisState &s = *m_state;
    switch (input) {
    case SatisInput::Price:
        s.setPriceText(text);
        break;
    case SatisInput::DiscountAmount:
        s.setDiscountAmountText(text);
        break;
    case SatisInput::DiscountRate:
        s.setDiscountRateText(text);
        break;
    case SatisInput::UsageDays:
        s.setUsageDaysText(text);
        break;
    case SatisInput::DueDays:
        s.setDueDaysText(text);
        break;
    case SatisInput::CollectionAmount:
        s.setCollectionText(text);
        // Called directly, so that the error under the amount and the totals follow each keystroke
        // without depending on a changed signal.
        refresh();
        break;
    // Takes the remaining inputs, the session count, the cancel rights and the two freeze values.
    // They share one setter that is told which input it gets, so a new SatisInput without a case
    // of its own ends up here too.
    default:
        s.setRightText(input, text);
        break;
    }
}

// A returned text is the reason for a refusal and is shown in red. Success needs no message here,
// as the new row appears when the state reports its changed payments.
void YeniAbonelikSatisDialog::addPayment()
{
    if (!m_state)
        return;
    if (const std::optional<QString> refusal = m_state->addTahsilat())
        satisDlgToast(this, *refusal, true);
}

// Checks first, then asks, then posts. Each co_await can outlast the dialog, so self is tested
// after each one before any member is used again.
QCoro::Task<> YeniAbonelikSatisDialog::save()
{
    QPointer<YeniAbonelikSatisDialog> self(this);
    QPointer<YeniAbonelikSatisState> state = m_state;
    if (!state->canOfferSave())
        co_return;
    if (const std::optional<QString> refusal = state->saveRefusal()) {
        satisDlgToast(this, *refusal, true);
        co_return;
    }
    // The question is asked only when the state names a debt; without one the sale is posted
    // straight away.
    if (const std::optional<Money> debt = state->debtToConfirm(); debt) {
        widget::ConfirmOptions options;
        options.title = Lang::txt(QStringLiteral("abone_borclandirilacak"));
        options.description = debt->toString() + QLatin1Char(' ') +
                              Lang::txt(QStringLiteral("para")) + QLatin1Char(' ') +
                              Lang::txt(QStringLiteral("borc_olusturulacak"));
        auto asking = widget::Template::confirmDialog(this, {}, options);
        const bool confirmed = co_await std::move(asking);
        // A refused question ends the save with nothing posted, and the form stays as it was. The
        // state is tested as well because it is used next.
        if (!self || !state || !confirmed)
            co_return;
    }
    auto posting = state->save();
    const YeniAbonelikSatisState::SaveOutcome outcome = co_await std::move(posting);
    // The posting has been answered by now, but without the dialog there is nothing left to close
    // or to show a message on.
    if (!self)
        co_return;
    if (outcome.saved) {
        // The bool travels through closeWith to open(), which returns it and shows the success
        // toast.
        closeWith(true);
        co_return;
    }
    // After a failure the dialog stays open with its entries, so the user can try again. The
    // outcome's own message is preferred, with a general one when it is empty.
    satisDlgToast(this,
                  outcome.message.isEmpty() ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                            : outcome.message,
                  true);
}

} // namespace abonelik
