/*
 * Draws one instalment as a page and runs the actions on it: adding a payment, editing, deleting,
 * and opening a linked payment or order. The widgets hold no record data of their own: the
 * notifier owns the loaded detail, the edit mode and the input controllers, and its changed signal
 * makes rebuild() throw the body away and build it again. The constructor only wires this up, so
 * start() has to follow before a record is requested. Actions that open another page wait for it
 * to close and then load again. Each coroutine keeps a guarded pointer to the page and checks it
 * after waiting, because the user may close the page meanwhile. Closing hands the notifier's
 * changed flag back to whoever opened the page.
 */
#include "module/finans/view/page/taksit_detail_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/module/module_manager.h"
#include "core/page/navigator.h"
#include "module/finans/model/collection_rules.h"
#include "module/finans/notifier/page/taksit_detail_notifier.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/page/finans_pages.h"
#include "page/manager.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/busy_bar.h"
#include "widget/display/divider.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QApplication>
#include <QClipboard>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace finans {

using core::Lang;
using core::Money;

namespace taksit_page {

// Hands out a reference, so setDefaultTaksitEditOpeners() writes the same object that
// TaksitEditOpeners::defaults() reads. It stays empty until the first set, which leaves the
// built-in openers in force.
std::optional<TaksitEditOpeners> &taksitPageDefaultOpeners()
{
    // Created on the first call, so it doesn't depend on the initialisation order of globals in
    // other source files.
    static std::optional<TaksitEditOpeners> openers;
    return openers;
}

// A framed row that runs `onClick` when released under the pointer.
class TaksitClickFrame : public QFrame
{
public:
    explicit TaksitClickFrame(std::function<void()> onClick, QWidget *parent = nullptr)
        : QFrame(parent)
        , m_onClick(std::move(onClick))
    {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, as a button does: pressing the row, dragging off it and letting go outside
    // does nothing. Buttons other than the left one are ignored, and so is an empty callback. The
    // callback comes last because it can lead to a reload that replaces this row.
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        QFrame::mouseReleaseEvent(event);
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) &&
            m_onClick)
            m_onClick();
    }

private:
    std::function<void()> m_onClick;
};

// Reads the theme's text colour at the moment of the call. The result is written into style sheets
// as fixed text, so a widget keeps the shade it was built with until the next rebuild.
QColor taksitFaded(double alpha)
{
    QColor color = tmpl::getColors().onSurface;
    color.setAlphaF(alpha);
    return color;
}

// Makes a wrapped label whose size, weight and colour live in its own style sheet. A caller that
// wants more styling has to append to that sheet, since setting a new one would drop these three.
// The parent may be null when the label is passed on to taksitField(), which adopts it.
QLabel *taksitText(const QString &text, int size, int weight, const QColor &color, QWidget *parent,
                   const QString &name = QString())
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
                             .arg(size)
                             .arg(weight)
                             .arg(widget::cssColor(color)));
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

// A label over its value, as the summary and link rows show them.
QWidget *taksitField(const QString &labelKey, QWidget *value, const QString &name)
{
    auto *box = new QWidget;
    box->setObjectName(name);
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(taksitText(Lang::txt(labelKey), 13, 500, taksitFaded(0.7), box));
    // The value usually arrives without a parent. Adopting it here ties its lifetime to the box,
    // so callers must not delete it or place it elsewhere.
    value->setParent(box);
    column->addWidget(value);
    return box;
}

// The header line of a box: icon, title and, at the end, a count text.
QWidget *taksitBoxHeader(const QString &icon, const QString &titleKey, const QString &count,
                         const QString &countName)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget;
    auto *row = new QHBoxLayout(header);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(8);
    row->addWidget(widget::iconLabel(icon, colors.primary, 22, header));
    // The stretch of 1 gives the title all the spare width, which pushes the count to the end of
    // the line.
    row->addWidget(taksitText(Lang::txt(titleKey), 16, 600, colors.onSurface, header), 1);
    row->addWidget(taksitText(count, 13, 500, taksitFaded(0.7), header, countName));
    return header;
}

widget::SButton *taksitButton(const QString &textKey, const QString &icon, const QColor &color,
                              const QString &name, std::function<void()> onTab)
{
    widget::SButton::Options options;
    options.onTab = std::move(onTab);
    options.bgColor = color;
    options.width = widget::SButton::fill;
    options.height = 44;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(icon)};
    auto *button = new widget::SButton(Lang::txt(textKey), options);
    button->setObjectName(name);
    return button;
}

QWidget *taksitContentBox(QWidget *content, const QString &name)
{
    widget::SContentPrimaryContainer::Options options;
    options.padding = QMargins(16, 16, 16, 16);
    auto *box = new widget::SContentPrimaryContainer(content, options);
    box->setObjectName(name);
    return box;
}

// The title key is taken by value because the coroutine is suspended while the page is open, and a
// reference to a caller's temporary would be dead by then. The task finishes when the page is
// closed, and its result is dropped.
QCoro::Task<> taksitNotBuilt(QWidget *context, QString titleKey)
{
    QCoro::Task<QVariant> shown = core::Manager::openExtrenalPage(
        createFinansNotBuiltPage(titleKey, true), context, {.title = {}, .noAppBar = true});
    co_await std::move(shown);
}

} // namespace taksit_page

using namespace taksit_page;

// Starts from the built-in openers and then replaces them one by one with those set through
// setDefaultTaksitEditOpeners(). If only `payment` was set, `collection` and `order` keep the
// built-in behaviour, so each of the three fields is filled in the result.
TaksitEditOpeners TaksitEditOpeners::defaults()
{
    TaksitEditOpeners openers;
    // The unnamed parameters are the customer record, the instalment id and the branch id, in the
    // order in which runAddPayment() passes them.
    openers.collection = [](QWidget *context, QJsonObject, QString, QString) {
        return taksitNotBuilt(context, QStringLiteral("taksite_odeme_ekle"));
    };
    openers.payment = [](QWidget *context, QString) {
        return taksitNotBuilt(context, QStringLiteral("odeme_goruntule"));
    };
    // This lambda is itself a coroutine, so it captures nothing: captures live in the lambda
    // object, which might be gone when the coroutine resumes, while by-value parameters are kept
    // in the coroutine's own frame.
    openers.order = [](QWidget *context, QString orderId) -> QCoro::Task<> {
        QCoro::Task<QVariant> shown = core::ModuleManager::execFunction(
            context, QStringLiteral("order"), QVariantMap{{QStringLiteral("id"), orderId}});
        co_await std::move(shown);
    };
    // An override counts only where its function is set. An empty one falls through to the
    // built-in opener instead of erasing it.
    if (const std::optional<TaksitEditOpeners> &set = taksitPageDefaultOpeners()) {
        if (set->collection)
            openers.collection = set->collection;
        if (set->payment)
            openers.payment = set->payment;
        if (set->order)
            openers.order = set->order;
    }
    return openers;
}

// Replaces the whole set, so fields left empty here go back to the built-in openers even if an
// earlier call had filled them. Only later calls of defaults() see the change; a page that already
// exists keeps the openers it was given.
void setDefaultTaksitEditOpeners(TaksitEditOpeners openers)
{
    taksitPageDefaultOpeners() = std::move(openers);
}

// Uses the given notifier or makes one, and in both cases becomes its parent, so a notifier passed
// in is destroyed with the page and must not be owned elsewhere. The order matters: init() runs
// before the changed signal is connected, and the closing rebuild() draws that first state once
// all the widgets it touches exist.
TaksitEditPage::TaksitEditPage(QString taksitId, bool hideAppBar, TaksitEditOpeners openers,
                               TaksitEditNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier ? notifier : new TaksitEditNotifier)
    , m_openers(std::move(openers))
{
    setObjectName(QStringLiteral("taksitEditPage"));
    m_notifier->setParent(this);
    m_notifier->init(std::move(taksitId), hideAppBar);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    if (!hideAppBar) {
        m_appBar =
            new core::PageAppBar(Lang::txt(QStringLiteral("taksit_bilgisi")), QVariant(), this);
        // Both buttons close with what `changed` is when they are pressed.
        for (QToolButton *button : {m_appBar->backButton(), m_appBar->closeButton()}) {
            // The app bar may come without one of the two buttons, so a null entry is skipped.
            if (!button)
                continue;
            // Removes the app bar's own reaction to the click. Left connected, it would run next
            // to closeWithResult(), and the page could be closed without the changed flag as its
            // result.
            disconnect(button, &QToolButton::clicked, m_appBar, nullptr);
            connect(button, &QToolButton::clicked, this, &TaksitEditPage::closeWithResult);
        }
        column->addWidget(m_appBar);
    }
    // Built hidden; from here on only rebuild() decides whether it shows.
    m_progress =
        widget::busyBar(QStringLiteral("taksitProgress"), this,
                        widget::BusyBarLook().withHeight(4).withoutSpace().startingHidden());
    column->addWidget(m_progress);

    // The holder stays in the layout for the life of the page and is only shown or hidden. The
    // error view inside it is the part that gets replaced.
    m_errorHolder = new QWidget(this);
    m_errorHolder->setObjectName(QStringLiteral("taksitErrorHolder"));
    m_errorColumn = new QVBoxLayout(m_errorHolder);
    m_errorColumn->setContentsMargins(16, 16, 16, 16);
    m_errorHolder->hide();
    column->addWidget(m_errorHolder);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("taksitScroll"));
    // Lets the body follow the width of the viewport. With the horizontal bar switched off below,
    // content has to wrap or restack to fit, which the responsive grids and wrapped labels do.
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(m_scroll, 1);

    connect(m_notifier, &core::ChangeNotifier::changed, this, &TaksitEditPage::rebuild);
    rebuild();
}

TaksitEditPage::~TaksitEditPage() = default;

// Used both for the first load and by the retry button. It returns without waiting; the outcome
// reaches the page through the notifier's changed signal and rebuild().
void TaksitEditPage::start()
{
    core::fireAndForget(m_notifier->load(), "instalment load");
}

// The flag is read when the button is pressed, not when the page is built, so actions done in
// between count. openTaksitEditPage() turns this value into its bool result.
void TaksitEditPage::closeWithResult()
{
    core::Navigator::popFrom(this, m_notifier->changed());
}

// Puts the page into one of three states: loading shows the bar alone, a failed load the error
// view alone, and anything else a freshly built body. Nothing is patched in place, so a new field
// only has to be handled in the build methods. Pointers to widgets of the old body must not be
// kept across this call.
void TaksitEditPage::rebuild()
{
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    // A failure left over from an earlier load is not shown while a new one is running, so a retry
    // shows the bar instead of the old error.
    const bool failed = !loading && m_notifier->loadFailure().has_value();
    if (failed)
        showError();
    else if (m_errorView) {
        // Both pointers are cleared together, because the retry button lives inside the error view
        // and goes away with it.
        widget::retireWidget(m_errorView);
        m_errorView = nullptr;
        m_retry = nullptr;
    }
    m_errorHolder->setVisible(failed);
    // While loading nothing but the bar shows, so no second action can start.
    m_scroll->setVisible(!loading && !failed);
    // Taken out first: setWidget would delete the old body at once, and a button of it may be
    // the one whose press led here.
    if (QWidget *old = m_scroll->takeWidget()) {
        old->hide();
        old->deleteLater();
    }
    // Stays null while loading or after a failure, so the member never points at the body that was
    // just handed over for deletion.
    m_body = nullptr;
    if (loading || failed)
        return;
    m_body = buildContent(nullptr);
    m_scroll->setWidget(m_body);
}

// Reads the failure without checking it, so it may be called only while the notifier has one;
// rebuild() makes sure of that. Each call replaces the previous view, so a second failure shows
// its own error and not the first one.
void TaksitEditPage::showError()
{
    widget::retireWidget(m_errorView);
    QPointer<TaksitEditPage> self = this;
    widget::SButton::Options options;
    // The button's callback holds a guarded pointer, so a late call after the page is gone does
    // nothing.
    options.onTab = [self] {
        if (self)
            self->start();
    };
    options.width = 180;
    options.height = 44;
    options.iconData = widget::IconData{tmpl::MaterialIcon::codePoint(QStringLiteral("refresh"))};
    auto *retry = new widget::SButton(Lang::txt(QStringLiteral("tekrar_dene")), options);
    retry->setObjectName(QStringLiteral("taksitRetry"));
    auto *view = new shell::ApiErrorWidget(*m_notifier->loadFailure(), retry, m_errorHolder);
    view->setObjectName(QStringLiteral("taksitError"));
    m_errorColumn->addWidget(view);
    m_errorView = view;
    m_retry = retry;
}

// Lays out the main column beside the action column: 9 + 3 = 12 grid columns on wide screens, and
// 12 each, one under the other, on narrow ones. Payments, links and logs get a box only when their
// list has entries, so the builders for these never draw an empty frame.
QWidget *TaksitEditPage::buildContent(QWidget *parent)
{
    auto *body = new QWidget(parent);
    body->setObjectName(QStringLiteral("taksitBody"));
    body->setStyleSheet(QStringLiteral("#taksitBody{background:transparent;}"));
    auto *grid = new widget::ResponsiveGridLayout(body);
    grid->setContentsMargins(12, 12, 12, 12);
    grid->setGutters(12, 12);

    auto *main = new QWidget(body);
    main->setObjectName(QStringLiteral("taksitMain"));
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(12);
    // Without a loaded detail the main column stays empty, but the side column is still built, as
    // buildRightBar() and buildIdBox() don't read the detail.
    if (const taksit::Detail *detail = m_notifier->detail()) {
        mainColumn->addWidget(buildSummary());
        if (!detail->odemeler.isEmpty())
            mainColumn->addWidget(buildPayments());
        if (!detail->baglantilar.isEmpty())
            mainColumn->addWidget(buildLinks());
    }
    // Takes up the spare height, so the boxes stay at the top instead of being pulled apart when
    // the other column is taller.
    mainColumn->addStretch(1);
    grid->addWidget(main, widget::GridSpan{.xs = 12, .lg = 9});

    auto *side = new QWidget(body);
    side->setObjectName(QStringLiteral("taksitSide"));
    auto *sideColumn = new QVBoxLayout(side);
    sideColumn->setContentsMargins(0, 0, 0, 0);
    sideColumn->setSpacing(12);
    sideColumn->addWidget(buildRightBar());
    if (m_notifier->detail() && !m_notifier->detail()->logs.isEmpty())
        sideColumn->addWidget(buildLogs());
    sideColumn->addStretch(1);
    grid->addWidget(side, widget::GridSpan{.xs = 12, .lg = 3});
    return body;
}

// Draws the same fields for reading and for editing; only the due date, the total and the
// description turn into inputs. Paid, open and postponed are plain text in both modes. The detail
// is dereferenced unchecked, so the caller has to know that it is loaded.
QWidget *TaksitEditPage::buildSummary()
{
    const taksit::Detail &detail = *m_notifier->detail();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    const bool editing = m_notifier->editMode();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    auto *gridHolder = new QWidget(content);
    auto *grid = new widget::ResponsiveGridLayout(gridHolder);
    grid->setGutters(12, 12);
    const auto value = [&colors](const QString &text, const QString &name) {
        return taksitText(text, 16, 600, colors.onSurface, nullptr, name);
    };

    // The permission governs the whole field, not just the input: without it the due date is left
    // out in reading mode as well.
    if (m_notifier->permissions().changeDate) {
        QWidget *dateValue = nullptr;
        if (editing) {
            widget::SDateInput::Options options;
            options.type = QStringLiteral("date");
            // The controllers for date, amount and description come from the notifier and not from
            // the inputs, so the edited values don't depend on widgets that the next rebuild()
            // replaces.
            options.controller = m_notifier->dateController();
            QPointer<TaksitEditNotifier> notifier = m_notifier;
            auto *input = new widget::SDateInput(
                [notifier](QDateTime day) {
                    if (notifier)
                        notifier->setSelectedDate(std::move(day));
                },
                options);
            input->setObjectName(QStringLiteral("taksitDateInput"));
            dateValue = input;
        } else {
            dateValue = value(taksit::dateText(detail.taksit.value(QLatin1String("vadeTarih"))),
                              QStringLiteral("taksitDueDate"));
        }
        grid->addWidget(
            taksitField(QStringLiteral("vade_tarih"), dateValue, QStringLiteral("taksitDateField")),
            widget::GridSpan{.xs = 12, .md = 4});
    }
    QWidget *amountValue = nullptr;
    if (editing) {
        widget::STextInput::Options options;
        options.moneyInput = true;
        auto *input = new widget::STextInput(m_notifier->amountController(), options);
        input->setObjectName(QStringLiteral("taksitAmountInput"));
        amountValue = input;
    } else {
        amountValue = value(taksit::moneyText(detail.tutar), QStringLiteral("taksitAmount"));
    }
    // From the md width on, the date takes 4 columns and the four small fields 2 each, so 4 + 4 ×
    // 2 = 12 fills exactly one row. At sm the four small fields share a row (4 × 3), at xs they
    // stand in pairs (2 × 6). A further field would start a new row.
    const widget::GridSpan small{.xs = 6, .sm = 3, .md = 2};
    grid->addWidget(
        taksitField(QStringLiteral("toplam"), amountValue, QStringLiteral("taksitAmountField")),
        small);
    grid->addWidget(
        taksitField(QStringLiteral("odenen"),
                    value(taksit::moneyText(detail.paymentTotal), QStringLiteral("taksitPaid")),
                    QStringLiteral("taksitPaidField")),
        small);
    grid->addWidget(
        taksitField(QStringLiteral("kalan"),
                    value(taksit::moneyText(detail.kalanTutar), QStringLiteral("taksitOpen")),
                    QStringLiteral("taksitOpenField")),
        small);
    grid->addWidget(
        taksitField(QStringLiteral("tarih_degisim"),
                    value(taksit::postponedText(detail.taksit), QStringLiteral("taksitPostponed")),
                    QStringLiteral("taksitPostponedField")),
        small);
    column->addWidget(gridHolder);

    if (editing) {
        widget::STextInput::Options options;
        options.hintText = QStringLiteral("aciklama");
        options.minLine = 2;
        options.maxLine = 2;
        auto *description =
            new widget::STextInput(m_notifier->descriptionController(), options, content);
        description->setObjectName(QStringLiteral("taksitDescriptionInput"));
        // In reading mode a missing or empty description adds no label, so no blank gap appears
        // under the fields.
        column->addWidget(description);
    } else if (const QString description =
                   detail.taksit.value(QLatin1String("description")).toString();
               !description.isEmpty()) {
        column->addWidget(taksitText(description, 13, 300, taksitFaded(0.65), content,
                                     QStringLiteral("taksitDescription")));
    }
    return taksitContentBox(content, QStringLiteral("taksitSummary"));
}

// Draws one clickable row for each payment, cancelled ones included; those turn red, are struck
// through and may show a reason. The header count comes from activePaymentCount() and not from the
// list's size, so it need not equal the number of rows.
QWidget *TaksitEditPage::buildPayments()
{
    const taksit::Detail &detail = *m_notifier->detail();
    const QColor red = tmpl::Template::colorRed();
    const QColor green = tmpl::Template::colorGreen();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(taksitBoxHeader(QStringLiteral("payment"), QStringLiteral("odemeler"),
                                      QString::number(taksit::activePaymentCount(detail.odemeler)) +
                                          u' ' + Lang::txt(QStringLiteral("odeme")),
                                      QStringLiteral("taksitPaymentCount")));
    column->addWidget(
        widget::divider(content, widget::DividerLook().withColour(taksitFaded(0.15))));
    QPointer<TaksitEditPage> self = this;
    for (const QJsonObject &payment : detail.odemeler) {
        // A missing value, or one that is not a boolean, counts as not cancelled.
        const bool cancelled = payment.value(QLatin1String("cancel")).toBool(false);
        const QString paymentId = payment.value(QLatin1String("paymentId")).toString();
        // The id is copied into the callback, since the loop's record reference is not valid by
        // the time of the click. The page is held by a guarded pointer for the same reason.
        auto *frame = new TaksitClickFrame(
            [self, paymentId] {
                if (self)
                    core::fireAndForget(self->openPayment(paymentId), "instalment payment page");
            },
            content);
        frame->setObjectName(QStringLiteral("taksitPaymentRow"));
        frame->setProperty("paymentId", paymentId);
        QColor faint = red;
        faint.setAlphaF(0.06);
        // The style is bound to the row's object name. Without that selector the border and
        // background would also be applied to the labels inside the frame. Renaming the object
        // therefore means changing the selector too.
        frame->setStyleSheet(
            QStringLiteral(
                "#taksitPaymentRow{border:1px solid %1;border-radius:8px;background:%2;}")
                .arg(widget::cssColor(cancelled ? red : taksitFaded(0.2)),
                     cancelled ? widget::cssColor(faint) : QStringLiteral("transparent")));
        auto *rows = new QVBoxLayout(frame);
        rows->setContentsMargins(12, 10, 12, 10);
        rows->setSpacing(4);
        auto *top = new QHBoxLayout;
        top->setSpacing(8);
        top->addWidget(
            widget::iconLabel(cancelled ? QStringLiteral("cancel") : QStringLiteral("check_circle"),
                              cancelled ? red : green, 20, frame));
        auto *amounts = new QVBoxLayout;
        amounts->setSpacing(0);
        const QString strike =
            cancelled ? QStringLiteral("text-decoration:line-through;") : QString();
        auto *linked = taksitText(
            taksit::moneyText(taksit::rowAmount(payment, QStringLiteral("baglananTutar"))), 17, 600,
            cancelled ? red : green, frame, QStringLiteral("taksitPaymentLinked"));
        // Appended, because setting a style sheet replaces the old one, and the size, weight and
        // colour from taksitText() would be lost. For a payment that is not cancelled the added
        // text is empty.
        linked->setStyleSheet(linked->styleSheet() + strike);
        amounts->addWidget(linked);
        // The large figure is the `baglananTutar` value of the payment. The `amount` value follows
        // in small type only when showsWholeAmount() says so, for example when a payment of 500
        // has 200 tied to this instalment.
        if (taksit::showsWholeAmount(payment)) {
            auto *whole =
                taksitText(taksit::moneyText(taksit::rowAmount(payment, QStringLiteral("amount"))) +
                               u' ' + Lang::txt(QStringLiteral("toplam_odeme_meblag")),
                           12, 400, cancelled ? red : taksitFaded(0.7), frame,
                           QStringLiteral("taksitPaymentWhole"));
            whole->setStyleSheet(whole->styleSheet() + strike);
            amounts->addWidget(whole);
        }
        top->addLayout(amounts, 1);
        top->addWidget(taksitText(taksit::dateText(payment.value(QLatin1String("base_date"))), 12,
                                  400, taksitFaded(0.55), frame,
                                  QStringLiteral("taksitPaymentDate")),
                       0, Qt::AlignTop);
        rows->addLayout(top);
        QString source =
            Lang::txt(QStringLiteral("kaynak")) + QStringLiteral(": ") +
            paymentSourceKeys().text(payment.value(QLatin1String("source")).toString());
        // A missing or null `kasa` reads as an empty object and gives an empty name, so the line
        // then ends after the source.
        const QString kasa =
            payment.value(QLatin1String("kasa")).toObject().value(QLatin1String("name")).toString();
        if (!kasa.isEmpty())
            source += QStringLiteral("  ") + Lang::txt(QStringLiteral("kasa")) +
                      QStringLiteral(": ") + kasa;
        rows->addWidget(taksitText(source, 13, 400, tmpl::getColors().onSurface, frame,
                                   QStringLiteral("taksitPaymentSource")));
        if (const QString note = payment.value(QLatin1String("note")).toString(); !note.isEmpty())
            rows->addWidget(
                taksitText(Lang::txt(QStringLiteral("not")) + QStringLiteral(": ") + note, 12, 400,
                           taksitFaded(0.55), frame, QStringLiteral("taksitPaymentNote")));
        // The reason is shown only on a cancelled payment; a message left on any other payment is
        // ignored.
        if (const QString reason = payment.value(QLatin1String("cancelMessage")).toString();
            cancelled && !reason.isEmpty())
            rows->addWidget(taksitText(
                Lang::txt(QStringLiteral("iptal_nedeni")) + QStringLiteral(": ") + reason, 12, 500,
                red, frame, QStringLiteral("taksitPaymentCancelReason")));
        column->addWidget(frame);
    }
    return taksitContentBox(content, QStringLiteral("taksitPayments"));
}

// Draws one clickable row for each linked order, with its items, the kind of link and three
// amounts. Unlike the payments, the header counts the whole list, so the number always equals the
// rows below.
QWidget *TaksitEditPage::buildLinks()
{
    const taksit::Detail &detail = *m_notifier->detail();
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    column->addWidget(taksitBoxHeader(QStringLiteral("link"), QStringLiteral("baglanan_siparisler"),
                                      QString::number(detail.baglantilar.size()) + u' ' +
                                          Lang::txt(QStringLiteral("siparis")),
                                      QStringLiteral("taksitLinkCount")));
    column->addWidget(
        widget::divider(content, widget::DividerLook().withColour(taksitFaded(0.15))));
    QPointer<TaksitEditPage> self = this;
    for (const QJsonObject &link : detail.baglantilar) {
        const QString orderId = link.value(QLatin1String("orderId")).toString();
        auto *frame = new TaksitClickFrame(
            [self, orderId] {
                if (self)
                    core::fireAndForget(self->openOrder(orderId), "instalment order page");
            },
            content);
        frame->setObjectName(QStringLiteral("taksitLinkRow"));
        frame->setProperty("orderId", orderId);
        frame->setStyleSheet(
            QStringLiteral("#taksitLinkRow{border:1px solid %1;border-radius:8px;}")
                .arg(widget::cssColor(taksitFaded(0.2))));
        auto *grid = new widget::ResponsiveGridLayout(frame);
        grid->setContentsMargins(12, 10, 12, 10);
        grid->setGutters(12, 8);

        auto *items = new QWidget;
        auto *itemsColumn = new QVBoxLayout(items);
        itemsColumn->setContentsMargins(0, 0, 0, 0);
        itemsColumn->setSpacing(2);
        itemsColumn->addWidget(taksitText(link.value(QLatin1String("items")).toString(), 14, 500,
                                          colors.onSurface, items,
                                          QStringLiteral("taksitLinkItems")));
        // Compared with the instalment's own record, as the link alone doesn't decide this. A
        // direct link is set in bold red so that it stands out from the automatic ones.
        const bool direct = taksit::isDirectLink(link, detail.taksit);
        itemsColumn->addWidget(taksitText(Lang::txt(direct ? QStringLiteral("direk_baglanti")
                                                           : QStringLiteral("otomatik_baglandi")),
                                          12, direct ? 700 : 400,
                                          direct ? tmpl::Template::colorRed() : taksitFaded(0.6),
                                          items, QStringLiteral("taksitLinkKind")));
        grid->addWidget(taksitField(QStringLiteral("siparis_icerigi"), items,
                                    QStringLiteral("taksitLinkItemsField")),
                        widget::GridSpan{.xs = 12, .md = 4});

        auto *linked = new QWidget;
        auto *linkedRow = new QHBoxLayout(linked);
        linkedRow->setContentsMargins(0, 0, 0, 0);
        linkedRow->setSpacing(4);
        linkedRow->addWidget(widget::iconLabel(QStringLiteral("link"), colors.primary, 16, linked));
        linkedRow->addWidget(
            taksitText(taksit::moneyText(taksit::rowAmount(link, QStringLiteral("toplam"))), 14,
                       600, colors.onSurface, linked, QStringLiteral("taksitLinkTotal")),
            1);
        // The spans of the four fields add up to one row from md on: 4 + 2 + 4 + 2 = 12. On narrow
        // screens the items take a full row and the three amounts share the next one, 4 + 4 + 4.
        grid->addWidget(
            taksitField(QStringLiteral("baglanan"), linked, QStringLiteral("taksitLinkTotalField")),
            widget::GridSpan{.xs = 4, .md = 2});
        grid->addWidget(
            taksitField(
                QStringLiteral("taksitten_odenen"),
                taksitText(taksit::moneyText(taksit::rowAmount(link, QStringLiteral("odenen"))), 14,
                           600, colors.onSurface, nullptr, QStringLiteral("taksitLinkPaid")),
                QStringLiteral("taksitLinkPaidField")),
            widget::GridSpan{.xs = 4, .md = 4});
        grid->addWidget(
            taksitField(
                QStringLiteral("taksitten_kalan"),
                taksitText(taksit::moneyText(taksit::rowAmount(link, QStringLiteral("kalan"))), 14,
                           600, colors.onSurface, nullptr, QStringLiteral("taksitLinkOpen")),
                QStringLiteral("taksitLinkOpenField")),
            widget::GridSpan{.xs = 4, .md = 2});
        column->addWidget(frame);
    }
    return taksitContentBox(content, QStringLiteral("taksitLinks"));
}

// Which buttons appear is decided by the notifier's actions() alone; this method adds no rules of
// its own. Since entering or leaving edit mode ends in a rebuild, the set of buttons is worked out
// afresh each time and needs no enabling or disabling here.
QWidget *TaksitEditPage::buildRightBar()
{
    auto *holder = new QWidget;
    auto *outer = new QVBoxLayout(holder);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(12);

    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    const taksit::Actions actions = m_notifier->actions();
    QPointer<TaksitEditPage> self = this;
    if (m_notifier->cancelled()) {
        auto *banner = taksitText(Lang::txt(QStringLiteral("taksit_iptal_edilmis")), 18, 700,
                                  tmpl::Template::colorRed(), content,
                                  QStringLiteral("taksitCancelledBanner"));
        // Replaces the start alignment that taksitText() sets.
        banner->setAlignment(Qt::AlignCenter);
        column->addWidget(banner);
    }
    if (actions.addPayment)
        column->addWidget(
            taksitButton(QStringLiteral("tahsilat_ekle"), QStringLiteral("add"),
                         tmpl::Template::colorGreen(), QStringLiteral("taksitAddPayment"), [self] {
                             if (self)
                                 core::fireAndForget(self->runAddPayment(), "instalment payment");
                         }));
    if (actions.edit)
        column->addWidget(taksitButton(QStringLiteral("duzenle"), QStringLiteral("edit"),
                                       tmpl::getColors().primary, QStringLiteral("taksitEdit"),
                                       [self] {
                                           // The handler only switches the mode. The inputs and
                                           // the other set of buttons appear through the changed
                                           // signal, not through code here.
                                           if (self)
                                               self->m_notifier->setEditMode(true);
                                       }));
    if (actions.update)
        column->addWidget(
            taksitButton(QStringLiteral("guncelle"), QStringLiteral("check"),
                         QColor(0x60, 0x7d, 0x8b), QStringLiteral("taksitUpdate"), [self] {
                             if (self)
                                 core::fireAndForget(self->runUpdate(), "instalment update");
                         }));
    if (actions.cancelEdit)
        column->addWidget(taksitButton(QStringLiteral("duzenleme_iptal"), QStringLiteral("clear"),
                                       taksitFaded(0.55), QStringLiteral("taksitCancelEdit"),
                                       [self] {
                                           if (self)
                                               self->m_notifier->setEditMode(false);
                                       }));
    if (actions.remove)
        column->addWidget(
            taksitButton(QStringLiteral("sil"), QStringLiteral("delete"),
                         tmpl::Template::colorRed(), QStringLiteral("taksitDelete"), [self] {
                             if (self)
                                 core::fireAndForget(self->runDelete(), "instalment delete");
                         }));
    // The cancelled banner counts too, so a cancelled instalment keeps the box even with no button
    // in it. With nothing to show, the content is deleted by hand, because it has no parent yet
    // and nobody else would free it.
    if (column->count() > 0)
        outer->addWidget(taksitContentBox(content, QStringLiteral("taksitActions")));
    else
        delete content;
    outer->addWidget(buildIdBox());
    return holder;
}

// The id comes from the notifier and not from the loaded record, so it can be shown without a
// detail.
QWidget *TaksitEditPage::buildIdBox()
{
    auto *content = new QWidget;
    auto *row = new QHBoxLayout(content);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    row->addWidget(widget::iconLabel(QStringLiteral("tag"), taksitFaded(0.7), 18, content));
    row->addWidget(taksitText(Lang::txt(QStringLiteral("id")), 13, 500, taksitFaded(0.8), content));
    auto *id = new QLabel(m_notifier->taksitId(), content);
    id->setObjectName(QStringLiteral("taksitIdText"));
    // Lets the user mark part of the id as well; the button beside it copies the whole.
    id->setTextInteractionFlags(Qt::TextSelectableByMouse);
    id->setStyleSheet(QStringLiteral("font-family:monospace;font-size:12px;color:%1;")
                          .arg(widget::cssColor(taksitFaded(0.55))));
    row->addWidget(id, 1);
    QPointer<TaksitEditPage> self = this;
    auto *copy = new widget::SIconButton(widget::Icons::contentCopy, [self](bool, const QString &) {
        if (self)
            self->copyId();
    });
    copy->setObjectName(QStringLiteral("taksitCopyId"));
    copy->setToolTip(Lang::txt(QStringLiteral("id_kopyala")));
    row->addWidget(copy);
    return taksitContentBox(content, QStringLiteral("taksitIdBox"));
}

// Lists the entries in the order in which the record holds them, each followed by a divider, the
// last one included. Reads the detail unchecked; buildContent() calls it only when there are logs.
QWidget *TaksitEditPage::buildLogs()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (const QJsonObject &log : m_notifier->detail()->logs) {
        column->addWidget(taksitText(taksit::dateText(log.value(QLatin1String("createdAt")),
                                                      QStringLiteral("dd-MM-yyyy HH:mm")),
                                     12, 700, colors.onSurface, content,
                                     QStringLiteral("taksitLogDate")));
        column->addWidget(taksitText(log.value(QLatin1String("message")).toString(), 12, 400,
                                     taksitFaded(0.75), content,
                                     QStringLiteral("taksitLogMessage")));
        column->addWidget(
            widget::divider(content, widget::DividerLook().withColour(taksitFaded(0.15))));
    }
    return taksitContentBox(content, QStringLiteral("taksitLogs"));
}

// Runs check, question, request and notice in that order. After each wait the page may have been
// destroyed, and the notifier with it as its child, so `self` is tested before any member is used
// again. An outcome with an empty message is passed over silently; otherwise a result that is not
// done is shown in the error colour.
QCoro::Task<> TaksitEditPage::runUpdate()
{
    QPointer<TaksitEditPage> self = this;
    // A form that would be refused is not put to the user first.
    if (const std::optional<QString> refusal = m_notifier->updateRefusal()) {
        finansNotice(this, *refusal, true);
        co_return;
    }
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {});
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<TaksitEditNotifier::ActionOutcome> sent = m_notifier->guncelle();
    const TaksitEditNotifier::ActionOutcome outcome = co_await std::move(sent);
    if (self && !outcome.message.isEmpty())
        finansNotice(self, outcome.message, !outcome.done);
}

// Works like runUpdate(), but has no refusal check ahead of the question, and the dialog is marked
// as destructive. Answering no ends it before any request is sent.
QCoro::Task<> TaksitEditPage::runDelete()
{
    QPointer<TaksitEditPage> self = this;
    widget::ConfirmOptions options;
    options.destructive = true;
    QCoro::Task<bool> asked = widget::Template::confirmDialog(this, {}, options);
    const bool confirmed = co_await std::move(asked);
    if (!self || !confirmed)
        co_return;
    QCoro::Task<TaksitEditNotifier::ActionOutcome> sent = m_notifier->sil();
    const TaksitEditNotifier::ActionOutcome outcome = co_await std::move(sent);
    if (self && !outcome.message.isEmpty())
        finansNotice(self, outcome.message, !outcome.done);
}

// Does nothing unless a detail with a customer is loaded, because the opened page is given that
// customer. The detail pointer is used only before the wait; afterwards the data is fetched again
// instead of being read through it.
QCoro::Task<> TaksitEditPage::runAddPayment()
{
    const taksit::Detail *detail = m_notifier->detail();
    if (!detail || !detail->customer || !m_openers.collection)
        co_return;
    QPointer<TaksitEditPage> self = this;
    QCoro::Task<> shown = m_openers.collection(this, *detail->customer, m_notifier->taksitId(),
                                               collection::instalmentBranchId(detail->taksit));
    co_await std::move(shown);
    if (!self)
        co_return;
    // Whatever happened in the dialog, the instalment may have changed.
    m_notifier->markChanged();
    // Comes after the change has been marked, so the opener is still told of a possible change if
    // this reload fails.
    QCoro::Task<> reloading = m_notifier->load();
    co_await std::move(reloading);
}

// A payment row without an id is still drawn, but clicking it ends here. After the payment page
// closes, the instalment is marked as changed whatever was done there, since the opener returns no
// result to tell by.
QCoro::Task<> TaksitEditPage::openPayment(QString paymentId)
{
    if (!m_openers.payment || paymentId.isEmpty())
        co_return;
    QPointer<TaksitEditPage> self = this;
    QCoro::Task<> shown = m_openers.payment(this, paymentId);
    co_await std::move(shown);
    if (!self)
        co_return;
    m_notifier->markChanged();
    QCoro::Task<> reloading = m_notifier->load();
    co_await std::move(reloading);
}

// Loads again after the order page closes, as openPayment() does, but doesn't mark the instalment
// as changed. Looking at an order alone therefore doesn't make this page report a change when it
// closes.
QCoro::Task<> TaksitEditPage::openOrder(QString orderId)
{
    if (!m_openers.order)
        co_return;
    QPointer<TaksitEditPage> self = this;
    QCoro::Task<> shown = m_openers.order(this, orderId);
    co_await std::move(shown);
    if (!self)
        co_return;
    QCoro::Task<> reloading = m_notifier->load();
    co_await std::move(reloading);
}

void TaksitEditPage::copyId()
{
    QGuiApplication::clipboard()->setText(m_notifier->taksitId());
    // A copy is no failure: the notice is not drawn in the error colour.
    finansNotice(this, Lang::txt(QStringLiteral("id_kopyalandi")), false);
}

// Returns the page without a parent and with its load already started. The caller has to place it
// in a window or a layout, which then owns it.
QWidget *createTaksitEditPage(QString taksitId, bool hideAppBar)
{
    auto *page = new TaksitEditPage(std::move(taksitId), hideAppBar);
    page->start();
    return page;
}

// Shows the page in a dialog that has no bar of its own, because the page is created with one,
// whose buttons return the result. Completes with true if the page reported a change. A dialog
// closed without a value gives an invalid variant, which reads as false.
QCoro::Task<bool> openTaksitEditPage(QWidget *context, QString taksitId)
{
    QWidget *page = createTaksitEditPage(std::move(taksitId), false);
    QCoro::Task<QVariant> shown =
        core::Manager::openExtrenalPage(page, context, {.title = {}, .noAppBar = true});
    const QVariant result = co_await std::move(shown);
    co_return result.toBool();
}

} // namespace finans
