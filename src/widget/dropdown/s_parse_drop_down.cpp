/*
 * Lets the user pick one record, through a plain combo box for short lists and a field with a
 * filterable panel for longer ones. The number of records decides the kind in build(), which
 * refills an existing searchable field but replaces a combo box. Choices are matched by identifier
 * text, not by content, so a refreshed copy of a record still counts as the same choice. Both
 * kinds hand a pick to the page's callback, with an empty optional standing for all records. The
 * panel filters labels computed in advance and keeps a table from visible row to record.
 */
#include "widget/dropdown/s_parse_drop_down.h"

#include "core/i18n/lang.h"
#include "widget/button/icon_view.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/drop_down_parts.h"
#include "widget/layout/rebuild.h"

#include <QAbstractScrollArea>
#include <QHBoxLayout>
#include <QHash>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>

namespace widget {

namespace {

constexpr IconData kArrowUp{0xe5ce};
constexpr IconData kArrowDown{0xe5cf};
constexpr IconData kSearch{0xe8b6};
constexpr int kRowVerticalInset = 10;
constexpr int kRowHorizontalInset = 12;

// Text form of a JSON value for identifiers and labels; null, missing values, arrays and objects
// become an empty text.
QString jsonText(const QJsonValue &value)
{
    switch (value.type()) {
    case QJsonValue::String:
        return value.toString();
    case QJsonValue::Double: {
        const double number = value.toDouble();
        // Whole numbers go through qint64 because QString::number() on a double keeps 6
        // significant digits: 12345678 would read 1.23457e+07. A fraction such as 2.5 stays 2.5.
        return number == qint64(number) ? QString::number(qint64(number)) : QString::number(number);
    }
    case QJsonValue::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return QString();
    }
}

// The option emptyLabel holds a translation key, not finished text; without it the key is "hepsi".
QString allLabel(const SParseDropDownOptions &options)
{
    return core::Lang::txt(options.emptyLabel.value_or(QStringLiteral("hepsi")));
}

//! The first position of every identifier, so that a choice is found without a scan.
QHash<QString, int> indexById(const QList<core::ServerRecord> &items)
{
    QHash<QString, int> index;
    index.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        const QString id = parseRecordId(items.at(i));
        // A plain insert() would overwrite, and the later of two equal identifiers would win.
        if (!index.contains(id))
            index.insert(id, i);
    }
    return index;
}

//! The bordered box of the searchable field, when `useBorder` is set.
class FieldBox final : public QWidget
{
public:
    FieldBox(bool border, QWidget *parent)
        : QWidget(parent)
        , m_border(border)
    {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!m_border)
            return;
        const SchemeColors colors = style::scheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
        painter.fillPath(path, colors.surface);
        painter.setPen(QPen(colors.shadowOrBlack(), 1));
        painter.drawPath(path);
    }

private:
    bool m_border;
};

} // namespace

QString parseRecordId(const core::ServerRecord &record)
{
    return jsonText(record.get(QStringLiteral("objectId")));
}

// The list extraVal is a path to a nested value: with {"bank", "name"}, a record whose bank object
// has the name X reads "Label (X)". A missing key, or a first value that is not an object, leaves
// the plain label.
QString parseRecordLabel(const core::ServerRecord &record, const QString &labelKey,
                         const std::optional<QStringList> &extraVal)
{
    QString label = jsonText(record.get(labelKey));
    if (!extraVal || extraVal->isEmpty())
        return label;
    const QJsonValue first = record.get(extraVal->at(0));
    if (first.isUndefined() || first.isNull() || extraVal->size() < 2 || !first.isObject())
        return label;
    const QJsonValue second = first.toObject().value(extraVal->at(1));
    if (second.isUndefined())
        return label;
    return label + QStringLiteral(" (") + jsonText(second) + u')';
}

// ---- SParseDropDown ----------------------------------------------------------------------

SParseDropDown::SParseDropDown(QList<core::ServerRecord> items, QString labelKey,
                               SParseOnChange onChange, Options options, QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_labelKey(std::move(labelKey))
    , m_onChange(std::move(onChange))
    , m_options(std::move(options))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    build();
}

void SParseDropDown::rebuild(QList<core::ServerRecord> items,
                             std::optional<core::ServerRecord> selectedItem)
{
    m_items = std::move(items);
    m_options.selectedItem = std::move(selectedItem);
    build();
}

void SParseDropDown::setSelected(std::optional<core::ServerRecord> selectedItem)
{
    m_options.selectedItem = std::move(selectedItem);
    if (SParseDropDownWithSearch *search = searchField()) {
        // The searchable field shows only what it is given; it redraws itself in place.
        search->rebuild(m_items, m_options.selectedItem);
        return;
    }
    DropDownButton *plain = button();
    if (!plain)
        return;
    const int shown = plain->currentIndex();
    if (!m_options.selectedItem) {
        // With no choice, an entry that has an empty value, such as the one for all records, may
        // stay shown; a record's entry is deselected.
        if (shown < 0 || m_values.value(shown).isEmpty())
            return;
        plain->setCurrentIndex(-1);
        return;
    }
    // The list m_values runs parallel to the combo box entries, the all-records entry included, so
    // the position needs no shift. A record that is not in the list gives -1, which clears the
    // choice. Since setCurrentIndex() does not emit activated, the page is not called back.
    const int wanted = int(m_values.indexOf(parseRecordId(*m_options.selectedItem)));
    if (wanted != shown)
        plain->setCurrentIndex(wanted);
}

DropDownButton *SParseDropDown::button() const
{
    // m_content holds one of two widget kinds or null. The cast yields null for the other kind,
    // which is how the methods here tell them apart.
    return qobject_cast<DropDownButton *>(m_content);
}

SParseDropDownWithSearch *SParseDropDown::searchField() const
{
    return qobject_cast<SParseDropDownWithSearch *>(m_content);
}

QString SParseDropDown::shownText() const
{
    if (const DropDownButton *plain = button())
        return plain->shownText();
    if (const SParseDropDownWithSearch *search = searchField())
        return search->shownText();
    return QString();
}

void SParseDropDown::build()
{
    const bool searchable = m_items.size() > kPlainLimit;
    if (searchable) {
        // The searchable field is kept and refilled, so an open panel and the typed filter survive
        // a page rebuild.
        if (SParseDropDownWithSearch *search = searchField()) {
            search->rebuild(m_items, m_options.selectedItem);
            return;
        }
    }
    // The page often rebuilds from the control's own callback, which is still running then.
    widget::retireWidget(m_content);
    m_content = nullptr;
    m_values.clear();
    if (searchable) {
        m_content = new SParseDropDownWithSearch(m_items, m_labelKey, m_onChange, m_options, this);
        layout()->addWidget(m_content);
        return;
    }

    auto *plain = new DropDownButton(this);
    plain->setHorizontalInset(8);
    plain->setItemStyle(m_options.dropItemStyle);
    plain->setUseBorder(m_options.useBorder);
    // m_values gets one value per combo box entry, in the same order; the empty value marks the
    // choice of all records.
    if (m_options.hepsiEkle.value_or(true)) {
        m_values.append(QString());
        plain->addItem(allLabel(m_options));
    } else if (m_options.emptyLabel) {
        // Without an entry for all records, the empty label says what to choose.
        plain->setPlaceholderText(allLabel(m_options));
    }
    const QHash<QString, int> index = indexById(m_items);
    for (const core::ServerRecord &record : std::as_const(m_items)) {
        m_values.append(parseRecordId(record));
        plain->addItem(parseRecordLabel(record, m_labelKey, m_options.extraVal));
    }
    int current = -1;
    if (m_options.selectedItem) {
        const auto found = index.constFind(parseRecordId(*m_options.selectedItem));
        // The index counts records, the combo box counts entries: record 2 is entry 3 when the
        // all-records entry leads.
        if (found != index.constEnd())
            current = *found + (m_options.hepsiEkle.value_or(true) ? 1 : 0);
    }
    plain->setCurrentIndex(current);
    plain->setEnabled(!m_values.isEmpty());
    // The handler owns a copy of the index, because the local one ends with build() while the
    // combo box lives on.
    connect(plain, &QComboBox::activated, this, [this, index](int at) {
        if (at < 0 || at >= m_values.size() || !m_onChange)
            return;
        const QString value = m_values.at(at);
        if (value.isEmpty()) {
            m_onChange(std::nullopt);
            return;
        }
        const auto found = index.constFind(value);
        if (found != index.constEnd())
            m_onChange(m_items.at(*found));
    });
    m_content = plain;
    layout()->addWidget(plain);
}

// ---- SParseDropDownWithSearch ------------------------------------------------------------

SParseDropDownWithSearch::SParseDropDownWithSearch(QList<core::ServerRecord> items,
                                                   QString labelKey, SParseOnChange onChange,
                                                   Options options, QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_labelKey(std::move(labelKey))
    , m_onChange(std::move(onChange))
    , m_options(std::move(options))
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto *box = new FieldBox(m_options.useBorder, this);
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(box);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(8, 4, 8, 4);
    m_label = new ShrinkLabel(QString(), box);
    m_label->setMaxLines(1);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    m_label->setMinimumHeight(32);
    row->addWidget(m_label, 1);
    m_arrow = new QLabel(box);
    QFont arrowFont(style::iconFamily());
    arrowFont.setPixelSize(24);
    m_arrow->setFont(arrowFont);
    m_arrow->setFixedSize(24, 24);
    m_arrow->setAlignment(Qt::AlignCenter);
    setArrow(false);
    row->addWidget(m_arrow);
    // Fills the labels and the field by the same path as a later change; there is no panel yet, so
    // that part returns early.
    rebuild(m_items, m_options.selectedItem);
    style::followTheme(this, [this] {
        setArrow(isOpen());
        refreshField();
    });
}

SParseDropDownWithSearch::~SParseDropDownWithSearch()
{
    // Going away: no state change, the panel simply goes too.
    for (const QMetaObject::Connection &watch : std::as_const(m_scrollWatches))
        disconnect(watch);
    delete m_overlay;
}

void SParseDropDownWithSearch::rebuild(QList<core::ServerRecord> items,
                                       std::optional<core::ServerRecord> selectedItem)
{
    m_items = std::move(items);
    m_options.selectedItem = std::move(selectedItem);
    // m_labels stays parallel to m_items, so filtering at a keystroke does not format the records
    // again. It has to be refilled before the refresh calls below, which index it with positions
    // in m_items.
    m_labels.clear();
    m_labels.reserve(m_items.size());
    for (const core::ServerRecord &record : std::as_const(m_items))
        m_labels.append(parseRecordLabel(record, m_labelKey, m_options.extraVal));
    refreshField();
    refreshPanel();
}

std::optional<int> SParseDropDownWithSearch::selectedIndex() const
{
    if (!m_options.selectedItem)
        return std::nullopt;
    const QHash<QString, int> index = indexById(m_items);
    const auto found = index.constFind(parseRecordId(*m_options.selectedItem));
    // A chosen record that is no longer in the list counts as no choice, and the field then shows
    // " - ".
    return found == index.constEnd() ? std::nullopt : std::optional<int>(*found);
}

QString SParseDropDownWithSearch::shownText() const
{
    return m_label->text();
}

QWidget *SParseDropDownWithSearch::panel() const
{
    return m_overlay ? m_overlay->panel() : nullptr;
}

void SParseDropDownWithSearch::refreshField()
{
    const std::optional<int> selected = selectedIndex();
    // The lighter weight 300 marks a missing choice, but it applies just when no item style is
    // given.
    const TextStyle text =
        m_options.dropItemStyle ? *m_options.dropItemStyle : dropBodyMedium(selected ? 400 : 300);
    m_label->setText(selected ? m_labels.at(*selected) : QStringLiteral(" - "));
    m_label->setFontSizeRange(2, std::min(text.size, 12));
    m_label->setWeight(text.weight);
    m_label->setColor(text.color.isValid() ? text.color : style::scheme().textColor());
}

void SParseDropDownWithSearch::setArrow(bool up)
{
    const char32_t glyph = (up ? kArrowUp : kArrowDown).codePoint;
    m_arrow->setText(QString::fromUcs4(&glyph, 1));
    QPalette palette = m_arrow->palette();
    palette.setColor(QPalette::WindowText, style::scheme().primary);
    m_arrow->setPalette(palette);
}

void SParseDropDownWithSearch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    if (isOpen())
        close();
    else
        open();
}

void SParseDropDownWithSearch::open()
{
    // The panel belongs to a field on screen, so nothing opens while the field is hidden, not yet
    // created or without an area.
    if (isOpen() || !testAttribute(Qt::WA_WState_Created) || width() <= 0 || height() <= 0 ||
        !isVisible())
        return;

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("parseSearchPanel"));
    panel->setStyleSheet(
        QStringLiteral("#parseSearchPanel { background-color: %1; border-radius: 6px; }")
            .arg(style::scheme().primaryContainerOrPrimary().name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *boxHolder = new QWidget(panel);
    auto *boxLayout = new QHBoxLayout(boxHolder);
    boxLayout->setContentsMargins(6, 6, 6, 6);
    m_searchBox = new QLineEdit(boxHolder);
    m_searchBox->setPlaceholderText(core::Lang::txt(QStringLiteral("ara")));
    m_searchBox->setFont(style::font(dropBodySmall()));
    // The filter outlives the panel: close() leaves m_searchText alone, and it is restored here
    // before the handler below is connected.
    m_searchBox->setText(m_searchText);
    boxLayout->addWidget(new IconView(kSearch, 18, style::scheme().textColor(), boxHolder));
    m_searchBox->setStyleSheet(
        QStringLiteral("QLineEdit { border: 1px solid %1; border-radius: 6px; padding: 8px; }")
            .arg(style::scheme().textColor().name(QColor::HexArgb)));
    boxLayout->addWidget(m_searchBox);
    layout->addWidget(boxHolder);
    m_list = new QListWidget(panel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setStyleSheet(QStringLiteral("QListWidget { background: transparent; }"));
    layout->addWidget(m_list, 1);
    m_emptyLine = new QLabel(core::Lang::txt(QStringLiteral("sonuc_bulunamadi")), panel);
    m_emptyLine->setAlignment(Qt::AlignCenter);
    m_emptyLine->setFont(style::font(dropBodySmall()));
    m_emptyLine->setContentsMargins(0, 12, 0, 12);
    layout->addWidget(m_emptyLine);

    connect(m_searchBox, &QLineEdit::textChanged, this, [this](const QString &text) {
        m_searchText = text;
        refreshPanel();
    });
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pickRow(m_list->row(item)); });

    // The overlay has to exist before refreshPanel() runs; that method returns early without it,
    // and the list would stay empty.
    m_overlay = new DropOverlay(this, panel, kPanelGap);
    connect(m_overlay, &DropOverlay::dismissed, this, &SParseDropDownWithSearch::close);

    // Any scrolling of an enclosing area would leave the panel behind: it closes instead.
    for (QWidget *ancestor = parentWidget(); ancestor; ancestor = ancestor->parentWidget()) {
        // The connections are remembered so that close() can drop them; the ancestors live on, and
        // each opening would otherwise add another set.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(ancestor)) {
            for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()})
                m_scrollWatches.append(connect(bar, &QScrollBar::valueChanged, this,
                                               &SParseDropDownWithSearch::close));
        }
    }
    setArrow(true);
    refreshPanel();
    m_searchBox->setFocus();

    QPointer<QListWidget> list = m_list;
    // The scroll waits for the event loop, so that the panel has had a chance to be laid out. By
    // then it may have been closed again, hence the checks.
    QTimer::singleShot(0, this, [this, list] {
        if (!list || !isOpen())
            return;
        const std::optional<int> selected = selectedIndex();
        // With no choice this looks for -1, the all-records row. Otherwise it finds the record's
        // row, for example row 5 for record 4 in an unfiltered list that starts with the
        // all-records row. A record that is filtered out gives -1 and no scrolling.
        const int target = int(m_rowRecords.indexOf(selected.value_or(-1)));
        if (target >= 0)
            list->scrollToItem(list->item(target), QAbstractItemView::PositionAtCenter);
    });
}

void SParseDropDownWithSearch::close()
{
    // Dropped first, so that scrolling no longer calls close() once the panel is gone.
    for (const QMetaObject::Connection &watch : std::as_const(m_scrollWatches))
        disconnect(watch);
    m_scrollWatches.clear();
    if (!m_overlay)
        return;
    // This also runs from the overlay's own dismissed signal and from a click in the list, so
    // deletion is left to the event loop, after that signal has returned.
    m_overlay->hide();
    m_overlay->deleteLater();
    m_overlay = nullptr;
    m_searchBox = nullptr;
    m_list = nullptr;
    m_emptyLine = nullptr;
    setArrow(false);
}

QStringList SParseDropDownWithSearch::shownLabels() const
{
    QStringList labels;
    if (!m_list)
        return labels;
    for (int i = 0; i < m_list->count(); ++i)
        labels.append(m_list->item(i)->text());
    return labels;
}

void SParseDropDownWithSearch::refreshPanel()
{
    if (!m_overlay || !m_list)
        return;
    // Matching ignores case and outer spaces: " Ank " becomes "ank" and finds "Ankara".
    const QString query = m_searchText.trimmed().toLower();
    m_rowRecords.clear();
    // m_rowRecords maps a visible row to a position in m_items, with -1 for the all-records row,
    // which is left out while a filter is typed. The list below must be filled in the same order,
    // as pickRow() looks records up by row.
    if (m_options.hepsiEkle.value_or(true) && query.isEmpty())
        m_rowRecords.append(-1);
    for (int i = 0; i < m_items.size(); ++i) {
        if (query.isEmpty() || m_labels.at(i).toLower().contains(query))
            m_rowRecords.append(i);
    }
    // True as well when the all-records row is the sole entry, so that row and the no-result line
    // can appear together.
    const bool noRecord = std::none_of(m_rowRecords.cbegin(), m_rowRecords.cend(),
                                       [](int record) { return record >= 0; });

    const std::optional<int> selected = selectedIndex();
    const int current = selected.value_or(-1);
    const TextStyle textStyle =
        m_options.dropItemStyle ? *m_options.dropItemStyle : dropBodyMedium();
    const QColor highlight = style::withOpacity(style::scheme().primary, 0.1);
    m_list->clear();
    int rowsHeight = 0;
    for (int record : std::as_const(m_rowRecords)) {
        const QString label = record < 0 ? allLabel(m_options) : m_labels.at(record);
        auto *item = new QListWidgetItem(label, m_list);
        // The text width is the field's width less 12 on both sides: a 300-wide field leaves 276.
        // The lower bound of 0 keeps a very narrow field from giving a negative width.
        const int size =
            fittedDropFontSize(label, textStyle, std::max(0, width() - 2 * kRowHorizontalInset));
        item->setFont(style::font(size, textStyle.weight));
        item->setForeground(textStyle.color.isValid() ? textStyle.color
                                                      : style::scheme().textColor());
        // A font height of 16 gives a row of 16 + 2 * 10 = 36.
        const int rowHeight = QFontMetrics(item->font()).height() + 2 * kRowVerticalInset;
        item->setSizeHint(QSize(0, rowHeight));
        // Without a choice current is -1, so the all-records row gets the highlight.
        if (record == current)
            item->setBackground(highlight);
        rowsHeight += rowHeight;
    }
    m_list->setVisible(!m_rowRecords.isEmpty());
    m_emptyLine->setVisible(noRecord);
    // The 12 is the holder's margin of 6 above and 6 below the box.
    const int boxHeight = m_searchBox->sizeHint().height() + 12;
    const int emptyHeight = noRecord ? m_emptyLine->sizeHint().height() : 0;
    // Beyond the cap the list scrolls. A box 34 high with three rows of 36 asks for 34 + 12 + 108
    // = 154.
    m_overlay->setPanelHeight(std::min(kMaxPanelHeight, boxHeight + rowsHeight + emptyHeight));
}

void SParseDropDownWithSearch::pickRow(int row)
{
    if (row < 0 || row >= m_rowRecords.size())
        return;
    const int record = m_rowRecords.at(row);
    // The page may rebuild this control from the callback; the choice is copied first.
    const std::optional<core::ServerRecord> chosen =
        record < 0 ? std::nullopt : std::optional(m_items.at(record));
    // The callback may also destroy this control, so close() runs only if it still exists.
    QPointer<SParseDropDownWithSearch> self = this;
    if (m_onChange)
        m_onChange(chosen);
    if (self)
        close();
}

} // namespace widget
