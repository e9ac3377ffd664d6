/*
 * Builds the form text field, a labelled setting with an update button, and a small captioned
 * frame. The field hosts either a QLineEdit or a QPlainTextEdit, chosen once from the greatest
 * line count, and paints its own fill and border behind that transparent editor. The constructor
 * settles decoration, keyboard hints and filters before `buildEditor` reads them, so that order
 * matters. User edits flow from the editor to the controller, the counter and then `onChange`;
 * controller changes flow back into the editor without calling `onChange`. The controller is held
 * weakly, so the field goes on working without one.
 */
#include "widget/input/s_text_input.h"

#include "core/i18n/lang.h"
#include "widget/button/s_button.h"
#include "widget/input/input.h"
#include "widget/input/input_formatters.h"
#include "widget/model/text_controller.h"

#include <QAbstractTextDocumentLayout>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyle>
#include <QTextBlock>
#include <QVBoxLayout>

namespace widget {

namespace {

constexpr Qt::InputMethodHints numericKeyboard = Qt::ImhFormattedNumbersOnly;

// Paints from back to front: shadow, fill, border. An invalid colour skips its own layer, so a
// decoration with no colours set leaves the box empty.
void paintDecoration(QPainter &p, const QRectF &box, const InputDecoration &d, bool focused,
                     bool enabled)
{
    p.setRenderHint(QPainter::Antialiasing);
    if (d.shadowColor.isValid())
        style::paintShadow(p, box, d.radius, d.shadowColor, 1, 2);
    QPainterPath path;
    path.addRoundedRect(box, d.radius, d.radius);
    if (d.fillColor.isValid())
        p.fillPath(path, d.fillColor);
    QColor color = d.borderColor;
    qreal width = d.borderWidth;
    // Disabled is tested before focus, so a disabled field never shows the focus border. Without a
    // disabled colour it keeps the normal border.
    if (!enabled && d.disabledBorderColor.isValid()) {
        color = d.disabledBorderColor;
    } else if (enabled && focused) {
        if (d.focusedBorderColor.isValid())
            color = d.focusedBorderColor;
        // The focused width applies even when no focused colour is set; the border then keeps its
        // colour and changes only in thickness.
        width = d.focusedBorderWidth;
    }
    if (!color.isValid() || width <= 0)
        return;
    p.setPen(QPen(color, width));
    p.setBrush(Qt::NoBrush);
    // A pen is centred on its path, so the outline moves in by half its width to stay inside the
    // box. A width of 2 gives an inset of 1.
    const qreal inset = width / 2;
    p.drawRoundedRect(box.adjusted(inset, inset, -inset, -inset), d.radius, d.radius);
}

} // namespace

QString STextInput::hintShown(const QString &hint)
{
    if (hint.isEmpty())
        return {};
    // An optional sign and a digit, followed only by digits, dots and commas, count as a figure.
    // "1440" and "-1,5" are returned as they are, while "12 ay" fails on the space and is looked
    // up as a key. The expression is static, so it is compiled once.
    static const QRegularExpression figure(QStringLiteral("^[-+]?[0-9][0-9.,]*$"));
    return figure.match(hint).hasMatch() ? hint : core::Lang::txt(hint);
}

InputDecoration STextInput::themeDecoration(const Options &options)
{
    const SchemeColors scheme = style::scheme();
    InputDecoration d;
    d.hintText = hintShown(options.hintText);
    d.prefixIcon = options.prefixIcon;
    d.prefix = options.prefix;
    d.suffix = options.suffix;
    d.suffixIcon = options.suffixIcon;
    d.fillColor = scheme.surface;
    d.borderColor = scheme.outline;
    d.borderWidth = 1;
    d.focusedBorderColor = scheme.primary;
    d.focusedBorderWidth = 2;
    // The disabled border takes the fill colour, so it disappears into the field.
    d.disabledBorderColor = scheme.surface;
    d.radius = 6;
    return d;
}

STextInput::STextInput(TextController *controller, Options options, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_options(std::move(options))
{
    // A caller's decoration replaces the themed one as a whole. The hint, prefix and suffix
    // entries of the options are then not used, and the decoration's own hint is shown without
    // translation.
    m_decoration =
        m_options.inputDecoration ? *m_options.inputDecoration : themeDecoration(m_options);
    const int maxLine = m_options.maxLine.value_or(1);
    // The keyboard starts from the line count, and the caller's choice replaces it. Number and
    // money mode below replace both.
    m_keyboard = maxLine > 1 ? Qt::ImhMultiLine : Qt::ImhNone;
    if (m_options.keyboardType)
        m_keyboard = *m_options.keyboardType;

    QList<QValidator *> formatters = m_options.inputFormatters;
    // Number mode gives way to the caller's filters: when there are any, it changes neither the
    // filters nor the keyboard.
    if (m_options.numberInput && m_options.inputFormatters.isEmpty()) {
        formatters = decimalEntryFormatters(this);
        m_keyboard = numericKeyboard;
    }
    // Money mode comes last, so it wins over number mode and over the caller's filters.
    if (m_options.moneyInput) {
        formatters = decimalEntryFormatters(this);
        m_keyboard = numericKeyboard;
    }
    // The caller's filters become the field's even when money mode sets them aside.
    for (QValidator *formatter : m_options.inputFormatters + formatters) {
        // A filter that already has an owner keeps it. Without money mode the joined list names
        // the caller's filters twice, and the second pass finds the parent already set.
        if (!formatter->parent())
            formatter->setParent(this);
    }
    // The chain stays null when there are no filters, and the code that uses it tests for that.
    if (!formatters.isEmpty())
        m_chain = new FormatterChain(formatters, this);
    // These hints are added to those chosen above, so a hidden number field keeps its numeric
    // keyboard.
    if (m_options.obscureText) {
        // No predictions and no smart punctuation on a hidden text.
        m_keyboard |= Qt::ImhHiddenText | Qt::ImhSensitiveData | Qt::ImhNoPredictiveText |
                      Qt::ImhNoAutoUppercase;
    }
    buildEditor();
    setEnabled(m_options.enabled);
    style::followTheme(this, [this] {
        // Only colours are refreshed. Widths stay as they were because the layout margins were
        // computed from them, and the hint and side widgets are already in place. A caller's
        // decoration keeps its colours and is just repainted.
        if (!m_options.inputDecoration) {
            const InputDecoration fresh = themeDecoration(m_options);
            m_decoration.fillColor = fresh.fillColor;
            m_decoration.borderColor = fresh.borderColor;
            m_decoration.focusedBorderColor = fresh.focusedBorderColor;
            m_decoration.disabledBorderColor = fresh.disabledBorderColor;
        }
        update();
    });
}

void STextInput::buildEditor()
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    m_frame = new QWidget(this);
    auto *row = new QHBoxLayout(m_frame);
    // Room is kept for the thicker of the two borders, so the text does not shift on focus. With
    // the theme's widths of 1 and 2, `pad` is 2 and the margins are 10 at the sides and 4 above
    // and below.
    const int pad =
        int(std::ceil(std::max(m_decoration.borderWidth, m_decoration.focusedBorderWidth)));
    row->setContentsMargins(pad + 8, pad + 2, pad + 8, pad + 2);
    row->setSpacing(6);
    if (m_decoration.prefixIcon)
        row->addWidget(m_decoration.prefixIcon);
    if (m_decoration.prefix)
        row->addWidget(m_decoration.prefix);

    const TextStyle textStyle = m_options.style.value_or(TextStyle{});
    const int maxLine = m_options.maxLine.value_or(1);
    QWidget *editorWidget = nullptr;
    if (maxLine > 1) {
        m_multi = new QPlainTextEdit(m_frame);
        m_multi->setFrameShape(QFrame::NoFrame);
        m_multi->setPlaceholderText(m_decoration.hintText);
        m_multi->setReadOnly(m_options.readOnly);
        // Tab moves to the next field instead of typing a tab character.
        m_multi->setTabChangesFocus(true);
        m_multi->viewport()->setAutoFillBackground(false);
        m_multi->setStyleSheet(QStringLiteral("QPlainTextEdit{background:transparent;}"));
        m_multi->setFont(style::font(textStyle));
        if (m_controller)
            m_multi->setPlainText(m_controller->text());
        // Read back from the editor, not from the controller, because the document normalises line
        // breaks. This is the text restored when the first edit is refused.
        m_multiText = m_multi->toPlainText();
        m_multiCursor = int(m_multiText.size());
        // Connected after the initial text is set, so filling the field does not count as an edit.
        connect(m_multi, &QPlainTextEdit::textChanged, this, &STextInput::onMultiLineEdited);
        editorWidget = m_multi;
    } else {
        m_line = new QLineEdit(m_frame);
        m_line->setFrame(false);
        m_line->setStyleSheet(QStringLiteral("QLineEdit{background:transparent;}"));
        m_line->setPlaceholderText(m_decoration.hintText);
        m_line->setReadOnly(m_options.readOnly);
        m_line->setFont(style::font(textStyle));
        if (m_options.obscureText)
            m_line->setEchoMode(QLineEdit::Password);
        if (m_options.maxLength)
            m_line->setMaxLength(*m_options.maxLength);
        if (m_chain)
            m_line->setValidator(m_chain);
        if (m_controller)
            m_line->setText(m_controller->text());
        // `textEdited` fires only for the user's edits, not for `setText`, so a change coming from
        // the controller does not return to it or reach `onChange`.
        connect(m_line, &QLineEdit::textEdited, this, [this](const QString &text) {
            if (m_controller)
                m_controller->setText(text);
            updateCounter();
            if (m_options.onChange)
                m_options.onChange(text);
        });
        // With a validator set, Qt emits `returnPressed` only for text the validator finds
        // acceptable, so the filter chain also decides whether `onSubmit` runs.
        connect(m_line, &QLineEdit::returnPressed, this, [this] {
            if (m_options.onSubmit)
                m_options.onSubmit(m_line->text());
        });
        editorWidget = m_line;
    }
    editorWidget->setInputMethodHints(m_keyboard);
    editorWidget->installEventFilter(this);
    // Focus given to the field itself goes to the editor inside it.
    setFocusProxy(editorWidget);
    if (const TextStyle s = textStyle; s.color.isValid()) {
        QPalette palette = editorWidget->palette();
        palette.setColor(QPalette::Text, s.color);
        editorWidget->setPalette(palette);
    }
    row->addWidget(editorWidget, 1);
    if (m_decoration.suffix)
        row->addWidget(m_decoration.suffix);
    if (m_decoration.suffixIcon) {
        // Raises the smallest size to 20 by 20 without shrinking a larger one: a minimum of 30 by
        // 10 becomes 30 by 20.
        m_decoration.suffixIcon->setMinimumSize(
            m_decoration.suffixIcon->minimumSize().expandedTo(QSize(20, 20)));
        row->addWidget(m_decoration.suffixIcon);
    }
    column->addWidget(m_frame);
    if (m_options.maxLength) {
        m_counter = new QLabel(this);
        m_counter->setFont(style::font(11));
        m_counter->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
        column->addWidget(m_counter);
        updateCounter();
    }
    if (m_controller) {
        connect(m_controller, &TextController::textChanged, this, [this](const QString &text) {
            // The field's own edits come back through this signal with the same text. Setting it
            // again would lose the cursor position and the undo history.
            if (text == this->text())
                return;
            if (m_line) {
                m_line->setText(text);
            } else {
                // `setPlainText` emits `textChanged` at once; the flag makes `onMultiLineEdited`
                // ignore it, so no filter or callback runs for a controller change.
                m_applying = true;
                m_multi->setPlainText(text);
                m_multiText = m_multi->toPlainText();
                m_applying = false;
                fitLines();
            }
            updateCounter();
        });
    }
    if (m_multi)
        fitLines();
}

QWidget *STextInput::editor() const
{
    return m_line ? static_cast<QWidget *>(m_line) : static_cast<QWidget *>(m_multi);
}

QString STextInput::text() const
{
    return m_line ? m_line->text() : m_multi->toPlainText();
}

QList<QValidator *> STextInput::formatters() const
{
    return m_chain ? m_chain->formatters() : QList<QValidator *>{};
}

// QPlainTextEdit has no validator or length limit, so the edit is judged after it has happened. A
// refused text is replaced by the last accepted one, and a text rewritten by the filters is
// written back. With a limit of 10, an eleventh character brings back the previous ten, and
// neither the controller nor `onChange` hears of it.
void STextInput::onMultiLineEdited()
{
    if (m_applying)
        return;
    QString candidate = m_multi->toPlainText();
    int pos = m_multi->textCursor().position();
    bool keep = !m_options.maxLength || candidate.size() <= *m_options.maxLength;
    // The chain may change both `candidate` and `pos`. Only an invalid verdict refuses the edit,
    // so an intermediate text such as a half-typed number stays.
    if (keep && m_chain)
        keep = m_chain->validate(candidate, pos) != QValidator::Invalid;
    m_applying = true;
    if (!keep) {
        m_multi->setPlainText(m_multiText);
        pos = m_multiCursor;
    } else if (candidate != m_multi->toPlainText()) {
        m_multi->setPlainText(candidate);
    }
    // `setPlainText` puts the cursor at the start, so it is moved back here. The clamp keeps the
    // position within the text now shown.
    if (m_multi->textCursor().position() != pos) {
        QTextCursor cursor = m_multi->textCursor();
        cursor.setPosition(std::clamp(pos, 0, int(m_multi->toPlainText().size())));
        m_multi->setTextCursor(cursor);
    }
    m_applying = false;
    fitLines();
    if (!keep)
        return;
    // The accepted state is stored before the controller and `onChange` are told, since either may
    // set a new text from within the call.
    m_multiText = candidate;
    m_multiCursor = pos;
    if (m_controller)
        m_controller->setText(candidate);
    updateCounter();
    if (m_options.onChange)
        m_options.onChange(candidate);
}

void STextInput::updateCounter()
{
    if (!m_counter)
        return;
    // Shown as "3/10". The counter exists only when a greatest length is set, so the dereference
    // has a value.
    m_counter->setText(QString::number(text().size()) + u'/' +
                       QString::number(*m_options.maxLength));
}

void STextInput::fitLines()
{
    if (!m_multi)
        return;
    const int minLine = std::max(1, m_options.minLine.value_or(1));
    // The upper limit is raised to the lower one, because `std::clamp` needs ordered bounds.
    // Limits of 2 and 5 with 7 lines in use give 5 lines; limits of 3 and 2 give 3.
    const int maxLine = std::max(minLine, m_options.maxLine.value_or(1));
    // The plain-text layout measures its document in lines, wrapped lines included.
    const int used = int(std::ceil(m_multi->document()->documentLayout()->documentSize().height()));
    m_lines = std::clamp(used, minLine, maxLine);
    const int margin = int(m_multi->document()->documentMargin());
    // For 5 lines with a spacing of 16 and a document margin of 4, the height is 80 + 8 + 2 = 90.
    // Longer text scrolls inside the editor.
    m_multi->setFixedHeight(m_lines * m_multi->fontMetrics().lineSpacing() + 2 * margin + 2);
}

// Leaves out the counter below, so the border surrounds only the editor row.
QRect STextInput::frameRect() const
{
    return m_frame ? m_frame->geometry() : rect();
}

void STextInput::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    paintDecoration(p, QRectF(frameRect()), m_decoration, m_focused, isEnabled());
}

bool STextInput::eventFilter(QObject *watched, QEvent *event)
{
    // Focus belongs to the inner editor, so the field learns of it here and repaints its border.
    if (watched == editor() &&
        (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        m_focused = event->type() == QEvent::FocusIn;
        update();
    }
    // The height set by `fitLines` can itself cause a resize. The repeated call then sets the same
    // height, which causes no further one.
    if (watched == m_multi && event->type() == QEvent::Resize)
        fitLines();
    return QWidget::eventFilter(watched, event);
}

void STextInput::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::EnabledChange)
        update();
    QWidget::changeEvent(event);
}

void STextInput::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Focus is taken on the first show only, so hiding and showing the field again does not pull
    // focus from another one.
    if (m_options.autoFocus && !m_autoFocusDone) {
        m_autoFocusDone = true;
        editor()->setFocus(Qt::OtherFocusReason);
    }
}

// `m_current` starts as the given value and follows each edit. The button hands it over, so saving
// without an edit passes the initial value.
STextEditInput::STextEditInput(const QString &value, const QString &label,
                               std::function<void(QString)> onSave, bool obscureText,
                               QWidget *parent)
    : QWidget(parent)
    , m_current(value)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->setAlignment(Qt::AlignTop);
    if (!label.isEmpty()) {
        m_label = new QLabel(label, this);
        m_label->setFont(style::font(14, 700));
        column->addWidget(m_label);
        column->addSpacing(5);
    }
    auto *row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    m_field = Input::TextInputNoController(value, [this](const QString &text) { m_current = text; },
                                           {.obscureText = obscureText});
    m_field->setParent(this);
    row->addWidget(m_field, 1);
    m_button = new SButton(core::Lang::txt(QStringLiteral("guncelle")),
                           {.onTab =
                                [this, onSave = std::move(onSave)] {
                                    if (onSave)
                                        onSave(m_current);
                                }},
                           this);
    row->addWidget(m_button);
    column->addLayout(row);
    // The widget may not grow taller than its size hint, so spare height in a form goes elsewhere.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Maximum);
}

QLineEdit *STextEditInput::lineEdit() const
{
    return m_field->lineEdit();
}

SInputDecoration::SInputDecoration(QWidget *child, const QString &label, std::optional<int> width,
                                   std::optional<int> height, QWidget *parent)
    : QWidget(parent)
    , m_label(label)
    , m_child(child)
{
    // The box is the frame's; the 5 above and below are padding outside it.
    setFixedSize(width.value_or(120), height.value_or(40) + 10);
    auto *layout = new QVBoxLayout(this);
    // The 7 above and below is the 5 of outer padding plus 2 inside the frame. The child may be
    // null, which leaves an empty frame.
    layout->setContentsMargins(2, 7, 2, 7);
    if (child)
        layout->addWidget(child);
    style::followTheme(this);
}

void SInputDecoration::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The extra 0.25 is half the 0.5 pen, so the stroke's outer edge lies exactly on the frame's
    // box: 50 - 10.5 = 39.5, plus 0.25 on each side, is 40.
    const QRectF box = QRectF(rect()).adjusted(0.25, 5.25, -0.25, -5.25);
    const SchemeColors scheme = style::scheme();
    TextStyle caption = style::labelSmall();
    caption.size = 7;
    p.setFont(style::font(caption));
    p.setPen(scheme.textColor());
    const QRectF captionBox = box.adjusted(7, 1, -7, 0);
    // The alignment is resolved for the layout direction, so the caption sits at the right, or at
    // the left in a right-to-left window.
    p.drawText(captionBox,
               int(QStyle::visualAlignment(layoutDirection(), Qt::AlignTrailing | Qt::AlignTop)),
               m_label);
    p.setPen(QPen(scheme.primary, 0.5));
    p.drawRoundedRect(box, 5, 5);
}

} // namespace widget
