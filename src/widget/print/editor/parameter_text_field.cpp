/*
 * Builds a plain text field that sizes itself to its text and can insert parameter placeholders
 * from a menu. Typing reaches the `m_onChanged` callback through `textChanged`. A menu choice goes
 * through `insertAtCursor`, which silences that signal and calls the callback itself. Height
 * follows the text by one route: `sizeHint` clamps the document's line count, `heightForLines`
 * turns it into pixels, and the result is set as the fixed height after edits and after width
 * changes.
 */
#include "widget/print/editor/parameter_text_field.h"

#include "core/i18n/lang.h"
#include "widget/style/style.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QTextBlock>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>
#include <algorithm>

namespace widget {

namespace {

constexpr int kParameterMenuMinWidth = 220;
constexpr int kParameterMenuMaxHeight = 400;
constexpr int kParameterRowHeight = 36;
constexpr IconData kParameterAddIcon{0xe147};
constexpr IconData kParameterCodeIcon{0xe86f};

// One entry of the insert menu: its label over its placeholder, and its hint as a chip.
QWidget *parameterMenuRow(const DynamicParameter &parameter, QWidget *parent)
{
    const SchemeColors colors = style::scheme();
    auto *row = new QWidget(parent);
    row->setFixedHeight(kParameterRowHeight);
    row->setMinimumWidth(kParameterMenuMinWidth);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(12, 0, 12, 0);
    layout->setSpacing(8);
    auto *icon = new QLabel(row);
    icon->setFont(style::font(14));
    icon->setPixmap(style::glyphPixmap(kParameterCodeIcon, colors.primary, 14));
    layout->addWidget(icon);
    auto *texts = new QVBoxLayout;
    texts->setSpacing(0);
    auto *label = new QLabel(parameter.label, row);
    label->setFont(style::font(12, 500));
    texts->addWidget(label);
    auto *placeholder = new QLabel(parameter.placeholder(), row);
    QFont mono = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    mono.setPixelSize(10);
    placeholder->setFont(mono);
    // The same muted palette serves the placeholder line and the hint chip.
    QPalette muted = placeholder->palette();
    muted.setColor(QPalette::WindowText, colors.onSurfaceVariant);
    placeholder->setPalette(muted);
    texts->addWidget(placeholder);
    layout->addLayout(texts, 1);
    if (parameter.hint) {
        auto *chip = new QLabel(*parameter.hint, row);
        chip->setObjectName(QStringLiteral("parameterHint"));
        chip->setFont(style::font(10));
        chip->setPalette(muted);
        chip->setContentsMargins(5, 2, 5, 2);
        chip->setStyleSheet(QStringLiteral("background: %1; border-radius: 3px;")
                                .arg(colors.surfaceVariant.isValid() ? colors.surfaceVariant.name()
                                                                     : colors.surface.name()));
        layout->addWidget(chip);
    }
    return row;
}

} // namespace

// The starting text is set before `textChanged` is connected, so building the field does not call
// `onChanged`.
ParameterAwareTextField::ParameterAwareTextField(const QString &text,
                                                 QList<DynamicParameter> parameters,
                                                 std::function<void(QString)> onChanged,
                                                 int minLines, int maxLines, QWidget *parent)
    : QPlainTextEdit(parent)
    , m_parameters(std::move(parameters))
    , m_onChanged(std::move(onChanged))
    , m_minLines(std::max(1, minLines))
    , m_maxLines(std::max(minLines, maxLines))
{
    setObjectName(QStringLiteral("parameterAwareTextField"));
    setPlainText(text);
    setTabChangesFocus(true);
    const int vertical = m_minLines < 2 ? 8 : 10;
    // The wider right side keeps the text clear of the menu button, which is 28 px wide and sits 2
    // px from the edge.
    const int right = m_parameters.isEmpty() ? 12 : 36;
    // The 4 taken off each side is the margin a text document already keeps around its text by
    // default, so the visible padding comes to the full 12, 36, 8 or 10 px.
    setViewportMargins(12 - 4, vertical - 4, right - 4, vertical - 4);
    setLineWrapMode(m_maxLines == 1 ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
    // Up to its largest height the field grows; beyond it, it scrolls.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Listens to the document rather than the field, so the height also follows a text set while
    // the field's own signals are blocked, as in `insertAtCursor`.
    connect(document(), &QTextDocument::contentsChanged, this,
            [this] { setFixedHeight(sizeHint().height()); });
    setStyleSheet(QStringLiteral("QPlainTextEdit { border: 1px solid %1; border-radius: 4px; }")
                      .arg(style::scheme().outline.isValid() ? style::scheme().outline.name()
                                                             : QStringLiteral("#79747e")));
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        if (m_onChanged)
            m_onChanged(toPlainText());
    });
    if (!m_parameters.isEmpty()) {
        m_button = new QToolButton(this);
        m_button->setObjectName(QStringLiteral("parameterMenuButton"));
        m_button->setToolTip(core::Lang::txt(QStringLiteral("parametre_ekle")));
        m_button->setAutoRaise(true);
        m_button->setIcon(
            QIcon(style::glyphPixmap(kParameterAddIcon, style::scheme().primary, 22)));
        m_button->setIconSize(QSize(22, 22));
        m_button->setFixedSize(28, 28);
        connect(m_button, &QToolButton::clicked, this, [this] {
            // The menu is built anew for each click and frees itself on closing; without that,
            // closed menus would pile up as children of the field.
            QMenu *menu = buildMenu(this);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(m_button->mapToGlobal(QPoint(0, m_button->height())));
        });
    }
    setFixedHeight(sizeHint().height());
}

QMenu *ParameterAwareTextField::buildMenu(QWidget *parent)
{
    auto *menu = new QMenu(parent);
    menu->setObjectName(QStringLiteral("parameterMenu"));
    menu->setMinimumWidth(kParameterMenuMinWidth);
    menu->setMaximumHeight(kParameterMenuMaxHeight);
    for (const DynamicParameter &parameter : std::as_const(m_parameters)) {
        auto *entry = new QWidgetAction(menu);
        // The row widget is what the menu shows. The text and the key set below let an entry be
        // told apart by its action.
        entry->setDefaultWidget(parameterMenuRow(parameter, menu));
        entry->setText(parameter.label);
        entry->setData(parameter.key);
        const QString placeholder = parameter.placeholder();
        connect(entry, &QAction::triggered, this,
                [this, placeholder] { insertAtCursor(placeholder); });
        menu->addAction(entry);
    }
    return menu;
}

// Example: in "Ad: X" with "X" selected (4 to 5), inserting "{{ad}}" gives "Ad: {{ad}}" and puts
// the cursor at 10.
void ParameterAwareTextField::insertAtCursor(const QString &text)
{
    const QString current = toPlainText();
    QTextCursor cursor = textCursor();
    // A field that was never focused has its cursor at 0, which is no choice of the user's; the
    // flag sends the insertion to the end instead.
    int start = m_hadCursor ? cursor.selectionStart() : int(current.size());
    int end = m_hadCursor ? cursor.selectionEnd() : int(current.size());
    start = std::clamp(start, 0, int(current.size()));
    end = std::clamp(end, start, int(current.size()));
    const QString next = current.left(start) + text + current.mid(end);
    {
        // The change is reported once, below, as the whole new text.
        const QSignalBlocker quiet(this);
        setPlainText(next);
    }
    // `setPlainText` moved the cursor back to the start, so it is fetched again and placed behind
    // the inserted text.
    cursor = textCursor();
    cursor.setPosition(start + int(text.size()));
    setTextCursor(cursor);
    // A second insertion now lands behind the first even if the field never gets the focus.
    m_hadCursor = true;
    if (m_onChanged)
        m_onChanged(next);
}

void ParameterAwareTextField::focusInEvent(QFocusEvent *event)
{
    m_hadCursor = true;
    QPlainTextEdit::focusInEvent(event);
}

// The padding must match the one the constructor uses for the viewport margins. Example: one line
// of 16 px with a 1 px frame gives 16 + 16 + 2 + 4 = 38.
int ParameterAwareTextField::heightForLines(int lines) const
{
    const int vertical = m_minLines < 2 ? 8 : 10;
    return fontMetrics().lineSpacing() * lines + 2 * vertical + 2 * frameWidth() + 4;
}

QSize ParameterAwareTextField::sizeHint() const
{
    // With limits of 2 and 5, one line of text still takes the height of two, and nine lines take
    // that of five and scroll.
    const int lines = std::clamp(int(document()->lineCount()), m_minLines, m_maxLines);
    return {240, heightForLines(lines)};
}

QSize ParameterAwareTextField::minimumSizeHint() const
{
    return {120, heightForLines(m_minLines)};
}

void ParameterAwareTextField::resizeEvent(QResizeEvent *event)
{
    QPlainTextEdit::resizeEvent(event);
    // A new width wraps the text anew.
    const int height = sizeHint().height();
    // Setting the height here directly would start a resize inside this one, so it is queued and
    // worked out again when it runs. It settles once the height equals the hint.
    if (height != this->height())
        QMetaObject::invokeMethod(
            this, [this] { setFixedHeight(sizeHint().height()); }, Qt::QueuedConnection);
    if (m_button)
        m_button->move(width() - m_button->width() - 2, 2);
}

} // namespace widget
