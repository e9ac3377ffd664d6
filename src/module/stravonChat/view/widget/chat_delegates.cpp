/*
 * Paints message bubbles and inbox rows straight from their list models. For bubbles, `geometry()`
 * is the one source of layout: `sizeHint()` takes the row height from it and `paint()` the
 * rectangles, so measuring and drawing must use the same fonts and widths. Inbox rows have a fixed
 * height and are laid out while painting. Fonts and icons come from static caches shared by both
 * delegates, pictures from the image cache.
 */
#include "module/stravonChat/view/widget/chat_delegates.h"

#include "module/stravonChat/view/widget/chat_image_cache.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/style/style.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

namespace stravonChat {

namespace {

// Bubble measures, in logical pixels.
constexpr int kRowGap = 4;
constexpr int kSideMargin = 12;
constexpr int kPadding = 10;
constexpr qreal kRadius = 12;
constexpr int kImageSide = 150;
constexpr int kContentGap = 4;
constexpr int kTextPixels = 15;
constexpr int kTimePixels = 11;
constexpr int kMarkPixels = 10;
// A floor for the widest a bubble may become, not for the bubble itself: a short text still gives
// a narrower one.
constexpr int kMinBubble = 120;

const QColor kGrey(0x75, 0x75, 0x75);
const QColor kTeal(0x00, 0x96, 0x88);

//! The rows repaint on every scroll: their fonts and glyphs are made once.
const QFont &cachedFont(int pixels, int weight = 400)
{
    static QHash<int, QFont> fonts;
    // Size and weight share one number, 16 pixels at 600 giving 16600. Keys stay distinct as long
    // as the weight is below 1000.
    const int key = pixels * 1000 + weight;
    auto found = fonts.find(key);
    if (found == fonts.end())
        found = fonts.insert(key, widget::style::font(pixels, weight));
    return *found;
}

const QPixmap &cachedIcon(const QString &name, const QColor &colour, int size, qreal ratio)
{
    static QHash<QString, QPixmap> icons;
    // The key names everything that changes the pixels, including the colour's alpha and the
    // device pixel ratio, so a screen with another scale gets its own pixmap instead of a blurred
    // one.
    const QString key = name + u'|' + colour.name(QColor::HexArgb) + u'|' + QString::number(size) +
                        u'|' + QString::number(ratio);
    auto found = icons.find(key);
    if (found == icons.end())
        found = icons.insert(key, tmpl::MaterialIcon::pixmap(name, colour, size, ratio));
    return *found;
}

const QFont &textFont()
{
    return cachedFont(kTextPixels);
}

const QFont &timeFont()
{
    return cachedFont(kTimePixels);
}

//! Lays the text out in lines of `width`; word boundaries first, anywhere for long words.
struct TextBlock
{
    int height = 0;
    int naturalWidth = 0;
};

// Fills the caller's layout, which can then be drawn, and returns its measures. `naturalWidth` is
// that of the widest line, which lets a bubble shrink around a short text.
TextBlock layoutText(QTextLayout &layout, const QString &text, int width)
{
    TextBlock block;
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setText(text);
    layout.setFont(textFont());
    layout.setTextOption(option);
    layout.beginLayout();
    qreal y = 0;
    while (true) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
        y += line.height();
        // Rounded up, because `paint()` lays the text out again at the width derived from this;
        // rounding down could make a line break earlier there and outgrow the measured height.
        block.naturalWidth = std::max(block.naturalWidth, int(std::ceil(line.naturalTextWidth())));
    }
    layout.endLayout();
    block.height = int(std::ceil(y));
    return block;
}

QColor ownColour()
{
    const QColor surface = widget::style::scheme().surface;
    return surface.isValid() ? surface : QColor(Qt::white);
}

QColor partnerColour()
{
    const QColor primary = widget::style::scheme().primary;
    // Mostly transparent, so the list's background shows through the tint.
    return widget::style::withOpacity(primary.isValid() ? primary : QColor(0x00, 0x96, 0x88), 0.13);
}

QColor textColour()
{
    const QColor text = widget::style::scheme().onSurface;
    return text.isValid() ? text : QColor(0x21, 0x21, 0x21);
}

//! A rounded box with one square corner: the bottom one on the bubble's own side.
QPainterPath bubblePath(const QRectF &box, bool squareRight)
{
    // The square covers the cut of one rounded corner, and uniting the two leaves a single
    // outline. Just adding the rectangle to the path would make the border run through the inside
    // of the bubble.
    QPainterPath path;
    path.addRoundedRect(box, kRadius, kRadius);
    const QRectF corner =
        squareRight ? QRectF(box.right() - kRadius, box.bottom() - kRadius, kRadius, kRadius)
                    : QRectF(box.left(), box.bottom() - kRadius, kRadius, kRadius);
    QPainterPath square;
    square.addRect(corner);
    return path.united(square);
}

} // namespace

ChatBubbleDelegate::ChatBubbleDelegate(ChatMessageListModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{}

QDateTime ChatBubbleDelegate::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// Uses only the position and width of `rowRect`, never its height, so `sizeHint()` can call it
// before the height is known. A row outside the model gives empty parts and a height of 0.
BubbleGeometry ChatBubbleDelegate::geometry(int row, const QRect &rowRect, bool rightToLeft) const
{
    BubbleGeometry parts;
    if (!m_model || row < 0 || row >= m_model->size())
        return parts;
    const ChatModel &message = m_model->at(row);
    const bool own = m_model->isOwn(row);
    // A row 500 wide allows a bubble of 350 and a content of 330. At 150, 70 % would be 105, so
    // the floor of 120 applies and 100 is left for the content.
    const int maxBubble = std::max(
        kMinBubble, std::min(int(rowRect.width() * 0.7), rowRect.width() - 2 * kSideMargin));
    const int maxContent = maxBubble - 2 * kPadding;

    TextBlock text;
    if (!message.message.isEmpty()) {
        QTextLayout layout;
        text = layoutText(layout, message.message, maxContent);
    }
    const QFontMetrics timeMetrics(timeFont());
    const QString time = bubbleTimeText(message.createdAt, now());
    // Own messages reserve 14 pixels more for the read mark and its gap; the mark is placed right
    // after the time below, so the two calculations must change together.
    const int timeWidth = timeMetrics.horizontalAdvance(time) + (own ? kMarkPixels + 4 : 0);
    int content = std::max(text.naturalWidth, timeWidth);
    if (message.hasAttachment())
        content = std::max(content, kImageSide);
    // The content is as wide as its widest part, be it text, time line or thumbnail, but never
    // beyond the limit the text was wrapped at.
    content = std::min(content, maxContent);

    int height = kPadding;
    const int bubbleWidth = content + 2 * kPadding;
    // The user's own bubbles stand at the end side: the right, or the left when mirrored.
    const bool atRight = own != rightToLeft;
    // The 1 makes up for `QRect::right()` being the last pixel inside. In a row from 0 to 399, a
    // bubble 200 wide starts at 188 and ends at 387, which leaves the margin of 12.
    const int left =
        atRight ? rowRect.right() - kSideMargin - bubbleWidth + 1 : rowRect.left() + kSideMargin;
    const int contentLeft = left + kPadding;
    const int top = rowRect.top() + kRowGap;
    if (message.hasAttachment()) {
        const int imageLeft = atRight ? contentLeft + content - kImageSide : contentLeft;
        parts.image = QRect(imageLeft, top + height, kImageSide, kImageSide);
        height += kImageSide + kContentGap;
    }
    if (!message.message.isEmpty()) {
        parts.text = QRect(contentLeft, top + height, content, text.height);
        height += text.height + kContentGap;
    }
    const int timeHeight = timeMetrics.height();
    const int timeLeft = atRight ? contentLeft + content - timeWidth : contentLeft;
    parts.time = QRect(timeLeft, top + height, timeMetrics.horizontalAdvance(time), timeHeight);
    if (own)
        parts.mark = QRect(parts.time.right() + 4, top + height + (timeHeight - kMarkPixels) / 2,
                           kMarkPixels, kMarkPixels);
    height += timeHeight + kPadding;
    parts.bubble = QRect(left, top, bubbleWidth, height);
    // The gap counts above and below, so neighbouring bubbles stand 8 pixels apart.
    parts.rowHeight = height + 2 * kRowGap;
    return parts;
}

QSize ChatBubbleDelegate::sizeHint(const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const
{
    // A view may ask before it has a width; 400 then stands in, and the size is cached under that
    // width.
    const int width = option.rect.width() > 0 ? option.rect.width() : 400;
    // Row and width are enough to find a cached size. Direction and clock only move parts sideways
    // or change the bubble's width, while the text is always wrapped at the limit taken from the
    // row's width, so the height stays the same.
    if (m_model) {
        if (const std::optional<QSize> cached = m_model->cachedSize(index.row(), width))
            return *cached;
    }
    const BubbleGeometry parts =
        geometry(index.row(), QRect(0, 0, width, 0), option.direction == Qt::RightToLeft);
    const QSize size(width, parts.rowHeight);
    if (m_model)
        m_model->cacheSize(index.row(), width, size);
    return size;
}

void ChatBubbleDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                               const QModelIndex &index) const
{
    if (!m_model || index.row() >= m_model->size())
        return;
    const int row = index.row();
    const ChatModel &message = m_model->at(row);
    const bool own = m_model->isOwn(row);
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // Worked out again on each paint, since the cache holds only the row's size and not the
    // rectangles.
    const BubbleGeometry parts = geometry(row, option.rect, rightToLeft);
    ++m_paintCount;
    m_lastPaintedId = message.objectId;

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    const QPainterPath path = bubblePath(parts.bubble, own != rightToLeft);
    painter->fillPath(path, own ? ownColour() : partnerColour());
    if (own) {
        painter->setPen(QPen(widget::style::withOpacity(kGrey, 0.25), 0.8));
        painter->drawPath(path);
    }

    if (!parts.image.isEmpty()) {
        const QString address = tmpl::Template::imageUrl(message.attachmentName(), true);
        const QImage image = ChatImageCache::instance().image(address);
        QPainterPath clip;
        clip.addRoundedRect(parts.image, 8, 8);
        // A nested save, so that the rounded clip ends with the thumbnail and does not cut off the
        // text and time drawn after it.
        painter->save();
        painter->setClipPath(clip);
        painter->fillRect(parts.image, QColor(0xEE, 0xEE, 0xEE));
        if (!image.isNull()) {
            // The whole picture is fitted into the square: 300 × 200 becomes 150 × 100, with the
            // grey fill showing as bands of about 25 pixels above and below.
            const QSize fitted = image.size().scaled(parts.image.size(), Qt::KeepAspectRatio);
            const QRect target(
                parts.image.center() - QPoint(fitted.width() / 2, fitted.height() / 2), fitted);
            painter->drawImage(target, image);
        } else {
            // Shown for as long as the cache returns a null image. The offset of 18 is half the
            // icon's size in logical pixels; the ratio only adds detail.
            const QPixmap &icon = cachedIcon(QStringLiteral("image"), kGrey, 36,
                                             painter->device()->devicePixelRatioF());
            painter->drawPixmap(parts.image.center() - QPoint(18, 18), icon);
        }
        painter->restore();
    }

    if (!parts.text.isEmpty()) {
        QTextLayout layout;
        // The box is at least as wide as the widest line measured in `geometry()`, so the lines
        // break as they did there and fit the reserved height.
        layoutText(layout, message.message, parts.text.width());
        painter->setPen(textColour());
        // Each line sits at the bubble's side of the text box.
        for (int i = 0; i < layout.lineCount(); ++i) {
            QTextLine line = layout.lineAt(i);
            // In a box 200 wide, a line of 140 leaves 60; bubbles on the right shift the line by
            // that much, those on the left keep it at 0.
            const qreal slack = parts.text.width() - line.naturalTextWidth();
            const bool lineRight = own != rightToLeft;
            line.setPosition(QPointF(lineRight ? slack : 0, line.position().y()));
        }
        layout.draw(painter, parts.text.topLeft());
    }

    painter->setFont(timeFont());
    painter->setPen(kGrey);
    // Digits and dashes read left to right in every language.
    painter->drawText(parts.time, Qt::AlignVCenter | Qt::AlignLeft | Qt::TextForceLeftToRight,
                      bubbleTimeText(message.createdAt, now()));
    if (!parts.mark.isEmpty()) {
        const QString mark =
            message.targetReaded ? QStringLiteral("done") : QStringLiteral("priority_high");
        const QPixmap &icon = cachedIcon(mark, message.targetReaded ? kTeal : kGrey, kMarkPixels,
                                         painter->device()->devicePixelRatioF());
        painter->drawPixmap(parts.mark.topLeft(), icon);
    }
    painter->restore();
}

// ---- inbox rows --------------------------------------------------------------------------------

ChatPartnerDelegate::ChatPartnerDelegate(ChatPartnerListModel *model, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_model(model)
{}

// Each row is 72 for the card plus 8 for the gap, whatever it holds, so nothing needs measuring or
// caching. `paint()` must leave the gap free itself.
QSize ChatPartnerDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    return QSize(option.rect.width(), kRowHeight + kGap);
}

void ChatPartnerDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    if (!m_model || index.row() >= m_model->size())
        return;
    ++m_paintCount;
    const ChatPartnerModel &partner = m_model->at(index.row());
    const bool rightToLeft = option.direction == Qt::RightToLeft;
    // A row of 400 × 80 gives a card of 399 × 71; the strip left at the bottom is the space
    // between cards.
    const QRect card = option.rect.adjusted(0, 0, -1, -kGap - 1);
    const qreal ratio = painter->device()->devicePixelRatioF();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(widget::style::withOpacity(kGrey, 0.35), 0.6));
    painter->setBrush(option.state & QStyle::State_MouseOver
                          ? widget::style::withOpacity(kGrey, 0.06)
                          : QColor(Qt::transparent));
    painter->drawRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);

    // The picture: radius 26 at the start side.
    constexpr int radius = 26;
    const int avatarLeft = rightToLeft ? card.right() - 10 - 2 * radius : card.left() + 10;
    const QRect avatar(avatarLeft, card.center().y() - radius, 2 * radius, 2 * radius);
    QPainterPath circle;
    circle.addEllipse(avatar);
    const QString address =
        partner.avatarUrl ? tmpl::Template::imageUrl(*partner.avatarUrl) : QString();
    // Without a picture address the cache is not asked at all, and the person icon is drawn.
    const QImage image = address.isEmpty() ? QImage() : ChatImageCache::instance().image(address);
    if (!image.isNull()) {
        painter->save();
        painter->setClipPath(circle);
        // Fills the circle instead of fitting into it: a 200 × 100 picture becomes 104 × 52, and
        // the clip cuts off its sides.
        const QSize cover = image.size().scaled(avatar.size(), Qt::KeepAspectRatioByExpanding);
        painter->drawImage(
            QRect(avatar.center() - QPoint(cover.width() / 2, cover.height() / 2), cover), image);
        painter->restore();
    } else {
        painter->fillPath(circle, QColor(0xBD, 0xBD, 0xBD));
        const QPixmap &person = cachedIcon(QStringLiteral("person"), Qt::white, 30, ratio);
        painter->drawPixmap(avatar.center() - QPoint(15, 15), person);
    }

    // The texts between the picture and the far edge.
    const int textStart = rightToLeft ? card.left() + 12 : avatar.right() + 12;
    // Both ends keep 12 pixels from the picture and from the card's edge. Mirroring swaps which of
    // the two lies on the left, so the width stays the same either way.
    const int textEnd = rightToLeft ? avatar.left() - 12 : card.right() - 12;
    const QRect texts(textStart, card.top() + 10, textEnd - textStart, card.height() - 20);
    const Qt::Alignment start = rightToLeft ? Qt::AlignRight : Qt::AlignLeft;
    const Qt::Alignment end = rightToLeft ? Qt::AlignLeft : Qt::AlignRight;
    const QDateTime now = m_clock ? m_clock() : QDateTime::currentDateTime();
    const RowTimeTexts times = rowTimeTexts(partner.createdAt, now);

    const QFont &timeFont = cachedFont(12);
    const QFont &dateFont = cachedFont(8);
    // Time and date share one column as wide as the wider of them. The name gets what remains, so
    // the two cannot overlap.
    const int timeWidth = std::max(QFontMetrics(timeFont).horizontalAdvance(times.time),
                                   QFontMetrics(dateFont).horizontalAdvance(times.date));
    // The upper half holds the name, the rest the message and pill. A card 71 high leaves 51 for
    // texts: 25 for the name and 26 below, where the pill of 20 starts 3 pixels down.
    const int firstLine = texts.height() / 2;
    QRect timeBox(texts.left(), texts.top(), texts.width(), QFontMetrics(timeFont).height());
    painter->setFont(timeFont);
    painter->setPen(kGrey);
    painter->drawText(timeBox, end | Qt::AlignTop | Qt::TextForceLeftToRight, times.time);
    painter->setFont(dateFont);
    painter->drawText(
        QRect(texts.left(), timeBox.bottom() + 1, texts.width(), QFontMetrics(dateFont).height()),
        end | Qt::AlignTop | Qt::TextForceLeftToRight, times.date);

    const QFont &nameFont = cachedFont(16, 600);
    // A text area of 300 with a time column of 40 leaves 252 for the name. In a very narrow list
    // the width stops at 0 instead of turning negative.
    const int nameWidth = std::max(0, texts.width() - timeWidth - 8);
    const QRect nameBox(rightToLeft ? texts.right() - nameWidth + 1 : texts.left(), texts.top(),
                        nameWidth, firstLine);
    painter->setFont(nameFont);
    painter->setPen(textColour());
    painter->drawText(
        nameBox, start | Qt::AlignVCenter,
        QFontMetrics(nameFont).elidedText(partner.nameSurname, Qt::ElideRight, nameWidth));

    // The second line: the last message and the unread pill.
    int pillWidth = 0;
    // With no unread messages the width stays 0, and the message line below takes the whole row.
    if (partner.unreadCount > 0) {
        const QFont &pillFont = cachedFont(12, 700);
        const QString count = QString::number(partner.unreadCount);
        // The minimum keeps a single digit in a rounded pill slightly wider than high; longer
        // counts widen it, with 12 pixels of padding in total.
        pillWidth = std::max(22, QFontMetrics(pillFont).horizontalAdvance(count) + 12);
        const QRect pill(rightToLeft ? texts.left() : texts.right() - pillWidth + 1,
                         texts.top() + firstLine + (texts.height() - firstLine - 20) / 2, pillWidth,
                         20);
        painter->setPen(Qt::NoPen);
        painter->setBrush(kTeal);
        painter->drawRoundedRect(pill, 10, 10);
        painter->setFont(pillFont);
        painter->setPen(Qt::white);
        painter->drawText(pill, Qt::AlignCenter, count);
    }
    const QFont &messageFont = cachedFont(14);
    // The gap of 8 is taken off only when there is a pill to keep away from.
    const int messageWidth = std::max(0, texts.width() - pillWidth - (pillWidth ? 8 : 0));
    const QRect messageBox(rightToLeft ? texts.right() - messageWidth + 1 : texts.left(),
                           texts.top() + firstLine, messageWidth, texts.height() - firstLine);
    painter->setFont(messageFont);
    painter->setPen(kGrey);
    QString line = partner.message;
    // Line breaks become spaces in a copy, so a message of several lines is shown and elided as
    // one.
    line.replace(u'\n', u' ');
    painter->drawText(messageBox, start | Qt::AlignVCenter,
                      QFontMetrics(messageFont).elidedText(line, Qt::ElideRight, messageWidth));
    painter->restore();
}

} // namespace stravonChat
