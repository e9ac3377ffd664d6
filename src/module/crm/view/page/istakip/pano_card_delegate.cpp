/*
 * Paints board cards straight from the JSON records that `panoCardRecord` puts into the list
 * models, with no widget per card. `sizeHint` works out a card's height by arithmetic and `paint`
 * walks down the same blocks in the same order: cover, title row, badge. A change to one therefore
 * has to be made in the other. Pictures come from two stores, which ask through `watchViews` what
 * is on screen and trigger a repaint when one arrives. Hovering is noticed while painting and
 * drives one growth animation shared by all cards.
 */
#include "module/crm/view/page/istakip/pano_card_delegate.h"

#include "page/record_list/record_list_model.h"
#include "template/icon/material_icon.h"
#include "widget/display/display_components.h"
#include "widget/display/visible_avatar_store.h"
#include "widget/style/style.h"

#include <QAbstractItemView>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>
#include <QVariantAnimation>

namespace crm {

namespace {

// These measures are used by both `sizeHint` and `paint`; a size changed in only one of them would
// cut cards off or leave empty space.
constexpr int kPcPad = 10;
constexpr int kPcGap = 8;
constexpr int kPcAvatar = 40;
// `sizeHint` chooses between one and two lines by itself, so a higher limit here needs a change
// there as well.
constexpr int kPcTitleLines = 2;
constexpr int kPcBadgeHeight = 20;

QString pcText(const QJsonObject &card, const char *key)
{
    return card.value(QLatin1String(key)).toString();
}

// Only green and blue have colours of their own. `none` shares the neutral one merely to complete
// the switch, as `paint` draws no badge for it.
QColor pcBadgeColor(BadgeTone tone)
{
    switch (tone) {
    case BadgeTone::green:
        return QColor(0x66, 0xbb, 0x6a);
    case BadgeTone::blue:
        return QColor(0x1e, 0x88, 0xe5);
    case BadgeTone::neutral:
    case BadgeTone::none:
        break;
    }
    return widget::style::scheme().shadowOrBlack();
}

// The title's lines, at most two, the second cut with an ellipsis.
QStringList pcTitleLines(const QString &title, const QFont &font, int width)
{
    QTextLayout layout(title, font);
    layout.beginLayout();
    QStringList lines;
    while (lines.size() < kPcTitleLines) {
        // No valid line comes back once the text is used up, which ends the loop early for a title
        // that fits on one line.
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lines.append(title.mid(line.textStart(), line.textLength()).trimmed());
        // Text left over after the second line replaces that line with the elided rest. With 50
        // characters, a second line starting at 20 and holding 18 ends at 38, so everything from
        // 20 on is shortened to the width.
        if (lines.size() == kPcTitleLines && line.textStart() + line.textLength() < title.size())
            lines.last() =
                QFontMetrics(font).elidedText(title.mid(line.textStart()), Qt::ElideRight, width);
    }
    layout.endLayout();
    return lines;
}

// Measuring and painting both take their font from here, so the height reserved for a title fits
// the text drawn.
QFont pcTitleFont(QFont font)
{
    font.setPixelSize(12);
    return font;
}

} // namespace

// Flattens a card into the record that the delegate reads back by key. Keys with no value to show
// are left out, and `sizeHint` relies on that: the mere presence of `bannerimage` reserves the
// cover's height.
QJsonObject panoCardRecord(const PanoCardModel &card, bool showOwner)
{
    QJsonObject record{{QStringLiteral("objectId"), card.objectId},
                       {QStringLiteral("title"), card.title},
                       {QStringLiteral("tamamlandi"), card.tamamlandi},
                       {QStringLiteral("kontrolSayisi"), card.kontrolSayisi},
                       {QStringLiteral("tamamlananKontrolSayisi"), card.tamamlananKontrolSayisi},
                       {QStringLiteral("showOwner"), showOwner}};
    if (card.bannerimage)
        record.insert(QStringLiteral("bannerimage"), *card.bannerimage);
    if (showOwner) {
        // Missing owner data becomes an empty text or false, so `paint` falls back to a coloured
        // circle with initials.
        record.insert(QStringLiteral("sahipadi"), card.sahipadi.value_or(QString()));
        record.insert(QStringLiteral("sahipavatar"), card.sahipavatar.value_or(QString()));
        record.insert(QStringLiteral("sahipcinsiyet"), card.sahipcinsiyet.value_or(false));
    }
    return record;
}

PanoCardDelegate::PanoCardDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , m_covers(new widget::VisibleAvatarStore(320, this))
    , m_avatars(new widget::VisibleAvatarStore(kPcAvatar, this))
    , m_grow(new QVariantAnimation(this))
{
    m_covers->setCornerRadius(5);
    m_grow->setDuration(kHoverMs);
    connect(m_grow, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_scale = value.toReal();
        // Empty until `watchViews` is called, and calling an empty `std::function` throws. The
        // animation may move any view's card, so all the viewports are updated.
        if (m_views) {
            for (QAbstractItemView *view : m_views())
                view->viewport()->update();
        }
    });
    const auto repaint = [this] {
        if (m_views) {
            for (QAbstractItemView *view : m_views())
                view->viewport()->update();
        }
    };
    connect(m_covers, &widget::VisibleAvatarStore::arrived, this, repaint);
    connect(m_avatars, &widget::VisibleAvatarStore::arrived, this, repaint);
}

PanoCardDelegate::~PanoCardDelegate() = default;

// Takes a function and not a list, so the views are asked for anew each time and may come and go,
// as columns do when a board is rebuilt.
void PanoCardDelegate::watchViews(std::function<QList<QAbstractItemView *>()> views)
{
    m_views = std::move(views);
    const auto visible = [this](const char *key) {
        QStringList names;
        if (!m_views)
            return names;
        for (QAbstractItemView *view : m_views()) {
            const QRect area = view->viewport()->rect();
            // Starts at the row under the viewport's top left corner, two pixels in, and goes down
            // until a row lies outside. The cost follows the rows on screen, not the length of the
            // list; an empty list gives an invalid index and is skipped.
            for (QModelIndex index = view->indexAt(area.topLeft() + QPoint(2, 2)); index.isValid();
                 index = index.siblingAtRow(index.row() + 1)) {
                if (!view->visualRect(index).intersects(area))
                    break;
                const QString name = index.data(recordlist::RecordListModel::RecordRole)
                                         .toJsonObject()
                                         .value(QLatin1String(key))
                                         .toString();
                if (!name.isEmpty())
                    names.append(name);
            }
        }
        return names;
    };
    m_covers->setVisibleReader([visible] { return visible("bannerimage"); });
    m_avatars->setVisibleReader([visible] { return visible("sahipavatar"); });
}

qreal PanoCardDelegate::scaleOf(const QModelIndex &index) const
{
    return index == m_hovered ? m_scale : 1.0;
}

// Called from the const `paint`, so the hover state it changes has to be mutable. Repeated paints
// of the same card return at once; otherwise each animation frame would start the growth over.
void PanoCardDelegate::hoverOn(const QModelIndex &index, QWidget *) const
{
    if (index == m_hovered)
        return;
    m_hovered = index;
    // Reset before the restart, so the new card begins at its normal size and not at the scale the
    // previous one had reached.
    m_scale = 1.0;
    m_grow->stop();
    m_grow->setStartValue(1.0);
    m_grow->setEndValue(kHoverScale);
    m_grow->start();
}

QSize PanoCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QJsonObject card = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    // A view not laid out yet offers no width, so 300 is assumed; a narrower one counts as at
    // least 120.
    const int width = std::max(120, option.rect.width() > 0 ? option.rect.width() : 300);
    // A list laid out again (after a move, at a new width) asks again for every row: the
    // title's advance is measured once per card and the rest is arithmetic.
    const QString id = pcText(card, "objectId");
    const QString title = pcText(card, "title");
    auto kept = m_sizes.find(id);
    // A card whose title was edited keeps its id but no longer matches the stored title, so it is
    // measured again.
    if (kept == m_sizes.end() || kept->title != title) {
        const QFont font = pcTitleFont(option.font);
        const QFontMetrics metrics(font);
        m_titleLineSpacing = int(metrics.lineSpacing());
        kept = m_sizes.insert(id, {title, metrics.horizontalAdvance(title)});
    }
    const bool owner = card.value(QStringLiteral("showOwner")).toBool();
    int height = kPcPad;
    if (card.contains(QStringLiteral("bannerimage")))
        height += kCoverHeight + kPcGap;
    // The last 24 pixels are for the check mark and are kept free on unfinished cards too, so
    // completing a card does not change its height. At width 300 with an owner this leaves 300 -
    // 20 - 48 - 24 = 208 for the title.
    const int titleWidth = width - 2 * kPcPad - (owner ? kPcAvatar + kPcGap : 0) - 24;
    // One line or two: decided by the title's advance, not laid out.
    const int lines = kept->advance <= titleWidth ? 1 : 2;
    height += std::max(owner ? kPcAvatar : 0, lines * m_titleLineSpacing);
    if (card.value(QStringLiteral("kontrolSayisi")).toInteger() > 0)
        height += kPcGap + kPcBadgeHeight;
    // The closing gap is the space between cards, which `paint` leaves blank. With an owner, a
    // badge, no cover and a title lower than the avatar: 10 + 40 + 28 + 10 + 8 = 96.
    return {width, height + kPcPad + kPcGap};
}

void PanoCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const QJsonObject card = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    const widget::SchemeColors colors = widget::style::scheme();
    const bool rtl = option.direction == Qt::RightToLeft;
    // The view's mouse-over state is the only hover signal. A card painted without it gives up the
    // hover, so coming back to it starts the growth again.
    if (option.state & QStyle::State_MouseOver)
        hoverOn(index, nullptr);
    else if (index == m_hovered)
        m_hovered = QPersistentModelIndex();

    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect cell = option.rect.adjusted(0, 0, 0, -kPcGap);
    const qreal scale = scaleOf(index);
    if (scale != 1.0) {
        // Moving the origin to the centre and back makes the card grow evenly: at a scale of 1.1,
        // a point 100 pixels left of the centre lands 110 pixels left of it.
        const QPointF centre = QRectF(cell).center();
        p->translate(centre);
        p->scale(scale, scale);
        p->translate(-centre);
    }
    p->setPen(QPen(widget::style::withOpacity(colors.shadowOrBlack(), 0.15), 1));
    p->setBrush(colors.surface);
    widget::style::drawRoundedRectInBands(p, cell.adjusted(0, 0, -1, -1), option.rect, 5);

    QRect inner = cell.adjusted(kPcPad, kPcPad, -kPcPad, -kPcPad);
    int y = inner.top();
    const QString cover = pcText(card, "bannerimage");
    if (!cover.isEmpty()) {
        const QRect box(inner.left(), y, inner.width(), kCoverHeight);
        QPainterPath clip;
        clip.addRoundedRect(box, 5, 5);
        // A save of its own confines the rounded clip to the cover; without the matching restore,
        // the title and badge below would be clipped away. `IntersectClip` keeps the clip already
        // set on the painter.
        p->save();
        p->setClipPath(clip, Qt::IntersectClip);
        p->fillRect(box, widget::style::withOpacity(colors.shadowOrBlack(), 0.08));
        if (const QPixmap *picture = m_covers->picture(cover)) {
            // Covering the box: the picture's middle band.
            const QSizeF scaled =
                QSizeF(picture->size()).scaled(box.size(), Qt::KeepAspectRatioByExpanding);
            const QRectF target(box.center().x() - scaled.width() / 2,
                                box.center().y() - scaled.height() / 2, scaled.width(),
                                scaled.height());
            p->drawPixmap(target, *picture, QRectF(picture->rect()));
        }
        p->restore();
        y += kCoverHeight + kPcGap;
    }

    const bool owner = card.value(QStringLiteral("showOwner")).toBool();
    const QFont font = pcTitleFont(option.font);
    const bool done = card.value(QStringLiteral("tamamlandi")).toBool();
    int textLeft = inner.left();
    int textRight = inner.right() - (done ? 24 : 0);
    if (owner) {
        QRect avatar(inner.left(), y, kPcAvatar, kPcAvatar);
        if (rtl)
            avatar.moveRight(inner.right());
        const QString url = pcText(card, "sahipavatar");
        // Null when the owner has no picture or the store cannot give one yet; the circle with
        // initials stands in, and `arrived` brings the repaint.
        const QPixmap *picture = url.isEmpty() ? nullptr : m_avatars->picture(url);
        if (picture) {
            p->drawPixmap(avatar, *picture);
        } else {
            p->setPen(Qt::NoPen);
            p->setBrush(widget::SAvatar::accentColor(card.value("sahipcinsiyet").toBool()));
            p->drawEllipse(avatar);
            p->setPen(Qt::white);
            p->drawText(avatar, Qt::AlignCenter,
                        widget::SAvatar::initialsOf(pcText(card, "sahipadi")));
        }
        // `QRect::right()` is the last pixel inside the rectangle, hence the 1: an avatar from 10
        // to 49 puts the text at 58, a full gap of 8 away.
        if (rtl)
            textRight = avatar.left() - kPcGap;
        else
            textLeft = avatar.right() + 1 + kPcGap;
    }
    if (rtl && done)
        textLeft += 24, textRight += 24;
    const QStringList lines =
        pcTitleLines(pcText(card, "title"), font, std::max(10, textRight - textLeft));
    p->setFont(font);
    p->setPen(colors.onSurface);
    const int lineHeight = QFontMetrics(font).lineSpacing();
    // An empty title still counts as one line, as it does in `sizeHint`, so the badge stays at the
    // expected height.
    const int rowHeight =
        std::max(owner ? kPcAvatar : 0, int(std::max<qsizetype>(1, lines.size()) * lineHeight));
    for (int i = 0; i < lines.size(); ++i) {
        const QRect line(textLeft, y + i * lineHeight, textRight - textLeft, lineHeight);
        p->drawText(line, (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter, lines.at(i));
    }
    if (done) {
        const QRect mark(rtl ? inner.left() : inner.right() - 16, y + (rowHeight - 16) / 2, 16, 16);
        p->drawPixmap(mark, tmpl::MaterialIcon::pixmap(QStringLiteral("check_circle"),
                                                       QColor(0x43, 0xa0, 0x47), 16));
    }
    y += rowHeight;

    const qint64 total = card.value(QStringLiteral("kontrolSayisi")).toInteger();
    const qint64 doneItems = card.value(QStringLiteral("tamamlananKontrolSayisi")).toInteger();
    const BadgeTone tone = badgeTone(doneItems, total);
    if (tone != BadgeTone::none) {
        y += kPcGap;
        QFont small = option.font;
        small.setPixelSize(10);
        const QString text = QString::number(doneItems) + u'/' + QString::number(total);
        // The extra 30 pixels hold the icon and margins: the icon takes 4 to 18, the text starts
        // at 20, and 4 stay free at the right, which leaves the text 6 pixels more than it
        // measures.
        const int width = QFontMetrics(small).horizontalAdvance(text) + 16 + 14;
        QRect badge(inner.left(), y, width, kPcBadgeHeight);
        if (rtl)
            badge.moveRight(inner.right());
        p->setPen(Qt::NoPen);
        p->setBrush(pcBadgeColor(tone));
        p->drawRoundedRect(badge, 5, 5);
        p->drawPixmap(QRect(badge.left() + 4, badge.top() + 3, 14, 14),
                      tmpl::MaterialIcon::pixmap(QStringLiteral("checklist"), Qt::white, 14));
        p->setFont(small);
        p->setPen(Qt::white);
        p->drawText(badge.adjusted(20, 0, -4, 0), Qt::AlignVCenter | Qt::AlignLeft, text);
    }
    p->restore();
}

} // namespace crm
