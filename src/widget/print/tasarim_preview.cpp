#include "widget/print/tasarim_preview.h"

#include "widget/print/design_renderer.h"
#include "widget/print/tasarim_layers.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

namespace widget {

namespace {

constexpr int kPreviewPreferredWidth = 480;
constexpr int kPreviewMinimumWidth = 200;
constexpr int kPreviewInset = 12;

// The page drawn by the renderer at the scale that fits the widget, set off from a white
// dialog by a soft shadow and a hairline frame.
class PreviewPage : public QWidget
{
public:
    PreviewPage(const TasarimModel *design, QWidget *parent)
        : QWidget(parent)
        , m_design(design)
    {
        setObjectName(QStringLiteral("tasarimCanvas"));
        QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
        policy.setHeightForWidth(true);
        setSizePolicy(policy);
    }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override
    {
        const double inner = std::max(0, width - 2 * kPreviewInset);
        const double ratio =
            m_design->pageWidthMm > 0 ? m_design->pageHeightMm / m_design->pageWidthMm : 0;
        return int(std::ceil(inner * std::max(0.0, ratio))) + 2 * kPreviewInset;
    }
    QSize sizeHint() const override
    {
        return {kPreviewPreferredWidth, heightForWidth(kPreviewPreferredWidth)};
    }
    QSize minimumSizeHint() const override
    {
        return {kPreviewMinimumWidth, heightForWidth(kPreviewMinimumWidth)};
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (m_design->pageWidthMm <= 0 || m_design->pageHeightMm <= 0)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF area =
            QRectF(rect()).adjusted(kPreviewInset, kPreviewInset, -kPreviewInset, -kPreviewInset);
        const double scale =
            std::min(area.width() / m_design->pageWidthMm, area.height() / m_design->pageHeightMm);
        if (scale <= 0)
            return;
        const QSizeF drawn = DesignRenderer::pageSize(*m_design, scale);
        const QRectF sheet(area.left() + (area.width() - drawn.width()) / 2,
                           area.top() + (area.height() - drawn.height()) / 2, drawn.width(),
                           drawn.height());
        for (int step = 4; step >= 1; --step) {
            QPainterPath shadow;
            shadow.addRoundedRect(sheet.translated(0, step).adjusted(-step, -step, step, step), 6,
                                  6);
            painter.fillPath(shadow, QColor(0, 0, 0, 10));
        }
        painter.save();
        painter.translate(sheet.topLeft());
        DesignRenderer::paint(painter, *m_design, scale);
        painter.restore();
        painter.setPen(QPen(QColor(0, 0, 0, 40), 1));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(sheet);
    }

private:
    const TasarimModel *m_design;
};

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
    column->addWidget(new PreviewPage(&m_design, this), 1);
}

QStringList PreviewDialog::shownTexts() const
{
    QStringList texts;
    for (const LayerPtr &layer : m_design.layers) {
        QString text;
        if (const auto *plain = dynamic_cast<const TextLayer *>(layer.get()))
            text = plain->text;
        else if (const auto *dynamic = dynamic_cast<const DynamicTextLayer *>(layer.get()))
            text = dynamic->resolve();
        if (layer->visible && !text.isEmpty())
            texts.append(text);
    }
    return texts;
}

} // namespace widget
