#include "widget/dialog/toast.h"

#include "widget/style/style.h"

#include <QApplication>
#include <QEvent>
#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>
#include <QTextOption>
#include <QTimer>

namespace widget {

namespace {
constexpr int kMaxWidth = 420;
constexpr int kPadH = 16;
constexpr int kPadV = 10;
constexpr int kGap = 8;
constexpr int kBottom = 32;

// Whether `window` is opened over `base`, directly or through dialogs opened from dialogs.
bool opensOver(const QWidget *window, const QWidget *base)
{
    for (const QWidget *p = window->parentWidget(); p; p = p->window()->parentWidget()) {
        if (p->window() == base)
            return true;
    }
    return false;
}

// Dialogs are windows of their own stacked over the main window, so a notice on the window
// under an open modal dialog would be painted beneath it, out of sight while the user needs it
// (e.g. why the dialog refuses to save). It goes on the topmost modal dialog instead.
QWidget *noticeWindow(QWidget *context)
{
    QWidget *window = context->window();
    QWidget *modal = QApplication::activeModalWidget();
    if (!modal || modal == window || !modal->isVisible())
        return window;
    if (modal->windowModality() == Qt::ApplicationModal || opensOver(modal, window))
        return modal;
    return window;
}
} // namespace

Toast::Toast(const QString &text, const QColor &color, int durationMs, QWidget *parent)
    : QWidget(parent)
    , m_text(text)
    , m_color(color)
    , m_duration(durationMs)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

QSize Toast::sizeHint() const
{
    const QFontMetrics fm(style::font(16));
    const QRect text = fm.boundingRect(QRect(0, 0, kMaxWidth - 2 * kPadH, 10000),
                                       Qt::TextWordWrap | Qt::AlignCenter, m_text);
    return {text.width() + 2 * kPadH, text.height() + 2 * kPadV};
}

void Toast::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 8, 8);
    p.fillPath(path, m_color);
    p.setPen(Qt::white);
    p.setFont(style::font(16));
    // The text's own direction, not the window's: a Turkish message from the server under an
    // Arabic layout keeps its full stop at its end.
    QTextOption option(Qt::AlignCenter);
    option.setWrapMode(QTextOption::WordWrap);
    option.setTextDirection(m_text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    p.drawText(QRectF(rect().adjusted(kPadH, kPadV, -kPadH, -kPadV)), m_text, option);
}

ToastLayer::ToastLayer(QWidget *window)
    : QWidget(window)
{
    setObjectName(QStringLiteral("toastLayer"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    window->installEventFilter(this);
    setGeometry(window->rect());
}

ToastLayer *ToastLayer::of(QWidget *context)
{
    QWidget *window = noticeWindow(context);
    if (auto *layer = window->findChild<ToastLayer *>(QStringLiteral("toastLayer"),
                                                      Qt::FindDirectChildrenOnly))
        return layer;
    return new ToastLayer(window);
}

Toast *ToastLayer::show(const QString &text, const QColor &color, int durationMs)
{
    auto *toast = new Toast(text, color, durationMs, this);
    m_toasts.append(toast);
    // The toast may have moved to another layer by then (see handOverToasts).
    QTimer::singleShot(durationMs, toast, [toast] {
        toast->deleteLater();
        if (auto *layer = qobject_cast<ToastLayer *>(toast->parentWidget())) {
            layer->m_toasts.removeAll(toast);
            layer->relayout();
        }
    });
    toast->show();
    QWidget::show();
    raise();
    relayout();
    return toast;
}

QList<Toast *> ToastLayer::toasts() const
{
    QList<Toast *> out;
    for (const auto &t : m_toasts) {
        if (t)
            out.append(t);
    }
    return out;
}

bool ToastLayer::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == parentWidget() &&
        (event->type() == QEvent::Resize || event->type() == QEvent::ChildAdded)) {
        setGeometry(parentWidget()->rect());
        raise();
        relayout();
    } else if (watched == parentWidget() && event->type() == QEvent::Hide &&
               !event->spontaneous()) {
        handOverToasts();
    }
    return QWidget::eventFilter(watched, event);
}

// A dialog that closes (e.g. right after its save succeeded and told so) would take its toasts
// with it before anyone could read them; they finish their time on the window below.
void ToastLayer::handOverToasts()
{
    QWidget *below = parentWidget()->parentWidget();
    const QList<Toast *> moving = toasts();
    // A window that is closing or being destroyed (its dialogs close from its destructor) has
    // no use for them and must not get new children.
    if (!below || !below->window()->isVisible() || moving.isEmpty())
        return;
    ToastLayer *target = of(below);
    if (target == this)
        return;
    m_toasts.clear();
    relayout();
    for (Toast *toast : moving) {
        toast->setParent(target);
        target->m_toasts.append(toast);
        toast->show();
    }
    target->QWidget::show();
    target->raise();
    target->relayout();
}

void ToastLayer::relayout()
{
    int y = height() - kBottom;
    const QList<Toast *> shown = toasts();
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        Toast *t = *it;
        const QSize s = t->sizeHint().boundedTo(QSize(width() - 16, height()));
        y -= s.height();
        t->setGeometry((width() - s.width()) / 2, y, s.width(), s.height());
        y -= kGap;
    }
}

} // namespace widget
