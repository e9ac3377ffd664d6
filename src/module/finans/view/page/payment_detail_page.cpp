/*
 * Builds the detail page of one payment from the state of a PaymentEditNotifier and turns clicks
 * into calls on that notifier or on the page's openers. The constructor completes the openers,
 * draws once and starts the load; from then on a change signal leads to scheduleRebuild, which
 * replaces the app bar and the body in one deferred pass. rebuild chooses between a progress bar,
 * an error panel and the content, and the content shows read-only rows or an edit form depending
 * on editMode. The page keeps no form values itself: inputs and selections live in the notifier,
 * so they outlast the widgets. Update, cancel, print and the openers run as coroutines, and code
 * that touches the page after a wait checks a QPointer first.
 */
#include "module/finans/view/page/payment_detail_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "module/finans/view/widget/payment_receipt.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using tmpl::Template;

namespace {

// The colour is built on the first call and lives until the program ends, so handing out a
// reference is valid. It does not follow the theme, unlike payDetMuted.
const QColor &payDetTeal()
{
    static const QColor teal(0x00, 0x96, 0x88);
    return teal;
}

// The theme's text colour at 65 percent opacity, an alpha of about 166 out of 255. It is worked
// out on each call and not kept in a static, so a rebuilt page takes the colours the theme has by
// then.
QColor payDetMuted()
{
    QColor color = tmpl::getColors().onSurface;
    color.setAlphaF(0.65);
    return color;
}

// Puts the sign after the amount with one space between them. An empty sign still leaves that
// space at the end.
QString payDetMoney(core::Money amount, const QString &sign)
{
    return Template::toMoney(amount) + QLatin1Char(' ') + sign;
}

// A label that runs `onTap` when clicked (member names, cards).
class PayDetTapFilter : public QObject
{
public:
    // The target becomes the QObject parent, so the filter is deleted together with it. That is
    // why callers create one with new and keep no pointer.
    PayDetTapFilter(QWidget *target, std::function<void()> onTap)
        : QObject(target)
        , m_onTap(std::move(onTap))
    {
        target->installEventFilter(this);
        target->setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on the release of the left button and lets other events through. The timer's context
    // object is the target: if a rebuild deletes the target before the timer fires, the pending
    // call is dropped. The timer works on its own copy of the action.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
            // The action may rebuild the page that holds `watched`: run it after the event.
            QTimer::singleShot(0, this->parent(), m_onTap);
            // Stops the release here, so the target's own handler does not see it.
            return true;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<void()> m_onTap;
};

// One form row: an icon and a label key on the label side, the value beside it (above it on a
// narrow window).
QWidget *payDetRow(const QString &icon, const QString &labelKey, QWidget *value, QWidget *parent)
{
    // The row becomes the parent of both cells, so deleting the row removes the label and the
    // value with it.
    auto *row = new QWidget(parent);
    // The name is made from the label key, not from the translated text, so it stays the same in
    // each language: the key "tarih" gives "payDetRow_tarih".
    row->setObjectName(QStringLiteral("payDetRow_") + labelKey);
    auto *grid = new widget::ResponsiveGridLayout(row);
    grid->setContentsMargins(0, 4, 0, 4);
    grid->setGutters(10, 2);
    auto *label = new QWidget(row);
    auto *labelLine = new QHBoxLayout(label);
    labelLine->setContentsMargins(0, 0, 0, 0);
    labelLine->setSpacing(8);
    labelLine->addWidget(widget::iconLabel(icon, payDetMuted(), 20, label));
    auto *text = widget::textLabel(Lang::txt(labelKey), 14, false, payDetMuted(), label);
    text->setWordWrap(true);
    text->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    labelLine->addWidget(text, 1);
    // The two cells share 12 columns: 3 + 9 from md and 2 + 10 from xl put them side by side,
    // while at xs each takes all 12 and the value drops below its label.
    grid->addWidget(label, {.xs = 12, .md = 3, .xl = 2});
    // Callers may have built the value under another parent. From here on it belongs to the row.
    value->setParent(row);
    grid->addWidget(value, {.xs = 12, .md = 9, .xl = 10});
    return row;
}

// Changes the given label and returns the same pointer, so a call can be nested inside payDetRow.
// Wrapping keeps long text from forcing the page wider, and the text can be selected and copied
// with the mouse. With an empty name the object name is left as it is.
QLabel *payDetSelectable(QLabel *label, const QString &name)
{
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    if (!name.isEmpty())
        label->setObjectName(name);
    return label;
}

// A selectable value in the theme's main text colour. Pass a name only where the label has to be
// found again; most plain rows go without one.
QLabel *payDetValue(const QString &text, int size, bool bold, QWidget *parent,
                    const QString &name = {})
{
    return payDetSelectable(
        widget::textLabel(text, size, bold, tmpl::getColors().onSurface, parent), name);
}

// The build functions create `content` with the page as its parent and pass it through here as
// their last step. What goes into the page's layout is the returned container, not `content`.
QWidget *payDetBox(QWidget *content, QWidget *parent)
{
    auto *box = new widget::SContentPrimaryContainer(content, {}, parent);
    return box;
}

// The title takes the stretch, so the icon keeps its own width and the text fills the rest of the
// line.
QWidget *payDetBoxTitle(const QString &icon, const QString &key, QWidget *parent)
{
    auto *line = new QWidget(parent);
    auto *row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, tmpl::getColors().primary, 22, line));
    auto *title = widget::textLabel(Lang::txt(key), 16, true, tmpl::getColors().onSurface, line);
    title->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    row->addWidget(title, 1);
    return line;
}

// A button as wide as its column and 44 high. Without a colour the choice is left to SButton. The
// icon is a numeric code here, whereas payDetRow takes an icon name.
widget::SButton *payDetButton(const QString &key, quint32 icon, std::optional<QColor> colour,
                              const QString &name, QWidget *parent, std::function<void()> onTab)
{
    auto *button = new widget::SButton(Lang::txt(key),
                                       {.onTab = std::move(onTab),
                                        .bgColor = colour,
                                        .width = widget::SButton::fill,
                                        .height = 44,
                                        .iconData = widget::IconData{icon}},
                                       parent);
    button->setObjectName(name);
    return button;
}

// The default for the profile opener. The strings are taken by value because a coroutine keeps its
// value parameters in its own frame; references could dangle once it has been suspended. Whatever
// the profile page returns is ignored.
QCoro::Task<> payDetOpenProfile(QWidget *context, QString userId, QString title)
{
    std::optional<QString> shownTitle = std::move(title);
    QCoro::Task<QVariant> shown =
        core::Manager::openProfilePage(context, std::move(userId), std::move(shownTitle));
    co_await std::move(shown);
}

// The default for the order opener: calls the module function registered as "order". It makes no
// check that the function exists, because the constructor installs this opener only after
// issetFunction has confirmed it.
QCoro::Task<> payDetOpenOrder(QWidget *context, QString orderId)
{
    QVariantMap arguments;
    arguments.insert(QStringLiteral("id"), orderId);
    // The order view is asked to come without an app bar of its own.
    arguments.insert(QStringLiteral("noAppBar"), true);
    const QString name = QStringLiteral("order");
    QCoro::Task<QVariant> shown = core::ModuleManager::execFunction(context, name, arguments);
    co_await std::move(shown);
}

// The default for the print opener: keeps a loader dialog up while the receipt is being printed.
// The payment is copied in, so a reload of the page during printing does not change what is
// printed.
QCoro::Task<> payDetPrint(QWidget *context, QJsonObject payment)
{
    core::LoaderDialogOptions options;
    // The widget can be deleted while the dialog or the printing is still running. The QPointer
    // then reads null instead of dangling.
    QPointer<QWidget> guarded = context;
    // The outer lambda is not a coroutine; it only calls the inner one, which captures nothing and
    // receives its data as parameters. Parameters are copied into the coroutine's frame, whereas
    // captures live in the lambda object and would be lost if that object went away while the
    // coroutine was suspended.
    options.onExec = [guarded, payment]() -> QCoro::Task<core::RestResult> {
        return [](QPointer<QWidget> where, QJsonObject record) -> QCoro::Task<core::RestResult> {
            // The receipt reports its own outcome; the loader only waits for it.
            QCoro::Task<bool> printing = printPaymentReceipt(where, std::move(record));
            co_await std::move(printing);
            // The bool from the printing is dropped and ok is returned in either case, so a failed
            // print does not reach the loader as a failed result.
            co_return core::RestResult::ok();
        }(guarded, payment);
    };
    QCoro::Task<bool> shown = core::Manager::loaderDialog(context, std::move(options));
    co_await std::move(shown);
}

} // namespace

// ----- Page ------------------------------------------------------------------------------

PaymentEditPage::PaymentEditPage(QString paymentId, bool hideAppBar, PaymentPageOpeners openers,
                                 std::optional<PaymentEditNotifier::Calls> calls, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new PaymentEditNotifier(this))
    , m_openers(std::move(openers))
{
    // The order of the steps below matters. Openers, calls and init come before rebuild, which
    // reads the notifier and decides from the openers which cards can be clicked; the layout must
    // exist before rebuild adds to it; and the signal is connected before load starts, so no
    // notification from the load is missed.
    setObjectName(QStringLiteral("paymentDetailPage"));
    // When no module offers "order", the opener stays empty and order cards are drawn without a
    // click action. The instalment opener gets no default at all, so instalment cards react only
    // if the caller supplied one.
    if (!m_openers.order && core::ModuleManager::issetFunction(QStringLiteral("order")))
        m_openers.order = payDetOpenOrder;
    if (!m_openers.profile)
        m_openers.profile = payDetOpenProfile;
    if (!m_openers.print)
        m_openers.print = payDetPrint;
    // Replacement calls must be in place before load starts at the end of the constructor, or the
    // first load would go out through the notifier's own calls.
    if (calls)
        m_notifier->setCalls(std::move(*calls));
    // Sets hideAppBar, which rebuild reads to decide whether to draw the bar.
    m_notifier->init(hideAppBar, std::move(paymentId));
    m_layout = new QVBoxLayout(this);
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(0);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaymentEditPage::scheduleRebuild);
    // The first draw is made directly and not through the timer, so the page already has a body
    // when the constructor returns.
    rebuild();
    // The load is started without waiting, since a constructor cannot await. Its outcome reaches
    // the page through the notifier's change signal.
    core::fireAndForget(m_notifier->load(), "payment detail load");
}

PaymentEditPage::~PaymentEditPage() = default;

// The `changed` read here is a data member of the notifier. It hides the signal of the same name,
// which is why the constructor connects to it as core::ChangeNotifier::changed.
bool PaymentEditPage::changed() const
{
    return m_notifier->changed;
}

// Starts the same load as the constructor, again without waiting. It serves the retry button and
// the return from a linked record.
void PaymentEditPage::reload()
{
    core::fireAndForget(m_notifier->load(), "payment detail reload");
}

// Shows the page and finishes when it is closed. The result is true if the page was closed with a
// true value or if the notifier recorded a change, so a caller can tell whether its own list needs
// reloading.
QCoro::Task<bool> PaymentEditPage::open(QWidget *context, QString paymentId,
                                        PaymentPageOpeners openers)
{
    QPointer<PaymentEditPage> page =
        new PaymentEditPage(std::move(paymentId), false, std::move(openers));
    core::PageOptions options;
    // The page draws its own bar, because hideAppBar is passed as false above; the surrounding
    // frame must not add a second one.
    options.noAppBar = true;
    QWidget *content = page;
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(content, context, options);
    const QVariant result = co_await std::move(shown);
    // Closing without a value gives an invalid QVariant, which toBool turns into false; then the
    // page's own flag decides. The page may already have been deleted by now, so the QPointer is
    // tested before it is used.
    co_return result.toBool() || (page && page->changed());
}

// Merges a burst of notifications into one rebuild: three in the same handler start one timer, and
// the second and third return at the check below.
void PaymentEditPage::scheduleRebuild()
{
    if (m_rebuildPending)
        return;
    // The timer uses the page as its context, so nothing runs if the page is deleted before the
    // timer fires.
    m_rebuildPending = true;
    // Notifications arrive inside button handlers: the widgets they come from go afterwards.
    QTimer::singleShot(0, this, [this] {
        // Cleared before the rebuild and not after it. A notification sent while rebuild is
        // running can then schedule a further pass instead of being swallowed.
        m_rebuildPending = false;
        rebuild();
    });
}

// Replaces the bar and the body as a whole instead of updating single widgets. Pointers to widgets
// inside the body must therefore not be kept across a notification, and whatever has to survive
// belongs in the notifier.
void PaymentEditPage::rebuild()
{
    widget::retireWidget(m_appBar);
    widget::retireWidget(m_body);
    // Until a payment is loaded the title reads "odeme", whatever view.collection says. The bar is
    // rebuilt on each pass, so both the title and the `changed` flag handed to it are current.
    if (!m_notifier->hideAppBar) {
        const PaymentSummary &view = m_notifier->view();
        const QString kind = m_notifier->payment && view.collection ? QStringLiteral("tahsilat")
                                                                    : QStringLiteral("odeme");
        m_appBar = core::Manager::getAppBar(this, m_notifier->changed,
                                            Lang::txt(kind) + QLatin1Char(' ') +
                                                Lang::txt(QStringLiteral("detayi")));
        m_appBar->setMinimumWidth(0);
        m_layout->addWidget(m_appBar);
    }
    // Loading is tested before failure. If an earlier failure is still set when a retry is under
    // way, the progress bar is shown and not the old error.
    if (m_notifier->isLoading()) {
        auto *progress =
            widget::busyBar(QStringLiteral("paymentDetailProgress"), this, widget::kNativeBusyBar);
        progress->setFixedHeight(4);
        auto *holder = new QWidget(this);
        auto *column = new QVBoxLayout(holder);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(progress);
        // The stretch keeps the thin bar at the top edge; without it the free height would be
        // spread around the bar.
        column->addStretch(1);
        m_body = holder;
    } else if (m_notifier->loadFailure()) {
        m_body = buildError();
    } else {
        m_body = buildContent();
    }
    // The stretch factor gives the body all the height the app bar leaves. Both are taken out and
    // added again on each pass, bar first, which keeps their order in the layout.
    m_layout->addWidget(m_body, 1);
}

// Call it only while loadFailure holds a value, as rebuild makes sure: the failure is dereferenced
// below without a further check.
QWidget *PaymentEditPage::buildError()
{
    auto *panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("paymentDetailError"));
    auto *column = new QVBoxLayout(panel);
    column->setContentsMargins(20, 20, 20, 20);
    // The button's handler holds the page weakly, so a click that arrives after the page is gone
    // does nothing.
    QPointer<PaymentEditPage> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            self->reload();
    });
    retry->setObjectName(QStringLiteral("paymentDetailRetry"));
    column->addWidget(new shell::ApiErrorWidget(*m_notifier->loadFailure(), retry, panel));
    column->addStretch(1);
    return panel;
}

// Lays out the main column and the side column in one grid. They share 12 columns as 8 + 4 from md
// and 9 + 3 from lg; at xs each takes all 12, so the actions and the log move below the payment.
QWidget *PaymentEditPage::buildContent()
{
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("paymentDetailScroll"));
    // The inner page follows the width of the viewport. With the horizontal bar switched off, the
    // content has to fit by wrapping and by the grid's column rules.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *page = new QWidget(scroll);
    auto *grid = new widget::ResponsiveGridLayout(page);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setGutters(12, 12);

    auto *content = new QWidget(page);
    content->setObjectName(QStringLiteral("paymentDetailContent"));
    auto *contentColumn = new QVBoxLayout(content);
    contentColumn->setContentsMargins(0, 0, 0, 0);
    contentColumn->setSpacing(12);
    contentColumn->addWidget(buildPaymentBox());
    // An empty list gets no box at all, so no title stands above nothing. The order links and the
    // log below follow the same rule.
    if (!m_notifier->instalmentLinks().isEmpty())
        contentColumn->addWidget(buildLinkBox(true));
    if (!m_notifier->orderLinks().isEmpty())
        contentColumn->addWidget(buildLinkBox(false));
    contentColumn->addWidget(buildRecordBox());
    // Takes up the spare height, so the boxes stay together at the top when the other column is
    // taller.
    contentColumn->addStretch(1);
    grid->addWidget(content, {.xs = 12, .md = 8, .lg = 9});

    auto *side = new QWidget(page);
    side->setObjectName(QStringLiteral("paymentDetailSide"));
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(12);
    sideColumn->addWidget(buildRightBar());
    if (!m_notifier->logs.isEmpty())
        sideColumn->addWidget(buildLogBox());
    sideColumn->addStretch(1);
    grid->addWidget(side, {.xs = 12, .md = 4, .lg = 3});

    // Set only now that the page has its layout, which QScrollArea needs in order to size the
    // widget. The scroll area takes ownership of it.
    scroll->setWidget(page);
    return scroll;
}

// Switches between the edit form and the read-only rows. Without a payment the box is still drawn
// but stays empty, so neither row builder is called then.
QWidget *PaymentEditPage::buildPaymentBox()
{
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("paymentDetailPaymentBox"));
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (m_notifier->payment) {
        if (m_notifier->editMode)
            column->addWidget(buildEditRows(inner));
        else
            column->addWidget(buildViewRows(inner));
    }
    return payDetBox(inner, this);
}

// Takes its values from the notifier's summary, which arrives with texts and amounts ready; only
// translation, money format and layout are added here. The reference to the summary is used during
// this call only, and what a click needs later is copied.
QWidget *PaymentEditPage::buildViewRows(QWidget *box)
{
    const PaymentSummary &view = m_notifier->view();
    auto *rows = new QWidget(box);
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString kind = view.collection ? QStringLiteral("tahsilat") : QStringLiteral("odeme");
    column->addWidget(payDetRow(
        QStringLiteral("swap_horiz"), QStringLiteral("islem"),
        payDetValue(Lang::txt(kind), 22, false, rows, QStringLiteral("paymentDetailKind")), rows));
    column->addWidget(payDetRow(QStringLiteral("store"), QStringLiteral("sube"),
                                payDetValue(view.branchName, 15, false, rows), rows));
    if (view.hasAccount) {
        auto *name =
            payDetValue(view.accountName, 15, true, rows, QStringLiteral("paymentDetailAccount"));
        // setStyleSheet replaces the whole sheet of a widget. The label's text rules are therefore
        // repeated first, or size and weight would be lost when the colour is set.
        name->setStyleSheet(
            widget::textRules(name) +
            QStringLiteral("QLabel{color:%1;}").arg(widget::cssColor(tmpl::getColors().primary)));
        QPointer<PaymentEditPage> self = this;
        // Copies for the click handler. A reload can change the summary between drawing and
        // clicking, so the lambda must not refer to `view`.
        const QString id = view.accountId;
        const QString title = view.accountName;
        new PayDetTapFilter(name, [self, id, title] {
            if (self)
                core::fireAndForget(self->openProfile(id, title), "payment account profile");
        });
        column->addWidget(
            payDetRow(QStringLiteral("person"), QStringLiteral("cari_hesap"), name, rows));
    }
    column->addWidget(payDetRow(QStringLiteral("event"), QStringLiteral("tarih"),
                                payDetValue(view.dateText, 15, false, rows), rows));
    column->addWidget(payDetRow(QStringLiteral("payments"), QStringLiteral("meblag"),
                                payDetValue(payDetMoney(view.total, view.currencySign), 22, true,
                                            rows, QStringLiteral("paymentDetailAmount")),
                                rows));
    auto *source = new QWidget(rows);
    auto *sourceColumn = new QVBoxLayout(source);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    sourceColumn->setSpacing(2);
    // A payment without a source key shows an empty line; the translation is looked up only for a
    // real key.
    sourceColumn->addWidget(
        payDetValue(view.sourceKey.isEmpty() ? QString() : Lang::txt(view.sourceKey), 18, false,
                    source, QStringLiteral("paymentDetailSource")));
    // In the window's own font, as it has always been shown: its sheet names only the colour.
    auto *detail = payDetSelectable(new QLabel(view.sourceDetail, source),
                                    QStringLiteral("paymentDetailSourceDetail"));
    detail->setStyleSheet(QStringLiteral("QLabel{color:%1;}").arg(widget::cssColor(payDetMuted())));
    sourceColumn->addWidget(detail);
    column->addWidget(
        payDetRow(QStringLiteral("account_balance"), QStringLiteral("kaynak"), source, rows));
    // The linked and the open amount are read from the summary and not calculated here. Both carry
    // the payment's own currency sign.
    column->addWidget(payDetRow(QStringLiteral("link"), QStringLiteral("baglanan_miktar"),
                                payDetValue(payDetMoney(view.linked, view.currencySign), 15, false,
                                            rows, QStringLiteral("paymentDetailLinked")),
                                rows));
    column->addWidget(payDetRow(QStringLiteral("savings"), QStringLiteral("acikta_avans"),
                                payDetValue(payDetMoney(view.open, view.currencySign), 15, false,
                                            rows, QStringLiteral("paymentDetailOpen")),
                                rows));
    column->addWidget(payDetRow(QStringLiteral("notes"), QStringLiteral("aciklama"),
                                payDetValue(view.note, 15, false, rows), rows));
    column->addWidget(payDetRow(QStringLiteral("receipt"), QStringLiteral("evrak_no"),
                                payDetValue(view.evrakNo, 18, false, rows), rows));
    return rows;
}

// Kind, branch and account are plain text here because the form offers no way to change them, and
// the account name has no click action as it has in buildViewRows. The text inputs work on the
// notifier's controllers, so what was typed is still there after a rebuild has replaced the
// inputs.
QWidget *PaymentEditPage::buildEditRows(QWidget *box)
{
    const PaymentSummary &view = m_notifier->view();
    PaymentEditNotifier *state = m_notifier;
    auto *rows = new QWidget(box);
    rows->setObjectName(QStringLiteral("paymentDetailEditForm"));
    auto *column = new QVBoxLayout(rows);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QString kind = view.collection ? QStringLiteral("tahsilat") : QStringLiteral("odeme");
    column->addWidget(payDetRow(QStringLiteral("swap_horiz"), QStringLiteral("islem"),
                                payDetValue(Lang::txt(kind), 22, false, rows), rows));
    column->addWidget(payDetRow(QStringLiteral("store"), QStringLiteral("sube"),
                                payDetValue(view.branchName, 15, false, rows), rows));
    if (view.hasAccount)
        column->addWidget(payDetRow(QStringLiteral("person"), QStringLiteral("cari_hesap"),
                                    payDetValue(view.accountName, 15, true, rows), rows));

    // The date: editable with "tarihDuzenler"; otherwise shown and sent as it was read.
    QPointer<PaymentEditNotifier> guarded = state;
    // The picked date is written straight into the notifier, and the notification then redraws the
    // form. The upper limit given to the input is the moment the form is built, so it moves
    // forward with each rebuild.
    auto *date = new widget::SDateInput(
        [guarded](QDateTime picked) {
            if (!guarded)
                return;
            guarded->selectedDate = picked;
            guarded->notifyListeners();
        },
        {.type = QStringLiteral("datetime"),
         .controller = state->dateController,
         .lastDate = QDateTime::currentDateTime()},
        rows);
    date->setObjectName(QStringLiteral("paymentDetailDate"));
    date->setEnabled(PaymentEditNotifier::mayChangeDate());
    column->addWidget(payDetRow(QStringLiteral("event"), QStringLiteral("tarih"), date, rows));

    // The currency is only shown, as a suffix inside the amount field; the form has no input for
    // it.
    auto *sign = widget::textLabel(view.currencySign, 15, true, tmpl::getColors().onSurface, rows);
    auto *amount =
        new widget::STextInput(state->amountController, {.suffix = sign, .moneyInput = true}, rows);
    amount->setObjectName(QStringLiteral("paymentDetailAmountInput"));
    column->addWidget(
        payDetRow(QStringLiteral("payments"), QStringLiteral("meblag"), amount, rows));

    auto *note = new widget::STextInput(state->noteController, {.minLine = 2, .maxLine = 4}, rows);
    note->setObjectName(QStringLiteral("paymentDetailNoteInput"));
    column->addWidget(payDetRow(QStringLiteral("notes"), QStringLiteral("aciklama"), note, rows));

    // Source: three ticks, then the register or the bank and its account.
    auto *source = new QWidget(rows);
    auto *sourceColumn = new QVBoxLayout(source);
    sourceColumn->setContentsMargins(0, 0, 0, 0);
    sourceColumn->setSpacing(6);
    auto *ticks = new QWidget(source);
    auto *tickRow = new QHBoxLayout(ticks);
    tickRow->setContentsMargins(0, 0, 0, 0);
    tickRow->setSpacing(12);
    // Each pair is the code compared with `kaynak`, followed by the translation key of its label.
    // The two can differ: the code "kk" is shown with the text of "kredi_karti".
    const QList<std::pair<QString, QString>> choices{
        {QStringLiteral("nakit"), QStringLiteral("nakit")},
        {QStringLiteral("kk"), QStringLiteral("kredi_karti")},
        {QStringLiteral("eft"), QStringLiteral("havale_eft")}};
    for (const auto &[code, key] : choices) {
        // The handler ignores the new tick state and passes on its code, so a click always names a
        // source and never asks for none. The initial state compares `kaynak` with the code, and
        // as the codes differ, at most one tick is drawn set.
        auto *tick = new widget::SCheckbox(
            [guarded, code](bool) {
                if (guarded)
                    guarded->kaynakDegistir(code);
            },
            state->kaynak == code, {.label = Lang::txt(key), .expandLabel = false}, ticks);
        tick->setObjectName(QStringLiteral("paymentDetailSource_") + code);
        tickRow->addWidget(tick);
    }
    tickRow->addStretch(1);
    sourceColumn->addWidget(ticks);
    auto *choose = new QWidget(source);
    auto *chooseGrid = new widget::ResponsiveGridLayout(choose);
    chooseGrid->setContentsMargins(0, 0, 0, 0);
    chooseGrid->setGutters(10, 6);
    // Puts a small caption above a control. The drop-downs are created without a parent, so the
    // setParent call inside is what gives them an owner.
    auto framed = [choose](const QString &labelKey, QWidget *control) {
        auto *holder = new QWidget(choose);
        auto *holderColumn = new QVBoxLayout(holder);
        holderColumn->setContentsMargins(0, 0, 0, 0);
        holderColumn->setSpacing(2);
        auto *caption = widget::textLabel(Lang::txt(labelKey), 12, false, payDetMuted(), holder);
        caption->setAlignment(widget::lineStart());
        holderColumn->addWidget(caption);
        control->setParent(holder);
        holderColumn->addWidget(control);
        return holder;
    };
    // Cash needs a register and nothing more; any other source needs a bank and one of its
    // accounts. Only the controls for the current source exist, so code that looks for one by name
    // must expect it to be absent.
    if (state->kaynak == QStringLiteral("nakit")) {
        auto *kasa = new widget::SParseDropDown(
            state->kasaList, QStringLiteral("name"),
            [guarded](std::optional<core::ServerRecord> chosen) {
                // The choice is an optional and may be empty. It is passed on as it is, so
                // handling "nothing chosen" is left to the notifier.
                if (guarded)
                    guarded->kasaSec(std::move(chosen));
            },
            {.hepsiEkle = false, .selectedItem = state->seciliKasa, .useBorder = true});
        kasa->setObjectName(QStringLiteral("paymentDetailKasa"));
        chooseGrid->addWidget(framed(QStringLiteral("kasa"), kasa), {.xs = 12});
    } else {
        // Only "kk" takes the list of POS banks. Any other value that reaches this branch, "eft"
        // included, gets the EFT banks.
        const QList<core::ServerRecord> &banks =
            state->kaynak == QStringLiteral("kk") ? state->posBankalar : state->eftBankalar;
        auto *bank = new widget::SParseDropDown(
            banks, QStringLiteral("name"),
            [guarded](std::optional<core::ServerRecord> chosen) {
                if (guarded)
                    guarded->bankaSec(std::move(chosen));
            },
            {.hepsiEkle = false, .selectedItem = state->seciliBanka, .useBorder = true});
        bank->setObjectName(QStringLiteral("paymentDetailBanka"));
        chooseGrid->addWidget(framed(QStringLiteral("banka"), bank), {.xs = 12, .md = 6});
        // The account list and the selection are read as they stand while the form is being built;
        // a different list appears only when the form is built again.
        auto *account = new widget::SParseDropDown(
            state->bankaHesaplari, QStringLiteral("accountName"),
            [guarded](std::optional<core::ServerRecord> chosen) {
                if (guarded)
                    guarded->hesapSec(std::move(chosen));
            },
            {.hepsiEkle = false, .selectedItem = state->seciliHesap, .useBorder = true});
        account->setObjectName(QStringLiteral("paymentDetailHesap"));
        chooseGrid->addWidget(framed(QStringLiteral("hesap"), account), {.xs = 12, .md = 6});
    }
    sourceColumn->addWidget(choose);
    column->addWidget(
        payDetRow(QStringLiteral("account_balance"), QStringLiteral("kaynak"), source, rows));

    auto *evrak = new widget::STextInput(state->evrakNoController, {}, rows);
    evrak->setObjectName(QStringLiteral("paymentDetailEvrakInput"));
    column->addWidget(
        payDetRow(QStringLiteral("receipt"), QStringLiteral("evrak_no"), evrak, rows));
    return rows;
}

// Serves both kinds of links, since they share one layout. The flag picks the list, the object
// name, the captions and the opener, so a change to the cards affects instalments and orders
// alike.
QWidget *PaymentEditPage::buildLinkBox(bool instalments)
{
    const QList<PaymentLink> &links =
        instalments ? m_notifier->instalmentLinks() : m_notifier->orderLinks();
    auto *inner = new QWidget(this);
    inner->setObjectName(instalments ? QStringLiteral("paymentDetailInstalmentLinks")
                                     : QStringLiteral("paymentDetailOrderLinks"));
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(payDetBoxTitle(QStringLiteral("link"),
                                     instalments ? QStringLiteral("taksit_baglantilari")
                                                 : QStringLiteral("baglantili_siparisler"),
                                     inner));
    column->addWidget(widget::divider(inner));
    const QColor muted = payDetMuted();
    // Decided once for all cards: without an opener they get neither the hand cursor nor a click
    // handler.
    const bool tappable = instalments ? bool(m_openers.instalment) : bool(m_openers.order);
    for (const PaymentLink &link : links) {
        auto *card = new QFrame(inner);
        card->setObjectName(QStringLiteral("paymentDetailLinkCard"));
        // The cards share one object name because the style rule below needs it. The property
        // tells them apart by the id of the linked record.
        card->setProperty("linkId", link.id);
        // The rule selects by object name on purpose. A bare border declaration would be inherited
        // by the child widgets and draw a frame around each label as well.
        card->setStyleSheet(QStringLiteral("#paymentDetailLinkCard{border:1px solid %1;"
                                           "border-radius:6px;}")
                                .arg(widget::cssColor(tmpl::getColors().outlineOrFallback())));
        auto *cardColumn = new QVBoxLayout(card);
        cardColumn->setContentsMargins(10, 8, 10, 8);
        cardColumn->setSpacing(4);
        auto *cells = new QWidget(card);
        auto *grid = new widget::ResponsiveGridLayout(cells);
        grid->setContentsMargins(0, 0, 0, 0);
        grid->setGutters(8, 6);
        // Places a value under its caption and makes the new box its owner, so values may first be
        // created under `cells`.
        auto cell = [cells](const QString &labelKey, QWidget *value) {
            auto *box = new QWidget(cells);
            auto *boxColumn = new QVBoxLayout(box);
            boxColumn->setContentsMargins(0, 0, 0, 0);
            boxColumn->setSpacing(2);
            auto *label = widget::textLabel(Lang::txt(labelKey), 12, true, payDetMuted(), box);
            label->setAlignment(widget::lineStart());
            // The label is created bold and then set to weight 500. Its existing rules are
            // repeated because setStyleSheet would otherwise drop them.
            label->setStyleSheet(widget::textRules(label) +
                                 QStringLiteral("QLabel{font-weight:500;}"));
            boxColumn->addWidget(label);
            value->setParent(box);
            boxColumn->addWidget(value);
            return box;
        };
        auto *dateBox = new QWidget(cells);
        auto *dateColumn = new QVBoxLayout(dateBox);
        dateColumn->setContentsMargins(0, 0, 0, 0);
        dateColumn->setSpacing(2);
        dateColumn->addWidget(payDetValue(link.dateText, 14, false, dateBox));
        // A direct link stands out in bold red, an automatic one stays muted. Both labels get the
        // same object name below, so only text and style differ.
        auto *kind = link.direct ? widget::textLabel(Lang::txt(QStringLiteral("direk_baglanti")),
                                                     11, true, Template::colorRed(), dateBox)
                                 : widget::textLabel(Lang::txt(QStringLiteral("otomatik_baglandi")),
                                                     11, false, muted, dateBox);
        kind->setObjectName(QStringLiteral("paymentDetailLinkKind"));
        kind->setAlignment(widget::lineStart());
        dateColumn->addWidget(kind);
        grid->addWidget(
            cell(instalments ? QStringLiteral("vade_tarih") : QStringLiteral("siparis_tarihi"),
                 dateBox),
            {.xs = 6, .md = 4});
        // At md the four cells take 4 + 2 + 4 + 2 = 12 columns and fill one line; at xs each takes
        // 6, which gives two lines of two. The amounts on the cards are shown without a currency
        // sign.
        grid->addWidget(cell(instalments ? QStringLiteral("toplam") : QStringLiteral("order_total"),
                             payDetValue(Template::toMoney(link.total), 14, false, cells)),
                        {.xs = 6, .md = 2});
        auto *linked = new QWidget(cells);
        auto *linkedRow = new QHBoxLayout(linked);
        linkedRow->setContentsMargins(0, 0, 0, 0);
        linkedRow->setSpacing(4);
        linkedRow->addWidget(widget::iconLabel(QStringLiteral("link"), muted, 16, linked));
        linkedRow->addWidget(payDetValue(Template::toMoney(link.amount), 14, true, linked,
                                         QStringLiteral("paymentDetailLinkAmount")),
                             1);
        grid->addWidget(cell(QStringLiteral("baglanan"), linked), {.xs = 6, .md = 4});
        grid->addWidget(cell(QStringLiteral("kalan"),
                             payDetValue(Template::toMoney(link.remainder), 14, false, cells)),
                        {.xs = 6, .md = 2});
        cardColumn->addWidget(cells);
        // Links without a title get no label, which avoids an empty line at the foot of the card.
        if (!link.title.isEmpty()) {
            auto *title = widget::textLabel(link.title, 12, false, muted, card);
            title->setWordWrap(true);
            title->setAlignment(widget::lineStart());
            cardColumn->addWidget(title);
        }
        if (tappable) {
            QPointer<PaymentEditPage> self = this;
            // The id is copied because `link` refers into the notifier's list, and a reload may
            // replace that list while the card is still waiting for a click.
            const QString id = link.id;
            new PayDetTapFilter(card, [self, instalments, id] {
                if (self)
                    core::fireAndForget(self->openLink(instalments, id), "payment link");
            });
        }
        column->addWidget(card);
    }
    return payDetBox(inner, this);
}

// The technical data of the record: id, creator and creation time. It is the same in view and edit
// mode, as nothing in it can be changed.
QWidget *PaymentEditPage::buildRecordBox()
{
    const PaymentSummary &view = m_notifier->view();
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("paymentDetailRecordBox"));
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(payDetRow(
        QStringLiteral("tag"), QStringLiteral("id"),
        payDetValue(view.objectId, 14, false, inner, QStringLiteral("paymentDetailId")), inner));
    // The creator's row is left out when the summary has no creator. Otherwise the name opens the
    // profile, using copied values like the account row in buildViewRows.
    if (view.hasCreator) {
        auto *name =
            payDetValue(view.creatorName, 14, true, inner, QStringLiteral("paymentDetailCreator"));
        QPointer<PaymentEditPage> self = this;
        const QString id = view.creatorId;
        const QString title = view.creatorName;
        new PayDetTapFilter(name, [self, id, title] {
            if (self)
                core::fireAndForget(self->openProfile(id, title), "payment creator profile");
        });
        column->addWidget(
            payDetRow(QStringLiteral("badge"), QStringLiteral("olusturan"), name, inner));
    }
    column->addWidget(payDetRow(QStringLiteral("schedule"), QStringLiteral("olusturma_tarih"),
                                payDetValue(view.createdText, 14, false, inner), inner));
    return payDetBox(inner, this);
}

// Chooses the buttons in three steps. Without permitted actions the box is empty, and a cancelled
// payment shows only a notice. Otherwise view mode offers edit and delete, edit mode offers update
// and leaving the form, and print comes last in both.
QWidget *PaymentEditPage::buildRightBar()
{
    auto *bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("paymentDetailActions"));
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    PaymentEditNotifier *state = m_notifier;
    // No action without a loaded record: nothing to edit, cancel or print.
    if (!state->actionsAllowed())
        return payDetBox(bar, this);
    if (state->cancelled) {
        auto *label = widget::textLabel(Lang::txt(QStringLiteral("iptal_edilmis")), 22, true,
                                        Template::colorRed(), bar);
        label->setObjectName(QStringLiteral("paymentDetailCancelled"));
        label->setAlignment(Qt::AlignCenter);
        label->setWordWrap(true);
        column->addWidget(label);
        return payDetBox(bar, this);
    }
    const bool mayEdit = PaymentEditNotifier::mayEdit();
    QPointer<PaymentEditPage> self = this;
    if (!state->editMode) {
        // A system record cannot be edited but can still be cancelled: with the permission its
        // buttons are delete and print, without edit. A user without the permission sees print
        // alone in view mode.
        if (mayEdit && !state->view().systemRecord)
            column->addWidget(payDetButton(QStringLiteral("duzenle"), 0xe3c9, std::nullopt,
                                           QStringLiteral("paymentDetailEdit"), bar, [self] {
                                               // Changing the mode does not replace this button
                                               // while its handler is still running, because the
                                               // page redraws through scheduleRebuild.
                                               if (self)
                                                   self->m_notifier->setEditModel(true);
                                           }));
        if (mayEdit)
            column->addWidget(payDetButton(QStringLiteral("sil"), 0xe872, Template::colorRed(),
                                           QStringLiteral("paymentDetailDelete"), bar, [self] {
                                               if (self)
                                                   core::fireAndForget(self->onRemove(),
                                                                       "payment cancel");
                                           }));
    } else {
        // Only the update button depends on the permission. The button that leaves edit mode is
        // added in any case, so nobody is stuck in the form.
        if (mayEdit)
            column->addWidget(
                payDetButton(QStringLiteral("guncelle"), 0xe5ca, Template::colorGreen(),
                             QStringLiteral("paymentDetailUpdate"), bar, [self] {
                                 if (self)
                                     core::fireAndForget(self->onUpdate(), "payment update");
                             }));
        column->addWidget(payDetButton(QStringLiteral("duzenleme_iptal"), 0xe5cd, std::nullopt,
                                       QStringLiteral("paymentDetailCancelEdit"), bar, [self] {
                                           if (self)
                                               self->m_notifier->setEditModel(false);
                                       }));
    }
    column->addWidget(widget::divider(bar));
    column->addWidget(payDetButton(QStringLiteral("makbuz_yazdir"), 0xe8ad, payDetTeal(),
                                   QStringLiteral("paymentDetailPrint"), bar, [self] {
                                       if (self)
                                           core::fireAndForget(self->onPrint(), "payment receipt");
                                   }));
    return payDetBox(bar, this);
}

// Lists the entries in the order the notifier holds them: time in bold, message below, then a
// divider, which also follows the last entry. buildContent calls this only when there are entries.
QWidget *PaymentEditPage::buildLogBox()
{
    auto *inner = new QWidget(this);
    inner->setObjectName(QStringLiteral("paymentDetailLogs"));
    auto *column = new QVBoxLayout(inner);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    // as_const makes the loop use const iterators, so a shared Qt container is not copied just to
    // be read.
    for (const QJsonObject &log : std::as_const(m_notifier->logs)) {
        column->addWidget(payDetValue(Template::getDate(log.value(QStringLiteral("createdAt")),
                                                        QStringLiteral("dd-MM-yyyy HH:mm")),
                                      12, true, inner));
        // An entry without a "message", or with one that is not a string, gives an empty line,
        // since toString returns an empty string for it.
        column->addWidget(
            payDetValue(log.value(QStringLiteral("message")).toString(), 13, false, inner));
        column->addWidget(widget::divider(inner));
    }
    return payDetBox(inner, this);
}

// Runs in a fixed order: check for a refusal, ask, send, report. The confirmation can stay open
// for any length of time, so the page is held weakly across it.
QCoro::Task<> PaymentEditPage::onUpdate()
{
    QPointer<PaymentEditPage> self = this;
    // Refused before the question: nothing to confirm.
    if (const std::optional<QString> refusal = m_notifier->updateRefusal()) {
        core::MessageDialog::show(*refusal);
        co_return;
    }
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asking);
    // The page may have been closed while the question was open. m_notifier is a member, so `self`
    // must be tested before the next line reads it.
    if (!self || !confirmed)
        co_return;
    QCoro::Task<PaymentEditNotifier::ActionOutcome> sending = m_notifier->guncelle();
    const PaymentEditNotifier::ActionOutcome outcome = co_await std::move(sending);
    // From here on only the local outcome is used and no member of the page, so this line needs no
    // further test of `self`.
    core::MessageDialog::show(outcome.message, outcome.done ? core::MessageDialogType::success
                                                            : core::MessageDialogType::error);
}

// Follows onUpdate without the refusal check: the question comes first. The button is labelled
// "sil", but the call behind it is the notifier's iptal. The question is marked as destructive,
// which is the only option it sets.
QCoro::Task<> PaymentEditPage::onRemove()
{
    QPointer<PaymentEditPage> self = this;
    widget::ConfirmOptions options;
    options.destructive = true;
    QCoro::Task<bool> asking = widget::Template::confirmDialog(this, {}, options);
    const bool confirmed = co_await std::move(asking);
    // A closed page counts as a "no": nothing is sent unless the page still exists and the answer
    // was yes.
    if (!self || !confirmed)
        co_return;
    QCoro::Task<PaymentEditNotifier::ActionOutcome> sending = m_notifier->iptal();
    const PaymentEditNotifier::ActionOutcome outcome = co_await std::move(sending);
    core::MessageDialog::show(outcome.message, outcome.done ? core::MessageDialogType::success
                                                            : core::MessageDialogType::error);
}

// Repeats the conditions under which buildRightBar offers the button, since the state may have
// changed since it was drawn. It also protects the dereference of `payment` below. What gets
// printed is the record the notifier holds; the inputs of an open form are not read here.
QCoro::Task<> PaymentEditPage::onPrint()
{
    if (!m_notifier->actionsAllowed() || m_notifier->cancelled)
        co_return;
    // Copied into the coroutine's frame, so the function object outlives the page if the page is
    // closed while printing is still under way.
    const auto print = m_openers.print;
    QCoro::Task<> printing = print(this, *m_notifier->payment);
    co_await std::move(printing);
}

// Opens a linked record and reloads the payment once that view has closed. The amounts may have
// been changed there and no result says so, hence the reload happens each time.
QCoro::Task<> PaymentEditPage::openLink(bool instalment, QString id)
{
    QPointer<PaymentEditPage> self = this;
    // A copy again, so the function object stays alive until the opened view is finished, even if
    // this page goes first.
    const auto opener = instalment ? m_openers.instalment : m_openers.order;
    if (!opener)
        co_return;
    QCoro::Task<> shown = opener(this, id);
    co_await std::move(shown);
    // The page can disappear while the linked record is open; then there is nothing left to
    // reload.
    if (self)
        self->reload();
}

// Used for both the account and the creator. An empty user id makes the click do nothing. Unlike
// openLink it does not reload afterwards, and it touches no member after the wait, so it needs no
// QPointer.
QCoro::Task<> PaymentEditPage::openProfile(QString userId, QString title)
{
    const auto opener = m_openers.profile;
    if (!opener || userId.isEmpty())
        co_return;
    QCoro::Task<> shown = opener(this, userId, title);
    co_await std::move(shown);
}

// Lets callers embed the page knowing it only as a QWidget. No parent is passed on here, so the
// caller has to give the widget an owner. The load is already started by the time the pointer is
// returned.
QWidget *createPaymentDetailPage(QString paymentId, bool hideAppBar, PaymentPageOpeners openers)
{
    return new PaymentEditPage(std::move(paymentId), hideAppBar, std::move(openers));
}

} // namespace finans
