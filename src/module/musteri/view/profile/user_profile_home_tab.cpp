/*
 * Shows the home tab of a member profile: it asks the provider for the member's home data and
 * turns the reply into a column of panels. One stacked widget holds three pages (progress, error,
 * scrollable content), and the page on top is the tab's visible state. Each load shows the
 * progress page, waits for the reply and ends in the content or the error page, unless a newer
 * load has started or the tab is gone. The retry button, the profile buttons, the hooked panels
 * and a closed lead lead back to the same load, so the body is rebuilt whole and never patched.
 * The helpers in the unnamed namespace build the cells, links and cards that the body is put
 * together from.
 */
#include "module/musteri/view/profile/user_profile_home_tab.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/json_key_order.h"
#include "core/module/module_manager.h"
#include "core/session/account_model.h"
#include "module/musteri/api/musteri_provider.h"
#include "module/musteri/public/profile_home_tab.h"
#include "module/musteri/view/profile/profile_buttons.h"
#include "module/musteri/view/widget/customer_form_parts.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/chart/chart_data.h"
#include "widget/chart/column_chart.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/shrink_label.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/s_phone.h"

#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace musteri {

using core::Lang;

namespace {

Q_LOGGING_CATEGORY(lcProfileHome, "stravon.musteri.profilehome")

// Logged outside the coroutine: the logging macro's local would live in its frame.
void logProfileHomeFailure(const QString &text)
{
    // Without noquote the stream would wrap the text in quotation marks and write its line breaks
    // as escapes.
    qCWarning(lcProfileHome).noquote() << "[profile home] load failed:" << text;
}

// Labels and values of a pair share this height, so both sides of a row line up; rows that may
// grow use it as the minimum of the value instead.
constexpr int kHomeTabCellHeight = 55;
constexpr int kHomeTabChartHeight = 200;
constexpr int kHomeTabSnackMs = 1500;
// A press held this long counts as a long press; a release before it counts as a tap.
constexpr int kHomeTabLongPressMs = 600;
// Serves twice: as the text for a missing person and as the separator between date and name in the
// interview line, so a change here shows in both.
const QString kHomeTabMissing = QStringLiteral(" - ");

// The page's leading edge as an absolute side: member data is often Latin text in an Arabic page,
// and a label would otherwise align it by its own direction, next to the neighbouring cell.
Qt::Alignment homeTabLeading()
{
    // Without AlignAbsolute Qt swaps left and right in a right-to-left widget, so the right side
    // picked here for an Arabic page would come out on the left.
    return Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

// A phone number reads left to right in every page: a left-to-right mark in front keeps its
// "+" and groups in order.
QString homeTabPhoneText(const QString &number)
{
    // An empty number stays empty rather than becoming a lone invisible mark, so the text still
    // tests as empty.
    return number.isEmpty() ? number : QChar(0x200E) + number;
}

QString homeTabTxt(const char *key)
{
    // Keys passed here must be Latin-1. A key with a letter outside it, such as the dotless i in
    // the copied-number text, has to go to Lang::txt as a QStringLiteral.
    return Lang::txt(QString::fromLatin1(key));
}

// The muted colour of values and secondary lines; a scheme without a valid onSurfaceVariant falls
// back to the normal text colour.
QColor homeTabSoftText()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    return colors.onSurfaceVariant.isValid() ? colors.onSurfaceVariant : colors.onSurface;
}

QLabel *homeTabIcon(const QString &name, const QColor &color, int size)
{
    auto *icon = new QLabel;
    icon->setFixedSize(size, size);
    // The colour is painted into the pixmap, so a changed theme shows on an icon only after the
    // widget holding it is built again.
    icon->setPixmap(tmpl::MaterialIcon::pixmap(name, color, size, icon->devicePixelRatioF()));
    return icon;
}

// A full-width primary panel around `content`.
QWidget *homeTabPanel(QWidget *content, const QString &objectName)
{
    auto *panel = new widget::SContentPrimaryContainer(content);
    panel->setObjectName(objectName);
    // Maximum makes the size hint the upper limit of the height: a panel never swells to fill a
    // tall tab, and the spare room goes to the stretch at the end of the column.
    panel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return panel;
}

// Hands back two things: the grid as the return value for adding cells, and the widget it lays out
// through `holder`. That widget has no parent yet, so the caller must place it in a panel.
widget::ResponsiveGridLayout *homeTabGrid(QWidget **holder)
{
    *holder = new QWidget;
    auto *grid = new widget::ResponsiveGridLayout(*holder);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setGutters(8, 4);
    return grid;
}

QWidget *homeTabLabel(const QString &icon, const QString &text, bool fixedHeight = true)
{
    auto *label = new FormFieldLabel(icon, text);
    // The object name carries the text as shown, not its key, so a lookup by name has to use the
    // text of the current language.
    label->setObjectName(QStringLiteral("label_") + text);
    if (fixedHeight)
        label->setFixedHeight(kHomeTabCellHeight);
    return label;
}

// A value in the lighter style; `grows` lets it take the height of its text (at least a cell).
QLabel *homeTabValue(const QString &text, const QString &objectName, bool grows = false)
{
    auto *value = new QLabel(text);
    value->setObjectName(objectName);
    value->setWordWrap(true);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    value->setAlignment(homeTabLeading() | Qt::AlignVCenter);
    // Starts from the label's own palette and replaces one role, so the other colours stay;
    // callers such as homeTabBalance override the same role again afterwards.
    QPalette palette = value->palette();
    palette.setColor(QPalette::WindowText, homeTabSoftText());
    value->setPalette(palette);
    if (grows)
        value->setMinimumHeight(kHomeTabCellHeight);
    else
        value->setFixedHeight(kHomeTabCellHeight);
    return value;
}

// A balance as every page shows it: coloured by its side, kept left to right in an Arabic line so
// that the sign stays in front of the figure.
QLabel *homeTabBalance(const QString &text, tmpl::BalanceSide side, const QString &objectName)
{
    // The two characters are an isolate pair (left-to-right isolate and its end). Without them a
    // text like "-150" in a right-to-left line could show its minus behind the figure. They stay
    // in the label, so its text() is two characters longer than the balance passed in.
    QLabel *value = homeTabValue(QChar(0x2066) + text + QChar(0x2069), objectName);
    QPalette palette = value->palette();
    palette.setColor(QPalette::WindowText, tmpl::Template::balanceColor(side, homeTabSoftText(),
                                                                        tmpl::getColors().surface));
    value->setPalette(palette);
    return value;
}

// The phone number: a tap copies it, a long press (or the context click) opens the chat link.
class HomeTabPhoneValue final : public QWidget
{
public:
    // Both callbacks are called without a check, so they must not be empty. The timer's state
    // decides between them: while it runs, the press can still become a tap.
    HomeTabPhoneValue(const QString &number, std::function<void()> tap,
                      std::function<void()> longPress)
        : m_tap(std::move(tap))
        , m_longPress(std::move(longPress))
    {
        setObjectName(QStringLiteral("profilePhone"));
        auto *layout = new QHBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *text = new widget::ShrinkLabel(homeTabPhoneText(number));
        text->setObjectName(QStringLiteral("profilePhoneText"));
        text->setMaxLines(1);
        text->setFontSizeRange(8, 15);
        text->setColor(homeTabSoftText());
        // A phone number reads left to right also in a right-to-left page, at the page's
        // leading edge.
        text->setLayoutDirection(Qt::LeftToRight);
        // The label's direction is left to right for the number's sake, so only the absolute side
        // from homeTabLeading keeps it at the right edge of a right-to-left page.
        text->setAlignment(homeTabLeading() | Qt::AlignVCenter);
        layout->addWidget(text);
        setFixedHeight(kHomeTabCellHeight);
        setCursor(Qt::PointingHandCursor);
        m_timer.setSingleShot(true);
        m_timer.setInterval(kHomeTabLongPressMs);
        // The timer fires once while the button is still down, so the long press acts at 600 ms
        // and does not wait for the release.
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] { m_longPress(); });
    }

protected:
    void mousePressEvent(QMouseEvent *event) override
    {
        // A left press only starts the clock. A right press acts at once and leaves the timer
        // alone, so its release does nothing.
        if (event->button() == Qt::LeftButton)
            m_timer.start();
        else if (event->button() == Qt::RightButton)
            m_longPress();
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // A release after the long press fired is the end of that press, not a tap.
        if (event->button() == Qt::LeftButton && m_timer.isActive()) {
            // Stopping the timer comes first, or the long press would still fire after a short
            // tap. Released at 300 ms, the timer is running and the tap counts; released at 700
            // ms, it ran out at 600 and this block is skipped. A release outside the widget stops
            // the timer and calls nothing.
            m_timer.stop();
            if (rect().contains(event->position().toPoint()))
                m_tap();
        }
        event->accept();
    }

private:
    std::function<void()> m_tap;
    std::function<void()> m_longPress;
    // Besides timing the press, its active state is the only record that a left press is still
    // undecided.
    QTimer m_timer;
};

// A text button opening a linked profile; " - " without one.
QWidget *homeTabPersonLink(QWidget *context, const std::optional<ProfilePerson> &person,
                           const QString &objectName, bool fixedHeight = true)
{
    // Three cases: no person gives the placeholder, a person without an id gives the name as plain
    // text because there is no profile to open, and a person with an id gives the button below.
    if (!person || person->objectId.isEmpty())
        return homeTabValue(person ? person->nameSurname : kHomeTabMissing, objectName);
    auto *button = new QPushButton(person->nameSurname);
    button->setObjectName(objectName);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    // The text-align of a style sheet names an absolute side, so the leading side has to be chosen
    // by hand here.
    const bool rtl = QGuiApplication::layoutDirection() == Qt::RightToLeft;
    button->setStyleSheet(
        QStringLiteral("QPushButton{color:%1;text-align:%2;border:none;"
                       "padding:0 4px;font-weight:500;}")
            .arg(tmpl::legibleOn(tmpl::getColors().primary, tmpl::getColors().surface).name(),
                 rtl ? QStringLiteral("right") : QStringLiteral("left")));
    if (fixedHeight)
        button->setFixedHeight(kHomeTabCellHeight);
    button->setToolTip(person->nameSurname);
    // The click can come long after the build: the context is watched by a guarded pointer, and
    // the person is copied because the reference passed in may no longer be valid by then.
    QPointer<QWidget> from = context;
    const ProfilePerson target = *person;
    QObject::connect(button, &QPushButton::clicked, button, [from, target] {
        if (!from)
            return;
        // The coroutine lambda captures nothing and takes its data as parameters. Parameters are
        // copied into the coroutine frame, while captures would vanish with the temporary lambda
        // at the first suspension.
        core::fireAndForget(
            [](QWidget *at, ProfilePerson linked) -> QCoro::Task<> {
                auto opening =
                    core::Manager::openProfilePage(at, linked.objectId, linked.nameSurname);
                co_await std::move(opening);
            }(from, target),
            "open linked profile");
    });
    return button;
}

// A lead card: the whole panel reacts to a tap.
class HomeTabLeadCard final : public widget::SContentPrimaryContainer
{
public:
    // The tap callback must not be empty, as it is called unchecked. The content goes to the base
    // container, which draws the panel.
    HomeTabLeadCard(QWidget *content, std::function<void()> tap)
        : widget::SContentPrimaryContainer(content)
        , m_tap(std::move(tap))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // Dragging off the card before letting go cancels the tap, since the release point then
        // lies outside its rectangle.
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            m_tap();
        event->accept();
    }

private:
    std::function<void()> m_tap;
};

// `lines` switches wrapping on and caps the height: with 2 lines and a line spacing of 16 pixels
// the label is at most 34 high and the rest of the text is cut. With 1 line there is neither
// wrapping nor a cap.
QLabel *homeTabLine(const QString &text, const QColor &color, int weight = 400, int lines = 1)
{
    auto *label = new QLabel(text);
    QFont font = label->font();
    font.setWeight(QFont::Weight(weight));
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setWordWrap(lines > 1);
    label->setAlignment(homeTabLeading() | Qt::AlignVCenter);
    if (lines > 1)
        label->setMaximumHeight(label->fontMetrics().lineSpacing() * lines + 2);
    return label;
}

// Stacks category and status, the owner, an optional description and a footer into one card.
// `lead` is read only while building; what the tap needs must already be inside `tap`.
QWidget *homeTabLeadCard(const ProfileLead &lead, std::function<void()> tap)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);

    auto *top = new QHBoxLayout;
    top->addWidget(homeTabIcon(QStringLiteral("category"), colors.primary, 18));
    auto *category = homeTabLine(
        lead.categoryName ? *lead.categoryName : homeTabTxt("kategori_yok"), colors.onSurface, 600);
    category->setObjectName(QStringLiteral("leadCategory"));
    // Ignored takes the text's width out of the layout's reckoning, so a long category name is cut
    // instead of pushing the status badge out or widening the card.
    category->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    top->addWidget(category, 1);
    // The look tells whether its text is a language key or already the text to show; only a key
    // may go through the translation.
    const LeadStatusLook look = leadStatusLook(lead.status);
    auto *badge = new QLabel(look.translate ? Lang::txt(look.text) : look.text);
    badge->setObjectName(QStringLiteral("leadStatus"));
    // Fill and frame are the status colour at 10 and 30 percent opacity. They are written with
    // HexArgb, because the plain name() drops the alpha and would make the badge solid.
    QColor fill = look.color;
    fill.setAlphaF(0.1f);
    QColor frame = look.color;
    frame.setAlphaF(0.3f);
    badge->setStyleSheet(
        QStringLiteral("QLabel{color:%1;background:%2;border:1px solid %3;"
                       "border-radius:10px;padding:2px 10px;font-weight:700;}")
            .arg(look.color.name(), fill.name(QColor::HexArgb), frame.name(QColor::HexArgb)));
    top->addWidget(badge);
    column->addLayout(top);

    auto *owner = new QHBoxLayout;
    // A lead without an owner keeps the row but changes icon, colour and text, and both variants
    // use the same object name, so a lookup finds the line either way.
    if (!lead.ownerName.isEmpty()) {
        owner->addWidget(homeTabIcon(QStringLiteral("person"), QColor(0x1E, 0x88, 0xE5), 16));
        auto *name = homeTabLine(lead.ownerName, colors.onSurface);
        name->setObjectName(QStringLiteral("leadOwner"));
        owner->addWidget(name, 1);
    } else {
        owner->addWidget(homeTabIcon(QStringLiteral("person_off"), QColor(0xFB, 0x8C, 0x00), 16));
        auto *none = homeTabLine(homeTabTxt("temsilci_atanmamis"), QColor(0xE6, 0x51, 0x00), 700);
        none->setObjectName(QStringLiteral("leadOwner"));
        owner->addWidget(none, 1);
    }
    column->addLayout(owner);

    if (!lead.description.isEmpty()) {
        auto *notes = new QHBoxLayout;
        notes->addWidget(homeTabIcon(QStringLiteral("notes"), QColor(0x75, 0x75, 0x75), 16), 0,
                         Qt::AlignTop);
        // Two lines at most, so one long note cannot make its card much taller than the others.
        auto *text = homeTabLine(lead.description, QColor(0x75, 0x75, 0x75), 400, 2);
        text->setObjectName(QStringLiteral("leadDescription"));
        notes->addWidget(text, 1);
        column->addLayout(notes);
    }

    auto *footer = new QHBoxLayout;
    if (lead.sourceName) {
        footer->addWidget(homeTabIcon(QStringLiteral("source"), homeTabSoftText(), 14));
        footer->addWidget(homeTabLine(*lead.sourceName, homeTabSoftText()));
        footer->addSpacing(12);
    }
    footer->addWidget(homeTabIcon(QStringLiteral("schedule"), homeTabSoftText(), 14));
    // QLocale() follows the application's default locale, which may write dates with its own
    // digits, hence the pass through latinFigures. A lead without a creation time shows "-".
    auto *date =
        homeTabLine(lead.createdAt ? tmpl::Template::latinFigures(QLocale().toString(
                                         *lead.createdAt, QStringLiteral("dd.MM.yyyy HH:mm")))
                                   : QStringLiteral("-"),
                    homeTabSoftText());
    date->setObjectName(QStringLiteral("leadDate"));
    footer->addWidget(date);
    footer->addStretch(1);
    // The arrow points towards the end of the line, so it is picked by the page direction; a
    // pixmap is not mirrored by the layout.
    footer->addWidget(homeTabIcon(QGuiApplication::layoutDirection() == Qt::RightToLeft
                                      ? QStringLiteral("arrow_back_ios")
                                      : QStringLiteral("arrow_forward_ios"),
                                  homeTabSoftText(), 14));
    column->addLayout(footer);

    auto *card = new HomeTabLeadCard(content, std::move(tap));
    card->setObjectName(QStringLiteral("leadCard_") + lead.objectId);
    card->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    return card;
}

} // namespace

// Builds the three pages once; later loads only switch between them and exchange what the error
// and content pages hold.
UserProfileHomeTab::UserProfileHomeTab(const core::ServerRecord &member, QWidget *parent)
    : QWidget(parent)
    , m_member(member)
    , m_calls(std::make_shared<MusteriProvider>())
    , m_stack(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("userProfileHomeTab"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_stack);

    // Waiting: a primary panel holding a centred linear progress bar.
    m_progressPage = new QWidget;
    auto *progressLayout = new QVBoxLayout(m_progressPage);
    progressLayout->setContentsMargins(0, 0, 0, 0);
    auto *bar = widget::busyBar(QStringLiteral("profileProgress"), nullptr, widget::kNativeBusyBar);
    bar->setFixedHeight(4);
    auto *barHolder = new QWidget;
    auto *barLayout = new QVBoxLayout(barHolder);
    barLayout->setContentsMargins(0, 16, 0, 16);
    barLayout->addWidget(bar, 0, Qt::AlignVCenter);
    progressLayout->addWidget(homeTabPanel(barHolder, QStringLiteral("profileProgressPanel")));
    progressLayout->addStretch(1);
    m_stack->addWidget(m_progressPage);

    // Stays empty until the first failure; showError puts its view into m_errorHost.
    m_errorPage = new QWidget;
    m_errorHost = new QVBoxLayout(m_errorPage);
    m_errorHost->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_errorPage);

    m_scroll = new QScrollArea;
    m_scroll->setObjectName(QStringLiteral("profileHomeScroll"));
    // The body follows the width of the viewport, so the panels reflow and the horizontal scroll
    // bar can be switched off.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_stack->addWidget(m_scroll);

    // Has to come last: load() runs at once up to its first suspension and shows the progress
    // page, so the stack and its pages must exist by now.
    core::fireAndForget(load(), "profile home load");
}

UserProfileHomeTab::~UserProfileHomeTab()
{
    // Replies still under way find the tab gone and drop themselves.
    m_latest.invalidate();
}

// Starts a new load without waiting for one under way. The older one is not cancelled; its reply
// is dropped when it arrives, because its number is no longer current.
void UserProfileHomeTab::refreshPage()
{
    core::fireAndForget(load(), "profile home reload");
}

bool UserProfileHomeTab::isShowingProgress() const
{
    return m_stack->currentWidget() == m_progressPage;
}

bool UserProfileHomeTab::isShowingContent() const
{
    // m_content stays set while a reload shows the progress page and after a failed one, so the
    // pointer alone does not tell that content is visible; the current page must match too.
    return m_stack->currentWidget() == m_scroll && m_content;
}

bool UserProfileHomeTab::isShowingError() const
{
    // The old error view also survives into the next load, until showBody or another showError
    // retires it, hence the check of both page and view.
    return m_stack->currentWidget() == m_errorPage && m_errorView;
}

// One round of request and display. Everything before the co_await runs in the caller's turn;
// after it the tab may have been destroyed, so members are reached only through `self`.
QCoro::Task<> UserProfileHomeTab::load()
{
    // Each load takes its own number. If a first load holds 1 and a refresh takes 2, the reply for
    // 1 is ignored whether it arrives before or after the other.
    const quint64 generation = m_latest.next();
    ++m_loads;
    showProgress();
    QPointer<UserProfileHomeTab> self = this;
    // The frame keeps its own share of the provider and a copy of the id, so neither disappears if
    // the tab is closed while the request is running.
    const std::shared_ptr<MusteriProvider> calls = m_calls;
    const QString memberId = m_member.objectId();
    core::RestResult result;
    try {
        auto request = calls->getUserProfileHome(memberId);
        result = co_await std::move(request);
    } catch (const std::exception &error) {
        // An exception becomes an ordinary failed result, so it passes the same check for a newer
        // load and ends in the error page, not with the progress bar running on.
        result = core::RestResult::failure(QString::fromUtf8(error.what()));
    }
    // A later load (a refresh while this one was under way) owns the tab now.
    if (!self || !self->m_latest.isCurrent(generation))
        co_return;
    if (!result.success) {
        self->showError(result);
        co_return;
    }
    // QJsonObject sorts its keys, which loses the order in which the server sent the custom
    // fields. That order is therefore read from the raw reply text, along the path result,
    // bilgiler, customFields.
    self->showBody(
        result.result.toObject(),
        core::jsonKeyOrder(result.replyText, {QStringLiteral("result"), QStringLiteral("bilgiler"),
                                              QStringLiteral("customFields")}));
}

void UserProfileHomeTab::showProgress()
{
    m_stack->setCurrentWidget(m_progressPage);
}

// Works on a copy of the result, whose message is filled in from the envelope or the generic text,
// so the log and the view get the same non-empty text.
void UserProfileHomeTab::showError(const core::RestResult &result)
{
    core::RestResult shown = result;
    // A failed envelope may carry its text as "error" or "message" without the request layer
    // taking it over; the generic text only when it has none.
    const QJsonObject envelope = result.rawData.toObject();
    // The first usable text wins, "error" before "message". Values that are no string or only
    // blanks are passed over, and a message already present ends the loop at once. If the raw data
    // is no object, the envelope is empty and nothing is found.
    for (const char *key : {"error", "message"}) {
        if (shown.message && !shown.message->isEmpty())
            break;
        const QJsonValue text = envelope.value(QLatin1String(key));
        if (text.isString() && !text.toString().trimmed().isEmpty())
            shown.message = text.toString();
    }
    if (!shown.message || shown.message->isEmpty())
        shown.message = homeTabTxt("islem_basarisiz_oldu");
    logProfileHomeFailure(*shown.message);
    widget::retireWidget(m_errorView);
    QPointer<UserProfileHomeTab> self = this;
    // A tap starts a load and turns to the progress page, but the button and its view stay in
    // place until the next outcome, so they are not removed in the middle of their own click.
    auto *retry = new widget::SButton(homeTabTxt("tekrar_dene"), {.onTab = [self] {
                                          if (self)
                                              self->refreshPage();
                                      }});
    retry->setObjectName(QStringLiteral("retryButton"));
    auto *view = new shell::ApiErrorWidget(shown, retry);
    view->setObjectName(QStringLiteral("loadErrorView"));
    m_errorHost->addWidget(view, 1);
    m_errorView = view;
    m_retry = retry;
    m_stack->setCurrentWidget(m_errorPage);
}

void UserProfileHomeTab::showBody(const QJsonObject &result, const QStringList &customFieldOrder)
{
    // The parsed data is kept in the tab, and buildBody reads it by reference. The next reply
    // replaces it, so callbacks that outlive the build must hold copies.
    m_shown =
        ProfileHome::fromResult(result, homeTabTxt("gun"), homeTabTxt("dk"), customFieldOrder);
    if (m_errorView) {
        widget::retireWidget(m_errorView);
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    // The new body is finished before the old one is taken out. takeWidget gives the old one up to
    // the caller, so it must be deleted here; deleteLater lets a handler of an old widget that is
    // still running finish first.
    QWidget *body = buildBody(*m_shown);
    // The old panels go with the scroll area's old widget.
    if (QWidget *old = m_scroll->takeWidget())
        old->deleteLater();
    // The scroll area becomes the owner of the body, which buildBody returns without a parent.
    m_scroll->setWidget(body);
    m_content = body;
    m_stack->setCurrentWidget(m_scroll);
}

// Returns false only when no valid link came out or the launcher refused it, and only then writes
// to `error`, which may be null. An empty number counts as done: nothing opens and true is
// returned.
bool UserProfileHomeTab::openWhatsApp(const QString &number, QString *error)
{
    if (number.isEmpty())
        return true;
    const QUrl link = widget::chatLink(number, widget::chatLinkBase());
    if (link.isValid() && widget::UrlLauncher::open(link))
        return true;
    if (error)
        *error = QStringLiteral("WhatsApp açılamadı!");
    return false;
}

// Builds the whole column anew from the parsed reply. The order of the blocks is the order on
// screen; the summary and the details are always there, the others only when there is something to
// show. Callbacks hold the guarded `self` and copies of values, since they can run after `home`
// has been replaced or the tab closed.
QWidget *UserProfileHomeTab::buildBody(const ProfileHome &home)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const QString memberId = m_member.objectId();
    QPointer<UserProfileHomeTab> self = this;
    const auto refresh = [self] {
        if (self)
            self->refreshPage();
    };

    auto *body = new QWidget;
    body->setObjectName(QStringLiteral("profileHomeBody"));
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 8, 8);
    column->setSpacing(10);

    // Built first, in the order the panels read them.
    QVariantMap hookArguments{{QStringLiteral("userId"), memberId},
                              {QStringLiteral("data"), home.result.toVariantMap()}};
    // The callback lets a hooked panel ask for a reload whatever value it passes. That reload
    // replaces the body, and with it the panel that asked.
    const QList<QWidget *> hookWidgets = core::ModuleManager::getHookWidgets(
        this, QStringLiteral("musteriprofile"), hookArguments, [self](const QVariant &) {
            if (self)
                self->refreshPage();
        });
    const QList<QWidget *> buttons = profileButtons(this, home.result, refresh);

    // 1. Warning.
    if (!home.warning.isEmpty()) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(homeTabIcon(QStringLiteral("warning"), QColor(0xE5, 0x39, 0x35), 28), 0,
                       Qt::AlignTop);
        auto *text = homeTabLine(home.warning, colors.onSurface, 500, 1000);
        text->setWordWrap(true);
        // homeTabLine limits the height by its line count; lifting the limit shows the warning in
        // full, however long it is.
        text->setMaximumHeight(QWIDGETSIZE_MAX);
        text->setObjectName(QStringLiteral("profileWarningText"));
        row->addWidget(text, 1);
        column->addWidget(homeTabPanel(content, QStringLiteral("profileWarningPanel")));
    }

    // 2. Blacklist: one panel per entry.
    for (const QString &reason : home.blacklistReasons) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        auto *square = new QLabel;
        square->setFixedSize(36, 36);
        square->setAlignment(Qt::AlignCenter);
        square->setStyleSheet(QStringLiteral("background:#E53935;border-radius:6px;"));
        square->setPixmap(tmpl::MaterialIcon::pixmap(QStringLiteral("warning"), Qt::white, 22,
                                                     square->devicePixelRatioF()));
        row->addWidget(square);
        auto *text = homeTabLine(reason, colors.onSurface, 500, 1000);
        text->setWordWrap(true);
        text->setMaximumHeight(QWIDGETSIZE_MAX);
        text->setObjectName(QStringLiteral("profileBlacklistReason"));
        row->addWidget(text, 1);
        column->addWidget(homeTabPanel(content, QStringLiteral("profileBlacklistPanel")));
    }

    // 3. Summary.
    {
        QWidget *grid = nullptr;
        widget::ResponsiveGridLayout *cells = homeTabGrid(&grid);
        const auto pair = [cells](QWidget *label, QWidget *value) {
            cells->addWidget(label, mdSpan(2));
            cells->addWidget(value, mdSpan(2));
        };
        QPointer<QWidget> context = this;
        // The copy is the plain number, without the direction mark the label shows, so the
        // clipboard and the chat link get clean digits.
        const QString number = home.gsmNo;
        pair(homeTabLabel(QStringLiteral("phone"), homeTabTxt("gsmNo")),
             new HomeTabPhoneValue(
                 number,
                 [context, number] {
                     // Without a number the tap does nothing, so no message claims that something
                     // was copied.
                     if (number.isEmpty() || !context)
                         return;
                     QGuiApplication::clipboard()->setText(number);
                     widget::ToastLayer::of(context)->show(
                         Lang::txt(QStringLiteral("numara_kopyalandı")) + QStringLiteral(": ") +
                             number,
                         tmpl::getColors().primary, kHomeTabSnackMs);
                 },
                 [number] { openWhatsApp(number); }));

        auto *status = homeTabValue(home.status, QStringLiteral("profileStatus"));
        QFont bold = status->font();
        bold.setBold(true);
        status->setFont(bold);
        // Replaces the soft colour set by homeTabValue with the colour of the membership status,
        // adjusted so that it can be read on the panel's surface.
        QPalette palette = status->palette();
        palette.setColor(QPalette::WindowText,
                         tmpl::legibleOn(membershipStatusColor(home.status), colors.surface));
        status->setPalette(palette);
        pair(homeTabLabel(QStringLiteral("info"), homeTabTxt("durum")), status);
        pair(homeTabLabel(QStringLiteral("contact_page"), homeTabTxt("satis_temsilci")),
             homeTabPersonLink(this, home.representative, QStringLiteral("profileRepresentative")));

        // The answer of yetkiHatasi is handed on unchanged, so visibleMoneyPairs has to read it in
        // that function's sense. It decides for each of the three pairs separately.
        const MoneyPairs money = visibleMoneyPairs([](const QString &module, const QString &key) {
            return core::AccountService::yetkiHatasi(module, key);
        });
        if (money.balance) {
            // Built by hand rather than with homeTabLabel, because a currency sign stands where
            // the icon would be. A reply without a sign shows "TL".
            auto *label = new QWidget;
            label->setObjectName(QStringLiteral("label_bakiye"));
            label->setFixedHeight(kHomeTabCellHeight);
            auto *row = new QHBoxLayout(label);
            row->setContentsMargins(0, 0, 0, 0);
            row->setSpacing(6);
            auto *sign =
                homeTabLine(home.currencySign.isEmpty() ? QStringLiteral("TL") : home.currencySign,
                            colors.primary, 700);
            QFont large = sign->font();
            large.setPixelSize(20);
            sign->setFont(large);
            row->addWidget(sign);
            auto *text = new widget::ShrinkLabel(homeTabTxt("bakiye"));
            text->setMaxLines(1);
            text->setFontSizeRange(8, 18);
            text->setWeight(500);
            text->setColor(colors.onSurface);
            text->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
            row->addWidget(text, 1);
            pair(label, homeTabBalance(home.balanceText, home.balanceSide,
                                       QStringLiteral("profileBalance")));
        }
        if (money.wallet) {
            pair(homeTabLabel(QStringLiteral("account_balance_wallet"), homeTabTxt("sanal_cuzdan")),
                 homeTabBalance(home.walletText, home.walletSide, QStringLiteral("profileWallet")));
        }
        if (money.instalment) {
            pair(homeTabLabel(QStringLiteral("calendar_month"), homeTabTxt("taksit")),
                 homeTabValue(home.instalmentText, QStringLiteral("profileInstalment")));
        }
        column->addWidget(homeTabPanel(grid, QStringLiteral("profileSummaryPanel")));
    }

    // 4. Leads.
    if (!home.leads.isEmpty()) {
        auto *leads = new QWidget;
        leads->setObjectName(QStringLiteral("profileLeadsPanel"));
        auto *list = new QVBoxLayout(leads);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(8);
        for (const ProfileLead &lead : home.leads) {
            // The id is copied, because the lead belongs to the parsed data that the next reply
            // replaces while the card may still be on screen.
            const QString leadId = lead.objectId;
            // The tap does nothing when no module offers "leadshow". Otherwise the tab reloads
            // once that function has finished, whatever it returned, so changes made to the lead
            // show up.
            list->addWidget(homeTabLeadCard(lead, [self, leadId] {
                if (!self || !core::ModuleManager::issetFunction(QStringLiteral("leadshow")))
                    return;
                // The tab goes in as a guarded pointer parameter: the lead view can stay open for
                // long, and the tab may be closed before it returns.
                core::fireAndForget(
                    [](QPointer<UserProfileHomeTab> tab, QString id) -> QCoro::Task<> {
                        auto shown = core::ModuleManager::execFunction(
                            tab, QStringLiteral("leadshow"),
                            QVariantMap{{QStringLiteral("id"), id}});
                        co_await std::move(shown);
                        if (tab)
                            tab->refreshPage();
                    }(self, leadId),
                    "open lead");
            }));
        }
        column->addWidget(leads);
    }

    // 5. Buttons (the print button is always among them).
    if (!buttons.isEmpty()) {
        QWidget *grid = nullptr;
        widget::ResponsiveGridLayout *cells = homeTabGrid(&grid);
        for (QWidget *button : buttons)
            cells->addWidget(button, mdSpan(2));
        column->addWidget(homeTabPanel(grid, QStringLiteral("profileButtonsPanel")));
    }

    // 6. Last interview.
    if (home.interview) {
        auto *content = new QWidget;
        auto *row = new QHBoxLayout(content);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(homeTabIcon(QStringLiteral("newspaper"), colors.primary, 24), 0,
                       Qt::AlignTop);
        auto *text = new QVBoxLayout;
        text->setSpacing(4);
        // An interview without a record still gets its panel, with a line saying that there is
        // none; the panel is left out only when the reply carries no interview part at all.
        if (!home.interview->recorded) {
            auto *none = homeTabLine(homeTabTxt("gorusme_kaydi_bulunmuyor"), colors.onSurface);
            none->setObjectName(QStringLiteral("profileInterviewLine"));
            text->addWidget(none);
        } else {
            auto *line =
                homeTabLine(home.interview->dateText + kHomeTabMissing + home.interview->heldBy,
                            colors.onSurface, 700);
            line->setObjectName(QStringLiteral("profileInterviewLine"));
            text->addWidget(line);
            auto *message = homeTabLine(home.interview->message, homeTabSoftText(), 400, 1000);
            message->setWordWrap(true);
            message->setMaximumHeight(QWIDGETSIZE_MAX);
            message->setObjectName(QStringLiteral("profileInterviewMessage"));
            text->addWidget(message);
        }
        row->addLayout(text, 1);
        column->addWidget(homeTabPanel(content, QStringLiteral("profileInterviewPanel")));
    }

    // 7. Other modules' panels.
    for (QWidget *hooked : hookWidgets) {
        if (hooked)
            column->addWidget(hooked);
    }

    // 8. Visits.
    if (home.visits) {
        const ProfileVisits &visits = *home.visits;
        auto *content = new QWidget;
        auto *inner = new QVBoxLayout(content);
        inner->setContentsMargins(0, 0, 0, 0);
        // The chart needs at least two days; with none or one the panel shows only the three
        // figures below.
        if (visits.days.size() >= 2) {
            auto *chart = new widget::ColumnChart;
            chart->setObjectName(QStringLiteral("profileVisitChart"));
            QStringList categories;
            widget::ChartSeries series;
            series.name = QStringLiteral("Süre (dk)");
            series.color = QColor(0x1E, 0x88, 0xE5);
            // Category, value and colour are appended together, so one index means the same day in
            // all three lists and in `days`, which the tooltip relies on. Estimated days are red,
            // the others blue.
            for (const ProfileVisitDay &day : visits.days) {
                categories.append(widget::chartDayLabel(day.date));
                series.values.append(day.minutes);
                series.pointColors.append(day.estimated ? QColor(0xE5, 0x39, 0x35)
                                                        : QColor(0x1E, 0x88, 0xE5));
            }
            chart->setCategories(categories);
            chart->setSeries({series});
            // The tooltip callback lives as long as the chart, so it gets its own copies of the
            // days and the translated word.
            const QList<ProfileVisitDay> days = visits.days;
            const QString estimated = homeTabTxt("tahmini");
            // With five days the valid categories are 0 to 4; -1 or 5 gives an empty text and no
            // read past the list.
            chart->setTooltipText([days, estimated](int, int category) {
                return category >= 0 && category < days.size()
                           ? visitTooltip(days.at(category), estimated)
                           : QString();
            });
            chart->setMinimumHeight(160);
            chart->setMaximumHeight(kHomeTabChartHeight);
            inner->addWidget(chart);
        }
        QWidget *grid = nullptr;
        widget::ResponsiveGridLayout *cells = homeTabGrid(&grid);
        const auto pair = [cells](QWidget *label, QWidget *value) {
            cells->addWidget(label, mdSpan(2));
            cells->addWidget(value, mdSpan(2));
        };
        // Here the label has no fixed height and the value only a minimum of 55, so a longer text
        // makes the row taller instead of being cut.
        pair(homeTabLabel(QStringLiteral("timer"), homeTabTxt("son_ziyaret"), false),
             homeTabValue(visits.lastVisit, QStringLiteral("profileLastVisit"), true));
        pair(homeTabLabel(QStringLiteral("directions_walk"), homeTabTxt("son_30_gunde"), false),
             homeTabValue(visits.days30, QStringLiteral("profileDays30"), true));
        pair(homeTabLabel(QStringLiteral("timelapse"), homeTabTxt("son_30_gunde"), false),
             homeTabValue(visits.minutes30, QStringLiteral("profileMinutes30"), true));
        inner->addWidget(grid);
        column->addWidget(homeTabPanel(content, QStringLiteral("profileVisitsPanel")));
    }

    // 9. Trainer.
    if (home.trainer) {
        QWidget *grid = nullptr;
        widget::ResponsiveGridLayout *cells = homeTabGrid(&grid);
        cells->addWidget(homeTabLabel(QStringLiteral("person"), homeTabTxt("antrenor")), mdSpan(2));
        cells->addWidget(homeTabPersonLink(this, home.trainer, QStringLiteral("profileTrainer")),
                         mdSpan(10));
        column->addWidget(homeTabPanel(grid, QStringLiteral("profileTrainerPanel")));
    }

    // 10. Details.
    {
        QWidget *grid = nullptr;
        widget::ResponsiveGridLayout *cells = homeTabGrid(&grid);
        const QList<ProfileDetailRow> rows = profileDetailRows(home, memberId);
        for (qsizetype i = 0; i < rows.size(); ++i) {
            const ProfileDetailRow &row = rows.at(i);
            const QString label = row.translate ? Lang::txt(row.label) : row.label;
            // Named after the untranslated label, so the name stays the same in every language,
            // unlike that of the label beside it.
            const QString name = QStringLiteral("detail_") + row.label;
            // The label gives up its fixed height exactly when the value may grow, so both cells
            // can stretch together.
            cells->addWidget(homeTabLabel(row.icon, label, !row.grows), mdSpan(2));
            // A row with a linked person becomes a profile link and its plain value is not used;
            // every other row shows its text.
            QWidget *value = row.link ? homeTabPersonLink(this, row.link, name)
                                      : homeTabValue(row.value, name, row.grows);
            cells->addWidget(value, mdSpan(10));
            // Dividers stand only between rows: three rows get two, after the first and the
            // second.
            if (i + 1 < rows.size())
                cells->addWidget(
                    widget::divider(nullptr, widget::DividerLook()
                                                 .withColour(widget::style::withOpacity(
                                                     tmpl::getColors().outlineOrFallback(), 0.25))
                                                 .named(QStringLiteral("profileDivider"))),
                    fullSpan());
        }
        column->addWidget(homeTabPanel(grid, QStringLiteral("profileDetailsPanel")));
    }
    // Takes the spare height when the body is shorter than the viewport, so the panels keep their
    // size at the top.
    column->addStretch(1);
    return body;
}

// The tab comes back without a parent, so the caller must place it or delete it; its first load is
// already under way.
QWidget *createUserProfileHomeTab(const core::ServerRecord &member)
{
    return new UserProfileHomeTab(member);
}

} // namespace musteri
