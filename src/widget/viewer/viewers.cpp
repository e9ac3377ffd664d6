/*
 * Builds small display widgets and the event filter behind the application's wheel and mouse-drag
 * scrolling. The filter sees events before their target does: returning true withholds an event,
 * false lets it through. Wheel and polish events of value fields go to filterValueFieldEvent();
 * mouse events on a scroll area's viewport run through press, move and release, with the state
 * kept in m_dragging, m_pressPos, m_startValues and m_moved. One such state serves all areas, so a
 * new press replaces the drag before it.
 */
#include "widget/viewer/viewers.h"

#include "core/i18n/lang.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTextEdit>
#include <QVBoxLayout>

namespace widget {

namespace {
QIcon glyphIcon(IconData icon, const QColor &color, int size)
{
    // Twice the pixels at a device pixel ratio of 2 keeps the icon sharp on dense screens while
    // coordinates stay logical: size 18 gives 36 by 36 pixels, painted as 0 to 18. The fill is
    // needed because a new pixmap holds undefined content.
    QPixmap pm(size * 2, size * 2);
    pm.setDevicePixelRatio(2);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    style::paintIcon(p, QRectF(0, 0, size, size), icon, color, size);
    return QIcon(pm);
}
} // namespace

CodeBlock::CodeBlock(const QString &code, QWidget *parent)
    : QFrame(parent)
    , m_codeText(code)
    , m_code(new QLabel(code, this))
    , m_copy(new QToolButton(this))
{
    setMinimumHeight(60 + 16);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(14);
    m_code->setFont(mono);
    // Keeps tags in the shown code as text; automatic detection could render them as markup.
    m_code->setTextFormat(Qt::PlainText);
    m_code->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    QPalette pal = m_code->palette();
    pal.setColor(QPalette::WindowText, Qt::white);
    m_code->setPalette(pal);
    auto *layout = new QVBoxLayout(this);
    // 8 of margin above and below, 12 of inset, 8 around the text.
    layout->setContentsMargins(20, 28, 20, 28);
    layout->addWidget(m_code);
    m_copy->setAutoRaise(true);
    m_copy->setIcon(glyphIcon(Icons::contentCopy, QColor(255, 255, 255, 179), 18));
    m_copy->setIconSize(QSize(18, 18));
    m_copy->setCursor(Qt::PointingHandCursor);
    connect(m_copy, &QToolButton::clicked, this, [this] {
        // The whole code, whatever part of it the user selected.
        QGuiApplication::clipboard()->setText(m_codeText);
        ToastLayer::of(this)->show(QStringLiteral("Kod kopyalandı"), QColor(0x32, 0x32, 0x32),
                                   4000);
    });
}

void CodeBlock::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 8, 0, -8), 8, 8);
    p.fillPath(path, QColor(0x21, 0x21, 0x21));
    // The button is in no layout, so its place follows the current width here: at width 400 and a
    // button 26 wide, x is 400 - 26 - 12 = 362, and y is 4 below the top of the painted box.
    m_copy->move(width() - m_copy->sizeHint().width() - 12, 8 + 4);
}

HtmlWidget::HtmlWidget(const QString &html, QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setOpenExternalLinks(false);
    // Replaces the default flags, which include link access by mouse, so links take no clicks.
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setText(html);
}

HeroPhotoViewRouteWrapper::HeroPhotoViewRouteWrapper(const QString &imagePath, bool thumbnail,
                                                     QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_StyledBackground);
    const SchemeColors s = style::scheme();
    m_close = new QToolButton;
    m_close->setAutoRaise(true);
    m_close->setIcon(glyphIcon(Icons::close, s.onPrimary, 24));
    m_close->setIconSize(QSize(24, 24));
    m_close->setObjectName(QStringLiteral("closePhoto"));
    connect(m_close, &QToolButton::clicked, this, [this] {
        emit closed();
        hide();
        // This runs inside the button's clicked signal, so deletion waits for the event loop
        // instead of pulling the page down in mid-signal.
        deleteLater();
    });
    auto *bar = new DefaultAppBar(s.primary, nullptr, m_close, TextStyle{18, 500, s.onPrimary},
                                  QStringLiteral("gorsel_goruntule"));
    auto *error = new QLabel;
    error->setObjectName(QStringLiteral("photoError"));
    error->setAlignment(Qt::AlignCenter);
    error->setPixmap(
        glyphIcon(Icons::errorOutline, s.error.isValid() ? s.error : Qt::red, 48).pixmap(48, 48));
    tmpl::UrlImageOptions options;
    options.fit = tmpl::ImageFit::Contain;
    options.thumb = thumbnail;
    m_body = tmpl::Template::urlImageWidget(error, imagePath, options);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_body, 1);
}

void HeroPhotoViewRouteWrapper::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.fillRect(rect(), style::scheme().surface);
}

MyCustomScrollBehavior *MyCustomScrollBehavior::install(QObject *parent)
{
    auto *behaviour = new MyCustomScrollBehavior(parent);
    qApp->installEventFilter(behaviour);
    return behaviour;
}

void MyCustomScrollBehavior::attach(QAbstractScrollArea *area)
{
    // Mouse events of a scroll area arrive at its viewport, and eventFilter() matches on that.
    // Value fields inside the area are not covered by this; they need install(), which filters the
    // whole application.
    area->viewport()->installEventFilter(this);
}

bool MyCustomScrollBehavior::isWheelValueField(const QWidget *widget)
{
    return qobject_cast<const QComboBox *>(widget) ||
           qobject_cast<const QAbstractSpinBox *>(widget);
}

bool MyCustomScrollBehavior::filterValueFieldEvent(QWidget *field, QEvent *event)
{
    if (event->type() == QEvent::Polish) {
        // Qt gives these fields the focus on a wheel turn, and a focused field takes the wheel:
        // the first turn over a field while scrolling would change its value.
        if (field->focusPolicy() == Qt::WheelFocus)
            field->setFocusPolicy(Qt::StrongFocus);
        return false;
    }
    if (event->type() != QEvent::Wheel || field->hasFocus())
        return false;
    // Left unhandled, the event travels on to the parents: the scroll area around scrolls.
    event->ignore();
    // Both parts count: true keeps the field from acting, and the ignored state makes Qt offer the
    // wheel to the parent.
    return true;
}

bool MyCustomScrollBehavior::eventFilter(QObject *watched, QEvent *event)
{
    const auto type = event->type();
    if ((type == QEvent::Wheel || type == QEvent::Polish) && watched->isWidgetType()) {
        auto *widget = static_cast<QWidget *>(watched);
        if (isWheelValueField(widget))
            return filterValueFieldEvent(widget, event);
    }
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove &&
        type != QEvent::MouseButtonRelease)
        return false;
    auto *viewport = qobject_cast<QWidget *>(watched);
    auto *area = viewport ? qobject_cast<QAbstractScrollArea *>(viewport->parentWidget()) : nullptr;
    // Text areas keep dragging for selecting text, as text fields do everywhere else.
    if (!area || area->viewport() != viewport || qobject_cast<QTextEdit *>(area) ||
        qobject_cast<QPlainTextEdit *>(area))
        return false;
    // A list that tells its own drags apart (a swipe from a scroll) handles them itself.
    if (viewport->property("ownsMouseDrag").toBool())
        return false;
    auto *mouse = static_cast<QMouseEvent *>(event);
    const QPoint pos = mouse->globalPosition().toPoint();
    // The press is noted but passed on, so a plain click still reaches the item under it.
    if (type == QEvent::MouseButtonPress && mouse->button() == Qt::LeftButton) {
        m_dragging = area;
        m_pressPos = pos;
        m_startValues = {area->horizontalScrollBar()->value(), area->verticalScrollBar()->value()};
        m_moved = false;
        return false;
    }
    if (m_dragging != area)
        return false;
    if (type == QEvent::MouseMove && (mouse->buttons() & Qt::LeftButton)) {
        const QPoint delta = pos - m_pressPos;
        // Small jitter stays a click: with Qt's default distance of 10, a move by (3, 4) sums to 7
        // and is ignored. Once passed, the limit no longer applies, so dragging back to the start
        // scrolls too.
        if (!m_moved && delta.manhattanLength() < QApplication::startDragDistance())
            return false;
        m_moved = true;
        // Counted from the press, not from the last move, so errors do not add up: a start value
        // of 100 and a drag 30 upwards give delta.y = -30 and 130. setValue() clamps at the ends.
        area->horizontalScrollBar()->setValue(m_startValues.x() - delta.x());
        area->verticalScrollBar()->setValue(m_startValues.y() - delta.y());
        return true; // a drag scrolls; it does not also select
    }
    if (type == QEvent::MouseButtonRelease) {
        // The release of a drag is withheld so it does not count as a click; after a plain click
        // it passes.
        const bool consumed = m_moved;
        m_dragging = nullptr;
        m_moved = false;
        return consumed;
    }
    return false;
}

CoreGorusmeKayitWidget::CoreGorusmeKayitWidget(QWidget *parent)
    : QToolButton(parent)
{
    setAutoRaise(true);
    setFixedSize(28, 28);
    setCursor(Qt::PointingHandCursor);
}

void CoreGorusmeKayitWidget::paintEvent(QPaintEvent *event)
{
    QToolButton::paintEvent(event);
    QPainter p(this);
    // Drawn over the button's own frame, with the scheme colour read at each paint, so a changed
    // scheme shows at the next repaint.
    style::paintIcon(p, rect(), Icons::recentActors, style::scheme().primary, 20);
}

} // namespace widget
