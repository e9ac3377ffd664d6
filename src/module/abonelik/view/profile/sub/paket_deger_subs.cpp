/*
 * Drives three pages that each change one value of a member package, with a shared base for the
 * screen and the save flow. A fetched record goes through `showStoredValue()` into `m_current` and
 * the input. Each text change then compares the typed value with `m_current` and rebuilds the
 * summary and the note beside the button. A tap on the button runs `save()`: refusal check,
 * optional question, one call built from copied values, then either the reloaded record or
 * `keepSentValue()` updates the page. Each page's constructor has to make its input first and pass
 * it to `buildPage()`, because the sections built there place that input.
 */
#include "module/abonelik/view/profile/sub/paket_deger_subs.h"

#include "core/async/fire_and_forget.h"
#include "core/i18n/lang.h"
#include "core/model/rest_result.h"
#include "module/abonelik/api/abonelik_api.h"
#include "module/abonelik/model/package_detail_rules.h"
#include "module/abonelik/view/profile/sub/sub_ui.h"
#include "page/message_dialog.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/display/page_parts.h"
#include "widget/display/shrink_label.h"
#include "widget/input/input_formatters.h"
#include "widget/input/s_text_input.h"
#include "widget/layout/rebuild.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QStackedLayout>
#include <QVBoxLayout>

namespace abonelik {

namespace {

using core::Lang;

// Takes a plain literal so that callers can choose between two keys in a short ternary. The bytes
// are read as Latin-1, so a key must not hold letters outside that set.
QString valueSubTxt(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

//! An amount as the pages show it: "1.500,50 ₺".
QString valueSubMoney(core::Money amount)
{
    return tmpl::Template::toMoney(amount) + u' ' + valueSubTxt("para");
}

//! The arrow between an old and a new value in a running text; it points along the reading
//! direction, so in Arabic the new value stays at the arrow's head.
QString valueSubArrow()
{
    return QGuiApplication::isRightToLeft() ? QStringLiteral(" ← ") : QStringLiteral(" → ");
}

//! A soft grey box around a value (the stored price, the old and new description).
QFrame *valueSubShadedBox(QWidget *content, const QString &objectName)
{
    // The style sheet picks the box by its object name, so the grey and the rounded corners stay
    // on the frame and do not spread to the widgets inside. The name set here and the one in the
    // selector must therefore be the same. The box has no parent yet; the layout it is put into
    // takes it over.
    auto *box = new QFrame;
    box->setObjectName(objectName);
    box->setStyleSheet(QStringLiteral("#%1 { background-color: %2; border-radius: 8px; }")
                           .arg(objectName, widget::cssColor(widget::style::withOpacity(
                                                tmpl::getColors().onSurface, 0.06))));
    auto *column = new QVBoxLayout(box);
    column->setContentsMargins(12, 10, 12, 10);
    column->setSpacing(6);
    column->addWidget(content);
    return box;
}

// The label is made without a parent and belongs to whichever layout's widget receives it.
// Wrapping is on because the translated texts and the user's own note can be longer than the
// column.
QLabel *valueSubText(const QString &text, int size, bool bold, const QColor &color)
{
    QLabel *label = widget::textLabel(text, size, bold, color, nullptr);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    return label;
}

} // namespace

// ---- the shared frame --------------------------------------------------------------------------

PackageValueSub::PackageValueSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageSubPage(std::move(userPackId), std::move(onChanged), parent)
    , m_text(new widget::TextController(QString(), this))
{}

PackageValueSub::~PackageValueSub() = default;

// Calls the virtual `valueSections()`, which is why the base constructor cannot do this work:
// during that constructor the page's own overrides are not reachable yet. Runs once for each page,
// at the end of its constructor.
void PackageValueSub::buildPage(widget::STextInput *input)
{
    m_input = input;
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    // The order of the two `addWidget()` calls below is a rule: index 0 is the "not found" page
    // and index 1 the real one, and `syncScreen()` switches by these numbers.
    m_stack = new QStackedLayout;
    outer->addLayout(m_stack);

    // Shown in place of the page while no record has come.
    auto *missing = new QWidget;
    auto *missingColumn = new QVBoxLayout(missing);
    m_notFound = sub_ui::notFoundLabel(QStringLiteral("valueSubNotFound"), missing);
    missingColumn->addWidget(m_notFound, 1);
    m_stack->addWidget(missing);

    // Needs `m_input` to be set already, since the pages fetch it through `valueInput()`. It also
    // creates the labels that `typedTextChanged()` and `showStoredValue()` write to, so it has to
    // come before the text signal is connected and before a record is shown.
    QList<QWidget *> sections = valueSections();
    m_summaryBody = new QWidget;
    auto *summaryColumn = new QVBoxLayout(m_summaryBody);
    summaryColumn->setContentsMargins(0, 0, 0, 0);
    summaryColumn->setSpacing(10);
    m_summarySection =
        sub_ui::section(QStringLiteral("summarize"), valueSubTxt("ozet"), m_summaryBody);
    m_summarySection->setObjectName(QStringLiteral("valueSubSummary"));
    sections.append(m_summarySection);

    // A lasting place for the action bar. The bar inside is replaced when its note changes, while
    // the holder keeps its position in the page and gives the button a parent in between.
    m_actionHolder = new QWidget;
    auto *actionColumn = new QVBoxLayout(m_actionHolder);
    actionColumn->setContentsMargins(0, 0, 0, 0);
    m_button = new widget::SButtonGrandient(
        valueSubTxt("guncelle"), [this] { requestSave(); }, {}, m_actionHolder);
    m_button->setObjectName(QStringLiteral("valueSubSave"));
    m_button->setFixedWidth(180);
    sections.append(m_actionHolder);
    m_stack->addWidget(sub_ui::pageScaffold(sections));

    // Connected after the sections exist, because the handler writes to labels made there.
    // `typedTextChanged()` updates what stands beside the input, `rebuildSummary()` what stands
    // below it.
    connect(m_text, &widget::TextController::textChanged, this, [this] {
        typedTextChanged();
        rebuildSummary();
    });
    connect(this, &PackageSubPage::stateChanged, this, &PackageValueSub::syncScreen);
    // The first call has no record, so nothing counts as changed and the section stays hidden. It
    // is still needed, as it creates the first action bar around the button.
    rebuildSummary();
    syncScreen();
}

// The record is tested first: before a fetch `m_current` holds just its initial value, and
// comparing the typed text with that would report a change that means nothing.
bool PackageValueSub::isChanged() const
{
    return record().has_value() && typedChanged();
}

QString PackageValueSub::typedText() const
{
    return m_text->text();
}

void PackageValueSub::prefill(const QString &text)
{
    m_text->setText(text);
}

// Each fetch overwrites the input, so text typed but not yet saved is replaced by the stored
// value. The two updates are called directly and do not rely on the text signal, which matters
// when the prefilled text equals the one already there. The counter lets `save()` see whether a
// record came in while it waited.
void PackageValueSub::recordFetched()
{
    ++m_recordsShown;
    showStoredValue();
    typedTextChanged();
    rebuildSummary();
}

// Follows the loading and saving state without touching the typed text. Having a record decides
// the page, so a later fetch does not hide a page that is already filled.
void PackageValueSub::syncScreen()
{
    m_stack->setCurrentIndex(record() ? 1 : 0);
    // While the first fetch runs the busy layer speaks; "not found" only once it has failed.
    m_notFound->setVisible(!isLoading());
    m_button->label()->setText(isSaving() ? QStringLiteral("...") : valueSubTxt("guncelle"));
}

void PackageValueSub::rebuildSummary()
{
    const bool changed = isChanged();
    // The summary follows the typed value: its parts are made anew, the input stays.
    QLayout *column = m_summaryBody->layout();
    // The old parts must go first, otherwise each keystroke would add another summary below the
    // last one.
    widget::clearLayout(column);
    if (changed) {
        for (QWidget *part : summaryParts())
            column->addWidget(part);
    }
    // Hides the whole section, not just its body, so that no heading is left standing over an
    // empty summary.
    m_summarySection->setVisible(changed);

    // "No change" stands beside the button while the typed value is the stored one; a refused
    // text speaks beside its input instead.
    const QString note =
        !changed && !refusalShownAtInput() ? valueSubTxt("degisiklik_yapilmadi") : QString();
    // Leaves the bar alone while its note stays the same. With 10 stored, typing 12 and then 15
    // gives an empty note both times, so the button is not moved between keystrokes. The test for
    // `m_actionBar` lets the first call through, when an empty note would already equal the
    // initial `m_shownNote`.
    if (m_actionBar && note == m_shownNote)
        return;
    m_shownNote = note;
    // The button is taken out of the old bar before the bar is deleted. A Qt widget deletes its
    // children, so `m_button` would otherwise be destroyed along with it and the pointer left
    // dangling.
    m_button->setParent(m_actionHolder);
    delete m_actionBar;
    m_actionBar = sub_ui::actionBar(m_button, note);
    m_actionHolder->layout()->addWidget(m_actionBar);
    // Qt hides a widget when its parent is changed, so the button has to be shown again after the
    // move.
    m_button->show();
    m_actionBar->show();
}

// Two flags are needed because they cover different spans: `m_asking` holds while the question is
// open and nothing has been sent, `isSaving()` while the call is running.
void PackageValueSub::requestSave()
{
    if (isSaving() || m_asking)
        return;
    core::fireAndForget(save(), "package value save");
}

// Runs as a coroutine that can outlive the page: the user may close it during the question or the
// call. After each wait `self` is therefore tested before a member is touched. A refusal or a "no"
// ends it with nothing sent and the typed text kept.
QCoro::Task<> PackageValueSub::save()
{
    if (!record())
        co_return;
    QPointer<PackageValueSub> self(this);
    const QString refused = refusal();
    if (!refused.isEmpty()) {
        core::MessageDialog::show(QVariant(refused));
        co_return;
    }
    // What is asked about is what goes out: both are fixed before the question.
    const QString sent = sentValue();
    Sender call = sender();
    // A page that returns no question, as the description page does, goes straight to sending.
    if (const std::optional<Question> asked = question()) {
        m_asking = true;
        // The call is made apart from the co_await: temporaries inside a co_await expression
        // are not safe with every compiler this builds with.
        widget::ConfirmOptions options;
        options.title = asked->title;
        options.description = asked->description;
        QCoro::Task<bool> answer = widget::Template::confirmDialog(this, {}, std::move(options));
        const bool yes = co_await std::move(answer);
        if (!self)
            co_return;
        // Cleared before the answer is looked at, so that a "no" also leaves the button usable for
        // another try.
        m_asking = false;
        if (!yes)
            co_return;
    }
    // Read before the change starts. If the counter was 1 and the reload brings a record, it is 2
    // afterwards and `showStoredValue()` has already done the work. If it is still 1 after an
    // accepted change, the sent value is taken over by hand.
    const int shownBefore = m_recordsShown;
    QCoro::Task<bool> change = runChange(sent, std::move(call), successKey());
    const bool accepted = co_await std::move(change);
    if (!self)
        co_return;
    // Taken by the server but not read back: what was sent is what the server holds.
    if (accepted && m_recordsShown == shownBefore) {
        // The stored value is replaced first and the screen redrawn after it, so the comparison
        // runs against the new value. If the user typed on during the call, the summary then shows
        // the difference from what was just saved.
        keepSentValue(sent);
        typedTextChanged();
        rebuildSummary();
    }
}

// ---- session count -----------------------------------------------------------------------------

PaketSeansAdediSub::PaketSeansAdediSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageValueSub(std::move(userPackId), std::move(onChanged), parent)
{
    // The filter lets digits, blanks and a minus sign in, so a text can still be no usable count.
    // Reading it is left to `typedCount()` and judging it to `refusal()`.
    auto *input = new widget::STextInput(
        valueText(), {.inputFormatters = {new widget::AllowListFilter(QStringLiteral("[0-9\\- ]"))},
                      .keyboardType = Qt::ImhFormattedNumbersOnly});
    input->setObjectName(QStringLiteral("seansInput"));
    input->setFixedWidth(200);
    buildPage(input);
}

// Falling back to `m_current` means that emptying the field to type a new number is not taken as a
// wish for 0 sessions: the difference is nil and no summary appears.
qint64 PaketSeansAdediSub::typedCount() const
{
    return package_detail::typedSessionCount(typedText(), m_current);
}

QList<QWidget *> PaketSeansAdediSub::valueSections()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *figures = new QWidget;
    auto *rows = new QVBoxLayout(figures);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(8);
    // Adds one row and returns its value label, which starts empty; `showFigures()` fills it
    // later. The references it captures are those of this method, so it must not be kept beyond
    // it.
    const auto figureRow = [&](const QString &icon, const char *labelKey, const QString &name,
                               bool highlighted) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        const QColor tint = highlighted ? colors.primary : sub_ui::mutedColor();
        row->addWidget(widget::iconLabel(icon, tint, 18, figures));
        row->addWidget(valueSubText(valueSubTxt(labelKey), 13, highlighted,
                                    highlighted ? colors.primary : colors.onSurface),
                       1);
        QLabel *value = widget::textLabel(QString(), highlighted ? 16 : 14, true,
                                          highlighted ? colors.primary : colors.onSurface, figures);
        value->setObjectName(name);
        value->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        row->addWidget(value);
        rows->addLayout(row);
        return value;
    };
    m_startFigure = figureRow(QStringLiteral("play_circle_outline"), "baslangic_seans",
                              QStringLiteral("seansBaslangic"), false);
    m_usedFigure = figureRow(QStringLiteral("check_circle_outline"), "kullanilan_seans",
                             QStringLiteral("seansKullanilan"), false);
    m_currentFigure = figureRow(QStringLiteral("confirmation_number"), "kullanilabilir_kredi",
                                QStringLiteral("seansKullanilabilir"), true);

    auto *inputRow = new QWidget;
    auto *inputLine = new QHBoxLayout(inputRow);
    inputLine->setContentsMargins(0, 0, 0, 0);
    inputLine->addWidget(valueInput());
    inputLine->addStretch(1);

    return {sub_ui::section(QStringLiteral("insights"), valueSubTxt("mevcut_durum"), figures),
            sub_ui::section(QStringLiteral("edit"), valueSubTxt("yeni_seans_sayisi"), inputRow,
                            valueSubTxt("seans_adedi_input_aciklama"))};
}

// `m_current` is set before the input is prefilled. The text change runs the comparison, and in
// the reverse order the new text would be held against the old count.
void PaketSeansAdediSub::showStoredValue()
{
    const package_detail::SessionFigures figures = package_detail::sessionFigures(*record());
    m_start = figures.start;
    m_current = figures.current;
    showFigures();
    prefill(QString::number(m_current));
}

// The used figure is derived and held at 0 from below. A start of 10 with 7 left shows 3 used; if
// the count left is raised to 12, it shows 0 and not -2.
void PaketSeansAdediSub::showFigures()
{
    m_startFigure->setText(QString::number(m_start));
    m_usedFigure->setText(QString::number(m_start > m_current ? m_start - m_current : 0));
    m_currentFigure->setText(QString::number(m_current));
}

bool PaketSeansAdediSub::typedChanged() const
{
    return typedCount() != m_current;
}

QList<QWidget *> PaketSeansAdediSub::summaryParts() const
{
    const qint64 typed = typedCount();
    const qint64 delta = typed - m_current;
    const bool rise = delta > 0;
    // The direction is told by the words and the icon, so the number itself is shown without a
    // sign. Going from 10 to 8 gives a delta of -2, which picks the "dusurulecek" text and shows
    // 2. A delta of 0 does not get here, as the summary is built just for a changed value.
    const QString text = valueSubTxt(rise ? "seans_eklenecek" : "seans_dusurulecek") +
                         QStringLiteral(": ") + QString::number(rise ? delta : -delta) + u' ' +
                         valueSubTxt("seans");
    return {
        sub_ui::compareRow(valueSubTxt("kullanilabilir_kredi"), QString::number(m_current),
                           QString::number(typed)),
        sub_ui::infoBanner(rise ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                           text, rise ? sub_ui::green700() : sub_ui::orange700())};
}

// The rule returns a text key, not a sentence. An empty key means the count may be sent and is
// passed on as an empty text without a lookup.
QString PaketSeansAdediSub::refusal() const
{
    const QString key = package_detail::sessionCountRefusal(m_current, typedCount());
    return key.isEmpty() ? QString() : Lang::txt(key);
}

std::optional<PackageValueSub::Question> PaketSeansAdediSub::question() const
{
    return Question{valueSubTxt("paket_seans_hakki_guncellenecek"),
                    QString::number(m_current) + valueSubArrow() + QString::number(typedCount())};
}

// Written from the number that was read, not from the raw text, so blanks typed in the field do
// not travel with it. `keepSentValue()` can read this form back.
QString PaketSeansAdediSub::sentValue() const
{
    return QString::number(typedCount());
}

// The package id and count are copied when the sender is made, which `save()` does before it asks.
// Typing while the question is open does not change what is sent.
PackageValueSub::Sender PaketSeansAdediSub::sender() const
{
    return [id = userPackId(), count = sentValue()](AbonelikApi &api) {
        return api.setSeansHakki(id, count);
    };
}

QString PaketSeansAdediSub::successKey() const
{
    return QStringLiteral("paket_shakki_guncellendi");
}

// The start figure stays as it was, so the used figure is worked out anew: a start of 10 and a
// sent count of 6 show 4 used.
void PaketSeansAdediSub::keepSentValue(const QString &sent)
{
    m_current = sent.toLongLong();
    showFigures();
}

// ---- opening price -----------------------------------------------------------------------------

PaketFiyatSub::PaketFiyatSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageValueSub(std::move(userPackId), std::move(onChanged), parent)
{
    auto *currency =
        widget::textLabel(QStringLiteral("₺"), 14, true, sub_ui::mutedColor(), nullptr);
    // The grouped form the field is prefilled with ("1.500,50") stays editable: only stray
    // characters are kept out; whether the text is an amount is core::Money::parse's call.
    auto *input = new widget::STextInput(
        valueText(),
        {.suffix = currency,
         .inputFormatters = {new widget::AllowListFilter(QStringLiteral("[0-9.,\\-]"))},
         .keyboardType = Qt::ImhFormattedNumbersOnly});
    input->setObjectName(QStringLiteral("fiyatInput"));
    buildPage(input);
}

std::optional<core::Money> PaketFiyatSub::typedPrice() const
{
    return package_detail::readOpeningPrice(typedText()).value;
}

QList<QWidget *> PaketFiyatSub::valueSections()
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    m_currentBox = valueSubText(QString(), 15, true, colors.onSurface);
    m_currentBox->setObjectName(QStringLiteral("fiyatMevcut"));

    auto *inputColumn = new QWidget;
    auto *column = new QVBoxLayout(inputColumn);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    column->addWidget(valueInput());
    m_inputRefusal = valueSubText(QString(), 12, false, tmpl::Template::colorRed());
    m_inputRefusal->setObjectName(QStringLiteral("fiyatRed"));
    m_inputRefusal->hide();
    column->addWidget(m_inputRefusal);

    auto *fields = new QWidget;
    auto *row = new QHBoxLayout(fields);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(10);
    // The stored price sits in a box as high as the input beside it.
    QFrame *currentBox = valueSubShadedBox(m_currentBox, QStringLiteral("fiyatMevcutBox"));
    // The shaded box comes with 10 above and below. Here the height is fixed to that of the input,
    // so these margins are dropped to leave the full height to the text.
    currentBox->layout()->setContentsMargins(12, 0, 12, 0);
    currentBox->setFixedHeight(valueInput()->sizeHint().height());
    row->addWidget(sub_ui::field(currentBox, valueSubTxt("mevcut_fiyat")), 1, Qt::AlignTop);
    row->addWidget(sub_ui::field(inputColumn, valueSubTxt("yeni_fiyat")), 1, Qt::AlignTop);
    return {sub_ui::section(QStringLiteral("payments"), valueSubTxt("fiyat"), fields)};
}

// The box shows the amount with its currency word, the input the bare amount, because the input
// filter admits no letters and the currency sign stands beside the text as a suffix. `m_current`
// is set first, since the prefill is compared with it.
void PaketFiyatSub::showStoredValue()
{
    m_current = package_detail::currentOpeningPrice(*record());
    m_currentBox->setText(valueSubMoney(m_current));
    prefill(tmpl::Template::toMoney(m_current));
}

// A refused text has no price and so counts as unchanged, which keeps the summary away.
// `refusalShownAtInput()` then stops the action bar from claiming that nothing was changed.
bool PaketFiyatSub::typedChanged() const
{
    const std::optional<core::Money> typed = typedPrice();
    return typed && *typed != m_current;
}

bool PaketFiyatSub::refusalShownAtInput() const
{
    return !package_detail::readOpeningPrice(typedText()).ok();
}

// Also clears the refusal: once the text reads as a price the message is empty and the label is
// hidden, so it takes no room under the input.
void PaketFiyatSub::typedTextChanged()
{
    const QString message = package_detail::readOpeningPrice(typedText()).message();
    m_inputRefusal->setText(message);
    m_inputRefusal->setVisible(!message.isEmpty());
}

QList<QWidget *> PaketFiyatSub::summaryParts() const
{
    const core::Money typed = typedPrice().value_or(m_current);
    // With 500,00 stored and 450,00 typed the delta is -50,00; the text then says "dusus" with
    // 50,00. The colours are the reverse of the session page: here a rise is orange and a drop
    // green. The fallback to `m_current` keeps the subtraction defined even without a readable
    // price.
    const core::Money delta = typed - m_current;
    const bool rise = delta > core::Money();
    const QString text = valueSubTxt(rise ? "artis" : "dusus") + QStringLiteral(": ") +
                         valueSubMoney(rise ? delta : -delta);
    return {
        sub_ui::compareRow(valueSubTxt("paket_acilis_fiyati"), valueSubMoney(m_current),
                           valueSubMoney(typed)),
        sub_ui::infoBanner(rise ? QStringLiteral("arrow_upward") : QStringLiteral("arrow_downward"),
                           text, rise ? sub_ui::orange700() : sub_ui::green700())};
}

QString PaketFiyatSub::refusal() const
{
    const package_detail::OpeningPriceInput typed = package_detail::readOpeningPrice(typedText());
    // Must come before the comparison below, which dereferences the optional price. Amounts are
    // compared there, not texts, so the same price written another way is still refused as
    // unchanged.
    if (!typed.ok())
        return typed.message();
    if (*typed.value == m_current)
        return valueSubTxt("degisiklik_yapmadiniz");
    return QString();
}

std::optional<PackageValueSub::Question> PaketFiyatSub::question() const
{
    return Question{valueSubTxt("paket_fiyati_guncellenecek"),
                    valueSubMoney(m_current) + valueSubArrow() +
                        valueSubMoney(typedPrice().value_or(m_current))};
}

// The amount goes out as a whole number of kuruş, so 1.500,50 becomes "150050". This has no
// separators that would depend on the language, and `keepSentValue()` relies on the same unit.
QString PaketFiyatSub::sentValue() const
{
    return QString::number(typedPrice().value_or(m_current).kurus());
}

PackageValueSub::Sender PaketFiyatSub::sender() const
{
    return [id = userPackId(), price = typedPrice().value_or(m_current)](AbonelikApi &api) {
        return api.setAcilisFiyati(id, price);
    };
}

QString PaketFiyatSub::successKey() const
{
    return QStringLiteral("paket_fiyati_guncellendi");
}

void PaketFiyatSub::keepSentValue(const QString &sent)
{
    m_current = core::Money::fromKurus(sent.toLongLong());
    m_currentBox->setText(valueSubMoney(m_current));
}

// ---- description -------------------------------------------------------------------------------

PaketAciklamaSub::PaketAciklamaSub(QString userPackId, OnChanged onChanged, QWidget *parent)
    : PackageValueSub(std::move(userPackId), std::move(onChanged), parent)
{
    auto *input = new widget::STextInput(
        valueText(),
        {.hintText = QStringLiteral("paket_aciklamasi_yazin"), .minLine = 4, .maxLine = 8});
    input->setObjectName(QStringLiteral("aciklamaInput"));
    buildPage(input);
}

QList<QWidget *> PaketAciklamaSub::valueSections()
{
    return {sub_ui::section(QStringLiteral("notes"), valueSubTxt("aciklama"), valueInput())};
}

// `m_current` comes before the prefill for the same reason as on the other pages: the text change
// compares against it.
void PaketAciklamaSub::showStoredValue()
{
    m_current = record()->description;
    prefill(m_current);
}

bool PaketAciklamaSub::typedChanged() const
{
    // Exactly as typed: a blank added at the end is a change too.
    return typedText() != m_current;
}

QList<QWidget *> PaketAciklamaSub::summaryParts() const
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    // An empty note is shown as a dash, so that adding a first note or deleting the old one still
    // gives two visible sides to compare.
    const auto shown = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("—") : text;
    };
    auto *compare = new QWidget;
    auto *column = new QVBoxLayout(compare);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(valueSubText(valueSubTxt("eski"), 11, true, sub_ui::mutedColor()));
    QLabel *oldText = valueSubText(shown(m_current), 13, false, sub_ui::mutedColor());
    oldText->setObjectName(QStringLiteral("aciklamaEski"));
    // The font is copied, changed and set again, because `font()` gives no writable access to the
    // label's own font.
    QFont struck = oldText->font();
    struck.setStrikeOut(true);
    oldText->setFont(struck);
    column->addWidget(oldText);
    column->addWidget(
        widget::iconLabel(QStringLiteral("arrow_downward"), sub_ui::mutedColor(), 18, compare), 0,
        widget::lineStart());
    column->addWidget(valueSubText(valueSubTxt("yeni"), 11, true, sub_ui::mutedColor()));
    QLabel *newText = valueSubText(shown(typedText()), 13, true, colors.primary);
    newText->setObjectName(QStringLiteral("aciklamaYeni"));
    column->addWidget(newText);
    return {sub_ui::infoBanner(QStringLiteral("edit"), valueSubTxt("paket_aciklamasi_degisecek")),
            valueSubShadedBox(compare, QStringLiteral("aciklamaKarsilastirma"))};
}

// Being unchanged is the one ground for refusal here. An emptied note passes as a change and is
// sent as an empty text, which is how a note is removed.
QString PaketAciklamaSub::refusal() const
{
    return typedChanged() ? QString() : valueSubTxt("degisiklik_yapmadiniz");
}

std::optional<PackageValueSub::Question> PaketAciklamaSub::question() const
{
    return std::nullopt;
}

QString PaketAciklamaSub::sentValue() const
{
    return typedText();
}

PackageValueSub::Sender PaketAciklamaSub::sender() const
{
    return [id = userPackId(), text = typedText()](AbonelikApi &api) {
        return api.setDescription(id, text);
    };
}

QString PaketAciklamaSub::successKey() const
{
    return QStringLiteral("paket_description_guncellendi");
}

// No widget needs an update: the stored note is displayed just in the summary, and `save()`
// rebuilds that right after this call.
void PaketAciklamaSub::keepSentValue(const QString &sent)
{
    m_current = sent;
}

} // namespace abonelik
