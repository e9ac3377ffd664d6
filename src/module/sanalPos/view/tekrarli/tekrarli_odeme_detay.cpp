/*
 * Shows one recurring payment plan and lets the user add or remove cards and cancel it. The page
 * is a stack of a loading, an error and a content widget; `load` fetches the detail, stores it and
 * has `showContent` rebuild the sections from it. The actions make their call and then run `load`
 * again, so the screen follows the served state and not a local guess. `KartEkleDialog` collects a
 * new or a saved card and sends it itself. The coroutines keep a `QPointer` to their widget and
 * test it after a wait, since the widget may be gone by then.
 */
#include "module/sanalPos/view/tekrarli/tekrarli_odeme_detay.h"

#include "core/async/awaited_call.h"
#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/page/navigator.h"
#include "module/sanalPos/api/sanal_pos_tekrarli_api.h"
#include "module/sanalPos/model/tekrarli_rules.h"
#include "module/sanalPos/view/tekrarli/kart_alanlari.h"
#include "page/awaited_save.h"
#include "page/manager.h"
#include "page/message_dialog.h"
#include "template/theme/s_alert.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/dialog_finished.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/card_input.h"
#include "widget/style/style.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace sanalPos {

using core::Lang;

namespace {

// Reads a field that may be served as text or as a number: 12 and "12" both give "12". A missing
// key, a null or a nested value gives an empty string, which `detayRow` shows as "-".
QString detayText(const QJsonObject &object, const char *key)
{
    const QJsonValue value = object.value(QLatin1String(key));
    if (value.isDouble())
        return QString::number(value.toDouble());
    return value.toString();
}

// Makes a titled, tinted frame without a parent; the layout it is added to takes it over. Callers
// cast `layout()` back to `QVBoxLayout` to append their rows, so the frame's layout has to stay of
// that type.
QFrame *detaySection(const QString &icon, const QString &titleKey, const QColor &color)
{
    Q_UNUSED(icon);
    auto *box = new QFrame;
    box->setObjectName(QStringLiteral("tekrarliBolum"));
    box->setStyleSheet(
        QStringLiteral("QFrame#tekrarliBolum { border: 1px solid %1; border-radius: 10px; }")
            .arg(widget::style::withOpacity(color, 0.3).name(QColor::HexArgb)));
    auto *column = new QVBoxLayout(box);
    auto *head = new QLabel(Lang::txt(titleKey), box);
    head->setStyleSheet(
        QStringLiteral("color: %1; font-weight: bold; font-size: 15px; padding: 6px;"
                       " background: %2; border-radius: 6px;")
            .arg(color.name(), widget::style::withOpacity(color, 0.1).name(QColor::HexArgb)));
    column->addWidget(head);
    return box;
}

// Adds a label and value pair to the column. The default colour is an invalid one and leaves the
// value in its plain style. The labels are made without a parent and get one when the row joins
// the column.
void detayRow(QVBoxLayout *column, const QString &labelKey, const QString &value,
              const QColor &color = QColor())
{
    auto *row = new QHBoxLayout;
    auto *label = new QLabel(Lang::txt(labelKey) + u':');
    label->setFixedWidth(140);
    label->setWordWrap(true);
    label->setStyleSheet(QStringLiteral("font-weight: 600;"));
    auto *shown = new QLabel(value.isEmpty() ? QStringLiteral("-") : value);
    shown->setWordWrap(true);
    if (color.isValid())
        shown->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(color.name()));
    row->addWidget(label);
    row->addWidget(shown, 1);
    column->addLayout(row);
}

} // namespace

DetayCalls detayCalls()
{
    // The lambdas share ownership of the API object, so it outlives this function and lasts as
    // long as a copy of the calls does, in the page or in the dialog.
    auto api = std::make_shared<SanalPosTekrarliOdemeApi>();
    DetayCalls calls;
    calls.detay = [api](QString code) { return api->durumSorgula(std::move(code)); };
    calls.kartEkle = [api](QString code, core::OrderedJsonObject body) {
        return api->tekrarKartEkle(std::move(code), std::move(body));
    };
    calls.kartSil = [api](QString code, QString token) {
        return api->tekrarKartSil(std::move(code), std::move(token));
    };
    calls.iptal = [api](QString code) { return api->iptal(std::move(code)); };
    // This lambda is itself a coroutine. Captures would live in the closure and not in the
    // coroutine's frame, so it has none; `context` and `options` are in the frame and last until
    // the answer comes.
    calls.confirmCancel = [](QWidget *context) -> QCoro::Task<bool> {
        widget::ConfirmOptions options;
        options.destructive = true;
        QCoro::Task<bool> asked = widget::Template::confirmDialog(context, {}, options);
        co_return co_await std::move(asked);
    };
    return calls;
}

// ---- the add-card dialog ----------------------------------------------------------------------

KartEkleDialog::KartEkleDialog(QString code, QJsonArray savedCards, DetayCalls calls,
                               QWidget *parent)
    : QDialog(parent)
    , m_code(std::move(code))
    , m_cards(std::move(savedCards))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("tekrarliKartEkleDialog"));
    // The dialog deletes itself after it closes, so code that resumes after a wait must go through
    // a guarded pointer, as `save` does.
    setAttribute(Qt::WA_DeleteOnClose);
    setMinimumWidth(420);
    auto *outer = new QVBoxLayout(this);
    auto *stack = new QStackedWidget(this);
    outer->addWidget(stack);
    m_busy = new QProgressBar(this);
    // A range from 0 to 0 makes Qt show a moving busy bar instead of a percentage.
    static_cast<QProgressBar *>(m_busy)->setRange(0, 0);
    m_body = new QWidget(this);
    // `addWidget` makes the stack the body's parent, and `save` finds the stack again through
    // `m_body->parentWidget()`. Putting another widget between the two would break its cast.
    stack->addWidget(m_body);
    stack->addWidget(m_busy);
    auto *column = new QVBoxLayout(m_body);

    auto *modes = new QButtonGroup(this);
    auto *newCard = new QRadioButton(Lang::txt(QStringLiteral("yeni_kart_bilgileri")), m_body);
    newCard->setObjectName(QStringLiteral("tekrarliYeniKart"));
    newCard->setChecked(true);
    modes->addButton(newCard);
    column->addWidget(newCard);
    // Without saved cards the choice is not offered at all, and the panel built for it below stays
    // out of reach behind the new-card fields.
    if (!m_cards.isEmpty()) {
        auto *saved = new QRadioButton(Lang::txt(QStringLiteral("kayitli_kart_kullan")) +
                                           QStringLiteral(" (%1)").arg(m_cards.size()),
                                       m_body);
        saved->setObjectName(QStringLiteral("tekrarliKayitliKart"));
        modes->addButton(saved);
        column->addWidget(saved);
        // `clicked` comes from the user, not from `setChecked`, so the mode is not switched while
        // the widgets it touches are still being built.
        connect(saved, &QRadioButton::clicked, this, [this] { chooseSavedMode(true); });
    }
    connect(newCard, &QRadioButton::clicked, this, [this] { chooseSavedMode(false); });

    m_forms = new QStackedWidget(m_body);
    m_fields = new KartAlanlari(QStringLiteral("tekrarliEkleKart"), m_forms);
    m_forms->addWidget(m_fields);
    auto *savedPanel = new QWidget(m_forms);
    auto *savedColumn = new QVBoxLayout(savedPanel);
    savedColumn->addWidget(new QLabel(Lang::txt(QStringLiteral("kayitli_kart_secim_aciklama"))));
    m_savedBox = new QComboBox(savedPanel);
    m_savedBox->setObjectName(QStringLiteral("tekrarliKayitliKartSec"));
    m_savedBox->setPlaceholderText(Lang::txt(QStringLiteral("kayitli_kart_secin")));
    // The items go in by the array's order, one for each card, so an index in the box is also the
    // index in `m_cards`; `chooseSavedCard` relies on that.
    for (const QJsonValue &value : std::as_const(m_cards)) {
        const widget::card::SavedCard card = widget::card::readSavedCard(value.toObject());
        m_savedBox->addItem(widget::card::savedCardShortLabel(card));
        // `count() - 1` is the item just added. A colour under `DecorationRole` is drawn as a
        // small swatch beside the text.
        m_savedBox->setItemData(m_savedBox->count() - 1, widget::card::cardBrandColor(card.brand),
                                Qt::DecorationRole);
    }
    // Leaves nothing chosen, so the placeholder shows and the box agrees with the still empty
    // `m_token`.
    m_savedBox->setCurrentIndex(-1);
    // `activated` is sent for the user's own pick and not for `setCurrentIndex`, so
    // `chooseSavedCard` can set the index without calling itself again.
    connect(m_savedBox, &QComboBox::activated, this, [this](int index) { chooseSavedCard(index); });
    savedColumn->addWidget(m_savedBox);
    m_forms->addWidget(savedPanel);
    column->addWidget(m_forms);
    column->addWidget(
        new tmpl::SAlert(Lang::txt(QStringLiteral("kart_bilgileri_odeme_kurulusunda_saklanir")),
                         tmpl::AlertType::warning));
    auto *save = new QPushButton(Lang::txt(QStringLiteral("kaydet")), m_body);
    save->setObjectName(QStringLiteral("tekrarliKartKaydet"));
    // `this->` is needed because the local button named `save` hides the method.
    connect(save, &QPushButton::clicked, this,
            [this] { core::fireAndForget(this->save(), "recurring card add"); });
    column->addWidget(save, 0, Qt::AlignHCenter);
}

// Switching either way wipes the typed fields and the token, so nothing entered in one mode can
// reach `save` from the other.
void KartEkleDialog::chooseSavedMode(bool saved)
{
    m_saved = saved;
    m_fields->clear();
    m_token.clear();
    if (!saved)
        m_savedBox->setCurrentIndex(-1);
    // The indexes follow the order in which the constructor added the panels: 0 is the new-card
    // fields, 1 the saved cards.
    m_forms->setCurrentIndex(saved ? 1 : 0);
}

void KartEkleDialog::chooseSavedCard(int index)
{
    // Covers -1, the box's value for no choice, as well as an index past the end: with two cards,
    // 0 and 1 pass.
    if (index < 0 || index >= m_cards.size())
        return;
    m_savedBox->setCurrentIndex(index);
    m_token = widget::card::readSavedCard(m_cards.at(index).toObject()).token;
}

// Checks the chosen mode's input, sends the card while the busy bar shows, and closes the dialog
// on success. When a check fails, nothing is sent and the dialog stays as it was.
QCoro::Task<> KartEkleDialog::save()
{
    // Starts out blank and is filled by one branch only: a saved card carries just its token, a
    // typed card just the fields.
    widget::card::CardEntry card;
    if (m_saved) {
        // A token made of spaces counts as no choice.
        if (m_token.trimmed().isEmpty()) {
            core::MessageDialog::show(Lang::txt(QStringLiteral("kayitli_kart_secin")));
            co_return;
        }
        card.savedCardToken = m_token;
    } else {
        if (!m_fields->validate(QDate::currentDate()))
            co_return;
        card = m_fields->entry();
    }
    const QPointer<KartEkleDialog> self(this);
    auto *stack = static_cast<QStackedWidget *>(m_body->parentWidget());
    // The request's body is built here, before the wait, and kept in the lambda together with the
    // call and the plan code. Clearing the fields or closing the dialog later does not change what
    // is sent.
    QCoro::Task<std::optional<core::RestResult>> pending_saved =
        core::awaitedSave(this,
                          {.set =
                               [self, stack](bool busy) {
                                   // The stack is a child of the dialog and dies with it, so the
                                   // plain pointer may be used only after `self` has been tested.
                                   if (self)
                                       stack->setCurrentWidget(busy ? self->m_busy : self->m_body);
                               }},
                          [call = m_calls.kartEkle, code = m_code,
                           body = tekrarli::kartEkleGovdesi(card)] { return call(code, body); });
    const std::optional<core::RestResult> saved = co_await std::move(pending_saved);
    // `self` is tested first because the dialog may have been closed during the call. With no
    // result the dialog stays open, and what was typed is still there for another try.
    if (!self || !saved)
        co_return;
    core::MessageDialog::show(Lang::txt(QStringLiteral("kart_eklendi")),
                              core::MessageDialogType::success);
    // Leads to `done`, which wipes the fields and then ends the dialog.
    self->accept();
}

// QDialog brings `accept`, `reject` and the closing of its window through here, which makes this
// the one place for the wiping. It comes before the base call, since that call hides the dialog
// and reports the result.
void KartEkleDialog::done(int result)
{
    // What was typed goes with the dialog, whichever way it closes.
    m_fields->clear();
    m_token.clear();
    QDialog::done(result);
}

// ---- the page -----------------------------------------------------------------------------------

TekrarliOdemeDetay::TekrarliOdemeDetay(QJsonObject plan, DetayCalls calls, QWidget *parent)
    : QWidget(parent)
    , m_plan(std::move(plan))
    , m_calls(std::move(calls))
{
    setObjectName(QStringLiteral("tekrarliOdemeDetay"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_stack = new QStackedWidget(this);
    layout->addWidget(m_stack);

    m_loading = new QWidget;
    auto *loading = new QVBoxLayout(m_loading);
    loading->addStretch(1);
    auto *bar = new QProgressBar(m_loading);
    bar->setRange(0, 0);
    bar->setMaximumWidth(200);
    loading->addWidget(bar, 0, Qt::AlignHCenter);
    loading->addWidget(new QLabel(QStringLiteral("Yükleniyor...")), 0, Qt::AlignHCenter);
    loading->addStretch(1);
    m_stack->addWidget(m_loading);

    m_error = new QWidget;
    m_error->setObjectName(QStringLiteral("tekrarliDetayHata"));
    auto *error = new QVBoxLayout(m_error);
    error->addStretch(1);
    auto *errorText = new QLabel(Lang::txt(QStringLiteral("veri_yukleme_hatasi")), m_error);
    errorText->setStyleSheet(QStringLiteral("color: #e53935; font-size: 16px;"));
    error->addWidget(errorText, 0, Qt::AlignHCenter);
    error->addStretch(1);
    m_stack->addWidget(m_error);

    auto *scroll = new QScrollArea;
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    m_content = scroll;
    m_stack->addWidget(m_content);
    m_stack->setCurrentWidget(m_loading);
    // A QCoro task starts at once, so `load` runs inside this constructor up to its first real
    // wait. The stack and its three widgets, as well as the plan and the calls, must therefore be
    // set before this line.
    core::fireAndForget(load(), "recurring payment detail");
}

// There is no separate flag: the stack's current widget is the state, here and in `showsError`.
bool TekrarliOdemeDetay::isLoading() const
{
    return m_stack->currentWidget() == m_loading;
}

bool TekrarliOdemeDetay::showsError() const
{
    return m_stack->currentWidget() == m_error;
}

// Fetches the plan's detail and then shows the content or the error. It is run at the start and
// after the card and cancel actions, which count on it to take the loading widget off the screen.
QCoro::Task<> TekrarliOdemeDetay::load()
{
    const QPointer<TekrarliOdemeDetay> self(this);
    // Numbers the loads so that the latest wins. If load 1 is still waiting when load 2 starts,
    // `m_loads` is 2 by the time the first answer arrives, and that answer is dropped.
    const quint64 number = ++m_loads;
    const QString code = detayText(m_plan, "tekrarliOdemeCode");
    QCoro::Task<core::CallOutcome> pending_outcome =
        core::awaitCall(this, [call = m_calls.detay, code] { return call(code); });
    const core::CallOutcome outcome = co_await std::move(pending_outcome);
    // The two life checks come before `self->m_loads`, which must not be read once the page is
    // gone.
    if (!outcome.ownerAlive || !self || number != self->m_loads)
        co_return;
    if (outcome.ok()) {
        const QJsonObject result = outcome.result.result.toObject();
        // An answer without a `detay` object changes nothing here and is treated below like a
        // failed call.
        if (result.value(QStringLiteral("detay")).isObject()) {
            self->m_detail = result.value(QStringLiteral("detay")).toObject();
            self->m_savedCards = result.value(QStringLiteral("kayitliKartlar")).toArray();
            const QString status = self->m_detail->value(QStringLiteral("recurringPlan"))
                                       .toObject()
                                       .value(QStringLiteral("status"))
                                       .toString();
            // `rightBar` decides by the status in `m_plan`, not by the detail. Copying the fresh
            // status over is what replaces the buttons with the cancelled notice after a cancel;
            // an empty status keeps the earlier one.
            if (!status.isEmpty())
                self->m_plan.insert(QStringLiteral("status"), status);
        }
    }
    // The error shows only when no detail was ever loaded. If a later load fails, the last good
    // detail is still in `m_detail` and is shown again.
    if (!self->m_detail) {
        self->m_stack->setCurrentWidget(self->m_error);
        co_return;
    }
    self->showContent();
}

// Builds the whole content anew from `m_detail`, which must be set by then, and swaps it into the
// scroll area.
void TekrarliOdemeDetay::showContent()
{
    auto *scroll = static_cast<QScrollArea *>(m_content);
    auto *columns = new QWidget;
    // Before the page is first shown its width is not yet the real one, so a hidden page is laid
    // out as a wide one. From 768 pixels up the bar stands beside the sections, below that it goes
    // under them.
    const bool wide = width() >= 768 || !isVisible();
    QBoxLayout *row = wide ? static_cast<QBoxLayout *>(new QHBoxLayout(columns))
                           : static_cast<QBoxLayout *>(new QVBoxLayout(columns));
    row->setContentsMargins(16, 16, 16, 16);
    row->setSpacing(16);
    auto *main = new QWidget(columns);
    auto *mainColumn = new QVBoxLayout(main);
    mainColumn->setContentsMargins(0, 0, 0, 0);
    mainColumn->setSpacing(12);
    mainColumn->addWidget(planSection());
    // The payment and card sections are left out when their lists are empty or missing, so no bare
    // heading appears.
    const QJsonArray payments = m_detail->value(QStringLiteral("recurringPaymentList")).toArray();
    if (!payments.isEmpty())
        mainColumn->addWidget(paymentSection());
    if (!m_detail->value(QStringLiteral("kartlar")).toArray().isEmpty())
        mainColumn->addWidget(cardSection());
    mainColumn->addStretch(1);
    // Shares the space 9 to 3. In an area 1200 wide, the margins and the spacing take 48, which
    // leaves 864 for the sections and 288 for the bar.
    row->addWidget(main, 9);
    row->addWidget(rightBar(), 3, Qt::AlignTop);
    // `setWidget` would delete the old content on the spot. Taking it out and using `deleteLater`
    // lets a click handler of one of its buttons finish first.
    if (QWidget *old = scroll->takeWidget())
        old->deleteLater();
    scroll->setWidget(columns);
    m_columns = columns;
    m_stack->setCurrentWidget(m_content);
}

QWidget *TekrarliOdemeDetay::planSection() const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *box =
        detaySection(QStringLiteral("info"), QStringLiteral("plan_bilgileri"), colors.primary);
    box->setObjectName(QStringLiteral("tekrarliPlanBilgileri"));
    // The cast holds because `detaySection` gives its frame a `QVBoxLayout`.
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    const QJsonObject plan = m_detail->value(QStringLiteral("recurringPlan")).toObject();
    const QString currency = plan.value(QStringLiteral("currency")).toString();
    detayRow(column, QStringLiteral("plan_kodu"), detayText(plan, "recurringPlanCode"));
    const tekrarli::DurumGorunumu status = tekrarli::detayDurumu(detayText(plan, "status"));
    detayRow(column, QStringLiteral("durum"), status.text, status.color);
    detayRow(column, QStringLiteral("tekrar_tutari"),
             tekrarli::tutarMetni(plan.value(QStringLiteral("recurringAmount")), currency));
    if (plan.value(QStringLiteral("firstAmount")).toDouble() > 0)
        detayRow(column, QStringLiteral("ilk_odeme_tutari"),
                 tekrarli::tutarMetni(plan.value(QStringLiteral("firstAmount")), currency));
    detayRow(column, QStringLiteral("toplam_tekrar"), detayText(plan, "recurrenceCount"));
    detayRow(column, QStringLiteral("tamamlanan_tekrar"), detayText(plan, "completedRecurrence"));
    // The frequency and the payment system in the lists' words ("1 ay", "Sanal POS").
    detayRow(column, QStringLiteral("siklik"), tekrarli::siklikMetni(detayText(plan, "frequency")));
    detayRow(column, QStringLiteral("olusturma_tarihi"), detayText(plan, "createdDate"));
    detayRow(column, QStringLiteral("baslangic_tarihi"), detayText(plan, "startDate"));
    detayRow(column, QStringLiteral("bitis_tarihi"), detayText(plan, "scheduledEndDate"));
    // A missing key drops this row altogether, whereas a missing date above still shows "-". The
    // key is spelled the same in the test and in the read, and the two have to stay alike.
    if (plan.contains(QStringLiteral("paymentSytem")))
        detayRow(column, QStringLiteral("odeme_sistemi"),
                 tekrarli::odemeSistemleri().text(detayText(plan, "paymentSytem")));
    return box;
}

QWidget *TekrarliOdemeDetay::paymentSection() const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *box =
        detaySection(QStringLiteral("list"), QStringLiteral("odeme_listesi"), colors.primary);
    box->setObjectName(QStringLiteral("tekrarliOdemeListesi"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    const QJsonArray payments = m_detail->value(QStringLiteral("recurringPaymentList")).toArray();
    // The amounts below are all shown in the plan's currency; none is read from the payment
    // itself.
    const QString planCurrency = m_detail->value(QStringLiteral("recurringPlan"))
                                     .toObject()
                                     .value(QStringLiteral("currency"))
                                     .toString();
    for (qsizetype i = 0; i < payments.size(); ++i) {
        const QJsonObject payment = payments.at(i).toObject();
        const QString statusValue = detayText(payment, "status");
        const tekrarli::DurumGorunumu status = tekrarli::odemeDurumu(statusValue);
        auto *entry = new QFrame;
        entry->setObjectName(QStringLiteral("tekrarliOdeme"));
        entry->setStyleSheet(
            QStringLiteral("QFrame#tekrarliOdeme { border: 1px solid %1; border-radius: 8px;"
                           " background: %2; }")
                .arg(status.color.name(),
                     widget::style::withOpacity(status.color, 0.06).name(QColor::HexArgb)));
        auto *lines = new QVBoxLayout(entry);
        auto *head = new QHBoxLayout;
        // The served recurrence number wins over the position in the list. The third entry ends in
        // "#5" when its recurrence is 5, and in "#3" when it has none.
        const QString recurrence = payment.contains(QStringLiteral("recurrence"))
                                       ? detayText(payment, "recurrence")
                                       : QString::number(i + 1);
        // The first `arg` fills the position; the second fills the two texts in a single pass, so
        // a percent sign inside one of them is not taken for a place marker.
        auto *title = new QLabel(QStringLiteral("%1. %2 #%3")
                                     .arg(i + 1)
                                     .arg(Lang::txt(QStringLiteral("odeme")), recurrence));
        title->setStyleSheet(QStringLiteral("font-weight: bold;"));
        auto *badge = new QLabel(status.text);
        badge->setObjectName(QStringLiteral("tekrarliOdemeDurumu"));
        badge->setStyleSheet(
            QStringLiteral("color: %1; font-weight: bold;").arg(status.color.name()));
        head->addWidget(title, 1);
        head->addWidget(badge);
        lines->addLayout(head);
        auto *amount =
            new QLabel(tekrarli::tutarMetni(payment.value(QStringLiteral("amount")), planCurrency));
        amount->setStyleSheet(QStringLiteral("color: %1; font-weight: bold; font-size: 15px;")
                                  .arg(colors.primary.name()));
        lines->addWidget(amount);
        const QString start = detayText(payment, "startDate");
        lines->addWidget(new QLabel(QStringLiteral("📅 %1    ↻ %2: %3")
                                        .arg(start.isEmpty() ? QStringLiteral("-") : start,
                                             Lang::txt(QStringLiteral("deneme")))
                                        .arg(payment.value(QStringLiteral("tryCount")).toInt())));
        // The line appears only if `icraSatiri` gives one for this status and date. A warning's
        // mark goes before the paid mark, while the colour looks at `paid` alone: an unpaid
        // warning is red with "⚠", and a line that is neither is red without a mark.
        if (const auto executed =
                tekrarli::icraSatiri(statusValue, detayText(payment, "executionDate"))) {
            auto *line = new QLabel((executed->warning ? QStringLiteral("⚠ ")
                                     : executed->paid  ? QStringLiteral("✓ ")
                                                       : QString()) +
                                    executed->text);
            line->setObjectName(QStringLiteral("tekrarliIcraSatiri"));
            line->setStyleSheet(QStringLiteral("color: %1;")
                                    .arg((executed->paid ? tmpl::Template::colorGreen()
                                                         : tmpl::Template::colorRed())
                                             .name()));
            lines->addWidget(line);
        }
        // Payments without a session object get no such box. The token passes through
        // `maskeliToken` before it is shown, the payment id is shown as served.
        if (payment.value(QStringLiteral("session")).isObject()) {
            const QJsonObject session = payment.value(QStringLiteral("session")).toObject();
            // Hides the section's own `box` until this block ends; the one returned at the bottom
            // is the section.
            auto *box = new QLabel(
                Lang::txt(QStringLiteral("oturum_bilgisi")) + QStringLiteral(":\nToken: ") +
                tekrarli::maskeliToken(detayText(session, "token")) +
                QStringLiteral("\nPayment ID: ") + detayText(session, "merchantPaymentId"));
            box->setObjectName(QStringLiteral("tekrarliOturum"));
            box->setStyleSheet(QStringLiteral(
                "background: rgba(30,136,229,0.08); padding: 6px; border-radius: 6px;"));
            lines->addWidget(box);
        }
        column->addWidget(entry);
    }
    return box;
}

// Lists the linked cards, each with a button that removes it. Not const, unlike the two sections
// above, because the buttons are connected to this page and start `removeCard` on it.
QWidget *TekrarliOdemeDetay::cardSection()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    QFrame *box = detaySection(QStringLiteral("credit_card"), QStringLiteral("bagli_kartlar"),
                               colors.secondary);
    box->setObjectName(QStringLiteral("tekrarliBagliKartlar"));
    auto *column = static_cast<QVBoxLayout *>(box->layout());
    const QPointer<TekrarliOdemeDetay> self(this);
    for (const QJsonValue &value : m_detail->value(QStringLiteral("kartlar")).toArray()) {
        const QJsonObject card = value.toObject();
        const tekrarli::DurumGorunumu brand =
            tekrarli::bagliKartMarkasi(detayText(card, "cardBin"));
        auto *row = new QHBoxLayout;
        auto *panel = new QLabel;
        panel->setObjectName(QStringLiteral("tekrarliBagliKart"));
        const QString owner = detayText(card, "cardOwnerMasked");
        const QString expiry = detayText(card, "cardExpiry");
        const QString pan = detayText(card, "pan");
        // The label's text is HTML, so the number, the owner and the expiry are escaped first; a
        // less-than sign in a name then shows as itself and does not open a tag. Missing values
        // get a placeholder.
        panel->setText(QStringLiteral("<b>%1</b><br><span style='font-size:17px; "
                                      "letter-spacing:2px'>%2</span><br>%3: %4 &nbsp;&nbsp; %5: %6")
                           .arg(brand.text,
                                (pan.isEmpty() ? QStringLiteral("****") : pan).toHtmlEscaped(),
                                Lang::txt(QStringLiteral("kart_sahibi")).toUpper(),
                                owner.isEmpty() ? QStringLiteral("-") : owner.toHtmlEscaped(),
                                Lang::txt(QStringLiteral("son_kullanma")).toUpper(),
                                expiry.isEmpty() ? QStringLiteral("-") : expiry.toHtmlEscaped()));
        panel->setStyleSheet(
            QStringLiteral(
                "color: white; padding: 12px; border-radius: 10px;"
                " background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 %1, stop:1 %2);")
                .arg(brand.color.name(),
                     widget::style::withOpacity(brand.color, 0.8).name(QColor::HexArgb)));
        auto *remove = new QPushButton(QStringLiteral("🗑"));
        remove->setObjectName(QStringLiteral("tekrarliKartSil"));
        remove->setToolTip(Lang::txt(QStringLiteral("sil")));
        remove->setStyleSheet(QStringLiteral("color: #e53935;"));
        remove->setFixedSize(36, 36);
        // The token is copied when the section is built, so the button keeps to its own card
        // whatever `m_detail` holds by the time of the click.
        connect(remove, &QPushButton::clicked, this, [self, token = detayText(card, "cardToken")] {
            if (self)
                core::fireAndForget(self->removeCard(token), "recurring card remove");
        });
        row->addWidget(panel, 1);
        row->addWidget(remove, 0, Qt::AlignVCenter);
        column->addLayout(row);
    }
    return box;
}

QWidget *TekrarliOdemeDetay::rightBar()
{
    auto *bar = new QWidget;
    bar->setObjectName(QStringLiteral("tekrarliSagBar"));
    bar->setMinimumWidth(200);
    auto *column = new QVBoxLayout(bar);
    column->setContentsMargins(0, 0, 0, 0);
    // A cancelled plan gets the notice alone. The early return is what keeps the add and cancel
    // buttons off the bar.
    if (tekrarli::planIptal(detayText(m_plan, "status"))) {
        auto *alert = new tmpl::SAlert(QStringLiteral("<center>") +
                                           Lang::txt(QStringLiteral("iptal_edilmis")) +
                                           QStringLiteral("</center>"),
                                       tmpl::AlertType::danger);
        alert->setObjectName(QStringLiteral("tekrarliIptalEdilmis"));
        column->addWidget(alert);
        return bar;
    }
    const QPointer<TekrarliOdemeDetay> self(this);
    auto *add = new QPushButton(QStringLiteral("💳 ") + Lang::txt(QStringLiteral("kart_ekle")), bar);
    add->setObjectName(QStringLiteral("tekrarliKartEkle"));
    add->setMinimumHeight(40);
    connect(add, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->addCard(), "recurring card dialog");
    });
    auto *cancel = new QPushButton(Lang::txt(QStringLiteral("iptal")), bar);
    cancel->setObjectName(QStringLiteral("tekrarliIptal"));
    cancel->setMinimumHeight(40);
    cancel->setStyleSheet(QStringLiteral("background: #e53935; color: white; border-radius: 6px;"));
    connect(cancel, &QPushButton::clicked, this, [self] {
        if (self)
            core::fireAndForget(self->cancelPlan(), "recurring plan cancel");
    });
    column->addWidget(add);
    column->addWidget(cancel);
    return bar;
}

// Removes one linked card and loads the detail again. The token is taken by value, because the
// button that supplied it may be deleted while the call is running.
QCoro::Task<> TekrarliOdemeDetay::removeCard(QString token)
{
    const QPointer<TekrarliOdemeDetay> self(this);
    // Shows the loading widget before the call, which also takes the buttons out of reach until
    // the answer is there.
    m_stack->setCurrentWidget(m_loading);
    QCoro::Task<core::CallOutcome> pending_outcome = core::awaitCall(
        this, [call = m_calls.kartSil, code = detayText(m_plan, "tekrarliOdemeCode"), token] {
            return call(code, token);
        });
    const core::CallOutcome outcome = co_await std::move(pending_outcome);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok())
        core::MessageDialog::show(Lang::txt(QStringLiteral("kart_silindi")),
                                  core::MessageDialogType::success);
    else
        core::MessageDialog::show(outcome.failureNotice());
    // Runs after a failure too: `load` is what replaces the loading widget, and without it the
    // page would stay on it.
    QCoro::Task<> reloaded = self->load();
    co_await std::move(reloaded);
}

// Asks for confirmation, cancels the plan and then leaves the page. A refusal ends it before
// anything on the page has changed.
QCoro::Task<> TekrarliOdemeDetay::cancelPlan()
{
    const QPointer<TekrarliOdemeDetay> self(this);
    QCoro::Task<bool> asked = m_calls.confirmCancel(this);
    const bool confirmed = co_await std::move(asked);
    // The page may be gone by the time the question is answered, so `self` is tested before the
    // members below are used.
    if (!self || !confirmed)
        co_return;
    m_stack->setCurrentWidget(m_loading);
    QCoro::Task<core::CallOutcome> pending_outcome = core::awaitCall(
        this, [call = m_calls.iptal, code = detayText(m_plan, "tekrarliOdemeCode")] {
            return call(code);
        });
    const core::CallOutcome outcome = co_await std::move(pending_outcome);
    if (!outcome.ownerAlive || !self)
        co_return;
    if (outcome.ok()) {
        core::MessageDialog::show(Lang::txt(QStringLiteral("plan_iptal_edildi")),
                                  core::MessageDialogType::success);
        // When the page cannot be popped, it stays and loads again, which brings in the new
        // status. When it is popped, nothing more is done here; `openDetail` on the list side
        // resumes and reloads the list.
        if (!core::Navigator::popFrom(self)) {
            QCoro::Task<> reloaded = self->load();
            co_await std::move(reloaded);
        }
        co_return;
    }
    // The plan stands as it was, so the reason is shown and the reload brings the content back in
    // place of the loading widget.
    core::MessageDialog::show(outcome.failureNotice());
    QCoro::Task<> reloaded = self->load();
    co_await std::move(reloaded);
}

QCoro::Task<> TekrarliOdemeDetay::addCard()
{
    // Keeps a second click from opening another dialog while one is still there.
    if (m_dialog)
        co_return;
    const QPointer<TekrarliOdemeDetay> self(this);
    // The saved cards are those of the last load, and the dialog gets its own copy of the calls.
    auto *dialog =
        new KartEkleDialog(detayText(m_plan, "tekrarliOdemeCode"), m_savedCards, m_calls, this);
    m_dialog = dialog;
    // `open` returns at once and leaves the event loop running. Control does not go back to that
    // loop before `dialogFinished` is called, so the user cannot close the dialog unnoticed in
    // between.
    dialog->open();
    QCoro::Task<int> finished = widget::dialogFinished(dialog);
    co_await std::move(finished);
    // `dialog` is not touched from here on, since it deletes itself on closing. How it ended is
    // not looked at either: the detail loads again after a cancelled dialog as well.
    if (!self)
        co_return;
    QCoro::Task<> reloaded = self->load();
    co_await std::move(reloaded);
}

} // namespace sanalPos
