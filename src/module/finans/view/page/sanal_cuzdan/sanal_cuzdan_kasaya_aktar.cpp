/*
 * Transfers part of a member's wallet balance to a cash register of a chosen branch. Picking a
 * branch starts a numbered load that either replaces the registers and all four amounts together
 * or records a failure. refresh() then derives what is visible from the fields, so it follows each
 * change of state. The typed amount is not stored as a number: it is parsed again against the
 * current limit whenever it is needed. aktar() sends it under an idempotency key that is replaced
 * after a success and kept after a failure.
 */
#include "module/finans/view/page/sanal_cuzdan/sanal_cuzdan_kasaya_aktar.h"

#include "core/api/api_request.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/api/sanal_cuzdan_api.h"
#include "module/finans/model/collection_rules.h"
#include "page/awaited_save.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace finans {

using core::Lang;
using core::Money;
using core::RestResult;
using core::ServerRecord;

namespace {

constexpr int kWalletXferGap = 12;

// The parameters are taken by value so that the coroutine frame owns them, the api included, until
// the reply arrives. The closure that calls this merely forwards and need not live that long.
QCoro::Task<RestResult> walletXferPrepare(std::shared_ptr<SanalCuzdanApi> api, QString branchId,
                                          QString userId)
{
    auto asked = api->kasayaAktarHazirla(std::move(branchId), std::move(userId));
    co_return co_await std::move(asked);
}

// Turns a load into the plain task that the handlers start without awaiting. The dropped result
// says whether the load was still the current one, which a press has no use for.
QCoro::Task<> walletXferRun(QCoro::Task<bool> load)
{
    co_await std::move(load);
}

// Holds the screen weakly, so a press whose screen has gone by the time this runs starts no
// transfer.
QCoro::Task<> walletXferRunTransfer(QPointer<SanalCuzdanKasayaAktar> screen)
{
    if (!screen)
        co_return;
    auto running = screen->aktar();
    co_await std::move(running);
}

// The search climbs through all parents, so it also finds the dialog around the operations page
// when this screen is embedded there. Null means there is no dialog to close.
core::OverlayDialog *walletXferDialogOf(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// One figure of the summary card: the amount in its colour over its small centred label.
QWidget *walletXferMetric(const QString &labelKey, const QColor &color, QLabel **amount,
                          QWidget *parent)
{
    // The amount label is handed back through `amount` but belongs to `item`. The caller keeps the
    // pointer to set the text on each refresh and must not delete it.
    auto *item = new QWidget(parent);
    auto *column = new QVBoxLayout(item);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);
    *amount = widget::textLabel(QString(), 17, false, color, item);
    QFont font = (*amount)->font();
    font.setWeight(QFont::DemiBold);
    (*amount)->setFont(font);
    (*amount)->setAlignment(Qt::AlignCenter);
    column->addWidget(*amount);
    auto *label =
        widget::textLabel(Lang::txt(labelKey), 12, false, tmpl::getColors().onSurfaceVariant, item);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    return item;
}

QString walletXferBarStyle(const QColor &fill)
{
    // The track stays grey and the chunk takes `fill`. The colour changes when the limit is
    // exceeded, so refresh() builds and sets the sheet anew.
    return QStringLiteral("QProgressBar{background:%1;border:none;border-radius:4px;}"
                          "QProgressBar::chunk{background:%2;border-radius:4px;}")
        .arg(widget::cssColor(QColor(0xe0, 0xe0, 0xe0)), widget::cssColor(fill));
}

// A reply amount: a number or a plain decimal text, 0 when missing; none when unreadable.
std::optional<Money> walletXferAmount(const QJsonObject &result, const QString &key)
{
    return readServerAmount(result.value(key));
}

} // namespace

SanalCuzdanKasayaAktar::Calls SanalCuzdanKasayaAktar::serverCalls()
{
    // One api object is shared by all copies of the prepare closure and lives as long as any of
    // them.
    auto api = std::make_shared<SanalCuzdanApi>();
    Calls calls;
    calls.prepare = [api](QString branchId, QString userId) {
        return walletXferPrepare(api, std::move(branchId), std::move(userId));
    };
    calls.transfer = [](QString userId, Money amount, QString branchId, QString kasaId,
                        QString key) {
        // The key comes from the caller and is passed on unchanged, so that a repeated attempt can
        // carry the same one. The inner closure copies its values, because it receives its api
        // from sendKeyed and may run after this call has returned.
        return sendKeyed<SanalCuzdanApi>(
            std::move(key), [userId, amount, branchId, kasaId](SanalCuzdanApi &api) {
                return api.kasayaAktar(userId, amount, branchId, kasaId);
            });
    };
    return calls;
}

// The server calls are the default, and replacements have to be set before the first load. The
// idempotency key is drawn here, together with the screen, so that the first attempt and its
// repeats share it.
SanalCuzdanKasayaAktar::SanalCuzdanKasayaAktar(ServerRecord member, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_calls(serverCalls())
    , m_key(::core::ApiRequest::newIdempotencyKey())
    , m_amountText(new widget::TextController(QString(), this))
{
    setObjectName(QStringLiteral("sanalCuzdanKasayaAktar"));
    // Has to come before the first refresh(), which writes to the labels, holders and bar created
    // here.
    build();
    // Every keystroke: the warning, the bar and the button follow the typing.
    connect(m_amountText, &widget::TextController::textChanged, this, [this] { refresh(); });
    refresh();
}

SanalCuzdanKasayaAktar::~SanalCuzdanKasayaAktar() = default;

// ----- Building -----------------------------------------------------------------------------

void SanalCuzdanKasayaAktar::build()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    root->addWidget(m_stack);
    m_spinnerPage = widget::loadingPanel(QString(), m_stack);
    m_spinnerPage->setObjectName(QStringLiteral("walletXferSpinner"));
    // The spinner is index 0 of the stack and the scroll area added below is index 1. refresh(),
    // showsSpinner() and transferButton() go by these numbers, so the order of the two calls
    // matters.
    m_stack->addWidget(m_spinnerPage);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("walletXferScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_content = new QWidget;
    m_contentLayout = new QVBoxLayout(m_content);
    m_contentLayout->setContentsMargins(16, 12, 16, 12);
    m_contentLayout->setSpacing(kWalletXferGap);
    scroll->setWidget(m_content);
    m_stack->addWidget(scroll);
    QPointer<SanalCuzdanKasayaAktar> self(this);

    // The branch choice.
    widget::SParseDropDown::Options branchOptions;
    branchOptions.hepsiEkle = false;
    branchOptions.emptyLabel = QStringLiteral("sube_secimi_yapin");
    branchOptions.useBorder = true;
    m_branchDrop = new widget::SParseDropDown(
        {}, QStringLiteral("branchName"),
        [self](std::optional<ServerRecord> branch) {
            // An emptied choice is ignored, and the branch loaded before stays in force. The
            // register drop-down further down differs: it passes an empty choice on, which
            // deselects the register.
            if (self && branch)
                core::fireAndForget(walletXferRun(self->subeSec(std::move(*branch))),
                                    "wallet transfer branch");
        },
        branchOptions);
    m_branchDrop->setObjectName(QStringLiteral("walletXferBranch"));
    m_contentLayout->addWidget(new widget::SInputPrimaryContainer(
        m_branchDrop, Lang::txt(QStringLiteral("sube")), m_content));

    // Placed between the branch choice and the body, so a failure shows while the body is hidden
    // and another branch can still be picked.
    m_errorHolder = new QWidget(m_content);
    auto *errorLayout = new QVBoxLayout(m_errorHolder);
    errorLayout->setContentsMargins(0, 0, 0, 0);
    m_contentLayout->addWidget(m_errorHolder);

    // Everything that depends on a loaded branch sits in this one widget, so refresh() can show or
    // hide it with a single call.
    m_body = new QWidget(m_content);
    m_body->setObjectName(QStringLiteral("walletXferBody"));
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(kWalletXferGap);
    m_contentLayout->addWidget(m_body);

    // The summary card.
    auto *summary = new QWidget;
    auto *summaryColumn = new QVBoxLayout(summary);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(8);
    auto *metrics = new QWidget(summary);
    auto *metricRow = new QHBoxLayout(metrics);
    metricRow->setContentsMargins(0, 0, 0, 0);
    metricRow->setSpacing(8);
    metricRow->addWidget(walletXferMetric(QStringLiteral("nakit_yukleme"),
                                          tmpl::Template::colorGreen(), &m_cashLabel, metrics),
                         1);
    metricRow->addWidget(walletXferMetric(QStringLiteral("hediye_yukleme"),
                                          tmpl::Template::colorOrange(), &m_giftLabel, metrics),
                         1);
    metricRow->addWidget(walletXferMetric(QStringLiteral("toplam_harcama"),
                                          tmpl::Template::colorRed(), &m_spentLabel, metrics),
                         1);
    // The pointers are valid from here on, because each walletXferMetric call above has filled one
    // of them.
    m_cashLabel->setObjectName(QStringLiteral("walletXferCash"));
    m_giftLabel->setObjectName(QStringLiteral("walletXferGift"));
    m_spentLabel->setObjectName(QStringLiteral("walletXferSpent"));
    summaryColumn->addWidget(metrics);
    summaryColumn->addWidget(widget::divider(summary));
    auto *limitLine = new QWidget(summary);
    auto *limitRow = new QHBoxLayout(limitLine);
    limitRow->setContentsMargins(4, 0, 4, 0);
    limitRow->addWidget(widget::textLabel(Lang::txt(QStringLiteral("aktarilabilecek")), 15, false,
                                          colors.onSurface, limitLine));
    limitRow->addStretch(1);
    m_transferableLabel = widget::textLabel(QString(), 16, true, colors.onSurface, limitLine);
    m_transferableLabel->setObjectName(QStringLiteral("walletXferTransferable"));
    limitRow->addWidget(m_transferableLabel);
    summaryColumn->addWidget(limitLine);
    body->addWidget(
        new widget::SInputPrimaryContainer(summary, Lang::txt(QStringLiteral("bakiye_ozeti"))));

    // The gift notice.
    m_giftNotice = new QWidget(m_body);
    m_giftNotice->setObjectName(QStringLiteral("walletXferGiftNotice"));
    auto *noticeRow = new QHBoxLayout(m_giftNotice);
    noticeRow->setContentsMargins(4, 0, 4, 0);
    noticeRow->setSpacing(8);
    noticeRow->addWidget(widget::iconLabel(QStringLiteral("info_outline"),
                                           tmpl::Template::colorOrange(), 20, m_giftNotice),
                         0, Qt::AlignTop);
    m_giftNoticeText = widget::textLabel(QString(), 13, false, colors.onSurface, m_giftNotice);
    m_giftNoticeText->setWordWrap(true);
    m_giftNoticeText->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    noticeRow->addWidget(m_giftNoticeText, 1);
    body->addWidget(m_giftNotice);

    // The register choice.
    widget::SParseDropDown::Options kasaOptions;
    kasaOptions.hepsiEkle = false;
    kasaOptions.emptyLabel = QStringLiteral("kasa_secin");
    kasaOptions.useBorder = true;
    m_kasaDrop = new widget::SParseDropDown(
        {}, QStringLiteral("name"),
        [self](std::optional<ServerRecord> kasa) {
            if (self)
                self->kasaSec(std::move(kasa));
        },
        kasaOptions);
    m_kasaDrop->setObjectName(QStringLiteral("walletXferKasa"));
    body->addWidget(
        new widget::SInputPrimaryContainer(m_kasaDrop, Lang::txt(QStringLiteral("kasa"))));

    // The amount.
    widget::STextInput::Options amountOptions;
    amountOptions.numberInput = true;
    amountOptions.suffix =
        widget::textLabel(QStringLiteral("₺"), 14, true, colors.onSurfaceVariant, nullptr);
    auto *amount = new widget::STextInput(m_amountText, amountOptions);
    amount->setObjectName(QStringLiteral("walletXferAmount"));
    body->addWidget(new widget::SInputPrimaryContainer(amount, Lang::txt(QStringLiteral("tutar"))));

    // The limit bar.
    m_limitBox = new QWidget(m_body);
    auto *limitColumn = new QVBoxLayout(m_limitBox);
    limitColumn->setContentsMargins(4, 0, 4, 0);
    limitColumn->setSpacing(4);
    m_limitBar = new QProgressBar(m_limitBox);
    m_limitBar->setObjectName(QStringLiteral("walletXferLimitBar"));
    // The bar counts in thousandths, so a value of 500 fills half of it. refresh() takes the value
    // from wallet::limitPerMille.
    m_limitBar->setRange(0, 1000);
    m_limitBar->setTextVisible(false);
    m_limitBar->setFixedHeight(8);
    limitColumn->addWidget(m_limitBar);
    m_limitText = new QLabel(m_limitBox);
    m_limitText->setObjectName(QStringLiteral("walletXferLimitText"));
    m_limitText->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    limitColumn->addWidget(m_limitText);
    body->addWidget(m_limitBox);

    // An empty holder that keeps the warning's place between the limit bar and the button;
    // refreshWarning() fills and empties it.
    m_warningHolder = new QWidget(m_body);
    auto *warningLayout = new QVBoxLayout(m_warningHolder);
    warningLayout->setContentsMargins(0, 0, 0, 0);
    body->addWidget(m_warningHolder);

    // The transfer button and its warning that it cannot be taken back.
    m_actionBlock = new QWidget(m_body);
    auto *action = new QVBoxLayout(m_actionBlock);
    action->setContentsMargins(0, 4, 0, 0);
    action->setSpacing(8);
    widget::SButton::Options buttonOptions;
    buttonOptions.onTab = [self] {
        if (self)
            core::fireAndForget(walletXferRunTransfer(self), "wallet transfer");
    };
    buttonOptions.width = 220;
    buttonOptions.iconData =
        widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("sync_alt"))};
    m_transferButton =
        new widget::SButton(Lang::txt(QStringLiteral("aktar")), buttonOptions, m_actionBlock);
    m_transferButton->setObjectName(QStringLiteral("walletXferButton"));
    action->addWidget(m_transferButton, 0, Qt::AlignHCenter);
    action->addWidget(new tmpl::SAlert(
        Lang::txt(
            QStringLiteral("bu_islem_geri_alinamaz_tahsilat_iptal_edilse_bile_kredi_kredi_gelmez")),
        tmpl::AlertType::danger, m_actionBlock));
    body->addWidget(m_actionBlock);
    m_contentLayout->addStretch(1);
}

void SanalCuzdanKasayaAktar::refresh()
{
    // Derives the visible state from the fields and changes none but the shown warning, so it can
    // be called after any change. Two things are outside it: the register drop-down, which
    // refreshRegisters() fills, and the error view, which showFailure() builds.
    m_stack->setCurrentIndex(m_loading ? 0 : 1);
    const bool branchChosen = m_selectedBranch.has_value();
    // Hidden until a branch is chosen and for as long as the last load counts as failed, so
    // amounts left from an earlier load are not shown beneath an error.
    m_body->setVisible(branchChosen && !m_loadFailure);

    m_cashLabel->setText(wallet::transferAmountText(m_cash));
    m_giftLabel->setText(wallet::transferAmountText(m_gift));
    m_spentLabel->setText(wallet::transferAmountText(m_spent));
    m_transferableLabel->setText(wallet::transferAmountText(m_transferable));

    const bool giftShown = m_gift > Money();
    m_giftNotice->setVisible(giftShown);
    if (giftShown) {
        QString text = Lang::txt(QStringLiteral("hediye_bakiye_aktarim_disi"));
        // Replaces the three characters of the placeholder: in "X {0} Y" the slot is 2, so
        // characters 2 to 4 give way to the amount. A translation without the placeholder is shown
        // as it stands.
        const qsizetype slot = text.indexOf(QStringLiteral("{0}"));
        if (slot >= 0)
            text.replace(slot, 3, wallet::transferAmountText(m_gift));
        m_giftNoticeText->setText(text);
    }

    const wallet::TransferAmount typed = girilenTutar();
    // Text that yields no amount counts as zero for the bar and the figure beside it; what is
    // wrong with it is left to the warning.
    const Money entered = typed.amount.value_or(Money());
    // Going over the limit is the one error that turns the bar and its text red. The others leave
    // the colours alone.
    const bool exceeded = typed.error == wallet::TransferError::AboveLimit;
    // With a limit of zero there is nothing to measure the amount against, so the bar and its text
    // are hidden.
    m_limitBox->setVisible(m_transferable > Money());
    m_limitBar->setValue(wallet::limitPerMille(entered, m_transferable));
    m_limitBar->setStyleSheet(
        walletXferBarStyle(exceeded ? tmpl::Template::colorRed() : QColor(0x25, 0x6b, 0xff)));
    m_limitText->setText(wallet::transferAmountText(entered) + QStringLiteral(" / ") +
                         wallet::transferAmountText(m_transferable));
    m_limitText->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(widget::cssColor(exceeded ? tmpl::Template::colorRed()
                                           : tmpl::getColors().onSurfaceVariant)));

    refreshWarning(tutarHatasi());
    // The block is removed, not disabled, while the form is incomplete or a transfer is running,
    // which also rules out a second press during the call.
    m_actionBlock->setVisible(formGecerli() && !m_saving);
}

void SanalCuzdanKasayaAktar::refreshRegisters()
{
    // Kept out of refresh(), which runs on each keystroke: typing an amount must not rebuild the
    // drop-down.
    m_kasaDrop->rebuild(m_kasalar, m_selectedKasa);
}

void SanalCuzdanKasayaAktar::refreshWarning(const QString &text)
{
    // refresh() comes by on each keystroke, and an unchanged message keeps the alert that is
    // already there.
    if (text == m_shownWarning)
        return;
    m_shownWarning = text;
    // Direct children are enough, since an alert takes its own children with it.
    const QList<QWidget *> old =
        m_warningHolder->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
    for (QWidget *child : old) {
        // Hidden at once because deleteLater() takes effect later, in the event loop; without this
        // the old and the new alert would both show for a moment.
        child->hide();
        child->deleteLater();
    }
    m_warningHolder->setVisible(!text.isEmpty());
    if (text.isEmpty())
        return;
    // The alert alone gets the escaped form. m_shownWarning keeps the plain text, which the
    // comparison above and shownAmountWarning() work with.
    auto *alert = new tmpl::SAlert(text.toHtmlEscaped(), tmpl::AlertType::warning, m_warningHolder);
    alert->setObjectName(QStringLiteral("walletXferWarning"));
    m_warningHolder->layout()->addWidget(alert);
}

void SanalCuzdanKasayaAktar::showFailure()
{
    // The old view goes even when the new load failed too, so the error shown belongs to the
    // latest reply. It is retired because its own retry button may have started the load that
    // leads here, and that button's handler could still be running.
    if (m_errorView) {
        widget::retireWidget(m_errorView);
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    if (!m_loadFailure)
        return;
    QPointer<SanalCuzdanKasayaAktar> self(this);
    auto *retry = new widget::SButton(
        Lang::txt(QStringLiteral("tekrar_dene")),
        {.onTab =
             [self] {
                 if (self)
                     core::fireAndForget(walletXferRun(self->reload()), "wallet transfer retry");
             },
         .width = 180,
         .height = 44,
         .iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("refresh"))}});
    retry->setObjectName(QStringLiteral("walletXferRetry"));
    // The retry button is created without a parent and handed to the error view; m_retry merely
    // refers to it.
    auto *error = new shell::ApiErrorWidget(*m_loadFailure, retry, m_errorHolder);
    error->setObjectName(QStringLiteral("walletXferError"));
    m_errorHolder->layout()->addWidget(error);
    m_errorView = error;
    m_retry = retry;
}

// ----- Loading ------------------------------------------------------------------------------

QCoro::Task<> SanalCuzdanKasayaAktar::start(QList<ServerRecord> branches,
                                            std::optional<ServerRecord> current)
{
    m_branches = std::move(branches);
    m_branchDrop->rebuild(m_branches, current);
    // Without a current branch there is no reply to wait for, so the spinner is taken away here.
    // The user then sees the branch choice alone, as the body stays hidden. With a branch,
    // subeSec() ends the loading instead.
    if (!current) {
        m_loading = false;
        refresh();
        co_return;
    }
    auto loading = subeSec(std::move(*current));
    co_await std::move(loading);
}

QCoro::Task<> SanalCuzdanKasayaAktar::startWithBranchState()
{
    QList<ServerRecord> branches;
    std::optional<ServerRecord> current;
    // When there is no branch notifier, the screen starts with an empty list and no branch, which
    // is the path in start() that loads nothing.
    if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        current = state->tesis();
    }
    auto starting = start(std::move(branches), std::move(current));
    co_await std::move(starting);
}

QCoro::Task<bool> SanalCuzdanKasayaAktar::subeSec(ServerRecord branch)
{
    // Each load takes a number, and a later one makes it outdated. Pick branch A (say load 1) and
    // then B (load 2): if A's reply arrives last, 1 is no longer current and the reply is dropped.
    // Otherwise A's registers would appear under B.
    const quint64 load = m_loads.next();
    QPointer<SanalCuzdanKasayaAktar> self(this);
    // A register belongs to its branch: none is chosen, and none offered, until the new
    // branch's list arrives.
    if (!m_selectedBranch || m_selectedBranch->objectId() != branch.objectId()) {
        // This also takes the transfer button away: the form is then checked as having no
        // register, so the previous branch's limit cannot be used for the new branch while the
        // load is running. Loading the same branch again skips this and keeps the register.
        m_kasalar.clear();
        m_selectedKasa.reset();
        refreshRegisters();
    }
    // Set before the wait, so that the body shows for the new branch and reload() repeats this
    // branch if the load fails.
    m_selectedBranch = branch;
    refresh();

    RestResult reply;
    // An exception is turned into a failed reply, so one path handles both. If it escaped, the
    // code below would be skipped and a first load would leave the spinner on for good.
    try {
        auto asked = m_calls.prepare(branch.objectId(), m_member.objectId());
        reply = co_await std::move(asked);
    } catch (const std::exception &error) {
        reply = RestResult::failure(QString::fromUtf8(error.what()));
    } catch (...) {
        reply = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }
    // `self` comes first because m_loads is a member of the screen. An outdated reply changes no
    // field and shows no message, even if it is a failure. False tells the caller that this load
    // was not applied.
    if (!self || !m_loads.isCurrent(load))
        co_return false;

    m_loading = false;
    std::optional<RestResult> failure;
    if (!reply.success) {
        failure = reply;
        // Gives the message dialog and the error view a general text when the reply has none.
        if (!failure->message)
            failure->message = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
    } else {
        // All values are read and checked before any field is written, so an unreadable reply
        // leaves the registers and the amounts as they were.
        const QJsonObject result = reply.result.toObject();
        const QJsonValue registers = result.value(QStringLiteral("kasalar"));
        const std::optional<Money> gift =
            walletXferAmount(result, QStringLiteral("toplamHediyeYukleme"));
        const std::optional<Money> cash =
            walletXferAmount(result, QStringLiteral("toplamNakitYukleme"));
        const std::optional<Money> spent =
            walletXferAmount(result, QStringLiteral("toplamHarcama"));
        const std::optional<Money> transferable =
            walletXferAmount(result, QStringLiteral("aktarilabilecek"));
        // A missing or null list counts as a branch without registers, because toArray() then
        // gives an empty array. Any other kind of value, such as a text, makes the load fail.
        const bool listOk = registers.isUndefined() || registers.isNull() || registers.isArray();
        // A limit that cannot be read is no limit to transfer against.
        if (!reply.result.isObject() || !listOk || !gift || !cash || !spent || !transferable) {
            failure = RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
        } else {
            QList<ServerRecord> kasalar;
            for (const QJsonValue element : registers.toArray()) {
                // Entries that are not objects are skipped without failing the load.
                if (element.isObject())
                    kasalar.append(ServerRecord::fromJson(element.toObject()));
            }
            m_kasalar = kasalar;
            // The chosen register is looked up again by its id, so the selection holds the new
            // record and not the old one. If "k2" was chosen and the new list has just "k1" and
            // "k3", nothing stays selected and the form is incomplete until another is picked.
            if (m_selectedKasa) {
                const QString kept = m_selectedKasa->objectId();
                m_selectedKasa.reset();
                for (const ServerRecord &kasa : std::as_const(m_kasalar)) {
                    if (kasa.objectId() == kept)
                        m_selectedKasa = kasa;
                }
            }
            m_gift = *gift;
            m_cash = *cash;
            m_spent = *spent;
            m_transferable = *transferable;
        }
    }
    // A successful load stores an empty value here and so clears an earlier failure. After a
    // failed one the old amounts remain in their fields, but the body is hidden and formGecerli()
    // refuses.
    m_loadFailure = failure;
    if (failure)
        core::MessageDialog::show(*failure, core::MessageDialogType::error);
    // All three are needed: refresh() touches neither the error view nor the contents of the
    // register drop-down.
    showFailure();
    refreshRegisters();
    refresh();
    // True means that the reply was applied, which includes a failure that was shown.
    co_return true;
}

QCoro::Task<bool> SanalCuzdanKasayaAktar::reload()
{
    // With no branch chosen there is nothing to repeat. Otherwise the same branch is loaded again,
    // which keeps the chosen register if the new list still has it.
    if (!m_selectedBranch)
        co_return false;
    auto loading = subeSec(*m_selectedBranch);
    co_return co_await std::move(loading);
}

void SanalCuzdanKasayaAktar::kasaSec(std::optional<ServerRecord> kasa)
{
    // An empty choice is taken as well and removes the transfer button through refresh().
    m_selectedKasa = std::move(kasa);
    refresh();
    // The drop-down may be the caller: it shows the choice once its handler has returned.
    QPointer<SanalCuzdanKasayaAktar> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                self->refreshRegisters();
        },
        Qt::QueuedConnection);
}

// ----- The amount ---------------------------------------------------------------------------

wallet::TransferAmount SanalCuzdanKasayaAktar::girilenTutar() const
{
    // Read against the limit as it is now, so a new load can change the verdict on text nobody
    // touched: "150" fits a limit of 200 and is above one of 100.
    return wallet::readTransferAmount(m_amountText->text(), m_transferable);
}

QString SanalCuzdanKasayaAktar::tutarHatasi() const
{
    // An empty result means there is nothing to warn about, and refreshWarning() then hides its
    // holder.
    return wallet::transferErrorText(girilenTutar());
}

bool SanalCuzdanKasayaAktar::formGecerli() const
{
    // aktar() takes the branch, the register and the amount out of their optionals on the strength
    // of this check, so a condition dropped here has to be tested there.
    return m_selectedBranch && !m_loadFailure && !m_loading &&
           wallet::transferFormValid(girilenTutar(), m_selectedKasa.has_value());
}

// ----- The transfer -------------------------------------------------------------------------

QCoro::Task<> SanalCuzdanKasayaAktar::aktar()
{
    // Checked again because this can be called without the button being visible. The saving flag
    // turns away a second call while the first is under way or after it has succeeded.
    if (!formGecerli() || m_saving)
        co_return;
    const wallet::TransferAmount amount = girilenTutar();
    QPointer<SanalCuzdanKasayaAktar> self(this);
    // The saving flag stays after the transfer: the button does not come back while the dialog
    // closes.
    const core::SaveBusy busy{.set =
                                  [this](bool on) {
                                      // The refresh follows at once because the action block
                                      // depends on the flag. After a failure the flag drops and
                                      // the button returns with the typed amount still in place.
                                      m_saving = on;
                                      refresh();
                                  },
                              .keepOnSuccess = true};
    // The closure copies all it needs, so what is sent is fixed at the press, whatever is typed or
    // chosen during the call. The key is the one from any failed attempt before, which lets the
    // server recognise a repeat whose first reply was lost.
    QCoro::Task<std::optional<RestResult>> saving = core::awaitedSave(
        this, busy,
        [transfer = m_calls.transfer, memberId = m_member.objectId(), sum = *amount.amount,
         branchId = m_selectedBranch->objectId(), kasaId = m_selectedKasa->objectId(),
         key = m_key] { return transfer(memberId, sum, branchId, kasaId, key); });
    // Without a result the transfer did not go through: the key stays as it is for the next
    // attempt and the dialog stays open. A screen that has gone gets no notice either.
    if (!(co_await std::move(saving)) || !self)
        co_return;
    // A later transfer is a new one and needs its own key, or it could be taken for a repeat of
    // this one.
    m_key = ::core::ApiRequest::newIdempotencyKey();
    core::MessageDialog::show(Lang::txt(QStringLiteral("kredi_kasaya_aktarildi")),
                              core::MessageDialogType::success);
    // Sent while the screen still exists; the operations page passes it on as its own succeeded
    // signal. Closing the dialog comes last, after every use of a member.
    emit transferred();
    if (core::OverlayDialog *dialog = walletXferDialogOf(this))
        dialog->closeWith(true);
}

// ----- For tests ----------------------------------------------------------------------------

widget::SButton *SanalCuzdanKasayaAktar::transferButton() const
{
    // isHidden() reports a widget's own hidden state, whereas isVisible() would also be false
    // while the dialog is not on screen. A hidden parent does not count for it, so the body and
    // the stack page are tested separately.
    if (m_actionBlock->isHidden() || m_body->isHidden() || m_stack->currentIndex() != 1)
        return nullptr;
    return m_transferButton;
}

QString SanalCuzdanKasayaAktar::shownAmountWarning() const
{
    // The last warning stays stored while the body is hidden, so the body has to be asked before
    // reporting it as shown.
    return m_body->isHidden() ? QString() : m_shownWarning;
}

QString SanalCuzdanKasayaAktar::shownGiftNotice() const
{
    return m_giftNotice->isHidden() || m_body->isHidden() ? QString() : m_giftNoticeText->text();
}

QProgressBar *SanalCuzdanKasayaAktar::limitBar() const
{
    // Null stands for a bar the user cannot see: the limit is zero, no branch is chosen, or the
    // load failed.
    return m_limitBox->isHidden() || m_body->isHidden() ? nullptr : m_limitBar;
}

widget::SButton *SanalCuzdanKasayaAktar::retryButton() const
{
    // Null while no failure is shown, because showFailure() clears it together with the error
    // view.
    return m_retry;
}

bool SanalCuzdanKasayaAktar::showsSpinner() const
{
    return m_stack->currentIndex() == 0;
}

} // namespace finans
