/*
 * Builds a separator either as the frame's own line or as a plain bar one pixel thick, and returns
 * it to the caller, who owns it if no parent was given.
 */
#include "widget/display/divider.h"

#include "template/theme/theme_access.h"
#include "widget/display/page_parts.h"

#include <QFrame>

namespace widget {

QFrame *divider(QWidget *parent, const DividerLook &look)
{
    auto *line = new QFrame(parent);
    if (!look.objectName.isEmpty())
        line->setObjectName(look.objectName);
    const bool vertical = look.orientation == Qt::Vertical;
    line->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    if (look.framed) {
        line->setFrameShadow(QFrame::Plain);
        // A sheet set on the widget itself would override the application's, so a styled line gets
        // none.
        if (!look.styled)
            line->setStyleSheet(look.colour.isValid()
                                    ? QStringLiteral("color:%1;").arg(cssColor(look.colour))
                                    : QStringLiteral("color: palette(mid);"));
        return line;
    }
    const QColor colour =
        look.colour.isValid() ? look.colour : tmpl::getColors().outlineOrFallback();
    // Only the thickness is fixed; the layout decides the length.
    vertical ? line->setFixedWidth(1) : line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background:%1;border:none;").arg(cssColor(colour)));
    return line;
}

} // namespace widget
