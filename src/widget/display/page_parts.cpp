#include "widget/display/page_parts.h"

#include "template/icon/material_icon.h"
#include "template/template.h"
#include "template/theme/theme_access.h"
#include "widget/button/s_button.h"
#include "widget/display/busy_spinner.h"
#include "widget/style/icons.h"
#include "widget/style/style.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QTextLayout>
#include <QVBoxLayout>
#include <functional>

namespace widget {

QString cssColor(const QColor &color)
{
    return color.name(QColor::HexArgb);
}

namespace {

// A text's size, weight and colour are its font and palette. A style sheet of its own would put
// the label under the style-sheet style, which polishes it again, rules and all, whenever its
// tree is reparented; most pages build hundreds of these. The label still looks as it did with
// its own sheet "font-size;font-weight;color":
// - that sheet won over its ancestors' sheets and over a font set on it later, which a font and
//   palette do not: where either changes the look (an ancestor's sheet naming a label's colour or
//   size, a caller's setFont), the label takes that sheet after all;
// - a sheet a caller sets replaced it, so the label showed the window's font and colour under
//   the caller's rules, and still does; textRules() gives a caller the rules to add to instead.
class TextLabel final : public QLabel
{
public:
    TextLabel(const QString &text, int pixelSize, bool bold, const QColor &color, QWidget *parent)
        : QLabel(text, parent)
        , m_pixelSize(pixelSize)
        , m_weight(bold ? QFont::Bold : QFont::Normal)
    {
        QFont look;
        look.setPixelSize(pixelSize);
        look.setWeight(QFont::Weight(m_weight));
        setFont(look);
        setColor(color);
    }

    //! Follows a change of the theme: the sheet, where the label carries its rules, too.
    void setColor(const QColor &color)
    {
        if (m_plain)
            return;
        const QString before = ownSheet();
        // The colour a sheet would have read back from its text, so the pixels match it.
        m_color = QColor::fromString(cssColor(color));
        QPalette palette;
        for (const QPalette::ColorRole role : {QPalette::WindowText, QPalette::Text,
                                               QPalette::ButtonText, QPalette::PlaceholderText})
            palette.setColor(role, m_color);
        setPalette(palette);
        const QString sheet = styleSheet();
        if (!sheet.startsWith(before))
            return;
        const QScopedValueRollback keeping(m_keeping, true);
        setStyleSheet(ownSheet() + sheet.mid(before.size()));
    }

    QString ownSheet() const
    {
        return QStringLiteral("font-size:%1px;font-weight:%2;color:%3;")
            .arg(m_pixelSize)
            .arg(m_weight)
            .arg(cssColor(m_color));
    }

protected:
    bool event(QEvent *event) override
    {
        // Before the style reads the font and palette it restores when the sheet changes.
        if (event->type() == QEvent::Polish)
            takeCallersSheet();
        const bool done = QLabel::event(event);
        switch (event->type()) {
        case QEvent::Polish:
            keepLook();
            break;
        case QEvent::StyleChange:
            if (testAttribute(Qt::WA_WState_Polished)) {
                takeCallersSheet();
                keepLook();
            }
            break;
        case QEvent::FontChange:
        case QEvent::PaletteChange:
            if (testAttribute(Qt::WA_WState_Polished))
                keepLook();
            break;
        default:
            break;
        }
        return done;
    }

private:
    bool looksAsGiven() const
    {
        const QFont &shown = font();
        if (shown.pixelSize() != m_pixelSize || shown.weight() != m_weight)
            return false;
        const QPalette &colors = palette();
        for (const QPalette::ColorGroup group :
             {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            if (colors.color(group, QPalette::WindowText) != m_color ||
                colors.color(group, QPalette::Text) != m_color)
                return false;
        }
        return true;
    }

    void takeCallersSheet()
    {
        if (m_plain || m_keeping)
            return;
        const QString sheet = styleSheet();
        if (sheet.isEmpty() || sheet.startsWith(ownSheet()))
            return;
        m_plain = true;
        const QScopedValueRollback keeping(m_keeping, true);
        setFont(QFont());
        setPalette(QPalette());
    }

    void keepLook()
    {
        if (m_plain || m_keeping || !styleSheet().isEmpty() || looksAsGiven())
            return;
        const QScopedValueRollback keeping(m_keeping, true);
        setStyleSheet(ownSheet());
    }

    int m_pixelSize;
    int m_weight;
    QColor m_color;
    bool m_keeping = false;
    bool m_plain = false;
};

} // namespace

QLabel *textLabel(const QString &text, int pixelSize, bool bold, const QColor &color,
                  QWidget *parent)
{
    return new TextLabel(text, pixelSize, bold, color, parent);
}

QString textRules(const QLabel *label)
{
    const auto *text = dynamic_cast<const TextLabel *>(label);
    if (!text || !label->styleSheet().isEmpty())
        return label->styleSheet();
    return text->ownSheet();
}

namespace {

// An icon label draws its glyph when it is first shown, or first painted without being shown
// (a grab of a page): pages build views they may never show (an empty state, an error view),
// and every icon size drawn costs a font engine of its own. Until then it holds a clear pixmap
// of the icon's size, so that its size, and the layout around it, are the same from the start.
class IconLabel final : public QLabel
{
public:
    using Draw = std::function<QPixmap(qreal ratio)>;

    IconLabel(Draw draw, int size, QWidget *parent)
        : QLabel(parent)
        , m_draw(std::move(draw))
        , m_ratio(parent ? parent->devicePixelRatioF() : qApp->devicePixelRatio())
    {
        QPixmap clear(QSize(size, size) * m_ratio);
        clear.setDevicePixelRatio(m_ratio);
        clear.fill(Qt::transparent);
        setPixmap(clear);
        setAlignment(Qt::AlignCenter);
    }

    //! Draws the icon again (its colour follows the theme) once it has been drawn at all.
    void redraw()
    {
        if (m_drawn)
            setPixmap(m_draw(devicePixelRatioF()));
    }

protected:
    void showEvent(QShowEvent *event) override
    {
        drawOnce();
        QLabel::showEvent(event);
    }
    void paintEvent(QPaintEvent *event) override
    {
        drawOnce();
        QLabel::paintEvent(event);
    }

private:
    void drawOnce()
    {
        if (m_drawn)
            return;
        m_drawn = true;
        setPixmap(m_draw(m_ratio));
    }

    Draw m_draw;
    qreal m_ratio;
    bool m_drawn = false;
};

} // namespace

QLabel *iconLabel(const QString &name, const QColor &color, int size, QWidget *parent)
{
    return new IconLabel(
        [name, color, size](qreal ratio) {
            return tmpl::MaterialIcon::pixmap(name, color, size, ratio);
        },
        size, parent);
}

QLabel *themedTextLabel(const QString &text, int pixelSize, bool bold, ThemeColor color,
                        QWidget *parent)
{
    auto *label = new TextLabel(text, pixelSize, bold, color(), parent);
    style::followTheme(label, [label, color] { label->setColor(color()); });
    return label;
}

QLabel *themedIconLabel(const QString &name, ThemeColor color, int size, QWidget *parent)
{
    auto *label = new IconLabel(
        [name, color, size](qreal ratio) {
            return tmpl::MaterialIcon::pixmap(name, color(), size, ratio);
        },
        size, parent);
    style::followTheme(label, [label] { label->redraw(); });
    return label;
}

QPushButton *flatButton(const QString &text, const QColor &background, const QColor &color,
                        QWidget *parent, const QString &iconName)
{
    auto *button = new QPushButton(text, parent);
    button->setCursor(Qt::PointingHandCursor);
    button->setMinimumHeight(38);
    if (!iconName.isEmpty())
        button->setIcon(tmpl::MaterialIcon::icon(iconName, color, 18));
    button->setStyleSheet(
        QStringLiteral("QPushButton{background:%1;color:%2;border:none;border-radius:8px;"
                       "padding:6px 18px;font-weight:600;}"
                       "QPushButton:disabled{background:#bdbdbd;color:#f5f5f5;}")
            .arg(cssColor(background), cssColor(color)));
    return button;
}

Qt::Alignment lineStart()
{
    return Qt::AlignVCenter | Qt::AlignAbsolute |
           (QGuiApplication::layoutDirection() == Qt::RightToLeft ? Qt::AlignRight : Qt::AlignLeft);
}

QStringList wrappedLines(const QString &text, const QFont &font, int width, int maxLines)
{
    QString flat = text;
    flat.replace(u'\n', u' ');
    flat = flat.trimmed();
    if (flat.isEmpty() || width <= 0 || maxLines <= 0)
        return {};
    QTextLayout layout(flat, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    QStringList lines;
    int lastStart = 0;
    while (lines.size() < maxLines) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        lastStart = line.textStart();
        lines.append(flat.mid(line.textStart(), line.textLength()).trimmed());
    }
    const bool more = layout.createLine().isValid();
    layout.endLayout();
    if (more && !lines.isEmpty())
        lines.last() = QFontMetrics(font).elidedText(flat.mid(lastStart), Qt::ElideRight, width);
    return lines;
}

QWidget *loadingPanel(const QString &text, QWidget *parent)
{
    const tmpl::ColorScheme &colors = tmpl::getColors();
    auto *panel = new QWidget(parent);
    auto *column = new QVBoxLayout(panel);
    column->addStretch(1);
    column->addWidget(new BusySpinner(40, panel), 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *label = textLabel(text, 14, false, style::withOpacity(colors.onSurface, 0.7), panel);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    column->addWidget(label);
    column->addStretch(1);
    return panel;
}

CardActions cardActionButtons(QWidget *parent, std::function<void()> onEdit,
                              std::function<void()> onDelete)
{
    SIconButton::Options editLook;
    editLook.iconColor = tmpl::getColors().primary;
    SIconButton::Options deleteLook;
    deleteLook.iconColor = tmpl::Template::colorRed();
    CardActions actions;
    actions.edit = new SIconButton(
        Icons::edit, [onEdit = std::move(onEdit)](bool, const QString &) { onEdit(); }, editLook,
        parent);
    actions.remove = new SIconButton(
        IconData{0xe872}, [onDelete = std::move(onDelete)](bool, const QString &) { onDelete(); },
        deleteLook, parent);
    return actions;
}

} // namespace widget
