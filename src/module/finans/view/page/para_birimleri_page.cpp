/*
 * Shows the active currencies as cards with their rates, and lets users with the edit right
 * activate, reprice, promote or deactivate one. The page's notifier holds the data and makes the
 * server calls; its change signal leads to rebuild, which picks one panel of a stack and refreshes
 * the cards. A card sends its record in a signal, the page opens a dialog for it, and after a yes
 * the page calls the notifier. These page methods are coroutines that wait for the dialog, so
 * after each wait they check that the page still exists. The notifier also owns the two rate texts
 * that RateDialog edits.
 */
#include "module/finans/view/page/para_birimleri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/finans/model/currency_rules.h"
#include "module/finans/notifier/page/para_birimleri_notifier.h"
#include "module/finans/view/page/finans_settings_pages.h"
#include "page/page_shell.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace finans {

using core::Lang;

namespace {

const QString kCurrencyModule = QStringLiteral("finans");
const QString kCurrencyPermission = QStringLiteral("paraBirimDuzenleme");
// Two seconds on screen for each message of the notifier.
constexpr int kCurrencyToastMs = 2000;
// Upper limit for the width of the card column, so that on a wide window the two rates of a card
// do not drift far apart.
constexpr int kCurrencyContentWidth = 960;

// Word wrap is needed because the dialog cards have a fixed width: a long translated title grows
// downwards instead of being cut off.
QLabel *currencyDialogTitle(const QString &text, QWidget *parent)
{
    auto *title = widget::textLabel(text, 18, true, tmpl::getColors().onSurface, parent);
    title->setWordWrap(true);
    return title;
}

// A yes/no question in the page's confirmation dialog with "hayir" and "evet".
widget::ConfirmDialog *currencyYesNoDialog(QWidget *window, const QString &title,
                                           const QString &text, bool destructive)
{
    // The dialog is returned unopened and belongs to `window`. The callers open it, wait for its
    // answer and delete it later.
    auto *dialog = new widget::ConfirmDialog(window, title, text, destructive);
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("hayir")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("evet")));
    return dialog;
}

// Activates a catalogue currency, then closes the picker (the confirmation closed itself).
QCoro::Task<> currencyActivateThenClose(QPointer<ParaBirimleriNotifier> notifier,
                                        QPointer<CataloguePicker> picker, QString code,
                                        QString name)
{
    // The notifier and the picker are guarded because each can disappear on its own: the notifier
    // goes with the page, and the user can close the picker while the activation runs. The strings
    // are taken by value so that they stay valid across the wait.
    if (!notifier)
        co_return;
    QCoro::Task<bool> activation = notifier->activateParaBirimi(code, name);
    co_await std::move(activation);
    // Rejecting the picker ends the wait in showCatalogue, which then deletes it. The outcome of
    // the activation plays no part here; the picker closes either way.
    if (picker)
        picker->reject();
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

CurrencyCard::CurrencyCard(const QJsonObject &record, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
    , m_main(record.value(currencyfield::main).toBool(false))
{
    // The card keeps its own copy of the record, and the button signals send that copy, so a
    // request always concerns the currency shown on the card. `m_main` is true only for a JSON
    // true; a missing field or another type counts as not main.
    setObjectName(QStringLiteral("currencyCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QColor text = colors.onSurface;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 16, 20, 16);
    column->setSpacing(0);

    auto *top = new QHBoxLayout;
    top->setSpacing(0);
    auto *symbol = widget::textLabel(record.value(currencyfield::icon).toString(), 28, true,
                                     colors.primary, this);
    symbol->setObjectName(QStringLiteral("currencySymbol"));
    // A minimum width gives short symbols the same column, so the names of different cards start
    // at the same place.
    symbol->setMinimumWidth(36);
    symbol->setAlignment(Qt::AlignCenter);
    top->addWidget(symbol);
    top->addSpacing(16);
    auto *names = new QVBoxLayout;
    names->setSpacing(2);
    auto *name = widget::textLabel(record.value(currencyfield::name).toString(), 18, true,
                                   m_main ? colors.primary : text, this);
    name->setObjectName(QStringLiteral("currencyName"));
    name->setAlignment(widget::lineStart());
    names->addWidget(name);
    auto *code =
        widget::textLabel(record.value(currencyfield::code).toString().toUpper(), 12, false,
                          m_main ? widget::style::withOpacity(colors.primary, 0.8)
                                 : widget::style::withOpacity(text, 0.6),
                          this);
    code->setObjectName(QStringLiteral("currencyCode"));
    code->setAlignment(widget::lineStart());
    names->addWidget(code);
    if (m_main) {
        m_mainLabel = widget::textLabel(Lang::txt(QStringLiteral("ana_para_birimi")), 12, false,
                                        widget::style::withOpacity(colors.primary, 0.8), this);
        m_mainLabel->setObjectName(QStringLiteral("currencyMainLabel"));
        m_mainLabel->setAlignment(widget::lineStart());
        names->addWidget(m_mainLabel);
    }
    top->addLayout(names, 1);

    // The main currency's rates are not changed here, so it has no buttons.
    if (editable && !m_main) {
        // The handlers are stored in the button options, so each checks a guarded card pointer.
        // They just emit a signal: the card neither asks for confirmation nor calls the notifier,
        // which is the page's part.
        QPointer<CurrencyCard> self = this;
        widget::SIconButton::Options star;
        star.iconColor = colors.primary;
        auto *makeMain = new widget::SIconButton(
            widget::IconData{0xe83a},
            [self](bool, const QString &) {
                if (self)
                    emit self->makeMainRequested(self->m_record);
            },
            star, this);
        makeMain->setObjectName(QStringLiteral("currencyMakeMain"));
        makeMain->setToolTip(Lang::txt(QStringLiteral("ana_para_birimi_yapilacak")));
        widget::SIconButton::Options sync;
        sync.iconColor = QColor(Qt::white);
        sync.bgColor = QColor(0x44, 0x8a, 0xff);
        sync.hideBorder = true;
        auto *rate = new widget::SIconButton(
            widget::IconData{0xe627},
            [self](bool, const QString &) {
                if (self)
                    emit self->rateRequested(self->m_record);
            },
            sync, this);
        rate->setObjectName(QStringLiteral("currencyRate"));
        rate->setToolTip(Lang::txt(QStringLiteral("kur_guncelle")));
        widget::SIconButton::Options remove;
        remove.iconColor = tmpl::Template::colorRed();
        auto *deactivate = new widget::SIconButton(
            widget::IconData{0xe15d},
            [self](bool, const QString &) {
                if (self)
                    emit self->deactivateRequested(self->m_record);
            },
            remove, this);
        deactivate->setObjectName(QStringLiteral("currencyDeactivate"));
        deactivate->setToolTip(Lang::txt(QStringLiteral("para_birimi_pasif_yapılacak")));
        top->addSpacing(12);
        top->addWidget(makeMain);
        top->addSpacing(8);
        top->addWidget(rate);
        top->addSpacing(8);
        top->addWidget(deactivate);
        // These pointers are set only on this path. Code that uses them has to allow for the main
        // currency and for users without the edit right, whose cards have no buttons.
        m_makeMain = makeMain;
        m_rate = rate;
        m_deactivate = deactivate;
    }
    column->addLayout(top);
    column->addSpacing(24);

    const QColor labelColor = m_main ? colors.primary : widget::style::withOpacity(text, 0.6);
    // The stretch between the two columns pushes buying to the start and selling to the end of the
    // card.
    auto *rates = new QHBoxLayout;
    auto *buyingColumn = new QVBoxLayout;
    buyingColumn->setSpacing(4);
    buyingColumn->addWidget(
        widget::textLabel(Lang::txt(QStringLiteral("alis_kuru")), 12, false, labelColor, this));
    m_buying =
        widget::textLabel(rateCardText(record.value(currencyfield::buying)), 16, true, text, this);
    m_buying->setObjectName(QStringLiteral("currencyBuying"));
    buyingColumn->addWidget(m_buying);
    rates->addLayout(buyingColumn);
    rates->addStretch(1);
    auto *sellingColumn = new QVBoxLayout;
    sellingColumn->setSpacing(4);
    auto *sellingCaption =
        widget::textLabel(Lang::txt(QStringLiteral("satis_kuru")), 12, false, labelColor, this);
    // Trailing follows the layout direction: right in a left-to-right language, left in a
    // right-to-left one. The caption and the value below it need the same alignment to line up.
    sellingCaption->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    sellingColumn->addWidget(sellingCaption);
    m_selling =
        widget::textLabel(rateCardText(record.value(currencyfield::selling)), 16, true, text, this);
    m_selling->setObjectName(QStringLiteral("currencySelling"));
    m_selling->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    sellingColumn->addWidget(m_selling);
    rates->addLayout(sellingColumn);
    column->addLayout(rates);
}

// Paints the background and border itself, under the child labels. The colours are fetched on each
// paint, so a repaint picks up the theme that is current then.
void CurrencyCard::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // A pen is centred on its path, so the path is moved in by half a pixel. For a card 100 wide
    // it runs from 0.5 to 99.5, and a 1px border fills the outermost pixels evenly instead of
    // being half cut off.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 14, 14);
    painter.fillPath(card, colors.surface);
    const QColor border = m_main ? widget::style::withOpacity(colors.primary, 0.55)
                                 : widget::style::withOpacity(colors.outlineOrFallback(), 0.3);
    painter.setPen(QPen(border, m_main ? 1.5 : 1));
    painter.drawPath(card);
}

// ---- rate dialog ------------------------------------------------------------------------------

RateDialog::RateDialog(QWidget *window, const QString &currencyName, widget::TextController *buying,
                       widget::TextController *selling)
    : core::OverlayDialog(window, true)
    , m_buyingText(buying)
    , m_sellingText(selling)
{
    setObjectName(QStringLiteral("currencyRateDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // The width follows the window within limits. A window of 400 gives 400 - 40 = 360, one of 300
    // gives 260 and is raised to 280, and one of 1000 is held at 440. Without a window the assumed
    // 480 also gives 440.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 280, 440));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(0);
    column->addWidget(currencyDialogTitle(Lang::txt(QStringLiteral("kur_guncelle")), card()));
    column->addSpacing(14);
    auto *lead = widget::textLabel(
        Lang::txt(QStringLiteral("kur_degerlerini_girin"), {{QStringLiteral("ad"), currencyName}}),
        16, true, colors.onSurface, card());
    lead->setWordWrap(true);
    column->addWidget(lead);

    // Builds one caption, input and error label, and hands the input and the label back through
    // the reference parameters, which are the dialog's members. The lambda captures locals by
    // reference and is used only inside this constructor. The error label's object name comes from
    // the input's, for instance "rateBuyingError" for "rateBuying".
    const auto addField = [&](const QString &labelKey, widget::TextController *controller,
                              widget::STextInput *&input, QLabel *&error, const QString &name) {
        column->addSpacing(16);
        column->addWidget(widget::textLabel(Lang::txt(labelKey), 13, false,
                                            widget::style::withOpacity(colors.onSurface, 0.75),
                                            card()));
        column->addSpacing(4);
        widget::STextInput::Options options;
        options.inputFormatters = {new RateEntryFilter};
        options.keyboardType = Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText;
        // Pressing enter in either field does the same as the update button, with the same checks.
        options.onSubmit = [this](const QString &) { submit(); };
        input = new widget::STextInput(controller, options, card());
        input->setObjectName(name);
        column->addWidget(input);
        error = widget::textLabel(QString(), 12, false, tmpl::Template::colorRed(), card());
        error->setObjectName(name + QStringLiteral("Error"));
        error->setWordWrap(true);
        error->hide();
        column->addWidget(error);
        // A new keystroke takes the old reason away.
        connect(controller, &widget::TextController::textChanged, error, [error] {
            // The error label is the context of this connection. The text controllers belong to
            // the caller and outlive the dialog, so the connection has to end with the label, or
            // later typing would reach a deleted widget.
            error->clear();
            error->hide();
        });
    };
    addField(QStringLiteral("alis_kuru"), buying, m_buyingInput, m_buyingError,
             QStringLiteral("rateBuying"));
    addField(QStringLiteral("satis_kuru"), selling, m_sellingInput, m_sellingError,
             QStringLiteral("rateSelling"));

    column->addSpacing(20);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("rateCancel"));
    // Cancel closes without a value, so showRateDialog sees a code other than accepted and changes
    // nothing.
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_update = widget::flatButton(Lang::txt(QStringLiteral("guncelle")), colors.primary,
                                  colors.onPrimary, card());
    m_update->setObjectName(QStringLiteral("rateUpdate"));
    connect(m_update, &QPushButton::clicked, this, &RateDialog::submit);
    buttons->addWidget(m_update);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// Reads both fields before judging either, so two wrong entries show two reasons at once. If just
// one is wrong, the other label is hidden, the dialog stays open and the typed texts remain.
void RateDialog::submit()
{
    const RateReading buying = readRate(m_buyingText->text());
    const RateReading selling = readRate(m_sellingText->text());
    // A reading without an error hides its label, which also removes a reason left from an earlier
    // attempt.
    const auto show = [](QLabel *label, RateError error) {
        label->setText(rateErrorMessage(error));
        label->setVisible(error != RateError::None);
    };
    show(m_buyingError, buying.error);
    show(m_sellingError, selling.error);
    if (!buying.rate || !selling.rate)
        return;
    // The order is part of the contract with showRateDialog: buying first, selling second. The
    // rates travel as wire text, which that method parses again with readRate.
    closeWith(QVariantList{QVariant::fromValue(rateWireText(*buying.rate)),
                           QVariant::fromValue(rateWireText(*selling.rate))});
}

// ---- catalogue picker -------------------------------------------------------------------------

CataloguePicker::CataloguePicker(QWidget *window, QList<QJsonObject> catalogue)
    : core::OverlayDialog(window, true)
    , m_catalogue(std::move(catalogue))
    , m_search(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("currencyPicker"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    card()->setFixedWidth(std::clamp((window ? window->width() : 520) - 40, 300, 520));
    // The height leaves 60 for the window around the card but does not drop below 320: a window
    // 700 high gives 640, and one 350 high gives 320 instead of 290.
    setCardMaximumSize(QSize(520, std::max(320, (window ? window->height() : 700) - 60)));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(20, 18, 20, 16);
    column->setSpacing(0);
    column->addWidget(
        currencyDialogTitle(Lang::txt(QStringLiteral("aktif_edilecek_para_birimi_secin")), card()));
    column->addSpacing(10);
    widget::STextInput::Options options;
    options.hintText = QStringLiteral("ara");
    options.autoFocus = true;
    options.prefixIcon = widget::iconLabel(
        QStringLiteral("search"), widget::style::withOpacity(colors.onSurface, 0.6), 18, card());
    auto *search = new widget::STextInput(m_search, options, card());
    search->setObjectName(QStringLiteral("pickerSearch"));
    column->addWidget(search);
    column->addSpacing(12);

    m_list = new QListWidget(card());
    m_list->setObjectName(QStringLiteral("pickerList"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setIconSize(QSize(32, 32));
    m_list->setSpacing(2);
    m_list->setMinimumHeight(240);
    m_list->setStyleSheet(
        QStringLiteral("QListWidget{background:transparent;font-size:15px;color:%1;}"
                       "QListWidget::item{padding:6px;border-radius:8px;}"
                       "QListWidget::item:hover{background:%2;}")
            .arg(widget::cssColor(colors.onSurface),
                 widget::cssColor(widget::style::withOpacity(colors.primary, 0.08))));
    connect(m_list, &QListWidget::itemClicked, this, [this](QListWidgetItem *item) {
        // The row number is the only link between a list item and its record. It holds because
        // refilter replaces `m_shown` and the items together and in the same order. The picker
        // stays open after a click; the receiver decides when to close it.
        const int row = m_list->row(item);
        if (row >= 0 && row < m_shown.size())
            emit recordChosen(m_shown.at(row));
    });
    column->addWidget(m_list, 1);
    m_empty = widget::textLabel(Lang::txt(QStringLiteral("para_birimi_bulunamadi")), 15, false,
                                widget::style::withOpacity(colors.onSurface, 0.7), card());
    m_empty->setObjectName(QStringLiteral("pickerEmpty"));
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setMinimumHeight(120);
    column->addWidget(m_empty);

    column->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_close = widget::flatButton(Lang::txt(QStringLiteral("kapat")), QColor(0xee, 0xee, 0xee),
                                 QColor(0x42, 0x42, 0x42), card());
    m_close->setObjectName(QStringLiteral("pickerClose"));
    connect(m_close, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_close);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);

    connect(m_search, &widget::TextController::textChanged, this, &CataloguePicker::refilter);
    // The search text starts empty, so no change signal comes to fill the list; this first call
    // does it.
    refilter();
}

// Derives the visible list from the complete catalogue each time, not from the previous result, so
// deleting a letter brings records back. Exactly one of the list and the empty text is visible
// afterwards.
void CataloguePicker::refilter()
{
    m_shown = filterCatalogue(m_catalogue, m_search->text());
    m_list->clear();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const qreal ratio = devicePixelRatioF();
    for (const QJsonObject &record : std::as_const(m_shown)) {
        // A round avatar with the currency's symbol.
        QPixmap avatar(QSize(32, 32) * ratio);
        avatar.setDevicePixelRatio(ratio);
        avatar.fill(Qt::transparent);
        {
            // The painter has its own block so that it is finished before the pixmap is copied
            // into the icon; a pixmap should not be copied while a painter is still active on it.
            QPainter painter(&avatar);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.setPen(Qt::NoPen);
            painter.setBrush(widget::style::withOpacity(colors.primary, 0.14));
            painter.drawEllipse(QRectF(0, 0, 32, 32));
            const QString symbol = record.value(QLatin1String("icon")).toString();
            QFont font = this->font();
            // A letter code ("CHF") is set smaller than a one-character symbol to stay inside.
            font.setPixelSize(symbol.size() <= 1 ? 14 : symbol.size() == 2 ? 12 : 10);
            font.setBold(true);
            painter.setFont(font);
            painter.setPen(colors.primary);
            painter.drawText(QRectF(0, 0, 32, 32), Qt::AlignCenter, symbol);
        }
        auto *item = new QListWidgetItem(QIcon(avatar),
                                         record.value(QLatin1String("name")).toString(), m_list);
        item->setSizeHint(QSize(0, 44));
    }
    m_list->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// ---- page -------------------------------------------------------------------------------------

ParaBirimleriPage::ParaBirimleriPage(ParaBirimleriNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // `notifier` must not be null: it is used at once and no substitute is created. From here on
    // it is a child of the page and is deleted with it.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("paraBirimleriPage"));
    // A result that tests true means the right is missing, hence the negation. The flag decides
    // whether the activate button and the card buttons exist, and each dialog method tests it
    // again.
    m_canEdit = !core::AccountService::yetkiHatasi(kCurrencyModule, kCurrencyPermission);

    core::PageAppBarOptions bar;
    bar.showBack = true;
    bar.backTitle = Lang::txt(QStringLiteral("para_birimleri"));
    bar.backWidth = 160;
    bar.position = core::AppBarPosition::center;
    if (m_canEdit) {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 190;
        QPointer<ParaBirimleriPage> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showCatalogue(), "currency picker");
        };
        auto *button = new widget::SButton(Lang::txt(QStringLiteral("para_birimi_aktif_et")), add);
        button->setObjectName(QStringLiteral("currencyActivate"));
        m_activate = button;
        bar.rightWidget = button;
        bar.framedRight = true;
    }
    m_appBar = new core::PageAppBar(std::move(bar), this);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_appBar);

    // The stack has to exist before the panels are built, because the build methods use it as
    // their parent. One panel shows at a time, and rebuild chooses which.
    m_stack = new QStackedWidget(this);
    m_loading = buildLoadingPanel();
    m_stack->addWidget(m_loading);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("currencyScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    holder->setObjectName(QStringLiteral("currencyList"));
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 16, 16, 24);
    auto *cardsBox = new QWidget(holder);
    // The column fills a narrow page and stops growing on a wide one. With 1400 available, 1368
    // remain between the side margins and the cards take 960 of them.
    cardsBox->setMaximumWidth(kCurrencyContentWidth);
    m_cardColumn = new QVBoxLayout(cardsBox);
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(12);
    // This stretch must stay the last item: it keeps a few cards at the top, and rebuildCards
    // inserts in front of it.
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

    QPointer<ParaBirimleriPage> self = this;
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        // A hidden page shows no toast, so a call that ends after the user has moved on stays
        // silent on the page now in view.
        if (self && self->isVisible())
            widget::ToastLayer::of(self)->show(
                text, isError ? tmpl::Template::colorRed() : tmpl::getColors().primary,
                kCurrencyToastMs);
    });
    connect(m_notifier, &core::ChangeNotifier::changed, this, &ParaBirimleriPage::rebuild);
    // Chooses a panel before anything is loaded, from the state the notifier has at this moment.
    rebuild();
}

ParaBirimleriPage::~ParaBirimleriPage()
{
    // Calls still under way finish without showing anything.
    m_notifier->setMessageCallback({});
}

// To be called once the page is built. It does not wait; the result comes back through the
// notifier's change signal and rebuild.
void ParaBirimleriPage::start()
{
    core::fireAndForget(m_notifier->init(), "currencies load");
}

QWidget *ParaBirimleriPage::buildLoadingPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("currencyLoading"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(new widget::BusySpinner(40, panel), 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("para_birimleri_yukleniyor")), 15,
                                   false, colors.onSurface, panel);
    text->setAlignment(Qt::AlignCenter);
    column->addWidget(text);
    column->addStretch(1);
    return panel;
}

QWidget *ParaBirimleriPage::buildEmptyPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("currencyEmpty"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(widget::iconLabel(QStringLiteral("attach_money"),
                                        widget::style::withOpacity(colors.onSurface, 0.3), 64,
                                        panel));
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("aktif_para_birimi_bulunamadi")), 16,
                                   false, widget::style::withOpacity(colors.onSurface, 0.7), panel);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    // Twice the stretch below as above puts the content a little over the middle: 300 free pixels
    // are split into 100 above and 200 below.
    column->addStretch(2);
    return panel;
}

// Creates the panel once with an empty message; rebuild fills in the text each time it shows the
// panel. It also sets `m_errorText` and `m_retry`, so it has to run before the first rebuild.
QWidget *ParaBirimleriPage::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(m_stack);
    panel->setObjectName(QStringLiteral("currencyError"));
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(
        widget::iconLabel(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, panel));
    auto *heading =
        widget::textLabel(Lang::txt(QStringLiteral("para_birimleri_listelenirken_hata")), 18, true,
                          colors.onSurface, panel);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_errorText = widget::textLabel(QString(), 14, false, colors.onSurface, panel);
    m_errorText->setObjectName(QStringLiteral("currencyErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    column->addWidget(m_errorText);
    column->addSpacing(8);
    m_retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                 colors.onPrimary, panel);
    m_retry->setObjectName(QStringLiteral("currencyRetry"));
    m_retry->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("refresh"), colors.onPrimary, 18));
    connect(m_retry, &QPushButton::clicked, this, [this] {
        // The catalogue is asked for again only when it did not arrive the first time.
        core::fireAndForget(m_notifier->getParaBirimleri(), "currencies retry");
        if (m_notifier->catalogue().isEmpty())
            core::fireAndForget(m_notifier->getAllParaBirimleri(), "currency catalogue retry");
    });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    column->addStretch(2);
    return panel;
}

QWidget *ParaBirimleriPage::shownPanel() const
{
    return m_stack->currentWidget();
}

QList<CurrencyCard *> ParaBirimleriPage::cards() const
{
    return m_cards.cards();
}

// The order of the tests matters. Loading wins over everything, and the existing cards are left
// untouched behind the spinner. An error counts only when there is nothing to show: if a reload
// fails while five currencies are held, their cards stay. What is left is either the list or the
// empty panel.
void ParaBirimleriPage::rebuild()
{
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (m_notifier->loadError() && m_notifier->displayedList().isEmpty()) {
        m_errorText->setText(*m_notifier->loadError());
        m_stack->setCurrentWidget(m_error);
        return;
    }
    rebuildCards();
    m_stack->setCurrentWidget(m_notifier->displayedList().isEmpty() ? m_empty : m_listPanel);
}

// Hands the displayed records to `m_cards` together with a function that builds the card for one
// record and wires its three requests to the page's dialogs.
void ParaBirimleriPage::rebuildCards()
{
    QPointer<ParaBirimleriPage> self = this;
    // This builder refers to the local `self` by reference, so it may be used only while this call
    // lasts. The signal handlers live as long as the card and therefore copy `self`.
    m_cards.show(m_notifier->displayedList(), [&](const QJsonObject &record) {
        auto *card = new CurrencyCard(record, m_canEdit, m_cardColumn->parentWidget());
        connect(card, &CurrencyCard::makeMainRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->confirmMakePrimary(chosen), "currency make main");
        });
        connect(card, &CurrencyCard::rateRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showRateDialog(chosen), "currency rates");
        });
        connect(card, &CurrencyCard::deactivateRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->confirmDeactivate(chosen), "currency deactivate");
        });
        // Before the closing stretch.
        m_cardColumn->insertWidget(m_cardColumn->count() - 1, card);
        return card;
    });
}

// Lets the user pick a currency from the notifier's catalogue and confirm it. The coroutine itself
// just waits for the picker to close; the confirmation and the activation run from the signal
// handler in the meantime.
QCoro::Task<> ParaBirimleriPage::showCatalogue()
{
    if (!m_canEdit)
        co_return;
    QPointer<ParaBirimleriPage> self = this;
    // The picker receives the catalogue as it is now; records that arrive later show up the next
    // time it is opened.
    QPointer<CataloguePicker> picker = new CataloguePicker(window(), m_notifier->catalogue());
    connect(picker, &CataloguePicker::recordChosen, this,
            [self, picker](const QJsonObject &record) {
                if (!self || !picker)
                    return;
                const QString name = record.value(QLatin1String("name")).toString();
                const QString code = record.value(QLatin1String("code")).toString();
                // The confirmation is a child of the picker, so it appears over it and cannot
                // outlive it. A no leaves the picker open for another choice.
                QPointer<widget::ConfirmDialog> confirm = currencyYesNoDialog(
                    picker, name, Lang::txt(QStringLiteral("para_birimi_aktif_edilecek")), false);
                confirm->setObjectName(QStringLiteral("currencyActivateConfirm"));
                connect(confirm, &QDialog::finished, self,
                        [self, picker, confirm, code, name](int answer) {
                            // Deleted later because this runs inside the dialog's own finished
                            // signal. It has to happen before the early return, or each refused
                            // question would stay in memory until the picker goes.
                            if (confirm)
                                confirm->deleteLater();
                            if (!self || answer != QDialog::Accepted)
                                return;
                            core::fireAndForget(
                                currencyActivateThenClose(self->m_notifier, picker, code, name),
                                "currency activate");
                        });
                // open returns at once, unlike exec, so the answer is handled in the finished
                // connection made above.
                confirm->open();
            });
    picker->open();
    co_await widget::dialogFinished(picker.data());
    // The picker may already be gone, for instance together with its window, so the guarded
    // pointer is tested before use.
    if (picker)
        picker->deleteLater();
}

// Asks for new rates and sends them. The record comes by value because the card that sent it can
// be replaced while the dialog is open.
QCoro::Task<> ParaBirimleriPage::showRateDialog(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<ParaBirimleriPage> self = this;
    const QJsonObject chosen = record;
    // The inputs keep their texts between dialogs; each dialog starts from the current rates.
    m_notifier->buyingRate()->setText(rateFieldText(chosen.value(currencyfield::buying)));
    m_notifier->sellingRate()->setText(rateFieldText(chosen.value(currencyfield::selling)));
    const QString name = chosen.value(currencyfield::name).toString();
    QPointer<RateDialog> dialog =
        new RateDialog(window(), name, m_notifier->buyingRate(), m_notifier->sellingRate());
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    QVariantList rates;
    if (dialog) {
        // The value has to be taken out before the dialog is given up for deletion. A dialog
        // closed without a value gives an empty list, which the size test below turns away.
        rates = dialog->value().toList();
        dialog->deleteLater();
    }
    // After the wait the page is reached through `self` alone, because `this` may be gone. The
    // name and the record are locals of the coroutine and remain valid.
    if (!self || code != QDialog::Accepted || rates.size() != 2)
        co_return;
    const RateReading buying = readRate(rates.at(0).toString());
    const RateReading selling = readRate(rates.at(1).toString());
    // A rate that cannot be read back ends the method without a call, so the notifier gets two
    // real numbers or nothing.
    if (!buying.rate || !selling.rate)
        co_return;
    QCoro::Task<bool> change =
        self->m_notifier->updateParaBirimi(recordId(chosen), name, *buying.rate, *selling.rate);
    co_await std::move(change);
}

// Asks before changing the main currency. The second line of the question says that the present
// one will be replaced, as there is just one main currency at a time.
QCoro::Task<> ParaBirimleriPage::confirmMakePrimary(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<ParaBirimleriPage> self = this;
    const QJsonObject chosen = record;
    const QString name = chosen.value(currencyfield::name).toString();
    QPointer<widget::ConfirmDialog> dialog = currencyYesNoDialog(
        window(), name,
        Lang::txt(QStringLiteral("ana_para_birimi_yapilacak")) + u'\n' +
            Lang::txt(QStringLiteral("bu_islem_mevcut_ana_para_birimini_degistirecek")),
        false);
    dialog->setObjectName(QStringLiteral("currencyMakeMainConfirm"));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    // Closing the dialog in any way other than the yes button gives a different code and leaves
    // everything as it was.
    if (!self || code != QDialog::Accepted)
        co_return;
    QCoro::Task<bool> change = self->m_notifier->makePrimary(recordId(chosen), name);
    co_await std::move(change);
}

// Follows the same steps as confirmMakePrimary, but marks the question as destructive. The
// notifier's method is called delete, while the question and the card speak of making the currency
// passive.
QCoro::Task<> ParaBirimleriPage::confirmDeactivate(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<ParaBirimleriPage> self = this;
    const QJsonObject chosen = record;
    const QString name = chosen.value(currencyfield::name).toString();
    QPointer<widget::ConfirmDialog> dialog = currencyYesNoDialog(
        window(), name, Lang::txt(QStringLiteral("para_birimi_pasif_yapılacak")), true);
    dialog->setObjectName(QStringLiteral("currencyDeactivateConfirm"));
    dialog->open();
    const int code = co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
    if (!self || code != QDialog::Accepted)
        co_return;
    QCoro::Task<bool> change = self->m_notifier->deleteParaBirimi(recordId(chosen), name);
    co_await std::move(change);
}

// Creates the notifier that the page requires and takes over, then starts the load. The page has
// no parent yet, so the caller has to place or delete it.
QWidget *createParaBirimleriPage()
{
    auto *page = new ParaBirimleriPage(new ParaBirimleriNotifier);
    page->start();
    return page;
}

} // namespace finans
