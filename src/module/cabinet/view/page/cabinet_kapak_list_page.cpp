/*
 * Shows the doors of one panel as a grid of tiles and runs the commands offered for a door. Doors
 * reach the model in two ways: loadDoors() replaces the whole list, and onPush() applies a single
 * pushed change. KapakDelegate paints the tiles from the model, and a click opens a dialog whose
 * buttons lead to runCommand() or to a further dialog. Server access goes through the functions in
 * BoardCalls. The coroutines hold the page by QPointer and test it after each wait, because the
 * page can be replaced while a request or a dialog is still open.
 */
#include "module/cabinet/view/page/cabinet_kapak_list_page.h"

#include "core/api/api_request.h"
#include "core/async/awaited_call.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "core/session/account_model.h"
#include "module/cabinet/api/cabinet_api.h"
#include "module/cabinet/cabinet_constants.h"
#include "module/cabinet/model/kapak_list_model.h"
#include "module/cabinet/view/setting/dolap_kirala.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/busy_spinner.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QJsonArray>
#include <QLabel>
#include <QListView>
#include <QLoggingCategory>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QStyle>
#include <QUuid>
#include <QVBoxLayout>

Q_LOGGING_CATEGORY(lcCabinetBoard, "stravon.cabinet.board")

namespace cabinet {

namespace {

constexpr int kTileHeight = 112;
constexpr int kGap = 8;

// Icon-font glyphs of the tiles.
constexpr char32_t kStar = 0xe838;
constexpr char32_t kCalendar = 0xe878;
constexpr char32_t kWarning = 0xe002;

QString glyph(char32_t codePoint)
{
    // Takes exactly one code point, so no terminator is needed. The icon glyphs are turned into
    // strings here to be drawn as text in the icon font.
    return QString::fromUcs4(&codePoint, 1);
}

// Handed to doorActions() as the filter that decides which commands the door dialog offers.
bool granted(QLatin1StringView code)
{
    return !core::AccountService::yetkiHatasi(QString(kModuleName), QString(code));
}

// The dialog the widget sits in, if any.
core::OverlayDialog *dialogOf(QWidget *widget)
{
    // The search starts at the widget itself and climbs the parents. A body already detached from
    // its dialog gives null, which callers have to test.
    for (QObject *object = widget; object; object = object->parent()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(object))
            return dialog;
    }
    return nullptr;
}

void logLine(const QString &line)
{
    qCInfo(lcCabinetBoard).noquote() << line;
}

} // namespace

BoardCalls boardCalls()
{
    // Each request function holds a share of the one client, so it lives as long as any copy of
    // them, even after the board that made the call is gone.
    auto api = std::make_shared<CabinetApi>();
    BoardCalls calls;
    calls.load = [api](QString panelId) { return api->getPanelKapaklari(std::move(panelId)); };
    calls.open = [api](QString id) { return api->openKapak(std::move(id)); };
    calls.empty = [api](QString id) { return api->emptyKapak(std::move(id)); };
    calls.assign = [api](QString id, QString customer) {
        return api->setKapak(std::move(id), std::move(customer));
    };
    calls.endRental = [api](QString id) { return api->kiralamaIptal(std::move(id)); };
    // The notifier is a single shared object that may be destroyed before a board at shutdown.
    // With the guarded pointer, subscribing and unsubscribing then do nothing.
    QPointer<core::WebSocketNotifier> socket = &core::WebSocketNotifier::instance();
    calls.subscribe = [socket](const QString &id, core::WebSocketNotifier::Callback callback) {
        if (socket)
            socket->subscribeWithId(id, QString(kPushKey), std::move(callback));
    };
    calls.unsubscribe = [socket](const QString &id) {
        if (socket)
            socket->unsubscribeWithId(id);
    };
    return calls;
}

// ---- the tile ---------------------------------------------------------------------------------

QColor KapakDelegate::background(TileState state)
{
    // A free door gives an invalid colour on purpose: paint() reads that as "no fill" and keeps
    // the palette's text colour in place of white.
    switch (state) {
    case TileState::expired:
        return QColor(0xf4, 0x43, 0x36);
    case TileState::rented:
        return QColor(0x4c, 0xaf, 0x50);
    case TileState::full:
        return widget::style::scheme().secondary;
    case TileState::free:
        return {};
    }
    return {};
}

QSize KapakDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &) const
{
    // The option's rectangle can be empty when the view asks for a size, hence the fallback width
    // of 150. The height is the same for every tile, as the view's uniform item sizes require.
    return {option.rect.width() > 0 ? option.rect.width() : 150, kTileHeight};
}

void KapakDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const
{
    const auto *board = qobject_cast<const CabinetKapakListPage *>(parent());
    // Reads the instant that setClock() stored on the page. Without one the date is invalid and
    // the current time decides whether a rental has expired.
    const QDateTime now = board ? board->property("boardNow").toDateTime() : QDateTime();
    const Kapak door = Kapak::read(index.data(KapakListModel::DoorRole).toJsonObject());
    const TileState state = tileState(door, now.isValid() ? now : QDateTime::currentDateTime());
    const widget::SchemeColors colors = widget::style::scheme();

    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    // Insets the tile by half the gap on each side, 4 pixels, so that two neighbours stand 8 apart
    // while their grid cells touch.
    const QRectF tile =
        QRectF(option.rect).adjusted(kGap / 2.0, kGap / 2.0, -kGap / 2.0, -kGap / 2.0);
    QPainterPath shape;
    shape.addRoundedRect(tile, 8, 8);
    const QColor fill = background(state);
    if (fill.isValid())
        painter->fillPath(shape, fill);
    painter->setPen(QPen(colors.primary, 1.5));
    painter->drawPath(shape);

    const bool onColour = fill.isValid();
    const QColor text = onColour ? QColor(Qt::white) : option.palette.color(QPalette::Text);
    const QRectF inner = tile.adjusted(8, 6, -8, -6);
    // Four equal text lines: a cell 112 high leaves a tile of 104, the padding of 6 above and
    // below leaves 92, and each line gets 23.
    const qreal line = inner.height() / 4.0;
    const Qt::Alignment centre = Qt::AlignCenter;
    auto drawLine = [&](int number, const QString &content, const QFont &font,
                        const QColor &colour) {
        painter->setFont(font);
        painter->setPen(colour);
        const QRectF box(inner.left(), inner.top() + number * line, inner.width(), line);
        const QString shown =
            QFontMetrics(font).elidedText(content, Qt::ElideRight, int(box.width()));
        painter->drawText(box, int(centre), shown);
    };

    // Line 1: the VIP star, the name, the calendar of a rentable free door.
    QFont bold = widget::style::font(14, 700);
    QFont icons(widget::style::iconFamily());
    icons.setPixelSize(16);
    const QFontMetrics nameMetrics(bold);
    // The 44 pixels held back are for the icons. The name is centred, so at its longest it leaves
    // 22 on each side, and the star and the calendar need 20 each: 16 for the glyph and 4 between
    // it and the name.
    const QString name = nameMetrics.elidedText(door.name, Qt::ElideRight, int(inner.width() - 44));
    const qreal nameWidth = nameMetrics.horizontalAdvance(name);
    const QRectF first(inner.left(), inner.top(), inner.width(), line);
    painter->setFont(bold);
    painter->setPen(door.isFull ? QColor(Qt::white) : text);
    painter->drawText(first, int(centre), name);
    const qreal left = first.center().x() - nameWidth / 2 - 20;
    const qreal right = first.center().x() + nameWidth / 2 + 4;
    painter->setFont(icons);
    if (door.isVip) {
        painter->setPen(door.isFull ? QColor(Qt::white) : QColor(0xff, 0x98, 0x00));
        painter->drawText(QRectF(left, first.top(), 16, line), int(centre), glyph(kStar));
    }
    // A full door gets no calendar even if it is rentable.
    if (door.isRentable && !door.isFull) {
        painter->setPen(QColor(0x44, 0x8a, 0xff));
        painter->drawText(QRectF(right, first.top(), 16, line), int(centre), glyph(kCalendar));
    }

    // Lines 2 to 4: the group, the renter and the rental's end, or the occupant and when the
    // locker was taken, or that the rental is over.
    const QFont normal = widget::style::font(12);
    const TileText lines = tileText(door, state);
    int next = 1;
    if (lines.expiredMark)
        drawLine(next++, glyph(kWarning), icons, text);
    drawLine(next++, lines.second, normal, text);
    drawLine(next++, lines.third, normal, text);
    if (next < 4)
        drawLine(next, lines.fourth, widget::style::font(11), text);
    painter->restore();
}

// ---- the board --------------------------------------------------------------------------------

CabinetKapakListPage::CabinetKapakListPage(QString panelId, QWidget *parent)
    : CabinetKapakListPage(std::move(panelId), boardCalls(), parent)
{}

// The subscription id is new for each board, so when one replaces another for the same panel, the
// old board's unsubscribing does not end the new one's subscription. The model, the stack's pages
// and the subscription are set up before the first load starts.
CabinetKapakListPage::CabinetKapakListPage(QString panelId, BoardCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_panelId(std::move(panelId))
    , m_calls(std::move(calls))
    , m_subscriptionId(QUuid::createUuid().toString(QUuid::WithoutBraces))
{
    setObjectName(QStringLiteral("cabinetKapakListPage"));
    m_model = new KapakListModel(m_panelId, this);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_progress = widget::busyBar(QString(), nullptr, widget::kNativeBusyBar);
    m_progress->setMaximumHeight(4);
    auto *loadingBox = new QWidget;
    auto *loadingLayout = new QVBoxLayout(loadingBox);
    loadingLayout->addWidget(m_progress);
    loadingLayout->addStretch(1);
    // Has to be the first page added, as loadDoors() selects it by index 0. The grid and the error
    // page are selected by pointer.
    m_stack->addWidget(loadingBox);

    m_view = new QListView;
    m_view->setObjectName(QStringLiteral("kapakGrid"));
    m_view->setViewMode(QListView::IconMode);
    m_view->setResizeMode(QListView::Adjust);
    m_view->setMovement(QListView::Static);
    m_view->setUniformItemSizes(true);
    m_view->setSpacing(0);
    m_view->setWrapping(true);
    m_view->setFlow(QListView::LeftToRight);
    m_view->setSelectionMode(QAbstractItemView::NoSelection);
    m_view->setFrameShape(QFrame::NoFrame);
    m_view->setModel(m_model);
    m_view->setItemDelegate(new KapakDelegate(this));
    m_view->setMouseTracking(true);
    connect(m_view, &QListView::clicked, this,
            [this](const QModelIndex &index) { openDoorDialog(index.row()); });
    m_stack->addWidget(m_view);

    m_errorHost = new QWidget;
    // The layout installs itself on the host widget; loadDoors() later adds the error widget to
    // it.
    new QVBoxLayout(m_errorHost);
    m_stack->addWidget(m_errorHost);

    widget::style::followTheme(m_view->viewport());

    // Subscribes before loading, so a door that changes while the first list is on its way still
    // reaches onPush(). The callback is held outside the page and therefore tests a guarded
    // pointer first.
    if (m_calls.subscribe) {
        const QPointer<CabinetKapakListPage> self(this);
        m_calls.subscribe(m_subscriptionId, [self](const QJsonValue &payload) {
            if (self)
                self->onPush(payload);
        });
        m_subscribed = true;
    }
    reload();
}

CabinetKapakListPage::~CabinetKapakListPage()
{
    // Unsubscribes only what the constructor subscribed, since a board may be given calls without
    // a push channel.
    if (m_subscribed && m_calls.unsubscribe)
        m_calls.unsubscribe(m_subscriptionId);
}

void CabinetKapakListPage::setClock(std::function<QDateTime()> clock)
{
    // Calls the clock once and keeps that instant, so the tiles' time stands still until the next
    // call. An empty function stores an invalid date, which returns the tiles to the real time.
    // The repaint is asked for explicitly, as setting the property does not cause one.
    setProperty("boardNow", clock ? clock() : QDateTime());
    m_view->viewport()->update();
}

void CabinetKapakListPage::onPush(const QJsonValue &payload)
{
    if (payload.isNull() || payload.isUndefined())
        return;
    // Only the module key is logged: a door state names a member.
    logLine(QStringLiteral("cabinetUpdate"));
    // The model returns the row it changed, and that one tile is repainted. A negative row means
    // there is no tile to update.
    const int row = m_model->applyPush(payload);
    if (row >= 0)
        m_view->update(m_model->index(row));
}

void CabinetKapakListPage::reload()
{
    loadDoors(QPointer<CabinetKapakListPage>(this));
}

// Each load takes a number from m_loads, and an answer that is no longer the latest is dropped, so
// a slow early reply cannot overwrite a newer one. The beginReload() of the latest load is closed
// by replaceDoors() on success or abandonReload() on failure; an overtaken load leaves that to its
// successor.
QCoro::Task<> CabinetKapakListPage::loadDoors(QPointer<CabinetKapakListPage> self)
{
    if (!self || !self->m_calls.load)
        co_return;
    const quint64 request = self->m_loads.next();
    self->m_model->beginReload();
    // The progress page appears only when there is nothing else to show. With doors or an error on
    // screen, those stay until the answer comes.
    if (self->m_model->rowCount() == 0 && !self->m_error)
        self->m_stack->setCurrentIndex(0);
    // The function and the id are copied so that the call does not depend on the page's members
    // while it runs.
    const auto load = self->m_calls.load;
    const QString panelId = self->m_panelId;
    QCoro::Task<core::CallOutcome> pending = core::awaitLatestCall(
        self, self->m_loads, request, [load, panelId] { return load(panelId); });
    const core::CallOutcome outcome = co_await std::move(pending);
    if (!outcome.latest || !self)
        co_return;
    self->m_loading = false;
    // Counts the loads that ran to their end as the latest one, failed ones included.
    ++self->m_finishedLoads;
    // The old error goes whether this load succeeded or not, so two never stand together. Deletion
    // is deferred because the retry button inside it may have started this load.
    if (self->m_error) {
        self->m_error->deleteLater();
        self->m_error = nullptr;
    }
    if (outcome.ok()) {
        // An answer without "items" gives an empty list and so an empty grid, not the error page.
        QList<QJsonObject> doors;
        for (const QJsonValue door :
             outcome.result.result.toObject().value(QLatin1String("items")).toArray())
            doors.append(door.toObject());
        self->m_model->replaceDoors(std::move(doors));
        self->m_stack->setCurrentWidget(self->m_view);
        // Measured after the grid becomes the current page, because a stack lays out just the page
        // it shows and the viewport's width could be stale before.
        self->relayout();
        co_return;
    }
    self->m_model->abandonReload();
    self->m_error = new shell::ApiErrorWidget(core::RestResult::failure(outcome.failureNotice()),
                                              shell::retryButton([self] {
                                                  if (self)
                                                      self->reload();
                                              }));
    self->m_error->setObjectName(QStringLiteral("kapakLoadError"));
    self->m_errorHost->layout()->addWidget(self->m_error);
    self->m_stack->setCurrentWidget(self->m_errorHost);
}

void CabinetKapakListPage::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    relayout();
}

void CabinetKapakListPage::relayout()
{
    // 2 tiles a row on extra-small screens, 3 on small, 4 on medium, 6 from large up.
    const int width = m_view->viewport()->width();
    // Each limit belongs to the larger class: 575 gives 2 columns, 576 gives 3, 768 gives 4 and
    // 992 gives 6.
    const int columns = width < 576 ? 2 : width < 768 ? 3 : width < 992 ? 4 : 6;
    // The wrapping leaves room for a vertical scroll bar whether or not one is shown.
    const int usable = width - m_view->style()->pixelMetric(QStyle::PM_ScrollBarExtent) - 2;
    // With a viewport of 800 and a scroll bar of 16, usable is 782 and four columns get 195 each,
    // 780 in all, so the fourth still fits the line. The minimum of 60 keeps the grid size
    // positive while the view has no real width yet.
    m_view->setGridSize(QSize(std::max(60, usable / columns), kTileHeight));
}

// ---- commands -----------------------------------------------------------------------------------

QCoro::Task<bool> CabinetKapakListPage::runCommand(DoorAction action, QJsonObject door,
                                                   std::optional<core::ServerRecord> member)
{
    // Up to the await the page is known to exist; after it the code goes through self and context
    // and touches no member directly. The door is a parameter held by value, so it stays valid in
    // the coroutine for the whole wait.
    const QString id = door.value(QLatin1String("objectId")).toString();
    // This lambda is not a coroutine itself: it picks a call and returns its task at once, so
    // capturing by reference is enough. Actions that are not server commands end in a task that
    // has already the general failure message as its result.
    QCoro::Task<core::RestResult> pending = [&]() -> QCoro::Task<core::RestResult> {
        switch (action) {
        case DoorAction::kapakAc:
            return m_calls.open(id);
        case DoorAction::dolapBosalt:
            return m_calls.empty(id);
        case DoorAction::musteriyeTanimla:
            // Without a member the customer id is sent as an empty string.
            return m_calls.assign(id, member ? member->objectId() : QString());
        case DoorAction::kiralamaBitir:
            return m_calls.endRental(id);
        default:
            break;
        }
        // The message is a parameter so that the coroutine's frame owns it; the lambda object
        // itself is gone by the time the task is awaited.
        return [](QString message) -> QCoro::Task<core::RestResult> {
            co_return core::RestResult::failure(std::move(message));
        }(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu")));
    }();
    QPointer<CabinetKapakListPage> self(this);
    // The window is remembered separately from the page: if the board is replaced during the
    // command, the user still gets the message in the window.
    QWidget *toastContext = window();
    QPointer<QWidget> context(toastContext);
    core::RestResult result;
    // A thrown std::exception becomes an ordinary failed result, so it too ends in a toast and a
    // false return and does not escape to the caller.
    try {
        result = co_await std::move(pending);
    } catch (const std::exception &error) {
        result = core::RestResult::failure(QString::fromUtf8(error.what()));
    }
    if (context) {
        // The success text is passed as a key. The failure text is already a finished message, the
        // result's own or the translated fallback, so translation is switched off for it.
        if (result.success)
            widget::Template::showToastAlert(context, QStringLiteral("komut_gonderildi"),
                                             {.type = QStringLiteral("success")});
        else
            widget::Template::showToastAlert(
                context, result.messageOr(core::Lang::txt(QStringLiteral("islem_basarisiz_oldu"))),
                {.useTranslate = false});
    }
    // Open changes nothing the board shows until the panel pushes the door.
    if (self && action != DoorAction::kapakAc)
        self->reload();
    co_return result.success;
}

// Waits until the rental dialog is closed and then reloads the doors whatever its outcome was,
// since the dialog's result is not looked at.
QCoro::Task<> CabinetKapakListPage::rentDoor(QPointer<CabinetKapakListPage> self, QJsonObject door,
                                             core::ServerRecord member)
{
    if (!self)
        co_return;
    const core::ServerRecord lock(QStringLiteral("kilit"), door);
    // The builder captures the lock and the member by value and needs nothing from the page.
    QCoro::Task<QVariant> dialog = core::Manager::openDialog(
        [lock, member](core::Context, core::DialogRefresh) {
            return new DolapKirala(lock, member);
        },
        self, {.title = core::Lang::txt(QStringLiteral("dolap_kiralama")), .autoSize = true});
    co_await std::move(dialog);
    if (self)
        self->reload();
}

// Asks for confirmation before the command runs. A refusal leaves the door's dialog open with its
// buttons; after a confirmed command the dialog is closed, whether the command succeeded or not.
QCoro::Task<> CabinetKapakListPage::endRentalAsked(QPointer<CabinetKapakListPage> self,
                                                   QJsonObject door, QPointer<QWidget> dialogBody)
{
    if (!self)
        co_return;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(
        self, {}, {.description = core::Lang::txt(QStringLiteral("dolap_siparis_iptal_edilmez"))});
    const bool confirmed = co_await std::move(asking);
    if (!confirmed || !self)
        co_return;
    QCoro::Task<bool> running = self->runCommand(DoorAction::kiralamaBitir, door);
    co_await std::move(running);
    // The user may have closed the door's dialog in the meantime. The guarded body is then null
    // and there is nothing left to close.
    if (dialogBody) {
        if (auto *dialog = dialogOf(dialogBody))
            dialog->closeWith(QVariant());
    }
}

void CabinetKapakListPage::showRentalInfo(const Kapak &door)
{
    // Everything the dialog shows is turned into text here, so its builder depends neither on the
    // page nor on the door. A missing date is shown as "-", and so is the number of days when
    // there is no expiry date.
    const QDateTime now = QDateTime::currentDateTime();
    const QString days = door.rentExpiryDate ? QString::number(daysLeft(*door.rentExpiryDate, now))
                                             : QStringLiteral("-");
    const QString start = door.rentStartDate
                              ? door.rentStartDate->toString(QStringLiteral("dd-MM-yyyy"))
                              : QStringLiteral("-");
    const QString end = door.rentExpiryDate
                            ? door.rentExpiryDate->toString(QStringLiteral("dd-MM-yyyy"))
                            : QStringLiteral("-");
    const QString renter = door.rentUserName;
    core::Manager::openDialog(
        [days, start, end, renter](core::Context, core::DialogRefresh) {
            auto *box = new QWidget;
            box->setObjectName(QStringLiteral("kiralamaBilgisi"));
            auto *column = new QVBoxLayout(box);
            // A rental without a renter's name leaves this line out altogether.
            if (!renter.isEmpty()) {
                auto *who = new QLabel(core::Lang::txt(QStringLiteral("kiralayan_uye"),
                                                       {{QStringLiteral("ad"), renter}}));
                who->setObjectName(QStringLiteral("kiralayan"));
                column->addWidget(who);
            }
            auto *left = new QLabel(days + u' ' + core::Lang::txt(QStringLiteral("gun_kaldi")));
            left->setObjectName(QStringLiteral("kalanGun"));
            left->setFont(widget::style::font(18, 700));
            // Embedded left-to-right, so a mirrored dialog keeps the dates in their order.
            auto *range =
                new QLabel(QChar(0x202A) + start + QStringLiteral(" - ") + end + QChar(0x202C));
            range->setObjectName(QStringLiteral("kiralamaAraligi"));
            // The embedded dates would otherwise pull the line to the left of a mirrored dialog.
            range->setAlignment(widget::lineStart());
            column->addWidget(left);
            column->addWidget(range);
            return box;
        },
        this, {.title = core::Lang::txt(QStringLiteral("kiralama_bilgisi")), .autoSize = true});
}

// Builds the door dialog's content, once on opening and again on each refresh. Despite its name,
// the close function passed by openDoorDialog() does not shut the dialog but has this body built
// anew. The shared busy flag carries the state from one body to the next.
QWidget *CabinetKapakListPage::dialogBody(int row, QWidget *, std::function<void()> close,
                                          std::shared_ptr<bool> busy)
{
    auto *box = new QWidget;
    box->setObjectName(QStringLiteral("kapakDialog"));
    auto *column = new QVBoxLayout(box);
    column->setSpacing(8);
    // While a command runs the body is a spinner without buttons, so a second command cannot be
    // started from the same dialog.
    if (*busy) {
        column->addWidget(new widget::BusySpinner(36, {}), 0, Qt::AlignCenter);
        return box;
    }
    // The row was valid on opening, but a reload may have shortened the list since, so it is
    // checked again for each body.
    if (row < 0 || row >= m_model->rowCount())
        return box;
    // The buttons keep copies of the record and the door, so a command goes to the door shown here
    // even if the model's rows change before the tap.
    const QJsonObject record = m_model->door(row);
    const Kapak door = Kapak::read(record);
    const QPointer<CabinetKapakListPage> self(this);
    const QPointer<QWidget> guard(box);
    for (const DoorAction action : doorActions(door, granted)) {
        // Runs the command with the dialog busy, then closes it unless the user already did.
        auto command = [self, guard, record, action, close,
                        busy](std::optional<core::ServerRecord> member) {
            if (!self)
                return;
            // The dialog itself, found before the busy body replaces this one.
            const QPointer<core::OverlayDialog> dialog = guard ? dialogOf(guard) : nullptr;
            *busy = true;
            // Runs after busy is set, so the rebuilt body is the spinner. The dialog had to be
            // looked up beforehand, because this body may no longer be part of it afterwards.
            close();
            // A coroutine started on the spot, with all it needs passed as parameters. It captures
            // nothing, because the button and the lambda that started it can disappear along with
            // the replaced body while the command is still running.
            [](QPointer<CabinetKapakListPage> self, QPointer<core::OverlayDialog> dialog,
               QJsonObject record, DoorAction action,
               std::optional<core::ServerRecord> member) -> QCoro::Task<> {
                QCoro::Task<bool> running = self->runCommand(action, record, member);
                co_await std::move(running);
                if (dialog)
                    dialog->closeWith(QVariant());
            }(self, dialog, record, action, member);
        };
        std::function<void()> onTab;
        switch (action) {
        case DoorAction::kapakAc:
        case DoorAction::dolapBosalt:
            onTab = [command] { command({}); };
            break;
        case DoorAction::kiralamaBitir:
            // The dialog does not turn busy here, because the user can still decline;
            // endRentalAsked() does the closing.
            onTab = [self, record, guard] {
                if (self)
                    endRentalAsked(self, record, guard);
            };
            break;
        case DoorAction::kiralamaBilgisi:
            onTab = [self, door] {
                if (self)
                    self->showRentalInfo(door);
            };
            break;
        case DoorAction::profiliGoster:
            onTab = [self, door] {
                if (self)
                    core::Manager::openProfilePage(self, door.customerId, door.customerName);
            };
            break;
        // These two need a member first, so the button gets no handler of its own, and the picker
        // wrapped around it below starts the action once a member is chosen.
        case DoorAction::musteriyeTanimla:
        case DoorAction::dolapKirala:
            break;
        }
        auto *button = new widget::SButton(core::Lang::txt(actionLabelKey(action)),
                                           {.onTab = onTab,
                                            .bgColor = actionColor(action),
                                            .width = widget::SButton::fill,
                                            .height = 46});
        button->setObjectName(actionLabelKey(action));
        if (action == DoorAction::musteriyeTanimla) {
            column->addWidget(new usersearch::UserSelectPopup(
                button, [command](const core::ServerRecord &member) { command(member); }));
        } else if (action == DoorAction::dolapKirala) {
            column->addWidget(new usersearch::UserSelectPopup(
                button, [self, record, guard](const core::ServerRecord &member) {
                    if (!self)
                        return;
                    // The door's dialog is closed before the rental dialog opens, so the two do
                    // not lie on top of each other.
                    if (guard) {
                        if (auto *dialog = dialogOf(guard))
                            dialog->closeWith(QVariant());
                    }
                    rentDoor(self, record, member);
                }));
        } else {
            column->addWidget(button);
        }
    }
    return box;
}

void CabinetKapakListPage::openDoorDialog(int row)
{
    // An invalid model index has row -1 and is turned away here as well.
    if (row < 0 || row >= m_model->rowCount())
        return;
    const Kapak door = Kapak::read(m_model->door(row));
    // One flag per dialog, shared because it has to outlive the bodies that are replaced on
    // refresh and the command that sets it.
    auto busy = std::make_shared<bool>(false);
    const QPointer<CabinetKapakListPage> self(this);
    // The general title is used when the door has no name in its record. A door whose stored name
    // really is "No Name" keeps it as the title.
    const QString title =
        door.name == u"No Name" &&
                m_model->door(row).value(QLatin1String("name")).toString().isEmpty()
            ? QStringLiteral("Dolap İşlemleri")
            : door.name;
    core::Manager::openDialog(
        [self, row, busy](core::Context context, core::DialogRefresh refresh) -> QWidget * {
            if (!self)
                return new QWidget;
            // The refresh gets an empty change function: the new state is already in busy, and all
            // that is wanted is a newly built body.
            return self->dialogBody(
                row, context, [refresh] { refresh([] {}); }, busy);
        },
        this, {.title = title, .autoSize = true});
}

} // namespace cabinet
