/*
 * Paints a session as a card with its title, times, occupancy, coach, place and one box per
 * participant, and works out how tall that card is. The two jobs pass no layout between them:
 * cardHeight adds up the lines a record needs, and paint walks the same record again, moving down
 * by the same steps. shapeOf and rowHeight serve both, so a participant's box is measured and
 * drawn by one rule. A line added to paint or made conditional there must change in cardHeight
 * too, and in occupancyOf if it stands above the occupancy line.
 */
#include "module/tavelo/view/widget/session_card.h"

#include "core/i18n/lang.h"
#include "module/tavelo/model/seans_rules.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "template/icon/material_icon.h"
#include "template/template.h"

#include <QApplication>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>

namespace tavelo {

namespace {

// Fixed pixel sizes, not derived from the font, so a card's height can be summed from the record
// alone, without a painter or font metrics.
constexpr int kCardPad = 10;
constexpr int kCardLine = 18;
constexpr int kCardSmallLine = 15;
constexpr int kCardGap = 8;
// Space between neighbouring parts of the occupancy line.
constexpr int kPartGap = 6;

using namespace cardpaint;

// A level that is none of the three named ones falls through to red, the colour of the worst case.
QColor levelColour(const QString &level)
{
    if (level == QLatin1String("none"))
        return colour::green;
    if (level == QLatin1String("low"))
        return colour::orange;
    if (level == QLatin1String("critical"))
        return colour::deepOrange;
    return colour::red;
}

// The Material mark of a credit level.
QString levelMark(const QString &level)
{
    // "low" and "critical" share one mark, so only the colour from levelColour tells them apart.
    // As there, an unknown level gets the worst mark.
    if (level == QLatin1String("none"))
        return QStringLiteral("check");
    if (level == QLatin1String("low") || level == QLatin1String("critical"))
        return QStringLiteral("warning");
    return QStringLiteral("close");
}

QString number(double value)
{
    return tmpl::Template::toNumber(value);
}

// What decides a participant row's height and look.
struct RowShape
{
    CardRow row = CardRow::Credit;
    bool demo = false;
    bool later = false;
    // Set when the row has small lines about credit below the name. While it is false, rowHeight
    // ignores the packet and package fields.
    bool creditLines = false;
    bool usedPacket = false;
    // Adds the line with the credit before and after use; it can only be set together with
    // usedPacket.
    bool creditBefore = false;
    int packages = 0;
};

// Both cardHeight and paint go through here, so they must pass the same participant and free flag,
// and a start that leads startsLater to the same answer. Otherwise the box drawn would differ from
// the space kept for it.
RowShape shapeOf(const QJsonObject &p, const std::optional<QDateTime> &start, bool free)
{
    RowShape shape;
    shape.row = cardRow(p);
    shape.demo = flagSet(p, QStringLiteral("isDemo"));
    shape.later = startsLater(p, start);
    // Credit is spelled out only where it decides something: a demo, a participant who starts
    // later or a free session leaves the row at its single name line. This needs row, demo and
    // later to be set first.
    shape.creditLines = shape.row == CardRow::Credit && !shape.demo && !shape.later && !free;
    const QJsonObject used = p.value(QStringLiteral("usedPacket")).toObject();
    // Tested with isObject because toObject turns a missing or null packet into an empty object,
    // which would look the same as a packet without fields.
    shape.usedPacket = p.value(QStringLiteral("usedPacket")).isObject();
    // An unlimited packet has no balance to show, and without the creditBefore key there is no
    // number to start from; in both cases the line is left out.
    shape.creditBefore = shape.usedPacket && !flagSet(used, QStringLiteral("unlimited")) &&
                         used.contains(QStringLiteral("creditBefore"));
    shape.packages = int(p.value(QStringLiteral("availablePackages")).toArray().size());
    return shape;
}

// Gives the height of the box alone; callers add the 4 pixels between boxes. A plain row is 18 + 6
// = 24. With a used packet, its credit line and two packages it is 24 + 15 + 30 + 15 + 30 = 114.
int rowHeight(const RowShape &s)
{
    int height = kCardLine + 6;
    if (!s.creditLines)
        return height;
    height += kCardSmallLine; // credit line
    if (s.usedPacket)
        height += kCardSmallLine + (s.creditBefore ? kCardSmallLine : 0);
    // One line is needed even with no packages, because paint then writes that there are none;
    // otherwise it is the heading plus one line per package.
    height += s.packages > 0 ? kCardSmallLine + s.packages * kCardSmallLine : kCardSmallLine;
    return height;
}

// The placeholder is as long as a real time, so the time label keeps its form when one end is
// unknown.
QString hm(const std::optional<QDateTime> &moment)
{
    return moment ? moment->toString(QStringLiteral("HH:mm")) : QStringLiteral("--:--");
}

// The count comes first, then the capacity, as in 5/12. occupancyOf measures this very string and
// paint draws it, so the format has to stay in one place.
QString occupancyText(const QJsonObject &record)
{
    return QStringLiteral("%1/%2").arg(cardCount(record)).arg(cardCapacity(record));
}

// Shared by measuring and painting for the same reason as occupancyText: the brackets are part of
// the width.
QString fullText(const CardTexts &texts)
{
    return QLatin1Char('(') + texts.dolu + QLatin1Char(')');
}

// A cancelled or closed session is not marked as past, and neither is one without a readable
// start. The comparison is strict, so a session starting exactly at the given moment does not
// count yet. An invalid now stands for the current time.
bool pastShown(const QJsonObject &record, const QDateTime &now)
{
    if (record.value(QStringLiteral("cancel")).toBool() ||
        record.value(QStringLiteral("closed")).toBool())
        return false;
    const auto start = startOf(record);
    return start && *start < (now.isValid() ? now : QDateTime::currentDateTime());
}

// The fonts of a card, made once per paint.
struct CardFonts
{
    QFont base, bold, small, name, tiny;
    CardFonts(const QFont &font, bool compact)
        : base(font)
        , bold(font)
        , small(font)
    {
        // The order matters here: name copies bold after its weight is set, and tiny copies small.
        // Both then get a fixed point size that does not follow the view's font.
        bold.setBold(true);
        // Never below 7 points: a 10 point font gives 8.5, while 8 points would give 6.5 and is
        // held at 7. A font set in pixels reports -1 and also ends at 7.
        small.setPointSizeF(std::max(7.0, font.pointSizeF() - 1.5));
        name = bold;
        name.setPointSizeF(compact ? 8 : 9);
        tiny = small;
        tiny.setPointSizeF(compact ? 7 : 8);
    }
};

} // namespace

SessionListModel::SessionListModel(QObject *parent)
    : CardListModel(parent)
{}

int SessionListModel::measure(const QJsonObject &record) const
{
    // Uses the delegate's own sum, so the height the model reports is the one paint fills.
    return SessionCardDelegate::cardHeight(record);
}

QString SessionListModel::plainText(const QJsonObject &record) const
{
    // The title as stored: paint's replacements for a cancelled or untitled session are not
    // applied, so this can be empty.
    return record.value(QStringLiteral("title")).toString();
}

CardTexts CardTexts::load()
{
    const auto t = [](const char *key) { return core::Lang::txt(QString::fromLatin1(key)); };
    // The fields are filled by position, so this list has to follow their order of declaration.
    // Two swapped keys would still compile and show the wrong word.
    return {t("ders"),
            t("iptal"),
            t("ders_kapali"),
            t("dolu"),
            t("gecmis"),
            t("katildi"),
            t("katilmadi"),
            t("mazeretli"),
            t("hak_yakildi"),
            t("katilabilir"),
            t("sinirsiz"),
            t("seans_kalacak"),
            t("paket_yetersiz"),
            t("seans"),
            t("mevcut_paketler"),
            t("gun"),
            t("paket_bulunmuyor")};
}

// The words are looked up once, here, so painting a card needs no translation lookups.
SessionCardDelegate::SessionCardDelegate(bool compact, QObject *parent)
    : CardDelegate(compact, parent)
    , m_texts(CardTexts::load())
{}

// Needs no width, since each line has a fixed height whatever its text. The smallest card takes 2
// * 10 + 18 + 18 = 56 plus the gap of 8, so 64. A single plain participant adds 8 + 24 + 4 and
// makes it 100.
int SessionCardDelegate::cardHeight(const QJsonObject &record)
{
    const bool cancelled = record.value(QStringLiteral("cancel")).toBool();
    const bool closed = record.value(QStringLiteral("closed")).toBool();
    int height = kCardPad * 2 + kCardLine /* title */ + kCardLine /* occupancy */;
    // A cancelled session that is also closed gets no extra line: cancellation wins, here as in
    // paint and occupancyOf.
    if (closed && !cancelled)
        height += kCardLine;
    if (!record.value(QStringLiteral("coachName")).toString().isEmpty())
        height += kCardLine;
    // Branch and studio share one line, so either of them is enough and both together still add
    // only one.
    if (!record.value(QStringLiteral("branchName")).toString().isEmpty() ||
        !record.value(QStringLiteral("studioName")).toString().isEmpty())
        height += kCardLine;
    const QJsonArray participants = record.value(QStringLiteral("participants")).toArray();
    // A cancelled card leaves out its participants altogether, so they must not be counted.
    if (!cancelled && !participants.isEmpty()) {
        height += kCardGap;
        // The occurrence's start is read only for participants with a start of their own.
        std::optional<std::optional<QDateTime>> start;
        const bool free = record.value(QStringLiteral("ucretsizSeans")).toBool();
        for (const QJsonValue &value : participants) {
            const QJsonObject p = value.toObject();
            // The outer optional says whether the start has been read, the inner one whether there
            // is any. A session without a start is therefore read once and not again for the next
            // participant.
            if (!start && p.contains(QStringLiteral("startDate")))
                start = startOf(record);
            // Participants met before the start is read are measured with an empty one, while
            // paint passes the real start to all. The heights agree because startsLater is
            // expected to need it only for a participant with a startDate.
            height += rowHeight(shapeOf(p, start.value_or(std::nullopt), free)) + 4;
        }
    }
    return height + kCardGap; // the gap to the next card
}

OccupancyParts occupancyParts(const QRect &line, bool rtl, int countWidth, int fullWidth,
                              int pastWidth)
{
    OccupancyParts parts;
    parts.count = leadingPart(line, countWidth, rtl);
    // Steps by the width the part really got, which can be less than was asked for on a narrow
    // line.
    QRect rest = afterLeading(line, parts.count.width() + kPartGap, rtl);
    // A width of 0 means the part is not shown: its rectangle stays empty, which paint tests, and
    // no gap is spent on it.
    if (fullWidth > 0) {
        parts.full = leadingPart(rest, fullWidth, rtl);
        rest = afterLeading(rest, parts.full.width() + kPartGap, rtl);
    }
    if (pastWidth > 0)
        parts.past = trailingPart(rest, pastWidth, rtl);
    return parts;
}

QRect SessionCardDelegate::contentLine(const QStyleOptionViewItem &option)
{
    // The same card rectangle as in paint; the two have to change together. The bottom is cut by
    // the gap that cardHeight added for the next card. A row 300 wide gives a card of 296 and a
    // line of 276.
    const QRect card = option.rect.adjusted(2, 0, -2, -kCardGap);
    return {card.left() + kCardPad, card.top() + kCardPad, card.width() - 2 * kCardPad, kCardLine};
}

OccupancyParts SessionCardDelegate::occupancyOf(const QStyleOptionViewItem &option,
                                                const QModelIndex &index,
                                                const QPaintDevice *device) const
{
    const QJsonObject record = index.data(SessionListModel::RecordRole).toJsonObject();
    // Repeats paint's way down to the occupancy line: one line for the title and one more for the
    // closed notice, under the same condition as there.
    QRect line = contentLine(option).translated(0, kCardLine);
    if (record.value(QStringLiteral("closed")).toBool() &&
        !record.value(QStringLiteral("cancel")).toBool())
        line.translate(0, kCardLine);
    const CardFonts fonts(option.font, compact());
    // Measured for the device painted on: its resolution may differ from the screen's.
    const auto metrics = [device](const QFont &font) {
        // Without a device the plain font metrics are used.
        return device ? QFontMetrics(font, device) : QFontMetrics(font);
    };
    const QFontMetrics bold = metrics(fonts.bold);
    // The icon and its gap are counted in because drawMarked puts both inside the same rectangle.
    // The fonts must be the ones paint sets for each part, bold for the count and the full mark,
    // small for the past mark.
    const int countWidth = kIconSize + kIconGap + fitWidth(bold, occupancyText(record));
    const int fullWidth = hasRoom(record) ? 0 : fitWidth(bold, fullText(m_texts));
    const int pastWidth =
        pastShown(record, m_now) ? fitWidth(metrics(fonts.small), m_texts.gecmis) : 0;
    return occupancyParts(line, option.direction == Qt::RightToLeft, countWidth, fullWidth,
                          pastWidth);
}

void SessionCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QJsonObject record = index.data(SessionListModel::RecordRole).toJsonObject();
    const QPalette &palette = option.palette;
    const bool rtl = option.direction == Qt::RightToLeft;
    const Qt::Alignment lead = leadAlign(rtl);
    const bool cancelled = record.value(QStringLiteral("cancel")).toBool();
    const bool closed = record.value(QStringLiteral("closed")).toBool();
    const bool free = record.value(QStringLiteral("ucretsizSeans")).toBool();
    const auto start = startOf(record);
    const auto end = readMoment(record.value(QStringLiteral("endDate")));
    const bool room = hasRoom(record);
    const QColor primary = palette.color(QPalette::Highlight);
    const QColor text = palette.color(QPalette::Text);
    // Built from the option's font and the compact flag just as in occupancyOf, so the widths
    // measured there fit the text drawn here.
    const CardFonts fonts(option.font, compact());

    painter->save();
    // Every part below is placed by its own edge; the text itself still runs in the card's
    // direction.
    painter->setLayoutDirection(option.direction);
    painter->setRenderHint(QPainter::Antialiasing);
    QRect card = option.rect.adjusted(2, 0, -2, -kCardGap);
    QColor fill = palette.color(QPalette::Base);
    QColor border = palette.color(QPalette::Mid);
    if (cancelled || closed) {
        fill = primary.lighter(190);
        fill.setAlpha(60);
        border = cancelled ? colour::red : Qt::black;
    }
    // Hovering replaces the red or black border of a cancelled or closed card, but its thicker pen
    // stays.
    if (option.state & QStyle::State_MouseOver)
        border = primary;
    QPainterPath path;
    // The half pixel puts a one pixel outline on pixel centres; on the edge itself, antialiasing
    // would smear it over two rows.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(path, fill);
    painter->setPen(QPen(border, cancelled || closed ? 1.5 : 1));
    painter->drawPath(path);

    QRect line = contentLine(option);

    // Title, weekly mark and time label.
    const QString timeLabel = hm(start) + QLatin1Char('-') + hm(end);
    painter->setFont(fonts.small);
    // The 10 extra pixels leave 5 on each side of the centred label. The cap keeps the box inside
    // a very narrow card.
    const int timeWidth =
        std::min(painter->fontMetrics().horizontalAdvance(timeLabel) + 10, line.width());
    const QRect timeBox = trailingPart(line, timeWidth, rtl);
    QColor tint = primary;
    tint.setAlpha(30);
    // Leaves the box without an outline. The pen must be set again before the label, since text is
    // drawn with it too.
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(timeBox, 4, 4);
    painter->setPen(text);
    painter->drawText(timeBox, Qt::AlignCenter, timeLabel);
    // A cancelled session shows that word instead of its title; a session without a title falls
    // back to the general word for a lesson.
    QString title = cancelled ? m_texts.iptal : record.value(QStringLiteral("title")).toString();
    if (title.isEmpty())
        title = m_texts.ders;
    const QString type = record.value(QStringLiteral("type")).toString();
    // The id alone is not enough: only the two types that have a mark colour below get the weekly
    // mark.
    const bool weekly = record.contains(QStringLiteral("weeklySeansId")) &&
                        (type == QLatin1String("lesson") || type == QLatin1String("routine"));
    painter->setFont(fonts.bold);
    const int markWidth = weekly ? kIconGap + kIconSize : 0;
    // Room for the time box, 8 pixels of space and the mark is taken off before eliding. With a
    // line of 276, a time box of 80 and no mark, the title gets 188. The lower bound of 0 covers a
    // card too narrow for all of them.
    const QString shownTitle = painter->fontMetrics().elidedText(
        title, Qt::ElideRight, std::max(0, line.width() - timeWidth - 8 - markWidth));
    // Only as wide as the shortened title, so that the weekly mark follows the text directly
    // instead of standing at the end of the free space.
    const QRect titleRect =
        leadingPart(line, painter->fontMetrics().horizontalAdvance(shownTitle), rtl);
    painter->setPen(cancelled ? colour::red : primary);
    painter->drawText(titleRect, lead, shownTitle);
    if (weekly) {
        drawMark(painter, afterLeading(line, titleRect.width() + kIconGap, rtl), rtl,
                 QStringLiteral("autorenew"),
                 type == QLatin1String("lesson") ? colour::blue : colour::red);
    }
    line.translate(0, kCardLine);

    painter->setFont(fonts.base);
    if (closed && !cancelled) {
        painter->setPen(colour::red);
        drawMarked(painter, line, rtl, QStringLiteral("block"), colour::red, m_texts.dersKapali);
        line.translate(0, kCardLine);
    }

    // Occupancy, "(dolu)" after it and "gecmis" at the far edge, each in a place of its own.
    const OccupancyParts parts = occupancyOf(option, index, painter->device());
    const QColor occupancyColour = room ? colour::blue : colour::orange;
    painter->setPen(occupancyColour);
    painter->setFont(fonts.bold);
    drawMarked(painter, parts.count, rtl, QStringLiteral("group"), occupancyColour,
               occupancyText(record));
    if (!parts.full.isEmpty()) {
        painter->setPen(colour::red);
        painter->drawText(parts.full, lead,
                          painter->fontMetrics().elidedText(fullText(m_texts), Qt::ElideRight,
                                                            parts.full.width()));
    }
    if (!parts.past.isEmpty()) {
        painter->setFont(fonts.small);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(
            parts.past, trailAlign(rtl),
            painter->fontMetrics().elidedText(m_texts.gecmis, Qt::ElideRight, parts.past.width()));
    }
    // The parts came from occupancyOf, which leaves this line where it was, so it has to be moved
    // past them here.
    line.translate(0, kCardLine);

    painter->setFont(fonts.base);
    painter->setPen(text);
    const QString coach = record.value(QStringLiteral("coachName")).toString();
    if (!coach.isEmpty()) {
        drawMarked(painter, line, rtl, QStringLiteral("person"), text, coach);
        line.translate(0, kCardLine);
    }
    const QString branch = record.value(QStringLiteral("branchName")).toString();
    const QString studio = record.value(QStringLiteral("studioName")).toString();
    if (!branch.isEmpty() || !studio.isEmpty()) {
        QString place = branch;
        // The separator appears only between two names; a single one stands alone.
        if (!branch.isEmpty() && !studio.isEmpty())
            place += QStringLiteral(" - ");
        place += studio;
        drawMarked(painter, line, rtl, QStringLiteral("meeting_room"), text, place);
        line.translate(0, kCardLine);
    }

    const QJsonArray participants = record.value(QStringLiteral("participants")).toArray();
    if (!cancelled && !participants.isEmpty()) {
        painter->setPen(palette.color(QPalette::Mid));
        // Drawn halfway into the 8 pixel gap that cardHeight keeps between the details and the
        // first participant.
        painter->drawLine(line.left(), line.top() + kCardGap / 2, line.right(),
                          line.top() + kCardGap / 2);
        int top = line.top() + kCardGap;
        for (const QJsonValue &value : participants) {
            const QJsonObject p = value.toObject();
            const RowShape shape = shapeOf(p, start, free);
            const QString level = participantLevel(p, start, free);
            const QColor colour = levelColour(level);
            QRect box(line.left(), top, line.width(), rowHeight(shape));
            // Confirmed, excused and burnt rows are settled, so they keep a plain box and do not
            // take the colour of the credit level.
            const bool neutral = shape.row != CardRow::Credit;
            QColor boxFill;
            if (neutral) {
                boxFill = palette.color(QPalette::Base);
            } else if (free || shape.later || shape.demo ||
                       flagSet(p, QStringLiteral("canAttend"))) {
                boxFill = primary.lighter(185);
                boxFill.setAlpha(70);
            } else {
                boxFill = colour::red.lighter(170);
                boxFill.setAlpha(77);
            }
            painter->setBrush(boxFill);
            painter->setPen(
                QPen(neutral ? palette.color(QPalette::Mid) : colour, neutral ? 1 : 1.5));
            painter->drawRoundedRect(box, 5, 5);
            // With 3 pixels above, this fills the 24 pixels of a plain row evenly.
            QRect row(box.left() + 6, box.top() + 3, box.width() - 12, kCardLine);
            QString mark;
            QColor markColour;
            QString state;     // a word at the far edge
            QString stateMark; // or a mark there
            QColor stateColour;
            // Each case sets either a state word or, for credit rows, a state mark, never both,
            // which the placing below relies on.
            switch (shape.row) {
            case CardRow::Confirmed: {
                const bool attended = flagSet(p, QStringLiteral("katildi"));
                mark = attended ? QStringLiteral("check") : QStringLiteral("close");
                markColour = attended ? colour::green : colour::red;
                state = attended ? m_texts.katildi : m_texts.katilmadi;
                stateColour = markColour;
                break;
            }
            case CardRow::Excused:
                mark = QStringLiteral("warning");
                markColour = stateColour = colour::orange;
                state = m_texts.mazeretli;
                break;
            case CardRow::Burnt:
                mark = QStringLiteral("priority_high");
                markColour = stateColour = colour::red;
                // A burnt right with attendance on record keeps only the mark, and the name gets
                // the whole width.
                if (!flagSet(p, QStringLiteral("katildi")))
                    state = m_texts.hakYakildi;
                break;
            case CardRow::Credit:
                // Demo is tested before later, so a demo that starts later still shows the demo
                // mark.
                mark = shape.demo    ? QStringLiteral("science")
                       : shape.later ? QStringLiteral("timer")
                                     : QStringLiteral("person");
                markColour = colour;
                // Does not ask about free: a free session keeps the level mark although its credit
                // lines are left out.
                if (!shape.demo && !shape.later) {
                    stateMark = levelMark(level);
                    stateColour = colour;
                }
                break;
            }
            drawMark(painter, row, rtl, mark, markColour);
            // The state takes the far edge of what the mark leaves, the name the rest between.
            QRect rest = afterLeading(row, kIconSize + kIconGap, rtl);
            painter->setFont(fonts.tiny);
            // If the mark does not fit it is dropped and nothing takes its place, because the
            // state word is empty in that case.
            if (!stateMark.isEmpty() && rest.width() >= kIconSize) {
                drawMark(painter, trailingPart(rest, kIconSize, rtl), rtl, stateMark, stateColour);
                rest = leadingPart(rest, rest.width() - kIconSize - 4, rtl);
            } else if (!state.isEmpty()) {
                // At most half of it: the name matters more.
                const QRect stateRect = trailingPart(
                    rest, std::min(fitWidth(painter->fontMetrics(), state), rest.width() / 2), rtl);
                painter->setPen(stateColour);
                painter->drawText(
                    stateRect, trailAlign(rtl),
                    painter->fontMetrics().elidedText(state, Qt::ElideRight, stateRect.width()));
                rest = leadingPart(rest, rest.width() - stateRect.width() - 4, rtl);
            }
            painter->setFont(fonts.name);
            painter->setPen(text);
            // The mark and the state may have used up a narrow row.
            if (rest.width() > 0)
                painter->drawText(rest, lead,
                                  painter->fontMetrics().elidedText(participantName(p),
                                                                    Qt::ElideRight, rest.width()));
            if (shape.creditLines) {
                painter->setFont(fonts.tiny);
                // bottom() is the last pixel inside the row, so the first small line starts 23
                // below the top of the box. Each step down from here must match a line counted in
                // rowHeight; the last one then ends one pixel above the box's lower edge.
                QRect sub(row.left(), row.bottom() + 3, row.width(), kCardSmallLine);
                QString credit;
                if (flagSet(p, QStringLiteral("canAttend"))) {
                    const RemainingCredit remaining = remainingCredit(p);
                    credit = m_texts.katilabilir + QStringLiteral(" - ") +
                             (remaining.unlimited ? m_texts.sinirsiz
                                                  : number(remaining.value) + QLatin1Char(' ') +
                                                        m_texts.seansKalacak);
                } else {
                    credit = m_texts.paketYetersiz;
                }
                painter->setPen(colour);
                drawMarked(painter, sub, rtl, QStringLiteral("trending_up"), colour, credit,
                           kSmallIconSize);
                sub.translate(0, kCardSmallLine);
                // Read even without a used packet, since the package list below compares against
                // it; it is then an empty object.
                const QJsonObject used = p.value(QStringLiteral("usedPacket")).toObject();
                if (shape.usedPacket) {
                    painter->setPen(colour::blue);
                    drawMarked(painter, sub, rtl, QStringLiteral("confirmation_number"),
                               colour::blue, used.value(QStringLiteral("packetName")).toString(),
                               kSmallIconSize);
                    sub.translate(0, kCardSmallLine);
                    if (shape.creditBefore) {
                        painter->drawText(
                            sub, lead,
                            number(used.value(QStringLiteral("creditBefore")).toDouble()) +
                                QStringLiteral(" → ") +
                                number(used.value(QStringLiteral("creditAfter")).toDouble()) +
                                QLatin1Char(' ') + m_texts.seans);
                        sub.translate(0, kCardSmallLine);
                    }
                }
                const QJsonArray packages = p.value(QStringLiteral("availablePackages")).toArray();
                if (packages.isEmpty()) {
                    painter->setPen(colour::red);
                    painter->drawText(sub, lead, m_texts.paketBulunmuyor);
                } else {
                    painter->setPen(text);
                    painter->drawText(sub, lead, m_texts.mevcutPaketler);
                    // The heading still occupies the current line, so each package moves down
                    // before it draws. That makes one line per package after the heading, as
                    // counted in rowHeight.
                    for (const QJsonValue &packValue : packages) {
                        sub.translate(0, kCardSmallLine);
                        const QJsonObject pack = packValue.toObject();
                        // Without a used packet the right side is undefined, which equals no real
                        // id, so a package that has an id is not ticked.
                        const bool isUsed = pack.value(QStringLiteral("packetId")) ==
                                            used.value(QStringLiteral("packetId"));
                        const QColor packColour = isUsed ? colour::blue : text;
                        painter->setPen(packColour);
                        drawMarked(
                            painter, sub, rtl,
                            isUsed ? QStringLiteral("check")
                            : rtl  ? QStringLiteral("arrow_back")
                                   : QStringLiteral("arrow_forward"),
                            packColour,
                            pack.value(QStringLiteral("packetName")).toString() +
                                QStringLiteral("  ") +
                                number(pack.value(QStringLiteral("remainingDays")).toDouble(0)) +
                                QLatin1Char(' ') + m_texts.gun + QStringLiteral(" · ") +
                                number(pack.value(QStringLiteral("remainingCredit")).toDouble(0)) +
                                QLatin1Char(' ') + m_texts.seans,
                            kSmallIconSize);
                    }
                }
            }
            // The same 4 pixels as in cardHeight; a different step would make the boxes drift out
            // of the measured card.
            top += box.height() + 4;
        }
    }
    painter->restore();
}

} // namespace tavelo
