/*
 * Shows the campaigns as card widgets in a scrolling page, under a summary with their count and an
 * add button. The page owns a notifier that holds the list, the loading state and the last error;
 * each change it signals leads to rebuild(), which shows either the cards, the empty panel or the
 * error panel. Cards just signal that edit or delete was pressed, and the page answers with a
 * coroutine that opens a dialog and waits for it. Loading begins with start(), after the
 * constructor has connected everything.
 */
#include "module/abonelik/view/page/paket_kampanyalari_page.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/session/account_model.h"
#include "module/abonelik/model/kampanya_record.h"
#include "module/abonelik/notifier/kampanya_notifier.h"
#include "module/abonelik/view/widget/kampanya_form_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/container/containers.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/dialog/toast.h"
#include "widget/display/page_parts.h"
#include "widget/layout/responsive_grid_layout.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTextLayout>
#include <QVBoxLayout>

namespace abonelik {

namespace {

// The campaigns' green: discount lines and success notices.
QColor kampanyaGreen()
{
    return QColor(0x2e, 0x7d, 0x32);
}

} // namespace

using core::Lang;

namespace {

const QString kKampanyaModule = QStringLiteral("abonelik");
const QString kKampanyaPermission = QStringLiteral("sistemPaketKampanyalariDuzenleme");
constexpr int kKampanyaToastMs = 2000;
constexpr int kKampanyaContentWidth = 1200;

// An equal minimum and maximum make Qt show a bar that keeps moving without a percentage, as the
// length of a load is unknown.
QProgressBar *kampanyaBusyBar(QWidget *parent)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QStringLiteral("kampanyaProgress"));
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setFixedHeight(3);
    bar->setStyleSheet(QStringLiteral("QProgressBar{border:none;background:transparent;}"
                                      "QProgressBar::chunk{background:%1;}")
                           .arg(tmpl::getColors().primary.name()));
    // The hidden bar keeps its 3 pixels, so the page below does not jump each time a load starts
    // or ends.
    QSizePolicy keep = bar->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    bar->setSizePolicy(keep);
    return bar;
}

// `text` in at most two lines of `width` pixels, the second cut with an ellipsis.
QString twoLines(const QString &text, const QFont &font, int width)
{
    // A label that has not been laid out yet may have no width to break at, so the text is left
    // whole.
    if (width <= 0)
        return text;
    // Stored line breaks would add lines beyond the two allowed, so they become spaces first.
    const QString flat = QString(text).replace(u'\n', u' ');
    QTextLayout layout(flat, font);
    layout.beginLayout();
    QTextLine first = layout.createLine();
    if (!first.isValid()) {
        layout.endLayout();
        return flat;
    }
    // Setting the width is what makes the layout choose its break; the text length read before
    // this would mean nothing.
    first.setLineWidth(width);
    const int firstEnd = first.textStart() + first.textLength();
    layout.endLayout();
    // Everything fitted on the first line, so there is nothing to cut.
    if (firstEnd >= flat.size())
        return flat;
    const QFontMetrics metrics(font);
    // Trimming drops the space at the break. If "Large autumn discount" breaks after 13
    // characters, the result is "Large autumn", a line break and "discount", with the second part
    // elided if it is wider than the line.
    return flat.left(firstEnd).trimmed() + u'\n' +
           metrics.elidedText(flat.mid(firstEnd).trimmed(), Qt::ElideRight, width);
}

// A label of a stored text lays it out in the text's own direction, still at the start of the
// page's line: a Latin name keeps its final full stop at its end and a period
// "2025-01-01 - 2025-12-31" its order in an Arabic page.
QLabel *ownDirection(QLabel *label)
{
    // The direction is read from the text as it is now, so the label must have its text before
    // this is called.
    label->setLayoutDirection(label->text().isRightToLeft() ? Qt::RightToLeft : Qt::LeftToRight);
    label->setAlignment(widget::lineStart());
    return label;
}

} // namespace

// ---- card -------------------------------------------------------------------------------------

KampanyaCard::KampanyaCard(const QJsonObject &record, bool editable, QWidget *parent)
    : QWidget(parent)
    , m_record(record)
{
    // The record is kept in m_record besides being shown: the two signals hand it on, and the
    // description is cut anew from it at each resize.
    setObjectName(QStringLiteral("kampanyaCard"));
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(16, 12, 12, 12);
    row->setSpacing(14);

    auto *tag = widget::iconLabel(QStringLiteral("local_offer"), colors.primary, 26, this);
    tag->setFixedSize(46, 46);
    // A radius of 23, half of the fixed 46, turns the square into a circle.
    tag->setStyleSheet(
        QStringLiteral("background:%1;border-radius:23px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    row->addWidget(tag, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setSpacing(3);
    m_name = widget::textLabel(record.value(QLatin1String("name")).toString(), 16, true,
                               colors.onSurface, this);
    m_name->setObjectName(QStringLiteral("kampanyaName"));
    ownDirection(m_name);
    m_name->setWordWrap(true);
    texts->addWidget(m_name);
    const QString description = record.value(QLatin1String("description")).toString();
    // A description of nothing but spaces gets no label. m_description is then left unset, which
    // elideDescription() checks for.
    if (!description.trimmed().isEmpty()) {
        m_description = new QLabel(description, this);
        m_description->setObjectName(QStringLiteral("kampanyaDescription"));
        QFont font = m_description->font();
        font.setPixelSize(13);
        m_description->setFont(font);
        m_description->setStyleSheet(
            QStringLiteral("color:%1;")
                .arg(widget::style::withOpacity(colors.onSurface, 0.7).name(QColor::HexArgb)));
        ownDirection(m_description);
        // The label may show a shortened text, so the tooltip carries the whole description.
        m_description->setToolTip(description);
        // The label must not ask for width on behalf of its text. Otherwise a long description
        // could keep the card from shrinking, and the text is cut to the width it is given anyway.
        m_description->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        texts->addWidget(m_description);
    }
    auto *period = new QHBoxLayout;
    period->setSpacing(6);
    period->addWidget(widget::iconLabel(
        QStringLiteral("event"), widget::style::withOpacity(colors.onSurface, 0.6), 16, this));
    m_period = widget::textLabel(kampanyaPeriodText(record), 13, false,
                                 widget::style::withOpacity(colors.onSurface, 0.8), this);
    m_period->setObjectName(QStringLiteral("kampanyaPeriod"));
    ownDirection(m_period);
    period->addWidget(m_period, 1);
    texts->addLayout(period);
    const QString discount = kampanyaDiscountText(record);
    // Without a discount text there is no label, and so no empty gap at the bottom of the card.
    if (!discount.isEmpty()) {
        m_discount = widget::textLabel(discount, 15, true, kampanyaGreen(), this);
        m_discount->setObjectName(QStringLiteral("kampanyaDiscount"));
        ownDirection(m_discount);
        texts->addWidget(m_discount);
    }
    row->addLayout(texts, 1);

    // Whether the buttons exist is settled here, once. A later change of permission therefore
    // needs new cards, which rebuild() sees to.
    if (editable) {
        QPointer<KampanyaCard> self = this;
        auto *buttons = new QVBoxLayout;
        buttons->setSpacing(6);
        // The first callback belongs to edit and the second to delete. Both look at the guarded
        // pointer first, as they could be called when the card is already gone.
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
        edit->setObjectName(QStringLiteral("kampanyaEdit"));
        edit->setToolTip(Lang::txt(QStringLiteral("duzenle")));
        remove->setObjectName(QStringLiteral("kampanyaDelete"));
        remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        buttons->addWidget(edit);
        buttons->addWidget(remove);
        // Takes up the spare height so that the buttons stay at the top of a tall card.
        buttons->addStretch(1);
        row->addLayout(buttons);
        m_edit = edit;
        m_delete = remove;
    }
}

// Qt lets a widget's layout handle a resize before this handler runs, so the description label
// already has its new width when the text is cut to it.
void KampanyaCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    elideDescription();
}

void KampanyaCard::elideDescription()
{
    if (!m_description)
        return;
    // Starts from the stored text, not from what the label shows. That may already be cut, and a
    // widened card could then never get the lost words back.
    const QString full = m_record.value(QLatin1String("description")).toString();
    m_description->setText(twoLines(full, m_description->font(), m_description->width()));
}

void KampanyaCard::paintEvent(QPaintEvent *)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath card;
    // Half a pixel of inset puts the one pixel outline on pixel centres, inside the widget's edge,
    // where it is neither blurred nor clipped.
    card.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
    painter.fillPath(card, colors.surface);
    painter.setPen(QPen(widget::style::withOpacity(colors.outlineOrFallback(), 0.3), 1));
    painter.drawPath(card);
}

// ---- page -------------------------------------------------------------------------------------

PaketKampanyalari::PaketKampanyalari(AbonelikKampanyalariNotifier *notifier, QWidget *parent)
    : QWidget(parent)
    , m_notifier(notifier)
{
    // The page takes ownership, so the notifier is deleted with it. As a child it is destroyed
    // after the page's own destructor body, which can therefore still use it.
    m_notifier->setParent(this);
    setObjectName(QStringLiteral("paketKampanyalariPage"));
    // Has to be known before buildSummary() runs, which sets the add button's visibility from it.
    m_canEdit = !core::AccountService::yetkiHatasi(kKampanyaModule, kKampanyaPermission);

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    m_progress = kampanyaBusyBar(this);
    column->addWidget(m_progress);

    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("kampanyaScroll"));
    // The holder follows the width of the viewport, which is what lets the card grid change its
    // columns when the window is resized.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setStyleSheet(QStringLiteral("QScrollArea{background:transparent;}"));
    auto *holder = new QWidget;
    holder->setAutoFillBackground(false);
    auto *centre = new QHBoxLayout(holder);
    centre->setContentsMargins(16, 14, 16, 24);
    auto *box = new QWidget(holder);
    box->setMaximumWidth(kKampanyaContentWidth);
    auto *boxColumn = new QVBoxLayout(box);
    boxColumn->setContentsMargins(0, 0, 0, 0);
    boxColumn->setSpacing(14);
    boxColumn->addWidget(buildSummary());

    m_cardsBox = new QWidget(box);
    m_cardsBox->setObjectName(QStringLiteral("kampanyaCards"));
    m_grid = new widget::ResponsiveGridLayout(m_cardsBox);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setGutters(12, 12);
    boxColumn->addWidget(m_cardsBox);
    // Both panels are built without a parent and placed in the box afterwards. They share the
    // column with the cards, and rebuild() decides which of the three is seen.
    m_empty = buildEmptyPanel();
    m_empty->setParent(box);
    boxColumn->addWidget(m_empty);
    m_error = buildErrorPanel();
    m_error->setParent(box);
    boxColumn->addWidget(m_error);
    boxColumn->addStretch(1);
    centre->addWidget(box, 1);
    scroll->setWidget(holder);
    scroll->viewport()->setAutoFillBackground(false);
    column->addWidget(scroll, 1);

    QPointer<PaketKampanyalari> self = this;
    // Messages become toasts while the page is on show; one that arrives when it is hidden is
    // dropped. The guarded pointer covers a call after the page is gone.
    m_notifier->setMessageCallback([self](const QString &text, bool isError) {
        if (self && self->isVisible())
            widget::ToastLayer::of(self)->show(
                text, isError ? tmpl::Template::colorRed() : kampanyaGreen(), kKampanyaToastMs);
    });
    // Connected before the first rebuild(), which must itself come last: it uses the add button,
    // count label, error text and retry button that the build methods above have created.
    connect(m_notifier, &core::ChangeNotifier::changed, this, &PaketKampanyalari::rebuild);
    rebuild();
}

PaketKampanyalari::~PaketKampanyalari()
{
    // Drops the callback while the notifier still exists, so nothing it does during its own
    // destruction can reach the page through it.
    m_notifier->setMessageCallback({});
}

// Returns at once. What the load brings is seen through the notifier's changed signal, not through
// a result here.
void PaketKampanyalari::start()
{
    core::fireAndForget(m_notifier->getKampamyalar(), "campaigns load");
}

// Also sets m_add and m_count, which rebuild() updates later, so this must run before the first
// rebuild.
QWidget *PaketKampanyalari::buildSummary()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *header = new QWidget;
    auto *headerColumn = new QVBoxLayout(header);
    headerColumn->setContentsMargins(8, 8, 8, 8);
    headerColumn->setSpacing(10);
    auto *title = widget::textLabel(Lang::txt(QStringLiteral("paket_kampanyalari")), 16, true,
                                    colors.onPrimary, header);
    title->setAlignment(Qt::AlignCenter);
    title->setWordWrap(true);
    headerColumn->addWidget(title);
    {
        widget::SButton::Options add;
        add.iconData = widget::Icons::add;
        add.height = 40;
        add.width = 190;
        QPointer<PaketKampanyalari> self = this;
        add.onTab = [self] {
            if (self)
                core::fireAndForget(self->showForm(std::nullopt), "campaign add");
        };
        auto *button =
            new widget::SButton(Lang::txt(QStringLiteral("paket_kampanya_ekle")), add, header);
        button->setObjectName(QStringLiteral("kampanyaAdd"));
        headerColumn->addWidget(button, 0, Qt::AlignCenter);
        // The button is made even for users without the permission and merely hidden, so that
        // rebuild() can show it if the right is granted later.
        button->setVisible(m_canEdit);
        m_add = button;
    }

    auto *body = new QWidget;
    auto *stat = new QHBoxLayout(body);
    stat->setContentsMargins(16, 10, 16, 10);
    stat->setSpacing(14);
    auto *icon = widget::iconLabel(QStringLiteral("local_offer"), colors.primary, 30, body);
    icon->setFixedSize(54, 54);
    icon->setStyleSheet(
        QStringLiteral("background:%1;border-radius:27px;")
            .arg(widget::style::withOpacity(colors.primary, 0.12).name(QColor::HexArgb)));
    stat->addWidget(icon);
    auto *figures = new QVBoxLayout;
    figures->setSpacing(0);
    // A starting text; the first rebuild() at the end of the constructor already replaces it.
    m_count = widget::textLabel(QStringLiteral("0"), 26, true, colors.onSurface, body);
    m_count->setObjectName(QStringLiteral("kampanyaCount"));
    m_count->setAlignment(widget::lineStart());
    figures->addWidget(m_count);
    auto *label = widget::textLabel(Lang::txt(QStringLiteral("tum_paket_kampanyalari")), 14, false,
                                    widget::style::withOpacity(colors.onSurface, 0.7), body);
    label->setAlignment(widget::lineStart());
    label->setWordWrap(true);
    figures->addWidget(label);
    stat->addLayout(figures, 1);

    auto *panel = new widget::SPrimaryTabContainer(header, body);
    panel->setObjectName(QStringLiteral("kampanyaSummary"));
    return panel;
}

// Fixed content that needs no update later; rebuild() just shows or hides the panel as a whole.
QWidget *PaketKampanyalari::buildEmptyPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 28, 16, 28);
    column->addWidget(widget::iconLabel(
        QStringLiteral("category"), widget::style::withOpacity(colors.onSurface, 0.35), 72, body));
    auto *text = widget::textLabel(Lang::txt(QStringLiteral("tanimli_kampanya_bulunamadi")), 16,
                                   false, widget::style::withOpacity(colors.onSurface, 0.7), body);
    text->setAlignment(Qt::AlignCenter);
    text->setWordWrap(true);
    column->addWidget(text);
    auto *panel = new widget::SContentPrimaryContainer(body);
    panel->setObjectName(QStringLiteral("kampanyaEmpty"));
    return panel;
}

// Sets m_errorText and m_retry. The heading is fixed, while the text under it stays empty until
// rebuild() fills in the notifier's error.
QWidget *PaketKampanyalari::buildErrorPanel()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *body = new QWidget;
    auto *column = new QVBoxLayout(body);
    column->setContentsMargins(16, 24, 16, 24);
    column->setSpacing(8);
    column->addWidget(
        widget::iconLabel(QStringLiteral("error_outline"), tmpl::Template::colorRed(), 56, body));
    auto *heading = widget::textLabel(Lang::txt(QStringLiteral("kampanyalar_listelenirken_hata")),
                                      18, true, colors.onSurface, body);
    heading->setAlignment(Qt::AlignCenter);
    heading->setWordWrap(true);
    column->addWidget(heading);
    m_errorText = widget::textLabel(QString(), 14, false, colors.onSurface, body);
    m_errorText->setObjectName(QStringLiteral("kampanyaErrorText"));
    m_errorText->setAlignment(Qt::AlignCenter);
    m_errorText->setWordWrap(true);
    column->addWidget(m_errorText);
    m_retry = widget::flatButton(Lang::txt(QStringLiteral("tekrar_dene")), colors.primary,
                                 colors.onPrimary, body, QStringLiteral("refresh"));
    m_retry->setObjectName(QStringLiteral("kampanyaRetry"));
    // Retry runs the same load as start(). With the page as context the connection ends with it,
    // so using "this" in the lambda holds good.
    connect(m_retry, &QPushButton::clicked, this,
            [this] { core::fireAndForget(m_notifier->getKampamyalar(), "campaigns retry"); });
    column->addWidget(m_retry, 0, Qt::AlignHCenter);
    auto *panel = new widget::SContentPrimaryContainer(body);
    panel->setObjectName(QStringLiteral("kampanyaError"));
    return panel;
}

QList<KampanyaCard *> PaketKampanyalari::cards() const
{
    return m_cards.cards();
}

// Brings the whole page in line with the notifier's present state. It works from that state alone
// and not from what changed, so it can be run any number of times.
void PaketKampanyalari::rebuild()
{
    // The permission is asked at every build: a change of the signed-in user's rights shows or
    // takes away the add, edit and delete buttons.
    const bool canEdit = !core::AccountService::yetkiHatasi(kKampanyaModule, kKampanyaPermission);
    if (canEdit != m_canEdit) {
        m_canEdit = canEdit;
        m_add->setVisible(canEdit);
        // The cards held so far were built with the old permission and have the wrong set of
        // buttons.
        m_cards.invalidate();
    }
    const bool loading = m_notifier->isLoading();
    m_progress->setVisible(loading);
    // Blocks a second load while one is under way.
    m_retry->setEnabled(!loading);
    rebuildCards();
    // An error counts once loading is over, so the error panel goes away during a retry and comes
    // back if that fails too.
    const bool failed = !loading && m_notifier->loadError().has_value();
    const qsizetype count = m_notifier->kampanyalar().size();
    // A failed load has no count to tell: a dash, never a "0" that reads as "none".
    m_count->setText(failed ? QStringLiteral("-") : QString::number(count));
    // The error is read under this condition alone, since failed implies that the optional holds a
    // value.
    if (failed)
        m_errorText->setText(*m_notifier->loadError());
    // These three conditions exclude one another and cover every case, so exactly one of the
    // panels is visible. With a failed load the error wins, even if campaigns from an earlier load
    // are still held.
    m_error->setVisible(failed);
    m_empty->setVisible(!failed && count == 0);
    m_cardsBox->setVisible(!failed && count > 0);
}

// Gives the card holder the current list, a function that makes a card for a record and one that
// takes a card out of the grid. The second does not delete the card itself.
void PaketKampanyalari::rebuildCards()
{
    QPointer<PaketKampanyalari> self = this;
    m_cards.show(
        m_notifier->kampanyalar(),
        [&](const QJsonObject &record) {
            auto *card = new KampanyaCard(record, m_canEdit, m_cardsBox);
            // The handlers outlive this call, so each keeps its own copy of the guarded pointer.
            // The record they get is the one stored in the card.
            connect(card, &KampanyaCard::editRequested, this, [self](const QJsonObject &chosen) {
                if (self)
                    core::fireAndForget(self->showForm(chosen), "campaign edit");
            });
            connect(card, &KampanyaCard::deleteRequested, this, [self](const QJsonObject &chosen) {
                if (self)
                    core::fireAndForget(self->confirmDelete(chosen), "campaign delete");
            });
            // The span of 12 is halved to 6 from the lg width on, which puts two cards on a row.
            m_grid->addWidget(card, widget::GridSpan{.xs = 12, .lg = 6});
            // Qt keeps a child hidden if it is created after its parent was shown, as happens with
            // cards that arrive from a load.
            card->show();
            return card;
        },
        [this](KampanyaCard *card) { m_grid->removeWidget(card); });
}

// Opens the form for a new campaign if the record is empty, otherwise for the given one. The
// record is taken by value because a coroutine's frame must own what it uses beyond the caller's
// statement.
QCoro::Task<> PaketKampanyalari::showForm(std::optional<QJsonObject> record)
{
    // Asked again here although the buttons are hidden without the permission, as a press may
    // still be on its way when the right is taken away.
    if (!m_canEdit)
        co_return;
    const std::optional<QJsonObject> edited = record;
    // An add always starts from a reset form, an edit from the chosen campaign.
    if (edited)
        m_notifier->setControllers(*edited);
    else
        m_notifier->clearControllers();
    // The form's fields live in the notifier, so they have to be set or cleared above before the
    // dialog is built on it. The pointer is guarded because the window, as parent, can delete the
    // dialog during the wait.
    QPointer<KampanyaFormDialog> dialog =
        new KampanyaFormDialog(window(), m_notifier, edited.has_value());
    dialog->open();
    // The page may be gone by the time this resumes. After it just the local dialog pointer is
    // used; code added here that touches a member needs a guard like the one in confirmDelete().
    co_await widget::dialogFinished(dialog.data());
    if (dialog)
        dialog->deleteLater();
}

QCoro::Task<> PaketKampanyalari::confirmDelete(QJsonObject record)
{
    if (!m_canEdit)
        co_return;
    QPointer<PaketKampanyalari> self = this;
    // Read before the wait, so the deletion goes by the campaign the question was asked about,
    // even if the list is reloaded meanwhile.
    const QString id = record.value(QLatin1String("objectId")).toString();
    QPointer<widget::ConfirmDialog> dialog = new widget::ConfirmDialog(
        window(), record.value(QLatin1String("name")).toString(),
        Lang::txt(QStringLiteral("paket_kampanyasi_silinecek_emin_misiniz")), true);
    dialog->setObjectName(QStringLiteral("kampanyaDeleteConfirm"));
    dialog->cancelButton()->setText(Lang::txt(QStringLiteral("iptal")));
    dialog->confirmButton()->setText(Lang::txt(QStringLiteral("sil")));
    dialog->open();
    const int answer = co_await widget::dialogFinished(dialog.data());
    // The dialog is cleaned up before the answer is looked at, so the early return below does not
    // leave it behind.
    if (dialog)
        dialog->deleteLater();
    // The page can be destroyed while the question is open, so its notifier may be reached only
    // after this check. Any answer but Accepted, closing the dialog included, deletes nothing.
    if (!self || answer != QDialog::Accepted)
        co_return;
    // The result is not looked at here; the page redraws when the notifier signals a change.
    QCoro::Task<bool> removal = self->m_notifier->deleteKampanya(id);
    co_await std::move(removal);
}

// The page is returned without a parent, so the caller has to take it over. Loading starts after
// construction, when the page already listens to the notifier.
QWidget *createPaketKampanyalariPage()
{
    auto *page = new PaketKampanyalari(new AbonelikKampanyalariNotifier);
    page->start();
    return page;
}

} // namespace abonelik
