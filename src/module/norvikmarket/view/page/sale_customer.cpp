/*
 * Finds a customer for the sale, attaches the picked one to the cart and draws the attached one.
 * musteriAra opens the search dialog and waits for it. Typing, Enter or the search button leads to
 * startSearch, whose runSearch asks the server and leaves the answer in the page's texts, from
 * where addRows builds the rows. The search text, results and current token live on the page, so
 * they outlast a dialog. A reply counts only while its token is still the page's current one.
 * Picking a row sets the cart's customer, which cariAlani then shows with balance, credit and
 * discount.
 */
#include "module/norvikmarket/view/page/sale_customer.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/norvikmarket/view/page/sale_screen.h"
#include "module/norvikmarket/view/page/sale_style.h"
#include "module/norvikmarket/view/widget/numeric_keyboard.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/toast.h"
#include "widget/display/display_components.h"
#include "widget/display/network_image.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLoggingCategory>
#include <QPushButton>
#include <QToolButton>
#include <QUuid>
#include <QVBoxLayout>
#include <cmath>

Q_LOGGING_CATEGORY(lcSaleCustomer, "stravon.norvikmarket.customer")

namespace norvikmarket {

using core::Lang;

namespace {

//! Kept out of the search coroutines, whose frames must not hold the category's local type.
void custLogFailure(const QString &message)
{
    qCWarning(lcSaleCustomer).noquote() << "customer search failed:" << message;
}

// Builds a label whose alignment is fixed at creation from the parent's direction, so a later
// change of direction needs a new label. An invalid colour leaves the inherited one in place.
QLabel *custLabel(const QString &text, int size, int weight, const QColor &colour, QWidget *parent,
                  Qt::Alignment align = Qt::AlignLeading | Qt::AlignVCenter)
{
    auto *label = new QLabel(text, parent);
    label->setFont(widget::style::font(size, weight));
    if (colour.isValid())
        label->setStyleSheet(QStringLiteral("color: %1; background: transparent;")
                                 .arg(colour.name(QColor::HexArgb)));
    // Latin names and numbers would align by their own direction; the row's direction decides.
    const bool rtl = parent && parent->layoutDirection() == Qt::RightToLeft;
    // AlignAbsolute stops Qt from mirroring the side again. In a right-to-left row leading becomes
    // absolute right and trailing absolute left, while the vertical part is kept. AlignCenter
    // carries neither flag and passes through unchanged.
    if (align & Qt::AlignLeading)
        align = (align & ~Qt::AlignLeading) | Qt::AlignAbsolute |
                (rtl ? Qt::AlignRight : Qt::AlignLeft);
    else if (align & Qt::AlignTrailing)
        align = (align & ~Qt::AlignTrailing) | Qt::AlignAbsolute |
                (rtl ? Qt::AlignLeft : Qt::AlignRight);
    label->setAlignment(align);
    // Clicks fall through to the widget underneath, so a tap on a name inside a result still
    // reaches the button that holds it.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

//! Green above zero, red below, black at zero.
QColor custAmountColour(core::Money amount)
{
    // Zero is tested first because it is not negative and would otherwise come out green.
    if (amount.isZero())
        return QColor(Qt::black);
    return amount.isNegative() ? tmpl::Template::colorRed() : tmpl::Template::colorGreen();
}

// Expects text that is already trimmed, since only the first character is looked at. Just the
// ASCII digits count: "0532" gives true, "+90" and an empty string give false.
bool custStartsWithDigit(const QString &trimmed)
{
    return !trimmed.isEmpty() && trimmed.front() >= QLatin1Char('0') &&
           trimmed.front() <= QLatin1Char('9');
}

//! One result: the customer's face, name, phone, balance and credit; the whole face is the
//! button that picks the customer.
QPushButton *custResultFace(const CariModel &cari, QWidget *parent)
{
    QPushButton *face =
        saleSearchResultFace(QStringLiteral("custResult"), cari.nameSurname, parent);
    auto *row = new QHBoxLayout(face);
    row->setContentsMargins(5, 5, 5, 5);
    row->setSpacing(5);
    QWidget *avatar = nullptr;
    if (cari.avatarUrl.trimmed().isEmpty()) {
        // A member without a picture shows a person, not the broken-picture mark.
        avatar = new widget::IconView(salestyle::icon("account_circle"), 40,
                                      tmpl::getColors().primary, face);
    } else {
        widget::SImage::Options look;
        look.url = cari.avatarUrl;
        look.fit = tmpl::ImageFit::Cover;
        look.width = 40;
        look.height = 40;
        auto *picture = new widget::SImage(look, face);
        // The rounded corners are skipped when the picture widget has no inner image to set them
        // on.
        if (widget::NetworkImage *image = picture->picture())
            image->setCornerRadius(10);
        avatar = picture;
    }
    // Both kinds of avatar get the same fixed size, so the names line up whether or not a customer
    // has a picture.
    avatar->setFixedSize(40, 40);
    avatar->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(avatar, 0, Qt::AlignVCenter);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    auto *top = new QHBoxLayout;
    top->setSpacing(8);
    QLabel *name = custLabel(cari.nameSurname, 14, 600, QColor(Qt::black), face);
    name->setObjectName(QStringLiteral("custName"));
    name->setWordWrap(true);
    top->addWidget(name, 1);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    const Qt::Alignment trailing = Qt::AlignTrailing | Qt::AlignVCenter;
    figures->addWidget(
        custLabel(Lang::txt(QStringLiteral("bakiye")), 10, 400, QColor(Qt::black), face, trailing));
    QLabel *balance =
        custLabel(salestyle::money(cari.balance), 10, 700, QColor(Qt::black), face, trailing);
    balance->setObjectName(QStringLiteral("custBalance"));
    figures->addWidget(balance);
    figures->addWidget(
        custLabel(Lang::txt(QStringLiteral("kredi")), 10, 400, QColor(Qt::black), face, trailing));
    QLabel *credit =
        custLabel(salestyle::money(cari.credit), 10, 700, QColor(Qt::black), face, trailing);
    credit->setObjectName(QStringLiteral("custCredit"));
    figures->addWidget(credit);
    top->addLayout(figures);
    texts->addLayout(top);
    // A number keeps its digit groups in order in a right-to-left row.
    QLabel *phone =
        custLabel(tmpl::Template::phoneInText(cari.gsmNo), 10, 400, QColor(Qt::black), face);
    phone->setObjectName(QStringLiteral("custPhone"));
    texts->addWidget(phone);
    row->addLayout(texts, 1);
    // A QPushButton takes its size hint from its own text and icon, not from a layout placed
    // inside it. Without this minimum the row could be squeezed below its contents. It has to come
    // after everything was added to the row, because the hint is read once.
    face->setMinimumHeight(row->sizeHint().height());
    return face;
}

} // namespace

// ----- Dialog ----------------------------------------------------------------------------------

namespace {

// Describes the search dialog to its base class: one caption line listing what can be searched
// for, and a field that works on the page's own text controller.
SaleSearchDialog::Setup custSearchSetup(SaleScreen &page, const widget::InputDecoration &frame)
{
    SaleSearchDialog::Setup setup;
    setup.title = Lang::txt(QStringLiteral("bir_uye_secin"));
    const QStringList hints{
        Lang::txt(QStringLiteral("kullanici_adi_yazin")), Lang::txt(QStringLiteral("tel")),
        Lang::txt(QStringLiteral("rfid_kart")), Lang::txt(QStringLiteral("vatandaslik_no"))};
    setup.caption = hints.join(QStringLiteral(" / "));
    setup.captionName = QStringLiteral("custSearchHint");
    setup.captionWraps = true;
    setup.prefix = QStringLiteral("custSearch");
    // The controller belongs to the page, so the typed text is still there when the dialog is
    // opened again, and musteriAra can fill it before the dialog exists.
    setup.text = page.texts().customerSearch.get();
    // Only a pointer is handed over. The constructor passes a temporary frame that lives until the
    // base class has been constructed, so the pointer must not be used after that.
    setup.decoration = &frame;
    setup.textColour = tmpl::getColors().onSecondary;
    setup.submits = true;
    setup.spinnerSize = 50;
    setup.rowSpacing = 10;
    setup.fieldGap = 20;
    return setup;
}

widget::InputDecoration custFieldFrame()
{
    widget::InputDecoration decoration;
    decoration.fillColor = tmpl::getColors().secondary;
    decoration.borderColor = QColor();
    decoration.borderWidth = 0;
    decoration.focusedBorderWidth = 0;
    decoration.radius = 6;
    decoration.shadowColor = QColor(0, 0, 0, 90);
    return decoration;
}

} // namespace

CustomerSearchDialog::CustomerSearchDialog(SaleScreen &page, QWidget *window)
    : SaleSearchDialog(window, custSearchSetup(page, custFieldFrame()))
    , m_page(&page)
{
    setObjectName(QStringLiteral("customerSearchDialog"));
    // Shows results the page already holds from before. It has to follow the setting of m_page, as
    // addRows adds nothing without a page.
    showResults();
}

QList<QPushButton *> CustomerSearchDialog::resultButtons() const
{
    // The name has to stay the same as the one custResultFace gives its button, or the rows are no
    // longer found.
    return rowsNamed<QPushButton>(QStringLiteral("custResult"));
}

QList<QToolButton *> CustomerSearchDialog::profileButtons() const
{
    return rowsNamed<QToolButton>(QStringLiteral("custProfile"));
}

// Empties the list and cancels a running search. The caller must have checked m_page, which is
// used here without a test.
void CustomerSearchDialog::showNone()
{
    dropPendingSearch();
    m_page->texts().customerResults.clear();
    showResults();
}

// Searches while the user types, but only for text that does not start with a digit. "ali" starts
// a search, "0532" empties the list and waits for Enter or the button, and blank text just empties
// the list.
void CustomerSearchDialog::typed(const QString &text)
{
    if (!m_page)
        return;
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        showNone();
        return;
    }
    if (custStartsWithDigit(trimmed)) {
        // Numbers are searched on Enter or the search button only.
        showNone();
        focusField();
        return;
    }
    startSearch(text);
}

// Enter needs at least two characters after trimming: "5" empties the list, "53" is searched.
// Unlike typed, it accepts numbers.
void CustomerSearchDialog::submitted()
{
    if (!m_page)
        return;
    const QString text = searchField()->text();
    if (text.trimmed().size() <= 1) {
        showNone();
        return;
    }
    startSearch(text);
}

// The button accepts a single character, so "5" is searched here although Enter would refuse it.
// Only blank text empties the list instead.
void CustomerSearchDialog::searchPressed()
{
    if (!m_page)
        return;
    const QString trimmed = searchField()->text().trimmed();
    if (trimmed.isEmpty()) {
        showNone();
        return;
    }
    // The button's search takes a token like the others, so a reply to an older search can
    // never replace it, nor it a newer one.
    startSearch(trimmed);
}

void CustomerSearchDialog::clearPressed()
{
    if (!m_page)
        return;
    // The running search is dropped along with the results; otherwise its late reply would fill
    // the list again under an empty field.
    dropPendingSearch();
    m_page->texts().customerResults.clear();
    m_page->texts().customerSearch->clear();
}

// An empty token matches no running search, because startSearch hands each one a fresh UUID. The
// late reply is then ignored in runSearch before it gets to searchAnswered, so the loading state
// has to be ended here.
void CustomerSearchDialog::dropPendingSearch()
{
    if (m_page)
        m_page->texts().customerSearchToken.clear();
    setLoading(false);
}

// Makes this search the current one. Replacing the token outdates a search still under way: if
// "al" is running when "ali" starts, the reply to "al" no longer matches and is discarded. Callers
// check m_page first.
void CustomerSearchDialog::startSearch(const QString &text)
{
    const QString token = QUuid::createUuid().toString(QUuid::WithoutBraces);
    m_page->texts().customerSearchToken = token;
    // The old rows go at once, so a customer from the previous search cannot be picked while the
    // new one is loading.
    m_page->texts().customerResults.clear();
    setLoading(true);
    showResults();
    core::fireAndForget(runSearch(text, token), "customer search");
}

// The text and token are taken by value because the coroutine outlives the call that started it.
// The dialog and the page are guarded separately, as either may be gone when the reply arrives.
QCoro::Task<> CustomerSearchDialog::runSearch(QString text, QString token)
{
    QPointer<CustomerSearchDialog> self(this);
    SaleScreenRef page = m_page;
    if (!page)
        co_return;
    // Stays unset when no cashier is chosen, and the search is then made without a cashier id.
    std::optional<QString> kasiyerId;
    if (const auto kasiyer = page->sale().selectedKasiyer())
        kasiyerId = kasiyer->objectId();
    QCoro::Task<CariSearchResult> answer = saleSearchAnswer<CariModel>(
        page->calls().searchUser, text, kasiyerId, page->branchOnlySearch());
    const CariSearchResult found = co_await std::move(answer);
    // Tested before anything is written, so an outdated reply changes neither the results nor the
    // loading state of the newer search.
    if (!page || page->texts().customerSearchToken != token)
        co_return;
    if (found.failed()) {
        custLogFailure(*found.error);
        page->texts().customerResults.clear();
    } else {
        page->texts().customerResults = found.items;
    }
    // The results were stored on the page before this test, so they are kept even when the dialog
    // was closed in the meantime. Only the display needs the dialog.
    if (!self)
        co_return;
    searchAnswered(found.error);
}

// The dialog is hidden rather than closed, since musteriAra sets WA_DeleteOnClose and closing
// would destroy it together with the wait for its result.
QCoro::Task<> CustomerSearchDialog::openProfile(QString objectId)
{
    QPointer<CustomerSearchDialog> self(this);
    SaleScreenRef page = m_page;
    if (!page)
        co_return;
    // The profile is a page of the window; the dialog steps aside while it is shown and comes
    // back as it was.
    hide();
    QCoro::Task<QVariant> shown = core::Manager::openProfilePage(page.data(), objectId);
    co_await std::move(shown);
    // The dialog may have been destroyed while the profile was open, so no member may be touched
    // before this test.
    if (!self)
        co_return;
    show();
    raise();
    activateWindow();
    focusField();
}

void CustomerSearchDialog::addRows(QWidget *rows, QVBoxLayout *layout)
{
    if (!m_page)
        return;
    // Iterates over its own copy of the list, so a change to the page's results cannot disturb the
    // loop.
    const QList<CariModel> results = m_page->texts().customerResults;
    for (const CariModel &cari : results) {
        auto *row = new QWidget(rows);
        row->setObjectName(QStringLiteral("custResultRow"));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        line->setSpacing(6);
        QPushButton *face = custResultFace(cari, row);
        // The customer is captured by value, because the loop variable refers into a local list
        // that is gone by the time of the click.
        connect(face, &QPushButton::clicked, this, [this, cari] {
            if (!m_page)
                return;
            // The cart gets its customer before the dialog closes, so the redraw in musteriAra
            // already finds it there.
            m_page->sale().setActiveCari(cari);
            closeWith(true);
        });
        line->addWidget(face, 1);
        QToolButton *profile = salestyle::iconButton("account_circle", tmpl::getColors().primary,
                                                     30, QStringLiteral("custProfile"), row);
        const QString objectId = cari.objectId;
        connect(profile, &QToolButton::clicked, this, [this, objectId] {
            core::fireAndForget(openProfile(objectId), "member profile from the till");
        });
        line->addWidget(profile, 0, Qt::AlignVCenter);
        layout->addWidget(row);
    }
}

// ----- Opening ---------------------------------------------------------------------------------

QCoro::Task<> musteriAra(SaleScreen &page, std::optional<QString> str)
{
    // Does nothing, and leaves the search text alone, when customer search is not enabled for the
    // sale.
    if (!page.sale().aboneArama())
        co_return;
    SaleScreenRef self(&page);
    {
        // The guard lives for this inner block only. Key capture stays suspended while the dialog
        // is open, so typing goes to its field, and the guard is released before focusListener
        // runs below.
        KeyCaptureGuard guard = page.suspendKeyCapture();
        // A handed text only fills the field; results a caller left are shown as they are.
        if (str)
            page.texts().customerSearch->setText(*str);
        auto *dialog = new CustomerSearchDialog(page, page.window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->open();
        QCoro::Task<int> finished = widget::dialogFinished(dialog);
        co_await std::move(finished);
    }
    if (!self)
        co_return;
    // Runs after a dismissed dialog as well as after a pick, as the dialog's result is not looked
    // at.
    self->redraw();
    self->focusListener();
}

// ----- Customer area ---------------------------------------------------------------------------

QWidget *cariAlani(SaleScreen &page, bool withClear, QWidget *parent)
{
    // Without a customer in the cart there is no area, so the caller has to handle a null result.
    if (!page.sale().cart().cari)
        return nullptr;
    // The area shows a copy taken now; a later change to the cart's customer appears only once the
    // area is built again.
    const CariModel cari = *page.sale().cart().cari;
    auto *area = new QWidget(parent);
    area->setObjectName(QStringLiteral("cariAlani"));
    auto *row = new QHBoxLayout(area);
    row->setContentsMargins(10, 8, withClear ? 5 : 10, 0);
    row->setSpacing(10);

    auto *box = new QWidget(area);
    box->setObjectName(QStringLiteral("cariBox"));
    // Lets a plain QWidget paint the background and border of its style sheet. The sheet selects
    // by object name, which keeps the frame off the labels inside.
    box->setAttribute(Qt::WA_StyledBackground, true);
    box->setStyleSheet(salestyle::frameStyle(QStringLiteral("#cariBox")));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(6, 5, 6, 5);
    column->setSpacing(2);
    const QColor black(Qt::black);
    QLabel *name = custLabel(cari.nameSurname, 12, 700, black, box, Qt::AlignCenter);
    name->setObjectName(QStringLiteral("cariName"));
    name->setWordWrap(true);
    column->addWidget(name);
    // The discount line appears for a rate above zero only; otherwise the divider follows the name
    // directly.
    if (cari.indirimOran > 0) {
        QLabel *rate =
            custLabel(QStringLiteral(" ( %") + fullNumberText(cari.indirimOran) +
                          QStringLiteral(" ) ") + Lang::txt(QStringLiteral("ozel_indirim")),
                      9, 700, tmpl::Template::colorRed(), box, Qt::AlignCenter);
        rate->setObjectName(QStringLiteral("cariRate"));
        column->addWidget(rate);
    }
    auto *divider = new QFrame(box);
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: rgba(0,0,0,60);"));
    column->addWidget(divider);

    auto *figures = new QHBoxLayout;
    figures->setSpacing(4);
    const auto figure = [box, &black](const char *key, core::Money amount, const QString &name) {
        auto *cell = new QVBoxLayout;
        cell->setSpacing(0);
        cell->addWidget(
            custLabel(Lang::txt(QString::fromLatin1(key)), 9, 400, black, box, Qt::AlignCenter));
        QLabel *value = custLabel(salestyle::money(amount), 11, 700, custAmountColour(amount), box,
                                  Qt::AlignCenter);
        value->setObjectName(name);
        cell->addWidget(value);
        return cell;
    };
    // Equal stretch gives balance and credit half the width each, however long the amounts are.
    figures->addLayout(figure("bakiye", cari.balance, QStringLiteral("cariBalance")), 1);
    figures->addLayout(figure("sanal_kredi", cari.credit, QStringLiteral("cariCredit")), 1);
    column->addLayout(figures);
    row->addWidget(box, 1);

    if (withClear) {
        QToolButton *clear = salestyle::iconButton("close", tmpl::Template::colorRed(), 22,
                                                   QStringLiteral("cariClear"), area);
        SaleScreenRef where(&page);
        // The connection ends with the area, but the queued call is bound to the screen, so it
        // still runs if the area was deleted in between.
        QObject::connect(clear, &QToolButton::clicked, area, [where] {
            // The area is rebuilt by the change; the change runs once the click has finished.
            QMetaObject::invokeMethod(
                where.data(),
                [where] {
                    if (!where)
                        return;
                    // One redraw: the detach ends in the screen's update.
                    where->setSelectedOptionDefault();
                    where->sale().clearActiveCari();
                },
                Qt::QueuedConnection);
        });
        row->addWidget(clear, 0, Qt::AlignVCenter);
    }
    return area;
}

} // namespace norvikmarket
