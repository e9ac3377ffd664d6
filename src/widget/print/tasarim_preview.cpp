#include "widget/print/tasarim_preview.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace widget {

namespace {

constexpr int kCanvasPreferredWidth = 480;
constexpr int kCanvasMinimumWidth = 200;
constexpr int kCanvasInset = 12;

} // namespace

PreviewDialog::PreviewDialog(TasarimModel design, bool embedded, TasarimParameters parameters,
                             QWidget *parent)
    : QWidget(parent)
    , m_design(design.withRuntimeParameters(parameters))
{
    setObjectName(QStringLiteral("tasarimPreview"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    if (!embedded) {
        m_title = new QLabel(m_design.name, this);
        QFont font = m_title->font();
        font.setBold(true);
        font.setPixelSize(16);
        m_title->setFont(font);
        column->addWidget(m_title);
    }
    m_canvas = new TasarimCanvas(m_design, this);
    column->addWidget(m_canvas, 1);
}

QStringList PreviewDialog::shownTexts() const
{
    QStringList texts;
    for (const TasarimLayer &layer : m_design.layers) {
        if (!layer.isText())
            continue;
        const QString text = layer.resolvedText();
        if (!text.isEmpty())
            texts.append(text);
    }
    return texts;
}

TasarimCanvas::TasarimCanvas(TasarimModel design, QWidget *parent)
    : QWidget(parent)
    , m_design(std::move(design))
{
    setObjectName(QStringLiteral("tasarimCanvas"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

int TasarimCanvas::heightForWidth(int width) const
{
    const QSizeF page = m_design.pageSize;
    const double inner = std::max(0, width - 2 * kCanvasInset);
    return int(std::ceil(inner * page.height() / page.width())) + 2 * kCanvasInset;
}

QSize TasarimCanvas::sizeHint() const
{
    return {kCanvasPreferredWidth, heightForWidth(kCanvasPreferredWidth)};
}

QSize TasarimCanvas::minimumSizeHint() const
{
    return {kCanvasMinimumWidth, heightForWidth(kCanvasMinimumWidth)};
}

void TasarimCanvas::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF area =
        QRectF(rect()).adjusted(kCanvasInset, kCanvasInset, -kCanvasInset, -kCanvasInset);
    const QSizeF page = m_design.pageSize;
    const double scale = std::min(area.width() / page.width(), area.height() / page.height());
    if (scale <= 0)
        return;
    const QSizeF drawn = page * scale;
    const QRectF sheet(area.left() + (area.width() - drawn.width()) / 2,
                       area.top() + (area.height() - drawn.height()) / 2, drawn.width(),
                       drawn.height());
    // A soft shadow and a hairline frame set the page off from a white dialog.
    for (int step = 4; step >= 1; --step) {
        QPainterPath shadow;
        shadow.addRoundedRect(sheet.translated(0, step).adjusted(-step, -step, step, step), 6, 6);
        painter.fillPath(shadow, QColor(0, 0, 0, 10));
    }
    paintTasarim(painter, m_design, sheet);
    painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(sheet);
}

} // namespace widget
