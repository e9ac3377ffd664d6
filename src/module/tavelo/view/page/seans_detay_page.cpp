/*
 * Shows one session with its participants and lets the user act on both. load() draws the busy
 * state and starts runLoad(), which copies the reply into members; rebuild() then throws the old
 * widgets away and builds the panels anew from those members, never from the network. Presses go
 * through participantOperation and sessionAction, which ask, send and then call load() again, so
 * the screen follows the server instead of being patched locally. The dialogs and the detail
 * request are replaceable functions in m_dialogs. Coroutines hold the page through a QPointer,
 * since it can close while they wait.
 */
#include "module/tavelo/view/page/seans_detay_page.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "core/session/account_model.h"
#include "module/tavelo/public/tavelo_pages.h"
#include "module/tavelo/tavelo_constants.h"
#include "module/tavelo/view/page/seans_forms.h"
#include "module/tavelo/view/page/seans_pages.h"
#include "module/tavelo/view/widget/participant_list.h"
#include "module/tavelo/view/widget/tavelo_colours.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/display_components.h"
#include "widget/layout/rebuild.h"
#include "widget/qr/qr_image.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tavelo {

namespace {

using core::Lang;

// Width of the page, not of the window or screen, from which the three columns are used: 959 still
// gives the single column, 960 the columns.
constexpr int kDesktopFrom = 960;

bool may(QLatin1StringView key)
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(key));
}

// A missing key, a JSON null and a value that is not a string all come out of toString() as an
// empty string, so they take the fallback just as an empty text does.
QString textOr(const QJsonObject &o, const char *key, const QString &fallback)
{
    const QString value = o.value(QLatin1String(key)).toString();
    return value.isEmpty() ? fallback : value;
}

// The layout is a QVBoxLayout by contract: callers static_cast layout() to that type in order to
// add nested layouts, so another layout class here would break them without a compile error.
QFrame *card(QWidget *parent = nullptr)
{
    auto *frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("detailCard"));
    frame->setFrameShape(QFrame::StyledPanel);
    auto *layout = new QVBoxLayout(frame);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(6);
    return frame;
}

// An invalid colour, which is the default, sets no style sheet and leaves the label with the
// colour of its palette.
QLabel *label(const QString &text, QWidget *parent, bool bold = false, QColor colour = {})
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    QFont font = l->font();
    font.setBold(bold);
    l->setFont(font);
    if (colour.isValid())
        l->setStyleSheet(QStringLiteral("color: %1;").arg(colour.name()));
    return l;
}

// `title` is a language key, used twice: translated for the caption and untranslated in the object
// name of the figure, so "bos" gives "stat_bos" whatever the language is.
QWidget *statTile(const QString &title, int value, QColor colour, QWidget *parent)
{
    auto *tile = new QFrame(parent);
    QColor fill = colour;
    fill.setAlphaF(0.08);
    tile->setStyleSheet(
        QStringLiteral("QFrame { background: rgba(%1,%2,%3,%4); border-radius: 6px; }")
            .arg(fill.red())
            .arg(fill.green())
            .arg(fill.blue())
            .arg(fill.alphaF()));
    auto *layout = new QVBoxLayout(tile);
    layout->setContentsMargins(8, 6, 8, 6);
    layout->addWidget(label(Lang::txt(title), tile));
    auto *number = label(QString::number(value), tile, true, colour);
    QFont font = number->font();
    font.setPointSizeF(font.pointSizeF() + 6);
    number->setFont(font);
    number->setObjectName(QStringLiteral("stat_") + title);
    layout->addWidget(number);
    return tile;
}

// The key is both the text to translate and the object name, so the button can be found by its key
// in any language.
QWidget *fullButton(const QString &key, QColor colour, std::function<void()> onTap, QWidget *parent)
{
    auto *button = new widget::SButton(Lang::txt(key), {.onTab = std::move(onTap),
                                                        .bgColor = colour,
                                                        .width = widget::SButton::fill,
                                                        .height = 40});
    button->setObjectName(key);
    button->setParent(parent);
    return button;
}

// The default dialogs of the page: the framework's confirmation, loader and framed dialogs.
SeansDetayPage::Dialogs defaultDialogs()
{
    SeansDetayPage::Dialogs d;
    d.confirm = [](QWidget *context, QString title, QString description) -> QCoro::Task<bool> {
        widget::ConfirmOptions options;
        options.title = Lang::txt(title);
        // An empty description is left out of the options rather than looked up as a language key.
        if (!description.isEmpty())
            options.description = Lang::txt(description);
        return widget::Template::confirmDialog(context, {}, options);
    };
    // The loader's own result is dropped here, so a caller of `run` learns that the call has ended
    // but not whether it succeeded. runOperation therefore reloads in either case.
    d.run = [](QWidget *context,
               std::function<QCoro::Task<core::RestResult>()> call) -> QCoro::Task<> {
        QCoro::Task<bool> shown = core::Manager::loaderDialog(context, {.onExec = std::move(call)});
        co_await std::move(shown);
    };
    d.askText = [](QWidget *context, QString titleKey, bool danger,
                   std::function<QCoro::Task<core::RestResult>(QString)> send) -> QCoro::Task<> {
        core::DialogOptions options;
        options.title = Lang::txt(titleKey);
        options.mode = danger ? core::DialogMode::danger : core::DialogMode::standard;
        // The form differs by two inputs: the title key picks the caption of the reason, the
        // excuse one for "mazeret_ekle" and the cancellation one for anything else, while `danger`
        // picks the button text. The builder captures copies, because it runs inside the dialog
        // code and not here.
        QCoro::Task<QVariant> shown = core::Manager::openDialog(
            [titleKey, danger, send](core::Context, core::DialogRefresh) -> QWidget * {
                return new TextReasonForm(
                    titleKey == QLatin1String("mazeret_ekle") ? QStringLiteral("mazeret_sebebi")
                                                              : QStringLiteral("iptal_sebebi"),
                    danger ? QStringLiteral("iptal_et") : QStringLiteral("kaydet"), !danger, send);
            },
            context, options);
        co_await std::move(shown);
    };
    d.open = [](QWidget *context, QWidget *page, QString titleKey, bool dialog) -> QCoro::Task<> {
        if (dialog) {
            core::DialogOptions options;
            options.title = Lang::txt(titleKey);
            options.scrollable = false;
            QCoro::Task<QVariant> shown = core::Manager::openDialog(
                [page](core::Context, core::DialogRefresh) { return page; }, context, options);
            co_await std::move(shown);
        } else {
            QCoro::Task<QVariant> shown =
                core::Manager::openExtrenalPage(page, context, {.title = Lang::txt(titleKey)});
            co_await std::move(shown);
        }
    };
    return d;
}

} // namespace

// m_weeklyId is read from m_opened and not from the parameter, which has been moved from by then.
// This relies on m_opened being declared before m_weeklyId, because members are initialised in the
// order of their declaration.
SeansDetayPage::SeansDetayPage(SeansKimlik kimlik, Dialogs dialogs, QWidget *parent)
    : QWidget(parent)
    , m_opened(std::move(kimlik))
    , m_weeklyId(m_opened.weeklyId)
    , m_dialogs(std::move(dialogs))
{
    setObjectName(QStringLiteral("seansDetayPage"));
    const Dialogs defaults = defaultDialogs();
    // Only the functions the caller left empty are filled in, so one of them can be replaced
    // without supplying the others.
    if (!m_dialogs.confirm)
        m_dialogs.confirm = defaults.confirm;
    if (!m_dialogs.run)
        m_dialogs.run = defaults.run;
    if (!m_dialogs.askText)
        m_dialogs.askText = defaults.askText;
    if (!m_dialogs.open)
        m_dialogs.open = defaults.open;
    // This default is not in defaultDialogs() because it needs the page's own m_api, hence the
    // captured `this`.
    if (!m_dialogs.detay)
        m_dialogs.detay = [this](SeansKimlik k) { return m_api.getSeansDetay(std::move(k)); };

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    // The bar lies outside m_stack, which rebuild() empties, so the close button stays in place
    // and usable during loading and on the error view.
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("detailBar"));
    bar->setAutoFillBackground(true);
    QPalette barPalette = bar->palette();
    barPalette.setColor(QPalette::Window, palette().color(QPalette::Highlight).darker(120));
    bar->setPalette(barPalette);
    auto *barLayout = new QHBoxLayout(bar);
    barLayout->setContentsMargins(8, 4, 8, 4);
    auto *close = new QToolButton(bar);
    close->setObjectName(QStringLiteral("closeDetail"));
    close->setText(QStringLiteral("✕"));
    close->setAutoRaise(true);
    close->setStyleSheet(QStringLiteral("color: white; font-size: 16px;"));
    connect(close, &QToolButton::clicked, this, &SeansDetayPage::closePage);
    barLayout->addWidget(close);
    barLayout->addStretch();
    bar->setFixedHeight(44);
    layout->addWidget(bar);

    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack, 1);

    // The model and the delegate belong to the page and outlive the list views, which are made
    // anew on each rebuild. That is also why the delegate's signal is connected once here and not
    // where the list is built.
    m_model = new ParticipantListModel(this);
    m_delegate = new ParticipantDelegate(this);
    connect(m_delegate, &ParticipantDelegate::pressed, this, &SeansDetayPage::participantOperation);
    // Loading comes last because load() calls rebuild() at once, and that already needs m_stack.
    load();
}

SeansDetayPage::~SeansDetayPage() = default;

// The id and day stay those the page was opened with, but the weekly id is the one of the latest
// successful reply. A session opened without a weekly id therefore sends one as soon as a reply
// has named it.
SeansKimlik SeansDetayPage::kimlik() const
{
    return {m_opened.id, m_weeklyId, m_opened.day};
}

// The host gets true or an invalid QVariant, never false. True means that something may have
// changed: m_changed is also set after a refused request, a dismissed reason form or a manual
// refresh.
void SeansDetayPage::closePage()
{
    core::Navigator::popFrom(this, m_changed ? QVariant(true) : QVariant());
}

// Switching tabs sends no request: both groups came with the last reply, and the rebuild only
// picks the other one.
void SeansDetayPage::selectTab(bool active)
{
    m_activeTab = active;
    rebuild();
}

void SeansDetayPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const bool desktop = event->size().width() >= kDesktopFrom;
    // Only crossing the threshold rebuilds: 1000 to 1100 does nothing, 1000 to 900 does. While
    // loading or showing an error there are no columns to rearrange, so the new mode is just
    // remembered for the next rebuild. m_desktop has to be set before rebuild(), which reads it.
    if (desktop != m_desktop && !m_loading && !m_error) {
        m_desktop = desktop;
        rebuild();
    }
    m_desktop = desktop;
}

void SeansDetayPage::load()
{
    m_loading = true;
    // The old error has to go here, because a successful runLoad() does not clear it and rebuild()
    // would then show the error view over the fresh data.
    m_error.reset();
    rebuild();
    core::fireAndForget(runLoad(), "load a session's detail");
}

QCoro::Task<> SeansDetayPage::runLoad()
{
    // Several loads can overlap, for example a refresh pressed during an operation's reload, and
    // the number tells them apart. The function and the keys are copied before the wait, so a
    // later change of m_weeklyId does not reach a request already on its way. An overtaken load
    // returns without touching m_loading, leaving the busy state for the newer one to end.
    const quint64 request = m_loads.next();
    auto call = m_dialogs.detay;
    const SeansKimlik keys = kimlik();
    QCoro::Task<core::CallOutcome> pending =
        core::awaitLatestCall(this, m_loads, request, [call, keys] { return call(keys); });
    const core::CallOutcome outcome = co_await std::move(pending);
    // A reply of an earlier load (an operation's reload overtaken by another) is dropped.
    if (!outcome.latest)
        co_return;
    if (!outcome.ok()) {
        m_error = outcome.failureNotice();
        // m_loading must be false before rebuild(), which tests it before m_error and would
        // otherwise keep the busy bar. The data of the last good reply stays in the members but is
        // not shown. reloaded() is emitted on this path too, so it signals the end of a load and
        // not its success.
        m_loading = false;
        rebuild();
        emit reloaded();
        co_return;
    }
    m_reply = outcome.result.result.toObject();
    // The three flags sit in the nested "data" object and are taken only from replies of another
    // type than "weekly". A weekly reply leaves them at the values they had.
    if (m_reply.value(QStringLiteral("type")).toString() != QLatin1String("weekly")) {
        const QJsonObject data = m_reply.value(QStringLiteral("data")).toObject();
        m_cancelled = flagSet(data, QStringLiteral("cancel"));
        m_closed = flagSet(data, QStringLiteral("closed"));
        m_autoClosed = flagSet(data, QStringLiteral("autoClosed"));
    }
    const QString weekly = m_reply.value(QStringLiteral("weeklyId")).toString();
    // An empty id becomes nullopt, because visibleActions() decides by has_value() and would take
    // an empty string for an existing weekly class.
    m_weeklyId = weekly.isEmpty() ? std::nullopt : std::optional<QString>(weekly);
    m_code = m_reply.value(QStringLiteral("code")).toString();
    // Capacity and count are the server's own figures; a missing or non-numeric value counts as 0.
    // m_count is not summed up from the groups, so the occupancy and the tab counts come from two
    // separate sources.
    m_capacity = m_reply.value(QStringLiteral("kontenjan")).toInt(0);
    m_count = m_reply.value(QStringLiteral("katilimciSayisi")).toInt(0);
    m_free = flagSet(m_reply, QStringLiteral("isUcretsiz"));
    m_groups = detailGroups(m_reply.value(QStringLiteral("katilimcilar")).toArray());
    m_loading = false;
    rebuild();
    emit reloaded();
}

// The state of the session decides first, and the permissions can only take controls away
// afterwards. `approvals` and `addButtons` each cover two buttons with a right of their own, so
// one right is enough here and actionPanel() checks again per button. `rutinAyari` and `islemler`
// are left as the state gives them.
ActionControls SeansDetayPage::visibleActions() const
{
    ActionControls c =
        actionControls({m_cancelled, m_closed, m_capacity, m_count, m_weeklyId.has_value()});
    c.qr = c.qr && may(perm::seansQrYoklamaAl);
    c.approvals = c.approvals && (may(perm::seansOnayla) || may(perm::seansCezaliOnayla));
    c.addButtons =
        c.addButtons && (may(perm::seansKatilimciEkle) || may(perm::seansDemoKatilimciEkle));
    c.edit = c.edit && may(perm::seansDuzenle);
    c.cancel = c.cancel && may(perm::seansIptal);
    return c;
}

// Runs in full on each change of state, tab or layout mode. A load passes through it twice, first
// for the busy bar and then for the content or the error.
void SeansDetayPage::rebuild()
{
    // An operation reloads the page: it comes back where the user was, not at the top.
    if (m_list)
        m_keptListScroll = m_list->verticalScrollBar()->value();
    if (m_scroll)
        m_keptPageScroll = m_scroll->verticalScrollBar()->value();
    // Both pointers are nulled because their widgets leave with the stack's content. This also
    // protects the kept positions: with the list at 120, the busy pass stores 120, and the second
    // pass finds no list and so does not overwrite it with 0.
    m_scroll = nullptr;
    widget::clearStack(m_stack);
    m_list = nullptr;
    // The order of the tests matters: loading wins over an error, and an error over content, so
    // the panels below are built only when a reply has been read.
    if (m_loading) {
        auto *busy = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
        busy->setMaximumWidth(200);
        auto *box = new QWidget;
        auto *layout = new QVBoxLayout(box);
        layout->addStretch();
        layout->addWidget(busy, 0, Qt::AlignCenter);
        layout->addStretch();
        m_stack->addWidget(box);
        return;
    }
    if (m_error) {
        // The view takes a whole RestResult, so the stored notice is wrapped into a failed one
        // again. The retry goes through load(), which clears the error first.
        auto *view = new shell::ApiErrorWidget(core::RestResult::failure(*m_error),
                                               shell::retryButton([this] { load(); }));
        if (QLabel *message = view->messageLabel())
            message->setObjectName(QStringLiteral("errorText"));
        m_stack->addWidget(view);
        return;
    }
    auto *page = new QWidget;
    if (m_desktop) {
        auto *row = new QHBoxLayout(page);
        row->setContentsMargins(8, 8, 8, 8);
        // Only the side columns get a scroll area. The middle one stays outside so that its list
        // receives the full height and scrolls by itself, with the occupancy card and the tabs
        // fixed above it.
        const auto scrolled = [](QWidget *content) {
            auto *area = new QScrollArea;
            area->setWidgetResizable(true);
            area->setFrameShape(QFrame::NoFrame);
            area->setWidget(content);
            return area;
        };
        auto *left = new QWidget;
        auto *leftLayout = new QVBoxLayout(left);
        leftLayout->setContentsMargins(0, 0, 0, 0);
        leftLayout->addWidget(infoPanel());
        leftLayout->addWidget(summaryPanel());
        leftLayout->addStretch();
        // The stretches 3, 6 and 3 share out the width as a quarter, a half and a quarter: about
        // 300, 600 and 300 pixels of 1200.
        row->addWidget(scrolled(left), 3);
        row->addWidget(centerPanel(), 6);
        auto *right = new QWidget;
        auto *rightLayout = new QVBoxLayout(right);
        rightLayout->setContentsMargins(0, 0, 0, 0);
        rightLayout->addWidget(actionPanel());
        rightLayout->addStretch();
        row->addWidget(scrolled(right), 3);
        m_stack->addWidget(page);
    } else {
        auto *column = new QVBoxLayout(page);
        column->setContentsMargins(8, 8, 8, 8);
        column->addWidget(infoPanel());
        column->addWidget(actionPanel());
        // centerPanel() has to run before m_list is tested below, since it is what sets it. The
        // pointer stays null for a cancelled session and for an empty tab, and then there is no
        // height to fix.
        QWidget *center = centerPanel();
        column->addWidget(center);
        column->addWidget(summaryPanel());
        if (m_list) {
            // Inside the page's scroll the list is as tall as its rows; it still paints only
            // what is on screen.
            int height = 0;
            // The delegate is asked for its row heights at roughly the width the list will get,
            // because the list has not been laid out yet. A page 400 wide measures at 360, and one
            // narrower than 340 at 300.
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, std::max(300, width() - 40), 0);
            for (int i = 0; i < m_model->rowCount(); ++i)
                height += m_delegate->sizeHint(option, m_model->index(i)).height();
            // The 4 extra pixels are slack over the summed rows, and 60 is the floor: three rows
            // of 80 give 244. The list's own bar is switched off since the page around it does the
            // scrolling.
            m_list->setFixedHeight(std::max(60, height + 4));
            m_list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        }
        m_scroll = new QScrollArea;
        m_scroll->setWidgetResizable(true);
        m_scroll->setFrameShape(QFrame::NoFrame);
        m_scroll->setWidget(page);
        m_stack->addWidget(m_scroll);
    }
    // The ranges reach the kept places only once the new page is laid out.
    if (m_scroll)
        widget::restoreScroll(m_scroll->verticalScrollBar(), m_keptPageScroll);
    if (m_list)
        widget::restoreScroll(m_list->verticalScrollBar(), m_keptListScroll);
}

// Reads only the stored reply and flags. Texts that are missing show as "-", apart from the
// category, title and description, which are left out altogether.
QWidget *SeansDetayPage::infoPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("infoPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    QFrame *coach = card(panel);
    const QString coachName = textOr(m_reply, "coachName", QStringLiteral("-")).trimmed();
    coach->layout()->addWidget(new widget::SAvatar(
        m_reply.value(QStringLiteral("coachAvatarUrl")).toString(), coachName, false, 56, 56));
    auto *name = label(coachName, coach, true);
    name->setAlignment(Qt::AlignCenter);
    coach->layout()->addWidget(name);
    auto *times = new QWidget(coach);
    auto *timesLayout = new QHBoxLayout(times);
    const QString start = m_reply.value(QStringLiteral("startDate")).toString();
    const QString end = m_reply.value(QStringLiteral("expiryDate")).toString();
    const int minutes = sureDakika(start, end);
    // The key doubles as caption and object name, so the duration is found as "time_sure". The
    // lambda copies the two pointers, and the equal stretch gives the three boxes the same share
    // of the row.
    const auto chip = [times, timesLayout](const QString &key, const QString &value) {
        auto *box = new QWidget(times);
        auto *v = new QVBoxLayout(box);
        v->setContentsMargins(4, 2, 4, 2);
        auto *big = label(value, box, true);
        big->setAlignment(Qt::AlignCenter);
        big->setObjectName(QStringLiteral("time_") + key);
        v->addWidget(big);
        auto *small = label(Lang::txt(key), box);
        small->setAlignment(Qt::AlignCenter);
        v->addWidget(small);
        timesLayout->addWidget(box, 1);
    };
    chip(QStringLiteral("baslangic"),
         start.isEmpty() ? QStringLiteral("-") : formatDate(start, true));
    // Anything below one minute shows as "-", so an unusable pair of dates never reads as "0 dk",
    // while 45 reads as "45 dk".
    chip(QStringLiteral("sure"),
         minutes >= 1 ? QString::number(minutes) + QStringLiteral(" dk") : QStringLiteral("-"));
    chip(QStringLiteral("bitis"), end.isEmpty() ? QStringLiteral("-") : formatDate(end, true));
    coach->layout()->addWidget(times);
    const auto startMoment = readMoment(m_reply.value(QStringLiteral("startDate")));
    auto *date = label(startMoment ? startMoment->toString(QStringLiteral("dd-MM-yyyy"))
                                   : QStringLiteral("-"),
                       coach, true);
    date->setAlignment(Qt::AlignCenter);
    coach->layout()->addWidget(date);
    layout->addWidget(coach);

    // A cancelled session shows no approval banner even if it is also flagged as closed;
    // centerPanel() carries the cancellation notice instead.
    if (m_closed && !m_cancelled) {
        auto *banner = label(QStringLiteral("✔ ") +
                                 Lang::txt(m_autoClosed ? QStringLiteral("otomatik_onaylandi")
                                                        : QStringLiteral("personel_onayladi")),
                             panel, true, m_autoClosed ? colour::deepOrange : colour::green);
        banner->setObjectName(QStringLiteral("approvalBanner"));
        layout->addWidget(banner);
    }
    QFrame *info = card(panel);
    info->layout()->addWidget(
        label(QStringLiteral("ℹ ") + Lang::txt(QStringLiteral("seans_bilgisi")), info, true));
    auto *grid = new QGridLayout;
    int row = 0;
    // `row` is captured by reference and advanced here, so the rows get consecutive numbers and
    // skipping the category leaves no gap in the grid. The fixed width of the name column lines
    // the values up.
    const auto infoRow = [&](const char *key, const QString &value) {
        auto *name = label(Lang::txt(QString::fromLatin1(key)), info);
        name->setFixedWidth(90);
        grid->addWidget(name, row, 0);
        grid->addWidget(label(value, info, true), row, 1);
        ++row;
    };
    infoRow("sube", textOr(m_reply, "branchName", QStringLiteral("-")));
    infoRow("studyo", textOr(m_reply, "studioName", QStringLiteral("-")));
    infoRow("hizmet", textOr(m_reply, "hizmetAdi", QStringLiteral("-")));
    const QString category = m_reply.value(QStringLiteral("kategoriAdi")).toString();
    if (!category.isEmpty())
        infoRow("kategori", category);
    infoRow("tur", sessionTypeKeys().text(m_reply.value(QStringLiteral("type")).toString()));
    // The cast is needed because addLayout() belongs to the box layout and not to QLayout; it
    // holds because card() creates a QVBoxLayout. Until this call the grid has no parent.
    static_cast<QVBoxLayout *>(info->layout())->addLayout(grid);
    const QString title = m_reply.value(QStringLiteral("title")).toString();
    const QString description = m_reply.value(QStringLiteral("description")).toString();
    if (!title.isEmpty())
        info->layout()->addWidget(label(title, info, true));
    if (!description.isEmpty())
        info->layout()->addWidget(label(description, info));
    layout->addWidget(info);
    if (m_free)
        layout->addWidget(label(QStringLiteral("⚠ ") + Lang::txt(QStringLiteral("ucretsiz_seans")),
                                panel, true, colour::orange));
    return panel;
}

QWidget *SeansDetayPage::summaryPanel()
{
    // An empty widget is returned instead of null, because rebuild() adds the result to a layout
    // without testing it.
    if (m_cancelled)
        return new QWidget;
    QFrame *panel = card();
    panel->setObjectName(QStringLiteral("summaryPanel"));
    auto *layout = static_cast<QVBoxLayout *>(panel->layout());
    layout->addWidget(label(QStringLiteral("📊 ") + Lang::txt(QStringLiteral("ozet")), panel, true));
    layout->addWidget(
        statTile(QStringLiteral("bos"), bosKoltuk(m_capacity, m_count), colour::green, panel));
    layout->addWidget(label(Lang::txt(QStringLiteral("aktif_katilimcilar")), panel, true));
    // Two tiles share a row. The keys passed as `a` and `b` also name the figures, so they have to
    // differ within the panel.
    const auto pair = [&](const char *a, int va, QColor ca, const char *b, int vb, QColor cb) {
        auto *row = new QHBoxLayout;
        row->addWidget(statTile(QString::fromLatin1(a), va, ca, panel));
        row->addWidget(statTile(QString::fromLatin1(b), vb, cb, panel));
        layout->addLayout(row);
    };
    // The figures are the sizes of the reply's groups; the casts narrow qsizetype to the int that
    // statTile() takes.
    pair("normal", int(m_groups.normal.size()), palette().color(QPalette::Highlight), "rutin",
         int(m_groups.rutin.size()), colour::indigo);
    pair("demo", int(m_groups.demo.size()), colour::teal, "mazeretli",
         int(m_groups.mazeretli.size()), colour::orange);
    layout->addWidget(label(Lang::txt(QStringLiteral("pasif_katilimcilar")), panel));
    pair("hak_yakildi", int(m_groups.hakYakilan.size()), colour::red, "yok_sayildi",
         int(m_groups.yokSayilan.size()), colour::brown);
    return panel;
}

// Has three outcomes: the cancellation banner alone, the occupancy and tabs with a note, or the
// occupancy and tabs with the list. Only the last sets m_list, and rebuild() relies on that.
QWidget *SeansDetayPage::centerPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("participantPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    if (m_cancelled) {
        QFrame *banner = card(panel);
        banner->setObjectName(QStringLiteral("cancelBanner"));
        banner->layout()->addWidget(
            label(QStringLiteral("✕ ") + Lang::txt(QStringLiteral("iptal_edildi")), banner, true,
                  colour::red));
        // The reason lies two objects deep. If either level is missing, the chain ends in an empty
        // text and the label is simply blank.
        banner->layout()->addWidget(label(m_reply.value(QStringLiteral("parseData"))
                                              .toObject()
                                              .value(QStringLiteral("cancelMessage"))
                                              .toString(),
                                          banner));
        layout->addWidget(banner);
        layout->addStretch();
        return panel;
    }
    QFrame *occupancyCard = card(panel);
    const Occupancy o = occupancy(m_capacity, m_count);
    auto *head = new QHBoxLayout;
    head->addWidget(label(Lang::txt(QStringLiteral("kontenjan")), occupancyCard));
    head->addStretch();
    auto *figure =
        label(QStringLiteral("%1 / %2  (%3%)").arg(m_count).arg(m_capacity).arg(o.percent),
              occupancyCard, true, o.overfull ? colour::red : palette().color(QPalette::Highlight));
    figure->setObjectName(QStringLiteral("occupancyText"));
    head->addWidget(figure);
    static_cast<QVBoxLayout *>(occupancyCard->layout())->addLayout(head);
    auto *barRow = new QHBoxLayout;
    auto *bar = new QProgressBar(occupancyCard);
    bar->setObjectName(QStringLiteral("occupancyBar"));
    // The bar takes whole numbers, so the ratio is scaled to thousandths: 0.8 becomes 800, and
    // steps of a tenth of a percent stay visible.
    bar->setRange(0, 1000);
    bar->setValue(int(o.ratio * 1000));
    bar->setTextVisible(false);
    bar->setFixedHeight(8);
    if (o.overfull)
        bar->setStyleSheet(
            QStringLiteral("QProgressBar::chunk { background: %1; }").arg(colour::red.name()));
    barRow->addWidget(bar, 1);
    auto *refresh = new QToolButton(occupancyCard);
    refresh->setObjectName(QStringLiteral("yenile"));
    refresh->setText(QStringLiteral("⟳"));
    refresh->setToolTip(Lang::txt(QStringLiteral("yenile")));
    connect(refresh, &QToolButton::clicked, this, [this] {
        // A manual refresh counts as a change, so the page reports true when it closes even if
        // nothing was sent from it.
        m_changed = true;
        load();
    });
    barRow->addWidget(refresh);
    static_cast<QVBoxLayout *>(occupancyCard->layout())->addLayout(barRow);
    if (o.overfull) {
        auto *alert = label(QStringLiteral("⚠ ") +
                                Lang::txt(QStringLiteral("katilimci_sayisi_kontenjandan_fazla")),
                            occupancyCard, true, colour::red);
        alert->setObjectName(QStringLiteral("overfullAlert"));
        occupancyCard->layout()->addWidget(alert);
    }
    layout->addWidget(occupancyCard);

    auto *tabs = new QHBoxLayout;
    // `active` is copied into the button's handler, because the lambda's parameter is gone by the
    // time of a press. The count is fixed text, made again by the rebuild after each load.
    const auto tab = [this, tabs, panel](bool active, int count) {
        const QString key =
            active ? QStringLiteral("aktif_katilimcilar") : QStringLiteral("pasif_katilimcilar");
        auto *button = new widget::SButton(Lang::txt(key) + QStringLiteral(" (") +
                                               QString::number(count) + QLatin1Char(')'),
                                           {.onTab = [this, active] { selectTab(active); },
                                            .isActive = m_activeTab == active,
                                            .width = widget::SButton::fill,
                                            .height = 40});
        button->setObjectName(key);
        button->setParent(panel);
        tabs->addWidget(button, 1);
    };
    tab(true, m_groups.activeCount());
    tab(false, m_groups.passiveCount());
    layout->addLayout(tabs);

    // With no rows the function returns before touching the model, which then still holds the rows
    // of an earlier build. Nothing reads them, because m_list stays null and rebuild() measures
    // rows only when there is a list.
    const QList<ParticipantRow> rows = participantRows(m_groups, m_activeTab);
    if (rows.isEmpty()) {
        auto *empty =
            label(QStringLiteral("👥\n") +
                      Lang::txt(m_activeTab ? QStringLiteral("aktif_katilimci_bulunamadi")
                                            : QStringLiteral("pasif_katilimci_bulunamadi")),
                  panel);
        empty->setAlignment(Qt::AlignCenter);
        empty->setObjectName(QStringLiteral("noParticipants"));
        layout->addWidget(empty);
        layout->addStretch();
        return panel;
    }
    // The rows, the session's start and the permissions are handed over before the view is
    // attached, so its first layout already works with the current values. The rights are read
    // again on each build.
    m_model->setRows(rows);
    m_delegate->setSession(readMoment(m_reply.value(QStringLiteral("startDate"))), m_free);
    m_delegate->setPermissions(ParticipantPermissions::current());
    m_list = new QListView(panel);
    m_list->setObjectName(QStringLiteral("participants"));
    m_list->setFrameShape(QFrame::NoFrame);
    m_list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_list->setSelectionMode(QAbstractItemView::NoSelection);
    // The rows are laid out 100 at a time with the event loop running in between, so 250
    // participants take three passes and the page stays responsive.
    m_list->setLayoutMode(QListView::Batched);
    m_list->setBatchSize(100);
    // The view takes ownership of neither the model nor the delegate, which is what lets both go
    // on to the next list after this one is gone.
    m_list->setModel(m_model);
    m_list->setItemDelegate(m_delegate);
    layout->addWidget(m_list, 1);
    return panel;
}

QWidget *SeansDetayPage::actionPanel()
{
    auto *panel = new QWidget;
    panel->setObjectName(QStringLiteral("actionPanel"));
    auto *layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    const ActionControls c = visibleActions();
    if (c.qr) {
        QFrame *qr = card(panel);
        if (m_code.isEmpty()) {
            // No code: a note, never a QR code of nothing.
            auto *note = label(Lang::txt(QStringLiteral("yoklama_kodu_yok")), qr);
            note->setObjectName(QStringLiteral("noAttendanceCode"));
            note->setAlignment(Qt::AlignCenter);
            qr->layout()->addWidget(note);
        } else {
            auto *image = new widget::QrImage(m_code, qr);
            image->setObjectName(QStringLiteral("attendanceQr"));
            image->setFixedSize(160, 160);
            qr->layout()->addWidget(image);
            qr->layout()->setAlignment(image, Qt::AlignHCenter);
        }
        layout->addWidget(qr);
    }
    // This button comes before the test of `islemler`, so it can appear on a session that has no
    // operations card.
    if (c.rutinAyari)
        layout->addWidget(fullButton(
            QStringLiteral("rutin_ders_ayari"), colour::indigo,
            [this] { sessionAction(QStringLiteral("rutin_ders_ayari")); }, panel));
    if (!c.islemler)
        return panel;
    QFrame *ops = card(panel);
    ops->setObjectName(QStringLiteral("islemler"));
    ops->layout()->addWidget(
        label(QStringLiteral("⚙ ") + Lang::txt(QStringLiteral("islemler")), ops, true));
    // The key is caption, object name and the action passed to sessionAction(), all at once. A new
    // button therefore needs a branch of the same name there, or pressing it does nothing.
    const auto add = [this, ops](const char *key, QColor colour) {
        const QString action = QString::fromLatin1(key);
        ops->layout()->addWidget(fullButton(
            action, colour, [this, action] { sessionAction(action); }, ops));
    };
    // The flag says that at least one of the two approvals is permitted; which of the buttons
    // appears is decided by its own right.
    if (c.approvals) {
        if (may(perm::seansOnayla))
            add("dersi_onayla", colour::teal);
        if (may(perm::seansCezaliOnayla))
            add("cezali_ders_onayla", colour::deepOrange);
    }
    if (c.addButtons) {
        // The face button has no handler of its own; it is the visible part of the popup, which
        // hands back the chosen member. That member's object id goes to sessionAction() as the
        // customer.
        const auto picker = [this, ops](const char *key, QColor colour) {
            const QString action = QString::fromLatin1(key);
            auto *face = new widget::SButton(
                Lang::txt(action),
                {.bgColor = colour, .width = widget::SButton::fill, .height = 40});
            auto *popup = new usersearch::UserSelectPopup(
                face, [this, action](const core::ServerRecord &member) {
                    sessionAction(action, member.objectId());
                });
            popup->setObjectName(action);
            ops->layout()->addWidget(popup);
        };
        if (may(perm::seansKatilimciEkle))
            picker("katilimci_ekle", colour::green);
        if (may(perm::seansDemoKatilimciEkle))
            picker("demo_katilimci_ekle", QColor(0x60, 0x7d, 0x8b));
    }
    if (c.edit)
        add("seans_duzenle", palette().color(QPalette::Highlight));
    if (c.cancel)
        add("seansi_iptal_et", colour::red);
    layout->addWidget(ops);
    return panel;
}

// An empty title key skips the question and sends at once. The parameters are taken by value
// because the coroutine is suspended past the end of the caller's statement, when temporaries
// passed by reference would be gone.
QCoro::Task<> SeansDetayPage::runOperation(QString titleKey, QString descriptionKey,
                                           std::function<QCoro::Task<core::RestResult>()> call)
{
    QPointer<SeansDetayPage> self(this);
    if (!titleKey.isEmpty()) {
        QCoro::Task<bool> asked = m_dialogs.confirm(this, titleKey, descriptionKey);
        const bool confirmed = co_await std::move(asked);
        // The page is tested before its members are used again: it may have been destroyed while
        // the question was open. A "no" ends here without a reload and without setting m_changed.
        if (!self || !confirmed)
            co_return;
    }
    QCoro::Task<> running = m_dialogs.run(this, std::move(call));
    co_await std::move(running);
    if (!self)
        co_return;
    // Reached whether the server accepted or refused, as `run` returns no result. Reloading after
    // a refusal too brings the page back in line with the server.
    m_changed = true;
    load();
}

// Dispatches on the name of the pressed control; a name without a branch is ignored. Removing,
// marking attended, ignoring and burning a credit share runOperation(), while the profile and the
// excuse open something of their own.
void SeansDetayPage::participantOperation(const QJsonObject &participant, const QString &control)
{
    const QString customer = participant.value(QStringLiteral("userId")).toString();
    QPointer<SeansDetayPage> self(this);
    // Turns a SeansApi method taking a customer and the session keys into the parameterless call
    // that runOperation() expects. `auto` lets the lambda accept the method pointer without
    // spelling out its type.
    const auto operation = [this, customer](auto member) {
        return [self = QPointer<SeansDetayPage>(this), customer,
                member]() -> QCoro::Task<core::RestResult> {
            // The call starts only after the question was answered, so the page is tested again
            // here. If it is gone, a failure without text is returned and nothing is sent.
            // kimlik() is read at this point too, so the request carries the weekly id of the
            // moment of sending.
            if (!self)
                co_return core::RestResult::failure(QString());
            SeansApi &api = self->m_api;
            QCoro::Task<core::RestResult> sent = (api.*member)(customer, self->kimlik());
            co_return co_await std::move(sent);
        };
    };
    if (control == QLatin1String("profil")) {
        // The lambda captures nothing and gets its values as parameters, because those are copied
        // into the coroutine and last as long as it does. Captures would live in the lambda
        // object, which is gone once this statement ends. Coming back from the profile reloads the
        // page but does not set m_changed.
        core::fireAndForget(
            [](QPointer<SeansDetayPage> self, QString customer, QString name) -> QCoro::Task<> {
                QCoro::Task<QVariant> opened = core::Manager::openProfilePage(self, customer, name);
                co_await std::move(opened);
                if (self)
                    self->load();
            }(self, customer, participant.value(QStringLiteral("nameSurname")).toString()),
            "open a participant's profile");
    } else if (control == QLatin1String("katildi_yap")) {
        core::fireAndForget(
            runOperation(QStringLiteral("katildi_yapilacak"), {}, operation(&SeansApi::katildiYap)),
            "mark attended");
    } else if (control == QLatin1String("bu_seans_yok_say")) {
        core::fireAndForget(runOperation(QStringLiteral("bu_seans_icin_yok_sayilacak"), {},
                                         operation(&SeansApi::bugunYokSay)),
                            "ignore for this session");
    } else if (control == QLatin1String("hak_yak")) {
        core::fireAndForget(
            runOperation(QStringLiteral("hak_yakilacak"), {}, operation(&SeansApi::hakYak)),
            "burn a credit");
    } else if (control == QLatin1String("sil")) {
        core::fireAndForget(runOperation(QStringLiteral("dersten_cikartilacak"), {},
                                         operation(&SeansApi::derstenCikart)),
                            "remove a participant");
    } else if (control == QLatin1String("mazeret_ekle")) {
        core::fireAndForget(
            [](QPointer<SeansDetayPage> self, QString customer) -> QCoro::Task<> {
                // The form sends the request itself through the function passed in. askText() does
                // not say whether anything was sent, so closing the form without sending also
                // reloads and marks the page as changed.
                QCoro::Task<> asked = self->m_dialogs.askText(
                    self, QStringLiteral("mazeret_ekle"), false,
                    [self, customer](QString text) -> QCoro::Task<core::RestResult> {
                        if (!self)
                            co_return core::RestResult::failure(QString());
                        QCoro::Task<core::RestResult> sent =
                            self->m_api.mazeretEkle(customer, self->kimlik(), text.trimmed());
                        co_return co_await std::move(sent);
                    });
                co_await std::move(asked);
                if (!self)
                    co_return;
                self->m_changed = true;
                self->load();
            }(self, customer),
            "add an excuse");
    }
}

// Receives the action names given to the buttons in actionPanel(). `customerId` matters only for
// the two actions that add a participant and is ignored by the others.
void SeansDetayPage::sessionAction(const QString &action, const QString &customerId)
{
    QPointer<SeansDetayPage> self(this);
    // Two wrappers are needed because the API methods come in two shapes: this one for those
    // taking just the session keys, the next for those taking a customer as well. Both test the
    // page and read the keys when the call runs, not when the button is pressed.
    const auto call = [self](auto member) {
        return [self, member]() -> QCoro::Task<core::RestResult> {
            if (!self)
                co_return core::RestResult::failure(QString());
            QCoro::Task<core::RestResult> sent = (self->m_api.*member)(self->kimlik());
            co_return co_await std::move(sent);
        };
    };
    const auto withCustomer = [self, customerId](auto member) {
        return [self, customerId, member]() -> QCoro::Task<core::RestResult> {
            if (!self)
                co_return core::RestResult::failure(QString());
            QCoro::Task<core::RestResult> sent = (self->m_api.*member)(customerId, self->kimlik());
            co_return co_await std::move(sent);
        };
    };
    // For actions that happen inside another page or dialog. What was done there is not reported
    // back, so the return reloads and sets m_changed regardless.
    const auto afterOpen = [self](QWidget *page, QString title, bool dialog) {
        core::fireAndForget(
            [](QPointer<SeansDetayPage> self, QWidget *page, QString title,
               bool dialog) -> QCoro::Task<> {
                QCoro::Task<> opened = self->m_dialogs.open(self, page, title, dialog);
                co_await std::move(opened);
                if (!self)
                    co_return;
                self->m_changed = true;
                self->load();
            }(self, page, title, dialog),
            "open from a session's detail");
    };
    if (action == QLatin1String("dersi_onayla")) {
        // Both approvals ask under the same title; the description tells the user what happens to
        // participants without attendance, and it has to match the method sent: attended here,
        // penalised in the next branch.
        core::fireAndForget(runOperation(QStringLiteral("ders_onaylanacak"),
                                         QStringLiteral("yoklamasizlar_katildi_olacak"),
                                         call(&SeansApi::dersOnayla)),
                            "approve a session");
    } else if (action == QLatin1String("cezali_ders_onayla")) {
        core::fireAndForget(runOperation(QStringLiteral("ders_onaylanacak"),
                                         QStringLiteral("yoklamasizlar_cezali_olacak"),
                                         call(&SeansApi::dersCezaliOnayla)),
                            "approve a session with penalties");
    } else if (action == QLatin1String("katilimci_ekle")) {
        // With both keys empty there is no confirmation: picking a member in the popup sends the
        // request straight away.
        core::fireAndForget(runOperation({}, {}, withCustomer(&SeansApi::katilimciEkle)),
                            "add a participant");
    } else if (action == QLatin1String("demo_katilimci_ekle")) {
        core::fireAndForget(runOperation({}, {}, withCustomer(&SeansApi::demoKatilimciEkle)),
                            "add a demo participant");
    } else if (action == QLatin1String("seans_duzenle")) {
        // The editor gets the keys the page was opened with and not kimlik(), so a weekly id
        // learned from a reply is not passed on to it.
        afterOpen(new DersDuzenle(m_opened), QStringLiteral("ders_duzenle"), true);
    } else if (action == QLatin1String("rutin_ders_ayari")) {
        // Uses the weekly id of the latest reply and opens as a full page, unlike the editor
        // above, which opens as a dialog.
        afterOpen(pageFactories().rutinDersGoruntule(m_weeklyId.value_or(QString())),
                  QStringLiteral("rutin_ders_ayari"), false);
    } else if (action == QLatin1String("seansi_iptal_et")) {
        core::fireAndForget(
            [](QPointer<SeansDetayPage> self) -> QCoro::Task<> {
                // Cancelling needs a reason, so it goes through the text form in its danger look
                // instead of runOperation(). The text is trimmed before sending, and the page
                // reloads once the form closes, sent or not.
                QCoro::Task<> asked = self->m_dialogs.askText(
                    self, QStringLiteral("ders_iptali"), true,
                    [self](QString text) -> QCoro::Task<core::RestResult> {
                        if (!self)
                            co_return core::RestResult::failure(QString());
                        QCoro::Task<core::RestResult> sent =
                            self->m_api.dersIptal(self->kimlik(), text.trimmed());
                        co_return co_await std::move(sent);
                    });
                co_await std::move(asked);
                if (!self)
                    co_return;
                self->m_changed = true;
                self->load();
            }(self),
            "cancel a session");
    }
}

} // namespace tavelo
