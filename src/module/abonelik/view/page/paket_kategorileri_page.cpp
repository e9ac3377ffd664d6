/*
 * Draws the package category page and runs its dialogs, with the notifier as the single source of
 * state. Each change signal from the notifier leads to `rebuild`, which picks one of three stacked
 * panels: spinner, error or cards. Buttons on the cards and in the summary start coroutines that
 * open a form or a question, wait for the answer and then call the notifier. The name being typed
 * lives in the notifier's text controller, which the page fills before the form opens. Since page,
 * cards and dialogs can be destroyed during a wait, callbacks and coroutines hold them through
 * `QPointer`.
 */
#include "module/abonelik/view/page/paket_kategorileri_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/abonelik/abonelik_constants.h"
#include "module/abonelik/notifier/kategori_notifier.h"
#include "shell/api_error_widget.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/icon_view.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace abonelik {

using core::Lang;

namespace {

const QString kKategoriModule = QStringLiteral("abonelik");
const QString kKategoriPermission = QStringLiteral("sistemPaketKategoriDuzenleme");
// Milliseconds a toast stays, the same for success and for errors.
constexpr int kKategoriToastMs = 2500;
constexpr int kKategoriContentWidth = 960;

QColor kategoriGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

// Gives an empty string when "objectId" is missing or is not a string.
QString kategoriId(const QJsonObject &record)
{
    return record.value(QLatin1String("objectId")).toString();
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

KategoriCard::KategoriCard(const QJsonObject &record, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
{
    setObjectName(QStringLiteral("kategoriCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 10, 12, 10);
    row->setSpacing(14);
    auto *icon = widget::iconLabel(QStringLiteral("category"), colors.primary, 24, this);
    // A 40 pixel square with a 20 pixel radius makes a disc. The colour is written as HexArgb
    // because the plain colour name would drop the alpha and paint the disc solid.
    icon->setFixedSize(40, 40);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:20px;")
            .arg(widget::style::withOpacity(colors.primary, 0.1).name(QColor::HexArgb)));
    row->addWidget(icon);
    m_name = widget::textLabel(record.value(QLatin1String("name")).toString(), 16, true,
                               colors.onSurface, this);
    m_name->setObjectName(QStringLiteral("kategoriName"));
    m_name->setAlignment(widget::lineStart());
    m_name->setWordWrap(true);
    row->addWidget(m_name, 1);
    // Without the permission the card ends here, and `m_edit` and `m_delete` stay null.
    if (!editable)
        return;
    // The button callbacks reach the card through this pointer, which turns null once the card is
    // destroyed, so a late click emits nothing.
    QPointer<KategoriCard> self = this;
    const widget::CardActions actions = widget::cardActionButtons(
        this,
        [self] {
            if (self)
                emit self->editRequested(self->m_record);
        },
        [self] {
            if (self)
                emit self->deleteRequested(self->m_record);
        });
    auto *edit = actions.edit;
    auto *remove = actions.remove;
    edit->setObjectName(QStringLiteral("kategoriEdit"));
    edit->setToolTip(Lang::txt(QStringLiteral("duzenle")));
    remove->setObjectName(QStringLiteral("kategoriDelete"));
    remove->setToolTip(Lang::txt(QStringLiteral("sil")));
    row->addWidget(edit);
    row->addWidget(remove);
    m_edit = edit;
    m_delete = remove;
}

// The colours are read at each paint, whereas those of the icon and the name are fixed when the
// card is built.
void KategoriCard::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // The 1 pixel pen is centred on the path, so the path is moved in by half a pixel to keep the
    // whole line inside the widget. At a width of 100 the path runs from 0.5 to 99.5 and the line
    // covers 0 to 100.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(card, colors.surface);
    painter.setPen(QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));
    painter.drawPath(card);
}

// ---- form -------------------------------------------------------------------------------------

KategoriFormDialog::KategoriFormDialog(QWidget *window, AbonelikKategorilerNotifier *notifier,
                                       std::optional<QString> editedId)
    : core::OverlayDialog(window, true)
    , m_notifier(notifier)
    , m_editedId(std::move(editedId))
{
    setObjectName(QStringLiteral("kategoriForm"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // 20 pixels of room on each side, within 280 to 440. A window 400 wide gives a card of 360,
    // one 1000 wide gives 440 and one 300 wide gives 280; without a window 480 is assumed, which
    // gives 440.
    card()->setFixedWidth(std::clamp((window ? window->width() : 480) - 40, 280, 440));
    auto *column = new QVBoxLayout;
    column->setContentsMargins(22, 20, 22, 18);
    column->setSpacing(0);
    // Whether an id was given decides the title here and the call in `save`.
    m_title = widget::textLabel(Lang::txt(m_editedId ? QStringLiteral("kategori_guncelle")
                                                     : QStringLiteral("paket_kategori_ekle")),
                                18, true, colors.onSurface, card());
    m_title->setObjectName(QStringLiteral("kategoriFormTitle"));
    m_title->setAlignment(widget::lineStart());
    m_title->setWordWrap(true);
    column->addWidget(m_title);
    column->addSpacing(16);
    auto *caption = widget::textLabel(Lang::txt(QStringLiteral("kategori_adi")), 13, false,
                                      widget::style::withOpacity(colors.onSurface, 0.75), card());
    caption->setAlignment(widget::lineStart());
    column->addWidget(caption);
    column->addSpacing(4);
    widget::STextInput::Options nameOptions;
    nameOptions.autoFocus = true;
    nameOptions.hintText = QStringLiteral("kategori_adi");
    QPointer<KategoriFormDialog> self = this;
    // Submitting the input does the same as the confirm button. The callback belongs to the input,
    // so it checks that the dialog still exists.
    nameOptions.onSubmit = [self](const QString &) {
        if (self)
            core::fireAndForget(self->save(), "package category save");
    };
    // The input edits the notifier's own controller, so `save` reads the text from there and not
    // from the widget. The notifier must not be null here.
    m_nameInput = new widget::STextInput(notifier->nameController(), nameOptions, card());
    m_nameInput->setObjectName(QStringLiteral("kategoriNameInput"));
    column->addWidget(m_nameInput);
    column->addSpacing(10);
    m_formError = widget::textLabel(QString(), 13, false, tmpl::Template::colorRed(), card());
    m_formError->setObjectName(QStringLiteral("kategoriFormError"));
    m_formError->setAlignment(widget::lineStart());
    m_formError->setWordWrap(true);
    // Takes no room in the layout until a refusal shows it.
    m_formError->hide();
    column->addWidget(m_formError);
    column->addSpacing(12);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_cancel = widget::flatButton(Lang::txt(QStringLiteral("iptal")), QColor(0xee, 0xee, 0xee),
                                  QColor(0x42, 0x42, 0x42), card());
    m_cancel->setObjectName(QStringLiteral("kategoriCancel"));
    connect(m_cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(m_cancel);
    m_confirm = widget::flatButton(Lang::txt(QStringLiteral("onayla")), colors.primary,
                                   colors.onPrimary, card());
    m_confirm->setObjectName(QStringLiteral("kategoriConfirm"));
    connect(m_confirm, &QPushButton::clicked, this,
            [this] { core::fireAndForget(save(), "package category save"); });
    buttons->addWidget(m_confirm);
    column->addLayout(buttons);
    cardLayout()->addLayout(column);
}

// `m_saving` is what stops a second `save`; the disabled controls show the same state to the user
// and keep the name unchanged while the server answers.
void KategoriFormDialog::setSaving(bool saving)
{
    m_saving = saving;
    m_confirm->setEnabled(!saving);
    m_cancel->setEnabled(!saving);
    m_nameInput->setEnabled(!saving);
}

// Sends the name and waits for the verdict. A call made while another is waiting, or after the
// notifier has gone, returns without sending anything.
QCoro::Task<> KategoriFormDialog::save()
{
    if (m_saving || !m_notifier)
        co_return;
    // The dialog may be destroyed during the wait. After it, no member may be touched until this
    // pointer has been checked.
    QPointer<KategoriFormDialog> self = this;
    AbonelikKategorilerNotifier *notifier = m_notifier;
    // Sent as typed: the server decides what a valid name is and says why it refuses one.
    const QString name = notifier->nameController()->text();
    m_formError->hide();
    setSaving(true);
    bool accepted = false;
    // An id means a rename of that category, no id a new one. Both branches end in the same flag,
    // so the handling below is shared.
    if (m_editedId) {
        QCoro::Task<bool> sent = notifier->updateKategori(*m_editedId, name);
        accepted = co_await std::move(sent);
    } else {
        QCoro::Task<bool> sent = notifier->createKategori(name);
        accepted = co_await std::move(sent);
    }
    if (!self)
        co_return;
    // Comes before the result is looked at, so the controls work again whether the form closes or
    // stays.
    setSaving(false);
    if (accepted) {
        // Closing ends the wait in `showForm`, which then disposes of the dialog.
        closeWith(true);
        co_return;
    }
    // Refused: the form stays with what was typed, and says why.
    m_formError->setText(m_notifier ? m_notifier->lastError() : QString());
    m_formError->show();
    // The card is fitted after the label is shown, since a hidden label adds nothing to the
    // height.
    fitCard(false);
}

// ---- page -------------------------------------------------------------------------------------

PaketKategorileri::PaketKategorileri(AbonelikKategorilerNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // The page becomes the notifier's parent and so deletes it. The notifier must not be null and
    // must not be deleted elsewhere while the page lives.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("paketKategorileriPage"));
    // `yetkiHatasi` yields something only when the right is missing, hence the negation. It is
    // asked once, before the summary and the cards are built, because both depend on it; a later
    // change of rights does not alter an open page.
    m_canEdit = !core::AccountService::yetkiHatasi(kKategoriModule, kKategoriPermission);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Holds the loading, content and error panels, of which one is visible at a time. They are all
    // built here, and `rebuild` only switches between them.
    m_stack = new QStackedWidget(this);
    column->addWidget(m_stack, 1);

    m_loading = widget::loadingPanel(Lang::txt(QStringLiteral("abonelik_kategorileri_yukleniyor")),
                                     m_stack);
    m_loading->setObjectName(QStringLiteral("kategoriLoading"));
    m_stack->addWidget(m_loading);

    auto *scroll = new QScrollArea(m_stack);
    scroll->setObjectName(QStringLiteral("kategoriContent"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 14, 16, 24);
    auto *box = new QWidget(holder);
    // On wide windows the content stops growing at this width.
    box->setMaximumWidth(kKategoriContentWidth);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(14);
    // Also creates `m_count`, which `rebuild` writes to, so it has to run before the first
    // `rebuild`.
    boxColumn->addWidget(buildSummary());
    // The cards get a column of their own, so that they stay between the summary and the empty
    // panel however often they are replaced.
    m_cardColumn = new QVBoxLayout;
    m_cardColumn->setContentsMargins(0, 0, 0, 0);
    m_cardColumn->setSpacing(10);
    boxColumn->addLayout(m_cardColumn);

    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *emptyBody = new QWidget;
    auto *emptyColumn = new QVBoxLayout(emptyBody);
    emptyColumn->setContentsMargins(16, 28, 16, 28);
    emptyColumn->addWidget(widget::iconLabel(QStringLiteral("category"),
                                             widget::style::withOpacity(colors.onSurface, 0.35), 72,
                                             emptyBody));
    auto *emptyText =
        widget::textLabel(Lang::txt(QStringLiteral("tanimli_paket_kategori_bulunamadi")), 16, false,
                          widget::style::withOpacity(colors.onSurface, 0.7), emptyBody);
    emptyText->setAlignment(Qt::AlignCenter);
    emptyText->setWordWrap(true);
    emptyColumn->addWidget(emptyText);
    // The parent given here matters later: `rebuildCards` asks this panel for its parent to place
    // new cards in the same box.
    m_empty = new widget::SContentPrimaryContainer(emptyBody, {}, box);
    m_empty->setObjectName(QStringLiteral("kategoriEmpty"));
    boxColumn->addWidget(m_empty);
    // Takes up the spare height, so a short list stays at the top instead of being spread over the
    // page.
    boxColumn->addStretch(1);
    centre->addWidget(box, 1);
    // The scroll area takes ownership of the holder, whose layout and content are complete by now.
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    m_content = scroll;
    m_stack->addWidget(m_content);

    m_error = new QWidget(m_stack);
    m_error->setObjectName(QStringLiteral("kategoriError"));
    m_errorColumn = new QVBoxLayout(m_error);
    m_errorColumn->setContentsMargins(0, 0, 0, 0);
    m_stack->addWidget(m_error);

    QPointer<PaketKategorileri> self = this;
    // A hidden page shows no toast, and the message is then dropped, not kept for later.
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self && self->isVisible())
            widget::ToastLayer::of(self)->show(
                text, isError ? tmpl::Template::colorRed() : kategoriGreen(), kKategoriToastMs);
    });
    // The notifier's signal drives all later updates. The direct call after it shows the present
    // state at once, and it comes last because it needs every panel and label built above.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaketKategorileri::rebuild);
    rebuild();
}

PaketKategorileri::~PaketKategorileri()
{
    // The notifier is a child, so it is deleted only after this body, by the base class
    // destructor. Until then it must not call back into a page that is already half destroyed.
    m_notifier->setMessageCallback({});
}

// The result is not looked at here: the notifier signals its changes and `rebuild` shows them.
void PaketKategorileri::start()
{
    core::fireAndForget(m_notifier->getKategoriler(), "package categories load");
}

// Reads `m_canEdit`, so the permission has to be known first. The panel is returned without a
// parent and gets one when the caller adds it to a layout.
QWidget *PaketKategorileri::buildSummary()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(12, 10, 12, 10);
    headerColumn->setSpacing(10);
    // The header sits on the primary colour.
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("paket_kategorileri")), 15, true,
                                    colors.onPrimary, header);
    title->setAlignment(widget::lineStart());
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    // Without the permission no button is made and `m_add` stays null.
    if (m_canEdit) {
        widget::SButton::Options add;
        add.icon = new widget::IconView(widget::Icons::add, 22, colors.primary);
        add.height = 38;
        add.width = widget::SButton::fill;
        add.bgColor = colors.onPrimary;
        add.buttonTextStyle = widget::TextStyle{13, 700, colors.primary};
        QPointer<PaketKategorileri> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "package category add");
        };
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("paket_kategori_ekle")), add, header);
        button->setObjectName(QStringLiteral("kategoriAdd"));
        headerColumn->addWidget(button);
        m_add = button;
    }
    headerColumn->addStretch(1);

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(8, 4, 8, 4);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(QStringLiteral("category"), colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    // Holds a zero until `rebuild` writes the real number. While the page loads or shows an error
    // the number is left as it was, since the content is out of sight then.
    m_count = widget::textLabel(QStringLiteral("0"), 26, true, colors.onSurface, body);
    m_count->setObjectName(QStringLiteral("kategoriCount"));
    m_count->setAlignment(widget::lineStart());
    figures->addWidget(m_count);
    auto *label = widget::textLabel(Lang::txt(QStringLiteral("tum_paket_kategorileri")), 14, false,
                                    widget::style::withOpacity(colors.onSurface, 0.7), body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("kategoriSummary"));
    return panel;
}

QWidget *PaketKategorileri::shownPanel() const
{
    return m_stack->currentWidget();
}

QList<KategoriCard *> PaketKategorileri::cards() const
{
    return m_cards.cards();
}

// The order of the checks matters. Loading comes first, so a retry shows the spinner and not the
// earlier failure; the failure comes before the list, so a failed load is not taken for an empty
// one.
void PaketKategorileri::rebuild()
{
    if (m_notifier->isLoading()) {
        m_stack->setCurrentWidget(m_loading);
        return;
    }
    if (m_notifier->loadFailure()) {
        rebuildError();
        m_stack->setCurrentWidget(m_error);
        return;
    }
    // Three records give three cards, the count "3" and a hidden empty panel; none gives "0" and
    // shows the empty panel. The content is switched to last, once all its parts agree.
    rebuildCards();
    const qsizetype count = m_notifier->kategoriler().size();
    m_count->setText(QString::number(count));
    m_empty->setVisible(count == 0);
    m_stack->setCurrentWidget(m_content);
}

// Call only when the notifier holds a load failure, as it is dereferenced without a check.
void PaketKategorileri::rebuildError()
{
    // The old view is hidden at once so that it does not share the column with the new one. It is
    // deleted later because this may run from a click on its own retry button, which must survive
    // until the click has been handled.
    if (m_errorView) {
        m_errorView->hide();
        m_errorView->deleteLater();
    }
    // A copy, so the heading added below does not change the failure kept by the notifier.
    core::RestResult shown = *m_notifier->loadFailure();
    // The re-login form needs the session message as it came; any other reason gets the
    // page's own heading in front of it.
    if (shown.message != QLatin1String("session_error"))
        shown.message = Lang::txt(QStringLiteral("kategoriler_listelenirken_hata")) +
                        QStringLiteral(": ") + m_notifier->loadError().value_or(QString());
    QPointer<PaketKategorileri> self = this;
    auto *retry = shell::retryButton([self] {
        if (self)
            core::fireAndForget(self->m_notifier->getKategoriler(), "package categories retry");
    });
    retry->setObjectName(QStringLiteral("kategoriRetry"));
    auto *view = new shell::ApiErrorWidget(shown, retry, m_error);
    m_errorColumn->addWidget(view);
    // Both are kept as `QPointer`, so they turn null by themselves when the widgets are destroyed.
    m_errorView = view;
    m_retry = retry;
}

void PaketKategorileri::rebuildCards()
{
    QPointer<PaketKategorileri> self = this;
    // This lambda borrows the local `self` by reference and is good only while `show` runs. The
    // click handlers inside outlive it and therefore copy `self`.
    m_cards.show(m_notifier->kategoriler(), [&](const QJsonObject &record) {
        // The parent is the box that holds the empty panel, the same one whose layout contains the
        // card column.
        auto *card = new KategoriCard(record, m_canEdit, m_empty->parentWidget());
        // `chosen` refers to the record inside the card. `showForm` and `confirmDelete` take it by
        // value, so their coroutines keep a copy even if a rebuild removes the card while the
        // dialog is open.
        connect(card, &KategoriCard::editRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->showForm(chosen), "package category rename");
        });
        connect(card, &KategoriCard::deleteRequested, this, [self](const QJsonObject &chosen) {
            if (self)
                core::fireAndForget(self->confirmDelete(chosen), "package category delete");
        });
        m_cardColumn->addWidget(card);
        return card;
    });
}

QCoro::Task<> PaketKategorileri::showForm(std::optional<QJsonObject> record)
{
    // The method is public, so it checks the permission itself and does not rely on the buttons
    // being absent.
    if (!m_canEdit)
        co_return;
    const std::optional<QJsonObject> edited = record;
    std::optional<QString> editedId;
    // The add form starts empty; the rename form with the category's name.
    if (edited) {
        editedId = kategoriId(*edited);
        // The text is set before the dialog is built, because the dialog's input shows this very
        // controller. It also replaces whatever an earlier, cancelled form left there.
        m_notifier->nameController()->setText(edited->value(QLatin1String("name")).toString());
    } else {
        m_notifier->nameController()->clear();
    }
    // The dialog belongs to the window and not to the page, so either may go first. After the wait
    // only the local pointer is used and no member of the page, which is why the page needs no
    // check here.
    QPointer<KategoriFormDialog> dialog = new KategoriFormDialog(window(), m_notifier, editedId);
    // `open` returns at once; the coroutine is suspended on the next line until the dialog has
    // finished.
    dialog->open();
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> PaketKategorileri::confirmDelete(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<PaketKategorileri> self = this;
    // Taken before the wait from the coroutine's own copy of the record, so it does not depend on
    // the card.
    const QString id = kategoriId(record);
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), record.value(QLatin1String("name")).toString(),
        Lang::txt(QStringLiteral("paket_kategorisi_silinecek_emin_misiniz")), true);
    dialog->setObjectName(QStringLiteral("kategoriDeleteConfirm"));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    // The dialog is disposed of before the page is checked, so it is cleaned up even when the page
    // has gone meanwhile.
    if (dialog)
        dialog->deleteLater();
    // Any answer other than Accepted leaves the category alone.
    if (!self || answer != QDialog::Accepted)
        co_return;
    // The outcome is not used here, and the page is not touched after this wait, so no second
    // check of `self` is needed.
    QCoro::Task<bool> removal = self->m_notifier->deleteKategori(id);
    co_await std::move(removal);
}

// The page is returned without a parent, so the caller has to place or delete it. The load is
// started before that, and messages that arrive while the page is not yet visible are not shown.
QWidget *createPaketKategorileriPage()
{
    auto *page = new PaketKategorileri(new AbonelikKategorilerNotifier);
    page->start();
    return page;
}

} // namespace abonelik
