/*
 * Turns the host's filter tree into widgets: groupCard recurses through the sub-groups, ruleRow
 * builds one rule, and valueField picks the input that suits the column's type. The widgets do not
 * own the filter; their handlers capture a GroupPath and a rule index and write through the host's
 * state. Those positions hold only until a rule or group is added or removed, so the handlers that
 * do this end in redrawLater, while a rule's operator and value edits leave the widgets standing.
 * The two looks supply the colours, icons, indents and text keys in which the builders differ.
 */
#include "module/intelligence/view/builder/filter_editor.h"

#include "module/intelligence/public/dataset/dataset_rules.h"
#include "widget/input/s_date_input.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace intelligence::builder {

namespace {

// Asked both when a row is built and when its operator changes, so the two cannot disagree about
// which operators take no value.
bool hidesValue(FilterOperator op)
{
    return op == FilterOperator::isNull || op == FilterOperator::isNotNull;
}

// Joins the positions along the path, so {0, 2} gives "filterGroup_0_2". Each path has its own
// name, which groupCard needs for a style selector that matches one card alone.
QString pathName(const GroupPath &path)
{
    QStringList parts;
    for (int p : path)
        parts.append(QString::number(p));
    return QStringLiteral("filterGroup_") + parts.join(u'_');
}

} // namespace

const FilterEditorLook &intelligenceFilterLook()
{
    // Static because FilterEditor keeps only a reference to its look, which therefore has to
    // outlive the editor.
    static const FilterEditorLook look{
        .tint =
            [](GroupOperator op, int) {
                return op == GroupOperator::And
                           ? FilterCardTint{QColor(0xE3F2FD), QColor(0x90CAF9), QColor(0x1E88E5)}
                           : FilterCardTint{QColor(0xFFF3E0), QColor(0xFFCC80), QColor(0xFB8C00)};
            },
        .indent = [](int depth) { return depth > 0 ? 12 : 0; },
        .subGroupColour = QColor(0xF57C00),
        .removeGroupIcon = QStringLiteral("delete_outline"),
        .removeRuleIcon = QStringLiteral("close"),
        .removeColour = QColor(0xEF5350),
        .addsRules = false,
        .yesKey = "dsb_evet",
        .noKey = "dsb_hayir",
        .dateHintKey = nullptr,
    };
    return look;
}

const FilterEditorLook &crmFilterLook()
{
    static const FilterEditorLook look{
        .tint =
            [](GroupOperator op, int depth) {
                // Depth picks the background and the operator picks the chip, so a nested AND card
                // is orange with a blue chip. The default QColor() is invalid, which groupCard
                // takes as no border.
                return FilterCardTint{depth == 0 ? QColor(0xE3F2FD) : QColor(0xFFF3E0), QColor(),
                                      op == GroupOperator::And ? QColor(0x2196F3)
                                                               : QColor(0xFF9800)};
            },
        .indent = [](int depth) { return 16 * depth; },
        .subGroupColour = QColor(0xFB8C00),
        .removeGroupIcon = QStringLiteral("delete"),
        .removeRuleIcon = QStringLiteral("delete"),
        .removeColour = QColor(0xF44336),
        .addsRules = true,
        .yesKey = "dsb_evet_true",
        .noKey = "dsb_hayir_false",
        .dateHintKey = "dsb_deger_tarih",
    };
    return look;
}

// `look` is stored as a reference and not copied: pass one of the statics above, never a
// temporary.
FilterEditor::FilterEditor(BuilderHost *host, const FilterEditorLook &look, RuleLead lead,
                           std::function<void()> redraw)
    : m_host(host)
    , m_look(look)
    , m_lead(std::move(lead))
    , m_redraw(std::move(redraw))
{}

void FilterEditor::redrawLater() const
{
    if (!m_host)
        return;
    // A zero timer fires on return to the event loop. With the host as its context the call is
    // dropped if the host dies first, and the copied callback means the timer does not reach back
    // into this editor.
    QTimer::singleShot(0, m_host.data(), [redraw = m_redraw] { redraw(); });
}

// `path` must name an existing group, since its pointer is read at once. `depth` is passed
// separately and affects only the look and the remove button. The card is returned without a
// parent, for the caller's layout to adopt.
QWidget *FilterEditor::groupCard(const GroupPath &path, int depth) const
{
    DatasetBuilderState &state = m_host->state();
    const FilterGroup *group = state.group(path);
    const bool isAnd = group->op == GroupOperator::And;
    const FilterCardTint tint = m_look.tint(group->op, depth);
    auto *card = new QFrame;
    card->setObjectName(pathName(path));
    // The selector names this card's object, so the background and border do not spread to the
    // widgets and nested cards inside it.
    card->setStyleSheet(
        QStringLiteral("QFrame#%1{background:%2;%3border-radius:8px;}")
            .arg(card->objectName(), tint.background.name(),
                 tint.border.isValid()
                     ? QStringLiteral("border:1px solid %1;").arg(tint.border.name())
                     : QString()));
    auto *layout = new QVBoxLayout(card);
    // Nested cards sit inside their parent's layout, so these margins add up on screen. At depth 2
    // the left margin is 8 + 32 = 40 px in the CRM look and 8 + 12 = 20 px in the other.
    layout->setContentsMargins(8 + m_look.indent(depth), 8, 8, 8);
    auto *head = new QHBoxLayout;
    auto *op = new QComboBox(card);
    op->setObjectName(QStringLiteral("groupOperator"));
    op->addItem(T("dsb_ve"));
    op->addItem(T("dsb_veya"));
    op->setCurrentIndex(isAnd ? 0 : 1);
    op->setStyleSheet(QStringLiteral("QComboBox{background:%1;color:white;font-weight:bold;border-"
                                     "radius:10px;padding:2px 10px;}")
                          .arg(tint.chip.name()));
    const QPointer<BuilderHost> host = m_host;
    // Item 0 is AND and item 1 is OR, the order in which they were added above. A redraw follows
    // because the card's colours depend on the operator. The handler also calls through `this`, so
    // the editor must live as long as its cards.
    QObject::connect(op, &QComboBox::activated, card, [this, host, path](int index) {
        if (!host)
            return;
        host->state().setGroupOperator(path, index == 0 ? GroupOperator::And : GroupOperator::Or);
        redrawLater();
    });
    head->addWidget(op);
    head->addStretch(1);
    if (m_look.addsRules)
        head->addWidget(iconButton(
            QStringLiteral("add"), QColor(0x1976D2), T("dsb_filtre_ekle"),
            QStringLiteral("addRule"),
            [this, host, path] {
                // Redraws only when the state reports that a rule was added; otherwise the card is
                // already right.
                if (host && host->state().addFirstColumnRule(path))
                    redrawLater();
            },
            card));
    head->addWidget(iconButton(
        QStringLiteral("create_new_folder"), m_look.subGroupColour, T("dsb_alt_grup_ekle"),
        QStringLiteral("addSubGroup"),
        [this, host, path] {
            if (!host)
                return;
            host->state().addSubGroup(path);
            redrawLater();
        },
        card));
    // A top-level group is never removed here.
    if (depth > 0)
        head->addWidget(iconButton(
            m_look.removeGroupIcon, m_look.removeColour, QString(), QStringLiteral("removeGroup"),
            [this, host, path] {
                if (!host)
                    return;
                // Paths are positions among siblings: once {0, 1} is gone, the group drawn as {0,
                // 2} is found at {0, 1}. The redraw gives the remaining handlers their new paths.
                host->state().removeGroup(path);
                redrawLater();
            },
            card));
    layout->addLayout(head);
    // `r` stays the rule's index in the state even when an earlier row was not drawn, so the
    // handlers still address the right rule.
    for (int r = 0; r < group->filters.size(); ++r)
        if (QWidget *row = ruleRow(path, r))
            layout->addWidget(row);
    // The child's path is this path plus its position: sub-group 1 of {0} is drawn from {0, 1}.
    // The recursion ends at groups without sub-groups.
    for (size_t g = 0; g < group->subGroups.size(); ++g)
        layout->addWidget(groupCard(path + GroupPath{int(g)}, depth + 1));
    return card;
}

QWidget *FilterEditor::ruleRow(const GroupPath &path, int rule) const
{
    const FilterRule filter = m_host->state().group(path)->filters.at(rule);
    auto *row = new QFrame;
    row->setObjectName(QStringLiteral("filterRule"));
    row->setStyleSheet(QStringLiteral(
        "QFrame#filterRule{background:white;border:1px solid #E0E0E0;border-radius:6px;}"));
    auto *under = new QVBoxLayout(row);
    under->setContentsMargins(8, 4, 4, 4);
    under->setSpacing(2);
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    under->addLayout(line);
    if (!m_lead(row, line, under, path, rule)) {
        // The row has no parent yet, so it must be freed here; its layouts and whatever the lead
        // put into it go with it.
        delete row;
        return nullptr;
    }
    auto *op = new QComboBox(row);
    op->setObjectName(QStringLiteral("ruleOperator"));
    op->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    op->setMinimumContentsLength(6);
    // The operator travels as item data because the list varies with the column's type, so an
    // index alone does not identify it.
    for (FilterOperator candidate : availableOperators(filter.column))
        op->addItem(operatorLabel(candidate), int(candidate));
    // An operator the column's type does not offer (an imported rule's) stays, shown last.
    const int at = op->findData(int(filter.op));
    if (at < 0)
        op->addItem(operatorLabel(filter.op), int(filter.op));
    // With four operators on offer, an unoffered one is appended at index 4, which is count() - 1,
    // and selected there.
    op->setCurrentIndex(at < 0 ? op->count() - 1 : at);
    line->addWidget(op, 2);
    // Hidden, never dropped, for the null tests: the rule keeps its value and shows it again.
    QWidget *value = valueField(path, rule);
    // The parent is set before the visibility: showing a widget that has no parent would open it
    // as a window of its own.
    value->setParent(row);
    value->setVisible(!hidesValue(filter.op));
    line->addWidget(value, 2);
    const QPointer<BuilderHost> host = m_host;
    // No redraw is needed, as only the value field's visibility depends on the operator. `op` and
    // `value` are children of `row`, the connection's context, so the raw pointers last as long as
    // the row does.
    QObject::connect(op, &QComboBox::activated, row, [host, path, rule, op, value](int index) {
        if (!host)
            return;
        const auto chosen = FilterOperator(op->itemData(index).toInt());
        host->state().setRuleOperator(path, rule, chosen);
        value->setVisible(!hidesValue(chosen));
    });
    line->addWidget(iconButton(
        m_look.removeRuleIcon, m_look.removeColour, QString(), QStringLiteral("removeRule"),
        [this, host, path, rule] {
            if (!host)
                return;
            // Later rules move up by one, so the handlers of rule 2 would address the wrong rule
            // after rule 1 is removed, if the rows were not redrawn.
            host->state().removeRule(path, rule);
            redrawLater();
        },
        row));
    return row;
}

// Returns a widget without a parent, which ruleRow adopts: a yes/no box for booleans, otherwise a
// holder around a text field, with a calendar button for dates.
QWidget *FilterEditor::valueField(const GroupPath &path, int rule) const
{
    const FilterRule &filter = m_host->state().group(path)->filters.at(rule);
    const QPointer<BuilderHost> host = m_host;
    if (isBooleanType(filter.column.type)) {
        auto *box = new QComboBox;
        box->setObjectName(QStringLiteral("ruleValue"));
        box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        box->setMinimumContentsLength(4);
        box->setPlaceholderText(T("dsb_deger"));
        box->addItem(T(m_look.yesKey), QStringLiteral("true"));
        box->addItem(T(m_look.noKey), QStringLiteral("false"));
        // A value other than "true" or "false" is not found and gives -1, which shows the
        // placeholder. The state keeps that value until the user picks an item.
        box->setCurrentIndex(box->findData(filter.value));
        QObject::connect(box, &QComboBox::activated, box, [host, path, rule, box](int index) {
            if (host)
                host->state().setRuleValue(path, rule, box->itemData(index).toString());
        });
        return box;
    }
    auto *holder = new QWidget;
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    auto *field = new QLineEdit(filter.value, holder);
    field->setObjectName(QStringLiteral("ruleValue"));
    field->setLayoutDirection(Qt::LeftToRight);
    row->addWidget(field);
    // Typing changes the state only: the field keeps its text, focus and caret.
    QObject::connect(field, &QLineEdit::textEdited, field, [host, path, rule](const QString &text) {
        if (host)
            host->state().setRuleValue(path, rule, text);
    });
    if (isDateType(filter.column.type)) {
        // The hint only suggests a format: typed text goes to the state as it is, and the 2000 to
        // 2100 range below is given to the picker alone.
        field->setPlaceholderText(m_look.dateHintKey ? T(m_look.dateHintKey)
                                                     : QStringLiteral("YYYY-MM-DD"));
        widget::SDateInput::Options options;
        options.type = QStringLiteral("date");
        options.firstDate = QDateTime(QDate(2000, 1, 1), QTime(0, 0));
        options.lastDate = QDateTime(QDate(2100, 1, 1), QTime(0, 0));
        auto *picker = new widget::SDateInput(
            [host, path, rule, field](const QDateTime &picked) {
                // An invalid date leaves the rule's value and the field as they were.
                if (!host || !picked.isValid())
                    return;
                const QString text = filterDateText(picked.date());
                host->state().setRuleValue(path, rule, text);
                // setText does not emit textEdited, so the state has to be written separately, as
                // the line above does.
                field->setText(text);
            },
            options, holder);
        picker->setObjectName(QStringLiteral("ruleDatePicker"));
        // The picker's own widget stays hidden and serves only for its dialog, which the calendar
        // button opens. The holder owns it.
        picker->hide();
        row->addWidget(iconButton(
            QStringLiteral("calendar_today"), QColor(0x757575), QString(),
            QStringLiteral("ruleCalendar"), [picker] { picker->openPicker(); }, holder));
    } else {
        field->setPlaceholderText(T("dsb_deger"));
        // The hint steers on-screen keyboards and does not reject other characters.
        if (isNumericType(filter.column.type))
            field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    return holder;
}

} // namespace intelligence::builder
