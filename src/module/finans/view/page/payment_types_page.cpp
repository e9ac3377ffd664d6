/*
 * Shows the income and expense types as a list of cards, with a form dialog to create or edit one
 * and a question before a delete. The page redraws whenever its notifier reports a change; a card
 * only emits its record, and the page answers by opening a dialog. For an edit the record is
 * copied into the notifier's form fields first, because the form dialog works directly on those
 * fields and the save sends them; the page clears them once the form has finished. The dialog
 * steps are coroutines, so after a wait they check through a QPointer that the page or dialog
 * still exists.
 */
#include "module/finans/view/page/payment_types_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/notifier/payment_types_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace finans {

using core::Lang;

namespace {

const QString kTypeModule = QStringLiteral("finans");
const QString kTypePermission = QStringLiteral("odemeTipDuzenle");
// These two values are both what a record holds in "standartYon" and the ids of the form's
// direction choices, so a choice passes to the notifier without translation.
const QString kTypeIn = QStringLiteral("in");
const QString kTypeOut = QStringLiteral("out");
constexpr int kTypeToastMs = 2000;
constexpr int kTypeContentWidth = 960;

// Used for income cards and for the page's success toasts; the template's red is the counterpart
// for expenses and errors.
QColor typeIncomeGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

// The amount as the plain text of the number: 250, 15000; a fraction, were one stored, as it is.
QString typeAmountText(const QJsonValue &value)
{
    // An empty text becomes "0" here, so a card shows a figure even without an amount. The edit
    // form calls wholeAmountFieldText itself and therefore starts with an empty field in the same
    // case.
    const QString text = wholeAmountFieldText(value);
    return text.isEmpty() ? QStringLiteral("0") : text;
}

QProgressBar *typeBusyBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("paymentTypesProgress"));
    // A range of 0 to 0 puts the bar in Qt's busy mode, which moves without a known percentage.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                      "QProgressBar::chunk{background:%1;}")
                           .arg(tmpl::getColors().primary.name()));
    // The hidden bar keeps its 3 pixels of height, so the list below doesn't jump each time
    // loading starts or ends.
    QSizePolicy keep = bar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keep);
    return bar;
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

PaymentTypeCard::PaymentTypeCard(const QJsonObject &record, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
{
    setObjectName(QStringLiteral("paymentTypeCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Only "in" counts as income. A record with "out", or with no direction at all, gets the red
    // tone, the upward arrow and the text "gider".
    const bool income = record.value(QLatin1String("standartYon")).toString() == kTypeIn;
    const QColor tone = income ? typeIncomeGreen() : tmpl::Template::colorRed();

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 16, 12);
    row->setSpacing(14);
    auto *arrow = widget::iconLabel(
        income ? QStringLiteral("arrow_downward") : QStringLiteral("arrow_upward"), tone, 28, this);
    arrow->setObjectName(income ? QStringLiteral("typeArrowIn") : QStringLiteral("typeArrowOut"));
    // The 44 pixel square and the 22 pixel corner radius below together give a circle, so the two
    // numbers have to change together.
    arrow->setFixedSize(44, 44);
    arrow->setStyleSheet(QStringLiteral("background:%1;border-radius:22px;")
                             .arg(widget::cssColor(widget::style::withOpacity(tone, 0.1))));
    row->addWidget(arrow);

    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = widget::textLabel(record.value(QLatin1String("name")).toString(), 16, true,
                                   colors.onSurface, this);
    name->setObjectName(QStringLiteral("typeName"));
    name->setAlignment(widget::lineStart());
    names->addWidget(name);
    auto *direction =
        widget::textLabel(Lang::txt(income ? QStringLiteral("gelir") : QStringLiteral("gider")), 13,
                          false, tone, this);
    direction->setObjectName(QStringLiteral("typeDirection"));
    direction->setAlignment(widget::lineStart());
    names->addWidget(direction);
    row->addLayout(names, 1);

    auto *right = new QVBoxLayout;
    right->setSpacing(6);
    m_amount = widget::textLabel(typeAmountText(record.value(QLatin1String("tutar"))), 17, true,
                                 tone, this);
    m_amount->setObjectName(QStringLiteral("typeAmount"));
    m_amount->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    right->addWidget(m_amount);
    if (editable) {
        // The button callbacks hold the card weakly, so a call that comes after the card is gone
        // does nothing.
        QPointer<PaymentTypeCard> self = this;
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(8);
        buttons->addStretch(1);
        const widget::CardActions actions = widget::cardActionButtons(
            this,
            [self] {
                if (self)
                    emit self->editRequested(self->m_record);
            },
            [self] {
                if (self)
                    emit self->deleteRequested(self->m_record);
            });
        auto *edit = actions.edit;
        auto *remove = actions.remove;
        edit->setObjectName(QStringLiteral("typeEdit"));
        edit->setToolTip(Lang::txt(QStringLiteral("islem_tipi_guncelle")));
        remove->setObjectName(QStringLiteral("typeDelete"));
        remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        right->addLayout(buttons);
        m_edit = edit;
        m_delete = remove;
    }
    row->addLayout(right);
}

void PaymentTypeCard::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The half-pixel inset puts the 1 pixel outline fully inside the widget. At a width of 100 the
    // path runs from 0.5 to 99.5, so the pen covers 0 to 1 and 99 to 100; without the inset half
    // of the line would be cut off.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(card, colors.surface);
    painter.setPen(QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));
    painter.drawPath(card);
}

// ---- form dialog ------------------------------------------------------------------------------

PaymentTypeFormDialog::PaymentTypeFormDialog(QWidget *window, PaymentTypesNotifier *notifier,
                                             std::optional<QString> editedId,
                                             QList<core::ServerRecord> branches)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_editedId(std::move(editedId))
{
    setObjectName(QStringLiteral("paymentTypeForm"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The card is 40 pixels narrower than its window, within 300 to 460: a 400 pixel window gives
    // 360, a 1200 pixel one gives 460, and a 320 pixel one gives 300 rather than 280. Without a
    // window the assumed 480 gives 440.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 300, 460));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(0);
    // Whether an id is present decides the mode throughout the dialog: the title here, the save
    // button's text, the question asked and the server call made in save().
    auto *title = widget::textLabel(Lang::txt(m_editedId ? QStringLiteral("islem_tipi_guncelle")
                                                         : QStringLiteral("yeni_islem_tipi")),
                                    18, true, colors.onSurface, card());
    column->addWidget(title);

    const auto caption = [&](const QString &key) {
        column->addSpacing(14);
        column->addWidget(widget::textLabel(
            Lang::txt(key), 13, false, widget::style::withOpacity(colors.onSurface, 0.75), card()));
        column->addSpacing(4);
    };

    caption(QStringLiteral("islem_tipi"));
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    // The input works on the notifier's own text controller, so the dialog keeps no copy of the
    // name; the amount field below does the same. The notifier's fields must therefore be filled
    // before the dialog is built.
    m_nameInput = new widget::STextInput(notifier->nameInput(), nameOptions, card());
    m_nameInput->setObjectName(QStringLiteral("typeNameInput"));
    column->addWidget(m_nameInput);

    caption(QStringLiteral("yon"));
    const QList<widget::SDropDownModel> directions{{kTypeIn, Lang::txt(QStringLiteral("gelir"))},
                                                   {kTypeOut, Lang::txt(QStringLiteral("gider"))}};
    QPointer<PaymentTypeFormDialog> self = this;
    // An empty choice is ignored, so a direction can be changed but not cleared. The drop-down
    // then shows what the notifier reports back rather than the raw choice, which keeps the two in
    // step.
    m_direction = new widget::SDropDown(
        directions,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (!self || !self->m_notifier || !chosen)
                return;
            self->m_notifier->setDirection(chosen->objectId);
            self->m_direction->setSelected(self->m_notifier->direction());
        },
        QVariant(notifier->direction()), {}, card());
    m_direction->setObjectName(QStringLiteral("typeDirectionChoice"));
    column->addWidget(m_direction);

    caption(QStringLiteral("tutar"));
    widget::STextInput::Options amountOptions;
    amountOptions.numberInput = true;
    m_amountInput = new widget::STextInput(notifier->amountInput(), amountOptions, card());
    m_amountInput->setObjectName(QStringLiteral("typeAmountInput"));
    column->addWidget(m_amountInput);
    m_amountError = widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), card());
    m_amountError->setObjectName(QStringLiteral("typeAmountError"));
    m_amountError->setWordWrap(true);
    m_amountError->hide();
    column->addWidget(m_amountError);
    // Editing the amount removes the old complaint about it. The label is the connection's context
    // object, so the connection ends with the label even though the controller belongs to the
    // notifier and may be used by a later dialog.
    connect(notifier->amountInput(), &widget::TextController::textChanged, m_amountError, [this] {
        m_amountError->clear();
        m_amountError->hide();
    });

    caption(QStringLiteral("sube"));
    QList<widget::SDropDownModel> branchEntries;
    for (const core::ServerRecord &branch : branches)
        branchEntries.append(
            {branch.objectId(), branch.get(QStringLiteral("branchName")).toString()});
    // A record of a branch the list lacks keeps its branch rather than silently losing it.
    const QString current = notifier->branchId();
    // The added entry uses the id as its label too, since no name is at hand: with a current
    // branch "b9" that isn't listed, the choice reads "b9" and stays selected. An empty id adds
    // nothing.
    if (!current.isEmpty() && std::none_of(branchEntries.begin(), branchEntries.end(),
                                           [&current](const widget::SDropDownModel &entry) {
                                               return entry.objectId == current;
                                           }))
        branchEntries.append({current, current});
    // Unlike the direction, the branch may be cleared: no choice is stored as an empty id, and an
    // empty id in turn starts the drop-down with nothing selected.
    m_branch = new widget::SDropDown(
        branchEntries,
        [self](std::optional<widget::SDropDownModel> chosen) {
            if (!self || !self->m_notifier)
                return;
            self->m_notifier->setBranchId(chosen ? chosen->objectId : QString());
            self->m_branch->setSelected(self->m_notifier->branchId());
        },
        current.isEmpty() ? QVariant() : QVariant(current), {}, card());
    m_branch->setObjectName(QStringLiteral("typeBranchChoice"));
    column->addWidget(m_branch);

    column->addSpacing(12);
    // This line carries messages about the form as a whole, namely missing required fields and a
    // save the server refused. Complaints about the amount go to the label beside that field.
    m_formError = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_formError->setObjectName(QStringLiteral("typeFormError"));
    m_formError->setWordWrap(true);
    m_formError->hide();
    column->addWidget(m_formError);

    column->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("typeCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_save = widget::flatButton(
        Lang::txt(m_editedId ? QStringLiteral("guncelle") : QStringLiteral("kaydet")),
        colors.primary, colors.onPrimary, card());
    m_save->setObjectName(QStringLiteral("typeSave"));
    // A slot can't wait for a coroutine, so the save is started and left to run; it reports
    // through the dialog's own labels and by closing it.
    connect(m_save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "payment type save"); });
    buttons->addWidget(m_save);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// Locks the form while a save is under way. The inputs write straight into the notifier's fields
// that the save sends, so they are disabled along with the buttons. The flag itself makes another
// call of save() return at once.
void PaymentTypeFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_save->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_nameInput->setEnabled(!saving);
    m_amountInput->setEnabled(!saving);
    m_direction->setEnabled(!saving);
    m_branch->setEnabled(!saving);
}

QCoro::Task<> PaymentTypeFormDialog::save()
{
    // A call during a running save, or after the notifier is gone, ends here without touching the
    // form.
    if (m_saving || !m_notifier)
        co_return;
    QPointer<PaymentTypeFormDialog> self = this;
    PaymentTypesNotifier *notifier = m_notifier;
    // Only the general message is reset here; the amount's message goes away when the amount is
    // edited.
    m_formError->hide();
    const QString required = Lang::txt(QStringLiteral("lutfen_zorunlu_alanlari_doldurun"));
    // The two kinds of refusal are told apart by comparing translated text. formError must
    // therefore return exactly the text of this language key for missing fields; with other
    // wording the message would appear beside the amount instead.
    if (const std::optional<QString> refusal = notifier->formError()) {
        if (*refusal == required) {
            m_formError->setText(required);
            m_formError->show();
            widget::ToastLayer::of(parentWidget() ? parentWidget() : this)
                ->show(required, tmpl::Template::colorRed(), kTypeToastMs);
        } else {
            // The amount's own reason, beside the field; nothing is sent.
            m_amountError->setText(*refusal);
            m_amountError->show();
        }
        co_return;
    }
    // The question is a child of this dialog and can be destroyed with it during the wait, so it
    // too is held through a QPointer and only deleted if it still exists.
    QPointer<widget::ConfirmDialog> confirm = new widget::ConfirmDialog(
        this, Lang::txt(QStringLiteral("onay")),
        Lang::txt(m_editedId ? QStringLiteral("islem_tipi_guncellensin_mi")
                             : QStringLiteral("islem_tipi_kaydedilsin_mi")));
    confirm->setObjectName(QStringLiteral("paymentTypeConfirm"));
    confirm->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    confirm->confirmButton()->setText(Lang::txt(QStringLiteral("onayla")));
    confirm->open();
    const int answer = co_await widget::dialogFinished(confirm.data());
    if (confirm)
        confirm->deleteLater();
    // The test of `self` has to come first, because m_notifier is a member and can't be read once
    // the dialog is gone. A declined question leaves the form open with its values.
    if (!self || answer != QDialog::Accepted || !m_notifier)
        co_return;
    setSaving(true);
    PaymentTypeSave outcome = PaymentTypeSave::refused;
    // Only the id is passed for an update and nothing for a create; the values come from the
    // notifier's form fields in both cases.
    if (m_editedId) {
        QCoro::Task<PaymentTypeSave> sent = notifier->updatePaymentType(*m_editedId);
        outcome = co_await std::move(sent);
    } else {
        QCoro::Task<PaymentTypeSave> sent = notifier->createPaymentType();
        outcome = co_await std::move(sent);
    }
    // The dialog may have been destroyed while the server answered. This check has to precede
    // setSaving, which touches its widgets.
    if (!self)
        co_return;
    // Unlocking comes before the outcome is examined, so that a refused form can be corrected and
    // sent again.
    setSaving(false);
    if (outcome == PaymentTypeSave::saved) {
        closeWith(true);
        co_return;
    }
    // Refused: the dialog stays with the values, and says why.
    m_formError->setText(m_notifier ? m_notifier->lastSaveError() : QString());
    m_formError->show();
}

// ---- page -------------------------------------------------------------------------------------

PaymentTypesPage::PaymentTypesPage(PaymentTypesNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // As a child of the page the notifier is deleted with it, so the caller must not delete it or
    // give it to a second page.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("paymentTypesPage"));
    // yetkiHatasi reports a refusal, hence the negation. The answer is read once, here, and
    // decides both the create button and the buttons on the cards, so it must be known before the
    // first rebuild.
    m_canEdit = !core::AccountService::yetkiHatasi(kTypeModule, kTypePermission);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(QStringLiteral("odeme_tip_duzenle"));
    bar.backWidth = 200;
    if (m_canEdit) {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 190;
        QPointer<PaymentTypesPage> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "payment type create");
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("islem_tipi_olustur")), add);
        button->setObjectName(QStringLiteral("paymentTypeCreate"));
        m_create = button;
        bar.rightWidget = button;
        bar.framedRight = true;
    }
    // The options are moved into the bar, so the create button has to be placed in them before
    // this point.
    m_appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);
    m_progress = typeBusyBar(this);
    column->addWidget(m_progress);

    m_stack = new QStackedWidget(this);
    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("paymentTypeScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 14, 16, 24);
    auto *cardsBox = new QWidget(holder);
    // The limit keeps cards readable in a wide window: a 1200 pixel holder leaves 1168 inside its
    // margins, of which the cards take 960 and the rest stays empty at the sides.
    cardsBox->setMaximumWidth(kTypeContentWidth);
    m_cardColumn = new QVBoxLayout(cardsBox);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(10);
    // The stretch stays the last item of the column and pushes the cards to the top. rebuildCards
    // counts on it when it works out where to insert.
    m_cardColumn->addStretch(1);
    centre->addWidget(cardsBox, 1);
    scroll->setWidget(holder);
    // The page's frame shows through the list.
    scroll->viewport()->setAutoFillBackground(false);
    holder->setAutoFillBackground(false);
    m_listPanel = scroll;
    m_stack->addWidget(m_listPanel);
    m_empty = buildEmptyPanel();
    m_stack->addWidget(m_empty);
    m_error = buildErrorPanel();
    m_stack->addWidget(m_error);
    column->addWidget(m_stack, 1);
    Q_UNUSED(colors);

    QPointer<PaymentTypesPage> self = this;
    // Messages are shown only while the page is visible, so a load or delete that ends behind
    // another view raises no toast.
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self && self->isVisible())
            widget::ToastLayer::of(self)->show(
                text, isError ? tmpl::Template::colorRed() : typeIncomeGreen(), kTypeToastMs);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaymentTypesPage::rebuild);
    // Brings the page in line with the notifier's present state before any signal arrives. It must
    // come after the panels are built, since rebuild uses the stack, the retry button and the
    // error text.
    rebuild();
}

PaymentTypesPage::~PaymentTypesPage()
{
    // The notifier is a child and is deleted only after this body, in the base class destructor,
    // so the pointer is still valid here. Clearing the callback stops messages to a page that is
    // being taken down.
    m_notifier->setMessageCallback({});
}

void PaymentTypesPage::start()
{
    // The result isn't awaited; success and failure both reach the page through the notifier's
    // `changed` signal and rebuild.
    core::fireAndForget(m_notifier->getPaymentTypes(), "payment types load");
}

QList<core::ServerRecord> PaymentTypesPage::branches() const
{
    // A list that has been set wins even when it is empty. Otherwise the branch notifier's current
    // list is used, and with no such notifier the form offers no branches. The lookup is made
    // afresh for each form.
    if (m_branches)
        return *m_branches;
    if (widget::BranchNotifier *branches = branch::branchNotifier())
        return branches->tesisler();
    return {};
}

QWidget *PaymentTypesPage::buildEmptyPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("paymentTypesEmpty"));
    auto *column = new QVBoxLayout(panel);
    // Stretches of 1 above and 2 below place the content above the middle: of 300 spare pixels,
    // 100 go above and 200 below. The error panel uses the same split.
    column->addStretch(1);
    column->addWidget(widget::iconLabel(QStringLiteral("account_balance_wallet"),
                                        widget::style::withOpacity(colors.onSurface, 0.35), 64,
                                        panel));
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("tanimli_islem_tipi_bulunamadi")), 16,
                                   false, widget::style::withOpacity(colors.onSurface, 0.7), panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    column->addStretch(2);
    return panel;
}

QWidget *PaymentTypesPage::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("paymentTypesError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(
        widget::iconLabel(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, panel));
    auto *heading = widget::textLabel(Lang::txt(QStringLiteral("islem_tipleri_listelenirken_hata")),
                                      18, true, colors.onSurface, panel);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    // Created empty; rebuild fills in the notifier's reason just before it shows this panel.
    m_errorText = widget::textLabel(QString(), 14, false, colors.onSurface, panel);
    m_errorText->setObjectName(QStringLiteral("paymentTypesErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    column->addWidget(m_errorText);
    column->addSpacing(8);
    m_retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                 colors.onPrimary, panel);
    m_retry->setObjectName(QStringLiteral("paymentTypesRetry"));
    m_retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    connect(m_retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->getPaymentTypes(), "payment types retry"); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

QWidget *PaymentTypesPage::shownPanel() const
{
    return m_stack->currentWidget();
}

QList<PaymentTypeCard *> PaymentTypesPage::cards() const
{
    return m_cards.cards();
}

void PaymentTypesPage::rebuild()
{
    // The panel is chosen in a fixed order: loading first, then a failure, then the empty notice
    // or the list. A retry thus leaves the error panel at once, and a failed load shows the error
    // even if records from before are still held.
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    // Disabled during a load, so that repeated presses don't start several loads side by side.
    m_retry->setEnabled(!loading);
    rebuildCards();
    if (loading)
        m_stack->setCurrentWidget(m_listPanel);
    else if (m_notifier->loadError()) {
        m_errorText->setText(*m_notifier->loadError());
        m_stack->setCurrentWidget(m_error);
    } else {
        m_stack->setCurrentWidget(m_notifier->paymentTypes().isEmpty() ? m_empty : m_listPanel);
    }
}

void PaymentTypesPage::rebuildCards()
{
    QPointer<PaymentTypesPage> self = this;
    // The function given here builds, connects and places one card and hands it back to m_cards,
    // which is where cards() reads them from. The inner slots copy `self` because they outlive
    // this call.
    m_cards.show(m_notifier->paymentTypes(), [&](const QJsonObject &record) {
        auto *card = new PaymentTypeCard(record, m_canEdit, m_cardColumn->parentWidget());
        // showForm takes its record by value, so the form keeps working on its own copy even if a
        // rebuild replaces the card that sent it.
        connect(card, &PaymentTypeCard::editRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showForm(chosen), "payment type edit");
        });
        connect(card, &PaymentTypeCard::deleteRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->confirmDelete(chosen), "payment type delete");
        });
        // Inserts before the trailing stretch, which keeps the order of the records: with three
        // cards and the stretch the count is 4, so the new card goes to index 3.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
        return card;
    });
}

QCoro::Task<> PaymentTypesPage::showForm(std::optional<QJsonObject> record)
{
    // The check is repeated here because this method is public and can be called without the
    // button that users lacking the permission never see.
    if (!m_canEdit)
        co_return;
    QPointer<PaymentTypesPage> self = this;
    const std::optional<QJsonObject> edited = record;
    std::optional<QString> editedId;
    // Only an edit fills the notifier's fields. A new type relies on their having been cleared
    // when the previous form closed.
    if (edited) {
        editedId = recordId(*edited);
        // This must happen before the dialog is built, since its constructor reads the direction
        // and the branch once to set the starting choices.
        m_notifier->setControllers(edited->value(QLatin1String("branchId")).toString(),
                                   edited->value(QLatin1String("standartYon")).toString(),
                                   edited->value(QLatin1String("name")).toString(),
                                   wholeAmountFieldText(edited->value(QLatin1String("tutar"))));
    }
    QPointer<PaymentTypeFormDialog> dialog =
        new PaymentTypeFormDialog(window(), m_notifier, editedId, branches());
    dialog->open();
    // Resumes after any way of closing the form. The window may have been destroyed by then,
    // taking the dialog or this page with it, so both are checked again below.
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // Whichever way the form closed, the next one starts empty.
    if (self)
        self->m_notifier->clearController();
}

QCoro::Task<> PaymentTypesPage::confirmDelete(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<PaymentTypesPage> self = this;
    // The id is taken before the wait, so the deletion concerns the record that was asked about,
    // whatever happens to the list while the question is open.
    const QString id = recordId(record);
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), Lang::txt(QStringLiteral("silme_onayi")),
        Lang::txt(QStringLiteral("silmek_istediginize_emin_misiniz")), true);
    dialog->setObjectName(QStringLiteral("paymentTypeDeleteConfirm"));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || answer != QDialog::Accepted)
        co_return;
    // The returned flag isn't used; the page learns of the result through the notifier's signal
    // and its message callback.
    QCoro::Task<bool> removal = self->m_notifier->deletePaymentType(id);
    co_await std::move(removal);
}

QWidget *createPaymentTypesPage()
{
    // The page has no parent yet, so the caller must place it in a layout or own it; the notifier
    // made here goes to the page.
    auto *page = new PaymentTypesPage(new PaymentTypesNotifier);
    // Loading starts only after the constructor has connected the signal and the callback, so the
    // first change the notifier reports already reaches the page.
    page->start();
    return page;
}

} // namespace finans
