/*
 * Tag chips are painted by hand, while amount chips are put together from a label and an optional
 * tool button. A tap on a tag chip does not change its look: the group hands the chip's code to
 * the callback it was built with, and the drawing changes when the owner passes a new list of
 * codes to setSelection. What is chosen is thus decided by the owner, and a chip just mirrors it.
 */
#include "module/diyetisyen/view/page/besin_chips.h"

#include "template/icon/material_icon.h"
#include "widget/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QToolButton>

namespace diyetisyen {

namespace {

constexpr int kChipHeight = 32;
constexpr int kChipPadding = 12;
constexpr int kChipCheck = 16;

} // namespace

BesinChip::BesinChip(QString code, const QString &label, QColor color, QWidget *parent)
    : QAbstractButton(parent)
    , m_code(std::move(code))
    , m_color(std::move(color))
{
    setText(label);
    setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("chip_") + m_code);
}

// An unchanged state returns early, so setSelection can run over a whole group and repaint just
// the chips that differ.
void BesinChip::setChosen(bool chosen)
{
    if (chosen == m_chosen)
        return;
    m_chosen = chosen;
    m_hint = QSize();
    updateGeometry();
    update();
}

QSize BesinChip::sizeHint() const
{
    if (!m_hint.isValid()) {
        QFont bold = font();
        bold.setBold(true);
        // Measured bold either way: choosing a chip does not move its neighbours.
        const int width = QFontMetrics(bold).horizontalAdvance(text());
        // Room for the check mark is kept in a plain chip too: a label 60 pixels wide in bold
        // gives 12 * 2 + 60 + 16 + 4 = 104 pixels in both states.
        m_hint = QSize(kChipPadding * 2 + width + kChipCheck + 4, kChipHeight);
    }
    return m_hint;
}

void BesinChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inward centres the one pixel outline on the edge pixels, which keeps it sharp
    // and inside the widget.
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath path;
    path.addRoundedRect(frame, kChipHeight / 2.0, kChipHeight / 2.0);
    QColor fill = m_chosen ? m_color : QColor(0xf2, 0xf2, 0xf2);
    if (m_chosen)
        fill.setAlphaF(0.12);
    painter.fillPath(path, fill);
    painter.setPen(QPen(m_chosen ? m_color : QColor(0xdd, 0xdd, 0xdd), m_chosen ? 1.5 : 1));
    painter.drawPath(path);
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    QRect textRect = rect().adjusted(kChipPadding, 0, -kChipPadding, 0);
    if (m_chosen) {
        // QRect::right() is the last pixel inside, hence the + 1. In a chip 104 pixels wide the
        // text area covers 12 to 91, so the mark starts at 76 right to left and at 12 left to
        // right.
        const QRect check(rtl ? textRect.right() - kChipCheck + 1 : textRect.left(),
                          height() / 2 - kChipCheck / 2, kChipCheck, kChipCheck);
        painter.drawPixmap(check, tmpl::MaterialIcon::pixmap(QStringLiteral("check"), m_color,
                                                             kChipCheck, devicePixelRatioF()));
    }
    if (m_chosen)
        textRect = rtl ? textRect.adjusted(0, 0, -(kChipCheck + 4), 0)
                       : textRect.adjusted(kChipCheck + 4, 0, 0, 0);
    QFont label = font();
    label.setBold(m_chosen);
    painter.setFont(label);
    painter.setPen(m_chosen ? m_color : QColor(0x42, 0x42, 0x42));
    painter.drawText(textRect, int(Qt::AlignCenter), text());
}

BesinChipGroup::BesinChipGroup(const LabelTable &table, QColor color,
                               std::function<void(QString)> onTap, QWidget *parent)
    : QWidget(parent)
{
    auto *flow = new widget::FlowLayout(this, 8, 8);
    m_chips.reserve(table.size());
    for (const auto &row : table) {
        auto *chip = new BesinChip(row.first, row.second, color, this);
        const QString code = row.first;
        // The read-only flag is read at the click, so setReadOnly also works on a group that is
        // already built.
        connect(chip, &QAbstractButton::clicked, this, [this, onTap, code] {
            if (!m_readOnly && onTap)
                onTap(code);
        });
        flow->addWidget(chip);
        m_chips.append(chip);
    }
}

void BesinChipGroup::setSelection(const QStringList &selection)
{
    for (BesinChip *chip : std::as_const(m_chips))
        chip->setChosen(selection.contains(chip->code()));
}

// Null when the table had no row with this code.
BesinChip *BesinChipGroup::chip(const QString &code) const
{
    for (BesinChip *chip : m_chips) {
        if (chip->code() == code)
            return chip;
    }
    return nullptr;
}

// An empty `onRemove` gives a chip without the delete button, with 12 pixels at its end instead of
// 4.
QWidget *besinAmountChip(const QString &text, QColor color, std::function<void()> onRemove,
                         QWidget *parent)
{
    auto *chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("amountChip"));
    QColor fill = color;
    fill.setAlphaF(0.12);
    chip->setAttribute(Qt::WA_StyledBackground);
    // HexArgb keeps the alpha of the fill, which plain name() would drop. The selector by object
    // name keeps the frame off the label and the button inside.
    chip->setStyleSheet(QStringLiteral("#amountChip{background:%1;border:1px solid %2;"
                                       "border-radius:14px;}")
                            .arg(fill.name(QColor::HexArgb), color.name()));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(12, 4, onRemove ? 4 : 12, 4);
    row->setSpacing(4);
    auto *label = new QLabel(text, chip);
    label->setObjectName(QStringLiteral("amountChipText"));
    label->setStyleSheet(
        QStringLiteral("color:%1;font-weight:600;background:transparent;border:none;")
            .arg(color.name()));
    row->addWidget(label);
    if (onRemove) {
        auto *remove = new QToolButton(chip);
        remove->setObjectName(QStringLiteral("amountChipRemove"));
        remove->setAutoRaise(true);
        remove->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("close"), color, 16));
        remove->setStyleSheet(QStringLiteral("border:none;background:transparent;"));
        QObject::connect(remove, &QToolButton::clicked, chip, [onRemove] { onRemove(); });
        row->addWidget(remove);
    }
    return chip;
}

} // namespace diyetisyen
