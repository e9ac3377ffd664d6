/*
 * Builds the visual pieces of a form: a painted card, themed labels, a text field tied to a text
 * controller and a check-box row. Title, description, warning and check-box caption all come from
 * formText, which picks font and colour, so a change there shows in each of them. Labels are
 * translated and coloured once, when they are built, while the card asks the theme again at each
 * paint. What the user enters leaves through the row's callback or the text controller.
 */
#include "module/abonelik/view/page/package_form_parts.h"

#include "core/i18n/lang.h"
#include "template/theme/theme_access.h"
#include "widget/dialog/template_dialogs.h"
#include "widget/input/s_date_input.h"
#include "widget/model/text_controller.h"
#include "widget/style/style.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

namespace abonelik {

using core::Lang;

namespace {

constexpr int kPackageCardRadius = 12;
constexpr int kPackageCardShadow = 4; // room the shadow takes under and beside the card

// Keeps the warning red when the theme has no valid error colour; an invalid colour handed to
// formText would turn into the ordinary card text colour.
QColor packageWarningColor()
{
    const QColor error = tmpl::getColors().error;
    return error.isValid() ? error : QColor(Qt::red);
}

} // namespace

PackageFormCard::PackageFormCard(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    // Widens the sides and the bottom by the shadow's room, giving 20 left and right, 14 on top
    // and 18 below, so the controls stay clear of the edge drawn in paintEvent.
    m_column->setContentsMargins(16 + kPackageCardShadow, 14, 16 + kPackageCardShadow,
                                 14 + kPackageCardShadow);
    m_column->setSpacing(6);
}

void PackageFormCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // For a 200 by 100 widget the box starts at (2, 1) and is 196 by 95, which leaves the shadow
    // its room inside the widget, where painting is clipped.
    const QRectF box = QRectF(rect()).adjusted(kPackageCardShadow / 2.0, 1,
                                               -kPackageCardShadow / 2.0, -kPackageCardShadow);
    const tmpl::ThemeData &theme = tmpl::ActiveTheme::instance().theme();
    // The shadow goes first so that the fill covers the part of it under the card.
    widget::style::paintShadow(painter, box, kPackageCardRadius,
                               QColor(0, 0, 0, theme.isDark() ? 140 : 60), 2, 4);
    QPainterPath shape;
    shape.addRoundedRect(box, kPackageCardRadius, kPackageCardRadius);
    const QColor fill = theme.card.color.isValid() ? theme.card.color
                                                   : theme.colorScheme.primaryContainerOrPrimary();
    painter.fillPath(shape, fill);
}

QColor formCardTextColor()
{
    return tmpl::getColors().onPrimaryContainerOrOnPrimary();
}

QLabel *formText(const QString &text, int pixelSize, int weight, QWidget *parent,
                 const QColor &color)
{
    auto *label = new QLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(widget::style::font(pixelSize, weight));
    const QColor shown = color.isValid() ? color : formCardTextColor();
    // If the theme's colour is invalid as well, the label keeps its inherited palette.
    if (shown.isValid()) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, shown);
        label->setPalette(palette);
    }
    return label;
}

QLabel *formTitle(const QString &key, QWidget *parent)
{
    QLabel *title = formText(Lang::txt(key) + u':', 18, 400, parent);
    title->setObjectName(QStringLiteral("formTitle"));
    return title;
}

QLabel *formDescription(const QString &key, QWidget *parent)
{
    QLabel *line = formText(Lang::txt(key), 13, 300, parent);
    line->setObjectName(QStringLiteral("formDescription"));
    return line;
}

QLabel *formWarning(QWidget *parent)
{
    QLabel *line =
        formText(Lang::txt(QStringLiteral("bu_ayar_daha_once_satilan_paketlerede_etki_eder")), 12,
                 400, parent, packageWarningColor());
    line->setObjectName(QStringLiteral("formWarning"));
    return line;
}

// `input` must not be null. Typing goes from the field to it through textEdited, which Qt emits
// for user edits but not for setText, so the two connections don't feed each other.
widget::DefaultInput *formInput(widget::TextController *input, bool numberInput, QWidget *parent)
{
    auto *field = new widget::DefaultInput(numberInput, parent);
    QLineEdit *edit = field->lineEdit();
    edit->setText(input->text());
    // The state's input holds the text; the field only shows and edits it.
    QObject::connect(edit, &QLineEdit::textEdited, input, &widget::TextController::setText);
    // While the user types, the field already holds the same text, and setText would throw the
    // caret to the end, hence the comparison. `edit` is the context, so the link ends with the
    // field.
    QObject::connect(input, &widget::TextController::textChanged, edit,
                     [edit](const QString &text) {
                         if (edit->text() != text)
                             edit->setText(text);
                     });
    return field;
}

PackageCheckRow::PackageCheckRow(const QString &captionKey, bool value, bool warned,
                                 std::function<void(bool)> onChange, QWidget *parent)
    : QWidget(parent)
    , m_onChange(std::move(onChange))
    , m_value(value)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 2, 0, 2);
    row->setSpacing(6);
    m_box = new widget::SCheckbox(
        [this](bool checked) {
            if (m_onChange)
                m_onChange(checked);
        },
        value, {.hiddenLabel = true}, this);
    m_box->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    row->addWidget(m_box, 0, Qt::AlignTop);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(0, 3, 0, 0);
    texts->setSpacing(1);
    m_caption = formText(Lang::txt(captionKey), 14, 400, this);
    m_caption->setObjectName(QStringLiteral("checkCaption"));
    m_caption->setCursor(Qt::PointingHandCursor);
    // A QLabel has no click signal, so the row watches the caption's mouse events in eventFilter.
    m_caption->installEventFilter(this);
    texts->addWidget(m_caption);
    if (warned) {
        m_warning = formWarning(this);
        texts->addWidget(m_warning);
    }
    row->addLayout(texts, 1);
}

// Takes a left-button release on the caption as a press of it. With a caption 120 wide, a release
// at x 130 after dragging off does nothing. The position is already in the caption's coordinates,
// and returning true ends the event here.
bool PackageCheckRow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_caption && event->type() == QEvent::MouseButtonRelease) {
        auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() == Qt::LeftButton &&
            m_caption->rect().contains(mouse->position().toPoint())) {
            if (m_onChange)
                m_onChange(!m_value);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace abonelik
