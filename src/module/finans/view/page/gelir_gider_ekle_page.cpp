/*
 * Shows the form for one income or expense entry and saves it through GelirGiderEkleNotifier. The
 * constructor prepares the notifier and the frame, start() opens the data, and each change signal
 * runs onChanged(), which rebuilds the form only when the compared Shape differs. The controls
 * write into the notifier and take their first values back from it, so a rebuilt form shows the
 * same entry. The coroutines keep a QPointer to what they use after a wait, because the user can
 * close the page or the dialog while a request runs.
 */
#include "module/finans/view/page/gelir_gider_ekle_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/branch/public/branch_state.h"
#include "module/finans/model/entry_form_rules.h"
#include "module/finans/view/page/entry_form_parts.h"
#include "module/finans/view/widget/entry_form_frame.h"
#include "module/usersearch/public/user_select_popup.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "page/overlay_dialog.h"
#include "page/page_shell.h"
#include "shell/api_error_widget.h"
#include "template/icon/material_icon.h"
#include "template/theme/s_alert.h"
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

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <memory>

namespace finans {

using core::Lang;
using core::ServerRecord;

namespace {

// A lambda's captures live in the lambda object, which goes with its button when the form is
// rebuilt. The parameter of this free function is copied into the coroutine's frame and stays
// valid across the wait.
QCoro::Task<> gelirPageRunAddType(QPointer<GelirGiderEklePage> page)
{
    if (!page)
        co_return;
    auto adding = page->openAddTypeDialog();
    co_await std::move(adding);
}

// The add-type dialog's save: the dialog's progress while the call runs, then it closes with
// true, or it shows why it did not and keeps its fields.
QCoro::Task<> gelirPageAddTypeSave(QPointer<GelirGiderEkleNotifier> notifier,
                                   std::shared_ptr<bool> saving, QPointer<QWidget> where,
                                   core::DialogRefresh refresh)
{
    // The typed name and amount live in the notifier, so without it there is nothing left to save.
    if (!notifier)
        co_return;
    // The flag is changed through refresh, so that the dialog's two builders run again and see the
    // new value.
    refresh([saving] { *saving = true; });
    auto adding = notifier->addType();
    const GelirGiderEkleNotifier::Outcome outcome = co_await std::move(adding);
    // The dialog can be closed during the call. Its refresh and the toast need a live widget, so
    // the outcome is dropped then.
    if (!where)
        co_return;
    // Cleared before the outcome is looked at, so a refusal finds the fields and the button back
    // in place.
    refresh([saving] { *saving = false; });
    if (outcome.done) {
        entry_form::closeEnclosingDialog(where);
        co_return;
    }
    // The text is final, either from the notifier or translated just below, and must not be looked
    // up as a translation key again.
    widget::ToastOptions toast;
    toast.useTranslate = false;
    widget::Template::showToastAlert(where,
                                     outcome.message.isEmpty()
                                         ? Lang::txt(QStringLiteral("islem_basarisiz_oldu"))
                                         : outcome.message,
                                     toast);
}

} // namespace

GelirGiderEklePage::GelirGiderEklePage(GelirGiderType type, bool ownAppBar, QWidget *parent)
    : QWidget(parent)
    , m_notifier(new GelirGiderEkleNotifier(this))
{
    setObjectName(QStringLiteral("gelirGiderEklePage"));
    // Runs before the connect below, so a signal sent from here cannot reach onChanged() while
    // m_frame is still unset.
    m_notifier->init(type);
    auto *root = new QVBoxLayout(this);
    root->setContentsMargins(0, 0, 0, 0);
    root->setSpacing(0);
    if (ownAppBar) {
        auto *bar = new core::PageAppBar(Lang::txt(gelirGiderTitleKey(type)), QVariant(), this);
        bar->setObjectName(QStringLiteral("gelirGiderAppBar"));
        root->addWidget(bar);
    }
    m_frame = new EntryFormFrame({.name = QStringLiteral("gelirGider"),
                                  .retryLabel = "income page retry",
                                  .branchLabel = "income page branch"},
                                 m_notifier, this);
    root->addWidget(m_frame, 1);
    connect(m_notifier, &core::ChangeNotifier::changed, this, &GelirGiderEklePage::onChanged);
    // Draws the state the notifier is in now; a change made before the connect would otherwise
    // stay unseen.
    onChanged();
}

GelirGiderEklePage::~GelirGiderEklePage() = default;

// Hands the branches and the current branch to the notifier's open(), whose changes then redraw
// the form. Both arguments are taken by value because the coroutine goes on after its caller has
// returned.
QCoro::Task<> GelirGiderEklePage::start(QList<ServerRecord> branches,
                                        std::optional<ServerRecord> current)
{
    // The notifier is this page's child: when the page goes, its load drops the reply by itself.
    auto opening = m_notifier->open(std::move(branches), std::move(current));
    co_await std::move(opening);
}

// Runs the checks and the request through kaydet() and acts on the outcome. A system error and a
// refusal leave the page open; a success shows its toast, emits saved() and closes the page.
QCoro::Task<> GelirGiderEklePage::save()
{
    QPointer<GelirGiderEklePage> self(this);
    auto pending = m_notifier->kaydet();
    const GelirGiderEkleNotifier::Outcome outcome = co_await std::move(pending);
    // Nothing of the page may be touched after the wait before this test.
    if (!self)
        co_return;
    if (!outcome.done) {
        // A form check or a refusal is told in red; a call that threw through the system-error
        // toast. Never silent.
        if (outcome.systemError)
            widget::Template::showSystemError(this, QVariant(outcome.message));
        else if (!outcome.message.isEmpty())
            showToast(outcome.message, false);
        co_return;
    }
    // The toast comes before the closing, while the page still stands as its context.
    showToast(outcome.message, true);
    emit saved();
    // A page shown inside a dialog closes that dialog. Otherwise it is popped from the navigator,
    // and the true tells the opener that an entry was saved.
    if (!entry_form::closeEnclosingDialog(this))
        core::Navigator::popFrom(this, QVariant(true));
}

void GelirGiderEklePage::showToast(const QString &text, bool success)
{
    entry_form::showResultToast(this, text, success);
}

// The dialog consists of two builders, body and footer, which share one saving flag with
// gelirPageAddTypeSave(). The text fields are bound to controllers in the notifier, so typed
// values survive when the body is built again.
QCoro::Task<bool> GelirGiderEklePage::openAddTypeDialog()
{
    QPointer<GelirGiderEklePage> self(this);
    QPointer<GelirGiderEkleNotifier> notifier(m_notifier);
    // The dialog's own saving flag, false at every opening.
    auto saving = std::make_shared<bool>(false);

    core::DialogOptions options;
    options.title = Lang::txt(QStringLiteral("yeni_tip"));
    options.titleIcon = tmpl::MaterialIcon::icon(QStringLiteral("add"), Qt::white, 24);
    options.constraints = QSize(400, 400);
    options.mode = core::DialogMode::standard;
    options.scrollable = false;
    core::DialogBodyBuilder body = [notifier, saving](core::Context, core::DialogRefresh) {
        auto *box = new QWidget;
        box->setObjectName(QStringLiteral("gelirGiderYeniTip"));
        auto *column = new QVBoxLayout(box);
        column->setContentsMargins(16, 16, 16, 16);
        column->setSpacing(6);
        // The progress panel is also shown when the notifier is gone, since the fields below are
        // bound to its controllers.
        if (*saving || !notifier) {
            column->addWidget(widget::loadingPanel(QString(), box), 1);
            return box;
        }
        const tmpl::ColorScheme &colors = tmpl::getColors();
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("islem_adi")), 14, false,
                                            colors.onSurface, box));
        auto *name = new widget::STextInput(notifier->newTypeName, {}, box);
        name->setObjectName(QStringLiteral("gelirGiderYeniTipAdi"));
        column->addWidget(name);
        column->addSpacing(entry_form::kGap);
        column->addWidget(widget::textLabel(Lang::txt(QStringLiteral("standart_islem_tutari")), 14,
                                            false, colors.onSurface, box));
        widget::STextInput::Options amountOptions;
        amountOptions.moneyInput = true;
        auto *amount = new widget::STextInput(notifier->newTypeAmount, amountOptions, box);
        amount->setObjectName(QStringLiteral("gelirGiderYeniTipTutari"));
        column->addWidget(amount);
        column->addStretch(1);
        return box;
    };
    options.onBottomWidget = [notifier, saving](core::Context dialogContext,
                                                core::DialogRefresh refresh) -> QWidget * {
        auto *footer = new QWidget;
        auto *row = new QHBoxLayout(footer);
        row->setContentsMargins(0, 4, 0, 4);
        row->addStretch(1);
        // Without its button the footer offers no second save while the first one runs.
        if (*saving)
            return footer;
        // The click comes later than this builder, possibly when the dialog is already closing, so
        // the context is held as a QPointer.
        QPointer<QWidget> where(dialogContext);
        auto *button = new widget::SButton(
            Lang::txt(QStringLiteral("kaydet")),
            {.onTab =
                 [notifier, saving, where, refresh] {
                     core::fireAndForget(gelirPageAddTypeSave(notifier, saving, where, refresh),
                                         "income type add");
                 }},
            footer);
        button->setObjectName(QStringLiteral("gelirGiderYeniTipKaydet"));
        row->addWidget(button);
        row->addStretch(1);
        return footer;
    };
    auto shown = core::Manager::openDialog(std::move(body), this, std::move(options));
    // Suspends here until the dialog has been closed, by a successful save or by the user.
    const QVariant result = co_await std::move(shown);
    // Whatever closed it, the form shows what the notifier now holds.
    if (notifier)
        notifier->notifyListeners();
    // Only a real bool counts, because QVariant would also convert the text "true" or the number 1
    // to true. A page that went away during the dialog gives false.
    co_return self &&result.typeId() == QMetaType::Bool &&result.toBool();
}

// ----- Building -----------------------------------------------------------------------------

GelirGiderEklePage::Shape GelirGiderEklePage::currentShape() const
{
    // Collects what the form's layout depends on. The lists are compared by size alone: a type
    // added through the dialog turns, say, 4 types into 5, and that is enough to build the form
    // again.
    const GelirGiderEkleNotifier &n = *m_notifier;
    Shape shape;
    shape.form = EntryFormShape::of(n);
    shape.branches = n.branches.size();
    // No choice gives an empty id, so choosing, changing and clearing a member each count as a
    // difference.
    shape.member = n.selectedMember ? n.selectedMember->objectId() : QString();
    shape.type = n.selectedType ? n.selectedType->objectId() : QString();
    shape.types = n.operationTypes.size();
    shape.currencies = n.currencies.size();
    return shape;
}

void GelirGiderEklePage::onChanged()
{
    // The source selector's own choices change nothing else: the form stays as it stands.
    if (shapeChanged(m_shape, currentShape()))
        rebuild();
}

// Null while no form is shown: rebuild() clears the pointer first, and buildForm() may return
// before it makes the button.
widget::SButton *GelirGiderEklePage::saveButton() const
{
    return m_save;
}

QWidget *GelirGiderEklePage::errorView() const
{
    return m_frame->errorView();
}

widget::SButton *GelirGiderEklePage::retryButton() const
{
    return m_frame->retryButton();
}

QWidget *GelirGiderEklePage::row(const QString &key) const
{
    return m_frame->row(key);
}

QWidget *GelirGiderEklePage::warningBox() const
{
    return m_warning;
}

bool GelirGiderEklePage::showsSpinner() const
{
    return m_frame->showsSpinner();
}

// During a load the frame shows its spinner and nothing else is done. Otherwise both pointers are
// cleared first, so that an early return in buildForm() leaves none pointing at the earlier form.
void GelirGiderEklePage::rebuild()
{
    if (m_notifier->isLoading()) {
        m_frame->showSpinner();
        return;
    }
    m_save = nullptr;
    m_warning = nullptr;
    buildForm();
}

// Adds the rows in the order in which they appear, from the member down to the save button. The
// controls become children of frame.form(), so rows may be added only between beginWithBranch()
// and endForm().
void GelirGiderEklePage::buildForm()
{
    GelirGiderEkleNotifier &n = *m_notifier;
    EntryFormFrame &frame = *m_frame;
    // When the frame answers false no rows are added, and m_save and m_warning stay null.
    if (!frame.beginWithBranch(false, false))
        return;
    QWidget *form = frame.form();
    // Goes behind the labels of date, amount and description; the member and type rows are
    // labelled without it.
    const QString star = QStringLiteral("*");
    frame.addRow(QStringLiteral("cari"), QStringLiteral("person"),
                 Lang::txt(QStringLiteral("cari")), memberControl(form));
    frame.addRow(QStringLiteral("tarih"), QStringLiteral("event"),
                 Lang::txt(QStringLiteral("tarih")) + star, dateControl(form));
    frame.addRow(QStringLiteral("islem_tipi"), QStringLiteral("label"),
                 Lang::txt(QStringLiteral("islem_tipi")), typeControl(form));
    frame.addRow(QStringLiteral("meblag"), QStringLiteral("payments"),
                 Lang::txt(QStringLiteral("meblag")) + star, amountControl(form));
    // The selector works on the notifier's own model, so its choices outlast a rebuild of the
    // form.
    auto *source = new widget::KasaBankaForm(n.kasaBankaModel, form);
    source->setObjectName(QStringLiteral("gelirGiderSource"));
    frame.addWide(source);
    frame.addCurrencyRow(QStringLiteral("doviz"));
    // The icons as the server sends them, with no lira sign standing in for a missing one.
    if (n.showsRateRow())
        frame.addRateRow(n.getMainCurrencyIcon() + QStringLiteral(" / ") +
                         n.getSelectedCurrencyIcon() + QLatin1Char(' '));
    frame.addRow(QStringLiteral("aciklama"), QStringLiteral("notes"),
                 Lang::txt(QStringLiteral("aciklama")) + star, frame.noteField(n.noteText, 4));

    auto *warning = new tmpl::SAlert(Lang::txt(QStringLiteral("gelir_gider_kayit_uyarisi")),
                                     tmpl::AlertType::warning, form);
    warning->setObjectName(QStringLiteral("gelirGiderUyari"));
    frame.addWide(warning);
    m_warning = warning;

    m_save =
        entry_form::pageSaveButton(this, Lang::txt(QStringLiteral("kaydet")), std::nullopt,
                                   QStringLiteral("gelirGiderKaydet"), "income page save", form);
    frame.addWide(m_save, Qt::AlignHCenter);
    frame.endForm();
}

// Has two faces: with a member chosen, a clear button and the name; without one, a button that
// opens the member search. Clearing and choosing only tell the notifier. The changed member id
// then makes the Shape differ, and the rebuild swaps the faces.
QWidget *GelirGiderEklePage::memberControl(QWidget *parent)
{
    GelirGiderEkleNotifier &n = *m_notifier;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QHBoxLayout *layout = nullptr;
    QWidget *box = entry_form::hBox(parent, &layout);
    QPointer<GelirGiderEklePage> self(this);
    if (n.selectedMember) {
        auto *clear = widget::flatButton(QString(), colors.error, colors.onError, box,
                                         QStringLiteral("close"));
        clear->setObjectName(QStringLiteral("gelirGiderCariTemizle"));
        clear->setFixedSize(40, 40);
        connect(clear, &QPushButton::clicked, this, [self] {
            if (self)
                self->m_notifier->clearMember();
        });
        layout->addWidget(clear);
        auto *name =
            widget::textLabel(n.selectedMember->get(QStringLiteral("nameSurname")).toString(), 15,
                              true, colors.onSurface, box);
        name->setObjectName(QStringLiteral("gelirGiderCariAdi"));
        name->setAlignment(widget::lineStart() | Qt::AlignVCenter);
        layout->addWidget(name, 1);
        return box;
    }
    auto *choose =
        widget::flatButton(Lang::txt(QStringLiteral("cari_secim")), colors.secondaryContainer,
                           colors.onSecondaryContainer, nullptr, QStringLiteral("person_search"));
    choose->setObjectName(QStringLiteral("gelirGiderCariSec"));
    choose->setMinimumHeight(44);
    auto *popup = new usersearch::UserSelectPopup(
        choose,
        [self](const ServerRecord &member) {
            if (self)
                self->m_notifier->selectMember(member);
        },
        std::nullopt, box);
    popup->setObjectName(QStringLiteral("gelirGiderCariPopup"));
    layout->addWidget(popup);
    layout->addStretch(1);
    return box;
}

QWidget *GelirGiderEklePage::dateControl(QWidget *parent)
{
    GelirGiderEkleNotifier &n = *m_notifier;
    widget::SDateInput::Options options;
    // The notifier's date goes back in, so a rebuild does not reset what the user picked.
    options.initalizedValue = n.selectedDate;
    // No moment later than the form's building.
    options.lastDate = QDateTime::currentDateTime();
    QPointer<GelirGiderEklePage> self(this);
    auto *input = new widget::SDateInput(
        [self](QDateTime picked) {
            if (self)
                self->m_notifier->setDate(std::move(picked));
        },
        options, parent);
    input->setObjectName(QStringLiteral("gelirGiderDate"));
    return input;
}

QWidget *GelirGiderEklePage::typeControl(QWidget *parent)
{
    GelirGiderEkleNotifier &n = *m_notifier;
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QHBoxLayout *layout = nullptr;
    QWidget *box = entry_form::hBox(parent, &layout);
    QPointer<GelirGiderEklePage> self(this);
    auto *add =
        widget::flatButton(QString(), colors.primary, colors.onPrimary, box, QStringLiteral("add"));
    add->setObjectName(QStringLiteral("gelirGiderTipEkle"));
    add->setFixedSize(44, 44);
    add->setToolTip(Lang::txt(QStringLiteral("yeni_tip")));
    // The dialog runs detached from the click. A new type reaches this list when
    // openAddTypeDialog() makes the notifier report a change after the dialog has closed.
    connect(add, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(gelirPageRunAddType(self), "income type dialog");
    });
    layout->addWidget(add);
    widget::SParseDropDown::Options options;
    options.selectedItem = n.selectedType;
    options.useBorder = true;
    // The choice may come back empty, and the empty value is passed on to the notifier as it is.
    auto *drop = new widget::SParseDropDown(
        n.operationTypes, QStringLiteral("name"),
        [self](std::optional<ServerRecord> chosen) {
            if (self)
                self->m_notifier->selectType(std::move(chosen));
        },
        options, box);
    drop->setObjectName(QStringLiteral("gelirGiderTip"));
    layout->addWidget(
        new widget::SInputDecoration(drop, Lang::txt(QStringLiteral("islem_tipi")), {}, {}, box));
    layout->addStretch(1);
    return box;
}

// The text is held by the notifier's controller and survives a rebuild. The currency icon is read
// once, here, so a newly chosen currency shows its icon only after the form is built again.
QWidget *GelirGiderEklePage::amountControl(QWidget *parent)
{
    GelirGiderEkleNotifier &n = *m_notifier;
    entry_form::AmountField field;
    field.objectName = QStringLiteral("gelirGiderAmount");
    field.text = n.amountText;
    field.currencyIcon = n.getSelectedCurrencyIcon();
    return entry_form::amountInput(std::move(field), parent);
}

// Reads the branch state into a local value, so that its parts can be moved into start(). A QCoro
// task begins to run when it is called, hence the page is returned with its opening already under
// way and without a parent.
QWidget *buildGelirGiderEklePage(GelirGiderType type, bool ownAppBar)
{
    entry_form::BranchState state = entry_form::appBranchState();
    auto *page = new GelirGiderEklePage(type, ownAppBar);
    core::fireAndForget(page->start(std::move(state.branches), std::move(state.current)),
                        "income page opening");
    return page;
}

} // namespace finans
