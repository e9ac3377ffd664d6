/*
 * Builds the column lists of the lead reports out of small factories. A column pairs a function
 * that draws its cell with one that gives its export text, and both read the same row object.
 * `leadReportColumns` picks the columns by report kind and takes the shared ones from
 * `leadColumn`, which makes a new column at each call, so a report can change its copy without
 * touching another report. The frame walks the finished list by position for headers, widths,
 * cells, exports and presses, so the order set here decides all of them. The text helpers at the
 * end hold no state and turn what they can't read into "-".
 */
#include "module/crm/view/report/lead/lead_report_columns.h"

#include "core/i18n/lang.h"
#include "core/money/money.h"
#include "module/crm/model/lead/lead_rules.h"
#include "report/column/cell_builders.h"
#include "report/model/value_text.h"
#include "widget/style/style.h"

#include <QJsonArray>

namespace crm {

namespace {

using core::Lang;
using report::CellView;
using report::TableSize;

// Also a marker: `lcLink` and `lcStatusChange` compare the finished text with it to tell that
// there was nothing to show.
const QString kLcMissing = QStringLiteral("-");

QString lcValue(const QJsonObject &row, const QString &key)
{
    return leadReportText(row.value(key));
}

CellView lcText(const QString &text, bool centred = true, int pixelSize = 0)
{
    CellView view = report::textCell(text, centred);
    view.pixelSize = pixelSize;
    // A text of 81 characters gets its full form as a tooltip, one of 80 does not. The cell itself
    // receives the whole text either way.
    if (text.size() > 80)
        view.toolTip = text;
    return view;
}

//! A cell that reads as a button: the primary colour, `weight`; a missing value is plain "-".
CellView lcLink(const QString &text, int weight, int pixelSize = 0)
{
    CellView view = lcText(text, true, pixelSize);
    // A "-" keeps the plain look so that it doesn't invite a press. The column's action stays set
    // for such a row; what stops the press is the empty identifier check in the frame.
    if (text != kLcMissing) {
        view.colour = widget::style::scheme().primary;
        view.weight = weight;
    }
    return view;
}

// The two functions are stored and run later, once per row, so the factories below capture keys
// and sizes by value. A captured reference would dangle as soon as the factory returned.
LeadReportColumn lcColumn(const QString &key, int width, int narrow,
                          std::function<CellView(const QJsonObject &)> cell,
                          std::function<QString(const QJsonObject &)> text)
{
    LeadReportColumn column;
    column.key = key;
    // The key serves twice, as the row's field and as the end of the header's text key: "branch"
    // reads `row["branch"]` and is titled by "h_branch". Renaming one renames the other.
    column.titleKey = QStringLiteral("h_") + key;
    column.width = TableSize(width);
    column.narrowWidth = TableSize(narrow);
    column.cell = std::move(cell);
    column.text = std::move(text);
    return column;
}

//! A column of a value shown as its text, `pixelSize` when given.
LeadReportColumn lcPlain(const QString &key, int width, int narrow, int pixelSize = 0)
{
    return lcColumn(
        key, width, narrow,
        [key, pixelSize](const QJsonObject &row) {
            return lcText(lcValue(row, key), true, pixelSize);
        },
        [key](const QJsonObject &row) { return lcValue(row, key); });
}

// Cell and export share `leadReportDateTime`, so an unreadable date is "-" in both. The width is
// 150 in both layouts.
LeadReportColumn lcDate(const QString &key, int pixelSize = 0)
{
    return lcColumn(
        key, 150, 150,
        [key, pixelSize](const QJsonObject &row) {
            return lcText(leadReportDateTime(row.value(key)), true, pixelSize);
        },
        [key](const QJsonObject &row) { return leadReportDateTime(row.value(key)); });
}

// Replaces both widths the column was built with by a zero width with a minimum and a new narrow
// width. `centred` is what the frame hands to the header cell. The column comes in by value, so
// the caller's own copy stays as it was.
LeadReportColumn lcFlexible(LeadReportColumn column, int minimum, int narrow)
{
    column.width = TableSize(0, minimum);
    column.narrowWidth = TableSize(narrow);
    column.centred = false;
    return column;
}

// `key` names the embedded object and the header, `field` the text inside the object: "category"
// with "name" shows `row["category"]["name"]` under "h_category".
LeadReportColumn lcEmbedded(const QString &key, const QString &field, int width, int pixelSize = 0)
{
    return lcColumn(
        key, width, width,
        [key, field, pixelSize](const QJsonObject &row) {
            return lcText(leadEmbeddedText(row.value(key), field), true, pixelSize);
        },
        [key, field](const QJsonObject &row) { return leadEmbeddedText(row.value(key), field); });
}

LeadReportColumn lcActivityType()
{
    return lcColumn(
        QStringLiteral("activityType"), 180, 180,
        [](const QJsonObject &row) {
            const QJsonValue value = row.value(QStringLiteral("activityType"));
            // Tested on the raw value, before it becomes text: only an absent or null type is "-"
            // here, while an empty string goes on to the label lookup.
            if (value.isUndefined() || value.isNull())
                return lcText(kLcMissing);
            const QString type = report::valueText(value);
            const LeadLook look = leadActivityTypeLook(type);
            CellView view = lcText(leadActivityTypeText(type), true, 12);
            view.badge = true;
            view.icon = look.icon;
            view.iconSize = 16;
            view.colour = look.color;
            return view;
        },
        [](const QJsonObject &row) {
            const QJsonValue value = row.value(QStringLiteral("activityType"));
            if (value.isUndefined() || value.isNull())
                return kLcMissing;
            return leadActivityTypeText(report::valueText(value));
        });
}

LeadReportColumn lcResult()
{
    return lcColumn(
        QStringLiteral("result"), 120, 120,
        [](const QJsonObject &row) {
            const QString result = report::valueText(row.value(QStringLiteral("result")));
            // Returns before the badge is set, so a missing result is a plain "-" and not a grey
            // badge around one. The export function needs no such test, as `leadCallResultText`
            // gives "-" for an empty result itself.
            if (result.isEmpty())
                return lcText(kLcMissing);
            CellView view = lcText(leadCallResultText(result), true, 12);
            view.badge = true;
            view.icon = callResultIcon(result);
            view.iconSize = 14;
            // The same grey for each result; the label and the icon tell them apart.
            view.colour = QColor(0x757575);
            return view;
        },
        [](const QJsonObject &row) {
            return leadCallResultText(report::valueText(row.value(QStringLiteral("result"))));
        });
}

LeadReportColumn lcStatusChange()
{
    return lcColumn(
        QStringLiteral("statusChange"), 200, 200,
        [](const QJsonObject &row) {
            // The export text doubles as the test: it is "-" unless the row is a status change
            // with both statuses, so neither chip below is made from an empty status.
            const QString text = leadStatusChangeText(row);
            if (text == kLcMissing)
                return lcText(kLcMissing);
            // The old status over the new one, each in its colour.
            const LeadStatusChip from =
                leadStatusChip(row.value(QStringLiteral("oldStatus")).toString());
            const LeadStatusChip to =
                leadStatusChip(row.value(QStringLiteral("newStatus")).toString());
            // For "new" to "won" the cell shows the label of "new" in 0x2196F3 and, as the detail,
            // "→ " with the label of "won" in 0x388E3C. The export puts the same two labels on one
            // line.
            CellView view = lcText(from.text, true, 11);
            view.colour = from.color;
            view.weight = 600;
            view.detail = QStringLiteral("→ ") + to.text;
            view.detailColour = to.color;
            return view;
        },
        [](const QJsonObject &row) { return leadStatusChangeText(row); });
}

//! The view button of a lead column: `labelKey`, bold, opening `action`.
LeadReportColumn lcLeadButton(const QString &key, const QString &labelKey, LeadRowAction action)
{
    // The cell ignores the row, so the button shows even when the row names no lead; the press
    // then ends at the frame's check. The empty export text keeps the exported row as long as the
    // header list.
    LeadReportColumn column = lcColumn(
        key, 100, 120,
        [labelKey](const QJsonObject &) { return lcLink(Lang::txt(labelKey), 700, 12); },
        [](const QJsonObject &) { return QString(); });
    column.action = action;
    return column;
}

LeadReportColumn lcActivitiesPill()
{
    LeadReportColumn column = lcColumn(
        QStringLiteral("activities"), 150, 120,
        [](const QJsonObject &row) {
            // A row without a list still gets a pill, with a count of 0. The export writes the
            // bare number, without the word.
            CellView view =
                lcText(leadActivityPillText(int(leadRowActivities(row).size())), true, 12);
            view.badge = true;
            view.bordered = true;
            view.bold = true;
            view.icon = QStringLiteral("expand_more");
            view.colour = QColor(0x2196F3);
            return view;
        },
        [](const QJsonObject &row) { return QString::number(leadRowActivities(row).size()); });
    column.action = LeadRowAction::activities;
    return column;
}

LeadReportColumn lcRevenue()
{
    // Cell and export go through `leadRevenueText`, so the amount is written the same way on
    // screen and in the export.
    return lcColumn(
        QStringLiteral("ciro"), 100, 100,
        [](const QJsonObject &row) {
            return lcText(leadRevenueText(row.value(QStringLiteral("ciro"))), true, 12);
        },
        [](const QJsonObject &row) { return leadRevenueText(row.value(QStringLiteral("ciro"))); });
}

LeadReportColumn lcWonState()
{
    return lcColumn(
        QStringLiteral("isActive"), 100, 100,
        [](const QJsonObject &row) {
            // The state is worked out from the raw JSON value, not from its text, because
            // `leadWonState` tells a real false from a missing value.
            const LeadStatusChip state = leadWonState(row.value(QStringLiteral("isActive")));
            CellView view = lcText(state.text, true, 12);
            view.colour = state.color;
            return view;
        },
        [](const QJsonObject &row) {
            return leadWonState(row.value(QStringLiteral("isActive"))).text;
        });
}

} // namespace

QString leadRevenueText(const QJsonValue &value)
{
    // Stays empty for null, a boolean, an object, a blank text or a text that doesn't parse, and
    // each of these ends as "-". What counts is whether an amount was read, not its size.
    std::optional<core::Money> amount;
    if (value.isDouble())
        amount = core::Money::fromDouble(value.toDouble());
    else if (value.isString() && !value.toString().trimmed().isEmpty())
        amount = core::Money::parse(value.toString().trimmed()).value;
    return amount ? amount->toString() : kLcMissing;
}

LeadStatusChip leadWonState(const QJsonValue &isActive)
{
    // Only a JSON false means approved. A missing value, null, the number 0 and the text "false"
    // all count as still waiting.
    if (isActive.isBool() && !isActive.toBool())
        return {Lang::txt(QStringLiteral("onaylandi")), QColor(0x4CAF50)};
    return {Lang::txt(QStringLiteral("bekliyor")), QColor(0xF44336)};
}

QString leadReportDateTime(const QJsonValue &value)
{
    const QString text = report::dateTimeOrEmpty(value);
    return text.isEmpty() ? kLcMissing : text;
}

QString leadReportText(const QJsonValue &value)
{
    const QString text = report::valueText(value);
    // Trimming only decides whether there is something to show: "   " becomes "-", while " web "
    // is returned with its blanks.
    return text.trimmed().isEmpty() ? kLcMissing : text;
}

QString leadEmbeddedText(const QJsonValue &value, const QString &field)
{
    // A bare identifier in place of the embedded record gives "-" rather than showing the
    // identifier to the user.
    if (!value.isObject())
        return kLcMissing;
    return leadReportText(value.toObject().value(field));
}

QString leadActivityTypeText(const QString &type)
{
    return activityTitle(type, QString(), QString());
}

LeadLook leadActivityTypeLook(const QString &type)
{
    const KindLook look = activityLook(type);
    // A default-constructed `QColor` is invalid, so a look without a colour gets the grey here;
    // the icon is passed on as it comes.
    return {look.icon, look.color.isValid() ? look.color : QColor(0x9E9E9E)};
}

QString leadCallResultText(const QString &result)
{
    if (result.isEmpty())
        return kLcMissing;
    const QString key = callResultTextKey(result);
    // A text key equal to the result itself means there is no label for it, so the result is shown
    // as it is and not sent through the translation.
    return key == result ? result : Lang::txt(key);
}

LeadStatusChip leadStatusChip(const QString &status)
{
    struct Row
    {
        const char *key;
        QRgb color;
    };
    // The colours carry no alpha part. `QColor` ignores the alpha of a `QRgb` and makes the colour
    // opaque, so 0x2196F3 is enough.
    static const Row rows[] = {{"new", 0x2196F3},         {"contacted", 0xFF9800},
                               {"qualified", 0x9C27B0},   {"proposal", 0x4CAF50},
                               {"negotiation", 0x009688}, {"won", 0x388E3C},
                               {"lost", 0xF44336}};
    for (const Row &row : rows) {
        // The match is exact and case-sensitive: "won" gets its label and green, "Won" falls
        // through to its own text in grey.
        if (status == QLatin1String(row.key))
            return {leadStatusKeys().text(status), QColor(row.color)};
    }
    return {status, QColor(0x9E9E9E)};
}

QString leadStatusChangeText(const QJsonObject &row)
{
    // `toString()` gives an empty text for a value that is absent or not a string, so both count
    // as a missing status in the test below.
    const QString oldStatus = row.value(QStringLiteral("oldStatus")).toString();
    const QString newStatus = row.value(QStringLiteral("newStatus")).toString();
    // The type is checked as well as the statuses: a "note" that happens to carry both of them
    // still gives "-".
    if (row.value(QStringLiteral("activityType")).toString() != u"status_change" ||
        oldStatus.isEmpty() || newStatus.isEmpty())
        return kLcMissing;
    return leadStatusChip(oldStatus).text + QStringLiteral(" → ") + leadStatusChip(newStatus).text;
}

QList<QJsonObject> leadRowActivities(const QJsonObject &row)
{
    QList<QJsonObject> activities;
    const QJsonValue list = row.value(QStringLiteral("activities"));
    if (!list.isArray())
        return activities;
    // An entry that isn't an object becomes an empty object and is still counted, so the pill's
    // number equals the length of the array: `[{...}, null]` gives 2.
    for (const QJsonValue &entry : list.toArray())
        activities.append(entry.toObject());
    return activities;
}

QString leadActivityPillText(int count)
{
    return QString::number(count) + u' ' + Lang::txt(QStringLiteral("aktivite"));
}

// Returns a new column by value, which lets `leadReportColumns` change the width or the action of
// one report's copy.
LeadReportColumn leadColumn(char letter)
{
    switch (letter) {
    case 'A': {
        LeadReportColumn column = lcColumn(
            QStringLiteral("customeravatar"), 50, 120,
            [](const QJsonObject &row) {
                CellView view;
                const QJsonValue value = row.value(QStringLiteral("customeravatar"));
                // Without an embedded record the cell stays a default view, so no avatar is drawn
                // from a half-known customer.
                if (!value.isObject())
                    return view;
                const QJsonObject map = value.toObject();
                view.kind = report::CellKind::Avatar;
                view.avatar.url = map.value(QStringLiteral("avatarUrl")).toString();
                // The row's "customername" steps in only when "uname" is absent or not a string;
                // an empty "uname" stays empty.
                view.avatar.nameSurname =
                    map.value(QStringLiteral("uname"))
                        .toString(row.value(QStringLiteral("customername")).toString());
                view.avatar.isWoman = map.value(QStringLiteral("isWoman")).toBool(false);
                return view;
            },
            [](const QJsonObject &) { return QString(); });
        // Replaces the "h_customeravatar" that `lcColumn` derived. The frame passes a single blank
        // through without looking it up as a text key.
        column.titleKey = QStringLiteral(" ");
        column.centred = false;
        return column;
    }
    case 'B':
        return lcColumn(
            QStringLiteral("status"), 80, 80,
            [](const QJsonObject &row) {
                const QString status = row.value(QStringLiteral("status")).toString();
                // Only the label is taken here, without the colour that `leadStatusChip` would
                // add.
                return lcText(status.isEmpty() ? kLcMissing : leadStatusKeys().text(status));
            },
            [](const QJsonObject &row) {
                const QString status = row.value(QStringLiteral("status")).toString();
                return status.isEmpty() ? kLcMissing : leadStatusKeys().text(status);
            });
    case 'C':
        return lcLeadButton(QStringLiteral("lead"), QStringLiteral("goruntule"),
                            LeadRowAction::lead);
    case 'D':
        return lcEmbedded(QStringLiteral("branch"), QStringLiteral("branchName"), 120);
    case 'E':
        return lcDate(QStringLiteral("createdAt"));
    case 'F': {
        LeadReportColumn column = lcColumn(
            QStringLiteral("ownername"), 180, 180,
            [](const QJsonObject &row) {
                return lcLink(lcValue(row, QStringLiteral("ownername")), 300, 12);
            },
            [](const QJsonObject &row) { return lcValue(row, QStringLiteral("ownername")); });
        // A press opens the profile by the row's "ownerId"; the name shown here only becomes the
        // title.
        column.action = LeadRowAction::owner;
        return column;
    }
    case 'G': {
        LeadReportColumn column = lcColumn(
            QStringLiteral("customername"), 220, 220,
            [](const QJsonObject &row) {
                return lcLink(lcValue(row, QStringLiteral("customername")), 500);
            },
            [](const QJsonObject &row) { return lcValue(row, QStringLiteral("customername")); });
        column.action = LeadRowAction::customer;
        return column;
    }
    case 'H':
        return lcEmbedded(QStringLiteral("category"), QStringLiteral("name"), 170, 12);
    case 'I':
        return lcFlexible(lcPlain(QStringLiteral("description"), 200, 200), 200, 200);
    case 'J':
        return lcEmbedded(QStringLiteral("source"), QStringLiteral("name"), 120);
    // 'K' leaves the switch for the return below it, and so does any letter outside the list, so a
    // column comes back for every input.
    case 'K':
        break;
    }
    return lcFlexible(lcPlain(QStringLiteral("sourceDetail"), 150, 150), 150, 150);
}

QList<LeadReportColumn> leadReportColumns(LeadReportKind kind)
{
    // Turns a string such as "ACD" into three columns in that order, stopping at the terminating
    // zero.
    const auto letters = [](const char *list) {
        QList<LeadReportColumn> columns;
        for (const char *letter = list; *letter; ++letter)
            columns.append(leadColumn(*letter));
        return columns;
    };
    switch (kind) {
    case LeadReportKind::activeLeads:
        return letters("ABCDEFGHIJK");
    // Neither status (B) nor representative (F). The report's shape leaves out the representative
    // filter as well.
    case LeadReportKind::unassignedLeads:
        return letters("ACDEGHIJK");
    case LeadReportKind::newLeads:
    case LeadReportKind::removedLeads:
        return letters("ACDEFGHIJK");
    // Thirteen columns: A, C, D, the won date, E, F, G, the revenue, the state, then H to K. The
    // won date stands before the creation date.
    case LeadReportKind::wonLeads: {
        QList<LeadReportColumn> columns = letters("ACD");
        columns << lcDate(QStringLiteral("wonDate")) << leadColumn('E') << leadColumn('F')
                << leadColumn('G') << lcRevenue() << lcWonState();
        return columns + letters("HIJK");
    }
    // The lost date follows the creation date (E), and F to K come after it, eleven columns in
    // all.
    case LeadReportKind::lostLeads: {
        QList<LeadReportColumn> columns = letters("ACDE");
        columns << lcDate(QStringLiteral("lostDate"));
        return columns + letters("FGHIJK");
    }
    case LeadReportKind::tasks:
    case LeadReportKind::overdueTasks: {
        QList<LeadReportColumn> columns{leadColumn('A'), lcDate(QStringLiteral("dueDate"))};
        // The one difference between the two task reports: the task status is the third column of
        // the tasks report, giving it 13 columns against 12 for the overdue one.
        if (kind == LeadReportKind::tasks)
            columns.append(lcPlain(QStringLiteral("taskStatus"), 80, 80));
        columns << leadColumn('C') << leadColumn('B') << leadColumn('D')
                << lcDate(QStringLiteral("activityDate"), 12) << lcActivityType() << lcResult()
                << lcFlexible(lcPlain(QStringLiteral("actionDescription"), 200, 200), 200, 200)
                << leadColumn('F') << leadColumn('G') << lcDate(QStringLiteral("taskCreatedAt"));
        return columns;
    }
    case LeadReportKind::pipeline: {
        // Only this copy gets the other action, so the lead button of the other reports still
        // opens the lead without choosing a tab. The frame picks the lead's identifier the same
        // way for both actions.
        LeadReportColumn lead = leadColumn('C');
        lead.action = LeadRowAction::leadActivities;
        LeadReportColumn detail = lcPlain(QStringLiteral("activityDetail"), 250, 250, 12);
        return {leadColumn('A'),  lead,
                leadColumn('D'),  lcDate(QStringLiteral("activityDate"), 12),
                lcActivityType(), lcStatusChange(),
                lcResult(),       lcFlexible(detail, 250, 250),
                leadColumn('F'),  leadColumn('G'),
                leadColumn('H'),  leadColumn('I'),
                leadColumn('J'),  leadColumn('K')};
    }
    case LeadReportKind::interactions: {
        LeadReportColumn customer = leadColumn('G');
        // Sets the wide layout only. `lcFlexible` would also change the narrow width and the
        // header's centring, which stay as `leadColumn` made them.
        customer.width = TableSize(0, 200);
        LeadReportColumn owner = leadColumn('F');
        owner.width = TableSize(0, 200);
        return {leadColumn('A'),
                customer,
                owner,
                leadColumn('D'),
                leadColumn('H'),
                leadColumn('J'),
                lcLeadButton(QStringLiteral("leadDetail"), QStringLiteral("lead_detay"),
                             LeadRowAction::leadActivities),
                lcActivitiesPill()};
    }
    // The target pool has a page of its own with its own headers, widths and cells, so the list is
    // empty for it.
    case LeadReportKind::targetPool:
        break;
    }
    return {};
}

} // namespace crm
