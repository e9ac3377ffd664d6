/*
 * Shows a live measurement of the message held by a text controller that is shared with the owner.
 * The constructor builds every widget once; afterwards the controller's textChanged signal runs
 * refresh, which measures the text, updates, shows or hides the parts and passes the result on
 * through `measured`. The opt-out and conversion buttons only change the controller's text and
 * leave the display to that same signal. setOptOut supplies the two values the opt-out button
 * depends on.
 */
#include "module/sms/view/sms_counter_panel.h"

#include "core/i18n/lang.h"
#include "page/message_dialog.h"
#include "template/icon/material_icon.h"
#include "template/template.h"
#include "widget/input/s_date_input.h"
#include "widget/input/s_text_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QVBoxLayout>

namespace sms {

using core::SmsText;

namespace counterpanel {

// The pixmap is drawn for the parent's pixel ratio, so it stays sharp on scaled screens; without a
// parent the ratio falls back to 1.0.
QLabel *icon(const QString &name, const QColor &color, int size, QWidget *parent)
{
    auto *label = new QLabel(parent);
    label->setPixmap(
        tmpl::MaterialIcon::pixmap(name, color, size, parent ? parent->devicePixelRatioF() : 1.0));
    label->setFixedSize(size, size);
    return label;
}

QLabel *text(const QString &shown, const QFont &font, QWidget *parent)
{
    auto *label = new QLabel(shown, parent);
    label->setFont(font);
    label->setWordWrap(true);
    return label;
}

// Keeps the alpha channel in the "#AARRGGBB" form that Qt style sheets read: pure red with alpha
// 128 gives "#80ff0000". The default name() would give "#ff0000" and turn the pale tints used here
// into solid fills.
QString hex(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

} // namespace counterpanel

// The controller is stored, not owned. It must not be null and has to outlive the panel's use, as
// refresh and both buttons read it unchecked.
SmsCounterPanel::SmsCounterPanel(widget::TextController *message, QWidget *parent)
    : QWidget(parent)
    , m_message(message)
{
    setObjectName(QStringLiteral("smsMesajPaneli"));
    const widget::SchemeColors scheme = widget::style::scheme();
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);

    // Equal minimum and maximum keep the field at five lines however long the message gets.
    m_field = new widget::STextInput(message, {.minLine = 5, .maxLine = 5}, this);
    m_field->setObjectName(QStringLiteral("smsMesaj"));
    column->addWidget(m_field);

    // The information box about the header code the provider adds.
    auto *info = new QWidget(this);
    info->setObjectName(QStringLiteral("smsBilgi"));
    info->setAttribute(Qt::WA_StyledBackground);
    const QColor infoColor = scheme.primary;
    // The id selector limits the fill and border to the box. A rule without a selector would also
    // reach the icon and text labels inside and frame each of them.
    info->setStyleSheet(QStringLiteral("#smsBilgi{background:%1;border:1px solid %2;"
                                       "border-radius:6px;}")
                            .arg(counterpanel::hex(widget::style::withOpacity(infoColor, 0.08)),
                                 counterpanel::hex(widget::style::withOpacity(infoColor, 0.4))));
    auto *infoRow = new QHBoxLayout(info);
    infoRow->setContentsMargins(10, 8, 10, 8);
    infoRow->setSpacing(8);
    infoRow->addWidget(counterpanel::icon(QStringLiteral("info_outline"), infoColor, 18, info), 0,
                       Qt::AlignTop);
    infoRow->addWidget(counterpanel::text(SmsText::infoText(), widget::style::font(12), info), 1);
    column->addWidget(info);

    auto *optOut = new widget::FlatTextButton(
        core::Lang::txt(QStringLiteral("red_sms_mesaji_ekle")), {14, 600, scheme.primary}, this);
    optOut->setObjectName(QStringLiteral("smsRedMesajiEkle"));
    optOut->setCursor(Qt::PointingHandCursor);
    // Stays hidden until setOptOut brings both a code and a number.
    optOut->hide();
    connect(optOut, &QAbstractButton::clicked, this, &SmsCounterPanel::appendOptOut);
    m_optOut = optOut;
    column->addWidget(optOut, 0, Qt::AlignLeading);

    // The counter: characters and language, SMS and the ladder's hint, the warning at the
    // maximum, the note on Turkish letters.
    m_counter = new QWidget(this);
    m_counter->setObjectName(QStringLiteral("smsSayac"));
    m_counter->setAttribute(Qt::WA_StyledBackground);
    auto *counterColumn = new QVBoxLayout(m_counter);
    counterColumn->setContentsMargins(12, 10, 12, 10);
    counterColumn->setSpacing(6);
    auto *firstRow = new QHBoxLayout;
    m_chars = counterpanel::text({}, widget::style::font(14, 700), m_counter);
    m_chars->setObjectName(QStringLiteral("smsSayacKarakter"));
    firstRow->addWidget(m_chars, 1);
    // Gets no colours here; refresh sets them together with those of the counter box, so the two
    // match.
    m_badge = new QLabel(m_counter);
    m_badge->setObjectName(QStringLiteral("smsSayacDil"));
    m_badge->setFont(widget::style::font(11, 700));
    firstRow->addWidget(m_badge, 0, Qt::AlignTrailing);
    counterColumn->addLayout(firstRow);
    auto *secondRow = new QHBoxLayout;
    secondRow->setSpacing(6);
    secondRow->addWidget(
        counterpanel::icon(QStringLiteral("sms"), scheme.textColor(), 18, m_counter));
    m_smsSize = new QLabel(m_counter);
    m_smsSize->setObjectName(QStringLiteral("smsSayacBoyut"));
    m_smsSize->setFont(widget::style::font(14, 600));
    secondRow->addWidget(m_smsSize);
    m_hint = new QLabel(m_counter);
    m_hint->setObjectName(QStringLiteral("smsSayacIpucu"));
    m_hint->setFont(widget::style::font(12));
    m_hint->setStyleSheet(
        QStringLiteral("color:%1;")
            .arg(counterpanel::hex(widget::style::withOpacity(scheme.textColor(), 0.55))));
    secondRow->addWidget(m_hint);
    secondRow->addStretch(1);
    counterColumn->addLayout(secondRow);

    // A child of the counter box, so it disappears with the box when the message is empty,
    // whatever its own visibility.
    m_warning = new QWidget(m_counter);
    m_warning->setObjectName(QStringLiteral("smsSayacUyari"));
    m_warning->setAttribute(Qt::WA_StyledBackground);
    const QColor red = tmpl::Template::colorRed();
    m_warning->setStyleSheet(
        QStringLiteral("#smsSayacUyari{background:%1;border:1px solid %2;border-radius:5px;}")
            .arg(counterpanel::hex(widget::style::withOpacity(red, 0.1)), counterpanel::hex(red)));
    auto *warningRow = new QHBoxLayout(m_warning);
    warningRow->setContentsMargins(8, 6, 8, 6);
    warningRow->addWidget(counterpanel::icon(QStringLiteral("warning_amber"), red, 18, m_warning));
    auto *warningText =
        counterpanel::text(SmsText::maximumWarning(), widget::style::font(12, 600), m_warning);
    warningText->setStyleSheet(QStringLiteral("color:%1;").arg(counterpanel::hex(red)));
    warningRow->addWidget(warningText, 1);
    counterColumn->addWidget(m_warning);

    m_note = counterpanel::text(SmsText::turkishNote(), widget::style::font(12), m_counter);
    m_note->setObjectName(QStringLiteral("smsSayacNot"));
    counterColumn->addWidget(m_note);
    column->addWidget(m_counter);

    const QColor orange = tmpl::Template::colorOrange();
    // Placed in the panel's column and not in the counter box, which is why refresh has to hide it
    // separately for an empty message.
    m_convert = new QPushButton(
        tmpl::MaterialIcon::icon(QStringLiteral("cleaning_services"), Qt::white, 18),
        SmsText::convertButtonText(), this);
    m_convert->setObjectName(QStringLiteral("smsTemizle"));
    m_convert->setCursor(Qt::PointingHandCursor);
    m_convert->setMinimumHeight(40);
    m_convert->setFont(widget::style::font(14, 600));
    // darker(110) divides the colour's brightness by 1.1 for the hover state: a value of 220
    // becomes 200.
    m_convert->setStyleSheet(
        QStringLiteral("#smsTemizle{background:%1;color:white;border:none;border-radius:6px;"
                       "padding:0 16px;}#smsTemizle:hover{background:%2;}")
            .arg(counterpanel::hex(orange), counterpanel::hex(orange.darker(110))));
    connect(m_convert, &QPushButton::clicked, this, &SmsCounterPanel::convertToEnglish);
    column->addWidget(m_convert, 0, Qt::AlignLeading);

    // Connected last, since refresh touches every widget built above. The direct call covers text
    // the controller already holds, for which no signal will come. Its `measured` goes out before
    // an owner can connect, so a listener added later first hears of the next change.
    connect(message, &widget::TextController::textChanged, this, &SmsCounterPanel::refresh);
    refresh();
}

// May be called repeatedly, as the single-SMS page does on each refresh. One missing value is
// enough to hide the button: a code with an empty number leaves it hidden. Text already in the
// message is not touched.
void SmsCounterPanel::setOptOut(const QString &kod, const QString &numara)
{
    m_kod = kod;
    m_numara = numara;
    m_optOut->setVisible(!kod.isEmpty() && !numara.isEmpty());
}

// Adds no separator of its own, so any space or line break before the sentence has to come from
// optOutSentence. The button is visible only when both values are filled, so a press does not
// build the sentence from blanks.
void SmsCounterPanel::appendOptOut()
{
    m_message->setText(m_message->text() + SmsText::optOutSentence(m_kod, m_numara));
}

// Once the new text no longer measures as Turkish, refresh hides the button that called this.
void SmsCounterPanel::convertToEnglish()
{
    m_message->setText(SmsText::toEnglishLetters(m_message->text()));
    // Replacing the whole text can leave the cursor at the beginning; moving it to the end lets
    // the operator go on typing there. The field may have no multi-line editor, hence the check.
    if (QPlainTextEdit *edit = m_field->textEdit())
        edit->moveCursor(QTextCursor::End);
    core::MessageDialog::show(SmsText::convertedToast(), core::MessageDialogType::success);
}

// The labels are written even for an empty message; only visibility depends on the character
// count, so the box is up to date the moment it appears.
void SmsCounterPanel::refresh()
{
    m_measure = SmsText::measure(m_message->text());
    const bool turkish = m_measure.isTurkish;
    const bool shown = m_measure.charCount > 0;
    // Style sheets are costly to apply, and this runs on every text change, so colours are set
    // only when the language flips. m_painted forces the first pass, where m_paintedTurkish could
    // match by chance. For example, three runs measured as not Turkish, not Turkish, Turkish paint
    // green, nothing, then orange.
    if (!m_painted || m_paintedTurkish != turkish) {
        m_painted = true;
        m_paintedTurkish = turkish;
        const QColor color = turkish ? tmpl::Template::colorOrange() : tmpl::Template::colorGreen();
        m_counter->setStyleSheet(
            QStringLiteral("#smsSayac{background:%1;border:1px solid %2;border-radius:8px;}")
                .arg(counterpanel::hex(widget::style::withOpacity(color, 0.12)),
                     counterpanel::hex(color)));
        m_badge->setStyleSheet(
            QStringLiteral("background:%1;color:white;border-radius:4px;padding:2px 8px;")
                .arg(counterpanel::hex(color)));
    }
    m_chars->setText(SmsText::totalCharsText(m_measure.charCount));
    m_badge->setText(SmsText::languageBadge(turkish));
    m_smsSize->setText(SmsText::smsSizeText(m_measure.smsCount));
    m_hint->setText(SmsText::ladderHint(turkish));
    // Appears on reaching the maximum, not only beyond it: a message of kMaxSmsCount - 1 SMS shows
    // no warning, one of exactly kMaxSmsCount does.
    m_warning->setVisible(m_measure.smsCount >= SmsText::kMaxSmsCount);
    m_note->setVisible(turkish);
    m_counter->setVisible(shown);
    m_convert->setVisible(shown && turkish);
    // Sent last, so a listener finds the panel already showing the same figures. It goes out on
    // every run, even when the measurement has not changed.
    emit measured(m_measure);
}

} // namespace sms
