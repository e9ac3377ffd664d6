/*
 * Offers two pickers: a plain combo box over a short list, and a field whose panel lists rows
 * found by a search the caller supplies. The plain one derives its entries and current index from
 * the stored items, options and choice when build() runs. In the searching one, typed text goes to
 * the notifier, whose signal starts a timer; the timer runs the search coroutine, and the result
 * returns through the notifier, which redraws field and panel. Picking a row stores it, calls the
 * page and closes the panel. These steps share the timers, the loading flag and the generation
 * counter, so their order matters.
 */
#include "widget/dropdown/s_drop_down.h"

#include "core/async/fire_and_forget.h"
#include "widget/button/icon_view.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/shrink_label.h"
#include "widget/dropdown/drop_down_parts.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcDropDown, "stravon.widget.dropdown")

namespace widget {

namespace {

constexpr int kFieldHeight = 50;
constexpr int kFrameHeight = 48;
constexpr int kPanelRowExtent = 50;
constexpr int kPanelExtra = 20;
constexpr int kPanelGap = 1;
constexpr IconData kArrowDown{0xe5cf};

core::Scheduler &defaultScheduler()
{
    static core::QtScheduler scheduler;
    return scheduler;
}

//! A turning arc, shown while a search runs.
//! The bordered frame of the search field: a raised surface with corner radius 6.
class SearchFieldFrame final : public QWidget
{
public:
    explicit SearchFieldFrame(QWidget *parent)
        : QWidget(parent)
    {
        setFixedHeight(kFrameHeight);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        const SchemeColors colors = style::scheme();
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset centres the 1-wide pen on whole pixels. The bottom gives up 1 more
        // for the shadow: in a 48-high frame the box runs from 0.5 to 46.5.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
        style::paintShadow(painter, box, 6, QColor(0, 0, 0, int(255 * 0.45)), 1, 2);
        QPainterPath path;
        path.addRoundedRect(box, 6, 6);
        painter.fillPath(path, colors.surface);
        painter.setPen(QPen(colors.shadowOrBlack(), 1));
        painter.drawPath(path);
    }
};

} // namespace

// ---- SDropDown ---------------------------------------------------------------------------

SDropDown::SDropDown(QList<SDropDownModel> items, OnChange onChange, QVariant selected,
                     Options options, QWidget *parent)
    : QWidget(parent)
    , m_items(std::move(items))
    , m_onChange(std::move(onChange))
    , m_selected(std::move(selected))
    , m_options(std::move(options))
{
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_button = new DropDownButton(this);
    m_button->setHorizontalInset(8);
    layout->addWidget(m_button, m_options.isExpanded ? 1 : 0);
    if (!m_options.isExpanded)
        layout->addStretch(1);
    // The signal activated fires for a user's choice, not for setCurrentIndex(), so build() does
    // not call the page back.
    connect(m_button, &QComboBox::activated, this, [this](int index) {
        if (index < 0 || index >= m_entries.size() || !m_onChange)
            return;
        const SDropDownModel &entry = m_entries.at(index);
        // The entry is copied into the optional before the call, so the page may rebuild this
        // control, and with it m_entries, from inside the callback.
        m_onChange(entry.objectId.isEmpty() ? std::nullopt : std::optional(entry));
    });
    build();
}

void SDropDown::rebuild(QList<SDropDownModel> items, QVariant selected)
{
    m_items = std::move(items);
    m_selected = std::move(selected);
    build();
}

void SDropDown::setSelected(QVariant selected)
{
    // A user's pick moves the button but not m_selected; if the page does not pass the pick back,
    // the earlier choice returns at the next build.
    m_selected = std::move(selected);
    build();
}

void SDropDown::build()
{
    const bool blank = m_options.bosEkle.value_or(false);
    m_entries.clear();
    if (blank)
        m_entries.append(SDropDownModel{QString(), m_options.emptyLabel.value_or(QString())});
    m_entries.append(m_items);

    int current = -1;
    if (!m_selected.isValid()) {
        current = blank ? 0 : -1;
    } else if (m_selected.metaType() == QMetaType::fromType<SDropDownModel>()) {
        const auto wanted = m_selected.value<SDropDownModel>();
        const qsizetype at = m_items.indexOf(wanted);
        // m_items lacks the blank entry, so the position shifts by one when a blank entry leads:
        // item 2 becomes index 3. A choice that is not found stays at -1, which shows no entry as
        // chosen.
        current = at < 0 ? -1 : int(at) + (blank ? 1 : 0);
    } else if (m_selected.metaType() == QMetaType::fromType<QString>()) {
        const QString id = m_selected.toString();
        for (int i = 0; i < m_entries.size(); ++i) {
            if (m_entries.at(i).objectId == id) {
                current = i;
                break;
            }
        }
    }

    // Emptying and filling a combo box can move its current index. Signals are held back so that
    // listeners do not see these steps, and the index is set once the entries are in place.
    const QSignalBlocker blocker(m_button);
    m_button->clear();
    for (const SDropDownModel &entry : std::as_const(m_entries))
        m_button->addItem(entry.label);
    m_button->setCurrentIndex(current);
    m_button->setEnabled(!m_entries.isEmpty());
    m_button->setItemStyle(m_options.dropItemStyle);
    m_button->setUseBorder(m_options.useBorder.value_or(false));
    m_button->setUnderline(m_options.underline);
}

std::optional<SDropDownModel> SDropDown::currentEntry() const
{
    const int index = m_button->currentIndex();
    if (index < 0 || index >= m_entries.size())
        return std::nullopt;
    return m_entries.at(index);
}

QString SDropDown::shownText() const
{
    return m_button->shownText();
}

// ---- SDropSearchNotifier -----------------------------------------------------------------

SDropSearchNotifier::SDropSearchNotifier(QList<SDropModel> items,
                                         std::optional<SDropModel> selected,
                                         SearchFunction onSearch, OnChange onChange,
                                         QObject *parent)
    : ChangeNotifier(parent)
    , m_selected(std::move(selected))
    , m_onSearch(std::move(onSearch))
    , m_onChange(std::move(onChange))
    , m_items(std::move(items))
{}

void SDropSearchNotifier::setSearchText(const QString &text)
{
    if (text == m_searchText)
        return;
    m_searchText = text;
    emit searchTextChanged(text);
}

void SDropSearchNotifier::setLoading(bool loading)
{
    // Clearing the flag is silent, so a caller that clears it must redraw or notify by itself.
    const bool wasClear = !m_loading;
    m_loading = loading;
    if (loading && wasClear)
        notifyListeners();
}

void SDropSearchNotifier::update(QList<SDropModel> rows)
{
    m_results = std::move(rows);
    m_loading = false;
    notifyListeners();
}

QList<SDropModel> SDropSearchNotifier::shownRows() const
{
    // The test uses the untrimmed text: a box holding just spaces shows the results, which
    // runSearch() empties for it.
    return m_searchText.isEmpty() ? m_items : m_results;
}

// ---- SDropDownSearch ---------------------------------------------------------------------

SDropDownSearch::SDropDownSearch(QList<SDropModel> items, std::optional<SDropModel> selected,
                                 SDropSearchNotifier::SearchFunction onSearch,
                                 SDropSearchNotifier::OnChange onChange, QWidget *parent)
    : QWidget(parent)
    , m_notifier(std::make_unique<SDropSearchNotifier>(std::move(items), std::move(selected),
                                                       std::move(onSearch), std::move(onChange)))
    , m_scheduler(&defaultScheduler())
{
    setFixedHeight(kFieldHeight);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 1, 0, 1);
    auto *frame = new SearchFieldFrame(this);
    // Mouse events pass through the frame and its children to this widget, whose mousePressEvent()
    // opens the panel.
    frame->setAttribute(Qt::WA_TransparentForMouseEvents);
    outer->addWidget(frame);
    auto *row = new QHBoxLayout(frame);
    row->setContentsMargins(8, 0, 8, 0);
    row->setSpacing(0);
    m_label = new ShrinkLabel(QString(), frame);
    m_label->setMaxLines(1);
    m_label->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
    row->addWidget(m_label, 1);
    auto *arrow = new IconView(kArrowDown, 15, style::scheme().textColor(), frame);
    row->addWidget(arrow);
    row->addSpacing(5);
    m_spinner = new BusySpinner(20, BusySpinner::Look{2}, frame);
    row->addWidget(m_spinner);

    connect(m_notifier.get(), &SDropSearchNotifier::changed, this, [this] {
        refreshField();
        refreshPanel();
    });
    connect(m_notifier.get(), &SDropSearchNotifier::searchTextChanged, this,
            &SDropDownSearch::onSearchTextChanged);
    refreshField();
    style::followTheme(this, [this, arrow] {
        arrow->setColor(style::scheme().textColor());
        refreshField();
    });
}

SDropDownSearch::~SDropDownSearch()
{
    m_searchTimer.reset();
    m_holdTimer.reset();
    m_focusTimer.reset();
    if (m_overlay)
        delete m_overlay;
}

void SDropDownSearch::setScheduler(core::Scheduler *scheduler)
{
    m_scheduler = scheduler ? scheduler : &defaultScheduler();
}

void SDropDownSearch::setHint(const QString &hint)
{
    m_hint = hint;
    refreshField();
}

QWidget *SDropDownSearch::panel() const
{
    return m_overlay ? m_overlay->panel() : nullptr;
}

QString SDropDownSearch::shownText() const
{
    return m_label->text();
}

void SDropDownSearch::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // A left-over loading flag is cleared without a notification, hence the refreshField() below,
    // which hides the spinner.
    m_notifier->setLoading(false);
    open();
    refreshField();
}

void SDropDownSearch::open()
{
    // Starts from a closed state, so a click on an open field builds a new panel. The search text
    // lives in the notifier and is put back into the new box.
    close();
    m_justSelected = false;
    m_searchTimer.reset();
    m_searchPending = false;

    auto *panel = new QFrame;
    panel->setObjectName(QStringLiteral("dropSearchPanel"));
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(
        QStringLiteral("#dropSearchPanel { background-color: %1; border-radius: 4px; }")
            .arg(style::scheme().surface.name(QColor::HexArgb)));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    m_searchBox = new QLineEdit(panel);
    m_searchBox->setText(m_notifier->searchText());
    auto *boxHolder = new QWidget(panel);
    auto *boxLayout = new QVBoxLayout(boxHolder);
    boxLayout->setContentsMargins(8, 8, 8, 8);
    boxLayout->addWidget(m_searchBox);
    layout->addWidget(boxHolder);
    m_list = new QListWidget(panel);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    layout->addWidget(m_list, 1);
    // The signal textEdited reports typing but not setText(), so text written into the box by this
    // class does not come back as a change.
    connect(m_searchBox, &QLineEdit::textEdited, m_notifier.get(),
            &SDropSearchNotifier::setSearchText);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem *item) { pick(m_list->row(item)); });

    m_overlay = new DropOverlay(this, panel, kPanelGap);
    connect(m_overlay, &DropOverlay::dismissed, this, &SDropDownSearch::close);
    refreshPanel();

    // The box takes the focus once the panel is on screen.
    QPointer<QLineEdit> box = m_searchBox;
    m_focusTimer = m_scheduler->singleShot(std::chrono::milliseconds(10), [box] {
        if (!box)
            return;
        box->setFocus();
        box->end(false);
    });
}

void SDropDownSearch::close()
{
    m_focusTimer.reset();
    if (!m_overlay)
        return;
    // The overlay may be the sender of the signal that led here, so it is hidden now and deleted
    // from the event loop. The pointers are cleared at once, which makes isOpen() false and lets
    // refreshPanel() skip the panel.
    m_overlay->hide();
    m_overlay->deleteLater();
    m_overlay = nullptr;
    m_searchBox = nullptr;
    m_list = nullptr;
}

void SDropDownSearch::onSearchTextChanged()
{
    // Text set through the notifier has to reach the box. When it came from typing the two already
    // agree, and writing it again would move the cursor.
    if (m_searchBox && m_searchBox->text() != m_notifier->searchText())
        m_searchBox->setText(m_notifier->searchText());
    if (m_justSelected)
        return;
    // The first change is searched at once; further typing before that search started waits
    // for a pause.
    const auto delay = m_searchPending ? kRestartDelay : std::chrono::milliseconds(0);
    // Replacing the timer restarts the wait. Typing "a", then "b" before the first timer has
    // fired, drops that timer and searches "ab" after 500 ms; had the search for "a" already
    // started, "ab" would be scheduled with 0 ms.
    m_searchTimer.reset();
    m_searchPending = true;
    m_notifier->setLoading(true);
    m_searchTimer = m_scheduler->singleShot(delay, [this] {
        m_searchPending = false;
        core::fireAndForget(runSearch(m_notifier->searchText(), m_searches.next()),
                            "drop-down search");
    });
    refreshField();
}

QCoro::Task<> SDropDownSearch::runSearch(QString text, quint64 generation)
{
    // The widget can be destroyed while the search is awaited; this pointer is what may be
    // examined afterwards.
    QPointer<SDropDownSearch> self = this;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        m_notifier->update({});
        co_return;
    }
    // A copy in the coroutine frame keeps the function, and whatever its lambda captured, alive
    // while its task is suspended, even if the notifier is gone by then.
    const SDropSearchNotifier::SearchFunction search = m_notifier->onSearch();
    // Stays empty on failure, which sets a failed search apart from one that found no rows.
    std::optional<QList<SDropModel>> rows;
    try {
        rows = co_await search(trimmed);
    } catch (const std::exception &error) {
        qCWarning(lcDropDown) << "drop-down search failed:" << error.what();
    } catch (...) {
        qCWarning(lcDropDown) << "drop-down search failed";
    }
    // The pointer is tested first because m_searches is a member. An overtaken search leaves the
    // rows and the loading flag alone, since both belong to the newer one.
    if (!self || !m_searches.isCurrent(generation))
        co_return;
    if (rows) {
        m_notifier->update(std::move(*rows));
    } else {
        m_notifier->setLoading(false);
        // Clearing the flag tells nobody, so the spinner would keep showing without this call; the
        // earlier results stay in the list.
        m_notifier->notifyListeners();
    }
}

void SDropDownSearch::pick(int row)
{
    const QList<SDropModel> rows = m_notifier->shownRows();
    if (row < 0 || row >= rows.size())
        return;
    m_searchTimer.reset();
    m_searchPending = false;
    // Set before the page is called, so a search text it changes in response starts no search.
    m_justSelected = true;
    const SDropModel picked = rows.at(row);
    m_notifier->setSelected(picked);
    if (m_notifier->onChange())
        m_notifier->onChange()(picked);
    // Closed before the notification, so the redraw that follows finds no panel and touches just
    // the field.
    close();
    m_notifier->notifyListeners();
    m_holdTimer = m_scheduler->singleShot(kJustSelectedHold, [this] { m_justSelected = false; });
}

void SDropDownSearch::refreshField()
{
    const std::optional<SDropModel> selected = m_notifier->selected();
    const bool named = selected && !selected->name.isEmpty();
    m_label->setText(named ? selected->name : m_hint);
    const TextStyle text = dropBodyMedium();
    m_label->setFontSizeRange(2, std::min(text.size, 12));
    m_label->setColor(named ? text.color : style::withOpacity(text.color, 0.6));
    m_spinner->setVisible(m_notifier->isLoading());
}

void SDropDownSearch::refreshPanel()
{
    if (!m_overlay || !m_list)
        return;
    const QList<SDropModel> rows = m_notifier->shownRows();
    m_list->clear();
    for (const SDropModel &row : rows) {
        auto *item = new QListWidgetItem(row.name, m_list);
        item->setSizeHint(QSize(0, kRowHeight));
    }
    // Three rows give 20 + 3 * 50 = 170, an empty list 20 + 20 = 40.
    const int extent = rows.isEmpty() ? kPanelExtra : int(rows.size()) * kPanelRowExtent;
    m_overlay->setPanelHeight(kPanelExtra + extent);
}

} // namespace widget
