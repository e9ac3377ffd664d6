/*
 * Builds one day's column for the week views: a header row, a filter panel, the cards and a note
 * for an empty day. The day's records stay whole in the column, and the filter only narrows the
 * copy that `shown()` returns. Changes of records or filter end in `apply()`, which refills the
 * card model, the count, the funnel and the empty note, then emits `shownChanged()`; `retire()`
 * and `setCompact()` go past it. The panel's chips are remade from the whole day, and a tap on one
 * comes back through `setFilter()`.
 */
#include "module/tavelo/view/widget/day_column.h"

#include "core/i18n/lang.h"
#include "module/tavelo/view/widget/card_list.h"
#include "template/icon/material_icon.h"
#include "widget/layout/flow_layout.h"
#include "widget/layout/rebuild.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tavelo {

namespace {

using core::Lang;

// The chosen look is fixed when the chip is made. Nothing restyles a chip later, because a tap
// changes the filter and the panel then makes all its chips anew.
QToolButton *chip(const QString &label, bool selected, const QString &icon,
                  std::function<void()> onTap, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("dayChip"));
    button->setText(label);
    button->setCheckable(true);
    button->setChecked(selected);
    button->setAutoRaise(false);
    // Chosen: tinted and bordered in the primary colour; otherwise the surface with a faint
    // outline and a grey label.
    const QPalette &colours = parent->palette();
    const QColor primary = colours.color(QPalette::Highlight);
    const QColor grey = colours.color(QPalette::PlaceholderText);
    QColor tint = primary;
    tint.setAlphaF(0.12);
    QColor outline = colours.color(QPalette::Mid);
    outline.setAlphaF(0.6);
    // The colours are written with their alpha (`HexArgb`); the plain `name()` would drop it and
    // turn the faint tint and outline solid.
    button->setStyleSheet(
        QStringLiteral("QToolButton{background:%1;border:1px solid %2;border-radius:6px;"
                       "padding:2px 6px;color:%3;%4}")
            .arg((selected ? tint : colours.color(QPalette::Base)).name(QColor::HexArgb),
                 (selected ? primary : outline).name(QColor::HexArgb),
                 (selected ? primary : grey).name(QColor::HexArgb),
                 selected ? QStringLiteral("font-weight:700;") : QString()));
    if (!icon.isEmpty()) {
        button->setIcon(tmpl::MaterialIcon::icon(icon, selected ? primary : grey, 14));
        button->setIconSize(QSize(14, 14));
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    }
    // The button is also the connection's context, so the callback goes away with the chip when
    // the panel is rebuilt.
    QObject::connect(button, &QToolButton::clicked, button,
                     [onTap = std::move(onTap)] { onTap(); });
    return button;
}

} // namespace

QString weekdayName(int dayNo)
{
    static const char *const keys[] = {"saat_gun_1", "saat_gun_2", "saat_gun_3", "saat_gun_4",
                                       "saat_gun_5", "saat_gun_6", "saat_gun_7"};
    if (dayNo < 1 || dayNo > 7)
        return Lang::txt(QStringLiteral("saat_gun_bilinmeyen"));
    // Days count from 1 and the array from 0: day 1 reads `keys[0]`. The range check above has to
    // stay in front of this.
    return Lang::txt(QString::fromLatin1(keys[dayNo - 1]));
}

QString weekdayShortName(int dayNo)
{
    if (dayNo < 1 || dayNo > 7)
        return QString::number(dayNo);
    // Day 3 looks up "saat_gun_kisa_3". When the language has no such text, `gunKisaAdi()` gives
    // the name instead of a raw key reaching the header.
    const QString key = QStringLiteral("saat_gun_kisa_%1").arg(dayNo);
    return Lang::has(key) ? Lang::txt(key) : gunKisaAdi(dayNo);
}

QListView *cardListView(QWidget *parent)
{
    auto *view = new QListView(parent);
    view->setFrameShape(QFrame::NoFrame);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view->setSelectionMode(QAbstractItemView::NoSelection);
    // Without tracking, the viewport gets mouse moves only while a button is held, so nothing
    // could follow the pointer over the cards.
    view->setMouseTracking(true);
    view->setSpacing(0);
    // Cards differ in height; the model gives each from the record's numbers.
    view->setUniformItemSizes(false);
    // Long lists are laid out 100 cards at a time, with the event loop running in between. A day
    // column switches this to a single pass for itself.
    view->setLayoutMode(QListView::Batched);
    view->setBatchSize(100);
    view->viewport()->setAutoFillBackground(false);
    return view;
}

// The order matters in two ways: it is the order of the parts from top to bottom, and the closing
// `apply()` touches the count, the empty box and its label without null checks, so they must exist
// by then.
DayColumn::DayColumn(DayColumnParts parts, QDate date, QWidget *parent)
    : QWidget(parent)
    , m_parts(std::move(parts))
    , m_date(date)
{
    setObjectName(QStringLiteral("dayColumn"));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(6);

    m_header = new QWidget(this);
    m_header->setObjectName(QStringLiteral("dayHeader"));
    m_headerRow = new QHBoxLayout(m_header);
    m_headerRow->setContentsMargins(8, 6, 8, 6);
    // The count belongs to the header but is in no layout yet. It stays hidden until the owner
    // places it, or it would float over the header's top left corner.
    m_count = new QLabel(m_header);
    m_count->setObjectName(QStringLiteral("dayCount"));
    m_count->hide();
    // With neither an hour nor groups there is nothing to filter by. `m_filterButton` then stays
    // null, which is why the other methods test it first.
    if (m_parts.hourOf || !m_parts.groups.isEmpty()) {
        m_filterButton = new QToolButton(m_header);
        m_filterButton->setObjectName(QStringLiteral("dayFilterButton"));
        m_filterButton->setCheckable(true);
        m_filterButton->setAutoRaise(true);
        QFont funnel = m_filterButton->font();
        funnel.setPixelSize(15);
        m_filterButton->setFont(funnel);
        m_filterButton->setToolTip(Lang::txt(QStringLiteral("saat_araligi")));
        m_headerRow->addWidget(m_filterButton);
    }
    m_layout->addWidget(m_header);

    m_panel = new QWidget(this);
    m_panel->setObjectName(QStringLiteral("dayFilterPanel"));
    m_panel->setVisible(false);
    m_layout->addWidget(m_panel);
    if (m_filterButton) {
        // This runs on closing as well as on opening, and `setLessons()` counts on that:
        // unchecking the button is enough to get `apply()` called.
        connect(m_filterButton, &QToolButton::toggled, this, [this](bool open) {
            // The chips are made when the panel is first opened: most columns are never
            // filtered.
            if (open)
                rebuildPanel();
            m_panel->setVisible(open);
            apply();
        });
    }

    // A model must come with its delegate, since the delegate is used here without a check of its
    // own. The column becomes the parent of both and deletes them with itself.
    if (m_parts.model) {
        m_parts.model->setParent(this);
        m_parts.delegate->setParent(this);
        m_view = cardListView(this);
        // The day's heights come measured with the load, so one pass lays the column out and
        // its first frame shows the cards (in batches the first frame of a busy day would be
        // empty).
        m_view->setLayoutMode(QListView::SinglePass);
        m_view->setModel(m_parts.model);
        m_view->setItemDelegate(m_parts.delegate);
        connect(m_view, &QListView::clicked, this, [this](const QModelIndex &index) {
            emit opened(index.data(CardListModel::RecordRole).toJsonObject());
        });
        m_layout->addWidget(m_view, 1);
    } else {
        // Without a model `m_view` stays null and the owner fills this layout, usually on
        // `shownChanged()` from the records `shown()` returns.
        m_cardsLayout = new QVBoxLayout;
        m_cardsLayout->setSpacing(8);
        m_layout->addLayout(m_cardsLayout);
    }
    m_emptyBox = new QWidget(this);
    auto *empty = new QVBoxLayout(m_emptyBox);
    empty->setContentsMargins(0, 16, 0, 16);
    empty->addStretch(1);
    if (!m_parts.emptyIcon.isEmpty()) {
        auto *mark = new QLabel(m_emptyBox);
        mark->setObjectName(QStringLiteral("emptyMark"));
        mark->setAlignment(Qt::AlignCenter);
        const QColor dim = palette().color(QPalette::PlaceholderText);
        mark->setPixmap(
            tmpl::MaterialIcon::pixmap(m_parts.emptyIcon, dim, 26, devicePixelRatioF()));
        empty->addWidget(mark);
    }
    m_empty = new QLabel(m_emptyBox);
    m_empty->setAlignment(Qt::AlignCenter);
    m_empty->setWordWrap(true);
    m_empty->setObjectName(QStringLiteral("emptyNote"));
    empty->addWidget(m_empty);
    empty->addStretch(1);
    // Beside a view the empty box has the same stretch, so it fills the room the hidden view gives
    // up. Beside widget cards it takes only its own height, and the stretch added below keeps the
    // cards at the top.
    m_layout->addWidget(m_emptyBox, m_view ? 1 : 0);
    if (!m_view)
        m_layout->addStretch(1);
    // This first call emits `shownChanged()` before an owner can have connected to it, so an owner
    // of widget cards can't rely on the signal for its first fill.
    apply();
}

DayColumn::~DayColumn() = default;

void DayColumn::addHeaderItem(QWidget *item, int stretch)
{
    item->setParent(m_header);
    // Items go in just before the filter button, or at the end when there is none. With two items
    // and the button in the row the count is 3, so a new item lands at index 2.
    m_headerRow->insertWidget(m_headerRow->count() - (m_filterButton ? 1 : 0), item, stretch);
    if (item == m_count)
        m_count->show();
}

void DayColumn::addHeaderLayout(QBoxLayout *layout, int stretch)
{
    m_headerRow->insertLayout(m_headerRow->count() - (m_filterButton ? 1 : 0), layout, stretch);
    // `indexOf()` sees only the layout's direct items. The owner must have put the count label
    // straight into this layout before the call, or the label stays hidden.
    if (layout->indexOf(m_count) >= 0)
        m_count->show();
}

void DayColumn::setFooter(QWidget *footer)
{
    // Added last, the footer comes after the cards, the empty box and any stretch, and so sits at
    // the bottom of the column.
    footer->setParent(this);
    m_layout->addWidget(footer);
}

QList<QJsonObject> DayColumn::shown() const
{
    // Worked out anew on each call, so it always fits the current records and filter; a caller
    // that needs the list twice should keep it, as `apply()` does.
    return filtered(m_lessons, m_filter, m_parts.hourOf);
}

QStringList DayColumn::chipValues(const QString &recordKey) const
{
    return distinctValues(m_lessons, recordKey);
}

void DayColumn::setFilter(DayFilter filter)
{
    m_filter = std::move(filter);
    // `isVisible()` is also false while the column or a parent of it is hidden, so a checked
    // filter button counts as an open panel too.
    if (m_panel->isVisible() || (m_filterButton && m_filterButton->isChecked()))
        rebuildPanel();
    apply();
}

void DayColumn::setCompact(bool compact)
{
    // A column of widget cards has no delegate and nothing to switch. An unchanged look returns
    // early and spares the measuring and the repaint.
    if (!m_parts.delegate || m_parts.delegate->compact() == compact)
        return;
    m_parts.delegate->setCompact(compact);
    if (m_parts.model->setCompact(compact))
        m_parts.model->remeasure();
    // The repaint is needed even when the heights stay the same, because the delegate now paints
    // the other look.
    m_view->viewport()->update();
}

void DayColumn::rebuildPanel()
{
    // A widget holds only one layout, so the old one has to go with the chips before a new one can
    // be set on the panel.
    widget::clearChildren(m_panel);
    auto *layout = new QVBoxLayout(m_panel);
    layout->setContentsMargins(8, 0, 8, 4);
    // Adds one heading with its chips. The pointer to member says which filter field the chips
    // set, so the same code serves the time of day and each offered group; a group without values
    // gets no heading either.
    const auto group = [this, layout](const QString &heading,
                                      const QList<std::pair<QString, QString>> &chips,
                                      QString DayFilter::*field, const QStringList &icons) {
        if (chips.isEmpty())
            return;
        layout->addWidget(new QLabel(Lang::txt(heading), m_panel));
        auto *box = new QWidget(m_panel);
        auto *flow = new widget::FlowLayout(box);
        for (qsizetype i = 0; i < chips.size(); ++i) {
            const auto &[value, label] = chips.at(i);
            const bool selected = m_filter.*field == value;
            // The last icon serves the chips beyond the list: with one icon, chip 3 takes min(3,
            // 0) = 0. With no icons the index is -1, for which `value()` returns an empty name and
            // the chip stays plain.
            flow->addWidget(chip(
                label, selected, icons.value(std::min(i, icons.size() - 1)),
                [this, field, value, selected] {
                    // Only this group's field changes, so choices in the other groups stay.
                    // Tapping the chosen chip again empties the field, which takes that filter
                    // off.
                    DayFilter next = m_filter;
                    next.*field = selected ? QString() : value;
                    setFilter(next);
                },
                box));
        }
        layout->addWidget(box);
    };
    if (m_parts.hourOf) {
        QList<std::pair<QString, QString>> buckets;
        for (const TimeBucket &bucket : timeBuckets())
            buckets.append({bucket.key, bucket.label});
        group(QStringLiteral("saat_araligi"), buckets, &DayFilter::timeRange, m_parts.timeIcons);
    }
    // The values come from the whole day, not from the records shown; otherwise choosing one chip
    // would take away its neighbours and leave no way to switch.
    for (const DayFilterGroup &offered : std::as_const(m_parts.groups)) {
        QList<std::pair<QString, QString>> chips;
        for (const QString &value : distinctValues(m_lessons, offered.recordKey))
            chips.append({value, value});
        group(offered.headingKey, chips, offered.field,
              offered.icon.isEmpty() ? QStringList() : QStringList{offered.icon});
    }
    if (m_filter.active()) {
        auto *clear = new QToolButton(m_panel);
        clear->setObjectName(QStringLiteral("clearFilters"));
        clear->setText(QStringLiteral("✕ ") + Lang::txt(QStringLiteral("filtreleri_temizle")));
        clear->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        connect(clear, &QToolButton::clicked, this, [this] { setFilter({}); });
        layout->addWidget(clear);
    }
}

void DayColumn::setLessons(QList<QJsonObject> lessons, QList<int> heights)
{
    // The filter has to be reset before the button is unchecked, because unchecking runs `apply()`
    // at once and that reads the filter.
    m_lessons = std::move(lessons);
    m_heights = std::move(heights);
    m_filter = {};
    // Unfiltered with the panel closed, as a new column starts; closing the panel applies.
    if (m_filterButton && m_filterButton->isChecked())
        m_filterButton->setChecked(false);
    else
        apply();
}

void DayColumn::replaceLessons(QList<QJsonObject> lessons, QList<int> heights)
{
    m_lessons = std::move(lessons);
    m_heights = std::move(heights);
    // The chips follow the day's records; the chosen values stay, even one no chip offers now.
    if (m_panel->isVisible())
        rebuildPanel();
    apply();
}

void DayColumn::completeHeights(QList<int> heights)
{
    // Only a full set that is longer than the present one is taken. With 40 records and 12
    // heights, a list of 40 is accepted once; a second one, or one of another length from a
    // different load, is ignored.
    if (heights.size() != m_lessons.size() || heights.size() <= m_heights.size())
        return;
    m_heights = std::move(heights);
    // Under a filter the model holds other rows than these heights describe. They are kept and
    // come into use when the filter is cleared.
    if (!m_filter.active())
        apply();
}

void DayColumn::retire()
{
    // This goes past `apply()`, so the count and the empty note keep their last state and no
    // `shownChanged()` is emitted for a column on its way out.
    m_lessons.clear();
    m_heights.clear();
    if (m_parts.model)
        m_parts.model->setRecords({});
}

void DayColumn::apply()
{
    const QList<QJsonObject> list = shown();
    // With 40 records and 12 heights the model gets the first 12 cards, and `completeHeights()`
    // brings the rest. Filtered rows can't use `m_heights`, which match the unfiltered day by
    // position.
    if (m_parts.model) {
        // The whole day shows the cards measured with the load (the first ones until the rest
        // are measured); a filtered few are measured here.
        if (m_filter.active() || m_heights.isEmpty())
            m_parts.model->setRecords(list);
        else
            m_parts.model->setRecords(list.first(std::min(list.size(), m_heights.size())),
                                      m_heights);
    }
    // The count is of all matching records, even while the model still holds only the first
    // measured ones.
    m_count->setText(m_parts.countText ? m_parts.countText(int(list.size()))
                                       : QString::number(list.size()) + QLatin1Char(' ') +
                                             Lang::txt(QStringLiteral("ders")));
    const bool active = m_filter.active();
    if (m_filterButton) {
        // The funnel in the primary colour with a dot while a filter is set, muted otherwise.
        m_filterButton->setText(active ? QStringLiteral("▼ •") : QStringLiteral("▼"));
        m_filterButton->setProperty("filterActive", active);
        // A palette, not a style sheet: sixteen columns come with every load.
        QPalette colours = m_filterButton->palette();
        colours.setColor(QPalette::ButtonText,
                         palette().color(active ? QPalette::Highlight : QPalette::PlaceholderText));
        m_filterButton->setPalette(colours);
    }
    if (m_view)
        m_view->setVisible(!list.isEmpty());
    m_emptyBox->setVisible(list.isEmpty());
    m_empty->setText(Lang::txt(active ? m_parts.filteredEmptyKey : m_parts.emptyKey));
    // Emitted last, so that a listener finds the model, the count and the empty note already up to
    // date.
    emit shownChanged();
}

} // namespace tavelo
