#include "page/overlay_dialog.h"

#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QVBoxLayout>
#include <algorithm>

namespace core {

namespace {

constexpr int kCardRadius = 16;

// The card clips its content to its rounded shape: a body or list painting to the card's edge
// would otherwise lay its square corners over the rounded ones.
class RoundedCard final : public QWidget
{
public:
    using QWidget::QWidget;

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QWidget::resizeEvent(event);
        QPainterPath shape;
        shape.addRoundedRect(QRectF(rect()), kCardRadius, kCardRadius);
        setMask(QRegion(shape.toFillPolygon().toPolygon()));
    }
};

} // namespace

OverlayDialog::OverlayDialog(QWidget *window, bool dismissible)
    : QDialog(window, Qt::Dialog | Qt::FramelessWindowHint)
    , m_card(new RoundedCard(this))
    , m_cardLayout(new QVBoxLayout(m_card))
    , m_dismissible(dismissible)
{
    setAttribute(Qt::WA_TranslucentBackground);
    setModal(true);
    if (window) {
        setGeometry(QRect(window->mapToGlobal(QPoint(0, 0)), window->size()));
        setLayoutDirection(window->layoutDirection());
    }
    m_card->setObjectName(QStringLiteral("overlayCard"));
    m_card->setAttribute(Qt::WA_StyledBackground);
    const auto &theme = tmpl::ActiveTheme::instance().theme();
    const QColor background =
        theme.dialog.background.isValid() ? theme.dialog.background : tmpl::getColors().surface;
    m_card->setStyleSheet(QStringLiteral("#overlayCard{background:%1;border-radius:%2px;}")
                              .arg(background.name(QColor::HexArgb))
                              .arg(kCardRadius));
    m_cardLayout->setContentsMargins(0, 0, 0, 0);
    m_cardLayout->setSpacing(0);
    m_card->setMaximumSize(800, 700);
}

void OverlayDialog::setCardMaximumSize(const QSize &size)
{
    m_card->setMaximumSize(size);
}

void OverlayDialog::closeWith(QVariant value)
{
    m_value = std::move(value);
    accept();
}

void OverlayDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fitCard();
}

void OverlayDialog::fitCard(bool allowShrink)
{
    const QSize available = size() - QSize(32, 32);
    const QSize before = m_card->size();
    m_card->adjustSize();
    QSize cardSize = m_card->size();
    if (!allowShrink)
        cardSize = cardSize.expandedTo(before);
    cardSize = cardSize.boundedTo(available).boundedTo(m_card->maximumSize());
    m_card->resize(cardSize);
    QPoint at((width() - cardSize.width()) / 2, (height() - cardSize.height()) / 2);
    if (m_placed) {
        // Once seen, the card keeps its top edge and grows downward: re-centred on every change,
        // its buttons would move under the pointer. It moves only as far as the window needs.
        const auto within = [](int kept, int room) {
            return std::clamp(kept, 16, std::max(16, room));
        };
        at.setY(within(m_card->y(), height() - 16 - cardSize.height()));
    }
    m_card->move(at);
    m_placed = m_placed || isVisible();
}

void OverlayDialog::paintEvent(QPaintEvent *event)
{
    // The dim is laid in bands the raster engine fills on this thread (on a window's first frame
    // its thread pool faulted in the new backing store, 30-60 ms on a many-core machine). The
    // bands meet edge to edge, so every pixel is dimmed once, as by one fill.
    QPainter painter(this);
    widget::style::paintInBands(event->rect(), devicePixelRatioF(), [&painter](const QRect &band) {
        painter.fillRect(band, QColor(0, 0, 0, 138));
    });
}

void OverlayDialog::mousePressEvent(QMouseEvent *event)
{
    if (m_dismissible && !m_card->geometry().contains(event->position().toPoint()))
        reject();
    else
        QDialog::mousePressEvent(event);
}

void OverlayDialog::keyPressEvent(QKeyEvent *event)
{
    // Escape is the keyboard's tap outside: only a dismissible dialog gives way to it.
    if (event->key() == Qt::Key_Escape && !m_dismissible) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace core
