/*
 * Turns a food's JSON record into a list of positioned parts and draws them as a card in an item
 * view. One layout function feeds the row height, the painting and the areas of the two buttons,
 * so a card's size, look and click targets agree as long as they are given the same width, mode
 * and font. The layout runs left to right from a zero origin; painting and hit testing then move
 * its rectangles to the row and mirror them for right-to-left. Row heights are cached, and
 * switching between simple and detailed cards drops them.
 */
#include "module/diyetisyen/view/list/besin_card_delegate.h"

#include "core/i18n/lang.h"
#include "module/diyetisyen/model/besin_record.h"
#include "module/diyetisyen/model/plan_helper.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyle>
#include <algorithm>
#include <array>

namespace diyetisyen {

using core::Lang;

namespace {

constexpr int kBcMarginX = 16;
// Serves twice: as the free space above and below each card, and as the space between chips and
// between chip lines. A change moves both.
constexpr int kBcGap = 6;
constexpr int kBcPad = 16;
constexpr int kBcButton = 32;
// The tile painting places its icon, number and unit at fixed offsets that end 60 px down, so a
// smaller tile would cut into the unit line.
constexpr int kBcTile = 64;
constexpr int kBcChip = 34;
constexpr int kBcSmallChip = 28;
constexpr int kBcSectionTitle = 26;

// One nutrient's fixed looks. `key` is the field read from the food record, while `label` is a
// translation key; the two differ for some entries, such as "fat" and "yag".
struct BcValue
{
    const char *key;
    const char *label;
    const char *unit;
    QRgb color;
    const char *icon;
};

// The order matters, since the layout picks entries by index: 0 to 3 are the basic values, shown
// as tiles on a simple card and in the first section of a detailed one, and 4 to 7 form the second
// section. An entry inserted among the first four would push "fat" out of the basic group.
const std::array<BcValue, 8> kBcValues{{
    {"calori", "kalori", "kcal", 0xffff9800, "local_fire_department"},
    {"protein", "protein", "g", 0xfff44336, "fitness_center"},
    {"carbohydrate", "karbonhidrat", "g", 0xff2196f3, "grain"},
    {"fat", "yag", "g", 0xffffc107, "water_drop"},
    {"seker", "seker", "g", 0xffe91e63, "cake"},
    {"lif", "lif", "g", 0xff4caf50, "grass"},
    {"doymusYag", "doymus_yag", "g", 0xffff5722, "water_damage"},
    {"transYag", "trans_yag", "g", 0xffb71c1c, "warning"},
}};

const QColor kBcPurple(0x8e, 0x24, 0xaa);
const QColor kBcTeal(0x00, 0x89, 0x7b);
const QColor kBcDiet(0x43, 0xa0, 0x47);

// A missing or non-string name reads as an empty string, so both cases get the translated
// placeholder.
QString bcName(const QJsonObject &food)
{
    const QString name = food.value(QStringLiteral("name")).toString();
    return name.isEmpty() ? Lang::txt(QStringLiteral("isimsiz_besin")) : name;
}

// Lays chips out in lines from `top` within [left, right]; returns the bottom of the last line.
int bcWrap(QList<BesinCardPart> &parts, QList<BesinCardPart> chips, int left, int right, int top,
           int height)
{
    int x = left;
    int y = top;
    bool any = false;
    for (BesinCardPart &chip : chips) {
        // On entry a chip's rectangle carries only its wanted width. A chip wider than the whole
        // line is cut to the line.
        const int width = std::min(chip.rect.width(), right - left);
        // The `x > left` test keeps the first chip of a line where it is, so a chip that fills the
        // line never leaves an empty line above it. With left 32, right 368 and chips of 150, 150
        // and 100, the first two sit at 32 and 188; the third would reach 344 + 100 = 444 and so
        // starts a new line.
        if (x > left && x + width > right) {
            x = left;
            y += height + kBcGap;
        }
        chip.rect = QRect(x, y, width, height);
        parts.append(chip);
        x += width + kBcGap;
        any = true;
    }
    // Two lines of 34 px chips from top 100 end at 100 + 40 + 34 = 174. Without chips the result
    // is one gap above `top`, which takes back part of the space the section title left below
    // itself.
    return any ? y + height : top - kBcGap;
}

} // namespace

// Calories get no decimals and other values one: 52.4 becomes "52" for "calori" and "52.4" for
// "protein". QString::number ignores the user's locale, so the separator is a point.
QString besinValueText(const QString &key, double value)
{
    return QString::number(value, 'f', key == u"calori" ? 0 : 1);
}

// Works down the card with `y` as the running bottom edge, appending parts in the order they are
// painted. The rectangles are relative to the row's top left corner and assume left-to-right text.
// For a width of 400 the content spans 32 to 368 and starts at y 22.
BesinCardLayout besinCardLayout(const QJsonObject &food, int width, bool detailed,
                                const QFont &font)
{
    BesinCardLayout layout;
    const int left = kBcMarginX + kBcPad;
    const int right = width - kBcMarginX - kBcPad;
    int y = kBcGap + kBcPad;

    // Header: name, diet badge, the two buttons at the end.
    QFont nameFont = font;
    nameFont.setPixelSize(detailed ? 18 : 15);
    nameFont.setBold(true);
    const int headerHeight = kBcButton;
    // The buttons are placed first, from the right edge inwards, because the name gets what they
    // leave. At width 400 they start at 336 and 296.
    const QRect remove(right - kBcButton, y, kBcButton, kBcButton);
    const QRect edit = remove.translated(-(kBcButton + 8), 0);
    const bool diet = food.value(QStringLiteral("isDietFood")).toBool(false);
    QFont small = font;
    small.setPixelSize(11);
    small.setBold(true);
    const QString dietText = Lang::txt(QStringLiteral("diyet"));
    // The 30 px beyond the text hold the leaf icon and the side margins; painting keeps 22 px on
    // the icon's side and 4 on the other.
    const int badgeWidth = diet ? QFontMetrics(small).horizontalAdvance(dietText) + 30 : 0;
    // The name must end 12 px before the edit button and leave room for the badge and its 8 px
    // gap. At width 400 that is 296 - 12 - 32 = 252, or 184 with a 60 px badge. On a very narrow
    // card the limit stops at 0 instead of turning negative.
    const int nameMax = std::max(0, edit.left() - 12 - left - (diet ? badgeWidth + 8 : 0));
    const QString name = bcName(food);
    const int nameWidth = std::min(QFontMetrics(nameFont).horizontalAdvance(name) + 2, nameMax);
    layout.parts.append({BesinCardPart::name, QRect(left, y, nameWidth, headerHeight), name,
                         QString(), QColor(), QString()});
    // The badge follows the end of the name rather than a fixed column, so it moves with the
    // name's length.
    if (diet)
        layout.parts.append({BesinCardPart::dietBadge,
                             QRect(left + nameWidth + 8, y + 6, badgeWidth, headerHeight - 12),
                             dietText, QString(), kBcDiet, QStringLiteral("eco")});
    layout.parts.append(
        {BesinCardPart::edit, edit, {}, {}, QColor(0x21, 0x96, 0xf3), QStringLiteral("edit")});
    layout.parts.append({BesinCardPart::remove,
                         remove,
                         {},
                         {},
                         QColor(0xf4, 0x43, 0x36),
                         QStringLiteral("delete")});
    y += headerHeight;

    QFont chipFont = font;
    chipFont.setPixelSize(12);
    const QFontMetrics chipMetrics(chipFont);

    // A simple card shows one row of tiles for the basic values the food has. When it has none,
    // the divider is left out too and the card ends below its header, 76 px high in all; with
    // tiles it is 157.
    if (!detailed) {
        QList<const BcValue *> present;
        for (int i = 0; i < 4; ++i) {
            if (nutrientOf(food, QString::fromLatin1(kBcValues[i].key)))
                present.append(&kBcValues[i]);
        }
        if (!present.isEmpty()) {
            y += 8;
            layout.parts.append({BesinCardPart::divider,
                                 QRect(left, y, right - left, 1),
                                 {},
                                 {},
                                 QColor(),
                                 QString()});
            y += 9;
            const int count = int(present.size());
            // The tiles share the width left after the 8 px gaps: at width 400, four get (336 -
            // 24) / 4 = 78 px each. Integer division leaves a remainder of a pixel or two unused
            // at the end of the row, as with three tiles of 106.
            const int tileWidth = (right - left - (count - 1) * 8) / count;
            int x = left;
            for (const BcValue *value : present) {
                const QString key = QString::fromLatin1(value->key);
                layout.parts.append(
                    {BesinCardPart::tile, QRect(x, y, tileWidth, kBcTile),
                     besinValueText(key, *nutrientOf(food, key)), QString::fromLatin1(value->unit),
                     QColor::fromRgba(value->color), QString::fromLatin1(value->icon)});
                x += tileWidth + 8;
            }
            y += kBcTile;
        }
    } else {
        // Captures `y` by reference, so each call moves the whole layout down: 12 px of space, the
        // 26 px title and 4 px more, 42 in all.
        const auto section = [&](const char *titleKey, const char *icon) {
            y += 12;
            layout.parts.append({BesinCardPart::sectionTitle,
                                 QRect(left, y, right - left, kBcSectionTitle),
                                 Lang::txt(QString::fromLatin1(titleKey)), QString(), QColor(),
                                 QString::fromLatin1(icon)});
            y += kBcSectionTitle + 4;
        };
        // Adds chips for the entries from `from` up to but not including `to`. Absent values are
        // skipped; with `positiveOnly` values of zero or less are skipped as well, so a basic
        // value of 0 is shown while a trans fat of 0 is not.
        const auto detailChips = [&](int from, int to, bool positiveOnly) {
            QList<BesinCardPart> chips;
            for (int i = from; i < to; ++i) {
                const QString key = QString::fromLatin1(kBcValues[i].key);
                const std::optional<double> value = nutrientOf(food, key);
                if (!value || (positiveOnly && *value <= 0))
                    continue;
                const QString label = Lang::txt(QString::fromLatin1(kBcValues[i].label));
                const QString text =
                    besinValueText(key, *value) + u' ' + QString::fromLatin1(kBcValues[i].unit);
                // From the left: 12 px margin, 16 px icon, 6 px gap, label, 8 px gap, value, 14 px
                // margin. A label of 60 and a value of 40 make 156. Painting repeats these offsets
                // by hand, so both places must change together.
                const int chipWidth = 12 + 16 + 6 + chipMetrics.horizontalAdvance(label) + 8 +
                                      chipMetrics.horizontalAdvance(text) + 14;
                chips.append({BesinCardPart::detailChip, QRect(0, 0, chipWidth, kBcChip), label,
                              text, QColor::fromRgba(kBcValues[i].color),
                              QString::fromLatin1(kBcValues[i].icon)});
            }
            y = bcWrap(layout.parts, chips, left, right, y, kBcChip);
        };
        section("temel_besin_degerleri", "insert_chart");
        detailChips(0, 4, false);
        bool anyDetail = false;
        for (int i = 4; i < 8; ++i)
            anyDetail = anyDetail || nutrientOf(food, QString::fromLatin1(kBcValues[i].key));
        if (anyDetail) {
            section("detayli_degerler", "bar_chart");
            detailChips(4, 8, true);
        }
        // Adds one section of amounts in mg. An empty map adds nothing, not even the title;
        // `vitamin` decides which name table turns the entry's key into a label.
        const auto amounts = [&](const char *key, const char *titleKey, const char *icon,
                                 const QColor &color, bool vitamin) {
            const AmountMap map = amountMapOf(food.value(QString::fromLatin1(key)));
            if (map.isEmpty())
                return;
            section(titleKey, icon);
            QList<BesinCardPart> chips;
            for (const auto &entry : map) {
                const QString label = vitamin ? PlanHelper::getVitaminText(entry.first)
                                              : PlanHelper::getMineralText(entry.first);
                const QString text = label + QStringLiteral(": ") +
                                     PlanHelper::decimalText(entry.second) + QStringLiteral(" mg");
                chips.append({BesinCardPart::smallChip,
                              QRect(0, 0, chipMetrics.horizontalAdvance(text) + 20, kBcSmallChip),
                              text, QString(), color, QString()});
            }
            y = bcWrap(layout.parts, chips, left, right, y, kBcSmallChip);
        };
        amounts("vitamins", "vitaminler", "medication", kBcPurple, true);
        amounts("minerals", "mineraller", "science", kBcTeal, false);
    }
    // Mirrors the 22 px above the header: the padding inside the card and the gap below it. Two
    // neighbouring cards thus stand 12 px apart.
    layout.height = y + kBcPad + kBcGap;
    return layout;
}

// ---- delegate ---------------------------------------------------------------------------------

BesinCardDelegate::BesinCardDelegate(QObject *parent)
    : recordlist::CardDelegate(parent)
{}

// The cached heights belong to the former mode and their key does not record it, so they must go.
// Nothing is signalled from here: a view already showing cards keeps its row sizes until it lays
// its items out again.
void BesinCardDelegate::setDetailed(bool detailed)
{
    m_detailed = detailed;
    m_heights.clear();
}

// Gives the full row height, gaps included, from the same layout that painting uses. Views ask for
// this often and the layout measures text, hence the cache.
QSize BesinCardDelegate::sizeHint(const QStyleOptionViewItem &option,
                                  const QModelIndex &index) const
{
    int width = option.rect.width();
    // The option may come without a usable rectangle. The view's viewport width then stands in,
    // and 600 when there is no view either, so the layout never gets a width of zero or less.
    if (width <= 0) {
        if (const auto *view = qobject_cast<const QAbstractItemView *>(option.widget))
            width = view->viewport()->width();
    }
    if (width <= 0)
        width = 600;
    // Packs the row into the upper 32 bits and the width into the lower ones, so a resized view
    // misses the cache and is measured again. The cast to quint32 comes first to keep a negative
    // row from spreading its sign bits.
    const quint64 key = (quint64(quint32(index.row())) << 32) | quint32(width);
    auto cached = m_heights.constFind(key);
    if (cached != m_heights.constEnd())
        return QSize(width, *cached);
    const QJsonObject food = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    // A row without a record takes no height and is not cached, so it is measured once its record
    // is there.
    if (food.isEmpty())
        return QSize(width, 0);
    const int height = besinCardLayout(food, width, m_detailed, option.font).height;
    m_heights.insert(key, height);
    return QSize(width, height);
}

// Lays the card out again for the row's actual width and paints part by part. Heights match
// sizeHint only while that width equals the one asked about there.
void BesinCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const
{
    const QJsonObject food = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    if (food.isEmpty())
        return;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const BesinCardLayout layout =
        besinCardLayout(food, option.rect.width(), m_detailed, option.font);
    // Takes its height from the layout, not from the row, so in a taller row the card keeps its
    // size at the top.
    const QRect item(option.rect.topLeft(), QSize(option.rect.width(), layout.height));
    const QRect card = item.adjusted(kBcMarginX, kBcGap, -kBcMarginX, -kBcGap);
    // Moves a layout rectangle to the row, then mirrors it within the row for right-to-left. In a
    // 400 px row at x 0, the delete button goes from x 336 to x 32.
    const auto place = [&](const QRect &rect) {
        return QStyle::visualRect(option.direction, item, rect.translated(item.topLeft()));
    };
    // The side is already chosen from the direction here. Without AlignAbsolute, Qt would swap
    // left and right once more under a right-to-left layout and undo it.
    const Qt::Alignment start =
        Qt::AlignAbsolute | (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
    // Icons are requested at the screen's pixel ratio so that they stay sharp on high-density
    // displays.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;

    // The view hands the same painter on to other rows, so font, pen, brush and hints are put back
    // at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    QColor border = colors.outlineOrFallback();
    border.setAlphaF(0.25);
    recordlist::paintCardGround(*painter, card, 14, QPen(border, 1));

    QFont font = option.font;
    // The painter's state is not reset between parts. Each case therefore sets the font, pen and
    // brush it relies on, and a new case must do the same.
    for (const BesinCardPart &part : layout.parts) {
        const QRect rect = place(part.rect);
        switch (part.kind) {
        case BesinCardPart::name: {
            QFont bold = font;
            bold.setPixelSize(m_detailed ? 18 : 15);
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(colors.onSurface);
            // The layout may have capped the name's width, so the text is shortened with an
            // ellipsis to fit. The font set above must match the one the layout measured: 18 px
            // detailed, 15 px simple, bold.
            painter->drawText(
                rect, int(start | Qt::AlignVCenter),
                QFontMetrics(bold).elidedText(part.text, Qt::ElideRight, rect.width()));
            break;
        }
        case BesinCardPart::dietBadge: {
            painter->setPen(Qt::NoPen);
            painter->setBrush(part.color);
            painter->drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
            // The icon takes the leading end of the badge, and the label's rectangle keeps 22 px
            // clear there. Only the badge as a whole was mirrored by `place`, so its inside is
            // arranged by direction here.
            const QRect glyph(option.direction == Qt::RightToLeft ? rect.right() - 20
                                                                  : rect.left() + 6,
                              rect.center().y() - 7, 14, 14);
            painter->drawPixmap(glyph, tmpl::MaterialIcon::pixmap(part.icon, Qt::white, 14, ratio));
            QFont small = font;
            small.setPixelSize(11);
            small.setBold(true);
            painter->setFont(small);
            painter->setPen(Qt::white);
            const QRect label = option.direction == Qt::RightToLeft ? rect.adjusted(4, 0, -22, 0)
                                                                    : rect.adjusted(22, 0, -4, 0);
            painter->drawText(label, int(Qt::AlignCenter), part.text);
            break;
        }
        case BesinCardPart::edit:
        case BesinCardPart::remove: {
            QColor fill = part.color;
            fill.setAlphaF(0.12);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(rect, 8, 8);
            // Half the 18 px icon is taken off the centre to get its top left corner.
            painter->drawPixmap(rect.center() - QPoint(9, 9),
                                tmpl::MaterialIcon::pixmap(part.icon, part.color, 18, ratio));
            break;
        }
        case BesinCardPart::divider:
            painter->fillRect(rect, border);
            break;
        case BesinCardPart::tile: {
            QColor fill = part.color;
            fill.setAlphaF(0.10);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(rect, 10, 10);
            // Down the 64 px tile: icon from 6 to 24, number from 24 to 44, unit from 44 to 60.
            // Everything is centred across, so a tile needs no right-to-left case.
            painter->drawPixmap(QPoint(rect.center().x() - 9, rect.top() + 6),
                                tmpl::MaterialIcon::pixmap(part.icon, part.color, 18, ratio));
            QFont bold = font;
            bold.setPixelSize(15);
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(part.color);
            painter->drawText(QRect(rect.left(), rect.top() + 24, rect.width(), 20),
                              int(Qt::AlignCenter), part.text);
            QFont unit = font;
            unit.setPixelSize(11);
            painter->setFont(unit);
            painter->setPen(QColor(0x9e, 0x9e, 0x9e));
            painter->drawText(QRect(rect.left(), rect.top() + 44, rect.width(), 16),
                              int(Qt::AlignCenter), part.text2);
            break;
        }
        case BesinCardPart::sectionTitle: {
            const bool rtl = option.direction == Qt::RightToLeft;
            // The 18 px icon and a 6 px gap make up the 24 px by which the title is indented on
            // its leading side.
            const QRect glyph(rtl ? rect.right() - 18 : rect.left(), rect.center().y() - 9, 18, 18);
            painter->drawPixmap(glyph,
                                tmpl::MaterialIcon::pixmap(part.icon, colors.primary, 18, ratio));
            QFont bold = font;
            bold.setPixelSize(13);
            bold.setBold(true);
            painter->setFont(bold);
            painter->setPen(colors.onSurface);
            painter->drawText(rtl ? rect.adjusted(0, 0, -24, 0) : rect.adjusted(24, 0, 0, 0),
                              int(start | Qt::AlignVCenter), part.text);
            break;
        }
        case BesinCardPart::detailChip: {
            QColor fill = part.color;
            fill.setAlphaF(0.08);
            QColor edge = part.color;
            edge.setAlphaF(0.35);
            painter->setPen(QPen(edge, 1));
            painter->setBrush(fill);
            // The half-pixel inset puts the middle of the 1 px outline on pixel centres, which
            // keeps it crisp and inside the chip's rectangle.
            painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
            const bool rtl = option.direction == Qt::RightToLeft;
            const QRect glyph(rtl ? rect.right() - 28 : rect.left() + 12, rect.center().y() - 8, 16,
                              16);
            painter->drawPixmap(glyph,
                                tmpl::MaterialIcon::pixmap(part.icon, part.color, 16, ratio));
            QFont chip = font;
            chip.setPixelSize(12);
            const QFontMetrics metrics(chip);
            const int labelWidth = metrics.horizontalAdvance(part.text);
            // The label starts after the 12 px margin, 16 px icon and 6 px gap counted in the
            // layout. It must be measured in the same regular 12 px font, or the value would start
            // at the wrong place.
            QRect label(rect.left() + 34, rect.top(), labelWidth, rect.height());
            // The value gets the rest of the chip, including the 14 px end margin. That spare room
            // matters because the value is drawn bold but was measured in the regular face.
            QRect value(label.right() + 8, rect.top(), rect.right() - label.right() - 8,
                        rect.height());
            if (rtl) {
                // Label and value are mirrored within the chip, not the row, since the chip itself
                // is already in its final place.
                label = QStyle::visualRect(Qt::RightToLeft, rect, label);
                value = QStyle::visualRect(Qt::RightToLeft, rect, value);
            }
            painter->setFont(chip);
            painter->setPen(QColor(0x75, 0x75, 0x75));
            painter->drawText(label, int(start | Qt::AlignVCenter), part.text);
            chip.setBold(true);
            painter->setFont(chip);
            painter->setPen(part.color);
            painter->drawText(value, int(start | Qt::AlignVCenter), part.text2);
            break;
        }
        case BesinCardPart::smallChip: {
            QColor fill = part.color;
            fill.setAlphaF(0.12);
            painter->setPen(Qt::NoPen);
            painter->setBrush(fill);
            painter->drawRoundedRect(rect, rect.height() / 2.0, rect.height() / 2.0);
            QFont chip = font;
            chip.setPixelSize(12);
            chip.setBold(true);
            painter->setFont(chip);
            painter->setPen(part.color);
            painter->drawText(rect, int(Qt::AlignCenter), part.text);
            break;
        }
        }
    }
    painter->restore();
}

// Finds a part's on-screen rectangle by repeating the layout and the mirroring done in paint. It
// returns the first part of that kind, or an empty rectangle when the card has none, such as the
// badge of a food that is not marked as diet.
QRect BesinCardDelegate::partArea(const QJsonObject &food, const QRect &itemRect,
                                  Qt::LayoutDirection direction, BesinCardPart::Kind kind) const
{
    // The two buttons are placed from the width alone, so this font does not affect their areas.
    // The name and the badge do depend on it.
    const BesinCardLayout layout = besinCardLayout(food, itemRect.width(), m_detailed, m_font);
    for (const BesinCardPart &part : layout.parts) {
        if (part.kind == kind) {
            const QRect item(itemRect.topLeft(), QSize(itemRect.width(), layout.height));
            return QStyle::visualRect(direction, item, part.rect.translated(itemRect.topLeft()));
        }
    }
    return {};
}

// The result is in the coordinates of `itemRect`, so it can be compared directly with a mouse
// position in the view.
QRect BesinCardDelegate::editArea(const QJsonObject &food, const QRect &itemRect,
                                  Qt::LayoutDirection direction) const
{
    return partArea(food, itemRect, direction, BesinCardPart::edit);
}

QRect BesinCardDelegate::deleteArea(const QJsonObject &food, const QRect &itemRect,
                                    Qt::LayoutDirection direction) const
{
    return partArea(food, itemRect, direction, BesinCardPart::remove);
}

// The buttons are only painted, not widgets, so a click is recognised by comparing its position
// with their areas. Acting on the release, a press alone does nothing here.
bool BesinCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                    const QStyleOptionViewItem &option, const QModelIndex &index)
{
    if (index.isValid() && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        const QJsonObject food = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
        const QPoint at = mouse->position().toPoint();
        using Ask = recordlist::CardPress::Ask;
        // The button test comes first, so the areas, each of which costs a full layout, are worked
        // out for the left button only. When tellPress returns true the event counts as handled;
        // otherwise it continues to Qt's default treatment.
        if (mouse->button() == Qt::LeftButton &&
            tellPress(index.row(), at,
                      {{editArea(food, option.rect, option.direction), Ask::edit},
                       {deleteArea(food, option.rect, option.direction), Ask::remove}}))
            return true;
    }
    return QStyledItemDelegate::editorEvent(event, model, option, index);
}

} // namespace diyetisyen
