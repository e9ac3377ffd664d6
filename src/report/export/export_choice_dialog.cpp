/*
 * Asks the user to pick one of a few choices on a card that slides up from the bottom of a
 * darkened window. `askKind` and `askRows` prepare the choices, and `ask` shows the dialog and
 * waits without blocking. A button stores its value and accepts; a press outside the card rejects.
 * The caller gets the chosen value, or none for every other ending, including the dialog's
 * destruction while it is open.
 */
#include "report/export/export_choice_dialog.h"

#include "core/i18n/lang.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/style/style.h"

#include <QCoroSignal>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPropertyAnimation>

namespace report {

namespace {

constexpr widget::IconData kTableIcon{0xe265}; // table_chart
constexpr widget::IconData kPrintIcon{0xe8ad}; // print
constexpr int kSlideMs = 200;
constexpr int kCardMargin = 16;

// A template that leaves a role unset still gets visible buttons.
QColor orDefault(const QColor &color, const QColor &fallback)
{
    // An unset `QColor` is invalid, which is what tells it from a chosen black.
    return color.isValid() ? color : fallback;
}

} // namespace

ExportChoiceButton::ExportChoiceButton(const QString &value, const QString &label,
                                       widget::IconData icon, const QColor &color, int height,
                                       QWidget *parent)
    : QAbstractButton(parent)
    , m_value(value)
    , m_icon(icon)
    , m_color(color)
    , m_height(height)
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize ExportChoiceButton::sizeHint() const
{
    return {160, m_height};
}

void ExportChoiceButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel is taken off each side so that the smoothed edge is not cut at the widget's
    // border.
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    painter.setPen(Qt::NoPen);
    painter.setBrush(isDown() ? m_color.darker(115) : m_color);
    painter.drawRoundedRect(box, 8, 8);
    const QColor foreground = Qt::white;
    QRectF labelBox = box;
    // The icon takes the upper part and the label the rest. At a height of 60 the box runs from
    // 0.5 to 59.5, the icon from 4.5 to 34, and the label from 34 to 59.5. Without an icon the
    // label is centred in the whole box.
    if (!m_icon.isNull()) {
        const QRectF iconBox(box.left(), box.top() + 4, box.width(), box.height() / 2);
        widget::style::paintIcon(painter, iconBox, m_icon, foreground, 22);
        labelBox.setTop(iconBox.bottom());
    }
    painter.setPen(foreground);
    painter.setFont(widget::style::font(14, 500));
    painter.drawText(labelBox, Qt::AlignCenter, text());
}

ExportChoiceDialog::ExportChoiceDialog(QWidget *window, const QList<Choice> &choices,
                                       int buttonHeight)
    : QDialog(window, Qt::FramelessWindowHint)
    , m_card(new QWidget(this))
{
    // Needed for the half-transparent fill in `paintEvent` to let the window behind show through.
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    m_card->setObjectName(QStringLiteral("exportChoiceCard"));
    m_card->setAutoFillBackground(true);
    auto *row = new QHBoxLayout(m_card);
    row->setContentsMargins(kCardMargin, kCardMargin, kCardMargin, kCardMargin);
    row->setSpacing(12);
    for (const Choice &choice : choices) {
        auto *button = new ExportChoiceButton(choice.value, choice.label, choice.icon, choice.color,
                                              buttonHeight, m_card);
        // The value is captured by copy because `choice` refers to a list that may be gone when
        // the button is pressed. It is stored before `accept`, so `chosen` is ready once the
        // dialog finishes.
        connect(button, &QAbstractButton::clicked, this, [this, value = choice.value] {
            m_chosen = value;
            accept();
        });
        row->addWidget(button);
        m_buttons.append(button);
    }
    // The dialog is a window of its own, so the parent's rectangle is moved to screen coordinates
    // to cover it exactly.
    if (window)
        setGeometry(window->rect().translated(window->mapToGlobal(QPoint(0, 0))));
}

QRect ExportChoiceDialog::cardRect() const
{
    // At most 480 wide and centred, with a margin kept on narrow windows: a width of 1000 gives
    // 480 at x 260, a width of 400 gives 368 at x 16.
    const int cardWidth = std::min(width() - 2 * kCardMargin, 480);
    const int cardHeight = m_card->sizeHint().height();
    return {(width() - cardWidth) / 2, height() - cardHeight - kCardMargin, cardWidth, cardHeight};
}

void ExportChoiceDialog::resizeEvent(QResizeEvent *)
{
    // While the slide runs it owns the card's position, and setting the geometry here would make
    // the card jump.
    if (!m_slide || m_slide->state() != QAbstractAnimation::Running)
        m_card->setGeometry(cardRect());
}

void ExportChoiceDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    const QRect target = cardRect();
    // The animation moves only the position, so the card needs its final size first.
    m_card->setGeometry(target);
    m_slide = new QPropertyAnimation(m_card, "pos", this);
    m_slide->setDuration(kSlideMs);
    // The card starts just below the dialog's bottom edge, at its final x, so it moves straight
    // up.
    m_slide->setStartValue(QPoint(target.x(), height()));
    m_slide->setEndValue(target.topLeft());
    m_slide->setEasingCurve(QEasingCurve::OutCubic);
    // Started with the default policy, which keeps the animation after it stops; `resizeEvent`
    // still asks for its state later.
    m_slide->start();
}

void ExportChoiceDialog::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(0, 0, 0, 110));
}

void ExportChoiceDialog::mousePressEvent(QMouseEvent *event)
{
    // A press on the darkened area closes the dialog without a choice.
    if (!m_card->geometry().contains(event->position().toPoint()))
        reject();
}

QCoro::Task<std::optional<QString>> ExportChoiceDialog::ask(QPointer<QWidget> context,
                                                            QList<Choice> choices, int buttonHeight)
{
    // The widget may have been destroyed before the question is asked; that counts as no choice.
    if (!context)
        co_return std::nullopt;
    // Not WA_DeleteOnClose: QCoro delivers the signal queued, and a dialog deleted on close would
    // take the queued answer with it, leaving the flow waiting for ever.
    QPointer<ExportChoiceDialog> dialog =
        new ExportChoiceDialog(context->window(), choices, buttonHeight);
    // `open` returns at once, so the waiting is done by the coroutine and not by a nested event
    // loop.
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    // The dialog belongs to the window and dies with it, so it may be gone when the wait ends.
    if (!dialog)
        co_return std::nullopt;
    // The deletion happens only once control is back in the event loop, so the answer can still be
    // read below.
    dialog->deleteLater();
    if (answer != QDialog::Accepted || dialog->chosen().isEmpty())
        co_return std::nullopt;
    co_return dialog->chosen();
}

QCoro::Task<std::optional<QString>> ExportChoiceDialog::askKind(QPointer<QWidget> context)
{
    // The values "excel" and "print" are what callers get back; the labels are translated and must
    // not be compared.
    const widget::SchemeColors colors = widget::style::scheme();
    QList<Choice> choices;
    choices.append(Choice{QStringLiteral("excel"), core::Lang::txt(QStringLiteral("excel")),
                          kTableIcon, orDefault(colors.primary, QColor(0x25, 0x6b, 0xff))});
    choices.append(Choice{QStringLiteral("print"), core::Lang::txt(QStringLiteral("yazdir")),
                          kPrintIcon, orDefault(colors.secondary, QColor(0x00, 0x96, 0x88))});
    co_return co_await ask(context, choices, 60);
}

QCoro::Task<std::optional<QString>> ExportChoiceDialog::askRows(QPointer<QWidget> context)
{
    const QColor primary = orDefault(widget::style::scheme().primary, QColor(0x25, 0x6b, 0xff));
    QList<Choice> choices;
    // An empty icon leaves the whole button to the label, so these buttons can be lower: 40
    // instead of the 60 that `askKind` uses.
    choices.append(Choice{QStringLiteral("gosterilen"),
                          core::Lang::txt(QStringLiteral("gosterilen")), widget::IconData{},
                          primary});
    choices.append(Choice{QStringLiteral("tum_kayitlar"),
                          core::Lang::txt(QStringLiteral("tum_kayitlar")), widget::IconData{},
                          primary});
    co_return co_await ask(context, choices, 40);
}

} // namespace report
