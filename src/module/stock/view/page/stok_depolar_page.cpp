/*
 * Lists how much of one product each warehouse holds and lets a user with the rights change a
 * count or move stock between warehouses. The page loads the rows, draws one line per row and
 * picks the panel to show from three things: the rows, the last failure and the loading flag. A
 * line only emits a request; the page answers it with a count dialog, which sends the change
 * itself and closes with true on success. After a successful change or transfer the rows are
 * loaded again, so the numbers shown come from the server and are not calculated here.
 */
#include "module/stock/view/page/stok_depolar_page.h"

#include "core/async/awaited_call.h"
#include "core/async/coroutine_log.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/stock/api/stock_api.h"
#include "module/stock/stock_constants.h"
#include "module/stock/view/page/stock_list_pages.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/display/busy_bar.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QJsonArray>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QSet>
#include <QTimer>
#include <QVBoxLayout>

namespace stock {

namespace {

Q_LOGGING_CATEGORY(sdLog, "stravon.stock.depolar")

using core::Lang;
using core::MessageDialog;
using core::MessageDialogType;

// Shared by the four cells of the transfer form, so that the button cell lines up with the titled
// inputs beside it.
constexpr int sdCellHeight = 100;

// A missing key and a value that is not a string both give an empty text; a number is not
// converted. Numeric fields therefore go through `listcell::numberText` instead.
QString sdText(const QJsonObject &row, const char *key)
{
    return row.value(QLatin1String(key)).toString();
}

//! The warehouse's name as listed: "hatali_depo" for a row without one.
QString sdDepoName(const QJsonObject &row)
{
    const QString name = sdText(row, "depoAdi");
    return name.isEmpty() ? Lang::txt(QStringLiteral("hatali_depo")) : name;
}

widget::IconData sdIcon(const char *name)
{
    return widget::IconData{tmpl::MaterialIcon::codePoint(QLatin1String(name))};
}

// `yetkiHatasi` answers the opposite question, whether the right is refused, hence the negation.
bool sdAllowed(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
}

// The api object is a local of the coroutine, so it lives until the awaited reply is there.
// Returning the inner task without `co_await` would destroy it while the request still runs. The
// two senders below rely on the same thing.
QCoro::Task<core::RestResult> sdLoad(QString productId)
{
    StockReportApi api;
    co_return co_await api.depoDurumlari(std::move(productId));
}

QCoro::Task<core::RestResult> sdCount(DepoCountOp op, QString adet, QString depoId, QString stokId)
{
    StockApi api;
    // The removal is handled after the switch so that every path returns. A new operation needs a
    // case of its own here and in the key functions below, as whatever leaves the switch is
    // treated as a removal.
    switch (op) {
    case DepoCountOp::set:
        co_return co_await api.stokAdetGuncelle(std::move(adet), std::move(depoId),
                                                std::move(stokId));
    case DepoCountOp::add:
        co_return co_await api.stokAdetEkle(std::move(adet), std::move(depoId), std::move(stokId));
    case DepoCountOp::remove:
        break;
    }
    co_return co_await api.stokAdetCikar(std::move(adet), std::move(depoId), std::move(stokId));
}

// All four arguments are plain strings, so the compiler does not notice a swap: the target
// warehouse comes before the source, here and in the api call.
QCoro::Task<core::RestResult> sdTransfer(QString adet, QString hedefDepoId, QString kaynakDepoId,
                                         QString stokId)
{
    StockApi api;
    co_return co_await api.depolarArasiTransfer(std::move(adet), std::move(hedefDepoId),
                                                std::move(kaynakDepoId), std::move(stokId));
}

// The one wording of a failure for the log, the dialog's error line and the stale notice, with a
// translated general text to fall back on.
QString sdFailureText(const core::RestResult &result)
{
    return result.messageOr(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

} // namespace

// ---- count dialog -----------------------------------------------------------------------------

QString DepoCountDialog::titleKey(DepoCountOp op)
{
    switch (op) {
    case DepoCountOp::set:
        return QStringLiteral("stok_adet_duzenle");
    case DepoCountOp::add:
        return QStringLiteral("stok_ekle");
    case DepoCountOp::remove:
        break;
    }
    return QStringLiteral("stok_azalt");
}

QString DepoCountDialog::buttonKey(DepoCountOp op)
{
    switch (op) {
    case DepoCountOp::set:
        return QStringLiteral("guncelle");
    case DepoCountOp::add:
        return QStringLiteral("ekle");
    case DepoCountOp::remove:
        break;
    }
    return QStringLiteral("azalt");
}

// Title, button and success message belong together per operation: adding, for example, goes
// "stok_ekle", "ekle", "eklendi". These are translation keys, and the caller passes them through
// `Lang::txt`.
QString DepoCountDialog::successKey(DepoCountOp op)
{
    switch (op) {
    case DepoCountOp::set:
        return QStringLiteral("guncellendi");
    case DepoCountOp::add:
        return QStringLiteral("eklendi");
    case DepoCountOp::remove:
        break;
    }
    return QStringLiteral("azaltildi");
}

// Builds the card once, with the input and the progress panel both in it; `setSending` later
// switches between them. `send` does the actual request, so the dialog knows neither the warehouse
// nor the product.
DepoCountDialog::DepoCountDialog(QWidget *window, DepoCountOp op, const QString &initialText,
                                 Send send)
    : core::OverlayDialog(window, true)
    , m_op(op)
    , m_send(std::move(send))
    , m_text(new widget::TextController(initialText, this))
{
    setObjectName(QStringLiteral("depoCountDialog"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 16, 22, 18);
    column->setSpacing(0);

    auto *head = new QHBoxLayout;
    m_title = widget::textLabel(Lang::txt(titleKey(op)), 18, true, colors.onSurface, card());
    m_title->setObjectName(QStringLiteral("depoCountTitle"));
    m_title->setAlignment(widget::lineStart());
    head->addWidget(m_title, 1);
    // The button and input callbacks are stored outside the dialog, so they hold a guarded pointer
    // and do nothing once it is gone.
    QPointer<DepoCountDialog> self = this;
    m_close = new widget::SIconButton(
        widget::Icons::close,
        [self](bool, const QString &) {
            // A click that arrives during a send is ignored, although `setSending` hides the
            // button as well.
            if (self && !self->m_sending)
                self->reject();
        },
        {.iconColor = widget::style::withOpacity(colors.onSurface, 0.7), .hideBorder = true},
        card());
    m_close->setObjectName(QStringLiteral("depoCountClose"));
    m_close->setToolTip(Lang::txt(QStringLiteral("kapat")));
    head->addWidget(m_close);
    column->addLayout(head);
    column->addSpacing(14);

    m_progress = widget::loadingPanel(QString(), card());
    // As wide as the body it replaces (280), so the card keeps its width when a send starts.
    m_progress->setFixedSize(280, 86);
    m_progress->hide();
    column->addWidget(m_progress);

    m_body = new QWidget(card());
    m_body->setFixedWidth(280);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(6);
    auto *caption = widget::textLabel(Lang::txt(QStringLiteral("stok_adet")), 13, false,
                                      widget::style::withOpacity(colors.onSurface, 0.75), m_body);
    caption->setAlignment(widget::lineStart());
    body->addWidget(caption);
    widget::STextInput::Options options;
    options.autoFocus = true;
    // Enter in the field takes the same path as the button, so the guards in `submit` cover both.
    options.onSubmit = [self](const QString &) {
        if (self)
            core::fireAndForget(self->submit(), "warehouse count");
    };
    m_input = new widget::STextInput(m_text, options, m_body);
    m_input->setObjectName(QStringLiteral("depoCountInput"));
    body->addWidget(m_input);
    m_error = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), m_body);
    m_error->setObjectName(QStringLiteral("depoCountError"));
    m_error->setAlignment(widget::lineStart());
    m_error->setWordWrap(true);
    m_error->hide();
    body->addWidget(m_error);
    column->addWidget(m_body);
    column->addSpacing(16);

    auto *footer = new QHBoxLayout;
    footer->setContentsMargins(0, 0, 0, 0);
    footer->addStretch(1);
    m_submit =
        widget::flatButton(Lang::txt(buttonKey(op)), colors.primary, colors.onPrimary, card());
    m_submit->setObjectName(QStringLiteral("depoCountSubmit"));
    m_submit->setMinimumWidth(120);
    // With the dialog as context object Qt drops this connection when the dialog is destroyed,
    // which is why a plain `this` is enough here.
    connect(m_submit, &QPushButton::clicked, this,
            [this] { core::fireAndForget(submit(), "warehouse count"); });
    footer->addWidget(m_submit);
    column->addLayout(footer);
    cardLayout()->addLayout(column);
}

QString DepoCountDialog::countText() const
{
    return m_text->text();
}

// The single place where the flag and the widgets change, so they cannot disagree. The card is
// fitted last because its height depends on whether the body or the progress panel is visible.
void DepoCountDialog::setSending(bool sending)
{
    m_sending = sending;
    m_body->setVisible(!sending);
    m_progress->setVisible(sending);
    m_submit->setEnabled(!sending);
    m_close->setVisible(!sending);
    fitCard(false);
}

// Sends the typed count and either closes the dialog with true or returns to the input with the
// reason. The flag is set before the first suspension, so pressing Enter twice sends one request.
QCoro::Task<> DepoCountDialog::submit()
{
    if (m_sending || !m_send)
        co_return;
    // Only the blanks around the text are removed: " 5 " is sent as "5". A text of blanks alone
    // ends here without a message, and the dialog stays as it was.
    const QString adet = m_text->text().trimmed();
    if (adet.isEmpty())
        co_return;
    QPointer<DepoCountDialog> self = this;
    // Copied before the wait because the dialog may be destroyed during it, and the success
    // message still needs the operation.
    const DepoCountOp op = m_op;
    m_error->hide();
    setSending(true);
    // Whatever the send throws comes back as a failed reply with its text.
    QCoro::Task<core::CallOutcome> sending =
        core::awaitCall(this, [send = m_send, adet] { return send(adet); });
    const core::RestResult result = (co_await std::move(sending)).reply();
    // The message comes before the check of `self`, so the user learns of a finished write even
    // when the dialog has gone. The true passed to `closeWith` is the value that `openCountDialog`
    // tests before it reloads.
    if (result.success) {
        MessageDialog::show(Lang::txt(successKey(op)), MessageDialogType::success);
        if (self)
            closeWith(true);
        co_return;
    }
    core::logInfo(sdLog).noquote() << "[Depolar] count refused:" << sdFailureText(result);
    MessageDialog::show(result, MessageDialogType::error);
    if (!self)
        co_return;
    // Refused: the typed text stays for a correction; the toast sits under this dialog, so the
    // reason is repeated here.
    m_error->setText(sdFailureText(result));
    // Shown before `setSending(false)`, whose fitting of the card then takes the error line into
    // account.
    m_error->show();
    setSending(false);
    // Comes after the input is visible again, so the correction can be typed at once.
    if (m_input->lineEdit())
        m_input->lineEdit()->setFocus();
}

void DepoCountDialog::mousePressEvent(QMouseEvent *event)
{
    // A write in flight finishes with the dialog open, so its outcome reaches the page.
    if (m_sending) {
        event->accept();
        return;
    }
    core::OverlayDialog::mousePressEvent(event);
}

// The same rule for the keyboard: a key such as Escape does not reach the base class while the
// write runs. Accepting the event also keeps it from travelling on to a parent widget.
void DepoCountDialog::keyPressEvent(QKeyEvent *event)
{
    if (m_sending) {
        event->accept();
        return;
    }
    core::OverlayDialog::keyPressEvent(event);
}

// ---- row line ---------------------------------------------------------------------------------

DepoStockLine::DepoStockLine(const QJsonObject &row, Allowed allowed, QWidget *parent)
    : QWidget(parent)
    , m_row(row)
{
    setObjectName(QStringLiteral("depoStockLine"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Created without a parent; the container at the end of the constructor receives it as its
    // content.
    auto *content = new QWidget;
    auto *line = new QHBoxLayout(content);
    line->setContentsMargins(6, 6, 6, 6);
    line->setSpacing(12);
    content->setMinimumHeight(48);

    m_name = widget::textLabel(sdDepoName(row), 16, true, colors.primary, content);
    m_name->setObjectName(QStringLiteral("depoStockName"));
    m_name->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    m_name->setWordWrap(true);
    line->addWidget(m_name, 1);

    QPointer<DepoStockLine> self = this;
    // Makes the click handler for one operation. The row is read from the line at the time of the
    // click and handed out with the signal, so the line needs no knowledge of the dialog or the
    // page.
    const auto request = [self](DepoCountOp op) {
        return [self, op](bool, const QString &) {
            if (self)
                emit self->countRequested(op, self->m_row);
        };
    };
    auto *middle = new QHBoxLayout;
    middle->setSpacing(14);
    // A button is created only when its right is present, so a user without any of the three sees
    // just the name and the count.
    if (allowed.add) {
        auto *add = new widget::SIconButton(
            widget::Icons::add, request(DepoCountOp::add),
            {.bgColor = tmpl::Template::colorGreen(), .iconColor = QColor(Qt::white)}, content);
        add->setObjectName(QStringLiteral("depoStockAdd"));
        add->setFixedSize(add->sizeHint());
        add->setToolTip(Lang::txt(QStringLiteral("stok_ekle")));
        middle->addWidget(add);
        m_add = add;
    }
    // A row without "netStok" reads as 0; with 12 the label is "12", a blank and the translated
    // unit word.
    m_count = widget::textLabel(listcell::numberText(row, QStringLiteral("netStok")) + u' ' +
                                    Lang::txt(QStringLiteral("adet")),
                                22, true, colors.onSurface, content);
    m_count->setObjectName(QStringLiteral("depoStockCount"));
    m_count->setAlignment(Qt::AlignCenter);
    middle->addWidget(m_count);
    if (allowed.remove) {
        auto *remove = new widget::SIconButton(
            sdIcon("remove"), request(DepoCountOp::remove),
            {.bgColor = tmpl::Template::colorRed(), .iconColor = QColor(Qt::white)}, content);
        remove->setObjectName(QStringLiteral("depoStockRemove"));
        remove->setFixedSize(remove->sizeHint());
        remove->setToolTip(Lang::txt(QStringLiteral("stok_azalt")));
        middle->addWidget(remove);
        m_remove = remove;
    }
    line->addLayout(middle);

    // As wide as the name, so that the count sits in the middle of the line.
    auto *end = new QHBoxLayout;
    end->addStretch(1);
    if (allowed.set) {
        auto *set = new widget::SIconButton(widget::Icons::edit, request(DepoCountOp::set),
                                            {.iconColor = colors.primary}, content);
        set->setObjectName(QStringLiteral("depoStockSet"));
        set->setFixedSize(set->sizeHint());
        set->setToolTip(Lang::txt(QStringLiteral("stok_adet_duzenle")));
        end->addWidget(set);
        m_set = set;
    }
    line->addLayout(end, 1);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(new widget::SPrimaryContainer(content, {}, this));
}

QWidget *DepoStockLine::button(DepoCountOp op) const
{
    // Gives the member for the operation as it is, so a caller has to expect that a button was not
    // created for lack of the right.
    switch (op) {
    case DepoCountOp::set:
        return m_set;
    case DepoCountOp::add:
        return m_add;
    case DepoCountOp::remove:
        break;
    }
    return m_remove;
}

// ---- page -------------------------------------------------------------------------------------

StokDepolarPage::StokDepolarPage(QJsonObject product, std::function<void()> onChanged,
                                 QWidget *parent)
    : QWidget(parent)
    , m_productId(sdText(product, "objectId"))
    , m_onChanged(std::move(onChanged))
    , m_quantity(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("stokDepolarPage"));
    // The rights are read once, when the page is built. Later reloads draw their lines with the
    // same answers, so a right that changes meanwhile takes effect only on a new page.
    m_allowed = {.set = sdAllowed(perm::stokDepoAdetDuzenleme),
                 .add = sdAllowed(perm::stokDepoAdetEkleme),
                 .remove = sdAllowed(perm::stokDepoAdetCikartma)};
    m_canTransfer = sdAllowed(perm::depolarArasiTransfer);
    const tmpl::ColorScheme &colors = tmpl::getColors();

    // No scroll area of its own: the detail page that hosts this tab scrolls.
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    m_progressBar =
        widget::busyBar(QStringLiteral("depolarProgress"), this, widget::kNativeBusyBar);
    m_progressBar->setFixedHeight(4);
    column->addWidget(m_progressBar);

    // The list: the notice of a failed reload, the transfer form, then one line per warehouse.
    m_list = new QWidget(this);
    m_list->setObjectName(QStringLiteral("depolarList"));
    auto *listColumn = new QVBoxLayout(m_list);
    listColumn->setContentsMargins(0, 10, 0, 10);
    listColumn->setSpacing(10);

    m_stale = new QWidget(m_list);
    m_stale->setObjectName(QStringLiteral("depolarStale"));
    m_stale->setStyleSheet(QStringLiteral("#depolarStale{background:%1;border-radius:8px;}")
                               .arg(widget::style::withOpacity(tmpl::Template::colorOrange(), 0.14)
                                        .name(QColor::HexArgb)));
    auto *staleLine = new QHBoxLayout(m_stale);
    staleLine->setContentsMargins(12, 8, 12, 8);
    staleLine->setSpacing(10);
    staleLine->addWidget(widget::iconLabel(QStringLiteral("warning_amber"),
                                           tmpl::Template::colorOrange(), 22, m_stale));
    m_staleText = widget::textLabel(QString(), 14, false, colors.onSurface, m_stale);
    m_staleText->setObjectName(QStringLiteral("depolarStaleText"));
    m_staleText->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    m_staleText->setWordWrap(true);
    staleLine->addWidget(m_staleText, 1);
    auto *staleRetry =
        widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), tmpl::Template::colorOrange(),
                           QColor(Qt::white), m_stale, QStringLiteral("refresh"));
    staleRetry->setObjectName(QStringLiteral("depolarStaleRetry"));
    // Goes through the same `retry` as the button of the error view, so both repeat the load with
    // the progress bar shown.
    connect(staleRetry, &QPushButton::clicked, this, &StokDepolarPage::retry);
    staleLine->addWidget(staleRetry);
    m_staleRetry = staleRetry;
    m_stale->hide();
    listColumn->addWidget(m_stale);

    // Without the right the form does not exist at all. `rebuild` and `rebuildTransferChoices`
    // therefore test `m_transferForm` before they touch it or the drop-downs inside.
    if (m_canTransfer)
        buildTransferForm(listColumn);

    // The lines get a layout of their own below the notice and the form, so `rebuildLines` can
    // append to it without minding their positions.
    m_lineColumn = new QVBoxLayout;
    m_lineColumn->setContentsMargins(0, 0, 0, 0);
    m_lineColumn->setSpacing(10);
    listColumn->addLayout(m_lineColumn);
    column->addWidget(m_list);

    m_empty = new QWidget(this);
    m_empty->setObjectName(QStringLiteral("depolarEmpty"));
    auto *emptyColumn = new QVBoxLayout(m_empty);
    emptyColumn->setContentsMargins(24, 40, 24, 40);
    emptyColumn->setSpacing(10);
    emptyColumn->addWidget(widget::iconLabel(QStringLiteral("inventory_2"),
                                             widget::style::withOpacity(colors.onSurface, 0.3), 56,
                                             m_empty));
    auto *emptyText =
        widget::textLabel(Lang::txt(QStringLiteral("stok_depolarda_bulunmuyor")), 16, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), m_empty);
    emptyText->setObjectName(QStringLiteral("depolarEmptyText"));
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyColumn->addWidget(emptyText);
    column->addWidget(m_empty);

    m_error = new QWidget(this);
    m_error->setObjectName(QStringLiteral("depolarError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 10, 0, 10);
    column->addWidget(m_error);
    column->addStretch(1);
    // As tall as their content: the room below a short list stays empty.
    for (QWidget *panel : {m_list, m_empty, m_error})
        panel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);

    // Has to follow the creation of the progress bar, the three panels and the stale notice, since
    // it uses each of them without a check.
    rebuild();
    // Started from the event loop, so that whoever inserts the page has done so first.
    QTimer::singleShot(0, this,
                       [this] { core::fireAndForget(loadRows(false), "warehouse stock list"); });
}

StokDepolarPage::~StokDepolarPage() = default;

// Creates the form with empty drop-downs; `rebuildTransferChoices` fills them once rows have
// arrived. Called only from the constructor, and only with the transfer right.
void StokDepolarPage::buildTransferForm(QVBoxLayout *column)
{
    m_transferForm = new QWidget(m_list);
    m_transferForm->setObjectName(QStringLiteral("depolarTransfer"));
    auto *grid = new widget::ResponsiveGridLayout(m_transferForm);
    // Inset like the row cards below, whose frame keeps a margin of its own.
    grid->setContentsMargins(6, 0, 6, 0);
    grid->setGutters(12, 12);
    // The span halves from one width step to the next (12, 6, 3), so on a wide page a cell takes a
    // quarter of the room it takes on a narrow one.
    const widget::GridSpan span{.xs = 12, .sm = 6, .md = 3};

    QPointer<StokDepolarPage> self = this;
    widget::SDropDownOptions dropOptions;
    dropOptions.bosEkle = false;
    dropOptions.isExpanded = true;
    dropOptions.useBorder = true;
    const auto dropCell = [&](const QString &titleKey, widget::SDropDown *dropDown) {
        dropDown->setToolTip(Lang::txt(QStringLiteral("depo")));
        auto *cell = new widget::SInputPrimaryContainer(dropDown, Lang::txt(titleKey));
        cell->setFixedHeight(sdCellHeight);
        grid->addWidget(cell, span);
    };
    m_source = new widget::SDropDown(
        {},
        [self](std::optional<widget::SDropDownModel> entry) {
            if (!self)
                return;
            // The page keeps the identifier, not the entry, because the entries are replaced at
            // every reload while the identifier can be looked up again.
            self->m_sourceId = entry ? std::optional<QString>(entry->objectId) : std::nullopt;
            self->rebuildTransferChoices();
        },
        QVariant(), dropOptions);
    m_source->setObjectName(QStringLiteral("depolarSource"));
    dropCell(QStringLiteral("kaynak_depo"), m_source);
    m_target = new widget::SDropDown(
        {},
        [self](std::optional<widget::SDropDownModel> entry) {
            if (!self)
                return;
            self->m_targetId = entry ? std::optional<QString>(entry->objectId) : std::nullopt;
            self->rebuildTransferChoices();
        },
        QVariant(), dropOptions);
    m_target->setObjectName(QStringLiteral("depolarTarget"));
    dropCell(QStringLiteral("hedef_depo"), m_target);

    widget::STextInput::Options quantityOptions;
    quantityOptions.onSubmit = [self](const QString &) {
        if (self)
            core::fireAndForget(self->transfer(), "warehouse transfer");
    };
    m_transferInput = new widget::STextInput(m_quantity, quantityOptions);
    m_transferInput->setObjectName(QStringLiteral("depolarTransferQuantity"));
    auto *quantityCell = new widget::SInputPrimaryContainer(
        m_transferInput, Lang::txt(QStringLiteral("transfer_adet")));
    quantityCell->setFixedHeight(sdCellHeight);
    grid->addWidget(quantityCell, span);

    auto *buttonCell = new QWidget;
    buttonCell->setFixedHeight(sdCellHeight);
    auto *buttonColumn = new QVBoxLayout(buttonCell);
    buttonColumn->setContentsMargins(4, 0, 4, 0);
    auto *button = new widget::SButton(Lang::txt(QStringLiteral("transfer_et")),
                                       {.onTab =
                                            [self] {
                                                if (self)
                                                    core::fireAndForget(self->transfer(),
                                                                        "warehouse transfer");
                                            },
                                        .width = widget::SButton::fill,
                                        .height = 50,
                                        .iconData = sdIcon("compare_arrows")});
    button->setObjectName(QStringLiteral("depolarTransferButton"));
    buttonColumn->addStretch(1);
    buttonColumn->addWidget(button);
    buttonColumn->addStretch(1);
    m_transferButton = button;
    grid->addWidget(buttonCell, span);
    column->addWidget(m_transferForm);
}

// Asks `isHidden` and not `isVisible`: a child of a page that is not on screen yet is never
// visible, but it is hidden only if it was hidden explicitly. The answer thus holds before the
// page is shown.
QWidget *StokDepolarPage::shownPanel() const
{
    for (QWidget *panel : {m_list, m_empty, m_error}) {
        if (!panel->isHidden())
            return panel;
    }
    return nullptr;
}

// The first line with this identifier wins; null when no listed warehouse has it.
DepoStockLine *StokDepolarPage::lineOf(const QString &depoId) const
{
    for (DepoStockLine *line : m_lines) {
        if (sdText(line->row(), "objectId") == depoId)
            return line;
    }
    return nullptr;
}

// Changes the flag together with what depends on it: the progress bar, the enabled state of the
// list and the choice of panel.
void StokDepolarPage::setLoading(bool loading)
{
    m_loading = loading;
    rebuild();
}

void StokDepolarPage::retry()
{
    core::fireAndForget(loadRows(true), "warehouse stock list");
}

// Each load takes a number, and only the newest may write its result. With loads 1 and 2 under
// way, a late reply to 1 is dropped, and 2 ends the loading state. `showProgress` only decides
// whether this load starts that state; the current load ends it in either case, which `transfer`
// relies on.
QCoro::Task<> StokDepolarPage::loadRows(bool showProgress)
{
    const quint64 generation = m_loads.next();
    QPointer<StokDepolarPage> self = this;
    if (showProgress)
        setLoading(true);
    // The product id is copied into the call, so the request does not read the page, which may be
    // closed while it runs.
    QCoro::Task<core::CallOutcome> loading =
        core::awaitCall(this, [productId = m_productId] { return sdLoad(productId); });
    const core::RestResult result = (co_await std::move(loading)).reply();
    // A closed page, or a load a later one replaced, changes nothing.
    if (!self || !m_loads.isCurrent(generation))
        co_return;
    if (result.success) {
        // Entries that are not objects are skipped: a reply of two objects and a null gives two
        // rows. A success also clears the earlier failure, which removes the stale notice.
        QList<QJsonObject> rows;
        for (const QJsonValue &entry : result.results) {
            if (entry.isObject())
                rows.append(entry.toObject());
        }
        m_rows = std::move(rows);
        m_loadFailure.reset();
    } else {
        core::logWarning(sdLog).noquote() << "[Depolar] list failed:" << sdFailureText(result);
        // `m_rows` is left alone, so a failed reload keeps the last known rows on screen under the
        // notice instead of emptying the page.
        m_loadFailure = result;
    }
    // Set directly, not through `setLoading`, because the panels should be chosen once, after the
    // lines and the choices match the new rows.
    m_loading = false;
    rebuildLines();
    rebuildTransferChoices();
    rebuild();
}

// Derives what is visible from `m_rows`, `m_loading` and `m_loadFailure` alone, so it can be
// called after any change of them.
void StokDepolarPage::rebuild()
{
    m_progressBar->setVisible(m_loading);
    // While a request of the page runs, no second one starts from it.
    m_list->setEnabled(!m_loading);
    const bool failed = m_loadFailure.has_value();
    // The list is shown unless there are no rows and nothing is loading. A failed first load gives
    // the error panel, a successful one without rows the empty panel, and a failed reload over
    // three rows the list with its notice. During a retry after an error the list panel stands in,
    // still without lines.
    QWidget *shown = m_list;
    if (m_rows.isEmpty() && !m_loading)
        shown = failed ? m_error : m_empty;
    if (shown == m_error)
        rebuildError();
    for (QWidget *panel : {m_list, m_empty, m_error})
        panel->setVisible(panel == shown);
    // Rows kept from before a failed reload are shown as such.
    m_stale->setVisible(failed && !m_rows.isEmpty());
    // The failure is read only when there is one; a notice that is hidden keeps its old text.
    if (failed)
        m_staleText->setText(sdFailureText(*m_loadFailure));
    if (m_transferForm)
        m_transferForm->setVisible(!m_rows.isEmpty());
}

// Needs a stored failure, as it reads it without a check; `rebuild` calls it only in that case.
// The old view is retired first, so a repeated failure replaces its predecessor and does not add a
// second view below it.
void StokDepolarPage::rebuildError()
{
    widget::retireWidget(m_errorView);
    QPointer<StokDepolarPage> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->retry();
    });
    retry->setObjectName(QStringLiteral("depolarRetry"));
    auto *view = new shell::ApiErrorWidget(*m_loadFailure, retry, m_error);
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

// Replaces every line, in the order of `m_rows`. The list is emptied together with the retired
// widgets, so `lineOf` cannot return a line that is on its way out.
void StokDepolarPage::rebuildLines()
{
    widget::retireWidgets(m_lines);
    m_lines.clear();
    QPointer<StokDepolarPage> self = this;
    for (const QJsonObject &row : std::as_const(m_rows)) {
        auto *line = new DepoStockLine(row, m_allowed, m_list);
        connect(line, &DepoStockLine::countRequested, this,
                [self](DepoCountOp op, const QJsonObject &chosen) {
                    if (self)
                        core::fireAndForget(self->openCountDialog(op, chosen), "warehouse count");
                });
        m_lineColumn->addWidget(line);
        m_lines.append(line);
    }
}

// Fills both drop-downs from the current rows and keeps the selections that still exist. If "a"
// was the source and the new rows are "b" and "c", the source becomes empty and the user has to
// choose again.
void StokDepolarPage::rebuildTransferChoices()
{
    if (!m_transferForm)
        return;
    QList<widget::SDropDownModel> choices;
    QSet<QString> ids;
    for (const QJsonObject &row : std::as_const(m_rows)) {
        const QString id = sdText(row, "objectId");
        ids.insert(id);
        choices.append({id, sdDepoName(row)});
    }
    // A selection whose warehouse is no longer listed is dropped.
    if (m_sourceId && !ids.contains(*m_sourceId))
        m_sourceId.reset();
    if (m_targetId && !ids.contains(*m_targetId))
        m_targetId.reset();
    // An empty variant stands for no selection, so a dropped warehouse also disappears from the
    // box and not just from the page's state.
    m_source->rebuild(choices, m_sourceId ? QVariant(*m_sourceId) : QVariant());
    m_target->rebuild(choices, m_targetId ? QVariant(*m_targetId) : QVariant());
}

// Moves a quantity from the source to the target warehouse and reloads the rows. Without the
// right, during another request, or with a warehouse or the quantity missing it returns without a
// message.
QCoro::Task<> StokDepolarPage::transfer()
{
    if (!m_canTransfer || m_loading)
        co_return;
    const QString adet = m_quantity->text().trimmed();
    if (!m_sourceId || !m_targetId || adet.isEmpty())
        co_return;
    QPointer<StokDepolarPage> self = this;
    // Set before the wait: it disables the whole list and makes a second call return at the guard
    // above, so one transfer runs at a time.
    setLoading(true);
    QCoro::Task<core::CallOutcome> sending = core::awaitCall(
        this, [adet, target = *m_targetId, source = *m_sourceId, productId = m_productId] {
            // Works on copies of the identifiers and the quantity, taken when the call is made.
            return sdTransfer(adet, target, source, productId);
        });
    const core::RestResult result = (co_await std::move(sending)).reply();
    // A page closed meanwhile ends here, before any message; everything below touches its members.
    if (!self)
        co_return;
    if (!result.success) {
        core::logInfo(sdLog).noquote() << "[Depolar] transfer refused:" << sdFailureText(result);
        MessageDialog::show(result, MessageDialogType::error);
        // No load follows a refusal, so the loading state has to be ended here, or the list would
        // stay disabled.
        setLoading(false);
        co_return;
    }
    MessageDialog::show(Lang::txt(QStringLiteral("transfer_tamamlandi")),
                        MessageDialogType::success);
    // The load ends the loading state; the choices and the quantity stay for another transfer.
    co_await loadRows(false);
}

// Runs one count dialog from opening to reload. The row is taken by value because the line that
// sent it can be replaced while the dialog is open.
QCoro::Task<> StokDepolarPage::openCountDialog(DepoCountOp op, QJsonObject row)
{
    const bool allowed = op == DepoCountOp::set   ? m_allowed.set
                         : op == DepoCountOp::add ? m_allowed.add
                                                  : m_allowed.remove;
    if (!allowed || m_loading)
        co_return;
    // Setting starts from the current count, adding and removing from 0: with 12 in stock the
    // field opens with "12" for the first and "0" for the other two.
    const QString initial = op == DepoCountOp::set
                                ? listcell::numberText(row, QStringLiteral("netStok"))
                                : QStringLiteral("0");
    const QString depoId = sdText(row, "objectId");
    const QString productId = m_productId;
    QPointer<StokDepolarPage> self = this;
    // The send callback holds copies and not the page, so a write that has begun does not depend
    // on the page staying open.
    QPointer<DepoCountDialog> dialog =
        new DepoCountDialog(window(), op, initial, [op, depoId, productId](QString adet) {
            return sdCount(op, std::move(adet), depoId, productId);
        });
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    // The dialog may have been destroyed with its window, which counts as not accepted. Closing it
    // without a successful write does not give true either, so nothing is reloaded then.
    const bool accepted = dialog && dialog->value() == QVariant(true);
    // Deleted later and not at once, because `submit`, which closed the dialog, may still be
    // running in it.
    if (dialog)
        dialog->deleteLater();
    if (!self || !accepted)
        co_return;
    // The owner hears of the change before the rows are reloaded. Its callback may close this
    // page, hence the second check of `self` right after it.
    if (m_onChanged)
        m_onChanged();
    if (!self)
        co_return;
    co_await loadRows(false);
}

} // namespace stock
