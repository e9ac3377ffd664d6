/*
 * Builds the form in which a design layer's properties are edited, with one widget class for each
 * of six layer types; the function at the end picks the class by the layer's runtime type.
 * Controls are filled from the layer while the form is built; a user's edit is written straight
 * into the layer through a captured pointer or reference and then announced through the change
 * callback. The layer therefore has to outlive its form, and the callback can already read the new
 * value. Where controls depend on one another, a refresh step runs between the write and the
 * callback.
 */
#include "widget/print/editor/layer_property_editors.h"

#include "core/i18n/lang.h"
#include "widget/color/color_picker_field.h"
#include "widget/color/font_family_picker.h"
#include "widget/dialog/toast.h"
#include "widget/print/editor/parameter_text_field.h"
#include "widget/style/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace widget {

using core::Lang;

namespace {

// The text is looked up at the moment of the call, so a caption keeps the language it was built in
// until its form is built again. The key is read as Latin-1, one byte per character.
QString editorText(const char *key)
{
    return Lang::txt(QString::fromLatin1(key));
}

// The small caption above every field of a property editor.
QLabel *editorCaption(const char *key, QWidget *parent)
{
    auto *caption = new QLabel(editorText(key), parent);
    caption->setFont(style::font(12, 500));
    QPalette palette = caption->palette();
    // A palette is replaced as a whole, hence the copy that is altered and set back. The colour is
    // the scheme's at this moment.
    palette.setColor(QPalette::WindowText, style::scheme().onSurfaceVariant);
    caption->setPalette(palette);
    return caption;
}

// The key serves as text and as object name, so renaming a key also changes the name the box is
// found by.
QCheckBox *editorSwitch(const char *key, bool checked, std::function<void(bool)> changed,
                        QWidget *parent)
{
    auto *box = new QCheckBox(editorText(key), parent);
    box->setObjectName(QString::fromLatin1(key));
    box->setChecked(checked);
    // Connected after setChecked(), so the starting state does not count as an edit. The box is
    // the connection's context too, so the callback goes when the box goes.
    QObject::connect(box, &QCheckBox::toggled, box, std::move(changed));
    return box;
}

// A slider over `from` … `to` in `steps`, positioned at the value clamped into the range, its
// label showing the stored value (which may lie outside the range).
class EditorSlider : public QWidget
{
public:
    // `from` and `to` must differ and `steps` must be above zero, as the code divides by both the
    // span and the steps. `changed` may be empty: the slider then only moves and updates its
    // label, and the caller listens to slider() itself.
    EditorSlider(double from, double to, int steps, int decimals, double value,
                 std::function<void(double)> changed, QWidget *parent, QString suffix = {})
        : QWidget(parent)
        , m_from(from)
        , m_to(to)
        , m_steps(steps)
        , m_decimals(decimals)
        , m_suffix(std::move(suffix))
    {
        auto *row = new QHBoxLayout(this);
        row->setContentsMargins(0, 0, 0, 0);
        m_slider = new QSlider(Qt::Horizontal, this);
        // The QSlider holds whole step numbers, not values. With -1 … 1 in 200 steps, one step is
        // 0.01.
        m_slider->setRange(0, steps);
        row->addWidget(m_slider, 1);
        m_label = new QLabel(this);
        m_label->setMinimumWidth(40);
        m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        row->addWidget(m_label);
        setValue(value);
        connect(m_slider, &QSlider::valueChanged, this, [this, changed](int position) {
            // Step to value: with 0 … 20 in 40 steps, position 5 gives 0 + 20 * 5 / 40 = 2.5. The
            // span is a double, so nothing is lost to integer division.
            const double value = m_from + (m_to - m_from) * position / m_steps;
            m_label->setText(text(value));
            if (changed)
                changed(value);
        });
    }
    // Shows `value` without calling `changed`: the knob goes to the nearest step, the label takes
    // the value as given.
    void setValue(double value)
    {
        // Without the blocker, moving the knob would report the clamped and rounded step value as
        // an edit: a stored 25 shown in a 0 … 20 slider would be overwritten with 20.
        const QSignalBlocker quiet(m_slider);
        // min and max keep the bounds in the order std::clamp requires, even for a slider running
        // from a high value to a low one.
        const double clamped = std::clamp(value, std::min(m_from, m_to), std::max(m_from, m_to));
        // Value to nearest step: 0.25 in -1 … 1 with 200 steps gives 1.25 / 2 * 200 = 125.
        m_slider->setValue(int(std::lround((clamped - m_from) / (m_to - m_from) * m_steps)));
        m_label->setText(text(value));
    }
    // For callers that connect a handler of their own and want the raw step number. Such a handler
    // runs after the one connected in the constructor, so the label has already changed by then.
    QSlider *slider() const { return m_slider; }
    QLabel *label() const { return m_label; }

private:
    QString text(double value) const { return QString::number(value, 'f', m_decimals) + m_suffix; }
    double m_from;
    double m_to;
    int m_steps;
    // Digits after the point in the label only; the value passed on is not rounded to them.
    int m_decimals;
    QString m_suffix;
    QSlider *m_slider = nullptr;
    QLabel *m_label = nullptr;
};

// The text buttons and toggles of the editors, in the scheme's text colours (the kit's button
// look would draw their text white on the panel).
void editorButtonLook(QAbstractButton *button)
{
    // Read once, so a button built before the scheme changes keeps the earlier colours.
    const SchemeColors colors = style::scheme();
    button->setStyleSheet(
        QStringLiteral(
            "QToolButton, QPushButton { color: %1; background: transparent; border: none;"
            " padding: 4px 6px; border-radius: 4px; }"
            "QToolButton:checked { color: %2; background: %3; }")
            .arg(colors.onSurface.name(), colors.onPrimary.name(), colors.primary.name()));
}

QPushButton *editorTextButton(const char *key, QWidget *parent)
{
    auto *button = new QPushButton(editorText(key), parent);
    button->setObjectName(QString::fromLatin1(key));
    button->setCursor(Qt::PointingHandCursor);
    editorButtonLook(button);
    return button;
}

// `tooltip` is a text key and becomes the object name as well. The button starts unchecked; a
// caller that listens to toggled() must set the stored state before connecting, or that would
// count as an edit.
QToolButton *editorToggle(IconData icon, const char *tooltip, QWidget *parent)
{
    auto *button = new QToolButton(parent);
    editorButtonLook(button);
    button->setObjectName(QString::fromLatin1(tooltip));
    button->setToolTip(editorText(tooltip));
    button->setCheckable(true);
    button->setAutoRaise(true);
    button->setIcon(QIcon(style::glyphPixmap(icon, style::scheme().onSurface, 20)));
    return button;
}

// Constructing the layout with the editor installs it there, so the editor owns the layout and
// becomes the parent of the widgets added to it.
QVBoxLayout *editorColumn(QWidget *editor)
{
    auto *column = new QVBoxLayout(editor);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(8);
    return column;
}

// A colour field on a stored ARGB value: a chosen colour is stored and shown.
ColorPickerField *editorColorField(const char *key, qint64 *value, std::function<void()> changed,
                                   QWidget *parent)
{
    // The callback has to reach the very field it is being passed to, so it captures a shared
    // holder that is filled once the field exists. The QPointer inside does not keep the field
    // alive and turns null when the field is deleted.
    auto field = std::make_shared<QPointer<ColorPickerField>>();
    auto *color = new ColorPickerField(
        editorText(key), argbColor(*value),
        [field, value, changed = std::move(changed)](QColor chosen) {
            *value = argbValue(chosen);
            // Null until the holder is filled and again after the field is gone.
            if (*field)
                (*field)->setColor(chosen);
            // Called last, so that the listener finds the new colour in `value`.
            changed();
        },
        parent);
    color->setObjectName(QString::fromLatin1(key));
    *field = color;
    return color;
}

// The rows of preview values of a text's placeholder keys, kept in step with the text: a key
// that appears gets its row (and an empty entry in the parameters when it has none), a key
// that goes loses its row but keeps its entry. Rows of keys that stay are left as they are.
class ParameterRows : public QWidget
{
public:
    // The rows write straight into `parameters`, which must outlive them. `emptyNote` adds a line
    // shown while the text has no keys; without it the whole widget, caption included, is hidden
    // in that case.
    ParameterRows(TasarimParameters *parameters, std::function<void()> changed, bool emptyNote,
                  QWidget *parent)
        : QWidget(parent)
        , m_parameters(parameters)
        , m_changed(std::move(changed))
    {
        setObjectName(QStringLiteral("parameterRows"));
        m_column = new QVBoxLayout(this);
        m_column->setContentsMargins(0, 0, 0, 0);
        m_column->setSpacing(6);
        m_column->addWidget(editorCaption("onizleme_parametreleri", this));
        if (emptyNote) {
            m_empty = new QLabel(editorText("sablonda_parametre_yok"), this);
            m_empty->setFont(style::font(11));
            m_column->addWidget(m_empty);
        }
    }
    void sync(const QStringList &keys)
    {
        // erase() returns the following entry, so the iterator is advanced by hand only when
        // nothing was removed.
        for (auto it = m_rows.begin(); it != m_rows.end();) {
            if (!keys.contains(it.key())) {
                it.value()->deleteLater();
                it = m_rows.erase(it);
            } else {
                ++it;
            }
        }
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const QString &key = keys.at(i);
            // The missing entry is added without calling m_changed, so merely building an editor
            // can add empty entries to the layer's parameters.
            if (!m_parameters->contains(key))
                m_parameters->insert(key, QString());
            // Keeps the line edit, with its cursor and undo history, for a key already on show. It
            // also gives a key that is listed twice a single row.
            if (m_rows.contains(key))
                continue;
            auto *row = new QWidget(this);
            auto *layout = new QHBoxLayout(row);
            layout->setContentsMargins(0, 0, 0, 0);
            auto *name = new QLabel(QStringLiteral("{{") + key + QStringLiteral("}}"), row);
            name->setFont(style::font(12));
            name->setFixedWidth(80);
            layout->addWidget(name);
            // Filled from the parameters, so a key that was deleted from the text and typed again
            // shows its earlier value.
            auto *value = new QLineEdit(m_parameters->value(key), row);
            value->setObjectName(QStringLiteral("parameter_") + key);
            layout->addWidget(value, 1);
            // textEdited fires for the user's typing, not for setText(). `key` is captured as a
            // copy, since the reference points into the caller's list.
            connect(value, &QLineEdit::textEdited, this, [this, key](const QString &text) {
                m_parameters->insert(key, text);
                m_changed();
            });
            m_rows.insert(key, row);
        }
        // In the order of the keys.
        for (const QString &key : keys) {
            // Taking a widget out and adding it again puts it last, so one pass over the keys
            // sorts the rows below the caption and the note. Rows a, b with the keys b, a stay a,
            // b after the first step and become b, a after the second.
            m_column->removeWidget(m_rows.value(key));
            m_column->addWidget(m_rows.value(key));
        }
        if (m_empty)
            m_empty->setVisible(keys.isEmpty());
        else
            setVisible(!keys.isEmpty());
    }
    // These come in the map's sorted order, which can differ from the order on screen.
    QStringList shownKeys() const { return m_rows.keys(); }

private:
    TasarimParameters *m_parameters;
    std::function<void()> m_changed;
    QVBoxLayout *m_column = nullptr;
    QLabel *m_empty = nullptr;
    // The row widget of each key on show. The rows are children of this widget; the map only
    // points to them.
    QMap<QString, QWidget *> m_rows;
};

// Font family, size, line height, bold/italic(/underline), alignment and colour: the text
// style rows shared by the text and dynamic text editors.
void addTextStyleRows(QVBoxLayout *column, QWidget *editor, TasarimTextStyle *style, bool underline,
                      const std::function<void()> &changed)
{
    // The handlers below hold `style` as a plain pointer for as long as the editor's controls
    // live, so it must not be destroyed or moved before them.
    column->addWidget(editorCaption("font_ailesi", editor));
    column->addWidget(new FontFamilyPicker(
        style->fontFamily,
        [style, changed](std::optional<QString> family) {
            style->fontFamily = family;
            changed();
        },
        editor));
    auto *sizes = new QGridLayout;
    sizes->addWidget(editorCaption("font_boyutu", editor), 0, 0);
    sizes->addWidget(editorCaption("satir_yuksekligi", editor), 0, 1);
    auto *size = new DesignNumberField(
        style->fontSize,
        [style, changed](double value) {
            style->fontSize = value;
            changed();
        },
        editor);
    size->setObjectName(QStringLiteral("fontSize"));
    sizes->addWidget(size, 1, 0);
    auto *line = new DesignNumberField(
        style->lineHeight,
        [style, changed](double value) {
            style->lineHeight = value;
            changed();
        },
        editor);
    line->setObjectName(QStringLiteral("lineHeight"));
    sizes->addWidget(line, 1, 1);
    column->addLayout(sizes);

    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    struct Flag
    {
        IconData icon;
        const char *tooltip;
        // A pointer to member lets one loop read and write a different bool of the style for each
        // button.
        bool TasarimTextStyle::*member;
    };
    QList<Flag> flags{{{0xe238}, "kalin", &TasarimTextStyle::bold},
                      {{0xe23f}, "italik", &TasarimTextStyle::italic}};
    // Without the button the stored underline flag is left as it is, not cleared.
    if (underline)
        flags.append({{0xe249}, "alti_cizili", &TasarimTextStyle::underline});
    for (const Flag &flag : flags) {
        QToolButton *button = editorToggle(flag.icon, flag.tooltip, editor);
        // Set before toggled() is connected, so the stored state is not written back as an edit.
        button->setChecked(style->*flag.member);
        // Copied, because `flag` refers into a local list that is gone by the time the handler
        // runs.
        const auto member = flag.member;
        QObject::connect(button, &QToolButton::toggled, button, [style, member, changed](bool on) {
            style->*member = on;
            changed();
        });
        buttons->addWidget(button);
    }
    buttons->addSpacing(12);
    struct Align
    {
        IconData icon;
        const char *tooltip;
        TasarimTextAlign align;
    };
    const Align aligns[] = {{{0xe236}, "sola_hizala", TasarimTextAlign::Left},
                            {{0xe234}, "ortala", TasarimTextAlign::Center},
                            {{0xe237}, "saga_hizala", TasarimTextAlign::Right}};
    // Shared by the three handlers, which outlive this function. Each is connected while the list
    // is still being filled, but a click can only come once it is complete.
    auto alignButtons = std::make_shared<QList<QToolButton *>>();
    for (const Align &align : aligns) {
        QToolButton *button = editorToggle(align.icon, align.tooltip, editor);
        button->setChecked(style->textAlign == align.align);
        alignButtons->append(button);
        const TasarimTextAlign value = align.align;
        QObject::connect(button, &QToolButton::clicked, button,
                         [style, value, changed, alignButtons, button] {
                             style->textAlign = value;
                             // Clicking the button that is already checked would uncheck it; the
                             // loop checks it again and unchecks the others, so one alignment
                             // stays marked. setChecked() does not emit clicked(), so the handler
                             // does not set itself off.
                             for (QToolButton *other : *alignButtons)
                                 other->setChecked(other == button);
                             changed();
                         });
        buttons->addWidget(button);
    }
    buttons->addStretch(1);
    column->addLayout(buttons);

    column->addWidget(editorColorField("renk", &style->colorValue, changed, editor));
}

} // namespace

// `onChanged` may be empty. It is not called for the starting value, only for text the user has
// edited or finished.
DesignNumberField::DesignNumberField(double value, std::function<void(double)> onChanged,
                                     QWidget *parent)
    : QLineEdit(format(value), parent)
    , m_value(value)
    , m_onChanged(std::move(onChanged))
{
    // Numbers are reported while they are typed: 12 is reported as 1 and then as 12. Text that is
    // not a number leaves m_value alone and reports nothing.
    const auto take = [this](const QString &text) {
        if (const std::optional<double> number = parse(text)) {
            m_value = *number;
            if (m_onChanged)
                m_onChanged(*number);
        }
    };
    connect(this, &QLineEdit::textEdited, this, take);
    // The end of editing reports the number once more and then puts the text into its standard
    // form: "1,5" becomes "1.50", and unreadable text gives way to the last good number.
    connect(this, &QLineEdit::editingFinished, this, [this, take] {
        take(text());
        if (text() != format(m_value))
            setText(format(m_value));
    });
}

// Whole numbers appear without decimals and others with two: 12 gives "12", 12.5 gives "12.50".
QString DesignNumberField::format(double value)
{
    // The bound keeps the conversion to qint64 within range. A larger whole number takes the other
    // branch and ends in ".00"; infinity passes the first test but fails this one.
    if (std::floor(value) == value && std::abs(value) < 1e15)
        return QString::number(qint64(value));
    return QString::number(value, 'f', 2);
}

// Takes a comma or a point as the decimal sign and ignores spaces at both ends. Thousands
// separators are not understood: "1.234,5" turns into "1.234.5" and gives no value, as does an
// empty text.
std::optional<double> DesignNumberField::parse(const QString &text)
{
    QString plain = text.trimmed();
    plain.replace(u',', u'.');
    bool ok = false;
    const double number = plain.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return std::nullopt;
    return number;
}

// Sets the number from outside. m_onChanged is not called, since setText() does not emit
// textEdited.
void DesignNumberField::setValue(double value)
{
    m_value = value;
    // While the user is typing, text that already means `value` is left alone. Otherwise "2,"
    // would be rewritten to "2" before the decimals could follow.
    if (hasFocus() && parse(text()) == std::optional<double>(value))
        return;
    if (text() != format(value))
        setText(format(value));
}

namespace {

// For fixed text: the field is offered an empty parameter list and no preview rows follow it.
class TextLayerEditor : public QWidget
{
public:
    TextLayerEditor(TextLayer &layer, std::function<void()> changed, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("textLayerEditor"));
        QVBoxLayout *column = editorColumn(this);
        column->addWidget(editorCaption("metin_alani", this));
        auto *text = new ParameterAwareTextField(
            layer.text, {},
            [&layer, changed](const QString &value) {
                layer.text = value;
                changed();
            },
            1, 4, this);
        text->setObjectName(QStringLiteral("metin_alani"));
        column->addWidget(text);
        addTextStyleRows(column, this, &layer.style, true, changed);
        column->addStretch(1);
    }
};

// The editors of a text with placeholders and its preview values: dynamic text, QR, barcode.
class PlaceholderTextRows
{
public:
    // The constructor does all the work and the object keeps nothing, so it is created as a
    // temporary. The widgets belong to `editor` and the handlers hold their own copies of the
    // callback and pointers; `text` and `parameters` must outlive the editor.
    PlaceholderTextRows(QVBoxLayout *column, QWidget *editor, const char *caption, QString *text,
                        TasarimParameters *parameters, const QList<DynamicParameter> &offered,
                        int minLines, int maxLines, bool emptyNote,
                        const std::function<void()> &changed)
    {
        column->addWidget(editorCaption(caption, editor));
        // The field is built before the rows it has to update, so its handler captures a holder
        // that is filled further down. The pointer in it is null until then, which means the field
        // must not call back during its own construction.
        auto rows = std::make_shared<ParameterRows *>(nullptr);
        auto *field = new ParameterAwareTextField(
            *text, offered,
            [text, rows, changed](const QString &value) {
                *text = value;
                (*rows)->sync(placeholderKeys(value));
                // Comes after the sync, so that the listener finds the new text stored and an
                // entry in the parameters for each of its keys.
                changed();
            },
            minLines, maxLines, editor);
        field->setObjectName(QString::fromLatin1(caption));
        column->addWidget(field);
        *rows = new ParameterRows(parameters, changed, emptyNote, editor);
        (*rows)->sync(placeholderKeys(*text));
        column->addWidget(*rows);
    }
};

// Differs from the plain text editor in offering parameters, in showing a note while the template
// has no keys, and in having no underline button.
class DynamicTextEditor : public QWidget
{
public:
    DynamicTextEditor(DynamicTextLayer &layer, std::function<void()> changed,
                      const QList<DynamicParameter> &offered, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("dynamicTextEditor"));
        QVBoxLayout *column = editorColumn(this);
        PlaceholderTextRows(column, this, "sablon_parametre", &layer.templateText,
                            &layer.parameters, offered, 2, 4, true, changed);
        addTextStyleRows(column, this, &layer.style, false, changed);
        column->addStretch(1);
    }
};

// Controls that do not apply to the chosen shape are hidden and their stored values kept, so
// trying another shape loses nothing. Each handler stores its value and ends in notify().
class ShapeEditor : public QWidget
{
public:
    ShapeEditor(ShapeLayer &layer, std::function<void()> changed, QWidget *parent)
        : QWidget(parent)
        , m_layer(layer)
        , m_changed(std::move(changed))
    {
        setObjectName(QStringLiteral("shapeEditor"));
        QVBoxLayout *column = editorColumn(this);
        column->addWidget(editorCaption("sekil_tipi", this));
        auto *kinds = new QHBoxLayout;
        // Must follow the order of ShapeKind and have at least kShapeKindCount entries, because
        // the loop index is used both for this table and as the enum value.
        const std::pair<const char *, IconData> names[] = {
            {"kare", {0xe3c6}}, {"daire", {0xe40c}}, {"cizgi", {0xe15b}}};
        for (int kind = 0; kind < kShapeKindCount; ++kind) {
            QToolButton *button = editorToggle(names[kind].second, names[kind].first, this);
            button->setText(editorText(names[kind].first));
            button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            m_kinds.append(button);
            // clicked() and not toggled(), because refresh() sets the check marks from code and
            // would otherwise set this handler off again.
            connect(button, &QToolButton::clicked, this, [this, kind] {
                m_layer.shape = ShapeKind(kind);
                notify();
            });
            kinds->addWidget(button);
        }
        kinds->addStretch(1);
        column->addLayout(kinds);
        m_filled = editorSwitch(
            "ici_dolu", layer.filled,
            [this](bool on) {
                m_layer.filled = on;
                notify();
            },
            this);
        column->addWidget(m_filled);
        m_fill = editorColorField(
            "dolgu_rengi", &layer.fillColorValue, [this] { notify(); }, this);
        column->addWidget(m_fill);
        column->addWidget(editorColorField(
            "cerceve_rengi", &layer.strokeColorValue, [this] { notify(); }, this));
        column->addWidget(editorCaption("cerceve_kalinligi", this));
        // 20 in 40 steps: the width moves by 0.5.
        auto *stroke = new EditorSlider(
            0, 20, 40, 1, layer.strokeWidth,
            [this](double value) {
                m_layer.strokeWidth = value;
                notify();
            },
            this);
        stroke->setObjectName(QStringLiteral("cerceve_kalinligi"));
        column->addWidget(stroke);
        m_radiusCaption = editorCaption("kose_yaricapi", this);
        column->addWidget(m_radiusCaption);
        m_radius = new EditorSlider(
            0, 80, 80, 0, layer.cornerRadius,
            [this](double value) {
                m_layer.cornerRadius = value;
                notify();
            },
            this);
        m_radius->setObjectName(QStringLiteral("kose_yaricapi"));
        column->addWidget(m_radius);
        column->addWidget(editorSwitch(
            "kesik_cizgi", layer.dashed,
            [this](bool on) {
                m_layer.dashed = on;
                notify();
            },
            this));
        column->addStretch(1);
        // Has to come last, as it uses the buttons and the controls created above.
        refresh();
    }

private:
    // Call it after writing to m_layer, since refresh() works out the state of the controls from
    // the layer.
    void notify()
    {
        refresh();
        m_changed();
    }
    void refresh()
    {
        const bool line = m_layer.shape == ShapeKind::Line;
        // This keeps one kind marked, and it restores the mark when a click on the current kind
        // has just unchecked its button.
        for (int kind = 0; kind < m_kinds.size(); ++kind)
            m_kinds.at(kind)->setChecked(int(m_layer.shape) == kind);
        // A line is never filled: its fill controls go, its stored fill stays.
        m_filled->setVisible(!line);
        // Both conditions count: a filled rectangle turned into a line loses its colour field, and
        // gets it back when turned into a rectangle again.
        m_fill->setVisible(!line && m_layer.filled);
        const bool rectangle = m_layer.shape == ShapeKind::Rectangle;
        m_radiusCaption->setVisible(rectangle);
        m_radius->setVisible(rectangle);
    }

    ShapeLayer &m_layer;
    std::function<void()> m_changed;
    QList<QToolButton *> m_kinds;
    QCheckBox *m_filled = nullptr;
    QWidget *m_fill = nullptr;
    QLabel *m_radiusCaption = nullptr;
    EditorSlider *m_radius = nullptr;
};

class QrEditor : public QWidget
{
public:
    QrEditor(QrLayer &layer, std::function<void()> changed, const QList<DynamicParameter> &offered,
             QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("qrEditor"));
        QVBoxLayout *column = editorColumn(this);
        PlaceholderTextRows(column, this, "qr_icerik", &layer.data, &layer.parameters, offered, 1,
                            3, false, changed);
        column->addWidget(editorCaption("hata_duzeltme_seviyesi", this));
        auto *levels = new QComboBox(this);
        levels->setObjectName(QStringLiteral("hata_duzeltme_seviyesi"));
        const std::pair<const char *, int> table[] = {{"qr_l", QrLayer::kLevelL},
                                                      {"qr_m", QrLayer::kLevelM},
                                                      {"qr_q", QrLayer::kLevelQ},
                                                      {"qr_h", QrLayer::kLevelH}};
        // The level travels with its entry as item data, so the order of the entries carries no
        // meaning.
        for (const auto &[key, level] : table)
            levels->addItem(editorText(key), level);
        // A stored level that is not in the table gives -1: the box then shows no choice, and the
        // layer keeps its level until the user picks one.
        levels->setCurrentIndex(levels->findData(layer.errorLevel));
        // activated() comes from a user's choice and not from setCurrentIndex(). It also fires
        // when the current entry is picked again.
        connect(levels, &QComboBox::activated, this, [&layer, levels, changed](int index) {
            layer.errorLevel = levels->itemData(index).toInt();
            changed();
        });
        column->addWidget(levels);
        column->addWidget(editorCaption("padding_px", this));
        auto *padding = new EditorSlider(
            0, 30, 30, 0, layer.padding,
            [&layer, changed](double v) {
                layer.padding = v;
                changed();
            },
            this);
        padding->setObjectName(QStringLiteral("padding_px"));
        column->addWidget(padding);
        column->addWidget(editorColorField("on_plan_rengi", &layer.foregroundValue, changed, this));
        column->addWidget(
            editorColorField("arka_plan_rengi", &layer.backgroundValue, changed, this));
        column->addStretch(1);
    }
};

// The barcode type is stored by its position in the list, unlike the QR level, which is stored by
// item data.
class BarcodeEditor : public QWidget
{
public:
    BarcodeEditor(BarcodeLayer &layer, std::function<void()> changed,
                  const QList<DynamicParameter> &offered, QWidget *parent)
        : QWidget(parent)
    {
        setObjectName(QStringLiteral("barcodeEditor"));
        QVBoxLayout *column = editorColumn(this);
        PlaceholderTextRows(column, this, "barkod_icerik", &layer.data, &layer.parameters, offered,
                            1, 2, false, changed);
        column->addWidget(editorCaption("barkod_tipi", this));
        auto *kinds = new QComboBox(this);
        kinds->setObjectName(QStringLiteral("barkod_tipi"));
        // In the order of BarcodeKind.
        const QString labels[kBarcodeKindCount] = {
            Lang::txt(QStringLiteral("barkod_code128")), Lang::txt(QStringLiteral("barkod_code39")),
            Lang::txt(QStringLiteral("barkod_ean13")),   Lang::txt(QStringLiteral("barkod_ean8")),
            Lang::txt(QStringLiteral("barkod_upca")),    Lang::txt(QStringLiteral("barkod_itf"))};
        // Positions double as enum values: picking index 2 stores BarcodeKind(2). A label that is
        // not at its enumerator's place would make the box store a different type from the one it
        // shows.
        for (const QString &label : labels)
            kinds->addItem(label);
        kinds->setCurrentIndex(int(layer.barcodeType));
        connect(kinds, &QComboBox::activated, this, [&layer, changed](int index) {
            layer.barcodeType = BarcodeKind(index);
            changed();
        });
        column->addWidget(kinds);
        column->addWidget(editorSwitch(
            "altta_metni_goster", layer.drawText,
            [&layer, changed](bool on) {
                layer.drawText = on;
                changed();
            },
            this));
        column->addWidget(editorColorField("cizgi_rengi", &layer.foregroundValue, changed, this));
        column->addWidget(
            editorColorField("arka_plan_rengi", &layer.backgroundValue, changed, this));
        column->addStretch(1);
    }
};

// The picture is a single optional string whose prefix tells where it comes from: "url:" for an
// address typed here, "data:base64," for embedded data. As there is room for one source only,
// loading a file replaces the address, and typing an address replaces the file.
class ImageEditor : public QWidget
{
public:
    ImageEditor(ImageLayer &layer, std::function<void()> changed, QWidget *parent)
        : QWidget(parent)
        , m_layer(layer)
        , m_changed(std::move(changed))
    {
        setObjectName(QStringLiteral("imageEditor"));
        QVBoxLayout *column = editorColumn(this);
        auto *fileRow = new QHBoxLayout;
        auto *pick = new QPushButton(editorText("dosya_yukle"), this);
        pick->setObjectName(QStringLiteral("dosya_yukle"));
        connect(pick, &QPushButton::clicked, this, [this] { pickFile(); });
        fileRow->addWidget(pick, 1);
        m_remove = new QToolButton(this);
        m_remove->setObjectName(QStringLiteral("gorseli_kaldir"));
        m_remove->setToolTip(editorText("gorseli_kaldir"));
        m_remove->setText(QStringLiteral("✕"));
        connect(m_remove, &QToolButton::clicked, this, [this] {
            m_layer.imageSource.reset();
            // Clearing from code does not emit textEdited, so the handler of the field does not
            // run and the listener is told once, below.
            m_url->clear();
            notify();
        });
        fileRow->addWidget(m_remove);
        column->addLayout(fileRow);
        column->addWidget(editorCaption("veya_gorsel_url", this));
        m_url = new QLineEdit(this);
        m_url->setObjectName(QStringLiteral("veya_gorsel_url"));
        m_url->setPlaceholderText(QStringLiteral("https://..."));
        // An address reads from left to right even where the interface runs from right to left.
        m_url->setLayoutDirection(Qt::LeftToRight);
        const QString source = layer.imageSource.value_or(QString());
        // mid(4) drops the four characters of "url:". An embedded picture leaves the field empty
        // instead of filling it with its data.
        if (source.startsWith(QLatin1String("url:")))
            m_url->setText(source.mid(4));
        // Runs for each keystroke, so the source also takes on half-typed addresses. An emptied
        // field removes the source, where the prefix alone would leave a bare "url:".
        connect(m_url, &QLineEdit::textEdited, this, [this](const QString &text) {
            m_layer.imageSource = text.isEmpty()
                                      ? std::nullopt
                                      : std::optional<QString>(QStringLiteral("url:") + text);
            notify();
        });
        column->addWidget(m_url);
        m_embedded = new QLabel(editorText("yerel_dosya_yuklendi"), this);
        m_embedded->setFont(style::font(11));
        column->addWidget(m_embedded);

        column->addWidget(editorCaption("sigdirma", this));
        m_fit = new QComboBox(this);
        m_fit->setObjectName(QStringLiteral("sigdirma"));
        const std::pair<const char *, ImageFit> fits[] = {{"fit_contain", ImageFit::Contain},
                                                          {"fit_cover", ImageFit::Cover},
                                                          {"fit_fill", ImageFit::Fill},
                                                          {"fit_width", ImageFit::FitWidth},
                                                          {"fit_height", ImageFit::FitHeight}};
        for (const auto &[key, fit] : fits)
            m_fit->addItem(editorText(key), int(fit));
        // Found by value and not by position, so the table need not follow the order of ImageFit.
        m_fit->setCurrentIndex(m_fit->findData(int(layer.fit)));
        connect(m_fit, &QComboBox::activated, this, [this](int index) {
            m_layer.fit = ImageFit(m_fit->itemData(index).toInt());
            notify();
        });
        column->addWidget(m_fit);
        column->addWidget(editorCaption("kose_yaricapi", this));
        column->addWidget(new EditorSlider(
            0, 80, 80, 0, layer.borderRadius,
            [this](double v) {
                m_layer.borderRadius = v;
                notify();
            },
            this));

        column->addWidget(editorCaption("kirpma_kenardan_yuzde", this));
        // Each edge comes with the field it writes and the field of the edge opposite, which the
        // limit below needs.
        const std::tuple<const char *, double ImageLayer::*, double ImageLayer::*> crops[] = {
            {"kirpma_sol", &ImageLayer::cropLeft, &ImageLayer::cropRight},
            {"kirpma_ust", &ImageLayer::cropTop, &ImageLayer::cropBottom},
            {"kirpma_sag", &ImageLayer::cropRight, &ImageLayer::cropLeft},
            {"kirpma_alt", &ImageLayer::cropBottom, &ImageLayer::cropTop}};
        for (const auto &[key, member, opposite] : crops) {
            auto *row = new QHBoxLayout;
            auto *caption = new QLabel(editorText(key), this);
            caption->setFont(style::font(11));
            caption->setFixedWidth(50);
            row->addWidget(caption);
            // In percent: 0 … 90 in steps of 1.
            auto *slider =
                new EditorSlider(0, 90, 90, 0, layer.*member * 100, {}, this, QStringLiteral("%"));
            slider->setObjectName(QString::fromLatin1(key));
            // Plain copies, because lambdas cannot capture structured bindings before C++20.
            const auto own = member;
            const auto other = opposite;
            // The slider got no callback of its own because this handler must be able to refuse a
            // value. It runs after the slider's built-in handler, which has by then put even a
            // refused number into the label.
            connect(slider->slider(), &QSlider::valueChanged, this,
                    [this, slider, own, other](int position) {
                        // The layer stores fractions and the slider shows percent. With 0.30 cut
                        // off on the opposite edge, position 60 makes 0.90 together and is stored;
                        // position 70 makes 1.00 and is not.
                        const double value = position / 100.0;
                        // The two opposite edges together cut less than 95 %.
                        if (value + m_layer.*other < 0.95)
                            m_layer.*own = value;
                        // Puts knob and label back to what is stored, which after a refusal is the
                        // last value allowed. setValue() blocks the slider's signals, so the
                        // handler does not call itself.
                        slider->setValue(m_layer.*own * 100);
                        notify();
                    });
            m_crops.append({slider, own});
            row->addWidget(slider, 1);
            column->addLayout(row);
        }
        QPushButton *resetCrop = editorTextButton("kirpmayi_sifirla", this);
        connect(resetCrop, &QPushButton::clicked, this, [this] {
            m_layer.cropLeft = m_layer.cropTop = m_layer.cropRight = m_layer.cropBottom = 0;
            // Moving the sliders from code runs none of their handlers. That is why the layer is
            // cleared directly above and the listener is told once at the end.
            for (const auto &[slider, member] : m_crops)
                slider->setValue(0);
            notify();
        });
        column->addWidget(resetCrop, 0, Qt::AlignRight);

        column->addWidget(editorCaption("filtreler", this));
        // One step is 0.01, and 0 sits in the middle at position 100.
        m_brightness = new EditorSlider(
            -1, 1, 200, 2, layer.brightness,
            [this](double v) {
                m_layer.brightness = v;
                notify();
            },
            this);
        column->addWidget(new QLabel(editorText("parlaklik"), this));
        column->addWidget(m_brightness);
        // 0 … 2 in 200 steps, so that 1, the value the reset restores, also sits in the middle at
        // position 100.
        m_saturation = new EditorSlider(
            0, 2, 200, 2, layer.saturation,
            [this](double v) {
                m_layer.saturation = v;
                notify();
            },
            this);
        column->addWidget(new QLabel(editorText("doygunluk"), this));
        column->addWidget(m_saturation);
        m_gray = editorSwitch(
            "gri_tonlama", layer.grayscale,
            [this](bool on) {
                m_layer.grayscale = on;
                notify();
            },
            this);
        column->addWidget(m_gray);
        auto *flips = new QHBoxLayout;
        m_flipH = editorSwitch(
            "yatay_cevir", layer.flipH,
            [this](bool on) {
                m_layer.flipH = on;
                notify();
            },
            this);
        m_flipV = editorSwitch(
            "dikey_cevir", layer.flipV,
            [this](bool on) {
                m_layer.flipV = on;
                notify();
            },
            this);
        flips->addWidget(m_flipH);
        flips->addWidget(m_flipV);
        column->addLayout(flips);
        QPushButton *resetFilters = editorTextButton("filtreleri_sifirla", this);
        connect(resetFilters, &QPushButton::clicked, this, [this] {
            // Written to the layer here because the controls below are moved with their signals
            // blocked and store nothing themselves.
            m_layer.brightness = 0;
            m_layer.saturation = 1;
            m_layer.grayscale = m_layer.flipH = m_layer.flipV = false;
            m_brightness->setValue(0);
            m_saturation->setValue(1);
            for (QCheckBox *box : {m_gray, m_flipH, m_flipV}) {
                // Without the blocker each box that was on would call notify() as well, so the
                // listener could hear up to four times of one reset.
                const QSignalBlocker quiet(box);
                box->setChecked(false);
            }
            notify();
        });
        column->addWidget(resetFilters, 0, Qt::AlignLeft);
        column->addStretch(1);
        refresh();
    }

private:
    // Cancelling the dialog or failing to load the file leaves the present picture in place and
    // does not call the listener.
    void pickFile()
    {
        const QString path = QFileDialog::getOpenFileName(
            this, editorText("dosya_yukle"), QString(),
            QStringLiteral("Images (*.png *.jpg *.jpeg *.bmp *.gif *.webp)"));
        if (path.isEmpty())
            return;
        QString error;
        const std::optional<QString> source = ImageLayer::sourceFromFile(path, &error);
        if (!source) {
            ToastLayer::of(this)->show(error, style::scheme().error, 3000);
            return;
        }
        m_layer.imageSource = source;
        // The new source is already stored at this point. Clearing the field does not count as
        // typing, so its handler does not remove the source again.
        m_url->clear();
        notify();
    }
    void notify()
    {
        refresh();
        m_changed();
    }
    void refresh()
    {
        // A missing source and an empty one are treated alike: both hide the remove button.
        const QString source = m_layer.imageSource.value_or(QString());
        m_remove->setVisible(!source.isEmpty());
        m_embedded->setVisible(source.startsWith(QLatin1String("data:base64,")));
    }

    ImageLayer &m_layer;
    std::function<void()> m_changed;
    QToolButton *m_remove = nullptr;
    QLineEdit *m_url = nullptr;
    QLabel *m_embedded = nullptr;
    QComboBox *m_fit = nullptr;
    // Lets the reset button reach the four crop sliders, which are created in a loop.
    QList<std::pair<EditorSlider *, double ImageLayer::*>> m_crops;
    EditorSlider *m_brightness = nullptr;
    EditorSlider *m_saturation = nullptr;
    QCheckBox *m_gray = nullptr;
    QCheckBox *m_flipH = nullptr;
    QCheckBox *m_flipV = nullptr;
};

} // namespace

// Returns a new widget owned by `parent`, or null for a layer of another type, which the caller
// has to expect. The controls are filled once, during construction, so a change made to the layer
// elsewhere shows only after the editor is built again.
QWidget *buildLayerPropertyEditor(LayerBase &layer, std::function<void()> onChanged,
                                  const QList<DynamicParameter> &availableParameters,
                                  QWidget *parent)
{
    // The first cast that fits wins, so a type derived from another one in this chain would have
    // to be tested before it. Moving onChanged in several branches is fine, since each of them
    // returns.
    if (auto *text = dynamic_cast<TextLayer *>(&layer))
        return new TextLayerEditor(*text, std::move(onChanged), parent);
    if (auto *dynamic = dynamic_cast<DynamicTextLayer *>(&layer))
        return new DynamicTextEditor(*dynamic, std::move(onChanged), availableParameters, parent);
    if (auto *shape = dynamic_cast<ShapeLayer *>(&layer))
        return new ShapeEditor(*shape, std::move(onChanged), parent);
    if (auto *qr = dynamic_cast<QrLayer *>(&layer))
        return new QrEditor(*qr, std::move(onChanged), availableParameters, parent);
    if (auto *barcode = dynamic_cast<BarcodeLayer *>(&layer))
        return new BarcodeEditor(*barcode, std::move(onChanged), availableParameters, parent);
    if (auto *image = dynamic_cast<ImageLayer *>(&layer))
        return new ImageEditor(*image, std::move(onChanged), parent);
    return nullptr;
}

} // namespace widget
