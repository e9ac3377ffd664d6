#include "module/geciskontrol/view/widget/turnike_komut_paneli.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/geciskontrol/api/turnike_api.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/button/page_nav_button.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/layout/rebuild.h"
#include "widget/style/material_glyph.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QDialog>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

namespace geciskontrol {

using core::Lang;

namespace {

constexpr int tkCardMaxWidth = 300;
const QString tkTwoArrows = QStringLiteral("compare_arrows");

QCoro::Task<core::RestResult> tkUnavailable()
{
    co_return core::RestResult::failure(Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
}

// A call of the seam, or a failure when a test left it out.
template <typename Call, typename... Args>
std::function<QCoro::Task<core::RestResult>()> tkBind(const Call &call, Args... args)
{
    return [call, args...]() -> QCoro::Task<core::RestResult> {
        if (!call)
            return tkUnavailable();
        return call(args...);
    };
}

// The centred spinner shown while a list loads or a pass is in flight.
QWidget *tkLoadingView(QWidget *parent)
{
    auto *view = new QWidget(parent);
    auto *column = new QVBoxLayout(view);
    column->setContentsMargins(0, 16, 0, 16);
    column->addWidget(new widget::BusySpinner(32, view), 0, Qt::AlignHCenter);
    return view;
}

// A list that could not be fetched: the request's error view with the reason and the retry.
QWidget *tkFailureView(QWidget *parent, QLabel **reason, QWidget **retry,
                       std::function<void()> onRetry)
{
    widget::SButton *button = shell::retryButton(std::move(onRetry));
    button->setObjectName(QStringLiteral("turnikeKomutRetry"));
    auto *view = new shell::ApiErrorWidget(core::RestResult::failure(QString()), button, parent);
    view->setObjectName(QStringLiteral("turnikeKomutFailure"));
    *reason = view->messageLabel();
    (*reason)->setObjectName(QStringLiteral("turnikeKomutFailureText"));
    (*reason)->setTextFormat(Qt::PlainText);
    *retry = button;
    return view;
}

// The turnstile's name on the primary colour: the name button of both panels.
widget::SPageNavButtonSecondary *tkNameButton(const QString &label, std::function<void()> onTap,
                                              QWidget *parent)
{
    auto *button = new widget::SPageNavButtonSecondary(
        {.label = label,
         .icon = widget::materialGlyph(tkTwoArrows),
         .onTab = [onTap = std::move(onTap)](bool, const QString &) { onTap(); }},
        parent);
    button->setObjectName(QStringLiteral("turnikeKomutName"));
    button->setAccessibleName(label);
    return button;
}

// A bar in the theme's primary colour, at most a card wide, centred in `row`.
QFrame *tkPrimaryBar(QWidget *parent)
{
    auto *bar = new QFrame(parent);
    bar->setObjectName(QStringLiteral("turnikeKomutBar"));
    bar->setStyleSheet(QStringLiteral("#turnikeKomutBar{background:%1;border-radius:8px;}")
                           .arg(widget::cssColor(widget::style::scheme().primary)));
    return bar;
}

// Centres `child` (at most a card wide) in a full-width row.
QWidget *tkCentred(QWidget *child, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    child->setParent(row);
    child->setMaximumWidth(tkCardMaxWidth);
    // The child takes the width up to its largest; what is left goes to both sides alike.
    layout->addStretch(1);
    layout->addWidget(child, 1000);
    layout->addStretch(1);
    return row;
}

// The command dialog's circular button: a ring in the command's colour around its icon, the
// label below. The whole column takes the tap.
class tkCommandButton final : public QAbstractButton
{
public:
    tkCommandButton(const TurnikeKomutu &command, QWidget *parent)
        : QAbstractButton(parent)
        , m_command(command)
    {
        setText(Lang::txt(QString(command.labelKey)));
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
        setObjectName(QStringLiteral("turnikeKomut_") + QString(command.key));
        setProperty("command", QString(command.key));
        setAccessibleName(text());
        QFont labelFont = font();
        labelFont.setPixelSize(13);
        labelFont.setWeight(QFont::DemiBold);
        setFont(labelFont);
        m_icon = tmpl::MaterialIcon::pixmap(QString(command.icon), command.color, kIcon,
                                            devicePixelRatioF());
    }

    QSize sizeHint() const override
    {
        const QRect text = fontMetrics().boundingRect(
            QRect(0, 0, kWidth, 200), Qt::AlignHCenter | Qt::TextWordWrap, this->text());
        return {kWidth, kCircle + 6 + text.height() + 4};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF circle((width() - kCircle) / 2.0 + 0.75, 0.75, kCircle - 1.5, kCircle - 1.5);
        QColor fill = m_command.color;
        fill.setAlphaF(isDown() ? 0.24 : 0.12);
        painter.setBrush(fill);
        painter.setPen(QPen(m_command.color, 1.5));
        painter.drawEllipse(circle);
        if (hasFocus()) {
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(widget::style::withOpacity(m_command.color, 0.5), 1, Qt::DotLine));
            painter.drawEllipse(circle.adjusted(-0.5, -0.5, 0.5, 0.5));
        }
        const QSizeF iconSize = QSizeF(m_icon.size()) / m_icon.devicePixelRatio();
        painter.drawPixmap(QPointF(circle.center().x() - iconSize.width() / 2,
                                   circle.center().y() - iconSize.height() / 2),
                           m_icon);
        painter.setPen(widget::style::scheme().onSurface);
        painter.drawText(QRect(0, kCircle + 6, width(), height() - kCircle - 6),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
    }

private:
    static constexpr int kCircle = 70;
    static constexpr int kIcon = 36;
    static constexpr int kWidth = 120;
    TurnikeKomutu m_command;
    QPixmap m_icon;
};

core::OverlayDialog *tkEnclosingOverlay(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

QDialog *tkEnclosingDialog(QWidget *widget)
{
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<QDialog *>(object))
            return dialog;
    }
    return nullptr;
}

// The body of the command dialog: the commands in their rows, spaced evenly.
QWidget *tkCommandGrid(QWidget *dialogContext)
{
    auto *grid = new QWidget;
    grid->setObjectName(QStringLiteral("turnikeKomutGrid"));
    auto *column = new QVBoxLayout(grid);
    column->setContentsMargins(8, 16, 8, 16);
    column->setSpacing(18);
    QPointer<QWidget> context(dialogContext);
    int row = 0;
    QHBoxLayout *line = nullptr;
    for (const TurnikeKomutu &command : turnikeKomutlari()) {
        if (command.row != row) {
            if (line)
                line->addStretch(1);
            row = command.row;
            line = new QHBoxLayout;
            line->setSpacing(0);
            column->addLayout(line);
        }
        line->addStretch(1);
        auto *button = new tkCommandButton(command, grid);
        const QString key(command.key);
        QObject::connect(button, &QAbstractButton::clicked, button, [button, key] {
            if (core::OverlayDialog *dialog = tkEnclosingOverlay(button))
                dialog->closeWith(key);
        });
        line->addWidget(button);
    }
    if (line)
        line->addStretch(1);
    return grid;
}

// The chevron that points along (or against) the reading direction.
QString tkChevron(bool forward)
{
    const bool rightToLeft = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    return forward != rightToLeft ? QStringLiteral("chevron_right")
                                  : QStringLiteral("chevron_left");
}

// Lets the framed dialog around `panel` grow to what the panel shows now: the dialog sized its
// card for the spinner the panel showed when it opened. Never shrinks, never beyond the
// window or the dialog's largest size.
void tkGrowEnclosingCard(QWidget *panel)
{
    QPointer<QWidget> guard(panel);
    QMetaObject::invokeMethod(
        panel,
        [guard] {
            if (!guard)
                return;
            core::OverlayDialog *dialog = tkEnclosingOverlay(guard.data());
            if (!dialog || !dialog->isVisible())
                return;
            // The panel sits in the dialog's scroll area (whose size hint stays what it measured
            // first): grow the card by what the panel lacks in the viewport.
            QWidget *card = dialog->card();
            QWidget *viewport = guard->parentWidget();
            while (viewport && viewport != card &&
                   !qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()))
                viewport = viewport->parentWidget();
            if (!viewport || viewport == card)
                viewport = guard.data();
            const QSize lacking = (guard->sizeHint() - viewport->size()).expandedTo(QSize(0, 0));
            const QSize wanted = (card->size() + lacking)
                                     .boundedTo(dialog->size() - QSize(32, 32))
                                     .boundedTo(card->maximumSize());
            if (wanted == card->size())
                return;
            card->resize(wanted);
            card->move((dialog->width() - wanted.width()) / 2,
                       (dialog->height() - wanted.height()) / 2);
        },
        Qt::QueuedConnection);
}

// The v3 "status" of a member pass: the number 1 is a pass; a text "1" is not.
bool tkPassed(const QJsonValue &status)
{
    return status.isDouble() && status.toDouble() == 1.0;
}

} // namespace

// ---- calls and commands ---------------------------------------------------------------------

TurnikeKomutCalls TurnikeKomutCalls::overApi()
{
    auto api = std::make_shared<TurnstileApi>();
    TurnikeKomutCalls calls;
    calls.komutVerilebilirTurnikeler = [api] { return api->komutVerilebilirTurnikeler(); };
    calls.turnstileCommandV1 = [api](QString command, QString turnstileId) {
        return api->turnstileCommandV1(std::move(command), std::move(turnstileId));
    };
    calls.turnstileCommandV3 = [api](QString command, QString turnstileId) {
        return api->turnstileCommandV3(std::move(command), std::move(turnstileId));
    };
    calls.turnstileUserCommandV1 = [api](QString deviceId, QString userId) {
        return api->turnstileUserCommandV1(std::move(deviceId), std::move(userId));
    };
    calls.turnstileUserCommandV3 = [api](QString deviceId, QString userId) {
        return api->turnstileUserCommandV3(std::move(deviceId), std::move(userId));
    };
    return calls;
}

const QList<TurnikeKomutu> &turnikeKomutlari()
{
    // Material shades: amber 800, green 600/400, red 600/400, grey 800, blue-grey 600,
    // orange 800.
    static const QList<TurnikeKomutu> commands{
        {komut::tekCiftYonAc, QLatin1StringView("cift_yone_ac"),
         QLatin1StringView("compare_arrows"), QColor(0xFF, 0x8F, 0x00), 1},
        {komut::giris, QLatin1StringView("giris"), QLatin1StringView("login"),
         QColor(0x43, 0xA0, 0x47), 2},
        {komut::cikis, QLatin1StringView("cikis"), QLatin1StringView("logout"),
         QColor(0xE5, 0x39, 0x35), 2},
        {komut::girisSerbest, QLatin1StringView("giris_serbest"), QLatin1StringView("lock_open"),
         QColor(0x66, 0xBB, 0x6A), 3},
        {komut::cikisSerbest, QLatin1StringView("cikis_serbest"), QLatin1StringView("lock_open"),
         QColor(0xEF, 0x53, 0x50), 3},
        {komut::girisCikisKilitle, QLatin1StringView("giris_cikis_kilitle"),
         QLatin1StringView("lock"), QColor(0x42, 0x42, 0x42), 4},
        {komut::girisCikisSerbest, QLatin1StringView("giris_cikis_serbest"),
         QLatin1StringView("sync_alt"), QColor(0x54, 0x6E, 0x7A), 4},
        {komut::restart, QLatin1StringView("yeniden_baslat"), QLatin1StringView("refresh"),
         QColor(0xEF, 0x6C, 0x00), 5},
    };
    return commands;
}

// ---- the frame both panels share -----------------------------------------------------------

KomutPaneliFrame::KomutPaneliFrame(TurnikeKomutCalls calls, const QString &objectName,
                                   QWidget *parent)
    : QWidget(parent)
    , m_calls(std::move(calls))
{
    setObjectName(objectName);
    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_loading = tkLoadingView(this);
    m_column->addWidget(m_loading);
    QPointer<KomutPaneliFrame> self = this;
    m_failure = tkFailureView(this, &m_failureText, &m_retry, [self] {
        if (self)
            self->reload();
    });
    m_column->addWidget(m_failure);
    m_failure->hide();
}

void KomutPaneliFrame::setPhase(KomutPaneliPhase phase)
{
    m_phase = phase;
    m_loading->setVisible(phase == KomutPaneliPhase::loading);
    m_failure->setVisible(phase == KomutPaneliPhase::failed);
    if (QWidget *content = contentView())
        content->setVisible(phase == KomutPaneliPhase::shown);
}

void KomutPaneliFrame::reload()
{
    core::fireAndForget(load(), "turnstile command panel load");
}

QCoro::Task<> KomutPaneliFrame::load()
{
    const quint64 request = m_requests.next();
    onLoadStarted();
    setPhase(KomutPaneliPhase::loading);
    QCoro::Task<core::CallOutcome> waiting = core::awaitLatestCall(
        this, m_requests, request, tkBind(m_calls.komutVerilebilirTurnikeler));
    const core::CallOutcome outcome = co_await std::move(waiting);
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        // A list that did not arrive is not a club without turnstiles.
        onLoadFailed();
        m_failureText->setText(outcome.failureNotice());
        setPhase(KomutPaneliPhase::failed);
        tkGrowEnclosingCard(this);
        emit loadFinished();
        co_return;
    }
    QList<TurnikeRecord> v1;
    QList<TurnikeRecord> v3;
    for (const TurnikeRecord &record : readTurnikeler(outcome.result.result))
        (record.generation == TurnikeGeneration::v1 ? v1 : v3).append(record);
    showTurnstiles(std::move(v1), std::move(v3));
    emit loadFinished();
}

QString KomutPaneliFrame::failureText() const
{
    return m_phase == KomutPaneliPhase::failed ? m_failureText->text() : QString();
}

// ---- the desk's panel -----------------------------------------------------------------------

TurnikeKomutPaneli::TurnikeKomutPaneli(QWidget *parent)
    : TurnikeKomutPaneli(TurnikeKomutCalls::overApi(), parent)
{}

TurnikeKomutPaneli::TurnikeKomutPaneli(TurnikeKomutCalls calls, QWidget *parent)
    : KomutPaneliFrame(std::move(calls), QStringLiteral("turnikeKomutPaneli"), parent)
{
    reload();
}

void TurnikeKomutPaneli::showTurnstiles(QList<TurnikeRecord> v1, QList<TurnikeRecord> v3)
{
    m_v1.clear();
    m_v3.clear();
    for (TurnikeRecord &record : v1)
        m_v1.append({std::move(record), false});
    for (TurnikeRecord &record : v3)
        m_v3.append({std::move(record), false});
    buildCards();
    setPhase(m_v1.isEmpty() && m_v3.isEmpty() ? KomutPaneliPhase::empty : KomutPaneliPhase::shown);
}

void TurnikeKomutPaneli::buildCards()
{
    widget::retireWidget(m_content);
    m_cards.clear();
    if (m_v1.isEmpty() && m_v3.isEmpty())
        return;
    const widget::SchemeColors colors = widget::style::scheme();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 8);
    column->setSpacing(10);
    auto *header = new QHBoxLayout;
    header->setContentsMargins(4, 0, 4, 0);
    header->setSpacing(8);
    // In the theme's colours of the moment: the panel stays while the mode switches.
    header->addWidget(widget::themedIconLabel(
        tkTwoArrows,
        [] {
            const widget::SchemeColors now = widget::style::scheme();
            return tmpl::legibleOn(now.primary, now.surface);
        },
        22, body));
    QLabel *title = widget::themedTextLabel(
        Lang::txt(QStringLiteral("turnikeler")), 15, true,
        [] { return widget::style::scheme().onSurface; }, body);
    title->setObjectName(QStringLiteral("turnikeKomutTitle"));
    title->setAlignment(widget::lineStart());
    header->addWidget(title, 1);
    column->addLayout(header);
    auto *divider = new QFrame(body);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background:%1;border:none;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.3))));
    column->addWidget(divider);
    for (const KomutTurnikesi &turnstile : std::as_const(m_v3))
        column->addWidget(tkCentred(buildCard(turnstile), body));
    for (const KomutTurnikesi &turnstile : std::as_const(m_v1))
        column->addWidget(tkCentred(buildCard(turnstile), body));
    auto *container = new widget::SContentPrimaryContainer(body, {}, this);
    container->setObjectName(QStringLiteral("turnikeKomutContent"));
    m_content = container;
    m_column->addWidget(container);
}

QWidget *TurnikeKomutPaneli::buildCard(const KomutTurnikesi &turnstile)
{
    const widget::SchemeColors colors = widget::style::scheme();
    const TurnikeGeneration generation = turnstile.record.generation;
    const QString id = turnstile.record.objectId;
    QPointer<TurnikeKomutPaneli> self = this;
    const auto action = [self, generation, id](const QString &command) {
        return [self, generation, id, command] {
            if (self)
                self->onCardAction(generation, id, command);
        };
    };

    Card entry{generation, id, {}, {}, {}, {}};
    auto *card = new QWidget;
    card->setObjectName(QStringLiteral("turnikeKomutKart"));
    card->setProperty("turnstileId", id);
    card->setProperty("generation", QString(generationKey(generation)));
    entry.card = card;
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);

    // Top bar: the name (or the progress while a command is out), a separator, the gear.
    QFrame *bar = tkPrimaryBar(card);
    auto *barRow = new QHBoxLayout(bar);
    barRow->setContentsMargins(4, 4, 4, 4);
    barRow->setSpacing(6);
    auto *name = tkNameButton(turnstile.record.label, action(QString(komut::giris)), bar);
    entry.nameButton = name;
    barRow->addWidget(name, 1);
    auto *progress = new QWidget(bar);
    progress->setObjectName(QStringLiteral("turnikeKomutSending"));
    progress->setMinimumHeight(45);
    auto *progressRow = new QHBoxLayout(progress);
    progressRow->setContentsMargins(0, 0, 0, 0);
    progressRow->addWidget(
        new widget::BusySpinner(26, {.colour = colors.onPrimary, .track = true}, progress), 0,
        Qt::AlignCenter);
    entry.progress = progress;
    barRow->addWidget(progress, 1);
    barRow->addWidget(widget::divider(bar, widget::DividerLook().vertical().withColour(
                                               widget::style::withOpacity(colors.onPrimary, 0.5))));
    auto *gear = new widget::SIconButton(
        widget::Icons::settings,
        [self, generation, id](bool, const QString &) {
            if (self)
                self->onGear(generation, id);
        },
        {.iconColor = colors.onPrimary, .hideBorder = true}, bar);
    gear->setObjectName(QStringLiteral("turnikeKomutAyar"));
    gear->setAccessibleName(Lang::txt(QStringLiteral("turnike_komutlari")));
    gear->setToolTip(gear->accessibleName());
    entry.actions.append(gear);
    barRow->addWidget(gear, 0, Qt::AlignVCenter);
    column->addWidget(bar);

    // The three quick commands.
    auto *quick = new QHBoxLayout;
    quick->setSpacing(8);
    const struct
    {
        QLatin1StringView command;
        const char *label;
        QString icon;
        const char *objectName;
    } quickCommands[] = {
        {komut::tekCiftYonAc, "cift_yone_ac", tkTwoArrows, "turnikeKomutCiftYon"},
        {komut::giris, "giris", tkChevron(true), "turnikeKomutGiris"},
        {komut::cikis, "cikis", tkChevron(false), "turnikeKomutCikis"},
    };
    // The tint over the card, and an icon that stays readable on it in dark mode, where some
    // templates' primaries are too dark for the dark surface. The icon is the button's only
    // label: it reads as text does.
    const QColor quickFill = widget::style::withOpacity(colors.primary, 0.12);
    const QColor quickIcon =
        tmpl::legibleOn(colors.primary, tmpl::flattened(quickFill, widget::contentPanelColor()));
    for (const auto &quickCommand : quickCommands) {
        QPushButton *button = widget::flatButton(QString(), quickFill, quickIcon, card);
        button->setIcon(tmpl::MaterialIcon::icon(quickCommand.icon, quickIcon, 24));
        button->setIconSize(QSize(24, 24));
        button->setObjectName(QLatin1String(quickCommand.objectName));
        const QString label = Lang::txt(QLatin1String(quickCommand.label));
        button->setToolTip(label);
        button->setAccessibleName(label);
        button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        QObject::connect(button, &QPushButton::clicked, button,
                         action(QString(quickCommand.command)));
        entry.actions.append(button);
        quick->addWidget(button, 1);
    }
    column->addLayout(quick);
    auto *divider = new QFrame(card);
    divider->setFixedHeight(1);
    divider->setStyleSheet(
        QStringLiteral("background:%1;border:none;")
            .arg(widget::cssColor(widget::style::withOpacity(colors.outline, 0.3))));
    column->addWidget(divider);

    m_cards.append(entry);
    showCardState(generation, id);
    return card;
}

void TurnikeKomutPaneli::showCardState(TurnikeGeneration generation, const QString &turnstileId)
{
    const KomutTurnikesi *turnstile = find(generation, turnstileId);
    const bool sending = turnstile && turnstile->commandSending;
    for (const Card &entry : std::as_const(m_cards)) {
        if (entry.generation != generation || entry.turnstileId != turnstileId)
            continue;
        if (entry.nameButton)
            entry.nameButton->setVisible(!sending);
        if (entry.progress)
            entry.progress->setVisible(sending);
        for (const QPointer<QWidget> &button : entry.actions) {
            if (button)
                button->setEnabled(!sending);
        }
    }
}

const KomutTurnikesi *TurnikeKomutPaneli::find(TurnikeGeneration generation,
                                               const QString &turnstileId) const
{
    for (const KomutTurnikesi &turnstile : generation == TurnikeGeneration::v1 ? m_v1 : m_v3) {
        if (turnstile.record.objectId == turnstileId)
            return &turnstile;
    }
    return nullptr;
}

bool TurnikeKomutPaneli::isCommandSending(const QString &turnstileId) const
{
    for (const QList<KomutTurnikesi> *list : {&m_v1, &m_v3}) {
        for (const KomutTurnikesi &turnstile : *list) {
            if (turnstile.record.objectId == turnstileId)
                return turnstile.commandSending;
        }
    }
    return false;
}

void TurnikeKomutPaneli::setTurnstileCommandStatus(const QString &turnstileId, bool flag)
{
    for (QList<KomutTurnikesi> *list : {&m_v1, &m_v3}) {
        for (KomutTurnikesi &turnstile : *list) {
            if (turnstile.record.objectId != turnstileId)
                continue;
            turnstile.commandSending = flag;
            // Only this turnstile's card changes; the others stay usable.
            showCardState(turnstile.record.generation, turnstileId);
            return;
        }
    }
}

void TurnikeKomutPaneli::onCardAction(TurnikeGeneration generation, const QString &turnstileId,
                                      const QString &command)
{
    const KomutTurnikesi *turnstile = find(generation, turnstileId);
    if (!turnstile || turnstile->commandSending)
        return;
    core::fireAndForget(
        [](QPointer<TurnikeKomutPaneli> self, TurnikeGeneration generation, QString command,
           QString id) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<bool> sent = self->sendCommand(generation, command, id);
            co_await std::move(sent);
        }(this, generation, command, turnstileId),
        "turnstile command");
}

void TurnikeKomutPaneli::onGear(TurnikeGeneration generation, const QString &turnstileId)
{
    const KomutTurnikesi *turnstile = find(generation, turnstileId);
    if (!turnstile || turnstile->commandSending)
        return;
    core::fireAndForget(runGear(generation, turnstileId), "turnstile command dialog");
}

QCoro::Task<> TurnikeKomutPaneli::runGear(TurnikeGeneration generation, QString turnstileId)
{
    QPointer<TurnikeKomutPaneli> self = this;
    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("turnike_komutlari"));
    options.titleIcon = tmpl::MaterialIcon::icon(tkTwoArrows, Qt::white, 24);
    options.constraints = QSize(360, 700);
    // The whole set at once where the window allows it.
    options.autoSize = true;
    core::DialogBodyBuilder body = [](core::Context context, core::DialogRefresh) {
        return tkCommandGrid(context);
    };
    QCoro::Task<QVariant> shown =
        core::Manager::openDialog(std::move(body), this, std::move(options));
    const QVariant chosen = co_await std::move(shown);
    const QString command = chosen.toString();
    // Closed without a choice, or the panel went meanwhile: nothing is sent.
    if (!self || command.isEmpty())
        co_return;
    QCoro::Task<bool> sent = self->sendCommand(generation, command, turnstileId);
    co_await std::move(sent);
}

QCoro::Task<bool> TurnikeKomutPaneli::turnstileCommandV1(QString command, QString turnstileId)
{
    return sendCommand(TurnikeGeneration::v1, std::move(command), std::move(turnstileId));
}

QCoro::Task<bool> TurnikeKomutPaneli::turnstileCommandV3(QString command, QString turnstileId)
{
    return sendCommand(TurnikeGeneration::v3, std::move(command), std::move(turnstileId));
}

QCoro::Task<bool> TurnikeKomutPaneli::sendCommand(TurnikeGeneration generation, QString command,
                                                  QString turnstileId)
{
    setTurnstileCommandStatus(turnstileId, true);
    const auto &call = generation == TurnikeGeneration::v1 ? m_calls.turnstileCommandV1
                                                           : m_calls.turnstileCommandV3;
    QCoro::Task<core::CallOutcome> waiting =
        core::awaitCall(this, tkBind(call, command, turnstileId));
    const core::CallOutcome outcome = co_await std::move(waiting);
    // A panel that went meanwhile has no card and no window to tell.
    if (!outcome.ownerAlive)
        co_return false;
    setTurnstileCommandStatus(turnstileId, false);
    const bool accepted = outcome.ok();
    if (accepted) {
        widget::Template::showToastAlert(this, QStringLiteral("turnikeye_komut_gonderildi"),
                                         {.type = QStringLiteral("success")});
    } else if (outcome.thrown) {
        widget::Template::showSystemError(this, QVariant(*outcome.thrown));
    } else {
        widget::Template::showToastAlert(
            this, outcome.result.messageOr(QStringLiteral("islem_basarisiz_oldu")));
    }
    emit commandFinished(turnstileId, command, accepted);
    co_return accepted;
}

QWidget *TurnikeKomutPaneli::card(TurnikeGeneration generation, const QString &turnstileId) const
{
    for (const Card &entry : m_cards) {
        if (entry.generation == generation && entry.turnstileId == turnstileId)
            return entry.card;
    }
    return nullptr;
}

QList<QWidget *> TurnikeKomutPaneli::cards() const
{
    QList<QWidget *> shown;
    for (const Card &entry : m_cards) {
        if (entry.card)
            shown.append(entry.card);
    }
    return shown;
}

// ---- the member's panel ---------------------------------------------------------------------

TurnikeKullaniciKomutPaneli::TurnikeKullaniciKomutPaneli(QString objectId, QWidget *parent)
    : TurnikeKullaniciKomutPaneli(std::move(objectId), TurnikeKomutCalls::overApi(), parent)
{}

TurnikeKullaniciKomutPaneli::TurnikeKullaniciKomutPaneli(QString objectId, TurnikeKomutCalls calls,
                                                         QWidget *parent)
    : KomutPaneliFrame(std::move(calls), QStringLiteral("turnikeKullaniciKomutPaneli"), parent)
    , m_objectId(std::move(objectId))
{
    reload();
}

void TurnikeKullaniciKomutPaneli::setBusy(bool busy)
{
    m_busy = busy;
    if (busy) {
        setPhase(KomutPaneliPhase::loading);
        return;
    }
    if (!m_listLoaded)
        return;
    setPhase(m_v1.isEmpty() && m_v3.isEmpty() ? KomutPaneliPhase::empty : KomutPaneliPhase::shown);
}

void TurnikeKullaniciKomutPaneli::showTurnstiles(QList<TurnikeRecord> v1, QList<TurnikeRecord> v3)
{
    m_v1 = std::move(v1);
    m_v3 = std::move(v3);
    m_listLoaded = true;
    buildEntries();
    setBusy(false);
    tkGrowEnclosingCard(this);
}

void TurnikeKullaniciKomutPaneli::buildEntries()
{
    widget::retireWidget(m_list);
    m_entries.clear();
    if (m_v1.isEmpty() && m_v3.isEmpty())
        return;
    auto *list = new QWidget(this);
    list->setObjectName(QStringLiteral("turnikeKullaniciKomutListe"));
    auto *column = new QVBoxLayout(list);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(10);
    QPointer<TurnikeKullaniciKomutPaneli> self = this;
    const auto addEntry = [&](const TurnikeRecord &record) {
        QFrame *bar = tkPrimaryBar(list);
        bar->setProperty("turnstileId", record.objectId);
        bar->setProperty("generation", QString(generationKey(record.generation)));
        auto *row = new QHBoxLayout(bar);
        row->setContentsMargins(4, 4, 4, 4);
        const TurnikeGeneration generation = record.generation;
        const QString deviceId = record.memberPassDeviceId();
        auto *name = tkNameButton(
            record.label,
            [self, generation, deviceId] {
                if (!self || self->m_busy)
                    return;
                core::fireAndForget(
                    [](QPointer<TurnikeKullaniciKomutPaneli> panel, TurnikeGeneration generation,
                       QString deviceId) -> QCoro::Task<> {
                        if (!panel)
                            co_return;
                        QCoro::Task<bool> sent = panel->sendPass(generation, deviceId);
                        co_await std::move(sent);
                    }(self, generation, deviceId),
                    "member turnstile pass");
            },
            bar);
        name->setProperty("turnstileId", record.objectId);
        row->addWidget(name);
        m_entries.append(name);
        column->addWidget(tkCentred(bar, list));
    };
    for (const TurnikeRecord &record : std::as_const(m_v3))
        addEntry(record);
    for (const TurnikeRecord &record : std::as_const(m_v1))
        addEntry(record);
    m_list = list;
    m_column->addWidget(list);
}

QCoro::Task<bool> TurnikeKullaniciKomutPaneli::turnstileCommandV1(QString deviceId)
{
    return sendPass(TurnikeGeneration::v1, std::move(deviceId));
}

QCoro::Task<bool> TurnikeKullaniciKomutPaneli::turnstileCommandV3(QString deviceId)
{
    return sendPass(TurnikeGeneration::v3, std::move(deviceId));
}

QCoro::Task<bool> TurnikeKullaniciKomutPaneli::sendPass(TurnikeGeneration generation,
                                                        QString deviceId)
{
    QPointer<TurnikeKullaniciKomutPaneli> self(this);
    const auto &call = generation == TurnikeGeneration::v1 ? m_calls.turnstileUserCommandV1
                                                           : m_calls.turnstileUserCommandV3;
    // Busy on after an answer: the dialog closes, or the refusal below clears it.
    QCoro::Task<std::optional<core::RestResult>> sending =
        core::awaitedSave(this, {.set = [this](bool on) { setBusy(on); }, .keepOnSuccess = true},
                          tkBind(call, deviceId, m_objectId));
    const std::optional<core::RestResult> sent = co_await std::move(sending);
    // The dialog was closed meanwhile: nothing here to update.
    if (!self)
        co_return false;
    if (!sent) {
        emit passRefused();
        co_return false;
    }
    if (generation == TurnikeGeneration::v3) {
        const QJsonObject answer = sent->result.toObject();
        if (!tkPassed(answer.value(QLatin1String("status")))) {
            // The server answered, but the member may not pass: say why, offer the list again.
            QString reason = answer.value(QLatin1String("error")).toString();
            if (reason.trimmed().isEmpty())
                reason = Lang::txt(QStringLiteral("islem_basarisiz_oldu"));
            core::MessageDialog::show(QVariant(reason), core::MessageDialogType::error);
            setBusy(false);
            emit passRefused();
            co_return true;
        }
        QString message = answer.value(QLatin1String("message")).toString();
        if (message.isEmpty())
            message = Lang::txt(QStringLiteral("onaylandi"));
        core::MessageDialog::show(QVariant(message), core::MessageDialogType::success);
    } else {
        core::MessageDialog::show(QVariant(Lang::txt(QStringLiteral("turnikeye_komut_gonderildi"))),
                                  core::MessageDialogType::success);
    }
    emit passAccepted();
    closeSurroundingDialog();
    co_return true;
}

void TurnikeKullaniciKomutPaneli::closeSurroundingDialog()
{
    if (core::OverlayDialog *dialog = tkEnclosingOverlay(this)) {
        dialog->closeWith(true);
        return;
    }
    if (QDialog *dialog = tkEnclosingDialog(this)) {
        dialog->accept();
        return;
    }
    // No dialog to close (the panel placed on its own): the list comes back rather than a
    // spinner that never ends.
    setBusy(false);
}

QList<QWidget *> TurnikeKullaniciKomutPaneli::entries() const
{
    QList<QWidget *> shown;
    for (const QPointer<QWidget> &entry : m_entries) {
        if (entry)
            shown.append(entry);
    }
    return shown;
}

// ---- factories ------------------------------------------------------------------------------

QWidget *createTurnikeKomutPaneli()
{
    return new TurnikeKomutPaneli;
}

QWidget *createTurnikeKullaniciKomutPaneli(const QString &userId)
{
    return new TurnikeKullaniciKomutPaneli(userId);
}

} // namespace geciskontrol
