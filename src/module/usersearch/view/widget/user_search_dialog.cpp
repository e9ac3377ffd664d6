/*
 * Builds the member search dialog and runs its searches. A change of the field goes through
 * onSearchChanged, which starts a pause for letters, while a submit skips that pause; both end in
 * executeSearch, which awaits the search function given in the setup. clearResults, setLoading and
 * showFailure decide which page of m_body is shown, with m_loading telling whether the progress
 * page must stay. A chosen entry is copied to m_chosen before the dialog closes, and the opener
 * reads it from there afterwards.
 */
#include "module/usersearch/view/widget/user_search_dialog.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/usersearch/usersearch_constants.h"
#include "module/usersearch/view/widget/user_result_list.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/input/input_formatters.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QProgressBar>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace usersearch {

namespace {

// The values are page indexes of m_body, so they must keep the order in which the constructor adds
// the pages: list, loading, failure.
enum Page { kListPage, kLoadingPage, kFailurePage };

//! The default pause: a single-shot QTimer.
class TimerDelay final : public SearchDelay
{
public:
    TimerDelay() { m_timer.setSingleShot(true); }
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override
    {
        // Each start connects a new callback. Without dropping the old connection first, one
        // timeout would also run the callbacks of earlier starts, with their outdated texts.
        m_timer.disconnect();
        QObject::connect(&m_timer, &QTimer::timeout, std::move(fire));
        // Starting a running timer restarts it, so the full delay counts from the latest call.
        m_timer.start(delay);
    }
    void cancel() override { m_timer.stop(); }
    bool isPending() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// Tells numbers from names by the first character alone: "5A" counts as a number, "A5" does not.
// Only the digits 0 to 9 count, not those of other scripts, and a leading space hides a digit, so
// callers pass trimmed text.
bool startsWithDigit(const QString &text)
{
    return !text.isEmpty() && text.front() >= u'0' && text.front() <= u'9';
}

QToolButton *iconButton(const QString &name, const QString &objectName, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(objectName);
    button->setAutoRaise(true);
    button->setIconSize(QSize(22, 22));
    button->setIcon(tmpl::MaterialIcon::icon(name, widget::style::scheme().onSurface, 22));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

UserSearchDialog::UserSearchDialog(QWidget *window, Setup setup)
    : core::OverlayDialog(window, true)
    , m_setup(std::move(setup))
{
    setObjectName(QStringLiteral("userSearchDialog"));
    m_delay = m_setup.delay ? m_setup.delay() : std::make_unique<TimerDelay>();
    const widget::SchemeColors scheme = widget::style::scheme();

    auto *content = new QWidget(card());
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(8);

    auto *titleRow = new QHBoxLayout;
    m_title = new QLabel(m_setup.title.isEmpty() ? core::Lang::txt(QStringLiteral("bir_uye_secin"))
                                                 : m_setup.title,
                         content);
    m_title->setObjectName(QStringLiteral("userSearchTitle"));
    m_title->setFont(widget::style::font(22));
    m_title->setWordWrap(true);
    titleRow->addWidget(m_title, 1);
    m_closeButton = iconButton(QStringLiteral("close"), QStringLiteral("userSearchClose"), content);
    m_closeButton->setToolTip(core::Lang::txt(QStringLiteral("uye_arama_kapat")));
    connect(m_closeButton, &QToolButton::clicked, this, &QDialog::reject);
    titleRow->addWidget(m_closeButton, 0, Qt::AlignTop);
    column->addLayout(titleRow);

    auto *hint = new QLabel(searchFieldLabel(), content);
    hint->setObjectName(QStringLiteral("userSearchHint"));
    hint->setFont(widget::style::font(10));
    hint->setWordWrap(true);
    column->addWidget(hint);

    auto *searchRow = new QHBoxLayout;
    searchRow->setSpacing(4);
    m_field = new QLineEdit(content);
    m_field->setObjectName(QStringLiteral("userSearchField"));
    m_field->setValidator(new widget::UpperCaseTextFormatter(m_field));
    m_field->setFont(widget::style::font(14));
    m_field->setMinimumHeight(40);
    m_field->setStyleSheet(
        QStringLiteral("QLineEdit{border:1px solid %1;border-radius:8px;padding:4px 10px;"
                       "background:%2;color:%3;}QLineEdit:focus{border:2px solid %4;}")
            .arg(scheme.outline.isValid() ? scheme.outline.name() : QStringLiteral("#888888"),
                 scheme.surface.name(), scheme.onSurface.name(), scheme.primary.name()));
    m_field->setText(widget::UpperCaseTextFormatter::format(m_setup.text));
    searchRow->addWidget(m_field, 1);
    m_searchButton =
        iconButton(QStringLiteral("search"), QStringLiteral("userSearchSubmit"), content);
    m_searchButton->setToolTip(core::Lang::txt(QStringLiteral("ara")));
    connect(m_searchButton, &QToolButton::clicked, this, &UserSearchDialog::onSearchSubmitted);
    searchRow->addWidget(m_searchButton);
    m_clearButton =
        iconButton(QStringLiteral("backspace"), QStringLiteral("userSearchClear"), content);
    m_clearButton->setToolTip(core::Lang::txt(QStringLiteral("uye_arama_temizle")));
    // Clearing emits textChanged, so onSearchChanged does the rest: it cancels the pause, makes
    // running searches stale and empties the list.
    connect(m_clearButton, &QToolButton::clicked, this, [this] { m_field->clear(); });
    searchRow->addWidget(m_clearButton);
    column->addLayout(searchRow);

    m_body = new QStackedWidget(content);
    m_results = new UserResultModel(this);
    m_avatars = new AvatarStore(this);
    m_list = new QListView(m_body);
    m_list->setObjectName(QStringLiteral("userSearchResults"));
    m_list->setModel(m_results);
    m_list->setItemDelegate(new UserResultDelegate(m_results, m_avatars, m_list));
    // Rows are laid out a batch per turn of the event loop: a long list never stalls the
    // window, and only the rows on screen are ever painted.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(100);
    m_list->setResizeMode(QListView::Adjust);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->verticalScrollBar()->setSingleStep(20);
    m_list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setMouseTracking(true);
    m_list->viewport()->setAttribute(Qt::WA_Hover);
    m_list->viewport()->setAutoFillBackground(false);
    m_list->setStyleSheet(QStringLiteral("QListView{background:transparent;}"));
    // Depending on the platform, one click can emit both clicked and activated. choose() ignores
    // the second call, so both can be connected; activated also brings in the Enter key.
    connect(m_list, &QListView::clicked, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    connect(m_list, &QListView::activated, this,
            [this](const QModelIndex &index) { choose(index.row()); });
    // The store gives null while a picture loads, so the visible rows are painted again on arrival
    // and can then pick it up.
    connect(m_avatars, &AvatarStore::arrived, m_list->viewport(), qOverload<>(&QWidget::update));
    m_body->addWidget(m_list);

    auto *loading = new QWidget(m_body);
    auto *loadingColumn = new QVBoxLayout(loading);
    loadingColumn->setContentsMargins(0, 0, 0, 0);
    auto *progress =
        widget::busyBar(QStringLiteral("userSearchProgress"), loading, widget::kNativeBusyBar);
    progress->setMaximumHeight(6);
    auto *progressBox = new QWidget(loading);
    progressBox->setFixedHeight(50);
    auto *progressLayout = new QVBoxLayout(progressBox);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    progressLayout->addWidget(progress, 0, Qt::AlignVCenter);
    loadingColumn->addWidget(progressBox);
    loadingColumn->addStretch(1);
    m_body->addWidget(loading);

    m_failure = new QLabel(m_body);
    m_failure->setObjectName(QStringLiteral("userSearchFailure"));
    m_failure->setWordWrap(true);
    m_failure->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
    m_failure->setFont(widget::style::font(13));
    m_failure->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg((scheme.error.isValid() ? scheme.error : QColor(0xF4, 0x43, 0x36)).name()));
    m_body->addWidget(m_failure);
    column->addWidget(m_body, 1);
    cardLayout()->addWidget(content, 1);

    // Spaces alone count as no text, as they do for the search itself: with "  " in the field both
    // buttons stay hidden.
    const auto updateButtons = [this](const QString &text) {
        const bool any = !text.trimmed().isEmpty();
        m_searchButton->setVisible(any);
        m_clearButton->setVisible(any);
    };
    // The kept text was set before textChanged was connected. That way it neither starts a pause
    // nor goes back to keepText, but the buttons need this one call to match it.
    updateButtons(m_field->text());
    connect(m_field, &QLineEdit::textChanged, this, updateButtons);
    connect(m_field, &QLineEdit::textChanged, this, &UserSearchDialog::onSearchChanged);
    connect(m_field, &QLineEdit::returnPressed, this, &UserSearchDialog::onSearchSubmitted);

    // A third of the window on large screens, half on small and medium ones, all of it on the
    // smallest; as tall as the window allows.
    const QSize room = window ? window->size() - QSize(32, 32) : QSize(600, 700);
    const int width =
        window ? int(tmpl::Template::getResponsiveWidth(window, 6, {.sm = 6, .lg = 4, .xl = 4}))
               : room.width();
    // The card is at least 280 wide but never larger than the room. In a window 300 wide the room
    // is 268, so the minimum of 280 is cut back to 268.
    const QSize cardSize = QSize(std::max(width, 280), room.height()).boundedTo(room);
    setCardMaximumSize(cardSize);
    card()->setFixedSize(cardSize);
}

UserSearchDialog::~UserSearchDialog()
{
    // The pending callback holds a plain pointer to this dialog, so it must not fire once
    // destruction has begun.
    m_delay->cancel();
}

QString UserSearchDialog::searchFieldLabel()
{
    return QStringList{core::Lang::txt(QStringLiteral("kullanici_adi_yazin")),
                       core::Lang::txt(QStringLiteral("sirket_adi")),
                       core::Lang::txt(QStringLiteral("tel")),
                       core::Lang::txt(QStringLiteral("rfid_kart")),
                       core::Lang::txt(QStringLiteral("vatandaslik_no")),
                       core::Lang::txt(QStringLiteral("baglanti_id"))}
        .join(QStringLiteral(" / "));
}

QString UserSearchDialog::title() const
{
    return m_title->text();
}

QString UserSearchDialog::failureText() const
{
    // The label may hold text while another page is in front, so the page decides whether there is
    // a failure to report.
    return m_body->currentIndex() == kFailurePage ? m_failure->text() : QString();
}

void UserSearchDialog::showEvent(QShowEvent *event)
{
    core::OverlayDialog::showEvent(event);
    // A dialog can receive further show events, for instance after being hidden. Only the first
    // one may select the text and repeat the search.
    if (m_opened)
        return;
    m_opened = true;
    // After the first frame: the field takes the focus, and a text kept from an earlier
    // opening is searched again as if submitted. The kept text is selected, so that what the
    // user types next replaces it instead of joining it.
    QTimer::singleShot(0, this, [this] {
        m_field->setFocus();
        m_field->selectAll();
        if (!m_field->text().trimmed().isEmpty())
            onSearchSubmitted();
    });
}

void UserSearchDialog::choose(int row)
{
    // The first choice stands: a second signal for the same click, or a click while the dialog
    // closes, changes nothing. The row test also covers an invalid index, whose row is -1.
    if (m_chosen || row < 0 || row >= m_results->rowCount())
        return;
    // Copied, not referenced, because the model's records go with the dialog. It is set before
    // closing, since whoever waits for the close reads chosen() next.
    m_chosen = m_results->record(row);
    closeWith(QVariant());
}

void UserSearchDialog::onSearchChanged(const QString &text)
{
    // Kept before any early return and without trimming, so an emptied field is remembered as
    // empty and the next opening does not bring back the old text.
    if (m_setup.keepText)
        m_setup.keepText(text);
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || startsWithDigit(trimmed)) {
        // Numbers are searched only when submitted. A pause still running, or a search still on
        // its way, is for a text that is no longer in the field: neither may fill the list.
        m_delay->cancel();
        // Cancelling the pause stops only a search that has not begun. One already sent cannot be
        // called back from here, so its result is made stale instead.
        if (m_setup.forget)
            m_setup.forget();
        clearResults();
        // A stale search returns without touching the page, so the progress page has to be left
        // here. clearResults() alone would keep it, because m_loading is still true at that point.
        setLoading(false);
        return;
    }
    // Every further change restarts the pause with its own text: typing "AY" and then "AYS" before
    // it ends searches only "AYS". There is no length test on this path, so a single letter is
    // searched too.
    m_delay->start(kSearchDelay, [this, trimmed] {
        core::fireAndForget(executeSearch(trimmed), "member search");
    });
}

void UserSearchDialog::onSearchSubmitted()
{
    const QString trimmed = m_field->text().trimmed();
    // Counted after trimming, so spaces do not help a short text over the limit. Numbers pass here
    // as well as letters; this is the way a number gets searched.
    if (trimmed.size() < kMinSubmitLength) {
        clearResults();
        return;
    }
    // Otherwise the pause started by the last keystroke would search the same text a second time.
    m_delay->cancel();
    core::fireAndForget(executeSearch(trimmed), "member search");
}

void UserSearchDialog::clearResults()
{
    m_results->clear();
    m_failure->clear();
    // While a search is on its way the progress page stays, so a following search does not flash
    // an empty list in between. Otherwise this also leaves the failure page.
    if (!m_loading)
        m_body->setCurrentIndex(kListPage);
}

void UserSearchDialog::setLoading(bool loading)
{
    m_loading = loading;
    if (loading)
        m_body->setCurrentIndex(kLoadingPage);
    else if (m_body->currentIndex() == kLoadingPage)
        m_body->setCurrentIndex(kListPage);
}

void UserSearchDialog::showFailure(const QString &message)
{
    // Shown in place of the list, so that it cannot read as "nobody found", and as the
    // system-error toast.
    m_failure->setText(message);
    m_body->setCurrentIndex(kFailurePage);
    widget::Template::showSystemError(this, QVariant(message));
}

// The text is taken by value because the coroutine outlives the call that started it, and a
// reference could dangle after the first suspension.
QCoro::Task<> UserSearchDialog::executeSearch(QString text)
{
    if (!isVisible() || !m_setup.search)
        co_return;
    // The dialog can be destroyed during the wait, so no member may be touched afterwards until
    // this pointer has been tested.
    QPointer<UserSearchDialog> self(this);
    // A copy in the coroutine's frame keeps the function alive during the wait even if m_setup
    // goes with the dialog.
    const Search search = m_setup.search;
    clearResults();
    setLoading(true);
    std::optional<core::RestResult> outcome = co_await search(std::move(text));
    // Closed meanwhile, or superseded by a later search: nothing changes.
    if (!self || !isVisible() || !outcome)
        co_return;
    // Reached only by a search that is still current. A superseded one has returned above with the
    // progress page untouched, since that page now belongs to the later search.
    setLoading(false);
    if (outcome->success) {
        // The right is asked for with each result, not once at opening, and holds for all rows of
        // that result.
        const bool showBalance =
            !core::AccountService::yetkiHatasi(kModuleName, QString(kShowBalance));
        m_results->setRecords(std::move(outcome->items), showBalance);
        m_list->scrollToTop();
        m_body->setCurrentIndex(kListPage);
    } else {
        showFailure(outcome->messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))));
    }
    // The focus returns to the field after success and failure alike, so the user can go on
    // typing.
    m_field->setFocus();
    emit searchFinished();
}

} // namespace usersearch
