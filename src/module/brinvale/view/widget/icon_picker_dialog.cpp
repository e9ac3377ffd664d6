/*
 * Builds a modal dialog in which one icon is picked from the catalogue by category or by search.
 * Chip clicks and edits of the search text only change the selected category or the query and then
 * call rebuildGrid(), which is the one place that fills the grid and sets what is visible.
 * Clicking a tile or the reset button closes the dialog as accepted and then runs the matching
 * callback; cancelling runs neither. A caller therefore learns the outcome from the callbacks,
 * since the dialog result is the same for a choice and a reset.
 */
#include "module/brinvale/view/widget/icon_picker_dialog.h"

#include "core/i18n/lang.h"
#include "template/icon/material_icon.h"
#include "widget/display/cached_scroll_bar.h"
#include "widget/input/clear_button.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QAbstractButton>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

namespace brinvale {

namespace {

constexpr int kPickerWidth = 340;
// Fixed together with the width, so the dialog keeps its size when a search leaves few tiles or
// none.
constexpr int kPickerHeight = 420;
constexpr int kIconColumns = 6;
constexpr int kIconGap = 6;

// Draws by glyph name: the font is asked for the name's own code point, never for the number an
// entry stores, which may belong to the iOS-style font.
void paintPickerGlyph(QPainter &p, const QRectF &box, const QString &glyph, const QColor &color,
                      int size)
{
    widget::style::paintIcon(p, box, widget::IconData{tmpl::MaterialIcon::codePoint(glyph)}, color,
                             size);
}

//! One square tile of the icon grid.
class IconTile : public QAbstractButton
{
public:
    // The highlight is fixed for the tile's lifetime; a different state needs a new tile, which
    // rebuildGrid() makes anyway.
    IconTile(const IconEntry &entry, bool highlighted, int side, QWidget *parent)
        : QAbstractButton(parent)
        , m_entry(entry)
        , m_highlighted(highlighted)
    {
        setFixedSize(side, side);
        setToolTip(entry.name);
        setAccessibleName(entry.name);
        setCursor(Qt::PointingHandCursor);
    }
    bool highlighted() const { return m_highlighted; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const widget::SchemeColors scheme = widget::style::scheme();
        // Half a pixel inwards on each side, so the smoothed edge is not cut off at the widget's
        // border.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        QColor fill =
            m_highlighted ? scheme.primary : widget::style::withOpacity(scheme.onSurface, 0.06);
        // Hover changes only plain tiles; the highlighted one keeps its primary fill under the
        // mouse.
        if (!m_highlighted && underMouse())
            fill = widget::style::withOpacity(scheme.primary, 0.15);
        p.setPen(Qt::NoPen);
        p.setBrush(fill);
        p.drawRoundedRect(box, 8, 8);
        paintPickerGlyph(p, box, m_entry.glyphName(),
                         m_highlighted ? QColor(Qt::white) : scheme.onSurface, 22);
    }
    // The fill depends on underMouse(), so entering and leaving must both ask for a repaint or the
    // hover colour would appear late or stay behind.
    void enterEvent(QEnterEvent *) override { update(); }
    void leaveEvent(QEvent *) override { update(); }

private:
    IconEntry m_entry;
    bool m_highlighted;
};

//! A category chip: its icon and its name in a pill; the selected one in the primary colour.
class CategoryChip : public QAbstractButton
{
public:
    CategoryChip(const IconCategory &category, QWidget *parent)
        : QAbstractButton(parent)
        , m_glyph(category.chip.glyphName())
    {
        setText(category.label);
        setCheckable(true);
        setCursor(Qt::PointingHandCursor);
        // Has to come before the metrics below, which measure the label in this font.
        setFont(widget::style::font(13, 500));
        const QFontMetrics metrics(font());
        // 12 margin, 18 icon, 6 gap, the label, 12 margin: a label 60 wide gives a chip of 108.
        // paintEvent() uses the same numbers, so they must change together.
        setFixedSize(metrics.horizontalAdvance(category.label) + 18 + 6 + 24, 32);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const widget::SchemeColors scheme = widget::style::scheme();
        const bool selected = isChecked();
        const QColor ink = selected ? QColor(Qt::white) : scheme.onSurface;
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        p.setPen(selected ? QPen(Qt::NoPen)
                          : QPen(widget::style::withOpacity(scheme.outline, 0.5), 1));
        p.setBrush(selected ? scheme.primary : QColor(Qt::transparent));
        p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
        const bool rtl = layoutDirection() == Qt::RightToLeft;
        // Mirrored for right-to-left: in a chip 108 wide the icon covers 78 to 96 instead of 12 to
        // 30. The 7 centres 18 pixels in a height of 32.
        const QRectF iconBox = rtl ? QRectF(width() - 12 - 18, 7, 18, 18) : QRectF(12, 7, 18, 18);
        paintPickerGlyph(p, iconBox, m_glyph, ink, 18);
        const QRectF textBox = rtl ? QRectF(12, 0, width() - 12 - 18 - 18, height())
                                   : QRectF(12 + 18 + 6, 0, width() - 12 - 18 - 6, height());
        p.setPen(ink);
        p.setFont(font());
        p.drawText(textBox, Qt::AlignVCenter | (rtl ? Qt::AlignRight : Qt::AlignLeft), text());
    }

private:
    QString m_glyph;
};

} // namespace

IconPickerDialog::IconPickerDialog(QWidget *parent, const QString &title,
                                   std::optional<int> currentCodePoint,
                                   std::function<void(IconEntry)> onChoose,
                                   std::function<void()> onReset)
    : QDialog(parent)
    , m_current(currentCodePoint)
    , m_onChoose(std::move(onChoose))
    , m_onReset(std::move(onReset))
{
    setModal(true);
    setWindowTitle(title);
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(20, 18, 20, 14);
    column->setSpacing(10);
    auto *heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("pickerTitle"));
    heading->setFont(widget::style::font(17, 500));
    column->addWidget(heading);

    auto *content = new QWidget(this);
    content->setFixedSize(kPickerWidth, kPickerHeight);
    auto *body = new QVBoxLayout(content);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(8);
    column->addWidget(content);

    m_search = new QLineEdit(content);
    m_search->setPlaceholderText(QStringLiteral("İkon ara..."));
    widget::enableClearButton(m_search);
    m_search->addAction(
        tmpl::MaterialIcon::icon(QStringLiteral("search"), widget::style::scheme().onSurface, 18),
        QLineEdit::LeadingPosition);
    m_search->setMinimumHeight(36);
    body->addWidget(m_search);

    m_chipScroll = new QScrollArea(content);
    m_chipScroll->setFrameShape(QFrame::NoFrame);
    m_chipScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipStrip = new QWidget(m_chipScroll);
    auto *chipRow = new QHBoxLayout(chipStrip);
    chipRow->setContentsMargins(0, 0, 0, 0);
    chipRow->setSpacing(6);
    const QList<IconCategory> &catalogue = iconCatalogue();
    // The chip's position is its category index; the lambda captures it by value, as the loop
    // variable is gone when the click comes.
    for (int i = 0; i < catalogue.size(); ++i) {
        auto *chip = new CategoryChip(catalogue.at(i), chipStrip);
        connect(chip, &QAbstractButton::clicked, this, [this, i] { selectCategory(i); });
        m_chips.append(chip);
        chipRow->addWidget(chip);
    }
    // Set after the chips are in the layout, because the scroll area takes the strip's size from
    // its size hint at this point. The strip is not resizable here, so it keeps its full width and
    // scrolls sideways.
    m_chipScroll->setWidget(chipStrip);
    // Thin scroll bars: the chip row and the grid are small.
    widget::thinScrollBars(m_chipScroll, 6);
    // The chips' height of 32 plus 8 for the scroll bar below them.
    m_chipScroll->setFixedHeight(32 + 8);
    body->addWidget(m_chipScroll);

    m_gridScroll = new QScrollArea(content);
    m_gridScroll->setFrameShape(QFrame::NoFrame);
    m_gridScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_gridScroll->setWidgetResizable(true);
    widget::thinScrollBars(m_gridScroll, 6);
    body->addWidget(m_gridScroll, 1);
    m_empty = new QLabel(QStringLiteral("Sonuç bulunamadı"), content);
    m_empty->setAlignment(Qt::AlignCenter);
    // Has the same stretch as the grid above; only one of the two is visible at a time and takes
    // the whole remaining space.
    body->addWidget(m_empty, 1);

    auto *actions = new QHBoxLayout;
    actions->addStretch(1);
    auto *reset = new QPushButton(core::Lang::txt(QStringLiteral("varsayilana_don")), this);
    auto *cancel = new QPushButton(core::Lang::txt(QStringLiteral("iptal")), this);
    for (QPushButton *button : {reset, cancel}) {
        button->setFlat(true);
        button->setCursor(Qt::PointingHandCursor);
        button->setStyleSheet(QStringLiteral("QPushButton{border:none;padding:8px 12px;color:%1;}")
                                  .arg(widget::style::scheme().primary.name()));
        actions->addWidget(button);
    }
    m_reset = reset;
    m_cancel = cancel;
    column->addLayout(actions);

    connect(m_search, &QLineEdit::textChanged, this, [this](const QString &text) {
        // filteredIcons() expects this form. Text made only of spaces becomes an empty query and
        // shows the category again.
        m_query = text.toLower().trimmed();
        rebuildGrid();
    });
    connect(reset, &QPushButton::clicked, this, [this] {
        // Copied first, so the call below does not depend on the dialog's members once accept()
        // has sent its signals.
        const auto onReset = m_onReset;
        accept();
        if (onReset)
            onReset();
    });
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // Fills the first grid; it touches the chips, both scroll areas and the empty label, so it
    // must follow their creation.
    rebuildGrid();
}

void IconPickerDialog::selectCategory(int index)
{
    // An index outside the catalogue leaves the current selection as it is.
    if (index < 0 || index >= iconCatalogue().size())
        return;
    // During a search this changes only which category appears once the query is cleared, because
    // the grid shows matches from all categories.
    m_category = index;
    rebuildGrid();
}

// Looks only at the entries now shown. There can be more than one: with 0xE5F9 as the current
// icon, the search "star" highlights both "star" and "vip star".
QList<IconEntry> IconPickerDialog::highlightedIcons() const
{
    QList<IconEntry> highlighted;
    for (const IconEntry &entry : m_shown) {
        if (m_current && entry.codePoint == *m_current)
            highlighted.append(entry);
    }
    return highlighted;
}

QAbstractButton *IconPickerDialog::tile(int index) const
{
    // Null for an index out of range. The index is the same as in m_shown, and the pointer holds
    // only until the next rebuildGrid().
    return m_tiles.value(index);
}

QAbstractButton *IconPickerDialog::categoryChip(int index) const
{
    return m_chips.value(index);
}

// Replaces the whole grid to match the category and the query; there is no partial update.
void IconPickerDialog::rebuildGrid()
{
    m_shown = filteredIcons(m_category, m_query);
    // Sets every chip anew because they are checkable: a click on the selected chip has just
    // unchecked it, and this turns it on again. setChecked() does not emit clicked, so no second
    // rebuild follows.
    for (int i = 0; i < m_chips.size(); ++i)
        m_chips.at(i)->setChecked(i == m_category);
    m_chipScroll->setVisible(m_query.isEmpty());

    // Emptied before the old tiles are deleted below, so the list never holds pointers to them.
    m_tiles.clear();
    auto *host = new QWidget;
    auto *grid = new QGridLayout(host);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(kIconGap);
    const int scrollBar = 8;
    // With six columns: (340 - 8 - 5 * 6) / 6 = 50, rounded down. Six tiles and five gaps take 330
    // of the 332 pixels left beside the scroll bar.
    const int side = (kPickerWidth - scrollBar - (kIconColumns - 1) * kIconGap) / kIconColumns;
    for (int i = 0; i < m_shown.size(); ++i) {
        const IconEntry &entry = m_shown.at(i);
        auto *tile = new IconTile(entry, m_current && entry.codePoint == *m_current, side, host);
        // Captures a copy of the entry, not a reference into m_shown, which the next rebuild
        // replaces.
        connect(tile, &QAbstractButton::clicked, this, [this, entry] { choose(entry); });
        grid->addWidget(tile, i / kIconColumns, i % kIconColumns);
        m_tiles.append(tile);
    }
    // The empty row and column after the tiles take up the spare space; otherwise a few search
    // results would be spread over the grid.
    grid->setRowStretch(grid->rowCount(), 1);
    grid->setColumnStretch(kIconColumns, 1);
    m_gridScroll->setWidget(host); // deletes the previous grid
    m_gridHost = host;
    m_gridScroll->setVisible(!m_shown.isEmpty());
    m_empty->setVisible(m_shown.isEmpty());
}

// Closes the dialog before reporting the choice, so the callback runs with it already hidden; an
// empty callback is skipped.
void IconPickerDialog::choose(const IconEntry &entry)
{
    const auto onChoose = m_onChoose;
    accept();
    if (onChoose)
        onChoose(entry);
}

} // namespace brinvale
