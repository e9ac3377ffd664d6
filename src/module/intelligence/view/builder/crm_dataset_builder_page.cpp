/*
 * Draws the CRM query form as a stack of sections and writes the user's choices back to `m_state`.
 * The state is the only source: `rebuildForm` empties the form and draws it again from the query,
 * so no widget has to be kept in step by hand. The handlers here change the state at once but
 * queue the redraw through `later`, because it replaces the very widget whose signal is running.
 * Typing an alias is the exception and redraws nothing. The table schemas arrive after the first
 * drawing, and the sections below the table choice need a main table.
 */
#include "module/intelligence/view/builder/crm_dataset_builder_page.h"

#include "core/async/fire_and_forget.h"
#include "core/page/navigator.h"
#include "module/intelligence/public/dataset/dataset_rules.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace intelligence::builder {

using core::Lang;

namespace {

//! An entry of a CRM rule's column list.
struct CrmColumnEntry
{
    // The text shown in the rule's column box.
    QString label;
    ColumnSchema column;
    // The table that owns `column`: for a pointer's target column this is the table pointed to,
    // not the one holding the pointer.
    QString table;
    // Set for pointer targets only: the pointer column's name, with the joined table's name before
    // it when the pointer sits in a join. A pointer `owner` gives "owner" in the main table and
    // "Orders.owner" in a joined table Orders.
    std::optional<QString> pointerPath;
    // True for a column reached through a pointer; the box marks it with an arrow and the choice
    // handler looks up its table differently.
    bool target = false;
};

// Lists the columns a filter rule can use, main table first, then the joins in their order. Each
// pointer column is followed directly by its target columns: a table with `name` and a pointer
// `owner` that has two targets gives four entries. The order matters, since box indexes refer to
// it. Empty without a main table.
QList<CrmColumnEntry> crmColumnEntries(const DatasetBuilderState &state)
{
    QList<CrmColumnEntry> entries;
    const std::optional<TableSchema> &main = state.query().mainTable;
    if (!main)
        return entries;
    const auto add = [&](const TableSchema &table, const QString &pathPrefix) {
        for (const ColumnSchema &column : *table.columns) {
            entries.append(
                {main->label() + u'.' + column.label(), column, table.table, std::nullopt, false});
            if (column.pointer)
                for (const ColumnSchema &target : column.pointer->targetColumns)
                    entries.append({main->label() + u'.' + column.label() + u'.' + target.label(),
                                    target, column.pointer->table, pathPrefix + column.name, true});
        }
    };
    // The main table's pointer paths carry no prefix; those of a join start with its table name
    // and a dot.
    add(*main, QString());
    for (const JoinRule &join : state.query().joins)
        add(join.table, join.table.table + u'.');
    return entries;
}

} // namespace

// Builds the lasting frame (app bar, scroll area, form body), draws the form a first time and
// starts the schema request. `m_settingsButton`, `m_form` and `m_formLayout` must be set before
// `rebuildForm` runs, because it and `section` use them unchecked.
CrmDatasetBuilderPage::CrmDatasetBuilderPage(QWidget *parent)
    : BuilderHost(crmFlavour(), parent)
    , m_filters(
          this, crmFilterLook(),
          [this](QFrame *row, QHBoxLayout *line, QVBoxLayout *under, const GroupPath &path,
                 int rule) { return ruleLead(row, line, under, path, rule); },
          [this] { rebuildForm(); })
{
    setObjectName(QStringLiteral("crmDatasetBuilderPage"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const BuilderAppBar made = builderAppBar(this);
    QFrame *bar = made.bar;
    QHBoxLayout *row = made.row;
    m_settingsButton = made.settings;
    // Handlers hold the page through a QPointer, which turns null once the page is destroyed, so a
    // late call finds nothing to work on instead of a dangling pointer.
    QPointer<CrmDatasetBuilderPage> self(this);
    row->addWidget(iconButton(
        QStringLiteral("play_arrow"), Qt::white, T("dsb_sorguyu_calistir"),
        QStringLiteral("runButton"),
        [self] {
            if (self)
                runQuery(self.data());
        },
        bar));
    column->addWidget(bar);
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("crmBuilderForm"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // A plain bar repaints its whole height on every repaint of the page; a thin one its handle.
    widget::thinScrollBars(scroll, 8);
    m_form = new QWidget(scroll);
    m_form->setObjectName(QStringLiteral("crmFormBody"));
    m_form->setStyleSheet(QStringLiteral("QWidget#crmFormBody{background:#F5F5F5;}"));
    m_formLayout = new QVBoxLayout(m_form);
    m_formLayout->setContentsMargins(16, 16, 16, 16);
    m_formLayout->setSpacing(14);
    scroll->setWidget(m_form);
    column->addWidget(scroll, 1);
    rebuildForm();
    core::fireAndForget(load(), "crm builder schemas");
}

// Asks for the table schemas and puts them into the state. It runs on after the constructor has
// returned, so the form is already on screen with whatever the state held before.
QCoro::Task<> CrmDatasetBuilderPage::load()
{
    QPointer<CrmDatasetBuilderPage> self(this);
    QCoro::Task<core::RestResult> asking = m_api.getSchemas();
    const core::RestResult result = co_await std::move(asking);
    // The page can be closed while the request is under way; no member may be touched before this
    // check.
    if (!self)
        co_return;
    // A failed request is turned into a read with no tables and an error text, so the single check
    // below covers both a failed request and an unreadable answer.
    const SchemaRead read = result.success
                                ? readSchemas(result.result.toObject(), m_state.flavour())
                                : SchemaRead{{}, result.messageOr(T("baglanti_hatasi"))};
    // A failure is logged only: the state and the drawn form stay as they are, and the page
    // remains open.
    if (!read.ok()) {
        qDebug().noquote() << "Schema yükleme hatası:" << read.error;
        co_return;
    }
    m_state.setSchemas(read.tables);
    // The table box was filled from the earlier schemas, so it has to be drawn again to offer the
    // new ones.
    rebuildForm();
}

// Runs `step` on the next turn of the event loop, once the current signal has been delivered.
// Handlers need this because a redraw inside the signal would take away the sending widget while
// its code is still on the stack. The step is dropped when the page is gone, so steps may use the
// page without a check of their own.
void CrmDatasetBuilderPage::later(std::function<void()> step)
{
    QPointer<CrmDatasetBuilderPage> self(this);
    QTimer::singleShot(0, this, [self, step = std::move(step)] {
        if (self)
            step();
    });
}

// The kind of change is ignored: this page has no partial redraw, so a dialog that reports only a
// new join still redraws the whole form.
void CrmDatasetBuilderPage::changed(Change)
{
    rebuildForm();
}

// Redraws at once, so a handler of the form's own widgets must come here through `later`, as the
// table box does.
void CrmDatasetBuilderPage::chooseMainTable(const QString &table)
{
    m_state.setMainTable(table);
    rebuildForm();
}

// Replaces all sections with new ones drawn from the state. Widgets of the previous drawing must
// not be used after this call, and anything they held that is not in the state, such as a scroll
// position inside a section, is lost.
void CrmDatasetBuilderPage::rebuildForm()
{
    widget::clearLayout(m_formLayout);
    // The button sits in the app bar, outside the cleared layout, so its visibility is set by
    // hand: without a selected column there is nothing to configure.
    m_settingsButton->setVisible(!m_state.query().selectedColumns.isEmpty());
    m_formLayout->addWidget(tableSection());
    // The sections for joins and columns dereference the main table without a check; this
    // condition is what makes that valid.
    if (m_state.query().mainTable) {
        m_formLayout->addWidget(joinsSection());
        m_formLayout->addWidget(columnsSection());
        m_formLayout->addWidget(filtersSection());
        m_formLayout->addWidget(sortingSection());
        m_formLayout->addWidget(groupBySection());
    }
    // Takes up the spare height, so that a short form stays at the top instead of spreading its
    // sections.
    m_formLayout->addStretch(1);
}

// Makes the white card that every section starts from, with the title on the left and the optional
// `trailing` widget on the right. The card's layout is a QVBoxLayout; callers rely on that when
// they cast `panel->layout()` to add their content, so a change of layout type here must be made
// there too.
QWidget *CrmDatasetBuilderPage::section(const QString &title, QWidget *trailing)
{
    auto *panel = new QFrame(m_form);
    panel->setObjectName(QStringLiteral("crmSection"));
    panel->setStyleSheet(QStringLiteral(
        "QFrame#crmSection{background:white;border-radius:10px;border:1px solid #E0E0E0;}"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(14, 12, 14, 14);
    auto *head = new QHBoxLayout;
    auto *label = new QLabel(title, panel);
    label->setObjectName(QStringLiteral("sectionTitle"));
    label->setStyleSheet(QStringLiteral("font-size:18px;font-weight:bold;"));
    head->addWidget(label, 1);
    if (trailing) {
        // The caller may create the widget without a parent; from here on the card owns it.
        trailing->setParent(panel);
        head->addWidget(trailing);
    }
    layout->addLayout(head);
    return panel;
}

// Draws the main table box and, when the chosen table has one, its description. Each item carries
// the table's name as data, since the label is only for display.
QWidget *CrmDatasetBuilderPage::tableSection()
{
    QWidget *panel = section(T("dsb_crm_tablo_secin"));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    auto *box = new QComboBox(panel);
    box->setObjectName(QStringLiteral("crmMainTable"));
    // The placeholder has empty data, which the handler below uses to tell it from a table.
    box->addItem(T("dsb_tablo"), QString());
    for (const TableSchema &table : m_state.schemas()) {
        box->addItem(table.label(), table.table);
        box->setItemData(box->count() - 1, table.description.value_or(table.label()),
                         Qt::ToolTipRole);
    }
    const std::optional<TableSchema> &main = m_state.query().mainTable;
    // `findData` gives -1 for a table that is not among the schemas; `max` turns that into 0, so
    // the box falls back to the placeholder.
    box->setCurrentIndex(main ? std::max(0, box->findData(main->table)) : 0);
    layout->addWidget(box);
    if (main && main->description) {
        auto *note = new QLabel(QStringLiteral("ⓘ ") + *main->description, panel);
        note->setObjectName(QStringLiteral("tableDescription"));
        note->setWordWrap(true);
        note->setStyleSheet(QStringLiteral(
            "background:#F5F5F5;border-radius:6px;padding:8px;color:#757575;font-size:12px;"));
        layout->addWidget(note);
    }
    // `activated` comes from the user only, so the `setCurrentIndex` above cannot trigger a table
    // change.
    connect(box, &QComboBox::activated, panel, [this, box](int index) {
        // The name is read now and captured by value, because the box may no longer exist when the
        // queued step runs.
        const QString table = box->itemData(index).toString();
        // Picking the placeholder does nothing; the main table already chosen stays in the state.
        if (!table.isEmpty())
            later([this, table] { chooseMainTable(table); });
    });
    return panel;
}

// Draws one card per join with its type, its table and join id, and the two columns it compares.
// Needs a main table.
QWidget *CrmDatasetBuilderPage::joinsSection()
{
    QPointer<CrmDatasetBuilderPage> self(this);
    QWidget *panel =
        section(T("dsb_crm_join_baslik"),
                iconButton(QStringLiteral("add_circle"), QColor(0x1976D2), QString(),
                           QStringLiteral("crmAddJoin"),
                           [self] { core::fireAndForget(showAddJoin(self.data()), "add join"); }));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    const QList<JoinRule> &joins = m_state.query().joins;
    if (joins.isEmpty()) {
        auto *none = new QLabel(T("dsb_crm_join_yok"), panel);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color:#757575;"));
        layout->addWidget(none);
    }
    // Both arrays are indexed by the numeric value of the join type, so their order must follow
    // the enum: value 1 shows "LEFT JOIN" on #43A047. A new join type needs an entry in each, else
    // the lookup reads past the end.
    static const char *labels[] = {"INNER JOIN", "LEFT JOIN", "RIGHT JOIN", "FULL OUTER JOIN"};
    static const char *colours[] = {"#1E88E5", "#43A047", "#FB8C00", "#8E24AA"};
    const TableSchema main = *m_state.query().mainTable;
    for (const JoinRule &join : joins) {
        auto *card = new QFrame(panel);
        card->setObjectName(QStringLiteral("crmJoinCard"));
        card->setStyleSheet(
            QStringLiteral("QFrame#crmJoinCard{background:#F3E5F5;border-radius:8px;}"));
        auto *cardLayout = new QVBoxLayout(card);
        auto *head = new QHBoxLayout;
        auto *badge = new QLabel(QString::fromLatin1(labels[int(join.type)]), card);
        badge->setStyleSheet(QStringLiteral("background:%1;color:white;font-weight:bold;font-size:"
                                            "10px;border-radius:4px;padding:2px 6px;")
                                 .arg(QString::fromLatin1(colours[int(join.type)])));
        head->addWidget(badge);
        auto *name =
            new QLabel(join.table.label() + QStringLiteral(" (") + join.joinId + u')', card);
        name->setStyleSheet(QStringLiteral("font-weight:bold;"));
        head->addWidget(name, 1);
        // The id is copied into the handler, because the `join` it comes from belongs to the list
        // that the removal changes.
        head->addWidget(iconButton(
            QStringLiteral("delete"), QColor(0xF44336), QString(), QStringLiteral("crmRemoveJoin"),
            [self, id = join.joinId] {
                if (!self)
                    return;
                self->m_state.removeJoin(id);
                self->later([self] { self->rebuildForm(); });
            },
            card));
        cardLayout->addLayout(head);
        auto *on =
            new QLabel(main.label() + u'.' + join.leftColumn.label() + QStringLiteral(" = ") +
                           join.table.label() + u'.' + join.rightColumn.label(),
                       card);
        // The condition is code-like text and keeps its left to right order in right to left
        // languages as well.
        on->setLayoutDirection(Qt::LeftToRight);
        on->setStyleSheet(QStringLiteral("color:#757575;font-family:monospace;font-size:11px;"));
        cardLayout->addWidget(on);
        layout->addWidget(card);
    }
    return panel;
}

// Lists the columns of the main table and of each join with a tick box, and an alias field under
// the ticked ones. A column is identified by its name together with its join id, so `id` of the
// main table and `id` of a join are ticked separately. Needs a main table.
QWidget *CrmDatasetBuilderPage::columnsSection()
{
    QPointer<CrmDatasetBuilderPage> self(this);
    // Compares counts, not columns: with 12 selectable columns, 12 selected make the button clear
    // them, and 11 make it select all.
    const bool all = m_state.query().selectedColumns.size() == m_state.selectableCount();
    auto *toggle = new QPushButton(all ? T("dsb_tumunu_kaldir") : T("dsb_tumunu_sec"));
    toggle->setObjectName(QStringLiteral("crmSelectAll"));
    toggle->setStyleSheet(QStringLiteral("QPushButton{color:#1976D2;border:none;}"));
    // `all` is captured as it was when the button was drawn, so a click does what its label says.
    connect(toggle, &QPushButton::clicked, toggle, [self, all] {
        if (!self)
            return;
        if (all)
            self->m_state.clearSelected();
        else
            self->m_state.selectAll();
        self->later([self] { self->rebuildForm(); });
    });
    QWidget *panel = section(T("dsb_crm_kolonlari_secin"), toggle);
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    auto *info = new QLabel(T("dsb_crm_kolon_bilgi"), panel);
    info->setWordWrap(true);
    info->setStyleSheet(QStringLiteral("background:#E3F2FD;border:1px solid "
                                       "#90CAF9;border-radius:6px;padding:8px;color:#0D47A1;"));
    layout->addWidget(info);
    auto *scroll = new QScrollArea(panel);
    scroll->setWidgetResizable(true);
    scroll->setMaximumHeight(400);
    scroll->setMinimumHeight(220);
    scroll->setFrameShape(QFrame::NoFrame);
    auto *list = new QWidget(scroll);
    auto *rows = new QVBoxLayout(list);
    // Adds a heading and the column cards of one table; an empty `joinId` stands for the main
    // table.
    const auto group = [&](const QString &title, const TableSchema &table,
                           const std::optional<QString> &joinId) {
        auto *heading = new QLabel(title, list);
        heading->setStyleSheet(QStringLiteral("font-weight:bold;margin-top:6px;"));
        rows->addWidget(heading);
        for (const ColumnSchema &column : *table.columns) {
            // Negative when the column is not selected; otherwise its place in the selected
            // columns, used below to read the alias.
            const int index = m_state.selectedIndex(column.name, joinId);
            auto *card = new QFrame(list);
            card->setObjectName(QStringLiteral("crmColumn_") + joinId.value_or(QString()) + u'_' +
                                column.name);
            card->setStyleSheet(
                index >= 0 ? QStringLiteral("QFrame{background:#E3F2FD;border-radius:6px;}")
                           : QString());
            auto *cardLayout = new QVBoxLayout(card);
            cardLayout->setContentsMargins(6, 4, 6, 4);
            auto *box = new QCheckBox(
                (column.pointer ? QStringLiteral("🔗 ") : QString()) + column.label(), card);
            box->setObjectName(QStringLiteral("crmTick"));
            // Set before the handler is connected: `toggled` also fires for changes made by code,
            // so the other order would tick the column again on each drawing.
            box->setChecked(index >= 0);
            if (column.pointer)
                box->setStyleSheet(QStringLiteral("color:#1976D2;"));
            cardLayout->addWidget(box);
            auto *type = new QLabel(column.type + (column.description
                                                       ? QStringLiteral(" - ") + *column.description
                                                       : QString()),
                                    card);
            type->setStyleSheet(QStringLiteral("color:#757575;font-size:11px;"));
            type->setIndent(24);
            cardLayout->addWidget(type);
            connect(box, &QCheckBox::toggled, card, [self, column, joinId](bool on) {
                if (!self)
                    return;
                if (on) {
                    self->m_state.tick(column, joinId);
                    // Only a pointer column of the main table brings its join along; one inside a
                    // join is just ticked.
                    if (!joinId && column.pointer)
                        autoAddPointerJoin(self.data(), column);
                } else {
                    self->m_state.untick(column.name, joinId);
                }
                // The redraw gives the card its colour and its alias field, or takes them away,
                // and shows a join that was just added.
                self->later([self] { self->rebuildForm(); });
            });
            if (index >= 0) {
                const SelectedColumn &entry = m_state.query().selectedColumns.at(index);
                auto *aliasRow = new QHBoxLayout;
                aliasRow->setContentsMargins(48, 0, 0, 0);
                auto *field = new QLineEdit(entry.alias.value_or(QString()), card);
                field->setObjectName(QStringLiteral("crmAlias"));
                field->setLayoutDirection(Qt::LeftToRight);
                field->setPlaceholderText(T("dsb_crm_alias_ipucu"));
                field->setToolTip(T("dsb_crm_alias_etiket"));
                auto *error = new QLabel(T("dsb_crm_alias_zorunlu"), card);
                error->setStyleSheet(QStringLiteral("color:#F44336;font-size:11px;"));
                // The hint that an alias is required stands beside the field for as long as the
                // alias is missing or empty.
                error->setVisible(!entry.alias || entry.alias->isEmpty());
                aliasRow->addWidget(field, 1);
                aliasRow->addWidget(error);
                cardLayout->addLayout(aliasRow);
                // Typing changes the state only: the field keeps its text, focus and caret.
                connect(field, &QLineEdit::textEdited, field,
                        [self, column, joinId, error](const QString &text) {
                            if (!self)
                                return;
                            // The place is looked up again on each keystroke, because the
                            // selection may have changed since the field was drawn; a negative
                            // result means that the column is no longer selected.
                            const int at = self->m_state.selectedIndex(column.name, joinId);
                            if (at < 0)
                                return;
                            const BuilderNotice said = self->m_state.updateAlias(at, text);
                            self->notify(said);
                            // Read back from the state instead of taken from `text`, so the hint
                            // follows the alias that the state really holds after the update.
                            const std::optional<QString> &alias =
                                self->m_state.query().selectedColumns.at(at).alias;
                            error->setVisible(!alias || alias->isEmpty());
                        });
            }
            rows->addWidget(card);
        }
    };
    const TableSchema main = *m_state.query().mainTable;
    group(main.label() + T("dsb_crm_ana_tablo_eki"), main, std::nullopt);
    // The join id in the heading tells two joins of the same table apart.
    for (const JoinRule &join : m_state.query().joins)
        group(join.table.label() + QStringLiteral(" (") + join.joinId + u')', join.table,
              join.joinId);
    rows->addStretch(1);
    scroll->setWidget(list);
    layout->addWidget(scroll);
    return panel;
}

// Draws a card for each top-level filter group; `m_filters` builds the cards and calls back
// `ruleLead` for the column part of a rule.
QWidget *CrmDatasetBuilderPage::filtersSection()
{
    // Drawing changes the state here: the root group has to exist before the loop, so that there
    // is a group to add rules to.
    m_state.ensureRootGroup();
    QWidget *panel = section(T("dsb_crm_filtreler"));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    // A path lists group indexes from the top, so the second top-level group is {1}.
    for (int i = 0; i < m_state.query().filterGroups.size(); ++i)
        layout->addWidget(m_filters.groupCard({i}, 0));
    return panel;
}

// Fills the first part of a rule's row: the column box goes into `line`, the column's description
// and pointer path into `under`. `path` and `rule` must name an existing rule, as the lookup is
// unchecked. Returns false, having added nothing, when there is no column to offer.
bool CrmDatasetBuilderPage::ruleLead(QFrame *row, QHBoxLayout *line, QVBoxLayout *under,
                                     const GroupPath &path, int rule)
{
    const QList<CrmColumnEntry> entries = crmColumnEntries(m_state);
    if (entries.isEmpty())
        return false;
    const FilterRule &filter = m_state.group(path)->filters.at(rule);
    // The first entry with the same table and column is shown. When none matches, for instance
    // after its join was removed, the box shows entry 0 while the rule in the state stays
    // unchanged.
    int current = 0;
    for (int i = 0; i < entries.size(); ++i)
        if (entries.at(i).table == filter.table.table && entries.at(i).column == filter.column) {
            current = i;
            break;
        }
    auto *columnBox = new QComboBox(row);
    columnBox->setObjectName(QStringLiteral("ruleColumn"));
    for (const CrmColumnEntry &entry : entries)
        columnBox->addItem((entry.target ? QStringLiteral("↳ ") : QString()) + entry.label);
    columnBox->setCurrentIndex(current);
    line->addWidget(columnBox, 3);
    if (filter.column.description) {
        auto *note = new QLabel(*filter.column.description, row);
        note->setStyleSheet(QStringLiteral("color:#616161;font-size:10px;"));
        under->addWidget(note);
    }
    if (filter.pointerPath) {
        auto *pointer = new QLabel(T("dsb_iliskili_alan") + *filter.pointerPath, row);
        pointer->setStyleSheet(
            QStringLiteral("background:#E3F2FD;color:#1976D2;border-radius:4px;padding:4px;"));
        under->addWidget(pointer);
    }
    QPointer<CrmDatasetBuilderPage> self(this);
    // `entries` is captured by value, so an index always refers to the list this box was filled
    // from, even if joins were added since.
    connect(columnBox, &QComboBox::activated, row, [self, path, rule, entries](int index) {
        if (!self || index < 0 || index >= entries.size())
            return;
        const CrmColumnEntry &entry = entries.at(index);
        const DatasetBuilderState &state = self->m_state;
        // The main table is the default and stands whenever the branches below find no matching
        // join.
        TableSchema table = *state.query().mainTable;
        if (entry.target) {
            for (const JoinRule &join : state.query().joins)
                if (join.table.column(entry.column.name)) {
                    table = join.table;
                    break;
                }
        } else if (entry.table != table.table || entry.pointerPath) {
            for (const JoinRule &join : state.query().joins)
                if (join.table.table == entry.table) {
                    table = join.table;
                    break;
                }
        } else {
            // The main table's own columns, or a join of the same table: the first entry of
            // this label's group decides.
            bool mainHas = false;
            for (const ColumnSchema &c : *table.columns)
                mainHas = mainHas || c == entry.column;
            if (!mainHas)
                for (const JoinRule &join : state.query().joins)
                    if (join.table.table == entry.table) {
                        table = join.table;
                        break;
                    }
        }
        // Column, table and pointer path are set together, so the rule never holds the column of
        // one entry with the table of another.
        self->m_state.setRuleColumn(path, rule, entry.column, table, entry.pointerPath);
        self->m_filters.redrawLater();
    });
    return true;
}

// Draws a card for each sort rule, with a box over the selected columns and one for the direction.
QWidget *CrmDatasetBuilderPage::sortingSection()
{
    QPointer<CrmDatasetBuilderPage> self(this);
    QWidget *panel = section(T("dsb_crm_siralama"),
                             iconButton(QStringLiteral("add_circle"), QColor(0x1976D2), QString(),
                                        QStringLiteral("crmAddSort"), [self] {
                                            // Redraws only if a rule was really added; a refused
                                            // one leaves the form untouched.
                                            if (self && self->m_state.addSortOnFirstSelected())
                                                self->later([self] { self->rebuildForm(); });
                                        }));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    const QList<SortRule> &rules = m_state.query().sortRules;
    const QList<SelectedColumn> &selected = m_state.query().selectedColumns;
    if (rules.isEmpty()) {
        auto *none = new QLabel(T("dsb_crm_siralama_yok"), panel);
        none->setAlignment(Qt::AlignCenter);
        none->setStyleSheet(QStringLiteral("color:#757575;"));
        layout->addWidget(none);
    }
    // A rule can only pick among the selected columns, so with none selected no card is drawn,
    // even if rules are still in the state.
    for (int i = 0; i < rules.size() && !selected.isEmpty(); ++i) {
        const SortRule &rule = rules.at(i);
        auto *card = new QFrame(panel);
        card->setObjectName(QStringLiteral("crmSortCard"));
        card->setStyleSheet(
            QStringLiteral("QFrame#crmSortCard{background:#E8F5E9;border-radius:6px;}"));
        auto *line = new QHBoxLayout(card);
        auto *column = new QComboBox(card);
        column->setObjectName(QStringLiteral("sortColumn"));
        // Item numbers equal places in the selected columns, which `setSortColumn` relies on. A
        // rule on the third column shows item 2; a rule whose column is not selected shows item 0.
        int shown = 0;
        for (int s = 0; s < selected.size(); ++s) {
            column->addItem(selected.at(s).shownName());
            if (!shown && selected.at(s).column == rule.column &&
                selected.at(s).joinId == rule.joinId)
                shown = s;
        }
        column->setCurrentIndex(shown);
        line->addWidget(column, 1);
        line->addSpacing(16);
        auto *direction = new QComboBox(card);
        direction->setObjectName(QStringLiteral("sortDirection"));
        // The order is fixed: item 0 is ascending and item 1 descending, both here and in the
        // handler that tests `index == 1`.
        direction->addItem(QStringLiteral("ASC ↑"));
        direction->addItem(QStringLiteral("DESC ↓"));
        direction->setCurrentIndex(rule.descending ? 1 : 0);
        line->addWidget(direction);
        line->addWidget(iconButton(
            QStringLiteral("delete"), QColor(0xF44336), QString(), QStringLiteral("crmRemoveSort"),
            [self, i] {
                if (!self)
                    return;
                self->m_state.removeSort(i);
                self->later([self] { self->rebuildForm(); });
            },
            card));
        connect(column, &QComboBox::activated, card, [self, i](int index) {
            if (!self)
                return;
            self->m_state.setSortColumn(i, index);
            self->later([self] { self->rebuildForm(); });
        });
        connect(direction, &QComboBox::activated, card, [self, i](int index) {
            if (!self)
                return;
            self->m_state.setSortDescending(i, index == 1);
            self->later([self] { self->rebuildForm(); });
        });
        layout->addWidget(card);
    }
    return panel;
}

// Offers each selected column as a chip that switches grouping by it on or off. With nothing
// selected the section shows its title alone.
QWidget *CrmDatasetBuilderPage::groupBySection()
{
    QWidget *panel = section(T("dsb_crm_gruplama"));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    const QList<SelectedColumn> &selected = m_state.query().selectedColumns;
    if (selected.isEmpty())
        return panel;
    auto *chips = new QWidget(panel);
    auto *flow = new widget::FlowLayout(chips, 6, 6);
    QPointer<CrmDatasetBuilderPage> self(this);
    for (qsizetype i = 0; i < selected.size(); ++i) {
        // Name and join id together decide, so a column of the same name from another join keeps
        // its own chip state.
        const bool on = m_state.isGrouped(selected.at(i).column.name, selected.at(i).joinId);
        auto *chip = new QPushButton(
            (on ? QStringLiteral("✓ ") : QString()) + selected.at(i).shownName(), chips);
        chip->setObjectName(QStringLiteral("crmGroupChip_%1").arg(i));
        chip->setCheckable(true);
        chip->setChecked(on);
        chip->setStyleSheet(on ? QStringLiteral("QPushButton{background:#8E24AA;color:white;border:"
                                                "none;border-radius:12px;padding:4px 10px;}")
                               : QStringLiteral("QPushButton{background:#EEEEEE;border:none;border-"
                                                "radius:12px;padding:4px 10px;}"));
        // A checkable button flips before it emits `clicked`, so `checked` is already the wanted
        // state. `i` is the place in the selected columns, not in the grouping.
        connect(chip, &QPushButton::clicked, chip, [self, i](bool checked) {
            if (!self)
                return;
            self->m_state.setGrouped(int(i), checked);
            self->later([self] { self->rebuildForm(); });
        });
        flow->addWidget(chip);
    }
    layout->addWidget(chips);
    return panel;
}

} // namespace intelligence::builder
