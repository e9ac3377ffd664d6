/*
 * Builds a dialog card from a header, a stacked body holder and an optional footer strip, all
 * styled by the dialog's mode. The header and the holders are made once in the constructor, while
 * `rebuild` replaces what the holders contain. With an `onInit`, the first `rebuild` shows a
 * spinner; the first show event starts the preparation, and its end triggers a second `rebuild`
 * that calls the body builder. Builders receive a refresh callback that leads back into `rebuild`.
 * An auto-sized dialog gives its scroll area a minimum size taken from the body, and the card is
 * then fitted to it.
 */
#include "page/framed_dialog.h"

#include "core/async/fire_and_forget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/busy_bar.h"
#include "widget/layout/rebuild.h"

#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace core {

namespace {

QString defaultIcon(DialogMode mode)
{
    switch (mode) {
    case DialogMode::danger:
        return QStringLiteral("error_outline");
    case DialogMode::warning:
        return QStringLiteral("warning_amber");
    case DialogMode::success:
        return QStringLiteral("check_circle_outline");
    case DialogMode::standard:
        break;
    }
    return QStringLiteral("info_outline");
}

QString rgba(const QColor &color)
{
    // The alpha comes first in this form, so translucency survives in the style sheet: white at
    // 0.8 becomes "#ccffffff".
    return color.name(QColor::HexArgb);
}

QWidget *spinner(QWidget *parent)
{
    auto *bar = widget::busyBar(QString(), parent, widget::kNativeBusyBar);
    bar->setFixedSize(48, 6);
    return bar;
}

} // namespace

QColor FramedDialog::modeColor(DialogMode mode)
{
    switch (mode) {
    case DialogMode::danger:
        return tmpl::Template::colorRed();
    case DialogMode::warning:
        return tmpl::Template::colorOrange();
    case DialogMode::success:
        return tmpl::Template::colorGreen();
    case DialogMode::standard:
        break;
    }
    return tmpl::getColors().primary;
}

FramedDialog::FramedDialog(QWidget *window, DialogBodyBuilder body, DialogOptions options)
    : OverlayDialog(window, true)
    , m_builder(std::move(body))
    , m_options(std::move(options))
{
    setCardMaximumSize(m_options.constraints.value_or(QSize(800, 700)));
    // Must be set before `rebuild` below, which would otherwise call the body builder ahead of the
    // preparation.
    m_loading = static_cast<bool>(m_options.onInit);
    auto *layout = cardLayout();
    m_header = buildHeader();
    layout->addWidget(m_header);
    m_bodyHolder = new QStackedWidget(card());
    // With stretch 0 the body keeps the height it asks for; with 1 it takes the card's spare
    // height.
    layout->addWidget(m_bodyHolder, m_options.autoSize ? 0 : 1);
    if (m_options.onBottomWidget) {
        m_footerHolder = new QWidget(card());
        m_footerHolder->setObjectName(QStringLiteral("dialogFooter"));
        m_footerHolder->setAttribute(Qt::WA_StyledBackground);
        auto *footerLayout = new QVBoxLayout(m_footerHolder);
        footerLayout->setContentsMargins(12, 8, 12, 8);
        // `decorate` builds its selector from the object name, so the name has to be set by now.
        decorate(m_footerHolder, m_options.footerStyle, false);
        layout->addWidget(m_footerHolder);
    }
    rebuild();
}

QWidget *FramedDialog::buildHeader()
{
    auto *header = new QWidget(card());
    header->setObjectName(QStringLiteral("dialogHeader"));
    header->setAttribute(Qt::WA_StyledBackground);
    decorate(header, m_options.headerStyle, true);
    // These two styles paint the mode colour behind the text, so title, icon and close button turn
    // white; the others keep the theme's text colour and show the mode in the icon.
    const bool onColour = m_options.headerStyle == DialogHeaderStyle::filled ||
                          m_options.headerStyle == DialogHeaderStyle::gradient;
    const QColor mode = modeColor(m_options.mode);
    const QColor onSurface = tmpl::getColors().onSurface;
    const QColor titleColor = onColour ? QColor(Qt::white) : onSurface;
    QColor subColor = titleColor;
    subColor.setAlphaF(onColour ? 0.8 : 0.6);
    const QColor iconColor = onColour ? QColor(Qt::white) : mode;

    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(16, 12, 8, 12);
    auto *icon = new QLabel(header);
    icon->setObjectName(QStringLiteral("dialogTitleIcon"));
    // An icon from the options is drawn as given; just the default one is tinted with `iconColor`.
    const QIcon titleIcon = m_options.titleIcon.value_or(
        tmpl::MaterialIcon::icon(defaultIcon(m_options.mode), iconColor, 24));
    icon->setPixmap(titleIcon.pixmap(24, 24));
    row->addWidget(icon, 0, Qt::AlignTop);
    auto *texts = new QVBoxLayout;
    m_title = new QLabel(m_options.title, header);
    QFont titleFont = tmpl::getTextTheme().titleLarge.font(QStringLiteral("OpenSans"));
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_title->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(titleColor)));
    texts->addWidget(m_title);
    if (m_options.subTitle) {
        auto *sub = new QLabel(*m_options.subTitle, header);
        sub->setFont(tmpl::getTextTheme().bodyMedium.font(QStringLiteral("OpenSans")));
        sub->setStyleSheet(QStringLiteral("color:%1;").arg(rgba(subColor)));
        texts->addWidget(sub);
    }
    row->addLayout(texts, 1);
    m_close = new QToolButton(header);
    m_close->setObjectName(QStringLiteral("dialogClose"));
    m_close->setAutoRaise(true);
    m_close->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), titleColor));
    connect(m_close, &QToolButton::clicked, this, &QDialog::reject);
    row->addWidget(m_close, 0, Qt::AlignTop);
    return header;
}

// Styles the header or the footer as mirror images: rounded corners lie on the card's outer edge,
// while the minimal line and the shadow face the body.
void FramedDialog::decorate(QWidget *part, DialogHeaderStyle style, bool isHeader) const
{
    const QColor mode = modeColor(m_options.mode);
    QColor faded = mode;
    faded.setAlphaF(0.7);
    const QString id = part->objectName();
    const QString corners =
        isHeader
            ? QStringLiteral("border-top-left-radius:16px;border-top-right-radius:16px;")
            : QStringLiteral("border-bottom-left-radius:16px;border-bottom-right-radius:16px;");
    QString css;
    switch (style) {
    case DialogHeaderStyle::filled:
        css = QStringLiteral("background:%1;").arg(rgba(mode)) + corners;
        break;
    case DialogHeaderStyle::outlined:
        css =
            QStringLiteral("background:transparent;border:2px solid %1;").arg(rgba(mode)) + corners;
        break;
    case DialogHeaderStyle::minimal:
        css = QStringLiteral("background:transparent;border:none;%1:2px solid %2;")
                  .arg(isHeader ? QStringLiteral("border-bottom") : QStringLiteral("border-top"),
                       rgba(mode));
        break;
    case DialogHeaderStyle::elevated: {
        css = QStringLiteral("background:%1;").arg(rgba(tmpl::getColors().surface)) + corners;
        auto *shadow = new QGraphicsDropShadowEffect(part);
        QColor shadowColor = mode;
        shadowColor.setAlphaF(0.2);
        shadow->setColor(shadowColor);
        shadow->setBlurRadius(8);
        shadow->setOffset(0, isHeader ? 2 : -2);
        part->setGraphicsEffect(shadow);
        break;
    }
    case DialogHeaderStyle::gradient:
        // The header runs from full to faded colour and the footer from faded to full.
        css = QStringLiteral("background:qlineargradient(x1:0,y1:0,x2:1,y2:1,stop:0 %1,stop:1 %2);")
                  .arg(rgba(isHeader ? mode : faded), rgba(isHeader ? faded : mode)) +
              corners;
        break;
    }
    // The id selector limits the rule to this widget. Bare declarations would also reach its
    // children, giving each label the border and background.
    part->setStyleSheet(QStringLiteral("#%1{%2}").arg(id, css));
}

// Discards the current body and footer and builds new ones, so state kept inside those widgets is
// lost; what must survive a refresh belongs with the builder's owner.
void FramedDialog::rebuild()
{
    while (m_bodyHolder->count() > 0) {
        QWidget *old = m_bodyHolder->widget(0);
        m_bodyHolder->removeWidget(old);
        // `removeWidget` does not delete. Deletion is deferred because a refresh may come from a
        // signal of a widget inside this very body.
        old->deleteLater();
    }
    m_body = nullptr;
    if (m_footer) {
        m_footer->deleteLater();
        m_footer = nullptr;
    }
    // While the preparation runs neither builder is called, and the footer strip stays hidden
    // until a later pass shows it.
    if (m_loading) {
        auto *holder = new QWidget;
        auto *centre = new QVBoxLayout(holder);
        centre->addWidget(spinner(holder), 0, Qt::AlignCenter);
        m_bodyHolder->addWidget(holder);
        if (m_footerHolder)
            m_footerHolder->hide();
        return;
    }
    // The callback may be kept longer than the dialog: `change` still runs, and the rebuild is
    // skipped once the dialog is gone. The pointer is tested after `change`, which may itself
    // destroy the dialog. An empty `change` just rebuilds.
    const DialogRefresh refresh = [self =
                                       QPointer<FramedDialog>(this)](std::function<void()> change) {
        if (change)
            change();
        if (self)
            self->rebuild();
    };
    m_body = m_builder ? m_builder(this, refresh) : nullptr;
    // Without a builder, or when it returns null, an empty widget stands in, so `m_body` is set
    // whenever loading is over.
    if (!m_body)
        m_body = new QWidget;
    if (m_options.scrollable) {
        auto *scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidget(m_body);
        if (m_options.autoSize)
            sizeScrollToBody(scroll);
        m_bodyHolder->addWidget(scroll);
    } else {
        m_bodyHolder->addWidget(m_body);
    }
    if (m_footerHolder) {
        m_footer = m_options.onBottomWidget(this, refresh);
        if (m_footer) {
            m_footerHolder->layout()->addWidget(m_footer);
            // Shown now rather than on the layout's next turn, so that the card is measured
            // with it.
            m_footer->show();
        }
        m_footerHolder->show();
    }
    // The card was sized for what it showed before (the preparation's spinner, a shorter form):
    // it grows to the new body at once, so that no frame shows the body cut off by the old card,
    // and once more on the next turn, for a part that measures itself only once it is laid out
    // (a wrapped text at its width).
    if (isVisible()) {
        fitCard(false);
        QMetaObject::invokeMethod(
            this, [this] { fitCard(false); }, Qt::QueuedConnection);
    }
}

void FramedDialog::sizeScrollToBody(QScrollArea *scroll)
{
    // A scroll area measures its body once and offers no more than a few lines; an auto-sized
    // card asks for the whole body, up to its largest size.
    const QSize limit = m_options.constraints.value_or(QSize(800, 700));
    QSize wanted = m_body->sizeHint().expandedTo(m_body->minimumSize());
    // Room for the vertical bar is added, so that its appearance does not squeeze the body's
    // width.
    wanted.rwidth() += scroll->verticalScrollBar()->sizeHint().width();
    const int chrome =
        m_header->sizeHint().height() + (m_footerHolder ? m_footerHolder->sizeHint().height() : 0);
    // The header and footer are taken off the height limit first. With a limit of 800x700 and 110
    // of header and footer, a body wanting 415x900 gets 415x590. The last step keeps the earlier
    // minimum, so a body that later needs just 300 stays at 590; a rebuild starts afresh with a
    // new scroll area.
    scroll->setMinimumSize(
        wanted.boundedTo(QSize(limit.width(), std::max(0, limit.height() - chrome)))
            .expandedTo(scroll->minimumSize()));
}

void FramedDialog::fitToBody()
{
    if (!m_body || !m_options.autoSize)
        return;
    const auto fit = [this] {
        // Looked up on each run, since a rebuild between the direct and the queued run swaps the
        // scroll area.
        auto *scroll =
            m_body ? qobject_cast<QScrollArea *>(m_bodyHolder->currentWidget()) : nullptr;
        if (!scroll)
            return;
        // Applies pending layout changes first, so that the size hint counts rows just added or
        // removed.
        if (QLayout *layout = m_body->layout())
            layout->activate();
        sizeScrollToBody(scroll);
        // The card measures its layouts, which have not yet seen the scroll area's new minimum.
        m_bodyHolder->layout()->invalidate();
        m_bodyHolder->updateGeometry();
        cardLayout()->invalidate();
        cardLayout()->activate();
        if (isVisible())
            fitCard(false);
    };
    // Now, and once more on the next turn: widgets just added to a shown body are shown (and
    // counted in its size) only then.
    fit();
    // Tied to `this`, so the queued run is dropped if the dialog is destroyed first.
    QMetaObject::invokeMethod(this, fit, Qt::QueuedConnection);
}

void FramedDialog::showEvent(QShowEvent *event)
{
    OverlayDialog::showEvent(event);
    // The preparation starts with the first show rather than in the constructor; the flag keeps a
    // dialog hidden and shown again from running it twice.
    if (m_options.onInit && !m_initStarted) {
        m_initStarted = true;
        fireAndForget(runInit(this, m_options.onInit), "dialog onInit");
    }
}

// Static with a guarded pointer, because the coroutine can outlast the dialog. `onInit` is taken
// by value, so the callable and its captures live in the coroutine's frame while it is suspended.
QCoro::Task<> FramedDialog::runInit(QPointer<FramedDialog> self,
                                    std::function<QCoro::Task<>()> onInit)
{
    try {
        co_await onInit();
    } catch (const std::exception &) {
        // The body shows either way; the preparation reports its own failure.
    }
    if (!self)
        co_return;
    // Cleared before `rebuild`, which would otherwise put the spinner back.
    self->m_loading = false;
    self->rebuild();
}

} // namespace core
