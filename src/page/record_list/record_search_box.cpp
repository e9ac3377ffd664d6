/*
 * Builds a search panel from a description and passes what the user types or picks to a
 * RecordFilterModel. The model holds the search text and the filter choices, and the widgets write
 * to it through their callbacks. The way back is not connected: the drop-downs and the button that
 * clears all filters follow the model only when showChoices is called, so that call belongs after
 * any change of the filters. The contents are built once and then put into either an outlined
 * frame or the standard container.
 */
#include "page/record_list/record_search_box.h"

#include "core/i18n/lang.h"
#include "page/record_list/card_geometry.h"
#include "page/record_list/record_list_descriptor.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_drop_down.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace recordlist {

using core::Lang;

RecordSearchBox::RecordSearchBox(const SearchBox &look, RecordFilterModel *records, QWidget *parent)
    : QWidget(parent)
    , m_records(records)
    , m_noHitsKey(look.noHitsKey)
    , m_noHitsNoteKey(look.noHitsNoteKey)
{
    setObjectName(QStringLiteral("recordSearchBox"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    auto *heading = widget::themedTextLabel(
        Lang::txt(look.headingKey), 16, true, [] { return tmpl::getColors().onSurface; }, content);
    heading->setAlignment(widget::lineStart());
    if (look.icon.isEmpty()) {
        column->addWidget(heading);
    } else {
        auto *headingRow = new QHBoxLayout;
        headingRow->setSpacing(8);
        headingRow->addWidget(widget::iconLabel(look.icon, colors.primary, 20, content));
        headingRow->addWidget(heading, 1);
        column->addLayout(headingRow);
    }
    if (!look.noteKey.isEmpty()) {
        auto *note = widget::themedTextLabel(
            Lang::txt(look.noteKey), 13, false,
            [] { return widget::style::withOpacity(tmpl::getColors().onSurface, 0.65); }, content);
        note->setAlignment(widget::lineStart());
        note->setWordWrap(true);
        column->addWidget(note);
    }
    // Starts from the model's text, so a box built over a model that is already searching shows
    // that search.
    m_search = new widget::TextController(m_records->searchText(), this);
    auto *clear = new QToolButton;
    clear->setObjectName(QStringLiteral("recordSearchClear"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setIcon(tmpl::MaterialIcon::icon(QStringLiteral("clear"), colors.onSurface, 18));
    m_clear = clear;
    widget::STextInput::Options options;
    options.hintText = look.hintKey;
    options.prefixIcon = widget::iconLabel(QStringLiteral("search"), colors.onSurface, 20, content);
    options.suffixIcon = clear;
    auto *input = new widget::STextInput(m_search, options, content);
    input->setObjectName(QStringLiteral("recordSearch"));
    column->addWidget(input);
    connect(clear, &QToolButton::clicked, this, [this] { m_search->clear(); });
    // The comparison keeps a text the model already has from starting the same search again, while
    // the clear button is brought up to date either way.
    connect(m_search, &widget::TextController::textChanged, this, [this](const QString &text) {
        m_clear->setVisible(!text.isEmpty());
        if (text != m_records->searchText())
            m_records->search(text);
    });
    // The handler above has not run for the text the box starts with, so the button's first state
    // is set by hand.
    clear->setVisible(!m_search->text().isEmpty());
    if (!look.filters.isEmpty()) {
        auto *filters = new QWidget(content);
        auto *grid = new widget::ResponsiveGridLayout(filters);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setGutters(12, 8);
        for (const Filter &filter : look.filters) {
            QList<widget::SDropDownModel> entries;
            for (const Choice &choice : filter.choices)
                entries.append({choice.value, choice.label});
            widget::SDropDown::Options options;
            options.bosEkle = true;
            options.useBorder = true;
            options.emptyLabel = Lang::txt(filter.allKey);
            // The callback belongs to the drop-down and may hold on to this box, so it goes
            // through a guarded pointer and does nothing once the box is gone.
            QPointer<RecordSearchBox> self = this;
            // Copied for the callback, which runs long after the description passed to the
            // constructor may have gone.
            const QString key = filter.key;
            // Built with nothing selected, whatever the model holds; showChoices brings in a
            // choice made earlier.
            auto *dropDown = new widget::SDropDown(
                entries,
                [self, key](std::optional<widget::SDropDownModel> chosen) {
                    // No chosen entry is passed on as nullopt, which differs from an entry whose
                    // id is an empty text.
                    if (self)
                        self->m_records->setFilter(
                            key, chosen ? std::optional<QString>(chosen->objectId) : std::nullopt);
                },
                QVariant(), options, filters);
            dropDown->setObjectName(QStringLiteral("recordFilter_") + key);
            grid->addWidget(dropDown, {.xs = 12, .md = 6});
            // The two lists run in parallel: the drop-down at index 2 belongs to the key at index
            // 2. Both filterDropDown and showChoices rely on that, so an entry is added to both or
            // to neither.
            m_filters.append(dropDown);
            m_filterKeys.append(key);
        }
        column->addWidget(filters);
    }
    if (!look.clearFiltersKey.isEmpty()) {
        auto *clearAll =
            widget::flatButton(Lang::txt(look.clearFiltersKey), tmpl::Template::colorRed(),
                               Qt::white, content, QStringLiteral("clear_all"));
        clearAll->setObjectName(QStringLiteral("recordClearFilters"));
        // The search first: emptying its text would otherwise search again after the clear.
        connect(clearAll, &QPushButton::clicked, this, [this] {
            m_search->clear();
            m_records->clearFilters();
        });
        // Hidden until showChoices finds a filter choice in the model.
        clearAll->hide();
        // With an alignment the button keeps its own width instead of filling the column, and it
        // sits at the side where reading starts.
        column->addWidget(clearAll, 0, Qt::AlignLeading);
        m_clearFilters = clearAll;
    }
    QWidget *box = nullptr;
    if (look.outlined) {
        auto *frame = new QFrame;
        frame->setObjectName(QStringLiteral("recordSearchPanel"));
        // The selector names this one frame because a plain QFrame rule would also reach the
        // labels inside, QLabel being a QFrame. The border's colour is written with its alpha,
        // since the short form of the name would drop the 0.3 opacity and draw it solid.
        frame->setStyleSheet(
            QStringLiteral("QFrame#recordSearchPanel{background:%1;border:1px solid %2;"
                           "border-radius:12px;}")
                .arg(colors.surface.name(),
                     widget::style::withOpacity(colors.outlineOrFallback(), 0.3)
                         .name(QColor::HexArgb)));
        auto *frameColumn = new QVBoxLayout(frame);
        frameColumn->setContentsMargins(18, 16, 18, 16);
        frameColumn->addWidget(content);
        box = frame;
    } else {
        box = new widget::SContentPrimaryContainer(content);
    }
    auto *row = new QVBoxLayout(this);
    // The side margins are those of the cards, so the panel lines up with the list.
    row->setContentsMargins(kCardMarginX, 16, kCardMarginX, 8);
    row->addWidget(box);
}

// Gives null for a key without a filter, and the first match if a key was described twice.
widget::SDropDown *RecordSearchBox::filterDropDown(const QString &key) const
{
    const qsizetype index = m_filterKeys.indexOf(key);
    return index < 0 ? nullptr : m_filters.at(index);
}

// Copies the model's choices into the drop-downs. A filter without a value gets an invalid
// QVariant, which is also what the drop-downs are built with.
void RecordSearchBox::showChoices()
{
    for (int i = 0; i < m_filters.size(); ++i) {
        const std::optional<QString> chosen = m_records->filterValue(m_filterKeys.at(i));
        m_filters.at(i)->setSelected(chosen ? QVariant(*chosen) : QVariant());
    }
    // The button exists only where the description gave a text for it.
    if (m_clearFilters)
        m_clearFilters->setVisible(m_records->hasFilterChoice());
}

} // namespace recordlist
