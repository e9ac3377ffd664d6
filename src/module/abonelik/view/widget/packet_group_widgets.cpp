/*
 * Draws package groups as cards in a list and shows one group's details in a dialog. One layout
 * function, `packetGroupCardParts`, works out where every part of a card lies; the delegate uses
 * it for the item's height, for painting and for finding the pressed button, so the three agree as
 * long as they pass the same record, font and editable state. The dialog builds its rows once from
 * the record and also keeps their texts for its accessors. Colours, fonts and label helpers are
 * shared by both.
 */
#include "module/abonelik/view/widget/packet_group_widgets.h"

#include "core/i18n/lang.h"
#include "module/abonelik/model/group_time_limits.h"
#include "module/abonelik/model/packet_group_record.h"
#include "module/abonelik/notifier/packet_group_notifier.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace groupui {

// `alpha` scales the opacity the colour already has: a colour at 0.5 with `alpha` 0.5 ends at
// 0.25. With 1.0 the colour is written unchanged. The result has the form "#AARRGGBB", so an
// opaque #2e7d32 at 0.5 becomes "#802e7d32".
QString css(QColor color, qreal alpha)
{
    if (alpha < 1.0)
        color.setAlphaF(color.alphaF() * alpha);
    return color.name(QColor::HexArgb);
}

QLabel *label(const QString &text, int pixelSize, int weight, const QColor &color, QWidget *parent,
              bool wrap)
{
    auto *shown = new QLabel(text, parent);
    shown->setStyleSheet(
        QStringLiteral("font-size:%1px;font-weight:%2;color:%3;background:transparent;")
            .arg(pixelSize)
            .arg(weight)
            .arg(css(color)));
    shown->setWordWrap(wrap);
    shown->setAlignment(lineStart());
    return shown;
}

QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *shown = new QLabel(parent);
    shown->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, parent->devicePixelRatioF()));
    // Two spare pixels on each side: a 24 pixel icon gets a 28 pixel label. The fixed size keeps a
    // layout from stretching it.
    shown->setFixedSize(size + 4, size + 4);
    shown->setAlignment(Qt::AlignCenter);
    shown->setStyleSheet(QStringLiteral("background:transparent;"));
    return shown;
}

QColor genderColor(const QJsonValue &gender)
{
    // `packetGroupGender` reduces the stored value to "true", "false" or nothing. A group without
    // a gender gets the neutral grey.
    const std::optional<QString> value = packetGroupGender(gender);
    if (!value)
        return QColor(0x75, 0x75, 0x75);
    return *value == QStringLiteral("true") ? QColor(0xd8, 0x1b, 0x60) : QColor(0x19, 0x76, 0xd2);
}

Qt::Alignment lineStart()
{
    // Follows the application's direction, not a widget's. AlignAbsolute keeps Qt from mirroring
    // the side a second time.
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

} // namespace groupui

namespace {

QColor cardOnSurface()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurface.isValid() ? colors.onSurface : QColor(Qt::black);
}

const QColor kCardOrange(0xef, 0x6c, 0x00);
const QColor kCardGreen(0x2e, 0x7d, 0x32);

QColor cardFaded(QColor color, qreal alpha)
{
    // Replaces the opacity, whereas `groupui::css` multiplies it.
    color.setAlphaF(alpha);
    return color;
}

QLabel *cardChip(const QString &text, const QColor &color, QWidget *parent)
{
    auto *shown = new QLabel(text, parent);
    shown->setTextFormat(Qt::PlainText);
    shown->setStyleSheet(
        QStringLiteral("QLabel{font-size:12px;font-weight:600;color:%1;"
                       "background:%2;border:1px solid %3;border-radius:10px;"
                       "padding:2px 10px;}")
            .arg(groupui::css(color), groupui::css(color, 0.1), groupui::css(color, 0.35)));
    // Maximum lets the chip shrink but not grow past its text when the row has room to spare.
    shown->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return shown;
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

namespace {

// Card geometry, in logical pixels.
constexpr int kGrpCardOuter = 16;
constexpr int kGrpCardGap = 5;
constexpr int kGrpCardPadStart = 16;
constexpr int kGrpCardPad = 12;
constexpr int kGrpBadge = 46;
constexpr int kGrpBadgeGap = 14;
constexpr int kGrpCardButton = 36;
constexpr int kGrpCardButtonGap = 2;
constexpr int kGrpLineGap = 4;

QFont cardFont(QFont font, int pixels, QFont::Weight weight)
{
    font.setPixelSize(pixels);
    font.setWeight(weight);
    return font;
}

int chipWidth(const QString &text, const QFont &base)
{
    // Measured in the font `paint` uses for chips; a change to one needs the other. The 30 is
    // shared by both sides: a text of 40 pixels gives a chip of 70, with 15 left and right of the
    // centred text.
    return QFontMetrics(cardFont(base, 12, QFont::DemiBold)).horizontalAdvance(text) + 30;
}

int chipHeight(const QFont &base)
{
    // Three pixels above and three below the line of text.
    return QFontMetrics(cardFont(base, 12, QFont::DemiBold)).height() + 6;
}

QString createdText(const QJsonObject &record)
{
    // An empty result means the card has no creation line. The layout and the painting both ask
    // this function, so they decide alike.
    const QString date = formatPacketGroupDate(record.value(QStringLiteral("createdAt")));
    return date.isEmpty() ? QString()
                          : Lang::txt(QStringLiteral("olusturulma")) + QStringLiteral(": ") + date;
}

} // namespace

// Lays the card out from left to right first and mirrors the finished rectangles at the end. Of
// `itemRect` it uses the position and width but not the height, which lets `sizeHint` call it
// before a height is known.
PacketGroupCardParts packetGroupCardParts(const QJsonObject &record, const QRect &itemRect,
                                          Qt::LayoutDirection direction, bool editable,
                                          const QFont &font)
{
    PacketGroupCardParts at;
    const QRect card = itemRect.adjusted(kGrpCardOuter, kGrpCardGap, -kGrpCardOuter, 0);
    const int top = card.top() + kGrpCardPad;
    const QRect badge(card.left() + kGrpCardPadStart, top, kGrpBadge, kGrpBadge);
    // From the card's end: delete, edit, details.
    const int buttons = editable ? 3 : 1;
    // QRect::right() is the last pixel inside, hence the + 1 here and below. For an item 400 wide
    // at x 0 the card spans 16 to 383; three buttons then start at 383 - 12 + 1 - 108 - 4 = 260, a
    // single one at 336.
    const int buttonsLeft = card.right() - kGrpCardPad + 1 - buttons * kGrpCardButton -
                            (buttons - 1) * kGrpCardButtonGap;
    QRect next(card.right() - kGrpCardPad + 1 - kGrpCardButton, top, kGrpCardButton,
               kGrpCardButton);
    QRect remove;
    QRect edit;
    // Walks inward from the card's end. In the 400 wide example delete lies at 336, edit at 298
    // and details at 260. Without editing, `next` has not moved, so details takes the end place,
    // and the other two stay null.
    if (editable) {
        remove = next;
        next.translate(-(kGrpCardButton + kGrpCardButtonGap), 0);
        edit = next;
        next.translate(-(kGrpCardButton + kGrpCardButtonGap), 0);
    }
    const QRect details = next;
    const int textLeft = badge.right() + 1 + kGrpBadgeGap;
    // The text runs from the badge to the first button, less a gap on both sides: in the example
    // from 92, with 260 - 14 - 92 = 154 pixels, or 230 when details is the sole button. The floor
    // of 40 keeps the width positive in a very narrow list.
    const int textWidth = std::max(40, buttonsLeft - kGrpBadgeGap - textLeft);
    int y = top;
    const QRect name(textLeft, y, textWidth,
                     QFontMetrics(cardFont(font, 16, QFont::Bold)).height());
    y = name.bottom() + 1 + kGrpLineGap;
    const QRect genderText(textLeft, y, textWidth,
                           QFontMetrics(cardFont(font, 13, QFont::Normal)).height());
    y = genderText.bottom() + 1 + kGrpLineGap;
    const QJsonValue gender = record.value(QStringLiteral("gender"));
    const QJsonValue useTimeLimit = record.value(QStringLiteral("useTimeLimit"));
    const int chip = chipHeight(font);
    // Chip widths come from the very texts `paint` draws, so both places must ask the notifier for
    // the same ones.
    const QRect genderChip(textLeft, y, chipWidth(PacketGroupNotifier::getGenderText(gender), font),
                           chip);
    // The 20 pixel icon slot is centred on the chip's height: in a chip 24 high it starts 2 lower.
    const QRect timerIcon(genderChip.right() + 1 + 12, y + (chip - 20) / 2, 20, 20);
    const QRect timeChip(timerIcon.right() + 1 + 8, y,
                         chipWidth(PacketGroupNotifier::getTimeLimitText(useTimeLimit), font),
                         chip);
    y = genderChip.bottom() + 1;
    QRect created;
    // Without a creation date `created` stays a null rectangle and takes no height, gap included.
    // `paint` tests for that null.
    if (!createdText(record).isEmpty()) {
        y += kGrpLineGap;
        // At least 18 high, to hold the clock's 18 pixel slot when the font is smaller.
        created = QRect(textLeft, y, textWidth,
                        std::max(18, QFontMetrics(cardFont(font, 12, QFont::Normal)).height()));
        y = created.bottom() + 1;
    }
    // The tallest of text, badge and buttons decides. The badge alone needs 46, so a card is at
    // least 12 + 46 + 12 = 70 high.
    const int bottom = std::max({y, badge.bottom() + 1, details.bottom() + 1}) + kGrpCardPad;
    at.card = QRect(card.left(), card.top(), card.width(), bottom - card.top());
    // Null rectangles mark parts the card lacks and pass through unchanged. The rest is flipped
    // within the card under right-to-left: the badge at 32 to 77 in a card from 16 to 383 moves to
    // 322 to 367, again 16 from the edge.
    const auto mirrored = [&](const QRect &rect) {
        return rect.isNull() ? rect : QStyle::visualRect(direction, at.card, rect);
    };
    at.badge = mirrored(badge);
    at.name = mirrored(name);
    at.genderText = mirrored(genderText);
    at.genderChip = mirrored(genderChip);
    at.timerIcon = mirrored(timerIcon);
    at.timeChip = mirrored(timeChip);
    at.created = mirrored(created);
    at.details = mirrored(details);
    at.edit = mirrored(edit);
    at.remove = mirrored(remove);
    return at;
}

// Keeps the list because its font and viewport width feed the layout; `list` must not be null and
// must outlive the delegate's use.
PacketGroupCardDelegate::PacketGroupCardDelegate(QListView *list)
    : recordlist::CardDelegate(list)
    , m_list(list)
{
    // A card without a creation date is a line shorter.
    list->setUniformItemSizes(false);
}

PacketGroupCardParts PacketGroupCardDelegate::partsOf(const QJsonObject &record,
                                                      const QRect &itemRect,
                                                      Qt::LayoutDirection direction) const
{
    // The single way into the layout for this class. It takes the list's font rather than the
    // option's, so that measuring, painting and pressing cannot drift apart.
    return packetGroupCardParts(record, itemRect, direction, isEditable(), m_list->font());
}

QRect PacketGroupCardDelegate::editArea(const QJsonObject &record, const QRect &itemRect,
                                        Qt::LayoutDirection direction) const
{
    // Null while the cards are not editable, as is the delete area.
    return partsOf(record, itemRect, direction).edit;
}

QRect PacketGroupCardDelegate::deleteArea(const QJsonObject &record, const QRect &itemRect,
                                          Qt::LayoutDirection direction) const
{
    return partsOf(record, itemRect, direction).remove;
}

QSize PacketGroupCardDelegate::sizeHint(const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    // The option's rectangle may be narrower than the viewport, or empty, when a size is asked
    // for; the wider of the two is taken. The height of 0 does no harm, as the layout does not
    // read it.
    const QRect item(0, 0, std::max(option.rect.width(), m_list->viewport()->width()), 0);
    // Any direction would do: mirroring moves parts sideways, and texts are elided rather than
    // wrapped, so neither direction nor width changes the height.
    const PacketGroupCardParts at = partsOf(
        index.data(recordlist::RecordListModel::RecordRole).toJsonObject(), item, Qt::LeftToRight);
    // The item starts at 0, so the gap above the card is already counted in its bottom; this adds
    // the one below. A card of the minimum height 70 gives 5 + 70 + 5 = 80.
    return QSize(item.width(), at.card.bottom() + 1 + kGrpCardGap);
}

void PacketGroupCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QJsonObject record = index.data(recordlist::RecordListModel::RecordRole).toJsonObject();
    const PacketGroupCardParts at = partsOf(record, option.rect, option.direction);
    const QFont font = m_list->font();
    // Icons are rendered for the device being painted on, so they stay sharp on scaled screens;
    // without a device the ratio is 1.
    const qreal ratio = painter->device() ? painter->device()->devicePixelRatioF() : 1.0;
    // Uses the item's direction, the same one that mirrored the rectangles. `groupui::lineStart`
    // would follow the application instead.
    const int start = int(Qt::AlignVCenter | Qt::AlignAbsolute |
                          (option.direction == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft));
    // The view goes on using this painter for other items, so pen, brush, font and hints are
    // restored at the end.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    recordlist::paintCardGround(*painter, at.card, 12,
                                QPen(cardFaded(colors.outlineOrFallback(), 0.3), 1));

    const QJsonValue gender = record.value(QStringLiteral("gender"));
    const QColor tone = groupui::genderColor(gender);
    painter->setPen(Qt::NoPen);
    painter->setBrush(cardFaded(tone, 0.12));
    painter->drawEllipse(at.badge);
    // Centres the 26 pixel icon in the 46 pixel badge. QRect::center() rounds down to offset 22,
    // and 22 - 12 leaves 10 pixels on each side. The other icon offsets in this method follow the
    // same sum.
    painter->drawPixmap(
        at.badge.center() - QPoint(12, 12),
        tmpl::MaterialIcon::pixmap(PacketGroupNotifier::getGenderIcon(gender), tone, 26, ratio));

    // Elides with the metrics of the font being drawn, so a long text ends in "…" within its
    // rectangle instead of running under the buttons.
    const auto text = [&](const QRect &rect, const QString &value, const QFont &textFont,
                          const QColor &colour) {
        painter->setFont(textFont);
        painter->setPen(colour);
        painter->drawText(rect, start,
                          QFontMetrics(textFont).elidedText(value, Qt::ElideRight, rect.width()));
    };
    text(at.name, record.value(QStringLiteral("name")).toString(), cardFont(font, 16, QFont::Bold),
         colors.primary);
    const QString genderText = PacketGroupNotifier::getGenderText(gender);
    text(at.genderText, genderText, cardFont(font, 13, QFont::Normal),
         cardFaded(cardOnSurface(), 0.65));

    const auto chip = [&](const QRect &rect, const QString &value, const QColor &colour) {
        painter->setPen(QPen(cardFaded(colour, 0.35), 1));
        painter->setBrush(cardFaded(colour, 0.1));
        // The half-pixel inset puts the one pixel border in the middle of the outermost pixels,
        // which keeps it crisp and inside the rectangle.
        painter->drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
        painter->setFont(cardFont(font, 12, QFont::DemiBold));
        painter->setPen(colour);
        painter->drawText(rect, Qt::AlignCenter, value);
    };
    chip(at.genderChip, genderText, tone);
    const QJsonValue useTimeLimit = record.value(QStringLiteral("useTimeLimit"));
    // A missing or non-boolean value counts as no limit, which gives the green tone and the
    // "timer_off" icon.
    const bool limited = useTimeLimit.toBool(false);
    const QColor timeTone = limited ? kCardOrange : kCardGreen;
    painter->drawPixmap(
        at.timerIcon.center() - QPoint(7, 7),
        tmpl::MaterialIcon::pixmap(limited ? QStringLiteral("timer") : QStringLiteral("timer_off"),
                                   timeTone, 16, ratio));
    chip(at.timeChip, PacketGroupNotifier::getTimeLimitText(useTimeLimit), timeTone);

    if (!at.created.isNull()) {
        const QColor grey(0x75, 0x75, 0x75);
        // `created` is already mirrored within the card; this second mirroring works inside that
        // line, moving the clock's slot from its left end to its right end under right-to-left.
        const QRect glyph =
            QStyle::visualRect(option.direction, at.created,
                               QRect(at.created.left(), at.created.center().y() - 9, 18, 18));
        painter->drawPixmap(
            glyph.center() - QPoint(6, 6),
            tmpl::MaterialIcon::pixmap(QStringLiteral("access_time"), grey, 14, ratio));
        // The 24 is the clock's 18 pixel slot plus a gap of 6, cut from the same end the clock
        // stands at.
        text(QStyle::visualRect(option.direction, at.created, at.created.adjusted(24, 0, 0, 0)),
             createdText(record), cardFont(font, 12, QFont::Normal), grey);
    }

    const auto button = [&](const QRect &rect, const QString &glyph, const QColor &colour) {
        // Edit and delete are null on cards that cannot be edited, and then nothing is drawn for
        // them.
        if (rect.isNull())
            return;
        painter->drawPixmap(rect.center() - QPoint(10, 10),
                            tmpl::MaterialIcon::pixmap(glyph, colour, 22, ratio));
    };
    button(at.details, QStringLiteral("info_outline"), colors.primary);
    button(at.edit, QStringLiteral("edit"), kCardOrange);
    button(at.remove, QStringLiteral("delete"), tmpl::Template::colorRed());
    painter->restore();
}

bool PacketGroupCardDelegate::editorEvent(QEvent *event, QAbstractItemModel *model,
                                          const QStyleOptionViewItem &option,
                                          const QModelIndex &index)
{
    // Acts on the release of the button. The layout is computed anew from the record and the
    // item's rectangle, so no positions need to be remembered from painting.
    if (event->type() == QEvent::MouseButtonRelease && index.isValid()) {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const PacketGroupCardParts at =
            partsOf(index.data(recordlist::RecordListModel::RecordRole).toJsonObject(), option.rect,
                    option.direction);
        const QPoint point = mouse->position().toPoint();
        using Ask = recordlist::CardPress::Ask;
        // A press that `tellPress` takes ends here; other releases go on to the base class. A null
        // rectangle contains no point, so a card without edit and delete has no spot for them.
        if (mouse->button() == Qt::LeftButton &&
            tellPress(index.row(), point,
                      {{at.details, Ask::open}, {at.edit, Ask::edit}, {at.remove, Ask::remove}}))
            return true;
    }
    return recordlist::CardDelegate::editorEvent(event, model, option, index);
}

// ---- details ----------------------------------------------------------------------------------

PacketGroupDetailsDialog::PacketGroupDetailsDialog(QWidget *window, const QJsonObject &record)
    : core::OverlayDialog(window, true)
{
    setObjectName(QStringLiteral("packetGroupDetails"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // Leaves 20 pixels on each side of the window within the limits 300 and 480: a window of 400
    // gives 360, one of 1000 gives 480, one of 320 gives 300. Without a window the width is 440.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 300, 480));
    const QJsonValue gender = record.value(QStringLiteral("gender"));

    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(8);
    auto *title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(groupui::icon(PacketGroupNotifier::getGenderIcon(gender),
                                   groupui::genderColor(gender), 24, card()));
    auto *name = groupui::label(record.value(QStringLiteral("name")).toString(), 18, 700,
                                cardOnSurface(), card(), true);
    name->setObjectName(QStringLiteral("detailsTitle"));
    title->addWidget(name, 1);
    column->addLayout(title);
    column->addSpacing(6);

    addRow(column, QStringLiteral("cinsiyet"), PacketGroupNotifier::getGenderText(gender));
    addRow(column, QStringLiteral("zaman_limiti"),
           PacketGroupNotifier::getTimeLimitText(record.value(QStringLiteral("useTimeLimit"))));
    // This row is added even when the date formats to nothing, unlike the update row below, which
    // needs a value in the record.
    addRow(column, QStringLiteral("olusturulma_tarihi"),
           formatPacketGroupDate(record.value(QStringLiteral("createdAt"))));
    const QJsonValue updated = record.value(QStringLiteral("updatedAt"));
    if (!updated.isNull() && !updated.isUndefined())
        addRow(column, QStringLiteral("guncellenme_tarihi"), formatPacketGroupDate(updated));
    // Tells merely that extra data exists; its content is not shown.
    if (record.value(QStringLiteral("data")).isObject())
        addRow(column, QStringLiteral("ek_veri"), Lang::txt(QStringLiteral("mevcut")));

    // Without pass limits in the record the whole section is left out, `m_timeSection` is not set,
    // and the day texts stay empty.
    if (const std::optional<QJsonObject> passlimit = packetGroupPasslimit(record)) {
        m_timeSection = true;
        auto *line = new QFrame(card());
        line->setFrameShape(QFrame::HLine);
        line->setStyleSheet(
            QStringLiteral("color:%1;").arg(groupui::css(colors.outlineOrFallback(), 0.4)));
        column->addWidget(line);
        column->addWidget(groupui::label(Lang::txt(QStringLiteral("zaman_limiti_detaylari")), 15,
                                         700, colors.primary, card()));
        // A missing "enable" counts as on, while a missing "status" further down counts as off.
        const QJsonValue enable = passlimit->value(QStringLiteral("enable"));
        addRow(column, QStringLiteral("zaman_limiti_aktif"),
               Lang::txt(enable.toBool(true) ? QStringLiteral("evet") : QStringLiteral("hayir")));
        // A missing "all" becomes an empty object, whose status reads as false, so the dialog
        // falls through to the single days.
        const QJsonObject all = passlimit->value(QStringLiteral("all")).toObject();
        // Start "09:00" and expiry "18:00" give "09:00 - 18:00". A missing time leaves its side
        // empty.
        const auto window = [](const QJsonObject &part) -> QString {
            return part.value(QStringLiteral("start")).toString() + QStringLiteral(" - ") +
                   part.value(QStringLiteral("expiry")).toString();
        };
        // A window for every day takes precedence: the entries of the single days are then not
        // looked at, and `m_dayLines` stays empty.
        if (all.value(QStringLiteral("status")).toBool(false)) {
            auto *box = new QFrame(card());
            box->setObjectName(QStringLiteral("detailsEveryDay"));
            box->setStyleSheet(QStringLiteral("QFrame#detailsEveryDay{background:%1;"
                                              "border-radius:8px;}")
                                   .arg(groupui::css(colors.primary, 0.08)));
            auto *boxRow = new QHBoxLayout(box);
            boxRow->setContentsMargins(12, 8, 12, 8);
            boxRow->addWidget(
                groupui::icon(QStringLiteral("calendar_today"), colors.primary, 18, box));
            m_everyDay = Lang::txt(QStringLiteral("her_gun")) + QStringLiteral(": ") + window(all);
            boxRow->addWidget(groupui::label(m_everyDay, 14, 600, cardOnSurface(), box), 1);
            column->addWidget(box);
        } else {
            column->addWidget(groupui::label(Lang::txt(QStringLiteral("gunluk_ayarlar")), 14, 700,
                                             cardOnSurface(), card()));
            // The order of `groupDayKeys` sets the order of the rows and of `dayLines`.
            for (const QString &day : groupDayKeys()) {
                const QJsonObject part = passlimit->value(day).toObject();
                // Days that are switched off or absent from the record get no row.
                if (!part.value(QStringLiteral("status")).toBool(false))
                    continue;
                auto *dayRow = new QHBoxLayout;
                dayRow->setSpacing(8);
                const QString dayName = Lang::txt(getDayName(day));
                auto *dayLabel = groupui::label(dayName, 14, 600, cardOnSurface(), card());
                // The same width as the captions in `addRow`, so the times line up with the values
                // above.
                dayLabel->setFixedWidth(150);
                dayRow->addWidget(dayLabel);
                dayRow->addWidget(groupui::label(window(part), 14, 400, cardOnSurface(), card()));
                // Collects as one string what the row shows in separate labels: the day, its
                // window and, for a blocked day, the word on the chip.
                QString line = dayName + QStringLiteral(" ") + window(part);
                if (part.value(QStringLiteral("block")).toBool(false)) {
                    auto *blocked = cardChip(Lang::txt(QStringLiteral("engelli")),
                                             tmpl::Template::colorRed(), card());
                    blocked->setObjectName(QStringLiteral("detailsBlocked"));
                    dayRow->addWidget(blocked);
                    line += QStringLiteral(" ") + Lang::txt(QStringLiteral("engelli"));
                }
                // Takes up the spare width, so that the chip stays beside the time.
                dayRow->addStretch(1);
                column->addLayout(dayRow);
                m_dayLines.append(line);
            }
        }
    }

    column->addSpacing(10);
    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    m_close = widget::flatButton(Lang::txt(QStringLiteral("kapat")), colors.primary,
                                 colors.onPrimary, card());
    m_close->setObjectName(QStringLiteral("detailsClose"));
    connect(m_close, &QPushButton::clicked, this, [this] { closeWith(true); });
    actions->addWidget(m_close);
    column->addLayout(actions);
    // The widgets already belong to the card; adding the finished column here hands over the
    // nested layouts as well.
    cardLayout()->addLayout(column);
}

// `labelKey` serves three ends: it is translated for the caption, forms the value's object name
// ("detail_cinsiyet") and is the key that `valueOf` looks up. Changing a key changes all three.
void PacketGroupDetailsDialog::addRow(QVBoxLayout *column, const QString &labelKey,
                                      const QString &value)
{
    auto *row = new QHBoxLayout;
    row->setSpacing(8);
    auto *caption = groupui::label(Lang::txt(labelKey) + QStringLiteral(":"), 14, 600,
                                   cardOnSurface(), card(), true);
    caption->setFixedWidth(150);
    row->addWidget(caption);
    auto *shown = groupui::label(value, 14, 400, cardOnSurface(), card(), true);
    shown->setObjectName(QStringLiteral("detail_") + labelKey);
    row->addWidget(shown, 1);
    column->addLayout(row);
    // Keeps a plain pointer; the label belongs to the card and is not deleted through this list.
    m_rows.append({labelKey, shown});
}

QLabel *PacketGroupDetailsDialog::valueOf(const QString &labelKey) const
{
    for (const auto &[key, shown] : m_rows) {
        if (key == labelKey)
            return shown;
    }
    // Reached when no such row was added, for instance "guncellenme_tarihi" for a record without
    // an update date, so callers must expect null.
    return nullptr;
}

QStringList PacketGroupDetailsDialog::dayLines() const
{
    // Empty when the group has no pass limits, one window for every day, or no day switched on.
    return m_dayLines;
}

QString PacketGroupDetailsDialog::everyDayText() const
{
    // Empty unless the every-day window is on.
    return m_everyDay;
}

} // namespace abonelik
