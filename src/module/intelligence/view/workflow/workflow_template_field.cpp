/*
 * Edits a text with {{name}} placeholders and shows under it how the text reads with sample
 * values. The free functions do the text work without touching a widget; the field calls them and
 * keeps the font, height and preview in step. Typing arrives through edited(), a chosen field
 * through insert(), and both refresh the preview, then fit the height, then emit changed. The
 * m_setting flag keeps the second path from setting off the first.
 */
#include "module/intelligence/view/workflow/workflow_template_field.h"

#include "core/i18n/lang.h"
#include "widget/layout/flow_layout.h"

#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace intelligence::workflow {

using core::Lang;

namespace {

// The name is one or more characters other than "}", so "{{}}" and a still open "{{lead" are no
// placeholders. The expression is built on first use and shared.
const QRegularExpression &placeholderPattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\{\\{([^}]+)\\}\\}"));
    return pattern;
}

// Samples that read the same in every interface language. They serve the preview only and never
// enter the edited text.
const QHash<QString, QString> &sampleValues()
{
    static const QHash<QString, QString> samples = {
        {QStringLiteral("leadId"), QStringLiteral("L-1024")},
        {QStringLiteral("lead.name"), QStringLiteral("Ayşe Yılmaz")},
        {QStringLiteral("lead.score"), QStringLiteral("80")},
        {QStringLiteral("lead.owner"), QStringLiteral("Mehmet Demir")},
        {QStringLiteral("lead.gsmNo"), QStringLiteral("05321234567")},
        {QStringLiteral("lead.email"), QStringLiteral("ayse@ornek.com")},
        {QStringLiteral("userId"), QStringLiteral("U-2048")},
        {QStringLiteral("user.name"), QStringLiteral("Mehmet Demir")},
        {QStringLiteral("user.email"), QStringLiteral("mehmet@ornek.com")},
        {QStringLiteral("user.gsmNo"), QStringLiteral("05331234567")},
        {QStringLiteral("user.branch"), QStringLiteral("Kadıköy")},
        {QStringLiteral("paymentId"), QStringLiteral("P-4096")},
        {QStringLiteral("payment.amount"), QStringLiteral("1.250,00 ₺")},
    };
    return samples;
}

// The sample values that are words of the interface language, by their catalogue keys.
const QHash<QString, QString> &sampleTextKeys()
{
    static const QHash<QString, QString> keys = {
        {QStringLiteral("lead.status"), QStringLiteral("wf_sample_status")},
        {QStringLiteral("lead.oldStatus"), QStringLiteral("c_new")},
        {QStringLiteral("lead.source"), QStringLiteral("wf_sample_source")},
        {QStringLiteral("payment.type"), QStringLiteral("wf_sample_payment_type")},
    };
    return keys;
}

// Words of the interface language are looked up first, on each call. A name found in neither table
// is shown in guillemets: "city" gives «city», so the preview still shows where a value will
// stand.
QString sampleValue(const QString &name)
{
    if (const auto key = sampleTextKeys().constFind(name); key != sampleTextKeys().constEnd())
        return Lang::txt(key.value());
    return sampleValues().value(name, QStringLiteral("«") + name + QStringLiteral("»"));
}

} // namespace

bool hasTemplate(const QString &text)
{
    return placeholderPattern().match(text).hasMatch();
}

// Copies the text between the matches and puts a sample in place of each match: "No {{leadId}}!"
// becomes "No L-1024!".
QString templatePreview(const QString &text)
{
    QString out;
    qsizetype last = 0;
    QRegularExpressionMatchIterator it = placeholderPattern().globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.mid(last, match.capturedStart() - last);
        // Blanks inside the braces do not matter: "{{ leadId }}" finds the same sample as
        // "{{leadId}}".
        const QString name = match.captured(1).trimmed();
        out += sampleValue(name);
        last = match.capturedEnd();
    }
    // The rest after the last match; with no match at all this is the whole text.
    return out + text.mid(last);
}

// Puts the placeholder at the cursor and returns the new text with the cursor just behind it. A
// cursor outside the text, such as -1, means the end.
Inserted insertField(const QString &text, int cursor, const QString &name)
{
    const int at = cursor < 0 || cursor > text.size() ? int(text.size()) : cursor;
    // Braces already typed before the cursor are used rather than doubled: "Hi {{" with cursor 5
    // and "userId" gives "Hi {{userId}}" with cursor 13. The test for 2 keeps the lookup from
    // starting before the text.
    const bool opened = at >= 2 && text.mid(at - 2, 2) == u"{{";
    const QString inserted =
        (opened ? QString() : QStringLiteral("{{")) + name + QStringLiteral("}}");
    return {text.left(at) + inserted + text.mid(at), at + int(inserted.size())};
}

// The initial value goes into the editor before textChanged is connected, so building the field
// emits no change. The preview and height are therefore set once by hand at the end.
TemplateTextField::TemplateTextField(const QString &value, const QStringList &fields,
                                     bool multiline, QWidget *parent)
    : QWidget(parent)
    , m_multiline(multiline)
    , m_edit(new QPlainTextEdit(value, this))
    , m_preview(new QLabel(this))
    , m_menu(new QMenu(this))
    , m_fields(fields)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(4);
    auto *row = new QHBoxLayout;
    row->setSpacing(4);
    m_edit->setPlaceholderText(QStringLiteral("{{alan}} kullanabilirsiniz"));
    // Placeholders read left to right in every language.
    m_edit->setLayoutDirection(Qt::LeftToRight);
    // Tab moves on to the next control instead of entering a tab character.
    m_edit->setTabChangesFocus(true);
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The filter is how this widget sees the editor's resizes and its Enter key.
    m_edit->installEventFilter(this);
    row->addWidget(m_edit, 1, Qt::AlignTop);
    for (const QString &field : fields) {
        QAction *action = m_menu->addAction(QStringLiteral("{{") + field + QStringLiteral("}}"));
        // The name is captured by value, since the action outlives the loop and the caller's list.
        connect(action, &QAction::triggered, this, [this, field] { insert(field); });
    }
    // With an empty list there is neither a button nor a row of chips, just the editor and its
    // preview.
    if (!fields.isEmpty()) {
        auto *add = new QPushButton(QStringLiteral("{ }"), this);
        add->setToolTip(Lang::txt(QStringLiteral("wf_add_field")));
        add->setFixedWidth(34);
        connect(add, &QPushButton::clicked, this, &TemplateTextField::openList);
        row->addWidget(add, 0, Qt::AlignTop);
    }
    column->addLayout(row);
    if (!fields.isEmpty()) {
        // One chip per field, wrapping under the input; a tap inserts it at the cursor.
        auto *chips = new QWidget(this);
        chips->setObjectName(QStringLiteral("wfFieldChips"));
        chips->setLayoutDirection(Qt::LeftToRight);
        auto *flow = new widget::FlowLayout(chips, 4, 4);
        flow->setContentsMargins(0, 0, 0, 0);
        for (const QString &field : fields) {
            auto *chip = new QToolButton(chips);
            chip->setText(QStringLiteral("{{") + field + QStringLiteral("}}"));
            // A tap must not take the focus from the editor: insert() uses the focus to tell
            // whether a cursor at position 0 was meant.
            chip->setFocusPolicy(Qt::NoFocus);
            chip->setCursor(Qt::PointingHandCursor);
            chip->setStyleSheet(
                QStringLiteral("QToolButton{font-family:monospace;font-size:11px;padding:1px 6px;"
                               "border:1px solid palette(mid);border-radius:8px;}"));
            connect(chip, &QToolButton::clicked, this, [this, field] { insert(field); });
            flow->addWidget(chip);
        }
        column->addWidget(chips);
    }
    m_preview->setStyleSheet(QStringLiteral(
        "background:#ECFDF5;color:#047857;border-radius:6px;padding:4px;font-family:monospace;"));
    m_preview->setLayoutDirection(Qt::LeftToRight);
    m_preview->setWordWrap(true);
    column->addWidget(m_preview);
    // Before fitHeight(), because the preview step may change the editor's font, which the height
    // is measured with.
    refreshPreview();
    fitHeight();
    connect(m_edit, &QPlainTextEdit::textChanged, this, &TemplateTextField::edited);
}

// Decides from the parameter's name whether it holds a longer text. The comparison respects case
// and accepts the word anywhere in the name, as in "messageText".
bool TemplateTextField::isMultiline(const QString &parameter)
{
    return parameter.contains(u"message") || parameter.contains(u"body") ||
           parameter.contains(u"description");
}

QString TemplateTextField::text() const
{
    return m_edit->toPlainText();
}

bool TemplateTextField::eventFilter(QObject *watched, QEvent *event)
{
    // Wrapping follows the width: the height too.
    if (watched == m_edit && event->type() == QEvent::Resize)
        fitHeight();
    // Returning true swallows the key before the editor gets it; other keys pass on as usual.
    if (watched == m_edit && !m_multiline && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        // A short field holds one paragraph: Enter starts no new line.
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Runs on each change of the editor's text that insert() did not make.
void TemplateTextField::edited()
{
    // insert() refreshes and emits by itself once the cursor is in place; going on here would emit
    // twice.
    if (m_setting)
        return;
    const QString value = text();
    refreshPreview();
    fitHeight();
    emit changed(value);
    // Opens the list when the change leaves the cursor right behind "{{". The field chosen there
    // completes these braces, since insertField does not add them again.
    const int cursor = m_edit->textCursor().position();
    if (cursor >= 2 && value.mid(cursor - 2, 2) == u"{{")
        openList();
}

// Sets the editor's height to its wrapped lines, at least one and at most the limit for its kind;
// longer text scrolls.
void TemplateTextField::fitHeight()
{
    const int limit = m_multiline ? kMultiLines : kShortLines;
    // Counted here: the editor lays its lines out only when it paints them.
    const QFontMetrics metrics = m_edit->fontMetrics();
    const int margin = int(std::ceil(m_edit->document()->documentMargin()));
    // The frame's inside, less a shown scroll bar (the viewport follows only after a resize).
    const QScrollBar *bar = m_edit->verticalScrollBar();
    // At least 1, since before the first layout the width less its margins may be zero or
    // negative.
    const int width = std::max(1, m_edit->contentsRect().width() - 2 * margin -
                                      (bar->isVisible() ? bar->width() : 0));
    const QString value = text();
    // An empty text still gets the height of one line. The rectangle is made very tall so that
    // only its width shapes the wrapping.
    const int textHeight =
        value.isEmpty()
            ? metrics.lineSpacing()
            : metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, value).height();
    // Rounds up to whole lines: with a spacing of 16, a text height of 40 gives (40 + 15) / 16 =
    // 3.
    const int lines =
        std::clamp((textHeight + metrics.lineSpacing() - 1) / metrics.lineSpacing(), 1, limit);
    const QMargins margins = m_edit->contentsMargins();
    const int height =
        lines * metrics.lineSpacing() + 2 * margin + margins.top() + margins.bottom() + 2;
    // Setting the height resizes the editor, which leads back here through eventFilter(). The
    // comparison ends that circle once the height fits.
    if (m_edit->height() != height)
        m_edit->setFixedHeight(height);
}

// Shared by the menu and the chips: rewrites the whole text, then does what edited() would have
// done, except opening the list.
void TemplateTextField::insert(const QString &name)
{
    // A cursor at 0 in an editor without focus most likely was never placed, so the field goes to
    // the end (-1). With focus, or at any later position, the cursor counts.
    const int cursor = m_edit->textCursor().position();
    const Inserted result =
        insertField(text(), m_edit->hasFocus() || cursor > 0 ? cursor : -1, name);
    m_menu->hide();
    // Held only around setPlainText, whose textChanged signal reaches edited() while the call is
    // still running.
    m_setting = true;
    m_edit->setPlainText(result.text);
    m_setting = false;
    // Replacing the whole text loses the cursor position, so it is set again, behind the inserted
    // placeholder, ready for typing on.
    QTextCursor at = m_edit->textCursor();
    at.setPosition(result.cursor);
    m_edit->setTextCursor(at);
    refreshPreview();
    fitHeight();
    emit changed(result.text);
}

// Shows the preview only while the text holds a complete placeholder, and switches the editor's
// font along with it. Call it before fitHeight(), which measures with that font.
void TemplateTextField::refreshPreview()
{
    const QString value = text();
    const bool placeholders = hasTemplate(value);
    m_preview->setVisible(placeholders);
    m_preview->setText(templatePreview(value));
    // A text with placeholders is shown in a fixed-width type.
    QFont font = m_edit->font();
    // The fixed-pitch flag doubles as the record of the current state, so the font is set only
    // when placeholders appear or disappear, not on each key press.
    if (font.fixedPitch() != placeholders) {
        font.setFamily(placeholders ? QStringLiteral("monospace") : QString());
        font.setStyleHint(placeholders ? QFont::Monospace : QFont::AnyStyle);
        font.setFixedPitch(placeholders);
        m_edit->setFont(font);
    }
}

// Opens below the editor's lower left corner. popup() returns at once; the choice arrives later
// through the action's connection to insert().
void TemplateTextField::openList()
{
    m_menu->popup(m_edit->mapToGlobal(QPoint(0, m_edit->height())));
}

} // namespace intelligence::workflow
