/*
 * Shows CRM leads as a kanban board, with a column of painted cards for each status and a filter
 * bar on top. The notifier holds the filter choices and the grouped leads: its changed signal
 * leads to updateState, which refreshes the busy bar, filters and error, and its loadFinished
 * signal leads to rebuildBoard, which fills the columns. A column's model keeps the shared lead
 * array plus the row numbers that belong to it, and one delegate paints the cards for the lists.
 * Clicking a card opens the lead and then loads the board again. The card clock and the lead
 * opener are process-wide, so setting either affects every board.
 */
#include "module/crm/view/page/lead/lead_kanban_board.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/crm/model/crm_home_rules.h"
#include "module/crm/model/lead/lead_rules.h"
#include "module/crm/notifier/lead/lead_pano_notifier.h"
#include "module/crm/view/page/lead/lead_detail_page.h"
#include "module/crm/view/widget/board/board_column_head.h"
#include "page/page_shell.h"
#include "report/filter/core_report_filters_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/layout/rebuild.h"
#include "widget/style/style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QListView>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QTextOption>
#include <QTimer>
#include <QVBoxLayout>

namespace crm {

namespace {

using core::Lang;

// Card measures in pixels, shared by lkHeight and LeadCardDelegate::paint. Both add them up in the
// same order, so a part that grows in one must grow in the other, or the contents overrun the
// card.
constexpr int kPad = 12;
constexpr int kGap = 8;
constexpr int kHeader = 52;
constexpr int kChip = 26;
constexpr int kLine = 18;
constexpr int kTask = 48;
constexpr int kFooter = 26;
// Empty strip under a card that belongs to its row: paint cuts it off the bottom of the row's
// rectangle, which is what separates neighbouring cards.
constexpr int kCardGap = 10;

// Process-wide clock override. It is a function-local static, so it exists from the first call on,
// whatever the order in which other statics are set up.
std::function<QDateTime()> &lkClock()
{
    static std::function<QDateTime()> clock;
    return clock;
}

// An empty override means the system clock, so the card code can ask for the time without knowing
// whether setClock was called.
QDateTime lkNow()
{
    return lkClock() ? lkClock()() : QDateTime::currentDateTime();
}

// A missing value, or one that is not a string, reads as an empty string; lkParts relies on this
// to decide which parts a card has.
QString lkText(const core::ServerRecord &lead, const char *key)
{
    return lead.get(QLatin1String(key)).toString();
}

// Reads one field of an object inside the lead. If the object is absent, the lookup goes through
// an empty object and ends in an empty string, so callers need no check of their own.
QString lkNested(const core::ServerRecord &lead, const char *key, const char *field)
{
    return lead.get(QLatin1String(key)).toObject().value(QLatin1String(field)).toString();
}

//! Which parts a card has; the height follows from them alone, so sizes are cheap.
struct LkParts
{
    bool owner = false;
    bool category = false;
    bool description = false;
    bool task = false;
    bool footer = false;
};

// Decides the parts once for paint, by the texts that would be drawn, so no chip appears around an
// empty text.
LkParts lkParts(const core::ServerRecord &lead)
{
    LkParts parts;
    parts.owner = !lkText(lead, "ownername").isEmpty();
    parts.category = !lkNested(lead, "category", "name").isEmpty();
    parts.description = !lkText(lead, "description").isEmpty();
    // The task needs an owner as well: a lead without one shows the unassigned warning and no
    // task, even if it carries an action.
    parts.task = parts.owner && lead.get(QStringLiteral("action")).isObject();
    // Source or branch is enough for a footer; paint then leaves the missing half blank.
    parts.footer = !lkNested(lead, "source", "name").isEmpty() ||
                   !lkNested(lead, "branch", "branchName").isEmpty();
    return parts;
}

// Adds up the parts from top to bottom, just as paint moves its y. With no optional part the row
// is 12 + 52 + 8 + 26 + 12 + 10 = 120 pixels; category adds 34, description 52, task 56 and footer
// 34, which makes 296 for a full card.
int lkHeight(const LkParts &parts)
{
    int height = kPad + kHeader + kGap + kChip; // header, then owner chip or warning
    if (parts.category)
        height += kGap + kChip;
    if (parts.description)
        height += kGap + 2 * kLine + 8;
    if (parts.task)
        height += kGap + kTask;
    if (parts.footer)
        height += kGap + kFooter;
    return height + kPad + kCardGap;
}

// Declared ahead because lkChip draws its label through it.
void lkLine(QPainter *p, const QRect &box, const QString &text, bool rtl, bool trailing);

// Draws a rounded chip with a 16 pixel icon and one line of text. A filled chip has the full
// colour with white ink; otherwise the colour is the ink on a 12% tint of itself. Leaves its pen,
// brush and ink set on the painter, so callers set their own before drawing on.
void lkChip(QPainter *p, const QRect &box, const QString &icon, const QString &text,
            const QColor &color, bool filled, bool rtl)
{
    QColor fill = color;
    fill.setAlphaF(filled ? 1.0 : 0.12);
    p->setPen(Qt::NoPen);
    p->setBrush(fill);
    p->drawRoundedRect(box, 8, 8);
    const QColor ink = filled ? QColor(Qt::white) : color;
    // QRect::right() is left + width - 1, hence the + 1. In a box from 0 to 99 the icon starts at
    // 6 left-to-right and at 78 right-to-left, which leaves 6 pixels beside it either way.
    const int iconX = rtl ? box.right() - 6 - 16 + 1 : box.left() + 6;
    const QRect iconBox(iconX, box.top() + (box.height() - 16) / 2, 16, 16);
    p->drawPixmap(iconBox,
                  tmpl::MaterialIcon::pixmap(tmpl::MaterialIcon::codePoint(icon), ink, 16));
    p->setPen(ink);
    // Keeps 26 pixels free on the icon's side and 6 on the other; a longer text is elided by
    // lkLine.
    lkLine(p, rtl ? box.adjusted(6, 0, -26, 0) : box.adjusted(26, 0, -6, 0), text, rtl, false);
}

//! One line of text at the start (or, with `trailing`, the end) of `box` in the page's
//! direction; the text keeps its own direction, so Turkish text and dates read right in Arabic.
void lkLine(QPainter *p, const QRect &box, const QString &text, bool rtl, bool trailing)
{
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    option.setTextDirection(text.isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    // The side is worked out here from page direction and trailing: a leading line in a
    // right-to-left page goes right, a trailing one goes left. AlignAbsolute below is needed
    // because Qt would otherwise swap left and right for right-to-left text, and the side would
    // depend on the language of the text.
    const bool right = rtl != trailing;
    option.setAlignment((right ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter |
                        Qt::AlignAbsolute);
    p->drawText(QRectF(box), p->fontMetrics().elidedText(text, Qt::ElideRight, box.width()),
                option);
}

// Chip width for a text: 26 pixels before it, 6 after it and 2 to spare, capped at max. Measures
// with the painter's current font, so the font the chip is drawn in must be set first.
int lkChipWidth(QPainter *p, const QString &text, int max)
{
    return std::min(max, p->fontMetrics().horizontalAdvance(text) + 34);
}

} // namespace

// ---- model --------------------------------------------------------------------------------------

LeadColumnModel::LeadColumnModel(QObject *parent)
    : QAbstractListModel(parent)
{}

// Replaces the contents of the column. The rows are positions in items, so both must come from the
// same grouping; with rows {4, 9} the second card is items[9]. QJsonArray is implicitly shared, so
// columns can hold the whole array without copying the leads.
void LeadColumnModel::setLeads(QJsonArray items, QList<qsizetype> rows)
{
    // Both members change between begin and end, so views drop their old indexes and never see new
    // rows paired with old items.
    beginResetModel();
    m_items = std::move(items);
    m_rows = std::move(rows);
    endResetModel();
}

// A flat list: rows exist under the invalid root index, and a card has no children.
int LeadColumnModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

// Builds the record on demand from the JSON object, so a column of thousands costs nothing until a
// card is painted or asked for. The row must be within rowCount(); there is no range check here.
core::ServerRecord LeadColumnModel::lead(int row) const
{
    const QJsonObject object = m_items.at(m_rows.at(row)).toObject();
    return core::ServerRecord(object.value(QLatin1StringView("__className")).toString(), object);
}

// Serves text for display and accessibility and the lead's id. The card itself does not go through
// here: the delegate takes the whole record from lead().
QVariant LeadColumnModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const core::ServerRecord lead = this->lead(index.row());
    if (role == Qt::DisplayRole)
        return lkText(lead, "customername");
    if (role == Qt::AccessibleTextRole)
        return QString(lkText(lead, "customername") + u' ' + lkText(lead, "ownername"));
    if (role == LeadRole)
        return lead.objectId();
    return {};
}

// ---- delegate -----------------------------------------------------------------------------------

LeadCardDelegate::LeadCardDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
{}

// Replaces the clock used for due dates on the cards of every board. An empty function brings back
// the system clock. Cards already on screen keep their look until they are next painted.
void LeadCardDelegate::setClock(std::function<QDateTime()> clock)
{
    lkClock() = std::move(clock);
}

// The same size for every card, that of a card with all parts (296 pixels high, gap included),
// because the lists are set to uniform item sizes. A card with fewer parts is drawn at full height
// with blank space at its bottom.
QSize LeadCardDelegate::sizeHint(const QStyleOptionViewItem &, const QModelIndex &) const
{
    return {LeadKanbanBoard::kColumnWidth - 20, lkHeight(LkParts{true, true, true, true, true})};
}

// Paints a card from top to bottom, with y as the running position. Boxes are laid out
// left-to-right and mirrored by place() where the page runs right-to-left. Fonts and pens carry
// over from one part to the next, so moving a part means checking what it inherits.
void LeadCardDelegate::paint(QPainter *p, const QStyleOptionViewItem &option,
                             const QModelIndex &index) const
{
    const auto *model = qobject_cast<const LeadColumnModel *>(index.model());
    // The record comes straight from LeadColumnModel, so under another model, a proxy included,
    // nothing is painted.
    if (!model)
        return;
    const core::ServerRecord lead = model->lead(index.row());
    const LkParts parts = lkParts(lead);
    const widget::SchemeColors colors = widget::style::scheme();
    const bool rtl = option.direction == Qt::RightToLeft;
    // Paired with restore() at the end; the view uses the same painter for the next row, so a
    // return between the two would leak fonts and pens into it.
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    p->setLayoutDirection(option.direction);
    QRect card = option.rect.adjusted(0, 0, 0, -kCardGap);
    QColor border = colors.outline;
    // The hover state arrives here because rebuildBoard turns on mouse tracking and hover for the
    // view.
    border.setAlphaF(option.state & QStyle::State_MouseOver ? 0.6 : 0.25);
    p->setPen(QPen(border, 1));
    p->setBrush(colors.surface);
    widget::style::drawRoundedRectInBands(p, card.adjusted(0, 0, -1, -1), option.rect, 10);

    const QRect inner = card.adjusted(kPad, kPad, -kPad, -kPad);
    const auto lineRect = [&](int top, int height) {
        return QRect(inner.left(), top, inner.width(), height);
    };
    // Mirrors a box of the left-to-right layout for right-to-left.
    const auto place = [&](QRect box) {
        // Keeps the size and swaps the distances to the two edges. With inner from 12 to 287, a
        // box from 12 to 59 moves to 240 to 287.
        if (rtl)
            box.moveLeft(inner.left() + inner.right() - box.right());
        return box;
    };
    int y = inner.top();

    // Header: avatar initials, name and creation date, priority chip at the end.
    const QJsonObject avatar = lead.get(QStringLiteral("customeravatar")).toObject();
    // The substitute name is for a value that is not a string; an empty string stays empty.
    const QString name = lead.get(QStringLiteral("customername")).isString()
                             ? lkText(lead, "customername")
                             : core::Lang::txt(QStringLiteral("isimsiz"));
    const QRect avatarBox = place(QRect(inner.left(), y + 2, 48, 48));
    p->setPen(Qt::NoPen);
    p->setBrush(widget::SAvatar::accentColor(avatar.value(QStringLiteral("isWoman")).toBool()));
    p->drawEllipse(avatarBox);
    QFont font = option.font;
    font.setBold(true);
    p->setFont(font);
    p->setPen(Qt::white);
    p->drawText(avatarBox, Qt::AlignCenter, widget::SAvatar::initialsOf(name));

    // Width the priority chip takes from the name, with 8 pixels between them; stays 0 when there
    // is no priority look, so the name may use the full line.
    int chipSpace = 0;
    const std::optional<StatusLook> priority = boardPriority(lkText(lead, "priority"));
    QFont small = option.font;
    small.setPixelSize(12);
    if (priority) {
        // Set before measuring, since lkChipWidth reads the painter's font.
        p->setFont(small);
        const int width = lkChipWidth(p, priority->text, 110);
        lkChip(p, place(QRect(inner.right() - width + 1, y + 4, width, 24)), priority->icon,
               priority->text, priority->color, true, rtl);
        chipSpace = width + 8;
    }
    // The name starts at 58, after the 48 pixel avatar and a gap of 10. With an inner width of 276
    // and a chip of 80 it gets 276 - 58 - 88 = 130 pixels and is elided beyond that.
    const QRect nameBox =
        place(QRect(inner.left() + 58, y + 2, inner.width() - 58 - chipSpace, 22));
    QFont title = option.font;
    title.setPixelSize(15);
    title.setBold(true);
    p->setFont(title);
    p->setPen(colors.onSurface);
    lkLine(p, nameBox, name, rtl, false);
    // This small font stays set for the parts below; the chip widths and the description's line
    // break are measured with it.
    p->setFont(small);
    p->setPen(colors.onSurfaceVariant);
    const QString created = boardCreatedDate(recordTime(lead.get(QStringLiteral("createdAt"))));
    p->drawPixmap(
        place(QRect(inner.left() + 58, y + 29, 16, 16)).topLeft(),
        tmpl::MaterialIcon::pixmap(tmpl::MaterialIcon::codePoint(QStringLiteral("calendar_today")),
                                   colors.onSurfaceVariant, 14));
    lkLine(p, place(QRect(inner.left() + 78, y + 28, inner.width() - 78, 18)), created, rtl, false);
    y += kHeader + kGap;

    // Owner, or the unassigned warning.
    if (parts.owner) {
        const QString owner = lkText(lead, "ownername");
        const int width = lkChipWidth(p, owner, inner.width());
        lkChip(p, place(QRect(inner.left(), y, width, kChip)), QStringLiteral("person"), owner,
               QColor(0x1E88E5), false, rtl);
    } else {
        lkChip(p, lineRect(y, kChip), QStringLiteral("warning"),
               Lang::txt(QStringLiteral("temsilci_atanmamis")), QColor(0xEF6C00), false, rtl);
    }
    y += kChip;
    if (parts.category) {
        y += kGap;
        const QString category = lkNested(lead, "category", "name");
        const int width = lkChipWidth(p, category, inner.width());
        lkChip(p, place(QRect(inner.left(), y, width, kChip)), QStringLiteral("label"), category,
               QColor(0x8E24AA), false, rtl);
        y += kChip;
    }
    if (parts.description) {
        y += kGap;
        // Two lines of 18 pixels and 4 pixels above and below; the same sum stands in lkHeight.
        const QRect box = lineRect(y, 2 * kLine + 8);
        QColor tint = colors.onSurface;
        tint.setAlphaF(0.05);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawRoundedRect(box, 8, 8);
        p->setPen(colors.onSurface);
        const QRect textBox = box.adjusted(8, 4, -8, -4);
        // Two lines at most, the second cut with an ellipsis.
        const QString text = lkText(lead, "description").simplified();
        const QFontMetrics metrics = p->fontMetrics();
        int cut = text.size();
        // Finds how much fits on the first line by going back a word at a time, or a character at
        // a time once no space is left to break at. If "Call back Monday" is too wide, cut goes
        // from 16 to 9: "Call back" stays and "Monday" moves to the second line.
        while (cut > 0 && metrics.horizontalAdvance(text.left(cut)) > textBox.width())
            cut = text.lastIndexOf(u' ', cut - 1) > 0 ? text.lastIndexOf(u' ', cut - 1) : cut - 1;
        lkLine(p, QRect(textBox.left(), textBox.top(), textBox.width(), kLine), text.left(cut), rtl,
               false);
        // The trim drops the space at the break, which would otherwise indent the second line.
        const QString rest = text.mid(cut).trimmed();
        if (!rest.isEmpty())
            lkLine(p, QRect(textBox.left(), textBox.top() + kLine, textBox.width(), kLine), rest,
                   rtl, false);
        y += 2 * kLine + 8;
    }
    if (parts.task) {
        y += kGap;
        const QJsonObject action = lead.get(QStringLiteral("action")).toObject();
        const QString status = action.value(QStringLiteral("status")).toString();
        const StatusLook look = boardTaskStatus(status);
        const QRect box = lineRect(y, kTask);
        QColor tint = look.color;
        tint.setAlphaF(0.1);
        p->setPen(Qt::NoPen);
        p->setBrush(tint);
        p->drawRoundedRect(box, 8, 8);
        const QRect circle = place(QRect(inner.left() + 8, y + 8, 32, 32));
        p->setBrush(look.color);
        p->drawEllipse(circle);
        p->drawPixmap(
            circle.adjusted(6, 6, -6, -6),
            tmpl::MaterialIcon::pixmap(tmpl::MaterialIcon::codePoint(look.icon), Qt::white, 20));
        const QString description = action.value(QStringLiteral("actionDescription")).toString();
        const QRect textBox = place(QRect(inner.left() + 48, y + 4, inner.width() - 56, 20));
        p->setPen(colors.onSurface);
        lkLine(p, textBox, description, rtl, false);
        const QDateTime due = recordTime(action.value(QStringLiteral("dueDate")));
        // Without a valid due date the task shows its description alone; the box keeps its height.
        if (due.isValid()) {
            const bool overdue = isActionOverdue(due, status, lkNow());
            const QColor ink = overdue ? QColor(0xD32F2F) : colors.onSurfaceVariant;
            QFont dueFont = small;
            dueFont.setBold(overdue);
            p->setFont(dueFont);
            p->setPen(ink);
            p->drawPixmap(place(QRect(inner.left() + 48, y + 25, 16, 16)).topLeft(),
                          tmpl::MaterialIcon::pixmap(
                              tmpl::MaterialIcon::codePoint(QStringLiteral("schedule")), ink, 14));
            lkLine(p, place(QRect(inner.left() + 68, y + 24, inner.width() - 76, 18)),
                   formatActionDate(due, lkNow()), rtl, false);
            // The overdue date may have made the font bold, and the footer would inherit that.
            p->setFont(small);
        }
        y += kTask;
    }
    if (parts.footer) {
        y += kGap;
        QColor rule = colors.outline;
        rule.setAlphaF(0.2);
        p->setPen(rule);
        p->drawLine(inner.left(), y, inner.right(), y);
        const QRect box = lineRect(y + 4, kFooter - 4);
        p->setPen(colors.onSurfaceVariant);
        const QString source = lkNested(lead, "source", "name");
        // Each text gets half the width less 4 pixels, so a long source and a long branch keep 8
        // pixels or more between them. The branch is drawn trailing and stays at the far end even
        // when there is no source.
        const int half = box.width() / 2 - 4;
        if (!source.isEmpty())
            lkLine(p, place(QRect(box.left(), box.top(), half, box.height())), source, rtl, false);
        const QString branch = lkNested(lead, "branch", "branchName");
        if (!branch.isEmpty())
            lkLine(p, place(QRect(box.right() - half + 1, box.top(), half, box.height())), branch,
                   rtl, true);
    }
    p->restore();
}

// ---- page ---------------------------------------------------------------------------------------

namespace {

// Process-wide opener for clicked cards; while it is empty, openLead falls back to openLeadDetail.
LeadKanbanBoard::LeadOpener &lkOpener()
{
    static LeadKanbanBoard::LeadOpener opener;
    return opener;
}

} // namespace

// Applies to every board, existing ones included, because openLead looks the opener up at the time
// of the click. An empty function restores the default.
void LeadKanbanBoard::setLeadOpener(LeadOpener opener)
{
    lkOpener() = std::move(opener);
}

// Takes the branches from the application's branch notifier. If there is none, the board starts
// with an empty list and no current branch, and so without the branch and category filters.
LeadKanbanBoard::LeadKanbanBoard(QWidget *parent)
    : QWidget(parent)
{
    QList<core::ServerRecord> branches;
    std::optional<core::ServerRecord> current;
    if (widget::BranchNotifier *state = branch::branchNotifier()) {
        branches = state->tesisler();
        current = state->tesis();
    }
    setUp(std::move(branches), std::move(current));
}

// Takes the branches from the caller instead, so the board does not consult the application's
// branch notifier.
LeadKanbanBoard::LeadKanbanBoard(QList<core::ServerRecord> branches,
                                 std::optional<core::ServerRecord> currentBranch, QWidget *parent)
    : QWidget(parent)
{
    setUp(std::move(branches), std::move(currentBranch));
}

// Shared by both constructors. The notifier and the root layout must exist before
// rebuildFilters(), which reads the one and inserts into the other. The filter bar goes in first,
// then the busy bar and the scroll area.
void LeadKanbanBoard::setUp(QList<core::ServerRecord> branches,
                            std::optional<core::ServerRecord> current)
{
    setObjectName(QStringLiteral("leadKanbanBoard"));
    m_notifier = new LeadPanoNotifier(branches, current, this);
    m_root = new QVBoxLayout(this);
    m_root->setContentsMargins(0, 0, 0, 0);
    m_root->setSpacing(6);
    auto *progress =
        widget::busyBar(QStringLiteral("leadBoardProgress"), nullptr, widget::kNativeBusyBar);
    progress->setFixedHeight(3);
    m_progress = progress;
    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("leadBoardScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_boardHost = new QWidget;
    m_columns = new QHBoxLayout(m_boardHost);
    m_columns->setContentsMargins(12, 6, 12, 6);
    m_columns->setSpacing(16);
    scroll->setWidget(m_boardHost);
    rebuildFilters();
    m_root->addWidget(m_progress);
    m_root->addWidget(scroll, 1);

    // Connected before the loads start: a QCoro task runs at once up to its first wait, so a
    // signal could come before the call returns.
    connect(m_notifier, &core::ChangeNotifier::changed, this, [this] { updateState(); });
    connect(m_notifier, &LeadPanoNotifier::loadFinished, this, [this] { rebuildBoard(); });
    // Both under way at once; each reply is applied when it comes.
    core::fireAndForget(m_notifier->init(), "lead board init");
    core::fireAndForget(m_notifier->load(), "lead board load");
}

LeadKanbanBoard::~LeadKanbanBoard() = default;

// Builds the whole filter bar anew from the notifier's lists and choices and puts it where the old
// one stood, or at the top the first time.
void LeadKanbanBoard::rebuildFilters()
{
    // Taken before the old bar leaves the layout, since its position cannot be looked up
    // afterwards.
    const int at = m_bar ? m_root->indexOf(m_bar) : 0;
    // The bar may be rebuilt from inside one of its own drop-downs' signals.
    if (m_bar) {
        m_root->removeWidget(m_bar);
        widget::retireWidget(m_bar);
        m_bar = nullptr;
    }
    QList<QWidget *> items;
    // The callbacks hold a guarded pointer and test it, so one that fires after the board is gone
    // does nothing.
    const QPointer<LeadKanbanBoard> self(this);
    LeadPanoNotifier *n = m_notifier;
    const auto labelled = [](const QString &key, QWidget *control, int width) {
        return report::labelledFilter(key, control,
                                      {.smallLabel = false, .beside = true, .controlWidth = width});
    };
    const auto dropDown = [](const char *name, QList<core::ServerRecord> items, const char *label,
                             std::optional<core::ServerRecord> selected,
                             widget::SParseOnChange onChange) {
        widget::SParseDropDown::Options options;
        options.selectedItem = std::move(selected);
        auto *control = new widget::SParseDropDown(std::move(items), QLatin1String(label),
                                                   std::move(onChange), options);
        control->setObjectName(QLatin1String(name));
        return control;
    };
    // With one branch or none there is nothing to choose, so the filter is left out.
    if (n->branches().size() > 1)
        items.append(
            labelled(QStringLiteral("sube"),
                     dropDown("leadBoardBranch", n->branches(), "branchName", n->selectedBranch(),
                              [self](std::optional<core::ServerRecord> branch) {
                                  if (!self)
                                      return;
                                  self->m_notifier->setBranch(std::move(branch));
                                  // New representatives and categories; the board
                                  // itself follows at the next refresh.
                                  core::fireAndForget(self->m_notifier->init(), "lead board init");
                              }),
                     180));
    items.append(labelled(QStringLiteral("kaynak"),
                          dropDown("leadBoardSource", n->sources(), "name", n->selectedSource(),
                                   [self](std::optional<core::ServerRecord> source) {
                                       if (self)
                                           self->m_notifier->setSource(std::move(source));
                                   }),
                          160));
    // Categories are offered once a branch is chosen; updateState() rebuilds the bar when the
    // choice of branch changes, which makes this filter come and go.
    if (n->selectedBranch())
        items.append(
            labelled(QStringLiteral("kategori"),
                     dropDown("leadBoardCategory", n->categories(), "name", n->selectedCategory(),
                              [self](std::optional<core::ServerRecord> category) {
                                  if (self)
                                      self->m_notifier->setCategory(std::move(category));
                              }),
                     160));
    items.append(
        labelled(QStringLiteral("temsilci"),
                 dropDown("leadBoardOwner", n->staffList(), "nameSurname", n->selectedOwner(),
                          [self](std::optional<core::ServerRecord> owner) {
                              if (self)
                                  self->m_notifier->setOwner(std::move(owner));
                          }),
                 160));
    core::PageAppBarOptions options;
    options.showBack = true;
    options.backTitle = Lang::txt(QStringLiteral("lead_kanban_board"));
    options.backWidth = 200;
    options.items = items;
    options.onRefresh = [self] {
        if (self)
            core::fireAndForget(self->m_notifier->load(), "lead board refresh");
    };
    auto *bar = new core::PageAppBar(options);
    bar->setObjectName(QStringLiteral("leadBoardBar"));
    m_bar = bar;
    m_root->insertWidget(at, m_bar);
}

// Brings busy bar, filters and error in line with the notifier after each change; the cards are
// left to rebuildBoard().
void LeadKanbanBoard::updateState()
{
    m_progress->setVisible(m_notifier->isLoading());
    // The filters follow the notifier (a branch shows the category, new choices arrive); a
    // change of the loading flag alone leaves them be.
    const LeadPanoNotifier &n = *m_notifier;
    const auto id = [](const std::optional<core::ServerRecord> &record) {
        return record ? record->objectId() : QString();
    };
    // A fingerprint of what the bar shows: choices by id, with an empty string for none, and lists
    // by length. Rebuilding only when it differs keeps a drop-down in use from being replaced each
    // time loading starts or ends.
    const QStringList filters{id(n.selectedBranch()),
                              id(n.selectedCategory()),
                              id(n.selectedOwner()),
                              id(n.selectedSource()),
                              QString::number(n.staffList().size()),
                              QString::number(n.categories().size()),
                              QString::number(n.sources().size())};
    if (filters != m_filterState) {
        m_filterState = filters;
        rebuildFilters();
    }
    // The old message goes on every change, so messages do not pile up and one vanishes as soon as
    // the notifier reports no failure.
    widget::retireWidget(m_error);
    m_error = nullptr;
    if (!m_notifier->failure().isEmpty()) {
        auto *alert = new tmpl::SAlert(m_notifier->failure(), tmpl::AlertType::warning);
        alert->setObjectName(QStringLiteral("leadBoardError"));
        m_error = alert;
        m_root->insertWidget(m_root->indexOf(m_progress) + 1, alert);
    }
}

// Describes the columns as they would be built, one string each, so rebuildBoard() can tell
// whether the widgets on screen still fit. Besides the status it holds title, colour and icon, so
// a changed theme colour also leads to a rebuild where a column uses it.
QStringList LeadKanbanBoard::boardShape(const BoardGroups &groups) const
{
    const QColor primary = widget::style::scheme().primary;
    QStringList shape;
    QSet<QString> listed;
    for (const QString &status : groups.columns) {
        // Same rule as in rebuildBoard(): a status with leads gets one column however often it is
        // listed, while an empty one is added each time. The two loops must agree, or the shape no
        // longer describes the widgets.
        if (listed.contains(status))
            continue;
        const bool empty = groups.rows.value(status).isEmpty();
        if (!empty)
            listed.insert(status);
        const StatusLook look = boardStatus(status, primary);
        // The plus or minus matters because an empty column has a placeholder and no list. A first
        // lead arriving, or the last one leaving, therefore changes the shape and forces a
        // rebuild.
        shape.append(status + u'\n' + (empty ? u'-' : u'+') + look.text + u'\n' +
                     look.color.name() + u'\n' + look.icon);
    }
    return shape;
}

// Runs after each load and takes one of three ways: refill the columns at once, refill them one
// per event loop turn, or build them anew when the shape differs. Each way ends in boardShown, the
// second one after its last column.
void LeadKanbanBoard::rebuildBoard()
{
    const BoardGroups &groups = m_notifier->groups();
    // The same columns as shown (a long board's first look becoming whole, a reload): the
    // cards and counts change in place. Building seven columns of styled widgets again held
    // the interface for tens of milliseconds.
    QStringList shape = boardShape(groups);
    // Makes the pending steps of an earlier fill stale; fillColumn() compares its round with this
    // number.
    ++m_round;
    // Must be read before the next line overwrites the flag: it is true just when the previous
    // groups were incomplete and these are complete.
    const bool firstLookBecomesWhole = m_firstLookShown && groups.complete;
    m_firstLookShown = !groups.complete;
    if (m_shape && *m_shape == shape) {
        QStringList order;
        // Gathers the columns that have a header, each status once, so a repeated status is not
        // filled twice.
        for (const QString &status : groups.columns) {
            if (m_counts.contains(status) && !order.contains(status))
                order.append(status);
        }
        if (!firstLookBecomesWhole) {
            // Drops a fill that is still under way. Its remaining columns are not lost, since the
            // loop below sets every column from the newer groups.
            m_filling.reset();
            for (const QString &status : std::as_const(order))
                showColumn(groups, status);
            emit boardShown();
            return;
        }
        // A long board's first look becoming whole keeps its cards where they are, and each
        // column only grows. Laid out and painted anew all at once, seven columns of tens of
        // thousands of leads held the interface for 40-100 ms; one column a turn, it answers
        // between them.
        m_fillOrder = std::move(order);
        // A copy, because the steps run in later turns and the notifier may have replaced its
        // groups by then. The columns of one fill thus come from one load.
        m_filling = std::make_shared<const BoardGroups>(groups);
        fillColumn(m_round, 0);
        return;
    }
    m_filling.reset();
    m_shape = std::move(shape);
    // The maps hold pointers into the widgets removed here, so they are emptied in the same go.
    widget::clearLayout(m_columns);
    m_views.clear();
    m_models.clear();
    m_counts.clear();
    const QColor primary = widget::style::scheme().primary;
    const QPointer<LeadKanbanBoard> self(this);
    // One painter for every column, kept across reloads.
    if (!m_delegate)
        m_delegate = new LeadCardDelegate(this);
    LeadCardDelegate *delegate = m_delegate;
    for (const QString &status : groups.columns) {
        // A status gets into m_views when its column has leads, so this skips a repeat of a filled
        // column.
        if (m_views.contains(status))
            continue;
        const StatusLook look = boardStatus(status, primary);
        const QList<qsizetype> leads = groups.rows.value(status);
        auto *column = new QWidget;
        column->setObjectName(QStringLiteral("leadColumn_") + status);
        column->setFixedWidth(kColumnWidth);
        auto *layout = new QVBoxLayout(column);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(8);
        BoardColumnHeadLook head;
        // In object mode the coordinates run from 0 to 1 across the painted shape, so the gradient
        // spans the header whatever its width.
        QLinearGradient ground(0, 0, 1, 0);
        ground.setCoordinateMode(QGradient::ObjectMode);
        ground.setColorAt(0, look.color);
        ground.setColorAt(1, look.color.darker(118));
        head.ground = ground;
        head.radius = 10;
        head.icon = look.icon;
        head.iconColour = Qt::white;
        head.title = look.text;
        head.titleColour = Qt::white;
        head.titleFont = font();
        head.titleFont.setPixelSize(15);
        // A long board's first look: the count follows once every lead is grouped.
        head.count = groups.complete ? QString::number(leads.size()) : QStringLiteral("…");
        head.pillGround = QColor(255, 255, 255, 60);
        head.pillText = Qt::white;
        auto *header = new BoardColumnHead(head);
        header->setObjectName(QStringLiteral("leadColumnHeader"));
        m_counts.insert(status, header);
        layout->addWidget(header);
        if (leads.isEmpty()) {
            auto *empty = new QWidget;
            empty->setObjectName(QStringLiteral("leadColumnEmpty"));
            auto *v = new QVBoxLayout(empty);
            auto *inbox = new QLabel;
            inbox->setPixmap(
                tmpl::MaterialIcon::pixmap(tmpl::MaterialIcon::codePoint(QStringLiteral("inbox")),
                                           widget::style::scheme().onSurfaceVariant, 40));
            v->addWidget(inbox, 0, Qt::AlignHCenter);
            v->addWidget(new QLabel(Lang::txt(QStringLiteral("henuz_lead_yok"))), 0,
                         Qt::AlignHCenter);
            layout->addWidget(empty);
            layout->addStretch(1);
        } else {
            // Owned by the column, so it goes away together with the view that shows it.
            auto *model = new LeadColumnModel(column);
            model->setLeads(groups.items, leads);
            auto *view = new QListView;
            view->setObjectName(QStringLiteral("leadColumnList"));
            view->setItemDelegate(delegate);
            view->setFrameShape(QFrame::NoFrame);
            // Cards of one height: the view lays out a column of thousands without measuring
            // each card, and paints only those on screen. Set before the model: a change of the
            // scroll mode lays out the rows the view already has, each card measured.
            view->setUniformItemSizes(true);
            view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
            view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
            view->setSelectionMode(QAbstractItemView::NoSelection);
            view->setModel(model);
            // Without tracking and hover the view would not report the card under the mouse, and
            // the stronger border in paint() would not follow it.
            view->setMouseTracking(true);
            view->viewport()->setAttribute(Qt::WA_Hover);
            view->setStyleSheet(QStringLiteral("QListView { background: transparent; }"));
            // The row is looked up in the model at the time of the click, so it names the right
            // lead after an in-place refill too.
            connect(view, &QListView::clicked, this, [self, model](const QModelIndex &index) {
                if (self && index.isValid())
                    self->openLead(model->lead(index.row()).objectId());
            });
            layout->addWidget(view, 1);
            m_views.insert(status, view);
            m_models.insert(status, model);
        }
        m_columns->addWidget(column);
    }
    // Takes up the spare width, so a few fixed-width columns stay together at the start.
    m_columns->addStretch(1);
    emit boardShown();
}

// Refills one existing column in place. An empty column has a header but no model, so there just
// the count is set; a status that is not shown is ignored.
void LeadKanbanBoard::showColumn(const BoardGroups &groups, const QString &status)
{
    if (LeadColumnModel *model = m_models.value(status)) {
        model->setLeads(groups.items, groups.rows.value(status));
        // Where a column built anew would stand.
        m_views.value(status)->verticalScrollBar()->setValue(0);
    }
    if (BoardColumnHead *head = m_counts.value(status))
        head->setCount(groups.complete ? QString::number(groups.count(status))
                                       : QStringLiteral("…"));
}

// One step of a spread-out fill: shows the column at index, then queues the next. With three
// columns the first is filled within rebuildBoard(), the others in two later turns, and boardShown
// follows the third.
void LeadKanbanBoard::fillColumn(quint64 round, int index)
{
    // A newer rebuild has taken over and emits its own boardShown, so this chain ends silently.
    if (round != m_round || !m_filling)
        return;
    if (index < m_fillOrder.size())
        showColumn(*m_filling, m_fillOrder.at(index));
    if (index + 1 < m_fillOrder.size()) {
        // A zero timeout lets waiting input and paint events run between columns. With the board
        // as context, the step is dropped if the board is destroyed first.
        QTimer::singleShot(0, this, [this, round, index] { fillColumn(round, index + 1); });
        return;
    }
    m_filling.reset();
    emit boardShown();
}

// Null for a status without leads or one not on the board, since such columns have no list.
QListView *LeadKanbanBoard::column(const QString &status) const
{
    return m_views.value(status);
}

// Read from the notifier's current groups rather than from the widgets, so empty columns are
// included and repeats are kept.
QStringList LeadKanbanBoard::columnKeys() const
{
    return m_notifier->groups().columns;
}

// Opens the lead, waits until that has finished, then loads the board again. It returns at the
// first wait; the rest runs as a coroutine.
void LeadKanbanBoard::openLead(const QString &leadId)
{
    // The lambda captures nothing and gets its values as parameters: these are copied into the
    // coroutine's frame, while captures would end with the temporary lambda at the first wait.
    core::fireAndForget(
        [](QPointer<LeadKanbanBoard> self, QString leadId) -> QCoro::Task<> {
            if (!self)
                co_return;
            QCoro::Task<QVariant> opened =
                lkOpener() ? lkOpener()(self, leadId) : openLeadDetail(self, leadId);
            co_await std::move(opened);
            // Whatever happened there, the board shows the server's state again.
            if (!self)
                co_return;
            QCoro::Task<> reload = self->m_notifier->load();
            co_await std::move(reload);
        }(QPointer<LeadKanbanBoard>(this), leadId),
        "lead board card");
}

// The board has no parent; the caller takes ownership, usually by placing it in a layout or giving
// it a parent.
QWidget *createLeadKanbanBoard()
{
    return new LeadKanbanBoard;
}

} // namespace crm
