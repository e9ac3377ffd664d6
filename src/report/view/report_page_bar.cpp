#include "report/view/report_page_bar.h"

#include "template/theme/theme_access.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>

namespace report {

namespace {

constexpr int kPrimaryHeight = 50;
constexpr int kSecondaryHeight = 70;
constexpr int kStripRadius = 20;
// Up to this many pages every page has its button; beyond, the first and the last page and a
// window around the current one do, so a report of a hundred thousand rows builds some fifty
// buttons, not thousands.
constexpr qint64 kAllPagesUpTo = 60;
constexpr qint64 kWindowHalf = 20;

QColor orPalette(const QColor &color, QPalette::ColorRole role)
{
    return color.isValid() ? color : QApplication::palette().color(role);
}

} // namespace

ReportPageBar::ReportPageBar(OnPage onPage, QWidget *parent, Look look)
    : QWidget(parent)
    , m_onPage(std::move(onPage))
    , m_look(look)
{
    const bool strip = m_look == Look::Secondary;
    setFixedHeight(strip ? kSecondaryHeight : kPrimaryHeight);
    auto *outer = new QHBoxLayout(this);
    // The strip stands inset in the bar (5 at the start, 10 at the end) and its list 10 more.
    outer->setContentsMargins(strip ? 15 : 10, strip ? 10 : 0, strip ? 20 : 10, strip ? 10 : 0);
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *content = new QWidget(scroll);
    // The bar paints its own colour; the scroll area must not cover it with the window's.
    for (QWidget *layer : {static_cast<QWidget *>(scroll), scroll->viewport(), content}) {
        QPalette clear = layer->palette();
        clear.setColor(QPalette::Window, Qt::transparent);
        clear.setColor(QPalette::Base, Qt::transparent);
        layer->setPalette(clear);
        layer->setAutoFillBackground(false);
    }
    m_row = new QHBoxLayout(content);
    m_row->setContentsMargins(0, 0, 0, 0);
    scroll->setWidget(content);
    outer->addWidget(scroll);
    widget::style::followTheme(this, [this] { restyle(); });
}

QColor ReportPageBar::barColor() const
{
    const widget::SchemeColors colors = widget::style::scheme();
    return m_look == Look::Primary ? orPalette(colors.primary, QPalette::Highlight)
                                   : orPalette(colors.secondary, QPalette::Button);
}

ReportPageBar::ButtonColors ReportPageBar::buttonColors(bool current) const
{
    const widget::SchemeColors colors = widget::style::scheme();
    const QColor bar = barColor();
    const QColor onSecondary = orPalette(colors.onSecondary, QPalette::ButtonText);
    if (m_look == Look::Primary) {
        if (!current)
            return {tmpl::legibleOn(onSecondary, bar), Qt::transparent};
        const QColor fill = orPalette(colors.secondary, QPalette::Button);
        return {tmpl::legibleOn(onSecondary, fill), fill};
    }
    const QColor label = current ? orPalette(colors.primary, QPalette::Highlight) : onSecondary;
    return {tmpl::legibleOn(label, bar), Qt::transparent};
}

void ReportPageBar::styleButton(QPushButton *button, bool current) const
{
    const ButtonColors colors = buttonColors(current);
    // Named colours: the application palette's button text is meant for filled buttons and
    // vanished on the light page behind a flat one.
    button->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;background:%2;border:none;"
                       "border-radius:8px;padding:8px 16px;}")
            .arg(colors.text.name(QColor::HexArgb), colors.fill.name(QColor::HexArgb)));
    QFont font = button->font();
    font.setBold(current);
    button->setFont(font);
}

void ReportPageBar::restyle()
{
    for (int index = 0; index < m_row->count(); ++index) {
        if (auto *button = qobject_cast<QPushButton *>(m_row->itemAt(index)->widget()))
            styleButton(button, button->objectName() == QStringLiteral("page_%1").arg(m_page));
        else if (auto *gap = qobject_cast<QLabel *>(m_row->itemAt(index)->widget()))
            gap->setStyleSheet(
                QStringLiteral("color:%1;").arg(buttonColors(false).text.name(QColor::HexArgb)));
    }
    update();
}

void ReportPageBar::setPages(qint64 pageCount, qint64 page)
{
    if (pageCount == m_pageCount && page == m_page)
        return;
    m_pageCount = pageCount;
    m_page = page;
    widget::clearLayout(m_row);
    const auto addButton = [this, page](qint64 index) {
        auto *button = new QPushButton(QString::number(index + 1));
        button->setObjectName(QStringLiteral("page_%1").arg(index));
        button->setFlat(index != page);
        button->setCursor(Qt::PointingHandCursor);
        styleButton(button, index == page);
        connect(button, &QPushButton::clicked, this, [this, index] {
            if (m_onPage)
                m_onPage(index);
        });
        m_row->addWidget(button);
    };
    const auto addGap = [this] {
        auto *gap = new QLabel(QStringLiteral("…"));
        gap->setObjectName(QStringLiteral("pageGap"));
        gap->setStyleSheet(
            QStringLiteral("color:%1;").arg(buttonColors(false).text.name(QColor::HexArgb)));
        m_row->addWidget(gap);
    };
    if (pageCount <= kAllPagesUpTo) {
        for (qint64 index = 0; index < pageCount; ++index)
            addButton(index);
    } else {
        const qint64 first = std::max<qint64>(1, page - kWindowHalf);
        const qint64 last = std::min<qint64>(pageCount - 2, page + kWindowHalf);
        addButton(0);
        if (first > 1)
            addGap();
        for (qint64 index = first; index <= last; ++index)
            addButton(index);
        if (last < pageCount - 2)
            addGap();
        addButton(pageCount - 1);
    }
    m_row->addStretch(1);
}

QRect ReportPageBar::stripRect() const
{
    if (m_look == Look::Primary)
        return rect();
    // Inset 5 at the start and 10 at the end, mirrored in right-to-left text.
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    return rect().adjusted(rtl ? 10 : 5, 4, rtl ? -5 : -10, -6);
}

void ReportPageBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect strip = stripRect();
    const qreal radius = m_look == Look::Primary ? 0 : kStripRadius;
    // The full-width bar's shadow would fall outside the widget; only the strip casts one.
    if (m_look == Look::Secondary) {
        const QColor shadow = widget::style::scheme().shadowOrBlack();
        widget::style::paintShadow(painter, strip, radius, widget::style::withOpacity(shadow, 0.25),
                                   2, 8);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(barColor());
    painter.drawRoundedRect(strip, radius, radius);
}

} // namespace report
