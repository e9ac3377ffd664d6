#include "module/crm/view/page/segment/crm_akis_tree_delegate.h"

#include "core/i18n/lang.h"
#include "module/crm/view/page/segment/crm_akis_tree_model.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/style/style.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

namespace crm {

namespace {

constexpr int kQuestionHeight = 58;
constexpr int kDescriptionHeight = 18;
constexpr int kAnswerHeight = 40;
constexpr int kGap = 4;
constexpr int kGlyph = 22;
const QColor kAnswerGreen(0x2e, 0x7d, 0x32);

bool hasDescription(const QModelIndex &index)
{
    return index.data(CrmAkisTreeModel::IsQuestionRole).toBool() &&
           !index.data(CrmAkisTreeModel::DescriptionRole).toString().trimmed().isEmpty();
}

} // namespace

CrmAkisTreeDelegate::CrmAkisTreeDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

QRect CrmAkisTreeDelegate::addGlyphRect(const QRect &rect, Qt::LayoutDirection direction)
{
    const int top = rect.top() + kGap + 8;
    const int x = direction == Qt::RightToLeft ? rect.left() + 10 : rect.right() - 10 - kGlyph;
    return {x, top, kGlyph, kGlyph};
}

QSize CrmAkisTreeDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const bool question = index.data(CrmAkisTreeModel::IsQuestionRole).toBool();
    int height = question ? kQuestionHeight : kAnswerHeight;
    if (hasDescription(index))
        height += kDescriptionHeight;
    return {std::max(option.rect.width(), 200), height + 2 * kGap};
}

void CrmAkisTreeDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const auto colors = widget::style::scheme();
    const bool question = index.data(CrmAkisTreeModel::IsQuestionRole).toBool();
    const bool rtl = option.direction == Qt::RightToLeft;
    const QRect frame = option.rect.adjusted(2, kGap, -2, -kGap);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QColor surface = colors.surface.isValid() ? colors.surface : QColor(Qt::white);
    const QColor ink =
        tmpl::legibleOn(colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black), surface);
    const QColor accent = question ? tmpl::legibleOn(colors.primary, surface)
                                   : tmpl::legibleOn(kAnswerGreen, surface);
    QColor border = accent;
    if (!question)
        border.setAlpha(110);
    painter->setPen(QPen(border, question ? 1.6 : 1.0));
    painter->setBrush(surface);
    painter->drawRoundedRect(QRectF(frame).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    if (option.state & QStyle::State_HasFocus) {
        QPen ring(accent, 2.0, Qt::DotLine);
        painter->setPen(ring);
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(frame).adjusted(2, 2, -2, -2), 6, 6);
    }

    const bool addShown = m_canAdd && index.data(CrmAkisTreeModel::TakesChildRole).toBool();
    const QRect glyphRect = addGlyphRect(option.rect, option.direction);
    QRect text = frame.adjusted(12, 6, -12, -6);
    const QPixmap mark = tmpl::MaterialIcon::pixmap(
        question ? QStringLiteral("help_outline") : QStringLiteral("check_circle"), accent, 20,
        painter->device() ? painter->device()->devicePixelRatioF() : 1.0);
    const QRect markRect(rtl ? text.right() - 20 : text.left(), frame.top() + 9, 20, 20);
    painter->drawPixmap(markRect, mark);
    if (rtl)
        text.setRight(markRect.left() - 8);
    else
        text.setLeft(markRect.right() + 8);
    if (addShown) {
        if (rtl)
            text.setLeft(glyphRect.right() + 8);
        else
            text.setRight(glyphRect.left() - 8);
        painter->drawPixmap(
            glyphRect, tmpl::MaterialIcon::pixmap(QStringLiteral("add_circle"), accent, kGlyph));
    }

    // Absolute: the rectangles are placed for the direction already.
    const Qt::Alignment align =
        Qt::AlignVCenter | Qt::AlignAbsolute | (rtl ? Qt::AlignRight : Qt::AlignLeft);
    QFont font = option.font;
    const QString body = index.data(Qt::DisplayRole).toString();
    if (question) {
        QFont label = font;
        label.setBold(true);
        label.setPointSizeF(font.pointSizeF() * 0.8);
        painter->setFont(label);
        painter->setPen(accent);
        const QRect labelRect(text.left(), text.top(), text.width(), 16);
        painter->drawText(labelRect, align, core::Lang::txt(QStringLiteral("soru")));
        QFont bold = font;
        bold.setBold(true);
        painter->setFont(bold);
        painter->setPen(ink);
        // The user's text keeps its own direction (a Turkish question's mark at its end).
        painter->setLayoutDirection(body.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        const QRect line(text.left(), labelRect.bottom() + 2, text.width(), 22);
        painter->drawText(line, align,
                          QFontMetrics(bold).elidedText(body, Qt::ElideRight, line.width()));
        if (hasDescription(index)) {
            QFont italic = font;
            italic.setItalic(true);
            italic.setPointSizeF(font.pointSizeF() * 0.85);
            painter->setFont(italic);
            const QRect note(text.left(), line.bottom() + 2, text.width(), kDescriptionHeight);
            painter->drawText(note, align,
                              QFontMetrics(italic).elidedText(
                                  index.data(CrmAkisTreeModel::DescriptionRole).toString(),
                                  Qt::ElideRight, note.width()));
        }
    } else {
        painter->setFont(font);
        painter->setPen(ink);
        painter->setLayoutDirection(body.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
        const QRect line(text.left(), frame.top(), text.width(), frame.height());
        painter->drawText(line, align,
                          QFontMetrics(font).elidedText(body, Qt::ElideRight, line.width()));
    }
    painter->restore();
}

bool CrmAkisTreeDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                      const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool addShown = m_canAdd && index.data(CrmAkisTreeModel::TakesChildRole).toBool();
    if (addShown && event->type() == QEvent::MouseButtonRelease) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            addGlyphRect(option.rect, option.direction).contains(mouse->position().toPoint())) {
            emit addRequested(index);
            return true;
        }
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

bool CrmAkisTreeDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    const bool addShown = m_canAdd && index.data(CrmAkisTreeModel::TakesChildRole).toBool();
    if (event->type() == QEvent::ToolTip && addShown &&
        addGlyphRect(option.rect, option.direction).contains(event->pos())) {
        const bool question = index.data(CrmAkisTreeModel::IsQuestionRole).toBool();
        QToolTip::showText(event->globalPos(),
                           core::Lang::txt(question ? QStringLiteral("cevap_ekle")
                                                    : QStringLiteral("alt_soru_ekle")),
                           view);
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

} // namespace crm
