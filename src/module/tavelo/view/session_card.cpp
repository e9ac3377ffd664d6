/*
 * Lists session records and paints each one as a card with a title, time range, occupancy, place
 * and participant boxes. SessionListModel holds the JSON records and a cache of card heights; the
 * view gets those heights through SessionCardDelegate::sizeHint and the record itself through
 * RecordRole in paint. Heights are added up in cardHeight without a painter, while paint walks
 * down the card with fixed line steps. The two must therefore test the same conditions and use the
 * same constants, or content would spill over the card's edge or leave a hole. For participant
 * rows they share shapeOf and rowHeight.
 */
#include "module/tavelo/view/session_card.h"

#include "core/i18n/lang.h"
#include "module/tavelo/view/tavelo_colours.h"
#include "module/tavelo/model/seans_rules.h"

#include <QApplication>
#include <QJsonArray>
#include <QPainter>
#include <QPainterPath>

namespace tavelo {

namespace {

// Fixed pixel steps used both for measuring and for painting. They don't follow the font, so a
// larger line needs a change here and not just in paint.
constexpr int kCardPad = 10;
constexpr int kCardLine = 18;
constexpr int kCardSmallLine = 15;
constexpr int kCardGap = 8;


// A level other than the three named here, including an empty one, falls through to red.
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

// "low" and "critical" share one mark and differ just by the colour from levelColour. An unknown
// level gets the cross, matching the red fallback there.
QString levelMark(const QString &level)
{
    if (level == QLatin1String("none"))
        return QStringLiteral("✔");
    if (level == QLatin1String("low") || level == QLatin1String("critical"))
        return QStringLiteral("⚠");
    return QStringLiteral("✖");
}

QString number(double value)
{
    // Format 'g' with 10 significant digits drops trailing zeros: 3.0 prints as "3" and 2.5 as
    // "2.5".
    return QString::number(value, 'g', 10);
}

// What decides a participant row's height and look.
struct RowShape
{
    // Which kind of row it is; the other fields add extra lines only when this is Credit.
    CardRow row = CardRow::Credit;
    bool demo = false;
    bool later = false;
    // Master switch for the lines below the name. While it is false, usedPacket, creditBefore and
    // packages affect neither the height nor the drawing.
    bool creditLines = false;
    bool usedPacket = false;
    bool creditBefore = false;
    int packages = 0;
};

// Reduces a participant to the facts that decide its box. Both cardHeight and paint call it, so a
// new optional line should be added as a field here, then counted in rowHeight and drawn in paint.
RowShape shapeOf(const QJsonObject &p, const std::optional<QDateTime> &start, bool free)
{
    RowShape shape;
    shape.row = cardRow(p);
    shape.demo = flagSet(p, QStringLiteral("isDemo"));
    shape.later = startsLater(p, start);
    // Credit details appear for an ordinary credit row; a demo participant, one who starts later
    // and a free session get the name line alone.
    shape.creditLines = shape.row == CardRow::Credit && !shape.demo && !shape.later && !free;
    const QJsonObject used = p.value(QStringLiteral("usedPacket")).toObject();
    // Tests for an object, so a usedPacket that is null or missing counts as no packet.
    shape.usedPacket = p.value(QStringLiteral("usedPacket")).isObject();
    // The before and after line needs a limited packet and a recorded creditBefore; an unlimited
    // packet shows just its name.
    shape.creditBefore = shape.usedPacket && !flagSet(used, QStringLiteral("unlimited")) &&
                         used.contains(QStringLiteral("creditBefore"));
    shape.packages = int(p.value(QStringLiteral("availablePackages")).toArray().size());
    return shape;
}

// Height of one participant box without the 4 pixels between boxes. Example: a credit row with a
// used packet, a creditBefore and two packages takes 24 + 15 + 30 + 45 = 114.
int rowHeight(const RowShape &s)
{
    int height = kCardLine + 6;
    if (!s.creditLines)
        return height;
    height += kCardSmallLine; // credit line
    if (s.usedPacket)
        height += kCardSmallLine + (s.creditBefore ? kCardSmallLine : 0);
    // With packages there is a heading line plus one line per package; without them a single line
    // is kept for the "no package" text.
    height += s.packages > 0 ? kCardSmallLine + s.packages * kCardSmallLine : kCardSmallLine;
    return height;
}

QString hm(const std::optional<QDateTime> &moment)
{
    // A moment that could not be read still yields a label of similar width, so the time box keeps
    // its place.
    return moment ? moment->toString(QStringLiteral("HH:mm")) : QStringLiteral("--:--");
}

} // namespace

SessionListModel::SessionListModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// Replaces the whole list. The height cache is rebuilt inside the reset because cardHeight indexes
// it by record row: both lists must have the same length before views ask for sizes again.
void SessionListModel::setRecords(QList<QJsonObject> records)
{
    beginResetModel();
    m_records = std::move(records);
    // -1 means not measured yet; cardHeight fills the entry on first request, so long lists aren't
    // measured up front.
    m_heights = QList<int>(m_records.size(), -1);
    endResetModel();
}

int SessionListModel::cardHeight(int row) const
{
    // Guards both lists, since m_heights has one entry per record.
    if (row < 0 || row >= m_records.size())
        return 0;
    // Taken by reference so that the measured value is stored in the cache. A const call thus
    // writes to the model and must not run from two threads at once.
    int &height = m_heights[row];
    if (height < 0)
        height = SessionCardDelegate::cardHeight(m_records.at(row));
    return height;
}

int SessionListModel::rowCount(const QModelIndex &parent) const
{
    // The list is flat: a valid parent is a record, and records have no children.
    return parent.isValid() ? 0 : int(m_records.size());
}

QVariant SessionListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_records.size())
        return {};
    const QJsonObject &record = m_records.at(index.row());
    if (role == RecordRole)
        return record;
    // Gives the title as stored. The replacements that paint makes for cancelled or untitled
    // sessions don't apply here.
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole)
        return record.value(QStringLiteral("title")).toString();
    return {};
}

// Looks up the card's words once, so that painting needs no translation lookups.
CardTexts CardTexts::load()
{
    const auto t = [](const char *key) { return core::Lang::txt(QString::fromLatin1(key)); };
    // The values are matched to the fields of CardTexts by position. A new text must go in at the
    // same place as its field, or the later words shift to the wrong labels.
    return {t("ders"),          t("iptal"),          t("ders_kapali"),    t("dolu"),
            t("gecmis"),        t("katildi"),        t("katilmadi"),      t("mazeretli"),
            t("hak_yakildi"),   t("katilabilir"),    t("sinirsiz"),       t("seans_kalacak"),
            t("paket_yetersiz"), t("seans"),         t("mevcut_paketler"), t("gun"),
            t("paket_bulunmuyor")};
}

SessionCardDelegate::SessionCardDelegate(bool compact, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_compact(compact)
    , m_texts(CardTexts::load())
{}

// Adds up the card's height from the record alone, with no font or width needed, because lines
// have a fixed height and never wrap. The smallest card is 20 + 18 + 18 + 8 = 64 pixels, including
// the gap below it.
int SessionCardDelegate::cardHeight(const QJsonObject &record)
{
    const bool cancelled = record.value(QStringLiteral("cancel")).toBool();
    const bool closed = record.value(QStringLiteral("closed")).toBool();
    int height = kCardPad * 2 + kCardLine /* title */ + kCardLine /* occupancy */;
    // A cancelled session gets no "closed" line even when both flags are set; paint tests the same
    // pair.
    if (closed && !cancelled)
        height += kCardLine;
    if (!record.value(QStringLiteral("coachName")).toString().isEmpty())
        height += kCardLine;
    // Branch and studio share one line, so either of them adds a single line height.
    if (!record.value(QStringLiteral("branchName")).toString().isEmpty() ||
        !record.value(QStringLiteral("studioName")).toString().isEmpty())
        height += kCardLine;
    const QJsonArray participants = record.value(QStringLiteral("participants")).toArray();
    // Cancelled sessions hide their participants.
    if (!cancelled && !participants.isEmpty()) {
        height += kCardGap;
        // The occurrence's start is read only for participants with a start of their own.
        std::optional<std::optional<QDateTime>> start;
        const bool free = record.value(QStringLiteral("ucretsizSeans")).toBool();
        for (const QJsonValue &value : participants) {
            const QJsonObject p = value.toObject();
            // The outer optional records whether the start was looked up, the inner one whether it
            // could be read. A start that failed to parse is therefore not parsed again for the
            // next participant.
            if (!start && p.contains(QStringLiteral("startDate")))
                start = startOf(record);
            // The 4 pixels are the space after each box, which paint adds again when it moves to
            // the next one.
            height += rowHeight(shapeOf(p, start.value_or(std::nullopt), free)) + 4;
        }
    }
    return height + kCardGap; // the gap to the next card
}

QSize SessionCardDelegate::sizeHint(const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const
{
    // With a SessionListModel the cached height is used. Behind another model, such as a proxy,
    // the cast gives null and the height is computed from the record on each call.
    const auto *model = qobject_cast<const SessionListModel *>(index.model());
    const int height = model ? model->cardHeight(index.row())
                             : cardHeight(index.data(SessionListModel::RecordRole).toJsonObject());
    // Before the view has laid out its items the rectangle may have no width, so 280 stands in for
    // it.
    return {option.rect.width() > 0 ? option.rect.width() : 280, height};
}

// Paints from top to bottom with `line` as a cursor: an optional line is drawn and then the cursor
// moves on by kCardLine. Each such condition has its counterpart in cardHeight.
void SessionCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                const QModelIndex &index) const
{
    const QJsonObject record = index.data(SessionListModel::RecordRole).toJsonObject();
    const QPalette &palette = option.palette;
    const bool rtl = option.direction == Qt::RightToLeft;
    const Qt::Alignment lead = (rtl ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    const Qt::Alignment trail = (rtl ? Qt::AlignLeft : Qt::AlignRight) | Qt::AlignVCenter;
    const bool cancelled = record.value(QStringLiteral("cancel")).toBool();
    const bool closed = record.value(QStringLiteral("closed")).toBool();
    const bool free = record.value(QStringLiteral("ucretsizSeans")).toBool();
    const auto start = startOf(record);
    const auto end = readMoment(record.value(QStringLiteral("endDate")));
    const int count = cardCount(record);
    const int capacity = cardCapacity(record);
    const bool room = hasRoom(record);
    const QColor primary = palette.color(QPalette::Highlight);

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Leaves free the bottom strip that cardHeight added as the gap, so neighbouring cards don't
    // touch.
    QRect card = option.rect.adjusted(2, 0, -2, -kCardGap);
    QColor fill = palette.color(QPalette::Base);
    QColor border = palette.color(QPalette::Mid);
    // Cancelled and closed cards share a faint tint; when both are set, the red border of
    // cancelled wins over black.
    if (cancelled || closed) {
        fill = primary.lighter(190);
        fill.setAlpha(60);
        border = cancelled ? colour::red : Qt::black;
    }
    // Comes after the status border, so hovering replaces red or black too, though the thicker pen
    // stays.
    if (option.state & QStyle::State_MouseOver)
        border = primary;
    QPainterPath path;
    // The half pixel inset puts a one pixel stroke on pixel centres, which keeps it sharp under
    // antialiasing.
    path.addRoundedRect(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 8, 8);
    painter->fillPath(path, fill);
    painter->setPen(QPen(border, cancelled || closed ? 1.5 : 1));
    painter->drawPath(path);

    QRect line(card.left() + kCardPad, card.top() + kCardPad, card.width() - 2 * kCardPad, kCardLine);
    QFont base = option.font;
    QFont bold = base;
    bold.setBold(true);
    QFont small = base;
    // Never below 7 points: a 10 point font gives 8.5, an 8 point font gives 7. A font sized in
    // pixels reports -1 points and ends up at 7 as well.
    small.setPointSizeF(std::max(7.0, base.pointSizeF() - 1.5));

    // Title, weekly mark and time label.
    const QString timeLabel = hm(start) + QLatin1Char('-') + hm(end);
    // The font has to be set before measuring, because fontMetrics() reports on the painter's
    // current font.
    painter->setFont(small);
    const int timeWidth = painter->fontMetrics().horizontalAdvance(timeLabel) + 10;
    QRect timeBox = rtl ? QRect(line.left(), line.top(), timeWidth, line.height())
                        : QRect(line.right() - timeWidth, line.top(), timeWidth, line.height());
    QColor tint = primary;
    tint.setAlpha(30);
    painter->setPen(Qt::NoPen);
    painter->setBrush(tint);
    painter->drawRoundedRect(timeBox, 4, 4);
    painter->setPen(palette.color(QPalette::Text));
    painter->drawText(timeBox, Qt::AlignCenter, timeLabel);
    QString title = cancelled ? m_texts.iptal
                              : record.value(QStringLiteral("title")).toString();
    // Catches a session without a title, which would otherwise show an empty heading.
    if (title.isEmpty())
        title = m_texts.ders;
    const QString type = record.value(QStringLiteral("type")).toString();
    QString weeklyMark;
    QColor weeklyColour;
    // Being present is enough for weeklySeansId; its value isn't looked at. The type then decides
    // between blue and red, and other types get no mark.
    if (record.contains(QStringLiteral("weeklySeansId")) &&
        (type == QLatin1String("lesson") || type == QLatin1String("routine"))) {
        weeklyMark = QStringLiteral(" ⟳");
        weeklyColour = type == QLatin1String("lesson") ? colour::blue : colour::red;
    }
    painter->setFont(bold);
    // The title gets what the time box and an 8 pixel gap leave, less the weekly mark. Example: a
    // 260 wide line with a 70 wide time box leaves 182; a 14 wide mark cuts the title to 168.
    const int titleSpace = line.width() - timeWidth - 8;
    const int markWidth = weeklyMark.isEmpty() ? 0 : painter->fontMetrics().horizontalAdvance(weeklyMark);
    const QString shownTitle =
        painter->fontMetrics().elidedText(title, Qt::ElideRight, titleSpace - markWidth);
    // Measured after eliding, so the mark follows directly behind the text that is really shown.
    const int titleWidth = painter->fontMetrics().horizontalAdvance(shownTitle);
    QRect titleRect = rtl ? QRect(line.right() - titleWidth, line.top(), titleWidth, line.height())
                          : QRect(line.left(), line.top(), titleWidth, line.height());
    painter->setPen(cancelled ? colour::red : primary);
    painter->drawText(titleRect, lead, shownTitle);
    if (!weeklyMark.isEmpty()) {
        painter->setPen(weeklyColour);
        // In right-to-left layout the mark goes to the left of the title, at a distance of its own
        // width.
        const QRect markRect = rtl ? titleRect.translated(-markWidth, 0) : titleRect.translated(titleWidth, 0);
        painter->drawText(QRect(markRect.topLeft(), QSize(markWidth, line.height())), lead, weeklyMark);
    }
    line.translate(0, kCardLine);

    painter->setFont(base);
    if (closed && !cancelled) {
        painter->setPen(colour::red);
        painter->drawText(line, lead, QStringLiteral("⛔ ") + m_texts.dersKapali);
        line.translate(0, kCardLine);
    }

    // Occupancy.
    QString occupancyText = QStringLiteral("👥 %1/%2").arg(count).arg(capacity);
    painter->setPen(room ? colour::blue : colour::orange);
    painter->setFont(bold);
    painter->drawText(line, lead, occupancyText);
    // Measured with a trailing space, which becomes the gap before the "full" text.
    const int occupancyWidth = painter->fontMetrics().horizontalAdvance(occupancyText + QLatin1Char(' '));
    if (!room) {
        painter->setPen(colour::red);
        const QRect after = rtl ? line.adjusted(0, 0, -occupancyWidth, 0) : line.adjusted(occupancyWidth, 0, 0, 0);
        painter->drawText(after, lead, QLatin1Char('(') + m_texts.dolu + QLatin1Char(')'));
    }
    // A valid m_now takes the place of the system clock, which makes the "past" label repeatable.
    const QDateTime now = m_now.isValid() ? m_now : QDateTime::currentDateTime();
    // An unreadable start never counts as past, nor does a session that starts exactly now.
    // Cancelled and closed cards already say why they are unavailable.
    if (!cancelled && !closed && start && *start < now) {
        painter->setFont(small);
        painter->setPen(palette.color(QPalette::PlaceholderText));
        painter->drawText(line, trail, m_texts.gecmis);
    }
    line.translate(0, kCardLine);

    painter->setFont(base);
    painter->setPen(palette.color(QPalette::Text));
    const QString coach = record.value(QStringLiteral("coachName")).toString();
    if (!coach.isEmpty()) {
        painter->drawText(line, lead,
                          painter->fontMetrics().elidedText(QStringLiteral("👤 ") + coach,
                                                            Qt::ElideRight, line.width()));
        line.translate(0, kCardLine);
    }
    const QString branch = record.value(QStringLiteral("branchName")).toString();
    const QString studio = record.value(QStringLiteral("studioName")).toString();
    if (!branch.isEmpty() || !studio.isEmpty()) {
        QString place = QStringLiteral("🚪 ") + branch;
        if (!branch.isEmpty() && !studio.isEmpty())
            place += QStringLiteral(" - ");
        place += studio;
        painter->setPen(palette.color(QPalette::Text));
        painter->drawText(line, lead, painter->fontMetrics().elidedText(place, Qt::ElideRight, line.width()));
        line.translate(0, kCardLine);
    }

    const QJsonArray participants = record.value(QStringLiteral("participants")).toArray();
    if (!cancelled && !participants.isEmpty()) {
        painter->setPen(palette.color(QPalette::Mid));
        // The divider sits in the middle of the kCardGap that cardHeight reserves ahead of the
        // first box.
        painter->drawLine(line.left(), line.top() + kCardGap / 2, line.right(), line.top() + kCardGap / 2);
        int top = line.top() + kCardGap;
        QFont nameFont = bold;
        nameFont.setPointSizeF(m_compact ? 8 : 9);
        QFont tiny = small;
        tiny.setPointSizeF(m_compact ? 7 : 8);
        for (const QJsonValue &value : participants) {
            const QJsonObject p = value.toObject();
            // Must get the same record data as in cardHeight, since the box height comes from this
            // shape.
            const RowShape shape = shapeOf(p, start, free);
            const QString level = participantLevel(p, start, free);
            const QColor colour = levelColour(level);
            QRect box(line.left(), top, line.width(), rowHeight(shape));
            // Rows with a recorded outcome keep a plain box and border; the credit level colours
            // only rows that are still open.
            const bool neutral = shape.row != CardRow::Credit;
            QColor boxFill;
            // The tinted fill means the participant can come: the session is free, the row is a
            // demo or starts later, or canAttend is set. Red remains for a credit row with none of
            // these.
            if (neutral) {
                boxFill = palette.color(QPalette::Base);
            } else if (free || shape.later || shape.demo || flagSet(p, QStringLiteral("canAttend"))) {
                boxFill = primary.lighter(185);
                boxFill.setAlpha(70);
            } else {
                boxFill = colour::red.lighter(170);
                boxFill.setAlpha(77);
            }
            painter->setBrush(boxFill);
            painter->setPen(QPen(neutral ? palette.color(QPalette::Mid) : colour, neutral ? 1 : 1.5));
            painter->drawRoundedRect(box, 5, 5);
            QRect row(box.left() + 6, box.top() + 3, box.width() - 12, kCardLine);
            QString mark;
            QColor markColour;
            QString state;
            QColor stateColour;
            switch (shape.row) {
            case CardRow::Confirmed: {
                const bool attended = flagSet(p, QStringLiteral("katildi"));
                mark = attended ? QStringLiteral("✔") : QStringLiteral("✖");
                markColour = attended ? colour::green : colour::red;
                state = attended ? m_texts.katildi : m_texts.katilmadi;
                stateColour = markColour;
                break;
            }
            case CardRow::Excused:
                mark = QStringLiteral("⚠");
                markColour = stateColour = colour::orange;
                state = m_texts.mazeretli;
                break;
            case CardRow::Burnt:
                mark = QStringLiteral("!");
                markColour = stateColour = colour::red;
                // When the participant did attend, no state text is written and the exclamation
                // mark stands alone.
                if (!flagSet(p, QStringLiteral("katildi")))
                    state = m_texts.hakYakildi;
                break;
            case CardRow::Credit:
                // Demo is tested before later, so a demo participant who also starts later shows
                // the demo mark. Neither gets a level mark at the trailing edge.
                mark = shape.demo ? QStringLiteral("⚗") : shape.later ? QStringLiteral("⏱") : QStringLiteral("👤");
                markColour = colour;
                if (!shape.demo && !shape.later) {
                    state = levelMark(level);
                    stateColour = colour;
                }
                break;
            }
            painter->setFont(nameFont);
            painter->setPen(markColour);
            painter->drawText(row, lead, mark);
            painter->setFont(tiny);
            // Measured in the tiny font while it is still set; the name is drawn next in a
            // different one.
            const int stateWidth = painter->fontMetrics().horizontalAdvance(state) + 4;
            painter->setPen(stateColour);
            painter->drawText(row, trail, state);
            painter->setFont(nameFont);
            painter->setPen(palette.color(QPalette::Text));
            // Keeps 18 pixels free for the mark and stateWidth for the state text, with the sides
            // swapped in right-to-left layout, so a long name is elided before it reaches either.
            const QRect nameRect = row.adjusted(rtl ? stateWidth : 18, 0, rtl ? -18 : -stateWidth, 0);
            painter->drawText(nameRect, lead,
                              painter->fontMetrics().elidedText(participantName(p), Qt::ElideRight,
                                                                nameRect.width()));
            if (shape.creditLines) {
                painter->setFont(tiny);
                // QRect::bottom() is the last row inside the rectangle, so the first small line
                // starts 23 pixels below the box's top. Six small lines then end at 113, within
                // the 114 that rowHeight gives for them.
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
                painter->drawText(sub, lead, QStringLiteral("📈 ") + credit);
                sub.translate(0, kCardSmallLine);
                // An empty object when there is no used packet; the lines that read its name and
                // credits are guarded by the shape.
                const QJsonObject used = p.value(QStringLiteral("usedPacket")).toObject();
                if (shape.usedPacket) {
                    painter->setPen(colour::blue);
                    painter->drawText(sub, lead,
                                      QStringLiteral("🎫 ") + used.value(QStringLiteral("packetName")).toString());
                    sub.translate(0, kCardSmallLine);
                    if (shape.creditBefore) {
                        painter->drawText(sub, lead,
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
                    painter->setPen(palette.color(QPalette::Text));
                    painter->drawText(sub, lead, m_texts.mevcutPaketler);
                    for (const QJsonValue &packValue : packages) {
                        // Moves before drawing, because the heading still occupies the current
                        // line. The last package thus leaves no blank line behind.
                        sub.translate(0, kCardSmallLine);
                        const QJsonObject pack = packValue.toObject();
                        const bool isUsed = pack.value(QStringLiteral("packetId")) ==
                                            used.value(QStringLiteral("packetId"));
                        painter->setPen(isUsed ? colour::blue : palette.color(QPalette::Text));
                        painter->drawText(
                            sub, lead,
                            (isUsed ? QStringLiteral("✔ ") : QStringLiteral("→ ")) +
                                pack.value(QStringLiteral("packetName")).toString() + QStringLiteral("  ") +
                                number(pack.value(QStringLiteral("remainingDays")).toDouble(0)) +
                                QLatin1Char(' ') + m_texts.gun + QStringLiteral(" · ") +
                                number(pack.value(QStringLiteral("remainingCredit")).toDouble(0)) +
                                QLatin1Char(' ') + m_texts.seans);
                    }
                }
            }
            top += box.height() + 4;
        }
    }
    // Undoes the fonts, pens, brush and antialiasing set above, since the view goes on painting
    // other items with the same painter.
    painter->restore();
}

} // namespace tavelo
