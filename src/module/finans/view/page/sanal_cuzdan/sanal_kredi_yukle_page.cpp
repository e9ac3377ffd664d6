/*
 * Builds the form that loads credit into a member's wallet, the page that owns it and the dialog
 * that shows it. The page creates the notifier, fills in the member and the mode, and only then
 * creates the form, because the form reads both while it is constructed. From there the controls
 * write into the notifier, and its change signal comes back to the form, which either rebuilds its
 * rows or refreshes them in place. The mode decides where the save button lives: in a footer made
 * once for a dialog, or at the end of the form and remade with every build. Saving goes through
 * the page, which hands the notifier's task to the shared finishing helper.
 */
#include "module/finans/view/page/sanal_cuzdan/sanal_kredi_yukle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/widget/entry_form_frame.h"
#include "page/manager.h"
#include "page/overlay_dialog.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/theme_access.h"
#include "widget/branch/branch_notifier.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/dropdown/kasa_banka_form.h"
#include "widget/dropdown/s_parse_drop_down.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/model/text_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

// Shared by the page's size hint and the dialog's constraints, so both ask for the same width.
constexpr int kWalletLoadMaxWidth = 1000;

} // namespace

namespace sanal_cuzdan {

// The notifier must already hold its user and dialogMode: the footer is decided here, and the
// closing onChanged() call brings the form in line with the notifier without waiting for a first
// signal.
TahsilatEklePageContent::TahsilatEklePageContent(KrediEklePageNotifier *notifier,
                                                 SanalKrediYuklePage *page, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
    , m_page(page)
{
    setObjectName(QStringLiteral("walletLoadContent"));
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_frame =
        new EntryFormFrame({.name = QStringLiteral("walletLoad"),
                            .errorName = QStringLiteral("walletLoadError"),
                            .retryIcon = tmpl::MaterialIcon::codePoint(QStringLiteral("refresh")),
                            .retryLabel = "wallet load retry",
                            .branchLabel = "wallet load branch"},
                           m_notifier, this);
    root->addWidget(m_frame);
    if (m_notifier->dialogMode) {
        // The footer stands under the scrolling form, its button alone and centred.
        m_save = makeSaveButton();
        QWidget *footer =
            entry_form::centredRow(m_save, QMargins(0, 8, 0, 12), m_frame->formPage());
        footer->setObjectName(QStringLiteral("walletLoadFooter"));
        m_frame->setFooter(footer);
    }
    connect(m_notifier, &core::ChangeNotifier::changed, this, &TahsilatEklePageContent::onChanged);
    // Typing goes straight to refresh() and skips the shape comparison, so no keystroke reaches
    // rebuild() by this path.
    connect(m_notifier->amountText, &widget::TextController::textChanged, this,
            [this](const QString &) { refresh(); });
    onChanged();
}

// Null when no button exists, when it is hidden, or when the footer holding it is hidden. The
// footer needs its own test because isHidden() reports a widget's own state and not that of its
// parents. Unlike a test of isVisible(), it also works while the window has not been shown yet.
widget::SButton *TahsilatEklePageContent::saveButton() const
{
    if (!m_save || m_save->isHidden() || (m_frame->footer() && m_frame->footer()->isHidden()))
        return nullptr;
    return m_save;
}

QWidget *TahsilatEklePageContent::errorView() const
{
    return m_frame->errorView();
}

widget::SButton *TahsilatEklePageContent::retryButton() const
{
    return m_frame->retryButton();
}

QWidget *TahsilatEklePageContent::row(const QString &key) const
{
    return m_frame->row(key);
}

QLabel *TahsilatEklePageContent::equivalentLabel() const
{
    return m_equivalent;
}

bool TahsilatEklePageContent::showsSpinner() const
{
    return m_frame->showsSpinner();
}

// Collects the values that decide which rows exist. A new condition in buildForm() has to be
// covered here too, otherwise a change of it would only refresh the old rows.
TahsilatEklePageContent::Shape TahsilatEklePageContent::currentShape() const
{
    const KrediEklePageNotifier &n = *m_notifier;
    Shape shape;
    shape.form = EntryFormShape::of(n);
    shape.collected = n.collected;
    return shape;
}

void TahsilatEklePageContent::onChanged()
{
    // For example, when `collected` has gone from true to false since the last build, the shapes
    // differ and the form is rebuilt without the source selector. When only the amount differs,
    // the rows stay.
    if (shapeChanged(m_shape, currentShape()))
        rebuild();
    else
        refresh();
}

void TahsilatEklePageContent::rebuild()
{
    if (m_notifier->isLoading()) {
        m_frame->showSpinner();
        return;
    }
    // Cleared before building because buildForm() may return early or leave these parts out, and
    // the accessors must then report null.
    m_equivalent = nullptr;
    m_source = nullptr;
    // In dialog mode the button sits in the footer, which outlives each form, so the pointer has
    // to be kept: buildForm() makes no new one there.
    if (!m_notifier->dialogMode)
        m_save = nullptr;
    buildForm();
    refresh();
}

void TahsilatEklePageContent::refresh()
{
    const KrediEklePageNotifier &n = *m_notifier;
    // A failed load takes the footer away, so saving is not offered beside the error. Without
    // dialog mode this class sets no footer, and the button is simply not built when buildForm()
    // stops early.
    if (QWidget *footer = m_frame->footer())
        footer->setVisible(!n.loadFailure.has_value());
    if (m_equivalent)
        m_equivalent->setText(n.equivalentText());
}

// Rows appear in the order of the calls between beginWithBranch() and endForm(). When
// beginWithBranch() returns false nothing more is added, which leaves the pointers cleared by
// rebuild() null.
void TahsilatEklePageContent::buildForm()
{
    KrediEklePageNotifier &n = *m_notifier;
    EntryFormFrame &frame = *m_frame;
    if (!frame.beginWithBranch(true, true))
        return;
    QWidget *form = frame.form();
    const QString star = QStringLiteral("*");
    frame.addDivider();

    auto *amount = new QWidget(form);
    auto *amountColumn = new QVBoxLayout(amount);
    amountColumn->setContentsMargins(0, 0, 0, 0);
    amountColumn->setSpacing(4);
    amountColumn->addWidget(amountControl(amount));
    if (n.showsEquivalent()) {
        // Created empty; the refresh() that follows buildForm() in rebuild() sets the text.
        m_equivalent =
            widget::textLabel(QString(), 13, false, tmpl::getColors().onSurfaceVariant, amount);
        m_equivalent->setObjectName(QStringLiteral("walletLoadEquivalent"));
        m_equivalent->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        amountColumn->addWidget(m_equivalent);
    }
    frame.addRow(QStringLiteral("kredi"), QStringLiteral("account_balance_wallet"),
                 Lang::txt(QStringLiteral("kredi")) + star, amount);
    frame.addDivider();

    frame.addRow(QStringLiteral("tahsilat"), QStringLiteral("payments"),
                 Lang::txt(QStringLiteral("tahsilat")), collectedControl(form));
    // The selector exists only while the tick is on; otherwise m_source stays null, which is what
    // sourceForm() returns.
    if (n.collected) {
        auto *source = new widget::KasaBankaForm(n.kasaBankaModel, form);
        source->setObjectName(QStringLiteral("walletLoadSource"));
        frame.addWide(source);
        m_source = source;
    }
    frame.addDivider();

    frame.addRow(QStringLiteral("tarih"), QStringLiteral("event"),
                 Lang::txt(QStringLiteral("tarih")) + star, dateControl(form));
    if (n.showsCurrencyRow()) {
        frame.addDivider();
        frame.addCurrencyRow(QStringLiteral("kur"));
    }
    // Tested apart from the currency row and added without a divider, so the rate stands directly
    // under the currency when both are shown. Its callback calls refresh(), so the equivalent line
    // is set again without a rebuild.
    if (n.showsRateRow())
        frame.addRateRow(
            entry_form::rateSuffix(n.getMainCurrencyIcon(), n.getSelectedCurrencyIcon()),
            [self = QPointer<TahsilatEklePageContent>(this)] {
                if (self)
                    self->refresh();
            });
    frame.addDivider();

    frame.addRow(QStringLiteral("aciklama"), QStringLiteral("notes"),
                 Lang::txt(QStringLiteral("aciklama")), frame.noteField(n.noteText, 2));

    // Here the button is part of the form, so each build makes a new one; in dialog mode the
    // constructor has already made it.
    if (!n.dialogMode) {
        m_save = makeSaveButton();
        frame.addWide(entry_form::centredRow(m_save, QMargins(0, 8, 0, 8), form));
    }
    frame.endForm();
}

// Made without a parent; both callers pass it to centredRow() at once, which places it.
widget::SButton *TahsilatEklePageContent::makeSaveButton()
{
    return entry_form::pageSaveButton(m_page.data(), Lang::txt(QStringLiteral("yukle")),
                                      tmpl::MaterialIcon::codePoint(QStringLiteral("add")),
                                      QStringLiteral("walletLoadSave"), "wallet credit load save",
                                      nullptr);
}

// The field works on the notifier's own text controller, so the typed amount outlives a rebuild of
// the form. Typing has two effects: onTyped lets the notifier calculate, and the connection made
// in the constructor refreshes the equivalent line.
QWidget *TahsilatEklePageContent::amountControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    entry_form::AmountField field;
    field.objectName = QStringLiteral("walletLoadAmount");
    field.text = n.amountText;
    field.money = false;
    field.currencyIcon = n.getSelectedCurrencyIcon();
    field.onTyped = [self] {
        if (self)
            self->m_notifier->calculate();
    };
    return entry_form::amountInput(std::move(field), parent);
}

// The tick starts from the notifier's value and writes back through setCollected(), so a rebuilt
// row shows the current state. The callback holds a QPointer and does nothing once the form is
// gone.
QWidget *TahsilatEklePageContent::collectedControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    widget::SCheckbox::Options options;
    options.label = Lang::txt(QStringLiteral("tahsil_edildi"));
    options.expandLabel = false;
    auto *tick = new widget::SCheckbox(
        [self](bool on) {
            if (self)
                self->m_notifier->setCollected(on);
        },
        n.collected, options, parent);
    tick->setObjectName(QStringLiteral("walletLoadCollected"));
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(tick);
    row->addStretch(1);
    // Gives the row at least the height of an input field, since a bare tick may be lower.
    box->setMinimumHeight(entry_form::kFieldHeight);
    return box;
}

// Starts from the notifier's date and hands the picked one to setDate(); the control itself keeps
// nothing the form relies on.
QWidget *TahsilatEklePageContent::dateControl(QWidget *parent)
{
    KrediEklePageNotifier &n = *m_notifier;
    QPointer<TahsilatEklePageContent> self(this);
    return entry_form::memberDateInput(
        n.date, n.user, QStringLiteral("walletLoadDate"),
        [self](QDateTime picked) {
            if (self)
                self->m_notifier->setDate(std::move(picked));
        },
        parent);
}

} // namespace sanal_cuzdan

// ----- The page ---------------------------------------------------------------------------

SanalKrediYuklePage::SanalKrediYuklePage(ServerRecord member, bool dialogMode, QWidget *parent)
    : QWidget(parent)
    , m_member(std::move(member))
    , m_dialogMode(dialogMode)
    , m_notifier(new KrediEklePageNotifier(this))
{
    setObjectName(QStringLiteral("sanalKrediYuklePage"));
    // The content reads the mode while it builds: set before it exists.
    m_notifier->user = m_member;
    // Changing this after the content exists would leave the page with no save button if it went
    // from false to true: the constructor would have made no footer, and buildForm() would add no
    // button either.
    m_notifier->dialogMode = m_dialogMode;
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    m_content = new sanal_cuzdan::TahsilatEklePageContent(m_notifier, this, this);
    root->addWidget(m_content);
}

SanalKrediYuklePage::~SanalKrediYuklePage() = default;

// The preferred height of 760 stays below the 900 the dialog allows.
QSize SanalKrediYuklePage::sizeHint() const
{
    return QSize(kWalletLoadMaxWidth, 760);
}

QCoro::Task<> SanalKrediYuklePage::start(QList<ServerRecord> branches,
                                         std::optional<ServerRecord> current)
{
    // The notifier is this page's child: it goes with the page, and its load then drops its
    // reply by itself.
    auto opening =
        m_notifier->init(m_member, m_dialogMode, std::move(branches), std::move(current));
    co_await std::move(opening);
}

QCoro::Task<> SanalKrediYuklePage::startWithBranchState()
{
    // The branch state is read once, at this call; a branch switched elsewhere in the application
    // later does not reach the page through here.
    entry_form::BranchState state = entry_form::appBranchState();
    auto opening = start(std::move(state.branches), std::move(state.current));
    co_await std::move(opening);
}

// Not a coroutine itself: it calls kaydet() and passes the resulting task on. loaded() is emitted
// only from the callback, so its timing is up to finishSave().
QCoro::Task<> SanalKrediYuklePage::save()
{
    return entry_form::finishSave(this, m_notifier->kaydet(), true, [this] { emit loaded(); });
}

// Takes a translation key and not a finished text, since the title is translated here.
core::DialogOptions walletDialogOptions(const QString &titleKey, QSize constraints)
{
    core::DialogOptions options;
    options.title = Lang::txt(titleKey);
    options.titleIcon =
        tmpl::MaterialIcon::icon(QStringLiteral("account_balance_wallet"), QColor(Qt::white), 24);
    options.constraints = constraints;
    return options;
}

QCoro::Task<bool> openSanalKrediYukleDialog(QPointer<QWidget> context, ServerRecord member)
{
    // The factory captures the member by value, so it does not depend on this function's parameter
    // still existing when it runs.
    return entry_form::openPageDialog(
        context.data(),
        walletDialogOptions(QStringLiteral("cuzdan_kredi_yukle"), QSize(kWalletLoadMaxWidth, 900)),
        [member]() -> QWidget * {
            auto *page = new SanalKrediYuklePage(member, true);
            page->setMinimumSize(QSize(320, 420));
            // The factory has to return a widget and cannot await, so the opening load is started
            // here and runs on while the page is already handed to the dialog.
            core::fireAndForget(page->startWithBranchState(), "wallet credit load opening");
            return page;
        });
}

} // namespace finans
