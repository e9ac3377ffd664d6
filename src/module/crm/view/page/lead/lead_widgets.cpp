/*
 * Builds the small parts lead pages share: chips, boxes, action buttons, texts and a card that
 * answers a tap. The builders return new widgets and keep no state, so callers place them and
 * supply any behaviour. A separate helper closes the dialog around a widget by walking up its
 * parents.
 */
#include "module/crm/view/page/lead/lead_widgets.h"

#include "core/i18n/lang.h"
#include "page/overlay_dialog.h"
#include "template/theme/theme_access.h"
#include "widget/container/containers.h"
#include "widget/display/page_parts.h"
#include "widget/style/style.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QProgressBar>
#include <QPushButton>

namespace crm {

QWidget *leadChip(const QString &text, const QString &icon, const QColor &color, QWidget *parent)
{
    auto *chip = new QWidget(parent);
    chip->setObjectName(QStringLiteral("leadChip"));
    chip->setAttribute(Qt::WA_StyledBackground);
    // The selector by object name keeps this background off the icon and the text inside the chip.
    chip->setStyleSheet(QStringLiteral("#leadChip{background:%1;border-radius:6px;}")
                            .arg(widget::cssColor(widget::style::withOpacity(color, 0.12))));
    auto *row = new QHBoxLayout(chip);
    row->setContentsMargins(6, 3, 8, 3);
    row->setSpacing(4);
    row->addWidget(widget::iconLabel(icon, color, 14, chip));
    QLabel *label = widget::textLabel(text, 12, false, tmpl::getColors().onSurface, chip);
    label->setObjectName(QStringLiteral("leadChipText"));
    row->addWidget(label);
    // The chip may shrink but does not grow beyond its hint, so a short text in a wide row keeps a
    // narrow chip.
    chip->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    return chip;
}

QWidget *leadBox(QWidget *content, QWidget *parent)
{
    widget::SContentPrimaryContainer::Options options;
    // The margin below separates boxes stacked in a column; `leadEmptyText` gets the same gap
    // through this function.
    options.margin = QMargins(0, 0, 0, 8);
    return new widget::SContentPrimaryContainer(content, options, parent);
}

QPushButton *leadActionButton(const QColor &color, const QString &icon, const QString &label,
                              QWidget *parent)
{
    QPushButton *button =
        widget::flatButton(label, widget::style::withOpacity(color, 0.1), color, parent, icon);
    button->setMinimumHeight(40);
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // Appended to the sheet `flatButton` has set, because setting the border alone would replace
    // that sheet and lose its look.
    button->setStyleSheet(button->styleSheet() +
                          QStringLiteral("QPushButton{border:1px solid %1;}")
                              .arg(widget::cssColor(widget::style::withOpacity(color, 0.3))));
    return button;
}

// Takes a language key, not the text itself, and shows its translation dimmed to half opacity.
QWidget *leadEmptyText(const QString &key, QWidget *parent)
{
    QLabel *label =
        widget::textLabel(core::Lang::txt(key), 14, false,
                          widget::style::withOpacity(tmpl::getColors().onSurface, 0.5), nullptr);
    label->setObjectName(QStringLiteral("leadEmpty"));
    label->setAlignment(Qt::AlignCenter);
    label->setMinimumHeight(60);
    return leadBox(label, parent);
}

QLabel *leadText(const QString &text, int pixelSize, bool bold, const QColor &color,
                 QWidget *parent)
{
    QLabel *label = widget::textLabel(text, pixelSize, bold, color, parent);
    label->setWordWrap(true);
    label->setAlignment(widget::lineStart() | Qt::AlignVCenter);
    // By default QLabel guesses the format, and text such as `<b>x</b>` would lose its tags; plain
    // text shows it as typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

namespace {

// With an empty callback it behaves as an ordinary frame: no hand cursor, and presses go on to the
// base class.
class LeadTapFrame final : public QFrame
{
public:
    LeadTapFrame(std::function<void()> onTap, QWidget *parent)
        : QFrame(parent)
        , m_onTap(std::move(onTap))
    {
        if (m_onTap)
            setCursor(Qt::PointingHandCursor);
    }

protected:
    // The press is the card's, as a button's is: passed on, it reached a dialog beneath, which
    // took a press outside its card (a line not yet inside a card still growing) as a dismissal.
    void mousePressEvent(QMouseEvent *event) override
    {
        if (m_onTap && event->button() == Qt::LeftButton)
            event->accept();
        else
            QFrame::mousePressEvent(event);
    }
    void mouseReleaseEvent(QMouseEvent *event) override
    {
        // The frame that took the press also gets the release, even when the pointer has left it;
        // the position test lets a user drag off the card to cancel the tap.
        if (m_onTap && event->button() == Qt::LeftButton && rect().contains(event->pos()))
            m_onTap();
        QFrame::mouseReleaseEvent(event);
    }

private:
    std::function<void()> m_onTap;
};

} // namespace

QFrame *leadTapCard(std::function<void()> onTap, QWidget *parent)
{
    return new LeadTapFrame(std::move(onTap), parent);
}

// Closes the nearest dialog, starting from `context` itself, and passes it the value. With dialogs
// nested, the outer ones stay open; with none found, or a null context, nothing happens and the
// value is dropped.
void closeLeadDialog(QWidget *context, QVariant value)
{
    for (QWidget *w = context; w; w = w->parentWidget()) {
        if (auto *dialog = qobject_cast<core::OverlayDialog *>(w)) {
            dialog->closeWith(std::move(value));
            return;
        }
    }
}

} // namespace crm
